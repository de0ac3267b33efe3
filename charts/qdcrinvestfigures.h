// What the portfolio and performance builders read of the investment transactions, from one
// pass over the rows with an investment and one over the investment accounts' own rows, instead
// of a query per account and investment: the quantities held (TotalQuantity), the investment
// cost and return sums (InvestmentCostOfAccountItem and the like) and the latest prices.
#pragma once

#include "clsqdf.h"

#include "db/database.h"
#include "variant/currency.h"

#include <optional>
#include <unordered_map>
#include <vector>

class QdcrInvestmentFigures {
public:
    // What a builder reads: the holdings (quantities, the sums by investment and investment
    // type, and the values) or the investment accounts' own sums, or both.
    enum Part { Holdings = 1, AccountSums = 2 };
    explicit QdcrInvestmentFigures(db::Database &dbQdf, int parts = Holdings | AccountSums);

    // The quantity that the account holds, or nothing when it never had a counted transaction
    // of the investment: what TotalQuantity answers, to the last bit.
    std::optional<double> heldQuantity(qint32 account, qint32 item) const;
    // The investment's current price, 0 when it has none.
    double latestPriceOrZero(qint32 item) const;
    // An investment's holdings summed over the investment accounts in the order of their
    // numbers, or nothing when none of them ever had a counted transaction of it.
    std::optional<double> quantityInInvestmentAccounts(qint32 item) const;
    // A holding's value: quantity x price to the cent, the data file's one rule (holdingValue).
    static Currency shownValue(double quantity, double price);
    // An investment's value in the investment accounts: the sum of its holdings' values, each
    // account's holding valued by itself, so that it equals the rows by account; 0 when none
    // holds it.
    Currency valueInInvestmentAccounts(qint32 item) const;
    // What the reports by investment type show as a type's value: the values of its
    // investments in the investment accounts, added up.
    Currency shownItemTypeValue(qint32 itemType) const;

    // Money put into investments (buys, other expenses) and taken back out of them (sells,
    // dividends, interest, other income).
    struct Sums {
        Currency cost;
        Currency investmentReturn;
    };
    Sums ofAccountItem(qint32 account, qint32 item) const { return find(m_byAccountItem, key(account, item)); }
    Sums ofItem(qint32 item) const { return find(m_byItem, item); }
    Sums ofItemType(qint32 itemType) const { return find(m_byItemType, itemType); }
    // Of an investment account (AccountType investment), whatever the investment.
    Sums ofAccount(qint32 account) const { return find(m_byAccount, account); }
    Sums ofInvestmentAccounts() const { return m_investmentAccounts; }

private:
    struct Holding {
        double quantity = 0.0;
        bool counted = false;
    };
    static qint64 key(qint32 account, qint32 item) { return (static_cast<qint64>(account) << 32) | quint32(item); }
    template <class Map, class Key>
    static Sums find(const Map &sums, Key k)
    {
        const auto found = sums.find(k);
        return found == sums.end() ? Sums() : found->second;
    }
    void readHoldings(db::Database &dbQdf);
    void readAccountSums(db::Database &dbQdf);

    std::unordered_map<qint64, Holding> m_held;
    std::unordered_map<qint32, double> m_price;
    std::unordered_map<qint32, qint32> m_itemType;
    struct Account {
        qint32 number;
        qint32 type;
    };
    std::vector<Account> m_accounts;   // in the order of their numbers
    std::vector<std::pair<qint32, qint32>> m_items;   // (item, item type) in the order of the items' numbers
    std::unordered_map<qint64, Sums> m_byAccountItem;
    std::unordered_map<qint32, Sums> m_byItem;
    std::unordered_map<qint32, Sums> m_byItemType;
    std::unordered_map<qint32, Sums> m_byAccount;
    Sums m_investmentAccounts;
};
