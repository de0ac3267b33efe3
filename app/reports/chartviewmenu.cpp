/*
 * Builds one shared popup menu for charts and report text and refits it to a definition's row each
 * time it is opened. The constructor registers the items, builds the menu and installs popup() as
 * the handler that panes call. popup() stores the definition's number in
 * lngCurrChartReportSubTypeNumber, sets the items up from the row and then shows the menu. The
 * click handlers take no number of their own but read that global, so it has to be set before the
 * menu opens. ProposeFavourite() works out the name and parameters handed to the Add to Favorites
 * dialog.
 */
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

// Gives a command with neither a shortcut nor anything in its last field; id and caption must be
// Latin-1 literals.
MenuCommand item(const char *id, const char *caption)
{
    return {QString::fromLatin1(id), QString::fromLatin1(caption), QKeySequence(), {}};
}

// Returns the first column of the first row as text, with key bound to the statement's single
// placeholder. A key without a row gives an empty string, so a proposed name then just lacks that
// part.
QString lookup(const char *sql, qint32 key)
{
    auto rs = gdbQdf->OpenRecordset(QString::fromLatin1(sql), {Variant(key)});
    return rs->AtEOF() ? QString() : rs->Fields(0).toString();
}

}  // namespace

// Seeks the row in the shared recordset, which moves its current record for everyone who reads it.
// An unknown number gives an empty name and null parameters. For a reserved definition the
// attribute decides which current-record global supplies the name and the parameter.
FavouriteProposal ProposeFavourite(qint32 lngChartReportSubTypeNumber)
{
    FavouriteProposal p;
    grecChartReportSubType->SetIndex(QStringLiteral("PrimaryIndex"));
    grecChartReportSubType->Seek({Variant(lngChartReportSubTypeNumber)});
    if (grecChartReportSubType->NoMatch())
        return p;
    const auto field = [](const char *name) { return grecChartReportSubType->Fields(QLatin1String(name)); };
    p.name = field("ChartReportSubTypeName").toString();
    // A definition outside the reserved group already has a name of its own, so it is proposed
    // unchanged and both parameters stay null.
    if (field("ChartReportType").toLong() != qdfCRTReserved)
        return p;
    const QString title = field("Title").toString() + QStringLiteral(": ");
    // With the title "Balance", account type "Checking" and account name "Household", the account
    // case gives "Balance: Checking: Household" and the account's number as parameter1. A reserved
    // attribute without a case here keeps the stored name and null parameters.
    switch (field("ChartReportSubTypeAttr").toLong()) {
    case qdfCRSTARESAccountBalance:
    case qdfCRSTARESAccountPriceHistory:
        p.name = title + Qdf().GetAccountTypeInfo(qdfAccountTypeName, lngCurrAccountType, QString()).toString()
                 + QStringLiteral(": ") + strCurrAccountName;
        p.parameter1 = Variant(lngCurrAccountNumber);
        break;
    case qdfCRSTARESAccountItemPriceHistory:
        p.name = title
                 + lookup("SELECT t.AccountItemTypeName FROM AccountItem i JOIN AccountItemType t "
                          "ON t.AccountItemTypeNumber = i.AccountItemTypeNumber WHERE i.AccountItemNumber = ?",
                          lngCurrAccountItemNumber)
                 + QStringLiteral(": ")
                 + lookup("SELECT AccountItemName FROM AccountItem WHERE AccountItemNumber = ?", lngCurrAccountItemNumber);
        p.parameter1 = Variant(lngCurrAccountItemNumber);
        break;
    case qdfCRSTARESPayeeActivity:
        p.name = title + lookup("SELECT PayeeName FROM Payee WHERE PayeeNumber = ?", lngCurrPayeeNumber);
        p.parameter1 = Variant(lngCurrPayeeNumber);
        break;
    case qdfCRSTARESCategoryActivity:
        // lngCurrCategoryNumber holds a category's or a subcategory's number, depending on the row
        // type, so the type must be tested before the number is used as a key. Row types 2 and 5
        // read it as a category and fill parameter1; other types read it as a subcategory and fill
        // parameter2, with the parent category's name put first.
        if (lngCurrCategoryViewRowType == 2 || lngCurrCategoryViewRowType == 5) {
            p.name = title + lookup("SELECT CategoryName FROM Category WHERE CategoryNumber = ?", lngCurrCategoryNumber);
            p.parameter1 = Variant(lngCurrCategoryNumber);
        } else {
            p.name = title
                     + lookup("SELECT c.CategoryName FROM SubCategory s JOIN Category c ON c.CategoryNumber = "
                              "s.CategoryNumber WHERE s.SubCategoryNumber = ?",
                              lngCurrCategoryNumber)
                     + QStringLiteral(": ")
                     + lookup("SELECT SubCategoryName FROM SubCategory WHERE SubCategoryNumber = ?",
                              lngCurrCategoryNumber);
            p.parameter2 = Variant(lngCurrCategoryNumber);
        }
        break;
    case qdfCRSTARESClassificationActivity:
        // The same split for classifications: row type 2 means the number is an item's and goes
        // into parameter1, otherwise it is a subitem's and goes into parameter2. The name runs
        // from the classification down, so a subitem gets one more part than an item.
        if (lngCurrClassificationViewRowType == 2) {
            p.name = title
                     + lookup("SELECT c.ClassificationName FROM ClassificationItem i JOIN Classification c ON "
                              "c.ClassificationNumber = i.ClassificationNumber WHERE i.ClassificationItemNumber = ?",
                              lngCurrClassificationNumber)
                     + QStringLiteral(": ")
                     + lookup("SELECT ClassificationItemName FROM ClassificationItem WHERE ClassificationItemNumber = ?",
                              lngCurrClassificationNumber);
            p.parameter1 = Variant(lngCurrClassificationNumber);
        } else {
            p.name = title
                     + lookup("SELECT c.ClassificationName FROM ClassificationSubItem s JOIN ClassificationItem i ON "
                              "i.ClassificationItemNumber = s.ClassificationItemNumber JOIN Classification c ON "
                              "c.ClassificationNumber = i.ClassificationNumber WHERE s.ClassificationSubItemNumber = ?",
                              lngCurrClassificationNumber)
                     + QStringLiteral(": ")
                     + lookup("SELECT i.ClassificationItemName FROM ClassificationSubItem s JOIN ClassificationItem i "
                              "ON i.ClassificationItemNumber = s.ClassificationItemNumber "
                              "WHERE s.ClassificationSubItemNumber = ?",
                              lngCurrClassificationNumber)
                     + QStringLiteral(": ")
                     + lookup("SELECT ClassificationSubItemName FROM ClassificationSubItem "
                              "WHERE ClassificationSubItemNumber = ?",
                              lngCurrClassificationNumber);
            p.parameter2 = Variant(lngCurrClassificationNumber);
        }
        break;
    default: break;
    }
    return p;
}

// The window is the QObject parent and so owns this object. Registration comes first because
// connectItems() looks the items up by their ids, and the popup handler is installed last, when
// m_menu and its connections exist.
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
    // The installed handler captured this; replacing it with an empty one keeps a later right
    // click from calling into a destroyed object.
    SetChartViewMenuPopup({});
}

// Brings every item's visibility, check and enabled state in line with row n. The menu is shared
// between definitions, so whatever one definition hid must be shown again here for the next.
void ChartViewMenu::SetupChartReportViewMenu(qint32 n)
{
    if (!grecChartReportSubType)
        return;
    grecChartReportSubType->SetIndex(QStringLiteral("PrimaryIndex"));
    grecChartReportSubType->Seek({Variant(n)});
    if (grecChartReportSubType->NoMatch())
        return;
    const auto field = [](const char *name) { return grecChartReportSubType->Fields(QLatin1String(name)); };
    // Kept as a Variant because the column can be null; a null legend counts as unchecked below.
    const Variant legend = field("Legend");
    const bool report = field("ChartOrReportType").toLong() == qdfCORTReport;
    const qint32 attr = field("ChartReportSubTypeAttr").toLong();
    const bool reserved = field("ChartReportType").toLong() == qdfCRTReserved;
    const Variant chartType = field("ChartType");

    MenuModel &m = m_window.menus();
    const auto at = [&m](const char *id) { return m.item(QString::fromLatin1(id)); };
    // For a report the types are only hidden, as their checks and enabled states do not matter
    // while unseen. For a chart, the item's index doubles as the ChartType value: a stored 1
    // checks the item with index 1, Bar Chart, and a null checks none.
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
    // Reads the visibility set just above, so it must come after the loop and the legend. Item 0
    // can stand for the whole array because the loop shows or hides the types together. For a
    // report both are hidden, and the separator goes too, so that the menu does not begin with
    // one.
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

// An exception from reading the row is logged and the menu is not opened, so it never escapes into
// the event handler that asked for the popup.
void ChartViewMenu::popup(qint32 number, const QPoint &globalPos)
{
    try {
        lngCurrChartReportSubTypeNumber = number;
        SetupChartReportViewMenu(number);
    } catch (const std::exception &error) {
        qWarning("Chart view menu: %s", error.what());
        return;
    }
    // setPopupMenu() hands back the function it replaces, so setting nullptr is the way to read
    // the current one. It is put back before it is called, so it is in place again while the menu
    // is open.
    const frmMain::PopupMenu show = frmMain::setPopupMenu(nullptr);
    frmMain::setPopupMenu(show);
    show(m_menu, globalPos);
}

void ChartViewMenu::connectItems()
{
    MenuModel &m = m_window.menus();
    // Looks the pane up at the time of the click instead of keeping a pointer from construction,
    // when the pane may not be built yet. A null result makes the choice do nothing.
    const auto pane = [this] { return ChartReportDetails(m_window); };
    for (MenuItem *type : m.array(QStringLiteral("mnuChartReportViewChartType"))) {
        connect(type, &MenuItem::Click, this, [pane](MenuItem *chosen) {
            // The checked type is the stored one, so choosing it again would change nothing.
            if (chosen->Checked())
                return;
            if (ChartReportDetailsPane *p = pane())
                p->SetChartType(lngCurrChartReportSubTypeNumber, chosen->index());
        });
    }
    connect(m.item(QStringLiteral("mnuChartReportViewLegend")), &MenuItem::Click, this, [pane](MenuItem *chosen) {
        // The check still shows the stored legend setting, so its opposite is what the user asks
        // for: a checked item passes false and turns the legend off.
        if (ChartReportDetailsPane *p = pane())
            p->SetChartLegend(lngCurrChartReportSubTypeNumber, !chosen->Checked());
    });
    connect(m.item(QStringLiteral("mnuChartReportViewAddToFavorites")), &MenuItem::Click, this, [this] {
        // The proposal is made at the click, from the records current at that moment. Its database
        // reads can throw, and an exception must not leave a Qt slot, so it is logged and no
        // dialog opens.
        try {
            const FavouriteProposal p = ProposeFavourite(lngCurrChartReportSubTypeNumber);
            OpenAddToFavorites(&m_window, lngCurrChartReportSubTypeNumber, p.name, p.parameter1, p.parameter2);
        } catch (const std::exception &error) {
            qWarning("Chart view menu: %s", error.what());
        }
    });
    connect(m.item(QStringLiteral("mnuChartReportViewCustomize")), &MenuItem::Click, this, [pane] {
        if (ChartReportDetailsPane *p = pane())
            p->Customize();
    });
    // Print goes through the File menu's own command, so both ways of printing share one path.
    connect(m.item(QStringLiteral("mnuChartReportViewPrint")), &MenuItem::Click, this,
            [this] { mnuFilePrint_Click(m_window); });
    connect(m.item(QStringLiteral("mnuChartReportViewSave")), &MenuItem::Click, this, [pane] {
        if (ChartReportDetailsPane *p = pane())
            p->Export();
    });
}
