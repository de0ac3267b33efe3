// The managers, the lists and the detail panes are built the first time they are shown or asked
// for: the start leaves their boxes empty, a pane first shown after a book was opened shows that
// book, the window's least size and the account a book starts with are those of the panes built,
// the menus and the close work while panes were never built, and a window never uses what an
// earlier window's panes left in the program's registries.
#include "tst_frmmain_fixture.h"
#include "transactionfieldsfixture.h"

#include "calendarfixture.h"

#include "accounts/accountmanager.h"
#include "views/budgetpane.h"
#include "shell/datafileclose.h"
#include "shell/datafileopen.h"
#include "shell/globals.h"

#include "reports/chartreportdetailspane.h"
#include "reports/chartreportlistpane.h"
#include "reports/reportsmenu.h"
#include "reports/reservedchart.h"
#include "shell/currentaccount.h"
#include "shell/panelayout.h"
#include "shell/frmmain_emptypane.h"

#include "views/registerpane.h"

#include "db/database.h"
#include "db/recordset.h"
#include "clsqdf.h"
#include "qdfchartenums.h"
#include "qdfenums.h"
#include "plcmdbtnconstants.h"
#include "plcommandbutton.h"
#include "shell/titlestrip.h"
#include "ui/chartcontrol.h"
#include "ui/grid.h"
#include "ui/listview.h"
#include "ui/menuitem.h"
#include "ui/menumodel.h"
#include "ui/reporttextbox.h"

#include <QAbstractButton>
#include <QApplication>
#include <QAbstractButton>
#include <QCloseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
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

// Built when first shown too, with least sizes that follow the font and the screen.
const QList<int> kCalendarAndBudget = {wtPaymentCalendar, wtBudget};

// The reports list and the chart or report pane, also built when first shown.
const QList<int> kReportsBuiltWhenShown = {wtChartReport, wtChartReportDetails};

QList<int> notShownAtStart()
{
    return kBuiltWhenShown + kCalendarAndBudget + kReportsBuiltWhenShown;
}


// What a pane's box shows: each named control's place, whether it shows and its text.
QStringList shownControls(const QWidget *box)
{
    QStringList shown;
    for (const QWidget *w : box->findChildren<QWidget *>()) {
        if (w->objectName().isEmpty() || w->objectName() == QLatin1String("lblWDWindowOverlay"))
            continue;
        QString text;
        if (const auto *label = qobject_cast<const QLabel *>(w))
            text = label->text();
        else if (const auto *button = qobject_cast<const QAbstractButton *>(w))
            text = button->text();
        const QRect r = w->geometry();
        shown << QStringLiteral("%1 %2,%3 %4x%5 %6 %7")
                     .arg(w->objectName())
                     .arg(r.x())
                     .arg(r.y())
                     .arg(r.width())
                     .arg(r.height())
                     .arg(w->isVisibleTo(box) ? QStringLiteral("shown") : QStringLiteral("hidden"), text);
    }
    shown.sort();
    return shown;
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
    void reportsViewWaitsUntilShownAndWorksByKeys();
    void reportChosenFromTheMenuShowsAsWithThePaneBuiltAtLoad();
    void reportsViewBuiltOnTheNextBookShowsThatBook();
    void paymentCalendarBuiltLateShowsItsBook_data();
    void paymentCalendarBuiltLateShowsItsBook();
    void paymentCalendarBuiltLateByKeysWorksByKeys();
    void budgetBuiltLateShowsTheViewReadAtLoad_data();
    void budgetBuiltLateShowsTheViewReadAtLoad();
    void budgetBuiltLateByKeysWorksByKeys();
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
    // The control with the window's focus: the offscreen platform may leave a closed menu the
    // active window.
    QString focusName() const
    {
        const QWidget *focus = m_window->focusWidget();
        return focus ? focus->objectName() : QString();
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

    for (int window : notShownAtStart()) {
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

// The reports list and the chart or report pane wait until first shown; reached by the Go menu's
// keys, the list shows its group and opens the chosen definition in the pane, built then, whose
// toggles switch it to a report by their keys and write that to the file.
void tst_LazyPanes::reportsViewWaitsUntilShownAndWorksByKeys()
{
    openBook({QStringLiteral("Everyday")});
    FrmMainEnvironment::showSessionWindow(m_window, QSize(1000, 700));
    for (int window : kReportsBuiltWhenShown) {
        QVERIFY2(!m_window->paneBuilt(window), qPrintable(QString::number(window)));
        QVERIFY2(!holdsControls(m_window->picWindow(window)), qPrintable(QString::number(window)));
    }
    // The Reports menu is the window's, filled for the book whatever is built.
    QVERIFY(m_window->menus().item(ReportsMenu::ItemArrays().at(0), 0)->Visible());

    QTest::keyClick(m_window.get(), Qt::Key_G, Qt::AltModifier);
    QMenu *go = m_window->findChild<QMenu *>(QStringLiteral("mnuGoto"));
    QVERIFY(go);
    QTRY_VERIFY(go->isVisible());
    QTest::keyClick(go, Qt::Key_T);
    QTRY_VERIFY(!go->isVisible());

    QTRY_COMPARE(m_window->windowSwitch().lngCurrWindow(), qint32(wtChartReport));
    auto *list = dynamic_cast<ChartReportListPane *>(m_window->builtPane(wtChartReport));
    QVERIFY(list);
    QTRY_VERIFY(list->msgCR(0)->isVisible());
    QVERIFY(!m_window->paneBuilt(wtChartReportDetails));
    Grid *grid = list->msgCR(0);
    QVERIFY(grid->Rows() > 0);
    QCOMPARE(list->lblCR(2)->text().isEmpty(), false);
    for (int i = 0; i < list->typeButtonCount(); ++i)
        QCOMPARE(list->plcCRChartReportType(i)->Status() == plcDown,
                 list->plcCRChartReportType(i)->property("Tag").toString().toInt() == lngChartReportType);
    const qint32 chosen = grid->RowData(grid->Row());
    QTRY_COMPARE(focusName(), QStringLiteral("cmdCR0"));

    QTest::keyClick(m_window->focusWidget(), Qt::Key_Space);

    QTRY_COMPARE(m_window->windowSwitch().lngCurrWindow(), qint32(wtChartReportDetails));
    ChartReportDetailsPane *details = ChartReportDetails(*m_window);
    QVERIFY(details);
    QCOMPARE(lngCurrChartReportSubTypeNumber, chosen);
    QVERIFY(!m_window->picToolbar()->lblTB(1)->text().isEmpty());
    QTRY_VERIFY(details->mscCRD(0)->isVisible());
    const qint32 shown = chosen;
    for (int press = 0; press < 20 && focusName() != QLatin1String("plcCRDChartOrReportType0"); ++press)
        QTest::keyClick(m_window->focusWidget(), Qt::Key_Tab);
    QCOMPARE(focusName(), QStringLiteral("plcCRDChartOrReportType0"));
    QTest::keyClick(m_window->focusWidget(), Qt::Key_Left);
    QTest::keyClick(m_window->focusWidget(), Qt::Key_Space);

    QTRY_VERIFY(details->rtfCRD(0)->isVisible());
    QVERIFY(!details->mscCRD(0)->isVisible());
    QVERIFY(!details->rtfCRD(0)->toPlainText().isEmpty());
    auto rs = gdbQdf->OpenRecordset(
        QStringLiteral("SELECT ChartOrReportType FROM ChartReportSubType WHERE ChartReportSubTypeNumber = ?"),
        {Variant(shown)});
    QVERIFY(!rs->AtEOF());
    QCOMPARE(rs->Fields(0).toLong(), qint32(qdfCORTReport));
}

// A definition chosen from the Reports menu is shown by the pane built then as by one built at
// the load: the same controls at the same places, the same texts, the item checked; the list
// waits still.
void tst_LazyPanes::reportChosenFromTheMenuShowsAsWithThePaneBuiltAtLoad()
{
    openBook({QStringLiteral("Everyday")});
    const auto showCashFlow = [this](bool buildAtLoad) {
        m_window = std::make_unique<frmMain>();
        m_window->Form_Load();
        if (buildAtLoad)
            QVERIFY(m_window->pane(wtChartReportDetails));
        m_window->resize(1000, 700);
        m_window->show();
        QApplication::setActiveWindow(m_window.get());
        QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
        InitDataFileSession(*m_window);
        QCOMPARE(m_window->paneBuilt(wtChartReportDetails), buildAtLoad);
        MenuItem *cashFlow = m_window->menus().item(ReportsMenu::ItemArrays().at(0), 2);
        cashFlow->trigger();
        QTRY_COMPARE(m_window->windowSwitch().lngCurrWindow(), qint32(wtChartReportDetails));
        QVERIFY(cashFlow->Checked());
        QCOMPARE(lngCurrChartReportSubTypeNumber, cashFlow->Tag().toInt());
        QCOMPARE(m_window->picToolbar()->lblTB(1)->text(), QStringLiteral("Cash Flow"));
        QTRY_VERIFY(m_window->picWindow(wtChartReportDetails)->isVisible());
        QVERIFY(!m_window->paneBuilt(wtChartReport));
    };
    showCashFlow(true);
    const QStringList atLoad = shownControls(m_window->picWindow(wtChartReportDetails));
    const QSize leastAtLoad = m_window->minimumSize();
    closeMainWindow(m_window);

    showCashFlow(false);

    QCOMPARE(shownControls(m_window->picWindow(wtChartReportDetails)), atLoad);
    QCOMPARE(m_window->minimumSize(), leastAtLoad);
}

// Never built while the first book was open, the list and the pane show the second book's
// favourites once shown.
void tst_LazyPanes::reportsViewBuiltOnTheNextBookShowsThatBook()
{
    openBook({QStringLiteral("Everyday")});
    FrmMainEnvironment::showSessionWindow(m_window, QSize(1000, 700));
    CloseDataFile(m_window.get());
    openBook({QStringLiteral("Holiday")});
    Variant n;
    Qdf().ModifyChartReportSubTypeTableRecord(qdfMTRTNew, gdbQdf.get(), grecChartReportSubType.get(), &n, 1,
                                              qdfCRTMyFavorites, Variant(QStringLiteral("Plum")), qdfCORTChart,
                                              qdfCHTBar, Variant(true), Variant(QStringLiteral("Spending")),
                                              qdfDRTAllDates);
    InitDataFileSession(*m_window);
    QVERIFY(!m_window->paneBuilt(wtChartReport));

    gotoWindow(wtChartReport);
    auto *list = dynamic_cast<ChartReportListPane *>(m_window->pane(wtChartReport));
    QVERIFY(list);
    list->SelectChartReportType(qdfCRTMyFavorites, 1);
    QCOMPARE(list->msgCR(0)->Rows(), 1);
    QCOMPARE(list->msgCR(0)->TextMatrix(0, 1), QStringLiteral("Plum"));
    QVERIFY(!m_window->paneBuilt(wtChartReportDetails));
    QTest::mouseClick(list->cmdCR(0), Qt::LeftButton);

    QTRY_COMPARE(m_window->windowSwitch().lngCurrWindow(), qint32(wtChartReportDetails));
    QCOMPARE(lngCurrChartReportSubTypeNumber, n.toLong());
    QCOMPARE(m_window->picToolbar()->lblTB(1)->text(), QStringLiteral("Plum"));
}

// A bill due today from the first account of the book, paid to a payee of that name, repeated
// every month.
void addBillDueToday(const QString &payee)
{
    TransactionFieldsFixture::addPayee(900, payee);
    std::unique_ptr<db::Recordset> first =
        gdbQdf->OpenRecordset(QStringLiteral("SELECT MIN(AccountNumber) AS N FROM Account"));
    TransactionRow bill;
    bill.account = first->Fields(QStringLiteral("N"));
    bill.recordType = qdfTRTPaymentCalendar;
    bill.date = Clock::today();
    bill.payee = Variant::fromLong(900);
    bill.total = Currency::fromDouble(25);
    CalendarFixture::schedule(TransactionFieldsFixture::addTransaction(bill), qdfFTMonthly, QDate(9999, 12, 31));
}

QStringList duePayees(const PaymentCalendarPane &pane)
{
    QStringList payees;
    const Grid *due = pane.msgPC(1);
    for (int row = due->FixedRows(); row < due->Rows(); ++row)
        payees << due->TextMatrix(row, dlcPayee);
    return payees;
}

void tst_LazyPanes::paymentCalendarBuiltLateShowsItsBook_data()
{
    QTest::addColumn<int>("when");
    QTest::newRow("after the start") << 0;
    QTest::newRow("after another book was opened") << 1;
    QTest::newRow("in a second window") << 2;
}

// Shown first from the Go menu, the payment calendar lists the open book's bills in the view that
// the load read from the settings, whatever came before it.
void tst_LazyPanes::paymentCalendarBuiltLateShowsItsBook()
{
    QFETCH(int, when);
    SettingsStore::write(QStringLiteral("PaymentCalendarTransactionView"), QStringLiteral("ViewType"),
                         QStringLiteral("2"));
    openBook({QStringLiteral("Everyday")});
    addBillDueToday(QStringLiteral("Water"));
    FrmMainEnvironment::showSessionWindow(m_window, QSize(1000, 700));
    QString expected = QStringLiteral("Water");
    if (when == 1) {
        CloseDataFile(m_window.get());
        openBook({QStringLiteral("Holiday")});
        addBillDueToday(QStringLiteral("Rent"));
        InitDataFileSession(*m_window);
        expected = QStringLiteral("Rent");
    } else if (when == 2) {
        closeMainWindow(m_window);
        FrmMainEnvironment::showSessionWindow(m_window, QSize(1000, 700));
    }
    QVERIFY(!m_window->paneBuilt(wtPaymentCalendar));
    QCOMPARE(lngPaymentCalendarViewType, 2);

    m_window->menuItem(QStringLiteral("mnuGotoWindow"), wtPaymentCalendar)->trigger();

    QCOMPARE(m_window->windowSwitch().lngCurrWindow(), qint32(wtPaymentCalendar));
    auto *pane = dynamic_cast<PaymentCalendarPane *>(m_window->builtPane(wtPaymentCalendar));
    QVERIFY(pane);
    QTRY_VERIFY(pane->msgPC(1)->isVisible());
    QTRY_COMPARE(duePayees(*pane), QStringList{expected});
    QVERIFY(pane->viewItems().at(2)->isChecked());
    QVERIFY(pane->plcPC(0)->Caption().endsWith(QStringLiteral("by Payee")));
    QCOMPARE(lngPaymentCalendarViewType, 2);
}

// Reached by the keyboard (Alt+G, C), the payment calendar built then takes its keys: Space ticks
// the bill, written to the file, and the Edit menu holds the calendar's commands.
void tst_LazyPanes::paymentCalendarBuiltLateByKeysWorksByKeys()
{
    openBook({QStringLiteral("Everyday")});
    addBillDueToday(QStringLiteral("Water"));
    FrmMainEnvironment::showSessionWindow(m_window, QSize(1000, 700));
    QVERIFY(!m_window->paneBuilt(wtPaymentCalendar));
    const QSize least = m_window->minimumSize();

    QTest::keyClick(m_window.get(), Qt::Key_G, Qt::AltModifier);
    QTRY_VERIFY(m_window->mnuGoto()->isVisible());
    QTest::keyClick(m_window->mnuGoto(), Qt::Key_C);

    QTRY_COMPARE(m_window->windowSwitch().lngCurrWindow(), qint32(wtPaymentCalendar));
    auto *pane = dynamic_cast<PaymentCalendarPane *>(m_window->builtPane(wtPaymentCalendar));
    QVERIFY(pane);
    QCOMPARE(m_window->minimumSize(), least);
    QTRY_COMPARE(duePayees(*pane), QStringList{QStringLiteral("Water")});
    QTRY_COMPARE(QApplication::focusWidget(), pane->msgPC(1));
    QCOMPARE(CalendarFixture::count(QStringLiteral("SELECT COUNT(*) FROM CheckInfo")), 0);

    QTest::keyClick(pane->msgPC(1), Qt::Key_Space);

    QTRY_COMPARE(CalendarFixture::count(QStringLiteral("SELECT COUNT(*) FROM CheckInfo")), 1);
    QVERIFY(pane->cmdPC(4)->isEnabled());
    emit m_window->mnuEdit()->aboutToShow();
    QVERIFY(m_window->menuItem(QStringLiteral("mnuPCE"), 1)->Visible());
}

QString budgetViewCaption(const frmMain &window)
{
    auto *pane = dynamic_cast<BudgetPane *>(window.builtPane(wtBudget));
    return pane ? pane->plcBUD(0)->Caption() : QStringLiteral("<no budget>");
}

void tst_LazyPanes::budgetBuiltLateShowsTheViewReadAtLoad_data()
{
    QTest::addColumn<int>("when");
    QTest::newRow("after the start") << 0;
    QTest::newRow("after another book was opened") << 1;
    QTest::newRow("in a second window") << 2;
}

// Shown first from the Tools menu, the budget shows the open book's categories in the view that
// the load read from the settings, whatever came before it.
void tst_LazyPanes::budgetBuiltLateShowsTheViewReadAtLoad()
{
    QFETCH(int, when);
    SettingsStore::write(QStringLiteral("BudgetView"), QStringLiteral("ViewType"), QStringLiteral("1"));
    SettingsStore::write(QStringLiteral("BudgetView"), QStringLiteral("RangeType"), QStringLiteral("0"));
    openBook({QStringLiteral("Everyday")});
    FrmMainEnvironment::showSessionWindow(m_window, QSize(1000, 700));
    if (when == 1) {
        CloseDataFile(m_window.get());
        openBook({QStringLiteral("Holiday")});
        InitDataFileSession(*m_window);
    } else if (when == 2) {
        closeMainWindow(m_window);
        FrmMainEnvironment::showSessionWindow(m_window, QSize(1000, 700));
    }
    QVERIFY(!m_window->paneBuilt(wtBudget));
    QCOMPARE(lngBudgetViewType, 1);
    QCOMPARE(lngBudgetViewRangeType, 0);

    m_window->menuItem(QStringLiteral("mnuToolsBudget"))->trigger();

    QCOMPARE(m_window->windowSwitch().lngCurrWindow(), qint32(wtBudget));
    auto *pane = dynamic_cast<BudgetPane *>(m_window->builtPane(wtBudget));
    QVERIFY(pane);
    QTRY_VERIFY(pane->msgBUD(0)->isVisible());
    QCOMPARE(budgetViewCaption(*m_window), QStringLiteral("&View: By Quarter, Just Categories"));
    QVERIFY(pane->mnuBudgetViewType(1)->isChecked());
    QVERIFY(pane->mnuBudgetViewRangeType(0)->isChecked());
    // By quarter: the row names, the four quarters, the year's total and the row's code.
    QTRY_VERIFY(pane->msgBUD(0)->Rows() > pane->msgBUD(0)->FixedRows());
    QCOMPARE(pane->msgBUD(0)->TextMatrix(0, 1), QStringLiteral("1st Quarter"));
}

// Reached by the keyboard (Alt+T, B), the budget built then takes its keys: an amount typed into
// a month's box is written to the file for the grid's row once the box is left by Tab, and the
// Edit menu holds the budget's commands.
void tst_LazyPanes::budgetBuiltLateByKeysWorksByKeys()
{
    SettingsStore::write(QStringLiteral("BudgetView"), QStringLiteral("RangeType"), QStringLiteral("0"));
    openBook({QStringLiteral("Everyday")});
    FrmMainEnvironment::showSessionWindow(m_window, QSize(1000, 700));
    QVERIFY(!m_window->paneBuilt(wtBudget));
    const QSize least = m_window->minimumSize();

    QTest::keyClick(m_window.get(), Qt::Key_T, Qt::AltModifier);
    QTRY_VERIFY(m_window->mnuTools()->isVisible());
    QTest::keyClick(m_window->mnuTools(), Qt::Key_B);

    QTRY_COMPARE(m_window->windowSwitch().lngCurrWindow(), qint32(wtBudget));
    auto *pane = dynamic_cast<BudgetPane *>(m_window->builtPane(wtBudget));
    QVERIFY(pane);
    QCOMPARE(m_window->minimumSize(), least);
    Grid *grid = pane->msgBUD(0);
    QTRY_COMPARE(QApplication::focusWidget(), grid);
    QTest::keyClick(grid, Qt::Key_Down);
    const qint32 category = lngCurrBudgetRowNumber;
    QVERIFY(category != 0);
    QCOMPARE(pane->lblBud(1)->text(), grid->TextMatrix(grid->Row(), 0));
    const auto january = [category] {
        std::unique_ptr<db::Recordset> rec = gdbQdf->OpenRecordset(
            QStringLiteral("SELECT Jan FROM CategoryBudgetInfo WHERE CategoryNumber=?"), {Variant::fromLong(category)});
        return rec->AtEOF() ? QStringLiteral("none") : rec->Fields(0).toCurrency().toString();
    };
    QVERIFY(january() != QStringLiteral("42"));

    pane->txtBUD(1)->setFocus();
    QTRY_VERIFY(pane->txtBUD(1)->hasFocus());
    pane->txtBUD(1)->selectAll();
    QTest::keyClicks(pane->txtBUD(1), QStringLiteral("42"));
    QTest::keyClick(pane->txtBUD(1), Qt::Key_Tab);

    QTRY_COMPARE(january(), QStringLiteral("42"));
    emit m_window->mnuEdit()->aboutToShow();
    QVERIFY(m_window->menuItem(QStringLiteral("mnuBUDE"), 1)->Visible());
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
