// The shell's configuration dialog: a tree of pages that opens at the size it had last time,
// and that tells the mail client on the session bus after OK and Apply.
//
// The mail client is played by an object of the test on a second bus connection, which takes
// the mail client's name for the cases that want it running.

#include "builtpath.h"
#include "settingstesting.h"

#include <settings/velmoraconfiguredialog.h>
#include <vconfig.h>
#include <vconfiggroup.h>

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusContext>
#include <QDBusPendingCallWatcher>
#include <QDir>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTest>

using namespace Qt::Literals::StringLiterals;
using namespace SettingsTesting;
using Velmora::VelmoraConfigureDialog;

namespace {

// Each case opens a VelmoraConfigureDialog and looks at its form, its size or its D-Bus traffic.
// The size cases plant or read the state file that the dialog shares with them. In the others a
// change is applied through a real button, allAnswered() waits for the replies, and then
// MailClient's counter and ShellLog's messages are compared. The client object stays exported for
// the whole run; whether it counts as running depends only on who owns this service name, which
// cleanup() gives up after each case.
const auto mailService = u"org.zuq.vmail"_s;

QString stateFile()
{
    // The tests both write and read this file, so the name has to be the one the dialog uses.
    // XDG_STATE_HOME must be set before, or the path would start at the root folder.
    return QString::fromLocal8Bit(qgetenv("XDG_STATE_HOME")) + u"/tst_velmoraconfiguredialogstaterc"_s;
}

// The mail client as the dialog reaches it: it counts the calls of updateConfig and, when
// told to, answers them with an error.
class MailClient : public QObject, protected QDBusContext
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.zuq.vmail.vmail")

public:
    int updateConfigCalls = 0;
    bool failing = false;

public Q_SLOTS:
    void updateConfig()
    {
        // Counted before the error is sent, so a failing call is counted as well.
        ++updateConfigCalls;
        if (failing) {
            // Works only while a D-Bus call is being delivered, and replaces the normal reply.
            sendErrorReply(u"org.zuq.vmail.Failed"_s, u"The settings are locked"_s);
        }
    }
};

// Keeps the messages of the shell's log category while it lives.
class ShellLog
{
public:
    ShellLog()
    {
        // The list is shared by all instances, so what an earlier one collected is dropped first.
        // For the same reason only one ShellLog should live at a time.
        s_messages.clear();
        // The handler is a plain function pointer, so the lambda can capture nothing and writes to
        // the static list. Messages it does not keep are not passed on to the previous handler.
        m_previous = qInstallMessageHandler([](QtMsgType type, const QMessageLogContext &context, const QString &message) {
            if (qstrcmp(context.category, "org.zuq.pim.velmora") == 0 && type != QtDebugMsg) {
                s_messages.append(message);
            }
        });
    }
    ~ShellLog() { qInstallMessageHandler(m_previous); }

    QStringList messages() const { return s_messages; }

private:
    static inline QStringList s_messages;
    QtMessageHandler m_previous;
};

// Waits until the dialog has the answers to its calls of the mail client.
bool allAnswered(const VelmoraConfigureDialog &dialog)
{
    // Relies on each pending call having a watcher that is a child of the dialog and goes away
    // once answered. The wait runs the event loop, which also lets MailClient in this same process
    // answer. With no call made it returns true at once.
    return QTest::qWaitFor([&dialog] {
        return dialog.findChildren<QDBusPendingCallWatcher *>().isEmpty();
    });
}

} // namespace

class TestVelmoraConfigureDialog : public QObject
{
    Q_OBJECT

public:
    // Qt Test calls initMain() before it creates the application object, so the environment is in
    // place when that starts.
    static void initMain() { prepareEnvironment(); }

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void isATreeOfPages();
    void opensAtTheRememberedSize_data();
    void opensAtTheRememberedSize();
    void remembersItsSizeWhenDestroyed();
    void okAndApplyTellTheMailClient_data();
    void okAndApplyTellTheMailClient();
    void aMissingMailClientIsNoError();
    void aFailingMailClientIsLogged();

private:
    // Applies a change in the dialog with the button `which`.
    void applyWith(VelmoraConfigureDialog &dialog, QDialogButtonBox::StandardButton which);

    // QDBusConnection has no default constructor; this unconnected one stands in until
    // initTestCase() replaces it.
    QDBusConnection m_mailConnection = QDBusConnection(QString());
    MailClient m_mailClient;
};

void TestVelmoraConfigureDialog::initTestCase()
{
    // Replaces the whole list of paths, so that findPlugins() sees the test plugins and not
    // installed ones.
    QCoreApplication::setLibraryPaths({builtPath(TEST_PLUGIN_PATH)});
    // Skipping here skips every test function of the class.
    if (!QDBusConnection::sessionBus().isConnected()) {
        QSKIP("This test runs with a session bus of its own (dbus-run-session).");
    }
    // A connection apart from sessionBus() gives the client a bus identity of its own, as a
    // separate process would have.
    m_mailConnection = QDBusConnection::connectToBus(QDBusConnection::SessionBus, u"mailclient"_s);
    QVERIFY(m_mailConnection.registerObject(u"/VMail"_s, &m_mailClient, QDBusConnection::ExportAllSlots));
}

void TestVelmoraConfigureDialog::init()
{
    // A size saved by an earlier case would otherwise decide how the next dialog opens. That the
    // file may not exist does not matter.
    QFile::remove(stateFile());
    m_mailClient.updateConfigCalls = 0;
    m_mailClient.failing = false;
}

void TestVelmoraConfigureDialog::cleanup()
{
    // Runs even after a failed check, so the name never leaks into the case that needs it free.
    // Where it was not taken, the call has no effect.
    m_mailConnection.unregisterService(mailService);
}

void TestVelmoraConfigureDialog::applyWith(VelmoraConfigureDialog &dialog, QDialogButtonBox::StandardButton which)
{
    // Without a change Apply is disabled, and click() on a disabled button does nothing. The page
    // of this module must have been added before.
    module(dialog, u"vcm_velmora"_s)->setNeedsSave(true);
    dialog.buttonBox()->button(which)->click();
}

void TestVelmoraConfigureDialog::isATreeOfPages()
{
    VelmoraConfigureDialog dialog;

    QCOMPARE(pages(dialog)->faceType(), VPageWidget::Tree);
    QCOMPARE(dialog.windowTitle(), u"Configure"_s);
}

void TestVelmoraConfigureDialog::opensAtTheRememberedSize_data()
{
    QTest::addColumn<QByteArray>("state");
    // What sizeHint() gives before showing, kept apart from the size the window then gets.
    QTest::addColumn<QSize>("hint");
    QTest::addColumn<QSize>("size");

    // The offscreen screen is 800 × 600.
    QTest::newRow("first opening") << QByteArray() << QSize(800, 600) << QSize(800, 600);
    QTest::newRow("remembered") << QByteArray("[VelmoraConfigureDialog]\nwidth=700\nheight=500\n") << QSize(700, 500) << QSize(700, 500);
    // The hint keeps the remembered 2000, but the shown width is cut to 800. The height of 500
    // fits and stays.
    QTest::newRow("wider than the screen") << QByteArray("[VelmoraConfigureDialog]\nwidth=2000\nheight=500\n") << QSize(2000, 500)
                                           << QSize(800, 500);
}

void TestVelmoraConfigureDialog::opensAtTheRememberedSize()
{
    QFETCH(QByteArray, state);
    QFETCH(QSize, hint);
    QFETCH(QSize, size);
    if (!state.isEmpty()) {
        QVERIFY(QDir().mkpath(QFileInfo(stateFile()).path()));
        // Goes out of scope at the end of this block, which flushes and closes it before the
        // dialog is built and reads it.
        QFile file(stateFile());
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(state);
    }

    VelmoraConfigureDialog dialog;
    dialog.addModulePage(VPluginMetaData::findPlugins(u"pim6/vcms/velmora"_s).value(0));
    QCOMPARE(dialog.sizeHint(), hint);
    dialog.show();

    QCOMPARE(dialog.size(), size);
}

void TestVelmoraConfigureDialog::remembersItsSizeWhenDestroyed()
{
    {
        // The inner block destroys the dialog, and that is when the size is written.
        VelmoraConfigureDialog dialog;
        dialog.show();
        // Resized after showing, because showing sets a size of its own.
        dialog.resize(640, 480);
    }

    VConfig state(stateFile());
    // The default of 0 makes a missing entry fail rather than pass.
    QCOMPARE(state.group(u"VelmoraConfigureDialog"_s).readEntry(u"width"_s, 0), 640);
    QCOMPARE(state.group(u"VelmoraConfigureDialog"_s).readEntry(u"height"_s, 0), 480);

    VelmoraConfigureDialog next;
    next.show();
    QCOMPARE(next.size(), QSize(640, 480));
}

void TestVelmoraConfigureDialog::okAndApplyTellTheMailClient_data()
{
    QTest::addColumn<QDialogButtonBox::StandardButton>("button");

    QTest::newRow("Apply") << QDialogButtonBox::Apply;
    QTest::newRow("OK") << QDialogButtonBox::Ok;
}

void TestVelmoraConfigureDialog::okAndApplyTellTheMailClient()
{
    QFETCH(QDialogButtonBox::StandardButton, button);
    QVERIFY(m_mailConnection.registerService(mailService));
    VelmoraConfigureDialog dialog;
    dialog.addModulePage(VPluginMetaData::findPlugins(u"pim6/vcms/velmora"_s).value(0));
    dialog.show();
    QSignalSpy commits(&dialog, &VelmoraVCMultiDialog::configCommitted);

    applyWith(dialog, button);

    // Saved once, as in any such dialog, then told.
    QCOMPARE(commits.size(), 1);
    QCOMPARE(module(dialog, u"vcm_velmora"_s)->property("saveCount").toInt(), 1);
    // The call to the client is asynchronous; without this wait the counter could still be 0.
    QVERIFY(allAnswered(dialog));
    QCOMPARE(m_mailClient.updateConfigCalls, 1);
    QCOMPARE(dialog.isVisible(), button == QDialogButtonBox::Apply);
}

void TestVelmoraConfigureDialog::aMissingMailClientIsNoError()
{
    // Checks the premise: a client left running on the bus would make the rest meaningless.
    QVERIFY(!QDBusConnection::sessionBus().interface()->isServiceRegistered(mailService));
    VelmoraConfigureDialog dialog;
    dialog.addModulePage(VPluginMetaData::findPlugins(u"pim6/vcms/velmora"_s).value(0));
    dialog.show();
    // Started only after the dialog is shown, so it holds just what applying logs.
    const ShellLog log;

    applyWith(dialog, QDialogButtonBox::Apply);

    QVERIFY(allAnswered(dialog));
    QCOMPARE(log.messages(), QStringList());
    QCOMPARE(m_mailClient.updateConfigCalls, 0);
}

void TestVelmoraConfigureDialog::aFailingMailClientIsLogged()
{
    QVERIFY(m_mailConnection.registerService(mailService));
    m_mailClient.failing = true;
    VelmoraConfigureDialog dialog;
    dialog.addModulePage(VPluginMetaData::findPlugins(u"pim6/vcms/velmora"_s).value(0));
    dialog.show();
    const ShellLog log;

    applyWith(dialog, QDialogButtonBox::Apply);

    QVERIFY(allAnswered(dialog));
    QCOMPARE(m_mailClient.updateConfigCalls, 1);
    // The logged text joins the error's name and its quoted message, both as MailClient sent them.
    QCOMPARE(log.messages(),
             QStringList{u"Communication problem with VMail. Error message was: org.zuq.vmail.Failed: \"The settings are locked\""_s});
}

QTEST_MAIN(TestVelmoraConfigureDialog)
#include "tst_velmoraconfiguredialog.moc"
