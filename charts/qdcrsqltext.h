// Pieces of the SQL text that the report builders join: numbers written as the program has
// always written them, and the bounds of a date range on a transaction date.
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

// " AND <field>>=#from# AND date(<field>)<=#to#": both days included. The upper bound compares
// the day alone, so a transaction stored with a time of day on the last day is still inside.
inline QString DateRangeFilter(const clsQdf &objQdf, const QString &field, const QDate &dtmFromDate,
                               const QDate &dtmToDate)
{
    return QStringLiteral(" AND ") + field + QStringLiteral(">=") + objQdf.DateStr(dtmFromDate).toString() +
           QStringLiteral(" AND date(") + field + QStringLiteral(")<=") + objQdf.DateStr(dtmToDate).toString();
}

}  // namespace qdcrsql
