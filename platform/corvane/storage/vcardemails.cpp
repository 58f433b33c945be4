#include "vcardemails.h"

#include <addressee.h>
#include <vcardreader.h>

namespace Corvane::Internal {

bool isContactMimeType(const QString &mimeType)
{
    return mimeType == QLatin1String("text/directory") || mimeType == QLatin1String("text/vcard");
}

QStringList contactEmails(const QByteArray &vcard)
{
    // Every card counts, also content lines without BEGIN:VCARD around them: what the index
    // holds must be at least what a contact shows.
    QStringList addresses;
    for (const VContacts::VCard &card : VContacts::readVCards(vcard)) {
        for (const QString &email : VContacts::Addressee::fromCard(card).emails()) {
            const QString address = email.toLower();
            if (!addresses.contains(address)) {
                addresses.append(address);
            }
        }
    }
    return addresses;
}

}
