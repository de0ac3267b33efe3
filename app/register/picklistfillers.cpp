/*
 * Fills the pick lists of transaction fields with names or numbers as text and record numbers as
 * item data. A filler returns at once for a null field, then sets up a Refill before adding
 * entries, loads its rows inside runStep, and closes with finish or reselect. Rows come from a
 * shared table cursor, a query or an engine lookup, and named rows pass through listByName to be
 * sorted. Some lists depend on the entry selected in another field, so that field must be filled
 * and selected first.
 */
#include "register/picklistfillers.h"

#include "register/picklistfillers_refill.h"

#include "shell/globals.h"

#include "clsqdf.h"
#include "db/textcompare.h"
#include "qdfshowntext.h"
#include "ui/picklist.h"

#include <algorithm>
#include <exception>
#include <functional>
#include <optional>
#include <vector>

namespace {

using PickListRefill::Refill;
using PickListRefill::runStep;

const QString kPrimaryIndex = QStringLiteral("PrimaryIndex");

// Walks a shared cursor in its primary order, handing each row to add.
void walkTable(const std::unique_ptr<db::TableCursor> &shared, const std::function<void(const db::TableCursor &)> &add)
{
    // The cursor is shared, and the walk leaves it at the end of the table with the primary index
    // set. Code that calls this must not count on the cursor's earlier position.
    db::TableCursor &cursor = PickListRefill::openCursor(shared);
    cursor.SetIndex(kPrimaryIndex);
    cursor.MoveFirst();
    while (!cursor.AtEOF()) {
        add(cursor);
        cursor.MoveNext();
    }
}

// An entry of a list of names and the number of the record it names.
struct NamedEntry {
    QString name;
    qint32 number;
};
using NamedEntries = std::vector<NamedEntry>;

// Lists the entries that read collects by name, without regard to letter case as the data file
// compares names; namesakes keep the order they were read in. What was read before a failure is
// listed too, and the failure goes on to the step.
void listByName(PickList *field, const std::function<void(NamedEntries &)> &read)
{
    NamedEntries entries;
    std::exception_ptr failure;
    try {
        read(entries);
    } catch (...) {
        // The failure is held back here so that the sorting and listing below can run before it is
        // raised again.
        failure = std::current_exception();
    }
    // The sort must be stable to keep namesakes in reading order. If bank (7), Alpha (3) and Bank
    // (2) are read, the list becomes Alpha (3), bank (7), Bank (2).
    std::stable_sort(entries.begin(), entries.end(),
                     [](const NamedEntry &a, const NamedEntry &b) { return db::compareText(a.name, b.name) < 0; });
    for (const NamedEntry &entry : entries)
        PickListRefill::addEntry(field, entry.name, entry.number);
    if (failure)
        std::rethrow_exception(failure);
}

// Lists every row of a query by name; the field names are those of the display text and the
// number.
void addQueryRows(PickList *field, const QString &sql, const db::Params &params, const QString &textField,
                  const QString &numberField)
{
    // Since listByName sorts by name, the ORDER BY of the query only settles the order of entries
    // whose names compare equal. Two items of one name, numbered 4 and 9, appear with 4 first if
    // the query orders by number.
    listByName(field, [&](NamedEntries &entries) {
        std::unique_ptr<db::Recordset> rows = PickListRefill::openDatabase().OpenRecordset(sql, params);
        while (!rows->AtEOF()) {
            entries.push_back({rows->Fields(textField).toString(), rows->Fields(numberField).toLong()});
            rows->MoveNext();
        }
        rows->Close();
    });
}

// The filter of the account list: the fund bit wins, then the investment bit.
qint32 narrowAccountFilter(qint32 lngBasicAccountType)
{
    // With both bits set only the fund bit is left, so accounts with just the investment bit drop
    // out. A mask with neither bit passes whole and can match several kinds.
    if (lngBasicAccountType & qdfBATFund)
        return qdfBATFund;
    if (lngBasicAccountType & qdfBATInvestment)
        return qdfBATInvestment;
    return lngBasicAccountType;
}

// Each account's own type is first translated into its basic kind, and one bit in common with the
// filter is enough to list the account. A filter of 0 therefore lists none.
void addAccounts(PickList *field, qint32 lngBasicAccountType)
{
    const qint32 filter = narrowAccountFilter(lngBasicAccountType);
    listByName(field, [&](NamedEntries &entries) {
        walkTable(grecAccount, [&](const db::TableCursor &row) {
            const qint32 basic = Qdf().GetAccountTypeInfo(qdfAccountTypeBasicAccountType,
                                                          row.Fields(QStringLiteral("AccountType")).toLong(), QString())
                                     .toLong();
            if (basic & filter)
                entries.push_back({row.Fields(QStringLiteral("AccountName")).toString(),
                                   row.Fields(QStringLiteral("AccountNumber")).toLong()});
        });
    });
}

// The number of the entry selected in a field, or nothing.
std::optional<qint32> selectedNumber(const PickList *field)
{
    // A null field counts as having no selection, so the fillers of dependent lists can be called
    // without a parent field.
    if (!field || field->ListIndex() < 0)
        return std::nullopt;
    return field->ItemData(field->ListIndex());
}

}  // namespace

// The mask may name several basic kinds at once, but narrowAccountFilter cuts it to fund or
// investment when either bit is present.
void FillAccountCombo(PickList *cboAccount, qint32 lngBasicAccountType, bool blnSelect, qint32 lngAccountNumber)
{
    if (!cboAccount)
        return;
    Refill refill(cboAccount, blnSelect, lngAccountNumber);
    runStep([&] { addAccounts(cboAccount, lngBasicAccountType); });
    refill.finish();
}

void FillInvestmentCombo(PickList *cboInvestment, qint32 lngBasicAccountType, bool blnSelect,
                         qint32 lngAccountItemNumber)
{
    if (!cboInvestment)
        return;
    // The query compares the kind with "=" and does not test bits, so a mask holding more than the
    // investment bit has to be cut down to that bit first, or it would be compared as a different
    // number.
    const qint32 basic = (lngBasicAccountType & qdfBATInvestment) ? qint32(qdfBATInvestment) : lngBasicAccountType;
    Refill refill(cboInvestment, blnSelect, lngAccountItemNumber);
    runStep([&] {
        // The join picks the items through their type: an item is listed when the type it refers
        // to belongs to the wanted basic kind.
        addQueryRows(cboInvestment,
                     QStringLiteral("SELECT T1.* FROM AccountItem AS T1,AccountItemType AS T2 "
                                    "WHERE T1.AccountItemTypeNumber=T2.AccountItemTypeNumber AND "
                                    "T2.BasicAccountType=? ORDER BY T1.AccountItemNumber"),
                     {Variant::fromLong(basic)}, QStringLiteral("AccountItemName"),
                     QStringLiteral("AccountItemNumber"));
    });
    refill.finish();
}

// Collects the allowed types first and names them afterwards, so both sources share the same
// naming and the same exclusion of share splits. Entries keep the order of their source and are
// not sorted by name, unlike the lists built with listByName.
void FillActivityCombo(PickList *cboActivity, PickList *cboInvestment, qint32 lngBasicAccountType, bool blnSelect,
                       qint32 lngTransactionType)
{
    if (!cboActivity)
        return;
    Refill refill(cboActivity, blnSelect, lngTransactionType);

    // The activities allowed: those of the selected investment's type, else the account kind's.
    std::vector<qint32> types;
    // This stays empty when no investment is selected. It ends up as the field's tag and tells for
    // which investment type the list was built.
    QString itemTypeTag;
    const std::optional<qint32> investment = selectedNumber(cboInvestment);
    if (investment) {
        runStep([&] {
            db::TableCursor &items = PickListRefill::openCursor(grecAccountItem);
            items.SetIndex(kPrimaryIndex);
            items.Seek({Variant::fromLong(*investment)});
            // The activities hang on the investment's type, not on the investment itself, so two
            // investments of the same type offer the same list.
            const qint32 itemType = items.Fields(QStringLiteral("AccountItemTypeNumber")).toLong();
            itemTypeTag = QString::number(itemType);
            std::unique_ptr<db::Recordset> rows = PickListRefill::openDatabase().OpenRecordset(
                QStringLiteral("SELECT * FROM AccountItemTransactionType WHERE AccountItemTypeNumber=? "
                               "ORDER BY TransactionType"),
                {Variant::fromLong(itemType)});
            while (!rows->AtEOF()) {
                types.push_back(rows->Fields(QStringLiteral("TransactionType")).toLong());
                rows->MoveNext();
            }
            rows->Close();
        });
    } else {
        runStep([&] {
            const Variant collection = Qdf().GetBasicAccountTransactionTypeInfo(
                qdfBasicAccountTransactionTypeCollection, qdfTTNone, lngBasicAccountType, QString(), false);
            // An answer that is no collection leaves the types empty, and the list then gets no
            // entries.
            if (collection.isCollection()) {
                for (const Variant &type : collection.toCollection()->items())
                    types.push_back(type.toLong());
            }
        });
    }
    for (const qint32 type : types) {
        if (type == qdfTTSplitShares)
            continue;
        runStep([&] {
            // The name is looked up for the account kind even when the type came from the
            // investment, because the same type can be named differently from kind to kind.
            const QString name =
                shownLookupText(Qdf()
                                    .GetBasicAccountTransactionTypeInfo(qdfBasicAccountTransactionTypeName, type,
                                                                        lngBasicAccountType, QString(), false)
                                    .toString());
            PickListRefill::addEntry(cboActivity, name, type);
        });
    }
    // The tag of this field carries the investment type's number and not an accepted text, so it
    // is written here, after the selection is restored.
    refill.reselect();
    cboActivity->setTag(itemTypeTag);
}

// Works in two stages: the slot is turned into a classification number, and the items of that
// classification are then listed by name. The sub-item list follows at the end when the caller
// asks for it.
void FillClassificationItemCombo(PickList *cboItem, qint32 lngClassificationSlot, bool blnSelect,
                                 qint32 lngClassificationItemNumber, qint32 lngSubListChoice, PickList *cboSubItem)
{
    if (!cboItem)
        return;
    Refill refill(cboItem, blnSelect, lngClassificationItemNumber, PickListRefill::KeepTypedText);

    // The scheme of the slot: the first or second Classification row in number order.
    std::optional<qint32> scheme;
    runStep([&] {
        // This return leaves only the step, not the filler. The scheme stays empty, and the test
        // after the step ends the work.
        if (lngClassificationSlot != 0 && lngClassificationSlot != 1)
            return;
        db::TableCursor &schemes = PickListRefill::openCursor(grecClassification);
        schemes.SetIndex(kPrimaryIndex);
        // Slot 1 needs two rows: with a single one, 1 < 2 holds and the step ends, where MoveNext
        // would have run past the last row.
        if (schemes.RecordCount() < lngClassificationSlot + 1)
            return;
        schemes.MoveFirst();
        if (lngClassificationSlot == 1)
            schemes.MoveNext();
        scheme = schemes.Fields(QStringLiteral("ClassificationNumber")).toLong();
    });
    if (!scheme)
        return;   // emptied, and nothing else touched

    runStep([&] {
        addQueryRows(cboItem,
                     QStringLiteral("SELECT * FROM ClassificationItem WHERE ClassificationNumber=? "
                                    "ORDER BY ClassificationItemNumber"),
                     {Variant::fromLong(*scheme)}, QStringLiteral("ClassificationItemName"),
                     QStringLiteral("ClassificationItemNumber"));
    });
    refill.finish();
    // The items must be finished before this call, because the sub-item filler reads the entry now
    // selected in cboItem. Any choice other than 0 or 1 leaves the sub-item list as it was.
    if (cboSubItem && (lngSubListChoice == 0 || lngSubListChoice == 1))
        FillClassificationSubItemCombo(cboSubItem, cboItem, false, 0);
}

void FillClassificationSubItemCombo(PickList *cboSubItem, PickList *cboItem, bool blnSelect,
                                    qint32 lngClassificationSubItemNumber)
{
    if (!cboSubItem)
        return;
    Refill refill(cboSubItem, blnSelect, lngClassificationSubItemNumber);
    const std::optional<qint32> item = selectedNumber(cboItem);
    // Without a selected item no query is run, and the list gets no entries.
    if (item) {
        runStep([&] {
            addQueryRows(cboSubItem,
                         QStringLiteral("SELECT * FROM ClassificationSubItem WHERE ClassificationItemNumber=? "
                                        "ORDER BY ClassificationSubItemNumber"),
                         {Variant::fromLong(*item)}, QStringLiteral("ClassificationSubItemName"),
                         QStringLiteral("ClassificationSubItemNumber"));
        });
    }
    refill.finish();
}

void FillNumberCombo(PickList *cboNumber, bool blnSelect, qint32 lngTransactionNumberTypeNumber)
{
    if (!cboNumber)
        return;
    Refill refill(cboNumber, blnSelect, lngTransactionNumberTypeNumber, PickListRefill::KeepTypedText);
    runStep([&] {
        // Entries are added in the primary order of the table as they are read, without a sort by
        // text.
        walkTable(grecTransactionNumberType, [&](const db::TableCursor &row) {
            PickListRefill::addEntry(cboNumber,
                                     row.Fields(QStringLiteral("TransactionNumberTypeTransactionNumber")).toString(),
                                     row.Fields(QStringLiteral("TransactionNumberTypeNumber")).toLong());
        });
    });
    refill.reselect();   // the number field's accepted text is never touched
}

void FillPayeeCombo(PickList *cboPayee, bool blnSelect, qint32 lngPayeeNumber)
{
    if (!cboPayee)
        return;
    Refill refill(cboPayee, blnSelect, lngPayeeNumber);
    runStep([&] {
        // Payees are read in primary order and then sorted, so payees that share a name keep their
        // primary order in the list.
        listByName(cboPayee, [](NamedEntries &entries) {
            walkTable(grecPayee, [&](const db::TableCursor &row) {
                entries.push_back({row.Fields(QStringLiteral("PayeeName")).toString(),
                                   row.Fields(QStringLiteral("PayeeNumber")).toLong()});
            });
        });
    });
    refill.finish();
}

// Has three outcomes for a selected category: an ordinary one lists its sub-categories, the
// reserved transfer category lists accounts, and any other reserved one adds nothing. As a result
// lngNumber and the stored item data are account numbers for a transfer and sub-category numbers
// otherwise.
void FillSubCategoryCombo(PickList *cboSubCategory, PickList *cboCategory, qint32 lngBasicAccountType,
                          bool blnSelect, qint32 lngNumber)
{
    if (!cboSubCategory)
        return;
    Refill refill(cboSubCategory, blnSelect, lngNumber);
    const std::optional<qint32> category = selectedNumber(cboCategory);
    if (category) {
        runStep([&] {
            db::TableCursor &categories = PickListRefill::openCursor(grecCategory);
            categories.SetIndex(kPrimaryIndex);
            categories.Seek({Variant::fromLong(*category)});
            // Both fields are read before the queries below: the type separates reserved
            // categories from ordinary ones, and the attribute tells which reserved one it is.
            const qint32 type = categories.Fields(QStringLiteral("CategoryType")).toLong();
            const qint32 attr = categories.Fields(QStringLiteral("CategoryAttr")).toLong();
            if (type != qdfCTReserved) {
                addQueryRows(cboSubCategory,
                             QStringLiteral("SELECT * FROM SubCategory WHERE CategoryNumber=? "
                                            "ORDER BY SubCategoryNumber"),
                             {Variant::fromLong(*category)}, QStringLiteral("SubCategoryName"),
                             QStringLiteral("SubCategoryNumber"));
            } else if (attr == qdfCAReservedTransfer) {
                // A transfer's sub-category cell names the other account. The account list is
                // only this filler's source: a kept choice keeps its accepted text.
                const QString accepted = cboSubCategory->Tag();
                // The nested call runs a Refill of its own on this same field, which may change
                // the tag; hence the copy taken before and put back after. It is told to select
                // nothing, as the selection belongs to the outer Refill.
                FillAccountCombo(cboSubCategory, lngBasicAccountType, false, 0);
                cboSubCategory->setTag(accepted);
            }
        });
    }
    // Runs for either source and also for an empty list, once the tag is back in place.
    refill.finish();
}
