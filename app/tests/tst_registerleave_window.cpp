// Leaving the register with a transaction being typed, through the loaded main window: the
// toolbar, another account's register, File > New and Open and the close box ask whether to save
// it when it holds changes. Yes enters it as the Enter button does, No drops it, Cancel stays; an
// edit with no change is dropped without a word; a refused field keeps the pane (or the file, or
// the program) and the focus; a write that fails lets the user stay or leave without it, and never
// keeps the program open. The same question comes before a command that reloads the register or
// closes the book while the edit is open: a change of the view, Find and Find Next, Balance,
// Split Shares and Back Up.
#include "diskfullcheck.h"
#include "registerwindowfixture.h"

#include "shell/filemenu.h"
#include "shell/toolbar.h"

#include "register/findnext.h"
#include "register/frmfindfundtransactions.h"

#include "ui/filechooser.h"
#include "ui/messageboxscript.h"
#include "ui/modaldialogs.h"
#include "ui/picklist.h"
#include "ui/scopedseam.h"
#include "ui/settingsstore.h"

#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

using namespace RegisterFile;

namespace {

enum class WayOut { Home, OtherAccount, FileNew, FileOpen, Close };

// The commands that reload the register or close the book under an open edit.
enum class Command { Sort, DateRange, EditMode, FindDialog, FindNext, Balance, SplitShares, BackUp };
// The answer to the question; YesRefused answers Yes over an amount the edit refuses.
enum class Answer { Yes, No, Cancel, YesRefused };

const QString kQuestion = QStringLiteral("Save the changes to this transaction?");

qint32 transactionCount()
{
    return gdbQdf->OpenRecordset(QStringLiteral("SELECT COUNT(*) FROM TransactionRecord"))->Fields(0).toLong();
}

// The transactions whose memo holds the word typed into the checking account's edits.
qint32 lunchCount()
{
    const QString sql = QStringLiteral("SELECT COUNT(*) FROM TransactionRecord WHERE instr(Comment, 'lunch') > 0");
    return gdbQdf->OpenRecordset(sql)->Fields(0).toLong();
}

QString focusName()
{
    QWidget *focus = QApplication::focusWidget();
    return focus ? focus->objectName() : QStringLiteral("<none>");
}

}  // namespace

Q_DECLARE_METATYPE(WayOut)
Q_DECLARE_METATYPE(Command)
Q_DECLARE_METATYPE(Answer)

class tst_RegisterLeaveWindow : public QObject, public RegisterWindowFixture {
    Q_OBJECT

private slots:
    void initTestCase() { RegisterWindowFixture::initTestCase(); }
    void cleanupTestCase() { RegisterWindowFixture::cleanupTestCase(); }
    void init();
    void cleanup();

    void typedTransactionIsSavedDroppedOrKept_data();
    void typedTransactionIsSavedDroppedOrKept();
    void editWithoutChangeIsDroppedWithoutAWord_data();
    void editWithoutChangeIsDroppedWithoutAWord();
    void refusedFieldKeepsThePaneAndTheFocus_data();
    void refusedFieldKeepsThePaneAndTheFocus();
    void failedWriteLetsTheUserStayOrLeave_data();
    void failedWriteLetsTheUserStayOrLeave();
    void commandThatReloadsAsksFirst_data();
    void commandThatReloadsAsksFirst();

private:
    // A check for 12.34 in the checking account, or five shares of Acme moved into the brokerage
    // account; the focus is left in the last field typed.
    void typeTransaction(Account account)
    {
        if (account == Brokerage) {
            PickList *activity = pane()->cboARTE(11);
            activity->setListIndex(activity->findItemData(qdfTTIncrease));
            QTest::mouseClick(pane()->cboARTE(0), Qt::LeftButton);
            QTest::keyClicks(pane()->cboARTE(0), QStringLiteral("Acme"));
            QTest::mouseClick(pane()->txtARTE(3), Qt::LeftButton);
            QTest::keyClicks(pane()->txtARTE(3), QStringLiteral("5"));
            return;
        }
        typeMemoAndAmount(QStringLiteral("lunch"), QStringLiteral("12.34"));
    }
    // The way out as the user takes it.
    void leave(WayOut way)
    {
        switch (way) {
        case WayOut::Home: {
            QAction *home = m_window->tlbToolbar()->Buttons(QStringLiteral("FinanceOfTheDay"));
            QTest::mouseClick(m_window->tlbToolbar()->widgetForAction(home), Qt::LeftButton);
            break;
        }
        case WayOut::OtherAccount:
            openRegisterOf(Card);
            break;
        case WayOut::FileNew:
            mnuFileNew_Click(*m_window);
            break;
        case WayOut::FileOpen:
            mnuFileOpen_Click(*m_window);
            break;
        case WayOut::Close:
            m_window->close();
            break;
        }
    }
    void openRegisterOf(Account account)
    {
        m_window->windowSwitch().GotoWindow(wtAccountRegister, Variant::fromLong(account), Variant::null(),
                                            Variant::null(), false);
    }
    // Whether the way out went on: the pane or account changed, the file chooser came, the window
    // closed.
    bool wentOn(WayOut way) const
    {
        switch (way) {
        case WayOut::Home:
            return m_window->windowSwitch().lngCurrWindow() == wtFinanceOfTheDay;
        case WayOut::OtherAccount:
            return lngCurrAccountNumber == Card;
        case WayOut::FileNew:
        case WayOut::FileOpen:
            return m_choosers > 0;
        case WayOut::Close:
            return !m_window->isVisible();
        }
        return false;
    }

    // The Find dialog of the checking account, searching for the payee Grocer (the check, then
    // the split); the main window is active again after it.
    frmFindFundTransactions *findGrocer()
    {
        trigger(QStringLiteral("mnuWDE"), 5);
        auto *dialog = qobject_cast<frmFindFundTransactions *>(LoadedFindDialog(FindKind::Fund));
        if (!dialog)
            return nullptr;
        dialog->optPayeeIs()->setChecked(true);
        dialog->cboPayees()->setListIndex(dialog->cboPayees()->findExact(QStringLiteral("Grocer")));
        QApplication::setActiveWindow(m_window.get());
        return dialog;
    }
    // What the edit area's boxes and lists show.
    QStringList editTexts() const
    {
        QStringList texts;
        for (const QLineEdit *box : pane()->editArea()->findChildren<QLineEdit *>())
            texts << box->text();
        return texts;
    }
    // The command as the user gives it, with its dialog (if any) counted and closed at once.
    void give(Command command, frmFindFundTransactions *dialog)
    {
        switch (command) {
        case Command::Sort:
            trigger(QStringLiteral("mnuTransactionViewFundOrderType"), 1);
            break;
        case Command::DateRange:
            trigger(QStringLiteral("mnuTransactionViewDateRangeType"), 1);
            break;
        case Command::EditMode:
            m_window->menuItem(QStringLiteral("mnuTransactionViewShowTransactionEditArea"))->trigger();
            break;
        case Command::FindDialog:
            QTest::mouseClick(dialog->cmdFind(), Qt::LeftButton);
            break;
        case Command::FindNext:
            trigger(QStringLiteral("mnuWDE"), 6);
            break;
        case Command::Balance:
            QTest::mouseClick(pane()->cmdAR(1), Qt::LeftButton);
            break;
        case Command::SplitShares:
            QTest::mouseClick(pane()->cmdAR(3), Qt::LeftButton);
            break;
        case Command::BackUp:
            m_window->menuItem(QStringLiteral("mnuFileBackup"))->trigger();
            break;
        }
    }
    // Whether the command went on: the view changed, the search moved on, the dialog came.
    bool commandWentOn(Command command) const
    {
        switch (command) {
        case Command::Sort:
            return FundOrderType == 1;
        case Command::DateRange:
            return DateRangeType == 1;
        case Command::EditMode:
            return !ShowTransactionEditArea;
        case Command::FindDialog:
            return grid()->Row() == rowOf(RegisterFile::rCheck);
        case Command::FindNext:
            return grid()->Row() == rowOf(RegisterFile::rSplit);
        case Command::Balance:
        case Command::SplitShares:
        case Command::BackUp:
            return m_dialogs > 0;
        }
        return false;
    }

    // File > New and Open: the file chooser is counted and cancelled.
    int m_choosers = 0;
    std::unique_ptr<ScopedSeam<FileChooser>> m_chooser;
    // Balance, Split Shares and Back Up: the dialog is counted and closed with nothing done.
    int m_dialogs = 0;
};

void tst_RegisterLeaveWindow::init()
{
    m_env.reset();
    // The close box leaves the file open for the checks.
    frmMain::setCloseDataFile([] {});
    SettingsStore::write(QStringLiteral("General"), QStringLiteral("RemindToBackupOnClose"), QStringLiteral("False"));
    m_file.openCopy(keptBook());
    SetCurrentAccount(0, false);
    RegisterEditState = 0;
    m_choosers = 0;
    m_dialogs = 0;
    m_chooser = std::make_unique<ScopedSeam<FileChooser>>([this](const FileRequest &) {
        ++m_choosers;
        return QString();
    });
    showWindow();
}

void tst_RegisterLeaveWindow::cleanup()
{
    if (RegisterEditState != 0 && m_window && m_window->registerEditArea())
        m_window->registerEditArea()->EndTransactionEdit(true, true, 0);
    m_chooser.reset();
    ClearFindConditions();
    RegisterWindowFixture::cleanup();
}

void tst_RegisterLeaveWindow::typedTransactionIsSavedDroppedOrKept_data()
{
    QTest::addColumn<Account>("account");
    QTest::addColumn<WayOut>("way");
    QTest::addColumn<int>("answer");
    const std::pair<const char *, WayOut> ways[] = {{"Home", WayOut::Home},
                                                    {"another account", WayOut::OtherAccount},
                                                    {"File New", WayOut::FileNew},
                                                    {"File Open", WayOut::FileOpen},
                                                    {"close box", WayOut::Close}};
    const std::pair<const char *, Msg::Answer> answers[] = {{"Yes", Msg::Yes}, {"No", Msg::No}, {"Cancel", Msg::Cancel}};
    for (const auto &[wayName, way] : ways) {
        for (const auto &[answerName, answer] : answers)
            QTest::addRow("check, %s, %s", wayName, answerName) << Checking << way << int(answer);
    }
    for (const auto &[answerName, answer] : answers)
        QTest::addRow("shares in, Home, %s", answerName) << Brokerage << WayOut::Home << int(answer);
}

void tst_RegisterLeaveWindow::typedTransactionIsSavedDroppedOrKept()
{
    QFETCH(Account, account);
    QFETCH(WayOut, way);
    QFETCH(int, answer);
    openRegister(account);
    const qint32 before = transactionCount();
    beginNew();
    typeTransaction(account);
    QWidget *typedLast = QApplication::focusWidget();

    MessageBoxScript boxes;
    boxes.answer(Msg::Answer(answer));
    leave(way);

    QCOMPARE(boxes.asked().size(), 1);
    QCOMPARE(boxes.asked().first().text, kQuestion);
    QCOMPARE(boxes.asked().first().buttons, Msg::YesNoCancel);
    QCOMPARE(boxes.unscripted(), 0);
    QCOMPARE(transactionCount(), before + (answer == Msg::Yes ? 1 : 0));
    QCOMPARE(wentOn(way), answer != Msg::Cancel);
    QCOMPARE(RegisterEditState, answer == Msg::Cancel ? qint32(qdfMTRTNew) : 0);
    if (answer == Msg::Cancel) {
        QCOMPARE(m_window->windowSwitch().lngCurrWindow(), qint32(wtAccountRegister));
        QCOMPARE(lngCurrAccountNumber, qint32(account));
        QCOMPARE(QApplication::focusWidget(), typedLast);
    }
}

void tst_RegisterLeaveWindow::editWithoutChangeIsDroppedWithoutAWord_data()
{
    QTest::addColumn<WayOut>("way");
    QTest::newRow("Home") << WayOut::Home;
    QTest::newRow("File Open") << WayOut::FileOpen;
    QTest::newRow("close box") << WayOut::Close;
}

void tst_RegisterLeaveWindow::editWithoutChangeIsDroppedWithoutAWord()
{
    QFETCH(WayOut, way);
    openRegister(Checking);
    const qint32 before = transactionCount();
    beginNew();
    MessageBoxScript boxes;
    leave(way);

    QCOMPARE(boxes.asked().size(), 0);
    QVERIFY(wentOn(way));
    QCOMPARE(RegisterEditState, 0);
    QCOMPARE(transactionCount(), before);
}

void tst_RegisterLeaveWindow::refusedFieldKeepsThePaneAndTheFocus_data()
{
    QTest::addColumn<WayOut>("way");
    QTest::newRow("Home") << WayOut::Home;
    QTest::newRow("File New") << WayOut::FileNew;
    QTest::newRow("close box") << WayOut::Close;
}

void tst_RegisterLeaveWindow::refusedFieldKeepsThePaneAndTheFocus()
{
    QFETCH(WayOut, way);
    openRegister(Checking);
    const qint32 before = transactionCount();
    beginNew();
    QTest::mouseClick(pane()->txtARTE(5), Qt::LeftButton);
    QTest::keyClicks(pane()->txtARTE(5), QStringLiteral("abc"));
    MessageBoxScript boxes;
    boxes.answer(Msg::Yes).answer(Msg::Ok);
    leave(way);

    QCOMPARE(boxes.asked().size(), 2);
    QCOMPARE(boxes.asked().at(0).text, kQuestion);
    QVERIFY2(boxes.asked().at(1).text.contains(QStringLiteral("amount")), qPrintable(boxes.asked().at(1).text));
    QVERIFY(!wentOn(way));
    QCOMPARE(RegisterEditState, qint32(qdfMTRTNew));
    QCOMPARE(transactionCount(), before);
    QCOMPARE(focusName(), pane()->txtARTE(5)->objectName());
    // The window gives the focus back to the refused field when it is active again.
    QCOMPARE(m_window->windowSwitch().focusMemory().LastFocusControl(wtAccountRegister), pane()->txtARTE(5));
}

void tst_RegisterLeaveWindow::failedWriteLetsTheUserStayOrLeave_data()
{
    QTest::addColumn<WayOut>("way");
    QTest::addColumn<int>("choice");   // the answer to "leave without the change?"; 0 at the program's end
    QTest::addColumn<bool>("goesOn");
    QTest::newRow("stay") << WayOut::Home << int(Msg::No) << false;
    QTest::newRow("leave without it") << WayOut::Home << int(Msg::Yes) << true;
    QTest::newRow("the program's end") << WayOut::Close << 0 << true;
}

void tst_RegisterLeaveWindow::failedWriteLetsTheUserStayOrLeave()
{
    QFETCH(WayOut, way);
    QFETCH(int, choice);
    QFETCH(bool, goesOn);
    openRegister(Checking);
    beginNew();
    typeTransaction(Checking);
    MessageBoxScript boxes;
    boxes.answer(Msg::Yes);
    if (choice != 0)
        boxes.answer(Msg::Answer(choice));
    else
        boxes.answer(Msg::Ok);
    const QStringList file = DiskFullCheck::fileContents();
    db::TestHooks::fillDiskAt(1);
    leave(way);
    db::TestHooks::fillDiskAt(0);

    QCOMPARE(boxes.asked().size(), 2);
    const QString told = boxes.asked().at(1).text;
    QVERIFY2(told.startsWith(QStringLiteral("The transaction could not be saved.")), qPrintable(told));
    QVERIFY2(told.contains(QStringLiteral("Insufficient disk space.")), qPrintable(told));
    QCOMPARE(boxes.unscripted(), 0);
    QCOMPARE(DiskFullCheck::fileContents(), file);
    QCOMPARE(wentOn(way), goesOn);
    QCOMPARE(RegisterEditState, goesOn ? 0 : qint32(qdfMTRTNew));
}

void tst_RegisterLeaveWindow::commandThatReloadsAsksFirst_data()
{
    QTest::addColumn<Command>("command");
    QTest::addColumn<Answer>("answer");
    const std::pair<const char *, Command> commands[] = {
        {"sort order", Command::Sort},        {"date range", Command::DateRange},
        {"edit mode", Command::EditMode},     {"Find dialog", Command::FindDialog},
        {"Find Next", Command::FindNext},     {"Balance", Command::Balance},
        {"Split Shares", Command::SplitShares}, {"Back Up", Command::BackUp}};
    const std::pair<const char *, Answer> answers[] = {
        {"Yes", Answer::Yes}, {"No", Answer::No}, {"Cancel", Answer::Cancel}};
    for (const auto &[commandName, command] : commands) {
        for (const auto &[answerName, answer] : answers)
            QTest::addRow("%s, %s", commandName, answerName) << command << answer;
    }
    // (A side button takes the focus: the amount is refused as the field is left, before any
    // question.)
    for (const auto &[commandName, command] :
         {std::pair{"sort order", Command::Sort}, {"Find dialog", Command::FindDialog}, {"Back Up", Command::BackUp}})
        QTest::addRow("%s, Yes over a refused amount", commandName) << command << Answer::YesRefused;
}

// A new check is typed (Split Shares: shares moved into the brokerage account; Find Next: the
// memo of the check found first is changed) and the command given: Yes saves it and the command
// goes on, No drops it and the command goes on, Cancel or a refused amount keeps the edit as typed
// and the command is not done.
void tst_RegisterLeaveWindow::commandThatReloadsAsksFirst()
{
    QFETCH(Command, command);
    QFETCH(Answer, answer);
    const Account account = command == Command::SplitShares ? Brokerage : Checking;
    openRegister(account);
    const auto countDialog = [this](const QVariantMap &, QWidget *) {
        ++m_dialogs;
        return QVariantMap();
    };
    ScopedDialog balance(QStringLiteral("frmBalance"), countDialog);
    ScopedDialog splitShares(QStringLiteral("frmSplitShares"), countDialog);
    ScopedDialog backup(QStringLiteral("frmBackup"), countDialog);
    frmFindFundTransactions *dialog = nullptr;
    if (command == Command::FindDialog || command == Command::FindNext) {
        dialog = findGrocer();
        QVERIFY(dialog);
    }
    if (command == Command::FindNext) {
        // The first match is edited; Find Next goes on to the second.
        MessageBoxScript found;
        QTest::mouseClick(dialog->cmdFind(), Qt::LeftButton);
        QCOMPARE(grid()->Row(), rowOf(RegisterFile::rCheck));
        QTest::mouseClick(pane()->cmdARTE(1), Qt::LeftButton);
        QCOMPARE(RegisterEditState, qint32(qdfMTRTEdit));
        QTest::mouseClick(pane()->txtARTE(1), Qt::LeftButton);
        QTest::keyClick(pane()->txtARTE(1), Qt::Key_End);
        QTest::keyClicks(pane()->txtARTE(1), QStringLiteral(" lunch"));
    } else {
        beginNew();
        typeTransaction(account);
        if (answer == Answer::YesRefused) {
            pane()->txtARTE(5)->clear();
            QTest::keyClicks(pane()->txtARTE(5), QStringLiteral("abc"));
        }
    }
    const qint32 editState = RegisterEditState;
    QWidget *typedLast = m_window->focusWidget();
    const QStringList typed = editTexts();
    const auto inFile = [account] { return account == Brokerage ? transactionCount() : lunchCount(); };
    const qint32 before = inFile();

    MessageBoxScript boxes;
    boxes.answer(answer == Answer::No ? Msg::No : answer == Answer::Cancel ? Msg::Cancel : Msg::Yes);
    if (answer == Answer::YesRefused)
        boxes.answer(Msg::Ok);
    give(command, dialog);

    QVERIFY(!boxes.asked().isEmpty());
    QCOMPARE(boxes.asked().first().text, kQuestion);
    QCOMPARE(boxes.asked().first().buttons, Msg::YesNoCancel);
    QCOMPARE(boxes.unscripted(), 0);
    if (answer == Answer::YesRefused)
        QVERIFY2(boxes.asked().at(1).text.contains(QStringLiteral("amount")), qPrintable(boxes.asked().at(1).text));
    QCOMPARE(inFile(), before + (answer == Answer::Yes ? 1 : 0));
    const bool goesOn = answer == Answer::Yes || answer == Answer::No;
    QCOMPARE(commandWentOn(command), goesOn);
    if (goesOn) {
        QCOMPARE(RegisterEditState, 0);
        return;
    }
    QCOMPARE(RegisterEditState, editState);
    QCOMPARE(editTexts(), typed);
    QCOMPARE(m_window->focusWidget(), typedLast);
}

QTEST_MAIN(tst_RegisterLeaveWindow)
#include "tst_registerleave_window.moc"
