#pragma once

#include "copycommand.h"

// Moves collections or items into a destination collection: the steps of CopyCommand with
// move jobs, refused unless destructive operations are enabled in the environment.
class MoveCommand : public CopyCommand
{
    Q_OBJECT
public:
    explicit MoveCommand(QObject *parent = nullptr);
    ~MoveCommand() override;

    QString name() const override;

public Q_SLOTS:
    void start() override;
};
