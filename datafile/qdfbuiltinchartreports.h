// The built-in chart and report definitions of a new data file: one ChartReportSubType row per
// kind of chart or report, numbered upward from the bottom of the table's range, each holding
// its kind's default settings. They are never deleted, so every file holds all of them; the
// group (never My Favorites) is what tells them from the definitions a user saves.
#pragma once

#include "db/database.h"

// Adds the rows to the new file's ChartReportSubType table, in the order of their numbers.
void InsertQdfBuiltInChartReports(db::Database &dbQdf);
