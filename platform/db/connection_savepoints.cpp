// A connection's share of the workspace transactions: one named savepoint per nesting level.
#include "db/connection.h"

#include "db/database.h"

#include <sqlcipher/sqlite3.h>

namespace db::detail {

namespace {

QByteArray savepointName(int level)
{
    return QByteArray("cwl_ws") + QByteArray::number(level);
}

}  // namespace

void Connection::beginSavepoint(int level)
{
    if (!m_db)
        return;
    exec(QStringLiteral("SAVEPOINT ") + QString::fromLatin1(savepointName(level)));
    if (m_savepoints.empty())
        m_firstWriteChecked = false;
    m_savepoints.push_back(level);
}

void Connection::releaseSavepoint(int level)
{
    if (!m_db || m_savepoints.empty() || m_savepoints.back() != level)
        return;
    if (sqlite3_get_autocommit(m_db)) {
        // SQLite ended the transaction itself after a failed write (disk full, I/O error).
        m_savepoints.clear();
        touch();
        raise(Err::WriteFailed, QStringLiteral("The transaction was rolled back by the database after a failed write."));
    }
    if (m_savepoints.size() == 1)
        checkBeforeCommit();
    exec(QStringLiteral("RELEASE ") + QString::fromLatin1(savepointName(level)));
    m_savepoints.pop_back();
}

void Connection::rollbackSavepoint(int level) noexcept
{
    if (m_savepoints.empty() || m_savepoints.back() != level)
        return;
    m_savepoints.pop_back();
    touch();
    // A rolled-back ALTER or CREATE may leave the schema version where it was.
    forgetShapes();
    if (!m_db)
        return;
    if (sqlite3_get_autocommit(m_db)) {
        m_savepoints.clear();
        return;
    }
    const QByteArray name = savepointName(level);
    const QByteArray sql = "ROLLBACK TO " + name + "; RELEASE " + name;
    if (sqlite3_exec(m_db, sql.constData(), nullptr, nullptr, nullptr) != SQLITE_OK) {
        sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
        m_savepoints.clear();
    }
}

void Connection::workspaceIdle() noexcept
{
    try {
        syncForeignKeys();
    } catch (...) {
        // Enforcement is switched on at the next table or the next open instead.
    }
}

}  // namespace db::detail
