// frmSplitTransaction: the line grid and the totals. Amounts are shown and summed in the
// direction of the parent, so that the lines of a payment that each pay out show positive.
#include "transactiondialog/frmsplittransaction.h"

#include "register/classificationview.h"
#include "register/transactionview.h"
#include "shell/globals.h"
#include "shell/gridroutines.h"

#include "clsqdf.h"
#include "db/database.h"
#include "db/recordset.h"
#include "ui/grid.h"
#include "ui/twips.h"
#include "ui/twipsgeometry.h"

#include <QLabel>

namespace {

// Moves the shared grecAccount cursor to the account and leaves it there, so a caller can't count
// on its earlier position. An account that isn't found gives 0, which has no qdfBATFund bit, so
// lineValue takes its non-fund branch for it.
qint32 basicTypeOfAccount(qint32 lngAccountNumber)
{
    grecAccount->SetIndex(QStringLiteral("PrimaryIndex"));
    grecAccount->Seek({Variant::fromLong(lngAccountNumber)});
    if (grecAccount->NoMatch())
        return 0;
    return Qdf()
        .GetAccountTypeInfo(qdfAccountTypeBasicAccountType, grecAccount->Fields(QStringLiteral("AccountType")).toLong())
        .toLong();
}

// Positions the shared grecTransactionRecord cursor. Callers read their fields from that cursor
// afterwards, so another seek on it in between would change what they read.
void seekLine(qint32 lngTransactionRecordNumber)
{
    grecTransactionRecord->SetIndex(QStringLiteral("PrimaryIndex"));
    grecTransactionRecord->Seek({Variant::fromLong(lngTransactionRecordNumber)});
}

// The temporary lines of the edit in hand in the order they were made, which is where new lines
// are appended too.
std::unique_ptr<db::Recordset> openLines()
{
    return Qdf().OpenTempSplitLines(gdbQdf.get());
}

}  // namespace

// Gives the stored total a sign but leaves out the parent's own direction. Callers flip the result
// when parentDecreases() is true. With a decreasing parent, a decreasing line of 25.00 becomes
// -25.00 here and shows as 25.00 after the flip.
Currency frmSplitTransaction::lineValue(Currency curTotal, qint32 lngTransactionType, qint32 lngLineAccount) const
{
    const clsQdf &qdf = Qdf();
    const qint32 basic = basicTypeOfAccount(lngLineAccount);
    bool negate = false;
    // A line outside a fund account takes its sign from its own basic account type. In a fund
    // account, a transfer is negative only when the line sits in the parent's account: 40.00
    // counts as -40.00 there and as 40.00 in another. Other fund types are looked up with the
    // parent's lngSplitAccountType, not the line's account type.
    if (!(basic & qdfBATFund))
        negate = qdf.GetBasicAccountTransactionTypeInfo(qdfBasicAccountTransactionTypeFundAccountIncreaseOrDecreaseType,
                                                        lngTransactionType, basic, QString(), false)
                     .toLong() == qdfIODTDecrease;
    else if (lngTransactionType == qdfTTTransfer)
        negate = lngLineAccount == AccountNumber;
    else
        negate = qdf.GetFundAccountTransactionTypeInfo(qdfFundAccountTransactionTypeIncreaseOrDecreaseType,
                                                       lngTransactionType, lngSplitAccountType)
                     .toLong() == qdfIODTDecrease;
    return negate ? -curTotal : curTotal;
}

// The result depends on the column's width at the time of the call, so cells must be written again
// when their column's width changes.
QString frmSplitTransaction::cut(const QString &text, int col) const
{
    return Qdf().LimitedStr(text, msgTransactionView->font(), msgTransactionView->ColWidth(col), true, 2, false, true);
}

void frmSplitTransaction::SetSplitRowHeights()
{
    Grid *grid = msgTransactionView;
    const bool redraw = grid->Redraw();
    if (redraw)
        grid->setRedraw(false);
    const double line = Twips::fromPixelsY(grid->GridLineWidth());
    // One text line for the category plus one per classification, capped at three because
    // WriteSplitLineRow writes three parts. With one classification and an edit row height of 315,
    // that is 630 twips plus the grid line.
    const double height = line + sngSplitEditRowHeight * (m_classifications > 2 ? 3 : m_classifications + 1);
    for (int row = grid->FixedRows(); row < grid->Rows(); ++row)
        grid->setRowHeight(row, std::round(height));
    if (grid->Redraw() != redraw)
        grid->setRedraw(redraw);
}

void frmSplitTransaction::LoadSplitLines()
{
    Grid *grid = msgTransactionView;
    const bool redraw = grid->Redraw();
    grid->setRedraw(false);
    ClearGrid(grid, true);
    // Must run before rows are added: AddSplitLineRow copies its height from the blank last row.
    SetSplitRowHeights();
    // The record numbers are gathered first and the recordset is released before any row is
    // written, since writing a row seeks in shared cursors.
    std::vector<qint32> numbers;
    {
        std::unique_ptr<db::Recordset> lines = openLines();
        for (; !lines->AtEOF(); lines->MoveNext())
            numbers.push_back(lines->Fields(QStringLiteral("TransactionRecordNumber")).toLong());
    }
    for (qint32 number : numbers)
        AddSplitLineRow(number);
    // Mode 1 forces the memos to be written; AddSplitLineRow fills only columns 0 and 2.
    FitSplitGridColumns(1);
    ShowSplitTotals();
    grid->setRedraw(redraw);
    UpdateSplitButtons();
}

void frmSplitTransaction::AddSplitLineRow(qint32 lngTransactionRecordNumber)
{
    Grid *grid = msgTransactionView;
    grid->AddItem(QString(), grid->Rows() - 1);
    // The insert went in above the blank row and raised the count by one. With 3 rows before, the
    // new row is index 2 and the blank row moves to 3.
    const int row = grid->Rows() - 2;
    grid->setRowData(row, lngTransactionRecordNumber);
    grid->setRowHeight(row, grid->RowHeight(grid->Rows() - 1));
    WriteSplitLineRow(row);
}

void frmSplitTransaction::WriteSplitLineRow(int row)
{
    Grid *grid = msgTransactionView;
    seekLine(grid->RowData(row));
    const db::TableCursor &line = *grecTransactionRecord;
    const qint32 lineAccount = line.Fields(QStringLiteral("AccountNumber")).toLong();
    const qint32 type = line.Fields(QStringLiteral("TransactionType")).toLong();
    const qint32 lineBasic = basicTypeOfAccount(lineAccount);
    // line refers to the shared cursor and is not a copy, so the reads below need it to stand on
    // this row's record after the account lookup.
    seekLine(grid->RowData(row));
    auto text = [](const Variant &v) { return v.isNull() || v.isEmpty() ? QString() : v.toString(); };
    QString category =
        text(TransactionCategoryField(fgtText, line, AccountNumber, lngSplitBasicAccountType, lineBasic, true));
    // Compared before the subcategory is appended, which would spoil the match. The empty check
    // keeps a blank category from matching a blank reserved name.
    const bool split = !strReservedSplit.isEmpty() && category == strReservedSplit;
    if (!category.isEmpty()) {
        const QString sub = text(TransactionSubCategoryField(fgtText, line, AccountNumber));
        if (!sub.isEmpty())
            category += QStringLiteral(": ") + sub;
    }
    auto classification = [&](auto item, auto subItem) {
        QString t = text(item(fgtText, line, AccountNumber, split));
        if (!t.isEmpty()) {
            const QString s = text(subItem(fgtText, line, AccountNumber, split));
            if (!s.isEmpty())
                t += QStringLiteral(": ") + s;
        }
        return cut(t, 0);
    };
    const QString c1 = classification(TransactionClassification1ItemField, TransactionClassification1SubItemField);
    const QString c2 = classification(TransactionClassification2ItemField, TransactionClassification2SubItemField);
    // Both separators are written even when a part is empty, so the second classification stays on
    // the third line.
    grid->setTextMatrix(row, 0, cut(category, 0) + QChar(13) + c1 + QChar(13) + c2);
    Currency value = lineValue(line.Fields(QStringLiteral("Total")).toCurrency(), type, lineAccount);
    if (parentDecreases())
        value = -value;
    grid->setTextMatrix(row, 2, cut(FormatMoneyText(value), 2));
}

void frmSplitTransaction::WriteSplitLineMemo(int row)
{
    Grid *grid = msgTransactionView;
    seekLine(grid->RowData(row));
    const qint32 lineBasic = basicTypeOfAccount(grecTransactionRecord->Fields(QStringLiteral("AccountNumber")).toLong());
    seekLine(grid->RowData(row));
    grid->setTextMatrix(row, 1, cut(TransactionMemoText(*grecTransactionRecord, AccountNumber, lineBasic), 1));
}

void frmSplitTransaction::RefreshSplitLineMemos()
{
    Grid *grid = msgTransactionView;
    // Stops before the last row, the blank one, which has no record behind it.
    for (int row = grid->FixedRows(); row < grid->Rows() - 1; ++row)
        WriteSplitLineMemo(row);
}

// Gives column 1 the width the other columns leave, not counting the last column. Returns true
// when the memos were rewritten.
bool frmSplitTransaction::FitSplitGridColumns(int mode)
{
    Grid *grid = msgTransactionView;
    const bool redraw = grid->Redraw();
    grid->setRedraw(true);
    grid->setRedraw(false);
    const double before = grid->ColWidth(1);
    double width = TwipsGeometry::of(grid)->Width();
    for (int c = 0; c < grid->Cols() - 1; ++c) {
        if (c != 1)
            width -= grid->ColWidth(c);
    }
    grid->setColWidth(1, std::max(0.0, width));
    const double pixel = Twips::fromPixelsX(1);
    // Takes off a pixel at a time until the last column comes into view or column 1 is down to one
    // pixel, then gives one pixel back if the last column is visible.
    while (!grid->ColIsVisible(grid->Cols() - 1) && grid->ColWidth(1) > pixel)
        grid->setColWidth(1, grid->ColWidth(1) - pixel);
    if (grid->ColIsVisible(grid->Cols() - 1))
        grid->setColWidth(1, grid->ColWidth(1) + pixel);
    bool rewritten = false;
    // Memos are cut to column 1's width, so a new width makes the old texts wrong.
    if (mode == 1 || grid->ColWidth(1) != before) {
        RefreshSplitLineMemos();
        rewritten = true;
    }
    if (grid->Redraw() != redraw)
        grid->setRedraw(redraw);
    return rewritten;
}

// Sums the stored lines rather than the grid's cut texts, and keeps the result for
// splitLinesTotal().
void frmSplitTransaction::ShowSplitTotals()
{
    Currency sum;
    std::unique_ptr<db::Recordset> lines = openLines();
    for (; !lines->AtEOF(); lines->MoveNext())
        sum += lineValue(lines->CurrencyField(QStringLiteral("Total")).toCurrency(),
                         lines->Fields(QStringLiteral("TransactionType")).toLong(),
                         lines->Fields(QStringLiteral("AccountNumber")).toLong());
    if (parentDecreases())
        sum = -sum;
    curSplitLinesTotal = sum;
    // With a total of 100.00 and lines of 60.00 and 25.00, the label shows 15.00 still to assign.
    // For a parent that is not being edited and has a zero total, there is nothing to subtract
    // from, so it shows the 85.00 sum.
    if (!TotalValue.isZero() || ParentAccountEditTransactionType == qdfMTRTEdit)
        lblUnassigned->setText(FormatMoneyText(TotalValue - sum));
    else
        lblUnassigned->setText(FormatMoneyText(sum));
}

// lngValue is a record number for qdfMTRTNew but a grid row for qdfMTRTEdit and qdfMTRTDel. The
// line must already be written or deleted in the table, because the totals are read from there.
void frmSplitTransaction::UpdateSplitLineRow(qint32 lngModifyType, qint32 lngValue)
{
    Grid *grid = msgTransactionView;
    const bool redraw = grid->Redraw();
    if (redraw)
        grid->setRedraw(false);
    switch (lngModifyType) {
    case qdfMTRTNew:
        AddSplitLineRow(lngValue);
        WriteSplitLineMemo(grid->Rows() - 2);
        SelectGridRow(sgrRecord, grid, blnSplitGridEventsOn, true, lngValue, 0, 0, grid->Rows() - 2);
        break;
    case qdfMTRTEdit:
        WriteSplitLineRow(lngValue);
        WriteSplitLineMemo(lngValue);
        SelectGridRow(sgrRowNumber, grid, blnSplitGridEventsOn, false, lngValue, 0, 0, 0);
        break;
    case qdfMTRTDel:
        if (grid->Rows() > grid->FixedRows() + 1)
            grid->RemoveItem(lngValue);
        else
            grid->setRows(grid->FixedRows());
        break;
    default:
        if (grid->Redraw() != redraw)
            grid->setRedraw(redraw);
        return;
    }
    // Mode 0 rewrites memos only if the width changed, which is why the new and edit cases write
    // their own row's memo.
    FitSplitGridColumns(0);
    ShowSplitTotals();
    UpdateSplitButtons();
    if (grid->Redraw() != redraw)
        grid->setRedraw(redraw);
}
