// RegisterPaneEvents: what the mouse and the keys do in the register pane. The grid msgAR(0)
// begins an edit on a double-click, ends the pending edit when its row is left, follows a drag
// one whole row at a time and pops the Edit menu on a right-click; the side buttons cmdAR open
// the account details, the balance, price and share-split dialogs and the associated account's
// register; the activity buttons plcARActivity start a new transaction of their activity; a
// right-click on the edit frame or on an in-grid cell pops the Edit menu for the pending edit.
//
// It holds no state of the register: the edit state lives in the globals, the edit itself in
// the TransactionEditArea, and what only the main window can do (the window switch, the focus
// memory, the Edit menu and its popup) comes in as hooks, so a bare pane can be driven in tests.
//
// Every handler catches the errors of the engine and of the edit it runs and shows them in a
// message box: nothing escapes into Qt's event dispatch.
#pragma once

#include "variant/variant.h"

#include <QObject>
#include <QPoint>
#include <functional>
#include <optional>

class FocusMemory;
class Grid;
class QMenu;
class QWidget;
class RegisterPane;
class TransactionEditArea;

class RegisterPaneEvents : public QObject {
public:
    // What the main window lends the register's events; an empty hook does nothing.
    struct Services {
        // UpdateEditMenu for the pane shown: true as the right-click popup, false for the menu bar.
        std::function<void(bool blnPopup)> updateEditMenu;
        // The Edit menu mnuEdit, which is also the right-click menu.
        std::function<QMenu *()> editMenu;
        // Shows a menu at a global position and returns when it has closed (and its command ran).
        std::function<void(QMenu *menu, const QPoint &globalPos)> popupMenu;
        // GotoWindow(window, para1, Null, Null, not Back).
        std::function<void(qint32 lngWindow, const Variant &varPara1)> gotoWindow;
        std::function<void()> restoreWindowFocus;
        std::function<void()> saveAccountPosition;
        // LastFocusControl of the register pane is kept here; may be null.
        FocusMemory *focusMemory = nullptr;
        // Owner of the dialogs the side buttons open.
        QWidget *owner = nullptr;
    };

    // The edit's operations; by default those of the edit area given to the constructor.
    struct EditOperations {
        std::function<void(qint32 lngModifyType)> beginTransactionEdit;
        std::function<void(bool blnCancel, bool blnSave, qint32 lngTransactionRecordNumber)> endTransactionEdit;
        std::function<void()> showCurrentTransaction;
    };

    // Connects the pane's grid, side buttons, activity buttons, edit frame and in-grid cells.
    RegisterPaneEvents(RegisterPane &pane, TransactionEditArea &editArea, Services services);

    // Replaces the edit operations (a test observes them); empty members keep the edit area's.
    void setEditOperations(EditOperations operations);

    // ---- The grid msgAR ----
    void msgAR_DblClick(int Index);
    void msgAR_EnterCell(int Index);
    void msgAR_LeaveCell(int Index);
    void msgAR_GotFocus(int Index);
    void msgAR_MouseDown(int Index, Qt::MouseButton Button);
    void msgAR_MouseMove(int Index, Qt::MouseButtons Buttons);
    void msgAR_MouseUp(int Index, Qt::MouseButton Button, const QPoint &gridPoint);

    // ---- Side buttons cmdAR (0 to 5; the field checks run by direct calls to the edit area) ----
    void cmdAR_Click(int Index);
    void cmdAR_MouseUp(int Index);

    // ---- Right-click on the edit frame and on the in-grid cells' overlays ----
    void fraAR_MouseUp(int Index, Qt::MouseButton Button, const QPoint &framePoint);
    void lblARTransactionEditCellOverlay_MouseUp(int Index, Qt::MouseButton Button, const QPoint &labelPoint);

    // ---- Activity buttons plcARActivity (Button 1 is the left button) ----
    void plcARActivity_MouseDown(int Index, short Button);
    void plcARActivity_AccessKeyPress(int Index);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Where a left press on the grid is taking the current row: the transaction clicked (its
    // RowData) or the blank row.
    struct PressTarget {
        int row = -1;
        bool blankRow = false;
        qint32 recordNumber = 0;
    };

    void connectControls();
    Grid *grid() const;
    bool isDataRow(int row) const;
    void selectRow(int row);
    void selectPressTarget(const PressTarget &target);
    void popupEditMenu(QWidget *origin, const QPoint &localPoint);
    void restoreWindowFocus();
    void openBalance();
    void openUpdatePrice();
    void openSplitShares();
    // Runs one handler's work; an error is shown, never passed on.
    template <class Work>
    void guarded(Work &&work);

    RegisterPane &m_pane;
    TransactionEditArea &m_editArea;
    Services m_services;
    EditOperations m_edit;
    std::optional<PressTarget> m_pressTarget;
    // The side button last pressed with the mouse, until its release; the one pressed from the
    // keyboard (Space, Return) from its release to its click.
    int m_mousePressedButton = -1;
    int m_keyPressedButton = -1;
};
