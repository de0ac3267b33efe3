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

// The schema description, built once; its tables are in creation order.
CWLF_EXPORT const db::SchemaDef &QdfSchema();

// Creates the 26 tables of the schema in order, with their constraints and indexes, in a new
// and still empty file. It adds no rows: the rows of a new file are the creation's business.
CWLF_EXPORT void CreateQdfTables(db::Database &db);
