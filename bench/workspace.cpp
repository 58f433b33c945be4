/*
 * Builds a temporary folder tree and the list of variables that points programs into it. The
 * constructor makes the folders, then passes each variable through setEnvironment, which callers
 * use for additions too. The list starts empty, not from the calling process, so PATH, LANG and TZ
 * have to be set here. The tree is deleted together with the object, so it must outlive the
 * programs using it.
 */
#include "workspace.h"

#include <QDir>
#include <QFile>

namespace Bench {

Workspace::Workspace(const QString &dataHome)
{
    const QDir root(m_root.path());
    for (const char *folder : {"home", "data", "config", "state", "cache", "runtime"}) {
        root.mkpath(QLatin1String(folder));
    }
    // The runtime folder must be private to its user, or Qt refuses it.
    QFile::setPermissions(root.filePath(QStringLiteral("runtime")), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // Must come before the table below, which copies the value into XDG_DATA_HOME; storeFile()
    // derives its path from the same field.
    m_dataHome = dataHome.isEmpty() ? root.filePath(QStringLiteral("data")) : dataHome;

    const std::pair<const char *, QString> variables[] = {
        {"PATH", QStringLiteral("/usr/bin:/bin")},
        {"HOME", root.filePath(QStringLiteral("home"))},
        {"XDG_DATA_HOME", m_dataHome},
        {"XDG_CONFIG_HOME", root.filePath(QStringLiteral("config"))},
        {"XDG_STATE_HOME", root.filePath(QStringLiteral("state"))},
        {"XDG_CACHE_HOME", root.filePath(QStringLiteral("cache"))},
        {"XDG_RUNTIME_DIR", root.filePath(QStringLiteral("runtime"))},
        {"LANG", QStringLiteral("C.UTF-8")},
        {"TZ", QStringLiteral("UTC")},
    };
    for (const auto &[name, value] : variables) {
        setEnvironment(QLatin1String(name), value);
    }
}

bool Workspace::isValid() const
{
    return m_root.isValid();
}

QString Workspace::dataHome() const
{
    return m_dataHome;
}

QString Workspace::storeFile() const
{
    return storeFileIn(m_dataHome);
}

void Workspace::setEnvironment(const QString &name, const QString &value)
{
    m_environment.append(name + QLatin1Char('=') + value);
}

QStringList Workspace::environment() const
{
    return m_environment;
}

}
