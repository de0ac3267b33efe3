// The payment calendar on its fixture book: the due list in each view and after each change
// (always equal to a rebuild), the month marks, the balance forecast with exact amounts, ticking,
// the Enter command driven through a scripted dialog seam, Reschedule and the menu's deferral.
#include "menuitemtexts.h"
#include "calendarfixture.h"
#include "diskfullcheck.h"
#include "layoutchecks.h"
#include "testpictures.h"

#include "calendar/schedulefacts.h"
#include "calendar/billsduereminder.h"
#include "ui/settingsstore.h"
#include "calendar/monthgridfit.h"
#include "calendar/paymentcalendarmenu.h"
#include "shell/editmenu.h"
#include "shell/gotoitem.h"
#include "shell/focusmemory.h"
#include "shell/pane.h"
#include "shell/gridroutines.h"

#include "ui/menuitem.h"
#include "ui/menumodel.h"

#include "clsqdf.h"
#include "db/diskfull.h"
#include "ui/modaldialogs.h"
#include "ui/textmeasurer.h"
#include "ui/twipsgeometry.h"

#include "transactiondialog/frmedittransaction.h"
#include "transactiondialog/transactiondialogs.h"

#include <QHeaderView>
#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTest>
#include <QTimer>

#include <functional>

namespace {

// What a scripted entering dialog does for one occurrence.
enum class Answer { Enter, DontEnterNow, AllDontEnterNow };

// The transaction dialog in its entering mode, as a script: records what it was asked and, for
// Enter, writes the register row and moves the schedule on in one transaction, as the dialog does.
struct EnteringScript {
    QList<Answer> answers;
    QStringList asked;   // "schedule@yyyy-MM-dd"
    QList<QVariantMap> inputs;

    QVariantMap operator()(const QVariantMap &in, QWidget *)
    {
        inputs << in;
        const qint32 schedule = in.value(QStringLiteral("TransactionRecordNumber")).toInt();
        const QDate date = in.value(QStringLiteral("TransactionDate")).toDate();
        asked << QStringLiteral("%1@%2").arg(schedule).arg(date.toString(Qt::ISODate));
        const Answer answer = answers.isEmpty() ? Answer::Enter : answers.takeFirst();
        if (answer == Answer::Enter) {
            db::Transaction unit;
            TransactionFieldsFixture::addTransaction({.type = qdfTTDecrease, .account = CalendarFile::Checking,
                                                      .date = date, .total = Currency::fromLong(1)});
            FinishEnteringDueOccurrence(schedule, date);
            unit.commit();
        }
        return {{QStringLiteral("Cancel"), answer != Answer::Enter},
                {QStringLiteral("AllDonotEnterNow"), answer == Answer::AllDontEnterNow}};
    }
};

qint32 registerRows()
{
    return CalendarFixture::count(QStringLiteral("SELECT COUNT(*) FROM TransactionRecord WHERE TransactionRecordType=0"));
}

}  // namespace

class TestPaymentCalendar : public QObject, public CalendarFixture {
    Q_OBJECT
private slots:
    void init() { setUp(); }
    void cleanup()
    {
        focusMemory.reset();
        tearDown();
    }

    void viewZeroListsEveryOccurrenceUpToTheEndDate();
    void viewsOneAndTwoListNextDueDatesAndPurgeOtherTicks();
    void aScheduledTransferThatNamesAPayeeShowsThePayee();
    void isPaymentDueOnCases();
    void monthGridCellsAndMarks();
    void listEndDates_data();
    void listEndDates();
    void forecastAmountsByKind();
    void forecastWrittenOverItsRowsEqualsOneBuiltAfresh();
    void tickAndUntickWithSubCentTotalsEqualRebuild();
    void spaceTicksTheCurrentBillAsAClickOnItsBox_data();
    void spaceTicksTheCurrentBillAsAClickOnItsBox();
    void enterRefusesAnUntickedEarlierDate();
    void enterOffersEachSchedulesTicksInDateOrder();
    void enterDontEnterNowAndAllDontEnterNow();
    void enterScheduledBuyGoesThroughThePurchaseDialog();
    void enterThroughTheRealDialogKeepsTheFileWhenTheMoveFails();
    void enterOnAFullDiskSaysOnceThatTheBillsWereNotEntered();
    void enteringStopsAtTheFirstBillWhoseDialogCouldNotOpen();
    void enterOnlyThisOneSaysWhenItsDialogCouldNotOpen();
    void tickAndUntickOnAFullDiskNameWhatFailed();
    void rescheduleMovesAndDropsTheSkippedTick();
    void rescheduleRefusesALaterOccurrence();
    void rescheduleLastOccurrenceDeletesTheSchedule();
    void enterOnlyThisOneOfAnOnlyOnceScheduleDropsItsRows();
    void editAmountThenTimingEqualsRebuild();
    void newAndDeleteEqualRebuild();
    void checkAllUpToAndOn();
    void checkAllFailingWritesNoTick();
    void checkAllOnFullDiskSaysSoAndKeepsTheFile();
    void uncheckAllEmptiesForecastAndDisablesButtons();
    void popupDefersEditUntilClosed();
    void menuForDueRowAccountRowAndDay();
    void menuClassificationItems_data();
    void menuClassificationItems();
    void dragSelection_data();
    void dragSelection();
    void focusColours();
    void todayComboAndSpinnerRefillOnlyOnChange();
    void yearBoxStepsAndTakesATypedYear_data();
    void yearBoxStepsAndTakesATypedYear();
    void reminder_data();
    void reminder();
    void reminderSettingRepaired_data();
    void reminderSettingRepaired();
    void layoutAtMinimumAndLarger();
    void minimumWidensUntilDueListColumnsFit();
    void narrowColumnsCutTextsAsMeasuringEachWhole();
    void keptFittersFollowTheFontTheWidthAndTheMeasure();
    void viewZeroDropsOnlyTheTicksAfterItsEnd();
    void rowsWrittenWhenDrawnOrReadShowWhatRowsWrittenOneByOneShow();
    void rowsNeverDrawnStayUnwrittenThroughAResizeAndNewTicks();
    void yearBoxShowsTheWholeYear();
    void monthGridFillsItsFrame_data();
    void monthGridFillsItsFrame();
    void paneShowsWhole();

private:
    void expectUpdateEqualsRebuild()
    {
        const std::vector<DueRow> updated = dueRows();
        const QStringList forecast = forecastRows();
        calendar->RefreshDueList();
        QCOMPARE(dueRows(), updated);
        QCOMPARE(forecastRows(), forecast);
    }
    // A calendar wired to the pane as the window wires it, counting its Edit menu rebuilds and
    // giving the focus back to the due list.
    void wireCalendar()
    {
        PaymentCalendar::Services services;
        services.owner = box.get();
        services.updateEditMenu = [this](bool) { ++menuBuilds; };
        focusMemory = std::make_unique<FocusMemory>();
        focusMemory->setPane(wtPaymentCalendar, pane.get());
        services.restoreWindowFocus = [this] {
            ++focusReturns;
            focusMemory->RestoreWindowFocus(wtPaymentCalendar);
        };
        calendar = std::make_unique<PaymentCalendar>(*pane, services);
        calendar->connectEvents();
        calendar->ShowPaymentCalendar();
        QApplication::setActiveWindow(box.get());
        QVERIFY(QTest::qWaitForWindowActive(box.get()));
    }
    static QPoint cellPoint(Grid *grid, int row, int col = 1)
    {
        return grid->viewport()->mapFrom(grid, grid->cellRect(row, col).center());
    }
    static void moveWith(Grid *grid, const QPoint &at, Qt::MouseButtons buttons)
    {
        QMouseEvent move(QEvent::MouseMove, at, grid->viewport()->mapToGlobal(at), Qt::NoButton, buttons,
                         Qt::NoModifier);
        QApplication::sendEvent(grid->viewport(), &move);
    }
    int menuBuilds = 0;
    int focusReturns = 0;
    std::unique_ptr<FocusMemory> focusMemory;

    // Every due row's account, amount and payee as measuring each whole and cutting it now gives;
    // the cells shown, in row order.
    QStringList expectCellsFitted()
    {
        Grid *grid = dueList();
        QStringList cells;
        for (int r = grid->FixedRows(); r < grid->Rows(); ++r) {
            const std::optional<ScheduleFacts> facts = ReadScheduleFacts(calendar->dueRowSchedule(r));
            if (!facts) {
                QTest::qFail("a due row without its schedule", __FILE__, __LINE__);
                return cells;
            }
            const QString account = facts->dueAccount() ? AccountNameOf(*facts->dueAccount()) : QString();
            const QString payee = DuePayeeText(*facts, PayeeNameOf(facts->payee),
                                               facts->other ? AccountNameOf(*facts->other) : QString());
            for (const auto &[col, full] : {std::pair(int(dlcAccount), account),
                                            std::pair(int(dlcAmount), facts->dueAmount().format(2, true)),
                                            std::pair(int(dlcPayee), payee)}) {
                const QString fitted = FitCellText(full, grid->font(), grid->ColWidth(col));
                if (grid->TextMatrix(r, col) != fitted) {
                    QTest::qFail(qPrintable(QStringLiteral("row %1 column %2 shows \"%3\", not \"%4\"")
                                                .arg(r).arg(col).arg(grid->TextMatrix(r, col), fitted)),
                                 __FILE__, __LINE__);
                    return cells;
                }
                cells << fitted;
            }
        }
        return cells;
    }

    void select(qint32 schedule, const QDate &date)
    {
        const int row = rowOf(schedule, date);
        QVERIFY(row >= 0);
        dueList()->setRow(row);
    }
};

void TestPaymentCalendar::viewZeroListsEveryOccurrenceUpToTheEndDate()
{
    QCOMPARE(calendar->listEndDate(), QDate(2024, 4, 9));
    const std::vector<DueRow> expected{
        {monthly, QDate(2024, 1, 31), "Zeta", "Everyday", "-100.00", false},
        {monthly, QDate(2024, 2, 29), "Zeta", "Everyday", "-100.00", false},
        {weekly, QDate(2024, 3, 1), "", "Visa", "-20.01", false},
        {twice, QDate(2024, 3, 1), "alpha", "Reserve", "33.33", false},
        {split, QDate(2024, 3, 5), "", "Everyday", "-100.00", false},
        {weekly, QDate(2024, 3, 8), "", "Visa", "-20.01", false},
        {once, QDate(2024, 3, 12), "Transfer to Reserve", "Everyday", "-30.00", false},
        {weekly, QDate(2024, 3, 15), "", "Visa", "-20.01", false},
        {twice, QDate(2024, 3, 16), "alpha", "Reserve", "33.33", false},
        {buy, QDate(2024, 3, 20), "", "Reserve", "-130.00", false},
        {monthly, QDate(2024, 3, 29), "Zeta", "Everyday", "-100.00", false},
        {twice, QDate(2024, 4, 1), "alpha", "Reserve", "33.33", false},
        {split, QDate(2024, 4, 5), "", "Everyday", "-100.00", false},
    };
    QCOMPARE(dueRows(), expected);
    QCOMPARE(dueList()->TextMatrix(0, dlcDue), QStringLiteral("1/31/2024"));
    QCOMPARE(dueList()->TextMatrix(0, dlcDay), QStringLiteral("45322"));
    // Nothing ticked: Edit and Delete follow the selected row, Uncheck All and Enter the ticks.
    QVERIFY(pane->cmdPC(1)->isEnabled());
    QVERIFY(!pane->cmdPC(4)->isEnabled());
    QCOMPARE(pane->viewItems().at(0)->text(), QStringLiteral("Bills and Deposits D&ue Within One Month"));
}

void TestPaymentCalendar::viewsOneAndTwoListNextDueDatesAndPurgeOtherTicks()
{
    tick(monthly, QDate(2024, 1, 31));
    tick(monthly, QDate(2024, 2, 29));
    tick(twice, QDate(2024, 3, 1));
    QVERIFY(calendar->SetPaymentCalendarViewType(2, 1));
    QCOMPARE(ticks(), (QStringList{QStringLiteral("%1@2024-01-31").arg(monthly),
                                   QStringLiteral("%1@2024-03-01").arg(twice)}));
    // By payee as shown: empty names first, then "alpha", the transfer's "Transfer to Reserve", then
    // "Zeta", letter case making no difference.
    std::vector<std::pair<qint32, QDate>> order;
    for (const DueRow &row : dueRows())
        order.emplace_back(row.schedule, row.date);
    const std::vector<std::pair<qint32, QDate>> expected{
        {weekly, QDate(2024, 3, 1)}, {split, QDate(2024, 3, 5)}, {buy, QDate(2024, 3, 20)},
        {twice, QDate(2024, 3, 1)},  {once, QDate(2024, 3, 12)}, {monthly, QDate(2024, 1, 31)}};
    QCOMPARE(order, expected);
    QCOMPARE(lngPaymentCalendarViewType, 2);
    QVERIFY(pane->viewItems().at(2)->isChecked());
    QVERIFY(calendar->SetPaymentCalendarViewType(1, 1));
    QCOMPARE(dueRows().front().schedule, monthly);
    QCOMPARE(dueRows().size(), size_t(6));
}

// A transfer is shown as "Transfer to <account>" only when it names no payee of its own.
void TestPaymentCalendar::aScheduledTransferThatNamesAPayeeShowsThePayee()
{
    exec(QStringLiteral("UPDATE TransactionRecord SET PayeeNumber=? WHERE TransactionRecordNumber=?"),
         {Variant::fromLong(CalendarFile::Alpha), Variant::fromLong(once)});
    calendar->RefreshDueList();
    const int row = rowOf(once, QDate(2024, 3, 12));
    QVERIFY(row >= 0);
    QCOMPARE(dueList()->TextMatrix(row, dlcPayee), QStringLiteral("alpha"));
}

void TestPaymentCalendar::isPaymentDueOnCases()
{
    QVERIFY(IsPaymentDueOn(QDate(2024, 2, 29)));    // monthly from 31 January
    QVERIFY(!IsPaymentDueOn(QDate(2024, 3, 31)));   // ... whose March occurrence is the 29th
    QVERIFY(IsPaymentDueOn(QDate(2024, 3, 29)));
    QVERIFY(IsPaymentDueOn(QDate(2024, 3, 15)));    // weekly, expiring on the 20th
    QVERIFY(!IsPaymentDueOn(QDate(2024, 3, 22)));   // its rule lands here, past its expiry
    QVERIFY(!IsPaymentDueOn(QDate(2024, 1, 30)));   // before any next due date
    QVERIFY(!IsPaymentDueOn(QDate(2024, 3, 13)));
    exec(QStringLiteral("DELETE FROM PaymentCalendar"), {});
    QVERIFY(!IsPaymentDueOn(QDate(2024, 3, 29)));
}

void TestPaymentCalendar::monthGridCellsAndMarks()
{
    Grid *grid = pane->msgPC(4);
    QCOMPARE(grid->Rows(), 7);
    QCOMPARE(grid->Cols(), 7);
    QCOMPARE(grid->TextMatrix(1, 0), QStringLiteral("25"));   // Sunday 25 February 2024
    QCOMPARE(grid->TextMatrix(6, 6), QStringLiteral("6"));    // Saturday 6 April 2024
    QCOMPARE(grid->Row(), 1);
    QCOMPARE(grid->Col(), 5);                                  // Friday 1 March
    QCOMPARE(grid->CellForeColor(1, 0), grid->GridColor());    // February greyed
    QCOMPARE(grid->CellForeColor(3, 0), grid->BackColor());    // today, 10 March, reversed
    QCOMPARE(grid->CellBackColor(3, 0), grid->ForeColor());
    QCOMPARE(grid->CellForeColor(2, 0), grid->ForeColor());
    QCOMPARE(grid->RowData(0), 2024);
    QCOMPARE(grid->ColData(0), 3);
    // Every mark says what the day-by-day question says.
    const QDate first(2024, 2, 25);
    for (int i = 0; i < 42; ++i) {
        const bool marked = !grid->CellPicture(1 + i / 7, i % 7).isNull();
        QCOMPARE(marked, IsPaymentDueOn(first.addDays(i)));
    }
    QVERIFY(!grid->CellPicture(1, 4).isNull());   // 29 February
    QVERIFY(grid->CellPicture(1, 3).isNull());    // 28 February

    // A month whose 1st is a Sunday starts in the top left cell.
    pane->updPC(0)->setValue(2024);
    calendar->FillPaymentCalendarMonth(3, 2024, 9);
    QCOMPARE(grid->TextMatrix(1, 0), QStringLiteral("1"));
    QCOMPARE(grid->TextMatrix(6, 6), QStringLiteral("12"));
}

void TestPaymentCalendar::listEndDates_data()
{
    QTest::addColumn<int>("year");
    QTest::addColumn<int>("month");
    QTest::addColumn<QDate>("end");
    QTest::addColumn<QString>("caption");
    QTest::newRow("earlier month") << 2024 << 2 << QDate(2024, 4, 9) << " Within One Month";
    QTest::newRow("later month") << 2024 << 4 << QDate(2024, 4, 30) << " by 4/30/2024";
    QTest::newRow("past the cap year") << 2150 << 6 << QDate(2124, 6, 30) << " by 6/30/2124";
}

void TestPaymentCalendar::listEndDates()
{
    QFETCH(int, year);
    QFETCH(int, month);
    QFETCH(QDate, end);
    QFETCH(QString, caption);
    calendar->FillPaymentCalendarMonth(3, year, month);
    calendar->SetPaymentCalendarViewType(0, 1);
    QCOMPARE(calendar->listEndDate(), end);
    QCOMPARE(pane->viewItems().at(0)->text(), QStringLiteral("Bills and Deposits D&ue") + caption);
}

void TestPaymentCalendar::forecastAmountsByKind()
{
    using namespace CalendarFile;
    for (auto [schedule, date] : {std::pair{monthly, QDate(2024, 1, 31)}, {split, QDate(2024, 3, 5)},
                                  {weekly, QDate(2024, 3, 1)}, {buy, QDate(2024, 3, 20)}, {once, QDate(2024, 3, 12)}})
        tick(schedule, date);
    calendar->RefreshDueList();
    // Checking: -100 bill, -100 split, -30 transfer; savings: +30 split line, -130 buy, +30
    // transfer; the card's charge shows as a larger debt and is never "Low".
    QCOMPARE(forecastRows(), (QStringList{QStringLiteral("Everyday||500.00|270.00"),
                                          QStringLiteral("Reserve||1,000.00|930.00"),
                                          QStringLiteral("Visa||200.00|220.01")}));
    QCOMPARE(calendar->projectedBalance(Card), std::optional<Currency>(money("-220.005")));
    QVERIFY(!calendar->projectedBalance(Brokerage));
    // The accounts by name, letter case making no difference.
    exec(QStringLiteral("UPDATE Account SET AccountName = 'amex' WHERE AccountNumber = ?"), {Variant::fromLong(Card)});
    calendar->RefreshDueList();
    QCOMPARE(forecastRows(), (QStringList{QStringLiteral("amex||200.00|220.01"),
                                          QStringLiteral("Everyday||500.00|270.00"),
                                          QStringLiteral("Reserve||1,000.00|930.00")}));
}

// The forecast writes a rebuild over the rows it has: each row shows what a forecast built on an
// empty grid shows, whichever account the row showed before and whether it was low.
void TestPaymentCalendar::forecastWrittenOverItsRowsEqualsOneBuiltAfresh()
{
    using namespace CalendarFile;
    Grid *grid = forecastGrid();
    const auto cells = [grid] {
        QStringList rows;
        for (int r = grid->FixedRows(); r < grid->Rows(); ++r) {
            QStringList row{QString::number(grid->RowData(r))};
            for (int c = 0; c < grid->Cols(); ++c)
                row << grid->TextMatrix(r, c);
            rows << row.join(QLatin1Char('|'));
        }
        return rows;
    };
    exec(QStringLiteral("UPDATE Account SET Balance=? WHERE AccountNumber=?"), {Variant(money("50")), Variant::fromLong(Checking)});
    const std::vector<std::pair<std::vector<std::pair<qint32, QDate>>, QStringList>> cases{
        {{{monthly, QDate(2024, 1, 31)}, {weekly, QDate(2024, 3, 1)}},
         {QStringLiteral("Everyday|Low|50.00|-50.00"), QStringLiteral("Visa||200.00|220.01")}},
        {{{twice, QDate(2024, 3, 1)}, {weekly, QDate(2024, 3, 1)}},
         {QStringLiteral("Reserve||1,000.00|1,033.33"), QStringLiteral("Visa||200.00|220.01")}},
        {{{once, QDate(2024, 3, 12)}}, {QStringLiteral("Everyday||50.00|20.00"), QStringLiteral("Reserve||1,000.00|1,030.00")}},
        {{{twice, QDate(2024, 3, 1)}}, {QStringLiteral("Reserve||1,000.00|1,033.33")}},
    };
    for (const auto &[ticked, expected] : cases) {
        exec(QStringLiteral("DELETE FROM CheckInfo"), {});
        for (const auto &[schedule, date] : ticked)
            tick(schedule, date);
        calendar->RefreshDueList();
        QCOMPARE(forecastRows(), expected);
        const QStringList written = cells();
        ClearGrid(grid, false);
        calendar->RebuildBalanceForecast();
        QCOMPARE(cells(), written);
    }
}

void TestPaymentCalendar::tickAndUntickWithSubCentTotalsEqualRebuild()
{
    using namespace CalendarFile;
    const QList<QDate> dates{QDate(2024, 3, 1), QDate(2024, 3, 16), QDate(2024, 4, 1)};
    for (const QDate &d : dates)
        calendar->ToggleTick(rowOf(twice, d));
    QCOMPARE(calendar->projectedBalance(Savings), std::optional<Currency>(money("1099.9999")));
    QCOMPARE(forecastRows(), QStringList{QStringLiteral("Reserve||1,000.00|1,100.00")});
    QVERIFY(pane->cmdPC(3)->isEnabled());
    QVERIFY(pane->cmdPC(4)->isEnabled());
    QVERIFY(calendar->isDueRowTicked(rowOf(twice, QDate(2024, 3, 16))));
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM CheckInfo")), 3);
    expectUpdateEqualsRebuild();
    QCOMPARE(calendar->projectedBalance(Savings), std::optional<Currency>(money("1099.9999")));

    // A deposit and a payment that cancel out keep the row while either is ticked.
    calendar->ToggleTick(rowOf(buy, QDate(2024, 3, 20)));
    expectUpdateEqualsRebuild();
    for (const QDate &d : dates)
        calendar->ToggleTick(rowOf(twice, d));
    QCOMPARE(forecastRows(), QStringList{QStringLiteral("Reserve||1,000.00|870.00")});
    calendar->ToggleTick(rowOf(buy, QDate(2024, 3, 20)));
    // Back at the balance exactly: no row is left behind.
    QCOMPARE(forecastRows(), QStringList());
    QVERIFY(!pane->cmdPC(4)->isEnabled());
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM CheckInfo")), 0);
}

void TestPaymentCalendar::spaceTicksTheCurrentBillAsAClickOnItsBox_data()
{
    QTest::addColumn<bool>("bySpace");
    QTest::newRow("a click on the box") << false;
    QTest::newRow("Space on the current bill") << true;
}

// Ticked and unticked in turn, by the mouse or the keyboard: the same ticks in the file, the same
// row marks, forecast and buttons.
void TestPaymentCalendar::spaceTicksTheCurrentBillAsAClickOnItsBox()
{
    QFETCH(bool, bySpace);
    wireCalendar();
    Grid *list = dueList();
    const int row = rowOf(twice, QDate(2024, 3, 16));
    QVERIFY(row >= 0);
    list->setFocus(Qt::MouseFocusReason);
    const QStringList forecastUnticked = forecastRows();
    const auto toggle = [&] {
        if (bySpace) {
            select(twice, QDate(2024, 3, 16));
            QTest::keyClick(list, Qt::Key_Space);
        } else {
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, cellPoint(list, row, dlcTick));
        }
        QCOMPARE(list->Row(), row);
    };

    toggle();
    QCOMPARE(ticks(), QStringList{QStringLiteral("%1@2024-03-16").arg(twice)});
    QVERIFY(calendar->isDueRowTicked(row));
    QVERIFY(forecastRows() != forecastUnticked);
    QVERIFY(pane->cmdPC(4)->isEnabled());
    expectUpdateEqualsRebuild();

    toggle();
    QCOMPARE(ticks(), QStringList());
    QVERIFY(!calendar->isDueRowTicked(row));
    QCOMPARE(forecastRows(), forecastUnticked);
    QVERIFY(!pane->cmdPC(4)->isEnabled());
}

void TestPaymentCalendar::enterRefusesAnUntickedEarlierDate()
{
    tick(monthly, QDate(2024, 2, 29));
    EnteringScript script;
    ScopedDialog seam(QStringLiteral("frmEditTransaction"), std::ref(script));
    calendar->EnterDueOccurrences();
    QCOMPARE(script.asked, QStringList());
    QCOMPARE(boxes->lastText(), QStringLiteral("One or more of the bills or deposits you chose has an earlier payment "
                                               "that has not been made yet. Please enter the earlier payments first."));
    QCOMPARE(ticks(), QStringList{QStringLiteral("%1@2024-02-29").arg(monthly)});
}

void TestPaymentCalendar::enterOffersEachSchedulesTicksInDateOrder()
{
    tick(weekly, QDate(2024, 3, 1));
    tick(monthly, QDate(2024, 2, 29));
    tick(monthly, QDate(2024, 1, 31));
    tick(twice, QDate(2024, 3, 1));
    EnteringScript script;
    ScopedDialog seam(QStringLiteral("frmEditTransaction"), std::ref(script));
    const qint32 before = registerRows();
    calendar->EnterDueOccurrences();
    QCOMPARE(script.asked, (QStringList{QStringLiteral("%1@2024-01-31").arg(monthly),
                                        QStringLiteral("%1@2024-02-29").arg(monthly),
                                        QStringLiteral("%1@2024-03-01").arg(twice),
                                        QStringLiteral("%1@2024-03-01").arg(weekly)}));
    const QVariantMap &first = script.inputs.first();
    QCOMPARE(first.value(QStringLiteral("EnterPaymentCalendarTransactionWork")).toBool(), true);
    QCOMPARE(first.value(QStringLiteral("IsPaymentCalendarTransaction")).toBool(), false);
    QCOMPARE(first.value(QStringLiteral("ShowCmdAllDonotEnterNow")).toBool(), true);
    QCOMPARE(first.value(QStringLiteral("DefaultAccountNumber")).toInt(), qint32(CalendarFile::Checking));
    QCOMPARE(first.value(QStringLiteral("EditTransactionType")).toInt(), 1);
    QCOMPARE(registerRows(), before + 4);
    QCOMPARE(ticks(), QStringList());
    QCOMPARE(nextDue(monthly), QDate(2024, 3, 29));
    QCOMPARE(nextDue(weekly), QDate(2024, 3, 8));
    QCOMPARE(rowOf(monthly, QDate(2024, 1, 31)), -1);
    QVERIFY(rowOf(monthly, QDate(2024, 3, 29)) >= 0);
}

void TestPaymentCalendar::enterDontEnterNowAndAllDontEnterNow()
{
    tick(monthly, QDate(2024, 1, 31));
    tick(monthly, QDate(2024, 2, 29));
    tick(twice, QDate(2024, 3, 1));
    {
        EnteringScript script;
        script.answers = {Answer::DontEnterNow};
        ScopedDialog seam(QStringLiteral("frmEditTransaction"), std::ref(script));
        calendar->EnterDueOccurrences();
        // 29 February is not offered once 31 January stayed; the next schedule goes on.
        QCOMPARE(script.asked, (QStringList{QStringLiteral("%1@2024-01-31").arg(monthly),
                                            QStringLiteral("%1@2024-03-01").arg(twice)}));
        QCOMPARE(ticks(), (QStringList{QStringLiteral("%1@2024-01-31").arg(monthly),
                                       QStringLiteral("%1@2024-02-29").arg(monthly)}));
    }
    tick(twice, QDate(2024, 3, 16));
    EnteringScript script;
    script.answers = {Answer::AllDontEnterNow};
    ScopedDialog seam(QStringLiteral("frmEditTransaction"), std::ref(script));
    const QString before = snapshot();
    calendar->EnterDueOccurrences();
    QCOMPARE(script.asked, QStringList{QStringLiteral("%1@2024-01-31").arg(monthly)});
    QCOMPARE(snapshot(), before);
}

void TestPaymentCalendar::enterScheduledBuyGoesThroughThePurchaseDialog()
{
    tick(buy, QDate(2024, 3, 20));
    calendar->EnterDueOccurrences();   // not registered yet: the seam refuses, the tick stays
    QCOMPARE(boxes->lastText(), ModalDialogs::notAvailableText(QStringLiteral("frmBuyInvestment")));
    QCOMPARE(ticks(), QStringList{QStringLiteral("%1@2024-03-20").arg(buy)});

    EnteringScript script;
    ScopedDialog seam(QStringLiteral("frmBuyInvestment"), std::ref(script));
    calendar->EnterDueOccurrences();
    QCOMPARE(script.asked, QStringList{QStringLiteral("%1@2024-03-20").arg(buy)});
    const QVariantMap &in = script.inputs.first();
    QCOMPARE(in.value(QStringLiteral("FundAccountNumber")).toInt(), qint32(CalendarFile::Savings));
    QCOMPARE(in.value(QStringLiteral("TransactionNumber")).toString(), QString());
    QCOMPARE(in.value(QStringLiteral("TransactionFlagType")).toInt(), 0);
    QCOMPARE(nextDue(buy), QDate(2024, 4, 20));
}

namespace {

// Counts the focus-outs that a popup gives the widget.
struct PopupFocusOutSpy : QObject {
    explicit PopupFocusOutSpy(QWidget *widget) { widget->installEventFilter(this); }
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::FocusOut && static_cast<QFocusEvent *>(event)->reason() == Qt::PopupFocusReason)
            ++count;
        return false;
    }
    int count = 0;
};

// The real transaction dialog behind the seam for one test; afterwards the seam refuses again.
struct RealTransactionDialogs {
    RealTransactionDialogs() { RegisterTransactionDialogs(); }
    ~RealTransactionDialogs()
    {
        ModalDialogs::registerDialog(QStringLiteral("frmEditTransaction"), {});
        ModalDialogs::registerDialog(QStringLiteral("frmSplitTransaction"), {});
    }
};

// Clicks the pane's Enter and, in the entering dialog that it opens, OK with the failWrite-th
// write from then on failing (0: none); when the dialog stays open after that, Don't Enter Now.
// Answers the number of writes that OK made.
int enterWithTheDialog(PaymentCalendarPane &pane, int failWrite)
{
    int writes = -1;
    bool seen = false;
    QTimer poll;
    poll.setInterval(10);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto *dialog = qobject_cast<frmEditTransaction *>(QApplication::activeModalWidget());
        if (!dialog || seen)
            return;
        seen = true;
        // As a person meets it: the dialog active, then OK.
        QApplication::setActiveWindow(dialog);
        if (!QTest::qWaitForWindowActive(dialog))
            return;
        db::TestHooks::failWriteAt(failWrite > 0 ? failWrite : 1000000);
        QTest::mouseClick(dialog->cmdOK, Qt::LeftButton);
        writes = db::TestHooks::writesSinceArmed();
        db::TestHooks::failWriteAt(0);
        if (dialog->isVisible())
            QTest::mouseClick(dialog->cmdCancel, Qt::LeftButton);
    });
    // A dialog that never shows must not leave the test waiting; the guard ends with this call,
    // so it cannot close a later test's dialog, and comes late enough that a busy machine's slow
    // dialog is never taken for one that hangs.
    QObject scope;
    QTimer::singleShot(30000, &scope, [] {
        if (QWidget *w = QApplication::activeModalWidget())
            w->close();
    });
    poll.start();
    QTest::mouseClick(pane.cmdPC(4), Qt::LeftButton);
    poll.stop();
    db::TestHooks::failWriteAt(0);
    return writes;
}

}  // namespace

void TestPaymentCalendar::enterThroughTheRealDialogKeepsTheFileWhenTheMoveFails()
{
    const RealTransactionDialogs dialogs;
    sngEditRowHeight = 315;
    auto ready = [this] {
        tick(monthly, QDate(2024, 1, 31));
        calendar->connectEvents();
        calendar->RefreshDueList();
        QVERIFY(pane->cmdPC(4)->isEnabled());
    };

    // Through once: the register row written, the tick gone, the schedule a month on.
    ready();
    const qint32 before = registerRows();
    const int writes = enterWithTheDialog(*pane, 0);
    QCOMPARE(registerRows(), before + 1);
    QCOMPARE(ticks(), QStringList());
    QCOMPARE(nextDue(monthly), QDate(2024, 2, 29));
    QCOMPARE(rowOf(monthly, QDate(2024, 1, 31)), -1);

    // The move, dropping the tick and giving the schedule its next date, takes this many writes.
    tearDown();
    setUp();
    int moveWrites = 0;
    {
        db::Transaction unit;   // never committed
        db::TestHooks::failWriteAt(1000000);
        FinishEnteringDueOccurrence(monthly, QDate(2024, 1, 31));
        moveWrites = db::TestHooks::writesSinceArmed();
        db::TestHooks::failWriteAt(0);
    }
    QVERIFY(moveWrites >= 2);

    // Each write of OK failing in turn: the entry is all there or not at all. Those that leave
    // the file as it was are the register row's and then the move's, the move's last.
    int kept = 0;
    for (int k = 1; k <= writes; ++k) {
        tearDown();
        setUp();
        ready();
        const QString file = snapshot();
        enterWithTheDialog(*pane, k);
        if (nextDue(monthly) == QDate(2024, 2, 29)) {
            QCOMPARE(registerRows(), before + 1);
            QCOMPARE(ticks(), QStringList());
            continue;
        }
        QVERIFY2(kept == k - 1, qPrintable(QStringLiteral("write %1 failed after a later one went through").arg(k)));
        ++kept;
        QCOMPARE(boxes->lastText(), QStringLiteral("Cannot save the transaction. Please contact us."));
        QCOMPARE(snapshot(), file);
        QCOMPARE(ticks(), QStringList{QStringLiteral("%1@2024-01-31").arg(monthly)});
        const int row = rowOf(monthly, QDate(2024, 1, 31));
        QVERIFY(row >= 0);
        QVERIFY(calendar->isDueRowTicked(row));
    }
    QVERIFY(kept > moveWrites);
}

// Two ticked bills entered on a full disk, with temporary split lines that an edit on the same disk
// could not clear: the entering dialog, which clears them first, cannot open for the first bill,
// and the command says so once, in its own words, without going on to the second; both ticks stay.
void TestPaymentCalendar::enterOnAFullDiskSaysOnceThatTheBillsWereNotEntered()
{
    const RealTransactionDialogs dialogs;
    sngEditRowHeight = 315;
    addTransaction({.type = qdfTTDecrease, .account = CalendarFile::Checking, .recordType = qdfTRTTempSplit,
                    .date = QDate(2024, 1, 15), .total = Currency::fromLong(5)});
    tick(monthly, QDate(2024, 1, 31));
    tick(weekly, QDate(2024, 3, 1));
    calendar->connectEvents();
    calendar->RefreshDueList();
    QVERIFY(pane->cmdPC(4)->isEnabled());
    const QStringList before = ticks();
    const QString file = snapshot();

    // An entering dialog that shows all the same is closed, so that the command ends.
    int dialogsShown = 0;
    QTimer poll;
    poll.setInterval(10);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (auto *dialog = qobject_cast<frmEditTransaction *>(QApplication::activeModalWidget())) {
            ++dialogsShown;
            dialog->close();
        }
    });
    poll.start();
    {
        DiskFullCheck::FullDisk full;
        QTest::mouseClick(pane->cmdPC(4), Qt::LeftButton);
    }
    poll.stop();

    QCOMPARE(dialogsShown, 0);
    QStringList told;
    for (const MessageRequest &box : boxes->asked())
        told << box.text;
    QCOMPARE(told, QStringList{DiskFullCheck::message(QStringLiteral("Cannot enter the scheduled transactions."))});
    QCOMPARE(boxes->asked().first().icon, Msg::Critical);
    QCOMPARE(ticks(), before);
    QCOMPARE(snapshot(), file);
}

// The first entering dialog that cannot open for a failed write ends the command: the next bill's
// would meet the same disk. One message says so.
void TestPaymentCalendar::enteringStopsAtTheFirstBillWhoseDialogCouldNotOpen()
{
    tick(monthly, QDate(2024, 1, 31));
    tick(weekly, QDate(2024, 3, 1));
    tick(once, QDate(2024, 3, 12));
    calendar->RefreshDueList();
    const QStringList before = ticks();
    QStringList asked;
    ScopedDialog seam(QStringLiteral("frmEditTransaction"), [&](const QVariantMap &in, QWidget *) {
        asked << in.value(QStringLiteral("TransactionDate")).toDate().toString(Qt::ISODate);
        return QVariantMap{{QStringLiteral("Cancel"), true},
                           {QStringLiteral("OpenErrNumber"), qint64(db::Err::DiskFull)}};
    });
    calendar->EnterDueOccurrences();
    QCOMPARE(asked.size(), 1);
    QCOMPARE(DiskFullCheck::criticalTexts(*boxes),
             QStringList{DiskFullCheck::message(QStringLiteral("Cannot enter the scheduled transactions."))});
    QCOMPARE(ticks(), before);
}

// Entering one occurrence alone says so too when its dialog could not open.
void TestPaymentCalendar::enterOnlyThisOneSaysWhenItsDialogCouldNotOpen()
{
    tick(once, QDate(2024, 3, 12));
    calendar->RefreshDueList();
    int asked = 0;
    ScopedDialog seam(QStringLiteral("frmEditTransaction"), [&](const QVariantMap &, QWidget *) {
        ++asked;
        return QVariantMap{{QStringLiteral("Cancel"), true},
                           {QStringLiteral("OpenErrNumber"), qint64(db::Err::DiskFull)}};
    });
    select(once, QDate(2024, 3, 12));
    calendar->mnuPCE_Click(pcmEnterOnlyThisOne);
    QCOMPARE(asked, 1);
    QCOMPARE(DiskFullCheck::criticalTexts(*boxes),
             QStringList{DiskFullCheck::message(QStringLiteral("Cannot enter the scheduled transaction."))});
    QCOMPARE(nextDue(once), QDate(2024, 3, 12));
    QVERIFY(rowOf(once, QDate(2024, 3, 12)) >= 0);
}

// A tick and its removal on a full disk each say what was refused; the tick stays as it was.
void TestPaymentCalendar::tickAndUntickOnAFullDiskNameWhatFailed()
{
    wireCalendar();
    Grid *list = dueList();
    const int row = rowOf(twice, QDate(2024, 3, 16));
    QVERIFY(row >= 0);
    const auto click = [&] {
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, cellPoint(list, row, dlcTick));
    };
    {
        DiskFullCheck::FullDisk full;
        click();
    }
    QCOMPARE(boxes->lastText(), DiskFullCheck::message(QStringLiteral("Cannot tick the scheduled transaction.")));
    QCOMPARE(ticks(), QStringList());
    QVERIFY(!calendar->isDueRowTicked(row));

    click();
    QCOMPARE(ticks(), QStringList{QStringLiteral("%1@2024-03-16").arg(twice)});
    {
        DiskFullCheck::FullDisk full;
        click();
    }
    QCOMPARE(boxes->lastText(),
             DiskFullCheck::message(QStringLiteral("Cannot remove the tick of the scheduled transaction.")));
    QCOMPARE(ticks(), QStringList{QStringLiteral("%1@2024-03-16").arg(twice)});
    QVERIFY(calendar->isDueRowTicked(row));
    QCOMPARE(boxes->asked().size(), 2);
}

void TestPaymentCalendar::rescheduleMovesAndDropsTheSkippedTick()
{
    tick(monthly, QDate(2024, 1, 31));
    calendar->RefreshDueList();
    select(monthly, QDate(2024, 1, 31));
    boxes->answer(Msg::Yes);
    calendar->mnuPCE_Click(pcmReschedule);
    QCOMPARE(nextDue(monthly), QDate(2024, 2, 29));
    // The skipped date's tick went with it: the forecast no longer counts it.
    QCOMPARE(ticks(), QStringList());
    QCOMPARE(forecastRows(), QStringList());
    QCOMPARE(rowOf(monthly, QDate(2024, 1, 31)), -1);
    QVERIFY(rowOf(monthly, QDate(2024, 2, 29)) >= 0);
    expectUpdateEqualsRebuild();
}

void TestPaymentCalendar::rescheduleRefusesALaterOccurrence()
{
    select(monthly, QDate(2024, 2, 29));
    const QString before = snapshot();
    calendar->mnuPCE_Click(pcmReschedule);
    QCOMPARE(boxes->lastText(), QStringLiteral("Only the payment due on 1/31/2024 can be rescheduled."));
    QCOMPARE(snapshot(), before);
    select(monthly, QDate(2024, 2, 29));
    calendar->mnuPCE_Click(pcmEnterOnlyThisOne);
    QCOMPARE(boxes->lastText(), QStringLiteral("Only the payment due on 1/31/2024 can be made now."));
    QCOMPARE(snapshot(), before);
}

void TestPaymentCalendar::rescheduleLastOccurrenceDeletesTheSchedule()
{
    tick(once, QDate(2024, 3, 12));
    calendar->RefreshDueList();
    select(once, QDate(2024, 3, 12));
    boxes->answer(Msg::Yes);
    calendar->mnuPCE_Click(pcmReschedule);
    QCOMPARE(nextDue(once), QDate());
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM PaymentCalendar WHERE TransactionRecordNumber=?"),
                   {Variant::fromLong(once)}),
             0);
    QCOMPARE(rowOf(once, QDate(2024, 3, 12)), -1);
    QCOMPARE(forecastRows(), QStringList());
    expectUpdateEqualsRebuild();
}

void TestPaymentCalendar::enterOnlyThisOneOfAnOnlyOnceScheduleDropsItsRows()
{
    tick(once, QDate(2024, 3, 12));
    tick(monthly, QDate(2024, 1, 31));
    calendar->RefreshDueList();
    EnteringScript script;
    ScopedDialog seam(QStringLiteral("frmEditTransaction"), std::ref(script));
    select(once, QDate(2024, 3, 12));
    calendar->mnuPCE_Click(pcmEnterOnlyThisOne);
    QCOMPARE(script.asked, QStringList{QStringLiteral("%1@2024-03-12").arg(once)});
    QCOMPARE(script.inputs.first().value(QStringLiteral("ShowCmdAllDonotEnterNow")).toBool(), false);
    QCOMPARE(nextDue(once), QDate());
    QCOMPARE(rowOf(once, QDate(2024, 3, 12)), -1);
    // The gone schedule's transfer no longer counts; the monthly bill's tick still does.
    QCOMPARE(forecastRows(), QStringList{QStringLiteral("Everyday||500.00|400.00")});
    expectUpdateEqualsRebuild();
}

void TestPaymentCalendar::editAmountThenTimingEqualsRebuild()
{
    tick(monthly, QDate(2024, 1, 31));
    calendar->RefreshDueList();
    bool timing = false;
    ScopedDialog seam(QStringLiteral("frmEditTransaction"), [&](const QVariantMap &in, QWidget *) {
        const Variant number = Variant::fromLong(in.value(QStringLiteral("TransactionRecordNumber")).toInt());
        if (timing) {
            gdbQdf->Execute(QStringLiteral("UPDATE TransactionRecord SET TransactionDate=? WHERE TransactionRecordNumber=?"),
                            {Variant(QDate(2024, 3, 2)), number});
            gdbQdf->Execute(QStringLiteral("DELETE FROM CheckInfo WHERE TransactionRecordNumber=?"), {number});
        } else {
            gdbQdf->Execute(QStringLiteral("UPDATE TransactionRecord SET Total=? WHERE TransactionRecordNumber=?"),
                            {Variant(money("120.5")), number});
        }
        return QVariantMap{{QStringLiteral("Cancel"), false}, {QStringLiteral("FrequencyInfoModified"), timing}};
    });
    select(monthly, QDate(2024, 2, 29));
    calendar->mnuPCE_Click(pcmEdit);
    QCOMPARE(dueList()->TextMatrix(rowOf(monthly, QDate(2024, 3, 29)), dlcAmount), QStringLiteral("-120.50"));
    QCOMPARE(forecastRows(), QStringList{QStringLiteral("Everyday||500.00|379.50")});
    expectUpdateEqualsRebuild();

    timing = true;
    select(monthly, QDate(2024, 2, 29));
    calendar->cmdPC_Click(1);
    QCOMPARE(rowOf(monthly, QDate(2024, 1, 31)), -1);
    QVERIFY(rowOf(monthly, QDate(2024, 3, 2)) >= 0);
    QVERIFY(rowOf(monthly, QDate(2024, 4, 2)) >= 0);
    QCOMPARE(forecastRows(), QStringList());
    expectUpdateEqualsRebuild();
}

void TestPaymentCalendar::newAndDeleteEqualRebuild()
{
    qint32 created = 0;
    ScopedDialog seam(QStringLiteral("frmNewPaymentCalendarTransaction"), [&](const QVariantMap &in, QWidget *) {
        created = addTransaction({.type = qdfTTIncrease, .account = CalendarFile::Checking,
                                  .recordType = qdfTRTPaymentCalendar,
                                  .date = in.value(QStringLiteral("DefaultTransactionDate")).toDate(),
                                  .payee = CalendarFile::Alpha, .total = money("10")});
        schedule(created, qdfFTWeekly, QDate(9999, 12, 31));
        return QVariantMap{{QStringLiteral("Cancel"), false}, {QStringLiteral("TransactionRecordNumber"), created}};
    });
    calendar->cmdPC_Click(0);
    QVERIFY(created > 0);
    QCOMPARE(calendar->dueRowSchedule(dueList()->Row()), created);
    QCOMPARE(calendar->dueRowDate(dueList()->Row()), QDate(2024, 3, 10));
    QVERIFY(rowOf(created, QDate(2024, 4, 7)) >= 0);
    QVERIFY(!pane->msgPC(4)->CellPicture(3, 0).isNull());   // 17 March is marked now
    expectUpdateEqualsRebuild();

    tick(split, QDate(2024, 3, 5));
    calendar->RefreshDueList();
    select(split, QDate(2024, 4, 5));
    boxes->answer(Msg::No);
    calendar->cmdPC_Click(2);
    QVERIFY(rowOf(split, QDate(2024, 3, 5)) >= 0);
    boxes->answer(Msg::Yes);
    calendar->cmdPC_Click(2);
    QCOMPARE(rowOf(split, QDate(2024, 3, 5)), -1);
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM TransactionRecord WHERE TransactionRecordNumber IN (?, ?, ?)"),
                   {Variant::fromLong(split), Variant::fromLong(splitFood), Variant::fromLong(splitTransfer)}),
             0);
    QCOMPARE(forecastRows(), QStringList());
    expectUpdateEqualsRebuild();
}

void TestPaymentCalendar::checkAllUpToAndOn()
{
    calendar->mnuPCE_Click(pcmCheckAllOn, QDate(2024, 3, 1));
    QCOMPARE(ticks(), (QStringList{QStringLiteral("%1@2024-03-01").arg(twice),
                                   QStringLiteral("%1@2024-03-01").arg(weekly)}));
    calendar->mnuPCE_Click(pcmCheckAllOn, QDate(2024, 3, 1));
    QCOMPARE(ticks().size(), 2);
    calendar->mnuPCE_Click(pcmCheckAllUpTo, QDate(2024, 3, 5));
    QCOMPARE(ticks().size(), 5);
    QVERIFY(calendar->isDueRowTicked(rowOf(split, QDate(2024, 3, 5))));
    QVERIFY(!calendar->isDueRowTicked(rowOf(weekly, QDate(2024, 3, 8))));
    expectUpdateEqualsRebuild();
}

void TestPaymentCalendar::checkAllFailingWritesNoTick()
{
    tick(monthly, QDate(2024, 1, 31));
    calendar->RefreshDueList();
    const QStringList forecast = forecastRows();
    const std::vector<DueRow> rows = dueRows();
    for (int k : {1, 3}) {
        db::TestHooks::failWriteAt(k);
        calendar->mnuPCE_Click(pcmCheckAllUpTo, QDate(2024, 3, 5));
        db::TestHooks::failWriteAt(0);
        QCOMPARE(boxes->lastText(), QStringLiteral("Cannot tick the scheduled transactions. Please contact us."));
        QCOMPARE(ticks(), QStringList{QStringLiteral("%1@2024-01-31").arg(monthly)});
        QCOMPARE(dueRows(), rows);
        QCOMPARE(forecastRows(), forecast);
    }
    calendar->mnuPCE_Click(pcmCheckAllUpTo, QDate(2024, 3, 5));
    QCOMPARE(ticks().size(), 5);
    expectUpdateEqualsRebuild();
}

// A full disk is named, not reported as a fault of the program; the ticks made before stay.
void TestPaymentCalendar::checkAllOnFullDiskSaysSoAndKeepsTheFile()
{
    tick(monthly, QDate(2024, 1, 31));
    calendar->RefreshDueList();
    const QStringList forecast = forecastRows();
    db::TestHooks::fillDiskAt(1);
    calendar->mnuPCE_Click(pcmCheckAllUpTo, QDate(2024, 3, 5));
    db::TestHooks::failFileWriteAt(0);
    QCOMPARE(boxes->lastText(), DiskFullCheck::message(QStringLiteral("Cannot tick the scheduled transactions.")));
    QCOMPARE(boxes->asked().last().icon, Msg::Critical);
    QCOMPARE(ticks(), QStringList{QStringLiteral("%1@2024-01-31").arg(monthly)});
    QCOMPARE(forecastRows(), forecast);
    // Room again: the same command goes through.
    calendar->mnuPCE_Click(pcmCheckAllUpTo, QDate(2024, 3, 5));
    QCOMPARE(ticks().size(), 5);
}

void TestPaymentCalendar::uncheckAllEmptiesForecastAndDisablesButtons()
{
    calendar->mnuPCE_Click(pcmCheckAllUpTo, QDate(2024, 4, 9));
    QCOMPARE(ticks().size(), 13);
    QVERIFY(!forecastRows().isEmpty());
    calendar->cmdPC_Click(3);
    QCOMPARE(ticks(), QStringList());
    QCOMPARE(forecastRows(), QStringList());
    QVERIFY(!calendar->isDueRowTicked(0));
    QVERIFY(!pane->cmdPC(3)->isEnabled());
    QVERIFY(!pane->cmdPC(4)->isEnabled());
}

void TestPaymentCalendar::popupDefersEditUntilClosed()
{
    int opened = 0;
    ScopedDialog seam(QStringLiteral("frmEditTransaction"), [&](const QVariantMap &, QWidget *) {
        ++opened;
        return QVariantMap{{QStringLiteral("Cancel"), true}};
    });
    select(monthly, QDate(2024, 1, 31));
    calendar->setPopupShowing(true);
    calendar->mnuPCE_Click(pcmEdit);
    QCOMPARE(opened, 0);
    calendar->runDeferredItem();
    QCOMPARE(opened, 1);
    calendar->runDeferredItem();   // once only
    QCOMPARE(opened, 1);
    calendar->mnuPCE_Click(pcmEdit);   // from the menu bar: at once
    QCOMPARE(opened, 2);
}

void TestPaymentCalendar::menuForDueRowAccountRowAndDay()
{
    MenuModel menus(box.get());
    CreateEditMenu(menus, box.get());
    EditMenuBuilder builder(menus);
    QWidget *focus = nullptr;
    builder.setPaneRule(wtPaymentCalendar, PaymentCalendarMenuRule(*pane, [&] { return focus; }));
    auto shown = [&menus] {
        QStringList list;
        for (MenuItem *item : menus.array(QStringLiteral("mnuPCE"))) {
            if (item->Visible())
                list << QStringLiteral("%1:%2").arg(item->index()).arg(item->Caption());
        }
        return list;
    };
    auto tag = [&menus](int index) { return menus.item(QStringLiteral("mnuPCE"), index)->Tag(); };

    // The scheduled buy: the cash account first, the investment by its name alone.
    focus = dueList();
    select(buy, QDate(2024, 3, 20));
    builder.UpdateEditMenu(wtPaymentCalendar, false);
    const QStringList bar{QStringLiteral("0:-"), QStringLiteral("1:&Edit..."), QStringLiteral("2:&Reschedule"),
                          QStringLiteral("3:Enter &Only This One..."), QStringLiteral("4:-"),
                          QStringLiteral("5:&Account Register: Savings: Reserve"),
                          QStringLiteral("6:Acco&unt Register: Investment: Brokerage"),
                          QStringLiteral("7:&Investment Details: Acme"), QStringLiteral("16:-"),
                          QStringLiteral("17:&Delete")};
    QCOMPARE(shown(), bar);
    QCOMPARE(tag(5), QString::number(CalendarFile::Savings));
    builder.UpdateEditMenu(wtPaymentCalendar, true);
    QCOMPARE(shown(), bar.mid(1));
    for (int i = 0; i < 10; ++i)
        builder.UpdateEditMenu(wtPaymentCalendar, false);
    QCOMPARE(shown(), bar);   // captions never grow

    // A transfer between fund accounts: its own account first.
    select(once, QDate(2024, 3, 12));
    builder.UpdateEditMenu(wtPaymentCalendar, true);
    QCOMPARE(shown().mid(4, 2), (QStringList{QStringLiteral("5:&Account Register: Checking: Everyday"),
                                             QStringLiteral("6:Acco&unt Register: Savings: Reserve")}));

    tick(monthly, QDate(2024, 1, 31));
    calendar->RefreshDueList();
    focus = forecastGrid();
    builder.UpdateEditMenu(wtPaymentCalendar, false);
    QCOMPARE(shown(), (QStringList{QStringLiteral("4:-"), QStringLiteral("5:&Account Register: Checking: Everyday"),
                                   QStringLiteral("15:Account &Details: Checking: Everyday"), QStringLiteral("18:-"),
                                   QStringLiteral("19:&Balance...: Checking: Everyday")}));

    // The days of the month grid, which keys reach, in the menu bar's Edit menu too while the
    // grid has the focus; "On" only on a marked day.
    focus = pane->msgPC(4);
    pane->msgPC(4)->setRow(3);
    pane->msgPC(4)->setCol(4);   // Thursday 14 March, nothing due
    builder.UpdateEditMenu(wtPaymentCalendar, false);
    QCOMPARE(shown().size(), 3);
    pane->msgPC(4)->setRow(3);
    pane->msgPC(4)->setCol(5);   // Friday 15 March, a weekly charge
    builder.UpdateEditMenu(wtPaymentCalendar, true);
    QCOMPARE(shown(), (QStringList{QStringLiteral("21:Check All Bills and Deposits Due &up to 3/15/2024"),
                                   QStringLiteral("22:Check All Bills and Deposits Due &On 3/15/2024"),
                                   QStringLiteral("23:-"), QStringLiteral("24:Create &New Bill or Deposit for 3/15/2024")}));
    QCOMPARE(tag(21), QStringLiteral("45366"));
    pane->msgPC(4)->setCol(4);   // Thursday 14 March, nothing due
    builder.UpdateEditMenu(wtPaymentCalendar, true);
    QCOMPARE(shown().size(), 3);
    QCOMPARE(MonthGridDay(*pane, 1, 0), QDate(2024, 2, 25));
}


void TestPaymentCalendar::menuClassificationItems_data()
{
    QTest::addColumn<QVariantList>("fields");   // first item, first sub-item, second item, second sub-item
    QTest::addColumn<QStringList>("shown");     // "index:caption@tag"
    const QVariant none;
    QTest::newRow("none") << QVariantList{none, none, none, none} << QStringList();
    QTest::newRow("first item") << QVariantList{11, none, none, none}
                                << QStringList{QStringLiteral("11:Project Details: House@11")};
    QTest::newRow("first item and sub-item")
        << QVariantList{11, 111, none, none}
        << QStringList{QStringLiteral("11:Project Details: House@11"),
                       QStringLiteral("12:Project Details: House: Roof@111")};
    QTest::newRow("both, a name with &")
        << QVariantList{12, none, 21, 211}
        << QStringList{QStringLiteral("11:Project Details: R&&D@12"), QStringLiteral("13:Person Details: Anna@21"),
                       QStringLiteral("14:Person Details: Anna: Kid@211")};
    QTest::newRow("second sub-item alone")
        << QVariantList{none, none, none, 211} << QStringList{QStringLiteral("14:Person Details: Anna: Kid@211")};
    QTest::newRow("second item, first sub-item")
        << QVariantList{none, 111, 21, none}
        << QStringList{QStringLiteral("12:Project Details: House: Roof@111"), QStringLiteral("13:Person Details: Anna@21")};
}

void TestPaymentCalendar::menuClassificationItems()
{
    QFETCH(QVariantList, fields);
    QFETCH(QStringList, shown);
    addClassification(1, QStringLiteral("Project"));
    addClassification(2, QStringLiteral("Person"));
    addClassificationItem(11, 1, QStringLiteral("House"));
    addClassificationItem(12, 1, QStringLiteral("R&D"));
    addClassificationItem(21, 2, QStringLiteral("Anna"));
    addClassificationSubItem(111, 11, QStringLiteral("Roof"));
    addClassificationSubItem(211, 21, QStringLiteral("Kid"));
    db::Params params;
    for (const QVariant &field : fields)
        params.push_back(field.isNull() ? Variant::null() : Variant::fromLong(field.toInt()));
    params.push_back(Variant::fromLong(monthly));
    exec(QStringLiteral("UPDATE TransactionRecord SET Classification1ItemNumber=?, Classification1SubItemNumber=?, "
                        "Classification2ItemNumber=?, Classification2SubItemNumber=? WHERE TransactionRecordNumber=?"),
         params);

    MenuModel menus(box.get());
    CreateEditMenu(menus, box.get());
    EditMenuBuilder builder(menus);
    builder.setPaneRule(wtPaymentCalendar, PaymentCalendarMenuRule(*pane, [this] { return dueList(); }));
    select(monthly, QDate(2024, 1, 31));
    auto items = [&menus] {
        QStringList list;
        for (MenuItem *item : menus.array(QStringLiteral("mnuPCE"))) {
            if (item->index() >= pcmClass1ItemDetails && item->index() <= pcmClass2SubItemDetails && item->Visible())
                list << QStringLiteral("%1:%2@%3").arg(item->index()).arg(withoutFreeKey(*item), item->Tag());
        }
        return list;
    };
    builder.UpdateEditMenu(wtPaymentCalendar, true);
    QCOMPARE(items(), shown);
    // Built again, for the menu bar: the captions are replaced, never added to.
    builder.UpdateEditMenu(wtPaymentCalendar, false);
    builder.UpdateEditMenu(wtPaymentCalendar, false);
    QCOMPARE(items(), shown);
}

void TestPaymentCalendar::dragSelection_data()
{
    QTest::addColumn<int>("grid");   // 1 due list, 3 forecast
    QTest::addColumn<int>("to");     // the row the mouse moves to; -1 below the last row
    QTest::addColumn<bool>("held");  // the left button held
    QTest::addColumn<int>("selected");
    QTest::newRow("due list down") << 1 << 3 << true << 3;
    QTest::newRow("due list back up") << 1 << 0 << true << 0;
    QTest::newRow("due list, no button") << 1 << 3 << false << 1;
    QTest::newRow("due list, below the rows") << 1 << -1 << true << 1;
    QTest::newRow("forecast down") << 3 << 1 << true << 1;
    QTest::newRow("forecast, no button") << 3 << 1 << false << 0;
}

void TestPaymentCalendar::dragSelection()
{
    QFETCH(int, grid);
    QFETCH(int, to);
    QFETCH(bool, held);
    QFETCH(int, selected);
    tick(monthly, QDate(2024, 1, 31));
    tick(twice, QDate(2024, 3, 1));
    wireCalendar();
    Grid *g = pane->msgPC(grid);
    const int start = grid == 1 ? 1 : 0;
    QVERIFY(g->Rows() > std::max(start, to));
    if (to < 0) {
        // Room under the last row: the list a little taller than its rows.
        TwipsGeometry *geo = TwipsGeometry::of(g);
        geo->setHeight(Twips::fromPixelsY(g->Rows() * g->verticalHeader()->defaultSectionSize() + 40));
    }
    QTest::mousePress(g->viewport(), Qt::LeftButton, {}, cellPoint(g, start));
    QCOMPARE(g->Row(), start);
    const int builds = menuBuilds;
    const QPoint at = to >= 0 ? cellPoint(g, to)
                              : QPoint(cellPoint(g, start).x(), g->cellRect(g->Rows() - 1, 1).bottom() + 4);
    QVERIFY(g->viewport()->rect().contains(at));
    moveWith(g, at, held ? Qt::LeftButton : Qt::NoButton);
    QCOMPARE(g->Row(), selected);
    QCOMPARE(g->RowSel(), selected);
    // A row chosen by the drag brings the buttons and the Edit menu up to date.
    QCOMPARE(menuBuilds > builds, selected != start);
    QTest::mouseRelease(g->viewport(), Qt::LeftButton, {}, at);
    QCOMPARE(g->Row(), selected);
    if (grid == 1) {
        QVERIFY(pane->cmdPC(1)->isEnabled());
        QCOMPARE(calendar->dueRowSchedule(g->Row()), dueRows().at(static_cast<size_t>(selected)).schedule);
    }

    // The month grid is a stop of its own: a drag over its days, or a right click, gives it the
    // focus, and the list keeps its row.
    Grid *month = pane->msgPC(4);
    const int returns = focusReturns;
    const int listRow = dueList()->Row();
    QTest::mousePress(month->viewport(), Qt::LeftButton, {}, cellPoint(month, 2, 1));
    moveWith(month, cellPoint(month, 4, 5), Qt::LeftButton);
    QTest::mouseRelease(month->viewport(), Qt::LeftButton, {}, cellPoint(month, 4, 5));
    QVERIFY(month->hasFocus());
    QCOMPARE(dueList()->Row(), listRow);
    QTest::mouseClick(month->viewport(), Qt::RightButton, {}, cellPoint(month, 3, 2));
    QVERIFY(month->hasFocus());
    QCOMPARE(focusReturns, returns);
}

void TestPaymentCalendar::focusColours()
{
    tick(monthly, QDate(2024, 1, 31));
    wireCalendar();
    const QColor dark(40, 105, 155);
    const QColor pale(210, 230, 240);
    Grid *list = dueList();
    auto check = [](Grid *grid, const QColor &back, QPalette::ColorRole text) {
        QCOMPARE(grid->BackColorSel(), back);
        QCOMPARE(grid->ForeColorSel(), grid->palette().color(text));
    };

    list->setFocus(Qt::MouseFocusReason);
    check(list, dark, QPalette::HighlightedText);
    // To a button of the pane: pale, and the Edit menu rebuilt for what now has the focus.
    int builds = menuBuilds;
    pane->cmdPC(0)->setFocus(Qt::TabFocusReason);
    check(list, pale, QPalette::WindowText);
    QVERIFY(menuBuilds > builds);

    // To the forecast: the list pale, the forecast dark.
    list->setFocus(Qt::MouseFocusReason);
    forecastGrid()->setFocus(Qt::MouseFocusReason);
    check(list, pale, QPalette::WindowText);
    check(forecastGrid(), dark, QPalette::HighlightedText);

    // A popup menu over the list takes the keys for a moment: no change, no rebuild.
    list->setFocus(Qt::MouseFocusReason);
    builds = menuBuilds;
    QMenu menu(box.get());
    menu.addAction(QStringLiteral("Item"));
    PopupFocusOutSpy popupFocusOuts(list);
    menu.popup(list->mapToGlobal(QPoint(10, 10)));
    QVERIFY(QTest::qWaitForWindowExposed(&menu));
    QVERIFY(QApplication::activePopupWidget() == &menu);
    QCOMPARE(popupFocusOuts.count, 1);
    check(list, dark, QPalette::HighlightedText);
    menu.close();
    QApplication::processEvents();
    check(list, dark, QPalette::HighlightedText);
    QCOMPARE(menuBuilds, builds);

    // Another window: pale, the Edit menu left alone.
    QWidget other;
    auto *field = new QLineEdit(&other);
    other.show();
    QApplication::setActiveWindow(&other);
    QVERIFY(QTest::qWaitForWindowActive(&other));
    field->setFocus(Qt::OtherFocusReason);
    QApplication::processEvents();
    check(list, pale, QPalette::WindowText);
    QCOMPARE(menuBuilds, builds);
}

void TestPaymentCalendar::todayComboAndSpinnerRefillOnlyOnChange()
{
    calendar->connectEvents();
    Grid *month = pane->msgPC(4);
    calendar->SetPaymentCalendarViewType(2, 1);
    // The month already shown on the same day: nothing happens, the view stays.
    pane->cboPC(0)->setCurrentIndex(pane->cboPC(0)->currentIndex());
    QCOMPARE(lngPaymentCalendarViewType, 2);
    pane->cboPC(0)->setCurrentIndex(5);   // June, chosen by code: its Click runs
    QCOMPARE(month->ColData(0), 6);
    QCOMPARE(lngPaymentCalendarViewType, 0);
    QCOMPARE(calendar->listEndDate(), QDate(2024, 6, 30));
    pane->updPC(0)->setValue(2025);
    QCOMPARE(month->RowData(0), 2025);
    QCOMPARE(calendar->listEndDate(), QDate(2025, 6, 30));
    calendar->SetPaymentCalendarViewType(1, 1);
    pane->cmdPC(5)->click();   // Today
    QCOMPARE(month->RowData(0), 2024);
    QCOMPARE(month->ColData(0), 3);
    QCOMPARE(pane->cboPC(0)->currentData().toInt(), 3);
    QCOMPARE(pane->updPC(0)->value(), 2024);
    QCOMPARE(lngPaymentCalendarViewType, 0);
    calendar->SetPaymentCalendarViewType(1, 1);
    pane->cmdPC(5)->click();   // again on the same day: nothing changes
    QCOMPARE(lngPaymentCalendarViewType, 1);
    // The next day the same month refills and the list returns to its first view.
    Clock::setForTests(QDateTime(QDate(2024, 3, 11), QTime(9, 0)));
    pane->cmdPC(5)->click();
    QCOMPARE(lngPaymentCalendarViewType, 0);
    QCOMPARE(calendar->listEndDate(), QDate(2024, 4, 10));
}

void TestPaymentCalendar::yearBoxStepsAndTakesATypedYear_data()
{
    QTest::addColumn<QString>("typed");   // the box's new text; empty: nothing typed
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("year");   // the year shown then, in the box and the calendar
    QTest::newRow("Up") << QString() << int(Qt::Key_Up) << 2025;
    QTest::newRow("Down") << QString() << int(Qt::Key_Down) << 2023;
    QTest::newRow("a year and Return") << "2030" << int(Qt::Key_Return) << 2030;
    QTest::newRow("a year and Tab") << "1999" << int(Qt::Key_Tab) << 1999;
    QTest::newRow("before 1900") << "1850" << int(Qt::Key_Return) << 2024;
    QTest::newRow("not a year") << "20x" << int(Qt::Key_Return) << 2024;
}

// The year box is the year's one Tab stop: its keys do what the arrows beside it do, and a year
// typed into it is shown; anything else typed gives way to the year shown.
void TestPaymentCalendar::yearBoxStepsAndTakesATypedYear()
{
    QFETCH(QString, typed);
    QFETCH(int, key);
    QFETCH(int, year);
    wireCalendar();
    QLineEdit *box = pane->txtPC(0);
    QVERIFY(!(pane->updPC(0)->focusPolicy() & Qt::TabFocus));
    box->setFocus(Qt::TabFocusReason);
    QTRY_COMPARE(QApplication::focusWidget(), box);
    if (!typed.isEmpty()) {
        box->selectAll();
        QTest::keyClicks(box, typed);
    }
    QTest::keyClick(box, Qt::Key(key));
    QCOMPARE(pane->updPC(0)->value(), year);
    QCOMPARE(box->text(), QString::number(year));
    QCOMPARE(pane->msgPC(4)->RowData(0), year);
}

void TestPaymentCalendar::reminder_data()
{
    // One schedule of its own; today is 10 March 2024.
    QTest::addColumn<int>("type");
    QTest::addColumn<QDate>("next");
    QTest::addColumn<QDate>("last");
    QTest::addColumn<QString>("setting");
    QTest::addColumn<bool>("due");
    const QDate never(9999, 12, 31);
    QTest::newRow("yesterday") << int(qdfFTMonthly) << QDate(2024, 3, 9) << never << "1" << true;
    QTest::newRow("today") << int(qdfFTMonthly) << QDate(2024, 3, 10) << never << "1" << true;
    QTest::newRow("in 5 of 5") << int(qdfFTMonthly) << QDate(2024, 3, 15) << never << "5" << true;
    QTest::newRow("in 6 of 5") << int(qdfFTMonthly) << QDate(2024, 3, 16) << never << "5" << false;
    QTest::newRow("weekly in 10 of 5") << int(qdfFTWeekly) << QDate(2024, 3, 20) << never << "5" << false;
    QTest::newRow("expiring in 3 of 5") << int(qdfFTMonthly) << QDate(2024, 3, 13) << QDate(2024, 3, 13) << "5"
                                        << true;
    QTest::newRow("expiring in 3 of 2") << int(qdfFTMonthly) << QDate(2024, 3, 13) << QDate(2024, 3, 13) << "2"
                                        << false;
    QTest::newRow("ten days") << int(qdfFTMonthly) << QDate(2024, 3, 20) << never << "10" << true;
}

void TestPaymentCalendar::reminder()
{
    QFETCH(int, type);
    QFETCH(QDate, next);
    QFETCH(QDate, last);
    QFETCH(QString, setting);
    QFETCH(bool, due);
    exec(QStringLiteral("DELETE FROM PaymentCalendar"), {});
    const qint32 number = addTransaction({.type = qdfTTDecrease, .account = CalendarFile::Checking,
                                          .recordType = qdfTRTPaymentCalendar, .date = next, .total = money("1")});
    schedule(number, type, last);
    SettingsStore::write(QStringLiteral("PaymentCalendar"), QStringLiteral("RemindAdvanceDays"), setting);
    QCOMPARE(BillsAreDue(QDate(2024, 3, 10)), due);

    int shown = -1;
    const BillsDueReminderShow previous = SetBillsDueReminderShow([&](bool on) { shown = on; });
    InstallBillsDueReminder();
    UpdateBillsDueReminder();
    SetBillsDueReminderShow(previous);
    QCOMPARE(shown, int(due));
}

void TestPaymentCalendar::reminderSettingRepaired_data()
{
    QTest::addColumn<QString>("setting");
    QTest::addColumn<QString>("after");
    QTest::newRow("text") << "abc" << "5";
    QTest::newRow("zero") << "0" << "5";
    QTest::newRow("too many") << "40000" << "5";
    QTest::newRow("valid") << "10" << "10";
}

void TestPaymentCalendar::reminderSettingRepaired()
{
    QFETCH(QString, setting);
    QFETCH(QString, after);
    const QString section = QStringLiteral("PaymentCalendar"), key = QStringLiteral("RemindAdvanceDays");
    exec(QStringLiteral("UPDATE TransactionRecord SET TransactionDate=? WHERE TransactionRecordType=2"),
         {Variant(QDate(2024, 6, 1))});
    SettingsStore::write(section, key, setting);
    BillsAreDue(QDate(2024, 3, 10));
    QCOMPARE(SettingsStore::read(section, key), after);
    // Without schedules the setting is not read, let alone repaired.
    exec(QStringLiteral("DELETE FROM PaymentCalendar"), {});
    SettingsStore::write(section, key, QStringLiteral("abc"));
    QVERIFY(!BillsAreDue(QDate(2024, 3, 10)));
    QCOMPARE(SettingsStore::read(section, key), QStringLiteral("abc"));
}

void TestPaymentCalendar::minimumWidensUntilDueListColumnsFit()
{
    // Columns wider than the design's 4500 allows (a larger font): the pane grows by the
    // difference, so that at its minimum the due list holds every column with the payees at
    // their least.
    Grid *due = pane->msgPC(1);
    pane->leastDueListWidth = [this] { return calendar->leastDueListWidth(); };
    const double account = due->ColWidth(dlcAccount);
    due->setColWidth(dlcAccount, account + 4500);
    const double least = calendar->leastDueListWidth();
    const QSizeF minimum = pane->layoutBlock()->minimumSize();
    pane->layoutBlock()->place(PaneWorkingSize(0, 0, minimum));
    const double width = TwipsGeometry::of(due)->Width();
    due->setColWidth(dlcAccount, account);
    pane->leastDueListWidth = {};
    pane->layoutBlock()->place(PaneWorkingSize(0, 0, pane->layoutBlock()->minimumSize()));
    QVERIFY(least > 4500);
    QCOMPARE(minimum.width(), 8760 + least - 4500);
    QCOMPARE(width, least);
}

void TestPaymentCalendar::layoutAtMinimumAndLarger()
{
    const QSizeF minimum = pane->layoutBlock()->minimumSize();
    QCOMPARE(minimum, QSizeF(8760, 4080));
    auto geo = [](QWidget *w) { return TwipsGeometry::of(w); };
    pane->layoutBlock()->place(PaneWorkingSize(0, 0, minimum));
    QCOMPARE(geo(pane->msgPC(1))->Width(), 4500.0);
    QCOMPARE(geo(pane->msgPC(1))->Height(), 360.0);
    QCOMPARE(geo(pane->lblPC(7))->Left(), 8760.0 - 3075 - 360);
    QCOMPARE(geo(pane->cmdPC(5))->Top(), 120.0 + 120 + 315 + 120 + 2895 + 120);
    QCOMPARE(geo(pane->msgPC(3))->Height(), 855.0);
    // Above the minimum height the forecast takes a quarter of every twip, the due list the rest.
    pane->layoutBlock()->place(PaneWorkingSize(10000, 5000, minimum));
    QCOMPARE(geo(pane->msgPC(1))->Width(), 4500.0 + 1240);
    QCOMPARE(geo(pane->msgPC(1))->Height(), 360.0 + 690);
    QCOMPARE(geo(pane->msgPC(3))->Height(), 855.0 + 230);
    QCOMPARE(geo(pane->msgPC(3))->Top(), geo(pane->msgPC(2))->Top() + 315);
    QCOMPARE(geo(pane->lblPC(6))->Top() + 195 + 240, 5000.0 - 240);
    // Asking for the minimum again moves nothing.
    QCOMPARE(pane->layoutBlock()->minimumSize(), minimum);
    QCOMPARE(geo(pane->msgPC(3))->Height(), 855.0 + 230);
    QCOMPARE(geo(pane->cmdPC(3))->Left() + geo(pane->cmdPC(3))->Width(),
             geo(pane->msgPC(1))->Left() + geo(pane->msgPC(1))->Width());
    QCOMPARE(pane->defaultFocusControl(), pane->msgPC(1));
}

void TestPaymentCalendar::narrowColumnsCutTextsAsMeasuringEachWhole()
{
    // The list fits each schedule's texts once for all its rows, judging most by their
    // characters' widths: what it shows must be what measuring every text whole gives.
    calendar->connectEvents();
    Grid *grid = dueList();
    const QFont font = grid->font();
    grid->setColWidth(dlcAccount, TextMeasurer::widthTwips(QStringLiteral("Reserve  "), font));
    grid->setColWidth(dlcAmount, TextMeasurer::widthTwips(QStringLiteral("-33.33  "), font));
    pane->layoutBlock()->place(PaneWorkingSize(0, 0, pane->layoutBlock()->minimumSize()));
    calendar->RefreshDueList();
    auto expectFitted = [&] {
        int cut = 0;
        int whole = 0;
        for (int r = grid->FixedRows(); r < grid->Rows(); ++r) {
            const std::optional<ScheduleFacts> facts = ReadScheduleFacts(calendar->dueRowSchedule(r));
            QVERIFY(facts);
            const QString account = facts->dueAccount() ? AccountNameOf(*facts->dueAccount()) : QString();
            const QString amount = facts->dueAmount().format(2, true);
            const QString payee = DuePayeeText(*facts, PayeeNameOf(facts->payee),
                                               facts->other ? AccountNameOf(*facts->other) : QString());
            QCOMPARE(grid->TextMatrix(r, dlcAccount), FitCellText(account, font, grid->ColWidth(dlcAccount)));
            QCOMPARE(grid->TextMatrix(r, dlcAmount), FitCellText(amount, font, grid->ColWidth(dlcAmount)));
            QCOMPARE(grid->TextMatrix(r, dlcPayee), FitCellText(payee, font, grid->ColWidth(dlcPayee)));
            for (const auto &[shown, full] : {std::pair(grid->TextMatrix(r, dlcAccount), account),
                                              std::pair(grid->TextMatrix(r, dlcAmount), amount)}) {
                ++(shown == full ? whole : cut);
                QVERIFY2(shown == full || shown.endsWith(QStringLiteral("...")), qPrintable(shown));
            }
        }
        // Both kinds are there: the comparison above covers texts cut and texts kept.
        QVERIFY(cut > 0);
        QVERIFY(whole > 0);
    };
    expectFitted();
    // Widened and refitted as the window does on a resize: the payees follow their column.
    const double narrow = grid->ColWidth(dlcPayee);
    pane->layoutBlock()->place(PaneWorkingSize(12000, 5000, pane->layoutBlock()->minimumSize()));
    pane->refitColumns();
    QVERIFY(grid->ColWidth(dlcPayee) > narrow);
    expectFitted();
}

// The list keeps its columns' fitters from one showing to the next: after the font, a column's
// width or the measure changed in between, each text is cut as measuring it whole then says. Each
// step changes what some cell shows, so a fitter kept too long would show the texts of before.
void TestPaymentCalendar::keptFittersFollowTheFontTheWidthAndTheMeasure()
{
    Grid *grid = dueList();
    const QFont font = grid->font();
    grid->setColWidth(dlcAccount, TextMeasurer::widthTwips(QStringLiteral("Reserve  "), font));
    grid->setColWidth(dlcAmount, TextMeasurer::widthTwips(QStringLiteral("-33.33  "), font));
    calendar->ShowPaymentCalendar();
    QStringList before = expectCellsFitted();
    if (QTest::currentTestFailed())
        return;
    struct Restore {
        ~Restore() { TextMeasurer::reset(); }
    } restore;
    const std::vector<std::pair<const char *, std::function<void()>>> steps{
        {"a larger font",
         [&] {
             QFont larger = font;
             larger.setPointSizeF(font.pointSizeF() * 1.4);
             grid->setFont(larger);
         }},
        {"a narrower account column",
         [&] { grid->setColWidth(dlcAccount, TextMeasurer::widthTwips(QStringLiteral("Every  "), grid->font())); }},
        {"another measure",
         [] { TextMeasurer::setForTests([](const QString &text, const QFont &) { return 150.0 * text.size(); }); }},
    };
    for (const auto &[what, change] : steps) {
        change();
        calendar->ShowPaymentCalendar();
        const QStringList after = expectCellsFitted();
        if (QTest::currentTestFailed())
            QFAIL(what);
        QVERIFY2(after != before, what);
        before = after;
    }
}

// The first view lists the occurrences up to its end: a tick after it goes from the file as the
// list is shown, one on or before it stays, ticked in the list and counted in the forecast.
void TestPaymentCalendar::viewZeroDropsOnlyTheTicksAfterItsEnd()
{
    calendar->FillPaymentCalendarMonth(3, 2024, 5);
    calendar->SetPaymentCalendarViewType(0, 1);
    QCOMPARE(calendar->listEndDate(), QDate(2024, 5, 31));
    tick(twice, QDate(2024, 5, 1));
    tick(monthly, QDate(2024, 3, 29));
    tick(split, QDate(2024, 4, 5));
    calendar->RefreshDueList();
    QCOMPARE(ticks().size(), 3);
    // Shown with a nearer end, 9 April: only the tick of May goes.
    calendar->FillPaymentCalendarMonth(3, 2024, 3);
    calendar->SetPaymentCalendarViewType(0, 1);
    QCOMPARE(calendar->listEndDate(), QDate(2024, 4, 9));
    QCOMPARE(ticks(), (QStringList{QStringLiteral("%1@2024-03-29").arg(monthly),
                                   QStringLiteral("%1@2024-04-05").arg(split)}));
    QVERIFY(calendar->isDueRowTicked(rowOf(monthly, QDate(2024, 3, 29))));
    QVERIFY(calendar->isDueRowTicked(rowOf(split, QDate(2024, 4, 5))));
    QVERIFY(!calendar->isDueRowTicked(rowOf(twice, QDate(2024, 4, 1))));
    // Checking pays the bill and the split (less its transfer line to savings, which gains it).
    QCOMPARE(forecastRows(), (QStringList{QStringLiteral("Everyday||500.00|300.00"),
                                          QStringLiteral("Reserve||1,000.00|1,030.00")}));
    expectUpdateEqualsRebuild();
    // Nothing after the end: showing again leaves the ticks as they are.
    calendar->ShowPaymentCalendar();
    QCOMPARE(ticks().size(), 2);
}

// The due list writes a row's cells when the row is first drawn or read. A long list (a daily
// bill a year overdue) shows, row for row, what writing each schedule's rows one by one shows,
// after a second showing with other ticks, whether a row had been drawn before it or not.
void TestPaymentCalendar::rowsWrittenWhenDrawnOrReadShowWhatRowsWrittenOneByOneShow()
{
    using namespace CalendarFile;
    const qint32 daily = addTransaction({.type = qdfTTDecrease, .account = Checking, .recordType = qdfTRTPaymentCalendar,
                                         .date = QDate(2023, 3, 10), .payee = Alpha, .total = money("2.5")});
    schedule(daily, qdfFTDaily, QDate(9999, 12, 31));
    tick(daily, QDate(2023, 3, 11));
    tick(daily, QDate(2024, 4, 2));
    calendar->ShowPaymentCalendar();
    Grid *grid = dueList();
    QVERIFY(grid->Rows() > 400);
    grid->grab();
    // The rows drawn are written; most are not yet.
    QVERIFY(!grid->isRowPending(grid->FixedRows()));
    QVERIFY(grid->pendingRowCount() > grid->Rows() / 2);
    exec(QStringLiteral("DELETE FROM CheckInfo"), {});
    tick(daily, QDate(2023, 3, 10));
    tick(daily, QDate(2024, 1, 1));
    tick(monthly, QDate(2024, 3, 29));
    calendar->ShowPaymentCalendar();
    const std::vector<DueRow> shown = dueRows();
    QVERIFY(calendar->isDueRowTicked(rowOf(daily, QDate(2023, 3, 10))));
    QVERIFY(!calendar->isDueRowTicked(rowOf(daily, QDate(2023, 3, 11))));
    QVERIFY(calendar->isDueRowTicked(rowOf(daily, QDate(2024, 1, 1))));
    QVERIFY(!calendar->isDueRowTicked(rowOf(daily, QDate(2024, 4, 2))));
    for (qint32 number : {monthly, twice, weekly, once, split, buy, daily})
        calendar->UpdatePaymentCalendarAfterChange(qdfMTRTEdit, number, false);
    QCOMPARE(grid->pendingRowCount(), 0);
    QCOMPARE(dueRows(), shown);
}

// A resize that changes the payee column's width, and ticks read again, leave the rows of a long
// due list that were never drawn still to be written; read afterwards, they show the payees cut to
// the new width and the new ticks, just as a list written whole before the resize shows them.
void TestPaymentCalendar::rowsNeverDrawnStayUnwrittenThroughAResizeAndNewTicks()
{
    using namespace CalendarFile;
    const QString longName = QStringLiteral("A payee with a name to be cut");
    addPayee(3, longName);
    const qint32 daily = addTransaction({.type = qdfTTDecrease, .account = Checking, .recordType = qdfTRTPaymentCalendar,
                                         .date = QDate(2023, 3, 10), .payee = Variant::fromLong(3),
                                         .total = money("2.5")});
    schedule(daily, qdfFTDaily, QDate(9999, 12, 31));
    calendar->connectEvents();
    Grid *grid = dueList();
    const QSizeF least = pane->layoutBlock()->minimumSize();
    auto placeNarrow = [&] { pane->layoutBlock()->place(PaneWorkingSize(0, 0, least)); };
    auto placeWide = [&] {
        pane->layoutBlock()->place(PaneWorkingSize(12000, 5000, least));
        pane->refitColumns();
    };
    auto firstTicks = [&] {
        exec(QStringLiteral("DELETE FROM CheckInfo"), {});
        tick(daily, QDate(2023, 3, 11));
    };
    auto newTicks = [&] {
        exec(QStringLiteral("DELETE FROM CheckInfo"), {});
        tick(daily, QDate(2023, 3, 12));
        tick(daily, QDate(2024, 4, 2));
        tick(monthly, QDate(2024, 3, 29));
        calendar->RefreshDueListChecks();
    };

    // Written whole before the resize.
    firstTicks();
    placeNarrow();
    calendar->ShowPaymentCalendar();
    grid->fillPendingRows();
    QCOMPARE(grid->pendingRowCount(), 0);
    const double narrow = grid->ColWidth(dlcPayee);
    placeWide();
    const double wide = grid->ColWidth(dlcPayee);
    QVERIFY(wide > narrow);
    QVERIFY(FitCellText(longName, grid->font(), wide) != FitCellText(longName, grid->font(), narrow));
    newTicks();
    const std::vector<DueRow> expected = dueRows();
    QCOMPARE(expected.back().schedule, daily);
    QCOMPARE(expected.back().payee, FitCellText(longName, grid->font(), wide));

    // Written as the rows are drawn or read: only the first screenful is drawn.
    firstTicks();
    placeNarrow();
    calendar->ShowPaymentCalendar();
    QCOMPARE(grid->ColWidth(dlcPayee), narrow);
    QVERIFY(grid->Rows() > 400);
    grid->grab();
    const int last = grid->Rows() - 1;
    QVERIFY(!grid->isRowPending(grid->FixedRows()));
    QVERIFY(grid->isRowPending(last));
    placeWide();
    QCOMPARE(grid->ColWidth(dlcPayee), wide);
    QVERIFY(grid->isRowPending(last));
    QVERIFY(grid->pendingRowCount() > grid->Rows() / 2);
    newTicks();
    QVERIFY(grid->isRowPending(last));
    QVERIFY(grid->pendingRowCount() > grid->Rows() / 2);
    const int ticked = rowOf(daily, QDate(2024, 4, 2));
    QVERIFY(grid->isRowPending(ticked));
    QVERIFY(calendar->isDueRowTicked(ticked));
    QVERIFY(grid->isRowPending(ticked));
    QCOMPARE(dueRows(), expected);
    QCOMPARE(grid->pendingRowCount(), 0);
}

void TestPaymentCalendar::yearBoxShowsTheWholeYear()
{
    QLineEdit *year = pane->txtPC(0);
    QSpinBox *spinner = pane->updPC(0);
    // Where the box draws its text, as it works it out: the contents less the margins and two
    // pixels each side.
    QStyleOptionFrame option;
    option.initFrom(year);
    option.rect = year->rect();
    option.lineWidth = year->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, year);
    option.state |= QStyle::State_Sunken;
    const QRect contents = year->style()->subElementRect(QStyle::SE_LineEditContents, &option, year);
    const int room = contents.width() - year->textMargins().left() - year->textMargins().right() - 4;
    for (int value : {spinner->minimum(), 2026, 2088, spinner->maximum()}) {
        spinner->setValue(value);
        QCOMPARE(year->text(), QString::number(value));
        QVERIFY2(year->fontMetrics().horizontalAdvance(year->text()) <= room,
                 qPrintable(QStringLiteral("%1 in %2 pixels").arg(year->text()).arg(room)));
    }
    // The spinner's arrows stand right beside the box, neither over it nor apart.
    QCOMPARE(spinner->geometry().left(), year->geometry().right() + 1);
    QCOMPARE(spinner->geometry().top(), year->geometry().top());
    QVERIFY(year->geometry().right() < pane->msgPC(4)->geometry().right());
}

void TestPaymentCalendar::monthGridFillsItsFrame_data()
{
    QTest::addColumn<QSizeF>("box");    // twips
    QTest::addColumn<QSizeF>("grid");   // twips; empty: as designed and fitted at load
    QTest::newRow("minimum") << QSizeF(8760, 4080) << QSizeF();
    QTest::newRow("wider and taller") << QSizeF(12000, 7000) << QSizeF();
    // Sizes whose even share rounds up: seven rounded columns would run past the frame.
    QTest::newRow("minimum, grid 3030 x 2880") << QSizeF(8760, 4080) << QSizeF(3030, 2880);
    QTest::newRow("larger, grid 3255 x 3000") << QSizeF(15000, 9000) << QSizeF(3255, 3000);
}

void TestPaymentCalendar::monthGridFillsItsFrame()
{
    QFETCH(QSizeF, box);
    QFETCH(QSizeF, grid);
    Grid *month = pane->msgPC(4);
    TwipsGeometry *geo = TwipsGeometry::of(month);
    if (!grid.isEmpty()) {
        geo->Move(geo->Left(), geo->Top(), grid.width(), grid.height());
        // Spread evenly as the load does, then fitted.
        const double inside = Twips::fromPixelsX(month->width() - 2 * month->frameWidth());
        for (int c = 0; c < 7; ++c)
            month->setColWidth(c, std::round(inside / 7));
        const double insideHeight = Twips::fromPixelsY(month->height() - 2 * month->frameWidth());
        for (int r = 1; r < 7; ++r)
            month->setRowHeight(r, std::round((insideHeight - month->RowHeight(0)) / 6));
        FitMonthGridColumns(month);
        FitMonthGridRows(month);
    } else {
        grid = QSizeF(3075, 2895);
    }
    pane->layoutBlock()->place(PaneWorkingSize(box.width(), box.height(), pane->layoutBlock()->minimumSize()));
    QCOMPARE(geo->Width(), grid.width());
    QCOMPARE(geo->Height(), grid.height());
    QCOMPARE(geo->Left(), box.width() - grid.width() - 240);
    QCOMPARE(geo->Top(), 120.0 + 120 + 315 + 120);
    // The days end at the frame to the pixel; the last column and row take the remainder.
    const QRect inside = month->contentsRect();
    QCOMPARE(month->cellRect(1, 6).right(), inside.right());
    QCOMPARE(month->cellRect(6, 0).bottom(), inside.bottom());
    QVERIFY(std::abs(month->cellRect(1, 6).width() - month->cellRect(1, 0).width()) < 7);
    QVERIFY(std::abs(month->cellRect(6, 0).height() - month->cellRect(1, 0).height()) < 6);
    for (int c = 1; c < 6; ++c)
        QCOMPARE(month->cellRect(1, c).width(), month->cellRect(1, 0).width());
}

// The pane with the due rows ticked, as a person sees it: the due list and the month whole
// inside the pane, nothing lying on another, every caption whole and the list's texts whole
// and apart.
void TestPaymentCalendar::paneShowsWhole()
{
    calendar->mnuPCE_Click(pcmCheckAllUpTo, QDate(2024, 3, 5));
    QApplication::processEvents();
    const QStringList faults = LayoutChecks::layoutFaults(box.get()) +
                               LayoutChecks::notShownWhole(box.get(), {pane->msgPC(1), pane->msgPC(4)}) +
                               LayoutChecks::overlappingAmong({pane->msgPC(1), pane->msgPC(4)}) +
                               CaptionChecks::touchingGridTexts(pane->msgPC(1)) +
                               CaptionChecks::clippedGridTexts(pane->msgPC(1));
    savePicture(box.get(), box->size(), "paymentcalendar-pane.png");
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral("; "))));
}

QTEST_MAIN(TestPaymentCalendar)
#include "tst_paymentcalendar.moc"
