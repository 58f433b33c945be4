#pragma once

#include "abstractcommand.h"

#include <QString>

class QTemporaryFile;

// Lets the user change an item's raw payload in the editor named by $EDITOR: the payload goes
// to a temporary file, the editor runs on it, and what the file holds when the editor ends
// successfully becomes the new payload.
class EditCommand : public AbstractCommand
{
    Q_OBJECT
public:
    explicit EditCommand(QObject *parent = nullptr);
    ~EditCommand() override;

    QString name() const override;

public Q_SLOTS:
    void start() override;

private Q_SLOTS:
    void onItemFetched(VJob *job);
    void onItemModified(VJob *job);

protected:
    void defineOptions(QCommandLineParser &parser) override;
    Error prepare(QCommandLineParser &parser) override;

private:
    // Reports that the edit could not be saved for `reason`, keeping the edited file and
    // naming it, and ends the command.
    void keepEdit(const QString &reason);

    QString m_itemArgument;
    // A child of the command, so that it is removed with it.
    QTemporaryFile *m_temporaryFile = nullptr;
};
