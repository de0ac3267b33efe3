// A whole table read in its own order (by rowid), each row's cells handed to a function from
// inside the query's step: for the longest passes (every transaction of a book), where handing
// each row back through the statement and asking it for every cell cost about as much as reading
// the rows. The cells are SQL expressions over the table's columns, seen as stored (the kinds of
// ForwardReader::Kind) and valid only during the call.
#pragma once

#include "db/database.h"
#include "db/forwardreader.h"

#include <QStringList>
#include <functional>

struct sqlite3;
typedef struct Mem sqlite3_value;   // as sqlite3.h declares it

namespace db {

class CWLPLATFORM_EXPORT RowCells {
public:
    RowCells(sqlite3_value **cells, int count) : m_cells(cells), m_count(count) {}

    int count() const { return m_count; }
    // As ForwardReader::Kind: with integer given, an integer cell's value is set there, else 0.
    // A cell out of range raises 3265.
    ForwardReader::CellKind Kind(int cell, qint64 *integer = nullptr) const;
    // A number cell (integer or real) as a Double; Null reads as 0, another kind raises 3421.
    double Real(int cell) const;

private:
    inline sqlite3_value *at(int cell) const;

    sqlite3_value **m_cells;
    int m_count;
};

// Calls visit with the cells of every row of the table, in rowid order. The parameters are bound
// as a ForwardReader binds them (?1 in a cell is the first). An exception thrown by visit ends the
// pass and is raised again from here; visit must not use the database.
CWLPLATFORM_EXPORT void VisitTableRows(Database &database, const QString &table, const QStringList &cells,
                                       const Params &params, const std::function<void(const RowCells &)> &visit);

namespace detail {
// Registers the function that hands the rows over, on every connection; an SQLite result code.
int registerRowVisit(sqlite3 *db);
}  // namespace detail

}  // namespace db
