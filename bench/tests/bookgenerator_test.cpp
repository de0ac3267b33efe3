// The book generator: one seed and size give one book, the book holds every kind of row the
// benchmarks and GUI fixtures rely on, and its stored figures are those a full recomputation
// gives, so that the engine wrote it as it writes a user's book.
#include "bookgenerator.h"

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

#include <memory>
#include <string>

namespace {

constexpr quint64 kSeed = 20240611;
constexpr int kSize = 500;

// A folder for test books, in memory where the system has such a folder: every commit of the
// engine syncs the file, which on a disk costs more than the whole generation.
std::unique_ptr<QTemporaryDir> testFolder()
{
    const QDir memory(QStringLiteral("/dev/shm"));
    if (memory.exists())
        return std::make_unique<QTemporaryDir>(memory.filePath(QStringLiteral("cwl_bench_tests-XXXXXX")));
    return std::make_unique<QTemporaryDir>();
}

std::shared_ptr<db::Database> openRaw(const QString &path, const QString &password = QString())
{
    return db::Database::Open(path, QByteArray(kQdfAccessKey) + password.toUtf8(), &QdfSchema());
}

// The rows of the tables, each in key order, as text.
std::string dump(db::Database &database, const QStringList &only = {})
{
    QString out;
    for (const db::TableDef &table : QdfSchema().tables) {
        if (!only.isEmpty() && !only.contains(table.name))
            continue;
        QStringList keys;
        for (const db::ConstraintDef &constraint : table.constraints) {
            if (constraint.kind == db::ConstraintKind::PrimaryKey)
                keys = constraint.fields;
        }
        if (keys.isEmpty())
            keys << QStringLiteral("rowid");
        std::unique_ptr<db::Recordset> rows = database.OpenRecordset(
            QStringLiteral("SELECT * FROM [%1] ORDER BY %2").arg(table.name, keys.join(QStringLiteral(", "))));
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

qint32 count(db::Database &database, const QString &sql)
{
    std::unique_ptr<db::Recordset> rs = database.OpenRecordset(sql);
    return rs->Fields(0).toLong();
}

// One book of the default seed and size, generated once for the suite.
class GeneratedBookTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        s_dir = testFolder().release();
        s_path = new QString(s_dir->filePath(QStringLiteral("book.cwl")));
        s_summary = generateBook(*s_path, QString(), kSeed, kSize);
    }
    static void TearDownTestSuite()
    {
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

TEST_F(GeneratedBookTest, sameSeedAndSizeGiveTheSameBookAndAnotherSeedAnother)
{
    const QString again = s_dir->filePath(QStringLiteral("again.cwl"));
    const QString other = s_dir->filePath(QStringLiteral("other.cwl"));
    generateBook(again, QString(), kSeed, kSize);
    generateBook(other, QString(), kSeed + 1, kSize);

    const std::string first = dump(*openRaw(*s_path));
    EXPECT_EQ(first, dump(*openRaw(again)));
    EXPECT_NE(first, dump(*openRaw(other)));
}

TEST_F(GeneratedBookTest, holdsEveryKindOfRowTheBenchmarksNeed)
{
    std::shared_ptr<db::Database> book = openRaw(*s_path);
    struct Case {
        const char *what;
        const char *sql;
        qint32 atLeast;
    };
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
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_GE(count(*book, QString::fromLatin1(c.sql)), c.atLeast);
    }
}

TEST_F(GeneratedBookTest, summaryTellsWhatTheFileHolds)
{
    std::shared_ptr<db::Database> book = openRaw(*s_path);
    // The last day's events may end a few rows past the size (a split's lines come with it, and
    // the money moved to pay for it).
    EXPECT_GE(s_summary.transactions, kSize);
    EXPECT_LE(s_summary.transactions, kSize + 12);
    EXPECT_EQ(s_summary.transactions, count(*book, QStringLiteral("SELECT COUNT(*) FROM TransactionRecord")));
    EXPECT_EQ(s_summary.splitLines, count(*book, QStringLiteral("SELECT COUNT(*) FROM SplitTransactionInfo")));
    EXPECT_EQ(s_summary.largestAccountRows,
              count(*book, QStringLiteral("SELECT COUNT(*) FROM BalanceInfo WHERE AccountNumber=%1")
                               .arg(s_summary.largestAccount)));
    EXPECT_EQ(s_summary.lastTransaction,
              count(*book, QStringLiteral("SELECT MAX(TransactionRecordNumber) FROM TransactionRecord")));
    EXPECT_EQ(s_summary.scheduled, count(*book, QStringLiteral("SELECT COUNT(*) FROM PaymentCalendar")));
    EXPECT_EQ(s_summary.budgetRows,
              count(*book, QStringLiteral("SELECT (SELECT COUNT(*) FROM CategoryBudgetInfo) + "
                                          "(SELECT COUNT(*) FROM SubCategoryBudgetInfo)")));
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
        SCOPED_TRACE(frequency);
        EXPECT_GE(count(*book, QStringLiteral("SELECT COUNT(*) FROM PaymentCalendar WHERE FrequencyType=%1")
                                   .arg(frequency)),
                  1);
    }
    EXPECT_GE(count(*book, QStringLiteral("SELECT COUNT(*) FROM PaymentCalendar")), 45);
    EXPECT_GE(count(*book, QStringLiteral("SELECT COUNT(*) FROM PaymentCalendar WHERE FrequencyExtInfo > 1")), 2);
    EXPECT_GE(count(*book, QStringLiteral("SELECT COUNT(*) FROM PaymentCalendar WHERE FrequencyType<>0 AND "
                                          "LastDueDate < '9999-12-31'")),
              2);
    // Next due dates lie just after the last day (a few days overdue at most).
    EXPECT_EQ(0, count(*book, QStringLiteral("SELECT COUNT(*) FROM TransactionRecord WHERE TransactionRecordType=2 "
                                             "AND TransactionDate < '2024-12-28'")));
    EXPECT_EQ(0, count(*book, QStringLiteral("SELECT COUNT(*) FROM TransactionRecord WHERE TransactionRecordType<>2 "
                                             "AND TransactionDate > '2024-12-31'")));
}

TEST_F(GeneratedBookTest, budgetPlansEveryMonthOfEveryCategory)
{
    std::shared_ptr<db::Database> book = openRaw(*s_path);
    const QString months = QStringLiteral("Jan>0 AND Feb>0 AND Mar>0 AND Apr>0 AND May>0 AND Jun>0 AND Jul>0 AND "
                                          "Aug>0 AND Sep>0 AND Oct>0 AND Nov>0 AND Dec>0");
    for (const char *table : {"CategoryBudgetInfo", "SubCategoryBudgetInfo"}) {
        SCOPED_TRACE(table);
        const QString name = QString::fromLatin1(table);
        EXPECT_GE(count(*book, QStringLiteral("SELECT COUNT(*) FROM %1").arg(name)), 5);
        EXPECT_EQ(0, count(*book, QStringLiteral("SELECT COUNT(*) FROM %1 WHERE NOT (%2)").arg(name, months)));
    }
    // Every income and expense category is planned, on itself or on each of its sub-categories.
    EXPECT_EQ(0, count(*book, QStringLiteral(
                                  "SELECT COUNT(*) FROM Category C WHERE C.CategoryAttr=0 AND C.CategoryNumber NOT IN "
                                  "(SELECT CategoryNumber FROM CategoryBudgetInfo) AND (NOT EXISTS (SELECT 1 FROM "
                                  "SubCategory S WHERE S.CategoryNumber=C.CategoryNumber) OR EXISTS (SELECT 1 FROM "
                                  "SubCategory S WHERE S.CategoryNumber=C.CategoryNumber AND S.SubCategoryNumber NOT "
                                  "IN (SELECT SubCategoryNumber FROM SubCategoryBudgetInfo)))")));
}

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
    EXPECT_EQ(0, count(*book, QStringLiteral("SELECT COUNT(*) FROM Account WHERE Balance < 0 AND AccountType NOT IN "
                                             "(4, 6)")));
    // Purchases were paid: money went into the cash accounts before them.
    EXPECT_GE(s_summary.buys, 5);
    EXPECT_GE(s_summary.fundingTransfers, 1);
    // Cards and loans are owed, never in credit.
    EXPECT_EQ(0, count(*book, QStringLiteral("SELECT COUNT(*) FROM Account WHERE Balance > 0 AND AccountType IN (4, 6)")));
}

TEST_F(GeneratedBookTest, storedFiguresEqualAFullRecomputation)
{
    std::shared_ptr<db::Database> book = openRaw(*s_path);
    const QStringList figures = {QStringLiteral("Account"), QStringLiteral("BalanceInfo"),
                                 QStringLiteral("LatestPriceInfo"), QStringLiteral("PriceRecord"),
                                 QStringLiteral("TransactionRecord")};
    const std::string stored = dump(*book, figures);
    ASSERT_GT(count(*book, QStringLiteral("SELECT COUNT(*) FROM BalanceInfo")), kSize / 2);

    clsQdf qdf;
    db::Transaction transaction;
    qdf.UpdatePrice(qdfUPTAutoUpdateByAllTransactionForAllAccountItem, book.get());
    qdf.CalcBalance(qdfCBTFundReCalcAllTransactionForAllAccount, book.get(), Variant::missing(), qdfFTVOTByDate);
    qdf.CalcBalance(qdfCBTInvestmentReCalcBalanceByAllTransactionForAllAccount, book.get());
    EXPECT_EQ(stored, dump(*book, figures));
}

TEST(BookGeneratorTest, sampleIsAHouseholdsTwoYearsUpToItsLastDay)
{
    const std::unique_ptr<QTemporaryDir> dir = testFolder();
    const QString path = dir->filePath(QStringLiteral("Sample.cwl"));
    const BookSummary summary = generateSampleBook(path, QDate(2026, 6, 30));

    std::shared_ptr<db::Database> book = openRaw(path);
    EXPECT_EQ(QDate(2024, 7, 1), summary.firstDate);
    EXPECT_GE(summary.transactions, kSampleSize);
    EXPECT_LE(summary.transactions, kSampleSize + 12);
    EXPECT_EQ(0, count(*book, QStringLiteral("SELECT COUNT(*) FROM TransactionRecord WHERE TransactionRecordType<>2 "
                                             "AND (TransactionDate < '2024-07-01' OR TransactionDate > '2026-06-30')")));
    EXPECT_GE(count(*book, QStringLiteral("SELECT COUNT(*) FROM TransactionRecord WHERE TransactionDate='2026-06-30'")),
              1);
    EXPECT_EQ(10, count(*book, QStringLiteral("SELECT COUNT(DISTINCT AccountType) FROM Account")));
    EXPECT_EQ(13, count(*book, QStringLiteral("SELECT COUNT(DISTINCT FrequencyType) FROM PaymentCalendar")));
}

TEST(BookGeneratorTest, refusesASpanThatEndsBeforeItBegins)
{
    const std::unique_ptr<QTemporaryDir> dir = testFolder();
    const QString path = dir->filePath(QStringLiteral("backwards.cwl"));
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

    EXPECT_EQ(25, count(*openRaw(path, QStringLiteral("s3cret")), QStringLiteral("SELECT COUNT(*) FROM Account")));
    long refused = 0;
    try {
        openRaw(path);
    } catch (const CwlError &e) {
        refused = e.number();
    }
    EXPECT_EQ(db::Err::NotValidPassword, refused);
}

TEST(BookGeneratorTest, refusesAnExistingFileAndLeavesItAsItWas)
{
    const std::unique_ptr<QTemporaryDir> dir = testFolder();
    const QString path = dir->filePath(QStringLiteral("taken.cwl"));
    {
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
    EXPECT_EQ(QByteArray("not a book"), file.readAll());
}

}  // namespace
