/*
 * Builds the menu from the manager's schemes as they are at the time of the call. Choosing an
 * entry only asks the manager to activate its scheme; the check marks are then set from the
 * manager's signal, comparing its id with the one stored in each entry.
 */
#include "vcolorschememenu.h"

#include "vactionmenu.h"
#include "vcolorschememanager.h"

#include <QActionGroup>
#include <QCoreApplication>
#include <QIcon>
#include <QMenu>
#include <QPainter>
#include <QPixmap>

namespace {

// A swatch of the palette: its window with a line of text, a field and a selection on it.
QIcon preview(const QPalette &palette)
{
    QPixmap pixmap(16, 16);
    pixmap.fill(palette.color(QPalette::Window));
    QPainter painter(&pixmap);
    painter.fillRect(2, 2, 12, 3, palette.color(QPalette::WindowText));
    painter.fillRect(2, 7, 12, 7, palette.color(QPalette::Base));
    painter.fillRect(4, 9, 8, 3, palette.color(QPalette::Highlight));
    painter.setPen(palette.color(QPalette::Dark));
    // An outline drawn with a one pixel pen covers one pixel more than its size, so 15 by 15
    // frames the 16 by 16 pixmap.
    painter.drawRect(0, 0, 15, 15);
    return QIcon(pixmap);
}

} // namespace

namespace VColorSchemeMenu {

VActionMenu *createMenu(VColorSchemeManager *manager, QObject *parent)
{
    auto *menu = new VActionMenu(QIcon::fromTheme(QStringLiteral("preferences-desktop-color")), QCoreApplication::translate("VColorSchemeMenu", "&Color Scheme"), parent);
    menu->setStatusTip(QCoreApplication::translate("VColorSchemeMenu", "Choose the colours of the application"));
    menu->setWhatsThis(QCoreApplication::translate("VColorSchemeMenu",
                                                   "Lists the colour schemes installed; the one you choose gives the whole application its "
                                                   "colours at once and stays chosen when the application starts again."));
    menu->setPopupMode(QToolButton::InstantPopup);
    auto *group = new QActionGroup(menu);
    group->setExclusive(true);

    const auto addEntry = [menu, group, manager](const QString &id, const QString &text, const QIcon &icon) {
        // The group owns the entries and is a child of the menu action, so all go when that is
        // deleted.
        auto *entry = new QAction(icon, text, group);
        entry->setCheckable(true);
        entry->setData(id);
        entry->setChecked(manager->activeSchemeId() == id);
        // Connecting to triggered, which setChecked does not emit, keeps the check mark updates
        // below from activating a scheme again.
        QObject::connect(entry, &QAction::triggered, manager, [manager, id] {
            manager->activateScheme(id);
        });
        menu->addAction(entry);
    };
    addEntry(QString(), QCoreApplication::translate("VColorSchemeMenu", "Default"), QIcon::fromTheme(QStringLiteral("edit-undo")));
    const QList<VColorScheme> schemes = manager->schemes();
    if (!schemes.isEmpty()) {
        menu->addSeparator();
    }
    for (const VColorScheme &scheme : schemes) {
        addEntry(scheme.id(), scheme.name(), preview(scheme.palette()));
    }

    // With the group as context, the connection ends when the menu is deleted, even if the manager
    // lives on.
    QObject::connect(manager, &VColorSchemeManager::activeSchemeChanged, group, [group](const QString &id) {
        const QList<QAction *> entries = group->actions();
        for (QAction *entry : entries) {
            entry->setChecked(entry->data().toString() == id);
        }
    });
    return menu;
}

} // namespace VColorSchemeMenu
