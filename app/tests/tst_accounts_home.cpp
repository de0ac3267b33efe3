// The home pane: the eight figures by the clock seam (a January that reaches back into December,
// a leap-year February), the chart of the day redrawn only for a new choice, the reminder hidden
// until the payment calendar shows it, and its layout in twips.
#include "tst_frmmain_fixture.h"
#include "testpictures.h"

#include "accounts/homepane.h"
#include "reports/reservedchart.h"
#include "shell/datafileopen.h"
#include "shell/globals.h"
#include "shell/gridroutines.h"
#include "shell/panelayout.h"

#include "qdfchartenums.h"

#include "db/recordset.h"
#include "plcommandbutton.h"
#include "ui/chartcontrol.h"
#include "ui/clock.h"
#include "ui/menuitem.h"
#include "ui/settingsstore.h"
#include "ui/twipsgeometry.h"

#include <QChartView>
#include <QLabel>

namespace {

// ModifyAccountTableRecord hands the new account's number back through the pointer to number, so
// it is read only after the call. Arguments these tests have no use for go in as
// Variant::missing(). A negative opening makes a debt: Loan at -400 appears as 400.00 among the
// figures.
qint32 addAccount(qint32 type, const QString &name, double opening)
{
    Variant number;
    const Variant m = Variant::missing();
    Qdf().ModifyAccountTableRecord(qdfMTRTNew, gdbQdf.get(), grecAccount.get(), &number, type, Variant(name), m, m, m,
                                   m, m, m, m, m, Variant(Currency::fromDouble(opening)));
    return number.toLong();
}

// Takes the lowest-numbered category of the type whose CategoryAttr is 0, or returns 0 when the
// file has none. addFlow files its transactions under the result.
qint32 firstCategory(qint32 type)
{
    auto rs = gdbQdf->OpenRecordset(
        QStringLiteral("SELECT CategoryNumber FROM Category WHERE CategoryType = ? AND CategoryAttr = 0 "
                       "ORDER BY CategoryNumber LIMIT 1"),
        {Variant::fromLong(type)});
    return rs->AtEOF() ? 0 : rs->Fields(0).toLong();
}

// The direction lies in the transaction's type, not in the amount: total is positive either way.
// The income flag picks both the type and a category of the same kind, so the two cannot disagree.
void addFlow(qint32 account, bool income, const QDate &date, double total)
{
    Variant number;
    const Variant m = Variant::missing();
    Qdf().ModifyTransactionRecordTableRecord(
        qdfMTRTNew, gdbQdf.get(), grecTransactionRecord.get(), &number, income ? qdfTTIncrease : qdfTTDecrease,
        Variant::fromLong(account), m, 255, Variant(date), m, m, m,
        Variant::fromLong(firstCategory(income ? qdfCTIncome : qdfCTExpense)), m, m, m, m, m, 255, m, m,
        Variant(Currency::fromDouble(total)), m, m, 255, m, m, FundOrderType);
}

// Joins left, top, width and height in twips into one text such as "120,435,3000,3615", so that a
// whole layout can be compared as a list of strings and a mismatch names the widget's numbers.
QString rect(QWidget *widget)
{
    const TwipsRect r = TwipsGeometry::of(widget)->rect();
    return QStringLiteral("%1,%2,%3,%4").arg(r.left).arg(r.top).arg(r.width).arg(r.height);
}

}  // namespace

// Each test starts from the book that init() builds, with the window loaded and the session begun
// at 15 January 2026. To make the pane read its figures again, a test goes to the account manager
// and back to Home.
class tst_AccountsHome : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void rangesOfADay_data();
    void rangesOfADay();
    void figures_data();
    void figures();
    void figuresFollowAWriteBetweenTwoShows();
    void anotherChartRedrawsTheCheckedOneDoesNot();
    void reminderStaysHiddenWithoutCalendar();
    void rightClickOnTheChartsViewPopsItsMenu();
    void aNewFilesChartSaysThereIsNothingToReport();
    void layoutInTwips_data();
    void layoutInTwips();

private:
    // Looked up anew on each call, because init() and one of the tests replace the window. The
    // cast gives null if the pane is of another class.
    HomePane *pane() const { return dynamic_cast<HomePane *>(m_window->pane(wtFinanceOfTheDay)); }

    FrmMainEnvironment m_env;
    std::unique_ptr<frmMain> m_window;
};

void tst_AccountsHome::initTestCase()
{
    m_env.setUp();
    // The window's own step for closing the data file does nothing during these tests; cleanup()
    // closes the file itself, once the window is gone.
    frmMain::setCloseDataFile([] {});
}

void tst_AccountsHome::cleanupTestCase()
{
    Clock::reset();
    frmMain::setCloseDataFile({});
    m_env.tearDown();
}

void tst_AccountsHome::init()
{
    m_env.reset();
    SettingsStore::write(QStringLiteral("General"), QStringLiteral("RemindToBackupOnClose"), QStringLiteral("False"));
    m_env.openNewDataFile();
    // Must come before the first addAccount and addFlow, which pass on the global recordsets
    // grecAccount and grecTransactionRecord.
    SetGlobalRecordsets(true);
    const qint32 savings = addAccount(qdfATSavings, QStringLiteral("Everyday"), 1000);
    addAccount(qdfATLiability, QStringLiteral("Loan"), -400);
    addFlow(savings, true, QDate(2025, 11, 30), 900);    // before last month
    addFlow(savings, true, QDate(2025, 12, 1), 100);
    addFlow(savings, false, QDate(2025, 12, 31), 30);
    addFlow(savings, true, QDate(2026, 1, 1), 7);
    addFlow(savings, false, QDate(2026, 1, 15), 5);
    addFlow(savings, true, QDate(2026, 1, 31), 11);      // later this month
    addFlow(savings, false, QDate(2026, 2, 1), 1000);    // next month
    addFlow(savings, true, QDate(2028, 1, 31), 3);
    addFlow(savings, false, QDate(2028, 2, 29), 2);
    addFlow(savings, true, QDate(2028, 3, 1), 50);
    // Set before the window and its session exist, so that the first showing of Home already goes
    // by this day and not by the machine's date.
    Clock::setForTests(QDateTime(QDate(2026, 1, 15), QTime(10, 0)));
    m_window = std::make_unique<frmMain>();
    m_window->Form_Load();
    m_window->resize(1000, 640);
    m_window->show();
    InitDataFileSession(*m_window);
}

void tst_AccountsHome::cleanup()
{
    // The window goes first, while the data file it shows is still open.
    m_window.reset();
    FrmMainEnvironment::closeDataFile();
    Clock::reset();
}

void tst_AccountsHome::rangesOfADay_data()
{
    QTest::addColumn<QDate>("today");
    QTest::addColumn<QString>("ranges");
    QTest::newRow("15 January") << QDate(2026, 1, 15) << "2025-12-01 2025-12-31 2026-01-01 2026-01-31 2026-01-15";
    QTest::newRow("29 February") << QDate(2028, 2, 29) << "2028-01-01 2028-01-31 2028-02-01 2028-02-29 2028-02-29";
    // The month before has no 31st: the range must end on 28 February and not spill into March.
    QTest::newRow("31 March") << QDate(2027, 3, 31) << "2027-02-01 2027-02-28 2027-03-01 2027-03-31 2027-03-31";
    QTest::newRow("1 December") << QDate(2027, 12, 1) << "2027-11-01 2027-11-30 2027-12-01 2027-12-31 2027-12-01";
}

void tst_AccountsHome::rangesOfADay()
{
    QFETCH(QDate, today);
    QFETCH(QString, ranges);
    const HomeFigureRanges r = HomeFigureRangesFor(today);
    QStringList dates;
    for (const QDate &d : {r.lastMonthFrom, r.lastMonthTo, r.monthFrom, r.monthTo, r.today})
        dates << d.toString(Qt::ISODate);
    QCOMPARE(dates.join(QLatin1Char(' ')), ranges);
}

void tst_AccountsHome::figures_data()
{
    QTest::addColumn<QDate>("today");
    QTest::addColumn<QStringList>("figures");
    // The first figure is the balance up to today: 1000 + 900 + 100 - 30 + 7 - 5 = 1,972. This
    // month's income runs to the month's end, so the 11 of 31 January counts: 7 + 11 = 18. Today
    // has only the expense of 5.
    QTest::newRow("15 January") << QDate(2026, 1, 15)
                                << QStringList{"1,972.00", "400.00", "100.00", "30.00", "18.00", "5.00", "0.00", "5.00"};
    // Up to this day the balance goes on from 1,972: + 11 - 1000 + 3 - 2 = 984. The 50 of 1 March
    // lies outside both the balance and the month.
    QTest::newRow("29 February") << QDate(2028, 2, 29)
                                 << QStringList{"984.00", "400.00", "3.00", "0.00", "0.00", "2.00", "0.00", "2.00"};
}

void tst_AccountsHome::figures()
{
    QFETCH(QDate, today);
    QFETCH(QStringList, figures);
    // A minute before midnight, so that a figure reckoned by the time as well as the date would
    // show itself.
    Clock::setForTests(QDateTime(today, QTime(23, 59)));
    m_window->windowSwitch().GotoWindow(wtAccountManager, Variant::null(), Variant::null(), Variant::null(), false);
    m_window->windowSwitch().GotoWindow(wtFinanceOfTheDay, Variant::null(), Variant::null(), Variant::null(), false);
    QStringList shown;
    // The figures sit in the even-numbered labels from 2 to 16, in the order of the expected list.
    for (int i = 2; i <= 16; i += 2)
        shown << LabelTag(pane()->lblFTD(i));
    QCOMPARE(shown, figures);
    // Only the January row saves the picture; the other row would write over it under the same
    // name.
    if (today.month() == 1)
        savePicture(m_window->picWindow(wtFinanceOfTheDay), m_window->picWindow(wtFinanceOfTheDay)->size(),
                    "accounts_home.png");
}

// The chart and the figures share the balances they read while the pane is shown, never from
// one showing to the next.
void tst_AccountsHome::figuresFollowAWriteBetweenTwoShows()
{
    const auto shownFigures = [this] {
        m_window->windowSwitch().GotoWindow(wtAccountManager, Variant::null(), Variant::null(), Variant::null(), false);
        m_window->windowSwitch().GotoWindow(wtFinanceOfTheDay, Variant::null(), Variant::null(), Variant::null(), false);
        QStringList shown;
        for (int i = 2; i <= 16; i += 2)
            shown << LabelTag(pane()->lblFTD(i));
        return shown;
    };
    QCOMPARE(shownFigures(), (QStringList{"1,972.00", "400.00", "100.00", "30.00", "18.00", "5.00", "0.00", "5.00"}));
    const qint32 savings =
        gdbQdf->OpenRecordset(QStringLiteral("SELECT AccountNumber FROM Account WHERE AccountName='Everyday'"))
            ->Fields(0)
            .toLong();
    // An income of 28 dated today must move three figures at once: the balance from 1,972 to
    // 2,000, this month's income from 18 to 46 and today's income from 0 to 28.
    addFlow(savings, true, Clock::today(), 28);
    QCOMPARE(shownFigures(), (QStringList{"2,000.00", "400.00", "100.00", "30.00", "46.00", "5.00", "28.00", "5.00"}));
}

void tst_AccountsHome::anotherChartRedrawsTheCheckedOneDoesNot()
{
    m_window->windowSwitch().GotoWindow(wtFinanceOfTheDay, Variant::null(), Variant::null(), Variant::null(), false);
    const int before = pane()->chartDraws();
    // The item of the chart now drawn. Triggering it must leave both its check mark and the count
    // of draws as they are.
    MenuItem *checked = m_window->menuItem(QStringLiteral("mnuChartOfTheDayChartType"), lngChartOfTheDayType);
    QVERIFY(checked->Checked());
    checked->trigger();
    QCOMPARE(pane()->chartDraws(), before);
    // Chart 5 must not be the one checked at the start, or this trigger would redraw nothing and
    // the count below would not rise.
    m_window->menuItem(QStringLiteral("mnuChartOfTheDayChartType"), 5)->trigger();
    QCOMPARE(lngChartOfTheDayType, 5);
    QCOMPARE(pane()->chartDraws(), before + 1);
    QVERIFY(m_window->menuItem(QStringLiteral("mnuChartOfTheDayChartType"), 5)->Checked());
    QVERIFY(!checked->Checked());
    // A change through the chart view menu redraws the home chart of that definition only.
    QVERIFY(RedrawPaneChart(qdfCRSTARESCurrentLiabilities));
    // One draw came from choosing chart 5 and one from RedrawPaneChart, whose definition is that
    // of the chart now showing.
    QCOMPARE(pane()->chartDraws(), before + 2);
}

void tst_AccountsHome::reminderStaysHiddenWithoutCalendar()
{
    m_window->windowSwitch().GotoWindow(wtFinanceOfTheDay, Variant::null(), Variant::null(), Variant::null(), false);
    // isHidden() tells the widget's own state, whether or not the window around it is on the
    // screen, which isVisible() would not.
    QVERIFY(pane()->imgFTD(0)->isHidden());
    QVERIFY(pane()->lblFTD(17)->isHidden());
    QVERIFY(pane()->plcFTD(1)->isHidden());
    pane()->SetBillsDueReminderVisible(true);
    QVERIFY(!pane()->imgFTD(0)->isHidden());
    QVERIFY(!pane()->lblFTD(17)->isHidden());
    QVERIFY(!pane()->plcFTD(1)->isHidden());
}

void tst_AccountsHome::rightClickOnTheChartsViewPopsItsMenu()
{
    // A real click lands on the chart's view, inside the control.
    m_window->windowSwitch().GotoWindow(wtFinanceOfTheDay, Variant::null(), Variant::null(), Variant::null(), false);
    m_window->menuItem(QStringLiteral("mnuChartOfTheDayChartType"), 5)->trigger();
    QList<std::pair<qint32, QPoint>> menus;
    // Stands in for the real popup and records the chart's number and the place asked for, so that
    // no menu opens during the test.
    SetChartViewMenuPopup([&menus](qint32 number, const QPoint &at) { menus.append({number, at}); });
    // A QChartView is a scroll area, so its mouse events arrive at the viewport; a click sent to
    // the view itself would not take the path of a real one.
    QWidget *view = pane()->mscFTD(0)->findChild<QChartView *>()->viewport();
    const QPoint at(30, 40);
    QTest::mouseClick(view, Qt::LeftButton, {}, at);
    QVERIFY(menus.isEmpty());
    QTest::mouseClick(view, Qt::RightButton, {}, at);
    // Taken out before the compares: a failing one returns at once, and the function set above
    // refers to the local menus.
    SetChartViewMenuPopup({});
    QCOMPARE(menus.size(), qsizetype(1));
    QCOMPARE(menus.first().first, GetReservedChartReportSubTypeNumber(ChartOfTheDayAttribute(5)));
    QCOMPARE(menus.first().second, view->mapToGlobal(at));
}

// A new file has no balance and no flow: the chart of the day draws no bars or legend on an
// empty plot, it says so.
void tst_AccountsHome::aNewFilesChartSaysThereIsNothingToReport()
{
    // The book from init() has accounts and flows, so window and file are given up in the order
    // cleanup() uses, and both are built again on an empty file.
    m_window.reset();
    FrmMainEnvironment::closeDataFile();
    m_env.openNewDataFile(QStringLiteral("Empty.cwl"));
    SetGlobalRecordsets(true);
    m_window = std::make_unique<frmMain>();
    m_window->Form_Load();
    m_window->resize(1000, 640);
    m_window->show();
    InitDataFileSession(*m_window);
    m_window->windowSwitch().GotoWindow(wtFinanceOfTheDay, Variant::null(), Variant::null(), Variant::null(), false);
    // Assets and liabilities, and income and expenses over last month, the last 30 days and
    // this month.
    for (const qint32 type : {0, 1, 2, 3}) {
        // The type already chosen was drawn when the pane was shown, and triggering a checked item
        // draws nothing.
        if (type != lngChartOfTheDayType)
            m_window->menuItem(QStringLiteral("mnuChartOfTheDayChartType"), type)->trigger();
        ChartControl *chart = pane()->mscFTD(0);
        QCOMPARE(chart->ColumnCount(), 0);
        QCOMPARE(chart->shownNothingToDraw(), QStringLiteral("There is nothing to report in this date range."));
        QVERIFY(chart->legend()->isHidden());
    }
}

void tst_AccountsHome::layoutInTwips_data()
{
    QTest::addColumn<QSize>("box");
    QTest::addColumn<QStringList>("rects");   // plcFTD(0), mscFTD(0), lblFTD(0), lblFTD(2), lblFTD(15), imgFTD(0), plcFTD(1)
    // 5000 by 3000 lies below the least size of 7155 by 4530, so the places are those of the least
    // size: the labels end at 3360 + 3675 = 7035, which leaves 120 at the right.
    QTest::newRow("below the minimum") << QSize(5000, 3000)
                                       << QStringList{"120,120,3000,315",  "120,435,3000,3615", "3360,120,3675,2640",
                                                      "5475,240,1440,195", "3480,2445,1935,195", "3360,3120,435,435",
                                                      "3360,3675,2400,375"};
    // Both sides are 2000 above the least size. The chart takes all of it, 3000 to 5000 wide and
    // 3615 to 5615 high, while the labels, picture and button move right by 2000 and keep their
    // size and top.
    QTest::newRow("larger") << QSize(9155, 6530)
                            << QStringList{"120,120,5000,315",  "120,435,5000,5615", "5360,120,3675,2640",
                                           "7475,240,1440,195", "5480,2445,1935,195", "5360,3120,435,435",
                                           "5360,3675,2400,375"};
}

void tst_AccountsHome::layoutInTwips()
{
    QFETCH(QSize, box);
    QFETCH(QStringList, rects);
    const PaneLayoutBlock *block = pane()->layoutBlock();
    QCOMPARE(block->minimumSize(), QSizeF(7155, 4530));
    // The block is placed directly, without resizing the window, so the expected twips do not hang
    // on the window's frame or the screen.
    block->place(PaneWorkingSize(box.width(), box.height(), block->minimumSize()));
    const QStringList shown{rect(pane()->plcFTD(0)), rect(pane()->mscFTD(0)), rect(pane()->lblFTD(0)),
                            rect(pane()->lblFTD(2)), rect(pane()->lblFTD(15)), rect(pane()->imgFTD(0)),
                            rect(pane()->plcFTD(1))};
    QCOMPARE(shown, rects);
}

QTEST_MAIN(tst_AccountsHome)
#include "tst_accounts_home.moc"
