/*
 * Converts a contact group between its JSON payload and lists held in memory. fromData() checks
 * the payload first, then passes each array through forEachEntry() to the append() overload of the
 * matching entry type. toData() walks the same lists with the same key constants, so changing a
 * key affects both directions and makes stored groups read differently. The entry classes have no
 * setters: a caller changes a list by appending and removing, and reaches entries by index.
 */
#include "contactgroup.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace VContacts {

namespace {
const QLatin1String kindKey("kind");
const QLatin1String kindValue("contactgroup");
const QLatin1String versionKey("version");
// Only written, by toData(). fromData() does not look at it, so raising the number alone turns no
// payload away.
constexpr int version = 1;
const QLatin1String nameKey("name");
const QLatin1String groupsKey("groups");
const QLatin1String contactsKey("contacts");
const QLatin1String dataKey("data");
const QLatin1String uidKey("uid");
const QLatin1String emailKey("email");

// Calls `read` with each object in the array `key` of `object`; other entries are skipped.
template<typename Read>
void forEachEntry(const QJsonObject &object, QLatin1String key, Read read)
{
    // A missing key, or one that holds something other than an array, gives an empty array here,
    // so `read` is not called and the list stays empty.
    const QJsonArray entries = object.value(key).toArray();
    for (const QJsonValue &entry : entries) {
        if (entry.isObject()) {
            read(entry.toObject());
        }
    }
}
}

ContactGroup::ContactGroupReference::ContactGroupReference(const QString &uid)
    : m_uid(uid)
{
}

QString ContactGroup::ContactGroupReference::uid() const
{
    return m_uid;
}

ContactGroup::ContactReference::ContactReference(const QString &uid, const QString &preferredEmail)
    : m_uid(uid)
    , m_preferredEmail(preferredEmail)
{
}

QString ContactGroup::ContactReference::uid() const
{
    return m_uid;
}

QString ContactGroup::ContactReference::preferredEmail() const
{
    return m_preferredEmail;
}

ContactGroup::Data::Data(const QString &name, const QString &email)
    : m_name(name)
    , m_email(email)
{
}

QString ContactGroup::Data::name() const
{
    return m_name;
}

QString ContactGroup::Data::email() const
{
    return m_email;
}

ContactGroup::ContactGroup(const QString &name)
    : m_name(name)
{
}

std::optional<ContactGroup> ContactGroup::fromData(const QByteArray &data)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(data, &error);
    // Both checks are needed: text such as "[1, 2]" parses without error but has an array at the
    // top, not an object.
    if (error.error != QJsonParseError::NoError || !document.isObject()) {
        return std::nullopt;
    }
    const QJsonObject object = document.object();
    // A missing or non-string "kind" reads as an empty string and is turned away too. The
    // comparison is case-sensitive, so "ContactGroup" does not pass.
    if (object.value(kindKey).toString() != kindValue) {
        return std::nullopt;
    }
    ContactGroup group(object.value(nameKey).toString());
    // An object without a "uid" is still appended, with an empty uid, so the count follows the
    // objects in the array rather than the usable references.
    forEachEntry(object, groupsKey, [&group](const QJsonObject &entry) {
        group.append(ContactGroupReference(entry.value(uidKey).toString()));
    });
    forEachEntry(object, contactsKey, [&group](const QJsonObject &entry) {
        group.append(ContactReference(entry.value(uidKey).toString(), entry.value(emailKey).toString()));
    });
    forEachEntry(object, dataKey, [&group](const QJsonObject &entry) {
        group.append(Data(entry.value(nameKey).toString(), entry.value(emailKey).toString()));
    });
    return group;
}

QByteArray ContactGroup::toData() const
{
    QJsonArray groups;
    for (const ContactGroupReference &reference : m_groupReferences) {
        groups.append(QJsonObject{{uidKey, reference.uid()}});
    }
    QJsonArray contacts;
    for (const ContactReference &reference : m_contactReferences) {
        QJsonObject entry{{uidKey, reference.uid()}};
        // Left out when empty, because fromData() reads a missing "email" back as an empty string:
        // the group compares equal after a round trip.
        if (!reference.preferredEmail().isEmpty()) {
            entry.insert(emailKey, reference.preferredEmail());
        }
        contacts.append(entry);
    }
    QJsonArray entries;
    for (const Data &data : m_data) {
        entries.append(QJsonObject{{nameKey, data.name()}, {emailKey, data.email()}});
    }
    // QJsonObject sorts its members by key, so their order here does not show in the output, where
    // "contacts" comes first and "version" last.
    const QJsonObject object{
        {kindKey, kindValue},
        {versionKey, version},
        {nameKey, m_name},
        {groupsKey, groups},
        {contactsKey, contacts},
        {dataKey, entries},
    };
    return QJsonDocument(object).toJson(QJsonDocument::Indented);
}

QString ContactGroup::mimeType()
{
    return QStringLiteral("application/x-vnd.zuq.contactgroup");
}

QString ContactGroup::name() const
{
    return m_name;
}

void ContactGroup::setName(const QString &name)
{
    m_name = name;
}

qsizetype ContactGroup::contactGroupReferenceCount() const
{
    return m_groupReferences.size();
}

ContactGroup::ContactGroupReference ContactGroup::contactGroupReference(qsizetype index) const
{
    // `index` must be from 0 to contactGroupReferenceCount() - 1; QList::at() does not tolerate
    // others. The result is a copy.
    return m_groupReferences.at(index);
}

void ContactGroup::append(const ContactGroupReference &reference)
{
    m_groupReferences.append(reference);
}

qsizetype ContactGroup::contactReferenceCount() const
{
    return m_contactReferences.size();
}

ContactGroup::ContactReference ContactGroup::contactReference(qsizetype index) const
{
    return m_contactReferences.at(index);
}

void ContactGroup::append(const ContactReference &reference)
{
    // Duplicates are not looked for: appending the same reference twice gives two entries.
    m_contactReferences.append(reference);
}

void ContactGroup::removeContactReference(qsizetype index)
{
    // Later entries move down by one: after removing index 0 of three, the former index 1 is index
    // 0. Code that removes several by index should go from the highest to the lowest.
    m_contactReferences.removeAt(index);
}

qsizetype ContactGroup::dataCount() const
{
    return m_data.size();
}

ContactGroup::Data ContactGroup::data(qsizetype index) const
{
    return m_data.at(index);
}

void ContactGroup::append(const Data &data)
{
    m_data.append(data);
}

void ContactGroup::removeData(qsizetype index)
{
    m_data.removeAt(index);
}

}
