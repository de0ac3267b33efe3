// Net worth by account type: balances at the end of a date in six asset and three liability
// groups, with the totals and the net worth.
#include "balancesheetfixture.h"

namespace {

struct AccountAt {
    const char *name;
    qint32 type;
    const char *balance;
};

struct NetWorthCase {
    const char *name;
    std::vector<AccountAt> accounts;
    qint32 form;
    const char *netWorth;
    std::vector<ReportEntry> expected;
};

class NetWorthTest : public BalanceSheetTest {
protected:
    void addAccounts(const std::vector<AccountAt> &accounts)
    {
        for (const AccountAt &a : accounts)
            addAccount(QString::fromUtf8(a.name), a.type, money(a.balance));
    }

    QdcrValues values;
    QdcrLabels labels;
    QdcrKinds kinds;
};

// checking 900.00, credit card -200.00, loan -500.00: assets 900.00, liabilities 700.00.
const std::vector<AccountAt> kSmallHousehold = {
    {"Checking", qdfATChecking, "900"}, {"Card", qdfATCreditCard, "-200"}, {"Loan", qdfATLiability, "-500"}};

// One account or more in every group but the investments (an investment account without
// holdings is worth 0, and a group of 0 is left out):
//   Bank Accounts 1,000 + 500 + 250 = 1,750.00; Cash Accounts 40.00; Common Asset Accounts
//   3,000.00; Creditor's Rights Accounts 600.00; Other Assets: card in credit 30 + liability in
//   credit 10 + other 70 = 110.00. Total assets 5,500.00.
//   Credit Card Accounts 200.00; Liability Accounts 500.00; Other Liabilities: overdrawn
//   checking 20 + other 80 = 100.00. Total liabilities 800.00. Net worth 4,700.00.
const std::vector<AccountAt> kEveryGroup = {
    {"Savings", qdfATSavings, "1000"},     {"Checking", qdfATChecking, "500"},
    {"Bank", qdfATBank, "250"},            {"Purse", qdfATCash, "40"},
    {"House", qdfATAsset, "3000"},         {"Loan To Bob", qdfATCreditorRights, "600"},
    {"Broker", qdfATInvestment, "0"},      {"Card In Credit", qdfATCreditCard, "30"},
    {"Overpaid Loan", qdfATLiability, "10"}, {"Other Plus", qdfATOther, "70"},
    {"Card", qdfATCreditCard, "-200"},     {"Mortgage", qdfATLiability, "-500"},
    {"Overdrawn", qdfATChecking, "-20"},   {"Other Minus", qdfATOther, "-80"},
    {"Idle", qdfATSavings, "0"},
};

class NetWorthCases : public NetWorthTest, public ::testing::WithParamInterface<NetWorthCase> {};

TEST_P(NetWorthCases, groupsBalancesByAccountType)
{
    const NetWorthCase &c = GetParam();
    addAccounts(c.accounts);
    EXPECT_EQ(qdcr.GetNetWorthByAccountTypeData(db.get(), day(3, 31), values, labels, c.form, &kinds),
              money(c.netWorth));
    EXPECT_EQ(entries(values, labels, &kinds), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    NetWorth, NetWorthCases,
    ::testing::Values(
        NetWorthCase{"smallHouseholdReport", kSmallHousehold, qdfCORTReport, "200",
                     {heading("Assets"), figure(900, "Bank Accounts"), blank(), figure(900, "Total Assets"), blank(),
                      heading("Liabilities"), figure(200, "Credit Card Accounts"), figure(500, "Liability Accounts"),
                      blank(), figure(700, "Total Liabilities")}},
        // A chart draws the groups only, the liability groups below the axis: no blank entry and
        // no totals beside them, which a pie would count twice.
        NetWorthCase{"smallHouseholdChart", kSmallHousehold, qdfCORTChart, "200",
                     {figure(900, "Bank Accounts"), figure(-200, "Credit Card Accounts"),
                      figure(-500, "Liability Accounts")}},
        NetWorthCase{"everyGroupReport", kEveryGroup, qdfCORTReport, "4700",
                     {heading("Assets"), figure(1750, "Bank Accounts"), figure(40, "Cash Accounts"),
                      figure(3000, "Common Asset Accounts"), figure(600, "Creditor's Rights Accounts"),
                      figure(110, "Other Assets"), blank(), figure(5500, "Total Assets"), blank(),
                      heading("Liabilities"), figure(200, "Credit Card Accounts"), figure(500, "Liability Accounts"),
                      figure(100, "Other Liabilities"), blank(), figure(800, "Total Liabilities")}},
        NetWorthCase{"assetsOnlyReport", {{"Savings", qdfATSavings, "75.25"}}, qdfCORTReport, "75.25",
                     {heading("Assets"), figure(75.25, "Bank Accounts"), blank(), figure(75.25, "Total Assets")}},
        // The net worth is negative; the liabilities section opens with its blank entry.
        NetWorthCase{"liabilitiesOnlyReport", {{"Card", qdfATCreditCard, "-60.10"}}, qdfCORTReport, "-60.10",
                     {blank(), heading("Liabilities"), figure(60.10, "Credit Card Accounts"), blank(),
                      figure(60.10, "Total Liabilities")}},
        NetWorthCase{"liabilitiesOnlyChart", {{"Card", qdfATCreditCard, "-60.10"}}, qdfCORTChart, "-60.10",
                     {figure(-60.10, "Credit Card Accounts")}}),
    [](const ::testing::TestParamInfo<NetWorthCase> &info) { return std::string(info.param.name); });

TEST_F(NetWorthTest, balancesAreTakenAtTheEndOfTheDate)
{
    // Opening 100.00; a 40.00 cheque on 31 March counts, a 500.00 deposit of 1 April does not.
    const qint32 checking = addAccount("Checking", qdfATChecking, money("100"));
    addTransaction({.type = qdfTTDecrease, .account = Variant::fromLong(checking), .date = day(3, 31),
                    .total = money("40")});
    addTransaction({.type = qdfTTIncrease, .account = Variant::fromLong(checking), .date = day(4, 1),
                    .total = money("500")});
    EXPECT_EQ(qdcr.GetNetWorthByAccountTypeData(db.get(), day(3, 31), values, labels, qdfCORTChart, &kinds),
              money("60"));
    EXPECT_EQ(entries(values, labels, &kinds),
              (std::vector<ReportEntry>{figure(60, "Bank Accounts")}));
}

TEST_F(NetWorthTest, nothingToListRaisesNine)
{
    addAccounts({{"Idle", qdfATChecking, "0"}, {"Paid Off", qdfATLiability, "0"}});
    EXPECT_EQ(errorOf([&] { qdcr.GetNetWorthByAccountTypeData(db.get(), day(3, 31), values, labels, qdfCORTReport); }),
              VbErr::SubscriptOutOfRange);
    EXPECT_EQ(labels.upperBound(), 0);
}

}  // namespace
