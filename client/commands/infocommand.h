#pragma once

#include "abstractcommand.h"

#include <collection.h>
#include <collectionstatistics.h>
#include <item.h>

#include <optional>

// `info`: every known property of collections and items, one block of labelled lines per
// argument on standard output. An argument is tried as a collection first and then as an
// item, unless the collection or item option says which it is.
class InfoCommand : public AbstractCommand
{
    Q_OBJECT
public:
    explicit InfoCommand(QObject *parent = nullptr);
    ~InfoCommand() override;

    QString name() const override;

public Q_SLOTS:
    void start() override;

protected:
    void defineOptions(QCommandLineParser &parser) override;
    Error prepare(QCommandLineParser &parser) override;

private Q_SLOTS:
    void infoForNext();
    void onBaseFetched(VJob *job);
    void onStatisticsFetched(VJob *job);
    void onItemsFetched(VJob *job);
    void onParentPathFetched(VJob *job);

private:
    void fetchStatistics();
    void fetchItem();
    void fetchParentPath(const Corvane::Collection &parent);
    void printCollection(const QString &parent, const QString &parentPath) const;
    void printItem(const QString &parent) const;

    // What the current argument turned out to be; none of them is known when it starts.
    std::optional<Corvane::Collection> m_collection;
    std::optional<Corvane::Item> m_item;
    std::optional<Corvane::CollectionStatistics> m_statistics;
};
