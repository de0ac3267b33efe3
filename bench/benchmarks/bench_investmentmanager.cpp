// The investment manager pane on the 100,000 book (offscreen): showing it in the investment
// accounts view and in the investments view, each beside its floor, the rows it must read once
// (the investment transactions, the latest prices and the accounts' balances).
#include "benchsupport.h"

#include "investments/investmentmanager.h"
#include "shell/datafileopen.h"
#include "shell/globals.h"

#include "ui/grid.h"

#include <sqlcipher/sqlite3.h>

#include <QApplication>
#include <QWidget>

#include <memory>

using namespace benchsupport;

namespace {

// Holds one pane over one open copy of the book for a whole benchmark, so the setup below stays
// outside the timed part.
class InvestmentBook {
public:
    explicit InvestmentBook(const QString &name) : book(freshCopy(largeBookSize(), name))
    {
        raw = book.db->handle();
        // The program's global shares ownership of the book's database, which is why the
        // destructor has to reset it as well.
        gdbQdf = book.db;
        SetGlobalRecordsets(true);
        ReadPerFileConstants();
        box = std::make_unique<QWidget>();
        box->resize(1200, 700);
        pane = std::make_unique<InvestmentManager>(box.get());
        pane->SetUp();
        pane->msgIM(1)->setGeometry(8, 60, 600, 500);
        box->show();
        // Handles the events that showing the box queued, so that the first timed pass doesn't pay
        // for them.
        QApplication::processEvents();
    }
    // Undoes the setup backwards: the pane goes before the box it was built on, and the recordsets
    // before the global database pointer. The book itself closes later, when its member is
    // destroyed.
    ~InvestmentBook()
    {
        pane.reset();
        box.reset();
        ReleaseGlobalRecordsets();
        gdbQdf.reset();
    }

    // The investment transactions, the latest prices and the balances, each read once.
    qint64 floor() const
    {
        // Counts the transactions alone; prices and balances are read for their time but don't
        // enter rows_read.
        qint64 count = 0;
        RawStatement trades(raw, "SELECT AccountNumber, AccountItemNumber, TransactionType, Quantity FROM "
                                 "TransactionRecord WHERE AccountItemNumber IS NOT NULL AND "
                                 "TransactionRecordType IN (0, 4)");
        while (trades.step()) {
            // A value is taken from each row and kept from the optimizer, so the floor pays for
            // decoding cells and not just for stepping.
            benchmark::DoNotOptimize(trades.real(3));
            ++count;
        }
        RawStatement prices(raw, "SELECT AccountItemNumber, LatestPrice FROM LatestPriceInfo");
        while (prices.step())
            benchmark::DoNotOptimize(prices.real(1));
        RawStatement balances(raw, "SELECT AccountNumber, AccountType, AccountName, Balance FROM Account");
        while (balances.step())
            benchmark::DoNotOptimize(balances.integer(3));
        return count;
    }

    OpenBook book;
    // Borrowed from book.db, so it is valid only while that database is open.
    sqlite3 *raw = nullptr;
    std::unique_ptr<QWidget> box;
    std::unique_ptr<InvestmentManager> pane;
};

void showView(benchmark::State &state, qint32 view, const char *file)
{
    InvestmentBook b(QString::fromLatin1(file));
    QuietMessages messages;
    Comparison comparison;
    qint64 rows = 0;
    for (auto _ : state) {
        // ShowInvestmentManager takes no argument; the view is handed over through this global
        // before the watch starts.
        lngInvestmentViewType = view;
        Stopwatch watch;
        watch.start();
        b.pane->ShowInvestmentManager();
        const double operation = watch.stop();
        watch.start();
        rows = b.floor();
        const double floor = watch.stop();
        comparison.add(operation, floor);
        state.SetIterationTime(operation);
    }
    // A message raised while the pane was shown turns the run into an error instead of a plausible
    // timing.
    if (!messages.texts().isEmpty())
        state.SkipWithError(qPrintable(messages.texts()));
    state.counters["rows_read"] = static_cast<double>(rows);
    state.counters["rows_listed"] = static_cast<double>(b.pane->msgIM(1)->Rows());
    comparison.report(state);
}

void BM_InvestmentManagerAccounts(benchmark::State &state) { showView(state, 0, "investments-accounts.cwl"); }
BENCHMARK(BM_InvestmentManagerAccounts)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_InvestmentManagerInvestments(benchmark::State &state) { showView(state, 1, "investments-items.cwl"); }
BENCHMARK(BM_InvestmentManagerInvestments)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace
