// File > Print and Print Setup: the report shown (or its selection) goes to the printer the user
// accepted, set up as Print Setup left it; printed into a file, it is written whole or not at all.
// The printer dialogs are answered through the printer seam, which prints into PDF files.
#include "tst_frmmain_fixture.h"

#include "shell/filemenu.h"

#include "db/diskfull.h"
#include "ui/menuitem.h"
#include "ui/printerseam.h"
#include "ui/scopedseam.h"

#include <QPageLayout>
#include <QPrinter>
#include <QProcess>
#include <QScopeGuard>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>

#include <csignal>
#include <sys/resource.h>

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
    void printToFileThatCannotBeWrittenIsToldAndLeavesNothing_data();
    void printToFileThatCannotBeWrittenIsToldAndLeavesNothing();

private:
    QString pdfPath() const { return env.filePath(QStringLiteral("report.pdf")); }

    static bool run(const QString &program, const QStringList &arguments)
    {
        return QProcess::execute(program, arguments) == 0;
    }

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
    QCOMPARE(PrinterSeam::printer().outputFileName(), pdfPath());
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

// The file printed into cannot be written: the disk is full, the folder refuses new files, a
// small disk has too little room, or the printer itself writes nothing. One message names the file
// and the cause, and the folder holds what it held before: a print there earlier is kept whole, and
// no empty or cut-short file is left.
void TestFileMenuPrint::printToFileThatCannotBeWrittenIsToldAndLeavesNothing_data()
{
    // hook: the test hook fills the disk; readonly, small: a disk of its own; nothing: no file of
    // the process may grow while it prints, so the printer's output stays empty
    QTest::addColumn<QString>("disk");
    QTest::addColumn<bool>("printedBefore");
    QTest::addColumn<QString>("cause");
    QTest::newRow("full disk") << QStringLiteral("hook") << true << QStringLiteral("Insufficient disk space.");
    QTest::newRow("folder that refuses the file") << QStringLiteral("readonly") << false
                                                  << QStringLiteral("The disk is write-protected.");
    QTest::newRow("small disk") << QStringLiteral("small") << true << QStringLiteral("Insufficient disk space.");
    QTest::newRow("printer that writes nothing") << QStringLiteral("nothing") << false
                                                 << QStringLiteral("Input/output error");
    QTest::newRow("printer that writes nothing over an earlier print") << QStringLiteral("nothing") << true
                                                                       << QStringLiteral("Input/output error");
}

void TestFileMenuPrint::printToFileThatCannotBeWrittenIsToldAndLeavesNothing()
{
    QFETCH(QString, disk);
    QFETCH(bool, printedBefore);
    QFETCH(QString, cause);
    const QString folder = env.filePath(QStringLiteral("prints"));
    QVERIFY(QDir().mkpath(folder));
    const QString target = folder + QStringLiteral("/report.pdf");
    const bool ownDisk = disk == QStringLiteral("readonly") || disk == QStringLiteral("small");
    if (ownDisk && !run(QStringLiteral("mount"), {QStringLiteral("-t"), QStringLiteral("tmpfs"), QStringLiteral("-o"),
                                                   QStringLiteral("size=64k"), QStringLiteral("tmpfs"), folder}))
        QSKIP("a disk of its own for the folder needs the right to mount one");
    const auto unmount = qScopeGuard([&] {
        if (ownDisk)
            run(QStringLiteral("umount"), {folder});
        QDir(folder).removeRecursively();
    });
    if (printedBefore) {
        QFile earlier(target);
        QVERIFY(earlier.open(QIODevice::WriteOnly));
        earlier.write("the print before");
    }
    if (disk == QStringLiteral("readonly")) {
        QVERIFY(run(QStringLiteral("mount"), {QStringLiteral("-o"), QStringLiteral("remount,ro"), folder}));
    } else if (disk == QStringLiteral("small")) {
        // All the room but a little taken: far less than the report's file needs.
        QFile filler(folder + QStringLiteral("/filler"));
        QVERIFY(filler.open(QIODevice::WriteOnly));
        while (filler.write(QByteArray(1024, 'x')) == 1024 && filler.flush()) {
        }
        filler.close();
        QVERIFY(filler.resize(filler.size() - 4096));
    }
    const QStringList before = QDir(folder).entryList(QDir::Files | QDir::Hidden);

    showReport(400);
    ScopedSeam<PrinterSeam> dialog([&](const PrintRequest &, QPrinter &printer) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(target);
        return true;
    });
    MessageBoxScript boxes;
    if (disk == QStringLiteral("hook"))
        db::TestHooks::fillDiskAt(1);
    struct rlimit fileSize {};
    QVERIFY(::getrlimit(RLIMIT_FSIZE, &fileSize) == 0);
    if (disk == QStringLiteral("nothing")) {
        ::signal(SIGXFSZ, SIG_IGN);   // a write past the limit fails instead of ending the process
        const struct rlimit none {0, fileSize.rlim_max};
        QVERIFY(::setrlimit(RLIMIT_FSIZE, &none) == 0);
    }
    mnuFilePrint_Click(*window);
    QVERIFY(::setrlimit(RLIMIT_FSIZE, &fileSize) == 0);
    db::TestHooks::failFileWriteAt(0);

    QCOMPARE(boxes.asked().size(), 1);
    QCOMPARE(boxes.lastText(), QStringLiteral("Cannot print the report to \"") + target + QStringLiteral("\": ") + cause);
    QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden), before);
    QFile kept(target);
    QCOMPARE(kept.open(QIODevice::ReadOnly), printedBefore);
    if (printedBefore)
        QCOMPARE(kept.readAll(), QByteArray("the print before"));
    QCOMPARE(PrinterSeam::printer().outputFileName(), target);
}

QTEST_MAIN(TestFileMenuPrint)
#include "tst_filemenu_print.moc"
