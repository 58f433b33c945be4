#include "vhelpclient.h"

#include "vcommandlauncherjob.h"
#include "vdialogjobuidelegate.h"

#include <QApplication>
#include <QUrl>

namespace VHelpClient {

void invokeHelp(const QString &anchor, const QString &appname)
{
    QUrl url;
    url.setScheme(QStringLiteral("help"));
    url.setPath(QLatin1Char('/') + (appname.isEmpty() ? QCoreApplication::applicationName() : appname) + QStringLiteral("/index.html"));
    if (!anchor.isEmpty()) {
        url.setFragment(anchor);
    }
    // The job deletes itself once it has started the help centre or reported why not.
    auto *job = new VIO::CommandLauncherJob(QStringLiteral("vhelpcenter"), {url.toString()});
    job->setUiDelegate(new VDialogJobUiDelegate(VJobUiDelegate::AutoHandlingEnabled, QApplication::activeWindow()));
    job->start();
}

} // namespace VHelpClient
