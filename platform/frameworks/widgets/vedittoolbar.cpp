/*
 * Lets the user rearrange toolbars by editing copies of the XML descriptions behind them. The
 * dialog copies each eligible client's description, groups the toolbars found there for the combo
 * box, and shows one toolbar as two lists. Each edit changes the copied document first, marks its
 * client as changed and then rebuilds both lists from the document, so the lists hold no state of
 * their own beyond the selection. List items lead back to the document through a client index and
 * an element index. Only apply and restoreDefaults reach the clients, and both announce the result
 * through newToolBarConfig.
 */
#include "vedittoolbar.h"

#include "vactioncollection.h"
#include "vactiontext_p.h"
#include "vxmlguiclient.h"
#include "vxmlguifactory.h"
#include "vxmlguimerge_p.h"

#include <QAction>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QHash>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

using VWidgetsInternal::plainActionText;

// Items of both lists carry the index of the client they belong to. Items of the current list
// carry the index of their element among the toolbar element's children; items of the
// available list the name of their action, empty for a separator.
constexpr int elementRole = Qt::UserRole;
constexpr int actionNameRole = Qt::UserRole + 1;
constexpr int clientRole = Qt::UserRole + 2;

// Ignores case, so "toolbar" and "ToolBar" name the same element.
bool isTag(const QDomElement &element, QLatin1StringView tag)
{
    return element.tagName().compare(tag, Qt::CaseInsensitive) == 0;
}

// Counts elements only; text and comments between them are left out. The indexes stored under
// elementRole are positions in this list, so code that uses them must look them up through this
// function and not through childNodes().
QList<QDomElement> childElements(const QDomElement &parent)
{
    QList<QDomElement> children;
    for (QDomElement child = parent.firstChildElement(); !child.isNull(); child = child.nextSiblingElement()) {
        children.append(child);
    }
    return children;
}

// Looks at direct children of the document element only. The elements returned share their nodes
// with the document, so a change made through them changes the document.
QList<QDomElement> toolBarElements(const QDomDocument &document)
{
    QList<QDomElement> toolBars;
    for (const QDomElement &child : childElements(document.documentElement())) {
        if (isTag(child, QLatin1StringView("ToolBar"))) {
            toolBars.append(child);
        }
    }
    return toolBars;
}

// Returns the toolbar's title as the description gives it, or its name.
QString toolBarTitle(const QDomElement &toolBar)
{
    for (const QDomElement &child : childElements(toolBar)) {
        if (isTag(child, QLatin1StringView("text"))) {
            return VXmlGuiInternal::translatedText(child);
        }
    }
    return toolBar.attribute(QStringLiteral("name"));
}

// A copy of its own: QDomDocument shares its nodes, and the client's description must stay as
// it is until the user applies the changes.
QDomDocument editableCopy(const VXmlGuiClient *client)
{
    return client->domDocument().cloneNode(true).toDocument();
}

QString separatorText()
{
    return VEditToolBar::tr("--- separator ---");
}

} // namespace

VEditToolBar::VEditToolBar(VXmlGuiFactory *factory, QWidget *parent)
    : QDialog(parent)
    , m_toolBarCombo(new QComboBox(this))
    , m_availableList(new QListWidget(this))
    , m_currentList(new QListWidget(this))
    , m_insertButton(new QToolButton(this))
    , m_removeButton(new QToolButton(this))
    , m_upButton(new QToolButton(this))
    , m_downButton(new QToolButton(this))
    , m_buttons(new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Apply | QDialogButtonBox::Cancel
                                         | QDialogButtonBox::RestoreDefaults,
                                     this))
{
    setWindowTitle(tr("Configure Toolbars"));

    m_toolBarCombo->setObjectName(QStringLiteral("toolBarCombo"));
    m_availableList->setObjectName(QStringLiteral("availableList"));
    m_currentList->setObjectName(QStringLiteral("currentList"));
    // The style's arrows stand in where the desktop has no icon theme, so that the buttons stay
    // small and say what they do.
    const struct {
        QToolButton *button;
        const char *name;
        QString text;
        QString icon;
        QStyle::StandardPixmap fallback;
    } buttons[] = {
        {m_insertButton, "insertButton", tr("Add to the toolbar"), QStringLiteral("go-next"), QStyle::SP_ArrowRight},
        {m_removeButton, "removeButton", tr("Remove from the toolbar"), QStringLiteral("go-previous"), QStyle::SP_ArrowLeft},
        {m_upButton, "upButton", tr("Move up"), QStringLiteral("go-up"), QStyle::SP_ArrowUp},
        {m_downButton, "downButton", tr("Move down"), QStringLiteral("go-down"), QStyle::SP_ArrowDown},
    };
    for (const auto &button : buttons) {
        button.button->setObjectName(QString::fromLatin1(button.name));
        button.button->setText(button.text);
        button.button->setToolTip(button.text);
        button.button->setIcon(QIcon::fromTheme(button.icon, style()->standardIcon(button.fallback)));
    }

    auto *arrows = new QVBoxLayout;
    arrows->addStretch();
    for (QToolButton *button : {m_upButton, m_insertButton, m_removeButton, m_downButton}) {
        arrows->addWidget(button);
    }
    arrows->addStretch();

    auto *availableLabel = new QLabel(tr("A&vailable actions:"), this);
    availableLabel->setBuddy(m_availableList);
    auto *currentLabel = new QLabel(tr("Curr&ent actions:"), this);
    currentLabel->setBuddy(m_currentList);
    auto *toolBarLabel = new QLabel(tr("&Toolbar:"), this);
    toolBarLabel->setBuddy(m_toolBarCombo);

    auto *toolBarRow = new QHBoxLayout;
    toolBarRow->addWidget(toolBarLabel);
    toolBarRow->addWidget(m_toolBarCombo, 1);
    auto *lists = new QGridLayout;
    lists->addWidget(availableLabel, 0, 0);
    lists->addWidget(currentLabel, 0, 2);
    lists->addWidget(m_availableList, 1, 0);
    lists->addLayout(arrows, 1, 1);
    lists->addWidget(m_currentList, 1, 2);
    // The lists get the room, so that long action texts are readable.
    lists->setColumnStretch(0, 1);
    lists->setColumnStretch(2, 1);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(toolBarRow);
    layout->addLayout(lists, 1);
    layout->addWidget(m_buttons);

    // The lambda drops the signal's index, which fillLists would otherwise take for the client
    // whose entry is to be selected.
    connect(m_toolBarCombo, &QComboBox::currentIndexChanged, this, [this] {
        fillLists();
    });
    connect(m_availableList, &QListWidget::currentItemChanged, this, &VEditToolBar::updateButtons);
    connect(m_currentList, &QListWidget::currentItemChanged, this, &VEditToolBar::updateButtons);
    connect(m_availableList, &QListWidget::itemDoubleClicked, this, &VEditToolBar::insertSelected);
    connect(m_currentList, &QListWidget::itemDoubleClicked, this, &VEditToolBar::removeSelected);
    connect(m_insertButton, &QToolButton::clicked, this, &VEditToolBar::insertSelected);
    connect(m_removeButton, &QToolButton::clicked, this, &VEditToolBar::removeSelected);
    connect(m_upButton, &QToolButton::clicked, this, [this] {
        moveSelected(-1);
    });
    connect(m_downButton, &QToolButton::clicked, this, [this] {
        moveSelected(1);
    });
    connect(m_buttons, &QDialogButtonBox::accepted, this, [this] {
        // If a description could not be saved, the dialog stays open with that change still
        // pending.
        if (apply()) {
            accept();
        }
    });
    connect(m_buttons, &QDialogButtonBox::rejected, this, &VEditToolBar::reject);
    // Apply and RestoreDefaults do not have the accept or reject role, so the box emits neither
    // accepted nor rejected for them and their clicks are connected one by one.
    connect(m_buttons->button(QDialogButtonBox::Apply), &QPushButton::clicked, this, &VEditToolBar::apply);
    connect(m_buttons->button(QDialogButtonBox::RestoreDefaults), &QPushButton::clicked, this, &VEditToolBar::restoreDefaults);

    // The combo box is filled from m_clients, so the clients have to be loaded first.
    loadClients(factory);
    fillToolBarCombo();
    resize(560, 420);
}

VEditToolBar::~VEditToolBar() = default;

void VEditToolBar::setDefaultToolBar(const QString &name)
{
    // Positions in m_toolBars and in the combo box are the same. Where several components share
    // the name, the first one listed is chosen; an unknown name leaves the selection alone.
    for (qsizetype index = 0; index < m_toolBars.size(); ++index) {
        if (m_toolBars.at(index).name == name) {
            m_toolBarCombo->setCurrentIndex(int(index));
            return;
        }
    }
}

void VEditToolBar::loadClients(VXmlGuiFactory *factory)
{
    const QList<VXmlGuiClient *> clients = factory->clients();
    for (VXmlGuiClient *client : clients) {
        // Only a description read from a file has a place for the user's copy; one that is not
        // shown now is not the user's to change here.
        if (client->isGuiShown() && !client->xmlFile().isEmpty() && !toolBarElements(client->domDocument()).isEmpty()) {
            // Clients are added only here and are neither removed nor reordered later, which is
            // what lets list items and ListedToolBar refer to them by index.
            m_clients.append(EditedClient{client, editableCopy(client)});
        }
    }
}

// Lists one entry for each pair of toolbar name and component. If clients 0 and 1 belong to the
// same component and both describe "mainToolBar", they share one entry with the clients {0, 1}; a
// client of another component that adds to "mainToolBar" gets a second entry. The list components
// runs parallel to m_toolBars and is needed only while filling.
void VEditToolBar::fillToolBarCombo()
{
    // On the first call the combo box is empty and its index is -1, for which value() returns an
    // empty entry and so an empty name.
    const QString shownName = m_toolBars.value(m_toolBarCombo->currentIndex()).name;
    m_toolBars.clear();
    QStringList components;
    // A description that adds to a toolbar of another often leaves its title out.
    QHash<QString, QString> titles;
    for (qsizetype client = 0; client < m_clients.size(); ++client) {
        const QString component = m_clients.at(client).client->componentDisplayName();
        for (const QDomElement &toolBar : toolBarElements(m_clients.at(client).document)) {
            const QString name = toolBar.attribute(QStringLiteral("name"));
            const QString title = toolBarTitle(toolBar);
            // A title equal to the name may just be toolBarTitle's fallback, so it is taken only
            // while nothing better is known. A real title replaces what was there, whichever
            // client comes first.
            if (title != name || !titles.contains(name)) {
                titles.insert(name, title);
            }
            qsizetype listed = 0;
            while (listed < m_toolBars.size() && (m_toolBars.at(listed).name != name || components.at(listed) != component)) {
                ++listed;
            }
            // The search ran to the end without a match, so this pair is new.
            if (listed == m_toolBars.size()) {
                m_toolBars.append(ListedToolBar{name, {}});
                components.append(component);
            }
            m_toolBars[listed].clients.append(int(client));
        }
    }
    // Clearing and refilling would emit currentIndexChanged and fill the lists from a half-built
    // combo box. The signals stay blocked to the end of the function, which is why fillLists is
    // called explicitly below.
    const QSignalBlocker blocker(m_toolBarCombo);
    m_toolBarCombo->clear();
    for (qsizetype index = 0; index < m_toolBars.size(); ++index) {
        const QString &name = m_toolBars.at(index).name;
        // A toolbar that several components fill says whose part of it this is.
        const bool shared = std::count_if(m_toolBars.cbegin(), m_toolBars.cend(), [&name](const ListedToolBar &other) {
                                return other.name == name;
                            }) > 1;
        m_toolBarCombo->addItem(shared ? tr("%1 <%2>").arg(titles.value(name), components.at(index)) : titles.value(name));
    }
    // The first toolbar is the fallback; the one shown before is selected again if it is still
    // there.
    m_toolBarCombo->setCurrentIndex(0);
    setDefaultToolBar(shownName);
    fillLists();
}

const VEditToolBar::ListedToolBar *VEditToolBar::currentToolBar() const
{
    // The pointer leads into m_toolBars and is good only until fillToolBarCombo rebuilds that
    // list. It is null when there is no toolbar to show.
    const int index = m_toolBarCombo->currentIndex();
    return index < 0 || index >= m_toolBars.size() ? nullptr : &m_toolBars.at(index);
}

// Returns the current toolbar's element in the edited description of `client`.
QDomElement VEditToolBar::toolBarElement(int client) const
{
    const ListedToolBar *listed = currentToolBar();
    if (!listed || client < 0 || client >= m_clients.size()) {
        return {};
    }
    // The element returned belongs to the client's edited document, so callers change that
    // document by changing the element. It is null when the client has no toolbar of the listed
    // name.
    for (const QDomElement &toolBar : toolBarElements(m_clients.at(client).document)) {
        if (toolBar.attribute(QStringLiteral("name")) == listed->name) {
            return toolBar;
        }
    }
    return {};
}

// Shows the toolbar of the combo box, the entries of each of its clients in turn; the entry
// at `selectElement` among the children of `selectClient`'s toolbar element is selected in the
// current list.
void VEditToolBar::fillLists(int selectClient, int selectElement)
{
    m_availableList->clear();
    m_currentList->clear();
    const ListedToolBar *listed = currentToolBar();
    if (!listed) {
        updateButtons();
        return;
    }
    auto *separator = new QListWidgetItem(separatorText(), m_availableList);
    separator->setData(actionNameRole, QString());
    // A new separator goes to the first client of the toolbar. There is always one, because
    // fillToolBarCombo adds a client to each entry it creates.
    separator->setData(clientRole, listed->clients.constFirst());
    QList<std::pair<QAction *, int>> available;
    for (const int client : listed->clients) {
        const VActionCollection *collection = m_clients.at(client).client->actionCollection();
        QStringList shownNames;
        const QList<QDomElement> children = childElements(toolBarElement(client));
        for (qsizetype index = 0; index < children.size(); ++index) {
            const QDomElement &child = children.at(index);
            QListWidgetItem *item = nullptr;
            if (isTag(child, QLatin1StringView("Separator"))) {
                item = new QListWidgetItem(separatorText());
            } else if (isTag(child, QLatin1StringView("Action"))) {
                const QString name = child.attribute(QStringLiteral("name"));
                // An element naming an action the collection does not have gets no item but stays
                // in the document, and so is kept when the description is saved.
                if (const QAction *action = collection->action(name)) {
                    item = new QListWidgetItem(action->icon(), plainActionText(action));
                    shownNames.append(name);
                }
            }
            if (!item) {
                continue;
            }
            // This is the position among the element's children, not the row. With the children
            // text, Action and Separator, the title gets no item, and rows 0 and 1 carry the
            // indexes 1 and 2.
            item->setData(elementRole, int(index));
            item->setData(clientRole, client);
            m_currentList->addItem(item);
            // The item has to be in the list before it can be made current. A selectClient of -1
            // matches no client and leaves nothing selected.
            if (client == selectClient && index == selectElement) {
                m_currentList->setCurrentItem(item);
            }
        }
        for (QAction *action : collection->actions()) {
            // Offers what the client's own part of the toolbar does not show yet. Separators and
            // actions without a text are left out, as they would give the user nothing to
            // recognise them by.
            if (!action->isSeparator() && !action->text().isEmpty() && !shownNames.contains(action->objectName())) {
                available.append({action, client});
            }
        }
    }
    // Sorts the actions of all clients together by the text shown, without the mnemonic marks. The
    // separator is already in the list and stays on top.
    std::sort(available.begin(), available.end(), [](const auto &left, const auto &right) {
        return plainActionText(left.first).localeAwareCompare(plainActionText(right.first)) < 0;
    });
    for (const auto &[action, client] : std::as_const(available)) {
        auto *item = new QListWidgetItem(action->icon(), plainActionText(action), m_availableList);
        item->setData(actionNameRole, action->objectName());
        item->setData(clientRole, client);
    }
    updateButtons();
}

void VEditToolBar::insertSelected()
{
    const QListWidgetItem *chosen = m_availableList->currentItem();
    if (!chosen) {
        return;
    }
    // The action goes to its own client's description: after the selected entry when that is
    // the same client's, else at the end of that client's entries.
    const int client = chosen->data(clientRole).toInt();
    const QListWidgetItem *selected = m_currentList->currentItem();
    const bool afterSelected = selected && selected->data(clientRole).toInt() == client;
    QDomElement toolBar = toolBarElement(client);
    if (toolBar.isNull()) {
        return;
    }
    const QString name = chosen->data(actionNameRole).toString();
    // A new element must be created by the document it is going into.
    QDomDocument document = toolBar.ownerDocument();
    QDomElement element = document.createElement(name.isEmpty() ? QStringLiteral("Separator") : QStringLiteral("Action"));
    if (!name.isEmpty()) {
        element.setAttribute(QStringLiteral("name"), name);
    }
    const QList<QDomElement> children = childElements(toolBar);
    // Taken before the insertion, the number of children is the index an appended element will
    // have: with four children, 0 to 3, the new one becomes 4.
    int index = int(children.size());
    if (afterSelected) {
        const int after = selected->data(elementRole).toInt();
        // With the selected entry at index 2, the new element becomes 3 and what followed moves up
        // by one. It is then selected, so adding several entries of one client in a row keeps them
        // in the order chosen.
        toolBar.insertAfter(element, children.at(after));
        index = after + 1;
    } else {
        toolBar.appendChild(element);
    }
    markChanged(client);
    // Rebuilding the lists deletes the items that chosen and selected point to, so neither may be
    // used after this call.
    fillLists(client, index);
}

void VEditToolBar::removeSelected()
{
    const QListWidgetItem *selected = m_currentList->currentItem();
    if (!selected) {
        return;
    }
    const int client = selected->data(clientRole).toInt();
    QDomElement toolBar = toolBarElement(client);
    if (toolBar.isNull()) {
        return;
    }
    const int index = selected->data(elementRole).toInt();
    // Only the element goes; fillLists then offers the action again among the available ones.
    toolBar.removeChild(childElements(toolBar).at(index));
    markChanged(client);
    // The entry that followed takes the removed one's place and its selection.
    fillLists(client, index);
}

// Moves the selected entry past its neighbour in the current list, up (-1) or down (1), when
// both belong to the same client. What the list does not show stays where it is.
void VEditToolBar::moveSelected(int direction)
{
    const int row = m_currentList->currentRow();
    const int target = row + direction;
    // Without a selection the row is -1, and moving down would give the valid looking target 0, so
    // the row needs its own check.
    if (row < 0 || target < 0 || target >= m_currentList->count()) {
        return;
    }
    const int client = m_currentList->item(row)->data(clientRole).toInt();
    QDomElement toolBar = toolBarElement(client);
    if (toolBar.isNull() || m_currentList->item(target)->data(clientRole).toInt() != client) {
        return;
    }
    const QList<QDomElement> children = childElements(toolBar);
    const QDomElement moved = children.at(m_currentList->item(row)->data(elementRole).toInt());
    const QDomElement neighbour = children.at(m_currentList->item(target)->data(elementRole).toInt());
    if (direction < 0) {
        // Inserting a node that is already in the tree moves it, so it need not be removed first.
        toolBar.insertBefore(moved, neighbour);
    } else {
        toolBar.insertAfter(moved, neighbour);
    }
    markChanged(client);
    // The new index is looked up, not computed, because elements without an item may lie between
    // the two and shift it by more than one. The comparison finds the same node, not one with
    // equal contents.
    fillLists(client, int(childElements(toolBar).indexOf(moved)));
}

void VEditToolBar::markChanged(int client)
{
    // Call this before fillLists, which ends in updateButtons, where the flag decides whether
    // Apply is enabled.
    m_clients[client].changed = true;
}

void VEditToolBar::updateButtons()
{
    // The move buttons follow the same rule as moveSelected: the neighbouring row must exist and
    // belong to the same client. The check of the row comes first in each condition, because
    // sameClient reads the item at that row.
    const int row = m_currentList->currentRow();
    const auto sameClient = [this, row](int other) {
        return other >= 0 && other < m_currentList->count()
            && m_currentList->item(other)->data(clientRole) == m_currentList->item(row)->data(clientRole);
    };
    m_insertButton->setEnabled(m_availableList->currentItem() != nullptr);
    m_removeButton->setEnabled(row >= 0);
    m_upButton->setEnabled(row >= 0 && sameClient(row - 1));
    m_downButton->setEnabled(row >= 0 && sameClient(row + 1));
    const bool changed = std::any_of(m_clients.cbegin(), m_clients.cend(), [](const EditedClient &edited) {
        return edited.changed;
    });
    m_buttons->button(QDialogButtonBox::Apply)->setEnabled(changed);
}

// Saves the changed descriptions. Returns false when one of them could not be saved; the
// others are saved all the same.
bool VEditToolBar::apply()
{
    // Two results are kept apart: if one of two changed clients fails, saved is true and allSaved
    // false, so the lists are refreshed and the signal is sent, yet OK does not close the dialog.
    // With nothing changed the function returns true and emits nothing.
    bool saved = false;
    bool allSaved = true;
    for (EditedClient &edited : m_clients) {
        if (!edited.changed) {
            continue;
        }
        if (!edited.client->saveLocalXML(edited.document)) {
            QMessageBox::warning(this, windowTitle(), tr("The toolbars could not be saved to %1.").arg(edited.client->localXMLFile()));
            allSaved = false;
            // The changed flag stays set, so the edits are kept and a later apply tries this
            // client again.
            continue;
        }
        edited.changed = false;
        // Later edits go to a fresh copy of the client's description, not to the document just
        // handed over.
        edited.document = editableCopy(edited.client);
        saved = true;
    }
    if (saved) {
        const QListWidgetItem *selected = m_currentList->currentItem();
        // The selected item's numbers are read before fillLists clears the list, so the same entry
        // is selected again afterwards.
        fillLists(selected ? selected->data(clientRole).toInt() : -1, selected ? selected->data(elementRole).toInt() : -1);
        Q_EMIT newToolBarConfig();
    }
    return allSaved;
}

void VEditToolBar::restoreDefaults()
{
    const auto answer = QMessageBox::question(this, windowTitle(),
                                              tr("Do you really want to reset all toolbars of this window to their defaults? "
                                                 "The change takes effect at once."));
    if (answer != QMessageBox::Yes) {
        return;
    }
    // Goes through all the loaded clients, changed or not, so edits not yet applied are dropped as
    // well. Cancelling the dialog afterwards does not bring the removed files back.
    for (EditedClient &edited : m_clients) {
        edited.client->removeLocalXML();
        edited.document = editableCopy(edited.client);
        edited.changed = false;
    }
    // The default descriptions may hold other toolbars than the edited ones, so the combo box is
    // rebuilt too, not just the lists.
    fillToolBarCombo();
    Q_EMIT newToolBarConfig();
}
