#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>

namespace VContacts {

struct VCard;

// A contact as far as the client needs one: its formatted name and its e-mail addresses,
// read from a vCard (3.0 or 4.0; 2.1's quoted-printable values are read too). A value type.
class Addressee
{
public:
    Addressee();

    // Returns the contact of the first vCard in `data` (one that begins with BEGIN:VCARD),
    // or nothing when `data` holds no vCard.
    static std::optional<Addressee> fromVCard(const QByteArray &data);
    // Returns the contact that `card` describes.
    static Addressee fromCard(const VCard &card);
    // The MIME type of contact items.
    static QString mimeType();

    QString formattedName() const;
    void setFormattedName(const QString &name);
    // In the order of the card, without duplicates (compared ignoring letter case).
    QStringList emails() const;
    // The address marked as preferred (vCard 4.0: the lowest PREF, vCard 3.0 and 2.1: TYPE
    // PREF), else the first; empty when there is none.
    QString preferredEmail() const;
    // Adds `email` unless the contact has it already; `preferred` makes it the preferred one.
    void insertEmail(const QString &email, bool preferred = false);

private:
    QString m_formattedName;
    QStringList m_emails;
    QString m_preferredEmail;
};

}
