// The investment families on the book of investfixture.h, shown on 15 October 2024: portfolio
// value by account, by type and in sum, performance by account and by type, the price history
// of all investments, of an investment account and of one investment; and the budget reports on
// the budget book. One golden per family; then the cases whose exact lines matter.
#include "budgetfixture.h"
#include "familiesfixture.h"
#include "investfixture.h"

#include <QChart>
#include <QLineSeries>
#include <QValueAxis>

#include <cmath>
#include <map>
#include <optional>

namespace {

class InvestDisplayTest : public DisplayOn<InvestBookTest> {
protected:
    clsQdcr &engine() override { return qdcr; }
    ScopedClock october{QDate(2024, 10, 15)};
};

class InvestFamiliesTest : public FamilyRunner<InvestDisplayTest> {
protected:
    // Broker C deals in Alpha, priced on 3 and 9 May, and Beta, priced first on 9 May (and on
    // 20 May when asked); both held from 1 May. Its account number.
    qint32 addBrokerC(bool betaPricedLater)
    {
        const qint32 brokerC = addAccount("Broker C", qdfATInvestment);
        const qint32 alpha = addItem("Alpha", kStock);
        const qint32 beta = addItem("Beta", kBond);
        for (const qint32 item : {alpha, beta})
            addTransaction({.type = qdfTTIncrease, .account = Variant::fromLong(brokerC), .date = day(5, 1),
                            .accountItem = Variant::fromLong(item), .quantity = 1});
        addPriceRow(alpha, day(5, 3), 40.0);
        addPriceRow(alpha, day(5, 9), 41.0);
        addPriceRow(beta, day(5, 9), 50.0);
        if (betaPricedLater)
            addPriceRow(beta, day(5, 20), 52.0);
        return brokerC;
    }
};

TEST_F(InvestFamiliesTest, portfolioAndPerformanceMatchTheirGoldens)
{
    const std::vector<FamilyCase> cases = {
        {qdfCRSTAINVPortfolioValueByInvestmentAccount, qdfDRTAllDates, "Portfolio Value by Investment Account"},
        {qdfCRSTAINVPortfolioValueByInvestmentType, qdfDRTAllDates, "Portfolio Value by Investment Type"},
        {qdfCRSTAINVPerformanceByInvestmentAccount, qdfDRTAllDates, "Performance by Investment Account"},
        {qdfCRSTAINVPerformanceByInvestmentType, qdfDRTAllDates, "Performance by Investment Type"},
        {qdfCRSTARESPortfolioValue, qdfDRTAllDates, "Portfolio Value", qdfCRTReserved},
        {qdfCRSTABCRPortfolioValue, qdfDRTAllDates, "Portfolio Value"},
    };
    expectGolden(QStringLiteral("portfolio.txt"), runFamily(cases));
}

TEST_F(InvestFamiliesTest, priceHistoriesMatchTheirGoldens)
{
    const std::vector<FamilyCase> cases = {
        {qdfCRSTAINVPriceHistory, qdfDRTLast6Months, "Price History"},
        {qdfCRSTARESAccountPriceHistory, qdfDRTLast12Months, "Price History for Investments", qdfCRTReserved,
         Variant(brokerB)},
        {qdfCRSTARESAccountItemPriceHistory, qdfDRTLast12Months, "Price History", qdfCRTReserved, Variant(acme)},
        {qdfCRSTARESAccountItemPriceHistory, qdfDRTLast12Months, "Price History", qdfCRTReserved,
         Variant(treasury)},
        // A favourite of an investment without prices: its title block and nothing else.
        {qdfCRSTARESAccountItemPriceHistory, qdfDRTAllDates, "Price History", qdfCRTMyFavorites, Variant(gift)},
        // An account that is no investment account: nothing to draw.
        {qdfCRSTARESAccountPriceHistory, qdfDRTAllDates, "Price History", qdfCRTReserved, Variant(checking)},
    };
    expectGolden(QStringLiteral("pricehistory.txt"), runFamily(cases));
}

TEST_F(InvestFamiliesTest, aNegativeCashTotalPrintsItsLine)
{
    setBalance("-500", sharedCash);
    for (const qint32 attr : {qdfCRSTARESPortfolioValue, qdfCRSTABCRPortfolioValue}) {
        const qint32 n = addDefinition({.attr = attr, .dateRangeType = qdfDRTAllDates, .title = "Portfolio"});
        ASSERT_EQ(show(n, nullptr, &report), 0);
        const QStringList lines = bodyLines(4);
        const QString rule = lines.at(1);
        // Stock 1,805 + 380 (Acme in both accounts), Bond 1,012.50; the total is the builder's:
        // the investment accounts 2,817.50 + 380 and their cash account's -500.
        const QStringList expected = {
            QStringLiteral("Investment Type\t        Value"),
            rule,
            QString(),
            QStringLiteral("Stock\t 2,185.00"),
            QStringLiteral("Bond\t 1,012.50"),
            QString(),   // the separator, known by its kind
            QStringLiteral("Associated Cash Accounts\t   -500.00"),
            QString(),
            rule,
            rule,
            QStringLiteral("Total\t 2,697.50"),
        };
        EXPECT_EQ(joined(lines), joined(expected)) << attr;
    }
}

TEST_F(InvestFamiliesTest, accountPriceHistoryGroupsTwoRepricingDays)
{
    // Broker C deals in two new investments: Alpha priced on 3 and 9 May, Beta first on 9 May.
    const qint32 brokerC = addAccount("Broker C", qdfATInvestment);
    const qint32 alpha = addItem("Alpha", kStock);
    const qint32 beta = addItem("Beta", kBond);
    addTransaction({.type = qdfTTIncrease, .account = Variant::fromLong(brokerC), .date = day(5, 1),
                    .accountItem = Variant::fromLong(alpha), .quantity = 1});
    addTransaction({.type = qdfTTIncrease, .account = Variant::fromLong(brokerC), .date = day(5, 1),
                    .accountItem = Variant::fromLong(beta), .quantity = 1});
    addPriceRow(alpha, day(5, 3), 10.0);
    addPriceRow(alpha, day(5, 9), 11.0);
    addPriceRow(beta, day(5, 9), 20.0);

    const qint32 r = addDefinition({.attr = qdfCRSTARESAccountPriceHistory, .dateRangeType = qdfDRTLast12Months,
                                    .title = "Prices", .chartReportType = qdfCRTReserved});
    ASSERT_EQ(show(r, nullptr, &report, Variant(brokerC)), 0);
    const QStringList lines = report.Text().split(QStringLiteral("\r\n"));
    EXPECT_EQ(lines.at(1).toStdString(), "Prices: Investment:Broker C");
    const QString rule = lines.at(7);
    const QStringList expected = {
        QStringLiteral("Date\tInvestment\t  Price"),
        rule,
        QString(),
        QStringLiteral("5/3/2024"),
        QStringLiteral("\tStock:Alpha\t 10.00"),   // Beta has no price yet: no line
        QString(),
        QStringLiteral("5/9/2024"),
        QStringLiteral("\tStock:Alpha\t 11.00"),
        QStringLiteral("\tBond:Beta\t 20.00"),
    };
    EXPECT_EQ(joined(lines.mid(6)), joined(expected));

    const qint32 c = addDefinition({.attr = qdfCRSTARESAccountPriceHistory, .chartOrReport = qdfCORTChart,
                                    .chartType = qdfCHTLine, .dateRangeType = qdfDRTLast12Months, .title = "Prices",
                                    .chartReportType = qdfCRTReserved});
    ASSERT_EQ(show(c, &chart, nullptr, Variant(brokerC)), 0);
    EXPECT_EQ(joined(chart.RowLabels()), joined({QStringLiteral("5/3/2024"), QStringLiteral("5/9/2024")}));
    EXPECT_EQ(joined(chart.ColumnLabels()), joined({QStringLiteral("Alpha"), QStringLiteral("Beta")}));
    EXPECT_TRUE(std::isnan(chart.Data(1, 2)));   // Beta has no price yet
    EXPECT_EQ(chart.Data(2, 2), 20.0);
    EXPECT_EQ(chart.TitleText().toStdString(), "Prices: Broker C");
}

// The price lines of an account's investments and of all of them: each line starts at its
// investment's first price, never at 0 before it, so the value axis spans the prices alone.
TEST_F(InvestFamiliesTest, priceLinesStartAtTheirFirstPrice)
{
    const qint32 brokerC = addBrokerC(true);

    struct Case {
        qint32 attr;
        Variant parameter;
        const char *line;
        double firstDay;   // days after the first row's date (3 May): each point stands at its day
        double firstPrice;
        std::optional<double> axisMin;   // where Broker C's prices are all the chart has
    };
    const Case cases[] = {
        // 40 to 52, a whole step beyond each.
        {qdfCRSTARESAccountPriceHistory, Variant(brokerC), "Beta", 6, 50.0, 35.0},
        {qdfCRSTAINVPriceHistory, Variant(), "Beta", 6, 50.0, std::nullopt},
        {qdfCRSTAINVPriceHistory, Variant(), "Alpha", 0, 40.0, std::nullopt},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::to_string(c.attr) + " " + c.line);
        const qint32 n = addDefinition({.attr = c.attr, .chartOrReport = qdfCORTChart, .chartType = qdfCHTLine,
                                        .dateRangeType = qdfDRTLast6Months, .title = "Prices",
                                        .chartReportType = qdfCRTReserved});
        ASSERT_EQ(show(n, &chart, nullptr, c.parameter), 0);
        QLineSeries *found = nullptr;
        for (QAbstractSeries *series : chart.chart()->series()) {
            auto *line = qobject_cast<QLineSeries *>(series);
            ASSERT_TRUE(line);
            // No line of these prices touches 0.
            for (const QPointF &point : line->points())
                EXPECT_NE(point.y(), 0.0) << line->name().toStdString();
            if (line->name() == QLatin1String(c.line))
                found = line;
        }
        ASSERT_TRUE(found);
        ASSERT_FALSE(found->points().isEmpty());
        EXPECT_EQ(found->points().first(), QPointF(c.firstDay, c.firstPrice));
        if (c.axisMin) {
            auto *values = qobject_cast<QValueAxis *>(chart.chart()->axes(Qt::Vertical).value(0));
            ASSERT_TRUE(values);
            EXPECT_EQ(values->min(), *c.axisMin);
        }
    }
}

// The price reports of an account's investments and of all of them list an investment from the
// day of its first price on: no line of 0.00 on the days before it.
TEST_F(InvestFamiliesTest, priceReportsListAnInvestmentFromItsFirstPrice)
{
    const qint32 brokerC = addBrokerC(false);

    const struct {
        qint32 attr;
        Variant parameter;
    } cases[] = {{qdfCRSTARESAccountPriceHistory, Variant(brokerC)}, {qdfCRSTAINVPriceHistory, Variant()}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.attr);
        const qint32 n = addDefinition({.attr = c.attr, .dateRangeType = qdfDRTLast12Months, .title = "Prices",
                                        .chartReportType = qdfCRTReserved});
        ASSERT_EQ(show(n, nullptr, &report, c.parameter), 0);
        const QStringList lines = report.Text().split(QStringLiteral("\r\n"));
        // Each investment's lines, under the date each stands under.
        QString date;
        std::map<QString, QStringList> datesOf;
        for (const QString &line : lines) {
            if (!line.startsWith(QLatin1Char('\t')) && line.contains(QLatin1Char('/')))
                date = line;
            else if (line.startsWith(QLatin1Char('\t')))
                datesOf[line.section(QLatin1Char('\t'), 1, 1)] << date;
            EXPECT_FALSE(line.endsWith(QStringLiteral(" 0.00"))) << line.toStdString();
        }
        ASSERT_FALSE(datesOf[QStringLiteral("Bond:Beta")].isEmpty());
        EXPECT_EQ(datesOf[QStringLiteral("Bond:Beta")].first().toStdString(), "5/9/2024");
        EXPECT_EQ(datesOf[QStringLiteral("Stock:Alpha")].first().toStdString(), "5/3/2024");
    }
}

TEST_F(InvestFamiliesTest, yieldChartsShowPercentOnTheAxisAndInPieLabels)
{
    const qint32 n = addDefinition({.attr = qdfCRSTAINVPerformanceByInvestmentType, .chartOrReport = qdfCORTChart,
                                    .chartType = qdfCHTPie, .dateRangeType = qdfDRTAllDates, .title = "Yield"});
    ASSERT_EQ(show(n, &chart, nullptr), 0);
    EXPECT_EQ(chart.ValueAxisTitle().toStdString(), "in %");
    ASSERT_GT(chart.ColumnCount(), 0);
    for (const QString &label : chart.ColumnLabels())
        EXPECT_TRUE(label.endsWith(QLatin1Char('%'))) << label.toStdString();
}

class BudgetDisplayTest : public DisplayOn<BudgetBookTest> {
protected:
    clsQdcr &engine() override { return cr; }
};

class BudgetFamiliesTest : public FamilyRunner<BudgetDisplayTest> {};

TEST_F(BudgetFamiliesTest, budgetReportsMatchTheirGoldens)
{
    const std::vector<FamilyCase> cases = {
        {qdfCRSTABUDMyBudget, qdfDRTCurrentYear, "My Budget"},
        {qdfCRSTABUDHowIamDoingOnMyBudget, qdfDRTCurrentMonth, "How I am Doing on My Budget"},
        {qdfCRSTABUDHowIamDoingOnMyBudget, qdfDRTAllDates, "How I am Doing on My Budget"},
    };
    expectGolden(QStringLiteral("budget.txt"), runFamily(cases));
}

}  // namespace
