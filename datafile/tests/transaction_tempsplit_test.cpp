// The split editor's set-level steps on temporary split lines and their backup.
#include "transaction_splitbook.h"

namespace {

// Exercises the split editor's working set of temporary lines, which is filled from a parent's
// lines, changed, backed up, restored and finally attached to a parent. SetUp gives the tests one
// split transaction with two real lines, and they drive the set-level steps through tempSplit. The
// results are read back from the file by record type or by parent, or through listed, which asks
// the engine for the lines it takes as its own. Refusal and failed-write tests compare a dump of
// the file before and after. Copying in must come before a backup or an attach that is to have
// lines to work on.
class TransactionTempSplitTest : public TransactionSplitBookTest {
protected:
    void SetUp() override
    {
        // The base set-up has to run first: the parent and its lines below are written through the
        // accounts and database it prepares.
        TransactionSplitBookTest::SetUp();
        parent = addParent(a, dateOf(3, 1), "101", qdfTFTCleared);
        // The two lines differ in kind on purpose: food is a plain categorised decrease, toC a
        // transfer with a second account, so copying and attaching are tried on both shapes.
        food = addLine(parent, {.type = qdfTTDecrease, .account = v(a), .category = Variant(kFood),
                                .total = Variant(money("-40"))});
        toC = addLine(parent, {.type = qdfTTTransfer, .account = v(a), .toAccount = v(c),
                               .total = Variant(money("-60"))});
    }
    // Record numbers of the real rows. They stay valid through the set steps that only touch
    // working copies, so tests use them to check that the real split was left alone.
    qint32 parent = 0, food = 0, toC = 0;

    // The lines the split editor lists.
    std::vector<qint32> listed()
    {
        std::vector<qint32> rows;
        // The recordset belongs to the loop and closes with it, so no cursor is left open on the
        // lines when the next step rewrites them.
        for (std::unique_ptr<db::Recordset> rs = qdf.OpenTempSplitLines(db.get()); !rs->AtEOF(); rs->MoveNext())
            rows.push_back(rs->Fields(QStringLiteral("TransactionRecordNumber")).toLong());
        return rows;
    }
};

TEST_F(TransactionTempSplitTest, refusesBadArgumentsAndLeavesFileUnchanged)
{
    // The set is filled first, so that a refused step has working lines it could wrongly remove;
    // with an empty set an unchanged dump would prove less.
    tempSplit(qdfMTSTRTCopyFromSplit, v(parent));
    struct Case {
        const char *what;
        // A plain number rather than the named constants, so that values outside the known range,
        // 7 and -1, fit in the same table as the real steps 0, 5 and 6.
        qint32 operation;
        Variant parent, oldAccount, newAccount;
        // Matters to the attach cases: qdfFTVOTNone stands for no order there. With both parent
        // and order left out the expected error is the wanting parent, so that check comes ahead
        // of the order's.
        qint32 order;
        // The engine's own refusals appear by name, a database error as its number in text. Moving
        // to account 99 gives such a number, as no account row answers to it.
        std::string expected;
    } cases[] = {
        {"operation 7", 7, v(parent), Variant::missing(), Variant::missing(), 0, "qdfENInvalidPara"},
        {"operation -1", -1, v(parent), Variant::missing(), Variant::missing(), 0, "qdfENInvalidPara"},
        {"copy in without parent", 0, Variant::missing(), Variant::missing(), Variant::missing(), 0,
         "qdfENWantingPara"},
        {"copy in with Null parent", 0, Variant::null(), Variant::missing(), Variant::missing(), 0,
         "qdfENInvalidPara"},
        {"copy in with text parent", 0, Variant("first"), Variant::missing(), Variant::missing(), 0,
         "qdfENInvalidPara"},
        {"attach without order", 6, v(parent), Variant::missing(), Variant::missing(), qdfFTVOTNone,
         "qdfENInvalidPara"},
        {"attach without parent or order", 6, Variant::missing(), Variant::missing(), Variant::missing(),
         qdfFTVOTNone, "qdfENWantingPara"},
        {"move without old account", 5, Variant::missing(), Variant::missing(), v(b), 0, "qdfENWantingPara"},
        {"move with Null new account", 5, Variant::missing(), v(a), Variant::null(), 0, "qdfENInvalidPara"},
        {"move to no account", 5, Variant::missing(), v(a), v(99), 0, std::to_string(db::Err::NoRelatedRecord)},
    };
    for (const Case &c : cases) {
        // Taken anew for each case, so a change made by one case is reported under that case and
        // not again under those after it.
        const std::string before = dump();
        EXPECT_EQ(raisedBy([&] { tempSplit(c.operation, c.parent, c.oldAccount, c.newAccount, c.order); }),
                  c.expected)
            << c.what;
        EXPECT_EQ(dump(), before) << c.what;
    }
    // Emptying the set needs no parent or account, so the null database is the one thing wrong
    // with this call.
    EXPECT_EQ(raisedBy([&] { qdf.ModifyTempSplitTransactionRecord(qdfMTSTRTDelAllTempSplit, nullptr); }),
              "qdfENInvalidPara");
}

TEST_F(TransactionTempSplitTest, copyInMirrorsTheParentsLinesAndReplacesTheSet)
{
    tempSplit(qdfMTSTRTCopyFromSplit, v(parent));
    // The copies have other record numbers and another record type than their sources, so the
    // comparison goes by contents and not by rows.
    EXPECT_EQ(contents(rowsOf(qdfTRTTempSplit)), contents({food, toC}));
    tempSplit(qdfMTSTRTCopyFromSplit, v(parent));
    EXPECT_EQ(rowsOf(qdfTRTTempSplit).size(), 2u) << "a second copy replaces the first";
    // Copying in must not move or renumber the real lines; they stay tied to the parent until an
    // attach replaces them.
    EXPECT_EQ(linesOf(parent), (std::vector<qint32>{food, toC}));
    expectConsistent("copied in");

    // A transaction without lines, or no transaction at all, gives an empty set.
    const qint32 plain = add({.type = qdfTTDecrease, .account = v(a), .date = dateOf(3, 2),
                              .total = Variant(money("-1"))});
    // The set is filled again before each source, so the empty result comes from the second copy
    // and not from a set that was empty already. Number 9999 is accepted here, while attaching to
    // it is refused.
    for (const qint32 source : {plain, 9999}) {
        tempSplit(qdfMTSTRTCopyFromSplit, v(parent));
        tempSplit(qdfMTSTRTCopyFromSplit, v(source));
        EXPECT_EQ(rowsOf(qdfTRTTempSplit), std::vector<qint32>{}) << source;
    }
}

TEST_F(TransactionTempSplitTest, backUpThenRestoreGivesTheSameLinesUnderNewNumbers)
{
    tempSplit(qdfMTSTRTCopyFromSplit, v(parent));
    const std::vector<qint32> copied = rowsOf(qdfTRTTempSplit);
    tempSplit(qdfMTSTRTCopyToSaveTempSplit);
    EXPECT_EQ(contents(rowsOf(qdfTRTSaveTempSplit)), contents(copied));

    // The editor changes its lines; restoring brings back what was backed up.
    edit(copied[0], {.total = Variant(money("-45"))});
    Variant gone = v(copied[1]);
    call(qdfMTRTDel, &gone, {.order = qdfFTVOTNone});
    addTempLine({.type = qdfTTIncrease, .account = v(a), .category = Variant(kSalary), .total = Variant(money("5"))});
    tempSplit(qdfMTSTRTCopyFromSaveTempSplit);
    const std::vector<qint32> restored = rowsOf(qdfTRTTempSplit);
    EXPECT_EQ(contents(restored), contents({food, toC}));
    // Restored lines are new rows, numbered above the copies they replace. Code that kept a
    // working line's number across a restore must read the set again.
    EXPECT_GT(restored.front(), copied.back());

    tempSplit(qdfMTSTRTDelAllSaveTempSplit);
    EXPECT_EQ(rowsOf(qdfTRTSaveTempSplit), std::vector<qint32>{});
    // Compared by record number, not by contents: dropping the backup must leave the very same
    // rows, not equal ones written anew.
    EXPECT_EQ(rowsOf(qdfTRTTempSplit), restored) << "dropping the backup keeps the lines";

    // Restoring from an empty backup empties the set.
    tempSplit(qdfMTSTRTCopyFromSaveTempSplit);
    EXPECT_EQ(rowsOf(qdfTRTTempSplit), std::vector<qint32>{});
    expectConsistent("after the cycle");
}

TEST_F(TransactionTempSplitTest, emptyingASetKeepsTheOtherAndTheRealLines)
{
    tempSplit(qdfMTSTRTCopyFromSplit, v(parent));
    tempSplit(qdfMTSTRTCopyToSaveTempSplit);
    const std::vector<qint32> backup = rowsOf(qdfTRTSaveTempSplit);
    // A register position left on a working copy does not keep it from going.
    exec("UPDATE Account SET CurrTransactionRecordNumber=? WHERE AccountNumber=?",
         {v(rowsOf(qdfTRTTempSplit).front()), v(a)});
    // The account's current position points at a row about to be deleted. The step has to succeed
    // all the same, and the position must end as Null rather than name a row that is gone.
    tempSplit(qdfMTSTRTDelAllTempSplit);
    EXPECT_EQ(rowsOf(qdfTRTTempSplit), std::vector<qint32>{});
    EXPECT_EQ(rowsOf(qdfTRTSaveTempSplit), backup);
    EXPECT_EQ(linesOf(parent), (std::vector<qint32>{food, toC}));
    EXPECT_TRUE(value("SELECT CurrTransactionRecordNumber FROM Account WHERE AccountNumber=?", {v(a)}).isNull());
}

// Working rows that the edit in hand did not write (left by an edit whose clean-up failed, or by a
// program that was ended) are none of its lines: the editor does not list them, moving the lines
// passes them by, the editor's backup removes them, and attaching takes the edit's lines alone.
TEST_F(TransactionTempSplitTest, workingRowsOfAnotherEditJoinNothing)
{
    clsQdf earlier;   // the engine of the edit that left its rows
    const auto leftRow = [&](const char *total) {
        Variant number;
        // Written through the second engine but into the same database and with the same temporary
        // record type as the fixture's lines, so the type alone cannot tell the two edits apart.
        earlier.ModifyTransactionRecordTableRecord(qdfMTRTNew, db.get(), cursor.get(), &number, qdfTTDecrease, v(a),
                                                   Variant::missing(), qdfTRTTempSplit, Variant::missing(),
                                                   Variant::missing(), Variant::missing(), Variant::missing(),
                                                   Variant(kFood), Variant::missing(), Variant::missing(),
                                                   Variant::missing(), Variant::missing(), Variant::missing(),
                                                   qdfTFTNone, Variant::missing(), Variant::missing(),
                                                   Variant(money(total)));
        return number.toLong();
    };
    const qint32 left = leftRow("-50");
    const qint32 mine = addTempLine({.type = qdfTTDecrease, .account = v(a), .category = Variant(kSalary),
                                     .total = Variant(money("-30"))});
    EXPECT_EQ(listed(), std::vector<qint32>{mine});

    tempSplit(qdfMTSTRTChangeParentAccountNumber, Variant::missing(), v(a), v(b));
    EXPECT_EQ(field(mine, "AccountNumber").toLong(), b);
    EXPECT_EQ(field(left, "AccountNumber").toLong(), a) << "moved with the edit's lines";
    // Moved back to A, because the target made below is a transaction of A and the line has to fit
    // it when attached.
    tempSplit(qdfMTSTRTChangeParentAccountNumber, Variant::missing(), v(b), v(a));

    tempSplit(qdfMTSTRTCopyToSaveTempSplit);
    // The backup step also clears away foreign working rows, so the set and its backup hold the
    // edit's own lines alone.
    EXPECT_TRUE(field(left, "TransactionRecordNumber").isEmpty()) << "kept by the editor's backup";
    EXPECT_EQ(contents(rowsOf(qdfTRTSaveTempSplit)), contents({mine}));

    // The first left row went with the backup, so a fresh one is needed to show that attaching
    // passes it by.
    const qint32 leftLater = leftRow("-20");
    const qint32 target = addParent(a, dateOf(4, 1), "", qdfTFTNone);
    tempSplit(qdfMTSTRTSetParentTransactionRecordNumber, v(target));
    EXPECT_EQ(linesOf(target), std::vector<qint32>{mine});
    EXPECT_EQ(field(leftLater, "TransactionRecordType").toLong(), qdfTRTTempSplit) << "attached to the parent";
    EXPECT_EQ(linesOf(parent), (std::vector<qint32>{food, toC}));
}

// A set step that fails keeps the edit's lines as they were, also when it had begun to replace them.
TEST_F(TransactionTempSplitTest, failedStepKeepsTheLinesOfTheEdit)
{
    const qint32 mine = addTempLine({.type = qdfTTDecrease, .account = v(a), .category = Variant(kFood),
                                     .total = Variant(money("-30"))});
    const std::string before = dump();
    // Makes the first write fail, then the second, and so on, until the step has fewer than k
    // writes and succeeds. Every point at which it can break off is thus tried once.
    for (int k = 1;; ++k) {
        db::TestHooks::failWriteAt(k);
        const std::string outcome = raisedBy([&] { tempSplit(qdfMTSTRTCopyFromSplit, v(parent)); });
        // Switched off before the checks, so that a failure still pending cannot hit anything but
        // the step under test.
        db::TestHooks::failWriteAt(0);
        if (outcome == "ok")
            break;
        EXPECT_EQ(dump(), before) << "write " << k;
        // The dump shows only that the file was rolled back. Which lines belong to the edit is
        // known to its engine, so that knowledge has to be back as it was too.
        EXPECT_EQ(listed(), std::vector<qint32>{mine}) << "write " << k;
        // Stops the test if the step never succeeds; otherwise the loop would not end.
        ASSERT_LT(k, 100);
    }
    EXPECT_EQ(contents(listed()), contents({food, toC}));
}

TEST_F(TransactionTempSplitTest, moveLetsTheLinesFollowTheParentToAnotherAccount)
{
    // Own side first: "A->C" goes out of A into C.
    struct Case {
        const char *what;
        TxnArgs line;
        // Reads as transaction type, record type, own and other account, category and flag, with a
        // dash for none. "12 rt32 3->2 c- f0" is a transfer from account 3 to account 2. Moving
        // A->B to B would give a transfer from B to itself, so it becomes a decrease (11) without
        // other account, and B->A an increase (10). Flag 17 is 1 for the own side plus 16 for the
        // other; with the other side gone, 1 is left.
        std::string expected;
    } cases[] = {
        {"Decrease in A", {.type = qdfTTDecrease, .account = v(a), .category = Variant(kFood)}, "11 rt32 2->- c2 f0"},
        {"Increase in A", {.type = qdfTTIncrease, .account = v(a), .category = Variant(kSalary)}, "10 rt32 2->- c3 f0"},
        {"A->C", {.type = qdfTTTransfer, .account = v(a), .toAccount = v(c)}, "12 rt32 2->3 c- f0"},
        {"C->A", {.type = qdfTTTransfer, .account = v(c), .toAccount = v(a)}, "12 rt32 3->2 c- f0"},
        {"A->B", {.type = qdfTTTransfer, .account = v(a), .toAccount = v(b), .flag = 17}, "11 rt32 2->- c- f1"},
        {"B->A", {.type = qdfTTTransfer, .account = v(b), .toAccount = v(a)}, "10 rt32 2->- c- f0"},
        {"buy paid from A",
         {.type = qdfTTBuy, .account = v(broker), .item = v(stock), .toAccount = v(a), .quantity = Variant(2.0),
          .price = Variant(5.0)},
         "2 rt32 5->2 c- f0"},
    };
    std::vector<qint32> rows;
    for (const Case &c : cases) {
        TxnArgs line = c.line;
        line.total = Variant(money("-3"));
        // Rows are kept in the order of the cases, so the same index finds a line and its expected
        // state after the move.
        rows.push_back(addTempLine(line));
    }
    // Backed up before the move, so the backup holds lines on A that a move going by account alone
    // would also catch.
    tempSplit(qdfMTSTRTCopyToSaveTempSplit);
    const std::vector<std::string> backup = contents(rowsOf(qdfTRTSaveTempSplit));
    const std::vector<std::string> realLines = contents(linesOf(parent));

    tempSplit(qdfMTSTRTChangeParentAccountNumber, Variant::missing(), v(a), v(b));
    for (std::size_t i = 0; i < rows.size(); ++i)
        EXPECT_EQ(lineState(rows[i]), cases[i].expected) << cases[i].what;
    EXPECT_EQ(contents(rowsOf(qdfTRTSaveTempSplit)), backup) << "the backup stays";
    EXPECT_EQ(contents(linesOf(parent)), realLines) << "the real lines stay";
}

// Takes the parent's record type as the parameter and keeps the fixture's own split in the file as
// a bystander.
class TransactionAttachTest : public TransactionTempSplitTest,
                              public ::testing::WithParamInterface<qint32> {};

TEST_P(TransactionAttachTest, attachedLinesTakeTheParentsRecordTypeAndReplaceItsLines)
{
    const qint32 parentRecordType = GetParam();
    const qint32 target = addParent(a, dateOf(4, 1), "", qdfTFTReconciled, parentRecordType);
    const qint32 old = addLine(target, {.type = qdfTTDecrease, .account = v(a), .total = Variant(money("-7"))});
    // Dated 9 September while the parent is dated 1 April, so the date check below passes only if
    // attaching writes the parent's date into the line.
    const qint32 line1 = addTempLine({.type = qdfTTDecrease, .account = v(a), .date = dateOf(9, 9),
                                      .category = Variant(kFood), .total = Variant(money("-30"))});
    // The parent's account is on the receiving side here and the line brings a flag of its own for
    // C, which shows which side the parent's state is written to.
    const qint32 line2 = addTempLine({.type = qdfTTTransfer, .account = v(c), .toAccount = v(a), .flag = 1,
                                      .total = Variant(money("70"))});

    tempSplit(qdfMTSTRTSetParentTransactionRecordNumber, v(target));
    EXPECT_EQ(linesOf(target), (std::vector<qint32>{line1, line2}));
    EXPECT_TRUE(field(old, "TransactionRecordNumber").isEmpty()) << "the parent's former line is gone";
    // A line's record type is its parent's plus qdfTRTSplit, so lines of different kinds of
    // parents stay distinct.
    const qint32 lineType = parentRecordType + qdfTRTSplit;
    // The parent's reconciled state, 2, lands on the side of its account. On line1 that is the own
    // side, giving 2. On line2 it is the other side, giving 2 * 16 = 32, and C's own 1 stays, so
    // 33. Under a parent of record type 2 both flags are cleared.
    EXPECT_EQ(lineState(line1), "11 rt" + std::to_string(lineType) + " 1->- c2 f" + (parentRecordType == 2 ? "0" : "2"));
    EXPECT_EQ(lineState(line2),
              "12 rt" + std::to_string(lineType) + " 3->1 c- f" + (parentRecordType == 2 ? "0" : "33"));
    EXPECT_EQ(field(line1, "TransactionDate").toDate(), day(4, 1));
    EXPECT_EQ(field(target, "CategoryNumber").toLong(), kSplit);
    EXPECT_EQ(field(target, "TransactionRecordType").toLong(), parentRecordType);
    EXPECT_EQ(rowsOf(qdfTRTTempSplit), std::vector<qint32>{});
    EXPECT_EQ(linesOf(parent), (std::vector<qint32>{food, toC})) << "another split keeps its lines";
    expectConsistent("attached");
}

INSTANTIATE_TEST_SUITE_P(ToCommonVoidAndScheduledParents, TransactionAttachTest,
                         ::testing::Values(qint32(qdfTRTCommon), qint32(qdfTRTVoid), qint32(qdfTRTPaymentCalendar)));

TEST_F(TransactionTempSplitTest, attachRefusesAParentThatCannotHaveLines)
{
    const qint32 unsplit = add({.type = qdfTTDecrease, .account = v(a), .date = dateOf(3, 3),
                                .category = Variant(kFood), .total = Variant(money("-9"))});
    // Serves twice: it is the line waiting to be attached, and its own number is tried as a parent
    // that must be refused.
    const qint32 temp = addTempLine({.type = qdfTTDecrease, .account = v(a), .total = Variant(money("-2"))});
    struct Case {
        const char *what;
        // Each of these fails for another reason: an existing transaction without the split
        // category, a row that is itself a line, a working line, and a number with no row.
        qint32 target;
    } cases[] = {{"ordinary category", unsplit}, {"a line", food}, {"a temporary line", temp}, {"no row", 9999}};
    for (const Case &c : cases) {
        const std::string before = dump();
        EXPECT_EQ(raisedBy([&] { tempSplit(qdfMTSTRTSetParentTransactionRecordNumber, v(c.target)); }),
                  "qdfENInvalidPara")
            << c.what;
        EXPECT_EQ(dump(), before) << c.what;
    }
}

TEST_F(TransactionTempSplitTest, attachUntiesALineThatDoesNotFitItsParent)
{
    // A sell is no split line even when the parent's account receives the money.
    tempSplit(qdfMTSTRTCopyFromSplit, v(parent));
    const qint32 sell = addTempLine({.type = qdfTTSell, .account = v(broker), .item = v(stock), .toAccount = v(a),
                                     .quantity = Variant(1.0), .price = Variant(4.0), .total = Variant(money("4"))});
    tempSplit(qdfMTSTRTSetParentTransactionRecordNumber, v(parent));
    // The sell is kept as an ordinary transaction of its own rather than deleted or refused, and
    // the two copied lines are attached as usual.
    EXPECT_EQ(field(sell, "TransactionRecordType").toLong(), qdfTRTCommon);
    EXPECT_EQ(linesOf(parent).size(), 2u);
    EXPECT_EQ(rowsOf(qdfTRTTempSplit), std::vector<qint32>{});
    expectConsistent("sell untied");
}

// Working copies carry the number of the check they were copied from; neither they nor their
// attaching is a check of its own.
TEST_F(TransactionTempSplitTest, editorCycleLeavesTheNextCheckNumber)
{
    // Set apart from the parent's own number, 101, so a copy wrongly counted as a new check would
    // show as a changed value.
    exec("UPDATE Account SET NextCheckNumber='150' WHERE AccountNumber=?", {v(a)});
    tempSplit(qdfMTSTRTCopyFromSplit, v(parent));
    tempSplit(qdfMTSTRTCopyToSaveTempSplit);
    tempSplit(qdfMTSTRTCopyFromSaveTempSplit);
    addTempLine({.type = qdfTTDecrease, .account = v(a), .number = Variant(""), .total = Variant(money("-1"))});
    EXPECT_EQ(nextCheckNumber(a), "150");
    tempSplit(qdfMTSTRTSetParentTransactionRecordNumber, v(parent));
    EXPECT_EQ(nextCheckNumber(a), "150");
    // The two copies and the line added in the editor; the former real lines were replaced, not
    // added to.
    EXPECT_EQ(linesOf(parent).size(), 3u);
}

TEST_F(TransactionTempSplitTest, failedWriteOfAttachLeavesFileAsItWas)
{
    tempSplit(qdfMTSTRTCopyFromSplit, v(parent));
    tempSplit(qdfMTSTRTChangeParentAccountNumber, Variant::missing(), v(a), v(b));
    // The working lines were moved to B, so the parent has to follow before the attach, or they
    // would not fit its account.
    edit(parent, {.account = v(b)});
    // Taken after the move and the parent's edit: a failed attach must return to this state, not
    // to the one before them.
    const std::string before = dump();
    for (int k = 1;; ++k) {
        db::TestHooks::failWriteAt(k);
        const std::string outcome = raisedBy([&] { tempSplit(qdfMTSTRTSetParentTransactionRecordNumber, v(parent)); });
        db::TestHooks::failWriteAt(0);
        if (outcome == "ok")
            break;
        EXPECT_EQ(dump(), before) << "write " << k;
        ASSERT_LT(k, 400);
    }
    // Two and not four: the attach that finally succeeds replaces the former lines, and the failed
    // tries before it leave no extra rows.
    EXPECT_EQ(linesOf(parent).size(), 2u);
    EXPECT_EQ(rowsOf(qdfTRTTempSplit), std::vector<qint32>{});
    expectConsistent("attached after failures");
}

}  // namespace
