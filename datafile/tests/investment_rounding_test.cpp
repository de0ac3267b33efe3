// Investment account values with quantities and prices of four decimals, written through the
// record operations: each holding's value is rounded to the cent by itself, and the value stored
// step by step equals a full recomputation after every write, whatever the order of the writes.
// Values at a day round the same way.
#include "transaction_fixture.h"

#include <functional>
#include <random>

namespace {

class InvestmentRoundingTest : public QdfTransactionTest {
protected:
    void SetUp() override
    {
        QdfTransactionTest::SetUp();
        broker = addInvestmentAccount(QStringLiteral("Broker"));
        ira = addInvestmentAccount(QStringLiteral("IRA"));
        acme = addInvestment(QStringLiteral("Acme"));
        penny = addInvestment(QStringLiteral("Penny"));
    }

    static Variant v(qint32 number) { return Variant::fromLong(number); }

    // A buy, sell or reinvestment of the day in March, paid through the account's cash account.
    qint32 trade(qint32 type, qint32 account, qint32 item, int dayOfMarch, double quantity, double price)
    {
        return add({.type = type, .account = v(account), .item = v(item), .date = dateOf(3, dayOfMarch),
                    .toAccount = v(cashAccountOf(account)), .quantity = Variant(quantity), .price = Variant(price),
                    .total = Variant(Currency::fromDouble(quantity * price))});
    }
    qint32 moveUnits(qint32 from, qint32 to, qint32 item, int dayOfMarch, double quantity)
    {
        return add({.type = qdfTTTransfer, .account = v(from), .item = v(item), .date = dateOf(3, dayOfMarch),
                    .toAccount = v(to), .quantity = Variant(quantity)});
    }
    qint32 splitShares(qint32 item, int dayOfMarch, qint32 before, qint32 after)
    {
        return add({.type = qdfTTSplitShares, .item = v(item), .date = dateOf(3, dayOfMarch),
                    .quantity = Variant(before), .price = Variant(after), .order = qdfFTVOTNone});
    }
    // A price typed in the Update Price dialog.
    void typePrice(qint32 item, int dayOfMarch, double price)
    {
        qdf.UpdatePrice(qdfUPTUserUpdate, db.get(), Variant::missing(), v(item), dateOf(3, dayOfMarch),
                        v(kSystemPriceType), qdfPSTNone, Variant(price));
    }

    // "Broker x, IRA y" as stored, and as a full recomputation gives them (undone afterwards, so
    // that the next step starts from what the steps stored).
    std::string storedValues() { return values(); }
    std::string recomputedValues()
    {
        db::Transaction undone;
        qdf.CalcBalance(qdfCBTInvestmentReCalcBalanceByAllTransactionForAllAccount, db.get());
        return values();
    }
    std::string values()
    {
        return "Broker " + accountBalance(broker).toString().toStdString() + ", IRA "
               + accountBalance(ira).toString().toStdString();
    }

    void startAfresh()
    {
        exec("DELETE FROM BalanceInfo");
        exec("DELETE FROM TransactionRecord");
        exec("DELETE FROM PriceRecord");
        exec("DELETE FROM LatestPriceInfo");
        setBalance("0");
    }

    qint32 broker = 0, ira = 0, acme = 0, penny = 0;
};

TEST_F(InvestmentRoundingTest, storedValueEqualsAFullRecomputationAfterEveryWrite)
{
    std::vector<qint32> rows;   // the case's transactions, in the order written
    const auto buyAcme = [&] { rows.push_back(trade(qdfTTBuy, broker, acme, 1, 10.1234, 12.3457)); };
    const struct Case {
        const char *what;
        std::vector<std::function<void()>> steps;
        const char *values;   // at the end; each holding x its price, rounded by itself
    } cases[] = {
        {"a reinvested dividend at a new price",
         {buyAcme, [&] { trade(qdfTTReinvestDivident, broker, acme, 15, 0.4321, 12.5813); }},
         "Broker 132.8, IRA 0"},
        {"reinvested interest at a new price",
         {[&] { trade(qdfTTBuy, broker, acme, 1, 25.5, 9.8765); },
          [&] { trade(qdfTTReinvestInterest, broker, acme, 15, 0.1234, 9.9137); }},
         "Broker 254.02, IRA 0"},
        {"a sale at a new price",
         {[&] { trade(qdfTTBuy, broker, acme, 1, 40.1234, 10.2345); },
          [&] { trade(qdfTTSell, broker, acme, 15, 15.0567, 11.1117); }},
         "Broker 278.53, IRA 0"},
        {"a typed price",
         {[&] { trade(qdfTTBuy, broker, acme, 1, 33.3337, 3.3333); }, [&] { typePrice(acme, 20, 3.4569); }},
         "Broker 115.23, IRA 0"},
        {"a share split, then a reinvestment",
         {buyAcme, [&] { splitShares(acme, 10, 2, 3); },
          [&] { trade(qdfTTReinvestDivident, broker, acme, 15, 0.2347, 8.3012); }},
         "Broker 128, IRA 0"},
        {"a buy deleted",
         {buyAcme, [&] { trade(qdfTTBuy, broker, acme, 5, 5.4321, 12.6793); }, [&] { remove(rows[0]); }},
         "Broker 68.88, IRA 0"},
        {"a buy's quantity changed",
         {buyAcme, [&] { trade(qdfTTReinvestDivident, broker, acme, 15, 0.5555, 12.4444); },
          [&] { edit(rows[0], {.quantity = Variant(12.3456), .total = Variant(money("152.4156"))}); }},
         "Broker 160.55, IRA 0"},
        {"a reinvestment voided, its price kept",
         {buyAcme, [&] { rows.push_back(trade(qdfTTReinvestDivident, broker, acme, 15, 0.4321, 12.5813)); },
          [&] { edit(rows[1], {.recordType = qdfTRTVoid}); }},
         "Broker 127.37, IRA 0"},
        {"units moved to another account",
         {buyAcme, [&] { moveUnits(broker, ira, acme, 10, 3.3333); },
          [&] { trade(qdfTTReinvestDivident, broker, acme, 15, 0.1111, 12.4321); }},
         "Broker 85.8, IRA 41.44"},
        // The old price cannot be had back as the new one less the change.
        {"a penny stock's price jumps",
         {[&] { trade(qdfTTBuy, broker, penny, 1, 1.5, 0.0103); }, [&] { typePrice(penny, 20, 12.34); }},
         "Broker 18.51, IRA 0"},
        // Nor the quantity before a buy many times the holding.
        {"a small lot, then a large one",
         {[&] { trade(qdfTTBuy, broker, penny, 1, 0.7, 0.0015); },
          [&] { trade(qdfTTBuy, broker, penny, 5, 100, 0.0015); }},
         "Broker 0.15, IRA 0"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        startAfresh();
        rows.clear();
        for (std::size_t i = 0; i < c.steps.size(); ++i) {
            c.steps[i]();
            EXPECT_EQ(storedValues(), recomputedValues()) << "after step " << i + 1;
        }
        EXPECT_EQ(storedValues(), c.values);
        EXPECT_EQ(priceFigureFaults().join('\n').toStdString(), "");
    }
}

// Holdings worth 0.015 and 0.005 are 0.02 and 0.01, halves away from zero: together 0.03, not the
// 0.02 that rounding only their sum would give.
TEST_F(InvestmentRoundingTest, valuesAtADayRoundEachHoldingLikeTheStoredValue)
{
    trade(qdfTTBuy, broker, acme, 1, 1.5, 0.01);
    trade(qdfTTBuy, broker, penny, 2, 0.5, 0.01);

    EXPECT_EQ(accountBalance(broker), money("0.03"));
    EXPECT_EQ(recomputedValues(), "Broker 0.03, IRA 0");
    EXPECT_EQ(qdf.AccountBalanceAsOfDate(db.get(), broker, day(3, 31)), money("0.03"));
    EXPECT_EQ(qdf.AccountBalancesAsOfDate(db.get(), day(3, 31)).at(broker), money("0.03"));
    // Before the second buy, the first holding alone.
    EXPECT_EQ(qdf.AccountBalanceAsOfDate(db.get(), broker, day(3, 1)), money("0.02"));
    EXPECT_EQ(qdf.AccountBalancesAsOfDate(db.get(), day(3, 1)).at(broker), money("0.02"));
}

// Holdings whose value ends in half a cent round up, decided on the decimal figures: 1.5 x 32.37
// is 48.555, although the product of the two doubles lies below it. Every step keeps the stored
// value equal to a full recomputation, and the value at the last day equals it.
TEST_F(InvestmentRoundingTest, holdingsThatEndInHalfACentRoundAwayFromZeroAtEveryStep)
{
    const struct Case {
        const char *what;
        std::vector<std::function<void()>> steps;
        const char *values;
    } cases[] = {
        {"a reinvested dividend of 1.5 at 32.37",
         {[&] { trade(qdfTTReinvestDivident, broker, acme, 1, 1.5, 32.37); }},
         "Broker 48.56, IRA 0"},
        {"one investment at 10.005 in two accounts",
         {[&] { trade(qdfTTBuy, broker, acme, 1, 1, 10.005); }, [&] { trade(qdfTTBuy, ira, acme, 2, 1, 10.005); }},
         "Broker 10.01, IRA 10.01"},
        // 3,006.716 and 10.006: the account is 3,016.73, not the 3,016.72 of its exact worth.
        {"two holdings that each round up",
         {[&] { trade(qdfTTBuy, broker, acme, 1, 48.2, 62.38); }, [&] { trade(qdfTTBuy, broker, penny, 2, 1, 10.006); }},
         "Broker 3016.73, IRA 0"},
        {"a typed price that puts the holdings on half a cent",
         {[&] { trade(qdfTTBuy, broker, acme, 1, 3, 10); }, [&] { trade(qdfTTBuy, ira, acme, 2, 1, 10); },
          [&] { typePrice(acme, 20, 10.005); }},
         "Broker 30.02, IRA 10.01"},
        {"a sale that leaves half a cent",
         {[&] { trade(qdfTTBuy, broker, penny, 1, 2.5, 0.01); }, [&] { trade(qdfTTSell, broker, penny, 5, 1, 0.01); }},
         "Broker 0.02, IRA 0"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        startAfresh();
        for (std::size_t i = 0; i < c.steps.size(); ++i) {
            c.steps[i]();
            EXPECT_EQ(storedValues(), recomputedValues()) << "after step " << i + 1;
        }
        EXPECT_EQ(storedValues(), c.values);
        EXPECT_EQ(qdf.AccountBalanceAsOfDate(db.get(), broker, day(3, 31)), accountBalance(broker));
        EXPECT_EQ(qdf.AccountBalancesAsOfDate(db.get(), day(3, 31)).at(ira), accountBalance(ira));
    }
}

// Seeded sequences of buys, sells, reinvestments, dividends, edits (of quantity, price,
// investment and account), voids, deletes, unit transfers, share splits and typed and deleted
// prices, all with four decimals.
TEST_F(InvestmentRoundingTest, randomWritesKeepTheStoredValueEqualToAFullRecomputation)
{
    const qint32 items[] = {acme, penny};
    for (unsigned seed : {1u, 2u, 3u, 4u}) {
        SCOPED_TRACE(seed);
        startAfresh();
        std::mt19937 random(seed);
        const auto pick = [&](int from, int to) { return std::uniform_int_distribution<int>(from, to)(random); };
        std::vector<qint32> rows;
        std::map<qint32, qint32> splits;   // investment -> its split row
        QStringList done;
        for (int i = 0; i < 30; ++i) {
            const qint32 account = pick(0, 1) ? broker : ira;
            const qint32 other = account == broker ? ira : broker;
            const qint32 item = items[pick(0, 1)];
            const int dayOfMarch = pick(1, 20);
            const double quantity = pick(1, 200000) / 10000.0;
            const double price = pick(1, 900000) / 10000.0;
            const int kind = rows.empty() ? 0 : pick(0, 19);
            QString step;
            if (kind < 7) {
                const qint32 type = std::vector<qint32>{qdfTTBuy, qdfTTReinvestDivident, qdfTTReinvestInterest,
                                                        qdfTTSell, qdfTTDivident}[pick(0, 4)];
                rows.push_back(type == qdfTTDivident ? trade(type, account, item, dayOfMarch, 0, 0)
                                                     : trade(type, account, item, dayOfMarch, quantity, price));
                step = QStringLiteral("type %1 #%2: %3 @ %4").arg(type).arg(rows.back()).arg(quantity).arg(price);
            } else if (kind < 9) {
                typePrice(item, dayOfMarch + 5, price);
                step = QStringLiteral("price of %1: %2").arg(item).arg(price);
            } else if (kind < 10) {
                qdf.UpdatePrice(qdfUPTDel, db.get(), Variant::missing(), v(item), dateOf(3, dayOfMarch + 5),
                                v(kSystemPriceType));
                step = QStringLiteral("price of %1 deleted").arg(item);
            } else if (kind < 12) {
                const std::size_t at = std::size_t(pick(0, int(rows.size()) - 1));
                remove(rows[at]);
                step = QStringLiteral("#%1 deleted").arg(rows[at]);
                rows.erase(rows.begin() + std::ptrdiff_t(at));
            } else if (kind < 15) {
                const qint32 row = rows[std::size_t(pick(0, int(rows.size()) - 1))];
                if (field(row, "TransactionType").toLong() == qdfTTTransfer)
                    continue;
                TxnArgs change{.quantity = Variant(quantity), .price = Variant(price),
                               .total = Variant(Currency::fromDouble(quantity * price))};
                if (pick(0, 2) == 0)
                    change.item = v(item);
                if (pick(0, 3) == 0) {
                    change.account = v(account);
                    change.toAccount = v(cashAccountOf(account));
                }
                edit(row, change);
                step = QStringLiteral("#%1 changed: %2 @ %3").arg(row).arg(quantity).arg(price);
            } else if (kind < 16) {
                const qint32 row = rows[std::size_t(pick(0, int(rows.size()) - 1))];
                const bool isVoid = field(row, "TransactionRecordType").toLong() & qdfTRTVoid;
                edit(row, {.recordType = isVoid ? qint32(qdfTRTCommon) : qint32(qdfTRTVoid)});
                step = QStringLiteral("#%1 voided or restored").arg(row);
            } else if (kind < 18) {
                rows.push_back(moveUnits(account, other, item, dayOfMarch, quantity / 4));
                step = QStringLiteral("#%1: %2 units moved").arg(rows.back()).arg(quantity / 4);
            } else if (const auto active = splits.find(item); active != splits.end()) {
                remove(active->second, qdfFTVOTNone);
                splits.erase(active);
                step = QStringLiteral("split of %1 deleted").arg(item);
            } else {
                splits[item] = splitShares(item, dayOfMarch, pick(1, 3), pick(1, 3));
                step = QStringLiteral("split of %1").arg(item);
            }
            done << step;
            ASSERT_EQ(storedValues(), recomputedValues()) << done.join(QLatin1Char('\n')).toStdString();
        }
    }
}

}  // namespace
