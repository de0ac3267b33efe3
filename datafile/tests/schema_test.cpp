// The data file's schema as the file itself records it: tables in creation order, fields,
// requiredness, storage and ranges, named keys, unique constraints and foreign keys with their
// indexes; encryption; and the rules the constraints enforce. The expected schema is written out
// here on its own, so that a slip in the engine's schema description shows up as a difference.
#include "tempqdf.h"

#include "db/database.h"
#include "db/recordset.h"
#include "variant/cwlerror.h"

#include <sqlcipher/sqlite3.h>

#include <QFile>
#include <QRegularExpression>
#include <gtest/gtest.h>

#include <climits>
#include <map>
#include <set>
#include <stdexcept>

namespace {

// ---- The expected schema ---------------------------------------------------------------------

// A field as "Name TYPE" or "Name TYPE req", TEXT with its length: "AccountName TEXT(32) req".
struct ExpectedField {
    QString name;
    QString type;   // BYTE, SHORT, LONG, COUNTER, CURRENCY, DOUBLE, DATETIME, YESNO, TEXT, MEMO
    // The length in characters for TEXT, 0 for other types. It is not compared with the declared
    // column; probesFor uses it to build one text that just fits and one that is a character too
    // long.
    int size = 0;
    bool required = false;
};

// Splits on single spaces, so a spec needs at least a name and a type with exactly one space
// between them. "AccountName TEXT(32) req" gives the name AccountName, type TEXT, size 32 and
// required; "BankName MEMO" has two parts, so size stays 0 and the field is not required.
ExpectedField parseField(const char *spec)
{
    const QStringList parts = QString::fromLatin1(spec).split(QLatin1Char(' '));
    ExpectedField f;
    f.name = parts.at(0);
    // The pattern is anchored at both ends, so a type without a bracketed length falls through and
    // is kept as written.
    static const QRegularExpression text(QStringLiteral("^TEXT\\((\\d+)\\)$"));
    const QRegularExpressionMatch m = text.match(parts.at(1));
    f.type = m.hasMatch() ? QStringLiteral("TEXT") : parts.at(1);
    f.size = m.hasMatch() ? m.captured(1).toInt() : 0;
    f.required = parts.size() > 2 && parts.at(2) == QLatin1String("req");
    return f;
}

// Search: an index of the engine's own searches, not a constraint of the file format.
enum class Kind { Primary, Unique, Foreign, Search };

// One named rule or index of a table. The test for names expects each of these under its name, and
// the index test expects an index for each kind except Primary.
struct ExpectedConstraint {
    Kind kind;
    QString name;
    // The order counts: it is compared with the column order of the index, and for a primary key
    // with the position SQLite reports for the column.
    QStringList fields;
    QString refTable;   // Foreign
};

// Every table that has a primary key names it PrimaryIndex, so the name is unique within a table
// but not within the file. Constraint names are therefore looked up table by table.
ExpectedConstraint P(QStringList fields) { return {Kind::Primary, QStringLiteral("PrimaryIndex"), fields, {}}; }
ExpectedConstraint U(const char *name, QStringList fields) { return {Kind::Unique, name, fields, {}}; }
ExpectedConstraint S(const char *name, QStringList fields) { return {Kind::Search, name, fields, {}}; }
// A foreign key here covers a single field. The same name is expected twice in the file, once as
// the constraint clause in CREATE TABLE and once as a non-unique index on that field.
ExpectedConstraint F(const char *name, const char *field, const char *refTable)
{
    return {Kind::Foreign, name, {field}, refTable};
}

// The order of fields is part of the expectation, as they are compared as a list. The order of
// constraints is not, because the tests gather them into sets and maps before comparing.
struct ExpectedTable {
    QString name;
    std::vector<ExpectedField> fields;
    std::vector<ExpectedConstraint> constraints;

    // Gives the key's fields in key order, or an empty list for a table without one, as with
    // CommonInfo. Callers that take the first field with at(0) must therefore ask only for tables
    // that have a key.
    QStringList primaryKey() const
    {
        for (const ExpectedConstraint &c : constraints)
            if (c.kind == Kind::Primary)
                return c.fields;
        return {};
    }
};

// Builds a table from the compact text form, parsing each field in the order given. The
// constraints are moved in, since the parameter is already a copy of its own.
ExpectedTable T(const char *name, std::initializer_list<const char *> fields,
                std::vector<ExpectedConstraint> constraints)
{
    ExpectedTable t{name, {}, std::move(constraints)};
    for (const char *f : fields)
        t.fields.push_back(parseField(f));
    return t;
}

// Expands to twelve separate string literals inside the field list, so a budget table gets its two
// key fields and then twelve months, 14 fields in all. It has to be a macro, as a function could
// not add several elements to an initializer list.
#define MONTHS                                                                                       \
    "Jan CURRENCY req", "Feb CURRENCY req", "Mar CURRENCY req", "Apr CURRENCY req", "May CURRENCY req", \
        "Jun CURRENCY req", "Jul CURRENCY req", "Aug CURRENCY req", "Sep CURRENCY req",               \
        "Oct CURRENCY req", "Nov CURRENCY req", "Dec CURRENCY req"

// The tables stand in creation order, which is itself checked, so a new table belongs at the place
// where the engine creates it. Parents do not come first throughout: Account refers to
// TransactionRecord and TransactionRecord refers to Account, so no order could achieve that.
const std::vector<ExpectedTable> &expectedSchema()
{
    // Built once, at the first call. Callers keep references into it, which stay valid for the
    // rest of the run because the vector is const.
    static const std::vector<ExpectedTable> tables = {
        T("CommonInfo",
          {"Language BYTE req", "Flag TEXT(32) req", "ProductName TEXT(32) req", "CompanyName TEXT(32) req",
           "Major SHORT req", "Minor SHORT req", "Revision SHORT req", "CreateOK YESNO req", "CloseOK YESNO req",
           "LastOpenedAccountNumber SHORT"},
          {F("CommonInfo_LastOpenedAccountNumberIndex", "LastOpenedAccountNumber", "Account")}),
        T("Account",
          {"AccountNumber SHORT req", "AccountType BYTE req", "AccountName TEXT(32) req", "BankName MEMO",
           "AccountNames MEMO", "Accounts MEMO", "OpeningDate DATETIME", "BankAddress MEMO", "PC MEMO",
           "Contact MEMO", "PhoneNumber MEMO", "OpeningBalance CURRENCY req", "Balance CURRENCY req",
           "Comment MEMO", "CurrTransactionRecordNumber LONG", "NextCheckNumber TEXT(8)"},
          {P({"AccountNumber"}), U("AccountType_AccountNameIndex", {"AccountType", "AccountName"}),
           F("Account_CurrTransactionRecordNumberIndex", "CurrTransactionRecordNumber", "TransactionRecord")}),
        T("AssociatedAccountInfo", {"AccountNumber SHORT req", "AssociatedAccountNumber SHORT req"},
          {P({"AccountNumber"}),
           F("AssociatedAccountInfo_AssociatedAccountNumberIndex", "AssociatedAccountNumber", "Account"),
           F("AssociatedAccountInfo_AccountNumberIndex", "AccountNumber", "Account")}),
        T("AccountItemType",
          {"AccountItemTypeNumber BYTE req", "AccountItemTypeAttr BYTE req", "BasicAccountType BYTE req",
           "AccountItemTypeName TEXT(16) req", "Comment MEMO"},
          {P({"AccountItemTypeNumber"}),
           U("BasicAccountType_AccountItemTypeNameIndex", {"BasicAccountType", "AccountItemTypeName"})}),
        T("PriceType",
          {"PriceTypeNumber BYTE req", "PriceTypeAttr BYTE req", "BasicAccountType BYTE req",
           "PriceTypeName TEXT(16) req", "Comment MEMO"},
          {P({"PriceTypeNumber"}), U("BasicAccountType_PriceTypeNameIndex", {"BasicAccountType", "PriceTypeName"})}),
        T("AccountItemPriceType", {"AccountItemTypeNumber BYTE req", "PriceTypeNumber BYTE req"},
          {F("AccountItemPriceType_AccountItemTypeNumberIndex", "AccountItemTypeNumber", "AccountItemType"),
           F("AccountItemPriceType_PriceTypeNumberIndex", "PriceTypeNumber", "PriceType"),
           P({"AccountItemTypeNumber", "PriceTypeNumber"})}),
        T("AccountItem",
          {"AccountItemNumber SHORT req", "AccountItemTypeNumber BYTE req", "AccountItemName TEXT(32) req",
           "AccountItemCode TEXT(16)", "ParValue CURRENCY", "MaturityDate DATETIME", "Comment MEMO"},
          {P({"AccountItemNumber"}),
           F("AccountItem_AccountItemTypeNumberIndex", "AccountItemTypeNumber", "AccountItemType"),
           U("AccountItemTypeNumber_AccountItemNameIndex", {"AccountItemTypeNumber", "AccountItemName"})}),
        T("LatestPriceInfo", {"AccountItemNumber SHORT req", "LatestPrice DOUBLE req"},
          {P({"AccountItemNumber"}), F("LatestPriceInfo_AccountItemNumberIndex", "AccountItemNumber", "AccountItem")}),
        T("PriceRecord",
          {"AccountItemNumber SHORT req", "PriceDate DATETIME req", "PriceTypeNumber BYTE req",
           "PriceSourceType BYTE req", "Price DOUBLE req"},
          {F("PriceRecord_AccountItemNumberIndex", "AccountItemNumber", "AccountItem"),
           F("PriceRecord_PriceTypeNumberIndex", "PriceTypeNumber", "PriceType"),
           P({"AccountItemNumber", "PriceDate", "PriceTypeNumber"})}),
        T("AccountItemTransactionType", {"AccountItemTypeNumber BYTE req", "TransactionType BYTE req"},
          {F("AccountItemTransactionType_AccountItemTypeNumberIndex", "AccountItemTypeNumber", "AccountItemType"),
           P({"AccountItemTypeNumber", "TransactionType"})}),
        T("TransactionNumberType",
          {"TransactionNumberTypeNumber BYTE req", "TransactionNumberTypeAttr BYTE req",
           "TransactionNumberTypeName TEXT(17) req", "TransactionNumberTypeTransactionNumber TEXT(8) req",
           "Comment MEMO"},
          {P({"TransactionNumberTypeNumber"}), U("TransactionNumberTypeNameIndex", {"TransactionNumberTypeName"}),
           U("TransactionNumberTypeTransactionNumberIndex", {"TransactionNumberTypeTransactionNumber"})}),
        T("Payee",
          {"PayeeNumber SHORT req", "PayeeName TEXT(32) req", "Province MEMO", "City MEMO", "Address MEMO",
           "PC MEMO", "PhoneNumber MEMO", "BankName MEMO", "AccountNames MEMO", "Accounts MEMO", "Comment MEMO"},
          {P({"PayeeNumber"})}),
        T("Category",
          {"CategoryNumber SHORT req", "CategoryAttr BYTE req", "CategoryType BYTE req", "CategoryName TEXT(32) req",
           "Comment MEMO"},
          {P({"CategoryNumber"}), U("CategoryType_CategoryNameIndex", {"CategoryType", "CategoryName"})}),
        T("SubCategory",
          {"SubCategoryNumber SHORT req", "CategoryNumber SHORT req", "SubCategoryName TEXT(32) req", "Comment MEMO"},
          {P({"SubCategoryNumber"}), F("SubCategory_CategoryNumberIndex", "CategoryNumber", "Category"),
           U("CategoryNumber_SubCategoryNameIndex", {"CategoryNumber", "SubCategoryName"})}),
        T("Budget", {"BudgetNumber BYTE req", "BudgetAttr BYTE req", "BudgetName TEXT(32) req", "Comment MEMO"},
          {P({"BudgetNumber"}), U("BudgetNameIndex", {"BudgetName"})}),
        T("CategoryBudgetInfo", {"BudgetNumber BYTE req", "CategoryNumber SHORT req", MONTHS},
          {F("CategoryBudgetInfo_BudgetNumberIndex", "BudgetNumber", "Budget"),
           F("CategoryBudgetInfo_CategoryNumberIndex", "CategoryNumber", "Category"),
           P({"BudgetNumber", "CategoryNumber"})}),
        T("SubCategoryBudgetInfo", {"BudgetNumber BYTE req", "SubCategoryNumber SHORT req", MONTHS},
          {F("SubCategoryBudgetInfo_BudgetNumberIndex", "BudgetNumber", "Budget"),
           F("SubCategoryBudgetInfo_SubCategoryNumberIndex", "SubCategoryNumber", "SubCategory"),
           P({"BudgetNumber", "SubCategoryNumber"})}),
        T("Classification", {"ClassificationNumber BYTE req", "ClassificationName TEXT(32) req", "Comment MEMO"},
          {P({"ClassificationNumber"}), U("ClassificationNameIndex", {"ClassificationName"})}),
        T("ClassificationItem",
          {"ClassificationItemNumber SHORT req", "ClassificationNumber BYTE req",
           "ClassificationItemName TEXT(32) req", "Comment MEMO"},
          {P({"ClassificationItemNumber"}),
           F("ClassificationItem_ClassificationNumberIndex", "ClassificationNumber", "Classification"),
           U("ClassificationNumber_ClassificationItemNameIndex", {"ClassificationNumber", "ClassificationItemName"})}),
        T("ClassificationSubItem",
          {"ClassificationSubItemNumber SHORT req", "ClassificationItemNumber SHORT req",
           "ClassificationSubItemName TEXT(32) req", "Comment MEMO"},
          {P({"ClassificationSubItemNumber"}),
           F("ClassificationSubItem_ClassificationItemNumberIndex", "ClassificationItemNumber", "ClassificationItem"),
           U("ClassificationItemNumber_ClassificationSubItemNameIndex",
             {"ClassificationItemNumber", "ClassificationSubItemName"})}),
        T("TransactionRecord",
          {"TransactionRecordNumber COUNTER req", "TransactionType BYTE req", "AccountNumber SHORT",
           "AccountItemNumber SHORT", "TransactionRecordType BYTE req", "TransactionDate DATETIME req",
           "TransactionNumber TEXT(8) req", "ToOrFundAccountNumber SHORT", "PayeeNumber SHORT",
           "CategoryNumber SHORT", "SubCategoryNumber SHORT", "Classification1ItemNumber SHORT",
           "Classification1SubItemNumber SHORT", "Classification2ItemNumber SHORT",
           "Classification2SubItemNumber SHORT", "TransactionFlagType BYTE req", "Quantity DOUBLE req",
           "Price DOUBLE req", "Total CURRENCY req", "Comment MEMO"},
          {P({"TransactionRecordNumber"}),
           F("TransactionRecord_AccountNumberIndex", "AccountNumber", "Account"),
           F("TransactionRecord_AccountItemNumberIndex", "AccountItemNumber", "AccountItem"),
           F("TransactionRecord_ToOrFundAccountNumberIndex", "ToOrFundAccountNumber", "Account"),
           F("TransactionRecord_PayeeNumberIndex", "PayeeNumber", "Payee"),
           F("TransactionRecord_CategoryNumberIndex", "CategoryNumber", "Category"),
           F("TransactionRecord_SubCategoryNumberIndex", "SubCategoryNumber", "SubCategory"),
           F("TransactionRecord_Classification1ItemNumberIndex", "Classification1ItemNumber", "ClassificationItem"),
           F("TransactionRecord_Classification1SubItemNumberIndex", "Classification1SubItemNumber",
             "ClassificationSubItem"),
           F("TransactionRecord_Classification2ItemNumberIndex", "Classification2ItemNumber", "ClassificationItem"),
           F("TransactionRecord_Classification2SubItemNumberIndex", "Classification2SubItemNumber",
             "ClassificationSubItem"),
           S("TransactionRecord_AccountDateOrderIndex",
             {"AccountNumber", "TransactionDate", "TransactionNumber", "TransactionRecordType", "TransactionType",
              "ToOrFundAccountNumber", "Total"}),
           S("TransactionRecord_ToOrFundAccountDateOrderIndex",
             {"ToOrFundAccountNumber", "TransactionDate", "TransactionNumber", "TransactionRecordType",
              "TransactionType", "AccountNumber", "Total"}),
           S("TransactionRecord_AccountNumberOrderIndex", {"AccountNumber", "TransactionNumber", "TransactionDate"}),
           S("TransactionRecord_ToOrFundAccountNumberOrderIndex",
             {"ToOrFundAccountNumber", "TransactionNumber", "TransactionDate"}),
           S("TransactionRecord_TransactionRecordTypeIndex", {"TransactionRecordType"}),
           S("TransactionRecord_AccountItemDateIndex", {"AccountItemNumber", "TransactionDate"})}),
        T("BalanceInfo", {"TransactionRecordNumber LONG req", "AccountNumber SHORT req", "Balance CURRENCY req"},
          {F("BalanceInfo_TransactionRecordNumberIndex", "TransactionRecordNumber", "TransactionRecord"),
           F("BalanceInfo_AccountNumberIndex", "AccountNumber", "Account"),
           P({"TransactionRecordNumber", "AccountNumber"})}),
        T("SplitTransactionInfo", {"TransactionRecordNumber LONG req", "SplitTransactionRecordNumber LONG req"},
          {F("SplitTransactionInfo_TransactionRecordNumberIndex", "TransactionRecordNumber", "TransactionRecord"),
           U("SplitTransactionRecordNumberIndex", {"SplitTransactionRecordNumber"}),
           P({"TransactionRecordNumber", "SplitTransactionRecordNumber"}),
           F("SplitTransactionInfo_SplitTransactionRecordNumberIndex", "SplitTransactionRecordNumber",
             "TransactionRecord")}),
        T("PaymentCalendar",
          {"TransactionRecordNumber LONG req", "FrequencyType BYTE req", "FrequencyExtInfo SHORT req",
           "LastDueDate DATETIME req"},
          {P({"TransactionRecordNumber"}),
           F("PaymentCalendar_TransactionRecordNumberIndex", "TransactionRecordNumber", "TransactionRecord")}),
        T("CheckInfo", {"TransactionRecordNumber LONG req", "TransactionDate DATETIME req"},
          {F("CheckInfo_TransactionRecordNumberIndex", "TransactionRecordNumber", "TransactionRecord"),
           P({"TransactionRecordNumber", "TransactionDate"})}),
        T("ChartReportSubType",
          {"ChartReportSubTypeNumber SHORT req", "ChartReportSubTypeAttr BYTE req", "ChartReportType BYTE req",
           "ChartReportSubTypeName TEXT(64) req", "ChartOrReportType BYTE req", "ChartType BYTE req",
           "Legend YESNO req", "Title MEMO req", "DateRangeType BYTE req", "DateRangeExtInfo SHORT req",
           "FromDate DATETIME", "ToDate DATETIME", "Parameter1 LONG", "Parameter2 LONG", "Comment MEMO"},
          {P({"ChartReportSubTypeNumber"}),
           U("ChartReportType_ChartReportSubTypeNameIndex", {"ChartReportType", "ChartReportSubTypeName"})}),
    };
    return tables;
}

// Throws for an unknown name instead of giving an empty table, so a misspelt target of a foreign
// key stops the test at once and does not surface later as a missing key field.
const ExpectedTable &expectedTable(const QString &name)
{
    for (const ExpectedTable &t : expectedSchema())
        if (t.name == name)
            return t;
    throw std::logic_error("no such expected table");
}

// ---- Reading the file's own catalogue --------------------------------------------------------

const QString kNull = QStringLiteral("<null>");

// The rows of a catalogue statement, every value as text (Null as "<null>").
std::vector<QStringList> catalogue(db::Database &db, const QString &sql)
{
    // Works on the raw SQLite handle and not through Execute or OpenRecordset, so what the tests
    // see is the catalogue as SQLite reports it, independent of the engine's own statements and
    // recordsets.
    sqlite3_stmt *stmt = nullptr;
    const QByteArray utf8 = sql.toUtf8();
    // A statement that cannot be compiled throws with SQLite's message, which fails the running
    // test. An empty result is different: it means that the statement ran and found no rows.
    if (sqlite3_prepare_v2(db.handle(), utf8.constData(), -1, &stmt, nullptr) != SQLITE_OK)
        throw std::runtime_error(std::string("catalogue: ") + sqlite3_errmsg(db.handle()));
    std::vector<QStringList> rows;
    while (sqlite3_step(stmt) == SQLITE_ROW) {
        QStringList row;
        for (int i = 0; i < sqlite3_column_count(stmt); ++i) {
            // SQLite converts numbers to text here, which is why the tests compare flags with "1".
            // The pointer is good only until the next step or finalize, so the text is copied into
            // the row at once; a null pointer marks a Null value.
            const auto *text = reinterpret_cast<const char *>(sqlite3_column_text(stmt, i));
            row << (text ? QString::fromUtf8(text) : kNull);
        }
        rows.push_back(row);
    }
    // Releases the statement before the rows are handed back, so no open cursor stands in the way
    // of later writes or of closing the database.
    sqlite3_finalize(stmt);
    return rows;
}

QString quoted(const QString &name) { return QLatin1Char('"') + name + QLatin1Char('"'); }

// The storage class that SQLite gives a column of this declared type.
QString affinityOf(const QString &declaredType)
{
    // The order of these tests matters, because a declared type may contain several of the
    // fragments and the first match wins. INT is looked for before CHAR, for instance, so a type
    // that holds both counts as INTEGER.
    const QString t = declaredType.toUpper();
    if (t.contains(QLatin1String("INT")))
        return QStringLiteral("INTEGER");
    if (t.contains(QLatin1String("CHAR")) || t.contains(QLatin1String("CLOB")) || t.contains(QLatin1String("TEXT")))
        return QStringLiteral("TEXT");
    if (t.isEmpty() || t.contains(QLatin1String("BLOB")))
        return QStringLiteral("BLOB");
    if (t.contains(QLatin1String("REAL")) || t.contains(QLatin1String("FLOA")) || t.contains(QLatin1String("DOUB")))
        return QStringLiteral("REAL");
    // What is left is NUMERIC, and that includes a column declared plainly as DATETIME. Such a
    // column would turn the text '01234' into the number 1234, so expectedAffinity demands TEXT
    // for dates and the difference shows up.
    return QStringLiteral("NUMERIC");
}

// Dates, texts and memos are kept as text so that '01234' stays '01234'; amounts as exact integers.
QString expectedAffinity(const QString &type)
{
    if (type == QLatin1String("DOUBLE"))
        return QStringLiteral("REAL");
    if (type == QLatin1String("DATETIME") || type == QLatin1String("TEXT") || type == QLatin1String("MEMO"))
        return QStringLiteral("TEXT");
    // Covers BYTE, SHORT, LONG, COUNTER, CURRENCY and YESNO. A spec with a mistyped type name
    // would end up here as well and be expected to be an integer.
    return QStringLiteral("INTEGER");
}

// Drops the first and the last character when the name opens with a quote or a bracket:
// "[Account]" has 9 characters and mid(1, 7) leaves Account. A bare name, or one shorter than two
// characters, comes back unchanged.
QString unquoted(QString name)
{
    if (name.size() >= 2 && (name.front() == QLatin1Char('"') || name.front() == QLatin1Char('[') ||
                             name.front() == QLatin1Char('`')))
        name = name.mid(1, name.size() - 2);
    return name;
}

// Turns the inside of a bracketed field list into plain names, so that a list written as "A", [B]
// gives A and B. Splitting happens before the quotes are removed, so a name must not contain a
// comma itself.
QStringList splitNames(const QString &list)
{
    QStringList names;
    for (const QString &part : list.split(QLatin1Char(','), Qt::SkipEmptyParts))
        names << unquoted(part.trimmed());
    return names;
}

struct NamedClause {
    QString kind;       // PRIMARY KEY, FOREIGN KEY, UNIQUE
    QStringList fields; // FOREIGN KEY: its fields
    QString refTable;   // FOREIGN KEY: the table referred to
};

// The named constraints of a CREATE TABLE statement, as they stand in its text.
std::map<QString, NamedClause> namedClauses(const QString &createSql)
{
    // Group 1 is the constraint's name, group 2 the whole clause, group 3 the field list and group
    // 4 the target table; the last two are set only for foreign keys. Names may be quoted in any
    // of three ways or bare, and runs of white space match, so the layout of the statement does
    // not matter. A constraint without a name is not found.
    static const QRegularExpression clause(
        QStringLiteral("CONSTRAINT\\s+(\"[^\"]+\"|\\[[^\\]]+\\]|`[^`]+`|\\w+)\\s+"
                       "(PRIMARY\\s+KEY|UNIQUE|FOREIGN\\s+KEY\\s*\\(([^)]*)\\)\\s*REFERENCES\\s+"
                       "(\"[^\"]+\"|\\[[^\\]]+\\]|`[^`]+`|\\w+))"),
        QRegularExpression::CaseInsensitiveOption);
    std::map<QString, NamedClause> found;
    for (auto it = clause.globalMatch(createSql); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        NamedClause c;
        // Only the start of the clause is tested, as the text may go on with fields and a target
        // or have several spaces between its words. The kind is then stored in one fixed spelling
        // that the tests can compare.
        const QString what = m.captured(2).toUpper();
        if (what.startsWith(QLatin1String("FOREIGN"))) {
            c.kind = QStringLiteral("FOREIGN KEY");
            c.fields = splitNames(m.captured(3));
            c.refTable = unquoted(m.captured(4));
        } else {
            c.kind = what.startsWith(QLatin1String("PRIMARY")) ? QStringLiteral("PRIMARY KEY")
                                                                : QStringLiteral("UNIQUE");
        }
        // The key is the name without its quotes, so it can be compared directly with the expected
        // name and with index names from the catalogue.
        found[unquoted(m.captured(1))] = c;
    }
    return found;
}

// SQLite keeps the text of the CREATE TABLE statement, and that is where constraint names can be
// read. A missing table gives an empty string, in which namedClauses finds nothing, so the
// comparison of names reports it.
QString tableSql(db::Database &db, const QString &table)
{
    const auto rows = catalogue(db, QStringLiteral("SELECT sql FROM sqlite_master WHERE type = 'table' AND name = '%1'")
                                        .arg(table));
    return rows.empty() ? QString() : rows.front().at(0);
}

// ---- Fixture ---------------------------------------------------------------------------------

class SchemaCatalogueTest : public ::testing::Test {
protected:
    // Runs before each test, and each test has a fixture object of its own, so a test may close
    // the database or change its settings without disturbing the others.
    void SetUp() override { db = file.createWithSchema(); }

    // Declared before db on purpose of order: members are destroyed in reverse, so this fixture
    // lets go of the database before the temporary file object goes.
    TempQdf file;
    std::shared_ptr<db::Database> db;
};

// Compares two lists and not two sets, so a table in the wrong place fails as surely as a missing
// or an extra one.
TEST_F(SchemaCatalogueTest, createsTheTwentySixTablesInTheirOrder)
{
    QStringList expected;
    for (const ExpectedTable &t : expectedSchema())
        expected << t.name;
    QStringList actual;
    // The underscore is a wildcard in LIKE, so it is escaped to match literally and leave out just
    // SQLite's internal tables, such as the one behind automatic numbering. Ordering by rowid
    // gives the order in which the tables entered the catalogue.
    const QString tables = QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' "
                                          "AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\' ORDER BY rowid");
    for (const QStringList &row : catalogue(*db, tables))
        actual << row.at(0);
    EXPECT_EQ(expected, actual);
    // Guards the expected list itself. If a table were dropped both from the engine and from the
    // list above, the comparison before this one would still pass.
    EXPECT_EQ(26, expected.size());
}

TEST_F(SchemaCatalogueTest, fieldsHaveTheirOrderStorageAndRequirement)
{
    for (const ExpectedTable &t : expectedSchema()) {
        SCOPED_TRACE(t.name.toStdString());
        // Each row describes one column in table order: 1 is its name, 2 the declared type, 3 the
        // not-null flag and 5 its place in the primary key.
        const auto info = catalogue(*db, QStringLiteral("PRAGMA table_info(%1)").arg(quoted(t.name)));
        QStringList expectedNames, actualNames;
        for (const ExpectedField &f : t.fields)
            expectedNames << f.name;
        for (const QStringList &row : info)
            actualNames << row.at(1);
        // Must be an ASSERT, because the loop below pairs row i with expected field i. Equal lists
        // guarantee that both sides have the same length and order.
        ASSERT_EQ(expectedNames, actualNames);

        const QStringList primaryKey = t.primaryKey();
        for (size_t i = 0; i < info.size(); ++i) {
            const ExpectedField &f = t.fields[i];
            SCOPED_TRACE(f.name.toStdString());
            const bool notNull = info[i].at(3) == QLatin1String("1");
            const int pkPosition = info[i].at(5).toInt();   // 1-based place in the primary key, 0 when none
            // A key column may be reported without the not-null flag, because SQLite does not
            // imply it for a key. Being part of the primary key therefore counts as required too,
            // in line with the "req" that key fields carry in the expected schema.
            EXPECT_EQ(f.required, notNull || pkPosition > 0);
            // indexOf counts from 0 and gives -1 for a field outside the key, so adding 1 matches
            // SQLite's numbering. In PriceRecord, PriceTypeNumber is at index 2 and must report 3;
            // Price gives -1 + 1 = 0.
            EXPECT_EQ(primaryKey.indexOf(f.name) + 1, pkPosition);
            // Compares the resulting storage and not the declared name, so the engine is free to
            // spell its column types as it likes. Ranges and text lengths are left to the probes
            // further down.
            EXPECT_EQ(expectedAffinity(f.type), affinityOf(info[i].at(2)));
        }
    }
}

// Names are gathered from two places, the clauses in the CREATE TABLE text and the table's
// indexes. A foreign key turns up in both and is merged by the set.
TEST_F(SchemaCatalogueTest, everyConstraintStandsUnderItsName)
{
    for (const ExpectedTable &t : expectedSchema()) {
        SCOPED_TRACE(t.name.toStdString());
        const std::map<QString, NamedClause> clauses = namedClauses(tableSql(*db, t.name));
        std::set<QString> expectedNames, actualNames;
        for (const ExpectedConstraint &c : t.constraints)
            expectedNames.insert(c.name);
        for (const auto &[name, clause] : clauses)
            actualNames.insert(name);
        // Indexes that SQLite makes by itself for keys have no SQL text, so the last condition
        // leaves out their generated names.
        for (const QStringList &row : catalogue(*db, QStringLiteral("SELECT name FROM sqlite_master WHERE type = "
                                                                    "'index' AND tbl_name = '%1' AND sql IS NOT NULL")
                                                         .arg(t.name)))
            actualNames.insert(row.at(0));
        EXPECT_EQ(expectedNames, actualNames);

        for (const ExpectedConstraint &c : t.constraints) {
            if (c.kind == Kind::Unique || c.kind == Kind::Search)
                continue;   // a unique constraint or a search index is an index; checked with the indexes
            SCOPED_TRACE(c.name.toStdString());
            // The comparison of names alone would pass if a foreign key existed merely as an index
            // of the right name. Looking it up among the clauses proves that the constraint itself
            // is there.
            const auto it = clauses.find(c.name);
            // An ASSERT, since the iterator is dereferenced right after it.
            ASSERT_NE(it, clauses.end());
            if (c.kind == Kind::Primary) {
                EXPECT_EQ(QStringLiteral("PRIMARY KEY"), it->second.kind);
            } else {
                EXPECT_EQ(QStringLiteral("FOREIGN KEY"), it->second.kind);
                EXPECT_EQ(c.fields, it->second.fields);
                EXPECT_EQ(c.refTable, it->second.refTable);
            }
        }
    }
}

// The index list must match exactly, so an index that the engine adds without an entry in the
// expected schema fails here, as does one with the wrong unique flag.
TEST_F(SchemaCatalogueTest, uniqueConstraintsAndForeignKeysHaveIndexesOfTheirNames)
{
    for (const ExpectedTable &t : expectedSchema()) {
        SCOPED_TRACE(t.name.toStdString());
        // name -> unique flag, for the indexes that the schema made (not SQLite's own for keys)
        std::map<QString, bool> actual, expected;
        // In these rows 1 is the index name, 2 the unique flag and 3 the origin, where "c" stands
        // for CREATE INDEX. A UNIQUE clause inside CREATE TABLE would have another origin and be
        // passed over, so unique constraints have to be made as unique indexes.
        for (const QStringList &row : catalogue(*db, QStringLiteral("PRAGMA index_list(%1)").arg(quoted(t.name))))
            if (row.at(3) == QLatin1String("c"))
                actual[row.at(1)] = row.at(2) == QLatin1String("1");
        // The flag is true for Unique and false for Foreign and Search, so an index that serves a
        // reference must not also forbid a second row with the same reference.
        for (const ExpectedConstraint &c : t.constraints)
            if (c.kind != Kind::Primary)
                expected[c.name] = c.kind == Kind::Unique;
        EXPECT_EQ(expected, actual);

        for (const ExpectedConstraint &c : t.constraints) {
            if (c.kind == Kind::Primary)
                continue;
            SCOPED_TRACE(c.name.toStdString());
            QStringList columns;
            // The rows come in index order with the column name at 2. Comparing lists checks the
            // order as well, which decides which searches and sort orders an index can serve.
            for (const QStringList &row : catalogue(*db, QStringLiteral("PRAGMA index_info(%1)").arg(quoted(c.name))))
                columns << row.at(2);
            EXPECT_EQ(c.fields, columns);
        }
    }
}

// Each reference is reduced to a line such as "PayeeNumber -> Payee.PayeeNumber" on both sides, so
// that a wrong field, table or target column shows up in one comparison.
TEST_F(SchemaCatalogueTest, foreignKeysReferToThePrimaryKeyOfTheirTarget)
{
    for (const ExpectedTable &t : expectedSchema()) {
        SCOPED_TRACE(t.name.toStdString());
        // A multiset and not a set, so that a foreign key declared twice on the same field counts
        // as a difference.
        std::multiset<QString> expected, actual;   // "from -> table.to"
        for (const ExpectedConstraint &c : t.constraints)
            if (c.kind == Kind::Foreign)
                expected.insert(c.fields.at(0) + QStringLiteral(" -> ") + c.refTable + QLatin1Char('.') +
                                expectedTable(c.refTable).primaryKey().at(0));
        // In the resulting rows 2 is the target table, 3 the referring field, 4 the target column,
        // 5 the update action and 6 the delete action.
        const QString keys = QStringLiteral("PRAGMA foreign_key_list(%1)").arg(quoted(t.name));
        for (const QStringList &row : catalogue(*db, keys)) {
            // No column after REFERENCES means the target's primary key.
            const QString to = row.at(4) == kNull ? expectedTable(row.at(2)).primaryKey().at(0) : row.at(4);
            actual.insert(row.at(3) + QStringLiteral(" -> ") + row.at(2) + QLatin1Char('.') + to);
            EXPECT_EQ(QStringLiteral("NO ACTION"), row.at(6)) << "no cascading deletes";
            EXPECT_EQ(QStringLiteral("NO ACTION"), row.at(5)) << "no cascading updates";
        }
        EXPECT_EQ(expected, actual);
    }
}

TEST_F(SchemaCatalogueTest, fileHoldsNoTableNameInTheClear)
{
    // The database is closed and released first, so that the bytes are read once it has finished
    // with the file.
    db->Close();
    db.reset();
    QFile f(file.path());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    // Without this check an empty file would pass everything below, since each of those tests
    // merely asks that something is absent.
    ASSERT_FALSE(bytes.isEmpty());
    // An unencrypted SQLite file starts with this text. It would also hold the CREATE TABLE
    // statements in readable form, which the remaining checks look for by table name and by
    // keyword.
    EXPECT_FALSE(bytes.startsWith("SQLite format 3"));
    for (const ExpectedTable &t : expectedSchema())
        EXPECT_FALSE(bytes.contains(t.name.toUtf8())) << t.name.toStdString();
    EXPECT_FALSE(bytes.contains("CREATE TABLE"));
}

// ---- Field storage: ranges, lengths, empty texts ------------------------------------------------

struct Probe {
    Variant value;
    // A refused value is expected to fail with FieldTooSmall, and not just with some error.
    bool accepted;
};

// Picks values on both sides of each limit, so that a limit that is off by one is noticed.
// COUNTER, CURRENCY, DOUBLE and DATETIME get an empty list, so their fields are not probed.
std::vector<Probe> probesFor(const ExpectedField &f)
{
    const QString t = f.type;
    // The range is unsigned: 255 must go in, while -1 and 256 must be refused.
    if (t == QLatin1String("BYTE"))
        return {{Variant(0), true}, {Variant(255), true}, {Variant(-1), false}, {Variant(256), false}};
    if (t == QLatin1String("SHORT"))
        return {{Variant(-32768), true}, {Variant(32767), true}, {Variant(-32769), false}, {Variant(32768), false}};
    // The two refused values lie one beyond INT_MAX and INT_MIN. They are passed as doubles
    // because an int cannot hold them, and a double represents both exactly.
    if (t == QLatin1String("LONG"))
        return {{Variant(INT_MIN), true}, {Variant(INT_MAX), true}, {Variant(2147483648.0), false},
                {Variant(-2147483649.0), false}};
    // Only the two accepted values are probed; what happens to other numbers is not tested here.
    if (t == QLatin1String("YESNO"))
        return {{Variant(-1), true}, {Variant(0), true}};
    // Lengths count characters, not bytes: "é" takes two bytes.
    if (t == QLatin1String("TEXT"))
        return {{Variant(QString()), true}, {Variant(QString(f.size, QChar(0xE9))), true},
                {Variant(QString(f.size + 1, QLatin1Char('x'))), false}};
    // A memo has no refused probe. The long text has 20000 characters and takes 40000 bytes in
    // UTF-8, so a limit on either count below that would be noticed. As with TEXT, the empty text
    // must go in even where the field is required, so it must not be stored as Null.
    if (t == QLatin1String("MEMO"))
        return {{Variant(QString()), true}, {Variant(QString(20000, QChar(0xE9))), true}};
    return {};
}

// A value that every field of its type takes, for the fields that a probe row must fill.
Variant plainValue(const ExpectedField &f)
{
    // The values have to suit the narrowest field of their type: "x" fits even TEXT(8), and 0 lies
    // within the range of each integer type. They satisfy no foreign key by themselves, so the
    // caller has to switch those off.
    if (f.type == QLatin1String("DATETIME"))
        return Variant(QStringLiteral("2004-01-05"));
    if (f.type == QLatin1String("TEXT") || f.type == QLatin1String("MEMO"))
        return Variant(QStringLiteral("x"));
    if (f.type == QLatin1String("DOUBLE"))
        return Variant(1.5);
    return Variant(0);
}

// Inserts, and takes back, a row holding the value in one field and plain values in the other
// required fields; gives the error number, 0 when the row went in.
long tryValue(db::Database &db, const ExpectedTable &t, const ExpectedField &probed, const Variant &value)
{
    // Columns, marks and parameters grow together in one pass, so the n-th question mark belongs
    // to the n-th column.
    QStringList columns, marks;
    db::Params params;
    for (const ExpectedField &f : t.fields) {
        // A COUNTER field is left out so that the database gives the number itself.
        const bool filled = f.required && f.type != QLatin1String("COUNTER");
        // The probed field goes in even if it is optional. For NextCheckNumber, the row for
        // Account holds the required fields plus that one, and the other optional fields stay out.
        if (f.name != probed.name && !filled)
            continue;
        columns << QLatin1Char('[') + f.name + QLatin1Char(']');
        marks << QStringLiteral("?");
        params.push_back(f.name == probed.name ? value : plainValue(f));
    }
    // The three-argument form of arg replaces the markers in a single pass, so text that has been
    // inserted is not searched for markers again.
    const QString sql = QStringLiteral("INSERT INTO [%1] (%2) VALUES (%3)")
                            .arg(t.name, columns.join(QLatin1String(", ")), marks.join(QLatin1String(", ")));
    db::Workspace::BeginTrans();
    long error = 0;
    try {
        db.Execute(sql, params);
    } catch (const CwlError &e) {
        error = e.number();
    }
    // Runs whether or not the insert failed. A row left behind would hold the same plain values as
    // the next probe's row and break its unique keys, giving DuplicateKey where the test expects
    // 0.
    db::Workspace::Rollback();
    return error;
}

TEST_F(SchemaCatalogueTest, fieldsTakeTheValuesOfTheirTypeAndRefuseOthers)
{
    // References would need parent rows; they are checked by SchemaRulesTest.
    ASSERT_EQ(SQLITE_OK, sqlite3_exec(db->handle(), "PRAGMA foreign_keys = OFF", nullptr, nullptr, nullptr));
    for (const ExpectedTable &t : expectedSchema()) {
        for (const ExpectedField &f : t.fields) {
            for (const Probe &probe : probesFor(f)) {
                // Names table, field and value for a failure message. The value is cut to 40
                // characters, as the long memo would otherwise fill the output with 20000.
                SCOPED_TRACE((t.name + QLatin1Char('.') + f.name + QLatin1Char(' ') +
                              probe.value.debugString().left(40)).toStdString());
                // Numbers out of range and texts that are too long share one error number. Any
                // other failure, such as a missing required field, gives a different number and
                // fails the test.
                EXPECT_EQ(probe.accepted ? 0 : db::Err::FieldTooSmall, tryValue(*db, t, f, probe.value));
            }
        }
    }
}

// ---- The rules that the constraints enforce -------------------------------------------------------

// A file with one row of each parent table, and four transactions that refer to nothing.
class SchemaRulesTest : public ::testing::Test {
protected:
    // Leaves foreign keys in force, in contrast to the storage probes, so the rows have to go in
    // with parents before children: AccountItemType before AccountItem, Category before
    // SubCategory, and the classification levels from the top down.
    void SetUp() override
    {
        db = file.createWithSchema();
        // The numbers are relied on by the tests below. Account 2 and transaction 1 have no row
        // referring to them, so a test can delete them. The transactions are given no number of
        // their own and receive 1 to 4.
        const char *rows[] = {
            "INSERT INTO Account (AccountNumber, AccountType, AccountName, OpeningBalance, Balance) "
            "VALUES (1, 0, 'Cash', 0, 0), (2, 2, 'Bank', 0, 0)",
            "INSERT INTO AccountItemType (AccountItemTypeNumber, AccountItemTypeAttr, BasicAccountType, "
            "AccountItemTypeName) VALUES (0, 1, 2, 'Parent Kind')",
            "INSERT INTO AccountItem (AccountItemNumber, AccountItemTypeNumber, AccountItemName) "
            "VALUES (1, 0, 'Parent Item')",
            "INSERT INTO PriceType (PriceTypeNumber, PriceTypeAttr, BasicAccountType, PriceTypeName) "
            "VALUES (0, 1, 2, 'System'), (1, 0, 2, 'Other')",
            "INSERT INTO Payee (PayeeNumber, PayeeName) VALUES (1, 'Parent Payee')",
            "INSERT INTO Category (CategoryNumber, CategoryAttr, CategoryType, CategoryName) "
            "VALUES (1, 0, 1, 'Parent Category')",
            "INSERT INTO SubCategory (SubCategoryNumber, CategoryNumber, SubCategoryName) VALUES (1, 1, 'Parent Sub')",
            "INSERT INTO Classification (ClassificationNumber, ClassificationName) VALUES (0, 'Parent Class')",
            "INSERT INTO ClassificationItem (ClassificationItemNumber, ClassificationNumber, ClassificationItemName) "
            "VALUES (1, 0, 'Parent Item')",
            "INSERT INTO ClassificationSubItem (ClassificationSubItemNumber, ClassificationItemNumber, "
            "ClassificationSubItemName) VALUES (1, 1, 'Parent Sub Item')",
            "INSERT INTO Budget (BudgetNumber, BudgetAttr, BudgetName) VALUES (0, 1, 'System')",
            "INSERT INTO TransactionRecord (TransactionType, TransactionRecordType, TransactionDate, "
            "TransactionNumber, TransactionFlagType, Quantity, Price, Total) VALUES "
            "(1, 0, '2004-01-05', '', 0, 0, 0, 0), (1, 0, '2004-01-05', '', 0, 0, 0, 0), "
            "(1, 0, '2004-01-05', '', 0, 0, 0, 0), (1, 0, '2004-01-05', '', 0, 0, 0, 0)",
        };
        // Nothing is caught here, so a row that is refused ends the set-up and fails the test
        // before it checks anything.
        for (const char *sql : rows)
            db->Execute(QString::fromUtf8(sql));
    }

    // Runs the statements in a transaction that is rolled back; gives the error number of the
    // first statement that fails, 0 when all ran.
    long runAndUndo(const QStringList &statements, const std::vector<db::Params> &params = {})
    {
        // Statement i takes parameter set i, and statements beyond the end of the list run without
        // parameters. The first failure skips the rest, and the result does not tell which
        // statement it was, so the cases are built so that the expected error can come from one
        // place.
        db::Workspace::BeginTrans();
        long error = 0;
        try {
            for (int i = 0; i < statements.size(); ++i)
                db->Execute(statements[i], size_t(i) < params.size() ? params[size_t(i)] : db::Params{});
        } catch (const CwlError &e) {
            error = e.number();
        }
        // Takes back the statements that did succeed as well, so each case starts from the rows of
        // SetUp and may reuse the same numbers.
        db::Workspace::Rollback();
        return error;
    }

    TempQdf file;
    std::shared_ptr<db::Database> db;
};

// Each case runs one INSERT twice with different values. Where the table has a number of its own,
// the two rows use 10 and 11, which differ from each other and from the rows of SetUp, so the name
// or text index alone decides the outcome.
TEST_F(SchemaRulesTest, secondRowIsRefusedOnlyWhereItsKeyIsTaken)
{
    struct Case {
        const char *label;
        QString sql;
        db::Params first;
        db::Params second;
        // The error number for the pair, 0 when both rows must go in. The cases with 0 show that a
        // key is no wider than intended, such as the same account name under another account type.
        long expected;
    };
    const QString account = QStringLiteral("INSERT INTO Account (AccountNumber, AccountType, AccountName, "
                                           "OpeningBalance, Balance) VALUES (?, ?, ?, 0, 0)");
    // Also serves the case with "Ärger" and "äRGER". SQLite's built-in NOCASE folds ASCII letters
    // only and would let both in, so this case requires a comparison that knows other letters too.
    const QString category = QStringLiteral(
        "INSERT INTO Category (CategoryNumber, CategoryAttr, CategoryType, CategoryName) VALUES (?, 0, ?, ?)");
    const QString numberType = QStringLiteral(
        "INSERT INTO TransactionNumberType (TransactionNumberTypeNumber, TransactionNumberTypeAttr, "
        "TransactionNumberTypeName, TransactionNumberTypeTransactionNumber) VALUES (?, 0, ?, ?)");
    // The investment is fixed at 1, so the date and the price type decide whether the primary key
    // repeats. The price is not part of the key: 1.5 and 2.5 on the same day and type still
    // collide.
    const QString price = QStringLiteral(
        "INSERT INTO PriceRecord (AccountItemNumber, PriceDate, PriceTypeNumber, PriceSourceType, Price) "
        "VALUES (1, ?, ?, 2, ?)");
    const Case cases[] = {
        {"account name ignoring case", account, {10, 0, "Savings"}, {11, 0, "sAVINGS"}, db::Err::DuplicateKey},
        {"account name in another account type", account, {10, 0, "Savings"}, {11, 1, "Savings"}, 0},
        {"investment kind name",
         "INSERT INTO AccountItemType (AccountItemTypeNumber, AccountItemTypeAttr, BasicAccountType, "
         "AccountItemTypeName) VALUES (?, 0, 2, ?)",
         {10, "Stock"}, {11, "STOCK"}, db::Err::DuplicateKey},
        {"price type name",
         "INSERT INTO PriceType (PriceTypeNumber, PriceTypeAttr, BasicAccountType, PriceTypeName) VALUES (?, 0, 2, ?)",
         {10, "Closing"}, {11, "closing"}, db::Err::DuplicateKey},
        {"investment name in its kind",
         "INSERT INTO AccountItem (AccountItemNumber, AccountItemTypeNumber, AccountItemName) VALUES (?, 0, ?)",
         {10, "Acme"}, {11, "ACME"}, db::Err::DuplicateKey},
        {"number type name", numberType, {10, "Transfer", "TRF"}, {11, "TRANSFER", "XFR"},
         db::Err::DuplicateKey},
        {"number type text", numberType, {10, "Transfer", "TRF"}, {11, "Deposit", "trf"},
         db::Err::DuplicateKey},
        {"payee names are not unique", "INSERT INTO Payee (PayeeNumber, PayeeName) VALUES (?, ?)", {10, "Acme"},
         {11, "Acme"}, 0},
        {"category name, letters beyond ASCII", category, {10, 1, QString::fromUtf8("Ärger")},
         {11, 1, QString::fromUtf8("äRGER")}, db::Err::DuplicateKey},
        {"category name in income and in expense", category, {10, 0, "Salary"}, {11, 1, "Salary"}, 0},
        {"sub-category name in its category",
         "INSERT INTO SubCategory (SubCategoryNumber, CategoryNumber, SubCategoryName) VALUES (?, 1, ?)",
         {10, "Fuel"}, {11, "FUEL"}, db::Err::DuplicateKey},
        {"budget name", "INSERT INTO Budget (BudgetNumber, BudgetAttr, BudgetName) VALUES (?, 0, ?)",
         {10, "Holiday"}, {11, "HOLIDAY"}, db::Err::DuplicateKey},
        {"classification name",
         "INSERT INTO Classification (ClassificationNumber, ClassificationName) VALUES (?, ?)", {10, "Projects"},
         {11, "projects"}, db::Err::DuplicateKey},
        {"classification item name",
         "INSERT INTO ClassificationItem (ClassificationItemNumber, ClassificationNumber, ClassificationItemName) "
         "VALUES (?, 0, ?)",
         {10, "Garden"}, {11, "GARDEN"}, db::Err::DuplicateKey},
        {"classification sub-item name",
         "INSERT INTO ClassificationSubItem (ClassificationSubItemNumber, ClassificationItemNumber, "
         "ClassificationSubItemName) VALUES (?, 1, ?)",
         {10, "Roses"}, {11, "ROSES"}, db::Err::DuplicateKey},
        {"chart or report name in its family",
         "INSERT INTO ChartReportSubType (ChartReportSubTypeNumber, ChartReportSubTypeAttr, ChartReportType, "
         "ChartReportSubTypeName, ChartOrReportType, ChartType, Legend, Title, DateRangeType, DateRangeExtInfo) "
         "VALUES (?, 1, 4, ?, 0, 0, -1, '', 0, 0)",
         {10, "My Report"}, {11, "MY REPORT"}, db::Err::DuplicateKey},
        {"price of the same investment, day and type", price, {"2004-01-05", 0, 1.5},
         {"2004-01-05", 0, 2.5}, db::Err::DuplicateKey},
        {"price of another day", price, {"2004-01-05", 0, 1.5}, {"2004-01-06", 0, 1.5}, 0},
        {"price of another type", price, {"2004-01-05", 0, 1.5}, {"2004-01-05", 1, 1.5}, 0},
        {"split line under a second parent",
         "INSERT INTO SplitTransactionInfo (TransactionRecordNumber, SplitTransactionRecordNumber) VALUES (?, ?)",
         {1, 3}, {2, 3}, db::Err::DuplicateKey},
        {"second split line of one parent",
         "INSERT INTO SplitTransactionInfo (TransactionRecordNumber, SplitTransactionRecordNumber) VALUES (?, ?)",
         {1, 3}, {1, 4}, 0},
    };
    // The same statement is passed twice with its two parameter sets. The label goes into the
    // trace, as the line number would be the same for all cases.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(c.expected, runAndUndo({c.sql, c.sql}, {c.first, c.second}));
    }
}

// Tries three values for each reference: Null, a parent that exists and one that does not. The one
// allowed to vary between cases is Null, which depends on whether the field is required.
TEST_F(SchemaRulesTest, referenceMayBeNullOrNameAParentButNotAMissingOne)
{
    struct Case {
        const char *label;
        QString sql;       // one ? for the reference
        // For the price type this is 0, a real parent row from SetUp. A check that took 0 to mean
        // "no reference" would not be noticed by this value, but the refusal of 99 and of Null is
        // tested separately.
        int existing;      // a parent row that exists; 99 names none
        bool required;
    };
    // The marker is filled with the reference field under test, while the optional references not
    // named stay Null. An error can therefore come only from that one field.
    const QString transaction = QStringLiteral(
        "INSERT INTO TransactionRecord (TransactionType, TransactionRecordType, TransactionDate, TransactionNumber, "
        "TransactionFlagType, Quantity, Price, Total, [%1]) VALUES (1, 0, '2004-01-05', '', 0, 0, 0, 0, ?)");
    const Case cases[] = {
        {"transaction's account", transaction.arg(QLatin1String("AccountNumber")), 1, false},
        {"transaction's investment", transaction.arg(QLatin1String("AccountItemNumber")), 1, false},
        {"transaction's other account", transaction.arg(QLatin1String("ToOrFundAccountNumber")), 2, false},
        {"transaction's payee", transaction.arg(QLatin1String("PayeeNumber")), 1, false},
        {"transaction's category", transaction.arg(QLatin1String("CategoryNumber")), 1, false},
        {"transaction's sub-category", transaction.arg(QLatin1String("SubCategoryNumber")), 1, false},
        {"transaction's first item", transaction.arg(QLatin1String("Classification1ItemNumber")), 1, false},
        {"transaction's first sub-item", transaction.arg(QLatin1String("Classification1SubItemNumber")), 1, false},
        {"transaction's second item", transaction.arg(QLatin1String("Classification2ItemNumber")), 1, false},
        {"transaction's second sub-item", transaction.arg(QLatin1String("Classification2SubItemNumber")), 1, false},
        {"file's last opened account",
         "INSERT INTO CommonInfo (Language, Flag, ProductName, CompanyName, Major, Minor, Revision, CreateOK, "
         "CloseOK, LastOpenedAccountNumber) VALUES (2, 'Coinwell File', 'p', 'c', 1, 0, 0, -1, -1, ?)",
         1, false},
        {"account's current transaction",
         "INSERT INTO Account (AccountNumber, AccountType, AccountName, OpeningBalance, Balance, "
         "CurrTransactionRecordNumber) VALUES (50, 0, 'Other', 0, 0, ?)",
         1, false},
        {"sub-category's category",
         "INSERT INTO SubCategory (SubCategoryNumber, CategoryNumber, SubCategoryName) VALUES (50, ?, 'Other')", 1,
         true},
        {"balance's transaction",
         "INSERT INTO BalanceInfo (TransactionRecordNumber, AccountNumber, Balance) VALUES (?, 1, 0)", 1, true},
        {"price's price type",
         "INSERT INTO PriceRecord (AccountItemNumber, PriceDate, PriceTypeNumber, PriceSourceType, Price) "
         "VALUES (1, '2004-01-05', ?, 2, 1.0)",
         0, true},
        {"split line's transaction",
         "INSERT INTO SplitTransactionInfo (TransactionRecordNumber, SplitTransactionRecordNumber) VALUES (1, ?)", 3,
         true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        // Null in a required field must be reported as such and not as a missing parent, so the
        // two errors stay distinct.
        EXPECT_EQ(c.required ? db::Err::NullInRequiredField : 0, runAndUndo({c.sql}, {{vNull()}}));
        EXPECT_EQ(0, runAndUndo({c.sql}, {{Variant(c.existing)}}));
        // No parent table has a row numbered 99, so this must fail through the foreign key; 99
        // also fits a BYTE field, which rules out a range error.
        EXPECT_EQ(db::Err::NoRelatedRecord, runAndUndo({c.sql}, {{Variant(99)}}));
    }
}

// Works through two parents, account 2 and transaction 1. Both are free of references after SetUp,
// so the row made by the case is what holds the parent in place.
TEST_F(SchemaRulesTest, parentIsKeptWhileARowRefersToIt)
{
    struct Case {
        const char *label;
        const char *refer;       // makes a row refer to the parent
        // Where the reference is an optional field it is set to Null; where it is required, the
        // referring row is deleted.
        const char *release;     // takes that reference away again
        const char *deleteParent;
    };
    const char *deleteAccount = "DELETE FROM Account WHERE AccountNumber = 2";
    const char *deleteTransaction = "DELETE FROM TransactionRecord WHERE TransactionRecordNumber = 1";
    const Case cases[] = {
        {"account of a transaction", "UPDATE TransactionRecord SET AccountNumber = 2 WHERE TransactionRecordNumber = 1",
         "UPDATE TransactionRecord SET AccountNumber = NULL WHERE TransactionRecordNumber = 1", deleteAccount},
        {"other account of a transaction",
         "UPDATE TransactionRecord SET ToOrFundAccountNumber = 2 WHERE TransactionRecordNumber = 1",
         "UPDATE TransactionRecord SET ToOrFundAccountNumber = NULL WHERE TransactionRecordNumber = 1", deleteAccount},
        {"account of a balance",
         "INSERT INTO BalanceInfo (TransactionRecordNumber, AccountNumber, Balance) VALUES (1, 2, 0)",
         "DELETE FROM BalanceInfo", deleteAccount},
        {"account with a cash account",
         "INSERT INTO AssociatedAccountInfo (AccountNumber, AssociatedAccountNumber) VALUES (2, 1)",
         "DELETE FROM AssociatedAccountInfo", deleteAccount},
        {"cash account of an account",
         "INSERT INTO AssociatedAccountInfo (AccountNumber, AssociatedAccountNumber) VALUES (1, 2)",
         "DELETE FROM AssociatedAccountInfo", deleteAccount},
        {"last opened account",
         "INSERT INTO CommonInfo (Language, Flag, ProductName, CompanyName, Major, Minor, Revision, CreateOK, "
         "CloseOK, LastOpenedAccountNumber) VALUES (2, 'Coinwell File', 'p', 'c', 1, 0, 0, -1, -1, 2)",
         "UPDATE CommonInfo SET LastOpenedAccountNumber = NULL", deleteAccount},
        {"current transaction of an account",
         "UPDATE Account SET CurrTransactionRecordNumber = 1 WHERE AccountNumber = 1",
         "UPDATE Account SET CurrTransactionRecordNumber = NULL WHERE AccountNumber = 1", deleteTransaction},
        {"transaction of a balance",
         "INSERT INTO BalanceInfo (TransactionRecordNumber, AccountNumber, Balance) VALUES (1, 1, 0)",
         "DELETE FROM BalanceInfo", deleteTransaction},
        {"split parent",
         "INSERT INTO SplitTransactionInfo (TransactionRecordNumber, SplitTransactionRecordNumber) VALUES (1, 2)",
         "DELETE FROM SplitTransactionInfo", deleteTransaction},
        {"split line",
         "INSERT INTO SplitTransactionInfo (TransactionRecordNumber, SplitTransactionRecordNumber) VALUES (2, 1)",
         "DELETE FROM SplitTransactionInfo", deleteTransaction},
        {"scheduled transaction",
         "INSERT INTO PaymentCalendar (TransactionRecordNumber, FrequencyType, FrequencyExtInfo, LastDueDate) "
         "VALUES (1, 5, 1, '9999-12-31')",
         "DELETE FROM PaymentCalendar", deleteTransaction},
        {"ticked due date",
         "INSERT INTO CheckInfo (TransactionRecordNumber, TransactionDate) VALUES (1, '2004-01-05')",
         "DELETE FROM CheckInfo", deleteTransaction},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        const QString refer = QString::fromUtf8(c.refer);
        const QString release = QString::fromUtf8(c.release);
        const QString deleteParent = QString::fromUtf8(c.deleteParent);
        // The error must come from the second statement. If the first one failed, a different
        // number such as NoRelatedRecord would come back and the case would fail.
        EXPECT_EQ(db::Err::HasRelatedRecords, runAndUndo({refer, deleteParent}));
        // The counterpart of the check above: with the reference gone, the same delete goes
        // through. This shows that the parent was held by that reference and by nothing else.
        EXPECT_EQ(0, runAndUndo({refer, release, deleteParent}));
    }
}

// Deletes the highest number and adds a row. Under SQLite's plain row numbering the new row would
// get the highest remaining number plus one, 3 + 1 = 4, and so take over the number of the deleted
// transaction.
TEST_F(SchemaRulesTest, transactionNumbersRiseAndAreNeverGivenAgain)
{
    const QString add = QStringLiteral(
        "INSERT INTO TransactionRecord (TransactionType, TransactionRecordType, TransactionDate, TransactionNumber, "
        "TransactionFlagType, Quantity, Price, Total) VALUES (1, 0, '2004-01-05', '', 0, 0, 0, 0)");
    const QString highest = QStringLiteral("SELECT MAX(TransactionRecordNumber) AS Highest FROM TransactionRecord");
    // Confirms the starting point: the four transactions of SetUp took the numbers 1 to 4.
    EXPECT_EQ(4, db->OpenRecordset(highest)->Fields(QStringLiteral("Highest")).toLong());
    db->Execute(QStringLiteral("DELETE FROM TransactionRecord WHERE TransactionRecordNumber = 4"));
    db->Execute(add);
    // 5 and not 4, so the file must remember the highest number ever given and not just look at
    // the rows that are left.
    EXPECT_EQ(5, db->OpenRecordset(highest)->Fields(QStringLiteral("Highest")).toLong());
}

}  // namespace
