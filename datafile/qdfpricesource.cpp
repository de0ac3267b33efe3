#include "qdfpricesource.h"

#include "qdfenums.h"
#include "qdferrors.h"

#include "db/recordset.h"
#include "variant/cwlerror.h"

#include <memory>

qint32 SystemPriceTypeNumber(db::Database &database)
{
    std::unique_ptr<db::Recordset> types = database.OpenRecordset(
        QStringLiteral("SELECT PriceTypeNumber FROM PriceType WHERE PriceTypeAttr=%1 ORDER BY PriceTypeNumber")
            .arg(int(qdfPTASystem)));
    if (types->AtEOF())
        throw CwlError(qdfENFatalErr, QStringLiteral("The data file has no system price type."));
    const qint32 number = types->Fields(QStringLiteral("PriceTypeNumber")).toLong();
    types->Close();
    return number;
}

QString PricedTransactionTypeCondition()
{
    return QStringLiteral("(TransactionType=%1 OR TransactionType=%2 OR TransactionType=%3 OR TransactionType=%4)")
        .arg(int(qdfTTBuy))
        .arg(int(qdfTTSell))
        .arg(int(qdfTTReinvestDivident))
        .arg(int(qdfTTReinvestInterest));
}

QString PriceSourceRecordTypeCondition()
{
    return QStringLiteral("(TransactionRecordType=%1 OR TransactionRecordType=%2 OR TransactionRecordType=%3 "
                          "OR TransactionRecordType=%4)")
        .arg(int(qdfTRTCommon))
        .arg(int(qdfTRTSplit))
        .arg(int(qdfTRTVoid))
        .arg(int(qdfTRTVoidSplit));
}

bool IsPricedTransactionType(qint32 lngTransactionType)
{
    return lngTransactionType == qdfTTBuy || lngTransactionType == qdfTTSell
        || lngTransactionType == qdfTTReinvestDivident || lngTransactionType == qdfTTReinvestInterest;
}

bool IsPriceSourceRecordType(qint32 lngTransactionRecordType)
{
    return lngTransactionRecordType == qdfTRTCommon || lngTransactionRecordType == qdfTRTSplit
        || lngTransactionRecordType == qdfTRTVoid || lngTransactionRecordType == qdfTRTVoidSplit;
}
