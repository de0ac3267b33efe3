// Go-to items of the Edit menu: an item that names one record of the selected transaction (an
// account, an investment, a payee, a category or sub-category, a classification item or
// sub-item) and opens its register or details pane when chosen. Every pane that lists
// transactions builds its go-to items with ShowGotoItem; the Tag carries the record number for
// the pane's click handler.
#pragma once

#include <QString>
#include <QtGlobal>

class MenuItem;

enum class GotoKind {
    Account,                // "<prefix> <account type name>: <account name>"
    AccountItem,            // "<prefix> <investment type name>: <investment name>"
    AccountItemName,        // "<prefix> <investment name>" (the detail panes' menus)
    Payee,                  // "<prefix> <payee name>"
    Category,               // "<prefix> <category name>"; never for a reserved category
    SubCategory,            // "<prefix> <category name>: <sub-category name>"
    ClassificationItem,     // "<classification name> Details: <item name>" (no prefix)
    ClassificationSubItem,  // "<classification name> Details: <item name>: <sub-item name>" (no prefix)
};

// Builds one go-to item for lngRecordNumber (the caller has tested its field for Null): seeks the
// record and its parent rows on the shared cursors, shows the item, sets its Tag to the number
// and its caption to the item's design caption followed by the record label (the classification
// kinds get the label alone), every "&" of the names doubled so that the menu shows it as such. The item stays hidden for a reserved category, and for a record or
// parent row the file does not hold: an item naming nothing could only mislead. Never raises.
// True when the item shows.
bool ShowGotoItem(MenuItem &item, GotoKind kind, qint32 lngRecordNumber);

// The property of a go-to item whose caption is names alone: the names, to be given an access
// key that no other item of the menu has.
inline constexpr const char *kNamedItemProperty = "cwlNamedItem";

// The design caption of an Edit menu item, as the menu was built with it; empty for an item
// outside the Edit menu's pane arrays.
QString EditMenuDesignCaption(const MenuItem &item);
