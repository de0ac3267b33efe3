// Table cursors: opening, the current index, moving, seeking and reading the live row.
#include "db/tablecursorimpl.h"

#include "db/sqlident.h"
#include "db/readhook.h"
#include "db/statement.h"

#include <sqlcipher/sqlite3.h>

namespace db {

using detail::DbValue;

// ---- Impl ----

detail::Connection &TableCursor::Impl::connection() const
{
    // Methods call this first even when they ignore the result, so that a closed cursor raises
    // before an edit is dropped or the position changes.
    if (closed || !owner)
        detail::raise(Err::ObjectClosed, QStringLiteral("Object invalid or no longer set: the cursor is closed."));
    return owner->d->open();
}

QString TableCursor::Impl::quotedTable() const
{
    return detail::quoteIdent(shape->name());
}

// The cached order is built from the index, so the two change together here; assigning index alone
// would leave moves running in the old order.
void TableCursor::Impl::setIndex(std::optional<detail::IndexShape> newIndex)
{
    index = std::move(newIndex);
    cachedOrder.reset();
}

// Turns the index into order terms, with nullable running parallel to them. An index on A gives A,
// rowid: the rowid gives rows with equal A a fixed sequence, so that a move neither skips nor
// repeats one. Without an index rowid is the only term, and an index marked rowidKey gets no extra
// one.
const detail::KeyOrder &TableCursor::Impl::order() const
{
    if (cachedOrder)
        return *cachedOrder;
    QStringList terms;
    std::vector<bool> nullable;
    bool rowidLast = true;
    bool unique = false;
    if (index) {
        unique = index->unique;
        for (int c : index->columns) {
            const detail::ColumnShape &column = shape->columns()[static_cast<size_t>(c)];
            terms << detail::quoteIdent(column.name);
            nullable.push_back(!column.notNull);
        }
        rowidLast = !index->rowidKey;
    }
    if (rowidLast) {
        terms << QStringLiteral("rowid");
        nullable.push_back(false);
    }
    cachedOrder.emplace(terms, nullable, unique);
    return *cachedOrder;
}

// Column 0 is the rowid and the order terms follow, hence i + 1 below. When no row is found the
// position stays untouched, so a caller can try another condition or set the end flags itself.
bool TableCursor::Impl::fetch(const QString &where, const std::vector<DbValue> &binds, bool ascending)
{
    const detail::KeyOrder &keys = order();
    QString sql = QStringLiteral("SELECT rowid, %1 FROM %2").arg(keys.selectList(), quotedTable());
    if (!where.isEmpty())
        sql += QStringLiteral(" WHERE ") + where;
    sql += QStringLiteral(" ORDER BY %1 LIMIT 1").arg(keys.orderBy(ascending));
    detail::Connection &c = connection();
    detail::Statement statement(c.statements(), c.handle(), sql);
    statement.bindAll(binds);
    if (!statement.step())
        return false;
    rowid = statement.column(0).integer;
    key.clear();
    for (int i = 0; i < keys.termCount(); ++i)
        key.push_back(statement.column(i + 1));
    onRow = true;
    bof = false;
    eof = false;
    return true;
}

void TableCursor::Impl::setNoRow(bool atBof, bool atEof)
{
    onRow = false;
    bof = atBof;
    eof = atEof;
}

// Clears out only once the row is found. MoveNext and MovePrevious pass the cursor's own key and
// rely on it keeping its old terms when the row is gone.
bool TableCursor::Impl::liveKey(qint64 id, std::vector<DbValue> *out)
{
    const detail::KeyOrder &keys = order();
    detail::Connection &c = connection();
    detail::Statement statement(c.statements(), c.handle(),
                                QStringLiteral("SELECT %1 FROM %2 WHERE rowid = ?").arg(keys.selectList(), quotedTable()));
    statement.bindAll({DbValue::ofInteger(id)});
    if (!statement.step())
        return false;
    out->clear();
    for (int i = 0; i < keys.termCount(); ++i)
        out->push_back(statement.column(i));
    return true;
}

const std::vector<DbValue> *TableCursor::Impl::liveRow(qint64 id)
{
    detail::Connection &c = connection();
    const quint64 generation = c.generation();
    // Several fields of one row cost a single query: the copy serves as long as both the rowid and
    // the connection's generation match.
    if (cacheValid && cacheGeneration == generation && cacheRowid == id)
        return &cacheRow;
    // Columns are read in table order, whatever the index, so a column number from the shape is
    // also the position in cacheRow and the text outlives a change of index.
    if (rowSql.isEmpty()) {
        QStringList columns;
        for (const detail::ColumnShape &column : shape->columns())
            columns << detail::quoteIdent(column.name);
        rowSql = QStringLiteral("SELECT %1 FROM %2 WHERE rowid = ?").arg(columns.join(QLatin1String(", ")), quotedTable());
    }
    const int columnCount = static_cast<int>(shape->columns().size());
    detail::Statement statement(c.statements(), c.handle(), rowSql);
    statement.bindAll({DbValue::ofInteger(id)});
    if (!statement.step()) {
        cacheValid = false;
        return nullptr;
    }
    cacheRow.clear();
    for (int i = 0; i < columnCount; ++i)
        cacheRow.push_back(statement.column(i));
    cacheRowid = id;
    cacheGeneration = generation;
    cacheValid = true;
    return &cacheRow;
}

void TableCursor::Impl::cancelEdit()
{
    mode = Mode::None;
    buffer.clear();
}

int TableCursor::Impl::column(const QString &name) const
{
    const int c = shape->columnIndex(name);
    if (c < 0) {
        detail::raise(Err::ItemNotFound,
                      QStringLiteral("Item '%1' not found in this collection (table '%2').").arg(name, shape->name()));
    }
    return c;
}

Variant TableCursor::Impl::typed(int c, const DbValue &value) const
{
    // A column without a field definition is converted by its stored value alone.
    const std::optional<FieldDef> &field = shape->columns()[static_cast<size_t>(c)].field;
    return field ? detail::variantForField(*field, value) : detail::variantOf(value);
}

void TableCursor::Impl::raiseNoCurrent()
{
    detail::raise(Err::NoCurrentRecord, QStringLiteral("No current record."));
}

// ---- opening ----

std::unique_ptr<TableCursor> Database::OpenTable(const QString &tableName)
{
    detail::Connection &c = d->open();
    std::unique_ptr<TableCursor> cursor(new TableCursor());
    // The cursor shares ownership of the database and keeps it alive until Close or its own
    // destruction. The Database must itself be held by a shared_ptr, or shared_from_this throws.
    cursor->d->owner = shared_from_this();
    cursor->d->shape = c.tableShape(tableName);
    cursor->d->setIndex(cursor->d->shape->primaryIndex());
    cursor->MoveFirst();
    return cursor;
}

TableCursor::TableCursor() : d(std::make_unique<Impl>()) {}
TableCursor::~TableCursor() = default;

QString TableCursor::TableName() const
{
    return d->shape->name();
}

// Shape and index are kept, so TableName and Index still answer afterwards, while whatever goes
// through connection() raises.
void TableCursor::Close()
{
    d->cancelEdit();
    d->closed = true;
    d->owner.reset();
    d->onRow = false;
}

// ---- index ----

void TableCursor::SetIndex(const QString &indexName)
{
    detail::Connection &c = d->connection();
    d->cancelEdit();
    // An empty name means plain rowid order. If the row is gone, its kept key fits only the old
    // order, so the cursor ends up nowhere: MoveNext and MovePrevious raise until a seek, a
    // bookmark, MoveFirst or MoveLast finds a row.
    if (indexName.isEmpty())
        d->setIndex(std::nullopt);
    else
        d->setIndex(c.indexShape(*d->shape, indexName));
    // The current row stays current; its key is read again in the new order.
    if (d->onRow && !d->liveKey(d->rowid, &d->key))
        d->setNoRow(false, false);
}

QString TableCursor::Index() const
{
    return d->index ? d->index->name : QString();
}

void TableCursor::Seek(const Params &values)
{
    d->connection();
    d->cancelEdit();
    if (!d->index)
        detail::raise(Err::NoCurrentIndex, QStringLiteral("Operation invalid without a current index."));
    const std::vector<int> &columns = d->index->columns;
    // An index on four columns takes at most three values, one on two columns at most two. Fewer
    // values than columns match on the leading ones, and the first such row in index order becomes
    // current.
    const size_t usable = std::min<size_t>(3, columns.size());
    if (values.empty() || values.size() > usable) {
        detail::raise(Err::InvalidArgument, QStringLiteral("Seek takes one to %1 values on index '%2'.")
                                                .arg(usable)
                                                .arg(d->index->name));
    }
    QStringList conditions;
    std::vector<DbValue> binds;
    for (size_t i = 0; i < values.size(); ++i) {
        const detail::ColumnShape &column = d->shape->columns()[static_cast<size_t>(columns[i])];
        const DbValue value = column.field ? detail::seekValueForField(*column.field, values[i]) : detail::storageOf(values[i]);
        // In SQL "= NULL" is never true, so a null needs IS NULL and adds no bind. Values 5 and
        // Null on columns A and B give "A" = ? AND "B" IS NULL with one bind, which keeps marks
        // and binds equal in number.
        if (value.isNull()) {
            conditions << detail::quoteIdent(column.name) + QLatin1String(" IS NULL");
        } else {
            conditions << detail::quoteIdent(column.name) + QLatin1String(" = ?");
            binds.push_back(value);
        }
    }
    detail::noteRead();
    // A failed seek also gives up the former position. Moves don't touch noMatch, so it keeps
    // telling of the last seek that ran.
    d->noMatch = !d->fetch(conditions.join(QLatin1String(" AND ")), binds, true);
    if (d->noMatch)
        d->setNoRow(false, false);
}

bool TableCursor::NoMatch() const
{
    return d->noMatch;
}

// ---- moving ----

void TableCursor::MoveFirst()
{
    d->connection();
    d->cancelEdit();
    detail::noteRead();
    // No row at all means an empty table, the one case where both flags are set.
    if (!d->fetch(QString(), {}, true))
        d->setNoRow(true, true);
}

void TableCursor::MoveLast()
{
    d->connection();
    d->cancelEdit();
    detail::noteRead();
    if (!d->fetch(QString(), {}, false))
        d->setNoRow(true, true);
}

void TableCursor::MoveNext()
{
    d->connection();
    d->cancelEdit();
    if (!d->onRow) {
        // Only bof set means before the first row, so moving on lands on it. Both flags set (empty
        // table), only eof (already past the end) or neither (nowhere) leave nothing to move from,
        // and raise.
        if (d->bof && !d->eof) {
            MoveFirst();
            return;
        }
        Impl::raiseNoCurrent();
    }
    detail::noteRead();
    // From the live key when the row is still there (it may have moved), else from the kept one.
    d->liveKey(d->rowid, &d->key);
    // The first condition that finds a row ends the move, so the nearest rows must come first. In
    // the order A, rowid with key (5, 12), rows with A = 5 and a higher rowid have to be tried
    // before those with A above 5.
    for (const detail::KeyOrder::Condition &step : d->order().beyond(d->key, true)) {
        if (d->fetch(step.where, step.binds, true))
            return;
    }
    d->setNoRow(false, true);
}

void TableCursor::MovePrevious()
{
    d->connection();
    d->cancelEdit();
    if (!d->onRow) {
        // The mirror of MoveNext: from past the end, a step back lands on the last row.
        if (d->eof && !d->bof) {
            MoveLast();
            return;
        }
        Impl::raiseNoCurrent();
    }
    detail::noteRead();
    d->liveKey(d->rowid, &d->key);
    for (const detail::KeyOrder::Condition &step : d->order().beyond(d->key, false)) {
        if (d->fetch(step.where, step.binds, false))
            return;
    }
    d->setNoRow(true, false);
}

bool TableCursor::AtEOF() const
{
    return d->eof;
}

bool TableCursor::AtBOF() const
{
    return d->bof;
}

long TableCursor::RecordCount() const
{
    detail::Statement statement(d->connection().handle(), QStringLiteral("SELECT count(*) FROM %1").arg(d->quotedTable()));
    statement.step();
    return static_cast<long>(statement.column(0).integer);
}

// ---- reading ----

Variant TableCursor::Fields(const QString &name) const
{
    d->connection();
    const int c = d->column(name);
    // A value set during the edit is read back before it is written. A field not yet set reads as
    // Null in AddNew, even if the table would give it a default, and comes from the live row in
    // Edit.
    if (d->mode != Impl::Mode::None) {
        const auto it = d->buffer.find(c);
        if (it != d->buffer.end())
            return d->typed(c, it->second);
        if (d->mode == Impl::Mode::AddNew)
            return Variant::null();
    }
    const qint64 id = d->mode == Impl::Mode::Edit ? d->editRowid : d->rowid;
    if (d->mode == Impl::Mode::None && !d->onRow)
        Impl::raiseNoCurrent();
    const std::vector<DbValue> *row = d->liveRow(id);
    if (!row)
        Impl::raiseNoCurrent();
    return d->typed(c, (*row)[static_cast<size_t>(c)]);
}

// ---- bookmarks ----

Bookmark TableCursor::LastModified() const
{
    d->connection();
    if (!d->lastModified)
        Impl::raiseNoCurrent();
    return *d->lastModified;
}

Bookmark TableCursor::GetBookmark() const
{
    d->connection();
    if (!d->onRow)
        Impl::raiseNoCurrent();
    return d->rowid;
}

void TableCursor::SetBookmark(Bookmark bookmark)
{
    d->connection();
    d->cancelEdit();
    // Read into a local key first, so a bookmark of a deleted row raises with the position
    // unchanged, though a pending edit is already dropped.
    std::vector<DbValue> key;
    if (!d->liveKey(bookmark, &key))
        detail::raise(Err::RecordDeleted, QStringLiteral("Record is deleted."));
    d->rowid = bookmark;
    d->key = key;
    d->onRow = true;
    d->bof = false;
    d->eof = false;
}

}  // namespace db
