// One open data file: the keyed SQLite handle with its pinned cipher settings and exclusive lock,
// the table descriptions that type its values, its share of the workspace's savepoints, and the
// write path that turns refused statements into the layer's error numbers (3022, 3163, 3201 ...).
#pragma once

#include "db/database.h"
#include "db/dberror.h"
#include "db/dbschema.h"
#include "db/dbvalue.h"
#include "db/statementcache.h"
#include "db/tableshape.h"

#include <QByteArray>
#include <QString>
#include <QHash>
#include <QStringList>
#include <deque>
#include <memory>
#include <optional>
#include <vector>

struct sqlite3;

namespace db::detail {

class Statement;

// Why an open file that another file was copied over is neither written nor copied any more.
QString OverwrittenFileText();

class Connection {
public:
    enum class Mode { Create, Open };

    // Opens or creates the file; raises the open errors (3024, 3031, 3343, 3045, 3204, ...).
    // On failure nothing stays open, and a file that Create began is removed.
    Connection(const QString &path, const QByteArray &key, const SchemaDef *schema, Mode mode);
    ~Connection();
    Connection(const Connection &) = delete;
    Connection &operator=(const Connection &) = delete;

    void close() noexcept;   // rolls back an open transaction
    // What the path names now (Database::PathNow); fileMoved: anything but the open file.
    PathState pathState() const;
    bool fileMoved() const { return pathState() != PathState::OpenFile; }
    bool isOpen() const { return m_db != nullptr; }
    sqlite3 *handle() const { return m_db; }
    const QString &path() const { return m_path; }
    const SchemaDef *schema() const { return m_schema ? &*m_schema : nullptr; }

    // A statement of the layer itself, run to its end.
    void exec(const QString &sql);

    // Steps a write to its end. A refusal raises the mapped error; a refused reference in an
    // UPDATE is told apart (3201 child, 3200 parent key) by running it again deferred and undoing it.
    void runWrite(Statement &statement, WriteKind kind, const QString &sql, const std::vector<DbValue> &binds,
                  const QString &updatedTable = QString());
    qint64 recordsAffected() const { return m_recordsAffected; }
    void setRecordsAffected(qint64 n) { m_recordsAffected = n; }

    // The description of a table (case-insensitive): created through this connection or in the
    // schema it was given; nullptr when neither knows it.
    const TableDef *tableDef(const QString &name) const;
    void createTable(const TableDef &def);

    // Workspace savepoints of one nesting level.
    void beginSavepoint(int level);
    void releaseSavepoint(int level);          // raises; the caller then rolls the level back
    void rollbackSavepoint(int level) noexcept;
    // Called when the workspace holds no transaction any more.
    void workspaceIdle() noexcept;

    // Raises 3031 when currentKey is not the file's key; see Database::Rekey.
    void rekey(const QByteArray &currentKey, const QByteArray &newKey);
    bool hasKey(const QByteArray &key) const;   // compares digests; the key itself is not kept
    QStringList checkIntegrity();
    void vacuum();

    // Statements of the layer kept prepared for reuse.
    StatementCache &statements() { return m_statements; }

    // A table's shape and its indexes by name, read once and kept until the schema changes (a
    // table created or altered, a rollback); raises as TableShape::load and TableShape::index.
    std::shared_ptr<const TableShape> tableShape(const QString &tableName);
    IndexShape indexShape(const TableShape &table, const QString &indexName);
    void forgetShapes() noexcept;

    // Changes whenever rows may have changed (writes, rollbacks, a reopening), so cursors know to
    // read again. It only grows.
    quint64 generation() const;
    // How many database handles this connection has opened: the open's, and one more for each
    // reopening (a change of key).
    int handlesOpened() const { return m_handlesOpened; }
    void touch() { ++m_generation; }

private:
    void openHandle(Mode mode);
    void applyKey(const QByteArray &key);
    void firstRead();
    void startSession(Mode mode);
    QString journalPath() const;
    void closeHandle() noexcept;   // the database handle only; the file stays claimed
    // Opens the claimed file again with the first of keys it takes; when none does, the
    // connection ends closed and the last error is raised.
    void reopen(const std::vector<QByteArray> &keys);
    void syncForeignKeys();
    bool referencedTablesExist();
    long classifyUpdateRefusal(const QString &sql, const std::vector<DbValue> &binds, const QString &table);
    qint64 referenceProblems(const QString &table);
    void refuseInsideTransaction(const QString &what) const;
    void checkSchemaVersion();
    // Tells the FileMovedHandler when the path no longer names the open file; returns what it names.
    PathState noticeIfMoved() noexcept;
    // Before a write commits: tells as noticeIfMoved, and refuses (3046) when the open file was
    // overwritten with another one, which the write would spoil.
    void checkBeforeCommit();
    // Before the first write of a transaction: tells and refuses it (3046) on an overwritten file,
    // before anything is journalled that a rollback would write back into the other file.
    void checkFirstWrite();
    // Notes which file the path names now (device, inode, first bytes), for pathState.
    void rememberFile() noexcept;
    // The file's first bytes as the open handle reads them: empty when the file is shorter,
    // nullopt when they cannot be read.
    std::optional<QByteArray> headBytes() const;

    sqlite3 *m_db = nullptr;
    QString m_path;
    QString m_canonicalPath;
    // The open file as rememberFile found it: its device and inode, and its first bytes (the
    // cipher's salt, which no two books share).
    quint64 m_device = 0;
    quint64 m_inode = 0;
    QByteArray m_head;
    std::optional<SchemaDef> m_schema;
    std::deque<TableDef> m_created;
    std::vector<int> m_savepoints;   // workspace levels this connection has savepoints for
    QByteArray m_keyDigest;          // to tell a real change of key; the key itself is not kept
    bool m_creating = false;         // the schema is being built: references are enforced once complete
    bool m_foreignKeysOn = false;
    quint64 m_generation = 0;
    int m_handlesOpened = 0;
    StatementCache m_statements;
    qint64 m_shapesSchemaVersion = -1;
    QHash<QString, std::shared_ptr<const TableShape>> m_shapes;    // by folded table name
    QHash<QString, IndexShape> m_indexShapes;                      // by folded "table\nindex"
    qint64 m_recordsAffected = 0;
    bool m_firstWriteChecked = false;   // in the outermost savepoint now open
};

}  // namespace db::detail
