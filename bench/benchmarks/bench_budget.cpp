// The budget pane's grid on the 100,000 book with a budget row for every category and
// sub-category: RefreshBudgetView by month with the sub-categories, on a real pane (offscreen),
// beside its floor: the budget rows and the category and sub-category names read once.
#include "benchsupport.h"

#include "budget/budgetview.h"
#include "shell/datafileopen.h"
#include "shell/globals.h"
#include "views/budgetpane.h"

#include "ui/grid.h"

#include <sqlcipher/sqlite3.h>

#include <QApplication>
#include <QWidget>

#include <memory>

using namespace benchsupport;

namespace {

// The constructor takes its steps in dependency order: globals are pointed at the working copy,
// the budget rows are filled in, and only then are the box, the pane and the view built, each on
// the one before. The benchmark then only has to call the view and floor().
class BudgetBookPane {
public:
    BudgetBookPane() : book(freshCopy(largeBookSize(), QStringLiteral("budget-refresh.cwl")))
    {
        raw = book.db->handle();
        gdbQdf = book.db;
        SetGlobalRecordsets(true);
        ReadPerFileConstants();
        strSubCategoryPrefixInList = Qdf().GetSubCategoryInfo(qdfSubCategoryPrefixInList).toString();
        // A row for every category and sub-category that has none yet.
        const QByteArray budget = QByteArray::number(lngCurrBudgetNumber);
        // The INSERT names no columns, so the SELECT must yield the table's columns in order:
        // budget, category, then twelve amounts. A category without a row gets 10000 rising to
        // 120000, 780000 in all. Categories of type 2 are left out, and NOT IN keeps rows the book
        // already has for this budget.
        rawExec(raw, ("INSERT INTO CategoryBudgetInfo SELECT " + budget +
                      ", CategoryNumber, 10000, 20000, 30000, 40000, 50000, 60000, 70000, 80000, 90000, 100000, "
                      "110000, 120000 FROM Category WHERE CategoryType<>2 AND CategoryNumber NOT IN "
                      "(SELECT CategoryNumber FROM CategoryBudgetInfo WHERE BudgetNumber=" + budget + ")")
                         .constData());
        // Unlike the insert above there is no type test, so sub-categories of type 2 categories
        // get a row too: twelve times 5000, 60000 in all.
        rawExec(raw, ("INSERT INTO SubCategoryBudgetInfo SELECT " + budget +
                      ", SubCategoryNumber, 5000, 5000, 5000, 5000, 5000, 5000, 5000, 5000, 5000, 5000, 5000, 5000 "
                      "FROM SubCategory WHERE SubCategoryNumber NOT IN "
                      "(SELECT SubCategoryNumber FROM SubCategoryBudgetInfo WHERE BudgetNumber=" + budget + ")")
                         .constData());
        lngBudgetViewType = 0;
        lngBudgetViewRangeType = 1;
        box = std::make_unique<QWidget>();
        box->resize(1200, 700);
        pane = std::make_unique<BudgetPane>(box.get());
        pane->SetUp();
        pane->msgBUD(0)->setGeometry(0, 0, 900, 600);
        view = std::make_unique<BudgetView>(*pane, BudgetView::Services{});
        box->show();
        // Delivers the events that show() queued, so that they do not fall into the first timed
        // refresh.
        QApplication::processEvents();
    }
    ~BudgetBookPane()
    {
        // The reverse of construction: the view was given the pane and the pane the box, so each
        // goes before what it stands on. The recordsets are released while gdbQdf still refers to
        // the database; book, being a member, goes after this body has run.
        view.reset();
        pane.reset();
        box.reset();
        ReleaseGlobalRecordsets();
        gdbQdf.reset();
    }

    // Goes straight to the SQLite handle, past the pane and the view. The budget tables are read
    // without a WHERE, so rows of other budgets count as well.
    qint64 floor() const
    {
        qint64 rows = 0;
        for (const char *sql : {"SELECT * FROM CategoryBudgetInfo", "SELECT * FROM SubCategoryBudgetInfo",
                                "SELECT CategoryNumber, CategoryType, CategoryName FROM Category",
                                "SELECT SubCategoryNumber, CategoryNumber, SubCategoryName FROM SubCategory"}) {
            RawStatement statement(raw, sql);
            rows += readEveryCell(statement);
        }
        return rows;
    }

    OpenBook book;
    // Borrowed from book.db, so usable only while book is open.
    sqlite3 *raw = nullptr;
    std::unique_ptr<QWidget> box;
    std::unique_ptr<BudgetPane> pane;
    std::unique_ptr<BudgetView> view;
};

void BM_BudgetRefreshByMonth(benchmark::State &state)
{
    BudgetBookPane b;
    QuietMessages messages;
    Comparison comparison;
    qint64 rows = 0;
    // Both halves run in each pass, but only the refresh is handed to SetIterationTime; the floor
    // reaches the results through comparison alone.
    for (auto _ : state) {
        Stopwatch watch;
        watch.start();
        b.view->RefreshBudgetView();
        const double operation = watch.stop();
        watch.start();
        rows = b.floor();
        const double floor = watch.stop();
        comparison.add(operation, floor);
        state.SetIterationTime(operation);
    }
    // Looked at once, after the loop: a message from any of the passes turns the whole run into an
    // error.
    if (!messages.texts().isEmpty())
        state.SkipWithError(qPrintable(messages.texts()));
    state.counters["rows_read"] = static_cast<double>(rows);
    state.counters["grid_rows"] = static_cast<double>(b.pane->msgBUD(0)->Rows());
    comparison.report(state);
}
BENCHMARK(BM_BudgetRefreshByMonth)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace
