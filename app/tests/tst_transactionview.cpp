// The transaction view accessors over one data file with fund, liability and investment accounts,
// transfers, investment transactions, a split, void rows and classifications: every row is read
// from each account that sees it and compared with a table of the texts and values that account
// must show. Smaller tables then cover the value forms, the commission, the number formats and
// a file without the reserved Transfer category.
#include "transactionfieldsfixture.h"

#include "register/classificationview.h"
#include "register/transactionview.h"
#include "register/transactionview_names.h"

#include <QLocale>
#include <QTest>

#include <climits>
#include <iterator>

namespace {

// The file's accounts: number, type, basic kind.
struct AccountInfo {
    // The key that ties the tables together: initTestCase creates the account under this number,
    // and ViewCase::viewer, the stored rows and the balances refer to it as a plain literal.
    // Renumbering an account means changing all of those.
    qint32 number;
    qint32 type;
    // Not stored through addAccount, which gets just number, type and name. The tests hand it
    // straight to the accessors, so it has to agree with the type beside it.
    qint32 basic;
    const char *name;
};
// The names double as expected texts in kViews: a transfer shows the other account's name as its
// sub-category, and the from, to and fund columns show names too. Renaming an account here means
// editing those cells.
const AccountInfo kAccounts[] = {
    {1, qdfATChecking, qdfBATFundAssets, "Everyday"},
    {2, qdfATCreditCard, qdfBATFundLiability, "Visa"},
    {3, qdfATLiability, qdfBATFundLiability, "Car Loan"},
    {4, qdfATInvestment, qdfBATInvestmentAssets, "Brokerage"},
    {5, qdfATCash, qdfBATFundAssets, "Wallet"},
    {6, qdfATCreditorRights, qdfBATFundAssets, "Loan to Sam"},
};

// Returns a reference into the static table, so the result stays valid for the whole run. An
// unknown number ends the program through qFatal, which does not return, so callers need no check
// for a missing account.
const AccountInfo &account(qint32 number)
{
    for (const AccountInfo &info : kAccounts) {
        if (info.number == number)
            return info;
    }
    qFatal("no account %d", number);
}

// Indexes into m_rows, not transaction numbers. A new key goes before rowCount, which sizes that
// array, and needs its own add call in initTestCase; without one its entry stays 0 and no stored
// row stands behind it.
enum RowKey {
    rCheck, rATM, rNoNumber, rCashBill, rTransfer, rFromLiability, rIntoLiability, rIntoCreditorRights,
    rBuy, rSell, rDividend, rOtherExpense, rVoidBuy, rVoidBill, rSplit, rUnits, rowCount
};

// A sentinel outside the numbers the table expects. Zero or a small negative number would be a
// poor choice, since real category values such as -32759 and -32760 are negative. checkView turns
// it into Variant::null() before comparing.
constexpr int kNull = INT_MIN;   // a value form that must be Null

// What one account shows for one row. Texts as shown; values as numbers (kNull for Null).
struct ViewCase {
    // Becomes the name of the data row in both table-driven tests, so it should be unique for a
    // failure to point to one case.
    const char *label;
    RowKey row;
    // The account whose register is being read, which need not be the one that stores the row. The
    // same RowKey with another viewer gives the other side: rTransfer is stored in account 1 and
    // is read from 1 and from 2.
    qint32 viewer;
    // May differ from the stored type. A row stored as qdfTTDecrease is expected as qdfTTCheck in
    // the checking account when its number is 1042, as qdfTTATM when the number is ATM, and
    // unchanged in the cash account despite number 1043.
    qint32 activity;
    // Depends on the side: the transfer from account 1 to account 2 is a decrease seen from 1 and
    // an increase seen from 2. Dividends and other expenses have no direction in the investment
    // account but do have one in the cash account.
    qint32 direction;
    const char *flagText;
    const char *flagMark;
    // One stored flag serves both sides. The transfer's 161 must read as 1 from account 1 and 2
    // from account 2, and the buy's 33 as 1 from the investment account and 2 from the cash
    // account. A row without a flag gives 0, not Null.
    qint32 flagValue;
    // The void mark replaces the amount in the investment register but not in a fund account: the
    // void buy shows *Void*, while the void bill still shows 40.00.
    const char *total;
    // Empty where initTestCase adds no balance for that row and account. A void row shows the mark
    // whether a balance exists (the bill, 100) or not (the buy).
    const char *balance;
    const char *category;
    // Can be Null while the text is filled: the cash side of a buy shows Buy Investment and the
    // cash side of a sale shows Transfer From, yet neither has a category number to give.
    qint32 categoryValue;
    const char *subCategory;
    const char *fromAccount;
    const char *toAccount;
    const char *fundAccount;
    // The stored comment for ordinary rows. On the cash side of an investment row it is composed
    // from the activity, the investment's name and, where they apply, quantity, price and total;
    // the investment side of the same row stays empty.
    const char *memo;
    // The gap between the total and quantity times price. For the buy, 130.00 - 10 * 12.34 = 6.60;
    // for the sale, 123.40 - 120.00 = 3.40; for the void buy, 50.00 - 4 * 12.50 = 0.00, shown as a
    // number rather than left blank.
    const char *commission;
    const char *price;
    // Zero and blank are distinct here: rows of fund and liability accounts show 0, while a
    // dividend or other expense shows an empty text.
    const char *quantity;
    const char *date;
    const char *payee;
    const char *investment;
    const char *class1Item;
    const char *class1SubItem;
    const char *class2Item;
    const char *class2SubItem;
};

// Expected for the rows that are added without a date, so it has to match the date the fixture
// gives them by default.
const char *const D = "3/14/2026";

// clang-format off
const ViewCase kViews[] = {
//   label                              row  viewer activity            direction        flag text     mark v  total     balance    category          cat.value  sub-category   from        to           fund        memo                                                   comm.    price    qty    date  payee     investment     class 1 item/sub   class 2 item/sub
    {"check from checking",           rCheck, 1, qdfTTCheck,        qdfIODTDecrease, "Cleared",    "C", 1, "25.50",  "974.50",  "Food",           1001,      "Dining",      "",         "",          "",         "weekly shop",                                          "",      "",      "0",   D,    "Grocer", "",            "Home", "Kitchen", "Anna", ""},
    {"ATM number",                    rATM,   1, qdfTTATM,          qdfIODTDecrease, "",           " ", 0, "60.00",  "-500.00", "",               kNull,     "",            "",         "",          "",         "",                                                     "",      "",      "0",   D,    "",       "",            "",     "",        "",     ""},
    {"no number, no date",            rNoNumber, 1, qdfTTDecrease,  qdfIODTDecrease, "",           " ", 0, "5.00",   "",        "",               kNull,     "",            "",         "",          "",         "",                                                     "",      "",      "0",   "",   "",       "",            "",     "",        "",     ""},
    {"check number in cash account",  rCashBill, 5, qdfTTDecrease,  qdfIODTDecrease, "",           " ", 0, "8.00",   "",        "Food",           1001,      "",            "",         "",          "",         "",                                                     "",      "",      "0",   D,    "",       "",            "",     "",        "",     ""},
    {"transfer, own side",            rTransfer, 1, qdfTTTransfer,  qdfIODTDecrease, "Cleared",    "C", 1, "100.00", "874.50",  "Transfer To",    -32759,    "Visa",        "Everyday", "Visa",      "",         "card payment",                                         "",      "",      "0",   D,    "",       "",            "Work", "Desk",    "Anna", "School"},
    {"transfer, other side",          rTransfer, 2, qdfTTTransfer,  qdfIODTIncrease, "Reconciled", "R", 2, "100.00", "500.00",  "Transfer From",  -32759,    "Everyday",    "Everyday", "Visa",      "",         "card payment",                                         "",      "",      "0",   D,    "",       "",            "Work", "Desk",    "Anna", "School"},
    {"liability's own transfer",      rFromLiability, 3, qdfTTTransferTo, qdfIODTDecrease, "",    " ", 0, "300.00", "",        "Transfer To",    -32759,    "Everyday",    "Car Loan", "Everyday",  "",         "",                                                     "",      "",      "0",   D,    "",       "",            "",     "",        "",     ""},
    {"liability's transfer, target",  rFromLiability, 1, qdfTTTransfer, qdfIODTIncrease, "",      " ", 0, "300.00", "",        "Transfer From",  -32759,    "Car Loan",    "Car Loan", "Everyday",  "",         "",                                                     "",      "",      "0",   D,    "",       "",            "",     "",        "",     ""},
    {"transfer into liability",       rIntoLiability, 3, qdfTTTransferFrom, qdfIODTIncrease, "",  " ", 0, "200.00", "",        "Transfer From",  -32759,    "Everyday",    "Everyday", "Car Loan",  "",         "",                                                     "",      "",      "0",   D,    "",       "",            "",     "",        "",     ""},
    {"transfer into creditor's rights", rIntoCreditorRights, 6, qdfTTTransferFrom, qdfIODTIncrease, "", " ", 0, "70.00", "",   "Transfer From",  -32759,    "Everyday",    "Everyday", "Loan to Sam", "",       "",                                                     "",      "",      "0",   D,    "",       "",            "",     "",        "",     ""},
    {"buy, investment account",       rBuy,   4, qdfTTBuy,          qdfIODTIncrease, "Cleared",    "C", 1, "130.00", "",        "",               kNull,     "",            "Everyday", "Everyday",  "Everyday", "",                                                     "6.60",  "12.34", "10",  D,    "",       "Growth Fund", "Home", "",        "",     ""},
    {"buy, cash account",             rBuy,   1, qdfTTCheck,        qdfIODTDecrease, "Reconciled", "R", 2, "130.00", "",        "Buy Investment", kNull,     "Brokerage",   "",         "",          "Everyday", "Buy Growth Fund Qty: 10 Price: 12.34 Total: 130.00",    "6.60",  "12.34", "10",  D,    "",       "Growth Fund", "",     "",        "",     ""},
    {"sell, investment account",      rSell,  4, qdfTTSell,         qdfIODTDecrease, "",           " ", 0, "120.00", "",        "",               kNull,     "",            "",         "Everyday",  "Everyday", "",                                                     "3.40",  "12.34", "10",  D,    "",       "Growth Fund", "",     "",        "",     ""},
    {"sell, cash account",            rSell,  1, qdfTTIncrease,     qdfIODTIncrease, "",           " ", 0, "120.00", "",        "Transfer From",  kNull,     "Brokerage",   "",         "",          "Everyday", "Sell Growth Fund Qty: 10 Price: 12.34 Total: 120.00",   "3.40",  "12.34", "10",  D,    "",       "Growth Fund", "",     "",        "",     ""},
    {"dividend, investment account",  rDividend, 4, qdfTTDivident,  qdfIODTNone,     "",           " ", 0, "15.00",  "",        "",               kNull,     "",            "",         "Everyday",  "Everyday", "",                                                     "",      "",      "",    D,    "",       "Growth Fund", "",     "",        "",     ""},
    {"dividend, cash account",        rDividend, 1, qdfTTIncrease,  qdfIODTIncrease, "",           " ", 0, "15.00",  "",        "Transfer From",  kNull,     "Brokerage",   "",         "",          "Everyday", "Dividend Growth Fund",                                 "",      "",      "",    D,    "",       "Growth Fund", "",     "",        "",     ""},
    {"other expense, investment",     rOtherExpense, 4, qdfTTOtherExpense, qdfIODTNone, "",        " ", 0, "7.25",   "",        "",               kNull,     "",            "Everyday", "Everyday",  "Everyday", "",                                                     "",      "",      "",    D,    "",       "Growth Fund", "",     "",        "",     ""},
    {"other expense, cash account",   rOtherExpense, 1, qdfTTDecrease, qdfIODTDecrease, "",        " ", 0, "7.25",   "",        "Transfer To",    kNull,     "Brokerage",   "",         "",          "Everyday", "Other Expense Growth Fund Total: 7.25",                 "",      "",      "",    D,    "",       "Growth Fund", "",     "",        "",     ""},
    {"void buy, investment account",  rVoidBuy, 4, qdfTTBuy,        qdfIODTIncrease, "*Void*",     " ", 0, "*Void*", "*Void*",  "",               kNull,     "",            "Everyday", "Everyday",  "Everyday", "",                                                     "0.00",  "12.50", "4",   D,    "",       "Growth Fund", "",     "",        "",     ""},
    {"void bill",                     rVoidBill, 1, qdfTTDecrease,  qdfIODTDecrease, "*Void*",     "C", 1, "40.00",  "*Void*",  "",               kNull,     "",            "",         "",          "",         "",                                                     "",      "",      "0",   D,    "",       "",            "",     "",        "",     ""},
    {"split",                         rSplit, 1, qdfTTDecrease,     qdfIODTDecrease, "",           " ", 0, "60.00",  "",        "Split",          -32760,    "",            "",         "",          "",         "",                                                     "",      "",      "0",   D,    "",       "",            "Split", "",       "Split", ""},
    {"units in, investment account",  rUnits, 4, qdfTTIncrease,     qdfIODTIncrease, "",           " ", 0, "",       "",        "",               kNull,     "",            "",         "",          "",         "",                                                     "",      "",      "2.5", D,    "",       "Growth Fund", "",     "",        "",     ""},
};
// clang-format on

QString text(const Variant &value)
{
    // QString compares a null and an empty string as equal, so an expected "" accepts either.
    // Whether a value is really Null is checked through the value forms instead.
    return value.toString();
}

}  // namespace

// The data file is built once in initTestCase and shared by all tests, so a test that changes it
// opens a db::Transaction first and lets it roll back when the function ends. Without that,
// deleted or added rows would leak into the tests that follow. Qt Test pairs each function with
// the one of the same name ending in _data, which supplies its rows.
class TestTransactionView : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls this once before the first test. Parents are added before the rows that refer
    // to them: accounts, categories and classifications first, then transactions, then the
    // balances, which need the transaction numbers.
    void initTestCase()
    {
        m_file.openNewFile();
        for (const AccountInfo &info : kAccounts)
            m_file.addAccount(info.number, info.type, QString::fromLatin1(info.name));
        m_file.addPayee(1, QStringLiteral("Grocer"));
        m_file.addCategory(1001, qdfCTExpense, QStringLiteral("Food"));
        m_file.addCategory(1002, qdfCTIncome, QStringLiteral("Salary"));
        m_file.addSubCategory(2001, 1001, QStringLiteral("Dining"));
        // Its parent is Salary, not Food. That lets rCashBill store a sub-category that does not
        // belong to its category.
        m_file.addSubCategory(2002, 1002, QStringLiteral("Bonus"));
        m_file.addInvestment(700, 9, QStringLiteral("Growth Fund"));
        m_file.addClassification(1, QStringLiteral("Project"));
        m_file.addClassification(2, QStringLiteral("Person"));
        // Items 11 and 12 belong to classification 1 and item 21 to classification 2; the
        // sub-items then name their item as parent. Transactions must use matching pairs, such as
        // 11 with 111.
        m_file.addClassificationItem(11, 1, QStringLiteral("Home"));
        m_file.addClassificationItem(12, 1, QStringLiteral("Work"));
        m_file.addClassificationItem(21, 2, QStringLiteral("Anna"));
        m_file.addClassificationSubItem(111, 11, QStringLiteral("Kitchen"));
        m_file.addClassificationSubItem(121, 12, QStringLiteral("Desk"));
        m_file.addClassificationSubItem(211, 21, QStringLiteral("School"));

        // Keeps the number the fixture returns under the row's key, so tests can find the row
        // without knowing how numbers are handed out. The designated initialisers in the calls
        // must follow the declaration order of TransactionRow's members, as C++ requires.
        auto add = [&](RowKey key, TransactionRow row) { m_rows[key] = m_file.addTransaction(row); };
        auto money = &TransactionFieldsFixture::money;
        // Stored as a plain decrease; the check activity comes from the number 1042 together with
        // the checking account. The row also fills payee, sub-category and classifications, which
        // is why the missing-row tests use it.
        add(rCheck, {.type = qdfTTDecrease, .account = 1, .number = "1042", .payee = 1, .category = 1001,
                     .subCategory = 2001, .class1Item = 11, .class1SubItem = 111, .class2Item = 21,
                     .flag = qdfTFTCleared, .total = money("25.50"), .comment = "weekly shop"});
        add(rATM, {.type = qdfTTDecrease, .account = 1, .number = "ATM", .total = money("60")});
        // The maximum date stands for no date, and its date text must come out empty.
        add(rNoNumber, {.type = qdfTTDecrease, .account = 1, .date = Qdf().qdfMaxDate(), .total = money("5")});
        // A bill in a cash account with the sub-category of another category: not shown.
        add(rCashBill, {.type = qdfTTDecrease, .account = 5, .number = "1043", .category = 1001,
                        .subCategory = 2002, .total = money("8")});
        // Read from both ends: account 1 holds the row and toOrFund names the other account. The
        // flag value differs per side, while comment and classifications are expected to be the
        // same on both.
        add(rTransfer, {.type = qdfTTTransfer, .account = 1, .toOrFund = 2, .class1Item = 12, .class1SubItem = 121,
                        .class2Item = 21, .class2SubItem = 211, .flag = 161, .total = money("100"),
                        .comment = "card payment"});
        // Stored in the liability account itself, so the liability is the source. The next row
        // reaches the same liability from the other direction, as the target of a transfer stored
        // in account 1.
        add(rFromLiability, {.type = qdfTTTransfer, .account = 3, .toOrFund = 1, .total = money("300")});
        add(rIntoLiability, {.type = qdfTTTransfer, .account = 1, .toOrFund = 3, .total = money("200")});
        add(rIntoCreditorRights, {.type = qdfTTTransfer, .account = 1, .toOrFund = 6, .total = money("70")});
        // For investment rows toOrFund is the cash account that pays or receives. The number 1044
        // makes the cash side a check, and the classification item is expected in the investment
        // account but not in the cash account.
        add(rBuy, {.type = qdfTTBuy, .account = 4, .item = 700, .number = "1044", .toOrFund = 1, .class1Item = 11,
                   .flag = 33, .quantity = 10, .price = 12.34, .total = money("130")});
        add(rSell, {.type = qdfTTSell, .account = 4, .item = 700, .toOrFund = 1, .quantity = 10, .price = 12.34,
                    .total = money("120")});
        // Has neither quantity nor price, so commission, price and quantity must all be blank on
        // both sides.
        add(rDividend, {.type = qdfTTDivident, .account = 4, .item = 700, .toOrFund = 1, .total = money("15")});
        add(rOtherExpense,
            {.type = qdfTTOtherExpense, .account = 4, .item = 700, .toOrFund = 1, .total = money("7.25")});
        // The total equals 4 * 12.5 exactly, which gives the 0.00 commission. It is kept in full
        // so that the value form can still return 50 although the register text shows the void
        // mark.
        add(rVoidBuy, {.type = qdfTTBuy, .account = 4, .item = 700, .recordType = qdfTRTVoid, .toOrFund = 1,
                       .quantity = 4, .price = 12.5, .total = money("50")});
        // Void and cleared at once: the flag text turns to *Void*, but the mark stays C and the
        // value stays 1.
        add(rVoidBill, {.type = qdfTTDecrease, .account = 1, .recordType = qdfTRTVoid, .flag = qdfTFTCleared,
                        .total = money("40")});
        // The category number -32760 is what makes this row show Split. It still stores items 11
        // and 21, so the test can tell that the Split text takes precedence over stored items.
        add(rSplit, {.type = qdfTTDecrease, .account = 1, .category = -32760, .class1Item = 11, .class2Item = 21,
                     .total = money("60")});
        // No total is given, so the total's text is empty, while its value form must be a zero
        // amount rather than Null.
        add(rUnits, {.type = qdfTTIncrease, .account = 4, .item = 700, .quantity = 2.5});

        // Balances are stored per transaction and account, so the transfer has one for each end.
        m_file.addBalance(m_rows[rCheck], 1, money("974.50"));
        m_file.addBalance(m_rows[rATM], 1, money("-500"));
        m_file.addBalance(m_rows[rTransfer], 1, money("874.50"));
        // Account 2 is a liability, where a stored -500 is expected as 500.00. The ATM row stores
        // the same -500 in an asset account and must keep its minus sign, so the pair pins down
        // where the sign is turned.
        m_file.addBalance(m_rows[rTransfer], 2, money("-500"));
        m_file.addBalance(m_rows[rVoidBill], 1, money("100"));
    }
    void cleanupTestCase() { m_file.close(); }

    void showsEachRowAsEachAccountSeesIt_data()
    {
        // Just the position in kViews travels through Qt Test's data table; the case itself is
        // read from the static array, which spares declaring a column for each field.
        QTest::addColumn<int>("index");
        for (int i = 0; i < int(std::size(kViews)); ++i)
            QTest::newRow(kViews[i].label) << i;
    }
    void showsEachRowAsEachAccountSeesIt()
    {
        QFETCH(int, index);
        // A failing QCOMPARE inside checkView returns from checkView alone, not from its caller.
        // Keep the call last, or code after it would run on a case that has already failed.
        checkView(kViews[index]);
    }

    // A register fill reads the names once; every text and value must stay as sought row by row.
    void showsTheSameThroughNamesReadOnce_data() { showsEachRowAsEachAccountSeesIt_data(); }
    void showsTheSameThroughNamesReadOnce()
    {
        QFETCH(int, index);
        // A named local, so that it lives until the function returns and covers the whole of
        // checkView. An unnamed temporary would be destroyed at the end of this statement, and the
        // checks would run without it.
        TransactionView::NamesScope names;
        checkView(kViews[index]);
    }

    void namesReadOnceFollowAFileWithoutTheReservedTransferRow()
    {
        // Declared before the names scope, so it is destroyed after it: the names go first, then
        // the deletion is undone.
        db::Transaction scratch;
        m_file.exec(QStringLiteral("DELETE FROM Category WHERE CategoryAttr=?"),
                    {Variant::fromLong(qdfCAReservedTransfer)});
        // Must come after the deletion, so that the names are read from a Category table that
        // already lacks the reserved row.
        TransactionView::NamesScope names;
        const db::TableCursor &row = m_file.seekTransaction(m_rows[rTransfer]);
        // With the reserved row in place this cell reads Transfer From, and the sub-category below
        // reads Visa. Both depend on that row, so both must be empty.
        QCOMPARE(text(TransactionCategoryField(fgtText, row, 2, qdfBATFundLiability, qdfBATFundAssets, false)),
                 QString());
        QCOMPARE(text(TransactionSubCategoryField(fgtText, row, 1)), QString());
    }

    // A name the tables lack goes to the cursor, which raises as without them.
    void namesReadOnceStillRaiseForAMissingRow_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("key");
        QTest::addColumn<int>("number");
        // Each number is one that rCheck refers to: payee 1, sub-category 2001 and classification
        // item 11. Deleting a record the row does not use would raise nothing and fail the test.
        QTest::newRow("payee") << "Payee" << "PayeeNumber" << 1;
        QTest::newRow("sub-category") << "SubCategory" << "SubCategoryNumber" << 2001;
        QTest::newRow("classification item") << "ClassificationItem" << "ClassificationItemNumber" << 11;
    }
    void namesReadOnceStillRaiseForAMissingRow()
    {
        QFETCH(QString, table);
        QFETCH(QString, key);
        QFETCH(int, number);
        db::Transaction scratch;
        // SQLite then postpones foreign key checks until commit, so a record that is still
        // referred to can be deleted. The setting is cleared at each commit or rollback, so it has
        // to be made inside the open transaction; the rollback means the broken reference is never
        // committed.
        m_file.exec(QStringLiteral("PRAGMA defer_foreign_keys=ON"), {});
        // Table and column names cannot be bound as SQL parameters, so they are put into the text,
        // while the number is bound.
        m_file.exec(QStringLiteral("DELETE FROM %1 WHERE %2=?").arg(table, key), {Variant::fromLong(number)});
        TransactionView::NamesScope names;
        // Stays outside the try block, so an error raised while finding the transaction itself is
        // not taken for the expected one.
        const db::TableCursor &row = m_file.seekTransaction(m_rows[rCheck]);
        bool raised = false;
        // One body serves all data rows. Just one of the three names is missing in a given run, so
        // the calls before it must succeed: for the classification item, payee and sub-category
        // are looked up first and the third call raises.
        try {
            TransactionPayeeField(fgtText, row);
            TransactionSubCategoryField(fgtText, row, 1);
            TransactionClassification1ItemField(fgtText, row, 1, false);
        } catch (const CwlError &error) {
            raised = true;
            QCOMPARE(error.number(), db::Err::NoCurrentRecord);
        }
        // Catches the case where no call raised; the number check in the handler would then never
        // run.
        QVERIFY(raised);
    }

private:
    // Reads one stored row as one account and compares every cell of its ViewCase. Stops at the
    // first difference, so later columns of that case are not reported. It takes an argument and
    // sits outside the slots sections, so Qt Test does not run it as a test.
    void checkView(const ViewCase &c)
    {
        const AccountInfo &viewer = account(c.viewer);
        const db::TableCursor &row = m_file.seekTransaction(m_rows[c.row]);
        // The owner comes from the stored row, not from the case, so kViews names just the viewer.
        // For rBuy seen from account 1, the viewer is Everyday and the owner is Brokerage.
        const AccountInfo &owner = account(row.Fields(QStringLiteral("AccountNumber")).toLong());
        // The basic type is tested as a set of bits, and the result decides whether a void row's
        // total is replaced by the mark.
        const bool investmentRegister = (viewer.basic & qdfBATInvestment) != 0;

        // Mind which account supplies each argument: the activity takes the viewer's type with the
        // owner's basic kind, while the direction below takes both from the owner. Swapping them
        // still compiles, since they are all integers.
        QCOMPARE(TransactionActivityForAccount(row, viewer.number, viewer.type, owner.basic), c.activity);
        QCOMPARE(TransactionIncreaseOrDecreaseType(row, viewer.number, owner.type, owner.basic), c.direction);
        QCOMPARE(text(TransactionFlagField(fgtText, row, viewer.number)), QString::fromUtf8(c.flagText));
        QCOMPARE(text(TransactionFlagField(fgtMark, row, viewer.number)), QString::fromUtf8(c.flagMark));
        QCOMPARE(TransactionFlagField(fgtValue, row, viewer.number), Variant::fromLong(c.flagValue));
        QCOMPARE(text(TransactionTotalField(fgtText, row, viewer.basic, investmentRegister)),
                 QString::fromUtf8(c.total));
        // The number selects which account's balance is read, and the basic kind settles the sign
        // it is shown with.
        QCOMPARE(TransactionBalanceText(row, viewer.number, viewer.basic), QString::fromUtf8(c.balance));

        // The final false asks for the register's view, where a split row shows Split. The text is
        // kept because the split test further down is derived from it.
        const Variant category = TransactionCategoryField(fgtText, row, viewer.number, viewer.basic, owner.basic, false);
        QCOMPARE(text(category), QString::fromUtf8(c.category));
        QCOMPARE(TransactionCategoryField(fgtValue, row, viewer.number, viewer.basic, owner.basic, false),
                 c.categoryValue == kNull ? Variant::null() : Variant::fromLong(c.categoryValue));
        QCOMPARE(text(TransactionSubCategoryField(fgtText, row, viewer.number)), QString::fromUtf8(c.subCategory));
        QCOMPARE(text(TransactionFromAccountField(fgtText, row, viewer.basic)), QString::fromUtf8(c.fromAccount));
        QCOMPARE(text(TransactionToAccountField(fgtText, row, viewer.number)), QString::fromUtf8(c.toAccount));
        QCOMPARE(text(TransactionFundAccountField(fgtText, row)), QString::fromUtf8(c.fundAccount));
        QCOMPARE(TransactionMemoText(row, viewer.number, owner.basic), QString::fromUtf8(c.memo));
        // Uses the owner's kind, not the viewer's, so a buy shows the same 6.60 in the investment
        // and the cash account. Price, quantity and date take no account at all and are likewise
        // equal on both sides.
        QCOMPARE(TransactionCommissionText(row, owner.basic), QString::fromUtf8(c.commission));
        QCOMPARE(TransactionPriceText(row), QString::fromUtf8(c.price));
        QCOMPARE(TransactionQuantityText(row), QString::fromUtf8(c.quantity));
        QCOMPARE(TransactionDateText(row), QString::fromUtf8(c.date));
        QCOMPARE(text(TransactionPayeeField(fgtText, row)), QString::fromUtf8(c.payee));
        QCOMPARE(text(TransactionInvestmentField(fgtText, row)), QString::fromUtf8(c.investment));

        // The callers mark a row as split when its category cell shows the Split entry.
        const bool split = text(category) == strReservedSplit;
        // For a split row the items read Split instead of the stored names, while the sub-items
        // stay empty.
        QCOMPARE(text(TransactionClassification1ItemField(fgtText, row, viewer.number, split)),
                 QString::fromUtf8(c.class1Item));
        QCOMPARE(text(TransactionClassification1SubItemField(fgtText, row, viewer.number, split)),
                 QString::fromUtf8(c.class1SubItem));
        QCOMPARE(text(TransactionClassification2ItemField(fgtText, row, viewer.number, split)),
                 QString::fromUtf8(c.class2Item));
        QCOMPARE(text(TransactionClassification2SubItemField(fgtText, row, viewer.number, split)),
                 QString::fromUtf8(c.class2SubItem));
    }

private slots:

    // The value forms give the stored references, the same on every side that shows them.
    void valueFormsGiveTheStoredNumbers()
    {
        const Variant null = Variant::null();
        const db::TableCursor &check = m_file.seekTransaction(m_rows[rCheck]);
        QCOMPARE(TransactionSubCategoryField(fgtValue, check, 1), Variant::fromLong(2001));
        QCOMPARE(TransactionPayeeField(fgtValue, check), Variant::fromLong(1));
        // The raw form counts ten-thousandths, so 25.50 is 255000.
        QCOMPARE(TransactionTotalField(fgtValue, check, qdfBATFundAssets, false), Variant(Currency::fromRaw(255000)));
        QCOMPARE(TransactionNumberField(fgtValue, check), null);   // an ordinary check number names no type
        QCOMPARE(TransactionToAccountField(fgtValue, check, 1), null);
        QCOMPARE(TransactionClassification1ItemField(fgtValue, check, 1, false), Variant::fromLong(11));
        QCOMPARE(TransactionClassification1SubItemField(fgtValue, check, 1, false), Variant::fromLong(111));

        const db::TableCursor &atm = m_file.seekTransaction(m_rows[rATM]);
        QCOMPARE(TransactionNumberField(fgtValue, atm), Variant::fromLong(1));   // the ATM number type
        QCOMPARE(text(TransactionNumberField(fgtText, atm)), QStringLiteral("ATM"));

        const db::TableCursor &transfer = m_file.seekTransaction(m_rows[rTransfer]);
        // For a transfer the sub-category's value is the number of the other account: 2 seen from
        // 1, and 1 seen from 2. The cash side of a buy follows the same idea below and gives the
        // investment account, 4.
        QCOMPARE(TransactionSubCategoryField(fgtValue, transfer, 1), Variant::fromLong(2));
        QCOMPARE(TransactionSubCategoryField(fgtValue, transfer, 2), Variant::fromLong(1));
        QCOMPARE(TransactionFromAccountField(fgtValue, transfer, qdfBATFundLiability), Variant::fromLong(1));
        QCOMPARE(TransactionClassification2SubItemField(fgtValue, transfer, 2, false), Variant::fromLong(211));

        const db::TableCursor &buy = m_file.seekTransaction(m_rows[rBuy]);
        QCOMPARE(TransactionSubCategoryField(fgtValue, buy, 1), Variant::fromLong(4));
        QCOMPARE(TransactionFundAccountField(fgtValue, buy), Variant::fromLong(1));
        QCOMPARE(TransactionInvestmentField(fgtValue, buy), Variant::fromLong(700));
        QCOMPARE(TransactionClassification1ItemField(fgtValue, buy, 1, false), null);   // cash side

        // A void buy keeps its amount in the value form and where the void mark is not wanted.
        const db::TableCursor &voidBuy = m_file.seekTransaction(m_rows[rVoidBuy]);
        QCOMPARE(TransactionTotalField(fgtValue, voidBuy, qdfBATInvestmentAssets, true), Variant(Currency::fromLong(50)));
        QCOMPARE(text(TransactionTotalField(fgtText, voidBuy, qdfBATInvestmentAssets, false)), QStringLiteral("50.00"));

        const db::TableCursor &units = m_file.seekTransaction(m_rows[rUnits]);
        // Compared with a default Currency, not with null: a row without a total still has an
        // amount of zero in the value form, though its text is blank.
        QCOMPARE(TransactionTotalField(fgtValue, units, qdfBATInvestmentAssets, false), Variant(Currency()));

        const db::TableCursor &split = m_file.seekTransaction(m_rows[rSplit]);
        // Item 11 is stored, but with the split argument set the value form must hide it, just as
        // the text form hides the name.
        QCOMPARE(TransactionClassification1ItemField(fgtValue, split, 1, true), null);
        QCOMPARE(text(TransactionCategoryField(fgtText, split, 1, qdfBATFundAssets, qdfBATFundAssets, true)),
                 QString());   // the split dialog's own lines never show Split
    }

    void commissionIsTheDifferenceOfTotalAndUnits_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<double>("quantity");
        QTest::addColumn<double>("price");
        QTest::addColumn<QString>("total");
        QTest::addColumn<QString>("commission");
        // Total minus units for purchases: 100 - 10 * 12.34 = -23.40, so a total below the units'
        // value gives a negative commission. The reinvestment counts as a purchase too: 4.60 - 3 *
        // 1.5 = 0.10.
        QTest::newRow("buy below the units' value") << int(qdfTTBuy) << 10.0 << 12.34 << "100" << "-23.40";
        QTest::newRow("reinvested interest") << int(qdfTTReinvestInterest) << 3.0 << 1.5 << "4.6" << "0.10";
        // A sale is reckoned the other way round, units minus total: 2 * 7.5 - 16 = -1.00.
        QTest::newRow("sale above the units' value") << int(qdfTTSell) << 2.0 << 7.5 << "16" << "-1.00";
        // Blank rather than 12.00: without units to buy or sell, the total must not be taken for a
        // commission.
        QTest::newRow("interest has none") << int(qdfTTInterest) << 0.0 << 0.0 << "12" << "";
    }
    void commissionIsTheDifferenceOfTotalAndUnits()
    {
        QFETCH(int, type);
        QFETCH(double, quantity);
        QFETCH(double, price);
        QFETCH(QString, total);
        QFETCH(QString, commission);
        db::Transaction scratch;   // rolled back at the end of the test
        // The total is carried as text and parsed into Currency, so the expected cents do not
        // depend on how a double rounds.
        const qint32 number = m_file.addTransaction({.type = type, .account = 4, .item = 700, .toOrFund = 1,
                                                     .quantity = quantity, .price = price,
                                                     .total = Currency::parse(total)});
        QCOMPARE(TransactionCommissionText(m_file.seekTransaction(number), qdfBATInvestmentAssets), commission);
    }

    void numbersShowWithTheLocaleSeparators_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("money");
        QTest::addColumn<QString>("price");
        QTest::addColumn<QString>("quantity");
        // Money and price show two decimals, so 1234.5 becomes 1,234.50, while a quantity keeps
        // its four decimals here. The German row has the same digits with the two separators
        // exchanged.
        QTest::newRow("C") << "C" << "-1,234,567.89" << "1,234.50" << "1,234.5678";
        QTest::newRow("German") << "de_DE" << "-1.234.567,89" << "1.234,50" << "1.234,5678";
    }
    void numbersShowWithTheLocaleSeparators()
    {
        QFETCH(QString, locale);
        QFETCH(QString, money);
        QFETCH(QString, price);
        QFETCH(QString, quantity);
        // A default-constructed QLocale takes the current default, which makes this a copy to
        // restore later.
        const QLocale before;
        QLocale::setDefault(QLocale(locale));
        const QString moneyText = FormatMoneyText(Currency::parse(QStringLiteral("-1234567.89")));
        const QString priceText = FormatPriceText(1234.5);
        const QString quantityText = FormatQuantityText(1234.5678);
        // Restored before the comparisons, because a failing QCOMPARE returns at once and would
        // leave the process-wide default changed for the tests after it. That is why the three
        // texts are collected first.
        QLocale::setDefault(before);
        QCOMPARE(moneyText, money);
        QCOMPARE(priceText, price);
        QCOMPARE(quantityText, quantity);
    }

    void transferShowsNoCategoryWithoutTheReservedTransferRow()
    {
        db::Transaction scratch;   // rolled back at the end of the test
        m_file.exec(QStringLiteral("DELETE FROM Category WHERE CategoryAttr=?"),
                    {Variant::fromLong(qdfCAReservedTransfer)});
        const db::TableCursor &row = m_file.seekTransaction(m_rows[rTransfer]);
        // The same row gives -32759 and Transfer To when the reserved record exists. Here the
        // names are looked up row by row, without a NamesScope; the earlier test covers the other
        // path.
        QCOMPARE(TransactionCategoryField(fgtValue, row, 1, qdfBATFundAssets, qdfBATFundAssets, false),
                 Variant::null());
        QCOMPARE(text(TransactionCategoryField(fgtText, row, 2, qdfBATFundLiability, qdfBATFundAssets, false)),
                 QString());
        QCOMPARE(text(TransactionSubCategoryField(fgtText, row, 1)), QString());
        // Null is expected even though the transaction still stores both account numbers: without
        // the reserved category the transfer shows no sub-category on either side.
        QCOMPARE(TransactionSubCategoryField(fgtValue, row, 2), Variant::null());
    }

    void referenceToAMissingRowRaisesInsteadOfShowingAnother()
    {
        // A payee that vanished under the row (foreign keys off for the damage) must not be
        // replaced by the row the cursor happened to be on.
        m_file.seekTransaction(m_rows[rCheck]);
        // Puts the payee cursor on an existing record before the damage, so a lookup that failed
        // silently would have a position to fall back on, which is the case this test rules out.
        grecPayee->MoveFirst();
        db::Transaction scratch;
        m_file.exec(QStringLiteral("PRAGMA defer_foreign_keys=ON"), {});
        m_file.exec(QStringLiteral("DELETE FROM Payee WHERE PayeeNumber=?"), {Variant::fromLong(1)});
        // Sought again after the deletion, so the payee is looked up against the damaged table.
        const db::TableCursor &row = m_file.seekTransaction(m_rows[rCheck]);
        bool raised = false;
        try {
            TransactionPayeeField(fgtText, row);
        } catch (const CwlError &error) {
            raised = true;
            QCOMPARE(error.number(), db::Err::NoCurrentRecord);
        }
        QVERIFY(raised);
    }

private:
    TransactionFieldsFixture m_file;
    // Transaction numbers by RowKey, filled once in initTestCase and just read afterwards. Rows
    // that a test adds for itself are not entered here, as they vanish with its rollback.
    qint32 m_rows[rowCount] = {};
};

// Supplies main and runs the private slots. The moc file is included after it because a class with
// Q_OBJECT defined in a .cpp file needs its generated code in the same translation unit.
QTEST_MAIN(TestTransactionView)
#include "tst_transactionview.moc"
