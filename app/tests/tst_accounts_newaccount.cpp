// From an empty new file to an account with a transaction, through the program alone: File > New,
// the account manager's "New Account...", the real wizard, the new account selected, its
// register and a transaction entered there. Going to the register of a file without accounts
// offers the same wizard.
#include "tst_frmmain_fixture.h"

#include "accounts/accountmanager.h"
#include "shell/datafileclose.h"
#include "shell/filemenu.h"
#include "shell/globals.h"
#include "views/registerpane.h"

#include "frmnawizard.h"

#include "db/recordset.h"
#include "ui/filechooser.h"
#include "ui/helpviewer.h"
#include "ui/listview.h"
#include "ui/menuitem.h"
#include "ui/messageboxscript.h"
#include "ui/scopedseam.h"
#include "ui/settingsstore.h"

#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>

namespace {

// Flattens a result to one string: a bar after each field, a line break after each row, and "null"
// for a null field. A single row holding a zero count gives "0|\n", while a result without rows
// gives an empty string, so one comparison checks row count, column order and values together.
QString sqlText(const QString &sql)
{
    QString text;
    for (auto rs = gdbQdf->OpenRecordset(sql); !rs->AtEOF(); rs->MoveNext()) {
        for (int i = 0; i < rs->FieldCount(); ++i)
            text += (rs->Fields(i).isNull() ? QStringLiteral("null") : rs->Fields(i).toString()) + QLatin1Char('|');
        text += QLatin1Char('\n');
    }
    return text;
}

// Ctrl+A selects what the box already holds, so the typed keys replace it instead of being added
// to it. The text arrives as key events, the way a user's typing would.
void typeInto(QWidget *box, const QString &text)
{
    box->setFocus();
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(box, text);
}

// Works the wizard as a user once it has opened: a savings account of that name and amount.
void createSavingsInWizard(const QString &name, const QString &amount, bool *ran)
{
    // Call this before the action that opens the wizard. The action blocks in the dialog's own
    // event loop, and the queued timer fires inside that loop. Everything is captured by copy, so
    // the bool behind ran must still exist when the timer fires.
    QTimer::singleShot(0, [=] {
        // With no wizard in front, ran stays false and the caller's check of it fails.
        auto *w = qobject_cast<frmNAWizard *>(QApplication::activeModalWidget());
        if (!w)
            return;
        *ran = true;
        (void)QTest::qWaitForWindowActive(w);
        const QList<QListWidgetItem *> found = w->lstAccountType->findItems(QStringLiteral("Savings"), Qt::MatchExactly);
        // Rejecting ends the modal loop, so a missing account type shows up as a failed check and
        // not as a test that hangs.
        if (found.isEmpty()) {
            w->reject();
            return;
        }
        // The click goes to the viewport because visualItemRect() gives its rectangle in viewport
        // coordinates.
        QTest::mouseClick(w->lstAccountType->viewport(), Qt::LeftButton, {},
                          w->lstAccountType->visualItemRect(found.first()).center());
        // One button both advances and finishes. After each step the text goes to whatever has the
        // focus, so the wizard must focus the name box first and the amount box next.
        QTest::mouseClick(w->cmdNextOrFinish, Qt::LeftButton);
        typeInto(QApplication::focusWidget(), name);
        QTest::mouseClick(w->cmdNextOrFinish, Qt::LeftButton);
        typeInto(QApplication::focusWidget(), amount);
        QTest::mouseClick(w->cmdNextOrFinish, Qt::LeftButton);
        if (w->isVisible())
            w->reject();
    });
}

}  // namespace

class tst_AccountsNewAccount : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        m_env.setUp();
        frmMain::setCloseDataFile([] {});
        // The handler does nothing, so no popup menu can open and wait for a choice. The previous
        // one is kept for cleanupTestCase() to put back.
        m_previousPopup = frmMain::setPopupMenu([](QMenu *, const QPoint &) {});
    }
    void cleanupTestCase()
    {
        frmMain::setPopupMenu(m_previousPopup);
        frmMain::setCloseDataFile({});
        m_env.tearDown();
    }
    void init()
    {
        m_env.reset();
        SettingsStore::write(QStringLiteral("General"), QStringLiteral("RemindToBackupOnClose"),
                             QStringLiteral("False"));
        m_window = std::make_unique<frmMain>();
        m_window->Form_Load();
        ConnectFileMenu(*m_window);   // as the program's start does
        m_window->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    }
    void cleanup()
    {
        // This is a global, so a test that stops in the middle of an entry would otherwise hand
        // its edit state to the next one.
        RegisterEditState = 0;
        m_window.reset();
        // The file is closed only after the window is destroyed, which is why there is no window
        // to pass.
        CloseDataFile(nullptr);
    }

    void emptyNewFileGetsAccountAndTransactionThroughMenusAndWizard();
    void registerOfFileWithoutAccountsOffersWizard();

private:
    // Gives null when the pane is absent or of another type, so the test checks the result before
    // using it.
    AccountManager *manager() const { return dynamic_cast<AccountManager *>(m_window->pane(wtAccountManager)); }
    RegisterPane *registerPane() const { return dynamic_cast<RegisterPane *>(m_window->pane(wtAccountRegister)); }
    void newFileThroughMenu()
    {
        const QString path = m_env.filePath(QStringLiteral("Fresh.cwl"));
        // A file left by the earlier test is removed, so each test starts from a path that is
        // free.
        QFile::remove(path);
        // For the length of this function the file chooser answers with the fixed path and the
        // help viewer just reports success, so neither waits for a user.
        ScopedSeam<FileChooser> chooser([path](const FileRequest &) { return path; });
        ScopedSeam<HelpViewer> help([](const QString &) { return true; });
        m_window->menuItem(QStringLiteral("mnuFileNew"))->trigger();
        QVERIFY(gdbQdf);
        QCOMPARE(sqlText(QStringLiteral("SELECT COUNT(*) FROM Account")), QStringLiteral("0|\n"));
    }

    FrmMainEnvironment m_env;
    std::unique_ptr<frmMain> m_window;
    frmMain::PopupMenu m_previousPopup;
};

void tst_AccountsNewAccount::emptyNewFileGetsAccountAndTransactionThroughMenusAndWizard()
{
    newFileThroughMenu();
    m_window->menuItem(QStringLiteral("mnuGotoWindow"), wtAccountManager)->trigger();
    QCOMPARE(m_window->windowSwitch().lngCurrWindow(), qint32(wtAccountManager));
    AccountManager *pane = manager();
    QVERIFY(pane);
    // Nothing to act on yet but the wizard.
    QCOMPARE(pane->lvwAM(0)->count(), 0);
    QVERIFY(!pane->cmdAM(0)->isEnabled());
    QVERIFY(!pane->cmdAM(1)->isEnabled());
    QVERIFY(pane->cmdAM(2)->isEnabled());
    QVERIFY(!pane->cmdAM(3)->isEnabled());

    bool wizardRan = false;
    createSavingsInWizard(QStringLiteral("Everyday"), QStringLiteral("100"), &wizardRan);
    // The click returns only once the wizard has closed, so its flag and the stored account can be
    // checked straight away.
    QTest::mouseClick(pane->cmdAM(2), Qt::LeftButton);
    QVERIFY(wizardRan);
    // The database holds the plain 100 that was typed; the two decimals appear only in the list's
    // text below.
    QCOMPARE(sqlText(QStringLiteral("SELECT AccountType, AccountName, OpeningBalance FROM Account")),
             QStringLiteral("0|Everyday|100|\n"));
    QCOMPARE(pane->lvwAM(0)->count(), 1);
    // The new row must be selected without a further click, because the next step opens the
    // register for the selected account.
    QCOMPARE(pane->lvwAM(0)->selectedRow(), 0);
    QCOMPARE(pane->lvwAM(0)->text(0, 4), QStringLiteral("100.00"));
    QVERIFY(pane->cmdAM(0)->isEnabled());

    QTest::mouseClick(pane->cmdAM(0), Qt::LeftButton);
    QCOMPARE(m_window->windowSwitch().lngCurrWindow(), qint32(wtAccountRegister));
    QCOMPARE(strCurrAccountName, QStringLiteral("Everyday"));

    RegisterPane *reg = registerPane();
    QVERIFY(reg->cmdARTE(0)->isEnabled());
    QTest::mouseClick(reg->cmdARTE(0), Qt::LeftButton);
    QCOMPARE(RegisterEditState, qint32(qdfMTRTNew));
    // In place before the save, so that a message box would be recorded here; an empty last text
    // afterwards means none was asked.
    MessageBoxScript boxes;
    typeInto(reg->txtARTE(5), QStringLiteral("25"));
    QTest::mouseClick(reg->cmdARTE(2), Qt::LeftButton);
    QCOMPARE(boxes.lastText(), QString());
    // Back at 0, the entry is finished, not still open with a refused value.
    QCOMPARE(RegisterEditState, 0);
    QCOMPARE(sqlText(QStringLiteral("SELECT Total FROM TransactionRecord WHERE AccountNumber = "
                                    "(SELECT AccountNumber FROM Account WHERE AccountName = 'Everyday')")),
             QStringLiteral("25|\n"));
}

void tst_AccountsNewAccount::registerOfFileWithoutAccountsOffersWizard()
{
    newFileThroughMenu();
    bool wizardRan = false;
    createSavingsInWizard(QStringLiteral("Wallet"), QStringLiteral("0"), &wizardRan);
    MessageBoxScript boxes;
    // The wizard opens while this menu action is still running. Once it finishes, the same action
    // must carry on to the register with the new account as the current one.
    m_window->menuItem(QStringLiteral("mnuGotoWindow"), wtAccountRegister)->trigger();
    QVERIFY(wizardRan);
    QCOMPARE(boxes.lastText(), QString());
    QCOMPARE(m_window->windowSwitch().lngCurrWindow(), qint32(wtAccountRegister));
    QCOMPARE(strCurrAccountName, QStringLiteral("Wallet"));
}

QTEST_MAIN(tst_AccountsNewAccount)
#include "tst_accounts_newaccount.moc"
