// The split editor's Done when the split cannot be written: the disk full, or the program killed
// while Done writes. The user is told once, with the cause; the file's transactions stay as they
// were; the working lines left behind join no other transaction; and the next open, also of a
// backup, removes them and their backup. The editor's Cancel on a full disk ends quietly. The
// kill cases run this binary again as the program, in a child process that the file level fault
// hook ends.
#include "diskfullcheck.h"
#include "masterdialogfixture.h"
#include "registerwindowfixture.h"

#include "register/registercommandmenu.h"
#include "shell/currentaccount.h"
#include "shell/frmbackup.h"
#include "transactiondialog/frmsplittransaction.h"

#include "qdfaccesskey.h"
#include "qdfschema.h"
#include "ui/menuitem.h"
#include "ui/messageboxscript.h"
#include "ui/settingsstore.h"

#include <QApplication>
#include <QProcess>
#include <QTest>

#include <cstdio>
#include <functional>

using namespace RegisterFile;
using MasterDialogTest::DialogDriver;

namespace {

const char kChildFile[] = "CWL_SPLITDONE_CHILD_FILE";
const char kChildParent[] = "CWL_SPLITDONE_CHILD_PARENT";   // the split's record number
const char kChildKill[] = "CWL_SPLITDONE_CHILD_KILL";       // "at Done" or "as the editor closes"

// The file's transactions and split links, the split editor's working rows left out.
QStringList committedRows(db::Database &database)
{
    QStringList rows;
    for (const QString &sql :
         {QStringLiteral("SELECT * FROM TransactionRecord WHERE TransactionRecordType NOT IN (32, 64) "
                         "ORDER BY TransactionRecordNumber"),
          QStringLiteral("SELECT * FROM SplitTransactionInfo ORDER BY SplitTransactionRecordNumber")}) {
        std::unique_ptr<db::Recordset> rs = database.OpenRecordset(sql);
        for (; !rs->AtEOF(); rs->MoveNext()) {
            QStringList fields;
            for (int i = 0; i < rs->FieldCount(); ++i)
                fields << rs->Fields(i).debugString();
            rows << fields.join(QLatin1Char('|'));
        }
    }
    return rows;
}

qint32 rowsOfType(db::Database &database, qint32 recordType)
{
    std::unique_ptr<db::Recordset> rs = database.OpenRecordset(
        QStringLiteral("SELECT COUNT(*) FROM TransactionRecord WHERE TransactionRecordType=?"),
        {Variant::fromLong(recordType)});
    return rs->Fields(0).toLong();
}

// The next start: the file, left in use, is offered the repair, which the user accepts.
struct Reopened {
    int questions = 0;
    qint32 working = -1;
    qint32 backup = -1;
    QStringList committed;
};

Reopened reopenWithRepair(const QString &path)
{
    Reopened result;
    MessageBoxScript script;
    script.answer(Msg::Yes);
    std::shared_ptr<db::Database> database = Qdf().OpenQdf(path, QString::fromLatin1(kQdfAccessKey));
    result.questions = static_cast<int>(script.asked().size());
    if (database) {
        result.working = rowsOfType(*database, qdfTRTTempSplit);
        result.backup = rowsOfType(*database, qdfTRTSaveTempSplit);
        result.committed = committedRows(*database);
        Qdf().CloseQdf(database.get());
    }
    return result;
}

// The program in the child: the register of the checking account, Split on the split
// transaction, and Done in the editor with the kill armed. Returns only when no kill came.
int runChild(const QString &path)
{
    QTemporaryDir home;
    SettingsStore::setFile(home.filePath(QStringLiteral("settings.ini")));
    SettingsStore::write(QStringLiteral("General"), QStringLiteral("RemindToBackupOnClose"), QStringLiteral("False"));
    InitGlobalVariables();
    Clock::setForTests(QDateTime(QDate(2026, 3, 20), QTime(9, 0)));   // the book's days are shown
    gdbQdf = Qdf().OpenQdf(path, QString::fromLatin1(kQdfAccessKey));
    if (!gdbQdf)
        return 2;
    SetGlobalRecordsets(true);
    ReadPerFileConstants();
    strAppTitle = QStringLiteral("Coinwell");
    SetCurrentAccount(0, false);
    MessageBoxScript boxes;   // no box may wait for a person

    frmMain window;
    window.Form_Load();
    window.setGeometry(0, 0, 1280, 900);
    window.show();
    window.windowSwitch().GotoWindow(wtAccountRegister, Variant::fromLong(Checking), Variant::null(), Variant::null(),
                                     false);
    Grid *grid = dynamic_cast<RegisterPane *>(window.pane(wtAccountRegister))->msgAR(0);
    const qint32 parent = qEnvironmentVariableIntValue(kChildParent);
    for (int r = grid->FixedRows(); r < grid->Rows() - 1; ++r) {
        if (grid->RowData(r) == parent)
            grid->setRow(r);
    }
    if (grid->RowData(grid->Row()) != parent)
        return 4;

    const bool atDone = qEnvironmentVariable(kChildKill) == QStringLiteral("at Done");
    DialogDriver driver(QStringLiteral("frmSplitTransaction"), [&](QDialog *d) {
        auto *editor = qobject_cast<frmSplitTransaction *>(d);
        if (atDone) {
            db::TestHooks::failFileWriteAt(1, db::TestHooks::FileFault::Kill);
        } else {
            // The first write after the editor has closed: the split itself.
            QObject::connect(editor, &QDialog::finished, editor,
                             [] { db::TestHooks::failFileWriteAt(1, db::TestHooks::FileFault::Kill); });
        }
        editor->cmdDone->click();
    });
    std::fputs("ready\n", stdout);
    std::fflush(stdout);
    window.menuItem(QStringLiteral("mnuARE"), RegisterCommandMenu::itemSplit)->trigger();
    return driver.shown ? 0 : 5;
}

enum class WayIn { SavedRowMenu, EditMenu, EditCategoryList };

// The category and amount of each line of a split, in entry order.
QStringList linesOf(db::Database &database, qint32 parent)
{
    QStringList lines;
    std::unique_ptr<db::Recordset> rs = database.OpenRecordset(
        QStringLiteral("SELECT T.CategoryNumber, T.Total FROM SplitTransactionInfo AS S JOIN TransactionRecord AS T "
                       "ON T.TransactionRecordNumber=S.SplitTransactionRecordNumber "
                       "WHERE S.TransactionRecordNumber=? ORDER BY T.TransactionRecordNumber"),
        {Variant::fromLong(parent)});
    for (; !rs->AtEOF(); rs->MoveNext())
        lines << QString::number(rs->Fields(0).toLong()) + QLatin1Char(' ')
                     + rs->CurrencyField(QStringLiteral("Total")).toString();
    return lines;
}

int linesShown(const frmSplitTransaction *editor)
{
    return editor->msgTransactionView->Rows() - editor->msgTransactionView->FixedRows() - 1;
}

enum class EditorEnd { Cancel, Escape, CloseBox };

}  // namespace

class tst_SplitDoneFaults : public QObject, public RegisterWindowFixture {
    Q_OBJECT

private slots:
    void initTestCase() { RegisterWindowFixture::initTestCase(); }
    void cleanupTestCase() { RegisterWindowFixture::cleanupTestCase(); }
    void init();
    void cleanup() { RegisterWindowFixture::cleanup(); }

    void doneOnAFullDiskTellsOnceAndTheRepairClearsTheLines_data();
    void doneOnAFullDiskTellsOnceAndTheRepairClearsTheLines();
    void killDuringDoneLeavesLinesTheRepairRemoves_data();
    void killDuringDoneLeavesLinesTheRepairRemoves();
    void leftLinesJoinNoOtherSplit();
    void backupAfterAFailedSplitOpensWithoutItsLines();
    void cancelWithNothingChangedEndsQuietlyOnAFullDisk_data();
    void cancelWithNothingChangedEndsQuietlyOnAFullDisk();

private:
    // The kept book open in the main window, the checking account's register shown.
    void openRegister()
    {
        gdbQdf = Qdf().OpenQdf(m_path, QString::fromLatin1(kQdfAccessKey));
        QVERIFY(gdbQdf);
        TransactionFieldsFixture::useOpenFile();
        showWindowOnTheOpenFile();
        if (QTest::currentTestFailed())
            return;
        RegisterWindowFixture::openRegister(Checking);
    }

    // An edit of the row begun, Split picked in its category list, and the editor driven by action;
    // false when the editor did not show.
    bool splitInCategoryList(RegisterFile::Row which, const std::function<void(frmSplitTransaction *)> &action)
    {
        const int row = rowOf(which);
        if (row <= 0)
            return false;
        QTest::mouseClick(grid()->viewport(), Qt::LeftButton, {}, at(row));
        QTest::mouseDClick(grid()->viewport(), Qt::LeftButton, {}, at(row));
        if (RegisterEditState != qdfMTRTEdit)
            return false;
        DialogDriver driver(QStringLiteral("frmSplitTransaction"),
                            [&](QDialog *d) { action(qobject_cast<frmSplitTransaction *>(d)); });
        PickList *category = pane()->cboARTE(4);
        category->setFocus();
        if (!QTest::qWaitFor([&] { return category->lineEdit()->hasFocus(); }))
            return false;
        category->lineEdit()->selectAll();
        QTest::keyClicks(category->lineEdit(), strReservedSplit);
        QTest::keyClick(category->lineEdit(), Qt::Key_Tab);
        return driver.shown && category->Text() == strReservedSplit;
    }

    // The check split in its category list with a line of its own, Done and Enter on a full disk:
    // one message, and the edit stays; given up with Cancel on the same disk, the editor's working
    // lines are left in the file.
    void failSplitOfTheCheck(MessageBoxScript &boxes)
    {
        QVERIFY(splitInCategoryList(rCheck, [](frmSplitTransaction *editor) {
            addSplitLine(editor, QStringLiteral("Food"), QStringLiteral("50"));
            db::TestHooks::fillDiskAt(1);
            QTest::mouseClick(editor->cmdDone, Qt::LeftButton);
        }));
        trigger(RegisterCommandMenu::itemOK);
        QCOMPARE(RegisterEditState, qint32(qdfMTRTEdit));
        QCOMPARE(pane()->cboARTE(4)->Text(), strReservedSplit);
        trigger(RegisterCommandMenu::itemCancel);
        db::TestHooks::fillDiskAt(0);
        QCOMPARE(DiskFullCheck::criticalTexts(boxes).join(QStringLiteral(" // ")),
                 DiskFullCheck::message(QStringLiteral("Cannot save the transaction.")));
        QCOMPARE(RegisterEditState, 0);
        QVERIFY(rowsOfType(*gdbQdf, qdfTRTTempSplit) > 0);
    }

    // The program's end without the close that marks the file closed normally, as when the disk
    // is still full or the program is stopped.
    void leaveFileInUse()
    {
        closeWindow();
        ReleaseGlobalRecordsets();
        gdbQdf->Close();
        gdbQdf.reset();
    }

    QString m_path;
};

void tst_SplitDoneFaults::init()
{
    m_env.reset();
    SettingsStore::write(QStringLiteral("General"), QStringLiteral("RemindToBackupOnClose"), QStringLiteral("False"));
    m_path = m_env.filePath(QStringLiteral("Book.cwl"));
    QFile::remove(m_path);
    QVERIFY(QFile::copy(keptBook(), m_path));
}

void tst_SplitDoneFaults::doneOnAFullDiskTellsOnceAndTheRepairClearsTheLines_data()
{
    QTest::addColumn<int>("wayIn");
    QTest::addColumn<QString>("first");   // the one message's first sentence
    QTest::newRow("Split of a saved transaction, from the menu")
        << int(WayIn::SavedRowMenu) << QStringLiteral("Cannot change the transaction.");
    QTest::newRow("Split from the menu during an edit, then Enter")
        << int(WayIn::EditMenu) << QStringLiteral("Cannot save the transaction.");
    QTest::newRow("Split picked in the category list, then Enter")
        << int(WayIn::EditCategoryList) << QStringLiteral("Cannot save the transaction.");
}

void tst_SplitDoneFaults::doneOnAFullDiskTellsOnceAndTheRepairClearsTheLines()
{
    QFETCH(int, wayIn);
    QFETCH(QString, first);
    openRegister();
    if (QTest::currentTestFailed())
        return;
    const QStringList committedAtStart = committedRows(*gdbQdf);
    const int row = rowOf(wayIn == int(WayIn::EditCategoryList) ? rCheck : rSplit);
    QVERIFY(row > 0);
    QTest::mouseClick(grid()->viewport(), Qt::LeftButton, {}, at(row));
    QCOMPARE(grid()->Row(), row);

    MessageBoxScript boxes;
    QStringList beforeDone;
    qint32 linesInEditor = 0;
    DialogDriver driver(QStringLiteral("frmSplitTransaction"), [&](QDialog *d) {
        auto *editor = qobject_cast<frmSplitTransaction *>(d);
        if (wayIn == int(WayIn::EditCategoryList)) {
            // A line of its own, written while there is room.
            addSplitLine(editor, QStringLiteral("Food"), QStringLiteral("50"));
        }
        linesInEditor = linesShown(editor);
        beforeDone = DiskFullCheck::fileContents();
        db::TestHooks::fillDiskAt(1);
        QTest::mouseClick(editor->cmdDone, Qt::LeftButton);
    });
    switch (WayIn(wayIn)) {
    case WayIn::SavedRowMenu:
        trigger(RegisterCommandMenu::itemSplit);
        break;
    case WayIn::EditMenu:
        QTest::mouseDClick(grid()->viewport(), Qt::LeftButton, {}, at(row));
        QCOMPARE(RegisterEditState, qint32(qdfMTRTEdit));
        trigger(RegisterCommandMenu::itemSplit);
        trigger(RegisterCommandMenu::itemOK);
        break;
    case WayIn::EditCategoryList: {
        QTest::mouseDClick(grid()->viewport(), Qt::LeftButton, {}, at(row));
        QCOMPARE(RegisterEditState, qint32(qdfMTRTEdit));
        PickList *category = pane()->cboARTE(4);
        category->setFocus();
        QTRY_VERIFY(category->lineEdit()->hasFocus());
        category->lineEdit()->selectAll();
        QTest::keyClicks(category->lineEdit(), strReservedSplit);
        QTest::keyClick(category->lineEdit(), Qt::Key_Tab);
        QVERIFY(driver.shown);
        QCOMPARE(category->Text(), strReservedSplit);
        trigger(RegisterCommandMenu::itemOK);
        break;
    }
    }
    db::TestHooks::fillDiskAt(0);
    QVERIFY(driver.shown);
    QVERIFY(linesInEditor > 0);
    QCOMPARE(DiskFullCheck::criticalTexts(boxes).join(QStringLiteral(" // ")), DiskFullCheck::message(first));
    QCOMPARE(DiskFullCheck::fileContents(), beforeDone);

    // The next start repairs the file left in use: the transactions as they were, the split
    // editor's lines and their backup gone.
    QVERIFY(rowsOfType(*gdbQdf, qdfTRTTempSplit) + rowsOfType(*gdbQdf, qdfTRTSaveTempSplit) > 0);
    leaveFileInUse();
    const Reopened next = reopenWithRepair(m_path);
    QCOMPARE(next.questions, 1);
    QCOMPARE(next.working, 0);
    QCOMPARE(next.backup, 0);
    QCOMPARE(next.committed, committedAtStart);
}

void tst_SplitDoneFaults::killDuringDoneLeavesLinesTheRepairRemoves_data()
{
    QTest::addColumn<QString>("when");
    QTest::addColumn<int>("workingLeft");
    QTest::addColumn<int>("backupLeft");
    // The editor drops its backup first: killed there, both copies of the lines stay.
    QTest::newRow("at Done") << QStringLiteral("at Done") << 2 << 2;
    // Killed while the split is written, the lines the editor handed back stay.
    QTest::newRow("as the editor closes") << QStringLiteral("as the editor closes") << 2 << 0;
}

void tst_SplitDoneFaults::killDuringDoneLeavesLinesTheRepairRemoves()
{
    QFETCH(QString, when);
    QFETCH(int, workingLeft);
    QFETCH(int, backupLeft);
    QStringList committedAtStart;
    {
        std::shared_ptr<db::Database> book = db::Database::Open(m_path, QByteArray(kQdfAccessKey), &QdfSchema());
        committedAtStart = committedRows(*book);
        book->Close();
    }

    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QString::fromLatin1(kChildFile), m_path);
    environment.insert(QString::fromLatin1(kChildParent), QString::number(m_file.rows.at(rSplit)));
    environment.insert(QString::fromLatin1(kChildKill), when);
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    child.setProcessEnvironment(environment);
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(QCoreApplication::applicationFilePath(), {});
    QVERIFY(child.waitForStarted());
    const bool finished = child.waitForFinished(60000);
    if (!finished)
        child.kill();
    QVERIFY2(finished, "the program in the child did not end");
    const QByteArray output = child.readAllStandardOutput();
    QVERIFY2(output.contains("ready\n"),
             qPrintable(QStringLiteral("the child did not reach the split; it ended with %1").arg(child.exitCode())));
    QVERIFY2(child.exitStatus() == QProcess::CrashExit,
             qPrintable(QStringLiteral("the child was not killed; it ended with %1").arg(child.exitCode())));

    // What the kill left, read without the open's repair.
    {
        std::shared_ptr<db::Database> book = db::Database::Open(m_path, QByteArray(kQdfAccessKey), &QdfSchema());
        QCOMPARE(rowsOfType(*book, qdfTRTTempSplit), workingLeft);
        QCOMPARE(rowsOfType(*book, qdfTRTSaveTempSplit), backupLeft);
        QCOMPARE(committedRows(*book), committedAtStart);
        book->Close();
    }
    const Reopened next = reopenWithRepair(m_path);
    QCOMPARE(next.questions, 1);
    QCOMPARE(next.working, 0);
    QCOMPARE(next.backup, 0);
    QCOMPARE(next.committed, committedAtStart);
}

// The deposit split after the check's split failed: the editor opens with none of the check's
// lines, and the deposit is stored with its own line alone, without a word.
void tst_SplitDoneFaults::leftLinesJoinNoOtherSplit()
{
    openRegister();
    if (QTest::currentTestFailed())
        return;
    MessageBoxScript boxes;
    failSplitOfTheCheck(boxes);
    if (QTest::currentTestFailed())
        return;
    const QStringList checkAsItWas = linesOf(*gdbQdf, m_file.rows.at(rCheck));

    int shown = -1;
    QVERIFY(splitInCategoryList(rDeposit, [&](frmSplitTransaction *editor) {
        shown = linesShown(editor);
        addSplitLine(editor, QStringLiteral("Salary"), QStringLiteral("1000"));
        QTest::mouseClick(editor->cmdDone, Qt::LeftButton);
    }));
    trigger(RegisterCommandMenu::itemOK);
    QCOMPARE(shown, 0);
    QCOMPARE(boxes.asked().size(), 1);
    QCOMPARE(RegisterEditState, 0);
    QCOMPARE(linesOf(*gdbQdf, m_file.rows.at(rDeposit)), QStringList{QStringLiteral("1002 1000")});
    QCOMPARE(linesOf(*gdbQdf, m_file.rows.at(rCheck)), checkAsItWas);
    QCOMPARE(rowsOfType(*gdbQdf, qdfTRTTempSplit), 0);
}

// File > Back Up after the failed split: the copy is marked closed, and it opens without the
// working lines and with every transaction as it was.
void tst_SplitDoneFaults::backupAfterAFailedSplitOpensWithoutItsLines()
{
    frmBackup::ensureRegistered();
    openRegister();
    if (QTest::currentTestFailed())
        return;
    const QStringList committedAtStart = committedRows(*gdbQdf);
    MessageBoxScript boxes;
    failSplitOfTheCheck(boxes);
    if (QTest::currentTestFailed())
        return;

    const QString target = m_env.filePath(QStringLiteral("Backup of Book.cwl"));
    QFile::remove(target);
    DialogDriver driver(QStringLiteral("frmBackup"), [&](QDialog *d) {
        auto *dialog = qobject_cast<frmBackup *>(d);
        dialog->txtBackupTo->setText(target);
        dialog->cmdOK->click();
    });
    m_window->mnuFileBackup_Click();
    QVERIFY(driver.shown);
    QVERIFY(!driver.openAfterAction);
    QCOMPARE(boxes.asked().size(), 1);
    QVERIFY(gdbQdf);

    MessageBoxScript opening;
    std::shared_ptr<db::Database> backup = Qdf().OpenQdf(target, QString::fromLatin1(kQdfAccessKey));
    QVERIFY(backup);
    QCOMPARE(opening.asked().size(), 0);
    QCOMPARE(rowsOfType(*backup, qdfTRTTempSplit), 0);
    QCOMPARE(rowsOfType(*backup, qdfTRTSaveTempSplit), 0);
    QCOMPARE(committedRows(*backup), committedAtStart);
    Qdf().CloseQdf(backup.get());
}

void tst_SplitDoneFaults::cancelWithNothingChangedEndsQuietlyOnAFullDisk_data()
{
    QTest::addColumn<int>("wayIn");
    QTest::addColumn<int>("end");
    QTest::newRow("Cancel, during an edit") << int(WayIn::EditMenu) << int(EditorEnd::Cancel);
    QTest::newRow("Escape, during an edit") << int(WayIn::EditMenu) << int(EditorEnd::Escape);
    QTest::newRow("close box, during an edit") << int(WayIn::EditMenu) << int(EditorEnd::CloseBox);
    QTest::newRow("Cancel, of a saved transaction") << int(WayIn::SavedRowMenu) << int(EditorEnd::Cancel);
}

// The split editor opened on the split, the disk filled, and the editor left with its lines as
// they were: it closes without a box, and the file's transactions are as they were.
void tst_SplitDoneFaults::cancelWithNothingChangedEndsQuietlyOnAFullDisk()
{
    QFETCH(int, wayIn);
    QFETCH(int, end);
    openRegister();
    if (QTest::currentTestFailed())
        return;
    const QStringList committedAtStart = committedRows(*gdbQdf);
    const int row = rowOf(rSplit);
    QVERIFY(row > 0);
    QTest::mouseClick(grid()->viewport(), Qt::LeftButton, {}, at(row));

    MessageBoxScript boxes;
    int shown = -1;
    bool closed = false;
    DialogDriver driver(QStringLiteral("frmSplitTransaction"), [&](QDialog *d) {
        auto *editor = qobject_cast<frmSplitTransaction *>(d);
        shown = linesShown(editor);
        db::TestHooks::fillDiskAt(1);
        switch (EditorEnd(end)) {
        case EditorEnd::Cancel:
            QTest::mouseClick(editor->cmdCancel, Qt::LeftButton);
            break;
        case EditorEnd::Escape:
            QTest::keyClick(editor->msgTransactionView, Qt::Key_Escape);
            break;
        case EditorEnd::CloseBox:
            editor->close();
            break;
        }
        closed = !editor->isVisible();
        if (!closed) {
            // Let it go with room on the disk.
            db::TestHooks::fillDiskAt(0);
            QTest::mouseClick(editor->cmdCancel, Qt::LeftButton);
        }
    });
    if (WayIn(wayIn) == WayIn::EditMenu) {
        QTest::mouseDClick(grid()->viewport(), Qt::LeftButton, {}, at(row));
        QCOMPARE(RegisterEditState, qint32(qdfMTRTEdit));
        trigger(RegisterCommandMenu::itemSplit);
        trigger(RegisterCommandMenu::itemCancel);
    } else {
        trigger(RegisterCommandMenu::itemSplit);
    }
    db::TestHooks::fillDiskAt(0);
    QVERIFY(driver.shown);
    QCOMPARE(shown, 2);
    QVERIFY(closed);
    QCOMPARE(boxes.asked().size(), 0);
    QCOMPARE(RegisterEditState, 0);
    QCOMPARE(committedRows(*gdbQdf), committedAtStart);
}

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    const QString childFile = qEnvironmentVariable(kChildFile);
    if (!childFile.isEmpty())
        return runChild(childFile);
    tst_SplitDoneFaults test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_splitdonefaults.moc"
