// Tests of the clean end: a program ended by a signal, or by the desktop session's end, closes
// its book as on a normal exit (the put-off saves written, the file marked closed normally) and
// asks nothing on the way. The signal cases run this binary again as the program, in a child
// process, and send it the signal.
#include "tst_frmmain_fixture.h"

#include "shell/cleanend.h"
#include "shell/datafileclose.h"
#include "shell/datafileopen.h"
#include "shell/startup.h"

#include "ui/modaldialogs.h"

#include <QApplication>
#include <QProcess>
#include <QTimer>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <utility>

namespace {

const char kChildFile[] = "CWL_CLEANEND_CHILD_FILE";
const char kChildSettings[] = "CWL_CLEANEND_CHILD_SETTINGS";
// Set: the child ends itself by exit(1) from the message loop, as Qt does when the display is
// lost; "transaction" first leaves a write half done.
const char kChildExit[] = "CWL_CLEANEND_CHILD_EXIT";
const QString kPutOffPayee = QStringLiteral("Put off");

// While set, the closing hook below writes a payee once, as a pane writes the save it put off.
bool gblnWritePutOffSave = false;

void addPutOffSaveHook()
{
    static bool added = false;
    if (added)
        return;
    added = true;
    AddDataFileClosingHook([] {
        if (!gblnWritePutOffSave || !gdbQdf)
            return;
        gblnWritePutOffSave = false;   // written once, as a pane's box clears its changed flag
        Variant number;
        Qdf().ModifyPayeeTableRecord(qdfMTRTNew, gdbQdf.get(), grecPayee.get(), &number, Variant(kPutOffPayee));
    });
}

// The program in the child: the book open, a save put off, a backup to be offered at exit (which
// would wait for a person forever), then the message loop until a signal ends it. "opened later"
// starts without a book and opens it once the clean end is in place, as File > Open does.
int runChild(const QString &path)
{
    SettingsStore::setFile(qEnvironmentVariable(kChildSettings));
    InitGlobalVariables();
    RegisterShellDialogs();
    const QString exitHow = qEnvironmentVariable(kChildExit);
    const bool openedLater = exitHow == QStringLiteral("opened later");
    const auto openBook = [&path] {
        gdbQdf = Qdf().OpenQdf(path, QString::fromLatin1(kQdfAccessKey));
        if (gdbQdf)
            SetGlobalRecordsets(true);
        return gdbQdf != nullptr;
    };
    if (!openedLater && !openBook())
        return 2;
    SettingsStore::write(QStringLiteral("General"), QStringLiteral("RemindToBackupOnClose"), QStringLiteral("True"));

    frmMain window;
    window.Form_Load();
    window.show();
    frmMain::setCloseDataFile([&window] { CloseDataFile(&window); });
    addPutOffSaveHook();
    gblnWritePutOffSave = true;
    InstallCleanEnd(window);
    if (openedLater && !openBook())
        return 2;

    if (!exitHow.isEmpty())
        QTimer::singleShot(0, [exitHow] {
            if (exitHow == QStringLiteral("transaction")) {
                db::Workspace::BeginTrans();
                Variant number;
                Qdf().ModifyPayeeTableRecord(qdfMTRTNew, gdbQdf.get(), grecPayee.get(), &number,
                                             Variant(QStringLiteral("Half done")));
            }
            std::exit(1);
        });

    std::fputs("ready\n", stdout);
    std::fflush(stdout);
    return QApplication::exec();
}

struct Reopened {
    int questionsAsked = 0;
    bool opened = false;
    int putOffPayees = 0;
};

// Opens the book as the next start does, refusing a repair when one is offered.
Reopened reopen(const QString &path)
{
    Reopened result;
    MessageBoxScript script;
    script.answer(Msg::No);
    std::shared_ptr<db::Database> database = Qdf().OpenQdf(path, QString::fromLatin1(kQdfAccessKey));
    result.questionsAsked = static_cast<int>(script.asked().size());
    result.opened = database != nullptr;
    if (database) {
        auto rs = database->OpenRecordset(QStringLiteral("SELECT COUNT(*) FROM Payee WHERE PayeeName = ?"),
                                          {Variant(kPutOffPayee)});
        result.putOffPayees = rs->Fields(0).toLong();
        rs->Close();
        Qdf().CloseQdf(database.get());
    }
    return result;
}

}  // namespace

class tst_CleanEnd : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { m_env.setUp(); }
    void cleanupTestCase() { m_env.tearDown(); }
    void init() { m_env.reset(); }
    void cleanup()
    {
        gblnWritePutOffSave = false;
        FrmMainEnvironment::closeDataFile();
    }

    void signalClosesTheBookNormally_data();
    void signalClosesTheBookNormally();
    void sessionEndWritesWithoutAsking();
    void lostDisplayStillClosesTheBook_data();
    void lostDisplayStillClosesTheBook();
    void onlyTheSaveQuestionGetsTheLeaveAnswer_data();
    void onlyTheSaveQuestionGetsTheLeaveAnswer();

private:
    // Runs this binary as the program on path, with extra environment, until it says it is ready.
    void startChild(QProcess &child, const QString &path, const QProcessEnvironment &extra);

    FrmMainEnvironment m_env;
    bool m_childReady = false;
};

void tst_CleanEnd::startChild(QProcess &child, const QString &path, const QProcessEnvironment &extra)
{
    m_childReady = false;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QString::fromLatin1(kChildFile), path);
    environment.insert(QString::fromLatin1(kChildSettings), m_env.filePath(QStringLiteral("child.ini")));
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(extra);
    child.setProcessEnvironment(environment);
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(QCoreApplication::applicationFilePath(), {});
    if (!child.waitForStarted())
        return;
    QByteArray output;
    while (!output.contains("ready\n") && child.waitForReadyRead(30000))
        output += child.readAllStandardOutput();
    m_childReady = output.contains("ready\n");
}

void tst_CleanEnd::signalClosesTheBookNormally_data()
{
    QTest::addColumn<int>("signalNumber");
    QTest::addColumn<bool>("closedNormally");
    QTest::newRow("SIGTERM") << int(SIGTERM) << true;
    QTest::newRow("SIGINT") << int(SIGINT) << true;
    QTest::newRow("SIGHUP") << int(SIGHUP) << true;
    // A kill cannot be heard: the next start finds the book in use and offers the repair.
    QTest::newRow("SIGKILL") << int(SIGKILL) << false;
}

void tst_CleanEnd::signalClosesTheBookNormally()
{
    QFETCH(int, signalNumber);
    QFETCH(bool, closedNormally);
    const QString path = m_env.filePath(QStringLiteral("Signal.cwl"));
    QFile::remove(path);
    QVERIFY(QFile::copy(newFileTemplate(true), path));

    QProcess child;
    startChild(child, path, {});
    QVERIFY2(m_childReady, "the program in the child did not start");
    QCOMPARE(::kill(static_cast<pid_t>(child.processId()), signalNumber), 0);
    const bool finished = child.waitForFinished(30000);
    if (!finished)
        child.kill();
    QVERIFY2(finished, "the program did not end on the signal");
    if (closedNormally) {
        QVERIFY2(child.exitStatus() == QProcess::NormalExit,
                 qPrintable(QStringLiteral("ended by signal %1").arg(child.exitCode())));
        QCOMPARE(child.exitCode(), 0);
    }

    const Reopened next = reopen(path);
    QCOMPARE(next.questionsAsked, closedNormally ? 0 : 1);
    QCOMPARE(next.opened, closedNormally);
    QCOMPARE(next.putOffPayees, closedNormally ? 1 : 0);
}

void tst_CleanEnd::sessionEndWritesWithoutAsking()
{
    m_env.openNewDataFile(QStringLiteral("Session.cwl"));
    const QString path = gdbQdf->Name();
    SetGlobalRecordsets(true);
    SettingsStore::write(QStringLiteral("General"), QStringLiteral("RemindToBackupOnClose"), QStringLiteral("True"));
    auto window = std::make_unique<frmMain>();
    window->Form_Load();
    // Showing queues the first paint, which then comes after the end.
    window->show();
    frmMain::setCloseDataFile([w = window.get()] { CloseDataFile(w); });
    addPutOffSaveHook();
    gblnWritePutOffSave = true;

    // A pane that asks at the close gets the answer that changes nothing, and nobody sees a box.
    Msg::Answer answered = Msg::Yes;
    static Msg::Answer *answerSlot = nullptr;   // asked once; the hook outlives this case
    answerSlot = &answered;
    AddDataFileClosingHook([] {
        if (Msg::Answer *slot = std::exchange(answerSlot, nullptr))
            *slot = MessageBox::ask(QStringLiteral("Save the changes?"), Msg::YesNoCancel);
    });
    int backupsOffered = 0;
    ScopedDialog backup(QStringLiteral("frmBackup"), [&](const QVariantMap &, QWidget *) {
        ++backupsOffered;
        return QVariantMap{};
    });
    MessageBoxScript script;

    EndUnattended(*window);
    const MessageBox::Handler unattended = MessageBox::setHandler({});
    gblnWritePutOffSave = false;

    QVERIFY(unattended);
    QCOMPARE(script.asked().size(), 0);
    QCOMPARE(answered, Msg::Cancel);
    QCOMPARE(backupsOffered, 0);
    QVERIFY(!gdbQdf);
    QCOMPARE(m_env.programEnds, 1);
    QCoreApplication::processEvents();
    QCOMPARE(window->windowSwitch().backHistory().Count(), 0);

    // A second request while ending does nothing more.
    EndUnattended(*window);
    QCOMPARE(m_env.programEnds, 1);

    const Reopened next = reopen(path);
    QCOMPARE(next.questionsAsked, 0);
    QCOMPARE(next.putOffPayees, 1);
}

void tst_CleanEnd::lostDisplayStillClosesTheBook_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<bool>("closedNormally");
    QTest::newRow("between events") << QStringLiteral("plain") << true;
    QTest::newRow("book opened after the start") << QStringLiteral("opened later") << true;
    // A write half done must not be committed by the close: the next start offers the repair.
    QTest::newRow("write half done") << QStringLiteral("transaction") << false;
}

void tst_CleanEnd::lostDisplayStillClosesTheBook()
{
    QFETCH(QString, how);
    QFETCH(bool, closedNormally);
    const QString path = m_env.filePath(QStringLiteral("Lost.cwl"));
    QFile::remove(path);
    QVERIFY(QFile::copy(newFileTemplate(true), path));

    QProcess child;
    QProcessEnvironment extra;
    extra.insert(QString::fromLatin1(kChildExit), how);
    startChild(child, path, extra);
    QVERIFY2(m_childReady, "the program in the child did not start");
    const bool finished = child.waitForFinished(30000);
    if (!finished)
        child.kill();
    QVERIFY2(finished, "the program did not end");
    QCOMPARE(child.exitStatus(), QProcess::NormalExit);
    QCOMPARE(child.exitCode(), 1);

    const Reopened next = reopen(path);
    QCOMPARE(next.questionsAsked, closedNormally ? 0 : 1);
    QCOMPARE(next.opened, closedNormally);
    // The put-off save lives in a pane that is gone with the display.
    QCOMPARE(next.putOffPayees, 0);
}

// While the typed transaction is entered at the end, only the register's question whether to save
// it gets the answer that enters it; a question the saving raises in turn, a second Yes/No/Cancel
// among them, gets the one that changes nothing.
void tst_CleanEnd::onlyTheSaveQuestionGetsTheLeaveAnswer_data()
{
    QTest::addColumn<int>("leave");
    QTest::addColumn<QList<int>>("buttons");   // the questions in the order they are asked
    QTest::addColumn<QList<int>>("answers");
    const int ync = int(Msg::YesNoCancel);
    QTest::newRow("save, then a second yes/no/cancel")
        << int(Msg::Yes) << QList<int>{ync, ync} << QList<int>{int(Msg::Yes), int(Msg::Cancel)};
    QTest::newRow("save, then yes/no, then a message")
        << int(Msg::Yes) << QList<int>{ync, int(Msg::YesNo), int(Msg::OkOnly)}
        << QList<int>{int(Msg::Yes), int(Msg::No), int(Msg::Ok)};
    QTest::newRow("dropping: save answered no, then yes/no/cancel")
        << int(Msg::No) << QList<int>{ync, ync} << QList<int>{int(Msg::No), int(Msg::Cancel)};
    QTest::newRow("a first question of another kind")
        << int(Msg::Yes) << QList<int>{int(Msg::YesNo), ync} << QList<int>{int(Msg::No), int(Msg::Cancel)};
}

void tst_CleanEnd::onlyTheSaveQuestionGetsTheLeaveAnswer()
{
    QFETCH(int, leave);
    QFETCH(QList<int>, buttons);
    QFETCH(QList<int>, answers);
    MessageBox::Handler answer = PendingEditAnswers(Msg::Answer(leave));
    QList<int> given;
    for (const int set : buttons) {
        MessageRequest request;
        request.buttons = Msg::Buttons(set);
        given << int(answer(request));
    }
    QCOMPARE(given, answers);
}

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    const QString childFile = qEnvironmentVariable(kChildFile);
    if (!childFile.isEmpty())
        return runChild(childFile);
    tst_CleanEnd test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_cleanend.moc"
