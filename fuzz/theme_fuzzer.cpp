// The theme file reader: a page theme is a folder of a description file and Mustache
// templates, found in the generic data folders, where any user or package may put one.
//
// An input is the description file and a template, separated by the first zero byte (a
// template that holds none is the whole input after it).

#include "fuzzsupport.h"

#include <thememanager.h>

#include <QDir>
#include <QStandardPaths>
#include <QVariantHash>

using namespace Qt::StringLiterals;

namespace {

const QString themeFolder = u"lettrino/about/"_s;

// Data shaped like the introduction page's: texts, a list of objects, a missing value.
QVariantHash pageData()
{
    const auto link = [](const QString &url, const QString &title) {
        return QVariantHash{{u"url"_s, url}, {u"icon"_s, u"help-contents"_s}, {u"title"_s, title}, {u"subtext"_s, u"<b>&</b>"_s}};
    };
    return {
        {u"icon"_s, u"velmora"_s},
        {u"name"_s, u"Velmora"_s},
        {u"subtitle"_s, u"The Zuq Personal Information Management Suite."_s},
        {u"version"_s, u"24.11.70"_s},
        {u"busy"_s, true},
        {u"links"_s, QVariantList{link(u"exec:/help"_s, u"Read Manual"_s), link(u"https://apps.zuq.org/"_s, u"Website"_s)}},
        {u"missing"_s, QVariant()},
    };
}

}

extern "C" int LLVMFuzzerInitialize(int *, char ***argv)
{
    FuzzSupport::initialize(*argv);
    QDir(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)).mkpath(themeFolder + u"default"_s);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray input = FuzzSupport::bytes(data, size);
    const qsizetype separator = input.indexOf('\0');
    const QByteArray description = separator < 0 ? input : input.first(separator);
    const QByteArray page = separator < 0 ? QByteArray() : input.sliced(separator + 1);

    const QString folder = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + u'/' + themeFolder + u"default/"_s;
    FuzzSupport::writeFile(folder + u"splash.theme"_s, description);
    FuzzSupport::writeFile(folder + u"page.html"_s, page);

    const Themara::ThemeManager manager(u"splashPage"_s, u"splash.theme"_s, nullptr, themeFolder);
    const Themara::Theme theme = manager.theme(u"default"_s);
    FuzzSupport::require(theme.isValid(), "a theme folder with its description file is a theme");
    theme.name();
    theme.render(u"page.html"_s, pageData(), QByteArrayLiteral("velmora"));
    return 0;
}
