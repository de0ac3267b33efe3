// The stored figures recomputed on the 100,000 book: CalcBalance of the largest account in each
// register order and UpdatePrice for all investments, each beside its floor (reading every row
// the recomputation depends on; figures that are right need no write).
#include "benchsupport.h"

#include <sqlcipher/sqlite3.h>

#include <algorithm>

using namespace benchsupport;

namespace {


void readAll(sqlite3 *raw, const std::vector<const char *> &queries, qint64 account = 0)
{
    rawExec(raw, "BEGIN");
    qint64 sink = 0;
    for (const char *sql : queries) {
        RawStatement select(raw, sql);
        if (sqlite3_bind_parameter_count(select.handle()) > 0)
            for (int i = 1; i <= sqlite3_bind_parameter_count(select.handle()); ++i)
                select.bind(i, account);
        while (select.step())
            sink += select.integer(0);
    }
    benchmark::DoNotOptimize(sink);
    rawExec(raw, "COMMIT");
}

void BM_CalcBalanceLargestAccount(benchmark::State &state)
{
    const qint32 order = static_cast<qint32>(state.range(0));
    OpenBook book(freshCopy(largeBookSize(), QStringLiteral("calcbalance.cwl")));
    const qint32 account = largestAccount(*book.db);
    const char *orderBy[] = {"TransactionDate, TransactionNumber COLLATE BINARY, TransactionRecordNumber",
                             "TransactionNumber COLLATE BINARY, TransactionDate, TransactionRecordNumber",
                             "TransactionRecordNumber"};
    const QByteArray candidates =
        QStringLiteral("SELECT TransactionRecordNumber, TransactionRecordType, TransactionType, AccountNumber, "
                       "ToOrFundAccountNumber, TransactionDate, Total FROM TransactionRecord WHERE "
                       "(AccountNumber=?1 OR ToOrFundAccountNumber=?1) AND TransactionRecordType IN (0, 4) ORDER BY %1")
            .arg(QLatin1String(orderBy[order]))
            .toUtf8();
    Comparison comparison;
    for (auto _ : state) {
        Stopwatch watch;
        watch.start();
        book.qdf.CalcBalance(qdfCBTFundReCalcAllTransaction, book.db.get(), Variant::fromLong(account), order);
        const double operation = watch.stop();
        watch.start();
        readAll(book.db->handle(),
                {candidates.constData(), "SELECT TransactionRecordNumber, Balance FROM BalanceInfo WHERE AccountNumber=?1",
                 "SELECT OpeningBalance, Balance FROM Account WHERE AccountNumber=?1",
                 "SELECT SplitTransactionRecordNumber, TransactionRecordNumber FROM SplitTransactionInfo"},
                account);
        comparison.add(operation, watch.stop());
        state.SetIterationTime(operation);
    }
    comparison.report(state);
}
BENCHMARK(BM_CalcBalanceLargestAccount)
    ->ArgName("order")
    ->Arg(qdfFTVOTByDate)
    ->Arg(qdfFTVOTByNumber)
    ->Arg(qdfFTVOTByEntryOrder)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

// CalcBalance 2, every fund account's running balances, as a session makes it after the open
// (a change of the register's order): on a book opened as the program opens it, by number and by
// date in turn, so that each recalculation rewrites most balances. cache_MB 0: with the page
// cache the open leaves (its working size); otherwise the cache raised to that size for the
// recalculation and given back to the working size after it (the giving back is timed too).
void BM_CalcBalanceAllAccountsAfterOpen(benchmark::State &state)
{
    const int raisedMB = static_cast<int>(state.range(0));
    OpenBook book(freshCopy(largeBookSize(), QStringLiteral("calcbalance-all.cwl")));
    sqlite3 *raw = book.db->handle();
    qint64 working = 0;   // as PRAGMA cache_size gives it: pages, or KiB when negative
    {
        RawStatement size(raw, "PRAGMA cache_size");
        size.step();
        working = size.integer(0);
    }
    const auto setCache = [raw](qint64 size) {
        rawExec(raw, QStringLiteral("PRAGMA cache_size=%1").arg(size).toUtf8().constData());
    };
    const auto raiseCache = [&] {
        if (raisedMB > 0)
            setCache(-qint64(raisedMB) * 1024);
    };
    const auto lowerCache = [&] {
        if (raisedMB > 0)
            setCache(working);
    };
    Comparison comparison;
    int turn = 0;
    int misses = 0;   // pages the recalculations found outside the cache (read and decrypted)
    for (auto _ : state) {
        const qint32 order = turn++ % 2 == 0 ? qdfFTVOTByNumber : qdfFTVOTByDate;
        int current = 0;
        int highest = 0;
        sqlite3_db_status(raw, SQLITE_DBSTATUS_CACHE_MISS, &current, &highest, 1);
        Stopwatch watch;
        watch.start();
        raiseCache();
        book.qdf.CalcBalance(qdfCBTFundReCalcAllTransactionForAllAccount, book.db.get(), Variant::missing(), order);
        lowerCache();
        const double operation = watch.stop();
        sqlite3_db_status(raw, SQLITE_DBSTATUS_CACHE_MISS, &current, &highest, 1);
        misses += current;
        // Floor: the rows the recalculation reads, read once, and every running balance written
        // once (an order change moves nearly all of them), in one transaction, with the same cache.
        watch.start();
        raiseCache();
        rawExec(raw, "BEGIN");
        const qint64 sink = readFirstColumns(
            raw,
            {"SELECT TransactionRecordNumber, TransactionRecordType, TransactionType, AccountNumber, "
             "ToOrFundAccountNumber, TransactionDate, TransactionNumber, Total FROM TransactionRecord "
             "WHERE TransactionRecordType IN (0, 4)",
             "SELECT SplitTransactionRecordNumber, TransactionRecordNumber FROM SplitTransactionInfo",
             "SELECT AccountNumber, TransactionRecordNumber, Balance FROM BalanceInfo",
             "SELECT AccountNumber, OpeningBalance, Balance FROM Account"});
        benchmark::DoNotOptimize(sink);
        rawExec(raw, "UPDATE BalanceInfo SET Balance=Balance+0");
        rawExec(raw, "COMMIT");
        lowerCache();
        comparison.add(operation, watch.stop());
        state.SetIterationTime(operation);
    }
    state.counters["pages_read"] = static_cast<double>(misses) / std::max<qint64>(1, state.iterations());
    comparison.report(state);
}
BENCHMARK(BM_CalcBalanceAllAccountsAfterOpen)
    ->ArgName("cache_MB")
    ->Arg(0)
    ->Arg(64)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(4);

void BM_UpdatePriceAllInvestments(benchmark::State &state)
{
    OpenBook book(freshCopy(largeBookSize(), QStringLiteral("updateprice.cwl")));
    Comparison comparison;
    for (auto _ : state) {
        Stopwatch watch;
        watch.start();
        book.qdf.UpdatePrice(qdfUPTAutoUpdateByAllTransactionForAllAccountItem, book.db.get());
        const double operation = watch.stop();
        watch.start();
        readAll(book.db->handle(),
                {"SELECT TransactionRecordNumber, AccountItemNumber, TransactionDate, TransactionType, "
                 "TransactionRecordType, TransactionFlagType, Quantity, Price FROM TransactionRecord "
                 "WHERE TransactionType IN (2, 3, 5, 7)",
                 "SELECT AccountItemNumber, PriceDate, PriceTypeNumber, PriceSourceType, Price FROM PriceRecord",
                 "SELECT AccountItemNumber, LatestPrice FROM LatestPriceInfo",
                 "SELECT AccountNumber, Balance FROM Account WHERE AccountType=8"});
        comparison.add(operation, watch.stop());
        state.SetIterationTime(operation);
    }
    comparison.report(state);
}
BENCHMARK(BM_UpdatePriceAllInvestments)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
