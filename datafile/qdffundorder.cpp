/*
 * Ranks register rows twice over: compareFundOrder compares two keys in memory, while
 * fundOrderBySql and fundOrderStartSql spell the same ranking as SQL text. All three switch on the
 * order type with matching cases, so a change to one list of keys has to be made in the others as
 * well. Number texts pass through compareTransactionNumber in memory and numberColumn in SQL, and
 * those two must agree byte for byte. Nothing here keeps state.
 */
#include "qdffundorder.h"

#include "qdfenums.h"

#include <QByteArray>
#include <QStringList>
#include <algorithm>
#include <cstring>

namespace {

// Reduces a 64-bit difference to -1, 0 or 1 instead of narrowing it: 4294967296 cut down to 32
// bits would be 0 and read as equal.
int sign(qint64 value)
{
    return (value > 0) - (value < 0);
}

QString column(const QString &alias, const char *name)
{
    const QString field = QString::fromLatin1(name);
    return alias.isEmpty() ? field : alias + QLatin1Char('.') + field;
}

// The number column with the collation of compareTransactionNumber.
QString numberColumn(const QString &alias)
{
    return column(alias, "TransactionNumber") + QStringLiteral(" COLLATE BINARY");
}

}  // namespace

int compareTransactionNumber(const QString &a, const QString &b)
{
    // The bytes that SQLite stores and its BINARY collation compares: UTF-8 byte order is code
    // point order, and memcmp followed by the length puts a text before its continuations.
    const QByteArray x = a.toUtf8();
    const QByteArray y = b.toUtf8();
    const qsizetype common = std::min(x.size(), y.size());
    // With "10" against "100" the two common bytes are equal, so the lengths decide: 2 - 3 gives
    // -1.
    const int r = common > 0 ? std::memcmp(x.constData(), y.constData(), static_cast<size_t>(common)) : 0;
    return r != 0 ? sign(r) : sign(x.size() - y.size());
}

int compareFundOrder(qint32 lngFundViewOrderType, const FundOrderKey &a, const FundOrderKey &b)
{
    const int byDate = sign(a.date.toJulianDay() - b.date.toJulianDay());
    // Widened before subtracting, since the difference of two 32-bit numbers may not fit in 32
    // bits.
    const int byRecord = sign(qint64(a.recordNumber) - qint64(b.recordNumber));
    switch (lngFundViewOrderType) {
    case qdfFTVOTByDate:
        if (byDate != 0)
            return byDate;
        if (const int byNumber = compareTransactionNumber(a.number, b.number); byNumber != 0)
            return byNumber;
        return byRecord;
    case qdfFTVOTByNumber:
        if (const int byNumber = compareTransactionNumber(a.number, b.number); byNumber != 0)
            return byNumber;
        if (byDate != 0)
            return byDate;
        return byRecord;
    default:
        return byRecord;
    }
}

QString fundOrderBySql(qint32 lngFundViewOrderType, const QString &alias, bool descending)
{
    const QString date = column(alias, "TransactionDate");
    const QString number = numberColumn(alias);
    const QString record = column(alias, "TransactionRecordNumber");
    QStringList terms;
    switch (lngFundViewOrderType) {
    case qdfFTVOTByDate:
        terms = {date, number, record};
        break;
    case qdfFTVOTByNumber:
        terms = {number, date, record};
        break;
    default:
        terms = {record};
        break;
    }
    // DESC applies to one term only, so it is added to each; a single one at the end would reverse
    // just the record number.
    const QString direction = descending ? QStringLiteral(" DESC") : QString();
    for (QString &term : terms)
        term += direction;
    return terms.join(QLatin1Char(','));
}

QString fundOrderStartSql(qint32 lngFundViewOrderType, bool beforeStart, const QString &alias)
{
    QString key;
    switch (lngFundViewOrderType) {
    case qdfFTVOTByDate:
        key = column(alias, "TransactionDate");
        break;
    case qdfFTVOTByNumber:
        key = numberColumn(alias);
        break;
    default:
        key = column(alias, "TransactionRecordNumber");
        break;
    }
    // Rows that share the start key all fall on the >= side, so a day is never cut in two.
    return key + (beforeStart ? QStringLiteral("<?") : QStringLiteral(">=?"));
}
