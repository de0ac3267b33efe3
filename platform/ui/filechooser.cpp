#include "filechooser.h"

#include <QApplication>
#include <QFileDialog>

#include <utility>

namespace {

FileChooser::Handler &installedHandler()
{
    static FileChooser::Handler handler;
    return handler;
}

QString showRealDialog(const FileRequest &request, QWidget *owner)
{
    if (!owner)
        owner = QApplication::activeWindow();
    QFileDialog dialog(owner, request.title, request.path, request.filter);
    switch (request.kind) {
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
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    return dialog.selectedFiles().first();
}

}  // namespace

QString FileChooser::choose(const FileRequest &request, QWidget *owner)
{
    if (const Handler &handler = installedHandler())
        return handler(request);
    return showRealDialog(request, owner);
}

FileChooser::Handler FileChooser::setHandler(Handler handler)
{
    return std::exchange(installedHandler(), std::move(handler));
}
