#include "reports/reportsmenu.h"

#include "shell/frmmain.h"
#include "shell/globals.h"

#include "clsqdf.h"
#include "ui/menuitem.h"
#include "ui/menumodel.h"
#include "db/textcompare.h"

#include <QMenu>
#include <algorithm>
#include <exception>

namespace {

// The group of each sub-menu of mnuChartReportType.
constexpr qint32 kGroups[] = {qdfCRTSpendingHabits, qdfCRTWhatIHave,       qdfCRTWhatIOwe,   qdfCRTInvestments,
                              qdfCRTBudget,         qdfCRTBasicChartReport, qdfCRTMyFavorites};
constexpr int kFavorites = 6;

struct Definition {
    qint32 number;
    qint32 order;   // the kind's place in the reports list
    QString name;
};

// The group's definitions that the file can show, as the reports list sorts them: built-ins in
// the list's order (the built-ins table's), whatever numbers the file gave them, since an older
// file numbers a kind it received later after its own; favourites by name, letter case making no
// difference.
QList<Definition> definitionsOf(qint32 group)
{
    QList<Definition> shown;
    const clsQdf &qdf = Qdf();
    auto rs = gdbQdf->OpenRecordset(
        QStringLiteral("SELECT ChartReportSubTypeNumber, ChartReportSubTypeAttr, ChartReportSubTypeName "
                       "FROM ChartReportSubType WHERE ChartReportType = ? ORDER BY ChartReportSubTypeNumber"),
        {Variant(group)});
    for (; !rs->AtEOF(); rs->MoveNext()) {
        const qint32 attr = rs->Fields(1).toLong();
        if (qdf.GetChartReportSubTypeInfo(qdfChartReportSubTypeIfAvailable, attr, 0, false).toBool())
            shown.append({rs->Fields(0).toLong(), qdf.ChartReportListOrder(attr), rs->Fields(2).toString()});
    }
    if (group == qdfCRTMyFavorites) {
        std::stable_sort(shown.begin(), shown.end(),
                         [](const Definition &a, const Definition &b) { return db::compareText(a.name, b.name) < 0; });
    } else {
        std::stable_sort(shown.begin(), shown.end(),
                         [](const Definition &a, const Definition &b) { return a.order < b.order; });
    }
    return shown;
}

}  // namespace

const QStringList &ReportsMenu::ItemArrays()
{
    static const QStringList names{
        QStringLiteral("mnuChartReportSpendingHabitsTypeSubType"), QStringLiteral("mnuChartReportWhatIHaveTypeSubType"),
        QStringLiteral("mnuChartReportWhatIOweTypeSubType"),       QStringLiteral("mnuChartReportInvestmentsTypeSubType"),
        QStringLiteral("mnuChartReportBudgetTypeSubType"),         QStringLiteral("mnuChartReportBasicTypeSubType"),
        QStringLiteral("mnuChartReportMyFavoritesTypeSubType")};
    return names;
}

ReportsMenu::ReportsMenu(frmMain &window) : QObject(&window), m_window(window)
{
    // Favourites come and go while a file is open: their sub-menu is read again each time the
    // menu opens, with its checks.
    if (QMenu *menu = window.mnuChartReport()) {
        connect(menu, &QMenu::aboutToShow, this, [this] {
            loadGroup(kFavorites);
            UpdateChartReportMenuChecks();
        });
    }
    MenuModel &menus = window.menus();
    const QList<MenuItem *> groups = menus.array(QStringLiteral("mnuChartReportType"));
    for (int g = 0; g < ItemArrays().size() && g < groups.size(); ++g) {
        if (!menus.array(ItemArrays().at(g)).isEmpty())
            continue;
        menus.registerArray(ItemArrays().at(g), {QString()});
        MenuItem *first = menus.item(ItemArrays().at(g), 0);
        groups.at(g)->subMenu()->addAction(first->action());
        connect(first, &MenuItem::Click, this, &ReportsMenu::itemClick);
    }
}

void ReportsMenu::LoadChartReportMenus()
{
    for (int g = 0; g < ItemArrays().size(); ++g)
        loadGroup(g);
}

void ReportsMenu::loadGroup(int g)
{
    MenuModel &menus = m_window.menus();
    const QList<MenuItem *> groups = menus.array(QStringLiteral("mnuChartReportType"));
    if (g >= groups.size() || !gdbQdf)
        return;
    const QString &arrayName = ItemArrays().at(g);
    try {
        // The items of the file before are gone (item 0 stays, as designed).
        const QList<MenuItem *> before = menus.array(arrayName);
        for (int i = 1; i < before.size(); ++i)
            before.at(i)->setVisible(false);
        const QList<Definition> definitions = definitionsOf(kGroups[g]);
        int i = 0;
        for (const Definition &definition : definitions) {
            MenuItem *item = menus.item(arrayName, i);
            if (!item) {
                item = menus.addArrayItem(arrayName, QString());
                groups.at(g)->subMenu()->addAction(item->action());
                connect(item, &MenuItem::Click, this, &ReportsMenu::itemClick);
            }
            // An ampersand of a name is shown, not taken as an access key.
            item->setCaption(QString(definition.name).replace(QLatin1Char('&'), QStringLiteral("&&")));
            item->setTag(QString::number(definition.number));
            item->setChecked(false);
            item->setVisible(true);
            ++i;
        }
        // A group without definitions is hidden with its design item; it shows again once a
        // file has some.
        if (i == 0) {
            MenuItem *first = menus.item(arrayName, 0);
            first->setCaption(QString());
            first->setTag(QString());
            first->setVisible(false);
        }
        groups.at(g)->setVisible(i > 0);
    } catch (const std::exception &error) {
        qWarning("Reports menu: %s", error.what());
    }
}

void ReportsMenu::UpdateChartReportMenuChecks()
{
    MenuModel &menus = m_window.menus();
    const QList<MenuItem *> groups = menus.array(QStringLiteral("mnuChartReportType"));
    const bool paneShown = m_window.windowSwitch().lngCurrWindow() == wtChartReportDetails;
    for (int g = 0; g < ItemArrays().size() && g < groups.size(); ++g) {
        if (!groups.at(g)->Visible())
            continue;
        for (MenuItem *item : menus.array(ItemArrays().at(g)))
            item->setChecked(paneShown && !item->Tag().isEmpty()
                             && item->Tag().toInt() == lngCurrChartReportSubTypeNumber);
    }
}

void ReportsMenu::itemClick(MenuItem *item)
{
    if (item->Tag().isEmpty())
        return;
    const qint32 n = item->Tag().toInt();
    WindowSwitch &windows = m_window.windowSwitch();
    if (windows.lngCurrWindow() == wtChartReportDetails && lngCurrChartReportSubTypeNumber == n)
        return;
    windows.GotoWindow(wtChartReportDetails, Variant(n), Variant::null(), Variant::null(), false);
}
