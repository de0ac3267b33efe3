// The data file engine's own error numbers, raised through CwlError.
#pragma once

// Numbers the engine's failures consecutively from one explicit base, so each value rests on its
// position in the list.
enum QdfErrNumberConstants : long {
    qdfENCancel = -2147220991,   // 0x80040201
    qdfENAccountItemHasTransaction,
    qdfENCannotRepairDatabase,
    qdfENChartReportSubTypeTitleCannotBeEmpty,
    qdfENDataIsTooBig,
    // Five past the base, -2147220986; the book recalculation throws it when a moved balance's row
    // is not found again.
    qdfENFatalErr,
    qdfENHasNotLatestPrice,
    qdfENHasNotTransaction,
    qdfENInvalidPara,
    qdfENLiaOrCRAccountCannotTransferToLiaOrCRAccount,
    qdfENNameCannotBeEmpty,
    qdfENNameIsBeingUsed,
    qdfENNameIsReserved,
    qdfENPrefixIsReserved,
    qdfENRecordIsReserved,
    qdfENTableIsFull,
    qdfENTransactionNumberTypeTransactionNumberCannotBeEmpty,
    qdfENTransactionNumberTypeTransactionNumberIsBeingUsed,
    qdfENWantingPara,
};
// Stops the build if an insertion or removal shifts the last number.
static_assert(qdfENWantingPara == -2147220991 + 18);
