#pragma once

#include "abstractcommand.h"

#include <QString>

// `export`: writes a collection with its sub-collections and items to a file in the store's
// XML exchange format, which `import` reads back.
class ExportCommand : public AbstractCommand
{
    Q_OBJECT
public:
    explicit ExportCommand(QObject *parent = nullptr);
    ~ExportCommand() override;

    QString name() const override;

public Q_SLOTS:
    void start() override;

private Q_SLOTS:
    void onCollectionFetched(VJob *job);
    void onWriteFinished(VJob *job);

protected:
    void defineOptions(QCommandLineParser &parser) override;
    Error prepare(QCommandLineParser &parser) override;

private:
    // As typed: the write job decides what an existing or unusable name means.
    QString fileName;
};
