// The account details pane on a small book: rows, captions and tops per account type, the saves
// of its boxes (at once within the pane, put off otherwise, refused, failed), the commit before a
// switch, before the file closes and before the exit's backup offer, the partner button, Modify's
// refresh, and the pane layouts of the accounts views in twips.
#include "diskfullcheck.h"
#include "tst_frmmain_fixture.h"
#include "testpictures.h"

#include "accounts/accountdetails.h"
#include "accounts/accountmanager.h"
#include "accounts/frmmodifyaccount.h"
#include "shell/datafileclose.h"
#include "shell/datafileopen.h"
#include "shell/filemenu.h"
#include "shell/globals.h"
#include "shell/gridroutines.h"
#include "shell/panelayout.h"
#include "reports/reservedchart.h"
#include "shell/titlestrip.h"

#include "db/database.h"
#include "db/diskfull.h"
#include "db/recordset.h"
#include "plcommandbutton.h"
#include "ui/chartcontrol.h"
#include "ui/filechooser.h"
#include "ui/listview.h"
#include "ui/messagebox.h"
#include "ui/messageboxscript.h"
#include "ui/modaldialogs.h"
#include "ui/settingsstore.h"
#include "ui/twipsgeometry.h"

#include <QApplication>
#include <QChartView>
#include <QComboBox>
#include <QFile>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>

namespace {

// Writes straight through the table routine, without any dialog, and returns the number the
// routine puts in its in-out argument. The opening balance is passed in the sign it is stored in,
// so a card with -300 here shows 300.00 in the pane.
qint32 addAccount(qint32 type, const QString &name, double opening)
{
    Variant number;
    const Variant m = Variant::missing();
    // The arguments go by position, and missing() fills the ones the tests don't set. A new column
    // argument in the middle would shift the opening balance, which must stay last here.
    Qdf().ModifyAccountTableRecord(qdfMTRTNew, gdbQdf.get(), grecAccount.get(), &number, type, Variant(name), m, m, m,
                                   m, m, m, m, m, Variant(Currency::fromDouble(opening)));
    return number.toLong();
}

// Reads the table itself rather than the pane, so a test can tell what is stored from what is only
// typed. A null comes back as the text "null", which keeps it apart from a stored empty string.
QString field(qint32 account, const char *column)
{
    // A column name cannot be bound as a parameter, so it is put into the SQL text and must be a
    // literal from the test; the account number is bound.
    auto rs = gdbQdf->OpenRecordset(QStringLiteral("SELECT %1 FROM Account WHERE AccountNumber = ?").arg(QLatin1String(column)),
                                    {Variant::fromLong(account)});
    return rs->Fields(0).isNull() ? QStringLiteral("null") : rs->Fields(0).toString();
}

// Gives left, top, width and height in twips as one string, such as "120,435,6900,360", so a whole
// layout can be compared as a string list.
QString rect(QWidget *widget)
{
    const TwipsRect r = TwipsGeometry::of(widget)->rect();
    return QStringLiteral("%1,%2,%3,%4").arg(r.left).arg(r.top).arg(r.width).arg(r.height);
}

}  // namespace

// Each test runs on a new data file with five accounts and a new main window, both made in init
// and dropped in cleanup. A test goes to an account with showDetails, types with typeInto, then
// moves the focus or switches the window to set off the save, and checks both the box and the
// stored field. The open file, its recordsets and the current account are program globals, so
// tests that close or swap the file must leave gdbQdf in a state that cleanup can close.
class tst_AccountsDetails : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void titleStripNamesTheAccount();
    void rowsAndCaptionsFollowType_data();
    void rowsAndCaptionsFollowType();
    void creditCardOpeningBalanceIsStoredNegated();
    void boxLeftWithinPaneIsSavedAtOnce();
    void lettersAreRefusedAndPaneNotLeft();
    void refusalWarnsOnceWhenTheWarningTakesTheWindow();
    void putOffChangeIsSavedOnSwitch();
    void putOffChangeIsSavedWhenFileCloses();
    void putOffChangeIsInTheBackupOfferedAtExit();
    void refusedPutOffValueKeepsTheProgramOpen();
    void putOffChangeGoesToItsFileBeforeAnotherOpens();
    void failedWriteIsToldAndStoredValueShown_data();
    void failedWriteIsToldAndStoredValueShown();
    void aFullDiskIsNamedAndTheStoredValueShown();
    void leavingWithoutTheChangeGoesOnToTheButtonPressed_data();
    void leavingWithoutTheChangeGoesOnToTheButtonPressed();
    void onlyTheFocusedBoxShowsItsSelection();
    void partnerButtonLeadsToLinkedAccount();
    void modifyRenameAndTypeChangeRefreshPane();
    void chartRightClickFollowsAccount();
    void layoutsInTwips_data();
    void layoutsInTwips();

private:
    // Looked up in the window at each call rather than kept, since the window is made anew for
    // each test. The result is null if the pane is of another class.
    AccountDetailsPane *pane() const { return dynamic_cast<AccountDetailsPane *>(m_window->pane(wtAccountDetails)); }
    // Goes the same way as the program's own switch, so a pending change in the pane being left is
    // committed first. The QCOMPAREs return only from this helper: after a failure here the test
    // is marked failed but its next lines still run.
    void showDetails(const QString &account)
    {
        m_window->windowSwitch().GotoWindow(wtAccountDetails, Variant::fromLong(m_accounts.value(account)),
                                            Variant::null(), Variant::null(), false);
        QCOMPARE(m_window->windowSwitch().lngCurrWindow(), qint32(wtAccountDetails));
        QCOMPARE(lngCurrAccountNumber, m_accounts.value(account));
    }
    // Replaces the whole text of a box and leaves the focus in it. Nothing is saved yet: the
    // caller decides how the box is left, which is what the save depends on.
    void typeInto(int box, const QString &text)
    {
        QWidget *w = pane()->txtAD(box);
        w->setFocus();
        // The focus may arrive only once the window is active, so it is waited for; without it,
        // moving on later would not count as leaving this box.
        QTRY_VERIFY(w->hasFocus());
        QTest::keyClick(w, Qt::Key_A, Qt::ControlModifier);
        // Typing replaces the selected text, but an empty string sends no key at all, so the
        // selection has to be deleted explicitly.
        if (text.isEmpty())
            QTest::keyClick(w, Qt::Key_Delete);
        QTest::keyClicks(w, text);
    }

    FrmMainEnvironment m_env;
    std::unique_ptr<frmMain> m_window;
    // Maps a short test key to the account number. The key is not always the account's name:
    // "Broker" stands for the account named "Broker & Sons". An unknown key gives 0 from value().
    QMap<QString, qint32> m_accounts;
};

void tst_AccountsDetails::initTestCase()
{
    m_env.setUp();
    // Closing the main window calls this hook. With an empty one the data file stays under the
    // tests' control; the tests of the exit put the real CloseDataFile in its place.
    frmMain::setCloseDataFile([] {});
}

void tst_AccountsDetails::cleanupTestCase()
{
    frmMain::setCloseDataFile({});
    m_env.tearDown();
}

void tst_AccountsDetails::init()
{
    m_env.reset();
    // With the reminder on, closing the window would offer a backup. It is off by default here,
    // and the exit tests turn it on themselves.
    SettingsStore::write(QStringLiteral("General"), QStringLiteral("RemindToBackupOnClose"), QStringLiteral("False"));
    m_env.openNewDataFile();
    // Must come after the file is opened and before the first addAccount, which hands grecAccount
    // to the table routine.
    SetGlobalRecordsets(true);
    m_accounts.clear();
    m_accounts["Everyday"] = addAccount(qdfATSavings, QStringLiteral("Everyday"), 500);
    // Stored negative but shown as 300.00, as the pane turns the sign for cards and for
    // liabilities; the savings account's 500 is shown as it is.
    m_accounts["Visa"] = addAccount(qdfATCreditCard, QStringLiteral("Visa"), -300);
    m_accounts["Mortgage"] = addAccount(qdfATLiability, QStringLiteral("Mortgage"), -1200);
    m_accounts["Broker (Cash)"] = addAccount(qdfATChecking, QStringLiteral("Broker (Cash)"), 0);
    // The ampersand is there on purpose: labels and the title strip have to show it as a
    // character, not take it as a mnemonic mark.
    m_accounts["Broker"] = addAccount(qdfATInvestment, QStringLiteral("Broker & Sons"), 0);
    Variant broker = Variant::fromLong(m_accounts["Broker"]);
    const Variant m = Variant::missing();
    // Links the investment account to its cash account. The missing arguments and qdfATNone leave
    // the name and the type as they were, which the row test for "Broker" relies on. Only this one
    // record is given the link, yet the partner button is expected on both accounts.
    Qdf().ModifyAccountTableRecord(qdfMTRTEdit, gdbQdf.get(), grecAccount.get(), &broker, qdfATNone, m, m, m, m, m, m,
                                   m, m, m, m, m, m, m, m, Variant::fromLong(m_accounts["Broker (Cash)"]));
    // The window comes last, so it starts on a file that already holds the accounts.
    FrmMainEnvironment::showSessionWindow(m_window, QSize(1000, 640));
}

void tst_AccountsDetails::cleanup()
{
    // boxLeftWithinPaneIsSavedAtOnce ends with the hook armed, and a test that fails midway may do
    // so too. It is disarmed before anything else, so that no write during the teardown or in the
    // next test fails because of it.
    db::TestHooks::failWriteAt(0);
    // The window goes while the file it shows is still open; the file is closed after it.
    m_window.reset();
    FrmMainEnvironment::closeDataFile();
}

void tst_AccountsDetails::rowsAndCaptionsFollowType_data()
{
    QTest::addColumn<QString>("account");
    QTest::addColumn<QStringList>("rows");   // "caption@box top@label top" of each shown row, top to bottom
    QTest::addColumn<QString>("openingBalance");
    // Rows of a fund account are 375 twips apart (615, 990, 1365 and so on) and each label sits 60
    // below the top of its box. %1 is the caption of the opening balance, the one part that
    // differs between the three fund types.
    const QString fund = QStringLiteral("Bank name:@615@675|Account holder:@990@1050|Account number:@1365@1425|"
                                        "Opening date:@1740@1800|%1:@2115@2175|Memo:@2490@2550");
    QTest::newRow("savings") << "Everyday" << fund.arg(QStringLiteral("Opening balance")).split(QLatin1Char('|'))
                             << "500.00";
    QTest::newRow("credit card") << "Visa" << fund.arg(QStringLiteral("Opening balance")).split(QLatin1Char('|'))
                                 << "300.00";
    QTest::newRow("liability") << "Mortgage" << fund.arg(QStringLiteral("Opening debts")).split(QLatin1Char('|'))
                               << "1,200.00";
    // The address box is taller, so the next row starts 735 twips lower (1365 to 2100) instead of
    // 375. The first label is the exception to the 60 twips: it starts at 585, 30 above its box.
    // An investment account has no opening balance row, but its box still holds 0.00.
    QTest::newRow("investment") << "Broker"
                                << QStringList{"Financial institution:@615@585", "Account number:@990@1050",
                                               "Financial institution address:@1365@1425", "ZIP/Postal code:@2100@2160",
                                               "Contact person:@2475@2535", "Phone number:@2850@2910",
                                               "Memo:@3225@3285"}
                                << "0.00";
}

void tst_AccountsDetails::rowsAndCaptionsFollowType()
{
    QFETCH(QString, account);
    QFETCH(QStringList, rows);
    QFETCH(QString, openingBalance);
    showDetails(account);
    AccountDetailsPane *p = pane();
    QStringList shown;
    for (int i = 0; i < 10; ++i) {
        // isHidden tells whether the box itself was hidden for this type, whatever the state of
        // its parents. The boxes left are taken in index order, which has to be their order from
        // top to bottom as well.
        if (p->txtAD(i)->isHidden())
            continue;
        // The label of box i is lblAD(i + 2), so box 8, the opening balance, goes with lblAD(10).
        QVERIFY(!p->lblAD(i + 2)->isHidden());
        // Some captions carry their colon and some do not, so one is added where it is missing:
        // "Opening balance" becomes "Opening balance:@2115@2175".
        shown << QStringLiteral("%1@%2@%3")
                     .arg(LabelTag(p->lblAD(i + 2)).endsWith(QLatin1Char(':')) ? LabelTag(p->lblAD(i + 2))
                                                                                : LabelTag(p->lblAD(i + 2)) + ":")
                     .arg(TwipsGeometry::of(p->txtAD(i))->Top())
                     .arg(TwipsGeometry::of(p->lblAD(i + 2))->Top());
    }
    QCOMPARE(shown, rows);
    // Checked for all types, including the investment account, where box 8 is filled but hidden.
    QCOMPARE(p->txtADText(8), openingBalance);
    QVERIFY(qobject_cast<QPlainTextEdit *>(p->txtAD(4)));
    QVERIFY(qobject_cast<QPlainTextEdit *>(p->txtAD(9)));
    if (account == QLatin1String("Broker")) {
        QCOMPARE(p->lblAD(1)->text(), QStringLiteral("Broker & Sons"));
        QCOMPARE(p->lblAD(13)->text(), QStringLiteral("Price History for Investments for Last 12 Months"));
        // The picture is written for a person to look at; no check compares it.
        savePicture(m_window->picWindow(wtAccountDetails), m_window->picWindow(wtAccountDetails)->size(),
                    "accounts_details_investment.png");
    } else if (account == QLatin1String("Everyday")) {
        QCOMPARE(p->lblAD(13)->text(), QStringLiteral("Balance History for Last 12 Months"));
        savePicture(m_window->picWindow(wtAccountDetails), m_window->picWindow(wtAccountDetails)->size(),
                    "accounts_details_savings.png");
    }
}

void tst_AccountsDetails::creditCardOpeningBalanceIsStoredNegated()
{
    // The sign is turned on the way in and turned back on the way out: 250 typed is stored as -250
    // and shown as 250.00. An emptied box counts as zero, and 1234.5 is shown with its thousands
    // separator and two decimals.
    const struct {
        const char *typed;
        const char *stored;
        const char *shown;
    } cases[] = {{"250", "-250", "250.00"}, {"-250", "250", "-250.00"}, {"", "0", "0.00"}, {"1234.5", "-1234.5", "1,234.50"}};
    showDetails(QStringLiteral("Visa"));
    for (const auto &c : cases) {
        // A new script for each case, so the count of questions starts at zero each time.
        MessageBoxScript boxes;
        typeInto(8, QString::fromLatin1(c.typed));
        // Tab moves to another control of the pane, so the value is stored before the next line
        // runs.
        QTest::keyClick(pane()->txtAD(8), Qt::Key_Tab);
        QCOMPARE(boxes.asked().size(), 0);
        QCOMPARE(field(m_accounts["Visa"], "OpeningBalance"), QString::fromLatin1(c.stored));
        QCOMPARE(pane()->txtADText(8), QString::fromLatin1(c.shown));
    }
}

void tst_AccountsDetails::boxLeftWithinPaneIsSavedAtOnce()
{
    showDetails(QStringLiteral("Broker"));
    // The blanks at both ends are trimmed before the save, and the box is refreshed with the
    // trimmed text. Box 4 is a multi-line edit, so this also shows that Tab leaves it instead of
    // being typed into it.
    typeInto(4, QStringLiteral("  1 High Street  "));
    QTest::keyClick(pane()->txtAD(4), Qt::Key_Tab);
    QCOMPARE(field(m_accounts["Broker"], "BankAddress"), QStringLiteral("1 High Street"));
    QCOMPARE(pane()->txtADText(4), QStringLiteral("1 High Street"));
    showDetails(QStringLiteral("Everyday"));
    typeInto(3, QStringLiteral("2/3/2025"));
    // A click into another box is the second way of leaving within the pane and must save just as
    // Tab does.
    QTest::mouseClick(pane()->txtAD(0), Qt::LeftButton);
    QCOMPARE(field(m_accounts["Everyday"], "OpeningDate"), QStringLiteral("2/3/2025"));
    // An emptied date is stored as null, unlike an emptied opening balance, which is stored as 0.
    typeInto(3, QString());
    QTest::keyClick(pane()->txtAD(3), Qt::Key_Tab);
    QCOMPARE(field(m_accounts["Everyday"], "OpeningDate"), QStringLiteral("null"));
    // An unchanged box writes nothing.
    db::TestHooks::failWriteAt(1);
    pane()->txtAD(1)->setFocus();
    QTest::keyClick(pane()->txtAD(1), Qt::Key_Tab);
    // The count starts when the hook is armed, so zero means that no write was even tried, not
    // merely that none succeeded.
    QCOMPARE(db::TestHooks::writesSinceArmed(), 0);
}

// Reached from the account manager, and from one account's details to another's, the title strip
// names the account shown, not the pane left.
void tst_AccountsDetails::titleStripNamesTheAccount()
{
    TitleStrip *strip = m_window->picToolbar();
    // Starting here makes the first round a switch from another pane, and the second a switch from
    // one account's details to another's.
    m_window->windowSwitch().GotoWindow(wtAccountManager, Variant::null(), Variant::null(), Variant::null(), false);
    for (const char *account : {"Everyday", "Broker"}) {
        showDetails(QString::fromLatin1(account));
        QCOMPARE(strip->lblTB(0)->text(), QStringLiteral("Account Details:"));
        QCOMPARE(LabelTag(strip->lblTB(1)), strCurrAccountName);
    }
    // The shown text has the single ampersand, just as it is in the name.
    QCOMPARE(strip->lblTB(1)->text(), QStringLiteral("Broker & Sons"));
}

void tst_AccountsDetails::lettersAreRefusedAndPaneNotLeft()
{
    showDetails(QStringLiteral("Everyday"));
    MessageBoxScript boxes;
    typeInto(8, QStringLiteral("lots"));
    QTest::keyClick(pane()->txtAD(8), Qt::Key_Tab);
    QCOMPARE(boxes.lastText(), QStringLiteral("Please enter a valid amount."));
    // The focus stays in the refused box: what the Tab set off has run before it is checked.
    runWhatWasSetOff();
    QVERIFY(pane()->txtAD(8)->hasFocus());
    // The switch tries to commit the box again, is refused again and stays where it is. That makes
    // the second warning counted below, the first being the one from Tab.
    m_window->windowSwitch().GotoWindow(wtAccountManager, Variant::null(), Variant::null(), Variant::null(), false);
    QCOMPARE(m_window->windowSwitch().lngCurrWindow(), qint32(wtAccountDetails));
    QCOMPARE(boxes.asked().size(), 2);
    // A button of the pane that opens another window is held back by the refused value too.
    QTest::mouseClick(pane()->cmdAD(1), Qt::LeftButton);
    QCOMPARE(m_window->windowSwitch().lngCurrWindow(), qint32(wtAccountDetails));
    QVERIFY(pane()->txtAD(8)->hasFocus());
    // The refused text stays in the box to be corrected, while the table keeps the old value.
    QCOMPARE(pane()->txtADText(8), QStringLiteral("lots"));
    QCOMPARE(field(m_accounts["Everyday"], "OpeningBalance"), QStringLiteral("500"));
}

// Showing the warning takes the focus from the box that is being checked. That loss must not start
// a second check and a second warning while the first is still up.
void tst_AccountsDetails::refusalWarnsOnceWhenTheWarningTakesTheWindow()
{
    showDetails(QStringLiteral("Everyday"));
    // The focus stays in the box, as when a toolbar button that takes no focus is clicked.
    typeInto(8, QStringLiteral("lots"));
    // As a box on a real display: it takes the activation, and the main window has it back (and
    // its focus) only after the box has gone.
    QStringList warnings;
    const MessageBox::Handler previous = MessageBox::setHandler([&](const MessageRequest &request) {
        warnings << request.text;
        // Has no parent, so it is a window of its own that can take the activation; it deletes
        // itself when closed.
        auto *box = new QWidget;
        box->setAttribute(Qt::WA_DeleteOnClose);
        box->show();
        box->activateWindow();
        (void)QTest::qWaitForWindowActive(box);
        // Closed from the event loop, not here, so the warning is still the active window when the
        // handler returns and the pane tries to give the focus back.
        QTimer::singleShot(0, box, &QWidget::close);
        return request.defaultAnswer();
    });
    m_window->windowSwitch().GotoWindow(wtAccountManager, Variant::null(), Variant::null(), Variant::null(), false);
    // The handler holds references to locals of this test, so the previous one has to be back
    // before they go.
    MessageBox::setHandler(previous);
    QCOMPARE(warnings, QStringList{QStringLiteral("Please enter a valid amount.")});
    QCOMPARE(m_window->windowSwitch().lngCurrWindow(), qint32(wtAccountDetails));
    // Only now can the box really get the focus: a widget in an inactive window does not have it.
    m_window->activateWindow();
    QTRY_VERIFY(pane()->txtAD(8)->hasFocus());
    QCOMPARE(field(m_accounts["Everyday"], "OpeningBalance"), QStringLiteral("500"));
}

void tst_AccountsDetails::putOffChangeIsSavedOnSwitch()
{
    showDetails(QStringLiteral("Everyday"));
    typeInto(0, QStringLiteral("First Bank"));
    // The focus goes to a control outside the pane: nothing is written yet.
    QLineEdit outside(m_window->clientArea());
    outside.show();
    outside.setFocus();
    QTRY_VERIFY(outside.hasFocus());
    // The focus left the pane altogether, so the typed name is held back and the table still has
    // null.
    QCOMPARE(field(m_accounts["Everyday"], "BankName"), QStringLiteral("null"));
    // The switch commits what was put off before it changes the window, without asking anything.
    m_window->windowSwitch().GotoWindow(wtAccountManager, Variant::null(), Variant::null(), Variant::null(), false);
    QCOMPARE(m_window->windowSwitch().lngCurrWindow(), qint32(wtAccountManager));
    QCOMPARE(field(m_accounts["Everyday"], "BankName"), QStringLiteral("First Bank"));
}

void tst_AccountsDetails::putOffChangeIsSavedWhenFileCloses()
{
    showDetails(QStringLiteral("Everyday"));
    QLineEdit outside(m_window->clientArea());
    outside.show();
    typeInto(8, QStringLiteral("lots"));   // refused: never written
    outside.setFocus();
    QTRY_VERIFY(outside.hasFocus());
    typeInto(9, QStringLiteral("kept"));
    outside.setFocus();
    QTRY_VERIFY(outside.hasFocus());
    QCOMPARE(field(m_accounts["Everyday"], "Comment"), QStringLiteral("null"));
    // Kept now, as gdbQdf is null after the close.
    const QString path = gdbQdf->Name();
    MessageBoxScript boxes;
    // Called directly, the close cannot be held up: the valid memo is written, the refused amount
    // is dropped, and no question is asked.
    CloseDataFile(m_window.get());
    QVERIFY(!gdbQdf);
    QCOMPARE(boxes.asked().size(), 0);
    // The file is opened again so that the fields are read from what was really stored in it.
    gdbQdf = Qdf().OpenQdf(path, QString::fromLatin1(kQdfAccessKey));
    QVERIFY(gdbQdf);
    QCOMPARE(field(m_accounts["Everyday"], "Comment"), QStringLiteral("kept"));
    QCOMPARE(field(m_accounts["Everyday"], "OpeningBalance"), QStringLiteral("500"));
}

void tst_AccountsDetails::putOffChangeIsInTheBackupOfferedAtExit()
{
    showDetails(QStringLiteral("Everyday"));
    QLineEdit outside(m_window->clientArea());
    outside.show();
    typeInto(0, QStringLiteral("First Bank"));
    outside.setFocus();   // as File > Exit takes it to the menu: the save is put off
    QTRY_VERIFY(outside.hasFocus());
    QCOMPARE(field(m_accounts["Everyday"], "BankName"), QStringLiteral("null"));

    SettingsStore::write(QStringLiteral("General"), QStringLiteral("RemindToBackupOnClose"), QStringLiteral("True"));
    frmMain::setCloseDataFile([this] { CloseDataFile(m_window.get()); });   // as the program closes it
    const QString backupPath = m_env.filePath(QStringLiteral("Backup.cwl"));
    // QFile::copy does not overwrite, so a file left from before would make the copy fail.
    QFile::remove(backupPath);
    int offers = 0;
    // Takes the place of the backup dialog and answers with the values the program reads from it.
    // ++offers shows whether and how often the exit got that far.
    ScopedDialog backup(QStringLiteral("frmBackup"), [&](const QVariantMap &, QWidget *) {
        ++offers;
        // As the dialog backs up: the file closed, copied and opened again.
        const QString path = gdbQdf->Name();
        FrmMainEnvironment::closeDataFile();
        const bool copied = QFile::copy(path, backupPath);
        gdbQdf = Qdf().OpenQdf(path, QString::fromLatin1(kQdfAccessKey));
        SetGlobalRecordsets(true);
        return QVariantMap{{QStringLiteral("BackedUp"), copied}};
    });
    MessageBoxScript boxes;
    QVERIFY(m_window->close());
    // One offer, one end of the program and no message: the put-off save went through silently on
    // the way out.
    QCOMPARE(offers, 1);
    QCOMPARE(m_env.programEnds, 1);
    QCOMPARE(boxes.asked().size(), 0);

    FrmMainEnvironment::closeDataFile();
    // The copy is read, not the working file. A save made after the offer would still reach the
    // working file, but only one made before it can be in the backup.
    gdbQdf = Qdf().OpenQdf(backupPath, QString::fromLatin1(kQdfAccessKey));
    QVERIFY(gdbQdf);
    QCOMPARE(field(m_accounts["Everyday"], "BankName"), QStringLiteral("First Bank"));
}

void tst_AccountsDetails::refusedPutOffValueKeepsTheProgramOpen()
{
    showDetails(QStringLiteral("Everyday"));
    QLineEdit outside(m_window->clientArea());
    outside.show();
    typeInto(8, QStringLiteral("lots"));
    outside.setFocus();
    QTRY_VERIFY(outside.hasFocus());
    SettingsStore::write(QStringLiteral("General"), QStringLiteral("RemindToBackupOnClose"), QStringLiteral("True"));
    frmMain::setCloseDataFile([this] { CloseDataFile(m_window.get()); });
    int offers = 0;
    ScopedDialog backup(QStringLiteral("frmBackup"), [&](const QVariantMap &, QWidget *) {
        ++offers;
        // Cancel here declines the backup, not the exit: the second close below gets this answer
        // and still ends the program.
        return QVariantMap{{QStringLiteral("Cancel"), true}};
    });
    MessageBoxScript boxes;

    // The window's close commits the pane first, and a refusal stops it. No backup is offered, the
    // program does not end and the file stays open, so the focus can go back to the box.
    QVERIFY(!m_window->close());
    QCOMPARE(boxes.lastText(), QStringLiteral("Please enter a valid amount."));
    QVERIFY(m_window->isVisible());
    QCOMPARE(offers, 0);
    QCOMPARE(m_env.programEnds, 0);
    QTRY_VERIFY(pane()->txtAD(8)->hasFocus());
    QCOMPARE(pane()->txtADText(8), QStringLiteral("lots"));
    QCOMPARE(field(m_accounts["Everyday"], "OpeningBalance"), QStringLiteral("500"));

    // Put right, the value is written and the program ends, the file closed.
    typeInto(8, QStringLiteral("650"));
    outside.setFocus();
    QTRY_VERIFY(outside.hasFocus());
    const QString path = gdbQdf->Name();
    QVERIFY(m_window->close());
    QCOMPARE(offers, 1);
    QCOMPARE(m_env.programEnds, 1);
    // Still the one warning from the first try; the corrected value goes through without a word.
    QCOMPARE(boxes.asked().size(), 1);
    QVERIFY(!gdbQdf);
    gdbQdf = Qdf().OpenQdf(path, QString::fromLatin1(kQdfAccessKey));
    QVERIFY(gdbQdf);
    QCOMPARE(field(m_accounts["Everyday"], "OpeningBalance"), QStringLiteral("650"));
}

// File > Open while a box's save is put off: the value goes to the file it was typed for; a value the
// pane refuses keeps that file open, the pane warning, and nothing else is asked.
void tst_AccountsDetails::putOffChangeGoesToItsFileBeforeAnotherOpens()
{
    showDetails(QStringLiteral("Everyday"));
    QLineEdit outside(m_window->clientArea());
    outside.show();
    typeInto(9, QStringLiteral("kept"));
    typeInto(8, QStringLiteral("lots"));
    outside.setFocus();   // as the File menu takes it: the saves are put off
    QTRY_VERIFY(outside.hasFocus());
    const QString path = gdbQdf->Name();
    const QString other = m_env.filePath(QStringLiteral("Other.cwl"));
    // The file must not exist, so that its absence after the first try shows that the opening
    // stopped before it touched the new path.
    QFile::remove(other);
    int asked = 0;
    // setHandler returns the handler that was in force, which is put back after the second open.
    auto chooser = FileChooser::setHandler([&](const FileRequest &) {
        ++asked;
        return other;
    });
    MessageBoxScript boxes;

    mnuFileOpen_Click(*m_window);
    // The file is chosen first and the pane is committed after that; the refusal then leaves the
    // current file open under its old path.
    QCOMPARE(asked, 1);
    QCOMPARE(boxes.lastText(), QStringLiteral("Please enter a valid amount."));
    QCOMPARE(gdbQdf->Name(), path);
    QVERIFY(!QFile::exists(other));
    QTRY_VERIFY(pane()->txtAD(8)->hasFocus());
    QCOMPARE(field(m_accounts["Everyday"], "OpeningBalance"), QStringLiteral("500"));

    typeInto(8, QStringLiteral("650"));
    outside.setFocus();
    QTRY_VERIFY(outside.hasFocus());
    mnuFileOpen_Click(*m_window);
    FileChooser::setHandler(chooser);
    QCOMPARE(gdbQdf->Name(), other);
    // The newly opened file is closed and the first one opened again, as both values must have
    // gone there.
    FrmMainEnvironment::closeDataFile();
    gdbQdf = Qdf().OpenQdf(path, QString::fromLatin1(kQdfAccessKey));
    QVERIFY(gdbQdf);
    QCOMPARE(field(m_accounts["Everyday"], "OpeningBalance"), QStringLiteral("650"));
    QCOMPARE(field(m_accounts["Everyday"], "Comment"), QStringLiteral("kept"));
}

// Filled boxes are selected for typing over, but only the one with the focus shows it.
void tst_AccountsDetails::onlyTheFocusedBoxShowsItsSelection()
{
    showDetails(QStringLiteral("Everyday"));
    auto *date = qobject_cast<QLineEdit *>(pane()->txtAD(7));
    auto *balance = qobject_cast<QLineEdit *>(pane()->txtAD(8));
    // Only a QLineEdit can be asked for its selection this way; the cast gives null for another
    // kind of box.
    QVERIFY(date && balance);
    pane()->txtAD(0)->setFocus();
    QTRY_VERIFY(pane()->txtAD(0)->hasFocus());
    QVERIFY(!date->hasSelectedText());
    QVERIFY(!balance->hasSelectedText());
    balance->setFocus();
    QTRY_VERIFY(balance->hasFocus());
    // Getting the focus selects the whole amount, so typing replaces it.
    QCOMPARE(balance->selectedText(), QStringLiteral("500.00"));
    QVERIFY(!date->hasSelectedText());
}

void tst_AccountsDetails::failedWriteIsToldAndStoredValueShown_data()
{
    QTest::addColumn<bool>("stay");
    QTest::newRow("leave without the change") << false;
    QTest::newRow("stay and try again") << true;
}

// A box left while the disk is full: told once with the cause; the user leaves without the
// change (the stored value shows, nothing is left to save) or stays in the box with it, and the
// switch writes it once there is room.
void tst_AccountsDetails::failedWriteIsToldAndStoredValueShown()
{
    QFETCH(bool, stay);
    showDetails(QStringLiteral("Everyday"));
    MessageBoxScript boxes;
    // The question is whether to leave without the change: Yes drops it, No stays in the box with
    // it.
    boxes.answer(stay ? Msg::No : Msg::Yes);
    typeInto(2, QStringLiteral("12-34"));
    // Armed for the very next write, which is the save set off by Tab, and disarmed right after,
    // so the later switch finds room.
    db::TestHooks::fillDiskAt(1);
    QTest::keyClick(pane()->txtAD(2), Qt::Key_Tab);
    db::TestHooks::fillDiskAt(0);
    QCOMPARE(boxes.asked().size(), 1);
    // The answer came from the script, not from a default, so each row of the data really tests
    // the choice it names.
    QCOMPARE(boxes.unscripted(), 0);
    QCOMPARE(boxes.lastText(), QStringLiteral("Cannot modify the account.\r\n\r\n"
                                              "The possible reasons are:\r\nInsufficient disk space.\r\n\r\n"
                                              "Do you want to leave without the change?\r\n"
                                              "Choose No to stay and try again."));
    QCOMPARE(field(m_accounts["Everyday"], "Accounts"), QStringLiteral("null"));
    if (stay) {
        QCOMPARE(pane()->txtADText(2), QStringLiteral("12-34"));
        QCOMPARE(QApplication::focusWidget(), pane()->txtAD(2));
        // The next key adds to the text: nothing is selected to be typed over.
        QTest::keyClicks(pane()->txtAD(2), QStringLiteral("5"));
    } else {
        // The stored value is null, which the box shows as empty.
        QCOMPARE(pane()->txtADText(2), QString());
    }
    m_window->windowSwitch().GotoWindow(wtAccountManager, Variant::null(), Variant::null(), Variant::null(), false);
    QCOMPARE(m_window->windowSwitch().lngCurrWindow(), qint32(wtAccountManager));
    QCOMPARE(boxes.asked().size(), 1);
    // Staying and adding a 5 to 12-34 makes 12-345, which the switch writes. After leaving without
    // the change nothing is pending, so the field stays null and no second question comes.
    QCOMPARE(field(m_accounts["Everyday"], "Accounts"), stay ? QStringLiteral("12-345") : QStringLiteral("null"));
}

void tst_AccountsDetails::aFullDiskIsNamedAndTheStoredValueShown()
{
    showDetails(QStringLiteral("Everyday"));
    MessageBoxScript boxes;
    boxes.answer(Msg::Yes);  // leave without the change
    // Taken before the failed save and compared after it, to show that the failure left the file's
    // contents as they were.
    const QStringList before = DiskFullCheck::fileContents();
    typeInto(2, QStringLiteral("12-34"));
    {
        // The disk is full only until the end of this block, so just the save set off by Tab meets
        // it.
        DiskFullCheck::FullDisk full;
        QTest::keyClick(pane()->txtAD(2), Qt::Key_Tab);
    }
    QCOMPARE(boxes.lastText(), DiskFullCheck::leaveMessage(QStringLiteral("Cannot modify the account.")));
    QCOMPARE(pane()->txtADText(2), QString());
    QCOMPARE(DiskFullCheck::fileContents(), before);
}

void tst_AccountsDetails::leavingWithoutTheChangeGoesOnToTheButtonPressed_data()
{
    QTest::addColumn<bool>("releaseSeen");
    // On a real display the box that tells the failure shows while the button is held down and
    // takes its release; a script's box lets the release through.
    QTest::newRow("the box took the release") << false;
    QTest::newRow("the release reached the button") << true;
}

// A button of the pane pressed while a box holds a change that cannot be written: the failure is
// told, and leaving without the change does what the button does, once.
void tst_AccountsDetails::leavingWithoutTheChangeGoesOnToTheButtonPressed()
{
    QFETCH(bool, releaseSeen);
    showDetails(QStringLiteral("Everyday"));
    MessageBoxScript boxes;
    boxes.answer(Msg::Yes);
    typeInto(2, QStringLiteral("12-34"));
    QPushButton *openRegister = pane()->cmdAD(1);
    QCOMPARE(openRegister->text(), QStringLiteral("Account Register"));
    // Counts the clicks the button reports, so a button that acts twice is caught as well as one
    // that does not act.
    QSignalSpy clicks(openRegister, &QAbstractButton::clicked);
    {
        DiskFullCheck::FullDisk full;
        // The press alone takes the focus from the box, which sets off the save, its failure and
        // the question, all before any release.
        QTest::mousePress(openRegister, Qt::LeftButton);
        if (releaseSeen)
            QTest::mouseRelease(openRegister, Qt::LeftButton);
    }
    QCOMPARE(boxes.asked().size(), 1);
    // Waited for, since the button's action may run from the event loop after the question is
    // gone.
    QTRY_COMPARE(m_window->windowSwitch().lngCurrWindow(), qint32(wtAccountRegister));
    QTRY_COMPARE(clicks.size(), 1);
    // Whatever is still queued runs before the second count, so a late extra click would show.
    runWhatWasSetOff();
    QCOMPARE(clicks.size(), 1);
    // Ends the press that was left open in this row, at a point away from the button, so it cannot
    // add a click.
    if (!releaseSeen)
        QTest::mouseRelease(m_window.get(), Qt::LeftButton, {}, QPoint(1, 1));
    QCOMPARE(field(m_accounts["Everyday"], "Accounts"), QStringLiteral("null"));
}

void tst_AccountsDetails::partnerButtonLeadsToLinkedAccount()
{
    showDetails(QStringLiteral("Broker (Cash)"));
    QVERIFY(!pane()->cmdAD(2)->isHidden());
    QCOMPARE(pane()->cmdAD(2)->text(), QStringLiteral("Inv Account Details"));
    QTest::mouseClick(pane()->cmdAD(2), Qt::LeftButton);
    // The button shows the partner in the same pane: the current account changes, and the caption
    // then names the way back to the cash account.
    QCOMPARE(lngCurrAccountNumber, m_accounts["Broker"]);
    QCOMPARE(pane()->cmdAD(2)->text(), QStringLiteral("Cash Account Details"));
    showDetails(QStringLiteral("Everyday"));
    QVERIFY(pane()->cmdAD(2)->isHidden());
}

void tst_AccountsDetails::modifyRenameAndTypeChangeRefreshPane()
{
    showDetails(QStringLiteral("Everyday"));
    typeInto(0, QStringLiteral("Kept Bank"));
    // Queued before the click, because the click does not return while the modal dialog is open;
    // the dialog's own event loop runs this.
    QTimer::singleShot(0, [] {
        auto *d = qobject_cast<frmModifyAccount *>(QApplication::activeModalWidget());
        // Without the dialog nothing is changed, and the checks after the click fail.
        if (!d)
            return;
        d->txtNewAccountName->setText(QStringLiteral("Daily"));
        d->cboAccountType->setCurrentIndex(d->cboAccountType->findText(QStringLiteral("Credit Card")));
        QTest::mouseClick(d->cmdOK, Qt::LeftButton);
    });
    QTest::mouseClick(pane()->cmdAD(0), Qt::LeftButton);
    // The box was saved before the dialog opened; the pane follows the new name and type.
    QCOMPARE(field(m_accounts["Everyday"], "BankName"), QStringLiteral("Kept Bank"));
    QCOMPARE(field(m_accounts["Everyday"], "AccountName"), QStringLiteral("Daily"));
    QCOMPARE(pane()->lblAD(1)->text(), QStringLiteral("Daily"));
    QCOMPARE(strCurrAccountName, QStringLiteral("Daily"));
    QCOMPARE(LabelTag(pane()->lblAD(10)), QStringLiteral("Opening balance"));
    // The stored 500 is the same, but the account is a credit card now, so it is shown with its
    // sign turned: -500.00.
    QCOMPARE(pane()->txtADText(8), QStringLiteral("-500.00"));
    QCOMPARE(pane()->txtADText(0), QStringLiteral("Kept Bank"));
}

void tst_AccountsDetails::chartRightClickFollowsAccount()
{
    // The chart's right-click pops the view menu of the definition for the account shown: the
    // balance chart of a fund account, the price history of an investment account.
    QList<qint32> menus;
    // Replaces the menu with a record of its number, so no real popup waits for input.
    SetChartViewMenuPopup([&menus](qint32 number, const QPoint &) { menus.append(number); });
    // Looks up the definition by its attribute rather than by a fixed number. MIN gives one row
    // even when nothing matches, so the check below has to rule out 0.
    auto reserved = [](int attr) {
        auto rs = gdbQdf->OpenRecordset(QStringLiteral("SELECT MIN(ChartReportSubTypeNumber) FROM ChartReportSubType "
                                                       "WHERE ChartReportType = 5 AND ChartReportSubTypeAttr = ?"),
                                        {Variant::fromLong(attr)});
        return rs->Fields(0).toLong();
    };
    const qint32 balance = reserved(25), history = reserved(26);
    QVERIFY(balance != 0 && history != 0 && balance != history);
    // Where a person clicks: on the chart's view, inside the control.
    const auto view = [this] { return pane()->mscAD(0)->findChild<QChartView *>()->viewport(); };
    // Close to the corner, where the mouse reaches the view's viewport; a graphics view gets its
    // mouse events there and not on its frame.
    const QPoint at(10, 10);
    showDetails(QStringLiteral("Everyday"));
    QTest::mouseClick(view(), Qt::LeftButton, {}, at);
    // The left button pops nothing, so the two entries compared later come from the right clicks
    // alone.
    QCOMPARE(menus, QList<qint32>{});
    QTest::mouseClick(view(), Qt::RightButton, {}, at);
    showDetails(QStringLiteral("Broker"));
    QTest::mouseClick(view(), Qt::RightButton, {}, at);
    QCOMPARE(menus, (QList<qint32>{balance, history}));
    QCOMPARE(lngCurrChartReportSubTypeNumber, history);
    // The definition gone: no menu.
    gdbQdf->Execute(QStringLiteral("DELETE FROM ChartReportSubType WHERE ChartReportType = 5 AND ChartReportSubTypeAttr = 26"));
    // The chart is still on show, but the definition is looked up at the click, so its removal
    // counts at once.
    QTest::mouseClick(view(), Qt::RightButton, {}, at);
    QCOMPARE(menus.size(), 2);
    // The recorder refers to the local list, so it is taken out before the list goes.
    SetChartViewMenuPopup({});
}

void tst_AccountsDetails::layoutsInTwips_data()
{
    QTest::addColumn<int>("window");
    // The first row of each window asks for less than the minimum: 6000 by 2000 is laid out as
    // 7140 by 2310, which gives the list its width of 6900.
    QTest::addColumn<QSize>("box");       // twips
    QTest::addColumn<QStringList>("rects");
    // Account manager at its minimum (7140 by 2310) and wider and taller.
    QTest::newRow("manager at minimum")
        << int(wtAccountManager) << QSize(6000, 2000)
        << QStringList{"120,120,6900,315", "120,435,6900,360", "120,1155,6900,675", "180,1335,1635,315",
                       "1875,1335,1635,315", "3630,1335,1635,315", "5325,1335,1635,315"};
    // Both sides are 2000 over the minimum. The list takes it all (6900 to 8900 wide, 360 to 2360
    // high). The button frame keeps its height, moves down 2000, and gets 400 more margin on each
    // side and 1200 more width. The buttons keep their 1635 and only the gaps grow: 60 to 260
    // within a pair, 120 to 520 between the pairs.
    QTest::newRow("manager larger") << int(wtAccountManager) << QSize(9140, 4310)
                                    << QStringList{"120,120,8900,315",   "120,435,8900,2360",  "520,3155,8100,675",
                                                   "780,3335,1635,315",  "2675,3335,1635,315", "4830,3335,1635,315",
                                                   "6725,3335,1635,315"};
    // Account details at its minimum (9405 by 4710) and wider: the fields keep their column.
    QTest::newRow("details at minimum")
        << int(wtAccountDetails) << QSize(9000, 4000)
        << QStringList{"120,120,4815,4350", "240,240,1815,315", "5175,120,4110,315", "5175,435,4110,3000",
                       "5175,3795,4110,675", "5205,3975,1995,315", "7260,3975,1995,315"};
    // Here 3000 wider and 2000 taller. The field frame only grows in height, while the chart takes
    // the full 3000 in width and 2000 in height. The two buttons keep their width and the 3000
    // goes around them as 750, 1500 and 750: 5205 becomes 5955 and 7260 becomes 9510.
    QTest::newRow("details larger")
        << int(wtAccountDetails) << QSize(12405, 6710)
        << QStringList{"120,120,4815,6350", "240,240,1815,315", "5175,120,7110,315", "5175,435,7110,5000",
                       "5175,5795,7110,675", "5955,5975,1995,315", "9510,5975,1995,315"};
}

void tst_AccountsDetails::layoutsInTwips()
{
    QFETCH(int, window);
    QFETCH(QSize, box);
    QFETCH(QStringList, rects);
    const Pane *p = m_window->pane(window);
    QVERIFY(p && p->layoutBlock());
    // The manager's buttons are as wide as the screen font's longest caption needs; the rows are
    // laid out for the design's width, so the font does not move them.
    std::vector<std::pair<TwipsGeometry *, double>> buttonWidths;
    // The cast gives null for the details pane, whose buttons are measured as they are.
    if (auto *m = dynamic_cast<const AccountManager *>(p)) {
        for (int i = 0; i < 4; ++i) {
            TwipsGeometry *g = TwipsGeometry::of(m->cmdAM(i));
            buttonWidths.emplace_back(g, g->Width());
            g->Move(g->Left(), g->Top(), 1635, g->Height());
        }
    }
    // Runs however the test ends, as a failed QCOMPARE returns early. It has to be declared after
    // buttonWidths, so that the list still exists when it runs.
    const auto restoreWidths = qScopeGuard([&] {
        for (auto &[g, width] : buttonWidths)
            g->Move(g->Left(), g->Top(), width, g->Height());
    });
    // Raises each side to the layout's minimum where the box is smaller.
    PaneLayoutSize size = PaneWorkingSize(box.width(), box.height(), p->layoutBlock()->minimumSize());
    // Lays out the pane directly for the given size, so the size of the real window plays no part.
    p->layoutBlock()->place(size);
    QStringList shown;
    if (window == wtAccountManager) {
        auto *m = dynamic_cast<const AccountManager *>(p);
        shown << rect(m->plcAM(0)) << rect(m->lvwAM(0)) << rect(m->lblAM(0));
        for (int i = 0; i < 4; ++i)
            shown << rect(m->cmdAM(i));
    } else {
        auto *d = dynamic_cast<const AccountDetailsPane *>(p);
        // The order must match the rects column: field frame, first button, chart caption, chart,
        // button frame and the two buttons in it.
        shown << rect(d->lblAD(0)) << rect(d->cmdAD(0)) << rect(d->lblAD(12)) << rect(d->mscAD(0)) << rect(d->lblAD(14))
              << rect(d->cmdAD(1)) << rect(d->cmdAD(2));
    }
    QCOMPARE(shown, rects);
}

// Makes the application object and runs the slots. The moc file is included below because the
// Q_OBJECT class is defined in this source and not in a header.
QTEST_MAIN(tst_AccountsDetails)
#include "tst_accounts_details.moc"
