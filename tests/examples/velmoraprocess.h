// Running the velmora executable as a user does, with the example plugins in a home folder of
// the test's own, on the test's session bus and on the display the platform plugin names.

#pragma once

#include "builtpath.h"

#include <QProcess>
#include <QTemporaryDir>

namespace VelmoraProcess {

// Starts velmora with `arguments` in `home` (its configuration folder may hold a velmorarc
// already), on the test's session bus, with the Qt platform plugin `platform`.
inline void start(QProcess &velmora, const QTemporaryDir &home, const QStringList &arguments, const QString &platform = QStringLiteral("offscreen"))
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("HOME"), home.path());
    for (const QString &variable : {QStringLiteral("XDG_CONFIG_HOME"), QStringLiteral("XDG_DATA_HOME"), QStringLiteral("XDG_STATE_HOME"),
                                    QStringLiteral("XDG_CACHE_HOME")}) {
        environment.insert(variable, home.filePath(variable));
    }
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), home.path());
    environment.insert(QStringLiteral("XDG_DATA_DIRS"), builtPath(SHELL_DATA_DIR));
    environment.insert(QStringLiteral("QT_PLUGIN_PATH"), builtPath(EXAMPLE_PLUGIN_PATH));
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), platform);
    environment.insert(QStringLiteral("QTWEBENGINE_DISABLE_SANDBOX"), QStringLiteral("1"));
    velmora.setProcessEnvironment(environment);
    velmora.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    velmora.start(builtPath(VELMORA_EXECUTABLE), arguments);
}

// The exit status of a velmora that ended normally, or -1.
inline int exitStatus(const QProcess &velmora)
{
    return velmora.exitStatus() == QProcess::NormalExit ? velmora.exitCode() : -1;
}

// Runs velmora with `arguments` in `home` until it ends. Returns the exit status, or -1 when
// it did not end in time; its standard output goes to `output` when given.
inline int run(const QTemporaryDir &home, const QStringList &arguments, QByteArray *output = nullptr,
               const QString &platform = QStringLiteral("offscreen"))
{
    QProcess velmora;
    start(velmora, home, arguments, platform);
    if (!velmora.waitForFinished(30000)) {
        velmora.kill();
        velmora.waitForFinished();
        return -1;
    }
    if (output) {
        *output = velmora.readAllStandardOutput();
    }
    return exitStatus(velmora);
}

}
