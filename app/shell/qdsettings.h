// Every section and key of the program's settings store, each with its kind, its default and its
// valid values, so that a reader only names the key: QdSettings::General::RemindToBackupOnClose.read().
//
// Every read follows one rule (SettingsStore): a missing key gives the default and writes
// nothing; a stored text that does not convert to the key's kind, or lies outside its valid
// values, gives the default, which is written back at once, without a message. The few keys
// with rules of their own have readers of their own below. Nothing is cached: each read asks
// the store, and the caller keeps the value in its own variable or control.
//
// Writers call write(): Booleans are stored as "True"/"False", whole numbers as their decimal
// text, measures (twips) as the decimal text of a single-precision number.
#pragma once

#include <QList>
#include <QString>
#include <climits>
#include <optional>

class BooleanSetting {
public:
    constexpr BooleanSetting(const char *section, const char *key, bool defaultValue)
        : m_section(section), m_key(key), m_default(defaultValue)
    {
    }
    QString section() const { return QString::fromLatin1(m_section); }
    QString key() const { return QString::fromLatin1(m_key); }
    bool defaultValue() const { return m_default; }

    bool read() const;
    void write(bool value) const;

private:
    const char *m_section;
    const char *m_key;
    bool m_default;
};

class WholeNumberSetting {
public:
    using Validity = bool (*)(qint32 value);

    constexpr WholeNumberSetting(const char *section, const char *key, qint32 defaultValue, qint32 lowest,
                                 qint32 highest, Validity valid = nullptr)
        : m_section(section), m_key(key), m_default(defaultValue), m_lowest(lowest), m_highest(highest),
          m_valid(valid)
    {
    }
    QString section() const { return QString::fromLatin1(m_section); }
    QString key() const { return QString::fromLatin1(m_key); }
    qint32 defaultValue() const { return m_default; }
    qint32 lowest() const { return m_lowest; }
    qint32 highest() const { return m_highest; }

    // With the key's own valid values.
    qint32 read() const;
    // For a key that picks an item of a menu or button array: the range is the array's lowest
    // to highest index, taken from the array at the time of reading.
    qint32 read(qint32 lowest, qint32 highest) const;
    void write(qint32 value) const;

private:
    const char *m_section;
    const char *m_key;
    qint32 m_default;
    qint32 m_lowest;
    qint32 m_highest;
    Validity m_valid;
};

class MeasureSetting {
public:
    constexpr MeasureSetting(const char *section, const char *key, float defaultValue = 0)
        : m_section(section), m_key(key), m_default(defaultValue)
    {
    }
    QString section() const { return QString::fromLatin1(m_section); }
    QString key() const { return QString::fromLatin1(m_key); }

    float read() const { return read(m_default); }
    // For a key whose default is known only when read (the screen's size).
    float read(float defaultValue) const;
    void write(float value) const;

private:
    const char *m_section;
    const char *m_key;
    float m_default;
};

class TextSetting {
public:
    constexpr TextSetting(const char *section, const char *key) : m_section(section), m_key(key) {}
    QString section() const { return QString::fromLatin1(m_section); }
    QString key() const { return QString::fromLatin1(m_key); }

    // Any text is valid; the default is the caller's (a path that depends on the program folder
    // or the open file), "" unless given.
    QString read(const QString &defaultValue = QString()) const;
    void write(const QString &value) const;

private:
    const char *m_section;
    const char *m_key;
};

namespace QdSettings {

bool IsStartupWindow(qint32 window);   // 0 to 6 or 15: the panes the Options list offers

namespace General {
inline constexpr BooleanSetting RemindToBackupOnClose{"General", "RemindToBackupOnClose", true};
inline constexpr WholeNumberSetting DefaultViewOnStartup{"General", "DefaultViewOnStartup", 0, 0, 15,
                                                         &IsStartupWindow};
// Default: the Back Up dialog's DefaultBackupToFileName.
inline constexpr TextSetting BackupToFileName{"General", "BackupToFileName"};
}  // namespace General

namespace QdFile {
// Default: strAppPath & "My Family.cwl" (DefaultQdFileName).
inline constexpr TextSetting Name{"QdFile", "Name"};
QString DefaultQdFileName(const QString &strAppPath);
}  // namespace QdFile

namespace RecentFiles {
// Keys "1" (the newest) to "5"; "" is an empty slot.
constexpr int Count = 5;
TextSetting Entry(int n);
}  // namespace RecentFiles

namespace MainForm {
inline constexpr MeasureSetting Left{"MainForm", "Left", 0};
inline constexpr MeasureSetting Top{"MainForm", "Top", 0};
inline constexpr MeasureSetting Width{"MainForm", "Width"};     // default: the screen's width
inline constexpr MeasureSetting Height{"MainForm", "Height"};   // default: the screen's height
// 0 normal, 1 minimised, 2 maximised; read through ReadMainForm, which has the key's own rule.
inline constexpr WholeNumberSetting WindowState{"MainForm", "WindowState", 2, INT_MIN, INT_MAX};
}  // namespace MainForm

// The main window's placement as the load applies it, in twips: a width or height larger than
// the screen is used as the screen's (the stored value stays); left and top are not checked.
// The window state 1 (minimised) is used as 2 (maximised) without writing; a whole number outside
// 0 to 2 is neither applied (no value) nor repaired.
struct MainFormPlacement {
    float left = 0;
    float top = 0;
    float width = 0;
    float height = 0;
    std::optional<qint32> windowState;
};
MainFormPlacement ReadMainForm(float screenWidthTwips, float screenHeightTwips);

namespace ChartOfTheDay {
inline constexpr WholeNumberSetting ChartType{"ChartOfTheDay", "ChartType", 0, 0, 11};
inline constexpr BooleanSetting CycleShow{"ChartOfTheDay", "CycleShow", false};
}  // namespace ChartOfTheDay

// The chart type the unload stores: with "Change Each Day" on, the one after the type shown, the
// first after the last, so that the next run shows the next chart.
qint32 ChartTypeToStore(qint32 lngShownType, bool blnCycleShow, qint32 lngLastType = 11);

namespace TransactionView {
inline constexpr WholeNumberSetting FundOrderType{"TransactionView", "FundOrderType", 0, 0, 2};
inline constexpr WholeNumberSetting InvestmentOrderType{"TransactionView", "InvestmentOrderType", 0, 0, 2};
inline constexpr WholeNumberSetting DateRangeType{"TransactionView", "DateRangeType", 2, 0, 10};
inline constexpr WholeNumberSetting RangeType{"TransactionView", "RangeType", 0, 0, 1};
inline constexpr WholeNumberSetting AppearanceType{"TransactionView", "AppearanceType", 1, 0, 1};
inline constexpr BooleanSetting ShowTransactionEditArea{"TransactionView", "ShowTransactionEditArea", true};
}  // namespace TransactionView

namespace TransactionEdit {
inline constexpr BooleanSetting AutoAddPayee{"TransactionEdit", "AutoAddPayee", true};
inline constexpr BooleanSetting ConfirmNewPayees{"TransactionEdit", "ConfirmNewPayees", false};
inline constexpr BooleanSetting WarningWhenChangingReconciledTransactions{
    "TransactionEdit", "WarningWhenChangingReconciledTransactions", true};
}  // namespace TransactionEdit

namespace PaymentCalendar {
inline constexpr WholeNumberSetting RemindAdvanceDays{"PaymentCalendar", "RemindAdvanceDays", 5, 1, 32767};
}  // namespace PaymentCalendar

namespace PaymentCalendarTransactionView {
inline constexpr WholeNumberSetting ViewType{"PaymentCalendarTransactionView", "ViewType", 0, 0, 2};
}  // namespace PaymentCalendarTransactionView

namespace AccountView {
inline constexpr WholeNumberSetting ViewType{"AccountView", "ViewType", 3, 0, 3};
inline constexpr WholeNumberSetting AccountNameColWidth{"AccountView", "AccountNameColWidth", 2160, 1, INT_MAX};
// Read through ReadAccountTypeColWidth: two fallbacks.
inline constexpr WholeNumberSetting AccountTypeColWidth{"AccountView", "AccountTypeColWidth", 900, 1, INT_MAX};
// The type column's width while the key is missing.
inline constexpr qint32 AccountTypeColMissingWidth = 1750;
inline constexpr WholeNumberSetting AccountsColWidth{"AccountView", "AccountsColWidth", 1440, 1, INT_MAX};
inline constexpr WholeNumberSetting BankNameColWidth{"AccountView", "BankNameColWidth", 1440, 1, INT_MAX};
inline constexpr WholeNumberSetting BalanceColWidth{"AccountView", "BalanceColWidth", 1440, 1, INT_MAX};
}  // namespace AccountView

// AccountTypeColMissingWidth when the key is missing (nothing written); 900 when the stored text is unreadable or
// below 1, and "900" is written back.
qint32 ReadAccountTypeColWidth();

namespace InvestmentView {
inline constexpr WholeNumberSetting ViewType{"InvestmentView", "ViewType", 0, 0, 2};
}  // namespace InvestmentView

namespace ChartReport {
// Read through ReadChartReportType: its default and valid values are the report-type buttons'.
inline constexpr WholeNumberSetting ChartReportType{"ChartReport", "ChartReportType", 0, INT_MIN, INT_MAX};
}  // namespace ChartReport

// The stored group when it equals the Tag of one of the report-type buttons (buttonTags, in
// button order); else the first button's Tag, which is written back. Without any button nothing
// is valid and 0 is used, nothing written.
qint32 ReadChartReportType(const QList<qint32> &buttonTags);

namespace PayeesAndCategories {
inline constexpr WholeNumberSetting PayeesAndCategoriesType{"PayeesAndCategories", "PayeesAndCategoriesType", 1,
                                                            0, 3};
}  // namespace PayeesAndCategories

namespace PayeeView {
inline constexpr WholeNumberSetting ViewType{"PayeeView", "ViewType", 3, 0, 3};
}
namespace CategoryView {
inline constexpr WholeNumberSetting ViewType{"CategoryView", "ViewType", 1, 0, 1};
}
namespace ClassificationView {
inline constexpr WholeNumberSetting ViewType{"ClassificationView", "ViewType", 1, 0, 1};
}
namespace BudgetView {
inline constexpr WholeNumberSetting ViewType{"BudgetView", "ViewType", 0, 0, 2};
inline constexpr WholeNumberSetting RangeType{"BudgetView", "RangeType", 1, 0, 1};
}  // namespace BudgetView

}  // namespace QdSettings
