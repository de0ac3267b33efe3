// Who the money goes to: net amounts paid per payee, the entry without payee, and which rows
// count.
#include "payeebookfixture.h"

namespace {

using Kind = QdcrEntryKind;

// Runs the payee totals on a book with two accounts and a range covering the whole of March. A
// test inserts its rows first, then calls build, then compares the arrays and the returned sum.
// Rows store positive totals, so the sign of an entry comes from the transaction type and the
// account types, and paid money shows as positive. The arrays are members and live through the
// whole test, so a second build in one test must replace what the first one left.
class PayeeTotalsTest : public PayeeBookTest {
protected:
    void SetUp() override
    {
        // The base set-up comes first, because the accounts are inserted into the book it
        // prepares.
        PayeeBookTest::SetUp();
        checking = addAccount(QStringLiteral("Checking"), qdfATChecking);
        savings = addAccount(QStringLiteral("Savings"), qdfATSavings);
    }

    // Reads from and to at the time of the call, so a test may move the range before it builds.
    // The labels, values and kinds land in the members; the return value is the sum of the
    // entries, with paid money positive.
    Currency build(qint32 chartOrReport)
    {
        return cr.GetPayeeTotalsData(db.get(), from, to, values, labels, chartOrReport, &kinds);
    }

    qint32 checking = 0;
    qint32 savings = 0;
    QDate from = day(3, 1);
    // Both ends belong to the range: rows dated 1 March and 31 March count, the latter even with a
    // time of day.
    QDate to = day(3, 31);
    QdcrValues values;
    QdcrLabels labels;
    QdcrKinds kinds;
};

TEST_F(PayeeTotalsTest, listsNetPaidPerPayeeInNameOrderThenUnassigned)
{
    const qint32 grocer = addPayee(QStringLiteral("Grocer"));
    const qint32 landlord = addPayee(QStringLiteral("Landlord"));
    // Added last but expected first, so a list in payee number order would fail.
    const qint32 employer = addPayee(QStringLiteral("Employer"));
    addTxn({.type = qdfTTDecrease, .account = checking, .date = day(3, 2), .total = money("100"), .payee = grocer});
    addTxn({.type = qdfTTIncrease, .account = checking, .date = day(3, 9), .total = money("30"), .payee = grocer});
    addTxn({.type = qdfTTDecrease, .account = checking, .date = day(3, 3), .total = money("50"), .payee = landlord});
    // Cancels the 50 paid above. A payee whose net is 0 gets no entry, although it has
    // transactions in the range.
    addTxn({.type = qdfTTIncrease, .account = checking, .date = day(3, 4), .total = money("50"), .payee = landlord});
    addTxn({.type = qdfTTIncrease, .account = checking, .date = day(3, 15), .total = money("200"), .payee = employer});
    addTxn({.type = qdfTTIncrease, .account = savings, .date = day(3, 20), .total = money("80")});

    // Received: Grocer -100 + 30 = -70, Landlord 0 (no entry), Employer +200, no payee +80.
    // Entries show what was paid (the opposite); the result is -(−70 + 200 + 80) = -210.
    EXPECT_EQ(build(qdfCORTReport), money("-210"));
    // The report sets a blank entry before the unassigned one; with its empty label and a value of
    // 0 it prints as "=0.00".
    EXPECT_EQ(entries(values, labels),
              (std::vector<std::string>{"Employer=-200.00", "Grocer=70.00", "=0.00", "Unassigned Payee=-80.00"}));
    // The kinds run parallel to the labels and tell the blank entry apart from a real figure.
    EXPECT_EQ(kindsOf(kinds), (std::vector<Kind>{Kind::Figure, Kind::Figure, Kind::Blank, Kind::Figure}));
    // This total is seen from the household's side, received as positive: -70 + 0 + 200 + 80 =
    // 210, the opposite of the result above.
    EXPECT_EQ(cr.NetTotalOfDateRange(db.get(), from, to), money("210"));

    // Builds again into the same arrays: the chart has no blank entry, so four entries must shrink
    // to three with nothing left over.
    EXPECT_EQ(build(qdfCORTChart), money("-210"));
    EXPECT_EQ(entries(values, labels),
              (std::vector<std::string>{"Employer=-200.00", "Grocer=70.00", "Unassigned Payee=-80.00"}));
    EXPECT_EQ(kindsOf(kinds), (std::vector<Kind>{Kind::Figure, Kind::Figure, Kind::Figure}));
}

// Grouping by name would merge the two into a single Smith of 11.00. With no row lacking a payee,
// the report has neither an unassigned entry nor the blank one before it.
TEST_F(PayeeTotalsTest, payeesSharingANameKeepAnEntryEach)
{
    const qint32 first = addPayee(QStringLiteral("Smith"));
    const qint32 second = addPayee(QStringLiteral("Smith"));
    addTxn({.account = checking, .date = day(3, 2), .total = money("10.25"), .payee = first});
    addTxn({.account = checking, .date = day(3, 3), .total = money("0.75"), .payee = second});

    EXPECT_EQ(build(qdfCORTReport), money("11"));
    EXPECT_EQ(entries(values, labels), (std::vector<std::string>{"Smith=10.25", "Smith=0.75"}));
}

// One transaction with the payee; the entry is what it paid to the payee.
struct SignCase {
    // Becomes the test's name suffix, so it must be unique and made of letters, digits or
    // underscores.
    const char *name;
    qint32 type;
    qint32 ownAccountType;
    int cashAccountType;   // -1: no cash account
    // The amount as text with two decimals, compared after the "P=" of the label; negative means
    // received.
    const char *expected;
};

class PayeeTotalsSignTest : public PayeeTotalsTest, public ::testing::WithParamInterface<SignCase> {};

// Each case stores the same 40.00, so only the types can change the sign. A decrease of a checking
// account is money paid, while a decrease of a liability counts as received. For a buy or a
// dividend the cash account decides: a buy through savings gives 40.00, the same buy through a
// liability gives -40.00.
TEST_P(PayeeTotalsSignTest, readsEachTransactionAsItsAccountSeesIt)
{
    const SignCase &c = GetParam();
    const qint32 own = addAccount(QStringLiteral("Own"), c.ownAccountType);
    // A case without a cash account leaves the column null and adds no second account.
    const Variant cash = c.cashAccountType < 0 ? Variant::null()
                                               : Variant::fromLong(addAccount(QStringLiteral("Cash"), c.cashAccountType));
    const qint32 payee = addPayee(QStringLiteral("P"));
    addTxn({.type = c.type, .account = own, .toAccount = cash, .date = day(3, 10), .total = money("40"), .payee = payee});

    // Chart mode is enough here, since one payee gives one figure in either form.
    build(qdfCORTChart);
    EXPECT_EQ(entries(values, labels), (std::vector<std::string>{std::string("P=") + c.expected}));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PayeeTotalsSignTest,
    ::testing::Values(
        SignCase{"chargeOnCreditCardIsPaid", qdfTTDecrease, qdfATCreditCard, -1, "40.00"},
        SignCase{"depositInCheckingIsReceived", qdfTTIncrease, qdfATChecking, -1, "-40.00"},
        SignCase{"transferFromSavingsIsPaid", qdfTTTransfer, qdfATSavings, qdfATChecking, "40.00"},
        SignCase{"decreaseOfLiabilityIsReceived", qdfTTDecrease, qdfATLiability, -1, "-40.00"},
        SignCase{"increaseOfLiabilityIsPaid", qdfTTIncrease, qdfATLiability, -1, "40.00"},
        SignCase{"decreaseOfCreditorRightsIsReceived", qdfTTDecrease, qdfATCreditorRights, -1, "-40.00"},
        SignCase{"buyPaidFromSavingsIsPaid", qdfTTBuy, qdfATInvestment, qdfATSavings, "40.00"},
        SignCase{"buyWithoutCashAccountIsPaid", qdfTTBuy, qdfATInvestment, -1, "40.00"},
        SignCase{"buyPaidThroughLiabilityIsReceived", qdfTTBuy, qdfATInvestment, qdfATLiability, "-40.00"},
        SignCase{"dividendIsReceived", qdfTTDivident, qdfATInvestment, qdfATSavings, "-40.00"},
        SignCase{"dividendThroughCreditorRightsIsPaid", qdfTTDivident, qdfATInvestment, qdfATCreditorRights,
                 "40.00"},
        SignCase{"reinvestedDividendIsReceived", qdfTTReinvestDivident, qdfATInvestment, qdfATSavings, "-40.00"}),
    [](const ::testing::TestParamInfo<SignCase> &info) { return std::string(info.param.name); });

// The amounts differ so that a wrongly counted row shows in the sum: counting the split lines as
// well as their parent would give 211.01, and the void row would give 611.01.
TEST_F(PayeeTotalsTest, countsPlainRowsOfTheRangeOnlyAndSplitsOnce)
{
    const qint32 payee = addPayee(QStringLiteral("P"));
    // A split of 100 counts once with its parent's Total, whatever its lines say.
    addSplitTxn({.account = checking, .date = day(3, 5), .total = money("100"), .payee = payee},
                {{.total = money("60"), .payee = payee}, {.total = money("40"), .payee = payee}});
    addTxn({.account = checking, .date = day(3, 6), .total = money("500"), .recordType = qdfTRTVoid, .payee = payee});
    // Falls inside the range, but addSchedule overwrites the record type, and that alone keeps it
    // out.
    addSchedule({.account = checking, .date = day(3, 7), .total = money("300"), .payee = payee}, qdfFTMonthly);
    // The day before the range starts; the next row lies on the day after it ends.
    addTxn({.account = checking, .date = day(2, 29), .total = money("1000"), .payee = payee});
    addTxn({.account = checking, .date = day(4, 1), .total = money("7"), .payee = payee});
    // Dated on the last day of the range with a time of day: inside.
    addTxn({.account = checking, .date = day(3, 31), .time = QTime(15, 0), .total = money("11"), .payee = payee});
    addTxn({.account = checking, .date = day(3, 1), .total = money("0.01"), .payee = payee});

    // 100 + 11 + 0.01 = 111.01 paid.
    EXPECT_EQ(build(qdfCORTReport), money("111.01"));
    EXPECT_EQ(entries(values, labels), (std::vector<std::string>{"P=111.01"}));
}

// 50 paid and 50 received net to 0, so the only payee has no entry and the list is empty.
TEST_F(PayeeTotalsTest, nothingToListRaisesSubscriptErrorAndKeepsTheArrays)
{
    const qint32 payee = addPayee(QStringLiteral("P"));
    addTxn({.type = qdfTTDecrease, .account = checking, .date = day(3, 2), .total = money("50"), .payee = payee});
    addTxn({.type = qdfTTIncrease, .account = checking, .date = day(3, 3), .total = money("50"), .payee = payee});
    // Plants an entry that can be recognised later. If it survives, the arrays were not resized or
    // filled before the error was raised.
    values.redim(1, 1);
    values(1, 1) = 5;
    labels.redim(1);
    labels(1) = QStringLiteral("before");

    EXPECT_EQ(errorOf([&] { build(qdfCORTReport); }), VbErr::SubscriptOutOfRange);
    EXPECT_EQ(entries(values, labels), (std::vector<std::string>{"before=5.00"}));
}

// A range open to the last date there is has no upper bound: the day after it does not exist.
TEST_F(PayeeTotalsTest, rangeOpenToTheLastDateKeepsRowsOnThatDate)
{
    const qint32 grocer = addPayee(QStringLiteral("Grocer"));
    addTxn({.type = qdfTTDecrease, .account = checking, .date = day(3, 2), .total = money("10"), .payee = grocer});
    // Late on the last day, so comparing with midnight of that date would lose the row.
    addTxn({.type = qdfTTDecrease, .account = checking, .date = qdf.qdfMaxDate(), .time = QTime(23, 59, 59),
            .total = money("5"), .payee = grocer});
    to = qdf.qdfMaxDate();

    EXPECT_EQ(build(qdfCORTChart), money("15"));
    // Received is positive here, so the 15 paid reads as -15.
    EXPECT_EQ(cr.PayeeTotalOfDateRange(db.get(), from, to, grocer, false), money("-15"));
}

// A share split is stored without an account; it moves no money and must not fail the report
// of a book that holds one.
TEST_F(PayeeTotalsTest, shareSplitWithoutAccountCountsNothing)
{
    const qint32 grocer = addPayee(QStringLiteral("Grocer"));
    addTxn({.type = qdfTTDecrease, .account = checking, .date = day(3, 2), .total = money("40"), .payee = grocer});
    // Gives the unassigned entry a known 7.00, which would change if the share split below were
    // counted.
    addTxn({.type = qdfTTDecrease, .account = checking, .date = day(3, 3), .total = money("7")});
    // Account, payee and total keep their defaults: null, null and 0.
    addTxn({.type = qdfTTSplitShares, .date = day(3, 4)});

    EXPECT_EQ(build(qdfCORTReport), money("47"));
    EXPECT_EQ(entries(values, labels), (std::vector<std::string>{"Grocer=40.00", "=0.00", "Unassigned Payee=7.00"}));
    EXPECT_EQ(cr.NetTotalOfDateRange(db.get(), from, to), money("-47"));
}

// Unlike a share split, an ordinary transaction needs its account to get a sign. The row keeps the
// default type, a decrease, and a null account, and both the list and the net total raise the
// error rather than skip it.
TEST_F(PayeeTotalsTest, transactionWithoutAccountRaisesCancel)
{
    const qint32 payee = addPayee(QStringLiteral("P"));
    addTxn({.date = day(3, 2), .total = money("50"), .payee = payee});

    EXPECT_EQ(errorOf([&] { build(qdfCORTChart); }), qdfENCancel);
    EXPECT_EQ(errorOf([&] { cr.NetTotalOfDateRange(db.get(), from, to); }), qdfENCancel);
}

}  // namespace
