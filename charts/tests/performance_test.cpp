// Performance data on the investment book of investfixture.h.
//
// Figures (value + return - cost = gain; gain / cost x 100 = yield):
//   all investment accounts  3,197.50 + 2,095 - 3,835 = 1,457.50   38.005215...% -> 38.0052
//   Broker A                 2,817.50 +   895 - 2,600 = 1,112.50   42.788461...% -> 42.7885
//     Acme      190 x 9.50 = 1,805.00 +   870 - 1,600 = 1,075.00   67.1875%
//     Treasury   10 x 101.25 = 1,012.50 + 25 - 1,000  =    37.50    3.75%
//     Gift Shares  5 x 0    =     0.00 +     0 -     0 =     0.00   (no cost: no yield)
//   Broker B                   380.00 + 1,200 - 1,235 =   345.00   27.935222...% -> 27.9352
//     Acme       40 x 9.50 =   380.00 +     0 -   220 =   160.00   72.727272...%
//     Globex      0 x 33.00 =    0.00 + 1,200 - 1,015 =   185.00   18.226600...%
//   Stock                    2,185.00 + 2,070 - 2,835 = 1,420.00   50.088183...% -> 50.0882
//     Acme      230 x 9.50 = 2,185.00 +   870 - 1,820 = 1,235.00   67.857142...%
//     Gift Shares, Globex as in the accounts
//   Bond                     1,012.50 +    25 - 1,000 =    37.50    3.75%
#include "investfixture.h"

#include <algorithm>

namespace {

using K = QdcrEntryKind;

// Builds performance data from the shared investment book, by account and by type, as report and
// as chart. Each call fills the parallel arrays and curTotalYield and returns the total gain. A
// report puts its rows into the three label arrays, while a chart puts yields into dblChartData
// with their labels in strInvestment. A test that changes prices or holdings must recompute the
// price figures before it builds.
class PerformanceTest : public InvestBookTest {
protected:
    // Joins the three label arrays by position, so each table row reads investment, gain, yield.
    TextTable report() { return tableOf({&strInvestment, &strGainLoss, &strYield}); }

    QdcrValues dblChartData;
    QdcrLabels strInvestment, strGainLoss, strYield;
    QdcrKinds kinds;
    // The yield over all investments in percent, kept to four decimals, while the report texts
    // show two.
    Currency curTotalYield;
};

TEST_F(PerformanceTest, byAccountReportShowsEachHoldingAndTheAccountTotal)
{
    // The returned gain is the sum of the account totals: 1,112.50 + 345.00 = 1,457.50.
    EXPECT_EQ(qdcr.GetPerformanceByAccountData(db.get(), dblChartData, strInvestment, strGainLoss, strYield,
                                               qdfCORTReport, curTotalYield, &kinds),
              money("1457.50"));
    EXPECT_EQ(curTotalYield, money("38.0052"));
    EXPECT_EQ(report(), (TextTable{
                            {"Broker A", "", ""},
                            {"Acme", "1,075.00", "67.19%"},
                            {"Treasury", "37.50", "3.75%"},
                            {"Gift Shares", "0.00", ""},   // its own price (none) and sums, no yield
                            {"", "", ""},
                            {"Total Broker A", "1,112.50", "42.79%"},
                            {"", "", ""},
                            {"Broker B", "", ""},
                            {"Acme", "160.00", "72.73%"},
                            {"Globex", "185.00", "18.23%"},
                            {"", "", ""},
                            {"Total Broker B", "345.00", "27.94%"},
                            {"", "", ""},
                        }));
    // One kind for each of the thirteen rows above. A total row is a Figure just like a holding,
    // so only its label sets it apart.
    EXPECT_EQ(kindsOf(kinds), (std::vector<K>{K::Heading, K::Figure, K::Figure, K::Figure, K::Blank, K::Figure,
                                              K::Blank, K::Heading, K::Figure, K::Figure, K::Blank, K::Figure,
                                              K::Blank}));
    // A report draws no points; its chart data is a single 0.
    EXPECT_EQ(rowOf(dblChartData, 1), (std::vector<double>{0.0}));
}

// Holdings worth fractions of a cent (investfixture.h): every gain adds the values as the rows
// show them, and the yields divide those gains.
//   Broker A  2,817.53 + 895 - 2,600 = 1,112.53 (worth 1,112.5181)
//   Stock     2,185.02 + 2,070 - 2,835 = 1,420.02 (worth 1,420.0134)
//   all       3,197.53 + 2,095 - 3,835 = 1,457.53 (worth 1,457.5194)   38.005997...% -> 38.0060
TEST_F(PerformanceTest, gainsAddTheValuesAsTheRowsShowThem)
{
    // Changes the prices before either build, so both groupings work from the same values.
    priceAtFractionsOfACent();
    const struct {
        const char *name;
        // Both builders have the same signature, so one member pointer type serves the two cases.
        decltype(&clsQdcr::GetPerformanceByAccountData) build;
        // Rows that must appear somewhere in the report; the others and the order are not compared
        // here.
        std::vector<std::vector<std::string>> rows;
    } cases[] = {
        {"by account", &clsQdcr::GetPerformanceByAccountData,
         {{"Acme", "1,075.01", "67.19%"},
          {"Treasury", "37.51", "3.75%"},
          {"Gift Shares", "0.01", ""},
          {"Total Broker A", "1,112.53", "42.79%"}}},
        {"by type", &clsQdcr::GetPerformanceByTypeData,
         {{"Acme", "1,235.01", "67.86%"},
          {"Gift Shares", "0.01", ""},
          {"Total Stock Investment", "1,420.02", "50.09%"},
          {"Total Bond Investment", "37.51", "3.75%"}}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Adding the unrounded values would give 1,457.5194, shown as 1,457.52. Adding the rows as
        // shown gives 1,112.53 + 345.00 by account and 1,420.02 + 37.51 by type, 1,457.53 both
        // ways.
        EXPECT_EQ((qdcr.*c.build)(db.get(), dblChartData, strInvestment, strGainLoss, strYield, qdfCORTReport,
                                  curTotalYield, &kinds),
                  money("1457.53"));
        // Tells the two ways apart as well: 1,457.5194 / 3,835 would give 38.0057.
        EXPECT_EQ(curTotalYield, money("38.0060"));
        const TextTable table = report();
        for (const std::vector<std::string> &row : c.rows)
            EXPECT_NE(std::find(table.begin(), table.end(), row), table.end()) << row.front() << " " << row[1];
    }
}

// Called without kinds, which may be left out. Each account gives one point, and its label is the
// account name followed by "Yield".
TEST_F(PerformanceTest, byAccountChartHasTheAccountYieldsToFourDecimals)
{
    EXPECT_EQ(qdcr.GetPerformanceByAccountData(db.get(), dblChartData, strInvestment, strGainLoss, strYield,
                                               qdfCORTChart, curTotalYield),
              money("1457.50"));
    EXPECT_EQ(labelsOf(strInvestment), (std::vector<std::string>{"Broker A Yield", "Broker B Yield"}));
    EXPECT_EQ(rowOf(dblChartData, 1), (std::vector<double>{42.7885, 27.9352}));
    // A chart has no gain texts; the array holds one empty label.
    EXPECT_EQ(labelsOf(strGainLoss), (std::vector<std::string>{""}));
}

// Acme is held at both brokers and appears once: gains 1,075.00 + 160.00 = 1,235.00 over costs
// 1,600 + 220 = 1,820 give 67.86%. Averaging the two account yields would give 69.96% instead.
TEST_F(PerformanceTest, byTypeReportSumsEachInvestmentOverTheAccounts)
{
    EXPECT_EQ(qdcr.GetPerformanceByTypeData(db.get(), dblChartData, strInvestment, strGainLoss, strYield,
                                            qdfCORTReport, curTotalYield, &kinds),
              money("1457.50"));
    EXPECT_EQ(curTotalYield, money("38.0052"));
    EXPECT_EQ(report(), (TextTable{
                            {"Stock Investment", "", ""},
                            {"Acme", "1,235.00", "67.86%"},
                            {"Gift Shares", "0.00", ""},
                            {"Globex", "185.00", "18.23%"},
                            {"", "", ""},
                            {"Total Stock Investment", "1,420.00", "50.09%"},
                            {"", "", ""},
                            {"Bond Investment", "", ""},
                            {"Treasury", "37.50", "3.75%"},
                            {"", "", ""},
                            {"Total Bond Investment", "37.50", "3.75%"},
                            {"", "", ""},
                        }));
}

TEST_F(PerformanceTest, byTypeChartHasTheTypeYields)
{
    qdcr.GetPerformanceByTypeData(db.get(), dblChartData, strInvestment, strGainLoss, strYield, qdfCORTChart,
                                  curTotalYield);
    EXPECT_EQ(labelsOf(strInvestment),
              (std::vector<std::string>{"Stock Investment Yield", "Bond Investment Yield"}));
    // Taken from the group sums, not from the holdings' yields: 1,420.00 / 2,835 gives 50.0882,
    // and 37.50 / 1,000 gives 3.75.
    EXPECT_EQ(rowOf(dblChartData, 1), (std::vector<double>{50.0882, 3.75}));
}

TEST_F(PerformanceTest, aLossShowsNegativeGainAndYield)
{
    // Treasury drops to 80.00: 10 x 80 + 25 - 1,000 = -175.00, -17.50 %.
    addPriceRow(treasury, day(10, 31), 80.00);
    // Must follow the new price row and come before the build, so that the figures reflect the
    // price of 80.00.
    recomputeAllPriceFigures();
    qdcr.GetPerformanceByTypeData(db.get(), dblChartData, strInvestment, strGainLoss, strYield, qdfCORTReport,
                                  curTotalYield);
    // Index 8 is Treasury: the stock section takes rows 0 to 6 (heading, three holdings, blank,
    // total, blank), and the bond heading is row 7.
    EXPECT_EQ(report()[8], (std::vector<std::string>{"Treasury", "-175.00", "-17.50%"}));
}

TEST_F(PerformanceTest, aGroupWithoutCostGivesNoChartPoint)
{
    // Shares moved into a new investment account: a quantity there, but no cost and no return.
    const qint32 brokerC = addInvestmentAccount("Broker C");
    // Moves ten Acme shares without any money, so Broker C gets a quantity but a cost of 0.
    addShareTransfer(brokerA, brokerC, acme, day(10, 1), 10);
    recomputeAllPriceFigures();
    qdcr.GetPerformanceByAccountData(db.get(), dblChartData, strInvestment, strGainLoss, strYield, qdfCORTChart,
                                     curTotalYield);
    // A yield divides by the cost, so Broker C has none and gets neither a label nor a point.
    EXPECT_EQ(labelsOf(strInvestment), (std::vector<std::string>{"Broker A Yield", "Broker B Yield"}));

    // In the report its holding shows its value as the gain (10 x 9.50) and no yield.
    qdcr.GetPerformanceByAccountData(db.get(), dblChartData, strInvestment, strGainLoss, strYield, qdfCORTReport,
                                     curTotalYield);
    const TextTable rows = report();
    // The section of the last account is five rows long: heading, one holding, blank, total,
    // blank.
    const TextTable tail(rows.end() - 5, rows.end());
    EXPECT_EQ(tail, (TextTable{
                        {"Broker C", "", ""},
                        {"Acme", "95.00", ""},
                        {"", "", ""},
                        {"Total Broker C", "95.00", ""},
                        {"", "", ""},
                    }));
}

// Starts from the plain investment fixture instead of the filled book, so that a test decides what
// exists. It therefore brings its own report object and arrays.
class EmptyPerformanceTest : public QdfInvestTest {
protected:
    clsQdcr qdcr;
    QdcrValues dblChartData;
    QdcrLabels strInvestment, strGainLoss, strYield;
    Currency curTotalYield;
};

TEST_F(EmptyPerformanceTest, nothingToShowRaisesNineAndKeepsTheArrays)
{
    // An investment account with nothing in it: no row, no total, no point.
    addInvestmentAccount("Fresh");
    // A marker that must outlast every failing call, showing that the error comes before this
    // array is touched.
    strInvestment.redim(1);
    strInvestment(1) = QStringLiteral("kept");
    // Both forms and both groupings must fail alike. The marker is planted once, before the loop,
    // so the second pass also relies on the first having left it alone.
    for (qint32 mode : {qdfCORTChart, qdfCORTReport}) {
        EXPECT_EQ(errorOf([&] {
                      qdcr.GetPerformanceByAccountData(db.get(), dblChartData, strInvestment, strGainLoss, strYield,
                                                       mode, curTotalYield);
                  }),
                  VbErr::SubscriptOutOfRange);
        EXPECT_EQ(errorOf([&] {
                      qdcr.GetPerformanceByTypeData(db.get(), dblChartData, strInvestment, strGainLoss, strYield,
                                                    mode, curTotalYield);
                  }),
                  VbErr::SubscriptOutOfRange);
        EXPECT_EQ(labelsOf(strInvestment), (std::vector<std::string>{"kept"}));
    }
}

}  // namespace
