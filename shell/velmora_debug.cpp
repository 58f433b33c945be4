/*
 * Defines the shell's logging category, enabled from info level upwards by default.
 */
#include "velmora_debug.h"

Q_LOGGING_CATEGORY(VELMORA_LOG, "org.zuq.pim.velmora", QtInfoMsg)
