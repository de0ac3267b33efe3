/*
 * Turns arrays of values and labels into a filled chart control or a written report page. For a
 * chart, the values are scaled together and their common unit goes on the value axis, while pie
 * legends keep the unscaled amounts. For a report, qdcrListRows can turn a builder's arrays into
 * table rows, and qdcrWriteTablePage then lays out the columns, writes the title block and hands
 * the table to the body writer. The layout must come before the body, because the rule and the
 * padding of figures depend on the widths it sets. The value and label arrays count from 1, the
 * vectors and string lists from 0.
 */
#include "qdcrtable.h"

#include "qdcrchartframe.h"

#include "ui/chartcontrol.h"
#include "ui/reporttextbox.h"
#include "variant/cwlerror.h"

#include "qdfchartenums.h"

#include <QSet>

#include <algorithm>
#include <limits>

QString qdcrAmountText(clsQdcr &cr, double value)
{
    // The formatter takes whole arrays, so a single value goes through an array of one cell. That
    // gives it the same form as the amounts qdcrListRows writes.
    QdcrValues one(1, 1);
    one(1, 1) = value;
    QdcrTexts text;
    cr.FormatNumberArray(one, text);
    return text(1, 1);
}

QString qdcrLegendText(clsQdcr &cr, qint32 chartType, const QString &label, double value, bool percent)
{
    if (chartType == qdfCHTBar)
        return label;
    // With "#,##0.00" in a locale that uses those signs, "Food" and 1234.5 give "Food:1,234.50";
    // with percent, 12.5 gives "Food:12.50%".
    if (chartType == qdfCHTPie)
        return label + QLatin1Char(':') + qdcrAmountText(cr, value) + (percent ? QStringLiteral("%") : QString());
    return QString();
}

namespace {

std::vector<std::vector<double>> tableOf(const QdcrValues &values)
{
    std::vector<std::vector<double>> rows(std::size_t(values.rows()), std::vector<double>(std::size_t(values.columns())));
    for (int r = 1; r <= values.rows(); ++r)
        for (int c = 1; c <= values.columns(); ++c)
            rows[std::size_t(r - 1)][std::size_t(c - 1)] = values(r, c);
    return rows;
}

}  // namespace

void qdcrSingleRowChart(clsQdcr &cr, ChartControl &chart, qint32 chartType, const QdcrValues &dblValues,
                        const QdcrLabels &strLabels, bool percent)
{
    QdcrValues scaled;
    QString unit;
    cr.ScaleChartValues(dblValues, scaled, unit, percent);
    chart.SetChartData(tableOf(scaled));
    chart.SetRow(1);
    chart.SetRowLabel(QString());
    // The loop runs over the labels but reads dblValues at each one, so dblValues needs at least
    // as many columns as there are labels.
    for (int i = 1; i <= strLabels.upperBound(); ++i) {
        chart.SetColumn(i);
        const QString text = qdcrLegendText(cr, chartType, strLabels(i), dblValues(1, i), percent);
        chart.SetColumnLabel(qdcrLegendLabel(cr, chart, text));
    }
    chart.SetValueAxisTitle(unit);
}

std::vector<int> qdcrFirstPricedRows(const QdcrValues &prices)
{
    std::vector<int> first(std::size_t(std::max(prices.columns(), 0)), prices.rows() + 1);
    for (int c = 1; c <= prices.columns(); ++c) {
        int r = 1;
        // The bound is tested before the cell is read, so a column of zeros ends at rows() + 1
        // without reading past the table. Prices 0, 0, 12.5 give 3; three zeros give 4. Only
        // leading zeros are skipped: 0, 5, 0, 6 gives 2.
        while (r <= prices.rows() && prices(r, c) == 0.0)
            ++r;
        first[std::size_t(c - 1)] = r;
    }
    return first;
}

void qdcrRowsChart(clsQdcr &cr, ChartControl &chart, const QdcrValues &dblValues, const QStringList &rowLabels,
                   const QStringList &columnLabels, bool blnPrices)
{
    QdcrValues scaled;
    QString unit;
    cr.ScaleChartValues(dblValues, scaled, unit, false);
    std::vector<std::vector<double>> table = tableOf(scaled);
    if (blnPrices) {
        // Before an investment's first price its price in force reads 0: no figure to draw.
        const std::vector<int> firstPriced = qdcrFirstPricedRows(dblValues);
        // The first priced row itself is kept: when it is 3, rows 1 and 2 become NaN. A column
        // without a price has rows() + 1 here, so the whole of it is blanked. This must happen
        // before the table is handed to the chart.
        for (int c = 1; c <= dblValues.columns(); ++c)
            for (int r = 1; r < firstPriced[std::size_t(c - 1)]; ++r)
                table[std::size_t(r - 1)][std::size_t(c - 1)] = std::numeric_limits<double>::quiet_NaN();
    }
    chart.SetChartData(table);
    // The rows are days, written in the shared date format: a line stands each point at its day.
    QList<QDate> dates;
    for (qsizetype r = 0; r < rowLabels.size(); ++r) {
        chart.SetRow(int(r) + 1);
        chart.SetRowLabel(rowLabels.at(r));
        try {
            dates << cr.objQdf().ConvertToDate(rowLabels.at(r));
        } catch (const CwlError &) {
            // A label that cannot be read as a date still adds an entry, an invalid one, since
            // dates are matched to rows by position and a gap would shift the days of all later
            // rows.
            dates << QDate();
        }
    }
    chart.SetRowDates(dates);
    for (qsizetype c = 0; c < columnLabels.size(); ++c) {
        chart.SetColumn(int(c) + 1);
        chart.SetColumnLabel(qdcrLegendLabel(cr, chart, columnLabels.at(c)));
    }
    chart.SetValueAxisTitle(unit);
}

void qdcrLayOutTable(clsQdcr &cr, QdcrReportPage &page, const QdcrTable &table)
{
    const QStringList &measured = table.measuredTotals ? *table.measuredTotals : table.totals;
    std::vector<float> widths;
    for (qsizetype c = 0; c < table.headings.size(); ++c) {
        // Each distinct text is measured once: the widest of them is the widest of all.
        static const QString none;
        QSet<QString> distinct;
        const QString *previous = nullptr;
        for (const QdcrTableRow &row : table.rows) {
            const QString &text = c < row.cells.size() ? row.cells.at(c) : none;
            // Runs of one text (the empty date beside each price) are counted once.
            if (previous && *previous == text)
                continue;
            // previous points into the table's own cells or at the static empty string, both of
            // which outlast this loop. A row with fewer cells than headings counts as having an
            // empty text here.
            distinct.insert(text);
            previous = &text;
        }
        QdcrLabels column(int(distinct.size()));
        int i = 0;
        for (const QString &text : distinct)
            column(++i) = text;
        widths.push_back(cr.MaxTextWidth(column, table.headings.at(c), c < measured.size() ? measured.at(c) : QString()));
    }
    page.layOut(widths, table.figures);
}

void qdcrWriteTableBody(QdcrReportPage &page, ReportTextBox &report, const QdcrTable &table)
{
    const QString &crlf = QdcrReportPage::kLineEnd;
    page.writeHeadings(table.headings, table.lineEndsAfterRule);
    // A long table makes a page of megabytes: room for it at once, the padding of its figures
    // included, rather than growing it line by line.
    qsizetype length = 0;
    for (const QdcrTableRow &row : table.rows)
        for (const QString &cell : row.cells)
            length += cell.size() * 2 + 1;
    QString text;
    // Each cell is allowed twice its length for padding plus one for a tab, and each row two for
    // its line end: a cell of 8 characters reserves 17. This is only an estimate; a longer text
    // still grows as needed.
    text.reserve(length + qsizetype(table.rows.size()) * 2);
    for (std::size_t i = 0; i < table.rows.size(); ++i) {
        const QdcrTableRow &row = table.rows[i];
        switch (row.kind) {
        case QdcrEntryKind::Figure:
            page.appendLine(text, row.cells);
            break;
        case QdcrEntryKind::Heading: {
            const QString label = row.cells.value(0);
            // None of the forms ends its last line, because the shared line end after the switch
            // does that. In the form with an empty line after the rule, the extra line end closes
            // the rule's line and the shared one makes the empty line.
            if (table.headingForm == QdcrHeadingForm::EmptyLineThenUnderlined)
                text += crlf + label + crlf + page.rule();
            else if (table.headingForm == QdcrHeadingForm::UnderlinedThenEmptyLine)
                text += label + crlf + page.rule() + crlf;
            else
                text += label + crlf + page.rule();
            break;
        }
        // A blank adds no text; the line end written after the switch is what makes its empty
        // line.
        case QdcrEntryKind::Blank:
            break;
        }
        // Every row but the last gets one line end. With three rows and lineEndsAfterLast at 2,
        // the rows are followed by 1, 1 and 2.
        const bool last = i + 1 == table.rows.size();
        for (int k = 0; k < (last ? table.lineEndsAfterLast : 1); ++k)
            text += crlf;
    }
    report.SetSelText(text);
    if (table.totals.isEmpty())
        return;
    // An empty cell of the total line stays empty: "Total", tabs, then the figures.
    QStringList cells = table.totals;
    for (qsizetype c = 0; c < cells.size(); ++c)
        if (!cells.at(c).isEmpty())
            cells[c] = page.cell(int(c), cells.at(c));
    // The first rule starts wherever the rows stopped, so a table with totals needs
    // lineEndsAfterLast of at least 1, or the rule would run on from the last row.
    report.SetSelText(page.rule() + crlf + page.rule() + crlf + cells.join(QLatin1Char('\t')));
}

void qdcrWriteTablePage(clsQdcr &cr, ReportTextBox &report, const QdcrTable &table, const QString &strTitle,
                        const QDate &dtmFromDate, const QDate &dtmToDate, const QdcrFetch &fetch)
{
    QdcrReportPage page(cr, report);
    // The layout is set even when the fetch failed, since the title block is written in every
    // case.
    qdcrLayOutTable(cr, page, table);
    page.writeTitleBlock(strTitle, dtmFromDate, dtmToDate);
    if (fetch.foundNothing())
        page.writeNothingToReport(dtmFromDate, dtmToDate);
    // The return keeps the body off the page if passOnError comes back without raising.
    if (!fetch.succeeded()) {
        fetch.passOnError();
        return;
    }
    qdcrWriteTableBody(page, report, table);
}

void qdcrListRows(clsQdcr &cr, QdcrTable &table, const QdcrValues &dblValues, const QdcrLabels &strLabels,
                  const QdcrKinds *kinds, bool negate)
{
    QdcrValues shown(dblValues.rows(), dblValues.columns());
    // Works on a copy, as the caller's values are not to change. Subtracting from 0.0 turns 25
    // into -25 but leaves 0 as a positive zero, where a unary minus would give a negative one.
    for (int r = 1; r <= dblValues.rows(); ++r)
        for (int c = 1; c <= dblValues.columns(); ++c)
            shown(r, c) = negate ? 0.0 - dblValues(r, c) : dblValues(r, c);   // no "-0.00"
    QdcrTexts texts;
    cr.FormatNumberArray(shown, texts);
    for (int i = 1; i <= strLabels.upperBound(); ++i) {
        // An entry beyond the end of a shorter kinds array counts as a figure, just as when no
        // kinds are given.
        const QdcrEntryKind kind = kinds && i <= kinds->upperBound() ? (*kinds)(i) : QdcrEntryKind::Figure;
        const QString amount = i <= texts.columns() ? texts(1, i) : QString();
        // Headings and blanks carry their formatted placeholder value as a second cell too. It is
        // measured with its column, but the body writer does not print it.
        table.rows.push_back({kind, {strLabels(i), amount}});
    }
}
