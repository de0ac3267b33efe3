// The sample's registers read true to the household that owns them: a store card buys at its
// store; a trip's days are spent at the places of the trip while the routine at home pauses; ski
// wear is bought for the winter trip; the debts open with what was owed, with no money arriving
// anywhere for them; the house gains value and the car loses it each year; a loan's schedule ends
// when the loan is paid off; people and the children's allowance have no address; each tax goes
// to its one office; pay reaches the bank on working days; paper checks pay bills, never a till;
// trades cost what their shares cost, with no commission; every schedule is at a frequency the
// transaction dialog shows; shops are shut on Christmas Day and New Year's Day and visits fall on
// working days; and every deposit and payment carries a category.
#include "booktestsupport.h"

#include "qdfenums.h"

#include <QDate>
#include <QStringList>
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>
#include <vector>

namespace {

using booktest::count;
using booktest::dateOf;
using booktest::dayEndBalances;
using booktest::kRoutineInTown;
using booktest::kRowsAsSeen;
using booktest::kTrips;
using booktest::kUnit;
using booktest::matchesAny;
using booktest::openRaw;
using booktest::quoted;
using booktest::rows;
using booktest::tripOn;

// The town's shops, by the kinds their names end in.
const QStringList kTownShops = {"* Grocers", "* Department Store", "* Diner", "* Service Station", "* Pharmacy",
                                "* Hardware", "* Outfitters", "* Books", "* Pet Supplies", "* Cinema",
                                "* Medical Center", "* Furniture"};

TEST_P(SampleBookTest, storeCardBuysOnlyAtItsStore)
{
    std::shared_ptr<db::Database> book = openRaw(path());
    struct Card {
        const char *card;
        const char *store;
    };
    const Card cards[] = {{"Store Card", "Harbor Department Store"}};
    for (const Card &c : cards) {
        SCOPED_TRACE(c.card);
        // Every purchase, refund and voided payment on the card (a split by its parent), by payee.
        const std::vector<QStringList> payees = rows(
            *book, QStringLiteral("SELECT IFNULL(P.PayeeName, ''), COUNT(*) FROM TransactionRecord T JOIN Account A USING "
                                  "(AccountNumber) LEFT JOIN Payee P USING (PayeeNumber) WHERE A.AccountName='%1' AND "
                                  "T.TransactionRecordType IN (0, 1) AND T.TransactionType<>%2 GROUP BY 1")
                       .arg(QLatin1String(c.card))
                       .arg(qdfTTTransfer));
        int atTheStore = 0;
        for (const QStringList &payee : payees) {
            if (payee[0] == QLatin1String(c.store))
                atTheStore = payee[1].toInt();
            else
                ADD_FAILURE() << "charged at " << payee[0].toStdString() << " x" << payee[1].toStdString();
        }
        EXPECT_GE(atTheStore, 10);
    }
}

TEST_P(SampleBookTest, tripDaysAreSpentAwayWhileTheRoutineAtHomePauses)
{
    std::shared_ptr<db::Database> book = openRaw(path());
    // Every payment and refund (a split by its parent) with its payee, the payee's town and the
    // project it is part of.
    const std::vector<QStringList> paid = rows(
        *book, QStringLiteral("SELECT T.TransactionDate || '', P.PayeeName, IFNULL(P.City, ''), "
                              "IFNULL(I.ClassificationItemName, '') || ': ' || IFNULL(S.ClassificationSubItemName, '') "
                              "FROM TransactionRecord T JOIN Payee P USING (PayeeNumber) LEFT JOIN ClassificationItem I ON "
                              "I.ClassificationItemNumber=T.Classification2ItemNumber LEFT JOIN ClassificationSubItem S "
                              "ON S.ClassificationSubItemNumber=T.Classification2SubItemNumber WHERE "
                              "T.TransactionRecordType IN (0, 1) AND T.TransactionType IN (%1, %2)")
                   .arg(qdfTTDecrease)
                   .arg(qdfTTIncrease));
    std::map<QString, int> atPlaces;   // trip and year: payments at the places of the trip
    std::map<QString, int> wrong;
    for (const QStringList &row : paid) {
        const QDate date = dateOf(row[0]);
        const booktest::Trip *trip = tripOn(date);
        const QString &payee = row[1];
        const QString &city = row[2];
        const booktest::Trip *placeOf = nullptr;
        for (const booktest::Trip &t : kTrips) {
            if (city == QLatin1String(t.city))
                placeOf = &t;
        }
        if (placeOf) {
            if (placeOf != trip)
                ++wrong[QStringLiteral("%1 of %2 paid on %3").arg(payee, QLatin1String(placeOf->city), row[0])];
            else if (row[3] != QStringLiteral("Holiday Trips: %1").arg(QLatin1String(trip->season)))
                ++wrong[QStringLiteral("%1 on the trip marked '%2'").arg(payee, row[3])];
            else
                ++atPlaces[QStringLiteral("%1 %2").arg(QLatin1String(trip->season)).arg(date.year())];
        } else if (trip && (matchesAny(payee, kTownShops) || kRoutineInTown.contains(payee))) {
            ++wrong[QStringLiteral("%1 in town during the %2 trip").arg(payee, QLatin1String(trip->season))];
        }
    }
    for (const auto &[what, times] : wrong)
        ADD_FAILURE() << what.toStdString() << " x" << times;
    // Each trip of the two years.
    for (int year = lastDay().year() - 2; year <= lastDay().year(); ++year) {
        for (const booktest::Trip &trip : kTrips) {
            const QDate first = trip.firstDay(year);
            if (first < lastDay().addYears(-2).addDays(1) || first.addDays(trip.days - 1) > lastDay())
                continue;
            const QString which = QStringLiteral("%1 %2").arg(QLatin1String(trip.season)).arg(year);
            EXPECT_GE(atPlaces[which], trip.days) << which.toStdString();
        }
    }
}

TEST_P(SampleBookTest, skiWearIsBoughtForTheWinterTrip)
{
    std::shared_ptr<db::Database> book = openRaw(path());
    const std::vector<QStringList> bought = rows(
        *book, QStringLiteral("SELECT R.SeenDate || '' FROM (%1) R JOIN SubCategory S USING (SubCategoryNumber) WHERE "
                              "S.SubCategoryName='Ski Wear' AND R.TransactionRecordType IN (0, 4)")
                   .arg(QLatin1String(kRowsAsSeen)));
    EXPECT_GE(bought.size(), 3u);
    // From November up to the winter trip.
    const booktest::Trip &winter = kTrips[1];
    ASSERT_EQ(QLatin1String("Winter"), QLatin1String(winter.season));
    for (const QStringList &row : bought) {
        const QDate date = dateOf(row[0]);
        const QDate trip = winter.firstDay(date.month() >= 11 ? date.year() + 1 : date.year());
        EXPECT_TRUE(date < trip && date >= QDate(trip.year() - 1, 11, 1)) << row[0].toStdString();
    }
}

TEST_P(SampleBookTest, debtsOpenWithWhatWasOwedAndNoMoneyArrivesForThem)
{
    std::shared_ptr<db::Database> book = openRaw(path());
    // What a loan owes and what money lent is owed back are the accounts' own opening balances.
    EXPECT_EQ(5, count(*book, QStringLiteral("SELECT COUNT(*) FROM Account WHERE (AccountType=%1 AND OpeningBalance<0) "
                                             "OR (AccountType=%2 AND OpeningBalance>0)")
                                  .arg(qdfATLiability)
                                  .arg(qdfATCreditorRights)));
    struct Case {
        const char *what;
        const char *where;   // the transfers that must not be
    };
    const QString first = lastDay().addYears(-2).addDays(1).toString(Qt::ISODate);
    const Case cases[] = {
        {"money out of a loan", "F.AccountType=6"},
        {"money into money lent", "D.AccountType=7"},
        {"money into the house or the car on the first day, which open at their worth",
         "T.TransactionDate < date('FIRST', '+1 day') AND D.AccountType=5"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(0, count(*book, QStringLiteral("SELECT COUNT(*) FROM TransactionRecord T JOIN Account F ON "
                                                 "F.AccountNumber=T.AccountNumber JOIN Account D ON "
                                                 "D.AccountNumber=T.ToOrFundAccountNumber WHERE T.TransactionType=%1 AND "
                                                 "T.TransactionRecordType IN (0, 4) AND %2")
                                      .arg(qdfTTTransfer)
                                      .arg(QString::fromLatin1(c.where).replace(QLatin1String("FIRST"), first))));
    }
}

TEST_P(SampleBookTest, houseGainsValueAndTheCarLosesItEachYear)
{
    std::shared_ptr<db::Database> book = openRaw(path());
    struct Asset {
        const char *account;
        qint32 type;       // of its revaluation
        double least;      // of its value, each year
        double most;
    };
    const Asset assets[] = {{"House", qdfTTIncrease, 0.01, 0.05}, {"Car", qdfTTDecrease, 0.08, 0.25}};
    for (const Asset &asset : assets) {
        SCOPED_TRACE(asset.account);
        qint64 opening = 0;
        const std::map<QDate, qint64> values = dayEndBalances(*book, QLatin1String(asset.account), &opening);
        // Its rows that no one was paid for: what it is worth, estimated once a year in January.
        const std::vector<QStringList> revalued = rows(
            *book, QStringLiteral("SELECT T.TransactionDate || '', T.TransactionType, printf('%d', T.Total), "
                                  "IFNULL(T.Comment, '') FROM TransactionRecord T JOIN Account A USING (AccountNumber) "
                                  "WHERE A.AccountName='%1' AND T.TransactionRecordType=0 AND T.PayeeNumber IS NULL")
                       .arg(QLatin1String(asset.account)));
        std::set<int> years;
        for (const QStringList &row : revalued) {
            SCOPED_TRACE(row[0].toStdString());
            const QDate date = dateOf(row[0]);
            EXPECT_EQ(1, date.month());
            EXPECT_EQ(asset.type, row[1].toInt());
            EXPECT_FALSE(row[3].isEmpty());
            EXPECT_TRUE(years.insert(date.year()).second);
            const auto before = values.lower_bound(date);
            const qint64 worth = before == values.begin() ? opening : std::prev(before)->second;
            const double change = row[2].toDouble() / double(worth);
            EXPECT_GE(change, asset.least);
            EXPECT_LE(change, asset.most);
        }
        EXPECT_EQ(booktest::valuationYears(lastDay()), years);
    }
}

TEST_P(SampleBookTest, loanSchedulesEndWhenTheLoansArePaidOff)
{
    std::shared_ptr<db::Database> book = openRaw(path());
    const std::vector<QStringList> loans = rows(
        *book, QStringLiteral("SELECT A.AccountName, A.AccountNumber, printf('%d', -A.Balance), printf('%d', T.Total), "
                              "T.TransactionDate || '', P.LastDueDate || '' FROM TransactionRecord T JOIN PaymentCalendar "
                              "P USING (TransactionRecordNumber) JOIN Account A ON A.AccountNumber=T.ToOrFundAccountNumber "
                              "WHERE T.TransactionRecordType=2 AND A.AccountType=%1")
                   .arg(qdfATLiability));
    ASSERT_EQ(3u, loans.size());
    for (const QStringList &loan : loans) {
        SCOPED_TRACE(loan[0].toStdString());
        qint64 owed = loan[2].toLongLong();
        const qint64 payment = loan[3].toLongLong();
        ASSERT_GT(owed, 0);
        ASSERT_GT(payment, 0);
        // The month's rate: the last month's interest, of what was owed before it and its payment.
        const auto last = [&](const QString &where) {
            return rows(*book, QStringLiteral("SELECT printf('%d', Total) FROM TransactionRecord WHERE "
                                              "TransactionRecordType=0 AND %1 ORDER BY TransactionDate DESC LIMIT 1")
                                   .arg(where))
                .front()[0]
                .toLongLong();
        };
        const qint64 interest = last(QStringLiteral("AccountNumber=%1 AND TransactionType=%2").arg(loan[1]).arg(qdfTTDecrease));
        const qint64 paid = last(QStringLiteral("ToOrFundAccountNumber=%1 AND TransactionType=%2").arg(loan[1]).arg(qdfTTTransfer));
        const double rate = double(interest) / double(owed + paid - interest);
        // Paid at the schedule's amount, with each month's interest, it is gone after so many payments.
        int payments = 0;
        for (; owed > 0 && payments < 1200; ++payments) {
            owed += qint64(double(owed) * rate / 100) * 100;
            owed -= std::min(owed, payment);
        }
        const QDate next = dateOf(loan[4]);
        const QDate lastDue = dateOf(loan[5]);
        const QDate expected = next.addMonths(payments - 1);
        EXPECT_LE(std::abs(lastDue.daysTo(expected)), 31) << "last due " << loan[5].toStdString() << ", paid off "
                                                           << expected.toString(Qt::ISODate).toStdString();
    }
}

TEST_P(SampleBookTest, peopleAndTheChildrensAllowanceHaveNoAddress)
{
    std::shared_ptr<db::Database> book = openRaw(path());
    for (const char *payee : {"Kids' Allowance", "Grandma Rose", "Chris Harper"}) {
        SCOPED_TRACE(payee);
        const QString named = QStringLiteral("FROM Payee WHERE PayeeName='%1'")
                                  .arg(quoted(payee));
        EXPECT_EQ(1, count(*book, QStringLiteral("SELECT COUNT(*) %1").arg(named)));
        EXPECT_EQ(0, count(*book, QStringLiteral("SELECT COUNT(*) %1 AND (Address IS NOT NULL OR PC IS NOT NULL OR "
                                                 "PhoneNumber IS NOT NULL OR Accounts IS NOT NULL)")
                                      .arg(named)));
    }
}

TEST_P(SampleBookTest, eachTaxGoesToItsOneOffice)
{
    std::shared_ptr<db::Database> book = openRaw(path());
    // The taxes paid and planned, by kind, with whom they were paid to.
    const std::vector<QStringList> taxes = rows(
        *book, QStringLiteral("SELECT S.SubCategoryName, COUNT(DISTINCT T.PayeeNumber), GROUP_CONCAT(DISTINCT P.PayeeName) "
                              "FROM TransactionRecord T JOIN Category C USING (CategoryNumber) JOIN SubCategory S USING "
                              "(SubCategoryNumber) LEFT JOIN Payee P USING (PayeeNumber) WHERE C.CategoryName='Taxes' AND "
                              "T.TransactionRecordType IN (0, 2) GROUP BY 1"));
    EXPECT_GE(taxes.size(), 3u);
    for (const QStringList &tax : taxes)
        EXPECT_EQ(QStringLiteral("1"), tax[1]) << tax[0].toStdString() << ": " << tax[2].toStdString();
}

TEST_P(SampleBookTest, payReachesTheBankOnWorkingDays)
{
    std::shared_ptr<db::Database> book = openRaw(path());
    const std::vector<QStringList> pay = rows(
        *book, QStringLiteral("SELECT T.TransactionDate || '', P.PayeeName FROM TransactionRecord T JOIN Category C USING "
                              "(CategoryNumber) JOIN Payee P USING (PayeeNumber) WHERE C.CategoryName='Wages & Salary' "
                              "AND T.TransactionRecordType=0"));
    EXPECT_GE(pay.size(), 100u);
    const auto workingDay = [](const QDate &date) {
        const bool holiday = (date.month() == 1 && date.day() == 1) || (date.month() == 7 && date.day() == 4)
                             || (date.month() == 12 && date.day() == 25);
        return date.dayOfWeek() <= 5 && !holiday;
    };
    for (const QStringList &row : pay) {
        EXPECT_TRUE(workingDay(dateOf(row[0]))) << row[1].toStdString() << " on " << row[0].toStdString();
    }
    // The payment calendar expects the next pay (both salaries and the bonus) on such a day too.
    const std::vector<QStringList> expected = rows(
        *book, QStringLiteral("SELECT T.TransactionDate || '', P.PayeeName FROM TransactionRecord T JOIN PaymentCalendar "
                              "USING (TransactionRecordNumber) JOIN Payee P USING (PayeeNumber) WHERE "
                              "T.TransactionType=%1 AND P.PayeeName IN ('Northwind Traders', 'Contoso Consulting')")
                   .arg(qdfTTIncrease));
    EXPECT_EQ(3u, expected.size());
    for (const QStringList &row : expected) {
        EXPECT_TRUE(workingDay(dateOf(row[0]))) << row[1].toStdString() << " due " << row[0].toStdString();
    }
}

TEST_P(SampleBookTest, paperChecksPayBillsNeverATill)
{
    std::shared_ptr<db::Database> book = openRaw(path());
    const std::vector<QStringList> checks = rows(
        *book, QStringLiteral("SELECT IFNULL(P.PayeeName, ''), printf('%d', T.Total), T.TransactionDate || '' FROM "
                              "TransactionRecord T LEFT JOIN Payee P USING (PayeeNumber) WHERE T.TransactionNumber GLOB "
                              "'[0-9]*' AND T.TransactionRecordType IN (0, 1)"));
    EXPECT_GE(checks.size(), 10u);
    // The furniture store and the doctor take a check; a till does not.
    const QStringList tills = {"* Grocers", "* Department Store", "* Diner", "* Service Station", "* Pharmacy",
                               "* Hardware", "* Outfitters", "* Books", "* Pet Supplies", "* Cinema", "Fresh Market",
                               "Corner Bakery", "Hair Studio"};
    std::map<QString, int> wrong;
    for (const QStringList &check : checks) {
        if (matchesAny(check[0], tills))
            ++wrong[QStringLiteral("at ") + check[0]];
        if (check[1].toLongLong() < 20 * kUnit)
            ++wrong[QStringLiteral("for less than 20")];
    }
    for (const auto &[what, times] : wrong)
        ADD_FAILURE() << "a check " << what.toStdString() << " x" << times;
}

TEST_P(SampleBookTest, tradesShowNoCommissionNobodyPaid)
{
    std::shared_ptr<db::Database> book = openRaw(path());
    // Every purchase, sale and reinvested dividend: the register shows its total less quantity
    // times price as the commission (a sale's, quantity times price less the total); the
    // household pays none.
    const std::vector<QStringList> trades = rows(
        *book, QStringLiteral("SELECT T.TransactionDate || '', I.AccountItemName, T.Quantity, T.Price, printf('%d', "
                              "T.Total) FROM TransactionRecord T JOIN AccountItem I USING (AccountItemNumber) WHERE "
                              "T.TransactionRecordType=0 AND T.TransactionType IN (%1, %2, %3)")
                   .arg(qdfTTBuy)
                   .arg(qdfTTSell)
                   .arg(qdfTTReinvestDivident));
    EXPECT_GE(trades.size(), 20u);
    for (const QStringList &trade : trades) {
        const double cost = trade[2].toDouble() * trade[3].toDouble();
        EXPECT_EQ(std::llround(cost * kUnit), trade[4].toLongLong())
            << trade[1].toStdString() << " on " << trade[0].toStdString() << ": " << trade[2].toStdString() << " @ "
            << trade[3].toStdString();
    }
}

TEST_P(SampleBookTest, schedulesAreAtFrequenciesTheTransactionDialogShows)
{
    std::shared_ptr<db::Database> book = openRaw(path());
    // The dialog shows a schedule's frequency (weekly, every two weeks, every two months ...),
    // never a count of its periods: each schedule falls due once a period.
    EXPECT_GE(count(*book, QStringLiteral("SELECT COUNT(*) FROM PaymentCalendar")), 45);
    const std::vector<QStringList> counted = rows(
        *book, QStringLiteral("SELECT IFNULL(N.PayeeName, ''), P.FrequencyType, P.FrequencyExtInfo FROM PaymentCalendar "
                              "P JOIN TransactionRecord T USING (TransactionRecordNumber) LEFT JOIN Payee N USING "
                              "(PayeeNumber) WHERE P.FrequencyExtInfo IS NOT 1"));
    for (const QStringList &schedule : counted) {
        ADD_FAILURE() << schedule[0].toStdString() << ": frequency " << schedule[1].toStdString() << " every "
                      << schedule[2].toStdString() << " periods";
    }
}

// Every payment, refund, voided payment and schedule (a split by its parent) with its payee.
std::vector<QStringList> paidByPayee(db::Database &book)
{
    return rows(book, QStringLiteral("SELECT T.TransactionDate || '', P.PayeeName, T.TransactionRecordType FROM "
                                     "TransactionRecord T JOIN Payee P USING (PayeeNumber) WHERE "
                                     "T.TransactionRecordType IN (0, 1, 2) AND T.TransactionType IN (%1, %2)")
                          .arg(qdfTTDecrease)
                          .arg(qdfTTIncrease));
}

TEST_P(SampleBookTest, shopsAreShutOnChristmasDayAndNewYearsDay)
{
    std::shared_ptr<db::Database> book = openRaw(path());
    std::map<QString, int> wrong;
    int atShops = 0;
    for (const QStringList &row : paidByPayee(*book)) {
        const QString &payee = row[1];
        if (!matchesAny(payee, kTownShops) && !kRoutineInTown.contains(payee))
            continue;
        ++atShops;
        if (booktest::shopsShut(dateOf(row[0])))
            ++wrong[QStringLiteral("%1 on %2").arg(payee, row[0].left(10))];
    }
    EXPECT_GE(atShops, 1000);
    for (const auto &[what, times] : wrong)
        ADD_FAILURE() << what.toStdString() << " x" << times;
}

TEST_P(SampleBookTest, visitsFallOnWorkingDays)
{
    std::shared_ptr<db::Database> book = openRaw(path());
    // The cleaner, the teacher, the vet, the dentist, the doctor ... see the family on working
    // days, and the payment calendar expects them then too.
    std::map<QString, int> wrong;
    int visits = 0;
    for (const QStringList &row : paidByPayee(*book)) {
        const QString &payee = row[1];
        if (!matchesAny(payee, booktest::kVisits))
            continue;
        ++visits;
        const QDate date = dateOf(row[0]);
        if (!booktest::workingDay(date)) {
            ++wrong[QStringLiteral("%1 %2 on %3, %4")
                        .arg(payee, row[2] == QLatin1String("2") ? QLatin1String("due") : QLatin1String("paid"),
                             date.toString(QStringLiteral("dddd")), row[0].left(10))];
        }
    }
    EXPECT_GE(visits, 100);
    for (const auto &[what, times] : wrong)
        ADD_FAILURE() << what.toStdString() << " x" << times;
}

TEST_P(SampleBookTest, noIncomeOrSpendingIsLeftWithoutACategory)
{
    std::shared_ptr<db::Database> book = openRaw(path());
    // A report of where the money comes from or goes lists nothing as unassigned: every deposit
    // and payment (a split's lines apart) carries a category.
    const std::vector<QStringList> unassigned = rows(
        *book, QStringLiteral("SELECT T.TransactionDate || '', A.AccountName, IFNULL(T.Comment, '') FROM "
                              "TransactionRecord T JOIN Account A USING (AccountNumber) WHERE T.TransactionRecordType IN "
                              "(0, 4) AND T.TransactionType IN (%1, %2, %3, %4) AND T.CategoryNumber IS NULL")
                   .arg(qdfTTIncrease)
                   .arg(qdfTTDecrease)
                   .arg(qdfTTCheck)
                   .arg(qdfTTATM));
    for (const QStringList &row : unassigned) {
        ADD_FAILURE() << row[1].toStdString() << " on " << row[0].toStdString() << " (" << row[2].toStdString()
                      << ") has no category";
    }
    // The car's yearly loss of value is a cost of keeping the car.
    const std::vector<QStringList> depreciation = rows(
        *book, QStringLiteral("SELECT IFNULL(C.CategoryName, '') FROM TransactionRecord T JOIN Account A USING "
                              "(AccountNumber) LEFT JOIN Category C USING (CategoryNumber) WHERE A.AccountName='Car' AND "
                              "T.TransactionType=%1 AND T.TransactionRecordType=0")
                   .arg(qdfTTDecrease));
    EXPECT_GE(depreciation.size(), 1u);
    for (const QStringList &row : depreciation)
        EXPECT_EQ(QStringLiteral("Vehicles"), row[0]);
    // The house's yearly rise in value is a gain of the household's largest investment.
    const std::vector<QStringList> revaluation = rows(
        *book, QStringLiteral("SELECT IFNULL(C.CategoryName, '') FROM TransactionRecord T JOIN Account A USING "
                              "(AccountNumber) LEFT JOIN Category C USING (CategoryNumber) WHERE A.AccountName='House' AND "
                              "T.TransactionType=%1 AND T.TransactionRecordType=0")
                   .arg(qdfTTIncrease));
    EXPECT_GE(revaluation.size(), 1u);
    for (const QStringList &row : revaluation)
        EXPECT_EQ(QStringLiteral("Investment Income"), row[0]);
}

}  // namespace
