#pragma once

#include "abstractcommand.h"

#include <QString>

#include <memory>

class QFile;

// Replaces the payload of one item with the bytes of a file; the item keeps its ID,
// collection and MIME type. A destructive command: it runs only when the environment allows
// it, also as a dry run.
class UpdateCommand : public AbstractCommand
{
    Q_OBJECT
public:
    explicit UpdateCommand(QObject *parent = nullptr);
    ~UpdateCommand() override;

    QString name() const override;

public Q_SLOTS:
    void start() override;

private Q_SLOTS:
    void onItemFetched(VJob *job);
    void onItemUpdated(VJob *job);

protected:
    void defineOptions(QCommandLineParser &parser) override;
    Error prepare(QCommandLineParser &parser) override;

private:
    // Open from start() on, so that the file checked there is the one read.
    std::unique_ptr<QFile> m_inputFile;
    QString m_fileName;
    QString m_itemArgument;
};
