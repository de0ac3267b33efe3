// clsQdcr: the one public class of the chart and report engine. The program creates its own
// object and passes its open database to every call; the engine reads through its own data file
// engine object and never writes to the file.
#pragma once

#include "cwlcr_export.h"
#include "qdcrarrays.h"

#include "clsqdf.h"

#include "db/database.h"
#include "db/recordset.h"
#include "variant/currency.h"
#include "variant/currencysum.h"
#include "variant/variant.h"

#include <QDate>
#include <QFont>
#include <QString>
#include <memory>

class ChartControl;
class ReportTextBox;

class CWLCR_EXPORT clsQdcr {
public:
    clsQdcr();
    ~clsQdcr();
    clsQdcr(const clsQdcr &) = delete;
    clsQdcr &operator=(const clsQdcr &) = delete;

    // The engine's own data file engine object: created on first use, kept for the life of the
    // engine. Every date, lookup and balance the engine needs goes through it.
    clsQdf &objQdf();

    // The width of the report page in twips, set by the dispatcher before it writes a report:
    // the printer's page width, or 11920 without a printer, plus 390.
    float sngReportWidth = 11920.0f + 390.0f;

    // ---- Dialogs on one definition ----

    // Copies the definition into the favourites through the Add to Favorites dialog, proposing
    // strDefaultName; the parameters become the favourite's. True when a favourite was added or
    // replaced.
    bool AddToFavorites(db::Database *dbQdf, db::TableCursor &recChartReportSubType, qint32 lngChartReportSubTypeNumber,
                        const QString &strDefaultName, const Variant &varParameter1 = Variant::null(),
                        const Variant &varParameter2 = Variant::null());
    // Runs the Customize dialog; when it wrote the definition, draws it again into the caller's
    // controls with the caller's parameters. True when the definition was written.
    bool CustomizeChartReport(db::Database *dbQdf, db::TableCursor &recChartReportSubType,
                              qint32 lngChartReportSubTypeNumber, ChartControl *objChart, ReportTextBox *objReport,
                              const Variant &varParameter1 = Variant::missing(),
                              const Variant &varParameter2 = Variant::missing());

    // ---- Definition checks ----

    // Whether the definition differs from its kind's defaults (chart or report, chart type,
    // legend, range type, title letter for letter, and the extra number of a range that has one);
    // False for a number without a row. Names, dates, parameters and comments never count.
    bool ChartReportHasBeenCustomized(db::TableCursor &recChartReportSubType, qint32 lngChartReportSubTypeNumber);

    // ---- Chart and report display ----

    // Draws definition lngChartReportSubTypeNumber into objChart (a chart definition) or
    // objReport (a report definition), from its own date range resolved for today and, for a
    // reserved definition, the caller's two parameters. Returns False, always; does nothing
    // when no definition has that number or when its target control is not given.
    //
    // Runs inside the callers' event handlers, which must catch: the engine's errors reach the
    // caller, which shows them. Whatever happens the hourglass goes, the nine table cursors of
    // the display are closed, a report page is locked and a chart is repainted. An error before
    // the control is prepared (a date range that cannot be formed, a table that cannot be
    // opened) leaves the target empty; a figure that finds nothing to show (error 9 or
    // qdfENCancel) leaves only the titles, without an error; any other failure of a figure
    // leaves the titles and reaches the caller.
    bool ShowChartReport(db::Database *dbQdf, db::TableCursor &recChartReportSubType,
                         qint32 lngChartReportSubTypeNumber, ChartControl *objChart, ReportTextBox *objReport,
                         const Variant &varParameter1 = Variant::missing(),
                         const Variant &varParameter2 = Variant::missing());

    // ---- Report text and number formats ----

    // The caption of a date range: "From ...", "Up to ...", "a Through b", or "" when both ends
    // are open (qdfMinDate, qdfMaxDate).
    QString DateRangeText(const QDate &dtmFromDate, const QDate &dtmToDate);
    // Every cell written with strFormat ("#,##0.00" when empty) in the locale's signs; strTexts
    // gets the bounds of dblValues, or stays as it was when dblValues holds nothing.
    void FormatNumberArray(const QdcrValues &dblValues, QdcrTexts &strTexts, const QString &strFormat = QString());
    // An amount as FormatNumberArray writes a cell, from its exact value rather than a double.
    QString FormatAmount(Currency curValue, const QString &strFormat = QString());
    // Up to two (six) decimals, whole numbers without a decimal sign.
    QString FormatNumber2(Currency curValue);
    QString FormatNumber6(double dblValue);
    // The report wording of a payment frequency; "" for an unknown type.
    QString FrequencyText(qint32 lngFrequencyType, qint32 lngFrequencyExtInfo);
    // The most characters of the formatted first row (or, with one column, first column) and strText.
    qint32 MaxFormattedLength(const QdcrValues &dblValues, const QString &strText,
                              const QString &strFormat = QString());
    qint32 MaxLabelLength(const QdcrLabels &strLabels, const QString &strText);
    // The room str takes among fixed-width characters: a Han character (a full-width one) counts
    // two, any other character one. A measure of width, not a length as the data file counts it.
    static qint32 LenByte(const QString &str);


    // ---- Report layout by text width ----
    // Widths in twips, measured in the report text font (frmQdcr::picReportTextFont).

    // The widest of the texts (from index 1), the heading and, when not "", the total; an
    // array without entries adds nothing.
    float MaxTextWidth(const QdcrLabels &strTexts, const QString &strHeading, const QString &strTotal);
    float MaxTextWidth(const QdcrTexts &strTexts, const QString &strHeading, const QString &strTotal);
    // strText with enough spaces in front that it ends at sngWidth, give or take half a space
    // (widths taken to whole twips, the count rounded half to even): a text exactly as wide as
    // the column still gets one space, a wider one none.
    QString PadLeftToWidth(float sngWidth, const QString &strText);
    // A rule of underscores for a table sngWidth wide: a width of k underscores gives k + 1,
    // 0 gives one, and below minus half an underscore gives "".
    QString MakeRuleLine(float sngWidth);
    // A space or underscore that measures 0 in the report font raises error 11 (division by
    // zero) in the two above, before any count is formed.

    // ---- Chart value scale and chart type ----

    // dblScaledValues = dblValues divided by nothing, a thousand or a million, so that the largest
    // magnitude stays below 1,000,000 (below 10^15 at all); strUnit becomes the value axis title
    // that says in words what the scaled figures count: "in " and the currency sign of QLocale()
    // ("in $"), then "thousands" or "millions" when the values were divided ("in $ thousands");
    // for blnPercent "in %" or "in thousands of %"; without a currency sign "in thousands", or
    // nothing for values drawn as they are. From 10^15 up the values are divided by the largest
    // magnitude itself and the title ends in "× " and what strUnit held. A table without cell
    // (1, 1) raises 9 and changes nothing.
    void ScaleChartValues(const QdcrValues &dblValues, QdcrValues &dblScaledValues, QString &strUnit,
                          bool blnPercent);
    // Line 0, bar 1 and pie 2 become the control's types 3, 1 and 14; any other leaves it.
    static void SetMSChartType(ChartControl &objChart, qint32 lngChartType);

    // ---- Balance totals ----

    // Sums of the balances at the end of dtmToDate, each to the cent as the reports show it:
    // above 0 (assets), the magnitudes below 0 (liabilities), and those below 0 of credit card
    // accounts. The first two walk the caller's
    // Account cursor, which afterwards has "PrimaryIndex" as its index and stands past its last
    // row. An account whose balance cannot be computed makes the call fail with its error.
    Currency TotalAssets(db::Database *dbQdf, db::TableCursor &recAccount, const QDate &dtmToDate);
    Currency TotalLiabilities(db::Database *dbQdf, db::TableCursor &recAccount, const QDate &dtmToDate);
    Currency TotalCreditCardDebt(db::Database *dbQdf, const QDate &dtmToDate);


    // ---- Income and expense totals ----

    // The income or the expenses dated dtmFromDate to dtmToDate, both days included.
    Currency TotalIncome(db::Database *dbQdf, const QDate &dtmFromDate, const QDate &dtmToDate);
    Currency TotalExpenses(db::Database *dbQdf, const QDate &dtmFromDate, const QDate &dtmToDate);


    // ---- Category and sub-category totals ----

    // The income or expenses of one category (blnCalcAllUnassigned: of the rows without a
    // category), or of one sub-category (blnCalcAllUnassigned: of category lngNumber's rows
    // without a sub-category). The dates, when asked, get the first and last date counted; they
    // start as qdfMaxDate and qdfMinDate, which a call that counts nothing returns. A category
    // that does not exist or is reserved, and a missing sub-category, give 0.
    Currency TotalIncomeOfCategory(db::Database *dbQdf, const QDate &dtmFromDate, const QDate &dtmToDate,
                                   qint32 lngCategoryNumber = 0, bool blnCalcAllUnassigned = false,
                                   QDate *dtmFirstDate = nullptr, QDate *dtmLastDate = nullptr);
    Currency TotalExpensesOfCategory(db::Database *dbQdf, const QDate &dtmFromDate, const QDate &dtmToDate,
                                     qint32 lngCategoryNumber = 0, bool blnCalcAllUnassigned = false,
                                     QDate *dtmFirstDate = nullptr, QDate *dtmLastDate = nullptr);
    Currency TotalIncomeOfSubCategory(db::Database *dbQdf, const QDate &dtmFromDate, const QDate &dtmToDate,
                                      qint32 lngNumber, bool blnCalcAllUnassigned = false,
                                      QDate *dtmFirstDate = nullptr, QDate *dtmLastDate = nullptr);
    Currency TotalExpensesOfSubCategory(db::Database *dbQdf, const QDate &dtmFromDate, const QDate &dtmToDate,
                                        qint32 lngNumber, bool blnCalcAllUnassigned = false,
                                        QDate *dtmFirstDate = nullptr, QDate *dtmLastDate = nullptr);


    // ---- Income and expense category breakdowns ----

    // The expenses (income) of a range by category, for a chart (qdfCORTChart: shares above 5 %,
    // the rest in "All Other Expenses") or a report (every category of the total's sign with its
    // sub-categories, headings and blank lines). Returns the range's TotalExpenses (TotalIncome);
    // nothing to list raises 9. kinds, when given, tells headings and blank lines from figures.
    Currency GetExpenseCategoriesData(db::Database *dbQdf, const QDate &dtmFromDate, const QDate &dtmToDate,
                                      QdcrValues &dblValues, QdcrLabels &strLabels, qint32 lngChartOrReportType,
                                      QdcrKinds *kinds = nullptr);
    Currency GetIncomeCategoriesData(db::Database *dbQdf, const QDate &dtmFromDate, const QDate &dtmToDate,
                                     QdcrValues &dblValues, QdcrLabels &strLabels, qint32 lngChartOrReportType,
                                     QdcrKinds *kinds = nullptr);


    // ---- Payee totals ----
    // Who the money goes to: one entry per payee with a non-zero net amount paid in the range
    // (paid less received; more received stays negative), in payee name order, then in a report
    // a blank entry (value 0) and "Unassigned Payee" for the transactions without payee.
    // Returns the net amount paid over the range. Only plain transactions count (a split
    // transaction once, with its whole Total); both dates are inside the range. Nothing to list
    // raises error 9. The arrays, and kinds when given, are replaced only on success.
    Currency GetPayeeTotalsData(db::Database *dbQdf, const QDate &dtmFromDate, const QDate &dtmToDate,
                                QdcrValues &dblValues, QdcrLabels &strLabels, qint32 lngChartOrReportType,
                                QdcrKinds *kinds = nullptr);
    // The net amount received from one payee, or with blnCalcAllUnassigned from the
    // transactions without payee, each read as its own account sees it. A transaction without
    // account raises qdfENCancel.
    Currency PayeeTotalOfDateRange(db::Database *dbQdf, const QDate &dtmFromDate, const QDate &dtmToDate,
                                   qint32 lngPayeeNumber, bool blnCalcAllUnassigned);
    // The same sum over every transaction of the range, with or without payee.
    Currency NetTotalOfDateRange(db::Database *dbQdf, const QDate &dtmFromDate, const QDate &dtmToDate);

    // ---- Income versus spending ----

    // Income by category set against expenses by category (negated in a chart), each section
    // with its unassigned and remainder entries, and in a report its headings, sub-categories
    // and total. Returns TotalExpenses less TotalIncome; nothing to list raises 9.
    Currency GetIncomeVsExpensesData(db::Database *dbQdf, const QDate &dtmFromDate, const QDate &dtmToDate,
                                     QdcrValues &dblValues, QdcrLabels &strLabels, qint32 lngChartOrReportType,
                                     QdcrKinds *kinds = nullptr);


    // ---- Cash flow data ----
    // The rows of the cash flow of a date range, in four sections: income by category, expenses
    // by category, the investment income of each fund account and the investment expenses of
    // each fund account. A chart lists what is above 5 % of its section, folds the rest of the
    // two category sections into "All Other Income" / "All Other Expenses" and shows both kinds
    // of expenses as negative values; a report lists everything that is not 0, with headings,
    // blank lines, sub-categories and section totals, told apart through kinds when given.
    // Returns expenses less income, investment flows included. Nothing to list raises 9 and
    // leaves the arrays as they were.
    Currency GetCashFlowData(db::Database *dbQdf, const QDate &dtmFromDate, const QDate &dtmToDate,
                             QdcrValues &dblValues, QdcrLabels &strLabels, qint32 lngChartOrReportType,
                             QdcrKinds *kinds = nullptr);


    // ---- Investment money flows ----
    // Money that moved between fund accounts and investment accounts in a date range, both days
    // included: what a fund account paid for buys and other investment expenses, and what it
    // received from sells, dividends, interest and other investment income. Void and scheduled
    // rows never count. The date-range members sum the per-account ones over every fund account.
    Currency InvestmentExpensesOfFundAccount(db::Database *dbQdf, const QDate &dtmFromDate, const QDate &dtmToDate,
                                             qint32 lngAccountNumber);
    Currency InvestmentIncomeOfFundAccount(db::Database *dbQdf, const QDate &dtmFromDate, const QDate &dtmToDate,
                                           qint32 lngAccountNumber);
    Currency InvestmentExpensesOfDateRange(db::Database *dbQdf, const QDate &dtmFromDate, const QDate &dtmToDate);
    Currency InvestmentIncomeOfDateRange(db::Database *dbQdf, const QDate &dtmFromDate, const QDate &dtmToDate);


    // ---- Assets and liabilities by account ----
    // Account balances at the end of dtmToDate, account by account in name order. A positive
    // balance is an asset and a negative one a liability, whatever the account type; a balance of
    // 0 is neither. In a chart, accounts at or below 5 % of their section fold into "All Other
    // Assets" / "All Other Liabilities"; a report lists every account, labelled "Type:Name".
    // GetAssetsAndLiabilitiesData lists both sections (in a report with headings, blank lines
    // and totals, told apart through kinds when given; in a chart liabilities are negative) and
    // returns the net worth; the other two list one section, amounts positive, and return its
    // total. Nothing to list raises 9 and leaves the arrays as they were.
    Currency GetAssetsAndLiabilitiesData(db::Database *dbQdf, const QDate &dtmToDate, QdcrValues &dblValues,
                                         QdcrLabels &strLabels, qint32 lngChartOrReportType,
                                         QdcrKinds *kinds = nullptr);
    Currency GetAssetAccountsData(db::Database *dbQdf, const QDate &dtmToDate, QdcrValues &dblValues,
                                  QdcrLabels &strLabels, qint32 lngChartOrReportType);
    Currency GetLiabilityAccountsData(db::Database *dbQdf, const QDate &dtmToDate, QdcrValues &dblValues,
                                      QdcrLabels &strLabels, qint32 lngChartOrReportType);


    // ---- Account details and credit card debt ----
    // One line per account, in name order, of every type and balance: name, type name, bank,
    // holder names, account number at the bank, and the stored current balance as "#,##0.00",
    // negated for credit card and liability accounts so that a debt shows as a positive amount.
    // A file without accounts raises 9 and leaves the arrays as they were.
    void GetAccountDetailsData(db::Database *dbQdf, QdcrLabels &strAccountName, QdcrLabels &strAccountType,
                               QdcrLabels &strBankName, QdcrLabels &strAccountNames, QdcrLabels &strAccounts,
                               QdcrLabels &strBalance);
    // The debt of each credit card account at the end of dtmToDate (cards in credit or at 0 are
    // left out), as positive amounts labelled with the account name; in a chart, cards at or
    // below 5 % of the total fold into "All Other Credit Cards". Returns the total debt; no card
    // in debt raises 9 and leaves the arrays as they were.
    Currency GetCreditCardDebtData(db::Database *dbQdf, const QDate &dtmToDate, QdcrValues &dblValues,
                                   QdcrLabels &strLabels, qint32 lngChartOrReportType);


    // ---- Net worth by account type ----
    // The balances at the end of dtmToDate by kind of account: positive balances in six asset
    // groups, the magnitudes of negative ones in three liability groups (an overdrawn bank
    // account under "Other Liabilities", a card in credit under "Other Assets"), each group that
    // is not 0 as one entry, with "Total Assets" and "Total Liabilities" after a blank entry. A
    // report adds the "Assets" and "Liabilities" headings; a chart shows the liability groups as
    // negative values. kinds, when given, tells headings and blank entries from figures. Returns
    // the net worth; nothing to list raises 9 and leaves the arrays as they were.
    Currency GetNetWorthByAccountTypeData(db::Database *dbQdf, const QDate &dtmToDate, QdcrValues &dblValues,
                                          QdcrLabels &strLabels, qint32 lngChartOrReportType,
                                          QdcrKinds *kinds = nullptr);


    // ---- Debtors and creditors ----
    // What each payee owes the household through creditor's rights accounts (debtors), or the
    // household owes each payee through liability accounts (creditors), at the end of
    // dtmToDate: one entry per payee with a non-zero balance, in payee name order, then in a
    // report a blank entry (value 0) and "Unassigned Debtors" / "Unassigned Creditors" for the
    // transactions without payee and the accounts' opening balances. Returns the total of the
    // side. Nothing to list raises error 9. The arrays, and kinds when given, are replaced only
    // on success.
    Currency GetDebtorData(db::Database *dbQdf, const QDate &dtmToDate, QdcrValues &dblValues,
                           QdcrLabels &strLabels, qint32 lngChartOrReportType, QdcrKinds *kinds = nullptr);
    Currency GetCreditorData(db::Database *dbQdf, const QDate &dtmToDate, QdcrValues &dblValues,
                             QdcrLabels &strLabels, qint32 lngChartOrReportType, QdcrKinds *kinds = nullptr);
    // The balance of one payee, or with blnUnassigned of the transactions without payee plus
    // the opening balances. A transaction without account raises qdfENCancel.
    Currency DebtorBalanceAsOfDate(db::Database *dbQdf, const QDate &dtmToDate, qint32 lngPayeeNumber,
                                   bool blnUnassigned);
    Currency CreditorBalanceAsOfDate(db::Database *dbQdf, const QDate &dtmToDate, qint32 lngPayeeNumber,
                                     bool blnUnassigned);
    // Over every transaction and opening balance of the side.
    Currency TotalDebtorBalanceAsOfDate(db::Database *dbQdf, const QDate &dtmToDate);
    Currency TotalCreditorBalanceAsOfDate(db::Database *dbQdf, const QDate &dtmToDate);

    // ---- Activity reports ----
    // The month-by-month activity of one payee, category, sub-category, classification item or
    // sub-item from dtmFromDate through dtmToDate: one entry per calendar month that has counted
    // rows, in date order, valued at the signed sum of its rows and labelled with the part of
    // the month inside the range (ReportDateText of its first row). The payee activity counts
    // plain transactions (a split once, whole) with money received from the payee plus; the
    // others count plain rows and split lines with money into the account plus. No counted row,
    // or one without account, raises qdfENCancel. The arrays are replaced only on success.
    void GetPayeeActivityData(db::Database *dbQdf, qint32 lngNumber, const QDate &dtmFromDate,
                              const QDate &dtmToDate, QdcrValues &dblValues, QdcrLabels &strLabels);
    void GetCategoryActivityData(db::Database *dbQdf, qint32 lngNumber, const QDate &dtmFromDate,
                                 const QDate &dtmToDate, QdcrValues &dblValues, QdcrLabels &strLabels);
    void GetSubCategoryActivityData(db::Database *dbQdf, qint32 lngNumber, const QDate &dtmFromDate,
                                    const QDate &dtmToDate, QdcrValues &dblValues, QdcrLabels &strLabels);
    // Rows that name the item (or sub-item) in either of their two classifications.
    void GetClassificationItemActivityData(db::Database *dbQdf, qint32 lngNumber, const QDate &dtmFromDate,
                                           const QDate &dtmToDate, QdcrValues &dblValues, QdcrLabels &strLabels);
    void GetClassificationSubItemActivityData(db::Database *dbQdf, qint32 lngNumber, const QDate &dtmFromDate,
                                              const QDate &dtmToDate, QdcrValues &dblValues,
                                              QdcrLabels &strLabels);
    // The part of dtmDate's month inside the range, as "first-last" in the shared date format;
    // "Unassigned Date" for qdfMinDate and qdfMaxDate.
    QString ReportDateText(const QDate &dtmDate, const QDate &dtmFromDate, const QDate &dtmToDate);

    // ---- Upcoming bills and deposits ----
    // The scheduled transactions whose next due date lies from dtmFromDate through dtmToDate, by
    // due date and record number, each once: due date, frequency, payee, account (for an
    // investment transaction its cash account), "Category:Sub-category" and the amount as
    // "#,##0.00", negative for a bill (money out of the account, or out of the cash account of
    // an investment). blnBills and blnDeposits choose which rows to keep. No row kept raises
    // error 9. The six arrays are replaced only on success.
    void GetUpcomingBillsData(db::Database *dbQdf, const QDate &dtmFromDate, const QDate &dtmToDate,
                              QdcrLabels &strDates, QdcrLabels &strFrequencies, QdcrLabels &strPayees,
                              QdcrLabels &strAccounts, QdcrLabels &strCategories, QdcrLabels &strAmounts,
                              bool blnBills, bool blnDeposits);

    // ---- Budget amounts and budget versus actual ----

    // The twelve monthly amounts (index 1 January .. 12 December) of one category or sub-category
    // in one budget; a missing row counts 0 in every month. A category's amounts are its own
    // plus those of all its sub-categories, or its own alone with blnOnlyUnassigned. The array
    // keeps its bounds: one without the indexes 1 to 12 raises error 9.
    void CategoryMonthlyBudget(db::Database *dbQdf, qint32 lngBudgetNumber, qint32 lngCategoryNumber,
                               QdcrArray1<Currency> &curMonthlyBudget, bool blnOnlyUnassigned);
    void SubCategoryMonthlyBudget(db::Database *dbQdf, qint32 lngBudgetNumber, qint32 lngSubCategoryNumber,
                                  QdcrArray1<Currency> &curMonthlyBudget);

    // The budget of a date range: every calendar month from the from date's month to the to
    // date's month adds its amount in full, once per year reached. Days and times play no part;
    // a to date in an earlier month gives 0.
    // A total beyond the currency range raises overflow (6).
    Currency TotalBudgetOfDateRange(const QdcrArray1<Currency> &cur, const QDate &dtmFromDate,
                                    const QDate &dtmToDate);
    // The same total kept exactly, however far it lies beyond the currency range: the budget
    // reports show such a figure as "Overflow" in its cell instead of failing the whole table.
    CurrencySum budgetOfDateRange(const QdcrArray1<Currency> &cur, const QDate &dtmFromDate,
                                  const QDate &dtmToDate);

    // The months over which a report counts the budget of a range: an open end (qdfMinDate,
    // qdfMaxDate) stands for the first or the last month of the book's transactions, since a
    // budget for every month from the year 100 to 9999 means nothing. A transaction stored
    // without a date (qdfMaxDate) has no place in the span. False when no month counts: an open
    // end on a book without dated transactions, or a closed end beyond the book's span.
    bool budgetMonthsOfDateRange(db::Database *dbQdf, const QDate &dtmFromDate, const QDate &dtmToDate,
                                 QDate &dtmBudgetFrom, QDate &dtmBudgetTo);
    // The BudgetNumber of the file's system budget (BudgetAttr qdfBASystem); every file has one,
    // and a file without it raises 3021.
    qint32 systemBudgetNumber(db::Database *dbQdf);
    // An actual amount or a difference as the budget-against-actual table shows it ("#,##0.00");
    // a sum beyond the currency range as "Overflow".
    QString budgetActualText(Currency curAmount);
    QString budgetActualText(const CurrencySum &sum);
    // A sum of budget amounts as FormatNumber2 writes it, or "Overflow" beyond the currency range.
    QString budgetSumText(const CurrencySum &sum);

    // The table of the monthly budget report of the system budget: for the expense and then the
    // income categories, by name, each category's row, its sub-categories' rows and its
    // unassigned row, a blank row and the section total; amounts as FormatNumber2 texts.
    void GetBudgetData(db::Database *dbQdf, QdcrLabels &strCategory, QdcrLabels &strJan, QdcrLabels &strFeb,
                       QdcrLabels &strMar, QdcrLabels &strApr, QdcrLabels &strMay, QdcrLabels &strJun,
                       QdcrLabels &strJul, QdcrLabels &strAug, QdcrLabels &strSep, QdcrLabels &strOct,
                       QdcrLabels &strNov, QdcrLabels &strDec, QdcrLabels &strAnnual);

    // The twelve monthly totals of the whole budget of all expense (income) categories: their
    // own amounts plus those of their sub-categories. Overwrites elements 1 to 12.
    void TotalExpenseMonthlyBudget(db::Database *dbQdf, qint32 lngBudgetNumber,
                                   QdcrArray1<Currency> &curMonthlyBudget);
    void TotalIncomeMonthlyBudget(db::Database *dbQdf, qint32 lngBudgetNumber,
                                  QdcrArray1<Currency> &curMonthlyBudget);

    // The table of the budget-against-actual report of the system budget for a date range (both
    // ends inside): actual, budget and actual minus budget for each category, its sub-categories
    // and its unassigned part, and the section totals. Every amount as "#,##0.00", written from
    // the exact currency sum.
    void GetBudgetVsActualData(db::Database *dbQdf, const QDate &dtmFromDate, const QDate &dtmToDate,
                               QdcrLabels &strCategory, QdcrLabels &strActual, QdcrLabels &strBudget,
                               QdcrLabels &strDifference);

    // ---- Price history, holding values and portfolio value ----
    // Prices are those of the system price type (the first PriceType row of attribute
    // qdfPTASystem); user price types never show. Nothing to show raises qdfENCancel.

    // The price of the newest price row of the type dated on or before dtmDate (a row with a time
    // of day on dtmDate counts); 0 when there is none.
    double PriceAsOfDate(db::Database *dbQdf, qint32 lngAccountItemNumber, const QDate &dtmDate,
                         qint32 lngPriceTypeNumber);
    // Every system price of one investment dated in the range (both days included), in date
    // order: dblChartData (1 To n, 1 To 1) and the dates in the shared format.
    void GetAccountItemPriceHistoryData(db::Database *dbQdf, qint32 lngAccountItemNumber, const QDate &dtmFromDate,
                                        const QDate &dtmToDate, QdcrValues &dblChartData, QdcrLabels &strDate);
    // A table of prices in force, one column per listed investment and one row for the first
    // system price date in the range and each later day on which a listed price changes. Listed:
    // the investments that have a transaction in the investment account lngAccountNumber (in any
    // investment account for GetPriceHistoryData) and a system price in the range. Labels:
    // "Type:Name" for qdfCORTReport, the name for qdfCORTChart, "" otherwise.
    void GetAccountPriceHistoryData(db::Database *dbQdf, qint32 lngAccountNumber, const QDate &dtmFromDate,
                                    const QDate &dtmToDate, QdcrValues &dblChartData, QdcrLabels &strDate,
                                    QdcrLabels &strInvestment, qint32 lngChartOrReportType);
    void GetPriceHistoryData(db::Database *dbQdf, const QDate &dtmFromDate, const QDate &dtmToDate,
                             QdcrValues &dblChartData, QdcrLabels &strDate, QdcrLabels &strInvestment,
                             qint32 lngChartOrReportType);

    // Holding values. An account qualifies for a mask of BasicAccountTypeConstants when the basic
    // type of its AccountType shares a bit with it (for qdfBATInvestment: investment accounts).
    // The market value of the investments of one type held in qualifying accounts, each holding
    // at its latest price (0 without one); 0 for a type that does not exist.
    Currency AccountItemTypeValue(db::Database *dbQdf, qint32 lngAccountItemTypeNumber);
    // The stored Balance of every qualifying account.
    Currency TotalBalanceOfBasicAccountType(db::Database *dbQdf, qint32 lngBasicAccountType);
    // The Balance of the cash accounts of qualifying accounts, each cash account once even when
    // it settles for several of them.
    Currency AssociatedCashAccountsBalance(db::Database *dbQdf, qint32 lngBasicAccountType);
    Currency TotalBalanceWithCashOfBasicAccountType(db::Database *dbQdf, qint32 lngBasicAccountType);

    // Portfolio value at the latest prices. Each returns the whole portfolio: the investment
    // accounts' holdings plus their cash accounts (each once). Every value and total is the sum
    // of what its rows show, each holding and balance to the cent (QdcrShownAmount), so that a
    // total reads as the sum of the rows above it. Nothing to show raises 9 and leaves the
    // arrays as they were; kinds, when given, tells headings and blank lines from figures.
    // One entry per investment type with a value, labelled "<Type>s", then "Associated Cash
    // Accounts" (in a report after a blank line, -1 with an empty label).
    Currency GetPortfolioValueData(db::Database *dbQdf, QdcrValues &dblChartData, QdcrLabels &strInvestmentType,
                                   qint32 lngChartOrReportType, QdcrKinds *kinds = nullptr);
    // Report (qdfCORTReport): per investment account its heading, its investments (quantity,
    // latest price, value), its cash account and its total. Chart: one point per account with a
    // value. In a report dblChartData is (1, 1) = 0; in a chart the three columns are one "".
    Currency GetPortfolioValueByAccountData(db::Database *dbQdf, QdcrValues &dblChartData, QdcrLabels &strInvestment,
                                            QdcrLabels &strQuantity, QdcrLabels &strLatestPrice, QdcrLabels &strValue,
                                            qint32 lngChartOrReportType, QdcrKinds *kinds = nullptr);
    // The same by investment type, the quantities summed over all investment accounts, then the
    // cash accounts with a balance.
    Currency GetPortfolioValueByTypeData(db::Database *dbQdf, QdcrValues &dblChartData, QdcrLabels &strInvestment,
                                         QdcrLabels &strQuantity, QdcrLabels &strLatestPrice, QdcrLabels &strValue,
                                         qint32 lngChartOrReportType, QdcrKinds *kinds = nullptr);

    // ---- Investment cost, return and performance ----
    // Cost: the Total of buys and other investment expenses; return: that of sells, dividends,
    // interest and other investment income; over the whole history, plain rows and split lines
    // only (void, scheduled and deleted rows never count), by the transaction's own account. A
    // Null Total raises 94. The account-type sums accept only qdfBATInvestment (investment
    // accounts); any other mask raises qdfENInvalidPara.
    Currency InvestmentCostOfItem(db::Database *dbQdf, qint32 lngAccountItemNumber);
    Currency InvestmentCostOfAccountItem(db::Database *dbQdf, qint32 lngAccountNumber, qint32 lngAccountItemNumber);
    Currency InvestmentCostOfItemType(db::Database *dbQdf, qint32 lngAccountItemTypeNumber);
    Currency InvestmentCostOfAccountType(db::Database *dbQdf, qint32 lngBasicAccountType);
    Currency InvestmentCostOfAccount(db::Database *dbQdf, qint32 lngAccountNumber);
    Currency InvestmentReturnOfItem(db::Database *dbQdf, qint32 lngAccountItemNumber);
    Currency InvestmentReturnOfAccountItem(db::Database *dbQdf, qint32 lngAccountNumber, qint32 lngAccountItemNumber);
    Currency InvestmentReturnOfItemType(db::Database *dbQdf, qint32 lngAccountItemTypeNumber);
    Currency InvestmentReturnOfAccountType(db::Database *dbQdf, qint32 lngBasicAccountType);
    Currency InvestmentReturnOfAccount(db::Database *dbQdf, qint32 lngAccountNumber);

    // Performance over the whole history: gain = market value + return - cost, yield = gain /
    // cost x 100 (only where the cost is not 0). Report (qdfCORTReport): per group a heading, one
    // row per investment with its gain and yield texts ("#,##0.00", "#,##0.00%"), then unless the
    // group's value, return and cost are all 0 a blank, "Total ..." and a blank; the other
    // arrays keep one empty entry. Chart: one yield per group whose yield is not 0. Returns the
    // gain of all investment accounts and sets curTotalYield to their yield (0 without cost).
    // Nothing to show raises 9 and leaves the arrays as they were; kinds, when given, tells
    // headings and blank lines from figures.
    // Values are holdings to the cent (QdcrShownAmount), and a group's value and the whole
    // value are the sums of those, as the rows show them.
    // By investment account: each investment with a transaction in the account, valued at the
    // account's quantity; the group's value is that of the account's holdings.
    Currency GetPerformanceByAccountData(db::Database *dbQdf, QdcrValues &dblChartData, QdcrLabels &strInvestment,
                                         QdcrLabels &strGainLoss, QdcrLabels &strYield, qint32 lngChartOrReportType,
                                         Currency &curTotalYield, QdcrKinds *kinds = nullptr);
    // By investment type: each investment of the type by name, its quantity summed over the
    // investment accounts; the group's value is the sum of its investments' values.
    Currency GetPerformanceByTypeData(db::Database *dbQdf, QdcrValues &dblChartData, QdcrLabels &strInvestment,
                                      QdcrLabels &strGainLoss, QdcrLabels &strYield, qint32 lngChartOrReportType,
                                      Currency &curTotalYield, QdcrKinds *kinds = nullptr);

private:
    std::unique_ptr<clsQdf> m_objQdf;
};

// The engine's font holders: report body text, report titles and chart legends. Widths are
// measured in twips through the platform's text measurer, so tests can fix them.
namespace frmQdcr {
CWLCR_EXPORT QFont picReportTextFont();
CWLCR_EXPORT QFont picReportTitleFont();
CWLCR_EXPORT QFont picLegendFont();
CWLCR_EXPORT double TextWidth(const QFont &font, const QString &text);
}
