// The text rules registered on every connection: the CWLFOLD case-folding collation and the
// like(pattern, text) function with the program's wildcards * ? # [..] (replacing SQLite's own
// two-argument like, which folds ASCII only and knows only % and _).
#pragma once

struct sqlite3;

namespace db::detail {

// Returns the SQLite result code of the first registration that failed, SQLITE_OK otherwise.
int registerTextFunctions(sqlite3 *db);

}  // namespace db::detail
