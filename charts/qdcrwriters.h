// The charts and reports that a definition hands over whole: cash flow, the performance reports
// and chart by type, the price history of all investments, and the two budget reports. Each
// calls its own builder and fills the control that the dispatcher prepared.
#pragma once

#include "db/database.h"

#include <QDate>
#include <QString>

class clsQdcr;
class ChartControl;
class ReportTextBox;

void DrawCashFlowChart(clsQdcr &cr, db::Database *dbQdf, ChartControl &objChart, const QString &strTitle,
                       const QDate &dtmFromDate, const QDate &dtmToDate, qint32 lngChartType);
void WriteCashFlowReport(clsQdcr &cr, db::Database *dbQdf, ReportTextBox &objReport, const QString &strTitle,
                         const QDate &dtmFromDate, const QDate &dtmToDate);

void DrawPerformanceByTypeChart(clsQdcr &cr, db::Database *dbQdf, ChartControl &objChart, const QString &strTitle,
                                const QDate &dtmFromDate, const QDate &dtmToDate, qint32 lngChartType);
void WritePerformanceByAccountReport(clsQdcr &cr, db::Database *dbQdf, ReportTextBox &objReport,
                                     const QString &strTitle, const QDate &dtmFromDate, const QDate &dtmToDate,
                                     qint32 lngChartOrReportType);
void WritePerformanceByTypeReport(clsQdcr &cr, db::Database *dbQdf, ReportTextBox &objReport, const QString &strTitle,
                                  const QDate &dtmFromDate, const QDate &dtmToDate);

void DrawPriceHistoryChart(clsQdcr &cr, db::Database *dbQdf, ChartControl &objChart, const QString &strTitle,
                           const QDate &dtmFromDate, const QDate &dtmToDate);
void WritePriceHistoryReport(clsQdcr &cr, db::Database *dbQdf, ReportTextBox &objReport, const QString &strTitle,
                             const QDate &dtmFromDate, const QDate &dtmToDate);

void WriteBudgetReport(clsQdcr &cr, db::Database *dbQdf, ReportTextBox &objReport, const QString &strTitle,
                       const QDate &dtmFromDate, const QDate &dtmToDate);
void WriteBudgetVsActualReport(clsQdcr &cr, db::Database *dbQdf, ReportTextBox &objReport, const QString &strTitle,
                               const QDate &dtmFromDate, const QDate &dtmToDate);
