// The budget pane as the main window's load leaves it: the remembered period and range (repaired
// when invalid) named on the view button, and the quick setting at "Month" and "Jan".
#include "tst_frmmain_fixture.h"
#include "testpictures.h"

#include "views/budgetpane.h"

#include "plcommandbutton.h"
#include "ui/clock.h"
#include "ui/picklist.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>

#include "ui/grid.h"

// Each test loads a main window of its own through Form_Load and looks at the budget pane inside
// it. Whatever the load reads, such as stored settings or the clock, must therefore be set before
// loaded() is called.
class tst_PaneSetupBudget : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { m_env.setUp(); }
    void cleanupTestCase()
    {
        // Repeated here because a failed QCOMPARE leaves its test function at once, so the reset
        // at the end of quickSettingStartsAtMonthAndJanuary may not be reached.
        Clock::reset();
        m_env.tearDown();
    }
    // Qt Test runs this before every data row, not just once for each test function, so the
    // settings one row writes are not meant to reach the next.
    void init() { m_env.reset(); }

    void periodAndRangeAreKeptOrRepaired_data();
    void periodAndRangeAreKeptOrRepaired();
    void quickSettingStartsAtMonthAndJanuary();
    void periodWordsTheAmountAndTheCheckBox_data();
    void periodWordsTheAmountAndTheCheckBox();

private:
    // The caller owns the window and must keep it for as long as it uses the pane taken from it.
    std::unique_ptr<frmMain> loaded()
    {
        auto window = std::make_unique<frmMain>();
        window->Form_Load();
        return window;
    }
    // Gives null when the pane is not a BudgetPane, so the tests check the pointer before they use
    // it.
    static BudgetPane *budget(const frmMain &window) { return dynamic_cast<BudgetPane *>(window.pane(wtBudget)); }

    FrmMainEnvironment m_env;
};

void tst_PaneSetupBudget::periodAndRangeAreKeptOrRepaired_data()
{
    QTest::addColumn<QString>("viewType");   // empty: no key
    QTest::addColumn<QString>("rangeType");
    QTest::addColumn<int>("view");
    QTest::addColumn<int>("range");
    QTest::addColumn<QString>("viewAfter");
    QTest::addColumn<QString>("rangeAfter");
    QTest::addColumn<QString>("caption");
    // Missing keys give period 0 and range 1, but the load does not write these defaults back:
    // both keys are still missing afterwards.
    QTest::newRow("no keys") << "" << "" << 0 << 1 << "<missing>" << "<missing>"
                             << "&View: By Month, Categories and their Subcategories";
    QTest::newRow("year, just categories") << "2" << "0" << 2 << 0 << "2" << "0"
                                           << "&View: By Year, Just Categories";
    // Period 2 is the last one kept, as the row above shows, so 3 falls back to 0; range 2 falls
    // back to 1. Unlike missing keys, invalid ones are overwritten in the store.
    QTest::newRow("period past menu, range past menu") << "3" << "2" << 0 << 1 << "0" << "1"
                                                       << "&View: By Month, Categories and their Subcategories";
    QTest::newRow("period negative, range not a number") << "-1" << "yes" << 0 << 1 << "0" << "1"
                                                         << "&View: By Month, Categories and their Subcategories";
}

void tst_PaneSetupBudget::periodAndRangeAreKeptOrRepaired()
{
    QFETCH(QString, viewType);
    QFETCH(QString, rangeType);
    QFETCH(int, view);
    QFETCH(int, range);
    QFETCH(QString, viewAfter);
    QFETCH(QString, rangeAfter);
    QFETCH(QString, caption);
    // An empty column leaves the key unwritten, so the load meets a missing key and not an empty
    // value.
    if (!viewType.isEmpty())
        SettingsStore::write(QStringLiteral("BudgetView"), QStringLiteral("ViewType"), viewType);
    if (!rangeType.isEmpty())
        SettingsStore::write(QStringLiteral("BudgetView"), QStringLiteral("RangeType"), rangeType);
    auto window = loaded();
    BudgetPane *pane = budget(*window);
    QVERIFY(pane);
    // The load puts the choice in these two globals; the button's caption and the stored keys are
    // checked separately, so that all three agree.
    QCOMPARE(lngBudgetViewType, view);
    QCOMPARE(lngBudgetViewRangeType, range);
    QCOMPARE(pane->plcBUD(0)->Caption(), caption);
    QCOMPARE(FrmMainEnvironment::read(QStringLiteral("BudgetView"), QStringLiteral("ViewType")), viewAfter);
    QCOMPARE(FrmMainEnvironment::read(QStringLiteral("BudgetView"), QStringLiteral("RangeType")), rangeAfter);
}

void tst_PaneSetupBudget::quickSettingStartsAtMonthAndJanuary()
{
    // A date in August shows that "Jan" is a fixed start and not the current month.
    Clock::setForTests(QDateTime(QDate(2026, 8, 14), QTime(9, 0)));
    auto window = loaded();
    BudgetPane *pane = budget(*window);
    QVERIFY(pane);
    const QStringList periods{"Month", "Two months", "Quarter", "Half a year", "Year"};
    QCOMPARE(pane->cboBUD(0)->count(), 5);
    for (int i = 0; i < 5; ++i) {
        QCOMPARE(pane->cboBUD(0)->itemText(i), periods[i]);
        // Each entry's data equals its list index here, while the month list counts from 1, so its
        // entry at index 11 carries 12.
        QCOMPARE(pane->cboBUD(0)->itemData(i).toInt(), i);
    }
    QCOMPARE(pane->cboBUD(0)->currentText(), QStringLiteral("Month"));
    QCOMPARE(pane->cboBUD(1)->count(), 12);
    QCOMPARE(pane->cboBUD(1)->currentText(), QStringLiteral("Jan"));
    QCOMPARE(pane->cboBUD(1)->itemData(11).toInt(), 12);
    QCOMPARE(pane->lblBud(4)->text(), QStringLiteral("Budget amount per month:"));
    // isHidden() asks for the check box's own state. isVisible() would be false for every control,
    // as the window is never shown.
    QVERIFY(pane->chkBUD(0)->isHidden());
    savePicture(window->picWindow(wtBudget), QSize(700, 400), "pane_budget.png");
    Clock::reset();
}

void tst_PaneSetupBudget::periodWordsTheAmountAndTheCheckBox_data()
{
    // The index in the period list, 0 for "Month" to 4 for "Year".
    QTest::addColumn<int>("period");
    QTest::addColumn<QString>("amount");
    QTest::addColumn<QString>("check");  // empty: hidden
    QTest::newRow("month") << 0 << "Budget amount per month:" << "";
    QTest::newRow("two months") << 1 << "Budget amount every two months:"
                                << "Only one month in two has transactions";
    QTest::newRow("quarter") << 2 << "Budget amount every three months:"
                             << "Only one month in three has transactions";
    QTest::newRow("half a year") << 3 << "Budget amount every six months:"
                                 << "Only one month in six has transactions";
    QTest::newRow("year") << 4 << "Budget amount per year:" << "Only one month a year has transactions";
}

void tst_PaneSetupBudget::periodWordsTheAmountAndTheCheckBox()
{
    QFETCH(int, period);
    QFETCH(QString, amount);
    QFETCH(QString, check);
    auto window = loaded();
    BudgetPane *pane = budget(*window);
    QVERIFY(pane);
    // QCOMPARE needs both sides to have the same type, hence the cast to QWidget.
    QCOMPARE(pane->defaultFocusControl(), static_cast<QWidget *>(pane->msgBUD(0)));
    // Ticked while the period is still "Month" and the box hidden, so that the last check can tell
    // whether changing the period clears it.
    pane->chkBUD(0)->setChecked(true);
    // Selecting the entry is all the test does; the pane itself must then reword the label and the
    // check box. In the "month" row the index is the one the pane starts with.
    pane->cboBUD(0)->setListIndex(period);
    QCOMPARE(pane->lblBud(4)->text(), amount);
    QCOMPARE(pane->chkBUD(0)->isHidden(), check.isEmpty());
    if (!check.isEmpty())
        QCOMPARE(pane->chkBUD(0)->text(), check);
    // Holds for "Month" too, where the box is hidden but keeps its tick.
    QVERIFY(pane->chkBUD(0)->isChecked());  // kept across periods
}

QTEST_MAIN(tst_PaneSetupBudget)
#include "tst_panesetup_budget.moc"
