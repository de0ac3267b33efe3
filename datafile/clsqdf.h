// clsQdf: the one public class of the data file engine. Every caller (the program, the chart and
// report engine, the new-account wizard) creates its own object; the open database belongs to
// the caller and is passed to every call. The date format is one value for the whole process.
#pragma once

#include "cwlf_export.h"
#include "qdferrors.h"
#include "qdfchartenums.h"
#include "qdfenums.h"

#include "db/database.h"
#include "db/recordset.h"
#include "variant/cwlerror.h"
#include "variant/variant.h"

#include <QDate>
#include <QFont>
#include <QString>
#include <initializer_list>
#include <map>
#include <memory>
#include <optional>
#include <vector>

struct BookHoldingRow;    // qdfbookpass.h
struct BookPricedTrade;   // qdfbookpass.h

class CWLF_EXPORT clsQdf {
public:
    clsQdf();
    ~clsQdf();
    clsQdf(const clsQdf &) = delete;
    clsQdf &operator=(const clsQdf &) = delete;

    // ---- Date and text utilities ----
    // Shared by every deliverable so that dates and captions look the same everywhere. The date
    // format is one value for the whole process, whichever object set it.

    QDate qdfMaxDate() const;   // 31 December 9999
    QDate qdfMinDate() const;   // 1 January 100
    void SetQdfDateFormat(const QString &strDateFormat);
    // The date in the shared format (VbDate::format; an empty format gives the general form).
    // Text that reads as a date is formatted as that date, other text is returned as it is, and
    // Empty or Null give empty text.
    QString FormatDate(const Variant &varDate) const;
    // Reads a typed date in the shared format. Raises 13 for a missing field or text that is no
    // date, 6 for a field above 32767, 5 for a date outside qdfMinDate..qdfMaxDate.
    QDate ConvertToDate(const QString &strDate) const;
    // The date as an SQL date literal: "#m/d/yyyy#" as text. Raises 94 for a null date and 6 for
    // one outside qdfMinDate..qdfMaxDate.
    Variant DateStr(const QDate &dtmDate) const;
    // str cut to fit sngWidth twips in objFont, keeping a reserve of blanks, with "..." where it
    // was cut and an optional ":". A negative lngSafetyDepth with blnSafety raises 5.
    QString LimitedStr(const QString &str, const QFont &objFont, double sngWidth,
                       bool blnSafety = true, qint32 lngSafetyDepth = 1, bool blnAddColon = false,
                       bool blnAddSuspensionPoints = true) const;
    bool IsDigit(const QString &strChar) const;   // exactly one character, "0" to "9"

    // ---- Lookups: accounts, other enumerations, transaction types ----
    // Every pane, dialog and report takes the names, columns and rules of these enumerations
    // from here. They answer from fixed tables and raise nothing: an unknown info type gives
    // Empty, an invalid value its fallback ("" or Empty for texts, False, 0, -1 or 255).
    // Collections are new on every call and hold Long values in display order.

    // Account types: names, basic kind, descriptions, the account fields that apply and their
    // captions (strColumnName is an Account field, compared exactly), register titles, icons.
    // The two icon lists come back as std::shared_ptr<const KeyedImageList> objects.
    Variant GetAccountTypeInfo(qint32 lngGetInfoType, qint32 lngAccountType = qdfATNone,
                               const QString &strColumnName = QString()) const;
    // Basic kinds are bit sets; the fund bit decides before the investment bit.
    Variant GetBasicAccountTypeInfo(qint32 lngGetInfoType,
                                    qint32 lngBasicAccountType = qdfBATNone) const;
    // strColumnName is an AccountItem field, compared exactly.
    Variant GetAccountItemTypeInfo(qint32 lngGetInfoType, qint32 lngAccountItemTypeAttr,
                                   const QString &strColumnName = QString()) const;

    Variant GetPriceTypeInfo(qint32 lngGetInfoType, qint32 lngPriceTypeAttr) const;
    Variant GetPriceSourceTypeInfo(qint32 lngGetInfoType,
                                   qint32 lngPriceSourceType = qdfPSTNone) const;
    Variant GetTransactionNumberTypeInfo(qint32 lngGetInfoType,
                                         qint32 lngTransactionNumberTypeAttr) const;
    // Also whether a category is offered to a transaction editor in an account of the given
    // basic kind, blnSplitWork while a split line is edited.
    Variant GetCategoryInfo(qint32 lngGetInfoType, qint32 lngCategoryAttr,
                            qint32 lngBasicAccountType = qdfBATNone,
                            bool blnSplitWork = false) const;
    Variant GetSubCategoryInfo(qint32 lngGetInfoType) const;
    Variant GetClassificationSubItemInfo(qint32 lngGetInfoType) const;
    Variant GetTransactionFlagTypeInfo(qint32 lngGetInfoType,
                                       qint32 lngTransactionFlagType = qdfTFTUnreconciled) const;
    Variant GetFrequencyTypeInfo(qint32 lngGetInfoType, qint32 lngFrequencyType = qdfFTNone) const;
    // The most characters a typed name field may hold; 0 for a table or field (compared
    // exactly) that has no such limit.
    qint32 GetEditTableFieldCtrMaxLength(const QString &strTableName,
                                         const QString &strFieldName) const;
    // The rule for a name the user gives a record (payee, category, sub-category, classification
    // and its items, account, investment, chart or report definition), checked by the record
    // operations before they write a name and by every dialog before it asks them to: no control
    // character (C0 or C1, a tab and line breaks included), and at most lngMaxLength characters
    // as the data file counts them (CharacterCount; 0 or less: no length check). Gives the
    // message that refuses strName, strWhat naming it ("payee name"), or none when it passes.
    static std::optional<QString> NameRefusal(const QString &strName, qint32 lngMaxLength,
                                              const QString &strWhat);

    // Activities of a fund account as its account type shows them; strColumnName is a logical
    // register column ("Date", "Payee", "FromAccount", ...), compared exactly.
    Variant GetFundAccountTransactionTypeInfo(qint32 lngGetInfoType,
                                              qint32 lngTransactionType = qdfTTNone,
                                              qint32 lngAccountType = qdfATNone,
                                              const QString &strColumnName = QString()) const;
    // Transaction types by basic kind, investment accounts above all; blnHasAccountItem when
    // the transaction names an investment.
    Variant GetBasicAccountTransactionTypeInfo(qint32 lngGetInfoType,
                                               qint32 lngTransactionType = qdfTTNone,
                                               qint32 lngBasicAccountType = qdfBATNone,
                                               const QString &strColumnName = QString(),
                                               bool blnHasAccountItem = false) const;
    // Rows of the transaction edit area; the info type says how many classifications exist.
    qint32 GetTransactionEditAreaInfo(qint32 lngGetInfoType, qint32 lngBasicAccountType) const;

private:
    // Range checks that the record operations make before they write; each enumeration's
    // none value lies outside its range.
    static bool IsValidAccountType(qint32 lngValue);
    static bool IsValidChartReportSubTypeAttr(qint32 lngValue);
    static bool IsValidChartReportType(qint32 lngValue);
    static bool IsValidChartType(qint32 lngValue);
    static bool IsValidDateRangeType(qint32 lngValue);
    static bool IsValidFrequencyType(qint32 lngValue);
    static bool IsValidFundTransactionViewOrderType(qint32 lngValue);
    static bool IsValidPriceSourceType(qint32 lngValue);
    static bool IsValidTransactionFlagType(qint32 lngValue);
    static bool IsValidTransactionRecordType(qint32 lngValue);
    static bool IsValidTransactionType(qint32 lngValue);

public:

    // ---- Lookups: date range types, charts and reports ----
    // These answer from fixed tables: they read no data file, keep no state and raise nothing.
    // An info type a lookup does not know gives Empty; a value outside its enumeration gives the
    // documented fallback ("" or False for the most part).

    // Names the date range types, describes one concrete range in words (dates in the shared
    // format; a date that cannot be read stands for the open bound) and tells which inputs a type
    // takes. It computes no from and to dates.
    Variant GetDateRangeTypeInfo(qint32 lngGetInfoType, qint32 lngDateRangeType = qdfDRTNone,
                                 qint32 lngDateRangeExtInfo = 0,
                                 const Variant &varFromDate = Variant::missing(),
                                 const Variant &varToDate = Variant::missing()) const;
    // The groups in button order (the reserved group is never listed) and their captions.
    Variant GetChartReportTypeInfo(qint32 lngGetInfoType,
                                   qint32 lngChartReportType = qdfCRTNone) const;
    Variant GetChartTypeInfo(qint32 lngGetInfoType, qint32 lngChartType = qdfCHTNone) const;
    // For a kind of chart or report: the settings a definition may take (lngPara is the value
    // asked about) and its defaults. blnIsReserved: the definition is one that another window
    // draws inside itself, which stays a chart with its own title and, mostly, its own range.
    Variant GetChartReportSubTypeInfo(qint32 lngGetInfoType, qint32 lngChartReportSubTypeAttr,
                                      qint32 lngPara = 0, bool blnIsReserved = false) const;
    // The rank of a kind's built-in definition in its group's list: the listed kinds count in the
    // order of the built-in definitions from 0. A reserved kind, 0 and an attribute that is no
    // kind rank 0, beside the first.
    qint32 ChartReportListOrder(qint32 lngChartReportSubTypeAttr) const;

    // ---- Data file lifecycle: create, open, close, repair, password ----
    // A data file is an encrypted database whose key is the access key followed by the user
    // password (UTF-8). CreateQdf, OpenQdf and NewPasswordForQdf show their own messages and
    // raise nothing; a caller that does not pass the access key gets no database (or, from
    // CurrPassword, empty text) and no message. The database returned belongs to the caller.

    // The language a data file is written in; every file is English.
    enum LanguageTypeConstants { qdfLTEnglish = 2, qdfLTNone = 255 };

    // A new file with the reserved rows, the built-in chart and report definitions and, when
    // asked, the default categories, open for exclusive use. Refuses an existing path.
    std::shared_ptr<db::Database> CreateQdf(const QString &strQdFileName, const QString &strLumo,
                                            bool blnSetDefaultCategory = true);
    // The file name part of a path: after the last "\" or "/", without a drive prefix ("C:").
    QString FileTitle(const QString &strFileName) const;

    // Opens a data file for exclusive use: asks for the user password when the file has one,
    // refuses a file that is not a completely created data file of this or an older engine,
    // offers a repair when the file was not closed normally, removes the split editor's working
    // rows that an unfinished edit left, and marks it as in use.
    // lngFundViewOrderType is the order of the fund accounts' running balances (0 to 2).
    // strKnownPassword: the user password when the caller already has it (a copy of the open
    // book); it is tried before the user is asked.
    std::shared_ptr<db::Database> OpenQdf(const QString &strQdFileName, const QString &strLumo,
                                          qint32 lngFundViewOrderType = qdfFTVOTByDate,
                                          const std::optional<QString> &strKnownPassword = std::nullopt);
    // Marks the file as closed normally and closes it; the file is closed whatever happens, and
    // nothing is raised. The error that kept the mark from being written (a full disk) is
    // returned: the file then asks for a repair when it is next opened.
    std::optional<CwlError> CloseQdf(db::Database *dbQdf);
    // Edit (only) of the one CommonInfo row: only the last shown account has an effect (Null
    // clears it; a number must name an account). The other arguments are accepted and ignored.
    // True, or raises; a refusal leaves the row as it was.
    bool ModifyCommonInfoTableRecord(qint32 lngModifyType, db::Database *dbQdf,
                                     db::TableCursor *recCommonInfo, qint32 lngLanguage = qdfLTNone,
                                     const Variant &varFlag = Variant::missing(),
                                     const Variant &varProductName = Variant::missing(),
                                     const Variant &varCompanyName = Variant::missing(),
                                     const Variant &varMajor = Variant::missing(),
                                     const Variant &varMinor = Variant::missing(),
                                     const Variant &varRevision = Variant::missing(),
                                     const Variant &varCreateOK = Variant::missing(),
                                     const Variant &varCloseOK = Variant::missing(),
                                     const Variant &varLastOpenedAccountNumber = Variant::missing());
    // The application's version, quoted by the message about an incompatible file.
    void SetLumoAppVersionNo(qint32 lngLumoAppMajor, qint32 lngLumoAppMinor);

    // Sets, changes or removes the user password of the open file, asking for the current one
    // first when there is one. A change rekeys the file.
    void NewPasswordForQdf(db::Database *dbQdf);
    // The user password of the file this object opened, created or re-protected last.
    QString CurrPassword(const QString &strLumo) const;

private:
    // Repairs a closed file behind a please-wait window; on failure shows why and raises
    // qdfENCannotRepairDatabase.
    void RepairQdf(const QString &strQdFileName, const QByteArray &key);
    // The step of an open that brings prices and balances up to date (a failure is raised as
    // 3343). Figures that are already right are not written again. keptHoldingRows, when given,
    // receives the holdings' rows it read when each cell of them is of its plain kind.
    void RecalcQdfOnOpen(db::Database *dbQdf, qint32 lngFundViewOrderType,
                         std::optional<std::vector<BookHoldingRow>> *keptHoldingRows = nullptr);
    // Where a file of an older engine is brought up to this version (its missing search indexes
    // and built-in chart and report definitions).
    void UpgradeQdfHook(db::Database *dbQdf);
    static QString MinorVersionStr(qint32 lngMinor);

    qint32 mlngLumoAppMajor = 0;
    qint32 mlngLumoAppMinor = 0;

public:

    // ---- Record operations: accounts, investment types, price types, investments ----
    // Same contract as the record operations below (true or raises; the file as it was after a
    // refusal). A name is unique within its kind (account type, basic account type, investment
    // type), ignoring letter case; a row may change the letter case of its own name.

    // An account keeps its kind: nothing turns into or out of an investment account. A New needs
    // lngAccountType and varAccountName. varBalance is accepted and ignored; an Edit that passes
    // varOpeningBalance of a fund account rebuilds its running balances in lngFundViewOrderType
    // (0 to 2, else qdfENInvalidPara). varNextCheckNumber must pass IsCheckNumber (empty: Null).
    // varAssociatedAccountNumber names the cash account of an investment account (Null: none).
    // After a New or Edit recAccount rests on the row written. Del removes the account's own
    // transactions with all that hangs on them, turns the transactions that link it with other
    // accounts into plain transactions of those accounts and derives every price again.
    bool ModifyAccountTableRecord(qint32 lngModifyType, db::Database *dbQdf, db::TableCursor *recAccount,
                                  Variant *varAccountNumber = nullptr, qint32 lngAccountType = qdfATNone,
                                  const Variant &varAccountName = Variant::missing(),
                                  const Variant &varBankName = Variant::missing(),
                                  const Variant &varAccountNames = Variant::missing(),
                                  const Variant &varAccounts = Variant::missing(),
                                  const Variant &varOpeningDate = Variant::missing(),
                                  const Variant &varBankAddress = Variant::missing(),
                                  const Variant &varPC = Variant::missing(),
                                  const Variant &varContact = Variant::missing(),
                                  const Variant &varPhoneNumber = Variant::missing(),
                                  const Variant &varOpeningBalance = Variant::missing(),
                                  const Variant &varBalance = Variant::missing(),
                                  const Variant &varComment = Variant::missing(),
                                  const Variant &varCurrTransactionRecordNumber = Variant::missing(),
                                  const Variant &varNextCheckNumber = Variant::missing(),
                                  const Variant &varAssociatedAccountNumber = Variant::missing(),
                                  qint32 lngFundViewOrderType = qdfFTVOTNone);
    // The built-in investment types cannot be changed or deleted; new ones are user rows of the
    // investment kind (lngBasicAccountType 2 is required on New). The two lists are collections
    // of price type numbers and transaction types that replace the type's links; the member puts
    // the system price type, and Buy, Sell, Increase, Decrease and Transfer, at their front, so
    // the caller's collections hold them on return. A delete takes the type's investments with
    // it and is refused while one of them has a transaction other than other income or expense.
    // After a New or Edit recAccountItemType rests on the row written.
    bool ModifyAccountItemTypeTableRecord(qint32 lngModifyType, db::Database *dbQdf,
                                          db::TableCursor *recAccountItemType,
                                          Variant *varAccountItemTypeNumber = nullptr,
                                          qint32 lngAccountItemTypeAttr = qdfAITANone,
                                          qint32 lngBasicAccountType = qdfBATNone,
                                          const Variant &varAccountItemTypeName = Variant::missing(),
                                          const Variant &varComment = Variant::missing(),
                                          const Variant &varAccountItemPriceType = Variant::missing(),
                                          const Variant &varAccountItemTransactionType = Variant::missing());
    // The system price type cannot be changed or deleted. A delete takes the price type's links
    // and its whole price history with it.
    bool ModifyPriceTypeTableRecord(qint32 lngModifyType, db::Database *dbQdf, db::TableCursor *recPriceType,
                                    Variant *varPriceTypeNumber = nullptr, qint32 lngPriceTypeAttr = qdfPTANone,
                                    qint32 lngBasicAccountType = qdfBATNone,
                                    const Variant &varPriceTypeName = Variant::missing(),
                                    const Variant &varComment = Variant::missing());
    // An investment keeps its type for life. A New needs varAccountItemTypeNumber and
    // varAccountItemName. A delete, and its dry run, are refused while a transaction other than
    // other income or expense names the investment; it removes its prices and price-history
    // favourites, and the other income and expense transactions lose the investment.
    bool ModifyAccountItemTableRecord(qint32 lngModifyType, db::Database *dbQdf, db::TableCursor *recAccountItem,
                                      Variant *varAccountItemNumber = nullptr,
                                      const Variant &varAccountItemTypeNumber = Variant::missing(),
                                      const Variant &varAccountItemName = Variant::missing(),
                                      const Variant &varAccountItemCode = Variant::missing(),
                                      const Variant &varParValue = Variant::missing(),
                                      const Variant &varMaturityDate = Variant::missing(),
                                      const Variant &varComment = Variant::missing());
    // Whether the text, without its leading and trailing blanks, is a non-empty run of the
    // digits 0 to 9. Raises nothing.
    bool IsCheckNumber(const QString &strNumber) const;

    // ---- Record operations: budget amounts, classifications, number types, chart definitions ----
    // The contract of every record operation (see the payees below): true or raises, one
    // transaction, the file and the number argument as they were after any refusal.

    // The twelve monthly amounts of one category (sub-category) in one budget. Edit only, and an
    // upsert: a missing row is added with twelve zero amounts. The budget and the category
    // (sub-category) must exist (any category, reserved ones included). A month left missing or
    // Null keeps its amount; any other value must be an amount of 0 or more (four decimals).
    // Every refusal is qdfENInvalidPara; database errors keep their numbers.
    bool ModifyCategoryBudgetInfoTableRecord(qint32 lngModifyType, db::Database *dbQdf,
                                             db::TableCursor *recCategoryBudgetInfo,
                                             const Variant &varBudgetNumber, const Variant &varCategoryNumber,
                                             const Variant &varJan = Variant::missing(),
                                             const Variant &varFeb = Variant::missing(),
                                             const Variant &varMar = Variant::missing(),
                                             const Variant &varApr = Variant::missing(),
                                             const Variant &varMay = Variant::missing(),
                                             const Variant &varJun = Variant::missing(),
                                             const Variant &varJul = Variant::missing(),
                                             const Variant &varAug = Variant::missing(),
                                             const Variant &varSep = Variant::missing(),
                                             const Variant &varOct = Variant::missing(),
                                             const Variant &varNov = Variant::missing(),
                                             const Variant &varDec = Variant::missing());
    bool ModifySubCategoryBudgetInfoTableRecord(qint32 lngModifyType, db::Database *dbQdf,
                                                db::TableCursor *recSubCategoryBudgetInfo,
                                                const Variant &varBudgetNumber, const Variant &varSubCategoryNumber,
                                                const Variant &varJan = Variant::missing(),
                                                const Variant &varFeb = Variant::missing(),
                                                const Variant &varMar = Variant::missing(),
                                                const Variant &varApr = Variant::missing(),
                                                const Variant &varMay = Variant::missing(),
                                                const Variant &varJun = Variant::missing(),
                                                const Variant &varJul = Variant::missing(),
                                                const Variant &varAug = Variant::missing(),
                                                const Variant &varSep = Variant::missing(),
                                                const Variant &varOct = Variant::missing(),
                                                const Variant &varNov = Variant::missing(),
                                                const Variant &varDec = Variant::missing());

    // The three levels of classification entries. A name is unique within its parent (any other
    // classification, for a classification), ignoring letter case. Reserved: the classification
    // names "分类1" and "分类2" (exactly), and item names that begin with the list prefix or equal
    // the Split category's name (ignoring case). A New needs the name, and for an item or
    // sub-item its parent. An edit may move an item or sub-item to another parent, with what
    // hangs on it. A delete takes everything beneath the entry with it, clears the entry from
    // every transaction and removes the classification-activity favourites that name it.
    bool ModifyClassificationTableRecord(qint32 lngModifyType, db::Database *dbQdf,
                                         db::TableCursor *recClassification,
                                         Variant *varClassificationNumber = nullptr,
                                         const Variant &varClassificationName = Variant::missing(),
                                         const Variant &varComment = Variant::missing());
    bool ModifyClassificationItemTableRecord(qint32 lngModifyType, db::Database *dbQdf,
                                             db::TableCursor *recClassificationItem,
                                             Variant *varClassificationItemNumber = nullptr,
                                             const Variant &varClassificationNumber = Variant::missing(),
                                             const Variant &varClassificationItemName = Variant::missing(),
                                             const Variant &varComment = Variant::missing());
    bool ModifyClassificationSubItemTableRecord(qint32 lngModifyType, db::Database *dbQdf,
                                                db::TableCursor *recClassificationSubItem,
                                                Variant *varClassificationSubItemNumber = nullptr,
                                                const Variant &varClassificationItemNumber = Variant::missing(),
                                                const Variant &varClassificationSubItemName = Variant::missing(),
                                                const Variant &varComment = Variant::missing());

    // Whether the number text, without its leading and trailing blanks, is that of the ATM type
    // (ignoring letter case). Leaves recTransactionNumberType on its number-text index. No
    // cursor: qdfENInvalidPara; any other failure: qdfENFatalErr.
    bool IsATMNumber(db::TableCursor *recTransactionNumberType, const QString &strNumber) const;
    // The account's next check number as stored, or "" when it has none; a stored value that is
    // no check number is cleared on the way (through recAccount, which is left on the account).
    // No cursor or no such account: qdfENInvalidPara; any other failure: qdfENFatalErr.
    QString GetNextCheckNumber(db::TableCursor *recAccount, qint32 lngAccountNumber);
    // The user's transaction number types; the three reserved ones (Next, ATM, Balance) can be
    // neither changed nor deleted. Name and number text are each unique, ignoring letter case;
    // a New needs both. lngTransactionNumberTypeAttr may only be qdfTNTAUser (255: unchanged).
    bool ModifyTransactionNumberTypeTableRecord(qint32 lngModifyType, db::Database *dbQdf,
                                                db::TableCursor *recTransactionNumberType,
                                                Variant *varTransactionNumberTypeNumber = nullptr,
                                                qint32 lngTransactionNumberTypeAttr = qdfTNTANone,
                                                const Variant &varTransactionNumberTypeName = Variant::missing(),
                                                const Variant &varTransactionNumberTypeTransactionNumber =
                                                    Variant::missing(),
                                                const Variant &varComment = Variant::missing());

    // Stored chart and report definitions. Every setting is held to what GetChartReportSubTypeInfo
    // allows the row's kind (a reserved row keeps its fixed settings) and to the date range's
    // inputs (GetDateRangeTypeInfo); settings the kind or range has not are stored as their
    // "none" values. Kind and family never change; only favourites may be renamed or deleted; a
    // title may change only where the kind allows it. A New needs the kind, chart or report, a
    // name and a title (and a chart type and range where the kind has them). Parameter1/2 are
    // kept only by favourites of kinds 25 to 30, naming the record the favourite is about.
    bool ModifyChartReportSubTypeTableRecord(qint32 lngModifyType, db::Database *dbQdf,
                                             db::TableCursor *recChartReportSubType,
                                             Variant *varChartReportSubTypeNumber = nullptr,
                                             qint32 lngChartReportSubTypeAttr = qdfCRSTANone,
                                             qint32 lngChartReportType = qdfCRTNone,
                                             const Variant &varChartReportSubTypeName = Variant::missing(),
                                             qint32 lngChartOrReportType = qdfCORTNone,
                                             qint32 lngChartType = qdfCHTNone,
                                             const Variant &varLegend = Variant::missing(),
                                             const Variant &varTitle = Variant::missing(),
                                             qint32 lngDateRangeType = qdfDRTNone,
                                             const Variant &varDateRangeExtInfo = Variant::missing(),
                                             const Variant &varFromDate = Variant::missing(),
                                             const Variant &varToDate = Variant::missing(),
                                             const Variant &varParameter1 = Variant::missing(),
                                             const Variant &varParameter2 = Variant::missing(),
                                             const Variant &varComment = Variant::missing());

private:
    class ChartReportSubTypeOperation;   // judges settings with the range checks above

public:

    // ---- Record operations: transactions, split lines, temporary split lines, handled due dates ----
    // Adds, changes, voids, deletes or only tests one TransactionRecord row and what hangs on it
    // (schedule row, next check number, share split, prices and running balances), all in one
    // transaction. Arguments left missing keep the field (a new row: its default); Null clears
    // the optional references and the memo; the enumerated ones take 255 for unchanged.
    // lngFundViewOrderType is the caller's register order for the fund balances. Always true,
    // or raises (qdfENInvalidPara, qdfENWantingPara, qdfENFatalErr, qdfENDataIsTooBig,
    // qdfENLiaOrCRAccountCannotTransferToLiaOrCRAccount, the database's number).
    bool ModifyTransactionRecordTableRecord(
        qint32 lngModifyType, db::Database *dbQdf, db::TableCursor *recTransactionRecord,
        Variant *varTransactionRecordNumber = nullptr, qint32 lngTransactionType = qdfTTNone,
        const Variant &varAccountNumber = Variant::missing(), const Variant &varAccountItemNumber = Variant::missing(),
        qint32 lngTransactionRecordType = 255, const Variant &varTransactionDate = Variant::missing(),
        const Variant &varTransactionNumber = Variant::missing(),
        const Variant &varToOrFundAccountNumber = Variant::missing(),
        const Variant &varPayeeNumber = Variant::missing(), const Variant &varCategoryNumber = Variant::missing(),
        const Variant &varSubCategoryNumber = Variant::missing(),
        const Variant &varClassification1ItemNumber = Variant::missing(),
        const Variant &varClassification1SubItemNumber = Variant::missing(),
        const Variant &varClassification2ItemNumber = Variant::missing(),
        const Variant &varClassification2SubItemNumber = Variant::missing(),
        qint32 lngTransactionFlagType = qdfTFTNone, const Variant &varQuantity = Variant::missing(),
        const Variant &varPrice = Variant::missing(), const Variant &varTotal = Variant::missing(),
        const Variant &varComment = Variant::missing(),
        const Variant &varParentTransactionRecordNumber = Variant::missing(), qint32 lngFrequencyType = 255,
        const Variant &varFrequencyExtInfo = Variant::missing(), const Variant &varLastDueDate = Variant::missing(),
        qint32 lngFundViewOrderType = qdfFTVOTNone);
    friend class QdfTransactionOperation;   // judges arguments with the range checks above
    // Ticks (varCheck true) or unticks one due date of a scheduled transaction, a date from its
    // next due date through its last. Only qdfMTRTEdit. Raises qdfENInvalidPara, qdfENWantingPara,
    // qdfENFatalErr (no schedule row) or the database's number; the file is unchanged then.
    bool ModifyCheckInfoTableRecord(qint32 lngModifyType, db::Database *dbQdf,
                                    const Variant &varTransactionRecordNumber = Variant::missing(),
                                    const Variant &varTransactionDate = Variant::missing(),
                                    const Variant &varCheck = Variant::missing());
    // The split editor's set-level steps (ModifyTempSplitTransactionRecordTypeConstants): copy
    // a parent's lines in as temporary lines (0, varParentTransactionRecordNumber), restore them
    // from the backup (1), back them up (2), empty either set (3, 4), let them follow the
    // parent from varOldParentAccountNumber to varParentAccountNumber (5), or make them the real
    // lines of varParentTransactionRecordNumber (6, which needs the register order
    // lngFundViewOrderType for the balances). Single temporary lines are written with
    // ModifyTransactionRecordTableRecord and record type 32. One transaction; always true, or
    // raises qdfENInvalidPara, qdfENWantingPara, or whatever a nested record operation raised.
    //
    // The lines worked on are those of the edit in hand: the rows of type 32 that this object
    // wrote or copied in since the set was last emptied or filled (0, 1 and 3 start it afresh).
    // A row of type 32 left by an edit whose clean-up failed is none of them: the backup (2)
    // removes it first, and no step backs it up, moves it or attaches it to a parent.
    bool ModifyTempSplitTransactionRecord(qint32 lngModifyType, db::Database *dbQdf,
                                          const Variant &varParentTransactionRecordNumber = Variant::missing(),
                                          const Variant &varOldParentAccountNumber = Variant::missing(),
                                          const Variant &varParentAccountNumber = Variant::missing(),
                                          qint32 lngFundViewOrderType = qdfFTVOTNone);
    // The temporary lines of the edit in hand, every field, in the order they were made: what
    // the split editor lists.
    std::unique_ptr<db::Recordset> OpenTempSplitLines(db::Database *dbQdf) const;

private:
    // Writes a copy of the source's current row as a new row of record type
    // lngTransactionRecordType through recTarget, by the record operation's New; the new number
    // goes to varTransactionRecordNumber.
    void CopyTransactionRecord(db::Database *dbQdf, db::TableCursor *recTarget, Variant &varTransactionRecordNumber,
                               const db::Recordset &recSource, qint32 lngTransactionRecordType);
    // Deletes the split editor's working rows of the given record types (32, 64) that nothing
    // names (no link row, running balance, schedule or due-date tick) and that keep does not
    // hold, after clearing a register position that stands on one. The one delete of working
    // rows: a set step empties a set with it, and every open removes what an unfinished edit
    // left.
    static void DeleteWorkingRows(db::Database &database, std::initializer_list<qint32> recordTypes,
                                  const std::vector<qint32> &keep = {});
    // One step of ModifyTempSplitTransactionRecord, its arguments checked, in its transaction.
    void runTempSplitStep(qint32 lngModifyType, db::Database &database, qint32 parent, qint32 oldAccount,
                          qint32 newAccount, qint32 lngFundViewOrderType);
    // The numbers of the temporary lines of the edit in hand in dbQdf (see above).
    const std::vector<qint32> &tempSplitLinesInHand(const db::Database *dbQdf) const;
    void setTempSplitLinesInHand(const db::Database *dbQdf, std::vector<qint32> lines);
    // A row that a record operation wrote with record type 32 joins the edit in hand.
    void noteTempSplitLine(const db::Database *dbQdf, qint32 lngTransactionRecordNumber);

    struct TempSplitHand {
        const db::Database *database = nullptr;
        std::vector<qint32> lines;
    };
    TempSplitHand mTempSplitHand;

public:
    // ---- Balances: recalculation entry, fund running balances, balances as of a date ----
    // A fund account (every type but qdfATInvestment) stores the balance after each transaction
    // that counts for it, in the register's order (qdffundorder.h), in BalanceInfo, and the
    // balance after the last in Account.Balance; an investment account stores its market value
    // there. Only plain transactions and split lines (record types 0 and 4) count, a split line
    // only in an account other than its parent's.

    // Brings stored balances up to date after a write (CalcBalanceTypeConstants): 0 rewrites
    // the running balances of varAccountNumber from the start key varPara on (the date, the
    // number text or the record number of the first transaction whose balance may have changed,
    // by lngFundViewOrderType; after a move, the earlier of the old and the new key), 1 all of
    // one account, 2 of every fund account; 3 to 7 revalue investment accounts (varPara a
    // quantity or price change, varAccountItemNumber the investment). Runs in a transaction
    // level of its own, nested in the caller's: a failure undoes all that the call wrote, the
    // caller's rollback undoes it too. Raises qdfENInvalidPara (no database, an order outside
    // -1..2, order -1 for types 0-2, an argument that does not convert, a missing or wrong kind
    // of account), qdfENWantingPara (a required argument missing), qdfENFatalErr (damaged
    // transactions) or the database's number. Any other type does nothing. Always true.
    bool CalcBalance(qint32 lngCalcType, db::Database *dbQdf,
                     const Variant &varAccountNumber = Variant::missing(),
                     qint32 lngFundViewOrderType = qdfFTVOTNone,
                     const Variant &varPara = Variant::missing(),
                     const Variant &varAccountItemNumber = Variant::missing());
    // The balance of any account at the end of a day, summed afresh from the transactions (a
    // fund account) or valued from the quantities and prices of that day (an investment
    // account). No such account: qdfENInvalidPara. Writes nothing.
    Currency AccountBalanceAsOfDate(db::Database *dbQdf, qint32 lngAccountNumber, const QDate &dtmToDate) const;
    // The balance of every account at the end of a day, by account number: what
    // AccountBalanceAsOfDate gives each, read in a few passes over the whole book instead of
    // queries per account. An account it cannot give exactly (a damaged row, a sum out of range,
    // a price that cannot be read) is left out: AccountBalanceAsOfDate computes it, or raises what
    // is wrong. No database or no valid date: qdfENInvalidPara. Writes nothing.
    std::map<qint32, Currency> AccountBalancesAsOfDate(db::Database *dbQdf, const QDate &dtmToDate) const;
    // The running balance of a fund account after each counted transaction dated from
    // dtmFromDate through dtmToDate, in date, number, entry order, every earlier transaction
    // included in the figures: point i is dblData[i][0] (one series) with the date label
    // strRowLabel[i] in the shared date format; a liability account's balances are negated.
    // No such account: qdfENInvalidPara; no point: qdfENHasNotTransaction. The arrays change
    // only on success.
    void AccountBalanceHistory(db::Database *dbQdf, qint32 lngAccountNumber, const QDate &dtmFromDate,
                               const QDate &dtmToDate, QVector<QVector<double>> &dblData,
                               QStringList &strRowLabel) const;

private:
    // Behind CalcBalance, on its cursors and inside its transaction. The account must be a fund
    // account, else qdfENInvalidPara. All rewrites every running balance from the opening
    // balance; From keeps those before the start key (trusted as stored), rewrites the rest and
    // drops the rows of transactions that no longer count for the account wherever they stand.
    void RecalcFundBalanceAll(db::Database *dbQdf, db::TableCursor *recAccount,
                              db::TableCursor *recTransactionRecord, db::TableCursor *recBalanceInfo,
                              db::TableCursor *recSplitTransactionInfo, qint32 lngAccountNumber,
                              qint32 lngFundViewOrderType);
    void RecalcFundBalanceFrom(db::Database *dbQdf, db::TableCursor *recAccount,
                               db::TableCursor *recTransactionRecord, db::TableCursor *recBalanceInfo,
                               db::TableCursor *recSplitTransactionInfo, qint32 lngAccountNumber,
                               qint32 lngFundViewOrderType, const Variant &varPara);
    // The balance of an existing fund account at the end of a day, from its opening balance and
    // its transactions; reads no stored balance.
    Currency FundBalanceAsOfDate(db::Database *dbQdf, db::TableCursor *recAccount,
                                 db::TableCursor *recTransactionRecord, db::TableCursor *recSplitTransactionInfo,
                                 qint32 lngAccountNumber, const QDate &dtmToDate) const;
    // The per-row step of both rewrites: walks the candidates of the query and brings the
    // BalanceInfo row of each that counts to its balance, writing only rows whose stored value
    // differs; the stored rows that strStoredSql names (TransactionRecordNumber, Balance) and the
    // walk does not count are removed. Returns the balance after the last.
    Currency WriteFundRunningBalances(db::Database *dbQdf, db::TableCursor *recTransactionRecord,
                                      db::TableCursor *recBalanceInfo, db::TableCursor *recSplitTransactionInfo,
                                      qint32 lngAccountNumber, Currency curBalance, const QString &strSql,
                                      const db::Params &params, const QString &strStoredSql,
                                      const db::Params &storedParams);

public:

    // ---- Prices: price history, latest prices, share splits, investment values, quantities ----
    // Only prices of the system price type (the PriceType row of attribute qdfPTASystem) make an
    // investment's current price and so the value of investment accounts. Quantities and values
    // count only plain transactions and split lines (record types 0 and 4). Share splits are
    // carried into the history by ApplyShareSplit (qdfsharesplit.h).

    // Keeps PriceRecord, LatestPriceInfo and the price mark (qdfTFTPriceRecordTransaction) of
    // buys, sells and reinvestments in step (UpdatePriceTypeConstants); when the current price
    // of an investment changes, every investment account holding it is revalued by CalcBalance.
    // Runs in a transaction level of its own, nested in the caller's; every failure is raised
    // (qdfENWantingPara, qdfENInvalidPara, qdfENFatalErr or the database's number) and undoes
    // all that the call wrote. A date argument counts by its day; a typed price (qdfUPTUserUpdate)
    // must be above 0. The result is always true.
    // A caller that writes a trade values its change of quantity first (CalcBalance 3, at the
    // current price) and then calls this, which values the holdings' change of price.
    bool UpdatePrice(qint32 lngUpdateType, db::Database *dbQdf,
                     const Variant &varTransactionRecordNumber = Variant::missing(),
                     const Variant &varAccountItemNumber = Variant::missing(),
                     const Variant &varDate = Variant::missing(),
                     const Variant &varPriceTypeNumber = Variant::missing(),
                     qint32 lngPriceSourceType = qdfPSTNone,
                     const Variant &varPrice = Variant::missing());
    // The current system price, sought through the caller's cursor on LatestPriceInfo (left on
    // the row found). No price: qdfENHasNotLatestPrice.
    double LatestPrice(db::TableCursor *recLatestPriceInfo, qint32 lngAccountItemNumber) const;
    // The system price of the newest day on or before dtmToDate. None: qdfENHasNotLatestPrice.
    double LatestPriceAsOfDate(db::Database *dbQdf, qint32 lngAccountItemNumber, const QDate &dtmToDate) const;
    // The quantity of an investment that an account holds (on either side of its transactions),
    // now or at the end of a day. It may be 0 or negative; an account without any counted
    // transaction of the investment raises qdfENHasNotTransaction.
    double TotalQuantity(db::Database *dbQdf, qint32 lngAccountNumber, qint32 lngAccountItemNumber) const;
    double TotalQuantityAsOfDate(db::Database *dbQdf, qint32 lngAccountNumber, qint32 lngAccountItemNumber,
                                 const QDate &dtmToDate) const;

private:
    // Behind UpdatePrice, on its PriceRecord cursor and inside its transaction.
    // Re-derives one day's transaction price: from the first live marked transaction, else the
    // newest one, which takes the mark. lngMarkTransactionRecordNumber, when not 0, counts as
    // the only marked one (a transaction just saved).
    void FindPriceSourceTransaction(db::Database *dbQdf, db::TableCursor *recPriceRecord,
                                    qint32 lngAccountItemNumber, const QDate &dtmDate,
                                    qint32 lngPriceTypeNumber, qint32 lngMarkTransactionRecordNumber = 0);
    // Stores one price; a typed system price is never overwritten by a transaction's.
    // True when the row now holds the given price.
    bool WritePriceRecord(db::TableCursor *recPriceRecord, qint32 lngAccountItemNumber, const QDate &dtmDate,
                          qint32 lngPriceTypeNumber, qint32 lngPriceSourceType, double dblPrice,
                          qint32 lngSystemPriceTypeNumber);
    // UpdatePrice 4 (every investment's days derived again, its current price updated) on the
    // trades that may set a price, read beforehand by ReadBookTransactions; a transaction level of
    // its own.
    void UpdatePricesOfBook(db::Database *dbQdf, const std::vector<BookPricedTrade> &trades);
    // LatestPriceInfo from the newest price of the type; a change goes on to CalcBalance.
    void UpdateLatestPriceInfo(db::Database *dbQdf, qint32 lngAccountItemNumber, qint32 lngPriceTypeNumber);

    // Values of investment accounts, for CalcBalance (on its cursors, inside its transaction)
    // and the balance as of a date. The account must be an investment account and the
    // investment must exist, else qdfENInvalidPara; an investment without a price or without a
    // counted transaction in the account is worth 0.
    void RecalcInvestmentAccountBalance(db::Database *dbQdf, db::TableCursor *recAccount,
                                        db::TableCursor *recAccountItem, db::TableCursor *recLatestPriceInfo,
                                        qint32 lngAccountNumber);
    // RecalcInvestmentAccountBalance of each of the accounts (investment accounts, else
    // qdfENInvalidPara), the same figures from one read of every holding's quantity and of every
    // current price. holdingRows: the holdings' rows as ReadBookTransactions read them, else they
    // are read here.
    void RecalcInvestmentAccountBalances(db::Database *dbQdf, db::TableCursor *recAccount,
                                         db::TableCursor *recAccountItem, const std::vector<qint32> &accounts,
                                         const std::vector<BookHoldingRow> *holdingRows = nullptr);
    // TotalQuantity with one transaction's units left out, to the last bit what it was before
    // the transaction was added to the holding (0 when no other transaction is counted).
    double TotalQuantityWithout(db::Database *dbQdf, qint32 lngAccountNumber, qint32 lngAccountItemNumber,
                                qint32 lngTransactionRecordNumber) const;
    // A change that has been made, valued by the rule of qdfholdingvalue.h: Balance += the
    // holding's value now less its value before, at the quantity held now less the change
    // (quantity), or at the current price less the change (price; no price counts as 0).
    void AddQuantityChangeToBalance(db::Database *dbQdf, db::TableCursor *recAccount,
                                    db::TableCursor *recAccountItem, db::TableCursor *recLatestPriceInfo,
                                    qint32 lngAccountNumber, const Variant &varQuantityChange,
                                    qint32 lngAccountItemNumber);
    void AddPriceChangeToBalance(db::Database *dbQdf, db::TableCursor *recAccount, db::TableCursor *recAccountItem,
                                 db::TableCursor *recLatestPriceInfo, qint32 lngAccountNumber,
                                 const Variant &varPriceChange, qint32 lngAccountItemNumber);
    // The value at the end of a day, from the quantities and system prices of that day; writes
    // nothing and makes no account check.
    Currency InvestmentBalanceAsOfDate(db::Database *dbQdf, db::TableCursor *recAccountItem,
                                       qint32 lngAccountNumber, const QDate &dtmToDate) const;

public:

    // ---- Record operations: payees, categories, sub-categories ----
    // Each adds (qdfMTRTNew), changes (qdfMTRTEdit) or deletes (qdfMTRTDel) one row through the
    // caller's cursor on its table, with everything that refers to it, or only answers whether
    // it could (qdfMTRTIfCanNew/Edit/Del), in one transaction. The result is always true: every
    // refusal is raised (QdfErrNumberConstants, or the database's number) and leaves the file and
    // the number argument as they were. The number argument is in and out (nullptr: not passed;
    // a New stores the new number in it); a field argument left missing keeps the field, Null
    // clears it; 255 in an enumerated argument keeps the field. Names are stored as given.

    // Payee names need not be unique.
    bool ModifyPayeeTableRecord(qint32 lngModifyType, db::Database *dbQdf, db::TableCursor *recPayee,
                                Variant *varPayeeNumber = nullptr,
                                const Variant &varPayeeName = Variant::missing(),
                                const Variant &varProvince = Variant::missing(),
                                const Variant &varCity = Variant::missing(),
                                const Variant &varAddress = Variant::missing(),
                                const Variant &varPC = Variant::missing(),
                                const Variant &varPhoneNumber = Variant::missing(),
                                const Variant &varBankName = Variant::missing(),
                                const Variant &varAccountNames = Variant::missing(),
                                const Variant &varAccounts = Variant::missing(),
                                const Variant &varComment = Variant::missing());
    // The reserved categories can be neither changed nor deleted; a name is unique within its
    // type (ignoring letter case), may not be a reserved category's name and may not begin with
    // the list prefix. A New needs lngCategoryType (income or expense) and varCategoryName.
    bool ModifyCategoryTableRecord(qint32 lngModifyType, db::Database *dbQdf, db::TableCursor *recCategory,
                                   Variant *varCategoryNumber = nullptr,
                                   qint32 lngCategoryAttr = qdfCANone,
                                   qint32 lngCategoryType = qdfCTNone,
                                   const Variant &varCategoryName = Variant::missing(),
                                   const Variant &varComment = Variant::missing());
    // A sub-category's name is unique within its category; none belongs to a reserved category.
    // A New needs varCategoryNumber and varSubCategoryName.
    bool ModifySubCategoryTableRecord(qint32 lngModifyType, db::Database *dbQdf,
                                      db::TableCursor *recSubCategory,
                                      Variant *varSubCategoryNumber = nullptr,
                                      const Variant &varCategoryNumber = Variant::missing(),
                                      const Variant &varSubCategoryName = Variant::missing(),
                                      const Variant &varComment = Variant::missing());
    // Adds the default income and expense categories with their sub-categories, each through the
    // operations above in its own transaction. Never raises: a row that cannot be added is left
    // out (with the sub-categories of a category left out). CreateQdf calls it for a new file.
    void AddDefaultCategories(db::Database *dbQdf);

private:
    QString mstrPassword;   // the user password of the file last opened, created or re-protected
};
