// Every built-in definition of a small generated book, one of every kind, the reserved rows
// included, opened through the dispatcher as a chart and as a report into real controls: none
// may raise or leave cursors open; a report fills its page, and a kind that can be a chart draws
// at least one series or says in its plot why there is nothing to draw.
#include "../benchmarks/chartdisplays.h"
#include "bookgenerator.h"

#include "clsqdf.h"
#include "qdcrdisplay.h"
#include "qdfaccesskey.h"
#include "qdfbuiltinchartreports.h"

#include "ui/clock.h"
#include "ui/messagebox.h"

#include <QChart>
#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <set>

namespace {

// A kind with a default chart type; the others are reports only.
bool canBeChart(qint32 attr)
{
    const QdfBuiltInChartReport *kind = FindQdfBuiltInChartReport(attr);
    return kind && kind->chartType != qdfCHTNone;
}

TEST(AllDefinitionsTest, everyBuiltInOpensAsChartAndAsReport)
{
    const QDir memory(QStringLiteral("/dev/shm"));
    QTemporaryDir folder(memory.exists() ? memory.filePath(QStringLiteral("cwl_alldefs-XXXXXX"))
                                         : QDir::temp().filePath(QStringLiteral("cwl_alldefs-XXXXXX")));
    ASSERT_TRUE(folder.isValid());
    const QString path = folder.filePath(QStringLiteral("book.cwl"));
    generateBook(path, QString(), 20241216, 800);

    const MessageBox::Handler previous = MessageBox::setHandler(
        [](const MessageRequest &request) { return request.defaultAnswer(); });
    {
        clsQdf qdf;
        std::shared_ptr<db::Database> database =
            qdf.OpenQdf(path, QString::fromLatin1(kQdfAccessKey), qdfFTVOTByDate);
        ASSERT_TRUE(database);
        const chartdisplays::Records records = chartdisplays::prepare(*database);
        ScopedClock clock(records.lastDay);
        const std::vector<chartdisplays::Definition> definitions = chartdisplays::builtIns(*database);
        std::set<qint32> attributes;
        for (const chartdisplays::Definition &d : definitions)
            attributes.insert(d.attr);
        EXPECT_EQ(attributes.size(), QdfBuiltInChartReports().size());

        clsQdcr cr;
        ChartControl chart;
        ReportTextBox report;
        chart.resize(600, 400);
        std::unique_ptr<db::TableCursor> cursor = database->OpenTable(QStringLiteral("ChartReportSubType"));
        for (const qint32 form : {qint32(qdfCORTChart), qint32(qdfCORTReport)}) {
            chartdisplays::showAllAs(*database, form);
            for (const chartdisplays::Definition &d : definitions) {
                const int drawingsBefore = chart.drawings();
                try {
                    chartdisplays::show(cr, database.get(), *cursor, d, records,
                                        form == qdfCORTChart ? &chart : nullptr,
                                        form == qdfCORTReport ? &report : nullptr);
                } catch (const CwlError &e) {
                    ADD_FAILURE() << "definition " << d.number << " (attribute " << d.attr << ", form " << form
                                  << "): " << e.number() << " " << e.description().toStdString();
                }
                EXPECT_EQ(QdcrCursors::openCount(), 0) << d.number;
                if (form == qdfCORTReport) {
                    EXPECT_FALSE(report.Text().isEmpty()) << "an empty page for attribute " << d.attr;
                } else if (canBeChart(d.attr)) {
                    EXPECT_GT(chart.drawings(), drawingsBefore) << "no drawing for attribute " << d.attr;
                    EXPECT_TRUE(!chart.chart()->series().isEmpty() || !chart.shownNothingToDraw().isEmpty())
                        << "a chart with no series and no word why, for attribute " << d.attr;
                }
            }
        }
        cursor.reset();
        qdf.CloseQdf(database.get());
    }
    MessageBox::setHandler(previous);
}

}  // namespace
