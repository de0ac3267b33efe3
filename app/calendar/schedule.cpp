// Scheduled transactions: due-date stepping, the frequency fields and the upkeep after an entry.
#include "calendar/schedule.h"

#include "register/transactionsave.h"
#include "shell/globals.h"
#include "shell/gridroutines.h"

#include "clsqdf.h"
#include "db/database.h"
#include "db/recordset.h"
#include "ui/changedflag.h"
#include "ui/messagebox.h"
#include "ui/picklist.h"
#include "variant/cwlerror.h"

#include <QLineEdit>

namespace {

// Month step: day d of month M + k, or that month's last day when it has no day d.
QDate addMonths(const QDate &d, qint32 k)
{
    const qint32 target = d.month() + k;
    const QDate last = LastDayOfMonth(d.year(), target);
    return d.day() > last.day() ? last : QDate(last.year(), last.month(), d.day());
}

QDate semimonthly(const QDate &d)
{
    if (d.day() <= 15) {
        const QDate next = d.addDays(15);
        return next.month() != d.month() ? LastDayOfMonth(d.year(), d.month()) : next;
    }
    const QDate last = LastDayOfMonth(d.year(), d.month() + 1);
    const int day = std::min(d.day() - 15, 15);
    return QDate(last.year(), last.month(), std::min(day, last.day()));
}

// Seeks the PaymentCalendar row of the schedule; false when it has none.
bool seekSchedule(qint32 lngScheduleNumber)
{
    grecPaymentCalendar->SetIndex(QStringLiteral("PrimaryIndex"));
    grecPaymentCalendar->Seek({Variant::fromLong(lngScheduleNumber)});
    return !grecPaymentCalendar->NoMatch();
}

qint32 scheduleNumberOf(const db::TableCursor &recTransactionRecord)
{
    return recTransactionRecord.Fields(QStringLiteral("TransactionRecordNumber")).toLong();
}

}  // namespace

QDate LastDayOfMonth(qint32 lngYear, qint32 lngMonth)
{
    const qint32 months = lngMonth;   // 1-based; above 12 runs into later years
    const qint32 year = lngYear + (months - 1) / 12;
    const qint32 month = (months - 1) % 12 + 1;
    const QDate first(year, month, 1);
    return first.addMonths(1).addDays(-1);
}

QDate NextDueDate(const QDate &dtmDueDate, qint32 lngFrequencyType, qint32 lngExtInfo)
{
    const qint32 n = lngExtInfo;
    switch (lngFrequencyType) {
    case qdfFTDaily:
        return dtmDueDate.addDays(n);
    case qdfFTWeekly:
        return dtmDueDate.addDays(7 * qint64(n));
    case qdfFTBiweekly:
        return dtmDueDate.addDays(14);
    case qdfFTSemimonthly:
        return semimonthly(dtmDueDate);
    case qdfFTMonthly:
        return addMonths(dtmDueDate, n);
    case qdfFTBimonthly:
        return addMonths(dtmDueDate, 2);
    case qdfFTQuarterly:
        return addMonths(dtmDueDate, 3 * n);
    case qdfFTSemiannually:
        return addMonths(dtmDueDate, 6);
    case qdfFTAnnually:
        return addMonths(dtmDueDate, 12 * n);
    case qdfFTBiannually:
        return addMonths(dtmDueDate, 24);
    case qdfFTEveryFourWeeks:
        return dtmDueDate.addDays(28);
    case qdfFTEveryFourMonths:
        return addMonths(dtmDueDate, 4);
    default:
        return Qdf().qdfMaxDate();
    }
}

void FillFrequencyTypeCombo(PickList *cboFrequencyType)
{
    const clsQdf &qdf = Qdf();
    cboFrequencyType->Clear();
    const CollectionPtr types = qdf.GetFrequencyTypeInfo(qdfFrequencyTypeCollection, qdfFTNone).toCollection();
    for (const Variant &value : types->items()) {
        const qint32 type = value.toLong();
        cboFrequencyType->AddItem(qdf.GetFrequencyTypeInfo(qdfFrequencyTypeName, type).toString());
        cboFrequencyType->setItemData(cboFrequencyType->NewIndex(), type);
    }
}

bool EnableFrequencyControls(PickList *cboFrequencyType, QLineEdit *txtFrequencyExtInfo, QLineEdit *txtLastDueDate)
{
    if (!cboFrequencyType->DataChanged())
        return true;
    const qint32 type = cboFrequencyType->ListIndex() >= 0 ? cboFrequencyType->ItemData(cboFrequencyType->ListIndex())
                                                           : qint32(qdfFTNone);
    auto follow = [&](QLineEdit *box, qint32 infoType) {
        if (!box)
            return;
        const bool has = Qdf().GetFrequencyTypeInfo(infoType, type).toBool();
        box->setEnabled(has);
        if (!has)
            box->setText(QString());
    };
    follow(txtFrequencyExtInfo, qdfFrequencyTypeIfHasExtInfo);
    follow(txtLastDueDate, qdfFrequencyTypeIfHasLastDueDate);
    return true;
}

bool ValidateFrequencyExtInfo(QLineEdit *txtFrequencyExtInfo)
{
    if (!ChangedFlag::of(txtFrequencyExtInfo)->isSet())
        return true;
    QString text = txtFrequencyExtInfo->text().trimmed();
    if (text.isEmpty())
        text = QStringLiteral("1");
    if (text != txtFrequencyExtInfo->text())
        txtFrequencyExtInfo->setText(text);
    bool ok = false;
    const qint32 n = text.toInt(&ok);
    if (!ok || n < 1 || n > 32767) {
        MessageBox::ask(QStringLiteral("Please enter a valid number which should be between 1 and 32767."), Msg::OkOnly,
                        Msg::Exclamation, strAppTitle);
        SetFocusAndSelect(txtFrequencyExtInfo);
        return false;
    }
    return true;
}

qint32 GetScheduleFrequencyType(const db::TableCursor &recTransactionRecord)
{
    if (!seekSchedule(scheduleNumberOf(recTransactionRecord)))
        return qdfFTNone;
    return grecPaymentCalendar->Fields(QStringLiteral("FrequencyType")).toLong();
}

Variant GetScheduleFrequencyExtInfo(qint32 lngMode, const db::TableCursor &recTransactionRecord)
{
    if (!seekSchedule(scheduleNumberOf(recTransactionRecord)))
        return lngMode == 0 ? Variant(QString()) : Variant::null();
    const qint32 type = grecPaymentCalendar->Fields(QStringLiteral("FrequencyType")).toLong();
    if (!Qdf().GetFrequencyTypeInfo(qdfFrequencyTypeIfHasExtInfo, type).toBool())
        return lngMode == 0 ? Variant(QString()) : Variant::fromLong(1);
    const qint32 n = grecPaymentCalendar->Fields(QStringLiteral("FrequencyExtInfo")).toLong();
    return lngMode == 0 ? Variant(QString::number(n)) : Variant::fromLong(n);
}

Variant GetScheduleLastDueDate(qint32 lngMode, const db::TableCursor &recTransactionRecord)
{
    if (!seekSchedule(scheduleNumberOf(recTransactionRecord)))
        return lngMode == 0 ? Variant(QString()) : Variant::null();
    const qint32 type = grecPaymentCalendar->Fields(QStringLiteral("FrequencyType")).toLong();
    if (!Qdf().GetFrequencyTypeInfo(qdfFrequencyTypeIfHasLastDueDate, type).toBool())
        return lngMode == 0 ? Variant(QString()) : recTransactionRecord.Fields(QStringLiteral("TransactionDate"));
    const QDate last = grecPaymentCalendar->Fields(QStringLiteral("LastDueDate")).toDate();
    if (lngMode == 1)
        return Variant(last);
    return last == Qdf().qdfMaxDate() ? Variant(QString()) : Variant(Qdf().FormatDate(Variant(last)));
}

ScheduleStep StepScheduleAfterEntry(qint32 lngScheduleNumber, const QDate &dtmDueDate)
{
    gdbQdf->Execute(QStringLiteral("DELETE FROM CheckInfo WHERE TransactionRecordNumber=? AND TransactionDate=?"),
                    {Variant::fromLong(lngScheduleNumber), Variant(dtmDueDate)});
    if (!seekSchedule(lngScheduleNumber))
        throw CwlError(qdfENFatalErr, QStringLiteral("The scheduled transaction has no schedule."));
    const qint32 type = grecPaymentCalendar->Fields(QStringLiteral("FrequencyType")).toLong();
    const qint32 n = grecPaymentCalendar->Fields(QStringLiteral("FrequencyExtInfo")).toLong();
    const QDate last = grecPaymentCalendar->Fields(QStringLiteral("LastDueDate")).toDate();
    const QDate next = NextDueDate(dtmDueDate, type, n);
    Variant number = Variant::fromLong(lngScheduleNumber);
    if (next > last) {
        DeleteTransactionRecord(number.toLong());
        return ScheduleStep::Deleted;
    }
    Qdf().ModifyTransactionRecordTableRecord(qdfMTRTEdit, gdbQdf.get(), grecTransactionRecord.get(), &number, 255,
                                             Variant::missing(), Variant::missing(), 255, Variant(next),
                                             Variant::missing(), Variant::missing(), Variant::missing(),
                                             Variant::missing(), Variant::missing(), Variant::missing(),
                                             Variant::missing(), Variant::missing(), Variant::missing(), 255,
                                             Variant::missing(), Variant::missing(), Variant::missing(),
                                             Variant::missing(), Variant::missing(), 255, Variant::missing(),
                                             Variant::missing(), FundOrderType);
    return ScheduleStep::Moved;
}
