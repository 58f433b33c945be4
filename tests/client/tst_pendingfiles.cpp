#include "pendingfiles.h"

#include <QRandomGenerator>
#include <QTest>

#include <set>

using namespace Qt::StringLiterals;

// The files of a run of add come out in the order, and as once each, as from an ordered
// set of strings: the output and the new items' IDs follow it.
class TestPendingFiles : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void handsOutAsASetOfStrings();
    void takesWhatIsAddedBetweenTakes();
    void truncateDropsTheLastAdded();
};

namespace {

QStringList takeAll(PendingFiles &files)
{
    QStringList taken;
    while (!files.isEmpty()) {
        taken.append(files.takeFirst());
    }
    return taken;
}

QStringList asSet(const QStringList &paths)
{
    const std::set<QString> set(paths.cbegin(), paths.cend());
    return QStringList(set.cbegin(), set.cend());
}

}

void TestPendingFiles::handsOutAsASetOfStrings()
{
    // Names that differ in case, in length only, in characters beyond ASCII and beyond the
    // basic plane (which UTF-16 orders after U+E000..U+FFFF), and that repeat.
    QStringList paths{u"/a/b"_s, u"/a/B"_s, u"/a/b"_s, u"/a/b/c"_s, u"/a/bc"_s, u"/a/b c"_s, u"/a/\u00e9"_s, u"/a/\uffff"_s,
                      u"/a/\U0001F600"_s, u"/a/\ue000"_s, u"/a/"_s, u"/a/b"_s, u"/a"_s, u"/"_s, u"/a/b/c"_s, u"/a/b-c"_s, u"/a/b.c/d"_s};
    QRandomGenerator random(24);
    const QString alphabet = u"ab/.\u00e9\U0001F600"_s;
    // Paths of few directories, one after another and mixed, as listings and arguments add them.
    for (int i = 0; i < 2000; ++i) {
        QString path = u"/"_s;
        const int length = random.bounded(1, 8);
        for (int j = 0; j < length; ++j) {
            path += alphabet.at(random.bounded(alphabet.size()));
        }
        paths.append(path);
    }
    // And as a listing adds them: many names of one directory in a row, some of them
    // directories' names too.
    for (const QString &directory : {u"/a/b"_s, u"/a"_s, u"/a/b/c"_s, u"/a/b"_s}) {
        for (int i = 0; i < 300; ++i) {
            paths.append(directory + u'/' + QString::number(random.bounded(400), 36) + (i % 7 == 0 ? u"\u00e9"_s : QString()));
        }
    }
    PendingFiles files;
    QVERIFY(files.isEmpty());
    for (const QString &path : std::as_const(paths)) {
        files.add(path);
    }
    QVERIFY(!files.isEmpty());
    QCOMPARE(takeAll(files), asSet(paths));
    QVERIFY(files.isEmpty());
}

void TestPendingFiles::takesWhatIsAddedBetweenTakes()
{
    PendingFiles files;
    files.add(u"/b"_s);
    files.add(u"/d"_s);
    QCOMPARE(files.takeFirst(), u"/b"_s);
    files.add(u"/a"_s);
    files.add(u"/c"_s);
    files.add(u"/d"_s);
    QCOMPARE(takeAll(files), (QStringList{u"/a"_s, u"/c"_s, u"/d"_s}));
    // Emptied, it takes new paths as at first.
    files.add(u"/e"_s);
    QCOMPARE(takeAll(files), QStringList{u"/e"_s});
}

void TestPendingFiles::truncateDropsTheLastAdded()
{
    PendingFiles files;
    files.add(u"/z"_s);
    const qsizetype before = files.addedCount();
    files.add(u"/a"_s);
    files.add(u"/m"_s);
    QCOMPARE(files.addedCount(), before + 2);
    files.truncate(before);
    QCOMPARE(files.addedCount(), before);
    files.add(u"/y"_s);
    QCOMPARE(takeAll(files), (QStringList{u"/y"_s, u"/z"_s}));
}

QTEST_GUILESS_MAIN(TestPendingFiles)
#include "tst_pendingfiles.moc"
