#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>

class QTranslator;

// A translatable message whose translation and argument substitution are deferred until
// toString(), so that it can be created before the application (and its language) exists.
//
// A message belongs to a translation domain (one per program or library), may carry a
// context that tells translators where it is used, and may have a plural form chosen by the
// first integer argument (English rule: 1 is singular, everything else plural). Patterns may
// use the markup "<nl/>" (line break) and "<bcode>...</bcode>" (a code block on lines of its
// own), which toString() renders as plain terminal text.
class VLocalizedString
{
public:
    enum VisualFormat {
        PlainText,
        TermText,
    };

    VLocalizedString() = default;
    VLocalizedString(const char *domain, const char *context, const char *text, const char *plural);

    bool isEmpty() const;

    VLocalizedString subs(const QString &argument) const;
    VLocalizedString subs(QChar argument) const;
    VLocalizedString subs(int argument) const;
    VLocalizedString subs(uint argument) const;
    VLocalizedString subs(long argument) const;
    VLocalizedString subs(ulong argument) const;
    VLocalizedString subs(qlonglong argument) const;
    VLocalizedString subs(qulonglong argument) const;
    VLocalizedString subs(double argument) const;

    // Returns the translated, rendered text with its arguments substituted.
    QString toString(VisualFormat format = PlainText) const;

    // Makes `translator` (not owned; null removes it) the catalogue of `domain`. Without one,
    // a domain's catalogue is looked up once, as "<domain>.qm" under
    // "locale/<language>/LC_MESSAGES/" in the generic data folders.
    static void setCatalogue(const QByteArray &domain, QTranslator *translator);

    // Returns the languages of the default locale, most wanted first, as locale names: those
    // of one language ("de_AT") followed by the language alone ("de"), where what serves all
    // its countries lives.
    static QStringList languages();

    // Installs into the application the catalogues of the texts that go through Qt's own
    // translation (tr(), QCoreApplication::translate()) for the default locale's languages:
    // Qt's own catalogue, which translates Qt's dialogs, buttons and command-line help, and
    // the catalogue of each of `domains`, found as setCatalogue() describes. Replaces those
    // that an earlier call installed. Call it once the application object exists and the
    // default locale is set.
    static void installApplicationCatalogues(const QList<QByteArray> &domains = {});

private:
    VLocalizedString withNumber(qlonglong number, const QString &argument) const;

    QByteArray m_domain;
    QByteArray m_context;
    QByteArray m_text;
    QByteArray m_plural;
    QStringList m_arguments;
    std::optional<qlonglong> m_number;
};

namespace VLocalizedStringInternal {
// Renders the message markup of a translated pattern as terminal text.
QString renderMarkup(const QString &pattern);

template<typename... Arguments>
QString translate(VLocalizedString message, const Arguments &...arguments)
{
    ((message = message.subs(arguments)), ...);
    return message.toString();
}
}

// The translation domain comes from TRANSLATION_DOMAIN, defined per target by the build.
// The helpers are static so that each translation unit keeps the domain it was compiled with.
#ifdef TRANSLATION_DOMAIN
#define V_TRANSLATION_DOMAIN TRANSLATION_DOMAIN
#else
#define V_TRANSLATION_DOMAIN nullptr
#endif

static inline VLocalizedString vli18n(const char *text)
{
    return VLocalizedString(V_TRANSLATION_DOMAIN, nullptr, text, nullptr);
}

static inline VLocalizedString vli18nc(const char *context, const char *text)
{
    return VLocalizedString(V_TRANSLATION_DOMAIN, context, text, nullptr);
}

static inline VLocalizedString vli18np(const char *singular, const char *plural)
{
    return VLocalizedString(V_TRANSLATION_DOMAIN, nullptr, singular, plural);
}

static inline VLocalizedString vli18ncp(const char *context, const char *singular, const char *plural)
{
    return VLocalizedString(V_TRANSLATION_DOMAIN, context, singular, plural);
}

template<typename... Arguments>
static inline QString i18n(const char *text, const Arguments &...arguments)
{
    return VLocalizedStringInternal::translate(vli18n(text), arguments...);
}

template<typename... Arguments>
static inline QString i18nc(const char *context, const char *text, const Arguments &...arguments)
{
    return VLocalizedStringInternal::translate(vli18nc(context, text), arguments...);
}

template<typename... Arguments>
static inline QString i18np(const char *singular, const char *plural, const Arguments &...arguments)
{
    return VLocalizedStringInternal::translate(vli18np(singular, plural), arguments...);
}

template<typename... Arguments>
static inline QString i18ncp(const char *context, const char *singular, const char *plural, const Arguments &...arguments)
{
    return VLocalizedStringInternal::translate(vli18ncp(context, singular, plural), arguments...);
}
