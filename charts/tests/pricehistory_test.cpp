// Price history data on the investment book of investfixture.h.
#include "investfixture.h"

namespace {

// Checks how clsQdcr reads prices back: the price in force on a day, the price list of one
// investment, and tables with a row per date and a column per investment for one account or for
// all. The table builders fill dblChartData with prices, strDate with the row labels and
// strInvestment with the column labels, and a price holds until a newer one replaces it. When
// there is nothing to show they raise qdfENCancel and leave the date labels as they were. The
// arrays are shared by the calls of a test, so they are read straight after each build.
class PriceHistoryTest : public InvestBookTest {
protected:
    // Builds the expected labels with dateText, so the tests don't spell out a date format of
    // their own.
    std::vector<std::string> datesOf(std::initializer_list<QDate> dates)
    {
        std::vector<std::string> out;
        for (const QDate &date : dates)
            out.push_back(dateText(date).toStdString());
        return out;
    }

    // Copies the values, whose rows are numbered from 1, into ordinary vectors that can be
    // compared as a whole, so a surplus or absent row fails too.
    std::vector<std::vector<double>> tableRows(const QdcrValues &values)
    {
        std::vector<std::vector<double>> rows;
        for (int r = 1; r <= values.rows(); ++r)
            rows.push_back(rowOf(values, r));
        return rows;
    }

    QdcrValues dblChartData;
    QdcrLabels strDate;
    QdcrLabels strInvestment;
};

// Zero is the answer when no price applies: before the first one, or for an investment that
// doesn't exist. Otherwise the newest earlier price counts however old it is, so 14 Feb still
// gives the 5.50 of 1 Feb. Price types don't stand in for each other: on 14 Jul the user type
// gives 0, although the system type has had a price since January.
TEST_F(PriceHistoryTest, priceAsOfDateTakesTheNewestPriceOnOrBeforeTheDay)
{
    const qint32 system = kSystemPriceType;
    struct Case {
        const char *what;
        qint32 item;
        QDate date;
        qint32 priceType;
        double expected;
    } cases[] = {
        {"before the first price", acme, day(1, 9), system, 0.0},
        {"on the day of a price", acme, day(2, 1), system, 5.50},
        {"between two prices", acme, day(2, 14), system, 5.50},
        {"after the split, the rescaled history", acme, day(3, 31), system, 6.00},
        {"after the last price", acme, day(12, 31, 2030), system, 9.50},
        {"a typed price", treasury, day(7, 1), system, 101.25},
        {"the user price type on its own", acme, day(7, 20), quote, 50.00},
        {"the user price type before its first", acme, day(7, 14), quote, 0.0},
        {"an investment that does not exist", 99, day(7, 1), system, 0.0},
    };
    for (const Case &c : cases)
        EXPECT_EQ(qdcr.PriceAsOfDate(db.get(), c.item, c.date, c.priceType), c.expected) << c.what;
}

// Both ends of the range belong to it. Each price gives one row with a single column, and strDate
// runs parallel to the rows.
TEST_F(PriceHistoryTest, itemHistoryListsEachSystemPriceOfTheRangeInDateOrder)
{
    // 1 Feb to 1 Jun: the prices of 1 Feb, 15 Feb, 10 May and 1 Jun (the last day is inside);
    // 10 Jan lies before, the user price of 15 Jul after and of another type.
    qdcr.GetAccountItemPriceHistoryData(db.get(), acme, day(2, 1), day(6, 1), dblChartData, strDate);
    EXPECT_EQ(tableRows(dblChartData), (std::vector<std::vector<double>>{{5.50}, {6.00}, {7.00}, {8.00}}));
    EXPECT_EQ(labelsOf(strDate), datesOf({day(2, 1), day(2, 15), day(5, 10), day(6, 1)}));

    // The engine's own minimum and maximum dates stand for an open range. The user price of 15 Jul
    // stays out even so, because only system prices are listed.
    qdcr.GetAccountItemPriceHistoryData(db.get(), acme, qdcr.objQdf().qdfMinDate(), qdcr.objQdf().qdfMaxDate(),
                                        dblChartData, strDate);
    EXPECT_EQ(tableRows(dblChartData),
              (std::vector<std::vector<double>>{{5.00}, {5.50}, {6.00}, {7.00}, {8.00}, {9.50}}));
}

TEST_F(PriceHistoryTest, accountTableHasARowForEachChangeOfAListedPriceInTheRange)
{
    // Broker B traded Acme and Globex; Treasury and Idle are not its investments.
    struct Case {
        const char *what;
        QDate from;
        QDate to;
        // Chooses the form of the column labels: with qdfCORTReport "Stock:Acme", with
        // qdfCORTChart "Acme".
        qint32 labels;
        std::vector<std::string> investments;
        std::vector<std::vector<double>> rows;
        std::vector<QDate> dates;
    } cases[] = {
        // Days carrying a price of either: 10 Jan, 1 Feb, 15 Feb, 10 May, 1 Jun, 1 Aug, 30 Sep.
        // Globex has no price before 1 Feb: 0 on the first row. Report labels name the type.
        {"every date",
         qdcr.objQdf().qdfMinDate(),
         qdcr.objQdf().qdfMaxDate(),
         qdfCORTReport,
         {"Stock:Acme", "Stock:Globex"},
         {{5.00, 0.00}, {5.50, 25.00}, {6.00, 25.00}, {7.00, 25.00}, {8.00, 25.00}, {8.00, 30.00}, {9.50, 33.00}},
         {day(1, 10), day(2, 1), day(2, 15), day(5, 10), day(6, 1), day(8, 1), day(9, 30)}},
        // 1 Mar to 31 Aug: the span runs from Acme's 10 May to Globex's 1 Aug; Globex shows its
        // 1 Feb price (25.00) until then. Chart labels are the names alone.
        {"the price in force from before the range",
         day(3, 1),
         day(8, 31),
         qdfCORTChart,
         {"Acme", "Globex"},
         {{7.00, 25.00}, {8.00, 25.00}, {8.00, 30.00}},
         {day(5, 10), day(6, 1), day(8, 1)}},
        // Broker B sold all its Globex on 1 Aug; Globex still has prices in Aug and Sep, and
        // Acme's of 1 Jun is in force on 1 Aug.
        {"an investment sold out stays listed",
         day(8, 1),
         day(12, 31),
         qdfCORTChart,
         {"Acme", "Globex"},
         {{8.00, 30.00}, {9.50, 33.00}},
         {day(8, 1), day(9, 30)}},
    };
    // The cases write 7, 3 and then 2 rows into the same arrays, so a builder that didn't shrink
    // them would leave old rows behind and fail here.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        qdcr.GetAccountPriceHistoryData(db.get(), brokerB, c.from, c.to, dblChartData, strDate, strInvestment, c.labels);
        EXPECT_EQ(labelsOf(strInvestment), c.investments);
        EXPECT_EQ(tableRows(dblChartData), c.rows);
        std::vector<std::string> dates;
        for (const QDate &date : c.dates)
            dates.push_back(dateText(date).toStdString());
        EXPECT_EQ(labelsOf(strDate), dates);
    }
}

TEST_F(PriceHistoryTest, anUnchangedPriceGivesNoNewRow)
{
    // 2 Jun to 29 Sep: only Globex is priced (1 Aug 30.00, and a typed 30.00 on 15 Aug).
    addPriceRow(globex, day(8, 15), 30.00);
    // Acme has a price in force, 8.00 since 1 Jun, but none dated inside the range, so it gets no
    // column. A price from before the range fills a column only when the investment is also priced
    // within it.
    qdcr.GetAccountPriceHistoryData(db.get(), brokerB, day(6, 2), day(9, 29), dblChartData, strDate, strInvestment,
                                    qdfCORTChart);
    EXPECT_EQ(labelsOf(strInvestment), (std::vector<std::string>{"Globex"}));
    EXPECT_EQ(tableRows(dblChartData), (std::vector<std::vector<double>>{{30.00}}));
    EXPECT_EQ(labelsOf(strDate), datesOf({day(8, 1)}));
}

TEST_F(PriceHistoryTest, allAccountsTableListsEveryTradedInvestmentWithPrices)
{
    // Acme, Globex and Treasury; Idle was never traded, Gift Shares has no price. Any other
    // label type leaves the labels empty.
    qdcr.GetPriceHistoryData(db.get(), day(1, 1), day(12, 31), dblChartData, strDate, strInvestment, 5);
    EXPECT_EQ(labelsOf(strInvestment), (std::vector<std::string>{"", "", ""}));
    EXPECT_EQ(tableRows(dblChartData), (std::vector<std::vector<double>>{
                                           {5.00, 0.00, 0.00},       // 10 Jan
                                           {5.00, 0.00, 100.00},     // 20 Jan
                                           {5.50, 25.00, 100.00},    //  1 Feb
                                           {6.00, 25.00, 100.00},    // 15 Feb
                                           {7.00, 25.00, 100.00},    // 10 May
                                           {8.00, 25.00, 100.00},    //  1 Jun
                                           {8.00, 25.00, 101.25},    // 30 Jun
                                           {8.00, 30.00, 101.25},    //  1 Aug
                                           {9.50, 33.00, 101.25},    // 30 Sep
                                       }));
    EXPECT_EQ(labelsOf(strDate), datesOf({day(1, 10), day(1, 20), day(2, 1), day(2, 15), day(5, 10), day(6, 1),
                                          day(6, 30), day(8, 1), day(9, 30)}));

    // The columns keep their order, whatever the labels: Acme, Globex, Treasury.
    qdcr.GetPriceHistoryData(db.get(), day(1, 1), day(12, 31), dblChartData, strDate, strInvestment, qdfCORTReport);
    EXPECT_EQ(labelsOf(strInvestment), (std::vector<std::string>{"Stock:Acme", "Stock:Globex", "Bond:Treasury"}));
}

TEST_F(PriceHistoryTest, nothingToShowRaisesCancelAndKeepsTheArrays)
{
    const QDate from = day(1, 1);
    const QDate to = day(12, 31);
    // The entry is there to be found again: it would be gone if a builder resized or cleared the
    // dates before it raised.
    strDate.redim(1);
    strDate(1) = QStringLiteral("kept");
    struct Case {
        const char *what;
        // Each call is stored and runs only inside errorOf in the loop below, so an error it
        // raises is caught there and not while the table is being built.
        std::function<void()> call;
    } cases[] = {
        {"an investment without a price in the range",
         [&] { qdcr.GetAccountItemPriceHistoryData(db.get(), acme, day(1, 1, 2023), day(12, 31, 2023), dblChartData, strDate); }},
        {"a reversed range",
         [&] { qdcr.GetAccountItemPriceHistoryData(db.get(), acme, to, from, dblChartData, strDate); }},
        {"an investment never priced",
         [&] { qdcr.GetAccountItemPriceHistoryData(db.get(), gift, from, to, dblChartData, strDate); }},
        {"an account that is not an investment account",
         [&] { qdcr.GetAccountPriceHistoryData(db.get(), sharedCash, from, to, dblChartData, strDate, strInvestment, 1); }},
        {"an account that does not exist",
         [&] { qdcr.GetAccountPriceHistoryData(db.get(), 99, from, to, dblChartData, strDate, strInvestment, 1); }},
        {"an account without priced investments in the range",
         [&] { qdcr.GetAccountPriceHistoryData(db.get(), brokerB, day(10, 1), to, dblChartData, strDate, strInvestment, 1); }},
        {"no investment priced in the range",
         [&] { qdcr.GetPriceHistoryData(db.get(), day(1, 1, 2025), day(12, 31, 2025), dblChartData, strDate, strInvestment, 1); }},
    };
    for (const Case &c : cases) {
        // Bad arguments and a plain lack of prices end in the same error, so a caller can't tell
        // them apart by its number. A reversed range is not turned round, and Broker B has nothing
        // from 1 Oct on because its last prices date from 30 Sep.
        EXPECT_EQ(errorOf(c.call), qdfENCancel) << c.what;
        EXPECT_EQ(labelsOf(strDate), (std::vector<std::string>{"kept"})) << c.what;
    }
}

TEST_F(PriceHistoryTest, aFileWithoutSystemPriceTypeHasNothingToShow)
{
    // Takes away the attribute by which the system price type is recognised, while the price rows
    // themselves stay. The builders then have no type to list and treat that as nothing to show.
    exec("UPDATE PriceType SET PriceTypeAttr=0");
    EXPECT_EQ(errorOf([&] {
                  qdcr.GetAccountItemPriceHistoryData(db.get(), acme, day(1, 1), day(12, 31), dblChartData, strDate);
              }),
              qdfENCancel);
    EXPECT_EQ(errorOf([&] {
                  qdcr.GetPriceHistoryData(db.get(), day(1, 1), day(12, 31), dblChartData, strDate, strInvestment, 1);
              }),
              qdfENCancel);
}

TEST_F(PriceHistoryTest, aPriceStoredWithATimeOfDayBelongsToItsDay)
{
    // Stored at 15:00 on 30 Nov, the price is later than the bare date 30 Nov. Compared directly
    // with the end of the range it would fall outside, so the time of day must not count.
    exec("INSERT INTO PriceRecord (AccountItemNumber, PriceDate, PriceTypeNumber, PriceSourceType, Price) "
         "VALUES (?, ?, 0, ?, 10.25)",
         {Variant::fromLong(acme), Variant::fromDateTime(day(11, 30), QTime(15, 0)), Variant::fromLong(qdfPSTUpdate)});
    EXPECT_EQ(qdcr.PriceAsOfDate(db.get(), acme, day(11, 30), kSystemPriceType), 10.25);
    qdcr.GetAccountItemPriceHistoryData(db.get(), acme, day(10, 1), day(11, 30), dblChartData, strDate);
    EXPECT_EQ(tableRows(dblChartData), (std::vector<std::vector<double>>{{10.25}}));
    // The label shows the day alone, the same text as for a price stored without a time.
    EXPECT_EQ(labelsOf(strDate), datesOf({day(11, 30)}));
    // Of Broker A's investments only Acme is priced in October and November, hence the single
    // column.
    qdcr.GetAccountPriceHistoryData(db.get(), brokerA, day(10, 1), day(11, 30), dblChartData, strDate, strInvestment,
                                    qdfCORTChart);
    EXPECT_EQ(tableRows(dblChartData), (std::vector<std::vector<double>>{{10.25}}));
}

}  // namespace
