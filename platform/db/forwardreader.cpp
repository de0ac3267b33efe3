/*
 * Runs one query and reads its cells straight from the SQLite statement, with no copy of the rows.
 * The constructor translates the SQL, takes the statement from the connection's kept ones and
 * binds the parameters; Next steps it, and the typed getters then read the row it stands on. Each
 * getter reaches its cell through Impl, which checks the reader's state and the column first. Next
 * must have returned true before a cell is read.
 */
#include "db/forwardreader.h"
#include "db/cellkind.h"

#include "db/databaseimpl.h"
#include "db/jetsql.h"
#include "db/readhook.h"
#include "db/statement.h"

#include <sqlcipher/sqlite3.h>

#include <limits>
#include <optional>

namespace db {

// The reader is open while statement holds a value. onRow allows cell reads, and finished records
// that the rows have run out.
struct ForwardReader::Impl {
    std::optional<detail::Statement> statement;
    int columns = 0;
    bool onRow = false;
    bool finished = false;

    // The closed test comes first, so a read after Close reports the closed reader and not a
    // missing row.
    sqlite3_stmt *current(int column) const
    {
        if (!statement)
            detail::raise(Err::ObjectClosed, QStringLiteral("Object invalid or no longer set: the reader is closed."));
        if (!onRow)
            detail::raise(Err::NoCurrentRecord, QStringLiteral("No current record."));
        if (column < 0 || column >= columns)
            detail::raise(Err::ItemNotFound, QStringLiteral("Item %1 not found in this collection.").arg(column));
        return statement->handle();
    }

    // The cell as one value: each sqlite3_column_ call takes the connection's lock, the value's
    // own calls do not, and a long read asks several things of every cell.
    sqlite3_value *value(int column) const { return sqlite3_column_value(current(column), column); }

    qint64 integer(int column) const { return integerOf(value(column), column); }

    static qint64 integerOf(sqlite3_value *cell, int column)
    {
        // The type is tested before the value is fetched, because SQLite would otherwise turn Null
        // into 0 and the text "12abc" into 12 without an error.
        if (sqlite3_value_type(cell) != SQLITE_INTEGER)
            detail::raise(Err::ConversionError, QStringLiteral("Data type conversion error: column %1 is no number.")
                                                    .arg(column));
        return sqlite3_value_int64(cell);
    }
};

ForwardReader::ForwardReader(Database &database, const QString &sql, const Params &params)
    : d(std::make_unique<Impl>())
{
    detail::Connection &connection = database.d->open();
    const std::vector<detail::DbValue> binds = detail::storageOf(params);
    detail::noteRead();
    // Readers run the same few queries again and again (a pane's refresh): the connection's kept
    // statements spare preparing them each time.
    d->statement.emplace(connection.statements(), connection.handle(), detail::translateJetSql(sql));
    d->statement->bindAll(binds);
    d->columns = d->statement->columnCount();
    // Both tests are needed: an INSERT with a RETURNING clause has columns but writes, while a
    // BEGIN has none.
    if (!d->statement->readOnly() || d->columns == 0) {
        d->statement.reset();
        detail::raise(Err::InvalidOperation,
                      QStringLiteral("Invalid operation: a reader is opened on a query that returns rows."));
    }
}

ForwardReader::~ForwardReader() = default;

bool ForwardReader::Next()
{
    if (!d->statement)
        detail::raise(Err::ObjectClosed, QStringLiteral("Object invalid or no longer set: the reader is closed."));
    // SQLite restarts a finished statement when it is stepped again, so without this test a
    // further call would begin the rows anew.
    if (d->finished)
        return false;
    d->onRow = d->statement->step();
    d->finished = !d->onRow;
    return d->onRow;
}

int ForwardReader::FieldCount() const
{
    // The count is kept apart from the statement and still answers after Close.
    return d->columns;
}

bool ForwardReader::IsNull(int column) const
{
    return sqlite3_value_type(d->value(column)) == SQLITE_NULL;
}

ForwardReader::CellKind ForwardReader::Kind(int column, qint64 *integer) const
{
    return detail::cellKind(d->value(column), integer);
}

std::optional<qint64> ForwardReader::OptionalInteger(int column) const
{
    sqlite3_value *cell = d->value(column);
    // Null is taken out here because integerOf raises on it.
    if (sqlite3_value_type(cell) == SQLITE_NULL)
        return std::nullopt;
    return Impl::integerOf(cell, column);
}

qint64 ForwardReader::Integer(int column) const
{
    return d->integer(column);
}

Variant ForwardReader::LongOrNull(int column) const
{
    if (IsNull(column))
        return Variant::null();
    const qint64 value = d->integer(column);
    // Raises instead of cutting the value down: 2147483647 passes, 2147483648 does not.
    if (value < std::numeric_limits<qint32>::min() || value > std::numeric_limits<qint32>::max())
        detail::raise(Err::ConversionError, QStringLiteral("Data type conversion error: %1 is no Long.").arg(value));
    return Variant::fromLong(static_cast<qint32>(value));
}

QString ForwardReader::Text(int column) const
{
    sqlite3_value *cell = d->value(column);
    // The text is asked for before its length: this call converts the cell to UTF-8, and the byte
    // count then refers to that form. An integer cell 42 reads as "42".
    const auto *text = reinterpret_cast<const char *>(sqlite3_value_text(cell));
    return QString::fromUtf8(text, sqlite3_value_bytes(cell));
}

QByteArrayView ForwardReader::Utf8(int column) const
{
    sqlite3_value *cell = d->value(column);
    const auto *text = reinterpret_cast<const char *>(sqlite3_value_text(cell));
    return QByteArrayView(text, sqlite3_value_bytes(cell));
}

double ForwardReader::Real(int column) const
{
    sqlite3_value *cell = d->value(column);
    const int type = sqlite3_value_type(cell);
    if (type == SQLITE_NULL)
        return 0;
    // An integer is taken as stored, so a Currency of 12.5 comes back as 125000.
    if (type != SQLITE_INTEGER && type != SQLITE_FLOAT)
        detail::raise(Err::ConversionError,
                      QStringLiteral("Data type conversion error: column %1 is no number.").arg(column));
    return sqlite3_value_double(cell);
}

Currency ForwardReader::CurrencyValue(int column) const
{
    return Currency::fromRaw(d->integer(column));
}

void ForwardReader::Close()
{
    // Closing twice does no harm, as resetting an empty optional does nothing.
    d->statement.reset();
    d->onRow = false;
}

}  // namespace db
