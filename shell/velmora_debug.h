#pragma once

#include <QLoggingCategory>

// The shell's trace; debug lines are off unless a user turns them on.
Q_DECLARE_LOGGING_CATEGORY(VELMORA_LOG)
