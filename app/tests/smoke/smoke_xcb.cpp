// The smoke run: the program started as a person starts it, on a real X display (an Xvfb of the
// test's own, the xcb platform), on a small generated book (or a copy of the book that
// CWL_SMOKE_BOOK names, such as the sample). It visits every pane of the toolbar,
// enters a payment in a register and deletes it again by keys, and ends by File > Exit. Then the
// file must be closed normally, hold the rows it held before, and store the figures a full
// recalculation gives.
//
// The run is driven from inside: the test is the program (the same start routine as the
// program's main, the same objects) with a script that sends key and mouse events to the real
// windows with Qt Test. So each step waits for what it needs to see (a pane shown, a dialog
// open) instead of for a guessed time, a failure names the step and what was on the screen, and
// a dialog that nobody expected fails the run instead of hanging it. Pictures of the screen go
// under the build folder's pictures/ for a person to look at.
#include "bookdump.h"
#include "xvfbserver.h"

#include "bookgenerator.h"

#include "shell/frmmain.h"
#include "shell/globals.h"
#include "shell/startup.h"
#include "shell/titlestrip.h"
#include "shell/toolbar.h"

#include "clsqdf.h"
#include "db/database.h"
#include "db/recordset.h"
#include "plcommandbutton.h"
#include "qdfaccesskey.h"
#include "qdfenums.h"
#include "qdfschema.h"
#include "ui/singleinstancelock.h"
#include "variant/cwlerror.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <cstdio>
#include <functional>
#include <memory>

namespace {

constexpr int kScreenWidth = 1280;
constexpr int kScreenHeight = 900;
constexpr quint64 kBookSeed = 23;
constexpr int kBookSize = 300;
// Waits for what a step needs to see; far more than a slow machine takes.
constexpr int kStepTimeoutMs = 15000;
constexpr char kPayment[] = "12.34";
constexpr qint64 kPaymentTotal = 123400;   // ten-thousandths

// What changes in a book by opening and using it without changing a record: the account shown
// last is kept for the next start.
const QStringList kSessionColumns{QStringLiteral("CommonInfo.LastOpenedAccountNumber")};

// Where the run's time goes, in the test's log.
void logStep(const char *step)
{
    static QElapsedTimer clock;
    if (!clock.isValid())
        clock.start();
    std::fprintf(stderr, "smoke run: %s at %.1f s\n", step, clock.elapsed() / 1000.0);
}

QTemporaryDir *home()
{
    static QTemporaryDir dir;
    return &dir;
}

qint32 count(const QString &sql)
{
    return gdbQdf->OpenRecordset(sql)->Fields(0).toLong();
}

}  // namespace

class tst_SmokeXcb : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void startWorkAndExitByTheFileMenu();
    void bookIsClosedUnchangedAndBalanced();
    void cleanupTestCase();

private:
    // The script, run from the program's own message loop.
    void runScript();
    void startPaneShows();
    void toolbarVisitsEveryPane();
    void paymentEnteredAndDeletedByKeys();
    void exitByTheFileMenu();

    // A picture of the whole screen, as the X server has it.
    void picture(const QString &name);
    // Presses key (with modifiers) in the widget that has the focus, or in widget.
    void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier, QWidget *widget = nullptr);
    // The dialog that the next step is to open: answer runs on it once it shows (from the
    // message loop, since the step that opens it waits inside its own loop until it closes).
    void expectDialog(const QString &what, std::function<void(QWidget *)> answer);
    void watchDialogs();
    QString describe(QWidget *dialog) const;

    QString m_book;
    QStringList m_rowsBefore;
    std::unique_ptr<frmMain> m_window;
    int m_exitCode = -1;
    qint32 m_lastAccount = 0;   // the account whose register the run showed last
    bool m_ended = false;

    QTimer m_dialogWatch;
    QString m_expectedDialog;
    std::function<void(QWidget *)> m_answer;
    QPointer<QWidget> m_answered;   // goes when its answer has worked
    bool m_watching = false;
    QStringList m_unexpectedDialogs;
    int m_pictures = 0;
};

void tst_SmokeXcb::initTestCase()
{
    QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
    m_book = home()->filePath(QStringLiteral("Smoke Book.cwl"));
    // CWL_SMOKE_BOOK names a book to run on instead (the sample): a copy of it, as it is changed.
    if (const QString given = qEnvironmentVariable("CWL_SMOKE_BOOK"); !given.isEmpty()) {
        logStep("copying the book");
        QVERIFY2(QFile::copy(given, m_book), qPrintable(given));
        QVERIFY(QFile::setPermissions(m_book, QFile::ReadOwner | QFile::WriteOwner));
    } else {
        logStep("generating the book");
        generateBook(m_book, QString(), kBookSeed, kBookSize);
    }
    logStep("book ready");
    auto book = db::Database::Open(m_book, QByteArray(kQdfAccessKey), &QdfSchema());
    m_rowsBefore = DumpBookRows(*book, kSessionColumns);
    book->Close();
    QVERIFY(m_rowsBefore.size() > kBookSize);

    m_dialogWatch.setInterval(50);
    connect(&m_dialogWatch, &QTimer::timeout, this, &tst_SmokeXcb::watchDialogs);
}

void tst_SmokeXcb::startWorkAndExitByTheFileMenu()
{
    // The program's end quits its message loop; the test still wants to know it came.
    const frmMain::ProgramEnder programEnd = frmMain::setEndProgram({});
    frmMain::setEndProgram([this, programEnd] {
        m_ended = true;
        programEnd();
    });

    logStep("starting the program");
    m_window = StartProgram({QStringLiteral("Cwl"), m_book});
    logStep("program started");
    QVERIFY2(m_window, "the program ended before its message loop");
    m_dialogWatch.start();
    QTimer::singleShot(0, this, [this] {
        runScript();
        if (QTest::currentTestFailed()) {
            picture(QStringLiteral("failed"));
            QCoreApplication::exit(1);
        }
    });
    m_exitCode = QCoreApplication::exec();
    m_dialogWatch.stop();
    m_window.reset();
    frmMain::setEndProgram(programEnd);

    QCOMPARE(m_unexpectedDialogs, QStringList());
    QCOMPARE(m_exitCode, 0);
    QVERIFY(m_ended);
    QVERIFY2(!gdbQdf, "the data file is still open after the program ended");
}

void tst_SmokeXcb::bookIsClosedUnchangedAndBalanced()
{
    logStep("checking the book");
    QVERIFY2(!gdbQdf, "the program did not close the data file");
    std::shared_ptr<db::Database> book;
    try {
        book = db::Database::Open(m_book, QByteArray(kQdfAccessKey), &QdfSchema());
    } catch (const CwlError &error) {
        QFAIL(qPrintable(error.description()));
    }
    QVERIFY(book->OpenRecordset(QStringLiteral("SELECT CloseOK FROM CommonInfo"))->Fields(0).toBool());
    // The one change of a session: the account shown last, for the next start.
    QCOMPARE(book->OpenRecordset(QStringLiteral("SELECT LastOpenedAccountNumber FROM CommonInfo"))->Fields(0).toLong(),
             m_lastAccount);

    const QStringList rowsAfter = DumpBookRows(*book, kSessionColumns);
    QVERIFY2(rowsAfter == m_rowsBefore, qPrintable(DescribeRowChanges(m_rowsBefore, rowsAfter)));
    const QStringList recalculated = DumpBookRowsRecalculated(*book, qdfFTVOTByDate, kSessionColumns);
    QVERIFY2(recalculated == rowsAfter, qPrintable(DescribeRowChanges(rowsAfter, recalculated)));
    book->Close();
    logStep("book checked");
}

void tst_SmokeXcb::cleanupTestCase()
{
    // After a failed run the file may still be open; it is closed before the process ends.
    if (gdbQdf) {
        ReleaseGlobalRecordsets();
        Qdf().CloseQdf(gdbQdf.get());
        gdbQdf.reset();
    }
}

// ---- The script ----

void tst_SmokeXcb::runScript()
{
    const std::pair<const char *, void (tst_SmokeXcb::*)()> steps[] = {
        {"start pane", &tst_SmokeXcb::startPaneShows},
        {"toolbar panes", &tst_SmokeXcb::toolbarVisitsEveryPane},
        {"payment", &tst_SmokeXcb::paymentEnteredAndDeletedByKeys},
        {"exit", &tst_SmokeXcb::exitByTheFileMenu},
    };
    for (const auto &[name, step] : steps) {
        logStep(name);
        (this->*step)();
        if (QTest::currentTestFailed() || !m_unexpectedDialogs.isEmpty())
            return;
    }
}

void tst_SmokeXcb::startPaneShows()
{
    frmMain &window = *m_window;
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    // Home and its title at once, whatever the window system painted first.
    TitleStrip *strip = window.picToolbar();
    QVERIFY(strip->isVisible());
    QCOMPARE(window.windowSwitch().lngCurrWindow(), qint32(wtFinanceOfTheDay));
    QVERIFY(window.picWindow(wtFinanceOfTheDay)->isVisible());
    QCOMPARE(strip->lblTB(1)->text(), QStringLiteral("Home"));
    picture(QStringLiteral("start"));
}

void tst_SmokeXcb::toolbarVisitsEveryPane()
{
    frmMain &window = *m_window;
    Toolbar *toolbar = window.tlbToolbar();
    TitleStrip *strip = window.picToolbar();
    qint32 previous = window.windowSwitch().lngCurrWindow();
    for (const ToolbarButtonDef &def : Toolbar::ButtonDefs()) {
        if (def.window < 0)
            continue;
        QWidget *button = toolbar->widgetForAction(toolbar->Buttons(def.key));
        QVERIFY2(button && button->isVisible(), qPrintable(def.key));
        QTest::mouseClick(button, Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(window.windowSwitch().lngCurrWindow(), qint32(def.window), kStepTimeoutMs);
        QVERIFY2(window.picWindow(def.window)->isVisible(), qPrintable(def.key));
        QVERIFY(strip->isVisible());
        QVERIFY2(!strip->lblTB(1)->text().isEmpty(), qPrintable(def.key));
        if (def.window == wtAccountRegister) {
            // A register names its account and offers the others.
            QVERIFY(strip->lblTB(0)->isVisible());
            QVERIFY(strip->plcTB(0)->isVisible());
            QCOMPARE(strip->plcTB(0)->Caption(), QStringLiteral("&Others..."));
        }
        picture(def.key);
        previous = def.window;
    }

    // Back returns to the pane before the last.
    QWidget *back = toolbar->widgetForAction(toolbar->Buttons(QStringLiteral("Back")));
    QVERIFY(back->isEnabled());
    QTest::mouseClick(back, Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(window.windowSwitch().lngCurrWindow() != previous, kStepTimeoutMs);
}

void tst_SmokeXcb::paymentEnteredAndDeletedByKeys()
{
    frmMain &window = *m_window;
    Toolbar *toolbar = window.tlbToolbar();
    QTest::mouseClick(toolbar->widgetForAction(toolbar->Buttons(QStringLiteral("AccountRegister"))), Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(window.windowSwitch().lngCurrWindow(), qint32(wtAccountRegister), kStepTimeoutMs);
    QWidget *box = window.picWindow(wtAccountRegister);
    if (!(lngCurrBasicAccountType & qdfBATFund)) {
        // An investment account's register leads to its cash account.
        QPushButton *cash = nullptr;
        for (QPushButton *button : box->findChildren<QPushButton *>()) {
            if (button->isVisible() && button->text() == QLatin1String("Cash Account"))
                cash = button;
        }
        QVERIFY2(cash, "the investment register offers no cash account");
        QTest::mouseClick(cash, Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(lngCurrBasicAccountType & qdfBATFund, kStepTimeoutMs);
    }
    QVERIFY(window.picToolbar()->plcTB(0)->isVisible());
    QCOMPARE(window.picToolbar()->lblTB(1)->text(), strCurrAccountName);
    m_lastAccount = lngCurrAccountNumber;
    const QString payments = QStringLiteral("SELECT COUNT(*) FROM TransactionRecord WHERE AccountNumber = %1 "
                                            "AND TransactionType = %2 AND Total = %3")
                                 .arg(lngCurrAccountNumber)
                                 .arg(qdfTTDecrease)
                                 .arg(kPaymentTotal);
    const QString allRows = QStringLiteral("SELECT COUNT(*) FROM TransactionRecord");
    const qint32 rows = count(allRows);
    const qint32 paymentsBefore = count(payments);

    // A withdrawal by its activity's access key: Alt and the digit before its name.
    PLCommandButton *activity = nullptr;
    for (PLCommandButton *button : box->findChildren<PLCommandButton *>()) {
        if (button->objectName().startsWith(QLatin1String("plcARActivity")) && button->isVisible()
            && button->Caption().endsWith(QLatin1String(" Withdrawal"))) {
            activity = button;
        }
    }
    QVERIFY2(activity, "no activity button for a withdrawal");
    press(Qt::Key(Qt::Key_0 + activity->Caption().at(1).digitValue()), Qt::AltModifier, &window);
    QLineEdit *amount = box->findChild<QLineEdit *>(QStringLiteral("txtARTE5"));
    QVERIFY(amount);
    QTRY_VERIFY_WITH_TIMEOUT(amount->isVisible() && amount->isEnabled(), kStepTimeoutMs);
    // Past the fields the payment proposes (its date is today's) to the amount.
    for (int i = 0; i < 10 && QApplication::focusWidget() != amount; ++i)
        press(Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(amount));
    QTest::keyClicks(amount, QString::fromLatin1(kPayment));
    picture(QStringLiteral("payment-typed"));
    press(Qt::Key_Return);
    QTRY_COMPARE_WITH_TIMEOUT(count(payments), paymentsBefore + 1, kStepTimeoutMs);
    QCOMPARE(count(allRows), rows + 1);
    picture(QStringLiteral("payment-entered"));

    // The new payment is the row selected; Edit > Del deletes it once confirmed.
    expectDialog(QStringLiteral("the question before a delete"), [this](QWidget *dialog) {
        picture(QStringLiteral("delete-question"));
        QTest::keyClick(dialog, Qt::Key_Y);
    });
    press(Qt::Key_E, Qt::AltModifier, &window);
    QTRY_VERIFY_WITH_TIMEOUT(qobject_cast<QMenu *>(QApplication::activePopupWidget()), kStepTimeoutMs);
    picture(QStringLiteral("edit-menu"));
    QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_D);
    QTRY_COMPARE_WITH_TIMEOUT(count(payments), paymentsBefore, kStepTimeoutMs);
    QCOMPARE(count(allRows), rows);
    QVERIFY2(m_expectedDialog.isEmpty(), qPrintable(m_expectedDialog + QStringLiteral(" never showed")));
    picture(QStringLiteral("payment-deleted"));
}

void tst_SmokeXcb::exitByTheFileMenu()
{
    // The backup that closing offers is declined; the program ends without asking anything else.
    expectDialog(QStringLiteral("the backup offered on closing"), [this](QWidget *dialog) {
        QCOMPARE(dialog->objectName(), QStringLiteral("frmBackup"));
        picture(QStringLiteral("backup-offer"));
        QTest::keyClick(dialog, Qt::Key_Escape);
    });
    // The window is active again as after a click into it (with no window manager the focus
    // does not come back by itself when a dialog closes).
    m_window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
    press(Qt::Key_F, Qt::AltModifier, m_window.get());
    QTRY_VERIFY_WITH_TIMEOUT(qobject_cast<QMenu *>(QApplication::activePopupWidget()), kStepTimeoutMs);
    picture(QStringLiteral("file-menu"));
    QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_X);
    QTRY_VERIFY_WITH_TIMEOUT(m_ended, kStepTimeoutMs);
    QVERIFY2(m_expectedDialog.isEmpty(), qPrintable(m_expectedDialog + QStringLiteral(" never showed")));
}

// ---- Helpers ----

void tst_SmokeXcb::picture(const QString &name)
{
    // What the last events changed reaches the X server only once the window has painted.
    QTest::qWait(150);
    const QDir pictures(QStringLiteral(CWL_TEST_PICTURES_DIR));
    pictures.mkpath(QStringLiteral("."));
    const QString file = pictures.filePath(QStringLiteral("smoke-%1-%2.png").arg(++m_pictures, 2, 10, QLatin1Char('0')).arg(name));
    QGuiApplication::primaryScreen()->grabWindow(0).save(file);
}

void tst_SmokeXcb::press(Qt::Key key, Qt::KeyboardModifiers modifiers, QWidget *widget)
{
    QWidget *target = widget ? widget : QApplication::focusWidget();
    if (!target)
        target = m_window.get();
    QTest::keyClick(target, key, modifiers);
}

void tst_SmokeXcb::expectDialog(const QString &what, std::function<void(QWidget *)> answer)
{
    m_expectedDialog = what;
    m_answer = std::move(answer);
}

void tst_SmokeXcb::watchDialogs()
{
    // An answer or a picture lets events run, this timer's among them.
    if (m_watching)
        return;
    const QScopedValueRollback<bool> watching(m_watching, true);
    QWidget *dialog = QApplication::activeModalWidget();
    if (!dialog || !dialog->isVisible() || dialog == m_answered)
        return;
    if (!m_expectedDialog.isEmpty()) {
        m_expectedDialog.clear();
        m_answered = dialog;
        const auto answer = std::move(m_answer);
        m_answer = {};
        answer(dialog);
        return;
    }
    // Nobody is to answer it: the run fails, and the dialog goes so that the script can stop.
    m_unexpectedDialogs << describe(dialog);
    picture(QStringLiteral("unexpected-dialog"));
    if (auto *asDialog = qobject_cast<QDialog *>(dialog))
        asDialog->reject();
    else
        dialog->close();
}

QString tst_SmokeXcb::describe(QWidget *dialog) const
{
    QString text = dialog->windowTitle();
    if (auto *box = qobject_cast<QMessageBox *>(dialog))
        text += QStringLiteral(": ") + box->text();
    return text;
}

int main(int argc, char *argv[])
{
    // A display and a home of the run's own: nothing of the user's is read or written, and runs
    // side by side never meet.
    logStep("starting Xvfb");
    XvfbServer xvfb;
    if (!xvfb.start(kScreenWidth, kScreenHeight)) {
        std::fprintf(stderr, "smoke run: %s\n", qPrintable(xvfb.error()));
        return 1;
    }
    if (!home()->isValid()) {
        std::fprintf(stderr, "smoke run: no temporary folder\n");
        return 1;
    }
    const QByteArray folder = QFile::encodeName(home()->path());
    qputenv("DISPLAY", xvfb.display().toLatin1());
    qputenv("QT_QPA_PLATFORM", "xcb");
    qputenv("HOME", folder);
    qputenv("XDG_CONFIG_HOME", folder + "/config");
    qputenv("XDG_DATA_HOME", folder + "/data");
    qputenv("XDG_CACHE_HOME", folder + "/cache");
    qputenv("XDG_RUNTIME_DIR", folder);   // a temporary folder is the user's alone, as this must be
    // A step that hangs ends the run with the test's own report before ctest's time-out.
    qputenv("QTEST_FUNCTION_TIMEOUT", "90000");

    QApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("Tessivane"));
    QCoreApplication::setApplicationName(QStringLiteral("Coinwell"));
    SingleInstanceLock::setDefaultFolder(home()->path());
    SingleInstanceLock instanceLock;
    if (!instanceLock.tryLock()) {
        std::fprintf(stderr, "smoke run: the single-instance lock was refused\n");
        return 1;
    }
    tst_SmokeXcb test;
    return QTest::qExec(&test, argc, argv);
}

#include "smoke_xcb.moc"
