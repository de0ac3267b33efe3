// The register's edit fields by keyboard in the loaded main window: Tab goes round every shown and
// enabled field of the edit in its order (and the Enter and Cancel buttons in forms), whatever the
// activity and the register, also through the fields that the field just left shows, then on
// through the rest of the pane back to the first field, and Shift+Tab goes round the same cycle
// the other way; and a refused field keeps the focus with its text
// selected however the user left it, so that what is typed next mends it, told once also when the
// user clicked another row or an activity button.
#include "tst_frmmain_fixture.h"
#include "investmentfixture.h"
#include "returntodialogs.h"

#include "register/editarea.h"
#include "shell/currentaccount.h"
#include "views/registerpane.h"

#include "plcommandbutton.h"
#include "ui/grid.h"
#include "ui/picklist.h"
#include "ui/settingsstore.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

enum : qint32 { Checking = 1, Brokerage = 2, Savings = 3, Acme = 10, Treasury = 11 };

QString focusName()
{
    QWidget *focus = QApplication::focusWidget();
    return focus ? focus->objectName() : QStringLiteral("<none>");
}

qint32 transactionCount()
{
    return gdbQdf->OpenRecordset(QStringLiteral("SELECT COUNT(*) FROM TransactionRecord"))->Fields(0).toLong();
}

}  // namespace

class tst_EditAreaFocusWindow : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void tabAndShiftTabGoRoundOneCycle_data();
    void tabAndShiftTabGoRoundOneCycle();
    void refusedFieldKeepsFocusWithTextSelected_data();
    void refusedFieldKeepsFocusWithTextSelected();
    void refusedAmountIsToldOnceByAClickElsewhere_data();
    void refusedAmountIsToldOnceByAClickElsewhere();
    void investmentKeepsTheActivityItAllows_data();
    void investmentKeepsTheActivityItAllows();
    void saveRefusalGivesItsFieldTheFocus_data();
    void saveRefusalGivesItsFieldTheFocus();

private:
    RegisterPane *pane() const { return dynamic_cast<RegisterPane *>(m_window->pane(wtAccountRegister)); }
    Grid *grid() const { return pane()->msgAR(0); }
    void openRegister(qint32 account, bool forms)
    {
        SettingsStore::write(QStringLiteral("TransactionView"), QStringLiteral("ShowTransactionEditArea"),
                             forms ? QStringLiteral("True") : QStringLiteral("False"));
        // Transactions of all dates: the rows to click are listed whatever the day.
        SettingsStore::write(QStringLiteral("TransactionView"), QStringLiteral("DateRangeType"), QStringLiteral("0"));
        FrmMainEnvironment::showActiveWindow(m_window, QSize(1000, 740));
        if (QTest::currentTestFailed())
            return;
        m_window->windowSwitch().GotoWindow(wtAccountRegister, Variant::fromLong(account), Variant::null(),
                                            Variant::null(), false);
        QCOMPARE(ShowTransactionEditArea, forms);
    }
    // New, as the user starts it: the New button in forms, a double-click on the blank row in the
    // grid.
    void beginNew()
    {
        if (ShowTransactionEditArea) {
            QTest::mouseClick(pane()->cmdARTE(0), Qt::LeftButton);
        } else {
            const int blank = grid()->Rows() - 1;
            const QPoint at = grid()->viewport()->mapFrom(grid(), grid()->cellRect(blank, 1).center());
            QTest::mouseClick(grid()->viewport(), Qt::LeftButton, {}, at);
            QTest::mouseDClick(grid()->viewport(), Qt::LeftButton, {}, at);
        }
        QCOMPARE(RegisterEditState, qint32(qdfMTRTNew));
    }
    void tab() { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab); }

    FrmMainEnvironment m_env;
    std::unique_ptr<frmMain> m_window;
};

void tst_EditAreaFocusWindow::initTestCase()
{
    m_env.setUp();
    m_env.openNewDataFile();
    using F = TransactionFieldsFixture;
    F::addClassification(1, QStringLiteral("Family Member"));
    F::addClassification(2, QStringLiteral("Project"));
    F::addAccount(Checking, qdfATChecking, QStringLiteral("Joint Checking"));
    F::addAccount(Brokerage, qdfATInvestment, QStringLiteral("Brokerage"));
    F::addAccount(Savings, qdfATSavings, QStringLiteral("Brokerage Cash"));
    F::exec(QStringLiteral("INSERT INTO AssociatedAccountInfo (AccountNumber, AssociatedAccountNumber) VALUES (?, ?)"),
            {Variant::fromLong(Brokerage), Variant::fromLong(Savings)});
    F::addInvestment(Acme, InvestmentFixture::typeOfAttr(qdfAITAInvestmentStock), QStringLiteral("Acme"));
    F::addInvestment(Treasury, InvestmentFixture::typeOfAttr(qdfAITAInvestmentBond), QStringLiteral("Treasury"));
    // A row in each register to click while a new transaction is typed.
    F::addTransaction({.type = qdfTTIncrease, .account = Checking, .date = QDate(2026, 3, 1),
                       .total = F::money("100")});
    F::addTransaction({.type = qdfTTBuy, .account = Brokerage, .item = Acme, .date = QDate(2026, 3, 2),
                       .toOrFund = Savings, .quantity = 10, .price = 10,
                       .total = F::money("100")});
    SetGlobalRecordsets(true);
    frmMain::setCloseDataFile([] {});
}

void tst_EditAreaFocusWindow::cleanupTestCase()
{
    frmMain::setCloseDataFile({});
    FrmMainEnvironment::closeDataFile();
    m_env.tearDown();
}

void tst_EditAreaFocusWindow::init()
{
    QFile::remove(m_env.settingsPath());
    SettingsStore::write(QStringLiteral("General"), QStringLiteral("RemindToBackupOnClose"), QStringLiteral("False"));
    SetCurrentAccount(0, false);
    RegisterEditState = 0;
}

void tst_EditAreaFocusWindow::cleanup()
{
    closeMainWindow(m_window);
}

void tst_EditAreaFocusWindow::tabAndShiftTabGoRoundOneCycle_data()
{
    QTest::addColumn<qint32>("account");
    QTest::addColumn<bool>("forms");
    QTest::addColumn<qint32>("activity");  // chosen in the Activity list when Tab reaches it
    QTest::addColumn<QStringList>("cycle");  // from the field New focuses on
    QTest::addColumn<QStringList>("shownLater");  // what the cycle shows only once the activity is chosen

    const QString date = QStringLiteral("txtARTE2"), activity = QStringLiteral("cboARTE11"),
                  investment = QStringLiteral("cboARTE0"), from = QStringLiteral("cboARTE1"),
                  to = QStringLiteral("cboARTE2"), category = QStringLiteral("cboARTE4"),
                  sub = QStringLiteral("cboARTE5"), quantity = QStringLiteral("txtARTE3"),
                  price = QStringLiteral("txtARTE4"), commission = QStringLiteral("txtARTE0"),
                  total = QStringLiteral("txtARTE5"), memo = QStringLiteral("txtARTE1"),
                  enter = QStringLiteral("cmdARTE2"), cancel = QStringLiteral("cmdARTE3");
    // The investment forms run as they read, rows top to bottom and each left to right: the
    // investment before the activity beside it, a field of the left column before the one of the
    // right column in its row.
    const QStringList head{date, investment, activity};
    // Past Cancel the round goes on through the rest of the pane and comes back to the first
    // field: the side buttons, the grid, and in a fund register the activity buttons. In the
    // grid the edit's cells cover the grid's row, and Tab passes the grid by.
    const QStringList sideOfBrokerage{QStringLiteral("cmdAR0"), QStringLiteral("cmdAR2"), QStringLiteral("cmdAR3"),
                                      QStringLiteral("cmdAR4")};
    const QStringList buttons = QStringList{enter, cancel} + sideOfBrokerage + QStringList{QStringLiteral("msgAR0")};
    const auto row = [](const char *name, qint32 account, bool forms, qint32 type, const QStringList &cycle,
                        const QStringList &shownLater = {}) {
        QTest::newRow(name) << account << forms << type << cycle << shownLater;
    };
    row("buy", Brokerage, true, qdfTTBuy, head + QStringList{from, quantity, commission, price, memo, total} + buttons);
    row("sell", Brokerage, true, qdfTTSell, head + QStringList{to, quantity, commission, price, memo, total} + buttons);
    row("dividend", Brokerage, true, qdfTTDivident, head + QStringList{to, total, memo} + buttons);
    row("interest", Brokerage, true, qdfTTInterest, head + QStringList{to, total, memo} + buttons);
    row("reinvest dividend", Brokerage, true, qdfTTReinvestDivident,
        head + QStringList{commission, quantity, memo, price, total} + buttons);
    row("reinvest interest", Brokerage, true, qdfTTReinvestInterest,
        head + QStringList{commission, quantity, memo, price, total} + buttons);
    row("other income", Brokerage, true, qdfTTOtherIncome, head + QStringList{to, total, category, sub, memo} + buttons);
    row("other expense", Brokerage, true, qdfTTOtherExpense,
        head + QStringList{from, total, category, sub, memo} + buttons);
    row("shares in", Brokerage, true, qdfTTIncrease, head + QStringList{memo, quantity} + buttons);
    row("shares out", Brokerage, true, qdfTTDecrease, head + QStringList{memo, quantity} + buttons);
    row("check", Checking, true, qdfTTNone,
        QStringList{QStringLiteral("cboARTE10"), date, QStringLiteral("cboARTE3"), category, sub,
                    QStringLiteral("cboARTE6"), QStringLiteral("cboARTE7"), QStringLiteral("cboARTE8"),
                    QStringLiteral("cboARTE9"), total, memo, enter, cancel, QStringLiteral("cmdAR0"),
                    QStringLiteral("cmdAR1"), QStringLiteral("msgAR0"), QStringLiteral("plcARActivity0")});
    // In the grid Tab goes column by column and round the row.
    row("buy in the grid", Brokerage, false, qdfTTBuy,
        QStringList{date, investment, from, memo, activity, quantity, commission, price, total} + sideOfBrokerage,
        {from});
    row("check in the grid", Checking, false, qdfTTNone,
        {QStringLiteral("cboARTE10"), date, QStringLiteral("cboARTE3"), category, sub, QStringLiteral("cboARTE6"),
         QStringLiteral("cboARTE7"), QStringLiteral("cboARTE8"), QStringLiteral("cboARTE9"), memo, total,
         QStringLiteral("txtARTE6"), QStringLiteral("cmdAR0"), QStringLiteral("cmdAR1")});
}

void tst_EditAreaFocusWindow::tabAndShiftTabGoRoundOneCycle()
{
    QFETCH(qint32, account);
    QFETCH(bool, forms);
    QFETCH(qint32, activity);
    QFETCH(QStringList, cycle);
    QFETCH(QStringList, shownLater);
    openRegister(account, forms);
    beginNew();

    // Round by Tab as the user types: the activity is picked and the investment typed when Tab
    // reaches them, and the fields they show are visited from then on.
    QStringList firstRound = cycle;
    for (const QString &later : shownLater)
        firstRound.removeOne(later);
    QStringList visited{focusName()};
    for (qsizetype k = 0; k < firstRound.size(); ++k) {
        QWidget *focus = QApplication::focusWidget();
        if (focus == pane()->cboARTE(11) && activity != qdfTTNone)
            pane()->cboARTE(11)->setListIndex(pane()->cboARTE(11)->findItemData(activity));
        // A bond earns interest, a stock dividends.
        if (focus == pane()->cboARTE(0))
            QTest::keyClicks(focus, activity == qdfTTInterest || activity == qdfTTReinvestInterest
                                        ? QStringLiteral("Treasury")
                                        : QStringLiteral("Acme"));
        tab();
        visited << focusName();
    }
    QCOMPARE(visited, firstRound + QStringList{cycle.first()});

    // Then Tab round the whole cycle, and Shift+Tab round it the other way, from every field and
    // button.
    visited = QStringList{focusName()};
    for (qsizetype k = 0; k < cycle.size(); ++k) {
        tab();
        visited << focusName();
    }
    QCOMPARE(visited, cycle + QStringList{cycle.first()});
    QStringList back{cycle.first()};
    for (qsizetype k = cycle.size() - 1; k >= 0; --k)
        back << cycle.at(k);
    visited = QStringList{focusName()};
    for (qsizetype k = 0; k < cycle.size(); ++k) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
        visited << focusName();
    }
    QCOMPARE(visited, back);
    QCOMPARE(RegisterEditState, qint32(qdfMTRTNew));
}

void tst_EditAreaFocusWindow::refusedFieldKeepsFocusWithTextSelected_data()
{
    QTest::addColumn<QString>("leave");
    QTest::addColumn<QString>("typed");

    QTest::newRow("Enter button") << QStringLiteral("Enter button") << QStringLiteral("abc");
    QTest::newRow("Enter button, too large") << QStringLiteral("Enter button") << QStringLiteral("1e9");
    QTest::newRow("Tab from the last field") << QStringLiteral("Tab") << QStringLiteral("abc");
    QTest::newRow("click on another field") << QStringLiteral("click") << QStringLiteral("1e9");
    QTest::newRow("Return") << QStringLiteral("Return") << QStringLiteral("abc");
}

void tst_EditAreaFocusWindow::refusedFieldKeepsFocusWithTextSelected()
{
    QFETCH(QString, leave);
    QFETCH(QString, typed);
    openRegister(Checking, true);
    const qint32 before = transactionCount();
    beginNew();
    QLineEdit *amount = pane()->txtARTE(5);
    QTest::mouseClick(amount, Qt::LeftButton);
    QTest::keyClicks(amount, typed);

    // The real message box, answered with Return once it is up: it takes the window's activation
    // and gives it back as on a display.
    const MessageBox::Handler previous = MessageBox::setHandler({});
    {
        ReturnToDialogs person;
        if (leave == QStringLiteral("Enter button"))
            QTest::mouseClick(pane()->cmdARTE(2), Qt::LeftButton);
        else if (leave == QStringLiteral("Tab"))
            QTest::keyClick(amount, Qt::Key_Tab);
        else if (leave == QStringLiteral("click"))
            QTest::mouseClick(pane()->txtARTE(1), Qt::LeftButton);
        else
            QTest::keyClick(amount, Qt::Key_Return);
        QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
        QCoreApplication::processEvents();
        QCOMPARE(person.shown.size(), 1);
    }
    MessageBox::setHandler(previous);

    QCOMPARE(focusName(), amount->objectName());
    QCOMPARE(amount->selectedText(), typed);
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("7"));
    QCOMPARE(amount->text(), QStringLiteral("7"));
    QCOMPARE(RegisterEditState, qint32(qdfMTRTNew));
    QCOMPARE(transactionCount(), before);
}

void tst_EditAreaFocusWindow::refusedAmountIsToldOnceByAClickElsewhere_data()
{
    QTest::addColumn<qint32>("account");
    QTest::addColumn<QString>("clicked");
    QTest::addColumn<QString>("typed");
    QTest::newRow("another row") << qint32(Checking) << QStringLiteral("row") << QStringLiteral("abc");
    QTest::newRow("an activity button") << qint32(Checking) << QStringLiteral("activity button")
                                        << QStringLiteral("1e9");
    QTest::newRow("another row of an investment register") << qint32(Brokerage) << QStringLiteral("row")
                                                           << QStringLiteral("1e9");
}

void tst_EditAreaFocusWindow::refusedAmountIsToldOnceByAClickElsewhere()
{
    QFETCH(qint32, account);
    QFETCH(QString, clicked);
    QFETCH(QString, typed);
    openRegister(account, true);
    const qint32 before = transactionCount();
    beginNew();
    if (account == Brokerage) {
        pane()->cboARTE(11)->setListIndex(pane()->cboARTE(11)->findItemData(qdfTTDivident));
        pane()->cboARTE(0)->setListIndex(pane()->cboARTE(0)->findItemData(Acme));
    }
    QLineEdit *amount = pane()->txtARTE(5);
    QTest::mouseClick(amount, Qt::LeftButton);
    QTest::keyClicks(amount, typed);

    MessageBoxScript boxes;
    if (clicked == QStringLiteral("row"))
        QTest::mouseClick(grid()->viewport(), Qt::LeftButton, {},
                          grid()->viewport()->mapFrom(grid(), grid()->cellRect(grid()->FixedRows(), 1).center()));
    else
        QTest::mouseClick(pane()->plcARActivity(1), Qt::LeftButton);

    QCOMPARE(boxes.asked().size(), 1);
    QCOMPARE(focusName(), amount->objectName());
    QCOMPARE(amount->selectedText(), typed);
    QCOMPARE(RegisterEditState, qint32(qdfMTRTNew));
    QCOMPARE(grid()->Row(), grid()->Rows() - 1);
    QCOMPARE(transactionCount(), before);
}

void tst_EditAreaFocusWindow::investmentKeepsTheActivityItAllows_data()
{
    QTest::addColumn<qint32>("activity");
    QTest::addColumn<QString>("investment");
    QTest::addColumn<bool>("allowed");
    QTest::newRow("a stock is bought") << qint32(qdfTTBuy) << QStringLiteral("Acme") << true;
    QTest::newRow("a bond earns interest") << qint32(qdfTTInterest) << QStringLiteral("Treasury") << true;
    QTest::newRow("a stock earns no interest") << qint32(qdfTTInterest) << QStringLiteral("Acme") << false;
}

void tst_EditAreaFocusWindow::investmentKeepsTheActivityItAllows()
{
    QFETCH(qint32, activity);
    QFETCH(QString, investment);
    QFETCH(bool, allowed);
    openRegister(Brokerage, true);
    beginNew();
    PickList *activities = pane()->cboARTE(11);
    // The activity first: Tab passes the investment by, and Shift+Tab comes back to it.
    tab();
    tab();
    QCOMPARE(QApplication::focusWidget(), activities);
    activities->setListIndex(activities->findItemData(activity));
    const QString name = activities->Text();
    QTest::keyClick(activities, Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(QApplication::focusWidget(), pane()->cboARTE(0));
    QTest::keyClicks(pane()->cboARTE(0), investment);
    MessageBoxScript boxes;
    tab();

    if (allowed) {
        QCOMPARE(boxes.asked().size(), 0);
        QCOMPARE(activities->Text(), name);
        QCOMPARE(focusName(), activities->objectName());
        QVERIFY(pane()->cmdARTE(2)->isEnabled());
        return;
    }
    // The activity is to be chosen again, among those the investment allows.
    QCOMPARE(boxes.asked().size(), 1);
    const QString told = boxes.lastText();
    QVERIFY2(told.contains(investment) && told.contains(name), qPrintable(told));
    for (int i = 0; i < activities->ListCount(); ++i)
        QVERIFY2(told.contains(activities->List(i)), qPrintable(activities->List(i)));
    QVERIFY(activities->findExact(name) < 0);
    QCOMPARE(activities->ListIndex(), -1);
    QCOMPARE(focusName(), activities->objectName());
    QCOMPARE(m_window->windowSwitch().focusMemory().LastFocusControl(wtAccountRegister), activities);
    QCOMPARE(RegisterEditState, qint32(qdfMTRTNew));
}

void tst_EditAreaFocusWindow::saveRefusalGivesItsFieldTheFocus_data()
{
    QTest::addColumn<QString>("enter");
    QTest::newRow("Enter button") << QStringLiteral("Enter button");
    QTest::newRow("Return") << QStringLiteral("Return");
}

// Every field passes its own check, and the save itself refuses a transfer without its other
// account: the account list gets the focus, also when the window is active again only after the
// message, and the Enter button hands the focus back to it.
void tst_EditAreaFocusWindow::saveRefusalGivesItsFieldTheFocus()
{
    QFETCH(QString, enter);
    openRegister(Checking, true);
    const qint32 before = transactionCount();
    int transfer = -1;
    for (int i = 0; i < pane()->activityButtonCount(); ++i) {
        if (pane()->activityTag(i).toInt() == qdfTTTransfer)
            transfer = i;
    }
    QVERIFY(transfer >= 0);
    QTest::mouseClick(pane()->plcARActivity(transfer), Qt::LeftButton);
    QCOMPARE(RegisterEditState, qint32(qdfMTRTNew));
    QLineEdit *amount = pane()->txtARTE(5);
    QTest::mouseClick(amount, Qt::LeftButton);
    QTest::keyClicks(amount, QStringLiteral("10"));

    const MessageBox::Handler previous = MessageBox::setHandler({});
    {
        ReturnToDialogs person;
        if (enter == QStringLiteral("Return"))
            QTest::keyClick(amount, Qt::Key_Return);
        else
            QTest::mouseClick(pane()->cmdARTE(2), Qt::LeftButton);
        QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
        QCoreApplication::processEvents();
        QCOMPARE(person.shown.size(), 1);
    }
    MessageBox::setHandler(previous);

    QWidget *account = pane()->cboARTE(1)->ListIndex() < 0 ? pane()->cboARTE(1) : pane()->cboARTE(2);
    QCOMPARE(focusName(), account->objectName());
    QCOMPARE(m_window->windowSwitch().focusMemory().LastFocusControl(wtAccountRegister), account);
    QCOMPARE(RegisterEditState, qint32(qdfMTRTNew));
    QCOMPARE(transactionCount(), before);
}

QTEST_MAIN(tst_EditAreaFocusWindow)
#include "tst_editareafocus_window.moc"
