// InvestmentManager: the buttons, the Edit menu items of the pane and its right-click popup.
#include "investments/investmentmanager.h"

#include "register/combovalidatorsupport.h"
#include "shell/currentaccount.h"
#include "shell/deletequestions.h"
#include "shell/globals.h"
#include "shell/gridroutines.h"
#include "shell/writefailure.h"

#include "clsqdf.h"
#include "qdfenums.h"
#include "qdferrors.h"
#include "ui/busycursor.h"
#include "ui/clock.h"
#include "ui/grid.h"
#include "ui/menuitem.h"
#include "ui/menumodel.h"
#include "ui/messagebox.h"
#include "ui/modaldialogs.h"
#include "variant/cwlerror.h"

#include <QMenu>

namespace {

// The error number a write raised: 0 for none.
template <class F>
long runGuarded(F &&write)
{
    // The object lives until this function returns, so it is gone before the caller shows a
    // message about the result.
    BusyCursor busy;
    try {
        write();
        return 0;
    } catch (const CwlError &e) {
        // 0 means success to the callers, so an error that carries the number 0 is turned into -1;
        // an error numbered 3021, say, comes back as 3021.
        return e.number() != 0 ? e.number() : -1;
    } catch (const std::exception &) {
        // Other standard exceptions carry no number and are reported as -1, which callers treat as
        // a plain failure.
        return -1;
    }
}

}  // namespace

// The pane's box is the context object of each connection, so Qt drops the connections when the
// box is destroyed. Call this once per menu model: a second call would connect every item again
// and run each command twice.
void InvestmentManager::connectEditItems(MenuModel &menus)
{
    for (MenuItem *item : menus.array(QStringLiteral("mnuIME")))
        QObject::connect(item, &MenuItem::Click, box(), [this](MenuItem *chosen) { mnuIME_Click(chosen->index()); });
}

// Runs a button by its index. The Edit menu comes through here too: mnuIME_Click maps its items 1,
// 2, 16, 17 and 20 to the indexes 0, 1, 4, 5 and 3. The row's number and type are read before the
// switch, because a command may refill the grid.
void InvestmentManager::cmdIM_Click(int Index)
{
    Grid *grid = msgIM(1);
    const bool selected = rowSelected();
    // The number is an account's or an investment's depending on the row type, so it must never be
    // used without the type beside it.
    const qint32 number = selected ? grid->RowData(grid->Row()) : 0;
    const qint32 type = selected ? rowType(grid->Row()) : 0;
    try {
        switch (Index) {
        case 0:
            // Only account and cash account rows have a register to open; on an investment, total
            // or cash balance row the click does nothing.
            if (selected && (type == ivrAccount || type == ivrCashAccount) && m_services.gotoWindow)
                m_services.gotoWindow(wtAccountRegister, Variant::fromLong(number));
            break;
        case 1:
            if (!selected || !m_services.gotoWindow)
                break;
            // The same number opens a different window by row type: account details for an account
            // or cash account, investment details for an investment.
            if (type == ivrAccount || type == ivrCashAccount)
                m_services.gotoWindow(wtAccountDetails, Variant::fromLong(number));
            else if (type == ivrInvestment)
                m_services.gotoWindow(wtAccountItemDetails, Variant::fromLong(number));
            break;
        case 2:
            newCommand();
            break;
        case 3:
            // deleteCommand reads the grid's current row without checking it, so this test is its
            // precondition.
            if (selected)
                deleteCommand();
            break;
        case 4:
        case 5:
            // Needs no selected row: without an investment row the dialog simply opens with no
            // default investment.
            priceOrSplitCommand(Index == 5);
            break;
        default:
            break;
        }
    } catch (const std::exception &e) {
        // Catches whatever a command throws, including the refill that follows a finished write,
        // so that no standard exception escapes into Qt's event handling.
        qWarning("Investment manager, command %d: %s", Index, e.what());
        MessageBox::ask(QStringLiteral("Cannot show all investments. Please contact us."), Msg::OkOnly,
                        Msg::Critical, strAppTitle);
    }
}

void InvestmentManager::newCommand()
{
    const DialogResult chooser = ModalDialogs::show(QStringLiteral("frmNewAccountItemOrAccount"),
                                                    {{QStringLiteral("BasicAccountType"), int(qdfBATInvestment)},
                                                     {QStringLiteral("DefaultNewAccountItem"), true}},
                                                    m_services.owner);
    // A missing Cancel answer counts as cancelled, so only a dialog that clearly says otherwise
    // leads on to creating something.
    if (!chooser.shown || chooser.value(QStringLiteral("Cancel"), true).toBool())
        return;
    if (chooser.value(QStringLiteral("NewAccountItem")).toBool()) {
        const DialogResult created = ModalDialogs::show(QStringLiteral("frmNewAccountItem"),
                                                        {{QStringLiteral("BasicAccountType"), int(qdfBATInvestment)},
                                                         {QStringLiteral("DefaultName"), QString()}},
                                                        m_services.owner);
        if (created.shown && !created.value(QStringLiteral("Cancel"), true).toBool())
            UpdateInvestmentManagerAfterChange(qdfMTRTNew, created.value(QStringLiteral("AccountItemNumber")).toInt(), 2);
        return;
    }
    // An empty result means no account was created, and the grid is then left as it is. The last
    // argument of the refill tells the kind of record: 1 for an investment account, 2 for an
    // investment, 3 for a cash account.
    if (const std::optional<qint32> account =
            ComboValidator::createAccountWithWizard(qdfBATInvestment, QString(), m_services.owner))
        UpdateInvestmentManagerAfterChange(qdfMTRTNew, *account, 1);
}

// Works in a fixed order for both kinds of record: ask, write, report a failure and stop, and only
// after a successful write refill the grid. A refused question or a failed write leaves the rows
// untouched.
void InvestmentManager::deleteCommand()
{
    Grid *grid = msgIM(1);
    const qint32 number = grid->RowData(grid->Row());
    const qint32 type = rowType(grid->Row());
    if (type == ivrAccount || type == ivrCashAccount) {
        if (!AskToDeleteAccount())
            return;
        const long error = runGuarded([&] {
            Variant n = Variant::fromLong(number);
            Qdf().ModifyAccountTableRecord(qdfMTRTDel, gdbQdf.get(), grecAccount.get(), &n, 255, Variant::missing(),
                                           Variant::missing(), Variant::missing(), Variant::missing(),
                                           Variant::missing(), Variant::missing(), Variant::missing(),
                                           Variant::missing(), Variant::missing(), Variant::missing(),
                                           Variant::missing(), Variant::missing(), Variant::missing(),
                                           Variant::missing(), Variant::missing(), FundOrderType);
        });
        if (error != 0) {
            MessageBox::ask(
                WriteFailureText(QStringLiteral("Cannot delete the account. Please contact us."), error),
                Msg::OkOnly, Msg::Critical, strAppTitle);
            return;
        }
        // Done only once the record is really deleted, and before the refill.
        ForgetDeletedAccount(number);
        // View 2 shows a single investment account, and that account has just gone, so the pane
        // goes back to view 0 with every account. In the other views, or for a cash account, a
        // refill of the same view is enough.
        if (type == ivrAccount && lngInvestmentViewType == 2)
            SetInvestmentViewType(0, 1, 0);
        else
            UpdateInvestmentManagerAfterChange(qdfMTRTDel, number, type == ivrAccount ? 1 : 3);
        return;
    }
    // Total and cash balance rows stand for no record of their own, so there is nothing to delete.
    if (type != ivrInvestment)
        return;
    if (!MessageBox::askToDelete(QStringLiteral("If you delete this investment, its price history and the favorite "
                                                "price charts made for it are deleted too, and they cannot be "
                                                "restored.\r\n\r\nDo you really want to delete this investment?"),
                                 strAppTitle))
        return;
    const long error = runGuarded([&] {
        Variant n = Variant::fromLong(number);
        Qdf().ModifyAccountItemTableRecord(qdfMTRTDel, gdbQdf.get(), grecAccountItem.get(), &n);
    });
    // An investment with activities is refused by the write itself. This is an expected answer, so
    // it is told apart from real failures and explained as information.
    if (error == qdfENAccountItemHasTransaction) {
        MessageBox::ask(QStringLiteral("This investment has activities, so it cannot be deleted. Delete all of its "
                                       "activities first, then delete the investment."),
                        Msg::OkOnly, Msg::Information, strAppTitle);
        return;
    }
    if (error != 0) {
        MessageBox::ask(
            WriteFailureText(QStringLiteral("Cannot delete the investment. Please contact us."), error),
            Msg::OkOnly, Msg::Critical, strAppTitle);
        return;
    }
    UpdateInvestmentManagerAfterChange(qdfMTRTDel, number, 2);
}

void InvestmentManager::priceOrSplitCommand(bool blnSplit)
{
    Grid *grid = msgIM(1);
    const bool investment = rowSelected() && rowType(grid->Row()) == ivrInvestment;
    const DialogResult result =
        ModalDialogs::show(blnSplit ? QStringLiteral("frmSplitShares") : QStringLiteral("frmUpdatePrice"),
                           {{QStringLiteral("BasicAccountType"), int(qdfBATInvestment)},
                            {QStringLiteral("HasDefaultAccountItemNumber"), investment},
                            {QStringLiteral("DefaultAccountItemNumber"), investment ? grid->RowData(grid->Row()) : 0}},
                           m_services.owner);
    // The two dialogs report success under different names, and a missing answer counts as no
    // change. Only that flag is read, so the refill gets record 0 and kind 0.
    if (result.shown && result.value(blnSplit ? QStringLiteral("Success") : QStringLiteral("Updated"), false).toBool())
        UpdateInvestmentManagerAfterChange(qdfMTRTEdit, 0, 0);
}

void InvestmentManager::modifyCommand()
{
    if (!rowSelected())
        return;
    Grid *grid = msgIM(1);
    const qint32 number = grid->RowData(grid->Row());
    const qint32 type = rowType(grid->Row());
    // Accounts and cash accounts share one dialog and differ only in the kind handed to the
    // refill, 1 or 3.
    if (type == ivrAccount || type == ivrCashAccount) {
        const DialogResult result = ModalDialogs::show(
            QStringLiteral("frmModifyAccount"), {{QStringLiteral("AccountNumber"), number}}, m_services.owner);
        if (result.shown && !result.value(QStringLiteral("Cancel"), true).toBool())
            UpdateInvestmentManagerAfterChange(qdfMTRTEdit, number, type == ivrAccount ? 1 : 3);
    } else if (type == ivrInvestment) {
        const DialogResult result = ModalDialogs::show(
            QStringLiteral("frmModifyAccountItem"), {{QStringLiteral("AccountItemNumber"), number}}, m_services.owner);
        if (result.shown && !result.value(QStringLiteral("Cancel"), true).toBool())
            UpdateInvestmentManagerAfterChange(qdfMTRTEdit, number, 2);
    }
}

// Opens the transaction dialog with defaults from the selected row. On the row of investment 7 in
// account 3, both are preset; on the row of account 3 only the account is. In the view that lists
// every investment once, the row has account 0, so only the investment is preset.
void InvestmentManager::newActivity(qint32 lngTransactionType)
{
    Grid *grid = msgIM(1);
    const bool investment = rowSelected() && rowType(grid->Row()) == ivrInvestment;
    // The investment account of the row acted on (an account, its investment or its cash account):
    // the activity is that account's, paid from or into its cash account.
    const qint32 account = rowSelected() && rowType(grid->Row()) != ivrCashBalance
                               ? rowAccountNumber(grid->Row())
                               : 0;
    const DialogResult result = ModalDialogs::show(
        QStringLiteral("frmEditTransaction"),
        {{QStringLiteral("BasicAccountType"), int(qdfBATInvestment)},
         {QStringLiteral("DefaultAccountNumber"), account},
         {QStringLiteral("HasDefaultAccountNumber"), account != 0},
         {QStringLiteral("DefaultAccountItemNumber"), investment ? grid->RowData(grid->Row()) : 0},
         {QStringLiteral("HasDefaultAccountItemNumber"), investment},
         {QStringLiteral("EditTransactionType"), int(qdfMTRTNew)},
         {QStringLiteral("EnterPaymentCalendarTransactionWork"), false},
         {QStringLiteral("IsPaymentCalendarTransaction"), false},
         {QStringLiteral("ShowCmdAllDonotEnterNow"), false},
         {QStringLiteral("TransactionDate"), Clock::today()},
         {QStringLiteral("TransactionType"), lngTransactionType}},
        m_services.owner);
    // The row acted on stays selected, so that the next command acts on it too.
    if (result.shown && !result.value(QStringLiteral("Cancel"), true).toBool())
        UpdateInvestmentManagerAfterChange(qdfMTRTEdit, 0, 0);
}

void InvestmentManager::mnuIME_Click(int Index)
{
    try {
        // Items 4 to 14 are the activities.
        if (Index >= 4 && Index <= 14) {
            // Chosen from the popup: it runs once the menu has closed.
            if (m_popupShowing) {
                // rightClickRow picks this index up and calls this method again after the popup
                // has closed.
                m_popupChosen = Index;
                return;
            }
            // The transaction type is the index less 2: item 4 gives type 2, item 14 gives type
            // 12.
            newActivity(Index - 2);
            return;
        }
        switch (Index) {
        case 1: cmdIM_Click(0); break;
        case 2: cmdIM_Click(1); break;
        case 16: cmdIM_Click(4); break;
        case 17: cmdIM_Click(5); break;
        case 19: modifyCommand(); break;
        case 20: cmdIM_Click(3); break;
        default: break;
        }
    } catch (const std::exception &e) {
        // cmdIM_Click reports its own failures, so what arrives here comes from modifyCommand or
        // newActivity and is only logged.
        qWarning("Investment manager, menu item %d: %s", Index, e.what());
    }
}

void InvestmentManager::rightClickRow(int row, const QPoint &globalPos)
{
    Grid *grid = msgIM(1);
    // The row must be selected first, because the menu state and every command chosen from the
    // popup work on the grid's selected row.
    SelectGridRow(sgrRowNumber, grid, blnRegisterGridEventsOn, true, row, 0, 0, 0);
    RefreshInvestmentRowState();
    const qint32 type = rowType(row);
    if (m_services.updateEditMenu)
        m_services.updateEditMenu(true);
    if (type == ivrInvestment) {
        // Only an investment row defers its activities; on account and cash account rows the
        // choice runs straight from the menu's click. The stored index starts at -1, meaning
        // nothing chosen.
        m_popupShowing = true;
        m_popupChosen = -1;
    }
    if ((type == ivrAccount || type == ivrInvestment || type == ivrCashAccount) && m_services.editMenu &&
        m_services.popupMenu)
        m_services.popupMenu(m_services.editMenu(), globalPos);
    if (type == ivrInvestment) {
        // The flag must be cleared before the stored item is run, or mnuIME_Click would just store
        // it again. This relies on popupMenu returning only after the menu has closed.
        m_popupShowing = false;
        const int chosen = m_popupChosen;
        m_popupChosen = -1;
        if (chosen >= 0)
            mnuIME_Click(chosen);
    }
    // Comes after the chosen command, so the Edit menu leaves its popup form and matches the row
    // selected by then.
    if (m_services.updateEditMenu)
        m_services.updateEditMenu(false);
}
