// Assets, liabilities and credit card debt as of a date, split by the sign of each balance.
#include "qdcrfixture.h"

namespace {

class BalanceTotalsTest : public QdcrTest {
protected:
    void SetUp() override
    {
        QdcrTest::SetUp();
        accounts = db->OpenTable(QStringLiteral("Account"));
    }
    void TearDown() override
    {
        accounts.reset();
        QdcrTest::TearDown();
    }

    Currency assets(const QDate &date) { return cr.TotalAssets(db.get(), *accounts, date); }
    Currency liabilities(const QDate &date) { return cr.TotalLiabilities(db.get(), *accounts, date); }
    Currency cardDebt(const QDate &date) { return cr.TotalCreditCardDebt(db.get(), date); }

    std::unique_ptr<db::TableCursor> accounts;
};

TEST_F(BalanceTotalsTest, splitsTheMonthsBalancesBySign)
{
    addStandardMonth();
    // Checking 2,831 + Savings 700 + Brokerage Cash 25 (the dividend) = 3,556; Brokerage holds
    // nothing. Visa owes 150 + 80 = 230.
    EXPECT_EQ(assets(march31()), money("3556"));
    EXPECT_EQ(liabilities(march31()), money("230"));
    EXPECT_EQ(cardDebt(march31()), money("230"));
    // On 29 Feb only the opening balances and the 99 paid that day: 901 + 500.
    EXPECT_EQ(assets(day(2, 29)), money("1401"));
    EXPECT_EQ(liabilities(day(2, 29)), money("0"));
}

TEST_F(BalanceTotalsTest, beforeEveryTransactionCountsOpeningBalancesOnly)
{
    addStandardMonth();
    // Checking 1,000 + Savings 500; the others open at 0.
    EXPECT_EQ(assets(day(1, 1)), money("1500"));
    EXPECT_EQ(liabilities(day(1, 1)), money("0"));
    EXPECT_EQ(cardDebt(day(1, 1)), money("0"));
}

TEST_F(BalanceTotalsTest, classifiesEachBalanceByItsSignNotItsAccountType)
{
    struct Case {
        const char *what;
        qint32 accountType;
        const char *opening;
        const char *assets, *liabilities, *cardDebt;   // added to the standard master rows' 1,500 / 0 / 0
    };
    const Case cases[] = {
        {"credit card in credit", qdfATCreditCard, "30", "1530", "0", "0"},
        {"overdrawn checking", qdfATChecking, "-45.10", "1500", "45.1", "0"},
        {"liability owing", qdfATLiability, "-1000", "1500", "1000", "0"},
        {"card owing", qdfATCreditCard, "-12.34", "1500", "12.34", "12.34"},
        {"zero balance", qdfATCreditCard, "0", "1500", "0", "0"},
    };
    for (const Case &c : cases) {
        const qint32 extra = addAccount("Extra", c.accountType, c.opening);
        EXPECT_EQ(assets(march31()), money(c.assets)) << c.what;
        EXPECT_EQ(liabilities(march31()), money(c.liabilities)) << c.what;
        EXPECT_EQ(cardDebt(march31()), money(c.cardDebt)) << c.what;
        exec("DELETE FROM Account WHERE AccountNumber=?", {Variant(extra)});
    }
}

TEST_F(BalanceTotalsTest, creditCardDebtSumsOnlyCardsThatOwe)
{
    const qint32 gold = addAccount("Gold Card", qdfATCreditCard);
    const qint32 store = addAccount("Store Card", qdfATCreditCard);
    addAccount("Travel Card", qdfATCreditCard, "30");
    spend(gold, day(3, 3), "120.50");
    spend(store, day(3, 4), "79.50");
    // 120.50 + 79.50 owed; the card in credit adds its 30 to the assets (1,500 + 30).
    EXPECT_EQ(cardDebt(march31()), money("200"));
    EXPECT_EQ(liabilities(march31()), money("200"));
    EXPECT_EQ(assets(march31()), money("1530"));
}

TEST_F(BalanceTotalsTest, leavesTheCursorPastItsLastRowOnThePrimaryIndex)
{
    accounts->SetIndex(QStringLiteral("AccountType_AccountNameIndex"));
    assets(march31());
    EXPECT_EQ(accounts->Index().toStdString(), "PrimaryIndex");
    EXPECT_TRUE(accounts->AtEOF());
    accounts->SetIndex(QStringLiteral("AccountType_AccountNameIndex"));
    liabilities(march31());
    EXPECT_EQ(accounts->Index().toStdString(), "PrimaryIndex");
    EXPECT_TRUE(accounts->AtEOF());
}

TEST_F(BalanceTotalsTest, emptyAccountTableGivesZeroEverywhere)
{
    exec("DELETE FROM AssociatedAccountInfo");
    exec("DELETE FROM Account");
    EXPECT_EQ(assets(march31()), Currency());
    EXPECT_EQ(liabilities(march31()), Currency());
    EXPECT_EQ(cardDebt(march31()), Currency());
    EXPECT_EQ(accounts->Index().toStdString(), "PrimaryIndex");
}

// A total that silently left out an account would be shown as the household's whole; the call
// fails instead, with the balance routine's error.
TEST_F(BalanceTotalsTest, failsWhenOneBalanceCannotBeComputed)
{
    addStandardMonth();
    // A Buy met on its own side cannot move a card's balance: the balance routine calls it damage.
    addTxn({.type = qdfTTBuy, .account = Variant(visa), .date = day(3, 9), .total = "10"});
    EXPECT_EQ(qdcrOutcome([&] { assets(march31()); }), "qdfENFatalErr");
    EXPECT_EQ(qdcrOutcome([&] { liabilities(march31()); }), "qdfENFatalErr");
    EXPECT_EQ(qdcrOutcome([&] { cardDebt(march31()); }), "qdfENFatalErr");
}

}  // namespace
