#pragma once

#include "abstractcommand.h"

#include <QPointer>
#include <QString>

namespace Corvane {
class CollectionDeleteJob;
}

// Deletes one collection with everything in it, or one item. The argument is tried as a
// collection first; an argument that names no collection is then tried as an item, unless
// the collection or item option forces one reading. Refused unless destructive operations
// are enabled in the environment.
class DeleteCommand : public AbstractCommand
{
    Q_OBJECT
public:
    explicit DeleteCommand(QObject *parent = nullptr);
    ~DeleteCommand() override;

    QString name() const override;

public Q_SLOTS:
    void start() override;

private Q_SLOTS:
    void onBaseFetched(VJob *job);
    void onCollectionDeleted(VJob *job);
    void onItemsDeleted(VJob *job);
    void onItemsFetched(VJob *job);

protected:
    void defineOptions(QCommandLineParser &parser) override;
    Error prepare(QCommandLineParser &parser) override;

private:
    // Deletes the argument as an item; in a dry run only looks it up.
    void handleAsItem();

    // The deletion while it runs; the job deletes itself once it has reported.
    QPointer<Corvane::CollectionDeleteJob> m_collectionDeleteJob;
    QString m_entityArgument;
    bool m_itemUrl = false;
};
