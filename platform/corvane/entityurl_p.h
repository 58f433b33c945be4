#pragma once

#include <QString>
#include <QUrl>

namespace Corvane::Internal {

// Returns "corvane://?<key>=<id>", the URL form of a stored entity.
QUrl entityUrl(const QString &key, qint64 id);
// Returns the ID a URL of the form above carries for `key`, or -1 when the URL has another
// scheme, lacks the key or holds no non-negative number there.
qint64 entityIdFromUrl(const QUrl &url, const QString &key);

}
