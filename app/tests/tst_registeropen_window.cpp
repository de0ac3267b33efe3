// A register as the main window opens it: its rows scrolled so that, when they all fit, all show,
// and otherwise the blank row of a new transaction sits at the grid's bottom with no blank space
// under it; at the window's least size the grid still shows two whole transactions above that
// row, in every view of a checking, a credit card and an investment register. Made smaller or
// larger while open, the register keeps its current row whole in view.
#include "tst_frmmain_fixture.h"
#include "transactionfieldsfixture.h"

#include "register/editarea.h"
#include "shell/currentaccount.h"
#include "views/registerpane.h"

#include "ui/grid.h"
#include "ui/menuitem.h"
#include "ui/settingsstore.h"

#include <QApplication>
#include <QHeaderView>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>

namespace {

// The data rows of the grid that show whole, and the pixels left blank under the last row
// (negative: the last row is cut).
struct Shown {
    int wholeRows = 0;
    bool firstWhole = false;
    bool lastWhole = false;
    bool currentWhole = false;
    int blankUnderLast = 0;
};

Shown shownRows(const Grid *grid)
{
    const QRect rows = grid->viewport()->geometry();
    Shown shown;
    for (int row = grid->FixedRows(); row < grid->Rows(); ++row) {
        const QRect cell = grid->cellRect(row, 1);
        const bool whole = cell.top() >= rows.top() && cell.bottom() <= rows.bottom();
        shown.wholeRows += whole ? 1 : 0;
        if (row == grid->Row())
            shown.currentWhole = whole;
        if (row == grid->FixedRows())
            shown.firstWhole = whole;
        if (row == grid->Rows() - 1) {
            shown.lastWhole = whole;
            shown.blankUnderLast = rows.bottom() - cell.bottom();
        }
    }
    return shown;
}

// The transactions that show whole: the rows above the blank one.
int wholeTransactions(const Grid *grid)
{
    const QRect rows = grid->viewport()->geometry();
    int whole = 0;
    for (int row = grid->FixedRows(); row < grid->Rows() - 1; ++row) {
        const QRect cell = grid->cellRect(row, 1);
        whole += cell.top() >= rows.top() && cell.bottom() <= rows.bottom() ? 1 : 0;
    }
    return whole;
}

}  // namespace

class tst_RegisterOpenWindow : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void opensWithRowsInViewAndNewRowAtBottom_data();
    void opensWithRowsInViewAndNewRowAtBottom();
    void resizedKeepsCurrentRowInView_data();
    void resizedKeepsCurrentRowInView();
    void leastSizeShowsTwoWholeTransactions_data();
    void leastSizeShowsTwoWholeTransactions();

private:
    RegisterPane *pane() const { return dynamic_cast<RegisterPane *>(m_window->pane(wtAccountRegister)); }
    Grid *grid() const { return pane()->msgAR(0); }
    void gotoRegister(qint32 account)
    {
        m_window->windowSwitch().GotoWindow(wtAccountRegister, Variant::fromLong(account), Variant::null(),
                                            Variant::null(), false);
        QCoreApplication::processEvents();
    }
    // The register's view as the View menu sets it: one line or all the details of each
    // transaction, typed into the form under the grid or into the grid.
    void setView(int appearance, bool forms)
    {
        m_window->menuItem(QStringLiteral("mnuTransactionViewAppearanceType"), appearance)->trigger();
        if (ShowTransactionEditArea != forms)
            m_window->menuItem(QStringLiteral("mnuTransactionViewShowTransactionEditArea"))->trigger();
        QCOMPARE(AppearanceType, appearance);
        QCOMPARE(ShowTransactionEditArea, forms);
    }

    FrmMainEnvironment m_env;
    std::unique_ptr<frmMain> m_window;
    std::unique_ptr<MessageBoxScript> m_boxes;
};

enum : qint32 { Few = 1, Many = 2, Card = 3, Broker = 4 };

void tst_RegisterOpenWindow::initTestCase()
{
    m_env.setUp();
    m_env.openNewDataFile();
    // Two classifications: a fund register's rows are five lines high, as in a household's book.
    TransactionFieldsFixture::addClassification(1, QStringLiteral("Family Member"));
    TransactionFieldsFixture::addClassification(2, QStringLiteral("Project"));
    TransactionFieldsFixture::addAccount(Few, qdfATAsset, QStringLiteral("House"));
    TransactionFieldsFixture::addAccount(Many, qdfATChecking, QStringLiteral("Everyday"));
    for (int i = 0; i < 2; ++i)
        TransactionFieldsFixture::addTransaction({.type = qdfTTIncrease, .account = Variant::fromLong(Few),
                                                  .date = QDate(2026, 1, 1 + i), .total = Currency::fromLong(100 + i)});
    for (int i = 0; i < 40; ++i)
        TransactionFieldsFixture::addTransaction({.type = qdfTTIncrease, .account = Variant::fromLong(Many),
                                                  .date = QDate(2025, 1, 1).addDays(i), .total = Currency::fromLong(10 + i)});
    TransactionFieldsFixture::addAccount(Card, qdfATCreditCard, QStringLiteral("Visa"));
    TransactionFieldsFixture::addAccount(Broker, qdfATInvestment, QStringLiteral("Brokerage"));
    TransactionFieldsFixture::addInvestment(700, 9, QStringLiteral("Acme"));
    for (int i = 0; i < 10; ++i) {
        TransactionFieldsFixture::addTransaction({.type = qdfTTDecrease, .account = Variant::fromLong(Card),
                                                  .date = QDate(2025, 3, 1).addDays(i),
                                                  .total = Currency::fromLong(20 + i)});
        TransactionFieldsFixture::addTransaction({.type = qdfTTBuy, .account = Variant::fromLong(Broker),
                                                  .item = Variant::fromLong(700), .date = QDate(2025, 3, 1).addDays(i),
                                                  .quantity = 10, .price = 2, .total = Currency::fromLong(20)});
    }
    Qdf().CalcBalance(qdfCBTFundReCalcAllTransactionForAllAccount, gdbQdf.get(), Variant::missing(), qdfFTVOTByDate);
    SetGlobalRecordsets(true);
    frmMain::setCloseDataFile([] {});
}

void tst_RegisterOpenWindow::cleanupTestCase()
{
    frmMain::setCloseDataFile({});
    FrmMainEnvironment::closeDataFile();
    m_env.tearDown();
}

void tst_RegisterOpenWindow::init()
{
    QFile::remove(m_env.settingsPath());
    SettingsStore::write(QStringLiteral("General"), QStringLiteral("RemindToBackupOnClose"), QStringLiteral("False"));
    SettingsStore::write(QStringLiteral("TransactionView"), QStringLiteral("DateRangeType"), QStringLiteral("0"));
    m_boxes = std::make_unique<MessageBoxScript>();
    SetCurrentAccount(0, false);
    RegisterEditState = 0;
    m_window = std::make_unique<frmMain>();
    m_window->Form_Load();
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
}

void tst_RegisterOpenWindow::cleanup()
{
    closeMainWindow(m_window);
    m_boxes.reset();
}

void tst_RegisterOpenWindow::opensWithRowsInViewAndNewRowAtBottom_data()
{
    QTest::addColumn<qint32>("account");
    QTest::addColumn<bool>("least");  // the window at its least size, else 1000 by 760
    QTest::addColumn<bool>("allFit");

    QTest::newRow("two transactions, all fit") << qint32(Few) << false << true;
    QTest::newRow("forty transactions") << qint32(Many) << false << false;
    QTest::newRow("two transactions, least size") << qint32(Few) << true << false;
    QTest::newRow("forty transactions, least size") << qint32(Many) << true << false;
}

void tst_RegisterOpenWindow::opensWithRowsInViewAndNewRowAtBottom()
{
    QFETCH(qint32, account);
    QFETCH(bool, least);
    QFETCH(bool, allFit);
    m_window->resize(1000, 760);
    QCoreApplication::processEvents();
    gotoRegister(account);
    if (least) {
        // The least size follows the register's rows: taken with the register open, then the
        // register opened again in a window of that size.
        gotoRegister(account == Few ? Many : Few);
        m_window->resize(m_window->minimumSize());
        QCoreApplication::processEvents();
        QCOMPARE(m_window->size(), m_window->minimumSize());
        gotoRegister(account);
    }
    const Grid *g = grid();
    QCOMPARE(g->Row(), g->Rows() - 1);  // the blank row of a new transaction is selected

    const Shown shown = shownRows(g);
    QVERIFY(shown.lastWhole);
    if (allFit) {
        QCOMPARE(shown.wholeRows, g->Rows() - g->FixedRows());
        QVERIFY(shown.firstWhole);
    } else {
        QCOMPARE(shown.blankUnderLast, 0);
    }
    if (least)
        QVERIFY2(shown.wholeRows >= 2, qPrintable(QStringLiteral("%1 whole rows").arg(shown.wholeRows)));
}

void tst_RegisterOpenWindow::resizedKeepsCurrentRowInView_data()
{
    QTest::addColumn<int>("fromEnd");  // the current row, counted up from the blank row

    QTest::newRow("blank row of a new transaction") << 0;
    QTest::newRow("transaction edited in the form") << 5;
}

void tst_RegisterOpenWindow::resizedKeepsCurrentRowInView()
{
    QFETCH(int, fromEnd);
    const QSize large(1000, 760);  // the test screen is smaller than 1280 by 900
    m_window->resize(large);
    QCoreApplication::processEvents();
    gotoRegister(Many);
    const QSize least = m_window->minimumSize();
    Grid *g = grid();
    const int current = g->Rows() - 1 - fromEnd;
    if (fromEnd > 0) {
        g->setTopRow(current - 2);  // scrolled up: the row to edit is the third whole row
        const QPoint at = g->viewport()->mapFrom(g, g->cellRect(current, 1).center());
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseClick(pane()->cmdARTE(1), Qt::LeftButton);
        QCOMPARE(RegisterEditState, qint32(qdfMTRTEdit));
    }
    QCOMPARE(g->Row(), current);
    QVERIFY(shownRows(g).currentWhole);

    // Smaller, then back: the current row stays whole in view, and at the end of the register
    // the blank row stays on the bottom edge.
    for (const QSize size : {least, large}) {
        m_window->resize(size);
        QCOMPARE(m_window->size(), size);
        // The scroll bars show or hide a turn of the event loop later, and the rows move with them.
        runWhatWasSetOff();
        QTRY_VERIFY2(shownRows(g).currentWhole, qPrintable(QStringLiteral("at %1 by %2, top row %3")
                                                                .arg(size.width()).arg(size.height()).arg(g->TopRow())));
        if (fromEnd == 0)
            QTRY_COMPARE(shownRows(g).blankUnderLast, 0);
        QCOMPARE(g->Row(), current);
        const Shown shown = shownRows(g);
        QVERIFY(shown.currentWhole);
        QVERIFY(!shown.firstWhole);  // forty transactions fill the grid at either size
    }
}

void tst_RegisterOpenWindow::leastSizeShowsTwoWholeTransactions_data()
{
    QTest::addColumn<qint32>("account");
    QTest::addColumn<int>("appearance");      // 0 top line only, 1 all transaction details
    QTest::addColumn<bool>("forms");
    QTest::addColumn<bool>("switchedAtLeast");  // the view chosen with the window already at its least size

    const struct {
        const char *name;
        qint32 account;
    } accounts[] = {{"checking", Many}, {"credit card", Card}, {"investment", Broker}};
    for (const auto &a : accounts) {
        QTest::addRow("%s, top line, forms", a.name) << a.account << 0 << true << false;
        QTest::addRow("%s, top line, in the grid", a.name) << a.account << 0 << false << false;
        QTest::addRow("%s, all details, forms", a.name) << a.account << 1 << true << false;
        QTest::addRow("%s, all details, in the grid", a.name) << a.account << 1 << false << false;
        QTest::addRow("%s, all details chosen at the least size", a.name) << a.account << 1 << true << true;
    }
}

// At the window's least size, in every view, two whole transactions show above the blank row of a
// new one; a view of taller rows chosen at the least size makes the window grow to keep them.
void tst_RegisterOpenWindow::leastSizeShowsTwoWholeTransactions()
{
    QFETCH(qint32, account);
    QFETCH(int, appearance);
    QFETCH(bool, forms);
    QFETCH(bool, switchedAtLeast);
    m_window->resize(1000, 760);
    QCoreApplication::processEvents();
    gotoRegister(account);
    setView(switchedAtLeast ? 0 : appearance, forms);
    m_window->resize(m_window->minimumSize());
    QTRY_COMPARE(m_window->size(), m_window->minimumSize());
    if (switchedAtLeast)
        setView(appearance, forms);
    else
        gotoRegister(account);
    const Grid *g = grid();
    QCOMPARE(g->Row(), g->Rows() - 1);
    QTRY_VERIFY2(wholeTransactions(g) >= 2 && shownRows(g).lastWhole,
                 qPrintable(QStringLiteral("%1 whole transactions in a window of %2 by %3")
                                .arg(wholeTransactions(g))
                                .arg(m_window->width())
                                .arg(m_window->height())));
}

QTEST_MAIN(tst_RegisterOpenWindow)
#include "tst_registeropen_window.moc"
