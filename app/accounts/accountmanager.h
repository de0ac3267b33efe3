// AccountManager: the account manager pane at work. Its show routine rebuilds the list of
// accounts from grecAccount; its buttons, its Edit-menu items and the Account View menu open an
// account's register or details, create an account with the new-account wizard, rename one in
// place and delete one. Each write is one record operation of the engine.
//
// The shell reaches it through the current-account hooks (list rebuilt after a file opens, the
// current account's item selected), the window switch's New Account command and the Edit-menu
// rule of window 3, all plugged in by connect().
#pragma once

#include "views/accountmanagerpane.h"

#include <QPoint>

class frmMain;
class MenuModel;

class AccountManager : public AccountManagerPane {
public:
    AccountManager(QWidget *box, frmMain &window);

    void show(const WindowParameters &) override { RefreshAccountManager(); }
    // Never refuses. A rename still under way is stored first, so that the pane shown next
    // already names the account anew.
    bool leaveCheck() override;

    // Builds the Account View menu, wires the controls and menus and plugs the hooks in. Runs
    // once, after SetUp().
    void connect();

    // ---- The pane's routines ----
    // Rebuilds the list; false (after telling the user) when the accounts could not be read, in
    // which case the list keeps what it showed.
    bool RefreshAccountManager();
    // Appends the item of the row grecAccount stands on; returns its row in the list.
    int FillAccountManagerList();
    void SelectCurrentAccountInManager();
    void UpdateAccountManagerButtons();
    void SetAccountViewTypeChecked(qint32 lngType);

    // ---- Commands ----
    void cmdAM_Click(int index);
    void NewAccount();
    void DeleteAccount();
    // Starts the in-place edit of the selected item's label.
    void StartRename();
    // The end of the in-place edit: renames the item's account to text. A name refused, or not
    // written, opens the edit again with the text typed, unless the pane is being left.
    void AfterLabelEdit(int row, const QString &text);
    // The right click in the list at globalPos (onItem: on an item, which is now selected).
    void ListRightClick(const QPoint &globalPos, bool onItem);
    // The view button's press (left button or its access key).
    void DropAccountView();

    // The Edit menu's part of window 3.
    void EditMenuRule(MenuModel &menus, bool blnPopup) const;

    QMenu *mnuAccountView() const { return m_mnuAccountView; }

    // The balance column's text of a stored Balance for an account type: a debt shows positive.
    static QString BalanceText(const Variant &varBalance, qint32 lngAccountType);

private:
    frmMain &m_window;
    QMenu *m_mnuAccountView = nullptr;
    // A label edit is being ended because the pane is left: a refused name is told, not kept open.
    bool m_leaving = false;
};
