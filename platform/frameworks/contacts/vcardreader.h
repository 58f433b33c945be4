#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

namespace VContacts {

// One property of a vCard: "[group.]NAME[;PARAM=value...]:value".
struct VCardProperty {
    // Upper-cased; empty when there is none.
    QString group;
    QString name;
    // Parameter names upper-cased, each with its values in order (a parameter given without
    // a name, as vCard 2.1 writes "EMAIL;INTERNET;PREF:", counts as a TYPE value).
    QList<std::pair<QString, QStringList>> parameters;
    // The value with quoted-printable decoded in its charset, escapes still in place.
    QString rawValue;

    // Returns the values of the parameter `name` (any letter case), split at commas.
    QStringList parameterValues(const QString &name) const;
    // Returns true when TYPE holds `type`, ignoring letter case.
    bool hasType(const QString &type) const;
    // Returns the value as text: the escapes "\n", "\N", "\,", "\;" and "\\" undone.
    QString text() const;
};

struct VCard {
    // "2.1", "3.0", "4.0" as the card says; empty when it does not say.
    QString version;
    // Whether the card started with BEGIN:VCARD, rather than being content lines alone.
    bool delimited = false;
    QList<VCardProperty> properties;

    // Returns the properties named `name` (any letter case), in order.
    QList<VCardProperty> propertiesNamed(const QString &name) const;
};

// Reads the vCards in `data`: lines ending in CRLF or LF, folded lines (a line break
// followed by a space or tab) unfolded, quoted-printable values (with their soft line
// breaks) decoded. Lines that are not content lines are skipped; content lines outside
// BEGIN:VCARD and END:VCARD form a card of their own, and a card cut short keeps what it
// has, so damaged data still yields what can be read.
QList<VCard> readVCards(const QByteArray &data);

}
