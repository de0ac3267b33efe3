// File > Print and Print Setup: the report shown (or its selection) goes to the printer the user
// accepted, set up as Print Setup left it. The printer dialogs are answered through the printer
// seam, which prints into PDF files.
#include "tst_frmmain_fixture.h"

#include "shell/filemenu.h"

#include "ui/menuitem.h"
#include "ui/printerseam.h"
#include "ui/scopedseam.h"

#include <QPageLayout>
#include <QPrinter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>

class TestFileMenuPrint : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { env.setUp(); }
    void cleanupTestCase() { env.tearDown(); }
    void init()
    {
        env.reset();
        window = std::make_unique<frmMain>();
        window->Form_Load();
        ConnectFileMenu(*window);
        requests.clear();
        QFile::remove(pdfPath());
    }
    void cleanup() { window.reset(); }

    void printsWholeReportOrOnlyItsSelection_data();
    void printsWholeReportOrOnlyItsSelection();
    void cancelledPrintDialogPrintsNothing();
    void printSetupIsWhatPrintStartsWith();
    void printWithoutShownReportAsksNothing();

private:
    QString pdfPath() const { return env.filePath(QStringLiteral("report.pdf")); }

    // The chart and report pane's report box with lineCount numbered lines.
    QTextEdit *showReport(int lineCount)
    {
        // The chart and report pane's own box when it is there, else one standing in for it.
        QWidget *box = window->picWindow(wtChartReportDetails);
        auto *report = box->findChild<QTextEdit *>(QStringLiteral("rtfCRD0"));
        if (!report) {
            report = new QTextEdit(box);
            report->setObjectName(QStringLiteral("rtfCRD0"));
        }
        report->show();
        QStringList lines;
        for (int n = 1; n <= lineCount; ++n)
            lines << QStringLiteral("Report line %1").arg(n);
        report->setPlainText(lines.join(QLatin1Char('\n')));
        return report;
    }

    // A printer dialog that records what it was asked and prints into the PDF file.
    PrinterSeam::Handler acceptingDialog(bool accept = true)
    {
        return [this, accept](const PrintRequest &request, QPrinter &printer) {
            requests.append(request);
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(pdfPath());
            return accept;
        };
    }

    // Page objects of the PDF that was printed (0 when nothing was).
    int printedPages() const
    {
        QFile pdf(pdfPath());
        if (!pdf.open(QIODevice::ReadOnly))
            return 0;
        const QByteArray content = pdf.readAll();
        return static_cast<int>(content.count("/Type /Page\n") + content.count("/Type /Page\r")
                                + content.count("/Type /Page/") + content.count("/Type /Page "));
    }

    FrmMainEnvironment env;
    std::unique_ptr<frmMain> window;
    QList<PrintRequest> requests;
};

void TestFileMenuPrint::printsWholeReportOrOnlyItsSelection_data()
{
    QTest::addColumn<int>("selectFrom");   // the first selected line; 0 for no selection
    QTest::addColumn<int>("selectLines");
    QTest::addColumn<QString>("printed");
    QTest::addColumn<bool>("manyPages");
    QTest::newRow("no selection") << 0 << 0 << QString() << true;
    QTest::newRow("two lines selected") << 10 << 2 << QStringLiteral("Report line 10\nReport line 11") << false;
}

void TestFileMenuPrint::printsWholeReportOrOnlyItsSelection()
{
    QFETCH(int, selectFrom);
    QFETCH(int, selectLines);
    QFETCH(QString, printed);
    QFETCH(bool, manyPages);
    QTextEdit *report = showReport(400);
    if (selectFrom > 0) {
        QTextCursor cursor(report->document()->findBlockByNumber(selectFrom - 1));
        cursor.movePosition(QTextCursor::NextBlock, QTextCursor::KeepAnchor, selectLines - 1);
        cursor.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
        report->setTextCursor(cursor);
    }
    ScopedSeam<PrinterSeam> dialog(acceptingDialog());
    mnuFilePrint_Click(*window);

    QCOMPARE(requests.size(), 1);
    QCOMPARE(requests.first().kind, PrintRequest::Kind::Print);
    QCOMPARE(requests.first().selectionChosen, selectFrom > 0);
    QCOMPARE(requests.first().pageNumbersOffered, false);
    const QString expected = printed.isEmpty() ? report->toPlainText() : printed;
    QCOMPARE(ReportToPrint(*report)->toPlainText(), expected);
    const int pages = printedPages();
    QVERIFY2(pages >= 1, "nothing was printed");
    QCOMPARE(pages > 1, manyPages);
}

void TestFileMenuPrint::cancelledPrintDialogPrintsNothing()
{
    showReport(3);
    ScopedSeam<PrinterSeam> dialog(acceptingDialog(false));
    mnuFilePrint_Click(*window);
    QCOMPARE(requests.size(), 1);
    QCOMPARE(QFile::exists(pdfPath()), false);
}

void TestFileMenuPrint::printSetupIsWhatPrintStartsWith()
{
    showReport(3);
    QPageLayout::Orientation orientationAtPrint = QPageLayout::Portrait;
    ScopedSeam<PrinterSeam> dialog([&](const PrintRequest &request, QPrinter &printer) {
        requests.append(request);
        if (request.kind == PrintRequest::Kind::PageSetup) {
            printer.setPageOrientation(QPageLayout::Landscape);
            return true;
        }
        orientationAtPrint = printer.pageLayout().orientation();
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdfPath());
        return true;
    });
    window->menuItem(QStringLiteral("mnuFilePrintSetup"))->trigger();
    QCOMPARE(QFile::exists(pdfPath()), false);
    mnuFilePrint_Click(*window);

    QCOMPARE(requests.size(), 2);
    QCOMPARE(requests.first().kind, PrintRequest::Kind::PageSetup);
    QCOMPARE(orientationAtPrint, QPageLayout::Landscape);
    QCOMPARE(printedPages(), 1);
    PrinterSeam::printer().setPageOrientation(QPageLayout::Portrait);
}

void TestFileMenuPrint::printWithoutShownReportAsksNothing()
{
    ScopedSeam<PrinterSeam> dialog(acceptingDialog());
    mnuFilePrint_Click(*window);
    QCOMPARE(requests.size(), 0);
    QCOMPARE(QFile::exists(pdfPath()), false);
}

QTEST_MAIN(TestFileMenuPrint)
#include "tst_filemenu_print.moc"
