#pragma once

// The small pieces every command test writes its cases with.

#include <QString>
#include <QStringList>

#include <initializer_list>

// The words of a command line, written as C strings in a table of cases.
inline QStringList words(std::initializer_list<const char *> list)
{
    QStringList result;
    for (const char *word : list) {
        result.append(QString::fromUtf8(word));
    }
    return result;
}

// The line the client writes to standard error for a failure described by `message`.
inline QString errorLine(const QString &message)
{
    return QLatin1String("corvaneclient (error): ") + message + QLatin1Char('\n');
}
