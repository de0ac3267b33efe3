#include "db/rowvisit.h"

#include "db/cellkind.h"

#include "db/databaseimpl.h"
#include "db/jetsql.h"
#include "db/readhook.h"
#include "db/statement.h"

#include <sqlcipher/sqlite3.h>

#include <exception>
#include <utility>

namespace db {

namespace {

constexpr char kVisitFunction[] = "cwl_visit_row";

// The pass under way on this thread: a connection is used only by the thread that opened it, and
// the function runs only inside that connection's step.
struct Pass {
    const std::function<void(const RowCells &)> *visit = nullptr;
    std::exception_ptr error;
};
thread_local Pass *t_pass = nullptr;

// Hands the row's cells to the pass and keeps it from the query's result: every row is false.
void visitRow(sqlite3_context *context, int argc, sqlite3_value **argv)
{
    Pass *pass = t_pass;
    if (!pass) {
        sqlite3_result_error(context, "no pass over the rows is under way", -1);
        return;
    }
    try {
        (*pass->visit)(RowCells(argv, argc));
    } catch (...) {
        pass->error = std::current_exception();
        sqlite3_result_error(context, "the pass over the rows was ended", -1);
        return;
    }
    sqlite3_result_int(context, 0);
}

}  // namespace

sqlite3_value *RowCells::at(int cell) const
{
    if (Q_UNLIKELY(cell < 0 || cell >= m_count))
        detail::raise(Err::ItemNotFound, QStringLiteral("Item %1 not found in this collection.").arg(cell));
    return m_cells[cell];
}

ForwardReader::CellKind RowCells::Kind(int cell, qint64 *integer) const
{
    return detail::cellKind(at(cell), integer);
}

double RowCells::Real(int cell) const
{
    sqlite3_value *value = at(cell);
    const int type = sqlite3_value_type(value);
    if (type == SQLITE_NULL)
        return 0;
    if (type != SQLITE_INTEGER && type != SQLITE_FLOAT)
        detail::raise(Err::ConversionError, QStringLiteral("Data type conversion error: cell %1 is no number.").arg(cell));
    return sqlite3_value_double(value);
}

struct RowVisit {
    static void run(Database &database, const QString &table, const QStringList &cells, const Params &params,
                    const std::function<void(const RowCells &)> &visit)
    {
        detail::Connection &connection = database.d->open();
        const std::vector<detail::DbValue> binds = detail::storageOf(params);
        detail::noteRead();
        // No row passes the condition, so the one step reads the whole table; the order by rowid
        // is the table's own, which a plan that sorted would not keep (checked below).
        const QString sql = QStringLiteral("SELECT 0 FROM %1 WHERE %2(%3) ORDER BY rowid")
                                .arg(table, QLatin1String(kVisitFunction), cells.join(QLatin1String(", ")));
        detail::Statement statement(connection.statements(), connection.handle(), detail::translateJetSql(sql));
        statement.bindAll(binds);
        if (!statement.readOnly())
            detail::raise(Err::InvalidOperation, QStringLiteral("Invalid operation: a pass over rows that writes."));
        sqlite3_stmt *handle = statement.handle();
        sqlite3_stmt_status(handle, SQLITE_STMTSTATUS_SORT, 1);
        Pass pass;
        pass.visit = &visit;
        Pass *outer = std::exchange(t_pass, &pass);
        const int rc = statement.stepRaw();
        t_pass = outer;
        if (pass.error)
            std::rethrow_exception(pass.error);
        if (rc != SQLITE_DONE && rc != SQLITE_ROW)
            detail::raiseSqlite(connection.handle(), rc);
        if (rc == SQLITE_ROW || sqlite3_stmt_status(handle, SQLITE_STMTSTATUS_SORT, 1) != 0)
            detail::raise(Err::InvalidOperation,
                          QStringLiteral("Invalid operation: the rows of %1 were not read in its order.").arg(table));
    }
};

void VisitTableRows(Database &database, const QString &table, const QStringList &cells, const Params &params,
                    const std::function<void(const RowCells &)> &visit)
{
    RowVisit::run(database, table, cells, params, visit);
}

namespace detail {

int registerRowVisit(sqlite3 *db)
{
    return sqlite3_create_function_v2(db, kVisitFunction, -1, SQLITE_UTF8, nullptr, visitRow, nullptr, nullptr,
                                      nullptr);
}

}  // namespace detail

}  // namespace db
