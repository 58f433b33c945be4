#include "collectionlistcommand.h"

#include <vlocalizedstring.h>

#include <QHash>
#include <QSet>

CollectionListCommand::CollectionListCommand(QObject *parent)
    : AbstractCommand(parent)
{
}

CollectionListCommand::~CollectionListCommand() = default;

void CollectionListCommand::fetchCollections(Corvane::CollectionFetchJob::Type depth)
{
    auto *job = new Corvane::CollectionFetchJob(Corvane::Collection::root(), depth, this);
    connect(job, &VJob::result, this, &CollectionListCommand::onCollectionsListedInternal);
}

void CollectionListCommand::onCollectionsListedInternal(VJob *job)
{
    if (!jobSucceeded(job)) {
        return;
    }
    m_collections = static_cast<Corvane::CollectionFetchJob *>(job)->collections();
    if (m_collections.isEmpty()) {
        Q_EMIT error(i18nc("@info:shell", "Cannot list any collections"));
        Q_EMIT finished(Failed);
        return;
    }
    onCollectionsListed();
}

void CollectionListCommand::buildCollectionPaths()
{
    QHash<Corvane::Collection::Id, const Corvane::Collection *> byId;
    for (const Corvane::Collection &collection : std::as_const(m_collections)) {
        byId.insert(collection.id(), &collection);
    }

    m_collectionPaths.clear();
    for (const Corvane::Collection &collection : std::as_const(m_collections)) {
        QStringList parts{collection.name()};
        // A listing holds every ancestor; should one be missing all the same, the walk takes
        // it for the root rather than going on, and a damaged tree's cycle ends it as well.
        QSet<Corvane::Collection::Id> passed{collection.id()};
        Corvane::Collection::Id parentId = collection.parentCollection().id();
        while (parentId != Corvane::Collection::root().id() && !passed.contains(parentId)) {
            const Corvane::Collection *parent = byId.value(parentId);
            if (!parent) {
                break;
            }
            passed.insert(parentId);
            parts.prepend(parent->name());
            parentId = parent->parentCollection().id();
        }
        parts.prepend(QString());
        m_collectionPaths.insert(collection.id(), parts.join(QLatin1Char('/')));
    }
}

const Corvane::CollectionList &CollectionListCommand::collections() const
{
    return m_collections;
}

const QMap<Corvane::Collection::Id, QString> &CollectionListCommand::collectionPaths() const
{
    return m_collectionPaths;
}
