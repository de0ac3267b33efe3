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

#include <QLabel>
#include <QScrollBar>

namespace {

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
    ClearGrid(g, false);
    {
        GridRedrawOff quiet(g);
        const int values = valueColumns(lngViewType);
        g->setCols(values + 2);
        g->setColWidth(values + 1, 0);
        for (int col = 0; col <= values; ++col) {
            g->setColWidth(col, col == 0 ? 1800 : 900);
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
        g->horizontalScrollBar()->setValue(0);

        const BudgetBook book = BudgetAmounts::ReadBook(*gdbQdf, lngCurrBudgetNumber);
        g->setTextMatrix(2, 0, QStringLiteral("Total Income Categories:"));
        writeValueCells(2, lngViewType, book.total[0]);
        g->setTextMatrix(1, 0, QStringLiteral("Total Expense Categories:"));
        writeValueCells(1, lngViewType, book.total[1]);

        addSection(1, lngViewType, lngRangeType, book);
        addSection(0, lngViewType, lngRangeType, book);

        if (g->Rows() > g->FixedRows() + 1) {
            g->setRow(g->FixedRows() + 1);
            g->setCol(std::max(g->FixedCols(), 1));
        }
    }
    ShowCurrentBudgetRow();
}

void BudgetView::addSection(qint32 categoryType, qint32 lngViewType, qint32 lngRangeType, const BudgetBook &book)
{
    auto categories = gdbQdf->OpenRecordset(
        QStringLiteral("SELECT CategoryNumber,CategoryName FROM Category WHERE CategoryType=? ORDER BY CategoryName"),
        {Variant::fromLong(categoryType)});
    if (categories->AtEOF())
        return;
    const bool expense = categoryType != 0;
    Grid *g = grid();
    auto title = gdbQdf->OpenRecordset(
        QStringLiteral("SELECT CategoryNumber,CategoryName FROM Category WHERE CategoryAttr=? ORDER BY CategoryNumber"),
        {Variant::fromLong(expense ? 5 : 3)});
    if (!title->AtEOF()) {
        const int row = addRow(title->Fields(0).toLong(), expense ? bvrExpenseTitle : bvrIncomeTitle);
        g->setTextMatrix(row, 0, title->Fields(1).toString());
    }
    // The sub-categories of the section, in the order the file keeps them, by category.
    QHash<qint32, QList<std::pair<qint32, QString>>> subs;
    if (lngRangeType == 1) {
        auto rec = gdbQdf->OpenRecordset(QStringLiteral(
            "SELECT T1.SubCategoryNumber,T1.CategoryNumber,T1.SubCategoryName FROM SubCategory AS T1,Category AS T2 "
            "WHERE T1.CategoryNumber=T2.CategoryNumber AND T2.CategoryType=? ORDER BY T1.rowid"),
            {Variant::fromLong(categoryType)});
        for (; !rec->AtEOF(); rec->MoveNext())
            subs[rec->Fields(1).toLong()].append({rec->Fields(0).toLong(), rec->Fields(2).toString()});
    }
    for (; !categories->AtEOF(); categories->MoveNext()) {
        const qint32 category = categories->Fields(0).toLong();
        const BudgetMonths own = book.ownOf(category);
        int row = addRow(category, expense ? bvrExpenseCategory : bvrIncomeCategory);
        g->setTextMatrix(row, 0, categories->Fields(1).toString());
        writeValueCells(row, lngViewType, BudgetAmounts::Added(own, book.subSumOf(category)));
        const auto found = subs.constFind(category);
        if (found == subs.constEnd() || found->isEmpty())
            continue;
        for (const auto &[number, name] : *found) {
            row = addRow(number, expense ? bvrExpenseSubCategory : bvrIncomeSubCategory);
            writeValueCells(row, lngViewType, book.subOf(number));
            g->setTextMatrix(row, 0, strSubCategoryPrefixInList + name);
        }
        row = addRow(category, expense ? bvrExpenseUnassigned : bvrIncomeUnassigned);
        g->setTextMatrix(row, 0, strSubCategoryPrefixInList + QStringLiteral("Unassigned"));
        writeValueCells(row, lngViewType, own);
    }
}

int BudgetView::addRow(qint32 rowData, qint32 code)
{
    Grid *g = grid();
    const int row = g->Rows();
    g->setRows(row + 1);
    g->setRowData(row, rowData);
    g->setTextMatrix(row, g->Cols() - 1, QString::number(code));
    return row;
}

void BudgetView::writeValueCells(int row, qint32 lngViewType, const BudgetMonths &months)
{
    Grid *g = grid();
    switch (lngViewType) {
    case 0:
        for (int m = 0; m < 12; ++m)
            g->setTextMatrix(row, m + 1, BudgetAmounts::Text(months[static_cast<size_t>(m)]));
        break;
    case 1:
        for (int q = 0; q < 4; ++q) {
            const size_t first = static_cast<size_t>(3 * q);
            g->setTextMatrix(row, q + 1, BudgetAmounts::Text(months[first] + months[first + 1] + months[first + 2]));
        }
        break;
    case 2: {
        Currency year;
        for (const Currency &month : months)
            year += month;
        g->setTextMatrix(row, 1, BudgetAmounts::Text(year));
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
    BudgetMonths months = BudgetAmounts::CategoryOwn(*gdbQdf, lngCurrBudgetNumber, category);
    if (code == bvrIncomeCategory || code == bvrExpenseCategory)
        months = BudgetAmounts::Added(months, BudgetAmounts::SubCategorySum(*gdbQdf, lngCurrBudgetNumber, category));
    writeValueCells(lngRow, lngViewType, months);
}

void BudgetView::FillSubCategoryBudgetRow(int lngRow, qint32 lngViewType)
{
    writeValueCells(lngRow, lngViewType,
                    BudgetAmounts::SubCategory(*gdbQdf, lngCurrBudgetNumber, grid()->RowData(lngRow)));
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
