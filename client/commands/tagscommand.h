#pragma once

#include "abstractcommand.h"

#include <tag.h>

#include <QMap>

// `tags`: lists, adds and deletes the store's tags, and saves the whole tag set to restore it
// later under the same IDs, so that items that refer to tags by ID stay right across a
// rebuilt store.
class TagsCommand : public AbstractCommand
{
    Q_OBJECT
public:
    explicit TagsCommand(QObject *parent = nullptr);
    ~TagsCommand() override;

    QString name() const override;

public Q_SLOTS:
    void start() override;

private Q_SLOTS:
    void onTagsFetched(VJob *job);
    void onTagAdded(VJob *job);
    void onTagAddedWithId(VJob *job);
    void onTagDeleted(VJob *job);
    void addNextTag();
    void deleteNextTag();

protected:
    void defineOptions(QCommandLineParser &parser) override;
    Error prepare(QCommandLineParser &parser) override;

private:
    enum Mode {
        ListMode = 0,
        AddMode,
        DeleteMode,
        BackupMode,
        RestoreMode,
    };

    // Returns false, after reporting why and finishing the command, when the saved list
    // cannot be read whole.
    bool readSavedTags(const QString &path);
    void listTags();
    void backupTags();
    void restoreTags();
    // The ID (0 when the store chooses) and the name of the tag that the current argument
    // adds.
    quint32 wantedId() const;
    QString wantedName() const;
    // Reports a tag that was added or deleted in the form the output options ask for.
    void reportTag(const Corvane::Tag &tag, const QString &successMessage);
    // Reports an added tag and goes on with the next.
    void reportAdded(const Corvane::Tag &tag);

    bool m_brief = false;
    bool m_urls = false;
    Mode m_mode = ListMode;
    // 0: the store chooses.
    quint32 m_requestedId = 0;
    bool m_retain = false;
    // As fetched at the start; not updated while tags are added or deleted.
    Corvane::TagList m_fetchedTags;
    QMap<quint32, QString> m_savedTags;
};
