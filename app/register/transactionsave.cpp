// The save of one typed transaction with its split lines, in one database transaction.
#include "register/transactionsave.h"

#include "register/splitlinesbackup.h"
#include "shell/globals.h"
#include "shell/writefailure.h"

#include "clsqdf.h"
#include "db/database.h"
#include "ui/busycursor.h"
#include "ui/messagebox.h"
#include "variant/cwlerror.h"

// A number of 0 must not pass through: SaveTransactionUnit returns 0 for success, so a failure
// without a number would look like a saved transaction.
long TransactionSaveErrorNumber(const CwlError &e) { return e.number() != 0 ? e.number() : long(qdfENFatalErr); }

QString TableIsFullText()
{
    return QStringLiteral("You have entered as many transactions as a file can hold. To enter this transaction, "
                          "first delete some other transactions.");
}

void ReportTransactionSaveFailure(long lngErrNumber, const QString &strMessage)
{
    if (lngErrNumber == qdfENTableIsFull)
        MessageBox::ask(TableIsFullText(), Msg::OkOnly, Msg::Exclamation, strAppTitle);
    else
        MessageBox::ask(WriteFailureText(strMessage, lngErrNumber), Msg::OkOnly, Msg::Critical, strAppTitle);
}

QString TempSplitLinesLeftText(long lngErrNumber)
{
    // The lines left behind belong to no transaction (no register, list or total counts them),
    // and every edit of a transaction empties the set, at its start or at its end.
    QString text = QStringLiteral("The transaction has been saved, but its temporary split lines could not "
                                  "be deleted. They are not part of any transaction, and they are deleted when "
                                  "the next transaction is edited.");
    if (IsDiskFull(lngErrNumber))
        text += QStringLiteral("\r\n\r\nThe possible reasons are:\r\n") + DiskFullText();
    return text;
}

void DeleteTransactionRecord(qint32 lngTransactionRecordNumber)
{
    // The engine takes the record number by address, hence the local Variant; 255 and missing fill
    // the arguments a deletion has no use for.
    Variant number = Variant::fromLong(lngTransactionRecordNumber);
    Qdf().ModifyTransactionRecordTableRecord(qdfMTRTDel, gdbQdf.get(), grecTransactionRecord.get(), &number, 255,
                                             Variant::missing(), Variant::missing(), 255, Variant::missing(),
                                             Variant::missing(), Variant::missing(), Variant::missing(),
                                             Variant::missing(), Variant::missing(), Variant::missing(),
                                             Variant::missing(), Variant::missing(), Variant::missing(), 255,
                                             Variant::missing(), Variant::missing(), Variant::missing(),
                                             Variant::missing(), Variant::missing(), 255, Variant::missing(),
                                             Variant::missing(), FundOrderType);
}

// The steps run in a fixed order, record, split lines, caller's step, commit, because the later
// ones need the record number that the first one provides. No exception derived from
// std::exception leaves the function; it comes back as an error number.
long SaveTransactionUnit(const EnteredTransaction &r, Variant &varRecordNumber, int &lngFailedStage,
                         const ScheduleTiming &timing, const std::function<void(qint32)> &afterInUnit)
{
    BusyCursor busy;
    lngFailedStage = tssNone;
    // The record's write may put a new number into varRecordNumber. If the unit then fails, that
    // record does not exist, so the caller must get back the value it passed in, or a second try
    // would look like an edit.
    const Variant varNumberBefore = varRecordNumber;
    try {
        // Declared inside the try block so that it is destroyed, and the uncommitted work undone,
        // before a handler below runs.
        db::Transaction unit;
        // The stage is set before each step, so an exception leaves it naming the step that threw.
        // A failing commit keeps the stage of the last step run: tssLines for a split without a
        // caller's step, for example. Success is told by the return value.
        lngFailedStage = tssRecord;
        Qdf().ModifyTransactionRecordTableRecord(
            r.lngModifyType, gdbQdf.get(), grecTransactionRecord.get(), &varRecordNumber, r.lngTransactionType,
            r.varAccountNumber, r.varAccountItemNumber, r.lngTransactionRecordType, Variant(r.dtmTransactionDate),
            Variant(r.strTransactionNumber), r.varToOrFundAccountNumber, r.varPayeeNumber, r.varCategoryNumber,
            r.varSubCategoryNumber, r.varClassification1ItemNumber, r.varClassification1SubItemNumber,
            r.varClassification2ItemNumber, r.varClassification2SubItemNumber, r.lngTransactionFlagType,
            Variant(r.dblQuantity), Variant(r.dblPrice), Variant(r.curTotal), Variant(r.strComment),
            Variant::missing(), timing.lngFrequencyType, timing.varFrequencyExtInfo, timing.varLastDueDate,
            FundOrderType);
        if (r.blnSplit) {
            lngFailedStage = tssLines;
            // Lines that the split editor's Cancel could not put back are the edit's lines.
            SplitLinesBackup::putBack();
            // Runs after putBack, so that the lines given the parent number are the restored ones
            // and not those left by the cancelled editor.
            Qdf().ModifyTempSplitTransactionRecord(qdfMTSTRTSetParentTransactionRecordNumber, gdbQdf.get(),
                                                   varRecordNumber, Variant::missing(), Variant::missing(),
                                                   FundOrderType);
        }
        if (afterInUnit) {
            lngFailedStage = tssAfter;
            afterInUnit(varRecordNumber.toLong());
        }
        unit.commit();
        // Forgotten only once the commit has succeeded. After a rollback the restored lines are
        // gone again, and the flag still being set makes the next save put them back.
        if (r.blnSplit)
            SplitLinesBackup::forget();
        lngFailedStage = tssNone;
        return 0;
    } catch (const CwlError &e) {
        varRecordNumber = varNumberBefore;
        return TransactionSaveErrorNumber(e);
    } catch (const std::exception &) {
        // Such an exception carries no engine number, so it is reported as fatal.
        varRecordNumber = varNumberBefore;
        return qdfENFatalErr;
    }
}
