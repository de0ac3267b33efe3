#include "filechooser.h"

#include "messagebox.h"
#include "prepareddialog.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QPointer>

#include <utility>

namespace {

FileChooser::Handler &installedHandler()
{
    static FileChooser::Handler handler;
    return handler;
}

// Whether the dialog may give path back: for OpenOrCreate, a missing file only in a folder that
// exists and when the user agrees to create it.
bool mayReturn(const FileRequest &request, const QString &path)
{
    if (request.kind != FileRequest::Kind::OpenOrCreate)
        return true;
    const QFileInfo info(path);
    if (info.exists())
        return true;
    if (!info.absoluteDir().exists()) {
        MessageBox::ask(QDir::toNativeSeparators(info.absolutePath()) + QStringLiteral("\nThe folder does not exist.")
                            + QStringLiteral("\nCheck the name and try again."),
                        Msg::OkOnly, Msg::Exclamation, request.title);
        return false;
    }
    return MessageBox::ask(QDir::toNativeSeparators(info.absoluteFilePath()) + QStringLiteral("\nThis file does not exist.")
                               + QStringLiteral("\nDo you want to create it?"),
                           Msg::YesNo, Msg::Question, request.title)
        == Msg::Yes;
}

// The real dialog: for OpenOrCreate it asks before it closes on a new name, so that after No the
// user goes on in the dialog where they were.
class AskingFileDialog : public QFileDialog {
public:
    AskingFileDialog(const FileRequest &request, QWidget *owner)
        : QFileDialog(owner, request.title, request.path, request.filter), m_request(request)
    {
    }

    void accept() override
    {
        const QStringList files = selectedFiles();
        if (!files.isEmpty() && !mayReturn(m_request, files.first()))
            return;
        QFileDialog::accept();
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
