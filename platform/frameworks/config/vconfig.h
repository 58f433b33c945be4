#pragma once

#include <QFlags>
#include <QString>
#include <QStringList>

#include <memory>

class VConfigGroup;

namespace VConfigInternal {
class Document;
}

// One configuration file of groups, keys and values, read when the object is made and
// written back by sync(). Reading and writing go through VConfigGroup.
//
// There is no cascade: each object reads exactly one file, and no system-wide defaults are
// merged in. Changes not yet synced are written when the object is destroyed.
class VConfig : public std::enable_shared_from_this<VConfig>
{
public:
    // Callers state whether they want the file with or without global defaults and cascading.
    // Both read the one file alone, as no other file takes part here.
    enum OpenFlag {
        FullConfig = 0x0,
        SimpleConfig = 0x1,
    };
    Q_DECLARE_FLAGS(OpenFlags, OpenFlag)

    // Where a file name that is not an absolute path is looked for.
    enum class Location {
        // The user's configuration folder ($XDG_CONFIG_HOME, by default ~/.config).
        Config,
        // The user's state folder ($XDG_STATE_HOME, by default ~/.local/state), for what the
        // program remembers rather than what the user chose, like window sizes.
        State,
    };

    // Opens `file`: an absolute path as given, any other name relative to `location`. An
    // empty name stands for the application's own file, its application name followed by
    // "rc" (or by "staterc" in the state folder). A missing or unreadable file reads as empty.
    explicit VConfig(const QString &file = QString(), OpenFlags mode = FullConfig, Location location = Location::Config);
    ~VConfig();
    Q_DISABLE_COPY_MOVE(VConfig)

    // Returns the file name as given, or the application's own file name.
    QString name() const;

    VConfigGroup group(const QString &name);
    // Returns the names of the top-level groups that hold entries (directly or in groups
    // below them), in file order.
    QStringList groupList() const;
    bool hasGroup(const QString &name) const;
    // Removes the group and the groups below it, except immutable entries and groups.
    void deleteGroup(const QString &name);

    // Writes the file if anything changed since it was read or last written, creating its
    // folder when needed. The file is replaced as a whole, so that it is never left half
    // written. Returns false when it could not be written; the changes stay pending then.
    bool sync();
    // The system's reason why the last sync() failed; empty after one that worked.
    QString syncError() const;
    // Reads the file again, dropping changes that were not synced.
    void reparseConfiguration();

private:
    friend class VConfigGroup;

    QString m_name;
    QString m_filePath;
    QString m_syncError;
    std::unique_ptr<VConfigInternal::Document> m_document;
};

Q_DECLARE_OPERATORS_FOR_FLAGS(VConfig::OpenFlags)
