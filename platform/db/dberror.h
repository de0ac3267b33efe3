// Raising errors of the database layer: CwlError with the layer's error numbers, and the
// translation of SQLite result codes into them.
#pragma once

#include "variant/cwlerror.h"

#include <QString>

struct sqlite3;

namespace db::detail {

// What a failing statement was doing: a refused reference means "no related record" when a child
// row was written and "has related records" when a parent row was deleted.
enum class WriteKind { Other, Insert, Update, Delete };

[[noreturn]] void raise(long number, const QString &description);

// The error for a SQLite result code (extended codes expected), with the connection's message.
CwlError sqliteError(sqlite3 *db, int rc, WriteKind kind = WriteKind::Other);
[[noreturn]] void raiseSqlite(sqlite3 *db, int rc, WriteKind kind = WriteKind::Other);

}  // namespace db::detail
