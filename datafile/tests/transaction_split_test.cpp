// The transaction record operation on split transactions: lines tied to their parent, following
// it, voided with it and removed with its split.
#include "transaction_fixture.h"

namespace {

// Checks that a split transaction and its lines stay one unit while rows are added, edited, voided
// and deleted. Changes to the parent reach the lines, and a change to a line either reaches the
// parent or unties the line. SetUp builds a parent in A with two lines, a decrease and a transfer
// to B; the tests then change one row and read the others. SplitTransactionInfo holds one link row
// per line, and expectConsistent compares the stored figures with a full recalculation.
class TransactionSplitTest : public QdfTransactionTest {
protected:
    void SetUp() override
    {
        QdfTransactionTest::SetUp();
        exec("INSERT INTO Category (CategoryNumber, CategoryAttr, CategoryType, CategoryName) VALUES (1, 9, 0, 'Split')");
        exec("INSERT INTO Category (CategoryNumber, CategoryAttr, CategoryType, CategoryName) VALUES (2, 0, 0, 'Food')");
        // The expected strings name accounts by number, 1 for A, 2 for B and 3 for C, so the order
        // of these calls matters.
        a = addAccount(QStringLiteral("A"), qdfATChecking, money("100"));
        b = addAccount(QStringLiteral("B"), qdfATSavings, money("50"));
        c = addAccount(QStringLiteral("C"), qdfATCash, money("10"));
        // The parent comes first because both lines pass its number. Category 1 makes it a split,
        // and its -30 is the sum of the lines, -10 and -20.
        parent = add({.type = qdfTTDecrease, .account = Variant::fromLong(a), .date = dateOf(3, 1),
                      .number = Variant("7"), .category = Variant(1), .flag = 1, .total = Variant(money("-30"))});
        food = add({.type = qdfTTDecrease, .account = Variant::fromLong(a), .recordType = qdfTRTSplit,
                    .category = Variant(2), .total = Variant(money("-10")), .parent = Variant::fromLong(parent)});
        // No date or number is given and the flag is 0, so other values found in this line later
        // were taken from the parent.
        transfer = add({.type = qdfTTTransfer, .account = Variant::fromLong(a), .recordType = qdfTRTSplit,
                        .toAccount = Variant::fromLong(b), .flag = 0, .total = Variant(money("-20")),
                        .parent = Variant::fromLong(parent)});
    }
    // Puts a line into one string, such as "11 rt4 Integer(3)->Null f1". debugString shows the
    // kind of value too, so a Null account cannot pass for a number.
    std::string lineState(qint32 line)
    {
        return std::to_string(field(line, "TransactionType").toLong()) + " rt"
               + std::to_string(field(line, "TransactionRecordType").toLong()) + " "
               + field(line, "AccountNumber").debugString().toStdString() + "->"
               + field(line, "ToOrFundAccountNumber").debugString().toStdString() + " f"
               + std::to_string(field(line, "TransactionFlagType").toLong());
    }
    void expectConsistent(const char *step)
    {
        // An update that was missed or made twice shows up as a difference from figures worked out
        // afresh.
        EXPECT_EQ(storedFigures(), fullFundRecalculation(qdfFTVOTByDate)) << step;
        EXPECT_EQ(value("SELECT COUNT(*) FROM TransactionRecord WHERE TransactionRecordType=128").toLong(), 0) << step;
    }
    qint32 a = 0, b = 0, c = 0, parent = 0, food = 0, transfer = 0;
};

// The line was written with flag 0 and shows f1: the parent's 1 went to the side of A, the account
// they share, and the side of B stayed 0.
TEST_F(TransactionSplitTest, tiedLinesTakeParentsDateNumberAndFlag)
{
    EXPECT_EQ(field(transfer, "TransactionDate").toDate(), day(3, 1));
    EXPECT_EQ(field(transfer, "TransactionNumber").toString(), QStringLiteral("7"));
    EXPECT_EQ(lineState(transfer), "12 rt4 Integer(1)->Integer(2) f1");
    EXPECT_EQ(value("SELECT COUNT(*) FROM SplitTransactionInfo WHERE TransactionRecordNumber=?",
                    {Variant::fromLong(parent)}).toLong(), 2);
    expectConsistent("tied");
}

// Each step starts from the result of the one before. The move changes the own account of both
// lines from 1 to 3, while the transfer still ends in B. Voiding turns record type 4 into 5, and
// unvoiding turns it back.
TEST_F(TransactionSplitTest, linesFollowParentThroughMoveVoidAndUnsplit)
{
    struct Step {
        const char *what;
        TxnArgs args;
        std::string food, transfer;
    } steps[] = {
        {"move to C", {.account = Variant::fromLong(c)}, "11 rt4 Integer(3)->Null f1", "12 rt4 Integer(3)->Integer(2) f1"},
        {"re-date", {.date = dateOf(2, 1)}, "11 rt4 Integer(3)->Null f1", "12 rt4 Integer(3)->Integer(2) f1"},
        {"void", {.recordType = qdfTRTVoid}, "11 rt5 Integer(3)->Null f1", "12 rt5 Integer(3)->Integer(2) f1"},
        {"unvoid", {.recordType = qdfTRTCommon}, "11 rt4 Integer(3)->Null f1", "12 rt4 Integer(3)->Integer(2) f1"},
    };
    for (const Step &s : steps) {
        edit(parent, s.args);
        EXPECT_EQ(lineState(food), s.food) << s.what;
        EXPECT_EQ(lineState(transfer), s.transfer) << s.what;
        expectConsistent(s.what);
    }
    // lineState shows no date, so it is checked here; it must also have survived the void and
    // unvoid that followed.
    EXPECT_EQ(field(transfer, "TransactionDate").toDate(), day(2, 1));

    // Taking the parent out of the Split category ends the split, and its lines are deleted rather
    // than kept as rows of their own.
    edit(parent, {.category = Variant(2)});
    EXPECT_TRUE(field(food, "TransactionRecordNumber").isEmpty());
    EXPECT_TRUE(field(transfer, "TransactionRecordNumber").isEmpty());
    expectConsistent("unsplit");
}

// A line can be named by a running balance in its other account, by a register position and by
// a tick; none of them keeps the lines of a former split from going, and nothing else goes.
TEST_F(TransactionSplitTest, linesOfAFormerSplitGoWithWhatNamesThem)
{
    // Without a running balance for the transfer in B at the start, finding none at the end would
    // prove nothing.
    ASSERT_EQ(runningBalances(b).count(transfer), 1u);
    // The position in A names a line that will go, so it must end as Null; the one in B names the
    // parent and must stay.
    exec("UPDATE Account SET CurrTransactionRecordNumber=? WHERE AccountNumber=?", {Variant::fromLong(food),
                                                                                    Variant::fromLong(a)});
    exec("UPDATE Account SET CurrTransactionRecordNumber=? WHERE AccountNumber=?", {Variant::fromLong(parent),
                                                                                    Variant::fromLong(b)});
    // A second split with a scheduled parent brings the schedule and tick tables into the test.
    const qint32 scheduled = add({.type = qdfTTDecrease, .account = Variant::fromLong(c),
                                  .recordType = qdfTRTPaymentCalendar, .date = dateOf(5, 1), .category = Variant(1),
                                  .total = Variant(money("-8")), .frequency = qdfFTMonthly});
    const qint32 scheduledLine = add({.type = qdfTTDecrease, .account = Variant::fromLong(c),
                                      .recordType = qdfTRTPaymentCalendarSplit, .category = Variant(2),
                                      .total = Variant(money("-8")), .parent = Variant::fromLong(scheduled)});
    qdf.ModifyCheckInfoTableRecord(qdfMTRTEdit, db.get(), Variant::fromLong(scheduled), dateOf(6, 1), Variant(true));
    // A tick on a line, as a damaged file may hold one.
    exec("INSERT INTO CheckInfo (TransactionRecordNumber, TransactionDate) VALUES (?, ?)",
         {Variant::fromLong(scheduledLine), Variant(day(6, 1))});

    edit(parent, {.category = Variant(2)});
    edit(scheduled, {.category = Variant(2)});
    for (const qint32 line : {food, transfer, scheduledLine})
        EXPECT_TRUE(field(line, "TransactionRecordNumber").isEmpty()) << line;
    EXPECT_EQ(runningBalances(b).count(transfer), 0u);
    EXPECT_TRUE(value("SELECT CurrTransactionRecordNumber FROM Account WHERE AccountNumber=?",
                      {Variant::fromLong(a)}).isNull());
    EXPECT_EQ(value("SELECT CurrTransactionRecordNumber FROM Account WHERE AccountNumber=?",
                    {Variant::fromLong(b)}).toLong(), parent);
    // There were two ticks, one on the scheduled parent and one on its line, and only the line's
    // may go.
    EXPECT_EQ(value("SELECT COUNT(*) FROM CheckInfo").toLong(), 1) << "the parent's tick stays";
    EXPECT_EQ(value("SELECT COUNT(*) FROM PaymentCalendar").toLong(), 1) << "the parent's schedule stays";
    EXPECT_EQ(value("SELECT COUNT(*) FROM SplitTransactionInfo").toLong(), 0);
    expectConsistent("unsplit");
}

// A split is void as a whole: voiding the food line also voids the parent and the transfer beside
// it.
TEST_F(TransactionSplitTest, voidingALineVoidsTheWholeSplit)
{
    edit(food, {.recordType = qdfTRTVoidSplit});
    EXPECT_EQ(field(parent, "TransactionRecordType").toLong(), qdfTRTVoid);
    EXPECT_EQ(field(transfer, "TransactionRecordType").toLong(), qdfTRTVoidSplit);
    expectConsistent("voided line");
}

// A new date on a line goes up to the parent and from there to the other line. A new account does
// not: food moves to C while the parent stays in A, so the line loses its link and becomes a
// common transaction.
TEST_F(TransactionSplitTest, editedLineHandsDateUpOrLeavesSplit)
{
    edit(transfer, {.date = dateOf(3, 9)});
    EXPECT_EQ(field(parent, "TransactionDate").toDate(), day(3, 9));
    EXPECT_EQ(field(food, "TransactionDate").toDate(), day(3, 9));
    expectConsistent("line re-dated");

    edit(food, {.account = Variant::fromLong(c)});
    EXPECT_EQ(field(food, "TransactionRecordType").toLong(), qdfTRTCommon);
    EXPECT_EQ(value("SELECT COUNT(*) FROM SplitTransactionInfo WHERE SplitTransactionRecordNumber=?",
                    {Variant::fromLong(food)}).toLong(), 0);
    expectConsistent("line left split");
}

// Whole tables can be counted because the parent, its two lines and their links are the only rows
// in them.
TEST_F(TransactionSplitTest, deletingParentRemovesLinesAndTheirDependants)
{
    remove(parent);
    EXPECT_EQ(value("SELECT COUNT(*) FROM TransactionRecord").toLong(), 0);
    EXPECT_EQ(value("SELECT COUNT(*) FROM SplitTransactionInfo").toLong(), 0);
    expectConsistent("deleted");
}

TEST_F(TransactionSplitTest, failedWriteOfSplitDeleteLeavesFileAsItWas)
{
    const std::string before = dump();
    // Write k is made to fail, for k = 1, 2 and so on, until k lies beyond the last write and the
    // delete succeeds. Each failure must leave the dump unchanged, or the next round would start
    // from a damaged split.
    for (int k = 1;; ++k) {
        db::TestHooks::failWriteAt(k);
        const std::string outcome = raisedBy([&] { remove(parent); });
        // Switched off before anything else runs, so the failure can hit only the delete.
        db::TestHooks::failWriteAt(0);
        if (outcome == "ok")
            break;
        EXPECT_EQ(dump(), before) << "write " << k;
        // Ends the test if the delete never succeeds, as the loop has no other limit.
        ASSERT_LT(k, 200);
    }
    EXPECT_EQ(value("SELECT COUNT(*) FROM TransactionRecord").toLong(), 0);
}

}  // namespace
