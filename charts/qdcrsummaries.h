// The cases of the balance and income summaries (attributes 18, 31, 39 and 19, 32 to 34, 40 to
// 42): two totals side by side, and in a report their difference.
#pragma once

#include "qdcrdisplay.h"

class clsQdcr;

bool qdcrIsSummary(qint32 attr);
void qdcrSummaryChart(clsQdcr &cr, const QdcrDisplay &display, ChartControl &chart);
void qdcrSummaryReport(clsQdcr &cr, const QdcrDisplay &display, ReportTextBox &page);
