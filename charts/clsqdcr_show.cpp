// ShowChartReport: one stored definition drawn into a chart or written into a report page.
#include "clsqdcr.h"

#include "qdcrbalancememo.h"
#include "qdcrwidthmemo.h"
#include "qdcrcases.h"
#include "qdcrchartframe.h"
#include "qdcrdaterange.h"
#include "qdcrdisplay.h"
#include "qdcrreportpage.h"
#include "qdcrsummaries.h"

#include "qdfchartenums.h"

#include "ui/busycursor.h"
#include "ui/chartcontrol.h"
#include "ui/clock.h"
#include "ui/reporttextbox.h"

#include <QCoreApplication>
#include <utility>

namespace {

// The count is shared by every QdcrCursors object: open() raises it and closeAll() lowers it
// through the returned reference.
int &openCursors()
{
    static int count = 0;
    return count;
}

// What every way out of a display gives back: the pointer, a locked page, a drawn chart.
class DisplayGuard {
public:
    // Either pointer may be null and is then skipped at the end. The guard owns neither control,
    // so both must outlive it.
    DisplayGuard(ChartControl *chart, ReportTextBox *page) : m_chart(chart), m_page(page) {}
    ~DisplayGuard()
    {
        // An exception leaving a destructor ends the program, and this one also runs while a
        // failed display unwinds, so errors from the controls stop here.
        try {
            if (m_page)
                m_page->SetLocked(true);
            if (m_chart)
                m_chart->SetRepaint(true);
        } catch (...) {
        }
    }
    DisplayGuard(const DisplayGuard &) = delete;
    DisplayGuard &operator=(const DisplayGuard &) = delete;

private:
    // Members are destroyed after the destructor's body, so the busy pointer lasts until the page
    // is locked or the chart repaints again.
    BusyCursor m_busy;
    ChartControl *m_chart;
    ReportTextBox *m_page;
};

// An error before the control is prepared must not leave the previous definition's drawing on
// screen as if it were this one's.
void emptyTarget(ChartControl *chart, ReportTextBox *page)
{
    // The page is unlocked for the clearing, and a chart stops repainting below; the guard in
    // ShowChartReport reverses both on the way out.
    if (page) {
        page->SetLocked(false);
        page->SetText(QString());
    }
    if (chart) {
        chart->SetRepaint(false);
        chart->SetRowCount(0);
        chart->SetColumnCount(0);
        chart->SetTitleText(QString());
        chart->SetFootnoteText(QString());
        chart->setNothingToDrawText(QString());
    }
}

// One handler serves the whole program; it stays empty until setHandler() stores one.
QdcrAddedCase::Handler &addedCase()
{
    static QdcrAddedCase::Handler handler;
    return handler;
}

}  // namespace

// Returns the handler that was in place, so that a caller can put it back afterwards.
QdcrAddedCase::Handler QdcrAddedCase::setHandler(Handler handler)
{
    return std::exchange(addedCase(), std::move(handler));
}

bool QdcrAddedCase::run(clsQdcr &cr, const QdcrDisplay &display, ChartControl *chart, ReportTextBox *page)
{
    // The handler is tested before the call because an empty one has nothing to run; the result is
    // then false.
    return addedCase() && addedCase()(cr, display, chart, page);
}

QdcrDefinition QdcrDefinition::read(const db::TableCursor &row)
{
    // Fields come from the row the cursor stands on, so the caller must have found the row before
    // calling read().
    const auto field = [&](const char *name) { return row.Fields(QString::fromLatin1(name)); };
    QdcrDefinition d;
    d.legend = field("Legend").toBool();
    d.chartOrReportType = field("ChartOrReportType").toLong();
    d.attr = field("ChartReportSubTypeAttr").toLong();
    d.chartType = field("ChartType").toLong();
    d.dateRangeExtInfo = field("DateRangeExtInfo").toLong();
    d.dateRangeType = field("DateRangeType").toLong();
    d.title = field("Title").toString();
    d.chartReportType = field("ChartReportType").toLong();
    // The parameters and dates stay Variants, unconverted; the dates become a range only in
    // qdcrResolveDateRange.
    d.parameter1 = field("Parameter1");
    d.parameter2 = field("Parameter2");
    d.fromDate = field("FromDate");
    d.toDate = field("ToDate");
    return d;
}

QdcrParameters qdcrDisplayParameters(const QdcrDefinition &definition, const Variant &varParameter1,
                                     const Variant &varParameter2)
{
    // For this type the caller's parameters count and the stored ones are ignored; for every other
    // type it is the reverse.
    if (definition.chartReportType == qdfCRTReserved)
        return {varParameter1, varParameter2};
    return {definition.parameter1, definition.parameter2};
}

QdcrCursors::QdcrCursors(db::Database *dbQdf)
{
    // The destructor does not run for an object whose constructor throws, so the tables opened so
    // far are closed here. If the fourth open fails, three cursors are closed and the count drops
    // by three.
    try {
        openAll(dbQdf);
    } catch (...) {
        closeAll();
        throw;
    }
}

void QdcrCursors::openAll(db::Database *dbQdf)
{
    open(recAccount, dbQdf, "Account");
    open(recAccountItem, dbQdf, "AccountItem");
    open(recAccountItemType, dbQdf, "AccountItemType");
    open(recCategory, dbQdf, "Category");
    open(recClassification, dbQdf, "Classification");
    open(recClassificationItem, dbQdf, "ClassificationItem");
    open(recClassificationSubItem, dbQdf, "ClassificationSubItem");
    open(recPayee, dbQdf, "Payee");
    open(recSubCategory, dbQdf, "SubCategory");
}

QdcrCursors::~QdcrCursors()
{
    closeAll();
}

void QdcrCursors::closeAll()
{
    for (auto *cursor : {&recAccount, &recAccountItem, &recAccountItemType, &recCategory, &recClassification,
                         &recClassificationItem, &recClassificationSubItem, &recPayee, &recSubCategory}) {
        // Null cursors are skipped, which lets this run after a partial opening; the reset makes a
        // second call do nothing, so no cursor is counted down twice.
        if (*cursor) {
            (*cursor)->Close();
            cursor->reset();
            --openCursors();
        }
    }
}

void QdcrCursors::open(std::unique_ptr<db::TableCursor> &cursor, db::Database *dbQdf, const char *table)
{
    // The count goes up only once OpenTable has returned. If it throws, the cursor stays null and
    // closeAll() leaves the count alone for it.
    cursor = dbQdf->OpenTable(QString::fromLatin1(table));
    ++openCursors();
}

int QdcrCursors::openCount()
{
    return openCursors();
}

bool clsQdcr::ShowChartReport(db::Database *dbQdf, db::TableCursor &recChartReportSubType,
                              qint32 lngChartReportSubTypeNumber, ChartControl *objChart, ReportTextBox *objReport,
                              const Variant &varParameter1, const Variant &varParameter2)
{
    // The day is read once, so the whole date range is resolved against the same day even if
    // midnight passes meanwhile.
    const QDate today = Clock::today();

    recChartReportSubType.SetIndex(QStringLiteral("PrimaryIndex"));
    recChartReportSubType.Seek({Variant::fromLong(lngChartReportSubTypeNumber)});
    if (recChartReportSubType.NoMatch())
        return false;

    QdcrDisplay display;
    display.dbQdf = dbQdf;
    display.definition = QdcrDefinition::read(recChartReportSubType);
    const QdcrDefinition &definition = display.definition;
    display.parameters = qdcrDisplayParameters(definition, varParameter1, varParameter2);

    const bool chart = definition.chartOrReportType == qdfCORTChart;
    const bool report = definition.chartOrReportType == qdfCORTReport;
    // Only the control that the definition's own kind needs must be given. This return comes
    // before the guard exists, so neither control has been touched.
    if ((chart && !objChart) || (report && !objReport) || (!chart && !report))
        return false;

    DisplayGuard guard(chart ? objChart : nullptr, report ? objReport : nullptr);
    // Nothing writes while a display runs: each balance it needs is computed once.
    const QdcrBalanceMemo balances;
    // Nor does the report font change: each text is measured once.
    const QdcrWidthMemo widths;
    // Let the hourglass show; nothing the user does runs meanwhile, so the file stays open.
    if (chart)
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);

    // Declared outside the try block because display.cursors is a plain pointer that the drawing
    // calls below still use. Being declared after the guard, the cursors are closed before the
    // page is locked or the chart repaints.
    std::unique_ptr<QdcrCursors> cursors;
    // Only errors up to the preparation of the control empty it; one thrown by the drawing further
    // down passes through without emptyTarget().
    try {
        const QdcrDateRange range = qdcrResolveDateRange(definition.dateRangeType, definition.dateRangeExtInfo,
                                                         definition.fromDate, definition.toDate, today);
        display.fromDate = range.from;
        display.toDate = range.to;
        cursors = std::make_unique<QdcrCursors>(dbQdf);
        display.cursors = cursors.get();
        if (chart)
            qdcrPrepareChart(*objChart, definition.legend, definition.chartType);
        else
            qdcrPrepareReport(*this, *objReport);
    } catch (...) {
        emptyTarget(chart ? objChart : nullptr, report ? objReport : nullptr);
        throw;
    }

    if (chart) {
        // A summary is decided by the attribute alone. Otherwise each group is tried in turn until
        // one returns true, and the added handler gets its chance only when all have declined.
        if (qdcrIsSummary(definition.attr))
            qdcrSummaryChart(*this, display, *objChart);
        else if (!qdcrListChart(*this, display, *objChart) && !qdcrHistoryChart(*this, display, *objChart) &&
                 !qdcrWriterChart(*this, display, *objChart))
            QdcrAddedCase::run(*this, display, objChart, nullptr);
        // A chart that found nothing to draw says so, as its report would, rather than stand
        // as a blank white area.
        if (objChart->RowCount() == 0 || objChart->ColumnCount() == 0)
            objChart->setNothingToDrawText(
                QdcrReportPage::nothingToReportText(*this, display.fromDate, display.toDate));
        // The other control is handed on as the caller gave it and may be null, since only the
        // chart was checked above.
        qdcrFinishChart(*objChart, objReport);
    } else {
        // The same order as for charts, with one more group, the tables, tried between the lists
        // and the histories.
        if (qdcrIsSummary(definition.attr))
            qdcrSummaryReport(*this, display, *objReport);
        else if (!qdcrListReport(*this, display, *objReport) && !qdcrTableReport(*this, display, *objReport) &&
                 !qdcrHistoryReport(*this, display, *objReport) && !qdcrWriterReport(*this, display, *objReport))
            QdcrAddedCase::run(*this, display, nullptr, objReport);
        qdcrFinishReport(*objReport, objChart);
    }
    return false;
}
