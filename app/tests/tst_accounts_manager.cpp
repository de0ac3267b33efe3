// The account manager on a small book (savings, credit card, liability, an investment account with
// its cash account): what the list shows, the buttons and menus, rename in place, delete, sorting
// by the shown texts, a rebuild that cannot read the file, and writes refused by a full disk.
#include "diskfullcheck.h"
#include "tst_frmmain_fixture.h"
#include "testpictures.h"

#include "accounts/accountmanager.h"
#include "shell/currentaccount.h"
#include "shell/datafileclose.h"
#include "shell/datafileopen.h"
#include "shell/globals.h"
#include "shell/gridroutines.h"
#include "shell/titlestrip.h"
#include "views/registerpane.h"

#include "db/database.h"
#include "db/recordset.h"
#include "plcommandbutton.h"
#include "ui/grid.h"
#include "ui/listview.h"
#include "ui/menuitem.h"
#include "ui/menumodel.h"
#include "ui/messageboxscript.h"
#include "ui/picklist.h"
#include "ui/screensize.h"
#include "ui/settingsstore.h"

#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QScrollBar>
#include <QTreeView>

namespace {

// Adds one account through the same table routine for every type and returns its number, which the
// routine writes into number. Debts are given as negative openings. The global recordset
// grecAccount is passed on, so a test calls SetGlobalRecordsets(true) before it adds accounts.
qint32 addAccount(qint32 type, const QString &name, double opening)
{
    Variant number;
    Qdf().ModifyAccountTableRecord(qdfMTRTNew, gdbQdf.get(), grecAccount.get(), &number, type, Variant(name),
                                   Variant::missing(), Variant::missing(), Variant::missing(), Variant::missing(),
                                   Variant::missing(), Variant::missing(), Variant::missing(), Variant::missing(),
                                   Variant(Currency::fromDouble(opening)));
    return number.toLong();
}

// Reads the names from the file, not from the list, in the order the accounts were added, with a
// bar after each one. The closing bar lets a test replace or remove one name without touching a
// longer one: "Broker|" does not match within "Broker (Cash)|".
QString names()
{
    QString text;
    for (auto rs = gdbQdf->OpenRecordset(QStringLiteral("SELECT AccountName FROM Account ORDER BY AccountNumber"));
         !rs->AtEOF(); rs->MoveNext())
        text += rs->Fields(0).toString() + QLatin1Char('|');
    return text;
}

// Which of mnuAME 0 to 7 show, as eight digits.
QString ameVisibility(const MenuModel &menus)
{
    // The digit at place i stands for menu item i, so "01111100" means that items 1 to 5 show and
    // 0, 6 and 7 do not.
    QString digits;
    for (int i = 0; i <= 7; ++i)
        digits += menus.item(QStringLiteral("mnuAME"), i)->Visible() ? QLatin1Char('1') : QLatin1Char('0');
    return digits;
}

// Collects every warning logged while it lives.
class AllWarnings {
public:
    // Qt takes a plain function as its message handler, so the handler and what it collects are
    // static. Only one object of this class may therefore live at a time: a second one would take
    // handle() itself for the previous handler and call it without end.
    AllWarnings() { s_previous = qInstallMessageHandler(&AllWarnings::handle); }
    ~AllWarnings()
    {
        // The former handler is back before the list is emptied. What was collected is gone
        // afterwards, so seen() has to be read while the object lives.
        qInstallMessageHandler(s_previous);
        s_seen.clear();
    }
    static QStringList seen() { return s_seen; }

private:
    static void handle(QtMsgType type, const QMessageLogContext &context, const QString &text)
    {
        if (type == QtWarningMsg || type == QtCriticalMsg)
            s_seen << text;
        // Passed on in any case, so that collecting a message does not keep it out of the test's
        // log.
        if (s_previous)
            s_previous(type, context, text);
    }
    static inline QtMessageHandler s_previous = nullptr;
    static inline QStringList s_seen;
};

// Collects Qt's warnings about item editors ("commitData called with an editor that does not
// belong to this view") while it lives; every other message goes on to the handler before it.
class EditorWarnings {
public:
    // Has its own static handler and list, apart from those of AllWarnings; the same rule of one
    // living object holds here.
    EditorWarnings() { s_previous = qInstallMessageHandler(&EditorWarnings::handle); }
    ~EditorWarnings()
    {
        qInstallMessageHandler(s_previous);
        s_seen.clear();
    }
    static QStringList seen() { return s_seen; }

private:
    static void handle(QtMsgType type, const QMessageLogContext &context, const QString &text)
    {
        // Chosen by the text and not by the message type, since the name of the function is what
        // marks these messages.
        if (text.contains(QLatin1String("commitData")))
            s_seen << text;
        if (s_previous)
            s_previous(type, context, text);
    }
    static inline QtMessageHandler s_previous = nullptr;
    static inline QStringList s_seen;
};

}  // namespace

// init() gives each test a window without a data file. The test then opens a book, through
// openBook() or one of its siblings, which ends in InitDataFileSession, and calls showManager()
// before it touches the list. Actions go in as clicks, keys and menu triggers; results are read
// from the list, from the file through names(), and from the scripted message boxes.
class tst_AccountsManager : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void emptyFileOffersOnlyNewAccount();
    void listShowsAccountsWithDebtsPositive();
    void hiddenListIsFilledWhenShown_data();
    void hiddenListIsFilledWhenShown();
    void renameInPlace_data();
    void renameInPlace();
    void renameEditorTakesAtMostTheNameLimit();
    void returnEndsTheRenameOnly();
    void renameEndedByLeavingThePaneIsStoredFirst();
    void deleteAccount_data();
    void deleteAccount();
    void deletedCurrentAccountIsForgotten_data();
    void deletedCurrentAccountIsForgotten();
    void writesOnAFullDiskNameTheCauseAndKeepTheFile_data();
    void writesOnAFullDiskNameTheCauseAndKeepTheFile();
    void sortsByShownTexts();
    void editMenuRule_data();
    void editMenuRule();
    void viewButtonMenuHasNoNewAccount();
    void changingTheViewKeepsTheFocusInTheList_data();
    void changingTheViewKeepsTheFocusInTheList();
    void failedRebuildIsShownAndKeepsList();
    void longNamesWidenNameColumnUnlessUserSetIt_data();
    void longNamesWidenNameColumnUnlessUserSetIt();
    void columnsFitTheirTextsWhereTheListHasRoom_data();
    void columnsFitTheirTextsWhereTheListHasRoom();
    void columnDraggedByTheUserKeepsItsEdgeUnderThePointer();
    void iconViewsKeepLongNamesInTheirCells_data();
    void iconViewsKeepLongNamesInTheirCells();
    void iconsDrawnAtTheViewsSize_data();
    void iconsDrawnAtTheViewsSize();

private:
    // Asked of the window on each call, since a test may replace the window midway. The cast gives
    // null if the pane is of another class.
    AccountManager *pane() const { return dynamic_cast<AccountManager *>(m_window->pane(wtAccountManager)); }
    ListView *list() const { return pane()->lvwAM(0); }
    // The list's views of its items, one per kind of view (its headings are not one).
    QList<QAbstractItemView *> itemViews() const
    {
        QList<QAbstractItemView *> views;
        for (QAbstractItemView *view : list()->findChildren<QAbstractItemView *>()) {
            // QHeaderView is itself a QAbstractItemView, so findChildren returns the headings too
            // and they have to be sorted out here.
            if (!qobject_cast<QHeaderView *>(view))
                views << view;
        }
        return views;
    }
    void openBook();
    // A book of a short name and two long ones, one without blanks.
    void openLongNamesBook()
    {
        m_env.openNewDataFile();
        SetGlobalRecordsets(true);
        addAccount(qdfATSavings, QStringLiteral("Cash"), 1);
        addAccount(qdfATSavings, QString(kLongName), 2);
        addAccount(qdfATChecking, QStringLiteral("WWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWW"), 3);
        addAccount(qdfATChecking, QStringLiteral("Wallet"), 4);
        // The session starts only after the accounts are in the file, so its first reading finds
        // them all.
        InitDataFileSession(*m_window);
    }
    static constexpr const char *kLongName = "Emergency Savings for Holidays";
    // Accounts whose bank names, numbers, types and balances are longer than their columns'
    // default widths; bankName is the longest bank name.
    void openBankBook(const QString &bankName)
    {
        m_env.openNewDataFile();
        SetGlobalRecordsets(true);
        // An empty bank name or number is passed as a missing argument and not as an empty text,
        // as for an account where the user gave none.
        const auto add = [](qint32 type, const QString &name, const QString &bank, const QString &number,
                            double opening) {
            Variant account;
            Qdf().ModifyAccountTableRecord(qdfMTRTNew, gdbQdf.get(), grecAccount.get(), &account, type, Variant(name),
                                           bank.isEmpty() ? Variant::missing() : Variant(bank), Variant::missing(),
                                           number.isEmpty() ? Variant::missing() : Variant(number),
                                           Variant::missing(), Variant::missing(), Variant::missing(),
                                           Variant::missing(), Variant::missing(),
                                           Variant(Currency::fromDouble(opening)));
        };
        add(qdfATSavings, QStringLiteral("Emergency Savings"), bankName, QStringLiteral("40-12-77 31415926"),
            1234567.89);
        add(qdfATChecking, QStringLiteral("Everyday"), QStringLiteral("Northgate Bank"), QStringLiteral("0012"), 10);
        add(qdfATCreditorRights, QStringLiteral("Loan to Sam"), QString(), QString(), 50);
        InitDataFileSession(*m_window);
    }
    // A failed check in a helper such as this one ends only the helper, not the test that called
    // it. QtTest still counts the test as failed.
    void showManager()
    {
        m_window->windowSwitch().GotoWindow(wtAccountManager, Variant::null(), Variant::null(), Variant::null(),
                                            false);
        QCOMPARE(m_window->windowSwitch().lngCurrWindow(), qint32(wtAccountManager));
    }
    // Selects by a real click, which also makes the account the current one; setSelectedRow alone
    // would only move the selection. The row is the place in the shown order and has nothing to do
    // with the account's number.
    void selectByName(const QString &name)
    {
        const int row = static_cast<int>(list()->columnTexts(0).indexOf(name));
        QVERIFY2(row >= 0, qPrintable(name));
        // The cast succeeds only in the details view, whose item view is a tree. In the icon and
        // list views this helper fails its check.
        QTreeView *view = qobject_cast<QTreeView *>(list()->currentItemView());
        QVERIFY(view);
        const QRect rect = view->visualRect(view->model()->index(row, 0));
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, rect.center());
        // Shows that the click landed on the item meant before the test builds on it.
        QCOMPARE(list()->selectedRow(), row);
    }
    // Edit > Rename on the selected account and the new name typed over the old; editor: the
    // rename's box (null when none opened), still open.
    void typeNewName(const QString &typed, QLineEdit *&editor)
    {
        // Item 4 of the Edit menu's account items is Rename; it opens the box on the selected
        // item.
        m_window->menuItem(QStringLiteral("mnuAME"), 4)->trigger();
        // Stored before it is checked, so the caller sees null when no box opened. The failed
        // check below leaves only this helper, which is why callers test the pointer once more.
        editor = qobject_cast<QLineEdit *>(QApplication::focusWidget());
        QVERIFY(editor);
        // Selects the old name, so that the first key typed replaces it rather than adding to it.
        QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(editor, typed);
    }
    // Clicks the middle of the heading: near its edge the press would start a change of width
    // instead of a sort. The position is the one within the viewport, so it also holds when the
    // list is scrolled sideways.
    void clickHeader(int column)
    {
        QTreeView *view = qobject_cast<QTreeView *>(list()->currentItemView());
        QHeaderView *header = view->header();
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                          QPoint(header->sectionViewportPosition(column) + header->sectionSize(column) / 2,
                                 header->height() / 2));
    }

    FrmMainEnvironment m_env;
    std::unique_ptr<frmMain> m_window;
    // The popup function in force before initTestCase() put its own in place; cleanupTestCase()
    // sets it again.
    frmMain::PopupMenu m_previousPopup;
    // The menus that were to pop up during the current test, in order; init() empties it.
    QList<QMenu *> m_popups;
    // For each popup, whether New Account... was showing at that moment. It has to be noted then,
    // because the item can be hidden for one popup and be back right after it.
    QStringList m_popupNewAccountShown;
    // Account numbers by the names the accounts were created with. A rename in a test does not
    // change the keys.
    QMap<QString, qint32> m_accounts;
};

void tst_AccountsManager::initTestCase()
{
    m_env.setUp();
    frmMain::setCloseDataFile([] {});
    // Records the menu instead of opening it, since an open menu would wait for a user. The
    // function looks up m_window when it is called, so it serves each test's new window though it
    // is set only once.
    m_previousPopup = frmMain::setPopupMenu([this](QMenu *menu, const QPoint &) {
        m_popups << menu;
        if (MenuItem *item = m_window->menuItem(QStringLiteral("mnuAccountViewNewAccount")))
            m_popupNewAccountShown << (item->Visible() ? QStringLiteral("shown") : QStringLiteral("hidden"));
    });
}

void tst_AccountsManager::cleanupTestCase()
{
    frmMain::setPopupMenu(m_previousPopup);
    frmMain::setCloseDataFile({});
    m_env.tearDown();
}

// Opens no data file: the tests need different books, and some need settings or a screen size in
// place first. The window must be exposed before keys and clicks are sent, or focus and item
// places would not be settled.
void tst_AccountsManager::init()
{
    m_env.reset();
    SettingsStore::write(QStringLiteral("General"), QStringLiteral("RemindToBackupOnClose"), QStringLiteral("False"));
    m_popups.clear();
    m_popupNewAccountShown.clear();
    m_window = std::make_unique<frmMain>();
    m_window->Form_Load();
    m_window->resize(900, 600);
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
}

void tst_AccountsManager::cleanup()
{
    // A test that stops at a failed check may leave a failure waiting. All three are switched off
    // before the window closes and the file with it, so that they hit neither this closing nor the
    // next test.
    db::TestHooks::failReadAt(0);
    db::TestHooks::failWriteAt(0);
    db::TestHooks::fillDiskAt(0);
    m_window.reset();
    FrmMainEnvironment::closeDataFile();
}

// Opens a new file with six accounts and starts the session on it. The order of adding decides
// what names() returns: Everyday, Visa, Mortgage, Overdrawn, Broker (Cash), Broker. The list shows
// them by name instead. The three negative openings are two debts and one overdrawn savings
// account, which the list treats differently.
void tst_AccountsManager::openBook()
{
    m_env.openNewDataFile();
    SetGlobalRecordsets(true);
    m_accounts.clear();
    m_accounts[QStringLiteral("Everyday")] = addAccount(qdfATSavings, QStringLiteral("Everyday"), 500);
    m_accounts[QStringLiteral("Visa")] = addAccount(qdfATCreditCard, QStringLiteral("Visa"), -300);
    m_accounts[QStringLiteral("Mortgage")] = addAccount(qdfATLiability, QStringLiteral("Mortgage"), -1200);
    m_accounts[QStringLiteral("Overdrawn")] = addAccount(qdfATSavings, QStringLiteral("Overdrawn"), -50);
    m_accounts[QStringLiteral("Broker (Cash)")] = addAccount(qdfATChecking, QStringLiteral("Broker (Cash)"), 0);
    m_accounts[QStringLiteral("Broker")] = addAccount(qdfATInvestment, QStringLiteral("Broker"), 0);
    InitDataFileSession(*m_window);
}

void tst_AccountsManager::emptyFileOffersOnlyNewAccount()
{
    m_env.openNewDataFile();
    InitDataFileSession(*m_window);
    showManager();
    QCOMPARE(list()->count(), 0);
    // Buttons 0, 1 and 3 open the register, open the details and delete, so each needs a selected
    // account. Button 2 makes a new account and works without one.
    QCOMPARE(pane()->cmdAM(0)->isEnabled(), false);
    QCOMPARE(pane()->cmdAM(1)->isEnabled(), false);
    QCOMPARE(pane()->cmdAM(2)->isEnabled(), true);
    QCOMPARE(pane()->cmdAM(3)->isEnabled(), false);
    // The empty list shows nothing with the focus and no key acts on it: Tab passes it by, so
    // New Account... is the round's one stop.
    for (QAbstractItemView *view : itemViews())
        QVERIFY2(!(view->focusPolicy() & Qt::TabFocus), qPrintable(view->metaObject()->className()));
    pane()->cmdAM(2)->setFocus(Qt::TabFocusReason);
    // With a single stop in the round, Tab has to come back to the button it started from.
    QTest::keyClick(pane()->cmdAM(2), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), pane()->cmdAM(2));
    // There is no item under any point of an empty list, so the click asks for the Account View
    // menu, here with New Account... in it.
    QTest::mouseClick(list()->currentItemView()->viewport(), Qt::RightButton, {}, QPoint(40, 40));
    QCOMPARE(m_popups, QList<QMenu *>{pane()->mnuAccountView()});
    QCOMPARE(m_popupNewAccountShown, QStringList{QStringLiteral("shown")});
    savePicture(m_window->picWindow(wtAccountManager), QSize(760, 420), "accounts_manager_empty.png");
}

void tst_AccountsManager::hiddenListIsFilledWhenShown_data()
{
    QTest::addColumn<QString>("leftAt");   // the account the book was left at; "" for none
    QTest::newRow("left at an account") << "Mortgage";
    QTest::newRow("left at none") << "";
}

void tst_AccountsManager::hiddenListIsFilledWhenShown()
{
    // A book opens on Home: the Account Manager, hidden, reads nothing until it is shown, and
    // then lists every account with the current one selected. A book left at no account takes
    // the list's first as the current account.
    QFETCH(QString, leftAt);
    m_env.openNewDataFile();
    // The accounts go in as Visa, Everyday, Mortgage, out of the order of their names, so that the
    // first in the file and the first in the list are different accounts.
    SetGlobalRecordsets(true);
    m_accounts.clear();
    for (const char *name : {"Visa", "Everyday", "Mortgage"})
        m_accounts[QString::fromLatin1(name)] = addAccount(qdfATSavings, QString::fromLatin1(name), 100);
    // Written before the session starts, which takes the current account from here. Null stands
    // for a book left at no account.
    gdbQdf->Execute(QStringLiteral("UPDATE CommonInfo SET LastOpenedAccountNumber=?"),
                    {leftAt.isEmpty() ? Variant::null() : Variant::fromLong(m_accounts.value(leftAt))});
    InitDataFileSession(*m_window);
    QVERIFY(m_window->windowSwitch().lngCurrWindow() != qint32(wtAccountManager));
    // With none stored, Everyday is expected: it comes first by name, though Visa was added first.
    const QString current = leftAt.isEmpty() ? QStringLiteral("Everyday") : leftAt;
    QCOMPARE(lngCurrAccountNumber, m_accounts.value(current));
    // Checked only when an account was stored. Without one the list's first account is needed, so
    // the list may have been read by now.
    if (!leftAt.isEmpty())
        QCOMPARE(list()->count(), 0);
    showManager();
    QCOMPARE(list()->columnTexts(0), (QStringList{"Everyday", "Mortgage", "Visa"}));
    // value() gives an empty text when no row is selected, so a missing selection fails the
    // compare instead of reading outside the list.
    QCOMPARE(list()->columnTexts(0).value(list()->selectedRow()), current);
    QVERIFY(pane()->cmdAM(0)->isEnabled());
}

void tst_AccountsManager::listShowsAccountsWithDebtsPositive()
{
    openBook();
    showManager();
    QCOMPARE(list()->columnTexts(0), (QStringList{"Broker", "Broker (Cash)", "Everyday", "Mortgage", "Overdrawn",
                                                  "Visa"}));
    QCOMPARE(list()->columnTexts(1), (QStringList{"Investment", "Checking", "Savings", "Liability", "Savings",
                                                  "Credit Card"}));
    // Visa at -300 and Mortgage at -1200 show without the minus, because their types are debts.
    // Overdrawn has the type of a savings account, so its -50 keeps the sign.
    QCOMPARE(list()->columnTexts(4), (QStringList{"0.00", "0.00", "500.00", "1,200.00", "-50.00", "300.00"}));
    // With rows, the list is a stop in every view.
    for (QAbstractItemView *view : itemViews())
        QVERIFY2(view->focusPolicy() & Qt::TabFocus, qPrintable(view->metaObject()->className()));
    QCOMPARE(pane()->viewButton()->Caption(), QStringLiteral("&View: Account Details"));
    savePicture(m_window->picWindow(wtAccountManager), QSize(760, 420), "accounts_manager_details.png");
    // Large icons: the button's caption follows the choice, the headings go away, and the six
    // items stay without a new reading of the book.
    pane()->SetAccountViewTypeChecked(0);
    QCOMPARE(pane()->viewButton()->Caption(), QStringLiteral("&View: Large Icons"));
    QVERIFY(list()->isHeaderHidden());
    QCOMPARE(list()->count(), 6);
    savePicture(m_window->picWindow(wtAccountManager), QSize(760, 420), "accounts_manager_largeicons.png");
}

void tst_AccountsManager::renameInPlace_data()
{
    QTest::addColumn<QString>("account");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("failWrite");
    QTest::addColumn<QString>("shown");      // the item's text afterwards
    QTest::addColumn<QString>("message");
    const QString names = QStringLiteral("Everyday|Visa|Mortgage|Overdrawn|Broker (Cash)|Broker|");
    QTest::newRow("blanks trimmed") << "Everyday" << "  Daily  " << false << "Daily" << "";
    QTest::newRow("blanks only") << "Everyday" << "   " << false << "Everyday" << "Account name cannot be empty.";
    // The name typed differs from the existing Overdrawn only in its capital, so names are
    // compared without regard to case; the message repeats it as typed.
    QTest::newRow("name of another savings account")
        << "Everyday" << "overdrawn" << false << "Everyday"
        << "Another savings account is already named \"overdrawn\". Please enter another name.";
    // Names need to be unique only among accounts of one type: a savings account may be called
    // Visa beside the credit card of that name.
    QTest::newRow("name of an account of another type") << "Everyday" << "Visa" << false << "Visa" << "";
    QTest::newRow("write fails") << "Everyday" << "Daily" << true << "Everyday"
                                 << "Cannot modify the account name. Please contact us.";
    (void)names;
}

// Both outcomes run through here. An accepted name must reach the file, the item and the current
// account's name. A refused one must raise one box, change nothing, and open the edit again with
// the typed text. Only the row with the failing write goes on to a second Return, since its name
// is valid in itself.
void tst_AccountsManager::renameInPlace()
{
    QFETCH(QString, account);
    QFETCH(QString, typed);
    QFETCH(bool, failWrite);
    QFETCH(QString, shown);
    QFETCH(QString, message);
    openBook();
    showManager();
    selectByName(account);
    const qint32 number = m_accounts.value(account);
    const QString before = names();
    QLineEdit *editor = nullptr;
    typeNewName(typed, editor);
    QVERIFY(editor);
    MessageBoxScript boxes;
    // Armed only after the edit is open, so that it meets the write of the name and nothing before
    // it.
    if (failWrite)
        db::TestHooks::failWriteAt(1);
    QTest::keyClick(editor, Qt::Key_Return);
    // What the Return ends in: the refusal's box, or the name stored and shown on the account's item.
    QString expected = before;
    if (message.isEmpty()) {
        // The bar belongs to the search text, so only the whole name is replaced: "Everyday|Visa|"
        // becomes "Daily|Visa|".
        expected.replace(account + QLatin1Char('|'), shown + QLatin1Char('|'));
        // The Return is worked off after keyClick has come back, so the result is waited for and
        // not read at once.
        QTRY_COMPARE(names(), expected);
    } else {
        QTRY_COMPARE(boxes.asked().size(), qsizetype(1));
    }
    // Switched off only after the wait above: any earlier, the write could still be to come and
    // would succeed.
    db::TestHooks::failWriteAt(0);
    // The item is found by the account number in its tag, because a new name can move it to
    // another row.
    const int row = list()->findTag(QVariant(number));
    // A refused name leaves the item as it was: what the Return set off has run before it is checked.
    runWhatWasSetOff();
    QCOMPARE(list()->text(row), shown);
    QCOMPARE(boxes.lastText(), message);
    QCOMPARE(names(), expected);
    if (message.isEmpty()) {
        QCOMPARE(lngCurrAccountNumber, number);
        QCOMPARE(strCurrAccountName, shown);
        return;
    }
    // A refused name is back in the edit, on the same account, as typed; Return tries it again.
    QLineEdit *reopened = nullptr;
    // The edit is opened again some time after the box, so the focus is asked for until it is a
    // line edit. The inner brackets hold an assignment, and the macro repeats it on each try.
    QTRY_VERIFY((reopened = qobject_cast<QLineEdit *>(QApplication::focusWidget())));
    QVERIFY(list()->isAncestorOf(reopened));
    // As typed means with its blanks: for the row of blanks only, the box holds three of them
    // again.
    QCOMPARE(reopened->text(), typed);
    QCOMPARE(list()->selectedRow(), row);
    // The other refused names would be refused again, so trying them once more would show nothing
    // new.
    if (!failWrite)
        return;
    QTest::keyClick(reopened, Qt::Key_Return);
    // After a refusal expected still equals the names before, so the replacement starts from the
    // untouched list.
    expected.replace(account + QLatin1Char('|'), typed + QLatin1Char('|'));
    QTRY_COMPARE(names(), expected);
    // Still the one box of the first try: the second Return stored the name without another.
    QCOMPARE(boxes.asked().size(), qsizetype(1));
}

void tst_AccountsManager::renameEditorTakesAtMostTheNameLimit()
{
    openBook();
    showManager();
    selectByName(QStringLiteral("Everyday"));
    QLineEdit *editor = nullptr;
    typeNewName(QString(40, QLatin1Char('x')), editor);
    QVERIFY(editor);
    MessageBoxScript boxes;
    QTest::keyClick(editor, Qt::Key_Return);
    // Of the 40 letters typed 32 are kept. contains() on a list of strings compares whole texts,
    // so a name of 33 letters would not pass.
    QTRY_COMPARE(list()->columnTexts(0).contains(QString(32, QLatin1Char('x'))), true);
    QCOMPARE(boxes.asked().size(), 0);
    QVERIFY(names().contains(QString(32, QLatin1Char('x')) + QLatin1Char('|')));
}

// Edit > Rename, a new name and Return, as a person does: the name is stored and shown
// everywhere, and the Return that ends the edit opens nothing.
void tst_AccountsManager::returnEndsTheRenameOnly()
{
    // Declared first, so that it lives through the whole test; its list is read in the last check.
    EditorWarnings warnings;
    openBook();
    const qint32 everyday = m_accounts.value(QStringLiteral("Everyday"));
    // The register and the details have shown the account under its old name before.
    m_window->windowSwitch().GotoWindow(wtAccountRegister, Variant::fromLong(everyday), Variant::null(),
                                        Variant::null(), false);
    m_window->windowSwitch().GotoWindow(wtAccountDetails, Variant::fromLong(everyday), Variant::null(),
                                        Variant::null(), false);
    showManager();
    selectByName(QStringLiteral("Everyday"));
    QLineEdit *editor = nullptr;
    typeNewName(QStringLiteral("Daily"), editor);
    QVERIFY(editor);
    MessageBoxScript boxes;
    QTest::keyClick(editor, Qt::Key_Return);
    QTRY_VERIFY(list()->columnTexts(0).contains(QStringLiteral("Daily")));
    // Lets everything that the Return left waiting run, so that a pane or box opened late is
    // caught by the checks below.
    runWhatWasSetOff();

    QCOMPARE(boxes.asked().size(), 0);
    QCOMPARE(m_window->windowSwitch().lngCurrWindow(), qint32(wtAccountManager));
    TitleStrip *strip = m_window->picToolbar();
    QCOMPARE(LabelTag(strip->lblTB(1)), QStringLiteral("Account Manager"));
    QCOMPARE(names(), QStringLiteral("Daily|Visa|Mortgage|Overdrawn|Broker (Cash)|Broker|"));
    QCOMPARE(list()->text(list()->selectedRow()), QStringLiteral("Daily"));
    QVERIFY(!list()->columnTexts(0).contains(QStringLiteral("Everyday")));
    QCOMPARE(strCurrAccountName, QStringLiteral("Daily"));
    // With the edit gone, the focus has to be back on the list's view so that the keys go on
    // working there.
    QVERIFY(list()->currentItemView()->hasFocus());

    // The panes that named the account name it anew.
    QTest::mouseClick(pane()->cmdAM(0), Qt::LeftButton);
    QCOMPARE(m_window->windowSwitch().lngCurrWindow(), qint32(wtAccountRegister));
    QCOMPARE(LabelTag(strip->lblTB(1)), QStringLiteral("Daily"));
    auto *registerPane = dynamic_cast<RegisterPane *>(m_window->pane(wtAccountRegister));
    QVERIFY(registerPane);
    QStringList transferAccounts;
    // The accounts offered for a transfer in the register are a list of their own, filled before
    // the rename, so it must have been renewed as well.
    for (int i = 0; i < registerPane->cboARTE(1)->ListCount(); ++i)
        transferAccounts << registerPane->cboARTE(1)->List(i);
    QVERIFY2(transferAccounts.contains(QStringLiteral("Daily"))
                 && !transferAccounts.contains(QStringLiteral("Everyday")),
             qPrintable(transferAccounts.join(u',')));
    showManager();
    QTest::mouseClick(pane()->cmdAM(1), Qt::LeftButton);
    QCOMPARE(m_window->windowSwitch().lngCurrWindow(), qint32(wtAccountDetails));
    QCOMPARE(LabelTag(strip->lblTB(1)), QStringLiteral("Daily"));
    QCOMPARE(EditorWarnings::seen(), QStringList());
}

// A rename still open when the user clicks another pane's button is stored before that pane
// shows, so that it shows the new name.
void tst_AccountsManager::renameEndedByLeavingThePaneIsStoredFirst()
{
    EditorWarnings warnings;
    openBook();
    showManager();
    selectByName(QStringLiteral("Everyday"));
    QLineEdit *editor = nullptr;
    typeNewName(QStringLiteral("Daily"), editor);
    QVERIFY(editor);
    MessageBoxScript boxes;
    // The click takes the focus from the edit, and that ends it. No Return is sent.
    QTest::mouseClick(pane()->cmdAM(0), Qt::LeftButton);
    QCOMPARE(m_window->windowSwitch().lngCurrWindow(), qint32(wtAccountRegister));
    // Read at once and without waiting: the name has to be in the file by the time the register
    // shows, not at some later moment.
    QCOMPARE(names(), QStringLiteral("Daily|Visa|Mortgage|Overdrawn|Broker (Cash)|Broker|"));
    QCOMPARE(LabelTag(m_window->picToolbar()->lblTB(1)), QStringLiteral("Daily"));
    // The same checks follow again after the waiting work has run, so that a second, late storing
    // of the edit would show.
    runWhatWasSetOff();
    QCOMPARE(boxes.asked().size(), 0);
    QCOMPARE(names(), QStringLiteral("Daily|Visa|Mortgage|Overdrawn|Broker (Cash)|Broker|"));
    QCOMPARE(LabelTag(m_window->picToolbar()->lblTB(1)), QStringLiteral("Daily"));
    QCOMPARE(EditorWarnings::seen(), QStringList());
}

void tst_AccountsManager::deleteAccount_data()
{
    QTest::addColumn<QString>("current");    // the current account before
    QTest::addColumn<QString>("selected");   // the item deleted
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("failWrite");
    QTest::addColumn<QString>("selectedAfter");
    QTest::addColumn<QString>("currentAfter");
    QTest::addColumn<QString>("message");
    const QString question = QStringLiteral(
        "If you delete this account, all its transactions are deleted too, and they cannot be restored.\r\n\r\n"
        "Do you really want to delete this account?");
    // By name the list runs Broker, Broker (Cash), Everyday, Mortgage, Overdrawn, Visa. The item
    // after the deleted one, Overdrawn, is selected and becomes the current account.
    QTest::newRow("middle item, current") << "Mortgage" << "Mortgage" << int(Msg::Yes) << false << "Overdrawn"
                                          << "Overdrawn" << question;
    // Nothing follows Visa, so the selection goes back to the item before it.
    QTest::newRow("last item") << "Visa" << "Visa" << int(Msg::Yes) << false << "Overdrawn" << "Overdrawn"
                               << question;
    // Selection and current account part here: the selection moves on to Overdrawn, while Everyday
    // stays current because it still exists.
    QTest::newRow("not the current account") << "Everyday" << "Mortgage" << int(Msg::Yes) << false << "Overdrawn"
                                             << "Everyday" << question;
    QTest::newRow("answered no") << "Mortgage" << "Mortgage" << int(Msg::No) << false << "Mortgage" << "Mortgage"
                                 << question;
    // Two boxes come in this row, the question and then the failure. The message compared is that
    // of the last one.
    QTest::newRow("write fails") << "Mortgage" << "Mortgage" << int(Msg::Yes) << true << "Mortgage" << "Mortgage"
                                 << "Cannot delete this account. Please contact us.";
}

// Deletes with the Delete button and compares list, file, selection and current account with the
// row's values. Answering No and a failing write must both leave all six accounts; only a Yes with
// a write that works leaves five.
void tst_AccountsManager::deleteAccount()
{
    QFETCH(QString, current);
    QFETCH(QString, selected);
    QFETCH(int, answer);
    QFETCH(bool, failWrite);
    QFETCH(QString, selectedAfter);
    QFETCH(QString, currentAfter);
    QFETCH(QString, message);
    openBook();
    showManager();
    selectByName(current);
    if (selected != current) {
        // Selected without becoming current, as after a new account.
        list()->setSelectedRow(static_cast<int>(list()->columnTexts(0).indexOf(selected)));
    }
    const QString before = names();
    MessageBoxScript boxes;
    // Laid down before the click, because the question is asked while the click is still being
    // handled.
    boxes.answer(Msg::Answer(answer));
    if (failWrite)
        db::TestHooks::failWriteAt(1);
    QTest::mouseClick(pane()->cmdAM(3), Qt::LeftButton);
    // The deletion is over when mouseClick returns, so the failure can be switched off at once,
    // without the wait a rename needs.
    db::TestHooks::failWriteAt(0);
    QCOMPARE(boxes.lastText(), message);
    const bool deleted = answer == Msg::Yes && !failWrite;
    QCOMPARE(list()->count(), deleted ? 5 : 6);
    QCOMPARE(list()->columnTexts(0).contains(selected), !deleted);
    QString expected = before;
    if (deleted)
        expected.remove(selected + QLatin1Char('|'));
    QCOMPARE(names(), expected);
    QCOMPARE(list()->text(list()->selectedRow()), selectedAfter);
    QCOMPARE(strCurrAccountName, currentAfter);
}

void tst_AccountsManager::deletedCurrentAccountIsForgotten_data()
{
    QTest::addColumn<QString>("account");
    QTest::addColumn<bool>("investmentManager");   // deleted there, else in the account manager
    QTest::newRow("in the account manager, its register on a transaction") << "Everyday" << false;
    QTest::newRow("in the investment manager") << "Broker" << true;
}

// The current account deleted after its register was shown, then the end of the session writes
// where the user was: nothing is written back of the deleted account (no write fails and is
// logged), and the account opened last is one that exists.
void tst_AccountsManager::deletedCurrentAccountIsForgotten()
{
    QFETCH(QString, account);
    QFETCH(bool, investmentManager);
    openBook();
    const qint32 number = m_accounts.value(account);
    if (!investmentManager) {
        Variant transaction;
        const Variant m = Variant::missing();
        // An expense of 12.50 on 2 March 2026 gives the register a row to stand on, and so a
        // position that could wrongly be written back later.
        Qdf().ModifyTransactionRecordTableRecord(qdfMTRTNew, gdbQdf.get(), grecTransactionRecord.get(), &transaction,
                                                 qdfTTDecrease, Variant::fromLong(number), m, 255,
                                                 Variant(QDate(2026, 3, 2)), Variant(QStringLiteral("7")), m, m, m, m,
                                                 m, m, m, m, 255, m, m, Variant(Currency::fromDouble(12.5)), m, m, 255,
                                                 m, m, FundOrderType);
    }
    // Every date: the transaction is older than the register's usual range.
    const qint32 rangeBefore = DateRangeType;
    // Puts the global range back at every way out of the test, a failed check included. The guard
    // must have a name, or it would run at the end of this line.
    const auto restoreRange = qScopeGuard([rangeBefore] { DateRangeType = rangeBefore; });
    DateRangeType = 0;
    m_window->windowSwitch().GotoWindow(wtAccountRegister, Variant::fromLong(number), Variant::null(), Variant::null(),
                                        false);
    QCOMPARE(lngCurrAccountNumber, number);
    auto *registerPane = dynamic_cast<RegisterPane *>(m_window->pane(wtAccountRegister));
    QVERIFY(registerPane);
    Grid *grid = registerPane->msgAR(0);
    if (!investmentManager) {
        QCOMPARE(grid->Rows(), grid->FixedRows() + 2);
        // Moves to the transaction, the first row below the fixed ones, so that the register has a
        // current transaction when its account is deleted.
        grid->setRow(grid->FixedRows());
    }

    // Begins after the book is set up, so only messages from the deletion and the end of the
    // session are collected.
    AllWarnings warnings;
    MessageBoxScript boxes;
    boxes.answer(Msg::Yes);
    if (investmentManager) {
        // Set before the pane is shown, so that it comes up in the view whose grid msgIM1 is
        // searched below.
        lngInvestmentViewType = 0;
        m_window->windowSwitch().GotoWindow(wtInvestmentManager, Variant::null(), Variant::null(), Variant::null(),
                                            false);
        Grid *investments = m_window->picWindow(wtInvestmentManager)->findChild<Grid *>(QStringLiteral("msgIM1"));
        QVERIFY(investments);
        int row = investments->FixedRows();
        // Looks for the account by the name in the first column. Reaching Rows() means it is not
        // there, which the check after the loop turns into a failure.
        while (row < investments->Rows() && investments->TextMatrix(row, 0) != account)
            ++row;
        QVERIFY2(row < investments->Rows(), qPrintable(account));
        investments->setRow(row);
        auto *remove = m_window->picWindow(wtInvestmentManager)->findChild<QPushButton *>(QStringLiteral("cmdIM3"));
        QVERIFY(remove && remove->isEnabled());
        QTest::mouseClick(remove, Qt::LeftButton);
    } else {
        showManager();
        selectByName(account);
        QTest::mouseClick(pane()->cmdAM(3), Qt::LeftButton);
    }
    // The question alone: a second box would mean that the deletion reported an error.
    QCOMPARE(boxes.asked().size(), 1);
    QVERIFY(!names().contains(account + QLatin1Char('|')));
    // Either another account has become current, or the number may stay as it was, provided the
    // type is 255.
    QVERIFY(lngCurrAccountNumber != number || lngCurrAccountType == 255);

    // Does the writing that belongs to the end of a session while the file is still open, so that
    // its effect can be read below.
    SaveSessionPlace();
    QCOMPARE(warnings.seen(), QStringList());
    const Variant last = gdbQdf->OpenRecordset(QStringLiteral("SELECT LastOpenedAccountNumber FROM CommonInfo"))->Fields(0);
    // Both outcomes are right: no account stored, or one other than the deleted.
    QVERIFY(last.isNull() || last.toLong() != number);
    // The account made current in its place keeps no position of the deleted account's register.
    QCOMPARE(gdbQdf->OpenRecordset(QStringLiteral("SELECT COUNT(*) FROM Account WHERE CurrTransactionRecordNumber "
                                                  "IS NOT NULL"))
                 ->Fields(0)
                 .toLong(),
             0);
}

void tst_AccountsManager::writesOnAFullDiskNameTheCauseAndKeepTheFile_data()
{
    QTest::addColumn<bool>("rename");
    QTest::addColumn<QString>("first");
    QTest::newRow("rename in place") << true << "Cannot modify the account name.";
    QTest::newRow("delete") << false << "Cannot delete this account.";
}

// Runs the rename and the deletion against a disk without room. Each must raise a critical box
// that begins with the row's sentence and adds the cause, and the file and the list must be as
// they were. The contents are taken before the attempt and compared only after the disk has room
// again.
void tst_AccountsManager::writesOnAFullDiskNameTheCauseAndKeepTheFile()
{
    QFETCH(bool, rename);
    QFETCH(QString, first);
    openBook();
    showManager();
    selectByName(QStringLiteral("Mortgage"));
    const QStringList before = DiskFullCheck::fileContents();
    const QStringList shown = list()->columnTexts(0);
    MessageBoxScript boxes;
    if (rename) {
        QLineEdit *editor = nullptr;
        typeNewName(QStringLiteral("Home loan"), editor);
        QVERIFY(editor);
        // The disk is full only from here to the end of the block. The edit was opened before, so
        // only the storing of the name meets it.
        DiskFullCheck::FullDisk full;
        QTest::keyClick(editor, Qt::Key_Return);
        // Has to wait inside the block: the name is stored after keyClick returns, and once the
        // block ends there would be room for it.
        QTRY_COMPARE(boxes.asked().size(), 1);
    } else {
        // Yes answers the question, so the deletion goes on to its write; the error is then the
        // last box.
        boxes.answer(Msg::Yes);
        DiskFullCheck::FullDisk full;
        QTest::mouseClick(pane()->cmdAM(3), Qt::LeftButton);
    }
    QCOMPARE(boxes.lastText(), DiskFullCheck::message(first));
    QCOMPARE(boxes.asked().last().icon, Msg::Critical);
    QCOMPARE(DiskFullCheck::fileContents(), before);
    // A rename's late work must not put the refused name into the list after all.
    runWhatWasSetOff();
    QCOMPARE(list()->columnTexts(0), shown);
}

void tst_AccountsManager::sortsByShownTexts()
{
    openBook();
    showManager();
    clickHeader(4);
    // In the order of texts and not of amounts: the minus comes before the digits, and "1,200.00"
    // stands before "300.00" because 1 comes before 3.
    QCOMPARE(list()->columnTexts(4), (QStringList{"-50.00", "0.00", "0.00", "1,200.00", "300.00", "500.00"}));
    clickHeader(4);
    // A second click on the same heading turns the order round.
    QCOMPARE(list()->columnTexts(4), (QStringList{"500.00", "300.00", "1,200.00", "0.00", "0.00", "-50.00"}));
    clickHeader(0);
    // The names were in rising order when the pane was shown, and the first click on their heading
    // gives the falling one.
    QCOMPARE(list()->columnTexts(0), (QStringList{"Visa", "Overdrawn", "Mortgage", "Everyday", "Broker (Cash)",
                                                  "Broker"}));
}

void tst_AccountsManager::editMenuRule_data()
{
    QTest::addColumn<bool>("withAccounts");
    QTest::addColumn<bool>("popup");
    QTest::addColumn<QString>("shown");   // mnuAME 0 to 7
    QTest::newRow("menu bar, item selected") << true << false << "11111111";
    // On an item the popup shows items 1 to 5, Rename at 4 among them, and leaves out 0, 6 and 7,
    // which the menu bar has.
    QTest::newRow("popup on an item") << true << true << "01111100";
    QTest::newRow("menu bar, empty list") << false << false << "00000011";
    // With no account to act on, the popup keeps only item 7, while the menu bar keeps 6 as well.
    QTest::newRow("popup, empty list") << false << true << "00000001";
}

void tst_AccountsManager::editMenuRule()
{
    QFETCH(bool, withAccounts);
    QFETCH(bool, popup);
    QFETCH(QString, shown);
    if (withAccounts) {
        openBook();
    } else {
        m_env.openNewDataFile();
        InitDataFileSession(*m_window);
    }
    showManager();
    // Called directly with the popup flag, so that the rule is tested without opening a menu.
    m_window->editMenu().UpdateEditMenu(wtAccountManager, popup);
    QCOMPARE(ameVisibility(m_window->menus()), shown);
}

void tst_AccountsManager::viewButtonMenuHasNoNewAccount()
{
    openBook();
    showManager();
    // Sends the button's own signal, as a press on the View button would.
    emit pane()->plcAM(0)->MouseDown(1, 0, 0, 0);
    QCOMPARE(m_popups, QList<QMenu *>{pane()->mnuAccountView()});
    QCOMPARE(m_popupNewAccountShown, QStringList{QStringLiteral("hidden")});
    // Hidden only while the popup was up: the recorded value says hidden, and by now the item
    // shows again in the menu.
    QVERIFY(m_window->menuItem(QStringLiteral("mnuAccountViewNewAccount"))->Visible());
    // A right click on an item pops the Edit menu instead.
    selectByName(QStringLiteral("Visa"));
    QTreeView *view = qobject_cast<QTreeView *>(list()->currentItemView());
    const QRect rect = view->visualRect(view->model()->index(list()->selectedRow(), 0));
    QTest::mouseClick(view->viewport(), Qt::RightButton, {}, rect.center());
    QCOMPARE(m_popups.last(), m_window->mnuEdit());
}

void tst_AccountsManager::changingTheViewKeepsTheFocusInTheList_data()
{
    // The Account View menu's items: 0 Large Icons, 1 Small Icons, 2 List, 3 Account Details.
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::newRow("details to large icons") << 3 << 0;
    QTest::newRow("details to small icons") << 3 << 1;
    QTest::newRow("details to list") << 3 << 2;
    QTest::newRow("large icons to details") << 0 << 3;
    QTest::newRow("list to small icons") << 2 << 1;
}

// A view chosen from the Account View menu while the list has the focus keeps the focus in the
// list, on the same account, rather than passing it on to the Account Register button.
void tst_AccountsManager::changingTheViewKeepsTheFocusInTheList()
{
    QFETCH(int, from);
    QFETCH(int, to);
    openBook();
    showManager();
    // QApplication::focusWidget() gives null while no window of the program is active, so the
    // focus checks below need this one to be active first.
    m_window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
    m_window->menuItem(QStringLiteral("mnuAccountViewType"), from)->trigger();
    // The list numbers its views as the menu does its items, so the two can be compared directly.
    QCOMPARE(list()->view(), from);
    list()->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(list()->currentItemView()));
    // Goes to the last item, so that the row kept below cannot be mistaken for a selection that
    // fell back to the first.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_End);
    const int row = list()->selectedRow();
    QVERIFY(row > 0);

    m_window->menuItem(QStringLiteral("mnuAccountViewType"), to)->trigger();
    QCOMPARE(list()->view(), to);
    // Each kind of view is a widget of its own. The one that had the focus is hidden by the
    // change, so the focus must have been handed to the new one.
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(list()->currentItemView()));
    QCOMPARE(list()->selectedRow(), row);
    // The keys go on walking the list.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Home);
    QCOMPARE(list()->selectedRow(), 0);
}

void tst_AccountsManager::failedRebuildIsShownAndKeepsList()
{
    openBook();
    showManager();
    const QStringList before = list()->columnTexts(0);
    // Written to the file past the list, so the file now has seven accounts while the list still
    // shows six.
    addAccount(qdfATCash, QStringLiteral("Wallet"), 0);
    MessageBoxScript boxes;
    // Armed after the account is added, so that the reading done by the rebuild is what fails.
    db::TestHooks::failReadAt(4);
    QCOMPARE(pane()->RefreshAccountManager(), false);
    db::TestHooks::failReadAt(0);
    QCOMPARE(boxes.asked().size(), 1);
    // The failed rebuild keeps the six old rows: neither an empty list nor one filled partway.
    QCOMPARE(list()->columnTexts(0), before);
    QCOMPARE(pane()->RefreshAccountManager(), true);
    // With reading in order again the same call succeeds and brings in Wallet, the seventh.
    QCOMPARE(list()->count(), 7);
}


void tst_AccountsManager::longNamesWidenNameColumnUnlessUserSetIt_data()
{
    QTest::addColumn<QString>("stored");   // AccountView/AccountNameColWidth, empty for none
    QTest::addColumn<int>("setWidth");     // pixels, at 15 twips a pixel
    QTest::addColumn<bool>("grows");
    QTest::newRow("default width") << QString() << 144 << true;
    // The setting is kept in twips: 1500 / 15 = 100 pixels.
    QTest::newRow("width the user set") << QStringLiteral("1500") << 100 << false;
}

void tst_AccountsManager::longNamesWidenNameColumnUnlessUserSetIt()
{
    QFETCH(QString, stored);
    QFETCH(int, setWidth);
    QFETCH(bool, grows);
    if (!stored.isEmpty()) {
        // The stored width has to be there before Form_Load, so the window from init() is given up
        // and built again after the setting is written.
        m_window.reset();
        SettingsStore::write(QStringLiteral("AccountView"), QStringLiteral("AccountNameColWidth"), stored);
        m_window = std::make_unique<frmMain>();
        m_window->Form_Load();
        m_window->resize(900, 600);
        m_window->show();
    }
    m_env.openNewDataFile();
    SetGlobalRecordsets(true);
    addAccount(qdfATSavings, QStringLiteral("Cash"), 1);
    InitDataFileSession(*m_window);
    showManager();
    auto *view = qobject_cast<QTreeView *>(list()->currentItemView());
    QVERIFY(view);
    // Short names: a width the user set stays as it is; the default one is the least of a name
    // column that takes the room the other columns leave.
    if (grows) {
        QVERIFY(view->columnWidth(0) > setWidth);
        int total = 0;
        for (int column = 0; column < 5; ++column)
            total += view->columnWidth(column);
        // The name column has taken all the room that was left, so the five widths add up to the
        // viewport exactly.
        QCOMPARE(total, view->viewport()->width());
    } else {
        QCOMPARE(view->columnWidth(0), setWidth);
    }

    // A long name: renamed in place, as a person does.
    selectByName(QStringLiteral("Cash"));
    QVERIFY(list()->startLabelEdit());
    auto *editor = view->findChild<QLineEdit *>();
    QVERIFY(editor);
    editor->setText(QString(kLongName));
    QTest::keyClick(editor, Qt::Key_Return);
    QTRY_COMPARE(list()->columnTexts(0), QStringList{QString(kLongName)});
    const int textWidth = view->fontMetrics().horizontalAdvance(QString(kLongName));
    // What the exit stores: the width set while the column grows to fit or was never dragged,
    // the user's once they dragged it.
    const auto storedAtExit = [this] {
        for (const UnloadSetting &row : m_window->UnloadSettings())
            if (row.section == QLatin1String("AccountView") && row.key == QLatin1String("AccountNameColWidth"))
                return row.value;
        return QString();
    };
    // Without a stored setting the default is written, 144 x 15 = 2160, although the column is
    // wider on the screen by now: growing to fit does not count as the user's choice.
    QCOMPARE(storedAtExit(), stored.isEmpty() ? QStringLiteral("2160") : stored);
    if (grows) {
        // The 16 pixels are the icon, which stands beside the name in the details view; room for
        // the text alone would still cut it.
        QVERIFY2(view->columnWidth(0) >= textWidth + 16,
                 qPrintable(QStringLiteral("%1 < %2").arg(view->columnWidth(0)).arg(textWidth + 16)));
        // A drag by the user is kept: a later name does not undo it.
        view->header()->resizeSection(0, 120);
        addAccount(qdfATSavings, QStringLiteral("Another Rather Long Account Name"), 1);
        QVERIFY(pane()->RefreshAccountManager());
        QCOMPARE(list()->count(), 2);
        QCOMPARE(view->columnWidth(0), 120);
        // Now the dragged width is what gets stored: 120 x 15 = 1800.
        QCOMPARE(storedAtExit(), QStringLiteral("1800"));
    } else {
        QCOMPARE(view->columnWidth(0), setWidth);
    }
}

void tst_AccountsManager::columnsFitTheirTextsWhereTheListHasRoom_data()
{
    QTest::addColumn<QSize>("windowSize");   // empty: the window's least size
    QTest::addColumn<QString>("bankName");
    QTest::addColumn<QStringList>("cut");    // headings of the columns whose texts do not fit
    QTest::newRow("1280x900") << QSize(1280, 900) << QStringLiteral("Northgate Building Society") << QStringList{};
    QTest::newRow("least size") << QSize() << QStringLiteral("Northgate Building Society") << QStringList{};
    // At the least size a bank name this long cannot fit beside the others: it alone is cut.
    QTest::newRow("least size, room runs out")
        << QSize() << QStringLiteral("Northgate and Western Counties Mutual Building Society of Savers")
        << QStringList{QStringLiteral("Bank Name")};
}

// In the details view each column is as wide as its widest text (or its heading) where the list
// has room, and the names take what is left, so that no empty band stays beside the balances;
// where the room runs out, the longest texts are cut and no column is narrower than it was set.
void tst_AccountsManager::columnsFitTheirTextsWhereTheListHasRoom()
{
    // A column needs the larger of its heading's width and its widest text. The test lists the
    // headings of the columns that got less and compares them with the row's list, then checks
    // that the five columns fill the viewport without a scroll bar.
    QFETCH(QSize, windowSize);
    QFETCH(QString, bankName);
    QFETCH(QStringList, cut);
    // A screen that holds the window at the size asked for.
    struct Screen {
        // The size is set for as long as the object lives. The destructor puts back the fixture's
        // own screen, even when a check fails midway.
        explicit Screen(QSize size) { ScreenSize::setForTests(size); }
        ~Screen()
        {
            ScreenSize::setForTests(QSize(FrmMainEnvironment::ScreenWidth, FrmMainEnvironment::ScreenHeight));
        }
    } screen(QSize(1280, 900));
    // An empty size in the row stands for the window's least size; QSize() counts as empty.
    m_window->resize(windowSize.isEmpty() ? m_window->minimumSize() : windowSize);
    QCOMPARE(m_window->size(), windowSize.isEmpty() ? m_window->minimumSize() : windowSize);
    openBankBook(bankName);
    showManager();
    // Lets the waiting layout run, so that the widths read below are the final ones.
    QCoreApplication::processEvents();
    auto *view = qobject_cast<QTreeView *>(list()->currentItemView());
    QVERIFY(view);
    QCOMPARE(list()->count(), 3);
    const int setWidths[] = {144, 117, 119, 96, 96};   // the settings' defaults, in pixels
    int total = 0;
    QStringList notFitting;
    for (int column = 0; column < 5; ++column) {
        const int width = view->columnWidth(column);
        total += width;
        // Even where the room runs out, no column may go below the width it was set to.
        QVERIFY2(width >= setWidths[column], qPrintable(QStringLiteral("column %1: %2").arg(column).arg(width)));
        int need = view->header()->sectionSizeHint(column);
        for (int row = 0; row < list()->count(); ++row)
            need = std::max(need, view->sizeHintForIndex(view->model()->index(row, column)).width());
        if (width < need)
            notFitting << list()->headerText(column);
    }
    QCOMPARE(notFitting, cut);
    QCOMPARE(total, view->viewport()->width());
    QVERIFY(!view->horizontalScrollBar()->isVisible());
    // Makes a file name of the row's title: each run of other characters becomes one underscore,
    // so "least size, room runs out" gives least_size_room_runs_out.
    const QString pictureName =
        QString::fromLatin1(QTest::currentDataTag())
            .replace(QRegularExpression(QStringLiteral("\\W+")), QStringLiteral("_"));
    savePicture(m_window->picWindow(wtAccountManager), m_window->picWindow(wtAccountManager)->size(),
                qPrintable(QStringLiteral("accounts_manager_columns_%1.png").arg(pictureName)));
}

// The user widens the type column by its heading's edge: while the button is down the edge
// follows the pointer; once it is up the names give up the room the type took.
void tst_AccountsManager::columnDraggedByTheUserKeepsItsEdgeUnderThePointer()
{
    openBankBook(QStringLiteral("Northgate Building Society"));
    showManager();
    QCoreApplication::processEvents();
    auto *view = qobject_cast<QTreeView *>(list()->currentItemView());
    QVERIFY(view);
    QHeaderView *header = view->header();
    const int typeWidth = view->columnWidth(1);
    const int nameWidth = view->columnWidth(0);
    const int y = header->height() / 2;
    // The last pixel of the type column, where a press takes hold of its edge to change the width.
    const QPoint edge(header->sectionViewportPosition(1) + typeWidth - 1, y);
    QTest::mousePress(header->viewport(), Qt::LeftButton, {}, edge);
    // Four moves of 10 pixels with the button held, as a hand would do it, 40 in all.
    for (int step = 1; step <= 4; ++step)
        QTest::mouseMove(header->viewport(), edge + QPoint(10 * step, 0));
    QCOMPARE(view->columnWidth(1), typeWidth + 40);
    // The column's edge is 40 pixels further, exactly with the pointer. Were the names to shrink
    // already during the drag, the whole column would slide left and the edge would leave the
    // pointer.
    QCOMPARE(header->sectionViewportPosition(1) + view->columnWidth(1) - 1, edge.x() + 40);
    QTest::mouseRelease(header->viewport(), Qt::LeftButton, {}, edge + QPoint(40, 0));
    QCOMPARE(view->columnWidth(1), typeWidth + 40);
    // Only the release settles the account: the names give up the 40 pixels, and the sum below
    // fits the viewport again.
    QCOMPARE(view->columnWidth(0), nameWidth - 40);
    int total = 0;
    for (int column = 0; column < 5; ++column)
        total += view->columnWidth(column);
    QCOMPARE(total, view->viewport()->width());
}

void tst_AccountsManager::iconViewsKeepLongNamesInTheirCells_data()
{
    QTest::addColumn<int>("viewType");
    QTest::newRow("large icons") << 0;
    QTest::newRow("small icons") << 1;
    QTest::newRow("list") << 2;
}

void tst_AccountsManager::iconViewsKeepLongNamesInTheirCells()
{
    QFETCH(int, viewType);
    openLongNamesBook();
    showManager();
    pane()->SetAccountViewTypeChecked(viewType);
    // The three views tested here are QListViews; the details view, a tree, would fail this cast.
    auto *icons = qobject_cast<QListView *>(list()->currentItemView());
    QVERIFY(icons);
    QCOMPARE(list()->count(), 4);
    // The grid's cell is the limit for an item: a name too long for it has to be wrapped or cut,
    // not drawn beyond it.
    const QSize cell = icons->gridSize();
    QList<QRect> rects;
    for (int row = 0; row < list()->count(); ++row) {
        const QRect r = icons->visualRect(icons->model()->index(row, 0));
        QVERIFY2(r.width() <= cell.width() && r.height() <= cell.height(),
                 qPrintable(QStringLiteral("%1: %2x%3").arg(list()->text(row)).arg(r.width()).arg(r.height())));
        // Each item is compared with all those before it, so every pair is checked once.
        for (const QRect &other : std::as_const(rects))
            QVERIFY2(!r.intersects(other), qPrintable(list()->text(row)));
        rects << r;
    }
    savePicture(m_window->picWindow(wtAccountManager), QSize(760, 420),
                qPrintable(QStringLiteral("accounts_manager_long_names_%1.png").arg(viewType)));
}

void tst_AccountsManager::iconsDrawnAtTheViewsSize_data()
{
    QTest::addColumn<int>("viewType");
    QTest::addColumn<int>("pixels");
    QTest::newRow("large icons") << 0 << 32;
    QTest::newRow("small icons") << 1 << 16;
    QTest::newRow("list") << 2 << 16;
    QTest::newRow("details") << 3 << 16;
}

// The pictures as the views draw them: in large icons the icon stands over its name, elsewhere
// beside it, so the first run of painted rows (or columns) of an item is its icon. The icons fill
// most of their square, not all of it.
void tst_AccountsManager::iconsDrawnAtTheViewsSize()
{
    // Measures the icons in a picture of the viewport. For each item it goes along the direction
    // in which icon and name follow each other and takes the length of the first painted stretch;
    // the gap before the name ends it.
    QFETCH(int, viewType);
    QFETCH(int, pixels);
    openBook();
    showManager();
    pane()->SetAccountViewTypeChecked(viewType);
    QAbstractItemView *view = list()->currentItemView();
    QCoreApplication::processEvents();
    const QImage image = view->viewport()->grab().toImage();
    const bool above = viewType == 0;
    int largest = 0;
    for (int row = 0; row < list()->count(); ++row) {
        // The selected item is drawn with a highlight, which would pass for painted pixels.
        if (row == list()->selectedRow())
            continue;
        // Cut to the picture, since pixel() must not be asked for a point outside it.
        const QRect r = view->visualRect(view->model()->index(row, 0)) & image.rect();
        // The item's corner is taken as its empty background; every other colour counts as
        // painted.
        const QRgb background = image.pixel(r.topLeft());
        // Tells whether the line at distance along has any painted pixel. The line is a row of
        // pixels when the icon stands above the name, otherwise a column.
        auto painted = [&](int along) {
            for (int across = 0; across < (above ? r.width() : r.height()); ++across) {
                const QPoint at = above ? QPoint(r.left() + across, r.top() + along) : QPoint(r.left() + along, r.top() + across);
                if (image.pixel(at) != background)
                    return true;
            }
            return false;
        };
        const int length = above ? r.height() : r.width();
        int first = 0;
        while (first < length && !painted(first))
            ++first;
        int last = first;
        while (last < length && painted(last))
            ++last;
        // The largest icon counts, since the pictures of the account types fill their squares to
        // different degrees.
        largest = std::max(largest, last - first);
    }
    // For 32 pixels the stretch must be 25 to 32 long, for 16 it must be 13 to 16. An icon drawn
    // at 16 in the large view falls below, and one drawn at 32 in a small view goes above.
    QVERIFY2(largest > pixels * 3 / 4 && largest <= pixels, qPrintable(QString::number(largest)));
}

QTEST_MAIN(tst_AccountsManager)
#include "tst_accounts_manager.moc"
