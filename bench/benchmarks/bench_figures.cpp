// The stored figures recomputed on the 100,000 book: CalcBalance of the largest account in each
// register order and UpdatePrice for all investments, each beside its floor (reading every row
// the recomputation depends on; figures that are right need no write).
#include "benchsupport.h"

#include <sqlcipher/sqlite3.h>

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
