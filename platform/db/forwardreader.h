// A query read one row at a time, straight from its statement: for long passes over many rows
// (a register's running balances on every open) where a Recordset would first copy every cell
// of every row into its snapshot, and where the caller knows each column's type.
//
// The statement stays open until Close or destruction, so the reader sees the file as it is
// while it reads: the caller must not change the rows it reads before it is done with them.
// Columns are read by position, as stored: integers (Long, Counter, YesNo as -1/0, Currency as
// ten-thousandths), text (dates as "YYYY-MM-DD"), or Null.
#pragma once

#include "db/database.h"
#include "variant/currency.h"

#include <QByteArrayView>
#include <QString>
#include <memory>
#include <optional>

namespace db {

class CWLPLATFORM_EXPORT ForwardReader {
public:
    // Prepares and binds the query as OpenRecordset does (same dialect, same parameters); a
    // statement that returns no rows raises 3219, a closed database 3420. No row is read yet.
    ForwardReader(Database &database, const QString &sql, const Params &params = {});
    ~ForwardReader();
    ForwardReader(const ForwardReader &) = delete;
    ForwardReader &operator=(const ForwardReader &) = delete;

    // Moves to the next row (the first, on the first call); false once past the last, and on
    // every call after that.
    bool Next();

    int FieldCount() const;
    // The current row's cell. Without a current row these raise 3021; a column out of range 3265.
    bool IsNull(int column) const;
    // What the cell holds as stored, for a caller that takes each kind its own way; with
    // integer given, an integer cell's value is set there too (from the same one look at the
    // cell), and 0 for any other kind.
    enum class CellKind { Null, Integer, Real, Text, Blob };
    CellKind Kind(int column, qint64 *integer = nullptr) const;
    // An integer cell; Null or a cell of another type raises 3421.
    qint64 Integer(int column) const;
    // An integer cell, or Null.
    Variant LongOrNull(int column) const;
    // An integer cell, or none for Null; a cell of another type raises 3421.
    std::optional<qint64> OptionalInteger(int column) const;
    // A number cell (integer or real) as a Double; Null reads as 0, text raises 3421.
    double Real(int column) const;
    QString Text(int column) const;   // Null reads as an empty text
    // The cell's text as stored (UTF-8), valid until the next Next or Close; Null reads as empty.
    QByteArrayView Utf8(int column) const;
    // The cell's integer as ten-thousandths; Null or another type raises 3421.
    Currency CurrencyValue(int column) const;

    void Close();   // finishes the statement; further reads raise 3420

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

}  // namespace db
