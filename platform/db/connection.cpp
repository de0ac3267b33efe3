#include "db/connection.h"

#include "db/connectionregistry.h"
#include "db/database.h"
#include "db/diskfull.h"
#include "db/filefaults.h"
#include "db/rowvisit.h"
#include "db/sqlfunctions.h"
#include "db/statement.h"
#include "db/writefailuretext.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sqlcipher/sqlite3.h>

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace db::detail {

namespace {

// The cipher settings are pinned so that a newer library with other defaults still reads our
// files, and every file is written the same way.
constexpr int kPageSize = 1024;
constexpr int kKdfIterations = 64000;
// Marks a file as one of ours ("CWLF"), so a foreign file that happens to accept the key is
// still refused as an unrecognised format.
constexpr int kApplicationId = 0x43574C46;

QByteArray keyDigest(const QByteArray &key)
{
    return QCryptographicHash::hash(key, QCryptographicHash::Sha256);
}

[[noreturn]] void raiseUnrecognized(const QString &path, const QString &why)
{
    raise(Err::UnrecognizedFormat, QStringLiteral("Unrecognized database format '%1' (%2).").arg(path, why));
}

// A file that is plainly not one of ours, told from its size and first bytes.
void checkShape(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return;   // SQLite reports what is wrong with opening it
    const qint64 size = file.size();
    if (size == 0)
        raiseUnrecognized(path, QStringLiteral("the file is empty"));
    if (size % kPageSize != 0)
        raiseUnrecognized(path, QStringLiteral("its size is not a whole number of pages"));
    const QByteArray head = file.read(16);
    if (head == QByteArray("SQLite format 3\0", 16))
        raiseUnrecognized(path, QStringLiteral("an unencrypted database"));
}

// Whether this process may make new files in the folder of path (the permission as the system
// checks it for the process, access lists included). Only a refusal counts: any other trouble is
// the open's to tell.
bool folderWritable(const QString &path)
{
    const QByteArray folder = QFile::encodeName(QFileInfo(path).absolutePath());
    if (::faccessat(AT_FDCWD, folder.constData(), W_OK | X_OK, AT_EACCESS) == 0)
        return true;
    return errno != EACCES && errno != EROFS && errno != EPERM;
}

}  // namespace

Connection::Connection(const QString &path, const QByteArray &key, const SchemaDef *schema, Mode mode)
    : m_path(path), m_creating(mode == Mode::Create)
{
    if (schema)
        m_schema = *schema;
    const QFileInfo info(path);
    if (mode == Mode::Create) {
        if (info.exists() || info.isSymLink())
            raise(Err::DatabaseExists, QStringLiteral("Database '%1' already exists.").arg(path));
        const QFileInfo dir(info.absolutePath());
        if (path.isEmpty() || !dir.isDir())
            raise(Err::InvalidPath, QStringLiteral("'%1' isn't a valid path.").arg(path));
        if (key.isEmpty())
            raise(Err::InvalidArgument, QStringLiteral("A database key may not be empty."));
        m_canonicalPath = QDir(dir.canonicalFilePath()).filePath(info.fileName());
    } else {
        if (path.isEmpty() || !info.exists() || info.isDir())
            raise(Err::FileNotFound, QStringLiteral("Could not find file '%1'.").arg(path));
        if (key.isEmpty())
            raise(Err::NotValidPassword, QStringLiteral("Not a valid password."));
        m_canonicalPath = info.canonicalFilePath();
    }
    if (!ConnectionRegistry::instance().claim(m_canonicalPath, this))
        raise(Err::FileInUse, QStringLiteral("Could not use '%1'; file already in use.").arg(path));
    try {
        if (mode == Mode::Open)
            checkShape(path);
        openHandle(mode);
        applyKey(key);
        firstRead();
        startSession(mode);
        rememberFile();
    } catch (...) {
        close();
        if (mode == Mode::Create) {
            QFile::remove(path);
            QFile::remove(journalPath());
        }
        throw;
    }
}

Connection::~Connection()
{
    close();
}

void Connection::openHandle(Mode mode)
{
    ++m_handlesOpened;
    // A connection is used only by the thread that opened it: without its own mutex every call
    // into SQLite (each cell read) spares a lock and an unlock.
    const int flags =
        SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX | (mode == Mode::Create ? SQLITE_OPEN_CREATE : 0);
    const int rc = sqlite3_open_v2(QFile::encodeName(m_path).constData(), &m_db, flags, fileFaultsVfsName());
    if (rc != SQLITE_OK) {
        if ((rc & 0xff) == SQLITE_CANTOPEN) {
            raise(mode == Mode::Create ? Err::InvalidPath : Err::CannotOpen,
                  QStringLiteral("The file '%1' cannot be opened.").arg(m_path));
        }
        raiseSqlite(m_db, rc);
    }
    sqlite3_extended_result_codes(m_db, 1);
    if (sqlite3_db_readonly(m_db, "main") == 1)
        raise(Err::CannotOpen, QStringLiteral("The file '%1' cannot be opened for writing.").arg(m_path));
    // Every change first goes to a journal beside the file: in a folder that cannot be written
    // the file would open, and its first change would fail in the library's words.
    if (mode == Mode::Open && !folderWritable(m_canonicalPath)) {
        raise(Err::CannotOpen, QStringLiteral("The folder of the file '%1' cannot be written to. The file needs a "
                                              "folder where it can be changed.")
                                   .arg(m_path));
    }
    int functions = registerTextFunctions(m_db);
    if (functions == SQLITE_OK)
        functions = db::detail::registerRowVisit(m_db);
    if (functions != SQLITE_OK)
        raiseSqlite(m_db, functions);
}

void Connection::applyKey(const QByteArray &key)
{
    const int rc = sqlite3_key(m_db, key.constData(), static_cast<int>(key.size()));
    if (rc != SQLITE_OK)
        raiseSqlite(m_db, rc);
    exec(QStringLiteral("PRAGMA cipher_page_size = %1").arg(kPageSize));
    exec(QStringLiteral("PRAGMA kdf_iter = %1").arg(kKdfIterations));
    exec(QStringLiteral("PRAGMA cipher_use_hmac = ON"));
    // A plain SQLite linked by mistake ignores the key and would write the file in the clear.
    Statement version(m_db, QStringLiteral("PRAGMA cipher_version"));
    if (!version.step() || version.column(0).text.isEmpty()) {
        raise(SQLITE_ERROR, QStringLiteral("The database library does not encrypt; the file is not opened "
                                           "so that nothing is written unencrypted."));
    }
    m_keyDigest = keyDigest(key);
}

// The key is checked by the first read of the file.
void Connection::firstRead()
{
    sqlite3_stmt *stmt = nullptr;
    int rc = sqlite3_prepare_v2(m_db, "SELECT count(*) FROM sqlite_master", -1, &stmt, nullptr);
    if (rc == SQLITE_OK) {
        rc = sqlite3_step(stmt);
        if (rc == SQLITE_ROW)
            rc = SQLITE_OK;
    }
    sqlite3_finalize(stmt);
    switch (rc & 0xff) {
    case SQLITE_OK:
        return;
    case SQLITE_NOTADB:
        raise(Err::NotValidPassword, QStringLiteral("Not a valid password."));
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        raise(Err::FileInUse, QStringLiteral("Could not use '%1'; file already in use.").arg(m_path));
    default:
        raiseSqlite(m_db, rc);
    }
}

void Connection::startSession(Mode mode)
{
    if (mode == Mode::Open) {
        Statement id(m_db, QStringLiteral("PRAGMA application_id"));
        if (!id.step() || id.column(0).integer != kApplicationId)
            raiseUnrecognized(m_path, QStringLiteral("not a data file of this program"));
    }
    // Temporary data (sorts, statement journals) stays in memory, never unencrypted on disk.
    exec(QStringLiteral("PRAGMA temp_store = MEMORY"));
    exec(QStringLiteral("PRAGMA locking_mode = EXCLUSIVE"));
    // With the exclusive lock kept, a DELETE journal is not deleted at commit: only its header is
    // zeroed, and the pages it saved stay beside the file, under the key they were written with
    // (after a change of password, the former one). TRUNCATE empties it at every commit, synced
    // before the commit counts, so a crash still finds either a whole journal or none.
    exec(QStringLiteral("PRAGMA journal_mode = TRUNCATE"));
    exec(QStringLiteral("PRAGMA synchronous = FULL"));
    // Take the exclusive lock now, not at the first write: another process is kept out from the start.
    const int rc = sqlite3_exec(m_db, "BEGIN EXCLUSIVE; COMMIT", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) {
        sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
        if ((rc & 0xff) == SQLITE_BUSY || (rc & 0xff) == SQLITE_LOCKED)
            raise(Err::FileInUse, QStringLiteral("Could not use '%1'; file already in use.").arg(m_path));
        raiseSqlite(m_db, rc);
    }
    // A journal that the first read found hot was rolled back and deleted by it; one still here
    // is not needed for anything, yet may hold old pages (an older program kept them there), so
    // it goes before this connection writes a journal of its own.
    QFile::remove(journalPath());
    if (mode == Mode::Create)
        exec(QStringLiteral("PRAGMA application_id = %1").arg(kApplicationId));
    if (mode == Mode::Open) {
        exec(QStringLiteral("PRAGMA foreign_keys = ON"));
        m_foreignKeysOn = true;
    } else {
        // A new file's tables may refer to tables created after them: references are enforced
        // once every table referred to exists (see syncForeignKeys).
        exec(QStringLiteral("PRAGMA foreign_keys = OFF"));
        m_foreignKeysOn = false;
    }
    // A file opened inside a workspace transaction takes part in it from here.
    for (int level = 1; level <= Workspace::Level(); ++level)
        beginSavepoint(level);
}

QString Connection::journalPath() const
{
    // SQLite keeps the journal beside the file itself, not beside a symbolic link to it.
    return Database::JournalPath(m_canonicalPath);
}

void Connection::closeHandle() noexcept
{
    if (!m_db)
        return;
    if (!sqlite3_get_autocommit(m_db))
        sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
    // A kept statement would leave the file open (and locked) after close_v2.
    m_statements.clear();
    forgetShapes();
    // An empty journal is all a commit leaves; removed while the lock is still held, so the book
    // stays one file. One with pages may be needed to roll back a failed commit: it stays.
    const QFileInfo journal(journalPath());
    if (journal.exists() && journal.size() == 0)
        QFile::remove(journalPath());
    // The next handle counts its changes from 0: what this one counted goes into the generation,
    // which therefore never comes back to a value a cursor has seen.
    m_generation += static_cast<quint64>(sqlite3_total_changes(m_db)) + 1;
    sqlite3_close_v2(m_db);
    m_db = nullptr;
    m_savepoints.clear();
}

void Connection::close() noexcept
{
    closeHandle();
    ConnectionRegistry::instance().release(this);
}

void Connection::exec(const QString &sql)
{
    Statement statement(m_db, sql);
    while (statement.step()) {
    }
}

quint64 Connection::generation() const
{
    // Both parts only grow while the handle is open, and a handle's changes move into the first
    // part when it closes: their sum changes whenever either does, across a reopening too.
    return m_generation + (m_db ? static_cast<quint64>(sqlite3_total_changes(m_db)) : 0);
}

const TableDef *Connection::tableDef(const QString &name) const
{
    for (auto it = m_created.crbegin(); it != m_created.crend(); ++it) {
        if (it->name.compare(name, Qt::CaseInsensitive) == 0)
            return &*it;
    }
    if (m_schema) {
        for (const TableDef &t : m_schema->tables) {
            if (t.name.compare(name, Qt::CaseInsensitive) == 0)
                return &t;
        }
    }
    return nullptr;
}

void Connection::refuseInsideTransaction(const QString &what) const
{
    if (Workspace::Level() > 0 || !sqlite3_get_autocommit(m_db))
        raise(Err::NotInTransaction, QStringLiteral("%1 is not possible inside a transaction.").arg(what));
}

void Connection::rekey(const QByteArray &currentKey, const QByteArray &newKey)
{
    refuseInsideTransaction(QStringLiteral("Changing the password"));
    if (newKey.isEmpty())
        raise(Err::InvalidArgument, QStringLiteral("A database key may not be empty."));
    if (!hasKey(currentKey))
        raise(Err::NotValidPassword, QStringLiteral("Not a valid password."));
    const QByteArray digest = keyDigest(newKey);
    if (digest == m_keyDigest)
        return;
    const unsigned long long refusedBefore = detail::writesRefusedForRoom();
    const int rc = sqlite3_rekey(m_db, newKey.constData(), static_cast<int>(newKey.size()));
    const bool diskFull = detail::writesRefusedForRoom() != refusedBefore;
    // The library does not report a change that failed part-way, and goes on writing new pages
    // with the refused key. The file itself settles which key it has: opened again, it takes the
    // new key when the change was committed, else the former one once its journal rolled the
    // change back.
    reopen({newKey, currentKey});
    if (m_keyDigest != digest) {
        const QString kept = QStringLiteral("The password could not be changed; the file keeps the one it had.");
        if (diskFull)
            raise(Err::DiskFull, DiskFullText() + QLatin1Char(' ') + kept);
        raise(rc != SQLITE_OK ? rc : Err::WriteFailed, kept);
    }
}

void Connection::reopen(const std::vector<QByteArray> &keys)
{
    const bool creating = m_creating;
    closeHandle();
    for (std::size_t i = 0; i < keys.size(); ++i) {
        try {
            openHandle(Mode::Open);
            applyKey(keys[i]);
            firstRead();
            startSession(Mode::Open);
            rememberFile();
            if (creating) {
                exec(QStringLiteral("PRAGMA foreign_keys = OFF"));
                m_foreignKeysOn = false;
                syncForeignKeys();
            }
            return;
        } catch (const CwlError &e) {
            closeHandle();
            if (e.number() != Err::NotValidPassword || i + 1 == keys.size()) {
                close();
                throw;
            }
        }
    }
}

bool Connection::hasKey(const QByteArray &key) const
{
    return !key.isEmpty() && keyDigest(key) == m_keyDigest;
}

QStringList Connection::checkIntegrity()
{
    QStringList problems;
    {
        Statement check(m_db, QStringLiteral("PRAGMA integrity_check"));
        while (check.step()) {
            const QString line = check.column(0).text;
            if (line != QLatin1String("ok"))
                problems << line;
        }
    }
    try {
        Statement references(m_db, QStringLiteral("PRAGMA foreign_key_check"));
        while (references.step()) {
            problems << QStringLiteral("Row %1 of %2 refers to a missing row of %3.")
                            .arg(references.column(1).integer)
                            .arg(references.column(0).text, references.column(2).text);
        }
    } catch (const CwlError &e) {
        problems << e.description();   // a reference to a table that does not exist
    }
    return problems;
}

void Connection::vacuum()
{
    refuseInsideTransaction(QStringLiteral("Compacting the database"));
    exec(QStringLiteral("VACUUM"));
    touch();
}

}  // namespace db::detail
