// Transaction numbers: the check number that follows another, an account's next check number,
// the ATM number text, and ModifyTransactionNumberTypeTableRecord with its reserved rows and its
// two texts that are each unique without regard to letter case.
#include "masterdata_fixture.h"

#include "qdfnextchecknumber.h"

#include <QString>

namespace {

// The function takes one text and gives the next number as text, or the empty text where there is
// none. Blanks around the digits are dropped, so " 7 " gives "8", but a tab, a blank between
// digits, a minus sign or a letter makes the whole text no number.
TEST(NextCheckNumberStrTest, followsACheckNumberOrGivesTheEmptyText)
{
    const struct {
        const char *number;
        const char *expected;
    } cases[] = {
        {"99", "100"},
        {"0099", "100"},           // the width is not kept
        {" 7 ", "8"},
        {"0", "1"},
        {"99999998", "99999999"},
        {"99999999", ""},          // no successor of eight characters
        {"2147483646", ""},        // a successor, but too long for the field
        {"2147483647", ""},        // no 32-bit successor
        {"12345678901", ""},
        {"ATM", ""},
        {"", ""},
        {"   ", ""},
        {"1 2", ""},
        {"\t5", ""},
        {"-5", ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.number);
        // Compared as std::string, so that the characters are compared and a failure prints
        // readable text. A null QString and an empty one look the same here.
        EXPECT_EQ(NextCheckNumberStr(QString::fromLatin1(c.number)).toStdString(), c.expected);
    }
}

// Each test starts with the reserved rows plus two user types, Transfer slip and Deposit, and with
// one cursor on each of the two tables the tests work on. Tests that need accounts add them with
// addAccount.
class NumberTypeTest : public MasterDataTest {
protected:
    void SetUp() override
    {
        // The base set-up goes first, because the lines below already need db.
        MasterDataTest::SetUp();
        rec = db->OpenTable(QStringLiteral("TransactionNumberType"));
        recAccount = db->OpenTable(QStringLiteral("Account"));
        // The order of these two calls fixes their numbers, 3 and then 4. Deposit is added without
        // a comment, so it also shows that a missing field is stored as Null.
        transfer = addType("Transfer slip", "XFER", "bank transfer");
        deposit = addType("Deposit", "DEP", vMissing());
    }

    // Adds a type through the operation under test and returns the number it hands back. A refusal
    // is reported with EXPECT_TRUE, since the ASSERT macros cannot be used in a function that
    // returns a value.
    qint32 addType(const char *name, const char *numberText, const Variant &comment)
    {
        Variant number;
        EXPECT_TRUE(qdf.ModifyTransactionNumberTypeTableRecord(qdfMTRTNew, db.get(), rec.get(), &number, qdfTNTANone,
                                                               name, numberText, comment));
        return number.toLong();
    }
    // Builds a call to be run later with whatever number the test hands in. Arguments left out are
    // passed as missing, which is not the same as Null: on an edit, missing leaves a field alone
    // and Null clears the comment.
    std::function<bool(Variant *)> call(qint32 type, qint32 attr = qdfTNTANone, const Variant &name = vMissing(),
                                        const Variant &numberText = vMissing(), const Variant &comment = vMissing())
    {
        // The arguments are captured by copy, because the references, and the temporaries behind
        // the defaults, are gone by the time the call runs. Through this, db and rec are read when
        // the call runs, so the result must not outlive the test.
        return [=, this](Variant *number) {
            return qdf.ModifyTransactionNumberTypeTableRecord(type, db.get(), rec.get(), number, attr, name,
                                                              numberText, comment);
        };
    }
    // "attr|name|number text|comment" of a row.
    std::string typeRow(qint32 number)
    {
        // The fields come back joined by a bar, with a Null field written as Null, so Deposit
        // reads "0|Deposit|DEP|Null". A number without a row gives "no row", which the delete test
        // relies on.
        const std::vector<std::string> found =
            rows("SELECT TransactionNumberTypeAttr, TransactionNumberTypeName, TransactionNumberTypeTransactionNumber, "
                 "Comment FROM TransactionNumberType WHERE TransactionNumberTypeNumber=?",
                 {Variant(number)});
        return found.empty() ? "no row" : found.front();
    }
    // Writes the row with plain SQL, so that texts which are no check number, such as "ATM" or
    // "12a", can be put in the field. The account number is part of the name, which keeps the
    // names apart.
    void addAccount(qint32 number, const Variant &nextCheckNumber)
    {
        exec("INSERT INTO Account (AccountNumber, AccountType, AccountName, OpeningBalance, Balance, NextCheckNumber) "
             "VALUES (?, 1, ?, 0, 0, ?)",
             {Variant(number), Variant(QStringLiteral("Checking %1").arg(number)), nextCheckNumber});
    }

    std::unique_ptr<db::TableCursor> rec;
    std::unique_ptr<db::TableCursor> recAccount;
    qint32 transfer = 0;
    qint32 deposit = 0;
};

TEST_F(NumberTypeTest, userTypesFollowTheReservedOnes)
{
    // Numbers 0 to 2 belong to the reserved rows, so the first user type gets 3 and the second 4.
    EXPECT_EQ(transfer, 3);
    EXPECT_EQ(deposit, 4);
    EXPECT_EQ(typeRow(transfer), "0|Transfer slip|XFER|bank transfer");
    EXPECT_EQ(typeRow(deposit), "0|Deposit|DEP|Null");
}

TEST_F(NumberTypeTest, refusedCallsAndDryRunsLeaveTheFileAsItWas)
{
    const Variant none = vMissing();
    const std::string numberTextEmpty = errorName(qdfENTransactionNumberTypeTransactionNumberCannotBeEmpty);
    const std::string numberTextUsed = errorName(qdfENTransactionNumberTypeTransactionNumberIsBeingUsed);
    // Where a case breaks two rules at once, the expected error shows which is checked first. With
    // name and number text both empty, the name's error comes back. The dry run of edit passes
    // attribute 7 and an empty name and still answers True, because dry runs do not look at the
    // fields. "Dep" is refused for Transfer slip because Deposit already holds "DEP".
    std::vector<UnchangedCase> cases = {
        {"modify type 8", Variant(transfer), call(qdfMTRTIfCanModify, qdfTNTANone, "X"), "qdfENInvalidPara"},
        {"no cursor", Variant(), [&](Variant *n) {
             return qdf.ModifyTransactionNumberTypeTableRecord(qdfMTRTNew, db.get(), nullptr, n, qdfTNTANone, "X", "X");
         }, "qdfENInvalidPara"},
        {"no database", Variant(), [&](Variant *n) {
             return qdf.ModifyTransactionNumberTypeTableRecord(qdfMTRTNew, nullptr, rec.get(), n, qdfTNTANone, "X", "X");
         }, "qdfENInvalidPara"},
        // New: both texts are required; then the attribute and the texts in parameter order.
        {"new without a number text", Variant(), call(qdfMTRTNew, qdfTNTANone, "Cheque"), "qdfENWantingPara"},
        {"new without a name", Variant(), call(qdfMTRTNew, qdfTNTANone, none, "CHQ"), "qdfENWantingPara"},
        {"new of the ATM kind", Variant(), call(qdfMTRTNew, qdfTNTAATM, "Cheque", "CHQ"), "qdfENInvalidPara"},
        {"new with a Null name", Variant(), call(qdfMTRTNew, qdfTNTANone, vNull(), "CHQ"), "qdfENInvalidPara"},
        {"new with an empty name", Variant(), call(qdfMTRTNew, qdfTNTANone, "", ""), "qdfENNameCannotBeEmpty"},
        {"new with a name in use in other capitals", Variant(), call(qdfMTRTNew, qdfTNTANone, "atm", "CHQ"),
         "qdfENNameIsBeingUsed"},
        {"new with an empty number text", Variant(), call(qdfMTRTNew, qdfTNTANone, "Cheque", ""), numberTextEmpty},
        {"new with a Null number text", Variant(), call(qdfMTRTNew, qdfTNTANone, "Cheque", vNull()), "qdfENInvalidPara"},
        {"new with the number text of ATM in small letters", Variant(), call(qdfMTRTNew, qdfTNTANone, "Cheque", "atm"),
         numberTextUsed},
        {"new with a name of 17 characters", Variant(), call(qdfMTRTNew, qdfTNTANone, "Cheque 1234567890", "CHQ"),
         "qdfENDataIsTooBig"},
        {"new with a number text of 9 characters", Variant(), call(qdfMTRTNew, qdfTNTANone, "Cheque", "CHQ123456"),
         "qdfENDataIsTooBig"},
        // Edit: the number, its row, the reserved rule, then the fields.
        {"edit without a number", none, call(qdfMTRTEdit, qdfTNTANone, "X"), "qdfENWantingPara"},
        {"edit with a number that is no number", Variant("three"), call(qdfMTRTEdit, qdfTNTANone, "X"),
         "qdfENInvalidPara"},
        {"delete of a number no type has", Variant(9), call(qdfMTRTDel), "qdfENInvalidPara"},
        {"edit giving the user's type attribute 1", Variant(transfer), call(qdfMTRTEdit, qdfTNTANextCheckNumber),
         "qdfENInvalidPara"},
        {"edit to another type's number text", Variant(transfer), call(qdfMTRTEdit, qdfTNTANone, none, "Dep"),
         numberTextUsed},
        {"edit with a comment that is no text", Variant(transfer),
         call(qdfMTRTEdit, qdfTNTANone, none, none, Variant(std::make_shared<Collection>())), "qdfENInvalidPara"},
        // Dry runs.
        {"dry run of new without anything", Variant(), call(qdfMTRTIfCanNew), "True"},
        {"dry run of edit with an empty name", Variant(transfer), call(qdfMTRTIfCanEdit, 7, ""), "True"},
        {"dry run of delete", Variant(deposit), call(qdfMTRTIfCanDel), "True"},
    };
    // The reserved rows: whatever else is passed.
    for (int reserved = 0; reserved <= 2; ++reserved) {
        // Three rows times four modify types gives twelve more cases. Each passes an empty name,
        // which an edit of a user's row refuses with qdfENNameCannotBeEmpty, so the expected error
        // shows that the reserved check comes before the field checks.
        for (qint32 type : {qdfMTRTEdit, qdfMTRTDel, qdfMTRTIfCanEdit, qdfMTRTIfCanDel})
            cases.push_back({"reserved row", Variant(reserved), call(type, qdfTNTANone, ""), "qdfENRecordIsReserved"});
    }
    expectFileUnchanged(cases, *rec);
}

TEST_F(NumberTypeTest, fullTableRefusesNewBeforeLookingAtItsArguments)
{
    // The set-up leaves numbers 0 to 4 in use. The recursion starts at 5 and stops at 255, adding
    // 251 rows, so all 256 numbers from 0 to 255 are taken.
    exec("INSERT INTO TransactionNumberType (TransactionNumberTypeNumber, TransactionNumberTypeAttr, "
         "TransactionNumberTypeName, TransactionNumberTypeTransactionNumber) WITH RECURSIVE n(x) AS "
         "(SELECT 5 UNION ALL SELECT x + 1 FROM n WHERE x < 255) SELECT x, 0, 'type ' || x, 'T' || x FROM n");
    // A new type without texts gives qdfENWantingPara while there is room. Here it must give
    // qdfENTableIsFull, so the check for a free number runs ahead of the check for required
    // arguments.
    expectFileUnchanged({{"dry run of new", Variant(), call(qdfMTRTIfCanNew), "qdfENTableIsFull"},
                         {"new without texts", Variant(), call(qdfMTRTNew), "qdfENTableIsFull"}},
                        *rec);
}

TEST_F(NumberTypeTest, editChangesWhatIsPassedAndDeleteLeavesTransactionsAlone)
{
    struct Case {
        const char *what;
        Variant number;
        qint32 attr;
        Variant name;
        Variant numberText;
        Variant comment;
        const char *expected;
    };
    // The cases build on each other and must stay in this order. The name " Wire " set by the
    // second is still there in the last, and the number text "0042" set by the third stays through
    // the two that follow. Either attribute passed, qdfTNTAUser or qdfTNTANone, leaves 0 in the
    // row.
    const Case cases[] = {
        {"its own name and number text, no search", Variant(transfer), qdfTNTAUser, "Transfer slip", "XFER", vMissing(),
         "0|Transfer slip|XFER|bank transfer"},
        {"a new name kept as given", Variant(transfer), qdfTNTANone, " Wire ", vMissing(), vMissing(), "0| Wire |XFER|bank transfer"},
        {"digits as number text", Variant(transfer), qdfTNTANone, vMissing(), "0042", vMissing(), "0| Wire |0042|bank transfer"},
        {"comment cleared", Variant(transfer), qdfTNTANone, vMissing(), vMissing(), vNull(), "0| Wire |0042|Null"},
        {"number given as its digits", Variant(QString::number(transfer)), qdfTNTANone, vMissing(), vMissing(), "memo", "0| Wire |0042|memo"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        Variant number = c.number;
        // ASSERT ends the test at the first refused edit, since every later case expects the row
        // that this one leaves.
        ASSERT_EQ(outcome([&] { return call(qdfMTRTEdit, c.attr, c.name, c.numberText, c.comment)(&number); }), "True");
        EXPECT_EQ(typeRow(transfer), c.expected);
        // An edit must not write to the caller's number. Given as the text "3", it is still that
        // text afterwards.
        EXPECT_EQ(number, c.number);
    }

    const qint32 carried = addTxn(Txn{});
    // A transaction carries the number text itself, not the number of the type. Giving this one
    // 'DEP' links it to Deposit by text alone, and deleting the type must leave that text as it
    // is.
    exec("UPDATE TransactionRecord SET TransactionNumber='DEP' WHERE TransactionRecordNumber=?", {Variant(carried)});
    Variant number(deposit);
    ASSERT_EQ(outcome([&] { return call(qdfMTRTDel)(&number); }), "True");
    EXPECT_EQ(typeRow(deposit), "no row");
    EXPECT_EQ(rows("SELECT TransactionNumber FROM TransactionRecord"), std::vector<std::string>{"DEP"});
    // The three reserved rows and Transfer slip remain.
    EXPECT_EQ(count("SELECT COUNT(*) FROM TransactionNumberType"), 4);
}

TEST_F(NumberTypeTest, everyFailedWriteLeavesTheFileAsItWas)
{
    // Each call would succeed if no write failed, so a failure seen below comes from the write and
    // not from a refused argument.
    const struct {
        const char *what;
        qint32 type;
        Variant number;
        Variant name;
        Variant numberText;
    } calls[] = {{"new", qdfMTRTNew, Variant(), "Cheque", "CHQ"},
                 {"edit", qdfMTRTEdit, Variant(transfer), "Wire", "WIRE"},
                 {"delete", qdfMTRTDel, Variant(deposit), vMissing(), vMissing()}};
    for (const auto &c : calls) {
        SCOPED_TRACE(c.what);
        const int writes = expectEveryWriteFailureLeavesFileAsItWas([&] {
            // A fresh copy for every run, because a new record hands its number back through this
            // pointer and would change the argument of the next run.
            Variant number = c.number;
            return call(c.type, qdfTNTAUser, c.name, c.numberText, "paper")(&number);
        });
        // Each of the three calls is a single write. A delete touches no other table, so a count
        // above 1 means that an operation has started to write more than its own row.
        EXPECT_EQ(writes, 1);
        // A cursor left in edit mode after a failed write would carry the unsaved row into the
        // next operation.
        EXPECT_FALSE(rec->EditMode());
    }
}

TEST_F(NumberTypeTest, isATMNumberMatchesOnlyTheATMNumberText)
{
    // Letter case and blanks around the text do not count, but a tab does. "XFER" is in the table
    // as the number text of Transfer slip and still gives false, so finding a row for the text is
    // not enough.
    const struct {
        const char *number;
        bool expected;
    } cases[] = {
        {"ATM", true}, {" ATM ", true}, {"atm", true}, {"Next", false}, {"Balance", false},
        {"XFER", false}, {"", false}, {"ATM1", false}, {"\tATM", false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.number);
        EXPECT_EQ(qdf.IsATMNumber(rec.get(), QString::fromLatin1(c.number)), c.expected);
    }
    // The call leaves the cursor on this index. Code that goes on to seek by another key with the
    // same cursor must select its own index first.
    EXPECT_EQ(rec->Index().toStdString(), "TransactionNumberTypeTransactionNumberIndex");
    EXPECT_EQ(outcome([&] { return qdf.IsATMNumber(nullptr, QStringLiteral("ATM")); }), "qdfENInvalidPara");
    EXPECT_EQ(outcome([&] { return qdf.IsATMNumber(recAccount.get(), QStringLiteral("ATM")); }), "qdfENFatalErr");
}

TEST_F(NumberTypeTest, nextCheckNumberIsGivenAsStoredAndClearedWhenItIsNone)
{
    // Reading can also write: a stored text that is no check number is returned as the empty text
    // and replaced by Null in the row. A valid one comes back exactly as stored, so " 0100" keeps
    // its blank and its zero.
    const struct {
        const char *what;
        qint32 account;
        Variant stored;
        const char *expected;
        const char *storedAfter;
    } cases[] = {
        {"none", 1, vNull(), "", "Null"},
        {"leading zeros and blanks kept", 2, " 0100", " 0100", " 0100"},
        {"the ATM text is no check number", 3, "ATM", "", "Null"},
        {"the empty text", 4, "", "", "Null"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        addAccount(c.account, c.stored);
        EXPECT_EQ(qdf.GetNextCheckNumber(recAccount.get(), c.account).toStdString(), c.expected);
        EXPECT_EQ(rows("SELECT NextCheckNumber FROM Account WHERE AccountNumber=?", {Variant(c.account)}),
                  std::vector<std::string>{c.storedAfter});
        EXPECT_FALSE(recAccount->EditMode());
        // The cursor stays on the account's row, so a caller can go on with it. The field comes
        // back as a 16-bit Integer, hence the cast in the expected value.
        EXPECT_EQ(recAccount->Fields(QStringLiteral("AccountNumber")), Variant::fromInteger(qint16(c.account)));
    }
    // The comparison with isNull only turns the text into the bool that outcome works with. What
    // counts is the error, for no cursor, for an account that does not exist and for a cursor on
    // the wrong table.
    EXPECT_EQ(outcome([&] { return !qdf.GetNextCheckNumber(nullptr, 1).isNull(); }), "qdfENInvalidPara");
    EXPECT_EQ(outcome([&] { return !qdf.GetNextCheckNumber(recAccount.get(), 99).isNull(); }), "qdfENInvalidPara");
    EXPECT_EQ(outcome([&] { return !qdf.GetNextCheckNumber(rec.get(), 1).isNull(); }), "qdfENFatalErr");

    // A clearing write that fails is reported, and leaves the value as it was.
    addAccount(5, "12a");
    // Taken after the account is added, so the later comparison covers only what the call does.
    // "12a" is no check number, which forces the clearing write that is made to fail.
    const std::string before = dump();
    db::TestHooks::failWriteAt(1);
    EXPECT_EQ(outcome([&] { return !qdf.GetNextCheckNumber(recAccount.get(), 5).isNull(); }), "qdfENFatalErr");
    // Switches the forced failure off again. The check above is an EXPECT and not an ASSERT, so
    // this line is reached even if that check fails.
    db::TestHooks::failWriteAt(0);
    EXPECT_EQ(dump(), before);
    EXPECT_FALSE(recAccount->EditMode());
}

}  // namespace
