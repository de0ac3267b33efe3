// Pieces of the transaction queries of the payee, debtor and creditor, activity and upcoming
// bills reports. The queries are joined from literal pieces with only numbers and dates spliced
// in: a number in the form the report queries have always had (a leading blank when not
// negative), a date through the data file engine's DateStr.
#pragma once

#include "clsqdf.h"

#include <QDate>
#include <QString>

// " 5" or "-5".
inline QString QdcrNumText(qint32 lngNumber)
{
    return lngNumber < 0 ? QString::number(lngNumber) : QLatin1Char(' ') + QString::number(lngNumber);
}

// " AND <field><=#to#" by the day alone: a row stored with a time of day on the last day of a
// range is inside it.
inline QString QdcrOnOrBefore(const clsQdf &objQdf, const QString &strField, const QDate &dtmToDate)
{
    return QStringLiteral(" AND date(") + strField + QStringLiteral(")<=") + objQdf.DateStr(dtmToDate).toString();
}

// " AND <field>>=#from# AND date(<field>)<=#to#": both days inside.
inline QString QdcrInRange(const clsQdf &objQdf, const QString &strField, const QDate &dtmFromDate,
                           const QDate &dtmToDate)
{
    return QStringLiteral(" AND ") + strField + QStringLiteral(">=") + objQdf.DateStr(dtmFromDate).toString()
        + QdcrOnOrBefore(objQdf, strField, dtmToDate);
}
