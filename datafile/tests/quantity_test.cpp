// Quantities held: TotalQuantity and TotalQuantityAsOfDate sum an account's counted rows of one
// investment, on either side of them.
#include "qdfinvestfixture.h"

#include "qdfheldquantities.h"

#include <cstring>

#include <functional>

namespace {

// Every test here starts with two investment accounts and two investments, and SetUp adds no
// trades of them, so an expected figure follows from the rows the test itself adds. The second
// account and the second investment let a test show that a sum keeps to the pair it was asked for.
class QuantityTest : public QdfInvestTest {
protected:
    void SetUp() override
    {
        QdfInvestTest::SetUp();
        brokerage = addInvestmentAccount("Brokerage");
        ira = addInvestmentAccount("IRA");
        acme = addInvestment("Acme");
        bolt = addInvestment("Bolt");
    }

    // An error raised by TotalQuantity passes straight through, so a test that expects a missing
    // holding has to wrap this call in raisedBy.
    double held(qint32 account, qint32 item) { return qdf.TotalQuantity(db.get(), account, item); }
    double heldOn(qint32 account, qint32 item, const QDate &date)
    {
        return qdf.TotalQuantityAsOfDate(db.get(), account, item, date);
    }

    qint32 brokerage = 0, ira = 0, acme = 0, bolt = 0;
};

TEST_F(QuantityTest, sumsEachKindOfRowWithItsSign)
{
    // Read the last two numbers as quantity and price. The quantities are sums of powers of two,
    // down to 1.25, so the total has no rounding and can be compared with EXPECT_EQ.
    addTrade(qdfTTBuy, brokerage, acme, day(3, 1), 100, 10);
    addTrade(qdfTTSell, brokerage, acme, day(3, 2), 30, 12);
    addTrade(qdfTTReinvestDivident, brokerage, acme, day(3, 3), 2.5, 12);
    addTrade(qdfTTReinvestInterest, brokerage, acme, day(3, 4), 1.25, 12);
    addTrade(qdfTTIncrease, brokerage, acme, day(3, 5), 4, 0);
    addTrade(qdfTTDecrease, brokerage, acme, day(3, 6), 1, 0);
    // Rows that move no units, whatever their Quantity says.
    addTrade(qdfTTDivident, brokerage, acme, day(3, 7), 1000, 1);
    addTrade(qdfTTInterest, brokerage, acme, day(3, 7), 1000, 1);
    addTrade(qdfTTOtherIncome, brokerage, acme, day(3, 7), 1000, 1);
    addTrade(qdfTTOtherExpense, brokerage, acme, day(3, 7), 1000, 1);
    // A split row with quantity 1 and price 2 neither adds a unit nor doubles the units already
    // held.
    addTrade(qdfTTSplitShares, brokerage, acme, day(3, 8), 1, 2);
    // Another investment and another account do not count.
    addTrade(qdfTTBuy, brokerage, bolt, day(3, 1), 7, 1);
    addTrade(qdfTTBuy, ira, acme, day(3, 1), 9, 1);

    // This comes to 76.75. Any of the rows of 1000 above, if counted, would push the figure far
    // beyond it.
    EXPECT_EQ(held(brokerage, acme), 100 - 30 + 2.5 + 1.25 + 4 - 1);
    EXPECT_EQ(held(brokerage, bolt), 7);
    EXPECT_EQ(held(ira, acme), 9);
}

TEST_F(QuantityTest, countsOnlyPlainRowsAndSplitLines)
{
    addTrade(qdfTTBuy, brokerage, acme, day(3, 1), 1, 10, qdfTRTCommon);
    addTrade(qdfTTBuy, brokerage, acme, day(3, 1), 2, 10, qdfTRTSplit);
    // Each of these record types adds 1000 units, so counting a single one of them would turn the
    // expected 3 into at least 1003.
    for (qint32 recordType : {qdfTRTVoid, qdfTRTPaymentCalendar, qdfTRTVoidSplit, qdfTRTPaymentCalendarSplit,
                              qdfTRTTempSplit, qdfTRTSaveTempSplit, qdfTRTDelete})
        addTrade(qdfTTBuy, brokerage, acme, day(3, 1), 1000, 10, recordType);

    EXPECT_EQ(held(brokerage, acme), 3);
}

TEST_F(QuantityTest, shareTransferLeavesOneAccountAndEntersTheOther)
{
    addTrade(qdfTTBuy, brokerage, acme, day(3, 1), 100, 10);
    addShareTransfer(brokerage, ira, acme, day(3, 2), 40);

    EXPECT_EQ(held(brokerage, acme), 60);
    // The receiving account has no trade of its own. The transfer alone gives it a holding, so the
    // call returns 40 and raises nothing.
    EXPECT_EQ(held(ira, acme), 40);
}

TEST_F(QuantityTest, missingHoldingIsRaisedWhileZeroOrNegativeHoldingsAreReturned)
{
    const struct {
        const char *what;
        // Adds the rows of the case. It runs inside the loop, after the table has been emptied.
        std::function<void()> rows;
        std::string expected;
    } cases[] = {
        {"no row of the investment", [] {}, "qdfENHasNotTransaction"},
        {"only a void buy", [&] { addTrade(qdfTTBuy, brokerage, acme, day(3, 1), 5, 1, qdfTRTVoid); },
         "qdfENHasNotTransaction"},
        {"only a dividend", [&] { addTrade(qdfTTDivident, brokerage, acme, day(3, 1), 0, 0); }, "0"},
        {"sold more than bought",
         [&] {
             addTrade(qdfTTBuy, brokerage, acme, day(3, 1), 10, 1);
             addTrade(qdfTTSell, brokerage, acme, day(3, 2), 15, 1);
         },
         "-5"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts without transactions, so its result depends neither on the rows of
        // earlier cases nor on the order of the list.
        exec("DELETE FROM TransactionRecord");
        c.rows();
        std::string result;
        // The assignment sits inside the lambda, so result stays empty when held raises. The next
        // line then compares the name of the error, and otherwise the number as text.
        const std::string raised = raisedBy([&] { result = QString::number(held(brokerage, acme)).toStdString(); });
        EXPECT_EQ(raised == "ok" ? result : raised, c.expected);
    }
}

TEST_F(QuantityTest, asOfDateCountsRowsOnOrBeforeTheDay)
{
    addTrade(qdfTTBuy, brokerage, acme, day(3, 1), 100, 10);
    addTrade(qdfTTSell, brokerage, acme, day(3, 5), 30, 10);
    addTrade(qdfTTBuy, brokerage, acme, day(3, 6), 7, 10);

    // The day itself counts: 5 March already includes its sale, 100 - 30 = 70, while 4 March still
    // gives 100. Before the first buy there is no row to count, which is an error and not a zero.
    const struct {
        QDate date;
        std::string expected;
    } cases[] = {
        {day(2, 29), "qdfENHasNotTransaction"},
        {day(3, 1), "100"},
        {day(3, 4), "100"},
        {day(3, 5), "70"},
        {day(12, 31), "77"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.date.toString(Qt::ISODate).toStdString());
        std::string result;
        const std::string raised =
            raisedBy([&] { result = QString::number(heldOn(brokerage, acme, c.date)).toStdString(); });
        EXPECT_EQ(raised == "ok" ? result : raised, c.expected);
    }
    EXPECT_EQ(held(brokerage, acme), 77);
}

TEST_F(QuantityTest, heldQuantitiesAgreeWithTotalQuantityToTheLastBit)
{
    // Sums whose last bit depends on the order of the rows: stored newest date first, so that
    // neither date order nor account order is the order the single query adds them in.
    addTrade(qdfTTBuy, brokerage, acme, day(9, 1), 0.1, 1);
    // Doubles near 1e17 lie 16 apart, so a small amount added to it is lost. In stored order 0.1
    // vanishes and 0.2 - 0.3 leaves about -0.1; in date order 0.2 and -0.3 vanish and 0.1 is left.
    addTrade(qdfTTBuy, brokerage, acme, day(8, 1), 1e17, 0);
    addTrade(qdfTTSell, brokerage, acme, day(7, 1), 1e17, 0);
    addTrade(qdfTTBuy, brokerage, acme, day(6, 1), 0.2, 1);
    addTrade(qdfTTBuy, ira, acme, day(9, 2), 0.7, 1);
    addShareTransfer(brokerage, ira, acme, day(5, 1), 0.3);
    addTrade(qdfTTBuy, ira, acme, day(4, 1), 1e-9, 1);
    // A transfer from an account to itself counts once, as its own side.
    addShareTransfer(ira, ira, acme, day(4, 2), 0.25);
    // Only a dividend: held, with no units.
    addTrade(qdfTTDivident, ira, bolt, day(3, 1), 50, 1);
    addTrade(qdfTTBuy, brokerage, bolt, day(3, 2), 1.1, 1);
    // In doubles 1.1 + 2.2 is 3.3000000000000003, so this pair too has a last bit to compare.
    addTrade(qdfTTBuy, brokerage, bolt, day(3, 2), 2.2, 1, qdfTRTSplit);
    addTrade(qdfTTBuy, brokerage, bolt, day(3, 2), 99, 1, qdfTRTVoid);
    // Every kind of row, each moving a power of two that no other kind's sum makes up, on the
    // investment account's side and on its cash account's: a kind that one rule counts and the
    // other does not shows in the figure.
    const qint32 coil = addInvestment("Coil");
    const qint32 kinds[] = {qdfTTAny,          qdfTTSplitShares,      qdfTTBuy,          qdfTTSell,
                            qdfTTDivident,     qdfTTReinvestDivident, qdfTTInterest,     qdfTTReinvestInterest,
                            qdfTTOtherIncome,  qdfTTOtherExpense,     qdfTTIncrease,     qdfTTDecrease,
                            qdfTTTransfer,     qdfTTCheck,            qdfTTATM,          qdfTTTransferTo,
                            qdfTTTransferFrom, qdfTTNone};
    double units = 1;
    for (const qint32 kind : kinds) {
        addTrade(kind, brokerage, coil, day(2, 1), units, 1);
        // The eighteen kinds get 1, 2, 4 and so on up to 131072. Sums of these are exact, so a
        // difference comes from a kind being counted or not and cannot come from rounding.
        units *= 2;
    }

    const std::map<std::pair<qint32, qint32>, double> all = HeldQuantities(db.get());
    std::vector<qint32> accounts;
    {
        // The account numbers are read from the table so that the cash accounts, whose numbers the
        // fixture does not keep, are compared as well.
        std::unique_ptr<db::Recordset> rs = db->OpenRecordset(QStringLiteral("SELECT AccountNumber FROM Account"));
        for (; !rs->AtEOF(); rs->MoveNext())
            accounts.push_back(rs->Fields(0).toLong());
    }
    int pairs = 0;
    for (qint32 account : accounts) {
        for (qint32 item : {acme, bolt, coil}) {
            SCOPED_TRACE(QStringLiteral("account %1, investment %2").arg(account).arg(item).toStdString());
            const auto found = all.find({account, item});
            double single = 0;
            const std::string raised = raisedBy([&] { single = held(account, item); });
            if (raised != "ok") {
                // Where TotalQuantity finds no counted row, the map must have no entry. A zero
                // entry would be wrong, because zero is a holding of its own.
                EXPECT_EQ(raised, "qdfENHasNotTransaction");
                EXPECT_TRUE(found == all.end());
                continue;
            }
            ++pairs;
            // ASSERT ends the test here if the entry is missing, since the next line dereferences
            // the iterator.
            ASSERT_TRUE(found != all.end());
            // Comparing the bytes is stricter than ==, which would take 0.0 and -0.0 as equal.
            EXPECT_EQ(std::memcmp(&found->second, &single, sizeof single), 0) << found->second << " " << single;
        }
    }
    // The cash accounts hold on the other side of every trade.
    EXPECT_EQ(static_cast<std::size_t>(pairs), all.size());
    // A lower bound, so that the comparison cannot pass by having met hardly any holdings.
    EXPECT_GE(pairs, 8);
}

}  // namespace
