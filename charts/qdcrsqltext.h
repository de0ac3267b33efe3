// Pieces of the SQL text that the report builders join: numbers written as the program has
// always written them, and the bounds of a date range on a date field. Only numbers and dates
// are spliced in; a number in the form the report queries have always had, a date through the
// data file engine's DateStr.
#pragma once

#include "clsqdf.h"

#include <QDate>
#include <QString>

namespace qdcrsql {

// A number with one leading blank when it is not negative ("AccountType= 8"), as the program's
// query texts have always been written.
inline QString Str(qint64 number)
{
    return number < 0 ? QString::number(number) : QStringLiteral(" ") + QString::number(number);
}

// " AND <field><#day after to#": the last day counts whole, so a row stored with a time of day
// on it is inside, and the bare field leaves an index on it usable (date(field) would not). A
// range open to the last date there is has no upper bound at all: its day after does not exist.
inline QString OnOrBefore(const clsQdf &objQdf, const QString &field, const QDate &dtmToDate)
{
    objQdf.DateStr(dtmToDate);   // a date DateStr refuses is refused here too
    if (!(dtmToDate < objQdf.qdfMaxDate()))
        return QString();
    return QStringLiteral(" AND ") + field + QStringLiteral("<") + objQdf.DateStr(dtmToDate.addDays(1)).toString();
}

// " AND <field>>=#from#" and OnOrBefore: both days included.
inline QString DateRangeFilter(const clsQdf &objQdf, const QString &field, const QDate &dtmFromDate,
                               const QDate &dtmToDate)
{
    return QStringLiteral(" AND ") + field + QStringLiteral(">=") + objQdf.DateStr(dtmFromDate).toString() +
           OnOrBefore(objQdf, field, dtmToDate);
}

}  // namespace qdcrsql
