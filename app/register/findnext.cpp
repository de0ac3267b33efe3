/*
 * Searches a register for the next transaction that meets a condition and selects it in the grid.
 * The register's query is run again with the condition's terms added, each returned row is reduced
 * to a sort key, and the smallest key beyond the starting row's key wins, so the comparison
 * functions decide the match. A search that runs to its end stores its condition by kind, and
 * continuing the last find reads it back and enters the same search with blnContinue set. Closing
 * the data file clears both stored conditions through a hook registered at startup.
 */
#include "register/findnext.h"

#include "shell/datafileclose.h"

#include "register/frmfinddialog.h"
#include "shell/globals.h"
#include "shell/gridroutines.h"

#include "db/recordset.h"
#include "qdfenums.h"
#include "qdffundorder.h"
#include "ui/grid.h"
#include "ui/messagebox.h"

#include <QSet>

#include <exception>
#include <optional>
#include <stdexcept>

namespace {

// Written only through SetLastFindCondition, which keeps the matching SQL globals in step.
FindCondition gFundCondition;
FindCondition gInvestmentCondition;

QString SearchOverText()
{
    return QStringLiteral("No more transactions match the search.");
}

// The key of a register row in the sort order of its kind.
struct RowKey {
    QDate date;
    QString number;       // fund registers
    qint32 type = 0;      // investment registers
    qint32 recordNumber = 0;
};

QString TextOf(const Variant &value)
{
    return value.isNull() ? QString() : value.toString();
}

int Sign(qint64 value)
{
    return (value > 0) - (value < 0);
}

// The investment register's order: by date then activity, or by activity then date; the entry
// order last.
int CompareInvestmentOrder(qint32 lngOrderType, const RowKey &a, const RowKey &b)
{
    const int byDate = Sign(a.date.toJulianDay() - b.date.toJulianDay());
    // Widened to 64 bits before subtracting, because the difference of two 32-bit values may not
    // fit in 32: 2147483647 minus -1 is 2147483648.
    const int byType = Sign(qint64(a.type) - b.type);
    // Stays 0 for an order type other than 0 or 1, so the record number alone decides, as in the
    // default branch of OrderBy. With order type 0, equal dates and types 2 and 5, byType is -1
    // and a comes first.
    int result = 0;
    if (lngOrderType == 0)
        result = byDate != 0 ? byDate : byType;
    else if (lngOrderType == 1)
        result = byType != 0 ? byType : byDate;
    return result != 0 ? result : Sign(qint64(a.recordNumber) - b.recordNumber);
}

int CompareRows(FindKind kind, const RowKey &a, const RowKey &b)
{
    if (kind == FindKind::Fund)
        return compareFundOrder(FundOrderType, FundOrderKey{a.date, a.number, a.recordNumber},
                                FundOrderKey{b.date, b.number, b.recordNumber});
    return CompareInvestmentOrder(InvestmentOrderType, a, b);
}

QString OrderBy(FindKind kind)
{
    if (kind == FindKind::Fund)
        return QStringLiteral(" ORDER BY ") + fundOrderBySql(FundOrderType);
    switch (InvestmentOrderType) {
    case 0:
        return QStringLiteral(" ORDER BY TransactionDate,TransactionType,TransactionRecordNumber");
    case 1:
        return QStringLiteral(" ORDER BY TransactionType,TransactionDate,TransactionRecordNumber");
    default:
        return QStringLiteral(" ORDER BY TransactionRecordNumber");
    }
}

// The rows the grid lists: the register's row rules already applied, so a match found among
// them is always a row that can be selected.
QSet<qint32> ListedRecords(Grid *grid)
{
    QSet<qint32> listed;
    // Stops short of the last row, which is the blank one: with one fixed row and Rows() at 5,
    // rows 1 to 3 are collected.
    for (int row = grid->FixedRows(); row < grid->Rows() - 1; ++row)
        listed.insert(grid->RowData(row));
    return listed;
}

RowKey KeyOfRecordset(const db::Recordset &rows)
{
    RowKey key;
    const Variant date = rows.Fields(QStringLiteral("TransactionDate"));
    key.date = date.isNull() ? QDate() : date.toDate();
    key.number = TextOf(rows.Fields(QStringLiteral("TransactionNumber")));
    const Variant type = rows.Fields(QStringLiteral("TransactionType"));
    key.type = type.isNull() ? 0 : type.toLong();
    key.recordNumber = rows.Fields(QStringLiteral("TransactionRecordNumber")).toLong();
    return key;
}

// The key of the transaction of record number R, read from its live row.
std::optional<RowKey> KeyOfRecord(qint32 lngRecordNumber)
{
    // The recordset is a shared global, so this lookup changes its index and current row for its
    // other users too.
    grecTransactionRecord->SetIndex(QStringLiteral("PrimaryIndex"));
    grecTransactionRecord->Seek({Variant::fromLong(lngRecordNumber)});
    if (grecTransactionRecord->NoMatch())
        return std::nullopt;
    RowKey key;
    const Variant date = grecTransactionRecord->Fields(QStringLiteral("TransactionDate"));
    key.date = date.isNull() ? QDate() : date.toDate();
    key.number = TextOf(grecTransactionRecord->Fields(QStringLiteral("TransactionNumber")));
    const Variant type = grecTransactionRecord->Fields(QStringLiteral("TransactionType"));
    key.type = type.isNull() ? 0 : type.toLong();
    key.recordNumber = lngRecordNumber;
    return key;
}

// The first listed row of the query that comes after start (or the first at all), in the grid's
// order. The grid compares numbers by the fund order rule, which a Null number and an empty one
// share; the database orders them apart. So the rows are weighed by that rule, not taken as the
// database hands them out.
std::optional<qint32> FirstMatch(FindKind kind, db::Recordset &rows, const QSet<qint32> &listed,
                                 const std::optional<RowKey> &start)
{
    // One pass keeps the smallest key beyond start. When record numbers alone decide, start is 4
    // and the rows are 9, 2 and 6: 9 becomes best, 2 is skipped, 6 replaces 9 and is returned.
    std::optional<RowKey> best;
    for (; !rows.AtEOF(); rows.MoveNext()) {
        const RowKey key = KeyOfRecordset(rows);
        if (!listed.contains(key.recordNumber))
            continue;
        // Equality is excluded as well, or continuing would find the starting row again and never
        // advance.
        if (start && CompareRows(kind, key, *start) <= 0)
            continue;
        if (!best || CompareRows(kind, key, *best) < 0)
            best = key;
    }
    if (!best)
        return std::nullopt;
    return best->recordNumber;
}

void Show(const FindRegister &reg)
{
    if (reg.showCurrentTransaction)
        reg.showCurrentTransaction();
}

}  // namespace

QString FindErrorMessage()
{
    return QStringLiteral("The search failed, perhaps because it has too many conditions or its text is too long. ") +
           QStringLiteral("Please try again with fewer conditions or a shorter text.");
}

const FindCondition &LastFindCondition(FindKind kind)
{
    return kind == FindKind::Fund ? gFundCondition : gInvestmentCondition;
}

void SetLastFindCondition(FindKind kind, const FindCondition &condition)
{
    if (kind == FindKind::Fund) {
        gFundCondition = condition;
        strFundFindCondition = condition.sql;
    } else {
        gInvestmentCondition = condition;
        strInvestmentFindCondition = condition.sql;
    }
}

void ClearFindConditions()
{
    UnloadFindDialogs(true, true);
    // An empty condition also empties the SQL global of its kind, and ContinueLastFind then
    // returns NotStarted.
    SetLastFindCondition(FindKind::Fund, FindCondition());
    SetLastFindCondition(FindKind::Investment, FindCondition());
}

namespace {
// The Find conditions name the closed file's record numbers: they go with it.
const bool gFindConditionsGoWithTheFile = [] {
    // Registered as a side effect of initializing the constant, so AddDataFileClosedHook must be
    // callable during static initialization.
    AddDataFileClosedHook(ClearFindConditions);
    return true;
}();
}  // namespace

FindOutcome FindNextInRegister(FindKind kind, const FindCondition &condition, bool blnContinue,
                               const FindRegister &reg)
{
    if (!reg.grid || !gdbQdf || condition.isEmpty())
        return FindOutcome::NotStarted;
    try {
        // Settled before the grid's row and the start key are read, since saving an edit can
        // change both. Without a settlePendingEdit function the search goes ahead with the edit
        // open.
        if (RegisterEditState != 0 && reg.settlePendingEdit && !reg.settlePendingEdit())
            return FindOutcome::EditKept;

        Grid *grid = reg.grid;
        std::optional<RowKey> start;
        if (blnContinue) {
            const int row = grid->Row();
            if (row >= grid->Rows() - 1 || row < grid->FixedRows()) {
                MessageBox::ask(SearchOverText(), Msg::OkOnly, Msg::Information, strAppTitle);
                return FindOutcome::NotStarted;
            }
            start = KeyOfRecord(grid->RowData(row));
            // Caught below, so a vanished starting record ends in the error message and Failed.
            if (!start)
                throw std::runtime_error("the selected transaction is gone");
        }

        db::Params params;
        for (const QString &text : condition.texts)
            params.push_back(Variant(text));
        // The terms are appended as plain text, so strRegisterSQL must end inside its WHERE
        // clause. The parameters hold the condition's texts alone, in the order of their
        // placeholders.
        std::unique_ptr<db::Recordset> rows =
            gdbQdf->OpenRecordset(strRegisterSQL + condition.sql + OrderBy(kind), params);
        const std::optional<qint32> match = FirstMatch(kind, *rows, ListedRecords(grid), start);
        rows->Close();

        FindOutcome outcome;
        if (match) {
            SelectGridRow(sgrRecord, grid, blnRegisterGridEventsOn, false, *match, 0, 0, grid->Rows() - 1);
            Show(reg);
            outcome = FindOutcome::Found;
        } else {
            // With the blank row current, a further ContinueLastFind returns NotStarted without a
            // message.
            SelectGridRow(sgrRowNumber, grid, blnRegisterGridEventsOn, false, grid->Rows() - 1, 0, 0,
                          grid->Rows() - 1);
            Show(reg);
            MessageBox::ask(SearchOverText(), Msg::OkOnly, Msg::Information, strAppTitle);
            outcome = FindOutcome::SearchOver;
        }
        // Skipped when an exception is thrown, so a failed search leaves the previous condition in
        // place.
        SetLastFindCondition(kind, condition);
        return outcome;
    } catch (const std::exception &) {
        MessageBox::ask(FindErrorMessage(), Msg::OkOnly, Msg::Exclamation, strAppTitle);
        return FindOutcome::Failed;
    }
}

FindOutcome ContinueLastFind(FindKind kind, const FindRegister &reg)
{
    // A copy, because the stored condition can be replaced while the edit is settled or the search
    // runs.
    const FindCondition condition = LastFindCondition(kind);
    if (condition.isEmpty() || !reg.grid)
        return FindOutcome::NotStarted;
    // Settled before the row check, as settling may move the current row. FindNextInRegister asks
    // again only if RegisterEditState is still nonzero.
    if (RegisterEditState != 0 && reg.settlePendingEdit && !reg.settlePendingEdit())
        return FindOutcome::EditKept;
    const int row = reg.grid->Row();
    // Tested here as well so that this path ends quietly, where FindNextInRegister would show the
    // search-over message.
    if (row >= reg.grid->Rows() - 1 || row < reg.grid->FixedRows())
        return FindOutcome::NotStarted;
    return FindNextInRegister(kind, condition, true, reg);
}
