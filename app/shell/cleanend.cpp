#include "shell/cleanend.h"

#include "shell/datafileclose.h"
#include "shell/filemenu.h"
#include "shell/frmmain.h"
#include "shell/globals.h"
#include "shell/leavesavefailure.h"

#include "clsqdf.h"
#include "db/database.h"
#include "ui/messagebox.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QPointer>
#include <QSessionManager>
#include <QSocketNotifier>
#include <QThread>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <openssl/crypto.h>
#include <unistd.h>
#include <utility>

namespace {

int signalPipe[2] = {-1, -1};

extern "C" void onEndSignal(int signalNumber)
{
    // Only async-signal-safe calls here: one byte to the pipe, errno kept for whoever was
    // interrupted. A full pipe already holds a wake-up, so a lost byte loses nothing.
    const int savedErrno = errno;
    const char byte = static_cast<char>(signalNumber);
    [[maybe_unused]] const ssize_t written = ::write(signalPipe[1], &byte, 1);
    errno = savedErrno;
}

// The answer that changes nothing: Cancel, else No, else Abort, else the only button.
Msg::Answer carefulAnswer(const MessageRequest &request)
{
    const QList<Msg::Answer> answers = request.answers();
    for (const Msg::Answer careful : {Msg::Cancel, Msg::No, Msg::Abort}) {
        if (answers.contains(careful))
            return careful;
    }
    return answers.isEmpty() ? Msg::Ok : answers.first();
}

// Qt ends the program with exit() when it loses the display (the X server died): no event is
// heard and no window closes. The book is then at least marked closed normally here, so the next
// start asks no repair; the panes' put-off saves are lost with their widgets. A write half done
// is rolled back and the mark left unset: the repair the next start offers is the right answer.
// Either way the file is closed now, while the cipher still works; left to the static
// destructors, its roll-back would run after the cipher's clean-up and crash.
void closeBookAtExit()
{
    if (!gdbQdf)
        return;
    if (db::Workspace::Level() == 0)
        Qdf().CloseQdf(gdbQdf.get());
    else
        gdbQdf->Close();
}

// A transaction being typed into the register is entered as Enter would enter it: its leave
// question is answered Yes, every other box as carefully as ever. One that cannot be entered (a
// field refused, a write failed) is then dropped, so that the end goes on.
void enterPendingRegisterEdit(frmMain &window)
{
    if (RegisterEditState == 0)
        return;
    ProgramEndLeaves ending;
    for (const Msg::Answer leave : {Msg::Yes, Msg::No}) {
        const MessageBox::Handler careful = MessageBox::setHandler(PendingEditAnswers(leave));
        const bool left = LeavePendingRegisterEdit(window);
        MessageBox::setHandler(careful);
        if (left || RegisterEditState == 0)
            return;
    }
}

}  // namespace

MessageBox::Handler PendingEditAnswers(Msg::Answer leave)
{
    return [asked = false, leave](const MessageRequest &request) mutable {
        if (std::exchange(asked, true) || request.buttons != Msg::YesNoCancel)
            return carefulAnswer(request);
        return leave;
    };
}

namespace {

bool installSignalPipe()
{
    if (signalPipe[0] >= 0)
        return true;
    if (::pipe2(signalPipe, O_CLOEXEC | O_NONBLOCK) != 0) {
        qWarning("Clean end: no signal pipe: %s", strerror(errno));
        return false;
    }
    struct sigaction action = {};
    action.sa_handler = onEndSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (const int signalNumber : {SIGTERM, SIGINT, SIGHUP}) {
        if (::sigaction(signalNumber, &action, nullptr) != 0)
            qWarning("Clean end: signal %d not handled: %s", signalNumber, strerror(errno));
    }
    return true;
}

// The end is asked for from within whatever the program is doing: a signal or the session
// manager may be heard in an event pass that a pane runs in the middle of its work (a busy
// cursor, a refresh), and closing the file there would pull it from under that work. So the
// end waits until the main loop is about to wait for events with nothing running, and a modal
// dialog or a menu still open is closed first, so that its caller returns.
class EndWaiter : public QObject {
public:
    explicit EndWaiter(frmMain &window) : QObject(&window), m_window(&window)
    {
        if (auto *dispatcher = QAbstractEventDispatcher::instance())
            connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, this, &EndWaiter::tryEnd);
    }

    void request()
    {
        m_requested = true;
        // Woken at once: the loop is about to wait only after the pass that heard the request.
        QCoreApplication::postEvent(this, new QEvent(QEvent::User));
    }

private:
    void tryEnd()
    {
        if (!m_requested || !m_window)
            return;
        if (QThread::currentThread()->loopLevel() > 1) {
            if (QWidget *popup = QApplication::activePopupWidget())
                popup->close();
            else if (QWidget *modal = QApplication::activeModalWidget())
                modal->close();
            return;
        }
        m_requested = false;
        EndUnattended(*m_window);
    }

    QPointer<frmMain> m_window;
    bool m_requested = false;
};

}  // namespace

void InstallCleanEnd(frmMain &window)
{
    // Exit handlers run last first: the cipher library's clean-up, registered when it starts,
    // must come after ours, also when no book has been opened yet.
    // (An empty option set would return before starting anything.)
    OPENSSL_init_crypto(OPENSSL_INIT_ADD_ALL_CIPHERS | OPENSSL_INIT_ADD_ALL_DIGESTS, nullptr);
    static const bool atExitInstalled = std::atexit(closeBookAtExit) == 0;
    if (!atExitInstalled)
        qWarning("Clean end: no close of the book at exit");
    if (!installSignalPipe())
        return;
    auto *waiter = new EndWaiter(window);
    auto *notifier = new QSocketNotifier(signalPipe[0], QSocketNotifier::Read, waiter);
    QObject::connect(notifier, &QSocketNotifier::activated, waiter, [waiter] {
        char bytes[16];
        while (::read(signalPipe[0], bytes, sizeof bytes) > 0) {
        }
        waiter->request();
    });
    if (auto *gui = qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        QObject::connect(gui, &QGuiApplication::commitDataRequest, waiter, [waiter](QSessionManager &) {
            waiter->request();
        }, Qt::DirectConnection);
}

void EndUnattended(frmMain &window)
{
    static QPointer<frmMain> ended;
    if (ended == &window)
        return;
    ended = &window;

    MessageBox::setHandler(carefulAnswer);
    window.setUnattendedUnload();
    enterPendingRegisterEdit(window);
    if (window.close())
        return;
    // The shown pane kept a value it refuses: that value is lost, the rest is written and the
    // file closed normally.
    try {
        CloseDataFile(&window);
    } catch (const std::exception &error) {
        qWarning("Clean end: closing the data file failed: %s", error.what());
    }
    QMetaObject::invokeMethod(qApp, &QCoreApplication::quit, Qt::QueuedConnection);
}
