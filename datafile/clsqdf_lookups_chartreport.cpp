// Chart and report lookups: the groups definitions are listed under, the chart types, and for
// each kind of chart or report (a row of the built-in definitions) the settings a definition may
// take, its defaults and its place in the reports list. The program enables its chart commands
// by these answers, the chart engine tells a customised definition from its defaults by them,
// and the definition record operation checks what it stores.
#include "clsqdf.h"
#include "qdfbuiltinchartreports.h"

namespace {

// The kinds are the rows of the built-in definitions: each row's settings are its kind's defaults.
bool isReportOnly(const QdfBuiltInChartReport &kind)
{
    return kind.chartType == qdfCHTNone;
}

// The charts that other windows draw inside themselves (the reserved group): a definition of
// these kinds in that group stays a chart and keeps its title.
bool isReservedGroupKind(const QdfBuiltInChartReport *kind)
{
    return kind && kind->group == qdfCRTReserved;
}

Variant canBeShownAs(const QdfBuiltInChartReport &kind, bool reservedChart, qint32 value)
{
    if (!isReportOnly(kind) && !reservedChart)
        return true;
    // Only one of the two is allowed; outside the enumeration there is no answer.
    const int allowed = reservedChart ? qdfCORTChart : qdfCORTReport;
    if (value == qdfCORTChart || value == qdfCORTReport)
        return value == allowed;
    return {};
}

// A line chart stays a line; a bar chart may also be drawn as a pie.
Variant canBeChartType(const QdfBuiltInChartReport &kind, qint32 value)
{
    if (isReportOnly(kind))
        return false;
    if (value != qdfCHTLine && value != qdfCHTBar && value != qdfCHTPie)
        return {};
    return (value == qdfCHTLine) == (kind.chartType == qdfCHTLine);
}

bool canBeDateRange(const QdfBuiltInChartReport &kind, bool reservedChart, qint32 value)
{
    // Reserved charts keep their default range, except those drawn for a record that the
    // window supplies.
    if (reservedChart && !kind.hasParameter)
        return value == kind.dateRange;
    if (kind.dateRanges == kQdfAnyDateRange)
        return true;
    return value >= qdfDRTAllDates && value <= qdfDRTCustomDate && (kind.dateRanges & QdfDateRangeBit(value));
}

}  // namespace

Variant clsQdf::GetChartReportTypeInfo(qint32 lngGetInfoType, qint32 lngChartReportType) const
{
    switch (lngGetInfoType) {
    case qdfChartReportTypeCollection: {
        // The order of the buttons in the reports window; the reserved group is never listed.
        auto groups = std::make_shared<Collection>();
        for (int group : {qdfCRTSpendingHabits, qdfCRTWhatIHave, qdfCRTWhatIOwe, qdfCRTInvestments,
                          qdfCRTBudget, qdfCRTBasicChartReport, qdfCRTMyFavorites})
            groups->Add(Variant::fromLong(group));
        return Variant(groups);
    }
    case qdfChartReportTypeName:
        // Button captions: the doubled ampersand shows as one and marks no access key.
        switch (lngChartReportType) {
        case qdfCRTSpendingHabits: return "Spending Habits";
        case qdfCRTWhatIHave: return "What I Have";
        case qdfCRTWhatIOwe: return "What I Owe";
        case qdfCRTInvestments: return "Investments";
        case qdfCRTMyFavorites: return "My Favorites";
        case qdfCRTBasicChartReport: return "Basic Reports && Charts";
        case qdfCRTBudget: return "Budgets";
        default: return "";
        }
    default:
        return {};
    }
}

Variant clsQdf::GetChartTypeInfo(qint32 lngGetInfoType, qint32 lngChartType) const
{
    switch (lngGetInfoType) {
    case qdfChartTypeCollection: {
        auto types = std::make_shared<Collection>();
        for (int type : {qdfCHTLine, qdfCHTBar, qdfCHTPie})
            types->Add(Variant::fromLong(type));
        return Variant(types);
    }
    case qdfChartTypeName:
        switch (lngChartType) {
        case qdfCHTLine: return "Line";
        case qdfCHTBar: return "Bar";
        case qdfCHTPie: return "Pie";
        default: return "";
        }
    default:
        return {};
    }
}

Variant clsQdf::GetChartReportSubTypeInfo(qint32 lngGetInfoType, qint32 lngChartReportSubTypeAttr,
                                          qint32 lngPara, bool blnIsReserved) const
{
    const QdfBuiltInChartReport *kind = FindQdfBuiltInChartReport(lngChartReportSubTypeAttr);
    const bool reservedChart = blnIsReserved && isReservedGroupKind(kind);

    switch (lngGetInfoType) {
    case qdfChartReportSubTypeIfCanBeChartOrReportType:
        return kind ? canBeShownAs(*kind, reservedChart, lngPara) : Variant(false);
    case qdfChartReportSubTypeIfCanBeChartType:
        return kind ? canBeChartType(*kind, lngPara) : Variant(false);
    case qdfChartReportSubTypeIfCanBeDateRangeType:
        return kind ? canBeDateRange(*kind, reservedChart, lngPara) : false;
    case qdfChartReportSubTypeIfCanChangeTitle:
        return kind != nullptr && !reservedChart;
    case qdfChartReportSubTypeIfHasParameter:
        return kind != nullptr && kind->hasParameter;
    case qdfChartReportSubTypeDefaultChartOrReportType:
        return Variant::fromLong(kind ? int(kind->shownAs) : int(qdfCORTNone));
    case qdfChartReportSubTypeDefaultChartType:
        return Variant::fromLong(kind ? int(kind->chartType) : int(qdfCHTNone));
    case qdfChartReportSubTypeDefaultLegend:
        return kind != nullptr && kind->legend;
    case qdfChartReportSubTypeDefaultDateRangeType:
        return Variant::fromLong(kind ? int(kind->dateRange) : int(qdfDRTNone));
    case qdfChartReportSubTypeDefaultTitle:
        return kind ? Variant(QString::fromUtf8(kind->title ? kind->title : kind->name)) : Variant(QString());
    case qdfChartReportSubTypeDefaultDateRangeExtInfo:
        return Variant::fromInteger(1);
    case qdfChartReportSubTypeIfAvailable:
        return kind != nullptr;
    default:
        return {};
    }
}

qint32 clsQdf::ChartReportListOrder(qint32 lngChartReportSubTypeAttr) const
{
    qint32 rank = 0;
    for (const QdfBuiltInChartReport &kind : QdfBuiltInChartReports()) {
        if (kind.group == qdfCRTReserved)
            continue;
        if (kind.attr == lngChartReportSubTypeAttr)
            return rank;
        ++rank;
    }
    return 0;
}
