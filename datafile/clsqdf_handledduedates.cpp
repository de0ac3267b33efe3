// Due dates of a scheduled transaction ticked as handled (CheckInfo).
#include "clsqdf.h"

#include "variant/cwlerror.h"

#include <QDateTime>

namespace {

[[noreturn]] void raiseInvalid(const QString &why)
{
    throw CwlError(qdfENInvalidPara, why);
}

// Joins the date and time parts of a value, so that the range checks below compare down to the
// time and not just the day.
QDateTime moment(const Variant &value)
{
    return QDateTime(value.toDate(), value.toTime());
}

}  // namespace

// Ticks or unticks one due date by replacing its CheckInfo row. The date must lie between the
// transaction's TransactionDate and its schedule's LastDueDate, both ends allowed. The result is
// true or an exception, never false.
bool clsQdf::ModifyCheckInfoTableRecord(qint32 lngModifyType, db::Database *dbQdf,
                                        const Variant &varTransactionRecordNumber,
                                        const Variant &varTransactionDate, const Variant &varCheck)
{
    if (lngModifyType != qdfMTRTEdit)
        raiseInvalid(QStringLiteral("Due dates are only ticked or unticked."));
    if (varTransactionRecordNumber.isMissing() || varTransactionDate.isMissing() || varCheck.isMissing())
        throw CwlError(qdfENWantingPara, QStringLiteral("The transaction, the date and the tick are all needed."));
    qint32 number = 0;
    Variant date;
    bool check = false;
    // All three conversions share one handler, so whichever argument fails gives the same error,
    // before a table is opened.
    try {
        number = varTransactionRecordNumber.toLong();
        date = Variant::fromDateTime(varTransactionDate.toDate(), varTransactionDate.toTime());
        check = varCheck.toBool();
    } catch (const CwlError &) {
        raiseInvalid(QStringLiteral("An argument does not convert."));
    }
    if (!dbQdf)
        raiseInvalid(QStringLiteral("No data file is given."));

    {
        std::unique_ptr<db::TableCursor> cursor = dbQdf->OpenTable(QStringLiteral("TransactionRecord"));
        cursor->SetIndex(QStringLiteral("PrimaryIndex"));
        cursor->Seek({Variant::fromLong(number)});
        if (cursor->NoMatch())
            raiseInvalid(QStringLiteral("No transaction has the number %1.").arg(number));
        if (cursor->Fields(QStringLiteral("TransactionRecordType")).toLong() != qdfTRTPaymentCalendar)
            raiseInvalid(QStringLiteral("The transaction is not scheduled."));
        // The time counts here: with a TransactionDate of 5 March 09:00, a date of 5 March 08:00
        // is refused and 09:00 is accepted.
        if (moment(date) < moment(cursor->Fields(QStringLiteral("TransactionDate"))))
            raiseInvalid(QStringLiteral("The date lies before the next due date."));
    }
    {
        std::unique_ptr<db::TableCursor> cursor = dbQdf->OpenTable(QStringLiteral("PaymentCalendar"));
        cursor->SetIndex(QStringLiteral("PrimaryIndex"));
        cursor->Seek({Variant::fromLong(number)});
        if (cursor->NoMatch())
            throw CwlError(qdfENFatalErr, QStringLiteral("The scheduled transaction has no schedule."));
        if (moment(date) > moment(cursor->Fields(QStringLiteral("LastDueDate"))))
            raiseInvalid(QStringLiteral("The date lies after the last due date."));
    }

    db::Transaction transaction;
    // Only the day is matched and stored; the time served the range checks alone.
    const Variant day(date.toDate());
    // Deleting first keeps a repeated tick from adding a second row. For an untick this is the
    // whole job, and a day that was not ticked simply matches nothing.
    dbQdf->Execute(QStringLiteral("DELETE FROM CheckInfo WHERE TransactionRecordNumber=? AND TransactionDate=?"),
                   {Variant::fromLong(number), day});
    if (check)
        dbQdf->Execute(QStringLiteral("INSERT INTO CheckInfo (TransactionRecordNumber, TransactionDate) VALUES (?, ?)"),
                       {Variant::fromLong(number), day});
    transaction.commit();
    return true;
}
