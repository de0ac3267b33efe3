// The program's shared state: its paths and texts, the open data file with its cursors and
// per-file constants, the current account, the register's and edit area's flags and the view
// state every pane remembers between its showings. InitGlobalVariables gives each its start
// value once per run, before the main window loads; from then on the routines that own a
// variable change it.
//
// The window model (the pane shown, each pane's last parameters and focused control, the Back
// history, the switching flag) lives in the window switch, which starts from the same empty
// state when it is created.
#pragma once

#include "db/database.h"
#include "db/recordset.h"
#include "variant/variant.h"

#include <QDate>
#include <QString>
#include <array>
#include <functional>
#include <memory>

class clsQdf;

// ---- Program paths and texts (never change after start-up) ----
extern QString strAppPath;     // the program folder, ending in a separator
extern QString strAppTitle;    // "Coinwell": every message box's title, the settings' name
extern QString strHelpFile;    // where the help pages are
extern QString strBackupPath;  // default folder of backups, ending in a separator
extern QString strDateFormat;  // "Short Date", or "M/d/yyyy" when the regional one fails

// ---- The open data file ----
extern std::shared_ptr<db::Database> gdbQdf;
extern QString strCurrPassword;

// The shared table cursors, one per table, open while a data file is open.
extern std::unique_ptr<db::TableCursor> grecCommonInfo;
extern std::unique_ptr<db::TableCursor> grecAccount;
extern std::unique_ptr<db::TableCursor> grecAssociatedAccountInfo;
extern std::unique_ptr<db::TableCursor> grecAccountItemType;
extern std::unique_ptr<db::TableCursor> grecPriceType;
extern std::unique_ptr<db::TableCursor> grecAccountItemPriceType;
extern std::unique_ptr<db::TableCursor> grecAccountItem;
extern std::unique_ptr<db::TableCursor> grecLatestPriceInfo;
extern std::unique_ptr<db::TableCursor> grecPriceRecord;
extern std::unique_ptr<db::TableCursor> grecAccountItemTransactionType;
extern std::unique_ptr<db::TableCursor> grecTransactionNumberType;
extern std::unique_ptr<db::TableCursor> grecPayee;
extern std::unique_ptr<db::TableCursor> grecCategory;
extern std::unique_ptr<db::TableCursor> grecSubCategory;
extern std::unique_ptr<db::TableCursor> grecBudget;
extern std::unique_ptr<db::TableCursor> grecCategoryBudgetInfo;
extern std::unique_ptr<db::TableCursor> grecSubCategoryBudgetInfo;
extern std::unique_ptr<db::TableCursor> grecClassification;
extern std::unique_ptr<db::TableCursor> grecClassificationItem;
extern std::unique_ptr<db::TableCursor> grecClassificationSubItem;
extern std::unique_ptr<db::TableCursor> grecTransactionRecord;
extern std::unique_ptr<db::TableCursor> grecBalanceInfo;
extern std::unique_ptr<db::TableCursor> grecSplitTransactionInfo;
extern std::unique_ptr<db::TableCursor> grecPaymentCalendar;
extern std::unique_ptr<db::TableCursor> grecCheckInfo;
extern std::unique_ptr<db::TableCursor> grecChartReportSubType;

// The 26 cursors by table name, in the order the tables are created; for the code that opens
// and releases them all.
struct GlobalRecordset {
    const char *tableName;
    std::unique_ptr<db::TableCursor> *cursor;
};
const std::array<GlobalRecordset, 26> &GlobalRecordsets();
// Releases every shared cursor.
void ReleaseGlobalRecordsets();

// Per-file constants, read after every open.
extern qint32 lngDefaultPriceTypeNumber;
extern QString strReservedBuyInvestment;
extern QString strReservedExpenseShortTitle;
extern QString strReservedExpenseTitle;
extern QString strReservedIncomeShortTitle;
extern QString strReservedIncomeTitle;
extern QString strReservedSplit;
extern QString strReservedTransfer;
extern QString strReservedTransferFrom;
extern QString strReservedTransferTo;
// The prefixes before a sub-entry's name in lists; asked once from the engine for the whole run.
extern QString strClassificationSubItemPrefixInList;
extern QString strSubCategoryPrefixInList;
extern QString strAdjustBalanceText;
extern QString strNextCheckNumberText;
extern qint32 lngCurrBudgetNumber;

// The current account (type 255 and basic type 0 when there is none).
extern qint32 lngCurrAccountNumber;
extern QString strCurrAccountName;
extern qint32 lngCurrAccountType;
extern qint32 lngCurrBasicAccountType;
extern bool blnCurrHasAssociatedAccount;
extern qint32 lngCurrAssociatedAccountNumber;

// Lets the row and cell change events of the panes' grids act; cleared while the program itself
// fills, sorts or selects a grid.
extern bool blnRegisterGridEventsOn;

// ---- Home pane ----
extern qint32 lngChartOfTheDayType;   // index of the checked item of the Chart of the Day menu

// ---- Register and its edit area ----
extern bool blnEditComboClickOn;
extern std::array<bool, 12> blnEditComboValidated;
extern bool blnEditHasAccountItem;
extern bool ShowTransactionEditArea;
extern qint32 lngEditRow;
extern qint32 RegisterEditState;
extern qint32 FundOrderType;
extern qint32 InvestmentOrderType;
extern qint32 lngEditActivity;
extern qint32 AppearanceType;
extern qint32 RangeType;
extern qint32 DateRangeType;
extern qint32 lngMaxFundTransactionTypeCount;   // activity buttons of a fund account's register
extern float sngInvestmentColumnTextWidth;
extern float sngRegisterGridLineWidth;
extern float sngFundColumnTextWidth;
extern float sngEditRowHeight;
extern QDate dtmLastTransactionDate;
extern QString strRegisterSQL;
extern QString strFundFindCondition;
extern QString strInvestmentFindCondition;

// ---- Pane view state ----
extern qint32 lngPaymentCalendarViewType;
extern qint32 lngPaymentCalendarLastYear;
extern qint32 lngIMAccountNumber;
extern qint32 lngIMRowData;
extern qint32 lngIMKeyColumnValue1;
extern qint32 lngIMKeyColumnValue2;
extern qint32 lngInvestmentViewType;
extern qint32 lngChartReportType;
extern qint32 lngCurrCategoryNumber;
extern qint32 lngCurrCategoryViewRowType;
extern qint32 lngCategoryViewType;
extern qint32 lngPACClassification1Number;
extern qint32 lngPACClassification1RowType;
extern qint32 lngPACClassification2Number;
extern qint32 lngPACClassification2RowType;
extern qint32 lngClassificationViewType;
extern qint32 lngCurrPayeeNumber;
extern qint32 lngPayeesAndCategoriesType;
extern qint32 lngCurrPayeeRowType;
extern qint32 lngPayeeViewType;
extern qint32 lngCurrAccountItemNumber;
extern qint32 lngCurrClassificationNumber;
extern qint32 lngCurrClassificationViewRowType;
extern qint32 lngCurrChartReportSubTypeNumber;
extern qint32 lngBudgetViewRangeType;
extern qint32 lngCurrBudgetRowType;
extern qint32 lngBudgetViewType;
extern qint32 lngCurrBudgetRowNumber;
extern qint32 lngAccountViewType;   // set by the main window's load, not here

// ---- Start-up ----

// The main program's one data file engine object, created at its first use and kept for the run.
clsQdf &Qdf();

// Gives every variable above its start value. Run once by the start routine, before the main
// window loads; may show one message (the date format's).
void InitGlobalVariables();

// A folder path with exactly the trailing separator the program appends to folder names: none is
// added to a path that already ends in one (or in a drive colon).
QString FolderWithSeparator(const QString &folder);

// The program folder: where the data file, the backups and the settings-named files live.
QString ProgramFolder();

// Whether dates written in formatPattern read back as the same day when read in the order of
// readPattern; both 13 and 12 October 2001 are tried, so that a day-month mix-up is caught.
bool ShortDateReadsBack(const QString &formatPattern, const QString &readPattern);
