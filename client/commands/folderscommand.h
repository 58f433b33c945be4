#pragma once

#include "collectionlistcommand.h"

#include <QMap>
#include <QString>

#include <memory>

class FolderConfigRewriter;
class VLocalizedString;

// Keeps the collection IDs that other PIM applications store in their configuration right
// across a rebuild of the store: backup saves every collection's ID and path, check compares
// them with the current ones and writes corrected copies of the configuration files, and
// restore stops the server and puts the copies in place.
class FoldersCommand : public CollectionListCommand
{
    Q_OBJECT
public:
    explicit FoldersCommand(QObject *parent = nullptr);
    ~FoldersCommand() override;

    QString name() const override;

public Q_SLOTS:
    void start() override;

protected:
    void defineOptions(QCommandLineParser &parser) override;
    Error prepare(QCommandLineParser &parser) override;
    void onCollectionsListed() override;

private:
    enum Mode {
        Backup,
        Check,
        Restore,
    };

    // Returns false, after reporting it and finishing the command, when the saved list
    // cannot be read.
    bool readSavedFolders();
    // Writes the path map to `fileName` in the save directory. Returns false, after reporting
    // `openError` and finishing the command, when it cannot be written.
    bool writeFolderList(const QString &fileName, const VLocalizedString &openError);
    void compareIds();
    // Returns the configuration files, or an empty list after finishing the command.
    QStringList findConfigFiles();
    void checkConfigFiles();
    void restore();
    // Returns false, after reporting why, when a list file or a new copy is missing or stale.
    bool restoreFilesReady(const QStringList &configFiles);
    // Returns false, after reporting it, when the server is still running after the bound.
    bool stopServer();
    // Puts the new copies in place. Returns how many files could not be replaced, each
    // reported.
    int replaceConfigFiles(const QStringList &configFiles);

    Mode m_mode = Backup;
    QMap<quint64, QString> m_savedPaths;
    // Old collection ID to new; 0 when the folder is gone.
    QMap<quint64, quint64> m_changedIds;
    std::unique_ptr<FolderConfigRewriter> m_rewriter;
};
