// Price history upkeep: UpdatePrice keeps the system prices, the current price, the price mark
// of the transactions and the values of the investment accounts in step.
#include "qdfinvestfixture.h"

#include <functional>

namespace {

class PriceHistoryTest : public QdfInvestTest {
protected:
    void SetUp() override
    {
        QdfInvestTest::SetUp();
        brokerage = addInvestmentAccount("Brokerage");
        acme = addInvestment("Acme");
    }

    void rederiveDay(qint32 item, const QDate &date)
    {
        qdf.UpdatePrice(qdfUPTAutoUpdateByDelTransaction, db.get(), Variant::missing(), Variant::fromLong(item),
                        Variant(date));
    }

    void typePrice(qint32 item, const QDate &date, double price, qint32 priceType = kSystemPriceType,
                   qint32 source = qdfPSTNone)
    {
        qdf.UpdatePrice(qdfUPTUserUpdate, db.get(), Variant::missing(), Variant::fromLong(item), Variant(date),
                        Variant::fromLong(priceType), source, Variant(price));
    }

    void deletePrice(qint32 item, const QDate &date, qint32 priceType = kSystemPriceType)
    {
        qdf.UpdatePrice(qdfUPTDel, db.get(), Variant::missing(), Variant::fromLong(item), Variant(date),
                        Variant::fromLong(priceType));
    }

    void expectFiguresSound()
    {
        EXPECT_EQ(priceFigureFaults().join('\n').toStdString(), "");
        // Deriving everything again finds nothing to change.
        const std::string before = dump();
        recomputeAllPriceFigures();
        EXPECT_EQ(dump(), before);
    }

    qint32 brokerage = 0;
    qint32 acme = 0;
};

TEST_F(PriceHistoryTest, savedTradeSetsTheDaysPriceTheCurrentPriceAndTheValue)
{
    const qint32 buy = saveTrade(qdfTTBuy, brokerage, acme, day(3, 1), 100, 10);
    const qint32 sell = saveTrade(qdfTTSell, brokerage, acme, day(3, 5), 30, 12.5);

    EXPECT_EQ(priceRow(acme, day(3, 1)), (PriceRow{10, qdfPSTBuy}));
    EXPECT_EQ(priceRow(acme, day(3, 5)), (PriceRow{12.5, qdfPSTSell}));
    EXPECT_EQ(storedLatestPrice(acme), 12.5);
    EXPECT_EQ(marked(), (std::vector<qint32>{buy, sell}));
    EXPECT_EQ(accountBalance(brokerage), money("875"));   // 70 x 12.50
    expectFiguresSound();
}

TEST_F(PriceHistoryTest, lastSavedTradeOfADayGivesItsPriceAndKeepsItAfterDerivingAgain)
{
    const qint32 a = saveTrade(qdfTTBuy, brokerage, acme, day(3, 1), 10, 10);
    const qint32 b = saveTrade(qdfTTBuy, brokerage, acme, day(3, 1), 10, 11);
    EXPECT_EQ(priceRow(acme, day(3, 1)), (PriceRow{11, qdfPSTBuy}));
    EXPECT_EQ(marked(), std::vector<qint32>{b});

    // The earlier buy edited: its price is the day's now, and stays so when the file is next
    // opened and the day derived again.
    editTrade(a, day(3, 1), 10, 10.5);
    EXPECT_EQ(priceRow(acme, day(3, 1)), (PriceRow{10.5, qdfPSTBuy}));
    EXPECT_EQ(marked(), std::vector<qint32>{a});
    expectFiguresSound();

    // Deleting the marked buy hands the mark and the price to the one left.
    deleteTrade(a);
    EXPECT_EQ(priceRow(acme, day(3, 1)), (PriceRow{11, qdfPSTBuy}));
    EXPECT_EQ(marked(), std::vector<qint32>{b});
    EXPECT_EQ(accountBalance(brokerage), money("110"));
    expectFiguresSound();
}

TEST_F(PriceHistoryTest, derivingADayTakesTheFirstLiveMarkedTradeElseTheNewest)
{
    const struct {
        const char *what;
        std::vector<std::pair<qint32, qint32>> rows;   // record type, flag; prices 1, 2, 3...
        double price;
        std::vector<int> marked;                       // 0-based rows
    } cases[] = {
        {"no mark: the newest", {{qdfTRTCommon, 0}, {qdfTRTCommon, 0}}, 2, {1}},
        {"the first live marked", {{qdfTRTCommon, 0}, {qdfTRTCommon, 129}, {qdfTRTCommon, 128}}, 2, {1}},
        {"a void marked one is passed over", {{qdfTRTVoid, 128}, {qdfTRTCommon, 0}, {qdfTRTSplit, 0}}, 3, {2}},
        {"only void ones: the newest", {{qdfTRTVoid, 0}, {qdfTRTVoidSplit, 128}}, 2, {1}},
        {"a scheduled one sets no price", {{qdfTRTCommon, 0}, {qdfTRTPaymentCalendar, 0}}, 1, {0}},
    };
    // The day alone, and every day of every investment at once (as an open does), by one rule.
    const struct {
        const char *what;
        std::function<void()> derive;
    } ways[] = {
        {"the day", [&] { rederiveDay(acme, day(3, 1)); }},
        {"every investment",
         [&] { qdf.UpdatePrice(qdfUPTAutoUpdateByAllTransactionForAllAccountItem, db.get()); }},
    };
    for (const auto &way : ways)
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        SCOPED_TRACE(way.what);
        exec("DELETE FROM TransactionRecord");
        exec("DELETE FROM PriceRecord");
        std::vector<qint32> numbers;
        double price = 1;
        for (const auto &[recordType, flag] : c.rows) {
            numbers.push_back(addTrade(qdfTTBuy, brokerage, acme, day(3, 1), 1, price++, recordType));
            setFlag(numbers.back(), flag);
        }
        addPriceRow(acme, day(3, 1), 99, qdfPSTSell);

        way.derive();

        EXPECT_EQ(priceRow(acme, day(3, 1)), (PriceRow{c.price, qdfPSTBuy}));
        std::vector<qint32> expectedMarks;
        for (int i : c.marked)
            expectedMarks.push_back(numbers[i]);
        EXPECT_EQ(marked(), expectedMarks);
        // The low bits of the flag are the reconciliation flags and stay.
        EXPECT_EQ(value("SELECT COUNT(*) FROM TransactionRecord WHERE (TransactionFlagType & 127)=1").toLong(),
                  c.rows[1].second == 129 ? 1 : 0);
    }
}

TEST_F(PriceHistoryTest, voidingFollowsTheLiveMarkedTradeElseTheNewest)
{
    // The only buy of a day keeps giving the price when it is voided.
    const qint32 only = saveTrade(qdfTTBuy, brokerage, acme, day(3, 1), 10, 10);
    toggleVoid(only);
    EXPECT_EQ(priceRow(acme, day(3, 1)), (PriceRow{10, qdfPSTBuy}));
    EXPECT_EQ(marked(), std::vector<qint32>{only});
    expectFiguresSound();

    // A marked buy voided after an earlier live one is still the newest of its day.
    const qint32 earlier = saveTrade(qdfTTBuy, brokerage, acme, day(4, 1), 10, 20);
    const qint32 later = saveTrade(qdfTTBuy, brokerage, acme, day(4, 1), 10, 21);
    toggleVoid(later);
    EXPECT_EQ(priceRow(acme, day(4, 1)), (PriceRow{21, qdfPSTBuy}));
    expectFiguresSound();

    // Restored, it is saved again and gives the price as a live trade.
    toggleVoid(later);
    EXPECT_EQ(priceRow(acme, day(4, 1)), (PriceRow{21, qdfPSTBuy}));
    // The earlier one voided while it carries the mark: the newer live one takes over.
    editTrade(earlier, day(4, 1), 10, 19);
    toggleVoid(earlier);
    EXPECT_EQ(priceRow(acme, day(4, 1)), (PriceRow{21, qdfPSTBuy}));
    EXPECT_EQ(marked(), (std::vector<qint32>{only, later}));
    EXPECT_EQ(accountBalance(brokerage), money("210"));
    expectFiguresSound();
}

TEST_F(PriceHistoryTest, typedSystemPriceOutranksTradesOfItsDay)
{
    const qint32 buy = saveTrade(qdfTTBuy, brokerage, acme, day(3, 1), 10, 10);
    typePrice(acme, day(3, 1), 15);
    EXPECT_EQ(priceRow(acme, day(3, 1)), (PriceRow{15, qdfPSTUpdate}));
    EXPECT_EQ(accountBalance(brokerage), money("150"));

    // Neither a new trade nor a price of a trade's source replaces it.
    const std::string before = dump();
    const qint32 second = addTrade(qdfTTBuy, brokerage, acme, day(3, 1), 0, 11);
    const std::string withSecond = dump();
    qdf.UpdatePrice(qdfUPTAutoUpdateByTransaction, db.get(), Variant::fromLong(second));
    typePrice(acme, day(3, 1), 12, kSystemPriceType, qdfPSTBuy);
    rederiveDay(acme, day(3, 1));
    EXPECT_EQ(dump(), withSecond);
    exec("DELETE FROM TransactionRecord WHERE TransactionRecordNumber=?", {Variant::fromLong(second)});
    EXPECT_EQ(dump(), before);

    // Deleted, the typed price leaves the day without a price until a trade of it is saved.
    deletePrice(acme, day(3, 1));
    EXPECT_EQ(priceRow(acme, day(3, 1)), std::nullopt);
    EXPECT_EQ(storedLatestPrice(acme), std::nullopt);
    EXPECT_EQ(accountBalance(brokerage), money("0"));
    rederiveDay(acme, day(3, 1));
    qdf.UpdatePrice(qdfUPTAutoUpdateByAllTransaction, db.get(), Variant::missing(), Variant::fromLong(acme));
    EXPECT_EQ(priceRow(acme, day(3, 1)), std::nullopt);
    qdf.UpdatePrice(qdfUPTAutoUpdateByTransaction, db.get(), Variant::fromLong(buy));
    EXPECT_EQ(priceRow(acme, day(3, 1)), (PriceRow{10, qdfPSTBuy}));
    EXPECT_EQ(accountBalance(brokerage), money("100"));
    expectFiguresSound();
}

TEST_F(PriceHistoryTest, currentPriceIsTheNewestSystemPriceAndMovesTheValues)
{
    const qint32 ira = addInvestmentAccount("IRA");
    const qint32 quote = addUserPriceType("Broker quote");
    saveTrade(qdfTTBuy, brokerage, acme, day(3, 1), 5, 10);
    saveTrade(qdfTTBuy, ira, acme, day(3, 2), 3, 10);
    EXPECT_EQ(accountBalance(brokerage), money("50"));
    EXPECT_EQ(accountBalance(ira), money("30"));

    const struct {
        const char *what;
        std::function<void()> change;
        std::optional<double> latest;
        const char *brokerageValue;
        const char *iraValue;
    } steps[] = {
        {"a typed price on a later day", [&] { typePrice(acme, day(3, 10), 12); }, 12, "60", "36"},
        {"an older typed price", [&] { typePrice(acme, day(2, 1), 99); }, 12, "60", "36"},
        {"a user price type", [&] { typePrice(acme, day(12, 1), 50, quote); }, 12, "60", "36"},
        {"a price in the future", [&] { typePrice(acme, day(1, 1, 2090), 12.25); }, 12.25, "61.25", "36.75"},
        {"the future price deleted", [&] { deletePrice(acme, day(1, 1, 2090)); }, 12, "60", "36"},
        {"a day without a price deleted", [&] { deletePrice(acme, day(3, 11)); }, 12, "60", "36"},
        {"every system price deleted",
         [&] {
             for (const QDate &d : {day(2, 1), day(3, 1), day(3, 2), day(3, 10)})
                 deletePrice(acme, d);
         },
         std::nullopt, "0", "0"},
        {"the current price refreshed alone",
         [&] {
             addPriceRow(acme, day(3, 3), 7);
             qdf.UpdatePrice(qdfUPTUpdateLatestPrice, db.get(), Variant::missing(), Variant::fromLong(acme));
         },
         7, "35", "21"},
    };
    for (const auto &s : steps) {
        SCOPED_TRACE(s.what);
        s.change();
        EXPECT_EQ(storedLatestPrice(acme), s.latest);
        EXPECT_EQ(accountBalance(brokerage), money(s.brokerageValue));
        EXPECT_EQ(accountBalance(ira), money(s.iraValue));
    }
    EXPECT_EQ(priceRow(acme, day(12, 1), quote), (PriceRow{50, qdfPSTUpdate}));
    expectFiguresSound();
}

TEST_F(PriceHistoryTest, derivingEverythingAgainRepairsPricesLeftByOlderData)
{
    const qint32 bolt = addInvestment("Bolt");
    // Rows as a file without marks would hold them: prices of trades that are gone or changed.
    const qint32 a = addTrade(qdfTTBuy, brokerage, acme, day(3, 1), 10, 10);
    const qint32 b = addTrade(qdfTTSell, brokerage, acme, day(3, 1), 4, 11);
    addPriceRow(acme, day(3, 1), 5, qdfPSTBuy);
    addPriceRow(acme, day(3, 2), 6, qdfPSTBuy);     // no trade that day any more
    addPriceRow(acme, day(3, 3), 8, qdfPSTUpdate);  // typed: stays
    addPriceRow(bolt, day(3, 1), 1, qdfPSTSell);
    exec("INSERT INTO LatestPriceInfo (AccountItemNumber, LatestPrice) VALUES (?, 1)", {Variant::fromLong(acme)});
    setBalance("6", brokerage);   // 6 units at 1

    qdf.UpdatePrice(qdfUPTAutoUpdateByAllTransactionForAllAccountItem, db.get());

    EXPECT_EQ(priceRow(acme, day(3, 1)), (PriceRow{11, qdfPSTSell}));
    EXPECT_EQ(priceRow(acme, day(3, 2)), std::nullopt);
    EXPECT_EQ(priceRow(acme, day(3, 3)), (PriceRow{8, qdfPSTUpdate}));
    EXPECT_EQ(priceRow(bolt, day(3, 1)), std::nullopt);
    EXPECT_EQ(marked(), std::vector<qint32>{b});
    EXPECT_EQ(storedLatestPrice(acme), 8);
    EXPECT_EQ(storedLatestPrice(bolt), std::nullopt);
    // The value moved by the change of the current price, 1 to 8, on the 6 units held.
    EXPECT_EQ(accountBalance(brokerage), money("48"));
    (void)a;
    expectFiguresSound();
}

// A buy, sell or reinvestment saved without a price (0) gives no day its price: the history, the
// current price and the holding's value, today and on any day the totals are asked for (as the
// home pane asks), keep the last real price. Deriving everything again, as every open does, takes
// away such a price that an earlier version recorded.
TEST_F(PriceHistoryTest, tradeWithoutAPriceKeepsTheLastRealPrice)
{
    saveTrade(qdfTTBuy, brokerage, acme, day(3, 1), 50, 80);
    const qint32 priced = saveTrade(qdfTTBuy, brokerage, acme, day(3, 5), 1, 100);
    ASSERT_EQ(accountBalance(brokerage), money("5100"));

    const struct {
        const char *what;
        std::function<void()> change;
        std::optional<PriceRow> fifth;   // the day of the priced buy
        double latest;
        const char *value;
    } steps[] = {
        {"a buy without a price on a day of its own",
         [&] { saveTrade(qdfTTBuy, brokerage, acme, day(3, 10), 10, 0); }, PriceRow{100, qdfPSTBuy}, 100, "6100"},
        {"a sell without a price on the day of the priced buy",
         [&] { saveTrade(qdfTTSell, brokerage, acme, day(3, 5), 1, 0); }, PriceRow{100, qdfPSTBuy}, 100, "6000"},
        {"a reinvestment without a price", [&] { saveTrade(qdfTTReinvestDivident, brokerage, acme, day(3, 12), 2, 0); },
         PriceRow{100, qdfPSTBuy}, 100, "6200"},
        {"the priced buy changed to no price", [&] { editTrade(priced, day(3, 5), 1, 0); }, std::nullopt, 80, "4960"},
        {"a price of 0 that an earlier version recorded",
         [&] {
             addPriceRow(acme, day(3, 12), 0, qdfPSTBuy);
             exec("UPDATE LatestPriceInfo SET LatestPrice=0 WHERE AccountItemNumber=?", {Variant::fromLong(acme)});
             setBalance("0", brokerage);
             recomputeAllPriceFigures();
         },
         std::nullopt, 80, "4960"},
    };
    for (const auto &s : steps) {
        SCOPED_TRACE(s.what);
        s.change();
        EXPECT_EQ(priceRow(acme, day(3, 5)), s.fifth);
        for (const QDate &d : {day(3, 10), day(3, 12)})
            EXPECT_EQ(priceRow(acme, d), std::nullopt);
        EXPECT_EQ(priceRow(acme, day(3, 1)), (PriceRow{80, qdfPSTBuy}));
        EXPECT_EQ(storedLatestPrice(acme), s.latest);
        EXPECT_EQ(accountBalance(brokerage), money(s.value));
        EXPECT_EQ(qdf.AccountBalanceAsOfDate(db.get(), brokerage, day(3, 31)), money(s.value));
        EXPECT_EQ(qdf.AccountBalancesAsOfDate(db.get(), day(3, 31)).at(brokerage), money(s.value));
        expectFiguresSound();
    }
}

// A trade without a price on a day whose price was typed, and traded at a price too, sets nothing:
// the typed price, the marks and the current price stay, and the holding is worth its quantity at
// the typed price.
TEST_F(PriceHistoryTest, tradeWithoutAPriceOnATypedDayLeavesTheTypedPrice)
{
    saveTrade(qdfTTBuy, brokerage, acme, day(3, 1), 5, 10);
    const qint32 buy = saveTrade(qdfTTBuy, brokerage, acme, day(3, 5), 5, 12);
    typePrice(acme, day(3, 5), 15);
    ASSERT_EQ(priceRow(acme, day(3, 5)), (PriceRow{15, qdfPSTUpdate}));
    const std::vector<qint32> marksBefore = marked();
    for (const qint32 type : {qdfTTBuy, qdfTTSell, qdfTTReinvestDivident}) {
        SCOPED_TRACE(type);
        saveTrade(type, brokerage, acme, day(3, 5), 1, 0);
        EXPECT_EQ(priceRow(acme, day(3, 5)), (PriceRow{15, qdfPSTUpdate}));
        EXPECT_EQ(marked(), marksBefore);
        EXPECT_EQ(storedLatestPrice(acme), 15);
        expectFiguresSound();
    }
    EXPECT_TRUE(std::find(marksBefore.begin(), marksBefore.end(), buy) != marksBefore.end());
    EXPECT_EQ(accountBalance(brokerage), money("165"));
}

TEST_F(PriceHistoryTest, refusedCallsLeaveTheFileAsItWas)
{
    const qint32 cash = cashAccountOf(brokerage);
    const qint32 buy = saveTrade(qdfTTBuy, brokerage, acme, day(3, 1), 10, 10);
    const qint32 dividend = addTrade(qdfTTDivident, brokerage, acme, day(3, 2), 0, 0);
    TxnRow fundRow;
    fundRow.account = Variant::fromLong(cash);
    fundRow.accountItem = Variant::fromLong(acme);
    fundRow.type = qdfTTBuy;
    const qint32 inFundAccount = addTransaction(fundRow);
    TxnRow noItem;
    noItem.type = qdfTTBuy;
    noItem.account = Variant::fromLong(brokerage);
    const qint32 withoutInvestment = addTransaction(noItem);
    const Variant none = Variant::missing();
    const Variant item = Variant::fromLong(acme);
    const Variant date = Variant(day(3, 1));
    const Variant system = Variant::fromLong(kSystemPriceType);

    const struct {
        const char *what;
        std::function<bool()> call;
        std::string expected;
    } cases[] = {
        {"type 0 without a transaction", [&] { return qdf.UpdatePrice(0, db.get()); }, "qdfENWantingPara"},
        {"type 0 for no transaction", [&] { return qdf.UpdatePrice(0, db.get(), Variant::fromLong(999)); },
         "qdfENInvalidPara"},
        {"type 0 with letters", [&] { return qdf.UpdatePrice(0, db.get(), Variant("x1")); }, "qdfENInvalidPara"},
        {"type 0 for a dividend", [&] { return qdf.UpdatePrice(0, db.get(), Variant::fromLong(dividend)); },
         "qdfENInvalidPara"},
        {"type 2 in a fund account", [&] { return qdf.UpdatePrice(2, db.get(), Variant::fromLong(inFundAccount)); },
         "qdfENInvalidPara"},
        {"type 0 without an investment",
         [&] { return qdf.UpdatePrice(0, db.get(), Variant::fromLong(withoutInvestment)); }, "qdfENInvalidPara"},
        {"type 1 without a date", [&] { return qdf.UpdatePrice(1, db.get(), none, item); }, "qdfENWantingPara"},
        {"type 1 with Null", [&] { return qdf.UpdatePrice(1, db.get(), none, Variant::null(), date); },
         "qdfENInvalidPara"},
        {"type 1 with no date", [&] { return qdf.UpdatePrice(1, db.get(), none, item, Variant("soon")); },
         "qdfENInvalidPara"},
        {"type 3 without an investment", [&] { return qdf.UpdatePrice(3, db.get()); }, "qdfENWantingPara"},
        {"type 5 without a price", [&] { return qdf.UpdatePrice(5, db.get(), none, item, date, system); },
         "qdfENWantingPara"},
        {"type 5 with source 3",
         [&] { return qdf.UpdatePrice(5, db.get(), none, item, date, system, 3, Variant(1.0)); }, "qdfENInvalidPara"},
        {"type 5 with a price that is no number",
         [&] { return qdf.UpdatePrice(5, db.get(), none, item, date, system, qdfPSTNone, Variant("ten")); },
         "qdfENInvalidPara"},
        {"type 5 with a price of 0",
         [&] { return qdf.UpdatePrice(5, db.get(), none, item, date, system, qdfPSTNone, Variant(0.0)); },
         "qdfENInvalidPara"},
        {"type 5 with a price below 0",
         [&] { return qdf.UpdatePrice(5, db.get(), none, item, day(3, 9), system, qdfPSTNone, Variant(-2.5)); },
         "qdfENInvalidPara"},
        {"type 5 for no investment",
         [&] {
             return qdf.UpdatePrice(5, db.get(), none, Variant::fromLong(77), date, system, qdfPSTNone, Variant(1.0));
         },
         std::to_string(db::Err::NoRelatedRecord)},
        {"type 5 for no price type",
         [&] {
             return qdf.UpdatePrice(5, db.get(), none, item, day(3, 9), Variant::fromLong(9), qdfPSTNone, Variant(1.0));
         },
         std::to_string(db::Err::NoRelatedRecord)},
        {"type 6 without a price type", [&] { return qdf.UpdatePrice(6, db.get(), none, item, date); },
         "qdfENWantingPara"},
        {"type 7 without an investment", [&] { return qdf.UpdatePrice(7, db.get()); }, "qdfENWantingPara"},
        {"no data file", [&] { return qdf.UpdatePrice(8, nullptr); }, "qdfENInvalidPara"},
        {"type 9 does nothing", [&] { return qdf.UpdatePrice(9, db.get(), Variant::fromLong(buy)); }, "ok"},
        {"type 6 for a day without a price",
         [&] { return qdf.UpdatePrice(6, db.get(), none, item, Variant(day(3, 9)), system); }, "ok"},
        {"type 0 for a trade saved already", [&] { return qdf.UpdatePrice(0, db.get(), Variant::fromLong(buy)); },
         "ok"},
    };
    const std::string before = dump();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        bool result = false;
        EXPECT_EQ(raisedBy([&] { result = c.call(); }), c.expected);
        EXPECT_EQ(result, c.expected == "ok");
        EXPECT_EQ(dump(), before);
        EXPECT_EQ(db::Workspace::Level(), 0);
    }

    exec("UPDATE PriceType SET PriceTypeAttr=0");
    EXPECT_EQ(raisedBy([&] { qdf.UpdatePrice(4, db.get()); }), "qdfENFatalErr");
}

TEST_F(PriceHistoryTest, scheduledTradeSetsNoPrice)
{
    const qint32 live = saveTrade(qdfTTBuy, brokerage, acme, day(3, 1), 10, 10);
    const qint32 scheduled = addTrade(qdfTTBuy, brokerage, acme, day(3, 1), 10, 30, qdfTRTPaymentCalendar);
    const qint32 future = addTrade(qdfTTBuy, brokerage, acme, day(9, 1), 10, 40, qdfTRTPaymentCalendar);

    qdf.UpdatePrice(qdfUPTAutoUpdateByTransaction, db.get(), Variant::fromLong(scheduled));
    qdf.UpdatePrice(qdfUPTAutoUpdateByTransaction, db.get(), Variant::fromLong(future));

    EXPECT_EQ(priceRow(acme, day(3, 1)), (PriceRow{10, qdfPSTBuy}));
    EXPECT_EQ(priceRow(acme, day(9, 1)), std::nullopt);
    EXPECT_EQ(marked(), std::vector<qint32>{live});
    EXPECT_EQ(storedLatestPrice(acme), 10);
}

// A failure anywhere inside the upkeep, nested in a caller's transaction as the record
// operations call it, undoes all the upkeep wrote; the caller's rollback undoes the rest.
class PriceFailureTest : public PriceHistoryTest {
protected:
    // Fails the 1st, 2nd ... write of `work` run inside an outer transaction after the caller's
    // own write, until it goes through. Each failure leaves the caller's write alone and the
    // outer rollback leaves the file as it was. Returns the writes that `work` made.
    int expectEachFailureUndone(const std::function<void()> &callerWrite, const std::function<void()> &work)
    {
        const std::string before = dump();
        for (int k = 1; k < 200; ++k) {
            SCOPED_TRACE(k);
            std::string afterCallerWrite;
            std::string raised;
            {
                db::Transaction outer;
                callerWrite();
                afterCallerWrite = dump();
                db::TestHooks::failWriteAt(k);
                raised = raisedBy(work);
                db::TestHooks::failWriteAt(0);
                if (raised == "ok")
                    return k - 1;
                EXPECT_EQ(raised, std::to_string(db::Err::WriteFailed));
                EXPECT_EQ(dump(), afterCallerWrite);
                EXPECT_EQ(db::Workspace::Level(), 1);
            }
            EXPECT_EQ(dump(), before);
        }
        ADD_FAILURE() << "the work never went through";
        return -1;
    }
};

TEST_F(PriceFailureTest, failedUpkeepOfASavedTradeIsUndone)
{
    const qint32 ira = addInvestmentAccount("IRA");
    saveTrade(qdfTTBuy, brokerage, acme, day(3, 1), 10, 10);
    saveTrade(qdfTTBuy, ira, acme, day(3, 1), 4, 10.5);
    qint32 number = 0;
    const int writes = expectEachFailureUndone(
        [&] {
            number = addTrade(qdfTTBuy, brokerage, acme, day(3, 1), 5, 12);
            addQuantityChange(brokerage, 5, acme);
        },
        [&] { qdf.UpdatePrice(qdfUPTAutoUpdateByTransaction, db.get(), Variant::fromLong(number)); });
    // The mark moved, the price row, the current price and both accounts were written.
    EXPECT_GE(writes, 5);
}

TEST_F(PriceFailureTest, failedRederivationOfEveryInvestmentIsUndone)
{
    const qint32 bolt = addInvestment("Bolt");
    addTrade(qdfTTBuy, brokerage, acme, day(3, 1), 10, 10);
    addTrade(qdfTTBuy, brokerage, acme, day(3, 1), 10, 11);
    addTrade(qdfTTSell, brokerage, bolt, day(3, 2), 10, 3);
    addPriceRow(acme, day(3, 1), 1, qdfPSTBuy);
    addPriceRow(bolt, day(3, 2), 1, qdfPSTBuy);
    addPriceRow(bolt, day(3, 3), 1, qdfPSTBuy);
    const int writes = expectEachFailureUndone(
        [&] { exec("UPDATE Account SET Comment='edited' WHERE AccountNumber=?", {Variant::fromLong(brokerage)}); },
        [&] { qdf.UpdatePrice(qdfUPTAutoUpdateByAllTransactionForAllAccountItem, db.get()); });
    EXPECT_GE(writes, 6);
}

TEST_F(PriceFailureTest, failedShareSplitIsUndone)
{
    const qint32 ira = addInvestmentAccount("IRA");
    saveTrade(qdfTTBuy, brokerage, acme, day(3, 1), 10, 10);
    saveTrade(qdfTTBuy, ira, acme, day(3, 2), 4, 12);
    const int writes = expectEachFailureUndone([] {}, [&] { ApplyShareSplit(qdf, db.get(), acme, day(4, 1), 1, 2); });
    EXPECT_GE(writes, 4);
}

}  // namespace
