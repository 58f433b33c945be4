/*
 * Keeps one sorted map of commands, which static initialisers fill through registerCommand() and
 * which is searched by the beginning of a name.
 */
#include "commandregistry.h"

CommandRegistry &CommandRegistry::self()
{
    static CommandRegistry registry;
    return registry;
}

void CommandRegistry::add(const QString &name, const CommandEntry &entry)
{
    m_entries.insert(name, entry);
}

const QMap<QString, CommandEntry> &CommandRegistry::entries() const
{
    return m_entries;
}

QStringList CommandRegistry::matches(const QString &word) const
{
    QStringList names;
    // A single character selects nothing, even when just one command starts with it.
    if (word.size() < 2) {
        return names;
    }
    for (auto it = m_entries.constBegin(); it != m_entries.constEnd(); ++it) {
        if (it.key().startsWith(word)) {
            names.append(it.key());
        }
    }
    return names;
}

bool registerCommand(const QString &name, const VLocalizedString &description, const CommandFactory &factory)
{
    CommandRegistry::self().add(name, CommandEntry{description, factory});
    return true;
}
