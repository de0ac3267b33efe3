// The register of the largest account of the 100,000 book, on a real register pane (offscreen):
// opening it with all details shown, and bringing one row in step after a write. Each beside its
// floor: the register's rows read once with one raw query (for the one row, that row and the
// account's running balances, which every write moves). And the peak memory of a fresh program
// that opens the book, that register and one report.
#include "benchsupport.h"
#include "chartdisplays.h"

#include "shell/currentaccount.h"
#include "shell/datafileopen.h"
#include "shell/globals.h"
#include "views/registerpane.h"

#include "ui/grid.h"

#include <sqlcipher/sqlite3.h>

#include <QApplication>
#include <QWidget>

#include <cstdio>
#include <memory>

using namespace benchsupport;

namespace {

// The book opened as the program's current file, with a register pane on a box of its own.
class RegisterBook {
public:
    explicit RegisterBook(const QString &path) : book(path)
    {
        account = largestAccount(*book.db);
        raw = book.db->handle();
        gdbQdf = book.db;
        SetGlobalRecordsets(true);
        ReadPerFileConstants();
        SetCurrentAccount(account, true);
        lngMaxFundTransactionTypeCount =
            Qdf().GetBasicAccountTypeInfo(qdfBasicAccountTypeMaxTransactionTypeCount, qdfBATFund).toLong();
        box = std::make_unique<QWidget>();
        box->resize(1560, 760);
        pane = std::make_unique<RegisterPane>(box.get());
        pane->SetUp();
        pane->msgAR(0)->setGeometry(0, 0, 1400, 420);
        // After the pane's set-up, which gives the options their defaults.
        FundOrderType = 0;
        InvestmentOrderType = 0;
        DateRangeType = 0;   // every date
        RangeType = 0;
        AppearanceType = 1;   // all details: the most text per row
        ShowTransactionEditArea = true;
        lngEditActivity = 255;
        box->show();
        QApplication::processEvents();
    }
    ~RegisterBook()
    {
        pane.reset();
        box.reset();
        ReleaseGlobalRecordsets();
        gdbQdf.reset();
    }

    Grid *grid() const { return pane->msgAR(0); }

    // What a register of the account needs from the file, read once.
    qint64 floorOpen() const
    {
        RawStatement rows(raw,
                          "SELECT * FROM TransactionRecord WHERE (AccountNumber=?1 OR ToOrFundAccountNumber=?1) "
                          "AND TransactionType<>?2 AND TransactionRecordType IN (?3,?4,?5,?6)");
        rows.bind(1, qint64(account))
            .bind(2, qint64(qdfTTSplitShares))
            .bind(3, qint64(qdfTRTCommon))
            .bind(4, qint64(qdfTRTVoid))
            .bind(5, qint64(qdfTRTSplit))
            .bind(6, qint64(qdfTRTVoidSplit));
        qint64 count = 0;
        const int columns = sqlite3_column_count(rows.handle());
        while (rows.step()) {
            for (int c = 0; c < columns; ++c)
                benchmark::DoNotOptimize(sqlite3_column_text(rows.handle(), c));
            ++count;
        }
        return count;
    }

    // One row and the account's running balances.
    void floorUpdate(qint32 transaction) const
    {
        RawStatement row(raw, "SELECT * FROM TransactionRecord WHERE TransactionRecordNumber=?");
        row.bind(1, qint64(transaction));
        const int columns = sqlite3_column_count(row.handle());
        while (row.step()) {
            for (int c = 0; c < columns; ++c)
                benchmark::DoNotOptimize(sqlite3_column_text(row.handle(), c));
        }
        RawStatement balances(raw, "SELECT TransactionRecordNumber, Balance FROM BalanceInfo WHERE AccountNumber=?");
        balances.bind(1, qint64(account));
        while (balances.step())
            benchmark::DoNotOptimize(balances.real(1));
    }

    OpenBook book;
    qint32 account = 0;
    sqlite3 *raw = nullptr;
    std::unique_ptr<QWidget> box;
    std::unique_ptr<RegisterPane> pane;
};

void BM_RegisterOpenLargest(benchmark::State &state)
{
    RegisterBook b(freshCopy(largeBookSize(), QStringLiteral("register-open.cwl")));
    QuietMessages messages;
    Comparison comparison;
    qint64 rows = 0;
    for (auto _ : state) {
        Stopwatch watch;
        watch.start();
        b.pane->OpenAccountRegister(b.account);
        const double operation = watch.stop();
        watch.start();
        rows = b.floorOpen();
        const double floor = watch.stop();
        comparison.add(operation, floor);
        state.SetIterationTime(operation);
    }
    if (!messages.texts().isEmpty())
        state.SkipWithError(qPrintable(messages.texts()));
    state.counters["rows_read"] = static_cast<double>(rows);
    state.counters["rows_listed"] = static_cast<double>(b.grid()->Rows() - b.grid()->FixedRows() - 1);
    comparison.report(state);
}
BENCHMARK(BM_RegisterOpenLargest)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_RegisterUpdateOneRow(benchmark::State &state)
{
    RegisterBook b(freshCopy(largeBookSize(), QStringLiteral("register-update.cwl")));
    QuietMessages messages;
    b.pane->OpenAccountRegister(b.account);
    const int row = b.grid()->FixedRows() + (b.grid()->Rows() - b.grid()->FixedRows()) / 2;
    const qint32 transaction = b.grid()->RowData(row);
    Comparison comparison;
    for (auto _ : state) {
        Stopwatch watch;
        watch.start();
        int current = row;
        for (int r = b.grid()->FixedRows(); r < b.grid()->Rows() - 1; ++r) {
            if (b.grid()->RowData(r) == transaction)
                current = r;
        }
        b.pane->rows().UpdateRegisterRow(qdfMTRTEdit, current);
        const double operation = watch.stop();
        watch.start();
        b.floorUpdate(transaction);
        const double floor = watch.stop();
        comparison.add(operation, floor);
        state.SetIterationTime(operation);
    }
    if (!messages.texts().isEmpty())
        state.SkipWithError(qPrintable(messages.texts()));
    comparison.report(state);
}
BENCHMARK(BM_RegisterUpdateOneRow)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(25);

// In a fresh child: the book opened, the largest account's register shown, then one report (the
// first built-in definition) laid out; prints the peak resident KiB before the open and at the end.
int registerAndReportPeak(const char *path)
{
    const long before = peakResidentKiB();
    try {
        RegisterBook b{QString::fromLocal8Bit(path)};
        QuietMessages messages;
        b.pane->OpenAccountRegister(b.account);
        QApplication::processEvents();
        const chartdisplays::Records records = chartdisplays::prepare(*b.book.db);
        chartdisplays::showAllAs(*b.book.db, qdfCORTReport);
        const std::vector<chartdisplays::Definition> definitions = chartdisplays::builtIns(*b.book.db);
        std::unique_ptr<db::TableCursor> cursor = b.book.db->OpenTable(QStringLiteral("ChartReportSubType"));
        clsQdcr cr;
        ReportTextBox report;
        report.resize(800, 500);
        chartdisplays::show(cr, b.book.db.get(), *cursor, definitions.front(), records, nullptr, &report);
        QApplication::processEvents();
        std::printf("%ld %ld\n", before, peakResidentKiB());
        return 0;
    } catch (const CwlError &e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.description()));
        return 1;
    }
}
const bool registerAndReportPeakAdded = addChildMode("--cwl-register-peak-memory", &registerAndReportPeak);

void BM_RegisterPeakMemory(benchmark::State &state)
{
    const QString path = freshCopy(largeBookSize(), QStringLiteral("register-memory.cwl"));
    double before = 0;
    double after = 0;
    for (auto _ : state) {
        if (!childPeakMB(state, "--cwl-register-peak-memory", path, before, after))
            break;
    }
    state.counters["peak_rss_MB"] = after;
    state.counters["rss_before_open_MB"] = before;
}
BENCHMARK(BM_RegisterPeakMemory)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
