// Running balances of fund accounts (BalanceInfo and Account.Balance) as CalcBalance writes them:
// in the three register orders, from a start key, the refusals of CalcBalance, damaged rows, and
// its own transaction level nested in the caller's.
#include "qdfbookfixture.h"

#include <functional>

namespace {

// March 2024 of a household: checking pays and receives transfers in both directions, a split
// check sends a transfer line to savings, an investment account settles through checking, and a
// void and a scheduled row must not count. Numbers "", "1'0", "100", "101" and "99" sort as text.
class FundLedgerTest : public QdfBookTest {
protected:
    // Builds the ledger that the tests below work out by hand. Entry order, date order and number
    // order are deliberately different: the split of 3 March is entered after the transfers of 5
    // March, and the deposit of 2 March after both. Changing an amount, a date, a number or the
    // order of these calls changes the expected balances in nearly every test of this fixture.
    void SetUp() override
    {
        QdfBookTest::SetUp();
        checking = addAccount("Checking", qdfATChecking, money("1000"));
        // Has to stay the second account added: a case further down writes ToOrFundAccountNumber=2
        // in its SQL and means savings.
        savings = addAccount("Savings", qdfATSavings, money("500"));
        card = addAccount("Card", qdfATCreditCard);
        invest = addAccount("Broker", qdfATInvestment);

        t1 = addTransaction({.type = qdfTTDecrease, .account = checking, .date = day(3, 1), .number = "101",
                             .total = money("200")});
        // One transfer gives two running balances, one in each account: by date it takes checking
        // from 1000 to 950 and savings from 530 to 580. A stored balance is therefore identified
        // by transaction and account together.
        t2 = addTransaction({.type = qdfTTTransfer, .account = checking, .toAccount = savings, .date = day(3, 5),
                             .total = money("50")});
        t3 = addTransaction({.type = qdfTTTransfer, .account = savings, .toAccount = checking, .date = day(3, 5),
                             .number = "99", .total = money("20")});
        // The parent takes the whole 100 out of checking, so its two lines get no running balance
        // there. The transfer line counts once more, on the other side, as 30 into savings.
        split = addSplit({.type = qdfTTDecrease, .account = checking, .date = day(3, 3), .number = "100",
                          .total = money("100")},
                         {{.type = qdfTTDecrease, .total = money("70")},
                          {.type = qdfTTTransfer, .toAccount = savings, .total = money("30")}});
        // addSplit returns the parent's record number, and the lines follow it in the order they
        // are listed: the category line is split + 1 and the transfer line split + 2.
        categoryLine = split + 1;
        transferLine = split + 2;
        // Entered after the split but dated before it, so entry order and date order disagree. The
        // quote in the number makes it a key that must not break a comparison by number.
        t5 = addTransaction({.type = qdfTTIncrease, .account = checking, .date = day(3, 2), .number = "1'0",
                             .total = money("300")});
        // The void and the scheduled amounts, 999 and 888, are far larger than what surrounds
        // them, so counting either one by mistake would show in every later balance of checking.
        voided = addTransaction({.type = qdfTTDecrease, .account = checking, .date = day(3, 4),
                                 .total = money("999"), .recordType = qdfTRTVoid});
        scheduled = addTransaction({.type = qdfTTDecrease, .account = checking, .date = day(3, 6),
                                    .total = money("888"), .recordType = qdfTRTPaymentCalendar});
        // Checking stands on the receiving side here, yet the type decides the direction: a buy
        // takes 400 out of it, while the dividend below puts 25 in.
        buy = addTransaction({.type = qdfTTBuy, .account = invest, .toAccount = checking, .date = day(3, 7),
                              .total = money("400")});
        dividend = addTransaction({.type = qdfTTDivident, .account = invest, .toAccount = checking,
                                   .date = day(3, 8), .total = money("25")});
        // A reinvested dividend names no cash account, so it moves no fund balance. Its record
        // number is not kept because no expected figure mentions it.
        addTransaction({.type = qdfTTReinvestDivident, .account = invest, .date = day(3, 8), .total = money("10")});
        cardPurchase = addTransaction({.type = qdfTTDecrease, .account = card, .date = day(3, 2),
                                       .total = money("60")});
    }

    // The defaults pass each argument as missing and the order as none. A test that leaves one out
    // is thus asking for CalcBalance's treatment of an absent argument, not for some usual value.
    bool calc(qint32 type, const Variant &account = vMissing(), qint32 order = qdfFTVOTNone,
              const Variant &para = vMissing(), const Variant &item = vMissing())
    {
        return qdf.CalcBalance(type, db.get(), account, order, para, item);
    }

    qint32 checking = 0, savings = 0, card = 0, invest = 0;
    qint32 t1 = 0, t2 = 0, t3 = 0, split = 0, categoryLine = 0, transferLine = 0, t5 = 0;
    qint32 voided = 0, scheduled = 0, buy = 0, dividend = 0, cardPurchase = 0;
};

using Balances = std::map<qint32, Currency>;

// The three orders run one after the other on the same book, so each pass must also replace what
// the order before it stored: the transfer line of savings goes from 530 by date to 580 by number
// and 560 by entry order.
TEST_F(FundLedgerTest, writesRunningBalancesInEachOrder)
{
    // The maps hold one entry for each counted row and are compared whole, so a leftover or extra
    // stored row fails the test just as a wrong amount does.
    struct Case {
        const char *name;
        qint32 order;
        Balances checking;
        Balances savings;
    };
    // Worked by hand from the ledger above: the opening balance, then each counted row in turn.
    const Case cases[] = {
        {"by date", qdfFTVOTByDate,
         {{t1, money("800")}, {t5, money("1100")}, {split, money("1000")}, {t2, money("950")},
          {t3, money("970")}, {buy, money("570")}, {dividend, money("595")}},
         {{transferLine, money("530")}, {t2, money("580")}, {t3, money("560")}}},
        // "" < "1'0" < "100" < "101" < "99"; equal numbers by date.
        {"by number", qdfFTVOTByNumber,
         {{t2, money("950")}, {buy, money("550")}, {dividend, money("575")}, {t5, money("875")},
          {split, money("775")}, {t1, money("575")}, {t3, money("595")}},
         {{t2, money("550")}, {transferLine, money("580")}, {t3, money("560")}}},
        {"by entry order", qdfFTVOTByEntryOrder,
         {{t1, money("800")}, {t2, money("750")}, {t3, money("770")}, {split, money("670")},
          {t5, money("970")}, {buy, money("570")}, {dividend, money("595")}},
         {{t2, money("550")}, {t3, money("530")}, {transferLine, money("560")}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(calc(qdfCBTFundReCalcAllTransactionForAllAccount, vMissing(), c.order));
        EXPECT_EQ(runningBalances(checking), c.checking);
        EXPECT_EQ(runningBalances(savings), c.savings);
        // The card opens at zero and a purchase lowers it, so its running balance is negative: 0 -
        // 60 = -60.
        EXPECT_EQ(runningBalances(card), (Balances{{cardPurchase, money("-60")}}));
        // The buy and the dividend belong to the investment account, but running balances are kept
        // for the fund side alone, so it has no stored rows and its balance stays zero.
        EXPECT_EQ(runningBalances(invest), Balances{});
        // The current balance does not depend on the order.
        EXPECT_EQ(accountBalance(checking), money("595"));
        // 500 + 30 + 50 - 20 = 560, whichever of the three comes last in the order.
        EXPECT_EQ(accountBalance(savings), money("560"));
        EXPECT_EQ(accountBalance(card), money("-60"));
        EXPECT_EQ(accountBalance(invest), Currency());
    }
}

TEST_F(FundLedgerTest, accountWithoutTransactionsKeepsItsOpeningBalance)
{
    const qint32 cash = addAccount("Wallet", qdfATCash, money("42.5"));
    // The stored balance is made wrong first; otherwise the check for 42.5 could pass without the
    // recalculation having written anything.
    exec("UPDATE Account SET Balance=0 WHERE AccountNumber=?", {Variant::fromLong(cash)});

    EXPECT_TRUE(calc(qdfCBTFundReCalcAllTransaction, cash, qdfFTVOTByDate));

    EXPECT_EQ(runningBalances(cash), Balances{});
    EXPECT_EQ(accountBalance(cash), money("42.5"));
}

// An opening balance has no position in the register, so a change to it calls for the full rewrite
// of the account rather than one from a start key. The new opening balance of one ten-thousandth
// must survive each addition: 0.0001 + 30 + 50 - 20 = 60.0001.
TEST_F(FundLedgerTest, newOpeningBalanceMovesEveryRunningBalance)
{
    calc(qdfCBTFundReCalcAllTransactionForAllAccount, vMissing(), qdfFTVOTByDate);
    exec("UPDATE Account SET OpeningBalance=? WHERE AccountNumber=?",
         {Variant(money("0.0001")), Variant::fromLong(savings)});

    EXPECT_TRUE(calc(qdfCBTFundReCalcAllTransaction, savings, qdfFTVOTByDate));

    EXPECT_EQ(runningBalances(savings),
              (Balances{{transferLine, money("30.0001")}, {t2, money("80.0001")}, {t3, money("60.0001")}}));
    EXPECT_EQ(accountBalance(savings), money("60.0001"));
}

// A partial rewrite trusts the rows before its start key and rewrites only the rest: the last
// row before the start, stored 1000 too high here, stays so, and the rows from the start on
// continue from it.
TEST_F(FundLedgerTest, partialRewriteStartsAtTheKeyAndContinuesFromTheRowBefore)
{
    // lastBefore is the row that comes directly before the start key in the case's order. It
    // depends on the order as much as on the key, so a changed ledger row can require a different
    // one here.
    struct Case {
        const char *name;
        qint32 order;
        Variant start;
        qint32 lastBefore;
        Balances expected;   // checking
        Currency balance;
    };
    // By number from "101", for example, split is stored as 1775 instead of 775. The rewrite goes
    // on from there with t1 at 1775 - 200 = 1575 and t3 at 1575 + 20 = 1595, while t2 to t5 keep
    // their right figures. The key "1'" sorts before "1'0", so t5 is already part of the rewritten
    // rest and the dividend is the row before it.
    const Case cases[] = {
        // Every row of the start date is rewritten, also t2, which the order puts first.
        {"by date", qdfFTVOTByDate, Variant(day(3, 5)), split,
         {{t1, money("800")}, {t5, money("1100")}, {split, money("2000")}, {t2, money("1950")},
          {t3, money("1970")}, {buy, money("1570")}, {dividend, money("1595")}},
         money("1595")},
        {"by number", qdfFTVOTByNumber, Variant("101"), split,
         {{t2, money("950")}, {buy, money("550")}, {dividend, money("575")}, {t5, money("875")},
          {split, money("1775")}, {t1, money("1575")}, {t3, money("1595")}},
         money("1595")},
        {"by number from a key holding a quote", qdfFTVOTByNumber, Variant("1'"), dividend,
         {{t2, money("950")}, {buy, money("550")}, {dividend, money("1575")}, {t5, money("1875")},
          {split, money("1775")}, {t1, money("1575")}, {t3, money("1595")}},
         money("1595")},
        {"by entry order", qdfFTVOTByEntryOrder, Variant(t2), t1,
         {{t1, money("1800")}, {t2, money("1750")}, {t3, money("1770")}, {split, money("1670")},
          {t5, money("1970")}, {buy, money("1570")}, {dividend, money("1595")}},
         money("1595")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The full run clears the error that the case before left behind and stores the figures in
        // this case's order, on which the partial run then builds.
        calc(qdfCBTFundReCalcAllTransactionForAllAccount, vMissing(), c.order);
        exec("UPDATE BalanceInfo SET Balance=Balance+? WHERE TransactionRecordNumber=? AND AccountNumber=?",
             {Variant(money("1000")), Variant::fromLong(c.lastBefore), Variant::fromLong(checking)});

        EXPECT_TRUE(calc(qdfCBTFundReCalcTransaction, checking, c.order, c.start));

        EXPECT_EQ(runningBalances(checking), c.expected);
        // The account's balance carries the extra 1000 too, 1595 instead of 595: it is taken from
        // the last running balance and not summed afresh from the transactions.
        EXPECT_EQ(accountBalance(checking), c.balance);
    }
}

TEST_F(FundLedgerTest, partialRewriteFromBeforeTheFirstOrAfterTheLastTransaction)
{
    calc(qdfCBTFundReCalcAllTransactionForAllAccount, vMissing(), qdfFTVOTByDate);
    // Kept as the reference for both halves of the test; the second half only takes two entries
    // out of it.
    const Balances full = runningBalances(checking);

    // Before the first transaction: everything is rewritten from the opening balance.
    exec("UPDATE BalanceInfo SET Balance=0 WHERE AccountNumber=?", {Variant::fromLong(checking)});
    // No row lies before 1 January, so there is no stored figure to continue from. The walk has to
    // begin at the opening balance of 1000, not at one of the zeros just written.
    EXPECT_TRUE(calc(qdfCBTFundReCalcTransaction, checking, qdfFTVOTByDate, Variant(day(1, 1))));
    EXPECT_EQ(runningBalances(checking), full);

    // The last two transactions voided, the rewrite starting at the first of them: their rows
    // go and the balance is that of the last remaining row.
    setRecordType(buy, qdfTRTVoid);
    setRecordType(dividend, qdfTRTVoid);
    // No counted row is left from 7 March on. The walk has nothing to add, and the result has to
    // come from the row before the start: t3 at 970.
    EXPECT_TRUE(calc(qdfCBTFundReCalcTransaction, checking, qdfFTVOTByDate, Variant(day(3, 7))));
    Balances expected = full;
    expected.erase(buy);
    expected.erase(dividend);
    EXPECT_EQ(runningBalances(checking), expected);
    EXPECT_EQ(accountBalance(checking), money("970"));
}

// A write that moves a transaction off an account and to an earlier key at once, followed by
// the rewrites that start at each side's own position (the old account from the old key, the
// new one from the new key), leaves no row of it behind in the old account.
TEST_F(FundLedgerTest, rewriteFromTheOldKeyDropsTheRowOfATransactionMovedAwayAndEarlier)
{
    // oldSide lists the accounts the dividend leaves and newSide those it enters. Voiding it
    // enters none, so that list is empty in the second case.
    struct Case {
        const char *name;
        const char *change;          // of the dividend paid into checking on 8 March, number "zz"
        std::vector<qint32> oldSide;
        std::vector<qint32> newSide;
    };
    const Case cases[] = {
        {"paid into savings instead, a week earlier",
         "UPDATE TransactionRecord SET ToOrFundAccountNumber=2, TransactionDate='2024-03-01', "
         "TransactionNumber='' WHERE TransactionRecordNumber=?",
         {checking}, {savings}},
        {"voided and moved earlier", "UPDATE TransactionRecord SET TransactionRecordType=1, "
                                     "TransactionDate='2024-03-01', TransactionNumber='' "
                                     "WHERE TransactionRecordNumber=?",
         {checking}, {}},
    };
    // Entry order is left out because its key is the record number, which a change of date, number
    // or account does not move.
    for (const qint32 order : {qdfFTVOTByDate, qdfFTVOTByNumber}) {
        for (const Case &c : cases) {
            SCOPED_TRACE(c.name);
            SCOPED_TRACE(order);
            // Both the renumbering and the move are undone at the end of each pass, so every
            // combination of order and case starts from the same ledger.
            db::Workspace::BeginTrans();
            // "zz" sorts after all the other numbers, which makes the dividend the last row by
            // number as it already is by date. The change to an empty number is then a move to an
            // earlier key in that order too.
            exec("UPDATE TransactionRecord SET TransactionNumber='zz' WHERE TransactionRecordNumber=?",
                 {Variant::fromLong(dividend)});
            calc(qdfCBTFundReCalcAllTransactionForAllAccount, vMissing(), order);
            // The position at which the dividend was stored before the change. Afterwards its row
            // in TransactionRecord no longer shows this key, so it has to be given from here.
            const Variant oldKey = order == qdfFTVOTByDate ? Variant(day(3, 8)) : Variant("zz");
            exec(c.change, {Variant::fromLong(dividend)});
            const Variant newKey = order == qdfFTVOTByDate ? Variant(day(3, 1)) : Variant("");
            // After the change the dividend's own key, 1 March or "", lies before this start.
            // Picking stale balances by the transaction's present key would therefore miss its old
            // row in checking, which is the leftover this test looks for.
            for (const qint32 account : c.oldSide)
                calc(qdfCBTFundReCalcTransaction, account, order, oldKey);
            // For savings the dividend comes first by date at 500 + 25 = 525, and the three rows
            // after it rise by 25 to 555, 605 and 585. The rewrite must start at the new key,
            // since starting at the old one would leave those rows unchanged.
            for (const qint32 account : c.newSide)
                calc(qdfCBTFundReCalcTransaction, account, order, newKey);

            EXPECT_EQ(runningBalances(checking).count(dividend), 0u);
            // Goes further than the count above: the remaining figures have to match a full
            // recalculation as well, so the two partial rewrites together must amount to a
            // complete one.
            EXPECT_EQ(storedFigures(), fullFundRecalculation(order));
            db::Workspace::Rollback();
        }
    }
}

// Figures that are right are not written again: opening a large book costs reading it, not
// rewriting every running balance.
TEST_F(FundLedgerTest, recalculationOfRightFiguresWritesNothing)
{
    // Each start is the key of checking's first row in that order, so the partial run goes over
    // the whole account and still must find nothing to write.
    const struct {
        qint32 order;
        Variant start;
    } cases[] = {{qdfFTVOTByDate, Variant(day(3, 1))}, {qdfFTVOTByNumber, Variant("")},
                 {qdfFTVOTByEntryOrder, Variant::fromLong(t1)}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.order);
        calc(qdfCBTFundReCalcAllTransactionForAllAccount, vMissing(), c.order);
        const std::string figures = storedFigures();
        db::TestHooks::failWriteAt(1000000);   // only counts the writes
        calc(qdfCBTFundReCalcAllTransactionForAllAccount, vMissing(), c.order);
        calc(qdfCBTFundReCalcTransaction, checking, c.order, c.start);
        const int writes = db::TestHooks::writesSinceArmed();
        db::TestHooks::failWriteAt(0);
        EXPECT_EQ(0, writes);
        EXPECT_EQ(figures, storedFigures());
        // A run that did nothing at all would also count zero writes and leave the figures
        // unchanged. Comparing with a full recalculation shows that they are right as well.
        EXPECT_EQ(figures, fullFundRecalculation(c.order));
    }
}

// An unknown type is not an error: the call returns true, even with every other argument missing,
// as for -1. The argument checks that belong to the known types do not apply to it.
TEST_F(FundLedgerTest, unknownCalculationTypeChangesNothing)
{
    // Wrong balances are put in first, so that a type falling through to one of the real
    // recalculations would repair them and show up as a changed dump.
    exec("UPDATE Account SET Balance=0");
    const std::string before = dump();
    EXPECT_TRUE(calc(8, checking, qdfFTVOTByDate, Variant(day(3, 1))));
    EXPECT_TRUE(calc(-1));
    EXPECT_EQ(dump(), before);
    EXPECT_EQ(db::Workspace::Level(), 0);
}

// Uses the plain book fixture, because the ledger fixture would bring fund accounts with it. With
// none in the book, the full run has no account to work on and still returns true.
TEST_F(QdfBookTest, fullRunOverAFileOfInvestmentAccountsOnlyChangesNothing)
{
    // The opening balance is not zero, so treating this account as a fund account would store a
    // balance for it and change the dump.
    const qint32 invest = addAccount("Broker", qdfATInvestment, money("10"));
    addTransaction({.type = qdfTTReinvestDivident, .account = invest, .date = day(3, 8), .total = money("10")});
    const std::string before = dump();

    EXPECT_TRUE(qdf.CalcBalance(qdfCBTFundReCalcAllTransactionForAllAccount, db.get(), vMissing(), qdfFTVOTByNumber));

    EXPECT_EQ(dump(), before);
}

// A missing account or start key raises qdfENWantingPara, while one that is given but unusable,
// Null included, raises qdfENInvalidPara. The order is different: leaving it out means passing
// qdfFTVOTNone, which is itself a value, so that raises qdfENInvalidPara too.
TEST_F(FundLedgerTest, refusesBadArgumentsAndLeavesTheFileAsItWas)
{
    calc(qdfCBTFundReCalcAllTransactionForAllAccount, vMissing(), qdfFTVOTByDate);
    struct Case {
        const char *name;
        std::function<void()> call;
        const char *expected;
    };
    // What counts as a usable start key depends on the order: a date by date, a text by number, a
    // record number by entry order. An order of 3 lies beyond the three register orders and is
    // refused even for an investment calculation that has no use for it.
    const Case cases[] = {
        {"no database", [&] { qdf.CalcBalance(qdfCBTFundReCalcAllTransaction, nullptr, checking, 0); },
         "qdfENInvalidPara"},
        {"order out of range, also where unused", [&] { calc(qdfCBTInvestmentReCalcBalanceByAllTransaction, invest, 3); },
         "qdfENInvalidPara"},
        {"start key missing", [&] { calc(qdfCBTFundReCalcTransaction, checking, qdfFTVOTByDate); },
         "qdfENWantingPara"},
        {"order missing", [&] { calc(qdfCBTFundReCalcTransaction, checking, qdfFTVOTNone, Variant(day(3, 1))); },
         "qdfENInvalidPara"},
        {"account missing", [&] { calc(qdfCBTFundReCalcAllTransaction, vMissing(), qdfFTVOTByDate); },
         "qdfENWantingPara"},
        {"order missing for all accounts", [&] { calc(qdfCBTFundReCalcAllTransactionForAllAccount); },
         "qdfENInvalidPara"},
        {"account of letters", [&] { calc(qdfCBTFundReCalcAllTransaction, "abc", qdfFTVOTByDate); },
         "qdfENInvalidPara"},
        {"account Null", [&] { calc(qdfCBTFundReCalcAllTransaction, vNull(), qdfFTVOTByDate); },
         "qdfENInvalidPara"},
        {"no such account", [&] { calc(qdfCBTFundReCalcAllTransaction, 99, qdfFTVOTByDate); },
         "qdfENInvalidPara"},
        {"investment account", [&] { calc(qdfCBTFundReCalcAllTransaction, invest, qdfFTVOTByDate); },
         "qdfENInvalidPara"},
        {"start date that is no date", [&] { calc(qdfCBTFundReCalcTransaction, checking, qdfFTVOTByDate, "soon"); },
         "qdfENInvalidPara"},
        {"start number Null", [&] { calc(qdfCBTFundReCalcTransaction, checking, qdfFTVOTByNumber, vNull()); },
         "qdfENInvalidPara"},
        {"start record of letters",
         [&] { calc(qdfCBTFundReCalcTransaction, checking, qdfFTVOTByEntryOrder, "first"); }, "qdfENInvalidPara"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const std::string before = dump();
        EXPECT_EQ(raisedBy(c.call), c.expected);
        EXPECT_EQ(dump(), before);
        // A refusal must not leave a transaction level open, or the next case would run inside it.
        EXPECT_EQ(db::Workspace::Level(), 0);
    }
}

// Rows that no write of the program makes: the walk stops at them and nothing it wrote stays.
TEST_F(FundLedgerTest, damagedRowsRaiseFatalErrorAndLeaveTheFileAsItWas)
{
    // The account is the one whose own walk meets the damaged row. For both split cases that is
    // savings, since the transfer line reaches it from the other side and depends on its link row
    // and its parent.
    struct Case {
        const char *name;
        std::function<void()> damage;
        qint32 account;
    };
    const Case cases[] = {
        {"split line without its link row",
         [&] { exec("DELETE FROM SplitTransactionInfo WHERE SplitTransactionRecordNumber=?",
                    {Variant::fromLong(transferLine)}); },
         savings},
        {"split parent without account",
         [&] { exec("UPDATE TransactionRecord SET AccountNumber=NULL WHERE TransactionRecordNumber=?",
                    {Variant::fromLong(split)}); },
         savings},
        {"buy on a fund account's own side",
         [&] { exec("UPDATE TransactionRecord SET TransactionType=? WHERE TransactionRecordNumber=?",
                    {Variant::fromLong(qdfTTBuy), Variant::fromLong(t1)}); },
         checking},
        {"increase on the other side",
         [&] { exec("UPDATE TransactionRecord SET TransactionType=? WHERE TransactionRecordNumber=?",
                    {Variant::fromLong(qdfTTIncrease), Variant::fromLong(t3)}); },
         checking},
        {"reinvested dividend paid into a fund account",
         [&] { exec("UPDATE TransactionRecord SET TransactionType=? WHERE TransactionRecordNumber=?",
                    {Variant::fromLong(qdfTTReinvestDivident), Variant::fromLong(dividend)}); },
         checking},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        db::Workspace::BeginTrans();   // each case's damage is undone afterwards
        c.damage();
        // Taken after the damage, so the comparison asks whether the failed run changed anything,
        // not whether the damage is still there.
        const std::string before = dump();
        for (const qint32 order : {qdfFTVOTByDate, qdfFTVOTByNumber, qdfFTVOTByEntryOrder}) {
            EXPECT_EQ(raisedBy([&] { calc(qdfCBTFundReCalcAllTransaction, c.account, order); }), "qdfENFatalErr");
            // The full run also passes through accounts whose rows are sound. The dump below must
            // show nothing of what it may have stored for them before the error.
            EXPECT_EQ(raisedBy([&] { calc(qdfCBTFundReCalcAllTransactionForAllAccount, vMissing(), order); }),
                      "qdfENFatalErr");
            EXPECT_EQ(dump(), before);
        }
        // Six refused calls later, only the level opened by this loop remains: each call has
        // closed its own and left the caller's alone.
        EXPECT_EQ(db::Workspace::Level(), 1);
        db::Workspace::Rollback();
    }
}

// ---- The transaction level of its own ----

TEST_F(FundLedgerTest, failedWriteInsideTheCallerTransactionUndoesOnlyTheRecalculation)
{
    // Starting from right figures keeps the later count of writes small and exact, because only
    // the rows touched by the new transfer differ.
    calc(qdfCBTFundReCalcAllTransactionForAllAccount, vMissing(), qdfFTVOTByDate);
    const std::string beforeOutermost = dump();

    // What the transaction operation does: its own write, then the recalculation inside its level.
    db::Workspace::BeginTrans();
    // Dated 4 March, the transfer falls between the split and t2. Checking stands at 1000 after
    // the split, so the new row gets 1005 and each counted row after it rises by 5.
    const qint32 added = addTransaction({.type = qdfTTTransfer, .account = savings, .toAccount = checking,
                                         .date = day(3, 4), .number = "7", .total = money("5")});
    // The state a failed recalculation must return to: the caller's new transaction is in it, but
    // no changed balance yet.
    const std::string afterOwnWrite = dump();
    int writes = 0;
    // Lets the first write fail, then the second, and so on until a run needs fewer than k writes
    // and goes through. With three writes, k = 1, 2 and 3 fail and k = 4 succeeds, hence the count
    // k - 1. The limit of 100 stops the loop if no run ever succeeds.
    for (int k = 1;; ++k) {
        ASSERT_LT(k, 100) << "the recalculation never went through";
        db::TestHooks::failWriteAt(k);
        const std::string result =
            raisedBy([&] { calc(qdfCBTFundReCalcTransaction, checking, qdfFTVOTByDate, Variant(day(3, 4))); });
        // Disarmed before anything else happens, so the failure can hit only the recalculation and
        // not the steps that follow it.
        db::TestHooks::failWriteAt(0);
        if (result == "ok") {
            writes = k - 1;
            break;
        }
        EXPECT_EQ(result, std::to_string(db::Err::WriteFailed)) << "write " << k;
        EXPECT_EQ(dump(), afterOwnWrite) << "after a failure of write " << k;
        EXPECT_EQ(db::Workspace::Level(), 1) << "the caller's level must stay open";
    }
    // The rows whose balance changes (the new transfer and those after it) go in one delete and
    // come back in one insert; then the account.
    EXPECT_EQ(writes, 3);
    EXPECT_EQ(runningBalances(checking).at(added), money("1005"));

    // The caller's rollback takes the recalculation with it.
    db::Workspace::Rollback();
    // The recalculation that succeeded was nested in the caller's level, so its writes are not
    // final until that level commits, and they go together with the new transfer.
    EXPECT_EQ(dump(), beforeOutermost);
}

// Here no caller holds a level, so the full run's own one is the outermost. A failure at any
// write, also one in a later account, must take back the accounts already done.
TEST_F(FundLedgerTest, failureInAnyAccountOfAFullRunUndoesTheAccountsBeforeIt)
{
    // Stored balances that a full run will change in every account.
    exec("UPDATE BalanceInfo SET Balance=0");
    exec("UPDATE Account SET Balance=0");
    const std::string before = dump();
    for (int k = 1;; ++k) {
        ASSERT_LT(k, 100) << "the recalculation never went through";
        db::TestHooks::failWriteAt(k);
        const std::string result =
            raisedBy([&] { calc(qdfCBTFundReCalcAllTransactionForAllAccount, vMissing(), qdfFTVOTByNumber); });
        db::TestHooks::failWriteAt(0);
        if (result == "ok")
            break;
        EXPECT_EQ(result, std::to_string(db::Err::WriteFailed)) << "write " << k;
        // Besides being the check itself, this is what lets the loop go on: every attempt starts
        // from the same zeroed figures and so has the same writes to make.
        EXPECT_EQ(dump(), before) << "after a failure of write " << k;
        EXPECT_EQ(db::Workspace::Level(), 0);
    }
    // Card's balance was set to zero above, so -60 shows that the run which went through has
    // really stored its figures.
    EXPECT_EQ(accountBalance(card), money("-60"));
}

}  // namespace
