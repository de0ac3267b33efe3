// Price history data: the system prices of one investment, and tables of prices in force for
// the investments of one investment account or of all of them, for the price history charts
// and reports.
#include "clsqdcr.h"
#include "qdcrinvestlookup.h"
#include "qdcrsqltext.h"

#include "qdfchartenums.h"
#include "qdfenums.h"
#include "qdferrors.h"

#include <algorithm>
#include <set>
#include <utility>
#include <vector>

namespace {

[[noreturn]] void raiseNothingToShow()
{
    throw CwlError(qdfENCancel, QString());
}

// The first price type of attribute qdfPTASystem; a file without one has no price to show.
qint32 systemPriceTypeNumber(db::Database *dbQdf)
{
    std::unique_ptr<db::Recordset> recPriceType = dbQdf->OpenRecordset(
        QStringLiteral("SELECT PriceTypeNumber FROM PriceType WHERE PriceTypeAttr=") + qdcrsql::Str(qdfPTASystem) +
        QStringLiteral(" ORDER BY PriceTypeNumber"));
    if (recPriceType->AtEOF())
        raiseNothingToShow();
    return recPriceType->Fields(QStringLiteral("PriceTypeNumber")).toLong();
}

// One investment of a price table: its labels and its system prices up to the range's end, in
// date order, from which the price in force on any day of the span is read.
struct ListedInvestment {
    qint32 number = 0;
    QString name;
    QString fullLabel;
    // The price in force on a day is the last of these dated on or before it (0 before the first).
    std::vector<std::pair<QDate, double>> prices;
};

struct PriceTableBuild {
    std::vector<ListedInvestment> listed;
    std::set<QDate> changeDays;   // every in-range system price date of a listed investment
};

// Lists the investment when it has a system price in the range; a price of any earlier date is
// kept as well, since it may be the price in force on the span's first day.
void listWhenPricedInRange(clsQdf &objQdf, db::Database *dbQdf, qint32 lngSystemPriceType,
                           const QDate &dtmFromDate, const QDate &dtmToDate, db::Recordset &recItem,
                           PriceTableBuild &build)
{
    ListedInvestment item;
    item.number = recItem.Fields(QStringLiteral("AccountItemNumber")).toLong();
    item.name = recItem.Fields(QStringLiteral("AccountItemName")).toString();
    item.fullLabel = recItem.Fields(QStringLiteral("AccountItemTypeName")).toString() + QStringLiteral(":") + item.name;

    std::unique_ptr<db::Recordset> recPrice = dbQdf->OpenRecordset(
        QStringLiteral("SELECT PriceDate,Price FROM PriceRecord WHERE AccountItemNumber=") + qdcrsql::Str(item.number) +
        QStringLiteral(" AND PriceTypeNumber=") + qdcrsql::Str(lngSystemPriceType) +
        qdcrsql::OnOrBefore(objQdf, QStringLiteral("PriceDate"), dtmToDate) + QStringLiteral(" ORDER BY PriceDate"));
    std::vector<QDate> inRange;
    for (; !recPrice->AtEOF(); recPrice->MoveNext()) {
        const QDate date = recPrice->Fields(QStringLiteral("PriceDate")).toDate();
        item.prices.emplace_back(date, recPrice->Fields(QStringLiteral("Price")).toDouble());
        if (date >= dtmFromDate)
            inRange.push_back(date);
    }
    if (inRange.empty())
        return;
    build.changeDays.insert(inRange.begin(), inRange.end());
    build.listed.push_back(std::move(item));
}

QString investmentLabel(const ListedInvestment &item, qint32 lngChartOrReportType)
{
    if (lngChartOrReportType == qdfCORTReport)
        return item.fullLabel;
    if (lngChartOrReportType == qdfCORTChart)
        return item.name;
    return QString();
}

// One row for the span's first day and for each later day on which the price in force of a
// listed investment differs from the row before. Only days that carry a listed price can change
// one, so the walk visits those days instead of every day of the span.
void deliverPriceTable(clsQdf &objQdf, const PriceTableBuild &build, QdcrValues &dblChartData, QdcrLabels &strDate,
                       QdcrLabels &strInvestment, qint32 lngChartOrReportType)
{
    if (build.listed.empty())
        raiseNothingToShow();
    const std::size_t m = build.listed.size();
    std::vector<std::vector<double>> rows;
    std::vector<QDate> rowDays;
    // The days come in order: each investment's price in force moves on through its prices,
    // never read again from the first for each day.
    std::vector<std::size_t> nextPrice(m, 0);
    std::vector<double> inForce(m, 0.0);
    for (const QDate &day : build.changeDays) {
        for (std::size_t j = 0; j < m; ++j) {
            const std::vector<std::pair<QDate, double>> &prices = build.listed[j].prices;
            for (std::size_t &k = nextPrice[j]; k < prices.size() && prices[k].first <= day; ++k)
                inForce[j] = prices[k].second;
        }
        const std::vector<double> &prices = inForce;
        if (!rows.empty() && rows.back() == prices)
            continue;
        rows.push_back(prices);
        rowDays.push_back(day);
    }

    const int r = static_cast<int>(rows.size());
    dblChartData.redim(r, static_cast<int>(m));
    strDate.redim(r);
    strInvestment.redim(static_cast<int>(m));
    for (int k = 1; k <= r; ++k) {
        strDate(k) = objQdf.FormatDate(Variant(rowDays[static_cast<std::size_t>(k - 1)]));
        for (int j = 1; j <= static_cast<int>(m); ++j)
            dblChartData(k, j) = rows[static_cast<std::size_t>(k - 1)][static_cast<std::size_t>(j - 1)];
    }
    for (int j = 1; j <= static_cast<int>(m); ++j)
        strInvestment(j) = investmentLabel(build.listed[static_cast<std::size_t>(j - 1)], lngChartOrReportType);
}

}  // namespace

double clsQdcr::PriceAsOfDate(db::Database *dbQdf, qint32 lngAccountItemNumber, const QDate &dtmDate,
                              qint32 lngPriceTypeNumber)
{
    std::unique_ptr<db::Recordset> recPrice = dbQdf->OpenRecordset(
        QStringLiteral("SELECT Price FROM PriceRecord WHERE AccountItemNumber=") + qdcrsql::Str(lngAccountItemNumber) +
        qdcrsql::OnOrBefore(objQdf(), QStringLiteral("PriceDate"), dtmDate) + QStringLiteral(" AND PriceTypeNumber=") +
        qdcrsql::Str(lngPriceTypeNumber) + QStringLiteral(" ORDER BY PriceDate"));
    if (recPrice->AtEOF())
        return 0.0;
    recPrice->MoveLast();
    return recPrice->Fields(QStringLiteral("Price")).toDouble();
}

void clsQdcr::GetAccountItemPriceHistoryData(db::Database *dbQdf, qint32 lngAccountItemNumber,
                                             const QDate &dtmFromDate, const QDate &dtmToDate,
                                             QdcrValues &dblChartData, QdcrLabels &strDate)
{
    const qint32 lngSystemPriceType = systemPriceTypeNumber(dbQdf);
    std::unique_ptr<db::Recordset> recPrice = dbQdf->OpenRecordset(
        QStringLiteral("SELECT PriceDate,Price FROM PriceRecord WHERE AccountItemNumber=") +
        qdcrsql::Str(lngAccountItemNumber) +
        qdcrsql::DateRangeFilter(objQdf(), QStringLiteral("PriceDate"), dtmFromDate, dtmToDate) +
        QStringLiteral(" AND PriceTypeNumber=") + qdcrsql::Str(lngSystemPriceType) +
        QStringLiteral(" ORDER BY PriceDate"));
    if (recPrice->AtEOF())
        raiseNothingToShow();
    std::vector<double> prices;
    std::vector<QString> dates;
    for (; !recPrice->AtEOF(); recPrice->MoveNext()) {
        prices.push_back(recPrice->Fields(QStringLiteral("Price")).toDouble());
        dates.push_back(objQdf().FormatDate(recPrice->Fields(QStringLiteral("PriceDate"))));
    }
    const int n = static_cast<int>(prices.size());
    dblChartData.redim(n, 1);
    strDate.redim(n);
    for (int k = 1; k <= n; ++k) {
        dblChartData(k, 1) = prices[static_cast<std::size_t>(k - 1)];
        strDate(k) = dates[static_cast<std::size_t>(k - 1)];
    }
}

void clsQdcr::GetAccountPriceHistoryData(db::Database *dbQdf, qint32 lngAccountNumber, const QDate &dtmFromDate,
                                         const QDate &dtmToDate, QdcrValues &dblChartData, QdcrLabels &strDate,
                                         QdcrLabels &strInvestment, qint32 lngChartOrReportType)
{
    const qint32 lngSystemPriceType = systemPriceTypeNumber(dbQdf);
    {
        std::unique_ptr<db::TableCursor> recAccount = dbQdf->OpenTable(QStringLiteral("Account"));
        recAccount->SetIndex(QStringLiteral("PrimaryIndex"));
        recAccount->Seek({Variant::fromLong(lngAccountNumber)});
        if (recAccount->NoMatch())
            raiseNothingToShow();
        const qint32 lngBasicAccountType =
            objQdf()
                .GetAccountTypeInfo(qdfAccountTypeBasicAccountType,
                                    recAccount->Fields(QStringLiteral("AccountType")).toLong(), QString())
                .toLong();
        if ((lngBasicAccountType & qdfBATInvestment) == 0)
            raiseNothingToShow();
    }

    std::unique_ptr<db::Recordset> recItem = dbQdf->OpenRecordset(QdcrInvestmentItemsSql());
    if (recItem->AtEOF())
        raiseNothingToShow();
    PriceTableBuild build;
    for (; !recItem->AtEOF(); recItem->MoveNext()) {
        // Any counted transaction with the account on either side makes the investment one of
        // the account's, even when its holding is back to zero.
        if (!QdcrHeldQuantity(objQdf(), dbQdf, lngAccountNumber,
                              recItem->Fields(QStringLiteral("AccountItemNumber")).toLong()))
            continue;
        listWhenPricedInRange(objQdf(), dbQdf, lngSystemPriceType, dtmFromDate, dtmToDate, *recItem, build);
    }
    deliverPriceTable(objQdf(), build, dblChartData, strDate, strInvestment, lngChartOrReportType);
}

void clsQdcr::GetPriceHistoryData(db::Database *dbQdf, const QDate &dtmFromDate, const QDate &dtmToDate,
                                  QdcrValues &dblChartData, QdcrLabels &strDate, QdcrLabels &strInvestment,
                                  qint32 lngChartOrReportType)
{
    const qint32 lngSystemPriceType = systemPriceTypeNumber(dbQdf);
    std::unique_ptr<db::Recordset> recItem = dbQdf->OpenRecordset(QdcrInvestmentItemsSql());
    if (recItem->AtEOF())
        raiseNothingToShow();
    std::vector<qint32> investmentAccounts;
    {
        std::unique_ptr<db::Recordset> recAccount = dbQdf->OpenRecordset(QdcrInvestmentAccountsSql());
        for (; !recAccount->AtEOF(); recAccount->MoveNext())
            investmentAccounts.push_back(recAccount->Fields(QStringLiteral("AccountNumber")).toLong());
    }

    PriceTableBuild build;
    for (; !recItem->AtEOF(); recItem->MoveNext()) {
        const qint32 lngAccountItemNumber = recItem->Fields(QStringLiteral("AccountItemNumber")).toLong();
        const bool candidate =
            std::any_of(investmentAccounts.begin(), investmentAccounts.end(), [&](qint32 lngAccountNumber) {
                return QdcrHeldQuantity(objQdf(), dbQdf, lngAccountNumber, lngAccountItemNumber).has_value();
            });
        if (candidate)
            listWhenPricedInRange(objQdf(), dbQdf, lngSystemPriceType, dtmFromDate, dtmToDate, *recItem, build);
    }
    deliverPriceTable(objQdf(), build, dblChartData, strDate, strInvestment, lngChartOrReportType);
}
