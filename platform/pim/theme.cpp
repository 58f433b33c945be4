/*
 * Turns a template file of a theme folder into text. The caller's hash is converted recursively
 * into a Mustache object, a translating lambda is added to it as "i18n", and the template is
 * parsed and then rendered with that object. A file that cannot be read, parsed or rendered is
 * logged and gives an empty string.
 */
#include "theme.h"

#include <vlocalizedstring.h>

#include <QFile>
#include <QLoggingCategory>
#include <QStringList>

#include <kainjow/mustache.hpp>

#include <string>

namespace mustache = kainjow::mustache;
using namespace Themara;

namespace {

Q_LOGGING_CATEGORY(lcTheme, "org.zuq.pim.themara")

std::string toStd(const QString &text)
{
    return text.toUtf8().toStdString();
}

// Declared ahead because the two converters call each other for nested values.
mustache::data toMustache(const QVariant &value);

mustache::data objectFrom(const QVariantHash &hash)
{
    mustache::data object(mustache::data::type::object);
    for (auto it = hash.cbegin(); it != hash.cend(); ++it) {
        // A null value is left out, so that sections on it are skipped as for a missing key.
        if (!it.value().isNull()) {
            object.set(toStd(it.key()), toMustache(it.value()));
        }
    }
    return object;
}

mustache::data toMustache(const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::Bool:
        return mustache::data(value.toBool());
    case QMetaType::QVariantHash:
        return objectFrom(value.toHash());
    case QMetaType::QVariantMap: {
        const QVariantMap map = value.toMap();
        // Copied into a hash so that one function builds the object for both container types.
        return objectFrom(QVariantHash(map.cbegin(), map.cend()));
    }
    case QMetaType::QVariantList:
    case QMetaType::QStringList: {
        mustache::data list(mustache::data::type::list);
        const QVariantList values = value.toList();
        for (const QVariant &element : values) {
            // Null elements are not dropped here, unlike in a hash: an invalid QVariant becomes
            // empty text, so the list keeps its length.
            list.push_back(toMustache(element));
        }
        return list;
    }
    default:
        return mustache::data(toStd(value.toString()));
    }
}

}

Theme::Theme(const QString &absolutePath, const QString &name)
    : m_absolutePath(absolutePath)
    , m_name(name)
{
}

bool Theme::isValid() const
{
    return !m_absolutePath.isEmpty();
}

QString Theme::name() const
{
    return m_name;
}

QString Theme::absolutePath() const
{
    return m_absolutePath;
}

QString Theme::render(const QString &templateName, const QVariantHash &data, const QByteArray &applicationDomain) const
{
    // With an empty path the file name below would be "/" plus the template name, a file in the
    // root folder.
    if (!isValid()) {
        return QString();
    }
    QFile file(m_absolutePath + QLatin1Char('/') + templateName);
    if (!file.open(QIODevice::ReadOnly)) {
        qCDebug(lcTheme) << "Cannot read template" << file.fileName() << file.errorString();
        return QString();
    }
    mustache::mustache page(file.readAll().toStdString());
    if (!page.is_valid()) {
        qCWarning(lcTheme) << "Malformed template" << file.fileName() << page.error_message().c_str();
        return QString();
    }

    mustache::data context = objectFrom(data);
    context.set("i18n", mustache::lambda([applicationDomain](const std::string &text) {
        // This array and the captured domain live until the return, as VLocalizedString is handed
        // bare pointers into them.
        const QByteArray message = QByteArray::fromStdString(text);
        const char *domain = applicationDomain.isEmpty() ? nullptr : applicationDomain.constData();
        return toStd(VLocalizedString(domain, nullptr, message.constData(), nullptr).toString());
    }));
    const std::string rendered = page.render(context);
    // Asked a second time because rendering can fail after a good parse, for example on text that
    // a lambda returns.
    if (!page.is_valid()) {
        qCWarning(lcTheme) << "Cannot render template" << file.fileName() << page.error_message().c_str();
        return QString();
    }
    return QString::fromStdString(rendered);
}
