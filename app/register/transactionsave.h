// The save of one typed transaction, shared by the register's Enter and the transaction dialog's
// OK: the record written through the engine's record operation and, for a split, the temporary
// split lines made its lines, in one database transaction together with whatever the caller
// must do in the same breath (the schedule upkeep of an entered occurrence): a split is never
// saved without its lines and an occurrence never entered twice.
#pragma once

#include "register/editarea_end_record.h"

#include "variant/variant.h"

#include <QString>
#include <functional>

class CwlError;

// The schedule fields of the record: unchanged (255 and missing) for a plain transaction.
struct ScheduleTiming {
    qint32 lngFrequencyType = 255;
    Variant varFrequencyExtInfo = Variant::missing();
    Variant varLastDueDate = Variant::missing();
};

// Which step of the save failed.
enum TransactionSaveStage : int {
    tssNone = 0,
    tssRecord = 1,  // the record's write
    tssLines = 2,   // attaching the split lines
    tssAfter = 3,   // the caller's own step
};

// Writes r (varRecordNumber: missing for a new record, which receives its number; the record's
// number for an edit), attaches the lines of a split and runs afterInUnit with the record's
// number, all in one database transaction. 0 on success; otherwise the error number, the file as
// it was and lngFailedStage telling which step failed. Shows the hourglass while it runs.
long SaveTransactionUnit(const EnteredTransaction &r, Variant &varRecordNumber, int &lngFailedStage,
                         const ScheduleTiming &timing = {},
                         const std::function<void(qint32 lngRecordNumber)> &afterInUnit = {});

// Deletes one transaction record (with its lines, schedule and ticks) through the engine, in the
// program's fund order. Engine errors pass on to the caller.
void DeleteTransactionRecord(qint32 lngTransactionRecordNumber);

// The error number an engine error stands for (a database error without a number is fatal).
long TransactionSaveErrorNumber(const CwlError &e);

// "Because you have inputted quite a lot of transaction records, ..."
QString TableIsFullText();

// The message of a failed save: the full table warns, a full disk is named, anything else is an
// error to report. strMessage: what could not be saved, with the advice to contact us.
void ReportTransactionSaveFailure(long lngErrNumber,
                                  const QString &strMessage = QStringLiteral("Cannot save the transaction. Please contact us."));

// The message when a transaction was saved but the temporary split lines of its edit could not
// be cleared afterwards (lngErrNumber: why). It says that the entry is saved.
QString TempSplitLinesLeftText(long lngErrNumber);
