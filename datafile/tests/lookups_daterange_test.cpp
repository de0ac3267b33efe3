// The date range type lookup: names, input flags and labels of the sixteen types, and the
// wording of one concrete range, with unreadable dates standing for the open bounds.
#include "clsqdf.h"

#include <gtest/gtest.h>

#include <ostream>

namespace {

// Fixture for the tests on GetDateRangeTypeInfo, whose first argument selects which question about
// a range type is answered. Each test gets a fresh object with its own qdf, asks through info()
// and compares the returned Variant with an expected one. One plain test walks kTypes, others
// cover the collection and unknown questions, and DateRangeDescription derives from this class to
// add the parameterized wording cases.
class DateRangeLookup : public ::testing::Test {
protected:
    // Runs before each test, so expected texts such as 3/31/2008 can rely on months and days
    // without leading zeros. It also replaces the other format set by the last test, should that
    // setting outlive a single clsQdf.
    void SetUp() override { qdf.SetQdfDateFormat("M/d/yyyy"); }

    // The defaults let a test pass just the arguments its question depends on. A date left out
    // arrives as the missing Variant, which is not the same as Variant(): a missing end date is
    // open, while an empty one is a real day.
    Variant info(qint32 infoType, qint32 type, qint32 ext = 0,
                 const Variant &from = Variant::missing(),
                 const Variant &to = Variant::missing()) const
    {
        return qdf.GetDateRangeTypeInfo(infoType, type, ext, from, to);
    }

    clsQdf qdf;
};

// One type value with the answers expected for it. The type is a plain qint32, so values outside
// the enumeration fit as well.
struct TypeRow {
    qint32 type;
    const char *name;
    // True just for the two "Several" types, whose wording needs a count.
    bool hasExtInfo;
    bool hasFromDate;
    bool hasToDate;
    // The two labels go around the count: "Last" and "Days" frame a 7 the way the description
    // "Last 7 Days" does.
    const char *label1;
    const char *label2;
};

// Valid types come first, then values the lookup must reject. 16 is one past the last valid value,
// since the collection runs from 0 to 15, and 256 would pass for 0 if the type were narrowed to a
// byte. A new type needs a row here and a new count in the collection test.
const TypeRow kTypes[] = {
    {qdfDRTAllDates, "All Dates", false, false, false, "", ""},
    {qdfDRTAllToDate, "All to Date", false, false, false, "", ""},
    {qdfDRTCurrentMonth, "Current Month", false, false, false, "", ""},
    {qdfDRTCurrentYear, "Current Year", false, false, false, "", ""},
    {qdfDRTMonthToDate, "Month to Date", false, false, false, "", ""},
    {qdfDRTYearToDate, "Year to Date", false, false, false, "", ""},
    {qdfDRTPreviousMonth, "Previous Month", false, false, false, "", ""},
    {qdfDRTPreviousYear, "Previous Year", false, false, false, "", ""},
    {qdfDRTLast30Days, "Last 30 Days", false, false, false, "", ""},
    {qdfDRTLast3Months, "Last 3 Months", false, false, false, "", ""},
    {qdfDRTLast6Months, "Last 6 Months", false, false, false, "", ""},
    {qdfDRTLast12Months, "Last 12 Months", false, false, false, "", ""},
    {qdfDRTAllToOneDate, "All to One Date", false, false, true, "", ""},
    {qdfDRTLastSeveralDays, "Last Several Days", true, false, false, "Last", "Days"},
    {qdfDRTLastSeveralMonths, "Last Several Months", true, false, false, "Last", "Months"},
    {qdfDRTCustomDate, "Custom Date", false, true, true, "", ""},
    // Invalid types: empty texts and False throughout.
    {-1, "", false, false, false, "", ""},
    {16, "", false, false, false, "", ""},
    {qdfDRTNone, "", false, false, false, "", ""},
    {256, "", false, false, false, "", ""},
};

TEST_F(DateRangeLookup, namesFlagsAndLabelsFollowTheTypeTable)
{
    // The extra number and the dates must not leak into any answer but the description.
    const Variant someDate(QDate(2008, 1, 1));
    for (const TypeRow &row : kTypes) {
        SCOPED_TRACE(row.type);
        // A count of 1 is the telling case: it turns the description of qdfDRTLastSeveralDays into
        // "Today", yet the name must stay "Last Several Days".
        for (qint32 ext : {0, 1}) {
            EXPECT_EQ(info(qdfDateRangeTypeName, row.type, ext, someDate, someDate),
                      Variant(row.name));
            EXPECT_EQ(info(qdfDateRangeTypeExtInfoLabel1, row.type, ext), Variant(row.label1));
            EXPECT_EQ(info(qdfDateRangeTypeExtInfoLabel2, row.type, ext), Variant(row.label2));
            EXPECT_EQ(info(qdfDateRangeTypeIfHasExtInfo, row.type, ext), Variant(row.hasExtInfo));
            // The flag says whether the type takes a start date, not whether the caller passed
            // one, so qdfDRTLast30Days must answer False although a date is supplied.
            EXPECT_EQ(info(qdfDateRangeTypeIfHasFromDate, row.type, ext, someDate),
                      Variant(row.hasFromDate));
            EXPECT_EQ(info(qdfDateRangeTypeIfHasToDate, row.type, ext, someDate, someDate),
                      Variant(row.hasToDate));
        }
    }
}

TEST_F(DateRangeLookup, collectionListsTheSixteenTypesInOrderAsANewCollection)
{
    // Called directly with the info type alone, so that the lookup's own default arguments are
    // used; info() would fill them in.
    const Variant first = qdf.GetDateRangeTypeInfo(qdfDateRangeTypeCollection);
    ASSERT_TRUE(first.isCollection());
    CollectionPtr types = first.toCollection();
    // An assertion rather than an expectation, because the loop below would otherwise ask for
    // items that do not exist.
    ASSERT_EQ(types->Count(), 16);
    // Items count from 1 while type values start at 0: item 1 holds 0 and item 16 holds 15, each
    // as a Long.
    for (int i = 1; i <= 16; ++i)
        EXPECT_EQ(types->Item(i), Variant::fromLong(i - 1));

    // The caller owns what it gets: changing it must not change the next answer.
    types->Remove(1);
    EXPECT_EQ(qdf.GetDateRangeTypeInfo(qdfDateRangeTypeCollection).toCollection()->Count(), 16);
}

// Valid types are tried along with qdfDRTNone, so the answer hangs on the info type alone.
// Variant() is expected here, not the empty text that an invalid type gives when its name is asked
// for.
TEST_F(DateRangeLookup, unknownInfoTypeGivesEmpty)
{
    for (qint32 infoType : {-1, 8, 255})
        for (qint32 type : {qdfDRTAllDates, qdfDRTCustomDate, qdfDRTNone})
            EXPECT_EQ(info(infoType, type), Variant()) << infoType << " " << type;
}

struct DescriptionCase {
    // Doubles as the last part of the test name, so it may hold only letters, digits and
    // underscores and must be unique within its INSTANTIATE block.
    const char *what;
    qint32 type;
    qint32 ext;
    // Variants rather than QDate, because the cases also pass missing, null, text and day serials.
    Variant from;
    Variant to;
    const char *expected;
};

// GoogleTest finds this overload through the namespace of DescriptionCase, so the two must stay
// together. Without it a failing case would be printed as raw bytes.
void PrintTo(const DescriptionCase &c, std::ostream *os)
{
    *os << c.what;
}

class DateRangeDescription : public DateRangeLookup,
                             public ::testing::WithParamInterface<DescriptionCase> {};

TEST_P(DateRangeDescription, wordsTheRange)
{
    const DescriptionCase &c = GetParam();
    EXPECT_EQ(info(qdfDateRangeTypeDescription, c.type, c.ext, c.from, c.to), Variant(c.expected));
}

const Variant kMissing = Variant::missing();
// As an end date the last valid day means "no end", and as a start date the first valid day means
// "no start".
const Variant kMaxDate(QDate(9999, 12, 31));
const Variant kMinDate(QDate(100, 1, 1));

// These types ignore both the count and the dates: 7 with a full year of dates still gives "Last 3
// Months". Invalid types give the empty text instead of falling back to "All Dates".
INSTANTIATE_TEST_SUITE_P(
    FixedTypes, DateRangeDescription,
    ::testing::Values(
        DescriptionCase{"allDates", qdfDRTAllDates, 0, kMissing, kMissing, "All Dates"},
        DescriptionCase{"previousYear", qdfDRTPreviousYear, 5, kMissing, kMissing, "Previous Year"},
        DescriptionCase{"last3MonthsIgnoresDates", qdfDRTLast3Months, 7, Variant(QDate(2008, 1, 1)),
                        Variant(QDate(2008, 12, 31)), "Last 3 Months"},
        DescriptionCase{"last12Months", qdfDRTLast12Months, 0, kMissing, kMissing, "Last 12 Months"},
        DescriptionCase{"typeAboveRange", 16, 0, kMissing, kMissing, ""},
        DescriptionCase{"typeNone", qdfDRTNone, 0, kMissing, kMissing, ""},
        DescriptionCase{"negativeType", -1, 1, kMissing, kMissing, ""}),
    [](const auto &p) { return std::string(p.param.what); });

// Only a count of exactly 1 gets its own wording. Other values go into the text as they are, so 0
// gives "Last 0 Days" and -3 gives "Last -3 Days".
INSTANTIATE_TEST_SUITE_P(
    SeveralDaysAndMonths, DateRangeDescription,
    ::testing::Values(
        DescriptionCase{"oneDayIsToday", qdfDRTLastSeveralDays, 1, kMissing, kMissing, "Today"},
        DescriptionCase{"sevenDays", qdfDRTLastSeveralDays, 7, kMissing, kMissing, "Last 7 Days"},
        DescriptionCase{"zeroDays", qdfDRTLastSeveralDays, 0, kMissing, kMissing, "Last 0 Days"},
        DescriptionCase{"negativeDays", qdfDRTLastSeveralDays, -3, kMissing, kMissing,
                        "Last -3 Days"},
        DescriptionCase{"oneMonthIsCurrentMonth", qdfDRTLastSeveralMonths, 1, kMissing, kMissing,
                        "Current Month"},
        DescriptionCase{"threeMonths", qdfDRTLastSeveralMonths, 3, kMissing, kMissing,
                        "Last 3 Months"},
        DescriptionCase{"manyMonths", qdfDRTLastSeveralMonths, 120, kMissing, kMissing,
                        "Last 120 Months"}),
    [](const auto &p) { return std::string(p.param.what); });

// Only the end date matters here. Serials count days from 12/30/1899: 39448 is 1/1/2008, and 90
// days later 39538 is 3/31/2008. 12/31/9999 is 2958465, so 2958466 lies one day past the valid
// range and reads as an open end.
INSTANTIATE_TEST_SUITE_P(
    AllToOneDate, DateRangeDescription,
    ::testing::Values(
        DescriptionCase{"toDate", qdfDRTAllToOneDate, 0, kMissing, Variant(QDate(2008, 3, 31)),
                        "All to 3/31/2008"},
        DescriptionCase{"toDateAsIsoText", qdfDRTAllToOneDate, 0, kMissing, Variant("2008-03-31"),
                        "All to 3/31/2008"},
        DescriptionCase{"toDateAsDaySerial", qdfDRTAllToOneDate, 0, kMissing, Variant(39538.0),
                        "All to 3/31/2008"},
        DescriptionCase{"fromDateIgnored", qdfDRTAllToOneDate, 0, Variant(QDate(2008, 1, 1)),
                        Variant(QDate(2008, 3, 31)), "All to 3/31/2008"},
        DescriptionCase{"toDateMissing", qdfDRTAllToOneDate, 0, kMissing, kMissing, "All Dates"},
        DescriptionCase{"toDateNull", qdfDRTAllToOneDate, 0, kMissing, Variant::null(),
                        "All Dates"},
        DescriptionCase{"toDateIsTheLastValidDate", qdfDRTAllToOneDate, 0, kMissing, kMaxDate,
                        "All Dates"},
        DescriptionCase{"toDateTextNoDate", qdfDRTAllToOneDate, 0, kMissing, Variant("soon"),
                        "All Dates"},
        DescriptionCase{"toDateBeyondYear9999", qdfDRTAllToOneDate, 0, kMissing,
                        Variant(2958466.0), "All Dates"},
        // Empty converts to day zero of the serial count, which is a date like any other.
        DescriptionCase{"toDateEmptyIsDayZero", qdfDRTAllToOneDate, 0, kMissing, Variant(),
                        "All to 12/30/1899"},
        // Only the exact bound is open: the last day at noon is a real end.
        DescriptionCase{"toDateLastDayAtNoon", qdfDRTAllToOneDate, 0, kMissing,
                        Variant::fromDateTime(QDate(9999, 12, 31), QTime(12, 0)),
                        "All to 12/31/9999"}),
    [](const auto &p) { return std::string(p.param.what); });

// Each side is judged alone, and the wording follows from which sides remain: both, start only,
// end only or none. Serial -657435 is the day before 1/1/100, so that start is open and "All to
// 6/30/2008" is left. Nothing puts the two dates in order, as the swapped case shows.
INSTANTIATE_TEST_SUITE_P(
    CustomDate, DateRangeDescription,
    ::testing::Values(
        DescriptionCase{"bothDates", qdfDRTCustomDate, 0, Variant(QDate(2008, 1, 1)),
                        Variant(QDate(2008, 12, 31)), "1/1/2008 to 12/31/2008"},
        DescriptionCase{"fromOnly", qdfDRTCustomDate, 0, Variant(QDate(2008, 1, 1)), kMissing,
                        "From 1/1/2008"},
        DescriptionCase{"fromAndOpenEnd", qdfDRTCustomDate, 0, Variant(QDate(2008, 1, 1)),
                        kMaxDate, "From 1/1/2008"},
        DescriptionCase{"fromNoDateText", qdfDRTCustomDate, 0, Variant("not a date"),
                        Variant(QDate(2008, 6, 30)), "All to 6/30/2008"},
        DescriptionCase{"fromIsTheFirstValidDate", qdfDRTCustomDate, 0, kMinDate,
                        Variant(QDate(2008, 6, 30)), "All to 6/30/2008"},
        DescriptionCase{"fromBeforeYear100", qdfDRTCustomDate, 0, Variant(-657435.0),
                        Variant(QDate(2008, 6, 30)), "All to 6/30/2008"},
        DescriptionCase{"bothMissing", qdfDRTCustomDate, 0, kMissing, kMissing, "All Dates"},
        DescriptionCase{"bothNull", qdfDRTCustomDate, 0, Variant::null(), Variant::null(),
                        "All Dates"},
        DescriptionCase{"bothAtTheirBounds", qdfDRTCustomDate, 0, kMinDate, kMaxDate,
                        "All Dates"},
        // The bounds are tied to their own side: the last valid date as a start is a start.
        DescriptionCase{"boundsSwapped", qdfDRTCustomDate, 0, kMaxDate, kMinDate,
                        "12/31/9999 to 1/1/100"}),
    [](const auto &p) { return std::string(p.param.what); });

TEST_F(DateRangeLookup, descriptionWritesDatesInTheSharedFormat)
{
    // Lower-case mm stands for the month in this format, and both parts are padded: January 5
    // becomes 01-05.
    qdf.SetQdfDateFormat("yyyy-mm-dd");
    EXPECT_EQ(info(qdfDateRangeTypeDescription, qdfDRTCustomDate, 0, Variant(QDate(2008, 1, 5)),
                   Variant(QDate(2008, 2, 9))),
              Variant("2008-01-05 to 2008-02-09"));
}

}  // namespace
