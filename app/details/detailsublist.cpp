// DetailSubList: fill, sort, fit and update of a detail pane's sub-list.
#include "details/detailsublist.h"

#include "shell/globals.h"
#include "shell/gridroutines.h"

#include "clsqdf.h"
#include "db/recordset.h"
#include "db/textcompare.h"
#include "ui/busycursor.h"
#include "ui/grid.h"
#include "ui/messagebox.h"
#include "ui/textmeasurer.h"
#include "variant/cwlerror.h"

#include <algorithm>
#include <cmath>

// Keeps a grid of the child records of one owner, for whichever table the members name. Fill reads
// the children, stores each name in m_names and its key in the row's RowData, then sorts, fits and
// selects. Update does the same for a single record and falls back on Fill when a CwlError is
// thrown. The key links the two stores, so a name must be in m_names before its row is compared or
// written.
DetailSubList::DetailSubList(DetailSubListMembers members) : m_members(std::move(members)) {}

int DetailSubList::Compare(int row1, int row2) const
{
    // The whole names are compared, not the cells, whose texts may have been cut to the column's
    // width.
    const QString a = m_names.value(m_members.list->RowData(row1));
    const QString b = m_names.value(m_members.list->RowData(row2));
    const int c = db::compareText(a, b);
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

bool DetailSubList::readRecord(qint32 key)
{
    // The names are the table's own fields; the key and owner are bound.
    auto rs = gdbQdf->OpenRecordset(QStringLiteral("SELECT %1, %2 FROM %3 WHERE %4 = ?")
                                        .arg(m_members.nameField, m_members.parentField, m_members.table,
                                             m_members.keyField),
                                    {Variant::fromLong(key)});
    // The end is tested first, since there is no field to read without a record. A record that now
    // has another owner, or none, gives false and leaves m_names as it was.
    if (rs->AtEOF() || rs->Fields(1).isNull() || rs->Fields(1).toLong() != m_members.owner())
        return false;
    m_names.insert(key, rs->Fields(0).toString());
    return true;
}

void DetailSubList::addRow(qint32 key)
{
    Grid *list = m_members.list;
    list->AddItem(QString());
    list->setRowData(list->Rows() - 1, key);
}

// The text is cut for the column's width at this moment, so it has to be written again when the
// width changes.
void DetailSubList::writeName(int row)
{
    Grid *list = m_members.list;
    list->setTextMatrix(row, 0,
                        Qdf().LimitedStr(m_names.value(list->RowData(row)), list->font(), list->ColWidth(0), true, 2,
                                         false, true));
}

void DetailSubList::removeRow(int row)
{
    Grid *list = m_members.list;
    if (row < list->FixedRows() || row >= list->Rows())
        return;
    // The key is read from the row, so the name goes before the row does.
    m_names.remove(list->RowData(row));
    // The last data row goes by shrinking the grid: with one fixed row and two rows in all, 2 > 2
    // is false and the count is set to 1.
    if (list->Rows() > list->FixedRows() + 1)
        list->RemoveItem(row);
    else
        list->setRows(list->FixedRows());
}

void DetailSubList::sortKeepingSelection()
{
    SortGridKeepSelection(m_members.list, blnRegisterGridEventsOn, true, false, false,
                          [this](int a, int b) { return Compare(a, b); });
}

bool DetailSubList::ArrangeColumns(int lngMode)
{
    Grid *list = m_members.list;
    const double minimum = std::nearbyint(TextMeasurer::widthTwips(m_members.sample, list->font()));
    GridRedrawOff quiet(list);
    const double before = list->ColWidth(0);
    double others = 0;
    // Neither the name column nor the last column is counted: of three columns just column 1 is.
    for (int col = 1; col < list->Cols() - 1; ++col)
        others += list->ColWidth(col);
    // With 3000 of room and 400 in other columns the names get 2600, but a sample 2800 wide makes
    // it 2800.
    const double width = std::max(minimum, std::nearbyint(list->viewportWidthTwips() - others));
    list->setColWidth(0, width);
    if (lngMode == 1 || (lngMode == 0 && width != before)) {
        for (int r = list->FixedRows(); r < list->Rows(); ++r)
            writeName(r);
        return true;
    }
    return false;
}

void DetailSubList::Clear()
{
    ClearGrid(m_members.list, false);
    m_names.clear();
}

bool DetailSubList::Fill()
{
    BusyCursor busy;
    Grid *list = m_members.list;
    bool ok = true;
    {
        GridRedrawOff quiet(list);
        Clear();
        try {
            auto rs = gdbQdf->OpenRecordset(QStringLiteral("SELECT %1, %2 FROM %3 WHERE %4 = ?")
                                                .arg(m_members.keyField, m_members.nameField, m_members.table,
                                                     m_members.parentField),
                                            {Variant::fromLong(m_members.owner())});
            for (; !rs->AtEOF(); rs->MoveNext()) {
                const qint32 key = rs->Fields(0).toLong();
                m_names.insert(key, rs->Fields(1).toString());
                addRow(key);
            }
            sortKeepingSelection();
            // addRow leaves the cells empty and the sort works from m_names, so the names are
            // first written here. Mode 1 does that even when the width is unchanged.
            ArrangeColumns(1);
            if (list->Rows() > list->FixedRows())
                SelectGridRow(sgrRowNumber, list, blnRegisterGridEventsOn, true, list->FixedRows(), 0, 0, 0);
        } catch (const CwlError &e) {
            // Drops the rows read before the error, so no partial list remains.
            Clear();
            ok = false;
            busy.restore();
            MessageBox::ask(QStringLiteral("The list could not be shown.\n\n%1").arg(e.description()), Msg::OkOnly,
                            Msg::Exclamation);
        }
    }
    // Runs after a failure too, since the list is then empty and the menu has to follow.
    if (m_members.refreshEditMenu)
        m_members.refreshEditMenu();
    return ok;
}

void DetailSubList::Update(qint32 lngModifyType, qint32 lngValue)
{
    if (lngModifyType != qdfMTRTNew && lngModifyType != qdfMTRTEdit && lngModifyType != qdfMTRTDel)
        return;
    BusyCursor busy;
    Grid *list = m_members.list;
    try {
        GridRedrawOff quiet(list);
        // 0 stands for no row to select.
        qint32 select = 0;
        if (lngModifyType == qdfMTRTNew) {
            if (readRecord(lngValue)) {
                addRow(lngValue);
                writeName(list->Rows() - 1);
                select = lngValue;
            }
        } else if (lngValue >= list->FixedRows() && lngValue < list->Rows()) {
            const qint32 key = list->RowData(lngValue);
            // An edited record that is gone or has moved to another owner fails readRecord, and
            // its row is removed as for a deletion.
            if (lngModifyType == qdfMTRTEdit && readRecord(key)) {
                writeName(lngValue);
                select = key;
            } else {
                removeRow(lngValue);
            }
        }
        // One row more or less can bring or remove the scroll bar and so change the width.
        ArrangeColumns(0);
        sortKeepingSelection();
        if (select != 0)
            SelectGridRow(sgrRecord, list, blnRegisterGridEventsOn, true, select, 0, 0, 0);
    } catch (const CwlError &e) {
        busy.restore();
        MessageBox::ask(QStringLiteral("The list could not be brought up to date.\n\n%1").arg(e.description()),
                        Msg::OkOnly, Msg::Exclamation);
        // Fill refreshes the Edit menu itself, hence the return.
        Fill();
        return;
    }
    if (m_members.refreshEditMenu)
        m_members.refreshEditMenu();
}
