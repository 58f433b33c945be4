/*
 * Replaces old collection IDs with new ones in the settings files of the user's configuration
 * directory; the files are only read, and each result goes to a new copy beside its file. The
 * constructor compiles the pattern table into m_patterns, from which findConfigFiles() lists files
 * and patternsFor() picks the patterns of one. writeNewCopies() first copies the groups, renaming
 * those with a changed ID in their name, then updates values inside the copy. findConfigFiles()
 * has to run before it, because it sets the current directory against which the file names are
 * resolved.
 */
#include "folderconfigrewriter.h"

#include "clientdebug.h"
#include "console.h"
#include "reporter.h"

#include <vconfig.h>
#include <vconfiggroup.h>
#include <vlocalizedstring.h>

#include <QCoreApplication>
#include <QDir>
#include <QStandardPaths>
#include <QTextStream>

#include <optional>

namespace {
// One row of the table below. The file name is a wildcard, the other texts are regular
// expressions. Capture 1 holds the collection ID: that of `value`, or that of `group` in a group
// rename.
struct PatternDefinition {
    const char *fileName;
    const char *group;
    // Null for a group rename.
    const char *key;
    // Null for a group rename too; the constructor then fills in a default that the rename pass
    // does not look at.
    const char *value;
    // Whether the entry is a list whose elements are matched one by one; otherwise its whole text
    // has to match.
    bool list;
};

// For each file name, in the order the patterns are tried.
const PatternDefinition patternDefinitions[] = {
    {"vmail2rc", "FavoriteCollections", "FavoriteCollectionIds", "(\\d+)", true},
    {"vmail2rc", "FavoriteCollectionsOrder", "0", "c(\\d+)", true},
    {"vmail2rc", "Composer", "previous-fcc", "(\\d+)", false},
    {"vmail2rc", "Search", "LastSearchCollectionId", "(\\d+)", false},
    {"vmail2rc", "Folder-(\\d+)", nullptr, nullptr, false},
    {"corvane_pop3_resource_*rc", "General", "targetCollection", "(\\d+)", false},
    {"corvane_imap_resource_*rc", "cache", "TrashCollection", "(\\d+)", false},
    {"ventorals", "Identity #\\d+", "Templates", "(\\d+)", false},
    {"ventorals", "Identity #\\d+", "Fcc", "(\\d+)", false},
    {"ventorals", "Identity #\\d+", "Drafts", "(\\d+)", false},
    {"corvane_mailfilter_agentrc", "Filter #\\d+", "action-args-\\d+", "(\\d+)", false},
};

// The whole text has to match, so "(\d+)" takes "12" but not "x12" or "12a". Anchoring adds no
// capture, which keeps the ID in capture 1.
QRegularExpression anchored(const char *pattern)
{
    return QRegularExpression(QRegularExpression::anchoredPattern(QLatin1String(pattern)));
}

QStringList sorted(QStringList names)
{
    names.sort();
    return names;
}

// Returns the changed ID that capture 1 of `match` names, if any.
std::optional<quint64> changedId(const QRegularExpressionMatch &match, const QMap<quint64, quint64> &changedIds)
{
    if (!match.hasMatch()) {
        return std::nullopt;
    }
    bool ok = false;
    const quint64 id = match.capturedView(1).toULongLong(&ok);
    // Digits that overflow 64 bits clear `ok`, and an ID that is no key of the map has not
    // changed; both leave the text alone. An ID mapped to 0 is still returned, so that the caller
    // can warn about it.
    if (!ok || !changedIds.contains(id)) {
        return std::nullopt;
    }
    return id;
}

// Returns `text` with capture 1 of `match` replaced by `id`.
QString withId(const QString &text, const QRegularExpressionMatch &match, quint64 id)
{
    // With "c12" and the new ID 40, capture 1 runs from 1 to 3, which gives "c" + "40" + "".
    return text.left(match.capturedStart(1)) + QString::number(id) + text.mid(match.capturedEnd(1));
}
}

bool ChangeDataPattern::isGroupRename() const
{
    // The constructor leaves `key` default-constructed, with an empty pattern, when the table has
    // none.
    return key.pattern().isEmpty();
}

FolderConfigRewriter::FolderConfigRewriter()
{
    int count = 0;
    for (const PatternDefinition &definition : patternDefinitions) {
        ChangeDataPattern pattern;
        pattern.group = anchored(definition.group);
        if (definition.key) {
            pattern.key = anchored(definition.key);
        }
        pattern.value = anchored(definition.value ? definition.value : "(\\d+)");
        pattern.list = definition.list;
        // Rows with the same file name collect under one entry in table order, so the 11 rows make
        // 5 entries, the one for "vmail2rc" holding 5 patterns.
        m_patterns[QLatin1String(definition.fileName)].append(pattern);
        ++count;
    }
    Reporter::info(i18nc("@info:shell", "Defined %1 change data patterns for %2 config file names", count, m_patterns.size()));
}

// `errorText` must not be null: it is set whenever the returned list is empty.
QStringList FolderConfigRewriter::findConfigFiles(QString *errorText) const
{
    const QString configPath = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    qCDebug(CORVANECLIENT_LOG) << "configPath" << configPath;
    if (configPath.isEmpty()) {
        *errorText = i18nc("@info:shell", "Cannot locate user configuration directory");
        return {};
    }
    QDir directory(configPath);
    if (!directory.exists()) {
        *errorText = i18nc("@info:shell", "Configuration directory '%1' does not exist", configPath);
        return {};
    }
    // This holds for the whole process: a relative path used after this call is resolved against
    // the configuration directory.
    QDir::setCurrent(configPath);

    QStringList files;
    for (auto pattern = m_patterns.cbegin(); pattern != m_patterns.cend(); ++pattern) {
        files += directory.entryList({pattern.key()}, QDir::Files | QDir::NoSymLinks | QDir::NoDotAndDotDot, QDir::Name);
    }
    qCDebug(CORVANECLIENT_LOG) << "found" << files.size() << "config files";
    if (files.isEmpty()) {
        *errorText = i18nc("@info:shell", "No applicable configuration files found");
    }
    return files;
}

QString FolderConfigRewriter::newCopyName(const QString &file)
{
    // The ending keeps copies out of findConfigFiles(), since no wildcard of the table matches a
    // name that ends in "_new".
    return file + QLatin1Char('_') + QCoreApplication::applicationName() + QLatin1String("_new");
}

QList<ChangeDataPattern> FolderConfigRewriter::patternsFor(const QString &file) const
{
    for (auto pattern = m_patterns.cbegin(); pattern != m_patterns.cend(); ++pattern) {
        // Letter case counts here, unlike in the directory listing.
        if (QRegularExpression(QRegularExpression::wildcardToRegularExpression(pattern.key())).match(file).hasMatch()) {
            return pattern.value();
        }
    }
    return {};
}

// `changedIds` maps old IDs to new ones, with 0 for a folder that no longer exists; `savedPaths`
// gives the old folders' paths and serves only the messages.
std::optional<FolderConfigRewriter::Totals> FolderConfigRewriter::writeNewCopies(const QStringList &files,
                                                                                const QMap<quint64, quint64> &changedIds,
                                                                                const QMap<quint64, QString> &savedPaths,
                                                                                QString *errorText) const
{
    // Counted over all files together, so the messages after each file show the sum so far.
    Totals totals;
    for (const QString &file : files) {
        Console::out().flush();
        Console::err() << Qt::endl;
        Reporter::progress(i18nc("@info:shell", "Processing config file '%1'...", file));
        const QList<ChangeDataPattern> patterns = patternsFor(file);
        if (patterns.isEmpty()) {
            continue;
        }

        VConfig current(QDir::current().absoluteFilePath(file), VConfig::SimpleConfig);
        VConfig newCopy(QDir::current().absoluteFilePath(newCopyName(file)), VConfig::SimpleConfig);
        // A copy left by an earlier check starts again from nothing. It is written once, when
        // complete: a copy emptied on disk first would be what a check killed meanwhile leaves,
        // and a restore would then put the empty file in place of the user's.
        const QStringList leftOver = newCopy.groupList();
        qCDebug(CORVANECLIENT_LOG) << leftOver.size() << "groups already in new config";
        for (const QString &group : leftOver) {
            newCopy.deleteGroup(group);
        }

        const QStringList groups = sorted(current.groupList());
        qCDebug(CORVANECLIENT_LOG) << groups.size() << "groups in current config";
        for (const QString &group : groups) {
            // Groups are read from `current` and written to `newCopy`, so renames cannot disturb
            // each other: with 12 → 15 and 15 → 12, the two groups simply trade names.
            QString target = group;
            for (const ChangeDataPattern &pattern : patterns) {
                if (!pattern.isGroupRename()) {
                    continue;
                }
                const QRegularExpressionMatch match = pattern.group.match(group);
                const std::optional<quint64> oldId = changedId(match, changedIds);
                if (!oldId) {
                    continue;
                }
                const quint64 newId = changedIds.value(*oldId);
                if (newId != 0) {
                    target = withId(group, match, newId);
                    Reporter::notice(i18nc("@info:shell", "Group \"%1\" for folder \"%2\" renamed to \"%3\"", group, savedPaths.value(*oldId), target));
                    ++totals.groupRenames;
                } else {
                    Reporter::warning(i18nc("@info:shell", "Cannot rename group \"%1\" for folder \"%2\" which no longer exists", group, savedPaths.value(*oldId)));
                }
                // The first pattern that finds a changed ID decides. A group whose folder is gone
                // stops here as well and is copied under its old name.
                break;
            }
            VConfigGroup targetGroup = newCopy.group(target);
            current.group(group).copyTo(targetGroup);
        }
        Reporter::info(i18nc("@info:shell", "%1 groups were renamed", totals.groupRenames));

        // Listed from the copy, so the value pass sees the groups under their new names.
        const QStringList newGroups = sorted(newCopy.groupList());
        qCDebug(CORVANECLIENT_LOG) << newGroups.size() << "groups in new config";
        for (const QString &groupName : newGroups) {
            VConfigGroup group = newCopy.group(groupName);
            // No two value patterns of the table share both group and key, so a value is replaced
            // once at most. With 12 → 15 and 15 → 20, a second match would turn 12 into 20.
            for (const ChangeDataPattern &pattern : patterns) {
                if (pattern.isGroupRename() || !pattern.group.match(groupName).hasMatch()) {
                    continue;
                }
                for (const QString &key : sorted(group.keyList())) {
                    if (!pattern.key.match(key).hasMatch()) {
                        continue;
                    }
                    // A plain entry becomes a list of one, so that both kinds go through the same
                    // loop.
                    QStringList values = pattern.list ? group.readEntry(key, QStringList()) : QStringList{group.readEntry(key, QString())};
                    for (QString &value : values) {
                        const QRegularExpressionMatch match = pattern.value.match(value);
                        const std::optional<quint64> oldId = changedId(match, changedIds);
                        if (!oldId) {
                            // Elements that are not replaced keep their text and place: with 3 →
                            // 30 and 7 → 0, the list 3, 7, 9 becomes 30, 7, 9, with a warning for
                            // 7.
                            continue;
                        }
                        const quint64 newId = changedIds.value(*oldId);
                        if (newId == 0) {
                            Reporter::warning(i18nc("@info:shell",
                                                    "Cannot update \"%1\" in group \"%2\" for folder \"%3\" which no longer exists",
                                                    key,
                                                    groupName,
                                                    savedPaths.value(*oldId)));
                            continue;
                        }
                        value = withId(value, match, newId);
                        Reporter::notice(
                            i18nc("@info:shell", "Updated \"%1\" in group \"%2\" for folder \"%3\" to %4", key, groupName, savedPaths.value(*oldId), newId));
                        ++totals.changedValues;
                    }
                    if (pattern.list) {
                        group.writeEntry(key, values);
                    } else {
                        group.writeEntry(key, values.value(0));
                    }
                }
            }
        }
        Reporter::info(i18nc("@info:shell", "%1 settings values were changed", totals.changedValues));
        // A copy that is not written whole is no copy: a restore finds none, or an older one
        // that the check has made stale, and refuses.
        if (!newCopy.sync()) {
            *errorText = i18nc("@info:shell %2 is the system's reason", "Cannot write new configuration file '%1': %2", newCopyName(file), newCopy.syncError());
            // The first failure ends the run: later files are not processed, while copies already
            // written for earlier ones stay on disk.
            return std::nullopt;
        }
    }
    return totals;
}
