/*
 * Defines the variables that the whole program shares: paths and texts, the open data file with
 * its table cursors, the current account, and the state of the register and the panes.
 * InitGlobalVariables gives them their starting values, working out the paths and the title first
 * because later steps use them. GlobalRecordsets pairs table names with the addresses of the
 * cursors, so that ReleaseGlobalRecordsets can drop them all in one loop. The remaining functions
 * supply the shared clsQdf object, the data folder and the test of the short date format.
 */
#include "shell/globals.h"

#include "clsqdf.h"
#include "ui/helpviewer.h"
#include "ui/messagebox.h"
#include "ui/clock.h"
#include "variant/cwlerror.h"
#include "variant/vbdate.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

// Empty until InitGlobalVariables has run; after that this path and strBackupPath end in a
// separator, so a file name can be appended directly.
QString strAppPath;
QString strAppTitle;
QString strHelpFile;
QString strBackupPath;
// Holds either the format name "Short Date" or an explicit pattern, so code that uses it must cope
// with both.
QString strDateFormat;

// Shared ownership: resetting this pointer closes nothing while another holder still has the
// database.
std::shared_ptr<db::Database> gdbQdf;
QString strCurrPassword;

// Each cursor is owned here and is null until something is assigned to it. A new one also needs an
// entry in GlobalRecordsets, otherwise ReleaseGlobalRecordsets passes it by.
std::unique_ptr<db::TableCursor> grecCommonInfo;
std::unique_ptr<db::TableCursor> grecAccount;
std::unique_ptr<db::TableCursor> grecAssociatedAccountInfo;
std::unique_ptr<db::TableCursor> grecAccountItemType;
std::unique_ptr<db::TableCursor> grecPriceType;
std::unique_ptr<db::TableCursor> grecAccountItemPriceType;
std::unique_ptr<db::TableCursor> grecAccountItem;
std::unique_ptr<db::TableCursor> grecLatestPriceInfo;
std::unique_ptr<db::TableCursor> grecPriceRecord;
std::unique_ptr<db::TableCursor> grecAccountItemTransactionType;
std::unique_ptr<db::TableCursor> grecTransactionNumberType;
std::unique_ptr<db::TableCursor> grecPayee;
std::unique_ptr<db::TableCursor> grecCategory;
std::unique_ptr<db::TableCursor> grecSubCategory;
std::unique_ptr<db::TableCursor> grecBudget;
std::unique_ptr<db::TableCursor> grecCategoryBudgetInfo;
std::unique_ptr<db::TableCursor> grecSubCategoryBudgetInfo;
std::unique_ptr<db::TableCursor> grecClassification;
std::unique_ptr<db::TableCursor> grecClassificationItem;
std::unique_ptr<db::TableCursor> grecClassificationSubItem;
std::unique_ptr<db::TableCursor> grecTransactionRecord;
std::unique_ptr<db::TableCursor> grecBalanceInfo;
std::unique_ptr<db::TableCursor> grecSplitTransactionInfo;
std::unique_ptr<db::TableCursor> grecPaymentCalendar;
std::unique_ptr<db::TableCursor> grecCheckInfo;
std::unique_ptr<db::TableCursor> grecChartReportSubType;

qint32 lngDefaultPriceTypeNumber = 0;
QString strReservedBuyInvestment;
QString strReservedExpenseShortTitle;
QString strReservedExpenseTitle;
QString strReservedIncomeShortTitle;
QString strReservedIncomeTitle;
QString strReservedSplit;
QString strReservedTransfer;
QString strReservedTransferFrom;
QString strReservedTransferTo;
QString strClassificationSubItemPrefixInList;
QString strSubCategoryPrefixInList;
QString strAdjustBalanceText;
QString strNextCheckNumberText;
qint32 lngCurrBudgetNumber = 0;

// These six values describe one account and are cleared together by clearCurrentAccount.
qint32 lngCurrAccountNumber = 0;
QString strCurrAccountName;
qint32 lngCurrAccountType = qdfATNone;
qint32 lngCurrBasicAccountType = qdfBATNone;
bool blnCurrHasAssociatedAccount = false;
qint32 lngCurrAssociatedAccountNumber = 0;

bool blnRegisterGridEventsOn = true;

qint32 lngChartOfTheDayType = 0;

bool blnEditComboClickOn = true;
// All false at program start, but InitGlobalVariables sets all twelve to true.
std::array<bool, 12> blnEditComboValidated{};
bool blnEditHasAccountItem = false;
bool ShowTransactionEditArea = true;
qint32 lngEditRow = 0;
qint32 RegisterEditState = 0;
qint32 FundOrderType = 0;
qint32 InvestmentOrderType = 0;
qint32 lngEditActivity = qdfTTNone;
qint32 AppearanceType = 0;
qint32 RangeType = 0;
qint32 DateRangeType = 0;
qint32 lngMaxFundTransactionTypeCount = 0;
float sngInvestmentColumnTextWidth = 0;
float sngRegisterGridLineWidth = 0;
float sngFundColumnTextWidth = 0;
float sngEditRowHeight = 0;
// A null date until InitGlobalVariables sets it to today.
QDate dtmLastTransactionDate;
QString strRegisterSQL;
QString strFundFindCondition;
QString strInvestmentFindCondition;

qint32 lngPaymentCalendarViewType = 0;
// Zero is a placeholder here; InitGlobalVariables computes the real year from today's date.
qint32 lngPaymentCalendarLastYear = 0;
qint32 lngIMAccountNumber = 0;
qint32 lngIMRowData = 0;
qint32 lngIMKeyColumnValue1 = 0;
qint32 lngIMKeyColumnValue2 = 0;
qint32 lngInvestmentViewType = 0;
// This value and the other non-zero view types below are repeated in InitGlobalVariables, so a new
// starting value has to be entered in both places.
qint32 lngChartReportType = 255;
qint32 lngCurrCategoryNumber = 0;
qint32 lngCurrCategoryViewRowType = 0;
qint32 lngCategoryViewType = 1;
qint32 lngPACClassification1Number = 0;
qint32 lngPACClassification1RowType = 0;
qint32 lngPACClassification2Number = 0;
qint32 lngPACClassification2RowType = 0;
qint32 lngClassificationViewType = 1;
qint32 lngCurrPayeeNumber = 0;
qint32 lngPayeesAndCategoriesType = 0;
qint32 lngCurrPayeeRowType = 0;
qint32 lngPayeeViewType = 3;
qint32 lngCurrAccountItemNumber = 0;
qint32 lngCurrClassificationNumber = 0;
qint32 lngCurrClassificationViewRowType = 0;
qint32 lngCurrChartReportSubTypeNumber = 0;
qint32 lngBudgetViewRangeType = 1;
qint32 lngCurrBudgetRowType = 0;
qint32 lngBudgetViewType = 0;
qint32 lngCurrBudgetRowNumber = 0;
qint32 lngAccountViewType = 0;

namespace {

#ifndef CWL_PRODUCT_NAME
// Used when the build does not define the name itself. It has to be a string literal, because
// QStringLiteral takes it in InitGlobalVariables.
#define CWL_PRODUCT_NAME "Coinwell"
#endif

const QString kShortDate = QStringLiteral("Short Date");
const QString kFallbackDateFormat = QStringLiteral("M/d/yyyy");

bool endsWithSeparator(const QString &folder)
{
    // The colon covers a bare drive such as "D:", which is then left without a slash.
    return folder.endsWith(QLatin1Char('/')) || folder.endsWith(QLatin1Char('\\'))
        || folder.endsWith(QLatin1Char(':'));
}

// One pass of the short-date test: false when formatting or reading raises, or another day
// comes back.
bool readsBack(const QDate &date, const QString &formatPattern, const QString &readPattern)
{
    try {
        // If the day is written first but the month is read first, 12 October 2001 becomes
        // 12/10/2001 and comes back as 10 December, so the comparison fails.
        const QString text = VbDate::format(date, formatPattern);
        return VbDate::fromTextInOrder(text, readPattern) == date;
    } catch (const std::exception &) {
        return false;
    }
}

// Resets the account number, name, types and associated account in one go, so that no part of the
// former account is left beside an empty number. The types go back to their None constants.
void clearCurrentAccount()
{
    lngCurrAccountNumber = 0;
    strCurrAccountName.clear();
    lngCurrAccountType = qdfATNone;
    lngCurrBasicAccountType = qdfBATNone;
    blnCurrHasAssociatedAccount = false;
    lngCurrAssociatedAccountNumber = 0;
}

}  // namespace

// The table is built on the first call and holds addresses of the global pointers, not of the
// cursors, so it stays right when a cursor is opened or replaced. The array size must match the
// number of entries: a missing one would be filled with a null address, which
// ReleaseGlobalRecordsets would dereference.
const std::array<GlobalRecordset, 26> &GlobalRecordsets()
{
    static const std::array<GlobalRecordset, 26> cursors{{
        {"CommonInfo", &grecCommonInfo},
        {"Account", &grecAccount},
        {"AssociatedAccountInfo", &grecAssociatedAccountInfo},
        {"AccountItemType", &grecAccountItemType},
        {"PriceType", &grecPriceType},
        {"AccountItemPriceType", &grecAccountItemPriceType},
        {"AccountItem", &grecAccountItem},
        {"LatestPriceInfo", &grecLatestPriceInfo},
        {"PriceRecord", &grecPriceRecord},
        {"AccountItemTransactionType", &grecAccountItemTransactionType},
        {"TransactionNumberType", &grecTransactionNumberType},
        {"Payee", &grecPayee},
        {"Category", &grecCategory},
        {"SubCategory", &grecSubCategory},
        {"Budget", &grecBudget},
        {"CategoryBudgetInfo", &grecCategoryBudgetInfo},
        {"SubCategoryBudgetInfo", &grecSubCategoryBudgetInfo},
        {"Classification", &grecClassification},
        {"ClassificationItem", &grecClassificationItem},
        {"ClassificationSubItem", &grecClassificationSubItem},
        {"TransactionRecord", &grecTransactionRecord},
        {"BalanceInfo", &grecBalanceInfo},
        {"SplitTransactionInfo", &grecSplitTransactionInfo},
        {"PaymentCalendar", &grecPaymentCalendar},
        {"CheckInfo", &grecCheckInfo},
        {"ChartReportSubType", &grecChartReportSubType},
    }};
    return cursors;
}

void ReleaseGlobalRecordsets()
{
    // Resetting an empty pointer does nothing, so this can be called before a file was opened or
    // twice in a row.
    for (const GlobalRecordset &entry : GlobalRecordsets())
        entry.cursor->reset();
}

clsQdf &Qdf()
{
    // Created on the first call and kept until the program ends, so its construction does not
    // depend on the order in which global objects are initialised.
    static clsQdf engine;
    return engine;
}

QString FolderWithSeparator(const QString &folder)
{
    // A folder "C:/Data" becomes "C:/Data/", while "C:/Data/" and a path ending in a backslash
    // come back unchanged.
    return endsWithSeparator(folder) ? folder : folder + QLatin1Char('/');
}

QString ProgramFolder()
{
    // This is the user's data folder, not the one the executable is in. Qt builds the path from
    // the organisation and application names, so these must be set before the first call.
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
}

bool ShortDateReadsBack(const QString &formatPattern, const QString &readPattern)
{
    // The second day is tried only after the first passed: together they tell day-month from
    // month-day, which 13 October alone cannot (it has no 13th month to confuse).
    return readsBack(QDate(2001, 10, 13), formatPattern, readPattern)
        && readsBack(QDate(2001, 10, 12), formatPattern, readPattern);
}

// Brings all the shared state back to its starting values, dropping the data file and the cursors
// on the way, so nothing read from an open file survives the call. It can show a message box and
// therefore needs a running application object.
void InitGlobalVariables()
{
    // Program paths and texts.
    strAppPath = FolderWithSeparator(ProgramFolder());
    // Set ahead of the date test, whose message box uses it as its title.
    strAppTitle = QStringLiteral(CWL_PRODUCT_NAME);
    // The help is a folder of pages beside the program here, not one file in the data folder.
    strHelpFile = HelpViewer::folder();
    // No separator is needed between the parts, since strAppPath already ends in one.
    strBackupPath = strAppPath + QStringLiteral("Backup");

    // A missing backup folder is made now; failing to make it only shows later, when a backup
    // into it fails with the backup dialog's own message.
    if (!QFileInfo::exists(strBackupPath))
        QDir().mkpath(strBackupPath);
    // Added after the folder has been checked and made, so that the plain folder name is used for
    // that.
    strBackupPath += QLatin1Char('/');

    strDateFormat = kShortDate;
    const QString regional = VbDate::regionalShortDatePattern();
    // The regional pattern serves for both writing and reading, so this asks whether dates written
    // in it can be read again. If not, the user is told and the fixed pattern replaces the
    // regional one.
    if (!ShortDateReadsBack(regional, regional)) {
        const QString quote = QStringLiteral("\"");
        MessageBox::ask(QStringLiteral("Coinwell cannot recognize the short date format of your computer's regional "
                                       "settings. It will show and read dates in the ")
                            + quote + kFallbackDateFormat + quote + QStringLiteral(" format."),
                        Msg::OkOnly, Msg::Information, strAppTitle);
        strDateFormat = kFallbackDateFormat;
    }

    // The open data file: nothing open yet.
    gdbQdf.reset();
    // The password belongs to the file that was just let go, so it is cleared with it.
    strCurrPassword.clear();
    ReleaseGlobalRecordsets();
    lngDefaultPriceTypeNumber = 0;
    strReservedBuyInvestment.clear();
    strReservedExpenseShortTitle.clear();
    strReservedExpenseTitle.clear();
    strReservedIncomeShortTitle.clear();
    strReservedIncomeTitle.clear();
    strReservedSplit.clear();
    strReservedTransfer.clear();
    strReservedTransferFrom.clear();
    strReservedTransferTo.clear();
    // Unlike the reserved texts above, this prefix and the next one are fetched from the clsQdf
    // object, at a point where gdbQdf is already null.
    strClassificationSubItemPrefixInList =
        Qdf().GetClassificationSubItemInfo(qdfClassificationSubItemPrefixInList).toString();
    strSubCategoryPrefixInList = Qdf().GetSubCategoryInfo(qdfSubCategoryPrefixInList).toString();
    strAdjustBalanceText.clear();
    strNextCheckNumberText.clear();
    lngCurrBudgetNumber = 0;
    clearCurrentAccount();

    blnRegisterGridEventsOn = true;
    lngChartOfTheDayType = 0;

    // Register and edit area.
    blnEditComboClickOn = true;
    // Differs from the definition, where the array starts out false.
    blnEditComboValidated.fill(true);
    blnEditHasAccountItem = false;
    ShowTransactionEditArea = true;
    lngEditRow = 0;
    RegisterEditState = 0;
    FundOrderType = 0;
    InvestmentOrderType = 0;
    lngEditActivity = qdfTTNone;
    AppearanceType = 0;
    RangeType = 0;
    DateRangeType = 0;
    // The limit is asked from the clsQdf object for the fund account type instead of being
    // repeated as a number here.
    lngMaxFundTransactionTypeCount =
        Qdf().GetBasicAccountTypeInfo(qdfBasicAccountTypeMaxTransactionTypeCount, qdfBATFund).toLong();
    sngInvestmentColumnTextWidth = 0;
    sngRegisterGridLineWidth = 0;
    sngFundColumnTextWidth = 0;
    sngEditRowHeight = 0;
    dtmLastTransactionDate = Clock::today();
    strRegisterSQL.clear();
    strFundFindCondition.clear();
    strInvestmentFindCondition.clear();

    // Pane view state.
    lngPaymentCalendarViewType = 0;
    // The calendar's last year lies a hundred years ahead: a start in 2025 gives 2125. It is fixed
    // at this call and does not move on at the turn of the year.
    lngPaymentCalendarLastYear = Clock::today().year() + 100;
    lngIMAccountNumber = 0;
    lngIMRowData = 0;
    lngIMKeyColumnValue1 = 0;
    lngIMKeyColumnValue2 = 0;
    lngInvestmentViewType = 0;
    // From here on the values match those at the definitions above, including the ones that do not
    // start at zero.
    lngChartReportType = 255;
    lngCurrCategoryNumber = 0;
    lngCurrCategoryViewRowType = 0;
    lngCategoryViewType = 1;
    lngPACClassification1Number = 0;
    lngPACClassification1RowType = 0;
    lngPACClassification2Number = 0;
    lngPACClassification2RowType = 0;
    lngClassificationViewType = 1;
    lngCurrPayeeNumber = 0;
    lngPayeesAndCategoriesType = 0;
    lngCurrPayeeRowType = 0;
    lngPayeeViewType = 3;
    lngCurrAccountItemNumber = 0;
    lngCurrClassificationNumber = 0;
    lngCurrClassificationViewRowType = 0;
    lngCurrChartReportSubTypeNumber = 0;
    lngBudgetViewRangeType = 1;
    lngCurrBudgetRowType = 0;
    lngBudgetViewType = 0;
    lngCurrBudgetRowNumber = 0;
}
