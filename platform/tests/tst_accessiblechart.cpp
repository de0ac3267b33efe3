// The chart as a screen reader reads it through Qt's accessibility interfaces: an image named by
// its title whose description says what it shows, series by series, with no inner parts of its
// own; and an interface that goes with its chart.
#include "ui/accessiblechart.h"
#include "ui/chartcontrol.h"

#include <QAccessible>
#include <QTest>

#include <cmath>
#include <limits>
#include <vector>

namespace {

// One table for a ChartControl, as the tests here hand it to fill(): each inner vector is a row,
// with one figure per column. A label list may be empty, and fill() then leaves those labels
// unset. The data-driven test compares the description read for such a table with a whole
// sentence, while the later tests follow one interface through changes and through its chart's
// deletion.
struct Table {
    std::vector<std::vector<double>> rows;
    QStringList rowLabels;
    QStringList columnLabels;
};

void fill(ChartControl &chart, int type, const Table &table)
{
    // Repaint stays off until the table and its labels are complete, so the chart is drawn from
    // the finished table and not from a half-labelled one.
    chart.SetRepaint(false);
    chart.SetChartType(type);
    // The data goes in before the labels because SetRow and SetColumn select, counting from 1, a
    // row or column the table must already have.
    chart.SetChartData(table.rows);
    for (int r = 0; r < table.rowLabels.size(); ++r) {
        chart.SetRow(r + 1);
        chart.SetRowLabel(table.rowLabels.at(r));
    }
    for (int c = 0; c < table.columnLabels.size(); ++c) {
        chart.SetColumn(c + 1);
        chart.SetColumnLabel(table.columnLabels.at(c));
    }
    chart.SetRepaint(true);
}

}  // namespace

// Lets a Table travel through addColumn and QFETCH as a QVariant. The macro has to stand at global
// scope, outside the unnamed namespace.
Q_DECLARE_METATYPE(Table)

class AccessibleChartTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { AccessibleChart::install(); }

    void readsAsAnImageOfWhatItShows_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<Table>("table");
        QTest::addColumn<QString>("footnote");
        QTest::addColumn<QString>("description");
        // NaN marks a cell without a figure, which must read as "no figure" and not as 0.
        const double none = std::numeric_limits<double>::quiet_NaN();
        // Columns are the series and rows the categories, so Income reads down the first column:
        // 120, then 90. Whole amounts read without cents, and 80.5 gets two decimals.
        QTest::newRow("bars of two series")
            << int(ChartControl::Bar2d)
            << Table{{{120, 80.5}, {90, none}}, {"January", "February"}, {"Income", "Spending"}}
            << QString("Up to 2/28/2026")
            << "Bar chart of 2 series. Income: January 120, February 90. Spending: January 80.50, February no "
               "figure. Up to 2/28/2026.";
        QTest::newRow("bars of one unnamed series")
            << int(ChartControl::Bar2d) << Table{{{5}, {-7.25}}, {"Cash", "Card"}, {}} << QString()
            << "Bar chart: Cash 5, Card -7.25.";
        // With a single unlabelled row, the column labels name the figures in one list, as the row
        // labels do for a single column.
        QTest::newRow("bars of one unnamed row")
            << int(ChartControl::Bar2d) << Table{{{386647.12, 174990.64}}, {}, {"Assets", "Liabilities"}}
            << QString() << "Bar chart: Assets 386,647.12, Liabilities 174,990.64.";
        // Slices of both signs each name their side; the zero has none.
        QTest::newRow("a pie of both signs")
            << int(ChartControl::Pie2d) << Table{{{300, -120, 0}}, {""}, {"Salary", "Food", "Other"}} << QString()
            << "Pie chart of 3 slices: Salary (above zero) 300, Food (below zero) -120, Other 0.";
        Table prices;
        for (int day = 0; day < 40; ++day) {
            // The index counts from 0 and the labels from 1: the low at index 12 reads as day 13,
            // the high at index 30 as day 31.
            prices.rows.push_back({day == 12 ? 2.5 : day == 30 ? 19.75 : 10.0});
            prices.rowLabels << QStringLiteral("day %1").arg(day + 1);
        }
        prices.columnLabels << "Beta";
        QTest::newRow("a line of many points")
            << int(ChartControl::Line2d) << prices << QString()
            << "Line chart of 1 series. Beta: 40 points from day 1 to day 40, lowest 2.50 at day 13, highest 19.75 "
               "at day 31, last 10 at day 40.";
    }

    void readsAsAnImageOfWhatItShows()
    {
        QFETCH(int, type);
        QFETCH(Table, table);
        QFETCH(QString, footnote);
        ChartControl chart;
        chart.resize(500, 300);
        chart.SetTitleText(QStringLiteral("Income and Spending"));
        chart.SetFootnoteText(footnote);
        fill(chart, type, table);
        QAccessibleInterface *reading = QAccessible::queryAccessibleInterface(&chart);
        QVERIFY(reading);
        QCOMPARE(reading->role(), QAccessible::Graphic);
        QCOMPARE(reading->text(QAccessible::Name), QStringLiteral("Income and Spending"));
        // QTEST compares with the "description" column of the current data row.
        QTEST(reading->text(QAccessible::Description), "description");
        // Its view, legend and footnote are the chart's drawing, not controls of their own.
        QCOMPARE(reading->childCount(), 0);
    }

    // Without a title the owner's name for it; without figures the text shown in their place; and
    // a new table is read at once.
    void readsWhatItHasNow()
    {
        ChartControl chart;
        chart.setAccessibleName(QStringLiteral("Chart of the day"));
        chart.setNothingToDrawText(QStringLiteral("There are no transactions to chart."));
        chart.SetRepaint(true);
        QAccessibleInterface *reading = QAccessible::queryAccessibleInterface(&chart);
        QCOMPARE(reading->text(QAccessible::Name), QStringLiteral("Chart of the day"));
        QCOMPARE(reading->text(QAccessible::Description), QStringLiteral("There are no transactions to chart."));
        // The interface obtained before the table existed is asked again, so a description kept
        // from the first reading would fail here.
        fill(chart, ChartControl::Bar2d, Table{{{3}}, {"Food"}, {}});
        QCOMPARE(reading->text(QAccessible::Description), QStringLiteral("Bar chart: Food 3."));
        chart.SetTitleText(QStringLiteral("Spending"));
        QCOMPARE(reading->text(QAccessible::Name), QStringLiteral("Spending"));
    }

    void interfaceGoesWithItsChart()
    {
        auto *chart = new ChartControl();
        QAccessibleInterface *reading = QAccessible::queryAccessibleInterface(chart);
        QVERIFY(reading);
        // The id is taken while the chart lives, since the pointer must not be used after the
        // delete; looking the id up must then find nothing.
        const QAccessible::Id id = QAccessible::uniqueId(reading);
        delete chart;
        QCOMPARE(QAccessible::accessibleInterface(id), nullptr);
    }
};

QTEST_MAIN(AccessibleChartTest)
#include "tst_accessiblechart.moc"
