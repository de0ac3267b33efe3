// The payees and categories pane: the four lists in their order with their columns, cells, last
// activity and selection; the compare rule; a fill that fails; the tabs, view button and view
// menus with the drop-down guard; the buttons and Edit menu by row; Details to windows 11 to 13;
// the layout in twips; the settings across a restart.
#include "pacpanefixture.h"

#include "payees/paccommandrule.h"
#include "payees/pacorder.h"
#include "shell/focusmemory.h"
#include "shell/panelayout.h"
#include "shell/gridroutines.h"
#include "shell/titlestrip.h"

#include "db/database.h"
#include "ui/grid.h"

#include <QLabel>
#include "ui/messageboxscript.h"
#include "plcmdbtnconstants.h"
#include "validatortestfixture.h"
#include "ui/twipsgeometry.h"

using namespace PACFile;
using ValidatorTest::FakeDialog;

// Qt Test runs the private slots in declared order, with init() before and cleanup() after each
// function and each data row. A slot that has a "_data" twin runs once per row of that table. The
// tests steer the pane through the program's global list type, view types and remembered rows, set
// before showPane(), so a new test must set every global it depends on.
class tst_PACPane : public QObject, public PACPaneFixture {
    Q_OBJECT

private slots:
    // Qt Test finds slots through the meta-object of this class. The fixture is a plain second
    // base whose methods are not in it, so without these four forwarding slots the fixture's
    // set-up and tear-down would not run.
    void initTestCase() { PACPaneFixture::initTestCase(); }
    void cleanupTestCase() { PACPaneFixture::cleanupTestCase(); }
    void init() { PACPaneFixture::init(); }
    void cleanup() { PACPaneFixture::cleanup(); }

    void namesCompareWithoutRegardToCase();
    void listsShowTheirColumnsRowsAndActivity_data();
    void listsShowTheirColumnsRowsAndActivity();
    void compareIsAntisymmetricOverEveryList();
    void fillSelectsRememberedPairElseFirstRow();
    void fillThatFailsShowsErrorAndEmptyList();
    void buttonsAndEditMenuFollowTheRow_data();
    void buttonsAndEditMenuFollowTheRow();
    void detailsOpensTheDetailPanes();
    void detailPaneTitleStripNamesItsRecord();
    void tabsSwitchListsAndOfferMissingClassification();
    void deletingClassificationsFallsBackToOtherList();
    void viewButtonDropsMenuOnceAndChoosesView();
    void tabsAndViewButtonPassFocusOn();
    void listTypeAndViewsReadBackAfterRestart();
    void layoutInTwips();
    void nameColumnFillsWidthAndRewritesOnlyOnChange();
    void eachListShowsWhole();
};

void tst_PACPane::namesCompareWithoutRegardToCase()
{
    // Builds a payee's key with row kind 1 and the same number in both number fields, so that the
    // name, phone, account number and number are what can differ within a pair.
    const auto payee = [](qint32 number, const char *name, const char *phone, const char *accounts) {
        return PACSortKey{1, number, number, QString::fromLatin1(name), QString::fromLatin1(phone),
                          QString::fromLatin1(accounts)};
    };
    // The name decides first, then what the view shows. In the two "Beta" pairs with phones, view
    // 0 puts the empty phone before "1" and gives -1, while view 2 looks at the account numbers
    // and gives 1, because "A-9" comes after "A-1". When all texts agree, as for "beta" and
    // "Beta", the lower number comes first. View 4 does not exist, so even "Beta" and "Zeta"
    // compare as 0.
    const struct {
        PACSortKey a;
        PACSortKey b;
        qint32 view;
        int expected;
    } cases[] = {
        {payee(1, "Beta", "", ""), payee(2, "Zeta", "", ""), 0, -1},
        {payee(1, "Zeta", "", ""), payee(2, "alpha", "", ""), 0, 1},
        {payee(1, "Youth Soccer League", "", ""), payee(2, "apple store", "", ""), 0, 1},
        {payee(1, "beta", "", ""), payee(2, "Beta", "", ""), 0, -1},
        {payee(1, "", "", ""), payee(2, "A", "", ""), 0, -1},
        {payee(1, "Ab", "", ""), payee(2, "Abc", "", ""), 0, -1},
        {payee(1, "Beta", "", "A-9"), payee(2, "Beta", "1", "A-1"), 0, -1},
        {payee(1, "Beta", "", "A-9"), payee(2, "Beta", "1", "A-1"), 2, 1},
        {payee(1, "Beta", "1", "A"), payee(2, "Beta", "1", "A"), 1, -1},
        {payee(1, "Beta", "", ""), payee(2, "Zeta", "", ""), 4, 0},
    };
    for (const auto &c : cases) {
        QCOMPARE(ComparePACKeys(0, c.view, c.a, c.b), c.expected);
        // The swapped pair must give the opposite sign. A sort needs this, and the expected 0 of
        // the last case passes both ways because -0 is 0.
        QCOMPARE(ComparePACKeys(0, c.view, c.b, c.a), -c.expected);
    }
    // A list type outside 0 to 3 leaves every pair equal.
    QCOMPARE(ComparePACKeys(4, 0, payee(1, "a", "", ""), payee(2, "b", "", "")), 0);
}

// Each expected row is the grid's cells joined by "|", the last being the row kind from the
// untitled column. Payees have kind 1. Categories have 4, 5 and 6 for the expense title, category
// and subcategory, and 1, 2 and 3 for the income ones. Classifications have 1, 2 and 3 for title,
// item and sub-item. A kind therefore has a meaning only together with its list type.
void tst_PACPane::listsShowTheirColumnsRowsAndActivity_data()
{
    QTest::addColumn<qint32>("listType");
    QTest::addColumn<qint32>("viewType");
    QTest::addColumn<QStringList>("titles");
    QTest::addColumn<QStringList>("expected");

    // Payees: namesakes ordered by phone (by account number in the account-number view), the
    // empty text first; letter case makes no difference. Last activity from common and void
    // transactions; payee 14 has only a scheduled one.
    QTest::newRow("just payees") << 0 << 0 << QStringList{"Payee", "Last Activity", ""}
                                 << QStringList{"alpha|1/20/2026|1", "Beta||1", "Beta||1", "Beta|1/10/2026|1",
                                                "Zeta|2/5/2026|1"};
    // With the phone column shown, the three namesakes read "", "555-1", "555-2". The payee with
    // activity on 1/10/2026 has the highest phone, which is also why it comes last of the three in
    // the view above, where no phone is visible.
    QTest::newRow("payees and phones") << 0 << 1 << QStringList{"Payee", "Phone Number", "Last Activity", ""}
                                       << QStringList{"alpha||1/20/2026|1", "Beta|||1", "Beta|555-1||1",
                                                      "Beta|555-2|1/10/2026|1", "Zeta||2/5/2026|1"};
    // The same three namesakes now stand in the order of A-1, A-2, A-3, which moves the one with
    // activity from last to first.
    QTest::newRow("payees and accounts") << 0 << 2 << QStringList{"Payee", "Account Number", "Last Activity", ""}
                                         << QStringList{"alpha||1/20/2026|1", "Beta|A-1|1/10/2026|1", "Beta|A-2||1",
                                                        "Beta|A-3||1", "Zeta||2/5/2026|1"};
    // When both columns are shown the phone goes before the account number: the rows run A-3, A-2,
    // A-1 because their phones run "", 555-1, 555-2.
    QTest::newRow("payees, phones and accounts")
        << 0 << 3 << QStringList{"Payee", "Phone Number", "Account Number", "Last Activity", ""}
        << QStringList{"alpha|||1/20/2026|1", "Beta||A-3||1", "Beta|555-1|A-2||1", "Beta|555-2|A-1|1/10/2026|1",
                       "Zeta|||2/5/2026|1"};
    // Categories: each subcategory under its own category ("Auto, Fuel, Repair, Auto Insurance");
    // a split line counts, a scheduled transaction does not.
    QTest::newRow("categories and subcategories")
        << 1 << 1 << QStringList{"Category", "Last Activity", ""}
        << QStringList{"----EXPENSE CATEGORIES----||4", "Auto|1/10/2026|5", "  -Fuel|1/10/2026|6", "  -Repair||6",
                       "Auto Insurance|2/5/2026|5", "Xfer to Deleted Account||5", "----INCOME CATEGORIES----||1",
                       "gifts||2", "Salary|1/20/2026|2", "  -Bonus|1/20/2026|3", "Xfer from Deleted Account||2"};
    // Leaving out the subcategories changes neither the order nor the dates of the rows that stay:
    // Auto still shows 1/10/2026 and Salary 1/20/2026, as in the fuller view.
    QTest::newRow("just categories")
        << 1 << 0 << QStringList{"Category", "Last Activity", ""}
        << QStringList{"----EXPENSE CATEGORIES----||4", "Auto|1/10/2026|5", "Auto Insurance|2/5/2026|5",
                       "Xfer to Deleted Account||5", "----INCOME CATEGORIES----||1", "gifts||2",
                       "Salary|1/20/2026|2", "Xfer from Deleted Account||2"};
    // Classifications: an entry counts in either slot of a transaction (Bath in slot 2, Home in
    // slot 1 of a split line).
    QTest::newRow("first classification with sub-items")
        << 2 << 1 << QStringList{"Classification", "Last Activity", ""}
        << QStringList{"----Jobs----||1", "Bath|2/5/2026|2", "Kitchen|1/10/2026|2", "  -Sink|1/10/2026|3",
                       "  -tiles||3"};
    // Bath comes before Kitchen by name, although the fill adds Kitchen first. The order shown and
    // the order of adding are two different things, and the choice of a default row depends on the
    // second.
    QTest::newRow("first classification, items")
        << 2 << 0 << QStringList{"Classification", "Last Activity", ""}
        << QStringList{"----Jobs----||1", "Bath|2/5/2026|2", "Kitchen|1/10/2026|2"};
    QTest::newRow("second classification")
        << 3 << 1 << QStringList{"Classification", "Last Activity", ""}
        << QStringList{"----Places & Co----||1", "Home|1/20/2026|2", "  -Garden||3"};
}

// Sets the view under test for its own list and leaves the other two at the program's start
// values, 3 for payees and 1 for categories and classifications. A pane that read the wrong list's
// view would then show other columns or rows.
void tst_PACPane::listsShowTheirColumnsRowsAndActivity()
{
    QFETCH(qint32, listType);
    QFETCH(qint32, viewType);
    QFETCH(QStringList, titles);
    QFETCH(QStringList, expected);
    lngPayeesAndCategoriesType = listType;
    lngPayeeViewType = listType == 0 ? viewType : 3;
    lngCategoryViewType = listType == 1 ? viewType : 1;
    lngClassificationViewType = listType >= 2 ? viewType : 1;
    showPane();
    // The titles stand in a grid of their own, msgPAC(0), above the grid with the rows, so they
    // are read from there and compared separately.
    QStringList shownTitles;
    for (int col = 0; col < pane->msgPAC(0)->Cols(); ++col)
        shownTitles << pane->msgPAC(0)->TextMatrix(0, col);
    QCOMPARE(shownTitles, titles);
    QCOMPARE(rows(), expected);
    // The last column carries the row kind for the code and must stay hidden. With a width above
    // zero the user would see bare numbers beside the dates.
    QCOMPARE(list()->ColWidth(list()->Cols() - 1), 0.0);
}

// Checks the compare against real rows instead of made-up keys. For each list and view it reads
// the keys of the rows shown and compares every row with every other, which proves that the rule
// gives one definite order and that the grid is in it.
void tst_PACPane::compareIsAntisymmetricOverEveryList()
{
    const struct {
        qint32 list;
        qint32 view;
    } lists[] = {{0, 0}, {0, 1}, {0, 2}, {0, 3}, {1, 0}, {1, 1}, {2, 0}, {2, 1}, {3, 1}};
    for (const auto &l : lists) {
        lngPayeeViewType = l.list == 0 ? l.view : 3;
        lngCategoryViewType = l.list == 1 ? l.view : 1;
        lngClassificationViewType = l.list >= 2 ? l.view : 1;
        lngPayeesAndCategoriesType = l.list;
        showPane();
        const std::vector<PACSortKey> keys = ReadPACSortKeys(*gdbQdf, l.list, list());
        // Guards against loops that check next to nothing. The second classification's list has
        // exactly three rows: its title, Home and Garden.
        QVERIFY(keys.size() >= 3);
        for (size_t a = 0; a < keys.size(); ++a) {
            for (size_t b = 0; b < keys.size(); ++b) {
                const int ab = ComparePACKeys(l.list, l.view, keys[a], keys[b]);
                // For a row compared with itself this can hold only if the result is 0, since no
                // other number equals its own negative.
                QCOMPARE(ab, -ComparePACKeys(l.list, l.view, keys[b], keys[a]));
                // Distinct rows never tie, and the list stands in the compare's order.
                if (a != b)
                    QVERIFY(ab != 0);
                // The keys come in the order of the grid's rows, so a lower index must compare as
                // smaller. With a equal to b both sides are false.
                QCOMPARE(ab < 0, a < b);
            }
        }
    }
}

void tst_PACPane::fillSelectsRememberedPairElseFirstRow()
{
    // The number of the expense title is looked up through its CategoryAttr and not written down,
    // because the test has no constant for it.
    const qint32 expenseTitle = scalar(QStringLiteral("SELECT CategoryNumber FROM Category WHERE CategoryAttr=5"));
    // Each case gives the remembered number and kind, and the "number/kind" that must be selected
    // afterwards. Auto with kind 6 shows why the kind matters: a search by number alone would land
    // on 1001/5, while the pair matches no row and the fallback is taken. For list 2 with nothing
    // remembered the result is 401/2, Kitchen, although Bath stands above it on the screen,
    // because the fallback goes by the order of adding.
    const struct {
        qint32 list;
        qint32 view;
        qint32 number;
        qint32 kind;
        QString selected;
    } cases[] = {
        // No remembered row: the first row added, in the query's order that ignores case.
        {0, 0, 0, 0, QStringLiteral("12/1")},
        {0, 0, BetaPhone1, 1, QStringLiteral("14/1")},
        // The first category under the first title.
        {1, 1, 0, 0, QStringLiteral("1001/5")},
        {1, 1, Fuel, 6, QStringLiteral("2002/6")},
        // A category and a subcategory share a number: the pair decides.
        {1, 1, Auto, 6, QStringLiteral("%1/4").arg(expenseTitle)},
        // Not listed in this view: the first row added.
        {1, 0, Fuel, 6, QStringLiteral("%1/4").arg(expenseTitle)},
        {2, 1, Sink, 3, QStringLiteral("502/3")},
        {2, 1, 0, 0, QStringLiteral("401/2")},
        {3, 1, Garden, 3, QStringLiteral("503/3")},
    };
    for (const auto &c : cases) {
        lngPayeeViewType = c.list == 0 ? c.view : 3;
        lngCategoryViewType = c.list == 1 ? c.view : 1;
        lngClassificationViewType = c.list >= 2 ? c.view : 1;
        // Only the list under test gets a remembered row and the other lists get 0. A value left
        // over from the case before could otherwise be picked up by the wrong list unnoticed.
        lngCurrPayeeNumber = c.list == 0 ? c.number : 0;
        lngCurrPayeeRowType = c.list == 0 ? c.kind : 0;
        lngCurrCategoryNumber = c.list == 1 ? c.number : 0;
        lngCurrCategoryViewRowType = c.list == 1 ? c.kind : 0;
        lngPACClassification1Number = c.list == 2 ? c.number : 0;
        lngPACClassification1RowType = c.list == 2 ? c.kind : 0;
        lngPACClassification2Number = c.list == 3 ? c.number : 0;
        lngPACClassification2RowType = c.list == 3 ? c.kind : 0;
        lngPayeesAndCategoriesType = c.list;
        showPane();
        QCOMPARE(selected(), c.selected);
    }
    // The selection is remembered per list.
    QCOMPARE(lngPACClassification2Number, qint32(Garden));
}

// Makes the first read of the fill fail, then the second, and so on, until a fill gets through
// with fewer reads than the one armed. Every read on the way is thus hit once, without the test
// having to know how many there are.
void tst_PACPane::fillThatFailsShowsErrorAndEmptyList()
{
    lngPayeesAndCategoriesType = 1;
    lngCurrCategoryNumber = Fuel;
    lngCurrCategoryViewRowType = 6;
    showPane();
    // The rows of an undisturbed fill, against which the first pass without a failure is compared.
    const QStringList whole = rows();
    int failures = 0;
    // The bound of 60 only ends the loop should the fill keep reading; the normal way out is the
    // break below.
    for (int k = 1; k < 60; ++k) {
        // Emptied on each pass, so that the check for exactly one message box counts the box of
        // this failure alone.
        unscriptedBoxes.clear();
        db::TestHooks::failReadAt(k);
        // The fill is called directly and not through showPane(), so the hook counts the reads of
        // the fill and nothing else.
        pane->FillPACCategories(1);
        // If fewer than k reads took place, the armed failure never came about and the fill ran
        // whole. The count is taken before the hook is disarmed in the next line, and disarming
        // must come before rows() or a later fill reads again.
        const bool failed = db::TestHooks::readsSinceArmed() >= k;
        db::TestHooks::failReadAt(0);
        if (!failed) {
            QCOMPARE(rows(), whole);
            break;
        }
        ++failures;
        // Never a half list without names: none, the reason shown, the commands for no row.
        QCOMPARE(list()->Rows(), 0);
        QCOMPARE(unscriptedBoxes.size(), qsizetype(1));
        QVERIFY2(unscriptedBoxes[0].startsWith(QStringLiteral("Cannot show the list.")), qPrintable(unscriptedBoxes[0]));
        QCOMPARE(buttons(), QStringLiteral("-Details New... -Modify... -Delete"));
        QCOMPARE(editItems(), QStringLiteral("- &New..."));
        // The remembered row stays for the next fill.
        QCOMPARE(lngCurrCategoryNumber, qint32(Fuel));
    }
    // Without this the test would also pass if the hook never struck and the loop ended at k = 1.
    QVERIFY(failures >= 5);
    // A fill after the failures finds Fuel again, 2002/6, which works only because the failed
    // fills left the remembered number and kind alone.
    pane->FillPACCategories(1);
    QCOMPARE(selected(), QStringLiteral("2002/6"));
}

// In the expected texts a "-" joined to a caption marks a command that the row does not allow, and
// a "-" standing alone is a separator. The menu bar's form of the Edit menu begins with one more
// separator than the popup's form.
void tst_PACPane::buttonsAndEditMenuFollowTheRow_data()
{
    QTest::addColumn<qint32>("listType");
    QTest::addColumn<QString>("row");  // "number/kind", a category's name, or "empty"
    QTest::addColumn<QString>("buttons");
    QTest::addColumn<QString>("menuBar");
    QTest::addColumn<QString>("popup");

    // The second button and menu item change their caption with the row. Payees, subcategories and
    // classification rows offer "Rename...", while categories, titles and an empty list have
    // "Modify...".
    QTest::newRow("payee") << 0 << "13/1" << "Details New... Rename... Delete"
                           << "- &Details - &New... &Rename... D&elete" << "&Details - &New... &Rename... D&elete";
    // With no row at all the menu shrinks to New, whereas a title row keeps the other items in
    // place but disabled.
    QTest::newRow("no payee") << 0 << "empty" << "-Details New... -Modify... -Delete" << "- &New..." << "&New...";
    QTest::newRow("expense title") << 1 << "----EXPENSE CATEGORIES----" << "-Details New... -Modify... -Delete"
                                   << "- -&Details - &New... -&Modify... -D&elete"
                                   << "-&Details - &New... -&Modify... -D&elete";
    QTest::newRow("category") << 1 << "1001/5" << "Details New... Modify... Delete"
                              << "- &Details - &New... &Modify... D&elete" << "&Details - &New... &Modify... D&elete";
    // A reserved category can be looked at but not changed or deleted, so Details alone stays
    // available beside New.
    QTest::newRow("reserved category") << 1 << "Xfer from Deleted Account" << "Details New... -Modify... -Delete"
                                       << "- &Details - &New... -&Modify... -D&elete"
                                       << "&Details - &New... -&Modify... -D&elete";
    QTest::newRow("subcategory") << 1 << "2002/6" << "Details New... Rename... Delete"
                                 << "- &Details - &New... &Rename... D&elete" << "&Details - &New... &Rename... D&elete";
    QTest::newRow("classification") << 2 << "31/1" << "Details New... Rename... Delete"
                                     << "- &Details - &New... &Rename... D&elete"
                                     << "&Details - &New... &Rename... D&elete";
    QTest::newRow("sub-item") << 3 << "503/3" << "Details New... Rename... Delete"
                              << "- &Details - &New... &Rename... D&elete" << "&Details - &New... &Rename... D&elete";
}

void tst_PACPane::buttonsAndEditMenuFollowTheRow()
{
    QFETCH(qint32, listType);
    QFETCH(QString, row);
    QFETCH(QString, buttons);
    QFETCH(QString, menuBar);
    QFETCH(QString, popup);
    if (row == QLatin1String("empty")) {
        // The transactions let go of their payees first, so that none of them still points to a
        // payee when the table is emptied.
        exec(QStringLiteral("UPDATE TransactionRecord SET PayeeNumber=NULL"), {});
        exec(QStringLiteral("DELETE FROM Payee"), {});
    }
    lngPayeesAndCategoriesType = listType;
    showPane();
    // Start from another row, so that the selection change itself sets the commands.
    if (list()->Rows() > 1)
        list()->setRow(list()->Rows() - 1);
    // Stays -1 for "empty", and the code below takes a negative target as "no row to click".
    int target = -1;
    // A text with a slash is split into number and kind. Any other text is looked up by the name
    // shown, which suits the title and reserved rows whose numbers the test does not know.
    if (row.contains(QLatin1Char('/'))) {
        target = rowOf(row.section(QLatin1Char('/'), 0, 0).toInt(), row.section(QLatin1Char('/'), 1).toInt());
    } else if (row != QLatin1String("empty")) {
        target = names().indexOf(row);
    }
    if (target >= 0) {
        // A click on the row, as a person makes it.
        const QRect cell = list()->cellRect(target, 0);
        QTest::mouseClick(list()->viewport(), Qt::LeftButton, {}, cell.center());
        QCOMPARE(list()->Row(), target);
    }
    // The fetched column "buttons" hides the fixture's method of the same name, so the method
    // needs "this->".
    QCOMPARE(this->buttons(), buttons);
    QCOMPARE(editItems(), menuBar);

    // A right click on the row pops up the Edit menu for it, then rebuilds it for the menu bar.
    QString shown;
    // Runs while the popup is open and catches the menu in its popup form. Once the right click
    // has been dealt with, the menu is back in its menu bar form and the popup form could no
    // longer be read.
    popupAction = [this, &shown](QMenu *) { shown = editItems(); };
    // In an empty list there is no cell to aim at, so the click goes to a point near the corner of
    // the viewport.
    const QPoint at = target >= 0 ? list()->cellRect(target, 0).center() : QPoint(5, 5);
    QTest::mouseClick(list()->viewport(), Qt::RightButton, {}, at);
    QCOMPARE(popups.size(), qsizetype(1));
    QCOMPARE(popups[0], window->mnuEdit());
    QCOMPARE(shown, popup);
    QCOMPARE(editItems(), menuBar);
}

namespace {

// A detail pane that records how it was shown, and sets the list's pair as a detail pane does.
class FakeDetailPane : public Pane {
public:
    // The box stays the property of the window. The fake only keeps the pointer in order to hand
    // it back from box().
    FakeDetailPane(int window, QWidget *box) : m_window(window), m_box(box) {}
    QWidget *box() const override { return m_box; }
    // Writes the three parameters down as one text, with "Null" for an absent one, so that a
    // single comparison shows both the number and the place it was passed in.
    void show(const WindowParameters &para) override
    {
        ++shows;
        shown = QStringLiteral("%1 %2 %3")
                    .arg(para.para1.isNull() ? QStringLiteral("Null") : QString::number(para.para1.toLong()),
                         para.para2.isNull() ? QStringLiteral("Null") : QString::number(para.para2.toLong()),
                         para.para3.isNull() ? QStringLiteral("Null") : QString::number(para.para3.toLong()));
        // Acts for the category pane alone, and only once a test has set showRecord. At its start
        // value of 0 the fake leaves the remembered row as the list set it.
        if (m_window == wtCategoryDetails && showRecord) {
            lngCurrCategoryNumber = showRecord;
            lngCurrCategoryViewRowType = showKind;
        }
    }
    int shows = 0;
    QString shown;
    qint32 showRecord = 0;
    qint32 showKind = 0;

private:
    int m_window;
    QWidget *m_box;
};

}  // namespace

// The real detail panes, reached by Details and left again: the title strip says which kind of
// record is shown and names it, never the list's own title.
void tst_PACPane::detailPaneTitleStripNamesItsRecord()
{
    // The cases run in one window without a restart, so a caption, name or tooltip left from the
    // record before would show up. A subcategory is named with its category, "Salary: Bonus". The
    // order matters too: the steps back after the loop rely on Kitchen being the last but one.
    const struct {
        qint32 list;
        qint32 number;
        qint32 kind;
        const char *caption;
        const char *name;
        const char *toolTip;
    } cases[] = {
        {0, Zeta, 1, "Payee Details:", "Zeta", "Select Another Payee"},
        {1, Bonus, 3, "Category Details:", "Salary: Bonus", "Select Another Category"},
        {2, Kitchen, 2, "Classification Details:", "Kitchen", "Select Another Classification"},
        {0, BetaPhone2, 1, "Payee Details:", "Beta", "Select Another Payee"},
    };
    TitleStrip *strip = window->picToolbar();
    for (const auto &c : cases) {
        lngPayeesAndCategoriesType = c.list;
        showPane();
        QCOMPARE(LabelTag(strip->lblTB(1)), QStringLiteral("Payees & Categories"));
        select(c.number, c.kind);
        QTest::mouseClick(pane->cmdPAC(0), Qt::LeftButton);
        // isVisibleTo() asks whether the label would show once the strip does, so the answer does
        // not depend on whether the window itself is on the screen.
        QVERIFY(strip->lblTB(0)->isVisibleTo(strip));
        QCOMPARE(strip->lblTB(0)->text(), QString::fromLatin1(c.caption));
        QCOMPARE(LabelTag(strip->lblTB(1)), QString::fromLatin1(c.name));
        QCOMPARE(strip->lblTB(1)->text(), QString::fromLatin1(c.name));
        QVERIFY(strip->plcTB(0)->isVisibleTo(strip));
        QCOMPARE(strip->plcTB(0)->toolTip(), QString::fromLatin1(c.toolTip));
    }
    // Back from a detail pane to the list, and on to the details again.
    window->windowSwitch().GoBack();
    QCOMPARE(strip->lblTB(1)->text(), QStringLiteral("Payees & Categories"));
    // The last visits were Kitchen's details, the list, Beta's details. The first step back gave
    // the list, and this one must reach Kitchen and bring the strip's caption and name back with
    // it.
    window->windowSwitch().GoBack();
    QCOMPARE(window->windowSwitch().lngCurrWindow(), qint32(wtClassificationDetails));
    QCOMPARE(strip->lblTB(0)->text(), QStringLiteral("Classification Details:"));
    QCOMPARE(strip->lblTB(1)->text(), QStringLiteral("Kitchen"));
    QVERIFY(unscriptedBoxes.isEmpty());
}

void tst_PACPane::detailsOpensTheDetailPanes()
{
    // Plain pointers for the checks below; fakePanes owns the objects. Moving a unique_ptr leaves
    // the object where it is, so the pointers stay valid. The order of the loop fixes the index: 0
    // payee, 1 category, 2 classification.
    std::vector<FakeDetailPane *> fakes;
    for (int w : {wtPayeeDetails, wtCategoryDetails, wtClassificationDetails}) {
        auto fake = std::make_unique<FakeDetailPane>(w, window->picWindow(w));
        fakes.push_back(fake.get());
        window->setPane(w, fake.get());
        fakePanes.push_back(std::move(fake));
    }
    // The place of the number tells the detail pane what kind of record it gets. Payees,
    // categories and classifications come in the first parameter, subcategories and items in the
    // second, sub-items in the third. Bonus, for example, arrives as "Null 2101 Null" and Garden
    // as "Null Null 503".
    const struct {
        qint32 list;
        qint32 number;
        qint32 kind;
        int how;  // 0 button, 1 double-click, 2 Enter, 3 Edit menu item
        int window;
        const char *shown;
    } cases[] = {
        {0, BetaPhone2, 1, 0, wtPayeeDetails, "13 Null Null"},
        {1, Auto, 5, 1, wtCategoryDetails, "1001 Null Null"},
        {1, Bonus, 3, 2, wtCategoryDetails, "Null 2101 Null"},
        {2, Jobs, 1, 3, wtClassificationDetails, "31 Null Null"},
        {2, Kitchen, 2, 0, wtClassificationDetails, "Null 401 Null"},
        {3, Garden, 3, 1, wtClassificationDetails, "Null Null 503"},
    };
    for (const auto &c : cases) {
        lngPayeesAndCategoriesType = c.list;
        showPane();
        select(c.number, c.kind);
        FakeDetailPane *fake = fakes[c.window == wtPayeeDetails ? 0 : c.window == wtCategoryDetails ? 1 : 2];
        // One fake serves several cases, so its count is compared with the value just before the
        // action. Exactly one more also shows that a double-click does not open the pane twice.
        const int before = fake->shows;
        switch (c.how) {
        case 0: QTest::mouseClick(pane->cmdPAC(0), Qt::LeftButton); break;
        case 1: QTest::mouseDClick(list()->viewport(), Qt::LeftButton, {}, list()->cellRect(list()->Row(), 0).center()); break;
        case 2:
            list()->setFocus();
            QTest::keyClick(list(), Qt::Key_Return);
            break;
        default: window->menuItem(QStringLiteral("mnuPACE"), 1)->trigger(); break;
        }
        QCOMPARE(fake->shows, before + 1);
        QCOMPARE(window->windowSwitch().lngCurrWindow(), qint32(c.window));
        QCOMPARE(fake->shown, QString::fromLatin1(c.shown));
    }

    // Title rows open nothing.
    lngPayeesAndCategoriesType = 1;
    showPane();
    select(scalar(QStringLiteral("SELECT CategoryNumber FROM Category WHERE CategoryAttr=5")), 4);
    // The handler is called directly, because the button is disabled on a title row and a mouse
    // click would not reach it. The handler itself must leave the window as it is.
    pane->cmdPAC_Click(0);
    QCOMPARE(window->windowSwitch().lngCurrWindow(), qint32(wtPayeesAndCategories));

    // Back from a detail pane selects the record it showed last.
    select(Auto, 5);
    // The list was left on Auto, 1001/5, but the fake reports Repair with kind 6 when it is shown.
    // On the way back the list must follow that pair and select 2001/6.
    fakes[1]->showRecord = Repair;
    fakes[1]->showKind = 6;
    pane->cmdPAC_Click(0);
    window->windowSwitch().GoBack();
    QCOMPARE(window->windowSwitch().lngCurrWindow(), qint32(wtPayeesAndCategories));
    QCOMPARE(selected(), QStringLiteral("2001/6"));
}

namespace {

void press(PLCommandButton *button, Qt::MouseButton which = Qt::LeftButton)
{
    QTest::mouseClick(button, which, {}, QPoint(5, 5));
}

// One letter per tab from left to right in index order, "D" for down and "u" for up, so "uuuD"
// also proves that the other three tabs are up.
QString statuses(PACPane *pane)
{
    QString s;
    for (int i = 0; i < 4; ++i)
        s += pane->plcPACPayeesAndCategoriesType(i)->Status() == plcDown ? QLatin1Char('D') : QLatin1Char('u');
    return s;
}

// QVERIFY leaves only the function it stands in. After a failure here the calling test goes on,
// though it is already marked as failed.
void deleteClassification(qint32 number)
{
    Variant record = Variant::fromLong(number);
    QVERIFY(Qdf().ModifyClassificationTableRecord(qdfMTRTDel, gdbQdf.get(), grecClassification.get(), &record));
}

}  // namespace

void tst_PACPane::tabsSwitchListsAndOfferMissingClassification()
{
    lngPayeesAndCategoriesType = 0;
    showPane();
    // Each name gets a free letter as its access key; the "&" of a name shows as itself.
    QCOMPARE(pane->plcPACPayeesAndCategoriesType(2)->Caption(), QStringLiteral("&Jobs"));
    QCOMPARE(pane->plcPACPayeesAndCategoriesType(3)->Caption(), QStringLiteral("P&laces && Co"));
    press(pane->plcPACPayeesAndCategoriesType(3));
    QCOMPARE(lngPayeesAndCategoriesType, qint32(3));
    QCOMPARE(statuses(pane), QStringLiteral("uuuD"));
    QCOMPARE(names().first(), QStringLiteral("----Places & Co----"));
    // A right press, or a press on the tab already down, changes nothing.
    list()->setTextMatrix(0, 1, QStringLiteral("marked"));
    // The cell was overwritten by hand just before. Any refill would put the real text back, so
    // the mark still being there proves that neither press filled the list again.
    press(pane->plcPACPayeesAndCategoriesType(1), Qt::RightButton);
    press(pane->plcPACPayeesAndCategoriesType(3));
    QCOMPARE(list()->TextMatrix(0, 1), QStringLiteral("marked"));
    QCOMPARE(lngPayeesAndCategoriesType, qint32(3));

    // Without classifications the tabs read their design captions and offer a new one.
    press(pane->plcPACPayeesAndCategoriesType(1));
    deleteClassification(Jobs);
    deleteClassification(Places);
    showPane();
    QCOMPARE(pane->plcPACPayeesAndCategoriesType(2)->Caption(), QStringLiteral("Classification 1"));
    QCOMPARE(pane->plcPACPayeesAndCategoriesType(3)->Caption(), QStringLiteral("Classification 2"));
    // With no classification to show, the call reports false and the list type stays at 1, so the
    // caller can tell that nothing was switched.
    QCOMPARE(pane->ShowPACType(2, 1), false);
    QCOMPARE(lngPayeesAndCategoriesType, qint32(1));
    QString duringDialog;
    {
        // An empty result stands for a cancelled dialog. The fake notes the tabs while it is open:
        // the pressed tab is already down then, and after the cancel the tab of the list still
        // shown must be down again.
        FakeDialog cancel(QStringLiteral("frmNewClassification"), [&](const QVariantMap &) {
            duringDialog = statuses(pane);
            return QVariantMap();
        });
        press(pane->plcPACPayeesAndCategoriesType(3));
        QCOMPARE(cancel.calls.size(), size_t(1));
    }
    QCOMPARE(duringDialog, QStringLiteral("uuuD"));
    QCOMPARE(statuses(pane), QStringLiteral("uDuu"));
    QCOMPARE(lngPayeesAndCategoriesType, qint32(1));
    {
        // This fake does the dialog's work: it adds a real classification and returns its number.
        // The pane has to find out from the data where the new one belongs. Each fake lives in its
        // own block, so the two handlers for the same dialog do not overlap.
        FakeDialog create(QStringLiteral("frmNewClassification"), [](const QVariantMap &) {
            Variant number;
            Qdf().ModifyClassificationTableRecord(qdfMTRTNew, gdbQdf.get(), grecClassification.get(), &number,
                                                  Variant(QStringLiteral("Trips")));
            return FakeDialog::done({{QStringLiteral("ClassificationNumber"), number.toLong()}});
        });
        press(pane->plcPACPayeesAndCategoriesType(3));
    }
    // Shown under the tab that holds it: the first.
    QCOMPARE(lngPayeesAndCategoriesType, qint32(2));
    QCOMPARE(statuses(pane), QStringLiteral("uuDu"));
    QCOMPARE(pane->plcPACPayeesAndCategoriesType(2)->Caption(), QStringLiteral("Tr&ips"));
    QCOMPARE(pane->plcPACPayeesAndCategoriesType(3)->Caption(), QStringLiteral("Classification 2"));
    QCOMPARE(names(), QStringList{QStringLiteral("----Trips----")});
}

// Deletes both classifications through the pane's own command, starting with the one shown. First
// the pane falls back to the classification that is left, then to the payees when there is none.
void tst_PACPane::deletingClassificationsFallsBackToOtherList()
{
    lngPayeesAndCategoriesType = 3;
    showPane();
    select(Places, 1);
    MessageBoxScript answers;
    answers.answer(Msg::Yes);
    pane->cmdPAC_Click(3);
    QCOMPARE(answers.asked().size(), qsizetype(1));
    QCOMPARE(answers.asked()[0].text,
             QStringLiteral("If you delete the classification, its items and sub-items are deleted too, none of them "
                            "can be restored, and they are cleared from every transaction.\r\n\r\nDo you really want "
                            "to delete it?"));
    // Counts classifications in the file, so the test does not rely on the grid alone: one is left
    // after the first delete and none after the second.
    QCOMPARE(scalar(QStringLiteral("SELECT COUNT(*) FROM Classification")), 1);
    QCOMPARE(lngPayeesAndCategoriesType, qint32(2));
    QCOMPARE(pane->plcPACPayeesAndCategoriesType(3)->Caption(), QStringLiteral("Classification 2"));
    QCOMPARE(names().first(), QStringLiteral("----Jobs----"));

    select(Jobs, 1);
    answers.answer(Msg::Yes);
    pane->cmdPAC_Click(3);
    QCOMPARE(scalar(QStringLiteral("SELECT COUNT(*) FROM Classification")), 0);
    QCOMPARE(lngPayeesAndCategoriesType, qint32(0));
    QCOMPARE(statuses(pane), QStringLiteral("Duuu"));
    QCOMPARE(pane->plcPACPayeesAndCategoriesType(2)->Caption(), QStringLiteral("Classification 1"));
    QCOMPARE(list()->Rows(), 5);
    // Shows that the two confirmations were the only boxes. An error message during either delete
    // would be counted here.
    QCOMPARE(answers.unscripted(), 0);
}

void tst_PACPane::viewButtonDropsMenuOnceAndChoosesView()
{
    lngPayeesAndCategoriesType = 0;
    lngPayeeViewType = 0;
    showPane();
    QCOMPARE(pane->plcPAC(0)->Caption(), QStringLiteral("&View: Just Payees"));
    qint32 statusWhileOpen = -1;
    // Taken while the menu is open, because the button is up again by the time press() returns.
    popupAction = [&](QMenu *) { statusWhileOpen = pane->plcPAC(0)->Status(); };
    press(pane->plcPAC(0));
    QCOMPARE(popups.size(), qsizetype(1));
    QCOMPARE(popups[0]->objectName(), QStringLiteral("mnuPayeeView"));
    QCOMPARE(statusWhileOpen, qint32(plcDown));
    QCOMPARE(pane->plcPAC(0)->Status(), qint32(plcUp));
    // The press that closed the menu only closes it; after the next tick a press opens it again.
    press(pane->plcPAC(0));
    QCOMPARE(popups.size(), qsizetype(1));
    // The press that was swallowed has also used up the guard, so this one opens the menu without
    // a timer tick in between.
    press(pane->plcPAC(0));
    QCOMPARE(popups.size(), qsizetype(2));
    // The second menu has set the guard again. Here the tick clears it, and the next press opens
    // the menu at once instead of being swallowed.
    window->tmrQd_Timer(0);
    press(pane->plcPAC(0));
    QCOMPARE(popups.size(), qsizetype(3));

    // Choosing the checked item refills nothing; another item checks alone and refills.
    list()->setTextMatrix(0, 1, QStringLiteral("marked"));
    // View 0 is the one in use. Since the mark in the cell survives, choosing it again has not
    // refilled the list.
    window->menuItem(QStringLiteral("mnuPayeeViewType"), 0)->trigger();
    QCOMPARE(list()->TextMatrix(0, 1), QStringLiteral("marked"));
    window->menuItem(QStringLiteral("mnuPayeeViewType"), 3)->trigger();
    QCOMPARE(lngPayeeViewType, qint32(3));
    QCOMPARE(pane->plcPAC(0)->Caption(), QStringLiteral("&View: Payees, Phone Numbers and Account Numbers"));
    QCOMPARE(list()->Cols(), 5);
    QString checks;
    // Reads the check marks of all items as one text, so an old mark left beside the new one would
    // show as a second "x".
    for (MenuItem *item : window->menus().array(QStringLiteral("mnuPayeeViewType")))
        checks += item->Checked() ? QLatin1Char('x') : QLatin1Char('.');
    QCOMPARE(checks, QStringLiteral("...x"));

    // Each list drops its own menu; both classifications share one view.
    press(pane->plcPACPayeesAndCategoriesType(1));
    // The third menu left the guard set. It must be cleared by ticks before the press below, which
    // would otherwise only be swallowed.
    window->tmrQd_Timer(0);
    window->tmrQd_Timer(0);
    press(pane->plcPAC(0));
    QCOMPARE(popups.last()->objectName(), QStringLiteral("mnuCategoryView"));
    press(pane->plcPACPayeesAndCategoriesType(2));
    window->menuItem(QStringLiteral("mnuClassificationViewType"), 0)->trigger();
    QCOMPARE(names(), (QStringList{"----Jobs----", "Bath", "Kitchen"}));
    // Nothing is chosen for the second classification, yet its sub-item Garden is gone, because
    // both classification lists read the same view type.
    press(pane->plcPACPayeesAndCategoriesType(3));
    QCOMPARE(names(), (QStringList{"----Places & Co----", "Home"}));
    QCOMPARE(pane->plcPAC(0)->Caption(), QStringLiteral("&View: Just Classification Items"));
    window->tmrQd_Timer(0);
    window->tmrQd_Timer(0);
    // The access key drops the menu too.
    emit pane->plcPAC(0)->AccessKeyPress(0);
    QCOMPARE(popups.last()->objectName(), QStringLiteral("mnuClassificationView"));
}

void tst_PACPane::tabsAndViewButtonPassFocusOn()
{
    showPane();
    // Showing the pane must leave the list as the remembered focus control, which is where the
    // tabs and the view button send the focus when nothing else had it.
    QCOMPARE(window->windowSwitch().focusMemory().LastFocusControl(wtPayeesAndCategories), static_cast<QWidget *>(list()));
    pane->cmdPAC(1)->setFocus();
    QTRY_VERIFY(pane->cmdPAC(1)->hasFocus());
    // The tab takes the press but must not keep the focus. Handing it back may be put off until
    // after the click, so the set-off work is run before the check.
    press(pane->plcPACPayeesAndCategoriesType(1));
    runWhatWasSetOff();
    QVERIFY(pane->cmdPAC(1)->hasFocus());
    list()->setFocus();
    pane->plcPAC(0)->setFocus();
    // Focus given straight to the view button goes back to the list, which had it before. The
    // macro waits, since the change may come only with later events.
    QTRY_VERIFY(list()->hasFocus());
    QCOMPARE(pane->defaultFocusControl(), static_cast<QWidget *>(list()));
}

// Plays two runs of the program in one process. The first window saves on closing and the second
// reads in Form_Load, and the settings are also looked at directly in between, so a wrong save can
// be told from a wrong read.
void tst_PACPane::listTypeAndViewsReadBackAfterRestart()
{
    lngPayeesAndCategoriesType = 1;
    showPane();
    press(pane->plcPACPayeesAndCategoriesType(3));
    window->menuItem(QStringLiteral("mnuClassificationViewType"), 0)->trigger();
    lngPayeeViewType = 2;
    window->close();
    window.reset();
    QCOMPARE(FrmMainEnvironment::read(QStringLiteral("PayeesAndCategories"), QStringLiteral("PayeesAndCategoriesType")),
             QStringLiteral("3"));
    QCOMPARE(FrmMainEnvironment::read(QStringLiteral("ClassificationView"), QStringLiteral("ViewType")),
             QStringLiteral("0"));

    // The next run: the second classification is gone, so the pane shows payees and 0 is saved.
    deleteClassification(Places);
    // The next run starts from the program's start values.
    lngPayeesAndCategoriesType = 0;
    // The globals outlive the window. Without putting them back the checks below would pass on the
    // values of the first run even if nothing had been read.
    lngPayeeViewType = 3;
    lngCategoryViewType = 1;
    lngClassificationViewType = 1;
    window = std::make_unique<frmMain>();
    window->Form_Load();
    window->show();
    // The old pane went with its window, so the fixture's pointer has to be set to the new one
    // before showPane() uses it.
    pane = dynamic_cast<PACPane *>(window->pane(wtPayeesAndCategories));
    // Loading takes the saved 3 over unchecked, although that classification is gone by now. Only
    // showing the pane, further down, finds this out and turns it into 0.
    QCOMPARE(lngPayeesAndCategoriesType, qint32(3));
    QCOMPARE(lngPayeeViewType, qint32(2));
    QCOMPARE(lngClassificationViewType, qint32(0));
    QVERIFY(window->menuItem(QStringLiteral("mnuPayeeViewType"), 2)->Checked());
    showPane();
    QCOMPARE(lngPayeesAndCategoriesType, qint32(0));
    // The title of the second column proves that the saved payee view 2 is really used for the
    // fill and not just held in the global.
    QCOMPARE(pane->msgPAC(0)->TextMatrix(0, 1), QStringLiteral("Account Number"));
    window->close();
    window.reset();
    QCOMPARE(FrmMainEnvironment::read(QStringLiteral("PayeesAndCategories"), QStringLiteral("PayeesAndCategoriesType")),
             QStringLiteral("0"));
}

void tst_PACPane::layoutInTwips()
{
    const PaneLayoutBlock *block = pane->layoutBlock();
    QVERIFY(block);
    const QSizeF minimum = block->minimumSize();
    QCOMPARE(minimum, QSizeF(5940, 2925));
    const auto at = [](QWidget *w) {
        const TwipsRect r = TwipsGeometry::of(w)->rect();
        return QStringLiteral("%1 %2 %3 %4").arg(r.left).arg(r.top).arg(r.width).arg(r.height);
    };
    // The window asked for, 100 by 100, is far below the minimum, so the places are those for 5940
    // by 2925. The first panel then spans 120 to 5820, leaving 120 free on either side, and the
    // grid ends at 870 + 360 = 1230, which is 180 above the panel's bottom at 1410.
    block->place(PaneWorkingSize(100, 100, minimum));
    QCOMPARE(at(pane->lblPAC(0)), QStringLiteral("120 120 5700 1290"));
    QCOMPARE(at(pane->lblPAC(1)), QStringLiteral("120 1770 5700 675"));
    QCOMPARE(at(pane->cmdPAC(0)), QStringLiteral("180 1950 1335 315"));
    QCOMPARE(at(pane->cmdPAC(1)), QStringLiteral("1575 1950 1335 315"));
    QCOMPARE(at(pane->cmdPAC(2)), QStringLiteral("3030 1950 1335 315"));
    QCOMPARE(at(pane->cmdPAC(3)), QStringLiteral("4425 1950 1335 315"));
    QCOMPARE(at(pane->plcPACPayeesAndCategoriesType(0)), QStringLiteral("240 240 1995 315"));
    QCOMPARE(at(pane->plcPACPayeesAndCategoriesType(3)), QStringLiteral("240 1185 1995 315"));
    QCOMPARE(at(pane->plcPAC(0)), QStringLiteral("2355 240 3285 315"));
    QCOMPARE(at(pane->msgPAC(0)), QStringLiteral("2355 555 3285 315"));
    QCOMPARE(at(pane->msgPAC(1)), QStringLiteral("2355 870 3285 360"));
    QCOMPARE(at(pane->shpPAC(0)), QStringLiteral("180 1410 5700 60"));
    QCOMPARE(at(pane->shpPAC(1)), QStringLiteral("5820 180 60 1290"));
    QCOMPARE(at(pane->shpPAC(2)), QStringLiteral("2415 1230 3285 60"));
    QCOMPARE(at(pane->shpPAC(3)), QStringLiteral("5640 300 60 990"));
    QCOMPARE(at(pane->shpPAC(4)), QStringLiteral("180 2445 5700 60"));
    QCOMPARE(at(pane->shpPAC(5)), QStringLiteral("5820 1830 60 675"));

    // Tall: the list grid runs on to 180 above the panel's bottom (10485) with no cap, and the
    // strips follow it; wide: g grows.
    block->place(PaneWorkingSize(15940, 12000, minimum));
    // Both sizes grow by the full difference: 3285 + (15940 - 5940) = 13285 and 360 + (12000 -
    // 2925) = 9435.
    QCOMPARE(at(pane->msgPAC(1)), QStringLiteral("2355 870 13285 9435"));
    QCOMPARE(at(pane->shpPAC(2)), QStringLiteral("2415 10305 13285 60"));
    QCOMPARE(at(pane->shpPAC(3)), QStringLiteral("15640 300 60 10065"));
    // The button panel grows by 6000 of the 10000 extra twips and stays centred: 2120 are free on
    // the left, and 2120 + 11700 = 13820 leaves 2120 on the right as well.
    QCOMPARE(at(pane->lblPAC(1)), QStringLiteral("2120 10845 11700 675"));
    QCOMPARE(at(pane->cmdPAC(2)), QStringLiteral("9030 11025 1335 315"));
}

void tst_PACPane::nameColumnFillsWidthAndRewritesOnlyOnChange()
{
    lngPayeesAndCategoriesType = 0;
    lngPayeeViewType = 1;
    showPane();
    // Adds up all columns but the name, so that the name column can be checked as the rest of the
    // width whatever the other columns measure.
    const auto others = [this] {
        double sum = 0;
        for (int col = 1; col < list()->Cols(); ++col)
            sum += list()->ColWidth(col);
        return sum;
    };
    // The visible width (no scroll bar for five rows), in whole pixels of 15 twips.
    QCOMPARE(list()->ColWidth(0) + others(), 15.0 * list()->contentsRect().width());
    // The titles are in a separate grid, so its columns must have the same widths or they would
    // stand beside the data they belong to.
    QCOMPARE(pane->msgPAC(0)->ColWidth(0), list()->ColWidth(0));

    list()->setTextMatrix(0, 0, QStringLiteral("marked"));
    // The width has not changed, so the names are not written again and the mark stays. The
    // narrowing by 1500 twips below does change it, and "alpha" comes back.
    pane->ArrangePACColumns(0, false);
    QCOMPARE(list()->TextMatrix(0, 0), QStringLiteral("marked"));
    TwipsGeometry::of(list())->setWidth(TwipsGeometry::of(list())->Width() - 1500);
    pane->ArrangePACColumns(0, false);
    QCOMPARE(list()->TextMatrix(0, 0), QStringLiteral("alpha"));
    QCOMPARE(list()->ColWidth(0) + others(), 15.0 * list()->contentsRect().width());

    // Too narrow: the name column keeps its minimum, the title and an "X" (105 twips a letter).
    TwipsGeometry::of(list())->setWidth(3000);
    pane->ArrangePACColumns(0, false);
    // "Payee" and the "X" make six letters, 6 * 105 = 630. The other columns keep their widths, so
    // at this size the columns no longer have to fit the list.
    QCOMPARE(list()->ColWidth(0), 630.0);
    // A name wider than its column is cut with "...".
    exec(QStringLiteral("UPDATE Payee SET PayeeName='Zetalongname' WHERE PayeeNumber=11"), {});
    // The width is the same as before, so only the true makes the pane write the names again and
    // pick up the new one. Twelve letters need 1260 twips, twice what the column has.
    pane->ArrangePACColumns(0, true);
    QCOMPARE(names().at(4), QStringLiteral("Z..."));
}

void tst_PACPane::eachListShowsWhole()
{
    const char *files[] = {"pac_payees.png", "pac_categories.png", "pac_classification1.png", "pac_classification2.png"};
    for (qint32 type = 0; type < 4; ++type) {
        lngPayeesAndCategoriesType = type;
        showPane();
        // The pane falls back to another list when a classification does not exist, so this makes
        // sure that the picture taken below is of the list asked for.
        QCOMPARE(lngPayeesAndCategoriesType, type);
        // The columns together must not be wider than the grid, or part of a row would lie outside
        // the picture.
        QCOMPARE(list()->ColWidth(0) + [this] {
            double others = 0;
            for (int col = 1; col < list()->Cols(); ++col)
                others += list()->ColWidth(col);
            return others;
        }() <= TwipsGeometry::of(list())->Width(), true);
        expectShownWhole(files[type]);
    }
}

// Supplies main() with the application object the widgets need. The moc output is included after
// it because the class with Q_OBJECT is declared in this source file and not in a header.
QTEST_MAIN(tst_PACPane)
#include "tst_pacpane.moc"
