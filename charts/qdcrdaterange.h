// The from and to date of a chart or report definition's date range, worked out from its range
// type, its count of days or months, its own two dates and the day it is shown. One rule for the
// display and for the Customize dialog, so that what the dialog shows is what gets drawn.
#pragma once

#include "cwlcr_export.h"

#include "variant/variant.h"

#include <QDate>

struct QdcrDateRange {
    QDate from;
    QDate to;
    bool operator==(const QdcrDateRange &) const = default;
};

// Open ends are qdfMinDate (1 January 100) and qdfMaxDate (31 December 9999); a type outside 0
// to 15 is the whole range. The row's dates (types 12 and 15) count only when they hold a date.
// A count of days or months that reaches outside those two dates raises error 5, since no such
// date can be formed.
CWLCR_EXPORT QdcrDateRange qdcrResolveDateRange(qint32 lngDateRangeType, qint32 lngDateRangeExtInfo,
                                                const Variant &varFromDate, const Variant &varToDate,
                                                const QDate &today);
