// The register of the largest account of the 100,000 book, on a real register pane (offscreen):
// opening it with all details shown, and bringing one row in step after a write. Each beside its
// floor: the register's rows read once with one raw query (for the one row, that row and the
// account's running balances, which every write moves). The first open of that register in a
// freshly started program, as a person opens it, beside the same rows read on a fresh connection.
// And the peak memory of a fresh program that opens the book, that register and one report.
#include "benchsupport.h"
#include "chartdisplays.h"

#include "bookcache.h"
#include "shell/cleanend.h"
#include "shell/currentaccount.h"
#include "shell/datafileopen.h"
#include "shell/frmmain.h"
#include "shell/globals.h"
#include "shell/startup.h"
#include "views/registerpane.h"

#include "qdfaccesskey.h"
#include "qdfschema.h"
#include "ui/grid.h"

#include <sqlcipher/sqlite3.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <cstdio>
#include <memory>

using namespace benchsupport;

namespace {

// What a register of the account needs from the file, read once: every column of its rows.
qint64 readRegisterFloor(sqlite3 *raw, qint32 account)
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
    return readEveryCell(rows);
}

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
    qint64 floorOpen() const { return readRegisterFloor(raw, account); }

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
        // The rows in view drawn, which writes their cells; the rest are written only when drawn.
        b.grid()->viewport()->repaint();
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
    b.grid()->fillPendingRows();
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

constexpr char kFirstOpenFlag[] = "--cwl-bench-register-first-open";

// Runs the event loop until the answer comes; false when it never does.
bool waitForAnswer(const AnswerAfterPaint &answer)
{
    // Far more than any step takes: a window that never paints fails instead of hanging.
    QTimer limit;
    limit.setSingleShot(true);
    QObject::connect(&limit, &QTimer::timeout, [] { QCoreApplication::exit(2); });
    limit.start(60000);
    return QCoreApplication::exec() == 0 && answer.answered();
}

// In a fresh child: the program started on the book as a person starts it, its home pane
// answering; then the largest account's register shown with every date (a choice kept from an
// earlier run) the way the Accounts pane shows it, through the window switch, timed to the
// first event answered after the register grid's first paint. Prints the wall and processor
// milliseconds of that open, the rows listed and the peak resident size in KiB.
int registerFirstOpen(const char *path)
{
    const QString book = QString::fromLocal8Bit(path);
    qint32 account = 0;
    {
        // Found before the program opens the book, on a connection of its own that is closed
        // again, so that finding it leaves none of the book's pages decrypted for the program.
        std::shared_ptr<db::Database> file = db::Database::Open(book, QByteArray(kQdfAccessKey), &QdfSchema());
        account = largestAccount(*file);
        file->Close();
    }
    std::unique_ptr<frmMain> window;
    {
        const AnswerAfterPaint home([](QWidget *widget) {
            auto *main = gdbQdf ? qobject_cast<frmMain *>(widget->window()) : nullptr;
            return main && main->pane(wtFinanceOfTheDay) && widget == main->pane(wtFinanceOfTheDay)->box();
        });
        window = StartProgram({QStringLiteral("cwl"), book});
        if (!window || !gdbQdf || !waitForAnswer(home)) {
            std::fprintf(stderr, "the book did not open and show its home pane\n");
            return 1;
        }
    }
    auto *pane = dynamic_cast<RegisterPane *>(window->pane(wtAccountRegister));
    if (!pane) {
        std::fprintf(stderr, "no register pane\n");
        return 1;
    }
    pane->SetTransactionViewDateRangeType(0, 2);
    Grid *grid = pane->msgAR(0);
    const AnswerAfterPaint shown([grid](QWidget *widget) { return widget == grid->viewport(); });
    const double cpu = processCpuSeconds();
    QElapsedTimer clock;
    clock.start();
    window->windowSwitch().GotoWindow(wtAccountRegister, Variant::fromLong(account), Variant::null(), Variant::null(),
                                      false);
    if (!waitForAnswer(shown)) {
        std::fprintf(stderr, "the register was never painted\n");
        return 1;
    }
    const double ms = static_cast<double>(clock.nsecsElapsed()) / 1e6;
    const double cpuMs = (processCpuSeconds() - cpu) * 1e3;
    // Then every row written at once, as a change of the rows' places would (rows not drawn are
    // otherwise never written).
    grid->fillPendingRows();
    const double allMs = static_cast<double>(clock.nsecsElapsed()) / 1e6;
    std::printf("%.3f %.3f %d %ld %.3f\n", ms, cpuMs, grid->Rows() - grid->FixedRows() - 1, peakResidentKiB(),
                allMs);
    std::fflush(stdout);
    frmMain::setEndProgram([] {});
    EndUnattended(*window);
    return 0;
}
const bool registerFirstOpenAdded = addChildMode(kFirstOpenFlag, &registerFirstOpen);

void BM_RegisterFirstOpen(benchmark::State &state)
{
    const QString book = cachedBook(largeBookSize());
    const QString path = workPath(QStringLiteral("register-first-open.cwl"));
    QTemporaryDir home(QDir::tempPath() + QStringLiteral("/cwl-bench-register-XXXXXX"));
    const QProcessEnvironment environment = programEnvironment(home.path());
    Comparison comparison;
    std::vector<double> cpu;
    std::vector<double> written;
    double rows = 0;
    double peakMB = 0;
    for (auto _ : state) {
        state.PauseTiming();
        copyBook(book, path);
        state.ResumeTiming();
        QStringList numbers;
        if (!childNumbers(state, kFirstOpenFlag, path, environment, numbers))
            break;
        const double operation = numbers.value(0).toDouble() / 1e3;
        cpu.push_back(numbers.value(1).toDouble());
        rows = numbers.value(2).toDouble();
        peakMB = std::max(peakMB, numbers.value(3).toDouble() / 1024.0);
        written.push_back(numbers.value(4).toDouble());
        // The same rows read on a connection of their own, as cold as the program's first read.
        std::shared_ptr<db::Database> file = db::Database::Open(path, QByteArray(kQdfAccessKey), &QdfSchema());
        const qint32 account = largestAccount(*file);
        file->Close();
        file = db::Database::Open(path, QByteArray(kQdfAccessKey), &QdfSchema());
        Stopwatch watch;
        watch.start();
        readRegisterFloor(file->handle(), account);
        comparison.add(operation, watch.stop());
        file->Close();
        state.SetIterationTime(operation);
    }
    comparison.report(state);
    std::sort(cpu.begin(), cpu.end());
    std::sort(written.begin(), written.end());
    state.counters["cpu_median_ms"] = cpu.empty() ? 0 : cpu[cpu.size() / 2];
    state.counters["all_rows_written_median_ms"] = written.empty() ? 0 : written[written.size() / 2];
    state.counters["rows_listed"] = rows;
    state.counters["peak_rss_MB"] = peakMB;
}
BENCHMARK(BM_RegisterFirstOpen)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

// In a fresh child: the book opened, the largest account's register shown, then one report (the
// first built-in definition) laid out; prints the peak resident KiB before the open and at the end.
int registerAndReportPeak(const char *path)
{
    const long before = peakResidentKiB();
    try {
        RegisterBook b{QString::fromLocal8Bit(path)};
        QuietMessages messages;
        b.pane->OpenAccountRegister(b.account);
        // The rows in view drawn, as a person sees them; the others are written only when drawn.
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
