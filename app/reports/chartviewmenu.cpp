#include "reports/chartviewmenu.h"

#include "reports/chartreportdetailspane.h"
#include "reports/reservedchart.h"
#include "shell/filemenu.h"
#include "shell/frmmain.h"
#include "shell/globals.h"

#include "clsqdf.h"
#include "ui/menuitem.h"
#include "ui/menumodel.h"

#include <QMenu>
#include <exception>

namespace {

MenuCommand item(const char *id, const char *caption)
{
    return {QString::fromLatin1(id), QString::fromLatin1(caption), QKeySequence(), {}};
}

}  // namespace

ChartViewMenu::ChartViewMenu(frmMain &window) : QObject(&window), m_window(window)
{
    MenuModel &m = window.menus();
    m.registerArray(QStringLiteral("mnuChartReportViewChartType"),
                    {QStringLiteral("&Line Chart"), QStringLiteral("&Bar Chart"), QStringLiteral("&Pie Chart")});
    m.registerCommand(item("mnuChartReportViewLegendSepBar", "-"));
    m.registerCommand(item("mnuChartReportViewLegend", "Le&gend"));
    m.registerCommand(item("mnuChartReportViewAddToFavoritesSepBar", "-"));
    m.registerCommand(item("mnuChartReportViewAddToFavorites", "&Add to Favorites..."));
    m.registerCommand(item("mnuChartReportViewCustomizeSepBar", "-"));
    m.registerCommand(item("mnuChartReportViewCustomize", "&Customize..."));
    m.registerCommand(item("mnuChartReportViewPrintSepBar", "-"));
    m.registerCommand(item("mnuChartReportViewPrint", "P&rint..."));
    m.registerCommand(item("mnuChartReportViewSave", "&Export..."));
    m_menu = m.buildMenu(QStringLiteral("Report && Chart View"),
                         {QStringLiteral("mnuChartReportViewChartType(*)"), QStringLiteral("mnuChartReportViewLegendSepBar"),
                          QStringLiteral("mnuChartReportViewLegend"),
                          QStringLiteral("mnuChartReportViewAddToFavoritesSepBar"),
                          QStringLiteral("mnuChartReportViewAddToFavorites"),
                          QStringLiteral("mnuChartReportViewCustomizeSepBar"),
                          QStringLiteral("mnuChartReportViewCustomize"), QStringLiteral("mnuChartReportViewPrintSepBar"),
                          QStringLiteral("mnuChartReportViewPrint"), QStringLiteral("mnuChartReportViewSave")},
                         &window);
    m_menu->setObjectName(QStringLiteral("mnuChartReportView"));
    connectItems();
    SetChartViewMenuPopup([this](qint32 number, const QPoint &at) { popup(number, at); });
}

ChartViewMenu::~ChartViewMenu()
{
    SetChartViewMenuPopup({});
}

void ChartViewMenu::SetupChartReportViewMenu(qint32 n)
{
    if (!grecChartReportSubType)
        return;
    grecChartReportSubType->SetIndex(QStringLiteral("PrimaryIndex"));
    grecChartReportSubType->Seek({Variant(n)});
    if (grecChartReportSubType->NoMatch())
        return;
    const auto field = [](const char *name) { return grecChartReportSubType->Fields(QLatin1String(name)); };
    const Variant legend = field("Legend");
    const bool report = field("ChartOrReportType").toLong() == qdfCORTReport;
    const qint32 attr = field("ChartReportSubTypeAttr").toLong();
    const bool reserved = field("ChartReportType").toLong() == qdfCRTReserved;
    const Variant chartType = field("ChartType");

    MenuModel &m = m_window.menus();
    const auto at = [&m](const char *id) { return m.item(QString::fromLatin1(id)); };
    for (MenuItem *type : m.array(QStringLiteral("mnuChartReportViewChartType"))) {
        if (report) {
            type->setVisible(false);
            continue;
        }
        type->setEnabled(
            Qdf().GetChartReportSubTypeInfo(qdfChartReportSubTypeIfCanBeChartType, attr, type->index(), reserved)
                .toBool());
        type->setChecked(!chartType.isNull() && chartType.toLong() == type->index());
        type->setVisible(true);
    }
    at("mnuChartReportViewLegendSepBar")->setVisible(!report);
    at("mnuChartReportViewLegend")->setChecked(!legend.isNull() && legend.toBool());
    at("mnuChartReportViewLegend")->setVisible(!report);
    at("mnuChartReportViewAddToFavoritesSepBar")
        ->setVisible(m.item(QStringLiteral("mnuChartReportViewChartType"), 0)->Visible()
                     || at("mnuChartReportViewLegend")->Visible());
    at("mnuChartReportViewAddToFavorites")->setVisible(true);
    at("mnuChartReportViewCustomizeSepBar")->setVisible(!report);
    at("mnuChartReportViewCustomize")->setVisible(!report);
    at("mnuChartReportViewPrintSepBar")->setVisible(report);
    at("mnuChartReportViewPrint")->setVisible(report);
    at("mnuChartReportViewSave")->setVisible(report);
}

void ChartViewMenu::popup(qint32 number, const QPoint &globalPos)
{
    try {
        lngCurrChartReportSubTypeNumber = number;
        SetupChartReportViewMenu(number);
    } catch (const std::exception &error) {
        qWarning("Chart view menu: %s", error.what());
        return;
    }
    const frmMain::PopupMenu show = frmMain::setPopupMenu(nullptr);
    frmMain::setPopupMenu(show);
    show(m_menu, globalPos);
}

void ChartViewMenu::connectItems()
{
    MenuModel &m = m_window.menus();
    const auto pane = [this] { return ChartReportDetails(m_window); };
    for (MenuItem *type : m.array(QStringLiteral("mnuChartReportViewChartType"))) {
        connect(type, &MenuItem::Click, this, [pane](MenuItem *chosen) {
            if (chosen->Checked())
                return;
            if (ChartReportDetailsPane *p = pane())
                p->SetChartType(lngCurrChartReportSubTypeNumber, chosen->index());
        });
    }
    connect(m.item(QStringLiteral("mnuChartReportViewLegend")), &MenuItem::Click, this, [pane](MenuItem *chosen) {
        if (ChartReportDetailsPane *p = pane())
            p->SetChartLegend(lngCurrChartReportSubTypeNumber, !chosen->Checked());
    });
    connect(m.item(QStringLiteral("mnuChartReportViewAddToFavorites")), &MenuItem::Click, this, [pane] {
        if (ChartReportDetailsPane *p = pane())
            p->AddToFavorites();
    });
    connect(m.item(QStringLiteral("mnuChartReportViewCustomize")), &MenuItem::Click, this, [pane] {
        if (ChartReportDetailsPane *p = pane())
            p->Customize();
    });
    connect(m.item(QStringLiteral("mnuChartReportViewPrint")), &MenuItem::Click, this,
            [this] { mnuFilePrint_Click(m_window); });
    connect(m.item(QStringLiteral("mnuChartReportViewSave")), &MenuItem::Click, this, [pane] {
        if (ChartReportDetailsPane *p = pane())
            p->Export();
    });
}
