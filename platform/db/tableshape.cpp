/*
 * Reads the shape of an existing table from SQLite's catalogue and joins it with the description
 * the connection holds, if there is one. load settles the stored table name, walks the columns
 * once while collecting the key's parts, and builds the primary key last. index answers for the
 * primary key from what load kept and asks the database about other indexes. Keys refer to columns
 * by their position in m_columns, so that order must stay as it was read.
 */
#include "db/tableshape.h"

#include "db/connection.h"
#include "db/database.h"
#include "db/sqlident.h"
#include "db/statement.h"

#include <algorithm>
#include <utility>

namespace db::detail {

TableShape TableShape::load(Connection &connection, const QString &tableName)
{
    TableShape shape;
    {
        Statement find(connection.handle(),
                       QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' AND name = ? COLLATE NOCASE"));
        find.bindAll({DbValue::ofText(tableName)});
        if (!find.step()) {
            raise(Err::NoSuchTable,
                  QStringLiteral("The database engine cannot find the input table or query '%1'.").arg(tableName));
        }
        // Keeps the stored spelling, so a request for "orders" goes on as "Orders" in the lookups
        // and messages that follow.
        shape.m_name = find.column(0).text;
    }
    const TableDef *def = connection.tableDef(shape.m_name);

    std::vector<std::pair<int, int>> keyParts;   // (position in the key, column)
    QString keyType;
    Statement info(connection.handle(), QStringLiteral("PRAGMA table_info(%1)").arg(quoteIdent(shape.m_name)));
    while (info.step()) {
        ColumnShape column;
        // table_info gives the name in column 1, the declared type in 2, the NOT NULL flag in 3
        // and the place in the key in 5.
        column.name = info.column(1).text;
        column.notNull = info.column(3).integer != 0;
        if (def) {
            for (const FieldDef &f : def->fields) {
                if (f.name.compare(column.name, Qt::CaseInsensitive) == 0) {
                    column.field = f;
                    break;
                }
            }
        }
        // Counts from 1 in key order; 0 means the column is not in the key.
        const int pk = static_cast<int>(info.column(5).integer);
        if (pk > 0) {
            keyParts.emplace_back(pk, static_cast<int>(shape.m_columns.size()));
            // Holds the type of the last key column met, which is enough because it is read only
            // for a key of one column.
            keyType = info.column(2).text;
        }
        shape.m_columns.push_back(std::move(column));
    }

    if (!keyParts.empty()) {
        // Rows come in table order, not key order. For columns A, B and a key on (B, A) the pairs
        // are (2, 0) and (1, 1); sorted, they give the columns 1, 0.
        std::sort(keyParts.begin(), keyParts.end());
        IndexShape primary;
        primary.name = QStringLiteral("PrimaryIndex");
        primary.unique = true;
        if (def) {
            for (const ConstraintDef &c : def->constraints) {
                if (c.kind == ConstraintKind::PrimaryKey)
                    primary.name = c.name;
            }
        }
        for (const auto &part : keyParts)
            primary.columns.push_back(part.second);
        // A single INTEGER key column is SQLite's alias of the rowid.
        primary.rowidKey = keyParts.size() == 1 && keyType.compare(QLatin1String("INTEGER"), Qt::CaseInsensitive) == 0;
        if (primary.rowidKey) {
            shape.m_rowidColumn = primary.columns.front();
            // table_info reports no NOT NULL for a rowid alias declared without the clause, as
            // columnSql does for a Counter, yet its stored value is never Null.
            shape.m_columns[static_cast<size_t>(shape.m_rowidColumn)].notNull = true;
        }
        shape.m_primary = primary;
    }
    return shape;
}

int TableShape::columnIndex(const QString &name) const
{
    for (size_t i = 0; i < m_columns.size(); ++i) {
        if (m_columns[i].name == name)   // the usual spelling first: far cheaper
            return static_cast<int>(i);
    }
    for (size_t i = 0; i < m_columns.size(); ++i) {
        if (m_columns[i].name.compare(name, Qt::CaseInsensitive) == 0)
            return static_cast<int>(i);
    }
    return -1;
}

IndexShape TableShape::index(Connection &connection, const QString &indexName) const
{
    // Comes first because a rowid key has no entry in index_list, and another key's automatic
    // index is skipped below.
    if (m_primary && m_primary->name.compare(indexName, Qt::CaseInsensitive) == 0)
        return *m_primary;
    // Index names are global in SQLite, so the name is looked up among this table's indexes only.
    QString found;
    bool unique = false;
    {
        Statement list(connection.handle(), QStringLiteral("PRAGMA index_list(%1)").arg(quoteIdent(m_name)));
        while (list.step()) {
            const QString name = list.column(1).text;
            if (name.compare(indexName, Qt::CaseInsensitive) == 0 && !name.startsWith(QLatin1String("sqlite_autoindex_"))) {
                found = name;
                unique = list.column(2).integer != 0;
                break;
            }
        }
    }
    if (found.isEmpty())
        raise(Err::NotAnIndex, QStringLiteral("'%1' isn't an index in table '%2'.").arg(indexName, m_name));
    IndexShape index;
    index.name = found;
    index.unique = unique;
    Statement info(connection.handle(), QStringLiteral("PRAGMA index_info(%1)").arg(quoteIdent(found)));
    while (info.step()) {
        // An index on an expression has no column name to give, so it cannot be described by
        // positions and is refused.
        const int column = columnIndex(info.column(2).text);
        if (column < 0)
            raise(Err::NotAnIndex, QStringLiteral("The index '%1' is not on fields of table '%2'.").arg(found, m_name));
        index.columns.push_back(column);
    }
    return index;
}

}  // namespace db::detail
