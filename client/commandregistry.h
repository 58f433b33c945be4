#pragma once

// Adding a command:
//   1. Create client/commands/<name>command.h/.cpp with a class <Name>Command derived from
//      AbstractCommand, implementing name(), start(), defineOptions() and prepare().
//   2. Register it at the top of the .cpp, in an anonymous namespace:
//        [[maybe_unused]] const bool registered =
//            registerCommand(QStringLiteral("name"), vli18nc("info:shell", "Description"),
//                            &makeCommand<NameCommand>);
//   3. Add the files to client/CMakeLists.txt.
//   Every registered command is then listed by help and reached by its name or an
//   unambiguous abbreviation of it.

#include <vlocalizedstring.h>

#include <QMap>
#include <QString>
#include <QStringList>

#include <functional>

class AbstractCommand;
class QObject;

using CommandFactory = std::function<AbstractCommand *(QObject *parent)>;

struct CommandEntry {
    // Translated only when the list is printed.
    VLocalizedString description;
    CommandFactory factory;
};

// The process-wide map from command name to entry, filled from static initialisers.
// It is created on first use, so registrations work in any order before main runs.
class CommandRegistry
{
public:
    static CommandRegistry &self();

    void add(const QString &name, const CommandEntry &entry);
    // Returns the entries by name in ascending order.
    const QMap<QString, CommandEntry> &entries() const;
    // Returns the names, in ascending order, that the command word `word` selects: each name
    // that starts with it, when it has at least two characters. An exact name is no better a
    // match than a longer one.
    QStringList matches(const QString &word) const;

private:
    CommandRegistry() = default;
    QMap<QString, CommandEntry> m_entries;
};

// Registers (or replaces) the command `name`. Returns true, for use in static initialisers.
bool registerCommand(const QString &name, const VLocalizedString &description, const CommandFactory &factory);

template<typename Command>
AbstractCommand *makeCommand(QObject *parent)
{
    return new Command(parent);
}
