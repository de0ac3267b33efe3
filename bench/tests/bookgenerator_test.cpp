// The book generator: one seed and size give one book, the book holds every kind of row the
// benchmarks and GUI fixtures rely on, and its stored figures are those a full recomputation
// gives, so that the engine wrote it as it writes a user's book.
#include "booktestsupport.h"

#include "clsqdf.h"
#include "qdfaccesskey.h"
#include "qdfschema.h"

#include "db/database.h"
#include "db/recordset.h"
#include "variant/cwlerror.h"

#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

using booktest::count;
using booktest::openRaw;
using booktest::rows;
using booktest::testFolder;

constexpr quint64 kSeed = 20240611;
constexpr int kSize = 500;

// The rows of the tables, each in key order, as text.
std::string dump(db::Database &database, const QStringList &only = {})
{
    // Turns tables into one text, so that two books can be compared with a plain string
    // comparison. An empty list of names means every table of the schema.
    QString out;
    // Walking the schema rather than the file fixes the order of the tables, so two dumps of equal
    // books line up.
    for (const db::TableDef &table : QdfSchema().tables) {
        if (!only.isEmpty() && !only.contains(table.name))
            continue;
        // Rows are sorted by the primary key, and a key of several fields becomes a list such as
        // "A, B". Without an ORDER BY, SQLite promises no order, and equal books could give
        // different text.
        QStringList keys;
        for (const db::ConstraintDef &constraint : table.constraints) {
            if (constraint.kind == db::ConstraintKind::PrimaryKey)
                keys = constraint.fields;
        }
        // A table without a primary key has nothing else to sort by, so its rows are compared in
        // rowid order.
        if (keys.isEmpty())
            keys << QStringLiteral("rowid");
        // This local hides the helper of the same name from booktest until the end of the loop
        // body.
        std::unique_ptr<db::Recordset> rows = database.OpenRecordset(
            QStringLiteral("SELECT * FROM [%1] ORDER BY %2").arg(table.name, keys.join(QStringLiteral(", "))));
        // The name is written even when the table has no rows, so the text shows which table the
        // following rows belong to.
        out += table.name + QLatin1Char('\n');
        for (; !rows->AtEOF(); rows->MoveNext()) {
            QStringList values;
            for (int i = 0; i < rows->FieldCount(); ++i)
                values << rows->Fields(i).debugString();
            out += QStringLiteral("  ") + values.join(QStringLiteral(" | ")) + QLatin1Char('\n');
        }
    }
    return out.toStdString();
}

// One book of the default seed and size, generated once for the suite.
class GeneratedBookTest : public ::testing::Test {
protected:
    // Runs once, before the first test of the suite. The tests then share one file, so a test that
    // changed it would change what the later ones see.
    static void SetUpTestSuite()
    {
        // The helper hands over a unique_ptr; release() moves the ownership to the raw static
        // pointer, and TearDownTestSuite deletes it.
        s_dir = testFolder().release();
        s_path = new QString(s_dir->filePath(QStringLiteral("book.cwl")));
        s_summary = generateBook(*s_path, QString(), kSeed, kSize);
    }
    static void TearDownTestSuite()
    {
        // Deleting the QTemporaryDir removes the folder with all the books in it, those that
        // single tests added included. Both pointers are null if the set-up never assigned them,
        // and deleting null does nothing.
        delete s_path;
        delete s_dir;
    }

    static QTemporaryDir *s_dir;
    static QString *s_path;
    static BookSummary s_summary;
};

QTemporaryDir *GeneratedBookTest::s_dir = nullptr;
QString *GeneratedBookTest::s_path = nullptr;
BookSummary GeneratedBookTest::s_summary;

// Compares whole books as text. The book of the next seed is there to show that the seed matters
// and that the dump sees the contents: a dump that left out the rows would pass the first
// comparison but not the second.
TEST_F(GeneratedBookTest, sameSeedAndSizeGiveTheSameBookAndAnotherSeedAnother)
{
    const QString again = s_dir->filePath(QStringLiteral("again.cwl"));
    const QString other = s_dir->filePath(QStringLiteral("other.cwl"));
    generateBook(again, QString(), kSeed, kSize);
    generateBook(other, QString(), kSeed + 1, kSize);

    // Each opened book is a temporary that lives until the end of its statement, so no handle of
    // this test stays on a file once its text has been taken.
    const std::string first = dump(*openRaw(*s_path));
    EXPECT_EQ(first, dump(*openRaw(again)));
    EXPECT_NE(first, dump(*openRaw(other)));
}

TEST_F(GeneratedBookTest, holdsEveryKindOfRowTheBenchmarksNeed)
{
    std::shared_ptr<db::Database> book = openRaw(*s_path);
    // One requirement: a label for the failure message, a query that gives a single number, and
    // the least that number may be.
    struct Case {
        const char *what;
        const char *sql;
        qint32 atLeast;
    };
    // The labels explain the codes in the queries: record type 1 is a void, 2 a schedule, 4 a line
    // of a split; transaction type 10 is a deposit and 12 a transfer. The two classifications are
    // found by their lowest and highest number, so no number is assumed. The years are whole days
    // divided by 365 without remainder, so 9 needs at least 3285 days; schedules count towards
    // that span, as the query has no filter on the record type.
    const Case cases[] = {
        {"accounts", "SELECT COUNT(*) FROM Account", 25},
        {"account kinds", "SELECT COUNT(DISTINCT AccountType) FROM Account", 10},
        {"investment account with its cash account",
         "SELECT COUNT(*) FROM AssociatedAccountInfo A JOIN Account I ON I.AccountNumber=A.AccountNumber "
         "WHERE I.AccountType=8",
         1},
        {"payees used", "SELECT COUNT(DISTINCT PayeeNumber) FROM TransactionRecord", 20},
        {"sub-categories used", "SELECT COUNT(DISTINCT SubCategoryNumber) FROM TransactionRecord", 20},
        {"monthly scheduled bills",
         "SELECT COUNT(*) FROM PaymentCalendar P JOIN TransactionRecord T USING (TransactionRecordNumber) "
         "WHERE P.FrequencyType=5 AND T.TransactionRecordType=2",
         3},
        {"scheduled deposits", "SELECT COUNT(*) FROM TransactionRecord WHERE TransactionRecordType=2 AND TransactionType=10",
         2},
        {"scheduled transfers",
         "SELECT COUNT(*) FROM TransactionRecord WHERE TransactionRecordType=2 AND TransactionType=12", 5},
        {"two classifications", "SELECT COUNT(*) FROM Classification", 2},
        {"first classification's items used",
         "SELECT COUNT(DISTINCT T.Classification1ItemNumber) FROM TransactionRecord T JOIN ClassificationItem I "
         "ON I.ClassificationItemNumber=T.Classification1ItemNumber "
         "WHERE I.ClassificationNumber=(SELECT MIN(ClassificationNumber) FROM Classification)",
         3},
        {"first classification's sub-items used",
         "SELECT COUNT(DISTINCT Classification1SubItemNumber) FROM TransactionRecord", 3},
        {"second classification's items used",
         "SELECT COUNT(DISTINCT T.Classification2ItemNumber) FROM TransactionRecord T JOIN ClassificationItem I "
         "ON I.ClassificationItemNumber=T.Classification2ItemNumber "
         "WHERE I.ClassificationNumber=(SELECT MAX(ClassificationNumber) FROM Classification)",
         3},
        {"second classification's sub-items used",
         "SELECT COUNT(DISTINCT Classification2SubItemNumber) FROM TransactionRecord", 2},
        {"classified split lines",
         "SELECT COUNT(*) FROM TransactionRecord WHERE TransactionRecordType=4 AND Classification1ItemNumber IS NOT NULL",
         1},
        {"transfers between fund accounts",
         "SELECT COUNT(*) FROM TransactionRecord WHERE TransactionType=12 AND AccountItemNumber IS NULL", 10},
        {"splits of three lines or more",
         "SELECT COUNT(*) FROM (SELECT TransactionRecordNumber FROM SplitTransactionInfo "
         "GROUP BY TransactionRecordNumber HAVING COUNT(*)>=3)",
         1},
        {"transfer lines of a split",
         "SELECT COUNT(*) FROM TransactionRecord WHERE TransactionRecordType=4 AND TransactionType=12", 1},
        {"voids", "SELECT COUNT(*) FROM TransactionRecord WHERE TransactionRecordType=1", 1},
        {"check numbers", "SELECT COUNT(*) FROM TransactionRecord WHERE TransactionNumber GLOB '[0-9]*'", 5},
        {"buys", "SELECT COUNT(*) FROM TransactionRecord WHERE TransactionType=2", 10},
        {"sells", "SELECT COUNT(*) FROM TransactionRecord WHERE TransactionType=3", 3},
        {"dividends", "SELECT COUNT(*) FROM TransactionRecord WHERE TransactionType IN (4, 5)", 3},
        {"share splits", "SELECT COUNT(*) FROM TransactionRecord WHERE TransactionType=1", 1},
        {"securities", "SELECT COUNT(*) FROM AccountItem", 20},
        {"typed prices", "SELECT COUNT(*) FROM PriceRecord WHERE PriceSourceType=2", 20},
        {"prices taken from trades", "SELECT COUNT(*) FROM PriceRecord WHERE PriceSourceType IN (0, 1)", 10},
        {"years spanned",
         "SELECT CAST(julianday(MAX(TransactionDate)) - julianday(MIN(TransactionDate)) AS INTEGER) / 365 "
         "FROM TransactionRecord",
         9},
    };
    // The check is an EXPECT, so one run names every kind of row that is lacking and not just the
    // first.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_GE(count(*book, QString::fromLatin1(c.sql)), c.atLeast);
    }
}

// Counts each figure of the summary again in the file itself, so that benchmarks can rely on the
// summary without asking the database.
TEST_F(GeneratedBookTest, summaryTellsWhatTheFileHolds)
{
    std::shared_ptr<db::Database> book = openRaw(*s_path);
    // The last day's events may end a few rows past the size (a split's lines come with it, and
    // the money moved to pay for it).
    EXPECT_GE(s_summary.transactions, kSize);
    // For the size of 500 the count must lie from 500 to 512.
    EXPECT_LE(s_summary.transactions, kSize + 12);
    EXPECT_EQ(s_summary.transactions, count(*book, QStringLiteral("SELECT COUNT(*) FROM TransactionRecord")));
    EXPECT_EQ(s_summary.splitLines, count(*book, QStringLiteral("SELECT COUNT(*) FROM SplitTransactionInfo")));
    EXPECT_EQ(s_summary.largestAccountRows,
              count(*book, QStringLiteral("SELECT COUNT(*) FROM BalanceInfo WHERE AccountNumber=%1")
                               .arg(s_summary.largestAccount)));
    // This figure is a record number, the highest one given out, and not a date or a count.
    EXPECT_EQ(s_summary.lastTransaction,
              count(*book, QStringLiteral("SELECT MAX(TransactionRecordNumber) FROM TransactionRecord")));
    EXPECT_EQ(s_summary.scheduled, count(*book, QStringLiteral("SELECT COUNT(*) FROM PaymentCalendar")));
    EXPECT_EQ(s_summary.budgetRows,
              count(*book, QStringLiteral("SELECT (SELECT COUNT(*) FROM CategoryBudgetInfo) + "
                                          "(SELECT COUNT(*) FROM SubCategoryBudgetInfo)")));
    // A row with both classifications counts once, because the two conditions are joined by OR in
    // one query.
    EXPECT_EQ(s_summary.classified,
              count(*book, QStringLiteral("SELECT COUNT(*) FROM TransactionRecord WHERE "
                                          "Classification1ItemNumber IS NOT NULL OR Classification2ItemNumber IS NOT NULL")));
    EXPECT_EQ(s_summary.classificationEntries,
              count(*book, QStringLiteral("SELECT (SELECT COUNT(*) FROM Classification) + (SELECT COUNT(*) FROM "
                                          "ClassificationItem) + (SELECT COUNT(*) FROM ClassificationSubItem)")));
}

TEST_F(GeneratedBookTest, schedulesOfEveryFrequencyFallDueAfterTheLastDay)
{
    std::shared_ptr<db::Database> book = openRaw(*s_path);
    // Once, daily, weekly, every two weeks, twice a month, monthly, every two months, quarterly,
    // twice a year, yearly, every two years, every four weeks, every four months.
    for (int frequency = 0; frequency <= 12; ++frequency) {
        // The frequency codes follow the order of the list above, from 0 for once through 5 for
        // monthly to 12 for every four months. A frequency added to the generator needs the upper
        // bound of this loop raised as well.
        SCOPED_TRACE(frequency);
        EXPECT_GE(count(*book, QStringLiteral("SELECT COUNT(*) FROM PaymentCalendar WHERE FrequencyType=%1")
                                   .arg(frequency)),
                  1);
    }
    // The loop above is content with 13 schedules, one of each frequency; this asks for a fuller
    // calendar.
    EXPECT_GE(count(*book, QStringLiteral("SELECT COUNT(*) FROM PaymentCalendar")), 45);
    EXPECT_GE(count(*book, QStringLiteral("SELECT COUNT(*) FROM PaymentCalendar WHERE FrequencyExtInfo > 1")), 2);
    // One-time schedules are left out, as only a repeating one can have an end to its repeats. The
    // dates are compared as year-month-day text, which sorts in the order of time.
    EXPECT_GE(count(*book, QStringLiteral("SELECT COUNT(*) FROM PaymentCalendar WHERE FrequencyType<>0 AND "
                                          "LastDueDate < '9999-12-31'")),
              2);
    // Next due dates lie just after the last day (a few days overdue at most).
    EXPECT_EQ(0, count(*book, QStringLiteral("SELECT COUNT(*) FROM TransactionRecord WHERE TransactionRecordType=2 "
                                             "AND TransactionDate < '2024-12-28'")));
    // Together with the check above, this sets the border between schedules and booked rows:
    // nothing booked lies after 31 December 2024, and no schedule is more than three days older
    // than that.
    EXPECT_EQ(0, count(*book, QStringLiteral("SELECT COUNT(*) FROM TransactionRecord WHERE TransactionRecordType<>2 "
                                             "AND TransactionDate > '2024-12-31'")));
}

// Compares the budget with the last year's spending in both directions: first that whatever was
// used has a plan close to its amount, then that whatever is planned was used. Each direction is a
// LEFT JOIN in which a missing partner shows as a NULL total.
TEST_F(GeneratedBookTest, budgetPlansEveryMonthOfWhatTheHouseholdUsedNearWhatItTook)
{
    std::shared_ptr<db::Database> book = openRaw(*s_path);
    const QString months = QStringLiteral("Jan>0 AND Feb>0 AND Mar>0 AND Apr>0 AND May>0 AND Jun>0 AND Jul>0 AND "
                                          "Aug>0 AND Sep>0 AND Oct>0 AND Nov>0 AND Dec>0");
    // (A sparse book's last year may use no category without a sub-category: the sample's
    // budget has both kinds of row.)
    EXPECT_GE(count(*book, QStringLiteral("SELECT COUNT(*) FROM SubCategoryBudgetInfo")), 1);
    // The check counts the rows that break the rule, so it also passes on an empty table; the
    // count of sub-category rows above keeps that from hiding a missing budget.
    for (const char *table : {"CategoryBudgetInfo", "SubCategoryBudgetInfo"}) {
        SCOPED_TRACE(table);
        const QString name = QString::fromLatin1(table);
        EXPECT_EQ(0, count(*book, QStringLiteral("SELECT COUNT(*) FROM %1 WHERE NOT (%2)").arg(name, months)));
    }
    // What each category or sub-category took or brought in the last year (voids and schedules
    // left out), beside its plan for a year.
    const QString used = QStringLiteral(
        "SELECT T.CategoryNumber AS c, IFNULL(T.SubCategoryNumber, 0) AS s, SUM(T.Total) AS total "
        "FROM TransactionRecord T JOIN Category C USING (CategoryNumber) WHERE C.CategoryAttr=0 AND "
        "T.TransactionRecordType IN (0, 4) AND T.TransactionDate > '2023-12-31' GROUP BY 1, 2");
    const QString year = QStringLiteral("Jan+Feb+Mar+Apr+May+Jun+Jul+Aug+Sep+Oct+Nov+Dec");
    // Both halves give the pair (c, s) that the rows in use are joined on. A plan for a whole
    // category has 0 as its s, matching the IFNULL in the query above, because NULL would equal
    // nothing in a join. The year's sum is put in twice, since arg() replaces every occurrence of
    // %1.
    const QString planned =
        QStringLiteral("SELECT CategoryNumber AS c, 0 AS s, %1 AS total FROM CategoryBudgetInfo UNION ALL "
                       "SELECT S.CategoryNumber, B.SubCategoryNumber, %1 FROM SubCategoryBudgetInfo B "
                       "JOIN SubCategory S USING (SubCategoryNumber)")
            .arg(year);
    // With nothing in use the next check would find no offender and pass, so some use is required
    // first. Its bounds are in stored units, 10000 to one unit of money. Rounding up to a five
    // adds at most 50000 a month, or 600000 a year: 1000 spread evenly is 83.33 a month, planned
    // as 85, which makes 1020 and lies well inside the bound. The 10000 below allows for small
    // differences downwards.
    ASSERT_GE(count(*book, QStringLiteral("SELECT COUNT(*) FROM (%1)").arg(used)), 5);
    // Everything used is planned, at its year's amount rounded up to whole fives a month.
    EXPECT_EQ(0, count(*book, QStringLiteral("SELECT COUNT(*) FROM (%1) U LEFT JOIN (%2) P USING (c, s) WHERE "
                                             "P.total IS NULL OR P.total < U.total - 10000 OR "
                                             "P.total > U.total + 12 * 50000")
                                  .arg(used, planned)));
    // Nothing unused is planned (no rent for a household that pays a mortgage).
    EXPECT_EQ(0, count(*book, QStringLiteral("SELECT COUNT(*) FROM (%1) P LEFT JOIN (%2) U USING (c, s) WHERE "
                                             "U.total IS NULL")
                                  .arg(planned, used)));
}

// Looks for balances of the wrong sign. Account types 4 and 6 are the cards and loans, which may
// only be at or below zero; every other type may only be at or above it.
TEST_F(GeneratedBookTest, householdPaysForWhatItBuysAndSpends)
{
    std::shared_ptr<db::Database> book = openRaw(*s_path);
    // No account but a card or a loan ever runs below nothing, at any row: not the investments'
    // cash accounts (which pay for every purchase), nor checking, savings or cash.
    EXPECT_GE(count(*book, QStringLiteral("SELECT COUNT(*) FROM BalanceInfo B JOIN AssociatedAccountInfo I ON "
                                          "I.AssociatedAccountNumber=B.AccountNumber")),
              10);
    EXPECT_EQ(0, count(*book, QStringLiteral("SELECT COUNT(*) FROM BalanceInfo B JOIN Account A USING (AccountNumber) "
                                             "WHERE B.Balance < 0 AND A.AccountType NOT IN (4, 6)")));
    // The account row stores a balance of its own beside the running ones in BalanceInfo, so it is
    // checked separately.
    EXPECT_EQ(0, count(*book, QStringLiteral("SELECT COUNT(*) FROM Account WHERE Balance < 0 AND AccountType NOT IN "
                                             "(4, 6)")));
    // Purchases were paid: money went into the cash accounts before them.
    EXPECT_GE(s_summary.buys, 5);
    // This figure comes from the generator's summary: at least one transfer must have been made to
    // fund the purchases.
    EXPECT_GE(s_summary.fundingTransfers, 1);
    // Cards and loans are owed, never in credit.
    EXPECT_EQ(0, count(*book, QStringLiteral("SELECT COUNT(*) FROM Account WHERE Balance > 0 AND AccountType IN (4, 6)")));
}

// Takes the figures as the generator left them, lets the engine work them out again from all
// transactions, and expects the same text. A difference means that the stepwise updates made while
// writing the book and the full recomputation disagree.
TEST_F(GeneratedBookTest, storedFiguresEqualAFullRecomputation)
{
    std::shared_ptr<db::Database> book = openRaw(*s_path);
    // Limits the dump to the tables that hold prices, balances and transactions, so a failure
    // shows only text that matters here.
    const QStringList figures = {QStringLiteral("Account"), QStringLiteral("BalanceInfo"),
                                 QStringLiteral("LatestPriceInfo"), QStringLiteral("PriceRecord"),
                                 QStringLiteral("TransactionRecord")};
    const std::string stored = dump(*book, figures);
    // Guards against an empty comparison: more than 250 balance rows must exist before their
    // equality means anything.
    ASSERT_GT(count(*book, QStringLiteral("SELECT COUNT(*) FROM BalanceInfo")), kSize / 2);

    clsQdf qdf;
    // Encloses the three recomputations, and no commit follows in this test. Being declared last,
    // it ends before the engine object and the book are destroyed.
    db::Transaction transaction;
    qdf.UpdatePrice(qdfUPTAutoUpdateByAllTransactionForAllAccountItem, book.get());
    // Variant::missing() leaves out the optional argument in between, so that the sort order after
    // it can be given.
    qdf.CalcBalance(qdfCBTFundReCalcAllTransactionForAllAccount, book.get(), Variant::missing(), qdfFTVOTByDate);
    qdf.CalcBalance(qdfCBTInvestmentReCalcBalanceByAllTransactionForAllAccount, book.get());
    EXPECT_EQ(stored, dump(*book, figures));
}

// Runs for each parameter of the sample fixture, which supplies the path, the last day and the
// summary. It checks the span of the booked rows first and then the variety of accounts, schedules
// and budgets.
TEST_P(SampleBookTest, sampleIsAHouseholdsTwoYearsUpToItsLastDay)
{
    std::shared_ptr<db::Database> book = openRaw(path());
    // Two years counted back from the last day, both ends included: 31 December 2024 gives 1
    // January 2023. For 29 February 2024, addYears falls back to 28 February 2022, and the first
    // day is 1 March 2022.
    const QDate firstDay = lastDay().addYears(-2).addDays(1);
    EXPECT_EQ(firstDay, summary().firstDate);
    EXPECT_GE(summary().transactions, kSampleSize);
    EXPECT_LE(summary().transactions, kSampleSize + 12);
    EXPECT_EQ(0, count(*book, QStringLiteral("SELECT COUNT(*) FROM TransactionRecord WHERE TransactionRecordType<>2 "
                                             "AND (TransactionDate < '%1' OR TransactionDate > '%2')")
                                  .arg(firstDay.toString(Qt::ISODate), lastDay().toString(Qt::ISODate))));
    // The check before this would also pass if the book stopped early; a row on the last day
    // itself shows that it goes to the end.
    EXPECT_GE(count(*book, QStringLiteral("SELECT COUNT(*) FROM TransactionRecord WHERE TransactionDate='%1'")
                               .arg(lastDay().toString(Qt::ISODate))),
              1);
    EXPECT_EQ(10, count(*book, QStringLiteral("SELECT COUNT(DISTINCT AccountType) FROM Account")));
    // Schedules of each frequency that the transaction dialog offers but daily, which none of the
    // household's routines is.
    EXPECT_EQ(12, count(*book, QStringLiteral("SELECT COUNT(DISTINCT FrequencyType) FROM PaymentCalendar")));
    // A budget of categories and of sub-categories.
    EXPECT_GE(count(*book, QStringLiteral("SELECT COUNT(*) FROM CategoryBudgetInfo")), 1);
    // Twelve frequencies above are the 13 codes from 0 to 12 without daily.
    EXPECT_GE(count(*book, QStringLiteral("SELECT COUNT(*) FROM SubCategoryBudgetInfo")), 20);
}

// Builds one query of payee and category names and then holds each group of payees to its list. A
// split line takes the payee of its parent row, not its own. Rows without a category drop out in
// the inner join with Category.
TEST_P(SampleBookTest, everyShopBooksOnlyWhatItSells)
{
    std::shared_ptr<db::Database> book = openRaw(path());
    // What a payee booked: its own rows and the lines of its split rows, voids included.
    const QString booked = QStringLiteral(
        "SELECT P.PayeeName AS payee, C.CategoryName || IFNULL(': ' || S.SubCategoryName, '') AS category FROM ("
        "SELECT PayeeNumber AS p, CategoryNumber AS c, SubCategoryNumber AS s FROM TransactionRecord "
        "WHERE TransactionRecordType IN (0, 1) UNION ALL "
        "SELECT Parent.PayeeNumber, L.CategoryNumber, L.SubCategoryNumber FROM SplitTransactionInfo I "
        "JOIN TransactionRecord Parent ON Parent.TransactionRecordNumber=I.TransactionRecordNumber "
        "JOIN TransactionRecord L ON L.TransactionRecordNumber=I.SplitTransactionRecordNumber) B "
        "JOIN Payee P ON P.PayeeNumber=B.p JOIN Category C ON C.CategoryNumber=B.c "
        "LEFT JOIN SubCategory S ON S.SubCategoryNumber=B.s WHERE C.CategoryAttr=0");
    struct Case {
        const char *payees;   // a GLOB pattern of their names
        QStringList categories;
        int atLeast;
    };
    // The names have the form that the query builds, "Category: Sub-category", or the category
    // alone where there is no sub-category, as with "Gifts". A pattern with a star covers all
    // payees of that ending; one without matches a single name.
    const Case cases[] = {
        {"* Grocers", {"Food: Groceries"}, 20},
        {"* Diner", {"Food: Dining Out"}, 10},
        {"* Service Station", {"Vehicles: Gas/Petrol", "Vehicles: Maintenance"}, 10},
        {"* Pharmacy", {"Healthcare: Prescriptions", "Personal Care: Cosmetics", "Healthcare: Eyecare", "Gifts"}, 5},
        {"* Books", {"Leisure: Books & Magazines", "Education: Books"}, 3},
        {"Northwind Traders",
         {"Wages & Salary: Net Pay", "Wages & Salary: Bonus", "Wages & Salary: Employer Contributions"}, 50},
        {"Contoso Consulting", {"Wages & Salary: Net Pay"}, 40},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.payees);
        const QString ofThem = QStringLiteral("SELECT category FROM (%1) WHERE payee GLOB '%2'")
                                   .arg(booked, QString::fromLatin1(c.payees));
        // A pattern that matches no payee would have no wrong categories either, so the number of
        // bookings is checked first.
        EXPECT_GE(count(*book, QStringLiteral("SELECT COUNT(*) FROM (%1)").arg(ofThem)), c.atLeast);
        // Collecting the wrong categories and comparing with an empty list makes the failure
        // message name them.
        QStringList other;
        for (const QStringList &row : rows(*book, QStringLiteral("SELECT DISTINCT category FROM (%1)").arg(ofThem))) {
            if (!c.categories.contains(row[0]))
                other << row[0];
        }
        EXPECT_EQ(QStringList(), other);
    }
    // The wages come from the employers alone.
    EXPECT_EQ(0, count(*book, QStringLiteral("SELECT COUNT(*) FROM (%1) WHERE category GLOB 'Wages & Salary*' AND "
                                             "payee NOT IN ('Northwind Traders', 'Contoso Consulting')")
                                  .arg(booked)));
}

TEST_P(SampleBookTest, payrollIsSteadyAndOnFixedDays)
{
    std::shared_ptr<db::Database> book = openRaw(path());
    // Gives the net pay of one employer as dates and amounts in order of date. The amounts stay
    // text because they are only compared for equality. Voids and schedules are left out by the
    // record type.
    const auto payroll = [&](const char *employer) {
        std::vector<std::pair<QDate, QString>> pays;
        for (const QStringList &row : rows(*book, QStringLiteral(
                                                     "SELECT T.TransactionDate || '', T.Total FROM TransactionRecord T JOIN "
                                                     "Payee P USING (PayeeNumber) JOIN SubCategory S USING "
                                                     "(SubCategoryNumber) WHERE P.PayeeName='%1' AND "
                                                     "S.SubCategoryName='Net Pay' AND T.TransactionRecordType=0 "
                                                     "ORDER BY T.TransactionDate")
                                                     .arg(QLatin1String(employer))))
            pays.emplace_back(QDate::fromString(row[0], Qt::ISODate), row[1]);
        return pays;
    };
    // One amount a year (a raise each January), every other Friday without a gap; pay reaches the
    // bank on the working day before a Friday that is a holiday.
    const auto biweekly = payroll("Northwind Traders");
    // Two years hold at least 52 fortnights (730 / 14), so 50 leaves a little room. The ASSERT
    // stops the test here, as the checks per payday would say nothing about an empty list.
    ASSERT_GE(biweekly.size(), 50u);
    std::map<int, std::set<QString>> amounts;
    // Stays invalid until the first payday has been seen, which has no earlier one to measure
    // from.
    QDate friday;
    for (const auto &[paid, amount] : biweekly) {
        SCOPED_TRACE(paid.toString(Qt::ISODate).toStdString());
        // Finds the Friday on or after the day of payment, with Monday as 1 and Friday as 5. A
        // Thursday gives (5 - 4 + 7) % 7 = 1 day to add, a Friday 7 % 7 = 0. Adding 7 keeps the
        // remainder from going negative for a Saturday or Sunday.
        const QDate due = paid.addDays((5 - paid.dayOfWeek() + 7) % 7);
        EXPECT_EQ(bankDayOnOrBefore(due), paid);
        if (friday.isValid()) {
            // The distance is taken between the Fridays due, not the days paid: a payment moved to
            // Thursday lies 13 days after the one before and 15 days before the next.
            EXPECT_EQ(14, friday.daysTo(due));
        }
        friday = due;
        amounts[paid.year()].insert(amount);
    }
    // The 1st and the 16th of every month, days that stepping half a month keeps (or the working
    // day before): each whose pay reached the bank within the two years.
    const auto semimonthly = payroll("Contoso Consulting");
    const QDate firstDay = lastDay().addYears(-2).addDays(1);
    std::size_t payDays = 0;
    // The loop goes one month past the last day, because the pay due on the 1st may arrive in the
    // month before. With 31 May 2024 as the last day, the pay due on Saturday 1 June comes on
    // Friday 31 May and belongs to the book.
    for (QDate month(firstDay.year(), firstDay.month(), 1); month <= lastDay().addMonths(1);
         month = month.addMonths(1)) {
        for (const int day : {1, 16}) {
            const QDate paid = bankDayOnOrBefore(QDate(month.year(), month.month(), day));
            payDays += paid >= firstDay && paid <= lastDay() ? 1 : 0;
        }
    }
    // An exact count, so neither a missing payday nor an extra one gets through; the loop below
    // then checks the days themselves.
    EXPECT_EQ(payDays, semimonthly.size());
    std::map<int, std::set<QString>> secondAmounts;
    for (const auto &[paid, amount] : semimonthly) {
        SCOPED_TRACE(paid.toString(Qt::ISODate).toStdString());
        // Works back from the day paid to the day due. The 1st stands for itself, the 2nd to the
        // 16th lead to the 16th, and later days lead to the 1st of the next month: the 15th gives
        // the 16th, and 31 May gives 1 June.
        const QDate due = paid.day() == 1    ? paid
                          : paid.day() <= 16 ? QDate(paid.year(), paid.month(), 16)
                                             : QDate(paid.year(), paid.month(), 1).addMonths(1);
        EXPECT_EQ(bankDayOnOrBefore(due), paid);
        // The year is that of the day paid. Pay due on 1 January but paid on 31 December counts
        // with the old year, so it must have the old year's amount.
        secondAmounts[paid.year()].insert(amount);
    }
    // The two years touch three calendar years (two when they start on New Year's Day), and each
    // holds a payday but perhaps one of only a few days at either end.
    const std::size_t years = std::size_t(lastDay().year() - firstDay.year() + 1);
    // A span from 1 January 2023 to 31 December 2024 gives 2 years, one from 1 June 2022 to 31 May
    // 2024 gives 3. A set with a single amount in it means that the pay did not change within that
    // year.
    for (const auto *byYear : {&amounts, &secondAmounts}) {
        EXPECT_GE(byYear->size(), years - 1);
        EXPECT_LE(byYear->size(), years);
        for (const auto &[year, inYear] : *byYear)
            EXPECT_EQ(1u, inYear.size()) << year;
    }
}

// Checks first that no booked row of a debt lacks a payee, then takes each loan and compares all
// payments into it with one another.
TEST_P(SampleBookTest, debtsArePaidMonthlyAtFixedAmountsToNamedLenders)
{
    std::shared_ptr<db::Database> book = openRaw(path());
    // Every row of a debt has whom it is owed to or by.
    EXPECT_EQ(0, count(*book, QStringLiteral("SELECT COUNT(*) FROM TransactionRecord T JOIN Account A ON "
                                             "A.AccountNumber IN (T.AccountNumber, T.ToOrFundAccountNumber) WHERE "
                                             "A.AccountType IN (6, 7) AND T.TransactionRecordType=0 AND "
                                             "T.PayeeNumber IS NULL")));
    const std::vector<QStringList> loans =
        rows(*book, QStringLiteral("SELECT AccountNumber, AccountName, BankName FROM Account WHERE AccountType=6"));
    // The exact number is required before the loop, which would otherwise pass without checking
    // anything if no loan were found.
    ASSERT_EQ(3u, loans.size());
    for (const QStringList &loan : loans) {
        SCOPED_TRACE(loan[1].toStdString());
        // The payments into the loan, each to its lender, one a month on one day at one amount
        // (the last may be less, when the loan is paid off).
        const std::vector<QStringList> payments = rows(
            *book, QStringLiteral("SELECT T.TransactionDate || '', T.Total, IFNULL(P.PayeeName, '') FROM TransactionRecord T "
                                  "LEFT JOIN Payee P USING (PayeeNumber) WHERE T.ToOrFundAccountNumber=%1 AND "
                                  "T.TransactionRecordType=0 ORDER BY T.TransactionDate")
                       .arg(loan[0]));
        // Two years have 24 months, so a loan may lack the payment of one of them.
        EXPECT_GE(payments.size(), 23u);
        // The sets show regularity by their size: one day means that all payments fall on the same
        // day of the month, and as many months as payments means that no month has two.
        std::set<int> days;
        std::set<QString> months;
        std::set<QString> amounts;
        for (std::size_t i = 0; i < payments.size(); ++i) {
            const QDate date = QDate::fromString(payments[i][0], Qt::ISODate);
            // The lender is the bank named in the loan's account. The LEFT JOIN keeps a payment
            // without a payee in the list with an empty name, so it fails here and does not
            // vanish.
            EXPECT_EQ(loan[2], payments[i][2]) << payments[i][0].toStdString();
            days.insert(date.day());
            months.insert(date.toString(QStringLiteral("yyyy-MM")));
            // Leaves out the last payment. Written with i + 1 because size() is unsigned and
            // subtracting from it could wrap around.
            if (i + 1 < payments.size())
                amounts.insert(payments[i][1]);
        }
        EXPECT_EQ(1u, days.size());
        EXPECT_EQ(payments.size(), months.size());
        EXPECT_EQ(1u, amounts.size());
    }
}

// Checks that contact details are filled in. The share of payees with address and telephone is
// compared by multiplying both sides, which avoids a division: of 50 payees at least 30 are
// needed, as 30 * 100 equals 60 * 50.
TEST_P(SampleBookTest, accountsAtBanksHaveTheirBankAndNumber)
{
    std::shared_ptr<db::Database> book = openRaw(path());
    // The account types are put in from the engine's constants, one placeholder for each arg() in
    // ascending order, and the finished condition serves both queries below.
    const QString atBanks = QStringLiteral("AccountType IN (%1, %2, %3, %4, %5, %6)")
                                .arg(qdfATChecking)
                                .arg(qdfATSavings)
                                .arg(qdfATBank)
                                .arg(qdfATCreditCard)
                                .arg(qdfATLiability)
                                .arg(qdfATInvestment);
    EXPECT_GE(count(*book, QStringLiteral("SELECT COUNT(*) FROM Account WHERE %1").arg(atBanks)), 15);
    EXPECT_EQ(0, count(*book, QStringLiteral("SELECT COUNT(*) FROM Account WHERE %1 AND (IFNULL(BankName, '')='' OR "
                                             "IFNULL(Accounts, '')='')")
                                  .arg(atBanks)));
    // Most payees can be found and called.
    EXPECT_GE(count(*book, QStringLiteral("SELECT COUNT(*) FROM Payee WHERE Address IS NOT NULL AND PhoneNumber IS "
                                          "NOT NULL")) * 100,
              60 * count(*book, QStringLiteral("SELECT COUNT(*) FROM Payee")));
}

TEST_P(SampleBookTest, billsComeMonthlyWithTheSeasons)
{
    std::shared_ptr<db::Database> book = openRaw(path());
    // Gives one row for each calendar month that has the bill: the month's number, how many bills,
    // and their average. Sorting by the month's number puts the same months of different years
    // side by side. The %m and %Y of strftime survive arg(), which replaces only a percent sign
    // followed by digits.
    const auto monthly = [&](const char *bill) {
        return rows(*book, QStringLiteral("SELECT strftime('%m', T.TransactionDate), COUNT(*), AVG(T.Total) FROM "
                                          "TransactionRecord T JOIN SubCategory S USING (SubCategoryNumber) WHERE "
                                          "S.SubCategoryName='%1' AND T.TransactionRecordType=0 GROUP BY "
                                          "strftime('%Y-%m', T.TransactionDate) ORDER BY 1")
                               .arg(QLatin1String(bill)));
    };
    for (const char *bill : {"Electricity", "Gas or Fuel Oil", "Water & Sewage", "Telephone"}) {
        SCOPED_TRACE(bill);
        const std::vector<QStringList> months = monthly(bill);
        // A month without the bill has no row, so 24 rows mean that none was skipped, and the
        // count of 1 in each means that none was billed twice.
        EXPECT_EQ(24u, months.size());
        for (const QStringList &month : months)
            EXPECT_EQ(QStringLiteral("1"), month[1]);
    }
    // Heating costs most in winter: January's bills at least twice July's.
    std::map<QString, double> gas;
    // Adds up the same month of both years. With one bill a month the average is the bill itself,
    // so January's two bills are set against July's two. A month that never occurred would read as
    // 0 and fail the strict comparison.
    for (const QStringList &month : monthly("Gas or Fuel Oil"))
        gas[month[0]] += month[2].toDouble();
    EXPECT_GT(gas[QStringLiteral("01")], 2 * gas[QStringLiteral("07")]);
    // No rent is paid by a household with a mortgage.
    EXPECT_EQ(0, count(*book, QStringLiteral("SELECT COUNT(*) FROM TransactionRecord T JOIN SubCategory S USING "
                                             "(SubCategoryNumber) WHERE S.SubCategoryName='Rent'")));
}

// The last day given is one day before the first. The generator must refuse with its error for an
// invalid parameter and leave no file behind.
TEST(BookGeneratorTest, refusesASpanThatEndsBeforeItBegins)
{
    const std::unique_ptr<QTemporaryDir> dir = testFolder();
    const QString path = dir->filePath(QStringLiteral("backwards.cwl"));
    // Stays 0 if nothing is thrown, so a missing refusal fails the comparison below just as a
    // wrong error number does.
    long refused = 0;
    try {
        generateBook(path, QString(), 1, 10, {QDate(2024, 1, 2), QDate(2024, 1, 1)});
    } catch (const CwlError &e) {
        refused = e.number();
    }
    EXPECT_EQ(qdfENInvalidPara, refused);
    EXPECT_FALSE(QFile::exists(path));
}

TEST(BookGeneratorTest, passwordBecomesTheFilesUserPassword)
{
    const std::unique_ptr<QTemporaryDir> dir = testFolder();
    const QString path = dir->filePath(QStringLiteral("locked.cwl"));
    generateBook(path, QStringLiteral("s3cret"), 1, 0);

    // The size is 0, yet the 25 accounts are there: the generator writes them apart from the
    // transactions asked for. Reading them also proves that the password opens the file.
    EXPECT_EQ(25, count(*openRaw(path, QStringLiteral("s3cret")), QStringLiteral("SELECT COUNT(*) FROM Account")));
    long refused = 0;
    try {
        // The same file without its password must be refused, and with the error for a wrong
        // password rather than some other failure to open.
        openRaw(path);
    } catch (const CwlError &e) {
        refused = e.number();
    }
    EXPECT_EQ(db::Err::NotValidPassword, refused);
}

// Puts a file with foreign contents in the place of the book and expects both the refusal and the
// unchanged bytes.
TEST(BookGeneratorTest, refusesAnExistingFileAndLeavesItAsItWas)
{
    const std::unique_ptr<QTemporaryDir> dir = testFolder();
    const QString path = dir->filePath(QStringLiteral("taken.cwl"));
    {
        // The inner block closes this file before the generator runs, so its contents are on disk
        // and no handle is left open.
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("not a book");
    }
    long refused = 0;
    try {
        generateBook(path, QString(), 1, 10);
    } catch (const CwlError &e) {
        refused = e.number();
    }
    EXPECT_EQ(db::Err::DatabaseExists, refused);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The file is opened anew and read whole, so a book written over it, a truncated file or added
    // bytes would all show.
    EXPECT_EQ(QByteArray("not a book"), file.readAll());
}

}  // namespace
