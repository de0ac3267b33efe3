// The File menu's switching of data files: the new file is got first, the old one closed only
// when that succeeded.
#include "tst_frmmain_fixture.h"

#include "shell/datafileclose.h"
#include "shell/datafileopen.h"
#include "shell/filemenu.h"
#include "shell/qdsettings.h"
#include "shell/recentfiles.h"

#include "ui/filechooser.h"
#include "ui/menuitem.h"

// Runs the File menu's switching commands on a loaded main window with data files made for each
// test. A test first makes its files and leaves them closed, writes a recent entry where it needs
// one, loads a window, opens the first file in it and only then fires a command. The outcome is
// read from gdbQdf, the one open file that helpers, window and commands share, and from the recent
// list and the messages shown. Because gdbQdf is global, a test must leave no file open for the
// next one, which cleanup sees to.
class TestFileMenu : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { env.setUp(); }
    void cleanupTestCase() { env.tearDown(); }
    void init() { env.reset(); }
    void cleanup()
    {
        // A test's handler captures that test's locals by reference, so it has to go before
        // another test could open a dialog.
        FileChooser::setHandler({});
        CloseDataFile(nullptr);
    }

    void recentFileSwitchesAndListsOldFile();
    void failedOpenKeepsOpenFile();
    void recentItemOfOpenFileOnlyTells();
    void openOpensOrCreatesDialogName_data();
    void openOpensOrCreatesDialogName();

private:
    QString makeFile(const QString &name)
    {
        env.openNewDataFile(name);
        // The full path is known from the open file, so it is read before closing.
        const QString path = gdbQdf->Name();
        FrmMainEnvironment::closeDataFile();
        return path;
    }
    void openInWindow(frmMain &window, const QString &path)
    {
        // The session start is handed only the window, so the file must be in gdbQdf first.
        gdbQdf = Qdf().OpenQdf(path, QString::fromLatin1(kQdfAccessKey));
        QVERIFY(gdbQdf);
        InitDataFileSession(window);
    }

    FrmMainEnvironment env;
};

void TestFileMenu::recentFileSwitchesAndListsOldFile()
{
    const QString first = makeFile(QStringLiteral("First.cwl"));
    const QString second = makeFile(QStringLiteral("Second.cwl"));
    // Entries count from 1 and menu items from 0: Entry(1) is the file behind item 0.
    QdSettings::RecentFiles::Entry(1).write(second);
    frmMain window;
    window.Form_Load();
    ConnectFileMenu(window);
    openInWindow(window, first);
    // Triggering the item also tests the connection made by ConnectFileMenu; the other tests call
    // the click function directly.
    window.menuItem(QStringLiteral("mnuFileRecentFile"), 0)->trigger();
    QCOMPARE(gdbQdf->Name(), second);
    QCOMPARE(window.windowTitle(), QStringLiteral("Coinwell - Second.cwl"));
    // Second.cwl leaves the list as it opens and First.cwl takes its place, so one entry is filled
    // and four stay empty.
    QCOMPARE(ReadRecentFiles(), (QStringList{first, "", "", "", ""}));
}

void TestFileMenu::failedOpenKeepsOpenFile()
{
    const QString first = makeFile(QStringLiteral("Keep.cwl"));
    // Gone.cwl is never made, so opening it must fail.
    QdSettings::RecentFiles::Entry(1).write(env.filePath(QStringLiteral("Gone.cwl")));
    frmMain window;
    window.Form_Load();
    openInWindow(window, first);
    MessageBoxScript boxes;
    boxes.answer(Msg::Ok);
    mnuFileRecentFile_Click(window, 0);
    QCOMPARE(gdbQdf->Name(), first);
    // The account records are still there too: the session was kept, not just the file's name.
    QVERIFY(grecAccount);
    QCOMPARE(boxes.asked().size(), 1);
    // A failed open leaves the entry in the list.
    QCOMPARE(ReadRecentFiles().value(0), env.filePath(QStringLiteral("Gone.cwl")));
}

void TestFileMenu::recentItemOfOpenFileOnlyTells()
{
    const QString first = makeFile(QStringLiteral("Same.cwl"));
    frmMain window;
    window.Form_Load();
    openInWindow(window, first);
    MenuItem *item = window.menuItem(QStringLiteral("mnuFileRecentFile"), 0);
    // The test writes no recent entry, so the item is given the open file's path by hand.
    item->setTag(first);
    MessageBoxScript boxes;
    mnuFileRecentFile_Click(window, 0);
    QCOMPARE(boxes.lastText(), QStringLiteral("The file Same.cwl is already open."));
    QCOMPARE(gdbQdf->Name(), first);
}

void TestFileMenu::openOpensOrCreatesDialogName_data()
{
    QTest::addColumn<QStringList>("picks");   // the dialog's names, pass by pass; "" cancels
    QTest::addColumn<QList<int>>("answers");
    QTest::addColumn<QString>("opened");
    const QString fresh = QStringLiteral("Fresh.cwl");
    const QString other = QStringLiteral("Other.cwl");
    const QString old = QStringLiteral("Old.cwl");
    QTest::newRow("new name, Yes") << QStringList{fresh} << QList<int>{Msg::Yes} << fresh;
    // Two passes: Fresh.cwl is picked and creating it declined, the dialog comes again, and the
    // empty name ends it with Old.cwl still open.
    QTest::newRow("new name, No, then cancel") << QStringList{fresh, QString()} << QList<int>{Msg::No} << old;
    QTest::newRow("existing file") << QStringList{other} << QList<int>{} << other;
    QTest::newRow("empty name") << QStringList{QString()} << QList<int>{} << old;
}

void TestFileMenu::openOpensOrCreatesDialogName()
{
    QFETCH(QStringList, picks);
    QFETCH(QList<int>, answers);
    QFETCH(QString, opened);
    const QString first = makeFile(QStringLiteral("Old.cwl"));
    makeFile(QStringLiteral("Other.cwl"));
    const QString fresh = env.filePath(QStringLiteral("Fresh.cwl"));
    // The rows with a new name are asked about creating it only if no earlier row's file is there.
    QFile::remove(fresh);
    int pass = 0;
    FileChooser::setHandler([&](const FileRequest &) {
        // Past the end of the list value() gives an empty name, so a pass too many cancels and
        // shows up in the count below.
        const QString name = picks.value(pass++);
        return name.isEmpty() ? QString() : env.filePath(name);
    });
    frmMain window;
    window.Form_Load();
    openInWindow(window, first);
    MessageBoxScript boxes;
    for (int answer : answers)
        boxes.answer(Msg::Answer(answer));
    mnuFileOpen_Click(window);
    QCOMPARE(pass, int(picks.size()));
    // Each scripted answer was used and no question came without one.
    QCOMPARE(boxes.pendingAnswers(), 0);
    QCOMPARE(boxes.unscripted(), 0);
    QCOMPARE(gdbQdf->Name(), env.filePath(opened));
    // Declining must not leave a file behind either.
    QCOMPARE(QFileInfo::exists(fresh), opened == QLatin1String("Fresh.cwl"));
    // The old file is listed only after a real switch.
    if (gdbQdf->Name() != first)
        QCOMPARE(ReadRecentFiles().value(0), first);
    if (gdbQdf->Name() == fresh)
        QVERIFY(gdbQdf->OpenRecordset(QStringLiteral("SELECT COUNT(*) FROM Category WHERE CategoryAttr = 0"))
                    ->Fields(0).toLong() > 0);
}

QTEST_MAIN(TestFileMenu)
#include "tst_filemenu.moc"
