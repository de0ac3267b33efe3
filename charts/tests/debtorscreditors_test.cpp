// Debtors and creditors: balances per payee through creditor's rights and liability accounts,
// the rest without payee with the opening balances, and the side's total.
#include "payeebookfixture.h"

namespace {

using Kind = QdcrEntryKind;

// Books accounts, payees and transactions, then asks for the debtor or creditor entries as of 30
// June and compares them with sums worked out by hand. One call returns the side's total and fills
// values, labels and kinds, which run parallel, one place per entry. The tests share these arrays
// between calls, so each result is checked before the next call replaces it. Further tests cover a
// side with opening balances alone, a side where nothing is owed and a transaction whose account
// does not exist.
class DebtorsCreditorsTest : public PayeeBookTest {
protected:
    // GoogleTest runs only the most derived SetUp, so the base one has to be called here, and
    // before the account is added.
    void SetUp() override
    {
        PayeeBookTest::SetUp();
        checking = addAccount(QStringLiteral("Checking"), qdfATChecking);
    }

    qint32 checking = 0;
    // The date is inclusive: a row of 30 June counts, one of 1 July does not.
    QDate asOf = day(6, 30);
    QdcrValues values;
    QdcrLabels labels;
    QdcrKinds kinds;
};

// Money going into a creditor's rights account raises what the payee owes and money coming out
// lowers it, whether booked as a transfer or as an increase or decrease. A payee at zero gets no
// entry, but one below zero keeps it.
TEST_F(DebtorsCreditorsTest, debtorsOwePerPayeeWithOpeningBalancesUnassigned)
{
    // The opening balance of 50 has no payee, so it ends up in the unassigned entry.
    const qint32 lent = addAccount(QStringLiteral("Loans out"), qdfATCreditorRights, money("50"));
    const qint32 ann = addPayee(QStringLiteral("Ann"));
    const qint32 bob = addPayee(QStringLiteral("Bob"));
    const qint32 cid = addPayee(QStringLiteral("Cid"));
    // Ann: lent 100 by a transfer into the creditor's rights account, repaid 30 by a transfer back.
    addTxn({.type = qdfTTTransfer, .account = checking, .toAccount = lent, .date = day(2, 1), .total = money("100"),
            .payee = ann});
    addTxn({.type = qdfTTTransfer, .account = lent, .toAccount = checking, .date = day(3, 1), .total = money("30"),
            .payee = ann});
    // Bob: lent 100, repaid 100.
    addTxn({.type = qdfTTIncrease, .account = lent, .date = day(2, 2), .total = money("100"), .payee = bob});
    addTxn({.type = qdfTTDecrease, .account = lent, .date = day(2, 3), .total = money("100"), .payee = bob});
    // Cid: owes 20 more, then repays 50.
    addTxn({.type = qdfTTIncrease, .account = lent, .date = day(4, 1), .total = money("20"), .payee = cid});
    // Booked at 15:00 on the closing day itself, so a comparison with midnight of that day would
    // miss it and leave Cid at 20 rather than -30.
    addTxn({.type = qdfTTDecrease, .account = lent, .date = day(6, 30), .time = QTime(15, 0), .total = money("50"),
            .payee = cid});
    // Without payee: 25 more owed.
    addTxn({.type = qdfTTIncrease, .account = lent, .date = day(5, 1), .total = money("25")});
    // None of these count: after the date, void, scheduled.
    addTxn({.type = qdfTTIncrease, .account = lent, .date = day(7, 1), .total = money("1000"), .payee = ann});
    // The date lies within the range, so only the void record type keeps this row out. Counted by
    // mistake, it would lift Ann from 70 to 1070.
    addTxn({.type = qdfTTIncrease, .account = lent, .date = day(5, 2), .total = money("1000"), .recordType = qdfTRTVoid,
            .payee = ann});
    addSchedule({.type = qdfTTIncrease, .account = lent, .date = day(5, 3), .total = money("1000"), .payee = ann},
                qdfFTMonthly);

    // Ann 100 - 30 = 70, Bob 0 (no entry), Cid 20 - 50 = -30, rest 50 + 25 = 75;
    // total 70 + 0 - 30 + 75 = 115.
    EXPECT_EQ(cr.GetDebtorData(db.get(), asOf, values, labels, qdfCORTReport, &kinds), money("115"));
    // A report has a blank entry, with no label and the value 0, between the payees and the
    // unassigned rest. Its kind tells it apart from a real figure of zero.
    EXPECT_EQ(entries(values, labels),
              (std::vector<std::string>{"Ann=70.00", "Cid=-30.00", "=0.00", "Unassigned Debtors=75.00"}));
    EXPECT_EQ(kindsOf(kinds), (std::vector<Kind>{Kind::Figure, Kind::Figure, Kind::Blank, Kind::Figure}));

    // The chart form leaves out the blank entry, which would otherwise take up a place among the
    // figures; the total stays the same.
    EXPECT_EQ(cr.GetDebtorData(db.get(), asOf, values, labels, qdfCORTChart, &kinds), money("115"));
    EXPECT_EQ(entries(values, labels),
              (std::vector<std::string>{"Ann=70.00", "Cid=-30.00", "Unassigned Debtors=75.00"}));
    EXPECT_EQ(kindsOf(kinds), (std::vector<Kind>{Kind::Figure, Kind::Figure, Kind::Figure}));
    EXPECT_EQ(cr.DebtorBalanceAsOfDate(db.get(), asOf, ann, false), money("70"));

    // Nothing of it is a creditor's.
    EXPECT_EQ(errorOf([&] { cr.GetCreditorData(db.get(), asOf, values, labels, qdfCORTReport); }),
              VbErr::SubscriptOutOfRange);
}

// The signs are turned round on this side: a decrease of the liability account means more is owed,
// and an opening balance of -50 counts as 50 owed.
TEST_F(DebtorsCreditorsTest, creditorsAreOwedPerPayeeWithOpeningBalancesUnassigned)
{
    const qint32 loan = addAccount(QStringLiteral("Loan"), qdfATLiability, money("-50"));
    // The purchase below names the loan as its second account and raises the debt by 60.25,
    // whereas a transfer into the same account lowers it.
    const qint32 broker = addAccount(QStringLiteral("Broker"), qdfATInvestment);
    const qint32 dan = addPayee(QStringLiteral("Dan"));
    const qint32 eve = addPayee(QStringLiteral("Eve"));
    // Dan: borrowed 200, paid back 80 from checking.
    addTxn({.type = qdfTTDecrease, .account = loan, .date = day(1, 10), .total = money("200"), .payee = dan});
    // Brings Dan from 200 down to 120.
    addTxn({.type = qdfTTTransfer, .account = checking, .toAccount = loan, .date = day(2, 10), .total = money("80"),
            .payee = dan});
    // Eve: shares bought for 60.25 with money borrowed through the liability account.
    addTxn({.type = qdfTTBuy, .account = broker, .toAccount = loan, .date = day(3, 10), .total = money("60.25"),
            .payee = eve});
    // A split transaction's lines do not count, only plain rows.
    addSplitTxn({.type = qdfTTDecrease, .account = loan, .date = day(3, 11), .total = money("10"), .payee = dan},
                {{.type = qdfTTDecrease, .total = money("10"), .payee = eve}});

    // Dan 200 - 80 + 10 = 130, Eve 60.25, rest -(-50) = 50; total 240.25.
    EXPECT_EQ(cr.GetCreditorData(db.get(), asOf, values, labels, qdfCORTReport, &kinds), money("240.25"));
    // Dan's 130 includes the 10 of the split transaction's own row. Its line for Eve is left out;
    // otherwise she would stand at 70.25.
    EXPECT_EQ(entries(values, labels),
              (std::vector<std::string>{"Dan=130.00", "Eve=60.25", "=0.00", "Unassigned Creditors=50.00"}));
    EXPECT_EQ(kindsOf(kinds), (std::vector<Kind>{Kind::Figure, Kind::Figure, Kind::Blank, Kind::Figure}));
    // The separate total must agree with the one returned along with the entries.
    EXPECT_EQ(cr.TotalCreditorBalanceAsOfDate(db.get(), asOf), money("240.25"));
    // Payee 0 together with true asks for the part without a payee, here just the opening balance.
    EXPECT_EQ(cr.CreditorBalanceAsOfDate(db.get(), asOf, 0, true), money("50"));
}

// Ann has no transactions and so gets no entry. The report still puts the blank entry first,
// although no payee stands before it.
TEST_F(DebtorsCreditorsTest, openingBalanceAloneGivesTheUnassignedEntry)
{
    addAccount(QStringLiteral("Loans out"), qdfATCreditorRights, money("50"));
    addAccount(QStringLiteral("Loan"), qdfATLiability, money("-50"));
    addPayee(QStringLiteral("Ann"));

    EXPECT_EQ(cr.GetDebtorData(db.get(), asOf, values, labels, qdfCORTChart, &kinds), money("50"));
    EXPECT_EQ(entries(values, labels), (std::vector<std::string>{"Unassigned Debtors=50.00"}));
    EXPECT_EQ(cr.GetCreditorData(db.get(), asOf, values, labels, qdfCORTReport, &kinds), money("50"));
    EXPECT_EQ(entries(values, labels), (std::vector<std::string>{"=0.00", "Unassigned Creditors=50.00"}));
    EXPECT_EQ(kindsOf(kinds), (std::vector<Kind>{Kind::Blank, Kind::Figure}));
}

// Having no entries at all is reported as an error rather than as empty arrays, so a caller has to
// expect it as a normal outcome.
TEST_F(DebtorsCreditorsTest, nothingOwedRaisesSubscriptErrorAndKeepsTheArrays)
{
    const qint32 lent = addAccount(QStringLiteral("Loans out"), qdfATCreditorRights);
    const qint32 ann = addPayee(QStringLiteral("Ann"));
    addTxn({.type = qdfTTIncrease, .account = lent, .date = day(2, 2), .total = money("100"), .payee = ann});
    addTxn({.type = qdfTTDecrease, .account = lent, .date = day(2, 3), .total = money("100"), .payee = ann});
    // A marker put in beforehand shows whether the failing call touches the arrays.
    labels.redim(1);
    labels(1) = QStringLiteral("before");

    EXPECT_EQ(errorOf([&] { cr.GetDebtorData(db.get(), asOf, values, labels, qdfCORTReport, &kinds); }),
              VbErr::SubscriptOutOfRange);
    // Would fail if the call resized or cleared the labels before finding that there is nothing to
    // return.
    EXPECT_EQ(labels(1), QStringLiteral("before"));
}

TEST_F(DebtorsCreditorsTest, transactionOfAMissingAccountFails)
{
    const qint32 loan = addAccount(QStringLiteral("Loan"), qdfATLiability);
    const qint32 ann = addPayee(QStringLiteral("Ann"));
    // A row whose own account is gone (written with references off, as a damaged file has it).
    exec("PRAGMA foreign_keys=OFF");
    // The payee and the receiving account exist, so the missing account 99 is the only thing wrong
    // with this row.
    addTxn({.type = qdfTTTransfer, .account = 99, .toAccount = loan, .date = day(2, 2), .total = money("5"),
            .payee = ann});

    // Any error number will do; what matters is that the call does not return a sum as if the row
    // were sound.
    EXPECT_NE(errorOf([&] { cr.GetCreditorData(db.get(), asOf, values, labels, qdfCORTReport); }), 0);
}

}  // namespace
