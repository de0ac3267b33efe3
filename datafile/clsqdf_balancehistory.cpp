// Balances of the past, for reports and charts: the balance of an account at the end of a day
// and the balance history of a fund account. Both sum the transactions afresh from the opening
// balance, so they depend neither on the register's order nor on the stored running balances.
// The balance at a day is one summing query with the walk's rules; a row the rules refuse is
// left to the walk, which says what is wrong with it.
#include "clsqdf.h"

#include "qdffundhistory.h"
#include "qdffundorder.h"
#include "qdffundwalk.h"

#include "db/forwardreader.h"
#include "variant/cwlerror.h"

#include <memory>
#include <optional>

namespace {

const QString kPrimaryIndex = QStringLiteral("PrimaryIndex");

[[noreturn]] void raise(long number, const QString &description)
{
    throw CwlError(number, description);
}

void requireDatabase(const db::Database *dbQdf)
{
    if (!dbQdf)
        raise(qdfENInvalidPara, QStringLiteral("No data file is given."));
}

void requireDate(const QDate &date)
{
    if (!date.isValid())
        raise(qdfENInvalidPara, QStringLiteral("The date is not a valid date."));
}

void seekAccount(db::TableCursor &recAccount, qint32 account)
{
    recAccount.SetIndex(kPrimaryIndex);
    recAccount.Seek({Variant::fromLong(account)});
    if (recAccount.NoMatch())
        raise(qdfENInvalidPara, QStringLiteral("There is no account %1.").arg(account));
}

// An account's candidates dated on or before the day, in date, number, entry order.
std::unique_ptr<db::Recordset> candidatesUpTo(db::Database &database, qint32 account, const QDate &dtmToDate)
{
    const Variant number = Variant::fromLong(account);
    return database.OpenRecordset(fundCandidatesSql() + QStringLiteral(" AND TransactionDate<=? ORDER BY ") +
                                      fundOrderBySql(qdfFTVOTByDate),
                                  {number, number, Variant(dtmToDate)});
}

// The movement of the account's balance up to the end of the day, summed by one query (every
// account and day of a report costs one pass over its index range, not a row-by-row walk).
// Nothing when a row does not fit the rules, or the sum is not a whole number of ten-thousandths
// or leaves their range: the walk then gives what it always has.
std::optional<Currency> summedMovement(db::Database &database, qint32 account, const QDate &dtmToDate)
{
    db::ForwardReader sum(database, fundBalanceSumSql(), {Variant::fromLong(account), Variant(dtmToDate)});
    try {
        if (!sum.Next() || sum.Integer(1) != 0)
            return std::nullopt;
        return sum.IsNull(0) ? Currency() : sum.CurrencyValue(0);
    } catch (const CwlError &error) {
        if (error.number() == db::Err::ConversionError
            || error.description().contains(QLatin1String("integer overflow")))
            return std::nullopt;
        throw;
    }
}

}  // namespace

Currency clsQdf::FundBalanceAsOfDate(db::Database *dbQdf, db::TableCursor *recAccount,
                                     db::TableCursor *recTransactionRecord, db::TableCursor *recSplitTransactionInfo,
                                     qint32 lngAccountNumber, const QDate &dtmToDate) const
{
    seekAccount(*recAccount, lngAccountNumber);
    const Currency opening = recAccount->Fields(QStringLiteral("OpeningBalance")).toCurrency();
    if (const std::optional<Currency> movement = summedMovement(*dbQdf, lngAccountNumber, dtmToDate))
        return opening + *movement;

    // A row that the rules refuse: the walk, row by row, raises what it is.
    FundBalanceWalk walk(*recTransactionRecord, *recSplitTransactionInfo, lngAccountNumber, opening);
    std::unique_ptr<db::Recordset> rows = candidatesUpTo(*dbQdf, lngAccountNumber, dtmToDate);
    for (; !rows->AtEOF(); rows->MoveNext())
        walk.step(readFundCandidate(*rows));
    rows->Close();
    return walk.balance();
}

Currency clsQdf::AccountBalanceAsOfDate(db::Database *dbQdf, qint32 lngAccountNumber, const QDate &dtmToDate) const
{
    requireDatabase(dbQdf);
    requireDate(dtmToDate);
    std::unique_ptr<db::TableCursor> recAccount = dbQdf->OpenTable(QStringLiteral("Account"));
    std::unique_ptr<db::TableCursor> recAccountItem = dbQdf->OpenTable(QStringLiteral("AccountItem"));
    std::unique_ptr<db::TableCursor> recTransactionRecord = dbQdf->OpenTable(QStringLiteral("TransactionRecord"));
    std::unique_ptr<db::TableCursor> recSplitTransactionInfo =
        dbQdf->OpenTable(QStringLiteral("SplitTransactionInfo"));

    seekAccount(*recAccount, lngAccountNumber);
    if (recAccount->Fields(QStringLiteral("AccountType")).toLong() != qdfATInvestment) {
        return FundBalanceAsOfDate(dbQdf, recAccount.get(), recTransactionRecord.get(),
                                   recSplitTransactionInfo.get(), lngAccountNumber, dtmToDate);
    }
    return InvestmentBalanceAsOfDate(dbQdf, recAccountItem.get(), lngAccountNumber, dtmToDate);
}

void clsQdf::AccountBalanceHistory(db::Database *dbQdf, qint32 lngAccountNumber, const QDate &dtmFromDate,
                                   const QDate &dtmToDate, QVector<QVector<double>> &dblData,
                                   QStringList &strRowLabel) const
{
    requireDatabase(dbQdf);
    requireDate(dtmFromDate);
    requireDate(dtmToDate);

    Currency opening;
    bool liability = false;
    {
        std::unique_ptr<db::TableCursor> recAccount = dbQdf->OpenTable(QStringLiteral("Account"));
        seekAccount(*recAccount, lngAccountNumber);
        const qint32 basic =
            GetAccountTypeInfo(qdfAccountTypeBasicAccountType, recAccount->Fields(QStringLiteral("AccountType")).toLong())
                .toLong();
        liability = (basic & qdfBATLiability) != 0;
        opening = recAccount->Fields(QStringLiteral("OpeningBalance")).toCurrency();
    }

    const FundHistoryRows history = readFundHistoryRows(*dbQdf, lngAccountNumber, dtmToDate);
    FundBalanceWalk walk(history.parents, lngAccountNumber, opening);

    // Every transaction up to the last day moves the balance; only those from the first day on
    // are points, so the first point already carries the earlier history.
    QVector<QVector<double>> values;
    QStringList labels;
    values.reserve(qsizetype(history.rows.size()));
    labels.reserve(qsizetype(history.rows.size()));
    // A day's label is made once for all of its points.
    QDate labelDay;
    QString label;
    for (const FundCandidate &row : history.rows) {
        if (!walk.step(row) || row.date < dtmFromDate)
            continue;
        const double value = walk.balance().toDouble();
        values.append(QVector<double>{liability && value != 0 ? -value : value});
        if (row.date != labelDay) {
            labelDay = row.date;
            label = FormatDate(Variant(row.date));
        }
        labels.append(label);
    }

    if (values.isEmpty()) {
        raise(qdfENHasNotTransaction, QStringLiteral("The account %1 has no transaction from %2 to %3.")
                                          .arg(lngAccountNumber)
                                          .arg(FormatDate(Variant(dtmFromDate)), FormatDate(Variant(dtmToDate))));
    }
    dblData = std::move(values);
    strRowLabel = std::move(labels);
}
