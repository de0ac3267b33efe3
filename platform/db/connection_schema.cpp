// Creating tables on a connection, and switching reference checks on once a new file's
// schema is complete.
#include "db/connection.h"

#include "db/database.h"
#include "db/sqlident.h"
#include "db/statement.h"
#include "db/tableddl.h"

#include <QSet>

#include <sqlcipher/sqlite3.h>

namespace db::detail {

void Connection::createTable(const TableDef &def)
{
    const QStringList statements = tableStatements(def);
    {
        Statement exists(m_db, QStringLiteral("SELECT 1 FROM sqlite_master WHERE name = ? COLLATE NOCASE"));
        exists.bindAll({DbValue::ofText(def.name)});
        if (exists.step())
            raise(Err::TableExists, QStringLiteral("Table or index '%1' already exists.").arg(def.name));
    }
    // The table and its indexes appear together or not at all.
    exec(QStringLiteral("SAVEPOINT cwl_ddl"));
    try {
        for (const QString &sql : statements)
            exec(sql);
        exec(QStringLiteral("RELEASE cwl_ddl"));
    } catch (...) {
        sqlite3_exec(m_db, "ROLLBACK TO cwl_ddl; RELEASE cwl_ddl", nullptr, nullptr, nullptr);
        forgetShapes();
        throw;
    }
    m_created.push_back(def);
    forgetShapes();
    touch();
    syncForeignKeys();
}

// PRAGMA foreign_keys does nothing inside a transaction, so a change waits until the workspace
// is idle (workspaceIdle). A file being created enforces references once there are tables and
// every table referred to exists; an opened file always does.
void Connection::syncForeignKeys()
{
    if (!m_db || !sqlite3_get_autocommit(m_db))
        return;
    const bool wanted = !m_creating || referencedTablesExist();
    if (wanted == m_foreignKeysOn)
        return;
    exec(wanted ? QStringLiteral("PRAGMA foreign_keys = ON") : QStringLiteral("PRAGMA foreign_keys = OFF"));
    m_foreignKeysOn = wanted;
    // Once complete, a new file is like any opened one: enforcement is not switched off again.
    if (wanted)
        m_creating = false;
}

bool Connection::referencedTablesExist()
{
    QSet<QString> tables;
    {
        Statement list(m_db, QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' "
                                            "AND substr(name, 1, 7) <> 'sqlite_'"));
        while (list.step())
            tables.insert(list.column(0).text.toLower());
    }
    if (tables.isEmpty())
        return false;
    for (const QString &table : std::as_const(tables)) {
        Statement refs(m_db, QStringLiteral("PRAGMA foreign_key_list(%1)").arg(quoteIdent(table)));
        while (refs.step()) {
            if (!tables.contains(refs.column(2).text.toLower()))
                return false;
        }
    }
    return true;
}

}  // namespace db::detail
