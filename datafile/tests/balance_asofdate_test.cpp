// The balance of a fund account at the end of a day, as one summing query: the figures of a month
// with rows before, on and after each day (transfers both ways, split lines on either side, void,
// scheduled and temporary rows, investment settlements, a credit card and a loan), the same as a
// walk of the rows gives (the balance history), whatever the stored balances say; and a damaged
// row refused as the walk refuses it.
#include "qdfbookfixture.h"

#include <functional>

namespace {

class BalanceAsOfDateTest : public QdfBookTest {
protected:
    void SetUp() override
    {
        QdfBookTest::SetUp();
        checking = addAccount("Checking", qdfATChecking, money("1000"));
        savings = addAccount("Savings", qdfATSavings, money("500"));
        card = addAccount("Card", qdfATCreditCard, money("-100"));
        loan = addAccount("Loan", qdfATLiability, money("-5000"));
        invest = addAccount("Broker", qdfATInvestment);

        decrease = addTransaction({.type = qdfTTDecrease, .account = checking, .date = day(3, 1), .number = "101",
                                   .total = money("200")});
        addTransaction({.type = qdfTTIncrease, .account = checking, .date = day(3, 2), .total = money("300")});
        checkingSplit = addSplit({.type = qdfTTDecrease, .account = checking, .date = day(3, 3), .number = "102",
                                  .total = money("100")},
                                 {{.type = qdfTTDecrease, .total = money("70")},
                                  {.type = qdfTTTransfer, .toAccount = savings, .total = money("30")}});
        transferLine = checkingSplit + 2;
        addTransaction({.type = qdfTTDecrease, .account = checking, .date = day(3, 4), .total = money("999"),
                        .recordType = qdfTRTVoid});
        addTransaction({.type = qdfTTTransfer, .account = checking, .toAccount = loan, .date = day(3, 4),
                        .total = money("250")});
        addTransaction({.type = qdfTTTransfer, .account = checking, .toAccount = savings, .date = day(3, 5),
                        .total = money("50")});
        transferIn = addTransaction({.type = qdfTTTransfer, .account = savings, .toAccount = checking,
                                     .date = day(3, 5), .number = "99", .total = money("20")});
        addSplit({.type = qdfTTIncrease, .account = card, .date = day(3, 5), .number = "A", .total = money("40")},
                 {{.type = qdfTTIncrease, .total = money("15")},
                  {.type = qdfTTTransfer, .toAccount = checking, .total = money("25")}});
        addTransaction({.type = qdfTTDecrease, .account = checking, .date = day(3, 6), .total = money("888"),
                        .recordType = qdfTRTPaymentCalendar});
        addTransaction({.type = qdfTTTransfer, .account = checking, .toAccount = card, .date = day(3, 6),
                        .total = money("40")});
        addTransaction({.type = qdfTTDecrease, .account = checking, .date = day(3, 6), .total = money("777"),
                        .recordType = qdfTRTTempSplit});
        addTransaction({.type = qdfTTBuy, .account = invest, .toAccount = checking, .date = day(3, 7),
                        .total = money("400")});
        dividend = addTransaction({.type = qdfTTDivident, .account = invest, .toAccount = checking,
                                   .date = day(3, 8), .total = money("25.1234")});
        addTransaction({.type = qdfTTReinvestDivident, .account = invest, .date = day(3, 8), .total = money("10")});
        addTransaction({.type = qdfTTDecrease, .account = card, .date = day(3, 2), .total = money("60")});
        addTransaction({.type = qdfTTDecrease, .account = loan, .date = day(3, 9), .total = money("30")});
        addTransaction({.type = qdfTTDecrease, .account = checking, .date = day(4, 1), .total = money("5000")});
    }

    Currency asOf(qint32 account, const QDate &d) { return qdf.AccountBalanceAsOfDate(db.get(), account, d); }

    // The balance the walk of the rows reaches by the end of the day: the last point of the
    // account's history (stored negated for a liability account), or the opening balance.
    Currency walked(qint32 account, const QDate &d, bool liability)
    {
        QVector<QVector<double>> values;
        QStringList labels;
        try {
            qdf.AccountBalanceHistory(db.get(), account, day(1, 1, 2000), d, values, labels);
        } catch (const CwlError &e) {
            if (e.number() != qdfENHasNotTransaction)
                throw;
            return value("SELECT OpeningBalance FROM Account WHERE AccountNumber=?", {Variant::fromLong(account)})
                .toCurrency();
        }
        const double last = values.last().first();
        return Currency::fromDouble(liability ? -last : last);
    }

    qint32 checking = 0, savings = 0, card = 0, loan = 0, invest = 0;
    qint32 decrease = 0, checkingSplit = 0, transferLine = 0, transferIn = 0, dividend = 0;
};

TEST_F(BalanceAsOfDateTest, sumsEveryCountedRowUpToTheEndOfTheDay)
{
    struct Case {
        const char *account;
        qint32 number;
        QDate day;
        const char *expected;
    };
    const Case cases[] = {
        {"checking", checking, day(2, 29), "1000"},
        {"checking", checking, day(3, 1), "800"},
        {"checking", checking, day(3, 2), "1100"},
        {"checking", checking, day(3, 3), "1000"},     // the split's whole total, not its lines
        {"checking", checking, day(3, 4), "750"},      // the void row does not count
        {"checking", checking, day(3, 5), "745"},      // out 50, in 20, the card's transfer line in 25
        {"checking", checking, day(3, 6), "705"},      // neither the scheduled nor the temporary row
        {"checking", checking, day(3, 7), "305"},      // the broker's buy paid from it
        {"checking", checking, day(3, 8), "330.1234"}, // the dividend paid into it, to the ten-thousandth
        {"checking", checking, day(3, 31), "330.1234"},
        {"checking", checking, day(4, 1), "-4669.8766"},
        {"savings", savings, day(3, 2), "500"},
        {"savings", savings, day(3, 3), "530"},        // the transfer line of checking's split
        {"savings", savings, day(3, 5), "560"},
        {"credit card", card, day(3, 1), "-100"},
        {"credit card", card, day(3, 2), "-160"},
        {"credit card", card, day(3, 5), "-120"},      // its own split: the whole total once
        {"credit card", card, day(3, 6), "-80"},
        {"loan", loan, day(3, 3), "-5000"},
        {"loan", loan, day(3, 4), "-4750"},
        {"loan", loan, day(3, 9), "-4780"},
        {"loan", loan, day(12, 31, 9999), "-4780"},
    };
    // The stored figures are brought up to date, then made wrong: neither is read.
    ASSERT_TRUE(qdf.CalcBalance(qdfCBTFundReCalcAllTransactionForAllAccount, db.get(), vMissing(), qdfFTVOTByDate));
    exec("UPDATE Account SET Balance=Balance+12345");
    exec("UPDATE BalanceInfo SET Balance=Balance-6789");
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.account) + " " + c.day.toString(Qt::ISODate).toStdString());
        EXPECT_EQ(asOf(c.number, c.day), money(c.expected));
    }
}

TEST_F(BalanceAsOfDateTest, agreesWithTheWalkOnEveryDay)
{
    const std::pair<qint32, bool> accounts[] = {{checking, false}, {savings, false}, {card, true}, {loan, true}};
    for (const auto &[account, liability] : accounts) {
        for (QDate d = day(2, 28); d <= day(4, 2); d = d.addDays(1)) {
            SCOPED_TRACE(account);
            SCOPED_TRACE(d.toString(Qt::ISODate).toStdString());
            EXPECT_EQ(asOf(account, d), walked(account, d, liability));
        }
    }
}

TEST_F(BalanceAsOfDateTest, damagedRowUpToTheDayIsRefusedAsTheWalkRefusesIt)
{
    struct Case {
        const char *name;
        std::function<void()> damage;
        qint32 account;
        QDate day;
        const char *expected;
    };
    const auto setType = [&](qint32 transaction, qint32 type) {
        exec("UPDATE TransactionRecord SET TransactionType=? WHERE TransactionRecordNumber=?",
             {Variant::fromLong(type), Variant::fromLong(transaction)});
    };
    const Case cases[] = {
        {"split line without its link row, on its own side",
         [&] { exec("DELETE FROM SplitTransactionInfo WHERE SplitTransactionRecordNumber=?",
                    {Variant::fromLong(transferLine)}); },
         checking, day(3, 3), "qdfENFatalErr"},
        {"split line without its link row, on its other side",
         [&] { exec("DELETE FROM SplitTransactionInfo WHERE SplitTransactionRecordNumber=?",
                    {Variant::fromLong(transferLine)}); },
         savings, day(3, 31), "qdfENFatalErr"},
        {"split parent without account",
         [&] { exec("UPDATE TransactionRecord SET AccountNumber=NULL WHERE TransactionRecordNumber=?",
                    {Variant::fromLong(checkingSplit)}); },
         savings, day(3, 3), "qdfENFatalErr"},
        {"buy on a fund account's own side", [&] { setType(decrease, qdfTTBuy); }, checking, day(3, 1),
         "qdfENFatalErr"},
        {"the damaged row dated after the day is not read", [&] { setType(decrease, qdfTTBuy); }, checking,
         day(2, 29), "ok"},
        {"increase on the other side", [&] { setType(transferIn, qdfTTIncrease); }, checking, day(3, 5),
         "qdfENFatalErr"},
        {"reinvested dividend paid into a fund account", [&] { setType(dividend, qdfTTReinvestDivident); },
         checking, day(3, 8), "qdfENFatalErr"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        db::Workspace::BeginTrans();   // each case's damage is undone afterwards
        c.damage();
        EXPECT_EQ(raisedBy([&] { asOf(c.account, c.day); }), c.expected);
        db::Workspace::Rollback();
    }
}

}  // namespace
