#include "reporter.h"

#include "console.h"
#include "processflags.h"

#include <vlocalizedstring.h>

#include <QCoreApplication>
#include <QTextStream>

#include <cstdlib>

namespace {
// Results wait in the output buffer; what came before a diagnostic is written out first, so
// that the two streams keep their order on a terminal.
QTextStream &diagnostics()
{
    Console::out().flush();
    return Console::err();
}

void labelledLine(const QString &label, const QString &message)
{
    diagnostics() << QCoreApplication::applicationName() << " (" << label << "): " << message << Qt::endl;
}
}

void Reporter::error(const QString &message)
{
    labelledLine(i18nc("@info:shell", "error"), message);
}

void Reporter::warning(const QString &message)
{
    labelledLine(i18nc("@info:shell", "warning"), message);
}

void Reporter::notice(const QString &message)
{
    labelledLine(i18nc("@info:shell", "notice"), message);
}

void Reporter::success(const QString &message)
{
    labelledLine(i18nc("@info:shell", "success"), message);
}

void Reporter::info(const QString &message)
{
    labelledLine(i18nc("@info:shell", "info"), message);
}

void Reporter::progress(const QString &message)
{
    diagnostics() << "** " << message << Qt::endl;
}

void Reporter::instruction(const QString &message)
{
    diagnostics() << Qt::endl << message << Qt::endl;
}

void Reporter::fatal(const QString &message)
{
    error(message);
    if (ProcessFlags::isInteractive) {
        // The shell goes on with the next line and always ends with status 0. Asking the
        // application to quit would also stop every event loop the shell starts afterwards.
        return;
    }
    if (ProcessFlags::eventLoopRunning) {
        QCoreApplication::exit(1);
        return;
    }
    std::exit(1);
}
