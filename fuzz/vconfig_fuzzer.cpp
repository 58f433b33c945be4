// The configuration file reader: the program's own files, and those of other applications
// that `folders --check` copies with corrected collection IDs.

#include "fuzzsupport.h"

#include <vconfig.h>
#include <vconfiggroup.h>

using namespace Qt::StringLiterals;

namespace {

// Reads every entry of `group` and of the groups nested in it as each type a program may ask for.
void readAll(const VConfigGroup &group)
{
    const QStringList keys = group.keyList();
    for (const QString &key : keys) {
        group.readEntry(key, QString());
        group.readEntry(key, false);
        group.readEntry(key, 0);
        group.readEntry(key, qint64(0));
        group.readEntry(key, 0.0);
        group.readEntry(key, QStringList());
        group.readEntry(key, QByteArray());
        group.readEntry(key, QList<int>());
        group.isEntryImmutable(key);
    }
    group.isImmutable();
    const QStringList children = group.groupList();
    for (const QString &child : children) {
        FuzzSupport::require(group.hasGroup(child), "a listed group exists");
        readAll(group.group(child));
    }
}

// Returns the entries of `group` and of the groups nested in it that a file can hold: those
// with a key, in groups with a name.
QMap<QStringList, QMap<QString, QString>> writableEntries(const VConfigGroup &group, const QStringList &path)
{
    QMap<QStringList, QMap<QString, QString>> entries;
    QMap<QString, QString> own = group.entryMap();
    own.remove(QString());
    if (!own.isEmpty()) {
        entries.insert(path, own);
    }
    const QStringList children = group.groupList();
    for (const QString &child : children) {
        if (!child.isEmpty()) {
            entries.insert(writableEntries(group.group(child), path + QStringList{child}));
        }
    }
    return entries;
}

}

extern "C" int LLVMFuzzerInitialize(int *, char ***argv)
{
    FuzzSupport::initialize(*argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString copyPath = FuzzSupport::temporaryFolder() + u"/copyrc"_s;
    QFile::remove(copyPath);
    VConfig config(FuzzSupport::writeTemporaryFile(u"fuzzrc"_s, FuzzSupport::bytes(data, size)), VConfig::SimpleConfig);
    const QStringList groups = config.groupList();

    // Every group copied into a new file, as `folders --check` copies the groups it keeps,
    // reads back from there with the same entries.
    QMap<QStringList, QMap<QString, QString>> original;
    {
        VConfig copy(copyPath, VConfig::SimpleConfig);
        for (const QString &name : groups) {
            FuzzSupport::require(config.hasGroup(name), "a listed group exists");
            const VConfigGroup group = config.group(name);
            readAll(group);
            if (name.isEmpty()) {
                continue;
            }
            original.insert(writableEntries(group, {name}));
            VConfigGroup target = copy.group(name);
            group.copyTo(target);
        }
        FuzzSupport::require(copy.sync(), "the copy can be written");
    }
    VConfig copy(copyPath, VConfig::SimpleConfig);
    QMap<QStringList, QMap<QString, QString>> copied;
    const QStringList copiedGroups = copy.groupList();
    for (const QString &name : copiedGroups) {
        copied.insert(writableEntries(copy.group(name), {name}));
    }
    FuzzSupport::require(copied == original, "a copied group reads back with the entries of the original");
    return 0;
}
