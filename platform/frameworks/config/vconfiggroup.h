#pragma once

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

#include <memory>

class VConfig;

// A handle on one group of a configuration file, possibly nested ([Parent][Child]). It is
// cheap to copy; all handles on a group see and change the same entries. A handle on a
// shared configuration (VSharedConfig) keeps the configuration open; one on a plain VConfig
// must not outlive it.
//
// Values are typed by the reader: readEntry returns `defaultValue` when the key is absent or
// its value cannot be read as the default's type. Booleans are written "true" and "false" and
// read case-insensitively, also as on/off, yes/no and 1/0. Lists are comma-separated, with
// commas inside items escaped.
//
// Immutable entries (marked "key[$i]=" in the file) and every entry of an immutable group
// ("[Group][$i]", or a group above it) cannot be written or deleted; such calls do nothing.
class VConfigGroup
{
public:
    // A group with an empty name (or nested in one) cannot be written to a file: it reads as
    // empty and ignores writes.
    VConfigGroup(VConfig *config, const QString &name);

    // Returns the group's own name (the innermost one for a nested group).
    QString name() const;
    VConfig *config() const;

    // Returns the group `name` nested in this one.
    VConfigGroup group(const QString &name) const;
    // Returns the names of the groups nested directly in this one that hold entries, in file order.
    QStringList groupList() const;
    bool hasGroup(const QString &name) const;

    // Returns the keys of this group's own entries, in file order.
    QStringList keyList() const;
    // Returns every entry of this group read as text.
    QMap<QString, QString> entryMap() const;
    bool hasKey(const QString &key) const;

    bool isImmutable() const;
    bool isEntryImmutable(const QString &key) const;

    QString readEntry(const QString &key, const QString &defaultValue) const;
    bool readEntry(const QString &key, bool defaultValue) const;
    int readEntry(const QString &key, int defaultValue) const;
    qint64 readEntry(const QString &key, qint64 defaultValue) const;
    double readEntry(const QString &key, double defaultValue) const;
    QStringList readEntry(const QString &key, const QStringList &defaultValue) const;
    QByteArray readEntry(const QString &key, const QByteArray &defaultValue) const;
    // Returns the default also when any item is not a number.
    QList<int> readEntry(const QString &key, const QList<int> &defaultValue) const;
    // A string literal would silently become a bool; pass a QString.
    QString readEntry(const QString &key, const char *defaultValue) const = delete;

    void writeEntry(const QString &key, const QString &value);
    void writeEntry(const QString &key, bool value);
    void writeEntry(const QString &key, int value);
    void writeEntry(const QString &key, qint64 value);
    void writeEntry(const QString &key, double value);
    void writeEntry(const QString &key, const QStringList &value);
    void writeEntry(const QString &key, const QByteArray &value);
    void writeEntry(const QString &key, const QList<int> &value);
    void writeEntry(const QString &key, const char *value) = delete;

    void deleteEntry(const QString &key);
    // Removes this group and the groups nested in it, except immutable entries and groups.
    void deleteGroup();

    // Writes every entry of this group and of the groups nested in it into `target` (nested
    // groups at the same place below it), replacing entries of the same key. Values are
    // copied as stored, so lists stay lists. Immutable entries of `target` are kept, and the
    // copies are not immutable.
    void copyTo(VConfigGroup &target) const;

private:
    VConfigGroup(VConfig *config, const QStringList &path);
    const QString *rawValue(const QString &key) const;
    void writeRawValue(const QString &key, const QString &value);

    // Set when the configuration is shared, to keep it open for as long as the handle lives.
    std::shared_ptr<VConfig> m_keepOpen;
    VConfig *m_config;
    QStringList m_path;
};
