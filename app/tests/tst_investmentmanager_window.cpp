// The investment manager in the loaded main window, on the investment file: the view button
// (left press, the drop-down guard, right press, access key), the pane's focus memory (the
// control last focused comes back, the view button never keeps the focus), the right clicks on
// the grid and the chart, the Edit menu's separators as they show, and the names shown whole
// at 1280 by 900 and at the window's least size, the chart giving way.
#include "captionchecks.h"
#include "investmentfixture.h"
#include "tst_frmmain_fixture.h"

#include "investments/investmentmanager.h"
#include "reports/reservedchart.h"
#include "shell/frmmain.h"
#include "shell/globals.h"

#include "plcommandbutton.h"
#include "qdfchartenums.h"
#include "ui/chartcontrol.h"
#include "db/database.h"
#include "db/recordset.h"
#include "ui/grid.h"
#include "ui/picklist.h"
#include "ui/menuitem.h"
#include "ui/twipsgeometry.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTimer>

class TestInvestmentManagerWindow : public QObject, public InvestmentFixture {
    Q_OBJECT
private slots:
    void initTestCase() { m_env.setUp(); }
    void cleanupTestCase()
    {
        close();
        m_env.tearDown();
    }
    void init();
    void cleanup();

    void viewButtonDropsItsMenuOnLeftPressOnly();
    void paneRemembersItsFocusedControl();
    void viewButtonNeverKeepsTheFocus();
    void rightClickOnGridAndChart();
    void editMenuShowsAdjacentSeparators_data();
    void editMenuShowsAdjacentSeparators();
    void namesWholeWhereTheGridHasRoom_data();
    void namesWholeWhereTheGridHasRoom();
    void sellOpensOnTheRowsAccountsAndKeepsTheRow();

private:
    InvestmentManager *pane() const
    {
        return dynamic_cast<InvestmentManager *>(window->pane(wtInvestmentManager));
    }
    int rowOf(qint32 data, qint32 type) const;
    // The row's name uncut, from the file.
    QString fullName(int row) const;
    void goTo(qint32 lngWindow)
    {
        window->windowSwitch().GotoWindow(lngWindow, Variant::null(), Variant::null(), Variant::null(), false);
        QApplication::processEvents();
    }
    // The innermost widget of the chart at pos (in the chart's coordinates, which equal its
    // view's: the view fills the control from its top left).
    QWidget *chartPartAt(const QPoint &pos) const
    {
        QWidget *part = pane()->mscIM(0)->childAt(pos);
        return part ? part : pane()->mscIM(0);
    }
    QWidget *remembered() const { return window->windowSwitch().focusMemory().LastFocusControl(wtInvestmentManager); }

    FrmMainEnvironment m_env;
    std::unique_ptr<frmMain> window;
    QList<QMenu *> popups;
    qint32 viewStatusWhileOpen = -1;
    frmMain::PopupMenu previousPopup;
};

void TestInvestmentManagerWindow::init()
{
    m_env.reset();
    lngInvestmentViewType = 0;
    openInvestmentFile();
    strAppTitle = QStringLiteral("Coinwell");
    popups.clear();
    previousPopup = frmMain::setPopupMenu([this](QMenu *menu, const QPoint &) {
        popups << menu;
        viewStatusWhileOpen = pane()->plcIM(0)->Status();
    });
    FrmMainEnvironment::showActiveWindow(window, QSize(1000, 650));
    if (QTest::currentTestFailed())
        return;
    goTo(wtInvestmentManager);
    QVERIFY(pane());
    // The tests drive the drop-down guard's ticks themselves.
    window->tmrQd(0)->stop();
}

void TestInvestmentManagerWindow::cleanup()
{
    window.reset();
    frmMain::setPopupMenu(previousPopup);
    SetChartViewMenuPopup({});
    close();
}

int TestInvestmentManagerWindow::rowOf(qint32 data, qint32 type) const
{
    const Grid *g = pane()->msgIM(1);
    for (int r = 0; r < g->Rows(); ++r) {
        if (g->RowData(r) == data && pane()->rowType(r) == type)
            return r;
    }
    return -1;
}

void TestInvestmentManagerWindow::viewButtonDropsItsMenuOnLeftPressOnly()
{
    PLCommandButton *view = pane()->plcIM(0);
    const auto press = [view](Qt::MouseButton button) {
        QTest::mousePress(view, button, {}, QPoint(5, 5));
        QTest::mouseRelease(view, button, {}, QPoint(5, 5));
    };
    press(Qt::RightButton);
    QCOMPARE(popups.size(), qsizetype(0));
    press(Qt::LeftButton);
    QCOMPARE(popups, QList<QMenu *>{pane()->mnuInvestmentView()});
    // Held down while its menu is open, up again once it closed.
    QCOMPARE(viewStatusWhileOpen, qint32(plcDown));
    QCOMPARE(view->Status(), qint32(plcUp));
    // The press that closed the menu only closes it.
    window->tmrQd(0)->stop();
    press(Qt::LeftButton);
    QCOMPARE(popups.size(), qsizetype(1));
    press(Qt::LeftButton);
    QCOMPARE(popups.size(), qsizetype(2));
    // After the guard's ticks the access key (Alt+V, "&View:") drops it again.
    window->tmrQd(0)->stop();
    window->tmrQd_Timer(0);
    window->tmrQd_Timer(0);
    pane()->msgIM(1)->setFocus();
    QTest::keyClick(window.get(), Qt::Key_V, Qt::AltModifier);
    QCOMPARE(popups.size(), qsizetype(3));
}

void TestInvestmentManagerWindow::paneRemembersItsFocusedControl()
{
    // Each control that takes the focus becomes the pane's remembered one; coming back to the
    // pane gives it the focus again.
    for (QWidget *control : {static_cast<QWidget *>(pane()->cmdIM(1)), static_cast<QWidget *>(pane()->msgIM(1))}) {
        control->setFocus(Qt::MouseFocusReason);
        QTRY_VERIFY(control->hasFocus());
        QCOMPARE(remembered(), control);
        goTo(wtFinanceOfTheDay);
        QVERIFY(!control->hasFocus());
        goTo(wtInvestmentManager);
        QTRY_VERIFY2(control->hasFocus(), qPrintable(control->objectName()));
    }
    // The chart acts on no key, so a click on it takes no focus: the control that had the focus
    // keeps it and is the one remembered over a switch.
    pane()->cmdIM(1)->setFocus();
    QTRY_VERIFY(pane()->cmdIM(1)->hasFocus());
    QWidget *chartView = chartPartAt(QPoint(20, 20));
    QTest::mouseClick(chartView, Qt::LeftButton, {}, QPoint(20, 20));
    QVERIFY(pane()->cmdIM(1)->hasFocus());
    QCOMPARE(remembered(), static_cast<QWidget *>(pane()->cmdIM(1)));
    goTo(wtFinanceOfTheDay);
    goTo(wtInvestmentManager);
    QTRY_VERIFY(pane()->cmdIM(1)->hasFocus());
}

void TestInvestmentManagerWindow::viewButtonNeverKeepsTheFocus()
{
    pane()->cmdIM(1)->setFocus();
    QTRY_VERIFY(pane()->cmdIM(1)->hasFocus());
    pane()->plcIM(0)->setFocus();
    QTRY_VERIFY(pane()->cmdIM(1)->hasFocus());
    QCOMPARE(remembered(), static_cast<QWidget *>(pane()->cmdIM(1)));
    // A press drops the menu and leaves the focus where it was.
    QTest::mousePress(pane()->plcIM(0), Qt::LeftButton, {}, QPoint(5, 5));
    QTest::mouseRelease(pane()->plcIM(0), Qt::LeftButton, {}, QPoint(5, 5));
    QCOMPARE(popups.size(), qsizetype(1));
    runWhatWasSetOff();
    QVERIFY(pane()->cmdIM(1)->hasFocus());
}

void TestInvestmentManagerWindow::rightClickOnGridAndChart()
{
    Grid *g = pane()->msgIM(1);
    const auto rightClickRow = [g](int row) {
        QTest::mouseClick(g->viewport(), Qt::RightButton, {}, g->viewport()->mapFrom(g, g->cellRect(row, 0).center()));
    };
    // An investment row: selected, the Edit menu pops up built as a popup (no item 0).
    const int beta = rowOf(Beta, ivrInvestment);
    rightClickRow(beta);
    QCOMPARE(g->Row(), beta);
    QCOMPARE(popups, QList<QMenu *>{window->mnuEdit()});
    QCOMPARE(pane()->currRowData(), qint32(Beta));
    // After the popup the menu bar's Edit menu is built again, item 0 included.
    QVERIFY(window->menuItem(QStringLiteral("mnuIME"), 0)->Visible());
    // A total row is selected but shows no menu.
    const int total = rowOf(BrokerA, ivrAccountTotal);
    rightClickRow(total);
    QCOMPARE(g->Row(), total);
    QCOMPARE(popups.size(), qsizetype(1));

    // The chart opens the chart view menu of the portfolio definition.
    QList<qint32> charts;
    SetChartViewMenuPopup([&charts](qint32 number, const QPoint &) { charts << number; });
    // Where a person clicks: on the chart's view, not on the control around it.
    QTest::mouseClick(chartPartAt(QPoint(20, 20)), Qt::RightButton, {}, QPoint(20, 20));
    const qint32 portfolio = GetReservedChartReportSubTypeNumber(qdfCRSTARESPortfolioValue);
    QCOMPARE(charts, QList<qint32>{portfolio});
    QCOMPARE(lngCurrChartReportSubTypeNumber, portfolio);
    QTest::mouseClick(chartPartAt(QPoint(20, 20)), Qt::LeftButton, {}, QPoint(20, 20));
    QCOMPARE(charts.size(), qsizetype(1));
}

// Edit > Sell on Broker A's Beta opens the sale on Broker A, paid into its cash account, every
// shown caption with an access key; once the sale is made the grid keeps Beta's row, so the next
// command acts on it again.
void TestInvestmentManagerWindow::sellOpensOnTheRowsAccountsAndKeepsTheRow()
{
    Grid *g = pane()->msgIM(1);
    const int beta = rowOf(Beta, ivrInvestment);
    QVERIFY(beta >= 0);
    QCOMPARE(pane()->rowAccountNumber(beta), qint32(BrokerA));
    g->setFocus(Qt::TabFocusReason);
    g->setRow(beta);
    QCOMPARE(pane()->currRowData(), qint32(Beta));
    const auto sales = [] {
        std::unique_ptr<db::Recordset> rs = gdbQdf->OpenRecordset(
            QStringLiteral("SELECT COUNT(*) FROM TransactionRecord WHERE TransactionType=? AND AccountItemNumber=?"),
            {Variant::fromLong(qdfTTSell), Variant::fromLong(Beta)});
        return rs->Fields(0).toLong();
    };
    const long before = sales();

    QString account, cash;
    QStringList unkeyed;
    int ticks = 0;
    QTimer watch;
    connect(&watch, &QTimer::timeout, &watch, [&] {
        auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        if (++ticks > 3000 || dialog->objectName() != QLatin1String("frmEditTransaction")) {
            if (auto *box = qobject_cast<QMessageBox *>(dialog))
                unkeyed << QStringLiteral("a message: ") + box->text();
            dialog->reject();
            return;
        }
        // Typed into once it is shown and has the keyboard, as a person would.
        if (!account.isNull() || !dialog->isActiveWindow())
            return;
        account = dialog->findChild<PickList *>(QStringLiteral("cboET(0)"))->Text();
        cash = dialog->findChild<PickList *>(QStringLiteral("cboET(3)"))->Text();
        for (QLabel *label : dialog->findChildren<QLabel *>()) {
            if (label->isVisible() && label->buddy() == nullptr && label->text().endsWith(QLatin1Char(':')))
                unkeyed << label->text();
            else if (label->isVisible() && label->buddy() && !label->text().contains(QLatin1Char('&')))
                unkeyed << label->text();
        }
        for (const auto &[box, text] : {std::pair{"txtET(3)", "1"}, std::pair{"txtET(4)", "5"}}) {
            auto *field = dialog->findChild<QLineEdit *>(QString::fromLatin1(box));
            field->setFocus(Qt::TabFocusReason);
            QTest::keyClicks(field, QString::fromLatin1(text));
        }
        QTest::mouseClick(dialog->findChild<QPushButton *>(QStringLiteral("cmdOK")), Qt::LeftButton);
    });
    watch.start(10);
    window->menuItem(QStringLiteral("mnuIME"), 5)->trigger();
    watch.stop();
    QCOMPARE(account, QStringLiteral("Broker A"));
    QCOMPARE(cash, QStringLiteral("Cash A"));
    QVERIFY2(unkeyed.isEmpty(), qPrintable(unkeyed.join(QLatin1String(", "))));
    QCOMPARE(sales(), before + 1);
    QCOMPARE(g->Row(), rowOf(Beta, ivrInvestment));
    QCOMPARE(pane()->currRowData(), qint32(Beta));
    QCOMPARE(pane()->currRowType(), qint32(ivrInvestment));
}

void TestInvestmentManagerWindow::editMenuShowsAdjacentSeparators_data()
{
    QTest::addColumn<QList<qint32>>("activities");   // what the investment's type allows
    QTest::addColumn<QString>("shown");               // the popup's entries top to bottom, "-" a separator
    QTest::newRow("no activity") << QList<qint32>{}
                                 << "&Details - - &Update Price... &Split Shares... - &Rename... D&elete";
    QTest::newRow("only share splits") << QList<qint32>{qdfTTSplitShares}
                                       << "&Details - - &Update Price... &Split Shares... - &Rename... D&elete";
    QTest::newRow("buy and sell") << QList<qint32>{qdfTTBuy, qdfTTSell}
                                  << "&Details - &Buy Se&ll - &Update Price... &Split Shares... - &Rename... D&elete";
}

void TestInvestmentManagerWindow::editMenuShowsAdjacentSeparators()
{
    QFETCH(QList<qint32>, activities);
    // Gamma gets a type of its own that allows exactly the activities of the row.
    exec(QStringLiteral("INSERT INTO AccountItemType (AccountItemTypeNumber, AccountItemTypeName, BasicAccountType, "
                        "AccountItemTypeAttr) VALUES (90, 'Plain', 2, 0)"),
         {});
    for (qint32 t : activities)
        exec(QStringLiteral("INSERT INTO AccountItemTransactionType (AccountItemTypeNumber, TransactionType) "
                            "VALUES (90, ?)"),
             {Variant::fromLong(t)});
    exec(QStringLiteral("UPDATE AccountItem SET AccountItemTypeNumber=90 WHERE AccountItemNumber=?"),
         {Variant::fromLong(Gamma)});
    pane()->SetInvestmentViewType(1, 1, 0);
    QStringList shown;
    frmMain::setPopupMenu([&shown](QMenu *menu, const QPoint &) {
        // What the person sees: the entries the menu lays out, separators included.
        menu->ensurePolished();
        menu->adjustSize();
        for (QAction *a : menu->actions()) {
            if (a->isVisible() && !menu->actionGeometry(a).isEmpty())
                shown << (a->isSeparator() ? QStringLiteral("-") : a->text());
        }
    });
    Grid *g = pane()->msgIM(1);
    const int row = rowOf(Gamma, ivrInvestment);
    QVERIFY(row >= 0);
    QTest::mouseClick(g->viewport(), Qt::RightButton, {}, g->viewport()->mapFrom(g, g->cellRect(row, 0).center()));
    QTEST(shown.join(QLatin1Char(' ')), "shown");
}

QString TestInvestmentManagerWindow::fullName(int row) const
{
    const db::Params data{Variant::fromLong(pane()->msgIM(1)->RowData(row))};
    const auto text = [&data](const char *sql) {
        return gdbQdf->OpenRecordset(QString::fromLatin1(sql), data)->Fields(0).toString();
    };
    switch (pane()->rowType(row)) {
    case ivrInvestment:
        return text("SELECT AccountItemName FROM AccountItem WHERE AccountItemNumber=?");
    case ivrAccount:
    case ivrCashAccount:
        return text("SELECT AccountName FROM Account WHERE AccountNumber=?");
    case ivrAccountTotal:
        return QStringLiteral("Total Account Value");
    default:
        return QStringLiteral("Cash Balance");
    }
}

void TestInvestmentManagerWindow::namesWholeWhereTheGridHasRoom_data()
{
    QTest::addColumn<QSize>("size");   // the window's; empty: its least
    QTest::newRow("1280 by 900") << QSize(1280, 900);
    QTest::newRow("the least size") << QSize();
}

void TestInvestmentManagerWindow::namesWholeWhereTheGridHasRoom()
{
    QFETCH(QSize, size);
    const QString name = QStringLiteral("Northwind Traders Holding Group");
    exec(QStringLiteral("UPDATE AccountItem SET AccountItemName=? WHERE AccountItemNumber=?"),
         {Variant(name), Variant::fromLong(Beta)});
    window->resize(size.isEmpty() ? window->minimumSize() : size);
    QApplication::processEvents();
    pane()->SetInvestmentViewType(0, 1, 0);
    QApplication::processEvents();
    Grid *g = pane()->msgIM(1);
    const int beta = rowOf(Beta, ivrInvestment);
    QVERIFY(beta >= 0);
    // Every column shows: the grid does not scroll sideways.
    QCOMPARE(g->horizontalScrollBar()->maximum(), 0);
    for (int row = 0; row < g->Rows(); ++row)
        QCOMPARE(g->TextMatrix(row, 0), fullName(row));
    QCOMPARE(g->TextMatrix(beta, 0), name);
    // On a common screen the chart keeps its own width.
    if (!size.isEmpty())
        QCOMPARE(TwipsGeometry::of(pane()->mscIM(0))->Width(), 5715.0);
    const QStringList touching =
        CaptionChecks::touchingGridTexts(g) + CaptionChecks::touchingGridTexts(pane()->msgIM(0)) +
        CaptionChecks::clippedGridTexts(g) + CaptionChecks::clippedGridTexts(pane()->msgIM(0));
    QVERIFY2(touching.isEmpty(), qPrintable(touching.join(QStringLiteral("; "))));
}

QTEST_MAIN(TestInvestmentManagerWindow)
#include "tst_investmentmanager_window.moc"
