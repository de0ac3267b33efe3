// The version check: reading the version file, comparing versions, the whole check against a
// server on 127.0.0.1 (newer, same, empty, missing, damaged, a hang, a refused connection) and
// the new-version dialog it opens.
#include "tst_frmmain_fixture.h"

#include "shell/frmabout.h"
#include "shell/frmnewversion.h"
#include "shell/versioncheck.h"

#include "ui/busycursor.h"
#include "ui/modaldialogs.h"
#include "ui/scopedseam.h"
#include "ui/urlopener.h"

#include <QApplication>
#include <QLabel>
#include <QNetworkProxy>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

namespace {

// A web server of one file: answers every request with a status and a body, or never answers.
class OneFileServer : public QObject {
public:
    // Hang still takes the request in and notes its path, but leaves the socket open without a
    // reply, so the waiting has to be ended by the client.
    enum class Mode { Answer, Hang };

    OneFileServer()
    {
        // No port is given, so the system picks a free one; site() asks the server for it
        // afterwards.
        QVERIFY(m_server.listen(QHostAddress::LocalHost));
        // The server has no thread of its own: connections and requests are served when the test's
        // event loop runs, which here happens while the check waits for its answer.
        connect(&m_server, &QTcpServer::newConnection, this, [this] {
            // One newConnection signal can stand for several waiting connections, so the queue is
            // emptied until it gives null.
            while (QTcpSocket *socket = m_server.nextPendingConnection()) {
                connect(socket, &QTcpSocket::readyRead, socket, [this, socket] { onRequest(socket); });
                // The socket is still sending its own signal here, so it must not be deleted at
                // once.
                connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            }
        });
    }

    QString site() const { return QStringLiteral("http://127.0.0.1:%1/").arg(m_server.serverPort()); }

    Mode mode = Mode::Answer;
    QByteArray status = "200 OK";
    QByteArray body;
    QList<QByteArray> requestedPaths;

private:
    void onRequest(QTcpSocket *socket)
    {
        // A request can arrive in pieces over several readyRead signals; each socket's pieces are
        // gathered under its own key, and the first access creates an empty entry.
        QByteArray &request = m_pending[socket];
        request += socket->readAll();
        // An empty line ends the HTTP headers. Until it has come nothing is recorded or answered,
        // so a request in two pieces still counts once.
        if (!request.contains("\r\n\r\n"))
            return;
        // The second word of the request is its path: "GET /cwl/lvi.txt HTTP/1.1" gives
        // "/cwl/lvi.txt". value(1) gives an empty array if there is no second word.
        requestedPaths << request.split(' ').value(1);
        if (mode == Mode::Hang)
            return;
        socket->write("HTTP/1.1 " + status + "\r\nContent-Type: text/plain\r\nContent-Length: "
                      + QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n" + body);
        // Closes after the bytes still waiting have been written, so the answer is not cut short.
        socket->disconnectFromHost();
    }

    QTcpServer m_server;
    QHash<QTcpSocket *, QByteArray> m_pending;
};

// The address of a port on which nothing listens.
QString refusingSite()
{
    // Listening for a moment makes the system name a free port; once the probe is closed, a
    // connection to that port is refused. An empty result means no port could be had, and the
    // caller has to check for it.
    QTcpServer probe;
    if (!probe.listen(QHostAddress::LocalHost))
        return QString();
    const quint16 port = probe.serverPort();
    probe.close();
    return QStringLiteral("http://127.0.0.1:%1/").arg(port);
}

// Builds a well-formed file: signature, major, minor, revision, news address, download address,
// then the notes. {3, 20, 0} puts 3, 20 and 0 on lines two to four.
QByteArray versionFile(const ProgramVersion &v, const QByteArray &notes = "Faster.\r\nSafer.")
{
    return "Coinwell Latest Version Info\r\n" + QByteArray::number(v.major) + "\r\n" + QByteArray::number(v.minor)
        + "\r\n" + QByteArray::number(v.revision) + "\r\nhttps://news.example.org/\r\nhttps://get.example.org/cwl.tgz\r\n"
        + notes;
}

// The tests compare these texts whole, so a change of wording or line breaks in the program's
// messages has to be made here too.
const QString kNoAnswer = QStringLiteral(
    "Cannot get the latest version information of Coinwell from the Internet.\r\n\r\nThe possible reasons are:\r\n"
    "The computer is not connected to the Internet, or the server cannot be reached.");
const QString kDamaged = QStringLiteral(
    "Cannot get the latest version information of Coinwell from the Internet.\r\n\r\n"
    "The version file on the server does not exist or is damaged.");
const QString kUpToDate = QStringLiteral("You are using the latest version of Coinwell.");

// One message box as it was asked, with what was on screen at that moment.
struct AskedBox {
    QString text;
    Msg::Icon icon = Msg::NoIcon;
    // Both flags are taken while the box is being asked; after the check has returned they could
    // no longer show what stood behind the message.
    bool busyMeanwhile = false;
    bool waitFormMeanwhile = false;
};

}  // namespace

class tst_VersionCheck : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        env.setUp();
        // The server is local: no proxy of the machine's may stand between.
        QNetworkProxy::setApplicationProxy(QNetworkProxy::NoProxy);
    }
    void cleanupTestCase() { env.tearDown(); }
    // Qt Test calls this before each test function and again before each data row, so every row
    // starts from a reset environment.
    void init() { env.reset(); }

    void readsVersionFile_data();
    void readsVersionFile();
    void comparesVersionsAsNumbers_data();
    void comparesVersionsAsNumbers();
    void checkTellsOutcomeOfEachAnswer_data();
    void checkTellsOutcomeOfEachAnswer();
    void hangingServerEndsInNoAnswerAfterTimeOut();
    void refusedConnectionEndsInNoAnswer();
    void newerVersionShowsDialogWithBothVersionsAndNotes();
    void newVersionLinksOpenOnlyWebAddresses_data();
    void newVersionLinksOpenOnlyWebAddresses();

private:
    // Runs the check against site; records the boxes, and the new-version dialog's inputs.
    QList<AskedBox> runCheck(const QString &site, QList<QVariantMap> *dialogInputs = nullptr)
    {
        // The check takes its server from this setting, so it has to be written before the check
        // starts.
        QdSettings::General::WebSite.write(site);
        // Declared before the two hooks that write to it by reference, so it outlives them.
        QList<AskedBox> asked;
        // Stands in for the message box: the request is recorded and answered with Ok at once, so
        // no box waits for a person.
        ScopedSeam<MessageBox> boxes([&](const MessageRequest &request) {
            bool waitForm = false;
            // The wait window is found by its object name, as the test holds no pointer to it. It
            // must also be visible, since a hidden one may still exist.
            for (QWidget *top : QApplication::topLevelWidgets())
                waitForm = waitForm
                    || (top->objectName() == QStringLiteral("frmCheckLatestVersionMessage") && top->isVisible());
            asked << AskedBox{request.text, request.icon, BusyCursor::isBusy(), waitForm};
            return Msg::Ok;
        });
        // Takes the place of the new-version dialog and returns no outputs. Callers that pass no
        // list still get the dialog answered, just not recorded.
        ScopedDialog dialog(QStringLiteral("frmHasNewVersion"), [&](const QVariantMap &inputs, QWidget *) {
            if (dialogInputs)
                *dialogInputs << inputs;
            return QVariantMap();
        });
        CheckLatestVersion(nullptr);
        return asked;
    }

    FrmMainEnvironment env;
};

void tst_VersionCheck::readsVersionFile_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<QString>("notes");

    // The signature and five fields, with no line end after the last, so that rows can append
    // their own ending.
    const QString six = QStringLiteral("Coinwell Latest Version Info\n3\n20\n1\nhttp://a/\nhttp://b/");
    QTest::newRow("CR LF") << QStringLiteral("Coinwell Latest Version Info\r\n3\r\n20\r\n1\r\nhttp://a/\r\nhttp://b/\r\nNotes")
                           << true << "Notes";
    QTest::newRow("LF") << six + QStringLiteral("\nNotes") << true << "Notes";
    QTest::newRow("CR") << QStringLiteral("Coinwell Latest Version Info\r3\r20\r1\rhttp://a/\rhttp://b/\rNotes")
                        << true << "Notes";
    // Runs of line ends between fields count as one, in any mix of CR and LF, and so does the
    // empty line before the notes.
    QTest::newRow("blank lines between fields")
        << QStringLiteral("Coinwell Latest Version Info\r\n\r\n3\n\n\n20\r\r1\nhttp://a/\nhttp://b/\n\nNotes") << true
        << "Notes";
    QTest::newRow("six lines, no notes") << six << true << "";
    QTest::newRow("six lines and a line end") << six + QStringLiteral("\r\n") << true << "";
    // Just the break that leads to the notes is dropped; those inside and at the end come through
    // unchanged, CR LF included.
    QTest::newRow("notes keep inner breaks and blank lines")
        << six + QStringLiteral("\nFirst\r\n\r\nSecond\n") << true << "First\r\n\r\nSecond\n";
    // Blank lines are skipped between fields but not ahead of the signature, which must open the
    // text.
    QTest::newRow("blank line at the top") << QStringLiteral("\n") + six << false << "";
    QTest::newRow("blank after the signature") << QStringLiteral("Coinwell Latest Version Info \n3\n20\n1\nhttp://a/\nhttp://b/")
                                               << false << "";
    QTest::newRow("signature in other case") << QStringLiteral("coinwell latest version info\n3\n20\n1\nhttp://a/\nhttp://b/")
                                             << false << "";
    QTest::newRow("minor not a number") << QStringLiteral("Coinwell Latest Version Info\n3\nxx\n1\nhttp://a/\nhttp://b/")
                                        << false << "";
    // 99999999999 is above 2147483647, the largest signed 32-bit number, so the whole file is
    // refused rather than the number cut down.
    QTest::newRow("revision beyond 32 bits")
        << QStringLiteral("Coinwell Latest Version Info\n3\n20\n99999999999\nhttp://a/\nhttp://b/") << false << "";
    QTest::newRow("five lines") << QStringLiteral("Coinwell Latest Version Info\n3\n20\n1\nhttp://a/") << false << "";
    QTest::newRow("empty") << QString() << false << "";
    QTest::newRow("an HTML page") << QStringLiteral("<html><body>Not Found</body></html>") << false << "";
}

void tst_VersionCheck::readsVersionFile()
{
    QFETCH(QString, text);
    const LatestVersionInfo info = ParseLatestVersionInfo(text);
    QTEST(info.valid, "valid");
    // A refused file has no fields worth comparing, so the notes column of those rows is not
    // looked at.
    if (!info.valid)
        return;
    // All valid rows carry the same version and addresses, which is why these values are fixed
    // here and not columns.
    QCOMPARE(info.version.major, 3);
    QCOMPARE(info.version.minor, 20);
    QCOMPARE(info.version.revision, 1);
    QCOMPARE(info.newsUrl, QStringLiteral("http://a/"));
    QCOMPARE(info.downloadUrl, QStringLiteral("http://b/"));
    QTEST(info.releaseNotes, "notes");
}

void tst_VersionCheck::comparesVersionsAsNumbers_data()
{
    QTest::addColumn<QList<int>>("candidate");
    QTest::addColumn<bool>("newer");
    // Against a program of version 3.20.0.
    QTest::newRow("same") << QList<int>{3, 20, 0} << false;
    QTest::newRow("later revision") << QList<int>{3, 20, 1} << true;
    // Compared as text, "9" would come after "20". The higher revision, 9 against 0, must not
    // count either once the minor number has decided.
    QTest::newRow("9 is below 20") << QList<int>{3, 9, 9} << false;
    QTest::newRow("later minor") << QList<int>{3, 21, 0} << true;
    QTest::newRow("later major wins over all") << QList<int>{4, 0, 0} << true;
    QTest::newRow("earlier major loses over all") << QList<int>{2, 99, 99} << false;
}

void tst_VersionCheck::comparesVersionsAsNumbers()
{
    QFETCH(QList<int>, candidate);
    QTEST(IsNewerVersion({candidate[0], candidate[1], candidate[2]}, {3, 20, 0}), "newer");
}

void tst_VersionCheck::checkTellsOutcomeOfEachAnswer_data()
{
    QTest::addColumn<QByteArray>("status");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("icon");

    // Read from the program, so the rows built on it stay right when its version number goes up.
    const ProgramVersion running = RunningProgramVersion();
    QTest::newRow("same version") << QByteArray("200 OK") << versionFile(running) << kUpToDate
                                  << int(Msg::Information);
    // Holds as long as the running program is at least 3.20.0; a lower one would find this file
    // newer and open the dialog.
    QTest::newRow("the current release") << QByteArray("200 OK") << versionFile({3, 20, 0}) << kUpToDate
                                         << int(Msg::Information);
    // With a running major of 3 this is 2.99.99: high lower parts do not make up for a smaller
    // major.
    QTest::newRow("older version") << QByteArray("200 OK") << versionFile({running.major - 1, 99, 99}) << kUpToDate
                                   << int(Msg::Information);
    QTest::newRow("empty answer") << QByteArray("200 OK") << QByteArray() << kNoAnswer << int(Msg::Exclamation);
    // A 404 that brings a page is reported as a damaged or missing file, while an empty body
    // counts as no answer even with status 200.
    QTest::newRow("file missing") << QByteArray("404 Not Found") << QByteArray("<html>Not Found</html>") << kDamaged
                                  << int(Msg::Exclamation);
    QTest::newRow("damaged file") << QByteArray("200 OK") << QByteArray("Coinwell Latest Version Info\n1\n")
                                  << kDamaged << int(Msg::Exclamation);
}

void tst_VersionCheck::checkTellsOutcomeOfEachAnswer()
{
    QFETCH(QByteArray, status);
    QFETCH(QByteArray, body);
    OneFileServer server;
    server.status = status;
    server.body = body;
    QList<QVariantMap> dialogs;
    const QList<AskedBox> asked = runCheck(server.site(), &dialogs);

    // Comparing the whole list checks the path and also that the file was asked for exactly once.
    QCOMPARE(server.requestedPaths, QList<QByteArray>{"/cwl/lvi.txt"});
    QCOMPARE(dialogs.size(), 0);
    // Checked before first() is used, which needs a list that is not empty.
    QCOMPARE(asked.size(), 1);
    QTEST(asked.first().text, "message");
    QTEST(int(asked.first().icon), "icon");
    // The hourglass and the wait window are gone before the message shows.
    QCOMPARE(asked.first().busyMeanwhile, false);
    QCOMPARE(asked.first().waitFormMeanwhile, false);
}

void tst_VersionCheck::hangingServerEndsInNoAnswerAfterTimeOut()
{
    OneFileServer server;
    server.mode = OneFileServer::Mode::Hang;
    // The setter hands back the former value. It is put back before the comparisons, because a
    // failing QCOMPARE leaves the function and would keep the short wait for later tests.
    const int previous = SetVersionCheckTimeout(300);
    const QList<AskedBox> asked = runCheck(server.site());
    SetVersionCheckTimeout(previous);

    // The request did reach the server, so the outcome comes from the missing reply and not from a
    // failed connection.
    QCOMPARE(server.requestedPaths.size(), 1);
    QCOMPARE(asked.size(), 1);
    QCOMPARE(asked.first().text, kNoAnswer);
    QCOMPARE(asked.first().waitFormMeanwhile, false);
}

void tst_VersionCheck::refusedConnectionEndsInNoAnswer()
{
    const QString site = refusingSite();
    QVERIFY(!site.isEmpty());
    const QList<AskedBox> asked = runCheck(site);
    QCOMPARE(asked.size(), 1);
    QCOMPARE(asked.first().text, kNoAnswer);
    QCOMPARE(asked.first().busyMeanwhile, false);
}

void tst_VersionCheck::newerVersionShowsDialogWithBothVersionsAndNotes()
{
    const ProgramVersion running = RunningProgramVersion();
    // The one-digit minor number is chosen to show the padding: with a running major of 3 the
    // dialog must read "6.05.1".
    const ProgramVersion newer{running.major + 3, 5, 1};
    OneFileServer server;
    server.body = versionFile(newer, "Faster.\r\n\r\nSafer.");
    // runCheck() is not used here, since its hook would take the place of the real dialog this
    // test wants to see.
    QdSettings::General::WebSite.write(server.site());
    frmHasNewVersion::ensureRegistered();
    MessageBoxScript boxes;

    QString latest, current, notes, title;
    bool readOnly = false;
    // CheckLatestVersion does not return while the modal dialog is open, so the dialog is read and
    // closed from a timer that fires in the dialog's own event loop.
    auto *poll = new QTimer(this);
    connect(poll, &QTimer::timeout, this, [&, poll] {
        auto *dialog = qobject_cast<frmHasNewVersion *>(QApplication::activeModalWidget());
        // Ticks that come before the dialog is up and visible do nothing; the next one tries
        // again.
        if (!dialog || !dialog->isVisible())
            return;
        // Stopped first, so that no further tick runs this code again while the keys and the click
        // are handled.
        poll->stop();
        title = dialog->windowTitle();
        latest = dialog->lblLatestVersionNo->text();
        current = dialog->lblCurrentVersionNo->text();
        notes = dialog->txtReleaseNotes->toPlainText();
        readOnly = dialog->txtReleaseNotes->isReadOnly();
        QTest::keyClicks(dialog->txtReleaseNotes, QStringLiteral("typed"));
        // Joins the notes before and after typing with "|"; equal halves show that the keys
        // changed nothing.
        notes += QStringLiteral("|") + dialog->txtReleaseNotes->toPlainText();
        // Closes the dialog, which lets the CheckLatestVersion call below return.
        QTest::mouseClick(dialog->cmdOK, Qt::LeftButton);
    });
    poll->start(10);
    CheckLatestVersion(nullptr);
    // The handler refers to locals of this function, so the timer must not live on until the test
    // object goes.
    delete poll;

    QCOMPARE(boxes.asked().size(), 0);
    QCOMPARE(title, QStringLiteral("New Version Available"));
    QCOMPARE(latest, QStringLiteral("%1.05.1").arg(running.major + 3));
    QCOMPARE(current, VersionNumberText(running));
    // The text box gives back its line breaks as a plain LF, although the file had CR LF.
    QCOMPARE(notes, QStringLiteral("Faster.\n\nSafer.|Faster.\n\nSafer."));
    QVERIFY(readOnly);
    QVERIFY(!QApplication::activeModalWidget());
}

void tst_VersionCheck::newVersionLinksOpenOnlyWebAddresses_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<bool>("opened");
    QTest::newRow("https") << QStringLiteral("https://get.example.org/cwl.tgz") << true;
    QTest::newRow("http") << QStringLiteral("http://news.example.org/") << true;
    QTest::newRow("empty") << QString() << false;
    QTest::newRow("local file") << QStringLiteral("file:///etc/passwd") << false;
    QTest::newRow("a program") << QStringLiteral("/usr/bin/xterm") << false;
    QTest::newRow("script") << QStringLiteral("javascript:alert(1)") << false;
    // The scheme is a web one but the host is empty, so looking at the scheme alone would not be
    // enough.
    QTest::newRow("web scheme without host") << QStringLiteral("https:///path") << false;
}

void tst_VersionCheck::newVersionLinksOpenOnlyWebAddresses()
{
    QFETCH(QString, address);
    QFETCH(bool, opened);
    QList<QUrl> urls;
    // Records the address instead of starting a browser, and reports success.
    ScopedSeam<UrlOpener> opener([&](const QUrl &url) {
        urls << url;
        return true;
    });
    frmHasNewVersion dialog;
    // The same address serves as news and download link, so each row tries both: two openings when
    // it is accepted, none when it is not.
    dialog.SetPara(4, 5, 1, address, address, QString());
    dialog.show();
    QTest::mouseClick(dialog.lblNews, Qt::LeftButton);
    QTest::mouseClick(dialog.lblDownload, Qt::LeftButton);
    QCOMPARE(urls.size(), opened ? 2 : 0);
    if (opened)
        QCOMPARE(urls.first(), QUrl(address));
    // The links leave the dialog open.
    QVERIFY(dialog.isVisible());
}

QTEST_MAIN(tst_VersionCheck)
#include "tst_versioncheck.moc"
