// DetailTransactionList: fill, sort, fit, total and update of a detail pane's transaction list.
#include "details/detailtransactionlist.h"

#include "register/transactionview.h"
#include "register/transactionview_rules.h"
#include "shell/globals.h"
#include "shell/gridroutines.h"

#include "clsqdf.h"
#include "db/forwardreader.h"
#include "ui/busycursor.h"
#include "ui/grid.h"
#include "ui/messagebox.h"
#include "ui/textfitter.h"
#include "ui/textmeasurer.h"
#include "ui/twips.h"
#include "variant/cwlerror.h"

#include <QEvent>
#include <QLabel>
#include <QSignalBlocker>
#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace {

// Holds the category or payee name and takes the width that the number, date and amount columns
// leave.
constexpr int kTextColumn = 2;
// Shows the amount cut to fit, or "*Void*"; the full amount text goes to m_amountColumn.
constexpr int kAmountTextColumn = 3;
// The key of a name without a sub-category.
constexpr qint64 kNoNumber = std::numeric_limits<qint64>::min();

// Columns of the list's query, by position.
enum QueryColumn {
    // The values count from 0 in step with the SELECT list in listQuery, where one placeholder
    // fills the three positions from qcCategoryName to qcSubCategoryParent. A column added to one
    // must be added at the same place in the other, or the later ones are read wrongly.
    qcRecord,
    qcRecordType,
    qcNumber,
    qcDate,
    qcTotal,
    qcTransactionType,
    qcAccountType,
    qcCashAccountType,
    qcCategoryName,
    qcSubCategoryName,
    qcSubCategoryParent,
    qcCategoryNumber,
    qcPayeeName,
    qcParent,
    qcPayeeNumber,
    qcSubCategoryNumber,
};

// The names come with the rows (no seek per cell). Each list joins only what it shows and what
// decides its rows' signs and parents: the other side's names; the cash account's type where
// liability signs count; a split line's parent through its SplitTransactionInfo row. A column
// that is not joined reads as Null.
QString listQuery(bool blnCategoryColumn, bool blnSplitLines, bool blnLiabilitySigns)
{
    // LEFT JOIN keeps a transaction whose account, category or payee is not found; the joined
    // columns are then Null, which readRows tests before it uses their numbers.
    QString sql = QStringLiteral(
        "SELECT T.TransactionRecordNumber, T.TransactionRecordType, T.TransactionNumber, T.TransactionDate, "
        "T.Total, T.TransactionType, A.AccountType, %1, %2, T.CategoryNumber, %3, %4, T.PayeeNumber, "
        "T.SubCategoryNumber "
        "FROM TransactionRecord AS T LEFT JOIN Account AS A ON A.AccountNumber = T.AccountNumber ")
                      .arg(blnLiabilitySigns ? QStringLiteral("F.AccountType") : QStringLiteral("NULL"),
                           blnCategoryColumn ? QStringLiteral("C.CategoryName, S.SubCategoryName, S.CategoryNumber")
                                             : QStringLiteral("NULL, NULL, NULL"),
                           blnCategoryColumn ? QStringLiteral("NULL") : QStringLiteral("P.PayeeName"),
                           blnSplitLines ? QStringLiteral("SI.TransactionRecordNumber") : QStringLiteral("NULL"));
    if (blnLiabilitySigns)
        sql += QStringLiteral("LEFT JOIN Account AS F ON F.AccountNumber = T.ToOrFundAccountNumber ");
    if (blnCategoryColumn)
        sql += QStringLiteral("LEFT JOIN Category AS C ON C.CategoryNumber = T.CategoryNumber "
                              "LEFT JOIN SubCategory AS S ON S.SubCategoryNumber = T.SubCategoryNumber ");
    else
        sql += QStringLiteral("LEFT JOIN Payee AS P ON P.PayeeNumber = T.PayeeNumber ");
    if (blnSplitLines)
        sql += QStringLiteral(
            "LEFT JOIN SplitTransactionInfo AS SI ON SI.SplitTransactionRecordNumber = T.TransactionRecordNumber ");
    // Each variant ends in a space, so the caller can append its WHERE directly.
    return sql;
}

// Writes a cell, but leaves an empty cell without an item: most rows have no number.
void putCell(Grid *grid, int row, int col, const QString &text)
{
    // A cell that still shows something is overwritten even with an empty text, so a rewritten row
    // does not keep its old value.
    if (text.isEmpty() && grid->TextMatrix(row, col).isEmpty())
        return;
    grid->setTextMatrix(row, col, text);
}

// A stored date, "YYYY-MM-DD" and maybe a time after it; anything else is no date.
QDate storedDate(QByteArrayView text)
{
    // The length is tested before the dashes, so a short text is never read past its end.
    if (text.size() < 10 || text[4] != '-' || text[7] != '-')
        return QDate();
    int parts[3] = {0, 0, 0};
    const int starts[3] = {0, 5, 8};
    const int lengths[3] = {4, 2, 2};
    for (int p = 0; p < 3; ++p)
        for (int i = 0; i < lengths[p]; ++i) {
            const char c = text[starts[p] + i];
            if (c < '0' || c > '9')
                return QDate();
            // Builds the number digit by digit: "2024" goes through 2, 20 and 202 to 2024.
            parts[p] = parts[p] * 10 + (c - '0');
        }
    // The digits alone do not make a date: for 2023-02-30 QDate gives an invalid date as well.
    return QDate(parts[0], parts[1], parts[2]);
}

bool isLiability(qint32 lngAccountType)
{
    return lngAccountType == qdfATLiability || lngAccountType == qdfATCreditorRights;
}

double wholeTwips(double twips)
{
    // Under the default rounding mode halves go to the even number: 2.5 gives 2 and 3.5 gives 4.
    return std::nearbyint(twips);
}

// Fits the list again whenever its visible width changes: a list filled while its pane was
// hidden learns only when shown whether it needs a vertical scroll bar.
class RefitOnResize : public QObject {
public:
    // The viewport is the parent, so the filter goes with it unless the list's destructor deletes
    // it sooner.
    RefitOnResize(QWidget *viewport, std::function<void()> refit) : QObject(viewport), m_refit(std::move(refit))
    {
        viewport->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // A refit can show or hide the scroll bar and so resize the viewport again. The flag drops
        // that nested event, which would otherwise start a refit inside the refit.
        if (event->type() == QEvent::Resize && !m_busy) {
            m_busy = true;
            m_refit();
            m_busy = false;
        }
        // Passed on so that the viewport still handles the resize itself.
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> m_refit;
    bool m_busy = false;
};

}  // namespace

// Tells whether a stored total is shown with its sign changed. Normally a decrease is negated: a
// total of 50 shows as -50. For a liability with liability signs on it is the other way round: the
// increase shows as -50 and the decrease as 50.
bool DetailAmountNegated(qint32 lngTransactionType, qint32 lngAccountType, qint32 lngCashAccountType,
                         bool blnLiabilitySigns)
{
    const clsQdf &qdf = Qdf();
    const qint32 basic = qdf.GetAccountTypeInfo(qdfAccountTypeBasicAccountType, lngAccountType).toLong();
    qint32 direction = qdfIODTNone;
    bool turned = false;
    // The basic type is tested as bits and the fund bit first, so a type with both bits is judged
    // as a fund account.
    if (basic & qdfBATFund) {
        direction = qdf.GetFundAccountTransactionTypeInfo(qdfFundAccountTransactionTypeIncreaseOrDecreaseType,
                                                          lngTransactionType, lngAccountType)
                        .toLong();
        turned = blnLiabilitySigns && isLiability(lngAccountType);
    } else if (basic & qdfBATInvestment) {
        direction = qdf.GetBasicAccountTransactionTypeInfo(
                           qdfBasicAccountTransactionTypeFundAccountIncreaseOrDecreaseType, lngTransactionType, basic,
                           QString(), false)
                        .toLong();
        // For an investment account the cash account's type decides whether the direction is
        // turned. readRows passes 0 when that type is Null.
        turned = blnLiabilitySigns && isLiability(lngCashAccountType);
    } else {
        return false;
    }
    if (direction == qdfIODTNone)
        return false;
    return turned ? direction == qdfIODTIncrease : direction == qdfIODTDecrease;
}

// Orders by date, then number, then record. The record decides last, so two different records
// never compare as equal and the order does not depend on how the rows came in.
int CompareDetailTransactionRows(const DetailTransactionRow &a, const DetailTransactionRow &b)
{
    if (a.date != b.date)
        return a.date < b.date ? -1 : 1;
    // By character code: "" < "10" < "9" < "A" < "a".
    const int byNumber = QString::compare(a.number, b.number, Qt::CaseSensitive);
    if (byNumber != 0)
        return byNumber < 0 ? -1 : 1;
    if (a.record != b.record)
        return a.record < b.record ? -1 : 1;
    return 0;
}

// The texts of one column fitted to its width as LimitedStr cuts them, each different text
// measured once (see TextFitter).
class DetailTransactionList::Fitter : public TextFitter {
public:
    // The width is taken once, so a Fitter made before a change of column width cuts to the old
    // one. ArrangeColumns therefore makes its own after setting the width.
    Fitter(const QFont &font, double width, bool blnByShape)
        : TextFitter(font, width, blnByShape, [](const QString &text, const QFont &f, double w) {
              return Qdf().LimitedStr(text, f, w, true, 2, false, true);
          })
    {
    }
};

// A transaction lives in two places joined by its record number: RowData holds that number in the
// grid, and m_index leads from it to the data in m_rows. readRows makes the data from the query,
// keep stores it, and writeRow and writeColumnText look it up to show it. Data must be kept before
// its grid row is written, compared or totalled.
DetailTransactionList::DetailTransactionList(DetailTransactionListMembers members) : m_members(std::move(members))
{
    // Split lines need a column for the parent: it takes 4 and moves the amount to 5. Without them
    // -1 marks the column as absent and the amount stands in 4.
    m_parentColumn = m_members.blnSplitLines ? 4 : -1;
    m_amountColumn = m_members.blnSplitLines ? 5 : 4;
    if (m_members.body)
        m_refit = new RefitOnResize(m_members.body->viewport(), [this] { ArrangeColumns(0); });
}

DetailTransactionList::~DetailTransactionList()
{
    // The filter belongs to the viewport, which may live longer than this list, and its callback
    // points here. Deleting it keeps a later resize from calling into a destroyed list.
    delete m_refit.data();
}

// Null when the record is not kept. The pointer leads into m_rows, so it holds only until the next
// keep, which may move the vector's storage, or forgetRows.
const DetailTransactionRow *DetailTransactionList::row(qint32 record) const
{
    const auto it = m_index.constFind(record);
    return it == m_index.constEnd() ? nullptr : &m_rows[static_cast<size_t>(*it)];
}

void DetailTransactionList::keep(DetailTransactionRow &&r)
{
    // Taken before the push, the size is the new row's position: with three rows kept it is 3. The
    // record number also has to be read before the row is moved.
    m_index.insert(r.record, static_cast<qsizetype>(m_rows.size()));
    m_rows.push_back(std::move(r));
}

void DetailTransactionList::forgetRows()
{
    m_rows.clear();
    m_index.clear();
}

int DetailTransactionList::Compare(int row1, int row2) const
{
    // A row whose record is not kept sorts first rather than stopping the sort.
    const DetailTransactionRow *a = row(m_members.body->RowData(row1));
    const DetailTransactionRow *b = row(m_members.body->RowData(row2));
    // Two unknown rows compare as equal, 0; if just the first is unknown the result is -1, and if
    // just the second is, 1.
    if (!a || !b)
        return (a ? 1 : 0) - (b ? 1 : 0);
    return CompareDetailTransactionRows(*a, *b);
}

// Reads the rows that meet the list's condition, narrowed by extraSql when Update wants a single
// transaction. It changes neither the grid nor m_rows, so the caller decides what to keep.
std::vector<DetailTransactionRow> DetailTransactionList::readRows(const QString &extraSql,
                                                                  const db::Params &extraParams) const
{
    std::vector<DetailTransactionRow> rows;
    const DetailListCondition condition = m_members.condition ? m_members.condition() : DetailListCondition{};
    // No condition means no rows; the query would otherwise contain "AND ()", which is not valid
    // SQL.
    if (condition.sql.isEmpty())
        return rows;
    QString sql = listQuery(m_members.blnCategoryColumn, m_members.blnSplitLines, m_members.blnLiabilitySigns);
    sql += m_members.blnSplitLines ? QStringLiteral("WHERE T.TransactionRecordType IN (0, 1, 4, 5)")
                                   : QStringLiteral("WHERE T.TransactionRecordType IN (0, 1)");
    // The parentheses hold an OR inside the condition together. Without them "a AND b OR c" would
    // let in rows that meet c alone.
    sql += QStringLiteral(" AND (%1)").arg(condition.sql);
    db::Params params = condition.params;
    if (!extraSql.isEmpty()) {
        sql += QStringLiteral(" AND (%1)").arg(extraSql);
        // Parameters are bound by position, so the extra ones follow the condition's, as their
        // question marks do in the text.
        params.insert(params.end(), extraParams.begin(), extraParams.end());
    }

    db::ForwardReader reader(*gdbQdf, sql, params);
    QHash<std::pair<qint64, qint64>, QString> names;
    while (reader.Next()) {
        DetailTransactionRow r;
        r.record = static_cast<qint32>(reader.Integer(qcRecord));
        const qint32 recordType = static_cast<qint32>(reader.Integer(qcRecordType));
        // A split line takes the transaction it was split from as parent, and another row is its
        // own. If record 12 is a line of record 10, both get parent 10, so removeRowsOf(10) finds
        // them together.
        r.parent = (recordType & qdfTRTSplit) && !reader.IsNull(qcParent)
                       ? static_cast<qint32>(reader.Integer(qcParent))
                       : r.record;
        r.number = reader.Text(qcNumber);
        r.date = storedDate(reader.Utf8(qcDate));
        r.blnVoid = recordType & qdfTRTVoid;
        // For a void row the stored total is not read, and the amount stays at its default.
        if (!r.blnVoid) {
            Currency amount = reader.CurrencyValue(qcTotal);
            const qint32 cashType = reader.IsNull(qcCashAccountType)
                                        ? 0
                                        : static_cast<qint32>(reader.Integer(qcCashAccountType));
            // Without an account type there is nothing to judge the direction by, so the stored
            // sign stays.
            if (!reader.IsNull(qcAccountType)
                && DetailAmountNegated(static_cast<qint32>(reader.Integer(qcTransactionType)),
                                       static_cast<qint32>(reader.Integer(qcAccountType)), cashType,
                                       m_members.blnLiabilitySigns))
                amount = -amount;
            // Rounded per row, so the total adds up the figures as shown: two rows of 0.004 show
            // 0.00 each and total 0.00, not 0.01.
            r.amount = amount.rounded(2);
        }
        // Each name is made once and shared by the rows that show it.
        if (m_members.blnCategoryColumn) {
            if (!reader.IsNull(qcCategoryNumber)) {
                // Both numbers form the key, so category 5 alone and category 5 with sub-category
                // 7 get separate names.
                const std::pair<qint64, qint64> key(
                    reader.Integer(qcCategoryNumber),
                    reader.IsNull(qcSubCategoryNumber) ? kNoNumber : reader.Integer(qcSubCategoryNumber));
                auto name = names.constFind(key);
                if (name == names.constEnd()) {
                    QString text = reader.Text(qcCategoryName);
                    // A sub-category of another category adds nothing.
                    if (!reader.IsNull(qcSubCategoryParent)
                        && reader.Integer(qcSubCategoryParent) == reader.Integer(qcCategoryNumber))
                        text += QStringLiteral(": ") + reader.Text(qcSubCategoryName);
                    name = names.insert(key, text);
                }
                r.columnText = *name;
            }
        } else if (!reader.IsNull(qcPayeeNumber)) {
            const std::pair<qint64, qint64> key(reader.Integer(qcPayeeNumber), kNoNumber);
            auto name = names.constFind(key);
            if (name == names.constEnd())
                name = names.insert(key, reader.Text(qcPayeeName));
            r.columnText = *name;
        }
        rows.push_back(std::move(r));
    }
    return rows;
}

// Writes each column except the name. That one is left to writeColumnText, because its width
// changes with the pane and it alone must be rewritten after a refit.
void DetailTransactionList::writeRow(int gridRow, Fitter &amounts, LastDate &date)
{
    Grid *grid = m_members.body;
    const DetailTransactionRow *r = row(grid->RowData(gridRow));
    if (!r)
        return;
    putCell(grid, gridRow, 0, r->number);
    // Sorted rows bring each day together: its text is made once.
    if (r->date != date.date || date.text.isNull()) {
        // A null text marks a LastDate not yet used. Without that test a first row without a date
        // could match the starting date and be given a text that was never made.
        date.date = r->date;
        date.text = TransactionView::DateTextFor(r->date);
    }
    putCell(grid, gridRow, 1, date.text);
    const QString amountText = FormatMoneyText(r->amount);
    putCell(grid, gridRow, kAmountTextColumn, amounts.fit(r->blnVoid ? QStringLiteral("*Void*") : amountText));
    if (m_parentColumn >= 0)
        putCell(grid, gridRow, m_parentColumn, QString::number(r->parent));
    // Not cut to a width, and written for a void row as well, where the visible column says
    // "*Void*".
    putCell(grid, gridRow, m_amountColumn, amountText);
}

void DetailTransactionList::writeColumnText(int gridRow, Fitter &texts)
{
    Grid *grid = m_members.body;
    const DetailTransactionRow *r = row(grid->RowData(gridRow));
    // A row whose data is not kept has its name cell emptied.
    putCell(grid, gridRow, kTextColumn, r ? texts.fit(r->columnText) : QString());
}

bool DetailTransactionList::ArrangeColumns(int lngMode)
{
    Grid *grid = m_members.body;
    const double minimum = wholeTwips(TextMeasurer::widthTwips(m_members.columnSample, grid->font()));
    GridRedrawOff quiet(grid);
    const double before = grid->ColWidth(kTextColumn);
    double others = 0;
    // The last column is left out of the sum, as is the name column, whose width is being worked
    // out.
    for (int col = 0; col < grid->Cols() - 1; ++col)
        if (col != kTextColumn)
            others += grid->ColWidth(col);
    // The room inside the borders and the scroll bar, as it stands after the rows changed.
    const double room = grid->viewportWidthTwips();
    // With 6000 of room and 3500 in the other columns the names get 2500. If the sample needs 2800
    // the column is 2800 wide, more than the room left.
    const double width = std::max(minimum, wholeTwips(room - others));
    grid->setColWidth(kTextColumn, width);
    // The header is a grid of its own and must get the same width to stay in line with the body.
    if (m_members.header)
        m_members.header->setColWidth(kTextColumn, width);
    // Mode 1 is for rows whose names were never written; mode 0 saves the work when the old cuts
    // still fit.
    if (lngMode == 1 || (lngMode == 0 && width != before)) {
        Fitter texts(grid->font(), grid->ColWidth(kTextColumn), false);
        // Painted whole when the grid draws again (the scope above).
        const QSignalBlocker quietCells(grid->model());
        for (int r = grid->FixedRows(); r < grid->Rows(); ++r)
            writeColumnText(r, texts);
        return true;
    }
    return false;
}

// Adds the kept amounts rather than the cell texts. It goes by the grid's rows, because m_rows may
// still hold data of rows already removed.
Currency DetailTransactionList::totalAmount() const
{
    Currency sum;
    Grid *grid = m_members.body;
    for (int r = grid->FixedRows(); r < grid->Rows(); ++r)
        if (const DetailTransactionRow *kept = row(grid->RowData(r)))
            sum += kept->amount;
    return sum;
}

void DetailTransactionList::ShowTotal()
{
    if (m_members.total)
        SetLabelText(m_members.total, FormatMoneyText(totalAmount()), true, 1, false, true);
}

void DetailTransactionList::sortKeepingSelection()
{
    SortGridKeepSelection(m_members.body, blnRegisterGridEventsOn, true, false, false,
                          [this](int a, int b) { return Compare(a, b); });
}

void DetailTransactionList::showError(const QString &what, const QString &description)
{
    MessageBox::ask(QStringLiteral("The transactions could not be %1.\n\n%2").arg(what, description), Msg::OkOnly,
                    Msg::Exclamation);
}

void DetailTransactionList::Clear()
{
    ClearGrid(m_members.body, false);
    forgetRows();
    ShowTotal();
}

bool DetailTransactionList::Fill()
{
    BusyCursor busy;
    Grid *grid = m_members.body;
    bool ok = true;
    {
        GridRedrawOff quiet(grid);
        // Clear is not used here, since it would also show the total of the empty list before the
        // new rows are read.
        ClearGrid(grid, false);
        forgetRows();
        try {
            // Sorted before they reach the grid, and the grid sized once: the grid's own sort
            // would move every cell, and a row added at a time costs a change of shape each.
            std::vector<DetailTransactionRow> rows = readRows(QString(), {});
            std::sort(rows.begin(), rows.end(), [](const DetailTransactionRow &a, const DetailTransactionRow &b) {
                return CompareDetailTransactionRows(a, b) < 0;
            });
            const int first = grid->FixedRows();
            grid->setRows(first + static_cast<int>(rows.size()));
            Fitter amounts(grid->font(), grid->ColWidth(kAmountTextColumn), true);
            LastDate date;
            {
                // New cells of a grid that draws nothing: none needs announcing, the grid is
                // painted whole when it draws again.
                const QSignalBlocker quietCells(grid->model());
                for (size_t i = 0; i < rows.size(); ++i) {
                    const int gridRow = first + static_cast<int>(i);
                    // The order of these steps matters: the record number is read before keep
                    // moves the row away, and writeRow finds its data through RowData and the
                    // index, so both must be set first.
                    grid->setRowData(gridRow, rows[i].record);
                    keep(std::move(rows[i]));
                    writeRow(gridRow, amounts, date);
                }
            }
            // writeRow left the names empty, so mode 1 writes them whatever the width. The rows
            // are in the grid by now, so the room measured already allows for a scroll bar.
            ArrangeColumns(1);
            if (grid->Rows() > grid->FixedRows())
                SelectGridRow(sgrRowNumber, grid, blnRegisterGridEventsOn, true, grid->FixedRows(), 0, 0, 0);
        } catch (const CwlError &e) {
            // No half list under a total that does not match it.
            ClearGrid(grid, false);
            forgetRows();
            ok = false;
            // Ends the busy cursor before the message box waits for an answer.
            busy.restore();
            showError(QStringLiteral("listed"), e.description());
        }
    }
    // Runs after a failure too, so the total, the chart and the menu match the emptied list.
    ShowTotal();
    if (m_members.drawChart)
        m_members.drawChart();
    if (m_members.refreshEditMenu)
        m_members.refreshEditMenu();
    return ok;
}

void DetailTransactionList::removeRowsOf(qint32 lngParent)
{
    Grid *grid = m_members.body;
    // Goes from the bottom up, so a removal does not shift rows still to be visited: taking out
    // row 5 leaves row 3 where it was.
    for (int r = grid->Rows() - 1; r >= grid->FixedRows(); --r) {
        const DetailTransactionRow *kept = row(grid->RowData(r));
        if (!kept || kept->parent != lngParent)
            continue;
        // Update keeps the same record again with a new place, so the old entry must not be found
        // in between.
        m_index.remove(kept->record);   // its place stays empty until the next fill
        if (grid->Rows() > grid->FixedRows() + 1)
            grid->RemoveItem(r);
        else
            grid->setRows(grid->FixedRows());   // the last row cannot be removed
    }
}

// Redoes the whole transaction of the row: its parent and lines are taken out and read again.
// Lines added or deleted by the edit are covered that way, and a transaction that no longer meets
// the list's condition simply does not come back.
void DetailTransactionList::Update(qint32 lngModifyType, int lngRow)
{
    if (lngModifyType != qdfMTRTEdit)
        return;
    Grid *grid = m_members.body;
    if (lngRow < grid->FixedRows() || lngRow >= grid->Rows())
        return;
    BusyCursor busy;
    const DetailTransactionRow *changed = row(grid->RowData(lngRow));
    // The number is copied out now, because the keep calls below may move the data that "changed"
    // points to.
    const qint32 parent = changed ? changed->parent : grid->RowData(lngRow);
    try {
        GridRedrawOff quiet(grid);
        removeRowsOf(parent);
        // The fill's own query, for the transaction and its lines only.
        const QString sql = m_members.blnSplitLines
                                ? QStringLiteral("T.TransactionRecordNumber = ? OR SI.TransactionRecordNumber = ?")
                                : QStringLiteral("T.TransactionRecordNumber = ?");
        db::Params params{Variant::fromLong(parent)};
        // The query for split lines has two question marks, both for the parent, so the number is
        // bound twice.
        if (m_members.blnSplitLines)
            params.push_back(Variant::fromLong(parent));
        std::vector<qint32> added;
        Fitter amounts(grid->font(), grid->ColWidth(kAmountTextColumn), true);
        Fitter texts(grid->font(), grid->ColWidth(kTextColumn), false);
        LastDate date;
        for (DetailTransactionRow &r : readRows(sql, params)) {
            // Noted before the move, after which r should not be read; added.back() supplies the
            // number from then on.
            added.push_back(r.record);
            keep(std::move(r));
            grid->AddItem(QString());
            const int gridRow = grid->Rows() - 1;
            grid->setRowData(gridRow, added.back());
            writeRow(gridRow, amounts, date);
            writeColumnText(gridRow, texts);
        }
        // The new number of rows may have changed the scroll bar and with it the width. If so, the
        // names are written again, including those just cut to the old width.
        ArrangeColumns(0);
        if (!added.empty()) {
            // The first of its rows in list order.
            std::sort(added.begin(), added.end(), [this](qint32 a, qint32 b) {
                // Each number in added was kept in the loop above, so row() is not null here.
                return CompareDetailTransactionRows(*row(a), *row(b)) < 0;
            });
            sortKeepingSelection();
            SelectGridRow(sgrRecord, grid, blnRegisterGridEventsOn, true, added.front(), 0, 0, 0);
        } else {
            sortKeepingSelection();
        }
    } catch (const CwlError &e) {
        busy.restore();
        showError(QStringLiteral("brought up to date"), e.description());
        // Fill reads the whole list anew and brings the total, the chart and the menu up to date
        // itself, hence the return.
        Fill();
        return;
    }
    // Needed even when no row came back, because the removed amounts have left the total.
    ShowTotal();
    if (m_members.drawChart)
        m_members.drawChart();
    if (m_members.refreshEditMenu)
        m_members.refreshEditMenu();
}
