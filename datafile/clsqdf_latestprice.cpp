// Latest price lookups: the current system price of an investment, and its system price at the
// end of a day. Both only read, and report a missing price by raising, so that every caller
// decides what a missing price means.
#include "clsqdf.h"

#include "qdfpricesource.h"

#include "db/recordset.h"
#include "variant/cwlerror.h"

#include <memory>

double clsQdf::LatestPrice(db::TableCursor *recLatestPriceInfo, qint32 lngAccountItemNumber) const
{
    if (!recLatestPriceInfo)
        throw CwlError(qdfENInvalidPara, QStringLiteral("No cursor on LatestPriceInfo is given."));
    recLatestPriceInfo->SetIndex(QStringLiteral("PrimaryIndex"));
    recLatestPriceInfo->Seek({Variant::fromLong(lngAccountItemNumber)});
    if (recLatestPriceInfo->NoMatch())
        throw CwlError(qdfENHasNotLatestPrice,
                       QStringLiteral("Investment %1 has no current price.").arg(lngAccountItemNumber));
    return recLatestPriceInfo->Fields(QStringLiteral("LatestPrice")).toDouble();
}

double clsQdf::LatestPriceAsOfDate(db::Database *dbQdf, qint32 lngAccountItemNumber, const QDate &dtmToDate) const
{
    if (!dbQdf)
        throw CwlError(qdfENInvalidPara, QStringLiteral("No data file is given."));
    const qint32 lngSystemPriceType = SystemPriceTypeNumber(*dbQdf);
    // One system price per day at most, so the newest day on or before the date decides.
    std::unique_ptr<db::Recordset> prices = dbQdf->OpenRecordset(
        QStringLiteral("SELECT Price FROM PriceRecord WHERE AccountItemNumber=%1 AND PriceDate<=%2 "
                       "AND PriceTypeNumber=%3 ORDER BY PriceDate DESC LIMIT 1")
            .arg(QString::number(lngAccountItemNumber), DateStr(dtmToDate).toString(),
                 QString::number(lngSystemPriceType)));
    if (prices->AtEOF())
        throw CwlError(qdfENHasNotLatestPrice,
                       QStringLiteral("Investment %1 has no price on or before %2.")
                           .arg(lngAccountItemNumber)
                           .arg(dtmToDate.toString(Qt::ISODate)));
    const double price = prices->Fields(QStringLiteral("Price")).toDouble();
    prices->Close();
    return price;
}
