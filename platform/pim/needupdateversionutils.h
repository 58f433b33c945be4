#pragma once

#include <QDate>
#include <QString>

namespace Trellum::NeedUpdateVersionUtils {

// Scoped, so that the value ObsoleteVersion does not hide the type of the same name.
enum class ObsoleteVersion {
    // The release date could not be read.
    Unknown = 0,
    NotObsoleteYet = 1,
    ObsoleteVersion = 2,
};

// Returns whether the user wants to be told that the build is obsolete: the entry
// "checkerVersionEnabled" of group "Check Version" in the application's configuration,
// true when absent.
bool checkVersion();
// Stores that choice (the banner's "Disable version check" clears it).
void setCheckVersion(bool enabled);

// Returns whether a build released on `releaseDate` is obsolete on `currentDate`. The date is
// "yy.MM.dd" (a year of the 2000s) or "yyyy.MM.dd". A build becomes obsolete when more than
// six months have passed since its release: on the release date plus six months it is still
// current, the day after it is obsolete. A current date before the release (a wrong clock)
// counts as not obsolete.
ObsoleteVersion obsoleteVersionStatus(const QString &releaseDate, const QDate &currentDate);

}
