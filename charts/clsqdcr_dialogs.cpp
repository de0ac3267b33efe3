// The two dialogs the program runs on one stored definition.
#include "clsqdcr.h"

#include "frmaddtofavorites.h"
#include "frmcustomize.h"

#include <QApplication>

// Runs the dialog to its end and returns true unless it closes with Cancel set.
bool clsQdcr::AddToFavorites(db::Database *dbQdf, db::TableCursor &recChartReportSubType,
                             qint32 lngChartReportSubTypeNumber, const QString &strDefaultName,
                             const Variant &varParameter1, const Variant &varParameter2)
{
    frmAddToFavorites dialog(QApplication::activeWindow());
    // The dialog is given pointers to the caller's cursor and database, not ownership; everything
    // has to be set before exec(), which returns only once the dialog is closed.
    dialog.ChartReportSubTypeNumber = lngChartReportSubTypeNumber;
    dialog.ChartReportSubTypeRec = &recChartReportSubType;
    dialog.DefaultName = strDefaultName;
    dialog.QdfDb = dbQdf;
    dialog.objQdf = &objQdf();
    // A parameter the caller left out is handed on as Null, so the dialog meets a single form of
    // "no value".
    dialog.Parameter1 = varParameter1.isMissing() ? Variant::null() : varParameter1;
    dialog.Parameter2 = varParameter2.isMissing() ? Variant::null() : varParameter2;
    dialog.exec();
    return !dialog.Cancel;
}

bool clsQdcr::CustomizeChartReport(db::Database *dbQdf, db::TableCursor &recChartReportSubType,
                                   qint32 lngChartReportSubTypeNumber, ChartControl *objChart,
                                   ReportTextBox *objReport, const Variant &varParameter1,
                                   const Variant &varParameter2)
{
    // Declared outside the block because the dialog, and its Customized flag with it, is destroyed
    // at the closing brace, before the chart or report is drawn again.
    bool customized = false;
    {
        frmCustomize dialog(QApplication::activeWindow());
        dialog.ChartReportSubTypeNumber = lngChartReportSubTypeNumber;
        dialog.ChartReportSubTypeRec = &recChartReportSubType;
        dialog.QdfDb = dbQdf;
        dialog.objQdf = &objQdf();
        dialog.exec();
        customized = dialog.Customized;
    }
    // Drawn again only after a change, with the caller's own parameters, so that the display stays
    // on the same record; otherwise the chart and report are not touched here.
    if (customized)
        ShowChartReport(dbQdf, recChartReportSubType, lngChartReportSubTypeNumber, objChart, objReport, varParameter1,
                        varParameter2);
    return customized;
}
