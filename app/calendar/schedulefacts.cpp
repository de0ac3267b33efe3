// The fields of a scheduled transaction, read once, and the sign rules that follow from them.
#include "calendar/schedulefacts.h"

#include "shell/globals.h"

#include "clsqdf.h"
#include "db/database.h"
#include "db/forwardreader.h"
#include "db/recordset.h"

namespace {

// Gathers what the due list and the forecast need to know about a schedule and derives signed
// amounts from it. ReadScheduleFacts fetches one schedule through the shared table cursors, while
// ReadAllScheduleFacts and ReadTickedTransferLines fetch many with one query each; both routes
// must fill the fields alike. The ScheduleFacts methods then work on the copied fields, asking the
// engine for signs and, for a split in a fund account, the database for its transfer lines. An
// optional without a value stands for a Null column, so it stays distinct from number 0.
std::optional<qint32> optionalLong(const Variant &value)
{
    if (value.isNull() || value.isEmpty())
        return std::nullopt;
    return value.toLong();
}

// Moves the given shared cursor; on false its fields must not be read, so callers test the answer
// first.
bool seekPrimary(db::TableCursor &cursor, qint32 number)
{
    cursor.SetIndex(QStringLiteral("PrimaryIndex"));
    cursor.Seek({Variant::fromLong(number)});
    return !cursor.NoMatch();
}

// T2 links a split schedule to its parts and T1 is the part itself. Column 0 is therefore the
// schedule's number and the rest describe the line. The text ends in a space because callers
// append further conditions, whose parameters follow the transaction type.
const QString kTransferLinesQuery = QStringLiteral(
    "SELECT T2.TransactionRecordNumber, T1.AccountNumber, T1.ToOrFundAccountNumber, T1.Total "
    "FROM TransactionRecord AS T1, SplitTransactionInfo AS T2 "
    "WHERE T1.TransactionRecordNumber=T2.SplitTransactionRecordNumber AND T1.TransactionType=? ");

TransferLine transferLineOf(const db::Recordset &rs)
{
    TransferLine line;
    line.account = rs.Fields(1).isNull() ? 0 : rs.Fields(1).toLong();
    line.other = optionalLong(rs.Fields(2));
    line.total = rs.Fields(3).toCurrency();
    return line;
}

std::optional<qint32> optionalLongAt(const db::ForwardReader &reader, int column)
{
    if (reader.IsNull(column))
        return std::nullopt;
    return reader.LongOrNull(column).toLong();
}

// The counterpart of transferLineOf for a forward reader. Both must treat Null alike, account as 0
// and the other account as none, or the forecast would depend on which way the lines were read.
TransferLine transferLineAt(const db::ForwardReader &reader)
{
    TransferLine line;
    line.account = reader.IsNull(1) ? 0 : reader.LongOrNull(1).toLong();
    line.other = optionalLongAt(reader, 2);
    line.total = CurrencyAt(reader, 3);
    return line;
}

std::vector<TransferLine> transferLines(qint32 lngScheduleNumber)
{
    std::vector<TransferLine> lines;
    // Sorted by the line's record number, the same order within a schedule as
    // ReadTickedTransferLines gives.
    std::unique_ptr<db::Recordset> rs = gdbQdf->OpenRecordset(
        kTransferLinesQuery + QStringLiteral("AND T2.TransactionRecordNumber=? ORDER BY T1.TransactionRecordNumber"),
        {Variant::fromLong(qdfTTTransfer), Variant::fromLong(lngScheduleNumber)});
    for (; !rs->AtEOF(); rs->MoveNext())
        lines.push_back(transferLineOf(*rs));
    return lines;
}

bool decreases(const Variant &answer)
{
    // A Null answer counts as no decrease, so the amount keeps its sign.
    return !answer.isNull() && answer.toLong() == qdfIODTDecrease;
}

}  // namespace

bool ScheduleFacts::isFund() const
{
    // The type is tested as a bit mask. A basic type of 0, left when the account was not found, is
    // therefore not a fund account.
    return (basicAccountType & qdfBATFund) != 0;
}

Currency ScheduleFacts::dueAmount() const
{
    const clsQdf &qdf = Qdf();
    // The sign comes from the engine's table: a fund account is looked up by its detailed account
    // type, any other by its basic type. A total of 50 with the answer decrease gives -50; with
    // increase or Null it stays 50.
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
    // Outside fund accounts the amount belongs to the other account, which may be missing; the
    // result is then empty.
    return isFund() ? std::optional<qint32>(account) : other;
}

std::vector<std::pair<qint32, Currency>> ScheduleFacts::forecastAmounts() const
{
    // Only a fund account's split moves money through its transfer lines.
    if (isFund() && transactionType != qdfTTTransfer)
        return forecastAmounts(transferLines(number));
    return forecastAmounts(std::vector<TransferLine>());
}

std::vector<std::pair<qint32, Currency>> ScheduleFacts::forecastAmounts(const std::vector<TransferLine> &lines) const
{
    std::vector<std::pair<qint32, Currency>> amounts;
    // The result may name an account more than once, for instance when two lines go to the same
    // one, so the amounts are to be added up and not used as final values.
    if (isFund()) {
        const Currency own = dueAmount();
        amounts.emplace_back(account, own);
        // A plain transfer mirrors its own amount: -100 on the account gives +100 on the other.
        // The lines passed in are not used here.
        if (transactionType == qdfTTTransfer) {
            if (other)
                amounts.emplace_back(*other, -own);
        } else {
            // The schedule's own amount is already in, so a line adds just its opposite side. For
            // a schedule in account 1, a line of 30 from account 1 to account 2 gives +30 on 2,
            // and a line of 20 held by account 3 gives -20 on 3.
            for (const TransferLine &line : lines) {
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
    // Compared first, so the lines are queried only when the schedule's own fields do not settle
    // it. This also matches a non-fund account itself, although forecastAmounts adds nothing to
    // it.
    if (account == lngAccountNumber || (other && *other == lngAccountNumber))
        return true;
    if (transactionType == qdfTTTransfer || !isFund())
        return false;
    for (const TransferLine &line : transferLines(number)) {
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
    // A reference to the shared cursor, not a copy. Everything needed is copied into facts, so the
    // result stays valid when the cursor moves on.
    const db::TableCursor &t = *grecTransactionRecord;
    ScheduleFacts facts;
    facts.number = lngScheduleNumber;
    facts.next = t.Fields(QStringLiteral("TransactionDate")).toDate();
    facts.account = t.Fields(QStringLiteral("AccountNumber")).toLong();
    facts.other = optionalLong(t.Fields(QStringLiteral("ToOrFundAccountNumber")));
    facts.payee = optionalLong(t.Fields(QStringLiteral("PayeeNumber")));
    facts.transactionType = t.Fields(QStringLiteral("TransactionType")).toLong();
    facts.total = t.Fields(QStringLiteral("Total")).toCurrency();
    // When the account is not found, both type fields stay 0 and isFund() answers false; the facts
    // are still returned.
    if (seekPrimary(*grecAccount, facts.account)) {
        facts.accountType = grecAccount->Fields(QStringLiteral("AccountType")).toLong();
        facts.basicAccountType = BasicAccountTypeOf(facts.accountType);
    }
    return facts;
}

std::map<qint32, NamedScheduleFacts> ReadAllScheduleFacts()
{
    // Read as it comes, without a recordset's copy: the due list reads it on every showing.
    std::map<qint32, NamedScheduleFacts> all;
    // The left joins keep a schedule whose account, other account or payee is missing. There is no
    // ORDER BY, as the map sorts by schedule number. The loop reads columns by position, so the
    // SELECT list and the indexes below have to change together.
    db::ForwardReader rs(*gdbQdf, QStringLiteral(
        "SELECT T.TransactionRecordNumber, T.TransactionDate, T.AccountNumber, T.ToOrFundAccountNumber, "
        "T.PayeeNumber, T.TransactionType, T.Total, A.AccountType, A.AccountName, O.AccountName, Y.PayeeName, "
        "P.FrequencyType, P.FrequencyExtInfo, P.LastDueDate "
        "FROM ((((PaymentCalendar AS P INNER JOIN TransactionRecord AS T "
        "ON T.TransactionRecordNumber=P.TransactionRecordNumber) "
        "LEFT JOIN Account AS A ON A.AccountNumber=T.AccountNumber) "
        "LEFT JOIN Account AS O ON O.AccountNumber=T.ToOrFundAccountNumber) "
        "LEFT JOIN Payee AS Y ON Y.PayeeNumber=T.PayeeNumber)"));
    while (rs.Next()) {
        NamedScheduleFacts named;
        ScheduleFacts &facts = named.facts;
        facts.number = rs.LongOrNull(0).toLong();
        facts.next = StoredDateAt(rs, 1);
        facts.account = rs.LongOrNull(2).toLong();
        facts.other = optionalLongAt(rs, 3);
        facts.payee = optionalLongAt(rs, 4);
        facts.transactionType = rs.LongOrNull(5).toLong();
        facts.total = CurrencyAt(rs, 6);
        // Column 7 is Null when the account row is missing; the types then stay 0, as in
        // ReadScheduleFacts.
        if (!rs.IsNull(7)) {
            facts.accountType = rs.LongOrNull(7).toLong();
            facts.basicAccountType = BasicAccountTypeOf(facts.accountType);
        }
        // Needs the account types filled in above, because both DuePayeeText and dueAccount ask
        // isFund().
        named.payee = DuePayeeText(facts, facts.payee ? rs.Text(10) : QString(), rs.Text(9));
        // Column 8 names the schedule's own account and column 9 the other one, so the name
        // follows the account that dueAccount picks. With no such account it stays empty.
        if (const std::optional<qint32> shown = facts.dueAccount())
            named.account = rs.Text(*shown == facts.account ? 8 : 9);
        named.timing.number = facts.number;
        named.timing.next = facts.next;
        named.timing.type = rs.LongOrNull(11).toLong();
        named.timing.n = rs.LongOrNull(12).toLong();
        named.timing.last = StoredDateAt(rs, 13);
        // named is moved from here, and facts refers into it, so neither may be used after this
        // line.
        all.emplace(facts.number, std::move(named));
    }
    return all;
}

std::map<qint32, std::vector<TransferLine>> ReadTickedTransferLines()
{
    std::map<qint32, std::vector<TransferLine>> all;
    // The ticked schedules are chosen with IN and not with a join: a schedule with three ticks has
    // three CheckInfo rows, and a join would return each of its lines three times.
    db::ForwardReader rs(
        *gdbQdf,
        kTransferLinesQuery +
            QStringLiteral("AND T2.TransactionRecordNumber IN (SELECT TransactionRecordNumber FROM CheckInfo) "
                           "ORDER BY T2.TransactionRecordNumber, T1.TransactionRecordNumber"),
        {Variant::fromLong(qdfTTTransfer)});
    while (rs.Next())
        all[rs.LongOrNull(0).toLong()].push_back(transferLineAt(rs));
    return all;
}

Currency CurrencyAt(const db::ForwardReader &reader, int column)
{
    // A Null goes through Variant, so it converts by the same rule as a recordset field.
    return reader.IsNull(column) ? Variant::null().toCurrency() : reader.CurrencyValue(column);
}

QDate StoredDateAt(const db::ForwardReader &reader, int column)
{
    if (reader.IsNull(column))
        return Variant::null().toDate();
    const QByteArrayView text = reader.Utf8(column);
    // The quick path takes exactly ten characters with dashes in place; any other form, such as
    // one with a time, goes to the general conversion at the end.
    if (text.size() == 10 && text[4] == '-' && text[7] == '-') {
        int parts[3] = {0, 0, 0};
        const int starts[3] = {0, 5, 8};
        const int lengths[3] = {4, 2, 2};
        bool digits = true;
        for (int p = 0; p < 3 && digits; ++p) {
            for (int i = 0; i < lengths[p]; ++i) {
                const char c = text[starts[p] + i];
                if (c < '0' || c > '9') {
                    digits = false;
                    break;
                }
                // Builds the number digit by digit: "2024" goes 2, 20, 202, 2024.
                parts[p] = parts[p] * 10 + (c - '0');
            }
        }
        const QDate date(parts[0], parts[1], parts[2]);
        // Both tests are needed. "2024-01-1a" stops with day 1, a valid date but the wrong one,
        // and "2024-02-30" is all digits but no date. Either one falls through to the general
        // conversion.
        if (digits && date.isValid())
            return date;
    }
    return Variant(reader.Text(column)).toDate();
}

QString DuePayeeText(const ScheduleFacts &facts, const QString &payeeName, const QString &otherAccountName)
{
    // The transfer wording needs a transfer from a fund account with another account and no payee;
    // in every other case the payee name is returned as given, even if empty.
    if (facts.payee || facts.transactionType != qdfTTTransfer || !facts.other || !facts.isFund())
        return payeeName;
    return QStringLiteral("Transfer to ") + otherAccountName;
}

QString PayeeNameOf(const std::optional<qint32> &payee)
{
    // The empty optional is tested before it is dereferenced. A number without a row also gives an
    // empty name.
    if (!payee || !seekPrimary(*grecPayee, *payee))
        return QString();
    return grecPayee->Fields(QStringLiteral("PayeeName")).toString();
}

QString AccountNameOf(qint32 lngAccountNumber)
{
    // Moves grecAccount, so a caller in the middle of reading another account must seek again
    // afterwards.
    if (!seekPrimary(*grecAccount, lngAccountNumber))
        return QString();
    return grecAccount->Fields(QStringLiteral("AccountName")).toString();
}
