// The data file's schema: its 26 tables in creation order, every field with its type and
// whether it is required, and every named constraint (primary keys "PrimaryIndex", unique name
// constraints and foreign keys). Every part of the program reads and writes the file by these
// table, field and index names, so they are the file format and never change.
//
// Two foreign keys point forward to tables created later (CommonInfo -> Account and
// Account -> TransactionRecord, which refer to each other). SQLite accepts a reference to a table
// that does not exist yet, so they are declared with their tables; the schema is created with
// foreign keys off and they are enforced on every connection that opens the file.
#pragma once

#include "cwlf_export.h"

#include "db/database.h"
#include "db/dbschema.h"

#include <vector>

// The schema description, built once; its tables are in creation order.
CWLF_EXPORT const db::SchemaDef &QdfSchema();

// Creates the 26 tables of the schema in order, with their constraints and indexes, in a new
// and still empty file. It adds no rows: the rows of a new file are the creation's business.
CWLF_EXPORT void CreateQdfTables(db::Database &db);

// Indexes that the engine's searches need beyond the constraints' own: the register orders of
// one account on either side of its transactions (a write rewrites running balances from a key
// on, which must not read the whole register), the record type (a delete marks its rows) and
// an investment's trades by day (the prices they set).
struct QdfSearchIndex {
    const char *name;
    const char *table;
    const char *columns;   // as in CREATE INDEX, with any collation
};
CWLF_EXPORT const std::vector<QdfSearchIndex> &QdfSearchIndexes();

// Creates whatever search index is missing, and the trigger that drops a running balance row
// the moment its transaction stops counting for that account (moved to another account, voided,
// scheduled or marked for deletion), so that no stale row is left for a partial rewrite to find.
// CreateQdfTables makes them in a new file; a file of an older engine gets them on open.
CWLF_EXPORT void CreateQdfSearchIndexes(db::Database &db);
