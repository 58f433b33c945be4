#include "entityurl_p.h"

#include <QUrlQuery>

namespace Corvane::Internal {

namespace {
const QString scheme = QStringLiteral("corvane");
}

QUrl entityUrl(const QString &key, qint64 id)
{
    // Parsed from text: only then does QUrl keep the empty authority, and with it the "//"
    // of the printed form.
    return QUrl(scheme + QStringLiteral("://?") + key + QLatin1Char('=') + QString::number(id));
}

qint64 entityIdFromUrl(const QUrl &url, const QString &key)
{
    if (!url.isValid() || url.scheme() != scheme) {
        return -1;
    }
    const QUrlQuery query(url);
    if (!query.hasQueryItem(key)) {
        return -1;
    }
    bool ok = false;
    const qint64 id = query.queryItemValue(key).toLongLong(&ok);
    return ok && id >= 0 ? id : -1;
}

}
