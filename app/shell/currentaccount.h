// The current account: the account whose register the register pane shows and which the next
// opening of the file starts with. It lives in the six lngCurr.../strCurr.../blnCurr... globals;
// lngCurrAccountType 255 means there is none.
#pragma once

#include "variant/variant.h"

#include <QtGlobal>
#include <functional>

class frmMain;

// With blnSet, fills the globals from the account's row; otherwise clears them. Touches nothing
// on screen.
void SetCurrentAccount(qint32 lngAccountNumber, bool blnSet);
// Makes an account current as the user sees it: saves the old register position, fills the
// globals, shows the register's sort items that fit the account's kind and selects it in the
// account manager.
void SelectAccount(frmMain &window, qint32 lngAccountNumber);
// Stores in the current account's row which transaction the register has selected (Null for
// none), so that the register selects it again. Failures leave the old position.
void SaveAccountPosition();
// After an account was deleted: when it was the current account, none is current any more, so
// that nothing of it is written back (its register position, the account opened last).
void ForgetDeletedAccount(qint32 lngAccountNumber);

// What the register and the account manager tell and do for the current account; each pane
// plugs in its own part when it is built.
struct CurrentAccountViews {
    // The TransactionRecordNumber of the register's selected row, Null when no transaction row
    // is selected; missing while no register can tell, or while it shows another account than
    // the current one (nothing is then written).
    std::function<Variant()> registerPosition;
    // The account number of the first item of the account manager's list, Null when it is empty.
    std::function<Variant()> firstAccountInManager;
    // Rebuilds the account manager's list.
    std::function<void()> refreshAccountManager;
    // Selects the current account in the account manager's list.
    std::function<void()> selectCurrentAccountInManager;
    // Retitles the register's view button for the current account's sort, range and flags.
    std::function<void(frmMain &)> refreshViewButton;
};
// Replaces the views (an empty member keeps its default); returns those in place.
CurrentAccountViews setCurrentAccountViews(CurrentAccountViews views);
const CurrentAccountViews &currentAccountViews();
