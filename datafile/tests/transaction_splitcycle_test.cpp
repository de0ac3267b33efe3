// A split transaction over its life: its lines of every kind as the parent moves, is re-dated,
// voided and deleted, and the split editor's cycle through the engine.
#include "transaction_splitbook.h"

namespace {

class TransactionSplitCycleTest : public TransactionSplitBookTest {
protected:
    void SetUp() override
    {
        TransactionSplitBookTest::SetUp();
        // Something in every account before and after the split, so running balances matter.
        for (const qint32 account : {a, b, c})
            for (const int dayOfMonth : {1, 20})
                add({.type = qdfTTIncrease, .account = v(account), .date = dateOf(3, dayOfMonth),
                     .total = Variant(money("10"))});
    }
};

// Own side first: "A->C" goes out of A into C. The parent starts in A, cleared (1).
TEST_F(TransactionSplitCycleTest, linesOfEveryKindFollowTheirParentToTheEnd)
{
    const qint32 parent = addParent(a, dateOf(3, 5), "", qdfTFTCleared);
    struct Line {
        const char *what;
        TxnArgs args;
        std::string tied, moved, voided;
    } lines[] = {
        {"A->C, C reconciled",
         {.type = qdfTTTransfer, .account = v(a), .toAccount = v(c), .flag = 0x20, .total = Variant(money("-11"))},
         "12 rt4 1->3 c- f33", "12 rt4 2->3 c- f34", "12 rt5 2->3 c- f34"},
        {"C->A, C reconciled",
         {.type = qdfTTTransfer, .account = v(c), .toAccount = v(a), .flag = 2, .total = Variant(money("-12"))},
         "12 rt4 3->1 c- f18", "12 rt4 3->2 c- f34", "12 rt5 3->2 c- f34"},
        {"A->B, B cleared",
         {.type = qdfTTTransfer, .account = v(a), .toAccount = v(b), .flag = 0x10, .total = Variant(money("-13"))},
         "12 rt4 1->2 c- f17", "11 rt4 2->- c- f2", "11 rt5 2->- c- f2"},
        {"B->A, B cleared",
         {.type = qdfTTTransfer, .account = v(b), .toAccount = v(a), .flag = 1, .total = Variant(money("-14"))},
         "12 rt4 2->1 c- f17", "10 rt4 2->- c- f2", "10 rt5 2->- c- f2"},
        {"Decrease in A",
         {.type = qdfTTDecrease, .account = v(a), .category = Variant(kFood), .total = Variant(money("-15"))},
         "11 rt4 1->- c2 f1", "11 rt4 2->- c2 f2", "11 rt5 2->- c2 f2"},
        {"Buy paid from A, own side reconciled",
         {.type = qdfTTBuy, .account = v(broker), .item = v(stock), .toAccount = v(a), .flag = 2,
          .quantity = Variant(4.0), .price = Variant(6.0), .total = Variant(money("24"))},
         "2 rt4 5->1 c- f146", "2 rt4 5->2 c- f162", "2 rt5 5->2 c- f162"},   // 128: it gives the price
    };
    std::vector<qint32> numbers;
    for (const Line &line : lines)
        numbers.push_back(addLine(parent, line.args));
    const auto expectLines = [&](std::string Line::*state, const char *step) {
        for (std::size_t i = 0; i < numbers.size(); ++i)
            EXPECT_EQ(lineState(numbers[i]), lines[i].*state) << step << ": " << lines[i].what;
        expectConsistent(step);
    };
    expectLines(&Line::tied, "tied");
    EXPECT_EQ(priceRow(stock, day(3, 5)), (PriceRow{6.0, qdfPSTBuy}));

    // Moved to B and reconciled there.
    edit(parent, {.account = v(b), .flag = qdfTFTReconciled});
    expectLines(&Line::moved, "moved to B");

    edit(parent, {.date = dateOf(3, 25), .number = Variant("204")});
    expectLines(&Line::moved, "re-dated");
    for (const qint32 line : numbers) {
        EXPECT_EQ(field(line, "TransactionDate").toDate(), day(3, 25));
        EXPECT_EQ(field(line, "TransactionNumber").toString(), QStringLiteral("204"));
    }
    EXPECT_EQ(priceRow(stock, day(3, 5)), std::nullopt) << "the old day's price went with the buy";
    EXPECT_EQ(priceRow(stock, day(3, 25)), (PriceRow{6.0, qdfPSTBuy}));

    edit(parent, {.recordType = qdfTRTVoid});
    expectLines(&Line::voided, "voided");

    remove(parent);
    for (const qint32 line : numbers)
        EXPECT_TRUE(field(line, "TransactionRecordNumber").isEmpty());
    EXPECT_TRUE(field(parent, "TransactionRecordNumber").isEmpty());
    EXPECT_EQ(value("SELECT COUNT(*) FROM SplitTransactionInfo").toLong(), 0);
    expectConsistent("deleted");
}

// The editor's cycle as the program drives it: copy in, back up, edit, cancel (restore), edit
// again, move the parent to another account, save the parent, attach, end the edit.
TEST_F(TransactionSplitCycleTest, editorCycleLeavesTheEditedLinesAndNoWorkingCopies)
{
    const qint32 parent = addParent(a, dateOf(3, 5), "", qdfTFTUnreconciled);
    addLine(parent, {.type = qdfTTDecrease, .account = v(a), .category = Variant(kFood), .total = Variant(money("-40"))});
    addLine(parent, {.type = qdfTTTransfer, .account = v(a), .toAccount = v(c), .total = Variant(money("-60"))});
    addLine(parent, {.type = qdfTTBuy, .account = v(broker), .item = v(stock), .toAccount = v(a),
                     .quantity = Variant(2.0), .price = Variant(7.0), .total = Variant(money("14"))});
    expectConsistent("before");

    tempSplit(qdfMTSTRTCopyFromSplit, v(parent));
    tempSplit(qdfMTSTRTCopyToSaveTempSplit);
    // Edited, then cancelled.
    const std::vector<qint32> first = rowsOf(qdfTRTTempSplit);
    edit(first[0], {.total = Variant(money("-1"))});
    tempSplit(qdfMTSTRTCopyFromSaveTempSplit);
    tempSplit(qdfMTSTRTDelAllSaveTempSplit);

    // Edited again and kept: the food line grows, the transfer goes, a transfer into A comes.
    tempSplit(qdfMTSTRTCopyToSaveTempSplit);
    const std::vector<qint32> working = rowsOf(qdfTRTTempSplit);
    ASSERT_EQ(working.size(), 3u);
    edit(working[0], {.total = Variant(money("-70"))});
    Variant gone = v(working[1]);
    call(qdfMTRTDel, &gone, {.order = qdfFTVOTNone});
    const qint32 fromB = addTempLine({.type = qdfTTTransfer, .account = v(b), .toAccount = v(a),
                                      .total = Variant(money("-30"))});
    tempSplit(qdfMTSTRTDelAllSaveTempSplit);
    expectConsistent("while editing");

    // The parent moves to C before it is saved.
    tempSplit(qdfMTSTRTChangeParentAccountNumber, Variant::missing(), v(a), v(c));
    edit(parent, {.account = v(c), .total = Variant(money("-100"))});
    tempSplit(qdfMTSTRTSetParentTransactionRecordNumber, v(parent));
    tempSplit(qdfMTSTRTDelAllTempSplit);

    const std::vector<qint32> lines = linesOf(parent);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], working[0]);
    EXPECT_EQ(lines[1], working[2]);
    EXPECT_EQ(lines[2], fromB);
    EXPECT_EQ(lineState(lines[0]), "11 rt4 3->- c2 f0");
    EXPECT_EQ(lineState(lines[1]).substr(0, 12), "2 rt4 5->3 c");
    EXPECT_EQ(lineState(lines[2]), "12 rt4 2->3 c- f0");
    EXPECT_EQ(priceRow(stock, day(3, 5)), (PriceRow{7.0, qdfPSTBuy}));
    EXPECT_EQ(field(lines[0], "Total").toCurrency(), money("-70"));
    EXPECT_EQ(field(lines[1], "TransactionDate").toDate(), day(3, 5));
    EXPECT_EQ(value("SELECT COUNT(*) FROM TransactionRecord WHERE TransactionRecordType IN (32, 64)").toLong(), 0);
    EXPECT_EQ(value("SELECT COUNT(*) FROM TransactionRecord WHERE TransactionRecordType=4").toLong(), 3)
        << "the former lines are gone";
    expectConsistent("saved");
}

// Every write of the delete of a split with lines of every kind may fail; each failure leaves
// the file exactly as it was, down to the prices, positions and running balances.
TEST_F(TransactionSplitCycleTest, failedWriteOfASplitDeleteLeavesFileAsItWas)
{
    const qint32 parent = addParent(a, dateOf(3, 5), "", qdfTFTCleared);
    addLine(parent, {.type = qdfTTDecrease, .account = v(a), .category = Variant(kFood), .total = Variant(money("-5"))});
    addLine(parent, {.type = qdfTTTransfer, .account = v(c), .toAccount = v(a), .total = Variant(money("-6"))});
    const qint32 buy = addLine(parent, {.type = qdfTTBuy, .account = v(broker), .item = v(stock), .toAccount = v(a),
                                        .quantity = Variant(2.0), .price = Variant(3.0), .total = Variant(money("6"))});
    exec("UPDATE Account SET CurrTransactionRecordNumber=? WHERE AccountNumber=?", {v(buy), v(broker)});
    const std::string before = dump();
    for (int k = 1;; ++k) {
        db::TestHooks::failWriteAt(k);
        const std::string outcome = raisedBy([&] { remove(parent); });
        db::TestHooks::failWriteAt(0);
        if (outcome == "ok")
            break;
        EXPECT_EQ(dump(), before) << "write " << k;
        ASSERT_LT(k, 400);
    }
    EXPECT_EQ(value("SELECT COUNT(*) FROM SplitTransactionInfo").toLong(), 0);
    EXPECT_EQ(priceRow(stock, day(3, 5)), std::nullopt);
    expectConsistent("deleted after failures");
}

// A line that leaves its split takes its parent's date and number with it and counts on its own.
TEST_F(TransactionSplitCycleTest, recordTypeChangesInsideOneCall)
{
    struct Case {
        const char *what;
        qint32 parentRecordType;   // of the split the line starts in
        qint32 lineStart;          // the edited row's record type before the call (32: a working copy)
        TxnArgs edit;
        std::string row, parent, sibling;   // record types after the call
        TxnArgs line = {};         // the edited line as written; none given: a Decrease in A
    } cases[] = {
        {"line voided", qdfTRTCommon, qdfTRTSplit, {.recordType = qdfTRTVoidSplit}, "5", "1", "5"},
        {"line unvoided", qdfTRTVoid, qdfTRTVoidSplit, {.recordType = qdfTRTSplit}, "4", "0", "4"},
        {"line moves to another account and leaves", qdfTRTCommon, qdfTRTSplit, {.account = v(c)}, "0", "0", "4"},
        {"void line leaves", qdfTRTVoid, qdfTRTVoidSplit, {.account = v(c)}, "1", "1", "5"},
        {"voided and leaving at once", qdfTRTCommon, qdfTRTSplit,
         {.account = v(c), .recordType = qdfTRTVoidSplit}, "1", "0", "4"},
        {"working copy attached to a void parent", qdfTRTVoid, qdfTRTTempSplit, {.recordType = qdfTRTVoidSplit},
         "5", "1", "5"},
        {"working copy of a sell attached and untied at once", qdfTRTCommon, qdfTRTTempSplit,
         {.recordType = qdfTRTSplit}, "0", "0", "4",
         {.type = qdfTTSell, .account = v(broker), .item = v(stock), .toAccount = v(a), .quantity = Variant(1.0),
          .price = Variant(4.0), .total = Variant(money("4"))}},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.what);
        const qint32 parent = addParent(a, dateOf(3, 5), "", qdfTFTUnreconciled, k.parentRecordType);
        const qint32 sibling = addLine(parent, {.type = qdfTTDecrease, .account = v(a),
                                                .total = Variant(money("-1"))});
        qint32 row = 0;
        TxnArgs args = k.edit;
        const TxnArgs line = k.line.type != qdfTTNone
                                 ? k.line
                                 : TxnArgs{.type = qdfTTDecrease, .account = v(a), .total = Variant(money("-2"))};
        if (k.lineStart == qdfTRTTempSplit) {
            row = addTempLine(line);
            args.parent = v(parent);
        } else {
            row = addLine(parent, line);
        }
        edit(row, args);
        EXPECT_EQ(std::to_string(field(row, "TransactionRecordType").toLong()), k.row);
        EXPECT_EQ(std::to_string(field(parent, "TransactionRecordType").toLong()), k.parent);
        EXPECT_EQ(std::to_string(field(sibling, "TransactionRecordType").toLong()), k.sibling);
        const bool inSplit = (field(row, "TransactionRecordType").toLong() & qdfTRTSplit) != 0;
        EXPECT_EQ(value("SELECT COUNT(*) FROM SplitTransactionInfo WHERE SplitTransactionRecordNumber=?", {v(row)})
                      .toLong(),
                  inSplit ? 1 : 0);
        expectConsistent(k.what);
        remove(parent);
        if (!inSplit)
            remove(row);
    }
}

// A scheduled line that leaves its split is a scheduled transaction of its own, with a schedule.
TEST_F(TransactionSplitCycleTest, aScheduledLineLeavingItsSplitKeepsTheParentsSchedule)
{
    const auto schedule = [&](qint32 row) {
        std::unique_ptr<db::Recordset> rs = db->OpenRecordset(
            QStringLiteral("SELECT FrequencyType, FrequencyExtInfo, LastDueDate FROM PaymentCalendar "
                           "WHERE TransactionRecordNumber=?"),
            {v(row)});
        if (rs->AtEOF())
            return std::string("none");
        return std::to_string(rs->Fields(0).toLong()) + "/" + std::to_string(rs->Fields(1).toLong()) + "/"
               + rs->Fields(2).toDate().toString(Qt::ISODate).toStdString();
    };
    const qint32 parent = addParent(a, dateOf(4, 1), "", qdfTFTUnreconciled, qdfTRTPaymentCalendar);
    edit(parent, {.frequency = qdfFTWeekly, .stepCount = Variant(2), .lastDue = dateOf(9, 30),
                  .order = qdfFTVOTNone});
    const qint32 line = addLine(parent, {.type = qdfTTDecrease, .account = v(a), .total = Variant(money("-2"))});
    EXPECT_EQ(schedule(line), "none");

    edit(line, {.account = v(c), .order = qdfFTVOTNone});
    EXPECT_EQ(field(line, "TransactionRecordType").toLong(), qdfTRTPaymentCalendar);
    EXPECT_EQ(schedule(line), "2/2/2024-09-30");
    // Its schedule can be changed like any other.
    edit(line, {.lastDue = dateOf(10, 31), .order = qdfFTVOTNone});
    EXPECT_EQ(schedule(line), "2/2/2024-10-31");
    EXPECT_TRUE(qdf.ModifyCheckInfoTableRecord(qdfMTRTEdit, db.get(), v(line), dateOf(4, 15), Variant(true)));

    // A working copy that does not fit is untied as it is attached, and is scheduled the same way.
    const qint32 sell = addTempLine({.type = qdfTTSell, .account = v(broker), .item = v(stock), .toAccount = v(a),
                                     .quantity = Variant(1.0), .price = Variant(4.0), .total = Variant(money("4"))});
    tempSplit(qdfMTSTRTSetParentTransactionRecordNumber, v(parent));
    EXPECT_EQ(field(sell, "TransactionRecordType").toLong(), qdfTRTPaymentCalendar);
    EXPECT_EQ(schedule(sell), "2/2/2024-09-30");
    expectConsistent("scheduled lines untied");
}

// The flag byte of a line as it is tied to its parent and as the parent's own flag changes.
// Own side first; the parent is in A.
TEST_F(TransactionSplitCycleTest, lineFlagsTakeTheParentsOwnFlagOnTheParentsSide)
{
    struct Case {
        const char *what;
        TxnArgs line;
        qint32 written;        // the flag byte as the line is written
        qint32 tied;           // under a parent that is cleared (1)
        qint32 afterParent;    // after the parent is edited to reconciled (2)
    } cases[] = {
        {"Decrease in A", {.type = qdfTTDecrease, .account = v(a)}, 2, 1, 2},
        {"Increase in A", {.type = qdfTTIncrease, .account = v(a)}, 0, 1, 2},
        {"A->C, C cleared", {.type = qdfTTTransfer, .account = v(a), .toAccount = v(c)}, 0x12, 0x11, 0x12},
        {"C->A, C reconciled", {.type = qdfTTTransfer, .account = v(c), .toAccount = v(a)}, 0x02, 0x12, 0x22},
        {"A->B, B reconciled", {.type = qdfTTTransfer, .account = v(a), .toAccount = v(b)}, 0x20, 0x21, 0x22},
        {"B->A, nothing marked", {.type = qdfTTTransfer, .account = v(b), .toAccount = v(a)}, 0, 0x10, 0x20},
        {"Buy paid from A, own side cleared",
         {.type = qdfTTBuy, .account = v(broker), .item = v(stock), .toAccount = v(a), .quantity = Variant(1.0),
          .price = Variant(2.0)},
         0x01, 0x11, 0x21},
    };
    const qint32 parent = addParent(a, dateOf(3, 5), "", qdfTFTCleared);
    std::vector<qint32> rows;
    for (const Case &k : cases) {
        TxnArgs line = k.line;
        line.flag = k.written;
        line.total = Variant(money("-2"));
        rows.push_back(addLine(parent, line));
        // Without the price mark, which the buy gets as it gives the stock its price.
        EXPECT_EQ(field(rows.back(), "TransactionFlagType").toLong() & 0x7F, k.tied) << k.what;
    }
    edit(parent, {.flag = qdfTFTReconciled});
    for (std::size_t i = 0; i < rows.size(); ++i)
        EXPECT_EQ(field(rows[i], "TransactionFlagType").toLong() & 0x7F, cases[i].afterParent) << cases[i].what;

    // The price mark belongs to the line: the parent's edit neither gives nor takes it.
    const qint32 buy = rows.back();
    setFlag(buy, 0x80 | 0x21);
    edit(parent, {.flag = qdfTFTCleared});
    EXPECT_EQ(field(buy, "TransactionFlagType").toLong(), 0x80 | 0x11);
    setFlag(rows[0], 0x80 | 0x12);   // a stray other nibble on a line without other side is dropped
    edit(parent, {});
    EXPECT_EQ(field(rows[0], "TransactionFlagType").toLong(), 0x80 | 0x01);
}

}  // namespace
