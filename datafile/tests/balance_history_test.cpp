// Balances of the past: AccountBalanceAsOfDate and AccountBalanceHistory, summed afresh from the
// transactions whatever the stored running balances say.
#include "qdfbookfixture.h"

#include <QRegularExpression>

#include <sqlcipher/sqlite3.h>

#include <functional>

namespace {

using Values = QVector<QVector<double>>;

// Puts each value in a row of its own, the shape in which AccountBalanceHistory fills its values:
// series({800, 850}) is {{800}, {850}}. An empty list gives no rows.
Values series(std::initializer_list<double> values)
{
    Values rows;
    for (const double v : values)
        rows.append(QVector<double>{v});
    return rows;
}

// Labels as one readable text for comparisons.
std::string text(const QStringList &labels)
{
    return labels.join(QLatin1Char('|')).toStdString();
}

// A checking or credit card account with opening balance 1000, a decrease of 200 on 3 March and
// a transfer of 50 into it from savings on 5 March; rows that never count around them.
class BalanceHistoryTest : public QdfBookTest {
protected:
    void SetUp() override
    {
        QdfBookTest::SetUp();
        // The expected labels are written in this format, without leading zeros: day(3, 3) must
        // come out as 3/3/2024.
        qdf.SetQdfDateFormat(QStringLiteral("M/d/yyyy"));
        // Each addLedger call takes 50 out of this account, so its expected balance depends on how
        // many ledgers a test adds: 450 after one, 400 after two.
        savings = addAccount("Savings", qdfATSavings, money("500"));
    }
    void TearDown() override
    {
        // Undoes SetUp in reverse: the test's own date format goes first, then the base fixture is
        // torn down.
        qdf.SetQdfDateFormat(QString());
        QdfBookTest::TearDown();
    }

    // Returns the number of the new account. Its counted rows give 1000 - 200 = 800 on 3 March and
    // 800 + 50 = 850 on 5 March, for either account type. The transfer also lowers savings by 50,
    // so adding a row here changes the expected figures of several tests.
    qint32 addLedger(const QString &name, qint32 accountType)
    {
        const qint32 account = addAccount(name, accountType, money("1000"));
        addTransaction({.type = qdfTTDecrease, .account = account, .date = day(3, 3), .total = money("200")});
        addTransaction({.type = qdfTTTransfer, .account = savings, .toAccount = account, .date = day(3, 5),
                        .total = money("50")});
        // The amounts 7, 8 and 9 of the three rows that never count differ from each other and
        // from the counted ones, so a balance that took one in by mistake tells which: 793, 792 or
        // 791 in place of 800.
        addTransaction({.type = qdfTTDecrease, .account = account, .date = day(3, 4), .total = money("7"),
                        .recordType = qdfTRTVoid});
        addTransaction({.type = qdfTTDecrease, .account = account, .date = day(3, 4), .total = money("8"),
                        .recordType = qdfTRTPaymentCalendar});
        addTransaction({.type = qdfTTDecrease, .account = account, .date = day(3, 4), .total = money("9"),
                        .recordType = qdfTRTTempSplit});
        return account;
    }

    // The file as a program that left numbers Null would have it: the number column without its
    // NOT NULL.
    void allowNullNumbers()
    {
        // The table's CREATE statement is read from SQLite's schema table, stripped of the
        // constraint and written back. The rows need no conversion, since NOT NULL is checked on
        // writing and is no part of how a row is stored.
        const QString table =
            value("SELECT sql FROM sqlite_master WHERE type='table' AND name='TransactionRecord'").toString();
        QString relaxed = table;
        // The \W* lets a closing quote or bracket stand after the column name. The group keeps the
        // text up to the constraint, so nothing but NOT NULL is cut out.
        relaxed.replace(QRegularExpression(QStringLiteral("(TransactionNumber\\W* TEXT COLLATE \\S+) NOT NULL")),
                        QStringLiteral("\\1"));
        // Fails here if the pattern no longer fits the table's definition. Otherwise the unchanged
        // schema would be written back and the failure would come later, when a test stores a
        // Null.
        ASSERT_NE(relaxed, table);
        sqlite3 *handle = db->handle();
        // SQLite refuses to update sqlite_master unless this is on, so it is switched on for this
        // one statement and off again below.
        ASSERT_EQ(SQLITE_OK, sqlite3_exec(handle, "PRAGMA writable_schema=ON", nullptr, nullptr, nullptr));
        sqlite3_stmt *update = nullptr;
        ASSERT_EQ(SQLITE_OK, sqlite3_prepare_v2(handle,
                                                "UPDATE sqlite_master SET sql=? WHERE type='table' AND "
                                                "name='TransactionRecord'",
                                                -1, &update, nullptr));
        const QByteArray text = relaxed.toUtf8();
        sqlite3_bind_text(update, 1, text.constData(), int(text.size()), SQLITE_TRANSIENT);
        // An EXPECT and not an ASSERT, so that after a failed step the statement is still
        // finalized and writable_schema still switched off.
        EXPECT_EQ(SQLITE_DONE, sqlite3_step(update));
        sqlite3_finalize(update);
        ASSERT_EQ(SQLITE_OK, sqlite3_exec(handle, "PRAGMA writable_schema=OFF", nullptr, nullptr, nullptr));
        // The connection reads the changed schema when the file is opened again.
        db->Close();
        // From here db is a new connection. The handle taken above belonged to the closed one, and
        // so would anything a test had fetched from db before calling this.
        db = file.open();
    }

    // Writes into the fixture's values and labels. A test can fill both beforehand and see
    // afterwards whether the call replaced them or left them alone.
    void history(qint32 account, const QDate &from, const QDate &to)
    {
        qdf.AccountBalanceHistory(db.get(), account, from, to, values, labels);
    }

    qint32 savings = 0;
    // One row per point of the last history, matched by position with the date in labels. They
    // keep what they held when a call raises an error.
    Values values;
    QStringList labels;
};

TEST_F(BalanceHistoryTest, historyHasOnePointPerCountedTransactionAndCarriesEarlierOnes)
{
    const qint32 checking = addLedger("Checking", qdfATChecking);
    // The second ledger also draws its transfer from savings, which gives savings two points on 5
    // March: 500 - 50 = 450, then 400. Points of one day are not merged, so the label appears
    // twice.
    const qint32 card = addLedger("Card", qdfATCreditCard);
    struct Case {
        const char *name;
        qint32 account;
        QDate from;
        QDate to;
        Values expected;
        QStringList expectedLabels;
    };
    // Both ends of the period count. Starting on 4 March leaves out the point of the decrease but
    // not its effect: the sum begins at 1000 - 200 = 800 and the first point is 850. The card
    // reaches the same 800 and 850, and the history returns them negated.
    const Case cases[] = {
        {"the month", checking, day(3, 1), day(3, 31), series({800, 850}), {"3/3/2024", "3/5/2024"}},
        {"the decrease before the period still counts", checking, day(3, 4), day(3, 31), series({850}),
         {"3/5/2024"}},
        {"the last day counts", checking, day(3, 1), day(3, 3), series({800}), {"3/3/2024"}},
        {"the first day counts", checking, day(3, 5), day(3, 5), series({850}), {"3/5/2024"}},
        {"a liability account's balances negated", card, day(3, 1), day(3, 31), series({-800, -850}),
         {"3/3/2024", "3/5/2024"}},
        {"the other side of the transfer", savings, day(3, 1), day(3, 31), series({450, 400}),
         {"3/5/2024", "3/5/2024"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Leftovers that a successful call must replace; if it appended instead, the comparisons
        // below would fail.
        values = series({1, 2, 3});
        labels = QStringList{"stale"};
        history(c.account, c.from, c.to);
        EXPECT_EQ(values, c.expected);
        EXPECT_EQ(text(labels), text(c.expectedLabels));
    }
}

TEST_F(BalanceHistoryTest, refusalsLeaveTheCallerArraysAsTheyWere)
{
    const qint32 checking = addLedger("Checking", qdfATChecking);
    const qint32 invest = addAccount("Broker", qdfATInvestment);
    // Makes the investment account's period non-empty, so its case gets past the check for missing
    // transactions and meets the error raised for the buy itself.
    addTransaction({.type = qdfTTBuy, .account = invest, .date = day(3, 9), .total = money("10")});
    struct Case {
        const char *name;
        std::function<void()> call;
        const char *expected;
    };
    // A period without a counted row is refused even when the account has a balance: from 6 March
    // on checking stands at 850, yet there is no point to return. A period that ends before it
    // starts is treated the same way, as empty and not as a bad parameter.
    const Case cases[] = {
        {"no counted transaction in the period", [&] { history(checking, day(3, 6), day(3, 31)); },
         "qdfENHasNotTransaction"},
        {"only rows that never count in the period", [&] { history(checking, day(3, 4), day(3, 4)); },
         "qdfENHasNotTransaction"},
        {"from after to", [&] { history(checking, day(3, 31), day(3, 1)); }, "qdfENHasNotTransaction"},
        {"no such account", [&] { history(99, day(3, 1), day(3, 31)); }, "qdfENInvalidPara"},
        {"no database",
         [&] { qdf.AccountBalanceHistory(nullptr, checking, day(3, 1), day(3, 31), values, labels); },
         "qdfENInvalidPara"},
        {"an investment account's own buy", [&] { history(invest, day(3, 1), day(3, 31)); }, "qdfENFatalErr"},
        {"as of a date, no such account", [&] { qdf.AccountBalanceAsOfDate(db.get(), 99, day(3, 1)); },
         "qdfENInvalidPara"},
        {"as of no date", [&] { qdf.AccountBalanceAsOfDate(db.get(), checking, QDate()); }, "qdfENInvalidPara"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Contents the refused call must not touch. It may fill the caller's arrays only once
        // nothing can fail any more, since a partly built history would show up here.
        values = series({1, 2});
        labels = QStringList{"kept"};
        // raisedBy runs the call and returns the error as text, which is compared with the
        // expected name; a call that raises nothing gives ok.
        EXPECT_EQ(raisedBy(c.call), c.expected);
        EXPECT_EQ(values, series({1, 2}));
        EXPECT_EQ(text(labels), "kept");
    }
}

TEST_F(BalanceHistoryTest, splitMovesItsAccountByTheWholeTotalAndTheOtherByTheTransferLine)
{
    const qint32 checking = addAccount("Checking", qdfATChecking, money("1000"));
    // The lines add up to the parent's total, 70 + 30 = 100. Checking moves once by the parent,
    // 1000 - 100 = 900; counting the lines as well would take the same money off twice.
    addSplit({.type = qdfTTDecrease, .account = checking, .date = day(3, 10), .number = "120",
              .total = money("100")},
             {{.type = qdfTTDecrease, .total = money("70")},
              {.type = qdfTTTransfer, .toAccount = savings, .total = money("30")}});

    history(checking, day(3, 1), day(3, 31));
    EXPECT_EQ(values, series({900}));
    // Savings is reached through the transfer line alone, 500 + 30 = 530, and that point carries
    // the date given to the split.
    history(savings, day(3, 1), day(3, 31));
    EXPECT_EQ(values, series({530}));
    EXPECT_EQ(text(labels), "3/10/2024");

    // The day before the split still shows the opening balance, so the split's effect begins on
    // its own day for both accounts.
    EXPECT_EQ(qdf.AccountBalanceAsOfDate(db.get(), checking, day(3, 9)), money("1000"));
    EXPECT_EQ(qdf.AccountBalanceAsOfDate(db.get(), checking, day(3, 10)), money("900"));
    EXPECT_EQ(qdf.AccountBalanceAsOfDate(db.get(), savings, day(3, 10)), money("530"));
}

// A day's points follow the register's date order: the date as stored (a time of day after the
// day alone), the number by its characters' codes, then the entry. Checked against the running
// balances that a recalculation by date stores, for a row on both sides of one account, a split in
// the account and a split elsewhere with a transfer line into it.
TEST_F(BalanceHistoryTest, pointsFollowTheRegisterDateOrderAndMatchItsStoredBalances)
{
    const qint32 checking = addAccount("Checking", qdfATChecking, money("1000"));
    const qint32 card = addAccount("Card", qdfATCreditCard);
    // Entered against the order, each amount a power of two so that any other order shows.
    const struct {
        const char *number;
        qint32 day;
        const char *total;
    } plain[] = {{"a", 2, "1"}, {"9", 2, "2"}, {"10", 2, "4"}, {"B", 2, "8"}, {"", 2, "16"}, {"9", 1, "32"}};
    for (const auto &p : plain)
        addTransaction({.type = qdfTTDecrease, .account = checking, .date = day(3, p.day), .number = p.number,
                        .total = money(p.total)});
    const qint32 timed = addTransaction(
        {.type = qdfTTDecrease, .account = checking, .date = day(3, 2), .number = "0", .total = money("64")});
    // The time is written by SQL after the row is entered. With its number "0" the row would come
    // early in the day, but the stored date with a time sorts after the plain one, so it follows
    // the day's other rows.
    exec("UPDATE TransactionRecord SET TransactionDate='2024-03-02 08:30:00' WHERE TransactionRecordNumber=?",
         {Variant::fromLong(timed)});
    // Shares number "10" with a plain row of the same day, so the order of entry decides between
    // them: the 4 is taken off before the 128 is added.
    addTransaction({.type = qdfTTTransfer, .account = savings, .toAccount = checking, .date = day(3, 2),
                    .number = "10", .total = money("128")});
    addSplit({.type = qdfTTIncrease, .account = card, .date = day(3, 2), .number = "0", .total = money("256")},
             {{.type = qdfTTIncrease, .total = money("56")},
              {.type = qdfTTTransfer, .toAccount = checking, .total = money("200")}});
    // Shares number "9" with a plain row of 2 March, so here too the earlier entry comes first.
    // Checking moves by the whole 512, savings by the 12 of the transfer line.
    addSplit({.type = qdfTTDecrease, .account = checking, .date = day(3, 2), .number = "9", .total = money("512")},
             {{.type = qdfTTDecrease, .total = money("500")},
              {.type = qdfTTTransfer, .toAccount = savings, .total = money("12")}});
    addTransaction({.type = qdfTTTransfer, .account = checking, .toAccount = checking, .date = day(3, 3),
                    .total = money("1024")});
    // Has to come after the last row and after the date changed by SQL, or BalanceInfo would hold
    // running balances in another order than the one compared below.
    ASSERT_TRUE(qdf.CalcBalance(qdfCBTFundReCalcAllTransactionForAllAccount, db.get(), vMissing(), qdfFTVOTByDate));

    // The sign turns the stored balances into what the history returns: BalanceInfo keeps the
    // card's balance as it is, while the history negates it. The card stays last because the check
    // after the loop reads its points.
    for (const auto &[account, sign] : {std::pair{checking, 1.0}, std::pair{savings, 1.0}, std::pair{card, -1.0}}) {
        SCOPED_TRACE(account);
        Values stored;
        // These sort keys are the order under test: date as stored, number by character code, then
        // entry number. Changing them here without changing the history, or the reverse, makes the
        // two lists differ.
        std::unique_ptr<db::Recordset> rows = db->OpenRecordset(
            QStringLiteral("SELECT B.Balance FROM BalanceInfo AS B, TransactionRecord AS T WHERE B.AccountNumber=? "
                           "AND B.TransactionRecordNumber=T.TransactionRecordNumber ORDER BY T.TransactionDate, "
                           "T.TransactionNumber COLLATE BINARY, T.TransactionRecordNumber"),
            {Variant::fromLong(account)});
        for (; !rows->AtEOF(); rows->MoveNext())
            stored.append(QVector<double>{sign * rows->Fields(0).toCurrency().toDouble()});
        history(account, day(1, 1), day(12, 31));
        // Doubles can be compared exactly here, since the amounts are whole numbers that a double
        // holds without rounding.
        EXPECT_EQ(values, stored);
    }
    EXPECT_EQ(values.size(), 1);   // the card's own split line never counts beside its parent
}

// A number left Null (which this program never stores: a file written by another one) comes
// before every number of its day, the empty one too, as SQL orders it and the register shows it;
// on the other side of the account too.
TEST_F(BalanceHistoryTest, aRowWithoutNumberComesFirstInItsDay)
{
    // Goes first because it replaces db. The savings account made in SetUp is in the file and
    // survives the reopening.
    allowNullNumbers();
    const qint32 checking = addAccount("Checking", qdfATChecking, money("1000"));
    addTransaction({.type = qdfTTDecrease, .account = checking, .date = day(3, 2), .number = "1", .total = money("1")});
    addTransaction({.type = qdfTTDecrease, .account = checking, .date = day(3, 2), .number = "", .total = money("2")});
    const qint32 own = addTransaction(
        {.type = qdfTTDecrease, .account = checking, .date = day(3, 2), .number = "", .total = money("4")});
    const qint32 other = addTransaction({.type = qdfTTTransfer, .account = savings, .toAccount = checking,
                                         .date = day(3, 2), .number = "", .total = money("8")});
    exec("UPDATE TransactionRecord SET TransactionNumber=NULL WHERE TransactionRecordNumber IN (?, ?)",
         {Variant::fromLong(own), Variant::fromLong(other)});
    // Makes sure both updates took effect; with the numbers still empty the rows would sort by
    // entry and the test would check something else.
    ASSERT_EQ(value("SELECT COUNT(*) FROM TransactionRecord WHERE TransactionNumber IS NULL").toLong(), 2);

    // 1000 - 4 = 996, + 8 = 1004, - 2 = 1002, - 1 = 1001. Between the two Nulls the earlier entry,
    // the account's own row, comes first.
    history(checking, day(3, 1), day(3, 31));
    // Null, Null, "", "1"; entered the other way round.
    EXPECT_EQ(values, series({996, 1004, 1002, 1001}));
    // The end of the day is a sum and does not depend on the order within it: 1000 - 1 - 2 - 4 + 8
    // = 1001.
    EXPECT_EQ(qdf.AccountBalanceAsOfDate(db.get(), checking, day(3, 2)), money("1001"));
}

// A history refuses a damaged row as the walk does, whichever side of the account it stands on.
TEST_F(BalanceHistoryTest, damagedSplitLineIsRefused)
{
    const qint32 checking = addAccount("Checking", qdfATChecking, money("1000"));
    const qint32 card = addAccount("Card", qdfATCreditCard);
    // addSplit returns the parent's record number and the lines take the numbers after it, in the
    // order given. So own + 1 is the line of 10, and elsewhere + 2 is the transfer of 40 into
    // checking.
    const qint32 own = addSplit({.type = qdfTTDecrease, .account = checking, .date = day(3, 2), .total = money("30")},
                                {{.type = qdfTTDecrease, .total = money("10")},
                                 {.type = qdfTTTransfer, .toAccount = savings, .total = money("20")}});
    const qint32 elsewhere =
        addSplit({.type = qdfTTIncrease, .account = card, .date = day(3, 3), .total = money("50")},
                 {{.type = qdfTTIncrease, .total = money("10")},
                  {.type = qdfTTTransfer, .toAccount = checking, .total = money("40")}});
    // Deletes the row that ties a line to its parent and leaves the line's own record in place.
    // The line number is captured by value, as the returned function runs later, inside the case's
    // transaction.
    const auto unlink = [&](qint32 line) {
        return [this, line] {
            exec("DELETE FROM SplitTransactionInfo WHERE SplitTransactionRecordNumber=?", {Variant::fromLong(line)});
        };
    };
    // Removes a parent but keeps its lines and their links, a state that enforced references would
    // not let arise; hence the flag on the cases that use it.
    const auto dropParent = [&](qint32 parent) {
        return [this, parent] {
            exec("DELETE FROM TransactionRecord WHERE TransactionRecordNumber=?", {Variant::fromLong(parent)});
        };
    };
    struct Case {
        const char *name;
        std::function<void()> damage;
        const char *expected;
        bool withoutReferences = false;   // the file's references not enforced while damaged
    };
    // The undamaged case shows that the data alone raises nothing, so the errors after it come
    // from the damage. A missing link or account gives qdfENFatalErr, a missing parent record
    // gives 3021.
    const Case cases[] = {
        {"nothing damaged", [] {}, "ok"},
        {"an own line without its link", unlink(own + 1), "qdfENFatalErr"},
        {"a transfer line from elsewhere without its link", unlink(elsewhere + 2), "qdfENFatalErr"},
        {"a parent elsewhere without account",
         [&] { exec("UPDATE TransactionRecord SET AccountNumber=NULL WHERE TransactionRecordNumber=?",
                    {Variant::fromLong(elsewhere)}); },
         "qdfENFatalErr"},
        {"a parent elsewhere that is gone", dropParent(elsewhere), "3021", true},
        {"an own parent that is gone", dropParent(own), "3021", true},
    };
    const auto references = [&](const char *state) {
        ASSERT_EQ(SQLITE_OK, sqlite3_exec(db->handle(), state, nullptr, nullptr, nullptr));
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        if (c.withoutReferences)
            references("PRAGMA foreign_keys = OFF");
        db::Workspace::BeginTrans();   // each case's damage is undone afterwards
        c.damage();
        // The history runs before the rollback and on the connection that did the damage, so it
        // sees the uncommitted change.
        EXPECT_EQ(raisedBy([&] { history(checking, day(3, 1), day(3, 31)); }), c.expected);
        db::Workspace::Rollback();
        if (c.withoutReferences)
            references("PRAGMA foreign_keys = ON");
    }
}

TEST_F(BalanceHistoryTest, balanceAsOfADayCountsThatDayAndNothingLater)
{
    const qint32 checking = addLedger("Checking", qdfATChecking);
    struct Case {
        QDate day;
        qint32 account;
        Currency expected;
    };
    // Unlike a history, a balance as of a day needs no transaction: on 1 January checking answers
    // with its opening 1000. On 4 March it stays at 800, as that day's rows do not count, and the
    // transfer moves both sides on 5 March, checking to 850 and savings from 500 to 450.
    const Case cases[] = {
        {day(1, 1), checking, money("1000")}, {day(3, 2), checking, money("1000")},
        {day(3, 3), checking, money("800")},  {day(3, 4), checking, money("800")},
        {day(3, 5), checking, money("850")},  {day(12, 31, 9999), checking, money("850")},
        {day(3, 4), savings, money("500")},   {day(3, 5), savings, money("450")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.day.toString(Qt::ISODate).toStdString());
        EXPECT_EQ(qdf.AccountBalanceAsOfDate(db.get(), c.account, c.day), c.expected);
    }
}

// With the running balances stored by date, the balance at the end of a day is the stored
// balance of the day's last row (or of the last earlier one), whatever way each was reached.
TEST_F(BalanceHistoryTest, balanceAsOfADayAgreesWithRunningBalancesStoredByDate)
{
    const qint32 checking = addLedger("Checking", qdfATChecking);
    const qint32 card = addLedger("Card", qdfATCreditCard);
    const qint32 invest = addAccount("Broker", qdfATInvestment);
    // With the ledger's transfer and the expense below, 5 March holds rows numbered "", "0" and
    // "A", entered in another order, so the day's last row by number is not the last one entered.
    addSplit({.type = qdfTTIncrease, .account = card, .date = day(3, 5), .number = "A", .total = money("40")},
             {{.type = qdfTTIncrease, .total = money("15")},
              {.type = qdfTTTransfer, .toAccount = checking, .total = money("25")}});
    // Four decimal places, so a sum that rounded to cents would differ from the stored balance.
    addTransaction({.type = qdfTTSell, .account = invest, .toAccount = checking, .date = day(3, 4),
                    .total = money("12.3456")});
    addTransaction({.type = qdfTTOtherExpense, .account = invest, .toAccount = checking, .date = day(3, 5),
                    .number = "0", .total = money("2.5")});
    ASSERT_TRUE(qdf.CalcBalance(qdfCBTFundReCalcAllTransactionForAllAccount, db.get(), vMissing(), qdfFTVOTByDate));

    for (const qint32 account : {checking, card, savings}) {
        // Runs from before the first transaction to after the last, so days without rows are
        // compared as well.
        for (QDate d = day(3, 1); d <= day(3, 7); d = d.addDays(1)) {
            SCOPED_TRACE(account);
            SCOPED_TRACE(d.toString(Qt::ISODate).toStdString());
            // The sort is the register order reversed, so the first row read is the last one on or
            // before the day.
            const Variant stored = value(
                "SELECT B.Balance FROM BalanceInfo AS B, TransactionRecord AS T WHERE B.AccountNumber=? AND "
                "B.TransactionRecordNumber=T.TransactionRecordNumber AND T.TransactionDate<=? ORDER BY "
                "T.TransactionDate DESC, T.TransactionNumber COLLATE BINARY DESC, T.TransactionRecordNumber DESC",
                {Variant::fromLong(account), Variant(d)});
            // No row up to the day means the opening balance still stands, as for checking on 1
            // and 2 March and for savings until 4 March.
            const Currency expected = stored.isEmpty()
                                          ? value("SELECT OpeningBalance FROM Account WHERE AccountNumber=?",
                                                  {Variant::fromLong(account)})
                                                .toCurrency()
                                          : stored.toCurrency();
            // No sign is applied for the card: the balance as of a date equals the stored one,
            // while a history of the same account is negated.
            EXPECT_EQ(qdf.AccountBalanceAsOfDate(db.get(), account, d), expected);
        }
    }
}

TEST_F(BalanceHistoryTest, investmentAccountIsWorthNothingBeforeItsFirstTransaction)
{
    const qint32 invest = addAccount("Broker", qdfATInvestment, money("300"));
    addTransaction({.type = qdfTTBuy, .account = invest, .toAccount = savings, .date = day(3, 9),
                    .total = money("10")});

    // The opening balance of 300 does not count here, whereas checking and savings show theirs
    // before their first transaction.
    EXPECT_EQ(qdf.AccountBalanceAsOfDate(db.get(), invest, day(3, 8)), Currency());
}

}  // namespace
