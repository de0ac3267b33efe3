// The payee with the most transactions and the largest category of the 100,000 book, shown in
// their detail panes (offscreen): title, fields, the sorted and fitted transaction list with its
// total, the sub-list and the chart. Each beside its floor: the rows the list shows, with the
// names of their cells and what decides their signs and split parents, read once with one raw
// query.
#include "benchsupport.h"

#include "details/detailchart.h"
#include "details/detailspane.h"
#include "shell/datafileopen.h"
#include "shell/globals.h"

#include "ui/grid.h"

#include <sqlcipher/sqlite3.h>

#include <QApplication>
#include <QWidget>

#include <memory>

using namespace benchsupport;

namespace {

class DetailsBook {
public:
    explicit DetailsBook(const QString &name) : book(freshCopy(largeBookSize(), name))
    {
        raw = book.db->handle();
        gdbQdf = book.db;
        SetGlobalRecordsets(true);
        ReadPerFileConstants();
        FundOrderType = 0;
        // The chart is another matter: nothing drawn.
        SetDetailChartDrawer([](qint32, ChartControl *, const Variant &, const Variant &) {});
        box = std::make_unique<QWidget>();
        box->resize(1200, 700);
        box->show();
        QApplication::processEvents();
    }
    ~DetailsBook()
    {
        pane.reset();
        box.reset();
        SetDetailChartDrawer({});
        ReleaseGlobalRecordsets();
        gdbQdf.reset();
    }

    template <class T>
    T &make()
    {
        pane.reset();
        auto made = std::make_unique<T>(box.get());
        T &r = *made;
        made->SetUp();
        const PaneLayoutBlock *block = r.layoutBlock();
        block->place(PaneWorkingSize(18000, 10000, block->minimumSize()));
        pane = std::move(made);
        return r;
    }

    qint64 most(const char *sql) const
    {
        RawStatement top(raw, sql);
        return top.step() ? top.integer(0) : 0;
    }

    // The rows of the list with what their cells show, read once: sql selects them for the
    // entry numbered ?.
    qint64 floor(const char *sql, qint64 number) const
    {
        RawStatement rows(raw, sql);
        rows.bind(1, number);
        return readEveryCell(rows);
    }

    OpenBook book;
    sqlite3 *raw = nullptr;
    std::unique_ptr<QWidget> box;
    std::unique_ptr<DetailsPane> pane;
};

template <class Pane>
void showLargest(benchmark::State &state, const char *name, const char *largest, const char *floorSql,
                 WindowParameters (*para)(qint64))
{
    DetailsBook b(QString::fromLatin1(name));
    QuietMessages messages;
    const qint64 number = b.most(largest);
    Pane &pane = b.make<Pane>();
    Comparison comparison;
    qint64 rows = 0;
    for (auto _ : state) {
        Stopwatch watch;
        watch.start();
        pane.show(para(number));
        const double operation = watch.stop();
        watch.start();
        rows = b.floor(floorSql, number);
        const double floor = watch.stop();
        comparison.add(operation, floor);
        state.SetIterationTime(operation);
    }
    if (!messages.texts().isEmpty())
        state.SkipWithError(qPrintable(messages.texts()));
    state.counters["rows_read"] = static_cast<double>(rows);
    state.counters["rows_listed"] = static_cast<double>(pane.transactionGrid()->Rows());
    comparison.report(state);
}

void BM_PayeeDetailsLargest(benchmark::State &state)
{
    showLargest<PayeeDetailsPane>(
        state, "details-payee.cwl",
        "SELECT PayeeNumber FROM TransactionRecord WHERE PayeeNumber IS NOT NULL AND TransactionRecordType IN (0, 1) "
        "GROUP BY PayeeNumber ORDER BY COUNT(*) DESC LIMIT 1",
        // Its rows, each with its category and sub-category names and what decides its sign: its
        // account's type and the type of the account it moves money to or from.
        "SELECT T.TransactionRecordNumber, T.TransactionRecordType, T.TransactionNumber, T.TransactionDate, "
        "T.Total, T.TransactionType, A.AccountType, F.AccountType, C.CategoryName, S.SubCategoryName, "
        "S.CategoryNumber, T.CategoryNumber FROM TransactionRecord AS T "
        "LEFT JOIN Account AS A ON A.AccountNumber = T.AccountNumber "
        "LEFT JOIN Account AS F ON F.AccountNumber = T.ToOrFundAccountNumber "
        "LEFT JOIN Category AS C ON C.CategoryNumber = T.CategoryNumber "
        "LEFT JOIN SubCategory AS S ON S.SubCategoryNumber = T.SubCategoryNumber "
        "WHERE T.TransactionRecordType IN (0, 1) AND T.PayeeNumber = ?",
        [](qint64 n) { return WindowParameters{Variant::fromLong(static_cast<qint32>(n))}; });
}
BENCHMARK(BM_PayeeDetailsLargest)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_CategoryDetailsLargest(benchmark::State &state)
{
    showLargest<CategoryDetailsPane>(
        state, "details-category.cwl",
        "SELECT T.CategoryNumber FROM TransactionRecord AS T JOIN Category AS C ON C.CategoryNumber = T.CategoryNumber "
        "WHERE C.CategoryType <> 2 AND T.TransactionRecordType IN (0, 1, 4, 5) GROUP BY T.CategoryNumber "
        "ORDER BY COUNT(*) DESC LIMIT 1",
        // Its rows and split lines, each with its payee's name, its account's type (the sign) and
        // a split line's parent.
        "SELECT T.TransactionRecordNumber, T.TransactionRecordType, T.TransactionNumber, T.TransactionDate, "
        "T.Total, T.TransactionType, A.AccountType, P.PayeeName, SI.TransactionRecordNumber "
        "FROM TransactionRecord AS T LEFT JOIN Account AS A ON A.AccountNumber = T.AccountNumber "
        "LEFT JOIN Payee AS P ON P.PayeeNumber = T.PayeeNumber "
        "LEFT JOIN SplitTransactionInfo AS SI ON SI.SplitTransactionRecordNumber = T.TransactionRecordNumber "
        "WHERE T.TransactionRecordType IN (0, 1, 4, 5) AND T.CategoryNumber = ?",
        [](qint64 n) { return WindowParameters{Variant::fromLong(static_cast<qint32>(n)), Variant::null()}; });
}
BENCHMARK(BM_CategoryDetailsLargest)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace
