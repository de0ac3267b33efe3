#include "shell/movedbook.h"

#include "shell/datafileclose.h"
#include "shell/filemenu.h"
#include "shell/frmbackup.h"
#include "shell/frmmain.h"
#include "shell/globals.h"
#include "shell/writefailure.h"

#include "clsqdf.h"
#include "db/database.h"
#include "db/wholefile.h"
#include "qdfaccesskey.h"
#include "qdfpasswordkey.h"
#include "ui/busycursor.h"
#include "ui/filechooser.h"
#include "ui/messagebox.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QRandomGenerator>
#include <QThread>

#include <memory>

namespace {

const QString kCrLf = QStringLiteral("\r\n");

enum class Occasion { Noticed, BackUp, Closing };

// An offer on the screen: the activations and writes its own boxes and saves cause bring none.
bool g_offering = false;
// The book whose offer the user declined: it is not offered again until it is backed up or
// closed.
std::weak_ptr<db::Database> g_declined;

bool declinedForOpenBook()
{
    return gdbQdf && g_declined.lock() == gdbQdf;
}

bool offer(frmMain &window, Occasion occasion);

// Waits for the program to be idle before it offers: the event that wrote is over, and no modal
// dialog, message box or menu is open whose caller would find the book swapped under it.
class MovedBookWatch : public QObject {
public:
    explicit MovedBookWatch(frmMain &window) : QObject(&window), m_window(&window)
    {
        window.installEventFilter(this);
        if (auto *dispatcher = QAbstractEventDispatcher::instance())
            connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, this, &MovedBookWatch::tryOffer);
    }

    // The open book's path no longer leads to its file (or may not): an offer is due once idle.
    void notice()
    {
        if (m_pending || g_offering || !gdbQdf || declinedForOpenBook())
            return;
        m_pending = true;
        // Wakes the loop, so that it comes to wait soon.
        QCoreApplication::postEvent(this, new QEvent(QEvent::User));
    }

    void forget() { m_pending = false; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::WindowActivate && watched == m_window && gdbQdf && gdbQdf->FileMoved())
            notice();
        return QObject::eventFilter(watched, event);
    }

private:
    static bool idle()
    {
        return QThread::currentThread()->loopLevel() <= 1 && !QApplication::activeModalWidget()
               && !QApplication::activePopupWidget() && db::Workspace::Level() == 0;
    }

    void tryOffer()
    {
        if (!m_pending || !m_window || !idle())
            return;
        m_pending = false;
        offer(*m_window, Occasion::Noticed);
    }

    QPointer<frmMain> m_window;
    bool m_pending = false;
};

QPointer<MovedBookWatch> &watch()
{
    static QPointer<MovedBookWatch> watch;
    return watch;
}

// What is known: the path names no file, or another file; and what is left of the book.
QString placeText(const QString &lost, db::PathState state)
{
    if (state == db::PathState::NoFile)
        return QStringLiteral("The file of this book is no longer where it was opened from:") + kCrLf + lost + kCrLf
               + kCrLf + QStringLiteral("It was deleted, renamed or moved, or its folder was, while the book was open.")
               + kCrLf + kCrLf
               + QStringLiteral("What you have entered is still in the open book, and you can save it to a file "
                                "now.");
    const QString replaced =
        QStringLiteral("The file of this book was replaced by another file while the book was open:") + kCrLf + lost
        + kCrLf + kCrLf;
    if (state == db::PathState::OtherFile)
        return replaced
               + QStringLiteral("What you have entered is still in the open book, and you can save it to a file "
                                "now.");
    return replaced
           + QStringLiteral("The other file was copied over the book's own file, so the parts of the book that had not "
                            "been read yet are gone, and nothing more is written to it. You can try to save what is "
                            "still open to a file now; if that fails, restore the book from a backup.");
}

QString questionText(const QString &lost, db::PathState state, Occasion occasion)
{
    QString text = placeText(lost, state) + kCrLf + kCrLf;
    switch (occasion) {
    case Occasion::Noticed:
        text += QStringLiteral("Do you want to save the book now?") + kCrLf;
        // An overwritten book takes no more writes: the user is not told to work on in it.
        if (state == db::PathState::Overwritten)
            return text + QStringLiteral("If you choose No, the book stays open, but no change to it can be saved; "
                                         "you will be asked again before it is closed.");
        return text + QStringLiteral("If you choose No, you can go on working in it; you will be asked again before it "
                                     "is closed.");
    case Occasion::BackUp:
        return text + QStringLiteral("The book can be backed up once it is saved to a file. Do you want to save it "
                                     "now?");
    case Occasion::Closing:
        break;
    }
    text += QStringLiteral("Do you want to save the book before it is closed?") + kCrLf;
    // Overwritten, the book's own file holds the other file now. Gone from its path, or with
    // another file there, the book's file may only have been moved, or deleted with all it held.
    if (state == db::PathState::Overwritten)
        return text + QStringLiteral("If you choose No, the book is closed without being saved, and the changes since it "
                                     "was opened will be lost, and so will the rest of the book, since the other "
                                     "file has taken its place: restore it from a backup.");
    return text + QStringLiteral("If you choose No, the book is closed without being saved, and the changes since "
                                 "it was opened will be lost, unless its file was only renamed or moved. If the file "
                                 "was deleted, the rest of the book is lost too: restore it from a backup.");
}

// The window's title says that the book's file is missing, or replaced, while the user works on.
void markTitle(frmMain &window)
{
    if (!gdbQdf)
        return;
    const db::PathState state = gdbQdf->PathNow();
    if (state == db::PathState::OpenFile)
        return;
    window.setWindowTitle(strAppTitle + QStringLiteral(" - ") + Qdf().FileTitle(gdbQdf->Name())
                          + (state == db::PathState::NoFile ? QStringLiteral(" (file missing)")
                                                            : QStringLiteral(" (file replaced)")));
}

// The user goes on without saving: not asked again until the book is backed up or closed.
bool decline(frmMain &window)
{
    g_declined = gdbQdf;
    markTitle(window);
    return false;
}

QString chooseTarget(frmMain &window, const QString &lost)
{
    // The book's own place while its folder is there, so that the copy can take the book's name.
    const QFileInfo info(lost);
    const QString folder = info.absoluteDir().exists() ? info.absolutePath() : ProgramFolder();
    FileRequest request;
    request.kind = FileRequest::Kind::Save;
    request.title = QStringLiteral("Save the Book As");
    request.path = QDir(folder).filePath(info.fileName());
    request.filter = strAppTitle + QStringLiteral(" files (*.cwl)");
    request.defaultSuffix = QStringLiteral("cwl");
    const QString chosen = FileChooser::choose(request, &window);
    QCoreApplication::processEvents();
    return chosen;
}

// Opens the saved copy through the engine, as every book is opened, and puts it in place of the
// lost file, in the pane and account the user was in. False when it could not be opened (the
// engine has said why).
bool goOnWithCopy(frmMain &window, const QString &target)
{
    WindowSwitch &windows = window.windowSwitch();
    const qint32 pane = windows.lngCurrWindow();
    const WindowParameters para = windows.windowPara(pane);
    std::shared_ptr<db::Database> copy;
    {
        BusyCursor busy;
        copy = Qdf().OpenQdf(target, QString::fromLatin1(kQdfAccessKey), FundOrderType, strCurrPassword);
    }
    if (!copy) {
        MessageBox::ask(QStringLiteral("The book was saved to:") + kCrLf + target + kCrLf
                            + QStringLiteral("but it could not be opened from there. Open it with File > Open."),
                        Msg::OkOnly, Msg::Exclamation, strAppTitle);
        return false;
    }
    SwapDataFile(window, std::move(copy));
    windows.ClearBackHistory();
    windows.GotoWindow(pane, para.para1, para.para2, para.para3, false);
    return true;
}

// The offer. Returns whether the book now has a file of its own; when closing, whether the close
// may go on (saved, or No).
bool offer(frmMain &window, Occasion occasion)
{
    if (watch())
        watch()->forget();
    if (g_offering || !gdbQdf || !gdbQdf->FileMoved())
        return true;
    g_offering = true;
    struct Done {
        ~Done() { g_offering = false; }
    } done;
    const QString lost = gdbQdf->Name();
    const db::PathState state = gdbQdf->PathNow();
    while (true) {
        const Msg::Answer answer =
            MessageBox::ask(questionText(lost, state, occasion),
                            occasion == Occasion::Closing ? Msg::YesNoCancel : Msg::YesNo, Msg::Exclamation,
                            strAppTitle);
        if (occasion == Occasion::Closing && answer == Msg::No)
            return true;
        if (answer != Msg::Yes)
            return decline(window);
        // What is pending goes into the copy, settled as File > Open settles it; a user who stays
        // with it keeps the book as it is.
        if (!LeavePendingRegisterEdit(window))
            return decline(window);
        const QString target = chooseTarget(window, lost);
        if (target.isEmpty())
            continue;
        if (!CommitPutOffSaves(window))
            return decline(window);
        QString reason;
        {
            BusyCursor busy;
            SaveSessionPlace();
            reason = SaveOpenBookAs(target);
        }
        if (reason.isEmpty()) {
            // A copy that cannot be opened is still saved: a close goes on.
            if (goOnWithCopy(window, target))
                return true;
            return occasion == Occasion::Closing || decline(window);
        }
        MessageBox::ask(QStringLiteral("The book could not be saved to:") + kCrLf + target + kCrLf + kCrLf
                            + QStringLiteral("The possible reasons are:") + kCrLf + reason,
                        Msg::OkOnly, Msg::Critical, strAppTitle);
    }
}

}  // namespace

void WatchForMovedBook(frmMain &window)
{
    if (!watch())
        watch() = new MovedBookWatch(window);
    db::SetFileMovedHandler([](const QString &path) {
        if (watch() && gdbQdf && gdbQdf->Name() == path)
            watch()->notice();
    });
}

void StopWatchingForMovedBook()
{
    db::SetFileMovedHandler({});
    delete watch();
}

QString SaveOpenBookAs(const QString &target)
{
    if (!gdbQdf)
        return QString();
    // Copied first under a name of its own beside the target, then put in place by the whole-file
    // writer, marked closed on the way, so that a failure leaves whatever was at target as it was.
    const QFileInfo info(target);
    const QString partial = info.absoluteDir().filePath(
        QStringLiteral(".%1.%2.saving").arg(info.fileName()).arg(QRandomGenerator::global()->generate64(), 0, 36));
    try {
        gdbQdf->CopyTo(partial, QdfKey(strCurrPassword));
    } catch (const std::exception &error) {
        return WriteFailureCause(error);
    }
    const std::error_code error = db::CopyWholeFile(partial, target, MarkDataFileCopyClosed);
    QFile::remove(partial);
    return error ? FileErrorReason(error, target) : QString();
}

bool OfferToSaveMovedBook(frmMain &window)
{
    return offer(window, Occasion::BackUp);
}

bool LetMovedBookClose(frmMain &window)
{
    return offer(window, Occasion::Closing);
}
