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

class TestFileMenu : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { env.setUp(); }
    void cleanupTestCase() { env.tearDown(); }
    void init() { env.reset(); }
    void cleanup()
    {
        FileChooser::setHandler({});
        CloseDataFile(nullptr);
    }

    void recentFileSwitchesAndListsOldFile();
    void failedOpenKeepsOpenFile();
    void recentItemOfOpenFileOnlyTells();
    void openCreatesMissingFile();

private:
    QString makeFile(const QString &name)
    {
        env.openNewDataFile(name);
        const QString path = gdbQdf->Name();
        FrmMainEnvironment::closeDataFile();
        return path;
    }
    void openInWindow(frmMain &window, const QString &path)
    {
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
    QdSettings::RecentFiles::Entry(1).write(second);
    frmMain window;
    window.Form_Load();
    ConnectFileMenu(window);
    openInWindow(window, first);
    window.menuItem(QStringLiteral("mnuFileRecentFile"), 0)->trigger();
    QCOMPARE(gdbQdf->Name(), second);
    QCOMPARE(window.windowTitle(), QStringLiteral("Coinwell - Second.cwl"));
    QCOMPARE(ReadRecentFiles(), (QStringList{first, "", "", "", ""}));
}

void TestFileMenu::failedOpenKeepsOpenFile()
{
    const QString first = makeFile(QStringLiteral("Keep.cwl"));
    QdSettings::RecentFiles::Entry(1).write(env.filePath(QStringLiteral("Gone.cwl")));
    frmMain window;
    window.Form_Load();
    openInWindow(window, first);
    MessageBoxScript boxes;
    boxes.answer(Msg::Ok);
    mnuFileRecentFile_Click(window, 0);
    QCOMPARE(gdbQdf->Name(), first);
    QVERIFY(grecAccount);
    QCOMPARE(boxes.asked().size(), 1);
    QCOMPARE(ReadRecentFiles().value(0), env.filePath(QStringLiteral("Gone.cwl")));
}

void TestFileMenu::recentItemOfOpenFileOnlyTells()
{
    const QString first = makeFile(QStringLiteral("Same.cwl"));
    frmMain window;
    window.Form_Load();
    openInWindow(window, first);
    MenuItem *item = window.menuItem(QStringLiteral("mnuFileRecentFile"), 0);
    item->setTag(first);
    MessageBoxScript boxes;
    mnuFileRecentFile_Click(window, 0);
    QCOMPARE(boxes.lastText(), QStringLiteral("The current file is indeed the file: Same.cwl."));
    QCOMPARE(gdbQdf->Name(), first);
}

void TestFileMenu::openCreatesMissingFile()
{
    const QString first = makeFile(QStringLiteral("Old.cwl"));
    const QString fresh = env.filePath(QStringLiteral("Fresh.cwl"));
    QFile::remove(fresh);
    FileChooser::setHandler([&](const FileRequest &) { return fresh; });
    frmMain window;
    window.Form_Load();
    openInWindow(window, first);
    mnuFileOpen_Click(window);
    QCOMPARE(gdbQdf->Name(), fresh);
    QCOMPARE(ReadRecentFiles().value(0), first);
}

QTEST_MAIN(TestFileMenu)
#include "tst_filemenu.moc"
