// One prepared SQLite statement that finalizes itself: the way every statement of the layer runs.
#pragma once

#include "db/dberror.h"
#include "db/dbvalue.h"

#include <QString>
#include <memory>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace db::detail {

class StatementCache;

class Statement {
public:
    // Prepares exactly one statement: a prepare error raises the mapped error, text after the
    // statement raises 3142, no statement at all 3129.
    Statement(sqlite3 *db, const QString &sql);
    // The same, reusing a statement of this text kept in the cache and giving it back at the end.
    Statement(StatementCache &cache, sqlite3 *db, const QString &sql);
    ~Statement();
    Statement(const Statement &) = delete;
    Statement &operator=(const Statement &) = delete;

    // Binds in order; a count that differs from the statement's parameters raises 3061.
    void bindAll(const std::vector<DbValue> &values);

    // SQLITE_ROW, SQLITE_DONE or the (extended) error code; the caller maps errors.
    int stepRaw();
    // True while a row is ready; errors raise with the given kind of write.
    bool step(WriteKind kind = WriteKind::Other);

    int columnCount() const;
    QString columnName(int column) const;
    DbValue column(int column) const;
    QString columnTable(int column) const;    // the table a plain column comes from, else empty
    QString columnOrigin(int column) const;   // its field name, else empty
    bool readOnly() const;

    sqlite3_stmt *handle() const { return m_stmt; }

private:
    void prepare(const QString &sql);

    sqlite3 *m_db;
    StatementCache *m_cache = nullptr;
    std::weak_ptr<const int> m_cacheLifetime;
    QString m_sql;   // the cache's key, when cached
    sqlite3_stmt *m_stmt = nullptr;
};

}  // namespace db::detail
