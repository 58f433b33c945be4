#include "vopenurljob.h"

#include <vlocalizedstring.h>

#include <QDesktopServices>

namespace VIO {

OpenUrlJob::OpenUrlJob(const QUrl &url, QObject *parent)
    : VJob(parent)
    , m_url(url)
{
}

OpenUrlJob::~OpenUrlJob() = default;

QUrl OpenUrlJob::url() const
{
    return m_url;
}

void OpenUrlJob::start()
{
    // Qt asks the desktop (or a handler the application registered for the scheme), which
    // starts the associated program or says that there is none.
    if (!QDesktopServices::openUrl(m_url)) {
        setError(NoApplicationError);
        setErrorText(i18nc("@info", "No application could be found to open %1.", m_url.toDisplayString()));
    }
    QMetaObject::invokeMethod(this, &OpenUrlJob::emitResult, Qt::QueuedConnection);
}

} // namespace VIO
