// The File menu's switching rules around the open file: New never deletes the open file, however
// its name is spelled, and a transaction being typed into the register is asked about before any
// switch (but not by a command that only says the file is already open).
#include "tst_frmmain_fixture.h"

#include "shell/datafileclose.h"
#include "shell/datafileopen.h"
#include "shell/filemenu.h"
#include "shell/recentfiles.h"
#include "register/editarea.h"
#include "views/registerpane.h"

#include "ui/filechooser.h"
#include "ui/helpviewer.h"
#include "ui/menuitem.h"
#include "ui/scopedseam.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>

#include <sys/stat.h>

namespace {

// The inode number tells the file itself from its name: a file deleted and made again under the
// same path would look the same by name alone. stat follows links, so a link gives its target's
// number. 0 means the file could not be read.
ino_t inodeOf(const QString &path)
{
    struct stat info {};
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? info.st_ino : 0;
}

// The first two commands would switch files but end at a cancelled dialog; the last two aim at the
// file that is already open.
enum class Command { NewCancelled, OpenCancelled, SampleWhileSampleOpen, RecentItemOfOpenFile };

}  // namespace

// QTest keeps column values in a QVariant, which needs the enum declared as a metatype.
Q_DECLARE_METATYPE(Command)

class TestFileMenuNewOpen : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { env.setUp(); }
    void cleanupTestCase() { env.tearDown(); }
    void init() { env.reset(); }
    void cleanup()
    {
        // The window goes before the file, since its register shows that file's data. It is a
        // member so that it is also closed here when a check ends the test early.
        closeMainWindow(window);
        CloseDataFile(nullptr);
    }

    void newRefusesToDeleteOpenFile_data();
    void newRefusesToDeleteOpenFile();
    void pendingRegisterEditIsAskedAboutOnlyBeforeSwitching_data();
    void pendingRegisterEditIsAskedAboutOnlyBeforeSwitching();

private:
    void openInWindow(const QString &path)
    {
        window = std::make_unique<frmMain>();
        window->Form_Load();
        gdbQdf = Qdf().OpenQdf(path, QString::fromLatin1(kQdfAccessKey));
        QVERIFY(gdbQdf);
        InitDataFileSession(*window);
    }
    QString makeFile(const QString &path)
    {
        // A file left by an earlier row would be in the way of creating this one.
        QFile::remove(path);
        gdbQdf = Qdf().CreateQdf(path, QString::fromLatin1(kQdfAccessKey), true);
        // Closed again, so that openInWindow opens it as an existing file.
        FrmMainEnvironment::closeDataFile();
        return path;
    }

    FrmMainEnvironment env;
    std::unique_ptr<frmMain> window;
};

void TestFileMenuNewOpen::newRefusesToDeleteOpenFile_data()
{
    QTest::addColumn<QString>("spelling");   // how New names the open file; %1 is its folder
    // The three rows name one file: by the same text, by a path that differs only as text, and by
    // another name that only the file system resolves. Comparing the strings would catch just the
    // first.
    QTest::newRow("same path") << "%1/Family.cwl";
    QTest::newRow("with a ./ part") << "%1/./Family.cwl";
    QTest::newRow("through a link") << "%1/Link.cwl";
}

void TestFileMenuNewOpen::newRefusesToDeleteOpenFile()
{
    QFETCH(QString, spelling);
    const QString folder = QFileInfo(env.filePath(QStringLiteral("Family.cwl"))).absolutePath();
    const QString path = makeFile(folder + QStringLiteral("/Family.cwl"));
    // QFile::link fails when the link's name is already taken, as it would be after an earlier
    // row.
    QFile::remove(folder + QStringLiteral("/Link.cwl"));
    QVERIFY(QFile::link(path, folder + QStringLiteral("/Link.cwl")));
    openInWindow(path);
    // Kept only to compare addresses later; it shows whether the same database object stayed open.
    const db::Database *open = gdbQdf.get();
    const ino_t inode = inodeOf(path);

    ScopedSeam<FileChooser> chooser([&](const FileRequest &) { return spelling.arg(folder); });
    ScopedSeam<HelpViewer> help([](const QString &) { return true; });
    MessageBoxScript boxes;
    boxes.answer(Msg::Ok);
    mnuFileNew_Click(*window);

    // Same inode, same object and same name: the file was neither replaced on disk nor closed and
    // reopened.
    QCOMPARE(inodeOf(path), inode);
    QCOMPARE(gdbQdf.get(), open);
    QCOMPARE(gdbQdf->Name(), path);
    QCOMPARE(boxes.asked().size(), 1);   // the engine's word on the name in use
    // The open file can still be read and still has its categories.
    QVERIFY(gdbQdf->OpenRecordset(QStringLiteral("SELECT COUNT(*) FROM Category"))->Fields(0).toLong() > 0);
}

void TestFileMenuNewOpen::pendingRegisterEditIsAskedAboutOnlyBeforeSwitching_data()
{
    QTest::addColumn<Command>("command");
    QTest::addColumn<bool>("asked");
    // The question comes before the file dialog, so it is asked even though the dialog is then
    // cancelled.
    QTest::newRow("New, dialog cancelled") << Command::NewCancelled << true;
    QTest::newRow("Open, dialog cancelled") << Command::OpenCancelled << true;
    QTest::newRow("sample while the sample is open") << Command::SampleWhileSampleOpen << false;
    QTest::newRow("recent item of the open file") << Command::RecentItemOfOpenFile << false;
}

void TestFileMenuNewOpen::pendingRegisterEditIsAskedAboutOnlyBeforeSwitching()
{
    QFETCH(Command, command);
    QFETCH(bool, asked);
    // The sample command goes to SampleFilePath(), so the open file has to be at that very path to
    // count as already open.
    const QString path = makeFile(command == Command::SampleWhileSampleOpen ? SampleFilePath()
                                                                              : env.filePath(QStringLiteral("Family.cwl")));
    openInWindow(path);
    const db::Database *open = gdbQdf.get();
    Variant account;
    // The new account's key comes back in account, which the register needs to open it.
    Qdf().ModifyAccountTableRecord(qdfMTRTNew, gdbQdf.get(), grecAccount.get(), &account, qdfATChecking,
                                   Variant(QStringLiteral("Everyday")));
    window->windowSwitch().GotoWindow(wtAccountRegister, account, Variant::null(), Variant::null(), false);
    auto *pane = dynamic_cast<RegisterPane *>(window->pane(wtAccountRegister));
    window->registerEditArea()->BeginTransactionEdit(qdfMTRTNew);
    pane->txtARTE(5)->setText(QStringLiteral("12.34"));
    // Without an edit under way the rows that expect no question would prove nothing.
    QCOMPARE(RegisterEditState, qint32(qdfMTRTNew));

    // An empty name is a cancelled dialog.
    ScopedSeam<FileChooser> chooser([](const FileRequest &) { return QString(); });
    MessageBoxScript boxes;
    // No drops the typed transaction; Ok closes the message that the file is already open. Either
    // way one message appears, so the count below is 1 for each row.
    boxes.answer(asked ? Msg::No : Msg::Ok);
    switch (command) {
    case Command::NewCancelled:
        mnuFileNew_Click(*window);
        break;
    case Command::OpenCancelled:
        mnuFileOpen_Click(*window);
        break;
    case Command::SampleWhileSampleOpen:
        mnuFileOpenSample_Click(*window);
        break;
    case Command::RecentItemOfOpenFile:
        window->menuItem(QStringLiteral("mnuFileRecentFile"), 0)->setTag(path);
        mnuFileRecentFile_Click(*window, 0);
        break;
    }

    QCOMPARE(boxes.asked().size(), 1);
    // Compared with asked, this also checks the reverse: where no question is due, the one message
    // must be a different one.
    QCOMPARE(boxes.asked().first().text == QStringLiteral("Save the changes to this transaction?"), asked);
    // Answering No ends the edit; a command that only tells leaves the typed transaction in the
    // register.
    QCOMPARE(RegisterEditState, asked ? 0 : qint32(qdfMTRTNew));
    // No row switches files.
    QCOMPARE(gdbQdf.get(), open);
}

QTEST_MAIN(TestFileMenuNewOpen)
#include "tst_filemenu_newopen.moc"
