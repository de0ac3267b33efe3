// The chart and report lookups: groups and chart types, and for each kind the settings a
// definition may take, its defaults and its rank in the reports list. The kinds table below states
// them again by hand, one row per kind: a cell lists the allowed values ("any", "none" or a
// list), then after "; reserved:" those allowed in the reserved group where they differ, then
// the default in parentheses.
#include "clsqdf.h"
#include "qdfbuiltinchartreports.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Compares the engine's chart and report lookups with a table written by hand. parseCell turns the
// text cells of a row into sets of allowed values and a default, ask puts one question to a new
// engine object, and the ChartReportKind tests run once per row to compare the two, in and out of
// the reserved group. The plain tests after them cover what the table cannot state: answers for
// numbers that are no kind, arguments left out, the order of the reports list, and the names and
// collections of groups and chart types.
struct KindRow {
    int attr;
    const char *title;
    const char *chartOrReport;
    const char *chartType;
    bool legend;
    const char *dateRange;
};

// The number identifies a row, not the title: 28, 29 and 30 are all "Activity", and 17 and 26
// share a title as well. A default of 255 goes with "none", where the kind has no such setting.
// The legend column is only a default and has no list of allowed values.
const KindRow kKindRows[] = {
    {1, "Where the Money Goes", "0, 1 (0)", "1, 2 (1)", true, "any (8)"},
    {2, "Who the Money Goes To", "0, 1 (0)", "1, 2 (1)", true, "any (8)"},
    {3, "Cash Flow", "0, 1 (1)", "1, 2 (1)", true, "any (6)"},
    {4, "Income Vs. Spending", "0, 1 (1)", "1, 2 (1)", true, "any (8)"},
    {5, "Net Worth", "0, 1 (0)", "1, 2 (1)", true, "1, 12 (1)"},
    {6, "Account Balances", "0, 1 (1)", "1, 2 (1)", true, "1, 12 (1)"},
    {7, "Account Details", "1 (1)", "none (255)", false, "none (255)"},
    {8, "Who Owes Me Money", "0, 1 (1)", "1, 2 (1)", true, "1, 12 (1)"},
    {9, "Upcoming Bills", "1 (1)", "none (255)", false, "0, 2, 3, 15 (0)"},
    {10, "Upcoming Bills and Deposits", "1 (1)", "none (255)", false, "0, 2, 3, 15 (2)"},
    {11, "Credit Card Debt", "0, 1 (0)", "1, 2 (1)", true, "1, 12 (1)"},
    {12, "Whom I Owe Money", "0, 1 (1)", "1, 2 (1)", true, "1, 12 (1)"},
    {13, "Investment Value by Investment Account", "0, 1 (1)", "1, 2 (1)", true, "0 (0)"},
    {14, "Investment Value by Investment Type", "0, 1 (0)", "1, 2 (1)", true, "0 (0)"},
    {15, "Performance by Investment Account", "0, 1 (1)", "1, 2 (1)", true, "0 (0)"},
    {16, "Performance by Investment Type", "0, 1 (1)", "1, 2 (1)", true, "0 (0)"},
    {17, "Price History for Investments", "0, 1 (0)", "0 (0)", true, "any (1)"},
    {18, "Assets and Liabilities", "0, 1; reserved: 0 (0)", "1, 2 (1)", true, "0, 1, 12; reserved: 1 (1)"},
    {19, "Income and Expenses", "0, 1; reserved: 0 (0)", "1, 2 (1)", true, "any; reserved: 8 (8)"},
    {20, "Current Assets", "0, 1; reserved: 0 (0)", "1, 2 (1)", true, "0, 1, 12; reserved: 1 (1)"},
    {21, "Current Liabilities", "0, 1; reserved: 0 (0)", "1, 2 (1)", true, "0, 1, 12; reserved: 1 (1)"},
    {22, "Income for Last Month", "0, 1; reserved: 0 (0)", "1, 2 (1)", true, "any; reserved: 6 (6)"},
    {23, "Expenses for Last Month", "0, 1; reserved: 0 (0)", "1, 2 (1)", true, "any; reserved: 6 (6)"},
    {24, "Investment Value", "0, 1; reserved: 0 (0)", "1, 2 (1)", true, "0 (0)"},
    {25, "Balance History", "0, 1; reserved: 0 (0)", "0 (0)", false, "any (11)"},
    {26, "Price History for Investments", "0, 1; reserved: 0 (0)", "0 (0)", true, "any (11)"},
    {27, "Price History", "0, 1; reserved: 0 (0)", "0 (0)", false, "any (11)"},
    {28, "Activity", "0, 1; reserved: 0 (0)", "1, 2 (1)", true, "any (9)"},
    {29, "Activity", "0, 1; reserved: 0 (0)", "1, 2 (1)", true, "any (9)"},
    {30, "Activity", "0, 1; reserved: 0 (0)", "1, 2 (1)", true, "any (9)"},
    {31, "Current Assets and Liabilities", "0, 1; reserved: 0 (0)", "1, 2 (1)", true, "0, 1, 12; reserved: 1 (1)"},
    {32, "Income and Expenses for Last Month", "0, 1; reserved: 0 (0)", "1, 2 (1)", true, "any; reserved: 6 (6)"},
    {33, "Income and Expenses for Last 30 Days", "0, 1; reserved: 0 (0)", "1, 2 (1)", true, "any; reserved: 8 (8)"},
    {34, "Income and Expenses for Current Month", "0, 1; reserved: 0 (0)", "1, 2 (1)", true, "any; reserved: 2 (2)"},
    {35, "Income for Last 30 Days", "0, 1; reserved: 0 (0)", "1, 2 (1)", true, "any; reserved: 8 (8)"},
    {36, "Expenses for Last 30 Days", "0, 1; reserved: 0 (0)", "1, 2 (1)", true, "any; reserved: 8 (8)"},
    {37, "Income for Current Month", "0, 1; reserved: 0 (0)", "1, 2 (1)", true, "any; reserved: 2 (2)"},
    {38, "Expenses for Current Month", "0, 1; reserved: 0 (0)", "1, 2 (1)", true, "any; reserved: 2 (2)"},
    {39, "Current Assets and Liabilities", "0, 1 (0)", "1, 2 (1)", true, "0, 1, 12 (1)"},
    {40, "Income and Expenses for Last Month", "0, 1 (0)", "1, 2 (1)", true, "any (6)"},
    {41, "Income and Expenses for Last 30 Days", "0, 1 (0)", "1, 2 (1)", true, "any (8)"},
    {42, "Income and Expenses for Current Month", "0, 1 (0)", "1, 2 (1)", true, "any (2)"},
    {43, "Current Assets", "0, 1 (0)", "1, 2 (1)", true, "0, 1, 12 (1)"},
    {44, "Current Liabilities", "0, 1 (0)", "1, 2 (1)", true, "0, 1, 12 (1)"},
    {45, "Income for Last Month", "0, 1 (0)", "1, 2 (1)", true, "any (6)"},
    {46, "Expenses for Last Month", "0, 1 (0)", "1, 2 (1)", true, "any (6)"},
    {47, "Income for Last 30 Days", "0, 1 (0)", "1, 2 (1)", true, "any (8)"},
    {48, "Expenses for Last 30 Days", "0, 1 (0)", "1, 2 (1)", true, "any (8)"},
    {49, "Income for Current Month", "0, 1 (0)", "1, 2 (1)", true, "any (2)"},
    {50, "Expenses for Current Month", "0, 1 (0)", "1, 2 (1)", true, "any (2)"},
    {51, "Income for Today", "0, 1 (0)", "1, 2 (1)", true, "any (13)"},
    {52, "Expenses for Today", "0, 1 (0)", "1, 2 (1)", true, "any (13)"},
    {53, "Investment Value", "0, 1 (0)", "1, 2 (1)", true, "0 (0)"},
    {54, "Upcoming Deposits", "1 (1)", "none (255)", false, "0, 2, 3, 15 (0)"},
    {55, "Income Vs. Spending for Last Month", "0, 1 (1)", "1, 2 (1)", true, "any (6)"},
    {56, "Income Vs. Spending for Last 30 Days", "0, 1 (1)", "1, 2 (1)", true, "any (8)"},
    {57, "Income Vs. Spending for Current Month", "0, 1 (1)", "1, 2 (1)", true, "any (2)"},
    {58, "My Budget", "1 (1)", "none (255)", false, "none (255)"},
    {59, "How I'm Doing on My Budget", "1 (1)", "none (255)", false, "any (2)"},
};

// GoogleTest finds this by argument lookup and uses it to describe the parameter of a failed test.
// Without it the row would be shown as raw bytes.
void PrintTo(const KindRow &row, std::ostream *os)
{
    *os << "kind " << row.attr << " \"" << row.title << "\"";
}

// One allowed-values list: "any", "none" or numbers separated by commas.
struct Allowed {
    // "none" has no flag of its own: it is this flag false together with an empty set, which is
    // what the tests look for.
    bool any = false;
    std::set<int> values;

    // With "any" there is no range check, so -1 and 256 are allowed as well.
    bool allows(int value) const { return any || values.count(value) > 0; }
};

struct Cell {
    Allowed normal;
    // Left unset when the cell has no reserved part. That differs from a set but empty list, which
    // would allow nothing in the reserved group.
    std::optional<Allowed> reserved;
    int defaultValue = 0;

    const Allowed &forGroup(bool isReserved) const
    {
        // Falls back to the normal list when the cell makes no difference between the groups. The
        // result is a reference into the cell, so the cell must outlive it.
        return isReserved && reserved ? *reserved : normal;
    }
};

// Removes spaces only, not tabs or line ends. A text of nothing but spaces finds no first
// character and gives an empty string before substr is reached.
std::string trimmed(const std::string &text)
{
    const auto first = text.find_first_not_of(' ');
    const auto last = text.find_last_not_of(' ');
    return first == std::string::npos ? std::string() : text.substr(first, last - first + 1);
}

// Reads "0, 2, 3, 15" as the set of those four numbers. An entry that does not begin with a number
// makes std::stoi throw, so a typing error in the table fails the test instead of being skipped.
Allowed parseAllowed(const std::string &text)
{
    Allowed allowed;
    const std::string list = trimmed(text);
    if (list == "any") {
        allowed.any = true;
    } else if (list != "none") {
        std::istringstream in(list);
        std::string item;
        while (std::getline(in, item, ','))
            allowed.values.insert(std::stoi(trimmed(item)));
    }
    return allowed;
}

// For "0, 1, 12; reserved: 1 (1)" the default is 1, the reserved list is 1 and the normal list is
// 0, 1 and 12. The default is cut off first, or it would end up in the last list.
Cell parseCell(const std::string &text)
{
    Cell cell;
    // Each cell must end with a default in parentheses, since the position found here is used
    // without a check. std::stoi stops at the closing parenthesis.
    const auto open = text.rfind('(');
    cell.defaultValue = std::stoi(text.substr(open + 1));
    std::string lists = text.substr(0, open);
    const std::string reservedTag = "; reserved:";
    const auto tag = lists.find(reservedTag);
    if (tag != std::string::npos) {
        // The reserved part must be read before the next line cuts it off.
        cell.reserved = parseAllowed(lists.substr(tag + reservedTag.size()));
        lists = lists.substr(0, tag);
    }
    cell.normal = parseAllowed(lists);
    return cell;
}

// The values asked about: every member of the three enumerations and values outside them.
const int kParas[] = {-1, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 254, 255, 256};

// Makes a new engine object for each question, so no answer can depend on an earlier one. It
// passes all four arguments, which means the engine's own default arguments are not tested through
// it.
Variant ask(qint32 infoType, qint32 attr, qint32 para = 0, bool isReserved = false)
{
    clsQdf qdf;
    return qdf.GetChartReportSubTypeInfo(infoType, attr, para, isReserved);
}

class ChartReportKind : public ::testing::TestWithParam<KindRow> {};

// The table has one default per cell, so the same value is expected whether or not the reserved
// flag is set, even for kinds whose allowed values differ between the two.
TEST_P(ChartReportKind, defaultsAreThoseOfTheKindsTable)
{
    const KindRow &row = GetParam();
    for (bool isReserved : {false, true}) {
        SCOPED_TRACE(isReserved ? "reserved" : "not reserved");
        EXPECT_EQ(ask(qdfChartReportSubTypeDefaultChartOrReportType, row.attr, 0, isReserved),
                  Variant::fromLong(parseCell(row.chartOrReport).defaultValue));
        EXPECT_EQ(ask(qdfChartReportSubTypeDefaultChartType, row.attr, 0, isReserved),
                  Variant::fromLong(parseCell(row.chartType).defaultValue));
        EXPECT_EQ(ask(qdfChartReportSubTypeDefaultDateRangeType, row.attr, 0, isReserved),
                  Variant::fromLong(parseCell(row.dateRange).defaultValue));
        EXPECT_EQ(ask(qdfChartReportSubTypeDefaultLegend, row.attr, 0, isReserved),
                  Variant(row.legend));
        EXPECT_EQ(ask(qdfChartReportSubTypeDefaultTitle, row.attr, 0, isReserved),
                  Variant(QString::fromUtf8(row.title)));
        // The same Integer for every kind, so it has no column in the table.
        EXPECT_EQ(ask(qdfChartReportSubTypeDefaultDateRangeExtInfo, row.attr, 0, isReserved),
                  Variant::fromInteger(1));
        EXPECT_EQ(ask(qdfChartReportSubTypeIfAvailable, row.attr, 0, isReserved), Variant(true));
        // Kinds 25 to 30 are the balance history, the two price histories and the three activity
        // kinds.
        EXPECT_EQ(ask(qdfChartReportSubTypeIfHasParameter, row.attr, 0, isReserved),
                  Variant(row.attr >= 25 && row.attr <= 30));
    }
}

// Asks three questions for each of the 21 numbers in kParas, with and without the reserved flag.
// The numbers outside the enumerations matter as much as the valid ones, because there the answer
// may be True, False or Empty depending on the question.
TEST_P(ChartReportKind, allowsExactlyTheSettingsOfTheKindsTable)
{
    const KindRow &row = GetParam();
    // The three cells are kept in variables because forGroup hands out references into them.
    const Cell shownAs = parseCell(row.chartOrReport);
    const Cell chartType = parseCell(row.chartType);
    const Cell dateRange = parseCell(row.dateRange);

    for (bool isReserved : {false, true}) {
        const Allowed &shownAsAllowed = shownAs.forGroup(isReserved);
        const Allowed &chartTypeAllowed = chartType.forGroup(isReserved);
        const Allowed &rangeAllowed = dateRange.forGroup(isReserved);
        const bool bothShownAs = shownAsAllowed.allows(0) && shownAsAllowed.allows(1);
        // True for the kinds that can only be reports, such as 7 and 58.
        const bool noChartType = !chartTypeAllowed.any && chartTypeAllowed.values.empty();
        for (int para : kParas) {
            SCOPED_TRACE(testing::Message() << (isReserved ? "reserved" : "not reserved")
                                            << ", lngPara " << para);
            // Chart or report: a kind that may be either says yes to anything; one restricted
            // to a single form has no answer outside the enumeration.
            Variant expected;
            // Kind 18 can be both outside the reserved group, so even 255 gives True. Inside it
            // only 0 is allowed: 0 gives True, 1 gives False and 255 stays Empty.
            if (bothShownAs)
                expected = true;
            else if (para == 0 || para == 1)
                expected = shownAsAllowed.allows(para);
            EXPECT_EQ(ask(qdfChartReportSubTypeIfCanBeChartOrReportType, row.attr, para,
                          isReserved), expected);

            // Chart type: a report has none at all; a chart has no answer outside the types.
            expected = Variant();
            // Kind 17 takes only type 0, so 0 gives True, 1 and 2 give False and 3 gives Empty.
            // Kind 7 has no chart type and gives False for every number, 255 included.
            if (noChartType)
                expected = false;
            else if (para >= 0 && para <= 2)
                expected = chartTypeAllowed.allows(para);
            EXPECT_EQ(ask(qdfChartReportSubTypeIfCanBeChartType, row.attr, para, isReserved),
                      expected);

            // This question has no Empty answer: a number outside the enumeration gives False, or
            // True where the cell says "any".
            EXPECT_EQ(ask(qdfChartReportSubTypeIfCanBeDateRangeType, row.attr, para, isReserved),
                      Variant(rangeAllowed.allows(para)));
        }
        // The default of every kind is one of its allowed settings.
        if (!noChartType) {
            // Skipped for kinds without a chart type, whose default 255 is not an allowed value.
            EXPECT_EQ(ask(qdfChartReportSubTypeIfCanBeChartType, row.attr,
                          chartType.defaultValue, isReserved), Variant(true));
        }
        // Kinds 7 and 58 have no date range, so their default 255 is left out in the same way.
        if (!rangeAllowed.values.empty() || rangeAllowed.any) {
            EXPECT_EQ(ask(qdfChartReportSubTypeIfCanBeDateRangeType, row.attr,
                          dateRange.defaultValue, isReserved), Variant(true));
        }
    }
}

// Takes the group from the engine's built-in definitions, since the table above has no column for
// it. Both conditions are needed to fix a title: the kind belongs to the reserved group and the
// caller sets the reserved flag.
TEST_P(ChartReportKind, titleIsFixedOnlyForChartsOfTheReservedGroup)
{
    const KindRow &row = GetParam();
    const QdfBuiltInChartReport *kind = FindQdfBuiltInChartReport(row.attr);
    // Stops here when the engine does not define the number, because the next line reads through
    // the pointer.
    ASSERT_TRUE(kind);
    const bool reservedGroupKind = kind->group == qdfCRTReserved;
    EXPECT_EQ(ask(qdfChartReportSubTypeIfCanChangeTitle, row.attr, 0, false), Variant(true));
    EXPECT_EQ(ask(qdfChartReportSubTypeIfCanChangeTitle, row.attr, 0, true),
              Variant(!reservedGroupKind));
}

// Names the tests by number, as in "kind7", so that one kind can be run alone. Test names must be
// unique and free of spaces, which the titles are not.
INSTANTIATE_TEST_SUITE_P(AllKinds, ChartReportKind, ::testing::ValuesIn(kKindRows),
                         [](const auto &p) { return "kind" + std::to_string(p.param.attr); });

TEST(ChartReportSubTypeLookup, attributeThatIsNoKindGetsTheFallbacks)
{
    // The kinds are numbered from 1 without gaps, so the number of definitions plus one is the
    // first number that is no kind.
    const qint32 pastTheLast = qint32(QdfBuiltInChartReports().size()) + 1;
    // The casts give all entries the same type, without which the loop could not deduce the type
    // of the list.
    for (qint32 attr : {int(qdfCRSTAUser), pastTheLast, int(qdfCRSTANone), -1, 256}) {
        for (bool isReserved : {false, true}) {
            SCOPED_TRACE(testing::Message() << "attribute " << attr << (isReserved ? " reserved" : ""));
            // These questions must give False and never Empty here. A real report-only kind
            // differs: asked whether it can be shown as 255, it gives Empty.
            for (qint32 infoType : {qdfChartReportSubTypeIfCanBeChartOrReportType,
                                    qdfChartReportSubTypeIfCanBeChartType,
                                    qdfChartReportSubTypeIfCanBeDateRangeType,
                                    qdfChartReportSubTypeIfCanChangeTitle,
                                    qdfChartReportSubTypeIfHasParameter,
                                    qdfChartReportSubTypeDefaultLegend,
                                    qdfChartReportSubTypeIfAvailable}) {
                for (qint32 para : {0, 1, 255})
                    EXPECT_EQ(ask(infoType, attr, para, isReserved), Variant(false))
                        << "info type " << infoType << ", lngPara " << para;
            }
            // 255 is also the default chart type of a real kind that has none, so this value alone
            // does not show that the attribute is invalid.
            for (qint32 infoType : {qdfChartReportSubTypeDefaultChartOrReportType,
                                    qdfChartReportSubTypeDefaultChartType,
                                    qdfChartReportSubTypeDefaultDateRangeType})
                EXPECT_EQ(ask(infoType, attr, 0, isReserved), Variant::fromLong(255)) << infoType;
            EXPECT_EQ(ask(qdfChartReportSubTypeDefaultTitle, attr, 0, isReserved), Variant(""));
            EXPECT_EQ(ask(qdfChartReportSubTypeDefaultDateRangeExtInfo, attr, 0, isReserved),
                      Variant::fromInteger(1));
        }
    }
}

// The range takes in all real kinds and the numbers just outside, so an unknown info type must win
// over a valid attribute.
TEST(ChartReportSubTypeLookup, unknownInfoTypeGivesEmptyForEveryAttribute)
{
    for (qint32 attr = -1; attr <= 256; ++attr)
        for (qint32 infoType : {-1, 12, 13, 255})
            for (bool isReserved : {false, true})
                EXPECT_EQ(ask(infoType, attr, 1, isReserved), Variant())
                    << "attribute " << attr << ", info type " << infoType;
}

// Calls the engine directly, because ask would fill in the arguments whose defaults are being
// checked.
TEST(ChartReportSubTypeLookup, optionalArgumentsDefaultToNoValueAndNotReserved)
{
    clsQdf qdf;
    // lngPara defaults to 0: a report-only kind cannot be a chart.
    EXPECT_EQ(qdf.GetChartReportSubTypeInfo(qdfChartReportSubTypeIfCanBeChartOrReportType,
                                            qdfCRSTAWIHAccountDetails), Variant(false));
    // blnIsReserved defaults to False: the title of a reserved-group kind may change.
    EXPECT_EQ(qdf.GetChartReportSubTypeInfo(qdfChartReportSubTypeIfCanChangeTitle,
                                            qdfCRSTARESIncomeAndExpenses), Variant(true));
}

// The reports list ranks the listed kinds in the order of the built-in definitions, counted
// from 0 whatever their numbers; what is never listed (the reserved kinds, an attribute that is
// no kind) ranks 0 with the first. Kinds listed out of their number's place keep it: upcoming
// deposits (54) between account details (7) and the debtors (8), the basic income-versus-spending
// kinds (55 to 57) after the basic income-and-expenses ones (42) and before current assets (43),
// the budget kinds (58, 59) after the investments and before the basic kinds (39).
TEST(ChartReportSubTypeLookup, listOrderRanksTheListedKinds)
{
    clsQdf qdf;
    qint32 listed = 0;
    for (const QdfBuiltInChartReport &kind : QdfBuiltInChartReports()) {
        // The counter moves only for kinds outside the reserved group, so reserved kinds leave no
        // gap in the ranks. The first listed kind has rank 0, the same number as the kinds that
        // are not listed.
        const qint32 expected = kind.group == qdfCRTReserved ? 0 : listed++;
        EXPECT_EQ(qdf.ChartReportListOrder(kind.attr), expected) << "attribute " << kind.attr;
    }
    for (qint32 attr : {0, 255, int(QdfBuiltInChartReports().size()) + 1})
        EXPECT_EQ(qdf.ChartReportListOrder(attr), 0) << "attribute " << attr;

    const auto rank = [&](qint32 attr) { return qdf.ChartReportListOrder(attr); };
    // The loop above takes its order from the engine's own definitions and would follow any change
    // to them. These runs fix the important neighbours by hand.
    const std::vector<std::vector<qint32>> runs = {{7, 54, 8}, {42, 55, 56, 57, 43}, {17, 58, 59, 39}};
    for (const std::vector<qint32> &run : runs) {
        // Compares each entry with the one before it. The strict comparison also fails when both
        // rank 0, as two unlisted kinds would.
        for (std::size_t i = 1; i < run.size(); ++i)
            EXPECT_LT(rank(run[i - 1]), rank(run[i])) << "attributes " << run[i - 1] << " and " << run[i];
    }
}

TEST(ChartReportTypeLookup, collectionListsTheGroupsInButtonOrderWithoutReserved)
{
    clsQdf qdf;
    const Variant answer = qdf.GetChartReportTypeInfo(qdfChartReportTypeCollection);
    ASSERT_TRUE(answer.isCollection());
    CollectionPtr groups = answer.toCollection();
    // The order is not numeric: 7 comes between 3 and 6, and 4 is last. The number 5 is the only
    // one from 0 to 7 left out.
    const int expected[] = {0, 1, 2, 3, 7, 6, 4};
    // Must hold before the loop reads positions 1 to 7, as Item counts from 1.
    ASSERT_EQ(groups->Count(), 7);
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(groups->Item(i + 1), Variant::fromLong(expected[i])) << "position " << i + 1;

    // Each call hands out a collection of the caller's own.
    groups->Remove(1);
    // The count is still 7 after an item was removed from the first collection, and naming a group
    // as second argument does not change the list.
    EXPECT_EQ(qdf.GetChartReportTypeInfo(qdfChartReportTypeCollection, qdfCRTReserved)
                  .toCollection()->Count(), 7);
}

TEST(ChartReportTypeLookup, namesGroupsAsButtonCaptions)
{
    // The doubled ampersand is the engine's real text: in a Qt button caption "&&" shows one
    // ampersand, while a single one would mark a shortcut key. The reserved group has no name and
    // so looks the same as the numbers that are no group.
    const struct {
        qint32 group;
        const char *name;
    } cases[] = {
        {qdfCRTSpendingHabits, "Spending Habits"},
        {qdfCRTWhatIHave, "What I Have"},
        {qdfCRTWhatIOwe, "What I Owe"},
        {qdfCRTInvestments, "Investments"},
        {qdfCRTMyFavorites, "My Favorites"},
        {qdfCRTReserved, ""},
        {qdfCRTBasicChartReport, "Basic Reports && Charts"},
        {qdfCRTBudget, "Budgets"},
        {8, ""},
        {-1, ""},
        {qdfCRTNone, ""},
    };
    clsQdf qdf;
    for (const auto &c : cases)
        EXPECT_EQ(qdf.GetChartReportTypeInfo(qdfChartReportTypeName, c.group), Variant(c.name))
            << "group " << c.group;
    EXPECT_EQ(qdf.GetChartReportTypeInfo(qdfChartReportTypeName), Variant(""));
    // The group is valid here, so Empty comes from the info type alone. An invalid group with the
    // name question gives an empty string instead.
    for (qint32 infoType : {-1, 2, 255})
        EXPECT_EQ(qdf.GetChartReportTypeInfo(infoType, qdfCRTWhatIHave), Variant()) << infoType;
}

// The types are the Longs 0, 1 and 2 at positions 1 to 3. The collection is then shortened and
// asked for again, to show that a caller cannot change what the next one receives.
TEST(ChartTypeLookup, listsAndNamesTheThreeChartTypes)
{
    clsQdf qdf;
    const Variant answer = qdf.GetChartTypeInfo(qdfChartTypeCollection);
    ASSERT_TRUE(answer.isCollection());
    CollectionPtr types = answer.toCollection();
    ASSERT_EQ(types->Count(), 3);
    for (int i = 1; i <= 3; ++i)
        EXPECT_EQ(types->Item(i), Variant::fromLong(i - 1));
    types->Remove(1);
    EXPECT_EQ(qdf.GetChartTypeInfo(qdfChartTypeCollection).toCollection()->Count(), 3);

    const struct {
        qint32 type;
        const char *name;
    } cases[] = {{qdfCHTLine, "Line"}, {qdfCHTBar, "Bar"}, {qdfCHTPie, "Pie"},
                 {3, ""},          {-1, ""},        {qdfCHTNone, ""}};
    for (const auto &c : cases)
        EXPECT_EQ(qdf.GetChartTypeInfo(qdfChartTypeName, c.type), Variant(c.name)) << c.type;
    // With the type left out the name is empty and not "Line", so the default is not the first
    // chart type.
    EXPECT_EQ(qdf.GetChartTypeInfo(qdfChartTypeName), Variant(""));
    for (qint32 infoType : {-1, 2, 255})
        EXPECT_EQ(qdf.GetChartTypeInfo(infoType, qdfCHTBar), Variant()) << infoType;
}

}  // namespace
