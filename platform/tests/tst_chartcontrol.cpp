// Tests of ChartControl on its model and on the chart it builds: the table and its labels, one
// drawing when Repaint turns True, a bar set or a line per column, a pie of row 1, unique
// category labels, and what a new drawing keeps of the last.
#include "ui/chartcontrol.h"
#include "ui/chartlegend.h"
#include "ui/chartpalette.h"
#include "ui/twips.h"
#include "variant/cwlerror.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QLegend>
#include <QLineSeries>
#include <QPieSeries>
#include <QCategoryAxis>
#include <QChartView>
#include <QDate>
#include <QGraphicsScene>
#include <QGraphicsTextItem>
#include <QHash>
#include <QLabel>
#include <QMap>
#include <QPieSlice>
#include <QSignalSpy>
#include <QTest>
#include <QValueAxis>
#include <QRegularExpression>
#include <QSet>

#include <cmath>
#include <functional>
#include <vector>

class ChartControlTest : public QObject {
    Q_OBJECT

private:
    // Two rows ("Jan", "Jan" again, as a balance history repeats a date) by three columns.
    // Two figures, as two points of a line or two bars of one row, on a 600 x 400 control.
    static void drawTwoFigures(ChartControl &chart, bool line, double first, double second)
    {
        chart.resize(600, 400);
        chart.SetRepaint(false);
        if (line)
            chart.SetChartType(ChartControl::Line2d);
        chart.SetChartData(line ? std::vector<std::vector<double>>{{first}, {second}}
                                : std::vector<std::vector<double>>{{first, second}});
        chart.SetRepaint(true);
    }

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
    // The labels of a line chart's axis, each standing on its point's value.
    static QCategoryAxis *pointLabels(QChart *chart)
    {
        const auto axes = chart->axes(Qt::Horizontal);
        return axes.isEmpty() ? nullptr : qobject_cast<QCategoryAxis *>(axes.first());
    }
    // Pixels other than white in the strip under the plot area, where the axis labels are.
    static int inkUnderThePlot(ChartControl &chart)
    {
        const QImage image = chart.grab().toImage();
        const QRectF plot = chart.chart()->plotArea();
        int ink = 0;
        for (int y = int(plot.bottom()) + 6; y < int(plot.bottom()) + 22 && y < image.height(); ++y)
            for (int x = int(plot.left()); x < int(plot.right()); ++x)
                if (image.pixelColor(x, y).lightness() < 160)
                    ++ink;
        return ink;
    }

    // One row of count figures (value(c) each), labelled "Entry 1" and on, drawn as type.
    static void drawEntries(ChartControl &chart, int type, int count, const std::function<double(int)> &value)
    {
        chart.SetRepaint(false);
        chart.SetChartType(type);
        std::vector<double> row;
        for (int c = 1; c <= count; ++c)
            row.push_back(value(c));
        chart.SetChartData(type == ChartControl::Line2d ? std::vector<std::vector<double>>{row, row}
                                                        : std::vector<std::vector<double>>{row});
        for (int c = 1; c <= count; ++c) {
            chart.SetColumn(c);
            chart.SetColumnLabel(QStringLiteral("Entry %1").arg(c));
        }
        chart.SetRepaint(true);
    }

    // The colours of the bars, lines or slices, in their order.
    static QList<QColor> drawnColours(const ChartControl &chart)
    {
        QList<QColor> colours;
        for (QAbstractSeries *series : chart.chart()->series()) {
            if (auto *pie = qobject_cast<QPieSeries *>(series))
                for (QPieSlice *slice : pie->slices())
                    colours << slice->color();
            else if (auto *bars = qobject_cast<QBarSeries *>(series))
                for (QBarSet *set : bars->barSets())
                    colours << set->color();
            else if (auto *line = qobject_cast<QLineSeries *>(series))
                colours << line->pen().color();
        }
        return colours;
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
        QCategoryAxis *axis = pointLabels(chart.chart());
        QVERIFY(axis);
        QCOMPARE(axis->categoriesLabels(), (QStringList{QStringLiteral("Jan"), QStringLiteral("Jan") + QChar(0x200B)}));
        QCOMPARE(axis->endValue(axis->categoriesLabels().at(1)), 1.0);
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

    // A real click lands on the view's viewport or on the footnote, not on the control: each
    // release is reported once, in the control's coordinates, whichever part it landed on.
    void mouseUpOnAnyPartIsReportedOnceByTheControl()
    {
        ChartControl chart;
        fill(chart);
        chart.SetRepaint(true);
        chart.resize(500, 300);
        chart.show();
        QVERIFY(QTest::qWaitForWindowExposed(&chart));
        QSignalSpy ups(&chart, &ChartControl::MouseUp);
        QWidget *viewport = chart.findChild<QChartView *>()->viewport();
        auto *footnote = chart.findChild<QLabel *>();
        QVERIFY(footnote && footnote->isVisible());
        struct Case {
            QWidget *part;
            Qt::MouseButton button;
            QPoint at;
        };
        const Case cases[] = {
            {viewport, Qt::RightButton, QPoint(40, 30)},
            {viewport, Qt::LeftButton, QPoint(250, 150)},
            {footnote, Qt::RightButton, QPoint(5, 3)},
            {&chart, Qt::RightButton, QPoint(7, 8)},
        };
        for (const Case &c : cases) {
            ups.clear();
            QTest::mouseClick(c.part, c.button, Qt::ShiftModifier, c.at);
            QCOMPARE(ups.size(), 1);
            QCOMPARE(ups.first().at(0).value<Qt::MouseButton>(), c.button);
            QCOMPARE(ups.first().at(1).value<Qt::KeyboardModifiers>(), Qt::KeyboardModifiers(Qt::ShiftModifier));
            QCOMPARE(ups.first().at(2).toPoint(), chart.mapFromGlobal(c.part->mapToGlobal(c.at)));
        }
        // Two clicks, two reports.
        ups.clear();
        QTest::mouseClick(viewport, Qt::RightButton, {}, QPoint(40, 30));
        QTest::mouseClick(viewport, Qt::RightButton, {}, QPoint(40, 30));
        QCOMPARE(ups.size(), 2);
    }

    // A year of daily points: the axis shows every n-th date whole, on its point, never "..." and
    // never nothing, and more of them as the chart grows; a short axis shows all its labels.
    void crowdedCategoryLabelsAreThinnedNotCut()
    {
        ChartControl chart;
        chart.SetRepaint(false);
        chart.SetChartType(ChartControl::Line2d);
        const int days = 365;
        std::vector<std::vector<double>> rows;
        for (int i = 0; i < days; ++i)
            rows.push_back({double(i % 40)});
        chart.SetChartData(rows);
        QStringList dates;
        for (int i = 0; i < days; ++i) {
            chart.SetRow(i + 1);
            dates << QDate(2026, 1, 1).addDays(i).toString(QStringLiteral("M/d/yyyy"));
            chart.SetRowLabel(dates.last());
        }
        chart.SetRepaint(true);
        chart.resize(600, 400);
        chart.show();
        QVERIFY(QTest::qWaitForWindowExposed(&chart));

        // The indexes of the points whose dates are shown.
        const auto shown = [&chart, &dates] {
            QList<int> at;
            QCategoryAxis *axis = pointLabels(chart.chart());
            for (const QString &label : axis->categoriesLabels()) {
                const int i = int(axis->endValue(label));
                [&] { QCOMPARE(label, dates.at(i)); }();
                at << i;
            }
            return at;
        };
        QTRY_VERIFY(shown().size() < days);
        const QList<int> narrow = shown();
        QVERIFY2(narrow.size() >= 3, qPrintable(QString::number(narrow.size())));
        // Evenly spaced from the first date to the last, each with room for the widest date.
        const int step = narrow.at(1) - narrow.at(0);
        QCOMPARE(narrow.first(), 0);
        QCOMPARE(narrow.last(), days - 1);
        for (int k = 1; k + 1 < narrow.size(); ++k)
            QCOMPARE(narrow.at(k) - narrow.at(k - 1), step);
        QVERIFY(narrow.last() - narrow.at(narrow.size() - 2) >= step);
        QCategoryAxis *axis = pointLabels(chart.chart());
        const double perRow = chart.chart()->plotArea().width() / (axis->max() - axis->min());
        QVERIFY(perRow * step >= QFontMetricsF(axis->labelsFont()).horizontalAdvance(QStringLiteral("12/30/2026")));
        // The first and the last point stand half a date inside the frame.
        const double halfDate = QFontMetricsF(axis->labelsFont()).horizontalAdvance(QStringLiteral("1/1/2026")) / 2;
        QVERIFY(-axis->min() * perRow >= halfDate);
        QVERIFY((axis->max() - (days - 1)) * perRow >= halfDate);
        // Drawn: the strip under the plot holds the dates' ink.
        QVERIFY(inkUnderThePlot(chart) > 50);

        chart.resize(1200, 400);
        QTRY_VERIFY(shown().size() > narrow.size());

        // Twelve months of bars fit whole on a wide chart.
        ChartControl months;
        months.SetRepaint(false);
        months.SetChartData(std::vector<std::vector<double>>(12, std::vector<double>{1.0}));
        for (int m = 1; m <= 12; ++m) {
            months.SetRow(m);
            months.SetRowLabel(QStringLiteral("%1/2026").arg(m));
        }
        months.SetRepaint(true);
        months.resize(1000, 400);
        months.show();
        QVERIFY(QTest::qWaitForWindowExposed(&months));
        QTRY_VERIFY(months.chart()->plotArea().width() > 0);
        QCOMPARE(categories(months.chart())->categories(), months.RowLabels());
        QVERIFY(inkUnderThePlot(months) > 50);
    }

    // A new drawing has no plot width until Qt lays it out: meanwhile the control's own width
    // thins the labels, hidden or shown. A label for each of thousands of days would be a
    // graphics item each, all made by the first layout (a second for a price history).
    void crowdedLabelsAreThinnedBeforeTheFirstLayout()
    {
        const auto fillDays = [](ChartControl &chart, int days) {
            chart.SetRepaint(false);
            chart.SetChartType(ChartControl::Line2d);
            chart.SetChartData(std::vector<std::vector<double>>(std::size_t(days), std::vector<double>{1.0}));
            for (int i = 0; i < days; ++i) {
                chart.SetRow(i + 1);
                chart.SetRowLabel(QDate(2016, 1, 1).addDays(i).toString(QStringLiteral("M/d/yyyy")));
            }
            chart.SetRepaint(true);
        };
        ChartControl hidden;
        hidden.resize(800, 500);
        fillDays(hidden, 3000);
        QVERIFY(pointLabels(hidden.chart()));
        QVERIFY2(pointLabels(hidden.chart())->categoriesLabels().size() < 100,
                 qPrintable(QString::number(pointLabels(hidden.chart())->categoriesLabels().size())));

        ChartControl shown;
        shown.resize(800, 500);
        fillDays(shown, 3);
        shown.show();
        QVERIFY(QTest::qWaitForWindowExposed(&shown));
        fillDays(shown, 3000);
        QVERIFY2(pointLabels(shown.chart())->categoriesLabels().size() < 100,
                 qPrintable(QString::number(pointLabels(shown.chart())->categoriesLabels().size())));
        QTRY_VERIFY(shown.chart()->plotArea().width() > 0);
        QVERIFY(pointLabels(shown.chart())->categoriesLabels().size() < 100);
    }

    // The value axis writes figures as the program does: thousands grouped, cents only when a
    // step of the axis needs them.
    void valueAxisLabelsGroupThousandsAndShowCentsOnlyForSmallSteps_data()
    {
        QTest::addColumn<double>("first");
        QTest::addColumn<double>("second");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("notShown");
        QTest::addColumn<bool>("line");
        QTest::newRow("bars of large sums") << 423019.63 << 168072.16 << "400,000" << "400000.0" << false;
        QTest::newRow("a balance moving by cents") << 33.82 << 34.9 << "34.40" << "34.4" << true;
    }
    void valueAxisLabelsGroupThousandsAndShowCentsOnlyForSmallSteps()
    {
        QFETCH(double, first);
        QFETCH(double, second);
        QFETCH(QString, shown);
        QFETCH(QString, notShown);
        QFETCH(bool, line);
        ChartControl chart;
        drawTwoFigures(chart, line, first, second);
        chart.show();
        QVERIFY(QTest::qWaitForWindowExposed(&chart));
        QStringList texts;
        for (QGraphicsItem *item : chart.chart()->scene()->items())
            if (auto *text = dynamic_cast<QGraphicsTextItem *>(item))
                texts << text->toPlainText();
        QVERIFY2(texts.contains(shown), qPrintable(texts.join(QLatin1Char('|'))));
        QVERIFY(!texts.contains(notShown));
    }

    // The value axis runs to the first whole step beyond the smallest and the largest figure,
    // so that no bar or line stands above the top label or touches the frame (bars keep their
    // base at 0): a step of 1, 2 or 5 times a power of ten, at most seven of them. Every step
    // has a label, both ends included, and no two labels read alike.
    void valueAxisEndsOnWholeStepsBeyondTheFigures_data()
    {
        QTest::addColumn<bool>("line");
        QTest::addColumn<double>("first");
        QTest::addColumn<double>("second");
        QTest::addColumn<double>("min");
        QTest::addColumn<double>("max");
        QTest::addColumn<double>("step");
        QTest::addColumn<QStringList>("ends");
        QTest::newRow("where the money goes: 170 over steps of 50") << false << 170.0 << 95.0 << 0.0 << 200.0
                                                                    << 50.0 << QStringList{"0", "200"};
        QTest::newRow("net worth of 10,499") << false << 10499.0 << 2310.0 << 0.0 << 12000.0 << 2000.0
                                             << QStringList{"0", "12,000"};
        QTest::newRow("net worth: large assets, a small debt") << false << 424019.63 << -5000.0 << -100000.0
                                                               << 500000.0 << 100000.0
                                                               << QStringList{"-100,000", "500,000"};
        QTest::newRow("bars above zero") << false << 423019.63 << 168072.16 << 0.0 << 500000.0 << 100000.0
                                         << QStringList{"0", "500,000"};
        QTest::newRow("bars below zero") << false << -120.0 << -45.0 << -140.0 << 0.0 << 20.0
                                         << QStringList{"-140", "0"};
        QTest::newRow("a bar of -50 clear of the frame") << false << -50.0 << 200.0 << -100.0 << 250.0 << 50.0
                                                         << QStringList{"-100", "250"};
        QTest::newRow("a bar on a whole step") << false << 150.0 << 40.0 << 0.0 << 200.0 << 50.0
                                               << QStringList{"0", "200"};
        QTest::newRow("a balance moving by cents, its low a tenth of a step above one")
            << true << 33.82 << 34.9 << 33.6 << 35.0 << 0.2 << QStringList{"33.60", "35.00"};
        QTest::newRow("a price, its high a tenth of a step under one") << true << 10.3 << 12.45 << 10.0 << 13.0
                                                                       << 0.5 << QStringList{"10.00", "13.00"};
        QTest::newRow("a line far from zero") << true << 1020.0 << 1180.0 << 1000.0 << 1200.0 << 50.0
                                              << QStringList{"1,000", "1,200"};
        QTest::newRow("a line crossing zero") << true << -2500.5 << 9100.0 << -4000.0 << 10000.0 << 2000.0
                                              << QStringList{"-4,000", "10,000"};
        QTest::newRow("a flat line") << true << 7.0 << 7.0 << 5.5 << 8.5 << 0.5 << QStringList{"5.50", "8.50"};
        QTest::newRow("a price from 1.1 to 1.7") << true << 1.1 << 1.7 << 1.0 << 1.8 << 0.2
                                                 << QStringList{"1.00", "1.80"};
        QTest::newRow("a price from 0.01 to 0.02") << true << 0.01 << 0.02 << 0.008 << 0.022 << 0.002
                                                   << QStringList{"0.008", "0.022"};
    }
    void valueAxisEndsOnWholeStepsBeyondTheFigures()
    {
        QFETCH(bool, line);
        QFETCH(double, first);
        QFETCH(double, second);
        QFETCH(double, min);
        QFETCH(double, max);
        QFETCH(double, step);
        QFETCH(QStringList, ends);
        ChartControl chart;
        drawTwoFigures(chart, line, first, second);
        const auto axes = chart.chart()->axes(Qt::Vertical);
        QCOMPARE(axes.size(), 1);
        auto *values = qobject_cast<QValueAxis *>(axes.first());
        QVERIFY(values);
        QVERIFY(qAbs(values->min() - min) < step * 1e-6);
        QVERIFY(qAbs(values->max() - max) < step * 1e-6);
        // A label on every whole step from the bottom end to the top end.
        QCOMPARE(values->tickType(), QValueAxis::TicksFixed);
        QCOMPARE(values->tickCount(), qRound((max - min) / step) + 1);

        chart.show();
        QVERIFY(QTest::qWaitForWindowExposed(&chart));
        QStringList labels;
        for (QGraphicsItem *item : chart.chart()->scene()->items())
            if (auto *text = dynamic_cast<QGraphicsTextItem *>(item); text && text->isVisible()
                && text->parentItem() && !text->toPlainText().isEmpty())
                labels << text->toPlainText();
        for (const QString &end : ends)
            QVERIFY2(labels.contains(end), qPrintable(end + QStringLiteral(" not in ") + labels.join(QLatin1Char('|'))));
        QStringList numbers;
        for (const QString &label : labels)
            if (label.contains(QRegularExpression(QStringLiteral("^-?[0-9,.]+$"))))
                numbers << label;
        QCOMPARE(numbers.size(), qRound((max - min) / step) + 1);
        QCOMPARE(QSet<QString>(numbers.begin(), numbers.end()).size(), numbers.size());
    }

    // A chart as short as a details pane's at the window's least size takes fewer steps on its
    // value axis, so that Qt Charts has room for each figure and does not cut it to "...";
    // a chart of the ordinary sizes keeps every step. The steps follow the control as it is
    // resized, down and up again.
    void valueAxisFiguresStandWholeOnAShortChart()
    {
        struct Figures {
            const char *name;
            bool line;
            double first;
            double second;
        };
        const Figures figures[] = {
            {"a category's spending", false, -12.0, -3.0},
            {"an account's balance", true, 1020.0, 1180.0},
        };
        struct Size {
            const char *name;
            QSize size;
            bool short_;
        };
        const Size sizes[] = {
            {"the least window", QSize(364, 190), true},
            {"a window of 1024 by 700", QSize(670, 290), false},
            {"the least window again", QSize(364, 190), true},
            {"a window of 1280 by 900", QSize(925, 345), false},
        };
        for (const Figures &f : figures) {
            ChartControl chart;
            chart.resize(sizes[0].size);
            chart.SetRepaint(false);
            if (f.line)
                chart.SetChartType(ChartControl::Line2d);
            chart.SetChartData(f.line ? std::vector<std::vector<double>>{{f.first}, {f.second}}
                                      : std::vector<std::vector<double>>{{f.first, f.second}});
            for (int c = 1; c <= chart.ColumnCount(); ++c) {
                chart.SetColumn(c);
                chart.SetColumnLabel(QStringLiteral("%1/1/2026-%1/30/2026").arg(10 + c));
            }
            chart.SetTitleText(QStringLiteral("Activity: Bank Charges"));
            chart.SetFootnoteText(QStringLiteral("10/1/2026 through 12/27/2026"));
            chart.SetRepaint(true);
            chart.show();
            QVERIFY(QTest::qWaitForWindowExposed(&chart));
            // Bars stand on 0.
            const double low = f.line ? std::min(f.first, f.second) : std::min({f.first, f.second, 0.0});
            const double high = f.line ? std::max(f.first, f.second) : std::max({f.first, f.second, 0.0});
            const int allSteps = ChartControl::valueAxisRange(low, high, !f.line).steps();
            for (const Size &s : sizes) {
                const QString at = QString::fromLatin1(f.name) + QStringLiteral(" at ")
                                   + QString::fromLatin1(s.name);
                chart.resize(s.size);
                auto *values = qobject_cast<QValueAxis *>(chart.chart()->axes(Qt::Vertical).value(0));
                QVERIFY2(values, qPrintable(at));
                // The shown texts of the chart's scene, and how many of them are figures.
                const auto shown = [&chart] {
                    QStringList texts;
                    for (QGraphicsItem *item : chart.chart()->scene()->items())
                        if (auto *text = dynamic_cast<QGraphicsTextItem *>(item); text && text->isVisible()
                            && !text->toPlainText().isEmpty())
                            texts << text->toPlainText();
                    return texts;
                };
                const auto figuresShown = [&shown] {
                    return int(shown().filter(QRegularExpression(QStringLiteral("^-?[0-9,.]+$"))).size());
                };
                const auto cut = [&shown] {
                    return shown().filter(QRegularExpression(QStringLiteral("\\.\\.\\.|\\x{2026}")));
                };
                // Every step's figure stands whole, both ends included: fewer steps on a short
                // chart (never fewer than two), all of them on the others.
                const auto steps = [values] { return values->tickCount() - 1; };
                QTRY_VERIFY2(cut().isEmpty() && figuresShown() == values->tickCount()
                                 && (s.short_ ? steps() < allSteps && steps() >= 2 : steps() == allSteps),
                             qPrintable(at + QStringLiteral(": ") + shown().join(QLatin1Char('|'))));
                // The bars and the line still stand clear of the frame.
                QVERIFY2(values->min() < low || (!f.line && values->min() == 0), qPrintable(at));
                QVERIFY2(values->max() > high || (!f.line && values->max() == 0), qPrintable(at));
            }
        }
    }

    // A line of dated points stands each at its day: uneven gaps between the days keep their
    // proportions along the axis, and the labels shown are the rows' own, at their points, never
    // two crowded together.
    void datedLinePointsStandAtTheirDays()
    {
        ChartControl chart;
        chart.resize(600, 400);
        chart.SetRepaint(false);
        chart.SetChartType(ChartControl::Line2d);
        chart.SetChartData({{1.0}, {1.2}, {1.1}, {1.6}});
        const QDate start(2024, 1, 5);
        const QList<QDate> days{start, start.addDays(238), start.addDays(245), start.addDays(674)};
        for (int r = 0; r < days.size(); ++r) {
            chart.SetRow(r + 1);
            chart.SetRowLabel(days.at(r).toString(QStringLiteral("M/d/yyyy")));
        }
        chart.SetRowDates(days);
        chart.SetRepaint(true);
        auto *line = qobject_cast<QLineSeries *>(chart.chart()->series().value(0));
        QVERIFY(line);
        QCOMPARE(line->points(), (QList<QPointF>{{0, 1.0}, {238, 1.2}, {245, 1.1}, {674, 1.6}}));
        auto *axis = qobject_cast<QCategoryAxis *>(chart.chart()->axes(Qt::Horizontal).value(0));
        QVERIFY(axis);
        QVERIFY(axis->min() <= 0 && axis->max() >= 674);
        // The labels stand at their points' days, in order, none within a crowded gap.
        const QStringList shown = axis->categoriesLabels();
        QVERIFY(shown.size() >= 2);
        double last = -1;
        for (const QString &label : shown) {
            const double at = axis->endValue(label);
            QVERIFY(at > last);
            last = at;
            QVERIFY2(QList<double>({0, 238, 245, 674}).contains(at), qPrintable(label));
        }
        QVERIFY2(!(shown.size() == 4), "two labels seven days apart on 600 pixels for 674 days");

        // Not dated, or a date for too few rows: one step per row.
        chart.SetRepaint(false);
        chart.SetChartData({{1.0}, {1.2}, {1.1}});
        chart.SetRowDates({start, start.addDays(300)});
        chart.SetRepaint(true);
        line = qobject_cast<QLineSeries *>(chart.chart()->series().value(0));
        QCOMPARE(line->points(), (QList<QPointF>{{0, 1.0}, {1, 1.2}, {2, 1.1}}));
    }

    // The axis of a line: its ends half a label beyond the first and the last point, so that
    // neither the line nor an end label meets the frame; the last point labelled, then from the
    // first on those a label's room from their neighbours; a label that would not stand whole
    // inside the plot left out.
    void lineAxisKeepsItsEndsClearAndItsLabelsWhole()
    {
        struct Case {
            const char *name;
            QList<double> at;
            double room, half, width;
            double min, max;
            QList<int> labelled;
        };
        const Case cases[] = {
            // 10 px from each end; the end labels exactly a room (100 px) apart.
            {"both ends, a room apart", {0, 5, 10}, 100, 10, 120, -1, 11, {0, 2}},
            {"room for every label", {0, 5, 10}, 40, 10, 120, -1, 11, {0, 1, 2}},
            // At 10, 50, 100 and 110 px: the one at 100 is too close to the last.
            {"the last named, the one before it making way", {0, 4, 9, 10}, 30, 10, 120, -1, 11, {0, 1, 3}},
            {"a day repeated", {0, 0, 10}, 100, 10, 120, -1, 11, {0, 2}},
            // A quarter of the plot each side: 7.5 px, too little for half a 20 px label.
            {"a narrow plot leaves out what would be cut", {0, 5, 10}, 25, 10, 30, -5, 15, {1}},
            {"a single day in the middle", {3}, 50, 20, 100, 2, 4, {0}},
            // No label to make room for: 6 px all the same.
            {"clear of the frame without labels", {0, 10}, 10, 0, 112, -0.6, 10.6, {0, 1}},
        };
        for (const Case &c : cases) {
            const ChartControl::LineAxis axis = ChartControl::lineAxis(c.at, c.room, c.half, c.width);
            QVERIFY2(qAbs(axis.min - c.min) < 1e-9 && qAbs(axis.max - c.max) < 1e-9,
                     qPrintable(QStringLiteral("%1: %2 to %3").arg(QLatin1String(c.name)).arg(axis.min).arg(axis.max)));
            QVERIFY2(axis.labelled == c.labelled, c.name);
        }
    }

    // A price history over the sample book's two years, at the sizes its chart has in the main
    // window (least, 1280 x 900, maximised): the first and the last date stand whole under
    // their points, no date is cut at either end, the lines keep clear of the left and right
    // frame and the lowest price of the bottom one.
    void datedAxisAtTheSampleRangeShowsItsEndsWhole_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::newRow("least") << QSize(700, 270);
        QTest::newRow("1280 x 900") << QSize(1262, 690);
        QTest::newRow("maximised") << QSize(1262, 670);
    }
    void datedAxisAtTheSampleRangeShowsItsEndsWhole()
    {
        QFETCH(QSize, size);
        const double none = std::numeric_limits<double>::quiet_NaN();
        const QDate first(2024, 12, 19);
        const QDate last(2026, 11, 30);
        QList<QDate> days;
        for (QDate day = first; day < last; day = day.addDays(9))
            days << day;
        days << last;
        ChartControl chart;
        chart.resize(size);
        chart.SetRepaint(false);
        chart.SetChartType(ChartControl::Line2d);
        std::vector<std::vector<double>> rows;
        for (int r = 0; r < days.size(); ++r)
            rows.push_back({r < 5 ? none : 20.0 + (r % 7), 180.0 + (r % 11), r + 1 < days.size() ? none : 12.34});
        chart.SetChartData(rows);
        for (int r = 0; r < days.size(); ++r) {
            chart.SetRow(r + 1);
            chart.SetRowLabel(days.at(r).toString(QStringLiteral("M/d/yyyy")));
        }
        const char *names[] = {"Lucerne Foods", "Coho Vineyard", "Newly Priced"};
        for (int c = 1; c <= 3; ++c) {
            chart.SetColumn(c);
            chart.SetColumnLabel(QString::fromLatin1(names[c - 1]));
        }
        chart.SetRowDates(days);
        chart.SetTitleText(QStringLiteral("Price History for Investments"));
        chart.SetRepaint(true);
        chart.show();
        QVERIFY(QTest::qWaitForWindowExposed(&chart));
        QTRY_VERIFY(chart.chart()->plotArea().width() > 0);
        const auto *view = chart.findChild<QChartView *>();
        const QRectF plot = chart.chart()->plotArea();
        const QString firstText = first.toString(QStringLiteral("M/d/yyyy"));
        const QString lastText = last.toString(QStringLiteral("M/d/yyyy"));
        // The dates drawn under the plot, and where.
        const auto drawnDates = [&] {
            QMap<QString, QRectF> drawn;
            for (QGraphicsItem *item : chart.chart()->scene()->items())
                if (auto *text = dynamic_cast<QGraphicsTextItem *>(item); text && text->isVisible()
                    && text->sceneBoundingRect().top() >= plot.bottom())
                    drawn.insert(text->toPlainText(), text->sceneBoundingRect());
            return drawn;
        };
        QTRY_VERIFY(drawnDates().contains(lastText));
        const QMap<QString, QRectF> drawn = drawnDates();
        QVERIFY2(drawn.contains(firstText), qPrintable(QStringList(drawn.keys()).join(QLatin1Char('|'))));
        const QRectF shown = view->mapToScene(view->viewport()->rect()).boundingRect();
        for (auto date = drawn.cbegin(); date != drawn.cend(); ++date) {
            QVERIFY2(date.key().contains(QRegularExpression(QStringLiteral("^[0-9]+/[0-9]+/[0-9]{4}$"))),
                     qPrintable(date.key()));
            QVERIFY2(shown.contains(date.value()), qPrintable(date.key()));
        }
        // Clear of the frame: the first and the last day, and the lowest price.
        const QList<QAbstractSeries *> series = chart.chart()->series();
        const double lastX = first.daysTo(last);
        const QPointF start = chart.chart()->mapToPosition(QPointF(0, 180), series.at(1));
        const QPointF end = chart.chart()->mapToPosition(QPointF(lastX, 180), series.at(1));
        const QPointF lowest = chart.chart()->mapToPosition(QPointF(0, 20), series.at(0));
        QVERIFY2(start.x() - plot.left() >= 6, qPrintable(QString::number(start.x() - plot.left())));
        QVERIFY2(plot.right() - end.x() >= 6, qPrintable(QString::number(plot.right() - end.x())));
        QVERIFY2(plot.bottom() - lowest.y() >= 6, qPrintable(QString::number(plot.bottom() - lowest.y())));
        // The investment priced once shows as a marker, named in the legend.
        QVERIFY(static_cast<QLineSeries *>(series.at(2))->pointsVisible());
        QVERIFY(chart.legend()->shownTexts().contains(QStringLiteral("Newly Priced")));
    }

    // A new table of rows forgets the days of the last one: its points stand one step apart.
    void newChartDataForgetsTheRowDates()
    {
        ChartControl chart;
        chart.resize(600, 400);
        const QDate start(2024, 1, 5);
        chart.SetRepaint(false);
        chart.SetChartType(ChartControl::Line2d);
        chart.SetChartData({{1.0}, {1.2}, {1.1}, {1.6}});
        chart.SetRowDates({start, start.addDays(10), start.addDays(20), start.addDays(30)});
        chart.SetRepaint(true);
        auto *line = qobject_cast<QLineSeries *>(chart.chart()->series().value(0));
        QVERIFY(line);
        QCOMPARE(line->points(), (QList<QPointF>{{0, 1.0}, {10, 1.2}, {20, 1.1}, {30, 1.6}}));

        chart.SetRepaint(false);
        chart.SetChartData({{1.0}, {1.2}, {1.1}, {1.6}});
        chart.SetRepaint(true);
        line = qobject_cast<QLineSeries *>(chart.chart()->series().value(0));
        QVERIFY(line);
        QCOMPARE(line->points(), (QList<QPointF>{{0, 1.0}, {1, 1.2}, {2, 1.1}, {3, 1.6}}));
        QVERIFY(chart.RowDates().isEmpty());
    }

    // An investment priced once has a line of a single point, which Qt Charts draws as nothing:
    // it shows as a marker, in its line's colour, beside its legend entry.
    void aLineOfOnePointShowsItAsAMarker()
    {
        const double none = std::numeric_limits<double>::quiet_NaN();
        ChartControl chart;
        chart.resize(600, 400);
        chart.SetRepaint(false);
        chart.SetChartType(ChartControl::Line2d);
        chart.SetChartData({{10, none}, {11, none}, {12, 14}});
        chart.SetColumn(1);
        chart.SetColumnLabel(QStringLiteral("Acme"));
        chart.SetColumn(2);
        chart.SetColumnLabel(QStringLiteral("Newly Priced"));
        chart.SetRepaint(true);
        chart.show();
        QVERIFY(QTest::qWaitForWindowExposed(&chart));
        const QList<QAbstractSeries *> series = chart.chart()->series();
        QCOMPARE(series.size(), 2);
        auto *full = static_cast<QLineSeries *>(series.at(0));
        auto *single = static_cast<QLineSeries *>(series.at(1));
        QVERIFY(!full->pointsVisible());
        QVERIFY(single->pointsVisible());
        QCOMPARE(chart.legend()->shownTexts(), (QStringList{"Acme", "Newly Priced"}));
        // Its colour is drawn around the point.
        const auto *view = chart.findChild<QChartView *>();
        QTRY_VERIFY(chart.chart()->plotArea().width() > 0);
        const QPoint at = view->mapTo(&chart, view->mapFromScene(chart.chart()->mapToPosition(QPointF(2, 14), single)));
        const QColor colour = single->pen().color();
        const auto inkOfTheLine = [&] {
            const QImage image = chart.grab().toImage();
            int ink = 0;
            for (int y = at.y() - 4; y <= at.y() + 4; ++y)
                for (int x = at.x() - 4; x <= at.x() + 4; ++x) {
                    const QColor c = image.pixelColor(x, y);
                    if (qAbs(c.red() - colour.red()) + qAbs(c.green() - colour.green()) + qAbs(c.blue() - colour.blue()) < 60)
                        ++ink;
                }
            return ink;
        };
        QTRY_VERIFY2(inkOfTheLine() >= 10, qPrintable(QString::number(inkOfTheLine())));
    }

    // A cell without a figure (NaN) has no point on its line and no height as a bar, and takes
    // no part in the value axis.
    void cellsWithoutAFigureAreNotDrawn()
    {
        const double none = std::numeric_limits<double>::quiet_NaN();
        for (const bool line : {true, false}) {
            ChartControl chart;
            chart.resize(600, 400);
            chart.SetRepaint(false);
            if (line)
                chart.SetChartType(ChartControl::Line2d);
            chart.SetChartData({{40, none}, {41, 50}, {42, 52}});
            chart.SetRepaint(true);
            const QList<QAbstractSeries *> series = chart.chart()->series();
            auto *values = qobject_cast<QValueAxis *>(chart.chart()->axes(Qt::Vertical).value(0));
            QVERIFY(values);
            if (line) {
                QCOMPARE(series.size(), 2);
                const QList<QPointF> second = static_cast<QLineSeries *>(series.at(1))->points();
                QCOMPARE(second, (QList<QPointF>{{1, 50}, {2, 52}}));
                // 40 to 52, a whole step beyond each.
                QCOMPARE(values->min(), 35.0);
                QCOMPARE(values->max(), 55.0);
            } else {
                QCOMPARE(series.size(), 1);
                const QBarSet *second = static_cast<QBarSeries *>(series.first())->barSets().at(1);
                QCOMPARE(second->at(0), 0.0);
                QCOMPARE(second->at(1), 50.0);
                QCOMPARE(values->min(), 0.0);
                QCOMPARE(values->max(), 60.0);
            }
        }
    }

    void labelStepGivesEachShownLabelItsRoom()
    {
        const QFont font(QStringLiteral("DejaVu Sans"), 9);
        const QStringList labels{QStringLiteral("12/30/2026"), QStringLiteral("1/1/2026")};
        const double room = QFontMetricsF(font).horizontalAdvance(QStringLiteral("12/30/2026MM"));
        struct Case {
            const char *name;
            double width;
            int count;
            int step;
        };
        const Case cases[] = {
            {"width not known yet", 0, 365, 1},
            {"one category", 100, 1, 1},
            {"room for every label", room * 12, 12, 1},
            {"room for every other", room * 6, 12, 2},
            {"just short of every other", room * 6 - 1, 12, 3},
            {"never beyond the count", 1, 12, 12},
        };
        for (const Case &c : cases)
            QVERIFY2(ChartControl::labelStep(labels, font, c.width, c.count) == c.step, c.name);
        const QString z(QChar(0x200B));
        const QStringList thinned = ChartControl::thinnedLabels({"a", "b", "c", "d", "e"}, 2);
        QCOMPARE(thinned.at(0), QStringLiteral("a"));
        QCOMPARE(thinned.at(2), QStringLiteral("c"));
        QCOMPARE(thinned.at(4), QStringLiteral("e"));
        QVERIFY(thinned.at(1) != thinned.at(3));
        QCOMPARE(QSet<QString>(thinned.begin(), thinned.end()).size(), 5);
    }

    void everyChartTypeDrawsItsEntriesInClearlyDistinctColours()
    {
        // Slices that touch (the last touches the first), and any two of the first twenty bars
        // or lines, are clearly different colours.
        struct Case {
            const char *name;
            int type;
            int count;
            bool ring;
        };
        const Case cases[] = {
            {"pie of 5", ChartControl::Pie2d, 5, true},      {"pie of 20", ChartControl::Pie2d, 20, true},
            {"pie of 21", ChartControl::Pie2d, 21, true},    {"pie of 35", ChartControl::Pie2d, 35, true},
            {"18 price lines", ChartControl::Line2d, 18, false}, {"20 bars", ChartControl::Bar2d, 20, false},
        };
        for (const Case &c : cases) {
            ChartControl chart;
            drawEntries(chart, c.type, c.count, [](int) { return 10.0; });
            const QList<QColor> colours = drawnColours(chart);
            QCOMPARE(colours.size(), qsizetype(c.count));
            for (int i = 0; i < c.count; ++i) {
                if (c.ring) {
                    const int next = (i + 1) % c.count;
                    QVERIFY2(ChartPalette::distance(colours.at(i), colours.at(next)) > ChartPalette::kApart,
                             qPrintable(QStringLiteral("%1: slices %2 and %3").arg(c.name).arg(i).arg(next)));
                    continue;
                }
                for (int j = i + 1; j < c.count; ++j)
                    QVERIFY2(ChartPalette::distance(colours.at(i), colours.at(j)) > 20,
                             qPrintable(QStringLiteral("%1: entries %2 and %3").arg(c.name).arg(i).arg(j)));
            }
            // The legend shows each entry in its colour.
            const auto entries = chart.legend()->entries();
            QCOMPARE(entries.size(), qsizetype(c.count));
            for (int i = 0; i < c.count; ++i)
                QCOMPARE(entries.at(i).colour, colours.at(i));
        }
    }

    void pieOfBothSignsDrawsMagnitudesAndNamesEachSide()
    {
        struct Case {
            const char *name;
            std::vector<double> amounts;
            const char *aboveZero;        // the sides the chart names; "" for none
            const char *belowZero;
            QStringList legend;
        };
        const Case cases[] = {
            {"assets beside liabilities", {300, -176, 50}, "assets", "liabilities",
             {"Entry 1 (assets)", "Entry 2 (liabilities)", "Entry 3 (assets)"}},
            {"income beside spending", {3500, -1200, -300}, "income", "spending",
             {"Entry 1 (income)", "Entry 2 (spending)", "Entry 3 (spending)"}},
            {"sides not named", {-20, 80}, "", "", {"Entry 1 (below zero)", "Entry 2 (above zero)"}},
            {"a zero has no side", {40, 0, -10}, "", "", {"Entry 1 (above zero)", "Entry 2", "Entry 3 (below zero)"}},
            // One whole, above or below zero, needs no side.
            {"debts alone", {-10, -20}, "assets", "liabilities", {"Entry 1", "Entry 2"}},
            {"assets alone", {10, 20}, "assets", "liabilities", {"Entry 1", "Entry 2"}},
        };
        for (const Case &c : cases) {
            ChartControl chart;
            chart.setSideNames(QString::fromLatin1(c.aboveZero), QString::fromLatin1(c.belowZero));
            drawEntries(chart, ChartControl::Pie2d, int(c.amounts.size()),
                        [&](int e) { return c.amounts[std::size_t(e - 1)]; });
            auto *pie = qobject_cast<QPieSeries *>(chart.chart()->series().value(0));
            QVERIFY2(pie, c.name);
            QCOMPARE(pie->count(), qsizetype(c.amounts.size()));
            const auto entries = chart.legend()->entries();
            QStringList legend;
            for (int i = 0; i < int(c.amounts.size()); ++i) {
                QCOMPARE(pie->slices().at(i)->value(), std::abs(c.amounts[std::size_t(i)]));
                QCOMPARE(pie->slices().at(i)->label(), QStringLiteral("Entry %1").arg(i + 1));
                QCOMPARE(entries.at(i).colour, pie->slices().at(i)->color());
                legend << entries.at(i).text;
            }
            QCOMPARE(legend, c.legend);
            QCOMPARE(chart.Data(1, 2), c.amounts[1]);   // the figure keeps its sign in the data
        }
    }

    void anEntryHasOneColourAsBarAndAsSlice()
    {
        // "All Other Expenses" comes last: as the last slice it touches the first, and where
        // their colours are close it takes another; as a bar it must take that one too.
        for (const int count : {2, 5, 8, 11, 18, 20, 21, 31}) {
            ChartControl bars;
            drawEntries(bars, ChartControl::Bar2d, count, [](int e) { return 10.0 * e; });
            ChartControl pie;
            drawEntries(pie, ChartControl::Pie2d, count, [](int e) { return 10.0 * e; });
            const QList<QColor> barColours = drawnColours(bars);
            QCOMPARE(barColours, drawnColours(pie));
            const auto barLegend = bars.legend()->entries();
            const auto pieLegend = pie.legend()->entries();
            for (int i = 0; i < count; ++i) {
                QCOMPARE(barLegend.at(i).colour, pieLegend.at(i).colour);
                QCOMPARE(barLegend.at(i).fill, pieLegend.at(i).fill);
            }
        }
    }

    void noTwoBarsOrSlicesShareColourAndFill()
    {
        // A month's thirty-one payees, and lists long enough to pass every fill pattern.
        for (const int type : {int(ChartControl::Bar2d), int(ChartControl::Pie2d)}) {
            for (const int count : {31, 45, 170}) {
                ChartControl chart;
                drawEntries(chart, type, count, [](int e) { return double(e); });
                QList<QBrush> brushes;
                for (QAbstractSeries *series : chart.chart()->series()) {
                    if (auto *pie = qobject_cast<QPieSeries *>(series))
                        for (QPieSlice *slice : pie->slices())
                            brushes << slice->brush();
                    else if (auto *bars = qobject_cast<QBarSeries *>(series))
                        for (QBarSet *set : bars->barSets())
                            brushes << set->brush();
                }
                QCOMPARE(brushes.size(), qsizetype(count));
                const auto fillOf = [](const QBrush &b) {
                    return b.style() == Qt::TexturePattern ? b.textureImage() : QImage();
                };
                for (int i = 0; i < count; ++i)
                    for (int j = i + 1; j < count; ++j)
                        QVERIFY2(brushes.at(i).color() != brushes.at(j).color()
                                     || fillOf(brushes.at(i)) != fillOf(brushes.at(j)),
                                 qPrintable(QStringLiteral("type %1 of %2: entries %3 and %4")
                                                .arg(type).arg(count).arg(i).arg(j)));
                // The legend's markers show the same looks.
                const auto entries = chart.legend()->entries();
                for (int i = 0; i < count; ++i) {
                    QCOMPARE(entries.at(i).colour, brushes.at(i).color());
                    ChartPalette::Look look;
                    look.colour = entries.at(i).colour;
                    look.fill = entries.at(i).fill;
                    QCOMPARE(fillOf(ChartPalette::brush(look)), fillOf(brushes.at(i)));
                }
            }
        }
    }

    void linesOfNearColoursDifferInTheirDash()
    {
        // Twenty prices: the palette's second ten resemble its first ten (sky and blue), so a
        // line and the one ten after it must differ by more than colour; and no two of any
        // number of lines look the same.
        for (const int count : {20, 45, 90}) {
            ChartControl chart;
            drawEntries(chart, ChartControl::Line2d, count, [](int e) { return double(e); });
            QList<QPen> pens;
            for (QAbstractSeries *series : chart.chart()->series())
                pens << static_cast<QLineSeries *>(series)->pen();
            QCOMPARE(pens.size(), qsizetype(count));
            for (int i = 0; i + 10 < count; ++i)
                QVERIFY2(pens.at(i).style() != pens.at(i + 10).style(),
                         qPrintable(QStringLiteral("%1 lines: %2 and %3").arg(count).arg(i).arg(i + 10)));
            for (int i = 0; i < count; ++i)
                for (int j = i + 1; j < count; ++j)
                    QVERIFY2(pens.at(i).color() != pens.at(j).color() || pens.at(i).style() != pens.at(j).style(),
                             qPrintable(QStringLiteral("%1 lines: %2 and %3").arg(count).arg(i).arg(j)));
            const auto entries = chart.legend()->entries();
            for (int i = 0; i < count; ++i) {
                QVERIFY(entries.at(i).line);
                QCOMPARE(entries.at(i).colour, pens.at(i).color());
                QCOMPARE(entries.at(i).dash, pens.at(i).style());
            }
        }
    }

    void legendMarkersShowTheFillOrTheDash()
    {
        // Drawn on screen: a striped bar's marker holds both its colour and white, a dashed
        // line's marker has gaps, a solid one none.
        struct Case {
            int type;
            int entry;      // from 0
            bool gaps;
        };
        const Case cases[] = {{ChartControl::Bar2d, 0, false}, {ChartControl::Bar2d, 20, true},
                              {ChartControl::Line2d, 0, false}, {ChartControl::Line2d, 10, true}};
        for (const Case &c : cases) {
            ChartControl chart;
            chart.SetLegendFont(QFont(QStringLiteral("DejaVu Sans"), 9));
            chart.resize(1200, 900);
            drawEntries(chart, c.type, 21, [](int e) { return double(e); });
            chart.show();
            QVERIFY(QTest::qWaitForWindowExposed(&chart));
            ChartLegend *legend = chart.legend();
            const QImage image = legend->grab().toImage();
            const QRect place = legend->placeRect(c.entry);
            const QColor colour = legend->entries().at(c.entry).colour;
            // Each row of the marker that shows its colour, inside the box's outline: a stripe or
            // a gap shows as white between coloured pixels; the row with the least colour tells.
            const int span = c.type == ChartControl::Line2d ? 14 : 8;
            int coloured = span + 1, white = 0;
            for (int y = place.top(); y <= place.bottom(); ++y) {
                int rowColoured = 0, rowWhite = 0;
                for (int x = place.left() + 1; x < place.left() + 1 + span; ++x) {
                    const QColor pixel = image.pixelColor(x, y);
                    if (ChartPalette::distance(pixel, colour) < 15)
                        ++rowColoured;
                    else if (pixel.lightness() > 240)
                        ++rowWhite;
                }
                if (rowColoured > 0 && rowColoured < coloured) {
                    coloured = rowColoured;
                    white = rowWhite;
                }
            }
            QVERIFY2(coloured <= span, qPrintable(QStringLiteral("type %1 entry %2").arg(c.type).arg(c.entry)));
            QCOMPARE(white > 0, c.gaps);
        }
    }

    void aChartWithNothingToDrawSaysSo()
    {
        const QString nothing = QStringLiteral("There is nothing to report in this date range.");
        for (const bool figures : {false, true}) {
            ChartControl chart;
            chart.resize(600, 400);
            chart.setNothingToDrawText(nothing);
            chart.SetRepaint(false);
            if (figures)
                chart.SetChartData({{10, 20}});
            chart.SetTitleText(QStringLiteral("Income for Today"));
            chart.SetRepaint(true);
            chart.show();
            QVERIFY(QTest::qWaitForWindowExposed(&chart));
            QCOMPARE(chart.shownNothingToDraw(), figures ? QString() : nothing);
            if (figures)
                continue;
            // Written in the middle of the plot, not a blank white area.
            const QImage image = chart.grab().toImage();
            const QRectF plot = chart.chart()->plotArea();
            int ink = 0;
            for (int y = int(plot.center().y()) - 8; y < int(plot.center().y()) + 8; ++y)
                for (int x = int(plot.left()); x < int(plot.right()); ++x)
                    if (image.pixelColor(x, y).lightness() < 128)
                        ++ink;
            QVERIFY2(ink > 50, qPrintable(QString::number(ink)));
        }
    }

    void legendThatDoesNotFitWrapsIntoColumnsOrSaysHowManyMore()
    {
        // Thirty-five payees, the largest one last, as the payee chart lists them.
        struct Case {
            const char *name;
            QSize size;
            bool all;
        };
        const Case cases[] = {
            {"wide and tall: every entry", QSize(1200, 900), true},
            {"a pane's small chart", QSize(420, 240), false},
            {"the reports pane", QSize(900, 520), true},
        };
        for (const Case &c : cases) {
            ChartControl chart;
            chart.SetLegendFont(QFont(QStringLiteral("DejaVu Sans"), 9));
            chart.resize(c.size);
            drawEntries(chart, ChartControl::Bar2d, 35, [](int p) { return p == 35 ? 900.0 : 10.0 * p; });
            chart.show();
            QVERIFY(QTest::qWaitForWindowExposed(&chart));
            const ChartLegend *legend = chart.legend();
            QVERIFY2(legend->isVisible(), c.name);
            const QStringList shown = legend->shownTexts();
            const ChartLegend::Placement &placement = legend->placement();
            if (c.all) {
                QVERIFY2(shown.size() == 35, c.name);
                QCOMPARE(shown.last(), QStringLiteral("Entry 35"));
                QCOMPARE(placement.more, 0);
            } else {
                // Never silently short: the last place tells how many are left out.
                QVERIFY2(placement.more > 0, c.name);
                QCOMPARE(shown.last(), ChartLegend::moreText(35 - placement.shown));
                QCOMPARE(shown.size(), qsizetype(placement.shown + 1));
            }
            // Every place lies inside the legend, and the legend inside the control.
            for (int i = 0; i < int(shown.size()); ++i)
                QVERIFY2(legend->rect().contains(legend->placeRect(i)),
                         qPrintable(QStringLiteral("%1: place %2").arg(c.name).arg(i)));
            QVERIFY2(chart.rect().contains(legend->geometry()), c.name);
            QVERIFY2(legend->width() <= c.size.width() / 2, c.name);
            QCOMPARE(legend->font(), chart.LegendFont());
        }
    }

    void legendGoesUnderANarrowChartWhereItsEntriesStandWhole()
    {
        // The investment manager's portfolio: a chart taller than wide, whose longest entry is
        // cut beside the plot but stands whole in a band under it. A wide chart keeps its legend
        // beside the plot.
        struct Case {
            const char *name;
            QSize size;
            bool under;
        };
        const Case cases[] = {
            {"tall and narrow", QSize(381, 457), true},
            {"narrow, short", QSize(381, 120), false},
            {"wide", QSize(900, 457), false},
        };
        const QStringList labels{QStringLiteral("Stocks"), QStringLiteral("Commons"),
                                 QStringLiteral("Associated Cash Accounts")};
        for (const Case &c : cases) {
            ChartControl chart;
            chart.SetLegendFont(QFont(QStringLiteral("DejaVu Sans"), 9));
            chart.resize(c.size);
            chart.SetRepaint(false);
            chart.SetChartData({{76000, 11000, 67}});
            for (int i = 0; i < int(labels.size()); ++i) {
                chart.SetColumn(i + 1);
                chart.SetColumnLabel(labels.at(i));
            }
            chart.SetFootnoteText(QStringLiteral("Up to 12/17/2026"));
            chart.SetRepaint(true);
            chart.show();
            QVERIFY(QTest::qWaitForWindowExposed(&chart));
            const ChartLegend *legend = chart.legend();
            QVERIFY2(legend->isVisible(), c.name);
            QVERIFY2(chart.rect().contains(legend->geometry()), c.name);
            const QRect plot = chart.chart()->scene()->views().value(0)->geometry();
            if (c.under) {
                QCOMPARE(legend->shownTexts(), labels);
                QVERIFY2(!legend->placement().cut, c.name);
                QVERIFY2(legend->geometry().top() >= plot.bottom(), c.name);
                QCOMPARE(legend->width(), c.size.width());
                QVERIFY2(legend->height() <= c.size.height() * 2 / 5, c.name);
                for (int i = 0; i < int(labels.size()); ++i)
                    QVERIFY2(legend->rect().contains(legend->placeRect(i)), c.name);
            } else {
                QVERIFY2(legend->geometry().left() >= plot.right(), c.name);
                QVERIFY2(legend->width() <= c.size.width() / 2, c.name);
            }
        }
    }

    void aFirstDrawingLaysTheChartOutOnceAndShowsWhatARedrawShows()
    {
        // A shown control, empty, then drawn: the footnote and the legend take their room before
        // the chart goes in, so the chart is resized once, and it shows what a redraw of the same
        // figures at the same size shows.
        struct Case {
            const char *name;
            int type;
            QSize size;
            int entries;
            bool footnote;
        };
        const Case cases[] = {
            {"bars, legend beside, footnote", ChartControl::Bar2d, QSize(600, 400), 3, true},
            {"bars, legend under a narrow chart", ChartControl::Bar2d, QSize(381, 457), 3, true},
            {"lines without a footnote", ChartControl::Line2d, QSize(600, 400), 2, false},
            {"pie of many entries", ChartControl::Pie2d, QSize(500, 300), 12, true},
            {"nothing to draw", ChartControl::Bar2d, QSize(400, 300), 0, true},
        };
        // The resizes of each chart: the one going out may be resized as the room changes.
        struct ChartResizes : QObject {
            QHash<QObject *, int> count;
            bool eventFilter(QObject *watched, QEvent *event) override
            {
                if (event->type() == QEvent::GraphicsSceneResize && qobject_cast<QChart *>(watched))
                    ++count[watched];
                return false;
            }
        };
        const auto drawInto = [](ChartControl &chart, const Case &c) {
            chart.SetRepaint(false);
            chart.SetChartType(c.type);
            std::vector<double> row;
            for (int e = 1; e <= c.entries; ++e)
                row.push_back(1000.0 * e + 250);
            chart.SetChartData(c.entries == 0 ? std::vector<std::vector<double>>{}
                                              : std::vector<std::vector<double>>{row, row});
            for (int e = 1; e <= c.entries; ++e) {
                chart.SetColumn(e);
                chart.SetColumnLabel(QStringLiteral("Entry of a long name %1").arg(e));
            }
            chart.setNothingToDrawText(QStringLiteral("Nothing to draw"));
            chart.SetTitleText(QStringLiteral("Title"));
            chart.SetFootnoteText(c.footnote ? QStringLiteral("Up to 12/17/2026") : QString());
            chart.SetRepaint(true);
        };
        for (const Case &c : cases) {
            ChartControl once;
            once.SetLegendFont(QFont(QStringLiteral("DejaVu Sans"), 9));
            once.resize(c.size);
            once.show();
            QVERIFY(QTest::qWaitForWindowExposed(&once));
            ChartResizes resizes;
            qApp->installEventFilter(&resizes);
            drawInto(once, c);
            qApp->removeEventFilter(&resizes);
            const int drawn = resizes.count.value(once.chart());
            QVERIFY2(drawn == 1, qPrintable(QStringLiteral("%1: %2 resizes").arg(QLatin1String(c.name)).arg(drawn)));

            ChartControl twice;
            twice.SetLegendFont(QFont(QStringLiteral("DejaVu Sans"), 9));
            twice.resize(c.size);
            twice.show();
            QVERIFY(QTest::qWaitForWindowExposed(&twice));
            drawInto(twice, c);
            drawInto(twice, c);
            QCoreApplication::processEvents();
            QVERIFY2(once.grab().toImage() == twice.grab().toImage(), c.name);
            QCOMPARE(once.legend()->geometry(), twice.legend()->geometry());
            QCOMPARE(once.chart()->plotArea(), twice.chart()->plotArea());
        }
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
