#include "qdcrbalancememo.h"

#include <map>
#include <memory>
#include <tuple>

namespace {

using Key = std::tuple<const db::Database *, qint32, qint64>;

std::unique_ptr<std::map<Key, Currency>> &openMemo()
{
    static std::unique_ptr<std::map<Key, Currency>> memo;
    return memo;
}

}  // namespace

QdcrBalanceMemo::QdcrBalanceMemo()
{
    if (!openMemo()) {
        openMemo() = std::make_unique<std::map<Key, Currency>>();
        m_owner = true;
    }
}

QdcrBalanceMemo::~QdcrBalanceMemo()
{
    if (m_owner)
        openMemo().reset();
}

Currency QdcrBalanceMemo::balance(clsQdf &objQdf, db::Database *dbQdf, qint32 lngAccountNumber,
                                  const QDate &dtmToDate)
{
    std::map<Key, Currency> *memo = openMemo().get();
    if (!memo)
        return objQdf.AccountBalanceAsOfDate(dbQdf, lngAccountNumber, dtmToDate);
    const Key key{dbQdf, lngAccountNumber, dtmToDate.isValid() ? dtmToDate.toJulianDay() : -1};
    const auto found = memo->find(key);
    if (found != memo->end())
        return found->second;
    const Currency value = objQdf.AccountBalanceAsOfDate(dbQdf, lngAccountNumber, dtmToDate);
    memo->emplace(key, value);
    return value;
}
