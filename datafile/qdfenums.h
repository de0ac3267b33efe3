// The data file engine's public vocabulary: the values that its tables store (account types,
// transaction types and flags, frequencies, attributes of reserved rows) and the info types of
// the lookups that name them and give their rules. Plain enumerations, so that stored numbers
// and these values convert freely; 255 (and -1 where noted) is each enumeration's "none".
// The chart, report and date range vocabulary lives in qdfchartenums.h.
#pragma once

// ---- Record operations ----

// The modify types of every record operation; 8 is the dry-run bit.
enum ModifyTableRecordTypeConstants {
    qdfMTRTNew = 1,
    qdfMTRTEdit = 2,
    qdfMTRTDel = 4,
    qdfMTRTIfCanModify = 8,
    qdfMTRTIfCanNew = 9,
    qdfMTRTIfCanEdit = 10,
    qdfMTRTIfCanDel = 12,
};

// ---- Accounts ----

enum AccountTypeConstants {
    qdfATSavings = 0,
    qdfATChecking = 1,
    qdfATBank = 2,
    qdfATCash = 3,
    qdfATCreditCard = 4,
    qdfATAsset = 5,
    qdfATLiability = 6,
    qdfATCreditorRights = 7,
    qdfATInvestment = 8,
    qdfATOther = 9,
    qdfATNone = 255,
};

// Bit sets: an account type's basic kind is one of the combinations.
enum BasicAccountTypeConstants {
    qdfBATNone = 0,
    qdfBATFund = 1,
    qdfBATInvestment = 2,
    qdfBATAssets = 4,
    qdfBATLiability = 8,
    qdfBATFundAssets = 5,
    qdfBATInvestmentAssets = 6,
    qdfBATFundLiability = 9,
    qdfBATAll = 15,
};

enum GetAccountTypeInfoTypeConstants {
    qdfAccountTypeName = 0,
    qdfAccountTypeBasicAccountType = 1,
    qdfAccountTypeComment = 2,
    qdfAccountTypeColumnBoolean = 3,
    qdfAccountTypeColumnString = 4,
    qdfAccountTypePayeeTitle = 5,
    qdfAccountTypeDecreaseTitle = 6,
    qdfAccountTypeIncreaseTitle = 7,
    qdfAccountTypeIconKey = 8,
    qdfAccountTypeLargeIconImageList = 9,
    qdfAccountTypeSmallIconImageList = 10,
};

enum GetBasicAccountTypeInfoTypeConstants {
    qdfBasicAccountTypeName = 0,
    qdfBasicAccountTypeAccountTypeCollection = 1,
    qdfBasicAccountTypeAssociatedAccountTypeCollection = 2,
    qdfBasicAccountTypeHasAccountItemBasicAccountTypeCollection = 3,
    qdfBasicAccountTypeMaxPayeeTitleLen = 4,
    qdfBasicAccountTypeMaxTransactionTypeCount = 5,
    qdfBasicAccountTypeMaxTransactionTypeNameLen = 6,
    qdfBasicAccountTypeMaxTransactionEditAreaRows = 7,
};

// ---- Investments and prices ----

enum AccountItemTypeAttrConstants {
    qdfAITAUser = 0,
    qdfAITACommon = 1,
    qdfAITAInvestmentStock = 2,
    qdfAITAInvestmentBond = 3,
    qdfAITAInvestmentForeignExchange = 4,
    qdfAITAInvestmentStamp = 5,
    qdfAITAInvestmentRealEstate = 6,
    qdfAITAInvestmentCurio = 7,
    qdfAITAInvestmentGem = 8,
    qdfAITAInvestmentGold = 9,
    qdfAITAInvestmentGoods = 10,
    qdfAITANone = 255,
};

enum GetAccountItemTypeInfoTypeConstants {
    qdfAccountItemTypeIfIsReserved = 0,
    qdfAccountItemTypeColumnBoolean = 1,
    qdfAccountItemTypeColumnString = 2,
};

enum PriceTypeAttrConstants {
    qdfPTAUser = 0,
    qdfPTASystem = 1,
    qdfPTANone = 255,
};

enum GetPriceTypeInfoTypeConstants {
    qdfPriceTypeIfIsReserved = 0,
};

enum PriceSourceTypeConstants {
    qdfPSTBuy = 0,
    qdfPSTSell = 1,
    qdfPSTUpdate = 2,
    qdfPSTNone = 255,
};

enum GetPriceSourceTypeInfoTypeConstants {
    qdfPriceSourceTypeName = 0,
    qdfPriceSourceTypeMaxNameLen = 1,
};

// ---- Transactions ----

// Only 1 to 12 are stored: Check and ATM are stored as Decrease, Transfer To and Transfer From
// as Transfer, and shown again from the number and the account kind.
enum TransactionTypeConstants {
    qdfTTAny = 0,
    qdfTTSplitShares = 1,
    qdfTTBuy = 2,
    qdfTTSell = 3,
    qdfTTDivident = 4,
    qdfTTReinvestDivident = 5,
    qdfTTInterest = 6,
    qdfTTReinvestInterest = 7,
    qdfTTOtherIncome = 8,
    qdfTTOtherExpense = 9,
    qdfTTIncrease = 10,
    qdfTTDecrease = 11,
    qdfTTTransfer = 12,
    qdfTTCheck = 13,
    qdfTTATM = 14,
    qdfTTTransferTo = 15,
    qdfTTTransferFrom = 16,
    qdfTTNone = 255,
};

// Bit flags; registers, lists and totals count only 0, 1, 4 and 5.
enum TransactionRecordTypeConstants {
    qdfTRTCommon = 0,
    qdfTRTVoid = 1,
    qdfTRTPaymentCalendar = 2,
    qdfTRTSplit = 4,
    qdfTRTVoidSplit = 5,
    qdfTRTPaymentCalendarSplit = 6,
    qdfTRTTempSplit = 32,
    qdfTRTSaveTempSplit = 64,
    qdfTRTDelete = 128,
};

// The set-level steps of the split editor on the temporary split lines (record type 32) and
// their backup (64).
enum ModifyTempSplitTransactionRecordTypeConstants {
    qdfMTSTRTCopyFromSplit = 0,
    qdfMTSTRTCopyFromSaveTempSplit = 1,
    qdfMTSTRTCopyToSaveTempSplit = 2,
    qdfMTSTRTDelAllTempSplit = 3,
    qdfMTSTRTDelAllSaveTempSplit = 4,
    qdfMTSTRTChangeParentAccountNumber = 5,
    qdfMTSTRTSetParentTransactionRecordNumber = 6,
};

// The flag byte holds the own account's flag in the low four bits and sixteen times the other
// account's flag above them; 128 marks the price bookkeeping.
enum TransactionFlagTypeConstants {
    qdfTFTUnreconciled = 0,
    qdfTFTCleared = 1,
    qdfTFTReconciled = 2,
    qdfTFTToOrFundAccountTransactionFlag = 16,
    qdfTFTPriceRecordTransaction = 128,
    qdfTFTNone = 255,
};

enum GetTransactionFlagTypeInfoTypeConstants {
    qdfTransactionFlagTypeCollection = 0,
    qdfTransactionFlagTypeName = 1,
    qdfTransactionFlagTypeMark = 2,
    qdfTransactionFlagTypeAccessKey = 3,
};

enum TransactionNumberTypeAttrConstants {
    qdfTNTAUser = 0,
    qdfTNTANextCheckNumber = 1,
    qdfTNTAATM = 2,
    qdfTNTAAdjustBalance = 3,
    qdfTNTANone = 255,
};

enum GetTransactionNumberTypeInfoTypeConstants {
    qdfTransactionNumberTypeIfIsReserved = 0,
};

// Whether an activity raises or lowers a balance.
enum IncreaseOrDecreaseTypeConstants {
    qdfIODTNone = -1,
    qdfIODTIncrease = 0,
    qdfIODTDecrease = 1,
};

enum GetFundAccountTransactionTypeInfoTypeConstants {
    qdfFundAccountTransactionTypeCollection = 0,
    qdfFundAccountTransactionTypeName = 1,
    qdfFundAccountTransactionTypeColumnBoolean = 2,
    qdfFundAccountTransactionTypeColumnString = 3,
    qdfFundAccountTransactionTypeIncreaseOrDecreaseType = 4,
    qdfFundAccountTransactionTypeReverseTransactionType = 5,
};

enum GetBasicAccountTransactionTypeInfoTypeConstants {
    qdfBasicAccountTransactionTypeCollection = 0,
    qdfBasicAccountTransactionTypeName = 1,
    qdfBasicAccountTransactionTypeColumnBoolean = 2,
    qdfBasicAccountTransactionTypeColumnString = 3,
    qdfBasicAccountTransactionTypeIfCanOK = 4,
    qdfBasicAccountTransactionTypeIncreaseOrDecreaseType = 5,
    qdfBasicAccountTransactionTypeFundAccountIncreaseOrDecreaseType = 6,
    qdfBasicAccountTransactionTypeReverseTransactionType = 7,
    qdfBasicAccountTransactionTypeCategoryReservedType = 8,
};

// The info type says how many classifications the file holds (none, one, two or more).
enum GetTransactionEditAreaInfoTypeConstants {
    qdfTransactionEditAreaRows0 = 0,
    qdfTransactionEditAreaRows1 = 1,
    qdfTransactionEditAreaRows2 = 2,
};

// The orders in which running balances of fund accounts are computed.
enum FundTransactionViewOrderTypeConstants {
    qdfFTVOTNone = -1,
    qdfFTVOTByDate = 0,
    qdfFTVOTByNumber = 1,
    qdfFTVOTByEntryOrder = 2,
};

// ---- Payment calendar ----

enum FrequencyTypeConstants {
    qdfFTOnlyOnce = 0,
    qdfFTDaily = 1,
    qdfFTWeekly = 2,
    qdfFTBiweekly = 3,
    qdfFTSemimonthly = 4,
    qdfFTMonthly = 5,
    qdfFTBimonthly = 6,
    qdfFTQuarterly = 7,
    qdfFTSemiannually = 8,
    qdfFTAnnually = 9,
    qdfFTBiannually = 10,
    qdfFTEveryFourWeeks = 11,
    qdfFTEveryFourMonths = 12,
    qdfFTNone = 255,
};

enum GetFrequencyTypeInfoTypeConstants {
    qdfFrequencyTypeCollection = 0,
    qdfFrequencyTypeName = 1,
    qdfFrequencyTypeIfHasExtInfo = 2,
    qdfFrequencyTypeIfHasLastDueDate = 3,
};

// ---- Categories and classifications ----

enum CategoryTypeConstants {
    qdfCTIncome = 0,
    qdfCTExpense = 1,
    qdfCTReserved = 2,
    qdfCTNone = 255,
};

// 0 is a category the user made; every other value marks one of the reserved categories.
enum CategoryAttrConstants {
    qdfCACommon = 0,
    qdfCAIncomeTransferFromDeletedAccount = 1,
    qdfCAExpenseTransferToDeletedAccount = 2,
    qdfCAReservedIncomeTitle = 3,
    qdfCAReservedIncomeShortTitle = 4,
    qdfCAReservedExpenseTitle = 5,
    qdfCAReservedExpenseShortTitle = 6,
    qdfCAReservedTransferTo = 7,
    qdfCAReservedTransferFrom = 8,
    qdfCAReservedSplit = 9,
    qdfCAReservedTransfer = 10,
    qdfCAReservedBuyInvestment = 11,
    qdfCANone = 255,
};

enum GetCategoryInfoTypeConstants {
    qdfCategoryIfIsReserved = 0,
    qdfCategoryIfShow = 1,
};

enum GetSubCategoryInfoTypeConstants {
    qdfSubCategoryPrefixInList = 0,
};

enum GetClassificationSubItemInfoTypeConstants {
    qdfClassificationSubItemPrefixInList = 0,
};

// ---- Balances ----

// What CalcBalance brings up to date: running balances of fund accounts (0-2) or values of
// investment accounts (3-7). Any other value recalculates nothing.
enum CalcBalanceTypeConstants {
    qdfCBTFundReCalcTransaction = 0,
    qdfCBTFundReCalcAllTransaction = 1,
    qdfCBTFundReCalcAllTransactionForAllAccount = 2,
    qdfCBTInvestmentAccountItemQuantityChange = 3,
    qdfCBTInvestmentAccountItemPriceChange = 4,
    qdfCBTInvestmentAccountItemPriceChangeForAllAccount = 5,
    qdfCBTInvestmentReCalcBalanceByAllTransaction = 6,
    qdfCBTInvestmentReCalcBalanceByAllTransactionForAllAccount = 7,
};

// ---- Prices ----

// What UpdatePrice keeps in step: 0-4 the system prices that transactions set, 5 and 6 a price
// the user typed or deletes, 7 and 8 the current price alone. Any other value does nothing.
enum UpdatePriceTypeConstants {
    qdfUPTAutoUpdateByTransaction = 0,
    qdfUPTAutoUpdateByDelTransaction = 1,
    qdfUPTAutoUpdateByVoidTransaction = 2,
    qdfUPTAutoUpdateByAllTransaction = 3,
    qdfUPTAutoUpdateByAllTransactionForAllAccountItem = 4,
    qdfUPTUserUpdate = 5,
    qdfUPTDel = 6,
    qdfUPTUpdateLatestPrice = 7,
    qdfUPTUpdateLatestPriceForAllAccountItem = 8,
};
