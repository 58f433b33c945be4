/*
 * Runs the shell's window: it builds the menus, the side pane and the stack of views, takes in the
 * plugins the host loads, and puts the selected plugin's part in front. The GUI comes first and
 * the plugins second, since addPlugin() fills menus and collections that setupActions() has made.
 * Selections from the side pane, the actions, the settings or D-Bus end in selectPlugin(Plugin *),
 * the one place that makes a plugin current. Index 0 of the stack is the introduction box, which
 * also shows handbook pages. Layouts are stored per plugin, when it is left and when the window
 * goes.
 */
#include "mainwindow.h"

#include "aboutdialog.h"
#include "bugreportdialog.h"
#include "icontheme.h"
#include "introductionbox.h"
#include "pluginhost.h"
#include "prefs.h"
#include "settings/velmoraconfiguredialog.h"
#include "sidepane/iconsidepane.h"
#include "velmora_debug.h"
#include "velmorareleasedate.h"

#include <broadcaststatus.h>
#include <needupdateversionutils.h>
#include <needupdateversionwidget.h>
#include <plugin.h>
#include <progressstatusbarwidget.h>
#include <thememanager.h>
#include <vaboutdata.h>
#include <vactioncollection.h>
#include <vactionmenu.h>
#include <vcolorschememanager.h>
#include <vcolorschememenu.h>
#include <vcommandlauncherjob.h>
#include <vconfiggroup.h>
#include <vdialogjobuidelegate.h>
#include <vedittoolbar.h>
#include <vhelpclient.h>
#include <vlocalizedstring.h>
#include <vmessagebox.h>
#include <vopenurljob.h>
#include <vpart.h>
#include <vpartmanager.h>
#include <vsharedconfig.h>
#include <vshortcutsdialog.h>
#include <vsqueezedtextlabel.h>
#include <vstandardaction.h>
#include <vswitchlanguagedialog.h>
#include <vtoolbar.h>
#include <verifynewversionwidget.h>

#include <QApplication>
#include <QDBusConnection>
#include <QDesktopServices>
#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QStandardPaths>
#include <QSysInfo>
#include <QWhatsThis>
#include <QDate>
#include <QFontDatabase>
#include <QMenuBar>
#include <QScopedValueRollback>
#include <QScreen>
#include <QSplitter>
#include <QStackedWidget>
#include <QStatusBar>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

using namespace Qt::Literals::StringLiterals;

namespace Velmora {

namespace {

const auto navigatorActionList = u"navigator_actionlist"_s;
// Serves both as the folder name below "help/" where openHandbook() looks and as the query of the
// introduction page's manual link.
const auto velmoraHelpId = u"org.zuq.velmora"_s;
const auto downloadLocation = u"https://apps.zuq.org/velmora/download/"_s;
// Where faults are reported when neither the settings nor the about data name a place.
const auto bugTracker = u"https://apps.zuq.org/velmora/bugs/"_s;

// The layout group of the window while `plugin` is selected.
VConfigGroup pluginWindowSettings(const VelmoraInterface::Plugin *plugin)
{
    // The identifier is appended without a separator: a plugin "mail" gets the group
    // "MainWindowmail". The plain group "MainWindow" is the one the constructor applies before the
    // plugins' own.
    return VSharedConfig::openConfig()->group(u"MainWindow"_s + plugin->identifier());
}

VelmoraInterface::Plugin *pluginOfAction(const QAction *action)
{
    // Reads back the pointer that addPlugin() stored in the action. An action without such data
    // gives null, so the sort in loadPlugins() relies on m_pluginActions holding plugin actions
    // alone.
    return action->data().value<VelmoraInterface::Plugin *>();
}

void setHelpText(QAction *action, const QString &text)
{
    action->setStatusTip(text);
    action->setToolTip(text);
    // A what's-this text set earlier is kept, so callers with a longer text must set it before
    // they call this; the status tip and the tool tip are replaced in any case.
    if (action->whatsThis().isEmpty()) {
        action->setWhatsThis(text);
    }
}

} // namespace

// The order matters: initGUI() makes the widgets and actions, initObject() loads plugins into
// them, and the switch actions are plugged once they are all there and sorted.
MainWindow::MainWindow()
    : VelmoraInterface::Core(nullptr, {})
    , m_verifyNewVersion(new Trellum::VerifyNewVersionWidget(this))
{
    // Before the first icon is looked up.
    IconTheme::useChosenTheme();
    setWindowIcon(QIcon::fromTheme(u"velmora"_s));

    // A selection that arrives over the bus is put off by selectPlugin(const QString &), so the
    // caller gets its reply before the plugin is loaded.
    QDBusConnection::sessionBus().registerObject(u"/VelmoraInterface"_s, this, QDBusConnection::ExportScriptableSlots);

    initGUI();
    initObject();

    plugSwitchActions();

    // The size a first start opens with; a stored size replaces it.
    resize(QSize(1024, 720).boundedTo(screen()->availableSize()));
    applyMainWindowSettings(VSharedConfig::openConfig()->group(u"MainWindow"_s));
    setAutoSaveSettings(u"MainWindow"_s, true);

    // Passing true keeps the hint about the hidden menu bar from popping up at each start of a
    // user who hid it.
    slotToggleMenubar(true);
}

// Saves first and deletes afterwards: the layout and the active plugin can be read only while
// m_currentPlugin and the splitter are still there.
MainWindow::~MainWindow()
{
    const VSharedConfig::Ptr config = VSharedConfig::openConfig();
    if (m_currentPlugin) {
        VConfigGroup group = pluginWindowSettings(m_currentPlugin);
        saveMainWindowSettings(group);
    }
    // Takes the current part's entries out of the window while that part still exists; deleting
    // the host below deletes the plugins and their parts.
    createGUI(nullptr);
    saveSettings();
    Prefs::self()->save();
    config->sync();

    delete m_sidePane;
    m_sidePane = nullptr;
    // Deleting a plugin deletes its part; no current plugin may point at it meanwhile.
    m_currentPlugin = nullptr;
    delete m_pluginHost;
    // pluginList() tests this pointer, so a call that comes after this point gets an empty list.
    m_pluginHost = nullptr;
}

// The shell's own actions have to be in the collection before createGUI() builds the menus and
// toolbars that velmoraui.rc describes. The plugins' switch actions follow later through
// plugSwitchActions().
void MainWindow::initGUI()
{
    initWidgets();
    setupActions();
    VStandardAction::keyBindings(this, &MainWindow::configureShortcuts, actionCollection());
    VStandardAction::configureToolbars(this, &MainWindow::configureToolbars, actionCollection());
    setupAppearanceActions();
    // The description is the shell's, whatever the application object is called.
    setComponentName(u"velmora"_s);
    setComponentDisplayName(i18n("Velmora"));
    setXMLFile(u"velmoraui.rc"_s);
    setStandardToolBarMenuEnabled(true);
    createGUI(nullptr);

    if (VToolBar *navigatorToolBar = findToolBar("navigatorToolBar")) {
        // The toolbar runs against the window's direction, so in a left-to-right window the first
        // plugged action stands at the right end. This goes with the heaviest-first order of
        // m_pluginActions: the lightest plugin ends up at the left.
        navigatorToolBar->setLayoutDirection(layoutDirection() == Qt::LeftToRight ? Qt::RightToLeft : Qt::LeftToRight);
        navigatorToolBar->setMinimumWidth(navigatorToolBar->sizeHint().width());
    } else {
        qCCritical(VELMORA_LOG) << "Unable to find navigatorToolBar, probably velmoraui.rc is missing";
    }
}

void MainWindow::initWidgets()
{
    auto *centralWidget = new QWidget(this);
    auto *layout = new QVBoxLayout(centralWidget);
    layout->setContentsMargins({});
    layout->setSpacing(0);
    setCentralWidget(centralWidget);

    // The banner goes into the layout before the splitter and so stands above it. It is made only
    // for a build already called obsolete; otherwise the layout holds the splitter alone.
    if (Trellum::NeedUpdateVersionUtils::checkVersion()) {
        // The date this build was made from; a fixed date would call every build obsolete
        // six months after it.
        const auto status = Trellum::NeedUpdateVersionUtils::obsoleteVersionStatus(QStringLiteral(VELMORA_RELEASE_DATE), QDate::currentDate());
        if (status != Trellum::NeedUpdateVersionUtils::ObsoleteVersion::NotObsoleteYet) {
            auto *banner = new Trellum::NeedUpdateVersionWidget(centralWidget);
            layout->addWidget(banner);
            banner->setObsoleteVersion(status);
        }
    }

    m_splitter = new QSplitter(centralWidget);
    layout->addWidget(m_splitter);
    connect(m_splitter, &QSplitter::splitterMoved, this, &MainWindow::slotSplitterMoved);

    m_sidePane = new IconSidePane(this, m_splitter);
    m_splitter->addWidget(m_sidePane);
    // selectPlugin() is overloaded for a pointer and a name, so the connection has to say which
    // one it means.
    connect(m_sidePane, &SidePaneBase::pluginSelected, this,
            qOverload<VelmoraInterface::Plugin *>(&MainWindow::selectPlugin));

    m_partsStack = new QStackedWidget(m_splitter);
    m_splitter->addWidget(m_partsStack);
    m_partsStack->layout()->setSpacing(0);
    initAboutScreen();
    // No view exists yet, so the box merely keeps this page. initObject() replaces it with the
    // introduction once the plugins are loaded.
    paintAboutScreen(u"loading_velmora.html"_s, {});

    auto *progress = new VPIM::ProgressStatusBarWidget(statusBar(), this);
    m_statusLabel = new VSqueezedTextLabel(i18nc("@info:status", " Initializing..."), statusBar());
    m_statusLabel->setTextElideMode(Qt::ElideRight);
    m_statusLabel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    statusBar()->addWidget(m_statusLabel, 10);
    statusBar()->addPermanentWidget(progress->littleProgress(), 0);

    // The stack of views cannot be dragged shut, but the side pane at index 0 can: a width of 0 is
    // what the side bar code takes as hidden.
    m_splitter->setCollapsible(1, false);
    // A wider or narrower window changes the plugin's view, not the side pane.
    m_splitter->setStretchFactor(0, 0);
    m_splitter->setStretchFactor(1, 1);
}

void MainWindow::initAboutScreen()
{
    m_introductionBox = new IntroductionBox(m_partsStack);
    // Has to be the first widget added to the stack: showHandbookPage() and slotShowIntroduction()
    // reach the box by index 0.
    m_partsStack->addWidget(m_introductionBox);
    m_partsStack->setCurrentWidget(m_introductionBox);
    // Queued: a link may close the window, which must not happen inside the web page's
    // navigation handling.
    connect(m_introductionBox, &IntroductionBox::openUrl, this, &MainWindow::slotOpenUrl, Qt::QueuedConnection);
}

// Renders one template of the splash theme and hands the HTML to the introduction box. When the
// theme is not found, the box keeps the page it had.
void MainWindow::paintAboutScreen(const QString &templateName, const QVariantHash &pageData)
{
    const Themara::ThemeManager manager(u"splashPage"_s, u"splash.theme"_s, nullptr, u"lettrino/about/"_s, QString(), nullptr);
    const Themara::Theme theme = manager.theme(u"default"_s);
    if (!theme.isValid()) {
        qCDebug(VELMORA_LOG) << "Theme error: failed to find splash theme";
        return;
    }
    // The trailing slash marks the base as a folder. Without it, the last part of the path would
    // be taken for a file name and dropped when the page's relative links are resolved.
    m_introductionBox->setHtml(theme.render(templateName, pageData, QByteArrayLiteral("velmora")),
                               QUrl::fromLocalFile(theme.absolutePath() + u'/'));
}

// Gathers what the introduction template is filled with. The "exec:" links are commands for
// slotOpenUrl(): "exec:/help?" with an id opens a handbook and "exec:/enrolla" starts the account
// setup, while the web link is opened as an ordinary address.
QVariantHash MainWindow::introductionData()
{
    const auto link = [](const QString &url, const QString &icon, const QString &title, const QString &subtext) {
        return QVariantHash{{u"url"_s, url}, {u"icon"_s, icon}, {u"title"_s, title}, {u"subtext"_s, subtext}};
    };
    const QVariantList links{
        link(u"exec:/help?"_s + velmoraHelpId, u"help-contents"_s, i18n("Read Manual"),
             i18n("Learn more about Velmora and its components")),
        link(u"https://apps.zuq.org/velmora/"_s, u"velmora"_s, i18n("Visit Velmora Website"),
             i18n("Access online resources and tutorials")),
        link(u"exec:/enrolla"_s, u"tools-wizard"_s, i18n("Setup your Accounts"), i18n("Prepare Velmora for use")),
    };
    // The page takes the colours of the application's scheme, whatever the desktop prefers.
    const QPalette palette = QApplication::palette();
    // The Active group is named outright, so a page drawn while the window is in the background
    // has the same colours. name() gives the "#rrggbb" form that style sheets read.
    const auto colour = [&palette](QPalette::ColorRole role) {
        return palette.color(QPalette::Active, role).name();
    };
    const QVariantHash colours{
        {u"background"_s, colour(QPalette::Window)}, {u"card"_s, colour(QPalette::Base)},
        {u"text"_s, colour(QPalette::WindowText)},   {u"muted"_s, colour(QPalette::PlaceholderText)},
        {u"accent"_s, colour(QPalette::Highlight)},  {u"accentText"_s, colour(QPalette::HighlightedText)},
        {u"border"_s, colour(QPalette::Mid)},
    };
    return {
        {u"colors"_s, colours},
        {u"icon"_s, u"velmora"_s},
        {u"name"_s, i18n("Velmora")},
        {u"subtitle"_s, i18n("The Zuq Personal Information Management Suite.")},
        {u"version"_s, VAboutData::applicationData().version()},
        {u"links"_s, links},
    };
}

void MainWindow::setupActions()
{
    VStandardAction::quit(this, &MainWindow::slotQuit, actionCollection());

    // An action and a menu in one: addPlugin() and forgetPlugin() add and remove the entries,
    // while triggering the action itself runs the entry that firstNewAction() picks.
    m_newActions = new VActionMenu(i18nc("@title:menu create new pim items (message,calendar,to-do,etc.)", "New"), this);
    actionCollection()->addAction(u"action_new"_s, m_newActions);
    VActionCollection::setDefaultShortcuts(m_newActions, QKeySequence::keyBindings(QKeySequence::New));
    connect(m_newActions, &QAction::triggered, this, &MainWindow::slotNewClicked);

    // Each icon falls back on a name of the freedesktop icon naming specification, which every
    // theme has; the first names are those of desktops that know them.
    auto *configure = new QAction(QIcon::fromTheme(u"configure"_s, QIcon::fromTheme(u"preferences-system"_s)),
                                  i18nc("@action:inmenu", "Configure Velmora..."), this);
    actionCollection()->addAction(u"settings_configure_velmora"_s, configure);
    configure->setWhatsThis(i18nc("@info:whatsthis", "You will be presented with a dialog where you can configure Velmora."));
    setHelpText(configure, i18nc("@info:status", "Configure Velmora"));
    connect(configure, &QAction::triggered, this, &MainWindow::slotPreferences);

    auto *introduction = new QAction(QIcon::fromTheme(u"velmora"_s), i18nc("@action:inmenu", "&Velmora Introduction"), this);
    actionCollection()->addAction(u"help_introduction"_s, introduction);
    introduction->setWhatsThis(i18nc("@info:whatsthis", "Choose this option to see the Velmora Introduction page."));
    setHelpText(introduction, i18nc("@info:status", "Show the Velmora Introduction page"));
    connect(introduction, &QAction::triggered, this, &MainWindow::slotShowIntroduction);

    m_showHideSideBarAction = new QAction(QIcon::fromTheme(u"zoom-fit-width"_s, QIcon::fromTheme(u"format-indent-more"_s)),
                                          i18nc("@action:inmenu", "Show Sidebar"), this);
    actionCollection()->addAction(u"hide_show_sidebar"_s, m_showHideSideBarAction);
    VActionCollection::setDefaultShortcut(m_showHideSideBarAction, QKeySequence(Qt::Key_F9));
    m_showHideSideBarAction->setCheckable(true);
    m_showHideSideBarAction->setChecked(Prefs::sideBarOpen());
    m_showHideSideBarAction->setWhatsThis(i18nc("@info:whatsthis", "Allows you to show or hide the component sidebar as desired."));
    setHelpText(m_showHideSideBarAction, i18nc("@info:status", "Hide/Show the component sidebar"));
    // Connected to triggered(), which setChecked() does not emit. So showHideSideBar() and
    // slotSplitterMoved() can bring the check mark up to date without starting the slot again.
    connect(m_showHideSideBarAction, &QAction::triggered, this, &MainWindow::slotShowHideSideBar);

    m_fullScreenAction = VStandardAction::fullScreen(this, &MainWindow::slotFullScreen, this, actionCollection());
    VActionCollection::setDefaultShortcut(m_fullScreenAction, QKeySequence(Qt::Key_F11));

    m_showMenuBarAction = VStandardAction::create(VStandardAction::ShowMenubar, actionCollection());
    // Checked from the setting before any plugin is selected: selecting makes the menu bar
    // follow the action and stores the action's state.
    m_showMenuBarAction->setChecked(Prefs::showMenuBar());
    // triggered() passes the new checked state on as suppressWarning. Unchecking gives false, so
    // hiding the menu bar may bring up the hint; checking gives true, and showing it needs no
    // hint.
    connect(m_showMenuBarAction, &QAction::triggered, this, &MainWindow::slotToggleMenubar);

    // Every system the banner may call obsolete gets a place to update from.
    m_verifyNewVersion->addOsUrlInfo(Trellum::VerifyNewVersionWidget::OsVersion::Windows, downloadLocation + u"windows/"_s);
    m_verifyNewVersion->addOsUrlInfo(Trellum::VerifyNewVersionWidget::OsVersion::MacOs, downloadLocation + u"macos/"_s);
    m_verifyNewVersion->addOsUrlInfo(Trellum::VerifyNewVersionWidget::OsVersion::Linux, downloadLocation + u"linux/"_s);
    // The release date has to be written as year, month and day with dots, such as 2030.01.31. Any
    // other form gives an invalid date here.
    m_verifyNewVersion->setBuildDate(QDate::fromString(QStringLiteral(VELMORA_RELEASE_DATE), u"yyyy.MM.dd"_s));
    actionCollection()->addAction(u"verify_check_version"_s, m_verifyNewVersion->verifyNewVersionAction());

    setupHelpActions();
}

void MainWindow::setupHelpActions()
{
    // An action of the Help menu with its status-bar help and its what's-this help.
    const auto add = [this](const QString &name, const QIcon &icon, const QString &text, const QString &helpText, const QString &whatsThis) {
        auto *action = new QAction(icon, text, this);
        actionCollection()->addAction(name, action);
        action->setWhatsThis(whatsThis);
        setHelpText(action, helpText);
        return action;
    };

    QAction *handbook = add(u"help_contents"_s, QIcon::fromTheme(u"help-contents"_s), i18nc("@action:inmenu", "Velmora &Handbook"),
                            i18nc("@info:status", "Read the handbook of Velmora"),
                            i18nc("@info:whatsthis", "Opens the handbook of Velmora, which explains the window and its components."));
    VActionCollection::setDefaultShortcut(handbook, QKeySequence(Qt::Key_F1));
    connect(handbook, &QAction::triggered, this, [this] {
        openHandbook(velmoraHelpId);
    });

    QAction *whatsThis = add(u"help_whats_this"_s, QIcon::fromTheme(u"help-whatsthis"_s, QIcon::fromTheme(u"dialog-question"_s)),
                             i18nc("@action:inmenu", "What's &This?"), i18nc("@info:status", "Tell what a part of the window is for"),
                             i18nc("@info:whatsthis", "Click on a part of the window after this to be told what it is for."));
    VActionCollection::setDefaultShortcut(whatsThis, QKeySequence(Qt::SHIFT | Qt::Key_F1));
    connect(whatsThis, &QAction::triggered, this, [] {
        QWhatsThis::enterWhatsThisMode();
    });

    QAction *reportBug = add(u"help_report_bug"_s, QIcon::fromTheme(u"tools-report-bug"_s, QIcon::fromTheme(u"mail-send"_s)),
                             i18nc("@action:inmenu", "&Report Bug..."), i18nc("@info:status", "Report a fault of Velmora"),
                             i18nc("@info:whatsthis", "Tells where to report a fault of Velmora, with the details a report needs."));
    connect(reportBug, &QAction::triggered, this, &MainWindow::slotReportBug);

    QAction *aboutVelmora = add(u"help_about_app"_s, QIcon::fromTheme(u"velmora"_s), i18nc("@action:inmenu", "&About Velmora"),
                                i18nc("@info:status", "Show the version, licence and authors of Velmora"),
                                i18nc("@info:whatsthis", "Shows the version, licence and authors of Velmora and the components it runs."));
    connect(aboutVelmora, &QAction::triggered, this, &MainWindow::slotAboutVelmora);

    // Made without a text, since the text names the current plugin; updateAboutPluginAction()
    // below sets it together with the enabled state.
    m_aboutPluginAction = add(u"help_about_plugin"_s, QIcon::fromTheme(u"help-about"_s), QString(),
                              i18nc("@info:status", "Show the version, licence and authors of the component in front"),
                              i18nc("@info:whatsthis", "Shows the version, licence and authors of the component in front."));
    connect(m_aboutPluginAction, &QAction::triggered, this, &MainWindow::slotAboutPlugin);
    updateAboutPluginAction();
}

// Has to run after m_currentPlugin changes in a living window, as selectPlugin() and
// forgetPlugin() make sure of; otherwise the entry would go on naming the earlier component.
void MainWindow::updateAboutPluginAction()
{
    m_aboutPluginAction->setEnabled(m_currentPlugin != nullptr);
    m_aboutPluginAction->setText(m_currentPlugin ? i18nc("@action:inmenu %1 is a component", "About %1", m_currentPlugin->title())
                                                 : i18nc("@action:inmenu", "About the Component"));
}

namespace {

// A licence other than these two gives an empty string rather than a guess.
QString licenceName(VAboutData::License licence)
{
    switch (licence) {
    case VAboutData::License::GPL:
        return i18nc("@info", "GNU General Public License");
    case VAboutData::License::LGPL:
        return i18nc("@info", "GNU Lesser General Public License");
    case VAboutData::License::Unknown:
        break;
    }
    return QString();
}

}

void MainWindow::slotAboutVelmora()
{
    const VAboutData application = VAboutData::applicationData();
    AboutDialog::About about{application.displayName(), application.version(), application.shortDescription(), licenceName(application.license()), application.homepage(), {}, {}};
    for (const VAboutData::Person &author : application.authors()) {
        about.authors.append({author.name, author.emailAddress});
    }
    // qVersion() tells the Qt library the program is running with, which may be newer than the one
    // it was built against.
    about.components.append({u"Qt"_s, QString::fromLatin1(qVersion())});
    for (const VelmoraInterface::Plugin *plugin : pluginList()) {
        const QList<VPluginMetaData> metaData = m_pluginHost->metaData();
        // Metadata and plugins are matched by identifier. A plugin without matching metadata is
        // still listed, with an empty version.
        const auto entry = std::find_if(metaData.cbegin(), metaData.cend(), [plugin](const VPluginMetaData &candidate) {
            return candidate.pluginId() == plugin->identifier();
        });
        about.components.append({plugin->title(), entry == metaData.cend() ? QString() : entry->value(u"Version"_s)});
    }
    auto *dialog = new AboutDialog(about, this);
    // The dialog does not block the window: show() returns at once, and the dialog deletes itself
    // when closed. If the window goes first, it takes the dialog along as its child.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->show();
}

void MainWindow::slotAboutPlugin()
{
    if (!m_currentPlugin) {
        return;
    }
    // Starts with the title alone. Should no metadata match the plugin's identifier, the dialog
    // gets a name and nothing else.
    AboutDialog::About about{m_currentPlugin->title(), {}, {}, {}, {}, {}, {}};
    for (const VPluginMetaData &metaData : m_pluginHost->metaData()) {
        if (metaData.pluginId() != m_currentPlugin->identifier()) {
            continue;
        }
        about.version = metaData.value(u"Version"_s);
        about.description = metaData.description();
        about.licence = metaData.value(u"License"_s);
        about.homepage = metaData.value(u"Website"_s);
        // A missing "Authors" key reads as an empty array, so the list of authors simply stays
        // empty.
        for (const QJsonValue &author : metaData.rawData().value(u"Authors"_s).toArray()) {
            about.authors.append({author.toObject().value(u"Name"_s).toString(), author.toObject().value(u"Email"_s).toString()});
        }
    }
    auto *dialog = new AboutDialog(about, this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->show();
}

// Looks for the address in three places in turn: the "BugAddress" setting, the address in the
// about data, and the built-in tracker when the result is empty.
void MainWindow::slotReportBug()
{
    const VAboutData application = VAboutData::applicationData();
    // Distributors point the reports at their own tracker.
    QString address = Prefs::self()->config()->group(u"Help"_s).readEntry(u"BugAddress"_s, application.bugAddress());
    if (address.isEmpty()) {
        address = bugTracker;
    }
    QStringList components;
    for (const VelmoraInterface::Plugin *plugin : pluginList()) {
        components.append(plugin->title());
    }
    // The line with the program and its version has to stay first: for a mail address,
    // BugReportDialog takes the first line of the details as the subject, for instance "Velmora
    // 6.1".
    const QString details = i18nc("@info bug report: %1 program, %2 version", "%1 %2", application.displayName(), application.version()) + u'\n'
        + i18nc("@info bug report", "Components: %1", components.join(u", "_s)) + u'\n' + u"Qt %1"_s.arg(QString::fromLatin1(qVersion()))
        + u'\n' + QSysInfo::prettyProductName();
    auto *dialog = new BugReportDialog(address, details, this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->show();
}

// Tries three ways in turn: the help centre if its program is installed, then the program the
// desktop opens the HTML page with, and last the introduction box of this window. Without any
// installed page, a status message is all the user gets.
void MainWindow::openHandbook(const QString &application)
{
    if (!QStandardPaths::findExecutable(u"vhelpcenter"_s).isEmpty()) {
        VHelpClient::invokeHelp(QString(), application);
        return;
    }
    // A component without a handbook of its own is covered by Velmora's.
    QString page = QStandardPaths::locate(QStandardPaths::GenericDataLocation, u"help/"_s + application + u"/index.html"_s);
    if (page.isEmpty()) {
        page = QStandardPaths::locate(QStandardPaths::GenericDataLocation, u"help/"_s + velmoraHelpId + u"/index.html"_s);
    }
    if (page.isEmpty()) {
        statusBar()->showMessage(i18nc("@info:status", "No handbook is installed."));
        return;
    }
    const QUrl url = QUrl::fromLocalFile(page);
    if (!QDesktopServices::openUrl(url)) {
        showHandbookPage(url);
    }
}

// Shows a local handbook page in place of the introduction. A file that cannot be read changes
// neither the page nor the view in front; the status bar tells why.
void MainWindow::showHandbookPage(const QUrl &page)
{
    QFile file(page.toLocalFile());
    if (!file.open(QIODevice::ReadOnly)) {
        statusBar()->showMessage(i18nc("@info:status", "The handbook page %1 cannot be read.", page.toLocalFile()));
        return;
    }
    // Removing the file name leaves the folder with its slash, so links and pictures given
    // relative to the page are found beside it.
    m_introductionBox->setHtml(QString::fromUtf8(file.readAll()), page.adjusted(QUrl::RemoveFilename));
    // While this is set, slotOpenUrl() keeps links to local .html files in this box, and
    // slotShowIntroduction() knows that it has to paint the introduction again.
    m_handbookShown = true;
    m_partsStack->setCurrentIndex(0);
}

void MainWindow::setupAppearanceActions()
{
    actionCollection()->addAction(u"colorscheme_menu"_s, VColorSchemeMenu::createMenu(VColorSchemeManager::instance(), this));
    // The introduction page is drawn in the scheme's colours.
    connect(VColorSchemeManager::instance(), &VColorSchemeManager::activeSchemeChanged, this, [this] {
        // introductionData() reads the application's palette anew on each call, which is how the
        // new colours reach the page.
        paintAboutScreen(u"introduction_velmora.html"_s, introductionData());
    });
    VStandardAction::switchApplicationLanguage(this, &MainWindow::slotSwitchApplicationLanguage, actionCollection());
}

// The host's signals are connected before it loads anything, so addPlugin() hears of the plugins
// loaded here. The part manager has to exist before loadSettings(), whose selections create parts
// and make them active.
void MainWindow::initObject()
{
    m_pluginHost = new PluginHost(this, this);
    connect(m_pluginHost, &PluginHost::pluginLoaded, this, &MainWindow::addPlugin);
    connect(m_pluginHost, &PluginHost::aboutToUnload, this, &MainWindow::forgetPlugin);
    m_pluginHost->discover();

    m_partManager = new VParts::PartManager(this);
    connect(m_partManager, &VParts::PartManager::activePartChanged, this, &MainWindow::slotActivePartChanged);

    loadPlugins();
    m_sidePane->updatePlugins();
    loadSettings();
    statusBar()->show();
    slotShowStatusMsg(QString());
    connect(Trellum::BroadcastStatus::instance(), &Trellum::BroadcastStatus::statusMsg, this, &MainWindow::slotShowStatusMsg);

    // Comes after loadSettings(), so a module asked for from outside wins over the active plugin
    // stored in the settings.
    activateInitialPluginModule();

    const QString version = VAboutData::applicationData().version();
    if (Prefs::lastVersionSeen() == version) {
        selectPlugin(m_currentPlugin);
    }
    // Replaces the loading page whether or not the introduction is in front, so it is ready when
    // the user opens it.
    paintAboutScreen(u"introduction_velmora.html"_s, introductionData());
    Prefs::setLastVersionSeen(version);
}

// Used at the start and again by pluginsChanged(). The stable sort keeps plugins of equal weight
// in the order they were added, and the shortcuts are dealt out by position, so they must follow
// the sort.
void MainWindow::loadPlugins()
{
    m_pluginHost->loadEnabled();
    std::stable_sort(m_pluginActions.begin(), m_pluginActions.end(), pluginActionWeightLessThan);
    updateShortcuts();
    m_newActions->setEnabled(!m_pluginHost->plugins().isEmpty());
}

// Gives a newly loaded plugin its places in the window: its entries in the New menu, a switch
// action if it shows in the side bar, and its own GUI client. forgetPlugin() takes back the same
// things, so a change here usually needs its counterpart there.
void MainWindow::addPlugin(VelmoraInterface::Plugin *plugin)
{
    // The editors of shortcuts and toolbars name the plugin as the side pane does.
    plugin->setComponentDisplayName(plugin->title());
    const QList<QAction *> newActions = plugin->newActions();
    for (QAction *action : newActions) {
        qCDebug(VELMORA_LOG) << "Plugging new action" << action->objectName();
        m_newActions->addAction(action);
    }
    if (plugin->showsInSideBar()) {
        auto *action = new QAction(QIcon::fromTheme(plugin->icon()), plugin->title());
        action->setCheckable(true);
        action->setWhatsThis(i18nc("@info:whatsthis", "Switch to plugin %1", plugin->title()));
        // The action now carries a bare pointer to the plugin, which the sort and
        // slotActionTriggered() read. It must therefore leave m_pluginActions before the plugin is
        // deleted.
        action->setData(QVariant::fromValue(plugin));
        connect(action, &QAction::triggered, this, [this, action, identifier = plugin->identifier()] {
            slotActionTriggered(action, identifier);
        });
        actionCollection()->addAction(plugin->identifier(), action);
        m_pluginActions.append(action);
        m_pluginActionMap.insert(plugin, action);
        // What the plugin itself puts in the menus and toolbars belongs with its part: it is
        // shown while the plugin is current. A plugin without a part of its own is never
        // current and keeps its entries in place.
        plugin->setGuiShown(false);
    }
    insertChildClient(plugin);
}

// Runs while the plugin still exists, since it asks the plugin for its actions and its place in
// the side bar. Losing the current plugin leaves none selected; the callers that unload plugins
// then pick another with selectFirstPluginIfNone().
void MainWindow::forgetPlugin(VelmoraInterface::Plugin *plugin)
{
    const QList<QAction *> newActions = plugin->newActions();
    for (QAction *action : newActions) {
        qCDebug(VELMORA_LOG) << "Unplugging New actions" << action->objectName();
        m_newActions->removeAction(action);
    }
    removeChildClient(plugin);
    if (plugin == m_currentPlugin) {
        // Cleared before the GUI is rebuilt and the About entry is updated, so that neither works
        // with a plugin about to go.
        m_currentPlugin = nullptr;
        createGUI(nullptr);
        updateAboutPluginAction();
    }
    if (plugin->showsInSideBar()) {
        QAction *action = m_pluginActionMap.take(plugin);
        m_pluginActions.removeOne(action);
        actionCollection()->removeAction(action);
    }
}

// Unloading makes the host announce the plugin, and forgetPlugin() then clears m_currentPlugin if
// it was the one in front. That is the case in which another plugin is selected here. Returns
// false, with the selection untouched, when the host did not unload it.
bool MainWindow::removePlugin(const QString &name)
{
    if (!m_pluginHost->unload(name)) {
        return false;
    }
    selectFirstPluginIfNone();
    return true;
}

void MainWindow::unloadDisabledPlugins()
{
    m_pluginHost->unloadDisabled();
    selectFirstPluginIfNone();
}

void MainWindow::selectFirstPluginIfNone()
{
    if (m_currentPlugin) {
        return;
    }
    const QList<VelmoraInterface::Plugin *> plugins = pluginList();
    // Plugins outside the side bar are passed over. If no loaded plugin shows there, the window
    // stays without a current one.
    const auto firstInSideBar = std::find_if(plugins.cbegin(), plugins.cend(), [](const VelmoraInterface::Plugin *candidate) {
        return candidate->showsInSideBar();
    });
    if (firstInSideBar != plugins.cend()) {
        selectPlugin(*firstInSideBar);
    }
}

// The switch actions are unplugged first, because unloading removes some of them and loading adds
// and sorts others. They are plugged again as the new list once the side pane knows the changed
// set too.
void MainWindow::pluginsChanged()
{
    unplugActionList(navigatorActionList);
    unloadDisabledPlugins();
    loadPlugins();
    m_sidePane->updatePlugins();
    plugSwitchActions();
}

void MainWindow::plugSwitchActions()
{
    plugActionList(navigatorActionList, m_pluginActions);
}

VelmoraInterface::Plugin *MainWindow::pluginFromName(const QString &name) const
{
    return m_pluginHost->plugin(name);
}

QList<VelmoraInterface::Plugin *> MainWindow::pluginList() const
{
    // The side pane asks while the window is being built.
    return m_pluginHost ? m_pluginHost->plugins() : QList<VelmoraInterface::Plugin *>();
}

bool MainWindow::pluginWeightLessThan(const VelmoraInterface::Plugin *left, const VelmoraInterface::Plugin *right)
{
    return PluginHost::weightLessThan(left, right);
}

// Puts the heavier plugin first, contrary to what the name suggests: weights 10, 20 and 30 are
// sorted as 30, 20, 10. The navigator toolbar lays them out backwards, so 10 comes to stand at its
// beginning.
bool MainWindow::pluginActionWeightLessThan(const QAction *left, const QAction *right)
{
    return pluginOfAction(left)->sortWeight() > pluginOfAction(right)->sortWeight();
}

// Takes a plugin's new part into the window without showing it: the widget joins the stack hidden,
// and selectPlugin() activates and shows it. A part without a widget is handed to the part manager
// alone.
void MainWindow::partLoaded(VelmoraInterface::Plugin *plugin, VParts::Part *part)
{
    part->setComponentDisplayName(plugin->title());
    QWidget *widget = part->widget();
    // A widget already in the stack belongs to a part taken in earlier; adding it a second time is
    // avoided here.
    if (widget && m_partsStack->indexOf(widget) != -1) {
        return;
    }
    if (widget) {
        m_partsStack->addWidget(widget);
    }
    m_partManager->addPart(part, false);
    if (widget) {
        widget->hide();
    }
}

// Brings a plugin to the front: it gets the part, marks the plugin's action and side pane entry,
// activates the part, shows its view, builds its menus and applies its stored layout. Requests
// that do not get that far leave m_currentPlugin as it was, among them a null plugin, one that
// runs on its own, and one whose part cannot be loaded.
void MainWindow::selectPlugin(VelmoraInterface::Plugin *plugin)
{
    // Showing the plugin as current in the side pane makes the pane ask for it once more;
    // that request is the selection already under way.
    if (!plugin || plugin == m_pluginBeingSelected) {
        return;
    }
    // A switch would rebuild the menus and toolbars while an editor is working on them. The
    // request is kept instead, a later one replacing it, and runGuiEditor() carries it out when
    // the editor closes.
    if (m_guiEditorOpen) {
        m_selectionAfterEditor = plugin;
        return;
    }
    if (plugin->runsStandalone()) {
        statusBar()->showMessage(i18nc("@info:status", "Application is running standalone. Foregrounding..."), 1000);
        plugin->raiseStandalone();
        return;
    }

    QApplication::setOverrideCursor(QCursor(Qt::WaitCursor));

    // The layout is saved under the plugin being left, before anything below changes it. When the
    // current plugin is selected again, this also lets applyMainWindowSettings() at the end read
    // back the layout as it is now.
    if (m_currentPlugin) {
        VConfigGroup group = pluginWindowSettings(m_currentPlugin);
        saveMainWindowSettings(group);
    }

    QString error;
    VParts::Part *part = PluginHost::part(plugin, &error);
    if (!part) {
        // Override cursors form a stack, so each way out after the wait cursor was set has to take
        // it off once. Here that comes before the error box, which waits for the user.
        QApplication::restoreOverrideCursor();
        VMessageBox::error(this, i18nc("@info", "Cannot load part for %1.", plugin->title()) + u'\n' + error);
        m_sidePane->updatePlugins();
        return;
    }

    // The old action is unchecked before the new one is checked. If both are the same plugin, the
    // action still ends up checked.
    if (m_currentPlugin) {
        if (QAction *action = m_pluginActionMap.value(m_currentPlugin)) {
            action->setChecked(false);
        }
    }
    if (QAction *action = m_pluginActionMap.value(plugin)) {
        action->setChecked(true);
    }

    // Has to come before the new part is activated and shown, which moves the focus, and while
    // m_currentPlugin still names the plugin being left.
    rememberFocus();

    {
        // Marks the selection as under way just for this block; the earlier value comes back when
        // the block is left, however that happens.
        const QScopedValueRollback<VelmoraInterface::Plugin *> selecting(m_pluginBeingSelected, plugin);
        m_sidePane->showCurrentPlugin(plugin->identifier());
    }

    plugin->aboutToSelect();
    m_partManager->setActivePart(part, nullptr);

    if (QWidget *view = part->widget()) {
        m_partsStack->setCurrentWidget(view);
        view->show();

        QWidget *focusWidget = view;
        // Without an entry for this plugin the view itself gets the focus. An entry whose widget
        // reads as null leaves the focus where it is.
        const auto remembered = m_focusWidgets.constFind(plugin->identifier());
        if (remembered != m_focusWidgets.cend()) {
            focusWidget = remembered->data();
        }
        if (focusWidget) {
            focusWidget->setFocus(Qt::OtherFocusReason);
        }

        // The earlier plugin's entries are hidden before the new ones are shown, so the two sets
        // do not stand in the menus together. Selecting the current plugin again skips the hiding.
        if (m_currentPlugin && m_currentPlugin != plugin) {
            m_currentPlugin->setGuiShown(false);
        }
        m_currentPlugin = plugin;
        plugin->setGuiShown(true);

        // A part may set a title of its own while its GUI is built. If the title is still the same
        // afterwards, it gets the general form, such as "Mail - Velmora".
        const QString oldTitle = windowTitle();
        createGUI(part);
        plugin->shortcutsUpdated();
        if (windowTitle() == oldTitle) {
            setWindowTitle(i18nc("@title:window Plugin dependent window title", "%1 - Velmora", plugin->title()));
        }

        updateNewAction(plugin);
        updateAboutPluginAction();
    }

    // Adding a toolbar the window already has moves it to the end of its area, and so behind
    // toolbars that came with the part. A hidden toolbar, or one at the left or right side, is
    // left alone.
    if (VToolBar *navigatorToolBar = findToolBar("navigatorToolBar")) {
        const Qt::ToolBarArea area = toolBarArea(navigatorToolBar);
        if (!navigatorToolBar->isHidden() && (area == Qt::TopToolBarArea || area == Qt::BottomToolBarArea)) {
            addToolBar(area, navigatorToolBar);
        }
    }

    // Comes after createGUI(), because the stored layout also places toolbars that exist only once
    // the part's GUI is built.
    applyMainWindowSettings(pluginWindowSettings(plugin));
    // The plugin's layout was saved with the menu bar as it was then; the menu bar follows
    // the setting, which the action shows, whatever the plugin saw last.
    slotToggleMenubar(true);

    QApplication::restoreOverrideCursor();
}

void MainWindow::selectPlugin(const QString &pluginName)
{
    if (calledFromDBus()) {
        // The reply goes out when this returns; the selection, and any error box it shows,
        // comes after it. The name is looked up then, as plugins may come and go meanwhile.
        QMetaObject::invokeMethod(
            this,
            [this, pluginName] {
                selectPlugin(pluginFromName(pluginName));
            },
            Qt::QueuedConnection);
        return;
    }
    selectPlugin(pluginFromName(pluginName));
}

// Keeps the focused widget for selectPlugin() to return to. Focus outside the part's view, for
// instance in the side pane, is not recorded, so an earlier entry for the plugin stays.
void MainWindow::rememberFocus()
{
    if (!m_currentPlugin || !m_currentPlugin->part()) {
        return;
    }
    QWidget *focusWidget = QApplication::focusWidget();
    const QWidget *partWidget = m_currentPlugin->part()->widget();
    if (focusWidget && partWidget && partWidget->isAncestorOf(focusWidget)) {
        m_focusWidgets.insert(m_currentPlugin->identifier(), focusWidget);
    }
}

// Prefers the given plugin's first action, then takes the first one found in the order of the
// plugin list, and gives null when no plugin has any. updateNewAction() and slotNewClicked() both
// ask here, which keeps the look of the New button in step with what it does.
QAction *MainWindow::firstNewAction(VelmoraInterface::Plugin *preferred) const
{
    if (preferred && !preferred->newActions().isEmpty()) {
        return preferred->newActions().constFirst();
    }
    for (const VelmoraInterface::Plugin *plugin : pluginList()) {
        const QList<QAction *> newActions = plugin->newActions();
        if (!newActions.isEmpty()) {
            return newActions.constFirst();
        }
    }
    return nullptr;
}

void MainWindow::updateNewAction(VelmoraInterface::Plugin *plugin)
{
    // With no action to show, the button keeps the icon and text it had.
    if (const QAction *action = firstNewAction(plugin)) {
        m_newActions->setIcon(action->icon());
        m_newActions->setText(action->text());
        m_newActions->setWhatsThis(action->whatsThis());
    }
}

void MainWindow::slotNewClicked()
{
    if (QAction *action = firstNewAction(m_currentPlugin)) {
        action->trigger();
    }
}

void MainWindow::slotActionTriggered(QAction *action, const QString &identifier)
{
    // A click toggles a checkable action, so clicking the plugin already in front would take its
    // check mark away; this puts it back.
    action->setChecked(true);
    if (!identifier.isEmpty()) {
        // The side pane answers with pluginSelected when this changes its current plugin, and that
        // signal leads to selectPlugin().
        m_sidePane->showCurrentPlugin(identifier);
    }
    // The side pane says nothing for the plugin that is current already, whose view the
    // introduction page may hide.
    if (m_currentPlugin && pluginOfAction(action) == m_currentPlugin) {
        selectPlugin(m_currentPlugin);
    }
}

void MainWindow::slotActivePartChanged(VParts::Part *part)
{
    // Without an active part, the window falls back to its own menus and toolbars.
    if (!part) {
        createGUI(nullptr);
        return;
    }
    qCDebug(VELMORA_LOG) << "Part activated:" << part << "with stack id." << m_partsStack->indexOf(part->widget());
    statusBar()->clearMessage();
}

void MainWindow::updateShortcuts()
{
    const qsizetype count = m_pluginActions.size();
    for (qsizetype i = 0; i < count; ++i) {
        QAction *action = m_pluginActions.at(i);
        // Numbers run backwards through the list because it is sorted heaviest first: of three
        // actions, the one at index 0 gets Ctrl+3 and the one at index 2 gets Ctrl+1. In a
        // left-to-right window the toolbar thus reads 1, 2, 3 from the left.
        const QKeySequence shortcut(u"Ctrl+%1"_s.arg(count - i));
        VActionCollection::setDefaultShortcut(action, shortcut);
        action->setProperty("_k_DefaultShortcut", QVariant::fromValue(QList<QKeySequence>{shortcut}));
    }
}

// May be called before or after the plugins are loaded. Beforehand the name is merely stored and
// initObject() acts on it; afterwards the module is selected at once. The same name given twice in
// a row does nothing the second time.
void MainWindow::setInitialActivePluginModule(const QString &module)
{
    if (m_initialActiveModule != module) {
        m_initialActiveModule = module;
        activateInitialPluginModule();
    }
}

void MainWindow::activateInitialPluginModule()
{
    const QList<VelmoraInterface::Plugin *> plugins = pluginList();
    if (m_initialActiveModule.isEmpty() || plugins.isEmpty()) {
        return;
    }
    for (VelmoraInterface::Plugin *plugin : plugins) {
        const QString identifier = plugin->identifier();
        // A part of the identifier is enough: "mail" also finds "velmora_mailplugin". If several
        // plugins match, the first in the plugin list is taken.
        if (!identifier.isEmpty() && identifier.contains(m_initialActiveModule)) {
            selectPlugin(plugin);
            return;
        }
    }
}

void MainWindow::loadSettings()
{
    // The width the user gave the side pane, which it gets again when shown.
    const QList<int> sizes = Prefs::sidePaneSplitter();
    // A stored width of 0 means that the pane was hidden when the sizes were saved. It is not
    // taken over, or showing the pane again would give it no width.
    if (sizes.size() == 2 && sizes.constFirst() > 0) {
        m_sideBarWidth = sizes.constFirst();
    }
    showHideSideBar(Prefs::sideBarOpen());
    // Selecting creates the parts of the plugins that want to be ready from the start.
    const QList<VelmoraInterface::Plugin *> preload = m_pluginHost->preloadPlugins();
    for (VelmoraInterface::Plugin *plugin : preload) {
        // Each selection puts its plugin in front for a moment; the stored active plugin is
        // selected after the loop and so normally ends up there.
        selectPlugin(plugin);
    }
    selectPlugin(Prefs::activePlugin());
}

// The sizes are those of the side pane and the view, for instance 200 and 824, or 0 and 1024 with
// the pane hidden. Without a current plugin, the name stored earlier is left as it is.
void MainWindow::saveSettings()
{
    Prefs::self()->sidePaneSplitterItem()->setValue(m_splitter->sizes());
    if (m_currentPlugin) {
        Prefs::self()->activePluginItem()->setValue(m_currentPlugin->identifier());
    }
}

// Saves the present state first, as loadSettings() would otherwise go back to the side pane width
// and the plugin stored some time ago.
void MainWindow::updateConfig()
{
    qCDebug(VELMORA_LOG) << "Applying the settings again";
    saveSettings();
    loadSettings();
}

void MainWindow::slotPreferences()
{
    // The dialog is built at the first call and found again as a direct child of the window later,
    // so its pages are gathered and its signal connected once for as long as it exists.
    auto *dialog = findChild<VelmoraConfigureDialog *>(QString(), Qt::FindDirectChildrenOnly);
    if (!dialog) {
        dialog = new VelmoraConfigureDialog(this);
        connect(dialog, &VelmoraVCMultiDialog::configCommitted, this, [this](const QString &componentName) {
            // The shell's own settings; the plugins follow their settings themselves.
            if (componentName == u"vcm_velmora") {
                updateConfig();
            }
        });

        const QList<VPluginMetaData> shellModule = VPluginMetaData::findPlugins(u"pim6/vcms/velmora"_s, [](const VPluginMetaData &metaData) {
            return metaData.pluginId() == u"vcm_velmora";
        });
        if (shellModule.isEmpty()) {
            qCWarning(VELMORA_LOG) << "The shell's configuration module vcm_velmora is not installed";
        } else {
            dialog->addModulePage(shellModule.constFirst());
        }

        // Lower weights come first, and a plugin without the key counts as 0. Together with the
        // stable sorts, equal weights keep the order in which they were found.
        const auto weightLessThan = [](const VPluginMetaData &left, const VPluginMetaData &right) {
            return left.rawData().value(u"X-ZUQ-Weight"_s).toInt(0) < right.rawData().value(u"X-ZUQ-Weight"_s).toInt(0);
        };
        // A copy: the order of the pages is no reason to change the order plugins load in.
        QList<VPluginMetaData> components = m_pluginHost->metaData();
        std::stable_sort(components.begin(), components.end(), weightLessThan);
        for (const VPluginMetaData &component : std::as_const(components)) {
            const QString moduleNamespace = component.value(u"X-ZUQ-ConfigModuleNamespace"_s);
            // A component that names no namespace has no configuration modules to look up and gets
            // no page.
            if (moduleNamespace.isEmpty()) {
                continue;
            }
            QList<VPluginMetaData> modules = VPluginMetaData::findPlugins(moduleNamespace);
            std::stable_sort(modules.begin(), modules.end(), weightLessThan);
            dialog->registerPluginModules(component, modules);
        }
    }
    dialog->show();
    dialog->raise();
    dialog->activateWindow();
}

// Hands the session back to the plugins that saveProperties() listed. Plugins running on their own
// are skipped, as are listed ones that are not loaded now.
void MainWindow::readProperties(const VConfigGroup &config)
{
    const QStringList activePlugins = config.readEntry(u"ActivePlugins"_s, QStringList());
    if (activePlugins.isEmpty()) {
        return;
    }
    for (VelmoraInterface::Plugin *plugin : pluginList()) {
        if (!plugin->runsStandalone() && activePlugins.contains(plugin->identifier())) {
            plugin->restoreSession(config);
        }
    }
}

// Lists and saves the plugins that are both enabled and loaded. They all write into the same
// group, so their keys, and "ActivePlugins" here, must not collide.
void MainWindow::saveProperties(VConfigGroup &config)
{
    QStringList activePlugins;
    for (const VPluginMetaData &metaData : m_pluginHost->metaData()) {
        if (!PluginHost::isEnabled(metaData)) {
            continue;
        }
        if (VelmoraInterface::Plugin *plugin = pluginFromName(metaData.pluginId())) {
            activePlugins.append(plugin->identifier());
            plugin->saveSession(config);
        }
    }
    config.writeEntry(u"ActivePlugins"_s, activePlugins);
}

bool MainWindow::event(QEvent *event)
{
    // The introduction page's web engine takes seconds to show its first page, too long for
    // the start of the window and for a user who opens the page. So it starts once the window
    // has drawn its first frame, when the event loop has nothing else to do.
    if (event->type() == QEvent::Paint && !m_introductionPreloadScheduled) {
        m_introductionPreloadScheduled = true;
        QTimer::singleShot(0, this, [this] {
            m_introductionBox->preload();
        });
    }
    return VelmoraInterface::Core::event(event);
}

// The plugins are asked one after another, and the first that refuses keeps the window open; those
// after it are not asked. Saving a session and slotQuit() go past the question altogether.
bool MainWindow::queryClose()
{
    if (qApp->isSavingSession() || m_reallyClose) {
        return true;
    }
    const QList<VelmoraInterface::Plugin *> plugins = pluginList();
    return std::all_of(plugins.cbegin(), plugins.cend(), [](const VelmoraInterface::Plugin *plugin) {
        return plugin->runsStandalone() || plugin->canClose();
    });
}

void MainWindow::slotQuit()
{
    // Has to be set before close(), which calls queryClose().
    m_reallyClose = true;
    close();
}

// Hiding remembers the width and sets it to 0; showing gives it back. With sizes of 200 and 824,
// hiding stores 200, and the splitter hands the freed space to the view. The setting and the check
// mark follow in both cases.
void MainWindow::showHideSideBar(bool show)
{
    QList<int> sizes = m_splitter->sizes();
    if (sizes.isEmpty()) {
        return;
    }
    if (show) {
        sizes[0] = m_sideBarWidth;
    } else {
        // At least 10 is remembered, so that showing the pane later gives it a width that can be
        // seen.
        m_sideBarWidth = std::max(sizes.at(0), 10);
        sizes[0] = 0;
    }
    m_splitter->setSizes(sizes);
    Prefs::setSideBarOpen(show);
    m_showHideSideBarAction->setChecked(show);
}

QString MainWindow::showHideSideBarMessage(bool hidden) const
{
    if (!hidden) {
        return QString();
    }
    return i18nc("@info:status", "Sidebar is hidden. Show the sidebar again using the %1 key.",
                 m_showHideSideBarAction->shortcut().toString(QKeySequence::NativeText));
}

void MainWindow::slotShowHideSideBar()
{
    const QList<int> sizes = m_splitter->sizes();
    if (sizes.isEmpty()) {
        return;
    }
    // The actual width decides, not the action's check mark, which the click has already toggled.
    // After the switch, a pane that was open is the hidden one, so the same value serves as
    // "hidden" for the message.
    const bool open = sizes.at(0) != 0;
    showHideSideBar(!open);
    statusBar()->showMessage(showHideSideBarMessage(open));
}

void MainWindow::slotSplitterMoved(int pos, int index)
{
    // Handle 1 lies between the side pane and the view, so its position is the width of the pane.
    if (index != 1) {
        return;
    }
    // Dragged shut or open, the side bar is as hidden or shown as through its toggle, also at
    // the next start; the width it had open is the one it gets back.
    const bool open = pos != 0;
    if (open) {
        m_sideBarWidth = pos;
    }
    // The signal comes again and again during a drag; the setting is written only when the pane
    // goes from open to shut or back.
    if (open != m_showHideSideBarAction->isChecked()) {
        m_showHideSideBarAction->setChecked(open);
        Prefs::setSideBarOpen(open);
    }
    statusBar()->showMessage(showHideSideBarMessage(!open));
}

void MainWindow::slotToggleMenubar(bool suppressWarning)
{
    // menuWidget() gives null when the window has no menu bar, whereas menuBar() would create an
    // empty one.
    QMenuBar *bar = qobject_cast<QMenuBar *>(menuWidget());
    if (!bar) {
        return;
    }
    if (m_showMenuBarAction->isChecked()) {
        bar->show();
    } else {
        const VToolBar *mainToolBar = toolBar(u"mainToolBar"_s);
        // With the main toolbar in sight, the user still has a place to act from, so the hint is
        // kept for the case where neither would be left.
        if (!suppressWarning && !(mainToolBar && mainToolBar->isVisible())) {
            const QString shortcut = m_showMenuBarAction->shortcut().toString(QKeySequence::NativeText);
            VMessageBox::information(this,
                                     i18n("<qt>This will hide the menu bar completely. You can show it again by typing %1.</qt>", shortcut),
                                     i18nc("@title:window", "Hide menu bar"), u"HideMenuBarWarning"_s);
        }
        bar->hide();
    }
    Prefs::setShowMenuBar(m_showMenuBarAction->isChecked());
}

void MainWindow::slotFullScreen(bool on)
{
    // Only the full-screen flag is changed; others, such as maximized, stay and apply again
    // afterwards.
    setWindowState(on ? (windowState() | Qt::WindowFullScreen) : (windowState() & ~Qt::WindowFullScreen));
    QMenuBar *bar = menuBar();
    if (on) {
        // Puts a way out of full screen into the corner of the menu bar, where it runs the same
        // action as the menu entry.
        auto *button = new QToolButton(bar);
        button->setDefaultAction(m_fullScreenAction);
        button->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Ignored);
        button->setFont(QFontDatabase::systemFont(QFontDatabase::SmallestReadableFont));
        button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        bar->setCornerWidget(button, Qt::TopRightCorner);
        button->setVisible(true);
    } else if (QWidget *corner = bar->cornerWidget(Qt::TopRightCorner)) {
        // Deleted later rather than at once, since a click on this very button may be what led
        // here.
        corner->deleteLater();
    }
}

VToolBar *MainWindow::findToolBar(const char *name) const
{
    return findChild<VToolBar *>(QString::fromLatin1(name));
}

// Holds back plugin selections while the editor runs. The flag is cleared before the waiting
// selection is carried out, or selectPlugin() would just store it again; std::exchange() empties
// the slot so that it runs once.
void MainWindow::runGuiEditor(const std::function<void()> &editor)
{
    m_guiEditorOpen = true;
    editor();
    m_guiEditorOpen = false;
    if (VelmoraInterface::Plugin *waiting = std::exchange(m_selectionAfterEditor, nullptr)) {
        selectPlugin(waiting);
    }
}

void MainWindow::configureShortcuts()
{
    runGuiEditor([this] {
        // Dialogs run an event loop of their own, in which something else may delete them; a
        // guard tells.
        QPointer<VShortcutsDialog> dialog = new VShortcutsDialog(this);
        dialog->addCollection(actionCollection(), componentDisplayName());
        if (m_currentPlugin && m_currentPlugin->part()) {
            dialog->addCollection(m_currentPlugin->part()->actionCollection(), m_currentPlugin->part()->componentDisplayName());
        }
        dialog->configure(true);
        // If something deleted the dialog meanwhile, the guard is null, and deleting null does
        // nothing.
        delete dialog;
        // Tested afresh, because the current plugin may have been unloaded while the dialog's
        // event loop ran.
        if (m_currentPlugin && m_currentPlugin->part()) {
            m_currentPlugin->shortcutsUpdated();
        }
    });
}

void MainWindow::configureToolbars()
{
    // The layout is stored before the editor opens, since slotNewToolbarConfig() applies the
    // stored one after rebuilding the GUI. Changes made since the last save would otherwise be
    // lost.
    if (m_currentPlugin) {
        VConfigGroup group = pluginWindowSettings(m_currentPlugin);
        saveMainWindowSettings(group);
    }
    runGuiEditor([this] {
        QPointer<VEditToolBar> editor = new VEditToolBar(guiFactory(), this);
        connect(editor, &VEditToolBar::newToolBarConfig, this, &MainWindow::slotNewToolbarConfig);
        editor->exec();
        delete editor;
    });
}

// The rebuild comes first, then the layout is applied to the toolbars it made, and last the switch
// actions are plugged in again.
void MainWindow::slotNewToolbarConfig()
{
    if (m_currentPlugin) {
        if (VParts::Part *part = m_currentPlugin->part()) {
            createGUI(part);
        }
        applyMainWindowSettings(pluginWindowSettings(m_currentPlugin));
    }
    plugSwitchActions();
}

void MainWindow::slotSwitchApplicationLanguage()
{
    QPointer<VSwitchLanguageDialog> dialog = new VSwitchLanguageDialog(this);
    dialog->exec();
    delete dialog;
}

void MainWindow::slotShowStatusMsg(const QString &message)
{
    if (statusBar() && m_statusLabel) {
        // This label is a normal item of the status bar: a temporary text from showMessage()
        // covers it until that text is cleared or times out.
        m_statusLabel->setText(message);
    }
}

void MainWindow::slotShowIntroduction()
{
    // The page is rendered again only if a handbook page took its place; the flag is cleared in
    // the same step. m_currentPlugin stays as it is, so clicking that plugin brings its view back.
    if (std::exchange(m_handbookShown, false)) {
        paintAboutScreen(u"introduction_velmora.html"_s, introductionData());
    }
    m_partsStack->setCurrentIndex(0);
}

// Handles the links followed in the introduction box: handbook pages stay in the box, "exec:"
// links are commands to the shell, and the rest goes to a job that opens the address. An "exec:"
// path that matches no command is ignored.
void MainWindow::slotOpenUrl(const QUrl &url)
{
    // A link between the pages of the handbook shown here.
    if (m_handbookShown && url.isLocalFile() && url.path().endsWith(u".html")) {
        showHandbookPage(url.adjusted(QUrl::RemoveFragment));
        return;
    }
    if (url.scheme() != u"exec") {
        auto *job = new VIO::OpenUrlJob(url, this);
        job->setUiDelegate(new VDialogJobUiDelegate(VJobUiDelegate::AutoHandlingEnabled, this));
        job->start();
        return;
    }
    // The introduction page's manual link, "exec:/help?org.zuq.velmora", splits into the path
    // "/help" and the query "org.zuq.velmora", which names the handbook.
    const QString path = url.path(QUrl::FullyDecoded);
    if (path == u"/switch") {
        // Goes back to the view of the current plugin without selecting it again; with no current
        // part or widget, the page stays in front.
        if (m_currentPlugin && m_currentPlugin->part() && m_currentPlugin->part()->widget()) {
            m_partsStack->setCurrentWidget(m_currentPlugin->part()->widget());
        }
    } else if (path == u"/enrolla") {
        auto *job = new VIO::CommandLauncherJob(u"enrolla"_s, {}, this);
        job->setUiDelegate(new VDialogJobUiDelegate(VJobUiDelegate::AutoHandlingEnabled, this));
        // The suite is set up again from scratch, so the window makes way for the program.
        // One that could not be started has been reported by then, and the window stays.
        if (job->exec()) {
            slotQuit();
        }
    } else if (path.startsWith(u"/help")) {
        const QString application = url.query(QUrl::FullyDecoded);
        openHandbook(application.isEmpty() ? velmoraHelpId : application);
    }
}

} // namespace Velmora
