// The Back Up dialog: the open file is closed, copied and opened again with its password, and
// the program goes on as before; a failed copy is reported and a failed reopening leaves no
// file open.
#include "geometrychecks.h"
#include "testpictures.h"
#include "tst_frmmain_fixture.h"

#include "shell/datafileopen.h"
#include "shell/frmbackup.h"
#include "shell/pathbox.h"
#include "shell/qdsettings.h"

#include "db/database.h"
#include "db/diskfull.h"
#include "db/recordset.h"
#include "qdfschema.h"
#include "ui/filechooser.h"
#include "ui/modaldialogs.h"
#include "ui/scopedseam.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include <functional>
#include <sys/stat.h>
#include <unistd.h>

class TestFrmBackup : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        env.setUp();
        frmBackup::ensureRegistered();
    }
    void cleanupTestCase()
    {
        ModalDialogs::registerDialog(frmBackup::kDialogName, {});
        env.tearDown();
    }
    void init() { env.reset(); }
    void cleanup()
    {
        db::TestHooks::failFileWriteAt(0);
        db::TestHooks::failWriteAt(0);
        window.reset();
        FrmMainEnvironment::closeDataFile();
    }

    void copiesFileThatOpensWithSamePasswordAndKeepsWorkingFileOpen();
    void nextBackupProposesLastTarget();
    void failedCopyIsReportedAndFileIsOpenAgain();
    void fullDiskIsNamedAndKeepsTheFileAndTheOldBackup();
    void backupIsCleanWhenTheBooksCloseMarkWasRefused();
    void diskFullWhileTheCopyIsMarkedLeavesNothingBeside();
    void linkOfAnotherUserAtTheTargetIsRefusedAndNamed();
    void existingTargetIsReplacedOnlyAfterYes_data();
    void existingTargetIsReplacedOnlyAfterYes();
    void backupOntoTheOpenBookIsRefused_data();
    void backupOntoTheOpenBookIsRefused();
    void emptyTargetIsRefused();
    void longTargetShowsItsStartAndFileNameWithTheWholePathAsTooltip_data();
    void longTargetShowsItsStartAndFileNameWithTheWholePathAsTooltip();
    void longTargetIsEditedAndUsedWhole();
    void reminderIsSavedAtOnceEvenWhenCancelled();
    void browseChoiceBecomesTarget();
    void failedReopeningLeavesNoFileAndAsksForOne();

private:
    // Opens a new data file named name (protected by password when one is given) in a loaded
    // main window, as the program has it after start-up.
    void openInWindow(const QString &name, const QString &password = QString())
    {
        env.openNewDataFile(name);
        if (!password.isEmpty()) {
            gdbQdf->Rekey(QByteArray(kQdfAccessKey), QByteArray(kQdfAccessKey) + password.toUtf8());
            strCurrPassword = password;
        }
        window = std::make_unique<frmMain>();
        window->Form_Load();
        SetGlobalRecordsets(true);
        ReadPerFileConstants();
    }

    // Opens the Back Up dialog as File > Back Up does and runs action on it once it is shown;
    // the dialog is cancelled afterwards if the action left it open.
    void backUp(const std::function<void(frmBackup &)> &action)
    {
        stayedOpen = false;
        QTimer::singleShot(0, [this, action] {
            auto *shown = qobject_cast<frmBackup *>(QApplication::activeModalWidget());
            if (!shown) {
                if (QWidget *other = QApplication::activeModalWidget())
                    other->close();
                return;
            }
            action(*shown);
            if (shown->isVisible()) {
                stayedOpen = true;
                shown->cmdCancel->click();
            }
        });
        window->mnuFileBackup_Click();
    }

    static bool closedNormally(db::Database &database)
    {
        return database.OpenRecordset(QStringLiteral("SELECT CloseOK FROM CommonInfo"))->Fields(0).toBool();
    }
    static QString stored(const char *key)
    {
        return FrmMainEnvironment::read(QStringLiteral("General"), QString::fromLatin1(key));
    }

    FrmMainEnvironment env;
    std::unique_ptr<frmMain> window;
    bool stayedOpen = false;
};

void TestFrmBackup::copiesFileThatOpensWithSamePasswordAndKeepsWorkingFileOpen()
{
    openInWindow(QStringLiteral("My Family.cwl"), QStringLiteral("secret"));
    const QString working = gdbQdf->Name();
    const QString target = strBackupPath + QStringLiteral("My Family.cwl");
    QFile::remove(target);
    MessageBoxScript boxes;
    QString proposed;
    backUp([&](frmBackup &dialog) {
        proposed = dialog.txtBackupTo->text();
        QCOMPARE(dialog.txtBackupTo->selectedText(), proposed);
        const QStringList faults = LayoutChecks::geometryFaults(&dialog) +
                                   LayoutChecks::notShownWhole(&dialog, {dialog.txtBackupTo, dialog.cmdBrowse,
                                                                         dialog.cmdOK, dialog.cmdCancel});
        savePicture(&dialog, QStringLiteral("frmBackup"));
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral("; "))));
        dialog.cmdOK->click();
    });

    QCOMPARE(proposed, target);
    QCOMPARE(stayedOpen, false);
    QCOMPARE(boxes.asked().size(), 0);
    QCOMPARE(stored("BackupToFileName"), target);
    QVERIFY(gdbQdf);
    QCOMPARE(gdbQdf->Name(), working);
    QVERIFY(grecAccount);
    grecAccount->MoveFirst();   // a live cursor on the reopened file
    QCOMPARE(closedNormally(*gdbQdf), false);

    auto copy = db::Database::Open(target, QByteArray(kQdfAccessKey) + "secret", &QdfSchema());
    QCOMPARE(closedNormally(*copy), true);
    QCOMPARE(copy->OpenRecordset(QStringLiteral("SELECT COUNT(*) FROM Category"))->Fields(0).toLong(),
             gdbQdf->OpenRecordset(QStringLiteral("SELECT COUNT(*) FROM Category"))->Fields(0).toLong());
}

void TestFrmBackup::nextBackupProposesLastTarget()
{
    const QString chosen = env.filePath(QStringLiteral("Elsewhere.cwl"));
    QFile::remove(chosen);
    openInWindow(QStringLiteral("First.cwl"));
    backUp([&](frmBackup &dialog) {
        dialog.txtBackupTo->setText(chosen);
        dialog.cmdOK->click();
    });
    QVERIFY(QFile::exists(chosen));

    window.reset();
    FrmMainEnvironment::closeDataFile();
    openInWindow(QStringLiteral("Second.cwl"));
    QString proposed;
    backUp([&](frmBackup &dialog) { proposed = dialog.txtBackupTo->text(); });
    QCOMPARE(proposed, chosen);
}

void TestFrmBackup::failedCopyIsReportedAndFileIsOpenAgain()
{
    openInWindow(QStringLiteral("Family.cwl"));
    const QString working = gdbQdf->Name();
    const QString target = env.filePath(QStringLiteral("No Such Folder/Family.cwl"));
    MessageBoxScript boxes;
    bool focused = false;
    backUp([&](frmBackup &dialog) {
        dialog.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
        dialog.txtBackupTo->setText(target);
        dialog.cmdOK->click();
        focused = QApplication::focusWidget() == dialog.txtBackupTo
            && dialog.txtBackupTo->selectedText() == target;
    });

    QCOMPARE(stayedOpen, true);
    QCOMPARE(focused, true);
    QCOMPARE(boxes.asked().size(), 1);
    QCOMPARE(boxes.lastText(), QStringLiteral("Cannot back up the file:\r\nFamily.cwl\r\n\r\nThe possible reasons are:\r\n"
                                              "Invalid drive, path or file name."));
    QCOMPARE(boxes.asked().first().icon, Msg::Exclamation);
    QVERIFY(gdbQdf);
    QCOMPARE(gdbQdf->Name(), working);
    QVERIFY(grecCategory);
    grecCategory->MoveFirst();
    QCOMPARE(closedNormally(*gdbQdf), false);
    QCOMPARE(stored("BackupToFileName"), QStringLiteral("<missing>"));
}

// The disk that holds both the book and the backups is full: nothing can be written, not even
// the book's closed mark. The message names the full disk, the book is open again with all it
// had, and the last backup is still whole, with no partial copy beside it.
void TestFrmBackup::fullDiskIsNamedAndKeepsTheFileAndTheOldBackup()
{
    openInWindow(QStringLiteral("Family.cwl"));
    const QString working = gdbQdf->Name();
    const qint32 categories = gdbQdf->OpenRecordset(QStringLiteral("SELECT COUNT(*) FROM Category"))->Fields(0).toLong();
    const QString target = env.filePath(QStringLiteral("Backups/Family.cwl"));
    QVERIFY(QDir().mkpath(QFileInfo(target).path()));
    {
        QFile old(target);
        QVERIFY(old.open(QIODevice::WriteOnly | QIODevice::Truncate));
        old.write("the last backup");
    }
    MessageBoxScript boxes;
    boxes.answer(Msg::Yes);
    db::TestHooks::fillDiskAt(1);
    backUp([&](frmBackup &dialog) {
        dialog.txtBackupTo->setText(target);
        dialog.cmdOK->click();
    });
    db::TestHooks::failFileWriteAt(0);

    QCOMPARE(stayedOpen, true);
    QCOMPARE(boxes.asked().size(), 2);
    QCOMPARE(boxes.lastText(), QStringLiteral("Cannot back up the file:\r\nFamily.cwl\r\n\r\nThe possible reasons are:\r\n"
                                              "Insufficient disk space."));
    QVERIFY(gdbQdf);
    QCOMPARE(gdbQdf->Name(), working);
    QCOMPARE(closedNormally(*gdbQdf), false);
    QFile old(target);
    QVERIFY(old.open(QIODevice::ReadOnly));
    QCOMPARE(old.readAll(), QByteArray("the last backup"));
    QCOMPARE(QDir(QFileInfo(target).path()).entryList(QDir::Files | QDir::Hidden), QStringList{"Family.cwl"});
    // Room again: the book takes writes as before and keeps every row it had.
    gdbQdf->Execute(QStringLiteral("UPDATE CommonInfo SET LastOpenedAccountNumber=NULL"));
    QCOMPARE(gdbQdf->OpenRecordset(QStringLiteral("SELECT COUNT(*) FROM Category"))->Fields(0).toLong(), categories);
    QCOMPARE(stored("BackupToFileName"), QStringLiteral("<missing>"));
}

// The book's disk refused the write of its closed mark, while the backup's folder takes the copy:
// the backup is still a clean copy, marked closed itself, so that it opens without a repair;
// nothing but the backup is left in its folder.
void TestFrmBackup::backupIsCleanWhenTheBooksCloseMarkWasRefused()
{
    openInWindow(QStringLiteral("Family.cwl"), QStringLiteral("secret"));
    const QString working = gdbQdf->Name();
    const QString target = env.filePath(QStringLiteral("Clean/Family.cwl"));
    QVERIFY(QDir().mkpath(QFileInfo(target).path()));
    QFile::remove(target);
    MessageBoxScript boxes;
    db::TestHooks::failFileWriteAt(1);   // the first write: the book's closed mark
    backUp([&](frmBackup &dialog) {
        dialog.txtBackupTo->setText(target);
        dialog.cmdOK->click();
    });
    db::TestHooks::failFileWriteAt(0);

    QCOMPARE(boxes.asked().size(), 0);
    QCOMPARE(stayedOpen, false);
    QCOMPARE(stored("BackupToFileName"), target);
    QVERIFY(gdbQdf);
    QCOMPARE(gdbQdf->Name(), working);
    QCOMPARE(closedNormally(*gdbQdf), false);
    QCOMPARE(QDir(QFileInfo(target).path()).entryList(QDir::Files | QDir::Hidden), QStringList{"Family.cwl"});
    auto copy = db::Database::Open(target, QByteArray(kQdfAccessKey) + "secret", &QdfSchema());
    QCOMPARE(closedNormally(*copy), true);
}

// The book's closed mark was refused, so the copy is marked on its own before it takes the
// target's name. Wherever the disk fills up, in the copy or in the copy's mark, the failure is
// told and the backup's folder is left empty: no partial copy, and no journal that the copy's
// failed mark left.
void TestFrmBackup::diskFullWhileTheCopyIsMarkedLeavesNothingBeside()
{
    openInWindow(QStringLiteral("Family.cwl"), QStringLiteral("secret"));
    const QString target = env.filePath(QStringLiteral("Marked/Family.cwl"));
    const QString folder = QFileInfo(target).path();
    QVERIFY(QDir().mkpath(folder));
    QFile::remove(target);
    MessageBoxScript boxes;
    int failed = 0;
    for (int fullAt = 1;; ++fullAt) {
        QVERIFY2(fullAt < 200, "the backup never got through");
        db::TestHooks::failWriteAt(1);   // the book's closed mark
        db::TestHooks::fillDiskAt(fullAt);
        backUp([&](frmBackup &dialog) {
            dialog.txtBackupTo->setText(target);
            dialog.cmdOK->click();
        });
        db::TestHooks::failFileWriteAt(0);
        db::TestHooks::failWriteAt(0);
        if (QFile::exists(target))
            break;
        ++failed;
        QCOMPARE(boxes.asked().size(), failed);
        QCOMPARE(boxes.lastText(), QStringLiteral("Cannot back up the file:\r\nFamily.cwl\r\n\r\nThe possible reasons are:\r\n"
                                                  "Insufficient disk space."));
        QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList());
        QVERIFY(gdbQdf);
    }
    QVERIFY(failed > 0);
    QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList{"Family.cwl"});
    auto copy = db::Database::Open(target, QByteArray(kQdfAccessKey) + "secret", &QdfSchema());
    QCOMPARE(closedNormally(*copy), true);
}

// Backed up into a folder that anyone may write to and only owners may delete from, where another
// user put a link at the chosen name to a file of the user's: the link is not followed, the
// message names it, and the file it points to is as it was.
void TestFrmBackup::linkOfAnotherUserAtTheTargetIsRefusedAndNamed()
{
    if (::geteuid() != 0)
        QSKIP("giving a link to another user needs root");
    openInWindow(QStringLiteral("Family.cwl"));
    const QString shared = env.filePath(QStringLiteral("shared"));
    QVERIFY(QDir().mkpath(shared));
    QCOMPARE(::chmod(QFile::encodeName(shared).constData(), 01777), 0);
    const QString own = env.filePath(QStringLiteral("own.ini"));
    {
        QFile file(own);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("the user's own");
    }
    const QString target = shared + QStringLiteral("/Family.cwl");
    QCOMPARE(::symlink(QFile::encodeName(own).constData(), QFile::encodeName(target).constData()), 0);
    QCOMPARE(::lchown(QFile::encodeName(target).constData(), 65534, 65534), 0);
    MessageBoxScript boxes;
    boxes.answer(Msg::Yes);   // the name is taken: replace it
    backUp([&](frmBackup &dialog) {
        dialog.txtBackupTo->setText(target);
        dialog.cmdOK->click();
    });

    QCOMPARE(stayedOpen, true);
    QCOMPARE(boxes.asked().size(), 2);
    QCOMPARE(boxes.lastText(), QStringLiteral("Cannot back up the file:\r\nFamily.cwl\r\n\r\nThe possible reasons are:\r\n\"")
                                   + target + QStringLiteral("\" is a symbolic link owned by another user."));
    QFile file(own);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), QByteArray("the user's own"));
    QCOMPARE(QDir(shared).entryList(QDir::Files | QDir::Hidden | QDir::System), QStringList{"Family.cwl"});
    QVERIFY(gdbQdf);
}

void TestFrmBackup::existingTargetIsReplacedOnlyAfterYes_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("replaced");
    QTest::newRow("No") << int(Msg::No) << false;
    QTest::newRow("Yes") << int(Msg::Yes) << true;
}

void TestFrmBackup::existingTargetIsReplacedOnlyAfterYes()
{
    QFETCH(int, answer);
    QFETCH(bool, replaced);
    openInWindow(QStringLiteral("Family.cwl"));
    const db::Database *before = gdbQdf.get();
    const QString target = env.filePath(QStringLiteral("Old Backup.cwl"));
    {
        QFile old(target);
        QVERIFY(old.open(QIODevice::WriteOnly | QIODevice::Truncate));
        old.write("an old backup");
    }
    MessageBoxScript boxes;
    boxes.answer(static_cast<Msg::Answer>(answer));
    backUp([&](frmBackup &dialog) {
        dialog.txtBackupTo->setText(target);
        dialog.cmdOK->click();
    });

    QCOMPARE(boxes.asked().size(), 1);
    QCOMPARE(boxes.lastText(), QStringLiteral("The file:\r\nOld Backup.cwl\r\nalready exists. Overwrite it?"));
    QCOMPARE(boxes.asked().first().buttons, Msg::YesNo);
    QCOMPARE(stayedOpen, !replaced);
    QCOMPARE(QFileInfo(target).size() > 100, replaced);
    // Refused, nothing was closed: the database object is still the one from before.
    if (!replaced)
        QCOMPARE(gdbQdf.get(), before);
}

void TestFrmBackup::backupOntoTheOpenBookIsRefused_data()
{
    QTest::addColumn<QString>("way");   // how the target names the open book
    QTest::newRow("its own path") << "path";
    QTest::newRow("another spelling of its path") << "spelling";
    QTest::newRow("a symbolic link to it") << "link";
    QTest::newRow("a second hard link of it") << "hard link";
    QTest::newRow("the last target, proposed") << "proposed";
}

// A book that is itself a backup, opened: a backup onto its own file, however it is named, is
// refused with a message, and the book stays open and as it was. The last target is not proposed
// when it is the open book.
void TestFrmBackup::backupOntoTheOpenBookIsRefused()
{
    QFETCH(QString, way);
    openInWindow(QStringLiteral("Family.cwl"));
    const QString book = gdbQdf->Name();
    const db::Database *before = gdbQdf.get();
    const QFileInfo info(book);
    QString target = book;
    if (way == QLatin1String("spelling")) {
        target = info.absolutePath() + QStringLiteral("/./") + info.fileName();
    } else if (way == QLatin1String("link")) {
        target = env.filePath(QStringLiteral("Link to the book.cwl"));
        QFile::remove(target);
        QVERIFY(QFile::link(book, target));
    } else if (way == QLatin1String("hard link")) {
        target = env.filePath(QStringLiteral("Second name.cwl"));
        QFile::remove(target);
        QCOMPARE(::link(QFile::encodeName(book).constData(), QFile::encodeName(target).constData()), 0);
    }
    QdSettings::General::BackupToFileName.write(way == QLatin1String("proposed") ? book : QString());
    QFile file(book);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    file.close();

    MessageBoxScript boxes;
    QString proposed;
    backUp([&](frmBackup &dialog) {
        proposed = dialog.txtBackupTo->text();
        if (way != QLatin1String("proposed"))
            dialog.txtBackupTo->setText(target);
        dialog.cmdOK->click();
    });

    if (way == QLatin1String("proposed")) {
        // The default is proposed instead, and taken.
        QCOMPARE(proposed, strBackupPath + QStringLiteral("Family.cwl"));
        QCOMPARE(boxes.asked().size(), 0);
        QVERIFY(!stayedOpen);
        QVERIFY(QFileInfo::exists(proposed));
    } else {
        QCOMPARE(boxes.asked().size(), 1);
        QCOMPARE(boxes.asked().first().buttons, Msg::OkOnly);
        QVERIFY2(boxes.lastText().contains(QStringLiteral("is the open book itself")), qPrintable(boxes.lastText()));
        QVERIFY(stayedOpen);
        QCOMPARE(gdbQdf.get(), before);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), bytes);
    }
}

void TestFrmBackup::emptyTargetIsRefused()
{
    openInWindow(QStringLiteral("Family.cwl"));
    QdSettings::General::BackupToFileName.write(QString());
    MessageBoxScript boxes;
    bool okEnabledAtFirst = false;
    bool okEnabledForBlanks = true;
    backUp([&](frmBackup &dialog) {
        okEnabledAtFirst = dialog.cmdOK->isEnabled();
        dialog.cmdOK->click();
        dialog.txtBackupTo->setText(QStringLiteral("   "));
        okEnabledForBlanks = dialog.cmdOK->isEnabled();
    });
    QCOMPARE(okEnabledAtFirst, true);
    QCOMPARE(boxes.lastText(), QStringLiteral("Please enter a file name first."));
    QCOMPARE(okEnabledForBlanks, false);
    QCOMPARE(stayedOpen, true);
}

void TestFrmBackup::longTargetShowsItsStartAndFileNameWithTheWholePathAsTooltip_data()
{
    QTest::addColumn<int>("way");
    QTest::newRow("as the dialog opens") << 0;
    QTest::newRow("left by Tab and entered again by Shift+Tab") << 1;
    QTest::newRow("given back after No to replacing it") << 2;
}

void TestFrmBackup::longTargetShowsItsStartAndFileNameWithTheWholePathAsTooltip()
{
    QFETCH(int, way);
    openInWindow(QStringLiteral("Family.cwl"));
    const QString folder = env.filePath(QStringLiteral("Backups of the family's accounts, kept every month"));
    const QString target = folder + QStringLiteral("/Family.cwl");
    QVERIFY(QDir().mkpath(folder));
    {
        QFile old(target);
        QVERIFY(old.open(QIODevice::WriteOnly | QIODevice::Truncate));
    }
    QdSettings::General::BackupToFileName.write(target);
    MessageBoxScript boxes;
    boxes.answer(Msg::No);
    bool longerThanBox = false;
    QString selected;
    int cursor = -1;
    int cursorLeft = -1;
    int boxWidth = 0;
    QString tip;
    QString shown;
    int shownWidth = 0;
    backUp([&](frmBackup &dialog) {
        QLineEdit *box = dialog.txtBackupTo;
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
        longerThanBox = box->fontMetrics().horizontalAdvance(target) > box->width();
        if (way == 1) {
            QTest::keyClick(box, Qt::Key_Tab);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
        } else if (way == 2) {
            dialog.cmdOK->click();
        }
        QVERIFY(box->hasFocus());
        selected = box->selectedText();
        cursor = box->cursorPosition();
        tip = box->toolTip();
        // Painted, the box scrolls to keep the cursor in view.
        dialog.grab();
        cursorLeft = box->inputMethodQuery(Qt::ImCursorRectangle).toRect().left();
        boxWidth = box->width();
        auto *pathBox = dynamic_cast<PathBox *>(box);
        QVERIFY(pathBox);
        shown = pathBox->shownText();
        shownWidth = box->fontMetrics().horizontalAdvance(shown);
    });
    QVERIFY(longerThanBox);
    // Shown: the folder's start, shortened in its middle, and the file's name whole.
    QVERIFY2(shown.contains(QChar(0x2026)) && shown.endsWith(QStringLiteral("/Family.cwl")), qPrintable(shown));
    QVERIFY2(shown.startsWith(target.left(3)), qPrintable(shown));
    QVERIFY2(shownWidth < boxWidth, qPrintable(QStringLiteral("%1 wide in %2").arg(shownWidth).arg(boxWidth)));
    QCOMPARE(selected, target);
    QCOMPARE(cursor, 0);
    QVERIFY2(cursorLeft < boxWidth / 4, qPrintable(QStringLiteral("cursor at %1 of %2").arg(cursorLeft).arg(boxWidth)));
    QCOMPARE(tip, target);
}

void TestFrmBackup::longTargetIsEditedAndUsedWhole()
{
    openInWindow(QStringLiteral("Family.cwl"));
    const QString folder = env.filePath(QStringLiteral("Backups of the family's accounts, kept every month"));
    const QString target = folder + QStringLiteral("/Family.cwl");
    QVERIFY(QDir().mkpath(folder));
    QFile::remove(target + QStringLiteral("x"));
    QdSettings::General::BackupToFileName.write(target);
    MessageBoxScript boxes;
    QString shownOnEnd, clickedShown, shownLeft;
    int clickedAt = -1;
    backUp([&](frmBackup &dialog) {
        auto *box = dynamic_cast<PathBox *>(dialog.txtBackupTo);
        QVERIFY(box);
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
        // The caret moved: the whole path is edited, the box scrolls to the caret.
        QTest::keyClick(box, Qt::Key_End);
        shownOnEnd = box->shownText();
        // Left, and clicked again on the file's name at the box's right end: the caret lands
        // there in the whole path, not on the hidden folder under that place.
        QTest::keyClick(box, Qt::Key_Tab);
        QVERIFY(!box->hasFocus());
        shownLeft = box->shownText();
        const int nameEnd = box->fontMetrics().horizontalAdvance(shownLeft);
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(nameEnd - 2, box->height() / 2));
        QVERIFY(box->hasFocus());
        clickedAt = box->cursorPosition();
        clickedShown = box->shownText();
        QTest::keyClick(box, Qt::Key_End);
        QTest::keyClicks(box, QStringLiteral("x"));
        QTest::keyClick(box, Qt::Key_Return);
    });
    QCOMPARE(shownOnEnd, target);
    QVERIFY2(shownLeft != target && shownLeft.endsWith(QStringLiteral("/Family.cwl")), qPrintable(shownLeft));
    QVERIFY2(clickedAt >= target.size() - 2, qPrintable(QString::number(clickedAt)));
    QCOMPARE(clickedShown, target);
    QVERIFY(!stayedOpen);
    QCOMPARE(boxes.asked().size(), 0);
    QVERIFY(QFileInfo::exists(target + QStringLiteral("x")));
    QCOMPARE(stored("BackupToFileName"), target + QStringLiteral("x"));
}

void TestFrmBackup::reminderIsSavedAtOnceEvenWhenCancelled()
{
    openInWindow(QStringLiteral("Family.cwl"));
    bool checkedAtFirst = false;
    backUp([&](frmBackup &dialog) {
        checkedAtFirst = dialog.chkRemindToBackupOnClose->isChecked();
        dialog.chkRemindToBackupOnClose->click();
        dialog.cmdCancel->click();
    });
    QCOMPARE(checkedAtFirst, true);
    QCOMPARE(stored("RemindToBackupOnClose"), QStringLiteral("False"));
    QCOMPARE(stored("BackupToFileName"), QStringLiteral("<missing>"));
}

void TestFrmBackup::browseChoiceBecomesTarget()
{
    openInWindow(QStringLiteral("Family.cwl"));
    const QString chosen = env.filePath(QStringLiteral("Picked.cwl"));
    QList<FileRequest> requests;
    QStringList answers{chosen, QString()};
    ScopedSeam<FileChooser> chooser([&](const FileRequest &request) {
        requests.append(request);
        return answers.takeFirst();
    });
    QStringList shown;
    backUp([&](frmBackup &dialog) {
        dialog.cmdBrowse->click();
        shown << dialog.txtBackupTo->text();
        dialog.cmdBrowse->click();   // cancelled
        shown << dialog.txtBackupTo->text();
    });
    QCOMPARE(shown, (QStringList{chosen, chosen}));
    QCOMPARE(requests.size(), 2);
    QCOMPARE(requests.first().title, QStringLiteral("Backup"));
    QCOMPARE(requests.first().path, strBackupPath + QStringLiteral("Family.cwl"));
    QCOMPARE(requests.last().path, chosen);
}

void TestFrmBackup::failedReopeningLeavesNoFileAndAsksForOne()
{
    const QString other = env.filePath(QStringLiteral("Other.cwl"));
    env.openNewDataFile(QStringLiteral("Other.cwl"));
    FrmMainEnvironment::closeDataFile();
    openInWindow(QStringLiteral("Family.cwl"), QStringLiteral("secret"));
    const QString working = gdbQdf->Name();
    // The password the program holds no longer opens the file.
    strCurrPassword = QStringLiteral("stale");
    const QString target = env.filePath(QStringLiteral("Copy.cwl"));
    QFile::remove(target);

    ScopedDialog password(QStringLiteral("frmPassword"), [](const QVariantMap &, QWidget *) {
        return QVariantMap{{QStringLiteral("Password"), QString()}, {QStringLiteral("Cancel"), true}};
    });
    bool noFileWhileAsked = false;
    ScopedSeam<FileChooser> chooser([&](const FileRequest &) {
        noFileWhileAsked = !gdbQdf && !grecAccount && !grecCommonInfo && lngCurrAccountType == 255;
        return other;
    });
    MessageBoxScript boxes;
    backUp([&](frmBackup &dialog) {
        dialog.txtBackupTo->setText(target);
        dialog.cmdOK->click();
    });

    QCOMPARE(stayedOpen, false);
    QCOMPARE(boxes.asked().size(), 1);
    QVERIFY2(boxes.lastText().startsWith(QStringLiteral("Cannot open the file again:\r\nFamily.cwl\r\n")),
             qPrintable(boxes.lastText()));
    QVERIFY(QFile::exists(target));
    QCOMPARE(noFileWhileAsked, true);
    QVERIFY(gdbQdf);
    QCOMPARE(gdbQdf->Name(), other);
    QVERIFY(grecAccount);
    QCOMPARE(window->windowTitle(), QStringLiteral("Coinwell - Other.cwl"));
    QVERIFY(gdbQdf->Name() != working);
}

QTEST_MAIN(TestFrmBackup)
#include "tst_frmbackup.moc"
