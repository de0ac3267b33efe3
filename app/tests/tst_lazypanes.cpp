// The managers, the lists and the detail panes are built the first time they are shown or asked
// for: the start leaves their boxes empty, a pane first shown after a book was opened shows that
// book, the window's least size and the account a book starts with are those of the panes built,
// the menus and the close work while panes were never built, and a window never uses what an
// earlier window's panes left in the program's registries.
#include "tst_frmmain_fixture.h"
#include "transactionfieldsfixture.h"

#include "accounts/accountmanager.h"
#include "shell/datafileclose.h"
#include "shell/datafileopen.h"
#include "shell/globals.h"

#include "reports/reservedchart.h"
#include "shell/currentaccount.h"
#include "shell/panelayout.h"
#include "shell/frmmain_emptypane.h"

#include "views/registerpane.h"

#include "db/database.h"
#include "db/recordset.h"
#include "qdfenums.h"
#include "ui/grid.h"
#include "ui/listview.h"
#include "ui/menuitem.h"
#include "plcommandbutton.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTest>

namespace {

qint32 addAccount(qint32 type, const QString &name, double opening)
{
    Variant number;
    Qdf().ModifyAccountTableRecord(qdfMTRTNew, gdbQdf.get(), grecAccount.get(), &number, type, Variant(name),
                                   Variant::missing(), Variant::missing(), Variant::missing(), Variant::missing(),
                                   Variant::missing(), Variant::missing(), Variant::missing(), Variant::missing(),
                                   Variant(Currency::fromDouble(opening)));
    return number.toLong();
}

// Whether a pane's box holds controls of its own (its overlay is the box's from the start).
bool holdsControls(const QWidget *box)
{
    for (const QWidget *child : box->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly)) {
        if (child->objectName() != QLatin1String("lblWDWindowOverlay"))
            return true;
    }
    return false;
}

// The windows whose panes wait to be built until first shown.
const QList<int> kBuiltWhenShown = {wtAccountManager, wtInvestmentManager, wtPayeesAndCategories, wtAccountDetails,
                                    wtAccountItemDetails, wtPayeeDetails, wtCategoryDetails, wtClassificationDetails,
                                    wtAccountRegister};

// What the register shows: each control's place, whether it shows and its text, the view
// button's caption and every cell of the grid.
QStringList registerShows(const QWidget *box)
{
    QStringList shown;
    for (const QWidget *control : box->findChildren<QWidget *>()) {
        if (control->objectName().isEmpty())
            continue;
        QString text;
        if (const auto *label = qobject_cast<const QLabel *>(control))
            text = label->text();
        else if (const auto *button = qobject_cast<const QAbstractButton *>(control))
            text = button->text();
        else if (const auto *box = qobject_cast<const QLineEdit *>(control))
            text = box->text();
        else if (const auto *command = qobject_cast<const PLCommandButton *>(control))
            text = command->Caption();
        const QRect at = control->geometry();
        shown << QStringLiteral("%1 %2,%3 %4x%5 %6 %7 %8")
                     .arg(control->objectName())
                     .arg(at.x())
                     .arg(at.y())
                     .arg(at.width())
                     .arg(at.height())
                     .arg(control->isVisibleTo(box))
                     .arg(control->isEnabled())
                     .arg(text);
    }
    if (const auto *grid = box->findChild<const Grid *>(QStringLiteral("msgAR0"))) {
        for (int row = 0; row < grid->Rows(); ++row) {
            QStringList cells;
            for (int col = 0; col < grid->Cols(); ++col)
                cells << grid->TextMatrix(row, col);
            shown << QStringLiteral("row %1 (%2 high): ").arg(row).arg(grid->RowHeight(row)) + cells.join(u'|');
        }
        shown << QStringLiteral("selected row %1").arg(grid->Row());
    }
    return shown;
}

// Payments and deposits of every fund account of the open book, with their running balances.
void addRowsToEveryAccount()
{
    std::vector<qint32> accounts;
    for (auto rows = gdbQdf->OpenRecordset(QStringLiteral("SELECT AccountNumber FROM Account")); !rows->AtEOF();
         rows->MoveNext())
        accounts.push_back(rows->Fields(0).toLong());
    for (const qint32 account : accounts) {
        for (int day = 1; day <= 4; ++day)
            TransactionFieldsFixture::addTransaction(
                {.type = day % 2 ? qdfTTDecrease : qdfTTIncrease, .account = Variant::fromLong(account),
                 .date = QDate(2026, 3, day), .number = QString::number(100 + day),
                 .total = Currency::fromDouble(day * 12.5), .comment = Variant(QStringLiteral("Row %1").arg(day))});
    }
    Qdf().CalcBalance(qdfCBTFundReCalcAllTransactionForAllAccount, gdbQdf.get(), Variant::missing(), FundOrderType);
}

QList<int> notShownAtStart()
{
    return kBuiltWhenShown;
}

}  // namespace

class tst_LazyPanes : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        m_env.setUp();
        frmMain::setCloseDataFile([] {});
    }
    void cleanupTestCase()
    {
        frmMain::setCloseDataFile({});
        m_env.tearDown();
    }
    void init()
    {
        m_env.reset();
        SettingsStore::write(QStringLiteral("General"), QStringLiteral("RemindToBackupOnClose"),
                             QStringLiteral("False"));
    }
    void cleanup()
    {
        closeMainWindow(m_window);
        FrmMainEnvironment::closeDataFile();
    }

    void startBuildsOnlyTheShownPane();
    void paneAskedForIsBuiltThen_data();
    void paneAskedForIsBuiltThen();
    void paneFirstShownAfterOpenShowsThatBook();
    void bookClosedAndAnotherOpenedShowsTheOther();
    void editMenuOnHomeBuildsNoOtherPane();
    void closesWithPanesNeverBuilt();
    void leastSizeIsAsWithEveryPaneBuilt_data();
    void leastSizeIsAsWithEveryPaneBuilt();
    void bookLeftAtNoAccountStartsWithTheManagersFirst();
    void windowUsesNothingAnEarlierWindowLeft();
    void paneSetInPlaceIsNotBuiltOver();
    void registerBuiltLateShowsAsBuiltAtLoad_data();
    void registerBuiltLateShowsAsBuiltAtLoad();
    void registerBuiltLateTakesATransactionByKeys();
    void registerLeastSizeWithABookOpen();

private:
    void openBook(const QStringList &accounts)
    {
        m_env.openNewDataFile(QStringLiteral("Book%1.cwl").arg(++m_books));
        SetGlobalRecordsets(true);
        for (const QString &name : accounts)
            addAccount(qdfATSavings, name, 10);
    }
    void gotoWindow(qint32 window)
    {
        m_window->windowSwitch().GotoWindow(window, Variant::null(), Variant::null(), Variant::null(), false);
        QCOMPARE(m_window->windowSwitch().lngCurrWindow(), window);
    }
    QStringList managerNames() const
    {
        auto *manager = dynamic_cast<AccountManager *>(m_window->pane(wtAccountManager));
        return manager ? manager->lvwAM(0)->columnTexts(0) : QStringList{QStringLiteral("<no manager>")};
    }

    FrmMainEnvironment m_env;
    std::unique_ptr<frmMain> m_window;
    int m_books = 0;
};

void tst_LazyPanes::startBuildsOnlyTheShownPane()
{
    openBook({QStringLiteral("Everyday")});
    FrmMainEnvironment::showSessionWindow(m_window, QSize(900, 600));
    QCOMPARE(m_window->windowSwitch().lngCurrWindow(), qint32(wtFinanceOfTheDay));
    QVERIFY(holdsControls(m_window->picWindow(wtFinanceOfTheDay)));
    for (int window : notShownAtStart())
        QVERIFY2(!holdsControls(m_window->picWindow(window)), qPrintable(QString::number(window)));

    // Shown from the toolbar's way in, the Account Manager is built and shown; the others wait.
    gotoWindow(wtAccountManager);
    QVERIFY(holdsControls(m_window->picWindow(wtAccountManager)));
    QTRY_VERIFY(m_window->picWindow(wtAccountManager)->isVisible());
    QVERIFY(!holdsControls(m_window->picWindow(wtInvestmentManager)));
}

void tst_LazyPanes::paneAskedForIsBuiltThen_data()
{
    QTest::addColumn<int>("window");
    for (int window : notShownAtStart())
        QTest::addRow("window %d", window) << window;
}

// A caller that reaches a pane before it was shown gets it built, laid out in its box.
void tst_LazyPanes::paneAskedForIsBuiltThen()
{
    QFETCH(int, window);
    FrmMainEnvironment::showActiveWindow(m_window, QSize(900, 600));
    QVERIFY(!m_window->paneBuilt(window));

    Pane *pane = m_window->pane(window);

    QVERIFY(pane);
    QVERIFY(m_window->paneBuilt(window));
    QCOMPARE(pane->box(), m_window->picWindow(window));
    QVERIFY(holdsControls(pane->box()));
    // Asked again, the same pane.
    QCOMPARE(m_window->pane(window), pane);
}

void tst_LazyPanes::paneFirstShownAfterOpenShowsThatBook()
{
    openBook({QStringLiteral("Everyday"), QStringLiteral("Reserve")});
    FrmMainEnvironment::showSessionWindow(m_window, QSize(900, 600));
    QVERIFY(!m_window->paneBuilt(wtAccountManager));

    gotoWindow(wtAccountManager);

    QTRY_COMPARE(managerNames(), (QStringList{QStringLiteral("Everyday"), QStringLiteral("Reserve")}));
}

void tst_LazyPanes::bookClosedAndAnotherOpenedShowsTheOther()
{
    openBook({QStringLiteral("Everyday")});
    FrmMainEnvironment::showSessionWindow(m_window, QSize(900, 600));
    gotoWindow(wtAccountManager);
    QTRY_COMPARE(managerNames(), QStringList{QStringLiteral("Everyday")});

    CloseDataFile(m_window.get());
    openBook({QStringLiteral("Holiday"), QStringLiteral("Wallet")});
    InitDataFileSession(*m_window);
    // The lists were never built while the first book was open; they are built on the second.
    gotoWindow(wtPayeesAndCategories);
    QVERIFY(holdsControls(m_window->picWindow(wtPayeesAndCategories)));
    gotoWindow(wtAccountManager);

    QTRY_COMPARE(managerNames(), (QStringList{QStringLiteral("Holiday"), QStringLiteral("Wallet")}));
}

// The Edit menu's enabling reads the register; on Home it neither needs nor builds it.
void tst_LazyPanes::editMenuOnHomeBuildsNoOtherPane()
{
    openBook({QStringLiteral("Everyday")});
    FrmMainEnvironment::showSessionWindow(m_window, QSize(900, 600));
    auto *edit = m_window->findChild<QMenu *>(QStringLiteral("mnuEdit"));
    QVERIFY(edit);

    emit edit->aboutToShow();
    runWhatWasSetOff();

    for (int window : notShownAtStart())
        QVERIFY2(!holdsControls(m_window->picWindow(window)), qPrintable(QString::number(window)));
}

// Closing the program builds nothing, and the window goes whole with its panes never built.
void tst_LazyPanes::closesWithPanesNeverBuilt()
{
    openBook({QStringLiteral("Everyday")});
    FrmMainEnvironment::showSessionWindow(m_window, QSize(900, 600));

    QVERIFY(m_window->close());
    QTRY_COMPARE(m_env.programEnds, 1);

    for (int window : notShownAtStart())
        QVERIFY2(!holdsControls(m_window->picWindow(window)), qPrintable(QString::number(window)));
    closeMainWindow(m_window);
    QVERIFY(!m_window);
}

void tst_LazyPanes::leastSizeIsAsWithEveryPaneBuilt_data()
{
    QTest::addColumn<int>("pointSize");   // 0: the platform's
    QTest::addColumn<int>("twipsPerPixel");
    QTest::newRow("the platform's font") << 0 << 15;
    QTest::newRow("a large font") << 14 << 15;
    QTest::newRow("a small font, a fine screen") << 6 << 12;
    QTest::newRow("a coarse screen") << 0 << 20;
}

// A pane waiting to be built counts the least size its block gives once built, in the screen's
// own font and twips: building every pane leaves the window's least size as it was.
void tst_LazyPanes::leastSizeIsAsWithEveryPaneBuilt()
{
    QFETCH(int, pointSize);
    QFETCH(int, twipsPerPixel);
    const QFont font = QApplication::font();
    struct Restore {
        QFont font;
        ~Restore()
        {
            QApplication::setFont(font);
            Twips::setPerPixelForTests(15, 15);
            FrmMainEnvironment::useFixedTextWidths();
        }
    } restore{font};
    if (pointSize > 0) {
        QFont sized = font;
        sized.setPointSize(pointSize);
        QApplication::setFont(sized);
    }
    Twips::setPerPixelForTests(twipsPerPixel, twipsPerPixel);
    TextMeasurer::reset();
    FrmMainEnvironment::showActiveWindow(m_window, QSize(1000, 700));
    const QSize least = m_window->minimumSize();

    for (int window : kBuiltWhenShown) {
        const std::optional<QSizeF> declared = m_window->waitingPaneLeastSize(window);
        QVERIFY2(declared, qPrintable(QString::number(window)));
        const PaneLayoutBlock *block = m_window->pane(window)->layoutBlock();
        QVERIFY(block && block->minimumSize);
        QCOMPARE(block->minimumSize(), *declared);
        QVERIFY(!m_window->waitingPaneLeastSize(window));
    }
    QCOMPARE(m_window->minimumSize(), least);
}

// A book left at no account starts with the account that the Account Manager lists first, also
// while the manager is not built: names as the list sorts them, not as the file orders them.
void tst_LazyPanes::bookLeftAtNoAccountStartsWithTheManagersFirst()
{
    openBook({QStringLiteral("Cash"), QStringLiteral("apple savings"), QStringLiteral("Bills")});
    FrmMainEnvironment::showSessionWindow(m_window, QSize(900, 600));
    QVERIFY(!m_window->paneBuilt(wtAccountManager));
    const qint32 current = lngCurrAccountNumber;

    gotoWindow(wtAccountManager);

    auto *manager = dynamic_cast<AccountManager *>(m_window->pane(wtAccountManager));
    QVERIFY(manager);
    QTRY_COMPARE(managerNames().value(0), QStringLiteral("apple savings"));
    QCOMPARE(manager->lvwAM(0)->tag(0).toInt(), current);
}

// What the panes of a window that went plugged into the registries (the account views, the pane
// charts) is not used by the next window's load, whose own panes are not built yet.
void tst_LazyPanes::windowUsesNothingAnEarlierWindowLeft()
{
    openBook({QStringLiteral("Everyday"), QStringLiteral("Reserve")});
    FrmMainEnvironment::showSessionWindow(m_window, QSize(900, 600));
    gotoWindow(wtAccountManager);
    gotoWindow(wtAccountDetails);
    QVERIFY(RedrawPaneChart(qdfCRSTARESAccountBalance));
    closeMainWindow(m_window);
    SetCurrentAccount(0, false);

    FrmMainEnvironment::showSessionWindow(m_window, QSize(900, 600));

    QVERIFY(!RedrawPaneChart(qdfCRSTARESAccountBalance));
    QCOMPARE(strCurrAccountName, QStringLiteral("Everyday"));
}

// A pane put in place by setPane is the window's: the builder that waited never runs over it.
void tst_LazyPanes::paneSetInPlaceIsNotBuiltOver()
{
    FrmMainEnvironment::showActiveWindow(m_window, QSize(900, 600));
    EmptyPane own(m_window->picWindow(wtPayeeDetails));

    m_window->setPane(wtPayeeDetails, &own);

    QCOMPARE(m_window->pane(wtPayeeDetails), &own);
    QVERIFY(m_window->paneBuilt(wtPayeeDetails));
    QVERIFY(!holdsControls(m_window->picWindow(wtPayeeDetails)));
    closeMainWindow(m_window);
}

void tst_LazyPanes::registerBuiltLateShowsAsBuiltAtLoad_data()
{
    QTest::addColumn<QString>("way");
    QTest::addColumn<bool>("forms");
    QTest::addColumn<bool>("anotherBook");   // shown after the first book was closed and another opened
    QTest::newRow("Go menu, forms") << QStringLiteral("menu") << true << false;
    QTest::newRow("Go menu by its keys, forms") << QStringLiteral("keys") << true << false;
    QTest::newRow("Go menu by its keys, in the grid") << QStringLiteral("keys") << false << false;
    QTest::newRow("Go menu, another book") << QStringLiteral("menu") << true << true;
}

// The register first shown by the Go menu after the book's session began shows the same as a
// register built before it: every control's place and text, the rows, the window's least size.
void tst_LazyPanes::registerBuiltLateShowsAsBuiltAtLoad()
{
    QFETCH(QString, way);
    QFETCH(bool, forms);
    QFETCH(bool, anotherBook);
    const auto showRegister = [this, &way, forms, anotherBook](bool builtFirst) -> QStringList {
        m_env.reset();
        SettingsStore::write(QStringLiteral("General"), QStringLiteral("RemindToBackupOnClose"),
                             QStringLiteral("False"));
        SettingsStore::write(QStringLiteral("TransactionView"), QStringLiteral("ShowTransactionEditArea"),
                             forms ? QStringLiteral("True") : QStringLiteral("False"));
        SettingsStore::write(QStringLiteral("TransactionView"), QStringLiteral("FundOrderType"), QStringLiteral("1"));
        SettingsStore::write(QStringLiteral("TransactionView"), QStringLiteral("AppearanceType"), QStringLiteral("1"));
        SettingsStore::write(QStringLiteral("TransactionView"), QStringLiteral("DateRangeType"), QStringLiteral("0"));
        openBook({QStringLiteral("Everyday"), QStringLiteral("Reserve")});
        addRowsToEveryAccount();
        FrmMainEnvironment::showActiveWindow(m_window, QSize(1000, 700));
        if (builtFirst)
            m_window->pane(wtAccountRegister);
        InitDataFileSession(*m_window);
        if (anotherBook) {
            CloseDataFile(m_window.get());
            openBook({QStringLiteral("Holiday"), QStringLiteral("Wallet"), QStringLiteral("Allowance")});
            addRowsToEveryAccount();
            InitDataFileSession(*m_window);
        }
        if (!builtFirst && m_window->paneBuilt(wtAccountRegister))
            return {QStringLiteral("<the register was built before it was shown>")};
        if (way == QStringLiteral("menu")) {
            m_window->menuItem(QStringLiteral("mnuGotoWindow"), wtAccountRegister)->action()->trigger();
        } else {
            QTest::keyClick(m_window.get(), Qt::Key_G, Qt::AltModifier);
            if (!QTest::qWaitFor([this] { return m_window->mnuGoto()->isVisible(); }))
                return {QStringLiteral("<no Go menu>")};
            QTest::keyClick(m_window->mnuGoto(), Qt::Key_R);
        }
        if (!QTest::qWaitFor([this] { return m_window->picWindow(wtAccountRegister)->isVisible(); }))
            return {QStringLiteral("<no register shown>")};
        QStringList shown = registerShows(m_window->picWindow(wtAccountRegister));
        const QSize least = m_window->minimumSize();
        shown << QStringLiteral("least %1x%2").arg(least.width()).arg(least.height());
        shown << QStringLiteral("focus ") + (QApplication::focusWidget() ? QApplication::focusWidget()->objectName()
                                                                         : QString());
        closeMainWindow(m_window);
        FrmMainEnvironment::closeDataFile();
        return shown;
    };
    const QStringList builtAtLoad = showRegister(true);
    QVERIFY2(builtAtLoad.size() > 20, qPrintable(builtAtLoad.join(u'\n')));
    const QStringList builtWhenShown = showRegister(false);

    QCOMPARE(builtWhenShown, builtAtLoad);
}

// A register built when first shown takes a transaction typed by the keyboard into the book, and
// its view choices read at the load stand.
void tst_LazyPanes::registerBuiltLateTakesATransactionByKeys()
{
    SettingsStore::write(QStringLiteral("TransactionView"), QStringLiteral("ShowTransactionEditArea"),
                         QStringLiteral("True"));
    SettingsStore::write(QStringLiteral("TransactionView"), QStringLiteral("FundOrderType"), QStringLiteral("2"));
    openBook({QStringLiteral("Everyday")});
    FrmMainEnvironment::showSessionWindow(m_window, QSize(1000, 700));
    QVERIFY(!m_window->paneBuilt(wtAccountRegister));
    QCOMPARE(FundOrderType, 2);
    QVERIFY(m_window->menuItem(QStringLiteral("mnuTransactionViewFundOrderType"), 2)->Checked());

    QTest::keyClick(m_window.get(), Qt::Key_G, Qt::AltModifier);
    QTRY_VERIFY(m_window->mnuGoto()->isVisible());
    QTest::keyClick(m_window->mnuGoto(), Qt::Key_R);
    QTRY_COMPARE(m_window->windowSwitch().lngCurrWindow(), qint32(wtAccountRegister));
    auto *reg = dynamic_cast<RegisterPane *>(m_window->builtPane(wtAccountRegister));
    QVERIFY(reg);
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(reg->msgAR(0)));
    QVERIFY(reg->plcAR(0)->Caption().contains(QStringLiteral("Entry Order")));
    // Its view button's access key drops the Transaction View menu.
    QList<QMenu *> dropped;
    const frmMain::PopupMenu previous =
        frmMain::setPopupMenu([&dropped](QMenu *menu, const QPoint &) { dropped.append(menu); });
    QTest::keyClick(reg->msgAR(0), Qt::Key_V, Qt::AltModifier);
    frmMain::setPopupMenu(previous);
    QCOMPARE(dropped, QList<QMenu *>{m_window->findChild<QMenu *>(QStringLiteral("mnuTransactionView"))});
    const qint32 before = gdbQdf->OpenRecordset(QStringLiteral("SELECT COUNT(*) FROM TransactionRecord"))->Fields(0).toLong();
    const int rows = reg->msgAR(0)->Rows();

    QTest::keyClick(reg->msgAR(0), Qt::Key_N, Qt::AltModifier);
    QTRY_COMPARE(RegisterEditState, qint32(qdfMTRTNew));
    QLineEdit *amount = reg->txtARTE(5);
    QTest::mouseClick(amount, Qt::LeftButton);
    QTest::keyClicks(amount, QStringLiteral("12.5"));
    QTest::keyClick(amount, Qt::Key_Return);

    QTRY_COMPARE(RegisterEditState, qint32(0));
    QCOMPARE(gdbQdf->OpenRecordset(QStringLiteral("SELECT COUNT(*) FROM TransactionRecord"))->Fields(0).toLong(),
             before + 1);
    const auto entered = gdbQdf->OpenRecordset(QStringLiteral(
        "SELECT Total, AccountNumber FROM TransactionRecord ORDER BY TransactionRecordNumber DESC LIMIT 1"));
    QCOMPARE(entered->Fields(0).toCurrency(), Currency::fromDouble(12.5));
    QCOMPARE(entered->Fields(1).toLong(), lngCurrAccountNumber);
    QTRY_COMPARE(reg->msgAR(0)->Rows(), rows + 1);
}

// With a book open and its current account set, the register waiting to be built counts what
// the built one gives before it shows an account.
void tst_LazyPanes::registerLeastSizeWithABookOpen()
{
    openBook({QStringLiteral("Everyday")});
    FrmMainEnvironment::showSessionWindow(m_window, QSize(1000, 700));
    const QSize least = m_window->minimumSize();
    const std::optional<QSizeF> declared = m_window->waitingPaneLeastSize(wtAccountRegister);
    QVERIFY(declared);

    const PaneLayoutBlock *block = m_window->pane(wtAccountRegister)->layoutBlock();

    QVERIFY(block && block->minimumSize);
    QCOMPARE(block->minimumSize(), *declared);
    QCOMPARE(m_window->minimumSize(), least);
}

QTEST_MAIN(tst_LazyPanes)
#include "tst_lazypanes.moc"
