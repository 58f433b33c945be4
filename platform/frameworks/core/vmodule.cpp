/*
 * Looks up a function in a module, trying the installed copy before the built one.
 */
#include "vmodule.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLibrary>

namespace VModule {

QFunctionPointer resolve(const QString &builtFileName, const char *symbol)
{
    const QString installed = QCoreApplication::applicationDirPath() + QStringLiteral("/" VMODULE_FOLDER "/") + QFileInfo(builtFileName).fileName();
    for (const QString &fileName : {installed, builtFileName}) {
        // Destroying a QLibrary does not unload the library, so the returned pointer stays valid.
        QLibrary module(fileName);
        if (const QFunctionPointer function = module.resolve(symbol)) {
            return function;
        }
    }
    return nullptr;
}

}
