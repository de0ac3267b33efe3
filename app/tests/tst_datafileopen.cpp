// Opening and closing the data file: the shared cursors, the per-file constants, the start pane,
// the current account kept in the file and the recent-files list.
#include "tst_frmmain_fixture.h"

#include "shell/currentaccount.h"
#include "shell/datafileclose.h"
#include "shell/datafileopen.h"
#include "shell/qdsettings.h"
#include "shell/recentfiles.h"

#include "qdfenums.h"
#include "ui/menuitem.h"
#include "ui/menumodel.h"
#include "ui/settingsstore.h"

#include <QAction>
#include <QFile>
#include <QMenu>

#include <sys/stat.h>

// Opens and closes data files through InitDataFileSession and CloseDataFile and checks the state
// they leave behind: shared cursors, global constants, current account, start window, recent-files
// list and its menu. A session test puts a file in gdbQdf, loads a frmMain with Form_Load and only
// then starts the session. Most of this state is global, so env.reset runs before each test and
// cleanup closes the file afterwards. The list and text tests call the recent-files functions
// directly, without a data file.
class TestDataFileOpen : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { env.setUp(); }
    void cleanupTestCase() { env.tearDown(); }
    void init() { env.reset(); }
    void cleanup()
    {
        // A test's window is a local variable and already gone at this point, so the registered
        // account views are dropped first and the file is closed without a window. Some tests have
        // no file open by now; the close has to cope with that as well.
        setCurrentAccountViews({});
        CloseDataFile(nullptr);
    }

    void openingReadsConstantsAndTitlesWindow();
    void startPaneFollowsSettingAndAccounts();
    void currentAccountSurvivesReopenAndIsCurrentWhenRegisterShows();
    void newFileHasNoCurrentAccount();
    void closeRunsEveryStepWhenOneFails();
    void closingPutsFileFirstInRecentList_data();
    void closingPutsFileFirstInRecentList();
    void sampleFileNeverEntersRecentList();
    void openingTakesFileOutOfRecentList();
    void openingAFileNotInTheListLeavesSettingsUnwritten();
    void menuShowsListUpToFirstEmptyEntry();
    void displayTextShortensLongPaths_data();
    void displayTextShortensLongPaths();
    void clearingCurrentAccountResetsEveryGlobal();
    void investmentAccountWithoutCashAccount();

private:
    // Needs an open file and open shared cursors, since it passes grecAccount. Before a session
    // has started, the caller must therefore run SetGlobalRecordsets(true). The new account's
    // number comes back through the Variant.
    qint32 newAccount(qint32 type, const QString &name)
    {
        Variant number;
        Qdf().ModifyAccountTableRecord(qdfMTRTNew, gdbQdf.get(), grecAccount.get(), &number, type, name);
        return number.toLong();
    }
    void openFile(frmMain &window, const QString &name)
    {
        gdbQdf = Qdf().OpenQdf(env.filePath(name), QString::fromLatin1(kQdfAccessKey));
        // QVERIFY returns from this helper only: after a failed open the session is not started,
        // but the calling test carries on to its own checks.
        QVERIFY(gdbQdf);
        InitDataFileSession(window);
    }

    FrmMainEnvironment env;
};

void TestDataFileOpen::openingReadsConstantsAndTitlesWindow()
{
    env.openNewDataFile(QStringLiteral("Home.cwl"));
    frmMain window;
    window.Form_Load();
    InitDataFileSession(window);
    QCOMPARE(window.windowTitle(), QStringLiteral("Coinwell - Home.cwl"));
    // GlobalRecordsets lists the shared cursors with their table names, so a cursor that stayed
    // closed is reported by its table.
    for (const GlobalRecordset &entry : GlobalRecordsets())
        QVERIFY2(*entry.cursor, entry.tableName);
    // Reads the first field of the first row. Expected values come from the file itself, so the
    // test does not depend on the numbers a new file happens to assign.
    const auto number = [](const char *sql) { return gdbQdf->OpenRecordset(QString::fromLatin1(sql))->Fields(0).toLong(); };
    QCOMPARE(lngDefaultPriceTypeNumber, number("SELECT PriceTypeNumber FROM PriceType WHERE PriceTypeAttr = 1"));
    QCOMPARE(lngCurrBudgetNumber, number("SELECT BudgetNumber FROM Budget WHERE BudgetAttr = 1"));
    // The name of the reserved split category is read from the file as well, so the test holds
    // whatever the file calls it.
    const QString expected =
        gdbQdf->OpenRecordset(QStringLiteral("SELECT CategoryName FROM Category WHERE CategoryAttr = 9"))
            ->Fields(0).toString();
    QCOMPARE(strReservedSplit, expected);
    QVERIFY(!strReservedTransferTo.isEmpty());
    QVERIFY(!strNextCheckNumberText.isEmpty());
}

void TestDataFileOpen::startPaneFollowsSettingAndAccounts()
{
    // A row gives the text stored for the start view, whether the file has an account, the window
    // expected, and the text stored afterwards. "1" without an account falls back to
    // wtFinanceOfTheDay but stays "1", since the choice is valid and works once an account exists.
    // "9", "-1" and "text" are no usable choice, so they fall back and are rewritten as "0".
    const struct {
        const char *setting;
        bool withAccount;
        qint32 window;
        const char *stored;
    } cases[] = {
        {"1", false, wtFinanceOfTheDay, "1"},
        {"1", true, wtAccountRegister, "1"},
        {"15", false, 15, "15"},
        {"9", false, wtFinanceOfTheDay, "0"},
        {"-1", false, wtFinanceOfTheDay, "0"},
        {"text", false, wtFinanceOfTheDay, "0"},
    };
    for (const auto &c : cases) {
        // The slot init runs once for the whole test function, not for each row of this table, so
        // the environment is reset here.
        env.reset();
        env.openNewDataFile(QStringLiteral("Start.cwl"));
        if (c.withAccount) {
            SetGlobalRecordsets(true);
            newAccount(qdfATChecking, QStringLiteral("Checking"));
        }
        QdSettings::General::DefaultViewOnStartup.write(0);
        // Written as raw text and last, so this is the value the session finds. A value like
        // "text" could not be stored through the numeric setting.
        SettingsStore::write(QStringLiteral("General"), QStringLiteral("DefaultViewOnStartup"),
                             QString::fromLatin1(c.setting));
        frmMain window;
        window.Form_Load();
        InitDataFileSession(window);
        QCOMPARE(window.windowSwitch().lngCurrWindow(), c.window);
        QCOMPARE(FrmMainEnvironment::read(QStringLiteral("General"), QStringLiteral("DefaultViewOnStartup")),
                 QString::fromLatin1(c.stored));
        // Closed while the window still exists and before the next row resets the environment.
        CloseDataFile(&window);
    }
}

void TestDataFileOpen::currentAccountSurvivesReopenAndIsCurrentWhenRegisterShows()
{
    env.openNewDataFile(QStringLiteral("Keep.cwl"));
    SetGlobalRecordsets(true);
    newAccount(qdfATChecking, QStringLiteral("Alpha"));
    const qint32 second = newAccount(qdfATSavings, QStringLiteral("Beta"));
    {
        // The first session has a scope of its own, so its window is destroyed before the second
        // one is made and the account can only come back from the file.
        frmMain window;
        window.Form_Load();
        InitDataFileSession(window);
        QCOMPARE(strCurrAccountName, QStringLiteral("Alpha"));   // none stored yet: the first listed
        SelectAccount(window, second);
        CloseDataFile(&window);
        // 255 is the account type that means no current account.
        QCOMPARE(lngCurrAccountType, 255);
    }
    QdSettings::General::DefaultViewOnStartup.write(wtAccountRegister);
    frmMain window;
    window.Form_Load();
    qint32 accountWhenShown = -1;
    // Connected before the file is opened, so the signal sent while the register is shown is
    // caught. The variable keeps the account number at the latest signal; if the register appeared
    // before the account was restored it would not hold Beta's number, and -1 would mean the
    // signal never came.
    connect(&window.windowSwitch(), &WindowSwitch::titleStripChanged, this,
            [&] { accountWhenShown = lngCurrAccountNumber; });
    openFile(window, QStringLiteral("Keep.cwl"));
    QCOMPARE(lngCurrAccountNumber, second);
    QCOMPARE(strCurrAccountName, QStringLiteral("Beta"));
    QCOMPARE(window.windowSwitch().lngCurrWindow(), qint32(wtAccountRegister));
    QCOMPARE(accountWhenShown, second);
}

void TestDataFileOpen::newFileHasNoCurrentAccount()
{
    env.openNewDataFile(QStringLiteral("New.cwl"));
    frmMain window;
    window.Form_Load();
    InitDataFileSession(window);
    QCOMPARE(lngCurrAccountType, 255);
    QCOMPARE(lngCurrAccountNumber, 0);
}

// Forces the step that stores the last account to fail and then checks that the others still ran:
// the file and cursors are released, the current account is cleared, and the path reaches the
// recent list and the menu.
void TestDataFileOpen::closeRunsEveryStepWhenOneFails()
{
    env.openNewDataFile(QStringLiteral("Broken.cwl"));
    // Saved now because gdbQdf is empty after the close.
    const QString path = gdbQdf->Name();
    frmMain window;
    window.Form_Load();
    InitDataFileSession(window);
    // An account number the file does not hold: storing it as the last account is refused.
    lngCurrAccountNumber = 4711;
    // A real account type goes with the invalid number, so the globals look like a current account
    // and the close has something to store.
    lngCurrAccountType = qdfATChecking;
    CloseDataFile(&window);

    QVERIFY(!gdbQdf);
    for (const GlobalRecordset &entry : GlobalRecordsets())
        QVERIFY2(!*entry.cursor, entry.tableName);
    QCOMPARE(lngCurrAccountType, 255);
    QCOMPARE(lngCurrAccountNumber, 0);
    QCOMPARE(ReadRecentFiles().value(0), path);
    QCOMPARE(window.menuItem(QStringLiteral("mnuFileRecentFile"), 0)->Tag(), path);

    // Closed normally: it opens again without the repair offer.
    MessageBoxScript boxes;
    // The message script is already in place, so a repair offer during this open would be counted.
    gdbQdf = Qdf().OpenQdf(path, QString::fromLatin1(kQdfAccessKey));
    QVERIFY(gdbQdf);
    QCOMPARE(boxes.asked().size(), 0);
    // The refused number 4711 left no trace: the stored last account is still null.
    QVERIFY(gdbQdf->OpenRecordset(QStringLiteral("SELECT LastOpenedAccountNumber FROM CommonInfo"))
                ->Fields(0).isNull());
    // This second open went straight to gdbQdf without starting a session, so the fixture's own
    // close is enough.
    FrmMainEnvironment::closeDataFile();
}

void TestDataFileOpen::closingPutsFileFirstInRecentList_data()
{
    QTest::addColumn<QStringList>("before");
    QTest::addColumn<QString>("closed");
    QTest::addColumn<QStringList>("after");
    // The list holds five entries: /F.cwl goes in front, the others move down one place and /E.cwl
    // falls off the end.
    QTest::newRow("full list drops the oldest")
        << QStringList{"/A.cwl", "/B.cwl", "/C.cwl", "/D.cwl", "/E.cwl"} << "/F.cwl"
        << QStringList{"/F.cwl", "/A.cwl", "/B.cwl", "/C.cwl", "/D.cwl"};
    // Paths are compared without regard to case, so /b.cwl is the same file. It is removed from
    // its old place and the new spelling goes first, leaving no duplicate.
    QTest::newRow("same file in other case")
        << QStringList{"/A.cwl", "/b.cwl", "", "", ""} << "/B.cwl" << QStringList{"/B.cwl", "/A.cwl", "", "", ""};
    // Empty entries between paths are dropped and the list is padded at the end, so it still has
    // five entries.
    QTest::newRow("gaps close") << QStringList{"", "/A.cwl", "", "/C.cwl", ""} << "/F.cwl"
                                << QStringList{"/F.cwl", "/A.cwl", "/C.cwl", "", ""};
}

void TestDataFileOpen::closingPutsFileFirstInRecentList()
{
    QFETCH(QStringList, before);
    QFETCH(QString, closed);
    QFETCH(QStringList, after);
    // Settings entries are numbered from 1, the string list from 0.
    for (int n = 1; n <= 5; ++n)
        QdSettings::RecentFiles::Entry(n).write(before.at(n - 1));
    PutFirstInRecentFiles(closed);
    QCOMPARE(ReadRecentFiles(), after);
}

void TestDataFileOpen::sampleFileNeverEntersRecentList()
{
    QdSettings::RecentFiles::Entry(1).write(QStringLiteral("/A.cwl"));
    // A sample file left by an earlier run is removed so that CreateQdf starts without one.
    QFile::remove(SampleFilePath());
    gdbQdf = Qdf().CreateQdf(SampleFilePath(), QString::fromLatin1(kQdfAccessKey), true);
    QVERIFY(gdbQdf);
    frmMain window;
    window.Form_Load();
    InitDataFileSession(window);
    CloseDataFile(&window);
    // A close normally puts the file first, but for the sample file the list stays as it was, with
    // /A.cwl in front.
    QCOMPARE(ReadRecentFiles(), (QStringList{"/A.cwl", "", "", "", ""}));
    QVERIFY(window.menuItem(QStringLiteral("mnuFileRecentFile"), 0)->Visible());
}

void TestDataFileOpen::openingTakesFileOutOfRecentList()
{
    env.openNewDataFile(QStringLiteral("Open.cwl"));
    // The open file is listed in upper case, so it can be found only by a comparison that ignores
    // case.
    const QStringList before{"/A.cwl", gdbQdf->Name().toUpper(), "/C.cwl", "", ""};
    for (int n = 1; n <= 5; ++n)
        QdSettings::RecentFiles::Entry(n).write(before.at(n - 1));
    frmMain window;
    window.Form_Load();
    InitDataFileSession(window);
    // The entry of the opened file is gone and /C.cwl has moved up from third to second place,
    // which the menu caption "&2 /C.cwl" has to reflect.
    QCOMPARE(ReadRecentFiles(), (QStringList{"/A.cwl", "/C.cwl", "", "", ""}));
    QCOMPARE(window.menuItem(QStringLiteral("mnuFileRecentFile"), 1)->Caption(), QStringLiteral("&2 /C.cwl"));
    QVERIFY(window.menuItem(QStringLiteral("mnuFileRecentFileSepBar"))->Visible());
}

void TestDataFileOpen::openingAFileNotInTheListLeavesSettingsUnwritten()
{
    env.openNewDataFile(QStringLiteral("Open.cwl"));
    const QStringList before{"/A.cwl", "/C.cwl", "", "", ""};
    for (int n = 1; n <= 5; ++n)
        QdSettings::RecentFiles::Entry(n).write(before.at(n - 1));
    // A save replaces the settings file: the same inode means it was not written.
    const auto identity = [] {
        // Gives the inode of the settings file, or 0 if it cannot be read.
        struct stat info {};
        return ::stat(QFile::encodeName(SettingsStore::fileName()).constData(), &info) == 0 ? info.st_ino : 0;
    };
    // Taken after the entries are written and before the window loads, so a save by either
    // Form_Load or the session would show up.
    const ino_t unwritten = identity();
    // Rules out 0, since two failed reads would otherwise compare as equal and pass as unwritten.
    QVERIFY(unwritten != 0);
    frmMain window;
    window.Form_Load();
    InitDataFileSession(window);
    QCOMPARE(identity(), unwritten);
    QCOMPARE(ReadRecentFiles(), before);
    // The menu has to be filled from the list even though there was nothing to save.
    QCOMPARE(window.menuItem(QStringLiteral("mnuFileRecentFile"), 1)->Caption(), QStringLiteral("&2 /C.cwl"));
}

// The menu stops at the first gap instead of skipping it. With an empty first entry nothing is
// shown, separator included, although /B.cwl and /C.cwl follow; in the second list /A.cwl and
// /B.cwl appear and /D.cwl after the gap does not.
void TestDataFileOpen::menuShowsListUpToFirstEmptyEntry()
{
    frmMain window;
    window.Form_Load();
    const QStringList entries{"", "/B.cwl", "/C.cwl", "", ""};
    for (int n = 1; n <= 5; ++n)
        QdSettings::RecentFiles::Entry(n).write(entries.at(n - 1));
    RefreshRecentFilesMenu(window);
    QVERIFY(!window.menuItem(QStringLiteral("mnuFileRecentFileSepBar"))->Visible());
    for (MenuItem *item : window.menus().array(QStringLiteral("mnuFileRecentFile")))
        QVERIFY(!item->Visible());

    const QStringList shorter{"/A.cwl", "/B.cwl", "", "/D.cwl", ""};
    for (int n = 1; n <= 5; ++n)
        QdSettings::RecentFiles::Entry(n).write(shorter.at(n - 1));
    RefreshRecentFilesMenu(window);
    const QList<MenuItem *> items = window.menus().array(QStringLiteral("mnuFileRecentFile"));
    QStringList shown;
    for (MenuItem *item : items) {
        if (item->Visible())
            shown.append(item->Caption());
    }
    QCOMPARE(shown, (QStringList{"&1 /A.cwl", "&2 /B.cwl"}));
    // The File menu a person opens shows the same items, the ones added for a longer list too.
    QStringList inMenu;
    for (QAction *action : window.mnuFile()->actions()) {
        const MenuItem *item = MenuItem::fromAction(action);
        // The File menu holds other actions too, and fromAction may find no menu item for one of
        // them, so the pointer is tested before its array name is read.
        if (action->isVisible() && item && item->arrayName() == QLatin1String("mnuFileRecentFile"))
            inMenu.append(action->text());
    }
    QCOMPARE(inMenu, shown);
}

void TestDataFileOpen::displayTextShortensLongPaths_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("shown");
    const QString path32 = QStringLiteral("/home/someone/Finance/Family.cwl");
    // 32 characters is the longest path shown in full; the paths below have 34 characters or more
    // and are shortened.
    QTest::newRow("32 characters whole") << path32 << path32;
    QTest::newRow("drive path") << QStringLiteral("D:\\Finances\\Family\\Budget\\Home.cwl")
                                << QStringLiteral("D:\\...\\Home.cwl");
    // Only the root and the file name survive, with "..." for the folders between them. A drive
    // path keeps its drive and backslashes, this one its leading slash.
    QTest::newRow("root path") << QStringLiteral("/home/someone/Finance/Family/Home.cwl")
                               << QStringLiteral("/.../Home.cwl");
    // The title alone has 36 + 4 = 40 characters, so dropping the folders is not enough. It is cut
    // to its first 32 characters and "..." is added, which loses the extension.
    const QString title40 = QString(36, QLatin1Char('x')) + QStringLiteral(".cwl");
    QTest::newRow("long title cut") << QStringLiteral("/data/") + title40
                                    << QStringLiteral("/.../") + title40.left(32) + QStringLiteral("...");
}

void TestDataFileOpen::displayTextShortensLongPaths()
{
    QFETCH(QString, path);
    QFETCH(QString, shown);
    QCOMPARE(RecentFileDisplayText(path), shown);
}

void TestDataFileOpen::clearingCurrentAccountResetsEveryGlobal()
{
    // All six globals get values unlike their cleared state, so one that the reset missed would be
    // noticed.
    lngCurrAccountNumber = 123;
    strCurrAccountName = QStringLiteral("X");
    lngCurrAccountType = 1;
    lngCurrBasicAccountType = 1;
    blnCurrHasAssociatedAccount = true;
    lngCurrAssociatedAccountNumber = 7;
    // With false as the second argument the account number is ignored: 123 is passed, yet the
    // current number becomes 0. No file is open here, so clearing must not depend on one.
    SetCurrentAccount(123, false);
    QCOMPARE(lngCurrAccountNumber, 0);
    QCOMPARE(strCurrAccountName, QString());
    QCOMPARE(lngCurrAccountType, 255);
    QCOMPARE(lngCurrBasicAccountType, 0);
    QCOMPARE(blnCurrHasAssociatedAccount, false);
    QCOMPARE(lngCurrAssociatedAccountNumber, 0);
}

// An investment account may stand alone. It becomes current with its own type, while the
// associated-account flag stays false and the associated number 0.
void TestDataFileOpen::investmentAccountWithoutCashAccount()
{
    env.openNewDataFile(QStringLiteral("Invest.cwl"));
    SetGlobalRecordsets(true);
    const qint32 account = newAccount(qdfATInvestment, QStringLiteral("Shares"));
    SetCurrentAccount(account, true);
    QCOMPARE(lngCurrAccountType, qint32(qdfATInvestment));
    // The basic type is tested as a bit mask, so the check holds even if other bits are set as
    // well.
    QVERIFY(lngCurrBasicAccountType & 2);
    QCOMPARE(blnCurrHasAssociatedAccount, false);
    QCOMPARE(lngCurrAssociatedAccountNumber, 0);
}

QTEST_MAIN(TestDataFileOpen)
#include "tst_datafileopen.moc"
