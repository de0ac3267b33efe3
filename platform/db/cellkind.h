// A stored cell's kind, read once for the long passes of ForwardReader and RowCells (inline:
// they ask it of every cell of every row).
#pragma once

#include "db/forwardreader.h"

#include <sqlcipher/sqlite3.h>

namespace db::detail {

// The cell's kind and, with integer given, an integer cell's value there (else 0).
inline ForwardReader::CellKind cellKind(sqlite3_value *cell, qint64 *integer)
{
    using CellKind = ForwardReader::CellKind;
    const int type = sqlite3_value_type(cell);
    if (integer)
        *integer = type == SQLITE_INTEGER ? sqlite3_value_int64(cell) : 0;
    switch (type) {
    case SQLITE_NULL:
        return CellKind::Null;
    case SQLITE_INTEGER:
        return CellKind::Integer;
    case SQLITE_FLOAT:
        return CellKind::Real;
    case SQLITE_TEXT:
        return CellKind::Text;
    default:
        return CellKind::Blob;
    }
}

}  // namespace db::detail
