// The write path of a connection: one statement, all or nothing, with its refusal mapped, and
// the check before a write commits that the file is still where it was opened.
#include "db/connection.h"

#include "db/database.h"
#include "db/sqlident.h"
#include "db/statement.h"

#include <sqlcipher/sqlite3.h>

#include <utility>

namespace db {

namespace {

FileMovedHandler &fileMovedHandler()
{
    static FileMovedHandler handler;
    return handler;
}

}  // namespace

FileMovedHandler SetFileMovedHandler(FileMovedHandler handler)
{
    return std::exchange(fileMovedHandler(), std::move(handler));
}

namespace detail {

bool Connection::fileMoved() const
{
    int moved = 0;
    return m_db && sqlite3_file_control(m_db, "main", SQLITE_FCNTL_HAS_MOVED, &moved) == SQLITE_OK && moved != 0;
}

void Connection::noticeIfMoved() noexcept
{
    if (!fileMovedHandler() || !fileMoved())
        return;
    try {
        fileMovedHandler()(m_path);
    } catch (...) {
        // Telling the program must not change what happens to the write.
    }
}

void Connection::runWrite(Statement &statement, WriteKind kind, const QString &sql, const std::vector<DbValue> &binds,
                          const QString &updatedTable)
{
    // A write outside any transaction commits as it runs.
    if (m_savepoints.empty() && !statement.readOnly())
        noticeIfMoved();
    int rc = SQLITE_ROW;
    while (rc == SQLITE_ROW)
        rc = statement.stepRaw();
    touch();
    if (rc == SQLITE_DONE) {
        m_recordsAffected = statement.readOnly() ? 0 : sqlite3_changes(m_db);
        return;
    }
    CwlError error = sqliteError(m_db, rc, kind);
    if (rc == SQLITE_CONSTRAINT_FOREIGNKEY && kind == WriteKind::Update) {
        const long number = classifyUpdateRefusal(sql, binds, updatedTable);
        error = sqliteError(m_db, rc, number == Err::HasRelatedRecords ? WriteKind::Delete : WriteKind::Insert);
    }
    throw error;
}

// An UPDATE refused by a reference changed either a child's reference (no related record) or a
// parent's key (it has related records); SQLite does not say which. Run the statement again
// with reference checks deferred, count the rows of the updated table that lost their parent,
// and undo it all. Rows of that table left without a parent mean the child side.
long Connection::classifyUpdateRefusal(const QString &sql, const std::vector<DbValue> &binds, const QString &table)
{
    if (table.isEmpty())
        return Err::NoRelatedRecord;
    bool probing = false;
    long result = Err::NoRelatedRecord;
    try {
        const qint64 before = referenceProblems(table);
        exec(QStringLiteral("SAVEPOINT cwl_probe"));
        probing = true;
        exec(QStringLiteral("PRAGMA defer_foreign_keys = ON"));
        {
            Statement again(m_db, sql);
            again.bindAll(binds);
            while (again.step()) {
            }
        }
        result = referenceProblems(table) > before ? Err::NoRelatedRecord : Err::HasRelatedRecords;
    } catch (const CwlError &) {
        result = Err::NoRelatedRecord;
    }
    if (probing) {
        sqlite3_exec(m_db, "ROLLBACK TO cwl_probe; RELEASE cwl_probe", nullptr, nullptr, nullptr);
        sqlite3_exec(m_db, "PRAGMA defer_foreign_keys = OFF", nullptr, nullptr, nullptr);
    }
    return result;
}

qint64 Connection::referenceProblems(const QString &table)
{
    Statement check(m_db, QStringLiteral("PRAGMA foreign_key_check(%1)").arg(quoteIdent(table)));
    qint64 n = 0;
    while (check.step())
        ++n;
    return n;
}

}  // namespace detail

}  // namespace db
