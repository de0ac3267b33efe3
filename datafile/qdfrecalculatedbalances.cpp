#include "qdfrecalculatedbalances.h"

#include <sqlcipher/sqlite3.h>

#include <memory>
#include <mutex>

namespace {

// One book at a time: the program keeps one open, and a second only forgets the first.
struct Mark {
    std::weak_ptr<const db::Database> database;   // expires with it: a new one at its address is not it
    int connection = 0;                           // the count below is this connection's only
    qint64 changes = 0;
    std::optional<std::vector<BookHoldingRow>> holdingRows;   // none when not kept, or taken
};

// Every row the connection has inserted, updated or deleted (triggers' rows included), counted
// when each statement ends, whether or not its transaction is later rolled back: any write since
// the mark shows. A connection opened again (a change of password) counts from 0: a later count
// may match the mark's by chance, so the mark holds for the connection it was taken on only.
qint64 changesOf(const db::Database &database)
{
    sqlite3 *handle = database.handle();
    return handle ? sqlite3_total_changes(handle) : -1;
}

std::mutex &markLock()
{
    static std::mutex lock;
    return lock;
}

Mark &mark()
{
    static Mark m;
    return m;
}

}  // namespace

void markFundBalancesRecalculated(const db::Database &database,
                                  std::optional<std::vector<BookHoldingRow>> holdingRows)
{
    const std::lock_guard<std::mutex> guard(markLock());
    mark() = {database.weak_from_this(), database.ConnectionNumber(), changesOf(database), std::move(holdingRows)};
}

namespace {

bool holds(const db::Database &database)
{
    const std::shared_ptr<const db::Database> marked = mark().database.lock();
    return marked && marked.get() == &database && database.IsOpen()
           && database.ConnectionNumber() == mark().connection && changesOf(database) == mark().changes;
}

}  // namespace

bool fundBalancesRecalculated(const db::Database &database)
{
    const std::lock_guard<std::mutex> guard(markLock());
    if (holds(database))
        return true;
    mark().holdingRows.reset();
    return false;
}

std::optional<std::vector<BookHoldingRow>> takeRecalculatedHoldingRows(const db::Database &database)
{
    const std::lock_guard<std::mutex> guard(markLock());
    std::optional<std::vector<BookHoldingRow>> rows;
    rows.swap(mark().holdingRows);
    if (!holds(database))
        rows.reset();
    return rows;
}
