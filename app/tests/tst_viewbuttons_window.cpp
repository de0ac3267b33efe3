// The panes' view buttons in the loaded main window: the access key of each (Alt+V, "&View")
// drops the pane's view menu with the button held down, as a left press does, and the focus
// stays where it was; and the investment details pane's starting focus, with no box looking edited.
#include "investmentfixture.h"
#include "tst_frmmain_fixture.h"

#include "investments/accountitemdetails.h"
#include "investments/investmentmanager.h"
#include "shell/frmmain.h"
#include "shell/globals.h"

#include "plcmdbtnconstants.h"
#include "plcommandbutton.h"
#include "ui/grid.h"

#include <QApplication>
#include <QMenu>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

class TestViewButtonsWindow : public QObject, public InvestmentFixture {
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

    void accessKeyDropsTheViewMenu_data();
    void accessKeyDropsTheViewMenu();
    void investmentDetailsStartsOnRename();

private:
    void goTo(qint32 lngWindow, const Variant &para1 = Variant::null())
    {
        window->windowSwitch().GotoWindow(lngWindow, para1, Variant::null(), Variant::null(), false);
        QApplication::processEvents();
    }

    FrmMainEnvironment m_env;
    std::unique_ptr<frmMain> window;
    QList<QMenu *> popups;
    QList<qint32> statusWhileOpen;
    PLCommandButton *watched = nullptr;
    frmMain::PopupMenu previousPopup;
};

void TestViewButtonsWindow::init()
{
    m_env.reset();
    openInvestmentFile();
    strAppTitle = QStringLiteral("Coinwell");
    popups.clear();
    statusWhileOpen.clear();
    watched = nullptr;
    previousPopup = frmMain::setPopupMenu([this](QMenu *menu, const QPoint &) {
        popups << menu;
        statusWhileOpen << (watched ? watched->Status() : -1);
    });
    FrmMainEnvironment::showActiveWindow(window, QSize(1000, 650));
}

void TestViewButtonsWindow::cleanup()
{
    window.reset();
    frmMain::setPopupMenu(previousPopup);
    close();
}

void TestViewButtonsWindow::accessKeyDropsTheViewMenu_data()
{
    QTest::addColumn<qint32>("pane");
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("key");
    // Home's chart button drops the chart of the day's menu ("Chart of the &Day").
    QTest::newRow("home") << qint32(wtFinanceOfTheDay) << "plcFTD0" << int(Qt::Key_D);
    QTest::newRow("register") << qint32(wtAccountRegister) << "plcAR0" << int(Qt::Key_V);
    QTest::newRow("payment calendar") << qint32(wtPaymentCalendar) << "plcPC0" << int(Qt::Key_V);
    QTest::newRow("account manager") << qint32(wtAccountManager) << "plcAM0" << int(Qt::Key_V);
    QTest::newRow("investment manager") << qint32(wtInvestmentManager) << "plcIM0" << int(Qt::Key_V);
    QTest::newRow("payees and categories") << qint32(wtPayeesAndCategories) << "plcPAC0" << int(Qt::Key_V);
    QTest::newRow("budget") << qint32(wtBudget) << "plcBUD0" << int(Qt::Key_V);
}

void TestViewButtonsWindow::accessKeyDropsTheViewMenu()
{
    QFETCH(qint32, pane);
    QFETCH(QString, button);
    QFETCH(int, key);
    goTo(pane, pane == wtAccountRegister ? Variant::fromLong(CashA) : Variant::null());
    QCOMPARE(window->windowSwitch().lngCurrWindow(), pane);
    watched = window->findChild<PLCommandButton *>(button);
    QVERIFY(watched);
    QVERIFY(watched->isVisible());
    window->windowSwitch().RestoreWindowFocus();
    QWidget *focused = QApplication::focusWidget();
    QVERIFY(focused);
    // Home opens on its chart button, the pane's stop; elsewhere the view button takes no focus.
    QVERIFY(focused != watched || pane == wtFinanceOfTheDay);

    QTest::keyClick(window.get(), Qt::Key(key), Qt::AltModifier);

    QCOMPARE(popups.size(), qsizetype(1));
    QVERIFY(popups.first());
    QCOMPARE(statusWhileOpen, QList<qint32>{qint32(plcDown)});
    QCOMPARE(watched->Status(), qint32(plcUp));
    // The focus never left: what the key set off has run before it is checked.
    runWhatWasSetOff();
    QCOMPARE(QApplication::focusWidget(), focused);
}

void TestViewButtonsWindow::investmentDetailsStartsOnRename()
{
    exec(QStringLiteral("UPDATE AccountItem SET AccountItemCode = 'BTA', Comment = 'held long' WHERE AccountItemNumber = ?"),
         {Variant::fromLong(Beta)});
    // As a person gets there: the investment's row in the investment manager, then Details.
    goTo(wtInvestmentManager);
    auto *manager = dynamic_cast<InvestmentManager *>(window->pane(wtInvestmentManager));
    QVERIFY(manager);
    Grid *grid = manager->msgIM(1);
    int row = -1;
    for (int r = 0; r < grid->Rows() && row < 0; ++r) {
        if (grid->RowData(r) == Beta && manager->rowType(r) == ivrInvestment)
            row = r;
    }
    QVERIFY(row >= 0);
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->viewport()->mapFrom(grid, grid->cellRect(row, 0).center()));
    QTest::mouseClick(manager->cmdIM(1), Qt::LeftButton);
    QApplication::processEvents();

    QCOMPARE(window->windowSwitch().lngCurrWindow(), qint32(wtAccountItemDetails));
    auto *pane = dynamic_cast<AccountItemDetails *>(window->pane(wtAccountItemDetails));
    QVERIFY(pane);
    QCOMPARE(pane->cmdAID(0)->text(), QStringLiteral("Rename..."));
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(pane->cmdAID(0)));
    QCOMPARE(window->windowSwitch().focusMemory().LastFocusControl(wtAccountItemDetails),
             static_cast<QWidget *>(pane->cmdAID(0)));
    // No box looks as if it were being edited.
    QCOMPARE(pane->txtAID(0)->text(), QStringLiteral("BTA"));
    for (int i = 0; i < 4; ++i)
        QVERIFY2(!pane->txtAID(i)->hasSelectedText(), qPrintable(pane->txtAID(i)->objectName()));
}

QTEST_MAIN(TestViewButtonsWindow)
#include "tst_viewbuttons_window.moc"
