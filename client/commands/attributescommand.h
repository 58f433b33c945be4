#pragma once

#include "collectionlistcommand.h"
#include "savedlists.h"

#include <attribute.h>

#include <QByteArray>
#include <QList>
#include <QMap>
#include <utility>

class CollectionPathJob;

// An attribute of any type, kept as its type and value bytes without knowing what they mean,
// so that the command can write whatever a user or a saved list gives it.
class SyntheticAttribute : public Corvane::Attribute
{
public:
    SyntheticAttribute(const QByteArray &type, const QByteArray &value);

    QByteArray type() const override;
    ~SyntheticAttribute() override;
    Corvane::Attribute *clone() const override;
    QByteArray serialized() const override;
    void deserialize(const QByteArray &data) override;

private:
    QByteArray m_type;
    QByteArray m_value;
};

// Shows, adds, deletes or modifies the attributes of one collection, and saves, checks and
// restores the attributes of all collections across a rebuild of the store.
class AttributesCommand : public CollectionListCommand
{
    Q_OBJECT
public:
    explicit AttributesCommand(QObject *parent = nullptr);
    ~AttributesCommand() override;

    QString name() const override;

public Q_SLOTS:
    void start() override;

private Q_SLOTS:
    void onCollectionResolved(VJob *job);
    void onPathFetched(VJob *job);
    void onCollectionModified(VJob *job);
    void onAttributesModified(VJob *job);
    void onCollectionFetched(VJob *job);
    void processCollection();
    void onPathResolved(VJob *job);

protected:
    void defineOptions(QCommandLineParser &parser) override;
    Error prepare(QCommandLineParser &parser) override;
    void onCollectionsListed() override;

private:
    enum Mode {
        Show,
        Add,
        Delete,
        Modify,
        Backup,
        Check,
        Restore,
    };

    using SavedKey = SavedLists::Attributes::Key;

    bool parseValue(const QString &argument);
    // Opens and reads the saved list, then starts checking; finishes the command when the
    // list cannot be read.
    void readSavedAttributes();
    void startChecking();
    // Moves on to the next saved path, after the summary when none is left.
    void goOn();
    void reportSummary();

    Mode m_mode = Show;
    QByteArray m_attributeName;
    QByteArray m_attributeValue;
    bool m_hex = false;
    Corvane::Collection m_collection;
    CollectionPathJob *m_pathJob = nullptr;

    QMap<quint64, QString> m_savedPaths;
    QMap<SavedKey, QByteArray> m_savedAttributes;
    QList<SavedKey> m_savedAttributeKeys;
    int m_changedCollections = 0;
};
