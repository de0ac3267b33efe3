/*
 * Holds balances in one table shared by the whole process, which lives as long as the object that
 * created it. balance looks there first and stores what it has to compute; readBook fills in a
 * whole day beforehand. Both key an entry by database pointer, account and day, so one open memo
 * can serve several databases and both ends of a date range.
 */
#include "qdcrbalancememo.h"

#include "variant/cwlerror.h"

#include <map>
#include <memory>
#include <set>
#include <tuple>

namespace {

using Key = std::tuple<const db::Database *, qint32, qint64>;
using Day = std::pair<const db::Database *, qint64>;

struct Memo {
    std::map<Key, Currency> balances;
    std::set<Day> booksRead;
};

std::unique_ptr<Memo> &openMemo()
{
    static std::unique_ptr<Memo> memo;
    return memo;
}

qint64 dayKey(const QDate &date)
{
    // Every invalid date gets the same key, -1.
    return date.isValid() ? date.toJulianDay() : -1;
}

}  // namespace

QdcrBalanceMemo::QdcrBalanceMemo()
{
    if (!openMemo()) {
        openMemo() = std::make_unique<Memo>();
        m_owner = true;
    }
}

QdcrBalanceMemo::~QdcrBalanceMemo()
{
    // An inner scope did not create the table, so its end leaves the outer scope's balances in
    // place.
    if (m_owner)
        openMemo().reset();
}

Currency QdcrBalanceMemo::balance(clsQdf &objQdf, db::Database *dbQdf, qint32 lngAccountNumber,
                                  const QDate &dtmToDate)
{
    Memo *open = openMemo().get();
    if (!open)
        return objQdf.AccountBalanceAsOfDate(dbQdf, lngAccountNumber, dtmToDate);
    std::map<Key, Currency> *memo = &open->balances;
    const Key key{dbQdf, lngAccountNumber, dayKey(dtmToDate)};
    const auto found = memo->find(key);
    if (found != memo->end())
        return found->second;
    const Currency value = objQdf.AccountBalanceAsOfDate(dbQdf, lngAccountNumber, dtmToDate);
    memo->emplace(key, value);
    return value;
}

void QdcrBalanceMemo::readBook(clsQdf &objQdf, db::Database *dbQdf, const QDate &dtmToDate)
{
    Memo *open = openMemo().get();
    // emplace both tests and marks the day. The mark stays when the pass below fails, so that pass
    // is not tried again while this memo is open.
    if (!open || !dtmToDate.isValid() || !open->booksRead.emplace(dbQdf, dayKey(dtmToDate)).second)
        return;
    std::map<qint32, Currency> book;
    try {
        book = objQdf.AccountBalancesAsOfDate(dbQdf, dtmToDate);
    } catch (const CwlError &) {
        return;   // each balance is then computed on its own, and raises what is wrong
    }
    // emplace keeps a balance that is already remembered.
    for (const auto &[account, balance] : book)
        open->balances.emplace(Key{dbQdf, account, dayKey(dtmToDate)}, balance);
}
