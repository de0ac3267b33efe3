// The File menu's Print and Print Setup: the report shown in the chart and report pane goes to
// the printer the user picks; Print Setup only sets the printer up for the next Print. Printed
// into a file, the report is written whole or not at all, as every file the program writes.
#include "shell/filemenu.h"

#include "shell/frmmain.h"
#include "shell/globals.h"
#include "shell/pane.h"
#include "shell/writefailure.h"

#include "db/wholefile.h"
#include "ui/busycursor.h"
#include "ui/messagebox.h"
#include "ui/printerseam.h"

#include <QFile>
#include <QPrinter>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTextEdit>

#include <cerrno>
#include <sys/mman.h>
#include <unistd.h>

namespace {

// Prints document into the file the printer is set to print to. The printer makes the file in
// memory, where it cannot fail half way, and the whole-file writer puts it on the disk: a full
// disk or a folder that refuses the file leaves no empty or cut-short file, and its error is
// returned. The printer keeps the name of its file for the next Print.
std::error_code printToFile(const QTextDocument &document, QPrinter &printer)
{
    const QString target = printer.outputFileName();
    const int memory = ::memfd_create("print", MFD_CLOEXEC);
    if (memory < 0)
        return std::error_code(errno, std::generic_category());
    printer.setOutputFileName(QStringLiteral("/proc/self/fd/%1").arg(memory));
    document.print(&printer);
    printer.setOutputFileName(target);
    QByteArray content;
    {
        QFile printed;
        if (printed.open(memory, QIODevice::ReadOnly, QFileDevice::DontCloseHandle))
            content = printed.readAll();
    }
    ::close(memory);
    // A printer that could not start leaves nothing; no empty file is made of it.
    if (content.isEmpty())
        return std::make_error_code(std::errc::io_error);
    return db::WriteWholeFile(target, content);
}

}  // namespace

QTextEdit *ReportTextBox(const frmMain &window)
{
    // Only while the pane shows its definition as a report, not as a chart.
    QWidget *box = window.picWindow(wtChartReportDetails);
    QTextEdit *report = box ? box->findChild<QTextEdit *>(QStringLiteral("rtfCRD0")) : nullptr;
    return report && report->isVisibleTo(box) ? report : nullptr;
}

std::unique_ptr<QTextDocument> ReportToPrint(const QTextEdit &report)
{
    const QTextCursor selection = report.textCursor();
    if (!selection.hasSelection())
        return std::unique_ptr<QTextDocument>(report.document()->clone());
    auto document = std::make_unique<QTextDocument>();
    document->setDefaultFont(report.document()->defaultFont());
    QTextCursor(document.get()).insertFragment(selection.selection());
    return document;
}

void mnuFilePrint_Click(frmMain &window)
{
    QTextEdit *report = ReportTextBox(window);
    if (!report)
        return;
    PrintRequest request;
    request.kind = PrintRequest::Kind::Print;
    request.pageNumbersOffered = false;
    request.selectionChosen = report->textCursor().hasSelection();
    try {
        if (!PrinterSeam::choose(request, &window))
            return;
        QPrinter &printer = PrinterSeam::printer();
        // Only the printer is taken from the dialog; what to print is the report's own choice.
        printer.setPrintRange(QPrinter::AllPages);
        printer.setFromTo(0, 0);
        const std::unique_ptr<QTextDocument> document = ReportToPrint(*report);
        if (printer.outputFileName().isEmpty()) {
            document->print(&printer);
            return;
        }
        std::error_code failure;
        {
            BusyCursor busy;
            failure = printToFile(*document, printer);
        }
        if (failure) {
            const QString target = printer.outputFileName();
            MessageBox::ask(QStringLiteral("Cannot print the report to \"") + target + QStringLiteral("\": ")
                                + FileErrorReason(failure, target),
                            Msg::OkOnly, Msg::Critical, strAppTitle);
        }
    } catch (const std::exception &error) {
        qWarning("File menu: printing stopped: %s", error.what());
    }
}

void mnuFilePrintSetup_Click(frmMain &window)
{
    PrintRequest request;
    request.kind = PrintRequest::Kind::PageSetup;
    try {
        PrinterSeam::choose(request, &window);
    } catch (const std::exception &error) {
        qWarning("File menu: print setup stopped: %s", error.what());
    }
}
