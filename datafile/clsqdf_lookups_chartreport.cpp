// Chart and report lookups: the groups definitions are listed under, the chart types, and for
// each kind of chart or report the settings a definition may take and its defaults. The program
// enables its chart commands by these answers, the chart engine tells a customised definition
// from its defaults by them, and the definition record operation checks what it stores.
#include "clsqdf.h"

#include <array>

namespace {

// Which of chart (0) and report (1) a kind may be shown as.
enum class ShownAs { ChartOrReport, ReportOnly };

// Which chart types a kind may be drawn as; the default is the first of them.
enum class Drawn { BarOrPie, LineOnly, NotAChart };

constexpr quint32 rangeBit(int range) { return 1u << range; }

// Allowed date range types as bits over the sixteen types; "any" kinds accept every value asked
// about, even values outside the enumeration, so they are flagged separately.
constexpr quint32 kNoRange = 0;
constexpr quint32 kAllDatesOnly = rangeBit(qdfDRTAllDates);
constexpr quint32 kToOneDate = rangeBit(qdfDRTAllToDate) | rangeBit(qdfDRTAllToOneDate);
constexpr quint32 kBalanceRanges = kAllDatesOnly | kToOneDate;
constexpr quint32 kUpcomingRanges = rangeBit(qdfDRTAllDates) | rangeBit(qdfDRTCurrentMonth)
    | rangeBit(qdfDRTCurrentYear) | rangeBit(qdfDRTCustomDate);

struct Kind {
    const char *title;
    ShownAs shownAs;
    int defaultShownAs;
    Drawn drawn;
    bool legend;
    bool anyRange;
    quint32 ranges;     // when not anyRange
    int defaultRange;
};

constexpr Kind chartKind(const char *title, int defaultShownAs, Drawn drawn, bool legend,
                         bool anyRange, quint32 ranges, int defaultRange)
{
    return {title, ShownAs::ChartOrReport, defaultShownAs, drawn, legend, anyRange, ranges,
            defaultRange};
}

constexpr Kind reportKind(const char *title, bool anyRange, quint32 ranges, int defaultRange)
{
    return {title, ShownAs::ReportOnly, qdfCORTReport, Drawn::NotAChart, false, anyRange, ranges,
            defaultRange};
}

constexpr bool ANY = true;
constexpr bool LIST = false;
constexpr Drawn BAR = Drawn::BarOrPie;
constexpr Drawn LINE = Drawn::LineOnly;

// Indexed by kind - 1.
constexpr std::array<Kind, 59> kKinds = {{
    /*  1 */ chartKind("Where the Money Goes", 0, BAR, true, ANY, 0, 8),
    /*  2 */ chartKind("Who the Money Goes To", 0, BAR, true, ANY, 0, 8),
    /*  3 */ chartKind("Cash Flow", 1, BAR, true, ANY, 0, 6),
    /*  4 */ chartKind("Income Vs. Spending", 1, BAR, true, ANY, 0, 8),
    /*  5 */ chartKind("Net Worth", 0, BAR, true, LIST, kToOneDate, 1),
    /*  6 */ chartKind("Account Balances", 1, BAR, true, LIST, kToOneDate, 1),
    /*  7 */ reportKind("Account Details", LIST, kNoRange, qdfDRTNone),
    /*  8 */ chartKind("Who Owes Me Money", 1, BAR, true, LIST, kToOneDate, 1),
    /*  9 */ reportKind("Upcoming Bills", LIST, kUpcomingRanges, 0),
    /* 10 */ reportKind("Upcoming Bills and Deposits", LIST, kUpcomingRanges, 2),
    /* 11 */ chartKind("Credit Card Debt", 0, BAR, true, LIST, kToOneDate, 1),
    /* 12 */ chartKind("Whom I Owe Money", 1, BAR, true, LIST, kToOneDate, 1),
    /* 13 */ chartKind("Investment Value by Investment Account", 1, BAR, true, LIST, kAllDatesOnly, 0),
    /* 14 */ chartKind("Investment Value by Investment Type", 0, BAR, true, LIST, kAllDatesOnly, 0),
    /* 15 */ chartKind("Performance by Investment Account", 1, BAR, true, LIST, kAllDatesOnly, 0),
    /* 16 */ chartKind("Performance by Investment Type", 1, BAR, true, LIST, kAllDatesOnly, 0),
    /* 17 */ chartKind("Price History for Investments", 0, LINE, true, ANY, 0, 1),
    /* 18 */ chartKind("Assets and Liabilities", 0, BAR, true, LIST, kBalanceRanges, 1),
    /* 19 */ chartKind("Income and Expenses", 0, BAR, true, ANY, 0, 8),
    /* 20 */ chartKind("Current Assets", 0, BAR, true, LIST, kBalanceRanges, 1),
    /* 21 */ chartKind("Current Liabilities", 0, BAR, true, LIST, kBalanceRanges, 1),
    /* 22 */ chartKind("Income for Last Month", 0, BAR, true, ANY, 0, 6),
    /* 23 */ chartKind("Expenses for Last Month", 0, BAR, true, ANY, 0, 6),
    /* 24 */ chartKind("Investment Value", 0, BAR, true, LIST, kAllDatesOnly, 0),
    /* 25 */ chartKind("Balance History", 0, LINE, false, ANY, 0, 11),
    /* 26 */ chartKind("Price History for Investments", 0, LINE, true, ANY, 0, 11),
    /* 27 */ chartKind("Price History", 0, LINE, false, ANY, 0, 11),
    /* 28 */ chartKind("Activity", 0, BAR, true, ANY, 0, 9),
    /* 29 */ chartKind("Activity", 0, BAR, true, ANY, 0, 9),
    /* 30 */ chartKind("Activity", 0, BAR, true, ANY, 0, 9),
    /* 31 */ chartKind("Current Assets and Liabilities", 0, BAR, true, LIST, kBalanceRanges, 1),
    /* 32 */ chartKind("Income and Expenses for Last Month", 0, BAR, true, ANY, 0, 6),
    /* 33 */ chartKind("Income and Expenses for Last 30 Days", 0, BAR, true, ANY, 0, 8),
    /* 34 */ chartKind("Income and Expenses for Current Month", 0, BAR, true, ANY, 0, 2),
    /* 35 */ chartKind("Income for Last 30 Days", 0, BAR, true, ANY, 0, 8),
    /* 36 */ chartKind("Expenses for Last 30 Days", 0, BAR, true, ANY, 0, 8),
    /* 37 */ chartKind("Income for Current Month", 0, BAR, true, ANY, 0, 2),
    /* 38 */ chartKind("Expenses for Current Month", 0, BAR, true, ANY, 0, 2),
    /* 39 */ chartKind("Current Assets and Liabilities", 0, BAR, true, LIST, kBalanceRanges, 1),
    /* 40 */ chartKind("Income and Expenses for Last Month", 0, BAR, true, ANY, 0, 6),
    /* 41 */ chartKind("Income and Expenses for Last 30 Days", 0, BAR, true, ANY, 0, 8),
    /* 42 */ chartKind("Income and Expenses for Current Month", 0, BAR, true, ANY, 0, 2),
    /* 43 */ chartKind("Current Assets", 0, BAR, true, LIST, kBalanceRanges, 1),
    /* 44 */ chartKind("Current Liabilities", 0, BAR, true, LIST, kBalanceRanges, 1),
    /* 45 */ chartKind("Income for Last Month", 0, BAR, true, ANY, 0, 6),
    /* 46 */ chartKind("Expenses for Last Month", 0, BAR, true, ANY, 0, 6),
    /* 47 */ chartKind("Income for Last 30 Days", 0, BAR, true, ANY, 0, 8),
    /* 48 */ chartKind("Expenses for Last 30 Days", 0, BAR, true, ANY, 0, 8),
    /* 49 */ chartKind("Income for Current Month", 0, BAR, true, ANY, 0, 2),
    /* 50 */ chartKind("Expenses for Current Month", 0, BAR, true, ANY, 0, 2),
    /* 51 */ chartKind("Income for Today", 0, BAR, true, ANY, 0, 13),
    /* 52 */ chartKind("Expenses for Today", 0, BAR, true, ANY, 0, 13),
    /* 53 */ chartKind("Investment Value", 0, BAR, true, LIST, kAllDatesOnly, 0),
    /* 54 */ reportKind("Upcoming Deposits", LIST, kUpcomingRanges, 0),
    /* 55 */ chartKind("Income Vs. Spending for Last Month", 1, BAR, true, ANY, 0, 6),
    /* 56 */ chartKind("Income Vs. Spending for Last 30 Days", 1, BAR, true, ANY, 0, 8),
    /* 57 */ chartKind("Income Vs. Spending for Current Month", 1, BAR, true, ANY, 0, 2),
    /* 58 */ reportKind("My Budget", LIST, kNoRange, qdfDRTNone),
    /* 59 */ reportKind("How I'm Doing on My Budget", ANY, 0, 2),
}};

const Kind *findKind(qint32 attr)
{
    if (attr < 1 || attr > static_cast<qint32>(kKinds.size()))
        return nullptr;
    return &kKinds[static_cast<std::size_t>(attr - 1)];
}

// The charts that other windows draw inside themselves (the reserved group): a definition of
// these kinds in that group stays a chart and keeps its title.
bool isReservedGroupKind(qint32 attr)
{
    return attr >= qdfCRSTARESAssetsAndLiabilities && attr <= qdfCRSTARESExpensesForCurrentMonth;
}

bool hasParameter(qint32 attr)
{
    return attr >= qdfCRSTARESAccountBalance && attr <= qdfCRSTARESClassificationActivity;
}

int defaultChartType(const Kind &kind)
{
    switch (kind.drawn) {
    case Drawn::BarOrPie: return qdfCHTBar;
    case Drawn::LineOnly: return qdfCHTLine;
    case Drawn::NotAChart: break;
    }
    return qdfCHTNone;
}

Variant canBeShownAs(const Kind &kind, bool reservedChart, qint32 value)
{
    if (kind.shownAs == ShownAs::ChartOrReport && !reservedChart)
        return true;
    // Only one of the two is allowed; outside the enumeration there is no answer.
    const int allowed = reservedChart ? qdfCORTChart : qdfCORTReport;
    if (value == qdfCORTChart || value == qdfCORTReport)
        return value == allowed;
    return {};
}

Variant canBeChartType(const Kind &kind, qint32 value)
{
    if (kind.drawn == Drawn::NotAChart)
        return false;
    if (value != qdfCHTLine && value != qdfCHTBar && value != qdfCHTPie)
        return {};
    return (value == qdfCHTLine) == (kind.drawn == Drawn::LineOnly);
}

bool canBeDateRange(const Kind &kind, qint32 attr, bool reservedChart, qint32 value)
{
    // Reserved charts keep their default range, except those drawn for a record that the
    // window supplies.
    if (reservedChart && !hasParameter(attr))
        return value == kind.defaultRange;
    if (kind.anyRange)
        return true;
    return value >= qdfDRTAllDates && value <= qdfDRTCustomDate && (kind.ranges & rangeBit(value));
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
    const Kind *kind = findKind(lngChartReportSubTypeAttr);
    const bool reservedChart = blnIsReserved && isReservedGroupKind(lngChartReportSubTypeAttr);

    switch (lngGetInfoType) {
    case qdfChartReportSubTypeIfCanBeChartOrReportType:
        return kind ? canBeShownAs(*kind, reservedChart, lngPara) : Variant(false);
    case qdfChartReportSubTypeIfCanBeChartType:
        return kind ? canBeChartType(*kind, lngPara) : Variant(false);
    case qdfChartReportSubTypeIfCanBeDateRangeType:
        return kind ? canBeDateRange(*kind, lngChartReportSubTypeAttr, reservedChart, lngPara) : false;
    case qdfChartReportSubTypeIfCanChangeTitle:
        return kind != nullptr && !reservedChart;
    case qdfChartReportSubTypeIfHasParameter:
        return hasParameter(lngChartReportSubTypeAttr);
    case qdfChartReportSubTypeDefaultChartOrReportType:
        return Variant::fromLong(kind ? kind->defaultShownAs : int(qdfCORTNone));
    case qdfChartReportSubTypeDefaultChartType:
        return Variant::fromLong(kind ? defaultChartType(*kind) : int(qdfCHTNone));
    case qdfChartReportSubTypeDefaultLegend:
        return kind != nullptr && kind->legend;
    case qdfChartReportSubTypeDefaultDateRangeType:
        return Variant::fromLong(kind ? kind->defaultRange : int(qdfDRTNone));
    case qdfChartReportSubTypeDefaultTitle:
        return kind ? Variant(QString::fromUtf8(kind->title)) : Variant(QString());
    case qdfChartReportSubTypeDefaultDateRangeExtInfo:
        return Variant::fromInteger(1);
    case qdfChartReportSubTypeIfAvailable:
        return kind != nullptr;
    default:
        return {};
    }
}
