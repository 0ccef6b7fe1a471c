#pragma once
// The main menu as data: every item, its caption, the window it opens and the
// Entry_Mode it sets; and which top-level menus each role level sees.
#include <QSet>
#include <QString>
#include <vector>

namespace welfare {

enum class MenuKind {
    Submenu,   // has items below it
    Window,    // opens a window
    Separator,
    NoAction,  // shown, does nothing
    Disabled,  // shown greyed out
    Exit,      // ends the application
};

struct MenuItemDef {
    const char *name;        // "N6", "CoPay1", ...
    const char *parent;      // "" for a top-level menu
    const char16_t *caption; // exact, leading blanks included
    MenuKind kind;
    const char *window;      // window class for MenuKind::Window
    const char *entryMode;   // "FC", "HQ", or nullptr to leave it unchanged
};

const std::vector<MenuItemDef> &MenuTree();
// The ten top-level menus in menu order.
QStringList TopLevelMenus();
// The top-level menus a user sees after logging in.
QSet<QString> VisibleTopMenus(int roleLevel, const QString &factCode);
// True when an item that opens the window lies under a top-level menu the
// user sees: the same rule as the menu, for every way a window is opened.
bool WindowAllowed(const QString &windowClass, int roleLevel, const QString &factCode);

} // namespace welfare
