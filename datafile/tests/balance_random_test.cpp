// Seeded random sequences of writes, each followed by the partial recalculations that the
// transaction record operation makes. After every step the stored balances must equal those of a
// full recalculation, and at the end both must equal an independent computation in the register's
// own comparison order.
#include "qdfbookfixture.h"
#include "qdffundorder.h"

#include <algorithm>
#include <random>
#include <set>
#include <tuple>

namespace {

// One TransactionRecord row as the follow-ups look at it.
struct StoredRow {
    qint32 recordNumber = 0;
    qint32 type = 0;
    qint32 recordType = 0;
    Variant account;
    Variant toAccount;
    QDate date;
    QString number;
    Currency total;
};

// The values collide and sort awkwardly: as text "100" comes before "99" and as a number after it,
// "abc" and "ABC" differ in case alone, and an apostrophe would end a quoted SQL literal early if
// it were pasted into a statement unescaped.
const char *const kNumbers[] = {"", "99", "100", "1'0", "O'Neil", "101", "9", "abc", "ABC", "'"};
// Rows of these types carry the investment account in account and a fund account in toAccount, so
// fundSides() finds one side to recalculate for them.
const qint32 kCashTypes[] = {qdfTTBuy,   qdfTTSell,        qdfTTDivident,
                             qdfTTInterest, qdfTTOtherIncome, qdfTTOtherExpense};

// Steps build on one another: the rows and balances that one step leaves are where the next one
// starts. A step writes to the tables directly, and the follow-up calls take their accounts and
// start keys from rows read back from the file. The parameter pair holds the register order and
// the seed.
class BalanceRandomTest : public QdfBookTest,
                          public ::testing::WithParamInterface<std::tuple<qint32, unsigned>> {
protected:
    void SetUp() override
    {
        QdfBookTest::SetUp();
        order = std::get<0>(GetParam());
        // A seed repeats its steps with the same standard library. What uniform_int_distribution
        // makes of the engine's output is implementation-defined, so another library may run a
        // different sequence from the same seed.
        random.seed(std::get<1>(GetParam()));
        funds = {addAccount("Checking", qdfATChecking, money("1000")), addAccount("Savings", qdfATSavings, money("500")),
                 addAccount("Card", qdfATCreditCard), addAccount("Wallet", qdfATCash, money("20"))};
        invest = addAccount("Broker", qdfATInvestment);
    }

    // ---- Random choices ----

    int pick(int count) { return std::uniform_int_distribution<int>(0, count - 1)(random); }
    // pick(100) gives 0 to 99, so chance(40) holds for the 40 values 0 to 39.
    bool chance(int percent) { return pick(100) < percent; }
    qint32 anyFund() { return funds[pick(static_cast<int>(funds.size()))]; }
    qint32 otherFund(qint32 account)
    {
        // Starting from the account itself forces at least one draw. The loop can end because
        // funds holds several different accounts; with a single one it would run forever.
        qint32 other = account;
        while (other == account)
            other = anyFund();
        return other;
    }
    QDate anyDate() { return day(3, 1 + pick(6)); }   // few days: equal dates are common
    QString anyNumber() { return QString::fromUtf8(kNumbers[pick(static_cast<int>(std::size(kNumbers)))]); }
    // Raw currency counts ten-thousandths, so the factor 100 leaves whole cents: a draw of 0 gives
    // -500000, which is -50.00, and the highest draw, 59999, gives 549.99.
    Currency anyTotal() { return Currency::fromRaw((pick(60000) - 5000) * 100); }   // -50.00 .. 550.00

    // A plain row: an increase or decrease, a transfer between fund accounts, or the cash side of
    // an investment transaction; now and then void or scheduled.
    TxnRow anyPlainRow()
    {
        // A braced list is evaluated from left to right, so date, number and total are drawn in
        // this order. Reordering the draws would change every sequence that follows from a seed.
        TxnRow row{.date = anyDate(), .number = anyNumber(), .total = anyTotal()};
        // Of ten values, 0 to 3 give an increase or decrease, 4 to 7 a transfer and 8 or 9 an
        // investment row.
        const int kind = pick(10);
        if (kind < 4) {
            row.type = chance(50) ? qdfTTIncrease : qdfTTDecrease;
            row.account = anyFund();
        } else if (kind < 8) {
            row.type = qdfTTTransfer;
            row.account = anyFund();
            row.toAccount = otherFund(row.account.toLong());
        } else {
            row.type = kCashTypes[pick(static_cast<int>(std::size(kCashTypes)))];
            row.account = invest;
            row.toAccount = anyFund();
        }
        // One row in ten is void and one in ten scheduled. A scheduled row stays as it was added,
        // since plainRows() does not offer it for editing or deleting.
        const int state = pick(10);
        row.recordType = state == 0 ? qdfTRTVoid : state == 1 ? qdfTRTPaymentCalendar : qdfTRTCommon;
        return row;
    }

    // ---- Reading rows ----

    StoredRow read(qint32 recordNumber)
    {
        // The row must exist: callers pass numbers that were just inserted or just listed.
        std::unique_ptr<db::Recordset> rs = db->OpenRecordset(
            QStringLiteral("SELECT * FROM TransactionRecord WHERE TransactionRecordNumber=?"),
            {Variant::fromLong(recordNumber)});
        // The values fill StoredRow by position, so they must stay in the order of its fields.
        return {recordNumber,
                rs->Fields(QStringLiteral("TransactionType")).toLong(),
                rs->Fields(QStringLiteral("TransactionRecordType")).toLong(),
                rs->Fields(QStringLiteral("AccountNumber")),
                rs->Fields(QStringLiteral("ToOrFundAccountNumber")),
                rs->Fields(QStringLiteral("TransactionDate")).toDate(),
                rs->Fields(QStringLiteral("TransactionNumber")).toString(),
                rs->Fields(QStringLiteral("Total")).toCurrency()};
    }

    std::vector<qint32> numbers(const char *sql, const db::Params &params = {})
    {
        std::vector<qint32> result;
        std::unique_ptr<db::Recordset> rs = db->OpenRecordset(QString::fromUtf8(sql), params);
        for (; !rs->AtEOF(); rs->MoveNext())
            result.push_back(rs->Fields(0).toLong());
        return result;
    }

    // Rows that belong to no split, not scheduled.
    std::vector<qint32> plainRows()
    {
        // The record type alone would not keep split parents out, because they carry 0 or 1 like
        // plain rows; the first NOT IN does that. Editing or deleting a parent as a plain row
        // would leave its lines behind.
        return numbers("SELECT TransactionRecordNumber FROM TransactionRecord WHERE TransactionRecordType IN (0, 1) "
                       "AND TransactionRecordNumber NOT IN (SELECT TransactionRecordNumber FROM SplitTransactionInfo) "
                       "AND TransactionRecordNumber NOT IN (SELECT SplitTransactionRecordNumber FROM "
                       "SplitTransactionInfo)");
    }
    std::vector<qint32> splitParents()
    {
        // The link table has one row per line, so without DISTINCT a split of three lines would be
        // listed three times and picked three times as often.
        return numbers("SELECT DISTINCT TransactionRecordNumber FROM SplitTransactionInfo");
    }

    // ---- What the transaction record operation recalculates ----

    bool isFund(const Variant &account) const { return !account.isNull() && account.toLong() != invest; }

    // The fund accounts whose balance the row moves while it counts.
    std::set<qint32> fundSides(const StoredRow &row) const
    {
        std::set<qint32> sides;
        // An empty set means that no recalculation follows. A row that an edit turns void is still
        // covered, because its state before the edit names its accounts.
        if (row.recordType == qdfTRTVoid || row.recordType == qdfTRTPaymentCalendar)
            return sides;
        if (isFund(row.account))
            sides.insert(row.account.toLong());
        if (isFund(row.toAccount))
            sides.insert(row.toAccount.toLong());
        return sides;
    }

    // The key holds just the leading value of the order. By date, two rows of March 3 give the
    // same key whatever their numbers, so it marks a day and not a place within the day.
    Variant keyOf(const StoredRow &row) const
    {
        switch (order) {
        case qdfFTVOTByDate:
            return Variant(row.date);
        case qdfFTVOTByNumber:
            return Variant(row.number);
        default:
            return Variant::fromLong(row.recordNumber);
        }
    }

    // The earlier of two positions of one transaction: where its balances may first have changed.
    Variant earlierKey(const StoredRow &before, const StoredRow &after) const
    {
        // The full keys include the tie-breakers, though the result is reduced to keyOf(). By
        // date, a row moved from March 5 to March 2 yields March 2; by entry order both sides
        // yield the same record number, so either choice is right.
        const FundOrderKey a{before.date, before.number, before.recordNumber};
        const FundOrderKey b{after.date, after.number, after.recordNumber};
        return compareFundOrder(order, a, b) <= 0 ? keyOf(before) : keyOf(after);
    }

    void recalcFrom(qint32 account, const Variant &key)
    {
        qdf.CalcBalance(qdfCBTFundReCalcTransaction, db.get(), Variant::fromLong(account), order, key);
    }
    void recalcAll() { qdf.CalcBalance(qdfCBTFundReCalcAllTransactionForAllAccount, db.get(), vMissing(), order); }

    // ---- The steps ----

    void addPlain()
    {
        const StoredRow row = read(addTransaction(anyPlainRow()));
        for (const qint32 account : fundSides(row))
            recalcFrom(account, keyOf(row));
    }

    // The totals of the parent and its lines are drawn independently, so the lines need not add up
    // to the parent.
    void addSplitTransaction()
    {
        const qint32 account = anyFund();
        std::vector<TxnRow> lines;
        for (int n = 1 + pick(3); n > 0; --n) {
            if (chance(50))
                lines.push_back({.type = qdfTTTransfer, .toAccount = otherFund(account), .total = anyTotal()});
            else
                lines.push_back({.type = chance(50) ? qdfTTIncrease : qdfTTDecrease, .total = anyTotal()});
        }
        const StoredRow parent = read(addSplit({.type = chance(50) ? qdfTTIncrease : qdfTTDecrease,
                                                 .account = account, .date = anyDate(), .number = anyNumber(),
                                                 .total = anyTotal()},
                                                lines));
        recalcFrom(account, keyOf(parent));
        // This relies on addSplit() numbering the lines directly after their parent: parent 41
        // with three lines has them at 42, 43 and 44.
        for (qint32 line = parent.recordNumber + 1; line <= parent.recordNumber + qint32(lines.size()); ++line) {
            const StoredRow row = read(line);
            // Category lines are created without a second account, so the parent's recalculation
            // above is enough for them. A transfer line can move another account's balance and
            // needs both its sides done.
            if (row.type == qdfTTTransfer) {
                recalcFrom(row.account.toLong(), keyOf(row));
                recalcFrom(row.toAccount.toLong(), keyOf(row));
            }
        }
    }

    // Any field may change but the kind of the row (fund or investment side). The old and the new
    // accounts are recalculated either all from the earlier of the two positions or each side
    // from its own one, old before new: both must come out right.
    void editPlain()
    {
        const std::vector<qint32> rows = plainRows();
        if (rows.empty())
            return addPlain();
        const StoredRow before = read(rows[pick(static_cast<int>(rows.size()))]);
        StoredRow after = before;
        // Each field changes independently, so an edit may touch several at once or none. No field
        // is redrawn in about 13 percent of edits (0.6 x 0.6 x 0.6 x 0.7 x 0.85), which exercises
        // an update that changes nothing.
        if (chance(40))
            after.date = anyDate();
        if (chance(40))
            after.number = anyNumber();
        if (chance(40))
            after.total = anyTotal();
        if (chance(30)) {
            // A transfer gets a new target along with its new source, since the new source could
            // equal the old target. An investment row keeps its investment account and moves its
            // fund side alone.
            if (isFund(after.account)) {
                after.account = anyFund();
                if (after.type == qdfTTTransfer)
                    after.toAccount = otherFund(after.account.toLong());
            } else {
                after.toAccount = anyFund();
            }
        }
        if (chance(15))
            after.recordType = after.recordType == qdfTRTVoid ? qdfTRTCommon : qdfTRTVoid;
        exec("UPDATE TransactionRecord SET TransactionDate=?, TransactionNumber=?, Total=?, AccountNumber=?, "
             "ToOrFundAccountNumber=?, TransactionRecordType=? WHERE TransactionRecordNumber=?",
             {Variant(after.date), Variant(after.number), Variant(after.total), after.account, after.toAccount,
              Variant::fromLong(after.recordType), Variant::fromLong(after.recordNumber)});

        if (chance(50)) {
            // The union is needed because an edit can take the row out of one account and put it
            // into another: the old account must lose the amount and the new one gain it.
            std::set<qint32> accounts = fundSides(before);
            accounts.merge(fundSides(after));
            for (const qint32 account : accounts)
                recalcFrom(account, earlierKey(before, after));
        } else {
            // Each side from its own position: the old sides first, from the old key.
            for (const qint32 account : fundSides(before))
                recalcFrom(account, keyOf(before));
            // An account on both sides is walked twice. If its row moved from March 5 to March 2,
            // the first walk starts after the row's new place, and it is this second one, from
            // March 2, that reaches it.
            for (const qint32 account : fundSides(after))
                recalcFrom(account, keyOf(after));
        }
    }

    void deletePlain()
    {
        const std::vector<qint32> rows = plainRows();
        if (rows.empty())
            return;
        // Read before the deletes, because the accounts and the start key come from the row. The
        // recalculation then starts from a position whose row is gone.
        const StoredRow row = read(rows[pick(static_cast<int>(rows.size()))]);
        exec("DELETE FROM BalanceInfo WHERE TransactionRecordNumber=?", {Variant::fromLong(row.recordNumber)});
        exec("DELETE FROM TransactionRecord WHERE TransactionRecordNumber=?", {Variant::fromLong(row.recordNumber)});
        for (const qint32 account : fundSides(row))
            recalcFrom(account, keyOf(row));
    }

    // The lines follow their parent's date, number and void state; any change in a split
    // recalculates every fund account.
    void editSplit()
    {
        const std::vector<qint32> parents = splitParents();
        if (parents.empty())
            return addSplitTransaction();
        const Variant parent = Variant::fromLong(parents[pick(static_cast<int>(parents.size()))]);
        const char *const lines = "(SELECT SplitTransactionRecordNumber FROM SplitTransactionInfo "
                                  "WHERE TransactionRecordNumber=?)";
        switch (pick(3)) {
        case 0: {
            // The parent is bound twice, once for its own row and once for the subquery that finds
            // its lines.
            const db::Params moved{Variant(anyDate()), Variant(anyNumber()), parent, parent};
            exec(QStringLiteral("UPDATE TransactionRecord SET TransactionDate=?, TransactionNumber=? WHERE "
                                "TransactionRecordNumber=? OR TransactionRecordNumber IN %1")
                     .arg(QLatin1String(lines)),
                 moved);
            break;
        }
        case 1:
            // Lines switch between record types 4 and 5 (9 - 4 = 5, 9 - 5 = 4), while the parent
            // switches between 0 and 1 in the next statement. Both must run, or parent and lines
            // would disagree about being void.
            exec(QStringLiteral("UPDATE TransactionRecord SET TransactionRecordType=9-TransactionRecordType WHERE "
                                "TransactionRecordNumber IN %1")
                     .arg(QLatin1String(lines)),
                 {parent});
            exec("UPDATE TransactionRecord SET TransactionRecordType=1-TransactionRecordType WHERE "
                 "TransactionRecordNumber=?",
                 {parent});
            break;
        default: {
            // The parent's account is needed so that the new target differs from it. Every
            // transfer line of the split gets the same total and target; a split without transfer
            // lines is left unchanged.
            const StoredRow head = read(parent.toLong());
            exec(QStringLiteral("UPDATE TransactionRecord SET Total=?, ToOrFundAccountNumber=? WHERE "
                                "TransactionType=? AND TransactionRecordNumber IN %1")
                     .arg(QLatin1String(lines)),
                 {Variant(anyTotal()), Variant::fromLong(otherFund(head.account.toLong())),
                  Variant::fromLong(qdfTTTransfer), parent});
            break;
        }
        }
        recalcAll();
    }

    void deleteSplit()
    {
        const std::vector<qint32> parents = splitParents();
        if (parents.empty())
            return;
        const Variant parent = Variant::fromLong(parents[pick(static_cast<int>(parents.size()))]);
        // The lines must be collected before the links are deleted, since the link table is what
        // ties them to their parent.
        const std::vector<qint32> family =
            numbers("SELECT SplitTransactionRecordNumber FROM SplitTransactionInfo WHERE TransactionRecordNumber=?",
                    {parent});
        exec("DELETE FROM SplitTransactionInfo WHERE TransactionRecordNumber=?", {parent});
        for (const qint32 line : family) {
            exec("DELETE FROM BalanceInfo WHERE TransactionRecordNumber=?", {Variant::fromLong(line)});
            exec("DELETE FROM TransactionRecord WHERE TransactionRecordNumber=?", {Variant::fromLong(line)});
        }
        exec("DELETE FROM BalanceInfo WHERE TransactionRecordNumber=?", {parent});
        exec("DELETE FROM TransactionRecord WHERE TransactionRecordNumber=?", {parent});
        recalcAll();
    }

    void editOpeningBalance()
    {
        const qint32 account = anyFund();
        exec("UPDATE Account SET OpeningBalance=? WHERE AccountNumber=?",
             {Variant(anyTotal()), Variant::fromLong(account)});
        // An opening balance lies before every row of the account, so there is no start key to
        // give: the whole account is recalculated, and no other.
        qdf.CalcBalance(qdfCBTFundReCalcAllTransaction, db.get(), Variant::fromLong(account), order);
    }

    // One write with its follow-ups, in one transaction as the record operations make it: all
    // of it or, when anything fails, nothing.
    std::string step()
    {
        db::Workspace::BeginTrans();
        try {
            return changes();
        } catch (...) {
            // The error is passed on after the rollback so that the test can compare its number
            // with the one it armed.
            db::Workspace::Rollback();
            throw;
        }
    }

    // Call this through step(), which opens the transaction that is committed at the end here.
    // Adding takes 40 of 100 draws and deleting 15, so the file tends to grow over a run.
    std::string changes()
    {
        const int what = pick(100);
        std::string name;
        if (what < 30) {
            name = "add";
            addPlain();
        } else if (what < 40) {
            name = "add split";
            addSplitTransaction();
        } else if (what < 65) {
            name = "edit";
            editPlain();
        } else if (what < 75) {
            name = "delete";
            deletePlain();
        } else if (what < 85) {
            name = "edit split";
            editSplit();
        } else if (what < 90) {
            name = "delete split";
            deleteSplit();
        } else {
            name = "opening balance";
            editOpeningBalance();
        }
        db::Workspace::CommitTrans();
        return name;
    }

    qint32 order = qdfFTVOTByDate;
    // Every choice draws from this one engine, the test body's failure position included, so one
    // extra draw anywhere shifts all the later ones.
    std::mt19937 random;
    std::vector<qint32> funds;
    qint32 invest = 0;
};

TEST_P(BalanceRandomTest, partialRecalculationsAlwaysEqualAFullOne)
{
    // Partial recalculations build on balances already stored before their start, so the accounts
    // need a full pass before the first step.
    recalcAll();
    for (int n = 1; n <= 150; ++n) {
        SCOPED_TRACE("step " + std::to_string(n));
        std::string what = "a step that went through its armed failure";
        if (n % 10 == 0) {
            // A write of the step, the recalculations' included, fails: nothing of it stays.
            const std::string before = dump();
            // One of the first twelve writes is to fail. A step with fewer writes than the number
            // drawn finishes normally, gives "ok" and goes on to the same comparison as an unarmed
            // step.
            db::TestHooks::failWriteAt(1 + pick(12));
            const std::string outcome = raisedBy([&] { step(); });
            // Disarmed at once, so that a failure still pending cannot strike the checks below or
            // a later step.
            db::TestHooks::failWriteAt(0);
            if (outcome != "ok") {
                ASSERT_EQ(outcome, std::to_string(db::Err::WriteFailed));
                ASSERT_EQ(dump(), before);
                // A transaction left open would enclose the following steps, and their commits
                // would no longer be final.
                ASSERT_EQ(db::Workspace::Level(), 0);
                continue;
            }
        } else {
            what = step();
        }
        // Comparing after each step, and stopping at the first difference, ties a failure to the
        // step that caused it, which the trace numbers and the message names.
        ASSERT_EQ(storedFigures(), fullFundRecalculation(order)) << "after " << what;
    }
    EXPECT_EQ(storedFigures(), independentFundFigures(order));
    // Guards against an empty success: with hardly any rows left, the comparisons would agree
    // without having tested much.
    EXPECT_GT(value("SELECT COUNT(*) FROM BalanceInfo").toLong(), 20) << "the sequence built too small a file";
}

std::string paramName(const ::testing::TestParamInfo<std::tuple<qint32, unsigned>> &info)
{
    // Indexed by the order's own value, so the names must follow the numeric values of the
    // constants. By date with seed 1 gives "ByDateSeed1"; GoogleTest requires such names to be
    // unique.
    static const char *const orders[] = {"ByDate", "ByNumber", "ByEntryOrder"};
    return std::string(orders[std::get<0>(info.param)]) + "Seed" + std::to_string(std::get<1>(info.param));
}

// Three orders with two seeds make six runs of 150 steps each.
INSTANTIATE_TEST_SUITE_P(Orders, BalanceRandomTest,
                         ::testing::Combine(::testing::Values(qdfFTVOTByDate, qdfFTVOTByNumber,
                                                              qdfFTVOTByEntryOrder),
                                            ::testing::Values(1u, 20240305u)),
                         paramName);

}  // namespace
