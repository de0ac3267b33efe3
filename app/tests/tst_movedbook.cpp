// A book whose folder is removed while it is open: the next write, the window's activation and
// Back Up tell the user and offer to save the open book elsewhere; the saved copy holds what was
// written after the folder went, passes the integrity check, and the program goes on with it.
#include "tst_frmmain_fixture.h"

#include "shell/datafileopen.h"
#include "shell/frmbackup.h"
#include "shell/movedbook.h"

#include "db/database.h"
#include "db/recordset.h"
#include "qdfschema.h"
#include "ui/filechooser.h"
#include "ui/modaldialogs.h"
#include "ui/scopedseam.h"

#include <QDir>

class TestMovedBook : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        env.setUp();
        frmBackup::ensureRegistered();
    }
    void cleanupTestCase() { env.tearDown(); }
    void init()
    {
        env.reset();
        QDir(env.filePath(QStringLiteral("books"))).removeRecursively();
        QDir(env.filePath(QStringLiteral("saved"))).removeRecursively();
        QVERIFY(QDir().mkpath(env.filePath(QStringLiteral("books"))));
        QVERIFY(QDir().mkpath(env.filePath(QStringLiteral("saved"))));
    }
    void cleanup()
    {
        window.reset();
        FrmMainEnvironment::closeDataFile();
    }

    void writeAfterTheFolderWentOffersASaveAndGoesOnWithTheCopy();
    void declinedOfferLeavesTheBookOpenAndActivationAsksAgain();
    void failedSaveSaysWhyAndAsksAgain();
    void backUpOffersTheSaveInsteadOfFailing();
    void exitOffersTheSaveBeforeTheBookCloses();

private:
    QString target() const { return env.filePath(QStringLiteral("saved/Rescued.cwl")); }

    // A book in a folder of its own, open in a shown main window, and then the folder removed.
    void openAndRemoveFolder()
    {
        env.openNewDataFile(QStringLiteral("books/Family.cwl"));
        FrmMainEnvironment::showSessionWindow(window, QSize(1024, 768));
        QVERIFY(!gdbQdf->FileMoved());
        QVERIFY(QDir(env.filePath(QStringLiteral("books"))).removeRecursively());
        QVERIFY(gdbQdf->FileMoved());
    }

    static void addPayee(const QString &name)
    {
        Variant number;
        Qdf().ModifyPayeeTableRecord(qdfMTRTNew, gdbQdf.get(), grecPayee.get(), &number, Variant(name));
    }

    static qint64 payeesNamed(db::Database &database, const QString &name)
    {
        return database.OpenRecordset(QStringLiteral("SELECT COUNT(*) FROM Payee WHERE PayeeName=?"), {Variant(name)})
            ->Fields(0)
            .toLong();
    }

    FrmMainEnvironment env;
    std::unique_ptr<frmMain> window;
};

void TestMovedBook::writeAfterTheFolderWentOffersASaveAndGoesOnWithTheCopy()
{
    openAndRemoveFolder();
    MessageBoxScript boxes;
    boxes.answer(Msg::Yes);
    QList<FileRequest> chooser;
    ScopedSeam<FileChooser> choose([&](const FileRequest &request) {
        chooser << request;
        return target();
    });

    addPayee(QStringLiteral("Written after the folder went"));
    // The offer waits until the event that wrote is over.
    QCOMPARE(boxes.asked().size(), 0);
    QTRY_COMPARE(boxes.asked().size(), 1);
    QVERIFY2(boxes.lastText().contains(QStringLiteral("deleted or moved")), qPrintable(boxes.lastText()));
    QVERIFY(boxes.lastText().contains(env.filePath(QStringLiteral("books/Family.cwl"))));
    QCOMPARE(boxes.asked().first().icon, Msg::Exclamation);
    QCOMPARE(chooser.size(), 1);
    QCOMPARE(chooser.first().kind, FileRequest::Kind::Save);

    // The program goes on with the saved copy, which holds the payee.
    QVERIFY(gdbQdf);
    QCOMPARE(gdbQdf->Name(), target());
    QVERIFY(!gdbQdf->FileMoved());
    QCOMPARE(payeesNamed(*gdbQdf, QStringLiteral("Written after the folder went")), 1);
    QVERIFY(window->windowTitle().contains(QStringLiteral("Rescued")));
    addPayee(QStringLiteral("Written to the copy"));
    QCOMPARE(boxes.asked().size(), 1);
    QCOMPARE(boxes.unscripted(), 0);
    // Nothing of the copy's making is left beside it (the open book's journal is its own).
    QCOMPARE(QDir(env.filePath(QStringLiteral("saved"))).entryList(QDir::Files | QDir::Hidden),
             (QStringList{QStringLiteral("Rescued.cwl"), QStringLiteral("Rescued.cwl-journal")}));

    FrmMainEnvironment::closeDataFile();
    auto reopened = db::Database::Open(target(), QByteArray(kQdfAccessKey), &QdfSchema());
    QCOMPARE(reopened->CheckIntegrity(), QStringList());
    QCOMPARE(payeesNamed(*reopened, QStringLiteral("Written after the folder went")), 1);
    QCOMPARE(payeesNamed(*reopened, QStringLiteral("Written to the copy")), 1);
    QVERIFY(reopened->OpenRecordset(QStringLiteral("SELECT CloseOK FROM CommonInfo"))->Fields(0).toBool());
}

void TestMovedBook::declinedOfferLeavesTheBookOpenAndActivationAsksAgain()
{
    openAndRemoveFolder();
    const QString lost = gdbQdf->Name();
    MessageBoxScript boxes;
    boxes.answer(Msg::No).answer(Msg::No);
    addPayee(QStringLiteral("Kept while open"));
    QTRY_COMPARE(boxes.asked().size(), 1);
    QCOMPARE(gdbQdf->Name(), lost);
    QCOMPARE(payeesNamed(*gdbQdf, QStringLiteral("Kept while open")), 1);

    // Coming back to the window asks again; the No box's own activation does not.
    QEvent activate(QEvent::WindowActivate);
    QApplication::sendEvent(window.get(), &activate);
    QTRY_COMPARE(boxes.asked().size(), 2);
    QTest::qWait(20);
    QCOMPARE(boxes.asked().size(), 2);
    QCOMPARE(boxes.unscripted(), 0);
}

void TestMovedBook::failedSaveSaysWhyAndAsksAgain()
{
    openAndRemoveFolder();
    MessageBoxScript boxes;
    boxes.answer(Msg::Yes).answer(Msg::Ok).answer(Msg::No);
    const QString nowhere = env.filePath(QStringLiteral("no such folder/Rescued.cwl"));
    ScopedSeam<FileChooser> choose([&](const FileRequest &) { return nowhere; });
    QVERIFY(!OfferToSaveMovedBook(*window));
    QCOMPARE(boxes.asked().size(), 3);
    QVERIFY2(boxes.asked().at(1).text.contains(nowhere), qPrintable(boxes.asked().at(1).text));
    QVERIFY(boxes.asked().at(1).text.contains(QStringLiteral("The possible reasons are:")));
    QCOMPARE(boxes.asked().at(1).icon, Msg::Critical);
    QVERIFY(!QFileInfo::exists(nowhere));
    QVERIFY(gdbQdf->FileMoved());
}

void TestMovedBook::backUpOffersTheSaveInsteadOfFailing()
{
    openAndRemoveFolder();
    MessageBoxScript boxes;
    boxes.answer(Msg::No);
    int backupDialogs = 0;
    ScopedDialog dialog(frmBackup::kDialogName, [&](const QVariantMap &, QWidget *) {
        ++backupDialogs;
        return QVariantMap();
    });
    window->mnuFileBackup_Click();
    QCOMPARE(boxes.asked().size(), 1);
    QVERIFY(boxes.lastText().contains(QStringLiteral("deleted or moved")));
    QCOMPARE(backupDialogs, 0);
    QVERIFY(gdbQdf);
}

void TestMovedBook::exitOffersTheSaveBeforeTheBookCloses()
{
    openAndRemoveFolder();
    db::SetFileMovedHandler({});   // the write below is not told: the exit's own check is tried
    addPayee(QStringLiteral("Entered before exit"));
    MessageBoxScript boxes;
    boxes.answer(Msg::Yes);
    ScopedSeam<FileChooser> choose([&](const FileRequest &) { return target(); });
    ScopedDialog backup(frmBackup::kDialogName, [&](const QVariantMap &, QWidget *) { return QVariantMap(); });
    QVERIFY(window->Form_Unload());
    QCOMPARE(boxes.asked().size(), 1);
    QVERIFY(boxes.lastText().contains(QStringLiteral("deleted or moved")));

    FrmMainEnvironment::closeDataFile();
    auto saved = db::Database::Open(target(), QByteArray(kQdfAccessKey), &QdfSchema());
    QCOMPARE(payeesNamed(*saved, QStringLiteral("Entered before exit")), 1);
    QCOMPARE(saved->CheckIntegrity(), QStringList());
}

QTEST_MAIN(TestMovedBook)
#include "tst_movedbook.moc"
