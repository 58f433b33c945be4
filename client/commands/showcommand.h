#pragma once

#include "abstractcommand.h"

namespace Corvane {
class Item;
}

// Writes the payload of items to standard output, one after another: a mail as its header
// block and the decoded text of its main body part, anything else as text, or with the raw
// option every stored byte unchanged.
class ShowCommand : public AbstractCommand
{
    Q_OBJECT
public:
    explicit ShowCommand(QObject *parent = nullptr);
    ~ShowCommand() override;

    QString name() const override;

public Q_SLOTS:
    void start() override;

private Q_SLOTS:
    void processNextItem();
    void onItemFetched(VJob *job);

protected:
    void defineOptions(QCommandLineParser &parser) override;
    Error prepare(QCommandLineParser &parser) override;

private:
    void writePayload(const Corvane::Item &item);

    bool m_raw = false;
};
