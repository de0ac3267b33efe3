// What investment accounts and types are worth reads one amount in every report and chart: each
// holding (one investment in one account) is its quantity x price to the cent, an account and
// every row that gathers holdings (an investment over accounts, a type, a total) the sum of them,
// as the data file stores the account's value.
#include "investfixture.h"

#include <map>

namespace {

// The book's own rows only: no trades of the investment book of investfixture.h.
class HoldingWorthTest : public InvestBookTest {
protected:
    void SetUp() override
    {
        QdfInvestTest::SetUp();
        addItemType(kStock, "Stock");
        addItemType(kBond, "Bond");
    }

    // "Name 1,234.56" of every investment account and type, as each view shows it.
    using Figures = std::map<std::string, std::string>;

    static std::string text(Currency amount) { return amount.format(2).toStdString(); }
    static std::string text(double amount) { return text(Currency::fromDouble(amount)); }

    std::vector<std::pair<qint32, std::string>> investmentAccounts()
    {
        std::vector<std::pair<qint32, std::string>> accounts;
        std::unique_ptr<db::Recordset> rs = db->OpenRecordset(
            QStringLiteral("SELECT AccountNumber, AccountName FROM Account WHERE AccountType=%1 ORDER BY AccountNumber")
                .arg(qdfATInvestment));
        for (; !rs->AtEOF(); rs->MoveNext())
            accounts.emplace_back(rs->Fields(0).toLong(), rs->Fields(1).toString().toStdString());
        return accounts;
    }

    // The label's figure in a builder's rows.
    static double figureOf(const QdcrValues &values, const QdcrLabels &labels, const std::string &label)
    {
        for (int i = 1; i <= labels.upperBound(); ++i)
            if (labels(i).toStdString() == label)
                return values(1, i);
        ADD_FAILURE() << "no row " << label;
        return 0;
    }

    // The value column of a portfolio report's row.
    std::string reportValue(const std::string &label)
    {
        const TextTable table = tableOf({&strInvestment, &strValue});
        for (const std::vector<std::string> &row : table)
            if (row[0] == label)
                return row[1];
        ADD_FAILURE() << "no report row " << label;
        return {};
    }

    // Every view of each investment account: its stored value, its value at the day, the
    // Account Balances report, and the Investment Value by Investment Account report (its
    // holdings' rows added, and its total: the accounts here have no cash).
    std::map<std::string, Figures> accountViews()
    {
        std::map<std::string, Figures> views;
        QdcrValues values;
        QdcrLabels labels;
        qdcr.GetAssetsAndLiabilitiesData(db.get(), kDay, values, labels, qdfCORTReport);
        qdcr.GetPortfolioValueByAccountData(db.get(), dblChartData, strInvestment, strQuantity, strLatestPrice,
                                            strValue, qdfCORTReport);
        const TextTable byAccount = tableOf({&strInvestment, &strQuantity, &strValue});
        for (const auto &[number, name] : investmentAccounts()) {
            views["stored"][name] = text(accountBalance(number));
            views["at the day"][name] = text(qdf.AccountBalanceAsOfDate(db.get(), number, kDay));
            views["Account Balances"][name] = text(figureOf(values, labels, "Investment:" + name));
            views["Investment Value by Investment Account"][name] = reportValue("Total " + name);
            // The rows under the account's heading, up to its blank line.
            Currency rows;
            auto row = std::find_if(byAccount.begin(), byAccount.end(), [&](const auto &r) { return r[0] == name; });
            for (++row; row != byAccount.end() && !row->front().empty(); ++row)
                rows += Currency::parse(QString::fromStdString((*row)[2]));
            views["its holdings' rows"][name] = text(rows);
        }
        return views;
    }

    // Every view of each investment type: the report and chart by type, the summary chart and
    // the engine's type value.
    std::map<std::string, Figures> typeViews()
    {
        std::map<std::string, Figures> views;
        QdcrLabels types;
        qdcr.GetPortfolioValueData(db.get(), dblChartData, types, qdfCORTChart);
        for (int i = 1; i <= types.upperBound(); ++i)
            views["Investment Value"][types(i).toStdString()] = text(dblChartData(1, i));
        qdcr.GetPortfolioValueByTypeData(db.get(), dblChartData, strInvestment, strQuantity, strLatestPrice, strValue,
                                         qdfCORTChart);
        for (int i = 1; i <= strInvestment.upperBound(); ++i)
            views["Investment Value by Investment Type, chart"][strInvestment(i).toStdString()] =
                text(dblChartData(1, i));
        qdcr.GetPortfolioValueByTypeData(db.get(), dblChartData, strInvestment, strQuantity, strLatestPrice, strValue,
                                         qdfCORTReport);
        for (const auto &[type, name] : {std::pair{kStock, std::string("Stock")}, std::pair{kBond, std::string("Bond")}}) {
            const Currency value = qdcr.AccountItemTypeValue(db.get(), type);
            if (value.isZero())
                continue;
            views["the type's value"][name] = text(value);
            views["Investment Value by Investment Type, report"][name] = reportValue("Total " + name);
        }
        return views;
    }

    // Each view against the first, figure by figure.
    static void expectOneFigure(const std::map<std::string, Figures> &views, const Figures &expected)
    {
        for (const auto &[view, figures] : views)
            EXPECT_EQ(figures, expected) << view;
    }

    // The Net Worth report's line of the investment accounts.
    std::string netWorthInvestmentLine()
    {
        QdcrValues values;
        QdcrLabels labels;
        qdcr.GetNetWorthByAccountTypeData(db.get(), kDay, values, labels, qdfCORTReport);
        return text(figureOf(values, labels, "Investment Accounts"));
    }

    const QDate kDay = day(12, 31);
    QdcrValues dblChartData;
    QdcrLabels strInvestment, strQuantity, strLatestPrice, strValue;
};

// 48.2 x 62.38 is 3,006.716 and 1 x 10.006 is 10.006: 3,006.72 + 10.01 = 3,016.73 everywhere,
// not the 3,016.72 of the exact worth.
TEST_F(HoldingWorthTest, anAccountIsTheSumOfItsHoldingsToTheCentInEveryView)
{
    const qint32 broker = addInvestmentAccount(QStringLiteral("Broker"));
    const qint32 acme = addItem("Acme", kStock);
    const qint32 globex = addItem("Globex", kStock);
    saveTrade(qdfTTBuy, broker, acme, day(1, 10), 48.2, 62.38);
    saveTrade(qdfTTBuy, broker, globex, day(1, 11), 1, 10.006);

    expectOneFigure(accountViews(), {{"Broker", "3,016.73"}});
    expectOneFigure(typeViews(), {{"Stock", "3,016.73"}});
    EXPECT_EQ(netWorthInvestmentLine(), "3,016.73");

    // The full recomputation agrees with what the writes stored.
    recomputeAllPriceFigures();
    expectOneFigure(accountViews(), {{"Broker", "3,016.73"}});
}

// One investment at 10.005 in two accounts: each holding is 10.01, so the investment and its
// type are 20.02 by account and by type alike, not the 20.01 of 2 x 10.005. The price 32.37 puts
// 1.5 shares on 48.555, whose product of doubles lies below the half cent.
TEST_F(HoldingWorthTest, aRowThatGathersHoldingsIsTheSumOfThemNotOfTheirQuantities)
{
    const qint32 brokerA = addInvestmentAccount(QStringLiteral("Broker A"));
    const qint32 brokerB = addInvestmentAccount(QStringLiteral("Broker B"));
    const qint32 acme = addItem("Acme", kStock);
    const qint32 treasury = addItem("Treasury", kBond);
    saveTrade(qdfTTBuy, brokerA, acme, day(1, 10), 1, 10.005);
    saveTrade(qdfTTBuy, brokerB, acme, day(1, 11), 1, 10.005);
    saveTrade(qdfTTBuy, brokerB, treasury, day(1, 12), 1.5, 32.37);

    expectOneFigure(accountViews(), {{"Broker A", "10.01"}, {"Broker B", "58.57"}});
    expectOneFigure(typeViews(), {{"Stock", "20.02"}, {"Bond", "48.56"}});
    EXPECT_EQ(netWorthInvestmentLine(), "68.58");

    qdcr.GetPortfolioValueByTypeData(db.get(), dblChartData, strInvestment, strQuantity, strLatestPrice, strValue,
                                     qdfCORTReport);
    EXPECT_EQ(reportValue("Acme"), "20.02");
}

}  // namespace
