// The built-in chart and report definitions: one row per kind of chart or report, the one place
// a kind is described. Every file holds a ChartReportSubType row for each, holding the kind's
// default settings: a new file receives them numbered upward from the bottom of the table's
// range in the order of this table, and a file made before a kind existed receives its row when
// it is opened. From the same rows the engine answers which attributes are valid, what a
// definition of each kind may hold and its defaults (GetChartReportSubTypeInfo), and the order
// of the reports list. The rows are never deleted; the group (never My Favorites) is what tells
// them from the definitions a user saves.
#pragma once

#include "cwlf_export.h"
#include "qdfchartenums.h"

#include "db/database.h"

#include <QtGlobal>
#include <vector>

// The date ranges a definition of a kind may take: bits over DateRangeTypeConstants, or every
// value asked about (even one outside the enumeration).
constexpr quint32 QdfDateRangeBit(int range) { return 1u << range; }
constexpr quint32 kQdfAnyDateRange = ~0u;

struct QdfBuiltInChartReport {
    ChartReportSubTypeAttrConstants attr;   // the kind; files store it, so it never changes
    ChartReportTypeConstants group;         // the reserved group is drawn by other windows, never listed
    const char *name;
    ChartOrReportTypeConstants shownAs;     // the default form
    ChartTypeConstants chartType;           // the default; line stays line, bar may turn pie; none: a report only
    bool legend;
    DateRangeTypeConstants dateRange;       // the default
    quint32 dateRanges;                     // the ranges allowed (kQdfAnyDateRange: all)
    bool hasParameter;                      // about one record, which the drawing window passes
    const char *title;                      // nullptr: the name
    const char *comment;                    // the listed groups describe their definitions; the others have ""
    const char *shownComment = nullptr;     // the description as the reports list shows it; nullptr: as stored
};

// Every kind in list order: a group's definitions are listed in the order of their rows here.
CWLF_EXPORT const std::vector<QdfBuiltInChartReport> &QdfBuiltInChartReports();

// The row of a kind; nullptr for an attribute that is no kind (0, a user's, included).
CWLF_EXPORT const QdfBuiltInChartReport *FindQdfBuiltInChartReport(qint32 attr);

// Adds to the file's ChartReportSubType table the row of every kind it lacks (no row of that
// kind in that group), in table order, each with the next free number; a new file's empty table
// thus receives them all, numbered from the bottom. A file that lacks none is not written.
CWLF_EXPORT void AddMissingQdfBuiltInChartReports(db::Database &dbQdf);

// For tests: kinds after the table's own, as a later version would add them, counted in every
// answer above while they are set. A seam in the form ScopedSeam takes:
//     ScopedSeam<QdfAddedBuiltInChartReports> added({row});
struct CWLF_EXPORT QdfAddedBuiltInChartReports {
    using Handler = std::vector<QdfBuiltInChartReport>;
    static Handler setHandler(Handler rows);   // returns the rows it replaces
};
