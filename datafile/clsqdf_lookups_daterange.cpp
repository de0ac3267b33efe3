// Date range types: their names, a description of one concrete range in words, and which
// inputs (an extra count, a from date, a to date) each type takes. The chart and report engine
// computes the actual from and to dates itself.
#include "clsqdf.h"

#include <array>
#include <optional>

namespace {

constexpr std::array<const char *, 16> kRangeNames = {
    "All Dates",      "All to Date",         "Current Month",   "Current Year",
    "Month to Date",  "Year to Date",        "Previous Month",  "Previous Year",
    "Last 30 Days",   "Last 3 Months",       "Last 6 Months",   "Last 12 Months",
    "All to One Date", "Last Several Days",  "Last Several Months", "Custom Date",
};

bool isRangeType(qint32 type)
{
    return type >= qdfDRTAllDates && type <= qdfDRTCustomDate;
}

// A date argument as Variant::toDate reads it, the time of day kept so that a
// bound compares exactly. Nothing is read from a missing or Null argument, text that is no date
// or a value outside the valid years.
std::optional<Variant> readDate(const Variant &value, const QDate &minDate, const QDate &maxDate)
{
    if (value.isMissing() || value.isNull())
        return std::nullopt;
    QDate date;
    try {
        date = value.toDate();
    } catch (const CwlError &) {
        return std::nullopt;
    }
    if (!date.isValid() || date < minDate || date > maxDate)
        return std::nullopt;
    QTime time(0, 0);
    try {
        time = value.toTime();
    } catch (const CwlError &) {
        // The date part alone was readable; keep it at midnight.
    }
    if (time == QTime(0, 0))
        return Variant(date);
    return Variant::fromDateTime(date, time);
}

}  // namespace

Variant clsQdf::GetDateRangeTypeInfo(qint32 lngGetInfoType, qint32 lngDateRangeType,
                                     qint32 lngDateRangeExtInfo, const Variant &varFromDate,
                                     const Variant &varToDate) const
{
    switch (lngGetInfoType) {
    case qdfDateRangeTypeCollection: {
        auto types = std::make_shared<Collection>();
        for (int type = qdfDRTAllDates; type <= qdfDRTCustomDate; ++type)
            types->Add(Variant::fromLong(type));
        return Variant(types);
    }
    case qdfDateRangeTypeName:
        if (!isRangeType(lngDateRangeType))
            return "";
        return QString::fromUtf8(kRangeNames[static_cast<std::size_t>(lngDateRangeType)]);
    case qdfDateRangeTypeDescription:
        break;
    case qdfDateRangeTypeExtInfoLabel1:
        return (lngDateRangeType == qdfDRTLastSeveralDays
                || lngDateRangeType == qdfDRTLastSeveralMonths) ? "Last" : "";
    case qdfDateRangeTypeExtInfoLabel2:
        if (lngDateRangeType == qdfDRTLastSeveralDays)
            return "Days";
        if (lngDateRangeType == qdfDRTLastSeveralMonths)
            return "Months";
        return "";
    case qdfDateRangeTypeIfHasExtInfo:
        return lngDateRangeType == qdfDRTLastSeveralDays
            || lngDateRangeType == qdfDRTLastSeveralMonths;
    case qdfDateRangeTypeIfHasFromDate:
        return lngDateRangeType == qdfDRTCustomDate;
    case qdfDateRangeTypeIfHasToDate:
        return lngDateRangeType == qdfDRTAllToOneDate || lngDateRangeType == qdfDRTCustomDate;
    default:
        return {};
    }

    // The description of one range. Unreadable dates stand for the open bounds, which the
    // description then words as "All" or leaves out.
    const QDate minDate = qdfMinDate();
    const QDate maxDate = qdfMaxDate();
    const Variant openStart(minDate);
    const Variant openEnd(maxDate);
    const QString count = QString::number(lngDateRangeExtInfo);

    switch (lngDateRangeType) {
    case qdfDRTAllToOneDate: {
        const Variant to = readDate(varToDate, minDate, maxDate).value_or(openEnd);
        if (to == openEnd)
            return "All Dates";
        return QStringLiteral("All to ") + FormatDate(to);
    }
    case qdfDRTLastSeveralDays:
        if (lngDateRangeExtInfo == 1)
            return "Today";
        return QStringLiteral("Last ") + count + QStringLiteral(" Days");
    case qdfDRTLastSeveralMonths:
        if (lngDateRangeExtInfo == 1)
            return "Current Month";
        return QStringLiteral("Last ") + count + QStringLiteral(" Months");
    case qdfDRTCustomDate: {
        const Variant from = readDate(varFromDate, minDate, maxDate).value_or(openStart);
        const Variant to = readDate(varToDate, minDate, maxDate).value_or(openEnd);
        const bool openFrom = from == openStart;
        const bool openTo = to == openEnd;
        if (!openFrom && !openTo)
            return FormatDate(from) + QStringLiteral(" to ") + FormatDate(to);
        if (!openFrom)
            return QStringLiteral("From ") + FormatDate(from);
        if (!openTo)
            return QStringLiteral("All to ") + FormatDate(to);
        return "All Dates";
    }
    default:
        if (!isRangeType(lngDateRangeType))
            return "";
        return QString::fromUtf8(kRangeNames[static_cast<std::size_t>(lngDateRangeType)]);
    }
}
