// The references of the listings print what the client prints, byte for byte, on a small
// seeded store: a reference that printed less would make the client look slower than it is.

#include <listreference.h>
#include <programs.h>
#include <seededstore.h>
#include <storequery.h>
#include <workspace.h>

#include <QProcess>
#include <QTest>

namespace {

// Runs `command` to its end and returns its standard output. A program that does not start, takes
// longer than a minute or exits with another status than 0 yields an empty array and a warning
// with its standard error. Two failed runs would therefore compare equal, which is why the tests
// also check the number of lines.
QByteArray outputOf(const Bench::Command &command)
{
    QProcess process;
    process.setEnvironment(command.environment);
    process.start(command.program, command.arguments);
    if (!process.waitForFinished(60000) || process.exitCode() != 0) {
        qWarning() << command.display() << "failed:" << process.readAllStandardError();
        return QByteArray();
    }
    return process.readAllStandardOutput();
}

}

class ReferencesTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void listingsPrintTheSameText_data()
    {
        QTest::addColumn<QString>("option");
        QTest::newRow("details") << QStringLiteral("-l");
        QTest::newRow("IDs") << QStringLiteral("-i");
    }

    void listingsPrintTheSameText()
    {
        QFETCH(QString, option);
        // Checked before seeding, so that no store is built when there is no shell to run the
        // reference in.
        if (Bench::Programs::sqliteShell().isEmpty()) {
            QSKIP(qPrintable(Bench::Programs::sqliteMissing()));
        }
        constexpr qint64 mails = 30;
        QString error;
        // Mails but no folder tree: the store holds just /Inbox and /Archive.
        const QString dataHome = Bench::seededDataHome({mails, 0}, &error);
        QVERIFY2(!dataHome.isEmpty(), qPrintable(error));
        const Bench::Workspace workspace(dataHome);
        const std::optional<qint64> inbox = Bench::topLevelCollectionId(workspace.storeFile(), Bench::StoreShape::inboxName(), &error);
        QVERIFY2(inbox, qPrintable(error));

        const QByteArray ours = outputOf(Bench::clientCommand(workspace, {QStringLiteral("list"), option, QStringLiteral("/Inbox")}));
        // Any option but -l gets the reference for IDs, so a new row with another option needs a
        // case of its own here.
        const QString statements = option == QLatin1String("-l") ? Bench::listDetailsReference(*inbox, Bench::StoreShape::inboxName(), mails)
                                                                  : Bench::listIdsReference(*inbox, Bench::StoreShape::inboxName(), mails);
        const QByteArray reference = outputOf(Bench::sqliteCommand(workspace, statements));
        // At least 31 lines for 30 mails, which also rules out that both outputs are empty.
        QVERIFY(ours.count('\n') > mails);
        QCOMPARE(reference, ours);
    }

    void treePrintsTheSameText()
    {
        if (Bench::Programs::sqliteShell().isEmpty()) {
            QSKIP(qPrintable(Bench::Programs::sqliteMissing()));
        }
        // Three levels of the ten-way tree.
        constexpr qint64 collections = 120;
        QString error;
        // Folders 0 to 9 lie below the root, 10 to 109 below those, and 110 to 119 below Folder
        // 10, as (110 - 10) / 10 to (119 - 10) / 10 all give 10.
        const QString dataHome = Bench::seededDataHome({0, collections}, &error);
        QVERIFY2(!dataHome.isEmpty(), qPrintable(error));
        const Bench::Workspace workspace(dataHome);

        const QByteArray ours = outputOf(Bench::clientCommand(workspace, {QStringLiteral("list"), QStringLiteral("-R"), QStringLiteral("-c"), QStringLiteral("/")}));
        const QByteArray reference = outputOf(Bench::sqliteCommand(workspace, Bench::treeReference(collections)));
        // One line for each of the 120 collections and one more.
        QCOMPARE(ours.count('\n'), collections + 1);
        // A path through all three levels: the parent of 110 is 10, and that of 10 is 0.
        QVERIFY(ours.contains("\n  Folder 0/Folder 10/Folder 110\n"));
        QCOMPARE(reference, ours);
    }
};

QTEST_GUILESS_MAIN(ReferencesTest)
#include "tst_references.moc"
