#pragma once

// The payload of a contact group item is a JSON object in UTF-8:
//
//   {
//     "kind": "contactgroup",             required, tells a group from other JSON
//     "version": 1,                       the format's version
//     "name": "Friends",
//     "groups":   [ { "uid": "17" } ],                          references to other groups
//     "contacts": [ { "uid": "42", "email": "a@example.org" } ],  references to contact
//                                                                 items by item ID, "email"
//                                                                 (optional) the preferred one
//     "data":     [ { "name": "Bob", "email": "bob@example.org" } ]  entries of their own
//   }
//
// Entries keep their order within each list. Readers skip what they do not know: unknown
// members, entries that are not objects, members of the wrong type (read as empty); a newer
// version is read as far as it matches this one. Text that is not such an object is no group.

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>

namespace VContacts {

// A named list of contact group references, contact references and data entries. A value
// type.
class ContactGroup
{
public:
    class ContactGroupReference
    {
    public:
        ContactGroupReference() = default;
        explicit ContactGroupReference(const QString &uid);
        QString uid() const;
        bool operator==(const ContactGroupReference &other) const = default;

    private:
        QString m_uid;
    };

    class ContactReference
    {
    public:
        ContactReference() = default;
        explicit ContactReference(const QString &uid, const QString &preferredEmail = QString());
        // The referenced item's ID in decimal.
        QString uid() const;
        // Empty: the contact's own preferred address.
        QString preferredEmail() const;
        bool operator==(const ContactReference &other) const = default;

    private:
        QString m_uid;
        QString m_preferredEmail;
    };

    class Data
    {
    public:
        Data() = default;
        Data(const QString &name, const QString &email);
        QString name() const;
        QString email() const;
        bool operator==(const Data &other) const = default;

    private:
        QString m_name;
        QString m_email;
    };

    ContactGroup() = default;
    explicit ContactGroup(const QString &name);

    // Returns the group `data` holds in the format above, or nothing when it holds none.
    static std::optional<ContactGroup> fromData(const QByteArray &data);
    QByteArray toData() const;
    // The MIME type of contact group items.
    static QString mimeType();

    QString name() const;
    void setName(const QString &name);

    qsizetype contactGroupReferenceCount() const;
    ContactGroupReference contactGroupReference(qsizetype index) const;
    void append(const ContactGroupReference &reference);

    qsizetype contactReferenceCount() const;
    ContactReference contactReference(qsizetype index) const;
    void append(const ContactReference &reference);
    void removeContactReference(qsizetype index);

    qsizetype dataCount() const;
    Data data(qsizetype index) const;
    void append(const Data &data);
    void removeData(qsizetype index);

    bool operator==(const ContactGroup &other) const = default;

private:
    QString m_name;
    QList<ContactGroupReference> m_groupReferences;
    QList<ContactReference> m_contactReferences;
    QList<Data> m_data;
};

}
