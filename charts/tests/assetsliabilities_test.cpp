// Assets and liabilities by account: the account balances chart and report, and the current
// assets and current liabilities, on balances at the end of 31 March 2024.
#include "balancesheetfixture.h"

namespace {

// Balances at the end of 31 March 2024, by account name:
//   Household  checking     900.00
//   Household  asset        120.00   (same name: follows the checking account, by type)
//   Loan       liability -10,000.00
//   Overdrawn  checking    -400.00   (opening 100.00, a 500.00 cheque on 31 March)
//   Refund     credit card   30.00   (a card in credit is an asset)
//   Savings    savings    2,000.00   (a 500.00 deposit of 10 April comes after the date)
//   Visa       credit card -100.00
//   Wallet     cash          50.00
//   Zero       checking       0.00   (in neither section)
// Assets 900 + 120 + 30 + 2,000 + 50 = 3,100.00; liabilities 10,000 + 400 + 100 = 10,500.00.
// Shares of a chart: Household 29 %, Savings 64.5 % keep their columns; Household (asset) 3.9 %,
// Refund 1 %, Wallet 1.6 % fold into 200.00. Loan 95.2 % keeps its column; Overdrawn 3.8 % and
// Visa 1 % fold into 500.00.
class AssetsLiabilitiesTest : public BalanceSheetTest {
protected:
    void SetUp() override
    {
        BalanceSheetTest::SetUp();
        addAccount("Household", qdfATAsset, money("120"));
        addAccount("Household", qdfATChecking, money("900"));
        addAccount("Loan", qdfATLiability, money("-10000"));
        const qint32 overdrawn = addAccount("Overdrawn", qdfATChecking, money("100"));
        addTransaction({.type = qdfTTDecrease, .account = Variant::fromLong(overdrawn), .date = day(3, 31),
                        .total = money("500")});
        addAccount("Refund", qdfATCreditCard, money("30"));
        const qint32 savings = addAccount("Savings", qdfATSavings, money("2000"));
        addTransaction({.type = qdfTTIncrease, .account = Variant::fromLong(savings), .date = day(4, 10),
                        .total = money("500")});
        addAccount("Visa", qdfATCreditCard, money("-100"));
        addAccount("Wallet", qdfATCash, money("50"));
        addAccount("Zero", qdfATChecking);
    }

    const QDate endOfMarch = day(3, 31);
    QdcrValues values;
    QdcrLabels labels;
    QdcrKinds kinds;
};

TEST_F(AssetsLiabilitiesTest, reportListsEveryAccountUnderHeadingsWithTotals)
{
    const Currency netWorth =
        qdcr.GetAssetsAndLiabilitiesData(db.get(), endOfMarch, values, labels, qdfCORTReport, &kinds);
    EXPECT_EQ(netWorth, money("-7400"));   // 3,100.00 - 10,500.00
    const std::vector<ReportEntry> expected = {
        heading("Assets"),
        figure(900, "Checking:Household"),
        figure(120, "Asset:Household"),
        figure(30, "Credit Card:Refund"),
        figure(2000, "Savings:Savings"),
        figure(50, "Cash:Wallet"),
        blank(),
        figure(3100, "Total Assets"),
        blank(),
        heading("Liabilities"),
        figure(10000, "Liability:Loan"),
        figure(400, "Checking:Overdrawn"),   // an overdraft is owed, shown as a positive amount
        figure(100, "Credit Card:Visa"),
        blank(),
        figure(10500, "Total Liabilities"),
    };
    EXPECT_EQ(entries(values, labels, &kinds), expected);
}

TEST_F(AssetsLiabilitiesTest, chartFoldsSmallAccountsAndShowsLiabilitiesBelowTheAxis)
{
    EXPECT_EQ(qdcr.GetAssetsAndLiabilitiesData(db.get(), endOfMarch, values, labels, qdfCORTChart), money("-7400"));
    const std::vector<ReportEntry> expected = {
        figure(900, "Household"),
        figure(2000, "Savings"),
        figure(200, "All Other Assets"),          // 120 + 30 + 50
        figure(-10000, "Loan"),
        figure(-500, "All Other Liabilities"),    // 400 + 100
    };
    EXPECT_EQ(entries(values, labels), expected);
}

TEST_F(AssetsLiabilitiesTest, singleSectionBuildersListPositiveAmountsAndReturnTheirTotal)
{
    struct Case {
        const char *name;
        Currency (clsQdcr::*builder)(db::Database *, const QDate &, QdcrValues &, QdcrLabels &, qint32);
        qint32 form;
        const char *total;
        std::vector<ReportEntry> expected;
    };
    const Case cases[] = {
        {"assets, chart", &clsQdcr::GetAssetAccountsData, qdfCORTChart, "3100",
         {figure(900, "Household"), figure(2000, "Savings"), figure(200, "All Other Assets")}},
        {"assets, report", &clsQdcr::GetAssetAccountsData, qdfCORTReport, "3100",
         {figure(900, "Checking:Household"), figure(120, "Asset:Household"), figure(30, "Credit Card:Refund"),
          figure(2000, "Savings:Savings"), figure(50, "Cash:Wallet")}},
        {"liabilities, chart", &clsQdcr::GetLiabilityAccountsData, qdfCORTChart, "10500",
         {figure(10000, "Loan"), figure(500, "All Other Liabilities")}},
        {"liabilities, report", &clsQdcr::GetLiabilityAccountsData, qdfCORTReport, "10500",
         {figure(10000, "Liability:Loan"), figure(400, "Checking:Overdrawn"), figure(100, "Credit Card:Visa")}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ((qdcr.*c.builder)(db.get(), endOfMarch, values, labels, c.form), money(c.total));
        EXPECT_EQ(entries(values, labels), c.expected);
    }
}

// A small file per case: the folding threshold and files with one section only.
class AssetsLiabilitiesFileTest : public BalanceSheetTest {
protected:
    QdcrValues values;
    QdcrLabels labels;
    QdcrKinds kinds;
};

TEST_F(AssetsLiabilitiesFileTest, chartKeepsAnAccountOnlyAboveFivePercent)
{
    // 100.00 of assets: 5.00 is exactly 5 % and folds; 5.01 of the second file is above and stays.
    addAccount("Big", qdfATChecking, money("95"));
    const qint32 small = addAccount("Small", qdfATCash, money("5"));
    EXPECT_EQ(qdcr.GetAssetAccountsData(db.get(), day(3, 31), values, labels, qdfCORTChart), money("100"));
    EXPECT_EQ(entries(values, labels),
              (std::vector<ReportEntry>{figure(95, "Big"), figure(5, "All Other Assets")}));

    exec("UPDATE Account SET OpeningBalance=? WHERE AccountNumber=?", {Variant(money("5.01")), Variant::fromLong(small)});
    exec("UPDATE Account SET OpeningBalance=? WHERE AccountNumber<>?", {Variant(money("94.99")), Variant::fromLong(small)});
    EXPECT_EQ(qdcr.GetAssetAccountsData(db.get(), day(3, 31), values, labels, qdfCORTChart), money("100"));
    EXPECT_EQ(entries(values, labels), (std::vector<ReportEntry>{figure(94.99, "Big"), figure(5.01, "Small")}));
}

TEST_F(AssetsLiabilitiesFileTest, chartOfOnlySmallAccountsIsOneFoldedColumn)
{
    // 21 liabilities of 10.00: each is 4.8 % of 210.00.
    for (int i = 1; i <= 21; ++i)
        addAccount(QStringLiteral("Card %1").arg(i), qdfATCreditCard, money("-10"));
    EXPECT_EQ(qdcr.GetLiabilityAccountsData(db.get(), day(3, 31), values, labels, qdfCORTChart), money("210"));
    EXPECT_EQ(entries(values, labels), (std::vector<ReportEntry>{figure(210, "All Other Liabilities")}));
}

TEST_F(AssetsLiabilitiesFileTest, reportOfOneSectionHasNoRowsOfTheOther)
{
    addAccount("Home", qdfATAsset, money("250"));
    EXPECT_EQ(qdcr.GetAssetsAndLiabilitiesData(db.get(), day(3, 31), values, labels, qdfCORTReport, &kinds),
              money("250"));
    EXPECT_EQ(entries(values, labels, &kinds),
              (std::vector<ReportEntry>{heading("Assets"), figure(250, "Asset:Home"), blank(),
                                        figure(250, "Total Assets")}));

    exec("UPDATE Account SET OpeningBalance=?", {Variant(money("-250"))});
    EXPECT_EQ(qdcr.GetAssetsAndLiabilitiesData(db.get(), day(3, 31), values, labels, qdfCORTReport, &kinds),
              money("-250"));
    EXPECT_EQ(entries(values, labels, &kinds),
              (std::vector<ReportEntry>{blank(), heading("Liabilities"), figure(250, "Asset:Home"), blank(),
                                        figure(250, "Total Liabilities")}));
}

// Balances with a fraction of a cent (an investment account's worth has them): each shows to
// the cent, and every total adds them as shown. Three accounts of 100.006, 200.006 and 300.006
// show 100.01, 200.01 and 300.01: 600.03, where the balances add up to 600.018 (600.02); three
// cards owing 10.006 each show 10.01, 30.03 in all.
TEST_F(AssetsLiabilitiesFileTest, totalsAddTheBalancesAsShown)
{
    for (const char *balance : {"100.006", "200.006", "300.006"})
        addAccount(QStringLiteral("Account %1").arg(QLatin1String(balance)), qdfATChecking, money(balance));
    for (int i = 1; i <= 3; ++i)
        addAccount(QStringLiteral("Card %1").arg(i), qdfATCreditCard, money("-10.006"));
    const QDate date = day(3, 31);
    const auto totalOf = [this](const char *label) {
        for (const ReportEntry &entry : entries(values, labels))
            if (entry.label == QLatin1String(label))
                return entry.value;
        return -1.0;
    };
    const struct {
        const char *name;
        std::function<Currency()> call;
        Currency result;
        const char *totalRow;   // the row that holds the total, or none
        double total;
    } cases[] = {
        {"account balances",
         [&] { return qdcr.GetAssetsAndLiabilitiesData(db.get(), date, values, labels, qdfCORTReport, &kinds); },
         money("570"), "Total Assets", 600.03},
        {"current assets", [&] { return qdcr.GetAssetAccountsData(db.get(), date, values, labels, qdfCORTReport); },
         money("600.03"), nullptr, 0},
        {"net worth",
         [&] { return qdcr.GetNetWorthByAccountTypeData(db.get(), date, values, labels, qdfCORTReport, &kinds); },
         money("570"), "Bank Accounts", 600.03},
        {"credit card debt", [&] { return qdcr.GetCreditCardDebtData(db.get(), date, values, labels, qdfCORTReport); },
         money("30.03"), nullptr, 0},
        {"total assets",
         [&] {
             std::unique_ptr<db::TableCursor> accounts = db->OpenTable(QStringLiteral("Account"));
             return qdcr.TotalAssets(db.get(), *accounts, date);
         },
         money("600.03"), nullptr, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.call(), c.result);
        if (c.totalRow) {
            EXPECT_EQ(totalOf(c.totalRow), c.total);
        }
    }
}

TEST_F(AssetsLiabilitiesFileTest, nothingToListRaisesNineAndLeavesTheArrays)
{
    addAccount("Empty", qdfATChecking);
    addAccount("Paid Off", qdfATLiability);
    values.redim(1, 1);
    values(1, 1) = 7;
    labels.redim(1);
    labels(1) = QStringLiteral("before");
    struct Case {
        const char *name;
        std::function<Currency()> call;
    };
    const Case cases[] = {
        {"both sections", [&] { return qdcr.GetAssetsAndLiabilitiesData(db.get(), day(3, 31), values, labels, qdfCORTReport); }},
        {"assets", [&] { return qdcr.GetAssetAccountsData(db.get(), day(3, 31), values, labels, qdfCORTChart); }},
        {"liabilities", [&] { return qdcr.GetLiabilityAccountsData(db.get(), day(3, 31), values, labels, qdfCORTChart); }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(errorOf(c.call), VbErr::SubscriptOutOfRange);
        EXPECT_EQ(entries(values, labels), (std::vector<ReportEntry>{figure(7, "before")}));
    }
}

TEST_F(AssetsLiabilitiesFileTest, anAccountWhoseBalanceFailsFailsTheBuilder)
{
    // A Buy whose own side is a credit card does not fit that account: its balance raises
    // qdfENFatalErr, and a builder that would leave the card out must not look complete.
    addAccount("Savings", qdfATSavings, money("500"));
    const qint32 card = addAccount("Card", qdfATCreditCard, money("-80"));
    addTransaction({.type = qdfTTBuy, .account = Variant::fromLong(card), .date = day(3, 2), .total = money("10")});
    values.redim(1, 1);
    values(1, 1) = 7;
    labels.redim(1);
    labels(1) = QStringLiteral("before");
    const QDate date = day(3, 31);
    struct Case {
        const char *name;
        std::function<Currency()> call;
    };
    const Case cases[] = {
        {"assets and liabilities", [&] { return qdcr.GetAssetsAndLiabilitiesData(db.get(), date, values, labels, qdfCORTReport); }},
        {"assets", [&] { return qdcr.GetAssetAccountsData(db.get(), date, values, labels, qdfCORTChart); }},
        {"liabilities", [&] { return qdcr.GetLiabilityAccountsData(db.get(), date, values, labels, qdfCORTChart); }},
        {"net worth", [&] { return qdcr.GetNetWorthByAccountTypeData(db.get(), date, values, labels, qdfCORTChart); }},
        {"credit card debt", [&] { return qdcr.GetCreditCardDebtData(db.get(), date, values, labels, qdfCORTChart); }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(qdfErrorName(errorOf(c.call)), "qdfENFatalErr");
        EXPECT_EQ(entries(values, labels), (std::vector<ReportEntry>{figure(7, "before")}));
    }
}

}  // namespace
