// The SQL that creates one described table: storage types with their range and length checks,
// the case-folding collation on text, NOT NULL on required and key fields, the primary key and
// references under their schema names, and one index per unique constraint and per reference,
// named as the constraint.
#pragma once

#include "db/dbschema.h"

#include <QStringList>

namespace db::detail {

// CREATE TABLE first, then its CREATE INDEX statements. A description that cannot be built
// (no fields, unknown or repeated field names, a Counter that is not the whole primary key...)
// raises 3001.
QStringList tableStatements(const TableDef &table);

}  // namespace db::detail
