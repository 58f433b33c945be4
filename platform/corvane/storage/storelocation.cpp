#include "storelocation.h"

#include <vconfig.h>
#include <vconfiggroup.h>
#include <vlocalizedstring.h>

#include <QStandardPaths>
#include <QUrl>
#include <QUrlQuery>

namespace Corvane::Internal {

namespace {

const char urlVariable[] = "CORVANE_DATABASE_URL";

QString sqliteFileName()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/corvane/corvane.sqlite");
}

}

StoreLocation StoreLocation::fromEnvironment()
{
    if (qEnvironmentVariableIsSet(urlVariable)) {
        return fromUrl(qEnvironmentVariable(urlVariable));
    }
    StoreLocation location;
    location.fileName = sqliteFileName();
    VConfig settings(QStringLiteral("corvane/storerc"), VConfig::SimpleConfig);
    const VConfigGroup store = settings.group(QStringLiteral("Store"));
    const QString backend = store.readEntry(QStringLiteral("Backend"), QStringLiteral("sqlite")).trimmed().toLower();
    if (backend == QLatin1String("sqlite")) {
        return location;
    }
    if (backend != QLatin1String("postgresql")) {
        location.error = i18n("The store's settings name the backend '%1'; it is sqlite or postgresql", backend);
        return location;
    }
    location.backend = Backend::PostgreSql;
    location.host = store.readEntry(QStringLiteral("Host"), QString());
    location.port = store.readEntry(QStringLiteral("Port"), 0);
    location.database = store.readEntry(QStringLiteral("Database"), QStringLiteral("corvane"));
    location.user = store.readEntry(QStringLiteral("User"), QString());
    if (store.hasKey(QStringLiteral("Password"))) {
        location.error = i18n("The store's settings hold a password, which they must not: put it in ~/.pgpass instead");
    } else if (location.port < 0 || location.port > 65535) {
        location.error = i18n("The store's settings name the port %1, which is none", location.port);
    }
    return location;
}

StoreLocation StoreLocation::fromUrl(const QString &text)
{
    StoreLocation location;
    location.backend = Backend::PostgreSql;
    const QUrl url(text, QUrl::StrictMode);
    if (!url.isValid() || (url.scheme() != QLatin1String("postgresql") && url.scheme() != QLatin1String("postgres"))) {
        // The text itself is not repeated: it might hold a password.
        location.error = i18n("%1 is not a URL of the form postgresql://user@host:port/database", QString::fromLatin1(urlVariable));
        return location;
    }
    if (!url.password().isEmpty()) {
        location.error = i18n("%1 holds a password, which it must not: put it in ~/.pgpass instead", QString::fromLatin1(urlVariable));
        return location;
    }
    location.host = url.host();
    location.port = url.port(0);
    location.user = url.userName();
    location.database = url.path().mid(1);
    if (location.database.isEmpty()) {
        location.database = QStringLiteral("corvane");
    }
    const QUrlQuery query(url);
    if (query.hasQueryItem(QStringLiteral("host"))) {
        location.host = query.queryItemValue(QStringLiteral("host"), QUrl::FullyDecoded);
    }
    return location;
}

QString StoreLocation::description() const
{
    if (backend == Backend::Sqlite) {
        return fileName;
    }
    QUrl url;
    url.setScheme(QStringLiteral("postgresql"));
    url.setUserName(user);
    const bool socketFolder = host.startsWith(u'/');
    url.setHost(socketFolder || host.isEmpty() ? QStringLiteral("localhost") : host);
    if (port > 0) {
        url.setPort(port);
    }
    url.setPath(u'/' + database);
    if (socketFolder) {
        QUrlQuery query;
        query.addQueryItem(QStringLiteral("host"), host);
        url.setQuery(query);
    }
    return url.toString();
}

}
