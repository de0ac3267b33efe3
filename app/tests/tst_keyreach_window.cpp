// The keyboard in the loaded main window, pane by pane: Tab and Shift+Tab go round every control
// of the register, the payees and categories, the reports list and a chart (the rows of tab-like
// buttons being one stop each, whose buttons the arrow keys reach), every button stop shows that
// it has the focus and acts on Space and Return as a click does, and the access keys of a pane
// leave the menu bar's to the menu bar.
#include "geometrychecks.h"
#include "investmentfixture.h"
#include "tst_frmmain_fixture.h"

#include "payees/pacpane.h"
#include "reports/chartreportdetailspane.h"
#include "register/editarea.h"
#include "reports/chartreportlistpane.h"
#include "shell/datafileopen.h"
#include "shell/frmmain.h"
#include "shell/globals.h"
#include "views/registerpane.h"

#include "clsqdf.h"
#include "plcmdbtnconstants.h"
#include "plcommandbutton.h"
#include "ui/chartcontrol.h"
#include "ui/clock.h"
#include "ui/contextmenukeys.h"
#include "ui/grid.h"
#include "ui/reporttextbox.h"
#include "ui/settingsstore.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>

namespace {

using LayoutChecks::nameOf;

constexpr qint32 kChecking = 20;
constexpr qint32 kPayee = 7;
constexpr qint32 kCategory = 1001;

QString focusName()
{
    return nameOf(QApplication::focusWidget());
}

// The letter after a single "&" of a caption, lower case; empty without one.
QString accessKeyOf(const QString &caption)
{
    for (qsizetype i = 0; i + 1 < caption.size(); ++i) {
        if (caption.at(i) != QLatin1Char('&'))
            continue;
        if (caption.at(i + 1) == QLatin1Char('&')) {
            ++i;
            continue;
        }
        return caption.mid(i + 1, 1).toLower();
    }
    return QString();
}

// How the pane is set up before its round: the register's edit open or not, in forms or in the
// grid, and the group of the reports list (My Favorites with one favourite or none).
enum Setup { Idle, TypingInForms, TypingInGrid, Favourites, NoFavourites, TransferInForms };

}  // namespace

class TestKeyReachWindow : public QObject, public InvestmentFixture {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        m_env.setUp();
        // As the program's start does: the Menu key and Shift+F10 open the focused control's menu.
        ContextMenuKeys::install();
    }
    void cleanupTestCase()
    {
        close();
        m_env.tearDown();
    }
    void init();
    void cleanup();

    void tabGoesRoundThePaneBothWays_data();
    void tabGoesRoundThePaneBothWays();
    void buttonStopsActOnSpaceAndReturn_data();
    void buttonStopsActOnSpaceAndReturn();
    void paneAccessKeysLeaveTheMenusAlone_data();
    void paneAccessKeysLeaveTheMenusAlone();
    void altEOpensTheEditMenuWhileATransactionIsTyped();
    void everyMenuGivesEachItemItsOwnAccessKey_data();
    void everyMenuGivesEachItemItsOwnAccessKey();
    void namesTheUserChoseGetFreeAccessKeys();
    void returnOnARegisterRowOpensItForEditing();
    void menuKeysOpenTheFocusedControlsMenu_data();
    void menuKeysOpenTheFocusedControlsMenu();

private:
    void showPane(qint32 pane, qint32 record, Setup setup);
    QWidget *box(qint32 pane) const { return m_window->pane(pane)->box(); }
    RegisterPane *registerPane() const { return dynamic_cast<RegisterPane *>(m_window->pane(wtAccountRegister)); }

    // The controls that key reaches from the focus, one press at a time, up to the press that
    // comes back to where it began; the start first. Empty when it never comes back.
    static QList<QWidget *> round(Qt::KeyboardModifiers modifiers)
    {
        QWidget *start = QApplication::focusWidget();
        QList<QWidget *> reached{start};
        for (int press = 0; press < 60; ++press) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, modifiers);
            QWidget *now = QApplication::focusWidget();
            if (now == start)
                return reached;
            reached << now;
        }
        qWarning().noquote() << "never back to" << nameOf(start) << "; the last reached:" << nameOf(reached.last());
        return {};
    }

    FrmMainEnvironment m_env;
    std::unique_ptr<frmMain> m_window;
};

void TestKeyReachWindow::init()
{
    m_env.reset();
    SettingsStore::write(QStringLiteral("General"), QStringLiteral("RemindToBackupOnClose"), QStringLiteral("False"));
    openInvestmentFile();
    addAccount(kChecking, qdfATChecking, QStringLiteral("Checking"));
    addPayee(kPayee, QStringLiteral("Grocer"));
    // A category, so that the categories list has a row for its commands.
    addCategory(kCategory, qdfCTExpense, QStringLiteral("Food"));
    strAppTitle = QStringLiteral("Coinwell");
}

void TestKeyReachWindow::cleanup()
{
    closeMainWindow(m_window);
    close();
}

void TestKeyReachWindow::showPane(qint32 pane, qint32 record, Setup setup)
{
    SettingsStore::write(QStringLiteral("TransactionView"), QStringLiteral("ShowTransactionEditArea"),
                         setup == TypingInGrid ? QStringLiteral("False") : QStringLiteral("True"));
    if (setup == Favourites || setup == NoFavourites)
        SettingsStore::write(QStringLiteral("ChartReport"), QStringLiteral("ChartReportType"),
                             QString::number(qdfCRTMyFavorites));
    FrmMainEnvironment::showSessionWindow(m_window, QSize(1000, 740));
    if (QTest::currentTestFailed())
        return;
    if (setup == Favourites) {
        Variant n;
        Qdf().ModifyChartReportSubTypeTableRecord(qdfMTRTNew, gdbQdf.get(), grecChartReportSubType.get(), &n, 1,
                                                  qdfCRTMyFavorites, Variant(QStringLiteral("Mine")), qdfCORTChart,
                                                  qdfCHTBar, Variant(true), Variant(QStringLiteral("Spending")),
                                                  qdfDRTAllDates);
    }
    m_window->windowSwitch().GotoWindow(pane, record ? Variant::fromLong(record) : Variant::null(), Variant::null(),
                                        Variant::null(), false);
    QCOMPARE(m_window->windowSwitch().lngCurrWindow(), pane);
    m_window->windowSwitch().RestoreWindowFocus();
    if (setup == TransferInForms) {
        // The activity strip's Transfer ("&3 Transfer"), as a person chooses it.
        for (int i = 0; i < registerPane()->activityButtonCount(); ++i) {
            PLCommandButton *button = registerPane()->plcARActivity(i);
            if (QString(button->Caption()).remove(QLatin1Char('&')).endsWith(QStringLiteral(" Transfer")))
                QTest::mouseClick(button, Qt::LeftButton);
        }
        if (RegisterEditState == 0)
            QTest::mouseClick(registerPane()->cmdARTE(0), Qt::LeftButton);
        QCOMPARE(RegisterEditState, qint32(qdfMTRTNew));
    } else if (setup == TypingInForms) {
        QTest::mouseClick(registerPane()->cmdARTE(0), Qt::LeftButton);
        QCOMPARE(RegisterEditState, qint32(qdfMTRTNew));
    } else if (setup == TypingInGrid) {
        Grid *grid = registerPane()->msgAR(0);
        const QPoint at = grid->viewport()->mapFrom(grid, grid->cellRect(grid->Rows() - 1, 1).center());
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, at);
        QCOMPARE(RegisterEditState, qint32(qdfMTRTNew));
    }
    QTRY_VERIFY(QApplication::focusWidget() && box(pane)->isAncestorOf(QApplication::focusWidget()));
}

void TestKeyReachWindow::tabGoesRoundThePaneBothWays_data()
{
    QTest::addColumn<qint32>("pane");
    QTest::addColumn<qint32>("record");
    QTest::addColumn<int>("setup");
    QTest::addColumn<QStringList>("stops");   // Tab's round, from its first stop

    const QStringList checkFields{"cboARTE10", "txtARTE2", "cboARTE3", "cboARTE4", "cboARTE5", "txtARTE5", "txtARTE1"};
    QTest::newRow("register")
        << qint32(wtAccountRegister) << kChecking << int(Idle)
        << QStringList{"msgAR0", "plcARActivity0", "cmdARTE0", "cmdAR0", "cmdAR1"};
    // The round while a check is typed reaches the whole pane: past Cancel the side buttons, the
    // grid and the activity buttons, then the fields again.
    QTest::newRow("register, a check typed in forms")
        << qint32(wtAccountRegister) << kChecking << int(TypingInForms)
        << checkFields + QStringList{"cmdARTE2", "cmdARTE3", "cmdAR0", "cmdAR1", "msgAR0", "plcARActivity0"};
    // The activity strip stands at the same place in the round whichever activity is down.
    QTest::newRow("register, a transfer typed in forms")
        << qint32(wtAccountRegister) << kChecking << int(TransferInForms)
        << QStringList{"msgAR0", "plcARActivity2", "cboARTE10", "txtARTE2", "cboARTE1", "cboARTE2", "cboARTE3",
                       "txtARTE5", "txtARTE1", "cmdARTE2", "cmdARTE3", "cmdAR0", "cmdAR1"};
    // In the grid the edit's cells cover the grid's row: Tab passes the grid by.
    QTest::newRow("register, a check typed in the grid")
        << qint32(wtAccountRegister) << kChecking << int(TypingInGrid)
        << QStringList{"cboARTE10", "txtARTE2", "cboARTE3", "cboARTE4", "cboARTE5", "txtARTE1", "txtARTE5",
                       "txtARTE6", "cmdAR0", "cmdAR1"};
    QTest::newRow("investment register")
        << qint32(wtAccountRegister) << qint32(BrokerA) << int(Idle)
        << QStringList{"msgAR0", "cmdARTE0", "cmdAR0", "cmdAR2", "cmdAR3", "cmdAR4"};
    QTest::newRow("payees and categories")
        << qint32(wtPayeesAndCategories) << 0 << int(Idle)
        << QStringList{"plcPACPayeesAndCategoriesType1", "msgPAC1", "cmdPAC0", "cmdPAC1", "cmdPAC2", "cmdPAC3"};
    QTest::newRow("reports") << qint32(wtChartReport) << 0 << int(Idle)
                             << QStringList{"plcCRChartReportType0", "msgCR0", "cmdCR0"};
    QTest::newRow("my favorites") << qint32(wtChartReport) << 0 << int(Favourites)
                                  << QStringList{"plcCRChartReportType6", "msgCR0", "cmdCR0", "cmdCR1", "cmdCR2"};
    // With no favourite the list is empty and Tab passes it by: the group buttons are all.
    QTest::newRow("my favorites, none") << qint32(wtChartReport) << 0 << int(NoFavourites)
                                        << QStringList{"plcCRChartReportType6"};
    // With no favourite the list is empty and Tab passes it by: the group buttons are all.
    QTest::newRow("my favorites, none") << qint32(wtChartReport) << 0 << int(NoFavourites)
                                        << QStringList{"plcCRChartReportType6"};
    QTest::newRow("chart") << qint32(wtChartReportDetails) << 1 << int(Idle)
                           << QStringList{"plcCRDChartOrReportType0", "cmdCRD0", "cmdCRD1"};
}

void TestKeyReachWindow::tabGoesRoundThePaneBothWays()
{
    QFETCH(qint32, pane);
    QFETCH(qint32, record);
    QFETCH(int, setup);
    QFETCH(QStringList, stops);
    showPane(pane, record, Setup(setup));
    // The pane opens on a stop: the focus is where a key can act and the stop shows it.
    QWidget *opening = QApplication::focusWidget();
    QVERIFY2(opening->focusPolicy() & Qt::TabFocus, qPrintable(nameOf(opening)));

    const QList<QWidget *> forward = round(Qt::NoModifier);
    QVERIFY(!forward.isEmpty());
    QStringList names;
    for (QWidget *control : forward) {
        // Whether a chart takes the focus is the chart's own rule, not the pane's.
        if (!qobject_cast<ChartControl *>(control) && !qobject_cast<ChartControl *>(control->parentWidget()))
            names << nameOf(control);
    }
    // Read from the round's first stop, wherever the pane put the focus.
    const qsizetype first = names.indexOf(stops.first());
    QVERIFY2(first >= 0, qPrintable(names.join(QLatin1String(", "))));
    QVERIFY2(names.mid(first) + names.mid(0, first) == stops, qPrintable(names.join(QLatin1String(", "))));

    QList<QWidget *> expected{forward.first()};
    for (qsizetype i = forward.size() - 1; i > 0; --i)
        expected << forward.at(i);
    QCOMPARE(round(Qt::ShiftModifier), expected);

    // A command button shows that it has the focus: its face changes when Tab leaves it.
    for (QWidget *control : forward) {
        auto *button = qobject_cast<PLCommandButton *>(control);
        if (!button)
            continue;
        button->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(button->hasFocus());
        const QImage focused = button->grab().toImage();
        // Tab leaves it; the one stop of a round keeps the focus on Tab, so there it is taken.
        if (forward.size() > 1)
            QTest::keyClick(button, Qt::Key_Tab);
        else
            button->clearFocus();
        QTRY_VERIFY(!button->hasFocus());
        QVERIFY2(button->grab().toImage() != focused, qPrintable(nameOf(button)));
    }
}

void TestKeyReachWindow::buttonStopsActOnSpaceAndReturn_data()
{
    QTest::addColumn<qint32>("pane");
    QTest::addColumn<qint32>("record");
    QTest::addColumn<QString>("stop");
    QTest::addColumn<QStringList>("keys");     // from the stop; the last one presses
    QTest::addColumn<QString>("focus");        // where the focus is afterwards
    QTest::addColumn<QString>("shown");        // what the press showed, as the check below reads it

    QTest::newRow("payees tab by space") << qint32(wtPayeesAndCategories) << 0 << "plcPACPayeesAndCategoriesType1"
                                         << QStringList{"Up", "Space"} << "plcPACPayeesAndCategoriesType0"
                                         << "list 0";
    QTest::newRow("categories tab by return")
        << qint32(wtPayeesAndCategories) << 0 << "plcPACPayeesAndCategoriesType1" << QStringList{"Up", "Down", "Return"}
        << "plcPACPayeesAndCategoriesType1" << "list 1";
    QTest::newRow("my favorites by return") << qint32(wtChartReport) << 0 << "plcCRChartReportType0"
                                            << QStringList{"End", "Return"} << "plcCRChartReportType6"
                                            << "group 4";
    QTest::newRow("what i owe by space") << qint32(wtChartReport) << 0 << "plcCRChartReportType0"
                                         << QStringList{"Down", "Down", "Space"} << "plcCRChartReportType2"
                                         << "group 2";
    QTest::newRow("report by space") << qint32(wtChartReportDetails) << 1 << "plcCRDChartOrReportType0"
                                     << QStringList{"Left", "Space"} << "plcCRDChartOrReportType1" << "report";
    // The second activity begins a new deposit and the focus goes into its first field.
    QTest::newRow("deposit by space") << qint32(wtAccountRegister) << kChecking << "plcARActivity0"
                                      << QStringList{"Right", "Space"} << "txtARTE2" << "activity 1";
    QTest::newRow("account details by space") << qint32(wtAccountRegister) << kChecking << "cmdAR0"
                                              << QStringList{"Space"} << "" << "window 9";
}

void TestKeyReachWindow::buttonStopsActOnSpaceAndReturn()
{
    QFETCH(qint32, pane);
    QFETCH(qint32, record);
    QFETCH(QString, stop);
    QFETCH(QStringList, keys);
    QFETCH(QString, focus);
    QFETCH(QString, shown);
    showPane(pane, record, Idle);
    // Tab to the stop, as a person does.
    for (int press = 0; press < 20 && focusName() != stop; ++press)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(focusName(), stop);

    static const QHash<QString, Qt::Key> named{{"Up", Qt::Key_Up},       {"Down", Qt::Key_Down},
                                               {"Left", Qt::Key_Left},   {"Right", Qt::Key_Right},
                                               {"End", Qt::Key_End},     {"Space", Qt::Key_Space},
                                               {"Return", Qt::Key_Return}};
    for (const QString &key : keys)
        QTest::keyClick(QApplication::focusWidget(), named.value(key));
    // The focus may stay on the stop: what the keys set off has run before it is checked.
    runWhatWasSetOff();
    if (!focus.isEmpty())
        QCOMPARE(focusName(), focus);

    const QStringList what = shown.split(QLatin1Char(' '));
    const qint32 value = what.value(1).toInt();   // "report" names no number
    if (what.first() == QLatin1String("list")) {
        QCOMPARE(lngPayeesAndCategoriesType, value);
        auto *pac = dynamic_cast<PACPane *>(m_window->pane(wtPayeesAndCategories));
        QCOMPARE(pac->plcPACPayeesAndCategoriesType(value)->Status(), qint32(plcDown));
    } else if (what.first() == QLatin1String("group")) {
        QCOMPARE(lngChartReportType, value);
    } else if (what.first() == QLatin1String("report")) {
        auto *details = ChartReportDetails(*m_window);
        QTRY_VERIFY(details->rtfCRD(0)->isVisible());
        QVERIFY(!details->mscCRD(0)->isVisible());
    } else if (what.first() == QLatin1String("activity")) {
        QCOMPARE(RegisterEditState, qint32(qdfMTRTNew));
        QCOMPARE(registerPane()->plcARActivity(value)->Status(), qint32(plcDown));
    } else {
        QCOMPARE(m_window->windowSwitch().lngCurrWindow(), value);
    }
}

void TestKeyReachWindow::paneAccessKeysLeaveTheMenusAlone_data()
{
    QTest::addColumn<qint32>("pane");
    QTest::addColumn<qint32>("record");
    QTest::addColumn<int>("setup");
    QTest::newRow("register") << qint32(wtAccountRegister) << kChecking << int(Idle);
    QTest::newRow("register, a check typed") << qint32(wtAccountRegister) << kChecking << int(TypingInForms);
    QTest::newRow("investment register") << qint32(wtAccountRegister) << qint32(BrokerA) << int(TypingInForms);
    QTest::newRow("payees and categories") << qint32(wtPayeesAndCategories) << 0 << int(Idle);
    QTest::newRow("reports") << qint32(wtChartReport) << 0 << int(Idle);
    QTest::newRow("chart") << qint32(wtChartReportDetails) << 1 << int(Idle);
}

// No control of the pane takes a letter of the menu bar, and no two of its controls share one.
void TestKeyReachWindow::paneAccessKeysLeaveTheMenusAlone()
{
    QFETCH(qint32, pane);
    QFETCH(qint32, record);
    QFETCH(int, setup);
    showPane(pane, record, Setup(setup));
    QStringList menuKeys;
    for (QAction *menu : m_window->menuBar()->actions()) {
        if (menu->isVisible())
            menuKeys << accessKeyOf(menu->text());
    }
    QVERIFY(menuKeys.contains(QStringLiteral("e")));

    QHash<QString, QString> taken;   // key, the control that has it
    for (QWidget *control : box(pane)->findChildren<QWidget *>()) {
        if (!control->isVisible())
            continue;
        QString caption;
        if (auto *button = qobject_cast<PLCommandButton *>(control))
            caption = button->Caption();
        else if (auto *button = qobject_cast<QAbstractButton *>(control))
            caption = button->text();
        const QString key = accessKeyOf(caption);
        if (key.isEmpty())
            continue;
        QVERIFY2(!menuKeys.contains(key), qPrintable(nameOf(control) + QStringLiteral(" takes the menu's ") + key));
        QVERIFY2(!taken.contains(key), qPrintable(nameOf(control) + QStringLiteral(" and ") + taken.value(key)
                                                  + QStringLiteral(" share ") + key));
        taken.insert(key, nameOf(control));
    }
}

void TestKeyReachWindow::altEOpensTheEditMenuWhileATransactionIsTyped()
{
    showPane(wtAccountRegister, kChecking, TypingInForms);
    QWidget *field = QApplication::focusWidget();
    QVERIFY(registerPane()->editArea()->isAncestorOf(field));
    QTest::keyClick(field, Qt::Key_E, Qt::AltModifier);
    QTRY_COMPARE(QApplication::activePopupWidget(), static_cast<QWidget *>(m_window->mnuEdit()));
    QTest::keyClick(m_window->mnuEdit(), Qt::Key_Escape);
    QTRY_VERIFY(!QApplication::activePopupWidget());
    QCOMPARE(RegisterEditState, qint32(qdfMTRTNew));
}

void TestKeyReachWindow::everyMenuGivesEachItemItsOwnAccessKey_data()
{
    QTest::addColumn<qint32>("pane");
    QTest::addColumn<qint32>("record");
    QTest::newRow("home") << qint32(wtFinanceOfTheDay) << 0;
    QTest::newRow("register") << qint32(wtAccountRegister) << kChecking;
    QTest::newRow("investment register") << qint32(wtAccountRegister) << qint32(BrokerA);
    QTest::newRow("payment calendar") << qint32(wtPaymentCalendar) << 0;
    QTest::newRow("account manager") << qint32(wtAccountManager) << 0;
    QTest::newRow("investment manager") << qint32(wtInvestmentManager) << 0;
    QTest::newRow("payees and categories") << qint32(wtPayeesAndCategories) << 0;
    QTest::newRow("reports") << qint32(wtChartReport) << 0;
    QTest::newRow("chart") << qint32(wtChartReportDetails) << 1;
    QTest::newRow("budget") << qint32(wtBudget) << 0;
    QTest::newRow("account details") << qint32(wtAccountDetails) << kChecking;
    QTest::newRow("investment details") << qint32(wtAccountItemDetails) << qint32(Beta);
    QTest::newRow("payee details") << qint32(wtPayeeDetails) << kPayee;
    QTest::newRow("category details") << qint32(wtCategoryDetails) << kCategory;
}

// Within each menu of the menu bar, and within each of its sub-menus, the items shown on the
// pane have distinct access keys.
void TestKeyReachWindow::everyMenuGivesEachItemItsOwnAccessKey()
{
    QFETCH(qint32, pane);
    QFETCH(qint32, record);
    showPane(pane, record, Idle);
    QList<QMenu *> menus;
    for (QAction *action : m_window->menuBar()->actions()) {
        if (action->menu())
            menus << action->menu();
    }
    for (qsizetype m = 0; m < menus.size(); ++m) {
        QMenu *menu = menus.at(m);
        emit menu->aboutToShow();
        QHash<QString, QString> taken;
        for (QAction *item : menu->actions()) {
            if (!item->isVisible() || item->isSeparator())
                continue;
            if (item->menu())
                menus << item->menu();
            const QString key = accessKeyOf(item->text());
            if (key.isEmpty())
                continue;
            QVERIFY2(!taken.contains(key), qPrintable(menu->title() + QStringLiteral(": ") + item->text()
                                                      + QStringLiteral(" and ") + taken.value(key)));
            taken.insert(key, item->text());
        }
    }
}

// The list buttons that the classifications' names caption, and the Edit menu's item of a
// classification item, get letters no other item of their panel or menu has; an "&" of a name
// shows as itself.
void TestKeyReachWindow::namesTheUserChoseGetFreeAccessKeys()
{
    addClassification(1, QStringLiteral("Family Member"));
    addClassification(2, QStringLiteral("Pets & Co"));
    addClassificationItem(11, 1, QStringLiteral("Children"));
    addTransaction({.type = qdfTTDecrease, .account = kChecking, .date = Clock::today(), .payee = kPayee,
                    .category = kCategory, .class1Item = 11, .total = money("12")});
    Qdf().CalcBalance(qdfCBTFundReCalcAllTransactionForAllAccount, gdbQdf.get(), Variant::missing(), qdfFTVOTByDate);
    showPane(wtPayeesAndCategories, 0, Idle);
    auto *pac = dynamic_cast<PACPane *>(m_window->pane(wtPayeesAndCategories));
    QVERIFY(pac);
    QStringList taken;
    for (QAction *menu : m_window->menuBar()->actions())
        taken << accessKeyOf(menu->text());
    for (int i = 0; i < 2; ++i)
        taken << accessKeyOf(pac->plcPACPayeesAndCategoriesType(i)->Caption());
    for (int i = 2; i < 4; ++i) {
        const QString caption = pac->plcPACPayeesAndCategoriesType(i)->Caption();
        const QString key = accessKeyOf(caption);
        QVERIFY2(!key.isEmpty() && !taken.contains(key), qPrintable(caption));
        taken << key;
    }
    QCOMPARE(QString(pac->plcPACPayeesAndCategoriesType(3)->Caption()).remove(QLatin1Char('&')),
             QStringLiteral("Pets  Co"));
    QVERIFY(pac->plcPACPayeesAndCategoriesType(3)->Caption().contains(QStringLiteral("&&")));

    // The register's Edit menu with the payment current: its classification item has a key of
    // its own in the menu.
    m_window->windowSwitch().GotoWindow(wtAccountRegister, Variant::fromLong(kChecking), Variant::null(),
                                        Variant::null(), false);
    Grid *grid = registerPane()->msgAR(0);
    grid->setFocus(Qt::TabFocusReason);
    QTest::keyClick(grid, Qt::Key_Home, Qt::ControlModifier);
    emit m_window->mnuEdit()->aboutToShow();
    QAction *named = nullptr;
    QStringList keys;
    for (QAction *item : m_window->mnuEdit()->actions()) {
        if (!item->isVisible() || item->isSeparator())
            continue;
        if (QString(item->text()).remove(QLatin1Char('&')) == QStringLiteral("Family Member Details: Children"))
            named = item;
        else
            keys << accessKeyOf(item->text());
    }
    QVERIFY2(named, qPrintable(keys.join(QLatin1String(" | "))));
    const QString key = accessKeyOf(named->text());
    QVERIFY2(!key.isEmpty() && !keys.contains(key), qPrintable(named->text()));
}

// Return on a row of the register opens it for editing, as a double-click does.
void TestKeyReachWindow::returnOnARegisterRowOpensItForEditing()
{
    addTransaction({.type = qdfTTDecrease, .account = kChecking, .date = Clock::today(), .payee = kPayee,
                    .category = kCategory, .total = money("12")});
    Qdf().CalcBalance(qdfCBTFundReCalcAllTransactionForAllAccount, gdbQdf.get(), Variant::missing(), qdfFTVOTByDate);
    showPane(wtAccountRegister, kChecking, Idle);
    Grid *grid = registerPane()->msgAR(0);
    grid->setFocus(Qt::TabFocusReason);
    QTest::keyClick(grid, Qt::Key_Home, Qt::ControlModifier);
    QVERIFY(grid->Row() < grid->Rows() - 1);
    QTest::keyClick(grid, Qt::Key_Return);
    QCOMPARE(RegisterEditState, qint32(qdfMTRTEdit));
    QVERIFY(registerPane()->editArea()->isAncestorOf(QApplication::focusWidget()));
    m_window->registerEditArea()->EndTransactionEdit(true, true, 0);
}

void TestKeyReachWindow::menuKeysOpenTheFocusedControlsMenu_data()
{
    QTest::addColumn<qint32>("pane");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QString>("item");   // an item the menu shows for the focused row or day
    QTest::newRow("register, Shift+F10") << qint32(wtAccountRegister) << int(Qt::Key_F10) << int(Qt::ShiftModifier)
                                         << "&Edit";
    QTest::newRow("payment calendar's month, Menu") << qint32(wtPaymentCalendar) << int(Qt::Key_Menu)
                                                    << int(Qt::NoModifier) << "Create &New Bill or Deposit for";
}

// The Menu key and Shift+F10 open the right-click menu of the focused control for its current
// row or day: the register's row, the month grid's day, which Tab reaches and the arrows walk.
void TestKeyReachWindow::menuKeysOpenTheFocusedControlsMenu()
{
    QFETCH(qint32, pane);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(QString, item);
    addTransaction({.type = qdfTTDecrease, .account = kChecking, .date = Clock::today(), .payee = kPayee,
                    .category = kCategory, .total = money("12")});
    Qdf().CalcBalance(qdfCBTFundReCalcAllTransactionForAllAccount, gdbQdf.get(), Variant::missing(), qdfFTVOTByDate);
    QStringList shown;
    QPoint at;
    const frmMain::PopupMenu previous = frmMain::setPopupMenu([&](QMenu *menu, const QPoint &globalPos) {
        at = globalPos;
        for (QAction *action : menu->actions()) {
            if (action->isVisible() && !action->isSeparator())
                shown << action->text();
        }
    });
    showPane(pane, pane == wtAccountRegister ? kChecking : 0, Idle);
    Grid *grid = nullptr;
    if (pane == wtAccountRegister) {
        grid = registerPane()->msgAR(0);
        grid->setFocus(Qt::TabFocusReason);
        QTest::keyClick(grid, Qt::Key_Home, Qt::ControlModifier);
    } else {
        grid = box(pane)->findChild<Grid *>(QStringLiteral("msgPC4"));
        QVERIFY(grid);
        for (int press = 0; press < 30 && QApplication::focusWidget() != grid; ++press)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(grid));
        const int col = grid->Col();
        QTest::keyClick(grid, Qt::Key_Right);
        QTest::keyClick(grid, Qt::Key_Down);
        QCOMPARE(grid->Col(), std::min(col + 1, grid->Cols() - 1));
    }
    const QRect cell(grid->viewport()->mapToGlobal(grid->viewport()->mapFrom(grid, grid->cellRect(grid->Row(), grid->Col()).topLeft())),
                     grid->cellRect(grid->Row(), grid->Col()).size());
    QTest::keyClick(grid, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    frmMain::setPopupMenu(previous);
    QVERIFY2(std::any_of(shown.begin(), shown.end(), [&](const QString &text) { return text.startsWith(item); }),
             qPrintable(shown.join(QLatin1String(" | "))));
    QVERIFY(cell.contains(at));
}

QTEST_MAIN(TestKeyReachWindow)
#include "tst_keyreach_window.moc"
