#pragma once

#include "abstractcommand.h"

// Creates one collection under an existing parent, named by a path or by a name and the
// parent option; the new collection takes the parent's content types.
class CreateCommand : public AbstractCommand
{
    Q_OBJECT
public:
    explicit CreateCommand(QObject *parent = nullptr);
    ~CreateCommand() override;

    QString name() const override;

public Q_SLOTS:
    void start() override;

private Q_SLOTS:
    void onTargetFetched(VJob *job);
    void onCollectionCreated(VJob *job);
    void onPathFetched(VJob *job);

protected:
    void defineOptions(QCommandLineParser &parser) override;
    Error prepare(QCommandLineParser &parser) override;

private:
    // The last path component, or the whole argument when a parent is given.
    QString m_newName;
    // The parent as the user gave it (ID, path or URL).
    QString m_parentArgument;
};
