/*
 * Stores the user's language choice in the configuration and applies it at startup, before
 * translated texts are needed. The list offered comes from scanning the disk for catalogues, while
 * storing and applying go through one configuration entry, whose absence means following the
 * system.
 */
#include "vapplicationlanguage.h"

#include <vconfig.h>
#include <vconfiggroup.h>
#include <vlocalizedstring.h>
#include <vsharedconfig.h>

#include <QDir>
#include <QLocale>
#include <QStandardPaths>

namespace {

VConfigGroup choiceGroup()
{
    return VSharedConfig::openConfig()->group(QStringLiteral("Locale"));
}

const QString choiceKey = QStringLiteral("Language");

} // namespace

namespace VApplicationLanguage {

QString sourceLanguage()
{
    return QStringLiteral("en_US");
}

QStringList installedLanguages()
{
    QStringList languages;
    const QStringList folders = QStandardPaths::locateAll(QStandardPaths::GenericDataLocation, QStringLiteral("locale"),
                                                          QStandardPaths::LocateDirectory);
    for (const QString &folder : folders) {
        const QStringList candidates = QDir(folder).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
        for (const QString &language : candidates) {
            // A language counts only where a folder holds a .qm file: "de" without one in the
            // first data folder is still added if a later folder has one, and once only.
            const QDir messages(folder + u'/' + language + QStringLiteral("/LC_MESSAGES"));
            if (language != sourceLanguage() && !languages.contains(language)
                && !messages.entryList({QStringLiteral("*.qm")}, QDir::Files).isEmpty()) {
                languages.append(language);
            }
        }
    }
    languages.sort();
    return languages;
}

QString storedLanguage()
{
    return choiceGroup().readEntry(choiceKey, QString());
}

void setStoredLanguage(const QString &language)
{
    VConfigGroup group = choiceGroup();
    if (language.isEmpty()) {
        group.deleteEntry(choiceKey);
    } else {
        group.writeEntry(choiceKey, language);
    }
    group.config()->sync();
}

void applyStoredLanguage(const QList<QByteArray> &domains)
{
    const QString language = storedLanguage();
    if (!language.isEmpty()) {
        QLocale::setDefault(QLocale(language));
    }
    // The default locale must be set by now, since the catalogues are looked up for its languages.
    VLocalizedString::installApplicationCatalogues(QList<QByteArray>{QByteArrayLiteral("libvwidgets")} + domains);
}

} // namespace VApplicationLanguage
