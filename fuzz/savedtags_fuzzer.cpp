// The tag list that `tags --backup` saves and `tags --restore` reads back, as a user may have
// edited it or a crash may have cut it short.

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
    const QMap<quint32, QString> names = SavedLists::readTags(&list);
    for (const QString &name : names) {
        FuzzSupport::require(!name.isEmpty(), "each saved tag has a name");
    }
    return 0;
}
