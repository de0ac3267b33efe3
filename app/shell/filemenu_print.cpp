// The File menu's Print and Print Setup: the report shown in the chart and report pane goes to
// the printer the user picks; Print Setup only sets the printer up for the next Print.
#include "shell/filemenu.h"

#include "shell/frmmain.h"
#include "shell/pane.h"

#include "ui/printerseam.h"

#include <QPrinter>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTextEdit>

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
        ReportToPrint(*report)->print(&printer);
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
