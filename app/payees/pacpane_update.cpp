// PACPane: bringing the list into line after one of the pane's own commands, in place.
#include "payees/pacpane.h"
#include "payees/pacpane_rows.h"

#include "shell/globals.h"
#include "shell/gridroutines.h"

#include "db/forwardreader.h"
#include "ui/busycursor.h"
#include "ui/grid.h"
#include "variant/cwlerror.h"

namespace {

// Applies one added, modified or removed record to the rows already in the list. UpdatePACGrid
// filters the mode and hands over to updateGrid, which reads the records, then appends, rewrites
// or removes rows, and finishes with the titles (categories only), the sort, the columns and the
// commands. Rows are told apart by the kind number kept in the grid's last column, so a row's kind
// has to be right before later steps look at it. An exception on the way leads to refill, which
// fills the list again.
bool exists(const QString &sql)
{
    db::ForwardReader rows(*gdbQdf, sql);
    return rows.Next();
}

void removeRow(Grid *grid, int row)
{
    // The only row left goes through setRows(0) instead of RemoveItem, so the list ends up with no
    // rows.
    if (grid->Rows() > 1)
        grid->RemoveItem(row);
    else
        grid->setRows(0);
}

// Gives the first row of that kind, or -1. Text that is not a number reads as 0, so it cannot
// match the kinds looked for here, 1 and 4.
int findKind(const Grid *grid, qint32 lngKind)
{
    for (int row = 0; row < grid->Rows(); ++row)
        if (grid->TextMatrix(row, grid->Cols() - 1).toInt() == lngKind)
            return row;
    return -1;
}

}  // namespace

// The meaning of lngValue depends on the mode: a record number for 1 (add), a row index for 2
// (modify) and 4 (remove). lngRowKind is read in mode 1 only.
void PACPane::UpdatePACGrid(qint32 lngMode, qint32 lngValue, qint32 lngRowKind)
{
    if (lngMode != 1 && lngMode != 2 && lngMode != 4)
        return;
    BusyCursor busy;
    try {
        // Declared inside the try block, so it is destroyed before the handler runs and refill
        // works outside this guard.
        GridRedrawOff quiet(m_list);
        updateGrid(lngMode, lngValue, lngRowKind);
    } catch (const std::exception &error) {
        // The file holds the change; a grid left half-changed would not show it. The list is
        // read anew, with the row it had selected (the fill reports its own failure).
        qWarning("Payees and categories: update failed, the list is filled anew: %s", error.what());
        refill();
    }
}

void PACPane::refill()
{
    // Types 2 and 3 share one fill, told apart by its first argument, 0 or 1: the same slot that
    // updateGrid asks for.
    switch (lngPayeesAndCategoriesType) {
    case 0: FillPACPayees(lngPayeeViewType); break;
    case 1: FillPACCategories(lngCategoryViewType); break;
    case 2: FillPACClassifications(0, lngClassificationViewType); break;
    case 3: FillPACClassifications(1, lngClassificationViewType); break;
    default: break;
    }
}

void PACPane::updateGrid(qint32 lngMode, qint32 lngValue, qint32 lngRowKind)
{
    const qint32 type = lngPayeesAndCategoriesType;
    if (type < 0 || type > 3)
        return;
    const qint32 viewType = viewTypeOf(type);
    // The command must have stored its change before this point, since kinds and names are taken
    // from these records. The reference below points into source, which therefore has to live as
    // long as it.
    const PACCellSource source = PACCellSource::forUpdate(*gdbQdf, type);
    const PACRecords &records = source.records;

    if (lngMode == 1) {
        qint32 kind = 0;
        if (type == 0) {
            // A payee that is not stored is passed over quietly, while a missing category or
            // subcategory below throws and so has the list filled anew.
            if (lngRowKind != 1 || !records.payees.contains(lngValue))
                return;
            kind = 1;
        } else if (type == 1) {
            if (lngRowKind == 2 || lngRowKind == 5) {
                if (!records.categories.contains(lngValue))
                    throw CwlError(3021, QStringLiteral("The new category is missing."));
                // The kind follows the stored type.
                kind = records.categories.value(lngValue).type == 0 ? 2 : 5;
            } else {
                if (lngCategoryViewType != 1)
                    return;  // the list shows no subcategories
                if (!records.subCategories.contains(lngValue))
                    throw CwlError(3021, QStringLiteral("The new subcategory is missing."));
                // A subcategory takes its section from its parent: kind 3 under a category of type
                // 0, kind 6 under another type.
                const qint32 parent = records.subCategories.value(lngValue).parent;
                kind = records.categories.value(parent).type == 0 ? 3 : 6;
            }
        } else {
            // Type 2 asks for slot 0 and type 3 for slot 1. Without a classification in that slot
            // there is no list to add to.
            const std::optional<qint32> slot = ClassificationNumberOfSlot(type == 3 ? 1 : 0);
            if (!slot)
                return;
            const qint32 shown = *slot;
            if (lngRowKind == 1) {
                if (lngValue != shown)
                    return;
                kind = 1;
            } else if (lngRowKind == 2) {
                if (records.items.value(lngValue).parent != shown)
                    return;  // an item of another classification is not listed here
                kind = 2;
            } else {
                if (lngClassificationViewType != 1)
                    return;  // the list shows no sub-items
                // Two steps up, from sub-item to item and from item to classification, because a
                // sub-item does not store its classification.
                const qint32 item = records.subItems.value(lngValue).parent;
                if (records.items.value(item).parent != shown)
                    return;
                kind = 3;
            }
        }
        // The row goes in at the end; the sort below gives it its place.
        const int row = AppendPACRow(m_list, lngValue, kind);
        WritePACRowCells(m_list, row, type, viewType, source);
        WritePACRowName(m_list, row, type, records);
        SelectGridRow(sgrRecordKey2, m_list, blnRegisterGridEventsOn, true, lngValue, kind, 0, 0);
    } else if (lngMode == 2) {
        const int row = lngValue;
        if (row < 0 || row >= m_list->Rows())
            return;
        const qint32 kind = rowKind(row);
        if (type == 1 && (kind == 2 || kind == 5)) {
            // Modify Category may switch income and expense: the row and its subcategory rows
            // take the kinds of the new type, and the sort moves them to the other section.
            const qint32 newKind = records.categories.value(m_list->RowData(row)).type == 0 ? 2 : 5;
            if (newKind != kind) {
                m_list->setTextMatrix(row, m_list->Cols() - 1, QString::number(newKind));
                // Relies on subcategory rows standing directly under their category, and stops at
                // the first row of another kind. When a category goes from type 0 to 1, its own
                // kind turns from 2 to 5 and the 3s below it turn to 6.
                for (int sub = row + 1; sub < m_list->Rows(); ++sub) {
                    const qint32 subKind = rowKind(sub);
                    if (subKind != 3 && subKind != 6)
                        break;
                    m_list->setTextMatrix(sub, m_list->Cols() - 1, QString::number(newKind == 2 ? 3 : 6));
                    WritePACRowCells(m_list, sub, type, viewType, source);
                }
            }
        }
        WritePACRowCells(m_list, row, type, viewType, source);
        WritePACRowName(m_list, row, type, records);
    } else {
        const int row = lngValue;
        if (row < 0 || row >= m_list->Rows())
            return;
        // Read before the removal, because afterwards the same index holds the next row.
        const qint32 kind = rowKind(row);
        removeRow(m_list, row);
        const bool parentRow = (type == 1 && (kind == 2 || kind == 5)) || (type >= 2 && kind == 2);
        // The index stays put, as each removal pulls the next row up. A category at row 4 with two
        // subcategories means row 4 is removed three times.
        while (parentRow && row < m_list->Rows()) {
            const qint32 next = rowKind(row);
            const bool subRow = type == 1 ? (next == 3 || next == 6) : next == 3;
            if (!subRow)
                break;
            removeRow(m_list, row);
        }
    }

    // Comes before the sort, since a title added here is appended at the end of the list.
    if (type == 1)
        syncCategoryTitles(records);
    sortList(type);
    ArrangePACColumns(type, false);
    UpdatePACCommands();
}

// Keeps the income title (kind 1) and the expense title (kind 4) only while Category holds a row
// with CategoryType 0 or 1 respectively.
void PACPane::syncCategoryTitles(const PACRecords &records)
{
    const bool income = exists(QStringLiteral("SELECT CategoryNumber FROM Category WHERE CategoryType=0 LIMIT 1"));
    const bool expense = exists(QStringLiteral("SELECT CategoryNumber FROM Category WHERE CategoryType=1 LIMIT 1"));
    int incomeTitle = findKind(m_list, 1);
    if (incomeTitle >= 0 && !income)
        removeRow(m_list, incomeTitle);
    int expenseTitle = findKind(m_list, 4);
    if (expenseTitle >= 0 && !expense)
        removeRow(m_list, expenseTitle);
    // Looked up again because a title removed above must now read -1 and the rows below it have
    // moved.
    incomeTitle = findKind(m_list, 1);
    expenseTitle = findKind(m_list, 4);
    // A title row stands for a Category record of its own, found by CategoryAttr. The lowest
    // number wins when several match, and no title is added when none does.
    const auto addTitle = [&](qint32 attr, qint32 kind) {
        db::ForwardReader title(*gdbQdf, QStringLiteral("SELECT CategoryNumber FROM Category WHERE CategoryAttr=%1 "
                                                        "ORDER BY CategoryNumber LIMIT 1").arg(attr));
        if (!title.Next())
            return;
        const int row = AppendPACRow(m_list, static_cast<qint32>(title.Integer(0)), kind);
        WritePACRowName(m_list, row, 1, records);
    };
    if (income && incomeTitle < 0)
        addTitle(3, 1);
    if (expense && expenseTitle < 0)
        addTitle(5, 4);
}
