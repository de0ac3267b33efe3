// The category validator.
#include "register/categoryvalidator.h"

#include "register/categorypicklist.h"
#include "register/categoryvalidatorsupport.h"
#include "register/combovalidatorsupport.h"
#include "register/picklistfillers.h"

#include "shell/globals.h"
#include "qdfenums.h"

#include "ui/picklist.h"

#include <QVariant>

using namespace ComboValidator;
using namespace CategoryValidator;

namespace {

// The split marker stays in step: the item fields show it while the category is Split, and lose
// it when the category is anything else. The sub-category field is refilled for the category.
bool markerTail(PickList *cboCategory, qint32 basicAccountType, PickList *cboSubCategory,
                PickList *item1, PickList *subItem1, PickList *item2, PickList *subItem2)
{
    // Read once for both item fields. The function has no failing path: it returns true, so the
    // validator can end an accepting branch with it.
    const bool split = showsSplitMarker(cboCategory);
    const struct {
        PickList *item;
        PickList *subItem;
    } itemSlots[] = {{item1, subItem1}, {item2, subItem2}};
    for (const auto &slot : itemSlots) {
        // A missing item field also skips its sub-item field, which is filled from it.
        if (!slot.item)
            continue;
        if (split) {
            slot.item->setText(strReservedSplit);
            slot.item->setTag(strReservedSplit);
        } else if (showsSplitMarker(slot.item)) {
            // Only an item field still showing the marker is cleared; one holding an ordinary item
            // takes the branch below and keeps both its text and its sub-items.
            clearField(slot.item);
        } else {
            continue;
        }
        if (slot.subItem)
            FillClassificationSubItemCombo(slot.subItem, slot.item, false, 0);
    }
    // The tag keeps the accepted text. The validator compares it with the field on a later run to
    // tell a new choice from one already handled.
    cboCategory->setTag(cboCategory->Text());
    if (cboSubCategory)
        FillSubCategoryCombo(cboSubCategory, cboCategory, basicAccountType, false, 0);
    return true;
}

}  // namespace

bool ValidateCategoryCombo(PickList *cboCategory, qint32 lngAccountNumber, qint32 lngTransactionType,
                           qint32 lngEditTransactionType, qint32 &lngTransactionRecordNumber,
                           qint32 lngTransactionRecordType, const QDate &dtmTransactionDate,
                           const QString &strTransactionNumber, const Variant &varPayeeNumber,
                           qint32 lngTransactionFlagType, Currency &curTotal, bool &blnShowedDialog,
                           PickList *cboSubCategory, PickList *cboClassification1Item,
                           PickList *cboClassification1SubItem, PickList *cboClassification2Item,
                           PickList *cboClassification2SubItem)
{
    // Set before the early returns, so the caller gets a definite answer on each path.
    blnShowedDialog = false;
    const EditorAccount account = readEditorAccount(lngAccountNumber);
    const bool splitLine = lngTransactionRecordType == qdfTRTTempSplit;
    const auto tail = [&] {
        return markerTail(cboCategory, account.basicAccountType, cboSubCategory, cboClassification1Item,
                          cboClassification1SubItem, cboClassification2Item, cboClassification2SubItem);
    };

    // An unchanged field is accepted without the tail, so the marker and the sub-category list
    // stay as they are.
    if (!changed(cboCategory))
        return true;
    const QString text = trimText(cboCategory);
    // A blank category is acceptable. The tail still runs, so that a marker left in the item
    // fields goes and the sub-category list follows.
    if (text.isEmpty())
        return tail();

    bool reservedMatch = false;
    // The first callback asks the user which namesake is meant and gives no number on cancel. The
    // second tests whether a number is reserved and also leaves the result in reservedMatch, for
    // use after the search.
    MatchResult match = findWithNamesakeCheck(
        cboCategory, text,
        [&]() -> std::optional<qint32> {
            const DialogAnswer answer =
                openDialog(QStringLiteral("frmChooseSpecificCategory"),
                           {{QStringLiteral("CategoryName"), text},
                            {QStringLiteral("DefaultCategoryType"), categoryTypeGuess(account, lngTransactionType)}},
                           cboCategory);
            if (answer.cancelled)
                return std::nullopt;
            return answer.number(QStringLiteral("CategoryNumber"));
        },
        [&](qint32 number) { return reservedMatch = isReservedCategory(number); });
    if (match.cancelled)
        return refuse(cboCategory);

    if (!match.found) {
        const DialogAnswer answer =
            openDialog(QStringLiteral("frmNewCategory"),
                       {{QStringLiteral("DefaultCategoryType"), categoryTypeGuess(account, lngTransactionType)},
                        {QStringLiteral("DefaultName"), text}},
                       cboCategory);
        if (answer.cancelled)
            return refuse(cboCategory);
        const qint32 number = answer.number(QStringLiteral("CategoryNumber"));
        const std::optional<qint32> type = categoryType(number);
        // Only the part the new category belongs to is rebuilt, with the new number to be
        // selected. Short titles are asked for because the old part is found by its title text.
        // Choice 2 leaves the sub-category field to the tail, which fills it once.
        if (type && (*type == qdfCTIncome || *type == qdfCTExpense))
            FillCategoryCombo(cboCategory, *type == qdfCTIncome ? cfcIncome : cfcExpense, account.basicAccountType,
                              splitLine, true, number, 2, nullptr, true, expenseFirst(account, lngTransactionType));
        return tail();
    }

    // A reserved entry is selected again whatever is selected now.
    if (reservedMatch)
        match.chooserUsed = true;
    selectAfterMatch(cboCategory, text, match);

    const int selected = cboCategory->ListIndex();
    // -1: no attribute could be read, so the entry is taken as an ordinary one.
    const qint32 attr = selected >= 0 ? categoryAttr(cboCategory->ItemData(selected)).value_or(-1) : -1;
    // Compared after the selection above, which may have changed the text. With Split accepted
    // earlier, text and tag are equal, so validating the field again does not reopen the split
    // editor; the same goes for Buy Investment.
    const bool newChoice = cboCategory->Text() != cboCategory->Tag();
    if (attr == qdfCAReservedIncomeShortTitle || attr == qdfCAReservedExpenseShortTitle) {
        // A title stands for the first category under it; what is reached so is taken as it is.
        if (selected + 1 < cboCategory->ListCount())
            selectIfNot(cboCategory, selected + 1);
        return tail();
    }

    if (attr == qdfCAReservedSplit && newChoice) {
        const bool done = runSplitEditor(cboCategory, lngAccountNumber,
                                         (lngTransactionRecordType & qdfTRTPaymentCalendar) != 0,
                                         lngEditTransactionType, lngTransactionType, curTotal);
        blnShowedDialog = true;
        // The split editor may have created categories and classification items: the lists follow.
        FillCategoryCombo(cboCategory, cfcIncome | cfcExpense, account.basicAccountType, splitLine, false, 0, 2,
                          nullptr, true, expenseFirst(account, lngTransactionType));
        if (cboClassification1Item)
            FillClassificationItemCombo(cboClassification1Item, 0, false, 0, 0, cboClassification1SubItem);
        if (cboClassification2Item)
            FillClassificationItemCombo(cboClassification2Item, 1, false, 0, 0, cboClassification2SubItem);
        // Looked at only after the lists are refilled, so they are brought up to date after a
        // cancelled split too.
        if (!done)
            return refuse(cboCategory);
        // Set after the refill, so that the accepted split counts as a change whatever the refill
        // did to the flag.
        cboCategory->setDataChanged(true);
        return tail();
    }

    if (attr == qdfCAReservedBuyInvestment && newChoice) {
        // A payee that is Null or Empty goes to the dialog as an invalid QVariant, not as number
        // 0.
        QVariantMap inputs{{QStringLiteral("EditTransactionType"), lngEditTransactionType},
                           {QStringLiteral("EnterPaymentCalendarTransactionWork"), false},
                           {QStringLiteral("FundAccountNumber"), lngAccountNumber},
                           {QStringLiteral("PayeeNumber"),
                            varPayeeNumber.isNull() || varPayeeNumber.isEmpty() ? QVariant()
                                                                                 : QVariant(varPayeeNumber.toLong())},
                           {QStringLiteral("ShowCmdAllDonotEnterNow"), false},
                           {QStringLiteral("TransactionDate"), dtmTransactionDate},
                           {QStringLiteral("TransactionFlagType"), lngTransactionFlagType},
                           {QStringLiteral("TransactionNumber"), strTransactionNumber},
                           {QStringLiteral("TransactionRecordType"), lngTransactionRecordType}};
        // The record number goes in only for an edit and, below, comes back only for a new
        // transaction; a cancelled dialog leaves the caller's number alone.
        if (lngEditTransactionType == qdfMTRTEdit)
            inputs.insert(QStringLiteral("TransactionRecordNumber"), lngTransactionRecordNumber);
        const DialogAnswer answer = openDialog(QStringLiteral("frmBuyInvestment"), inputs, cboCategory);
        blnShowedDialog = true;
        if (answer.cancelled)
            return refuse(cboCategory);
        if (lngEditTransactionType == qdfMTRTNew)
            lngTransactionRecordNumber = answer.number(QStringLiteral("TransactionRecordNumber"));
        return tail();
    }

    // Ordinary categories end here, as do Split and Buy Investment when they were accepted before,
    // and entries whose attribute could not be read.
    return tail();
}
