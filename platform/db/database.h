// The database layer: an encrypted SQLite file (SQLCipher) with what the data file engine asks of
// it: keyed create and open, SQL statements, snapshot query cursors, table cursors on named
// indexes with equality seeks, nested workspace transactions, and the error numbers that every
// caller acts on.
//
// Errors are raised as CwlError with these numbers:
//   3024 file not found          3031 not a valid password      3343 unrecognised database format
//   3045 file already in use     3163 value too long / out of its field's range
//   3021 no current record       3022 duplicate key (unique or primary key)
//   3201 no related record (a reference to a missing parent)
//   3200 record has related records (deleting or re-keying a parent still referred to)
//   3314 required field is Null  3421 value does not convert to the field's type
//   3043 the write failed (also what the write test hook raises)
//   3046 the write was refused: another file was copied over the open file
//   3040 a read failed (what the read test hook raises)
//   and, for misuse: 3001 invalid argument, 3010 table exists, 3015 no such index,
//   3019 no current index, 3020 Update without AddNew/Edit, 3034 no transaction, 3044 bad path,
//   3051 cannot open (not writable), 3061 parameter count, 3065 Execute of a query,
//   3075 bad date literal, 3078 no such table, 3129 no statement, 3142 text after the statement,
//   3164 a Counter cannot be changed, 3167 record deleted, 3204 database exists,
//   3219 a query cursor on a changing statement, 3246 not inside a transaction,
//   3265 no such field, 3420 closed object, 3464 seek value of the wrong type;
//   else the database's own primary result code, with its message.
#pragma once

#include "db/dbschema.h"
#include "variant/platform_export.h"
#include "variant/variant.h"

#include <QByteArray>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

struct sqlite3;

namespace db {

class Recordset;
class TableCursor;

// What the path an open file was opened with names now (Database::PathNow).
enum class PathState {
    OpenFile,
    NoFile,      // the file, or its folder, was deleted, renamed or moved
    OtherFile,   // another file was put in its place; the open file lives on apart from it
    Overwritten, // the open file itself was written over with another file (as cp does)
};

namespace Err {
constexpr long FileNotFound = 3024;
constexpr long NotValidPassword = 3031;
constexpr long UnrecognizedFormat = 3343;
constexpr long FileInUse = 3045;
constexpr long FieldTooSmall = 3163;
constexpr long NoCurrentRecord = 3021;
constexpr long DuplicateKey = 3022;
constexpr long HasRelatedRecords = 3200;
constexpr long NoRelatedRecord = 3201;
constexpr long NullInRequiredField = 3314;
constexpr long ConversionError = 3421;
constexpr long WriteFailed = 3043;
constexpr long FileOverwritten = 3046;
constexpr long ReadFailed = 3040;
// Further numbers, for misuse and lookups that fail.
constexpr long InvalidArgument = 3001;
constexpr long TableExists = 3010;
constexpr long NotAnIndex = 3015;
constexpr long NoCurrentIndex = 3019;
constexpr long UpdateWithoutEdit = 3020;
constexpr long NoTransaction = 3034;
constexpr long InvalidPath = 3044;
constexpr long CannotOpen = 3051;
constexpr long ParameterCount = 3061;
constexpr long CannotExecuteSelect = 3065;
constexpr long DateSyntax = 3075;
constexpr long NoSuchTable = 3078;
constexpr long InvalidStatement = 3129;
constexpr long TextAfterStatement = 3142;
constexpr long FieldNotUpdatable = 3164;
constexpr long RecordDeleted = 3167;
constexpr long DatabaseExists = 3204;
constexpr long InvalidOperation = 3219;
constexpr long NotInTransaction = 3246;
constexpr long ItemNotFound = 3265;
constexpr long ObjectClosed = 3420;
constexpr long CriteriaTypeMismatch = 3464;
}  // namespace Err

using Params = std::vector<Variant>;

class CWLPLATFORM_EXPORT Database : public std::enable_shared_from_this<Database> {
public:
    // Creates a new encrypted file with the key (bytes, never empty) and the cipher settings
    // pinned. Refuses an existing path with 3204 ("database already exists"). The schema, when
    // given, is remembered for typed reads and writes; tables are created with CreateTable.
    // While a new file's tables still refer to tables not yet created, references are not
    // enforced (rows can go in as each table is made); from the moment every table referred to
    // exists (and no transaction is open) they are, as on every opened file.
    static std::shared_ptr<Database> Create(const QString &path, const QByteArray &key,
                                            const SchemaDef *schema = nullptr);
    // Opens an existing file for exclusive use; never creates one (a missing file is 3024).
    // A wrong key is 3031; a file that is plainly not ours is 3343; a file already open in
    // this process or locked by another is 3045.
    static std::shared_ptr<Database> Open(const QString &path, const QByteArray &key,
                                          const SchemaDef *schema = nullptr);

    ~Database();
    Database(const Database &) = delete;
    Database &operator=(const Database &) = delete;

    void Close();                 // never throws; rolls back what is open
    bool IsOpen() const;
    QString Name() const;         // the path it was opened with

    // The journal kept beside the data file at path (the file's own path, not a symbolic link's)
    // while a change is written. A change that failed may leave it: it goes with a file that is
    // thrown away.
    static QString JournalPath(const QString &path);
    const SchemaDef *Schema() const;

    // Creates one table of the schema description, with its constraints and their indexes.
    void CreateTable(const TableDef &table);

    // Runs one statement, all or nothing. Accepts the program's own SQL forms: #m/d/yyyy#
    // date literals, True/False, DELETE *, and LIKE with * ? # [..] wildcards (case-folded).
    // Parameters bind to ? in order, as stored: Boolean as -1/0, Currency as its ten-thousandths,
    // dates as 'YYYY-MM-DD' (with ' HH:MM:SS' when the time is not midnight), Null/Empty/Missing
    // as NULL. Text a user typed is always bound, never spliced. A query raises 3065.
    void Execute(const QString &sql, const Params &params = {});
    // Runs one writing statement once for each row of parameters, prepared once: the rows in
    // order, each all or nothing as Execute runs it. A failure raises at its row and leaves the
    // rows before it written, for the caller's transaction to keep or roll back.
    void ExecuteEach(const QString &sql, const std::vector<Params> &rows);
    qint64 RecordsAffected() const;

    // A snapshot of the rows of a query, typed by the schema for plain columns.
    std::unique_ptr<Recordset> OpenRecordset(const QString &sql, const Params &params = {});
    // A table cursor on one table, current index "PrimaryIndex" (none for a table without key).
    std::unique_ptr<TableCursor> OpenTable(const QString &tableName);

    // Changes the key from currentKey (3031 when that is not the file's key) to newKey; only for
    // a real change, outside any transaction. Either the whole file takes the new key or it keeps
    // the current one (a failure raises), and when it returns no file beside the data file holds
    // a page under the former key. A kill at any moment leaves the file opening with one of them.
    void Rekey(const QByteArray &currentKey, const QByteArray &newKey);
    // The number of the database's connection to its file: 1 from the open, one more each time
    // the connection is opened again (Rekey does), 0 once closed. SQLite's own counts, such as
    // sqlite3_total_changes, start again from 0 with each connection.
    int ConnectionNumber() const;
    // Whether key is the file's key now, so that a password can be verified without rekeying.
    bool HasKey(const QByteArray &key) const;
    // integrity_check and foreign_key_check; returns the problems found (empty when sound).
    QStringList CheckIntegrity();
    void Vacuum();

    // What the path the file was opened with names now: the open file; no file (the file, or its
    // folder, was deleted, renamed or moved while it was open); another file put in its place; or
    // the open file overwritten in place with another one. Only the open file counts as it: the
    // same file by its device and inode, still beginning with the bytes it began with when it was
    // opened (the cipher's salt). A stat and a read of 16 bytes, cheap. Without an open file,
    // OpenFile.
    PathState PathNow() const;
    // The path no longer names the open file (PathNow is not OpenFile). The open file itself stays
    // writable until it is closed, then it is gone unless another name still leads to it; but an
    // open file overwritten with another one is no longer written (3046, with the cause): that
    // would spoil the other file, and what was not read of the book before is gone anyway.
    bool FileMoved() const;
    // Copies the open file as it is now, every committed row, into a new file at path under key,
    // with the cipher settings pinned, through SQLite's online backup; this works also when the
    // open file's own path is gone. Refuses an existing path (3204) and a call inside a
    // transaction (3219), which would copy what is not committed. A failure raises and leaves no
    // file at path; when the open file was overwritten with another one, whose pages it cannot
    // read, with that cause (3040). (The pages it had read before are still at hand.)
    void CopyTo(const QString &path, const QByteArray &key) const;

    sqlite3 *handle() const;

private:
    Database();
    struct Impl;
    std::unique_ptr<Impl> d;
    friend class Recordset;
    friend class TableCursor;
    friend class Workspace;
    friend class ForwardReader;
    friend struct RowVisit;
};

// Transactions of the one process-wide workspace, nested on savepoints over every open database.
class CWLPLATFORM_EXPORT Workspace {
public:
    static void BeginTrans();
    static void CommitTrans();    // without an open transaction raises 3034
    static void Rollback();       // without an open transaction raises 3034
    static int Level();           // 0 outside any transaction
};

// Told before a write commits, and when a write fails, while the open file's path no longer
// names it (see PathNow): a write still goes to the open file (unless it was overwritten), so the
// program can save a copy elsewhere before it closes. A connection whose path no longer names its file no longer holds
// the path: the path may be opened, or created, again (as the place of the copy). One handler
// for the process, called with the path the file was opened with; it must not throw and must not
// write. Returns the handler that was in place; an empty one switches it off.
using FileMovedHandler = std::function<void(const QString &path)>;
CWLPLATFORM_EXPORT FileMovedHandler SetFileMovedHandler(FileMovedHandler handler);

// Rolls back on destruction unless commit() ran; never throws from its destructor.
class CWLPLATFORM_EXPORT Transaction {
public:
    Transaction();                // BeginTrans
    ~Transaction();
    void commit();
    Transaction(const Transaction &) = delete;
    Transaction &operator=(const Transaction &) = delete;

private:
    bool m_open = true;
    int m_level = 0;
};

// Test hook: the k-th write from now (1-based: each modifying Execute, each cursor Update or
// Delete) raises 3043 before it reaches the file. 0 switches it off.
namespace TestHooks {
CWLPLATFORM_EXPORT void failWriteAt(int k);
CWLPLATFORM_EXPORT int writesSinceArmed();

// Test hook at the file level: the k-th write, truncation or sync of a data file or its journal
// from now on (1-based) fails as a failing disk would, an I/O error with EIO (Fail), or ends the
// process there and then as a kill would (Kill). The writers of db/wholefile.h count with it,
// their syncs too. 0 switches it off; the count goes on either way.
enum class FileFault { Fail, Kill };
CWLPLATFORM_EXPORT void failFileWriteAt(int k, FileFault how = FileFault::Fail);
CWLPLATFORM_EXPORT int fileWritesSinceArmed();

// The k-th read from now (each OpenRecordset, ForwardReader and OpenTable, each cursor Seek and
// Move) raises 3040 before it reaches the file, so that tests can fail a reader at any step.
// Reading a field of the current row does not count. 0 switches it off.
CWLPLATFORM_EXPORT void failReadAt(int k);
CWLPLATFORM_EXPORT int readsSinceArmed();
}  // namespace TestHooks

}  // namespace db
