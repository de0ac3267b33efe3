// Every account's balance of a day at once (AccountBalancesAsOfDate), against the one-account
// routine it stands in for: the same figures on every day of a month with split lines on either
// side and in another account than their parent's, transfers both ways, void and scheduled rows,
// a credit card, a loan, and investment accounts with trades, a reinvestment, a share transfer
// between them and their cash accounts; and each damaged row leaving its account out, for the
// one-account routine to refuse as before.
#include "qdfinvestfixture.h"

#include <functional>

namespace {

class BalanceAllAccountsTest : public QdfInvestTest {
protected:
    void SetUp() override
    {
        QdfInvestTest::SetUp();
        checking = addAccount("Checking", qdfATChecking, money("1000"));
        savings = addAccount("Savings", qdfATSavings, money("500"));
        card = addAccount("Card", qdfATCreditCard, money("-100"));
        loan = addAccount("Loan", qdfATLiability, money("-5000"));
        brokerage = addInvestmentAccount("Brokerage");
        ira = addInvestmentAccount("IRA");
        acme = addInvestment("Acme");
        bolt = addInvestment("Bolt");

        decrease = addTransaction({.type = qdfTTDecrease, .account = checking, .date = day(3, 1), .number = "101",
                                   .total = money("200")});
        addTransaction({.type = qdfTTIncrease, .account = checking, .date = day(3, 2), .total = money("300")});
        addTransaction({.type = qdfTTDecrease, .account = card, .date = day(3, 2), .total = money("60")});
        checkingSplit = addSplit({.type = qdfTTDecrease, .account = checking, .date = day(3, 3), .number = "102",
                                  .total = money("100")},
                                 {{.type = qdfTTDecrease, .total = money("70")},
                                  {.type = qdfTTTransfer, .toAccount = savings, .total = money("30")}});
        addTransaction({.type = qdfTTDecrease, .account = checking, .date = day(3, 4), .total = money("999"),
                        .recordType = qdfTRTVoid});
        addTransaction({.type = qdfTTTransfer, .account = checking, .toAccount = loan, .date = day(3, 4),
                        .total = money("250")});
        transferIn = addTransaction({.type = qdfTTTransfer, .account = savings, .toAccount = checking,
                                     .date = day(3, 5), .total = money("20")});
        addSplit({.type = qdfTTIncrease, .account = card, .date = day(3, 5), .total = money("40")},
                             {{.type = qdfTTIncrease, .total = money("15")},
                              {.type = qdfTTTransfer, .toAccount = checking, .total = money("25")}});
        addTransaction({.type = qdfTTDecrease, .account = checking, .date = day(3, 6), .total = money("888"),
                        .recordType = qdfTRTPaymentCalendar});
        addTransaction({.type = qdfTTDecrease, .account = loan, .date = day(3, 9), .total = money("30")});
        // A line moved to savings while its parent stays in checking counts in savings.
        const qint32 moved = addSplit({.type = qdfTTDecrease, .account = checking, .date = day(3, 12),
                                       .total = money("90")},
                                      {{.type = qdfTTDecrease, .total = money("50")},
                                       {.type = qdfTTDecrease, .total = money("40")}}) + 2;
        exec("UPDATE TransactionRecord SET AccountNumber=? WHERE TransactionRecordNumber=?",
             {Variant::fromLong(savings), Variant::fromLong(moved)});
        addTransaction({.type = qdfTTDecrease, .account = checking, .date = day(4, 1), .total = money("5000")});

        addTrade(qdfTTBuy, brokerage, acme, day(3, 1), 100, 10);
        addTrade(qdfTTBuy, brokerage, bolt, day(3, 2), 50, 20);
        addTrade(qdfTTBuy, ira, acme, day(3, 3), 10, 11);
        addTrade(qdfTTSell, brokerage, acme, day(3, 5), 30, 12);
        addShareTransfer(brokerage, ira, acme, day(3, 8), 5);
        addTransaction({.type = qdfTTReinvestDivident, .account = brokerage, .date = day(3, 10),
                        .total = money("31"), .accountItem = Variant::fromLong(acme), .quantity = 2.5, .price = 12.4});
        dividend = addTrade(qdfTTDivident, brokerage, acme, day(3, 10), 0, 0);
        exec("UPDATE TransactionRecord SET Total=310000 WHERE TransactionRecordNumber=?", {Variant::fromLong(dividend)});
        addPriceRow(acme, day(3, 20), 13);
        addPriceRow(bolt, day(3, 2), 20);
        qdf.UpdatePrice(qdfUPTAutoUpdateByAllTransactionForAllAccountItem, db.get());
    }

    std::map<qint32, Currency> all(const QDate &d) { return qdf.AccountBalancesAsOfDate(db.get(), d); }
    Currency one(qint32 account, const QDate &d) { return qdf.AccountBalanceAsOfDate(db.get(), account, d); }
    // Every account's balance of the day from the book-wide routine equals its own routine's.
    void expectEveryAccountAsItsOwn(const QDate &d)
    {
        SCOPED_TRACE(d.toString(Qt::ISODate).toStdString());
        const std::map<qint32, Currency> balances = all(d);
        for (const qint32 account : accounts()) {
            SCOPED_TRACE(account);
            ASSERT_EQ(balances.count(account), 1u);
            EXPECT_EQ(balances.at(account), one(account, d));
        }
    }

    std::vector<qint32> accounts()
    {
        std::vector<qint32> numbers;
        std::unique_ptr<db::Recordset> rows = db->OpenRecordset(QStringLiteral("SELECT AccountNumber FROM Account"));
        for (; !rows->AtEOF(); rows->MoveNext())
            numbers.push_back(rows->Fields(0).toLong());
        return numbers;
    }

    qint32 checking = 0, savings = 0, card = 0, loan = 0, brokerage = 0, ira = 0, acme = 0, bolt = 0;
    qint32 decrease = 0, checkingSplit = 0, transferIn = 0, dividend = 0;
};

TEST_F(BalanceAllAccountsTest, everyAccountAtTheEndOfTheMonth)
{
    const std::map<qint32, Currency> balances = all(day(3, 31));
    const struct {
        const char *account;
        qint32 number;
        const char *expected;
    } cases[] = {
        // 1,000 - 200 + 300 - 100 (the split's whole) - 250 + 20 + 25 (the card's line) - 90.
        {"checking", checking, "705"},
        // 500 + 30 (checking's transfer line) - 20 - 40 (the line moved here).
        {"savings", savings, "470"},
        {"credit card", card, "-120"},   // -100 - 60 + 40: its own split once, not its lines
        {"loan", loan, "-4780"},          // -5,000 + 250 - 30
        // Acme 100 - 30 - 5 + 2.5 at 13, Bolt 50 at 20.
        {"brokerage", brokerage, "1877.5"},
        {"IRA", ira, "195"},              // Acme 10 + 5 at 13
        // -1,000 - 1,000 + 360 + 31: the reinvestment pays nothing out.
        {"brokerage cash", cashAccountOf(brokerage), "-1609"},
        {"IRA cash", cashAccountOf(ira), "-110"},
    };
    EXPECT_EQ(balances.size(), std::size(cases));
    for (const auto &c : cases) {
        SCOPED_TRACE(c.account);
        ASSERT_EQ(balances.count(c.number), 1u);
        EXPECT_EQ(balances.at(c.number), money(c.expected));
    }
}

TEST_F(BalanceAllAccountsTest, agreesWithEachAccountsOwnBalanceOnEveryDay)
{
    for (QDate d = day(2, 28); d <= day(4, 2); d = d.addDays(1)) {
        expectEveryAccountAsItsOwn(d);
    }
}

// A damaged row leaves its account out of the book's figures: the one-account routine then
// computes it, or refuses it as it always has. Every other account keeps its figure.
TEST_F(BalanceAllAccountsTest, damagedRowLeavesItsAccountToTheOneAccountRoutine)
{
    const auto setType = [&](qint32 transaction, qint32 type) {
        exec("UPDATE TransactionRecord SET TransactionType=? WHERE TransactionRecordNumber=?",
             {Variant::fromLong(type), Variant::fromLong(transaction)});
    };
    const qint32 transferLine = checkingSplit + 2;
    struct Case {
        const char *name;
        std::function<void()> damage;
        std::vector<qint32> leftOut;
        const char *outcome;   // of the one-account routine for the first account left out
        QDate day;
    };
    const Case cases[] = {
        {"split line without its link row",
         [&] { exec("DELETE FROM SplitTransactionInfo WHERE SplitTransactionRecordNumber=?",
                    {Variant::fromLong(transferLine)}); },
         {checking, savings, card, loan, cashAccountOf(brokerage), cashAccountOf(ira)}, "qdfENFatalErr", day(3, 31)},
        {"link to a row that is no split line",
         [&] { exec("UPDATE SplitTransactionInfo SET SplitTransactionRecordNumber=? WHERE SplitTransactionRecordNumber=?",
                    {Variant::fromLong(decrease), Variant::fromLong(transferLine)}); },
         {savings, checking, card, loan, cashAccountOf(brokerage), cashAccountOf(ira)}, "qdfENFatalErr", day(3, 31)},
        {"split parent without account",
         [&] { exec("UPDATE TransactionRecord SET AccountNumber=NULL WHERE TransactionRecordNumber=?",
                    {Variant::fromLong(checkingSplit)}); },
         {savings, checking}, "qdfENFatalErr", day(3, 31)},
        {"buy on a fund account's own side", [&] { setType(decrease, qdfTTBuy); }, {checking}, "qdfENFatalErr",
         day(3, 1)},
        {"increase on the other side", [&] { setType(transferIn, qdfTTIncrease); }, {checking}, "qdfENFatalErr",
         day(3, 5)},
        {"reinvested dividend paid into a fund account", [&] { setType(dividend, qdfTTReinvestDivident); },
         {cashAccountOf(brokerage)}, "qdfENFatalErr", day(3, 10)},
        {"a total that is no whole number of ten-thousandths",
         [&] { exec("UPDATE TransactionRecord SET Total=12.5 WHERE TransactionRecordNumber=?",
                    {Variant::fromLong(transferIn)}); },
         {savings, checking}, "ok", day(3, 5)},
        {"no system price type", [&] { exec("UPDATE PriceType SET PriceTypeAttr=0"); }, {brokerage, ira},
         "qdfENFatalErr", day(3, 31)},
        // Summed as SQL sums such a cell (as the 2.5 it begins with), by the query over the
        // trades, as the one-account routine does.
        {"a quantity that is no number",
         [&] { exec("UPDATE TransactionRecord SET Quantity='2.5 shares' WHERE TransactionRecordNumber=(SELECT "
                    "MIN(TransactionRecordNumber) FROM TransactionRecord WHERE TransactionType=?)",
                    {Variant::fromLong(qdfTTBuy)}); },
         {}, "ok", day(3, 31)},
        {"the damaged row dated after the day is not read", [&] { setType(decrease, qdfTTBuy); }, {}, "ok",
         day(2, 29)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        db::Workspace::BeginTrans();   // each case's damage is undone afterwards
        c.damage();
        const std::map<qint32, Currency> balances = all(c.day);
        for (const qint32 account : accounts()) {
            SCOPED_TRACE(account);
            const bool leftOut = std::find(c.leftOut.begin(), c.leftOut.end(), account) != c.leftOut.end();
            EXPECT_EQ(balances.count(account), leftOut ? 0u : 1u);
            if (!leftOut && balances.count(account) == 1) {
                EXPECT_EQ(balances.at(account), one(account, c.day));
            }
        }
        if (!c.leftOut.empty()) {
            EXPECT_EQ(raisedBy([&] { one(c.leftOut.front(), c.day); }), c.outcome);
        }
        db::Workspace::Rollback();
    }
}

// Rows entered against the order of their dates (each investment's quantities are added in the
// order of its dates, not of entry), a split whose parent alone was voided (its lines still count
// where they transfer to), and a transfer of an account to itself.
TEST_F(BalanceAllAccountsTest, rowsEnteredAgainstTheirDatesAgreeWithEachAccountsOwnBalance)
{
    for (int i = 0; i < 12; ++i) {
        const QDate date = day(3, 28 - 2 * i);
        addTrade(i % 3 == 0 ? qdfTTSell : qdfTTBuy, i % 2 == 0 ? brokerage : ira, i % 4 == 0 ? bolt : acme, date,
                 0.1 + 0.7 * i / 3.0, 10.5 + i);
        addShareTransfer(ira, brokerage, acme, date.addDays(1), 0.3 / (i + 1));
    }
    const qint32 voided = addSplit({.type = qdfTTDecrease, .account = checking, .date = day(3, 7), .total = money("45")},
                                   {{.type = qdfTTTransfer, .toAccount = savings, .total = money("45")}});
    exec("UPDATE TransactionRecord SET TransactionRecordType=? WHERE TransactionRecordNumber=?",
         {Variant::fromLong(qdfTRTVoid), Variant::fromLong(voided)});
    addTransaction({.type = qdfTTTransfer, .account = card, .toAccount = card, .date = day(3, 6), .total = money("9")});
    addPriceRow(acme, day(3, 25), 13.37);

    for (QDate d = day(3, 1); d <= day(3, 31); d = d.addDays(3)) {
        expectEveryAccountAsItsOwn(d);
    }
}

TEST_F(BalanceAllAccountsTest, refusesNoDatabaseAndNoDate)
{
    EXPECT_EQ(raisedBy([&] { qdf.AccountBalancesAsOfDate(nullptr, day(3, 1)); }), "qdfENInvalidPara");
    EXPECT_EQ(raisedBy([&] { all(QDate()); }), "qdfENInvalidPara");
}

}  // namespace
