// The display: the definition found by its number, the parameters that count, the target
// control checked, and what every way out leaves behind: the page or chart, the cursors, the
// pointer, the lock and the error passed on. Failures are put in with the read hook of the
// database layer (the k-th read raises 3040) and with the measurer.
#include "displayfixture.h"

#include "qdcrfetch.h"
#include "qdcrreportpage.h"

#include "ui/busycursor.h"

#include <QChart>

namespace {

// Shows definitions on a real page and chart and checks the state left behind, both after success
// and after a failure at a chosen step. Most tests first draw a known report and chart, so that
// anything kept or wiped afterwards can be seen. The failing step is picked by counting reads or
// by replacing the text measurer. Smaller tests then cover the choice of parameters, the errors
// that are held back and the width of the page.
class ShowChartReportTest : public DisplayTest {
protected:
    void SetUp() override
    {
        DisplayTest::SetUp();
        // This definition and the next differ only in their target, so the same figures and titles
        // can be followed on the page and in the chart.
        lastMonthReport = addDefinition({.attr = qdfCRSTARESIncomeAndExpensesForLastMonth,
                                         .dateRangeType = qdfDRTPreviousMonth, .title = "Last Month"});
        lastMonthChart = addDefinition({.attr = qdfCRSTARESIncomeAndExpensesForLastMonth,
                                        .chartOrReport = qdfCORTChart, .dateRangeType = qdfDRTPreviousMonth,
                                        .title = "Last Month"});
    }

    // A drawing of another definition on screen before the one under test.
    void showPrevious()
    {
        // ASSERT_EQ returns from the function it stands in, which is why this helper returns void.
        ASSERT_EQ(show(lastMonthReport, nullptr, &report), 0);
        ASSERT_EQ(show(lastMonthChart, &chart, nullptr), 0);
        ASSERT_EQ(chart.ColumnCount(), 2);
        ASSERT_FALSE(report.Text().isEmpty());
        // The dump records the lock as well as the contents, so comparing it later also reveals a
        // changed lock.
        previousPage = report.dump();
    }

    // The reads of a display before its figures: the seek of the definition and the nine cursors.
    static constexpr int kReadsBeforeFigures = 10;

    qint32 lastMonthReport = 0;
    qint32 lastMonthChart = 0;
    QString previousPage;
};

TEST_F(ShowChartReportTest, aNumberNoDefinitionHasTouchesNothing)
{
    showPrevious();
    // A drawn page is locked. Unlocking it first makes visible any display that locks the page
    // before it has found the definition.
    report.SetLocked(false);
    EXPECT_EQ(show(4242, &chart, &report), 0);
    EXPECT_FALSE(report.Locked());
    // The lock set by hand is the only difference allowed. Note that replace changes previousPage
    // itself.
    EXPECT_EQ(report.dump(), previousPage.replace(QStringLiteral("locked=yes"), QStringLiteral("locked=no")));
    EXPECT_EQ(chart.ColumnCount(), 2);
    EXPECT_FALSE(BusyCursor::isBusy());
    // The failed search must leave the definitions on their primary index.
    EXPECT_EQ(definitions->Index(), QStringLiteral("PrimaryIndex"));
}

TEST_F(ShowChartReportTest, aDefinitionWithoutItsTargetControlTouchesNeither)
{
    showPrevious();
    // Counting the drawings also catches a chart that was redrawn with the same contents, which a
    // look at its data would miss.
    const int drawings = chart.drawings();
    EXPECT_EQ(show(lastMonthChart, nullptr, &report), 0);
    EXPECT_EQ(show(lastMonthReport, &chart, nullptr), 0);
    // The value 7 is neither chart nor report, so both controls stay as they are even though both
    // are passed.
    const qint32 neither = addDefinition({.attr = qdfCRSTARESIncomeAndExpenses, .chartOrReport = 7});
    EXPECT_EQ(show(neither, &chart, &report), 0);
    EXPECT_EQ(report.dump(), previousPage);
    EXPECT_EQ(chart.drawings(), drawings);
}

// Each case fails before the page or chart has its titles. What the previous drawing left must be
// gone by then, or old figures would stand under the new request.
TEST_F(ShowChartReportTest, anErrorBeforeTheControlIsPreparedEmptiesItAndReachesTheCaller)
{
    struct Case {
        const char *what;
        int failRead;           // 0: none
        qint32 dateRangeType;   // a count of 32,767 months reaches before the year 100
        long error;
    };
    // Read 1 finds the definition and reads 2 to 10 open the nine cursors, so read 5 is the fourth
    // cursor and read 10 the last. The third case fails no read: its range cannot be formed and
    // gives error 5.
    const Case cases[] = {
        {"the fourth cursor cannot be opened", 5, qdfDRTPreviousMonth, db::Err::ReadFailed},
        {"the last cursor cannot be opened", kReadsBeforeFigures, qdfDRTPreviousMonth, db::Err::ReadFailed},
        {"a date that cannot be formed", 0, qdfDRTLastSeveralMonths, 5},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        showPrevious();
        // The count of 32767 is given in every case, but the previous month ignores it; only the
        // range of several months uses it.
        const qint32 page = addDefinition({.attr = qdfCRSTARESIncomeAndExpenses, .dateRangeType = c.dateRangeType,
                                           .dateRangeExtInfo = 32767});
        const qint32 drawing = addDefinition({.attr = qdfCRSTARESIncomeAndExpenses, .chartOrReport = qdfCORTChart,
                                              .dateRangeType = c.dateRangeType, .dateRangeExtInfo = 32767});
        // Set after the definitions are stored and directly before the display, so that the count
        // covers the display's own reads.
        db::TestHooks::failReadAt(c.failRead);
        EXPECT_EQ(show(page, nullptr, &report), c.error);
        EXPECT_EQ(report.Text(), QString());
        EXPECT_TRUE(report.Locked());
        EXPECT_EQ(QdcrCursors::openCount(), 0);
        EXPECT_FALSE(BusyCursor::isBusy());

        // Set again because the display of the page has already used up the first count.
        db::TestHooks::failReadAt(c.failRead);
        EXPECT_EQ(show(drawing, &chart, nullptr), c.error);
        EXPECT_EQ(chart.RowCount(), 0);
        EXPECT_EQ(chart.ColumnCount(), 0);
        EXPECT_EQ(chart.TitleText(), QString());
        // Painting must be on again after a failure, or the control would go on showing its old
        // picture.
        EXPECT_TRUE(chart.Repaint());
        EXPECT_TRUE(chart.chart()->series().isEmpty());
        EXPECT_EQ(QdcrCursors::openCount(), 0);
        EXPECT_FALSE(BusyCursor::isBusy());
        // Switches the failure off so that showPrevious can draw in the next round.
        db::TestHooks::failReadAt(0);
    }
}

TEST_F(ShowChartReportTest, aFigureThatFailsLeavesTheTitlesAndReachesTheCaller)
{
    showPrevious();
    // The first read of the income total fails.
    db::TestHooks::failReadAt(kReadsBeforeFigures + 1);
    // Read 11 is the first one after the definition and the cursors. The titles are already on the
    // page by then, and they stay.
    EXPECT_EQ(show(lastMonthReport, nullptr, &report), db::Err::ReadFailed);
    EXPECT_EQ(report.Text(), QStringLiteral("\r\nLast Month\r\n\r\n3/1/2024 through 3/31/2024\r\n\r\n\r\n"));
    EXPECT_TRUE(report.Locked());
    // The stops and margin come from the headings and labels all the same.
    EXPECT_EQ(report.SelTabCount(), 2);
    // This is 11920 + 390, the least width of a page when no printer is known.
    EXPECT_EQ(report.RightMargin(), 12310.0);
    EXPECT_EQ(QdcrCursors::openCount(), 0);
    EXPECT_FALSE(BusyCursor::isBusy());

    db::TestHooks::failReadAt(kReadsBeforeFigures + 1);
    EXPECT_EQ(show(lastMonthChart, &chart, nullptr), db::Err::ReadFailed);
    // The previous drawing had two columns, so zero proves that they were cleared and not just
    // left undrawn.
    EXPECT_EQ(chart.RowCount(), 0);
    EXPECT_EQ(chart.ColumnCount(), 0);
    EXPECT_EQ(chart.TitleText(), QStringLiteral("Last Month"));
    EXPECT_EQ(chart.FootnoteText(), QStringLiteral("3/1/2024 through 3/31/2024"));
    EXPECT_EQ(chart.ValueAxisTitle(), QStringLiteral("in $"));   // as the last drawing left it
    // A figure that failed is no empty range: the caller shows the error, the chart no text.
    EXPECT_EQ(chart.shownNothingToDraw(), QString());
    EXPECT_TRUE(chart.Repaint());
    EXPECT_FALSE(BusyCursor::isBusy());
}

TEST_F(ShowChartReportTest, anErrorAfterTheFigureLocksThePageAndReachesTheCaller)
{
    // Starts out false, so the check at the end also fails if the measurer is never called.
    showPrevious();
    bool busyWhileMeasuring = false;
    {
        // A space of no width: the heading line cannot be padded.
        FakeMeasurer noSpace(0, 100);
        // Error 11 is division by zero: the padding is worked out from the width of a space, which
        // is 0 here. The braces end this measurer before the next one is set.
        EXPECT_EQ(show(lastMonthReport, nullptr, &report), 11);
    }
    // The titles were written before the heading line and remain, but nothing of the table follows
    // them.
    EXPECT_EQ(report.Text(), QStringLiteral("\r\nLast Month\r\n\r\n3/1/2024 through 3/31/2024\r\n\r\n\r\n"));
    EXPECT_TRUE(report.Locked());
    EXPECT_EQ(QdcrCursors::openCount(), 0);
    EXPECT_FALSE(BusyCursor::isBusy());

    // A legend label that cannot be measured, while the hourglass shows.
    TextMeasurer::setForTests([&](const QString &text, const QFont &) -> double {
        // Noted from inside the drawing, because the pointer is back to normal by the time show
        // returns.
        busyWhileMeasuring = BusyCursor::isBusy();
        if (text.startsWith(QLatin1Char('I')))
            throw CwlError(3040, QStringLiteral("no measure"));
        return 90.0 * text.size();
    });
    EXPECT_EQ(show(lastMonthChart, &chart, nullptr), 3040);
    // The measurer refers to a local variable of this test, so it has to be removed before the
    // test ends.
    TextMeasurer::reset();
    EXPECT_TRUE(busyWhileMeasuring);
    EXPECT_TRUE(chart.Repaint());
    EXPECT_EQ(QdcrCursors::openCount(), 0);
    EXPECT_FALSE(BusyCursor::isBusy());
}

TEST_F(ShowChartReportTest, attributesWithoutACaseGiveAnEmptyRepaintedChartOrPage)
{
    showPrevious();
    // None of these attributes leads to any figures. That is not an error: show returns 0 and
    // leaves an empty chart or page.
    for (const qint32 attr : {0, int(qdfCRSTAWIHAccountDetails), int(qdfCRSTAWIOUpcomingBills), int(qdfCRSTABUDMyBudget)}) {
        SCOPED_TRACE(attr);
        // Shown anew in each round, so that the check for hidden proves that this display hid it.
        report.show();
        const qint32 drawing = addDefinition({.attr = attr, .chartOrReport = qdfCORTChart, .chartType = qdfCHTPie,
                                              .legend = false});
        EXPECT_EQ(show(drawing, &chart, &report), 0);
        EXPECT_EQ(chart.RowCount(), 0);
        EXPECT_EQ(chart.ColumnCount(), 0);
        // Type and legend follow the definition even when there is no data to draw.
        EXPECT_EQ(chart.chartType(), 14);
        EXPECT_FALSE(chart.ShowLegend());
        EXPECT_TRUE(chart.Repaint());
        EXPECT_TRUE(report.isHidden());
    }
    const qint32 page = addDefinition({.attr = 0});
    EXPECT_EQ(show(page, &chart, &report), 0);
    EXPECT_EQ(report.Text(), QString());
    EXPECT_TRUE(report.Locked());
    // The reverse of the loop above: displaying a page hides the chart passed with it.
    EXPECT_TRUE(chart.isHidden());
}

TEST_F(ShowChartReportTest, onlyAReservedDefinitionTakesTheCallersParameters)
{
    struct Case {
        const char *what;
        qint32 chartReportType;
        Variant own1, own2, caller1, caller2, expected1, expected2;
    };
    // Null and missing are different values here: null is a parameter stored as empty, missing is
    // one that the caller did not pass.
    const Variant null = Variant::null();
    const Case cases[] = {
        {"reserved", qdfCRTReserved, Variant(7), null, Variant(3), Variant(4), Variant(3), Variant(4)},
        {"reserved, nothing passed", qdfCRTReserved, Variant(7), Variant(8), Variant::missing(), Variant::missing(),
         Variant::missing(), Variant::missing()},
        {"favourite", qdfCRTMyFavorites, Variant(7), null, Variant(3), Variant(4), Variant(7), null},
        {"basic", qdfCRTBasicChartReport, null, null, Variant(3), Variant(4), null, null},
    };
    // A reserved definition never falls back on its own values: with nothing passed, its 7 and 8
    // are ignored and both results are missing. The other kinds keep their own values, even null
    // ones, and ignore the caller's 3 and 4.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        QdcrDefinition definition;
        definition.chartReportType = c.chartReportType;
        definition.parameter1 = c.own1;
        definition.parameter2 = c.own2;
        const QdcrParameters used = qdcrDisplayParameters(definition, c.caller1, c.caller2);
        EXPECT_EQ(used.first, c.expected1);
        EXPECT_EQ(used.second, c.expected2);
    }
}

// QdcrFetch catches the error of the function it is given and keeps it until passOnError. Error 9,
// which the figures raise when there is nothing to show, and a cancel are dropped there; the
// others are thrown again with their number.
TEST(QdcrFetchTest, onlyNothingToShowIsKeptQuiet)
{
    struct Case {
        long error;
        bool passedOn;
    };
    const Case cases[] = {{9, false}, {qdfENCancel, false}, {94, true}, {6, true}, {3040, true}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.error);
        const QdcrFetch fetch([&] { throw CwlError(c.error, QStringLiteral("figure")); });
        // Also false for the two quiet errors, so a caller can tell that there are no figures even
        // though passOnError throws nothing.
        EXPECT_FALSE(fetch.succeeded());
        EXPECT_EQ(errorOf([&] { fetch.passOnError(); }), c.passedOn ? c.error : 0);
    }
    const QdcrFetch fine([] {});
    EXPECT_TRUE(fine.succeeded());
}

class ReportWidthTest : public DisplayTest {};

// The margin is the larger of two widths: the printer's plus 390, or the table's own. The wide
// table needs 12000 + 195 + 500 + 2 * 283.5 + 390 = 13652, more than the 12630 of letter paper, so
// the printer makes no difference to it.
TEST_F(ReportWidthTest, thePageIsNeverNarrowerThanThePrinterPlus390)
{
    struct Case {
        const char *what;
        // Without a value there is no printer, and 11920 takes the place of its width.
        std::optional<double> printer;
        std::vector<float> widths;
        double margin;
    };
    const Case cases[] = {
        {"no printer, narrow table", std::nullopt, {860, 780}, 12310},
        {"letter printer, narrow table", 12240.0, {860, 780}, 12630},
        {"no printer, wide table", std::nullopt, {12000, 500}, 12000 + 195 + 500 + 283.5 + 283.5 + 390},
        {"letter printer, wide table", 12240.0, {12000, 500}, 13652},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        ScopedSeam<PrinterWidth> printer([&] { return c.printer; });
        // Has to run before the page is laid out, since it sets the report width that serves as
        // the lower limit.
        qdcrPrepareReport(cr, report);
        EXPECT_EQ(cr.sngReportWidth, float(c.printer.value_or(11920) + 390));
        QdcrReportPage page(cr, report);
        page.layOut(c.widths, {false, true});
        EXPECT_EQ(report.RightMargin(), c.margin);
        // The first stop lies after the left edge of 283.5, the first column and a gap of 195: for
        // a column of 860 that is 1338.5. It does not depend on the printer.
        EXPECT_EQ(report.SelTabs(1), 283.5 + c.widths[0] + 195);
    }
}

}  // namespace
