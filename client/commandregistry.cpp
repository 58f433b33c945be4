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

bool registerCommand(const QString &name, const VLocalizedString &description, const CommandFactory &factory)
{
    CommandRegistry::self().add(name, CommandEntry{description, factory});
    return true;
}
