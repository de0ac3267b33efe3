// The table shapes a connection keeps for its cursors: opening a cursor is frequent (a record
// operation opens several), and reading the table's columns and indexes each time cost more than
// the seek the cursor was opened for.
#include "db/connection.h"

#include "db/statement.h"

namespace db::detail {

void Connection::checkSchemaVersion()
{
    // Covers schema changes made past the layer (through the raw handle) as well.
    Statement version(m_statements, m_db, QStringLiteral("PRAGMA schema_version"));
    const qint64 current = version.step() ? version.column(0).integer : -1;
    if (current != m_shapesSchemaVersion) {
        forgetShapes();
        m_shapesSchemaVersion = current;
    }
}

std::shared_ptr<const TableShape> Connection::tableShape(const QString &tableName)
{
    checkSchemaVersion();
    const QString key = tableName.toCaseFolded();
    const auto it = m_shapes.constFind(key);
    if (it != m_shapes.constEnd())
        return it.value();
    auto shape = std::make_shared<const TableShape>(TableShape::load(*this, tableName));
    m_shapes.insert(key, shape);
    return shape;
}

IndexShape Connection::indexShape(const TableShape &table, const QString &indexName)
{
    checkSchemaVersion();
    const QString key = table.name().toCaseFolded() + QLatin1Char('\n') + indexName.toCaseFolded();
    const auto it = m_indexShapes.constFind(key);
    if (it != m_indexShapes.constEnd())
        return it.value();
    IndexShape index = table.index(*this, indexName);
    m_indexShapes.insert(key, index);
    return index;
}

void Connection::forgetShapes() noexcept
{
    m_shapes.clear();
    m_indexShapes.clear();
    m_shapesSchemaVersion = -1;
}

}  // namespace db::detail
