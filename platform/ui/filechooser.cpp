#include "filechooser.h"

#include "messagebox.h"
#include "prepareddialog.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>

#include <unistd.h>

#include <utility>

namespace {

FileChooser::Handler &installedHandler()
{
    static FileChooser::Handler handler;
    return handler;
}

// A new name that the folder's file system refuses as too long (its names are counted in bytes,
// which a letter outside plain ASCII takes two to four of): told, and true. False when the name
// fits or the folder cannot tell.
bool refusedAsTooLong(const FileRequest &request, const QFileInfo &info)
{
    const qsizetype bytes = QFile::encodeName(info.fileName()).size();
    const long longest = ::pathconf(QFile::encodeName(info.absolutePath()).constData(), _PC_NAME_MAX);
    if (longest < 0 || bytes <= longest)
        return false;
    MessageBox::ask(QStringLiteral("The file name is too long. A file name in this folder can be at most %1 bytes "
                                   "long (a plain letter or digit takes one byte, an accented letter or another "
                                   "character two to four), and this one is %2 bytes long.")
                            .arg(longest)
                            .arg(bytes)
                        + QStringLiteral("\nChoose a shorter name."),
                    Msg::OkOnly, Msg::Exclamation, request.title);
    return true;
}

// Whether the dialog may give path back: a new name only when its file system takes it, and for
// OpenOrCreate, a missing file only in a folder that exists and when the user agrees to create it.
bool mayReturn(const FileRequest &request, const QString &path)
{
    if (request.kind != FileRequest::Kind::OpenOrCreate && request.kind != FileRequest::Kind::Save)
        return true;
    const QFileInfo info(path);
    if (info.exists())
        return true;
    if (request.kind == FileRequest::Kind::Save)
        return !refusedAsTooLong(request, info);
    if (!info.absoluteDir().exists()) {
        MessageBox::ask(QDir::toNativeSeparators(info.absolutePath()) + QStringLiteral("\nThe folder does not exist.")
                            + QStringLiteral("\nCheck the name and try again."),
                        Msg::OkOnly, Msg::Exclamation, request.title);
        return false;
    }
    if (refusedAsTooLong(request, info))
        return false;
    return MessageBox::ask(QDir::toNativeSeparators(info.absoluteFilePath()) + QStringLiteral("\nThis file does not exist.")
                               + QStringLiteral("\nDo you want to create it?"),
                           Msg::YesNo, Msg::Question, request.title)
        == Msg::Yes;
}

// The real dialog: for OpenOrCreate it asks before it closes on a new name, so that after No the
// user goes on in the dialog where they were.
//
// A typed name longer than the file system takes greys the dialog's own button, and the dialog
// would pass over it without a word: Return in the name box tells why instead.
class AskingFileDialog : public QFileDialog {
public:
    AskingFileDialog(const FileRequest &request, QWidget *owner)
        : QFileDialog(owner, request.title, request.path, request.filter), m_request(request)
    {
    }

    // Once the dialog has its widgets (they are made for a dialog of our own only).
    void watchNameBox()
    {
        if (auto *name = findChild<QLineEdit *>(QStringLiteral("fileNameEdit")))
            name->installEventFilter(this);
    }

    void accept() override
    {
        const QStringList files = selectedFiles();
        if (!files.isEmpty() && !mayReturn(m_request, files.first()))
            return;
        QFileDialog::accept();
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::KeyPress && qobject_cast<QLineEdit *>(watched)) {
            const int key = static_cast<QKeyEvent *>(event)->key();
            const bool newName = m_request.kind == FileRequest::Kind::OpenOrCreate
                                 || m_request.kind == FileRequest::Kind::Save;
            if ((key == Qt::Key_Return || key == Qt::Key_Enter) && newName
                && !static_cast<QLineEdit *>(watched)->text().isEmpty()) {
                const QStringList files = selectedFiles();
                if (!files.isEmpty()) {
                    const QFileInfo info(files.first());
                    if (!info.exists() && info.absoluteDir().exists() && refusedAsTooLong(m_request, info))
                        return true;
                }
            }
        }
        return QFileDialog::eventFilter(watched, event);
    }

private:
    FileRequest m_request;
};

QString showRealDialog(const FileRequest &request, QWidget *owner)
{
    if (!owner)
        owner = QApplication::activeWindow();
    AskingFileDialog dialog(request, owner);
    switch (request.kind) {
    case FileRequest::Kind::OpenOrCreate:
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        dialog.setFileMode(QFileDialog::AnyFile);
        // A platform's own dialog would close before the question; ours stays open after No.
        dialog.setOption(QFileDialog::DontUseNativeDialog, true);
        break;
    case FileRequest::Kind::Open:
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        dialog.setFileMode(QFileDialog::ExistingFile);
        break;
    case FileRequest::Kind::Save:
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setFileMode(QFileDialog::AnyFile);
        dialog.setOption(QFileDialog::DontConfirmOverwrite, !request.confirmOverwrite);
        break;
    case FileRequest::Kind::Folder:
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        dialog.setFileMode(QFileDialog::Directory);
        dialog.setOption(QFileDialog::ShowDirsOnly, true);
        break;
    }
    if (!request.defaultSuffix.isEmpty())
        dialog.setDefaultSuffix(request.defaultSuffix);
    dialog.watchNameBox();
    const QPointer<QWidget> window = owner ? owner->window() : nullptr;
    const QPointer<QWidget> opener = QApplication::focusWidget();
    const int result = dialog.exec();
    ReturnActivationTo(window, opener);
    if (result != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    return dialog.selectedFiles().first();
}

}  // namespace

QString FileChooser::choose(const FileRequest &request, QWidget *owner)
{
    const Handler &handler = installedHandler();
    if (!handler)
        return showRealDialog(request, owner);
    // A scripted dialog picks the names; the question about a new name is still asked, and No
    // shows the dialog again at that name.
    FileRequest again = request;
    for (;;) {
        const QString path = handler(again);
        if (path.isEmpty() || mayReturn(again, path))
            return path;
        again.path = path;
    }
}

FileChooser::Handler FileChooser::setHandler(Handler handler)
{
    return std::exchange(installedHandler(), std::move(handler));
}
