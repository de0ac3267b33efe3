// The register's events as the loaded main window wires them: the edit area is made with the
// window's menus and focus memory, a double-click begins an edit that leaving the pane cancels,
// a right-click pops the window's Edit menu through its popup seam, and the side button reaches
// the window switch.
#include "tst_frmmain_fixture.h"

#include "shell/currentaccount.h"
#include "shell/datafileopen.h"
#include "shell/titlestrip.h"
#include "register/editarea.h"
#include "views/registerpane.h"

#include "ui/grid.h"
#include "ui/menuitem.h"
#include "ui/messageboxscript.h"
#include "ui/modaldialogs.h"
#include "ui/returnpressesbutton.h"
#include "ui/settingsstore.h"

#include "shell/globals.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>

#include <QMenu>
#include <QPushButton>
#include <QTest>

// Drives a real main window with simulated clicks and keys, over one data file that lasts for the
// whole run. The run's setup opens that file, adds a checking account and puts test handlers in
// the window's static hooks; each test then gets a fresh window already switched to that account's
// register. Results are read from the window switch, the recorded popups, the focus widget and the
// global RegisterEditState. Windows are rebuilt between tests but the file is not, so a
// transaction stored by one test is there for those after it.
class tst_RegisterEventsWindow : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void editAreaMadeWithWindowServices();
    void doubleClickBeginsEditThatLeavingPaneCancels();
    void rightClickPopsWindowEditMenu();
    void detailsButtonSwitchesWindow();
    void dialogButtonGivesTheFocusBackWhereItWasPressed_data();
    void dialogButtonGivesTheFocusBackWhereItWasPressed();
    void titleIconIsAccountTypesAgainAfterAnotherPane();
    void searchShortcutsFollowRowsLastSearchAndPane();

private:
    // The number comes back through the Variant whose address is passed, and the tests use it to
    // open the account's register.
    static qint32 addAccount(qint32 accountType, const QString &name)
    {
        Variant number;
        Qdf().ModifyAccountTableRecord(qdfMTRTNew, gdbQdf.get(), grecAccount.get(), &number, accountType, Variant(name));
        return number.toLong();
    }
    // The cast gives null for a pane of another type, and grid() and at() use the result
    // unchecked, so call them only once the register pane exists.
    RegisterPane *pane() const { return dynamic_cast<RegisterPane *>(m_window->pane(wtAccountRegister)); }
    Grid *grid() const { return pane()->msgAR(0); }
    // Clicks are sent to the viewport, so the cell's centre is converted from the grid's
    // coordinates to the viewport's.
    QPoint at(int row) const { return grid()->viewport()->mapFrom(grid(), grid()->cellRect(row, 1).center()); }
    qint32 currentWindow() const { return m_window->windowSwitch().lngCurrWindow(); }

    FrmMainEnvironment m_env;
    std::unique_ptr<frmMain> m_window;
    std::unique_ptr<MessageBoxScript> m_boxes;
    frmMain::PopupMenu m_previousPopup;
    // Each popup's menu, and whether Cut showed meanwhile (it does not in the popup form).
    QList<std::pair<QMenu *, bool>> m_popups;
    qint32 m_account = 0;
};

void tst_RegisterEventsWindow::initTestCase()
{
    m_env.setUp();
    m_env.openNewDataFile();
    SetGlobalRecordsets(true);
    m_account = addAccount(qdfATChecking, QStringLiteral("Everyday"));
    ReturnPressesButton::install();
    // The close hook does nothing during the run, so discarding a test's window does not close the
    // shared file through it; cleanupTestCase closes the file itself.
    frmMain::setCloseDataFile([] {});
    // Records the popup instead of showing it, so no menu waits for input. Cut's visibility has to
    // be read here, during the call, because it is back to its menu bar state afterwards.
    m_previousPopup = frmMain::setPopupMenu([this](QMenu *menu, const QPoint &) {
        m_popups.append({menu, m_window->menuItem(QStringLiteral("mnuWDE"), 1)->Visible()});
    });
}

void tst_RegisterEventsWindow::cleanupTestCase()
{
    // The handler captures this object, so it must not stay installed beyond the run.
    frmMain::setPopupMenu(m_previousPopup);
    frmMain::setCloseDataFile({});
    FrmMainEnvironment::closeDataFile();
    m_env.tearDown();
}

void tst_RegisterEventsWindow::init()
{
    // The old settings go before the window is built, and the backup reminder is turned off after
    // the removal, which would otherwise delete that value too.
    QFile::remove(m_env.settingsPath());
    SettingsStore::write(QStringLiteral("General"), QStringLiteral("RemindToBackupOnClose"), QStringLiteral("False"));
    m_boxes = std::make_unique<MessageBoxScript>();
    // The current account and the edit state are globals that outlive a window, so they are reset
    // before the next one loads.
    SetCurrentAccount(0, false);
    RegisterEditState = 0;
    m_popups.clear();
    m_window = std::make_unique<frmMain>();
    m_window->Form_Load();
    m_window->show();
    m_window->windowSwitch().GotoWindow(wtAccountRegister, Variant::fromLong(m_account), Variant::null(),
                                        Variant::null(), false);
    QCOMPARE(currentWindow(), qint32(wtAccountRegister));
}

void tst_RegisterEventsWindow::cleanup()
{
    // Clears an edit that a failed test may have left open before the window goes. The message box
    // script is released last, so it still exists while the window is destroyed.
    RegisterEditState = 0;
    m_window.reset();
    m_boxes.reset();
}

void tst_RegisterEventsWindow::editAreaMadeWithWindowServices()
{
    TransactionEditArea *area = m_window->registerEditArea();
    QVERIFY(area);
    // Addresses are compared: the edit area must share the window's own objects, not hold equal
    // copies.
    QCOMPARE(area->menus, &m_window->menus());
    QCOMPARE(area->focusMemory, &m_window->windowSwitch().focusMemory());
    QVERIFY(area->rebuildEditMenu);
}

void tst_RegisterEventsWindow::doubleClickBeginsEditThatLeavingPaneCancels()
{
    // The last row is the blank one, which is why the double-click gives the state for a new
    // transaction and not for an edit.
    const int blank = grid()->Rows() - 1;
    QTest::mouseClick(grid()->viewport(), Qt::LeftButton, {}, at(blank));
    QTest::mouseDClick(grid()->viewport(), Qt::LeftButton, {}, at(blank));
    QCOMPARE(RegisterEditState, qint32(qdfMTRTNew));

    m_window->windowSwitch().GotoWindow(wtAccountManager, Variant::null(), Variant::null(), Variant::null(), false);
    QCOMPARE(currentWindow(), qint32(wtAccountManager));
    QCOMPARE(RegisterEditState, 0);
}

void tst_RegisterEventsWindow::rightClickPopsWindowEditMenu()
{
    QTest::mouseClick(grid()->viewport(), Qt::RightButton, {}, at(grid()->Rows() - 1));
    QCOMPARE(m_popups.size(), 1);
    QCOMPARE(m_popups[0].first, m_window->mnuEdit());
    QCOMPARE(m_popups[0].second, false);
    // The menu bar's Edit menu again once the popup has closed.
    QCOMPARE(m_window->menuItem(QStringLiteral("mnuWDE"), 1)->Visible(), true);
}

void tst_RegisterEventsWindow::detailsButtonSwitchesWindow()
{
    QTest::mouseClick(pane()->cmdAR(0), Qt::LeftButton);
    QCOMPARE(currentWindow(), qint32(wtAccountDetails));
    // The account travels as the first window parameter.
    QCOMPARE(m_window->windowSwitch().windowPara(wtAccountDetails).para1.toLong(), m_account);
}

void tst_RegisterEventsWindow::dialogButtonGivesTheFocusBackWhereItWasPressed_data()
{
    QTest::addColumn<int>("press");   // 0 Space, 1 Return, 2 a mouse click
    QTest::addColumn<bool>("backOnButton");
    QTest::newRow("Space") << 0 << true;
    QTest::newRow("Return") << 1 << true;
    QTest::newRow("mouse click") << 2 << false;
}

// Balance... reached by Tab and pressed from the keyboard has the focus again once its dialog is
// cancelled, as any dialog gives it back to the control that opened it; clicked with the mouse it
// hands the focus back to the control the pane had last (the grid).
void tst_RegisterEventsWindow::dialogButtonGivesTheFocusBackWhereItWasPressed()
{
    QFETCH(int, press);
    QFETCH(bool, backOnButton);
    // Qt reports a focus widget only while a window of the application is active.
    m_window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
    // Both kinds of press start from the grid, so it is the known last control that the mouse case
    // must return to.
    grid()->setFocus(Qt::TabFocusReason);
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(grid()));
    QPushButton *balance = pane()->cmdAR(1);
    QVERIFY(balance->isVisible());
    int shown = 0;
    // Answers the dialog as not balanced. The count proves that it opened; without it the keyboard
    // rows would pass on a button that did nothing, since the focus is already there.
    ScopedDialog cancelled(QStringLiteral("frmBalance"), [&](const QVariantMap &, QWidget *) {
        ++shown;
        return QVariantMap{{QStringLiteral("Balanced"), false}};
    });
    if (press == 2) {
        QTest::mouseClick(balance, Qt::LeftButton);
    } else {
        balance->setFocus(Qt::TabFocusReason);
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(balance));
        QTest::keyClick(balance, press == 0 ? Qt::Key_Space : Qt::Key_Return);
    }
    QCOMPARE(shown, 1);
    QCOMPARE(QApplication::focusWidget(), backOnButton ? static_cast<QWidget *>(balance) : grid());
    QCOMPARE(RegisterEditState, 0);
}

void tst_RegisterEventsWindow::titleIconIsAccountTypesAgainAfterAnotherPane()
{
    TitleStrip *strip = m_window->picToolbar();
    const QImage accountIcon = strip->imgTB(0)->pixmap().toImage();
    QVERIFY(!strip->iconKey().isEmpty());
    // Picture 0 goes with the account type's icon, while another pane's picture is its window
    // number plus one.
    QCOMPARE(strip->iconPicture(), 0);

    m_window->windowSwitch().GotoWindow(wtFinanceOfTheDay, Variant::null(), Variant::null(), Variant::null(), false);
    QCOMPARE(strip->iconPicture(), wtFinanceOfTheDay + 1);
    // The drawn image is compared as well, so a changed number without a redrawn icon fails.
    QVERIFY(strip->imgTB(0)->pixmap().toImage() != accountIcon);
    m_window->windowSwitch().GotoWindow(wtAccountRegister, Variant::fromLong(m_account), Variant::null(),
                                        Variant::null(), false);
    QCOMPARE(strip->iconPicture(), 0);
    QCOMPARE(strip->imgTB(0)->pixmap().toImage(), accountIcon);
}

// Ctrl+F and F3 are the items' own shortcuts: their enabled state must follow the register
// without the Edit menu being opened in between.
void tst_RegisterEventsWindow::searchShortcutsFollowRowsLastSearchAndPane()
{
    MenuItem *find = m_window->menuItem(QStringLiteral("mnuWDE"), 5);
    MenuItem *findNext = m_window->menuItem(QStringLiteral("mnuWDE"), 6);
    QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
    // Setting the focus on a grid that already has it would raise no focus event, hence the detour
    // through the button.
    const auto moveFocus = [this] {
        pane()->cmdAR(0)->setFocus();
        grid()->setFocus();
        QApplication::processEvents();
    };
    // The search condition is a global, cleared here and at the end. The next check needs an empty
    // register, so no earlier test may store a transaction.
    strFundFindCondition.clear();
    moveFocus();
    QVERIFY(!find->Enabled());   // only the blank row

    const int blank = grid()->Rows() - 1;
    QTest::mouseClick(grid()->viewport(), Qt::LeftButton, {}, at(blank));
    QTest::mouseDClick(grid()->viewport(), Qt::LeftButton, {}, at(blank));
    QCOMPARE(RegisterEditState, qint32(qdfMTRTNew));
    pane()->txtARTE(5)->setText(QStringLiteral("10.00"));
    m_window->registerEditArea()->EndTransactionEdit(false, true, 0);
    // If storing is refused, the edit state stays set and the last message box text explains the
    // failure.
    QVERIFY2(RegisterEditState == 0, qPrintable(m_boxes->lastText()));
    moveFocus();
    QVERIFY(find->Enabled());
    // A row is enough for Find, but Find Next also needs an earlier search, which the assignment
    // below stands in for.
    QVERIFY(!findNext->Enabled());

    strFundFindCondition = QStringLiteral(" AND Total > 0");
    moveFocus();
    QVERIFY(findNext->Enabled());

    m_window->windowSwitch().GotoWindow(wtAccountManager, Variant::null(), Variant::null(), Variant::null(), false);
    QApplication::processEvents();
    // The row and the condition both still exist, so only leaving the register can have disabled
    // the items.
    QVERIFY(!find->Enabled());
    QVERIFY(!findNext->Enabled());
    strFundFindCondition.clear();
}

// Runs the test slots in the order they are declared, which the search test's empty register
// depends on.
QTEST_MAIN(tst_RegisterEventsWindow)
#include "tst_registerevents_window.moc"
