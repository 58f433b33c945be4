#pragma once

class QString;

namespace VEmailAddress {

// Returns true when `address` is a simple address, "local-part@domain" and nothing else: no
// display name, angle brackets, comments or surrounding blanks. The local part is a
// dot-atom (letters, digits and !#$%&'*+/=?^_`{|}~- in dot-separated runs) or a quoted
// string; the domain is dot-separated labels of letters, digits and inner hyphens, or an
// address literal in brackets. Letters beyond ASCII count as letters (internationalised
// addresses).
bool isValidSimpleAddress(const QString &address);

}
