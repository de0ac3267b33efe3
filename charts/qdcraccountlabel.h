// The label of an account's entry: in a report the account type's name, ":" and the account's
// name ("Checking:Household"), so that accounts of equal name can be told apart; in a chart,
// where space is short, the account's name alone.
#pragma once

#include "clsqdf.h"
#include "qdfchartenums.h"
#include "qdfenums.h"

#include <QString>

inline QString QdcrAccountLabel(const clsQdf &objQdf, qint32 lngAccountType, const QString &strAccountName,
                                qint32 lngChartOrReportType)
{
    if (lngChartOrReportType != qdfCORTReport)
        return strAccountName;
    return objQdf.GetAccountTypeInfo(qdfAccountTypeName, lngAccountType, QString()).toString() +
           QStringLiteral(":") + strAccountName;
}
