// Price history upkeep: UpdatePrice keeps each investment's system prices (PriceRecord), its
// current price (LatestPriceInfo) and the price mark of its buys, sells and reinvestments in
// step with the transactions, the prices the user types and share splits.
//
// A day's system price comes from a typed price when there is one; otherwise from the
// transaction that carries the price mark, the first live one in entry order, else the newest
// transaction of the day. Saving a transaction moves the mark to it, so that its price is the
// day's price now and stays so when the day is derived again (at the next opening of the file).
// A transaction whose price is 0 never gives a day's price.
#include "clsqdf.h"

#include "qdfbookpass.h"
#include "qdfholdingvalue.h"
#include "qdfpricesource.h"

#include "db/forwardreader.h"
#include "db/recordset.h"
#include "variant/cwlerror.h"
#include "variant/vbdate.h"

#include <QHash>
#include <QPair>

#include <cmath>
#include <limits>
#include <map>
#include <memory>
#include <vector>

namespace {

const QString kPrimaryIndex = QStringLiteral("PrimaryIndex");

[[noreturn]] void raiseWanting(const char *what)
{
    throw CwlError(qdfENWantingPara, QStringLiteral("UpdatePrice needs %1.").arg(QLatin1String(what)));
}

[[noreturn]] void raiseInvalid(const QString &description)
{
    throw CwlError(qdfENInvalidPara, description);
}

qint32 longArgument(const Variant &value, const char *what)
{
    try {
        return value.toLong();
    } catch (const CwlError &) {
        raiseInvalid(QStringLiteral("The %1 is not a whole number.").arg(QLatin1String(what)));
    }
}

// A day: the time of day of a date argument is dropped, since prices are kept per day.
QDate dayArgument(const Variant &value)
{
    QDate day;
    try {
        day = value.toDate();
    } catch (const CwlError &) {
        raiseInvalid(QStringLiteral("The date is not a date."));
    }
    if (!day.isValid() || !VbDate::inRange(day))
        raiseInvalid(QStringLiteral("The date is outside the dates a data file keeps."));
    return day;
}

double priceArgument(const Variant &value)
{
    double price = 0;
    try {
        price = value.toDouble();
    } catch (const CwlError &) {
        raiseInvalid(QStringLiteral("The price is not a number."));
    }
    if (!std::isfinite(price))
        raiseInvalid(QStringLiteral("The price is not a number."));
    return price;
}

void requirePassed(const Variant &value, const char *what)
{
    if (value.isMissing())
        raiseWanting(what);
}

qint32 sourceOfTransactionType(qint32 lngTransactionType)
{
    return lngTransactionType == qdfTTSell ? qdfPSTSell : qdfPSTBuy;
}

std::vector<qint32> investmentNumbers(db::Database &database)
{
    std::vector<qint32> numbers;
    std::unique_ptr<db::Recordset> items =
        database.OpenRecordset(QStringLiteral("SELECT AccountItemNumber FROM AccountItem ORDER BY AccountItemNumber"));
    for (; !items->AtEOF(); items->MoveNext())
        numbers.push_back(items->Fields(0).toLong());
    items->Close();
    return numbers;
}

// A transaction that may set its day's price.
struct Candidate {
    qint32 number;
    qint32 type;
    qint32 recordType;
    qint32 flag;
    double price;
};

// A price of 0 is no price: a buy, sell or reinvestment saved without one never gives the day's
// price, so that the history and the current price keep the last real one.
bool setsPrice(const Candidate &candidate)
{
    return candidate.price != 0;
}

constexpr std::size_t kNoSource = std::size_t(-1);

// The source among a day's candidates (in entry order) that have a price: the first live marked
// one, else the newest; kNoSource when none has a price. A transaction just saved (markNumber)
// counts as the only marked one.
std::size_t chooseSource(const std::vector<Candidate> &candidates, qint32 markNumber)
{
    const auto isMarked = [&](const Candidate &c) {
        return markNumber != 0 ? c.number == markNumber : (c.flag & qdfTFTPriceRecordTransaction) != 0;
    };
    for (std::size_t i = 0; i < candidates.size(); ++i) {
        if (setsPrice(candidates[i]) && (candidates[i].recordType & qdfTRTVoid) == 0 && isMarked(candidates[i]))
            return i;
    }
    for (std::size_t i = candidates.size(); i-- > 0;) {
        if (setsPrice(candidates[i]))
            return i;
    }
    return kNoSource;
}

// Exactly the source keeps the mark (none of them without a source); only flags that change are
// written.
void writeMarks(db::Database &database, const std::vector<Candidate> &candidates, std::size_t chosen)
{
    for (std::size_t i = 0; i < candidates.size(); ++i) {
        const qint32 flag = i == chosen ? candidates[i].flag | qdfTFTPriceRecordTransaction
                                        : candidates[i].flag & ~qint32(qdfTFTPriceRecordTransaction);
        if (flag != candidates[i].flag)
            database.Execute(QStringLiteral("UPDATE TransactionRecord SET TransactionFlagType=? "
                                            "WHERE TransactionRecordNumber=?"),
                             {Variant::fromLong(flag), Variant::fromLong(candidates[i].number)});
    }
}

Candidate candidateOf(const db::Recordset &rows, int first)
{
    return {rows.Fields(first).toLong(), rows.Fields(first + 1).toLong(), rows.Fields(first + 2).toLong(),
            rows.Fields(first + 3).toLong(), rows.Fields(first + 4).toDouble()};
}

qint32 longCell(const db::ForwardReader &rows, int column)
{
    return BookLongCell(rows, column);
}

double realCell(const db::ForwardReader &rows, int column)
{
    return BookRealCell(rows, column);
}

Candidate candidateOf(const db::ForwardReader &rows, int first)
{
    return {longCell(rows, first), longCell(rows, first + 1), longCell(rows, first + 2), longCell(rows, first + 3),
            realCell(rows, first + 4)};
}

// A day of an investment whose system price came from a transaction, with the transactions
// that may set it (in entry order).
struct PriceDay {
    QString date;   // as stored, so that the day's row is found by the same text
    double price;
    qint32 sourceType;
    std::vector<Candidate> candidates;
};

// Settles each day as one day at a time would: a day left without a candidate that has a price
// loses its price, else its source takes the mark and gives the price. Only what changes is
// written.
void settleDays(db::Database &database, qint32 lngAccountItemNumber, qint32 lngSystemPriceType,
                const std::vector<PriceDay> &days)
{
    for (const PriceDay &day : days) {
        const db::Params where{Variant::fromLong(lngAccountItemNumber), Variant(day.date),
                               Variant::fromLong(lngSystemPriceType)};
        const std::size_t chosen = chooseSource(day.candidates, 0);
        writeMarks(database, day.candidates, chosen);
        if (chosen == kNoSource) {
            database.Execute(QStringLiteral("DELETE FROM PriceRecord WHERE AccountItemNumber=? AND PriceDate=? "
                                            "AND PriceTypeNumber=?"),
                             where);
            continue;
        }
        const Candidate &source = day.candidates[chosen];
        const qint32 sourceType = sourceOfTransactionType(source.type);
        if (day.price != source.price || day.sourceType != sourceType) {
            database.Execute(QStringLiteral("UPDATE PriceRecord SET Price=?, PriceSourceType=? "
                                            "WHERE AccountItemNumber=? AND PriceDate=? AND PriceTypeNumber=?"),
                             {Variant(source.price), Variant::fromLong(sourceType), where[0], where[1], where[2]});
        }
    }
}

// Derives again every system price of an investment that came from transactions (a typed price
// is never derived again, so its days are not visited). The same rule as one day at a time, but
// the days and their candidates are read in two queries: a book of ten years has thousands of
// such days, and a seek and a query per day were most of an open's time.
void rederiveSystemPrices(db::Database &database, qint32 lngAccountItemNumber, qint32 lngSystemPriceType)
{
    const db::Params key{Variant::fromLong(lngAccountItemNumber), Variant::fromLong(lngSystemPriceType),
                     Variant::fromLong(qdfPSTUpdate)};
    std::vector<PriceDay> days;
    std::map<QString, std::size_t> dayIndex;
    {
        db::ForwardReader rows(
            database,
            QStringLiteral("SELECT PriceDate, Price, PriceSourceType FROM PriceRecord WHERE AccountItemNumber=? "
                           "AND PriceTypeNumber=? AND PriceSourceType<>? ORDER BY PriceDate"),
            key);
        while (rows.Next()) {
            const QString date = rows.Text(0);
            dayIndex.emplace(date, days.size());
            days.push_back({date, realCell(rows, 1), longCell(rows, 2), {}});
        }
    }
    if (days.empty())
        return;
    {
        db::ForwardReader rows(
            database,
            QStringLiteral("SELECT p.PriceDate, t.TransactionRecordNumber, t.TransactionType, t.TransactionRecordType, "
                           "t.TransactionFlagType, t.Price FROM PriceRecord p JOIN TransactionRecord t "
                           "ON t.AccountItemNumber=p.AccountItemNumber AND t.TransactionDate=p.PriceDate "
                           "WHERE p.AccountItemNumber=? AND p.PriceTypeNumber=? AND p.PriceSourceType<>? AND %1 AND %2 "
                           "ORDER BY p.PriceDate, t.TransactionRecordNumber")
                .arg(PricedTransactionTypeCondition(), PriceSourceRecordTypeCondition()),
            key);
        while (rows.Next()) {
            const auto it = dayIndex.find(rows.Text(0));
            if (it != dayIndex.end())
                days[it->second].candidates.push_back(candidateOf(rows, 1));
        }
    }
    settleDays(database, lngAccountItemNumber, lngSystemPriceType, days);
}

// The days of every investment at once, for the recalculation of the whole book: the system
// prices that came from transactions in one pass, and every transaction that may set a price (read
// in entry order by ReadBookTransactions, with the rest of the book when an open wants both),
// each handed to its investment's day (the day whose stored date is the transaction's, as the
// one-investment query joins them).
// A stored date "YYYY-MM-DD" as the number YYYYMMDD, which equals another only when the texts do;
// -1 for any other text, which is then compared as text.
qint64 plainDateNumber(QByteArrayView text)
{
    if (text.size() != 10 || text[4] != '-' || text[7] != '-')
        return -1;
    qint64 number = 0;
    for (const int i : {0, 1, 2, 3, 5, 6, 8, 9}) {
        if (text[i] < '0' || text[i] > '9')
            return -1;
        number = number * 10 + (text[i] - '0');
    }
    return number;
}

// The days of the book by investment and stored date: plain dates by number, any other by text.
class PriceDayIndex {
public:
    using Day = std::pair<qint32, std::size_t>;   // investment, place among its days
    void add(qint32 item, QByteArrayView date, Day day)
    {
        const qint64 number = plainDateNumber(date);
        if (number >= 0)
            m_plain.insert(key(item, number), day);
        else
            m_other.insert({item, QString::fromUtf8(date)}, day);
    }
    const Day *find(qint32 item, QByteArrayView date) const
    {
        const qint64 number = plainDateNumber(date);
        if (number >= 0) {
            const auto found = m_plain.constFind(key(item, number));
            return found == m_plain.cend() ? nullptr : &found.value();
        }
        const auto found = m_other.constFind({item, QString::fromUtf8(date)});
        return found == m_other.cend() ? nullptr : &found.value();
    }

private:
    static quint64 key(qint32 item, qint64 number) { return (quint64(quint32(item)) << 32) | quint64(number); }
    QHash<quint64, Day> m_plain;
    QHash<QPair<qint32, QString>, Day> m_other;
};

std::map<qint32, std::vector<PriceDay>> readPriceDaysOfBook(db::Database &database, qint32 lngSystemPriceType,
                                                           const std::vector<BookPricedTrade> &trades)
{
    std::map<qint32, std::vector<PriceDay>> byInvestment;
    PriceDayIndex dayOf;
    {
        db::ForwardReader rows(database,
                               // Read in the table's order: each day is settled on its own, in any order.
                               QStringLiteral("SELECT AccountItemNumber, PriceDate, Price, PriceSourceType FROM PriceRecord "
                                              "WHERE +PriceTypeNumber=? AND PriceSourceType<>?"),
                               {Variant::fromLong(lngSystemPriceType), Variant::fromLong(qdfPSTUpdate)});
        while (rows.Next()) {
            const qint32 item = longCell(rows, 0);
            std::vector<PriceDay> &days = byInvestment[item];
            dayOf.add(item, rows.Utf8(1), {item, days.size()});
            days.push_back({rows.Text(1), realCell(rows, 2), longCell(rows, 3), {}});
        }
    }
    // The trades come in entry order, as each day keeps its candidates.
    for (const BookPricedTrade &trade : trades) {
        if (const PriceDayIndex::Day *day = dayOf.find(trade.item, trade.date))
            byInvestment[day->first][day->second].candidates.push_back(
                {trade.recordNumber, trade.transactionType, trade.recordType, trade.flag, trade.price});
    }
    return byInvestment;
}

// What types 0 and 2 need of their transaction.
struct PriceSourceTransaction {
    qint32 accountItemNumber = 0;
    QDate date;
    qint32 sourceType = qdfPSTBuy;
    double price = 0;
    bool isCandidate = false;   // its record type and its price let it set a price
    bool isVoid = false;
};

PriceSourceTransaction readPriceSourceTransaction(db::Database &database, qint32 lngTransactionRecordNumber)
{
    std::unique_ptr<db::TableCursor> recTransaction = database.OpenTable(QStringLiteral("TransactionRecord"));
    recTransaction->SetIndex(kPrimaryIndex);
    recTransaction->Seek({Variant::fromLong(lngTransactionRecordNumber)});
    if (recTransaction->NoMatch())
        raiseInvalid(QStringLiteral("No transaction has the number %1.").arg(lngTransactionRecordNumber));

    const Variant account = recTransaction->Fields(QStringLiteral("AccountNumber"));
    if (account.isNull())
        raiseInvalid(QStringLiteral("Transaction %1 has no account.").arg(lngTransactionRecordNumber));
    {
        std::unique_ptr<db::TableCursor> recAccount = database.OpenTable(QStringLiteral("Account"));
        recAccount->SetIndex(kPrimaryIndex);
        recAccount->Seek({account});
        if (recAccount->NoMatch() || recAccount->Fields(QStringLiteral("AccountType")).toLong() != qdfATInvestment)
            raiseInvalid(QStringLiteral("Transaction %1 is not in an investment account.").arg(lngTransactionRecordNumber));
        recAccount->Close();
    }
    const Variant item = recTransaction->Fields(QStringLiteral("AccountItemNumber"));
    if (item.isNull())
        raiseInvalid(QStringLiteral("Transaction %1 has no investment.").arg(lngTransactionRecordNumber));
    const qint32 type = recTransaction->Fields(QStringLiteral("TransactionType")).toLong();
    if (!IsPricedTransactionType(type))
        raiseInvalid(QStringLiteral("Transaction %1 does not set a price.").arg(lngTransactionRecordNumber));

    PriceSourceTransaction source;
    source.accountItemNumber = item.toLong();
    source.date = recTransaction->Fields(QStringLiteral("TransactionDate")).toDate();
    source.sourceType = sourceOfTransactionType(type);
    source.price = recTransaction->Fields(QStringLiteral("Price")).toDouble();
    const qint32 recordType = recTransaction->Fields(QStringLiteral("TransactionRecordType")).toLong();
    source.isCandidate = IsPriceSourceRecordType(recordType) && source.price != 0;
    source.isVoid = (recordType & qdfTRTVoid) != 0;
    recTransaction->Close();
    return source;
}

}  // namespace

bool clsQdf::UpdatePrice(qint32 lngUpdateType, db::Database *dbQdf, const Variant &varTransactionRecordNumber,
                         const Variant &varAccountItemNumber, const Variant &varDate,
                         const Variant &varPriceTypeNumber, qint32 lngPriceSourceType, const Variant &varPrice)
{
    if (!dbQdf)
        raiseInvalid(QStringLiteral("No data file is given."));
    std::unique_ptr<db::TableCursor> recPriceRecord = dbQdf->OpenTable(QStringLiteral("PriceRecord"));
    const qint32 lngSystemPriceType = SystemPriceTypeNumber(*dbQdf);

    // Our own level: a failure undoes exactly this call's work, the caller's rollback undoes it too.
    db::Transaction transaction;
    const auto rederiveAllDays = [&](qint32 lngAccountItemNumber) {
        rederiveSystemPrices(*dbQdf, lngAccountItemNumber, lngSystemPriceType);
        UpdateLatestPriceInfo(dbQdf, lngAccountItemNumber, lngSystemPriceType);
    };

    switch (lngUpdateType) {
    case qdfUPTAutoUpdateByTransaction:
    case qdfUPTAutoUpdateByVoidTransaction: {
        requirePassed(varTransactionRecordNumber, "a transaction number");
        const qint32 number = longArgument(varTransactionRecordNumber, "transaction number");
        const PriceSourceTransaction source = readPriceSourceTransaction(*dbQdf, number);
        // A scheduled row, a temporary split copy or a row without a price never sets a price:
        // its day is only derived again from the transactions that do. A saved live transaction takes the mark, so that
        // deriving the day again gives its price; a void one gives it only when no live one is left.
        if (lngUpdateType == qdfUPTAutoUpdateByTransaction && source.isCandidate) {
            if (WritePriceRecord(recPriceRecord.get(), source.accountItemNumber, source.date, lngSystemPriceType,
                                 source.sourceType, source.price, lngSystemPriceType))
                FindPriceSourceTransaction(dbQdf, recPriceRecord.get(), source.accountItemNumber, source.date,
                                           lngSystemPriceType, source.isVoid ? 0 : number);
        } else {
            FindPriceSourceTransaction(dbQdf, recPriceRecord.get(), source.accountItemNumber, source.date,
                                       lngSystemPriceType);
        }
        UpdateLatestPriceInfo(dbQdf, source.accountItemNumber, lngSystemPriceType);
        break;
    }
    case qdfUPTAutoUpdateByDelTransaction: {
        requirePassed(varAccountItemNumber, "an investment number");
        requirePassed(varDate, "a date");
        const qint32 item = longArgument(varAccountItemNumber, "investment number");
        const QDate day = dayArgument(varDate);
        FindPriceSourceTransaction(dbQdf, recPriceRecord.get(), item, day, lngSystemPriceType);
        UpdateLatestPriceInfo(dbQdf, item, lngSystemPriceType);
        break;
    }
    case qdfUPTAutoUpdateByAllTransaction:
        requirePassed(varAccountItemNumber, "an investment number");
        rederiveAllDays(longArgument(varAccountItemNumber, "investment number"));
        break;
    case qdfUPTAutoUpdateByAllTransactionForAllAccountItem:
        UpdatePricesOfBook(dbQdf, ReadBookTransactions(*dbQdf, BookPricedTrades).pricedTrades);
        break;
    case qdfUPTUserUpdate: {
        requirePassed(varAccountItemNumber, "an investment number");
        requirePassed(varDate, "a date");
        requirePassed(varPriceTypeNumber, "a price type number");
        requirePassed(varPrice, "a price");
        const qint32 item = longArgument(varAccountItemNumber, "investment number");
        const QDate day = dayArgument(varDate);
        const qint32 priceType = longArgument(varPriceTypeNumber, "price type number");
        const double price = priceArgument(varPrice);
        // As for a trade without a price: 0 is no price, and never the day's price.
        if (price <= 0)
            raiseInvalid(QStringLiteral("A price must be above 0."));
        qint32 source = lngPriceSourceType;
        if (source == qdfPSTNone)
            source = qdfPSTUpdate;
        else if (!IsValidPriceSourceType(source))
            raiseInvalid(QStringLiteral("%1 is not a price source type.").arg(lngPriceSourceType));
        WritePriceRecord(recPriceRecord.get(), item, day, priceType, source, price, lngSystemPriceType);
        UpdateLatestPriceInfo(dbQdf, item, lngSystemPriceType);
        break;
    }
    case qdfUPTDel: {
        requirePassed(varAccountItemNumber, "an investment number");
        requirePassed(varDate, "a date");
        requirePassed(varPriceTypeNumber, "a price type number");
        const qint32 item = longArgument(varAccountItemNumber, "investment number");
        const QDate day = dayArgument(varDate);
        const qint32 priceType = longArgument(varPriceTypeNumber, "price type number");
        recPriceRecord->SetIndex(kPrimaryIndex);
        recPriceRecord->Seek({Variant::fromLong(item), Variant(day), Variant::fromLong(priceType)});
        if (!recPriceRecord->NoMatch())
            recPriceRecord->Delete();
        UpdateLatestPriceInfo(dbQdf, item, lngSystemPriceType);
        break;
    }
    case qdfUPTUpdateLatestPrice:
        requirePassed(varAccountItemNumber, "an investment number");
        UpdateLatestPriceInfo(dbQdf, longArgument(varAccountItemNumber, "investment number"), lngSystemPriceType);
        break;
    case qdfUPTUpdateLatestPriceForAllAccountItem:
        for (qint32 item : investmentNumbers(*dbQdf))
            UpdateLatestPriceInfo(dbQdf, item, lngSystemPriceType);
        break;
    default:
        break;   // nothing to update
    }

    recPriceRecord->Close();
    transaction.commit();
    return true;
}

void clsQdf::UpdatePricesOfBook(db::Database *dbQdf, const std::vector<BookPricedTrade> &trades)
{
    if (!dbQdf)
        raiseInvalid(QStringLiteral("No data file is given."));
    const qint32 lngSystemPriceType = SystemPriceTypeNumber(*dbQdf);
    db::Transaction transaction;
    // Each investment's days, prices and marks are its own: all are read before any is written.
    std::map<qint32, std::vector<PriceDay>> days = readPriceDaysOfBook(*dbQdf, lngSystemPriceType, trades);
    for (qint32 item : investmentNumbers(*dbQdf)) {
        const auto found = days.find(item);
        if (found != days.end())
            settleDays(*dbQdf, item, lngSystemPriceType, found->second);
        UpdateLatestPriceInfo(dbQdf, item, lngSystemPriceType);
    }
    transaction.commit();
}

void clsQdf::FindPriceSourceTransaction(db::Database *dbQdf, db::TableCursor *recPriceRecord,
                                        qint32 lngAccountItemNumber, const QDate &dtmDate,
                                        qint32 lngPriceTypeNumber, qint32 lngMarkTransactionRecordNumber)
{
    recPriceRecord->SetIndex(kPrimaryIndex);
    recPriceRecord->Seek(
        {Variant::fromLong(lngAccountItemNumber), Variant(dtmDate), Variant::fromLong(lngPriceTypeNumber)});
    if (recPriceRecord->NoMatch())
        return;   // a day without a price gets none here
    if (recPriceRecord->Fields(QStringLiteral("PriceSourceType")).toLong() == qdfPSTUpdate)
        return;   // a typed price is never replaced by a transaction's

    std::vector<Candidate> candidates;
    {
        std::unique_ptr<db::Recordset> rows = dbQdf->OpenRecordset(
            QStringLiteral("SELECT TransactionRecordNumber, TransactionType, TransactionRecordType, "
                           "TransactionFlagType, Price FROM TransactionRecord WHERE AccountItemNumber=? "
                           "AND TransactionDate=? AND %1 AND %2 ORDER BY TransactionRecordNumber")
                .arg(PricedTransactionTypeCondition(), PriceSourceRecordTypeCondition()),
            {Variant::fromLong(lngAccountItemNumber), Variant(dtmDate)});
        for (; !rows->AtEOF(); rows->MoveNext())
            candidates.push_back(candidateOf(*rows, 0));
        rows->Close();
    }
    const std::size_t chosen = chooseSource(candidates, lngMarkTransactionRecordNumber);
    writeMarks(*dbQdf, candidates, chosen);
    if (chosen == kNoSource) {
        recPriceRecord->Delete();
        return;
    }

    const Candidate &source = candidates[chosen];
    const qint32 sourceType = sourceOfTransactionType(source.type);
    if (recPriceRecord->Fields(QStringLiteral("Price")).toDouble() != source.price
        || recPriceRecord->Fields(QStringLiteral("PriceSourceType")).toLong() != sourceType) {
        recPriceRecord->Edit();
        recPriceRecord->SetField(QStringLiteral("Price"), Variant(source.price));
        recPriceRecord->SetField(QStringLiteral("PriceSourceType"), Variant(sourceType));
        recPriceRecord->Update();
    }
}

bool clsQdf::WritePriceRecord(db::TableCursor *recPriceRecord, qint32 lngAccountItemNumber, const QDate &dtmDate,
                              qint32 lngPriceTypeNumber, qint32 lngPriceSourceType, double dblPrice,
                              qint32 lngSystemPriceTypeNumber)
{
    recPriceRecord->SetIndex(kPrimaryIndex);
    recPriceRecord->Seek(
        {Variant::fromLong(lngAccountItemNumber), Variant(dtmDate), Variant::fromLong(lngPriceTypeNumber)});
    if (recPriceRecord->NoMatch()) {
        recPriceRecord->AddNew();
        recPriceRecord->SetField(QStringLiteral("AccountItemNumber"), Variant::fromLong(lngAccountItemNumber));
    } else {
        // A typed system price is never overwritten by a transaction's.
        if (lngPriceTypeNumber == lngSystemPriceTypeNumber
            && recPriceRecord->Fields(QStringLiteral("PriceSourceType")).toLong() == qdfPSTUpdate
            && lngPriceSourceType != qdfPSTUpdate)
            return false;
        recPriceRecord->Edit();
    }
    try {
        recPriceRecord->SetField(QStringLiteral("PriceDate"), Variant(dtmDate));
        recPriceRecord->SetField(QStringLiteral("PriceTypeNumber"), Variant::fromLong(lngPriceTypeNumber));
        recPriceRecord->SetField(QStringLiteral("PriceSourceType"), Variant::fromLong(lngPriceSourceType));
        recPriceRecord->SetField(QStringLiteral("Price"), Variant(dblPrice));
        recPriceRecord->Update();
    } catch (...) {
        recPriceRecord->CancelUpdate();
        throw;
    }
    return true;
}

void clsQdf::UpdateLatestPriceInfo(db::Database *dbQdf, qint32 lngAccountItemNumber, qint32 lngPriceTypeNumber)
{
    const QString item = QString::number(lngAccountItemNumber);
    // Bound, not spliced: the statements are prepared once for every investment.
    const Variant itemNumber = Variant::fromLong(lngAccountItemNumber);
    bool hadPrice = false;
    double oldPrice = 0;
    {
        db::ForwardReader latest(*dbQdf, QStringLiteral("SELECT LatestPrice FROM LatestPriceInfo WHERE AccountItemNumber=?"),
                                 {itemNumber});
        if (latest.Next()) {
            hadPrice = true;
            oldPrice = realCell(latest, 0);
        }
    }

    bool hasPrice = false;
    double newPrice = 0;
    {
        // Future dates count: a price typed ahead is the current price.
        db::ForwardReader newest(*dbQdf,
                                 QStringLiteral("SELECT Price FROM PriceRecord WHERE AccountItemNumber=? AND PriceTypeNumber=? "
                                                "ORDER BY PriceDate DESC LIMIT 1"),
                                 {itemNumber, Variant::fromLong(lngPriceTypeNumber)});
        if (newest.Next()) {
            hasPrice = true;
            newPrice = realCell(newest, 0);
        }
    }

    if (!hasPrice) {
        if (hadPrice)
            dbQdf->Execute(QStringLiteral("DELETE FROM LatestPriceInfo WHERE AccountItemNumber=%1").arg(item));
    } else if (!hadPrice) {
        dbQdf->Execute(QStringLiteral("INSERT INTO LatestPriceInfo (AccountItemNumber, LatestPrice) VALUES (%1, ?)")
                           .arg(item),
                       {Variant(newPrice)});
    } else if (newPrice != oldPrice) {
        dbQdf->Execute(QStringLiteral("UPDATE LatestPriceInfo SET LatestPrice=? WHERE AccountItemNumber=%1").arg(item),
                       {Variant(newPrice)});
    }

    // A price that disappears counts as a new price of 0. The holders are valued at the new price
    // less the change (qdfholdingvalue.h); when that is not the old price to the last bit, every
    // investment account is valued afresh instead.
    if (newPrice == oldPrice)
        return;
    const double change = newPrice - oldPrice;
    if (isExactlyUndone(newPrice, change, oldPrice))
        CalcBalance(qdfCBTInvestmentAccountItemPriceChangeForAllAccount, dbQdf, Variant::missing(), qdfFTVOTNone,
                    Variant(change), Variant::fromLong(lngAccountItemNumber));
    else
        CalcBalance(qdfCBTInvestmentReCalcBalanceByAllTransactionForAllAccount, dbQdf);
}
