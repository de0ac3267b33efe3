// A bar chart, a pie chart and a report page drawn with the machine's real fonts, each checked
// for what a person sees and saved under the build folder's pictures/ for a person to look at.
#include "chartpicturechecks.h"
#include "qdcrfixture.h"

#include "ui/chartcontrol.h"
#include "ui/clock.h"
#include "ui/printerwidth.h"
#include "ui/reporttextbox.h"
#include "ui/scopedseam.h"

#include <QApplication>
#include <QDir>
#include <QPixmap>

#include <optional>

namespace {

// Runs chart definitions through ShowChartReport over the fixture's March 2024 books, checks what
// the widgets then show and saves a picture of each. SetUp needs the base first, since the
// standard month is written against the accounts and categories the base creates, and makes the
// picture folder before a test can save. A test adds a definition row, passes its number with the
// open definitions cursor, then shows, checks, grabs and hides the widget. The fixed clock, locale
// and date format keep the expected texts the same on each machine.
class PicturesTest : public QdcrTest {
protected:
    void SetUp() override
    {
        QdcrTest::SetUp();
        addStandardMonth();
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        cr.objQdf().SetQdfDateFormat(QStringLiteral("M/d/yyyy"));
        // Opened before a test inserts its definitions, so the lookup by number has to find rows
        // added after the cursor was made.
        definitions = db->OpenTable(QStringLiteral("ChartReportSubType"));
        ASSERT_TRUE(QDir().mkpath(QStringLiteral(CWLCR_PICTURES_DIR)));
    }
    void TearDown() override
    {
        // The cursor came from db, so it is released before the base teardown runs.
        definitions.reset();
        QdcrTest::TearDown();
    }

    // Writes one definition row and hands back its number, so the caller can pass it straight to
    // ShowChartReport. The number is stored as a 16-bit integer and the type arguments as bytes,
    // so larger values would be cut short.
    qint32 addDefinition(qint32 number, qint32 attr, qint32 chartOrReport, qint32 chartType, qint32 rangeType,
                         const char *title)
    {
        exec("INSERT INTO ChartReportSubType (ChartReportSubTypeNumber, ChartReportSubTypeAttr, ChartReportType, "
             "ChartReportSubTypeName, ChartOrReportType, ChartType, Legend, Title, DateRangeType, DateRangeExtInfo, "
             "Comment) VALUES (?, ?, 6, ?, ?, ?, -1, ?, ?, 0, '')",
             {Variant::fromInteger(qint16(number)), Variant::fromByte(quint8(attr)),
              Variant(QStringLiteral("Picture %1").arg(number)), Variant::fromByte(quint8(chartOrReport)),
              Variant::fromByte(quint8(chartType)), Variant(QString::fromUtf8(title)),
              Variant::fromByte(quint8(rangeType))});
        return number;
    }

    static void save(QWidget &widget, const char *name)
    {
        const QString path = QStringLiteral(CWLCR_PICTURES_DIR "/") + QString::fromLatin1(name);
        EXPECT_TRUE(widget.grab().save(path)) << path.toStdString();
    }
    // The chart as a person sees it (chartPictureFaults), then its picture.
    static void expectWholeAndSave(ChartControl &chart, const char *title, const char *name)
    {
        // The widget has to be shown and its pending events handled before the check, or layout
        // and painting may not have happened yet.
        chart.show();
        QApplication::processEvents();
        const QStringList faults = chartPictureFaults(chart, QString::fromUtf8(title));
        EXPECT_TRUE(faults.isEmpty()) << name << ": " << faults.join(QStringLiteral("; ")).toStdString();
        save(chart, name);
        chart.hide();
    }

    // In mid-April the previous month is March 2024, which gives the period 3/1/2024 through
    // 3/31/2024 that the report test looks for.
    ScopedClock clock{QDate(2024, 4, 15)};
    ScopedSeam<PrinterWidth> noPrinter{[] { return std::optional<double>(); }};
    std::unique_ptr<db::TableCursor> definitions;
};

TEST_F(PicturesTest, barPieAndReport)
{
    ChartControl chart;
    chart.resize(640, 420);
    const qint32 bar = addDefinition(950, qdfCRSTARESIncomeAndExpensesForLastMonth, qdfCORTChart, qdfCHTBar,
                                     qdfDRTPreviousMonth, "Income and Expenses for Last Month");
    EXPECT_FALSE(cr.ShowChartReport(db.get(), *definitions, bar, &chart, nullptr));
    // Two columns here, while the report of the same kind below also has a Net Income line.
    EXPECT_EQ(chart.ColumnCount(), 2);
    expectWholeAndSave(chart, "Income and Expenses for Last Month", "summary_bar.png");

    // The pie goes into the control that has just held the bar chart, so nothing of the earlier
    // chart may remain.
    const qint32 pie = addDefinition(951, qdfCRSTARESAssetsAndLiabilities, qdfCORTChart, qdfCHTPie,
                                     qdfDRTAllToDate, "Assets and Liabilities");
    EXPECT_FALSE(cr.ShowChartReport(db.get(), *definitions, pie, &chart, nullptr));
    expectWholeAndSave(chart, "Assets and Liabilities", "summary_pie.png");

    ReportTextBox report;
    report.resize(720, 420);
    // For a report the text box takes the last argument and the chart pointer is null, the reverse
    // of the two calls above.
    const qint32 page = addDefinition(952, qdfCRSTARESIncomeAndExpensesForLastMonth, qdfCORTReport, qdfCHTBar,
                                      qdfDRTPreviousMonth, "Income and Expenses for Last Month");
    EXPECT_FALSE(cr.ShowChartReport(db.get(), *definitions, page, nullptr, &report));
    // The page shows its title, its period and each of its rows.
    report.show();
    QApplication::processEvents();
    for (const char *text : {"Income and Expenses for Last Month", "3/1/2024 through 3/31/2024", "Income", "Expenses",
                             "Net Income"})
        EXPECT_TRUE(report.Text().contains(QString::fromLatin1(text))) << text;
    save(report, "summary_report.png");
    report.hide();
}

}  // namespace
