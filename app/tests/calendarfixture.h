// A data file for the payment calendar and the pane on a box of its own, today 10 March 2024.
// Accounts: checking (balance 500), savings (1000), a credit card (-200) and a brokerage account
// whose cash account is the savings. Schedules:
// - monthly: a bill of 100 from checking to "Zeta", from 31 January 2024;
// - twice: a deposit of 33.3333 to savings from "alpha", twice a month from 1 March 2024;
// - weekly: a card charge of 20.005, weekly from 1 March 2024, expiring 20 March 2024;
// - once: a transfer of 30 from checking to savings, only once on 12 March 2024;
// - split: a bill of 100 from checking (no payee) with a food line of 70 and a transfer line of
//   30 to savings, monthly from 5 March 2024;
// - buy: a purchase of 130 in the brokerage account paid from savings, monthly from 20 March.
// The file is built once per test program and copied for each test.
#pragma once

#include "transactionfieldsfixture.h"

#include "calendar/paymentcalendar.h"
#include "calendar/schedule.h"
#include "shell/globals.h"
#include "views/paymentcalendarpane.h"
#include "shell/panelayout.h"

#include "db/database.h"
#include "db/recordset.h"
#include "ui/clock.h"
#include "ui/grid.h"
#include "ui/messageboxscript.h"
#include "ui/twips.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QWidget>

#include <map>
#include <memory>

namespace CalendarFile {
// Fixed keys that build() gives to the accounts. The enum is unscoped over qint32, so a name goes
// straight into a number parameter or Variant::fromLong without a cast.
enum Account : qint32 { Checking = 1, Savings = 2, Card = 3, Brokerage = 4 };
enum Payee : qint32 { Zeta = 1, Alpha = 2 };
}  // namespace CalendarFile

// One line of the due list as plain values, so that a test can compare the whole list with a
// literal one. The three texts are what the grid's cells show; the schedule, date and tick come
// from the calendar, which knows them per row.
struct DueRow {
    qint32 schedule = 0;
    QDate date;
    QString payee;
    QString account;
    QString amount;
    bool ticked = false;

    // Compares every field, the amount as shown text and not as a number, so an expected row must
    // spell the amount just as the grid formats it.
    bool operator==(const DueRow &) const = default;
};

namespace QTest {
// Lets QCOMPARE print a DueRow when a comparison fails. The specialization has to be declared
// before the first comparison that would use it.
template <>
inline char *toString(const DueRow &row)
{
    // QTest frees the returned text with delete[], hence qstrdup; the bytes behind qPrintable last
    // only to the end of this statement.
    return qstrdup(qPrintable(QStringLiteral("(%1 %2 %3 %4 %5 %6)")
                                  .arg(row.schedule)
                                  .arg(row.date.toString(Qt::ISODate), row.payee, row.account, row.amount)
                                  .arg(row.ticked)));
}
}  // namespace QTest

// Holds one open copy of the calendar file with a pane and calendar on it. A test calls setUp()
// first and tearDown() last; everything between them works on the global database, so two fixtures
// cannot be in use at once.
class CalendarFixture : public TransactionFieldsFixture {
public:
    // Record numbers of the schedules, by which tests name them. The last two are the lines of the
    // split bill and have no schedule of their own.
    qint32 monthly = 0, twice = 0, weekly = 0, once = 0, split = 0, buy = 0, splitFood = 0, splitTransfer = 0;

    void setUp()
    {
        Clock::setForTests(QDateTime(QDate(2024, 3, 10), QTime(9, 0)));
        // These globals outlive a test, so they are set again each time and a view chosen by one
        // test does not carry over to the next.
        lngPaymentCalendarLastYear = 2124;
        lngPaymentCalendarViewType = 0;
        FundOrderType = 0;
        // Static, so the folder and the kept file stay until the test program ends, while the
        // fixture objects come and go.
        static QTemporaryDir folder;
        static std::map<QString, qint32> built;
        const QString kept = folder.filePath(QStringLiteral("Calendar.cwl"));
        // An empty map means that the file is not built yet. The record numbers are kept along
        // with the file because later calls only open a copy and never run addTransaction, which
        // hands them out.
        if (built.empty()) {
            build();
            keepAsAndOpenCopy(kept);
            built = {{"monthly", monthly}, {"twice", twice}, {"weekly", weekly}, {"once", once},
                     {"split", split},     {"buy", buy},     {"food", splitFood}, {"transfer", splitTransfer}};
        } else {
            openCopy(kept);
        }
        // The keys must match those in the list above: operator[] on a missing key quietly gives
        // 0, which would then pass for a schedule number.
        monthly = built["monthly"];
        twice = built["twice"];
        weekly = built["weekly"];
        once = built["once"];
        split = built["split"];
        buy = built["buy"];
        splitFood = built["food"];
        splitTransfer = built["transfer"];
        // Made before the pane and released after it, so the script is there for the calendar's
        // whole life.
        boxes = std::make_unique<MessageBoxScript>();
        makePane();
    }

    // Takes things down in reverse: the calendar refers to the pane, the pane to its box, and all
    // of them to the file, which is therefore closed after them.
    void tearDown()
    {
        calendar.reset();
        pane.reset();
        box.reset();
        boxes.reset();
        close();
        Clock::reset();
    }

    void build()
    {
        using namespace CalendarFile;
        openNewFile();
        addAccount(Checking, qdfATChecking, QStringLiteral("Everyday"));
        addAccount(Savings, qdfATSavings, QStringLiteral("Reserve"));
        addAccount(Card, qdfATCreditCard, QStringLiteral("Visa"));
        addAccount(Brokerage, qdfATInvestment, QStringLiteral("Brokerage"));
        exec(QStringLiteral("INSERT INTO AssociatedAccountInfo (AccountNumber, AssociatedAccountNumber) VALUES (?, ?)"),
             {Variant::fromLong(Brokerage), Variant::fromLong(Savings)});
        // Opening and current balance get the same figure because the file holds only schedules,
        // no entered transactions. The brokerage account is left as addAccount makes it.
        for (auto [account, balance] : {std::pair{Checking, "500"}, {Savings, "1000"}, {Card, "-200"}})
            exec(QStringLiteral("UPDATE Account SET OpeningBalance=?, Balance=? WHERE AccountNumber=?"),
                 {Variant(money(balance)), Variant(money(balance)), Variant::fromLong(account)});
        addPayee(Zeta, QStringLiteral("Zeta"));
        addPayee(Alpha, QStringLiteral("alpha"));
        addCategory(1001, qdfCTExpense, QStringLiteral("Food"));
        addInvestment(700, 9, QStringLiteral("Acme"));
        // Each schedule takes two rows: a transaction record of this type, whose date is the next
        // due date, and a PaymentCalendar row with the frequency and last date. Hence each
        // addTransaction here is followed by schedule() with its number.
        const qint32 pc = qdfTRTPaymentCalendar;
        monthly = addTransaction({.type = qdfTTDecrease, .account = Checking, .recordType = pc,
                                  .date = QDate(2024, 1, 31), .payee = Zeta, .total = money("100")});
        // The year 9999 serves as the last date of a schedule that does not expire.
        schedule(monthly, qdfFTMonthly, QDate(9999, 12, 31));
        twice = addTransaction({.type = qdfTTIncrease, .account = Savings, .recordType = pc,
                                .date = QDate(2024, 3, 1), .payee = Alpha, .total = money("33.3333")});
        schedule(twice, qdfFTSemimonthly, QDate(9999, 12, 31));
        weekly = addTransaction({.type = qdfTTDecrease, .account = Card, .recordType = pc,
                                 .date = QDate(2024, 3, 1), .total = money("20.005")});
        schedule(weekly, qdfFTWeekly, QDate(2024, 3, 20));
        once = addTransaction({.type = qdfTTTransfer, .account = Checking, .recordType = pc,
                               .date = QDate(2024, 3, 12), .toOrFund = Savings, .total = money("30")});
        // The last due date equals the only date, 12 March.
        schedule(once, qdfFTOnlyOnce, QDate(2024, 3, 12));
        split = addTransaction({.type = qdfTTDecrease, .account = Checking, .recordType = pc,
                                .date = QDate(2024, 3, 5), .category = -32760, .total = money("100")});
        // The lines carry the split record type and the parent's account and date, and must add up
        // to its total: 70 + 30 = 100. Only the SplitTransactionInfo rows below tie them to the
        // parent, and only the parent gets a PaymentCalendar row.
        splitFood = addTransaction({.type = qdfTTDecrease, .account = Checking,
                                    .recordType = qdfTRTPaymentCalendarSplit, .date = QDate(2024, 3, 5),
                                    .category = 1001, .total = money("70")});
        splitTransfer = addTransaction({.type = qdfTTTransfer, .account = Checking,
                                        .recordType = qdfTRTPaymentCalendarSplit, .date = QDate(2024, 3, 5),
                                        .toOrFund = Savings, .total = money("30")});
        for (qint32 line : {splitFood, splitTransfer})
            exec(QStringLiteral("INSERT INTO SplitTransactionInfo (TransactionRecordNumber, "
                                "SplitTransactionRecordNumber) VALUES (?, ?)"),
                 {Variant::fromLong(split), Variant::fromLong(line)});
        schedule(split, qdfFTMonthly, QDate(9999, 12, 31));
        // The total agrees with quantity times price: 10 * 13 = 130.
        buy = addTransaction({.type = qdfTTBuy, .account = Brokerage, .item = 700, .recordType = pc,
                              .date = QDate(2024, 3, 20), .toOrFund = Savings, .quantity = 10, .price = 13,
                              .total = money("130")});
        schedule(buy, qdfFTMonthly, QDate(9999, 12, 31));
    }

    // Adds the PaymentCalendar row for an existing transaction record; n is stored as
    // FrequencyExtInfo.
    static void schedule(qint32 number, qint32 frequency, const QDate &last, qint32 n = 1)
    {
        exec(QStringLiteral("INSERT INTO PaymentCalendar (TransactionRecordNumber, FrequencyType, FrequencyExtInfo, "
                            "LastDueDate) VALUES (?, ?, ?, ?)"),
             {Variant::fromLong(number), Variant::fromLong(frequency), Variant::fromLong(n), Variant(last)});
    }

    // Writes the tick straight into the file. A calendar already on screen is not told of it.
    static void tick(qint32 number, const QDate &date)
    {
        exec(QStringLiteral("INSERT INTO CheckInfo (TransactionRecordNumber, TransactionDate) VALUES (?, ?)"),
             {Variant::fromLong(number), Variant(date)});
    }

    // The first field of the first row. Null comes back both when no row matches and when the
    // field itself is null, so a test cannot tell the two apart by this.
    static Variant value(const QString &sql, const db::Params &params = {})
    {
        std::unique_ptr<db::Recordset> rs = gdbQdf->OpenRecordset(sql, params);
        return rs->AtEOF() ? Variant::null() : rs->Fields(0);
    }

    // Suits queries that yield one row whatever the data, such as SELECT COUNT(*).
    static qint32 count(const QString &sql, const db::Params &params = {}) { return value(sql, params).toLong(); }

    // The ticks in the file as "schedule@yyyy-MM-dd", in key order.
    static QStringList ticks()
    {
        QStringList list;
        // The sort makes the list independent of the order in which the ticks were set.
        std::unique_ptr<db::Recordset> rs = gdbQdf->OpenRecordset(
            QStringLiteral("SELECT TransactionRecordNumber, TransactionDate FROM CheckInfo "
                           "ORDER BY TransactionRecordNumber, TransactionDate"));
        for (; !rs->AtEOF(); rs->MoveNext())
            list << QStringLiteral("%1@%2").arg(rs->Fields(0).toLong()).arg(rs->Fields(1).toDate().toString(Qt::ISODate));
        return list;
    }

    // A schedule's next due date is the date of its own transaction record: 31 January 2024 for
    // the monthly bill in a fresh file. An invalid date means that the record is gone.
    static QDate nextDue(qint32 schedule)
    {
        const Variant v = value(QStringLiteral("SELECT TransactionDate FROM TransactionRecord WHERE "
                                               "TransactionRecordNumber=?"),
                                {Variant::fromLong(schedule)});
        return v.isNull() ? QDate() : v.toDate();
    }

    // Every row of the tables the calendar writes, as text.
    static QString snapshot()
    {
        // Meant for comparing before and after on the same file. The rows come unsorted, so the
        // text is no good against a fixed expectation.
        QString text;
        for (const char *table : {"TransactionRecord", "SplitTransactionInfo", "PaymentCalendar", "CheckInfo"}) {
            std::unique_ptr<db::Recordset> rs =
                gdbQdf->OpenRecordset(QStringLiteral("SELECT * FROM ") + QString::fromLatin1(table));
            for (; !rs->AtEOF(); rs->MoveNext()) {
                for (int i = 0; i < rs->FieldCount(); ++i)
                    text += rs->Fields(i).debugString() + QLatin1Char('|');
                text += QLatin1Char('\n');
            }
        }
        return text;
    }

    // Can be called again within a test to show the calendar afresh from the same file. Grid
    // pointers taken earlier are then stale.
    void makePane()
    {
        // The old calendar and pane must go first, since assigning the new box below destroys the
        // one they stand on.
        calendar.reset();
        pane.reset();
        box = std::make_unique<QWidget>();
        box->resize(1100, 560);
        pane = std::make_unique<PaymentCalendarPane>(box.get());
        pane->SetUp();
        // The layout works in twips, so the box's pixel size is converted; the pane is placed
        // before the box is shown.
        pane->layoutBlock()->place(PaneWorkingSize(Twips::fromPixelsX(box->width()),
                                                   Twips::fromPixelsY(box->height()),
                                                   pane->layoutBlock()->minimumSize()));
        box->show();
        // Only the owner is set; the other services keep their defaults.
        PaymentCalendar::Services services;
        services.owner = box.get();
        calendar = std::make_unique<PaymentCalendar>(*pane, services);
        calendar->ShowPaymentCalendar();
    }

    // The grids belong to the pane, so these work only between makePane() and tearDown().
    Grid *dueList() const { return pane->msgPC(1); }
    Grid *forecastGrid() const { return pane->msgPC(3); }

    std::vector<DueRow> dueRows() const
    {
        std::vector<DueRow> rows;
        Grid *grid = dueList();
        // Starts past the heading rows. The values below follow the field order of DueRow, so a
        // change there must be made here too.
        for (int r = grid->FixedRows(); r < grid->Rows(); ++r)
            rows.push_back({calendar->dueRowSchedule(r), calendar->dueRowDate(r), grid->TextMatrix(r, dlcPayee),
                            grid->TextMatrix(r, dlcAccount), grid->TextMatrix(r, dlcAmount),
                            calendar->isDueRowTicked(r)});
        return rows;
    }

    // Both schedule and date are needed, as one schedule can be due several times: the weekly
    // charge falls on 1, 8 and 15 March before it expires on the 20th. Gives -1 when there is no
    // such row, which a caller must check before using it as a grid row.
    int rowOf(qint32 schedule, const QDate &date) const
    {
        for (int r = dueList()->FixedRows(); r < dueList()->Rows(); ++r) {
            if (calendar->dueRowSchedule(r) == schedule && calendar->dueRowDate(r) == date)
                return r;
        }
        return -1;
    }

    // The forecast as "account name|Low|before|after" rows, top to bottom.
    QStringList forecastRows() const
    {
        QStringList rows;
        Grid *grid = forecastGrid();
        for (int r = grid->FixedRows(); r < grid->Rows(); ++r)
            rows << QStringList{grid->TextMatrix(r, fcAccount), grid->TextMatrix(r, fcLow),
                                grid->TextMatrix(r, fcBefore), grid->TextMatrix(r, fcAfter)}
                        .join(QLatin1Char('|'));
        return rows;
    }

    // Declared in order of dependence: members are destroyed last to first, so even without
    // tearDown() the calendar goes before the pane and the pane before the box.
    std::unique_ptr<MessageBoxScript> boxes;
    std::unique_ptr<QWidget> box;
    std::unique_ptr<PaymentCalendarPane> pane;
    std::unique_ptr<PaymentCalendar> calendar;
};
