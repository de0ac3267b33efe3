// PACPane: filling the four lists, the row cells, the name column's fit and the sort.
#include "payees/pacpane.h"
#include "payees/pacpane_rows.h"

#include "payees/pacorder.h"
#include "payees/pacrecords.h"
#include "shell/globals.h"
#include "shell/gridroutines.h"
#include "views/panesetup.h"

#include "clsqdf.h"
#include "db/forwardreader.h"
#include "ui/busycursor.h"
#include "ui/grid.h"
#include "ui/textmeasurer.h"
#include "ui/twips.h"
#include "variant/cwlerror.h"

#include <QHeaderView>
#include <QScrollBar>
#include <QStyle>
#include <map>

namespace {

// Fills the pane's list grid from the database for list types 0 to 3, then selects a row, sorts
// the rows and fits the name column. Each FillPAC method hands fillList a callback that appends
// bare rows, carrying only a record number in the row data and a kind in the last grid column. The
// cell writers read those two values back, so the columns must be set up before rows are appended,
// and rows appended before cells are written. Names come last, because their text is cut to the
// name column's final width.
const QString kLastActivity = QStringLiteral("Last Activity");

QString nameTitle(qint32 lngListType)
{
    switch (lngListType) {
    case 0: return QStringLiteral("Payee");
    case 1: return QStringLiteral("Category");
    default: return QStringLiteral("Classification");
    }
}

// The grid's visible width in twips: inside its frame, less the vertical scroll bar when the
// rows need one. Worked out from the grid's own size, which the layout has just set, since a
// hidden grid's viewport follows only once it is shown.
double visibleWidthTwips(const Grid *grid)
{
    const QRect area = grid->contentsRect();
    int width = area.width();
    const int height = area.height();
    // With the as-needed policy the bar counts only when the rows' total height exceeds the inner
    // height, so rows that fit exactly leave the full width.
    const bool vertical = grid->verticalScrollBarPolicy() == Qt::ScrollBarAlwaysOn ||
                          (grid->verticalScrollBarPolicy() == Qt::ScrollBarAsNeeded &&
                           grid->verticalHeader()->length() > height);
    if (vertical)
        width -= grid->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, grid->verticalScrollBar());
    return Twips::fromPixelsX(std::max(0, width));
}

}  // namespace

// ---- Row cells ----

PACCellSource PACCellSource::forFill(db::Database &dbQdf, qint32 lngListType)
{
    PACCellSource source;
    source.records = PACRecords::read(dbQdf, lngListType);
    // List types 2 and 3 both take the last branch, since both are classification lists and share
    // the item and sub-item kinds.
    const std::vector<PACActivity> kinds =
        lngListType == 0   ? std::vector<PACActivity>{PACActivity::Payee}
        : lngListType == 1 ? std::vector<PACActivity>{PACActivity::Category, PACActivity::SubCategory}
                           : std::vector<PACActivity>{PACActivity::ClassificationItem, PACActivity::ClassificationSubItem};
    std::map<PACActivity, QHash<qint32, QDate>> maps = ReadPACLastActivities(dbQdf, kinds);
    // The maps move into the lambda, so the lookup owns its data and stays valid after this
    // function returns. A kind or number without an entry gives a null date.
    source.lastActivity = [maps = std::move(maps)](PACActivity kind, qint32 number) {
        const auto found = maps.find(kind);
        return found == maps.end() ? QDate() : found->second.value(number);
    };
    return source;
}

PACCellSource PACCellSource::forUpdate(db::Database &dbQdf, qint32 lngListType)
{
    PACCellSource source;
    source.records = PACRecords::read(dbQdf, lngListType);
    // Only a pointer is captured and each lookup runs a query through it, so the database must
    // outlive the returned source.
    db::Database *database = &dbQdf;
    source.lastActivity = [database](PACActivity kind, qint32 number) {
        return ReadPACLastActivity(*database, kind, number);
    };
    return source;
}

QString PACNameText(qint32 lngListType, qint32 lngKind, qint32 lngNumber, const PACRecords &records)
{
    if (lngListType == 0)
        return records.payees.value(lngNumber).name;
    if (lngListType == 1) {
        // Kinds 3 and 6 must be tested first: 3 also lies in the 1 to 5 range below and would
        // otherwise be looked up as a category.
        if (lngKind == 3 || lngKind == 6)
            return strSubCategoryPrefixInList + records.subCategories.value(lngNumber).name;
        // After the test above this leaves 1, 2, 4 and 5. The headings, 1 and 4, are category
        // records too and take their names from the same table.
        if (lngKind >= 1 && lngKind <= 5)
            return records.categories.value(lngNumber).name;
        return QString();
    }
    switch (lngKind) {
    // A classification named Region shows as ----Region----.
    case 1: return QStringLiteral("----") + records.classifications.value(lngNumber) + QStringLiteral("----");
    case 2: return records.items.value(lngNumber).name;
    case 3: return strClassificationSubItemPrefixInList + records.subItems.value(lngNumber).name;
    default: return QString();
    }
}

namespace {

QString fitted(const Grid *grid, int col, const QString &text)
{
    // The text is cut to the column's width at this moment, so a cell has to be written again once
    // its column changes width.
    return Qdf().LimitedStr(text, grid->font(), grid->ColWidth(col), true, 2, false, true);
}

}  // namespace

void WritePACRowCells(Grid *grid, int row, qint32 lngListType, qint32 lngViewType, const PACCellSource &source)
{
    const qint32 number = grid->RowData(row);
    // The kind is stored as text. An empty cell converts to 0, which matches no kind below and
    // leaves the row's activity cell alone in lists 1 to 3.
    const qint32 kind = grid->TextMatrix(row, grid->Cols() - 1).toInt();
    // The lookup runs only for a cell that is really written, which matters with forUpdate, where
    // each call is a query.
    const auto activity = [&](PACActivity what) { return PACLastActivityText(source.lastActivity(what, number)); };
    if (lngListType == 0) {
        const PACPayeeRecord payee = source.records.payees.value(number);
        // The column numbers here must match the order in which setUpColumns adds them: last
        // activity is column 1 in view type 0, column 2 in types 1 and 2, and column 3 in type 3.
        switch (lngViewType) {
        case 0: grid->setTextMatrix(row, 1, activity(PACActivity::Payee)); break;
        case 1:
            grid->setTextMatrix(row, 1, fitted(grid, 1, payee.phone));
            grid->setTextMatrix(row, 2, activity(PACActivity::Payee));
            break;
        case 2:
            grid->setTextMatrix(row, 1, fitted(grid, 1, payee.accounts));
            grid->setTextMatrix(row, 2, activity(PACActivity::Payee));
            break;
        case 3:
            grid->setTextMatrix(row, 1, fitted(grid, 1, payee.phone));
            grid->setTextMatrix(row, 2, fitted(grid, 2, payee.accounts));
            grid->setTextMatrix(row, 3, activity(PACActivity::Payee));
            break;
        default: break;
        }
        return;
    }
    if (lngListType == 1) {
        // Heading rows, kinds 1 and 4, match neither test and get no activity date.
        if (kind == 2 || kind == 5)
            grid->setTextMatrix(row, 1, activity(PACActivity::Category));
        else if (kind == 3 || kind == 6)
            grid->setTextMatrix(row, 1, activity(PACActivity::SubCategory));
        return;
    }
    if (kind == 2)
        grid->setTextMatrix(row, 1, activity(PACActivity::ClassificationItem));
    else if (kind == 3)
        grid->setTextMatrix(row, 1, activity(PACActivity::ClassificationSubItem));
}

void WritePACRowName(Grid *grid, int row, qint32 lngListType, const PACRecords &records)
{
    const qint32 kind = grid->TextMatrix(row, grid->Cols() - 1).toInt();
    grid->setTextMatrix(row, 0, fitted(grid, 0, PACNameText(lngListType, kind, grid->RowData(row), records)));
}

int AppendPACRow(Grid *grid, qint32 lngNumber, qint32 lngKind)
{
    // The old row count is the index of the new row, so it is taken before the grid grows.
    const int row = grid->Rows();
    grid->setRows(row + 1);
    grid->setRowData(row, lngNumber);
    // The kind goes to whatever column is last now, so the column count must be final before the
    // first row is appended.
    grid->setTextMatrix(row, grid->Cols() - 1, QString::number(lngKind));
    return row;
}

// ---- Fills ----

void PACPane::setUpColumns(qint32 lngListType, qint32 lngViewType)
{
    const QFont font = m_list->font();
    const double lastActivity = SampleOrTitleWidth(font, kDateColumnSample, kLastActivity);
    // Phone and account columns get the width of 32 blanks in the list's font, whatever their
    // contents; longer text is cut by fitted.
    const double blanks = MeasuredWidth(font, QString(32, QLatin1Char(' ')));
    std::vector<PairedColumn> columns{{nameTitle(lngListType), FlexAlign::LeftCenter, FlexAlign::LeftCenter, kFillColumn}};
    const auto add = [&](const QString &title, double width) {
        columns.push_back({title, FlexAlign::LeftCenter, FlexAlign::LeftCenter, width});
    };
    if (lngListType == 0 && (lngViewType == 1 || lngViewType == 3))
        add(QStringLiteral("Phone Number"), blanks);
    if (lngListType == 0 && (lngViewType == 2 || lngViewType == 3))
        add(QStringLiteral("Account Number"), blanks);
    add(kLastActivity, lastActivity);
    // The last grid column must stay free for the row kind, beyond the titled ones. In payee view
    // type 3 the titled columns are 0 to 3, so the kind belongs in column 4.
    SetUpGridPair(m_header, m_list, columns, 1);
    // The name column keeps the width it had until the arrangement sets it.
    if (m_nameWidth >= 0)
        SetPairedColWidth(m_header, m_list, 0, m_nameWidth);
}

// Runs the steps common to all lists: columns, rows from addRows, cells, selection, sort, then
// names. An exception derived from std::exception in any step ends in the handler, which empties
// the list. lngFirstRowType0 is the row to select when no row is remembered.
void PACPane::fillList(qint32 lngListType, qint32 lngViewType, const std::function<void()> &addRows,
                       int lngFirstRowType0)
{
    BusyCursor busy;
    try {
        // Thrown inside the try block, so a missing data file takes the same path as a failed
        // query.
        if (!gdbQdf)
            throw CwlError(3420, QStringLiteral("No data file is open."));
        GridRedrawOff quiet(m_list);
        setUpColumns(lngListType, lngViewType);
        addRows();
        // Read once, after the rows exist, and shared by all of them, so the loop below runs no
        // query per row.
        const PACCellSource source = PACCellSource::forFill(*gdbQdf, lngListType);
        for (int row = 0; row < m_list->Rows(); ++row)
            WritePACRowCells(m_list, row, lngListType, lngViewType, source);

        // The row type, not the number, tells whether a row is remembered, because 0 can be a real
        // classification number. Without one, the default row is capped at the last row: a default
        // of 1 in a list of one row becomes 0. An empty list selects nothing.
        qint32 number = 0;
        qint32 rowType = 0;
        rememberedPair(number, rowType);
        if (rowType != 0)
            SelectGridRow(sgrRecordKey2, m_list, blnRegisterGridEventsOn, true, number, rowType, 0, 0);
        else if (m_list->Rows() > 0)
            SelectGridRow(sgrRowNumber, m_list, blnRegisterGridEventsOn, true,
                          std::min(lngFirstRowType0, m_list->Rows() - 1), 0, 0, 0);
        // Sorting follows the selection, so the default row is chosen by the order in which rows
        // were appended, not by the sorted order.
        sortList(lngListType);
        // True forces the names to be written even if the width stays the same, since this fill
        // has not written any name cell yet.
        ArrangePACColumns(lngListType, true);
    } catch (const std::exception &error) {
        // A list half read would show rows without names: none at all, and say why.
        ClearGrid(m_list, false);
        // The list is now empty, so the buttons and the edit menu are brought up to date here; the
        // return skips the update at the end.
        UpdatePACButtons();
        rebuildEditMenu();
        showFillFailure(error);
        return;
    }
    UpdatePACCommands();
}

void PACPane::FillPACPayees(qint32 lngViewType)
{
    fillList(0, lngViewType, [this] {
        db::ForwardReader payees(*gdbQdf, QStringLiteral("SELECT PayeeNumber FROM Payee ORDER BY PayeeName"));
        while (payees.Next())
            AppendPACRow(m_list, static_cast<qint32>(payees.Integer(0)), 1);
    }, 0);
}

void PACPane::FillPACCategories(qint32 lngViewType)
{
    fillList(1, lngViewType, [this, lngViewType] {
        // The subcategories by category, in number order.
        std::map<qint32, std::vector<qint32>> subs;
        // In other view types the map stays empty, so the search further down finds nothing and
        // only headings and categories are listed.
        if (lngViewType == 1) {
            db::ForwardReader rows(*gdbQdf, QStringLiteral("SELECT SubCategoryNumber, CategoryNumber FROM SubCategory "
                                                           "ORDER BY SubCategoryNumber"));
            while (rows.Next())
                subs[static_cast<qint32>(rows.Integer(1))].push_back(static_cast<qint32>(rows.Integer(0)));
        }
        // Type 1 comes first with kinds 4, 5 and 6, then type 0 with 1, 2 and 3, for heading,
        // category and subcategory. If type 1 holds categories 12 and 15, and 12 has subcategories
        // 40 and 41, the rows after the heading are 12 (5), 40 (6), 41 (6) and 15 (5).
        for (qint32 type : {1, 0}) {
            std::vector<qint32> categories;
            db::ForwardReader rows(*gdbQdf, QStringLiteral("SELECT CategoryNumber FROM Category WHERE CategoryType=%1 "
                                                           "ORDER BY CategoryName").arg(type));
            while (rows.Next())
                categories.push_back(static_cast<qint32>(rows.Integer(0)));
            rows.Close();
            // A type without categories gets no heading either.
            if (categories.empty())
                continue;
            // The heading row carries the number of a real category record, the lowest one with
            // the wanted attribute. If there is none, the categories are listed without a heading.
            db::ForwardReader title(*gdbQdf, QStringLiteral("SELECT CategoryNumber FROM Category WHERE CategoryAttr=%1 "
                                                            "ORDER BY CategoryNumber LIMIT 1").arg(type == 1 ? 5 : 3));
            if (title.Next())
                AppendPACRow(m_list, static_cast<qint32>(title.Integer(0)), type == 1 ? 4 : 1);
            title.Close();
            for (qint32 category : categories) {
                AppendPACRow(m_list, category, type == 1 ? 5 : 2);
                const auto found = subs.find(category);
                if (found == subs.end())
                    continue;
                for (qint32 sub : found->second)
                    AppendPACRow(m_list, sub, type == 1 ? 6 : 3);
            }
        }
    }, 1);
}

void PACPane::FillPACClassifications(qint32 lngSlot, qint32 lngViewType)
{
    // Slot 1 is list type 3 and any other slot is list type 2.
    fillList(lngSlot == 1 ? 3 : 2, lngViewType, [this, lngSlot, lngViewType] {
        const std::optional<qint32> slot = ClassificationNumberOfSlot(lngSlot);
        // A missing classification is not an error: no row is appended and fillList carries on
        // with an empty list.
        if (!slot)
            return;
        const qint32 classification = *slot;
        AppendPACRow(m_list, classification, 1);
        std::map<qint32, std::vector<qint32>> subs;
        if (lngViewType == 1) {
            // The join is needed because the sub-item query filters by classification, and that
            // number is taken from the item table.
            db::ForwardReader rows(*gdbQdf, QStringLiteral("SELECT s.ClassificationSubItemNumber, s.ClassificationItemNumber "
                                                           "FROM ClassificationSubItem AS s INNER JOIN ClassificationItem AS i "
                                                           "ON s.ClassificationItemNumber = i.ClassificationItemNumber "
                                                           "WHERE i.ClassificationNumber=%1 "
                                                           "ORDER BY s.ClassificationSubItemNumber").arg(classification));
            while (rows.Next())
                subs[static_cast<qint32>(rows.Integer(1))].push_back(static_cast<qint32>(rows.Integer(0)));
        }
        // No order is requested, since sortList arranges the rows afterwards.
        db::ForwardReader items(*gdbQdf, QStringLiteral("SELECT ClassificationItemNumber FROM ClassificationItem "
                                                        "WHERE ClassificationNumber=%1").arg(classification));
        while (items.Next()) {
            const qint32 item = static_cast<qint32>(items.Integer(0));
            AppendPACRow(m_list, item, 2);
            const auto found = subs.find(item);
            if (found == subs.end())
                continue;
            for (qint32 sub : found->second)
                AppendPACRow(m_list, sub, 3);
        }
    }, 1);
}

std::optional<qint32> ClassificationNumberOfSlot(qint32 lngSlot)
{
    // The upper bound of 1 goes with the LIMIT 2 in the query below.
    if (!gdbQdf || lngSlot < 0 || lngSlot > 1)
        return std::nullopt;
    db::ForwardReader rows(*gdbQdf, QStringLiteral("SELECT ClassificationNumber FROM Classification "
                                                   "ORDER BY ClassificationNumber LIMIT 2"));
    qint32 number = 0;
    // Steps to the wanted row: with classifications 0 and 4, slot 0 gives 0 and slot 1 gives 4.
    // With only one classification, slot 1 fails on its second step and gives none.
    for (int i = 0; i <= lngSlot; ++i) {
        if (!rows.Next())
            return std::nullopt;
        number = static_cast<qint32>(rows.Integer(0));
    }
    return number;
}

// ---- Sort and columns ----

void PACPane::SortPACGrid()
{
    sortList(lngPayeesAndCategoriesType);
}

void PACPane::sortList(qint32 listType)
{
    if (!gdbQdf || m_list->Rows() < 2)
        return;
    const qint32 viewType = viewTypeOf(listType);
    // The keys are read once before sorting and indexed by row position at that time, so
    // comparisons need no queries. The list must not gain, lose or move rows between this read and
    // the sort.
    const std::vector<PACSortKey> keys = ReadPACSortKeys(*gdbQdf, listType, m_list);
    SortGridKeepSelection(m_list, blnRegisterGridEventsOn, true, true, false, [&](int row1, int row2) {
        return ComparePACKeys(listType, viewType, keys[static_cast<size_t>(row1)], keys[static_cast<size_t>(row2)]);
    });
}

// Gives the name column the width the other columns leave over. The pane's refit passes false, so
// names are read and written again only if the width changed.
void PACPane::ArrangePACColumns(qint32 lngListType, bool blnRewriteNames)
{
    // The column never gets narrower than its title plus one X.
    const double minimum = WholeTwips(TextMeasurer::widthTwips(nameTitle(lngListType) + QStringLiteral("X"), m_list->font()));
    const double before = m_list->ColWidth(0);
    double others = 0;
    // Starts after the name column and stops before the last one, which holds the row kind and is
    // not counted.
    for (int col = 1; col < m_list->Cols() - 1; ++col)
        others += m_list->ColWidth(col);
    // With 9000 twips visible, 3500 taken by the others and a minimum of 1200, the name column
    // gets 5500. With 4000 visible only 500 would remain, so it gets 1200.
    const double width = std::max(minimum, visibleWidthTwips(m_list) - others);
    SetPairedColWidth(m_header, m_list, 0, width);
    // Kept so that setUpColumns can give the next fill the same starting width.
    m_nameWidth = width;
    if (blnRewriteNames || width != before)
        refreshNames(lngListType);
}

void PACPane::refreshNames(qint32 lngListType)
{
    if (!gdbQdf || m_list->Rows() == 0)
        return;
    GridRedrawOff quiet(m_list);
    // Reads the records afresh, so names are refitted from their full text and not from cells
    // already cut.
    const PACRecords records = PACRecords::read(*gdbQdf, lngListType);
    for (int row = 0; row < m_list->Rows(); ++row)
        WritePACRowName(m_list, row, lngListType, records);
}

qint32 PACPane::viewTypeOf(qint32 lngListType)
{
    // Both classification lists share one view type. An unknown list type gives -1.
    switch (lngListType) {
    case 0: return lngPayeeViewType;
    case 1: return lngCategoryViewType;
    case 2:
    case 3: return lngClassificationViewType;
    default: return -1;
    }
}
