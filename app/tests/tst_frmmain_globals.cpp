// Tests of the program-wide state the start routine sets up before the main window loads: the
// program's folders, the date format's read-back test and the start values the shell relies on.
#include "shell/globals.h"

#include "clsqdf.h"
#include "ui/clock.h"
#include "ui/messageboxscript.h"
#include "ui/settingsstore.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

// Checks FolderWithSeparator, ShortDateReadsBack and the state InitGlobalVariables leaves behind,
// with data folder and settings file inside a temporary folder. The redirection happens once,
// before the first test, because InitGlobalVariables creates a backup folder on disk. The two
// table-driven tests only compare return values. The other two work on program-wide variables that
// outlive a test, so each calls InitGlobalVariables itself and does not depend on what ran before.
class tst_FrmMainGlobals : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void folderGetsExactlyOneSeparator_data();
    void folderGetsExactlyOneSeparator();
    void shortDateMustReadBackTheSameDay_data();
    void shortDateMustReadBackTheSameDay();
    void startValuesBeforeAnyFileIsOpen();
    void missingBackupFolderIsCreatedAndExistingOneKept();

private:
    QTemporaryDir m_dir;
};

void tst_FrmMainGlobals::initTestCase()
{
    QVERIFY(m_dir.isValid());
    // strAppPath is built from this variable, the organization name and the application name,
    // giving data/Tessivane/Coinwell/ below m_dir. All three must be set before
    // InitGlobalVariables runs, or the folders would be made elsewhere.
    qputenv("XDG_DATA_HOME", QFile::encodeName(m_dir.filePath(QStringLiteral("data"))));
    QCoreApplication::setOrganizationName(QStringLiteral("Tessivane"));
    QCoreApplication::setApplicationName(QStringLiteral("Coinwell"));
    SettingsStore::setFile(m_dir.filePath(QStringLiteral("settings.ini")));
}

void tst_FrmMainGlobals::cleanupTestCase()
{
    // The store is program-wide while m_dir deletes its folder with the test object, so the store
    // lets go of the file first.
    SettingsStore::setFile(QString());
}

void tst_FrmMainGlobals::folderGetsExactlyOneSeparator_data()
{
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("expected");
    QTest::newRow("plain folder") << "/home/ann/.local/share/Coinwell" << "/home/ann/.local/share/Coinwell/";
    QTest::newRow("ends in a separator") << "/home/ann/" << "/home/ann/";
    QTest::newRow("root") << "/" << "/";
    QTest::newRow("drive root") << "C:\\" << "C:\\";
    // No separator is added after a bare drive colon: "C:/" would mean the drive's root, while
    // "C:" means the current folder on that drive.
    QTest::newRow("drive colon") << "C:" << "C:";
}

void tst_FrmMainGlobals::folderGetsExactlyOneSeparator()
{
    QFETCH(QString, folder);
    QFETCH(QString, expected);
    QCOMPARE(FolderWithSeparator(folder), expected);
}

void tst_FrmMainGlobals::shortDateMustReadBackTheSameDay_data()
{
    QTest::addColumn<QString>("written");
    QTest::addColumn<QString>("read");
    QTest::addColumn<bool>("passes");
    QTest::newRow("month-day-year") << "M/d/yyyy" << "M/d/yyyy" << true;
    QTest::newRow("day-month-year") << "dd.MM.yyyy" << "dd.MM.yyyy" << true;
    QTest::newRow("year-month-day") << "yyyy-MM-dd" << "yyyy-MM-dd" << true;
    // With the day and month swapped, 4 March 2030 is written 3/4/2030 and reads back as 3 April.
    QTest::newRow("read with day and month swapped") << "M/d/yyyy" << "d/M/yyyy" << false;
    QTest::newRow("written with day and month swapped") << "d/M/yyyy" << "M/d/yyyy" << false;
    QTest::newRow("no day written") << "MMMM yyyy" << "M/d/yyyy" << false;
}

void tst_FrmMainGlobals::shortDateMustReadBackTheSameDay()
{
    QFETCH(QString, written);
    QFETCH(QString, read);
    QFETCH(bool, passes);
    QCOMPARE(ShortDateReadsBack(written, read), passes);
}

void tst_FrmMainGlobals::startValuesBeforeAnyFileIsOpen()
{
    // Two expected values below follow from this fixed day: the last transaction date is the day
    // itself, and the calendar's last year is 2030 + 100 = 2130.
    ScopedClock clock(QDate(2030, 6, 15));
    // Whatever a run before left behind.
    lngCurrAccountType = qdfATSavings;
    lngEditActivity = qdfTTBuy;
    strFundFindCondition = QStringLiteral("Total>0");
    lngChartReportType = 3;
    // False is the opposite of the expected start value, so the all_of check below passes only if
    // every element is set again.
    blnEditComboValidated.fill(false);

    // Must exist before the call, so that a message raised by InitGlobalVariables is recorded here
    // and can be counted at the end.
    MessageBoxScript script;
    InitGlobalVariables();

    QCOMPARE(strAppTitle, QStringLiteral("Coinwell"));
    QCOMPARE(strAppPath, QDir(m_dir.filePath(QStringLiteral("data/Tessivane/Coinwell"))).path() + QLatin1Char('/'));
    QCOMPARE(strBackupPath, strAppPath + QStringLiteral("Backup/"));
    QVERIFY(!gdbQdf);
    QCOMPARE(lngCurrAccountNumber, 0);
    QCOMPARE(lngCurrAccountType, qint32(qdfATNone));
    QCOMPARE(lngCurrBasicAccountType, qint32(qdfBATNone));
    QCOMPARE(lngEditActivity, qint32(qdfTTNone));
    QCOMPARE(strFundFindCondition, QString());
    QCOMPARE(lngChartReportType, 255);
    QCOMPARE(lngCategoryViewType, 1);
    QCOMPARE(lngPayeeViewType, 3);
    QCOMPARE(lngBudgetViewRangeType, 1);
    QVERIFY(std::all_of(blnEditComboValidated.begin(), blnEditComboValidated.end(), [](bool v) { return v; }));
    QCOMPARE(strSubCategoryPrefixInList, QStringLiteral("  -"));
    QCOMPARE(strClassificationSubItemPrefixInList, QStringLiteral("  -"));
    QCOMPARE(lngMaxFundTransactionTypeCount, 5);
    QCOMPARE(dtmLastTransactionDate, QDate(2030, 6, 15));
    QCOMPARE(lngPaymentCalendarLastYear, 2130);
    for (const GlobalRecordset &entry : GlobalRecordsets())
        QVERIFY2(!*entry.cursor, entry.tableName);
    QVERIFY(strDateFormat == QLatin1String("Short Date") || strDateFormat == QLatin1String("M/d/yyyy"));
    // Both date formats are accepted, but each has its own message count: none when "Short Date"
    // is kept, exactly one when "M/d/yyyy" takes its place.
    QCOMPARE(script.asked().size(), strDateFormat == QLatin1String("Short Date") ? 0 : 1);
}

void tst_FrmMainGlobals::missingBackupFolderIsCreatedAndExistingOneKept()
{
    InitGlobalVariables();
    const QString backup = strBackupPath;
    QVERIFY(QFileInfo(backup).isDir());
    // An existence check alone would not notice a folder that was deleted and made anew; a file
    // inside it does.
    QFile marker(backup + QStringLiteral("kept.cwl"));
    QVERIFY(marker.open(QIODevice::WriteOnly));
    marker.close();

    InitGlobalVariables();
    QVERIFY(QFile::exists(backup + QStringLiteral("kept.cwl")));

    // The removal itself is verified, since a folder left over from before would let the last
    // check pass without being created.
    QVERIFY(QDir(backup).removeRecursively());
    InitGlobalVariables();
    QVERIFY(QFileInfo(backup).isDir());
}

QTEST_MAIN(tst_FrmMainGlobals)
#include "tst_frmmain_globals.moc"
