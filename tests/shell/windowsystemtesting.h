// What the tests of the window's dealings with the window system share: a window manager on
// the test's display (run under xvfb-run), real input sent through the X server with xdotool,
// and the properties the window manager keeps of a window.

#pragma once

#include <QDeadlineTimer>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QThread>

namespace WindowSystemTesting {

// Runs `program` with `arguments` and returns its standard output, trimmed; a null string when
// it could not run, failed or took more than ten seconds.
inline QString run(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(10000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        process.kill();
        process.waitForFinished();
        return QString();
    }
    const QString output = QString::fromLocal8Bit(process.readAllStandardOutput()).trimmed();
    return output.isNull() ? QStringLiteral("") : output;
}

inline QString xdotool(const QStringList &arguments)
{
    return run(QStringLiteral("xdotool"), arguments);
}

// "Normal" or "Iconic": the state the window manager gives the top-level window `window` (an X
// window id), or an empty string when it gives none.
inline QString wmState(const QString &window)
{
    const QString output = run(QStringLiteral("xprop"), {QStringLiteral("-id"), window, QStringLiteral("WM_STATE")});
    for (const QString &state : {QStringLiteral("Normal"), QStringLiteral("Iconic")}) {
        if (output.contains(QStringLiteral("window state: ") + state)) {
            return state;
        }
    }
    return QString();
}

// Openbox on the test's display, for as long as the object lives.
class WindowManager
{
public:
    // Starts the window manager and waits until it manages the display. Returns false when it
    // does not within ten seconds.
    bool start()
    {
        m_process.setProgram(QStringLiteral("openbox"));
        m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_process.start();
        if (!m_process.waitForStarted()) {
            return false;
        }
        const QDeadlineTimer deadline(10000);
        while (!deadline.hasExpired()) {
            const QString check = run(QStringLiteral("xprop"), {QStringLiteral("-root"), QStringLiteral("_NET_SUPPORTING_WM_CHECK")});
            if (check.contains(QStringLiteral("window id"))) {
                return true;
            }
            QThread::msleep(50);
        }
        return false;
    }

    ~WindowManager()
    {
        m_process.terminate();
        if (!m_process.waitForFinished(5000)) {
            m_process.kill();
            m_process.waitForFinished();
        }
    }

private:
    QProcess m_process;
};

}
