// The classification item and sub-item validators.
#include "register/classificationvalidators.h"

#include "register/categorypicklist.h"
#include "register/categoryvalidatorsupport.h"
#include "register/combovalidatorsupport.h"
#include "register/picklistfillers.h"

#include "shell/globals.h"
#include "shell/gridroutines.h"
#include "qdfenums.h"

#include "ui/picklist.h"

using namespace ComboValidator;
using namespace CategoryValidator;

namespace {

// Takes the split marker away from the other slot and the category field once this field holds
// something else; fields showing anything else are left alone.
void dropMarkerElsewhere(PickList *cboOtherItem, PickList *cboOtherSubItem, PickList *cboCategory,
                         PickList *cboSubCategory, qint32 basicAccountType)
{
    // The item is cleared before its sub-item list is refilled, because the fill works from the
    // item field it is given.
    if (showsSplitMarker(cboOtherItem)) {
        clearField(cboOtherItem);
        if (cboOtherSubItem)
            FillClassificationSubItemCombo(cboOtherSubItem, cboOtherItem, false, 0);
    }
    // Checked apart from the other slot, since either field may be absent or already hold
    // something else.
    if (showsSplitMarker(cboCategory)) {
        clearField(cboCategory);
        if (cboSubCategory)
            FillSubCategoryCombo(cboSubCategory, cboCategory, basicAccountType, false, 0);
    }
}

}  // namespace

// Works in stages: settle the text as a listed entry, a new record or the marker; run the split
// editor if the marker is newly entered; then bring the sibling fields into line. False means the
// entry was refused and the focus went back. Tag holds the last accepted text throughout and is
// written only on success.
bool ValidateClassificationItemCombo(PickList *cboItem, qint32 lngClassificationSlot, qint32 lngAccountNumber,
                                     qint32 lngTransactionType, qint32 lngEditTransactionType,
                                     bool blnPaymentCalendar, Currency &curTotal, bool &blnShowedDialog,
                                     bool blnCanSplit, PickList *cboSubItem, PickList *cboOtherItem,
                                     PickList *cboOtherSubItem, PickList *cboCategory, PickList *cboSubCategory)
{
    // Reset ahead of the early returns, so the caller never reads a value left from an earlier
    // call.
    blnShowedDialog = false;
    const EditorAccount account = readEditorAccount(lngAccountNumber);
    if (!changed(cboItem))
        return true;
    // Empty text skips the entry handling but still reaches the marker tail, so emptying a field
    // that showed the marker also removes it from the other fields.
    const QString text = trimText(cboItem);

    if (!text.isEmpty()) {
        const int index = cboItem->findExact(text);
        if (index >= 0) {
            // Selects by record number, so that ListIndex agrees with text that was typed rather
            // than picked; the sub-item validator relies on ListIndex to know the item.
            selectNumber(cboItem, cboItem->ItemData(index));
        } else if (!isSplitMarker(text)) {
            const DialogAnswer answer = openDialog(QStringLiteral("frmNewClassificationItem"),
                                                   {{QStringLiteral("ClassificationType"), lngClassificationSlot},
                                                    {QStringLiteral("DefaultName"), text}},
                                                   cboItem);
            if (answer.cancelled)
                return refuse(cboItem);
            // The name is read back from the new record, because the typed text was only the
            // dialog's default.
            const qint32 number = answer.number(QStringLiteral("ClassificationItemNumber"));
            if (const std::optional<QString> name =
                    readText(grecClassificationItem.get(), number, QStringLiteral("ClassificationItemName")))
                AddComboItem(cboItem, *name, number, true);
        } else if (!blnCanSplit) {
            warn(QStringLiteral("You cannot split the transaction now."));
            return refuse(cboItem);
        }

        // Text is read again, as the steps above may have changed it. Comparing it with Tag keeps
        // a marker that was already accepted from opening the editor again: with Tag "Rent" and
        // the marker as text the editor opens, with the marker in both it does not.
        if (isSplitMarker(cboItem->Text()) && cboItem->Text() != cboItem->Tag()) {
            const bool done = runSplitEditor(cboItem, lngAccountNumber, blnPaymentCalendar, lngEditTransactionType,
                                             lngTransactionType, curTotal);
            // Set before the outcome is tested, so that a cancelled editor is reported too.
            blnShowedDialog = true;
            // The split editor may have created items and categories: the lists follow, each
            // keeping its choice (and this field its marker).
            FillClassificationItemCombo(cboItem, lngClassificationSlot, false, 0, 2, nullptr);
            // The other slot is the opposite number: 0 gives 1 and 1 gives 0.
            if (cboOtherItem)
                FillClassificationItemCombo(cboOtherItem, lngClassificationSlot == 0 ? 1 : 0, false, 0, 0,
                                            cboOtherSubItem);
            if (cboCategory)
                FillCategoryCombo(cboCategory, cfcIncome | cfcExpense, account.basicAccountType, false, false, 0, 0,
                                  cboSubCategory, true, expenseFirst(account, lngTransactionType));
            // Tested after the refills, so the lists are renewed even when the split was
            // cancelled.
            if (!done)
                return refuse(cboItem);
            // Set after the refills, so the field counts as changed whatever they did to its flag.
            cboItem->setDataChanged(true);
        }
    }

    // The marker tail: the other slot and the category follow this field.
    if (showsSplitMarker(cboItem)) {
        // Text and Tag are set together, so the other slot's validator finds the marker already
        // accepted and does not open the split editor a second time.
        if (cboOtherItem) {
            cboOtherItem->setText(strReservedSplit);
            cboOtherItem->setTag(strReservedSplit);
            if (cboOtherSubItem)
                FillClassificationSubItemCombo(cboOtherSubItem, cboOtherItem, false, 0);
        }
        if (cboCategory) {
            cboCategory->setText(strReservedSplit);
            cboCategory->setTag(strReservedSplit);
            if (cboSubCategory)
                FillSubCategoryCombo(cboSubCategory, cboCategory, account.basicAccountType, false, 0);
        }
    } else {
        dropMarkerElsewhere(cboOtherItem, cboOtherSubItem, cboCategory, cboSubCategory, account.basicAccountType);
    }

    // Refusals return before this point and keep the old Tag, so the next attempt is still
    // compared with the last accepted text.
    cboItem->setTag(cboItem->Text());
    if (cboSubItem)
        FillClassificationSubItemCombo(cboSubItem, cboItem, false, 0);
    return true;
}

// Settles the sub-item against the item selected in cboItem, and may change that item when the
// dialog returns another one. It never starts a split; it only removes markers from the other
// fields once a sub-item has been accepted.
bool ValidateClassificationSubItemCombo(PickList *cboSubItem, PickList *cboItem, qint32 lngClassificationSlot,
                                        PickList *cboOtherItem, PickList *cboOtherSubItem, PickList *cboCategory,
                                        PickList *cboSubCategory)
{
    if (!changed(cboSubItem))
        return true;
    // A missing item field and one without a selection both give hasItem false and itemNumber 0.
    // The dialog receives the flag as well, because the number alone would not tell that no item
    // is chosen.
    const int itemIndex = cboItem ? cboItem->ListIndex() : -1;
    const bool hasItem = itemIndex >= 0;
    const qint32 itemNumber = hasItem ? cboItem->ItemData(itemIndex) : 0;

    const QString text = trimText(cboSubItem);
    // Unlike the item validator, this returns at once for empty text and leaves markers in the
    // other fields as they are.
    if (text.isEmpty()) {
        cboSubItem->setTag(QString());
        return true;
    }

    const int index = cboSubItem->findExact(text);
    if (index >= 0) {
        selectNumber(cboSubItem, cboSubItem->ItemData(index));
    } else {
        // A sub-item belongs to an item, so without any item to hang it on the user gets a warning
        // instead of the dialog.
        if (!cboItem || cboItem->ListCount() == 0) {
            warn(QStringLiteral("Before you add classification sub-items, you must add classification items."));
            return refuse(cboSubItem);
        }
        const DialogAnswer answer =
            openDialog(QStringLiteral("frmNewClassificationSubItem"),
                       {{QStringLiteral("ClassificationType"), lngClassificationSlot},
                        {QStringLiteral("DefaultClassificationItemNumber"), itemNumber},
                        {QStringLiteral("HasDefaultClassificationItemNumber"), hasItem},
                        {QStringLiteral("DefaultName"), text}},
                       cboSubItem);
        if (answer.cancelled)
            return refuse(cboSubItem);
        const qint32 newItem = answer.number(QStringLiteral("ClassificationItemNumber"));
        const qint32 newSubItem = answer.number(QStringLiteral("ClassificationSubItemNumber"));
        // With item 4 selected, an answer of item 4 and sub-item 9 just adds 9 to the present
        // list. An answer of item 7 moves the item field to 7 and rebuilds the list for it,
        // because the old list belongs to item 4.
        if (hasItem && newItem == itemNumber) {
            if (const std::optional<QString> name = readText(grecClassificationSubItem.get(), newSubItem,
                                                             QStringLiteral("ClassificationSubItemName")))
                AddComboItem(cboSubItem, *name, newSubItem, true);
        } else {
            // The user chose another item in the dialog: the item field follows.
            selectNumber(cboItem, newItem);
            // The item's Tag moves with its text, so the new item counts as accepted.
            cboItem->setTag(cboItem->Text());
            FillClassificationSubItemCombo(cboSubItem, cboItem, true, newSubItem);
        }
    }

    // While this slot's own item still shows the marker, the others must keep theirs to stay in
    // step. The 0 stands in the place of the basic account type, as no account is passed to this
    // function.
    if (!showsSplitMarker(cboItem))
        dropMarkerElsewhere(cboOtherItem, cboOtherSubItem, cboCategory, cboSubCategory, 0);
    cboSubItem->setTag(cboSubItem->Text());
    return true;
}
