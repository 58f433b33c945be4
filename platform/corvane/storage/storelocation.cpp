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

// A schema name goes into the options of the connection: only plain names are taken.
bool isPlainName(const QString &name)
{
    for (const QChar character : name) {
        if (!(character.isDigit() || (character >= u'a' && character <= u'z') || character == u'_')) {
            return false;
        }
    }
    return !name.isEmpty() && !name.at(0).isDigit();
}

void checkSchema(StoreLocation *location)
{
    if (!location->schema.isEmpty() && !isPlainName(location->schema)) {
        location->error = i18n("The schema name '%1' is not one of lower-case letters, digits and underscores", location->schema);
    }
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
    location.schema = store.readEntry(QStringLiteral("Schema"), QString());
    checkSchema(&location);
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
    location.schema = query.queryItemValue(QStringLiteral("schema"), QUrl::FullyDecoded);
    checkSchema(&location);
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
    QUrlQuery query;
    if (socketFolder) {
        query.addQueryItem(QStringLiteral("host"), host);
    }
    if (!schema.isEmpty()) {
        query.addQueryItem(QStringLiteral("schema"), schema);
    }
    if (!query.isEmpty()) {
        url.setQuery(query);
    }
    return url.toString();
}

}
