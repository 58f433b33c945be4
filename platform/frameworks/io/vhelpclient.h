#pragma once

#include <QString>

// The application handbooks, shown by the help centre.
namespace VHelpClient {

// Opens the handbook of `appname` (this application's when empty) in the help centre, at
// `anchor` when given, without waiting for it. A help centre that cannot be started is
// reported in an error box over the active window.
void invokeHelp(const QString &anchor = QString(), const QString &appname = QString());

} // namespace VHelpClient
