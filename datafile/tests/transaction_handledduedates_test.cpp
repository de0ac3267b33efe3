// Ticking the handled due dates of a scheduled transaction.
#include "transaction_fixture.h"

namespace {

// Ticks and unticks due dates of one scheduled transaction and counts the rows this leaves in
// CheckInfo. SetUp creates the schedule, running from March 1 to June 1, and tick makes one call
// and returns the error it raised, or "ok". The tests cover the limits of the schedule, calls that
// must be refused, and the clean-up when the transaction is deleted.
class HandledDueDatesTest : public QdfTransactionTest {
protected:
    void SetUp() override
    {
        QdfTransactionTest::SetUp();
        account = addAccount(QStringLiteral("A"), qdfATChecking);
        scheduled = add({.type = qdfTTDecrease, .account = Variant::fromLong(account),
                         .recordType = qdfTRTPaymentCalendar, .date = dateOf(3, 1), .total = Variant(money("5")),
                         .frequency = 5, .lastDue = dateOf(6, 1)});
    }
    qint64 ticks() { return value("SELECT COUNT(*) FROM CheckInfo").toLong(); }
    // Setting and clearing a tick both use the edit mode; the check value tells them apart.
    std::string tick(const Variant &number, const Variant &date, const Variant &check, qint32 mode = qdfMTRTEdit)
    {
        return raisedBy([&] { qdf.ModifyCheckInfoTableRecord(mode, db.get(), number, date, check); });
    }
    qint32 account = 0;
    qint32 scheduled = 0;
};

TEST_F(HandledDueDatesTest, ticksDatesInsideTheScheduleOnly)
{
    const Variant n = Variant::fromLong(scheduled);
    // Both ends of the schedule count as inside, and the day before the first and the day after
    // the last are refused.
    struct Case {
        Variant date;
        std::string expected;
    } cases[] = {
        {dateOf(3, 1), "ok"}, {dateOf(6, 1), "ok"}, {dateOf(3, 10), "ok"},
        {dateOf(2, 29), "qdfENInvalidPara"}, {dateOf(6, 2), "qdfENInvalidPara"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(tick(n, c.date, Variant(true)), c.expected) << c.date.debugString().toStdString();
    EXPECT_EQ(ticks(), 3);
    // Ticking a date twice is accepted but adds no second row.
    EXPECT_EQ(tick(n, dateOf(3, 1), Variant(true)), "ok");
    EXPECT_EQ(ticks(), 3);
    EXPECT_EQ(tick(n, dateOf(3, 1), Variant(false)), "ok");
    // April 1 was never ticked, so clearing it succeeds and removes nothing; the count falls from
    // 3 to 2 through March 1 alone.
    EXPECT_EQ(tick(n, dateOf(4, 1), Variant(false)), "ok");
    EXPECT_EQ(ticks(), 2);
}

TEST_F(HandledDueDatesTest, refusesBadCallsWithoutChangingTicks)
{
    const qint32 plain = addTransaction({.account = Variant::fromLong(account), .date = day(3, 1)});
    // Marked as scheduled but without a row in PaymentCalendar, which is reported as a fatal error
    // and not as a bad argument.
    const qint32 orphan = addTransaction({.account = Variant::fromLong(account), .date = day(3, 1),
                                          .recordType = qdfTRTPaymentCalendar});
    const Variant n = Variant::fromLong(scheduled);
    // The calls are made while this table is built, so the count at the end covers them all.
    struct Case {
        const char *what;
        std::string outcome, expected;
    } cases[] = {
        {"new", tick(Variant::missing(), Variant::missing(), Variant::missing(), qdfMTRTNew), "qdfENInvalidPara"},
        {"no check", tick(n, dateOf(3, 1), Variant::missing()), "qdfENWantingPara"},
        {"null check", tick(n, dateOf(3, 1), Variant::null()), "qdfENInvalidPara"},
        {"plain", tick(Variant::fromLong(plain), dateOf(3, 1), Variant(true)), "qdfENInvalidPara"},
        {"no schedule row", tick(Variant::fromLong(orphan), dateOf(3, 1), Variant(true)), "qdfENFatalErr"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(c.outcome, c.expected) << c.what;
    EXPECT_EQ(ticks(), 0);
}

TEST_F(HandledDueDatesTest, deletingScheduledTransactionDropsItsTicks)
{
    tick(Variant::fromLong(scheduled), dateOf(4, 1), Variant(true));
    // Removes the schedule row along with the ticks, as the two counts below confirm.
    remove(scheduled, qdfFTVOTNone);
    EXPECT_EQ(ticks(), 0);
    EXPECT_EQ(value("SELECT COUNT(*) FROM PaymentCalendar").toLong(), 0);
}

}  // namespace
