// The fields of a scheduled transaction that the due list, the forecast and the commands read,
// with its account's kind, so that each reads them through one seek and one rule.
#pragma once

#include "accounts/liabilitysign.h"
#include "calendar/schedule.h"

#include "variant/currency.h"

#include <QDate>
#include <QString>
#include <map>
#include <optional>
#include <utility>
#include <vector>

// A transfer line of a split schedule, as the forecast moves it.
struct TransferLine {
    qint32 account = 0;
    std::optional<qint32> other;
    Currency total;
};

struct ScheduleFacts {
    qint32 number = 0;
    QDate next;
    qint32 account = 0;
    std::optional<qint32> other;     // ToOrFundAccountNumber
    std::optional<qint32> payee;
    qint32 transactionType = 0;
    Currency total;
    qint32 accountType = 0;
    qint32 basicAccountType = 0;

    bool isFund() const;
    // The signed amount the due list shows, and the account it shows it on (none: empty cell).
    Currency dueAmount() const;
    std::optional<qint32> dueAccount() const;
    // The amounts one occurrence adds to fund accounts, in the order the forecast applies them.
    std::vector<std::pair<qint32, Currency>> forecastAmounts() const;
    // The same from the schedule's transfer lines read beforehand (ReadTickedTransferLines).
    std::vector<std::pair<qint32, Currency>> forecastAmounts(const std::vector<TransferLine> &lines) const;
    // Whether the occurrence touches the account (signs and amounts aside).
    bool touches(qint32 lngAccountNumber) const;
    // A purchase scheduled in an investment account, entered through the purchase dialog.
    bool isScheduledBuy() const;
};

// The schedule's facts, read through grecTransactionRecord and grecAccount; none when it is gone.
std::optional<ScheduleFacts> ReadScheduleFacts(qint32 lngScheduleNumber);
// What the due list shows in a schedule's payee column: the payee's name, or for a transfer
// with no payee where the money goes ("Transfer to <account>"), as the register says it.
QString DuePayeeText(const ScheduleFacts &facts, const QString &payeeName, const QString &otherAccountName);

// What the due list shows of a schedule: its facts with its payee column's text (DuePayeeText)
// and the name of the account the amount is shown on.
struct NamedScheduleFacts {
    ScheduleFacts facts;
    StoredSchedule timing;
    QString payee;
    QString account;
};
// Every schedule's facts, timing and names, read with one query; the same as ReadScheduleFacts,
// ReadStoredSchedule, PayeeNameOf and AccountNameOf of each.
std::map<qint32, NamedScheduleFacts> ReadAllScheduleFacts();
// The transfer lines of every ticked split schedule by schedule number, read with one query.
std::map<qint32, std::vector<TransferLine>> ReadTickedTransferLines();

namespace db {
class ForwardReader;
}
// A reader's cell as the recordset would type it: a date stored as "YYYY-MM-DD" read at once,
// anything else converted as a value of that kind converts; Null fails as a Null date does.
QDate StoredDateAt(const db::ForwardReader &reader, int column);
// A money cell; Null reads as a Null converts (0).
Currency CurrencyAt(const db::ForwardReader &reader, int column);

// The payee's name; empty for none.
QString PayeeNameOf(const std::optional<qint32> &payee);
QString AccountNameOf(qint32 lngAccountNumber);
