// Share splits: the history before the split day is rescaled into the new units, the current
// price follows and the holders are valued afresh.
#include "qdfinvestfixture.h"

namespace {

// Two investment accounts share one investment, so a split entered through one account can be
// checked against the other's holding and against the shared price rows. Most tests save trades
// dated before the split day, save the split, then read back quantities, prices, balances and
// price rows.
class ShareSplitTest : public QdfInvestTest {
protected:
    void SetUp() override
    {
        QdfInvestTest::SetUp();
        brokerage = addInvestmentAccount("Brokerage");
        ira = addInvestmentAccount("IRA");
        acme = addInvestment("Acme");
    }

    // Stores a price as a user update. Though qdfPSTNone is passed here, the row is expected to
    // read back with the source qdfPSTUpdate. Without a price type the price goes to the system
    // type, which trades use too; a type made by addUserPriceType keeps its own rows.
    void typePrice(const QDate &date, double price, qint32 priceType = kSystemPriceType)
    {
        qdf.UpdatePrice(qdfUPTUserUpdate, db.get(), Variant::missing(), Variant::fromLong(acme), Variant(date),
                        Variant::fromLong(priceType), qdfPSTNone, Variant(price));
    }

    double transactionTotal(qint32 transaction)
    {
        return value("SELECT Total FROM TransactionRecord WHERE TransactionRecordNumber=?",
                     {Variant::fromLong(transaction)})
            .toDouble();
    }

    qint32 brokerage = 0, ira = 0, acme = 0;
};

TEST_F(ShareSplitTest, twoForOneRescalesTheHistoryBeforeTheSplitDayOnly)
{
    const qint32 quote = addUserPriceType("Broker quote");
    const qint32 early = saveTrade(qdfTTBuy, brokerage, acme, day(6, 1), 100, 30);
    typePrice(day(6, 9), 30);
    typePrice(day(6, 5), 31, quote);
    // This buy is the newest price, so the 100 units bought at 30 are valued at 16 as well until
    // the split.
    const qint32 onSplitDay = saveTrade(qdfTTBuy, brokerage, acme, day(6, 10), 10, 16);
    EXPECT_EQ(accountBalance(brokerage), money("1760"));   // 110 units at 16

    // The last two arguments are the units before and after: quantities are multiplied by 2/1 and
    // prices by 1/2.
    const qint32 split = saveShareSplit(brokerage, acme, day(6, 10), 1, 2);

    // 100 * 2 / 1 = 200 units and 30 * 1 / 2 = 15, so the total stays 200 * 15 = 3000.
    EXPECT_EQ(storedQuantity(early), 200);
    EXPECT_EQ(storedPrice(early), 15);
    EXPECT_EQ(transactionTotal(early), 3000);
    EXPECT_EQ(priceRow(acme, day(6, 1)), (PriceRow{15, qdfPSTBuy}));
    EXPECT_EQ(priceRow(acme, day(6, 9)), (PriceRow{15, qdfPSTUpdate}));
    // Prices of a user's own type are rescaled too: 31 / 2 = 15.5.
    EXPECT_EQ(priceRow(acme, day(6, 5), quote), (PriceRow{15.5, qdfPSTUpdate}));
    // What is dated on the split day already counts in the new units.
    EXPECT_EQ(priceRow(acme, day(6, 10)), (PriceRow{16, qdfPSTBuy}));
    EXPECT_EQ(storedQuantity(onSplitDay), 10);
    // The split's own record carries the ratio in its trade columns: units before as the quantity,
    // units after as the price.
    EXPECT_EQ(storedQuantity(split), 1);
    EXPECT_EQ(storedPrice(split), 2);
    // The current price is dated on the split day and stays; the early units doubled.
    EXPECT_EQ(storedLatestPrice(acme), 16);
    // 200 + 10 = 210 units at 16 make 3360. The balance rises from 1760 because 16 was already a
    // price in the new units.
    EXPECT_EQ(accountBalance(brokerage), money("3360"));
    EXPECT_EQ(priceFigureFaults().join('\n').toStdString(), "");
}

TEST_F(ShareSplitTest, splitAfterTheNewestPriceKeepsTheValueOfEveryHolder)
{
    // No price is dated on or after the split day here, so the latest price is itself part of the
    // history and is halved from 30 to 15.
    saveTrade(qdfTTBuy, brokerage, acme, day(6, 1), 100, 30);
    saveTrade(qdfTTBuy, ira, acme, day(6, 2), 9, 30);
    addShareTransfer(brokerage, ira, acme, day(6, 3), 10);
    setBalance("2700", brokerage);   // 90 units at 30
    setBalance("570", ira);          // 19 units at 30

    // The split is entered in the brokerage account, yet the IRA's units double as well: the split
    // applies to the investment, whichever account records it.
    saveShareSplit(brokerage, acme, day(7, 1), 1, 2);

    EXPECT_EQ(storedLatestPrice(acme), 15);
    EXPECT_EQ(accountBalance(brokerage), money("2700"));
    EXPECT_EQ(accountBalance(ira), money("570"));
    // The units transferred are rescaled with the rest of the history.
    EXPECT_EQ(qdf.TotalQuantity(db.get(), brokerage, acme), 180);
    // (9 + 10) * 2 = 38. Had the transfer kept its 10 units, the IRA would hold 18 + 10 = 28 and
    // the brokerage 200 - 10 = 190.
    EXPECT_EQ(qdf.TotalQuantity(db.get(), ira, acme), 38);
    EXPECT_EQ(priceFigureFaults().join('\n').toStdString(), "");
}

TEST_F(ShareSplitTest, ratioIsAppliedUnroundedMultiplyingFirst)
{
    const qint32 buy = saveTrade(qdfTTBuy, brokerage, acme, day(6, 1), 100, 30);

    // Three old units become two, so the quantity shrinks to about 66.67 and the price grows to
    // 45.
    saveShareSplit(brokerage, acme, day(6, 10), 3, 2);

    // The comparison is exact, so the order of operations matters: dividing 2 by 3 first and then
    // multiplying by 100 may round differently in the last bits.
    EXPECT_EQ(storedQuantity(buy), 100.0 * 2 / 3);
    EXPECT_EQ(storedPrice(buy), 30.0 * 3 / 2);
    EXPECT_EQ(priceRow(acme, day(6, 1)), (PriceRow{45, qdfPSTBuy}));
    EXPECT_EQ(accountBalance(brokerage), money("3000"));
}

TEST_F(ShareSplitTest, rescalesEveryRowThatMovesUnitsInEveryAccountIncludingVoidOnes)
{
    const struct {
        const char *what;
        qint32 type;
        // An index, not an account number: 0 picks the brokerage account and anything else the IRA
        // when the row is added.
        qint32 account;
        qint32 recordType;
        QDate date;
        // Rows start with 10 units at 4. A rescaled row ends with 20 at 2, one left alone with 10
        // at 4, so the expected price is derived from this field.
        double quantityAfter;
    } rows[] = {
        {"a buy", qdfTTBuy, 0, qdfTRTCommon, day(6, 1), 20},
        {"a sell in another account", qdfTTSell, 1, qdfTRTCommon, day(6, 1), 20},
        {"a reinvested dividend", qdfTTReinvestDivident, 0, qdfTRTCommon, day(6, 1), 20},
        {"reinvested interest, a split line", qdfTTReinvestInterest, 0, qdfTRTSplit, day(6, 1), 20},
        {"a void buy", qdfTTBuy, 0, qdfTRTVoid, day(6, 1), 20},
        {"a void split line", qdfTTBuy, 0, qdfTRTVoidSplit, day(6, 1), 20},
        {"a scheduled buy", qdfTTBuy, 0, qdfTRTPaymentCalendar, day(6, 1), 10},
        {"a temporary split copy", qdfTTBuy, 0, qdfTRTTempSplit, day(6, 1), 10},
        {"a row marked for deletion", qdfTTBuy, 0, qdfTRTDelete, day(6, 1), 10},
        {"units increased", qdfTTIncrease, 0, qdfTRTCommon, day(6, 1), 20},
        {"units decreased", qdfTTDecrease, 1, qdfTRTCommon, day(6, 1), 20},
        {"units transferred", qdfTTTransfer, 0, qdfTRTCommon, day(6, 1), 20},
        {"a dividend", qdfTTDivident, 0, qdfTRTCommon, day(6, 1), 10},
        {"a buy on the split day", qdfTTBuy, 0, qdfTRTCommon, day(6, 10), 10},
    };
    std::vector<qint32> numbers;
    for (const auto &r : rows)
        numbers.push_back(addTrade(r.type, r.account == 0 ? brokerage : ira, acme, r.date, 10, 4, r.recordType));

    // Called directly, so the rescaling is tested without saving a split record.
    ApplyShareSplit(qdf, db.get(), acme, day(6, 10), 1, 2);

    for (std::size_t i = 0; i < numbers.size(); ++i) {
        SCOPED_TRACE(rows[i].what);
        EXPECT_EQ(storedQuantity(numbers[i]), rows[i].quantityAfter);
        EXPECT_EQ(storedPrice(numbers[i]), rows[i].quantityAfter == 20 ? 2 : 4);
    }
}

TEST_F(ShareSplitTest, deletingASplitPutsEveryFigureBack)
{
    // Doubling and halving are exact in binary floating point, so these figures can return to the
    // same values. A ratio such as 3 to 2 could leave a difference in the last bits and fail the
    // text comparison.
    saveTrade(qdfTTBuy, brokerage, acme, day(6, 1), 100, 30);
    saveTrade(qdfTTSell, ira, acme, day(6, 2), 3, 31);
    typePrice(day(6, 3), 32.5);
    const std::string before = dump();

    const qint32 split = saveShareSplit(brokerage, acme, day(6, 10), 1, 2);
    // Without this check the test would also pass if the split had changed nothing.
    EXPECT_NE(dump(), before);
    deleteShareSplit(split);

    EXPECT_EQ(dump(), before);
}

TEST_F(ShareSplitTest, refusedSplitLeavesTheFileAsItWas)
{
    // The buy is dated before the split day, so a rescaling that ran despite the refusal would
    // show in the dump.
    saveTrade(qdfTTBuy, brokerage, acme, day(6, 1), 100, 30);
    const std::string before = dump();
    const struct {
        const char *what;
        db::Database *database;
        QDate date;
        qint32 before;
        qint32 after;
    } cases[] = {
        {"no data file", nullptr, day(6, 10), 1, 2},
        {"no units before", db.get(), day(6, 10), 0, 2},
        {"negative units after", db.get(), day(6, 10), 1, -2},
        {"no date", db.get(), QDate(), 1, 2},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // raisedBy runs the call and gives the name of the error it raised, so a split accepted by
        // mistake fails here as well.
        EXPECT_EQ(raisedBy([&] { ApplyShareSplit(qdf, c.database, acme, c.date, c.before, c.after); }),
                  "qdfENInvalidPara");
        EXPECT_EQ(dump(), before);
    }
}

}  // namespace
