// The application language: which translation catalogues are installed, the choice kept for
// the next start and applied then, and the dialog in which the user makes it.

#include <vapplicationlanguage.h>
#include <vconfig.h>
#include <vconfiggroup.h>
#include <vsharedconfig.h>
#include <vswitchlanguagedialog.h>

#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QLocale>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// Puts an (empty) catalogue file `relative` below the data folder `folder`.
bool install(const QString &folder, const QString &relative)
{
    // Missing folders are created first, because opening a file does not create them. A file
    // already there is emptied. The result is false if the file cannot be opened.
    const QString path = folder + u'/' + relative;
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    return file.open(QIODevice::WriteOnly);
}

// Collects the language codes stored as item data, not the visible names, in the order of the
// list. The entry for the system's language gives an empty string.
QStringList choices(const QComboBox *combo)
{
    QStringList result;
    for (int index = 0; index < combo->count(); ++index) {
        result.append(combo->itemData(index).toString());
    }
    return result;
}

} // namespace

// Works on a temporary home with a known set of catalogues. initTestCase() builds it once, init()
// clears the stored choice before each test and cleanup() restores the default locale after it, so
// the tests and their rows don't depend on each other.
class TestVSwitchLanguageDialog : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void findsTheInstalledLanguages();
    void storedLanguageAppliesAtStart_data();
    void storedLanguageAppliesAtStart();
    void qtsOwnTextsFollowTheAppliedLanguage();
    void dialogOffersTheLanguages();
    void dialogStoresTheChoice_data();
    void dialogStoresTheChoice();
    void dialogKeepsAChoiceNoLongerInstalled();

private:
    // Holds the folders config, data and system, and removes them when the test object goes.
    QTemporaryDir m_home;
    // The default locale before any language was applied: cleanup() returns to it, and tests
    // compare with it to show that storing alone changes nothing.
    QLocale m_startLocale;
};

void TestVSwitchLanguageDialog::initTestCase()
{
    QVERIFY(m_home.isValid());
    // Set before any test opens the configuration, so that choices are stored below the temporary
    // home and not in the user's own settings.
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_home.filePath(u"config"_s)));
    const QString user = m_home.filePath(u"data"_s);
    const QString system = m_home.filePath(u"system"_s);
    qputenv("XDG_DATA_HOME", QFile::encodeName(user));
    qputenv("XDG_DATA_DIRS", QFile::encodeName(system));
    // A catalogue of the user's and of the system, one language in both, the source language
    // (which needs none) and a language folder without a catalogue.
    QVERIFY(install(user, u"locale/de/LC_MESSAGES/velmora.qm"_s));
    QVERIFY(install(system, u"locale/de/LC_MESSAGES/other.qm"_s));
    QVERIFY(install(system, u"locale/pt_BR/LC_MESSAGES/velmora.qm"_s));
    QVERIFY(install(system, u"locale/en_US/LC_MESSAGES/velmora.qm"_s));
    QVERIFY(QDir().mkpath(system + u"/locale/fr/LC_MESSAGES"_s));
    // A file that is no .qm catalogue must not make French count as installed.
    QVERIFY(install(system, u"locale/fr/LC_MESSAGES/readme.txt"_s));
    m_startLocale = QLocale();
}

void TestVSwitchLanguageDialog::init()
{
    const VSharedConfig::Ptr config = VSharedConfig::openConfig();
    // The sync writes the removal to the file, which matters because one test reads that file
    // through a VConfig of its own.
    config->deleteGroup(u"Locale"_s);
    config->sync();
}

void TestVSwitchLanguageDialog::cleanup()
{
    // Applying a language changes the default locale of the whole process. This runs after a
    // failed test too, so the next one starts from the same locale.
    QLocale::setDefault(m_startLocale);
}

void TestVSwitchLanguageDialog::findsTheInstalledLanguages()
{
    // "de" lies in both data folders but is listed once, "en_US" is left out as the source
    // language, and "fr" has no catalogue.
    QCOMPARE(VApplicationLanguage::installedLanguages(), (QStringList{u"de"_s, u"pt_BR"_s}));
    QCOMPARE(VApplicationLanguage::sourceLanguage(), u"en_US"_s);
}

void TestVSwitchLanguageDialog::storedLanguageAppliesAtStart_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("localeName");

    QTest::newRow("a catalogue's language") << u"pt_BR"_s << u"pt_BR"_s;
    QTest::newRow("the source language") << u"en_US"_s << u"en_US"_s;
    // An empty choice means the system's language, so the name expected is that of the locale in
    // effect before anything is applied.
    QTest::newRow("the system's") << QString() << QLocale().name();
}

void TestVSwitchLanguageDialog::storedLanguageAppliesAtStart()
{
    QFETCH(QString, stored);
    QFETCH(QString, localeName);

    VApplicationLanguage::setStoredLanguage(stored);

    // Kept in the file until the next start, and not applied before it.
    VConfig file(QString::fromLocal8Bit(qgetenv("XDG_CONFIG_HOME")) + u'/' + QCoreApplication::applicationName() + u"rc"_s);
    // Read through a separate VConfig on the file, so a value held only in memory would not pass.
    QCOMPARE(file.group(u"Locale"_s).readEntry(u"Language"_s, QString()), stored);
    QCOMPARE(QLocale().name(), m_startLocale.name());

    VApplicationLanguage::applyStoredLanguage();
    QCOMPARE(QLocale().name(), localeName);
    QCOMPARE(VApplicationLanguage::storedLanguage(), stored);
}

void TestVSwitchLanguageDialog::qtsOwnTextsFollowTheAppliedLanguage()
{
    // Qt's catalogue of the language applied, and of no language applied before.
    VApplicationLanguage::setStoredLanguage(u"pt_BR"_s);
    VApplicationLanguage::applyStoredLanguage();
    // The installed catalogues are empty files, so this text can only come from Qt's own
    // Portuguese catalogue, which must be present where the test runs.
    QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), u"Cancelar"_s);

    VApplicationLanguage::setStoredLanguage(u"en_US"_s);
    VApplicationLanguage::applyStoredLanguage();
    // If the Portuguese catalogue were still installed, this would still give "Cancelar".
    QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), u"Cancel"_s);
}

void TestVSwitchLanguageDialog::dialogOffersTheLanguages()
{
    VApplicationLanguage::setStoredLanguage(u"de"_s);
    const VSwitchLanguageDialog dialog;
    const auto *combo = dialog.findChild<QComboBox *>(u"languageCombo"_s);

    // The system's choice, then the source language and the catalogues' languages.
    QCOMPARE(choices(combo), (QStringList{QString(), u"en_US"_s, u"de"_s, u"pt_BR"_s}));
    QCOMPARE(combo->currentData().toString(), u"de"_s);
    // Index 0 is the system's language and 1 the source language, so the first catalogue's
    // language is at 2.
    QCOMPARE(combo->itemText(2), u"Deutsch (de)"_s);
    QVERIFY(combo->itemText(0).startsWith(u"System default"_s));
}

void TestVSwitchLanguageDialog::dialogStoresTheChoice_data()
{
    QTest::addColumn<QDialogButtonBox::StandardButton>("button");
    QTest::addColumn<QString>("stored");

    // Both rows start from "de" and select "pt_BR", so only the button decides which of them is
    // stored at the end.
    QTest::newRow("OK") << QDialogButtonBox::Ok << u"pt_BR"_s;
    QTest::newRow("Cancel") << QDialogButtonBox::Cancel << u"de"_s;
}

void TestVSwitchLanguageDialog::dialogStoresTheChoice()
{
    QFETCH(QDialogButtonBox::StandardButton, button);
    QFETCH(QString, stored);
    VApplicationLanguage::setStoredLanguage(u"de"_s);
    VSwitchLanguageDialog dialog;
    dialog.show();
    auto *combo = dialog.findChild<QComboBox *>(u"languageCombo"_s);

    // findData() gives -1 for a code that is not offered, which would leave the box without a
    // selection.
    combo->setCurrentIndex(combo->findData(u"pt_BR"_s));
    dialog.findChild<QDialogButtonBox *>()->button(button)->click();

    QCOMPARE(VApplicationLanguage::storedLanguage(), stored);
    // Chosen for the next start only.
    QCOMPARE(QLocale().name(), m_startLocale.name());
}

void TestVSwitchLanguageDialog::dialogKeepsAChoiceNoLongerInstalled()
{
    // No catalogue for "nl" is ever installed here, so the dialog has to offer the stored code in
    // addition to those it finds. Otherwise accepting it unchanged would replace the user's
    // choice.
    VApplicationLanguage::setStoredLanguage(u"nl"_s);
    VSwitchLanguageDialog dialog;
    const auto *combo = dialog.findChild<QComboBox *>(u"languageCombo"_s);

    QCOMPARE(combo->currentData().toString(), u"nl"_s);
    dialog.accept();
    QCOMPARE(VApplicationLanguage::storedLanguage(), u"nl"_s);
}

QTEST_MAIN(TestVSwitchLanguageDialog)
#include "tst_vswitchlanguagedialog.moc"
