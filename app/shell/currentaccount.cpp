/*
 * Keeps the current-account globals in step with the shared account cursors and passes changes on
 * to the panes through a replaceable set of callbacks. Selecting an account saves the old register
 * position, refills the globals from the new row, then adjusts the sort items, the view button and
 * the account manager. That order matters, because the save goes by the globals that the next step
 * overwrites. The callbacks live in one function-local object whose members are filled from
 * defaults, so they can be called without a check.
 */
#include "shell/currentaccount.h"

#include "shell/frmmain.h"
#include "shell/globals.h"

#include "clsqdf.h"
#include "qdfenums.h"
#include "ui/menuitem.h"

namespace {

// Marks that no account is current. Tests go by this type and not by the account number, which is
// 0 after a clear.
constexpr qint32 kNoAccountType = 255;
// Bits of the basic account type, tested with &. SelectAccount tests this one first, so a type
// carrying both would get the fund sort items.
constexpr qint32 kFundBit = 1;
constexpr qint32 kInvestmentBit = 2;

// Until the account manager lists accounts, its first item is the first account by name.
Variant firstAccountByName()
{
    // No open file gives the same answer as a file without accounts: Null.
    if (!gdbQdf)
        return Variant::null();
    // AccountNumber breaks the tie between accounts of the same name, so the choice does not vary
    // from call to call.
    auto rec = gdbQdf->OpenRecordset(
        QStringLiteral("SELECT AccountNumber FROM Account ORDER BY AccountName, AccountNumber LIMIT 1"));
    if (rec->AtEOF())
        return Variant::null();
    return rec->Fields(QStringLiteral("AccountNumber"));
}

CurrentAccountViews defaults()
{
    CurrentAccountViews views;
    views.registerPosition = [] { return Variant::missing(); };
    views.firstAccountInManager = firstAccountByName;
    views.refreshAccountManager = [] {};
    views.selectCurrentAccountInManager = [] {};
    views.refreshViewButton = [](frmMain &) {};
    return views;
}

CurrentAccountViews &views()
{
    static CurrentAccountViews current = defaults();
    return current;
}

void showSortItems(frmMain &window, const QString &shown, const QString &hidden)
{
    for (int index = 0; index < 3; ++index) {
        if (MenuItem *item = window.menuItem(shown, index))
            item->setVisible(true);
        if (MenuItem *item = window.menuItem(hidden, index))
            item->setVisible(false);
    }
}

}  // namespace

CurrentAccountViews setCurrentAccountViews(CurrentAccountViews replacement)
{
    // Copied before the members are overwritten, so that the caller can put the old views back by
    // passing this value in again.
    CurrentAccountViews previous = views();
    const CurrentAccountViews fallback = defaults();
    views().registerPosition = replacement.registerPosition ? replacement.registerPosition : fallback.registerPosition;
    views().firstAccountInManager =
        replacement.firstAccountInManager ? replacement.firstAccountInManager : fallback.firstAccountInManager;
    views().refreshAccountManager =
        replacement.refreshAccountManager ? replacement.refreshAccountManager : fallback.refreshAccountManager;
    views().selectCurrentAccountInManager = replacement.selectCurrentAccountInManager
        ? replacement.selectCurrentAccountInManager
        : fallback.selectCurrentAccountInManager;
    views().refreshViewButton =
        replacement.refreshViewButton ? replacement.refreshViewButton : fallback.refreshViewButton;
    return previous;
}

const CurrentAccountViews &currentAccountViews()
{
    return views();
}

void SetCurrentAccount(qint32 lngAccountNumber, bool blnSet)
{
    if (!blnSet) {
        lngCurrAccountNumber = 0;
        strCurrAccountName.clear();
        lngCurrAccountType = kNoAccountType;
        lngCurrBasicAccountType = 0;
        blnCurrHasAssociatedAccount = false;
        lngCurrAssociatedAccountNumber = 0;
        return;
    }
    grecAccount->SetIndex(QStringLiteral("PrimaryIndex"));
    // This moves the shared cursor, which stays on the account's row after the call.
    grecAccount->Seek({Variant::fromLong(lngAccountNumber)});
    if (grecAccount->NoMatch()) {
        // A number that names no account leaves no account current rather than a half-filled one.
        SetCurrentAccount(0, false);
        return;
    }
    lngCurrAccountNumber = lngAccountNumber;
    strCurrAccountName = grecAccount->Fields(QStringLiteral("AccountName")).toString();
    lngCurrAccountType = grecAccount->Fields(QStringLiteral("AccountType")).toLong();
    lngCurrBasicAccountType =
        Qdf().GetAccountTypeInfo(qdfAccountTypeBasicAccountType, lngCurrAccountType, QString()).toLong();
    // Cleared before the lookup, so that an account without an associated row does not keep the
    // values of the account that was current before.
    blnCurrHasAssociatedAccount = false;
    lngCurrAssociatedAccountNumber = 0;
    if (lngCurrBasicAccountType & kInvestmentBit) {
        grecAssociatedAccountInfo->SetIndex(QStringLiteral("PrimaryIndex"));
        grecAssociatedAccountInfo->Seek({Variant::fromLong(lngAccountNumber)});
        if (!grecAssociatedAccountInfo->NoMatch()) {
            blnCurrHasAssociatedAccount = true;
            lngCurrAssociatedAccountNumber =
                grecAssociatedAccountInfo->Fields(QStringLiteral("AssociatedAccountNumber")).toLong();
        }
    }
}

void SaveAccountPosition()
{
    // With no current account there is no row to write to, and lngCurrAccountNumber would be a
    // meaningless 0.
    if (lngCurrAccountType == kNoAccountType || !gdbQdf || !grecAccount)
        return;
    try {
        const Variant position = views().registerPosition();
        // Missing and Null differ here: missing ends the save, while Null goes on to be stored as
        // "no transaction selected".
        if (position.isMissing())
            return;
        Variant number = Variant::fromLong(lngCurrAccountNumber);
        // The arguments count by place: twelve missing ones stand between qdfATNone and position.
        // One more or one fewer would hand the position to another parameter.
        Qdf().ModifyAccountTableRecord(qdfMTRTEdit, gdbQdf.get(), grecAccount.get(), &number, qdfATNone,
                                       Variant::missing(), Variant::missing(), Variant::missing(),
                                       Variant::missing(), Variant::missing(), Variant::missing(),
                                       Variant::missing(), Variant::missing(), Variant::missing(),
                                       Variant::missing(), Variant::missing(), Variant::missing(), position,
                                       Variant::missing(), Variant::missing(), FundOrderType);
    } catch (const std::exception &error) {
        // The old position stays in the file; the register then selects that one.
        qWarning("Current account: register position not saved: %s", error.what());
    }
}

void ForgetDeletedAccount(qint32 lngAccountNumber)
{
    if (lngCurrAccountType != kNoAccountType && lngAccountNumber == lngCurrAccountNumber)
        SetCurrentAccount(0, false);
}

void SelectAccount(frmMain &window, qint32 lngAccountNumber)
{
    // Must come before the globals change: the save writes to the row of lngCurrAccountNumber,
    // which still has to be the account being left.
    SaveAccountPosition();
    SetCurrentAccount(lngAccountNumber, true);
    const QString fund = QStringLiteral("mnuTransactionViewFundOrderType");
    const QString investment = QStringLiteral("mnuTransactionViewInvestmentOrderType");
    // A basic type of 2 fails the first test (2 & 1 is 0) and passes the second. After a number
    // that names no account the type is 0, and the sort items stay as they were.
    if (lngCurrBasicAccountType & kFundBit)
        showSortItems(window, fund, investment);
    else if (lngCurrBasicAccountType & kInvestmentBit)
        showSortItems(window, investment, fund);
    views().refreshViewButton(window);
    views().selectCurrentAccountInManager();
}
