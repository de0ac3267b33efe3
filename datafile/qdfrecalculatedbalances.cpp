#include "qdfrecalculatedbalances.h"

#include <memory>
#include <mutex>

namespace {

// One book at a time: the program keeps one open, and a second only forgets the first.
struct Mark {
    std::weak_ptr<const db::Database> database;   // expires with it: a new one at its address is not it
    quint64 generation = 0;
};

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

void markFundBalancesRecalculated(const db::Database &database)
{
    const std::lock_guard<std::mutex> guard(markLock());
    mark() = {database.weak_from_this(), database.ChangeGeneration()};
}

bool fundBalancesRecalculated(const db::Database &database)
{
    const std::lock_guard<std::mutex> guard(markLock());
    const std::shared_ptr<const db::Database> marked = mark().database.lock();
    return marked && marked.get() == &database && database.IsOpen()
           && database.ChangeGeneration() == mark().generation;
}
