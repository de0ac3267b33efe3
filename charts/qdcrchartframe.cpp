/*
 * Takes a chart control from emptied to drawn. Nothing is kept between the calls except in the
 * control itself, so qdcrPrepareChart has to come first, as it clears the table, and
 * qdcrFinishChart last, as it lets the control repaint. Between them a chart case fills in data,
 * labels and titles in the control.
 */
#include "qdcrchartframe.h"

#include "ui/chartcontrol.h"

void qdcrPrepareChart(ChartControl &chart, bool blnLegend, qint32 lngChartType)
{
    chart.SetRepaint(false);
    chart.SetRowCount(0);
    chart.SetColumnCount(0);
    chart.SetShowLegend(blnLegend);
    clsQdcr::SetMSChartType(chart, lngChartType);
    chart.SetLegendFont(frmQdcr::picLegendFont());
    // What a chart case names (a pie's sides) or the display adds at the end (the text of a
    // chart without figures) is set afresh each drawing.
    chart.setSideNames(QString(), QString());
    chart.setNothingToDrawText(QString());
}

QString qdcrLegendLabel(clsQdcr &cr, const ChartControl &chart, const QString &label)
{
    // The limit follows the chart's width at the time of the call: a width of 600 leaves 300 for
    // the label.
    return cr.objQdf().LimitedStr(label, frmQdcr::picLegendFont(), static_cast<float>(chart.Width()) / 2.0f, false, 0,
                                  false, true);
}

void qdcrFillSingleRow(clsQdcr &cr, ChartControl &chart, const QdcrValues &dblValues, const QStringList &labels)
{
    QdcrValues scaled;
    QString unit;
    // Fills both scaled and unit; the unit must reach the axis title below, or the scaled figures
    // would be read at the wrong size.
    cr.ScaleChartValues(dblValues, scaled, unit, false);
    std::vector<std::vector<double>> rows(std::size_t(scaled.rows()), std::vector<double>(std::size_t(scaled.columns())));
    // QdcrValues counts from 1 and the vectors from 0, hence the - 1 on both indexes.
    for (int r = 1; r <= scaled.rows(); ++r)
        for (int c = 1; c <= scaled.columns(); ++c)
            rows[std::size_t(r - 1)][std::size_t(c - 1)] = scaled(r, c);
    chart.SetChartData(rows);
    chart.SetRow(1);
    chart.SetRowLabel(QString());
    for (qsizetype i = 0; i < labels.size(); ++i) {
        // Labels go to the control's current column, so it is selected first; label 0 belongs to
        // column 1.
        chart.SetColumn(int(i) + 1);
        chart.SetColumnLabel(qdcrLegendLabel(cr, chart, labels.at(i)));
    }
    chart.SetValueAxisTitle(unit);
}

void qdcrChartTitles(clsQdcr &cr, ChartControl &chart, const QString &strTitle, const QDate &dtmFromDate,
                     const QDate &dtmToDate)
{
    chart.SetTitleText(strTitle);
    chart.SetFootnoteText(cr.DateRangeText(dtmFromDate, dtmToDate));
}

void qdcrFinishChart(ChartControl &chart, QWidget *otherControl)
{
    chart.SetRepaint(true);
    // Null is allowed and means that there is no other control to hide.
    if (otherControl)
        otherControl->setVisible(false);
}
