#pragma once

#include <QByteArray>
#include <QStringList>

namespace Corvane::Internal {

// Whether items of `mimeType` are contacts (vCards) whose addresses the store indexes.
bool isContactMimeType(const QString &mimeType);

// Returns the e-mail addresses of a vCard, lower-cased, without duplicates, in the order
// they appear: the values of its EMAIL properties (with or without parameters or a group
// prefix, any letter case), read after unfolding continuation lines.
QStringList contactEmails(const QByteArray &vcard);

}
