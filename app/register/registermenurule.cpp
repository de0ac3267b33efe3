#include "register/registermenurule.h"

#include "shell/globals.h"
#include "shell/gotoitem.h"
#include "register/markas.h"
#include "views/registerpane.h"

#include "clsqdf.h"
#include "qdfenums.h"
#include "ui/grid.h"
#include "ui/menuitem.h"
#include "ui/menumodel.h"

#include <exception>
#include <optional>

namespace {

const QString kARE = QStringLiteral("mnuARE");

enum : int {
    areEditHeadSep = 0,
    areOK = 1,
    areCancel = 2,
    areSplitSep = 3,
    areEdit = 4,
    areSplit = 5,
    areGotoSep = 6,
    areGotoAccount = 7,
    areGotoAccountItem = 8,
    areGotoPayee = 9,
    areGotoCategory = 10,
    areGotoSubCategory = 11,
    areGotoClass1Item = 12,
    areGotoClass1SubItem = 13,
    areGotoClass2Item = 14,
    areGotoClass2SubItem = 15,
    areMarkAsSep = 16,
    areMarkAs = 17,
    arePaymentCalendarSep = 18,
    areAddToPaymentCalendar = 19,
    areMoveTo = 20,
    areDelSep = 21,
    areDel = 22,
    areNewTransaction = 23,
};

void show(MenuModel &menus, int index)
{
    if (MenuItem *item = menus.item(kARE, index))
        item->setVisible(true);
}

// The menu bar's form: the standard items stand above, so the pane's block opens with a separator.
bool menuBarBuild(const MenuModel &menus)
{
    const MenuItem *paste = menus.item(QStringLiteral("mnuWDE"), 3);
    return paste && paste->Visible();
}

// Whether an account of this basic kind splits transactions (every kind but investments).
bool splitOffered(qint32 lngBasicAccountType)
{
    try {
        return Qdf().GetCategoryInfo(qdfCategoryIfShow, qdfCAReservedSplit, lngBasicAccountType, false).toBool();
    } catch (const std::exception &e) {
        qWarning("Edit menu: the split test failed: %s", e.what());
        return false;
    }
}

// The fields of the selected transaction the menu depends on.
struct SelectedTransaction {
    qint32 lngAccountNumber = 0;
    std::optional<qint32> lngToOrFundAccountNumber;
    qint32 lngTransactionType = qdfTTNone;
    qint32 lngBasicAccountType = qdfBATNone;   // of the own account
    // The go-to source fields, items 8 to 15 in order; Null when the transaction names none.
    Variant gotoFields[8];
};

constexpr const char *kGotoFields[8] = {
    "AccountItemNumber",         "PayeeNumber",
    "CategoryNumber",            "SubCategoryNumber",
    "Classification1ItemNumber", "Classification1SubItemNumber",
    "Classification2ItemNumber", "Classification2SubItemNumber",
};

constexpr GotoKind kGotoKinds[8] = {
    GotoKind::AccountItem,        GotoKind::Payee,
    GotoKind::Category,           GotoKind::SubCategory,
    GotoKind::ClassificationItem, GotoKind::ClassificationSubItem,
    GotoKind::ClassificationItem, GotoKind::ClassificationSubItem,
};

// The transaction of the row; nothing when the file does not hold it (the grid and the file
// disagree) or it cannot be read.
std::optional<SelectedTransaction> readTransaction(qint32 lngTransactionRecordNumber)
{
    SelectedTransaction t;
    try {
        grecTransactionRecord->SetIndex(QStringLiteral("PrimaryIndex"));
        grecTransactionRecord->Seek({Variant::fromLong(lngTransactionRecordNumber)});
        if (grecTransactionRecord->NoMatch())
            return std::nullopt;
        t.lngAccountNumber = grecTransactionRecord->Fields(QStringLiteral("AccountNumber")).toLong();
        const Variant toOrFund = grecTransactionRecord->Fields(QStringLiteral("ToOrFundAccountNumber"));
        if (!toOrFund.isNull())
            t.lngToOrFundAccountNumber = toOrFund.toLong();
        t.lngTransactionType = grecTransactionRecord->Fields(QStringLiteral("TransactionType")).toLong();
        for (int i = 0; i < 8; ++i)
            t.gotoFields[i] = grecTransactionRecord->Fields(QString::fromLatin1(kGotoFields[i]));
    } catch (const std::exception &e) {
        qWarning("Edit menu: the selected transaction was not read: %s", e.what());
        return std::nullopt;
    }
    // The own account's kind; a failure leaves it at none and the build goes on.
    try {
        grecAccount->SetIndex(QStringLiteral("PrimaryIndex"));
        grecAccount->Seek({Variant::fromLong(t.lngAccountNumber)});
        if (!grecAccount->NoMatch())
            t.lngBasicAccountType =
                Qdf()
                    .GetAccountTypeInfo(qdfAccountTypeBasicAccountType,
                                        grecAccount->Fields(QStringLiteral("AccountType")).toLong())
                    .toLong();
    } catch (const std::exception &e) {
        qWarning("Edit menu: the account of the selected transaction was not read: %s", e.what());
    }
    return t;
}

// The account item 7 offers: the other side as seen from the register's account, never that
// account itself, and none when the register's account is on neither side.
std::optional<qint32> otherSideAccount(const SelectedTransaction &t)
{
    if (!t.lngToOrFundAccountNumber)
        return std::nullopt;
    const qint32 to = *t.lngToOrFundAccountNumber;
    if (t.lngAccountNumber == lngCurrAccountNumber && to != lngCurrAccountNumber)
        return to;
    if (to == lngCurrAccountNumber && t.lngAccountNumber != lngCurrAccountNumber)
        return t.lngAccountNumber;
    return std::nullopt;
}

// Items 7 to 15; true when any of them shows.
bool showGotoItems(MenuModel &menus, const SelectedTransaction &t)
{
    bool any = false;
    if (const std::optional<qint32> account = otherSideAccount(t)) {
        if (MenuItem *item = menus.item(kARE, areGotoAccount))
            any |= ShowGotoItem(*item, GotoKind::Account, *account);
    }
    for (int i = 0; i < 8; ++i) {
        if (t.gotoFields[i].isNull())
            continue;
        if (MenuItem *item = menus.item(kARE, areGotoAccountItem + i))
            any |= ShowGotoItem(*item, kGotoKinds[i], t.gotoFields[i].toLong());
    }
    return any;
}

// Add to Payment Calendar...: any transaction of a fund account, a Buy of an investment account.
bool schedulable(const SelectedTransaction &t)
{
    if (t.lngBasicAccountType & qdfBATFund)
        return true;
    try {
        return Qdf()
                   .GetBasicAccountTransactionTypeInfo(qdfBasicAccountTransactionTypeCategoryReservedType,
                                                       t.lngTransactionType, t.lngBasicAccountType, QString(), false)
                   .toLong()
               != qdfCANone;
    } catch (const std::exception &e) {
        qWarning("Edit menu: the reserved category of the activity was not read: %s", e.what());
        return false;
    }
}

void clearMarks(MenuModel &menus)
{
    for (MenuItem *item : menus.array(QStringLiteral("mnuAREMarkAsFlag")))
        item->setChecked(false);
    if (MenuItem *voidItem = menus.item(QStringLiteral("mnuAREMarkAsVoid")))
        voidItem->setChecked(false);
}

void buildEditBranch(MenuModel &menus)
{
    if (menuBarBuild(menus))
        show(menus, areEditHeadSep);
    show(menus, areOK);
    show(menus, areCancel);
    if (splitOffered(lngCurrBasicAccountType) && lngEditActivity != qdfTTTransfer && lngEditActivity != qdfTTTransferTo
        && lngEditActivity != qdfTTTransferFrom) {
        show(menus, areSplitSep);
        show(menus, areSplit);
    }
    // The Mark As checks are the edit's own flag and void state here: they are not touched.
    for (int index : {areMarkAsSep, areMarkAs, areDelSep, areDel})
        show(menus, index);
}

void buildNoRowBranch(MenuModel &menus)
{
    if (menuBarBuild(menus))
        show(menus, areDelSep);
    show(menus, areNewTransaction);
}

void buildRowBranch(MenuModel &menus, RegisterPane &pane, qint32 lngTransactionRecordNumber)
{
    const std::optional<SelectedTransaction> t = readTransaction(lngTransactionRecordNumber);
    if (!t) {
        // A row the file does not hold offers nothing to act on; a new transaction can still
        // be started.
        clearMarks(menus);
        buildNoRowBranch(menus);
        return;
    }
    if (menuBarBuild(menus))
        show(menus, areSplitSep);
    show(menus, areEdit);
    // A stored transaction keeps Transfer To and Transfer From as Transfer.
    if (t->lngAccountNumber == lngCurrAccountNumber && splitOffered(t->lngBasicAccountType)
        && t->lngTransactionType != qdfTTTransfer)
        show(menus, areSplit);
    if (showGotoItems(menus, *t))
        show(menus, areGotoSep);
    show(menus, areMarkAsSep);
    show(menus, areMarkAs);
    // The checks of the flag the register's account gives the row, and of its void state.
    RegisterMarkAs(menus, pane, nullptr).CheckMarksOfSelectedRow();
    show(menus, arePaymentCalendarSep);
    if (schedulable(*t))
        show(menus, areAddToPaymentCalendar);
    for (int index : {areMoveTo, areDelSep, areDel, areNewTransaction})
        show(menus, index);
}

}  // namespace

void UpdateRegisterEditMenu(MenuModel &menus, RegisterPane &pane)
{
    if (RegisterEditState != 0) {
        buildEditBranch(menus);
        return;
    }
    const Grid *grid = pane.msgAR(0);
    const int row = grid ? grid->Row() : -1;
    // The last row is the blank new-transaction row: transaction rows end one above it.
    if (grid && row >= grid->FixedRows() && row < grid->Rows() - 1)
        buildRowBranch(menus, pane, grid->RowData(row));
    else
        buildNoRowBranch(menus);
}

EditMenuBuilder::PaneRule RegisterMenuRule(RegisterPane &pane)
{
    return [&pane](MenuModel &menus, bool) { UpdateRegisterEditMenu(menus, pane); };
}
