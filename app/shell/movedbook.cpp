#include "shell/movedbook.h"

#include "shell/filemenu.h"
#include "shell/frmbackup.h"
#include "shell/frmmain.h"
#include "shell/globals.h"
#include "shell/writefailure.h"

#include "clsqdf.h"
#include "db/database.h"
#include "db/wholefile.h"
#include "qdfpasswordkey.h"
#include "qdfschema.h"
#include "ui/busycursor.h"
#include "ui/filechooser.h"
#include "ui/messagebox.h"

#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QRandomGenerator>

namespace {

const QString kCrLf = QStringLiteral("\r\n");

// The window watched, and whether an offer is on its way or on the screen, so that a run of
// writes, or the activations that the offer's own boxes cause, bring one offer.
QPointer<frmMain> &watchedWindow()
{
    static QPointer<frmMain> window;
    return window;
}
bool g_offerQueued = false;
bool g_offering = false;

class ActivationWatch : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::WindowActivate && watched == watchedWindow() && !g_offering && gdbQdf
            && gdbQdf->FileMoved())
            queueOffer();
        return QObject::eventFilter(watched, event);
    }

public:
    static void queueOffer()
    {
        frmMain *window = watchedWindow();
        if (!window || g_offerQueued || g_offering)
            return;
        g_offerQueued = true;
        QMetaObject::invokeMethod(
            window,
            [] {
                g_offerQueued = false;
                if (frmMain *shown = watchedWindow())
                    OfferToSaveMovedBook(*shown);
            },
            Qt::QueuedConnection);
    }
};

QPointer<ActivationWatch> &activationWatch()
{
    static QPointer<ActivationWatch> watch;
    return watch;
}

QString chooseTarget(frmMain &window, const QString &lost)
{
    FileRequest request;
    request.kind = FileRequest::Kind::Save;
    request.title = QStringLiteral("Save the Book As");
    request.path = QDir(ProgramFolder()).filePath(QFileInfo(lost).fileName());
    request.filter = strAppTitle + QStringLiteral(" files (*.cwl)");
    request.defaultSuffix = QStringLiteral("cwl");
    const QString chosen = FileChooser::choose(request, &window);
    QCoreApplication::processEvents();
    return chosen;
}

// Opens the saved copy in place of the lost file. Its figures are the open book's, so the open's
// checks and recalculation are not needed; it is marked in use, as every open book is.
bool goOnWithCopy(frmMain &window, const QString &target)
{
    try {
        auto database = db::Database::Open(target, QdfKey(strCurrPassword), &QdfSchema());
        database->Execute(QStringLiteral("UPDATE CommonInfo SET CloseOK=False"));
        SwapDataFile(window, std::move(database));
        return true;
    } catch (const std::exception &error) {
        MessageBox::ask(QStringLiteral("The book was saved to:") + kCrLf + target + kCrLf
                            + QStringLiteral("but it could not be opened from there.") + kCrLf + kCrLf
                            + QStringLiteral("The possible reasons are:") + kCrLf + WriteFailureCause(error),
                        Msg::OkOnly, Msg::Critical, strAppTitle);
        return false;
    }
}

}  // namespace

void WatchForMovedBook(frmMain &window)
{
    watchedWindow() = &window;
    if (!activationWatch())
        activationWatch() = new ActivationWatch(&window);
    window.installEventFilter(activationWatch());
    db::SetFileMovedHandler([](const QString &) { ActivationWatch::queueOffer(); });
}

void StopWatchingForMovedBook()
{
    db::SetFileMovedHandler({});
    if (activationWatch())
        delete activationWatch();
    watchedWindow() = nullptr;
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
    if (g_offering || !gdbQdf || !gdbQdf->FileMoved())
        return true;
    g_offering = true;
    struct Done {
        ~Done() { g_offering = false; }
    } done;
    const QString lost = gdbQdf->Name();
    const QString question = QStringLiteral("The file of this book was deleted or moved while the book was open:")
                             + kCrLf + lost + kCrLf + kCrLf
                             + QStringLiteral("Everything you have entered is still in the open book, but it will be "
                                              "lost when the book is closed unless you save the book to another "
                                              "place now.")
                             + kCrLf + kCrLf + QStringLiteral("Do you want to save the book now?");
    while (true) {
        if (MessageBox::ask(question, Msg::YesNo, Msg::Exclamation, strAppTitle) != Msg::Yes)
            return false;
        const QString target = chooseTarget(window, lost);
        if (target.isEmpty())
            continue;
        QString reason;
        {
            BusyCursor busy;
            reason = SaveOpenBookAs(target);
        }
        if (reason.isEmpty())
            return goOnWithCopy(window, target);
        MessageBox::ask(QStringLiteral("The book could not be saved to:") + kCrLf + target + kCrLf + kCrLf
                            + QStringLiteral("The possible reasons are:") + kCrLf + reason,
                        Msg::OkOnly, Msg::Critical, strAppTitle);
    }
}
