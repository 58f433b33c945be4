#include "storagedebug.h"

// Debug messages are off by default; QT_LOGGING_RULES or a rules file turns them on.
Q_LOGGING_CATEGORY(CORVANE_STORAGE, "org.zuq.corvane.storage", QtInfoMsg)
