// Account details and credit card debt.
#include "balancesheetfixture.h"

namespace {

class AccountDetailsTest : public BalanceSheetTest {
protected:
    // An account whose stored current balance is balance, whatever its opening balance.
    qint32 addWithBalance(const char *name, qint32 type, const char *balance)
    {
        const qint32 number = addAccount(QString::fromUtf8(name), type);
        exec("UPDATE Account SET Balance=? WHERE AccountNumber=?", {Variant(money(balance)), Variant::fromLong(number)});
        return number;
    }

    // The six columns, one line per account, cells joined with "|".
    std::vector<std::string> detailLines()
    {
        QdcrLabels name, type, bank, holders, number, balance;
        qdcr.GetAccountDetailsData(db.get(), name, type, bank, holders, number, balance);
        std::vector<std::string> lines;
        for (int i = 1; i <= name.upperBound(); ++i)
            lines.push_back(QStringList{name(i), type(i), bank(i), holders(i), number(i), balance(i)}
                                .join(QLatin1Char('|'))
                                .toStdString());
        return lines;
    }

    QdcrValues values;
    QdcrLabels labels;
};

TEST_F(AccountDetailsTest, listsEveryAccountByNameWithDebtsAsPositiveAmounts)
{
    const qint32 mortgage = addWithBalance("Mortgage", qdfATLiability, "-1234.50");
    exec("UPDATE Account SET BankName='First Bank', AccountNames='Ann & Bob', Accounts='12-345' WHERE AccountNumber=?",
         {Variant::fromLong(mortgage)});
    addWithBalance("Everyday", qdfATChecking, "-20");
    addWithBalance("Visa", qdfATCreditCard, "15");
    addWithBalance("Broker", qdfATInvestment, "0");
    addWithBalance("Nest Egg", qdfATSavings, "1234567.891");
    // The stored balance is shown, not one worked out for a date: this deposit is not in it.
    addTransaction({.type = qdfTTIncrease, .account = Variant::fromLong(mortgage), .date = day(3, 1),
                    .total = money("1000")});

    const std::vector<std::string> expected = {
        "Broker|Investment||||0.00",
        "Everyday|Checking||||-20.00",              // an overdraft shows as stored
        "Mortgage|Liability|First Bank|Ann & Bob|12-345|1,234.50",
        "Nest Egg|Savings||||1,234,567.89",
        "Visa|Credit Card||||-15.00",               // a card in credit owes less than nothing
    };
    EXPECT_EQ(detailLines(), expected);
}

TEST_F(AccountDetailsTest, fileWithoutAccountsRaisesNine)
{
    QdcrLabels name, type, bank, holders, number, balance;
    EXPECT_EQ(errorOf([&] { qdcr.GetAccountDetailsData(db.get(), name, type, bank, holders, number, balance); }),
              VbErr::SubscriptOutOfRange);
}

TEST_F(AccountDetailsTest, creditCardDebtListsCardsInDebtAndFoldsSmallOnesInAChart)
{
    struct Case {
        const char *name;
        const char *amex, *store;   // opening balances of the two cards in debt
        qint32 form;
        const char *total;
        std::vector<ReportEntry> expected;
    };
    const Case cases[] = {
        // 50.00 of 1,000.00 is exactly 5 %: folded.
        {"exactly five percent, chart", "-950", "-50", qdfCORTChart, "1000",
         {figure(950, "Amex"), figure(50, "All Other Credit Cards")}},
        // 50.01 of 1,000.00 is above 5 %: kept.
        {"above five percent, chart", "-949.99", "-50.01", qdfCORTChart, "1000",
         {figure(949.99, "Amex"), figure(50.01, "Store Card")}},
        {"report lists every card in debt", "-950", "-50", qdfCORTReport, "1000",
         {figure(950, "Amex"), figure(50, "Store Card")}},
    };
    const qint32 amex = addAccount("Amex", qdfATCreditCard);
    const qint32 store = addAccount("Store Card", qdfATCreditCard);
    addAccount("Visa", qdfATCreditCard, money("30"));              // in credit: not listed
    addAccount("Overdrawn", qdfATChecking, money("-100"));         // not a card
    // A charge after the date does not count.
    addTransaction({.type = qdfTTDecrease, .account = Variant::fromLong(amex), .date = day(4, 1),
                    .total = money("400")});
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        exec("UPDATE Account SET OpeningBalance=? WHERE AccountNumber=?", {Variant(money(c.amex)), Variant::fromLong(amex)});
        exec("UPDATE Account SET OpeningBalance=? WHERE AccountNumber=?", {Variant(money(c.store)), Variant::fromLong(store)});
        EXPECT_EQ(qdcr.GetCreditCardDebtData(db.get(), day(3, 31), values, labels, c.form), money(c.total));
        EXPECT_EQ(entries(values, labels), c.expected);
    }
}

TEST_F(AccountDetailsTest, noCardInDebtRaisesNine)
{
    addAccount("Visa", qdfATCreditCard, money("30"));
    addAccount("Amex", qdfATCreditCard);
    addAccount("Overdrawn", qdfATChecking, money("-100"));
    EXPECT_EQ(errorOf([&] { qdcr.GetCreditCardDebtData(db.get(), day(3, 31), values, labels, qdfCORTChart); }),
              VbErr::SubscriptOutOfRange);
}

}  // namespace
