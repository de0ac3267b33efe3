/*
 * Carries each public call on a data file over to the one Connection it owns, and adds what
 * belongs above a connection: SQL translation, statement checks and whole-file copying. Create and
 * Open build that Connection; calls that need the file go through d->open(), while the plain
 * queries test the pointer themselves and answer with a default when there is none. SQL text is
 * translated and classified first, then bound, then handed to Connection::runWrite, which steps it
 * and maps a refusal to an error number. The kind of statement found here steers that mapping.
 */
#include "db/databaseimpl.h"

#include "db/jetsql.h"
#include "db/statement.h"
#include "db/writehook.h"

#include <QFile>

#include <utility>

#include <sqlcipher/sqlite3.h>

namespace db {

namespace {

// The kind matters only once a statement is refused: runWrite probes a failed foreign key further
// for Update alone, and sqliteError is given the kind to choose its error.
detail::WriteKind writeKindOf(detail::SqlVerb verb)
{
    switch (verb) {
    case detail::SqlVerb::Insert:
        return detail::WriteKind::Insert;
    case detail::SqlVerb::Update:
        return detail::WriteKind::Update;
    case detail::SqlVerb::Delete:
        return detail::WriteKind::Delete;
    default:
        return detail::WriteKind::Other;
    }
}

// The statement in SQLite's dialect, and what it does; a statement that begins or ends a
// transaction is refused: the workspace does that.
std::pair<QString, detail::SqlVerb> executableText(const QString &sql)
{
    QString text = detail::translateJetSql(sql);
    // The verb is read from the translated text, the same text that is prepared and that runWrite
    // may run again.
    const detail::SqlVerb verb = detail::sqlVerb(text);
    if (verb == detail::SqlVerb::Transaction) {
        detail::raise(Err::InvalidOperation,
                      QStringLiteral("Transactions are begun and ended through the workspace, not by a statement."));
    }
    return {std::move(text), verb};
}

}  // namespace

Database::Database() : d(std::make_unique<Impl>()) {}

Database::~Database()
{
    Close();
}

std::shared_ptr<Database> Database::Create(const QString &path, const QByteArray &key, const SchemaDef *schema)
{
    // If the Connection constructor throws, the Database is destroyed without a connection, which
    // Close tolerates.
    std::shared_ptr<Database> db(new Database());
    db->d->connection = std::make_unique<detail::Connection>(path, key, schema, detail::Connection::Mode::Create);
    return db;
}

std::shared_ptr<Database> Database::Open(const QString &path, const QByteArray &key, const SchemaDef *schema)
{
    std::shared_ptr<Database> db(new Database());
    db->d->connection = std::make_unique<detail::Connection>(path, key, schema, detail::Connection::Mode::Open);
    return db;
}

void Database::Close()
{
    // The Connection object is kept after closing, so IsOpen has to ask it for its handle as well.
    if (d && d->connection)
        d->connection->close();
}

QString Database::JournalPath(const QString &path)
{
    return path + QLatin1String("-journal");
}

bool Database::IsOpen() const
{
    return d->connection && d->connection->isOpen();
}

QString Database::Name() const
{
    return d->connection ? d->connection->path() : QString();
}

const SchemaDef *Database::Schema() const
{
    return d->connection ? d->connection->schema() : nullptr;
}

void Database::CreateTable(const TableDef &table)
{
    d->open().createTable(table);
}

void Database::Execute(const QString &sql, const Params &params)
{
    detail::Connection &c = d->open();
    const auto [text, verb] = executableText(sql);
    const std::vector<detail::DbValue> binds = detail::storageOf(params);
    detail::Statement statement(c.statements(), c.handle(), text);
    statement.bindAll(binds);
    // A read-only statement without result columns still runs; runWrite then sets the affected
    // count to 0.
    if (statement.readOnly()) {
        if (statement.columnCount() > 0)
            detail::raise(Err::CannotExecuteSelect, QStringLiteral("Cannot execute a select query."));
    } else {
        detail::noteWrite();
    }
    // The table name lets a refused UPDATE be told apart as child or parent side; with an empty
    // name the answer is always the child side.
    c.runWrite(statement, writeKindOf(verb), text, binds,
               verb == detail::SqlVerb::Update ? detail::updatedTable(text) : QString());
}

// Prepares once and runs once per row. The rows are not one unit: outside a transaction, if row 3
// of 5 is refused, rows 1 and 2 stay written and 4 and 5 are never tried. RecordsAffected
// afterwards speaks of the last row run, not the sum.
void Database::ExecuteEach(const QString &sql, const std::vector<Params> &rows)
{
    if (rows.empty())
        return;
    detail::Connection &c = d->open();
    const auto [text, verb] = executableText(sql);
    detail::Statement statement(c.statements(), c.handle(), text);
    if (statement.readOnly())
        detail::raise(Err::InvalidOperation, QStringLiteral("Invalid operation: the statement writes nothing."));
    detail::noteWrite();
    const QString updated = verb == detail::SqlVerb::Update ? detail::updatedTable(text) : QString();
    std::vector<detail::DbValue> binds;
    bool first = true;
    for (const Params &row : rows) {
        // SQLite refuses new bindings on a statement that has been stepped and not reset.
        if (!first)
            sqlite3_reset(statement.handle());   // its outcome was taken by the step before
        first = false;
        binds.clear();
        for (const Variant &p : row)
            binds.push_back(detail::storageOf(p));
        statement.bindAll(binds);
        c.runWrite(statement, writeKindOf(verb), text, binds, updated);
    }
}

qint64 Database::RecordsAffected() const
{
    return d->connection ? d->connection->recordsAffected() : 0;
}

void Database::Rekey(const QByteArray &currentKey, const QByteArray &newKey)
{
    d->open().rekey(currentKey, newKey);
}

int Database::ConnectionNumber() const
{
    // Gives 1 after opening, 2 after one reopening for a change of key, and 0 once closed.
    return d->connection && d->connection->isOpen() ? d->connection->handlesOpened() : 0;
}

bool Database::HasKey(const QByteArray &key) const
{
    return d->open().hasKey(key);
}

QStringList Database::CheckIntegrity()
{
    return d->open().checkIntegrity();
}

void Database::Vacuum()
{
    d->open().vacuum();
}

PathState Database::PathNow() const
{
    // A closed file also answers OpenFile, so FileMoved is false for it.
    return d->connection ? d->connection->pathState() : PathState::OpenFile;
}

bool Database::FileMoved() const
{
    return PathNow() != PathState::OpenFile;
}

void Database::CopyTo(const QString &path, const QByteArray &key) const
{
    detail::Connection &source = d->open();
    if (Workspace::Level() != 0)
        detail::raise(Err::InvalidOperation, QStringLiteral("A data file is copied outside any transaction."));
    std::shared_ptr<Database> copy = Create(path, key);
    try {
        sqlite3 *target = copy->handle();
        sqlite3_backup *backup = sqlite3_backup_init(target, "main", source.handle(), "main");
        // SQLite records a failed backup start on the destination handle, so the error is read
        // from target.
        if (!backup)
            throw detail::sqliteError(target, sqlite3_errcode(target));
        // The -1 asks for all pages in one step, so only SQLITE_DONE means a full copy. Finishing
        // comes before either result is tested, so the backup is released on failure too.
        const int stepped = sqlite3_backup_step(backup, -1);
        const int finished = sqlite3_backup_finish(backup);
        if (stepped != SQLITE_DONE)
            throw detail::sqliteError(target, stepped == SQLITE_OK ? SQLITE_ERROR : stepped, detail::WriteKind::Other);
        if (finished != SQLITE_OK)
            throw detail::sqliteError(target, finished);
        copy->Close();
    } catch (...) {
        // The half-made copy is closed before its file and journal are removed.
        copy->Close();
        QFile::remove(path);
        QFile::remove(JournalPath(path));
        // Pages read before the file was written over are still at hand; the others are not.
        if (source.pathState() == PathState::Overwritten)
            detail::raise(Err::ReadFailed, detail::OverwrittenFileText());
        throw;
    }
}

sqlite3 *Database::handle() const
{
    return d->connection ? d->connection->handle() : nullptr;
}

}  // namespace db
