// The write path of a connection: one statement, all or nothing, with its refusal mapped, and
// the check before a write commits that the file is still where it was opened.
#include "db/connection.h"

#include "db/database.h"
#include "db/sqlident.h"
#include "db/statement.h"

#include <QFile>

#include <sqlcipher/sqlite3.h>

#include <cerrno>
#include <sys/stat.h>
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

namespace {

// The first bytes of a book: the cipher's random salt.
constexpr int kHeadSize = 16;

}  // namespace

QString OverwrittenFileText()
{
    return QStringLiteral("The file was written over with another file while it was open: what had not been read "
                          "from it is gone, and the other file is not written to.");
}

std::optional<QByteArray> Connection::headBytes() const
{
    // Read through the handle's own file: opening the file again and closing it would drop the
    // process's locks on it.
    sqlite3_file *file = nullptr;
    if (!m_db || sqlite3_file_control(m_db, "main", SQLITE_FCNTL_FILE_POINTER, &file) != SQLITE_OK || !file
        || !file->pMethods)
        return std::nullopt;
    QByteArray head(kHeadSize, '\0');
    const int rc = file->pMethods->xRead(file, head.data(), kHeadSize, 0);
    if (rc == SQLITE_IOERR_SHORT_READ)
        return QByteArray();
    if (rc != SQLITE_OK)
        return std::nullopt;
    return head;
}

void Connection::rememberFile() noexcept
{
    struct stat info = {};
    if (::stat(QFile::encodeName(m_canonicalPath).constData(), &info) == 0) {
        m_device = static_cast<quint64>(info.st_dev);
        m_inode = static_cast<quint64>(info.st_ino);
    }
    m_head = headBytes().value_or(QByteArray());
}

PathState Connection::pathState() const
{
    if (!m_db)
        return PathState::OpenFile;
    struct stat info = {};
    if (::stat(QFile::encodeName(m_canonicalPath).constData(), &info) != 0)
        return errno == ENOENT || errno == ENOTDIR ? PathState::NoFile : PathState::OpenFile;
    if (static_cast<quint64>(info.st_dev) != m_device || static_cast<quint64>(info.st_ino) != m_inode)
        return PathState::OtherFile;
    // The same file, written over by another program (a copy of another book onto it).
    const std::optional<QByteArray> head = headBytes();
    if (head && !m_head.isEmpty() && *head != m_head)
        return PathState::Overwritten;
    return PathState::OpenFile;
}

PathState Connection::noticeIfMoved() noexcept
{
    const PathState state = pathState();
    if (state == PathState::OpenFile || !fileMovedHandler())
        return state;
    try {
        fileMovedHandler()(m_path);
    } catch (...) {
        // Telling the program must not change what happens to the write.
    }
    return state;
}

void Connection::checkBeforeCommit()
{
    if (noticeIfMoved() == PathState::Overwritten)
        raise(Err::FileOverwritten, OverwrittenFileText());
}

void Connection::checkFirstWrite()
{
    if (std::exchange(m_firstWriteChecked, true) || pathState() != PathState::Overwritten)
        return;
    noticeIfMoved();   // the transaction never comes to its commit: told now
    raise(Err::FileOverwritten, OverwrittenFileText());
}

void Connection::runWrite(Statement &statement, WriteKind kind, const QString &sql, const std::vector<DbValue> &binds,
                          const QString &updatedTable)
{
    // A write outside any transaction commits as it runs.
    if (!statement.readOnly()) {
        if (m_savepoints.empty())
            checkBeforeCommit();
        else
            checkFirstWrite();
    }
    int rc = SQLITE_ROW;
    while (rc == SQLITE_ROW)
        rc = statement.stepRaw();
    touch();
    if (rc == SQLITE_DONE) {
        m_recordsAffected = statement.readOnly() ? 0 : sqlite3_changes(m_db);
        return;
    }
    CwlError error = sqliteError(m_db, rc, kind);
    // A write that fails on a file whose path no longer names it is told too, as it may never
    // reach a commit; one that another file was copied over says so.
    if (noticeIfMoved() == PathState::Overwritten)
        raise(Err::FileOverwritten, OverwrittenFileText());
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
