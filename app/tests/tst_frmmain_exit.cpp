// Tests of the main window's unload, the program's way out: the settings it writes and their
// order, the chart of the day moving on, the backup offered only while a data file is open, and
// the other windows and the data file closed before the program ends; and the window destroyed
// without its unload while a pane has the focus.
#include "tst_frmmain_fixture.h"
#include "transactionfieldsfixture.h"

#include "ui/menuitem.h"
#include "ui/modaldialogs.h"

#include <QDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QPointer>
#include <QWindow>

namespace {

// Flattens the rows to "Section/Key" in the order given and drops the values, so that comparing
// two such lists checks in one step that the same settings are there and in the same order. A
// missing, extra or swapped row fails the comparison.
QStringList sectionsAndKeys(const QList<UnloadSetting> &rows)
{
    QStringList names;
    for (const UnloadSetting &row : rows)
        names << row.section + QLatin1Char('/') + row.key;
    return names;
}

// The order in which the unload writes; the data file's path first, when a file is open.
const QStringList kWrittenInOrder{
    "MainForm/Left", "MainForm/Top", "MainForm/Width", "MainForm/Height", "MainForm/WindowState",
    "ChartOfTheDay/CycleShow", "ChartOfTheDay/ChartType", "TransactionView/FundOrderType",
    "TransactionView/InvestmentOrderType", "TransactionView/DateRangeType", "TransactionView/RangeType",
    "TransactionView/AppearanceType", "TransactionView/ShowTransactionEditArea",
    "PaymentCalendarTransactionView/ViewType", "AccountView/ViewType", "AccountView/AccountNameColWidth",
    "AccountView/AccountTypeColWidth", "AccountView/AccountsColWidth", "AccountView/BankNameColWidth",
    "AccountView/BalanceColWidth", "InvestmentView/ViewType", "ChartReport/ChartReportType",
    "PayeesAndCategories/PayeesAndCategoriesType", "PayeeView/ViewType", "CategoryView/ViewType",
    "ClassificationView/ViewType", "BudgetView/ViewType", "BudgetView/RangeType"};

}  // namespace

// Most tests load a window, set up some state, close the window and read back what the unload
// stored. The state they share outlives a window: the settings store, the view-type globals,
// gdbQdf and the count of program ends in m_env. That is why init() resets the environment before
// each test and each data row, and cleanup() closes the data file even after a failed check.
class tst_FrmMainExit : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { m_env.setUp(); }
    void cleanupTestCase() { m_env.tearDown(); }
    void init() { m_env.reset(); }
    // Also runs where no file was opened or where the unload has closed it already, so closing
    // must stay harmless when nothing is open.
    void cleanup() { FrmMainEnvironment::closeDataFile(); }

    void writesEverySettingInOrderWithoutFile();
    void writesFilePathFirstWhileFileOpen();
    void writesViewStateOfThePanes();
    void keepsStoredColumnWidthsUntilTheListHoldsThem();
    void chartOfTheDayMovesOnWhenChangeEachDay_data();
    void chartOfTheDayMovesOnWhenChangeEachDay();
    void writesStateWithLastNormalPlacement_data();
    void writesStateWithLastNormalPlacement();
    void offersBackupOnlyWhileFileOpen_data();
    void offersBackupOnlyWhileFileOpen();
    void cancelledBackupStillClosesFileAndEnds();
    void closesOtherWindowsBeforeTheFile();
    void unloadsOnce();
    void destroyedWithTheFocusInAPane_data();
    void destroyedWithTheFocusInAPane();

private:
    // Gives a window that has run Form_Load but is not shown. Stored settings that the load should
    // pick up have to be written before this call; globals and menu ticks that a test wants to see
    // written have to be set after it, or the load may replace them.
    std::unique_ptr<frmMain> loadedWindow()
    {
        auto window = std::make_unique<frmMain>();
        window->Form_Load();
        return window;
    }

    FrmMainEnvironment m_env;
};

void tst_FrmMainExit::writesEverySettingInOrderWithoutFile()
{
    auto window = loadedWindow();
    // Taken before the close, and compared afterwards with what the store holds, so the list has
    // to describe the coming unload exactly.
    const QList<UnloadSetting> rows = window->UnloadSettings();
    QCOMPARE(sectionsAndKeys(rows), kWrittenInOrder);

    int backupsOffered = 0;
    // Takes the place of the backup dialog and counts its calls; with no file open the count has
    // to stay 0.
    ScopedDialog backup(QStringLiteral("frmBackup"), [&](const QVariantMap &, QWidget *) {
        ++backupsOffered;
        return QVariantMap{};
    });
    window->close();

    for (const UnloadSetting &row : rows)
        QCOMPARE(FrmMainEnvironment::read(row.section, row.key), row.value);
    // "<missing>" is what the fixture's read gives for a key that is not stored: without a file no
    // path is written, not even an empty one.
    QCOMPARE(FrmMainEnvironment::read(QStringLiteral("QdFile"), QStringLiteral("Name")), QStringLiteral("<missing>"));
    QCOMPARE(backupsOffered, 0);
    QCOMPARE(m_env.programEnds, 1);
}

void tst_FrmMainExit::writesFilePathFirstWhileFileOpen()
{
    m_env.openNewDataFile();
    // Kept now because the unload closes the file, and gdbQdf is null afterwards.
    const QString path = gdbQdf->Name();
    auto window = loadedWindow();
    // With the reminder off the unload offers no backup, so this test needs no scripted dialog.
    SettingsStore::write(QStringLiteral("General"), QStringLiteral("RemindToBackupOnClose"), QStringLiteral("False"));

    QCOMPARE(sectionsAndKeys(window->UnloadSettings()), QStringList{"QdFile/Name"} + kWrittenInOrder);
    window->close();

    QCOMPARE(FrmMainEnvironment::read(QStringLiteral("QdFile"), QStringLiteral("Name")), path);
}

void tst_FrmMainExit::writesViewStateOfThePanes()
{
    auto window = loadedWindow();
    // Set after the load, so the values written can only come from the globals as they stand at
    // the close, not from what the load put there.
    FundOrderType = 2;
    InvestmentOrderType = 1;
    DateRangeType = 9;
    RangeType = 1;
    AppearanceType = 0;
    ShowTransactionEditArea = false;
    lngPaymentCalendarViewType = 2;
    lngAccountViewType = 1;
    lngInvestmentViewType = 2;
    lngChartReportType = 7;
    lngPayeesAndCategoriesType = 3;
    lngPayeeViewType = 0;
    lngCategoryViewType = 0;
    lngClassificationViewType = 0;
    lngBudgetViewType = 1;
    lngBudgetViewRangeType = 0;

    window->close();

    const QList<std::pair<QString, QString>> expected{
        {"TransactionView/FundOrderType", "2"},  {"TransactionView/InvestmentOrderType", "1"},
        {"TransactionView/DateRangeType", "9"},  {"TransactionView/RangeType", "1"},
        {"TransactionView/AppearanceType", "0"}, {"TransactionView/ShowTransactionEditArea", "False"},
        {"PaymentCalendarTransactionView/ViewType", "2"}, {"AccountView/ViewType", "1"},
        {"InvestmentView/ViewType", "2"},        {"ChartReport/ChartReportType", "7"},
        {"PayeesAndCategories/PayeesAndCategoriesType", "3"}, {"PayeeView/ViewType", "0"},
        {"CategoryView/ViewType", "0"},          {"ClassificationView/ViewType", "0"},
        {"BudgetView/ViewType", "1"},            {"BudgetView/RangeType", "0"}};
    // Splits each name at the slash: "BudgetView/RangeType" is read as section "BudgetView", key
    // "RangeType".
    for (const auto &[name, value] : expected)
        QCOMPARE(FrmMainEnvironment::read(name.section(QLatin1Char('/'), 0, 0), name.section(QLatin1Char('/'), 1)),
                 value);
}

void tst_FrmMainExit::keepsStoredColumnWidthsUntilTheListHoldsThem()
{
    SettingsStore::write(QStringLiteral("AccountView"), QStringLiteral("AccountNameColWidth"), QStringLiteral("3000"));
    // A stored width of 0 is not kept: the default for that column, 900, is written in its place.
    SettingsStore::write(QStringLiteral("AccountView"), QStringLiteral("AccountTypeColWidth"), QStringLiteral("0"));
    auto window = loadedWindow();

    window->close();

    const QStringList keys{"AccountNameColWidth", "AccountTypeColWidth", "AccountsColWidth", "BankNameColWidth",
                           "BalanceColWidth"};
    // In the order of the keys: 3000 was stored and survives, 900 replaces the stored 0, and the
    // three columns with nothing stored get 1440 each. The window is never shown here, so no width
    // comes from a list on the screen.
    const QStringList widths{"3000", "900", "1440", "1440", "1440"};
    for (int i = 0; i < keys.size(); ++i)
        QCOMPARE(FrmMainEnvironment::read(QStringLiteral("AccountView"), keys.at(i)), widths.at(i));
}

void tst_FrmMainExit::chartOfTheDayMovesOnWhenChangeEachDay_data()
{
    QTest::addColumn<bool>("changeEachDay");
    QTest::addColumn<int>("shownType");
    QTest::addColumn<QString>("writtenType");
    // Type 11 is the last one, so moving on from it gives 0, not 12. From 4 the next is 5, and
    // without the tick 4 stays 4.
    QTest::newRow("ticked, last type wraps") << true << 11 << "0";
    QTest::newRow("ticked") << true << 4 << "5";
    QTest::newRow("not ticked") << false << 4 << "4";
}

void tst_FrmMainExit::chartOfTheDayMovesOnWhenChangeEachDay()
{
    QFETCH(bool, changeEachDay);
    QFETCH(int, shownType);
    QFETCH(QString, writtenType);
    auto window = loadedWindow();
    window->SetChartOfTheDayType(shownType, 2);
    // Ticked or cleared after the load, so the menu item's state at the close decides both
    // CycleShow and whether the type moves on.
    window->menuItem(QStringLiteral("mnuChartOfTheDayCycleShow"))->setChecked(changeEachDay);

    window->close();

    QCOMPARE(FrmMainEnvironment::read(QStringLiteral("ChartOfTheDay"), QStringLiteral("ChartType")), writtenType);
    QCOMPARE(FrmMainEnvironment::read(QStringLiteral("ChartOfTheDay"), QStringLiteral("CycleShow")),
             changeEachDay ? QStringLiteral("True") : QStringLiteral("False"));
    // The global moves on together with the stored value; the two must not drift apart.
    QCOMPARE(lngChartOfTheDayType, writtenType.toInt());
}

void tst_FrmMainExit::writesStateWithLastNormalPlacement_data()
{
    QTest::addColumn<int>("state");
    QTest::addColumn<QString>("writtenState");
    // The state travels as a plain int and is turned back into Qt::WindowStates in the test.
    QTest::newRow("normal") << int(Qt::WindowNoState) << "0";
    QTest::newRow("maximised") << int(Qt::WindowMaximized) << "2";
    QTest::newRow("minimised") << int(Qt::WindowMinimized) << "1";
}

void tst_FrmMainExit::writesStateWithLastNormalPlacement()
{
    QFETCH(int, state);
    QFETCH(QString, writtenState);
    auto window = loadedWindow();
    // Starts from the normal state whatever the load chose, so that the geometry set below counts
    // as the normal placement.
    window->setWindowState(Qt::WindowNoState);
    window->show();
    // The native window and its frame margins are needed next, and they can be relied on only once
    // the window is on the screen. setGeometry() places the area inside the frame, hence the
    // margins are taken off the wanted outer rectangle.
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    // Above the window's minimum size, which would otherwise change what is written: the frame
    // at 120, 90, 800 by 600.
    window->setGeometry(QRect(120, 90, 800, 600).marginsRemoved(window->windowHandle()->frameMargins()));
    // Lets the move and resize arrive while the window is still normal; if the state changed
    // first, the placement to be remembered could be an older one.
    QCoreApplication::processEvents();

    window->setWindowState(Qt::WindowStates(state));
    QCoreApplication::processEvents();
    window->close();

    QCOMPARE(FrmMainEnvironment::read(QStringLiteral("MainForm"), QStringLiteral("WindowState")), writtenState);
    // The stored numbers are the frame's pixels times 15: 120 gives 1800, 90 gives 1350, 800 gives
    // 12000 and 600 gives 9000. They are the same in all three rows, since a maximised or
    // minimised window stores its last normal placement and not its present one.
    QCOMPARE(FrmMainEnvironment::read(QStringLiteral("MainForm"), QStringLiteral("Left")), QStringLiteral("1800"));
    QCOMPARE(FrmMainEnvironment::read(QStringLiteral("MainForm"), QStringLiteral("Top")), QStringLiteral("1350"));
    QCOMPARE(FrmMainEnvironment::read(QStringLiteral("MainForm"), QStringLiteral("Width")), QStringLiteral("12000"));
    QCOMPARE(FrmMainEnvironment::read(QStringLiteral("MainForm"), QStringLiteral("Height")), QStringLiteral("9000"));
}

void tst_FrmMainExit::offersBackupOnlyWhileFileOpen_data()
{
    QTest::addColumn<bool>("fileOpen");
    QTest::addColumn<QString>("stored");   // RemindToBackupOnClose; empty: missing
    QTest::addColumn<bool>("offered");
    QTest::addColumn<QString>("afterExit");

    QTest::newRow("no file") << false << QString() << false << "<missing>";
    QTest::newRow("no file, reminder on") << false << "True" << false << "True";
    // A missing reminder counts as on and stays missing. An unreadable one, as in the last row,
    // also counts as on but is stored as "True" afterwards.
    QTest::newRow("file, first run") << true << QString() << true << "<missing>";
    QTest::newRow("file, reminder off") << true << "False" << false << "False";
    QTest::newRow("file, unreadable reminder") << true << "sometimes" << true << "True";
}

void tst_FrmMainExit::offersBackupOnlyWhileFileOpen()
{
    QFETCH(bool, fileOpen);
    QFETCH(QString, stored);
    QFETCH(bool, offered);
    QFETCH(QString, afterExit);
    if (fileOpen)
        m_env.openNewDataFile(QStringLiteral("Our Money.cwl"));
    // An empty string in the row means that the key is left out of the store, which is not the
    // same as storing an empty value.
    if (!stored.isEmpty())
        SettingsStore::write(QStringLiteral("General"), QStringLiteral("RemindToBackupOnClose"), stored);
    auto window = loadedWindow();

    QList<QVariantMap> asked;
    ScopedDialog backup(QStringLiteral("frmBackup"), [&](const QVariantMap &inputs, QWidget *owner) {
        asked << inputs;
        // The file is still open while the backup is offered.
        [&] { QVERIFY(gdbQdf); }();
        // QVERIFY and QCOMPARE leave the function with a bare return when they fail, which does
        // not compile in a handler that returns a QVariantMap. Each check therefore runs in a
        // small void lambda called on the spot; a failure is still recorded, but the handler goes
        // on.
        [&] { QCOMPARE(owner, static_cast<QWidget *>(window.get())); }();
        return QVariantMap{};
    });
    window->close();

    QCOMPARE(asked.size(), offered ? 1 : 0);
    // The suggested target is the backup folder followed directly by the data file's own name, so
    // strBackupPath has to bring its own separator. Guarded by offered because first() must not be
    // called on an empty list.
    if (offered)
        QCOMPARE(asked.first().value(QStringLiteral("DefaultBackupToFileName")).toString(),
                 strBackupPath + QStringLiteral("Our Money.cwl"));
    QCOMPARE(FrmMainEnvironment::read(QStringLiteral("General"), QStringLiteral("RemindToBackupOnClose")), afterExit);
    QVERIFY(!gdbQdf);
}

void tst_FrmMainExit::cancelledBackupStillClosesFileAndEnds()
{
    m_env.openNewDataFile();
    const QString path = gdbQdf->Name();
    auto window = loadedWindow();
    // Cancel gives up the backup only, not the exit: the file is closed and the program ends as
    // usual.
    ScopedDialog backup(QStringLiteral("frmBackup"),
                        [](const QVariantMap &, QWidget *) { return QVariantMap{{QStringLiteral("Cancel"), true}}; });

    window->close();

    QVERIFY(!gdbQdf);
    QCOMPARE(m_env.programEnds, 1);
    // Closed normally: the engine opens it again without asking anything.
    MessageBoxScript script;
    // Opened by the test into a handle of its own, which it closes itself below.
    auto reopened = Qdf().OpenQdf(path, QString::fromLatin1(kQdfAccessKey));
    QVERIFY(reopened);
    QCOMPARE(script.asked().size(), 0);
    Qdf().CloseQdf(reopened.get());
}

void tst_FrmMainExit::closesOtherWindowsBeforeTheFile()
{
    m_env.openNewDataFile();
    SettingsStore::write(QStringLiteral("General"), QStringLiteral("RemindToBackupOnClose"), QStringLiteral("False"));
    auto window = loadedWindow();
    // On the heap because WA_DeleteOnClose deletes it; the QPointer turns null when that happens,
    // so it can be tested afterwards.
    QPointer<QDialog> other = new QDialog;
    other->setAttribute(Qt::WA_DeleteOnClose);
    other->show();

    QStringList steps;
    // Replaces the closing of the file to note the moment it happens, then really closes it.
    // Visibility is tested as well as existence, because a closed dialog can live on until its
    // deferred deletion.
    frmMain::setCloseDataFile([&] {
        steps << (other && other->isVisible() ? QStringLiteral("file closed, other window still open")
                        : QStringLiteral("file closed after the other window"));
        FrmMainEnvironment::closeDataFile();
    });
    window->close();
    // Deletion on close is deferred to the event loop, which does not run here, so the pending
    // deletes are delivered by hand before the pointer is checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    // Comparing the whole list also proves that the file was closed exactly once.
    QCOMPARE(steps, QStringList{QStringLiteral("file closed after the other window")});
    QVERIFY(!other);
}

void tst_FrmMainExit::unloadsOnce()
{
    auto window = loadedWindow();
    window->close();
    // A marker that a second round of writing would overwrite with the window's real position.
    SettingsStore::write(QStringLiteral("MainForm"), QStringLiteral("Left"), QStringLiteral("77"));

    // Tried both ways, by a direct call and through the close event; neither may write or end the
    // program again.
    window->Form_Unload();
    window->close();

    QCOMPARE(m_env.programEnds, 1);
    QCOMPARE(FrmMainEnvironment::read(QStringLiteral("MainForm"), QStringLiteral("Left")), QStringLiteral("77"));
}

void tst_FrmMainExit::destroyedWithTheFocusInAPane_data()
{
    QTest::addColumn<int>("pane");
    QTest::newRow("home") << int(wtFinanceOfTheDay);
    QTest::newRow("register") << int(wtAccountRegister);
    QTest::newRow("payment calendar") << int(wtPaymentCalendar);
    QTest::newRow("account manager") << int(wtAccountManager);
    QTest::newRow("investment manager") << int(wtInvestmentManager);
    QTest::newRow("reports and charts") << int(wtChartReport);
    QTest::newRow("payees and categories") << int(wtPayeesAndCategories);
    QTest::newRow("budget") << int(wtBudget);
}

// The window destroyed without its unload (as a test ends, or the program on a fatal error)
// while a pane's control has the focus: the focus moves while the window's parts go, and none of
// the window's handlers of focus changes may run on what is left of it (the sanitizers report
// such a run).
void tst_FrmMainExit::destroyedWithTheFocusInAPane()
{
    QFETCH(int, pane);
    m_env.openNewDataFile();
    // Gives the panes an account to work with, so that the register has something to show.
    TransactionFieldsFixture::addAccount(1, qdfATChecking, QStringLiteral("Everyday"));
    std::unique_ptr<frmMain> window;
    FrmMainEnvironment::showSessionWindow(window, QSize(1000, 700));
    QVERIFY(window);
    window->windowSwitch().GotoWindow(pane, Variant::null(), Variant::null(), Variant::null(), false);
    QTRY_COMPARE(window->windowSwitch().lngCurrWindow(), qint32(pane));
    // isAncestorOf() is false for the pane itself and for no focus at all, so this waits until a
    // control inside the pane holds the focus; without that the destruction below would not move
    // it.
    QTRY_VERIFY(window->picWindow(pane)->isAncestorOf(QApplication::focusWidget()));

    // Turns null when the pane is deleted, which shows that the pane went with its window.
    QPointer<QWidget> box = window->picWindow(pane);
    window.reset();
    QVERIFY(!box);
    // What the window followed goes on without it.
    QWidget other;
    auto *field = new QLineEdit(&other);
    other.show();
    // A widget gets the focus only in the active window. Moving it here sends one more focus
    // change through the application, which would reach a handler left behind by the destroyed
    // window.
    QApplication::setActiveWindow(&other);
    QVERIFY(QTest::qWaitForWindowActive(&other));
    field->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), field);
}

QTEST_MAIN(tst_FrmMainExit)
#include "tst_frmmain_exit.moc"
