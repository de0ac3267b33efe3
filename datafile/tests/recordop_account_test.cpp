// ModifyAccountTableRecord and IsCheckNumber: the contract's order of checks for accounts, the
// name and kind rules, the field rules (opening balance and its recalculation, register position,
// next check number, cash account), and the delete with everything it does to the transactions
// of the deleted account and of the accounts it was linked with.
#include "masterdata_fixture.h"
#include "qdfbuiltinchartreports.h"

#include <QString>

namespace {

// The arguments of ModifyAccountTableRecord after the number; a missing Variant is not passed.
struct AccountArgs {
    // The default stands for no type given. New refuses it with qdfENInvalidPara, before it looks
    // at the name, while Edit leaves the stored type as it is.
    qint32 type = qdfATNone;
    // Missing and Null are different arguments. An edit leaves a missing field alone, whereas Null
    // clears a field such as the bank name and is refused for the name of a new account.
    Variant name = Variant::missing();
    Variant bankName = Variant::missing();
    Variant openingDate = Variant::missing();
    // May be given as text, which the call converts. It counts for fund accounts; an investment
    // account ignores it, even when the text is no number.
    Variant openingBalance = Variant::missing();
    // Accepted but without effect: a new account with opening balance 100.25 and balance 999
    // stores 100.25 in both fields.
    Variant balance = Variant::missing();
    Variant comment = Variant::missing();
    Variant position = Variant::missing();      // varCurrTransactionRecordNumber
    Variant checkNumber = Variant::missing();   // varNextCheckNumber
    Variant cashAccount = Variant::missing();   // varAssociatedAccountNumber
    // Needed when an edit passes an opening balance for a fund account, because the running
    // balances are then rebuilt in this order. The default is refused in that case. A new account
    // with an opening balance needs no order.
    qint32 order = qdfFTVOTNone;
};

// Sets up one account each of four types and calls ModifyAccountTableRecord on them through
// modify. The tests share one cursor on the Account table, which a successful New or Edit leaves
// on the row it wrote, and they read the results back with queries of their own.
class AccountTest : public MasterDataTest {
protected:
    void SetUp() override
    {
        // The base fixture has to run first, because the cursors below are opened on its database.
        MasterDataTest::SetUp();
        recAccount = db->OpenTable(QStringLiteral("Account"));
        // Serves as the wrong cursor: a call that gets it in place of one on Account must be
        // refused.
        recCategory = db->OpenTable(QStringLiteral("Category"));
        // Has to stay the first account created, as one test expects it to have the lowest number,
        // -32768. The others count up from there: savings gets -32767.
        checking = newAccount({.type = qdfATChecking, .name = "Checking", .openingBalance = "1000"});
        savings = newAccount({.type = qdfATSavings, .name = "Savings", .openingBalance = "500"});
        card = newAccount({.type = qdfATCreditCard, .name = "Card"});
        // The cash account is passed by its number, so checking must exist before this line.
        broker = newAccount({.type = qdfATInvestment, .name = "Broker", .cashAccount = Variant(checking)});
    }

    // A null rec or database here means the fixture's own. The cases that test a null cursor or a
    // null database therefore call qdf directly, since they cannot get one through this helper.
    bool modify(qint32 modifyType, Variant *number, const AccountArgs &a, db::TableCursor *rec = nullptr,
                db::Database *database = nullptr)
    {
        // The call is positional. The vMissing() arguments hold the places of fields these tests
        // leave alone, so each of them has to stay where it is for the later arguments to reach
        // their parameters.
        return qdf.ModifyAccountTableRecord(modifyType, database ? database : db.get(), rec ? rec : recAccount.get(),
                                            number, a.type, a.name, a.bankName, vMissing(), vMissing(),
                                            a.openingDate, vMissing(), vMissing(), vMissing(), vMissing(),
                                            a.openingBalance, a.balance, a.comment, a.position, a.checkNumber,
                                            a.cashAccount, a.order);
    }
    // A call for a table of cases: the modify type and the arguments, the number comes later.
    std::function<bool(Variant *)> call(qint32 modifyType, AccountArgs a)
    {
        // The arguments are captured by value because the returned function is stored in a table
        // and runs after the temporary AccountArgs has gone.
        return [this, modifyType, a](Variant *number) { return modify(modifyType, number, a); };
    }

    qint32 newAccount(const AccountArgs &a)
    {
        Variant number;
        // New writes the number it has chosen into the Variant, which is empty before the call.
        modify(qdfMTRTNew, &number, a);
        return number.toLong();
    }

    std::vector<std::string> cashAccountsOf(qint32 account)
    {
        // Returns a list rather than one value, so a test can tell no cash account from one, and
        // one from a link that was added twice.
        return rows("SELECT AssociatedAccountNumber FROM AssociatedAccountInfo WHERE AccountNumber=?",
                    {Variant(account)});
    }

    std::unique_ptr<db::TableCursor> recAccount;
    std::unique_ptr<db::TableCursor> recCategory;
    // A negative account number is an ordinary one here, as numbering starts at -32768. Code that
    // takes negative numbers for invalid would reject these accounts.
    qint32 checking = 0;
    qint32 savings = 0;
    qint32 card = 0;
    qint32 broker = 0;
};

TEST_F(AccountTest, refusedCallsAndDryRunsLeaveTheFileAsItWas)
{
    // An account whose type change alone would clash in the unique index.
    const qint32 savingsNamedChecking = newAccount({.type = qdfATSavings, .name = "Checking"});
    // Too long a name has an error of its own, apart from those for an empty name, a Null name and
    // a name in use.
    const Variant tooLong(QString(33, QLatin1Char('x')));
    const Variant c(checking);

    // A case gives its label, the number handed in, the call and the expected outcome: True, the
    // name of an error, or the bare number of a database error. Names must differ within one type,
    // so a savings account may also be called Checking. Changing its type while passing that name
    // meets the name check; without the name, the change gets as far as the unique index and ends
    // in DuplicateKey. Dry runs still look for the row, which is why a missing one is refused.
    expectFileUnchanged(
        {
            // The modify type, then the database and the cursor.
            {"modify type 0", c, call(0, {.name = "X"}), "qdfENInvalidPara"},
            {"dry-run bit alone", c, call(qdfMTRTIfCanModify, {.name = "X"}), "qdfENInvalidPara"},
            {"no database", c, [&](Variant *n) { return qdf.ModifyAccountTableRecord(qdfMTRTEdit, nullptr, recAccount.get(), n); },
             "qdfENInvalidPara"},
            {"no cursor", Variant(), [&](Variant *n) { return qdf.ModifyAccountTableRecord(qdfMTRTNew, db.get(), nullptr, n); },
             "qdfENInvalidPara"},
            {"cursor on another table", Variant(),
             [&](Variant *n) { return modify(qdfMTRTNew, n, {.type = qdfATCash, .name = "X"}, recCategory.get()); },
             "qdfENInvalidPara"},
            // New: the type before the name, then the fields in parameter order.
            {"new without a type or a name", Variant(), call(qdfMTRTNew, {}), "qdfENInvalidPara"},
            {"new without a type and with an empty name", Variant(), call(qdfMTRTNew, {.name = ""}), "qdfENInvalidPara"},
            {"new without a name", Variant(), call(qdfMTRTNew, {.type = qdfATCash}), "qdfENWantingPara"},
            {"new of type 10", Variant(), call(qdfMTRTNew, {.type = 10, .name = "X"}), "qdfENInvalidPara"},
            {"new with a Null name", Variant(), call(qdfMTRTNew, {.type = qdfATCash, .name = vNull()}), "qdfENInvalidPara"},
            {"new with an empty name", Variant(), call(qdfMTRTNew, {.type = qdfATCash, .name = ""}),
             "qdfENNameCannotBeEmpty"},
            {"new with a name of 33 characters", Variant(), call(qdfMTRTNew, {.type = qdfATCash, .name = tooLong}),
             "qdfENDataIsTooBig"},
            {"new checking account named as one in other case", Variant(),
             call(qdfMTRTNew, {.type = qdfATChecking, .name = "cHECKING"}), "qdfENNameIsBeingUsed"},
            {"new with an opening date that is no date", Variant(),
             call(qdfMTRTNew, {.type = qdfATCash, .name = "X", .openingDate = "someday"}), "qdfENInvalidPara"},
            {"new with a Null opening balance", Variant(),
             call(qdfMTRTNew, {.type = qdfATCash, .name = "X", .openingBalance = vNull()}), "qdfENInvalidPara"},
            {"new with an opening balance that is no number", Variant(),
             call(qdfMTRTNew, {.type = qdfATCash, .name = "X", .openingBalance = "lots"}), "qdfENInvalidPara"},
            {"new with a register position no transaction has", Variant(),
             call(qdfMTRTNew, {.type = qdfATCash, .name = "X", .position = 999}), "qdfENInvalidPara"},
            {"new with a register position that is no number", Variant(),
             call(qdfMTRTNew, {.type = qdfATCash, .name = "X", .position = "top"}), "qdfENInvalidPara"},
            {"new with a check number holding a letter", Variant(),
             call(qdfMTRTNew, {.type = qdfATCash, .name = "X", .checkNumber = "12a"}), "qdfENInvalidPara"},
            {"new with a check number of blanks", Variant(),
             call(qdfMTRTNew, {.type = qdfATCash, .name = "X", .checkNumber = "   "}), "qdfENInvalidPara"},
            {"new with a check number of nine digits", Variant(),
             call(qdfMTRTNew, {.type = qdfATCash, .name = "X", .checkNumber = "123456789"}), "qdfENDataIsTooBig"},
            {"new checking account with a cash account", Variant(),
             call(qdfMTRTNew, {.type = qdfATChecking, .name = "X", .cashAccount = Variant(savings)}), "qdfENInvalidPara"},
            {"new investment account whose cash account is an investment account", Variant(),
             call(qdfMTRTNew, {.type = qdfATInvestment, .name = "X", .cashAccount = Variant(broker)}),
             "qdfENInvalidPara"},
            {"new investment account whose cash account does not exist", Variant(),
             call(qdfMTRTNew, {.type = qdfATInvestment, .name = "X", .cashAccount = 12345}), "qdfENInvalidPara"},
            {"new investment account whose cash account is no number", Variant(),
             call(qdfMTRTNew, {.type = qdfATInvestment, .name = "X", .cashAccount = "bank"}), "qdfENInvalidPara"},
            // Edit and Del: the number, its row, then the fields.
            {"edit without a number", vMissing(), call(qdfMTRTEdit, {.name = "X"}), "qdfENWantingPara"},
            {"delete without a number", vMissing(), call(qdfMTRTDel, {}), "qdfENWantingPara"},
            {"edit with a Null number", vNull(), call(qdfMTRTEdit, {.name = "X"}), "qdfENInvalidPara"},
            {"delete of a number no account has", Variant(12345), call(qdfMTRTDel, {}), "qdfENInvalidPara"},
            {"edit of a missing row before an empty name", Variant(12345), call(qdfMTRTEdit, {.name = ""}),
             "qdfENInvalidPara"},
            {"checking account into an investment account", c, call(qdfMTRTEdit, {.type = qdfATInvestment}),
             "qdfENInvalidPara"},
            {"investment account into a savings account", Variant(broker), call(qdfMTRTEdit, {.type = qdfATSavings}),
             "qdfENInvalidPara"},
            {"savings account into a checking account named as another", Variant(savings),
             call(qdfMTRTEdit, {.type = qdfATChecking, .name = "Checking"}), "qdfENNameIsBeingUsed"},
            {"type change whose name clashes, without the name", Variant(savingsNamedChecking),
             call(qdfMTRTEdit, {.type = qdfATChecking}), std::to_string(db::Err::DuplicateKey)},
            {"opening balance without an order", c, call(qdfMTRTEdit, {.openingBalance = "5"}), "qdfENInvalidPara"},
            {"opening balance with order 3", c, call(qdfMTRTEdit, {.openingBalance = "5", .order = 3}),
             "qdfENInvalidPara"},
            {"cash account for a checking account", c, call(qdfMTRTEdit, {.cashAccount = Variant(savings)}),
             "qdfENInvalidPara"},
            // Dry runs answer before they look at the field arguments.
            {"dry run of new without arguments", Variant(), call(qdfMTRTIfCanNew, {}), "True"},
            {"dry run of edit with an empty name and type 10", c, call(qdfMTRTIfCanEdit, {.type = 10, .name = ""}),
             "True"},
            {"dry run of delete", c, call(qdfMTRTIfCanDel, {}), "True"},
            {"dry run of edit of a missing row", Variant(12345), call(qdfMTRTIfCanEdit, {}), "qdfENInvalidPara"},
        },
        *recAccount);
}

TEST_F(AccountTest, newStartsFromItsOpeningBalanceAndRestsTheCursorOnTheRow)
{
    struct Case {
        const char *what;
        AccountArgs args;
        Currency expected;   // both OpeningBalance and Balance
    };
    // The text of the last case would be refused for a fund account. For an investment account it
    // is not even converted, and both balances are stored as zero.
    const Case cases[] = {
        {"fund account with an opening balance", {.type = qdfATCash, .name = "Wallet", .openingBalance = "100.25",
                                                  .balance = "999"}, money("100.25")},
        {"fund account without one", {.type = qdfATAsset, .name = "House"}, Currency()},
        {"investment account ignores any opening balance", {.type = qdfATInvestment, .name = "Funds",
                                                            .openingBalance = "not a number"}, Currency()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // The next number is one above the highest in use. It has to be read before the call,
        // since afterwards the new row would itself be the highest.
        const qint32 expectedNumber = count("SELECT MAX(AccountNumber) + 1 FROM Account");
        Variant number(7);   // whatever the caller passes is replaced
        ASSERT_EQ(outcome([&] { return modify(qdfMTRTNew, &number, c.args); }), "True");

        EXPECT_EQ(number, Variant::fromLong(expectedNumber));
        // The cursor rests on the new row, so a caller can go on reading its fields without
        // looking it up.
        EXPECT_EQ(recAccount->Fields(QStringLiteral("AccountNumber")).toLong(), expectedNumber);
        EXPECT_EQ(value("SELECT OpeningBalance FROM Account WHERE AccountNumber=?", {number}), Variant(c.expected));
        EXPECT_EQ(value("SELECT Balance FROM Account WHERE AccountNumber=?", {number}), Variant(c.expected));
        // Running balances belong to transactions. A new account has none, so its opening balance
        // goes into the Account row alone.
        EXPECT_EQ(count("SELECT COUNT(*) FROM BalanceInfo"), 0);
    }
    // The first account of a file took the lowest number.
    EXPECT_EQ(checking, -32768);
}

TEST_F(AccountTest, editWritesOnlyTheFieldsPassedAndRecomputesNothing)
{
    // This transaction belongs to savings, while the edits below are made to checking. A register
    // position has to name an existing transaction, but not one of the same account.
    const qint32 ofSavings = addTxn({.type = qdfTTIncrease, .account = Variant(savings), .total = "5"});
    struct Case {
        const char *what;
        AccountArgs args;
        std::map<std::string, Variant> changed;   // the fields that change, with their new values
    };
    // The cases run one after another on the same row, and each starts from what the one before
    // left. That is why the register position given as text expects no change: the case before it
    // has already stored the same number.
    const Case cases[] = {
        {"comment alone", {.comment = "main account"}, {{"Comment", Variant("main account")}}},
        {"bank name", {.bankName = " First  Bank "}, {{"BankName", Variant(" First  Bank ")}}},
        {"bank name cleared", {.bankName = vNull()}, {{"BankName", vNull()}}},
        {"opening date", {.openingDate = "3/1/2024"}, {{"OpeningDate", Variant(QDate(2024, 3, 1))}}},
        {"opening date cleared", {.openingDate = vNull()}, {{"OpeningDate", vNull()}}},
        {"register position in another account", {.position = Variant(ofSavings)},
         {{"CurrTransactionRecordNumber", Variant::fromLong(ofSavings)}}},
        {"register position given as text", {.position = QString::number(ofSavings)}, {}},
        {"register position cleared", {.position = vNull()}, {{"CurrTransactionRecordNumber", vNull()}}},
        {"balance is ignored", {.balance = "1"}, {}},
        {"type within the fund kinds, name unchanged", {.type = qdfATBank, .name = "Checking"},
         {{"AccountType", Variant::fromByte(qdfATBank)}}},
        {"new name", {.name = "Everyday"}, {{"AccountName", Variant("Everyday")}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // The whole row is read before the call and the listed fields are then overlaid with their
        // new values. A field that changes without being listed makes the comparison fail, as does
        // a listed one that keeps its old value.
        std::map<std::string, std::string> expected = rowOf("Account", checking);
        for (const auto &[field, value] : c.changed)
            expected[field] = value.debugString().toStdString();
        Variant number = Variant::fromLong(checking);

        ASSERT_EQ(outcome([&] { return modify(qdfMTRTEdit, &number, c.args); }), "True");
        EXPECT_EQ(rowOf("Account", checking), expected);
        // An edit leaves the caller's number as it was, unlike New, which replaces it.
        EXPECT_EQ(number, Variant::fromLong(checking));
        EXPECT_EQ(recAccount->Fields(QStringLiteral("AccountNumber")).toLong(), checking);
        // Although savings has a transaction by now, none of these edits writes a running balance.
        // That work is tied to passing an opening balance.
        EXPECT_EQ(count("SELECT COUNT(*) FROM BalanceInfo"), 0);
    }
}

TEST_F(AccountTest, nextCheckNumberIsStoredAsTypedOrRefused)
{
    struct Case {
        Variant given;
        std::string expected;   // outcome of the call
        Variant stored;         // NextCheckNumber afterwards
    };
    // Surrounding spaces are allowed and are stored with the digits. Empty text is taken and
    // stored as Null, but text of blanks alone is refused. Eight digits fit and nine are too many,
    // which is reported as too big and not as invalid.
    const Case cases[] = {
        {"0042", "True", Variant("0042")},
        {" 17  ", "True", Variant(" 17  ")},
        {"", "True", vNull()},
        {"12345678", "True", Variant("12345678")},
        {vNull(), "True", vNull()},
        {"12a", "qdfENInvalidPara", vNull()},
        {"  ", "qdfENInvalidPara", vNull()},
        {"1 2", "qdfENInvalidPara", vNull()},
        {"123456789", "qdfENDataIsTooBig", vNull()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.given.debugString().toStdString());
        // Clears the field before each case. After a refused call, Null then shows that nothing
        // was written, where otherwise the value of an earlier case would still be there.
        exec("UPDATE Account SET NextCheckNumber=NULL");
        Variant number = Variant::fromLong(card);
        EXPECT_EQ(outcome([&] { return modify(qdfMTRTEdit, &number, {.checkNumber = c.given}); }), c.expected);
        EXPECT_EQ(value("SELECT NextCheckNumber FROM Account WHERE AccountNumber=?", {number}), c.stored);
    }
}

TEST_F(AccountTest, isCheckNumberAcceptsDigitsBetweenSpacesOnly)
{
    // Length is no concern of IsCheckNumber: twenty digits pass here, though the account field
    // refuses nine. Empty text is no check number either, although an edit accepts it to store
    // Null. Of white space, the space character is allowed at the ends but a tab is not.
    const std::pair<const char *, bool> cases[] = {
        {"0042", true},    {" 17 ", true},   {"12345678901234567890", true},
        {"", false},       {"   ", false},   {"12a", false},
        {"1 2", false},    {"-1", false},    {"+1", false},
        {"\t12", false},   {"1.5", false},   {"\xef\xbc\x91\xef\xbc\x92", false},   // full-width digits
    };
    // The text is decoded as UTF-8 so that the full-width digits arrive as single characters.
    // Unicode counts them as digits, so a test with QChar::isDigit would wrongly let them through.
    for (const auto &[text, expected] : cases)
        EXPECT_EQ(qdf.IsCheckNumber(QString::fromUtf8(text)), expected) << '"' << text << '"';
}

TEST_F(AccountTest, openingBalanceOfAFundAccountRebuildsItsRunningBalancesInTheOrderGiven)
{
    const qint32 spent = addTxn({.type = qdfTTDecrease, .account = Variant(checking), .date = QDate(2024, 1, 5),
                                 .total = "30"});
    const qint32 earned = addTxn({.type = qdfTTIncrease, .account = Variant(checking), .date = QDate(2024, 1, 10),
                                  .total = "50"});
    // Entered last but dated between the other two, so that date order and entry order differ.
    // Without this row both orders would give the same running balances. It is also a row of
    // savings that reaches checking from the other side, and it must be counted as money coming
    // in.
    const qint32 received = addTxn({.type = qdfTTTransfer, .account = Variant(savings),
                                    .toAccount = Variant(checking), .date = QDate(2024, 1, 7), .total = "40"});
    auto runningBalances = [&] {
        // Amounts are stored as integers of ten-thousandths, so the division gives whole units. It
        // is an integer division that drops fractions, which is why the amounts in this test are
        // whole.
        return rows("SELECT TransactionRecordNumber || '=' || (Balance / 10000) FROM BalanceInfo "
                    "WHERE AccountNumber=? ORDER BY TransactionRecordNumber",
                    {Variant(checking)});
    };
    auto str = [](qint32 transaction, int balance) { return std::to_string(transaction) + "=" + std::to_string(balance); };
    Variant number(checking);

    // Without a valid order the recalculation refuses, and the whole edit with it.
    const std::string before = dump();
    // The comment is passed along to show that the refusal undoes the whole edit. Had the row been
    // written before the order was checked, the comment would show up in the dump.
    EXPECT_EQ(outcome([&] { return modify(qdfMTRTEdit, &number, {.openingBalance = "200", .comment = "x"}); }),
              "qdfENInvalidPara");
    EXPECT_EQ(dump(), before);

    ASSERT_EQ(outcome([&] {
                  return modify(qdfMTRTEdit, &number, {.openingBalance = "200", .order = qdfFTVOTByDate});
              }),
              "True");
    // By date: 200 - 30 = 170 on 5 January, + 40 = 210 on 7 January, + 50 = 260 on 10 January. The
    // list itself is sorted by transaction number, so 260 stands before 210.
    EXPECT_EQ(runningBalances(), (std::vector<std::string>{str(spent, 170), str(earned, 260), str(received, 210)}));
    EXPECT_EQ(value("SELECT OpeningBalance FROM Account WHERE AccountNumber=?", {number}), Variant(money("200")));
    // The account's balance is the running balance after the last transaction, 260, and no longer
    // the opening balance.
    EXPECT_EQ(value("SELECT Balance FROM Account WHERE AccountNumber=?", {number}), Variant(money("260")));
    // The recalculation works through other rows, but the caller's cursor must still end on the
    // edited account.
    EXPECT_EQ(recAccount->Fields(QStringLiteral("AccountNumber")).toLong(), checking);

    // The same amount again recomputes all the same, here in entry order.
    exec("UPDATE Account SET Balance=0");
    // The balance was set to 0 just before, so it can return to 260 only if the recalculation
    // runs, even though the opening balance passed equals the stored one.
    ASSERT_EQ(outcome([&] {
                  return modify(qdfMTRTEdit, &number, {.openingBalance = "200", .order = qdfFTVOTByEntryOrder});
              }),
              "True");
    // By entry: 170, then + 50 = 220, then + 40 = 260. The order changes the steps in between but
    // not the final balance.
    EXPECT_EQ(runningBalances(), (std::vector<std::string>{str(spent, 170), str(earned, 220), str(received, 260)}));
    EXPECT_EQ(value("SELECT Balance FROM Account WHERE AccountNumber=?", {number}), Variant(money("260")));

    // An investment account takes no opening balance, so nothing is recalculated for it.
    Variant brokerNumber(broker);
    // No order is passed, yet the call succeeds. The order is asked for when there is something to
    // recalculate, which is not so for an investment account.
    EXPECT_EQ(outcome([&] { return modify(qdfMTRTEdit, &brokerNumber, {.openingBalance = "75"}); }), "True");
    EXPECT_EQ(value("SELECT OpeningBalance FROM Account WHERE AccountNumber=?", {brokerNumber}), Variant(Currency()));
}

TEST_F(AccountTest, cashAccountOfAnInvestmentAccountIsSetReplacedAndRemoved)
{
    const std::string c = std::to_string(checking);
    const std::string s = std::to_string(savings);
    const std::string k = std::to_string(card);
    EXPECT_EQ(cashAccountsOf(broker), std::vector<std::string>{c});

    struct Case {
        const char *what;
        qint32 account;
        Variant cashAccount;
        std::vector<std::string> expected;   // the account's cash accounts afterwards
    };
    // The cases build on each other. The second passes the account that the first has just set, to
    // show that setting a link again does not add another row. Null is accepted for a fund account
    // because there is nothing to remove, while a number would be refused for it.
    const Case cases[] = {
        {"replaced", broker, Variant(savings), {s}},
        {"the same again leaves one row", broker, Variant(savings), {s}},
        // The fund bit decides, not the list of usual cash-account types.
        {"a credit card account", broker, Variant(card), {k}},
        {"given as text", broker, Variant(QString::number(checking)), {c}},
        {"removed", broker, vNull(), {}},
        {"removed from a fund account, which has none", checking, vNull(), {}},
    };
    for (const Case &testCase : cases) {
        SCOPED_TRACE(testCase.what);
        Variant number(testCase.account);
        EXPECT_EQ(outcome([&] { return modify(qdfMTRTEdit, &number, {.cashAccount = testCase.cashAccount}); }),
                  "True");
        EXPECT_EQ(cashAccountsOf(testCase.account), testCase.expected);
    }
    // Several investment accounts may share one cash account.
    const qint32 second = newAccount({.type = qdfATInvestment, .name = "Second", .cashAccount = Variant(savings)});
    const qint32 third = newAccount({.type = qdfATInvestment, .name = "Third", .cashAccount = Variant(savings)});
    // Read after the third account was linked, so this also shows that linking one investment
    // account leaves the link of another to the same cash account in place.
    EXPECT_EQ(cashAccountsOf(second), std::vector<std::string>{s});
    EXPECT_EQ(cashAccountsOf(third), std::vector<std::string>{s});
}

TEST_F(AccountTest, everyFailedWriteOfNewAndEditLeavesTheFileAsItWas)
{
    // Gives the opening balance case a running balance to write. Without a transaction in
    // checking, that case would have no BalanceInfo row to rebuild.
    addTxn({.type = qdfTTDecrease, .account = Variant(checking), .total = "30"});
    struct Case {
        const char *what;
        qint32 modifyType;
        Variant number;
        AccountArgs args;
    };
    const Case cases[] = {
        {"new investment account with its cash account", qdfMTRTNew, Variant(),
         {.type = qdfATInvestment, .name = "Funds", .cashAccount = Variant(savings)}},
        {"cash account replaced", qdfMTRTEdit, Variant(broker), {.cashAccount = Variant(savings)}},
        {"opening balance with its running balances", qdfMTRTEdit, Variant(checking),
         {.openingBalance = "10", .order = qdfFTVOTByDate}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // A copy, because the cases are const and the call needs a Variant it can write a new
        // number into.
        Variant number = c.number;
        // Each of these writes the row and at least one more thing in the same transaction.
        EXPECT_GE(expectEveryWriteFailureLeavesFileAsItWas([&] { return modify(c.modifyType, &number, c.args); }), 2);
    }
}

// A household's books around a checking account: transfers in both directions, a split whose
// line transfers to the credit card, a scheduled transaction with ticked due dates, register
// positions in other accounts, and an investment account that pays from the checking account.
class AccountDeleteTest : public AccountTest {
protected:
    void SetUp() override
    {
        // Creates checking, savings, card and broker, which every row below refers to.
        AccountTest::SetUp();
        // Pays from savings, so neither deleting checking nor deleting broker concerns it. Its
        // link, its buy and the price of that buy must come through both deletes unchanged.
        secondBroker = newAccount({.type = qdfATInvestment, .name = "Second broker", .cashAccount = Variant(savings)});
        // The file remembers checking as the account opened last. Deleting that account has to set
        // this to Null, or it would name an account that is gone.
        exec("UPDATE CommonInfo SET LastOpenedAccountNumber=?", {Variant(checking)});
        exec("INSERT INTO Payee (PayeeNumber, PayeeName) VALUES (1, 'Grocer')");
        exec("INSERT INTO Category (CategoryNumber, CategoryAttr, CategoryType, CategoryName) VALUES (1, 0, 1, 'Food')");
        exec("INSERT INTO SubCategory (SubCategoryNumber, CategoryNumber, SubCategoryName) VALUES (1, 1, 'Produce')");
        Variant item;
        recAccountItem = db->OpenTable(QStringLiteral("AccountItem"));
        qdf.ModifyAccountItemTableRecord(qdfMTRTNew, db.get(), recAccountItem.get(), &item, kStock, "Acme");
        acme = item.toLong();

        const Variant c(checking), s(savings), k(card), b(broker), b2(secondBroker);
        const Variant food(1), produce(1), grocer(1), a(acme);
        // A transfer is a single row seen from two accounts: account is the side the money leaves
        // and toAccount the side it enters. Payee, category and subcategory are all set, so a test
        // can see which of them survive when one side is deleted.
        sent = addTxn({.type = qdfTTTransfer, .account = c, .toAccount = s, .total = "100", .payee = grocer,
                       .category = food, .subCategory = produce});
        received = addTxn({.type = qdfTTTransfer, .account = s, .toAccount = c, .total = "40", .category = food,
                           .subCategory = produce});
        plain = addTxn({.type = qdfTTDecrease, .account = c, .total = "25", .payee = grocer, .category = food});
        voided = addTxn({.type = qdfTTIncrease, .account = c, .recordType = qdfTRTVoid, .total = "5"});
        // The split's total of 60 is the sum of its two lines, 20 for food and 40 transferred to
        // the credit card.
        split = addTxn({.type = qdfTTDecrease, .account = c, .total = "60"});
        splitLine = addTxn({.type = qdfTTDecrease, .account = c, .recordType = qdfTRTSplit, .total = "20",
                            .category = food});
        // The card stays when checking is deleted, but this line is part of a split that goes. It
        // must go with the split and not be turned into a plain row of the card as an ordinary
        // transfer would be.
        splitTransfer = addTxn({.type = qdfTTTransfer, .account = c, .toAccount = k, .recordType = qdfTRTSplit,
                                .total = "40"});
        linkSplitLine(split, splitLine);
        linkSplitLine(split, splitTransfer);
        // Brings rows in two further tables, one in PaymentCalendar and two in CheckInfo, which
        // refer to the transaction and have to go when it goes.
        scheduled = addTxn({.type = qdfTTDecrease, .account = c, .recordType = qdfTRTPaymentCalendar, .total = "15"});
        exec("INSERT INTO PaymentCalendar (TransactionRecordNumber, FrequencyType, FrequencyExtInfo, LastDueDate) "
             "VALUES (?, 5, 1, '9999-12-31')",
             {Variant(scheduled)});
        for (const QDate &due : {QDate(2024, 2, 1), QDate(2024, 3, 1)})
            exec("INSERT INTO CheckInfo (TransactionRecordNumber, TransactionDate) VALUES (?, ?)",
                 {Variant(scheduled), Variant(due)});
        // In a buy or a sell, account is the investment account and toAccount the cash account
        // that pays or is paid. The totals fit the trades: 10 units at 5 make 50, and the sale
        // below is 5 units at 6, which make 30.
        bought = addTxn({.type = qdfTTBuy, .account = b, .toAccount = c, .date = QDate(2024, 1, 15), .total = "50",
                         .accountItem = a, .quantity = 10, .price = 5});
        sold = addTxn({.type = qdfTTSell, .account = b, .toAccount = c, .date = QDate(2024, 1, 20), .total = "30",
                       .accountItem = a, .quantity = 5, .price = 6});
        // Has no cash account on its other side, so when broker is deleted there is no account
        // this row could move to.
        reinvested = addTxn({.type = qdfTTReinvestDivident, .account = b, .date = QDate(2024, 1, 25), .total = "6",
                             .accountItem = a, .quantity = 1, .price = 6});
        brokerOut = addTxn({.type = qdfTTTransfer, .account = b, .toAccount = s, .total = "70", .category = food});
        brokerIn = addTxn({.type = qdfTTTransfer, .account = s, .toAccount = b, .total = "20", .category = food});
        // Dated 10 January, a day without any trade of broker, so the price of that day rests on
        // this buy alone and must outlive broker.
        otherBuy = addTxn({.type = qdfTTBuy, .account = b2, .toAccount = s, .date = QDate(2024, 1, 10), .total = "10",
                           .accountItem = a, .quantity = 2, .price = 5});

        // Running balances wherever a transaction moves money of a fund account.
        for (const auto &[transaction, account] : std::vector<std::pair<qint32, qint32>>{
                 {sent, checking}, {sent, savings}, {received, savings}, {received, checking}, {plain, checking},
                 {split, checking}, {splitTransfer, card}, {bought, checking}, {sold, checking},
                 {brokerOut, savings}, {brokerIn, savings}, {otherBuy, savings}})
            addBalanceRow(transaction, account);
        // The four register positions cover different fates. Those of savings and card point at
        // transactions that go with checking and must be cleared. That of broker points at a
        // transfer that lives on in savings and must stay. That of checking points at its own
        // split and disappears with the account.
        setPosition(savings, plain);
        setPosition(card, splitTransfer);
        setPosition(broker, sent);
        setPosition(checking, split);

        addFavourite(100, 25, Variant(checking), vNull());   // balance history of the account
        addFavourite(101, 26, Variant(checking), vNull());   // price history of its investments
        addFavourite(102, 28, Variant(checking), vNull());   // a payee that has the same number
        // Refers to savings, so it has to stay. Together with favourite 102 it shows that the
        // delete looks at both the kind of the report and the number.
        addFavourite(103, 25, Variant(savings), vNull());

        // The first three prices belong to the days of otherBuy, bought and sold. The fourth
        // stands for a price typed in by the user, which no trade supports and which a delete must
        // not take away.
        addPrice(acme, QDate(2024, 1, 10), kSystemPriceType, qdfPSTBuy, 5);
        addPrice(acme, QDate(2024, 1, 15), kSystemPriceType, qdfPSTBuy, 5);
        addPrice(acme, QDate(2024, 1, 20), kSystemPriceType, qdfPSTSell, 6);
        addPrice(acme, QDate(2024, 2, 1), kSystemPriceType, qdfPSTUpdate, 7);
        // Agrees with the newest price above, that of 1 February.
        addLatestPrice(acme, 7);
        // The books start with their prices in step with the transactions.
        qdf.UpdatePrice(qdfUPTAutoUpdateByAllTransactionForAllAccountItem, db.get());
    }

    void setPosition(qint32 account, qint32 transaction)
    {
        exec("UPDATE Account SET CurrTransactionRecordNumber=? WHERE AccountNumber=?",
             {Variant(transaction), Variant(account)});
    }

    bool deleteAccount(qint32 account)
    {
        // The number goes into a fresh Variant, so the fixture's members keep their values and a
        // test can still look for rows of the deleted account.
        Variant number(account);
        return modify(qdfMTRTDel, &number, {});
    }

    // "own|other|type|category|subcategory|total" of a transaction, or "gone".
    std::string transaction(qint32 number)
    {
        // The columns come back joined by bars, with Null written out as a word. One string
        // comparison thus covers the whole rewritten row, the fields that must have become Null
        // included.
        const std::vector<std::string> found =
            rows("SELECT AccountNumber, ToOrFundAccountNumber, TransactionType, CategoryNumber, SubCategoryNumber, "
                 "Total / 10000 FROM TransactionRecord WHERE TransactionRecordNumber=?",
                 {Variant(number)});
        return found.empty() ? "gone" : found.front();
    }
    // Builds the text that transaction returns. The other account and the categories are passed as
    // text so that Null can be given for them.
    std::string txn(qint32 own, const char *other, int type, const char *category, const char *subCategory,
                    int total)
    {
        return std::to_string(own) + "|" + other + "|" + std::to_string(type) + "|" + category + "|" + subCategory +
               "|" + std::to_string(total);
    }
    std::vector<std::string> balanceRows()
    {
        // SetUp adds twelve such rows. Deleting checking should leave five, all of them in
        // savings: the six rows of checking itself go, and so does the card's row of the split
        // transfer.
        return rows("SELECT TransactionRecordNumber || '/' || AccountNumber FROM BalanceInfo "
                    "ORDER BY TransactionRecordNumber, AccountNumber");
    }
    std::string pair(qint32 transaction, qint32 account)
    {
        return std::to_string(transaction) + "/" + std::to_string(account);
    }
    std::vector<std::string> positions()
    {
        // In SQL, joining text with NULL gives NULL, so without ifnull an account with no position
        // would lose its number as well.
        return rows("SELECT AccountNumber || '>' || ifnull(CurrTransactionRecordNumber, 'Null') FROM Account "
                    "ORDER BY AccountNumber");
    }
    std::string position(qint32 account, const char *transaction)
    {
        return std::to_string(account) + ">" + transaction;
    }
    // For a position on a transaction; the overload above takes text, so that a cleared position
    // can be written as Null.
    std::string position(qint32 account, qint32 transaction)
    {
        return position(account, std::to_string(transaction).c_str());
    }

    std::unique_ptr<db::TableCursor> recAccountItem;
    qint32 secondBroker = 0;
    qint32 acme = 0;
    qint32 sent = 0, received = 0, plain = 0, voided = 0, split = 0, splitLine = 0, splitTransfer = 0;
    qint32 scheduled = 0, bought = 0, sold = 0, reinvested = 0, brokerOut = 0, brokerIn = 0, otherBuy = 0;
};

TEST_F(AccountDeleteTest, deletingAFundAccountRemovesItsOwnTransactionsAndTurnsItsLinksIntoPlainOnes)
{
    ASSERT_EQ(outcome([&] { return deleteAccount(checking); }), "True");

    // These categories mark a transfer whose other account was deleted, one for money that came
    // from it and one for money that went to it. They replace the transfer's own category, and the
    // subcategory becomes Null because it belonged to the category that was replaced.
    const std::string fromDeleted = std::to_string(kXferFromDeleted), toDeleted = std::to_string(kXferToDeleted);
    // Its transfer out became an increase of the savings account, the transfer in a decrease of
    // it; buys and sells that it paid for stay in the investment account without a cash account.
    EXPECT_EQ(transaction(sent), txn(savings, "Null", qdfTTIncrease, fromDeleted.c_str(), "Null", 100));
    EXPECT_EQ(transaction(received), txn(savings, "Null", qdfTTDecrease, toDeleted.c_str(), "Null", 40));
    // The buy keeps its type, its account and its total and loses the reference to the cash
    // account. Removing the row would change the holdings of an investment account that is not
    // being deleted.
    EXPECT_EQ(transaction(bought), txn(broker, "Null", qdfTTBuy, "Null", "Null", 50));
    EXPECT_EQ(transaction(sold), txn(broker, "Null", qdfTTSell, "Null", "Null", 30));
    // Fields that say nothing about the deleted account must come through the rewriting as they
    // were: the payee, the comment and the quantity.
    EXPECT_EQ(value("SELECT PayeeNumber || '|' || Comment || '|' || Quantity FROM TransactionRecord "
                    "WHERE TransactionRecordNumber=?",
                    {Variant(sent)}),
              Variant("1|memo|0.0"));
    for (qint32 gone : {plain, voided, split, splitLine, splitTransfer, scheduled})
        EXPECT_EQ(transaction(gone), "gone") << gone;
    EXPECT_EQ(count("SELECT COUNT(*) FROM TransactionRecord WHERE TransactionRecordType=128"), 0);
    // Only checking had splits and scheduled transactions in these books, so the three tables that
    // describe them must now be empty. A row left in them would refer to a transaction that is
    // gone.
    EXPECT_EQ(count("SELECT COUNT(*) FROM SplitTransactionInfo"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM PaymentCalendar"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM CheckInfo"), 0);

    // Running balances of removed transactions and of the account are gone in every account,
    // the credit card's row of the split's transfer line included.
    EXPECT_EQ(balanceRows(), (std::vector<std::string>{pair(sent, savings), pair(received, savings),
                                                       pair(brokerOut, savings), pair(brokerIn, savings),
                                                       pair(otherBuy, savings)}));
    // Positions on removed transactions are cleared; one on a moved transaction stays.
    EXPECT_EQ(positions(), (std::vector<std::string>{position(savings, "Null"), position(card, "Null"),
                                                     position(broker, sent), position(secondBroker, "Null")}));
    // The link from broker to checking is gone, although broker itself stays. From now on it has
    // no cash account.
    EXPECT_EQ(rows("SELECT AccountNumber || '>' || AssociatedAccountNumber FROM AssociatedAccountInfo"),
              std::vector<std::string>{std::to_string(secondBroker) + ">" + std::to_string(savings)});
    EXPECT_TRUE(value("SELECT LastOpenedAccountNumber FROM CommonInfo").isNull());
    // Favourites 100 and 101 are about the deleted account. Favourite 102 holds the same number
    // but means a payee, and 103 is about savings, so both stay. The limit of 100 leaves out the
    // built-in reports.
    EXPECT_EQ(rows("SELECT ChartReportSubTypeNumber FROM ChartReportSubType WHERE ChartReportSubTypeNumber>=100 "
                   "ORDER BY 1"),
              (std::vector<std::string>{"102", "103"}));
    // The built-in reports must all still be there, and the two added are favourites 102 and 103.
    EXPECT_EQ(count("SELECT COUNT(*) FROM ChartReportSubType"), long(QdfBuiltInChartReports().size()) + 2);
    EXPECT_EQ(count("SELECT COUNT(*) FROM Account WHERE AccountNumber=?", {Variant(checking)}), 0);
}

TEST_F(AccountDeleteTest, deletingAnInvestmentAccountMovesItsCashActivityToTheCashAccount)
{
    ASSERT_EQ(outcome([&] { return deleteAccount(broker); }), "True");

    const std::string fromDeleted = std::to_string(kXferFromDeleted), toDeleted = std::to_string(kXferToDeleted);
    // A buy paid from the checking account is now money that left it, a sell money that came in.
    EXPECT_EQ(transaction(bought), txn(checking, "Null", qdfTTDecrease, toDeleted.c_str(), "Null", 50));
    // A row of the investment account becomes a row of its cash account with the type turned to
    // that account's view. The sell of 30 is now an increase of checking by 30, as the money still
    // arrived there.
    EXPECT_EQ(transaction(sold), txn(checking, "Null", qdfTTIncrease, fromDeleted.c_str(), "Null", 30));
    // The row is a plain decrease now, but it still records what was bought: 10 units of the
    // investment at 5.
    EXPECT_EQ(value("SELECT AccountItemNumber || '|' || Quantity || '|' || Price FROM TransactionRecord "
                    "WHERE TransactionRecordNumber=?",
                    {Variant(bought)}),
              Variant(QStringLiteral("%1|10.0|5.0").arg(acme)));
    // No cash moved in this reinvestment, so no remaining account needs a row for it and it is
    // removed.
    EXPECT_EQ(transaction(reinvested), "gone");
    // Transfers of an investment account keep their category.
    EXPECT_EQ(transaction(brokerOut), txn(savings, "Null", qdfTTIncrease, "1", "Null", 70));
    // Was a transfer of 20 from savings to broker. The money left savings, so it is a decrease
    // there, and category 1 stays where a deleted fund account would have put its own marker.
    EXPECT_EQ(transaction(brokerIn), txn(savings, "Null", qdfTTDecrease, "1", "Null", 20));
    // Broker has no part in this transfer, so it stays a transfer between checking and savings
    // with both its categories.
    EXPECT_EQ(transaction(sent), txn(checking, std::to_string(savings).c_str(), qdfTTTransfer, "1", "1", 100));
    EXPECT_EQ(cashAccountsOf(broker), std::vector<std::string>{});
    EXPECT_EQ(cashAccountsOf(secondBroker), std::vector<std::string>{std::to_string(savings)});

    // The prices that its buy and sell set are derived again: with no buy or sell left on those
    // days they go; the other account's buy and the typed price stay.
    EXPECT_EQ(rows("SELECT PriceDate || '|' || PriceSourceType || '|' || Price FROM PriceRecord ORDER BY PriceDate"),
              (std::vector<std::string>{"2024-01-10|0|5.0", "2024-02-01|2|7.0"}));
    // The typed price of 1 February is still the newest one, so the latest price remains 7
    // although two older prices have gone.
    EXPECT_EQ(value("SELECT LatestPrice FROM LatestPriceInfo WHERE AccountItemNumber=?", {Variant(acme)}),
              Variant(7.0));
}

TEST_F(AccountDeleteTest, everyFailedWriteOfADeleteLeavesTheFileAsItWas)
{
    // Each of the nineteen statements of the delete is a write of its own, and the prices follow.
    EXPECT_GE(expectEveryWriteFailureLeavesFileAsItWas([&] { return deleteAccount(checking); }), 19);
}

TEST_F(AccountDeleteTest, aDeleteThatCannotDoItsWholeWorkChangesNothing)
{
    struct Case {
        const char *what;
        // Puts the file into a state in which the delete is bound to fail. It changes the file
        // itself, so it has to run before the dump is taken.
        std::function<void()> addFault;
        std::string expected;
    };
    const Case cases[] = {
        // The prices are derived again at the end, in the same transaction.
        {"no system price type", [&] { exec("UPDATE PriceType SET PriceTypeAttr=0"); }, "qdfENFatalErr"},
        // An increase of the savings account that names the checking account as its other side
        // is no kind of row the delete knows how to rewrite: it refuses rather than half run.
        {"a reference that no statement clears",
         [&] {
             addTxn({.type = qdfTTIncrease, .account = Variant(savings), .toAccount = Variant(checking), .total = "1"});
         },
         std::to_string(db::Err::HasRelatedRecords)},
    };
    // Each case adds its fault to those before it, so the later one is met first.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Faults add up, yet the second case expects the related-records error and not that of the
        // missing price type. The account row is thus deleted before the prices are derived, and
        // the later fault stops the work earlier.
        c.addFault();
        // Taken after the fault was added, so that the comparison shows what the delete did and
        // not what the test did to prepare it.
        const std::string before = dump();
        EXPECT_EQ(outcome([&] { return deleteAccount(checking); }), c.expected);
        EXPECT_EQ(dump(), before);
        // The shared cursor must not be left in the middle of an edit, since the next case uses it
        // again for its own delete.
        EXPECT_FALSE(recAccount->EditMode());
    }
}

}  // namespace
