// RegisterRows: loading, ordering and updating the rows of the register grid.
#include "registerrows.h"

#include "globals.h"
#include "gridroutines.h"
#include "registercells.h"
#include "transactionview_names.h"

#include "clsqdf.h"
#include "qdffundorder.h"
#include "ui/busycursor.h"
#include "ui/clock.h"
#include "ui/messagebox.h"
#include "variant/cwlerror.h"

namespace {

// A number joined into the register's SQL: one blank before it when it is not negative.
QString SqlNumber(qint32 n)
{
    return n < 0 ? QString::number(n) : QStringLiteral(" ") + QString::number(n);
}

// The first day of a month counted from January of the year: month 0 is December of the year
// before, -1 November, and so on.
QDate MonthStart(int year, int month)
{
    return QDate(year, 1, 1).addMonths(month - 1);
}

// The flag that the viewing account sees in a flag byte: the low four bits on the row's own
// side, the high four on the other side; 128 marks price bookkeeping and is no flag.
qint32 ViewingFlag(qint32 flagByte, bool ownSide)
{
    if (flagByte >= 128)
        flagByte -= 128;
    return ownSide ? (flagByte & 15) : flagByte / 16;
}

int Sign(qint64 difference)
{
    return difference < 0 ? -1 : (difference > 0 ? 1 : 0);
}

}  // namespace

RegisterRows::RegisterRows(Grid *grid, RegisterCells &cells) : m_grid(grid), m_cells(cells) {}

void RegisterRows::GetRegisterDateRange(qint32 lngDateRangeType, QDate &dtmFromDate, QDate &dtmToDate)
{
    const QDate today = Clock::today();
    const int year = today.year();
    const int month = today.month();
    switch (lngDateRangeType) {
    case 1:
        dtmFromDate = today.addDays(-6);
        dtmToDate = today;
        break;
    case 2:
        dtmFromDate = today.addDays(-29);
        dtmToDate = today;
        break;
    case 3:
        dtmFromDate = MonthStart(year, month - 2);
        dtmToDate = today;
        break;
    case 4:
        dtmFromDate = MonthStart(year, month - 5);
        dtmToDate = today;
        break;
    case 5:
        dtmFromDate = MonthStart(year, month - 11);
        dtmToDate = today;
        break;
    case 6:
        dtmFromDate = MonthStart(year, month);
        dtmToDate = MonthStart(year, month + 1).addDays(-1);
        break;
    case 7:
        dtmFromDate = QDate(year, 1, 1);
        dtmToDate = QDate(year, 12, 31);
        break;
    case 8:
        dtmFromDate = MonthStart(year, month - 1);
        dtmToDate = MonthStart(year, month).addDays(-1);
        break;
    case 9:
        dtmFromDate = QDate(year - 1, 1, 1);
        dtmToDate = QDate(year - 1, 12, 31);
        break;
    case 10:
        dtmFromDate = today;
        dtmToDate = today;
        break;
    default:
        dtmFromDate = Qdf().qdfMinDate();
        dtmToDate = Qdf().qdfMaxDate();
        break;
    }
}

QString RegisterRows::RegisterSQL(qint32 lngAccountNumber, const QDate &dtmFromDate, const QDate &dtmToDate)
{
    const QString account = SqlNumber(lngAccountNumber);
    return QStringLiteral("SELECT * FROM TransactionRecord ") + QStringLiteral("WHERE TransactionDate>=") +
           Qdf().DateStr(dtmFromDate).toString() + QStringLiteral(" AND TransactionDate<=") +
           Qdf().DateStr(dtmToDate).toString() + QStringLiteral(" AND (AccountNumber=") + account +
           QStringLiteral(" OR ") + QStringLiteral("ToOrFundAccountNumber=") + account + QStringLiteral(") AND ") +
           QStringLiteral("TransactionType<>") + SqlNumber(qdfTTSplitShares) + QStringLiteral(" AND ") +
           QStringLiteral("(TransactionRecordType=") + SqlNumber(qdfTRTCommon) + QStringLiteral(" OR ") +
           QStringLiteral("TransactionRecordType=") + SqlNumber(qdfTRTVoid) + QStringLiteral(" OR ") +
           QStringLiteral("TransactionRecordType=") + SqlNumber(qdfTRTSplit) + QStringLiteral(" OR ") +
           QStringLiteral("TransactionRecordType=") + SqlNumber(qdfTRTVoidSplit) + QStringLiteral(")");
}

RegisterRows::SortKey RegisterRows::keyOf(const Variant &date, const Variant &type, const Variant &number)
{
    SortKey key;
    key.date = date.isNull() ? QDate() : date.toDate();
    key.type = type.isNull() ? 0 : type.toLong();
    key.number = number.isNull() ? QString() : number.toString();
    return key;
}

bool RegisterRows::isListed(const Candidate &row, db::TableCursor &parents) const
{
    const bool ownSide = !row.accountNumber.isNull() && row.accountNumber.toLong() == lngCurrAccountNumber;
    if (row.recordType & qdfTRTSplit) {
        grecSplitTransactionInfo->SetIndex(QStringLiteral("SplitTransactionRecordNumberIndex"));
        grecSplitTransactionInfo->Seek({Variant::fromLong(row.recordNumber)});
        if (grecSplitTransactionInfo->NoMatch())
            return false;
        parents.SetIndex(QStringLiteral("PrimaryIndex"));
        parents.Seek({grecSplitTransactionInfo->Fields(QStringLiteral("TransactionRecordNumber"))});
        if (parents.NoMatch())
            return false;
        // A line under a parent of this account shows as that parent's row alone.
        const Variant parentAccount = parents.Fields(QStringLiteral("AccountNumber"));
        if (parentAccount.isNull() || parentAccount.toLong() == lngCurrAccountNumber)
            return false;
    }
    if (RangeType == 1 && ViewingFlag(row.flag, ownSide) == qdfTFTReconciled)
        return false;
    return true;
}

void RegisterRows::addRow(qint32 lngRecordNumber, const SortKey &key, bool blnWriteCells)
{
    const int blankRow = m_grid->Rows() - 1;
    const double height = m_grid->RowHeight(blankRow);
    m_grid->AddItem(QString(), blankRow);
    m_grid->setRowData(blankRow, lngRecordNumber);
    m_grid->setRowHeight(blankRow, height);
    m_keys.insert(lngRecordNumber, key);
    if (blnWriteCells)
        m_cells.WriteRowCells(blankRow);
}

void RegisterRows::AddRegisterRow(const db::TableCursor &recTransaction)
{
    addRow(recTransaction.Fields(QStringLiteral("TransactionRecordNumber")).toLong(),
           keyOf(recTransaction.Fields(QStringLiteral("TransactionDate")),
                 recTransaction.Fields(QStringLiteral("TransactionType")),
                 recTransaction.Fields(QStringLiteral("TransactionNumber"))));
}

void RegisterRows::removeRow(int lngRow)
{
    m_keys.remove(m_grid->RowData(lngRow));
    if (m_grid->Rows() - m_grid->FixedRows() >= 2)
        m_grid->RemoveItem(lngRow);
    else
        m_grid->setRows(m_grid->FixedRows());
}

void RegisterRows::fitColumns(qint32 lngRefreshMode)
{
    if (fitColumnWidths)
        fitColumnWidths(lngRefreshMode);
    else if (lngRefreshMode == 1)
        m_cells.RefreshTextColumns();
}

// What a load and an update end with: balances, order, the selected row shown.
void RegisterRows::finishRows()
{
    if (IsFundRegister())
        m_cells.RefreshBalanceColumn();
    SortGridKeepSelection(m_grid, blnRegisterGridEventsOn, false, false, false, comparer());
}

void RegisterRows::fillRows()
{
    // Names read once for the whole fill rather than sought for every row.
    TransactionView::NamesScope names;
    ClearGrid(m_grid, true);
    m_keys.clear();
    QDate from;
    QDate to;
    GetRegisterDateRange(DateRangeType, from, to);
    strRegisterSQL = RegisterSQL(lngCurrAccountNumber, from, to);
    std::unique_ptr<db::Recordset> rows = gdbQdf->OpenRecordset(strRegisterSQL);
    std::unique_ptr<db::TableCursor> parents = gdbQdf->OpenTable(QStringLiteral("TransactionRecord"));
    for (; !rows->AtEOF(); rows->MoveNext()) {
        Candidate row;
        row.recordNumber = rows->Fields(QStringLiteral("TransactionRecordNumber")).toLong();
        row.accountNumber = rows->Fields(QStringLiteral("AccountNumber"));
        row.recordType = rows->Fields(QStringLiteral("TransactionRecordType")).toLong();
        row.flag = rows->Fields(QStringLiteral("TransactionFlagType")).toLong();
        if (!isListed(row, *parents))
            continue;
        addRow(row.recordNumber,
               keyOf(rows->Fields(QStringLiteral("TransactionDate")), rows->Fields(QStringLiteral("TransactionType")),
                     rows->Fields(QStringLiteral("TransactionNumber"))),
               false);
    }
    rows->Close();
    // The fit's text pass writes the whole rows, so that each transaction is read once.
    int written = 0;
    {
        struct WholeRows {
            RegisterCells &cells;
            int *written;
            ~WholeRows() { *written = cells.endWholeRows(); }
        } wholeRows{m_cells, &written};
        m_cells.beginWholeRows();
        fitColumns(1);
    }
    if (written != m_grid->Rows() - m_grid->FixedRows() - 1) {
        // A fit that wrote no text (or not every row): the rows are written here.
        for (int r = m_grid->FixedRows(); r <= m_grid->Rows() - 2; ++r)
            m_cells.WriteRowCells(r);
        if (!IsFundRegister())
            m_cells.RefreshInvestmentColumns();
    }
    finishRows();
    SelectGridRow(sgrRegisterPosition, m_grid, blnRegisterGridEventsOn, false, 0, 0, 0, m_grid->Rows() - 1);
    m_cells.ShowRegisterBalances();
}

void RegisterRows::reportFailure(const QString &description) const
{
    MessageBox::ask(QStringLiteral("The transactions of this account could not be shown.\n\n") + description +
                        QStringLiteral("\n\nPlease contact with us."),
                    Msg::OkOnly, Msg::Critical, strAppTitle);
}

void RegisterRows::LoadRegisterRows()
{
    if (!m_grid)
        return;
    BusyCursor busy;
    GridRedrawOff redrawOff(m_grid);
    SetRegisterGrid(m_grid);
    m_cells.forgetAccounts();
    m_cells.forgetFits();
    QString failure;
    try {
        fillRows();
    } catch (const CwlError &e) {
        failure = QStringLiteral("Error %1: %2").arg(e.number()).arg(e.description());
    } catch (const std::exception &e) {
        failure = QString::fromUtf8(e.what());
    }
    if (!failure.isEmpty()) {
        // Rather an empty register than one that silently lacks some of its rows.
        m_keys.clear();
        ClearGrid(m_grid, true);
        SelectGridRow(sgrRowNumber, m_grid, blnRegisterGridEventsOn, false, m_grid->Rows() - 1, 0, 0,
                      m_grid->Rows() - 1);
        busy.restore();
        reportFailure(failure);
    }
    if (showCurrentTransaction)
        showCurrentTransaction();
}

void RegisterRows::updateRow(qint32 lngModifyType, qint32 lngPara)
{
    const bool byRow = lngModifyType == qdfMTRTEdit || lngModifyType == qdfMTRTDel;
    // The blank row carries no transaction (its RowData is left over), so an edit or delete
    // naming it, or a row outside the grid, changes nothing: the blank row must stay.
    if (byRow && (lngPara < m_grid->FixedRows() || lngPara >= m_grid->Rows() - 1))
        return;
    TransactionView::NamesScope names;
    qint32 recordNumber = lngPara;
    if (lngModifyType == qdfMTRTEdit)
        recordNumber = m_grid->RowData(lngPara);
    bool shown = false;
    if (lngModifyType == qdfMTRTNew || lngModifyType == qdfMTRTEdit) {
        grecTransactionRecord->SetIndex(QStringLiteral("PrimaryIndex"));
        grecTransactionRecord->Seek({Variant::fromLong(recordNumber)});
        bool belongs = !grecTransactionRecord->NoMatch();
        Candidate row;
        SortKey key;
        if (belongs) {
            const db::TableCursor &rec = *grecTransactionRecord;
            row.recordNumber = recordNumber;
            row.accountNumber = rec.Fields(QStringLiteral("AccountNumber"));
            row.recordType = rec.Fields(QStringLiteral("TransactionRecordType")).toLong();
            row.flag = rec.Fields(QStringLiteral("TransactionFlagType")).toLong();
            key = keyOf(rec.Fields(QStringLiteral("TransactionDate")), rec.Fields(QStringLiteral("TransactionType")),
                        rec.Fields(QStringLiteral("TransactionNumber")));
            const Variant other = rec.Fields(QStringLiteral("ToOrFundAccountNumber"));
            const bool ofAccount = (!row.accountNumber.isNull() && row.accountNumber.toLong() == lngCurrAccountNumber) ||
                                   (!other.isNull() && other.toLong() == lngCurrAccountNumber);
            const bool listedType = row.recordType == qdfTRTCommon || row.recordType == qdfTRTVoid ||
                                    row.recordType == qdfTRTSplit || row.recordType == qdfTRTVoidSplit;
            std::unique_ptr<db::TableCursor> parents = gdbQdf->OpenTable(QStringLiteral("TransactionRecord"));
            belongs = ofAccount && listedType && isListed(row, *parents);
        }
        if (belongs) {
            int row = lngPara;
            if (lngModifyType == qdfMTRTNew) {
                addRow(recordNumber, key);
                row = m_grid->Rows() - 2;
            } else {
                m_keys.insert(recordNumber, key);
                m_cells.WriteRowCells(row);
            }
            m_cells.WriteRowTextCells(row);
            if (!IsFundRegister())
                m_cells.WriteInvestmentCells(row);
            shown = true;
        } else if (lngModifyType == qdfMTRTEdit) {
            removeRow(lngPara);
        }
    } else if (lngModifyType == qdfMTRTDel) {
        removeRow(lngPara);
    } else {
        return;
    }
    fitColumns(0);
    finishRows();
    if (shown)
        SelectGridRow(sgrRecord, m_grid, blnRegisterGridEventsOn, false, recordNumber, 0, 0, 0);
    m_cells.ShowRegisterBalances();
}

void RegisterRows::UpdateRegisterRow(qint32 lngModifyType, qint32 lngPara)
{
    if (!m_grid)
        return;
    BusyCursor busy;
    GridRedrawOff redrawOff(m_grid);
    m_cells.forgetAccounts();
    QString failure;
    try {
        updateRow(lngModifyType, lngPara);
    } catch (const CwlError &e) {
        failure = QStringLiteral("Error %1: %2").arg(e.number()).arg(e.description());
    } catch (const std::exception &e) {
        failure = QString::fromUtf8(e.what());
    }
    if (!failure.isEmpty()) {
        busy.restore();
        reportFailure(failure);
        // The one row could not be brought in step: read the whole register again.
        LoadRegisterRows();
        return;
    }
    if (lngModifyType == qdfMTRTNew || lngModifyType == qdfMTRTEdit || lngModifyType == qdfMTRTDel) {
        if (showCurrentTransaction)
            showCurrentTransaction();
    }
}

int RegisterRows::Compare(int lngRow1, int lngRow2) const
{
    const qint32 record1 = m_grid->RowData(lngRow1);
    const qint32 record2 = m_grid->RowData(lngRow2);
    // By reference: a sort of thousands of rows compares often enough for copies to show.
    static const SortKey none;
    const auto found1 = m_keys.constFind(record1);
    const auto found2 = m_keys.constFind(record2);
    const SortKey &key1 = found1 != m_keys.constEnd() ? *found1 : none;
    const SortKey &key2 = found2 != m_keys.constEnd() ? *found2 : none;
    if (IsFundRegister())
        return Sign(compareFundOrder(FundOrderType, FundOrderKey{key1.date, key1.number, record1},
                                     FundOrderKey{key2.date, key2.number, record2}));
    qint64 difference = 0;
    switch (InvestmentOrderType) {
    case 0:
        difference = key1.date == key2.date ? qint64(key1.type) - key2.type : key2.date.daysTo(key1.date);
        break;
    case 1:
        difference = key1.type != key2.type ? qint64(key1.type) - key2.type : key2.date.daysTo(key1.date);
        break;
    default:
        break;
    }
    return difference != 0 ? Sign(difference) : Sign(qint64(record1) - record2);
}

Grid::Compare RegisterRows::comparer() const
{
    return [this](int row1, int row2) { return Compare(row1, row2); };
}
