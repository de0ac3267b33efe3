// ModifyChartReportSubTypeTableRecord: the contract, settings judged against what each kind of
// chart or report allows (reserved rows keeping their fixed settings), the date range's inputs,
// the names of favourites, and the record that a favourite of kinds 25 to 30 is about.
#include "masterdata_fixture.h"
#include "qdfbuiltinchartreports.h"

#include <QString>

namespace {

// The order matters: tests pick values out of settings() by position, counted from 0. Kind to
// Title are 0 to 6, the range type to the to date 7 to 10, the parameters 11 and 12, and Comment
// comes last. A column added in the middle shifts the positions used in fields() and in the test
// of favourites about one record.
const char *const kSettings =
    "ChartReportSubTypeAttr, ChartReportType, ChartReportSubTypeName, ChartOrReportType, ChartType, Legend, Title, "
    "DateRangeType, DateRangeExtInfo, FromDate, ToDate, Parameter1, Parameter2, Comment";

// The arguments after the number, with the values that leave a stored row as it is.
struct Definition {
    // A missing Variant and a Null one say different things to the function. On an edit, a missing
    // comment leaves the stored one alone, while vNull() clears it. Tests that change one setting
    // therefore start from a default Definition and fill in just that member.
    qint32 attr = qdfCRSTANone;
    qint32 family = qdfCRTNone;
    Variant name = vMissing();
    qint32 chartOrReport = qdfCORTNone;
    qint32 chartType = qdfCHTNone;
    Variant legend = vMissing();
    Variant title = vMissing();
    qint32 range = qdfDRTNone;
    Variant n = vMissing();
    Variant from = vMissing();
    Variant to = vMissing();
    Variant parameter1 = vMissing();
    Variant parameter2 = vMissing();
    Variant comment = vMissing();
};

// A favourite of "Where the Money Goes", which takes every range.
Definition favourite(const char *name)
{
    // This is a complete set for a new row: kind, group, name, title, chart type and range are
    // filled in, since New refuses a row that lacks one of them. The legend stays missing and is
    // then stored as False.
    Definition d;
    d.attr = qdfCRSTASHWhereTheMoneyGoes;
    d.family = qdfCRTMyFavorites;
    d.name = name;
    d.chartOrReport = qdfCORTChart;
    d.chartType = qdfCHTBar;
    d.title = "Spending";
    d.range = qdfDRTLast30Days;
    return d;
}

// A favourite about one record (kinds 25 to 30).
Definition about(qint32 attr, const Variant &parameter1, const Variant &parameter2 = vMissing())
{
    Definition d;
    d.attr = attr;
    d.family = qdfCRTMyFavorites;
    // Two favourites may not share a name, so the name is built from the kind and both parameters.
    // Cases of the same kind about different records can then be added to one file without meeting
    // qdfENNameIsBeingUsed.
    d.name = QStringLiteral("About %1 %2 %3").arg(attr).arg(parameter1.debugString(), parameter2.debugString());
    d.chartOrReport = qdfCORTChart;
    // The chart type has to suit the kind or New refuses it. The comparison relies on the numeric
    // order of the kinds: the balance and price histories come first and are lines, and the
    // activities from payee activity (28) on are bars.
    d.chartType = attr <= qdfCRSTARESAccountItemPriceHistory ? qdfCHTLine : qdfCHTBar;
    d.title = "Activity";
    // All dates needs neither N nor a from or to date, so a refusal in a case built here comes
    // from the parameters and not from the range.
    d.range = qdfDRTAllDates;
    d.parameter1 = parameter1;
    d.parameter2 = parameter2;
    return d;
}

// Each test gets its own fixture object, with one record of each kind in the file and two
// favourites, mine and theirs. Tests write through modify(), directly or by way of call() and
// add(), and read back with settings(), which runs its own query and so sees what was stored and
// not what the cursor holds.
class ChartReportTest : public MasterDataTest {
protected:
    // The numbers differ across all the tables, so that a number looked up in the wrong table
    // finds nothing. For example, kKitchen (8) is a classification sub-item, and passing it as a
    // sub-category must be refused.
    static constexpr int kSavings = 1;
    static constexpr int kBroker = 2;
    static constexpr int kStockItem = 3;
    static constexpr int kGrocer = 4;
    static constexpr int kFood = 5;
    static constexpr int kSnacks = 6;
    static constexpr int kHome = 7;
    static constexpr int kKitchen = 8;

    void SetUp() override
    {
        // The base class has to run first, because the next line already uses db.
        MasterDataTest::SetUp();
        rec = db->OpenTable(QStringLiteral("ChartReportSubType"));
        // One record of each kind that a favourite can be about.
        exec("INSERT INTO Account (AccountNumber, AccountType, AccountName, OpeningBalance, Balance) VALUES "
             "(1, 0, 'Savings', 0, 0), (2, 8, 'Broker', 0, 0)");
        exec("INSERT INTO AccountItem (AccountItemNumber, AccountItemTypeNumber, AccountItemName) VALUES (3, 0, 'Acme')");
        exec("INSERT INTO Payee (PayeeNumber, PayeeName) VALUES (4, 'Grocer')");
        exec("INSERT INTO Category (CategoryNumber, CategoryAttr, CategoryType, CategoryName) VALUES (5, 0, 1, 'Food')");
        // The number 5 is the category inserted just before. Parents go in ahead of their children
        // here, and the classification, its item and its sub-item follow in the same way.
        exec("INSERT INTO SubCategory (SubCategoryNumber, CategoryNumber, SubCategoryName) VALUES (6, 5, 'Snacks')");
        exec("INSERT INTO Classification (ClassificationNumber, ClassificationName) VALUES (0, 'Places')");
        exec("INSERT INTO ClassificationItem (ClassificationItemNumber, ClassificationNumber, ClassificationItemName) "
             "VALUES (7, 0, 'Home')");
        exec("INSERT INTO ClassificationSubItem (ClassificationSubItemNumber, ClassificationItemNumber, "
             "ClassificationSubItemName) VALUES (8, 7, 'Kitchen')");
        // These come after the inserted records and are the first rows added behind the built-in
        // definitions, so their numbers follow on directly. The first test checks this.
        mine = add(favourite("Mine"));
        theirs = add(favourite("Theirs"));
    }

    bool modify(qint32 type, Variant *number, const Definition &d)
    {
        // The same cursor serves all calls of a test, so a call that left it in the middle of an
        // edit would disturb the next one. The number is passed on as a pointer because New writes
        // the new row's number through it.
        return qdf.ModifyChartReportSubTypeTableRecord(type, db.get(), rec.get(), number, d.attr, d.family, d.name,
                                                       d.chartOrReport, d.chartType, d.legend, d.title, d.range, d.n,
                                                       d.from, d.to, d.parameter1, d.parameter2, d.comment);
    }
    std::function<bool(Variant *)> call(qint32 type, const Definition &d)
    {
        // The definition is captured by value, because callers pass temporaries such as the result
        // of with() and the function runs later, from the table of cases. Only the fixture is held
        // by pointer.
        return [=, this](Variant *number) { return modify(type, number, d); };
    }
    qint32 add(const Definition &d)
    {
        Variant number;
        // A refusal is recorded as a failure but does not stop the test, so the caller goes on
        // with whatever number came back.
        EXPECT_EQ(outcome([&] { return modify(qdfMTRTNew, &number, d); }), "True");
        // Row numbers here start at -32768 and no row has number 0, so 0 can stand for a row that
        // was not added. settings(0) then gives "no row" and the comparison that follows fails
        // too.
        return number.isEmpty() ? 0 : number.toLong();
    }
    // The built-in definition of a kind.
    qint32 builtIn(qint32 attr)
    {
        // Group 4 is the favourites, which have to be left out because mine and theirs share their
        // kind with a built-in definition. A row of the same kind added to another group would
        // match as well, so look the number up before adding such a row.
        return count("SELECT ChartReportSubTypeNumber FROM ChartReportSubType WHERE ChartReportSubTypeAttr=? AND "
                     "ChartReportType<>4",
                     {Variant(attr)});
    }
    // Every setting of a row, each in Variant's readable form.
    std::string settings(qint32 number)
    {
        // The column list is put into the text because a query parameter can stand for a value but
        // not for a column name. The row number is bound as a parameter.
        std::unique_ptr<db::Recordset> rs = db->OpenRecordset(
            QStringLiteral("SELECT %1 FROM ChartReportSubType WHERE ChartReportSubTypeNumber=?")
                .arg(QLatin1String(kSettings)),
            {Variant(number)});
        // A deleted row is reported as text, so that a test can compare it like any other result.
        if (rs->AtEOF())
            return "no row";
        QStringList values;
        for (int i = 0; i < rs->FieldCount(); ++i)
            values << rs->Fields(i).debugString();
        // debugString() names the type along with the value, so a number stored as Long where Byte
        // is expected shows up as a difference. Tests split the text at this separator again, so
        // no stored value they pick apart may contain " | ".
        return values.join(QStringLiteral(" | ")).toStdString();
    }

    std::unique_ptr<db::TableCursor> rec;
    qint32 mine = 0;
    qint32 theirs = 0;
};

TEST_F(ChartReportTest, newFavouriteStoresWhatIsPassedAndHandsBackItsNumber)
{
    // The built-in definitions take the numbers from -32768 upwards, one each. With 40 of them the
    // last would be -32729 and the first favourite -32728, which is -32768 + 40.
    EXPECT_EQ(mine, -32768 + qint32(QdfBuiltInChartReports().size()));   // after the built-in definitions
    EXPECT_EQ(theirs, mine + 1);

    Definition d = favourite("Custom");
    d.legend = Variant(1);
    d.range = qdfDRTCustomDate;
    // A custom range has no use for N, so the 9 is not kept and the row holds Integer(1).
    d.n = Variant(9);
    d.from = Variant(QDate(2024, 1, 1));
    // The date is passed as text on purpose: it has to come back as Date(2024-01-31), of the same
    // type as the from date passed as a QDate.
    d.to = "2024-01-31";
    // This kind is not about a single record, so the payee is dropped and both parameters are
    // stored as Null.
    d.parameter1 = Variant(kGrocer);
    d.comment = "as typed";
    Variant number(12345);   // whatever the caller passes is replaced
    ASSERT_EQ(outcome([&] { return modify(qdfMTRTNew, &number, d); }), "True");
    // The number is one past theirs, the last row added in SetUp(), and the 12345 is gone.
    EXPECT_EQ(number, Variant::fromLong(theirs + 1));
    EXPECT_EQ(settings(theirs + 1),
              "Byte(1) | Byte(4) | String(\"Custom\") | Byte(0) | Byte(1) | Boolean(True) | String(\"Spending\") | "
              "Byte(15) | Integer(1) | Date(2024-01-01) | Date(2024-01-31) | Null | Null | String(\"as typed\")");

    // Without the number argument the row is added all the same.
    EXPECT_EQ(outcome([&] { return modify(qdfMTRTNew, nullptr, favourite("Unnumbered")); }), "True");
    EXPECT_EQ(count("SELECT COUNT(*) FROM ChartReportSubType WHERE ChartReportSubTypeName='Unnumbered'"), 1);
}

TEST_F(ChartReportTest, refusedCallsAndDryRunsLeaveTheFileAsItWas)
{
    // The definition is taken by value, so a case changes its own copy and good and keep stay as
    // they are for the cases after it.
    auto with = [](Definition d, auto change) {
        change(d);
        return d;
    };
    // New cases start from this valid definition, so the setting that the case changes is what
    // gets refused.
    const Definition good = favourite("Good");
    const Definition keep;   // an edit that passes nothing
    const Variant none = vMissing();
    // The two built-in rows stand for two degrees of protection. Net Worth may not be renamed or
    // deleted but can take a new title, while the reserved chart refuses a new title and another
    // range as well.
    const qint32 netWorth = builtIn(qdfCRSTAWIHNetWorth);
    const qint32 reservedIncome = builtIn(qdfCRSTARESIncomeAndExpenses);
    const std::string emptyTitle = errorName(qdfENChartReportSubTypeTitleCannotBeEmpty);
    // A collection converts to neither a truth value nor text, which makes it a bad value for both
    // the legend and the comment.
    const Variant collection(std::make_shared<Collection>());

    // Each case gives a label, the number passed in, the call and its expected outcome. Some cases
    // are wrong in two ways to pin down the order of the checks: with kind 255 and no name the
    // answer is qdfENInvalidPara, so the kind is judged before the missing name, which alone gives
    // qdfENWantingPara. Dry runs that answer True belong here too, since they must not write
    // either.
    std::vector<UnchangedCase> cases = {
        {"modify type 3", Variant(mine), call(3, keep), "qdfENInvalidPara"},
        {"no database", Variant(), [&](Variant *n) {
             return qdf.ModifyChartReportSubTypeTableRecord(qdfMTRTNew, nullptr, rec.get(), n, 1, 4, "X");
         }, "qdfENInvalidPara"},
        {"no cursor", Variant(), [&](Variant *n) {
             return qdf.ModifyChartReportSubTypeTableRecord(qdfMTRTNew, db.get(), nullptr, n, 1, 4, "X");
         }, "qdfENInvalidPara"},
        // New: kind and chart-or-report first, then name and title, then the field steps in order.
        {"new of no kind", Variant(), call(qdfMTRTNew, with(good, [&](Definition &d) { d.attr = 255; d.name = none; })),
         "qdfENInvalidPara"},
        {"new of the user's kind 0", Variant(), call(qdfMTRTNew, with(good, [](Definition &d) { d.attr = 0; })),
         "qdfENInvalidPara"},
        {"new neither chart nor report, before a missing title", Variant(),
         call(qdfMTRTNew, with(good, [&](Definition &d) { d.chartOrReport = 255; d.title = none; })), "qdfENInvalidPara"},
        {"new without a name", Variant(), call(qdfMTRTNew, with(good, [&](Definition &d) { d.name = none; })),
         "qdfENWantingPara"},
        {"new without a title", Variant(), call(qdfMTRTNew, with(good, [&](Definition &d) { d.title = none; })),
         "qdfENWantingPara"},
        {"new of a kind after the last", Variant(),
         call(qdfMTRTNew, with(good, [](Definition &d) { d.attr = qint32(QdfBuiltInChartReports().size()) + 1; })),
         "qdfENInvalidPara"},
        {"new of a charted kind without a chart type", Variant(),
         call(qdfMTRTNew, with(good, [](Definition &d) { d.chartType = 255; })), "qdfENInvalidPara"},
        {"new of a ranged kind without a range", Variant(), call(qdfMTRTNew, with(good, [](Definition &d) { d.range = 255; })),
         "qdfENInvalidPara"},
        {"new of group 8", Variant(), call(qdfMTRTNew, with(good, [](Definition &d) { d.family = 8; })), "qdfENInvalidPara"},
        {"new with a Null name", Variant(), call(qdfMTRTNew, with(good, [](Definition &d) { d.name = vNull(); })),
         "qdfENInvalidPara"},
        {"new with an empty name", Variant(), call(qdfMTRTNew, with(good, [](Definition &d) { d.name = ""; })),
         "qdfENNameCannotBeEmpty"},
        {"new favourite named like another in capitals", Variant(),
         call(qdfMTRTNew, with(good, [](Definition &d) { d.name = "MINE"; })), "qdfENNameIsBeingUsed"},
        {"new with a name of 65 characters", Variant(),
         call(qdfMTRTNew, with(good, [](Definition &d) { d.name = QString(65, QLatin1Char('n')); })), "qdfENDataIsTooBig"},
        {"new shown as 2", Variant(), call(qdfMTRTNew, with(good, [](Definition &d) { d.chartOrReport = 2; })),
         "qdfENInvalidPara"},
        {"new upcoming bills as a chart", Variant(),
         call(qdfMTRTNew, with(good, [](Definition &d) { d.attr = qdfCRSTAWIOUpcomingBills; d.chartOrReport = 0; d.range = 0; })),
         "qdfENInvalidPara"},
        {"new bar kind as a line", Variant(), call(qdfMTRTNew, with(good, [](Definition &d) { d.chartType = qdfCHTLine; })),
         "qdfENInvalidPara"},
        {"new price history as a bar", Variant(),
         call(qdfMTRTNew, with(good, [](Definition &d) { d.attr = qdfCRSTAINVPriceHistory; })), "qdfENInvalidPara"},
        {"new with chart type 3", Variant(), call(qdfMTRTNew, with(good, [](Definition &d) { d.chartType = 3; })),
         "qdfENInvalidPara"},
        {"new with a legend that is no truth value", Variant(),
         call(qdfMTRTNew, with(good, [&](Definition &d) { d.legend = collection; })), "qdfENInvalidPara"},
        {"new with a Null title", Variant(), call(qdfMTRTNew, with(good, [](Definition &d) { d.title = vNull(); })),
         "qdfENInvalidPara"},
        {"new with an empty title", Variant(), call(qdfMTRTNew, with(good, [](Definition &d) { d.title = ""; })), emptyTitle},
        {"new with range 16", Variant(), call(qdfMTRTNew, with(good, [](Definition &d) { d.range = 16; })),
         "qdfENInvalidPara"},
        {"new net worth over all dates", Variant(),
         call(qdfMTRTNew, with(good, [](Definition &d) { d.attr = qdfCRSTAWIHNetWorth; d.range = qdfDRTAllDates; })),
         "qdfENInvalidPara"},
        {"new of the last 0 days", Variant(),
         call(qdfMTRTNew, with(good, [](Definition &d) { d.range = qdfDRTLastSeveralDays; d.n = Variant(0); })),
         "qdfENInvalidPara"},
        {"new of the last 32768 months", Variant(),
         call(qdfMTRTNew, with(good, [](Definition &d) { d.range = qdfDRTLastSeveralMonths; d.n = Variant(32768); })),
         "qdfENInvalidPara"},
        {"new of the last Null days", Variant(),
         call(qdfMTRTNew, with(good, [](Definition &d) { d.range = qdfDRTLastSeveralDays; d.n = vNull(); })),
         "qdfENInvalidPara"},
        {"new custom range without a from date", Variant(),
         call(qdfMTRTNew, with(good, [](Definition &d) { d.range = qdfDRTCustomDate; d.to = Variant(QDate(2024, 2, 1)); })),
         "qdfENInvalidPara"},
        {"new custom range with a Null to date", Variant(), call(qdfMTRTNew, with(good, [](Definition &d) {
             // The from date is valid, so the Null to date is the cause of the refusal. Null is no
             // date, and a custom range needs both.
             d.range = qdfDRTCustomDate;
             d.from = Variant(QDate(2024, 2, 1));
             d.to = vNull();
         })), "qdfENInvalidPara"},
        {"new range ending the day before it begins", Variant(), call(qdfMTRTNew, with(good, [](Definition &d) {
             // The range runs from 2 February to 1 February. One day less and it would pass, since
             // a range that begins and ends on the same day is accepted, as other tests show.
             d.range = qdfDRTCustomDate;
             d.from = Variant(QDate(2024, 2, 2));
             d.to = Variant(QDate(2024, 2, 1));
         })), "qdfENInvalidPara"},
        {"new range up to one date without it", Variant(),
         call(qdfMTRTNew, with(good, [](Definition &d) { d.range = qdfDRTAllToOneDate; d.from = Variant(QDate(2024, 2, 1)); })),
         "qdfENInvalidPara"},
        {"new with a comment that is no text", Variant(),
         call(qdfMTRTNew, with(good, [&](Definition &d) { d.comment = collection; })), "qdfENInvalidPara"},
        // A favourite about one record needs a suitable one.
        {"balance history of an investment account", Variant(),
         call(qdfMTRTNew, about(qdfCRSTARESAccountBalance, Variant(kBroker))), "qdfENInvalidPara"},
        {"price history of a savings account", Variant(),
         call(qdfMTRTNew, about(qdfCRSTARESAccountPriceHistory, Variant(kSavings))), "qdfENInvalidPara"},
        {"balance history of no account", Variant(), call(qdfMTRTNew, about(qdfCRSTARESAccountBalance, Variant(99))),
         "qdfENInvalidPara"},
        {"price history of no investment", Variant(),
         call(qdfMTRTNew, about(qdfCRSTARESAccountItemPriceHistory, Variant(kGrocer))), "qdfENInvalidPara"},
        {"payee activity without a payee", Variant(), call(qdfMTRTNew, about(qdfCRSTARESPayeeActivity, none, Variant(kGrocer))),
         "qdfENInvalidPara"},
        {"payee activity with a payee that is no number", Variant(),
         call(qdfMTRTNew, about(qdfCRSTARESPayeeActivity, Variant("Grocer"))), "qdfENInvalidPara"},
        {"category activity of neither", Variant(),
         call(qdfMTRTNew, about(qdfCRSTARESCategoryActivity, vNull(), vNull())), "qdfENInvalidPara"},
        {"category activity of a sub-category that does not exist", Variant(),
         call(qdfMTRTNew, about(qdfCRSTARESCategoryActivity, vNull(), Variant(kKitchen))), "qdfENInvalidPara"},
        {"classification activity of a sub-category", Variant(),
         call(qdfMTRTNew, about(qdfCRSTARESClassificationActivity, vNull(), Variant(kSnacks))), "qdfENInvalidPara"},
        {"classification activity of no item", Variant(),
         call(qdfMTRTNew, about(qdfCRSTARESClassificationActivity, Variant(kKitchen))), "qdfENInvalidPara"},
        // New that leaves the group at 255: the row has none, and the file refuses it.
        {"new without a group", Variant(), call(qdfMTRTNew, with(good, [](Definition &d) { d.family = 255; })),
         std::to_string(db::Err::NullInRequiredField)},
        // Edit: the number, its row, then the field steps.
        {"edit without a number", none, call(qdfMTRTEdit, keep), "qdfENWantingPara"},
        {"delete with a Null number", vNull(), call(qdfMTRTDel, keep), "qdfENInvalidPara"},
        {"dry run of edit of no row", Variant(0), call(qdfMTRTIfCanEdit, keep), "qdfENInvalidPara"},
        {"edit to another kind", Variant(mine), call(qdfMTRTEdit, with(keep, [](Definition &d) { d.attr = 2; })),
         "qdfENInvalidPara"},
        {"edit to another group", Variant(mine), call(qdfMTRTEdit, with(keep, [](Definition &d) { d.family = 0; })),
         "qdfENInvalidPara"},
        {"built-in renamed", Variant(netWorth), call(qdfMTRTEdit, with(keep, [](Definition &d) { d.name = "My Worth"; })),
         "qdfENRecordIsReserved"},
        {"built-in renamed in other capitals", Variant(netWorth),
         call(qdfMTRTEdit, with(keep, [](Definition &d) { d.name = "NET WORTH"; })), "qdfENRecordIsReserved"},
        {"favourite renamed like another", Variant(mine), call(qdfMTRTEdit, with(keep, [](Definition &d) { d.name = "theirs"; })),
         "qdfENNameIsBeingUsed"},
        {"reserved chart given a title", Variant(reservedIncome),
         call(qdfMTRTEdit, with(keep, [](Definition &d) { d.title = "Mine"; })), "qdfENRecordIsReserved"},
        {"reserved chart shown as a report", Variant(reservedIncome),
         call(qdfMTRTEdit, with(keep, [](Definition &d) { d.chartOrReport = qdfCORTReport; })), "qdfENInvalidPara"},
        {"reserved chart over all dates", Variant(reservedIncome),
         call(qdfMTRTEdit, with(keep, [](Definition &d) { d.range = qdfDRTAllDates; })), "qdfENInvalidPara"},
        {"favourite to a custom range without dates", Variant(mine),
         call(qdfMTRTEdit, with(keep, [](Definition &d) { d.range = qdfDRTCustomDate; })), "qdfENInvalidPara"},
        {"favourite's title emptied", Variant(mine), call(qdfMTRTEdit, with(keep, [](Definition &d) { d.title = ""; })),
         emptyTitle},
        // Only favourites may go.
        {"delete of a built-in", Variant(netWorth), call(qdfMTRTDel, keep), "qdfENRecordIsReserved"},
        {"dry run of delete of a reserved chart", Variant(reservedIncome), call(qdfMTRTIfCanDel, keep),
         "qdfENRecordIsReserved"},
        // Dry runs answer before they look at the settings.
        {"dry run of new with nothing", Variant(), call(qdfMTRTIfCanNew, keep), "True"},
        {"dry run of edit renaming a built-in", Variant(netWorth),
         call(qdfMTRTIfCanEdit, with(keep, [](Definition &d) { d.name = "X"; d.attr = 3; })), "True"},
        {"dry run of delete of a favourite", Variant(mine), call(qdfMTRTIfCanDel, keep), "True"},
    };
    // The cursor goes along with the cases, as the calls in them all write through it.
    expectFileUnchanged(cases, *rec);
}

TEST_F(ChartReportTest, settingsTheKindHasNotAreStoredAsNone)
{
    // Each definition is built by a lambda that is called on the spot, so that it can start from
    // favourite() or about() and change a few members inside the initializer.
    const struct {
        const char *what;
        Definition definition;
        const char *expected;
    } cases[] = {
        {"upcoming bills: a report without a chart or legend", [] {
             // Pie and a legend are passed although this kind is shown as a report. They are not
             // refused but stored as 255 and False. The custom range is kept, here with both dates
             // on the same day.
             Definition d = favourite("Bills");
             d.attr = qdfCRSTAWIOUpcomingBills;
             d.chartOrReport = qdfCORTReport;
             d.chartType = qdfCHTPie;
             d.legend = true;
             d.range = qdfDRTCustomDate;
             d.from = Variant(QDate(2024, 3, 1));
             d.to = Variant(QDate(2024, 3, 1));
             return d;
         }(),
         "Byte(9) | Byte(4) | String(\"Bills\") | Byte(1) | Byte(255) | Boolean(False) | String(\"Spending\") | "
         "Byte(15) | Integer(1) | Date(2024-03-01) | Date(2024-03-01) | Null | Null | Null"},
        {"account details: no range", [] {
             // This kind has no date range, so the range type is stored as 255, N falls back to 1
             // and both dates become Null, whatever was passed. The payee is dropped as well.
             Definition d = favourite("Details");
             d.attr = qdfCRSTAWIHAccountDetails;
             d.chartOrReport = qdfCORTReport;
             d.range = qdfDRTLastSeveralDays;
             d.n = Variant(10);
             d.from = Variant(QDate(2024, 3, 1));
             d.to = Variant(QDate(2024, 3, 2));
             d.parameter1 = Variant(kGrocer);
             return d;
         }(),
         "Byte(7) | Byte(4) | String(\"Details\") | Byte(1) | Byte(255) | Boolean(False) | String(\"Spending\") | "
         "Byte(255) | Integer(1) | Null | Null | Null | Null | Null"},
        {"the last 32767 days take N only", [] {
             Definition d = favourite("Days");
             d.range = qdfDRTLastSeveralDays;
             // N is given as text and stored as Integer(32767). That is the largest value that
             // fits; the table of refused calls has 32768 as one too many.
             d.n = Variant("32767");
             d.from = Variant(QDate(2024, 3, 1));
             d.legend = Variant(0);
             return d;
         }(),
         "Byte(1) | Byte(4) | String(\"Days\") | Byte(0) | Byte(1) | Boolean(False) | String(\"Spending\") | "
         "Byte(13) | Integer(32767) | Null | Null | Null | Null | Null"},
        {"all up to one date takes the to date only", [] {
             Definition d = favourite("Up to");
             d.range = qdfDRTAllToOneDate;
             d.n = Variant(1);
             // The from date is later than the to date, which a custom range would refuse. This
             // range does not use it, so it is dropped and never compared with the to date.
             d.from = Variant(QDate(2024, 3, 1));
             d.to = Variant(QDate(2024, 2, 1));
             return d;
         }(),
         "Byte(1) | Byte(4) | String(\"Up to\") | Byte(0) | Byte(1) | Boolean(False) | String(\"Spending\") | "
         "Byte(12) | Integer(1) | Null | Date(2024-02-01) | Null | Null | Null"},
        {"a built-in kind in another group keeps no parameters", [] {
             Definition d = about(qdfCRSTARESPayeeActivity, Variant(kGrocer), Variant(kGrocer));
             // With this group the row is no favourite. The payee that a favourite of kind 28 must
             // have is then neither needed nor kept, and both parameters are stored as Null.
             d.family = qdfCRTSpendingHabits;
             d.name = "Grocer activity";
             return d;
         }(),
         "Byte(28) | Byte(0) | String(\"Grocer activity\") | Byte(0) | Byte(1) | Boolean(False) | String(\"Activity\") "
         "| Byte(0) | Integer(1) | Null | Null | Null | Null | Null"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // If the row is refused, add() gives 0 and the comparison below shows "no row" under the
        // label of the case.
        const qint32 number = add(c.definition);
        EXPECT_EQ(settings(number), c.expected);
    }
}

TEST_F(ChartReportTest, editsFollowTheRangeAndKeepWhatIsNotPassed)
{
    // Fields 1 to 7 (kind .. title) and 8 to 11 (range .. to date) of the settings, and the comment.
    auto fields = [this](qsizetype from, qsizetype n) {
        // The row is read afresh on each call, so the result reflects the edit just made. The
        // argument from counts from 0: fields(7, 4) gives the range type, N and the two dates.
        const QStringList all = QString::fromStdString(settings(mine)).split(QStringLiteral(" | "));
        QStringList picked = all.mid(from, n);
        // The comment is added for the range fields but left out when reading from 0. The first
        // step changes the comment, so the identity could not stay equal if it were part of it.
        if (from > 0)
            picked << all.last();
        return picked.join(QStringLiteral(" | ")).toStdString();
    };
    // Taken before the first edit, to be compared after the last one.
    const std::string identity = fields(0, 7);
    // The steps build on each other and must stay in this order. "Only the to date, later" passes
    // no from date, and expects the 6 May that the step before it stored.
    const struct {
        const char *what;
        void (*change)(Definition &);
        const char *expected;   // DateRangeType .. ToDate, then Comment
    } steps[] = {
        {"the last 10 days", [](Definition &e) { e.range = qdfDRTLastSeveralDays; e.n = Variant(10); e.comment = "c"; },
         "Byte(13) | Integer(10) | Null | Null | String(\"c\")"},
        {"to the current month: N and dates go", [](Definition &e) {
             // Leaving the last 10 days for the current month resets N from 10 to 1. The 5 and the
             // from date passed along are ignored and not refused, since this range needs neither.
             e.range = qdfDRTCurrentMonth;
             e.n = Variant(5);
             e.from = Variant(QDate(2024, 1, 1));
         },
         "Byte(2) | Integer(1) | Null | Null | String(\"c\")"},
        {"a custom range of one day", [](Definition &e) {
             e.range = qdfDRTCustomDate;
             // Both dates are passed because the row has none left after the current month, and a
             // custom range without them is refused.
             e.from = Variant(QDate(2024, 5, 6));
             e.to = Variant(QDate(2024, 5, 6));
         },
         "Byte(15) | Integer(1) | Date(2024-05-06) | Date(2024-05-06) | String(\"c\")"},
        {"only the to date, later", [](Definition &e) { e.to = Variant(QDate(2024, 6, 1)); },
         "Byte(15) | Integer(1) | Date(2024-05-06) | Date(2024-06-01) | String(\"c\")"},
        {"up to one date: the from date goes", [](Definition &e) { e.range = qdfDRTAllToOneDate; },
         "Byte(12) | Integer(1) | Null | Date(2024-06-01) | String(\"c\")"},
        {"comment cleared, range kept", [](Definition &e) { e.comment = vNull(); },
         "Byte(12) | Integer(1) | Null | Date(2024-06-01) | Null"},
    };
    for (const auto &step : steps) {
        SCOPED_TRACE(step.what);
        // A new Definition for each step makes sure that nothing set by an earlier step is passed
        // again. What survives from step to step comes from the stored row.
        Definition e;
        step.change(e);
        Variant number(mine);
        ASSERT_EQ(outcome([&] { return modify(qdfMTRTEdit, &number, e); }), "True");
        // An edit leaves the number as passed, unlike New, which replaces it.
        EXPECT_EQ(number, Variant(mine));
        EXPECT_EQ(fields(7, 4), step.expected);
    }
    // None of the steps passes a kind, group, name, chart type, legend or title, so these seven
    // must have kept their values through all the edits.
    EXPECT_EQ(fields(0, 7), identity);
}

TEST_F(ChartReportTest, builtInDefinitionsAreCustomisedButKeepTheirIdentity)
{
    const qint32 netWorth = builtIn(qdfCRSTAWIHNetWorth);
    const qint32 reservedIncome = builtIn(qdfCRSTARESIncomeAndExpenses);
    // Kept from before the edit, as the expected text further down is made from it and not written
    // out in full.
    const std::string reservedBefore = settings(reservedIncome);

    // Its own name, 255 for kind and group, and one switched setting.
    Definition pie;
    // The stored name in the same spelling counts as no change. "NET WORTH" in capitals would
    // already be a renaming and give qdfENRecordIsReserved.
    pie.name = "Net Worth";
    pie.chartType = qdfCHTPie;
    pie.title = "What I am worth";
    Variant number(netWorth);
    ASSERT_EQ(outcome([&] { return modify(qdfMTRTEdit, &number, pie); }), "True");
    EXPECT_EQ(settings(netWorth),
              "Byte(5) | Byte(1) | String(\"Net Worth\") | Byte(0) | Byte(2) | Boolean(True) | "
              "String(\"What I am worth\") | Byte(1) | Integer(1) | Null | Null | Null | Null | String(\"With this "
              "report/chart, you can know clearly your net worth and see whether the assets are more than liabilities "
              "or liabilities are more.\")");

    // A reserved chart keeps its title and range; repeating them, and kind and group, is no change.
    Definition same;
    same.attr = qdfCRSTARESIncomeAndExpenses;
    same.family = qdfCRTReserved;
    // Title and range are fixed for a reserved chart, and they pass here because they equal the
    // stored values. Another title gives qdfENRecordIsReserved, and another range
    // qdfENInvalidPara.
    same.title = "Income and Expenses";
    same.range = qdfDRTLast30Days;
    // Chart type and legend are the settings that really change here, and a reserved chart lets
    // both be switched.
    same.chartType = qdfCHTPie;
    same.legend = false;
    number = Variant(reservedIncome);
    ASSERT_EQ(outcome([&] { return modify(qdfMTRTEdit, &number, same); }), "True");
    QString expected = QString::fromStdString(reservedBefore);
    // The pair is the chart type followed by the legend. Boolean(True) can stand in no other field
    // of this row, so the replacement touches just these two.
    expected.replace(QStringLiteral("Byte(1) | Boolean(True)"), QStringLiteral("Byte(2) | Boolean(False)"));
    // Saving the edit also clears the parameters, since this kind is not about a single record:
    // the 0 held before becomes Null although no parameter was passed.
    expected.replace(QStringLiteral("Long(0) | Long(0)"), QStringLiteral("Null | Null"));   // built-ins hold 0
    EXPECT_EQ(settings(reservedIncome), expected.toStdString());
}

TEST_F(ChartReportTest, aFavouriteAboutOneRecordKeepsThatRecord)
{
    // The cases show how the parameters are reduced to one record. Text "3" and the number 4.4 end
    // up as Long(3) and Long(4). If both a category and a sub-category are given, the category
    // wins and the sub-category is dropped. The second parameter counts when the first is Null or
    // missing.
    const struct {
        const char *what;
        Definition definition;
        const char *parameters;   // Parameter1 | Parameter2 as stored
    } cases[] = {
        {"balance history of a savings account", about(qdfCRSTARESAccountBalance, Variant(kSavings), Variant(kSavings)),
         "Long(1) | Null"},
        {"price history of an investment account", about(qdfCRSTARESAccountPriceHistory, Variant(kBroker)), "Long(2) | Null"},
        {"price history of an investment", about(qdfCRSTARESAccountItemPriceHistory, Variant("3")), "Long(3) | Null"},
        {"payee activity", about(qdfCRSTARESPayeeActivity, Variant(4.4)), "Long(4) | Null"},
        {"category activity of a category", about(qdfCRSTARESCategoryActivity, Variant(kFood), Variant(kSnacks)),
         "Long(5) | Null"},
        {"category activity of a sub-category", about(qdfCRSTARESCategoryActivity, vNull(), Variant(kSnacks)),
         "Null | Long(6)"},
        {"classification activity of an item", about(qdfCRSTARESClassificationActivity, Variant(kHome)), "Long(7) | Null"},
        {"classification activity of a sub-item", about(qdfCRSTARESClassificationActivity, vMissing(), Variant(kKitchen)),
         "Null | Long(8)"},
        {"a favourite of another kind keeps none", [] {
             Definition d = favourite("Spending of the grocer");
             d.parameter1 = Variant(kGrocer);
             d.parameter2 = Variant(kGrocer);
             return d;
         }(),
         "Null | Null"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const qint32 number = add(c.definition);
        const std::string all = settings(number);
        const QStringList fields = QString::fromStdString(all).split(QStringLiteral(" | "));
        // Positions 11 and 12 of the settings are Parameter1 and Parameter2.
        EXPECT_EQ(fields.mid(11, 2).join(QStringLiteral(" | ")).toStdString(), c.parameters);
    }

    // An edit that passes neither keeps the record and checks it again.
    const qint32 grocerActivity = count("SELECT ChartReportSubTypeNumber FROM ChartReportSubType WHERE "
                                        "ChartReportSubTypeAttr=28 AND ChartReportType=4");
    Definition comment;
    comment.comment = "weekly";
    Variant number(grocerActivity);
    ASSERT_EQ(outcome([&] { return modify(qdfMTRTEdit, &number, comment); }), "True");
    // The payee 4 is still there although the edit passed a comment alone.
    EXPECT_EQ(rows("SELECT Parameter1, Comment FROM ChartReportSubType WHERE ChartReportSubTypeNumber=?",
                   {Variant(grocerActivity)}),
              std::vector<std::string>{"4|weekly"});
    // Moving a sub-category favourite to a category drops the sub-category.
    const qint32 snacksActivity = count("SELECT ChartReportSubTypeNumber FROM ChartReportSubType WHERE "
                                        "ChartReportSubTypeAttr=29 AND Parameter2=6");
    Definition toCategory;
    // Parameter2 is not passed, which would normally keep the stored 6. A category takes
    // precedence over a sub-category, so the row ends up with 5 and Null.
    toCategory.parameter1 = Variant(kFood);
    number = Variant(snacksActivity);
    ASSERT_EQ(outcome([&] { return modify(qdfMTRTEdit, &number, toCategory); }), "True");
    EXPECT_EQ(rows("SELECT Parameter1, Parameter2 FROM ChartReportSubType WHERE ChartReportSubTypeNumber=?",
                   {Variant(snacksActivity)}),
              std::vector<std::string>{"5|Null"});
}

TEST_F(ChartReportTest, deleteRemovesExactlyTheFavourite)
{
    // The other favourite has the same settings apart from its name, so a delete that hit the
    // wrong row or too many rows would show up here or in the row count.
    const std::string theirsBefore = settings(theirs);
    const qint32 rowsBefore = count("SELECT COUNT(*) FROM ChartReportSubType");
    Variant number(mine);
    ASSERT_EQ(outcome([&] { return modify(qdfMTRTDel, &number, Definition{}); }), "True");
    EXPECT_EQ(settings(mine), "no row");
    EXPECT_EQ(settings(theirs), theirsBefore);
    EXPECT_EQ(count("SELECT COUNT(*) FROM ChartReportSubType"), rowsBefore - 1);
    // Its name is free again.
    EXPECT_EQ(outcome([&] { return modify(qdfMTRTNew, nullptr, favourite("mine")); }), "True");
}

TEST_F(ChartReportTest, everyFailedWriteLeavesTheFileAsItWas)
{
    // The edit changes the name, the range type and both dates at once, so a write that stored
    // only part of them would leave a visible mix of old and new settings.
    Definition renamed;
    renamed.name = "Renamed";
    renamed.range = qdfDRTCustomDate;
    renamed.from = Variant(QDate(2024, 1, 1));
    renamed.to = Variant(QDate(2024, 1, 2));
    const struct {
        const char *what;
        qint32 type;
        Variant number;
        Definition definition;
    } calls[] = {
        {"new", qdfMTRTNew, Variant(), about(qdfCRSTARESClassificationActivity, vNull(), Variant(kKitchen))},
        {"edit", qdfMTRTEdit, Variant(mine), renamed},
        {"delete", qdfMTRTDel, Variant(theirs), Definition{}},
    };
    for (const auto &c : calls) {
        SCOPED_TRACE(c.what);
        const int writes = expectEveryWriteFailureLeavesFileAsItWas([&] {
            // Each attempt gets its own copy, because the call may write to the number and the
            // next attempt has to start from the same value.
            Variant number = c.number;
            return modify(c.type, &number, c.definition);
        });
        // One write per call means that the whole row is stored at once, whether it is added,
        // changed or deleted.
        EXPECT_EQ(writes, 1);
        // A failed call must not leave the cursor in the middle of an edit, since the next case
        // uses the same cursor.
        EXPECT_FALSE(rec->EditMode());
    }
}

}  // namespace
