// BudgetView: the grid. Every fill rebuilds the rows from the file with one read of the whole
// budget; a row refilled after a save reads only its own amounts, with the same sums.
#include "budget/budgetview.h"

#include "shell/globals.h"
#include "shell/gridroutines.h"
#include "views/budgetpane.h"

#include "db/forwardreader.h"
#include "db/recordset.h"
#include "ui/busycursor.h"
#include "ui/grid.h"
#include "ui/messagebox.h"
#include "ui/textmeasurer.h"
#include "ui/twips.h"

#include <QLabel>
#include <QScrollBar>

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

namespace {

// Both widths are in twips, not pixels. fillOnce sets them on the columns first, and
// fitColumnWidths then widens a column where its texts need more.
constexpr double kNameColumnWidth = 1800;
constexpr double kAmountColumnWidth = 900;

const char *const kMonthHeadings[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                      "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
const char *const kQuarterHeadings[] = {"1st Quarter", "2nd Quarter", "3rd Quarter", "4th Quarter"};

// Gives the number of amount columns, from which fillOnce derives the grid's shape: the name
// column stands before them and the hidden code column after them. The monthly view thus has 12 +
// 2 = 14 columns, with the code in column 13.
int valueColumns(qint32 viewType)
{
    switch (viewType) {
    case 0: return 12;
    case 1: return 4;
    default: return 1;
    }
}

}  // namespace

Grid *BudgetView::grid() const
{
    return m_pane.msgBUD(0);
}

// The kind of a row is kept as text in the last column, which fillOnce gives a width of 0. A row
// outside the grid gives 0, and so does a cell with no number in it, since toInt returns 0 for
// such text.
qint32 BudgetView::rowCode(int row) const
{
    const Grid *g = grid();
    if (row < 0 || row >= g->Rows())
        return 0;
    return g->TextMatrix(row, g->Cols() - 1).toInt();
}

// A number alone does not identify a row: a category and its "Unassigned" row carry the same
// category number, and a sub-category is numbered in another table. So the code must match too.
// The search starts below the fixed rows, which leaves 0, the heading row, free to mean "not
// found".
int BudgetView::FindBudgetRow(qint32 lngRowData, qint32 lngRowType) const
{
    const Grid *g = grid();
    for (int row = g->FixedRows(); row < g->Rows(); ++row) {
        if (g->RowData(row) == lngRowData && rowCode(row) == lngRowType)
            return row;
    }
    return 0;
}

void BudgetView::setCell(int row, int col, const QString &text)
{
    // Showing the pane again mostly writes what the cells hold already: no change to announce.
    Grid *g = grid();
    if (g->TextMatrix(row, col) != text)
        g->setTextMatrix(row, col, text);
}

// Asks the pane for the view type that is already set. The second argument is 1 here, while a
// choice from the menu passes 0.
bool BudgetView::RefreshBudgetView()
{
    return m_pane.SetBudgetViewType(lngBudgetViewType, 1);
}

void BudgetView::showReadError(const std::exception &e)
{
    MessageBox::ask(QStringLiteral("The budget could not be read from the data file. ") + QString::fromUtf8(e.what()),
                    Msg::OkOnly, Msg::Critical, strAppTitle);
}

void BudgetView::FillBudgetGrid(qint32 lngViewType, qint32 lngRangeType)
{
    // A failed fill would leave rows that disagree with the totals: it is reported once and
    // tried again; a grid that still cannot be filled keeps only its headings.
    if (!gdbQdf) {
        emptyGrid();
        return;
    }
    try {
        fillOnce(lngViewType, lngRangeType);
        return;
    } catch (const std::exception &e) {
        showReadError(e);
    }
    // If the first try failed after fillOnce had taken m_shown, this one finds no record of the
    // cells and writes all the values again, so nothing half-written is taken as current.
    try {
        fillOnce(lngViewType, lngRangeType);
    } catch (const std::exception &) {
        emptyGrid();
    }
}

void BudgetView::emptyGrid()
{
    Grid *g = grid();
    // The record must go with the cells it describes. If it stayed, the next fill could find the
    // same amounts in it, skip the writing and leave the cells blank.
    m_shown.reset();
    ClearGrid(g, false);
    // The totals stand in fixed rows, so they are blanked here. The loop starts at 1 both ways to
    // leave the headings in row 0 and the captions in column 0 alone.
    for (int row = 1; row < g->FixedRows(); ++row) {
        for (int col = 1; col < g->Cols(); ++col)
            g->setTextMatrix(row, col, QString());
    }
    lngCurrBudgetRowNumber = 0;
    lngCurrBudgetRowType = 0;
    m_pane.lblBud(1)->setText(QString());
    EnableBudgetEntryPanel();
}

// Shapes the columns, reads the whole budget, plans the rows, writes them, fits the widths and
// selects a row, in that order. A database error passes through to the caller, which must then
// refill or empty the grid, because the columns and headings may already be those of the new view.
void BudgetView::fillOnce(qint32 lngViewType, qint32 lngRangeType)
{
    BusyCursor busy;
    Grid *g = grid();
    // While the count is above 0, msgBUD_EnterCell ignores cell changes made by the fill itself.
    // The destructor of Done lowers it on an exception as well; otherwise one failed read would
    // stop the panel from following the grid from then on.
    ++m_filling;
    struct Done {
        int &count;
        ~Done() { --count; }
    } done{m_filling};
    {
        GridRedrawOff quiet(g);
        const int values = valueColumns(lngViewType);
        // Column 0 holds the names, columns 1 to values the amounts, and the last one the row
        // codes that rowCode reads. For the whole year that makes three columns: name, amount, and
        // a code column hidden by its width of 0.
        g->setCols(values + 2);
        g->setColWidth(values + 1, 0);
        for (int col = 0; col <= values; ++col) {
            g->setColWidth(col, col == 0 ? kNameColumnWidth : kAmountColumnWidth);
            g->setFixedAlignment(col, col == 0 ? FlexAlign::LeftCenter : FlexAlign::RightCenter);
            g->setCellBackColor(0, col, g->palette().color(QPalette::Button));
            g->setCellAlignment(0, col, FlexAlign::CenterCenter);
            g->setColAlignment(col, col == 0 ? FlexAlign::LeftCenter : FlexAlign::RightCenter);
        }
        g->setTextMatrix(0, 0, QStringLiteral("Category"));
        for (int col = 1; col <= values; ++col) {
            QString heading;
            if (lngViewType == 0)
                heading = QString::fromLatin1(kMonthHeadings[col - 1]);
            else if (lngViewType == 1)
                heading = QString::fromLatin1(kQuarterHeadings[col - 1]);
            else
                heading = QStringLiteral("Whole Year");
            g->setTextMatrix(0, col, heading);
        }
        // Both reads come before any total or row is changed and before m_shown is taken, so a
        // failure here leaves the old amounts and their record together.
        const Catalog catalog = readCatalog();
        const BudgetBook book = BudgetAmounts::ReadBook(*gdbQdf, lngCurrBudgetNumber, catalog.owners);
        std::vector<PlannedRow> planned;
        planRows(lngRangeType, catalog, book, planned);

        // Every row is known before the grid is shaped, once; rows that stay are written over
        // rather than made again (a fill writes every cell of every row).
        const BudgetAmounts::TextFormatter format;
        // The value cells that show the same amounts in the same view and marks as after the last
        // fill are left as they are; the others are written and remembered.
        const std::optional<ShownValues> before = std::exchange(m_shown, std::nullopt);
        const int first = g->FixedRows();
        // The separators are part of the record because the same amount gives another text when
        // they change; a difference in any of these four values makes the fill write all the value
        // cells.
        ShownValues shown{lngViewType, g->Cols(), format.groupSeparator(), format.decimalPoint(), {}};
        // The entries are indexed by grid row, fixed rows included: 3 fixed rows and 10 planned
        // ones need 13. The totals use entries 1 and 2 even when nothing is planned, so the grid
        // must have at least 3 fixed rows.
        shown.rows.resize(static_cast<size_t>(first + static_cast<int>(planned.size())));
        const bool reuse = before && before->viewType == shown.viewType && before->cols == shown.cols &&
                           before->group == shown.group && before->decimal == shown.decimal;
        const auto writeValues = [&](int row, const std::optional<BudgetSums> &months) {
            ShownRow &now = shown.rows[static_cast<size_t>(row)];
            // The row is recorded before the comparison can return early, so a row that is skipped
            // now is still known to the next fill.
            now = ShownRow{true, months};
            if (reuse && static_cast<size_t>(row) < before->rows.size() && before->rows[static_cast<size_t>(row)] == now)
                return;
            if (months) {
                writeValueCells(row, lngViewType, *months, format);
            } else {
                // A title row has no amounts, but the grid row it lands on may have held a
                // category before, so its cells are blanked.
                for (int col = 1; col < g->Cols() - 1; ++col)
                    setCell(row, col, QString());
            }
        };
        // The totals are indexed by category type, 0 for income and 1 for expense, while the grid
        // shows expense in row 1 and income in row 2. FillTotalExpenseBudgetRow and
        // FillTotalIncomeBudgetRow rely on the same two rows.
        g->setTextMatrix(2, 0, QStringLiteral("Total Income Categories:"));
        writeValues(2, book.total[0]);
        g->setTextMatrix(1, 0, QStringLiteral("Total Expense Categories:"));
        writeValues(1, book.total[1]);
        g->setRows(first + static_cast<int>(planned.size()));
        const int codeColumn = g->Cols() - 1;
        for (size_t i = 0; i < planned.size(); ++i) {
            const PlannedRow &p = planned[i];
            const int row = first + static_cast<int>(i);
            // The row data and the code together are the key by which FindBudgetRow finds the row
            // and the refill methods know what to read for it.
            g->setRowData(row, p.data);
            setCell(row, codeColumn, QString::number(p.code));
            setCell(row, 0, p.caption);
            writeValues(row, p.hasAmounts ? std::optional<BudgetSums>(p.months) : std::nullopt);
        }
        // The record is kept only once all the rows are written. An exception before this leaves
        // m_shown empty, and the next fill then writes everything.
        m_shown = std::move(shown);

        fitColumnWidths();
        g->horizontalScrollBar()->setValue(0);
        // The first row below the fixed ones is normally a section title, so the second is
        // selected. With 3 fixed rows that is row 4, which exists only if the grid has at least 5
        // rows.
        if (g->Rows() > g->FixedRows() + 1) {
            g->setRow(g->FixedRows() + 1);
            g->setCol(std::max(g->FixedCols(), 1));
        }
    }
    // The selection above did not reach the panel, because m_filling is still above 0 and
    // EnterCell was ignored. The panel is therefore brought up to date here, once, after the block
    // with redrawing off has ended.
    ShowCurrentBudgetRow();
}

void BudgetView::fitColumnWidths()
{
    // The design widths (1800 for the names, 900 for the amounts) are the least; the screen's font
    // may need more. The amount columns fit their headings and the totals, the largest amounts
    // (no amount is below 0); the name column then takes what the grid has left, and a name cut
    // there ends in an ellipsis.
    Grid *g = grid();
    const int codeColumn = g->Cols() - 1;
    if (codeColumn < 1)
        return;
    const QFont font = g->font();
    const double pad = Twips::fromPixelsX(8);
    // The headings and totals are measured once for the font: every showing of the pane fits the
    // same texts again.
    if (m_widths.font != font || m_widths.generation != TextMeasurer::generation() || m_widths.twips.size() > 4096) {
        // Widths hold for one font and one generation of the measurer. The limit of 4096 texts
        // keeps the cache from growing without end as new totals are measured.
        m_widths.twips.clear();
        m_widths.font = font;
        m_widths.generation = TextMeasurer::generation();
    }
    const auto textWidth = [&](int row, int col) {
        const QString text = g->TextMatrix(row, col);
        auto known = m_widths.twips.constFind(text);
        if (known == m_widths.twips.constEnd())
            known = m_widths.twips.insert(text, TextMeasurer::widthTwips(text, font));
        return *known + pad;
    };
    double amounts = 0;
    const int fixedRows = std::min(g->Rows(), g->FixedRows());
    for (int col = 1; col < codeColumn; ++col) {
        double width = kAmountColumnWidth;
        bool overflow = false;
        for (int row = 0; row < fixedRows; ++row) {
            width = std::max(width, textWidth(row, col));
            overflow = overflow || g->TextMatrix(row, col) == BudgetAmounts::OverflowText();
        }
        // A total that cannot be shown no longer bounds the figures under it: they are measured.
        for (int row = fixedRows; overflow && row < g->Rows(); ++row)
            width = std::max(width, textWidth(row, col));
        // Rounded up to whole pixels so that the text still fits. At 15 twips to a pixel, 910
        // becomes 61 pixels, or 915 twips.
        width = Twips::perPixelX() * std::ceil(width / Twips::perPixelX());
        if (g->ColWidth(col) != width)
            g->setColWidth(col, width);
        amounts += width;
    }
    // Besides the amounts, one grid line for each column and the hidden one is taken off. The rest
    // is rounded down to whole pixels, as rounding up could push the columns past the viewport: at
    // 15 twips to a pixel, 2000 gives 1995. When less than 1800 is left, the name column keeps
    // 1800 and the grid becomes wider than its viewport.
    const double room = g->viewportWidthTwips() - amounts - Twips::fromPixelsX(g->GridLineWidth() * (codeColumn + 1));
    const double name = std::max(kNameColumnWidth, Twips::perPixelX() * std::floor(room / Twips::perPixelX()));
    if (g->ColWidth(0) != name)
        g->setColWidth(0, name);
}

BudgetView::Catalog BudgetView::readCatalog()
{
    // One read of the categories (titles included) and one of the sub-categories, each by name,
    // for both sections; the sums take each one's type and parent from them.
    Catalog catalog;
    db::ForwardReader rec(*gdbQdf, QStringLiteral("SELECT CategoryNumber,CategoryName,CategoryType,CategoryAttr "
                                                  "FROM Category ORDER BY CategoryName"));
    while (rec.Next()) {
        const qint32 number = static_cast<qint32>(rec.Integer(0));
        const qint32 type = static_cast<qint32>(rec.Integer(2));
        const qint32 attr = static_cast<qint32>(rec.Integer(3));
        // Entered before the filter below, so that the sums can look up the type of a category
        // that gets no row.
        catalog.owners.categoryType.insert(number, type);
        // Attribute 3 marks the income title and 5 the expense title; the result is the index into
        // titles, which matches the category type. Where several categories carry the same mark,
        // the first by name is taken.
        const int titleOf = attr == 3 ? 0 : attr == 5 ? 1 : -1;
        const bool listed = type == 0 || type == 1;
        // A category of another type is of use only as a title still to be found. One of type 0 or
        // 1 goes on, and may become both a listed category and a title.
        if (!listed && (titleOf < 0 || catalog.titles[static_cast<size_t>(titleOf)]))
            continue;
        const CatalogEntry category{number, rec.Text(1)};
        if (listed)
            catalog.categories[static_cast<size_t>(type)].append(category);
        if (titleOf >= 0 && !catalog.titles[static_cast<size_t>(titleOf)])
            catalog.titles[static_cast<size_t>(titleOf)] = category;
    }
    db::ForwardReader sub(*gdbQdf,
                          QStringLiteral("SELECT SubCategoryNumber,CategoryNumber,SubCategoryName FROM SubCategory "
                                         "ORDER BY SubCategoryName"));
    while (sub.Next()) {
        const qint32 number = static_cast<qint32>(sub.Integer(0));
        const qint32 parent = static_cast<qint32>(sub.Integer(1));
        catalog.owners.subCategoryParent.insert(number, parent);
        catalog.subs[parent].append({number, sub.Text(2)});
    }
    return catalog;
}

// Lays out expense first, then income: title, then each category, followed in range type 1 by its
// sub-categories and an "Unassigned" row. A category's own 10 with 30 in its sub-categories gives
// 40 on the category row, 30 below it and 10 as unassigned. updateRows depends on this order to
// find related rows.
void BudgetView::planRows(qint32 lngRangeType, const Catalog &catalog, const BudgetBook &book,
                          std::vector<PlannedRow> &rows)
{
    for (const qint32 type : {1, 0}) {
        const QList<CatalogEntry> &section = catalog.categories[static_cast<size_t>(type)];
        if (section.isEmpty())
            continue;  // a section without categories has no title either
        const bool expense = type == 1;
        if (const std::optional<CatalogEntry> &title = catalog.titles[static_cast<size_t>(type)])
            rows.push_back({title->number, expense ? bvrExpenseTitle : bvrIncomeTitle, title->name, BudgetSums{}, false});
        for (const CatalogEntry &category : section) {
            const BudgetMonths own = book.ownOf(category.number);
            rows.push_back({category.number, expense ? bvrExpenseCategory : bvrIncomeCategory, category.name,
                            BudgetAmounts::Added(own, book.subSumOf(category.number)), true});
            if (lngRangeType != 1)
                continue;
            // Without sub-categories an "Unassigned" row would repeat the category's own amounts,
            // so none is added.
            const auto found = catalog.subs.constFind(category.number);
            if (found == catalog.subs.constEnd() || found->isEmpty())
                continue;
            for (const CatalogEntry &subCategory : *found)
                rows.push_back({subCategory.number, expense ? bvrExpenseSubCategory : bvrIncomeSubCategory,
                                strSubCategoryPrefixInList + subCategory.name,
                                BudgetAmounts::Sums(book.subOf(subCategory.number)), true});
            rows.push_back({category.number, expense ? bvrExpenseUnassigned : bvrIncomeUnassigned,
                            strSubCategoryPrefixInList + QStringLiteral("Unassigned"), BudgetAmounts::Sums(own), true});
        }
    }
}

void BudgetView::writeValueCells(int row, qint32 lngViewType, const BudgetSums &months)
{
    m_shown.reset();   // written outside a fill: the fill's record of the cells no longer holds
    writeValueCells(row, lngViewType, months, BudgetAmounts::TextFormatter());
}

// A sum beyond the currency range shows as an error in its cell; the other cells keep theirs.
void BudgetView::writeValueCells(int row, qint32 lngViewType, const BudgetSums &months,
                                 const BudgetAmounts::TextFormatter &format)
{
    // Each text is made in one buffer and compared with the cell: showing the pane again mostly
    // finds the texts it would write, and then makes none.
    Grid *g = grid();
    QString text;
    // The grid is given a copy rather than the buffer itself. If the two shared their data, Qt
    // would have to detach the buffer at its next change.
    const auto put = [&](int col, const BudgetSum &sum) {
        text.resize(0);
        format.appendTo(text, sum);
        if (g->TextMatrix(row, col) != text)
            g->setTextMatrix(row, col, QString(text.constData(), text.size()));
    };
    switch (lngViewType) {
    case 0:
        for (int m = 0; m < 12; ++m)
            put(m + 1, months[static_cast<size_t>(m)]);
        break;
    case 1:
        // Each quarter adds three months: q = 1 starts at index 3, so April, May and June go to
        // column 2.
        for (int q = 0; q < 4; ++q) {
            const size_t first = static_cast<size_t>(3 * q);
            put(q + 1, months[first] + months[first + 1] + months[first + 2]);
        }
        break;
    case 2: {
        BudgetSum year;
        for (const BudgetSum &month : months)
            year += month;
        put(1, year);
        break;
    }
    default:
        break;
    }
}

// Reads the name again from the table that the row's code points to, with the row data as the key.
// If the record is gone, or the code is none of those listed, the caption becomes empty.
void BudgetView::SetBudgetRowCaption(int lngRow)
{
    Grid *g = grid();
    const qint32 code = rowCode(lngRow);
    const qint32 number = g->RowData(lngRow);
    QString caption;
    switch (code) {
    case bvrIncomeTitle: case bvrIncomeCategory: case bvrExpenseTitle: case bvrExpenseCategory: {
        auto rec = gdbQdf->OpenRecordset(QStringLiteral("SELECT CategoryName FROM Category WHERE CategoryNumber=?"),
                                         {Variant::fromLong(number)});
        if (!rec->AtEOF())
            caption = rec->Fields(0).toString();
        break;
    }
    case bvrIncomeSubCategory: case bvrExpenseSubCategory: {
        auto rec = gdbQdf->OpenRecordset(
            QStringLiteral("SELECT SubCategoryName FROM SubCategory WHERE SubCategoryNumber=?"), {Variant::fromLong(number)});
        if (!rec->AtEOF())
            caption = strSubCategoryPrefixInList + rec->Fields(0).toString();
        break;
    }
    case bvrIncomeUnassigned: case bvrExpenseUnassigned:
        caption = strSubCategoryPrefixInList + QStringLiteral("Unassigned");
        break;
    default:
        break;
    }
    g->setTextMatrix(lngRow, 0, caption);
}

// Serves both the category row and its "Unassigned" row, as both hold the category number. The
// code decides whether the sub-categories are added: own 10 and sub-categories 30 show as 40 or as
// 10, the same sums that planRows makes.
void BudgetView::FillCategoryBudgetRow(int lngRow, qint32 lngViewType)
{
    const qint32 code = rowCode(lngRow);
    const qint32 category = grid()->RowData(lngRow);
    const BudgetMonths own = BudgetAmounts::CategoryOwn(*gdbQdf, lngCurrBudgetNumber, category);
    if (code == bvrIncomeCategory || code == bvrExpenseCategory)
        writeValueCells(lngRow, lngViewType,
                        BudgetAmounts::Added(own, BudgetAmounts::SubCategorySum(*gdbQdf, lngCurrBudgetNumber, category)));
    else
        writeValueCells(lngRow, lngViewType, BudgetAmounts::Sums(own));
}

void BudgetView::FillSubCategoryBudgetRow(int lngRow, qint32 lngViewType)
{
    writeValueCells(lngRow, lngViewType,
                    BudgetAmounts::Sums(BudgetAmounts::SubCategory(*gdbQdf, lngCurrBudgetNumber, grid()->RowData(lngRow))));
}

void BudgetView::FillTotalExpenseBudgetRow(qint32 lngViewType)
{
    writeValueCells(1, lngViewType, BudgetAmounts::TypeTotal(*gdbQdf, lngCurrBudgetNumber, 1));
}

void BudgetView::FillTotalIncomeBudgetRow(qint32 lngViewType)
{
    writeValueCells(2, lngViewType, BudgetAmounts::TypeTotal(*gdbQdf, lngCurrBudgetNumber, 0));
}

// Acts for modify type 2 alone and refills just the rows that a saved amount touches. After an
// error it falls back to a full fill.
void BudgetView::UpdateBudgetGridRow(qint32 lngModifyType, int lngRow)
{
    if (lngModifyType != 2)
        return;
    try {
        // These two guards end with the try block, so the cursor and the redrawing are restored
        // before the message box in the handler opens.
        BusyCursor busy;
        GridRedrawOff quiet(grid());
        updateRows(lngRow);
        // A saved amount may widen its total beyond its column.
        fitColumnWidths();
    } catch (const std::exception &e) {
        // Rows refilled so far would disagree with the others: report once and refill all.
        showReadError(e);
        // fillOnce is called directly because FillBudgetGrid would report a second failure to the
        // user; here a second failure just empties the grid.
        try {
            fillOnce(lngBudgetViewType, lngBudgetViewRangeType);
        } catch (const std::exception &) {
            emptyGrid();
        }
        // The panel needs no further update: fillOnce has shown its selected row, or emptyGrid has
        // cleared the panel.
        return;
    }
    ShowCurrentBudgetRow();
}

// One amount can show in up to four places: its own row, the category, the "Unassigned" row and
// the section's total. lngRow must be a row as planRows laid it out; a title or an unknown code
// changes nothing.
void BudgetView::updateRows(int lngRow)
{
    Grid *g = grid();
    const qint32 code = rowCode(lngRow);
    int categoryRow = lngRow;
    switch (code) {
    case bvrIncomeCategory: case bvrExpenseCategory:
        FillCategoryBudgetRow(lngRow, lngBudgetViewType);
        // Looks down for this category's "Unassigned" row and stops at the next category, so that
        // another category's row is not refilled in its place. When sub-categories are not listed
        // there is no such row, and the search ends at the next category or the end of the grid.
        for (int row = lngRow + 1; row < g->Rows(); ++row) {
            const qint32 next = rowCode(row);
            if (next == bvrIncomeUnassigned || next == bvrExpenseUnassigned) {
                FillCategoryBudgetRow(row, lngBudgetViewType);
                break;
            }
            if (next == bvrIncomeCategory || next == bvrExpenseCategory)
                break;
        }
        break;
    case bvrIncomeSubCategory: case bvrExpenseSubCategory:
    case bvrIncomeUnassigned: case bvrExpenseUnassigned:
        if (code == bvrIncomeSubCategory || code == bvrExpenseSubCategory)
            FillSubCategoryBudgetRow(lngRow, lngBudgetViewType);
        else
            FillCategoryBudgetRow(lngRow, lngBudgetViewType);
        categoryRow = 0;
        // The nearest category row above is the parent, since planRows puts sub-categories and
        // "Unassigned" directly under it. Its amount includes the changed one and must follow.
        for (int row = lngRow - 1; row >= g->FixedRows(); --row) {
            const qint32 above = rowCode(row);
            if (above == bvrIncomeCategory || above == bvrExpenseCategory) {
                categoryRow = row;
                FillCategoryBudgetRow(row, lngBudgetViewType);
                break;
            }
        }
        break;
    default:
        return;
    }
    // The type is read from the file by the category's number, and only the total of that type is
    // summed again.
    const qint32 category = g->RowData(categoryRow);
    auto rec = gdbQdf->OpenRecordset(QStringLiteral("SELECT CategoryType FROM Category WHERE CategoryNumber=?"),
                                     {Variant::fromLong(category)});
    if (!rec->AtEOF() && rec->Fields(0).toLong() == 1)
        FillTotalExpenseBudgetRow(lngBudgetViewType);
    else
        FillTotalIncomeBudgetRow(lngBudgetViewType);
}
