/*
 * Answers which transactions set a price in two forms, SQL conditions and C++ tests. Both are
 * built from the same two arrays, so a type added there reaches queries and row checks together.
 * The system price type is read from the database instead.
 */
#include "qdfpricesource.h"

#include "qdfenums.h"
#include "qdferrors.h"

#include "db/recordset.h"
#include "variant/cwlerror.h"

#include <QStringList>
#include <algorithm>
#include <memory>

qint32 SystemPriceTypeNumber(db::Database &database)
{
    // The order makes the choice repeatable: should several rows have the system attribute, the
    // lowest number is taken.
    std::unique_ptr<db::Recordset> types = database.OpenRecordset(
        QStringLiteral("SELECT PriceTypeNumber FROM PriceType WHERE PriceTypeAttr=%1 ORDER BY PriceTypeNumber")
            .arg(int(qdfPTASystem)));
    if (types->AtEOF())
        throw CwlError(qdfENFatalErr, QStringLiteral("The data file has no system price type."));
    const qint32 number = types->Fields(QStringLiteral("PriceTypeNumber")).toLong();
    types->Close();
    return number;
}

namespace {

// "(Column=a OR Column=b ...)" for the values.
QString anyOfCondition(const QString &column, const std::array<int, 4> &values)
{
    QStringList terms;
    for (int value : values)
        terms << column + QLatin1Char('=') + QString::number(value);
    // Without the parentheses, an AND placed beside the condition would bind to one OR term only.
    return QLatin1Char('(') + terms.join(QStringLiteral(" OR ")) + QLatin1Char(')');
}

bool isAnyOf(qint32 value, const std::array<int, 4> &values)
{
    return std::find(values.begin(), values.end(), value) != values.end();
}

}  // namespace

QString PricedTransactionTypeCondition()
{
    return anyOfCondition(QStringLiteral("TransactionType"), kPricedTransactionTypes);
}

QString PriceSourceRecordTypeCondition()
{
    return anyOfCondition(QStringLiteral("TransactionRecordType"), kPriceSourceRecordTypes);
}

bool IsPricedTransactionType(qint32 lngTransactionType)
{
    return isAnyOf(lngTransactionType, kPricedTransactionTypes);
}

bool IsPriceSourceRecordType(qint32 lngTransactionRecordType)
{
    return isAnyOf(lngTransactionRecordType, kPriceSourceRecordTypes);
}
