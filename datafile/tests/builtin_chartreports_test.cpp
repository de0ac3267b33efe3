// The built-in chart and report definitions of a new file: one per kind, numbered from the bottom
// of the range, each holding its kind's defaults and passing every rule that the definition
// record operation applies to what it stores.
#include "lifecycle_test_support.h"

#include "qdfbuiltinchartreports.h"
#include "qdfchartenums.h"

#include <algorithm>
#include <set>

namespace {

using namespace lifecycletest;

// Each test runs against the definitions stored in a newly created file. The stored rows are read
// back through rows() and compared with the static list from QdfBuiltInChartReports(), with
// literal samples, or with the answers of GetChartReportSubTypeInfo. A change to the list
// therefore has to agree with the stored table, with the counts and samples written out below, and
// with the rules for its kind.
class BuiltInChartReportsTest : public LifecycleTest {
protected:
    void SetUp() override
    {
        MessageBoxScript quiet;
        database = qdf.CreateQdf(pathOf(QStringLiteral("new.cwl")), accessKey(), false);
        // A fatal failure in SetUp makes GoogleTest skip the test body, so rows() is not reached
        // with a null database.
        ASSERT_TRUE(database);
    }

    // One stored definition. rows() fills it by position, so the order of these fields must match
    // the order of the initializer there. The last five stay Variant because the tests must tell
    // Null from a value; for the comment, Null and empty text are different results.
    struct Row {
        qint32 number, attr, group;
        QString name;
        qint32 shownAs, chartType;
        bool legend;
        QString title;
        qint32 dateRange, extInfo;
        Variant fromDate, toDate, parameter1, parameter2, comment;
    };

    std::vector<Row> rows() const
    {
        std::vector<Row> out;
        // The order by number matters: the first test walks the rows beside the static list and
        // expects each number to be one above the last.
        std::unique_ptr<db::Recordset> rs = database->OpenRecordset(
            "SELECT * FROM ChartReportSubType ORDER BY ChartReportSubTypeNumber");
        for (; !rs->AtEOF(); rs->MoveNext()) {
            out.push_back({rs->Fields("ChartReportSubTypeNumber").toLong(), rs->Fields("ChartReportSubTypeAttr").toLong(),
                           rs->Fields("ChartReportType").toLong(), rs->Fields("ChartReportSubTypeName").toString(),
                           rs->Fields("ChartOrReportType").toLong(), rs->Fields("ChartType").toLong(),
                           rs->Fields("Legend").toBool(), rs->Fields("Title").toString(),
                           rs->Fields("DateRangeType").toLong(), rs->Fields("DateRangeExtInfo").toLong(),
                           rs->Fields("FromDate"), rs->Fields("ToDate"), rs->Fields("Parameter1"),
                           rs->Fields("Parameter2"), rs->Fields("Comment")});
        }
        return out;
    }

    // Null is spelled out so that it differs from empty text in a comparison: a sample row ending
    // in "| " has an empty comment, not a missing one.
    static std::string text(const Variant &value) { return value.isNull() ? "Null" : value.toString().toStdString(); }

    std::shared_ptr<db::Database> database;
};

TEST_F(BuiltInChartReportsTest, oneRowPerKindNumberedWithoutGapsAndNoneAFavourite)
{
    const std::vector<Row> all = rows();
    const std::size_t kindCount = QdfBuiltInChartReports().size();
    ASSERT_EQ(kindCount, all.size());
    std::set<qint32> kinds;
    // The lowest 16-bit value. Adding 32768 turns a number into its index in the static list:
    // -32768 gives 0, -32767 gives 1.
    qint32 expectedNumber = -32768;
    for (const Row &row : all) {
        // Numbered in the table's order.
        EXPECT_EQ(QdfBuiltInChartReports().at(std::size_t(expectedNumber + 32768)).attr, row.attr) << row.number;
        // The increment belongs after the lookup above, which still needs this row's number. It
        // happens whether or not the check passes, so with the sizes asserted equal the index
        // stays inside the list.
        EXPECT_EQ(expectedNumber++, row.number);
        EXPECT_NE(qdfCRTMyFavorites, row.group) << row.number;
        kinds.insert(row.attr);
    }
    // As many distinct kinds as list entries, with 1 the smallest and that count the largest,
    // leaves no room for a gap or a duplicate: the kinds are exactly 1 to the count.
    EXPECT_EQ(kindCount, kinds.size());
    EXPECT_EQ(1, *kinds.begin());
    EXPECT_EQ(qint32(kindCount), *kinds.rbegin());
}

TEST_F(BuiltInChartReportsTest, sampleRowsFieldByField)
{
    // Keyed by kind, with the fields in the order of Row after its number. The samples include a
    // title that differs from the name (25), a report that still carries a chart type and a legend
    // (55), and empty comments (25, 30, 51, 53, 55).
    const std::map<qint32, std::string> expected = {
        {1, "1 | 0 | Where the Money Goes | 0 | 1 | 1 | Where the Money Goes | 8 | 1 | Null | Null | Null | Null | "
            "With this report/chart, you can analyze the expense situation of different expense categories and "
            "subcategories so as to adjust your spending habits."},
        {7, "7 | 1 | Account Details | 1 | 255 | 0 | Account Details | 255 | 1 | Null | Null | Null | Null | With "
            "this report, you can know the opening bank, account number, opening balance and ending balance of "
            "different accounts."},
        {54, "54 | 1 | Upcoming Deposits | 1 | 255 | 0 | Upcoming Deposits | 0 | 1 | Null | Null | Null | Null | "
             "With this report, you can know your upcoming deposits."},
        {17, "17 | 3 | Price History for Investments | 0 | 0 | 1 | Price History for Investments | 1 | 1 | Null | "
             "Null | Null | Null | With this report/chart, you can know the price history for different "
             "investments so as to adjust your investment strategies."},
        {59, "59 | 7 | How I'm Doing on My Budget | 1 | 255 | 0 | How I'm Doing on My Budget | 2 | 1 | Null | Null | "
             "Null | Null | With this report, you can compare the actual income and expenses with the scheduled "
             "income and expenses."},
        {25, "25 | 5 | Balance History for Account | 0 | 0 | 0 | Balance History | 11 | 1 | Null | Null | Null | "
             "Null | "},
        {30, "30 | 5 | Activity for Classification | 0 | 1 | 1 | Activity | 9 | 1 | Null | Null | Null | Null | "},
        {55, "55 | 6 | Income Vs. Spending for Last Month | 1 | 1 | 1 | Income Vs. Spending for Last Month | 6 | 1 "
             "| Null | Null | Null | Null | "},
        {51, "51 | 6 | Income for Today | 0 | 1 | 1 | Income for Today | 13 | 1 | Null | Null | Null | Null | "},
        {53, "53 | 6 | Investment Value | 0 | 1 | 1 | Investment Value | 0 | 1 | Null | Null | Null | Null | "},
    };
    std::map<qint32, std::string> actual;
    for (const Row &row : rows()) {
        // Only sampled kinds are collected. A sampled kind that the file lacks stays out of the
        // actual map, so the final comparison fails for it as well.
        if (!expected.count(row.attr))
            continue;
        actual[row.attr] = QStringLiteral("%1 | %2 | %3 | %4 | %5 | %6 | %7 | %8 | %9")
                                 .arg(row.attr)
                                 .arg(row.group)
                                 .arg(row.name)
                                 .arg(row.shownAs)
                                 .arg(row.chartType)
                                 .arg(row.legend ? 1 : 0)
                                 .arg(row.title)
                                 .arg(row.dateRange)
                                 .arg(row.extInfo)
                                 .toStdString()
            + " | " + text(row.fromDate) + " | " + text(row.toDate) + " | " + text(row.parameter1) + " | "
            + text(row.parameter2) + " | " + text(row.comment);
    }
    EXPECT_EQ(expected, actual);
}

TEST_F(BuiltInChartReportsTest, describedGroupsHaveCommentsAndTheOthersEmptyText)
{
    int described = 0;
    for (const Row &row : rows()) {
        SCOPED_TRACE(row.number);
        // Groups without a description must store empty text, not Null, so this comes before the
        // text is looked at.
        ASSERT_FALSE(row.comment.isNull());
        const bool drawnOrBasic = row.group == qdfCRTReserved || row.group == qdfCRTBasicChartReport;
        // Comparing the two booleans checks both directions: a reserved or basic row with a
        // comment fails, and so does a row of another group without one.
        EXPECT_EQ(drawnOrBasic, row.comment.toString().isEmpty());
        described += drawnOrBasic ? 0 : 1;
    }
    // The same split counted from the static list, so that a described entry missing from the file
    // shows up although every stored row passed.
    const auto listedAndDescribed = std::count_if(
        QdfBuiltInChartReports().begin(), QdfBuiltInChartReports().end(), [](const QdfBuiltInChartReport &kind) {
            return kind.group != qdfCRTReserved && kind.group != qdfCRTBasicChartReport;
        });
    EXPECT_EQ(listedAndDescribed, described);
}

TEST_F(BuiltInChartReportsTest, namesAreUniqueWithinAGroupOnly)
{
    std::map<QString, std::set<qint32>> groupsOfName;
    std::set<std::pair<qint32, QString>> seen;
    for (const Row &row : rows()) {
        // The insert reports false for a pair already present. Folding the case makes "Cash" and
        // "CASH" in one group a duplicate, while the same name in two groups passes.
        EXPECT_TRUE(seen.insert({row.group, row.name.toCaseFolded()}).second) << row.name.toStdString();
        groupsOfName[row.name].insert(row.group);
    }
    EXPECT_EQ((std::set<qint32>{qdfCRTReserved, qdfCRTBasicChartReport}), groupsOfName[QStringLiteral("Current Assets")]);
    int shared = 0;
    for (const auto &[name, groups] : groupsOfName)
        shared += groups.size() > 1 ? 1 : 0;
    // Counts names, not rows: a name found in two groups adds one.
    EXPECT_EQ(13, shared);
}

// Every row as the definition record operation would have stored it: its settings allowed for
// its kind (a drawn-in chart asked about as reserved), exactly the kind's defaults, no dates
// where its range takes none, and no parameters outside My Favorites.
TEST_F(BuiltInChartReportsTest, everyRowPassesTheDefinitionRulesAndHoldsItsDefaults)
{
    // Asks about the row's kind. The last argument is true just for rows of the reserved group,
    // and para carries the value to be judged, staying 0 for questions about defaults.
    const auto info = [&](int infoType, const Row &row, qint32 para = 0) {
        return qdf.GetChartReportSubTypeInfo(infoType, row.attr, para, row.group == qdfCRTReserved);
    };
    for (const Row &row : rows()) {
        // The number is added because a name alone can occur in more than one group.
        SCOPED_TRACE(row.name.toStdString() + " " + std::to_string(row.number));
        EXPECT_GE(row.attr, 1);
        EXPECT_LE(row.attr, qint32(QdfBuiltInChartReports().size()));
        EXPECT_GE(row.group, 0);
        EXPECT_LE(row.group, 7);
        EXPECT_FALSE(row.name.isEmpty());
        EXPECT_LE(row.name.size(), 64);
        EXPECT_FALSE(row.title.isEmpty());

        EXPECT_TRUE(row.shownAs == qdfCORTChart || row.shownAs == qdfCORTReport);
        EXPECT_TRUE(info(qdfChartReportSubTypeIfCanBeChartOrReportType, row, row.shownAs).toBool());

        // The kind's default, not the stored value, chooses the branch, so a row that wrongly
        // holds a chart type for a kind without one is caught.
        const qint32 defaultChart = info(qdfChartReportSubTypeDefaultChartType, row).toLong();
        if (defaultChart == qdfCHTNone) {
            EXPECT_EQ(qdfCHTNone, row.chartType);
            EXPECT_FALSE(row.legend);
        } else {
            EXPECT_TRUE(row.chartType >= qdfCHTLine && row.chartType <= qdfCHTPie);
            EXPECT_TRUE(info(qdfChartReportSubTypeIfCanBeChartType, row, row.chartType).toBool());
        }

        const qint32 defaultRange = info(qdfChartReportSubTypeDefaultDateRangeType, row).toLong();
        // These stay false when the kind has no date range, so the checks below then demand an
        // extra value of 1 and two Null dates.
        bool hasExt = false, hasFrom = false, hasTo = false;
        if (defaultRange == qdfDRTNone) {
            EXPECT_EQ(qdfDRTNone, row.dateRange);
        } else {
            EXPECT_TRUE(row.dateRange >= qdfDRTAllDates && row.dateRange <= qdfDRTCustomDate);
            EXPECT_TRUE(info(qdfChartReportSubTypeIfCanBeDateRangeType, row, row.dateRange).toBool());
            hasExt = qdf.GetDateRangeTypeInfo(qdfDateRangeTypeIfHasExtInfo, row.dateRange).toBool();
            hasFrom = qdf.GetDateRangeTypeInfo(qdfDateRangeTypeIfHasFromDate, row.dateRange).toBool();
            hasTo = qdf.GetDateRangeTypeInfo(qdfDateRangeTypeIfHasToDate, row.dateRange).toBool();
        }
        // The extra value is free within 1 to 32767 only for ranges that use it; for the others it
        // must be exactly 1.
        if (hasExt) {
            EXPECT_TRUE(row.extInfo >= 1 && row.extInfo <= 32767);
        } else {
            EXPECT_EQ(1, row.extInfo);
        }
        // Works both ways: a date must be Null when the range type takes none and present when it
        // takes one.
        EXPECT_EQ(!hasFrom, row.fromDate.isNull());
        EXPECT_EQ(!hasTo, row.toDate.isNull());
        EXPECT_TRUE(row.parameter1.isNull());
        EXPECT_TRUE(row.parameter2.isNull());

        // The checks above show that the stored settings are allowed; these show that they equal
        // the defaults. Together they also prove each default valid for its own kind.
        EXPECT_EQ(info(qdfChartReportSubTypeDefaultChartOrReportType, row).toLong(), row.shownAs);
        EXPECT_EQ(defaultChart, row.chartType);
        EXPECT_EQ(info(qdfChartReportSubTypeDefaultLegend, row).toBool(), row.legend);
        EXPECT_EQ(defaultRange, row.dateRange);
        EXPECT_EQ(info(qdfChartReportSubTypeDefaultTitle, row).toString().toStdString(), row.title.toStdString());
        EXPECT_EQ(info(qdfChartReportSubTypeDefaultDateRangeExtInfo, row).toLong(), row.extInfo);
    }
}

}  // namespace
