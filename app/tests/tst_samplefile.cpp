// The sample file: File > Open the Sample File, through the menu, opens the user's copy of the
// Sample.cwl that the build made beside the program, and never writes the shipped file; the copy
// is made again only when a newer sample has been shipped.
#include "tst_frmmain_fixture.h"

#include "shell/datafileclose.h"
#include "shell/datafileopen.h"
#include "shell/filemenu.h"
#include "shell/recentfiles.h"
#include "shell/samplefile.h"

#include "db/recordset.h"
#include "ui/helpviewer.h"
#include "ui/menuitem.h"
#include "ui/scopedseam.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QFile>
#include <QMenuBar>

namespace {

// Hashes the whole content, so a changed byte shows even where size and time stay the same. A file
// that can't be opened gives an empty array, which can't equal the 32 bytes of a real SHA-256
// digest.
QByteArray digest(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256);
}

// A failing QVERIFY marks the test as failed but returns only from this helper, so the calling
// test runs on.
void writeFile(const QString &path, const QByteArray &content, const QDateTime &modified)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(content);
    file.close();
    // The content is written and closed first, because a later write would move the modification
    // time again. setFileTime needs an open file, and ReadWrite opens it without the truncation
    // that WriteOnly would bring.
    QVERIFY(file.open(QIODevice::ReadWrite));
    QVERIFY(file.setFileTime(modified, QFileDevice::FileModificationTime));
}

// The marker keeps a file that can't be opened apart from an empty one; the "nothing at all" row
// expects it.
QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// Reads the first field of the first row, so the query must return a row. A COUNT without GROUP BY
// does so even when nothing matches.
qint32 count(const QString &sql)
{
    return gdbQdf->OpenRecordset(sql)->Fields(0).toLong();
}

}  // namespace

class TestSampleFile : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { env.setUp(); }
    void cleanupTestCase() { env.tearDown(); }
    void init() { env.reset(); }
    // Runs after a failed or skipped test too. The window goes before the data file is closed,
    // hence the null window passed here.
    void cleanup()
    {
        window.reset();
        CloseDataFile(nullptr);
    }

    void fileMenuOpensTheShippedSample();
    void copyFollowsTheShippedSample_data();
    void copyFollowsTheShippedSample();

private:
    FrmMainEnvironment env;
    std::unique_ptr<frmMain> window;
};

void TestSampleFile::fileMenuOpensTheShippedSample()
{
    const QString shipped = ShippedSampleFilePath();
    if (!QFile::exists(shipped))
        QSKIP("The build made no Sample.cwl (the generator is built with CWL_BUILD_BENCH).");
    // Taken before the program opens anything, as the baseline for the comparison at the end.
    const QByteArray shippedBefore = digest(shipped);
    env.openNewDataFile();
    window = std::make_unique<frmMain>();
    window->Form_Load();
    ConnectFileMenu(*window);   // as the program's start does
    InitDataFileSession(*window);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));

    MessageBoxScript boxes;
    ScopedSeam<HelpViewer> help([](const QString &) { return true; });
    QAction *item = window->menuItem(QStringLiteral("mnuFileOpenSample"))->action();
    QVERIFY(window->mnuFile()->actions().contains(item));
    QCOMPARE(item->text(), QStringLiteral("Open the Sa&mple File"));
    QVERIFY(item->isVisible() && item->isEnabled());
    // Alt+F opens the File menu; the item is clicked there.
    QTest::keyClick(window.get(), Qt::Key_F, Qt::AltModifier);
    // The click below needs the menu on screen, since its position comes from the item's geometry
    // in the menu.
    QTRY_VERIFY(window->mnuFile()->isVisible());
    QTest::mouseClick(window->mnuFile(), Qt::LeftButton, {}, window->mnuFile()->actionGeometry(item).center());

    // A new data file is already open, so a non-null gdbQdf proves nothing by itself; the name
    // shows that the sample's copy has replaced it.
    QTRY_VERIFY(gdbQdf && gdbQdf->Name() == SampleFilePath());
    QVERIFY2(boxes.asked().isEmpty(), qPrintable(boxes.lastText()));
    QVERIFY(SampleFilePath().startsWith(strAppPath));
    // A household's file: every account kind, both classifications used, a budget, schedules of
    // every frequency the transaction dialog offers but daily (no routine of the household's is),
    // investments with prices.
    QCOMPARE(count(QStringLiteral("SELECT COUNT(DISTINCT AccountType) FROM Account")), 10);
    QCOMPARE(count(QStringLiteral("SELECT COUNT(DISTINCT FrequencyType) FROM PaymentCalendar")), 12);
    QVERIFY(count(QStringLiteral("SELECT COUNT(*) FROM TransactionRecord WHERE Classification1ItemNumber IS NOT NULL "
                                 "OR Classification2ItemNumber IS NOT NULL")) > 100);
    QVERIFY(count(QStringLiteral("SELECT COUNT(*) FROM SubCategoryBudgetInfo")) > 20);
    QVERIFY(count(QStringLiteral("SELECT COUNT(*) FROM PriceRecord")) > 20);

    // Closed before the second digest, so that a write made during closing would be caught as
    // well.
    CloseDataFile(window.get());
    QCOMPARE(digest(shipped), shippedBefore);
    QVERIFY(!ReadRecentFiles().contains(SampleFilePath()));
}

// A larger age means an older file: shipped 1 against copy 5 makes the shipped file four days
// newer, so "new" replaces "old". With 5 against 1 the copy is newer and "mine" stays.
void TestSampleFile::copyFollowsTheShippedSample_data()
{
    QTest::addColumn<QString>("shipped");   // "" for none, else its content
    QTest::addColumn<int>("shippedAge");    // days before now
    QTest::addColumn<QString>("copy");
    QTest::addColumn<int>("copyAge");
    QTest::addColumn<bool>("available");
    QTest::addColumn<QString>("copyAfter");
    QTest::newRow("first open") << "new" << 1 << "" << 0 << true << "new";
    QTest::newRow("newer sample shipped") << "new" << 1 << "old" << 5 << true << "new";
    QTest::newRow("copy used since") << "new" << 5 << "mine" << 1 << true << "mine";
    QTest::newRow("nothing shipped, copy kept") << "" << 0 << "mine" << 1 << true << "mine";
    QTest::newRow("nothing at all") << "" << 0 << "" << 0 << false << "<missing>";
}

void TestSampleFile::copyFollowsTheShippedSample()
{
    QFETCH(QString, shipped);
    QFETCH(int, shippedAge);
    QFETCH(QString, copy);
    QFETCH(int, copyAge);
    QTemporaryDir dir;
    const QString shippedPath = dir.filePath(QStringLiteral("bin/Sample.cwl"));
    const QString copyPath = dir.filePath(QStringLiteral("data/Sample.cwl"));
    // QFile creates no missing directories, so both must exist before any file is written.
    QVERIFY(QDir().mkpath(dir.filePath(QStringLiteral("bin"))));
    QVERIFY(QDir().mkpath(dir.filePath(QStringLiteral("data"))));
    // Read once, so that both ages count back from the same moment.
    const QDateTime now = QDateTime::currentDateTime();
    if (!shipped.isEmpty()) {
        writeFile(shippedPath, shipped.toUtf8(), now.addDays(-shippedAge));
        // Installed read-only; the copy must still be writable.
        QVERIFY(QFile::setPermissions(shippedPath, QFileDevice::ReadOwner | QFileDevice::ReadUser));
    }
    if (!copy.isEmpty())
        writeFile(copyPath, copy.toUtf8(), now.addDays(-copyAge));

    // QTEST compares the result with the named column of the current row, which is why "available"
    // and "copyAfter" aren't fetched above.
    QTEST(RefreshSampleCopy(shippedPath, copyPath), "available");
    QTEST(QString::fromUtf8(readFile(copyPath)), "copyAfter");
    // In the "nothing at all" row there is no copy whose permissions could be checked.
    if (QFile::exists(copyPath))
        QVERIFY(QFileInfo(copyPath).isWritable());
    // Holds for every row, whether or not a copy was made: no file of this name may remain beside
    // the copy.
    QVERIFY(!QFile::exists(copyPath + QStringLiteral(".partial")));
}

QTEST_MAIN(TestSampleFile)
#include "tst_samplefile.moc"
