/*
 * Turns a stored message into display text and finds the translation files it needs. Each subs()
 * call returns a copy with one more argument, and toString() then picks the translated or source
 * pattern, renders its markup and fills in the arguments, in that order. Catalogues for these
 * messages sit in a per-domain cache filled on first use or by setCatalogue().
 * installApplicationCatalogues() loads separate translators for Qt's own tr() lookups, using the
 * same file search.
 */
#include "vlocalizedstring.h"

#include <QCoreApplication>
#include <QHash>
#include <QLibraryInfo>
#include <QLocale>
#include <QPointer>
#include <QStandardPaths>
#include <QTranslator>

#include <limits>
#include <memory>

namespace {

// `translator` is the one to use; `loaded` is set only when it was read from disk here, and then
// keeps it alive. It is a shared pointer so that the entry can be copied, as QHash needs.
struct Catalogue {
    QTranslator *translator = nullptr;
    std::shared_ptr<QTranslator> loaded;
};

QHash<QByteArray, Catalogue> &catalogues()
{
    static QHash<QByteArray, Catalogue> catalogues;
    return catalogues;
}

// Takes the first language whose file is found and loads; catalogues are not merged, so a text
// missing from "de_AT" is not looked up in "de". A file that fails to load is passed over for the
// next language.
std::unique_ptr<QTranslator> loadCatalogue(const QByteArray &domain)
{
    const QString fileName = QString::fromUtf8(domain) + QLatin1String(".qm");
    for (const QString &language : VLocalizedString::languages()) {
        const QString relative = QLatin1String("locale/") + language + QLatin1String("/LC_MESSAGES/") + fileName;
        const QString path = QStandardPaths::locate(QStandardPaths::GenericDataLocation, relative);
        if (path.isEmpty()) {
            continue;
        }
        auto translator = std::make_unique<QTranslator>();
        if (translator->load(path)) {
            return translator;
        }
    }
    return nullptr;
}

QTranslator *catalogueFor(const QByteArray &domain)
{
    auto it = catalogues().find(domain);
    // A failed search is cached as a null translator too, so the disk is searched once per domain.
    // The languages are those of the default locale at that moment.
    if (it == catalogues().end()) {
        Catalogue catalogue;
        catalogue.loaded = loadCatalogue(domain);
        catalogue.translator = catalogue.loaded.get();
        it = catalogues().insert(domain, std::move(catalogue));
    }
    return it->translator;
}

// Returns `number` as the count a translator takes, which is an int. Simply cutting a larger
// count down could land on 1 and pick the singular ("4294967297 folder"); plural rules look at
// whether a count is 0, 1 or 2 and at its last digits, so keep those in a count that stays large.
int pluralCount(qlonglong number)
{
    if (number >= std::numeric_limits<int>::min() && number <= std::numeric_limits<int>::max()) {
        return int(number);
    }
    const qlonglong keptDigits = 1000000000;
    // 4294967297 becomes 1000000000 + 294967297 = 1294967297: large, with the same last nine
    // digits. The result stays below 2000000000, which fits an int, and the remainder has the sign
    // of `number`, so negative counts mirror this.
    return int((number > 0 ? keptDigits : -keptDigits) + number % keptDigits);
}

// Replaces %1 to %99 in one pass, so that an argument that itself contains "%2" stays as it is.
QString substitute(const QString &pattern, const QStringList &arguments)
{
    QString result;
    result.reserve(pattern.size());
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        const QChar c = pattern.at(i);
        if (c == QLatin1Char('%') && i + 1 < pattern.size() && pattern.at(i + 1).isDigit() && pattern.at(i + 1) != QLatin1Char('0')) {
            qsizetype end = i + 1;
            // Takes two digits at most: "%123" is argument 12 followed by a literal "3".
            while (end < pattern.size() && end - i <= 2 && pattern.at(end).isDigit()) {
                ++end;
            }
            const int index = QStringView(pattern).mid(i + 1, end - i - 1).toInt() - 1;
            // A placeholder without an argument stays in the text as written, so a missing
            // argument shows up as "%2".
            if (index < arguments.size()) {
                result += arguments.at(index);
                // The loop's own increment then moves past the last digit.
                i = end - 1;
                continue;
            }
        }
        result += c;
    }
    return result;
}

} // namespace

QString VLocalizedStringInternal::renderMarkup(const QString &pattern)
{
    static const QLatin1String lineBreak("<nl/>");
    static const QLatin1String codeStart("<bcode>");
    static const QLatin1String codeEnd("</bcode>");
    // Entities are decoded only in patterns that use markup; in any other, "&lt;" stays as it is.
    if (!pattern.contains(lineBreak) && !pattern.contains(codeStart)) {
        return pattern;
    }

    // Each match is consumed whole and its output is not read again, so "&amp;lt;" gives "&lt;"
    // and not "<".
    static const std::pair<QLatin1String, QChar> entities[] = {
        {QLatin1String("&lt;"), QLatin1Char('<')},
        {QLatin1String("&gt;"), QLatin1Char('>')},
        {QLatin1String("&quot;"), QLatin1Char('"')},
        {QLatin1String("&apos;"), QLatin1Char('\'')},
        {QLatin1String("&amp;"), QLatin1Char('&')},
    };

    QString result;
    // A code block ends its own line; a line break written right after it must not add an
    // empty line.
    bool afterBlock = false;
    qsizetype i = 0;
    while (i < pattern.size()) {
        const QStringView rest = QStringView(pattern).mid(i);
        if (rest.startsWith(lineBreak)) {
            if (!afterBlock) {
                result += QLatin1Char('\n');
            }
            afterBlock = false;
            i += lineBreak.size();
            continue;
        }
        if (rest.startsWith(codeStart)) {
            // Starts the block on a new line unless it is on one already:
            // "Run:<bcode>ls</bcode><nl/>Done" gives "Run:", "ls" and "Done" on three lines, with
            // no empty one between.
            if (!result.isEmpty() && !result.endsWith(QLatin1Char('\n'))) {
                result += QLatin1Char('\n');
            }
            afterBlock = false;
            i += codeStart.size();
            continue;
        }
        if (rest.startsWith(codeEnd)) {
            result += QLatin1Char('\n');
            afterBlock = true;
            i += codeEnd.size();
            continue;
        }
        afterBlock = false;
        bool entity = false;
        for (const auto &[name, character] : entities) {
            if (rest.startsWith(name)) {
                result += character;
                i += name.size();
                entity = true;
                break;
            }
        }
        if (!entity) {
            result += pattern.at(i++);
        }
    }
    // A block that ends the pattern leaves no trailing line break.
    if (afterBlock) {
        result.chop(1);
    }
    return result;
}

VLocalizedString::VLocalizedString(const char *domain, const char *context, const char *text, const char *plural)
    : m_domain(domain)
    , m_context(context)
    , m_text(text)
    , m_plural(plural)
{
}

bool VLocalizedString::isEmpty() const
{
    return m_text.isEmpty();
}

// The message itself stays unchanged, so one can be kept and filled in repeatedly. The order of
// calls matters: the first argument replaces %1, the second %2.
VLocalizedString VLocalizedString::subs(const QString &argument) const
{
    VLocalizedString copy(*this);
    copy.m_arguments.append(argument);
    return copy;
}

VLocalizedString VLocalizedString::subs(QChar argument) const
{
    return subs(QString(argument));
}

VLocalizedString VLocalizedString::withNumber(qlonglong number, const QString &argument) const
{
    VLocalizedString copy = subs(argument);
    // Only the first integer picks the plural form; later ones are just text.
    if (!copy.m_number) {
        copy.m_number = number;
    }
    return copy;
}

VLocalizedString VLocalizedString::subs(int argument) const
{
    return withNumber(argument, QString::number(argument));
}

VLocalizedString VLocalizedString::subs(uint argument) const
{
    return withNumber(argument, QString::number(argument));
}

VLocalizedString VLocalizedString::subs(long argument) const
{
    return withNumber(argument, QString::number(argument));
}

VLocalizedString VLocalizedString::subs(ulong argument) const
{
    // The text comes from the unsigned value; only the plural count goes through the cast, which
    // turns no other value into 1.
    return withNumber(qlonglong(argument), QString::number(argument));
}

VLocalizedString VLocalizedString::subs(qlonglong argument) const
{
    return withNumber(argument, QString::number(argument));
}

VLocalizedString VLocalizedString::subs(qulonglong argument) const
{
    return withNumber(qlonglong(argument), QString::number(argument));
}

VLocalizedString VLocalizedString::subs(double argument) const
{
    // A double does not count as the number that picks the plural form.
    return subs(QString::number(argument));
}

QString VLocalizedString::toString(VisualFormat format) const
{
    // Plain and terminal text render the markup alike: neither may carry control sequences.
    Q_UNUSED(format)
    if (m_text.isEmpty()) {
        return QString();
    }
    // With a plural form but no integer argument the count is 0, so the plural is used.
    const bool singular = m_plural.isEmpty() || m_number.value_or(0) == 1;
    QString pattern;
    if (QTranslator *translator = m_domain.isEmpty() ? nullptr : catalogueFor(m_domain)) {
        // -1 tells QTranslator that the message has no plural forms.
        const int number = m_plural.isEmpty() ? -1 : pluralCount(m_number.value_or(0));
        // The domain serves as Qt's context and the message context as its disambiguation. The
        // singular text is the key even when the plural is wanted.
        pattern = translator->translate(m_domain.constData(), m_text.constData(),
                                        m_context.isEmpty() ? nullptr : m_context.constData(), number);
    }
    if (pattern.isEmpty()) {
        pattern = QString::fromUtf8(singular ? m_text : m_plural);
    }
    // Markup is rendered before the arguments go in, so a file name containing "<nl/>" or "&lt;"
    // appears unchanged.
    return substitute(VLocalizedStringInternal::renderMarkup(pattern), m_arguments);
}

QStringList VLocalizedString::languages()
{
    QStringList names = QLocale().uiLanguages();
    for (QString &name : names) {
        name.replace(QLatin1Char('-'), QLatin1Char('_'));
    }
    // The language alone comes after the last of the names of that language that stand
    // together ("de_Latn_AT", "de_AT", then "de"), before the next language wanted.
    QStringList languages;
    // For de_Latn_AT, de_AT, en_US the list becomes de_Latn_AT, de_AT, de, en_US, en. An empty
    // candidate means that more names of the same language follow, and a name already listed is
    // not added twice.
    for (qsizetype i = 0; i < names.size(); ++i) {
        const QString language = names.at(i).section(QLatin1Char('_'), 0, 0);
        const bool lastOfItsLanguage = i + 1 == names.size() || names.at(i + 1).section(QLatin1Char('_'), 0, 0) != language;
        for (const QString &candidate : {names.at(i), lastOfItsLanguage ? language : QString()}) {
            if (!candidate.isEmpty() && !languages.contains(candidate)) {
                languages.append(candidate);
            }
        }
    }
    return languages;
}

void VLocalizedString::installApplicationCatalogues(const QList<QByteArray> &domains)
{
    // Owned by the application, which removes them when it goes.
    static QList<QPointer<QTranslator>> installed;
    // The pointers become null when the application has deleted its translators, so deleting them
    // here is harmless. Deleting a live one also removes it from the application.
    for (const QPointer<QTranslator> &translator : std::as_const(installed)) {
        delete translator.data();
    }
    installed.clear();
    const auto install = [](std::unique_ptr<QTranslator> translator) {
        translator->setParent(QCoreApplication::instance());
        QCoreApplication::installTranslator(translator.get());
        installed.append(translator.release());
    };

    auto qt = std::make_unique<QTranslator>();
    if (qt->load(QLocale(), QStringLiteral("qtbase"), QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        install(std::move(qt));
    }
    // Qt searches the translator installed last first, so these come before Qt's own catalogue,
    // and later domains before earlier ones.
    for (const QByteArray &domain : domains) {
        if (std::unique_ptr<QTranslator> catalogue = loadCatalogue(domain)) {
            install(std::move(catalogue));
        }
    }
}

// Replaces the cached entry and frees a catalogue loaded from disk. The given translator must
// outlive its use here. Null is stored as well, so catalogueFor() then returns null without a
// search.
void VLocalizedString::setCatalogue(const QByteArray &domain, QTranslator *translator)
{
    Catalogue catalogue;
    catalogue.translator = translator;
    catalogues().insert(domain, std::move(catalogue));
}
