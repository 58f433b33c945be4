/*
 * Decides by syntax alone, with no lookup and no stored state, whether a string is one bare mail
 * address. isValidSimpleAddress cuts the text at the last "@", takes the left side as a dot-atom
 * or a quoted string, and hands the right side to isDomain. That sends a bracketed literal to the
 * IPv4 or IPv6 check and tests other domains label by label. The helpers work on views into the
 * caller's string, so it must outlive the call.
 */
#include "vemailaddress.h"

#include <QList>
#include <QString>

#include <algorithm>

namespace VEmailAddress {

namespace {

// The longest local part and domain that mail transport accepts.
constexpr qsizetype maxLocalPart = 64;
constexpr qsizetype maxDomain = 255;
constexpr qsizetype maxLabel = 63;

bool isAtomCharacter(QChar c)
{
    // Beyond ASCII only letters and digits pass, so a no-break space or a typographic quote fails.
    if (c.unicode() > 0x7f) {
        return c.isLetterOrNumber();
    }
    return (c >= QLatin1Char('a') && c <= QLatin1Char('z')) || (c >= QLatin1Char('A') && c <= QLatin1Char('Z'))
        || (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || QStringView(u"!#$%&'*+/=?^_`{|}~-").contains(c);
}

// One or more runs of atom characters joined by single dots.
bool isDotAtom(QStringView text)
{
    if (text.isEmpty()) {
        return false;
    }
    // split() keeps empty pieces, so ".a", "a." and "a..b" each yield an empty run and are
    // refused.
    for (const QStringView run : text.split(QLatin1Char('.'))) {
        if (run.isEmpty() || !std::all_of(run.begin(), run.end(), isAtomCharacter)) {
            return false;
        }
    }
    return true;
}

// A quoted string: printable characters, with backslash escaping any of them.
bool isQuotedString(QStringView text)
{
    // The length test matters because a lone quote both starts and ends the text.
    if (text.size() < 2 || !text.startsWith(QLatin1Char('"')) || !text.endsWith(QLatin1Char('"'))) {
        return false;
    }
    for (qsizetype i = 1; i < text.size() - 1; ++i) {
        const QChar c = text.at(i);
        if (c == QLatin1Char('\\')) {
            ++i;
            // The backslash has escaped the closing quote, as in "a\", which leaves the string
            // unterminated.
            if (i == text.size() - 1) {
                return false;
            }
        } else if (c == QLatin1Char('"') || (c.unicode() < 0x20 && c != QLatin1Char('\t')) || c.unicode() == 0x7f) {
            return false;
        }
    }
    return true;
}

bool isLabel(QStringView label)
{
    if (label.isEmpty() || label.size() > maxLabel || label.startsWith(QLatin1Char('-')) || label.endsWith(QLatin1Char('-'))) {
        return false;
    }
    return std::all_of(label.begin(), label.end(), [](QChar c) {
        return c == QLatin1Char('-') || c.isLetterOrNumber();
    });
}

bool isIpv4(QStringView text)
{
    const QList<QStringView> octets = text.split(QLatin1Char('.'));
    return octets.size() == 4 && std::all_of(octets.begin(), octets.end(), [](QStringView octet) {
        bool ok = false;
        const uint value = octet.toUInt(&ok);
        // toUInt() by itself would take a sign, as in "+1", hence the digit test; the length limit
        // refuses "0001".
        return ok && octet.size() <= 3 && value <= 255 && std::all_of(octet.begin(), octet.end(), [](QChar c) {
            return c >= QLatin1Char('0') && c <= QLatin1Char('9');
        });
    });
}

// Eight groups of up to four hex digits, one run of them shortened to "::", the last two
// optionally written as an IPv4 address.
bool isIpv6(QStringView text)
{
    const qsizetype gap = text.indexOf(QLatin1String("::"));
    // Searching from gap + 1 also finds an overlapping match, so ":::" is refused like "1::2::3".
    if (gap >= 0 && text.indexOf(QLatin1String("::"), gap + 1) >= 0) {
        return false;
    }
    int groups = 0;
    const auto countGroups = [&groups](QStringView part, bool mayEndInIpv4) {
        // Nothing on one side of the gap is fine: "::1" has an empty left side, and "::" alone
        // counts 0 groups.
        if (part.isEmpty()) {
            return true;
        }
        const QList<QStringView> pieces = part.split(QLatin1Char(':'));
        for (qsizetype i = 0; i < pieces.size(); ++i) {
            const QStringView piece = pieces.at(i);
            if (mayEndInIpv4 && i == pieces.size() - 1 && isIpv4(piece)) {
                groups += 2;
                continue;
            }
            bool ok = false;
            (void)piece.toUInt(&ok, 16);
            if (!ok || piece.size() > 4 || piece.startsWith(QLatin1Char('+')) || piece.startsWith(QLatin1Char('-'))) {
                return false;
            }
            ++groups;
        }
        return true;
    };
    if (gap < 0) {
        return countGroups(text, true) && groups == 8;
    }
    const QStringView before = text.left(gap);
    const QStringView after = text.mid(gap + 2);
    // The gap must stand for at least one group, so eight written groups plus "::" are too many. A
    // dotted address may only end the whole text, hence false for the left side.
    return countGroups(before, false) && countGroups(after, true) && groups < 8;
}

bool isDomain(QStringView domain)
{
    if (domain.size() > maxDomain) {
        return false;
    }
    if (domain.startsWith(QLatin1Char('[')) && domain.endsWith(QLatin1Char(']'))) {
        QStringView literal = domain.mid(1, domain.size() - 2);
        if (literal.startsWith(QLatin1String("IPv6:"), Qt::CaseInsensitive)) {
            return isIpv6(literal.mid(5));
        }
        return isIpv4(literal);
    }
    // An empty domain splits into one empty label, which isLabel refuses; a single label such as
    // "localhost" passes.
    const QList<QStringView> labels = domain.split(QLatin1Char('.'));
    return std::all_of(labels.begin(), labels.end(), isLabel);
}

}

bool isValidSimpleAddress(const QString &address)
{
    // The last "@" separates: a quoted local part may hold "@" itself.
    const qsizetype at = address.lastIndexOf(QLatin1Char('@'));
    // -1 means there is no "@", 0 that the local part is empty.
    if (at <= 0) {
        return false;
    }
    const QStringView local = QStringView(address).left(at);
    const QStringView domain = QStringView(address).mid(at + 1);
    if (local.size() > maxLocalPart) {
        return false;
    }
    return (isDotAtom(local) || isQuotedString(local)) && isDomain(domain);
}

}
