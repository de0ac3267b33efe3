// Portfolio value data on the investment book of investfixture.h.
#include "investfixture.h"

#include <algorithm>

namespace {

using K = QdcrEntryKind;

// Checks the three portfolio builders of clsQdcr, by summary, by account and by type, in their
// report and chart forms. Each builder returns the worth of the portfolio and fills arrays passed
// by reference. In report form the two detailed builders put their figures into text columns,
// which report() joins into a table, while in chart form the points are in the first row of
// dblChartData. The arrays are fixture members that the next call overwrites, so a test reads them
// before it builds again. Later fixtures reprice the book to fractions of a cent or start from an
// empty one.
class PortfolioValueTest : public InvestBookTest {
protected:
    TextTable report() { return tableOf({&strInvestment, &strQuantity, &strLatestPrice, &strValue}); }

    QdcrValues dblChartData;
    QdcrLabels strInvestmentType;
    QdcrLabels strInvestment, strQuantity, strLatestPrice, strValue;
    QdcrKinds kinds;
};

// The whole portfolio: Broker A 2,817.50 + Broker B 380.00 + Shared Cash 3,260.00 counted once
// although it settles for both.
const Currency kPortfolio = money("6457.50");

// The summary has one line per investment type and one for all associated cash. The figures add up
// to the returned total: 2,185.00 + 1,012.50 + 3,260.00 = 6,457.50.
TEST_F(PortfolioValueTest, byTypeListsEachTypeWithAValueAndTheCashAccounts)
{
    // Each type as it is named: Stock 2,185.00 (Acme 230 x 9.50, Globex 0, Gift Shares 5 x 0); Bond 1,012.50.
    EXPECT_EQ(qdcr.GetPortfolioValueData(db.get(), dblChartData, strInvestmentType, qdfCORTReport, &kinds), kPortfolio);
    EXPECT_EQ(labelsOf(strInvestmentType),
              (std::vector<std::string>{"Stock", "Bond", "", "Associated Cash Accounts"}));
    // The -1 in third place belongs to the blank line and is no amount; the matching entry in
    // kinds says so.
    EXPECT_EQ(rowOf(dblChartData, 1), (std::vector<double>{2185.00, 1012.50, -1, 3260.00}));
    EXPECT_EQ(kindsOf(kinds), (std::vector<K>{K::Figure, K::Figure, K::Blank, K::Figure}));

    // A chart has no blank line.
    EXPECT_EQ(qdcr.GetPortfolioValueData(db.get(), dblChartData, strInvestmentType, qdfCORTChart, &kinds), kPortfolio);
    EXPECT_EQ(labelsOf(strInvestmentType), (std::vector<std::string>{"Stock", "Bond", "Associated Cash Accounts"}));
    EXPECT_EQ(rowOf(dblChartData, 1), (std::vector<double>{2185.00, 1012.50, 3260.00}));
}

TEST_F(PortfolioValueTest, anOverdrawnCashTotalIsAFigureNotABlankLine)
{
    // A balance of -1 is chosen because a blank line also carries -1, so the value alone can't
    // tell the two apart.
    setBalance("-1", sharedCash);
    // 2,817.50 + 380.00 - 1.00
    EXPECT_EQ(qdcr.GetPortfolioValueData(db.get(), dblChartData, strInvestmentType, qdfCORTReport, &kinds),
              money("3196.50"));
    // The first -1 is the blank line, the second the cash total. Only the kinds, Blank and then
    // Figure, separate them, so a reader of these arrays must go by kind and not by value.
    EXPECT_EQ(rowOf(dblChartData, 1), (std::vector<double>{2185.00, 1012.50, -1, -1}));
    EXPECT_EQ(labelsOf(strInvestmentType),
              (std::vector<std::string>{"Stock", "Bond", "", "Associated Cash Accounts"}));
    EXPECT_EQ(kindsOf(kinds), (std::vector<K>{K::Figure, K::Figure, K::Blank, K::Figure}));
}

// Each account gives a block: heading, holdings by name, its cash account, a blank, the total, a
// blank. Shared Cash is listed and totalled under both brokers, so the two totals add up to
// 9,717.50, which is 3,260.00 more than the returned worth, where it counts once.
TEST_F(PortfolioValueTest, byAccountReportShowsHoldingsCashAndTotalOfEachAccount)
{
    EXPECT_EQ(qdcr.GetPortfolioValueByAccountData(db.get(), dblChartData, strInvestment, strQuantity, strLatestPrice,
                                                  strValue, qdfCORTReport, &kinds),
              kPortfolio);
    EXPECT_EQ(report(), (TextTable{
                            {"Broker A", "", "", ""},
                            {"Acme", "190", "9.50", "1,805.00"},           // 190 x 9.50, by name
                            {"Gift Shares", "5", "0.00", "0.00"},          // no price: 0, not Acme's
                            {"Treasury", "10", "101.25", "1,012.50"},      // 10 x 101.25
                            {"Shared Cash", "", "", "3,260.00"},
                            {"", "", "", ""},
                            {"Total Broker A", "", "", "6,077.50"},        // 2,817.50 + 3,260.00
                            {"", "", "", ""},
                            {"Broker B", "", "", ""},
                            {"Acme", "40", "9.50", "380.00"},              // 40 x 9.50
                            {"Globex", "0", "33.00", "0.00"},              // sold out, still held
                            {"Shared Cash", "", "", "3,260.00"},
                            {"", "", "", ""},
                            {"Total Broker B", "", "", "3,640.00"},        // 380.00 + 3,260.00
                            {"", "", "", ""},
                        }));
    // One kind for each of the 15 rows above. Cash and total rows are figures like the holdings;
    // only the account names are headings.
    EXPECT_EQ(kindsOf(kinds), (std::vector<K>{K::Heading, K::Figure, K::Figure, K::Figure, K::Figure, K::Blank,
                                              K::Figure, K::Blank, K::Heading, K::Figure, K::Figure, K::Figure,
                                              K::Blank, K::Figure, K::Blank}));
    // The report's amounts are in the text columns; the values array is left with a single zero.
    EXPECT_EQ(rowOf(dblChartData, 1), (std::vector<double>{0.0}));
}

// A point is an account's holdings plus its cash, 2,817.50 + 3,260.00 = 6,077.50 for Broker A. As
// in the report, the points count Shared Cash twice and the returned total once. The kinds
// argument is left out here, so it must stay optional.
TEST_F(PortfolioValueTest, byAccountChartHasOnePointPerAccountWithAValue)
{
    EXPECT_EQ(qdcr.GetPortfolioValueByAccountData(db.get(), dblChartData, strInvestment, strQuantity, strLatestPrice,
                                                  strValue, qdfCORTChart),
              kPortfolio);
    EXPECT_EQ(labelsOf(strInvestment), (std::vector<std::string>{"Broker A", "Broker B"}));
    EXPECT_EQ(rowOf(dblChartData, 1), (std::vector<double>{6077.50, 3640.00}));
    // The chart form has no use for the value column and leaves it with one empty entry.
    EXPECT_EQ(labelsOf(strValue), (std::vector<std::string>{""}));

    // An account worth nothing, cash included, gives no point: Broker B holds only Acme and the
    // sold-out Globex.
    setBalance("0", sharedCash);
    // Broker B is now worth 40 x 0 + 0 x 33.00 + 0 cash = 0 and drops out. Broker A loses the same
    // Acme price and the same cash but keeps its Treasury, 1,012.50, and so its point.
    exec("UPDATE LatestPriceInfo SET LatestPrice=0 WHERE AccountItemNumber=?", {Variant::fromLong(acme)});
    qdcr.GetPortfolioValueByAccountData(db.get(), dblChartData, strInvestment, strQuantity, strLatestPrice, strValue,
                                        qdfCORTChart);
    EXPECT_EQ(labelsOf(strInvestment), (std::vector<std::string>{"Broker A"}));
}

// Holdings of the same investment are merged over the accounts before they are listed, so Acme has
// one row with 190 + 40 = 230 units. The cash section lists an account once however many brokers
// settle through it, so here the section totals do add up to the returned worth: 2,185.00 +
// 1,012.50 + 3,260.00.
TEST_F(PortfolioValueTest, byTypeReportSumsQuantitiesOverTheAccounts)
{
    EXPECT_EQ(qdcr.GetPortfolioValueByTypeData(db.get(), dblChartData, strInvestment, strQuantity, strLatestPrice,
                                               strValue, qdfCORTReport, &kinds),
              kPortfolio);
    EXPECT_EQ(report(), (TextTable{
                            {"Stock", "", "", ""},
                            {"Acme", "230", "9.50", "2,185.00"},           // 190 + 40 at 9.50
                            {"Gift Shares", "5", "0.00", "0.00"},          // no price: 0, not Acme's
                            {"Globex", "0", "33.00", "0.00"},
                            {"", "", "", ""},
                            {"Total Stock", "", "", "2,185.00"},
                            {"", "", "", ""},
                            {"Bond", "", "", ""},
                            {"Treasury", "10", "101.25", "1,012.50"},
                            {"", "", "", ""},
                            {"Total Bond", "", "", "1,012.50"},
                            {"", "", "", ""},
                            {"Associated Cash Account", "", "", ""},       // once; Sweep is Checking's
                            {"Shared Cash", "", "", "3,260.00"},
                            {"", "", "", ""},
                            {"Total Associated Cash Accounts", "", "", "3,260.00"},
                        }));
    // One kind for each of the 16 rows. The last entry is the cash total, with no blank after it,
    // unlike the report by account, which ends in a blank.
    EXPECT_EQ(kindsOf(kinds), (std::vector<K>{K::Heading, K::Figure, K::Figure, K::Figure, K::Blank, K::Figure,
                                              K::Blank, K::Heading, K::Figure, K::Blank, K::Figure, K::Blank,
                                              K::Heading, K::Figure, K::Blank, K::Figure}));
}

TEST_F(PortfolioValueTest, byTypeChartHasTheTypesAndTheCashTotal)
{
    EXPECT_EQ(qdcr.GetPortfolioValueByTypeData(db.get(), dblChartData, strInvestment, strQuantity, strLatestPrice,
                                               strValue, qdfCORTChart),
              kPortfolio);
    // The points match those of the summary chart, but the cash label differs: here it begins with
    // "Total".
    EXPECT_EQ(labelsOf(strInvestment), (std::vector<std::string>{"Stock", "Bond", "Total Associated Cash Accounts"}));
    EXPECT_EQ(rowOf(dblChartData, 1), (std::vector<double>{2185.00, 1012.50, 3260.00}));
}

TEST_F(PortfolioValueTest, aHoldingIsValuedAtTheQuantityAPersonReads)
{
    // Idle's units stored out of date order: the data file engine adds them as stored, 0.2 + 0.7
    // + 0.1, a hair below 1 (in date order it would be 1). The hair is no part of the holding:
    // it is 1 unit, and at 0.005 worth 0.01 in the engine and in the builder alike.
    for (const auto &[units, dayOfJune] : {std::pair{0.2, 2}, std::pair{0.7, 3}, std::pair{0.1, 1}})
        addTransaction({.type = qdfTTIncrease, .account = Variant::fromLong(brokerA), .date = day(6, dayOfJune),
                        .accountItem = Variant::fromLong(idle), .quantity = units});
    exec("UPDATE LatestPriceInfo SET LatestPrice=0.005 WHERE AccountItemNumber=?", {Variant::fromLong(idle)});
    // These two assertions guard the setup. The exact comparison of doubles is meant: it holds
    // only if the engine adds the units in stored order, and without the hair below 1 the checks
    // that follow would prove nothing.
    ASSERT_EQ(qdf.TotalQuantity(db.get(), brokerA, idle), 0.2 + 0.7 + 0.1);
    ASSERT_LT(qdf.TotalQuantity(db.get(), brokerA, idle), 1.0);
    // Idle counts as a stock, so Stock becomes 2,185.00 + 0.01. One unit at 0.005 is half a cent
    // and rounds up; the raw sum just below 1 would come to slightly less than half a cent and
    // round to 0.00.
    EXPECT_EQ(qdcr.AccountItemTypeValue(db.get(), kStock), money("2185.01"));

    qdcr.GetPortfolioValueByTypeData(db.get(), dblChartData, strInvestment, strQuantity, strLatestPrice, strValue,
                                     qdfCORTChart);
    // rowOf gives a zero-based vector, so index 0 is the first point, Stock.
    EXPECT_EQ(rowOf(dblChartData, 1)[0], 2185.01);
}

TEST_F(PortfolioValueTest, emptyCashAccountsShowInTheAccountReportOnly)
{
    // With no cash the report by type leaves out its whole cash section, heading and total
    // included.
    setBalance("0", sharedCash);
    qdcr.GetPortfolioValueByTypeData(db.get(), dblChartData, strInvestment, strQuantity, strLatestPrice, strValue,
                                     qdfCORTReport);
    EXPECT_EQ(report().back(), (std::vector<std::string>{"", "", "", ""}));   // ends after Bond
    // Seven rows for Stock (heading, three holdings, blank, total, blank) and five for Bond with
    // its single holding make 12.
    EXPECT_EQ(report().size(), 12u);

    qdcr.GetPortfolioValueByAccountData(db.get(), dblChartData, strInvestment, strQuantity, strLatestPrice, strValue,
                                        qdfCORTReport);
    // Row 4 follows the Broker A heading and its three holdings. The account's cash row stays,
    // with a written 0.00 rather than an empty text.
    EXPECT_EQ(report()[4], (std::vector<std::string>{"Shared Cash", "", "", "0.00"}));
}

// Reprices the holdings once the base has filled the book, so that quantity times price no longer
// comes out in whole cents. The order matters, as there must be holdings to reprice.
class FractionalCentPortfolioTest : public PortfolioValueTest {
protected:
    void SetUp() override
    {
        PortfolioValueTest::SetUp();
        priceAtFractionsOfACent();
    }
};

// Each holding is rounded to the cent first and the totals add the rounded amounts. For Broker A,
// 1,805.00608, 0.006 and 1,012.506 become 1,805.01, 0.01 and 1,012.51, together 2,817.53; adding
// first and rounding last would give 2,817.52. This rule makes a printed total agree with the rows
// above it.
TEST_F(FractionalCentPortfolioTest, everyTotalIsTheSumOfTheRowsAsShown)
{
    // The data file keeps the account's worth as the sum of its holdings to the cent.
    ASSERT_EQ(value("SELECT Balance FROM Account WHERE AccountNumber=?", {Variant::fromLong(brokerA)}).toCurrency(),
              money("2817.53"));
    // The three lambdas give the builders one signature, so that the table of cases can hold them.
    // They write to the same fixture arrays, so each result is checked before the next case
    // builds.
    const auto byAccount = [this](qint32 form) {
        return qdcr.GetPortfolioValueByAccountData(db.get(), dblChartData, strInvestment, strQuantity, strLatestPrice,
                                                   strValue, form, &kinds);
    };
    const auto byType = [this](qint32 form) {
        return qdcr.GetPortfolioValueByTypeData(db.get(), dblChartData, strInvestment, strQuantity, strLatestPrice,
                                                strValue, form, &kinds);
    };
    const auto summary = [this](qint32 form) {
        return qdcr.GetPortfolioValueData(db.get(), dblChartData, strInvestmentType, form, &kinds);
    };
    // A case fills either rows or points, depending on its form, and leaves the other empty. The
    // rows are a selection from the report; the points are the chart's complete list.
    const struct {
        const char *name;
        std::function<Currency(qint32)> build;
        qint32 form;
        std::vector<std::vector<std::string>> rows;   // the rows the case looks at
        std::vector<double> points;                   // or the chart's points
    } cases[] = {
        {"by account, report", byAccount, qdfCORTReport,
         {{"Acme", "190", "9.500032", "1,805.01"},
          {"Gift Shares", "5", "0.0012", "0.01"},
          {"Treasury", "10", "101.2506", "1,012.51"},
          {"Shared Cash", "", "", "3,260.00"},
          {"Total Broker A", "", "", "6,077.53"},   // 2,817.53, as the account's stored value, + 3,260.00
          {"Total Broker B", "", "", "3,640.00"}},
         {}},
        {"by account, chart", byAccount, qdfCORTChart, {}, {6077.53, 3640.00}},
        {"by type, report", byType, qdfCORTReport,
         {{"Acme", "230", "9.500032", "2,185.01"},   // 1,805.01 + 380.00, the rows by account
          {"Gift Shares", "5", "0.0012", "0.01"},
          {"Total Stock", "", "", "2,185.02"},     // not 2,185.01: 2,185.0134
          {"Total Bond", "", "", "1,012.51"}},
         {}},
        {"by type, chart", byType, qdfCORTChart, {}, {2185.02, 1012.51, 3260.00}},
        {"summary", summary, qdfCORTChart, {}, {2185.02, 1012.51, 3260.00}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Not 6,457.52, the worth of 6,457.5194.
        EXPECT_EQ(c.build(c.form), money("6457.53"));
        // A chart is compared through its points alone, as its text columns don't form the
        // report's table.
        if (c.form == qdfCORTChart) {
            EXPECT_EQ(rowOf(dblChartData, 1), c.points);
            continue;
        }
        // Looks for each expected row anywhere in the table, with all four columns equal. A wrong
        // quantity or price fails as surely as a wrong amount, but the order of the rows isn't
        // checked here.
        const TextTable table = report();
        for (const std::vector<std::string> &row : c.rows)
            EXPECT_NE(std::find(table.begin(), table.end(), row), table.end()) << row.front() << " " << row.back();
    }
}

// Stands on the plain investment fixture instead of the filled book, so it has to bring its own
// engine object and output arrays.
class EmptyPortfolioTest : public QdfInvestTest {
protected:
    clsQdcr qdcr;
    QdcrValues dblChartData;
    QdcrLabels strInvestment, strQuantity, strLatestPrice, strValue;
};

TEST_F(EmptyPortfolioTest, nothingToShowRaisesNineAndKeepsTheArrays)
{
    // A known entry put in before the calls shows whether a builder resizes or clears its output
    // before it raises. A caller that catches the error can then go on using the data it had.
    strInvestment.redim(1);
    strInvestment(1) = QStringLiteral("kept");
    for (qint32 mode : {qdfCORTChart, qdfCORTReport}) {
        EXPECT_EQ(errorOf([&] { qdcr.GetPortfolioValueData(db.get(), dblChartData, strInvestment, mode); }),
                  VbErr::SubscriptOutOfRange);
        EXPECT_EQ(errorOf([&] {
                      qdcr.GetPortfolioValueByAccountData(db.get(), dblChartData, strInvestment, strQuantity,
                                                          strLatestPrice, strValue, mode);
                  }),
                  VbErr::SubscriptOutOfRange);
        EXPECT_EQ(errorOf([&] {
                      qdcr.GetPortfolioValueByTypeData(db.get(), dblChartData, strInvestment, strQuantity,
                                                       strLatestPrice, strValue, mode);
                  }),
                  VbErr::SubscriptOutOfRange);
        // Checked once per form, after all three builders have had the same array, so a change
        // made by one of them is seen here.
        EXPECT_EQ(labelsOf(strInvestment), (std::vector<std::string>{"kept"}));
    }
}

TEST_F(EmptyPortfolioTest, anInvestmentAccountWithoutHoldingsStillHasItsReportRows)
{
    // The helper also creates the settling account, which appears below as Fresh Cash with a zero
    // balance.
    addInvestmentAccount("Fresh");
    qdcr.GetPortfolioValueByAccountData(db.get(), dblChartData, strInvestment, strQuantity, strLatestPrice, strValue,
                                        qdfCORTReport);
    EXPECT_EQ(tableOf({&strInvestment, &strValue}), (TextTable{
                                                        {"Fresh", ""},
                                                        {"Fresh Cash", "0.00"},
                                                        {"", ""},
                                                        {"Total Fresh", "0.00"},
                                                        {"", ""},
                                                    }));
    // Worth nothing: no chart point, so nothing to draw.
    EXPECT_EQ(errorOf([&] {
                  // The same account gives five report rows but no point, and a chart without
                  // points raises the same error as an empty portfolio.
                  qdcr.GetPortfolioValueByAccountData(db.get(), dblChartData, strInvestment, strQuantity,
                                                      strLatestPrice, strValue, qdfCORTChart);
              }),
              VbErr::SubscriptOutOfRange);
}

}  // namespace
