// The payees and categories pane on the 100,000 book (offscreen): showing the payee list and the
// category list with their subcategories and last activity, each beside its floor: the list's
// rows read once with raw queries, the last activity of all of them by one grouped pass over the
// transactions.
#include "benchsupport.h"

#include "payees/pacpane.h"
#include "shell/datafileopen.h"
#include "shell/globals.h"
#include "shell/panelayout.h"

#include "ui/grid.h"
#include "ui/twipsgeometry.h"

#include <sqlcipher/sqlite3.h>

#include <QApplication>
#include <QWidget>

#include <memory>

using namespace benchsupport;

namespace {

// Puts a private copy of the large book in place as the program's current file, with a shown pane
// on it. The process globals it sets allow one such object at a time.
class PACBook {
public:
    explicit PACBook(const QString &name) : book(freshCopy(largeBookSize(), name))
    {
        raw = book.db->handle();
        // The book becomes current before the recordsets and constants are set up; the destructor
        // undoes these steps in reverse.
        gdbQdf = book.db;
        SetGlobalRecordsets(true);
        ReadPerFileConstants();
        strSubCategoryPrefixInList = Qdf().GetSubCategoryInfo(qdfSubCategoryPrefixInList).toString();
        box = std::make_unique<QWidget>();
        box->resize(900, 600);
        pane = std::make_unique<PACPane>(box.get(), nullptr);
        pane->SetUp();
        pane->layoutBlock()->place({13500, 9000, 5940, 2925});
        box->show();
        // Events queued by the first show run here, outside the timed loop.
        QApplication::processEvents();
    }
    ~PACBook()
    {
        // The pane goes before the box it was built on, and both before the recordsets and the
        // current file. The book member, declared first, is destroyed last.
        pane.reset();
        box.reset();
        ReleaseGlobalRecordsets();
        gdbQdf.reset();
    }

    // Adds to the caller's count without resetting it, so several queries can share one total.
    void readAll(const char *sql, qint64 &rows) const
    {
        RawStatement statement(raw, sql);
        const int columns = sqlite3_column_count(statement.handle());
        while (statement.step()) {
            // Asking for text makes SQLite fetch and convert each cell, a cost that stepping alone
            // would leave out.
            for (int c = 0; c < columns; ++c)
                benchmark::DoNotOptimize(sqlite3_column_text(statement.handle(), c));
            ++rows;
        }
    }

    qint64 floorPayees() const
    {
        qint64 rows = 0;
        readAll("SELECT PayeeNumber, PayeeName, PhoneNumber, Accounts FROM Payee ORDER BY PayeeName", rows);
        qint64 activity = 0;
        // NOT INDEXED keeps SQLite from using an index, so the dates come from one pass over the
        // table. The groups are counted apart and left out of the result.
        readAll("SELECT PayeeNumber, MAX(TransactionDate) FROM TransactionRecord NOT INDEXED "
                "WHERE TransactionRecordType IN (0, 1) GROUP BY PayeeNumber",
                activity);
        return rows;
    }

    qint64 floorCategories() const
    {
        qint64 rows = 0;
        readAll("SELECT CategoryNumber, CategoryName, CategoryType FROM Category WHERE CategoryType IN (0, 1) "
                "ORDER BY CategoryName",
                rows);
        // Counts into the same total: 20 categories and 100 subcategories return 120.
        readAll("SELECT SubCategoryNumber, CategoryNumber, SubCategoryName FROM SubCategory", rows);
        qint64 activity = 0;
        readAll("SELECT CategoryNumber, SubCategoryNumber, MAX(TransactionDate) FROM TransactionRecord NOT INDEXED "
                "WHERE TransactionRecordType IN (0, 1, 4, 5) GROUP BY CategoryNumber, SubCategoryNumber",
                activity);
        return rows;
    }

    OpenBook book;
    sqlite3 *raw = nullptr;
    std::unique_ptr<QWidget> box;
    std::unique_ptr<PACPane> pane;
};

// Times show and then floor in every iteration, but reports only the show as the iteration's time;
// the floor goes to the comparison alone.
template <class Show, class Floor>
void run(benchmark::State &state, PACBook &b, Show show, Floor floor)
{
    QuietMessages messages;
    Comparison comparison;
    qint64 rows = 0;
    for (auto _ : state) {
        Stopwatch watch;
        watch.start();
        show();
        const double operation = watch.stop();
        watch.start();
        rows = floor();
        const double floorTime = watch.stop();
        comparison.add(operation, floorTime);
        state.SetIterationTime(operation);
    }
    // A message collected during the loop turns the run into an error, so a failed show cannot
    // pass as a fast one.
    if (!messages.texts().isEmpty())
        state.SkipWithError(qPrintable(messages.texts()));
    state.counters["rows_read"] = static_cast<double>(rows);
    state.counters["rows_listed"] = static_cast<double>(b.pane->msgPAC(1)->Rows());
    comparison.report(state);
}

void BM_PACShowPayees(benchmark::State &state)
{
    PACBook b(QStringLiteral("pac-payees.cwl"));
    // Set after the book is built, so that nothing its constructor runs can overwrite the choice
    // of view.
    lngPayeesAndCategoriesType = 0;
    lngPayeeViewType = 3;
    run(state, b, [&] { b.pane->ShowPACType(0, 1); }, [&] { return b.floorPayees(); });
}
BENCHMARK(BM_PACShowPayees)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_PACShowCategories(benchmark::State &state)
{
    PACBook b(QStringLiteral("pac-categories.cwl"));
    lngPayeesAndCategoriesType = 1;
    lngCategoryViewType = 1;
    run(state, b, [&] { b.pane->ShowPACType(1, 1); }, [&] { return b.floorCategories(); });
}
BENCHMARK(BM_PACShowCategories)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace
