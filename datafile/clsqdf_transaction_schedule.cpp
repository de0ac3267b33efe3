// The transaction record operation after the row is written: the schedule row of a scheduled
// transaction and the account's next check number.
#include "clsqdf.h"

#include "qdfnextchecknumber.h"
#include "qdftransactionop.h"

#include "variant/cwlerror.h"

namespace {

// The frequencies whose period may be taken several times.
bool takesStepCount(qint32 frequency)
{
    return frequency == 1 || frequency == 2 || frequency == 5 || frequency == 7 || frequency == 9;
}

}  // namespace

void QdfTransactionOperation::writeSchedule()
{
    const QdfTransactionArguments &a = m_args;
    if (m_new.recordType != qdfTRTPaymentCalendar)
        return;
    if (a.lngFrequencyType == 255 && !isPassed(a.varFrequencyExtInfo) && !isPassed(a.varLastDueDate))
        return;

    qint32 storedFrequency = 0;
    qint32 storedStepCount = 1;
    Variant storedLastDue;
    if (m_isEdit) {
        std::unique_ptr<db::TableCursor> cursor =
            openCheckCursor(QStringLiteral("PaymentCalendar"), QStringLiteral("PrimaryIndex"));
        cursor->Seek({Variant::fromLong(m_number)});
        if (cursor->NoMatch())
            raise(qdfENInvalidPara, QStringLiteral("The scheduled transaction has no schedule."));
        storedLastDue = cursor->Fields(QStringLiteral("LastDueDate"));
        storedStepCount = cursor->Fields(QStringLiteral("FrequencyExtInfo")).toLong();
        storedFrequency = cursor->Fields(QStringLiteral("FrequencyType")).toLong();
    }

    const qint32 frequency = a.lngFrequencyType == 255 ? storedFrequency : a.lngFrequencyType;
    if (a.lngFrequencyType != 255 && !clsQdf::IsValidFrequencyType(frequency))
        raise(qdfENInvalidPara, QStringLiteral("%1 is not a frequency.").arg(frequency));

    qint32 stepCount = 1;
    if (takesStepCount(frequency)) {
        if (!isPassed(a.varFrequencyExtInfo)) {
            stepCount = m_isEdit ? storedStepCount : 1;
        } else {
            stepCount = longArgument(a.varFrequencyExtInfo, QStringLiteral("step count"));
            if (stepCount < 1 || stepCount > 32767)
                raise(qdfENInvalidPara, QStringLiteral("A step count runs from 1 to 32767."));
        }
    }

    Variant lastDue;
    if (frequency == 0) {
        lastDue = m_new.date;
    } else if (!isPassed(a.varLastDueDate)) {
        lastDue = m_isEdit ? storedLastDue : Variant(m_qdf.qdfMaxDate());
    } else {
        lastDue = dateArgument(a.varLastDueDate, QStringLiteral("last due date"));
        const QDateTime last(lastDue.toDate(), lastDue.toTime());
        const QDateTime first(m_new.date.toDate(), m_new.date.toTime());
        if (last < first)
            raise(qdfENInvalidPara, QStringLiteral("The last due date lies before the transaction's date."));
    }

    database().Execute(QStringLiteral("DELETE FROM PaymentCalendar WHERE TransactionRecordNumber=?"),
                       {Variant::fromLong(m_number)});
    // The schedule keeps the day only.
    database().Execute(QStringLiteral("INSERT INTO PaymentCalendar "
                                      "(TransactionRecordNumber, FrequencyType, FrequencyExtInfo, LastDueDate) "
                                      "VALUES (?, ?, ?, ?)"),
                       {Variant::fromLong(m_number), Variant::fromLong(frequency), Variant::fromLong(stepCount),
                        Variant(lastDue.toDate())});
}

void QdfTransactionOperation::advanceCheckNumber()
{
    if (m_new.type == qdfTTSplitShares || !m_qdf.IsCheckNumber(m_new.number))
        return;
    if (m_isEdit && !m_old.number.isEmpty())
        return;
    // The split editor's working copies and their backup are no checks of their own: copying an
    // old check's lines into the editor, or attaching them to their parent, must not move the
    // account's counter (back).
    if (m_new.recordType == qdfTRTTempSplit || m_new.recordType == qdfTRTSaveTempSplit)
        return;
    if (m_isEdit && (m_old.recordType == qdfTRTTempSplit || m_old.recordType == qdfTRTSaveTempSplit))
        return;

    const QString next = NextCheckNumberStr(m_new.number);
    if (next.isEmpty())
        return;
    Variant account = m_new.account;
    if (m_new.accountType == qdfATInvestment) {
        // Only a buy paid from a cash account is a check, written on that account.
        if (m_new.type != qdfTTBuy || !m_new.hasToAccount())
            return;
        account = m_new.toAccount;
    }
    database().Execute(QStringLiteral("UPDATE Account SET NextCheckNumber=? WHERE AccountNumber=?"),
                       {Variant(next), account});
}
