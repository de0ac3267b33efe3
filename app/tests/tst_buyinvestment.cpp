// The Buy Investment dialog driven through its real widgets on the register file: how each
// opening sets it up, the checks of its fields, and OK's one-unit save of a purchase together
// with the schedule's upkeep.
#include "layoutchecks.h"
#include "testpictures.h"
#include "transactiondialogfixture.h"

#include "investments/frmbuyinvestment.h"
#include "investments/investmentdialogs.h"
#include "shell/globals.h"

#include "db/database.h"
#include "db/diskfull.h"
#include "ui/changedflag.h"
#include "ui/messageboxscript.h"
#include "ui/modaldialogs.h"
#include "ui/titlefit.h"
#include "ui/twips.h"
#include "ui/twipsgeometry.h"

#include <QLabel>
#include <QPushButton>
#include <QSet>
#include <QTest>
#include <QTimer>
#include <vector>

using namespace RegisterFile;

namespace {

// Positions and sizes are compared in twips, the unit of the numbers in openings_data, so a row
// can hold 4380 whatever the pixel size of the screen.
double top(QWidget *w) { return TwipsGeometry::of(w)->Top(); }
double left(QWidget *w) { return TwipsGeometry::of(w)->Left(); }
double width(QWidget *w) { return TwipsGeometry::of(w)->Width(); }

// The using-declaration lets open() call prepare() itself and then show the dialog without a modal
// loop, so a test keeps control and can type and click.
class BuyUnderTest : public frmBuyInvestment {
public:
    using frmBuyInvestment::prepare;
};

}  // namespace

// QObject has to stay the first base, because moc requires that under multiple inheritance. The
// fixture supplies the register file and the helpers for typing, counting and taking snapshots.
class TestBuyInvestment : public QObject, public TransactionDialogFixture {
    Q_OBJECT
private slots:
    // Qt Test calls this before every test function and before every data row, so each row starts
    // with its own schedule and both ticks, whatever the previous row saved or deleted.
    void init()
    {
        setUpDialogs();
        // A monthly scheduled purchase due on 15 December, ticked, that works forever.
        schedule_ = addTransaction({.type = qdfTTBuy, .account = Brokerage, .item = 700,
                                    .recordType = qdfTRTPaymentCalendar, .date = QDate(2026, 12, 15),
                                    .toOrFund = Savings, .quantity = 5, .price = 10, .total = money("50")});
        // The maximum date as last due date means the schedule has no end. The dialog shows it as
        // an empty last due date, which openings() checks.
        schedule(schedule_, qdfFTMonthly, Qdf().qdfMaxDate());
        // Two ticks, one on the due occurrence and one a month later, let the tests tell the
        // outcomes apart: entering leaves 1, changing the schedule leaves 0, changing the memo
        // leaves 2.
        tick(schedule_, QDate(2026, 12, 15));
        tick(schedule_, QDate(2027, 1, 15));
    }
    void cleanup() { tearDownDialogs(); }

    void openings_data();
    void openings();
    void enteringAScheduleOrSplitClosesAtOnce_data();
    void enteringAScheduleOrSplitClosesAtOnce();
    void newPurchaseIsWritten();
    void editWithoutChangeWritesNothing();
    void tooLongNumberKeepsTheDialog();
    void enteringMovesTheSchedule();
    void enteringOnlyOnceDeletesTheSchedule();
    void changedScheduleDropsItsTicks();
    void memoChangeKeepsTheTicks();
    void okFailingEachWriteLeavesTheFile();
    void enteringOnAFullDiskNamesTheCauseWhereverItFills();
    void leavingForCancelChecksNothing();
    void amountsRecompute();
    void blankPriceIsWorkedOutOrAskedFor_data();
    void blankPriceIsWorkedOutOrAskedFor();
    void okChecksThePendingFieldOnce();
    void arrowKeysOpenNoDialog();
    void dialogShowsWhole_data();
    void dialogShowsWhole();

private:
    // Opens the dialog the way a caller would: the public fields are the request and must all be
    // set before prepare() runs. With record 0 nothing is loaded; with enter set, record names the
    // schedule whose occurrence is entered.
    void open(BuyUnderTest &d, qint32 editType, qint32 recordType, qint32 record = 0, bool enter = false,
              bool all = false)
    {
        d.EditTransactionType = editType;
        d.EnterPaymentCalendarTransactionWork = enter;
        d.ShowCmdAllDonotEnterNow = all;
        // The paying account comes from here. fillPurchase() never picks one, and
        // newPurchaseIsWritten expects Checking in the saved record.
        d.FundAccountNumber = Checking;
        d.PayeeNumber = 0;
        // Entering uses the schedule's due date, 15 December. Every other opening passes 20 March
        // 2026, which a new purchase shows but an edited record replaces with its own date, such
        // as 3/2/2026 for the plain buy.
        d.TransactionDate = enter ? QDate(2026, 12, 15) : QDate(2026, 3, 20);
        d.TransactionRecordType = recordType;
        d.TransactionRecordNumber = record;
        QVERIFY(d.prepare());
        show(d);
    }
    // Reads a field whether it is a combo or a text box. Whatever is not a PickList is cast to
    // QLineEdit unchecked, so pass only these two kinds.
    static QString text(QWidget *w)
    {
        if (auto *c = qobject_cast<PickList *>(w))
            return c->Text();
        return static_cast<QLineEdit *>(w)->text();
    }
    // Chooses an entry as a user would: the combo takes the focus first and the pending events
    // run, so its focus handling is over before the index changes. An entry that isn't in the list
    // fails with its text as the message.
    void pick(PickList *combo, const QString &entry)
    {
        combo->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
        const int index = combo->findExact(entry);
        QVERIFY2(index >= 0, qPrintable(entry));
        combo->setListIndex(index);
    }
    // Fills a new plain purchase: Brokerage buys 3 Acme at 20 paid from Everyday.
    void fillPurchase(BuyUnderTest &d)
    {
        // The total is left untyped on purpose: 3 at 20 with no commission must give the 60 that
        // newPurchaseIsWritten reads back.
        pick(d.cboBI(0), QStringLiteral("Brokerage"));
        pick(d.cboBI(1), QStringLiteral("Acme"));
        type(d.txtBI(0), QStringLiteral("3"));
        type(d.txtBI(1), QStringLiteral("20"));
        type(d.txtBI(4), QStringLiteral("more"));
    }

    // Record number of the schedule made by init(). It is a new value for each row, so don't keep
    // it across tests.
    qint32 schedule_ = 0;
};

// ---- Set-up ----

void TestBuyInvestment::openings_data()
{
    QTest::addColumn<int>("editType");
    QTest::addColumn<int>("recordType");
    // A row can hold only a code here, because Qt Test builds the table before init() has created
    // the schedule. openings() turns the code into the real record number.
    QTest::addColumn<int>("record");   // 0 none, 1 the plain buy, 2 the schedule
    QTest::addColumn<bool>("enter");
    QTest::addColumn<bool>("all");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<bool>("fundFrame");
    QTest::addColumn<bool>("frequencyFrame");
    QTest::addColumn<double>("buttonTop");
    QTest::addColumn<double>("okLeft");   // -1: where the captions' widths put it
    QTest::addColumn<QString>("cancelText");
    QTest::addColumn<QString>("dateLabel");
    QTest::addColumn<QStringList>("fields");   // cboBI(0), cboBI(1), txtBI(0..5)

    // A new purchase starts with every field blank but the last, the date, which is the one open()
    // passed in.
    const QStringList empty{"", "", "", "", "", "", "", "3/20/2026"};
    QTest::newRow("new from the checking register")
        << int(qdfMTRTNew) << int(qdfTRTCommon) << 0 << false << false << "Buy Investment" << true << false
        << 4380.0 << 1800.0 << "Cancel" << "&Date:" << empty;
    // A split line has no paying account and no date of its own, so the fund frame is hidden, the
    // date is blank and the buttons move up from 4380 to 2820.
    QTest::newRow("new split line")
        << int(qdfMTRTNew) << int(qdfTRTTempSplit) << 0 << false << false << "Buy Investment" << false << false
        << 2820.0 << 1800.0 << "Cancel" << "&Date:" << QStringList{"", "", "", "", "", "", "", ""};
    // The frequency frame adds 900 twips of height, which takes the buttons from 4380 to 5280.
    QTest::newRow("new schedule")
        << int(qdfMTRTNew) << int(qdfTRTPaymentCalendar) << 0 << false << false
        << "Buy Investment (New Scheduled Transaction)" << true << true << 5280.0 << 1800.0 << "Cancel"
        << "Next due &date:" << empty;
    // The total includes the commission: 10 at 12.50 is 125.00, and 5.00 more gives 130.00.
    QTest::newRow("edit the buy")
        << int(qdfMTRTEdit) << int(qdfTRTCommon) << 1 << false << false << "Buy Investment" << true << false
        << 4380.0 << 1800.0 << "Cancel" << "&Date:"
        << QStringList{"Brokerage", "Acme", "10", "12.50", "130.00", "5.00", "", "3/2/2026"};
    // The date shown is the schedule's next due date, not the 20 March that open() passes for this
    // row.
    QTest::newRow("edit the schedule")
        << int(qdfMTRTEdit) << int(qdfTRTPaymentCalendar) << 2 << false << false
        << "Buy Investment (Edit Scheduled Transaction)" << true << true << 5280.0 << 1800.0 << "Cancel"
        << "Next due &date:" << QStringList{"Brokerage", "Acme", "5", "10.00", "50.00", "0.00", "", "12/15/2026"};
    // With the third button the row of buttons starts at 120 instead of 1800. The frequency frame
    // stays hidden, since the result is a plain purchase and not a schedule.
    QTest::newRow("enter an occurrence, all")
        << int(qdfMTRTNew) << int(qdfTRTCommon) << 2 << true << true << "Buy Investment (Enter Scheduled Transaction)"
        << true << false << 4380.0 << 120.0 << "Don't Enter Now" << "&Date:"
        << QStringList{"Brokerage", "Acme", "5", "10.00", "50.00", "0.00", "", "12/15/2026"};
    // The longer "Don't Enter Now" caption decides where OK lands, so the row gives no fixed
    // position and only the gaps and the right margin are checked.
    QTest::newRow("enter an occurrence")
        << int(qdfMTRTNew) << int(qdfTRTCommon) << 2 << true << false << "Buy Investment (Enter Scheduled Transaction)"
        << true << false << 4380.0 << -1.0 << "Don't Enter Now" << "&Date:"
        << QStringList{"Brokerage", "Acme", "5", "10.00", "50.00", "0.00", "", "12/15/2026"};
}

void TestBuyInvestment::openings()
{
    QFETCH(int, editType);
    QFETCH(int, recordType);
    QFETCH(int, record);
    QFETCH(bool, enter);
    QFETCH(bool, all);
    BuyUnderTest d;
    open(d, editType, recordType, record == 1 ? rows[rBuy] : record == 2 ? schedule_ : 0, enter, all);
    QTEST(d.windowTitle(), "caption");
    QTEST(d.fraFundAccount->isVisible(), "fundFrame");
    QTEST(d.fraFrequency->isVisible(), "frequencyFrame");
    QTEST(top(d.cmdOK), "buttonTop");
    QCOMPARE(top(d.cmdCancel), top(d.cmdOK));
    QFETCH(double, okLeft);
    QCOMPARE(d.cmdAllDonotEnterNow->isVisible(), all);
    // The buttons stand 105 apart and end 120 from the right edge; without "Don't Enter Any
    // Now" the design's width holds them. A dialog widened for its title keeps them centred:
    // they move right by half the growth.
    std::vector<QPushButton *> buttons{d.cmdOK, d.cmdCancel};
    if (all)
        buttons.push_back(d.cmdAllDonotEnterNow);
    // Each button must start 105 after the end of the one before it, whatever width its caption
    // gave it.
    for (size_t i = 1; i < buttons.size(); ++i)
        QCOMPARE(left(buttons[i]), left(buttons[i - 1]) + width(buttons[i - 1]) + 105);
    // A row with the third button needs a real okLeft, because the shift below is measured from
    // it.
    QVERIFY(!all || okLeft >= 0);
    // Works out how far the buttons moved from their design place. With three buttons that is OK's
    // distance from okLeft; with two it is the distance of Cancel's right edge from 4695. A dialog
    // widened by 200 would give a shift of 100.
    const double shift = all ? left(d.cmdOK) - okLeft : left(d.cmdCancel) + width(d.cmdCancel) - 4695.0;
    if (okLeft >= 0)
        QCOMPARE(left(d.cmdOK), okLeft + shift);
    // Buttons may only move right. A negative shift would mean they overran the design's place to
    // the left.
    QVERIFY(shift >= 0);
    // Only the title may widen the dialog, so once the buttons have moved, its width has to be
    // exactly what the title needs.
    if (shift > 0)
        QCOMPARE(d.width(), Twips::toPixelsX(TitleBarWidthTwips(d.windowTitle())));
    // An odd growth leaves its odd pixel on the right.
    const double rightMargin = Twips::fromPixelsX(d.width()) - left(buttons.back()) - width(buttons.back());
    // The right margin grows by the same half as the shift: widened by 200, it is 120 + 100 = 220.
    // One extra pixel is allowed for an odd growth.
    QVERIFY2(rightMargin >= 120 + shift && rightMargin <= 120 + shift + Twips::fromPixelsX(1),
             qPrintable(QString::number(rightMargin)));
    QTEST(d.cmdCancel->text(), "cancelText");
    QTEST(d.lblBI(8)->text(), "dateLabel");
    QFETCH(QStringList, fields);
    // The order must match the fields column: two combos, then the six text boxes.
    QWidget *shown[] = {d.cboBI(0), d.cboBI(1), d.txtBI(0), d.txtBI(1), d.txtBI(2), d.txtBI(3), d.txtBI(4), d.txtBI(5)};
    for (int i = 0; i < 8; ++i)
        QCOMPARE(text(shown[i]), fields.at(i));
    // Every field unchanged after the filling; the dialog listens to picks only now.
    for (int i = 0; i < 5; ++i)
        QVERIFY2(!d.cboBI(i)->DataChanged(), qPrintable(d.cboBI(i)->objectName()));
    for (int i = 0; i < 6; ++i)
        QVERIFY2(!ChangedFlag::of(d.txtBI(i))->isSet(), qPrintable(d.txtBI(i)->objectName()));
    // Filling the dialog must not count as editing. A flag left set here would make an untouched
    // record look changed when OK is clicked.
    QVERIFY(!ChangedFlag::of(d.txtLastDueDate)->isSet());
    QVERIFY(d.comboClickEnabled());
    if (d.fraFrequency->isVisible()) {
        // A new schedule starts as monthly, and the stored one is monthly too, so one check serves
        // both rows.
        QCOMPARE(d.cboFrequencyType->ItemData(d.cboFrequencyType->ListIndex()), qint32(qdfFTMonthly));
        QVERIFY(d.txtLastDueDate->isEnabled());
        QCOMPARE(d.txtLastDueDate->text(), QString());
    }
    if (d.fraFundAccount->isVisible())
        QCOMPARE(d.lblBI(10)->text(), QStringLiteral("Pa&y to:"));
    const int height = d.height();
    // The height follows the buttons: with OK at 4380 the dialog is 4380 + 315 + 105 = 4800 twips
    // high, so hidden frames leave no empty space below.
    QCOMPARE(height, Twips::toPixelsY(top(d.cmdOK) + 315 + 105));
}

// Entering an occurrence produces a plain purchase, so asking to enter one as a schedule or as a
// split line is a contradictory request. The dialog must end by itself as cancelled.
void TestBuyInvestment::enteringAScheduleOrSplitClosesAtOnce_data()
{
    QTest::addColumn<int>("recordType");
    QTest::newRow("scheduled") << int(qdfTRTPaymentCalendar);
    QTest::newRow("split line") << int(qdfTRTTempSplit);
}

void TestBuyInvestment::enteringAScheduleOrSplitClosesAtOnce()
{
    QFETCH(int, recordType);
    // ModalDialogs finds the dialog by its name, so the dialogs have to be registered before
    // show() is called.
    RegisterInvestmentDialogs();
    // A dialog that waited on a hidden window would hang here: the timer ends the wait, long after
    // any machine, however busy, has closed a dialog that closes at once. It goes with this test:
    // fired later, it would write into a stack that another test is using.
    bool timedOut = false;
    // This object is the timer's context: when it is destroyed, the pending call is dropped. It is
    // declared after timedOut, so it goes first and the callback can't touch a dead variable.
    QObject scope;
    QTimer::singleShot(30000, &scope, [&] {
        timedOut = true;
        // Closing the window that waits lets ModalDialogs::show return, so the test fails on
        // timedOut instead of blocking the whole run.
        if (QWidget *w = QApplication::activeModalWidget())
            w->close();
    });
    // The real modal path is used here instead of open(), because the point is that the call
    // returns without a user. The keys are the names of the fields that open() sets directly.
    const DialogResult result = ModalDialogs::show(
        frmBuyInvestment::kDialogName,
        {{QStringLiteral("EditTransactionType"), int(qdfMTRTNew)},
         {QStringLiteral("EnterPaymentCalendarTransactionWork"), true},
         {QStringLiteral("TransactionRecordNumber"), schedule_},
         {QStringLiteral("TransactionRecordType"), recordType},
         {QStringLiteral("TransactionDate"), QDate(2026, 12, 15)}});
    QVERIFY(!timedOut);
    // The request still counts as shown, and the caller learns from Cancel that nothing was
    // entered.
    QVERIFY(result.shown);
    QCOMPARE(result.value(QStringLiteral("Cancel")).toBool(), true);
}

// ---- Save ----

void TestBuyInvestment::newPurchaseIsWritten()
{
    BuyUnderTest d;
    open(d, qdfMTRTNew, qdfTRTCommon);
    fillPurchase(d);
    QTest::mouseClick(d.cmdOK, Qt::LeftButton);
    QVERIFY(!d.Cancel);
    QVERIFY(!d.isVisible());
    // After a save, TransactionRecordNumber holds the number of the record just written; it was 0
    // when the dialog opened.
    const db::Params n{Variant::fromLong(d.TransactionRecordNumber)};
    QCOMPARE(count(QStringLiteral("SELECT TransactionType FROM TransactionRecord WHERE TransactionRecordNumber=?"), n),
             qint32(qdfTTBuy));
    QCOMPARE(count(QStringLiteral("SELECT AccountNumber FROM TransactionRecord WHERE TransactionRecordNumber=?"), n),
             qint32(Brokerage));
    QCOMPARE(count(QStringLiteral("SELECT ToOrFundAccountNumber FROM TransactionRecord WHERE TransactionRecordNumber=?"), n),
             qint32(Checking));
    // The total is compared as text, so the stored amount must be exactly 60, with no rounding
    // allowance.
    QCOMPARE(value(QStringLiteral("SELECT Total FROM TransactionRecord WHERE TransactionRecordNumber=?"), n).toString(),
             QStringLiteral("60"));
    QCOMPARE(value(QStringLiteral("SELECT Comment FROM TransactionRecord WHERE TransactionRecordNumber=?"), n).toString(),
             QStringLiteral("more"));
}

void TestBuyInvestment::editWithoutChangeWritesNothing()
{
    const QString before = snapshot();
    BuyUnderTest d;
    open(d, qdfMTRTEdit, qdfTRTCommon, rows[rBuy]);
    QTest::mouseClick(d.cmdOK, Qt::LeftButton);
    // OK on an unchanged record closes the dialog but reports Cancel, so the caller can tell that
    // nothing was written.
    QVERIFY(d.Cancel);
    QVERIFY(!d.isVisible());
    QCOMPARE(snapshot(), before);
}

void TestBuyInvestment::tooLongNumberKeepsTheDialog()
{
    // The script has to exist before anything can raise a message box, since it answers the box
    // and records its text.
    MessageBoxScript boxes;
    const QString before = snapshot();
    BuyUnderTest d;
    open(d, qdfMTRTNew, qdfTRTCommon);
    fillPurchase(d);
    // Nine characters, one more than the number field accepts.
    type(d.cboBI(3), QStringLiteral("123456789"));
    QTest::mouseClick(d.cmdOK, Qt::LeftButton);
    QVERIFY(d.isVisible());
    // Cancel stays true until a save succeeds, so a refused OK can't be taken for a saved
    // purchase.
    QVERIFY(d.Cancel);
    QCOMPARE(boxes.lastText(), QStringLiteral("The number can have at most 8 digits, letters or other characters."));
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(d.cboBI(3)));
    QCOMPARE(snapshot(), before);
}

void TestBuyInvestment::enteringMovesTheSchedule()
{
    BuyUnderTest d;
    open(d, qdfMTRTNew, qdfTRTCommon, schedule_, true);
    QTest::mouseClick(d.cmdOK, Qt::LeftButton);
    QVERIFY(!d.Cancel);
    // The occurrence becomes a record of its own. The schedule keeps its number and only moves on
    // by a month.
    QVERIFY(d.TransactionRecordNumber != schedule_);
    const db::Params s{Variant::fromLong(schedule_)};
    QCOMPARE(value(QStringLiteral("SELECT TransactionDate FROM TransactionRecord WHERE TransactionRecordNumber=?"), s)
                 .toDate(),
             QDate(2027, 1, 15));
    // The entered occurrence's tick went, the later one stays.
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM CheckInfo WHERE TransactionRecordNumber=?"), s), 1);
    // The purchase keeps the date that was due, 15 December, while the schedule moves to 15
    // January.
    QCOMPARE(value(QStringLiteral("SELECT TransactionDate FROM TransactionRecord WHERE TransactionRecordNumber=?"),
                   {Variant::fromLong(d.TransactionRecordNumber)})
                 .toDate(),
             QDate(2026, 12, 15));
}

void TestBuyInvestment::enteringOnlyOnceDeletesTheSchedule()
{
    // Makes the due occurrence the last one. This has to happen before open(), so that the dialog
    // loads the changed schedule.
    exec(QStringLiteral("UPDATE PaymentCalendar SET FrequencyType=? , LastDueDate=? WHERE TransactionRecordNumber=?"),
         {Variant::fromLong(qdfFTOnlyOnce), Variant(QDate(2026, 12, 15)), Variant::fromLong(schedule_)});
    BuyUnderTest d;
    open(d, qdfMTRTNew, qdfTRTCommon, schedule_, true);
    QTest::mouseClick(d.cmdOK, Qt::LeftButton);
    QVERIFY(!d.Cancel);
    const db::Params s{Variant::fromLong(schedule_)};
    // With no occurrence left, the schedule must go from all three tables, including its tick for
    // 15 January, which was never entered.
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM TransactionRecord WHERE TransactionRecordNumber=?"), s), 0);
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM PaymentCalendar WHERE TransactionRecordNumber=?"), s), 0);
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM CheckInfo WHERE TransactionRecordNumber=?"), s), 0);
}

void TestBuyInvestment::changedScheduleDropsItsTicks()
{
    BuyUnderTest d;
    open(d, qdfMTRTEdit, qdfTRTPaymentCalendar, schedule_);
    // Gives the endless schedule an end. Both ticks fall before 30 June 2027 and still go, so a
    // change to the frequency data drops them all, not just those past the new end.
    type(d.txtLastDueDate, QStringLiteral("6/30/2027"));
    QTest::mouseClick(d.cmdOK, Qt::LeftButton);
    QVERIFY(!d.Cancel);
    QVERIFY(d.FrequencyInfoModified);
    const db::Params s{Variant::fromLong(schedule_)};
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM CheckInfo WHERE TransactionRecordNumber=?"), s), 0);
    QCOMPARE(value(QStringLiteral("SELECT LastDueDate FROM PaymentCalendar WHERE TransactionRecordNumber=?"), s).toDate(),
             QDate(2027, 6, 30));
}

void TestBuyInvestment::memoChangeKeepsTheTicks()
{
    BuyUnderTest d;
    open(d, qdfMTRTEdit, qdfTRTPaymentCalendar, schedule_);
    // The memo isn't part of the frequency data, so FrequencyInfoModified stays false and both
    // ticks survive.
    type(d.txtBI(4), QStringLiteral("monthly"));
    QTest::mouseClick(d.cmdOK, Qt::LeftButton);
    QVERIFY(!d.Cancel);
    QVERIFY(!d.FrequencyInfoModified);
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM CheckInfo WHERE TransactionRecordNumber=?"),
                   {Variant::fromLong(schedule_)}),
             2);
}

void TestBuyInvestment::okFailingEachWriteLeavesTheFile()
{
    // Entering an occurrence writes the purchase, a tick and the schedule: whichever write
    // fails, OK reports, leaves the file as it was and Cancel true; then one run succeeds.
    const QString before = snapshot();
    bool entered = false;
    // Each pass makes a later write fail. If OK made six writes, passes 1 to 6 would fail and pass
    // 7 would succeed, since its failure point is never reached. The limit of 200 only turns an OK
    // that never succeeds into a failed test.
    for (int k = 1; k < 200 && !entered; ++k) {
        MessageBoxScript boxes;
        BuyUnderTest d;
        open(d, qdfMTRTNew, qdfTRTCommon, schedule_, true);
        // Armed after open(), so that only writes made by OK are counted, and switched off with 0
        // straight after the click, so the checks and the next pass aren't hit.
        db::TestHooks::failWriteAt(k);
        QTest::mouseClick(d.cmdOK, Qt::LeftButton);
        db::TestHooks::failWriteAt(0);
        if (!d.Cancel) {
            entered = true;
            break;
        }
        // A failed write closes the dialog after its one message, unlike a refused field, which
        // keeps it open for correction.
        QVERIFY(!d.isVisible());
        QCOMPARE(boxes.asked().size(), 1);
        // The unchanged file is also what the next pass relies on: it opens the same schedule with
        // the same due date again.
        QCOMPARE(snapshot(), before);
    }
    QVERIFY(entered);
}

// Entering an occurrence on a disk that fills at any of its writes: whichever part is refused,
// the purchase or the schedule's upkeep after it, the message names the full disk.
void TestBuyInvestment::enteringOnAFullDiskNamesTheCauseWhereverItFills()
{
    const QString before = snapshot();
    // The part that every message must end with, whichever write meets the full disk.
    const QString reasons = QStringLiteral("\r\n\r\nThe possible reasons are:\r\nInsufficient disk space.");
    QSet<QString> shown;
    bool entered = false;
    // Same stepping as in okFailingEachWriteLeavesTheFile: the disk fills one step later on each
    // pass until OK gets through.
    for (int k = 1; k < 400 && !entered; ++k) {
        MessageBoxScript boxes;
        BuyUnderTest d;
        open(d, qdfMTRTNew, qdfTRTCommon, schedule_, true);
        db::TestHooks::fillDiskAt(k);
        QTest::mouseClick(d.cmdOK, Qt::LeftButton);
        db::TestHooks::fillDiskAt(0);
        if (!d.Cancel) {
            entered = true;
            break;
        }
        QCOMPARE(boxes.asked().size(), 1);
        QVERIFY2(boxes.lastText().endsWith(reasons), qPrintable(boxes.lastText()));
        // Collects the different texts over all passes; repeats fall together in the set.
        shown << boxes.lastText();
        QCOMPARE(snapshot(), before);
    }
    QVERIFY(entered);
    // Both openings must have turned up and no third one. If either were missing, the loop would
    // not have reached both parts of the save.
    QCOMPARE(shown, (QSet<QString>{QStringLiteral("Cannot save the transaction.") + reasons,
                                   QStringLiteral("Cannot change the transaction.") + reasons}));
}

// ---- Field checks ----

void TestBuyInvestment::leavingForCancelChecksNothing()
{
    MessageBoxScript boxes;
    BuyUnderTest d;
    open(d, qdfMTRTNew, qdfTRTCommon);
    type(d.txtBI(0), QStringLiteral("abc"));
    // The focus leaves a box that holds "abc", which would normally bring a warning. Going to
    // Cancel must not, or the user couldn't leave without first correcting the field.
    d.cmdCancel->setFocus(Qt::MouseFocusReason);
    QApplication::processEvents();
    QCOMPARE(boxes.asked().size(), 0);
    QTest::mouseClick(d.cmdCancel, Qt::LeftButton);
    QVERIFY(d.Cancel);
    QVERIFY(!d.isVisible());
}

void TestBuyInvestment::amountsRecompute()
{
    MessageBoxScript boxes;
    BuyUnderTest d;
    open(d, qdfMTRTNew, qdfTRTCommon);
    // Price 10.5, commission 5 and quantity 100 give 100 × 10.5 + 5 = 1,055.00 once the focus
    // leaves the quantity.
    type(d.txtBI(1), QStringLiteral("10.5"));
    type(d.txtBI(3), QStringLiteral("5"));
    type(d.txtBI(0), QStringLiteral("100"));
    d.txtBI(4)->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    QCOMPARE(d.txtBI(2)->text(), QStringLiteral("1,055.00"));
    // A typed total is kept, and the commission takes up the difference: 1,100 − 100 × 10.5 =
    // 50.00. Quantity and price stay as they were.
    type(d.txtBI(2), QStringLiteral("1,100.00"));
    d.txtBI(4)->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    QCOMPARE(d.txtBI(3)->text(), QStringLiteral("50.00"));
    QCOMPARE(boxes.asked().size(), 0);
}

// A purchase whose price is left blank: OK works it out from the quantity, the total and the
// commission, shows it and saves it, and the day's price of the investment is that price; without
// a total OK asks for the price and writes nothing. A blank price never counts as 0.
void TestBuyInvestment::blankPriceIsWorkedOutOrAskedFor_data()
{
    QTest::addColumn<QString>("quantity");
    QTest::addColumn<QString>("total");
    QTest::addColumn<QString>("commission");
    QTest::addColumn<QString>("price");   // shown when OK has saved, "" when it asked for the price
    // The price is the total less commission, divided by the quantity: 500 / 10 = 50.00 here, and
    // (505 − 5) / 8 = 62.50 in the next row.
    QTest::newRow("quantity and total") << "10" << "500" << "" << "50.00";
    QTest::newRow("quantity, total and commission") << "8" << "505" << "5" << "62.50";
    QTest::newRow("quantity only") << "10" << "" << "" << "";
}

void TestBuyInvestment::blankPriceIsWorkedOutOrAskedFor()
{
    QFETCH(QString, quantity);
    QFETCH(QString, total);
    QFETCH(QString, commission);
    QFETCH(QString, price);
    MessageBoxScript boxes;
    const QString before = snapshot();
    // The day's prices are counted too, so that a refused OK is shown to leave no price behind for
    // the investment.
    const QString prices = QStringLiteral("SELECT COUNT(*) FROM PriceRecord");
    const qint32 pricesBefore = count(prices);
    BuyUnderTest d;
    open(d, qdfMTRTNew, qdfTRTCommon);
    pick(d.cboBI(0), QStringLiteral("Brokerage"));
    pick(d.cboBI(1), QStringLiteral("Acme"));
    type(d.txtBI(0), quantity);
    // An empty column leaves its box untouched, which isn't the same as typing a blank into it.
    if (!total.isEmpty())
        type(d.txtBI(2), total);
    if (!commission.isEmpty())
        type(d.txtBI(3), commission);
    type(d.txtBI(4), QStringLiteral("no price"));
    // Moving through the fields must leave the price blank; only OK works it out.
    QCOMPARE(d.txtBI(1)->text(), QString());
    QTest::mouseClick(d.cmdOK, Qt::LeftButton);

    // Also holds for the refused row: its price column is "" and the box must still be empty, not
    // 0.
    QCOMPARE(d.txtBI(1)->text(), price);
    if (price.isEmpty()) {
        QCOMPARE(boxes.asked().size(), 1);
        QCOMPARE(boxes.lastText(), QStringLiteral("Please enter a valid price from 0 to 99,999,999.999999."));
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(d.txtBI(1)));
        QVERIFY(d.isVisible());
        QCOMPARE(snapshot(), before);
        QCOMPARE(count(prices), pricesBefore);
        return;
    }
    QCOMPARE(boxes.asked().size(), 0);
    QVERIFY(!d.Cancel);
    QVERIFY(!d.isVisible());
    const db::Params n{Variant::fromLong(d.TransactionRecordNumber)};
    const double saved = price.toDouble();
    QCOMPARE(value(QStringLiteral("SELECT Price FROM TransactionRecord WHERE TransactionRecordNumber=?"), n).toDouble(),
             saved);
    // The total is saved as it was typed, commission included: 505, not the 500 the price was
    // worked out from.
    QCOMPARE(value(QStringLiteral("SELECT Total FROM TransactionRecord WHERE TransactionRecordNumber=?"), n).toString(),
             total);
    // Item 700 is Acme, and 20 March 2026 is the date open() gives a new purchase. The day's price
    // must be the worked-out one, without the commission.
    QCOMPARE(value(QStringLiteral("SELECT Price FROM PriceRecord WHERE AccountItemNumber=700 AND PriceDate=?"),
                   {Variant(QDate(2026, 3, 20))})
                 .toDouble(),
             saved);
}

void TestBuyInvestment::okChecksThePendingFieldOnce()
{
    MessageBoxScript boxes;
    BuyUnderTest d;
    open(d, qdfMTRTNew, qdfTRTCommon);
    fillPurchase(d);
    type(d.txtBI(0), QStringLiteral("abc"));
    // OK while the refused value is still in its box: one warning, the focus back there, no write.
    const QString before = snapshot();
    // The click takes the focus from the bad box and also runs OK's own checks, so the same value
    // could be refused twice. The user must see one warning only.
    QTest::mouseClick(d.cmdOK, Qt::LeftButton);
    QCOMPARE(boxes.asked().size(), 1);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(d.txtBI(0)));
    QVERIFY(d.isVisible());
    QCOMPARE(snapshot(), before);
}

void TestBuyInvestment::arrowKeysOpenNoDialog()
{
    RegisterInvestmentDialogs();
    int newInvestments = 0;
    // Takes the place of the New Investment dialog: it counts the requests and answers Cancel, so
    // no real window waits for input.
    ScopedDialog fake(QStringLiteral("frmNewAccountItem"), [&](const QVariantMap &, QWidget *) {
        ++newInvestments;
        return QVariantMap{{QStringLiteral("Cancel"), true}};
    });
    MessageBoxScript boxes;
    BuyUnderTest d;
    open(d, qdfMTRTNew, qdfTRTCommon);
    type(d.cboBI(1), QStringLiteral("Nothing like it"));
    // The arrow keys move through the list while the typed name matches nothing. That is still
    // editing, so no new investment may be offered yet.
    QTest::keyClick(d.cboBI(1), Qt::Key_Down);
    QTest::keyClick(d.cboBI(1), Qt::Key_Up);
    QCOMPARE(newInvestments, 0);
    // Leaving the combo with a name that matches nothing opens the New Investment dialog once.
    d.cboBI(1)->setText(QStringLiteral("Nothing like it"));
    d.txtBI(0)->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    QCOMPARE(newInvestments, 1);
    // Cancelling the New Investment dialog brings the focus back to the combo, so the unknown name
    // can be corrected.
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(d.cboBI(1)));
}

void TestBuyInvestment::dialogShowsWhole_data()
{
    QTest::addColumn<int>("editType");
    QTest::addColumn<int>("recordType");
    QTest::addColumn<int>("record");   // 1 the plain buy, 2 the schedule
    QTest::addColumn<bool>("enter");
    QTest::addColumn<QString>("picture");
    QTest::newRow("edit the buy") << int(qdfMTRTEdit) << int(qdfTRTCommon) << 1 << false << "buyinvestment-edit";
    QTest::newRow("edit the schedule")
        << int(qdfMTRTEdit) << int(qdfTRTPaymentCalendar) << 2 << false << "buyinvestment-schedule";
    QTest::newRow("enter an occurrence, all")
        << int(qdfMTRTNew) << int(qdfTRTCommon) << 2 << true << "buyinvestment-enter";
}

// The dialog as a person sees it: each field and button it shows lies whole inside it, none
// on another, every caption and the title whole.
void TestBuyInvestment::dialogShowsWhole()
{
    QFETCH(int, editType);
    QFETCH(int, recordType);
    QFETCH(int, record);
    QFETCH(bool, enter);
    BuyUnderTest d;
    // The entering row also asks for "Don't Enter Any Now", which gives the fullest row of buttons
    // to check.
    open(d, editType, recordType, record == 1 ? rows[rBuy] : schedule_, enter, enter);
    QList<const QWidget *> shown{d.cboBI(0), d.cboBI(1), d.txtBI(0), d.txtBI(1), d.txtBI(2),
                                 d.txtBI(3), d.txtBI(4), d.txtBI(5), d.cmdOK, d.cmdCancel};
    if (recordType == qdfTRTPaymentCalendar)
        shown << d.fraFrequency << d.cboFrequencyType;
    if (enter)
        shown << d.cmdAllDonotEnterNow;
    // The faults are only collected here and judged after savePicture(), so a failing layout still
    // leaves its picture to look at.
    const QStringList faults = LayoutChecks::dialogFaults(&d, shown);
    QFETCH(QString, picture);
    savePicture(&d, picture);
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral("; "))));
}

// QTEST_MAIN supplies main() with the application object that widgets need. The .moc file has to
// be included below because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TestBuyInvestment)
#include "tst_buyinvestment.moc"
