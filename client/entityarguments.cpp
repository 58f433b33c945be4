/*
 * Turns a command-line word into a collection or an item. A plain decimal number is taken as an ID
 * first; other text is then tried as a URL of the storage scheme. Text that fits no form gives a
 * default-constructed entity.
 */
#include "entityarguments.h"

#include "reporter.h"

#include <vlocalizedstring.h>

#include <QUrl>

namespace {
// A URL of the storage scheme, read leniently as a user would type it.
QUrl storageUrl(const QString &argument)
{
    // fromUserInput() also makes web or file URLs out of bare words, so "example.org" becomes an
    // http URL; the scheme test below turns that into an empty URL.
    const QUrl url = QUrl::fromUserInput(argument, QString());
    if (url.isValid() && url.scheme() == QLatin1String("corvane")) {
        return url;
    }
    return QUrl();
}
}

Corvane::Collection collectionFromArgument(const QString &argument)
{
    bool isNumber = false;
    const uint id = argument.toUInt(&isNumber, 10);
    // Both "-1" and "4294967296" fail the 32-bit conversion and go on to the tests below.
    if (isNumber) {
        return id == 0 ? Corvane::Collection::root() : Corvane::Collection(id);
    }
    if (argument == QLatin1String("/")) {
        return Corvane::Collection::root();
    }
    const QUrl url = storageUrl(argument);
    if (!url.isEmpty()) {
        return Corvane::Collection::fromUrl(url);
    }
    return Corvane::Collection();
}

bool isItemUrl(const QString &argument)
{
    const QUrl url = storageUrl(argument);
    return !url.isEmpty() && Corvane::Item::fromUrl(url).isValid();
}

Corvane::Item itemFromArgument(const QString &argument, bool report)
{
    bool isNumber = false;
    const uint id = argument.toUInt(&isNumber, 10);
    if (isNumber) {
        return Corvane::Item(id);
    }
    const QUrl url = storageUrl(argument);
    if (!url.isEmpty()) {
        const Corvane::Item item = Corvane::Item::fromUrl(url);
        if (item.isValid()) {
            return item;
        }
    }
    if (report) {
        Reporter::error(i18nc("@info:shell", "Invalid item syntax '%1'", argument));
    }
    return Corvane::Item();
}
