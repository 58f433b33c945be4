#pragma once

#include "abstractcommand.h"

#include <collection.h>

#include <QHash>
#include <QMap>
#include <QMimeType>
#include <QSet>
#include <QString>
#include <QStringList>

#include "pendingfiles.h"

// Turns files into items of a target collection, one item per file. Directories are walked
// and mirrored as sub-collections of the target, placed by their path below a base directory
// (the working directory unless given), or, in flat mode, all their files go into the target.
//
// The work runs in two phases from the event loop, with at most one storage job at a time:
// first every pending directory gets its collection (found or created, parents first) and is
// listed, then one item is created per pending file.
class AddCommand : public AbstractCommand
{
    Q_OBJECT
public:
    explicit AddCommand(QObject *parent = nullptr);
    ~AddCommand() override;

    QString name() const override;

public Q_SLOTS:
    void start() override;

private Q_SLOTS:
    void processNextDirectory();
    void processNextFile();
    void onTargetFetched(VJob *job);
    void onCollectionCreated(VJob *job);
    void onCollectionFetched(VJob *job);
    void onItemCreated(VJob *job);

protected:
    void defineOptions(QCommandLineParser &parser) override;
    Error prepare(QCommandLineParser &parser) override;

private:
    // Returns the key of m_collectionsByKey that stands for `directory`.
    QString keyOf(const QString &directory) const;
    // Returns the collection that stands for `directory`: an invalid one when it has none
    // yet, or when a dry run only pretends to create it (see hasCollection()).
    Corvane::Collection collectionOf(const QString &directory) const;
    // Whether `directory` has a collection, or in a dry run one that would be created.
    bool hasCollection(const QString &directory) const;
    // Marks `directory` as needing a collection, without giving up a listing already asked for.
    void requireCollection(const QString &directory);
    // Makes every sub-directory and file of `directory` pending.
    void listDirectory(const QString &directory);
    // Gives `directory` the collection `wanted` (a child of the collection of its parent):
    // an existing one among `siblings`, a new one, or in a dry run a pretended one.
    void makeCollection(const QString &directory, Corvane::Collection wanted, const Corvane::CollectionList &siblings);
    // Records `collection` as the collection of `directory`, then goes on with the next directory.
    void place(const QString &directory, const Corvane::Collection &collection);
    // Reports that `job`, which was to find or make the collection of `directory`, failed, gives
    // up on the directory and goes on with the next one.
    void abandon(const QString &directory, const VJob *job);
    // Records that `directory` gets no collection in this run, and lists it when its
    // contents were wanted, so that each file below it is reported instead of left out.
    void giveUp(const QString &directory, bool listContents);
    void queueNextDirectory();
    void queueNextFile();
    QString relativeToBase(const QString &path) const;
    bool isUnderBase(const QString &path) const;

    // Taken in path order, so that a run's output and the new items' IDs follow the file names.
    PendingFiles m_pendingFiles;
    // Directory → whether to list it (false: it only needs a collection). Taken smallest
    // path first, so a parent always comes before everything below it.
    QMap<QString, bool> m_pendingDirectories;
    // The base directory's key maps to the target.
    QHash<QString, Corvane::Collection> m_collectionsByKey;
    QString m_baseDirectory;
    // Which key of m_collectionsByKey applies to a directory.
    QHash<QString, QString> m_keyByPath;
    bool m_flat = false;
    Corvane::Collection m_target;
    // Invalid unless the MIME type was forced.
    QMimeType m_forcedMimeType;
    // The lines that report arguments which cannot be added: the run fails with them.
    QStringList m_skippedArguments;
    // Keys whose collection a dry run pretends to have created.
    QSet<QString> m_plannedKeys;
    // Directories that get no collection in this run: its creation failed, or one above it did.
    QSet<QString> m_abandonedDirectories;
};
