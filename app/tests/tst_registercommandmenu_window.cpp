// The register's command menu as the loaded main window wires it: the go-to items reach the
// window switch with the record number of their Tag.
#include "tst_frmmain_fixture.h"

#include "shell/currentaccount.h"
#include "shell/datafileopen.h"
#include "views/registerpane.h"

#include "ui/menuitem.h"
#include "ui/settingsstore.h"

// Loads the real main window over a new data file, triggers items of its mnuARE menu and checks
// which window and record the window switch ends on. One data file with two accounts and a payee
// serves the whole run, while init builds a fresh window for each test and opens the first
// account's register, so each test starts from a known window and account.
class tst_RegisterCommandMenuWindow : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup() { m_window.reset(); }

    void accountRegisterItemOpensTaggedAccount();
    void payeeItemShowsPayeeDetails();

private:
    static qint32 addAccount(qint32 accountType, const QString &name)
    {
        // The new account's number comes back through the Variant whose address is passed.
        Variant number;
        Qdf().ModifyAccountTableRecord(qdfMTRTNew, gdbQdf.get(), grecAccount.get(), &number, accountType, Variant(name));
        return number.toLong();
    }
    // The Tag has to be set before the trigger, because the item's handler takes its record number
    // from there.
    void click(int index, qint32 tag)
    {
        MenuItem *item = m_window->menuItem(QStringLiteral("mnuARE"), index);
        item->setTag(QString::number(tag));
        item->trigger();
    }
    qint32 currentWindow() const { return m_window->windowSwitch().lngCurrWindow(); }

    FrmMainEnvironment m_env;
    std::unique_ptr<frmMain> m_window;
    qint32 m_first = 0;
    qint32 m_second = 0;
};

void tst_RegisterCommandMenuWindow::initTestCase()
{
    m_env.setUp();
    m_env.openNewDataFile();
    SetGlobalRecordsets(true);
    m_first = addAccount(qdfATChecking, QStringLiteral("Everyday"));
    m_second = addAccount(qdfATSavings, QStringLiteral("Rainy Day"));
    gdbQdf->Execute(QStringLiteral("INSERT INTO Payee (PayeeNumber, PayeeName) VALUES (7, 'Grocer')"));
    // A handler that does nothing is installed for all the tests; cleanupTestCase clears it before
    // closing the shared file itself.
    frmMain::setCloseDataFile([] {});
}

void tst_RegisterCommandMenuWindow::cleanupTestCase()
{
    frmMain::setCloseDataFile({});
    FrmMainEnvironment::closeDataFile();
    m_env.tearDown();
}

void tst_RegisterCommandMenuWindow::init()
{
    QFile::remove(m_env.settingsPath());
    // Written after the old settings file is removed and before the window exists, so each window
    // loads with the same settings.
    SettingsStore::write(QStringLiteral("General"), QStringLiteral("RemindToBackupOnClose"), QStringLiteral("False"));
    SetCurrentAccount(0, false);
    m_window = std::make_unique<frmMain>();
    m_window->Form_Load();
    m_window->windowSwitch().GotoWindow(wtAccountRegister, Variant::fromLong(m_first), Variant::null(),
                                        Variant::null(), false);
    QCOMPARE(currentWindow(), qint32(wtAccountRegister));
    QCOMPARE(lngCurrAccountNumber, m_first);
}

void tst_RegisterCommandMenuWindow::accountRegisterItemOpensTaggedAccount()
{
    click(7, m_second);

    QCOMPARE(currentWindow(), qint32(wtAccountRegister));
    // The window was already the account register after init, so only the change from m_first to
    // m_second shows that the item worked.
    QCOMPARE(lngCurrAccountNumber, m_second);
}

void tst_RegisterCommandMenuWindow::payeeItemShowsPayeeDetails()
{
    click(9, 7);

    QCOMPARE(currentWindow(), qint32(wtPayeeDetails));
    QCOMPARE(m_window->windowSwitch().windowPara(wtPayeeDetails).para1.toLong(), 7);
}

QTEST_MAIN(tst_RegisterCommandMenuWindow)
#include "tst_registercommandmenu_window.moc"
