// One transaction written on the 100,000 book: added, edited early and late in the largest
// account's register, and deleted, each beside its floor (the rows that change, written once
// in one transaction, after reading what they depend on).
#include "benchsupport.h"

#include "db/recordset.h"

#include <sqlcipher/sqlite3.h>

#include <QDate>

#include <memory>

using namespace benchsupport;

namespace {

const QDate kLastDay(2024, 12, 31);

Variant missing()
{
    return Variant::missing();
}

// The benchmarks' own book: opened once per benchmark from a fresh copy.
class WriteBook {
public:
    explicit WriteBook(const QString &name) : book(freshCopy(largeBookSize(), name))
    {
        account = largestAccount(*book.db);
        cursor = book.db->OpenTable(QStringLiteral("TransactionRecord"));
        raw = book.db->handle();
    }
    ~WriteBook() { cursor->Close(); }

    // A payment out of the account on a day, through the record operation.
    qint32 add(const QDate &date, qint64 cents)
    {
        Variant number;
        book.qdf.ModifyTransactionRecordTableRecord(
            qdfMTRTNew, book.db.get(), cursor.get(), &number, qdfTTDecrease, Variant::fromLong(account), missing(),
            255, Variant(date), missing(), missing(), missing(), missing(), missing(), missing(), missing(),
            missing(), missing(), qdfTFTNone, missing(), missing(), Variant(Currency::fromRaw(cents * 100)), missing(),
            missing(), 255, missing(), missing(), qdfFTVOTByDate);
        return number.toLong();
    }
    void editTotal(qint32 transaction, qint64 cents)
    {
        Variant number = Variant::fromLong(transaction);
        book.qdf.ModifyTransactionRecordTableRecord(
            qdfMTRTEdit, book.db.get(), cursor.get(), &number, qdfTTNone, missing(), missing(), 255, missing(),
            missing(), missing(), missing(), missing(), missing(), missing(), missing(), missing(), missing(),
            qdfTFTNone, missing(), missing(), Variant(Currency::fromRaw(cents * 100)), missing(), missing(), 255,
            missing(), missing(), qdfFTVOTByDate);
    }
    void remove(qint32 transaction)
    {
        Variant number = Variant::fromLong(transaction);
        book.qdf.ModifyTransactionRecordTableRecord(
            qdfMTRTDel, book.db.get(), cursor.get(), &number, qdfTTNone, missing(), missing(), 255, missing(),
            missing(), missing(), missing(), missing(), missing(), missing(), missing(), missing(), missing(),
            qdfTFTNone, missing(), missing(), missing(), missing(), missing(), 255, missing(), missing(),
            qdfFTVOTByDate);
    }

    // A plain payment of the account (not a split), the first or the last in date order.
    qint32 payment(bool first)
    {
        std::unique_ptr<db::Recordset> rs = book.db->OpenRecordset(
            QStringLiteral("SELECT TransactionRecordNumber FROM TransactionRecord WHERE AccountNumber=? AND "
                           "TransactionType=11 AND TransactionRecordType=0 AND CategoryNumber IN "
                           "(SELECT CategoryNumber FROM Category WHERE CategoryAttr=0) "
                           "ORDER BY TransactionDate %1, TransactionRecordNumber %1 LIMIT 1")
                .arg(first ? QStringLiteral("ASC") : QStringLiteral("DESC")),
            {Variant::fromLong(account)});
        return rs->Fields(0).toLong();
    }

    OpenBook book;
    qint32 account = 0;
    std::unique_ptr<db::TableCursor> cursor;
    sqlite3 *raw = nullptr;
};

// Floor of an add at the end of the register: read the balance before it, write the row, its
// running balance and the account's balance.
qint64 floorAdd(WriteBook &w, const QDate &date, qint64 cents)
{
    rawExec(w.raw, "BEGIN");
    RawStatement balance(w.raw, "SELECT Balance FROM Account WHERE AccountNumber=?");
    balance.bind(1, qint64(w.account)).step();
    const qint64 after = balance.integer(0) - cents * 100;
    RawStatement insert(w.raw, "INSERT INTO TransactionRecord (TransactionType, AccountNumber, TransactionRecordType, "
                               "TransactionDate, TransactionNumber, TransactionFlagType, Quantity, Price, Total) "
                               "VALUES (11, ?, 0, ?, '', 0, 0, 0, ?)");
    insert.bind(1, qint64(w.account)).bind(2, date.toString(Qt::ISODate)).bind(3, cents * 100).step();
    const qint64 number = sqlite3_last_insert_rowid(w.raw);
    RawStatement running(w.raw, "INSERT INTO BalanceInfo (TransactionRecordNumber, AccountNumber, Balance) VALUES (?, ?, ?)");
    running.bind(1, number).bind(2, qint64(w.account)).bind(3, after).step();
    RawStatement account(w.raw, "UPDATE Account SET Balance=? WHERE AccountNumber=?");
    account.bind(1, after).bind(2, qint64(w.account)).step();
    rawExec(w.raw, "COMMIT");
    return number;
}

// Floor of a delete at the end of the register: the row and its running balance go, the
// account's balance moves back.
void floorDelete(WriteBook &w, qint64 number, qint64 cents)
{
    rawExec(w.raw, "BEGIN");
    RawStatement running(w.raw, "DELETE FROM BalanceInfo WHERE TransactionRecordNumber=?");
    running.bind(1, number).step();
    RawStatement row(w.raw, "DELETE FROM TransactionRecord WHERE TransactionRecordNumber=?");
    row.bind(1, number).step();
    RawStatement account(w.raw, "UPDATE Account SET Balance=Balance+? WHERE AccountNumber=?");
    account.bind(1, cents * 100).bind(2, qint64(w.account)).step();
    rawExec(w.raw, "COMMIT");
}

void BM_TransactionAdd(benchmark::State &state)
{
    WriteBook w(QStringLiteral("add.cwl"));
    Comparison comparison;
    for (auto _ : state) {
        Stopwatch watch;
        watch.start();
        w.add(kLastDay, 1234);
        const double operation = watch.stop();
        watch.start();
        const qint64 floorRow = floorAdd(w, kLastDay, 1234);
        const double floor = watch.stop();
        floorDelete(w, floorRow, 1234);   // the floor leaves the book as the engine wrote it
        comparison.add(operation, floor);
        state.SetIterationTime(operation);
    }
    comparison.report(state);
}
BENCHMARK(BM_TransactionAdd)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(25);

void BM_TransactionDelete(benchmark::State &state)
{
    WriteBook w(QStringLiteral("delete.cwl"));
    Comparison comparison;
    for (auto _ : state) {
        const qint32 number = w.add(kLastDay, 2345);
        Stopwatch watch;
        watch.start();
        w.remove(number);
        const double operation = watch.stop();
        const qint64 floorRow = floorAdd(w, kLastDay, 2345);
        watch.start();
        floorDelete(w, floorRow, 2345);
        comparison.add(operation, watch.stop());
        state.SetIterationTime(operation);
    }
    comparison.report(state);
}
BENCHMARK(BM_TransactionDelete)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(25);

// Edits the amount of one payment back and forth. The floor undoes the engine's edit the least
// costly way: the row's amount, the running balances at and after it in the account's register
// (read through the account's own rows) and the account's balance, so the book stays as the
// engine keeps it.
void editBenchmark(benchmark::State &state, bool early)
{
    WriteBook w(early ? QStringLiteral("edit-early.cwl") : QStringLiteral("edit-late.cwl"));
    const qint32 transaction = w.payment(early);
    qint64 cents = 0;
    QString date;
    {
        RawStatement row(w.raw, "SELECT Total, TransactionDate FROM TransactionRecord WHERE TransactionRecordNumber=?");
        row.bind(1, qint64(transaction)).step();
        cents = row.integer(0) / 100;
        date = row.text(1);
    }
    long rewritten = 0;
    Comparison comparison;
    for (auto _ : state) {
        Stopwatch watch;
        watch.start();
        w.editTotal(transaction, cents + 100);
        const double operation = watch.stop();

        watch.start();
        rawExec(w.raw, "BEGIN");
        RawStatement row(w.raw, "UPDATE TransactionRecord SET Total=? WHERE TransactionRecordNumber=?");
        row.bind(1, cents * 100).bind(2, qint64(transaction)).step();
        RawStatement running(
            w.raw, "UPDATE BalanceInfo SET Balance=Balance+? WHERE AccountNumber=? AND TransactionRecordNumber IN "
                   "(SELECT TransactionRecordNumber FROM TransactionRecord WHERE AccountNumber=? AND "
                   "(TransactionDate>? OR (TransactionDate=? AND TransactionRecordNumber>=?)) UNION ALL "
                   "SELECT TransactionRecordNumber FROM TransactionRecord WHERE ToOrFundAccountNumber=? AND "
                   "(TransactionDate>? OR (TransactionDate=? AND TransactionRecordNumber>=?)))");
        running.bind(1, qint64(10000)).bind(2, qint64(w.account)).bind(3, qint64(w.account)).bind(4, date)
            .bind(5, date).bind(6, qint64(transaction)).bind(7, qint64(w.account)).bind(8, date).bind(9, date)
            .bind(10, qint64(transaction)).step();
        rewritten = sqlite3_changes(w.raw);
        RawStatement account(w.raw, "UPDATE Account SET Balance=Balance+? WHERE AccountNumber=?");
        account.bind(1, qint64(10000)).bind(2, qint64(w.account)).step();
        rawExec(w.raw, "COMMIT");
        comparison.add(operation, watch.stop());
        state.SetIterationTime(operation);
    }
    comparison.report(state);
    state.counters["balances_rewritten"] = static_cast<double>(rewritten);
}

void BM_TransactionEditEarly(benchmark::State &state)
{
    editBenchmark(state, true);
}
BENCHMARK(BM_TransactionEditEarly)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_TransactionEditLate(benchmark::State &state)
{
    editBenchmark(state, false);
}
BENCHMARK(BM_TransactionEditLate)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(25);

}  // namespace
