#include "vcardemails.h"

namespace Corvane::Internal {

bool isContactMimeType(const QString &mimeType)
{
    return mimeType == QLatin1String("text/directory") || mimeType == QLatin1String("text/vcard");
}

namespace {

// A vCard folds long lines by a line break followed by one space or tab; undo that first,
// so that an address split over two lines is found whole.
QString unfold(const QString &text)
{
    QString unfolded = text;
    unfolded.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    unfolded.replace(QLatin1String("\n "), QString());
    unfolded.replace(QLatin1String("\n\t"), QString());
    return unfolded;
}

// The position of the colon that ends the property name and parameters; parameter values
// may be quoted and contain colons themselves.
qsizetype valueSeparator(const QString &line)
{
    bool quoted = false;
    for (qsizetype i = 0; i < line.size(); ++i) {
        if (line.at(i) == QLatin1Char('"')) {
            quoted = !quoted;
        } else if (line.at(i) == QLatin1Char(':') && !quoted) {
            return i;
        }
    }
    return -1;
}

}

QStringList contactEmails(const QByteArray &vcard)
{
    QStringList addresses;
    const QStringList lines = unfold(QString::fromUtf8(vcard)).split(QLatin1Char('\n'));
    for (const QString &line : lines) {
        const qsizetype colon = valueSeparator(line);
        if (colon < 0) {
            continue;
        }
        QString name = line.left(colon).section(QLatin1Char(';'), 0, 0);
        // "item1.EMAIL": the group prefix does not change what the property is.
        name = name.section(QLatin1Char('.'), -1);
        if (name.compare(QLatin1String("EMAIL"), Qt::CaseInsensitive) != 0) {
            continue;
        }
        const QString address = line.mid(colon + 1).trimmed().toLower();
        if (!address.isEmpty() && !addresses.contains(address)) {
            addresses.append(address);
        }
    }
    return addresses;
}

}
