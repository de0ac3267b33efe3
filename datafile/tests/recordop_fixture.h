// A data file for the record-operation tests: the schema with the reserved rows that these
// operations meet in every file (the eleven reserved categories and the budget), a clsQdf, and the
// small helpers the tests need to set rows up and look at them with SQL.
#pragma once

#include "qdfdump.h"
#include "tempqdf.h"

#include "clsqdf.h"
#include "qdferrors.h"

#include "db/database.h"
#include "db/recordset.h"
#include "variant/cwlerror.h"

#include <QDate>
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

// The readable name of an error number: the engine's constant, or the database's number.
inline std::string errorName(long number)
{
    static const std::map<long, const char *> names = {
        {qdfENDataIsTooBig, "qdfENDataIsTooBig"},         {qdfENFatalErr, "qdfENFatalErr"},
        {qdfENInvalidPara, "qdfENInvalidPara"},           {qdfENNameCannotBeEmpty, "qdfENNameCannotBeEmpty"},
        {qdfENNameIsBeingUsed, "qdfENNameIsBeingUsed"},   {qdfENNameIsReserved, "qdfENNameIsReserved"},
        {qdfENPrefixIsReserved, "qdfENPrefixIsReserved"}, {qdfENRecordIsReserved, "qdfENRecordIsReserved"},
        {qdfENTableIsFull, "qdfENTableIsFull"},           {qdfENWantingPara, "qdfENWantingPara"},
        {qdfENAccountItemHasTransaction, "qdfENAccountItemHasTransaction"},
    };
    const auto found = names.find(number);
    return found != names.end() ? found->second : std::to_string(number);
}

// "True" when the call returned true, "False" when it returned false, else the error it raised.
template <class Call>
std::string outcome(Call &&call)
{
    try {
        return call() ? "True" : "False";
    } catch (const CwlError &e) {
        return errorName(e.number());
    }
}

// One call of a table of calls that must leave the file as it was: refused calls and dry runs.
struct UnchangedCase {
    const char *what;
    Variant number;                         // the number argument; Missing: not passed at all
    std::function<bool(Variant *)> call;    // gets the number argument (nullptr when not passed)
    std::string expected;                   // "True" or the error raised
};

class RecordOpTest : public ::testing::Test {
protected:
    // Numbers of the reserved categories of every file.
    static constexpr int kXferFromDeleted = -32768;   // income, attribute 1
    static constexpr int kXferToDeleted = -32767;     // expense, attribute 2
    static constexpr int kBuyInvestment = -32758;     // the last reserved row

    void SetUp() override
    {
        db = file.createWithSchema();
        static const char *const reserved[] = {
            "-32768, 1, 0, 'Xfer from Deleted Account'", "-32767, 2, 1, 'Xfer to Deleted Account'",
            "-32766, 3, 2, '----INCOME CATEGORIES----'", "-32765, 4, 2, '----INCOME----'",
            "-32764, 5, 2, '----EXPENSE CATEGORIES----'", "-32763, 6, 2, '----EXPENSE----'",
            "-32762, 7, 2, 'Transfer To'",               "-32761, 8, 2, 'Transfer From'",
            "-32760, 9, 2, 'Split'",                     "-32759, 10, 2, 'Transfer'",
            "-32758, 11, 2, 'Buy Investment'",
        };
        for (const char *row : reserved)
            exec(QStringLiteral("INSERT INTO Category (CategoryNumber, CategoryAttr, CategoryType, CategoryName, "
                                "Comment) VALUES (%1, '')")
                     .arg(QLatin1String(row)));
        exec("INSERT INTO Budget (BudgetNumber, BudgetAttr, BudgetName, Comment) VALUES (0, 1, 'My Budget', '')");
    }

    void TearDown() override
    {
        db::TestHooks::failWriteAt(0);
        EXPECT_EQ(db::Workspace::Level(), 0) << "a record operation left a transaction open";
    }

    void exec(const QString &sql, const db::Params &params = {}) { db->Execute(sql, params); }
    void exec(const char *sql, const db::Params &params = {}) { exec(QString::fromUtf8(sql), params); }

    // The first field of the first row, Empty when there is no row.
    Variant value(const char *sql, const db::Params &params = {})
    {
        std::unique_ptr<db::Recordset> rs = db->OpenRecordset(QString::fromUtf8(sql), params);
        return rs->AtEOF() ? Variant() : rs->Fields(0);
    }
    qint32 count(const char *sql, const db::Params &params = {}) { return value(sql, params).toLong(); }

    std::string dump() { return DumpQdf(*db); }
    std::string digest() { return DigestQdf(*db); }

    // Rows that refer to categories, sub-categories and payees, added the quick way.
    qint32 addTransaction(const Variant &payee, const Variant &category, const Variant &subCategory)
    {
        exec("INSERT INTO TransactionRecord (TransactionType, TransactionRecordType, TransactionDate, "
             "TransactionNumber, PayeeNumber, CategoryNumber, SubCategoryNumber, TransactionFlagType, Quantity, "
             "Price, Total, Comment) VALUES (11, 0, ?, '101', ?, ?, ?, 1, 0, 0, 2500, 'groceries')",
             {Variant(QDate(2024, 3, 1)), payee, category, subCategory});
        return count("SELECT MAX(TransactionRecordNumber) FROM TransactionRecord");
    }
    void addFavourite(int number, int kind, const Variant &parameter1, const Variant &parameter2,
                      int family = 4 /* my favourites */)
    {
        exec("INSERT INTO ChartReportSubType (ChartReportSubTypeNumber, ChartReportSubTypeAttr, ChartReportType, "
             "ChartReportSubTypeName, ChartOrReportType, ChartType, Legend, Title, DateRangeType, "
             "DateRangeExtInfo, Parameter1, Parameter2) VALUES (?, ?, ?, ?, 1, 0, -1, 'Activity', 0, 0, ?, ?)",
             {Variant(number), Variant(kind), Variant(family), Variant(QStringLiteral("Report %1").arg(number)),
              parameter1, parameter2});
    }
    void addCategoryBudget(int category)
    {
        exec("INSERT INTO CategoryBudgetInfo (BudgetNumber, CategoryNumber, Jan, Feb, Mar, Apr, May, Jun, Jul, "
             "Aug, Sep, Oct, Nov, Dec) VALUES (0, ?, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12)",
             {Variant(category)});
    }
    void addSubCategoryBudget(int subCategory)
    {
        exec("INSERT INTO SubCategoryBudgetInfo (BudgetNumber, SubCategoryNumber, Jan, Feb, Mar, Apr, May, Jun, "
             "Jul, Aug, Sep, Oct, Nov, Dec) VALUES (0, ?, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12)",
             {Variant(subCategory)});
    }

    // Runs each call and checks its outcome, and that the file, the number argument and the
    // cursor are as they were: nothing written, no add or edit left pending on the cursor.
    // A large file is compared by its digest instead of its text.
    enum class Compare { Text, Digest };
    void expectFileUnchanged(const std::vector<UnchangedCase> &cases, const db::TableCursor &rec,
                             Compare compare = Compare::Text)
    {
        const auto content = [&] { return compare == Compare::Text ? dump() : digest(); };
        for (const UnchangedCase &c : cases) {
            SCOPED_TRACE(c.what);
            const std::string before = content();
            Variant number = c.number;
            Variant *argument = c.number.isMissing() ? nullptr : &number;
            EXPECT_EQ(outcome([&] { return c.call(argument); }), c.expected);
            EXPECT_EQ(number, c.number);
            EXPECT_EQ(content(), before);
            EXPECT_FALSE(rec.EditMode());
            EXPECT_EQ(db::Workspace::Level(), 0);
        }
    }

    // Fails the 1st, 2nd, ... write of the call until the call goes through, and checks that each
    // failure reaches the caller as the database's error and leaves the file as it was. Returns
    // the number of writes the call made.
    template <class Call>
    int expectEveryWriteFailureLeavesFileAsItWas(Call &&call)
    {
        const std::string before = dump();
        for (int k = 1; k < 100; ++k) {
            db::TestHooks::failWriteAt(k);
            const std::string result = outcome(call);
            db::TestHooks::failWriteAt(0);
            if (result == "True")
                return k - 1;
            EXPECT_EQ(result, std::to_string(db::Err::WriteFailed)) << "write " << k;
            EXPECT_EQ(dump(), before) << "after a failure of write " << k;
            EXPECT_EQ(db::Workspace::Level(), 0);
        }
        ADD_FAILURE() << "the call never went through";
        return -1;
    }

    TempQdf file;
    std::shared_ptr<db::Database> db;
    clsQdf qdf;
};
