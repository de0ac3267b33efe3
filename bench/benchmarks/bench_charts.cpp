// The heaviest chart and report builders on the 100,000 book, each asked for the book's whole
// ten years: cash flow, payee totals, category breakdowns, income against spending, the
// activity of the busiest payee and category, portfolio value and performance. Each is timed
// beside its floor: the transaction rows it depends on read once.
#include "benchsupport.h"

#include "clsqdcr.h"
#include "qdfchartenums.h"

#include "db/recordset.h"

#include <sqlcipher/sqlite3.h>

#include <functional>

using namespace benchsupport;

namespace {

// One working copy serves every builder: they only read. It is left open until the process
// ends, since the engine's registry of open files may be gone before a static is destroyed.
struct ChartBook {
    OpenBook *book = nullptr;
    // The days of the first and last transaction, both included in the range.
    QDate from;
    QDate to;
    qint32 busiestPayee = 0;
    qint32 busiestCategory = 0;
};

// Returns the value of the column found on the most transactions: with payee 7 on three rows and
// payee 9 on five, it gives 9. The field name is pasted into the SQL at each %1, so it must be a
// column name, not data. The result is read without a test for an empty set, so at least one
// transaction must have the column filled.
qint32 busiest(db::Database &database, const char *field)
{
    std::unique_ptr<db::Recordset> rs = database.OpenRecordset(
        QStringLiteral("SELECT %1 FROM TransactionRecord WHERE %1 IS NOT NULL GROUP BY %1 ORDER BY COUNT(*) DESC "
                       "LIMIT 1")
            .arg(QLatin1String(field)));
    return rs->Fields(0).toLong();
}

ChartBook &chartBook()
{
    // The lambda runs on the first call only, so whichever benchmark comes first pays for the copy
    // and the three queries, and the others get the same object. timeBuilder calls this before its
    // loop, which keeps that cost out of the timings.
    static ChartBook shared = [] {
        ChartBook made;
        made.book = new OpenBook(freshCopy(largeBookSize(), QStringLiteral("charts.cwl")));
        std::unique_ptr<db::Recordset> span = made.book->db->OpenRecordset(
            QStringLiteral("SELECT MIN(TransactionDate), MAX(TransactionDate) FROM TransactionRecord"));
        made.from = span->Fields(0).toDate();
        made.to = span->Fields(1).toDate();
        made.busiestPayee = busiest(*made.book->db, "PayeeNumber");
        made.busiestCategory = busiest(*made.book->db, "CategoryNumber");
        return made;
    }();
    return shared;
}

// The floor: every row of the range that a builder of this kind has to look at, read once.
void readRange(sqlite3 *raw, const char *sql, const ChartBook &shared)
{
    rawExec(raw, "BEGIN");
    RawStatement select(raw, sql);
    // The count tells the two floor statements apart: kRangeRows has two parameters and gets both
    // dates, kInvestmentRows has none and is run as it stands.
    const int parameters = sqlite3_bind_parameter_count(select.handle());
    if (parameters >= 1)
        select.bind(1, shared.from.toString(Qt::ISODate));
    // The statement tests with <, so the day after the last is bound: for a book ending on
    // 2020-12-31 the bound is 2021-01-01, and a row stamped with a time during the last day still
    // counts.
    if (parameters >= 2)
        select.bind(2, shared.to.addDays(1).toString(Qt::ISODate));
    qint64 sink = 0;
    while (select.step())
        sink += select.integer(0);
    // Marks the sum as used, so the compiler cannot drop the additions that feed it.
    benchmark::DoNotOptimize(sink);
    rawExec(raw, "COMMIT");
}

// ?1 is the first day and ?2 the day after the last, in the order readRange binds them. The first
// column has to be a number, since readRange adds it up.
const char *const kRangeRows =
    "SELECT Total, TransactionRecordType, TransactionType, AccountNumber, ToOrFundAccountNumber, CategoryNumber, "
    "SubCategoryNumber, PayeeNumber FROM TransactionRecord WHERE TransactionDate>=?1 AND TransactionDate<?2";
// Takes no dates, matching the portfolio and performance builders, which are not given a range
// either.
const char *const kInvestmentRows =
    "SELECT Total, TransactionRecordType, TransactionType, AccountNumber, AccountItemNumber, Quantity "
    "FROM TransactionRecord WHERE AccountItemNumber IS NOT NULL";

// Runs one builder and its floor in turn on the shared book. One clsQdcr serves all the passes,
// while each callback declares its own result containers; every pass therefore starts with empty
// ones, and creating and destroying them is part of the measured time.
void timeBuilder(benchmark::State &state, const char *floorSql,
                 const std::function<void(clsQdcr &, db::Database *, const ChartBook &)> &build)
{
    ChartBook &shared = chartBook();
    clsQdcr qdcr;
    Comparison comparison;
    for (auto _ : state) {
        Stopwatch watch;
        watch.start();
        build(qdcr, shared.book->db.get(), shared);
        const double operation = watch.stop();
        watch.start();
        readRange(shared.book->db->handle(), floorSql, shared);
        // The floor is measured after the builder in the same pass and goes only into the
        // comparison; the benchmark's own time is the builder's.
        comparison.add(operation, watch.stop());
        state.SetIterationTime(operation);
    }
    comparison.report(state);
}

// Reads the first registered argument, so it may be called only from benchmarks set up with
// chartAndReport; those set up with once have no argument to read.
qint32 chartOrReport(const benchmark::State &state)
{
    return static_cast<qint32>(state.range(0));
}

void BM_CashFlow(benchmark::State &state)
{
    // Capturing state by reference is sound because timeBuilder calls the lambda only before it
    // returns. The callback uses the ChartBook it is handed, so the dates are those the floor is
    // bound with.
    timeBuilder(state, kRangeRows, [&](clsQdcr &qdcr, db::Database *db, const ChartBook &b) {
        QdcrValues values;
        QdcrLabels labels;
        QdcrKinds kinds;
        qdcr.GetCashFlowData(db, b.from, b.to, values, labels, chartOrReport(state), &kinds);
    });
}

void BM_PayeeTotals(benchmark::State &state)
{
    timeBuilder(state, kRangeRows, [&](clsQdcr &qdcr, db::Database *db, const ChartBook &b) {
        QdcrValues values;
        QdcrLabels labels;
        qdcr.GetPayeeTotalsData(db, b.from, b.to, values, labels, chartOrReport(state));
    });
}

void BM_ExpenseCategories(benchmark::State &state)
{
    timeBuilder(state, kRangeRows, [&](clsQdcr &qdcr, db::Database *db, const ChartBook &b) {
        QdcrValues values;
        QdcrLabels labels;
        qdcr.GetExpenseCategoriesData(db, b.from, b.to, values, labels, chartOrReport(state));
    });
}

void BM_IncomeCategories(benchmark::State &state)
{
    timeBuilder(state, kRangeRows, [&](clsQdcr &qdcr, db::Database *db, const ChartBook &b) {
        QdcrValues values;
        QdcrLabels labels;
        qdcr.GetIncomeCategoriesData(db, b.from, b.to, values, labels, chartOrReport(state));
    });
}

void BM_IncomeVsExpenses(benchmark::State &state)
{
    timeBuilder(state, kRangeRows, [&](clsQdcr &qdcr, db::Database *db, const ChartBook &b) {
        QdcrValues values;
        QdcrLabels labels;
        qdcr.GetIncomeVsExpensesData(db, b.from, b.to, values, labels, chartOrReport(state));
    });
}

// The builder takes no chart or report form, so this is registered with once. It is given the
// payee with the most transactions, the heaviest case by row count, while the floor still reads
// every payee's rows in the range.
void BM_PayeeActivity(benchmark::State &state)
{
    timeBuilder(state, kRangeRows, [&](clsQdcr &qdcr, db::Database *db, const ChartBook &b) {
        QdcrValues values;
        QdcrLabels labels;
        qdcr.GetPayeeActivityData(db, b.busiestPayee, b.from, b.to, values, labels);
    });
}

void BM_CategoryActivity(benchmark::State &state)
{
    timeBuilder(state, kRangeRows, [&](clsQdcr &qdcr, db::Database *db, const ChartBook &b) {
        QdcrValues values;
        QdcrLabels labels;
        qdcr.GetCategoryActivityData(db, b.busiestCategory, b.from, b.to, values, labels);
    });
}

// The ChartBook parameter is left unnamed because this builder takes no dates; the signature has
// to match what timeBuilder calls.
void BM_PortfolioValueByAccount(benchmark::State &state)
{
    timeBuilder(state, kInvestmentRows, [&](clsQdcr &qdcr, db::Database *db, const ChartBook &) {
        QdcrValues values;
        QdcrLabels investment, quantity, price, value;
        qdcr.GetPortfolioValueByAccountData(db, values, investment, quantity, price, value, chartOrReport(state));
    });
}

void BM_PortfolioValueByType(benchmark::State &state)
{
    timeBuilder(state, kInvestmentRows, [&](clsQdcr &qdcr, db::Database *db, const ChartBook &) {
        QdcrValues values;
        QdcrLabels investment, quantity, price, value;
        qdcr.GetPortfolioValueByTypeData(db, values, investment, quantity, price, value, chartOrReport(state));
    });
}

void BM_PerformanceByAccount(benchmark::State &state)
{
    timeBuilder(state, kInvestmentRows, [&](clsQdcr &qdcr, db::Database *db, const ChartBook &) {
        QdcrValues values;
        QdcrLabels investment, gain, yield;
        Currency totalYield;
        qdcr.GetPerformanceByAccountData(db, values, investment, gain, yield, chartOrReport(state), totalYield);
    });
}

void BM_PerformanceByType(benchmark::State &state)
{
    timeBuilder(state, kInvestmentRows, [&](clsQdcr &qdcr, db::Database *db, const ChartBook &) {
        QdcrValues values;
        QdcrLabels investment, gain, yield;
        Currency totalYield;
        qdcr.GetPerformanceByTypeData(db, values, investment, gain, yield, chartOrReport(state), totalYield);
    });
}

// Registers two runs of a benchmark, one for each form, with the value shown under the name
// "report". Manual time relies on timeBuilder calling SetIterationTime in every pass.
void chartAndReport(benchmark::internal::Benchmark *bench)
{
    bench->ArgName("report")->Arg(qdfCORTChart)->Arg(qdfCORTReport);
    bench->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
}

// One run without an argument, though still of five passes; "once" refers to the form, not to the
// iterations.
void once(benchmark::internal::Benchmark *bench)
{
    bench->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
}

// Nine benchmarks run in both forms and two in one, which makes twenty runs, all sharing the one
// open book.
BENCHMARK(BM_CashFlow)->Apply(chartAndReport);
BENCHMARK(BM_PayeeTotals)->Apply(chartAndReport);
BENCHMARK(BM_ExpenseCategories)->Apply(chartAndReport);
BENCHMARK(BM_IncomeCategories)->Apply(chartAndReport);
BENCHMARK(BM_IncomeVsExpenses)->Apply(chartAndReport);
BENCHMARK(BM_PayeeActivity)->Apply(once);
BENCHMARK(BM_CategoryActivity)->Apply(once);
BENCHMARK(BM_PortfolioValueByAccount)->Apply(chartAndReport);
BENCHMARK(BM_PortfolioValueByType)->Apply(chartAndReport);
BENCHMARK(BM_PerformanceByAccount)->Apply(chartAndReport);
BENCHMARK(BM_PerformanceByType)->Apply(chartAndReport);

}  // namespace
