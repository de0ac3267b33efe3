// The main window's Edit menu `mnuEdit`: the standard items `mnuWDE` (an item with an empty
// caption, Cut, Copy, Paste, a separator, Find..., Find Next), then one item array per pane with
// commands of its own. The same menu is every pane's right-click menu, so before each use it is
// rebuilt for the pane shown and its selected row: everything is hidden, then what applies is
// shown, named and enabled again.
//
// Item arrays are registered in the window's MenuModel under their own names ("mnuARE(17)"),
// so the code that builds a pane's part reaches its items by name and index.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

class MenuModel;
class QMenu;
class QWidget;
class clsQdf;

// One pane's array of the Edit menu.
struct EditMenuPaneArray {
    QString name;           // "mnuARE"
    int window;             // the pane it belongs to (its window number)
    QStringList captions;   // item 0 is the separator that heads the pane's block
    int markAsItem = -1;    // the "&Mark As" item, or -1
    QString flagArray;      // the Mark As submenu's flag items ("mnuAREMarkAsFlag")
    QString voidSeparator;  // the separator above "&Void"
    QString voidItem;       // the "&Void" item
};

// The eleven pane arrays in the order they stand in the menu.
const QList<EditMenuPaneArray> &EditMenuPaneArrays();

// Registers mnuWDE, the eleven pane arrays and the five Mark As submenus in menus and returns
// the menu `mnuEdit` ("&Edit") that holds them, every item visible, enabled and unchecked.
QMenu *CreateEditMenu(MenuModel &menus, QWidget *parent);

// Hides every item of the eleven pane arrays (item 0 included). Nothing else changes: captions,
// tags, enabled states, check marks, the standard items and the Mark As submenus' entries.
void HideEditMenuItems(MenuModel &menus);

// Gives items 1 to 6 of mnuWDE the visibility blnVisible; item 0 is left alone.
void ShowStandardEditItems(MenuModel &menus, bool blnVisible);

// Fills the five Mark As submenus with one item per transaction flag type, in the engine's
// order: caption "&" and the flag's name, Tag the flag value. Item 0 of each array is the one
// the menu was built with; the others are created ahead of the submenu's separator. Meant to run
// once per window: a second run rewrites item 0 and stops where it would create an item that
// exists already, so the arrays keep what the first run gave them.
void LoadFlagMenus(MenuModel &menus, const clsQdf &engine);

// Rebuilds the Edit menu for the pane shown, as the right-click popup (blnPopup) or for the menu
// bar. The head and tail of every rebuild are fixed here: mnuWDE(0) shown, the standard items
// shown for the menu bar and hidden for a popup, every pane item hidden; then the pane's own
// rule runs; last mnuWDE(0) is hidden again. A pane's rule shows its leading separator only
// while mnuWDE(3) ("&Paste") is visible, that is in the menu bar form.
class EditMenuBuilder {
public:
    using PaneRule = std::function<void(MenuModel &menus, bool blnPopup)>;

    explicit EditMenuBuilder(MenuModel &menus) : m_menus(menus) {}

    // The rule of one pane; a pane without one offers only the standard items.
    void setPaneRule(int window, PaneRule rule);

    void UpdateEditMenu(int lngCurrWindow, bool blnPopup);

private:
    // Gives each shown item of names alone (a classification item's go-to item) a letter that no
    // other item of the menu has.
    void giveNamedItemsAccessKeys();

    MenuModel &m_menus;
    QList<std::pair<int, PaneRule>> m_rules;
};
