// The tag list that `tags --backup` saves and `tags --restore` reads back, as a user may have
// edited it or a crash may have cut it short.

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
    const SavedLists::Contents<SavedLists::Tags> read = SavedLists::readTags(&list);
    FuzzSupport::requireLinesNamedInOrder(read, bytes);

    // What was read, written again as a backup writes it, reads back the same.
    QByteArray written = QByteArray(SavedLists::formatLine) + '\n';
    for (auto entry = read.entries.cbegin(); entry != read.entries.cend(); ++entry) {
        FuzzSupport::require(!entry->isEmpty(), "each saved tag has a name");
        written += SavedLists::tagLine(entry.key(), QStringLiteral("corvane://?tag=%1").arg(entry.key()), *entry).toUtf8() + '\n';
    }
    QBuffer again(&written);
    again.open(QIODevice::ReadOnly | QIODevice::Text);
    const SavedLists::Contents<SavedLists::Tags> reread = SavedLists::readTags(&again);
    FuzzSupport::require(reread.isWhole() && reread.entries == read.entries, "every name comes back as it was saved");
    return 0;
}
