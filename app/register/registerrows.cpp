// RegisterRows: loading, ordering and updating the rows of the register grid.
#include "register/registerrows.h"

#include "shell/globals.h"
#include "shell/gridroutines.h"
#include "register/registercells.h"
#include "register/registerrowquery.h"
#include "register/transactionview_names.h"

#include "clsqdf.h"
#include "qdffundorder.h"
#include "ui/busycursor.h"
#include "ui/clock.h"
#include "ui/messagebox.h"
#include "variant/cwlerror.h"

#include <QSignalBlocker>

#include <algorithm>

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

RegisterRows::RegisterRows(Grid *grid, RegisterCells &cells) : m_grid(grid), m_cells(cells)
{
    m_cells.deferredFailure = [this](const QString &description) { failLoad(description); };
}

RegisterRows::~RegisterRows()
{
    m_cells.deferredFailure = nullptr;
}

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

RegisterRows::SortKey RegisterRows::keyOf(const RegisterRowData &row)
{
    return SortKey{row.date, row.transactionType, row.number};
}

bool RegisterRows::isListed(const RegisterRowData &row)
{
    const bool ownSide = row.accountNumber && *row.accountNumber == lngCurrAccountNumber;
    // A line under a parent of this account shows as that parent's row alone; a line without
    // parent, or under a parent without account, is not listed at all.
    if ((row.recordType & qdfTRTSplit)
        && (!row.parentAccountNumber || *row.parentAccountNumber == lngCurrAccountNumber))
        return false;
    if (RangeType == 1 && ViewingFlag(row.flag, ownSide) == qdfTFTReconciled)
        return false;
    return true;
}

void RegisterRows::SortKeys::assign(std::vector<Entry> entries)
{
    // Sorted in place: a listing is as large as the table it becomes.
    std::sort(entries.begin(), entries.end(), [](const Entry &a, const Entry &b) { return a.first < b.first; });
    entries.erase(std::unique(entries.begin(), entries.end(),
                              [](const Entry &a, const Entry &b) { return a.first == b.first; }),
                  entries.end());
    m_entries = std::move(entries);
}

void RegisterRows::SortKeys::insert(qint32 record, const SortKey &key)
{
    const auto place = std::lower_bound(m_entries.begin(), m_entries.end(), record,
                                        [](const Entry &entry, qint32 number) { return entry.first < number; });
    if (place != m_entries.end() && place->first == record)
        place->second = key;
    else
        m_entries.emplace(place, record, key);
}

void RegisterRows::SortKeys::remove(qint32 record)
{
    const auto place = std::lower_bound(m_entries.begin(), m_entries.end(), record,
                                        [](const Entry &entry, qint32 number) { return entry.first < number; });
    if (place != m_entries.end() && place->first == record)
        m_entries.erase(place);
}

const RegisterRows::SortKey *RegisterRows::SortKeys::find(qint32 record) const
{
    const auto place = std::lower_bound(m_entries.begin(), m_entries.end(), record,
                                        [](const Entry &entry, qint32 number) { return entry.first < number; });
    return place != m_entries.end() && place->first == record ? &place->second : nullptr;
}

int RegisterRows::sortedPlace(const SortKey &key, qint32 lngRecordNumber, int skipped) const
{
    const int first = m_grid->FixedRows();
    const int blankRow = m_grid->Rows() - 1;
    const bool skipping = skipped >= first && skipped < blankRow;
    const auto gridRow = [&](int i) { return first + i + (skipping && first + i >= skipped ? 1 : 0); };
    static const SortKey none;
    // The first row that goes below the transaction; the rows above the blank row are in order.
    int low = 0;
    int high = blankRow - first - (skipping ? 1 : 0);
    while (low < high) {
        const int middle = low + (high - low) / 2;
        const int row = gridRow(middle);
        const qint32 record = m_grid->RowData(row);
        const SortKey *found = m_keys.find(record);
        if (compareKeys(found ? *found : none, record, key, lngRecordNumber) < 0)
            low = middle + 1;
        else
            high = middle;
    }
    return gridRow(low);
}

void RegisterRows::addRow(qint32 lngRecordNumber, const SortKey &key, int lngBefore)
{
    const double height = m_grid->RowHeight(m_grid->Rows() - 1);
    m_grid->AddItem(QString(), lngBefore);
    m_grid->setRowData(lngBefore, lngRecordNumber);
    m_grid->setRowHeight(lngBefore, height);
    m_keys.insert(lngRecordNumber, key);
}

void RegisterRows::AddRegisterRow(const db::TableCursor &recTransaction)
{
    const int blankRow = m_grid->Rows() - 1;
    addRow(recTransaction.Fields(QStringLiteral("TransactionRecordNumber")).toLong(),
           keyOf(recTransaction.Fields(QStringLiteral("TransactionDate")),
                 recTransaction.Fields(QStringLiteral("TransactionType")),
                 recTransaction.Fields(QStringLiteral("TransactionNumber"))),
           blankRow);
    m_cells.WriteRowCells(blankRow);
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

namespace {

// Holds a load's or update's rows in the cells for its lifetime.
class HeldRows {
public:
    HeldRows(RegisterCells &cells, std::vector<RegisterRowData> rows, bool blnEveryRow) : m_cells(cells)
    {
        m_cells.holdRows(std::move(rows), blnEveryRow);
    }
    ~HeldRows() { m_cells.releaseRows(); }
    HeldRows(const HeldRows &) = delete;
    HeldRows &operator=(const HeldRows &) = delete;

private:
    RegisterCells &m_cells;
};

}  // namespace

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
    // strRegisterSQL's rows, with only what lists and orders them: their cells are read from the
    // file when the grid draws them.
    std::vector<SortKeys::Entry> listed;   // record number, key
    listed.reserve(RegisterRowQuery::AccountRowCount(lngCurrAccountNumber));
    RegisterRowQuery::ReadListing(lngCurrAccountNumber, from, to, [&listed](const RegisterRowData &row) {
        if (!isListed(row))
            return;
        // A row whose owner account the file no longer holds cannot be shown (which side it is
        // on, which way it moves): the load fails at once rather than when the row is drawn.
        if (!row.ownerAccountType)
            throw CwlError(3021, QStringLiteral("No current record."));
        listed.emplace_back(row.recordNumber, keyOf(row));
    });
    // In the register's order before the grid sees them, so that the grid is written once and
    // its sort finds nothing to move.
    std::sort(listed.begin(), listed.end(), [](const SortKeys::Entry &a, const SortKeys::Entry &b) {
        return compareKeys(a.second, a.first, b.second, b.first) < 0;
    });

    const int first = m_grid->FixedRows();
    const int count = static_cast<int>(listed.size());
    // The listing becomes the keys' table before the grid takes its rows.
    std::vector<qint32> order;
    order.reserve(listed.size());
    for (const SortKeys::Entry &row : listed)
        order.push_back(row.first);
    m_keys.assign(std::move(listed));
    // Every row takes the blank row's height, the first one (the blank row itself until now)
    // included. The grid's redraw is off, so each height costs the header no relayout.
    const double height = m_grid->RowHeight(first);
    m_grid->setRows(first + count + 1);
    for (int i = 0; i < count; ++i)
        m_grid->setRowData(first + i, order[static_cast<size_t>(i)]);
    std::vector<qint32>().swap(order);
    for (int row = first; row <= first + count; ++row)
        m_grid->setRowHeight(row, height);
    m_grid->setRowData(first + count, 0);
    {
        // The model's signals are held back: each cell written would otherwise have the view
        // work out where it lies to repaint it, while redraw is off and nothing repaints. The
        // whole grid is repainted once redraw comes back on.
        const QSignalBlocker quietModel(m_grid->model());
        // The rows' cells are written when the grid first needs them (the rows drawn), so that
        // the register answers without reading or writing every row; the column fit and the
        // refreshes below leave them to that.
        if (count > 0)
            m_cells.deferRows(first, first + count - 1);
        fitColumns(1);
        if (IsFundRegister())
            m_cells.RefreshBalanceColumn();
        else
            m_cells.RefreshInvestmentColumns();
    }
    m_grid->viewport()->update();
    // No sort of the grid: its rows were written in the register's order (the same comparison),
    // with the blank row last.
    SelectGridRow(sgrRegisterPosition, m_grid, blnRegisterGridEventsOn, false, 0, 0, 0, m_grid->Rows() - 1);
    m_cells.ShowRegisterBalances();
    m_cells.endDeferring();
}

void RegisterRows::reportFailure(const QString &description) const
{
    MessageBox::ask(QStringLiteral("The transactions of this account could not be shown.\n\n") + description +
                        QStringLiteral("\n\nPlease contact us."),
                    Msg::OkOnly, Msg::Critical, strAppTitle);
}

void RegisterRows::LoadRegisterRows()
{
    if (!m_grid)
        return;
    BusyCursor busy;
    GridRedrawOff redrawOff(m_grid);
    SetRegisterGrid(m_grid);
    // The rows of the last load that are still to be written go with the rest.
    m_cells.dropDeferredRows();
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
        busy.restore();
        failLoad(failure);
        return;
    }
    if (showCurrentTransaction)
        showCurrentTransaction();
}

void RegisterRows::failLoad(const QString &description)
{
    // Rather an empty register than one that silently lacks some of its rows.
    m_cells.dropDeferredRows();
    m_keys.clear();
    if (m_grid) {
        GridRedrawOff redrawOff(m_grid);
        ClearGrid(m_grid, true);
        SelectGridRow(sgrRowNumber, m_grid, blnRegisterGridEventsOn, false, m_grid->Rows() - 1, 0, 0,
                      m_grid->Rows() - 1);
    }
    reportFailure(description);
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
    if (lngModifyType != qdfMTRTNew && lngModifyType != qdfMTRTEdit && lngModifyType != qdfMTRTDel)
        return;
    TransactionView::NamesScope names;
    qint32 recordNumber = lngPara;
    if (lngModifyType == qdfMTRTEdit)
        recordNumber = m_grid->RowData(lngPara);
    int shownRow = -1;
    if (lngModifyType == qdfMTRTNew || lngModifyType == qdfMTRTEdit) {
        std::optional<RegisterRowData> read = RegisterRowQuery::ReadOne(recordNumber, lngCurrAccountNumber);
        bool belongs = false;
        SortKey key;
        if (read) {
            const RegisterRowData &row = *read;
            key = keyOf(row);
            const bool ofAccount = (row.accountNumber && *row.accountNumber == lngCurrAccountNumber) ||
                                   (row.toOrFundAccountNumber && *row.toOrFundAccountNumber == lngCurrAccountNumber);
            const bool listedType = row.recordType == qdfTRTCommon || row.recordType == qdfTRTVoid ||
                                    row.recordType == qdfTRTSplit || row.recordType == qdfTRTVoidSplit;
            belongs = ofAccount && listedType && isListed(row);
        }
        if (belongs) {
            std::vector<RegisterRowData> one;
            one.push_back(std::move(*read));
            const HeldRows held(m_cells, std::move(one), false);
            if (lngModifyType == qdfMTRTNew) {
                shownRow = sortedPlace(key, recordNumber);
                addRow(recordNumber, key, shownRow);
            } else {
                // Moved to its place in the order by itself, rather than the grid sorted again.
                shownRow = sortedPlace(key, recordNumber, lngPara);
                if (shownRow == lngPara || shownRow == lngPara + 1) {
                    shownRow = lngPara;
                    m_keys.insert(recordNumber, key);
                } else {
                    const double height = m_grid->RowHeight(lngPara);
                    m_grid->RemoveItem(lngPara);
                    if (shownRow > lngPara)
                        --shownRow;
                    addRow(recordNumber, key, shownRow);
                    m_grid->setRowHeight(shownRow, height);
                }
            }
            m_cells.WriteRowCells(shownRow);
            m_cells.WriteRowTextCells(shownRow);
            if (!IsFundRegister())
                m_cells.WriteInvestmentCells(shownRow);
        } else if (lngModifyType == qdfMTRTEdit) {
            removeRow(lngPara);
        }
    } else {
        removeRow(lngPara);
    }
   fitColumns(0);
    // Only the balances that moved are written again.
    if (IsFundRegister())
        m_cells.RefreshBalanceColumn();
    // The rows are in order: the one row went to its place, and a removal keeps the order. The
    // selection is made whole again as a sort would leave it.
   if (shownRow >= 0)
        SelectGridRow(sgrRecord, m_grid, blnRegisterGridEventsOn, false, recordNumber, 0, 0, 0);
    else if (m_grid->Rows() > m_grid->FixedRows())
        SelectGridRow(sgrRowNumber, m_grid, blnRegisterGridEventsOn, false, m_grid->Row(), 0, 0, 0);
   m_cells.ShowRegisterBalances();
}

void RegisterRows::UpdateRegisterRow(qint32 lngModifyType, qint32 lngPara)
{
    if (!m_grid)
        return;
    BusyCursor busy;
    GridRedrawOff redrawOff(m_grid);
    QString failure;
    try {
        // Rows the load left unwritten stay so: drawn later, they are read from the file as it
        // then is.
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
    const SortKey *found1 = m_keys.find(record1);
    const SortKey *found2 = m_keys.find(record2);
    return compareKeys(found1 ? *found1 : none, record1, found2 ? *found2 : none, record2);
}

int RegisterRows::compareKeys(const SortKey &key1, qint32 record1, const SortKey &key2, qint32 record2)
{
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
