#include "needupdateversionutils.h"

#include <vconfiggroup.h>
#include <vsharedconfig.h>

#include <QRegularExpression>

using namespace Qt::StringLiterals;

namespace Trellum::NeedUpdateVersionUtils {

namespace {

// Long enough for a fixed release to reach most users, short enough that nobody keeps
// running a build whose bugs were fixed long ago.
constexpr int obsoleteAfterMonths = 6;

VConfigGroup checkVersionGroup()
{
    return VSharedConfig::openConfig()->group(u"Check Version"_s);
}

const QString enabledKey = u"checkerVersionEnabled"_s;

QDate parseReleaseDate(const QString &text)
{
    static const QRegularExpression pattern(u"^(\\d{2}|\\d{4})\\.(\\d{2})\\.(\\d{2})$"_s);
    const QRegularExpressionMatch match = pattern.match(text);
    if (!match.hasMatch()) {
        return QDate();
    }
    const QString year = match.captured(1);
    // Builds are dated with two-digit years of this century ("25.07.03").
    const int century = year.size() == 2 ? 2000 : 0;
    return QDate(century + year.toInt(), match.captured(2).toInt(), match.captured(3).toInt());
}

}

bool checkVersion()
{
    return checkVersionGroup().readEntry(enabledKey, true);
}

void setCheckVersion(bool enabled)
{
    VConfigGroup group = checkVersionGroup();
    group.writeEntry(enabledKey, enabled);
    group.config()->sync();
}

ObsoleteVersion obsoleteVersionStatus(const QString &releaseDate, const QDate &currentDate)
{
    const QDate release = parseReleaseDate(releaseDate);
    if (!release.isValid() || !currentDate.isValid()) {
        return ObsoleteVersion::Unknown;
    }
    return currentDate > release.addMonths(obsoleteAfterMonths) ? ObsoleteVersion::ObsoleteVersion : ObsoleteVersion::NotObsoleteYet;
}

}
