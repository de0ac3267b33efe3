// The inside of a table cursor, shared by its navigation and its editing.
//
// The cursor keeps only the rowid of its current row and that row's key in the current order;
// every read looks at the live row (cached until the connection's data changes), and every move
// is one query for the next key. So statements, rollbacks and other cursors change rows under
// it, and a row deleted under it reads as "no current record" while moving on from it still works.
#pragma once

#include "db/databaseimpl.h"
#include "db/keyorder.h"
#include "db/recordset.h"
#include "db/tableshape.h"

#include <map>
#include <optional>

namespace db {

struct TableCursor::Impl {
    enum class Mode { None, AddNew, Edit };

    std::shared_ptr<Database> owner;
    std::shared_ptr<const detail::TableShape> shape;   // kept by the connection
    std::optional<detail::IndexShape> index;
    bool closed = false;

    // Position: on a row, or before the first (bof), past the last (eof), or nowhere (after a
    // failed seek).
    bool onRow = false;
    bool bof = true;
    bool eof = true;
    qint64 rowid = 0;
    std::vector<detail::DbValue> key;   // the current row's order terms, kept for moving on
    bool noMatch = false;

    Mode mode = Mode::None;
    qint64 editRowid = 0;
    std::map<int, detail::DbValue> buffer;   // column -> value set since AddNew/Edit
    std::optional<qint64> lastModified;

    // The live row, cached while the connection's data stays the same.
    quint64 cacheGeneration = 0;
    qint64 cacheRowid = 0;
    bool cacheValid = false;
    std::vector<detail::DbValue> cacheRow;

    detail::Connection &connection() const;
    QString quotedTable() const;
    // The current order, built once per index (a cursor moves many times in one order).
    const detail::KeyOrder &order() const;
    void setIndex(std::optional<detail::IndexShape> newIndex);
    mutable std::optional<detail::KeyOrder> cachedOrder;
    mutable QString rowSql;   // reads the whole row by rowid

    // Makes the first row of the query current (true), in the current order.
    bool fetch(const QString &where, const std::vector<detail::DbValue> &binds, bool ascending);
    void setNoRow(bool atBof, bool atEof);
    // The order terms of a row that still exists; false when it is gone.
    bool liveKey(qint64 id, std::vector<detail::DbValue> *out);
    // The whole live row (valid until the next read through this cursor); nullptr when it is gone.
    const std::vector<detail::DbValue> *liveRow(qint64 id);
    void cancelEdit();
    int column(const QString &name) const;   // raises 3265
    Variant typed(int column, const detail::DbValue &value) const;
    [[noreturn]] static void raiseNoCurrent();
};

}  // namespace db
