#pragma once

#include "abstractcommand.h"

#include <collection.h>
#include <item.h>
#include <tag.h>

#include <QHash>
#include <QSet>
#include <QString>

// `dump`: writes every item below a collection into a directory tree, one file per item
// holding its payload, in directories that mirror the collections' paths (or a maildir-style
// tree for mail). Contact cards carry the item's identity and readable category names.
class DumpCommand : public AbstractCommand
{
    Q_OBJECT
public:
    explicit DumpCommand(QObject *parent = nullptr);
    ~DumpCommand() override;

    QString name() const override;

public Q_SLOTS:
    void start() override;

private Q_SLOTS:
    void onCollectionFetched(VJob *job);
    void onBasePathFetched(VJob *job);
    void onTagsFetched(VJob *job);
    void onTreeReceived(const Corvane::CollectionList &tree);
    void onItemsReceived(const Corvane::ItemList &received);
    void onItemsFetched(VJob *job);

protected:
    void defineOptions(QCommandLineParser &parser) override;
    Error prepare(QCommandLineParser &parser) override;

private:
    // Writes `item` below the directory of its collection, whose names from the root are
    // `collectionNames`, or only says what it would write in a dry run. Returns false when the
    // command has ended because the item could not be written.
    bool writeItem(const Corvane::Item &item, const QStringList &collectionNames);
    // Returns the directory that takes the file of `item`, by the layout chosen.
    QString directoryFor(const Corvane::Item &item, const QStringList &collectionNames) const;
    // Makes sure `directory` exists (or, in a dry run, says once that it would be made).
    // Returns false when the command has ended because it could not be made.
    bool prepareDirectory(const QString &directory);

    bool maildir = false;
    bool categoryUrls = false;
    QString destination;
    Corvane::TagList tags;
    // The names from the root of the dumped collection, and of each collection below it, by
    // ID, as the snapshot that the items come from has them.
    QStringList baseNames;
    QHash<Corvane::Collection::Id, QStringList> namesById;
    bool anyItem = false;
    // The directories a dry run has said it would make.
    QSet<QString> announcedDirectories;
};
