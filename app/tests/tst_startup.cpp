// Start-up: one copy per user, and a data file open before the user works.
#include "tst_frmmain_fixture.h"

#include "shell/qdsettings.h"
#include "shell/startup.h"
#include "shell/titlestrip.h"
#include "shell/toolbar.h"

#include "ui/filechooser.h"
#include "ui/helpviewer.h"
#include "ui/singleinstancelock.h"

#include <QLabel>

// Checks how the program gets from launch to an open data file: which path it takes, when it asks,
// when it creates a file and when it gives up. Each test sets up files and settings, replaces the
// file dialog and the help viewer with handlers, queues message box answers in a MessageBoxScript,
// and then calls one of the start-up functions. Results are read back from the global gdbQdf, the
// settings and the recorded boxes. Since these are shared by the whole process, init() and
// cleanup() run around each test and each data row to keep one from leaking into the next.
class TestStartup : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { env.setUp(); }
    void cleanupTestCase() { env.tearDown(); }
    void init()
    {
        env.reset();
        // The default file must be absent before each test: one test expects it to be created,
        // another that it is not.
        QFile::remove(strAppPath + QStringLiteral("My Family.cwl"));
        helpTopics.clear();
        previousHelp = HelpViewer::setHandler([this](const QString &topic) {
            helpTopics.append(topic);
            return true;
        });
    }
    // Qt Test runs this even after a failed QVERIFY, which returns from the test early. The file
    // dialog handlers capture test locals by reference, so they must be dropped here before
    // anything can call them again.
    void cleanup()
    {
        HelpViewer::setHandler(previousHelp);
        FileChooser::setHandler({});
        frmMain::setCloseDataFile({});
        FrmMainEnvironment::closeDataFile();
    }

    void firstStartCreatesDefaultFileAndNextStartOpensIt();
    void commandLineOpensPathWithBlanks();
    void missingCommandLineFileIsNotCreatedAndDialogFollows();
    void cancelThenYesEndsWithoutFile();
    void emptyFileChosenIsReplacedByNewFile();
    void dialogOpensOrCreatesWhenLastFileIsGone_data();
    void dialogOpensOrCreatesWhenLastFileIsGone();
    void secondInstanceIsRefused();
    void commandLinePathJoinsArguments();
    void startedWithFileShowsTitleStripAndHomeAtOnce();
    void windowPaintsBeforeTheFileOpens();

private:
    FrmMainEnvironment env;
    QStringList helpTopics;
    // What setHandler() returned in init(), so that cleanup() can put it back.
    HelpViewer::Handler previousHelp;
};

// Two starts in a row with no path given. The first window lives in an inner block, so that it is
// gone before the second one starts.
void TestStartup::firstStartCreatesDefaultFileAndNextStartOpensIt()
{
    const QString defaultPath = strAppPath + QStringLiteral("My Family.cwl");
    {
        frmMain window;
        window.Form_Load();
        MessageBoxScript boxes;
        QVERIFY(StartWithDataFile(window, QString()));
        QCOMPARE(boxes.asked().size(), 0);
        QVERIFY(QFileInfo::exists(defaultPath));
        QVERIFY(QFileInfo::exists(strAppPath + QStringLiteral("Backup")));
        QCOMPARE(gdbQdf->Name(), defaultPath);
        // A count above zero shows that the new file was filled with categories, not merely
        // created.
        QVERIFY(gdbQdf->OpenRecordset(QStringLiteral("SELECT COUNT(*) FROM Category WHERE CategoryAttr = 0"))
                    ->Fields(0).toLong() > 0);
        QCOMPARE(window.windowSwitch().lngCurrWindow(), qint32(wtFinanceOfTheDay));
        QCOMPARE(window.windowTitle(), strAppTitle + QStringLiteral(" - My Family.cwl"));
        QCOMPARE(helpTopics, QStringList{QStringLiteral("Vevivivu.htm")});
        window.close();
    }
    // Closing the window must have closed the data file too, otherwise the second start would
    // prove nothing.
    QVERIFY(!gdbQdf);
    // Emptied so that the last comparison covers the second start alone: the help topic belongs to
    // the first start only.
    helpTopics.clear();
    frmMain window;
    window.Form_Load();
    QVERIFY(StartWithDataFile(window, QString()));
    QCOMPARE(gdbQdf->Name(), defaultPath);
    QCOMPARE(helpTopics, QStringList());
}

void TestStartup::commandLineOpensPathWithBlanks()
{
    const QString path = env.filePath(QStringLiteral("Home Budget 2026.cwl"));
    env.openNewDataFile(QStringLiteral("Home Budget 2026.cwl"));
    FrmMainEnvironment::closeDataFile();
    const QStringList arguments{QStringLiteral("Cwl")};
    // Splitting at blanks imitates a shell given an unquoted path: "Home Budget 2026.cwl" arrives
    // as pieces ending in "Home", "Budget" and "2026.cwl". CommandLinePath() must skip the program
    // name and put the blanks back.
    const QString commandLine = CommandLinePath(arguments + path.split(QLatin1Char(' ')));
    QCOMPARE(commandLine, path);

    frmMain window;
    window.Form_Load();
    // Starts as true so that the false below can only come from the call.
    bool created = true;
    QVERIFY(OpenDataFileAtStartup(window, created, commandLine));
    QCOMPARE(created, false);
    QCOMPARE(gdbQdf->Name(), path);
    QVERIFY(!QFileInfo::exists(strAppPath + QStringLiteral("My Family.cwl")));
}

void TestStartup::missingCommandLineFileIsNotCreatedAndDialogFollows()
{
    const QString missing = env.filePath(QStringLiteral("Gone.cwl"));
    const QString chosen = env.filePath(QStringLiteral("Chosen.cwl"));
    // A leftover from an earlier run would be opened as an existing file, and the "create?"
    // question would not come.
    QFile::remove(chosen);
    QList<FileRequest> requests;
    FileChooser::setHandler([&](const FileRequest &request) {
        requests.append(request);
        return chosen;
    });
    frmMain window;
    window.Form_Load();
    MessageBoxScript boxes;
    boxes.answer(Msg::Ok).answer(Msg::Yes);
    bool created = false;
    QVERIFY(OpenDataFileAtStartup(window, created, missing));
    QVERIFY(!QFileInfo::exists(missing));
    QCOMPARE(boxes.asked().size(), 2);   // the engine's word on the missing file, then "create?"
    QCOMPARE(requests.size(), 1);
    QCOMPARE(requests.first().title, QStringLiteral("Open or Create a File"));
    QCOMPARE(created, true);
    QCOMPARE(gdbQdf->Name(), chosen);
}

void TestStartup::cancelThenYesEndsWithoutFile()
{
    // The last used file does not exist, so the start falls through to the dialog.
    QdSettings::QdFile::Name.write(env.filePath(QStringLiteral("Nowhere.cwl")));
    QdSettings::RecentFiles::Entry(1).write(QStringLiteral("/a/Old.cwl"));
    int dialogs = 0;
    FileChooser::setHandler([&](const FileRequest &) {
        ++dialogs;
        return QString();
    });
    frmMain window;
    window.Form_Load();
    MessageBoxScript boxes;
    // Ok acknowledges the missing file. The first cancelled dialog asks about exiting and gets No,
    // which brings the second dialog; cancelling that gets Yes, which ends the start. Hence two
    // dialogs.
    boxes.answer(Msg::Ok).answer(Msg::No).answer(Msg::Yes);
    bool created = false;
    QVERIFY(!OpenDataFileAtStartup(window, created, QString()));
    QCOMPARE(dialogs, 2);
    QVERIFY(!gdbQdf);
    // Index 0 is the message on the missing file, so index 1 is the first exit question.
    QCOMPARE(boxes.asked().at(1).text,
             QStringLiteral("To use Coinwell, you must open a Coinwell file.\r\n\r\nDo you really want to exit?"));
    QCOMPARE(env.programEnds, 1);
    // Giving up must leave the list of recent files as it was.
    QCOMPARE(QdSettings::RecentFiles::Entry(1).read(), QStringLiteral("/a/Old.cwl"));
}

void TestStartup::emptyFileChosenIsReplacedByNewFile()
{
    const QString empty = env.filePath(QStringLiteral("Empty.cwl"));
    QFile file(empty);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    QdSettings::QdFile::Name.write(env.filePath(QStringLiteral("Nowhere.cwl")));
    FileChooser::setHandler([&](const FileRequest &) { return empty; });
    frmMain window;
    window.Form_Load();
    MessageBoxScript boxes;
    // The only scripted answer is for the missing last file. A chosen file of zero bytes is filled
    // without a "create?" answer being provided.
    boxes.answer(Msg::Ok);
    bool created = false;
    QVERIFY(OpenDataFileAtStartup(window, created, QString()));
    QCOMPARE(created, true);
    QVERIFY(QFileInfo(empty).size() > 0);
}

void TestStartup::dialogOpensOrCreatesWhenLastFileIsGone_data()
{
    QTest::addColumn<QStringList>("picks");    // the dialog's names, pass by pass; "" cancels
    QTest::addColumn<QList<int>>("answers");   // after the engine's word on the missing last file
    QTest::addColumn<QString>("opened");
    QTest::addColumn<bool>("created");
    const QString fresh = QStringLiteral("New.cwl");
    const QString old = QStringLiteral("Old.cwl");
    QTest::newRow("new name, Yes") << QStringList{fresh} << QList<int>{Msg::Yes} << fresh << true;
    // Traced: pass 0 picks New.cwl and No declines to create it, pass 1 picks Old.cwl, which
    // opens. So created is false and New.cwl must not exist afterwards.
    QTest::newRow("new name, No, then existing") << QStringList{fresh, old} << QList<int>{Msg::No} << old << false;
    QTest::newRow("existing file") << QStringList{old} << QList<int>{} << old << false;
    // An empty name is a cancel: "Do you really want to exit?", No, and the dialog again.
    QTest::newRow("empty name") << QStringList{QString(), old} << QList<int>{Msg::No} << old << false;
}

void TestStartup::dialogOpensOrCreatesWhenLastFileIsGone()
{
    QFETCH(QStringList, picks);
    QFETCH(QList<int>, answers);
    QFETCH(QString, opened);
    QFETCH(bool, created);
    const QString fresh = env.filePath(QStringLiteral("New.cwl"));
    // An earlier row may have created this file, and "new name" rows need it to be missing.
    QFile::remove(fresh);
    env.openNewDataFile(QStringLiteral("Old.cwl"));
    FrmMainEnvironment::closeDataFile();
    QdSettings::QdFile::Name.write(env.filePath(QStringLiteral("Gone.cwl")));
    int pass = 0;
    FileChooser::setHandler([&](const FileRequest &) {
        // value() yields an empty string past the end of the list, so an unexpected extra dialog
        // acts as a cancel and shows up in the pass count below instead of failing on the index.
        const QString name = picks.value(pass++);
        return name.isEmpty() ? QString() : env.filePath(name);
    });
    frmMain window;
    window.Form_Load();
    MessageBoxScript boxes;
    boxes.answer(Msg::Ok);
    for (int answer : answers)
        boxes.answer(Msg::Answer(answer));
    // Set to the opposite of the expected result, so a call that never writes it fails the
    // comparison.
    bool blnFileCreated = !created;
    QVERIFY(OpenDataFileAtStartup(window, blnFileCreated, QString()));
    // Together these three checks pin the dialogue down exactly: every pick used, every answer
    // used, and no box without an answer.
    QCOMPARE(pass, int(picks.size()));
    QCOMPARE(boxes.pendingAnswers(), 0);
    QCOMPARE(boxes.unscripted(), 0);
    QCOMPARE(gdbQdf->Name(), env.filePath(opened));
    QCOMPARE(blnFileCreated, created);
    QCOMPARE(QFileInfo::exists(fresh), created);
    if (created)
        QVERIFY(gdbQdf->OpenRecordset(QStringLiteral("SELECT COUNT(*) FROM Category WHERE CategoryAttr = 0"))
                    ->Fields(0).toLong() > 0);
}

void TestStartup::secondInstanceIsRefused()
{
    // A folder of its own keeps the test apart from a copy of the program in real use. Declared
    // before the locks, it is destroyed after them.
    QTemporaryDir folder;
    SingleInstanceLock first(QStringLiteral("Coinwell"), folder.path());
    SingleInstanceLock second(QStringLiteral("Coinwell"), folder.path());
    MessageBoxScript boxes;
    QVERIFY(TakeSingleInstance(first));
    // The first lock is still in scope here, and the refusal must also tell the user, in exactly
    // one box.
    QVERIFY(!TakeSingleInstance(second));
    QCOMPARE(boxes.asked().size(), 1);
    QCOMPARE(boxes.asked().first().text, QStringLiteral("Tessivane Coinwell is already running."));
    QCOMPARE(int(boxes.asked().first().icon), int(Msg::Exclamation));
}

void TestStartup::commandLinePathJoinsArguments()
{
    // The program name alone gives an empty path, the same value the other tests pass for a start
    // without a file.
    QCOMPARE(CommandLinePath({QStringLiteral("Cwl")}), QString());
    QCOMPARE(CommandLinePath({QStringLiteral("Cwl"), QStringLiteral("/x/My Home.cwl")}),
             QStringLiteral("/x/My Home.cwl"));
}

void TestStartup::startedWithFileShowsTitleStripAndHomeAtOnce()
{
    // The start routine as the program runs it: the window's first paint event comes only once
    // events are processed, after the file is open (as on X11).
    const QString path = env.filePath(QStringLiteral("Started.cwl"));
    env.openNewDataFile(QStringLiteral("Started.cwl"));
    FrmMainEnvironment::closeDataFile();
    // This test closes the window itself and has no MessageBoxScript to answer a question on the
    // way out.
    QdSettings::General::RemindToBackupOnClose.write(false);
    std::unique_ptr<frmMain> window = StartProgram({QStringLiteral("Cwl"), path});
    QVERIFY(window);
    QCOMPARE(gdbQdf->Name(), path);
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    QCoreApplication::processEvents();

    TitleStrip *strip = window->picToolbar();
    QVERIFY(strip->isVisible());
    QCOMPARE(strip->lblTB(1)->text(), QStringLiteral("Home"));
    QCOMPARE(window->windowSwitch().lngCurrWindow(), qint32(wtFinanceOfTheDay));
    QVERIFY(window->picWindow(wtFinanceOfTheDay)->isVisible());
    // One entry means that the start pane was entered once, not again by the first paint.
    QCOMPARE(window->windowSwitch().backHistory().Count(), 1);

    // The toolbar moves on from there, and a later paint does not go back to the start pane.
    window->tlbToolbar()->click(QStringLiteral("AccountManager"));
    QCOMPARE(strip->lblTB(1)->text(), QStringLiteral("Account Manager"));
    window->repaint();
    QCoreApplication::processEvents();
    QCOMPARE(window->windowSwitch().lngCurrWindow(), qint32(wtAccountManager));
    window->tlbToolbar()->click(QStringLiteral("FinanceOfTheDay"));
    QCOMPARE(strip->lblTB(1)->text(), QStringLiteral("Home"));
    QVERIFY(strip->isVisible());
    window->close();
    // The unique_ptr still holds the window, so it is close() that shuts the data file, not the
    // destructor.
    QVERIFY(!gdbQdf);
}

namespace {

// Notes which widgets of the main window paint while no data file is open yet.
class PaintsWithoutFile : public QObject {
public:
    // Object names in the order of painting; a widget that paints twice appears twice.
    QStringList names;

protected:
    // Installed on the application, this sees the events of all its objects, so it narrows them to
    // paints of widgets whose top-level window is a frmMain. Passing on the base class result,
    // which is false, lets every event reach its target.
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && !gdbQdf) {
            auto *widget = qobject_cast<QWidget *>(watched);
            if (widget && qobject_cast<frmMain *>(widget->window()))
                names << widget->objectName();
        }
        return QObject::eventFilter(watched, event);
    }
};

}  // namespace

void TestStartup::windowPaintsBeforeTheFileOpens()
{
    // While the file opens (a large one takes a while), the window shows its title strip and
    // Home, not an empty frame: it paints before the open, with no event loop running yet.
    const QString path = env.filePath(QStringLiteral("Painted.cwl"));
    env.openNewDataFile(QStringLiteral("Painted.cwl"));
    FrmMainEnvironment::closeDataFile();
    QdSettings::General::RemindToBackupOnClose.write(false);
    PaintsWithoutFile paints;
    // Must be in place before StartProgram(), because the paints of interest happen inside that
    // call. It is removed right after, so later paints, such as any once close() has shut the
    // file, are not counted.
    qApp->installEventFilter(&paints);
    std::unique_ptr<frmMain> window = StartProgram({QStringLiteral("Cwl"), path});
    qApp->removeEventFilter(&paints);
    QVERIFY(window);
    QCOMPARE(gdbQdf->Name(), path);
    // On failure the message lists the widgets that did paint.
    QVERIFY2(paints.names.contains(QStringLiteral("frmMain")), qPrintable(paints.names.join(QLatin1Char(','))));
    QVERIFY(paints.names.contains(QStringLiteral("picToolbar")));   // the title strip
    window->close();
    QVERIFY(!gdbQdf);
}

QTEST_MAIN(TestStartup)
#include "tst_startup.moc"
