// The Transaction View menu and the register's View button on the loaded main window: the saved
// choices come back checked and named in the button's caption, a menu choice changes its global,
// its check mark and the caption, the checked item changes nothing, the edit-mode item toggles
// and lays the pane out, the choices are what the unload saves, and the button drops the menu
// once per press, the press that closes it opening nothing.
#include "tst_frmmain_fixture.h"

#include "views/registerpane.h"

#include "plcommandbutton.h"
#include "ui/grid.h"
#include "ui/menuitem.h"
#include "ui/twipsgeometry.h"

#include <QMenu>

// Loads a main window for each test, works its Transaction View menu items or the register's View
// button, and compares the globals, check marks, caption and grid height that result. Saved
// settings have to be written before loaded(), because the load is what reads them. Menus are not
// really dropped: a recorder takes the place of the popup call for the whole run and appends each
// menu to m_popups. The environment is set up once and reset before each data row, so every window
// starts from the same defaults.
class tst_RegisterViewMenu : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init() { m_env.reset(); }

    void savedChoicesComeBackCheckedAndNamedOnViewButton();
    void choiceSetsGlobalCheckAndCaption_data();
    void choiceSetsGlobalCheckAndCaption();
    void checkedChoiceLeavesPendingEditAlone();
    void editModeItemTogglesAndLaysPaneOut();
    void choicesAreWhatUnloadSaves();
    void viewButtonPressThatClosesMenuOpensNothing();

private:
    // Construction alone does not bring up the saved choices; Form_Load does, so tests get a
    // window only after both steps.
    std::unique_ptr<frmMain> loaded()
    {
        auto window = std::make_unique<frmMain>();
        window->Form_Load();
        return window;
    }
    static RegisterPane *registerPane(const frmMain &window)
    {
        // The cast gives null when the window has no register pane in that slot.
        return dynamic_cast<RegisterPane *>(window.pane(wtAccountRegister));
    }
    // Returns every checked index instead of the first, so comparing with a list of one proves
    // that the others were unchecked. The count must match the size of the menu array.
    static QList<int> checked(const frmMain &window, const QString &array, int count)
    {
        QList<int> indexes;
        for (int i = 0; i < count; ++i) {
            if (window.menuItem(array, i)->Checked())
                indexes << i;
        }
        return indexes;
    }

    FrmMainEnvironment m_env;
    frmMain::PopupMenu m_previousPopup;
    QList<QMenu *> m_popups;
};

void tst_RegisterViewMenu::initTestCase()
{
    m_env.setUp();
    // The recorder returns at once, so no menu opens and the test does not wait for one to close.
    // The hook is static and applies to every window, which is why the previous one is kept.
    m_previousPopup = frmMain::setPopupMenu([this](QMenu *menu, const QPoint &) { m_popups.append(menu); });
}

void tst_RegisterViewMenu::cleanupTestCase()
{
    // The recorder captures this object, so it has to be replaced before the object goes away.
    frmMain::setPopupMenu(m_previousPopup);
    m_env.tearDown();
}

void tst_RegisterViewMenu::savedChoicesComeBackCheckedAndNamedOnViewButton()
{
    const QString section = QStringLiteral("TransactionView");
    // Order, date range, flags and edit mode are given values that differ from those of a window
    // loaded without settings, so seeing them afterwards proves they came from the store.
    SettingsStore::write(section, QStringLiteral("FundOrderType"), QStringLiteral("1"));
    SettingsStore::write(section, QStringLiteral("DateRangeType"), QStringLiteral("3"));
    SettingsStore::write(section, QStringLiteral("RangeType"), QStringLiteral("1"));
    SettingsStore::write(section, QStringLiteral("AppearanceType"), QStringLiteral("0"));
    SettingsStore::write(section, QStringLiteral("ShowTransactionEditArea"), QStringLiteral("False"));
    auto window = loaded();

    QCOMPARE(checked(*window, QStringLiteral("mnuTransactionViewFundOrderType"), 3), QList<int>{1});
    QCOMPARE(checked(*window, QStringLiteral("mnuTransactionViewDateRangeType"), 11), QList<int>{3});
    QCOMPARE(checked(*window, QStringLiteral("mnuTransactionViewRangeType"), 2), QList<int>{1});
    QCOMPARE(checked(*window, QStringLiteral("mnuTransactionViewAppearanceType"), 2), QList<int>{0});
    QCOMPARE(window->menuItem(QStringLiteral("mnuTransactionViewShowTransactionEditArea"))->Checked(), false);
    // The caption joins order, date range and flags in that order. The ampersand makes V the
    // access key, which the button test uses.
    QCOMPARE(registerPane(*window)->plcAR(0)->Caption(),
             QStringLiteral("&View: Sort by Number, Only Transactions of Last 3 Months, Unreconciled Transactions"));
}

void tst_RegisterViewMenu::choiceSetsGlobalCheckAndCaption_data()
{
    QTest::addColumn<QString>("array");
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("caption");

    // These are the parts a freshly loaded window shows. Each row changes one of the three and
    // expects the other two to stay: date range 0 turns only the middle part into all dates.
    const QString allDates = QStringLiteral("Transactions of All Dates");
    const QString last30 = QStringLiteral("Only Transactions of Last 30 Days");
    const QString allFlags = QStringLiteral("Transactions with All Kinds of Flags");
    QTest::newRow("fund order") << "mnuTransactionViewFundOrderType" << 3 << 2
                                << QStringLiteral("&View: Sort by Entry Order, ") + last30 + ", " + allFlags;
    QTest::newRow("date range") << "mnuTransactionViewDateRangeType" << 11 << 0
                                << QStringLiteral("&View: Sort by Date, ") + allDates + ", " + allFlags;
    QTest::newRow("flag range") << "mnuTransactionViewRangeType" << 2 << 1
                                << QStringLiteral("&View: Sort by Date, ") + last30 + ", Unreconciled Transactions";
    // An empty caption tells the test to expect the one read before the choice.
    QTest::newRow("appearance") << "mnuTransactionViewAppearanceType" << 2 << 0 << QString();
}

void tst_RegisterViewMenu::choiceSetsGlobalCheckAndCaption()
{
    QFETCH(QString, array);
    QFETCH(int, count);
    QFETCH(int, index);
    QFETCH(QString, caption);
    auto window = loaded();
    const QString before = registerPane(*window)->plcAR(0)->Caption();

    window->menuItem(array, index)->trigger();

    // Maps each menu array to the address of its global, so one test body can check them all. at()
    // throws for a name that is not listed, so a new data row needs an entry here too.
    const std::map<QString, qint32 *> globals{{QStringLiteral("mnuTransactionViewFundOrderType"), &FundOrderType},
                                              {QStringLiteral("mnuTransactionViewDateRangeType"), &DateRangeType},
                                              {QStringLiteral("mnuTransactionViewRangeType"), &RangeType},
                                              {QStringLiteral("mnuTransactionViewAppearanceType"), &AppearanceType}};
    QCOMPARE(*globals.at(array), index);
    QCOMPARE(checked(*window, array, count), QList<int>{index});
    // The appearance is not part of the caption.
    QCOMPARE(registerPane(*window)->plcAR(0)->Caption(), caption.isEmpty() ? before : caption);
}

void tst_RegisterViewMenu::checkedChoiceLeavesPendingEditAlone()
{
    auto window = loaded();
    // The edit is the register's: the pane is there.
    QVERIFY(registerPane(*window));
    // Stands for an edit in progress, without a transaction having to be typed in.
    RegisterEditState = 1;
    // Uses the current range as the index, so this is the item already checked, whatever the
    // default is.
    window->menuItem(QStringLiteral("mnuTransactionViewDateRangeType"), DateRangeType)->trigger();
    QCOMPARE(RegisterEditState, 1);
    // Any other choice drops the edit.
    window->menuItem(QStringLiteral("mnuTransactionViewDateRangeType"), 0)->trigger();
    // Index 0 is all dates, while a fresh window shows the last 30 days, so this was a real change
    // and the pending edit is given up.
    QCOMPARE(RegisterEditState, 0);
}

void tst_RegisterViewMenu::editModeItemTogglesAndLaysPaneOut()
{
    auto window = loaded();
    RegisterPane *pane = registerPane(*window);
    MenuItem *item = window->menuItem(QStringLiteral("mnuTransactionViewShowTransactionEditArea"));
    QCOMPARE(item->Checked(), true);
    // Taken with the edit panel showing, as the height the grid has to return to exactly after two
    // toggles.
    const double formsGrid = TwipsGeometry::of(pane->msgAR(0))->Height();

    item->trigger();
    QCOMPARE(ShowTransactionEditArea, false);
    QCOMPARE(item->Checked(), false);
    // In-grid entry gives the grid the edit panel's room.
    QVERIFY(TwipsGeometry::of(pane->msgAR(0))->Height() > formsGrid);

    item->trigger();
    QCOMPARE(ShowTransactionEditArea, true);
    QCOMPARE(TwipsGeometry::of(pane->msgAR(0))->Height(), formsGrid);
}

void tst_RegisterViewMenu::choicesAreWhatUnloadSaves()
{
    auto window = loaded();
    window->menuItem(QStringLiteral("mnuTransactionViewFundOrderType"), 1)->trigger();
    window->menuItem(QStringLiteral("mnuTransactionViewDateRangeType"), 10)->trigger();
    window->menuItem(QStringLiteral("mnuTransactionViewShowTransactionEditArea"))->trigger();
    std::map<QString, QString> saved;
    // Asks for the rows an unload would write without unloading, and keeps only this menu's
    // section, since other sections may use the same keys.
    for (const UnloadSetting &row : window->UnloadSettings()) {
        if (row.section == QStringLiteral("TransactionView"))
            saved[row.key] = row.value;
    }
    // A key that was not saved yields an empty string from the map, so the comparison fails
    // cleanly.
    QCOMPARE(saved[QStringLiteral("FundOrderType")], QStringLiteral("1"));
    QCOMPARE(saved[QStringLiteral("DateRangeType")], QStringLiteral("10"));
    QCOMPARE(saved[QStringLiteral("ShowTransactionEditArea")], QStringLiteral("False"));
}

void tst_RegisterViewMenu::viewButtonPressThatClosesMenuOpensNothing()
{
    auto window = loaded();
    PLCommandButton *view = registerPane(*window)->plcAR(0);
    auto *menu = window->findChild<QMenu *>(QStringLiteral("mnuTransactionView"));
    QVERIFY(menu);
    // The list is shared by all tests of the run, so the counts below need it empty.
    m_popups.clear();

    // The first argument is the mouse button, 1 for left and 2 for right. Emitting the signal runs
    // the window's handler directly, with no real mouse event.
    emit view->MouseDown(1, 0, 0, 0);
    QCOMPARE(m_popups, QList<QMenu *>{menu});
    // The press that closed the menu.
    emit view->MouseDown(1, 0, 0, 0);
    QCOMPARE(m_popups.size(), 1);
    // The swallowed press must also leave the button drawn as released, since no menu is open to
    // hold it down.
    QCOMPARE(view->Status(), static_cast<qint32>(plcUp));
    // A later press, and the access key, open it again; the right button does not.
    emit view->MouseDown(2, 0, 0, 0);
    QCOMPARE(m_popups.size(), 1);
    // The closing press is ignored once only: after it the access key drops the menu again, taking
    // the count from 1 to 2.
    emit view->AccessKeyPress('V');
    QCOMPARE(m_popups.size(), 2);
}

QTEST_MAIN(tst_RegisterViewMenu)
#include "tst_registerviewmenu.moc"
