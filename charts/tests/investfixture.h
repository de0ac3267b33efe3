// An investment book for the tests of the price history, holding value, portfolio value, cost
// and return and performance figures. Rows go in with SQL through the data file engine's
// investment fixture; the split is applied and every price figure derived by the engine's own
// routines, so the stored prices and investment account balances are what the program keeps:
// each trade is saved as the transaction record operation saves it (its price taken), then
// every price figure is derived again once at the end.
//
// Investment types (BasicAccountType 2): 1 "Stock", 2 "Bond".
// Accounts: 1 "Shared Cash" (checking, balance set to 3,260.00), 2 "Broker A" and 3 "Broker B"
// (investment), both settling through Shared Cash; 4 "Checking" (balance 999.00) whose
// associated account is 5 "Sweep" (savings, 50.00): neither is part of the portfolio.
// Investments: 1 "Acme" (Stock), 2 "Globex" (Stock), 3 "Treasury" (Bond), 4 "Idle" (Stock,
// never traded), 5 "Gift Shares" (Stock, received, never priced).
//
// Transactions of 2024 (Total as stored):
//   Broker A 10 Jan  Buy      Acme     100 @ 10.00  1,000.00   (after the split: 200 @ 5.00)
//   Broker A 20 Jan  Buy      Treasury  10 @ 100.00 1,000.00
//   Broker B  1 Feb  Buy      Globex    40 @ 25.00  1,000.00
//   Broker B  1 Feb  Buy      Acme      20 @ 11.00    220.00   (after the split: 40 @ 5.50)
//   Broker A 15 Feb  Buy      Acme      50 @ 12.00    600.00   (after the split: 100 @ 6.00)
//   Broker A  1 Mar  Dividend Acme                     30.00
//   Broker A 20 Mar  Interest Treasury                 25.00
//   Broker A  1 Apr  Split    Acme 1 -> 2 (every Acme row before it: quantity x 2, price / 2)
//   Broker A 10 May  Sell     Acme     120 @ 7.00     840.00
//   Broker A  1 Jun  Reinvest dividend Acme 10 @ 8.00  80.00   (neither cost nor return)
//   Broker A 10 Jun  Increase Gift Shares 5                0
//   Broker B  1 Jul  Other expense Globex              15.00
//   Broker B  1 Aug  Sell     Globex    40 @ 30.00  1,200.00   (sold out)
// Typed system prices: Idle 5 May 3.00, Treasury 30 Jun 101.25, Acme 30 Sep 9.50,
// Globex 30 Sep 33.00. A user price type "Quote": Acme 15 Jul 50.00 (never shown).
//
// System prices then (transaction prices after the split, and the typed ones):
//   Acme     10 Jan 5.00, 1 Feb 5.50, 15 Feb 6.00, 10 May 7.00, 1 Jun 8.00, 30 Sep 9.50 (latest)
//   Globex    1 Feb 25.00, 1 Aug 30.00, 30 Sep 33.00 (latest)
//   Treasury 20 Jan 100.00, 30 Jun 101.25 (latest)
//   Idle      5 May 3.00 (latest);  Gift Shares: none
// Quantities held:
//   Broker A: Acme 200 + 100 - 120 + 10 = 190; Treasury 10; Gift Shares 5
//   Broker B: Acme 40; Globex 40 - 40 = 0 (held, sold out)
// Values at the latest prices (the engine's Account.Balance):
//   Broker A: 190 x 9.50 = 1,805.00 + 10 x 101.25 = 1,012.50 + 5 x 0 = 2,817.50
//   Broker B:  40 x 9.50 =   380.00 + 0 x 33.00 = 0                    =   380.00
// Shared Cash: 5,000 - (1,000 + 1,000 + 1,000 + 220 + 600 + 15) + (30 + 25 + 840 + 1,200)
//            = 5,000 - 3,835 + 2,095 = 3,260.00
#pragma once

#include "qdfinvestfixture.h"
#include "qdcrtestsupport.h"

#include "clsqdcr.h"
#include "qdfchartenums.h"

#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

class InvestBookTest : public QdfInvestTest {
protected:
    static constexpr qint32 kStock = 1;
    static constexpr qint32 kBond = 2;

    void SetUp() override
    {
        QdfInvestTest::SetUp();
        addItemType(kStock, "Stock");
        addItemType(kBond, "Bond");

        sharedCash = addAccount("Shared Cash", qdfATChecking);
        brokerA = addAccount("Broker A", qdfATInvestment);
        brokerB = addAccount("Broker B", qdfATInvestment);
        checking = addAccount("Checking", qdfATChecking);
        sweep = addAccount("Sweep", qdfATSavings);
        associate(brokerA, sharedCash);
        associate(brokerB, sharedCash);
        associate(checking, sweep);

        acme = addItem("Acme", kStock);
        globex = addItem("Globex", kStock);
        treasury = addItem("Treasury", kBond);
        idle = addItem("Idle", kStock);
        gift = addItem("Gift Shares", kStock);

        saveTrade(qdfTTBuy, brokerA, acme, day(1, 10), 100, 10);
        saveTrade(qdfTTBuy, brokerA, treasury, day(1, 20), 10, 100);
        saveTrade(qdfTTBuy, brokerB, globex, day(2, 1), 40, 25);
        saveTrade(qdfTTBuy, brokerB, acme, day(2, 1), 20, 11);
        saveTrade(qdfTTBuy, brokerA, acme, day(2, 15), 50, 12);
        addCashFlow(qdfTTDivident, brokerA, acme, day(3, 1), "30");
        addCashFlow(qdfTTInterest, brokerA, treasury, day(3, 20), "25");
        saveShareSplit(brokerA, acme, day(4, 1), 1, 2);
        saveTrade(qdfTTSell, brokerA, acme, day(5, 10), 120, 7);
        saveTrade(qdfTTReinvestDivident, brokerA, acme, day(6, 1), 10, 8);
        addTransaction({.type = qdfTTIncrease, .account = Variant::fromLong(brokerA), .date = day(6, 10),
                        .accountItem = Variant::fromLong(gift), .quantity = 5});
        addCashFlow(qdfTTOtherExpense, brokerB, globex, day(7, 1), "15");
        saveTrade(qdfTTSell, brokerB, globex, day(8, 1), 40, 30);

        addPriceRow(idle, day(5, 5), 3.00);
        addPriceRow(treasury, day(6, 30), 101.25);
        addPriceRow(acme, day(9, 30), 9.50);
        addPriceRow(globex, day(9, 30), 33.00);
        quote = addUserPriceType("Quote");
        addPriceRow(acme, day(7, 15), 50.00, qdfPSTUpdate, quote);

        recomputeAllPriceFigures();
        setBalance("3260", sharedCash);
        setBalance("999", checking);
        setBalance("50", sweep);
    }

    void addItemType(qint32 number, const char *name, qint32 basicAccountType = qdfBATInvestment)
    {
        exec("INSERT INTO AccountItemType (AccountItemTypeNumber, AccountItemTypeAttr, BasicAccountType, "
             "AccountItemTypeName) VALUES (?, 0, ?, ?)",
             {Variant::fromLong(number), Variant::fromLong(basicAccountType), Variant(QString::fromUtf8(name))});
    }

    qint32 addItem(const char *name, qint32 type, qint32 number = 0)
    {
        if (number == 0)
            number = value("SELECT COALESCE(MAX(AccountItemNumber), 0) + 1 FROM AccountItem").toLong();
        exec("INSERT INTO AccountItem (AccountItemNumber, AccountItemTypeNumber, AccountItemName) VALUES (?, ?, ?)",
             {Variant::fromLong(number), Variant::fromLong(type), Variant(QString::fromUtf8(name))});
        return number;
    }

    void associate(qint32 account, qint32 cash)
    {
        exec("INSERT INTO AssociatedAccountInfo (AccountNumber, AssociatedAccountNumber) VALUES (?, ?)",
             {Variant::fromLong(account), Variant::fromLong(cash)});
    }

    // A dividend, interest, other income or other expense: money only, through the cash account.
    qint32 addCashFlow(qint32 type, qint32 account, qint32 item, const QDate &date, const char *total,
                       qint32 recordType = qdfTRTCommon)
    {
        return addTransaction({.type = type, .account = Variant::fromLong(account),
                               .toAccount = Variant::fromLong(cashAccountOf(account)), .date = date,
                               .total = money(total), .recordType = recordType,
                               .accountItem = Variant::fromLong(item)});
    }

    // Latest prices of 1 October whose holdings carry a fraction of a cent: each of Broker A's
    // three holdings shows a little more than it is worth, and together they pass a cent.
    //   Broker A: Acme 190 x 9.500032 = 1,805.0061 (shows 1,805.01), Treasury 10 x 101.2506 =
    //   1,012.506 (1,012.51), Gift Shares 5 x 0.0012 = 0.006 (0.01): worth 2,817.5181, stored
    //   and shown as 2,817.53, the sum of its holdings to the cent
    //   Broker B: Acme 40 x 9.500032 = 380.0013 (380.00)
    //   Stocks: Acme 1,805.01 + 380.00 = 2,185.01 and Gift Shares (0.01): worth
    //   2,185.0134, shows 2,185.02; Bonds 1,012.51
    //   The portfolio: worth 6,457.5194 with the cash, shows 2,817.53 + 380.00 + 3,260.00 = 6,457.53
    void priceAtFractionsOfACent()
    {
        addPriceRow(acme, day(10, 1), 9.500032);
        addPriceRow(treasury, day(10, 1), 101.2506);
        addPriceRow(gift, day(10, 1), 0.0012);
        recomputeAllPriceFigures();
        setBalance("3260", sharedCash);
    }

    QString dateText(const QDate &date) { return qdcr.objQdf().FormatDate(Variant(date)); }

    clsQdcr qdcr;
    qint32 sharedCash = 0, brokerA = 0, brokerB = 0, checking = 0, sweep = 0;
    qint32 acme = 0, globex = 0, treasury = 0, idle = 0, gift = 0;
    qint32 quote = 0;
};

// The entries of a label array, as plain strings so that a failure prints them.
inline std::vector<std::string> labelsOf(const QdcrLabels &labels)
{
    std::vector<std::string> out;
    for (const QString &label : labels.items())
        out.push_back(label.toStdString());
    return out;
}

// Report rows across parallel columns: row k holds entry k of each column.
using TextTable = std::vector<std::vector<std::string>>;
inline TextTable tableOf(std::initializer_list<const QdcrLabels *> columns)
{
    TextTable rows;
    const int n = (*columns.begin())->upperBound();
    for (int k = 1; k <= n; ++k) {
        std::vector<std::string> row;
        for (const QdcrLabels *column : columns)
            row.push_back((*column)(k).toStdString());
        rows.push_back(row);
    }
    return rows;
}

inline std::vector<double> rowOf(const QdcrValues &values, int row)
{
    std::vector<double> out;
    for (int c = 1; c <= values.columns(); ++c)
        out.push_back(values(row, c));
    return out;
}

