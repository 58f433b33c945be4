#pragma once

#include <QByteArray>
#include <QStringList>

namespace Corvane::Internal {

// Whether items of `mimeType` are contacts (vCards) whose addresses the store indexes.
bool isContactMimeType(const QString &mimeType);

// Returns the e-mail addresses of the vCards in `vcard`, lower-cased, without duplicates, in
// the order they appear: the addresses each card's contact has (VContacts::Addressee), so
// that a search by address finds exactly the contacts that show it.
QStringList contactEmails(const QByteArray &vcard);

}
