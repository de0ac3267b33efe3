// Tests of the program's settings keys: for stored texts of each key, the value the reader uses
// and what the store holds afterwards (untouched, or repaired with the key's default); the keys
// with rules of their own; and a first run, which reads every default and writes nothing.
#include "shell/qdsettings.h"
#include "ui/settingsstore.h"

#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <map>

namespace {

// Reads one key the way its readers do and gives the value used, as text.
using Reader = std::function<QString()>;

// The overload is picked by the type a key's read() returns, so boolean keys come out as "True" or
// "False", the same spelling that a repaired or written boolean has in the store.
QString text(bool value)
{
    return value ? QStringLiteral("True") : QStringLiteral("False");
}
QString text(qint32 value)
{
    return QString::number(value);
}

// The chart and report groups as the report-type buttons carry them, in button order.
const QList<qint32> kReportTypeTags = {3, 7, 6};

// Maps each "section/key" address to a function that reads it. A data row names its key by this
// address, so a key needs an entry here before it can have rows.
const std::map<QString, Reader> &readers()
{
    using namespace QdSettings;
    // Built once, on the first call, but it holds functions and not values: each call reads the
    // store anew, after the row has put its text there.
    static const std::map<QString, Reader> table = {
        {"General/RemindToBackupOnClose", [] { return text(General::RemindToBackupOnClose.read()); }},
        {"General/DefaultViewOnStartup", [] { return text(General::DefaultViewOnStartup.read()); }},
        {"General/BackupToFileName", [] { return General::BackupToFileName.read("/backup/Home.cwl"); }},
        {"QdFile/Name", [] { return QdFile::Name.read(QdFile::DefaultQdFileName("/data/")); }},
        {"RecentFiles/3", [] { return RecentFiles::Entry(3).read(); }},
        {"ChartOfTheDay/ChartType", [] { return text(ChartOfTheDay::ChartType.read()); }},
        {"ChartOfTheDay/CycleShow", [] { return text(ChartOfTheDay::CycleShow.read()); }},
        {"TransactionView/FundOrderType", [] { return text(TransactionView::FundOrderType.read()); }},
        {"TransactionView/DateRangeType", [] { return text(TransactionView::DateRangeType.read()); }},
        {"TransactionView/AppearanceType", [] { return text(TransactionView::AppearanceType.read()); }},
        {"TransactionView/ShowTransactionEditArea",
         [] { return text(TransactionView::ShowTransactionEditArea.read()); }},
        {"TransactionEdit/AutoAddPayee", [] { return text(TransactionEdit::AutoAddPayee.read()); }},
        {"TransactionEdit/ConfirmNewPayees", [] { return text(TransactionEdit::ConfirmNewPayees.read()); }},
        {"TransactionEdit/WarningWhenChangingReconciledTransactions",
         [] { return text(TransactionEdit::WarningWhenChangingReconciledTransactions.read()); }},
        {"PaymentCalendar/RemindAdvanceDays", [] { return text(PaymentCalendar::RemindAdvanceDays.read()); }},
        {"PaymentCalendarTransactionView/ViewType",
         [] { return text(PaymentCalendarTransactionView::ViewType.read()); }},
        {"AccountView/ViewType", [] { return text(AccountView::ViewType.read()); }},
        {"AccountView/AccountNameColWidth", [] { return text(AccountView::AccountNameColWidth.read()); }},
        {"AccountView/AccountTypeColWidth", [] { return text(ReadAccountTypeColWidth()); }},
        {"AccountView/BalanceColWidth", [] { return text(AccountView::BalanceColWidth.read()); }},
        {"InvestmentView/ViewType", [] { return text(InvestmentView::ViewType.read()); }},
        {"ChartReport/ChartReportType", [] { return text(ReadChartReportType(kReportTypeTags)); }},
        {"PayeesAndCategories/PayeesAndCategoriesType",
         [] { return text(PayeesAndCategories::PayeesAndCategoriesType.read()); }},
        {"PayeeView/ViewType", [] { return text(PayeeView::ViewType.read()); }},
        {"CategoryView/ViewType", [] { return text(CategoryView::ViewType.read()); }},
        {"ClassificationView/ViewType", [] { return text(ClassificationView::ViewType.read()); }},
        {"BudgetView/ViewType", [] { return text(BudgetView::ViewType.read()); }},
        {"BudgetView/RangeType", [] { return text(BudgetView::RangeType.read()); }},
    };
    return table;
}

// Stands for an absent key in both directions: store() removes the key when given it, and stored()
// answers it when the key is not there. It must differ from the empty text, which is a stored
// value with results of its own.
const QString kMissing = QStringLiteral("<missing>");

}  // namespace

// Runs each row against an ini file of its own in a temporary folder, so no row sees what an
// earlier one stored or repaired.
class SettingsTest : public QObject {
    Q_OBJECT

private:
    // Lives as long as the test object and is deleted with it; init() empties it of the ini file
    // between rows.
    QTemporaryDir folder;

    // The stored text of a key, or kMissing.
    QString stored(const QString &address) const
    {
        // Looks at the file through QSettings directly, so the check does not go through the
        // readers it is checking and cannot set off a repair itself.
        QSettings file(SettingsStore::fileName(), QSettings::IniFormat);
        // contains() comes first because value() alone would give an empty text for a missing key
        // and for an empty one alike.
        return file.contains(address) ? file.value(address).toString() : kMissing;
    }
    void store(const QString &address, const QString &value)
    {
        // Splits at the first slash: "RecentFiles/3" gives section "RecentFiles" and key "3".
        const QString section = address.section(QLatin1Char('/'), 0, 0);
        const QString key = address.section(QLatin1Char('/'), 1);
        if (value == kMissing)
            SettingsStore::remove(section, key);
        else
            SettingsStore::write(section, key, value);
    }
    QStringList allStoredKeys() const
    {
        return QSettings(SettingsStore::fileName(), QSettings::IniFormat).allKeys();
    }

private slots:
    // Qt Test calls this before each test function and again before each data row.
    void init()
    {
        QVERIFY(folder.isValid());
        // The file goes before the store is pointed at it, so the store starts with no keys. On
        // the first row there is nothing to remove, and the failed removal does no harm.
        QFile::remove(folder.filePath(QStringLiteral("Coinwell.ini")));
        SettingsStore::setFile(folder.filePath(QStringLiteral("Coinwell.ini")));
    }
    // Runs after a failed row as well, so the store does not stay on this row's file.
    void cleanup() { SettingsStore::setFile(QString()); }

    void readsValueAndRepairsStore_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("storedText");
        QTest::addColumn<QString>("used");
        QTest::addColumn<QString>("storedAfter");

        // Names each row after its address and stored text, as in
        // "General/DefaultViewOnStartup=7", so a failure shows its input at once.
        const auto row = [](const char *address, const QString &storedText, const char *used, const QString &after) {
            QTest::addRow("%s=%s", address, qPrintable(storedText))
                << QString::fromLatin1(address) << storedText << QString::fromUtf8(used) << after;
        };
        const QString none = kMissing;
        // Booleans: words in any case and numbers; anything else is repaired.
        row("General/RemindToBackupOnClose", none, "True", none);
        // An accepted text stays as it was typed; reading does not rewrite "false" as "False".
        row("General/RemindToBackupOnClose", "false", "False", "false");
        row("General/RemindToBackupOnClose", "0", "False", "0");
        // "yes" is not among the accepted words. It reads as True only because that is the key's
        // default, which is then written over it.
        row("General/RemindToBackupOnClose", "yes", "True", "True");
        row("TransactionView/ShowTransactionEditArea", "maybe", "True", "True");
        row("TransactionEdit/AutoAddPayee", none, "True", none);
        row("TransactionEdit/ConfirmNewPayees", none, "False", none);
        row("TransactionEdit/ConfirmNewPayees", "TRUE", "True", "TRUE");
        // An empty text is not the same as a missing key: here it is repaired with the default,
        // whereas a missing key is left missing.
        row("TransactionEdit/WarningWhenChangingReconciledTransactions", "", "True", "True");
        row("ChartOfTheDay/CycleShow", "-1", "True", "-1");
        // The start-up view: the panes the Options list offers, 0 to 6 and the budget.
        row("General/DefaultViewOnStartup", none, "0", none);
        row("General/DefaultViewOnStartup", "15", "15", "15");
        row("General/DefaultViewOnStartup", "6", "6", "6");
        // Between 6 and 15 lies a gap, so a check of the lowest and highest value would not do; 7
        // and 9 fall back to 0.
        row("General/DefaultViewOnStartup", "7", "0", "0");
        row("General/DefaultViewOnStartup", "9", "0", "0");
        row("General/DefaultViewOnStartup", "home", "0", "0");
        // Texts are never repaired; their defaults come from the caller.
        row("General/BackupToFileName", none, "/backup/Home.cwl", none);
        // A stored empty text wins over the caller's default, which serves only when the key is
        // missing.
        row("General/BackupToFileName", "", "", "");
        row("QdFile/Name", none, "/data/My Family.cwl", none);
        row("RecentFiles/3", none, "", none);
        row("RecentFiles/3", "/data/Old.cwl", "/data/Old.cwl", "/data/Old.cwl");
        // Menu choices within their menu's items.
        row("ChartOfTheDay/ChartType", "11", "11", "11");
        row("ChartOfTheDay/ChartType", "12", "0", "0");
        // The fraction is dropped for use, and as 2 lies within the menu the store keeps "2.5".
        row("ChartOfTheDay/ChartType", "2.5", "2", "2.5");
        row("TransactionView/FundOrderType", "3", "0", "0");
        row("TransactionView/DateRangeType", none, "2", none);
        row("TransactionView/DateRangeType", "10", "10", "10");
        // The fallback is the key's own default, 2 here, and not the nearest allowed value 10.
        row("TransactionView/DateRangeType", "11", "2", "2");
        row("TransactionView/AppearanceType", "-1", "1", "1");
        row("PaymentCalendarTransactionView/ViewType", "2", "2", "2");
        row("AccountView/ViewType", none, "3", none);
        row("AccountView/ViewType", "4", "3", "3");
        row("InvestmentView/ViewType", "x", "0", "0");
        row("PayeesAndCategories/PayeesAndCategoriesType", none, "1", none);
        row("PayeesAndCategories/PayeesAndCategoriesType", "4", "1", "1");
        row("PayeeView/ViewType", none, "3", none);
        row("CategoryView/ViewType", "2", "1", "1");
        row("ClassificationView/ViewType", none, "1", none);
        row("BudgetView/ViewType", "2", "2", "2");
        row("BudgetView/RangeType", "2", "1", "1");
        // Reminder days 1 to 32767.
        row("PaymentCalendar/RemindAdvanceDays", none, "5", none);
        row("PaymentCalendar/RemindAdvanceDays", "0", "5", "5");
        row("PaymentCalendar/RemindAdvanceDays", "32767", "32767", "32767");
        row("PaymentCalendar/RemindAdvanceDays", "32768", "5", "5");
        // Too large for a qint32, whose top is 2147483647; it must end in the default like any
        // other number out of range, not in an error.
        row("PaymentCalendar/RemindAdvanceDays", "9999999999", "5", "5");
        // Column widths: 1 or more; the account type column has two fallbacks.
        row("AccountView/AccountNameColWidth", "0", "2160", "2160");
        row("AccountView/BalanceColWidth", "1", "1", "1");
        // A missing width gives 1750, while a stored one that cannot be used gives 900, and only
        // the latter is written back.
        row("AccountView/AccountTypeColWidth", none, "1750", none);
        row("AccountView/AccountTypeColWidth", "0", "900", "900");
        row("AccountView/AccountTypeColWidth", "wide", "900", "900");
        row("AccountView/AccountTypeColWidth", "1200", "1200", "1200");
        // The report group must be one of the buttons' tags; the first button's is the default.
        row("ChartReport/ChartReportType", none, "3", none);
        row("ChartReport/ChartReportType", "6", "6", "6");
        // 5 lies between the tags 3 and 7 but is none of them, so membership decides and not a
        // range.
        row("ChartReport/ChartReportType", "5", "3", "3");
        row("ChartReport/ChartReportType", "x", "3", "3");
    }

    void readsValueAndRepairsStore()
    {
        QFETCH(QString, address);
        QFETCH(QString, storedText);
        QFETCH(QString, used);
        QFETCH(QString, storedAfter);

        // The order matters: reading may repair the store, so the store is compared only after the
        // reader has run.
        store(address, storedText);
        // at() throws for an address without a reader, so a mistyped row cannot pass unnoticed.
        QCOMPARE(readers().at(address)(), used);
        QCOMPARE(stored(address), storedAfter);
    }

    void menuChoiceTakesRangeOfItsArray()
    {
        store("ChartOfTheDay/ChartType", "7");
        // The limits passed in replace the key's usual ones: 7 is fine for the plain read() but
        // lies beyond 5, so it is repaired to 0. Below, 13 is accepted with a limit of 13 though
        // the plain read() refuses even 12.
        QCOMPARE(QdSettings::ChartOfTheDay::ChartType.read(0, 5), 0);
        QCOMPARE(stored("ChartOfTheDay/ChartType"), QStringLiteral("0"));
        store("ChartOfTheDay/ChartType", "13");
        QCOMPARE(QdSettings::ChartOfTheDay::ChartType.read(0, 13), 13);
        QCOMPARE(stored("ChartOfTheDay/ChartType"), QStringLiteral("13"));
    }

    // With no buttons there is no first tag to fall back on, so the answer is 0 and the stored "9"
    // is not repaired.
    void reportTypeWithoutButtonsTouchesNothing()
    {
        store("ChartReport/ChartReportType", "9");
        QCOMPARE(QdSettings::ReadChartReportType({}), 0);
        QCOMPARE(stored("ChartReport/ChartReportType"), QStringLiteral("9"));
    }

    // Each row stores one key and leaves the other four missing, so four of the five values used
    // are always the defaults for a screen of 19200 by 14400.
    void mainFormPlacement_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("storedText");
        QTest::addColumn<QString>("used");   // left, top, width, height, state ("-" when not applied)
        QTest::addColumn<QString>("storedAfter");

        const QString none = kMissing;
        QTest::newRow("first run") << "Left" << none << "0 0 19200 14400 2" << none;
        // A position is not held to the screen: -3000 is used and kept.
        QTest::newRow("left off screen") << "Left" << "-3000" << "-3000 0 19200 14400 2" << "-3000";
        QTest::newRow("top unreadable") << "Top" << "high" << "0 0 19200 14400 2" << "0";
        QTest::newRow("width fits") << "Width" << "9000.5" << "0 0 9000.5 14400 2" << "9000.5";
        // A size beyond the screen is cut for use only. The store keeps 99999, so the wish
        // survives for a larger screen; an unreadable size, in the next row, is overwritten.
        QTest::newRow("width beyond screen") << "Width" << "99999" << "0 0 19200 14400 2" << "99999";
        QTest::newRow("width unreadable") << "Width" << "wide" << "0 0 19200 14400 2" << "19200";
        QTest::newRow("height beyond screen") << "Height" << "20000" << "0 0 19200 14400 2" << "20000";
        QTest::newRow("normal") << "WindowState" << "0" << "0 0 19200 14400 0" << "0";
        // State 1 is turned into 2 for this opening, but the stored 1 remains.
        QTest::newRow("minimised opens maximised") << "WindowState" << "1" << "0 0 19200 14400 2" << "1";
        // A readable number that is no known state leaves the placement's state empty and the
        // store as it was, unlike the text "max", which is repaired to 2.
        QTest::newRow("unknown state not applied") << "WindowState" << "5" << "0 0 19200 14400 -" << "5";
        QTest::newRow("state unreadable") << "WindowState" << "max" << "0 0 19200 14400 2" << "2";
    }

    void mainFormPlacement()
    {
        QFETCH(QString, key);
        QFETCH(QString, storedText);
        QFETCH(QString, used);
        QFETCH(QString, storedAfter);

        store("MainForm/" + key, storedText);
        const QdSettings::MainFormPlacement p = QdSettings::ReadMainForm(19200, 14400);
        // windowState is optional; an empty one is shown as "-" so that it cannot be mistaken for
        // state 0.
        const QString state = p.windowState ? QString::number(*p.windowState) : QStringLiteral("-");
        QCOMPARE(QStringLiteral("%1 %2 %3 %4 %5").arg(p.left).arg(p.top).arg(p.width).arg(p.height).arg(state),
                 used);
        QCOMPARE(stored("MainForm/" + key), storedAfter);
    }

    void firstRunReadsEveryDefaultAndWritesNothing()
    {
        // The values are dropped, since only the side effect counts: a reader that wrote its
        // default back for a missing key would leave a key for the last check to find.
        for (const auto &[address, reader] : readers())
            reader();
        QdSettings::ReadMainForm(19200, 14400);
        QCOMPARE(allStoredKeys(), QStringList());
    }

    void writersStoreTheKindsWrittenForms()
    {
        // Booleans are written as "False" with a capital, although the reader also takes "false"
        // and "0".
        QdSettings::General::RemindToBackupOnClose.write(false);
        QdSettings::AccountView::AccountNameColWidth.write(2500);
        // 12345.5 has an exact float form, so its text comes back without rounding digits.
        QdSettings::MainForm::Width.write(12345.5f);
        QdSettings::RecentFiles::Entry(1).write("/data/Home.cwl");
        QCOMPARE(stored("General/RemindToBackupOnClose"), QStringLiteral("False"));
        QCOMPARE(stored("AccountView/AccountNameColWidth"), QStringLiteral("2500"));
        QCOMPARE(stored("MainForm/Width"), QStringLiteral("12345.5"));
        QCOMPARE(stored("RecentFiles/1"), QStringLiteral("/data/Home.cwl"));
    }

    void chartTypeToStoreAdvancesOnlyWhenCycling()
    {
        QCOMPARE(QdSettings::ChartTypeToStore(3, false), 3);
        QCOMPARE(QdSettings::ChartTypeToStore(3, true), 4);
        // 11 is the last chart type, so advancing from it wraps to 0 instead of storing 12, which
        // the reader would refuse.
        QCOMPARE(QdSettings::ChartTypeToStore(11, true), 0);
    }
};

// No widget is created here, so a QCoreApplication is enough and the test needs no display.
QTEST_GUILESS_MAIN(SettingsTest)
#include "tst_settings.moc"
