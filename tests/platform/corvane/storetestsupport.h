#pragma once

// Shared by the store's tests: a throw-away store per test case, and short ways to run jobs.

#include <collectionjobs.h>
#include <itemjobs.h>
#include <storage/store.h>

#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

// Points the store (and the runtime folder) at a fresh temporary folder for as long as it
// lives, so that each case starts from an empty store and never sees the user's data.
class ThrowAwayStore
{
public:
    ThrowAwayStore()
    {
        const QString data = m_dir.filePath(QStringLiteral("data"));
        const QString runtime = m_dir.filePath(QStringLiteral("runtime"));
        QDir().mkpath(data);
        QDir().mkpath(runtime);
        // Qt refuses a runtime folder that others may read.
        QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        qputenv("XDG_DATA_HOME", QFile::encodeName(data));
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime));
        Corvane::Internal::Store::reset();
    }

    ~ThrowAwayStore()
    {
        Corvane::Internal::Store::reset();
    }

    bool isValid() const
    {
        return m_dir.isValid();
    }

    QString storeFile() const
    {
        return m_dir.filePath(QStringLiteral("data/corvane/corvane.sqlite"));
    }

private:
    QTemporaryDir m_dir;
};

// A connection of its own to the store file, to look at it the way another program would.
class Inspector
{
public:
    explicit Inspector(const QString &fileName)
    {
        QSqlDatabase database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection());
        database.setDatabaseName(fileName);
        database.open();
    }
    ~Inspector()
    {
        QSqlDatabase::removeDatabase(connection());
    }

    QVariant value(const QString &statement) const
    {
        QSqlQuery query(QSqlDatabase::database(connection()));
        if (!query.exec(statement) || !query.next()) {
            return QVariant();
        }
        return query.value(0);
    }

    bool exec(const QString &statement) const
    {
        QSqlQuery query(QSqlDatabase::database(connection()));
        return query.exec(statement);
    }

private:
    static QString connection()
    {
        return QStringLiteral("inspector");
    }
};

// Runs `job` to its end and returns whether it succeeded; the job stays readable until
// control returns to the event loop.
template<typename JobType>
bool runJob(JobType *job)
{
    return job->exec();
}

// The following create entities for the scenario of a test and return them as stored, or
// an invalid entity when the store refused (the caller's checks then fail).
inline Corvane::Collection makeCollection(const QString &name, const Corvane::Collection &parent = Corvane::Collection::root())
{
    Corvane::Collection collection;
    collection.setName(name);
    collection.setParentCollection(parent);
    auto *job = new Corvane::CollectionCreateJob(collection);
    if (!job->exec()) {
        qWarning() << "cannot create collection" << name << job->errorString();
        return Corvane::Collection();
    }
    return job->collection();
}

inline Corvane::Item makeItem(const Corvane::Collection &collection,
                              const QByteArray &payload = QByteArray(),
                              const QString &mimeType = QStringLiteral("text/plain"),
                              const Corvane::Item::Flags &flags = {})
{
    Corvane::Item item(mimeType);
    item.setPayloadFromData(payload);
    item.setFlags(flags);
    auto *job = new Corvane::ItemCreateJob(item, collection);
    if (!job->exec()) {
        qWarning() << "cannot create item" << job->errorString();
        return Corvane::Item();
    }
    return job->item();
}

inline Corvane::CollectionList fetchCollections(const Corvane::Collection &base,
                                                Corvane::CollectionFetchJob::Type type,
                                                Corvane::CollectionFetchScope::ListFilter filter = Corvane::CollectionFetchScope::Display)
{
    auto *job = new Corvane::CollectionFetchJob(base, type);
    job->fetchScope().setListFilter(filter);
    if (!job->exec()) {
        qWarning() << "cannot fetch collections" << job->errorString();
        return {};
    }
    return job->collections();
}

inline QStringList namesOf(const Corvane::CollectionList &collections)
{
    QStringList names;
    for (const Corvane::Collection &collection : collections) {
        names.append(collection.name());
    }
    return names;
}

inline Corvane::Item fetchItem(Corvane::Item::Id id, bool withPayload = true)
{
    auto *job = new Corvane::ItemFetchJob(Corvane::Item(id));
    job->fetchScope().fetchFullPayload(withPayload);
    job->fetchScope().setFetchTags(true);
    if (!job->exec() || job->items().isEmpty()) {
        return Corvane::Item();
    }
    return job->items().first();
}
