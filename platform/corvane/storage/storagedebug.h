#pragma once

#include <QLoggingCategory>

// Traces of the store (statements that failed, schema upgrades). Off unless a user enables
// "org.zuq.corvane.storage.debug", so that programs using the library keep a clean stderr.
Q_DECLARE_LOGGING_CATEGORY(CORVANE_STORAGE)
