// The budget pane on a small file: the grid in three views and two ranges with its totals, the
// entry panel, month saves and the quick setting on categories with sub-categories, the quick
// amount kept for "Set" on other rows, which focus moves save a pending month, the leave check,
// the grid's commands, the refresh after a save equal to a full fill, and the failures of reads
// and writes.
#include "budgetfixture.h"
#include "testpictures.h"

#include "db/database.h"
#include "db/diskfull.h"
#include "shell/gridroutines.h"
#include "ui/menuitem.h"
#include "ui/menumodel.h"
#include "ui/textmeasurer.h"
#include "ui/messageboxscript.h"
#include "ui/picklist.h"
#include "ui/twipsgeometry.h"
#include "plcommandbutton.h"

#include <QCheckBox>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QScopeGuard>
#include <QScrollBar>
#include <QTimer>
#include <tuple>

using namespace BudgetTest;

// Drives the real main window and its budget pane over a small data file and checks the grid, the
// entry boxes and the stored rows against each other. Each case starts from the same few amounts,
// sets the view globals before showBudget() because the fill reads them, then types, clicks or
// moves the focus as a user would. Results are read back from three places: the cells, the boxes
// and the file. A MessageBoxScript stands in for message boxes, so a case can count and read what
// was asked. Faults are injected through static database hooks, which have to be switched off
// again before other work uses the file.
class tst_BudgetPane : public QObject {
    Q_OBJECT

private slots:
    // A failed check here makes Qt Test skip every case, so a missing fixture file shows once
    // instead of as a failure in each test.
    void initTestCase()
    {
        m_env.setUp();
        QVERIFY(!fixtureFile().isEmpty());
    }
    void cleanupTestCase() { tearDownBudgetCases(m_env); }
    // Runs before every data row too, so no case sees amounts saved by another. The amounts are
    // stored before the test calls showBudget(), so its first fill already finds them.
    void init()
    {
        m_s.openInMonthView(m_env);
        const Numbers &n = numbers();
        // Food's own part only. With the two sub-categories below, Food shows 100 + 30 + 20 = 150
        // in January and 50 + 120 + 80 = 250 in March, so 400 for the first quarter and the year.
        // The expected texts of many cases rest on these sums.
        setBudget(false, n.food, {"100", "", "50"});
        setBudget(true, n.groceries, {"30", "", "120"});
        setBudget(true, n.dining, {"20", "", "80"});
        // The odd 25 cents in December prove that the last month is counted and that cents are
        // shown: 11 x 1,500 + 1,500.25 = 18,000.25 for the year.
        setBudget(false, n.salary, {"1500", "1500", "1500", "1500", "1500", "1500", "1500", "1500", "1500", "1500",
                                    "1500", "1500.25"});
    }
    // The hooks are static, so one left armed by a case that stopped at a failed check would break
    // the next case. They are cleared before the window closes, so closing works on a healthy
    // database as well.
    void cleanup()
    {
        db::TestHooks::failWriteAt(0);
        db::TestHooks::failReadAt(0);
        m_s.close();
    }

    // Qt Test pairs a slot with the slot of the same name plus "_data" and runs it once for each
    // row added there, with init() and cleanup() around each run.
    void gridRowsAndTotalsInEveryView_data();
    void gridRowsAndTotalsInEveryView();
    void panelShowsMonthsOfTheRowInEveryView();
    void categoryAmountStoresItsOwnPart_data();
    void categoryAmountStoresItsOwnPart();
    void quickSettingSpreadsAndRefusesBelowSubCategories_data();
    void quickSettingSpreadsAndRefusesBelowSubCategories();
    void quickSettingOnAFullDiskNamesTheCause();
    void pendingMonthSavesOnlyTowardThePane_data();
    void pendingMonthSavesOnlyTowardThePane();
    void amountGoesToTheRowItWasTypedFor();
    void leavingThePaneWithARefusedBoxKeepsIt();
    void refreshAfterSavesEqualsAFullFill_data();
    void refreshAfterSavesEqualsAFullFill();
    void doubleClickGoesToTheMonthOfTheColumn();
    void rightClickPopsTheModifyItemsOnlyOverAmounts();
    void viewMenuRefillsOnlyForANewChoice();
    void refusedWriteIsReportedAndTheStoredAmountShown_data();
    void refusedWriteIsReportedAndTheStoredAmountShown();
    void failedFillIsReportedOnceAndRefilled();
    void dragKeepsTheCurrentCellOffFixedCells();
    void viewButtonGuardAndFocus();
    void doubleClickByMonthAndYear();
    void quickAmountIsFormattedOnlyTowardThePane();
    void quickAmountStaysForSetOnAnotherRow();
    void layoutKeepsTheRightColumnAndStretchesTheGrid_data();
    void layoutKeepsTheRightColumnAndStretchesTheGrid();
    void amountTextsReadBackInTheUsersFormat();
    void exponentFormsAreRefusedInTheBudgetsWords_data();
    void exponentFormsAreRefusedInTheBudgetsWords();
    void noDataFileLeavesAnEmptyGrid();
    void refreshShowsTheFileWhateverWroteTheCellsLast();

private:
    FrmMainEnvironment m_env;
    Session m_s;
};

// Columns are the names, the amounts and one hidden code column: 1 + 12 + 1 = 14 by month, 1 + 4 +
// 1 = 6 by quarter, 1 + 1 + 1 = 3 by year. Leaving out sub-categories drops three rows, Food's
// Dining, Groceries and Unassigned, hence 13 against 10.
void tst_BudgetPane::gridRowsAndTotalsInEveryView_data()
{
    QTest::addColumn<int>("view");
    QTest::addColumn<int>("range");
    QTest::addColumn<int>("cols");
    QTest::addColumn<QString>("heading1");
    QTest::addColumn<QString>("foodCell1");   // Food's first value cell
    QTest::addColumn<QString>("expense1");    // expense total's first value cell
    QTest::addColumn<QString>("income1");
    QTest::addColumn<int>("rows");
    QTest::newRow("month, with subs") << 0 << 1 << 14 << "Jan" << "150" << "150" << "1,500" << 13;
    QTest::newRow("month, categories") << 0 << 0 << 14 << "Jan" << "150" << "150" << "1,500" << 10;
    QTest::newRow("quarter, with subs") << 1 << 1 << 6 << "1st Quarter" << "400" << "400" << "4,500" << 13;
    QTest::newRow("quarter, categories") << 1 << 0 << 6 << "1st Quarter" << "400" << "400" << "4,500" << 10;
    QTest::newRow("year, with subs") << 2 << 1 << 3 << "Whole Year" << "400" << "400" << "18,000.25" << 13;
    QTest::newRow("year, categories") << 2 << 0 << 3 << "Whole Year" << "400" << "400" << "18,000.25" << 10;
}

// Checks the fixed part first (headings, widths, totals), then collects the captions and type
// codes of the scrolling rows, so that the order of the sections can be tested as lists.
void tst_BudgetPane::gridRowsAndTotalsInEveryView()
{
    QFETCH(int, view);
    QFETCH(int, range);
    QFETCH(int, cols);
    QFETCH(QString, heading1);
    QFETCH(QString, foodCell1);
    QFETCH(QString, expense1);
    QFETCH(QString, income1);
    QFETCH(int, rows);
    lngBudgetViewType = view;
    lngBudgetViewRangeType = range;
    m_s.showBudget();
    Grid *g = m_s.grid();
    const Numbers &n = numbers();
    QCOMPARE(g->FixedRows(), 3);
    QCOMPARE(g->Cols(), cols);
    // The last column has no width but carries each row's type code as text. Code that loops over
    // visible columns must therefore stop at Cols() - 1.
    QCOMPARE(g->ColWidth(cols - 1), 0.0);
    // Never below the design widths (1800 and 900); the headings show whole, and so do the names
    // where the grid has room for them beside the amounts (the year view; by month and by quarter
    // the amounts leave too little in the test's window).
    const auto holds = [g](int col, const QString &text) {
        return g->ColWidth(col) >= TextMeasurer::widthTwips(text, g->font());
    };
    QVERIFY(g->ColWidth(0) >= 1800.0);
    for (int col = 1; col < cols - 1; ++col)
        QVERIFY2(g->ColWidth(col) >= 900.0 && holds(col, g->TextMatrix(0, col)), qPrintable(g->TextMatrix(0, col)));
    // Row 0 is included, so the heading "Category" has to fit as well as the names.
    if (view == 2) {
        for (int row = 0; row < g->Rows(); ++row)
            QVERIFY2(holds(0, g->TextMatrix(row, 0)), qPrintable(g->TextMatrix(row, 0)));
    }
    QCOMPARE(g->TextMatrix(0, 0), QStringLiteral("Category"));
    QCOMPARE(g->TextMatrix(0, 1), heading1);
    QCOMPARE(g->TextMatrix(1, 0), QStringLiteral("Total Expense Categories:"));
    QCOMPARE(g->TextMatrix(2, 0), QStringLiteral("Total Income Categories:"));
    QCOMPARE(g->TextMatrix(1, 1), expense1);
    QCOMPARE(g->TextMatrix(2, 1), income1);
    QCOMPARE(g->Rows(), rows);

    // Expense section first: title, categories by name (the reserved transfer category among
    // them), then income.
    QStringList captions, codes;
    // Rows 0 to 2 are the heading and the two totals, so an index into these lists is the grid row
    // minus 3.
    for (int row = 3; row < g->Rows(); ++row) {
        captions << g->TextMatrix(row, 0);
        codes << g->TextMatrix(row, cols - 1);
    }
    QCOMPARE(captions.first(), QStringLiteral("----EXPENSE CATEGORIES----"));
    QCOMPARE(codes.first(), QStringLiteral("7"));
    // A row is looked up by number and type code together, because Food's own row and its
    // Unassigned row both stand for n.food.
    const int food = m_s.rowOf(n.food, bvrExpenseCategory);
    QVERIFY(food > 0);
    QCOMPARE(g->TextMatrix(food, 0), QStringLiteral("Food"));
    QCOMPARE(g->TextMatrix(food, 1), foodCell1);
    QCOMPARE(g->Row(), 4);  // the first category of the first section
    QCOMPARE(g->Col(), 1);
    if (range == 1) {
        // The sub-categories by name, then the category's own amounts.
        QCOMPARE(g->TextMatrix(food + 1, 0), QStringLiteral("  -Dining"));
        QCOMPARE(g->TextMatrix(food + 2, 0), QStringLiteral("  -Groceries"));
        QCOMPARE(g->TextMatrix(food + 2, cols - 1), QStringLiteral("9"));
        // A sub-category row carries the sub-category's own number, while the Unassigned row below
        // carries its category's number. The number alone does not tell which table an amount
        // belongs to.
        QCOMPARE(g->RowData(food + 2), n.groceries);
        QCOMPARE(g->TextMatrix(food + 3, 0), QStringLiteral("  -Unassigned"));
        QCOMPARE(g->TextMatrix(food + 3, cols - 1), QStringLiteral("10"));
        QCOMPARE(g->RowData(food + 3), n.food);
        // Column 3 is March only by month; by quarter it is the third quarter and by year it is
        // the hidden code column.
        if (view == 0) {
            QCOMPARE(g->TextMatrix(food + 3, 1), QStringLiteral("100"));
            QCOMPARE(g->TextMatrix(food + 2, 3), QStringLiteral("120"));
        }
    } else {
        QVERIFY(!codes.contains(QStringLiteral("9")));
        QVERIFY(!codes.contains(QStringLiteral("10")));
    }
    // indexOf gives -1 when the caption is absent, and index 0 is the expense title, so a value
    // above 0 means the income section exists and comes second.
    const int incomeTitle = captions.indexOf(QStringLiteral("----INCOME CATEGORIES----"));
    QVERIFY(incomeTitle > 0);
    QCOMPARE(codes.at(incomeTitle), QStringLiteral("3"));
    QVERIFY(captions.indexOf(QStringLiteral("Salary")) > incomeTitle);
    if (view == 0) {
        QCOMPARE(g->TextMatrix(m_s.rowOf(n.salary, bvrIncomeCategory), 12), QStringLiteral("1,500.25"));
        QCOMPARE(g->TextMatrix(m_s.rowOf(n.car, bvrExpenseCategory), 1), QStringLiteral("0"));
        savePicture(m_s.pane()->box(), QSize(900, 500), range ? "budget_by_month.png" : "budget_by_month_categories.png");
    } else if (view == 1 && range == 1) {
        savePicture(m_s.pane()->box(), QSize(900, 500), "budget_by_quarter.png");
    }
}

// The twelve boxes show months whichever way the grid sums them. The same three rows are selected
// in each view and must give the same texts: the category with its sub-categories (150), its own
// part (100) and one sub-category (30).
void tst_BudgetPane::panelShowsMonthsOfTheRowInEveryView()
{
    const Numbers &n = numbers();
    for (int view : {0, 1, 2}) {
        lngBudgetViewType = view;
        m_s.showBudget();
        BudgetPane *p = m_s.pane();
        m_s.select(n.food, bvrExpenseCategory);
        QCOMPARE(p->lblBud(1)->text(), QStringLiteral("Food"));
        QCOMPARE(p->txtBUD(1)->text(), QStringLiteral("150"));
        QCOMPARE(p->txtBUD(3)->text(), QStringLiteral("250"));
        // These two globals name the row that the panel edits, so they have to follow each
        // selection together with the label and the boxes.
        QCOMPARE(lngCurrBudgetRowNumber, n.food);
        QCOMPARE(lngCurrBudgetRowType, qint32(bvrExpenseCategory));
        m_s.select(n.food, bvrExpenseUnassigned);
        QCOMPARE(p->lblBud(1)->text(), QStringLiteral("Unassigned"));
        QCOMPARE(p->txtBUD(1)->text(), QStringLiteral("100"));
        m_s.select(n.groceries, bvrExpenseSubCategory);
        QCOMPARE(p->lblBud(1)->text(), QStringLiteral("Groceries"));
        QCOMPARE(p->txtBUD(1)->text(), QStringLiteral("30"));
        // Filling a box from the file must not count as typing. If the flag were set here, merely
        // moving through the rows would leave unsaved entries behind.
        QVERIFY(!ChangedFlag::of(p->txtBUD(1))->isSet());
        // A title row: empty name, boxes kept but disabled, AutoBudget still there.
        m_s.grid()->setRow(3);
        QCOMPARE(p->lblBud(1)->text(), QString());
        QCOMPARE(p->txtBUD(1)->text(), QStringLiteral("30"));
        QVERIFY(!p->txtBUD(1)->isEnabled());
        QVERIFY(!p->cmdBUD(1)->isEnabled());
        QVERIFY(!p->cboBUD(0)->isEnabled());
        QVERIFY(p->cmdBUD(0)->isEnabled());
    }
}

// A category's box shows its own part plus its sub-categories, so saving subtracts what they hold:
// 500 typed in March stores 500 - (120 + 80) = 300. Exactly 200 is accepted and stores 0, while
// 150 would need a negative own part and is refused.
void tst_BudgetPane::categoryAmountStoresItsOwnPart_data()
{
    QTest::addColumn<int>("view");
    QTest::addColumn<QString>("typed");     // into March of Food, whose sub-categories hold 200
    QTest::addColumn<QString>("ownMarch");  // stored own part afterwards; empty: unchanged
    QTest::addColumn<QString>("shown");     // March box afterwards
    QTest::addColumn<bool>("refused");
    QTest::newRow("500 by month") << 0 << "500" << "300" << "500" << false;
    QTest::newRow("500 by year") << 2 << "500" << "300" << "500" << false;
    QTest::newRow("200 gives 0") << 1 << "200" << "0" << "200" << false;
    QTest::newRow("150 refused") << 0 << "150" << "" << "150" << true;
    QTest::newRow("empty refused") << 0 << "" << "" << "" << true;
    QTest::newRow("negative refused") << 0 << "-5" << "" << "-5" << true;
    QTest::newRow("text refused") << 0 << "abc" << "" << "abc" << true;
    QTest::newRow("grouped, blanks") << 0 << " 1,234.5 " << "1034.5" << "1,234.5" << false;
    // Storage keeps four decimals and the box shows two: 300.12345 is read as 300.1234, less 200
    // stores 100.1234, and the box shows 300.12.
    QTest::newRow("past four decimals") << 0 << "300.12345" << "100.1234" << "300.12" << false;
}

void tst_BudgetPane::categoryAmountStoresItsOwnPart()
{
    QFETCH(int, view);
    QFETCH(QString, typed);
    QFETCH(QString, ownMarch);
    QFETCH(QString, shown);
    QFETCH(bool, refused);
    const Numbers &n = numbers();
    lngBudgetViewType = view;
    m_s.showBudget();
    BudgetPane *p = m_s.pane();
    m_s.select(n.food, bvrExpenseCategory);
    // A snapshot of all budget rows, so a refusal is also shown to leave other rows alone.
    const QString before = allBudgetRows();
    MessageBoxScript script;
    m_s.typeInto(p->txtBUD(3), typed);
    // Moving the focus to the grid is what makes the pane check and save the box; typing alone
    // writes nothing.
    m_s.grid()->setFocus();
    // A refused entry stays as typed, gets the focus back and keeps its changed flag, so the user
    // can correct it and the next attempt to leave checks it again.
    if (refused) {
        QCOMPARE(script.asked().size(), 1);
        QCOMPARE(allBudgetRows(), before);
        QVERIFY(p->txtBUD(3)->hasFocus());
        QVERIFY(ChangedFlag::of(p->txtBUD(3))->isSet());
        QCOMPARE(p->txtBUD(3)->text(), shown);
        return;
    }
    QCOMPARE(script.asked().size(), 0);
    QCOMPARE(stored(false, n.food).split(QLatin1Char(' ')).at(2), ownMarch);
    QCOMPARE(p->txtBUD(3)->text(), shown);
    // Saving one month must leave the others as they were; January still holds Food's own 100, not
    // the 150 shown for the category.
    QCOMPARE(stored(false, n.food).split(QLatin1Char(' ')).at(0), QStringLiteral("100"));
}

// Unchecked, the amount is divided over the months of its period: 100 a quarter gives 33.3333 a
// month and 100 a year gives 8.3333, cut to four decimals. Checked, the whole amount goes into the
// first month of each period: 1,200 a quarter from April lands in April, July and October.
void tst_BudgetPane::quickSettingSpreadsAndRefusesBelowSubCategories_data()
{
    QTest::addColumn<bool>("sub");          // Groceries rather than Car
    QTest::addColumn<bool>("food");         // Food (sub-categories in Jan and Mar)
    QTest::addColumn<QString>("amount");
    QTest::addColumn<int>("period");
    QTest::addColumn<int>("first");
    QTest::addColumn<bool>("checked");
    QTest::addColumn<QString>("expected");  // stored row; "refused": nothing written
    QTest::newRow("100 quarter Jan") << false << false << "100" << 2 << 1 << false
                                     << "33.3333 33.3333 33.3333 33.3333 33.3333 33.3333 33.3333 33.3333 33.3333 "
                                        "33.3333 33.3333 33.3333";
    QTest::newRow("1200 quarter Apr") << false << false << "1200" << 2 << 4 << false
                                      << "0 0 0 400 400 400 400 400 400 400 400 400";
    QTest::newRow("1200 quarter Apr checked") << false << false << "1200" << 2 << 4 << true
                                              << "0 0 0 1200 0 0 1200 0 0 1200 0 0";
    QTest::newRow("100 year Jan") << true << false << "100" << 4 << 1 << false
                                  << "8.3333 8.3333 8.3333 8.3333 8.3333 8.3333 8.3333 8.3333 8.3333 8.3333 8.3333 8.3333";
    // With a start in February and a period of six months, the amount falls in February and
    // August. The remaining ten months are written as 0.
    QTest::newRow("half a year checked") << false << false << "60" << 3 << 2 << true
                                         << "0 60 0 0 0 0 0 60 0 0 0 0";
    // Months before the first one are set to 0. January would then be 0 for the category while its
    // sub-categories hold 30 + 20 = 50, so the whole setting is refused, including the months that
    // would have been fine.
    QTest::newRow("category from Feb refused by January") << false << true << "1000" << 0 << 2 << false << "refused";
    // The sub-categories' share is taken off month by month: 500 - 50 = 450 in January, 500 - 200
    // = 300 in March and the full 500 where they hold nothing.
    QTest::newRow("category over its sub-categories") << false << true << "500" << 0 << 1 << false
                                                      << "450 500 300 500 500 500 500 500 500 500 500 500";
    QTest::newRow("negative") << false << false << "-1" << 0 << 1 << false << "refused";
}

// The row is selected before the lists and the amount are set, in the order a user works. A
// refusal is all or nothing: one message, no row changed and the focus back in the amount box.
void tst_BudgetPane::quickSettingSpreadsAndRefusesBelowSubCategories()
{
    QFETCH(bool, sub);
    QFETCH(bool, food);
    QFETCH(QString, amount);
    QFETCH(int, period);
    QFETCH(int, first);
    QFETCH(bool, checked);
    QFETCH(QString, expected);
    const Numbers &n = numbers();
    m_s.showBudget();
    BudgetPane *p = m_s.pane();
    if (sub)
        m_s.select(n.groceries, bvrExpenseSubCategory);
    else
        m_s.select(food ? n.food : n.car, bvrExpenseCategory);
    p->cboBUD(0)->setListIndex(period);
    // The list counts from 0 while the data column gives the month as 1 to 12.
    p->cboBUD(1)->setListIndex(first - 1);
    p->chkBUD(0)->setChecked(checked);
    const QString before = allBudgetRows();
    MessageBoxScript script;
    m_s.typeInto(p->txtBUD(0), amount);
    QTest::mouseClick(p->cmdBUD(1), Qt::LeftButton);
    if (expected == QLatin1String("refused")) {
        QCOMPARE(script.asked().size(), 1);
        QCOMPARE(allBudgetRows(), before);
        QVERIFY(p->txtBUD(0)->hasFocus());
        return;
    }
    QCOMPARE(script.asked().size(), 0);
    QCOMPARE(stored(sub, sub ? n.groceries : (food ? n.food : n.car)), expected);
}

// "Set" that cannot write: told once with the cause, nothing written.
void tst_BudgetPane::quickSettingOnAFullDiskNamesTheCause()
{
    const Numbers &n = numbers();
    m_s.showBudget();
    BudgetPane *p = m_s.pane();
    m_s.select(n.car, bvrExpenseCategory);
    const QString before = allBudgetRows();
    MessageBoxScript script;
    m_s.typeInto(p->txtBUD(0), QStringLiteral("100"));
    // Armed only after typing, so that the first write the database tries is the one made by
    // "Set".
    db::TestHooks::fillDiskAt(1);
    QTest::mouseClick(p->cmdBUD(1), Qt::LeftButton);
    // Switched off before the first check, because a failing QCOMPARE returns from the method at
    // once and would leave the hook armed.
    db::TestHooks::fillDiskAt(0);
    QCOMPARE(script.asked().size(), 1);
    QCOMPARE(script.lastText(), QStringLiteral("The budget amount was not saved.\r\n\r\n"
                                               "The possible reasons are:\r\nInsufficient disk space."));
    QCOMPARE(allBudgetRows(), before);
}

// Sorts focus targets by whether arriving there saves the pending month. The focus is set directly
// rather than by a click, so the row for "Set" tests the move to the button and not the button's
// action.
void tst_BudgetPane::pendingMonthSavesOnlyTowardThePane_data()
{
    QTest::addColumn<QString>("target");
    QTest::addColumn<bool>("saved");
    QTest::newRow("the grid") << "grid" << true;
    QTest::newRow("another month box") << "txtBUD5" << true;
    QTest::newRow("the quick amount") << "txtBUD0" << true;
    QTest::newRow("AutoBudget") << "cmdBUD0" << true;
    QTest::newRow("Set") << "cmdBUD1" << false;
    QTest::newRow("another window") << "window" << false;
}

// Types 75 into February of a category without a stored row, moves the focus and looks at the
// file. Where the move does not save, the entry must still be marked as changed, so that the leave
// check can pick it up later.
void tst_BudgetPane::pendingMonthSavesOnlyTowardThePane()
{
    QFETCH(QString, target);
    QFETCH(bool, saved);
    const Numbers &n = numbers();
    m_s.showBudget();
    BudgetPane *p = m_s.pane();
    m_s.select(n.car, bvrExpenseCategory);
    MessageBoxScript script;
    m_s.typeInto(p->txtBUD(2), QStringLiteral("75"));
    // Declared outside the branch so that the second window still exists, and can hold the focus,
    // while the checks below run.
    QWidget other;
    if (target == QLatin1String("grid")) {
        m_s.grid()->setFocus();
    } else if (target == QLatin1String("window")) {
        other.show();
        QApplication::setActiveWindow(&other);
        other.setFocus();
    } else {
        // The names in the data rows are object names of the pane's controls. Renaming a control
        // without changing its row would make findChild return null here.
        p->box()->findChild<QWidget *>(target)->setFocus();
    }
    QCoreApplication::processEvents();
    QCOMPARE(script.asked().size(), 0);
    // Saving one month creates the complete row with 0 in the other eleven; "none" stands for no
    // row at all.
    QCOMPARE(stored(false, n.car), saved ? QStringLiteral("0 75 0 0 0 0 0 0 0 0 0 0") : QStringLiteral("none"));
    QCOMPARE(ChangedFlag::of(p->txtBUD(2))->isSet(), !saved);
    if (!saved) {
        // The leave check saves it.
        QVERIFY(m_s.view()->CommitBudgetEntry());
        QCOMPARE(stored(false, n.car), QStringLiteral("0 75 0 0 0 0 0 0 0 0 0 0"));
    }
}

// A pending amount belongs to the row that was current when it was typed, not to the row the grid
// has reached when the save happens. The case moves the current cell to Groceries first and then
// clicks Salary; only Car may receive the 42.
void tst_BudgetPane::amountGoesToTheRowItWasTypedFor()
{
    const Numbers &n = numbers();
    m_s.showBudget();
    BudgetPane *p = m_s.pane();
    Grid *g = m_s.grid();
    m_s.select(n.car, bvrExpenseCategory);
    m_s.typeInto(p->txtBUD(1), QStringLiteral("42"));
    // The current cell moves (the keyboard path) while the box is pending: the panel stays.
    g->setRow(m_s.rowOf(n.groceries, bvrExpenseSubCategory));
    QCOMPARE(lngCurrBudgetRowNumber, n.car);
    QCOMPARE(p->txtBUD(1)->text(), QStringLiteral("42"));
    const int salary = m_s.rowOf(n.salary, bvrIncomeCategory);
    // Scrolls Salary into sight, because a click computed from a cell outside the viewport would
    // hit nothing.
    g->setTopRow(salary);
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {},
                      g->viewport()->mapFrom(g, g->cellRect(salary, 2).center()));
    QCOMPARE(stored(false, n.car), QStringLiteral("42 0 0 0 0 0 0 0 0 0 0 0"));
    // Groceries was the grid's current row when the save ran, so this is where a save by current
    // cell would have written.
    QCOMPARE(stored(true, n.groceries), QStringLiteral("30 0 120 0 0 0 0 0 0 0 0 0"));
    QCOMPARE(g->Row(), salary);
    QCOMPARE(p->lblBud(1)->text(), QStringLiteral("Salary"));
    QCOMPARE(p->txtBUD(1)->text(), QStringLiteral("1,500"));
    QCOMPARE(g->TextMatrix(m_s.rowOf(n.car, bvrExpenseCategory), 1), QStringLiteral("42"));
    // The expense total takes in the saved amount: 150 + 42 = 192. The total must be refreshed
    // although the click has already moved on to an income row.
    QCOMPARE(g->TextMatrix(1, 1), QStringLiteral("192"));
}

void tst_BudgetPane::leavingThePaneWithARefusedBoxKeepsIt()
{
    const Numbers &n = numbers();
    m_s.showBudget();
    BudgetPane *p = m_s.pane();
    m_s.select(n.food, bvrExpenseCategory);
    // Counted before the attempt, since a refused switch must not leave an entry in the back
    // history for a window that was never left.
    const int history = m_s.window->windowSwitch().backHistory().Count();
    MessageBoxScript script;
    m_s.typeInto(p->txtBUD(1), QStringLiteral("10"));  // below its sub-categories' 50
    const QString before = allBudgetRows();
    // The switch asks the pane first. Food's January cannot go below the 50 of its sub-categories,
    // so 10 is refused, the budget stays the current window and the user is told once.
    m_s.window->windowSwitch().GotoWindow(wtPayeesAndCategories, Variant::null(), Variant::null(), Variant::null(),
                                          false);
    QCOMPARE(m_s.window->windowSwitch().lngCurrWindow(), qint32(wtBudget));
    QCOMPARE(script.asked().size(), 1);
    QVERIFY(script.lastText().startsWith(QStringLiteral("The budget amount of a category")));
    QCOMPARE(m_s.window->windowSwitch().backHistory().Count(), history);
    QCOMPARE(allBudgetRows(), before);
    QVERIFY(p->txtBUD(1)->hasFocus());
    // Corrected, the pane is left.
    m_s.typeInto(p->txtBUD(1), QStringLiteral("60"));
    m_s.window->windowSwitch().GotoWindow(wtPayeesAndCategories, Variant::null(), Variant::null(), Variant::null(),
                                          false);
    QCOMPARE(m_s.window->windowSwitch().lngCurrWindow(), qint32(wtPayeesAndCategories));
    QCOMPARE(script.asked().size(), 1);
    // The corrected 60 stores Food's own part, 60 - 50 = 10.
    QCOMPARE(stored(false, n.food).split(QLatin1Char(' ')).at(0), QStringLiteral("10"));
}

void tst_BudgetPane::refreshAfterSavesEqualsAFullFill_data()
{
    QTest::addColumn<int>("view");
    QTest::newRow("month") << 0;
    QTest::newRow("quarter") << 1;
    QTest::newRow("year") << 2;
}

// After a save the pane updates cells without a full fill. For each step the grid is dumped as the
// save left it, then refilled completely and compared, so a sum missed by the short way shows as a
// difference in the dump.
void tst_BudgetPane::refreshAfterSavesEqualsAFullFill()
{
    QFETCH(int, view);
    const Numbers &n = numbers();
    lngBudgetViewType = view;
    m_s.showBudget();
    BudgetPane *p = m_s.pane();
    struct Step {
        qint32 data;
        qint32 code;
        int month;
        const char *text;
    };
    // The steps build on each other. Groceries gets 77.7 in June first, so Food's 500 for June
    // must store 500 - 77.7 = 422.30 as its own part. The rest cover the Unassigned row, an income
    // amount set to 0 and a category without a stored row.
    const Step steps[] = {{n.groceries, bvrExpenseSubCategory, 6, "77.7"},
                          {n.food, bvrExpenseCategory, 6, "500"},
                          {n.food, bvrExpenseUnassigned, 12, "5"},
                          {n.salary, bvrIncomeCategory, 2, "0"},
                          {n.car, bvrExpenseCategory, 9, "1,000.01"}};
    for (const Step &step : steps) {
        m_s.select(step.data, step.code);
        m_s.typeInto(p->txtBUD(step.month), QString::fromLatin1(step.text));
        m_s.grid()->setFocus();
        const QStringList incremental = gridDump(m_s.grid());
        // Read before the full fill, so that it tells which row the panel was on after the save
        // alone; the save must not move the user off the row.
        const qint32 rowNumber = lngCurrBudgetRowNumber;
        m_s.view()->FillBudgetGrid(lngBudgetViewType, lngBudgetViewRangeType);
        QCOMPARE(incremental, gridDump(m_s.grid()));
        QCOMPARE(rowNumber, step.data);
    }
    // "Set" changes twelve months at once, so its refresh is compared with a full fill separately
    // from the single-month saves.
    m_s.select(n.car, bvrExpenseCategory);
    m_s.typeInto(p->txtBUD(0), QStringLiteral("120"));
    QTest::mouseClick(p->cmdBUD(1), Qt::LeftButton);
    const QStringList incremental = gridDump(m_s.grid());
    m_s.view()->FillBudgetGrid(lngBudgetViewType, lngBudgetViewRangeType);
    QCOMPARE(incremental, gridDump(m_s.grid()));
}

// The number of the double-clicked column is also the number of the box that gets the focus. By
// quarter, column 3 leads to box 3.
void tst_BudgetPane::doubleClickGoesToTheMonthOfTheColumn()
{
    const Numbers &n = numbers();
    lngBudgetViewType = 1;
    m_s.showBudget();
    Grid *g = m_s.grid();
    const int food = m_s.rowOf(n.food, bvrExpenseCategory);
    QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, g->viewport()->mapFrom(g, g->cellRect(food, 3).center()));
    QVERIFY(m_s.pane()->txtBUD(3)->hasFocus());
    g->setFocus();
    QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, g->viewport()->mapFrom(g, g->cellRect(3, 2).center()));
    QVERIFY(g->hasFocus());  // a title row: nothing
}

// A right click makes the row current and offers the twelve months only where amounts can be
// edited. The handler below plays the user's part: it notes which items are visible and picks one.
void tst_BudgetPane::rightClickPopsTheModifyItemsOnlyOverAmounts()
{
    const Numbers &n = numbers();
    m_s.showBudget();
    Grid *g = m_s.grid();
    MenuModel &menus = m_s.window->menus();
    QStringList shown;
    int pops = 0;
    // Replaces the function that shows the menu, as a real popup would wait for input and stop the
    // test. The previous function is kept and put back at the end because the replacement refers
    // to local variables of this method.
    const frmMain::PopupMenu previous = frmMain::setPopupMenu([&](QMenu *, const QPoint &) {
        ++pops;
        shown.clear();
        // Item 0 is the separator and items 1 to 12 are the months. The popup hides the separator,
        // which is why the expected list starts at 1.
        for (int i = 0; i <= 12; ++i) {
            if (menus.item(QStringLiteral("mnuBUDE"), i)->Visible())
                shown << QString::number(i);
        }
        menus.item(QStringLiteral("mnuBUDE"), 5)->trigger();
    });
    const auto rightClick = [g](int row, int col) {
        QTest::mouseClick(g->viewport(), Qt::RightButton, {}, g->viewport()->mapFrom(g, g->cellRect(row, col).center()));
    };
    const int food = m_s.rowOf(n.food, bvrExpenseCategory);
    // The click is on column 4 but the handler picks item 5, so focus in box 5 shows that the
    // chosen item decides and not the column.
    rightClick(food, 4);
    QCOMPARE(pops, 1);
    QCOMPARE(shown, QString("1 2 3 4 5 6 7 8 9 10 11 12").split(QLatin1Char(' ')));
    QCOMPARE(g->Row(), food);
    QVERIFY(m_s.pane()->txtBUD(5)->hasFocus());
    // The menu bar's form has the separator too.
    m_s.window->editMenu().UpdateEditMenu(wtBudget, false);
    QVERIFY(menus.item(QStringLiteral("mnuBUDE"), 0)->Visible());
    rightClick(3, 2);  // the expense title: current, no menu
    QCOMPARE(pops, 1);
    QCOMPARE(g->Row(), 3);
    QVERIFY(!m_s.pane()->txtBUD(1)->isEnabled());
    m_s.window->editMenu().UpdateEditMenu(wtBudget, false);
    QVERIFY(!menus.item(QStringLiteral("mnuBUDE"), 1)->Visible());
    frmMain::setPopupMenu(previous);
}

// Each new choice changes its global, refills the grid and rewrites the button's caption; by
// quarter the grid has 1 + 4 + 1 = 6 columns.
void tst_BudgetPane::viewMenuRefillsOnlyForANewChoice()
{
    m_s.showBudget();
    BudgetPane *p = m_s.pane();
    p->mnuBudgetViewType(1)->trigger();
    QCOMPARE(lngBudgetViewType, 1);
    QCOMPARE(m_s.grid()->Cols(), 6);
    p->mnuBudgetViewRangeType(0)->trigger();
    QCOMPARE(p->plcBUD(0)->Caption(), QStringLiteral("&View: By Quarter, Just Categories"));
    QVERIFY(p->mnuBudgetViewRangeType(0)->isChecked());
    QVERIFY(!p->mnuBudgetViewRangeType(1)->isChecked());
    // The checked item again: nothing happens, and it stays checked.
    m_s.grid()->setTextMatrix(1, 0, QStringLiteral("marker"));
    p->mnuBudgetViewType(1)->trigger();
    QVERIFY(p->mnuBudgetViewType(1)->isChecked());
    // A refill would put the total's name back, so the marker can only still be there if nothing
    // was filled.
    QCOMPARE(m_s.grid()->TextMatrix(1, 0), QStringLiteral("marker"));
}

// The two answers to the question shown after a failed save: Yes gives the amount up, No goes back
// to the box.
void tst_BudgetPane::refusedWriteIsReportedAndTheStoredAmountShown_data()
{
    QTest::addColumn<bool>("stay");
    QTest::newRow("leave without the amount") << false;
    QTest::newRow("stay and try again") << true;
}

// A month box left while the disk is full: told once with the cause; the user leaves without the
// amount (the stored one shows) or stays in the box with it, to write it once there is room.
void tst_BudgetPane::refusedWriteIsReportedAndTheStoredAmountShown()
{
    QFETCH(bool, stay);
    const Numbers &n = numbers();
    m_s.showBudget();
    BudgetPane *p = m_s.pane();
    m_s.select(n.food, bvrExpenseUnassigned);
    const QString before = allBudgetRows();
    MessageBoxScript script;
    // Queued before the focus moves, because the question comes up inside the setFocus() call
    // below and is answered there.
    script.answer(stay ? Msg::No : Msg::Yes);
    m_s.typeInto(p->txtBUD(1), QStringLiteral("90"));
    db::TestHooks::fillDiskAt(1);
    m_s.grid()->setFocus();
    db::TestHooks::fillDiskAt(0);
    QCOMPARE(script.asked().size(), 1);
    // Zero means that no box appeared without a prepared answer.
    QCOMPARE(script.unscripted(), 0);
    QVERIFY(script.lastText().startsWith(QStringLiteral("The budget amount was not saved.\r\n\r\n"
                                                        "The possible reasons are:\r\nInsufficient disk space.")));
    QCOMPARE(allBudgetRows(), before);
    const int row = m_s.rowOf(n.food, bvrExpenseUnassigned);
    if (stay) {
        QCOMPARE(p->txtBUD(1)->text(), QStringLiteral("90"));
        QVERIFY(ChangedFlag::of(p->txtBUD(1))->isSet());
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(p->txtBUD(1)));
        // The next key adds to the amount: nothing is selected to be typed over.
        QTest::keyClicks(p->txtBUD(1), QStringLiteral("5"));
        // The disk has room again, so the same entry is now written, with the 5 typed after the
        // 90: 905. Had the text been selected on return, the key would have replaced it and left
        // 5.
        QVERIFY(p->leaveCheck());
        QCOMPARE(m_s.grid()->TextMatrix(row, 1), QStringLiteral("905"));
    } else {
        // Without the amount, box and cell both return to what the file holds, Food's own 100 for
        // January.
        QCOMPARE(p->txtBUD(1)->text(), QStringLiteral("100"));
        QCOMPARE(m_s.grid()->TextMatrix(row, 1), QStringLiteral("100"));
    }
    // Neither the retry nor giving up brings a second message.
    QCOMPARE(script.asked().size(), 1);
}

void tst_BudgetPane::failedFillIsReportedOnceAndRefilled()
{
    m_s.showBudget();
    const QStringList good = gridDump(m_s.grid());
    {
        MessageBoxScript script;
        // Only the second read fails. The user is told once, and the fill is then repeated and has
        // to end with the same grid as before.
        db::TestHooks::failReadAt(2);
        m_s.view()->FillBudgetGrid(0, 1);
        db::TestHooks::failReadAt(0);
        QCOMPARE(script.asked().size(), 1);
        QCOMPARE(gridDump(m_s.grid()), good);
    }
    {
        // Failing every time: the grid keeps its fixed rows only and the panel is disabled.
        MessageBoxScript script;
        const QString path = gdbQdf->Name();
        // With the table renamed, every attempt to read sub-category budgets fails, so repeating
        // the fill cannot help. The name is put back before the checks, as a failed check would
        // return and leave the file without the table.
        gdbQdf->Execute(QStringLiteral("ALTER TABLE SubCategoryBudgetInfo RENAME TO Gone"));
        m_s.view()->FillBudgetGrid(0, 1);
        gdbQdf->Execute(QStringLiteral("ALTER TABLE Gone RENAME TO SubCategoryBudgetInfo"));
        QCOMPARE(script.asked().size(), 1);
        QCOMPARE(m_s.grid()->Rows(), 3);
        QCOMPARE(m_s.grid()->TextMatrix(1, 1), QString());
        QVERIFY(!m_s.pane()->txtBUD(1)->isEnabled());
        // With no rows to stand on, the panel's current row number goes back to 0, so no later
        // save can refer to a row that is no longer shown.
        QCOMPARE(lngCurrBudgetRowNumber, 0);
        Q_UNUSED(path);
    }
}

// A drag can pass over names, totals and the hidden column, none of which may become the current
// cell. Names lead to column 1, total rows to the first scrolling row, and the hidden code column
// changes nothing.
void tst_BudgetPane::dragKeepsTheCurrentCellOffFixedCells()
{
    const Numbers &n = numbers();
    m_s.showBudget();
    Grid *g = m_s.grid();
    const auto dragTo = [g](int row, int col) {
        const QPoint at = g->viewport()->mapFrom(g, g->cellRect(row, col).center());
        // Built by hand because QTest::mouseMove does not report a held button, and without the
        // left button a move is no drag.
        QMouseEvent move(QEvent::MouseMove, at, g->viewport()->mapToGlobal(at), Qt::NoButton, Qt::LeftButton, {});
        QApplication::sendEvent(g->viewport(), &move);
    };
    // The fixed rows are painted in the horizontal header, a widget of its own, so a drag over the
    // totals arrives there and needs that widget's coordinates.
    const auto dragOverHeader = [g](int row, int col) {
        QWidget *header = g->horizontalHeader()->viewport();
        const QPoint at = header->mapFrom(g, g->cellRect(row, col).center());
        QMouseEvent move(QEvent::MouseMove, at, header->mapToGlobal(at), Qt::NoButton, Qt::LeftButton, {});
        QApplication::sendEvent(header, &move);
    };
    const int food = m_s.rowOf(n.food, bvrExpenseCategory);
    dragTo(food, 0);  // the caption column: the first amount column
    QCOMPARE(g->Row(), food);
    QCOMPARE(g->Col(), 1);
    // The row below Food is Dining. The panel follows the drag as it follows a click.
    dragTo(food + 1, 5);
    QCOMPARE(g->Row(), food + 1);
    QCOMPARE(g->Col(), 5);
    QCOMPARE(m_s.pane()->lblBud(1)->text(), QStringLiteral("Dining"));
    dragOverHeader(1, 4);  // a total row: the first scrolling row
    QCOMPARE(g->Row(), 3);
    QCOMPARE(g->Col(), 4);
    dragTo(food, 13);  // the hidden column: ignored
    QCOMPARE(g->Row(), 3);
}

// Pressing the button while its menu is open closes the menu, and the same press must not open it
// again. The pane remembers the dropped menu for this, and a timer later forgets it, so a press
// after that opens the menu as usual.
void tst_BudgetPane::viewButtonGuardAndFocus()
{
    m_s.showBudget();
    BudgetPane *p = m_s.pane();
    int drops = 0;
    const frmMain::PopupMenu previous = frmMain::setPopupMenu([&](QMenu *menu, const QPoint &) {
        ++drops;
        QCOMPARE(menu, p->mnuBudgetView());
    });
    m_s.window->tmrQd(0)->stop();  // the test drives the guard's timer
    const auto press = [p] { QTest::mousePress(p->plcBUD(0), Qt::LeftButton, {}, QPoint(5, 5)); };
    press();
    QCOMPARE(drops, 1);
    QCOMPARE(m_s.window->mobjDroppedMenu(), p->mnuBudgetView());
    // Dropping the menu can start the timer again, so it is stopped after each drop. Otherwise a
    // tick of its own could end the guard before the next press.
    m_s.window->tmrQd(0)->stop();
    press();  // the press that closed the menu
    QCOMPARE(drops, 1);
    // The ignored press uses up the guard, so the very next press drops the menu again without
    // waiting for the timer.
    QCOMPARE(m_s.window->mobjDroppedMenu(), static_cast<QMenu *>(nullptr));
    press();
    QCOMPARE(drops, 2);
    m_s.window->tmrQd(0)->stop();
    // The guard lasts more than one tick of the timer, so the handler is called twice before the
    // next press.
    m_s.window->tmrQd_Timer(0);
    m_s.window->tmrQd_Timer(0);
    press();  // after the guard's ticks: it drops again
    QCOMPARE(drops, 3);
    QTest::mouseRelease(p->plcBUD(0), Qt::LeftButton, {}, QPoint(5, 5));
    frmMain::setPopupMenu(previous);

    // The view button never keeps the focus.
    p->txtBUD(0)->setFocus();
    QCoreApplication::processEvents();
    p->plcBUD(0)->setFocus();
    QCoreApplication::processEvents();
    QVERIFY(p->txtBUD(0)->hasFocus());
}

// The same rule in the other two views: by month column 7 leads to July's box, by year the single
// amount column leads to box 1.
void tst_BudgetPane::doubleClickByMonthAndYear()
{
    const Numbers &n = numbers();
    for (const auto &[view, col, box] : {std::tuple{0, 7, 7}, std::tuple{2, 1, 1}}) {
        lngBudgetViewType = view;
        m_s.showBudget();
        Grid *g = m_s.grid();
        // The first pass leaves the focus in a month box, so the second one has to start from the
        // grid again for its check to mean anything.
        g->setFocus();
        const int row = m_s.rowOf(n.salary, bvrIncomeCategory);
        // Row and column both have to be scrolled into sight, or the double click would fall
        // outside the viewport. By year there is nothing to scroll sideways and the second call
        // has no effect.
        g->setTopRow(row);
        g->horizontalScrollBar()->setValue(g->horizontalScrollBar()->maximum());  // July in sight
        QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, g->viewport()->mapFrom(g, g->cellRect(row, col).center()));
        QVERIFY(m_s.pane()->txtBUD(box)->hasFocus());
    }
}

// Whether the quick amount is formatted depends on where the focus goes. By way of the period list
// 1234.567 becomes "1,234.57" and that is what gets stored; straight to "Set" the text stays and
// 1234.567 is stored.
void tst_BudgetPane::quickAmountIsFormattedOnlyTowardThePane()
{
    const Numbers &n = numbers();
    m_s.showBudget();
    BudgetPane *p = m_s.pane();
    m_s.select(n.car, bvrExpenseCategory);
    m_s.typeInto(p->txtBUD(0), QStringLiteral("1234.567"));
    p->cboBUD(0)->setFocus();
    QCOMPARE(p->txtBUD(0)->text(), QStringLiteral("1,234.57"));
    QTest::mouseClick(p->cmdBUD(1), Qt::LeftButton);
    QCOMPARE(stored(false, n.car).split(QLatin1Char(' ')).at(0), QStringLiteral("1234.57"));
    m_s.typeInto(p->txtBUD(0), QStringLiteral("1234.567"));
    QTest::mouseClick(p->cmdBUD(1), Qt::LeftButton);  // straight from the box: not formatted
    QCOMPARE(p->txtBUD(0)->text(), QStringLiteral("1234.567"));
    QCOMPARE(stored(false, n.car).split(QLatin1Char(' ')).at(0), QStringLiteral("1234.567"));
    // The month box shows cents only, although the file holds a third decimal.
    QCOMPARE(p->txtBUD(1)->text(), QStringLiteral("1,234.57"));
}

// The quick amount belongs to the panel and not to a row, so changing the row must not clear or
// store it. It is tried both with a click on another row and with the arrow key.
void tst_BudgetPane::quickAmountStaysForSetOnAnotherRow()
{
    const Numbers &n = numbers();
    m_s.showBudget();
    BudgetPane *p = m_s.pane();
    Grid *g = m_s.grid();
    m_s.select(n.car, bvrExpenseCategory);
    MessageBoxScript script;
    m_s.typeInto(p->txtBUD(0), QStringLiteral("120"));
    QTest::mouseClick(p->cmdBUD(1), Qt::LeftButton);
    const QString every120 = QStringList(12, QStringLiteral("120")).join(QLatin1Char(' '));
    QCOMPARE(stored(false, n.car), every120);
    // Another row clicked: the panel names it and the same amount is Set on it.
    const int dining = m_s.rowOf(n.dining, bvrExpenseSubCategory);
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->viewport()->mapFrom(g, g->cellRect(dining, 2).center()));
    QCOMPARE(p->lblBud(1)->text(), QStringLiteral("Dining"));
    QCOMPARE(p->txtBUD(0)->text(), QStringLiteral("120"));
    QTest::mouseClick(p->cmdBUD(1), Qt::LeftButton);
    QCOMPARE(stored(true, n.dining), every120);
    QCOMPARE(p->txtBUD(1)->text(), QStringLiteral("120"));
    // Typed and not set, then the keyboard moves to the next row: the amount waits there for "Set".
    m_s.typeInto(p->txtBUD(0), QStringLiteral("75"));
    g->setFocus();
    // Dining and Groceries stand next to each other by name, so one step down reaches Groceries.
    QTest::keyClick(g, Qt::Key_Down);
    QCOMPARE(g->Row(), dining + 1);
    QCOMPARE(p->lblBud(1)->text(), QStringLiteral("Groceries"));
    QCOMPARE(p->txtBUD(0)->text(), QStringLiteral("75"));
    QTest::mouseClick(p->cmdBUD(1), Qt::LeftButton);
    QCOMPARE(stored(true, n.groceries), QStringList(12, QStringLiteral("75")).join(QLatin1Char(' ')));
    // The 75 was typed while Dining was current but never set there, so Dining keeps its 120.
    QCOMPARE(stored(true, n.dining), every120);
    QCOMPARE(script.asked().size(), 0);
}

void tst_BudgetPane::layoutKeepsTheRightColumnAndStretchesTheGrid_data()
{
    QTest::addColumn<double>("width");
    QTest::addColumn<double>("height");
    QTest::addColumn<double>("gridWidth");
    QTest::addColumn<double>("gridHeight");
    QTest::addColumn<double>("right");
    QTest::addColumn<double>("barTop");
    // The month boxes show "99,999,999.99" whole: 13 characters of 105 twips and 105 for the box's
    // frame and margins, 1470. Two columns of them with their 495-wide captions, the gaps of 45
    // and the margins of 60 widen the right column from 2595 to 4185 (the months' prompt needs
    // 2910). The one-month option's caption takes the design's two lines in the test's font: the
    // quick-setting panel is 2775 high.
    QTest::newRow("minimum") << 6300.0 << 5685.0 << 1635.0 << 4095.0 << 1995.0 << 4770.0;
    // A window below the minimum size is laid out as if it had the minimum, hence the same numbers
    // as in the row above.
    QTest::newRow("smaller") << 3000.0 << 3000.0 << 1635.0 << 4095.0 << 1995.0 << 4770.0;
    // The right column keeps its 4185 and a margin of 120: 9000 - 4185 - 120 = 4695 for its left
    // edge. The grid takes all of the gain, 1635 + 2700 = 4335.
    QTest::newRow("wider") << 9000.0 << 5685.0 << 4335.0 << 4095.0 << 4695.0 << 4770.0;
    // The extra height, 8000 - 5685 = 2315, goes to the grid (4095 + 2315 = 6410) and pushes the
    // bar below it down by the same amount (4770 + 2315 = 7085).
    QTest::newRow("taller") << 6300.0 << 8000.0 << 1635.0 << 6410.0 << 1995.0 << 7085.0;
}

// Places the layout block directly at a given size, without resizing a window, so the numbers do
// not depend on window frames or the screen. All measures are in twips.
void tst_BudgetPane::layoutKeepsTheRightColumnAndStretchesTheGrid()
{
    QFETCH(double, width);
    QFETCH(double, height);
    QFETCH(double, gridWidth);
    QFETCH(double, gridHeight);
    QFETCH(double, right);
    QFETCH(double, barTop);
    BudgetPane *p = m_s.pane();
    const PaneLayoutBlock *block = p->layoutBlock();
    QCOMPARE(block->minimumSize(), QSizeF(6300, 5685));
    block->place(PaneWorkingSize(width, height, block->minimumSize()));
    const auto geo = [](QWidget *w) { return TwipsGeometry::of(w)->rect(); };
    QCOMPARE(geo(p->plcBUD(0)).width, gridWidth);
    QCOMPARE(geo(p->msgBUD(0)).width, gridWidth);
    QCOMPARE(geo(p->msgBUD(0)).height, gridHeight);
    QCOMPARE(geo(p->lblBud(1)).left, right);
    QCOMPARE(geo(p->fraBUD(0)).left, right);
    QCOMPARE(geo(p->fraBUD(1)).top, 3270.0);  // 120 + 195 + 120 + 2775 + 60
    QCOMPARE(geo(p->lblBud(0)).top, barTop);
    QCOMPARE(geo(p->lblBud(0)).top + geo(p->lblBud(0)).height, barTop + 675);
    // The button sits in the middle of the bar, whose width follows the grid: at the minimum (1635
    // - 1575) / 2 = 30 from its left edge.
    QCOMPARE(geo(p->cmdBUD(0)).left - geo(p->lblBud(0)).left, (gridWidth - 1575) / 2);
    QCOMPARE(geo(p->fraBUD(1)).width, 4185.0);
    // The last month box ends one margin of 60 before the frame's right edge, 4185 - 60 = 4125.
    QCOMPARE(geo(p->txtBUD(12)).left + geo(p->txtBUD(12)).width, 4125.0);
    if (width == 6300.0 && height == 5685.0)
        QCOMPARE(geo(p->fraBUD(1)).top + geo(p->fraBUD(1)).height, 5445.0);
}

void tst_BudgetPane::amountTextsReadBackInTheUsersFormat()
{
    const QLocale german(QLocale::German, QLocale::Germany);
    const QLocale english(QLocale::English, QLocale::UnitedStates);
    // The value itself need not survive: 0.005 shows as 0.01 and reads back as 0.01. What has to
    // hold is that showing the result once more gives the same text.
    for (const char *amount : {"0", "12.5", "1500", "1234567.89", "0.005", "10.1234", "922337203685477.58"}) {
        const Currency value = Currency::parse(QString::fromLatin1(amount));
        // The two formats swap their marks, so "1.234" is over a thousand in one and a little over
        // one in the other. Text and Read must therefore be given the same locale.
        for (const QLocale &locale : {german, english}) {
            const QString text = BudgetAmounts::Text(value, locale);
            const std::optional<Currency> back = BudgetAmounts::Read(text, locale);
            QVERIFY2(back, qPrintable(text));
            // The text shows two decimals: it reads back as what it shows.
            QCOMPARE(BudgetAmounts::Text(*back, locale), text);
        }
    }
    // The grid's formatter and the program's FormatBudgetAmount are one rule: rounding to cents
    // half away from zero, grouped, no trailing point.
    for (const char *amount : {"0.005", "0.015", "0.025", "0.0049", "1.995", "999.995", "-0.004", "-1.005", "12.1",
                               "1234567.891", "100", "922337203685477.5807"}) {
        const Currency value = Currency::parse(QString::fromLatin1(amount));
        QCOMPARE(BudgetAmounts::Text(value, english), FormatBudgetAmount(value).toString());
    }
    QCOMPARE(BudgetAmounts::Text(Currency::parse(QStringLiteral("1234.5")), german), QStringLiteral("1.234,5"));
    QCOMPARE(BudgetAmounts::Read(QStringLiteral("1.234,5"), german)->toString(), QStringLiteral("1234.5"));
    // Reading rounds a half at the fifth decimal to the even digit: 0.00005 becomes 0 and 0.00015
    // becomes 0.0002. Showing rounds halves to cents away from zero, so the two steps must not be
    // merged.
    QCOMPARE(BudgetAmounts::Read(QStringLiteral("0.00005"), english)->toString(), QStringLiteral("0"));
    QCOMPARE(BudgetAmounts::Read(QStringLiteral("0.00015"), english)->toString(), QStringLiteral("0.0002"));
    // An amount beyond the currency range gives an empty result rather than a clipped one, and
    // callers have to test for it.
    QVERIFY(!BudgetAmounts::Read(QStringLiteral("99999999999999999"), english));
}

// Text such as 1e9 is a number to many parsers but not an amount here. 2e20 gets the same message
// as the others, not the one for amounts that are too large.
void tst_BudgetPane::exponentFormsAreRefusedInTheBudgetsWords_data()
{
    QTest::addColumn<int>("box");  // 0: the quick amount, then "Set"; else a month box, then the grid
    QTest::addColumn<QString>("typed");
    QTest::newRow("month 1e9") << 3 << "1e9";
    QTest::newRow("month 1E3") << 3 << "1E3";
    QTest::newRow("month beyond the range as an exponent") << 3 << "2e20";
    QTest::newRow("quick 1e9") << 0 << "1e9";
    QTest::newRow("quick 5e-1") << 0 << "5e-1";
}

void tst_BudgetPane::exponentFormsAreRefusedInTheBudgetsWords()
{
    QFETCH(int, box);
    QFETCH(QString, typed);
    const Numbers &n = numbers();
    m_s.showBudget();
    BudgetPane *p = m_s.pane();
    m_s.select(n.car, bvrExpenseCategory);
    const QString before = allBudgetRows();
    MessageBoxScript script;
    m_s.typeInto(p->txtBUD(box), typed);
    // The quick amount is only judged by "Set", whereas a month box is judged when the focus
    // leaves it.
    if (box == 0)
        QTest::mouseClick(p->cmdBUD(1), Qt::LeftButton);
    else
        m_s.grid()->setFocus();
    QCOMPARE(script.asked().size(), 1);
    QCOMPARE(script.lastText(), QStringLiteral("Please enter a valid amount."));
    QCOMPARE(allBudgetRows(), before);
    QVERIFY(p->txtBUD(box)->hasFocus());
    // The text stays exactly as typed, neither expanded nor formatted, so the user sees what was
    // refused.
    QCOMPARE(p->txtBUD(box)->text(), typed);
}

// Replaces the window from init() with one loaded after the data file was closed. Filling must
// then stop at the three fixed rows with the panel disabled.
void tst_BudgetPane::noDataFileLeavesAnEmptyGrid()
{
    m_s.close();
    FrmMainEnvironment::closeDataFile();
    m_s.window = std::make_unique<frmMain>();
    m_s.window->Form_Load();
    m_s.pane()->SetBudgetViewType(0, 1);
    QCOMPARE(m_s.grid()->Rows(), 3);
    QVERIFY(!m_s.pane()->txtBUD(1)->isEnabled());
    // Nothing is checked after this click; the case passes if AutoBudget returns without a data
    // file to work on.
    QTest::mouseClick(m_s.pane()->cmdBUD(0), Qt::LeftButton);
}

void tst_BudgetPane::refreshShowsTheFileWhateverWroteTheCellsLast()
{
    // Showing the pane again leaves the cells that already show what it would write and the
    // widths of texts it measured: a save through the panel, a write around the pane, other
    // number marks or another measure must still show in the next refresh.
    const Numbers &n = numbers();
    m_s.showBudget();
    Grid *g = m_s.grid();
    BudgetPane *p = m_s.pane();
    const int groceries = m_s.rowOf(n.groceries, bvrExpenseSubCategory);
    const int salary = m_s.rowOf(n.salary, bvrIncomeCategory);
    QCOMPARE(g->TextMatrix(groceries, 1), QStringLiteral("30"));

    // The save puts 45 in the cell while the last full fill had read 30. The file is then set back
    // to 30 directly, so a refresh that compared the file only with that fill would see no change
    // and leave 45 standing.
    m_s.select(n.groceries, bvrExpenseSubCategory);
    m_s.typeInto(p->txtBUD(1), QStringLiteral("45"));
    g->setFocus();
    QCOMPARE(g->TextMatrix(groceries, 1), QStringLiteral("45"));
    setBudget(true, n.groceries, {"30", "", "120"});  // back as the first fill read it
    m_s.view()->RefreshBudgetView();
    QCOMPARE(g->TextMatrix(groceries, 1), QStringLiteral("30"));

    const QLocale before;
    // A guard rather than a last line, since a failing check returns early and the default locale
    // applies to the whole program.
    const auto restoreLocale = qScopeGuard([&] { QLocale::setDefault(before); });
    for (const QLocale &locale : {QLocale(QLocale::German, QLocale::Germany), QLocale(QLocale::English)}) {
        QLocale::setDefault(locale);
        m_s.view()->RefreshBudgetView();
        // The stored amount is the same for both locales and only its marks differ, "1.500"
        // against "1,500", so an unchanged amount is no reason to keep a cell.
        QCOMPARE(g->TextMatrix(salary, 1), BudgetAmounts::Text(Currency::fromLong(1500), locale));
        QCOMPARE(g->TextMatrix(2, 12), BudgetAmounts::Text(Currency::parse(QStringLiteral("1500.25")), locale));
    }

    // Measured while a character counts 105 twips; the last check returns to that measure and
    // expects exactly these widths.
    const QList<double> widths = {g->ColWidth(0), g->ColWidth(1)};
    TextMeasurer::setForTests([](const QString &text, const QFont &) { return 400.0 * text.size(); });
    const auto restoreMeasure = qScopeGuard(
        [] { TextMeasurer::setForTests([](const QString &text, const QFont &) { return 105.0 * text.size(); }); });
    m_s.view()->RefreshBudgetView();
    // At 400 twips a character even a text of three needs 1200, more than the design width of 900,
    // so a width kept from the earlier measure would fall short.
    QVERIFY2(g->ColWidth(1) >= 400.0 * 3, qPrintable(QString::number(g->ColWidth(1))));
    TextMeasurer::setForTests([](const QString &text, const QFont &) { return 105.0 * text.size(); });
    m_s.view()->RefreshBudgetView();
    // The columns have to shrink back as well as grow; a refresh that only widened them would fail
    // here.
    QCOMPARE(QList<double>({g->ColWidth(0), g->ColWidth(1)}), widths);
}

// Supplies main() and runs the private slots in the order of their declaration. The .moc include
// has to follow because a Q_OBJECT class in a .cpp file gets its generated code that way.
QTEST_MAIN(tst_BudgetPane)
#include "tst_budgetpane.moc"
