/*
 * Shows the plugins as a sorted list and reports the one the user picks. Plugins go from
 * updatePlugins() into the source model and reach the view through a sorting proxy, so the view's
 * indexes are proxy indexes and need pluginAt() to yield a plugin. A change of the current entry
 * and a renewed click or key press on it both end in pluginActivated(). Menu choices go into three
 * fields and the settings, then the list and the pane's width limits are worked out anew.
 */
#include "navigator.h"

#include "delegate.h"
#include "model.h"
#include "prefs.h"
#include "selectionmodel.h"
#include "sidepanebase.h"
#include "sortfilterproxymodel.h"

#include <core.h>
#include <plugin.h>
#include <vlocalizedstring.h>

#include <QAction>
#include <QActionGroup>
#include <QDragEnterEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>
#include <QStyle>
#include <QTimer>

namespace Velmora {

namespace {
const int bigIconSize = 48;
const int normalIconSize = 32;
const int smallIconSize = 22;
// How many times its least width the user may make the pane.
const int widestPaneFactor = 3;
}

// Members are set in the order of their declaration, so the model is built before the icon fields
// hold values; a Model constructor that called iconSize() or showText() would read an unset one.
Navigator::Navigator(SidePaneBase *parent)
    : QListView(parent)
    , m_model(new Model(this))
    , m_iconSize(Prefs::sidePaneIconSize())
    , m_showIcons(Prefs::sidePaneShowIcons())
    , m_showText(Prefs::sidePaneShowText())
{
    // Comes before setAcceptDrops() on viewport() below, since a viewport put in later would not
    // carry that flag.
    setViewport(new QWidget(this));
    setVerticalScrollMode(ScrollPerPixel);
    setHorizontalScrollMode(ScrollPerPixel);
    setFrameStyle(QFrame::NoFrame);

    // Both groups are exclusive, QActionGroup's default: checking one action unchecks the others,
    // and a click on the checked one leaves it checked.
    auto *modeGroup = new QActionGroup(this);
    auto *sizeGroup = new QActionGroup(this);
    connect(modeGroup, &QActionGroup::triggered, this, &Navigator::slotActionTriggered);
    connect(sizeGroup, &QActionGroup::triggered, this, &Navigator::slotActionTriggered);

    // At most one of the three mode conditions holds: icons without text checks this action, both
    // check the third, and neither checks none.
    m_showIconsAction = createAction(i18nc("@action:inmenu", "Show Icons Only"),
                                     i18nc("@info:status", "Show sidebar items with icons and without text"),
                                     i18nc("@info:whatsthis", "Choose this option if you want the sidebar items to have icons without text."),
                                     m_showIcons && !m_showText);
    m_showTextAction = createAction(i18nc("@action:inmenu", "Show Text Only"),
                                    i18nc("@info:status", "Show sidebar items with text and without icons"),
                                    i18nc("@info:whatsthis", "Choose this option if you want the sidebar items to have text without icons."),
                                    m_showText && !m_showIcons);
    m_showBothAction = createAction(i18nc("@action:inmenu", "Show Icons && Text"),
                                    i18nc("@info:status", "Show sidebar items with icons and text"),
                                    i18nc("@info:whatsthis", "Choose this option if you want the sidebar items to have icons and text."),
                                    m_showIcons && m_showText);
    m_bigIconsAction = createAction(i18nc("@action:inmenu", "Big Icons"),
                                    i18nc("@info:status", "Show large size sidebar icons"),
                                    i18nc("@info:whatsthis", "Choose this option if you want the sidebar icons to be extra big."),
                                    m_iconSize == bigIconSize);
    m_normalIconsAction = createAction(i18nc("@action:inmenu", "Normal Icons"),
                                       i18nc("@info:status", "Show normal size sidebar icons"),
                                       i18nc("@info:whatsthis", "Choose this option if you want the sidebar icons to be normal size."),
                                       m_iconSize == normalIconSize);
    m_smallIconsAction = createAction(i18nc("@action:inmenu", "Small Icons"),
                                      i18nc("@info:status", "Show small size sidebar icons"),
                                      i18nc("@info:whatsthis", "Choose this option if you want the sidebar icons to be extra small."),
                                      m_iconSize == smallIconSize);
    m_hideSideBarAction = createAction(i18nc("@action:inmenu", "Hide Sidebar"),
                                       i18nc("@info:status", "Hide the icon sidebar"),
                                       i18nc("@info:whatsthis", "Choose this option if you want to hide the icon sidebar. Press F9 to unhide."),
                                       false);
    connect(m_hideSideBarAction, &QAction::triggered, this, &Navigator::slotHideSideBarTriggered);

    for (QAction *action : {m_showIconsAction, m_showTextAction, m_showBothAction}) {
        modeGroup->addAction(action);
    }
    for (QAction *action : {m_bigIconsAction, m_normalIconsAction, m_smallIconsAction}) {
        sizeGroup->addAction(action);
    }

    auto *separator = new QAction(this);
    separator->setSeparator(true);
    auto *secondSeparator = new QAction(this);
    secondSeparator->setSeparator(true);
    addActions({m_showIconsAction, m_showTextAction, m_showBothAction, separator,
                m_bigIconsAction, m_normalIconsAction, m_smallIconsAction, secondSeparator,
                m_hideSideBarAction});
    setContextMenuPolicy(Qt::ActionsContextMenu);

    setViewMode(ListMode);
    setItemDelegate(new Delegate(this));
    auto *proxy = new SortFilterProxyModel(this);
    proxy->setSourceModel(m_model);
    // setModel() gives the view a new default selection model, so SelectionModel can only be
    // installed afterwards, and it must be built on the same proxy.
    setModel(proxy);
    auto *selection = new SelectionModel(proxy, this);
    setSelectionModel(selection);

    setDragDropMode(DropOnly);
    viewport()->setAcceptDrops(true);
    setDropIndicatorShown(true);

    connect(selection, &QItemSelectionModel::currentChanged, this, &Navigator::slotCurrentChanged);
}

Navigator::~Navigator() = default;

QAction *Navigator::createAction(const QString &text, const QString &helpText, const QString &whatsThis, bool checked)
{
    auto *action = new QAction(text, this);
    action->setCheckable(true);
    action->setChecked(checked);
    action->setStatusTip(helpText);
    action->setToolTip(helpText);
    action->setWhatsThis(whatsThis);
    return action;
}

void Navigator::setMainWindow(VelmoraInterface::Core *mainWindow)
{
    m_mainWindow = mainWindow;
}

// The identifier is fetched before the rows go, since the old index cannot be used to read data
// afterwards; isValid() only looks at the index's own values. An entry found again becomes current
// anew, so if enabled it emits pluginActivated() although the user chose nothing.
void Navigator::updatePlugins(const QList<VelmoraInterface::Plugin *> &plugins)
{
    const QModelIndex current = currentIndex();
    const QString currentIdentifier = current.isValid() ? current.data(Qt::UserRole).toString() : QString();

    QList<VelmoraInterface::Plugin *> shown;
    for (VelmoraInterface::Plugin *plugin : plugins) {
        if (plugin->showsInSideBar()) {
            shown.append(plugin);
        }
    }
    m_model->setPluginList(shown);

    if (current.isValid()) {
        showCurrentPlugin(currentIdentifier);
    }
}

// Making another entry current emits pluginActivated() through slotCurrentChanged() if that entry
// is enabled. Naming the one already current emits nothing, so a receiver may answer the signal
// with this call without looping.
void Navigator::showCurrentPlugin(const QString &pluginIdentifier)
{
    const QAbstractItemModel *proxy = model();
    for (int row = 0; row < proxy->rowCount(); ++row) {
        const QModelIndex index = proxy->index(row, 0);
        if (index.data(Qt::UserRole).toString() == pluginIdentifier) {
            selectionModel()->setCurrentIndex(index, QItemSelectionModel::SelectCurrent);
            return;
        }
    }
}

int Navigator::iconSize() const
{
    return m_iconSize;
}

bool Navigator::showIcons() const
{
    return m_showIcons;
}

bool Navigator::showText() const
{
    return m_showText;
}

// Room for the scroll bar is counted whether or not it shows, so its appearance cuts off no entry.
// A widest entry of 150, a scroll bar of 14 and no frame give 164.
QSize Navigator::sizeHint() const
{
    int widestEntry = 0;
    const QAbstractItemModel *proxy = model();
    for (int row = 0; row < proxy->rowCount(); ++row) {
        widestEntry = qMax(widestEntry, sizeHintForIndex(proxy->index(row, 0)).width());
    }
    const int frameWidth = width() - contentsRect().width();
    const int scrollBarExtent = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
    return {widestEntry + scrollBarExtent + frameWidth, QListView::sizeHint().height()};
}

// Model::plugin() reads the pointer that Model put into its own index, and a proxy index carries a
// different one, hence the mapping. The cast relies on the proxy the constructor installs.
VelmoraInterface::Plugin *Navigator::pluginAt(const QModelIndex &proxyIndex) const
{
    const auto *proxy = static_cast<const QSortFilterProxyModel *>(model());
    return Model::plugin(proxy->mapToSource(proxyIndex));
}

// Runs for mouse, arrow keys and calls from code alike; the index is invalid when the current
// entry vanishes without a successor.
void Navigator::slotCurrentChanged(const QModelIndex &current)
{
    if (current.isValid() && current.flags().testFlag(Qt::ItemIsEnabled)) {
        Q_EMIT pluginActivated(pluginAt(current));
    }
}

void Navigator::activateCurrent()
{
    const QModelIndex current = currentIndex();
    if (current.isValid() && current.flags().testFlag(Qt::ItemIsEnabled)) {
        Q_EMIT pluginActivated(pluginAt(current));
    }
}

// The comparison has to precede the base call, which makes the pressed entry current. With A
// current, a press on B stores false and slotCurrentChanged() reports B; a press on A stores true
// and the release reports it. Without isValid(), a press on empty space would match when nothing
// is current.
void Navigator::mousePressEvent(QMouseEvent *event)
{
    const QModelIndex pressed = indexAt(event->position().toPoint());
    m_pressedOnCurrent = pressed.isValid() && pressed == currentIndex();
    QListView::mousePressEvent(event);
}

void Navigator::mouseReleaseEvent(QMouseEvent *event)
{
    QListView::mouseReleaseEvent(event);
    // A click on another entry made it current, which selected its plugin already.
    if (event->button() == Qt::LeftButton && m_pressedOnCurrent && indexAt(event->position().toPoint()) == currentIndex()) {
        activateCurrent();
    }
    m_pressedOnCurrent = false;
}

void Navigator::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        activateCurrent();
        event->accept();
        return;
    default:
        QListView::keyPressEvent(event);
    }
}

// A mode action arrives here checked, because its group keeps the chosen one checked: "Show Text
// Only" sets text to true and icons to false.
void Navigator::slotActionTriggered(QAction *action)
{
    const bool checked = action->isChecked();
    if (action == m_showIconsAction) {
        m_showIcons = checked;
        m_showText = !checked;
    } else if (action == m_showTextAction) {
        m_showText = checked;
        m_showIcons = !checked;
    } else if (action == m_showBothAction) {
        m_showIcons = checked;
        m_showText = checked;
    } else if (action == m_bigIconsAction) {
        m_iconSize = bigIconSize;
    } else if (action == m_normalIconsAction) {
        m_iconSize = normalIconSize;
    } else if (action == m_smallIconsAction) {
        m_iconSize = smallIconSize;
    }

    // The setters leave values alone that the settings file marks immutable.
    Prefs::setSidePaneIconSize(m_iconSize);
    Prefs::setSidePaneShowIcons(m_showIcons);
    Prefs::setSidePaneShowText(m_showText);

    // Makes the view lay out its entries again with new sizes. The current entry survives, because
    // SelectionModel::clear() does nothing.
    reset();
    // The entries get their new sizes only once the view has laid them out again.
    QTimer::singleShot(0, this, &Navigator::updateNavigatorSize);
}

// The method is looked up by name and argument type at run time, so renaming it still compiles but
// leaves the menu entry without effect.
void Navigator::slotHideSideBarTriggered()
{
    if (m_mainWindow) {
        // The window's class is built on top of the side pane, so the pane reaches its
        // showHideSideBar(bool) by name instead of including it.
        QMetaObject::invokeMethod(m_mainWindow, "showHideSideBar", Q_ARG(bool, false));
        // Triggering a checkable action checks it, so the mark is taken off again; setChecked()
        // does not emit triggered(), so this slot is not re-entered.
        m_hideSideBarAction->setChecked(false);
    }
}

void Navigator::fixPaneWidth()
{
    // At least as wide as the entries need; the user may widen it up to a few times that.
    if (QWidget *pane = parentWidget()) {
        // With a hint of 164 the pane can range from 164 to 492.
        const int paneWidth = sizeHint().width();
        pane->setMinimumWidth(paneWidth);
        pane->setMaximumWidth(widestPaneFactor * paneWidth);
    }
}

void Navigator::updateNavigatorSize()
{
    fixPaneWidth();
    repaint();
}

void Navigator::showEvent(QShowEvent *event)
{
    fixPaneWidth();
    QListView::showEvent(event);
}

// Accepts without asking a plugin: moves are delivered only once the enter event was accepted, and
// only they tell which entry is meant.
void Navigator::dragEnterEvent(QDragEnterEvent *event)
{
    if (event->proposedAction() == Qt::IgnoreAction) {
        return;
    }
    event->acceptProposedAction();
}

void Navigator::dragMoveEvent(QDragMoveEvent *event)
{
    if (event->proposedAction() == Qt::IgnoreAction) {
        return;
    }
    const QModelIndex index = indexAt(event->position().toPoint());
    if (index.isValid() && index.flags().testFlag(Qt::ItemIsEnabled) && pluginAt(index)->acceptsDrop(event->mimeData())) {
        event->acceptProposedAction();
    } else {
        // Refuses this position only; a later move over a willing entry can still be accepted.
        event->ignore();
    }
}

void Navigator::dropEvent(QDropEvent *event)
{
    if (event->proposedAction() == Qt::IgnoreAction) {
        return;
    }
    const QModelIndex index = indexAt(event->position().toPoint());
    if (index.isValid()) {
        // The plugin gets the event itself, and the view neither accepts nor ignores it.
        pluginAt(index)->handleDrop(event);
    }
}

} // namespace Velmora
