// The fields of a scheduled transaction, read once, and the sign rules that follow from them.
#include "calendar/schedulefacts.h"

#include "shell/globals.h"

#include "clsqdf.h"
#include "db/database.h"
#include "db/recordset.h"

namespace {

std::optional<qint32> optionalLong(const Variant &value)
{
    if (value.isNull() || value.isEmpty())
        return std::nullopt;
    return value.toLong();
}

bool seekPrimary(db::TableCursor &cursor, qint32 number)
{
    cursor.SetIndex(QStringLiteral("PrimaryIndex"));
    cursor.Seek({Variant::fromLong(number)});
    return !cursor.NoMatch();
}

struct SplitLine {
    qint32 account = 0;
    std::optional<qint32> other;
    qint32 type = 0;
    Currency total;
};

std::vector<SplitLine> transferLines(qint32 lngScheduleNumber)
{
    std::vector<SplitLine> lines;
    std::unique_ptr<db::Recordset> rs = gdbQdf->OpenRecordset(
        QStringLiteral("SELECT T1.AccountNumber, T1.ToOrFundAccountNumber, T1.TransactionType, T1.Total "
                       "FROM TransactionRecord AS T1, SplitTransactionInfo AS T2 "
                       "WHERE T1.TransactionRecordNumber=T2.SplitTransactionRecordNumber "
                       "AND T2.TransactionRecordNumber=? AND T1.TransactionType=? "
                       "ORDER BY T1.TransactionRecordNumber"),
        {Variant::fromLong(lngScheduleNumber), Variant::fromLong(qdfTTTransfer)});
    for (; !rs->AtEOF(); rs->MoveNext()) {
        SplitLine line;
        line.account = rs->Fields(0).isNull() ? 0 : rs->Fields(0).toLong();
        line.other = optionalLong(rs->Fields(1));
        line.type = rs->Fields(2).toLong();
        line.total = rs->Fields(3).toCurrency();
        lines.push_back(line);
    }
    return lines;
}

bool decreases(const Variant &answer)
{
    return !answer.isNull() && answer.toLong() == qdfIODTDecrease;
}

}  // namespace

bool ScheduleFacts::isFund() const
{
    return (basicAccountType & qdfBATFund) != 0;
}

Currency ScheduleFacts::dueAmount() const
{
    const clsQdf &qdf = Qdf();
    const bool negate =
        isFund() ? decreases(qdf.GetFundAccountTransactionTypeInfo(qdfFundAccountTransactionTypeIncreaseOrDecreaseType,
                                                                   transactionType, accountType, QString()))
                 : decreases(qdf.GetBasicAccountTransactionTypeInfo(
                       qdfBasicAccountTransactionTypeFundAccountIncreaseOrDecreaseType, transactionType,
                       basicAccountType, QString(), false));
    return negate ? -total : total;
}

std::optional<qint32> ScheduleFacts::dueAccount() const
{
    return isFund() ? std::optional<qint32>(account) : other;
}

std::vector<std::pair<qint32, Currency>> ScheduleFacts::forecastAmounts() const
{
    std::vector<std::pair<qint32, Currency>> amounts;
    if (isFund()) {
        const Currency own = dueAmount();
        amounts.emplace_back(account, own);
        if (transactionType == qdfTTTransfer) {
            if (other)
                amounts.emplace_back(*other, -own);
        } else {
            for (const SplitLine &line : transferLines(number)) {
                if (line.account == account) {
                    if (line.other)
                        amounts.emplace_back(*line.other, line.total);
                } else {
                    amounts.emplace_back(line.account, -line.total);
                }
            }
        }
    } else if (other) {
        amounts.emplace_back(*other, dueAmount());
    }
    return amounts;
}

bool ScheduleFacts::touches(qint32 lngAccountNumber) const
{
    if (account == lngAccountNumber || (other && *other == lngAccountNumber))
        return true;
    if (transactionType == qdfTTTransfer || !isFund())
        return false;
    for (const SplitLine &line : transferLines(number)) {
        if (line.account == lngAccountNumber || (line.other && *line.other == lngAccountNumber))
            return true;
    }
    return false;
}

bool ScheduleFacts::isScheduledBuy() const
{
    if (isFund())
        return false;
    const Variant reserved = Qdf().GetBasicAccountTransactionTypeInfo(
        qdfBasicAccountTransactionTypeCategoryReservedType, transactionType, basicAccountType, QString(), false);
    return !reserved.isNull() && reserved.toLong() == qdfCAReservedBuyInvestment;
}

std::optional<ScheduleFacts> ReadScheduleFacts(qint32 lngScheduleNumber)
{
    if (!seekPrimary(*grecTransactionRecord, lngScheduleNumber))
        return std::nullopt;
    const db::TableCursor &t = *grecTransactionRecord;
    ScheduleFacts facts;
    facts.number = lngScheduleNumber;
    facts.next = t.Fields(QStringLiteral("TransactionDate")).toDate();
    facts.account = t.Fields(QStringLiteral("AccountNumber")).toLong();
    facts.other = optionalLong(t.Fields(QStringLiteral("ToOrFundAccountNumber")));
    facts.payee = optionalLong(t.Fields(QStringLiteral("PayeeNumber")));
    facts.transactionType = t.Fields(QStringLiteral("TransactionType")).toLong();
    facts.total = t.Fields(QStringLiteral("Total")).toCurrency();
    if (seekPrimary(*grecAccount, facts.account)) {
        facts.accountType = grecAccount->Fields(QStringLiteral("AccountType")).toLong();
        facts.basicAccountType = BasicAccountTypeOf(facts.accountType);
    }
    return facts;
}

QString PayeeNameOf(const std::optional<qint32> &payee)
{
    if (!payee || !seekPrimary(*grecPayee, *payee))
        return QString();
    return grecPayee->Fields(QStringLiteral("PayeeName")).toString();
}

QString AccountNameOf(qint32 lngAccountNumber)
{
    if (!seekPrimary(*grecAccount, lngAccountNumber))
        return QString();
    return grecAccount->Fields(QStringLiteral("AccountName")).toString();
}
