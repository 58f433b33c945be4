/*
 * Defines the client's logging category, in which messages below a warning are off by default.
 */
#include "clientdebug.h"

Q_LOGGING_CATEGORY(CORVANECLIENT_LOG, "corvaneclient", QtWarningMsg)
