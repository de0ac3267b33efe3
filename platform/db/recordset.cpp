/*
 * Runs a query to its end at open and keeps the cells in memory, so later moves and reads work on
 * that copy alone. Opening translates and binds the SQL, refuses statements that write or return
 * no columns, pairs columns with table fields where it can, and then steps through the rows. Reads
 * go through one checked cell lookup, then conversion by field type. The position runs from -1 to
 * the row count, and both end tests derive from it.
 */
#include "db/recordset.h"

#include "db/databaseimpl.h"
#include "db/jetsql.h"
#include "db/readhook.h"
#include "db/statement.h"

#include <optional>

namespace db {

struct Recordset::Impl {
    std::vector<QString> names;
    std::vector<std::optional<FieldDef>> fields;   // the field of a plain column, when described
    // The rows one after another, names.size() cells each: one allocation for the whole
    // snapshot rather than one per row.
    std::vector<detail::DbValue> cells;
    long rowCount = 0;
    long position = -1;   // -1 before the first row; rowCount past the last
    bool closed = false;

    void checkOpen() const
    {
        if (closed)
            detail::raise(Err::ObjectClosed, QStringLiteral("Object invalid or no longer set: the recordset is closed."));
    }

    // With duplicate names the leftmost wins; the others can be reached by position. An exact
    // match beats an earlier name that differs in case.
    int columnIndex(const QString &name) const
    {
        checkOpen();
        // Callers nearly always spell the name as the query does: the exact comparison is much
        // cheaper, and this runs for every field of every row.
        for (size_t i = 0; i < names.size(); ++i) {
            if (names[i] == name)
                return static_cast<int>(i);
        }
        for (size_t i = 0; i < names.size(); ++i) {
            if (names[i].compare(name, Qt::CaseInsensitive) == 0)
                return static_cast<int>(i);
        }
        detail::raise(Err::ItemNotFound, QStringLiteral("Item '%1' not found in this collection.").arg(name));
    }

    // The reference points into cells and lasts until Close clears them.
    const detail::DbValue &cell(int column) const
    {
        checkOpen();
        if (column < 0 || column >= static_cast<int>(names.size()))
            detail::raise(Err::ItemNotFound, QStringLiteral("Item %1 not found in this collection.").arg(column));
        if (position < 0 || position >= rowCount)
            detail::raise(Err::NoCurrentRecord, QStringLiteral("No current record."));
        // With 3 columns, row 2 and column 1 give cell 2 * 3 + 1 = 7.
        return cells[static_cast<size_t>(position) * names.size() + static_cast<size_t>(column)];
    }

    Variant typed(int column) const
    {
        const detail::DbValue &value = cell(column);
        const std::optional<FieldDef> &field = fields[static_cast<size_t>(column)];
        return field ? detail::variantForField(*field, value) : detail::variantOf(value);
    }
};

std::unique_ptr<Recordset> Database::OpenRecordset(const QString &sql, const Params &params)
{
    detail::Connection &c = d->open();
    const QString text = detail::translateJetSql(sql);
    const std::vector<detail::DbValue> binds = detail::storageOf(params);
    detail::noteRead();
    detail::Statement statement(c.statements(), c.handle(), text);
    statement.bindAll(binds);
    // Tested before the first step, so a statement that would write is refused without having run.
    if (!statement.readOnly() || statement.columnCount() == 0) {
        detail::raise(Err::InvalidOperation,
                      QStringLiteral("Invalid operation: a recordset is opened on a query that returns rows."));
    }

    std::unique_ptr<Recordset> rs(new Recordset());
    Recordset::Impl &r = *rs->d;
    const int columns = statement.columnCount();
    for (int i = 0; i < columns; ++i) {
        r.names.push_back(statement.columnName(i));
        const TableDef *table = c.tableDef(statement.columnTable(i));
        const QString origin = statement.columnOrigin(i);
        std::optional<FieldDef> field;
        // Matched by the column's origin, not its result name, so an aliased column still finds
        // its field.
        if (table && !origin.isEmpty()) {
            for (const FieldDef &f : table->fields) {
                if (f.name.compare(origin, Qt::CaseInsensitive) == 0) {
                    field = f;
                    break;
                }
            }
        }
        // Pushed even when empty, because typed() uses the same index for names and fields.
        r.fields.push_back(field);
    }
    while (statement.step()) {
        for (int i = 0; i < columns; ++i)
            r.cells.push_back(statement.column(i));
        ++r.rowCount;
    }
    // A recordset with rows opens on the first one, so no MoveFirst is needed before reading.
    r.position = r.rowCount == 0 ? -1 : 0;
    return rs;
}

Recordset::Recordset() : d(std::make_unique<Impl>()) {}
Recordset::~Recordset() = default;

bool Recordset::AtEOF() const
{
    // The row count is tested on its own because an empty recordset sits at -1, which the position
    // test alone would not call the end.
    return d->rowCount == 0 || d->position >= d->rowCount;
}

bool Recordset::AtBOF() const
{
    return d->rowCount == 0 || d->position < 0;
}

void Recordset::MoveFirst()
{
    d->checkOpen();
    d->position = d->rowCount == 0 ? -1 : 0;
}

void Recordset::MoveLast()
{
    d->checkOpen();
    // With no rows this gives -1, the same resting place MoveFirst uses.
    d->position = d->rowCount - 1;
}

void Recordset::MoveNext()
{
    d->checkOpen();
    // Moving on from the last row is allowed and leaves the position at the row count; the next
    // call raises. From before the first row it moves onto row 0.
    if (AtEOF())
        detail::raise(Err::NoCurrentRecord, QStringLiteral("No current record."));
    ++d->position;
}

void Recordset::MovePrevious()
{
    d->checkOpen();
    // From past the end this returns to the last row; from the first row it goes to -1, and a
    // further call raises.
    if (AtBOF())
        detail::raise(Err::NoCurrentRecord, QStringLiteral("No current record."));
    --d->position;
}

long Recordset::RecordCount() const
{
    d->checkOpen();
    return d->rowCount;
}

int Recordset::FieldCount() const
{
    d->checkOpen();
    return static_cast<int>(d->names.size());
}

QString Recordset::FieldName(int index) const
{
    d->checkOpen();
    if (index < 0 || index >= static_cast<int>(d->names.size()))
        detail::raise(Err::ItemNotFound, QStringLiteral("Item %1 not found in this collection.").arg(index));
    return d->names[static_cast<size_t>(index)];
}

Variant Recordset::Fields(const QString &name) const
{
    // The name is looked up first, so an unknown name is reported even when there is no current
    // row.
    return d->typed(d->columnIndex(name));
}

Variant Recordset::Fields(int index) const
{
    return d->typed(index);
}

Variant Recordset::CurrencyField(const QString &name) const
{
    // Takes the raw cell and skips typed(), so the column's field type plays no part.
    return detail::currencyOf(d->cell(d->columnIndex(name)));
}

void Recordset::Close()
{
    // Moves and reads raise from here on. AtEOF and AtBOF do not check the flag, but the zero row
    // count makes both true, so a loop that tests for the end stops. A second Close changes
    // nothing.
    d->closed = true;
    d->cells.clear();
    // clear() alone keeps the allocation; this asks for the snapshot's memory to be released while
    // the object lives on.
    d->cells.shrink_to_fit();
    d->rowCount = 0;
}

}  // namespace db
