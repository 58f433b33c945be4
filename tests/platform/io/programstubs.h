// Stand-ins for the programs that launcher jobs start, so that a test starts none of the real
// ones (a web browser, a help centre, an account wizard): each stub is a small shell script
// in a folder of its own that notes the arguments it was started with, one per line, and
// ends. A test puts the folder alone on PATH for as long as a ProgramStubs lives.

#pragma once

#include <QByteArray>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>
#include <QTextStream>

#include <optional>

class ProgramStubs
{
public:
    ProgramStubs()
        : m_oldPath(qgetenv("PATH"))
    {
        qputenv("PATH", QFile::encodeName(m_folder.path()));
    }
    ~ProgramStubs() { qputenv("PATH", m_oldPath); }

    ProgramStubs(const ProgramStubs &) = delete;
    ProgramStubs &operator=(const ProgramStubs &) = delete;

    bool isValid() const { return m_folder.isValid(); }

    // Puts a stub named `name` on PATH. Returns false when it could not be written.
    bool add(const QString &name)
    {
        QFile script(m_folder.filePath(name));
        if (!script.open(QIODevice::WriteOnly)) {
            return false;
        }
        // Only shell built-ins, as PATH holds nothing else. The last line, a lone ".", tells a
        // reader that the notes are complete.
        QTextStream(&script) << "#!/bin/sh\nprintf '%s\\n' \"$@\" . > '" << notesFile(name) << "'\n";
        script.close();
        return script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

    // Whether the stub `name` has been started and has noted its arguments.
    bool wasStarted(const QString &name) const { return notes(name).has_value(); }

    // The arguments the stub `name` was started with, or an empty list when it was not.
    QStringList arguments(const QString &name) const { return notes(name).value_or(QStringList()); }

private:
    std::optional<QStringList> notes(const QString &name) const
    {
        QFile file(notesFile(name));
        if (!file.open(QIODevice::ReadOnly)) {
            return std::nullopt;
        }
        QStringList lines = QString::fromLocal8Bit(file.readAll()).split(QLatin1Char('\n'));
        // What follows the end mark is the empty rest after the last line break.
        if (lines.size() < 2 || lines.at(lines.size() - 2) != QLatin1String(".")) {
            return std::nullopt;
        }
        return lines.mid(0, lines.size() - 2);
    }

    QString notesFile(const QString &name) const { return m_folder.filePath(name + QStringLiteral(".arguments")); }

    const QByteArray m_oldPath;
    QTemporaryDir m_folder;
};
