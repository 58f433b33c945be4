// A store file that cannot be opened: the message names the file and what the system says is
// wrong with it, not only SQLite's "unable to open database file".

#include "storetestsupport.h"

#include <collectionjobs.h>

#include <QFileInfo>
#include <QTest>

using namespace Corvane;
using namespace Qt::StringLiterals;

class SqliteBackendTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        m_store = std::make_unique<ThrowAwayStore>();
        QVERIFY(m_store->isValid());
        QVERIFY(QDir().mkpath(QFileInfo(m_store->storeFile()).absolutePath()));
    }
    void cleanup()
    {
        m_store.reset();
    }

    void openFailureNamesTheReason_data()
    {
        // What stands where the store file belongs: "dir" a directory, "->" and a name a
        // symbolic link, anything else a file with these bytes.
        QTest::addColumn<QByteArray>("entry");
        // "{target}" stands for where a link leads.
        QTest::addColumn<QString>("reason");
        QTest::newRow("a directory") << QByteArray("dir") << u"Is a directory"_s;
        QTest::newRow("a link into a missing folder") << QByteArray("->missing/store.sqlite")
                                                      << u"it is a symbolic link to '{target}', which cannot be created: No such file or directory"_s;
        QTest::newRow("a link to itself") << QByteArray("->corvane.sqlite") << u"Too many levels of symbolic links"_s;
        QTest::newRow("a file that is no database") << QByteArray("these are no database pages, only some text\n") << u"file is not a database"_s;
    }
    void openFailureNamesTheReason()
    {
        QFETCH(QByteArray, entry);
        QFETCH(QString, reason);
        const QString file = m_store->storeFile();
        const QString folder = QFileInfo(file).absolutePath();
        QString linkTarget;
        if (entry == "dir") {
            QVERIFY(QDir().mkdir(file));
        } else if (entry.startsWith("->")) {
            linkTarget = folder + u'/' + QString::fromUtf8(entry.mid(2));
            QVERIFY(QFile::link(linkTarget, file));
        } else {
            QFile content(file);
            QVERIFY(content.open(QIODevice::WriteOnly) && content.write(entry) == entry.size());
        }

        auto *job = new CollectionFetchJob(Collection::root(), CollectionFetchJob::FirstLevel);
        QVERIFY(!runJob(job));
        QCOMPARE(job->error(), int(Job::ConnectionFailed));
        QCOMPARE(job->errorString(), u"Cannot open the store '%1': "_s.arg(file) + reason.replace(u"{target}"_s, linkTarget));
    }

private:
    std::unique_ptr<ThrowAwayStore> m_store;
};

QTEST_GUILESS_MAIN(SqliteBackendTest)
#include "tst_sqlitebackend.moc"
