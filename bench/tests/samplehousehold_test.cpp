// The sample file reads like one household's: each classification item marks only what fits
// it, the family's food costs what a family of five eats, every schedule of the payment calendar
// is there in the history at its frequency and for its amount, fees, the house's value and the
// moves between the household's accounts are round, rows are reconciled up to each account's
// last statement, the wallet is filled at the ATM and spent, each investment account trades its
// own securities a few times a year, and dividends pay what shares pay, on fixed days; glasses and
// lenses come from the optician a few times a year, and the garden is bought for in its growing
// season. And its money adds up: it keeps a tenth to a third of what it earns, every account holds
// and pays for what fits its purpose, savings are drawn for a named purpose and money goes round
// no circle, the house changes by its revaluation and named improvements, and shares split only
// when held.
#include "booktestsupport.h"

#include "qdfenums.h"

#include <QDate>
#include <QStringList>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <set>
#include <utility>
#include <vector>

namespace {

using booktest::count;
using booktest::dateOf;
using booktest::dayEndBalances;
using booktest::openRaw;
using booktest::quoted;
using booktest::rows;
using booktest::kRoutineInTown;
using booktest::kRowsAsSeen;
using booktest::kUnit;
using booktest::matchesAny;

unsigned monthBit(int month)
{
    return 1u << month;
}

unsigned months(std::initializer_list<int> list)
{
    unsigned bits = 0;
    for (int month : list)
        bits |= monthBit(month);
    return bits;
}

const unsigned kAnyMonth = months({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12});

// The payment calendar's next due date, as its pane steps a schedule: days added; twice a month,
// a day up to the 15th gives the day 15 later (at most the month's last day), a later day the
// day 15 lower in the next month (at most the 15th); months and years keep the day, or take the
// last day of a month without it.
QDate nextDueDate(const QDate &date, int frequency, int n)
{
    switch (frequency) {
    case qdfFTDaily: return date.addDays(n);
    case qdfFTWeekly: return date.addDays(7 * n);
    case qdfFTBiweekly: return date.addDays(14);
    case qdfFTEveryFourWeeks: return date.addDays(28);
    case qdfFTSemimonthly:
        if (date.day() <= 15) {
            const QDate later = date.addDays(15);
            return later.month() == date.month() ? later : QDate(date.year(), date.month(), date.daysInMonth());
        } else {
            const QDate next = QDate(date.year(), date.month(), 1).addMonths(1);
            return QDate(next.year(), next.month(), std::min(date.day() - 15, 15));
        }
    case qdfFTMonthly: return date.addMonths(n);
    case qdfFTBimonthly: return date.addMonths(2);
    case qdfFTQuarterly: return date.addMonths(3 * n);
    case qdfFTEveryFourMonths: return date.addMonths(4);
    case qdfFTSemiannually: return date.addMonths(6);
    case qdfFTAnnually: return date.addYears(n);
    case qdfFTBiannually: return date.addYears(2);
    default: return {};
    }
}

TEST(CalendarStepTest, stepsAsThePaymentCalendarDoes)
{
    struct Case {
        QDate from;
        int frequency;
        int n;
        QDate to;
    };
    const Case cases[] = {
        {QDate(2023, 3, 10), qdfFTSemimonthly, 1, QDate(2023, 3, 25)},
        {QDate(2023, 3, 20), qdfFTSemimonthly, 1, QDate(2023, 4, 5)},
        {QDate(2023, 3, 31), qdfFTSemimonthly, 1, QDate(2023, 4, 15)},
        {QDate(2023, 2, 14), qdfFTSemimonthly, 1, QDate(2023, 2, 28)},
        {QDate(2023, 12, 20), qdfFTSemimonthly, 1, QDate(2024, 1, 5)},
        {QDate(2024, 1, 31), qdfFTMonthly, 1, QDate(2024, 2, 29)},
        {QDate(2024, 2, 29), qdfFTAnnually, 1, QDate(2025, 2, 28)},
        {QDate(2024, 1, 1), qdfFTDaily, 3, QDate(2024, 1, 4)},
        {QDate(2024, 1, 1), qdfFTQuarterly, 2, QDate(2024, 7, 1)},
    };
    for (const Case &c : cases)
        EXPECT_EQ(c.to, nextDueDate(c.from, c.frequency, c.n)) << c.from.toString(Qt::ISODate).toStdString();
}

TEST_P(SampleBookTest, classificationItemsMarkOnlyWhatFitsThem)
{
    std::shared_ptr<db::Database> book = openRaw(path());
    // Each item a row carries, with the row's category, payee and month.
    const QString tagged = QStringLiteral(
        "SELECT CL.ClassificationName, I.ClassificationItemName, IFNULL(S.ClassificationSubItemName, ''), "
        "C.CategoryName || IFNULL(': ' || SC.SubCategoryName, ''), IFNULL(P.PayeeName, ''), "
        "CAST(strftime('%m', R.SeenDate) AS INTEGER) FROM ("
        "SELECT *, Classification1ItemNumber AS item, Classification1SubItemNumber AS sub FROM (%1) UNION ALL "
        "SELECT *, Classification2ItemNumber, Classification2SubItemNumber FROM (%1)) R "
        "JOIN ClassificationItem I ON I.ClassificationItemNumber=R.item "
        "JOIN Classification CL ON CL.ClassificationNumber=I.ClassificationNumber "
        "LEFT JOIN ClassificationSubItem S ON S.ClassificationSubItemNumber=R.sub "
        "JOIN Category C ON C.CategoryNumber=R.CategoryNumber "
        "LEFT JOIN SubCategory SC ON SC.SubCategoryNumber=R.SubCategoryNumber "
        "LEFT JOIN Payee P ON P.PayeeNumber=R.SeenPayee")
                               .arg(QLatin1String(kRowsAsSeen));
    struct Fit {
        const char *classification;
        const char *item;
        const char *subItem;   // nullptr: any, or none
        QStringList categories;
        unsigned months;
        const char *payee;     // nullptr: any
    };
    const QStringList forAParent = {"Clothing*", "Personal Care*", "Healthcare*", "Insurance: Life", "Job Expense*",
                                    "Leisure: Sporting Events", "Leisure: Sports Goods"};
    const QStringList forAChild = {"Childcare*", "Education*", "Clothing*", "Personal Care: Hair", "Healthcare*",
                                   "Leisure: Toys & Games", "Leisure: Sports Goods", "Leisure: Sporting Events",
                                   "Miscellaneous: Allowance", "Gifts", "Other Income: Gifts Received"};
    const QStringList anniversary = {"Gifts", "Food: Dining Out", "Leisure: Theatre*"};
    const QStringList onATrip = {"Holidays*",       "Food: Dining Out",         "Food: Groceries",
                                 "Vehicles: Gas/Petrol", "Leisure: Films & Video Rentals", "Leisure: Sporting Events",
                                 "Gifts"};
    const Fit fits[] = {
        // Wages are for their earner.
        {"Family Member", "Parents", "Dad", {"Wages & Salary*"}, kAnyMonth, "Northwind Traders"},
        {"Family Member", "Parents", "Mum", {"Wages & Salary*"}, kAnyMonth, "Contoso Consulting"},
        {"Family Member", "Parents", nullptr, forAParent, kAnyMonth, nullptr},
        {"Family Member", "Children", nullptr, forAChild, kAnyMonth, nullptr},
        {"Family Member", "Grandparents", nullptr, {"Gifts"}, kAnyMonth, nullptr},
        {"Family Member", "Pets", nullptr, {"Pet Care*"}, kAnyMonth, nullptr},
        {"Project", "Home Renovation", "Garden", {"Hobbies: Garden"}, kAnyMonth, nullptr},
        {"Project", "Home Renovation", "Kitchen", {"Household: Home Improvements", "Household: Furnishings"}, kAnyMonth,
         nullptr},
        {"Project", "Home Renovation", "Bathroom", {"Household: Home Improvements"}, kAnyMonth, nullptr},
        {"Project", "Home Renovation", "", {"Household: Home Improvements", "Household: Furnishings"}, kAnyMonth,
         nullptr},
        {"Project", "Holiday Trips", "Summer", onATrip, months({5, 6, 7, 8, 9}), nullptr},
        {"Project", "Holiday Trips", "Winter", onATrip, months({11, 12, 1, 2, 3}), nullptr},
        {"Project", "Holiday Trips", "Winter", {"Clothing: Ski Wear"}, months({11, 12, 1, 2}), nullptr},
        {"Project", "Holiday Trips", "", {"Holidays*"}, kAnyMonth, nullptr},
        {"Project", "Side Business", nullptr, {"Side Business*", "Business Costs*", "Subscriptions: Software"}, kAnyMonth,
         nullptr},
        {"Project", "Wedding Anniversary", nullptr, anniversary, months({6}), nullptr},
    };
    const std::vector<QStringList> all = rows(*book, tagged);
    std::map<QString, int> misfits;
    std::set<QString> itemsUsed;
    for (const QStringList &row : all) {
        const QString &classification = row[0];
        const QString &item = row[1];
        const QString &subItem = row[2];
        const QString &category = row[3];
        const QString &payee = row[4];
        const unsigned month = monthBit(row[5].toInt());
        itemsUsed.insert(classification + QLatin1String(": ") + item);
        const bool fitting = std::any_of(std::begin(fits), std::end(fits), [&](const Fit &fit) {
            return classification == QLatin1String(fit.classification) && item == QLatin1String(fit.item)
                && (!fit.subItem || subItem == QLatin1String(fit.subItem)) && (fit.months & month)
                && (!fit.payee || payee == QLatin1String(fit.payee))
                && matchesAny(category, fit.categories);
        });
        if (!fitting)
            ++misfits[QStringLiteral("%1: %2 / %3 on %4 (%5, month %6)")
                          .arg(classification, item, subItem, category, payee, row[5])];
    }
    EXPECT_GE(all.size(), 300u);
    EXPECT_GE(itemsUsed.size(), 8u);
    for (const auto &[misfit, times] : misfits)
        ADD_FAILURE() << misfit.toStdString() << " x" << times;
    // The wages are always their earner's, so "Who the Money Goes To" shows whose pay it was.
    EXPECT_EQ(0, count(*book, QStringLiteral("SELECT COUNT(*) FROM TransactionRecord T JOIN Category C USING "
                                             "(CategoryNumber) WHERE C.CategoryName='Wages & Salary' AND "
                                             "T.TransactionRecordType=0 AND T.Classification1ItemNumber IS NULL")));
}

TEST_P(SampleBookTest, familyOfFiveEatsForAFamilyOfFiveEveryMonth)
{
    std::shared_ptr<db::Database> book = openRaw(path());
    // Groceries and meals out, refunds taken off, in each whole month of the two years.
    const QDate firstDay = lastDay().addYears(-2).addDays(1);
    const QDate firstMonth = QDate(firstDay.year(), firstDay.month(), 1).addMonths(firstDay.day() == 1 ? 0 : 1);
    const QDate afterLast =
        QDate(lastDay().year(), lastDay().month(), 1).addMonths(lastDay().day() == lastDay().daysInMonth() ? 1 : 0);
    const std::vector<QStringList> food = rows(
        *book, QStringLiteral("SELECT strftime('%Y-%m', R.SeenDate), SUM(CASE WHEN R.TransactionType=10 THEN -R.Total "
                              "ELSE R.Total END) / %2.0 FROM (%1) R JOIN Category C USING (CategoryNumber) WHERE "
                              "C.CategoryName='Food' AND R.TransactionRecordType IN (0, 4) AND R.SeenDate >= '%3' AND "
                              "R.SeenDate < '%4' GROUP BY 1 ORDER BY 1")
                   .arg(QLatin1String(kRowsAsSeen))
                   .arg(kUnit)
                   .arg(firstMonth.toString(Qt::ISODate), afterLast.toString(Qt::ISODate)));
    const int wholeMonths = (afterLast.year() - firstMonth.year()) * 12 + afterLast.month() - firstMonth.month();
    EXPECT_EQ(std::size_t(wholeMonths), food.size());
    for (const QStringList &month : food) {
        SCOPED_TRACE(month[0].toStdString());
        EXPECT_GE(month[1].toDouble(), 900.0);
        EXPECT_LE(month[1].toDouble(), 2200.0);
    }
}

// Each purchase of a sub-category (a split line by its parent) in the two years: its day, payee
// and amount.
std::vector<QStringList> boughtAs(db::Database &book, const char *subCategory)
{
    return rows(book, QStringLiteral("SELECT R.SeenDate || '', IFNULL(P.PayeeName, ''), printf('%d', R.Total) FROM "
                                     "(%1) R JOIN SubCategory S USING (SubCategoryNumber) LEFT JOIN Payee P ON "
                                     "P.PayeeNumber=R.SeenPayee WHERE S.SubCategoryName='%2' AND "
                                     "R.TransactionRecordType IN (0, 4) AND R.TransactionType=%3")
                          .arg(QLatin1String(kRowsAsSeen), quoted(subCategory))
                          .arg(qdfTTDecrease));
}

TEST_P(SampleBookTest, glassesAndLensesComeFromTheOpticianAFewTimesAYear)
{
    std::shared_ptr<db::Database> book = openRaw(path());
    const QDate firstDay = lastDay().addYears(-2).addDays(1);
    int inYear[2] = {0, 0};
    for (const QStringList &row : boughtAs(*book, "Eyecare")) {
        EXPECT_TRUE(row[1].endsWith(QLatin1String(" Opticians"))) << "at " << row[1].toStdString() << " on "
                                                                  << row[0].toStdString();
        ++inYear[dateOf(row[0]) < firstDay.addYears(1) ? 0 : 1];
    }
    for (int year : {0, 1}) {
        SCOPED_TRACE(year + 1);
        EXPECT_GE(inYear[year], 1);
        EXPECT_LE(inYear[year], 6);
    }
}

TEST_P(SampleBookTest, gardenIsBoughtForInItsGrowingSeason)
{
    std::shared_ptr<db::Database> book = openRaw(path());
    const std::vector<QStringList> bought = boughtAs(*book, "Garden");
    EXPECT_GE(bought.size(), 5u);
    // March to October.
    for (const QStringList &row : bought) {
        const int month = dateOf(row[0]).month();
        EXPECT_TRUE(month >= 3 && month <= 10) << row[1].toStdString() << " on " << row[0].toStdString();
    }
}

TEST_P(SampleBookTest, historyShowsEveryScheduleAtItsFrequencyAndAmount)
{
    std::shared_ptr<db::Database> book = openRaw(path());
    const QString nullable = QStringLiteral("IFNULL(%1, 'NULL')");
    const std::vector<QStringList> schedules = rows(
        *book, QStringLiteral("SELECT T.TransactionDate || '', P.FrequencyType, P.FrequencyExtInfo, T.TransactionType, "
                              "T.AccountNumber, %1, %2, %3, %4, printf('%d', T.Total), IFNULL(N.PayeeName, '') || ' ' || "
                              "IFNULL(C.CategoryName, ''), IFNULL(N.PayeeName, '') FROM TransactionRecord T JOIN "
                              "PaymentCalendar P USING (TransactionRecordNumber) LEFT JOIN Payee N USING (PayeeNumber) "
                              "LEFT JOIN Category C USING (CategoryNumber) WHERE P.FrequencyType<>%5 ORDER BY "
                              "T.TransactionRecordNumber")
                   .arg(nullable.arg(QLatin1String("T.ToOrFundAccountNumber")),
                        nullable.arg(QLatin1String("T.PayeeNumber")), nullable.arg(QLatin1String("T.CategoryNumber")),
                        nullable.arg(QLatin1String("T.SubCategoryNumber")))
                   .arg(qdfFTOnlyOnce));
    EXPECT_EQ(49u, schedules.size());
    for (const QStringList &s : schedules) {
        SCOPED_TRACE(s[10].toStdString());
        const QDate next = QDate::fromString(s[0], Qt::ISODate);
        const int frequency = s[1].toInt();
        const int n = std::max(1, s[2].toInt());
        // Money paid in reaches the bank on the working day on or before its due date; what is
        // done in person in town waits while the family is away on a trip, a visit for the next
        // working day, what is bought in a shop for the next day it is open.
        const bool deposit = s[3].toInt() == qdfTTIncrease;
        const bool inTown = kRoutineInTown.contains(s[11]);
        const bool visit = matchesAny(s[11], booktest::kVisits);
        const auto booked = [&](QDate due) {
            if (deposit)
                return bankDayOnOrBefore(due);
            while (inTown && (visit ? !booktest::workingDay(due) : booktest::shopsShut(due)))
                due = due.addDays(1);
            return due;
        };
        // The register's rows of the same kind, account, payee and category.
        std::map<QDate, std::vector<qint64>> history;
        for (const QStringList &row :
             rows(*book, QStringLiteral("SELECT TransactionDate || '', printf('%d', Total) FROM TransactionRecord WHERE "
                                        "TransactionRecordType=0 AND TransactionType=%1 AND AccountNumber=%2 AND "
                                        "ToOrFundAccountNumber IS %3 AND PayeeNumber IS %4 AND CategoryNumber IS %5 "
                                        "AND SubCategoryNumber IS %6")
                             .arg(s[3], s[4], s[5], s[6], s[7], s[8])))
            history[QDate::fromString(row[0], Qt::ISODate)].push_back(row[1].toLongLong());
        EXPECT_FALSE(history.empty());
        // A run of them, one a step after the other, whose next step is the schedule's due date
        // (a deposit's is the day it reaches the bank) and which covers the book's last year.
        const QDate mustStartBy = nextDueDate(lastDay().addYears(-1), frequency, n);
        std::vector<qint64> amounts;
        for (auto it = history.begin(); it != history.end() && it->first <= mustStartBy && amounts.empty(); ++it) {
            // The due date of the first row: its own day, or for a deposit a day or a few after,
            // for what waited for a working day or an open shop a day or a few before.
            for (QDate start = it->first.addDays(-4); start <= it->first.addDays(4) && amounts.empty();
                 start = start.addDays(1)) {
                if (booked(start) != it->first)
                    continue;
                std::vector<qint64> run;
                QDate d = start;
                for (; booked(d) < next; d = nextDueDate(d, frequency, n)) {
                    const auto rowsOfDay = history.find(booked(d));
                    if (rowsOfDay != history.end())
                        run.insert(run.end(), rowsOfDay->second.begin(), rowsOfDay->second.end());
                    else if (!inTown || !booktest::tripOn(booked(d)))
                        break;
                }
                if (booked(d) == next)
                    amounts = run;
            }
        }
        if (amounts.empty()) {
            ADD_FAILURE() << "no run of its " << history.size() << " rows steps to " << s[0].toStdString();
            continue;
        }
        // The schedule's amount is one that the run came to, or within what they came to.
        const qint64 amount = s[9].toLongLong();
        EXPECT_GE(amount, *std::min_element(amounts.begin(), amounts.end()));
        EXPECT_LE(amount, *std::max_element(amounts.begin(), amounts.end()));
    }
}

TEST_P(SampleBookTest, feesAreWholeAmountsThatDoNotChange)
{
    std::shared_ptr<db::Database> book = openRaw(path());
    for (const char *payee : {"Kids' Allowance", "Piano Teacher", "House Cleaning Co", "Bright Horizons Childcare",
                              "City Fitness Club", "Hair Studio"}) {
        SCOPED_TRACE(payee);
        const QString of = QStringLiteral("FROM TransactionRecord T JOIN Payee P USING (PayeeNumber) WHERE "
                                          "P.PayeeName='%1' AND T.TransactionRecordType IN (0, 2)")
                               .arg(quoted(payee));
        EXPECT_GE(count(*book, QStringLiteral("SELECT COUNT(*) %1 AND T.TransactionRecordType=0").arg(of)), 5);
        EXPECT_EQ(0, count(*book, QStringLiteral("SELECT COUNT(*) %1 AND T.Total % %2 <> 0").arg(of).arg(kUnit)));
        EXPECT_EQ(1, count(*book, QStringLiteral("SELECT COUNT(DISTINCT T.Total) %1").arg(of)));
    }
}

TEST_P(SampleBookTest, houseIsKeptAtARoundValue)
{
    std::shared_ptr<db::Database> book = openRaw(path());
    const QString house = QStringLiteral("(SELECT AccountNumber FROM Account WHERE AccountName='House')");
    EXPECT_GE(count(*book, QStringLiteral("SELECT COUNT(*) FROM BalanceInfo WHERE AccountNumber=%1").arg(house)), 2);
    const qint64 thousand = 1000 * kUnit;
    EXPECT_EQ(0, count(*book, QStringLiteral("SELECT COUNT(*) FROM BalanceInfo WHERE AccountNumber=%1 AND "
                                             "Balance % %2 <> 0")
                                  .arg(house)
                                  .arg(thousand)));
    EXPECT_EQ(0, count(*book, QStringLiteral("SELECT COUNT(*) FROM Account WHERE AccountNumber=%1 AND "
                                             "(Balance % %2 <> 0 OR OpeningBalance % %2 <> 0)")
                                  .arg(house)
                                  .arg(thousand)));
}

TEST_P(SampleBookTest, dividendsPayWhatSharesPay)
{
    std::shared_ptr<db::Database> book = openRaw(path());
    // Every trade of a holding in order, with the investment's latest price on its day. Quantities
    // before a share split are stored as after it, so the running sum is the holding.
    const std::vector<QStringList> trades = rows(
        *book, QStringLiteral("SELECT T.AccountNumber || '/' || T.AccountItemNumber, T.TransactionType, T.Quantity, "
                              "printf('%d', T.Total), T.TransactionDate || '', (SELECT P.Price FROM PriceRecord P WHERE "
                              "P.AccountItemNumber=T.AccountItemNumber AND P.PriceDate<=T.TransactionDate ORDER BY "
                              "P.PriceDate DESC LIMIT 1) FROM TransactionRecord T WHERE T.TransactionRecordType=0 AND "
                              "T.TransactionType IN (%1, %2, %3, %4) ORDER BY T.TransactionDate, "
                              "T.TransactionRecordNumber")
                   .arg(qdfTTBuy)
                   .arg(qdfTTSell)
                   .arg(qdfTTDivident)
                   .arg(qdfTTReinvestDivident));
    std::map<QString, double> held;
    std::map<std::pair<QString, int>, double> yearsYield;   // holding and year: what it paid, of its value
    int dividends = 0;
    int reinvested = 0;
    for (const QStringList &t : trades) {
        const int type = t[1].toInt();
        double &holding = held[t[0]];
        const double quantity = t[2].toDouble();
        if (type == qdfTTDivident || type == qdfTTReinvestDivident) {
            SCOPED_TRACE((t[0] + QLatin1Char(' ') + t[4]).toStdString());
            ASSERT_GT(holding, 0.0);
            const double paid = t[3].toDouble() / kUnit / (holding * t[5].toDouble());
            // At most a quarter's share of a high yield at once.
            EXPECT_LE(paid, 0.02);
            yearsYield[{t[0], QDate::fromString(t[4], Qt::ISODate).year()}] += paid;
            ++(type == qdfTTDivident ? dividends : reinvested);
            if (type == qdfTTReinvestDivident) {
                EXPECT_LE(quantity / holding, 0.02);
            }
        }
        holding += type == qdfTTSell ? -quantity : type == qdfTTDivident ? 0.0 : quantity;
    }
    EXPECT_GE(dividends, 10);
    EXPECT_GE(reinvested, 5);
    for (const auto &[holdingYear, paid] : yearsYield)
        EXPECT_LE(paid, 0.06) << holdingYear.first.toStdString() << " in " << holdingYear.second;
}

TEST_P(SampleBookTest, savingsComeFromCheckingAndOwnMovesAreRound)
{
    std::shared_ptr<db::Database> book = openRaw(path());
    // What goes into the holiday savings comes from a checking account, with no shop's name on
    // it, in whole fives (a split line's account is its parent's).
    const QString intoHoliday = QStringLiteral(
        "FROM TransactionRecord T JOIN Account F ON F.AccountNumber=T.AccountNumber WHERE T.TransactionType=%1 AND "
        "T.TransactionRecordType IN (0, 4) AND T.ToOrFundAccountNumber=(SELECT AccountNumber FROM Account WHERE "
        "AccountName='Holiday Savings')")
                                    .arg(qdfTTTransfer);
    EXPECT_GE(count(*book, QStringLiteral("SELECT COUNT(*) %1").arg(intoHoliday)), 20);
    EXPECT_EQ(0, count(*book, QStringLiteral("SELECT COUNT(*) %1 AND (F.AccountType<>%2 OR T.PayeeNumber IS NOT NULL "
                                             "OR T.Total % %3 <> 0)")
                                  .arg(intoHoliday)
                                  .arg(qdfATChecking)
                                  .arg(5 * kUnit)));
    // Every other move between the household's own accounts is a round amount, but for what a
    // card or a loan owes; money lent comes back in fifties.
    EXPECT_EQ(0, count(*book, QStringLiteral("SELECT COUNT(*) FROM TransactionRecord T JOIN Account D ON "
                                             "D.AccountNumber=T.ToOrFundAccountNumber WHERE T.TransactionType=%1 AND "
                                             "T.TransactionRecordType IN (0, 4) AND D.AccountType NOT IN (%2, %3) AND "
                                             "T.Total % %4 <> 0")
                                  .arg(qdfTTTransfer)
                                  .arg(qdfATCreditCard)
                                  .arg(qdfATLiability)
                                  .arg(5 * kUnit)));
    const QString repaid = QStringLiteral("FROM TransactionRecord T JOIN Account F ON F.AccountNumber=T.AccountNumber "
                                          "WHERE F.AccountType=%1 AND T.TransactionType=%2 AND T.TransactionRecordType=0")
                               .arg(qdfATCreditorRights)
                               .arg(qdfTTTransfer);
    EXPECT_GE(count(*book, QStringLiteral("SELECT COUNT(*) %1").arg(repaid)), 3);
    EXPECT_EQ(0, count(*book, QStringLiteral("SELECT COUNT(*) %1 AND T.Total % %2 <> 0").arg(repaid).arg(50 * kUnit)));
}

TEST_P(SampleBookTest, rowsAreReconciledUpToEachAccountsLastStatement)
{
    std::shared_ptr<db::Database> book = openRaw(path());
    // Each row on each side, with that side's flag (the other side's is kept sixteen times over,
    // beside the price bookkeeping's mark).
    const std::vector<QStringList> sides = rows(
        *book, QStringLiteral("SELECT AccountNumber, TransactionDate || '', TransactionFlagType & 15 FROM "
                              "TransactionRecord WHERE TransactionRecordType=0 AND AccountNumber IS NOT NULL UNION ALL "
                              "SELECT ToOrFundAccountNumber, TransactionDate || '', (TransactionFlagType / 16) & 7 FROM "
                              "TransactionRecord WHERE TransactionRecordType=0 AND ToOrFundAccountNumber IS NOT NULL"));
    struct Flags {
        QDate lastReconciled;
        QDate firstCleared;
    };
    std::map<QString, Flags> accounts;
    std::map<int, int> flags;
    const QDate newest = lastDay().addDays(-2);          // the last three days' rows have not cleared yet
    const QDate statementsSince = lastDay().addDays(-40);
    for (const QStringList &side : sides) {
        const QDate date = QDate::fromString(side[1], Qt::ISODate);
        const int flag = side[2].toInt();
        SCOPED_TRACE((side[0] + QLatin1Char(' ') + side[1]).toStdString());
        ++flags[flag];
        Flags &account = accounts[side[0]];
        if (date >= newest) {
            EXPECT_EQ(qdfTFTUnreconciled, flag);
        } else if (flag == qdfTFTReconciled) {
            account.lastReconciled = std::max(account.lastReconciled, date);
        } else {
            EXPECT_EQ(qdfTFTCleared, flag);
            EXPECT_GT(date, statementsSince);
            if (!account.firstCleared.isValid() || date < account.firstCleared)
                account.firstCleared = date;
        }
    }
    // Reconciled up to a statement's day, cleared after it.
    for (const auto &[account, dates] : accounts) {
        if (dates.lastReconciled.isValid() && dates.firstCleared.isValid()) {
            EXPECT_LT(dates.lastReconciled, dates.firstCleared) << account.toStdString();
        }
    }
    EXPECT_GE(flags[qdfTFTCleared], 20);
    EXPECT_GE(flags[qdfTFTUnreconciled], 1);
    EXPECT_GE(flags[qdfTFTReconciled], 10 * flags[qdfTFTCleared]);
}

TEST_P(SampleBookTest, walletIsFilledAtTheAtmAndSpentDown)
{
    std::shared_ptr<db::Database> book = openRaw(path());
    const QString cash = QStringLiteral("(SELECT AccountNumber FROM Account WHERE AccountType=%1)").arg(qdfATCash);
    // Cash accounts earn nothing; cash comes out of a bank account at the ATM, in twenties.
    EXPECT_EQ(0, count(*book, QStringLiteral("SELECT COUNT(*) FROM TransactionRecord WHERE TransactionType=%1 AND "
                                             "TransactionRecordType IN (0, 4) AND AccountNumber IN %2")
                                  .arg(qdfTTIncrease)
                                  .arg(cash)));
    const QString drawn = QStringLiteral("FROM TransactionRecord T JOIN Account F ON F.AccountNumber=T.AccountNumber "
                                         "WHERE T.TransactionType=%1 AND T.TransactionRecordType IN (0, 4) AND "
                                         "T.ToOrFundAccountNumber IN %2")
                              .arg(qdfTTTransfer)
                              .arg(cash);
    // Cash drawn at the ATM goes into a cash account and is spent from there: none is booked as
    // spending straight from the bank, where it would vanish from the household's story.
    EXPECT_EQ(0, count(*book, QStringLiteral("SELECT COUNT(*) FROM TransactionRecord T JOIN Category C USING "
                                             "(CategoryNumber) WHERE C.CategoryName='Cash Withdrawal'")));
    EXPECT_GE(count(*book, QStringLiteral("SELECT COUNT(*) %1 AND T.ToOrFundAccountNumber=(SELECT AccountNumber FROM "
                                          "Account WHERE AccountName='Wallet')")
                               .arg(drawn)),
              24);
    // Each cash account for everyday spending is filled again as it runs low, so that it pays for
    // something every few months of the two years, never lying idle with a little left in it.
    for (const char *account : {"Wallet", "Petty Cash"}) {
        SCOPED_TRACE(account);
        QDate last = lastDay().addYears(-2);
        QDate idleFrom = last;
        qint64 longest = 0;
        const std::vector<QStringList> paid =
            rows(*book, QStringLiteral("SELECT TransactionDate || '' FROM TransactionRecord WHERE TransactionType=%1 AND "
                                       "TransactionRecordType=0 AND AccountNumber=(SELECT AccountNumber FROM Account "
                                       "WHERE AccountName='%2') ORDER BY TransactionDate")
                            .arg(qdfTTDecrease)
                            .arg(QLatin1String(account)));
        for (const QStringList &day : paid) {
            const QDate date = dateOf(day[0]);
            if (date > lastDay())
                break;
            if (last.daysTo(date) > longest) {
                longest = last.daysTo(date);
                idleFrom = last;
            }
            last = date;
        }
        if (last.daysTo(lastDay()) > longest) {
            longest = last.daysTo(lastDay());
            idleFrom = last;
        }
        EXPECT_LE(longest, 120) << "days without a payment from " << idleFrom.toString(Qt::ISODate).toStdString();
    }
    EXPECT_EQ(0, count(*book, QStringLiteral("SELECT COUNT(*) %1 AND (F.AccountType NOT IN (%2, %3, %4) OR "
                                             "T.TransactionNumber<>'ATM' OR T.Total % %5 <> 0)")
                                  .arg(drawn)
                                  .arg(qdfATChecking)
                                  .arg(qdfATSavings)
                                  .arg(qdfATBank)
                                  .arg(20 * kUnit)));
    // The wallet holds a few hundred at most, and never less than nothing (nor does any account
    // but a card or a loan, at any row).
    EXPECT_EQ(0, count(*book, QStringLiteral("SELECT COUNT(*) FROM BalanceInfo B JOIN Account A USING (AccountNumber) "
                                             "WHERE A.AccountName='Wallet' AND B.Balance > %1")
                                  .arg(400 * kUnit)));
    EXPECT_EQ(0, count(*book, QStringLiteral("SELECT COUNT(*) FROM BalanceInfo B JOIN Account A USING (AccountNumber) "
                                             "WHERE B.Balance < 0 AND A.AccountType NOT IN (%1, %2)")
                                  .arg(qdfATCreditCard)
                                  .arg(qdfATLiability)));
}

TEST_P(SampleBookTest, eachInvestmentAccountTradesItsOwnSecuritiesAFewTimesAYear)
{
    std::shared_ptr<db::Database> book = openRaw(path());
    const QString trades = QStringLiteral("FROM TransactionRecord WHERE TransactionRecordType=0 AND TransactionType IN "
                                          "(%1, %2, %3, %4)")
                               .arg(qdfTTBuy)
                               .arg(qdfTTSell)
                               .arg(qdfTTDivident)
                               .arg(qdfTTReinvestDivident);
    EXPECT_EQ(2, count(*book, QStringLiteral("SELECT COUNT(DISTINCT AccountNumber) %1").arg(trades)));
    EXPECT_EQ(0, count(*book, QStringLiteral("SELECT COUNT(*) FROM (SELECT AccountItemNumber %1 GROUP BY "
                                             "AccountItemNumber HAVING COUNT(DISTINCT AccountNumber) > 1)")
                                  .arg(trades)));
    const std::vector<QStringList> perYear = rows(
        *book, QStringLiteral("SELECT AccountNumber, strftime('%Y', TransactionDate), COUNT(*) FROM TransactionRecord "
                              "WHERE TransactionRecordType=0 AND TransactionType IN (%1, %2) GROUP BY 1, 2")
                   .arg(qdfTTBuy)
                   .arg(qdfTTSell));
    std::map<QString, int> perAccount;
    for (const QStringList &year : perYear) {
        EXPECT_LE(year[2].toInt(), 8) << year[0].toStdString() << " in " << year[1].toStdString();
        perAccount[year[0]] += year[2].toInt();
    }
    EXPECT_EQ(2u, perAccount.size());
    for (const auto &[account, trades] : perAccount)
        EXPECT_GE(trades, 3) << account.toStdString();
}

TEST_P(SampleBookTest, eachHoldingIsPaidQuarterlyOnItsDayAtASteadyAmountPerShare)
{
    std::shared_ptr<db::Database> book = openRaw(path());
    // Every trade of a holding in order (quantities before a share split are stored as after it,
    // so the running sum is the holding).
    const std::vector<QStringList> trades = rows(
        *book, QStringLiteral("SELECT AccountNumber || '/' || AccountItemNumber, AccountItemNumber, TransactionType, "
                              "Quantity, printf('%d', Total), TransactionDate || '' FROM TransactionRecord WHERE "
                              "TransactionRecordType=0 AND TransactionType IN (%1, %2, %3, %4) ORDER BY "
                              "TransactionDate, TransactionRecordNumber")
                   .arg(qdfTTBuy)
                   .arg(qdfTTSell)
                   .arg(qdfTTDivident)
                   .arg(qdfTTReinvestDivident));
    // A holding's dividend of a day (a reinvestment and the cash for what it could not buy
    // together), on the holding it was paid on.
    struct Paid {
        QString holding;
        QString security;
        QDate date;
        double shares;
        double amount;
        bool heldThroughout;   // held without a break since the holding's previous dividend
    };
    std::vector<Paid> paid;
    std::map<QString, double> held;
    std::set<QString> brokenSinceLastPaid;
    for (const QStringList &t : trades) {
        const int type = t[2].toInt();
        const QDate date = QDate::fromString(t[5], Qt::ISODate);
        double &holding = held[t[0]];
        if (type == qdfTTDivident || type == qdfTTReinvestDivident) {
            if (paid.empty() || paid.back().holding != t[0] || paid.back().date != date) {
                paid.push_back({t[0], t[1], date, holding, 0.0, !brokenSinceLastPaid.count(t[0])});
                brokenSinceLastPaid.erase(t[0]);
            }
            paid.back().amount += t[4].toDouble() / kUnit;
        }
        holding += type == qdfTTSell ? -t[3].toDouble() : type == qdfTTDivident ? 0.0 : t[3].toDouble();
        if (holding < 0.05)
            brokenSinceLastPaid.insert(t[0]);
    }
    ASSERT_GE(paid.size(), 20u);
    std::map<QString, const Paid *> previous;   // by holding
    std::map<QString, std::pair<int, int>> days;   // by security: the day of the month, the month modulo 3
    for (const Paid &p : paid) {
        SCOPED_TRACE((p.holding + QLatin1Char(' ') + p.date.toString(Qt::ISODate)).toStdString());
        ASSERT_GT(p.shares, 0.0);
        const auto day = days.emplace(p.security, std::make_pair(p.date.day(), p.date.month() % 3)).first->second;
        EXPECT_EQ(day.first, p.date.day());
        EXPECT_EQ(day.second, p.date.month() % 3);
        const Paid *before = previous[p.holding];
        if (before && p.heldThroughout) {
            EXPECT_EQ(before->date.addMonths(3), p.date);
            // The same amount a share, to the cent of each payment.
            EXPECT_NEAR(p.amount / p.shares, before->amount / before->shares, 0.005 / p.shares + 0.005 / before->shares);
        }
        previous[p.holding] = &p;
    }
    EXPECT_GE(previous.size(), 5u);
}

// ---- The household's money adds up ----

// The balance at the end of the day, from the day-end balances of the days it moved.
qint64 balanceOn(const std::map<QDate, qint64> &balances, qint64 opening, const QDate &day)
{
    const auto after = balances.upper_bound(day);
    return after == balances.begin() ? opening : std::prev(after)->second;
}

// The last days of the months of the two years up to lastDay.
std::vector<QDate> monthEndDays(const QDate &lastDay)
{
    std::vector<QDate> ends;
    const QDate firstDay = lastDay.addYears(-2).addDays(1);
    for (QDate end = QDate(firstDay.year(), firstDay.month(), 1).addMonths(1).addDays(-1); end <= lastDay;
         end = QDate(end.year(), end.month(), 1).addMonths(2).addDays(-1))
        ends.push_back(end);
    return ends;
}

// The balance at the end of each month of the two years up to lastDay.
std::vector<qint64> monthEnds(const std::map<QDate, qint64> &balances, qint64 opening, const QDate &lastDay)
{
    std::vector<qint64> ends;
    for (const QDate &end : monthEndDays(lastDay))
        ends.push_back(balanceOn(balances, opening, end));
    return ends;
}

TEST_P(SampleBookTest, householdKeepsATenthToAThirdOfWhatItEarns)
{
    std::shared_ptr<db::Database> book = openRaw(path());
    // What came in (income categories and dividends) and what went out (expense categories,
    // refunds taken off) over the two years, by category and by the account it touched.
    const std::vector<QStringList> flows = rows(
        *book, QStringLiteral("SELECT CASE WHEN R.TransactionType IN (%1, %2) OR C.CategoryType=%3 THEN 1 ELSE 0 END, "
                              "IFNULL(C.CategoryName || IFNULL(': ' || S.SubCategoryName, ''), ''), A.AccountName, "
                              "printf('%d', SUM(CASE WHEN R.TransactionType=%4 THEN -R.Total ELSE R.Total END)) FROM (%5) R "
                              "JOIN Account A ON A.AccountNumber=R.AccountNumber LEFT JOIN Category C USING (CategoryNumber) "
                              "LEFT JOIN SubCategory S USING (SubCategoryNumber) WHERE R.TransactionRecordType IN (0, 4) AND "
                              "(R.TransactionType IN (%1, %2) OR C.CategoryAttr=0) GROUP BY 1, 2, 3")
                   .arg(qdfTTDivident)
                   .arg(qdfTTReinvestDivident)
                   .arg(qdfCTIncome)
                   .arg(qdfTTDecrease)
                   .arg(QLatin1String(kRowsAsSeen)));
    double income = 0, spending = 0, wages = 0, side = 0, sideCosts = 0, incomeTax = 0;
    for (const QStringList &flow : flows) {
        const double amount = flow[3].toDouble() / kUnit;   // money in is above nothing
        if (flow[0] == QLatin1String("1"))
            income += amount;
        else
            spending -= amount;
        if (flow[1].startsWith(QLatin1String("Wages & Salary")))
            wages += amount;
        if (flow[1].startsWith(QLatin1String("Side Business")))
            side += amount;
        if (flow[0] == QLatin1String("0") && flow[2] == QLatin1String("Business Checking"))
            sideCosts -= amount;
        if (flow[1] == QLatin1String("Taxes: Income Tax"))
            incomeTax -= amount;
    }
    ASSERT_GT(income, 0.0);
    ASSERT_GT(side, 0.0);
    struct Share {
        const char *what;
        double share;
        double lowest;
        double highest;
    };
    const Share shares[] = {
        {"kept of what came in", (income - spending) / income, 0.10, 1.0 / 3},
        {"wages of what came in", wages / income, 0.70, 1.0},
        {"the side business of what came in", side / income, 0.03, 0.20},
        {"the side business's costs of its income", sideCosts / side, 0.10, 0.60},
        {"income tax of the side business's profit", incomeTax / (side - sideCosts), 0.10, 0.50},
    };
    for (const Share &s : shares) {
        EXPECT_GE(s.share, s.lowest) << s.what << " (income " << income << ", spending " << spending << ")";
        EXPECT_LE(s.share, s.highest) << s.what << " (income " << income << ", spending " << spending << ")";
    }
}

TEST_P(SampleBookTest, bankAndCashAccountsKeepBalancesThatFitTheirPurpose)
{
    std::shared_ptr<db::Database> book = openRaw(path());
    // Checking holds one to two months of what it pays out (what is put aside in savings and
    // investments left out), at every month's end.
    for (const char *account : {"Main Checking", "Joint Checking"}) {
        SCOPED_TRACE(account);
        qint64 opening = 0;
        // (The balances first: they give the opening balance that the month ends start from.)
        const std::map<QDate, qint64> balances = dayEndBalances(*book, QLatin1String(account), &opening);
        const std::vector<qint64> ends = monthEnds(balances, opening, lastDay());
        const double paidOut =
            count(*book, QStringLiteral("SELECT SUM(T.Total) / %1 FROM TransactionRecord T LEFT JOIN Account D ON "
                                        "D.AccountNumber=T.ToOrFundAccountNumber WHERE T.AccountNumber=(SELECT "
                                        "AccountNumber FROM Account WHERE AccountName='%2') AND "
                                        "T.TransactionRecordType=0 AND (T.TransactionType=%3 OR (T.TransactionType=%4 "
                                        "AND D.AccountType NOT IN (%5, %6)))")
                             .arg(kUnit)
                             .arg(QLatin1String(account))
                             .arg(qdfTTDecrease)
                             .arg(qdfTTTransfer)
                             .arg(qdfATSavings)
                             .arg(qdfATBank));
        const double month = paidOut / 24;
        ASSERT_GE(ends.size(), 23u);
        const auto [least, most] = std::minmax_element(ends.begin(), ends.end());
        EXPECT_GE(double(*least) / kUnit / month, 0.5) << "month " << least - ends.begin() + 1 << " of " << month
                                                        << " paid out a month";
        EXPECT_LE(double(*most) / kUnit / month, 2.5) << "month " << most - ends.begin() + 1 << " of " << month
                                                       << " paid out a month";
    }
    // The other accounts stay near what they started with: savings grow slowly, the business
    // account passes its profit on, health savings pay the doctor, the wallet is spent down.
    struct Band {
        const char *account;
        double lowest;    // of the opening balance, at any day's end
        double highest;
    };
    const Band bands[] = {
        {"Emergency Savings", 0.8, 2.0}, {"Money Market", 0.3, 2.0}, {"Holiday Savings", 0.0, 3.0},
        {"Business Checking", 0.1, 3.0}, {"Health Savings", 0.0, 3.0}, {"Wallet", 0.0, 4.0},
    };
    for (const Band &band : bands) {
        SCOPED_TRACE(band.account);
        qint64 opening = 0;
        const std::map<QDate, qint64> balances = dayEndBalances(*book, QLatin1String(band.account), &opening);
        ASSERT_GT(opening, 0);
        // (The balances that the rows give are the engine's own.)
        EXPECT_EQ(balances.empty() ? opening : balances.rbegin()->second,
                  rows(*book, QStringLiteral("SELECT printf('%d', Balance) FROM Account WHERE AccountName='%1'")
                                  .arg(QLatin1String(band.account)))
                      .front()[0]
                      .toLongLong());
        if (balances.empty())
            continue;
        const auto [least, most] = std::minmax_element(
            balances.begin(), balances.end(), [](const auto &a, const auto &b) { return a.second < b.second; });
        EXPECT_GE(double(least->second) / double(opening), band.lowest)
            << least->second / kUnit << " on " << least->first.toString(Qt::ISODate).toStdString();
        EXPECT_LE(double(most->second) / double(opening), band.highest)
            << most->second / kUnit << " on " << most->first.toString(Qt::ISODate).toStdString();
    }
}

TEST_P(SampleBookTest, savingsAreDrawnForANamedPurposeAndMoneyGoesRoundNoCircle)
{
    std::shared_ptr<db::Database> book = openRaw(path());
    // The moves between the household's own bank, cash and other accounts (a split's gift card
    // line from its parent's account), each with whether it names its purpose.
    const std::vector<QStringList> moves = rows(
        *book, QStringLiteral("SELECT F.AccountName, F.AccountType, D.AccountName, IFNULL(R.Comment, ''), R.SeenDate || '' "
                              "FROM (%1) R JOIN Account F ON F.AccountNumber=R.AccountNumber JOIN Account D ON "
                              "D.AccountNumber=R.ToOrFundAccountNumber WHERE R.TransactionType=%2 AND "
                              "R.TransactionRecordType IN (0, 4) AND F.AccountType IN (%3) AND D.AccountType IN (%3) AND "
                              "F.AccountNumber NOT IN (SELECT AssociatedAccountNumber FROM AssociatedAccountInfo)")
                   .arg(QLatin1String(kRowsAsSeen))
                   .arg(qdfTTTransfer)
                   .arg(QStringLiteral("%1, %2, %3, %4, %5")
                            .arg(qdfATSavings)
                            .arg(qdfATChecking)
                            .arg(qdfATBank)
                            .arg(qdfATCash)
                            .arg(qdfATOther)));
    ASSERT_GE(moves.size(), 50u);
    std::map<QString, std::set<QString>> routine;   // from, to: the moves that name no purpose
    int drawn = 0;
    std::map<QString, int> unexplained;   // "from to to": draws that name no purpose
    for (const QStringList &move : moves) {
        const int fromType = move[1].toInt();
        // Savings and the money market give money only for a purpose, and say which.
        if (fromType == qdfATSavings || fromType == qdfATBank) {
            ++drawn;
            if (move[3].isEmpty())
                ++unexplained[move[0] + QLatin1String(" to ") + move[2]];
        }
        if (move[3].isEmpty() || move[3] == QLatin1String("Gift card"))
            routine[move[0]].insert(move[2]);
    }
    EXPECT_GE(drawn, 3);
    for (const auto &[draw, times] : unexplained)
        ADD_FAILURE() << draw.toStdString() << " for no purpose named, x" << times;
    // Routine moves go one way: no account's money comes back to it by them.
    std::map<QString, int> state;   // 1: on the path being followed, 2: done
    std::vector<QString> path;
    std::function<bool(const QString &)> circles = [&](const QString &account) {
        state[account] = 1;
        path.push_back(account);
        for (const QString &to : routine[account]) {
            if (state[to] == 1) {
                path.erase(path.begin(), std::find(path.begin(), path.end(), to));
                path.push_back(to);
                return true;
            }
            if (state[to] == 0 && circles(to))
                return true;
        }
        path.pop_back();
        state[account] = 2;
        return false;
    };
    for (const auto &[account, to] : routine) {
        if (state[account] == 0 && circles(account)) {
            ADD_FAILURE() << "money goes round: "
                          << QStringList(path.begin(), path.end()).join(QLatin1String(" > ")).toStdString();
            break;
        }
    }
}

TEST_P(SampleBookTest, eachAccountPaysForWhatItsNameSays)
{
    std::shared_ptr<db::Database> book = openRaw(path());
    // Every row that moves an account's money: its own (a split's lines with their parent's
    // account), and the transfers into it, from the account they left.
    const QString moved = QStringLiteral(
        "SELECT A.AccountName AS account, R.TransactionType AS type, IFNULL(C.CategoryName || IFNULL(': ' || "
        "S.SubCategoryName, ''), '') AS category, IFNULL(P.PayeeName, '') AS payee, IFNULL(D.AccountName, '') AS other, "
        "IFNULL(I.ClassificationItemName, '') AS project, 'own' AS side FROM (%1) R JOIN Account A ON "
        "A.AccountNumber=R.AccountNumber LEFT JOIN Account D ON D.AccountNumber=R.ToOrFundAccountNumber LEFT JOIN "
        "Category C USING (CategoryNumber) LEFT JOIN SubCategory S USING (SubCategoryNumber) LEFT JOIN Payee P ON "
        "P.PayeeNumber=R.SeenPayee LEFT JOIN ClassificationItem I ON I.ClassificationItemNumber=R.Classification2ItemNumber "
        "WHERE R.TransactionRecordType IN (0, 4) AND IFNULL(C.CategoryAttr, 0)=0 UNION ALL "
        "SELECT D.AccountName, R.TransactionType, '', IFNULL(P.PayeeName, ''), A.AccountName, '', 'in' FROM (%1) R JOIN "
        "Account A ON A.AccountNumber=R.AccountNumber JOIN Account D ON D.AccountNumber=R.ToOrFundAccountNumber LEFT JOIN "
        "Payee P ON P.PayeeNumber=R.SeenPayee WHERE R.TransactionRecordType IN (0, 4) AND R.TransactionType=%2")
                              .arg(QLatin1String(kRowsAsSeen))
                              .arg(qdfTTTransfer);
    const QStringList shops = {"* Grocers", "* Department Store", "* Diner", "* Service Station", "* Pharmacy",
                               "* Hardware", "* Outfitters", "* Books", "* Pet Supplies", "* Cinema",
                               "* Medical Center", "* Furniture"};
    const QStringList checking = {"Main Checking", "Joint Checking"};
    struct Use {
        const char *account;
        QStringList spends;    // the categories it pays for (empty: anything a shop sells)
        QStringList earns;     // the income categories paid into it
        QStringList from;      // the accounts money comes from
        QStringList to;        // the accounts its money goes to
        bool atShops;          // it pays at shops only
        const char *project;   // every payment of it is part of this project (nullptr: any)
    };
    const Use uses[] = {
        {"Health Savings", {"Healthcare*"}, {"Wages & Salary: Employer Contributions"}, checking, {}, false, nullptr},
        {"Business Checking", {"Business Costs*", "Subscriptions: Software", "Bank Charges*"}, {"Side Business*"}, {},
         checking, false, nullptr},
        {"Travel Cash", {}, {}, {"Holiday Savings"}, {}, false, "Holiday Trips"},
        {"Gift Cards", {}, {}, checking, {}, true, nullptr},
    };
    for (const Use &use : uses) {
        SCOPED_TRACE(use.account);
        const std::vector<QStringList> all =
            rows(*book, QStringLiteral("SELECT * FROM (%1) WHERE account='%2'").arg(moved, QLatin1String(use.account)));
        int payments = 0;
        std::map<QString, int> misuses;
        for (const QStringList &row : all) {
            const int type = row[1].toInt();
            const QString &category = row[2];
            const QString &payee = row[3];
            const QString &other = row[4];
            const bool atAShop = matchesAny(payee, shops);
            QString misuse;
            if (row[6] == QLatin1String("in")) {
                if (!use.from.contains(other))
                    misuse = QStringLiteral("money from ") + other;
            } else if (type == qdfTTTransfer) {
                if (!use.to.contains(other))
                    misuse = QStringLiteral("money to ") + other;
            } else if (type == qdfTTIncrease) {
                if (!matchesAny(category, use.earns))
                    misuse = QStringLiteral("income of ") + category;
            } else {
                ++payments;
                if (!use.spends.isEmpty() && !matchesAny(category, use.spends))
                    misuse = QStringLiteral("payment for ") + category;
                else if (use.atShops && !atAShop)
                    misuse = QStringLiteral("payment to ") + payee;
                else if (use.project && row[5] != QLatin1String(use.project))
                    misuse = QStringLiteral("payment for ") + category + QStringLiteral(" apart from ") +
                             QLatin1String(use.project);
            }
            if (!misuse.isEmpty())
                ++misuses[misuse];
        }
        EXPECT_GE(payments, 2);
        for (const auto &[misuse, times] : misuses)
            ADD_FAILURE() << misuse.toStdString() << " x" << times;
    }
    // The business passes its profit on to the family now and then.
    EXPECT_GE(count(*book, QStringLiteral("SELECT COUNT(*) FROM (%1) WHERE account='Business Checking' AND side='own' "
                                          "AND type=%2")
                               .arg(moved)
                               .arg(qdfTTTransfer)),
              3);
}

TEST_P(SampleBookTest, houseChangesByItsYearlyRevaluationAndNamedImprovements)
{
    std::shared_ptr<db::Database> book = openRaw(path());
    // Every row of the house after the mortgage brought it in: its own rows and the money paid into it.
    const std::vector<QStringList> changes = rows(
        *book, QStringLiteral("SELECT T.TransactionType, T.AccountNumber=H.AccountNumber, IFNULL(P.PayeeName, ''), "
                              "IFNULL(P.Address, ''), IFNULL(T.Comment, ''), IFNULL(F.AccountType, -1), "
                              "T.TransactionDate || '' FROM TransactionRecord T JOIN Account H ON H.AccountName='House' "
                              "AND H.AccountNumber IN (T.AccountNumber, T.ToOrFundAccountNumber) LEFT JOIN Payee P USING "
                              "(PayeeNumber) LEFT JOIN Account F ON F.AccountNumber=T.AccountNumber AND "
                              "T.ToOrFundAccountNumber=H.AccountNumber WHERE T.TransactionRecordType IN (0, 4) AND "
                              "T.TransactionDate > '%1'")
                   .arg(lastDay().addYears(-2).addDays(1).toString(Qt::ISODate)));
    std::set<int> revaluedIn;
    int improvements = 0;
    std::map<QString, int> otherChanges;
    for (const QStringList &change : changes) {
        const int type = change[0].toInt();
        const bool own = change[1] == QLatin1String("1");
        const bool named = !change[4].isEmpty();
        if (own && type == qdfTTIncrease && change[2].isEmpty() && named) {
            // A revaluation: the house's own estimate, no one paid, saying what it is.
            revaluedIn.insert(dateOf(change[6]).year());
        } else if (!own && type == qdfTTTransfer && change[5] == QString::number(qdfATChecking) && !change[3].isEmpty()
                   && named) {
            // An improvement paid from checking to a contractor with an address, saying what it was.
            ++improvements;
        } else {
            ++otherChanges[QStringLiteral("%1 of type %2 to '%3' (%4)")
                               .arg(own ? QLatin1String("a row") : QLatin1String("money paid in"))
                               .arg(type)
                               .arg(change[2], named ? QLatin1String("with a memo") : QLatin1String("no memo"))];
        }
    }
    for (const auto &[change, times] : otherChanges)
        ADD_FAILURE() << "the house changed by " << change.toStdString() << " x" << times;
    EXPECT_EQ(booktest::valuationYears(lastDay()), revaluedIn);
    EXPECT_GE(improvements, 1);
}

TEST_P(SampleBookTest, sharesSplitOnlyWhenHeldAndTheirPriceIsDividedFromThatDay)
{
    std::shared_ptr<db::Database> book = openRaw(path());
    const std::vector<QStringList> splits = rows(
        *book, QStringLiteral("SELECT AccountItemNumber, TransactionDate || '', Quantity, Price FROM TransactionRecord "
                              "WHERE TransactionType=%1")
                   .arg(qdfTTSplitShares));
    ASSERT_GE(splits.size(), 1u);
    for (const QStringList &split : splits) {
        const QString day = split[1].left(10);
        SCOPED_TRACE((split[0] + QLatin1Char(' ') + day).toStdString());
        const double before = split[2].toDouble();
        const double after = split[3].toDouble();
        EXPECT_GT(after, before);
        // Some investment account holds the shares when they split (the engine states earlier
        // quantities in the new shares, so what is held is the sum of the trades before the day).
        const int holders = count(
            *book, QStringLiteral("SELECT COUNT(*) FROM (SELECT AccountNumber, SUM(CASE TransactionType WHEN %1 THEN "
                                  "-Quantity ELSE Quantity END) AS held FROM TransactionRecord WHERE AccountItemNumber=%2 "
                                  "AND TransactionRecordType=0 AND TransactionType IN (%3, %1, %4) AND TransactionDate < "
                                  "'%5' GROUP BY AccountNumber) WHERE held > 0.05")
                       .arg(qdfTTSell)
                       .arg(split[0])
                       .arg(qdfTTBuy)
                       .arg(qdfTTReinvestDivident)
                       .arg(day));
        EXPECT_GE(holders, 1) << "no account holds the shares that split";
        // The engine restates the prices before the split in the new shares (times before / after),
        // so the last price typed before it was the stored one times after / before; from the
        // split's day the price is that divided by the ratio, give or take a day's move.
        const std::vector<QStringList> prices = rows(
            *book, QStringLiteral("SELECT IFNULL((SELECT Price FROM PriceRecord WHERE AccountItemNumber=%1 AND "
                                  "PriceDate < '%2' ORDER BY PriceDate DESC LIMIT 1), ''), IFNULL((SELECT Price FROM "
                                  "PriceRecord WHERE AccountItemNumber=%1 AND PriceDate >= '%2' AND PriceDate < '%3' "
                                  "LIMIT 1), '')")
                       .arg(split[0], day, QDate::fromString(day, Qt::ISODate).addDays(1).toString(Qt::ISODate)));
        if (prices.front()[0].isEmpty() || prices.front()[1].isEmpty()) {
            ADD_FAILURE() << "no price before the split or on its day";
            continue;
        }
        const double typedBefore = prices.front()[0].toDouble() * after / before;
        const double ofTheDay = prices.front()[1].toDouble();
        EXPECT_NEAR(typedBefore * before / after, ofTheDay, 0.1 * ofTheDay);
    }
}

TEST_P(SampleBookTest, eachSecuritySplitsAtMostOnce)
{
    std::shared_ptr<db::Database> book = openRaw(path());
    const std::vector<QStringList> splits = rows(
        *book, QStringLiteral("SELECT AccountItemNumber, COUNT(*) FROM TransactionRecord WHERE TransactionType=%1 GROUP "
                              "BY AccountItemNumber")
                   .arg(qdfTTSplitShares));
    EXPECT_GE(splits.size(), 2u);
    for (const QStringList &split : splits)
        EXPECT_EQ(QStringLiteral("1"), split[1]) << "security " << split[0].toStdString();
}

// ---- Sweeps: checking keeps what it needs and passes the rest on ----

// The household's rule: at a day's end (some at the month's end only) an account holding more than
// above passes what it holds beyond keeps on, in whole hundreds; the money market takes Main
// Checking's surplus up to its limit, the brokerage's cash the rest.
struct Sweep {
    const char *from;
    const char *to;
    qint64 keeps;
    qint64 above;
    bool monthly;
};
const Sweep kPlannedSweeps[] = {
    {"Business Checking", "Main Checking", 1000, 3000, false},
    {"Joint Checking", "Main Checking", 4500, 4600, true},
    {"Main Checking", "Money Market", 10000, 10500, true},
    {"Main Checking", "Brokerage Cash", 10000, 10500, true},
};
constexpr qint64 kMoneyMarketLimit = 22000;

// The sweep's moves: with no payee or memo, on the days the rule runs (a standing order between
// the same accounts falls on another day), by day, with the amounts moved.
std::map<QDate, qint64> sweptOn(db::Database &book, const Sweep &sweep)
{
    std::map<QDate, qint64> moved;
    for (const QStringList &row : rows(book, QStringLiteral("SELECT T.TransactionDate || '', printf('%d', T.Total) FROM "
                                                            "TransactionRecord T JOIN Account F ON "
                                                            "F.AccountNumber=T.AccountNumber JOIN Account D ON "
                                                            "D.AccountNumber=T.ToOrFundAccountNumber WHERE "
                                                            "F.AccountName='%1' AND D.AccountName='%2' AND "
                                                            "T.TransactionType=%3 AND T.TransactionRecordType=0 AND "
                                                            "T.PayeeNumber IS NULL AND T.Comment IS NULL")
                                                 .arg(QLatin1String(sweep.from), QLatin1String(sweep.to))
                                                 .arg(qdfTTTransfer))) {
        const QDate day = dateOf(row[0]);
        if (!sweep.monthly || day.day() == day.daysInMonth())
            moved[day] += row[1].toLongLong();
    }
    return moved;
}

TEST_P(SampleBookTest, eachSweepLeavesItsSourceAtItsKeptAmount)
{
    std::shared_ptr<db::Database> book = openRaw(path());
    for (const Sweep &sweep : kPlannedSweeps) {
        SCOPED_TRACE(QStringLiteral("%1 to %2").arg(QLatin1String(sweep.from), QLatin1String(sweep.to)).toStdString());
        qint64 opening = 0;
        const std::map<QDate, qint64> balances = dayEndBalances(*book, QLatin1String(sweep.from), &opening);
        const std::map<QDate, qint64> moved = sweptOn(*book, sweep);
        EXPECT_GE(moved.size(), 2u);
        for (const auto &[day, amount] : moved) {
            SCOPED_TRACE(day.toString(Qt::ISODate).toStdString());
            EXPECT_EQ(0, amount % (100 * kUnit));
            // What it keeps, and less than a hundred more.
            const qint64 left = balanceOn(balances, opening, day);
            EXPECT_GE(left, sweep.keeps * kUnit);
            EXPECT_LT(left, (sweep.keeps + 100) * kUnit);
        }
    }
}

TEST_P(SampleBookTest, accountsAreSweptOnlyAboveTheirThresholdAndNeverLeftAboveIt)
{
    std::shared_ptr<db::Database> book = openRaw(path());
    std::map<QString, std::map<QDate, qint64>> sweptFrom;   // account: what its sweeps moved out, by day
    for (const Sweep &sweep : kPlannedSweeps) {
        for (const auto &[day, amount] : sweptOn(*book, sweep))
            sweptFrom[QLatin1String(sweep.from)][day] += amount;
    }
    for (const Sweep &sweep : kPlannedSweeps) {
        SCOPED_TRACE(QStringLiteral("%1 to %2").arg(QLatin1String(sweep.from), QLatin1String(sweep.to)).toStdString());
        qint64 opening = 0;
        const std::map<QDate, qint64> balances = dayEndBalances(*book, QLatin1String(sweep.from), &opening);
        const std::map<QDate, qint64> &swept = sweptFrom[QLatin1String(sweep.from)];
        // Each sweep ran on an account that held more than the threshold before it.
        for (const auto &[day, amount] : swept) {
            EXPECT_GT(balanceOn(balances, opening, day) + amount, sweep.above * kUnit)
                << day.toString(Qt::ISODate).toStdString();
        }
        // Where the rule runs, the account is never left above the threshold: at each month's end,
        // or at every day's end.
        std::vector<QDate> days = monthEndDays(lastDay());
        if (!sweep.monthly) {
            days.clear();
            for (const auto &[day, balance] : balances)
                days.push_back(day);
        }
        for (const QDate &day : days) {
            EXPECT_LE(balanceOn(balances, opening, day), sweep.above * kUnit) << day.toString(Qt::ISODate).toStdString();
        }
    }
}

TEST_P(SampleBookTest, checkingsSurplusFillsTheMoneyMarketFirst)
{
    std::shared_ptr<db::Database> book = openRaw(path());
    const Sweep &toMoneyMarket = kPlannedSweeps[2];
    const Sweep &toBrokerage = kPlannedSweeps[3];
    ASSERT_EQ(QLatin1String("Money Market"), QLatin1String(toMoneyMarket.to));
    qint64 opening = 0;
    const std::map<QDate, qint64> moneyMarket = dayEndBalances(*book, QLatin1String("Money Market"), &opening);
    // The money market is filled up to its limit and no further ...
    const std::map<QDate, qint64> filled = sweptOn(*book, toMoneyMarket);
    EXPECT_GE(filled.size(), 3u);
    for (const auto &[day, amount] : filled)
        EXPECT_LE(balanceOn(moneyMarket, opening, day), kMoneyMarketLimit * kUnit) << day.toString(Qt::ISODate).toStdString();
    // ... before anything goes to the brokerage to be invested (it is then full, or short of it by
    // less than the hundred that money is moved in).
    const std::map<QDate, qint64> invested = sweptOn(*book, toBrokerage);
    EXPECT_GE(invested.size(), 1u);
    for (const auto &[day, amount] : invested) {
        EXPECT_GT(balanceOn(moneyMarket, opening, day), (kMoneyMarketLimit - 100) * kUnit)
            << day.toString(Qt::ISODate).toStdString();
    }
}

}  // namespace
