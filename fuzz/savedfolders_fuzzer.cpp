// The folder list that `folders --backup` saves and `folders --check` reads back, as a user
// may have edited it or a crash may have cut it short.

#include "fuzzsupport.h"

#include <savedlists.h>

#include <QBuffer>

extern "C" int LLVMFuzzerInitialize(int *, char ***argv)
{
    FuzzSupport::initialize(*argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    QByteArray bytes = FuzzSupport::bytes(data, size);
    QBuffer list(&bytes);
    list.open(QIODevice::ReadOnly | QIODevice::Text);
    const QMap<quint64, QString> paths = SavedLists::readFolders(&list);
    for (const QString &path : paths) {
        FuzzSupport::require(!path.isEmpty(), "each saved folder has a path");
    }
    return 0;
}
