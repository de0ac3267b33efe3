// The vocabulary of charts, reports and date ranges: the values that a chart and report
// definition (a ChartReportSubType row) stores, and the info types of the lookups that name
// and describe them. Plain enumerations, so that stored bytes and these values convert freely.
#pragma once

// The sixteen date range types a definition carries; the chart and report engine turns each
// into a from and a to date.
enum DateRangeTypeConstants {
    qdfDRTAllDates = 0,
    qdfDRTAllToDate = 1,
    qdfDRTCurrentMonth = 2,
    qdfDRTCurrentYear = 3,
    qdfDRTMonthToDate = 4,
    qdfDRTYearToDate = 5,
    qdfDRTPreviousMonth = 6,
    qdfDRTPreviousYear = 7,
    qdfDRTLast30Days = 8,
    qdfDRTLast3Months = 9,
    qdfDRTLast6Months = 10,
    qdfDRTLast12Months = 11,
    qdfDRTAllToOneDate = 12,
    qdfDRTLastSeveralDays = 13,
    qdfDRTLastSeveralMonths = 14,
    qdfDRTCustomDate = 15,
    qdfDRTNone = 255,
};

enum GetDateRangeTypeInfoTypeConstants {
    qdfDateRangeTypeCollection = 0,
    qdfDateRangeTypeName = 1,
    qdfDateRangeTypeDescription = 2,
    qdfDateRangeTypeExtInfoLabel1 = 3,
    qdfDateRangeTypeExtInfoLabel2 = 4,
    qdfDateRangeTypeIfHasExtInfo = 5,
    qdfDateRangeTypeIfHasFromDate = 6,
    qdfDateRangeTypeIfHasToDate = 7,
};

// The groups under which definitions are listed. Reserved holds the charts that other windows
// draw inside themselves and is never listed.
enum ChartReportTypeConstants {
    qdfCRTSpendingHabits = 0,
    qdfCRTWhatIHave = 1,
    qdfCRTWhatIOwe = 2,
    qdfCRTInvestments = 3,
    qdfCRTMyFavorites = 4,
    qdfCRTReserved = 5,
    qdfCRTBasicChartReport = 6,
    qdfCRTBudget = 7,
    qdfCRTNone = 255,
};

// The kinds of chart or report. Files store these numbers, so a kind keeps its number for good;
// each kind is described by its row of the built-in definitions (qdfbuiltinchartreports.cpp),
// and every file holds one built-in definition of it.
enum ChartReportSubTypeAttrConstants {
    qdfCRSTAUser = 0,
    qdfCRSTASHWhereTheMoneyGoes = 1,
    qdfCRSTASHWhoTheMoneyGoesTo = 2,
    qdfCRSTASHCashFlow = 3,
    qdfCRSTASHIncomeVsSpending = 4,
    qdfCRSTAWIHNetWorth = 5,
    qdfCRSTAWIHAccountBalances = 6,
    qdfCRSTAWIHAccountDetails = 7,
    qdfCRSTAWIHDebtor = 8,
    qdfCRSTAWIOUpcomingBills = 9,
    qdfCRSTAWIOUpcomingBillsAndDeposits = 10,
    qdfCRSTAWIOCreditCardDebt = 11,
    qdfCRSTAWIOCreditor = 12,
    qdfCRSTAINVPortfolioValueByInvestmentAccount = 13,
    qdfCRSTAINVPortfolioValueByInvestmentType = 14,
    qdfCRSTAINVPerformanceByInvestmentAccount = 15,
    qdfCRSTAINVPerformanceByInvestmentType = 16,
    qdfCRSTAINVPriceHistory = 17,
    qdfCRSTARESAssetsAndLiabilities = 18,
    qdfCRSTARESIncomeAndExpenses = 19,
    qdfCRSTARESCurrentAssets = 20,
    qdfCRSTARESCurrentLiabilities = 21,
    qdfCRSTARESIncomeForLastMonth = 22,
    qdfCRSTARESExpensesForLastMonth = 23,
    qdfCRSTARESPortfolioValue = 24,
    qdfCRSTARESAccountBalance = 25,
    qdfCRSTARESAccountPriceHistory = 26,
    qdfCRSTARESAccountItemPriceHistory = 27,
    qdfCRSTARESPayeeActivity = 28,
    qdfCRSTARESCategoryActivity = 29,
    qdfCRSTARESClassificationActivity = 30,
    qdfCRSTARESCurrentAssetsAndLiabilities = 31,
    qdfCRSTARESIncomeAndExpensesForLastMonth = 32,
    qdfCRSTARESIncomeAndExpensesForLast30Days = 33,
    qdfCRSTARESIncomeAndExpensesForCurrentMonth = 34,
    qdfCRSTARESIncomeForLast30Days = 35,
    qdfCRSTARESExpensesForLast30Days = 36,
    qdfCRSTARESIncomeForCurrentMonth = 37,
    qdfCRSTARESExpensesForCurrentMonth = 38,
    qdfCRSTABCRCurrentAssetsAndLiabilities = 39,
    qdfCRSTABCRIncomeAndExpensesForLastMonth = 40,
    qdfCRSTABCRIncomeAndExpensesForLast30Days = 41,
    qdfCRSTABCRIncomeAndExpensesForCurrentMonth = 42,
    qdfCRSTABCRCurrentAssets = 43,
    qdfCRSTABCRCurrentLiabilities = 44,
    qdfCRSTABCRIncomeForLastMonth = 45,
    qdfCRSTABCRExpensesForLastMonth = 46,
    qdfCRSTABCRIncomeForLast30Days = 47,
    qdfCRSTABCRExpensesForLast30Days = 48,
    qdfCRSTABCRIncomeForCurrentMonth = 49,
    qdfCRSTABCRExpensesForCurrentMonth = 50,
    qdfCRSTABCRIncomeForToday = 51,
    qdfCRSTABCRExpensesForToday = 52,
    qdfCRSTABCRPortfolioValue = 53,
    qdfCRSTAWIHUpcomingDeposits = 54,
    qdfCRSTABCRIncomeVsSpendingForLastMonth = 55,
    qdfCRSTABCRIncomeVsSpendingForLast30Days = 56,
    qdfCRSTABCRIncomeVsSpendingForCurrentMonth = 57,
    qdfCRSTABUDMyBudget = 58,
    qdfCRSTABUDHowIamDoingOnMyBudget = 59,
    qdfCRSTANone = 255,
};

enum ChartOrReportTypeConstants {
    qdfCORTChart = 0,
    qdfCORTReport = 1,
    qdfCORTNone = 255,
};

enum ChartTypeConstants {
    qdfCHTLine = 0,
    qdfCHTBar = 1,
    qdfCHTPie = 2,
    qdfCHTNone = 255,
};

enum GetChartReportTypeInfoTypeConstants {
    qdfChartReportTypeCollection = 0,
    qdfChartReportTypeName = 1,
};

enum GetChartTypeInfoTypeConstants {
    qdfChartTypeCollection = 0,
    qdfChartTypeName = 1,
};

enum GetChartReportSubTypeInfoTypeConstants {
    qdfChartReportSubTypeIfCanBeChartOrReportType = 0,
    qdfChartReportSubTypeIfCanBeChartType = 1,
    qdfChartReportSubTypeIfCanBeDateRangeType = 2,
    qdfChartReportSubTypeIfCanChangeTitle = 3,
    qdfChartReportSubTypeIfHasParameter = 4,
    qdfChartReportSubTypeDefaultChartOrReportType = 5,
    qdfChartReportSubTypeDefaultChartType = 6,
    qdfChartReportSubTypeDefaultLegend = 7,
    qdfChartReportSubTypeDefaultDateRangeType = 8,
    qdfChartReportSubTypeDefaultTitle = 9,
    qdfChartReportSubTypeDefaultDateRangeExtInfo = 10,
    qdfChartReportSubTypeIfAvailable = 11,
};
