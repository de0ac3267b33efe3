// Tests of ChartControl on its model and on the chart it builds: the table and its labels, one
// drawing when Repaint turns True, a bar set or a line per column, a pie of row 1, unique
// category labels, and what a new drawing keeps of the last.
#include "ui/chartcontrol.h"
#include "ui/twips.h"
#include "variant/cwlerror.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QLegend>
#include <QLineSeries>
#include <QPieSeries>
#include <QPieSlice>
#include <QTest>
#include <QValueAxis>

class ChartControlTest : public QObject {
    Q_OBJECT

private:
    // Two rows ("Jan", "Jan" again, as a balance history repeats a date) by three columns.
    static void fill(ChartControl &chart)
    {
        chart.SetRepaint(false);
        chart.SetChartData({{1, 2, 3}, {4, 5, 6}});
        chart.SetRow(1);
        chart.SetRowLabel(QStringLiteral("Jan"));
        chart.SetRow(2);
        chart.SetRowLabel(QStringLiteral("Jan"));
        const char *names[] = {"Cash", "Bank", "Card"};
        for (int c = 1; c <= 3; ++c) {
            chart.SetColumn(c);
            chart.SetColumnLabel(QString::fromLatin1(names[c - 1]));
        }
        chart.SetValueAxisTitle(QStringLiteral("$1"));
        chart.SetTitleText(QStringLiteral("Title"));
        chart.SetFootnoteText(QStringLiteral("Up to 4/15/2024"));
    }

    static QBarCategoryAxis *categories(QChart *chart)
    {
        const auto axes = chart->axes(Qt::Horizontal);
        return axes.isEmpty() ? nullptr : qobject_cast<QBarCategoryAxis *>(axes.first());
    }

private slots:
    void init() { Twips::setPerPixelForTests(15, 15); }
    void cleanup() { Twips::resetPerPixel(); }

    void aSingleRowWithoutLabelShowsNoCategoryNumber()
    {
        ChartControl chart;
        chart.SetRepaint(false);
        chart.SetChartData({{3525, 1600}});
        chart.SetRepaint(true);
        QCOMPARE(categories(chart.chart())->categories(), QStringList{QString(QChar(0x200B))});
        QCOMPARE(chart.RowLabels(), QStringList{QString()});
    }

    void drawsOnceWhenRepaintTurnsOn()
    {
        ChartControl chart;
        const int before = chart.drawings();
        fill(chart);
        QCOMPARE(chart.drawings(), before);
        chart.SetRepaint(true);
        QCOMPARE(chart.drawings(), before + 1);
        chart.SetRepaint(true);
        QCOMPARE(chart.drawings(), before + 1);
        QCOMPARE(chart.chart()->title(), QStringLiteral("Title"));
    }

    void barChartHasOneSetPerColumnOverUniqueCategories()
    {
        ChartControl chart;
        fill(chart);
        chart.SetChartType(ChartControl::Bar2d);
        chart.SetRepaint(true);
        const auto series = chart.chart()->series();
        QCOMPARE(series.size(), 1);
        auto *bars = qobject_cast<QBarSeries *>(series.first());
        QVERIFY(bars);
        QCOMPARE(bars->count(), 3);
        QCOMPARE(bars->barSets().at(1)->label(), QStringLiteral("Bank"));
        QCOMPARE(bars->barSets().at(1)->at(1), 5.0);
        QBarCategoryAxis *axis = categories(chart.chart());
        QVERIFY(axis);
        QCOMPARE(axis->count(), 2);   // the repeated label is not dropped
        QCOMPARE(axis->categories(), (QStringList{QStringLiteral("Jan"), QStringLiteral("Jan") + QChar(0x200B)}));
        QCOMPARE(chart.RowLabels(), (QStringList{QStringLiteral("Jan"), QStringLiteral("Jan")}));
        const auto values = chart.chart()->axes(Qt::Vertical);
        QCOMPARE(values.size(), 1);
        QCOMPARE(values.first()->titleText(), QStringLiteral("$1"));
    }

    void lineChartHasOneLinePerColumn()
    {
        ChartControl chart;
        fill(chart);
        chart.SetChartType(ChartControl::Line2d);
        chart.SetRepaint(true);
        const auto series = chart.chart()->series();
        QCOMPARE(series.size(), 3);
        auto *line = qobject_cast<QLineSeries *>(series.at(2));
        QVERIFY(line);
        QCOMPARE(line->name(), QStringLiteral("Card"));
        QCOMPARE(line->count(), 2);
        QCOMPARE(line->at(1), QPointF(1, 6));
        QCOMPARE(categories(chart.chart())->count(), 2);
    }

    void pieChartShowsRowOneOneSlicePerColumn()
    {
        ChartControl chart;
        fill(chart);
        chart.SetChartType(ChartControl::Pie2d);
        chart.SetShowLegend(false);
        chart.SetRepaint(true);
        const auto series = chart.chart()->series();
        QCOMPARE(series.size(), 1);
        auto *pie = qobject_cast<QPieSeries *>(series.first());
        QVERIFY(pie);
        QCOMPARE(pie->count(), 3);
        QCOMPARE(pie->slices().at(2)->label(), QStringLiteral("Card"));
        QCOMPARE(pie->slices().at(2)->value(), 3.0);
        QVERIFY(!chart.chart()->legend()->isVisible());
    }

    void newDrawingStartsEmptyButKeepsAxisTitleAndFonts()
    {
        ChartControl chart;
        fill(chart);
        QFont legend(QStringLiteral("DejaVu Sans"), 7);
        chart.SetLegendFont(legend);
        chart.SetRepaint(true);
        chart.SetRepaint(false);
        chart.SetRowCount(0);
        chart.SetColumnCount(0);
        chart.SetRepaint(true);
        QCOMPARE(chart.RowCount(), 0);
        QCOMPARE(chart.ColumnCount(), 0);
        QVERIFY(chart.chart()->series().isEmpty());
        QCOMPARE(chart.ValueAxisTitle(), QStringLiteral("$1"));
        QCOMPARE(chart.LegendFont(), legend);
        QCOMPARE(chart.chart()->legend()->font(), legend);
    }

    void tableAndLabelsReadBackAndRefuseOutOfRange()
    {
        ChartControl chart;
        chart.resize(600, 400);
        QCOMPARE(chart.Width(), 9000.0);
        chart.SetRowCount(2);
        chart.SetColumnCount(3);
        QCOMPARE(chart.Data(2, 3), 0.0);
        chart.SetChartData({{1.5, 2.5}});
        QCOMPARE(chart.RowCount(), 1);
        QCOMPARE(chart.ColumnCount(), 2);
        QCOMPARE(chart.Data(1, 2), 2.5);
        chart.SetColumn(2);
        chart.SetColumnLabel(QStringLiteral("B"));
        QCOMPARE(chart.ColumnLabel(), QStringLiteral("B"));
        QCOMPARE(chart.ColumnLabels(), (QStringList{QString(), QStringLiteral("B")}));
        bool raised = false;
        try {
            chart.SetColumn(3);
        } catch (const CwlError &e) {
            raised = e.number() == 380;
        }
        QVERIFY(raised);
    }

    void uniqueLabelsSuffixEachRepeatAndFillEmptyOnes()
    {
        const QString z(QChar(0x200B));
        QCOMPARE(ChartControl::uniqueLabels({"a", "b", "a", "a", "", ""}),
                 (QStringList{"a", "b", "a" + z, "a" + z + z, z, z + z}));
    }
};

QTEST_MAIN(ChartControlTest)
#include "tst_chartcontrol.moc"
