#pragma once

#include "abstractcommand.h"

#include <item.h>

#include <contactgroup.h>

// `group`: shows one contact group item as a table of its entries, adds contacts to it (by
// e-mail address or by item), deletes them, and removes references to items that no longer
// exist. After the group is fetched, everything runs synchronously, one job after another.
class GroupCommand : public AbstractCommand
{
    Q_OBJECT
public:
    explicit GroupCommand(QObject *parent = nullptr);
    ~GroupCommand() override;

    QString name() const override;

public Q_SLOTS:
    void start() override;

private Q_SLOTS:
    void onItemsFetched(VJob *job);

protected:
    void defineOptions(QCommandLineParser &parser) override;
    Error prepare(QCommandLineParser &parser) override;

private:
    enum Mode {
        ExpandMode = 0,
        AddMode,
        DeleteMode,
        CleanMode,
    };

    // Each returns Ok or Failed.
    Error expandGroup(const VContacts::ContactGroup &group);
    Error addToGroup(VContacts::ContactGroup &group);
    Error deleteFromGroup(VContacts::ContactGroup &group);
    Error cleanGroup(VContacts::ContactGroup &group);

    // Adds `contact` as the group's one reference to it.
    void referenceContact(VContacts::ContactGroup &group, const Corvane::Item &contact);
    // Removes every reference to `id`, printing each; returns how many.
    int removeReferences(VContacts::ContactGroup &group, Corvane::Item::Id id);
    bool storeGroup(const VContacts::ContactGroup &group);

    void printHeading(const QString &heading) const;
    void printSummary(const VContacts::ContactGroup &group) const;
    void printContactRow(const Corvane::Item &item, const QString &referenceEmail) const;
    // Fetches the referenced item again for its row.
    void printReferenceRow(const VContacts::ContactGroup::ContactReference &reference);
    void printUnresolvedRow(Corvane::Item::Id id) const;
    void printDataRow(const VContacts::ContactGroup::Data &data) const;

    Corvane::Item m_groupItem;
    QString m_groupArgument;
    QString m_comment;
    QStringList m_arguments;
    bool m_brief = false;
    Mode m_mode = ExpandMode;
};
