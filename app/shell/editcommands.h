// EnableEditCommands: run each time the Edit menu opens (from the menu bar or as a right-click
// menu). It enables Cut, Copy and Paste by the control that has the focus and the clipboard,
// Find... and Find Next by the register's rows and the last searches, and the register's "&OK" by
// whether the transaction being typed can be entered. Visibility is the menu builder's; only
// Enabled is set here, and it holds until the menu opens again.
#pragma once

#include <QtGlobal>

class Grid;
class MenuModel;
class QWidget;

// Whether a focused control counts as a text control (a text box, an editable pick list or
// combo box, a rich or plain text box), and if so its selected text and whether it is locked.
struct EditTextControl {
    bool isText = false;
    bool hasSelection = false;
    bool locked = false;
};
EditTextControl DescribeEditTextControl(const QWidget *focused);

// focused: the control that has the focus (may be null); registerGrid: msgAR(0) of the register
// pane (may be null when the pane is not built). Reads lngCurrBasicAccountType, the two find
// conditions and the edit state from the globals.
void EnableEditCommands(MenuModel &menus, qint32 lngCurrWindow, const QWidget *focused, const Grid *registerGrid);

// The Find... and Find Next part alone, which reads neither the focus nor the clipboard: the main
// window runs it whenever the focus moves, so that Ctrl+F and F3 follow the pane, its rows and the
// last search without the menu being opened first.
void EnableSearchCommands(MenuModel &menus, qint32 lngCurrWindow, const Grid *registerGrid);
