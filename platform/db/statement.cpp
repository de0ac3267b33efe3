/*
 * Takes SQL text through prepare, bind and step, and turns SQLite result codes into the layer's
 * errors on the way, except in stepRaw, which leaves the code to its caller. The handle comes from
 * a fresh prepare or from the statement cache, and the destructor either gives it back or
 * finalizes it. Callers bind first, then step, and read columns only while a row is ready.
 */
#include "db/statement.h"

#include "db/database.h"
#include "db/statementcache.h"

#include <sqlcipher/sqlite3.h>

namespace db::detail {

Statement::Statement(sqlite3 *db, const QString &sql) : m_db(db)
{
    prepare(sql);
}

Statement::Statement(StatementCache &cache, sqlite3 *db, const QString &sql) : m_db(db)
{
    m_stmt = cache.take(sql);
    if (!m_stmt)
        prepare(sql);
    // Only a statement that prepared cleanly goes back to the cache.
    m_cache = &cache;
    m_cacheLifetime = cache.lifetime();
    m_sql = sql;
}

void Statement::prepare(const QString &sql)
{
    const QByteArray utf8 = sql.toUtf8();
    const char *tail = nullptr;
    const int rc = sqlite3_prepare_v2(m_db, utf8.constData(), static_cast<int>(utf8.size()), &m_stmt, &tail);
    if (rc != SQLITE_OK) {
        // Taken before the finalize, which may replace the connection's message. A constructor
        // that throws runs no destructor, so prepare releases the handle itself when it fails.
        const CwlError error = sqliteError(m_db, rc);
        sqlite3_finalize(m_stmt);
        m_stmt = nullptr;
        throw error;
    }
    if (!m_stmt)
        raise(Err::InvalidStatement, QStringLiteral("Invalid SQL statement: there is no statement to run."));
    // Only whitespace, semicolons and comments may follow: preparing them gives no statement.
    const char *end = utf8.constData() + utf8.size();
    // With "SELECT 1; SELECT 2" the tail starts after the first semicolon and prepares to a second
    // statement, so the text is refused; "SELECT 1; " leaves a blank, which gives none.
    if (tail && tail < end) {
        sqlite3_stmt *next = nullptr;
        const int rest = sqlite3_prepare_v2(m_db, tail, static_cast<int>(end - tail), &next, nullptr);
        const bool more = rest != SQLITE_OK || next != nullptr;
        sqlite3_finalize(next);
        if (more) {
            sqlite3_finalize(m_stmt);
            m_stmt = nullptr;
            raise(Err::TextAfterStatement, QStringLiteral("Characters found after end of SQL statement."));
        }
    }
}

Statement::~Statement()
{
    // The lifetime is tested before m_cache is used, because the pointer dangles once the cache is
    // destroyed.
    if (m_cache && !m_cacheLifetime.expired())
        m_cache->give(m_sql, m_stmt);
    else
        sqlite3_finalize(m_stmt);
}

void Statement::bindAll(const std::vector<DbValue> &values)
{
    // SQLite reads an unbound parameter as NULL, so too short a list would run and quietly give
    // wrong results.
    const int expected = sqlite3_bind_parameter_count(m_stmt);
    if (static_cast<int>(values.size()) != expected) {
        raise(Err::ParameterCount, QStringLiteral("Wrong number of parameters: expected %1, given %2.")
                                       .arg(expected)
                                       .arg(values.size()));
    }
    for (int i = 0; i < expected; ++i) {
        const int rc = bindValue(m_stmt, i + 1, values[static_cast<size_t>(i)]);
        if (rc != SQLITE_OK)
            raiseSqlite(m_db, rc);
    }
}

int Statement::stepRaw()
{
    return sqlite3_step(m_stmt);
}

bool Statement::step(WriteKind kind)
{
    const int rc = sqlite3_step(m_stmt);
    if (rc == SQLITE_ROW)
        return true;
    if (rc == SQLITE_DONE)
        return false;
    raiseSqlite(m_db, rc, kind);
}

int Statement::columnCount() const
{
    return sqlite3_column_count(m_stmt);
}

QString Statement::columnName(int column) const
{
    return QString::fromUtf8(sqlite3_column_name(m_stmt, column));
}

DbValue Statement::column(int column) const
{
    return columnValue(m_stmt, column);
}

QString Statement::columnTable(int column) const
{
    return QString::fromUtf8(sqlite3_column_table_name(m_stmt, column));
}

QString Statement::columnOrigin(int column) const
{
    return QString::fromUtf8(sqlite3_column_origin_name(m_stmt, column));
}

bool Statement::readOnly() const
{
    return sqlite3_stmt_readonly(m_stmt) != 0;
}

}  // namespace db::detail
