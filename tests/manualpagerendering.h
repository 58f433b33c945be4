#pragma once

#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

// A manual page rendered for a terminal by groff with every warning on, and by man as a
// user's `man -l` shows it (plain characters, no highlighting, a fixed width).
struct ManualPageRendering {
    bool ran = false;
    QString text;
    QString warnings;

    static ManualPageRendering withGroff(const QString &page)
    {
        return run(QStringLiteral("groff"), {QStringLiteral("-ww"), QStringLiteral("-man"), QStringLiteral("-Tutf8"), QStringLiteral("-P-cbou"), page});
    }

    static ManualPageRendering withMan(const QString &page)
    {
        return run(QStringLiteral("man"), {QStringLiteral("-l"), page});
    }

private:
    static ManualPageRendering run(const QString &program, const QStringList &arguments)
    {
        // Nothing of the machine's own settings: a home of its own, a fixed language and width.
        QTemporaryDir home;
        QProcessEnvironment environment;
        environment.insert(QStringLiteral("PATH"), qEnvironmentVariable("PATH"));
        environment.insert(QStringLiteral("HOME"), home.path());
        environment.insert(QStringLiteral("LANG"), QStringLiteral("C.UTF-8"));
        environment.insert(QStringLiteral("MANWIDTH"), QStringLiteral("100"));
        environment.insert(QStringLiteral("MANPAGER"), QStringLiteral("cat"));
        environment.insert(QStringLiteral("MAN_KEEP_FORMATTING"), QString());
        environment.insert(QStringLiteral("GROFF_NO_SGR"), QStringLiteral("1"));
        QProcess process;
        process.setProcessEnvironment(environment);
        process.start(program, arguments);
        ManualPageRendering rendering;
        rendering.ran = process.waitForFinished(60000) && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
        rendering.text = QString::fromUtf8(process.readAllStandardOutput());
        rendering.warnings = QString::fromUtf8(process.readAllStandardError());
        return rendering;
    }
};
