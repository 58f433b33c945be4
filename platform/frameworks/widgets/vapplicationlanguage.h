#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

// The language an application shows its texts in when the user chose one other than the
// system's.
//
// Translation catalogues are installed as "locale/<language>/LC_MESSAGES/<domain>.qm" in the
// generic data folders, where VLocalizedString looks them up for the default locale's
// languages. The choice is kept in group "Locale", key "Language", of the application's default
// configuration and takes effect at the next start, through applyStoredLanguage.
namespace VApplicationLanguage {

// Returns the language the programs' own texts are written in, which needs no catalogue.
QString sourceLanguage();

// Returns the languages, as locale names ("de", "pt_BR"), for which at least one translation
// catalogue is installed, sorted and without the source language.
QStringList installedLanguages();

// Returns the language chosen for the application, or an empty string to follow the system.
QString storedLanguage();
// Remembers `language` (empty: follow the system) for the next start and writes the file.
void setStoredLanguage(const QString &language);

// Makes the chosen language the default locale, so that catalogues are looked up for it and
// dates and numbers follow it (with none chosen, the system's language stays), then installs
// the catalogues of the texts translated through Qt's tr(): Qt's own, this framework's (domain
// "libvwidgets") and those of the application's `domains`. Call it once the application object
// and name exist, before the first translated text.
void applyStoredLanguage(const QList<QByteArray> &domains = {});

} // namespace VApplicationLanguage
