#include "servermanager.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <vsavefile.h>
#include <QStandardPaths>

#include <csignal>
#include <sys/types.h>

namespace Corvane {

namespace {

// Returns the registered server's process ID, or 0 when none is registered.
pid_t registeredPid()
{
    QFile file(ServerManager::registrationFile());
    if (!file.open(QIODevice::ReadOnly)) {
        return 0;
    }
    bool ok = false;
    const qint64 pid = file.readAll().trimmed().toLongLong(&ok);
    return ok && pid > 0 ? pid_t(pid) : 0;
}

// A process that has ended but was not yet reaped by its parent still answers signal 0;
// its state letter in /proc tells that it is a zombie, not a running server.
bool isZombie(pid_t pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly)) {
        return false;
    }
    const QByteArray line = stat.readAll();
    // The state follows the command name, which is in parentheses and may hold spaces.
    const qsizetype end = line.lastIndexOf(')');
    return end >= 0 && line.mid(end + 2, 1) == "Z";
}

bool isAlive(pid_t pid)
{
    return pid > 0 && ::kill(pid, 0) == 0 && !isZombie(pid);
}

}

ServerManager::State ServerManager::state()
{
    return isAlive(registeredPid()) ? Running : NotRunning;
}

bool ServerManager::stop()
{
    const pid_t pid = registeredPid();
    return isAlive(pid) && ::kill(pid, SIGTERM) == 0;
}

bool ServerManager::registerServer(qint64 pid)
{
    const QString fileName = registrationFile();
    if (!QDir().mkpath(QFileInfo(fileName).absolutePath())) {
        return false;
    }
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly)) {
        return false;
    }
    file.write(QByteArray::number(pid) + '\n');
    return VSaveFile::commit(file);
}

void ServerManager::unregisterServer()
{
    QFile::remove(registrationFile());
}

QString ServerManager::registrationFile()
{
    return QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation) + QStringLiteral("/corvane/server.pid");
}

}
