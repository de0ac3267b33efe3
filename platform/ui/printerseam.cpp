/*
 * Sends each request for a printer dialog to the installed handler or, when there is none, to the
 * Qt dialog. Both work on the same shared printer, so what one request sets up is there for the
 * next.
 */
#include "printerseam.h"

#include <QApplication>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrinter>

#include <utility>

namespace {

PrinterSeam::Handler &installedHandler()
{
    static PrinterSeam::Handler handler;
    return handler;
}

bool showRealDialog(const PrintRequest &request, QPrinter &printer, QWidget *owner)
{
    if (!owner)
        owner = QApplication::activeWindow();
    if (request.kind == PrintRequest::Kind::PageSetup) {
        QPageSetupDialog dialog(&printer, owner);
        return dialog.exec() == QDialog::Accepted;
    }
    QPrintDialog dialog(&printer, owner);
    QAbstractPrintDialog::PrintDialogOptions options = dialog.options();
    options.setFlag(QAbstractPrintDialog::PrintSelection, request.selectionChosen);
    options.setFlag(QAbstractPrintDialog::PrintPageRange, request.pageNumbersOffered);
    dialog.setOptions(options);
    // The shared printer may still hold the range of an earlier print, so it is set anew each
    // time: Selection when selectionChosen is true, else AllPages.
    printer.setPrintRange(request.selectionChosen ? QPrinter::Selection : QPrinter::AllPages);
    return dialog.exec() == QDialog::Accepted;
}

}  // namespace

bool PrinterSeam::choose(const PrintRequest &request, QWidget *owner)
{
    if (const Handler &handler = installedHandler())
        return handler(request, printer());
    return showRealDialog(request, printer(), owner);
}

QPrinter &PrinterSeam::printer()
{
    // Created on first use, since a printer needs the application object, and deleted with
    // that object rather than after it.
    static QPrinter *shared = nullptr;
    if (!shared) {
        shared = new QPrinter(QPrinter::HighResolution);
        // The lambda can use shared without a capture because it is static. Resetting it to null
        // makes a later call create a new printer instead of returning a deleted one.
        qAddPostRoutine([] {
            delete shared;
            shared = nullptr;
        });
    }
    return *shared;
}

PrinterSeam::Handler PrinterSeam::setHandler(Handler handler)
{
    return std::exchange(installedHandler(), std::move(handler));
}
