// Every account's balance of a day just after the open, where an account with nothing dated after
// the day answers with its stored balance: the same figures as the one-account routine, which sums
// the rows afresh, before, between and after rows that would each mislead a careless shortcut (a
// row after the day on either side, a split's transfer line, a row kept with a time of day, a
// liability), and
// the stored balance used only where it is certain and only until the next write or change of
// password.
#include "masterdata_fixture.h"

#include "qdfrecalculatedbalances.h"

#include "ui/messageboxscript.h"

#include <gtest/gtest.h>
#include <sqlcipher/sqlite3.h>

#include <map>

namespace {

class StoredBalanceOfDayTest : public MasterDataTest {
protected:
    void SetUp() override
    {
        MasterDataTest::SetUp();
        addAccount(kChecking, qdfATChecking, "Checking", "1000");
        addAccount(kSavings, qdfATSavings, "Savings", "500");
        addAccount(kLoan, qdfATLiability, "Loan", "-5000");
        addAccount(kCash, qdfATCash, "Cash", "20");

        add({.type = qdfTTDecrease, .account = Variant(kChecking), .date = day(3, 1), .total = "200"});
        add({.type = qdfTTIncrease, .account = Variant(kChecking), .date = day(3, 2), .total = "300"});
        add({.type = qdfTTDecrease, .account = Variant(kChecking), .recordType = qdfTRTVoid, .date = day(3, 4),
             .total = "999"});
        add({.type = qdfTTTransfer, .account = Variant(kChecking), .toAccount = Variant(kLoan), .date = day(3, 5),
             .total = "250"});
        addSplit(day(3, 10), "100", {{"70", Variant::null()}, {"30", Variant(kSavings)}});
        add({.type = qdfTTDecrease, .account = Variant(kLoan), .date = day(3, 12), .total = "30"});
        add({.type = qdfTTIncrease, .account = Variant(kCash), .date = day(3, 3), .total = "7"});
        // Kept with a time of day: later than the end of the 31st as the rows compare, so it
        // counts from the next day on, though the stored balance has it.
        const qint32 late = addTxn({.type = qdfTTIncrease, .account = Variant(kCash), .date = day(3, 31), .total = "5"});
        exec("UPDATE TransactionRecord SET TransactionDate='2024-03-31 10:00:00' WHERE TransactionRecordNumber=?",
             {Variant(late)});

        // After the middle of the month: savings is reached only through a split's transfer line
        // and the loan only on a transfer's other side.
        addSplit(day(3, 20), "40", {{"40", Variant(kSavings)}});
        add({.type = qdfTTTransfer, .account = Variant(kChecking), .toAccount = Variant(kLoan), .date = day(3, 22),
             .total = "100"});
        // After the end of the month, rows that never move a balance.
        add({.type = qdfTTDecrease, .account = Variant(kChecking), .recordType = qdfTRTVoid, .date = day(4, 6),
             .total = "80"});
        add({.type = qdfTTTransfer, .account = Variant(kChecking), .toAccount = Variant(kSavings),
             .recordType = qdfTRTPaymentCalendar, .date = day(4, 7), .total = "60"});
        reopen();
    }

    static QDate day(int month, int dayOfMonth) { return QDate(2024, month, dayOfMonth); }

    void addAccount(qint32 number, qint32 type, const char *name, const char *opening)
    {
        exec("INSERT INTO Account (AccountNumber, AccountType, AccountName, OpeningBalance, Balance) "
             "VALUES (?, ?, ?, ?, 0)",
             {Variant(number), Variant(type), Variant(QString::fromLatin1(name)), Variant(money(opening))});
    }
    void add(const Txn &row) { addTxn(row); }
    // A split payment from checking; a line with an account is a transfer line to it.
    void addSplit(const QDate &date, const char *total, const std::vector<std::pair<const char *, Variant>> &lines)
    {
        const qint32 parent = addTxn({.type = qdfTTDecrease, .account = Variant(kChecking), .date = date, .total = total});
        for (const auto &[amount, to] : lines) {
            const qint32 line = addTxn({.type = to.isNull() ? qdfTTDecrease : qdfTTTransfer,
                                        .account = Variant(kChecking), .toAccount = to, .recordType = qdfTRTSplit,
                                        .date = date, .total = amount});
            linkSplitLine(parent, line);
        }
    }
    void reopen()
    {
        qdf.CloseQdf(db.get());
        db.reset();
        MessageBoxScript noMessages;
        db = qdf.OpenQdf(file.path(), QString::fromLatin1(kQdfAccessKey), qdfFTVOTByDate);
        ASSERT_EQ(noMessages.asked().size(), 0) << noMessages.lastText().toStdString();
        ASSERT_TRUE(db);
    }

    // Every account's balance of the day, as the book and as each account's own sum.
    void expectBookAgreesOn(const QDate &d)
    {
        SCOPED_TRACE(d.toString(Qt::ISODate).toStdString());
        const std::map<qint32, Currency> book = qdf.AccountBalancesAsOfDate(db.get(), d);
        EXPECT_EQ(book.size(), 4u);
        for (const auto &[account, balance] : book) {
            SCOPED_TRACE(account);
            EXPECT_EQ(balance, qdf.AccountBalanceAsOfDate(db.get(), account, d));
        }
    }

    static constexpr qint32 kChecking = 1, kSavings = 2, kLoan = 3, kCash = 4;
};

TEST_F(StoredBalanceOfDayTest, agreesWithEachAccountsOwnSumBeforeBetweenAndAfterLaterRows)
{
    for (const QDate &d : {day(2, 28), day(3, 15), day(3, 20), day(3, 31), day(4, 1), day(12, 31)})
        expectBookAgreesOn(d);
    // The figures themselves, where every row but the one with a time of day is in.
    const std::map<qint32, Currency> end = qdf.AccountBalancesAsOfDate(db.get(), day(3, 31));
    EXPECT_EQ(end.at(kChecking), money("610"));   // 1,000 - 200 + 300 - 250 - 100 - 40 - 100
    EXPECT_EQ(end.at(kSavings), money("570"));    // 500 + 30 + 40 from the transfer lines
    EXPECT_EQ(end.at(kLoan), money("-4680"));     // -5,000 + 250 - 30 + 100
    EXPECT_EQ(end.at(kCash), money("27"));
}

TEST_F(StoredBalanceOfDayTest, storedBalanceAnswersOnlyWhereNoCountingRowIsLaterAndUntilAWrite)
{
    // Stored balances off by one, marked as the open's: an account that answers with one of
    // them shows it.
    exec("UPDATE Account SET Balance=Balance+10000");
    markFundBalancesRecalculated(*db);
    const std::map<qint32, Currency> end = qdf.AccountBalancesAsOfDate(db.get(), day(3, 31));
    // Void and scheduled rows after the day do not keep checking and savings from it; the
    // row with a time of day keeps cash off it.
    EXPECT_EQ(end.at(kChecking), money("611"));
    EXPECT_EQ(end.at(kSavings), money("571"));
    EXPECT_EQ(end.at(kLoan), money("-4679"));
    EXPECT_EQ(end.at(kCash), money("27"));
    // Any write after the mark, even one that changes no balance, ends it.
    exec("UPDATE Account SET Comment='seen' WHERE AccountNumber=?", {Variant(kCash)});
    expectBookAgreesOn(day(3, 31));
}

// A change of password opens the file's connection again, which counts its changes from 0:
// however many rows are written after it, the stored balances are the open's no more.
TEST_F(StoredBalanceOfDayTest, aChangeOfPasswordEndsTheStoredBalances)
{
    const int changesAtOpen = sqlite3_total_changes(db->handle());
    const QByteArray accessKey(kQdfAccessKey);
    db->Rekey(accessKey, accessKey + "secret");
    sqlite3 *const handle = db->handle();
    // Stored balances off by one, then rows of no account until the connection has counted as
    // many changes as at the open.
    exec("UPDATE Account SET Balance=Balance+10000");
    ASSERT_LT(sqlite3_total_changes(handle), changesAtOpen);
    ASSERT_EQ(SQLITE_OK, sqlite3_exec(handle, "CREATE TEMP TABLE Padding (n)", nullptr, nullptr, nullptr));
    while (sqlite3_total_changes(handle) < changesAtOpen)
        ASSERT_EQ(SQLITE_OK, sqlite3_exec(handle, "INSERT INTO Padding VALUES (1)", nullptr, nullptr, nullptr));
    ASSERT_EQ(sqlite3_total_changes(handle), changesAtOpen);
    expectBookAgreesOn(day(3, 31));
}

TEST_F(StoredBalanceOfDayTest, aRowWrittenAfterTheOpenIsCounted)
{
    add({.type = qdfTTDecrease, .account = Variant(kSavings), .date = day(3, 8), .total = "45"});
    expectBookAgreesOn(day(3, 31));
    EXPECT_EQ(qdf.AccountBalancesAsOfDate(db.get(), day(3, 31)).at(kSavings), money("525"));
}

}  // namespace
