// BudgetView: the grid. Every fill rebuilds the rows from the file with one read of the whole
// budget; a row refilled after a save reads only its own amounts, with the same sums.
#include "budget/budgetview.h"

#include "shell/globals.h"
#include "shell/gridroutines.h"
#include "views/budgetpane.h"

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

namespace {

constexpr double kNameColumnWidth = 1800;
constexpr double kAmountColumnWidth = 900;

const char *const kMonthHeadings[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                      "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
const char *const kQuarterHeadings[] = {"1st Quarter", "2nd Quarter", "3rd Quarter", "4th Quarter"};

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

qint32 BudgetView::rowCode(int row) const
{
    const Grid *g = grid();
    if (row < 0 || row >= g->Rows())
        return 0;
    return g->TextMatrix(row, g->Cols() - 1).toInt();
}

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
    try {
        fillOnce(lngViewType, lngRangeType);
    } catch (const std::exception &) {
        emptyGrid();
    }
}

void BudgetView::emptyGrid()
{
    Grid *g = grid();
    ClearGrid(g, false);
    for (int row = 1; row < g->FixedRows(); ++row) {
        for (int col = 1; col < g->Cols(); ++col)
            g->setTextMatrix(row, col, QString());
    }
    lngCurrBudgetRowNumber = 0;
    lngCurrBudgetRowType = 0;
    m_pane.lblBud(1)->setText(QString());
    EnableBudgetEntryPanel();
}

void BudgetView::fillOnce(qint32 lngViewType, qint32 lngRangeType)
{
    BusyCursor busy;
    Grid *g = grid();
    ++m_filling;
    struct Done {
        int &count;
        ~Done() { --count; }
    } done{m_filling};
    {
        GridRedrawOff quiet(g);
        const int values = valueColumns(lngViewType);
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
        const BudgetBook book = BudgetAmounts::ReadBook(*gdbQdf, lngCurrBudgetNumber);
        std::vector<PlannedRow> planned;
        planRows(lngRangeType, book, planned);

        // Every row is known before the grid is shaped, once; rows that stay are written over
        // rather than made again (a fill writes every cell of every row).
        const BudgetAmounts::TextFormatter format;
        g->setTextMatrix(2, 0, QStringLiteral("Total Income Categories:"));
        writeValueCells(2, lngViewType, book.total[0], format);
        g->setTextMatrix(1, 0, QStringLiteral("Total Expense Categories:"));
        writeValueCells(1, lngViewType, book.total[1], format);
        const int first = g->FixedRows();
        g->setRows(first + static_cast<int>(planned.size()));
        const int codeColumn = g->Cols() - 1;
        for (size_t i = 0; i < planned.size(); ++i) {
            const PlannedRow &p = planned[i];
            const int row = first + static_cast<int>(i);
            g->setRowData(row, p.data);
            setCell(row, codeColumn, QString::number(p.code));
            setCell(row, 0, p.caption);
            if (p.hasAmounts) {
                writeValueCells(row, lngViewType, p.months, format);
            } else {
                for (int col = 1; col < codeColumn; ++col)
                    setCell(row, col, QString());
            }
        }

        fitColumnWidths();
        g->horizontalScrollBar()->setValue(0);
        if (g->Rows() > g->FixedRows() + 1) {
            g->setRow(g->FixedRows() + 1);
            g->setCol(std::max(g->FixedCols(), 1));
        }
    }
    ShowCurrentBudgetRow();
}

void BudgetView::fitColumnWidths()
{
    // The design widths (1800 for the names, 900 for the amounts) are the least; the screen's font
    // may need more. The amount columns fit their headings and the totals, the largest amounts;
    // the name column then takes what the grid has left, up to its longest name.
    Grid *g = grid();
    const int codeColumn = g->Cols() - 1;
    if (codeColumn < 1)
        return;
    const QFont font = g->font();
    const double pad = Twips::fromPixelsX(8);
    const auto textWidth = [&](int row, int col) { return TextMeasurer::widthTwips(g->TextMatrix(row, col), font) + pad; };
    double amounts = 0;
    for (int col = 1; col < codeColumn; ++col) {
        double width = kAmountColumnWidth;
        for (int row = 0; row < std::min(g->Rows(), g->FixedRows()); ++row)
            width = std::max(width, textWidth(row, col));
        width = Twips::perPixelX() * std::ceil(width / Twips::perPixelX());
        if (g->ColWidth(col) != width)
            g->setColWidth(col, width);
        amounts += width;
    }
    double longest = kNameColumnWidth;
    for (int row = 0; row < g->Rows(); ++row)
        longest = std::max(longest, textWidth(row, 0));
    const double room = g->viewportWidthTwips() - amounts - Twips::fromPixelsX(g->GridLineWidth() * (codeColumn + 1));
    const double name = std::max(kNameColumnWidth, Twips::perPixelX() * std::floor(std::min(longest, room) / Twips::perPixelX()));
    if (g->ColWidth(0) != name)
        g->setColWidth(0, name);
}

void BudgetView::planRows(qint32 lngRangeType, const BudgetBook &book, std::vector<PlannedRow> &rows)
{
    // One read of the categories (titles included) and one of the sub-categories, in the file's
    // order, for both sections.
    struct Category {
        qint32 number;
        QString name;
    };
    std::array<QList<Category>, 2> categories;  // income, expense; by name
    std::array<std::optional<Category>, 2> titles;
    auto rec = gdbQdf->OpenRecordset(QStringLiteral(
        "SELECT CategoryNumber,CategoryName,CategoryType,CategoryAttr FROM Category ORDER BY CategoryName"));
    for (; !rec->AtEOF(); rec->MoveNext()) {
        const qint32 type = rec->Fields(2).toLong();
        const qint32 attr = rec->Fields(3).toLong();
        if (type == 0 || type == 1)
            categories[static_cast<size_t>(type)].append({rec->Fields(0).toLong(), rec->Fields(1).toString()});
        const int titleOf = attr == 3 ? 0 : attr == 5 ? 1 : -1;
        if (titleOf >= 0 && !titles[static_cast<size_t>(titleOf)])
            titles[static_cast<size_t>(titleOf)] = Category{rec->Fields(0).toLong(), rec->Fields(1).toString()};
    }
    QHash<qint32, QList<std::pair<qint32, QString>>> subs;
    if (lngRangeType == 1) {
        auto sub = gdbQdf->OpenRecordset(
            QStringLiteral("SELECT SubCategoryNumber,CategoryNumber,SubCategoryName FROM SubCategory"));
        for (; !sub->AtEOF(); sub->MoveNext())
            subs[sub->Fields(1).toLong()].append({sub->Fields(0).toLong(), sub->Fields(2).toString()});
    }
    for (const qint32 type : {1, 0}) {
        const QList<Category> &section = categories[static_cast<size_t>(type)];
        if (section.isEmpty())
            continue;  // a section without categories has no title either
        const bool expense = type == 1;
        if (const std::optional<Category> &title = titles[static_cast<size_t>(type)])
            rows.push_back({title->number, expense ? bvrExpenseTitle : bvrIncomeTitle, title->name, BudgetSums{}, false});
        for (const Category &category : section) {
            const BudgetMonths own = book.ownOf(category.number);
            rows.push_back({category.number, expense ? bvrExpenseCategory : bvrIncomeCategory, category.name,
                            BudgetAmounts::Added(own, book.subSumOf(category.number)), true});
            const auto found = subs.constFind(category.number);
            if (found == subs.constEnd() || found->isEmpty())
                continue;
            for (const auto &[number, name] : *found)
                rows.push_back({number, expense ? bvrExpenseSubCategory : bvrIncomeSubCategory,
                                strSubCategoryPrefixInList + name, BudgetAmounts::Sums(book.subOf(number)), true});
            rows.push_back({category.number, expense ? bvrExpenseUnassigned : bvrIncomeUnassigned,
                            strSubCategoryPrefixInList + QStringLiteral("Unassigned"), BudgetAmounts::Sums(own), true});
        }
    }
}

void BudgetView::writeValueCells(int row, qint32 lngViewType, const BudgetSums &months)
{
    writeValueCells(row, lngViewType, months, BudgetAmounts::TextFormatter());
}

// A sum beyond the currency range shows as an error in its cell; the other cells keep theirs.
void BudgetView::writeValueCells(int row, qint32 lngViewType, const BudgetSums &months,
                                 const BudgetAmounts::TextFormatter &format)
{
    switch (lngViewType) {
    case 0:
        for (int m = 0; m < 12; ++m)
            setCell(row, m + 1, format(months[static_cast<size_t>(m)]));
        break;
    case 1:
        for (int q = 0; q < 4; ++q) {
            const size_t first = static_cast<size_t>(3 * q);
            setCell(row, q + 1, format(months[first] + months[first + 1] + months[first + 2]));
        }
        break;
    case 2: {
        BudgetSum year;
        for (const BudgetSum &month : months)
            year += month;
        setCell(row, 1, format(year));
        break;
    }
    default:
        break;
    }
}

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

void BudgetView::UpdateBudgetGridRow(qint32 lngModifyType, int lngRow)
{
    if (lngModifyType != 2)
        return;
    try {
        BusyCursor busy;
        GridRedrawOff quiet(grid());
        updateRows(lngRow);
    } catch (const std::exception &e) {
        // Rows refilled so far would disagree with the others: report once and refill all.
        showReadError(e);
        try {
            fillOnce(lngBudgetViewType, lngBudgetViewRangeType);
        } catch (const std::exception &) {
            emptyGrid();
        }
        return;
    }
    ShowCurrentBudgetRow();
}

void BudgetView::updateRows(int lngRow)
{
    Grid *g = grid();
    const qint32 code = rowCode(lngRow);
    int categoryRow = lngRow;
    switch (code) {
    case bvrIncomeCategory: case bvrExpenseCategory:
        FillCategoryBudgetRow(lngRow, lngBudgetViewType);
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
    const qint32 category = g->RowData(categoryRow);
    auto rec = gdbQdf->OpenRecordset(QStringLiteral("SELECT CategoryType FROM Category WHERE CategoryNumber=?"),
                                     {Variant::fromLong(category)});
    if (!rec->AtEOF() && rec->Fields(0).toLong() == 1)
        FillTotalExpenseBudgetRow(lngBudgetViewType);
    else
        FillTotalIncomeBudgetRow(lngBudgetViewType);
}
