// The vCard reader: contact payloads, imported or stored by any program, which the store
// indexes and `show` and `group` read.

#include "fuzzsupport.h"

#include <addressee.h>
#include <vcardreader.h>

extern "C" int LLVMFuzzerInitialize(int *, char ***argv)
{
    FuzzSupport::initialize(*argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes = FuzzSupport::bytes(data, size);
    const QList<VContacts::VCard> cards = VContacts::readVCards(bytes);
    for (const VContacts::VCard &card : cards) {
        for (const VContacts::VCardProperty &property : card.properties) {
            property.text();
            property.parameterValues(QStringLiteral("TYPE"));
            property.hasType(QStringLiteral("PREF"));
        }
        const VContacts::Addressee contact = VContacts::Addressee::fromCard(card);
        const QStringList emails = contact.emails();
        FuzzSupport::require(contact.preferredEmail().isEmpty() == emails.isEmpty(), "a contact with addresses has a preferred one");
        // Addresses are told apart ignoring letter case, so the preferred one may be spelt as
        // its PREF line spells it.
        FuzzSupport::require(contact.preferredEmail().isEmpty() || emails.contains(contact.preferredEmail(), Qt::CaseInsensitive),
                             "the preferred address is one of the contact's");
    }
    VContacts::Addressee::fromVCard(bytes);
    return 0;
}
