// The two shapes that nearly every chart and report of the engine takes: a chart of one row (one
// column per entry, the legend naming each) and a report table (headings under a rule, rows of
// three kinds, an optional totals block). What differs between the families is a parameter.
#pragma once

#include "clsqdcr.h"
#include "qdcrfetch.h"
#include "qdcrreportpage.h"

#include <QStringList>
#include <optional>
#include <vector>

class ChartControl;
class QWidget;

// ---- Charts ----

// An amount as the legends and titles show it: "#,##0.00" in the locale's signs, never scaled.
QString qdcrAmountText(clsQdcr &cr, double value);

// The legend text of an entry: the label on a bar chart; on a pie chart the label, ":" and the
// unscaled value (with "%" after it when percent); empty on any other chart type.
QString qdcrLegendText(clsQdcr &cr, qint32 chartType, const QString &label, double value, bool percent = false);

// One row of entries: the values scaled (percent: the unit ends in "%"), one column per entry
// labelled by its legend text cut to half the chart's width, the unit on the value axis.
void qdcrSingleRowChart(clsQdcr &cr, ChartControl &chart, qint32 chartType, const QdcrValues &dblValues,
                        const QdcrLabels &strLabels, bool percent = false);

// Several rows (days along the horizontal axis, each point at its day on a line chart; labels
// never cut) and one series per column, each named by its label cut to half the chart's width.
// A table of prices in force holds 0
// where an investment has no price yet: with blnPrices those cells have no figure, so that each
// line starts at its investment's first price.
void qdcrRowsChart(clsQdcr &cr, ChartControl &chart, const QdcrValues &dblValues, const QStringList &rowLabels,
                   const QStringList &columnLabels, bool blnPrices = false);

// Of a table of prices in force (rows in date order, one column per investment): for each column,
// the first row from which the investment has a price (rows() + 1 when it has none). The rows
// before it hold 0, which is no price: the charts draw no figure there and the reports write no
// line.
std::vector<int> qdcrFirstPricedRows(const QdcrValues &prices);

// ---- Report tables ----

// How a heading entry is written: its label and the rule under it; in the portfolio and
// performance reports an empty line follows the rule; in the budget reports an empty line goes
// before the label.
enum class QdcrHeadingForm { Underlined, UnderlinedThenEmptyLine, EmptyLineThenUnderlined };

struct QdcrTableRow {
    QdcrEntryKind kind = QdcrEntryKind::Figure;
    // Every cell is measured; a heading writes its first cell only, a blank nothing.
    QStringList cells;
};

struct QdcrTable {
    QStringList headings;
    std::vector<bool> figures;            // the right-aligned columns
    // The total line's cells, measured with their columns; when none, the page has no totals
    // block. measuredTotals, when given, are measured instead (a page measured on a total label
    // that it never writes).
    QStringList totals;
    std::optional<QStringList> measuredTotals;
    std::vector<QdcrTableRow> rows;
    int lineEndsAfterRule = 2;            // under the headings: the rule and an empty line
    int lineEndsAfterLast = 0;            // after the last row: none, 1, or 2 before totals
    QdcrHeadingForm headingForm = QdcrHeadingForm::Underlined;

    void figure(const QStringList &cells) { rows.push_back({QdcrEntryKind::Figure, cells}); }
    void heading(const QStringList &cells) { rows.push_back({QdcrEntryKind::Heading, cells}); }
    void blank(const QStringList &cells = {}) { rows.push_back({QdcrEntryKind::Blank, cells}); }
};

// Widths, rule, margin and tab stops of the table's columns.
void qdcrLayOutTable(clsQdcr &cr, QdcrReportPage &page, const QdcrTable &table);
// Headings, rule, rows and (when the table has totals) the totals block.
void qdcrWriteTableBody(QdcrReportPage &page, ReportTextBox &report, const QdcrTable &table);

// The whole page: layout, title block and, when the fetch succeeded, the body; when it found
// nothing, a line that says so; a fetch that failed with anything else is passed on once the
// title block is written.
void qdcrWriteTablePage(clsQdcr &cr, ReportTextBox &report, const QdcrTable &table, const QString &strTitle,
                        const QDate &dtmFromDate, const QDate &dtmToDate, const QdcrFetch &fetch);

// The rows of a builder's two-column list (label, amount): figures, headings and blanks by their
// kind, never by their sign; without kinds every entry is a figure. Amounts formatted
// "#,##0.00", each negated first when negate.
void qdcrListRows(clsQdcr &cr, QdcrTable &table, const QdcrValues &dblValues, const QdcrLabels &strLabels,
                  const QdcrKinds *kinds, bool negate = false);
