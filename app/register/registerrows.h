// RegisterRows: which transactions the register grid msgAR(0) lists for the current account,
// in which order, and how the grid follows one written transaction.
//
// The grid holds the title row, one row per listed transaction (RowData: its
// TransactionRecordNumber) and always one blank row at the bottom for a new transaction, which
// carries none and never takes part in a sort. A load reads the account's rows with one query
// (kept in strRegisterSQL for the Find dialogs), drops split lines shown under a parent of the
// same account and, in the unreconciled view, rows reconciled on the viewing side. Between
// loads, UpdateRegisterRow touches the one row a write changed, then refreshes the balances
// that moved and the selection.
//
// A load reads the rows with everything their cells need in one query (RegisterRowQuery), sorts
// them in memory and lays the grid's rows out in that order, their cells left for RegisterCells
// to write as the grid first needs them (the rows shown first); an update reads its one row and inserts or
// moves it to its place by a binary search, so that neither sorts the grid. The sort keys of the
// listed rows are kept, so that a sort of thousands of rows reads nothing; the register, its
// binary search and Find Next share one comparison, and the fund orders compare by the engine's
// one rule (qdffundorder.h), the same rule its running balances follow.
//
// A database error while the rows are filled or updated is reported in an error box; the
// register never stays half-filled: an update that fails reloads the register, a load that fails
// leaves it empty (title and blank row).
#pragma once

#include "ui/grid.h"
#include "variant/variant.h"

#include <QDate>
#include <QPointer>
#include <QString>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

class RegisterCells;
struct RegisterRowData;
namespace db {
class TableCursor;
}

class RegisterRows {
public:
    RegisterRows(Grid *grid, RegisterCells &cells);
    ~RegisterRows();
    RegisterRows(const RegisterRows &) = delete;
    RegisterRows &operator=(const RegisterRows &) = delete;
    void setGrid(Grid *grid) { m_grid = grid; }

    // What the pane plugs in: its column fit (FitRegisterColumnWidths; without it the text
    // columns are rewritten) and the edit area's show of the selected row (ShowCurrentTransaction).
    std::function<bool(qint32 lngRefreshMode)> fitColumnWidths;
    std::function<void()> showCurrentTransaction;

    // The first and last day (both inclusive) of a Transaction View date range, today being
    // the clock's day; an unknown range gives every date.
    static void GetRegisterDateRange(qint32 lngDateRangeType, QDate &dtmFromDate, QDate &dtmToDate);
    // The register's query for the current account and range, as strRegisterSQL keeps it.
    static QString RegisterSQL(qint32 lngAccountNumber, const QDate &dtmFromDate, const QDate &dtmToDate);

    // Rebuilds every row of the current account's register and selects its remembered row.
    void LoadRegisterRows();
    // Inserts the row of the transaction the cursor stands on above the blank row and writes its
    // number, date, flag and amount cells.
    void AddRegisterRow(const db::TableCursor &recTransaction);
    // After one write: qdfMTRTNew with the new record number, qdfMTRTEdit or qdfMTRTDel with the
    // grid row; any other type changes nothing.
    void UpdateRegisterRow(qint32 lngModifyType, qint32 lngPara);

    // The register's order of two transaction rows: < 0 when row1 goes above row2.
    int Compare(int lngRow1, int lngRow2) const;
    Grid::Compare comparer() const;

private:
    struct SortKey {
        QDate date;
        qint32 type = 0;
        QString number;
    };
    static SortKey keyOf(const Variant &date, const Variant &type, const Variant &number);
    static SortKey keyOf(const RegisterRowData &row);
    // The register's order of two transactions by their keys and record numbers.
    static int compareKeys(const SortKey &key1, qint32 record1, const SortKey &key2, qint32 record2);
    // Whether a row the query returned (or one just written) is listed: split lines only under
    // a parent of another account, and in the unreconciled view nothing reconciled on this side.
    static bool isListed(const RegisterRowData &row);
    // The grid row before which a transaction goes in the order (the blank row when last),
    // leaving out the row skipped (or none).
    int sortedPlace(const SortKey &key, qint32 lngRecordNumber, int skipped = -1) const;
    void addRow(qint32 lngRecordNumber, const SortKey &key, int lngBefore);
    void removeRow(int lngRow);
    void fitColumns(qint32 lngRefreshMode);
    void fillRows();
    void updateRow(qint32 lngModifyType, qint32 lngPara);
    void reportFailure(const QString &description) const;
    // A load that could not be completed: the register emptied (title and blank row), the error
    // shown, the blank row shown in the edit area.
    void failLoad(const QString &description);

    // The rows' sort keys by record number, kept in record number order: no larger than the
    // keys themselves, where a hash of a register of every date (tens of thousands of rows)
    // holds a third more.
    class SortKeys {
    public:
        using Entry = std::pair<qint32, SortKey>;   // record number, key
        void clear() { std::vector<Entry>().swap(m_entries); }
        // Every row's key at once, in any order (a record listed once).
        void assign(std::vector<Entry> entries);
        // Adds the record's key, or replaces it.
        void insert(qint32 record, const SortKey &key);
        void remove(qint32 record);
        // The record's key, or none.
        const SortKey *find(qint32 record) const;

    private:
        std::vector<Entry> m_entries;
    };

    QPointer<Grid> m_grid;
    RegisterCells &m_cells;
    SortKeys m_keys;
};
