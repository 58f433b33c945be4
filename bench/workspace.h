#pragma once

#include "storeshape.h"

#include <QString>
#include <QStringList>
#include <QTemporaryDir>

namespace Bench {

// A user's folders for the programs a benchmark runs: a temporary HOME with the XDG
// configuration, state, cache and runtime folders, so that nothing of the machine's own
// user is read or changed.
class Workspace
{
public:
    // With an empty `dataHome` the workspace has a data folder of its own; otherwise the
    // programs use `dataHome` (a seeded store that the work only reads).
    explicit Workspace(const QString &dataHome = QString());

    // Whether the temporary folders could be made.
    bool isValid() const;
    // The XDG_DATA_HOME of the programs.
    QString dataHome() const;
    // The store the programs open: $XDG_DATA_HOME/corvane/corvane.sqlite.
    QString storeFile() const;

    // Adds a variable to every environment() from now on.
    void setEnvironment(const QString &name, const QString &value);
    // The programs' complete environment, as "NAME=value".
    QStringList environment() const;

private:
    QTemporaryDir m_root;
    QString m_dataHome;
    QStringList m_environment;
};

}
