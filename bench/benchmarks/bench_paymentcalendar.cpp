// The payment calendar on a copy of the 100,000 book (offscreen), today 31 December 2024: its own
// schedules some 120 months overdue, plus 200 mixed schedules (one daily, a year overdue), half
// of the listed occurrences ticked. Showing the pane (marks, due list, sort, forecast): goal under
// 300 ms and within 3 times its floor, reading the schedules, the ticks and the names once. A
// tick click: goal under 30 ms.
#include "benchsupport.h"

#include "calendar/paymentcalendar.h"
#include "shell/datafileopen.h"
#include "shell/globals.h"
#include "shell/panelayout.h"
#include "views/paymentcalendarpane.h"

#include "db/recordset.h"
#include "ui/clock.h"
#include "ui/grid.h"
#include "ui/twips.h"

#include <QApplication>
#include <QWidget>

using namespace benchsupport;

namespace {

class CalendarBook {
public:
    explicit CalendarBook(const QString &name) : book(freshCopy(largeBookSize(), name))
    {
        gdbQdf = book.db;
        SetGlobalRecordsets(true);
        ReadPerFileConstants();
        FundOrderType = 0;
        Clock::setForTests(QDateTime(QDate(2024, 12, 31), QTime(9, 0)));
        lngPaymentCalendarLastYear = 2124;
        lngPaymentCalendarViewType = 0;
        addSchedules();
        box.resize(1100, 700);
        pane = std::make_unique<PaymentCalendarPane>(&box);
        pane->SetUp();
        // Laid out as the window lays it out, so that the columns have their working widths.
        pane->layoutBlock()->place(PaneWorkingSize(Twips::fromPixelsX(box.width()), Twips::fromPixelsY(box.height()),
                                                   pane->layoutBlock()->minimumSize()));
        calendar = std::make_unique<PaymentCalendar>(*pane, PaymentCalendar::Services{});
        // Half of the listed occurrences ticked, then the pane shown fresh.
        calendar->ShowPaymentCalendar();
        Grid *due = pane->msgPC(1);
        db::Transaction unit;
        for (int row = 0; row < due->Rows(); row += 2)
            gdbQdf->Execute(QStringLiteral("INSERT INTO CheckInfo (TransactionRecordNumber, TransactionDate) "
                                           "VALUES (?, ?)"),
                            {Variant::fromLong(calendar->dueRowSchedule(row)), Variant(calendar->dueRowDate(row))});
        unit.commit();
    }
    ~CalendarBook()
    {
        calendar.reset();
        pane.reset();
        ReleaseGlobalRecordsets();
        gdbQdf.reset();
        Clock::reset();
    }

    void addSchedules()
    {
        const qint32 account = largestAccount(*book.db);
        db::Transaction unit;
        for (int i = 0; i < 200; ++i) {
            const qint32 type = i == 0 ? qdfFTDaily : (i % 12) + 1 == 1 ? qdfFTWeekly : (i % 12) + 1;
            const QDate next = i == 0 ? QDate(2023, 12, 31) : QDate(2024, 11, 1).addDays(i % 60);
            gdbQdf->Execute(
                QStringLiteral("INSERT INTO TransactionRecord (TransactionType, AccountNumber, TransactionRecordType, "
                               "TransactionDate, TransactionNumber, TransactionFlagType, Quantity, Price, Total) "
                               "VALUES (?, ?, 2, ?, '', 0, 0, 0, ?)"),
                {Variant::fromLong(i % 3 == 0 ? qdfTTIncrease : qdfTTDecrease), Variant::fromLong(account),
                 Variant(next), Variant(Currency::fromLong(10 + i))});
            std::unique_ptr<db::Recordset> last =
                gdbQdf->OpenRecordset(QStringLiteral("SELECT MAX(TransactionRecordNumber) FROM TransactionRecord"));
            gdbQdf->Execute(QStringLiteral("INSERT INTO PaymentCalendar (TransactionRecordNumber, FrequencyType, "
                                           "FrequencyExtInfo, LastDueDate) VALUES (?, ?, 1, ?)"),
                            {last->Fields(0), Variant::fromLong(type), Variant(QDate(9999, 12, 31))});
        }
        unit.commit();
    }

    // The floor: the schedules, the ticks and the names read once, every column the pane uses of
    // them, and the transfer lines of the ticked splits, which the forecast moves too.
    static void readOnce()
    {
        for (const char *sql :
             {"SELECT P.*, T.* FROM PaymentCalendar AS P INNER JOIN TransactionRecord AS T "
              "ON T.TransactionRecordNumber=P.TransactionRecordNumber",
              "SELECT * FROM CheckInfo", "SELECT PayeeNumber, PayeeName FROM Payee",
              "SELECT AccountNumber, AccountName, AccountType, Balance FROM Account",
              "SELECT T2.TransactionRecordNumber, T1.AccountNumber, T1.ToOrFundAccountNumber, T1.Total "
              "FROM TransactionRecord AS T1, SplitTransactionInfo AS T2 "
              "WHERE T1.TransactionRecordNumber=T2.SplitTransactionRecordNumber AND T1.TransactionType=12 "
              "AND T2.TransactionRecordNumber IN (SELECT TransactionRecordNumber FROM CheckInfo)"}) {
            std::unique_ptr<db::Recordset> rs = gdbQdf->OpenRecordset(QString::fromLatin1(sql));
            for (; !rs->AtEOF(); rs->MoveNext()) {
                for (int i = 0; i < rs->FieldCount(); ++i)
                    benchmark::DoNotOptimize(rs->Fields(i));
            }
        }
    }

    OpenBook book;
    QWidget box;
    std::unique_ptr<PaymentCalendarPane> pane;
    std::unique_ptr<PaymentCalendar> calendar;
};

void BM_ShowPaymentCalendar(benchmark::State &state)
{
    CalendarBook b(QStringLiteral("calendar-show.cwl"));
    QuietMessages messages;
    Comparison comparison;
    for (auto _ : state) {
        Stopwatch watch;
        watch.start();
        b.calendar->ShowPaymentCalendar();
        const double operation = watch.stop();
        watch.start();
        CalendarBook::readOnce();
        comparison.add(operation, watch.stop());
        state.SetIterationTime(operation);
    }
    state.counters["rows"] = b.pane->msgPC(1)->Rows();
    if (!messages.texts().isEmpty())
        state.SkipWithError(qPrintable(messages.texts()));
    comparison.report(state);
}
BENCHMARK(BM_ShowPaymentCalendar)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_PaymentCalendarTick(benchmark::State &state)
{
    CalendarBook b(QStringLiteral("calendar-tick.cwl"));
    QuietMessages messages;
    for (auto _ : state) {
        Stopwatch watch;
        watch.start();
        b.calendar->ToggleTick(1);
        state.SetIterationTime(watch.stop());
    }
    if (!messages.texts().isEmpty())
        state.SkipWithError(qPrintable(messages.texts()));
}
BENCHMARK(BM_PaymentCalendarTick)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace
