// The detail panes' chart seam and captions.
#include "details/detailchart.h"

#include "reports/reservedchart.h"
#include "shell/globals.h"

#include "clsqdcr.h"
#include "clsqdf.h"
#include "db/recordset.h"
#include "ui/chartcontrol.h"
#include "ui/messagebox.h"
#include "variant/cwlerror.h"

#include <QLabel>

namespace {

// Holds the replacement drawer; an empty function means the real engine draws. As a local static
// it is built on first use, so it can be called at any time during start-up.
DetailChartDrawer &testDrawer()
{
    static DetailChartDrawer drawer;
    return drawer;
}

void showChartError(const CwlError &e)
{
    MessageBox::ask(QStringLiteral("The activity chart could not be drawn.\n\nError %1: %2")
                        .arg(e.number())
                        .arg(e.description()),
                    Msg::OkOnly, Msg::Exclamation);
}

}  // namespace

// Handing the returned drawer back to this function restores the earlier state, so replacements
// can be nested.
DetailChartDrawer SetDetailChartDrawer(DetailChartDrawer drawer)
{
    DetailChartDrawer before = std::move(testDrawer());
    testDrawer() = std::move(drawer);
    return before;
}

void DrawDetailChart(qint32 lngChartReportSubTypeNumber, ChartControl *area, const Variant &varParameter1,
                     const Variant &varParameter2)
{
    // A replacement is called before the checks below, so it sees its arguments even with no chart
    // area or open file. Its exceptions pass to the caller, as it runs outside the try block.
    if (testDrawer()) {
        testDrawer()(lngChartReportSubTypeNumber, area, varParameter1, varParameter2);
        return;
    }
    if (!area || !gdbQdf || !grecChartReportSubType)
        return;
    try {
        // Its answer is not used: a definition that is no chart leaves the area empty.
        AppQdcr().ShowChartReport(gdbQdf.get(), *grecChartReportSubType, lngChartReportSubTypeNumber, area, nullptr,
                                  varParameter1, varParameter2);
    } catch (const CwlError &e) {
        showChartError(e);
    }
}

QString DetailChartRangeCaption(qint32 lngChartReportSubTypeAttr)
{
    const qint32 number = GetReservedChartReportSubTypeNumber(lngChartReportSubTypeAttr);
    if (number == 0)
        return QString();
    auto rs = gdbQdf->OpenRecordset(QStringLiteral("SELECT Title, DateRangeType, DateRangeExtInfo, FromDate, ToDate "
                                                   "FROM ChartReportSubType WHERE ChartReportSubTypeNumber = ?"),
                                    {Variant::fromLong(number)});
    if (rs->AtEOF())
        return QString();
    // The field positions follow the SELECT above: 0 title, 1 range type, 2 extra information, 3
    // and 4 the from and to dates.
    const Variant description =
        Qdf().GetDateRangeTypeInfo(qdfDateRangeTypeDescription, rs->Fields(1).toLong(), rs->Fields(2).toLong(),
                                   rs->Fields(3), rs->Fields(4));
    return rs->Fields(0).toString() + QStringLiteral(" for ") + description.toString();
}

void SetDetailChartRange(const DetailChartMembers &members)
{
    if (!members.caption)
        return;
    try {
        members.caption->setText(DetailChartRangeCaption(members.attr));
    } catch (const CwlError &e) {
        // An empty caption is better than one left from an earlier range.
        members.caption->clear();
        showChartError(e);
    }
}

// The caption is written even when the level has no chart parameters. The parameters are asked for
// at each call, so they follow the record shown now. When there is no definition or no pair, the
// area is left untouched; hiding it is the pane's task.
void DrawDetailPaneChart(const DetailChartMembers &members)
{
    SetDetailChartRange(members);
    qint32 number = 0;
    try {
        number = GetReservedChartReportSubTypeNumber(members.attr);
    } catch (const CwlError &e) {
        showChartError(e);
        return;
    }
    const auto parameters = members.parameters ? members.parameters() : std::nullopt;
    if (number == 0 || !parameters)
        return;
    DrawDetailChart(number, members.area, parameters->first, parameters->second);
}
