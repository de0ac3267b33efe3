// AccessibleChart: the chart as assistive tools read it.
#include "accessiblechart.h"

#include "accessiblefactory.h"
#include "chartcontrol.h"

#include <QLocale>

#include <cmath>

namespace {

// A series of more points than this is told by its ends and its extremes.
constexpr int kPointsToldOneByOne = 24;

QString figure(double value)
{
    if (std::isnan(value))
        return QStringLiteral("no figure");
    // A value within 0.005 of a whole number is written without decimals: 12.004 gives "12", while
    // 12.01 gives "12.01".
    const bool whole = std::abs(value - std::round(value)) < 0.005;
    return QLocale().toString(value, 'f', whole ? 0 : 2);
}

// A label that is blank, or that the list is too short to hold, gives way to the fallback. Only
// the upper end is checked, so index must not be negative.
QString labelOr(const QStringList &labels, int index, const QString &otherwise)
{
    const QString label = index < labels.size() ? labels.at(index).trimmed() : QString();
    return label.isEmpty() ? otherwise : label;
}

// One series (a column, over the rows): "January 12, February 30" or, of many points, "from
// January to December, lowest 3 in March, highest 40 in July, last 12".
QString seriesText(const ChartControl &chart, int column)
{
    const int rows = chart.RowCount();
    const QStringList rowLabels = chart.RowLabels();
    // Rows and columns count from 0 here but from 1 in Data and in the fallback names: r = 2
    // without a label is told as "row 3" and read with Data(3, ...).
    const auto rowName = [&](int r) { return labelOr(rowLabels, r, QStringLiteral("row %1").arg(r + 1)); };
    if (rows <= kPointsToldOneByOne) {
        QStringList points;
        for (int r = 0; r < rows; ++r)
            points << rowName(r) + QLatin1Char(' ') + figure(chart.Data(r + 1, column + 1));
        return points.join(QStringLiteral(", "));
    }
    // These are row indexes, not figures; -1 means that no figure has been met yet.
    int lowest = -1;
    int highest = -1;
    int last = -1;
    for (int r = 0; r < rows; ++r) {
        const double v = chart.Data(r + 1, column + 1);
        // A gap must not become the first lowest or highest: comparisons with NaN are false, so no
        // later figure would ever replace it.
        if (std::isnan(v))
            continue;
        // The strict comparisons keep the first of equal extremes: for 3, 7, 3, 7 the lowest is
        // told at the first row and the highest at the second.
        if (lowest < 0 || v < chart.Data(lowest + 1, column + 1))
            lowest = r;
        if (highest < 0 || v > chart.Data(highest + 1, column + 1))
            highest = r;
        // The last row that has a figure, which may lie before the table's last row.
        last = r;
    }
    QString text = QStringLiteral("%1 points from %2 to %3").arg(rows).arg(rowName(0), rowName(rows - 1));
    // The three indexes are first set by the same figure, so this one test also keeps -1 out of
    // the reads below.
    if (last < 0)
        return text + QStringLiteral(", no figures");
    // All six texts go in with one arg call, so a label that itself contains "%1" is told as it
    // stands and not filled in.
    return text + QStringLiteral(", lowest %1 at %2, highest %3 at %4, last %5 at %6")
                      .arg(figure(chart.Data(lowest + 1, column + 1)), rowName(lowest),
                           figure(chart.Data(highest + 1, column + 1)), rowName(highest),
                           figure(chart.Data(last + 1, column + 1)), rowName(last));
}

}  // namespace

AccessibleChart::AccessibleChart(ChartControl *chart) : QAccessibleWidget(chart, QAccessible::Graphic) {}

void AccessibleChart::install()
{
    InstalledAccessibleFactory<AccessibleChart, ChartControl>::install();
}

ChartControl *AccessibleChart::chart() const
{
    return static_cast<ChartControl *>(widget());
}

// Collects the sentences in parts and joins them at the end. A pie is told from the first row
// alone, one slice per column; other charts are told by series, with shorter forms where there are
// no names to tell.
QString AccessibleChart::describe(const ChartControl &chart)
{
    const int rows = chart.RowCount();
    const int columns = chart.ColumnCount();
    if (rows == 0 || columns == 0) {
        const QString nothing = chart.nothingToDrawText();
        return nothing.isEmpty() ? QStringLiteral("An empty chart.") : nothing;
    }
    const QStringList columnLabels = chart.ColumnLabels();
    const auto columnName = [&](int c) {
        return labelOr(columnLabels, c, QStringLiteral("series %1").arg(c + 1));
    };
    QStringList parts;
    if (chart.chartType() == ChartControl::Pie2d) {
        // Where amounts of both signs meet, each slice is told with its side, as the legend tells it.
        bool above = false;
        bool below = false;
        // NaN is neither above nor below zero, so a gap sets neither flag.
        for (int c = 0; c < columns; ++c) {
            above = above || chart.Data(1, c + 1) > 0;
            below = below || chart.Data(1, c + 1) < 0;
        }
        QStringList slices;
        for (int c = 0; c < columns; ++c) {
            const double v = chart.Data(1, c + 1);
            QString slice = columnName(c);
            // Zero and missing amounts belong to no side and are told by name and figure only.
            if (above && below && v != 0 && !std::isnan(v))
                slice += ChartControl::sideText(v > 0 ? chart.aboveZeroName() : chart.belowZeroName());
            slices << slice + QLatin1Char(' ') + figure(v);
        }
        parts << QStringLiteral("Pie chart of %1 %2: %3")
                     .arg(columns)
                     .arg(columns == 1 ? QStringLiteral("slice") : QStringLiteral("slices"),
                          slices.join(QStringLiteral(", ")));
    } else {
        // Whatever is neither a pie nor a line chart is told as a bar chart.
        const QString kind = chart.chartType() == ChartControl::Line2d ? QStringLiteral("Line chart")
                                                                       : QStringLiteral("Bar chart");
        // value(0) yields an empty string for an empty list, so a chart without row labels takes
        // this branch too.
        if (rows == 1 && chart.RowLabels().value(0).trimmed().isEmpty()) {
            // One row of unnamed figures: each series is one bar or point.
            QStringList figures;
            for (int c = 0; c < columns; ++c)
                figures << columnName(c) + QLatin1Char(' ') + figure(chart.Data(1, c + 1));
            parts << kind + QStringLiteral(": ") + figures.join(QStringLiteral(", "));
        } else if (columns == 1 && columnLabels.value(0).trimmed().isEmpty()) {
            // A single unnamed series is told directly, without the "series 1" that the fallback
            // would give it.
            parts << kind + QStringLiteral(": ") + seriesText(chart, 0);
        } else {
            parts << kind + QStringLiteral(" of %1 series").arg(columns);
            for (int c = 0; c < columns; ++c)
                parts << columnName(c) + QStringLiteral(": ") + seriesText(chart, c);
        }
        if (!chart.ValueAxisTitle().isEmpty())
            parts << QStringLiteral("Figures in ") + chart.ValueAxisTitle();
    }
    if (!chart.FootnoteText().isEmpty())
        parts << chart.FootnoteText();
    QString text = parts.join(QStringLiteral(". "));
    // A footnote that brings its own full stop does not get a second one.
    if (!text.endsWith(QLatin1Char('.')))
        text += QLatin1Char('.');
    return text;
}

// The title goes before the control's accessible name, but for the description it is the other way
// round: a text set on the control replaces the generated one.
QString AccessibleChart::text(QAccessible::Text t) const
{
    switch (t) {
    case QAccessible::Name:
        return chart()->TitleText().isEmpty() ? chart()->accessibleName() : chart()->TitleText();
    case QAccessible::Description:
        return chart()->accessibleDescription().isEmpty() ? describe(*chart()) : chart()->accessibleDescription();
    default:
        return QAccessibleWidget::text(t);
    }
}
