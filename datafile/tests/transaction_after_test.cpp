// The transaction record operation after a write or delete: which balance and price calls it
// makes, and that the stored figures then equal a full recalculation.
#include "transaction_fixture.h"

namespace {

// The engine is checked in two ways: RecordingServices logs the balance and price calls that a
// write leads to, and other tests compare the stored figures with a full recalculation. Two
// accounts are needed so that a transaction can move or transfer between them.
class TransactionAfterTest : public QdfTransactionTest {
protected:
    void SetUp() override
    {
        QdfTransactionTest::SetUp();
        a = addAccount(QStringLiteral("A"), qdfATChecking, money("100"));
        b = addAccount(QStringLiteral("B"), qdfATSavings, money("50"));
    }
    // The part of a logged call that names an account. Numbers are given out when the accounts are
    // added, so the expected texts have to be built at run time.
    std::string acct(qint32 n) const { return "a" + std::to_string(n); }
    qint32 a = 0;
    qint32 b = 0;
};

TEST_F(TransactionAfterTest, plainFundWritesRecalculateFromOldAndNewKeys)
{
    // Created after SetUp has added the accounts, so the log starts with the writes made below.
    RecordingServices rec;
    const qint32 t = add({.type = qdfTTDecrease, .account = Variant::fromLong(a), .date = dateOf(3, 5),
                          .total = Variant(money("10"))});
    EXPECT_EQ(rec.calls, (std::vector<std::string>{"CB0 " + acct(a) + " o0 2024-03-05"}));

    // The steps edit one and the same row in turn, so their order matters. The move logs the old
    // account and date first, then the new ones; without the first call A would keep the effect of
    // a row it no longer has. Voiding and unvoiding leave the account and date alone, so one call
    // for B on 7 March is enough.
    struct Step {
        const char *what;
        TxnArgs args;
        std::vector<std::string> expected;
    } steps[] = {
        {"move to B", {.account = Variant::fromLong(b), .date = dateOf(3, 7)},
         {"CB0 " + acct(a) + " o0 2024-03-05", "CB0 " + acct(b) + " o0 2024-03-07"}},
        {"void", {.recordType = qdfTRTVoid}, {"CB0 " + acct(b) + " o0 2024-03-07"}},
        {"unvoid", {.recordType = qdfTRTCommon}, {"CB0 " + acct(b) + " o0 2024-03-07"}},
    };
    for (const Step &s : steps) {
        // The log accumulates, so it is emptied to compare the calls of this step alone.
        rec.calls.clear();
        edit(t, s.args);
        EXPECT_EQ(rec.calls, s.expected) << s.what;
    }
}

TEST_F(TransactionAfterTest, scheduledAndTemporaryRowsChangeNoFigure)
{
    // Both rows carry an account, a date and an amount like a plain one; the record type is what
    // keeps them out of the balances.
    RecordingServices rec;
    add({.type = qdfTTDecrease, .account = Variant::fromLong(a), .recordType = qdfTRTPaymentCalendar,
         .date = dateOf(3, 5), .total = Variant(money("10")), .frequency = 5, .order = qdfFTVOTNone});
    add({.type = qdfTTDecrease, .account = Variant::fromLong(a), .recordType = qdfTRTTempSplit,
         .date = dateOf(3, 5), .total = Variant(money("10")), .order = qdfFTVOTNone});
    EXPECT_EQ(rec.calls, std::vector<std::string>{});
}

TEST_F(TransactionAfterTest, editingABuyValuesQuantityBeforePrices)
{
    const qint32 invest = addInvestmentAccount(QStringLiteral("Broker"));
    const qint32 cash = cashAccountOf(invest);
    const qint32 stock = addInvestment(QStringLiteral("Stock"));
    RecordingServices rec;
    const qint32 t = add({.type = qdfTTBuy, .account = Variant::fromLong(invest), .item = Variant::fromLong(stock),
                          .date = dateOf(2, 1), .toAccount = Variant::fromLong(cash), .quantity = Variant(10.0),
                          .price = Variant(3.0), .total = Variant(money("30"))});
    // Drops the calls made by adding the buy, leaving those of the edit.
    rec.calls.clear();
    // The quantity goes from 10 to 15, and the holding's call below carries the difference, 5, not
    // the new quantity.
    edit(t, {.quantity = Variant(15.0)});
    // The holding and the cash account are each recalculated once, at the place of their first
    // call: the holding by its whole change of quantity, so that its value is rounded once.
    const std::string i = " i" + std::to_string(stock);
    EXPECT_EQ(rec.calls, (std::vector<std::string>{"CB3 " + acct(invest) + " 5" + i,
                                                   "CB0 " + acct(cash) + " o0 2024-02-01",
                                                   "UP1" + i + " 2024-02-01", "UP0 t" + std::to_string(t)}));
}

TEST_F(TransactionAfterTest, storedFiguresEqualFullRecalculationAfterEachStep)
{
    const qint32 t1 = add({.type = qdfTTIncrease, .account = Variant::fromLong(a), .date = dateOf(1, 3),
                           .total = Variant(money("40"))});
    const qint32 t2 = add({.type = qdfTTTransfer, .account = Variant::fromLong(a), .date = dateOf(1, 9),
                           .toAccount = Variant::fromLong(b), .total = Variant(money("-25"))});
    EXPECT_EQ(storedFigures(), fullFundRecalculation(qdfFTVOTByDate));
    // Moves the transfer from 9 January to before the 3 January deposit, which reverses their
    // order by date. Figures that build on that order have to be redone in A as well as in B.
    edit(t2, {.date = dateOf(1, 1)});
    EXPECT_EQ(storedFigures(), fullFundRecalculation(qdfFTVOTByDate));
    // Account and date change together: A has to lose the 40 and B has to gain it at the later
    // date.
    edit(t1, {.account = Variant::fromLong(b), .date = dateOf(2, 1)});
    EXPECT_EQ(storedFigures(), fullFundRecalculation(qdfFTVOTByDate));
    edit(t2, {.recordType = qdfTRTVoid});
    EXPECT_EQ(storedFigures(), fullFundRecalculation(qdfFTVOTByDate));
    remove(t1);
    EXPECT_EQ(storedFigures(), fullFundRecalculation(qdfFTVOTByDate));
    EXPECT_EQ(value("SELECT COUNT(*) FROM TransactionRecord WHERE TransactionRecordType=128").toLong(), 0);
}

TEST_F(TransactionAfterTest, failedWriteOfDeleteLeavesFileAsItWas)
{
    // The lines add up to the parent, -10 + -20 = -30, and the second moves its 20 to B, so both
    // accounts have other figures that a failed delete could disturb.
    const qint32 parent = addSplit({.type = qdfTTDecrease, .account = Variant::fromLong(a), .date = day(3, 1),
                                    .total = money("-30")},
                                   {{.type = qdfTTDecrease, .total = money("-10")},
                                    {.type = qdfTTTransfer, .toAccount = Variant::fromLong(b), .total = money("-20")}});
    (void)parent;
    qdf.CalcBalance(qdfCBTFundReCalcAllTransactionForAllAccount, db.get(), Variant::missing(), qdfFTVOTByDate);
    const qint32 plain = add({.type = qdfTTTransfer, .account = Variant::fromLong(a), .date = dateOf(3, 4),
                              .toAccount = Variant::fromLong(b), .total = Variant(money("-5"))});
    const std::string before = dump();
    // Fails the first write of the delete, then the second, and so on. When the outcome is "ok", k
    // has passed the number of writes the delete makes, so every point of failure has been tried.
    for (int k = 1;; ++k) {
        db::TestHooks::failWriteAt(k);
        const std::string outcome = raisedBy([&] { remove(plain); });
        // Turned off straight away, so that a failure still pending cannot hit a later write.
        db::TestHooks::failWriteAt(0);
        if (outcome == "ok")
            break;
        EXPECT_EQ(dump(), before) << "write " << k;
        // Ends the test if the delete still fails at k = 200, where the loop would otherwise run
        // on without end.
        ASSERT_LT(k, 200);
    }
    EXPECT_TRUE(field(plain, "TransactionRecordNumber").isEmpty());
    EXPECT_EQ(storedFigures(), fullFundRecalculation(qdfFTVOTByDate));
}

}  // namespace
