// Numbering of new rows in the tables that number their rows themselves.
#include "tempqdf.h"

#include "qdferrors.h"
#include "qdfnumbering.h"

#include "db/database.h"
#include "variant/cwlerror.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <map>

namespace {

// Rows x of each numbered table for every x in a run, with the parent rows they need; every
// name is made from the number so that unique names stay unique.
struct TableFill {
    // Statements to run before the insert, separated by semicolons, or null when the table needs
    // no parent row. fill() splits the text at each semicolon, so a semicolon inside a quoted
    // value would cut a statement in two.
    const char *parents;
    const char *insert;   // INSERT INTO ... (fields)
    const char *select;   // the values, from n(x)
};

// Keyed by the exact table name. The map is built on the first call and then kept, and fill()
// looks names up with at(), which throws for a table without an entry, so a new case on another
// table needs an entry here first.
const std::map<QString, TableFill> &fills()
{
    static const std::map<QString, TableFill> f = {
        {"Account",
         {nullptr, "INSERT INTO Account (AccountNumber, AccountType, AccountName, OpeningBalance, Balance)",
          "SELECT x, 0, 'a' || x, 0, 0 FROM n"}},
        {"AccountItem",
         {"INSERT INTO AccountItemType (AccountItemTypeNumber, AccountItemTypeAttr, BasicAccountType, "
          "AccountItemTypeName) VALUES (0, 0, 2, 'Kind')",
          "INSERT INTO AccountItem (AccountItemNumber, AccountItemTypeNumber, AccountItemName)",
          "SELECT x, 0, 'i' || x FROM n"}},
        {"Payee", {nullptr, "INSERT INTO Payee (PayeeNumber, PayeeName)", "SELECT x, 'p' || x FROM n"}},
        {"Category",
         {nullptr, "INSERT INTO Category (CategoryNumber, CategoryAttr, CategoryType, CategoryName)",
          "SELECT x, 0, 1, 'c' || x FROM n"}},
        {"SubCategory",
         {"INSERT INTO Category (CategoryNumber, CategoryAttr, CategoryType, CategoryName) VALUES (0, 0, 1, 'Car')",
          "INSERT INTO SubCategory (SubCategoryNumber, CategoryNumber, SubCategoryName)",
          "SELECT x, 0, 's' || x FROM n"}},
        {"ClassificationItem",
         {"INSERT INTO Classification (ClassificationNumber, ClassificationName) VALUES (0, 'Projects')",
          "INSERT INTO ClassificationItem (ClassificationItemNumber, ClassificationNumber, ClassificationItemName)",
          "SELECT x, 0, 'i' || x FROM n"}},
        {"ClassificationSubItem",
         {"INSERT INTO Classification (ClassificationNumber, ClassificationName) VALUES (0, 'Projects');"
          "INSERT INTO ClassificationItem (ClassificationItemNumber, ClassificationNumber, ClassificationItemName) "
          "VALUES (0, 0, 'Garden')",
          "INSERT INTO ClassificationSubItem (ClassificationSubItemNumber, ClassificationItemNumber, "
          "ClassificationSubItemName)",
          "SELECT x, 0, 's' || x FROM n"}},
        {"ChartReportSubType",
         {nullptr,
          "INSERT INTO ChartReportSubType (ChartReportSubTypeNumber, ChartReportSubTypeAttr, ChartReportType, "
          "ChartReportSubTypeName, ChartOrReportType, ChartType, Legend, Title, DateRangeType, DateRangeExtInfo)",
          "SELECT x, 1, 4, 'r' || x, 0, 0, -1, '', 0, 0 FROM n"}},
        {"AccountItemType",
         {nullptr,
          "INSERT INTO AccountItemType (AccountItemTypeNumber, AccountItemTypeAttr, BasicAccountType, "
          "AccountItemTypeName)",
          "SELECT x, 0, 2, 'k' || x FROM n"}},
        {"PriceType",
         {nullptr, "INSERT INTO PriceType (PriceTypeNumber, PriceTypeAttr, BasicAccountType, PriceTypeName)",
          "SELECT x, 0, 2, 'p' || x FROM n"}},
        {"TransactionNumberType",
         {nullptr,
          "INSERT INTO TransactionNumberType (TransactionNumberTypeNumber, TransactionNumberTypeAttr, "
          "TransactionNumberTypeName, TransactionNumberTypeTransactionNumber)",
          "SELECT x, 0, 'n' || x, 't' || x FROM n"}},
        {"Classification",
         {nullptr, "INSERT INTO Classification (ClassificationNumber, ClassificationName)",
          "SELECT x, 'c' || x FROM n"}},
    };
    return f;
}

// A run of consecutive row numbers with both ends included: {5, 5} is the single row 5, and {2,
// 255} is 254 rows.
struct NumberRun {
    int from;
    int to;
};

class NumberingTest : public ::testing::Test {
protected:
    void SetUp() override { db = file.createWithSchema(); }

    // Puts the parent rows in once, then the rows of each run, so that the inserted rows find the
    // parents they name. With no runs the table itself stays empty, though its parents, if it has
    // any, are still written.
    void fill(const QString &table, const std::vector<NumberRun> &runs)
    {
        const TableFill &f = fills().at(table);
        if (f.parents)
            for (const QString &sql : QString::fromUtf8(f.parents).split(QLatin1Char(';')))
                db->Execute(sql);
        // The recursive query starts at the first bound value and adds one while x is below the
        // second. For {0, 9} it yields 0 to 9: the step from 9 is refused because 9 < 9 is false.
        for (const NumberRun &run : runs)
            db->Execute(QString::fromUtf8(f.insert) +
                            QStringLiteral(" WITH RECURSIVE n(x) AS (SELECT ? UNION ALL SELECT x + 1 FROM n "
                                           "WHERE x < ?) ") +
                            QString::fromUtf8(f.select),
                        {Variant(run.from), Variant(run.to)});
    }

    // The number proposed, or the error number raised.
    Variant next(db::Database *database, const QString &table)
    {
        // A CwlError becomes its number in a Variant, so that one comparison covers both a
        // proposed number and a refusal. Any other exception passes through and fails the test.
        try {
            return NextTableNumber(database, table);
        } catch (const CwlError &e) {
            return Variant::fromLong(qint32(e.number()));
        }
    }

    // Declared before db, so that it is destroyed after it: members go in reverse order, and the
    // fixture's hold on the database ends before the file object does.
    TempQdf file;
    std::shared_ptr<db::Database> db;
};

Variant number(int n) { return Variant::fromLong(n); }
Variant raised(QdfErrNumberConstants error) { return Variant::fromLong(qint32(error)); }

// The cases follow the order in which a number is looked for: highest plus one; if the top of the
// range is in use, lowest minus one; if the bottom is in use as well, the first gap counted from
// the bottom; and an error when there is no gap. The range is -32768 to 32767 for the 16-bit
// tables and 0 to 255 for the 8-bit ones.
TEST_F(NumberingTest, proposesTheNumberThatTheRowsLeaveFree)
{
    struct Case {
        const char *label;
        const char *table;
        std::vector<NumberRun> rows;
        Variant expected;
    };
    // In the SubCategory case the rows are -100, 5 and 32767. The top is taken, so the answer is
    // -100 - 1 = -101, although 6 is free too: gaps are looked for once both ends are in use.
    const Case cases[] = {
        {"empty 16-bit table starts at its bottom", "Payee", {}, number(-32768)},
        {"empty 8-bit table starts at its bottom", "Classification", {}, number(0)},
        {"after the reserved categories", "Category", {{-32768, -32758}}, number(-32757)},
        {"highest plus one reaches the top", "Account", {{-5, -5}, {32766, 32766}}, number(32767)},
        {"top in use: lowest minus one", "SubCategory", {{-100, -100}, {5, 5}, {32767, 32767}}, number(-101)},
        {"both ends in use: first free from the bottom", "ClassificationItem", {{-32768, -32768}, {32767, 32767}},
         number(-32767)},
        {"first free after a run from the bottom", "AccountItem", {{-32768, 10}, {32767, 32767}}, number(11)},
        {"16-bit table goes on past 255", "ChartReportSubType", {{255, 255}}, number(256)},
        {"8-bit highest plus one", "AccountItemType", {{3, 3}, {7, 7}}, number(8)},
        {"8-bit top is 255: lowest minus one", "Classification", {{4, 4}, {255, 255}}, number(3)},
        {"8-bit both ends in use", "PriceType", {{0, 9}, {255, 255}}, number(10)},
        {"8-bit gap just above the bottom", "TransactionNumberType", {{0, 0}, {2, 255}}, number(1)},
        {"16-bit table from its first row", "ClassificationSubItem", {{0, 0}}, number(1)},
        {"full 8-bit table", "TransactionNumberType", {{0, 255}}, raised(qdfENTableIsFull)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        // Each case runs in a transaction that is rolled back, so the next one finds the tables
        // empty again. Without this the second Classification case would meet rows of earlier
        // ones, and parent rows numbered 0 would be inserted twice.
        db::Workspace::BeginTrans();
        fill(QString::fromUtf8(c.table), c.rows);
        EXPECT_EQ(c.expected, next(db.get(), QString::fromUtf8(c.table)));
        db::Workspace::Rollback();
    }
}

// A refused name gives the same error whether it is misspelt, empty, or a real table that has no
// numbering of this kind.
TEST_F(NumberingTest, refusesTablesThatItDoesNotNumber)
{
    // Names compare exactly; TransactionRecord has the database's counter; Budget keeps one row.
    for (const char *name : {"payee", "PAYEE", "Payee ", "", "Budget", "TransactionRecord", "CommonInfo",
                             "BalanceInfo", "Payee]; DROP TABLE [Payee"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(raised(qdfENInvalidPara), next(db.get(), QString::fromUtf8(name)));
    }
    // The exact name still works after the refusals, and gets the bottom number of an empty table,
    // so the name with DROP TABLE in it left Payee in place.
    EXPECT_EQ(number(-32768), next(db.get(), QStringLiteral("Payee")));
}

TEST_F(NumberingTest, refusesACallWithoutDatabase)
{
    EXPECT_EQ(raised(qdfENInvalidPara), next(nullptr, QStringLiteral("Payee")));
}

TEST_F(NumberingTest, reportsAFailingDatabaseAsFatal)
{
    // Declared before the database, so that the database is released before the folder is removed.
    QTemporaryDir dir;
    std::shared_ptr<db::Database> bare =
        db::Database::Create(dir.filePath(QStringLiteral("bare.cwl")), TempQdf::newFileKey());
    // The file was created without the schema, so it has no Payee table. The name is one that is
    // numbered, so the failure comes from the database and is reported as fatal, not as a wrong
    // parameter.
    EXPECT_EQ(raised(qdfENFatalErr), next(bare.get(), QStringLiteral("Payee")));
}

// With no other rows the numbers run -32768, -32767, -32766. Deleting the third leaves -32767 as
// the highest, so -32766 is proposed again: the number comes from the rows present, with no memory
// of those deleted.
TEST_F(NumberingTest, proposesAgainUntilTheRowIsWrittenAndReusesTheHighestOnceDeleted)
{
    // All three rows bear the name 'Acme', so the number alone tells them apart.
    const auto addPayee = [this](const Variant &n) {
        db->Execute(QStringLiteral("INSERT INTO Payee (PayeeNumber, PayeeName) VALUES (?, 'Acme')"), {n});
    };
    const Variant first = next(db.get(), QStringLiteral("Payee"));
    EXPECT_EQ(first, next(db.get(), QStringLiteral("Payee")));   // proposed, not reserved
    addPayee(first);
    const Variant second = next(db.get(), QStringLiteral("Payee"));
    addPayee(second);
    const Variant third = next(db.get(), QStringLiteral("Payee"));
    addPayee(third);
    EXPECT_EQ(number(-32766), third);

    db->Execute(QStringLiteral("DELETE FROM Payee WHERE PayeeNumber = ?"), {third});
    EXPECT_EQ(third, next(db.get(), QStringLiteral("Payee")));
}

}  // namespace
