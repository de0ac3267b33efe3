#include "qdfbookpass.h"

#include "qdfenums.h"
#include "qdferrors.h"
#include "qdfpricesource.h"

#include "variant/cwlerror.h"

#include <QByteArrayView>
#include <QString>

#include <algorithm>
#include <array>
#include <cstring>
#include <span>

namespace {

// The record types of a fund account's own rows: plain rows and split lines.
constexpr std::array<int, 2> kFundRecordTypes = {qdfTRTCommon, qdfTRTSplit};

void assignNumber(BookFundRow &row, std::vector<BookNumberText> &longNumbers, const db::ForwardReader &reader,
                  int column)
{
    if (reader.IsNull(column)) {
        row.numberSize = -1;
        return;
    }
    const QByteArrayView text = reader.Utf8(column);
    if (text.size() > qsizetype(sizeof BookNumberText::bytes))
        throw CwlError(qdfENFatalErr,
                       QStringLiteral("The transaction %1 has a number that is too long.").arg(row.recordNumber));
    quint64 head = 0;
    for (qsizetype i = 0; i < 8; ++i)
        head = (head << 8) | (i < text.size() ? static_cast<unsigned char>(text[i]) : 0u);
    row.numberHead = head;
    row.numberSize = static_cast<qint8>(text.size());
    if (text.size() > 8) {
        BookNumberText whole;
        std::memcpy(whole.bytes, text.data(), static_cast<size_t>(text.size()));
        whole.size = static_cast<qint8>(text.size());
        row.longNumber = static_cast<qint32>(longNumbers.size());
        longNumbers.push_back(whole);
    }
}

// The date as a number that orders as its stored text does ("YYYY-MM-DD", with " HH:MM:SS" when
// it keeps a time of day other than midnight; Null first), without keeping the text.
qint64 dateKey(const db::ForwardReader &reader, int column, qint32 recordNumber)
{
    if (reader.IsNull(column))
        return std::numeric_limits<qint64>::min();
    const QByteArrayView text = reader.Utf8(column);
    const auto digits = [&](int from, int count, qint64 *value) {
        for (int i = from; i < from + count; ++i) {
            const char c = text[i];
            if (c < '0' || c > '9')
                return false;
            *value = *value * 10 + (c - '0');
        }
        return true;
    };
    qint64 day = 0;
    qint64 time = 0;
    const bool isDate = (text.size() == 10 || text.size() == 19) && digits(0, 4, &day) && text[4] == '-' &&
                        digits(5, 2, &day) && text[7] == '-' && digits(8, 2, &day);
    const bool isTime = isDate && (text.size() == 10 || (text[10] == ' ' && digits(11, 2, &time) && text[13] == ':' &&
                                                         digits(14, 2, &time) && text[16] == ':' &&
                                                         digits(17, 2, &time)));
    if (!isDate || !isTime)
        throw CwlError(qdfENFatalErr, QStringLiteral("The transaction %1 has no valid date.").arg(recordNumber));
    // A date alone comes before the same date with a time, as the shorter text does.
    return day * 10000000 + (text.size() == 19 ? 1 + time : 0);
}

qint32 accountCell(const db::ForwardReader &reader, int column)
{
    qint64 value = 0;
    switch (reader.Kind(column, &value)) {
    case db::ForwardReader::CellKind::Null:
        return kBookNoAccount;
    case db::ForwardReader::CellKind::Integer:
        if (value >= std::numeric_limits<qint32>::min() && value <= std::numeric_limits<qint32>::max())
            return static_cast<qint32>(value);
        [[fallthrough]];
    default:
        return reader.LongOrNull(column).toLong();   // raises as a field would
    }
}

// A cell of an integer column held against whole numbers as SQLite's comparisons hold it: a
// number by its value, a text or a blob above every number, and Null matching nothing (a
// condition that is Null selects no row).
class IntegerColumnCell {
public:
    IntegerColumnCell(const db::ForwardReader &reader, int column)
        : m_kind(reader.Kind(column, &m_integer))
    {
        if (m_kind == db::ForwardReader::CellKind::Real)
            m_real = reader.Real(column);
    }
    bool isNull() const { return m_kind == db::ForwardReader::CellKind::Null; }
    bool isAnyOf(std::span<const int> values) const
    {
        return std::any_of(values.begin(), values.end(), [this](int value) { return compare(value) == 0; });
    }
    bool atLeast(qint64 value) const { return !isNull() && compare(value) >= 0; }

private:
    // Below 0, 0 or above 0; Null compares as unequal to everything (never 0).
    int compare(qint64 value) const
    {
        switch (m_kind) {
        case db::ForwardReader::CellKind::Integer:
            return (m_integer > value) - (m_integer < value);
        case db::ForwardReader::CellKind::Real:
            return (m_real > double(value)) - (m_real < double(value));   // a stored real is never NaN
        case db::ForwardReader::CellKind::Null:
            return -2;
        default:
            return 1;
        }
    }
    qint64 m_integer = 0;
    db::ForwardReader::CellKind m_kind;
    double m_real = 0;
};

}  // namespace

int compareBookNumberText(const BookNumberText &a, const BookNumberText &b)
{
    if (a.size < 0 || b.size < 0)
        return int(b.size < 0) - int(a.size < 0);
    const int common = std::min(a.size, b.size);
    const int r = common > 0 ? std::memcmp(a.bytes, b.bytes, static_cast<size_t>(common)) : 0;
    if (r != 0)
        return r < 0 ? -1 : 1;
    return (a.size > b.size) - (a.size < b.size);
}

qint32 BookLongCell(const db::ForwardReader &rows, int column)
{
    if (rows.IsNull(column))
        return Variant::null().toLong();
    const qint64 value = rows.Integer(column);
    return value >= std::numeric_limits<qint32>::min() && value <= std::numeric_limits<qint32>::max()
               ? static_cast<qint32>(value)
               : Variant(static_cast<double>(value)).toLong();
}

double BookRealCell(const db::ForwardReader &rows, int column)
{
    return rows.IsNull(column) ? Variant::null().toDouble() : rows.Real(column);
}

BookTransactions ReadBookTransactions(db::Database &database, int parts)
{
    const bool wantFund = (parts & BookFundRows) != 0;
    const bool wantPriced = (parts & BookPricedTrades) != 0;
    const bool wantHoldings = (parts & BookHoldingRows) != 0;
    BookTransactions book;
    if (!wantFund && !wantPriced && !wantHoldings)
        return book;
    if (wantFund) {
        // Room for every row at once (the highest number bounds their count).
        db::ForwardReader last(database, QStringLiteral("SELECT MAX(TransactionRecordNumber) FROM TransactionRecord"));
        if (last.Next() && !last.IsNull(0))
            book.fundRows.rows.reserve(static_cast<std::size_t>(std::clamp<qint64>(last.Integer(0), 0, qint64(1) << 22)));
    }

    // Which part a row belongs to is decided here, cell by cell, by the very conditions that each
    // part's own query selects it with (PricedTransactionTypeCondition and
    // PriceSourceRecordTypeCondition for the trades), compared as SQLite compares them: computed
    // by the statement, the conditions took as long as reading the rows. The type conditions of
    // the statement carry a unary plus: the whole table is read in entry order, cheaper than the
    // record type's index, which nearly every row matches.
    QString where;
    if (wantPriced && (wantFund || wantHoldings))
        where = QStringLiteral("+TransactionRecordType IN (%1,%2,%3,%4)")
                    .arg(qdfTRTCommon)
                    .arg(qdfTRTVoid)
                    .arg(qdfTRTSplit)
                    .arg(qdfTRTVoidSplit);
    else if (wantFund || wantHoldings)
        where = QStringLiteral("+TransactionRecordType IN (%1,%2)").arg(qdfTRTCommon).arg(qdfTRTSplit);
    else
        where = QStringLiteral("+TransactionType IN (%1,%2,%3,%4) AND +TransactionRecordType IN (%5,%6,%7,%8) "
                               "AND +AccountItemNumber IS NOT NULL")
                    .arg(int(qdfTTBuy))
                    .arg(int(qdfTTSell))
                    .arg(int(qdfTTReinvestDivident))
                    .arg(int(qdfTTReinvestInterest))
                    .arg(int(qdfTRTCommon))
                    .arg(int(qdfTRTSplit))
                    .arg(int(qdfTRTVoid))
                    .arg(int(qdfTRTVoidSplit));
    // The columns a part does not need are not read.
    const QString fundColumns = wantFund ? QStringLiteral("TransactionNumber,Total") : QStringLiteral("NULL,NULL");
    const QString pricedColumns =
        wantPriced ? QStringLiteral("TransactionFlagType,Price") : QStringLiteral("NULL,NULL");
    // The fund rows alone are answered by the account's date index, which holds all they need and
    // is smaller than the table: nothing else is asked of them, not even an order. The trades and
    // the holdings need the table, in entry order.
    const bool fundOnly = !wantPriced && !wantHoldings;
    db::ForwardReader rows(
        database,
        QStringLiteral("SELECT TransactionRecordNumber,TransactionRecordType,TransactionType,TransactionDate,"
                       "AccountNumber,ToOrFundAccountNumber,%1,%2,%3,%4 FROM TransactionRecord WHERE %5%6")
            .arg(fundColumns, fundOnly ? QStringLiteral("NULL") : QStringLiteral("AccountItemNumber"), pricedColumns,
                 wantHoldings ? QStringLiteral("Quantity") : QStringLiteral("NULL"), where,
                 fundOnly ? QString() : QStringLiteral(" ORDER BY TransactionRecordNumber")));
    while (rows.Next()) {
        const IntegerColumnCell recordType(rows, 1);
        const bool isFundRow = recordType.isAnyOf(kFundRecordTypes);
        // A holding's row as InvestmentRowPass selects it (an investment number is a Short).
        const bool isHoldingRow = wantHoldings && isFundRow && IntegerColumnCell(rows, 8).atLeast(-32768);
        const bool isPricedTrade =
            wantPriced && recordType.isAnyOf(kPriceSourceRecordTypes)
            && IntegerColumnCell(rows, 2).isAnyOf(kPricedTransactionTypes)
            && !rows.IsNull(8);
        if (wantFund && isFundRow) {
            BookFundRow row;
            row.recordNumber = static_cast<qint32>(rows.Integer(0));
            row.recordType = static_cast<qint8>(rows.Integer(1));   // 0 or 4, as selected
            row.transactionType = static_cast<qint32>(rows.Integer(2));
            row.date = dateKey(rows, 3, row.recordNumber);
            row.accountNumber = accountCell(rows, 4);
            row.toOrFundAccountNumber = accountCell(rows, 5);
            assignNumber(row, book.fundRows.longNumbers, rows, 6);
            row.total = rows.Integer(7);
            book.fundRows.rows.push_back(row);
        }
        if (isPricedTrade) {
            BookPricedTrade trade;
            trade.item = static_cast<qint32>(rows.Integer(8));
            trade.date = rows.Utf8(3).toByteArray();
            trade.recordNumber = BookLongCell(rows, 0);
            trade.transactionType = BookLongCell(rows, 2);
            trade.recordType = BookLongCell(rows, 1);
            trade.flag = BookLongCell(rows, 9);
            trade.price = BookRealCell(rows, 10);
            book.pricedTrades.push_back(std::move(trade));
        }
        if (isHoldingRow) {
            using Kind = db::ForwardReader::CellKind;
            const auto integerOrNull = [&rows](int column) {
                const Kind kind = rows.Kind(column);
                return kind == Kind::Integer || kind == Kind::Null;
            };
            if (rows.Kind(0) != Kind::Integer || rows.Kind(2) != Kind::Integer || rows.Kind(8) != Kind::Integer
                || !integerOrNull(4) || !integerOrNull(5)
                || (rows.Kind(11) != Kind::Real && rows.Kind(11) != Kind::Null))
                book.holdingRowsPlain = false;
            BookHoldingRow row;
            row.recordNumber = static_cast<qint32>(rows.Integer(0));
            row.item = static_cast<qint32>(rows.Integer(8));
            row.type = rows.Integer(2);
            row.hasQuantity = !rows.IsNull(11);
            row.quantity = row.hasQuantity ? rows.Real(11) : 0.0;
            row.accountNumber = rows.IsNull(4) ? kBookNoAccount : static_cast<qint32>(rows.Integer(4));
            row.toOrFundAccountNumber = rows.IsNull(5) ? kBookNoAccount : static_cast<qint32>(rows.Integer(5));
            book.holdingRows.push_back(row);
        }
    }
    return book;
}
