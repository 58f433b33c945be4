#include "vstandardaction.h"

#include <QCoreApplication>
#include <QEvent>
#include <QIcon>
#include <QWidget>

namespace {

struct StandardActionInfo {
    VStandardAction::StandardAction id;
    const char *name;
    const char *text;
    const char *iconName;
    QList<QKeySequence> shortcuts;
};

// Texts go through Qt's translation with this context, so an application catalogue can
// translate them.
const char translationContext[] = "VStandardAction";

QList<StandardActionInfo> standardActions()
{
    using namespace VStandardAction;
    return {
        {Quit, "file_quit", QT_TRANSLATE_NOOP("VStandardAction", "&Quit"), "application-exit", {QKeySequence(Qt::CTRL | Qt::Key_Q)}},
        {Preferences, "options_configure", QT_TRANSLATE_NOOP("VStandardAction", "&Configure %1..."), "configure",
         {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Comma)}},
        {KeyBindings, "options_configure_keybinding", QT_TRANSLATE_NOOP("VStandardAction", "Configure Keyboard S&hortcuts..."),
         "configure-shortcuts", {QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_Comma)}},
        {ConfigureToolbars, "options_configure_toolbars", QT_TRANSLATE_NOOP("VStandardAction", "Configure Tool&bars..."),
         "configure-toolbars", {}},
        {FullScreen, "fullscreen", QT_TRANSLATE_NOOP("VStandardAction", "F&ull Screen Mode"), "view-fullscreen", {QKeySequence(Qt::Key_F11)}},
        {ShowMenubar, "options_show_menubar", QT_TRANSLATE_NOOP("VStandardAction", "Show &Menubar"), "show-menu",
         {QKeySequence(Qt::CTRL | Qt::Key_M)}},
        {ShowStatusbar, "options_show_statusbar", QT_TRANSLATE_NOOP("VStandardAction", "Show St&atusbar"), nullptr, {}},
    };
}

// The table lists the actions in the order of the enumeration.
StandardActionInfo infoFor(VStandardAction::StandardAction id)
{
    const StandardActionInfo info = standardActions().at(int(id));
    Q_ASSERT(info.id == id);
    return info;
}

QString actionText(const StandardActionInfo &info)
{
    const QString text = QCoreApplication::translate(translationContext, info.text);
    // The preferences action names the application it configures.
    return info.id == VStandardAction::Preferences ? text.arg(QCoreApplication::applicationName()) : text;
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
        m_action->setText(fullScreen ? QCoreApplication::translate(translationContext, "Exit F&ull Screen Mode")
                                     : QCoreApplication::translate(translationContext, "F&ull Screen Mode"));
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
    auto *action = new QAction(actionText(info), collection ? nullptr : parent);
    if (info.iconName) {
        action->setIcon(QIcon::fromTheme(QString::fromLatin1(info.iconName)));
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
