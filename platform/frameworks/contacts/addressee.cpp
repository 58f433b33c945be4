/*
 * Builds a contact from parsed vCard properties. fromVCard() parses the bytes and gives the first
 * delimited card to fromCard(), which takes the first FN as the name and adds the EMAIL addresses
 * in card order through insertEmail(), while tracking the best preference rank met so far.
 */
#include "addressee.h"

#include "vcardreader.h"

#include <limits>

namespace VContacts {

namespace {
// How strongly a property is preferred: lower is more. vCard 4.0 ranks with PREF=1..100;
// 3.0 and 2.1 only mark one with TYPE=PREF, which ranks like PREF=1.
int preference(const VCardProperty &property)
{
    // The largest int ranks behind every explicit preference.
    constexpr int notPreferred = std::numeric_limits<int>::max();
    int rank = property.hasType(QStringLiteral("PREF")) ? 1 : notPreferred;
    const QStringList pref = property.parameterValues(QStringLiteral("PREF"));
    if (!pref.isEmpty()) {
        bool ok = false;
        const int value = pref.first().toInt(&ok);
        // A PREF that is no number, or is zero or negative, is ignored. When a property carries
        // both marks, the lower rank counts.
        if (ok && value > 0) {
            rank = std::min(rank, value);
        }
    }
    return rank;
}
}

Addressee::Addressee() = default;

std::optional<Addressee> Addressee::fromVCard(const QByteArray &data)
{
    for (const VCard &card : readVCards(data)) {
        if (card.delimited) {
            return fromCard(card);
        }
    }
    return std::nullopt;
}

Addressee Addressee::fromCard(const VCard &card)
{
    Addressee addressee;
    const QList<VCardProperty> names = card.propertiesNamed(QStringLiteral("FN"));
    if (!names.isEmpty()) {
        addressee.m_formattedName = names.first().text().trimmed();
    }
    int bestRank = std::numeric_limits<int>::max();
    for (const VCardProperty &email : card.propertiesNamed(QStringLiteral("EMAIL"))) {
        const QString address = email.text().trimmed();
        if (address.isEmpty()) {
            continue;
        }
        const int rank = preference(email);
        // The comparison is strict, so the earlier of two equal ranks stays preferred: with ranks
        // 2, 1, 1 the second address wins. Unmarked addresses never rank below the starting value,
        // which leaves the preferred address unset.
        addressee.insertEmail(address, rank < bestRank);
        bestRank = std::min(bestRank, rank);
    }
    return addressee;
}

QString Addressee::mimeType()
{
    return QStringLiteral("text/directory");
}

QString Addressee::formattedName() const
{
    return m_formattedName;
}

void Addressee::setFormattedName(const QString &name)
{
    m_formattedName = name;
}

QStringList Addressee::emails() const
{
    return m_emails;
}

QString Addressee::preferredEmail() const
{
    // value(0) gives an empty string when there are no addresses, where first() would need a
    // non-empty list.
    return m_preferredEmail.isEmpty() ? m_emails.value(0) : m_preferredEmail;
}

void Addressee::insertEmail(const QString &email, bool preferred)
{
    if (!m_emails.contains(email, Qt::CaseInsensitive)) {
        m_emails.append(email);
    }
    // Outside the check above, so that an address already in the list can still become the
    // preferred one.
    if (preferred) {
        m_preferredEmail = email;
    }
}

}
