// Shell-word splitting, which the interactive shell of corvaneclient applies to each line
// typed or piped in.

#include "fuzzsupport.h"

#include <vshell.h>

#include <QStringList>

namespace {

// Returns `words` as one command line, each word single-quoted, so that a POSIX shell splits
// it back into exactly `words`.
QString quoted(const QStringList &words)
{
    QStringList quotedWords;
    for (QString word : words) {
        quotedWords.append(QLatin1Char('\'') + word.replace(QLatin1Char('\''), QLatin1String("'\\''")) + QLatin1Char('\''));
    }
    return quotedWords.join(QLatin1Char(' '));
}

}

extern "C" int LLVMFuzzerInitialize(int *, char ***argv)
{
    FuzzSupport::initialize(*argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString line = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    VShell::Errors error = VShell::NoError;
    const QStringList words = VShell::splitArgs(line, VShell::NoOptions, &error);
    FuzzSupport::require(error == VShell::NoError || words.isEmpty(), "a line that cannot be split gives no words");
    FuzzSupport::require(error != VShell::FoundMeta, "meta characters are refused only when asked");

    VShell::Errors strictError = VShell::NoError;
    const QStringList strictWords = VShell::splitArgs(line, VShell::AbortOnMeta, &strictError);
    if (strictError == VShell::NoError) {
        FuzzSupport::require(error == VShell::NoError && strictWords == words, "refusing meta characters changes no words");
    }
    if (error == VShell::NoError) {
        FuzzSupport::require(VShell::splitArgs(quoted(words), VShell::AbortOnMeta) == words, "quoted words split back into themselves");
    }
    return 0;
}
