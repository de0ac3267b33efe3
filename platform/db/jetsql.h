// The forms of the program's own SQL text that SQLite does not read, rewritten into
// SQLite's: #m/d/yyyy# date literals become 'yyyy-mm-dd' (with ' hh:mm:ss' when a time other
// than midnight is given), the words True and False become -1 and 0, and "DELETE * FROM" (or
// "DELETE t.* FROM") becomes "DELETE FROM". Text in quotes, [bracketed] names and comments are
// left as they are; [bracketed] names are SQLite's own syntax too.
#pragma once

#include <QString>

namespace db::detail {

// A date literal that is no date raises 3075.
QString translateJetSql(const QString &sql);

enum class SqlVerb { Select, Insert, Update, Delete, Transaction, Other };
SqlVerb sqlVerb(const QString &sql);

// The table an UPDATE statement changes (unquoted), empty when it cannot be told.
QString updatedTable(const QString &sql);

}  // namespace db::detail
