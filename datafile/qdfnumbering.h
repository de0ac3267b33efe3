// Record numbering: the number of a new row in one of the twelve tables that number their rows
// themselves (their key is a 16-bit or 8-bit field named after the table with "Number" behind).
// Internal to the engine: the record operations call it; the program never does.
#pragma once

#include "cwlf_export.h"

#include "db/database.h"
#include "variant/variant.h"

#include <QString>

// Proposes the number of a new row in the table: the bottom of its range for an empty table,
// else the highest number plus one, else the lowest minus one, else the first free number from
// the bottom. The number is not reserved: the caller adds its row at once, in its transaction.
// Raises qdfENInvalidPara without a database or for a name that is not one of the twelve
// (compared exactly, letter case included), qdfENTableIsFull when no number is free, and
// qdfENFatalErr when the database fails. The result is a Long Variant.
CWLF_EXPORT Variant NextTableNumber(db::Database *db, const QString &tableName);
