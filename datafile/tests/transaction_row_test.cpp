// The transaction record operation: arguments and the stored row.
#include "transaction_fixture.h"

namespace {

// Drives the transaction record operation on single rows and checks which arguments it accepts,
// how it changes them before storing and what it reports when it refuses. Each test starts from
// two accounts, goes through add, edit or call, and reads the stored row, schedule or next check
// number back from the tables. The table-driven tests run their cases one after another on the
// same file, so rows of earlier cases are still there. Several tests also compare dumps taken
// before and after a refused call, because a refusal must write nothing.
class TransactionRowTest : public QdfTransactionTest {
protected:
    void SetUp() override
    {
        QdfTransactionTest::SetUp();
        checking = addAccount(QStringLiteral("Checking"), qdfATChecking);
        savings = addAccount(QStringLiteral("Savings"), qdfATSavings);
    }
    qint32 checking = 0;
    qint32 savings = 0;
};

// The low four bits hold the flag of the own side and the next ones that of the other side. So 18
// (0x12) stays 18 on a transfer but becomes 2 on a decrease, which has no other side, and 146 (128
// + 18) loses the 128. The value 3 is refused for either side, as 3 and 48 (0x30) show, and a
// scheduled record stores 0 even when given 1.
TEST_F(TransactionRowTest, storesFlagByteBySides)
{
    struct Case {
        qint32 flag;
        bool transfer;
        qint32 recordType;
        std::string expected;   // the stored flag byte, or the error
    } cases[] = {
        {18, true, qdfTRTCommon, "18"},   {18, false, qdfTRTCommon, "2"},
        {146, true, qdfTRTCommon, "18"},  {3, false, qdfTRTCommon, "qdfENInvalidPara"},
        {48, true, qdfTRTCommon, "qdfENInvalidPara"}, {1, false, qdfTRTPaymentCalendar, "0"},
    };
    for (const Case &c : cases) {
        // The other account is passed only for a transfer, and a frequency other than 255 only for
        // a scheduled record.
        TxnArgs a{.type = c.transfer ? qint32(qdfTTTransfer) : qint32(qdfTTDecrease),
                  .account = Variant::fromLong(checking), .recordType = c.recordType, .date = dateOf(3, 1),
                  .toAccount = c.transfer ? Variant::fromLong(savings) : Variant::missing(), .flag = c.flag,
                  .total = Variant(money("5")), .frequency = c.recordType == qdfTRTPaymentCalendar ? 5 : 255};
        qint32 number = 0;
        // After a refusal number is still 0 and no row is read: the error text itself is compared.
        const std::string outcome = raisedBy([&] { number = add(a); });
        EXPECT_EQ(outcome == "ok" ? std::to_string(field(number, "TransactionFlagType").toLong()) : outcome,
                  c.expected)
            << "flag " << c.flag << (c.transfer ? " transfer" : "");
    }
}

// 0x21 is 1 for the own account and 2 for the other. The edit passes neither account nor flag, so
// the operation itself has to clear the other account and take the 2 out of the byte, leaving 1.
TEST_F(TransactionRowTest, dropsTheOtherSidesFlagWithTheOtherSide)
{
    const qint32 number = add({.type = qdfTTTransfer, .account = Variant::fromLong(checking), .date = dateOf(3, 1),
                               .toAccount = Variant::fromLong(savings), .flag = 0x21, .total = Variant(money("5"))});
    edit(number, {.type = qdfTTDecrease});
    EXPECT_TRUE(field(number, "ToOrFundAccountNumber").isNull());
    EXPECT_EQ(field(number, "TransactionFlagType").toLong(), 1);
}

// Common and void change into each other, and so do the two temporary split types. A common row
// cannot become scheduled or a split line. For a temporary line turned into a split line the error
// is a different one, qdfENWantingPara, because the parent is not given.
TEST_F(TransactionRowTest, allowsOnlyTheKnownRecordTypeChanges)
{
    struct Case {
        qint32 from, to;
        bool withParent;
        std::string expected;
    } cases[] = {
        {qdfTRTCommon, qdfTRTVoid, false, "ok"},
        {qdfTRTVoid, qdfTRTCommon, false, "ok"},
        {qdfTRTCommon, qdfTRTPaymentCalendar, false, "qdfENInvalidPara"},
        {qdfTRTCommon, qdfTRTSplit, false, "qdfENInvalidPara"},
        {qdfTRTSaveTempSplit, qdfTRTTempSplit, false, "ok"},
        {qdfTRTTempSplit, qdfTRTSaveTempSplit, false, "ok"},
        {qdfTRTTempSplit, qdfTRTSplit, false, "qdfENWantingPara"},
    };
    for (const Case &c : cases) {
        const qint32 number = addTransaction({.account = Variant::fromLong(checking), .date = day(2, 1),
                                              .total = money("3"), .recordType = c.from});
        // Taken after the row is added, so that a refused edit is compared with a file that
        // already holds it.
        const std::string before = dump();
        const std::string outcome = raisedBy([&] { edit(number, {.recordType = c.to}); });
        EXPECT_EQ(outcome, c.expected) << c.from << " -> " << c.to;
        if (outcome == "ok")
            EXPECT_EQ(field(number, "TransactionRecordType").toLong(), c.to);
        else
            EXPECT_EQ(dump(), before);
    }
}

TEST_F(TransactionRowTest, refusesBadArgumentsAndLeavesFileUnchanged)
{
    const qint32 liability = addAccount(QStringLiteral("Loan"), qdfATLiability);
    // The rule covers both kinds of debt account together, so two different types are still
    // refused.
    const qint32 lent = addAccount(QStringLiteral("Lent"), qdfATCreditorRights);
    struct Case {
        const char *what;
        TxnArgs args;
        std::string expected;
    } cases[] = {
        {"no type", {.account = Variant::fromLong(checking)}, "qdfENInvalidPara"},
        {"no account", {.type = qdfTTDecrease}, "qdfENWantingPara"},
        {"transfer without other side",
         {.type = qdfTTTransfer, .account = Variant::fromLong(checking), .toAccount = Variant::null()},
         "qdfENInvalidPara"},
        {"debt to debt",
         {.type = qdfTTTransfer, .account = Variant::fromLong(liability), .toAccount = Variant::fromLong(lent)},
         std::to_string(qdfENLiaOrCRAccountCannotTransferToLiaOrCRAccount)},
        {"buy in checking", {.type = qdfTTBuy, .account = Variant::fromLong(checking)}, "qdfENInvalidPara"},
        {"number too long",
         {.type = qdfTTDecrease, .account = Variant::fromLong(checking), .number = Variant("123456789")},
         std::to_string(qdfENDataIsTooBig)},
        {"null date", {.type = qdfTTDecrease, .account = Variant::fromLong(checking), .date = Variant::null()},
         "qdfENInvalidPara"},
        {"no fund order", {.type = qdfTTDecrease, .account = Variant::fromLong(checking), .order = qdfFTVOTNone},
         "qdfENInvalidPara"},
    };
    for (const Case &c : cases) {
        const std::string before = dump();
        // A refused call must not touch the caller's number, and a start value of -7 makes an
        // overwrite visible.
        Variant number = Variant::fromLong(-7);
        EXPECT_EQ(raisedBy([&] { call(qdfMTRTNew, &number, c.args); }), c.expected) << c.what;
        EXPECT_EQ(dump(), before) << c.what;
        EXPECT_EQ(number, Variant::fromLong(-7)) << c.what;
    }
}

// A check is stored as a decrease, so the type read back is not the one passed. The row keeps the
// text 0099 with its zeros, while the account's next number is counted on from 99 and stored as
// 100.
TEST_F(TransactionRowTest, storesCheckAsDecreaseAndAdvancesNextCheckNumber)
{
    const qint32 number = add({.type = qdfTTCheck, .account = Variant::fromLong(checking), .date = dateOf(4, 2),
                               .number = Variant("0099"), .total = Variant(money("12"))});
    EXPECT_EQ(field(number, "TransactionType").toLong(), qdfTTDecrease);
    EXPECT_EQ(field(number, "TransactionNumber").toString(), QStringLiteral("0099"));
    EXPECT_EQ(value("SELECT NextCheckNumber FROM Account WHERE AccountNumber=?", {Variant::fromLong(checking)})
                  .toString(),
              QStringLiteral("100"));
}

// Neither adding a numbered working line nor changing its temporary type may move the next check
// number. Counting on from 120 would give 121, which could not be mistaken for the 500 set here.
TEST_F(TransactionRowTest, temporarySplitLinesLeaveNextCheckNumber)
{
    exec("UPDATE Account SET NextCheckNumber='500' WHERE AccountNumber=?", {Variant::fromLong(checking)});
    const qint32 line = add({.type = qdfTTDecrease, .account = Variant::fromLong(checking),
                             .recordType = qdfTRTTempSplit, .date = dateOf(4, 2), .number = Variant("120"),
                             .total = Variant(money("2"))});
    edit(line, {.recordType = qdfTRTSaveTempSplit});
    EXPECT_EQ(value("SELECT NextCheckNumber FROM Account WHERE AccountNumber=?", {Variant::fromLong(checking)})
                  .toString(),
              QStringLiteral("500"));
}

// Left out, the step becomes 1 and the last due date 9999-12-31. Frequency 0 stores the
// transaction's own date instead of the September date given, and frequency 3 stores step 1
// although 4 is passed. The last due date may equal the transaction date, March 10, but not come
// before it. A null step is an error where a missing one is not.
TEST_F(TransactionRowTest, writesScheduleOfScheduledTransaction)
{
    struct Case {
        qint32 frequency;
        Variant stepCount, lastDue;
        std::string expected;   // "frequency/step/last due" or the error
    } cases[] = {
        {5, Variant::missing(), Variant::missing(), "5/1/9999-12-31"},
        {0, Variant::missing(), dateOf(9, 1), "0/1/2024-03-10"},
        {3, Variant(4), Variant::missing(), "3/1/9999-12-31"},
        {2, Variant(0), Variant::missing(), "qdfENInvalidPara"},
        {2, Variant(32768), Variant::missing(), "qdfENInvalidPara"},
        {13, Variant::missing(), Variant::missing(), "qdfENInvalidPara"},
        {5, Variant::missing(), dateOf(3, 9), "qdfENInvalidPara"},
        {5, Variant::missing(), dateOf(3, 10), "5/1/2024-03-10"},
        {5, Variant::null(), Variant::missing(), "qdfENInvalidPara"},
    };
    for (const Case &c : cases) {
        const std::string before = dump();
        qint32 number = 0;
        std::string outcome = raisedBy([&] {
            number = add({.type = qdfTTDecrease, .account = Variant::fromLong(checking),
                          .recordType = qdfTRTPaymentCalendar, .date = dateOf(3, 10), .total = Variant(money("9")),
                          .frequency = c.frequency, .stepCount = c.stepCount, .lastDue = c.lastDue});
        });
        if (outcome == "ok") {
            std::unique_ptr<db::Recordset> rs = db->OpenRecordset(
                QStringLiteral("SELECT FrequencyType, FrequencyExtInfo, LastDueDate FROM PaymentCalendar "
                               "WHERE TransactionRecordNumber=?"),
                {Variant::fromLong(number)});
            // Success is put into the same text form as the expected column, so one comparison
            // serves both outcomes.
            outcome = std::to_string(rs->Fields(0).toLong()) + "/" + std::to_string(rs->Fields(1).toLong()) + "/"
                      + rs->Fields(2).toDate().toString(Qt::ISODate).toStdString();
        } else {
            EXPECT_EQ(dump(), before);
        }
        EXPECT_EQ(outcome, c.expected) << "frequency " << c.frequency;
    }
}

// A dry run for a new row accepts empty arguments and hands out no number, so -1 stays. Number 999
// is refused because no transaction has been added, and a delete without any number gets the error
// for a missing argument instead.
TEST_F(TransactionRowTest, dryRunsWriteNothing)
{
    const std::string before = dump();
    Variant number = Variant::fromLong(-1);
    EXPECT_TRUE(call(qdfMTRTIfCanNew, &number, {}));
    EXPECT_EQ(number, Variant::fromLong(-1));
    Variant missing = Variant::fromLong(999);
    EXPECT_EQ(raisedBy([&] { call(qdfMTRTIfCanEdit, &missing, {}); }), "qdfENInvalidPara");
    EXPECT_EQ(raisedBy([&] { call(qdfMTRTIfCanDel, nullptr, {}); }), "qdfENWantingPara");
    EXPECT_EQ(raisedBy([&] { call(3, &number, {}); }), "qdfENInvalidPara");
    EXPECT_EQ(dump(), before);
}

}  // namespace
