// Latest price lookups: the current system price from LatestPriceInfo, and the system price at
// the end of a day from the price history.
#include "qdfinvestfixture.h"

namespace {

class LatestPriceTest : public QdfInvestTest {
protected:
    void SetUp() override
    {
        QdfInvestTest::SetUp();
        acme = addInvestment("Acme");
        quote = addUserPriceType("Broker quote");
        latest = db->OpenTable(QStringLiteral("LatestPriceInfo"));
    }

    // The price as text, or the error raised.
    std::string asOf(const QDate &date)
    {
        double price = 0;
        const std::string raised = raisedBy([&] { price = qdf.LatestPriceAsOfDate(db.get(), acme, date); });
        return raised == "ok" ? QString::number(price).toStdString() : raised;
    }

    qint32 acme = 0;
    qint32 quote = 0;
    std::unique_ptr<db::TableCursor> latest;
};

TEST_F(LatestPriceTest, currentPriceIsReadThroughTheCallersCursor)
{
    const qint32 bolt = addInvestment("Bolt");
    exec("INSERT INTO LatestPriceInfo (AccountItemNumber, LatestPrice) VALUES (?, 12.5), (?, 3)",
         {Variant::fromLong(acme), Variant::fromLong(bolt)});

    EXPECT_EQ(qdf.LatestPrice(latest.get(), acme), 12.5);
    // The cursor is left on the row found.
    EXPECT_EQ(latest->Fields("AccountItemNumber").toLong(), acme);
    EXPECT_EQ(latest->Index(), QStringLiteral("PrimaryIndex"));
}

TEST_F(LatestPriceTest, investmentWithoutCurrentPriceIsRaisedNotZero)
{
    addPriceRow(acme, day(3, 1), 10);   // a history alone is no current price
    EXPECT_EQ(raisedBy([&] { qdf.LatestPrice(latest.get(), acme); }), "qdfENHasNotLatestPrice");
    EXPECT_EQ(raisedBy([&] { qdf.LatestPrice(nullptr, acme); }), "qdfENInvalidPara");
}

TEST_F(LatestPriceTest, priceAsOfADayIsTheNewestSystemPriceOnOrBeforeIt)
{
    addPriceRow(acme, day(3, 1), 10, qdfPSTBuy);
    addPriceRow(acme, day(3, 5), 12);
    // Neither a user price type nor a later day changes the answer.
    addPriceRow(acme, day(3, 4), 99, qdfPSTUpdate, quote);
    addPriceRow(acme, day(12, 31, 2030), 77, qdfPSTUpdate, quote);

    const struct {
        QDate date;
        std::string expected;
    } cases[] = {
        {day(2, 29), "qdfENHasNotLatestPrice"},
        {day(3, 1), "10"},
        {day(3, 4), "10"},
        {day(3, 5), "12"},
        {day(12, 31, 2031), "12"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.date.toString(Qt::ISODate).toStdString());
        EXPECT_EQ(asOf(c.date), c.expected);
    }
}

TEST_F(LatestPriceTest, futurePriceIsCurrentButNotThePriceOfToday)
{
    addPriceRow(acme, day(3, 1), 10);
    qdf.UpdatePrice(qdfUPTUserUpdate, db.get(), Variant::missing(), Variant::fromLong(acme), Variant(day(6, 1, 2099)),
                    Variant::fromLong(kSystemPriceType), qdfPSTNone, Variant(50.0));

    EXPECT_EQ(qdf.LatestPrice(latest.get(), acme), 50);
    EXPECT_EQ(asOf(day(3, 2)), "10");
}

TEST_F(LatestPriceTest, priceAsOfADayNeedsTheSystemPriceType)
{
    addPriceRow(acme, day(3, 1), 10);
    exec("UPDATE PriceType SET PriceTypeAttr=0");
    EXPECT_EQ(asOf(day(3, 1)), "qdfENFatalErr");
}

}  // namespace
