// The transaction dialog on a payment of the largest account of the 100,000 book (offscreen):
// its set-up (reading the record, filling the lists, laying the fields out), goal under 100 ms;
// and OK after the amount was changed, goal within 3 times the engine's own edit of that row,
// which is its floor.
#include "benchsupport.h"

#include "shell/datafileopen.h"
#include "shell/globals.h"
#include "transactiondialog/frmedittransaction.h"

#include "db/recordset.h"

#include <QApplication>
#include <QLineEdit>

using namespace benchsupport;

namespace {

// The using-declaration makes prepare publicly callable, so a benchmark can time the set-up on its
// own and then drive the dialog by direct calls.
class Dialog : public frmEditTransaction {
public:
    using frmEditTransaction::prepare;
};

// Points the program's global book and recordsets at a fresh copy for as long as it lives. The
// globals are shared, so only one may exist at a time.
class PaymentBook {
public:
    // The book is already open when the body runs, because members are initialised first. gdbQdf
    // then holds a second reference to the same database.
    explicit PaymentBook(const QString &name) : book(freshCopy(largeBookSize(), name))
    {
        gdbQdf = book.db;
        SetGlobalRecordsets(true);
        ReadPerFileConstants();
        FundOrderType = 0;
        // The account with the most categorised payments, so that the dialog shows its lists full.
        std::unique_ptr<db::Recordset> rs = book.db->OpenRecordset(
            QStringLiteral("SELECT TransactionRecordNumber, Total FROM TransactionRecord WHERE TransactionType=? AND "
                           "TransactionRecordType=0 AND CategoryNumber IS NOT NULL AND AccountNumber=("
                           "SELECT AccountNumber FROM TransactionRecord WHERE TransactionType=? AND "
                           "TransactionRecordType=0 AND CategoryNumber IS NOT NULL GROUP BY AccountNumber "
                           "ORDER BY COUNT(*) DESC, AccountNumber LIMIT 1) "
                           "ORDER BY TransactionDate LIMIT 1 OFFSET 100"),
            {Variant::fromLong(qdfTTDecrease), Variant::fromLong(qdfTTDecrease)});
        // OFFSET 100 skips the 100 earliest matching payments and takes the 101st. An account with
        // fewer than 101 gives no row, and payment stays 0.
        payment = rs->AtEOF() ? 0 : rs->Fields(0).toLong();
        total = rs->AtEOF() ? Currency() : rs->Fields(1).toCurrency();
    }
    // The body runs before the members are destroyed, so the global recordsets and the extra
    // reference go while the file is still open; OpenBook closes it afterwards.
    ~PaymentBook()
    {
        ReleaseGlobalRecordsets();
        gdbQdf.reset();
    }
    OpenBook book;
    qint32 payment = 0;
    Currency total;
};

// Every iteration builds a new dialog, so no prepare profits from lists an earlier one filled in
// the same object. Construction and dismissal stay outside the clock.
void BM_TransactionDialogSetUp(benchmark::State &state)
{
    PaymentBook b(QStringLiteral("dialog-setup.cwl"));
    QuietMessages messages;
    for (auto _ : state) {
        Dialog d;
        d.EditTransactionType = qdfMTRTEdit;
        d.TransactionRecordNumber = b.payment;
        Stopwatch watch;
        watch.start();
        const bool shown = d.prepare();
        state.SetIterationTime(watch.stop());
        if (!shown)
            state.SkipWithError("the payment was not shown");
        // SkipWithError does not leave the loop body, so the dialog is dismissed even after a
        // failed prepare.
        d.reject();
    }
    // Messages are answered by default and collected, so none blocks the run; a single one fails
    // the benchmark, since the timings then include a path that was not meant.
    if (!messages.texts().isEmpty())
        state.SkipWithError(qPrintable(messages.texts()));
}
BENCHMARK(BM_TransactionDialogSetUp)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_TransactionDialogOk(benchmark::State &state)
{
    PaymentBook b(QStringLiteral("dialog-ok.cwl"));
    QuietMessages messages;
    Comparison comparison;
    // Keeps the amounts changing: iteration 1 types 101.00 and the floor writes 201, iteration 2
    // types 102.00 and the floor writes 202. Over 20 iterations the ranges 101-120 and 201-220
    // never meet, so neither edit repeats the amount the other just wrote.
    int step = 0;
    for (auto _ : state) {
        Dialog d;
        d.EditTransactionType = qdfMTRTEdit;
        d.TransactionRecordNumber = b.payment;
        d.prepare();
        ++step;
        d.txtET(5)->setText(QString::number(100 + step) + QStringLiteral(".00"));
        Stopwatch watch;
        watch.start();
        d.cmdOK_Click();
        const double operation = watch.stop();
        // The floor: the engine's own edit of the row's amount.
        Variant number = Variant::fromLong(b.payment);
        // The clock restarts on the same row the dialog has just saved, so both edits concern the
        // same place in the register.
        watch.start();
        Qdf().ModifyTransactionRecordTableRecord(qdfMTRTEdit, gdbQdf.get(), grecTransactionRecord.get(), &number,
                                                 qdfTTNone, Variant::missing(), Variant::missing(), 255,
                                                 Variant::missing(), Variant::missing(), Variant::missing(),
                                                 Variant::missing(), Variant::missing(), Variant::missing(),
                                                 Variant::missing(), Variant::missing(), Variant::missing(),
                                                 Variant::missing(), qdfTFTNone, Variant::missing(),
                                                 Variant::missing(), Variant(Currency::fromLong(200 + step)),
                                                 Variant::missing(), Variant::missing(), 255, Variant::missing(),
                                                 Variant::missing(), FundOrderType);
        const double floor = watch.stop();
        comparison.add(operation, floor);
        state.SetIterationTime(operation);
        if (d.Cancel)
            state.SkipWithError("OK wrote nothing");
    }
    if (!messages.texts().isEmpty())
        state.SkipWithError(qPrintable(messages.texts()));
    comparison.report(state);
}
BENCHMARK(BM_TransactionDialogOk)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace
