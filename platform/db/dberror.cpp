#include "db/dberror.h"

#include "db/connection.h"
#include "db/connectionregistry.h"
#include "db/database.h"
#include "db/diskfull.h"

#include <sqlcipher/sqlite3.h>

#include <cerrno>

namespace db::detail {

namespace {

// The open file of db had another file copied over it: the pages a statement could not read, or
// read as garbage, are the other file's, and that is the cause to tell, not a fault of the program.
bool overwrittenUnder(sqlite3 *db) noexcept
{
    if (!db)
        return false;
    try {
        for (const Connection *connection : ConnectionRegistry::instance().connections()) {
            if (connection->handle() == db)
                return connection->pathState() == PathState::Overwritten;
        }
    } catch (...) {
        // Not known: the error is told as it came.
    }
    return false;
}

}  // namespace

void raise(long number, const QString &description)
{
    throw CwlError(number, description);
}

CwlError sqliteError(sqlite3 *db, int rc, WriteKind kind)
{
    const QString detail = QString::fromUtf8(db ? sqlite3_errmsg(db) : sqlite3_errstr(rc));
    switch (rc) {
    case SQLITE_CONSTRAINT_CHECK:
        return CwlError(Err::FieldTooSmall,
                        QStringLiteral("The field is too small to accept the amount of data you attempted "
                                       "to add, or the value is outside the field's range (%1).")
                            .arg(detail));
    case SQLITE_CONSTRAINT_UNIQUE:
    case SQLITE_CONSTRAINT_PRIMARYKEY:
        return CwlError(Err::DuplicateKey,
                        QStringLiteral("The changes you requested were not successful because they would "
                                       "create duplicate values in the index or primary key (%1).")
                            .arg(detail));
    case SQLITE_CONSTRAINT_FOREIGNKEY:
        if (kind == WriteKind::Delete) {
            return CwlError(Err::HasRelatedRecords,
                            QStringLiteral("The record cannot be deleted or changed because another table "
                                           "includes related records."));
        }
        return CwlError(Err::NoRelatedRecord,
                        QStringLiteral("You cannot add or change a record because a related record is "
                                       "required in another table."));
    case SQLITE_CONSTRAINT_NOTNULL:
        return CwlError(Err::NullInRequiredField,
                        QStringLiteral("A required field cannot contain a Null value (%1).").arg(detail));
    case SQLITE_MISMATCH:
        return CwlError(Err::ConversionError, QStringLiteral("Data type conversion error (%1).").arg(detail));
    default:
        break;
    }
    // A full disk is the user's to mend, not a fault of the file: it has a number of its own,
    // also when the system reported it on a write that SQLite counts as an I/O error.
    const int systemError = db ? sqlite3_system_errno(db) : 0;
    if ((rc & 0xff) == SQLITE_FULL || ((rc & 0xff) == SQLITE_IOERR && (systemError == ENOSPC || systemError == EDQUOT)))
        return CwlError(Err::DiskFull, QStringLiteral("Not enough space on disk (%1).").arg(detail));
    const int primary = rc & 0xff;
    if ((primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT || primary == SQLITE_IOERR) && overwrittenUnder(db))
        return CwlError(Err::FileOverwritten, OverwrittenFileText());
    return CwlError(primary, detail);
}

void raiseSqlite(sqlite3 *db, int rc, WriteKind kind)
{
    throw sqliteError(db, rc, kind);
}

}  // namespace db::detail
