// What a table cursor needs to know of its table: the columns (with their described fields),
// the primary key and the fields of any index chosen by its constraint name.
#pragma once

#include "db/dbschema.h"

#include <QString>
#include <optional>
#include <vector>

namespace db::detail {

class Connection;

struct ColumnShape {
    QString name;
    std::optional<FieldDef> field;   // absent for a table the layer has no description of
    bool notNull = false;
};

struct IndexShape {
    QString name;
    std::vector<int> columns;   // positions in TableShape::columns, in index order
    bool rowidKey = false;      // the key is the rowid itself (a Counter primary key)
    bool unique = false;        // no two rows share a key (the primary key, unique indexes)
};

class TableShape {
public:
    // Raises 3078 for a table that does not exist.
    static TableShape load(Connection &connection, const QString &tableName);

    const QString &name() const { return m_name; }
    const std::vector<ColumnShape> &columns() const { return m_columns; }
    int columnIndex(const QString &name) const;   // case-insensitive; -1 when none
    int rowidColumn() const { return m_rowidColumn; }
    const std::optional<IndexShape> &primaryIndex() const { return m_primary; }
    // "PrimaryIndex" (or the primary key's own name) or the name of an index on this table;
    // anything else raises 3015.
    IndexShape index(Connection &connection, const QString &indexName) const;

private:
    QString m_name;
    std::vector<ColumnShape> m_columns;
    std::optional<IndexShape> m_primary;
    int m_rowidColumn = -1;
};

}  // namespace db::detail
