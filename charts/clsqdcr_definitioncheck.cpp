// Whether a stored definition still has its kind's default settings.
#include "clsqdcr.h"

#include "qdfchartenums.h"

namespace {

// A stored value against its default; Null never counts as a difference.
bool differs(const Variant &stored, const Variant &defaultValue)
{
    if (stored.isNull())
        return false;
    return stored.toLong() != defaultValue.toLong();
}

}  // namespace

// Finds the definition by its number, then compares one setting after another with the default of
// its kind; the first difference settles the answer. A number without a row counts as not
// customized. The caller's cursor is left on PrimaryIndex and at the row sought.
bool clsQdcr::ChartReportHasBeenCustomized(db::TableCursor &recChartReportSubType,
                                           qint32 lngChartReportSubTypeNumber)
{
    recChartReportSubType.SetIndex(QStringLiteral("PrimaryIndex"));
    recChartReportSubType.Seek({Variant(lngChartReportSubTypeNumber)});
    if (recChartReportSubType.NoMatch())
        return false;
    // Reads whatever row the cursor stands on, so it may be used only after the seek has found
    // one.
    const auto field = [&](const char *name) { return recChartReportSubType.Fields(QLatin1String(name)); };
    const bool reserved = field("ChartReportType").toLong() == qdfCRTReserved;
    const qint32 attr = field("ChartReportSubTypeAttr").toLong();
    const clsQdf &qdf = objQdf();
    // The defaults depend on the row's own attribute and on whether its type is the reserved one,
    // so both are read before the first comparison.
    const auto defaultOf = [&](qint32 info) { return qdf.GetChartReportSubTypeInfo(info, attr, 0, reserved); };

    if (differs(field("ChartOrReportType"), defaultOf(qdfChartReportSubTypeDefaultChartOrReportType))
        || differs(field("ChartType"), defaultOf(qdfChartReportSubTypeDefaultChartType)))
        return true;
    // Compared as a truth value, not through differs(), which compares whole numbers; Null still
    // means no difference.
    const Variant legend = field("Legend");
    if (!legend.isNull() && legend.toBool() != defaultOf(qdfChartReportSubTypeDefaultLegend).toBool())
        return true;
    const Variant rangeType = field("DateRangeType");
    if (differs(rangeType, defaultOf(qdfChartReportSubTypeDefaultDateRangeType)))
        return true;
    const Variant title = field("Title");
    if (!title.isNull() && title.toString() != defaultOf(qdfChartReportSubTypeDefaultTitle).toString())
        return true;

    // The extra range value counts only for a range type that uses one: a value left in the field
    // under another type is ignored. A stored range type that gets this far equals the default.
    if (rangeType.isNull()
        || !qdf.GetDateRangeTypeInfo(qdfDateRangeTypeIfHasExtInfo, rangeType.toLong(), 0).toBool())
        return false;
    return differs(field("DateRangeExtInfo"), defaultOf(qdfChartReportSubTypeDefaultDateRangeExtInfo));
}
