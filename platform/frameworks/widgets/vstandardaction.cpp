#include "vstandardaction.h"

#include <QCoreApplication>
#include <QEvent>
#include <QHash>
#include <QIcon>
#include <QWidget>

namespace {

struct StandardActionInfo {
    VStandardAction::StandardAction id;
    const char *name;
    const char *text;
    const char *iconName;
    QList<QKeySequence> shortcuts;
    // The status bar's line while the action is hovered, and the longer what's-this help.
    const char *helpText;
    const char *whatsThis;
};

// Texts go through Qt's translation with this context, so an application catalogue can
// translate them.
const char translationContext[] = "VStandardAction";

QList<StandardActionInfo> standardActions()
{
    using namespace VStandardAction;
    return {
        {Quit, "file_quit", QT_TRANSLATE_NOOP("VStandardAction", "&Quit"), "application-exit", {QKeySequence(Qt::CTRL | Qt::Key_Q)},
         QT_TRANSLATE_NOOP("VStandardAction", "Quit application"),
         QT_TRANSLATE_NOOP("VStandardAction", "Closes the application's window and ends the application.")},
        {Preferences, "options_configure", QT_TRANSLATE_NOOP("VStandardAction", "&Configure %1..."), "configure",
         {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Comma)}, QT_TRANSLATE_NOOP("VStandardAction", "Configure %1"),
         QT_TRANSLATE_NOOP("VStandardAction", "Opens a dialog where you change the settings of %1.")},
        {KeyBindings, "options_configure_keybinding", QT_TRANSLATE_NOOP("VStandardAction", "Configure Keyboard S&hortcuts..."),
         "configure-shortcuts", {QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_Comma)},
         QT_TRANSLATE_NOOP("VStandardAction", "Configure the application's keyboard shortcut assignments"),
         QT_TRANSLATE_NOOP("VStandardAction", "Opens a dialog where you see and change the keyboard shortcuts of the window's actions.")},
        {ConfigureToolbars, "options_configure_toolbars", QT_TRANSLATE_NOOP("VStandardAction", "Configure Tool&bars..."),
         "configure-toolbars", {}, QT_TRANSLATE_NOOP("VStandardAction", "Configure which items appear in the toolbars"),
         QT_TRANSLATE_NOOP("VStandardAction", "Opens a dialog where you choose the actions each toolbar shows and their order.")},
        {FullScreen, "fullscreen", QT_TRANSLATE_NOOP("VStandardAction", "F&ull Screen Mode"), "view-fullscreen", {QKeySequence(Qt::Key_F11)},
         QT_TRANSLATE_NOOP("VStandardAction", "Display the window in full screen"),
         QT_TRANSLATE_NOOP("VStandardAction", "Makes the window take the whole screen, without a frame. Use the action again to leave full "
                                              "screen mode.")},
        {ShowMenubar, "options_show_menubar", QT_TRANSLATE_NOOP("VStandardAction", "Show &Menubar"), "show-menu",
         {QKeySequence(Qt::CTRL | Qt::Key_M)}, QT_TRANSLATE_NOOP("VStandardAction", "Show or hide the menubar"),
         QT_TRANSLATE_NOOP("VStandardAction", "Shows the menubar again after it has been hidden, or hides it.")},
        {ShowStatusbar, "options_show_statusbar", QT_TRANSLATE_NOOP("VStandardAction", "Show St&atusbar"), nullptr, {},
         QT_TRANSLATE_NOOP("VStandardAction", "Show or hide the statusbar"),
         QT_TRANSLATE_NOOP("VStandardAction", "Shows the statusbar, the line at the bottom of the window that tells about the window's "
                                              "state, or hides it.")},
        {SwitchApplicationLanguage, "switch_application_language", QT_TRANSLATE_NOOP("VStandardAction", "Configure &Language..."),
         "preferences-desktop-locale", {}, QT_TRANSLATE_NOOP("VStandardAction", "Change the application's language"),
         QT_TRANSLATE_NOOP("VStandardAction", "Opens a dialog where you choose the language the application uses from its next start "
                                              "on.")},
    };
}

// Returns the theme icon `name`, or, in a theme without it, the icon of the name the freedesktop
// icon naming specification gives the same thing. The names above are those desktops that
// know them prefer; themes that keep to the specification (Adwaita, the one used without a
// desktop) lack some of them.
QIcon themeIcon(const QString &name)
{
    static const QHash<QString, QString> specificationNames{
        {QStringLiteral("configure"), QStringLiteral("preferences-system")},
        {QStringLiteral("configure-shortcuts"), QStringLiteral("preferences-desktop-keyboard")},
        {QStringLiteral("configure-toolbars"), QStringLiteral("preferences-desktop")},
        // Not in the specification; a theme without it falls back on its first part,
        // "preferences-system", as icon engines do with names of several parts.
        {QStringLiteral("show-menu"), QStringLiteral("preferences-system-windows")},
    };
    const QString fallback = specificationNames.value(name);
    return fallback.isEmpty() ? QIcon::fromTheme(name) : QIcon::fromTheme(name, QIcon::fromTheme(fallback));
}

// The table lists the actions in the order of the enumeration.
StandardActionInfo infoFor(VStandardAction::StandardAction id)
{
    const StandardActionInfo info = standardActions().at(int(id));
    Q_ASSERT(info.id == id);
    return info;
}

// Returns the translation of `text`; the preferences action's texts name the application it
// configures.
QString translated(const StandardActionInfo &info, const char *text)
{
    const QString translation = QCoreApplication::translate(translationContext, text);
    return info.id == VStandardAction::Preferences ? translation.arg(QCoreApplication::applicationName()) : translation;
}

// Keeps the full-screen toggle in step with its window: the window may enter or leave full
// screen by other means (the window manager, a second action), and the toggle must then show
// the true state without firing its own slot again for a change that already happened.
class FullScreenFollower : public QObject
{
public:
    FullScreenFollower(QAction *action, QWidget *window)
        : QObject(action)
        , m_action(action)
    {
        window->installEventFilter(this);
        update(window->isFullScreen());
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::WindowStateChange) {
            const bool fullScreen = static_cast<QWidget *>(watched)->isFullScreen();
            if (fullScreen != m_action->isChecked()) {
                const QSignalBlocker blocker(m_action);
                m_action->setChecked(fullScreen);
            }
            update(fullScreen);
        }
        return QObject::eventFilter(watched, event);
    }

private:
    void update(bool fullScreen)
    {
        m_action->setText(fullScreen ? QCoreApplication::translate(translationContext, QT_TRANSLATE_NOOP("VStandardAction", "Exit F&ull Screen Mode"))
                                     : QCoreApplication::translate(translationContext, QT_TRANSLATE_NOOP("VStandardAction", "F&ull Screen Mode")));
        m_action->setIcon(QIcon::fromTheme(fullScreen ? QStringLiteral("view-restore") : QStringLiteral("view-fullscreen")));
    }

    QAction *m_action;
};

} // namespace

namespace VStandardAction {

QString name(StandardAction id)
{
    return QString::fromLatin1(infoFor(id).name);
}

bool isCheckable(StandardAction id)
{
    return id == FullScreen || id == ShowMenubar || id == ShowStatusbar;
}

QAction *create(StandardAction id, QObject *parent)
{
    const StandardActionInfo info = infoFor(id);
    auto *collection = qobject_cast<VActionCollection *>(parent);
    auto *action = new QAction(translated(info, info.text), collection ? nullptr : parent);
    action->setStatusTip(translated(info, info.helpText));
    action->setWhatsThis(translated(info, info.whatsThis));
    if (info.iconName) {
        action->setIcon(themeIcon(QString::fromLatin1(info.iconName)));
    }
    action->setCheckable(isCheckable(id));
    // Toggles that show a part of the window start out checked, as the part is shown.
    action->setChecked(id == ShowMenubar || id == ShowStatusbar);
    VActionCollection::setDefaultShortcuts(action, info.shortcuts);
    action->setObjectName(name(id));
    if (collection) {
        collection->addAction(name(id), action);
    }
    return action;
}

QAction *fullScreen(QWidget *window, QObject *parent)
{
    QAction *action = create(FullScreen, parent);
    if (window) {
        new FullScreenFollower(action, window);
    }
    return action;
}

} // namespace VStandardAction
