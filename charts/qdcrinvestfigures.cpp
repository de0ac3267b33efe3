// The investment figures of the portfolio and performance builders, read in a few passes.
#include "qdcrinvestfigures.h"

#include "qdcrrows.h"

#include "qdfenums.h"
#include "qdfheldquantities.h"
#include "qdfholdingvalue.h"

#include "db/forwardreader.h"

#include <QString>

namespace {

bool isCost(qint64 type)
{
    return type == qdfTTBuy || type == qdfTTOtherExpense;
}

bool isReturn(qint64 type)
{
    return type == qdfTTSell || type == qdfTTDivident || type == qdfTTInterest || type == qdfTTOtherIncome;
}

// A type that is neither a cost nor a return changes nothing, so readAccountSums can pass its rows
// straight in.
void add(QdcrInvestmentFigures::Sums &sums, qint64 type, Currency total)
{
    if (isCost(type))
        sums.cost += total;
    else if (isReturn(type))
        sums.investmentReturn += total;
}

}  // namespace

QdcrInvestmentFigures::QdcrInvestmentFigures(db::Database &dbQdf, int parts)
{
    // Without Holdings the account, item, price and quantity containers stay empty: heldQuantity
    // then answers nothing and the value methods answer 0, whatever the data file contains.
    if (!(parts & Holdings)) {
        if (parts & AccountSums)
            readAccountSums(dbQdf);
        return;
    }
    {
        // The order matters later: quantityInInvestmentAccounts adds doubles in this sequence, and
        // another sequence could change the last bits of the sum.
        db::ForwardReader accounts(dbQdf,
                                   QStringLiteral("SELECT AccountNumber, AccountType FROM Account ORDER BY AccountNumber"));
        while (accounts.Next())
            m_accounts.push_back({static_cast<qint32>(accounts.Integer(0)), static_cast<qint32>(accounts.Integer(1))});
    }
    {
        db::ForwardReader items(
            dbQdf, QStringLiteral("SELECT AccountItemNumber, AccountItemTypeNumber FROM AccountItem ORDER BY AccountItemNumber"));
        while (items.Next()) {
            const qint32 item = static_cast<qint32>(items.Integer(0));
            const qint32 type = static_cast<qint32>(items.Integer(1));
            m_items.emplace_back(item, type);
            // This map must be complete before readHoldings runs, which looks up each row's
            // investment type in it to fill the sums by type.
            m_itemType.emplace(item, type);
        }
    }
    {
        db::ForwardReader prices(dbQdf, QStringLiteral("SELECT AccountItemNumber, LatestPrice FROM LatestPriceInfo"));
        while (prices.Next())
            m_price.emplace(static_cast<qint32>(prices.Integer(0)), prices.Real(1));
    }
    readHoldings(dbQdf);
    if (parts & AccountSums)
        readAccountSums(dbQdf);
}

void QdcrInvestmentFigures::readHoldings(db::Database &dbQdf)
{
    // The quantities come from the engine's ordered pass, so that each is TotalQuantity's to
    // the last bit; the cost and return sums ride along on the same rows.
    InvestmentRowPass rows(dbQdf, InvestmentRowPass::QuantitiesAndTotals);
    while (rows.Next()) {
        const InvestmentRow &row = rows.Row();
        // One row can move units in more than one account, so each holding it lists is posted
        // under its own account. The key has the account in the upper 32 bits and the item in the
        // lower: account 2 with item 5 gives 2 x 4294967296 + 5 = 8589934597.
        for (int i = 0; i < row.holdingCount; ++i) {
            Holding &held = m_held[key(row.holdings[i].account, row.item)];
            if (row.hasQuantity)
                held.quantity += row.holdings[i].units;
            // Set even when the row has no quantity, so that the holding then answers 0.0 and not
            // "nothing".
            held.counted = true;
        }
        // Leaving here keeps other types from creating empty entries in the sum maps and from
        // having their total read.
        if (!isCost(row.type) && !isReturn(row.type))
            continue;
        const Currency total = rows.Total();
        // A row without an own account still counts by item and by type, so an item's sums can be
        // larger than its sums by account added together.
        if (row.hasAccount)
            add(m_byAccountItem[key(row.account, row.item)], row.type, total);
        add(m_byItem[row.item], row.type, total);
        // An item that is not in AccountItem has no known type; its amounts stay in the sums by
        // item alone.
        const auto itemType = m_itemType.find(row.item);
        if (itemType != m_itemType.end())
            add(m_byItemType[itemType->second], row.type, total);
    }
}

void QdcrInvestmentFigures::readAccountSums(db::Database &dbQdf)
{
    // The investment accounts' own rows of the cost and return types, with or without an
    // investment, read from the account's date index alone. The unary + keeps SQLite on it.
    db::ForwardReader row(dbQdf,
                          QStringLiteral("SELECT AccountNumber, TransactionType, Total FROM TransactionRecord "
                                         "WHERE AccountNumber IN (SELECT AccountNumber FROM Account WHERE AccountType=%1) "
                                         "AND (+TransactionRecordType=%2 OR +TransactionRecordType=%3) "
                                         "AND +TransactionType IN (%4,%5,%6,%7,%8,%9)")
                              .arg(qdfATInvestment)
                              .arg(qdfTRTCommon)
                              .arg(qdfTRTSplit)
                              .arg(qdfTTBuy)
                              .arg(qdfTTOtherExpense)
                              .arg(qdfTTSell)
                              .arg(qdfTTDivident)
                              .arg(qdfTTInterest)
                              .arg(qdfTTOtherIncome));
    while (row.Next()) {
        const qint64 type = row.Integer(1);
        const Currency total = row.CurrencyValue(2);
        add(m_byAccount[static_cast<qint32>(row.Integer(0))], type, total);
        // The same amount goes to the account and to the grand total, so ofInvestmentAccounts
        // equals the sum of ofAccount over the accounts.
        add(m_investmentAccounts, type, total);
    }
}

std::optional<double> QdcrInvestmentFigures::heldQuantity(qint32 account, qint32 item) const
{
    // A lookup with find adds no entry. Units that cancel out, such as 10 and -10, answer 0.0,
    // which differs from no holding at all.
    const auto found = m_held.find(key(account, item));
    if (found == m_held.end() || !found->second.counted)
        return std::nullopt;
    return found->second.quantity;
}

double QdcrInvestmentFigures::latestPriceOrZero(qint32 item) const
{
    const auto found = m_price.find(item);
    return found == m_price.end() ? 0.0 : found->second;
}

std::optional<double> QdcrInvestmentFigures::quantityInInvestmentAccounts(qint32 item) const
{
    std::optional<double> held;
    for (const Account &account : m_accounts) {
        if (account.type != qdfATInvestment)
            continue;
        // The condition tests whether there is a quantity, not whether it is non-zero: a single
        // holding of 0.0 is enough to make the result 0.0 instead of nothing.
        if (const std::optional<double> quantity = heldQuantity(account.number, item))
            held = held.value_or(0.0) + *quantity;
    }
    return held;
}

Currency QdcrInvestmentFigures::shownValue(double quantity, double price)
{
    return holdingValue(quantity, price);
}

Currency QdcrInvestmentFigures::valueInInvestmentAccounts(qint32 item) const
{
    const double price = latestPriceOrZero(item);
    Currency value;
    for (const Account &account : m_accounts) {
        if (account.type != qdfATInvestment)
            continue;
        // Each holding is brought to the cent before it is added. Three accounts with 0.4 units
        // each at a price of 0.01 give 0.00 + 0.00 + 0.00, while 1.2 units valued at once would
        // give 0.01.
        if (const std::optional<double> quantity = heldQuantity(account.number, item))
            value += holdingValue(*quantity, price);
    }
    return value;
}

Currency QdcrInvestmentFigures::shownItemTypeValue(qint32 itemType) const
{
    Currency value;
    // Walks every investment and, for each match, every account. A type without investments gives
    // 0, and unpriced investments add 0.
    for (const auto &[item, type] : m_items) {
        if (type == itemType)
            value += valueInInvestmentAccounts(item);
    }
    return value;
}
