#pragma once

#include <QLoggingCategory>

// Debug traces of the client; off unless a user enables the category.
Q_DECLARE_LOGGING_CATEGORY(CORVANECLIENT_LOG)
