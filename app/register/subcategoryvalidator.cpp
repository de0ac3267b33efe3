// The sub-category and transfer-account validator.
#include "register/subcategoryvalidator.h"

#include "register/categoryvalidatorsupport.h"
#include "register/combovalidatorsupport.h"
#include "register/picklistfillers.h"

#include "shell/globals.h"
#include "shell/gridroutines.h"
#include "qdfenums.h"

#include "db/recordset.h"
#include "ui/picklist.h"

#include <exception>

using namespace ComboValidator;
using namespace CategoryValidator;

namespace {

// Whether the file has an ordinary category to put a sub-category under. A query that fails
// counts as finding one: the dialog then says what it can.
bool hasOrdinaryCategory()
{
    try {
        // The filter leaves out categories of the reserved type and those with a special
        // attribute, so a file holding only built-in entries counts as having none.
        const std::unique_ptr<db::Recordset> rows = gdbQdf->OpenRecordset(
            QStringLiteral("SELECT * FROM Category WHERE CategoryType<>%1 AND CategoryAttr=%2 "
                           "ORDER BY CategoryType,CategoryName")
                .arg(qdfCTReserved)
                .arg(qdfCACommon));
        return !rows->AtEOF();
    } catch (const std::exception &) {
        return true;
    }
}


}  // namespace

// The field is handled in three steps: early acceptance (unchanged, empty, or a reserved category
// that takes no entry), then a search for the typed name, then creation of whatever was not found.
// Each cancelled dialog leaves through refuse, before the tag is updated.
bool ValidateSubCategoryCombo(PickList *cboSubCategory, PickList *cboCategory, qint32 lngBasicAccountType,
                              PickList *cboClassification1Item, PickList *cboClassification1SubItem,
                              PickList *cboClassification2Item, PickList *cboClassification2SubItem)
{
    // The narrowed type goes to the account dialog and the wizard only; refilling the sub-category
    // list further down still needs the type as the caller gave it.
    const qint32 basicType = narrowToFundOrInvestment(lngBasicAccountType);
    if (!changed(cboSubCategory))
        return true;

    // -1 covers both a missing category field and one with nothing selected. The number is then 0,
    // which is no category, so hasCategory has to be checked along with it.
    const int categoryIndex = cboCategory ? cboCategory->ListIndex() : -1;
    const bool hasCategory = categoryIndex >= 0;
    const qint32 categoryNumber = hasCategory ? cboCategory->ItemData(categoryIndex) : 0;
    bool transferMode = false;
    if (hasCategory) {
        // A category whose attribute cannot be read is treated as an ordinary one, because both
        // tests below need a value in attr.
        const std::optional<qint32> attr = categoryAttr(categoryNumber);
        if (attr && (*attr == qdfCAReservedTransferTo || *attr == qdfCAReservedTransferFrom
                     || *attr == qdfCAReservedBuyInvestment))
            return true;
        transferMode = attr && *attr == qdfCAReservedTransfer;
    }

    const QString text = trimText(cboSubCategory);
    if (text.isEmpty()) {
        cboSubCategory->setTag(QString());
        return true;
    }

    MatchResult match;
    if (transferMode) {
        // The callback runs the account chooser and returns no number when the user cancels, which
        // is how a cancelled choice differs from a chosen account.
        match = findWithNamesakeCheck(cboSubCategory, text, [&]() -> std::optional<qint32> {
            const DialogAnswer answer = openDialog(
                QStringLiteral("frmChooseSpecificAccount"),
                {{QStringLiteral("AccountName"), text}, {QStringLiteral("BasicAccountType"), basicType}},
                cboSubCategory);
            if (answer.cancelled)
                return std::nullopt;
            return answer.number(QStringLiteral("AccountNumber"));
        });
        // Must come before the test of match.found: a cancelled choice would otherwise look like
        // an unknown name and start the new-account wizard.
        if (match.cancelled)
            return refuse(cboSubCategory);
    } else {
        // Sub-category names are unique within their category: the first entry is the one.
        const int index = cboSubCategory->findExact(text);
        if (index >= 0) {
            match.found = true;
            match.number = cboSubCategory->ItemData(index);
        }
    }

    if (match.found) {
        selectAfterMatch(cboSubCategory, text, match);
    } else if (transferMode) {
        const std::optional<qint32> accountNumber = createAccountWithWizard(basicType, text, cboSubCategory);
        if (!accountNumber)
            return refuse(cboSubCategory);
        // The name is read back by account number instead of reusing the typed text, so the list
        // shows the account as it was stored.
        if (const std::optional<QString> name =
                readText(grecAccount.get(), *accountNumber, QStringLiteral("AccountName")))
            AddComboItem(cboSubCategory, *name, *accountNumber, true);
    } else {
        if (!hasOrdinaryCategory()) {
            warn(QStringLiteral("Before you create a subcategory, you must create a category."));
            return refuse(cboSubCategory);
        }
        // HasDefaultCategoryNumber tells the dialog whether the default number means anything,
        // since without a category the number passed is 0.
        const DialogAnswer answer = openDialog(QStringLiteral("frmNewSubCategory"),
                                               {{QStringLiteral("DefaultCategoryNumber"), categoryNumber},
                                                {QStringLiteral("DefaultName"), text},
                                                {QStringLiteral("HasDefaultCategoryNumber"), hasCategory}},
                                               cboSubCategory);
        if (answer.cancelled)
            return refuse(cboSubCategory);
        const qint32 newCategory = answer.number(QStringLiteral("CategoryNumber"));
        const qint32 newSubCategory = answer.number(QStringLiteral("SubCategoryNumber"));
        // Under the same category the list is already the right one and gains a single entry.
        // Under another category the whole list belongs to the wrong parent and is filled again.
        if (hasCategory && newCategory == categoryNumber) {
            if (const std::optional<QString> name =
                    readText(grecSubCategory.get(), newSubCategory, QStringLiteral("SubCategoryName")))
                AddComboItem(cboSubCategory, *name, newSubCategory, true);
        } else if (cboCategory) {
            // The user put it under another category: the category field follows.
            selectNumber(cboCategory, newCategory);
            // The category is selected and its tag brought level before the refill, which reads
            // the category field to know whose sub-categories to list.
            cboCategory->setTag(cboCategory->Text());
            FillSubCategoryCombo(cboSubCategory, cboCategory, lngBasicAccountType, true, newSubCategory);
        }
    }

    // A category that is no longer Split takes the marker away from the classification items.
    if (!showsSplitMarker(cboCategory)) {
        // Each item field is paired with its own sub-item field, so clearing one classification
        // leaves the other alone.
        const struct {
            PickList *item;
            PickList *subItem;
        } itemSlots[] = {{cboClassification1Item, cboClassification1SubItem},
                     {cboClassification2Item, cboClassification2SubItem}};
        for (const auto &slot : itemSlots) {
            if (!showsSplitMarker(slot.item))
                continue;
            // The item is cleared first because the sub-item list is filled from it.
            clearField(slot.item);
            if (slot.subItem)
                FillClassificationSubItemCombo(slot.subItem, slot.item, false, 0);
        }
    }
    // The text is read again here because selecting or adding an entry may have replaced what was
    // typed.
    cboSubCategory->setTag(cboSubCategory->Text());
    return true;
}
