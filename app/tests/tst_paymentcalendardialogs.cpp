// The payment calendar's two dialogs: Add to Payment Calendar (its proposals, the copy of a
// transaction and its lines, all or nothing, a full disk named) and New Scheduled Transaction (the
// hand-over to the transaction dialog).
#include "calendarfixture.h"
#include "diskfullcheck.h"
#include "layoutchecks.h"
#include "testpictures.h"

#include "calendar/frmaddtopaymentcalendar.h"
#include "calendar/frmnewpaymentcalendartransaction.h"
#include "calendar/paymentcalendardialogs.h"

#include "clsqdf.h"
#include "register/datevalidator.h"
#include "db/database.h"
#include "ui/changedflag.h"
#include "ui/modaldialogs.h"
#include "ui/picklist.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace {

// Drives the two payment calendar dialogs against a small database that is rebuilt for each test,
// then checks both what the boxes show and what reaches the tables. Each test sets a dialog's
// public fields, calls prepare to fill it, acts on its controls or calls the button handler, and
// reads the result from the dialog and by SQL. The thin subclasses here exist to let the tests
// call prepare directly. Message boxes are answered by a script held by the fixture, and the
// transaction dialog is replaced by a lambda, so nothing waits for a person.
class AddUnderTest : public frmAddToPaymentCalendar {
public:
    using frmAddToPaymentCalendar::prepare;
};

// Re-exports prepare so a test can fill the dialog and inspect it without running it as a modal
// dialog.
class NewUnderTest : public frmNewPaymentCalendarTransaction {
public:
    using frmNewPaymentCalendarTransaction::prepare;
};

// Selects the row whose item data equals the given type, as a person would. The changed flag is
// set before the index moves, so anything the move triggers already finds it set. If no row
// matches, the selection stays as it was and the caller's next comparison has to show it.
void choose(PickList *combo, qint32 type)
{
    for (int i = 0; i < combo->ListCount(); ++i) {
        if (combo->ItemData(i) == type) {
            ChangedFlag::of(combo)->set();
            combo->setListIndex(i);
            return;
        }
    }
}

}  // namespace

// QObject has to be the first base because moc requires it. Qt Test runs the private slots as
// tests, except init, cleanup and the _data function, which it calls around them.
class TestPaymentCalendarDialogs : public QObject, public CalendarFixture {
    Q_OBJECT
private slots:
    void init()
    {
        setUp();
        using namespace CalendarFile;
        // The last day of January makes the monthly proposal meet a shorter month. The number 77
        // and the reconciled flag are there so the copy test can see that neither is carried over.
        deposit = addTransaction({.type = qdfTTIncrease, .account = Checking, .date = QDate(2024, 1, 31),
                                  .number = "77", .payee = Alpha, .flag = qdfTFTReconciled, .total = money("12.5")});
        splitSource = addTransaction({.type = qdfTTDecrease, .account = Checking, .date = QDate(2024, 2, 10),
                                      .category = -32760, .total = money("90")});
        // The three lines add up to the parent's total: 40 + 30 + 20 = 90.
        for (const char *amount : {"40", "30", "20"}) {
            const qint32 line = addTransaction({.type = qdfTTDecrease, .account = Checking,
                                                .recordType = qdfTRTSplit, .date = QDate(2024, 2, 10),
                                                .category = 1001, .total = money(amount)});
            // This row ties a line to its parent; the line's own record does not name the parent
            // here.
            exec(QStringLiteral("INSERT INTO SplitTransactionInfo (TransactionRecordNumber, "
                                "SplitTransactionRecordNumber) VALUES (?, ?)"),
                 {Variant::fromLong(splitSource), Variant::fromLong(line)});
        }
        sell = addTransaction({.type = qdfTTSell, .account = Brokerage, .item = 700, .date = QDate(2024, 2, 1),
                               .toOrFund = Savings, .quantity = 1, .price = 10, .total = money("10")});
    }
    void cleanup()
    {
        // Zero turns the failing-write hook off, so a count left armed cannot reach tearDown or
        // the next test.
        db::TestHooks::failWriteAt(0);
        tearDown();
    }

    void proposesNextDueDateByFrequency();
    void typedNextDueDateIsKept();
    void copiesTheTransactionAsASchedule();
    void copiesThreeSplitLines();
    void anyFailedWriteLeavesNothing();
    void aFullDiskIsNamedAndLeavesNothing();
    void aBadDateIsToldOnceHoweverTheBoxIsLeft_data();
    void aBadDateIsToldOnceHoweverTheBoxIsLeft();
    void sellClosesAtOnce();
    void newScheduledTransactionHandsOver();
    void registeredWithTheSeam();

private:
    // Record numbers of the source transactions, filled again by init before each test and each
    // data row.
    qint32 deposit = 0, splitSource = 0, sell = 0;
};

void TestPaymentCalendarDialogs::proposesNextDueDateByFrequency()
{
    AddUnderTest dialog;
    dialog.TransactionRecordNumber = deposit;
    QVERIFY(dialog.prepare());
    QCOMPARE(dialog.cboFrequencyType->currentText(), QStringLiteral("Monthly"));
    // One month after 31 January 2024 is cut to the last day of February, the 29th in a leap year.
    QCOMPARE(dialog.txtNextDueDate->text(), QStringLiteral("2/29/2024"));
    QCOMPARE(dialog.txtFrequencyExtInfo->text(), QStringLiteral("1"));
    choose(dialog.cboFrequencyType, qdfFTOnlyOnce);
    // A single occurrence is proposed for the day after the transaction: 31 January gives 1
    // February.
    QCOMPARE(dialog.txtNextDueDate->text(), QStringLiteral("2/1/2024"));
    QVERIFY(!dialog.txtLastDueDate->isEnabled());
    choose(dialog.cboFrequencyType, qdfFTWeekly);
    // The week is counted from the transaction's date, 31 January + 7 = 7 February. Counting from
    // the previous proposal would give 8 February.
    QCOMPARE(dialog.txtNextDueDate->text(), QStringLiteral("2/7/2024"));
    QVERIFY(dialog.txtLastDueDate->isEnabled());
}

void TestPaymentCalendarDialogs::typedNextDueDateIsKept()
{
    AddUnderTest dialog;
    dialog.TransactionRecordNumber = deposit;
    QVERIFY(dialog.prepare());
    dialog.txtNextDueDate->setText(QStringLiteral("3/3/2024"));
    // QLineEdit does not report setText as a user edit, so the flag that marks the box as typed in
    // is set by hand. With it set, the new frequency must leave the date alone.
    ChangedFlag::of(dialog.txtNextDueDate)->set();
    choose(dialog.cboFrequencyType, qdfFTAnnually);
    QCOMPARE(dialog.txtNextDueDate->text(), QStringLiteral("3/3/2024"));
}

void TestPaymentCalendarDialogs::copiesTheTransactionAsASchedule()
{
    AddUnderTest dialog;
    dialog.TransactionRecordNumber = deposit;
    QVERIFY(dialog.prepare());
    dialog.cmdOK_Click();
    QVERIFY(dialog.Success);
    const qint32 schedule = dialog.NewTransactionRecordNumber;
    const Variant number = Variant::fromLong(schedule);
    QCOMPARE(value(QStringLiteral("SELECT TransactionRecordType FROM TransactionRecord WHERE TransactionRecordNumber=?"),
                   {number}).toLong(),
             qint32(qdfTRTPaymentCalendar));
    // The proposal that prepare put in the box is stored untouched as the schedule's next due
    // date.
    QCOMPARE(nextDue(schedule), QDate(2024, 2, 29));
    QCOMPARE(value(QStringLiteral("SELECT TransactionNumber FROM TransactionRecord WHERE TransactionRecordNumber=?"),
                   {number}).toString(),
             QString());
    QCOMPARE(value(QStringLiteral("SELECT TransactionFlagType FROM TransactionRecord WHERE TransactionRecordNumber=?"),
                   {number}).toLong(),
             qint32(qdfTFTUnreconciled));
    QCOMPARE(value(QStringLiteral("SELECT Total FROM TransactionRecord WHERE TransactionRecordNumber=?"), {number})
                 .toCurrency(),
             money("12.5"));
    QCOMPARE(value(QStringLiteral("SELECT FrequencyType FROM PaymentCalendar WHERE TransactionRecordNumber=?"), {number})
                 .toLong(),
             qint32(qdfFTMonthly));
    // An expiration date left as prepare set it is stored as the last day of year 9999, meaning no
    // end.
    QCOMPARE(value(QStringLiteral("SELECT LastDueDate FROM PaymentCalendar WHERE TransactionRecordNumber=?"), {number})
                 .toDate(),
             QDate(9999, 12, 31));
}

void TestPaymentCalendarDialogs::copiesThreeSplitLines()
{
    AddUnderTest dialog;
    dialog.TransactionRecordNumber = splitSource;
    QVERIFY(dialog.prepare());
    dialog.cmdOK_Click();
    QVERIFY(dialog.Success);
    const Variant schedule = Variant::fromLong(dialog.NewTransactionRecordNumber);
    // Counts the lines linked to the new schedule, not to the source. Each must have the
    // calendar's split type and the schedule's due date, one month after 10 February, rather than
    // the source line's date.
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM SplitTransactionInfo AS S INNER JOIN TransactionRecord AS T "
                                  "ON T.TransactionRecordNumber=S.SplitTransactionRecordNumber "
                                  "WHERE S.TransactionRecordNumber=? AND T.TransactionRecordType=? "
                                  "AND T.TransactionDate=?"),
                   {schedule, Variant::fromLong(qdfTRTPaymentCalendarSplit), Variant(QDate(2024, 3, 10))}),
             3);
}

void TestPaymentCalendarDialogs::anyFailedWriteLeavesNothing()
{
    // Each write of the copy fails in turn: the file stays as it was and nothing counts as done.
    const QString before = snapshot();
    bool succeeded = false;
    // Moves the failure one write further on each pass until it lies beyond the last write and the
    // save goes through. If a save made five writes, passes 1 to 5 would fail and pass 6 would
    // succeed. The limit of 60 keeps the loop finite.
    for (int k = 1; k < 60 && !succeeded; ++k) {
        AddUnderTest dialog;
        dialog.TransactionRecordNumber = splitSource;
        QVERIFY(dialog.prepare());
        // Armed only after prepare, so the count starts with the writes made by OK.
        db::TestHooks::failWriteAt(k);
        // The old script is destroyed before the new one is built; assignment alone would have
        // both alive for a moment.
        boxes.reset();
        boxes = std::make_unique<MessageBoxScript>();
        dialog.cmdOK_Click();
        db::TestHooks::failWriteAt(0);
        succeeded = dialog.Success;
        if (!succeeded) {
            QCOMPARE(snapshot(), before);
            QCOMPARE(boxes->lastText(), QStringLiteral("Cannot save the transaction. Please contact us."));
            // With k at 1 not even the first write succeeded, so no new record number may be
            // reported. Later passes are not held to this.
            QVERIFY(k > 1 || dialog.NewTransactionRecordNumber == 0);
        }
    }
    // Proves the loop ended by passing every write, not by reaching its limit.
    QVERIFY(succeeded);
}

void TestPaymentCalendarDialogs::aFullDiskIsNamedAndLeavesNothing()
{
    const QStringList before = DiskFullCheck::fileContents();
    AddUnderTest dialog;
    dialog.TransactionRecordNumber = splitSource;
    QVERIFY(dialog.prepare());
    boxes.reset();
    boxes = std::make_unique<MessageBoxScript>();
    {
        // The full disk lasts only for this block, so it is over before the checks below read the
        // files.
        DiskFullCheck::FullDisk full;
        dialog.cmdOK_Click();
    }
    QVERIFY(!dialog.Success);
    QCOMPARE(boxes->lastText(), DiskFullCheck::message(QStringLiteral("Cannot save the transaction.")));
    QCOMPARE(DiskFullCheck::fileContents(), before);
}

void TestPaymentCalendarDialogs::aBadDateIsToldOnceHoweverTheBoxIsLeft_data()
{
    QTest::addColumn<bool>("expiration");  // the expiration box, else the next due date
    QTest::addColumn<QString>("way");
    QTest::newRow("next due date, Enter") << false << QStringLiteral("enter");
    QTest::newRow("next due date, click on OK") << false << QStringLiteral("click");
    QTest::newRow("next due date, Tab") << false << QStringLiteral("tab");
    QTest::newRow("expiration date, Enter") << true << QStringLiteral("enter");
    QTest::newRow("expiration date, click on OK") << true << QStringLiteral("click");
}

void TestPaymentCalendarDialogs::aBadDateIsToldOnceHoweverTheBoxIsLeft()
{
    QFETCH(bool, expiration);
    QFETCH(QString, way);
    const QString before = snapshot();
    AddUnderTest dialog;
    dialog.TransactionRecordNumber = deposit;
    QVERIFY(dialog.prepare());
    dialog.show();
    // A widget has keyboard focus only in the active window, so the focus checks below depend on
    // this and on the wait.
    QApplication::setActiveWindow(&dialog);
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    QLineEdit *box = expiration ? dialog.txtLastDueDate : dialog.txtNextDueDate;
    box->setFocus(Qt::TabFocusReason);
    // Selecting everything lets the typed letters replace the proposed date instead of adding to
    // it.
    box->selectAll();
    QTest::keyClicks(box, QStringLiteral("abc"));
    boxes.reset();
    boxes = std::make_unique<MessageBoxScript>();
    if (way == QLatin1String("enter"))
        QTest::keyClick(box, Qt::Key_Return);
    else if (way == QLatin1String("click"))
        QTest::mouseClick(dialog.cmdOK, Qt::LeftButton);
    else
        QTest::keyClick(box, Qt::Key_Tab);
    // Leaving the box and pressing OK could each complain about the same date; exactly one message
    // may appear.
    QCOMPARE(boxes->asked().size(), 1);
    QCOMPARE(boxes->lastText(), InvalidDateMessage());
    QVERIFY(dialog.isVisible());
    QVERIFY(!dialog.Success);
    // Focus returns to the box with the bad text selected, so the next key typed replaces it.
    QVERIFY(box->hasFocus());
    QCOMPARE(box->selectedText(), QStringLiteral("abc"));
    QCOMPARE(snapshot(), before);
}

void TestPaymentCalendarDialogs::sellClosesAtOnce()
{
    AddUnderTest dialog;
    dialog.TransactionRecordNumber = sell;
    // A sale cannot be put on the calendar this way: prepare returns false, which tells the caller
    // not to show the dialog.
    QVERIFY(!dialog.prepare());
    QVERIFY(!dialog.Success);
}

void TestPaymentCalendarDialogs::newScheduledTransactionHandsOver()
{
    QVariantMap asked;
    bool cancel = true;
    // Stands in for the transaction dialog while seam is in scope. It captures by reference, so
    // asked holds the latest request and a later change to cancel alters the next answer.
    ScopedDialog seam(QStringLiteral("frmEditTransaction"), [&](const QVariantMap &in, QWidget *) {
        asked = in;
        return QVariantMap{{QStringLiteral("Cancel"), cancel}, {QStringLiteral("TransactionRecordNumber"), 4242}};
    });
    NewUnderTest dialog;
    dialog.DefaultTransactionDate = QDate(2024, 3, 15);
    QVERIFY(dialog.prepare());
    QCOMPARE(dialog.optTransactionType(0)->text(), QStringLiteral("Bill"));
    QVERIFY(dialog.optTransactionType(0)->isChecked());
    dialog.cmdNext_Click();
    QVERIFY(dialog.Cancel);
    // The preselected first option, Bill, is handed over as a decrease.
    QCOMPARE(asked.value(QStringLiteral("TransactionType")).toInt(), qint32(qdfTTDecrease));
    QCOMPARE(asked.value(QStringLiteral("TransactionDate")).toDate(), QDate(2024, 3, 15));
    QCOMPARE(asked.value(QStringLiteral("IsPaymentCalendarTransaction")).toBool(), true);
    QCOMPARE(asked.value(QStringLiteral("HasDefaultAccountNumber")).toBool(), false);

    cancel = false;
    NewUnderTest transfer;
    QVERIFY(transfer.prepare());
    transfer.optTransactionType(2)->setChecked(true);
    transfer.cmdNext_Click();
    QVERIFY(!transfer.Cancel);
    QCOMPARE(transfer.TransactionRecordNumber, 4242);
    QCOMPARE(asked.value(QStringLiteral("TransactionType")).toInt(), qint32(qdfTTTransfer));
}

void TestPaymentCalendarDialogs::registeredWithTheSeam()
{
    RegisterPaymentCalendarDialogs();
    QVERIFY(ModalDialogs::isRegistered(QStringLiteral("frmNewPaymentCalendarTransaction")));
    QVERIFY(ModalDialogs::isRegistered(QStringLiteral("frmAddToPaymentCalendar")));
    AddUnderTest add;
    add.TransactionRecordNumber = deposit;
    QVERIFY(add.prepare());
    add.show();
    // Each dialog as a person sees it: nothing cut by its parent, none on another, every caption
    // and the title whole.
    QStringList faults = LayoutChecks::layoutFaults(&add) + CaptionChecks::cutTitle(&add);
    savePicture(&add, add.size(), "frmaddtopaymentcalendar.png");
    NewUnderTest create;
    QVERIFY(create.prepare());
    create.show();
    faults << LayoutChecks::layoutFaults(&create) + CaptionChecks::cutTitle(&create);
    savePicture(&create, create.size(), "frmnewpaymentcalendartransaction.png");
    // Faults from both dialogs are collected and judged last, so both pictures are saved even when
    // a layout check fails.
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral("; "))));
}

// Supplies main with an application object and runs the class. The moc file is included below
// because the Q_OBJECT class is declared in this source file, not in a header.
QTEST_MAIN(TestPaymentCalendarDialogs)
#include "tst_paymentcalendardialogs.moc"
