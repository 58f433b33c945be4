#pragma once

#include "abstractcommand.h"

// Gives an existing collection a new name, leaving it where it is.
class RenameCommand : public AbstractCommand
{
    Q_OBJECT
public:
    explicit RenameCommand(QObject *parent = nullptr);
    ~RenameCommand() override;

    QString name() const override;

public Q_SLOTS:
    void start() override;

private Q_SLOTS:
    void onCollectionFetched(VJob *job);
    void onCollectionModified(VJob *job);

protected:
    void defineOptions(QCommandLineParser &parser) override;
    Error prepare(QCommandLineParser &parser) override;

private:
    // Exactly as typed: the store decides whether it is acceptable.
    QString m_newName;
};
