// Upcoming bills and deposits: scheduled transactions due in a range, as rows of six texts.
#include "payeebookfixture.h"

#include <QStringList>

namespace {

// Checks GetUpcomingBillsData, which turns the schedules due in a date range into six parallel
// text arrays. SetUp fills the book with accounts, a payee and categories, each test adds its own
// schedules, and build() runs the call and joins every row into one string to compare. The arrays
// are members, so they keep their contents between calls of one test, which lets a test see
// whether a failed call touched them.
class UpcomingBillsTest : public PayeeBookTest {
protected:
    void SetUp() override
    {
        // The base fixture goes first, since the records below are added to the book it provides.
        PayeeBookTest::SetUp();
        checking = addAccount(QStringLiteral("Checking"), qdfATChecking);
        savings = addAccount(QStringLiteral("Savings"), qdfATSavings);
        broker = addAccount(QStringLiteral("Broker"), qdfATInvestment);
        landlord = addPayee(QStringLiteral("Landlord"));
        rent = addCategory(QStringLiteral("Rent"));
        salary = addCategory(QStringLiteral("Salary"), qdfCTIncome);
        food = addCategory(QStringLiteral("Food"));
        groceries = addSubCategory(food, QStringLiteral("Groceries"));
    }

    // The rows as "date|frequency|payee|account|category|amount".
    std::vector<std::string> build(const QDate &from, const QDate &to, bool bills, bool deposits)
    {
        // An error raised here leaves build() before any row is read, so errorOf receives it
        // unchanged.
        cr.GetUpcomingBillsData(db.get(), from, to, dates, frequencies, payees, accounts, categories, amounts, bills,
                                deposits);
        std::vector<std::string> rows;
        // The bound of dates serves all six arrays, which are filled to the same length and count
        // from 1.
        for (int k = 1; k <= dates.upperBound(); ++k) {
            rows.push_back(QStringList{dates(k), frequencies(k), payees(k), accounts(k), categories(k), amounts(k)}
                               .join(QLatin1Char('|'))
                               .toStdString());
        }
        return rows;
    }

    qint32 checking = 0, savings = 0, broker = 0, landlord = 0, rent = 0, salary = 0, food = 0, groceries = 0;
    QdcrLabels dates, frequencies, payees, accounts, categories, amounts;
};

TEST_F(UpcomingBillsTest, listsSchedulesDueInTheRangeAsBillsOrDeposits)
{
    addSchedule({.type = qdfTTDecrease, .account = checking, .date = day(3, 5), .total = money("100"),
                 .payee = landlord, .category = rent},
                qdfFTMonthly);
    addSchedule({.type = qdfTTIncrease, .account = checking, .date = day(3, 5), .total = money("2500"),
                 .category = salary},
                qdfFTWeekly);
    // The interval 3 turns the monthly frequency into "Every 3 months". Dated 3/1, this row also
    // shows that the first day of the range is included.
    addSchedule({.type = qdfTTTransfer, .account = savings, .toAccount = checking, .date = day(3, 1),
                 .total = money("50"), .category = food, .subCategory = groceries},
                qdfFTMonthly, 3);
    // Due at 15:00 on the last day, it is still listed: the range covers that day to its end. The
    // account shown is Savings, where the cash comes from, not Broker.
    addSchedule({.type = qdfTTBuy, .account = broker, .toAccount = savings, .date = day(3, 31), .time = QTime(15, 0),
                 .total = money("1234.5")},
                qdfFTOnlyOnce);
    // With no cash account the account text stays empty, and a sub-category without its category
    // gives no category text either.
    addSchedule({.type = qdfTTBuy, .account = broker, .date = day(3, 20), .total = money("10"),
                 .subCategory = groceries},
                qdfFTOnlyOnce);
    // A reinvestment counts as a deposit: its amount is listed as positive 7.25.
    addSchedule({.type = qdfTTReinvestDivident, .account = broker, .toAccount = savings, .date = day(3, 21),
                 .total = money("7.25")},
                qdfFTOnlyOnce);
    // Neither is listed: due after the range, or not scheduled at all.
    addSchedule({.type = qdfTTDecrease, .account = checking, .date = day(4, 1), .total = money("1")}, qdfFTMonthly);
    addTxn({.type = qdfTTDecrease, .account = checking, .date = day(3, 10), .total = money("1")});

    // A transfer names the account the money goes to, as the register does, whatever category
    // the row carries.
    const std::string transfer = "3/1/2024|Every 3 months||Savings|Transfer to Checking|-50.00";
    const std::string rentBill = "3/5/2024|Monthly|Landlord|Checking|Rent|-100.00";
    const std::string pay = "3/5/2024|Weekly||Checking|Salary|2,500.00";
    const std::string buyWithoutCash = "3/20/2024|Only Once||||-10.00";
    const std::string reinvest = "3/21/2024|Only Once||Savings||7.25";
    const std::string buy = "3/31/2024|Only Once||Savings||-1,234.50";
    // The sign of the amount splits the rows: the four negative ones are bills, the two positive
    // ones deposits, and with both flags all six come in date order. The two rows of 3/5 stand in
    // the order they were added.
    const struct {
        bool bills, deposits;
        std::vector<std::string> expected;
    } cases[] = {
        {true, true, {transfer, rentBill, pay, buyWithoutCash, reinvest, buy}},
        {true, false, {transfer, rentBill, buyWithoutCash, buy}},
        {false, true, {pay, reinvest}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << "bills " << c.bills << ", deposits " << c.deposits);
        EXPECT_EQ(build(day(3, 1), day(3, 31), c.bills, c.deposits), c.expected);
    }
}

TEST_F(UpcomingBillsTest, nothingKeptRaisesSubscriptErrorAndKeepsTheArrays)
{
    addSchedule({.type = qdfTTIncrease, .account = checking, .date = day(3, 5), .total = money("9")}, qdfFTMonthly);
    // Fills one array beforehand, so that the checks at the end can tell an untouched array from a
    // cleared one.
    dates.redim(1);
    dates(1) = QStringLiteral("before");

    // The only schedule due in March is an income, so asking for bills alone leaves no row.
    EXPECT_EQ(errorOf([&] { build(day(3, 1), day(3, 31), true, false); }), VbErr::SubscriptOutOfRange);
    // Only the stored due date counts: the monthly schedule of 3/5 is not carried forward to 4/5,
    // so April is empty.
    EXPECT_EQ(errorOf([&] { build(day(4, 1), day(4, 30), true, true); }), VbErr::SubscriptOutOfRange);
    EXPECT_EQ(dates.upperBound(), 1);
    EXPECT_EQ(dates(1), QStringLiteral("before"));
}

TEST_F(UpcomingBillsTest, dueOnTheLastValidDateShowsNoDate)
{
    addSchedule({.type = qdfTTDecrease, .account = checking, .date = qdf.qdfMaxDate(), .total = money("9")},
                qdfFTAnnually);

    // The row is still listed with its other texts; only the date text before the first bar is
    // empty.
    EXPECT_EQ(build(day(12, 1, 9999), qdf.qdfMaxDate(), true, true),
              (std::vector<std::string>{"|Yearly||Checking||-9.00"}));
}

TEST_F(UpcomingBillsTest, missingPayeeFails)
{
    // Must come before the insert: with foreign keys enforced, the row naming payee 77, which the
    // test never adds, would be refused.
    exec("PRAGMA foreign_keys=OFF");
    addSchedule({.type = qdfTTDecrease, .account = checking, .date = day(3, 5), .total = money("9"), .payee = 77},
                qdfFTMonthly);

    // A payee number without a record raises an error, unlike a schedule that names no payee,
    // whose payee text is just empty.
    EXPECT_EQ(errorOf([&] { build(day(3, 1), day(3, 31), true, true); }), db::Err::NoCurrentRecord);
}

}  // namespace
