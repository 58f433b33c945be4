#pragma once

#include <QString>

namespace Corvane::Internal {

// The outcome of work against the store: success, or one of Job's error codes with a text
// that tells a user what failed.
class Status
{
public:
    // Success.
    Status() = default;
    static Status failure(int code, const QString &text)
    {
        Status status;
        status.m_code = code;
        status.m_text = text;
        return status;
    }

    bool isOk() const
    {
        return m_code == 0;
    }
    int code() const
    {
        return m_code;
    }
    QString text() const
    {
        return m_text;
    }

private:
    int m_code = 0;
    QString m_text;
};

}
