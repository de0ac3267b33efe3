// The reports and charts view driven in the main window: the Reports menu of each opened file,
// the list pane with its groups, sort, commands and Edit menu, the rename dialog, and the chart
// or report pane's toggles, printing, export and layout. Writes are checked in the file by SQL; on
// a full disk each names the cause.
#include "clsqdcr.h"
#include "qdcrcases.h"
#include "ui/reporttextbox.h"
#include "ui/textlimit.h"

#include "diskfullcheck.h"
#include "tst_frmmain_fixture.h"

#include "geometrychecks.h"
#include "masterdialogfixture.h"
#include "testpictures.h"

#include "reports/rtfwriter.h"
#include "reports/chartreportdetailspane.h"
#include "reports/chartreportlistpane.h"
#include "reports/chartviewmenu.h"
#include "reports/reportsmenu.h"
#include "reports/reservedchart.h"
#include "shell/datafileopen.h"
#include "shell/filemenu.h"
#include "shell/gridroutines.h"
#include "shell/titlestrip.h"

#include "clsqdcr.h"
#include "qdfbuiltinchartreports.h"
#include "plcmdbtnconstants.h"
#include "plcommandbutton.h"
#include "db/database.h"
#include "db/diskfull.h"
#include "ui/chartcontrol.h"
#include "ui/filechooser.h"
#include "ui/grid.h"
#include "ui/menuitem.h"
#include "ui/menumodel.h"
#include "ui/picklist.h"
#include "ui/printerseam.h"
#include "ui/reporttextbox.h"
#include "ui/scopedseam.h"
#include "ui/twipsgeometry.h"

#include <QLabel>
#include <algorithm>
#include <QLineEdit>
#include <QMenu>
#include <QPrinter>
#include <QPushButton>
#include <QFileInfo>

using MasterDialogTest::DialogDriver;

namespace {

// Reads the first column of the first row. A query without rows gives 0, the same as a stored 0,
// so a check that expects 0 does not prove that the row exists.
qint32 number(const QString &sql, const db::Params &params = {})
{
    auto rs = gdbQdf->OpenRecordset(sql, params);
    return rs->AtEOF() ? 0 : rs->Fields(0).toLong();
}

// Reads the first column of the first row as text. Without rows it gives a null string, which
// compares equal to an empty one.
QString text(const QString &sql, const db::Params &params = {})
{
    auto rs = gdbQdf->OpenRecordset(sql, params);
    return rs->AtEOF() ? QString() : rs->Fields(0).toString();
}

// The text of an RTF file as a reader sees it: control words dropped, paragraphs as lines.
QString rtfText(const QByteArray &rtf)
{
    QString out;
    // The number of groups open at this point. It decides which closing brace ends the skipped
    // font table.
    int depth = 0;
    // The depth of the font table group while it is being skipped, or -1 when text is kept.
    // Without the skip, the font names would come out as part of the text.
    int skipGroupDepth = -1;
    for (int i = 0; i < rtf.size(); ++i) {
        const char c = rtf.at(i);
        if (c == '{') {
            ++depth;
            if (rtf.mid(i, 9) == "{\\fonttbl")
                skipGroupDepth = depth;
            continue;
        }
        if (c == '}') {
            // The start depth was taken after its brace was counted, so the comparison must come
            // before the decrement. In a font table at depth 2 the entries open depth 3: their
            // closing braces leave the skip on, and the one that closes depth 2 ends it.
            if (depth == skipGroupDepth)
                skipGroupDepth = -1;
            --depth;
            continue;
        }
        if (c == '\\') {
            const char next = rtf.at(i + 1);
            // An escaped backslash or brace is plain text. The second character is stepped over
            // here, so an escaped brace does not change the depth.
            if (next == '\\' || next == '{' || next == '}') {
                if (skipGroupDepth < 0)
                    out += QLatin1Char(next);
                ++i;
                continue;
            }
            // A control word is a run of letters from i + 1 to j, then an optional signed number
            // from j to k. In "\li720 " the word is "li" and the number is 720.
            int j = i + 1;
            while (j < rtf.size() && std::isalpha(static_cast<unsigned char>(rtf.at(j))))
                ++j;
            const QByteArray word = rtf.mid(i + 1, j - i - 1);
            int k = j;
            if (k < rtf.size() && (rtf.at(k) == '-' || std::isdigit(static_cast<unsigned char>(rtf.at(k))))) {
                ++k;
                while (k < rtf.size() && std::isdigit(static_cast<unsigned char>(rtf.at(k))))
                    ++k;
            }
            // A word without digits leaves an empty slice here, which toInt turns into 0.
            const int param = rtf.mid(j, k - j).toInt();
            // One space after a control word only ends the word and is not text. A second space
            // would be kept.
            if (k < rtf.size() && rtf.at(k) == ' ')
                ++k;
            if (skipGroupDepth < 0) {
                // The whole word is compared, so "pard", which resets the paragraph format, does
                // not add a line.
                if (word == "par")
                    out += QLatin1Char('\n');
                else if (word == "tab")
                    out += QLatin1Char('\t');
                else if (word == "u") {
                    // RTF writes a UTF-16 unit as a signed 16-bit number, so units above 32767
                    // appear as negative ones. For example, -29372 turns back into 36164, which is
                    // U+8D44.
                    out += QChar(static_cast<char16_t>(static_cast<qint16>(param)));
                    // The question mark is the substitute for readers that do not know the Unicode
                    // word. Keeping it would put a stray character after each such letter.
                    if (k < rtf.size() && rtf.at(k) == '?')
                        ++k;
                }
            }
            // The loop adds 1 before its next pass, so reading goes on exactly at k.
            i = k - 1;
            continue;
        }
        // Raw line breaks only wrap the RTF source. The lines of the text come from "par" alone.
        if (c == '\n' || c == '\r')
            continue;
        if (skipGroupDepth < 0)
            out += QLatin1Char(c);
    }
    return out;
}

}  // namespace

// One environment serves the whole run, while each test gets a new main window and a new data
// file. The tests act through menus, buttons and panes, then read the result from the widgets or
// by SQL from gdbQdf. The private helpers lead to the panes and add or find definitions.
class TestReportsView : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        env.setUp();
        strAppTitle = QStringLiteral("Coinwell");
    }
    void cleanupTestCase() { env.tearDown(); }
    void init()
    {
        env.reset();
        strAppTitle = QStringLiteral("Coinwell");
        // The order matters: the window is loaded and its File menu connected before a file is
        // opened, and the session is started last, because it fills the Reports menu from the open
        // file.
        window = std::make_unique<frmMain>();
        window->Form_Load();
        ConnectFileMenu(*window);
        window->resize(1000, 700);
        window->show();
        env.openNewDataFile();
        InitDataFileSession(*window);
    }
    void cleanup()
    {
        // The window goes first, so that no pane is left alive on a data file that is already
        // closed.
        window.reset();
        env.closeDataFile();
    }

    void reportsMenuListsEachGroupOfTheOpenFile();
    void reportsMenuItemOpensThePaneAndIsCheckedThere();
    void reportsMenuListsTheFavouritesAsTheyAreWhenOpened();
    void listPaneCommandsAndEditMenuFollowTheRow();
    void favouritesSortByNameWhateverTheCase();
    void deleteAsksAndKeepsTheSelectionRight();
    void renameCases_data();
    void renameCases();
    void toggleWritesTheRowAndSwapsTheControl();
    void tabsDrawThePressedOneDown();
    void reportOnlyDefinitionShowsNoToggles();
    void printsTheReportThroughFilePrint();
    void exportWritesRtfAndKeepsTheOldFileOnFailure();
    void exportOnFullDiskSaysSoAndLeavesNoPartialFile_data();
    void exportOnFullDiskSaysSoAndLeavesNoPartialFile();
    void writesOnAFullDiskNameTheCauseAndKeepTheFile_data();
    void writesOnAFullDiskNameTheCauseAndKeepTheFile();
    void layoutsAtTheirMinimum();
    void listTakesTheHeightTheDescriptionLeaves();
    void chartMenuFollowsTheRow_data();
    void chartMenuFollowsTheRow();
    void chartMenuChangesAReservedChartThroughItsPane();
    void favouriteFromThePayeeChartNamesThePayee();
    void addedKindIsListedShownAndSavedAsAFavourite();
    void viewsAndDialogsShowWhole();

private:
    // The cast gives null if the window holds another kind of pane at this place. The tests use
    // the result without a check.
    ChartReportListPane *list() const
    {
        return dynamic_cast<ChartReportListPane *>(window->pane(wtChartReport));
    }
    ChartReportDetailsPane *details() const { return ChartReportDetails(*window); }

    // The groups of the Reports menu's sub-menus, in menu order.
    inline static const QList<qint32> kMenuGroups{qdfCRTSpendingHabits, qdfCRTWhatIHave, qdfCRTWhatIOwe,
                                                  qdfCRTInvestments,    qdfCRTBudget,    qdfCRTBasicChartReport};
    // How many built-in kinds the table puts in a group, so that a new kind needs no change here.
    static int builtInCount(qint32 group)
    {
        return int(std::count_if(QdfBuiltInChartReports().begin(), QdfBuiltInChartReports().end(),
                                 [group](const QdfBuiltInChartReport &kind) { return kind.group == group; }));
    }
    // The index is the position of the group in the Reports menu, not its qdfCRT value. Hidden
    // items are left out, and the captions keep their access key marks.
    QStringList visibleItems(int group) const
    {
        QStringList captions;
        for (MenuItem *item : window->menus().array(ReportsMenu::ItemArrays().at(group)))
            if (item->Visible())
                captions << item->Caption();
        return captions;
    }
    // Separators are items of the same array, so a visible one appears in the result as "-".
    QStringList visibleEditItems() const
    {
        QStringList captions;
        for (MenuItem *item : window->menus().array(QStringLiteral("mnuCRE")))
            if (item->Visible())
                captions << item->Caption();
        return captions;
    }
    // Stores a bar chart over all dates under My Favorites and returns the number that the call
    // writes into n. The attribute says which built-in kind the favourite is drawn as. By default
    // it is 1, "Where the Money Goes". Nothing on screen is reloaded, so the tests show the list
    // afterwards.
    qint32 addFavourite(const QString &name, qint32 attr = 1)
    {
        Variant n;
        Qdf().ModifyChartReportSubTypeTableRecord(qdfMTRTNew, gdbQdf.get(), grecChartReportSubType.get(), &n, attr,
                                                  qdfCRTMyFavorites, Variant(name), qdfCORTChart, qdfCHTBar,
                                                  Variant(true), Variant(QStringLiteral("Spending")), qdfDRTAllDates);
        return n.toLong();
    }
    // Finds the definition number of a kind in the open file. Favourites have type 4 and carry the
    // attribute of the kind they came from, so without the condition on the type one of them could
    // be returned in place of the built-in row.
    qint32 builtIn(qint32 attr)
    {
        return number(QStringLiteral("SELECT ChartReportSubTypeNumber FROM ChartReportSubType "
                                     "WHERE ChartReportSubTypeAttr = ? AND ChartReportType <> 4 AND ChartReportType <> 5"),
                      {Variant(attr)});
    }
    void showFavourites()
    {
        window->windowSwitch().GotoWindow(wtChartReport, Variant::null(), Variant::null(), Variant::null(), false);
        list()->SelectChartReportType(qdfCRTMyFavorites, 1);
    }
    // Column 1 holds the name. Column 0 is for the picture that marks a customised definition.
    QStringList listedNames() const
    {
        QStringList names;
        Grid *grid = list()->msgCR(0);
        for (int r = 0; r < grid->Rows(); ++r)
            names << grid->TextMatrix(r, 1);
        return names;
    }
    // A failed check returns from this helper only. The test is marked as failed but goes on with
    // whatever pane is current.
    void showDefinition(qint32 n)
    {
        window->windowSwitch().GotoWindow(wtChartReportDetails, Variant(n), Variant::null(), Variant::null(), false);
        QCOMPARE(window->windowSwitch().lngCurrWindow(), static_cast<qint32>(wtChartReportDetails));
    }

    // Members are destroyed in reverse order, so a window still alive at the end goes before the
    // environment it runs in.
    FrmMainEnvironment env;
    std::unique_ptr<frmMain> window;
};

void TestReportsView::reportsMenuListsEachGroupOfTheOpenFile()
{
    // The expected counts come from the built-in table. My Favorites is not among these groups and
    // has a test of its own.
    for (int g = 0; g < kMenuGroups.size(); ++g)
        QCOMPARE(visibleItems(g).size(), builtInCount(kMenuGroups.at(g)));
    QCOMPARE(visibleItems(0).first(), QStringLiteral("Where the Money Goes"));

    // Another file with fewer definitions: nothing of the first file stays.
    env.closeDataFile();
    env.openNewDataFile(QStringLiteral("Other.cwl"));
    // Type 7 is the budget group, which stands at index 4 of the menu. With its rows gone, the
    // group must end up without items and hidden.
    gdbQdf->Execute(QStringLiteral("DELETE FROM ChartReportSubType WHERE ChartReportType = 7"));
    // The group's first kind renamed and numbered after every other, as an older file numbers a
    // kind it received later: the menu still lists it first, as the reports list does.
    gdbQdf->Execute(QStringLiteral("UPDATE ChartReportSubType SET ChartReportSubTypeName = 'Money Out', "
                                   "ChartReportSubTypeNumber = 32000 "
                                   "WHERE ChartReportSubTypeAttr = 1 AND ChartReportType = 0"));
    // The menu is filled when the session starts, so the SQL changes above have to be made before
    // this call.
    InitDataFileSession(*window);
    QCOMPARE(visibleItems(0).first(), QStringLiteral("Money Out"));
    QCOMPARE(visibleItems(1).size(), builtInCount(qdfCRTWhatIHave));
    QCOMPARE(visibleItems(4).size(), 0);
    QCOMPARE(window->menuItem(QStringLiteral("mnuChartReportType"), 4)->Visible(), false);
    // Back to a file with budgets: the group shows again with its own items.
    env.closeDataFile();
    env.openNewDataFile(QStringLiteral("Third.cwl"));
    InitDataFileSession(*window);
    QCOMPARE(visibleItems(0).first(), QStringLiteral("Where the Money Goes"));
    QCOMPARE(visibleItems(4).size(), builtInCount(qdfCRTBudget));
    QVERIFY(window->menuItem(QStringLiteral("mnuChartReportType"), 4)->Visible());
}

void TestReportsView::reportsMenuItemOpensThePaneAndIsCheckedThere()
{
    // The third item of the first group is Cash Flow. Its tag holds the definition number, which
    // is how the item knows what to open.
    MenuItem *cashFlow = window->menus().item(ReportsMenu::ItemArrays().at(0), 2);
    cashFlow->trigger();
    QCOMPARE(window->windowSwitch().lngCurrWindow(), static_cast<qint32>(wtChartReportDetails));
    QCOMPARE(lngCurrChartReportSubTypeNumber, cashFlow->Tag().toInt());
    QVERIFY(cashFlow->Checked());
    // Another item of the same group stays unchecked, so the mark belongs to the definition shown
    // and not to the whole group.
    QCOMPARE(window->menus().item(ReportsMenu::ItemArrays().at(0), 0)->Checked(), false);
    QCOMPARE(window->picToolbar()->lblTB(1)->text(), QStringLiteral("Cash Flow"));

    // Leaving for another pane takes the mark away, since no definition is shown any more.
    window->windowSwitch().GotoWindow(wtFinanceOfTheDay, Variant::null(), Variant::null(), Variant::null(), false);
    QCOMPARE(cashFlow->Checked(), false);
}

// My Favorites is read again each time the Reports menu opens: a favourite added, renamed or
// deleted since shows as it is now, by name as the list sorts them, and opens in the pane.
void TestReportsView::reportsMenuListsTheFavouritesAsTheyAreWhenOpened()
{
    // The six built-in groups take indexes 0 to 5, so My Favorites comes at 6.
    constexpr int favourites = 6;
    MenuItem *group = window->menuItem(QStringLiteral("mnuChartReportType"), favourites);
    QCOMPARE(group->Caption(), QStringLiteral("My &Favorites"));
    // Sends the signal that the menu gives when it is about to open. The lists are refilled
    // without a real popup that would wait for the user.
    const auto open = [this] { emit window->mnuChartReport()->aboutToShow(); };
    open();
    QVERIFY(!group->Visible());

    // "pear" is stored before "Apple & Co", so the order of entry differs from the order by name
    // that is expected below.
    const qint32 pear = addFavourite(QStringLiteral("pear"));
    addFavourite(QStringLiteral("Apple & Co"));
    open();
    QVERIFY(group->Visible());
    // A single ampersand in a menu caption marks an access key. The name's own ampersand is
    // doubled so that the menu shows it.
    QCOMPARE(visibleItems(favourites), (QStringList{QStringLiteral("Apple && Co"), QStringLiteral("pear")}));

    MenuItem *item = window->menus().item(ReportsMenu::ItemArrays().at(favourites), 1);
    item->trigger();
    QCOMPARE(window->windowSwitch().lngCurrWindow(), static_cast<qint32>(wtChartReportDetails));
    QCOMPARE(lngCurrChartReportSubTypeNumber, pear);
    open();
    QVERIFY(item->Checked());

    // The new name moves this favourite from the second place to the first. The check mark must
    // move with it, which shows that it goes by the definition number and not by the position.
    gdbQdf->Execute(QStringLiteral("UPDATE ChartReportSubType SET ChartReportSubTypeName = 'Aardvark' "
                                   "WHERE ChartReportSubTypeNumber = ?"),
                    {Variant(pear)});
    open();
    QCOMPARE(visibleItems(favourites), (QStringList{QStringLiteral("Aardvark"), QStringLiteral("Apple && Co")}));
    QVERIFY(window->menus().item(ReportsMenu::ItemArrays().at(favourites), 0)->Checked());

    gdbQdf->Execute(QStringLiteral("DELETE FROM ChartReportSubType WHERE ChartReportType = ?"),
                    {Variant(qint32(qdfCRTMyFavorites))});
    open();
    QVERIFY(!group->Visible());
    // The items made for earlier favourites must be hidden as well, not only the group that holds
    // them.
    QCOMPARE(visibleItems(favourites), QStringList());
}

void TestReportsView::listPaneCommandsAndEditMenuFollowTheRow()
{
    showFavourites();
    QCOMPARE(list()->msgCR(0)->Rows(), 0);
    QCOMPARE(list()->lblCR(3)->text(), QString());
    // Button 0 shows the definition, 1 renames it and 2 deletes it. With an empty list there is no
    // row for them to act on.
    for (int i = 0; i < 3; ++i)
        QVERIFY(!list()->cmdCR(i)->isEnabled());
    QCOMPARE(visibleEditItems(), QStringList());

    list()->SelectChartReportType(qdfCRTSpendingHabits, 1);
    QCOMPARE(list()->lblCR(2)->text(), QStringLiteral("Spending Habits"));
    QCOMPARE(listedNames().first(), QStringLiteral("Where the Money Goes"));
    // The file keeps the description a new file received; the list shows it in plain English.
    QCOMPARE(list()->lblCR(3)->text(),
             QStringLiteral("Use this report or chart to see how much you spend in each expense category and "
                            "subcategory, so that you can adjust your spending habits."));
    QVERIFY(text(QStringLiteral("SELECT Comment FROM ChartReportSubType WHERE ChartReportSubTypeName='Where the "
                                "Money Goes'"))
                .startsWith(QStringLiteral("With this report/chart, you can analyze the expense situation")));
    // A built-in definition can be shown but neither renamed nor deleted, and the Edit menu offers
    // the same choice as the buttons.
    QVERIFY(list()->cmdCR(0)->isEnabled());
    QVERIFY(!list()->cmdCR(1)->isEnabled());
    QVERIFY(!list()->cmdCR(2)->isEnabled());
    QCOMPARE(visibleEditItems(), (QStringList{QStringLiteral("-"), QStringLiteral("&Show Report/Chart")}));

    addFavourite(QStringLiteral("Mine"));
    showFavourites();
    QCOMPARE(listedNames(), QStringList{QStringLiteral("Mine")});
    // A favourite belongs to the user, so all three commands are open to it and the Edit menu
    // gains its second part.
    QVERIFY(list()->cmdCR(1)->isEnabled() && list()->cmdCR(2)->isEnabled());
    QCOMPARE(visibleEditItems(),
             (QStringList{QStringLiteral("-"), QStringLiteral("&Show Report/Chart"), QStringLiteral("-"),
                          QStringLiteral("&Rename..."), QStringLiteral("&Delete")}));

    // Enter on the list shows the definition in pane 14.
    list()->msgCR(0)->setFocus();
    QTest::keyClick(list()->msgCR(0), Qt::Key_Return);
    QCOMPARE(window->windowSwitch().lngCurrWindow(), static_cast<qint32>(wtChartReportDetails));
}

void TestReportsView::favouritesSortByNameWhateverTheCase()
{
    // The capital B has a lower character code than the small letters. A sort that minds the case
    // would put "Banana" before "apple".
    addFavourite(QStringLiteral("apple"));
    addFavourite(QStringLiteral("Banana"));
    addFavourite(QStringLiteral("cherry"));
    showFavourites();
    QCOMPARE(listedNames(),
             (QStringList{QStringLiteral("apple"), QStringLiteral("Banana"), QStringLiteral("cherry")}));
    // Built-ins follow the built-ins table, whatever their numbers: upcoming deposits (54) between
    // account details (7) and debtors (8).
    list()->SelectChartReportType(qdfCRTWhatIHave, 1);
    // Each row's definition number is turned into its attribute, so the order in the grid can be
    // compared with the order of the built-in table.
    QStringList attrs;
    for (int r = 0; r < list()->msgCR(0)->Rows(); ++r)
        attrs << text(QStringLiteral("SELECT ChartReportSubTypeAttr FROM ChartReportSubType "
                                     "WHERE ChartReportSubTypeNumber = ?"),
                      {Variant(list()->msgCR(0)->RowData(r))});
    QStringList inTableOrder;
    for (const QdfBuiltInChartReport &kind : QdfBuiltInChartReports()) {
        if (kind.group == qdfCRTWhatIHave)
            inTableOrder << QString::number(kind.attr);
    }
    QCOMPARE(attrs, inTableOrder);
    // The comparison above would still pass if the table itself were put in another order. These
    // two lines hold 7, 54 and 8 in their places.
    QVERIFY(attrs.indexOf(QStringLiteral("7")) < attrs.indexOf(QStringLiteral("54")));
    QVERIFY(attrs.indexOf(QStringLiteral("54")) < attrs.indexOf(QStringLiteral("8")));
}

void TestReportsView::deleteAsksAndKeepsTheSelectionRight()
{
    // "A" comes first by name and is the row selected when the list is shown, so the delete
    // command applies to it.
    const qint32 a = addFavourite(QStringLiteral("A"));
    addFavourite(QStringLiteral("B"));
    showFavourites();
    Grid *grid = list()->msgCR(0);
    {
        // Each script lives in a block of its own, so its answer and its record of questions serve
        // one click only.
        MessageBoxScript script;
        script.answer(Msg::No);
        list()->cmdCR(2)->click();
        QCOMPARE(script.asked().size(), 1);
        QCOMPARE(script.lastText(),
                 QStringLiteral("Once deleted, this report/chart cannot be restored.\n\nDo you really want to delete it?"));
        QCOMPARE(script.asked().first().buttons, Msg::YesNo);
    }
    // Answering No leaves both favourites in the list.
    QCOMPARE(grid->Rows(), 2);
    {
        MessageBoxScript script;
        script.answer(Msg::Yes);
        list()->cmdCR(2)->click();
    }
    QCOMPARE(number(QStringLiteral("SELECT COUNT(*) FROM ChartReportSubType WHERE ChartReportSubTypeNumber = ?"),
                    {Variant(a)}),
             0);
    QCOMPARE(listedNames(), QStringList{QStringLiteral("B")});
    // "B" has moved up to row 0 and is selected there. The next delete works without choosing a
    // row first.
    QCOMPARE(grid->Row(), 0);
    QVERIFY(list()->cmdCR(1)->isEnabled());
    {
        MessageBoxScript script;
        script.answer(Msg::Yes);
        list()->cmdCR(2)->click();
    }
    QCOMPARE(grid->Rows(), 0);
    // Once the last row is gone the commands must be disabled again, as they were for a group that
    // was empty from the start.
    for (int i = 0; i < 3; ++i)
        QVERIFY(!list()->cmdCR(i)->isEnabled());
}

void TestReportsView::renameCases_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("stored");       // the name in the file afterwards
    QTest::addColumn<QString>("message");      // the one message shown, or empty
    QTest::addColumn<QStringList>("listed");   // the list afterwards
    // A definition does not clash with itself, so changing only the case of its own name is
    // accepted.
    QTest::newRow("case only") << QStringLiteral("pEAR") << QStringLiteral("pEAR") << QString()
                               << QStringList{QStringLiteral("Apple"), QStringLiteral("pEAR")};
    // Names are compared without regard to case: "apple" meets the stored "Apple". The message
    // quotes the name as typed, and nothing is written.
    QTest::newRow("in use") << QStringLiteral("apple") << QStringLiteral("Pear")
                            << QStringLiteral("Another report or chart in \"My Favorites\" is already named "
                                              "\"apple\". Please enter another name.")
                            << QStringList{QStringLiteral("Apple"), QStringLiteral("Pear")};
    // Blanks at both ends are cut off before the name is stored. The list is also sorted again,
    // which puts "Aardvark" above "Apple".
    QTest::newRow("blanks around") << QStringLiteral("  Aardvark  ") << QStringLiteral("Aardvark") << QString()
                                   << QStringList{QStringLiteral("Aardvark"), QStringLiteral("Apple")};
}

void TestReportsView::renameCases()
{
    QFETCH(QString, typed);
    QFETCH(QString, stored);
    QFETCH(QString, message);
    QFETCH(QStringList, listed);
    addFavourite(QStringLiteral("Apple"));
    const qint32 pear = addFavourite(QStringLiteral("Pear"));
    showFavourites();
    // The row is found by the definition number and not by its position, so the test does not rely
    // on where the sort has put "Pear".
    SelectGridRow(sgrRecord, list()->msgCR(0), list()->blnChartReportListEventsOn, true, pear, 0, 0, 0);
    MessageBoxScript script;
    // The driver has to exist before the rename button is clicked. The click opens the dialog, and
    // the driver's action runs while it is open.
    DialogDriver driver(QStringLiteral("frmModifyChartReport"), [&](QDialog *dialog) {
        auto *box = dialog->findChild<QLineEdit *>(QStringLiteral("txtNewName"));
        QCOMPARE(box->text(), QStringLiteral("Pear"));
        QCOMPARE(TextLimit::of(box), 64);
        box->setText(typed);
        dialog->findChild<QPushButton *>(QStringLiteral("cmdOK"))->click();
    });
    list()->cmdCR(1)->click();
    QVERIFY(driver.shown);
    // The dialog stays open only when a message was shown, so that the user can correct the name.
    // An accepted name closes it.
    QCOMPARE(driver.openAfterAction, !message.isEmpty());
    QCOMPARE(script.lastText(), message);
    QCOMPARE(text(QStringLiteral("SELECT ChartReportSubTypeName FROM ChartReportSubType WHERE ChartReportSubTypeNumber = ?"),
                  {Variant(pear)}),
             stored);
    QCOMPARE(listedNames(), listed);
    // The renamed definition stays selected, with its commands.
    QCOMPARE(list()->msgCR(0)->RowData(list()->msgCR(0)->Row()), pear);
    QVERIFY(list()->cmdCR(1)->isEnabled());
}

void TestReportsView::toggleWritesTheRowAndSwapsTheControl()
{
    // Current assets and liabilities: a kind that may be both, drawn from the file's balances.
    const qint32 n = builtIn(39);
    showDefinition(n);
    ChartReportDetailsPane *pane = details();
    QVERIFY(pane->plcCRDChartOrReportType(0)->isVisibleTo(pane->box()));
    // The definition is stored as a chart, so the Chart toggle is down and the chart is in view
    // while the report text and its export button's picture are not.
    QCOMPARE(pane->plcCRDChartOrReportType(0)->Status(), static_cast<qint32>(plcDown));
    QVERIFY(pane->mscCRD(0)->isVisibleTo(pane->box()));
    QVERIFY(!pane->rtfCRD(0)->isVisibleTo(pane->box()));
    QVERIFY(!window->menuItem(QStringLiteral("mnuFilePrint"))->Enabled());
    QVERIFY(!pane->imgCRD(0)->isVisibleTo(pane->box()));

    // Pressing the button already down does nothing.
    emit pane->plcCRDChartOrReportType(0)->MouseDown(1, 0, 0, 0);
    // Without a change nothing may be written, or the definition would be marked as customised by
    // a press that had no effect.
    QVERIFY(!AppQdcr().ChartReportHasBeenCustomized(*grecChartReportSubType, n));

    emit pane->plcCRDChartOrReportType(1)->MouseDown(1, 0, 0, 0);
    // In the table 1 stands for a report and 0 for a chart. The press must store the new value as
    // well as swap what is on screen.
    QCOMPARE(number(QStringLiteral("SELECT ChartOrReportType FROM ChartReportSubType WHERE ChartReportSubTypeNumber = ?"),
                    {Variant(n)}),
             1);
    QVERIFY(!pane->mscCRD(0)->isVisibleTo(pane->box()));
    QVERIFY(pane->rtfCRD(0)->isVisibleTo(pane->box()));
    QVERIFY(pane->cmdCRD(2)->isVisibleTo(pane->box()));
    // Printing applies to the report text, so the command becomes available together with it.
    QVERIFY(window->menuItem(QStringLiteral("mnuFilePrint"))->Enabled());
    QVERIFY(pane->imgCRD(0)->isVisibleTo(pane->box()));
    QCOMPARE(pane->plcCRDChartOrReportType(1)->Status(), static_cast<qint32>(plcDown));
    QVERIFY(!pane->rtfCRD(0)->toPlainText().isEmpty());

    // The list marks the customised definition.
    window->windowSwitch().GotoWindow(wtChartReport, Variant::null(), Variant::null(), Variant::null(), false);
    list()->SelectChartReportType(qdfCRTBasicChartReport, 1);
    Grid *grid = list()->msgCR(0);
    // The number of basic kinds is written out here, unlike in the menu test, so a new kind in
    // this group needs a change to this line.
    QCOMPARE(grid->Rows(), 18);
    for (int r = 0; r < grid->Rows(); ++r)
        QCOMPARE(grid->CellPicture(r, 0).isNull(), grid->RowData(r) != n);
}

// The chart/report tabs and the group tabs are green buttons whose bevels show which one is
// held down: up, the top-left corner is light; down, it is dark.
void TestReportsView::tabsDrawThePressedOneDown()
{
    // The colours of the raised corner, the pressed corner and the flat face, as they must come
    // out in the drawn button.
    const QColor light(216, 231, 216), dark(55, 89, 55), face(90, 145, 90);
    const auto corner = [](PLCommandButton *b) { return b->grab().toImage().pixelColor(0, 0); };
    const auto down = [](PLCommandButton *b) { return b->Status() == plcDown; };

    showDefinition(builtIn(39));
    PLCommandButton *chart = details()->plcCRDChartOrReportType(0);
    PLCommandButton *report = details()->plcCRDChartOrReportType(1);
    QVERIFY(down(chart) && !down(report));
    QCOMPARE(corner(chart), dark);
    QCOMPARE(corner(report), light);
    const QImage face0 = report->grab().toImage();
    // Four pixels from the right edge and three down is inside the bevel, where the plain face
    // colour shows.
    QCOMPARE(face0.pixelColor(face0.width() - 4, 3), face);
    QVERIFY(!report->Picture().isNull());
    // A real click is sent here, so the button's own mouse handling is covered. Other tests emit
    // its MouseDown signal directly.
    QTest::mouseClick(report, Qt::LeftButton, {}, QPoint(5, 5));
    QVERIFY(down(report) && !down(chart));
    QCOMPARE(corner(report), dark);
    QCOMPARE(corner(chart), light);

    window->windowSwitch().GotoWindow(wtChartReport, Variant::null(), Variant::null(), Variant::null(), false);
    ChartReportListPane *pane = list();
    list()->SelectChartReportType(qdfCRTSpendingHabits, 1);
    // Six built-in groups and My Favorites make seven tabs.
    QCOMPARE(pane->typeButtonCount(), 7);
    // Returns the index of the tab that is down, or -1 if there is none. On the way it checks that
    // the corner of every tab is drawn to match its status.
    const auto pressed = [pane, &corner, &dark, &light] {
        int at = -1;
        for (int i = 0; i < pane->typeButtonCount(); ++i) {
            PLCommandButton *b = pane->plcCRChartReportType(i);
            // The check macros leave with a plain return, which does not fit a lambda that returns
            // an int. Each one is therefore wrapped in a small lambda of its own that returns
            // nothing.
            [&] { QVERIFY(!b->Caption().isEmpty()); }();
            if (b->Status() == plcDown)
                at = i;
            [&] { QCOMPARE(corner(b), b->Status() == plcDown ? dark : light); }();
        }
        return at;
    };
    const int first = pressed();
    QVERIFY(first >= 0);
    // Takes a tab that is sure to be up, whichever one the pane has down at this point.
    const int other = first == 0 ? 1 : 0;
    QTest::mouseClick(pane->plcCRChartReportType(other), Qt::LeftButton, {}, QPoint(5, 5));
    QCOMPARE(pressed(), other);
    // The heading above the list repeats the caption of the tab without its access key marks.
    QCOMPARE(pane->lblCR(2)->text(), StripAccessKeys(pane->plcCRChartReportType(other)->Caption()));
}

void TestReportsView::reportOnlyDefinitionShowsNoToggles()
{
    // Kind 7, the account details, exists only as a report. There is nothing to switch between,
    // and export and printing are available at once.
    showDefinition(builtIn(7));
    ChartReportDetailsPane *pane = details();
    QVERIFY(!pane->plcCRDChartOrReportType(0)->isVisibleTo(pane->box()));
    QVERIFY(!pane->plcCRDChartOrReportType(1)->isVisibleTo(pane->box()));
    QVERIFY(pane->cmdCRD(2)->isVisibleTo(pane->box()));
    QVERIFY(window->menuItem(QStringLiteral("mnuFilePrint"))->Enabled());
    // This is the function that gives the report box of the window's current pane. It has the same
    // name as the class of the box.
    QCOMPARE(ReportTextBox(*window), static_cast<QTextEdit *>(pane->rtfCRD(0)));
}

void TestReportsView::printsTheReportThroughFilePrint()
{
    showDefinition(builtIn(39));
    // The definition opens as a chart, for which printing is disabled, so the test switches to the
    // report first.
    emit details()->plcCRDChartOrReportType(1)->MouseDown(1, 0, 0, 0);
    QVERIFY(!details()->rtfCRD(0)->toPlainText().isEmpty());
    const QString pdf = env.filePath(QStringLiteral("report.pdf"));
    // Any earlier file is removed, so the check of the header below can only pass on what this
    // print has written.
    QFile::remove(pdf);
    // Stands in for the print dialog while it is in scope. It sends the output to a PDF file and
    // returns true to let the printing go ahead.
    ScopedSeam<PrinterSeam> printer([&](const PrintRequest &, QPrinter &p) {
        p.setOutputFormat(QPrinter::PdfFormat);
        p.setOutputFileName(pdf);
        return true;
    });
    window->menuItem(QStringLiteral("mnuFilePrint"))->trigger();
    QFile file(pdf);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QVERIFY(file.readAll().startsWith("%PDF"));
}

void TestReportsView::exportWritesRtfAndKeepsTheOldFileOnFailure()
{
    showDefinition(builtIn(7));
    // The word class is needed because a function of the same name hides the type.
    class ReportTextBox *report = details()->rtfCRD(0);
    report->SetText(QString());
    // The indent and the tab stop are given in twips. They must reach the file with the same
    // numbers, as "\li720" and "\tx2880".
    report->SetSelIndent(720);
    report->SetSelTabCount(1);
    report->SetSelTabs(0, 2880);
    // The text holds a tab, braces, a backslash and characters outside ASCII. Each has its own way
    // of being written in RTF, and an error in one would show when the text is read back.
    report->SetSelText(QStringLiteral("Rent\tx {1}\\ 工资\r\nSecond line"));
    const QString path = env.filePath(QStringLiteral("out.rtf"));
    QFile::remove(path);
    {
        // Answers the file dialog with the path for the length of this block.
        ScopedSeam<FileChooser> chooser([&](const FileRequest &) { return path; });
        details()->cmdCRD(2)->click();
    }
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray rtf = file.readAll();
    file.close();
    QVERIFY(rtf.startsWith("{\\rtf1"));
    QVERIFY(rtf.contains("\\li720"));
    QVERIFY(rtf.contains("\\tx2880"));
    // The last line ends in a newline too, since each paragraph in the file is closed by its own
    // "par".
    QCOMPARE(rtfText(rtf), QString::fromUtf8("Rent\tx {1}\\ 工资\nSecond line\n"));

    // A long table (the page keeps its lines several to a paragraph) still exports one
    // paragraph to a line, each with the table's indent and tab stop.
    QStringList lines;
    for (int i = 1; i <= 600; ++i)
        lines << QStringLiteral("Line %1\t%2.00").arg(i).arg(i * 3);
    report->SetText(QString());
    report->SetSelIndent(720);
    report->SetSelTabCount(1);
    report->SetSelTabs(0, 2880);
    report->SetSelText(lines.join(QStringLiteral("\r\n")));
    const QByteArray table = DocumentToRtf(*report->document());
    // 600 lines must give 600 paragraph ends. Each paragraph also repeats its indent and tab stop
    // after "\pard", because that word resets them.
    QCOMPARE(table.count("\\par\n"), 600);
    QCOMPARE(table.count("\\pard\\li720\\ri0\\tx2880\\ql "), 600);
    QVERIFY(!table.contains("\\line"));
    QCOMPARE(rtfText(table), lines.join(QLatin1Char('\n')) + QLatin1Char('\n'));

    // A target that cannot be replaced (a folder of that name): it stays as it was and a message
    // says so. The file already exported is not touched either.
    const QString blocked = env.filePath(QStringLiteral("blocked.rtf"));
    // A folder that is not empty cannot be replaced by a file, which makes the export fail at its
    // last step.
    QVERIFY(QDir().mkpath(blocked + QStringLiteral("/inside")));
    MessageBoxScript script;
    {
        ScopedSeam<FileChooser> chooser([&](const FileRequest &) { return blocked; });
        details()->cmdCRD(2)->click();
    }
    QVERIFY(QFileInfo(blocked + QStringLiteral("/inside")).isDir());
    QCOMPARE(script.asked().size(), 1);
    QCOMPARE(script.asked().first().icon, Msg::Critical);
    QVERIFY(script.lastText().startsWith(QStringLiteral("Cannot export the report")));
    // Looks for files whose names begin with the target's name and a further dot, as a temporary
    // file of the failed export would.
    QStringList leftovers = QDir(env.filePath(QString())).entryList({QStringLiteral("blocked.rtf.*")});
    QCOMPARE(leftovers, QStringList());
}

void TestReportsView::exportOnFullDiskSaysSoAndLeavesNoPartialFile_data()
{
    QTest::addColumn<QByteArray>("before");
    // A null array means that no file stands at the path beforehand. The test asks isNull to tell
    // this case from a file that is to be replaced.
    QTest::newRow("new file") << QByteArray();
    QTest::newRow("file replaced") << QByteArray("an earlier export");
}

// A full disk fails the export at its first write or at a later one: either way the user is told
// so, and the folder holds what it held before, without a partial file.
void TestReportsView::exportOnFullDiskSaysSoAndLeavesNoPartialFile()
{
    QFETCH(QByteArray, before);
    showDefinition(builtIn(7));
    QString lines;
    // 3000 lines make the output long enough for more than one write, so that the second pass has
    // a later write to fail.
    for (int i = 1; i <= 3000; ++i)
        lines += QStringLiteral("Line %1\t%2.00\r\n").arg(i).arg(i * 3);
    details()->rtfCRD(0)->SetText(QString());
    details()->rtfCRD(0)->SetSelText(lines);
    const QString folder = env.filePath(QStringLiteral("full"));
    QDir(folder).removeRecursively();
    QVERIFY(QDir().mkpath(folder));
    const QString path = folder + QStringLiteral("/report.rtf");
    if (!before.isNull()) {
        QFile old(path);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write(before);
    }
    // Hidden files are listed as well, so a partial file left behind under a hidden name would be
    // noticed.
    const QStringList listed = QDir(folder).entryList(QDir::Files | QDir::Hidden);
    for (int k : {1, 2}) {
        MessageBoxScript script;
        // Makes the disk count as full from the given write on: the first in one pass, the second
        // in the other.
        db::TestHooks::fillDiskAt(k);
        {
            ScopedSeam<FileChooser> chooser([&](const FileRequest &) { return path; });
            details()->cmdCRD(2)->click();
        }
        // The count is read before the hook is set back to 0. From then on writes work again for
        // the checks and the next pass.
        const int writes = db::TestHooks::fileWritesSinceArmed();
        db::TestHooks::failFileWriteAt(0);
        // The report is long enough for the disk to fill at its second piece as well.
        QCOMPARE(writes, k);
        QCOMPARE(script.asked().size(), 1);
        QCOMPARE(script.lastText(), QStringLiteral("Cannot export the report to \"") + path
                                        + QStringLiteral("\": Insufficient disk space."));
        QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden), listed);
        QFile file(path);
        if (before.isNull()) {
            QVERIFY(!file.exists());
        } else {
            QVERIFY(file.open(QIODevice::ReadOnly));
            QCOMPARE(file.readAll(), before);
        }
    }
}

void TestReportsView::writesOnAFullDiskNameTheCauseAndKeepTheFile_data()
{
    // The command selects the branch to run, and the second column is the sentence that the
    // message must begin with. The cause is added to it by DiskFullCheck::message.
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("first");
    QTest::newRow("delete") << "delete" << "Cannot delete the report/chart.";
    QTest::newRow("rename") << "rename" << "Cannot rename the report/chart.";
    QTest::newRow("chart or report") << "toggle" << "Cannot change the report or chart settings.";
}

void TestReportsView::writesOnAFullDiskNameTheCauseAndKeepTheFile()
{
    QFETCH(QString, command);
    QFETCH(QString, first);
    addFavourite(QStringLiteral("Pear"));
    if (command == QLatin1String("toggle"))
        showDefinition(builtIn(39));
    else
        showFavourites();
    // The whole content of the file is noted before the failing command, after the favourite has
    // been stored and the pane shown.
    const QStringList before = DiskFullCheck::fileContents();
    MessageBoxScript script;
    if (command == QLatin1String("delete")) {
        // Deleting asks first. The Yes is for that question, and the error message comes after it.
        script.answer(Msg::Yes);
        // The disk is full only until the end of this block, so the checks at the end of the test
        // can use the file as usual.
        DiskFullCheck::FullDisk full;
        list()->cmdCR(2)->click();
    } else if (command == QLatin1String("rename")) {
        DialogDriver driver(QStringLiteral("frmModifyChartReport"), [&](QDialog *dialog) {
            dialog->findChild<QLineEdit *>(QStringLiteral("txtNewName"))->setText(QStringLiteral("Plum"));
            // The disk fills only now, just before OK is pressed. Opening the dialog and typing
            // the name happen while it still works.
            DiskFullCheck::FullDisk full;
            dialog->findChild<QPushButton *>(QStringLiteral("cmdOK"))->click();
        });
        list()->cmdCR(1)->click();
        QVERIFY(driver.shown);
    } else {
        DiskFullCheck::FullDisk full;
        emit details()->plcCRDChartOrReportType(1)->MouseDown(1, 0, 0, 0);
    }
    // The last message is compared, since the delete case has shown its question before the error.
    QCOMPARE(script.lastText(), DiskFullCheck::message(first));
    QCOMPARE(script.asked().last().icon, Msg::Critical);
    QCOMPARE(DiskFullCheck::fileContents(), before);
    // The favourite must still be listed under its old name. The toggle case shows a definition
    // and not this list, so it has nothing to compare here.
    if (command != QLatin1String("toggle"))
        QCOMPARE(listedNames(), QStringList{QStringLiteral("Pear")});
}

void TestReportsView::layoutsAtTheirMinimum()
{
    ChartReportDetailsPane *pane = details();
    const PaneLayoutBlock *block = pane->layoutBlock();
    // The Chart and Report toggles, and the group tabs of the list, are as designed or as wide as
    // their captions need in the screen's font; the rest of each bar follows from their widths.
    const double toggle = TwipsGeometry::of(pane->plcCRDChartOrReportType(0))->Width();
    QCOMPARE(TwipsGeometry::of(pane->plcCRDChartOrReportType(1))->Width(), toggle);
    QVERIFY(toggle >= 1095);
    // Both toggles widen by the same amount, so what follows them moves by twice that. With
    // toggles of 1200, grow is 2 * 105 = 210 and the least width is 8895.
    const double grow = 2 * (toggle - 1095);
    QCOMPARE(block->minimumSize(), QSizeF(8685 + grow, 1995));
    // At the minimum size each control must stand at the left edge worked out below.
    block->place(PaneWorkingSize(100, 100, block->minimumSize()));
    // The order is from left to right. The Report toggle stands before the Chart toggle although
    // its index is higher.
    const QList<QWidget *> bar{pane->plcCRDChartOrReportType(1), pane->plcCRDChartOrReportType(0), pane->cmdCRD(0),
                               pane->imgCRD(0), pane->lblCRD(1), pane->cmdCRD(2), pane->cmdCRD(1)};
    QList<double> lefts;
    for (QWidget *w : bar)
        lefts << TwipsGeometry::of(w)->Left();
    // The second toggle starts where the first one ends: with the designed width of 1095 that is
    // 180 + 1095 = 1275.
    QCOMPARE(lefts, (QList<double>{180, 180 + toggle, 2430 + grow, 3705 + grow, 4140 + grow, 5415 + grow,
                                   6570 + grow}));
    QCOMPARE(TwipsGeometry::of(pane->cmdCRD(0))->Top(), 1020.0);
    QCOMPARE(TwipsGeometry::of(pane->imgCRD(0))->Top(), 960.0);
    // The chart and the report text share one rectangle, because only one of them is visible at a
    // time.
    QCOMPARE(TwipsGeometry::of(pane->mscCRD(0))->rect(), (TwipsRect{120, 120, 8445 + grow, 360}));
    QCOMPARE(TwipsGeometry::of(pane->rtfCRD(0))->rect(), (TwipsRect{120, 120, 8445 + grow, 360}));

    const PaneLayoutBlock *listBlock = list()->layoutBlock();
    const double tab = TwipsGeometry::of(list()->plcCRChartReportType(0))->Width();
    QVERIFY(tab >= 2175);
    // Two columns are as wide as a tab, so each twip added to a tab adds two to the least width of
    // the pane.
    const double listMinimum = 7605 + 2 * (tab - 2175);
    QCOMPARE(listBlock->minimumSize(), QSizeF(listMinimum, 4170));
    listBlock->place(PaneWorkingSize(100, 100, listBlock->minimumSize()));
    QCOMPARE(TwipsGeometry::of(list()->msgCR(0))->Width(), tab);
    QCOMPARE(TwipsGeometry::of(list()->lblCR(3))->Height(), 360.0);
    // The right edge of this label keeps a margin of 120 to the edge of the pane, however wide the
    // tabs have become.
    QCOMPARE(TwipsGeometry::of(list()->lblCR(4))->rect().right(), listMinimum - 120);
    // A wider list rewrites the names once; the same width again rewrites none.
    list()->SelectChartReportType(qdfCRTSpendingHabits, 1);
    const int before = list()->nameRefits;
    // The grid is made wider behind the layout's back. The first layout call then returns true and
    // fits the names again, while the second finds the same width and returns false.
    TwipsGeometry::of(list()->msgCR(0))->setWidth(6000);
    QVERIFY(list()->LayoutChartReportList(0));
    QVERIFY(!list()->LayoutChartReportList(0));
    QCOMPARE(list()->nameRefits, before + 1);
}

void TestReportsView::listTakesTheHeightTheDescriptionLeaves()
{
    ChartReportListPane *pane = list();
    Grid *grid = pane->msgCR(0);
    QLabel *description = pane->lblCR(3);
    // Checks that the column has no gap or overlap: the rows begin right under the band, the
    // description follows 120 twips below them, and another 120 remain to the bottom of the panel.
    // The text must also fit its label at the present width.
    const auto fills = [&](const QString &when) {
        const TwipsRect panel = TwipsGeometry::of(pane->lblCR(0))->rect();
        const TwipsRect band = TwipsGeometry::of(pane->lblCR(1))->rect();
        const TwipsRect rows = TwipsGeometry::of(grid)->rect();
        const TwipsRect text = TwipsGeometry::of(description)->rect();
        QVERIFY2(rows.top == band.bottom() && rows.bottom() + 120 == text.top, qPrintable(when));
        QVERIFY2(text.bottom() == panel.bottom() - 120, qPrintable(when));
        QVERIFY2(description->heightForWidth(description->width()) <= description->height(), qPrintable(when));
    };
    // The pane's least width, three times its least height.
    const PaneLayoutBlock *block = pane->layoutBlock();
    // 12510 is three times the least height of 4170, so there is height to share between the list
    // and the description.
    block->place(PaneWorkingSize(7605, 12510, block->minimumSize()));

    // The group of the longest comment: every comment of it shows whole at this narrow width.
    const qint32 longest = number(QStringLiteral("SELECT ChartReportType FROM ChartReportSubType "
                                                 "ORDER BY LENGTH(Comment) DESC"));
    pane->SelectChartReportType(longest, 1);
    QVERIFY(grid->Rows() > 1);
    for (int r = 0; r < grid->Rows(); ++r) {
        grid->setRow(r);
        // The row is set by code, so the pane is asked directly to bring the description and
        // commands in line with it.
        pane->RefreshChartReportRowState();
        QVERIFY(!description->text().isEmpty());
        fills(QStringLiteral("row %1").arg(r));
    }
    // The height of the list beside a description is kept here, to compare it with a group that
    // has none.
    const double rows = TwipsGeometry::of(grid)->Height();
    QVERIFY(rows > 2535);

    // A group without comments gives the list all but the description's least 360.
    pane->SelectChartReportType(qdfCRTBasicChartReport, 1);
    QVERIFY(description->text().isEmpty());
    fills(QStringLiteral("no comments"));
    QCOMPARE(TwipsGeometry::of(description)->Height(), 360.0);
    QVERIFY(TwipsGeometry::of(grid)->Height() > rows);
    pane->SelectChartReportType(longest, 1);
    // Coming back to the first group gives the list its former height, so nothing of the layout
    // without comments is left over.
    QCOMPARE(TwipsGeometry::of(grid)->Height(), rows);
}

void TestReportsView::chartMenuFollowsTheRow_data()
{
    QTest::addColumn<qint32>("attr");
    QTest::addColumn<bool>("report");
    QTest::addColumn<QString>("shown");     // the visible items, "!" marking a disabled one, "*" a checked one
    QTest::newRow("bar chart") << 1 << false
                               << QStringLiteral("!&Line Chart|*&Bar Chart|&Pie Chart|-|*Le&gend|-|&Add to Favorites...|-|"
                                                 "&Customize...");
    QTest::newRow("price history") << 17 << false
                                   << QStringLiteral("*&Line Chart|!&Bar Chart|!&Pie Chart|-|*Le&gend|-|"
                                                     "&Add to Favorites...|-|&Customize...");
    // A report has no chart type or legend to choose. Those items are hidden and Print and Export
    // take their place.
    QTest::newRow("report") << 7 << true << QStringLiteral("&Add to Favorites...|-|P&rint...|&Export...");
}

void TestReportsView::chartMenuFollowsTheRow()
{
    QFETCH(qint32, attr);
    QFETCH(bool, report);
    QFETCH(QString, shown);
    const qint32 n = builtIn(attr);
    showDefinition(n);
    // Makes sure that the definition is stored in the form the row of test data assumes before its
    // menu is judged.
    QCOMPARE(number(QStringLiteral("SELECT ChartOrReportType FROM ChartReportSubType WHERE ChartReportSubTypeNumber = ?"),
                    {Variant(n)}),
             report ? 1 : 0);
    auto *menu = window->findChild<ChartViewMenu *>();
    QVERIFY(menu);
    QStringList items;
    // The replacement reads the items in place of opening the menu, which would wait for the user.
    // The function in use before is returned, so that it can be put back.
    const frmMain::PopupMenu previous = frmMain::setPopupMenu([&](QMenu *popup, const QPoint &) {
        for (QAction *action : popup->actions()) {
            if (!action->isVisible())
                continue;
            // An action that has no MenuItem behind it gives its own text and gets no marks.
            MenuItem *item = MenuItem::fromAction(action);
            QString caption = item ? item->Caption() : action->text();
            if (item && !item->Enabled())
                caption.prepend(QLatin1Char('!'));
            // The star is put in front after the exclamation mark, so an item that is both checked
            // and disabled would read "*!".
            if (item && item->Checked())
                caption.prepend(QLatin1Char('*'));
            items << caption;
        }
    });
    QVERIFY(PopupChartViewMenu(n, QPoint()));
    frmMain::setPopupMenu(previous);
    QCOMPARE(items.join(QLatin1Char('|')), shown);
}

void TestReportsView::chartMenuChangesAReservedChartThroughItsPane()
{
    // The home pane's chart of current assets and liabilities (reserved attribute 20).
    const qint32 reserved = GetReservedChartReportSubTypeNumber(20);
    QVERIFY(reserved != 0);
    int redraws = 0;
    // Registers the function that redraws the chart of this reserved attribute. Here it only
    // counts how often it is called.
    SetPaneChartRedraw(20, [&] { ++redraws; });
    const auto chartType = [&] {
        return number(QStringLiteral("SELECT ChartType FROM ChartReportSubType WHERE ChartReportSubTypeNumber = ?"),
                      {Variant(reserved)});
    };
    // Opening the menu tells it which definition its items act on, so this must come before the
    // trigger. The popup function is empty and returns at once. An index of -1 stands for an item
    // that is not part of an array.
    const auto choose = [&](const QString &id, int index = -1) {
        const frmMain::PopupMenu previous = frmMain::setPopupMenu([](QMenu *, const QPoint &) {});
        PopupChartViewMenu(reserved, QPoint());
        frmMain::setPopupMenu(previous);
        MenuItem *item = index < 0 ? window->menuItem(id) : window->menuItem(id, index);
        item->trigger();
    };
    QCOMPARE(chartType(), 1);
    choose(QStringLiteral("mnuChartReportViewChartType"), 1);   // already checked: nothing
    QCOMPARE(redraws, 0);
    // The index of the item is the value stored in ChartType: 1 is the bar chart and 2 the pie
    // chart.
    choose(QStringLiteral("mnuChartReportViewChartType"), 2);
    QCOMPARE(chartType(), 2);
    QCOMPARE(redraws, 1);
    // The legend was on, so choosing the item stores 0. It also asks for one more redraw, which
    // makes two.
    choose(QStringLiteral("mnuChartReportViewLegend"));
    QCOMPARE(number(QStringLiteral("SELECT Legend FROM ChartReportSubType WHERE ChartReportSubTypeNumber = ?"),
                    {Variant(reserved)}),
             0);
    QCOMPARE(redraws, 2);
    // Without a pane to draw it the change is only stored.
    SetPaneChartRedraw(20, {});
    choose(QStringLiteral("mnuChartReportViewChartType"), 1);
    QCOMPARE(chartType(), 1);
    QCOMPARE(redraws, 2);
}

void TestReportsView::favouriteFromThePayeeChartNamesThePayee()
{
    Variant payee;
    Qdf().ModifyPayeeTableRecord(qdfMTRTNew, gdbQdf.get(), grecPayee.get(), &payee, Variant(QStringLiteral("Grocer")));
    // The proposal takes the payee from this global, as the pane of the payee would have set it.
    lngCurrPayeeNumber = payee.toLong();
    // The payee's name becomes part of the proposed name and its number becomes the first
    // parameter, so the favourite stays tied to this payee when another one is selected later.
    const FavouriteProposal proposal = ProposeFavourite(GetReservedChartReportSubTypeNumber(28));
    QCOMPARE(proposal.name, QStringLiteral("Activity: Grocer"));
    QCOMPARE(proposal.parameter1.toLong(), payee.toLong());
    QVERIFY(proposal.parameter2.isNull());
    // A definition that is no pane chart's proposes its own name.
    QCOMPARE(ProposeFavourite(builtIn(1)).name, QStringLiteral("Where the Money Goes"));

    // The menu's Add to Favorites passes them to the dialog.
    QVariantMap asked;
    // Stands in for the dialog and keeps the values it was given. It answers with Cancel, so no
    // favourite is stored.
    ScopedDialog dialog(QStringLiteral("frmAddToFavorites"), [&](const QVariantMap &inputs, QWidget *) {
        asked = inputs;
        return QVariantMap{{QStringLiteral("Cancel"), true}};
    });
    const frmMain::PopupMenu previous = frmMain::setPopupMenu([](QMenu *, const QPoint &) {});
    PopupChartViewMenu(GetReservedChartReportSubTypeNumber(28), QPoint());
    frmMain::setPopupMenu(previous);
    window->menuItem(QStringLiteral("mnuChartReportViewAddToFavorites"))->trigger();
    QCOMPARE(asked.value(QStringLiteral("DefaultName")).toString(), QStringLiteral("Activity: Grocer"));
    QCOMPARE(asked.value(QStringLiteral("Parameter1")).toInt(), payee.toLong());
}

// A kind added in one place, a row of the built-in definitions, with a case that draws it: a
// new file holds its definition, the list puts it after the others of its group, the chart pane
// shows what its case draws, and Add to Favorites saves a favourite of it.
void TestReportsView::addedKindIsListedShownAndSavedAsAFavourite()
{
    // The new kind takes the number after the count of built-in rows, so that it does not share
    // one with them.
    const auto attr = static_cast<ChartReportSubTypeAttrConstants>(QdfBuiltInChartReports().size() + 1);
    // The added row counts only while this object is in scope, so the other tests see the built-in
    // table as it is.
    ScopedSeam<QdfAddedBuiltInChartReports> added({{attr, qdfCRTSpendingHabits, "Where the Cash Piles Up",
                                                    qdfCORTChart, qdfCHTBar, true, qdfDRTLast3Months,
                                                    kQdfAnyDateRange, false, nullptr, "Where your cash stays."}});
    // Its case draws one row of two bars under the definition's title (a report it leaves empty).
    ScopedSeam<QdcrAddedCase> drawn(
        [attr](clsQdcr &, const QdcrDisplay &d, ChartControl *chart, class ReportTextBox *) {
            // Returning false says that the definition was not drawn here. This keeps the case
            // away from all other kinds and from a call that brings no chart.
            if (d.definition.attr != attr || !chart)
                return false;
            chart->SetChartData({{3.0, 5.0}});
            chart->SetTitleText(d.definition.title);
            return true;
        });
    // A file receives its definitions when it is made. The one opened before the kind was added
    // does not hold it, so a new file is needed.
    env.closeDataFile();
    env.openNewDataFile(QStringLiteral("Added.cwl"));
    InitDataFileSession(*window);

    window->windowSwitch().GotoWindow(wtChartReport, Variant::null(), Variant::null(), Variant::null(), false);
    list()->SelectChartReportType(qdfCRTSpendingHabits, 1);
    QCOMPARE(listedNames(),
             (QStringList{QStringLiteral("Where the Money Goes"), QStringLiteral("Who the Money Goes To"),
                          QStringLiteral("Cash Flow"), QStringLiteral("Income Vs. Spending"),
                          QStringLiteral("Where the Cash Piles Up")}));

    showDefinition(builtIn(attr));
    ChartControl *chart = details()->mscCRD(0);
    QVERIFY(chart->isVisibleTo(details()->box()));
    QCOMPARE(chart->TitleText(), QStringLiteral("Where the Cash Piles Up"));
    QCOMPARE(chart->ColumnCount(), 2);
    // Rows and columns count from 1, so this is the second of the two bars, with the value 5.
    QCOMPARE(chart->Data(1, 2), 5.0);

    MessageBoxScript script;
    DialogDriver favourite(QStringLiteral("frmAddToFavorites"), [](QDialog *dialog) {
        auto *name = dialog->findChild<PickList *>(QStringLiteral("cboName"));
        // The proposed name is selected first, so that the typed one replaces it and is not added
        // to it.
        name->lineEdit()->selectAll();
        QTest::keyClicks(name->lineEdit(), QStringLiteral("Cash piles"));
        QTest::mouseClick(dialog->findChild<QPushButton *>(QStringLiteral("cmdOK")), Qt::LeftButton);
    });
    details()->cmdCRD(1)->click();
    QVERIFY(favourite.shown);
    QCOMPARE(script.asked().size(), 0);
    // The saved favourite must carry the attribute of the new kind, since that is what decides how
    // it is drawn.
    QCOMPARE(number(QStringLiteral("SELECT ChartReportSubTypeAttr FROM ChartReportSubType "
                                   "WHERE ChartReportType = 4 AND ChartReportSubTypeName = 'Cash piles'")),
             qint32(attr));
    showFavourites();
    QCOMPARE(listedNames(), QStringList{QStringLiteral("Cash piles")});
}

// The list, a chart, a report and the three dialogs of the reports view as a person sees them:
// nothing cut by its parent, none lying on another. (The window's fixture lays texts out with a
// fixed measure, so the captions are checked with the screen's font elsewhere.)
void TestReportsView::viewsAndDialogsShowWhole()
{
    QStringList faults;
    const auto look = [&faults](QWidget *w, QSize size, const char *picture) {
        savePicture(w, size, picture);
        // Lets waiting layout events run, so that the geometry is checked in its final state.
        QApplication::processEvents();
        for (const QString &f : LayoutChecks::geometryFaults(w))
            faults << QString::fromLatin1(picture) + QStringLiteral(": ") + f;
    };
    addFavourite(QStringLiteral("Household & more"));
    window->windowSwitch().GotoWindow(wtChartReport, Variant::null(), Variant::null(), Variant::null(), false);
    list()->SelectChartReportType(qdfCRTSpendingHabits, 1);
    look(window.get(), QSize(1000, 700), "reports-list.png");
    showDefinition(builtIn(1));
    look(window.get(), QSize(1000, 700), "reports-chart.png");
    // Switches the same definition to its report, so both forms of the pane are looked at.
    emit details()->plcCRDChartOrReportType(1)->MouseDown(1, 0, 0, 0);
    look(window.get(), QSize(1000, 700), "reports-report.png");
    showFavourites();
    // The action only takes the picture and checks the geometry. It changes nothing in the dialog.
    DialogDriver driver(QStringLiteral("frmModifyChartReport"),
                        [&](QDialog *dialog) { look(dialog, dialog->size(), "reports-rename.png"); });
    list()->cmdCR(1)->click();
    QVERIFY(driver.shown);

    showDefinition(builtIn(1));
    DialogDriver customize(QStringLiteral("frmCustomize"),
                           [&](QDialog *dialog) { look(dialog, dialog->size(), "reports-customize.png"); });
    details()->cmdCRD(0)->click();
    QVERIFY(customize.shown);
    DialogDriver favourites(QStringLiteral("frmAddToFavorites"),
                            [&](QDialog *dialog) { look(dialog, dialog->size(), "reports-addtofavorites.png"); });
    details()->cmdCRD(1)->click();
    QVERIFY(favourites.shown);
    // The faults of all views are gathered and reported together, each with the name of its
    // picture, so one run shows everything that is cut off or covered.
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral("; "))));
}

QTEST_MAIN(TestReportsView)
#include "tst_reportsview.moc"
