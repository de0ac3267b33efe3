// A register as the main window opens it: its rows scrolled so that, when they all fit, all show,
// and otherwise the blank row of a new transaction sits at the grid's bottom with no blank space
// under it; at the window's least size the grid still shows two whole rows. Made smaller or
// larger while open, the register keeps its current row whole in view.
#include "tst_frmmain_fixture.h"
#include "transactionfieldsfixture.h"

#include "register/editarea.h"
#include "shell/currentaccount.h"
#include "views/registerpane.h"

#include "ui/grid.h"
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

private:
    RegisterPane *pane() const { return dynamic_cast<RegisterPane *>(m_window->pane(wtAccountRegister)); }
    Grid *grid() const { return pane()->msgAR(0); }
    void gotoRegister(qint32 account)
    {
        m_window->windowSwitch().GotoWindow(wtAccountRegister, Variant::fromLong(account), Variant::null(),
                                            Variant::null(), false);
        QCoreApplication::processEvents();
    }

    FrmMainEnvironment m_env;
    std::unique_ptr<frmMain> m_window;
    std::unique_ptr<MessageBoxScript> m_boxes;
};

enum : qint32 { Few = 1, Many = 2 };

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
    if (RegisterEditState != 0 && m_window && m_window->registerEditArea())
        m_window->registerEditArea()->EndTransactionEdit(true, true, 0);
    RegisterEditState = 0;
    // A window destroyed without its unload must not hold the focus in a control it deletes.
    if (QWidget *focus = QApplication::focusWidget())
        focus->clearFocus();
    m_window.reset();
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

QTEST_MAIN(tst_RegisterOpenWindow)
#include "tst_registeropen_window.moc"
