// The home pane's eight figures on the 100,000 book, on its last day: assets and liabilities as of
// that day, income and expenses of the month before, of the month and of the day. Timed beside
// the floor of reading their rows once: every account's transactions up to the day (what the two
// balances rest on) and the two months' transactions with their categories. The goal: under
// 300 ms and within three times the floor.
#include "benchsupport.h"

#include "clsqdcr.h"
#include "clsqdf.h"
#include "qdcrbalancememo.h"

#include "db/recordset.h"

#include <sqlcipher/sqlite3.h>

using namespace benchsupport;

namespace {

struct HomeBook {
    OpenBook *book = nullptr;
    QDate today;
};

// Opened once and left open: the engine's registry of open files may be gone before a static is
// destroyed.
HomeBook &homeBook()
{
    static HomeBook shared = [] {
        HomeBook made;
        made.book = new OpenBook(freshCopy(largeBookSize(), QStringLiteral("home.cwl")));
        std::unique_ptr<db::Recordset> last =
            made.book->db->OpenRecordset(QStringLiteral("SELECT MAX(TransactionDate) FROM TransactionRecord"));
        made.today = last->Fields(0).toDate();
        return made;
    }();
    return shared;
}

// The accounts and every transaction up to the day, once: what the balances of a day rest on.
qint64 readBalancesFloor(sqlite3 *raw, const QDate &today)
{
    qint64 sink = 0;
    {
        RawStatement accounts(raw, "SELECT AccountNumber, AccountType, OpeningBalance, Balance FROM Account");
        while (accounts.step())
            sink += accounts.integer(0);
    }
    RawStatement balances(raw,
                          "SELECT Total, TransactionRecordType, TransactionType, AccountNumber, "
                          "ToOrFundAccountNumber FROM TransactionRecord WHERE TransactionDate<?1");
    balances.bind(1, today.addDays(1).toString(Qt::ISODate));
    while (balances.step())
        sink += balances.integer(0);
    return sink;
}

void readFloor(sqlite3 *raw, const QDate &from, const QDate &today, const QDate &monthEnd)
{
    rawExec(raw, "BEGIN");
    qint64 sink = readBalancesFloor(raw, today);
    {
        RawStatement flows(raw,
                           "SELECT t.Total, t.TransactionRecordType, t.TransactionType, c.CategoryType FROM "
                           "TransactionRecord t JOIN Category c ON c.CategoryNumber=t.CategoryNumber WHERE "
                           "t.TransactionDate>=?1 AND t.TransactionDate<?2");
        flows.bind(1, from.toString(Qt::ISODate));
        flows.bind(2, monthEnd.addDays(1).toString(Qt::ISODate));
        while (flows.step())
            sink += flows.integer(0);
    }
    benchmark::DoNotOptimize(sink);
    rawExec(raw, "COMMIT");
}

void BM_HomeFigures(benchmark::State &state)
{
    HomeBook &shared = homeBook();
    db::Database *db = shared.book->db.get();
    std::unique_ptr<db::TableCursor> recAccount = db->OpenTable(QStringLiteral("Account"));
    const QDate today = shared.today;
    const QDate month(today.year(), today.month(), 1);
    const QDate lastMonth = month.addMonths(-1);
    const QDate monthEnd = month.addMonths(1).addDays(-1);
    clsQdcr qdcr;
    Comparison comparison;
    for (auto _ : state) {
        Stopwatch watch;
        watch.start();
        Currency sink;
        {
            // As the pane works them out: the two totals share one reading of the balances.
            const QdcrBalanceMemo balances;
            sink = qdcr.TotalAssets(db, *recAccount, today);
            sink += qdcr.TotalLiabilities(db, *recAccount, today);
            sink += qdcr.TotalIncome(db, lastMonth, month.addDays(-1));
            sink += qdcr.TotalExpenses(db, lastMonth, month.addDays(-1));
            sink += qdcr.TotalIncome(db, month, monthEnd);
            sink += qdcr.TotalExpenses(db, month, monthEnd);
            sink += qdcr.TotalIncome(db, today, today);
            sink += qdcr.TotalExpenses(db, today, today);
        }
        benchmark::DoNotOptimize(sink);
        const double operation = watch.stop();
        watch.start();
        readFloor(db->handle(), lastMonth, today, monthEnd);
        comparison.add(operation, watch.stop());
        state.SetIterationTime(operation);
    }
    comparison.report(state);
}
BENCHMARK(BM_HomeFigures)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

// Every account's balance at the end of the book's last day (AccountBalancesAsOfDate), what the
// home figures and the chart of the day rest on. stored:1 as just after the open, whose stored
// balances then answer for every fund account; stored:0 after a write that changes nothing,
// which leaves every account to the passes over the book. The floor reads the rows the balances
// rest on once: the accounts and every transaction up to the day.
void BM_BalancesOfTheDay(benchmark::State &state)
{
    HomeBook &shared = homeBook();
    db::Database *db = shared.book->db.get();
    const bool stored = state.range(0) != 0;
    clsQdf qdf;
    Comparison comparison;
    for (auto _ : state) {
        if (!stored)
            db->Execute(QStringLiteral("UPDATE CommonInfo SET CloseOK=CloseOK"));
        Stopwatch watch;
        watch.start();
        const std::map<qint32, Currency> balances = qdf.AccountBalancesAsOfDate(db, shared.today);
        benchmark::DoNotOptimize(balances.size());
        const double operation = watch.stop();
        watch.start();
        sqlite3 *raw = db->handle();
        rawExec(raw, "BEGIN");
        const qint64 sink = readBalancesFloor(raw, shared.today);
        benchmark::DoNotOptimize(sink);
        rawExec(raw, "COMMIT");
        comparison.add(operation, watch.stop());
        state.SetIterationTime(operation);
    }
    comparison.report(state);
}
BENCHMARK(BM_BalancesOfTheDay)
    ->ArgName("stored")
    ->Arg(1)
    ->Arg(0)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10);

}  // namespace
