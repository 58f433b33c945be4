#pragma once

#include "abstractcommand.h"

#include <collection.h>
#include <item.h>

// `list`: the sub-collections (one level, or the whole subtree with paths) and the items of
// one collection, as plain lists or as tables on standard output.
class ListCommand : public AbstractCommand
{
    Q_OBJECT
public:
    explicit ListCommand(QObject *parent = nullptr);
    ~ListCommand() override;

    QString name() const override;

public Q_SLOTS:
    void start() override;

protected:
    void defineOptions(QCommandLineParser &parser) override;
    Error prepare(QCommandLineParser &parser) override;

private Q_SLOTS:
    void onBaseResolved(VJob *job);
    void onCollectionsFetched(VJob *job);
    void onItemCountReceived(qint64 count);
    void onItemsReceived(const Corvane::ItemList &items);
    void onItemsFetched(VJob *job);

private:
    void fetchSubcollections();
    void writeCollectionRow(const Corvane::Collection &collection, const QString &nameOrPath) const;
    void fetchItems();

    bool listItems = false;
    bool listCollections = false;
    bool details = false;
    bool recursive = false;
};
