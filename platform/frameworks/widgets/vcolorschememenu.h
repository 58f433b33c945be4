#pragma once

class QObject;
class VActionMenu;
class VColorSchemeManager;

// The menu a window offers for choosing its colours.
namespace VColorSchemeMenu {

// Returns a menu action "Color Scheme" holding one checkable entry for the platform's colours
// ("Default") and one for each of the manager's schemes, with a small picture of its colours.
// Triggering an entry activates its scheme; the check mark follows the manager's active scheme,
// however it changes.
VActionMenu *createMenu(VColorSchemeManager *manager, QObject *parent);

} // namespace VColorSchemeMenu
