// The attribute list that `attributes --backup` saves and `attributes --check` and
// `--restore` read back, as a user may have edited it or a crash may have cut it short.

#include "fuzzsupport.h"
#include "savedlistsupport.h"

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
    const SavedLists::Contents<SavedLists::Attributes> read = SavedLists::readAttributes(&list);
    FuzzSupport::requireLinesNamedInOrder(read, bytes);
    const SavedLists::Attributes &attributes = read.entries;
    for (auto attribute = attributes.values.cbegin(); attribute != attributes.values.cend(); ++attribute) {
        FuzzSupport::require(!attribute.key().second.isEmpty(), "each saved attribute has a type");
        FuzzSupport::require(attribute.key().second != SavedLists::Attributes::pathType, "a path is no attribute");
    }
    return 0;
}
