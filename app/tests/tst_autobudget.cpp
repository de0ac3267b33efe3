// AutoBudget: the query range and averaging period of every range type, the monthly amount and
// its rounding, and the dialog on a small file: the worked example, unrounded amounts from the
// pane's button to its grid, "Only categories with no budget", refused counts, the currency
// captions, a failing write that leaves the file and the dialog as they were, and amounts whose
// year the budget could not show, refused before anything is written.
#include "budgetfixture.h"
#include "testpictures.h"

#include "budget/autobudgetrange.h"
#include "budget/frmautobudget.h"

#include "db/database.h"
#include "db/diskfull.h"
#include "qdfchartenums.h"
#include "ui/clock.h"
#include "ui/messageboxscript.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

using namespace BudgetTest;

namespace {

QDate ymd(int y, int m, int d)
{
    return QDate(y, m, d);
}

}  // namespace

// Runs the same budget code at three depths: AutoBudget's static functions on bare dates and
// amounts, frmAutoBudget driven by clicks, and the budget pane's button that opens that dialog.
// Slots ending in _data supply the rows for the slot of the same name, and a QFETCH there must
// match the column's name and type.
class tst_AutoBudget : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { setUpBudgetCases(m_env); }
    void cleanupTestCase()
    {
        // The clock is shared by the whole process, so the fixed time is taken away before the
        // shared environment is torn down.
        Clock::reset();
        tearDownBudgetCases(m_env);
    }
    // Runs before every data row as well as every test, so no row sees budget rows or transactions
    // written by the one before it.
    void init()
    {
        m_env.reset();
        // Every expected date and day count below is worked out from 15 June 2005. Moving this day
        // changes nearly all of them, including the T written out again in the tests that call
        // AutoBudget directly.
        Clock::setForTests(QDateTime(ymd(2005, 6, 15), QTime(10, 0)));
    }
    // Qt Test calls this after a failed test too, which matters because a failing QCOMPARE or
    // QVERIFY leaves the test function at once. The write hook is set to 0 before the session
    // closes, so that a failure still armed by a test cannot strike a write made while closing.
    void cleanup()
    {
        db::TestHooks::failWriteAt(0);
        m_s.close();
    }

    void rangeAndPeriodOfEveryType_data();
    void rangeAndPeriodOfEveryType();
    void amountsRoundHalfToEven_data();
    void amountsRoundHalfToEven();
    void monthCountBeforeTheYear100IsNoRange();
    void workedExampleFillsEveryMonth();
    void unroundedAmountsAverageOverTheDaysBetweenTheEnds_data();
    void unroundedAmountsAverageOverTheDaysBetweenTheEnds();
    void onlyCategoriesWithNoBudgetSkipsRowsOfZeros();
    void failingWriteLeavesFileAndDialog();
    void countBoxRefusesOutOfRange_data();
    void countBoxRefusesOutOfRange();
    void loadChoosesLastTwelveMonthsWithCurrencyCaptions();
    void amountsTheBudgetCannotShowAreNotWritten_data();
    void amountsTheBudgetCannotShowAreNotWritten();

private:
    void openWithTransactions();
    qint32 spend(const QDate &date, const char *total, qint32 category, qint32 subCategory = 0);

    FrmMainEnvironment m_env;
    // Opened by the tests that need a file and closed in cleanup(). The tests that only call
    // AutoBudget's functions never open it, so close() also runs on a session that was not opened.
    Session m_s;
    // Account number that spend() puts on each transaction. It has to be set, and the Account row
    // inserted, before the first call.
    qint32 m_account = 0;
};

// F and L stand for the first and last dates of the counted transactions, from and to for the
// expected query range, and D for the days between the ends of the averaging period. D is a
// difference, not a count of days including both ends: 1 June to 15 June is 14.
void tst_AutoBudget::rangeAndPeriodOfEveryType_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("N");
    QTest::addColumn<QDate>("typedFrom");
    QTest::addColumn<QDate>("typedTo");
    QTest::addColumn<QDate>("F");
    QTest::addColumn<QDate>("L");
    QTest::addColumn<QDate>("from");
    QTest::addColumn<QDate>("to");
    QTest::addColumn<int>("D");
    // An invalid QDate, which stands for a date box left empty.
    const QDate none;
    const QDate min = ymd(100, 1, 1);
    const QDate max = ymd(9999, 12, 31);
    const QDate F = ymd(2004, 8, 3);
    const QDate L = ymd(2005, 6, 10);
    // The period starts on the first day of F's month and stops at today when the range runs past
    // it: 1 August 2004 to 15 June 2005 is 153 days to the new year, 151 more to 1 June and 14 to
    // the 15th, 318 in all.
    QTest::newRow("All Dates") << 0 << 1 << none << none << F << L << min << max << 318;
    QTest::newRow("All to Date") << 1 << 1 << none << none << F << L << min << ymd(2005, 6, 15) << 318;
    QTest::newRow("Current Month") << 2 << 1 << none << none << ymd(2005, 6, 9) << L << ymd(2005, 6, 1)
                                   << ymd(2005, 6, 30) << 14;
    // The year starts on 1 January but the first transaction is in February, so the average runs
    // from 1 February: 28 + 31 + 30 + 31 + 14 = 134 days. Months before the first transaction do
    // not thin out the average.
    QTest::newRow("Current Year") << 3 << 1 << none << none << ymd(2005, 2, 10) << L << ymd(2005, 1, 1)
                                  << ymd(2005, 12, 31) << 134;
    QTest::newRow("Month to Date") << 4 << 1 << none << none << ymd(2005, 6, 9) << L << ymd(2005, 6, 1)
                                   << ymd(2005, 6, 15) << 14;
    QTest::newRow("Year to Date") << 5 << 1 << none << none << ymd(2005, 3, 5) << L << ymd(2005, 1, 1)
                                  << ymd(2005, 6, 15) << 106;
    QTest::newRow("Previous Month") << 6 << 1 << none << none << ymd(2005, 5, 9) << ymd(2005, 5, 20)
                                    << ymd(2005, 5, 1) << ymd(2005, 5, 31) << 30;
    // A range wholly in the past ends with the month of the last transaction, not with the range:
    // 1 February to 30 November 2004 is 303 days, although the query runs to 31 December.
    QTest::newRow("Previous Year") << 7 << 1 << none << none << ymd(2004, 2, 14) << ymd(2004, 11, 20)
                                   << ymd(2004, 1, 1) << ymd(2004, 12, 31) << 303;
    // Ranges counted in days keep their own first day: 17 May to 15 June is 29 days. Starting from
    // the month of F would give 1 June and only 14.
    QTest::newRow("Last 30 Days") << 8 << 1 << none << none << ymd(2005, 6, 1) << L << ymd(2005, 5, 17)
                                  << ymd(2005, 6, 15) << 29;
    // The current month is one of the three, so the range starts two months back, on 1 April. The
    // 6 and 12 month rows go back five and eleven months in the same way.
    QTest::newRow("Last 3 Months") << 9 << 1 << none << none << ymd(2005, 4, 20) << L << ymd(2005, 4, 1)
                                   << ymd(2005, 6, 15) << 75;
    QTest::newRow("Last 6 Months") << 10 << 1 << none << none << ymd(2005, 1, 2) << L << ymd(2005, 1, 1)
                                   << ymd(2005, 6, 15) << 165;
    QTest::newRow("Last 12 Months") << 11 << 1 << none << none << F << L << ymd(2004, 7, 1) << ymd(2005, 6, 15)
                                    << 318;
    QTest::newRow("All to One Date") << 12 << 1 << none << ymd(2005, 3, 31) << F << ymd(2005, 3, 2) << min
                                     << ymd(2005, 3, 31) << 242;
    // With no To date the range is open to the last date, and here the period is not cut off at
    // today. The monthly amount then comes from a span of thousands of years.
    QTest::newRow("All to One Date, empty To") << 12 << 1 << none << none << F << L << min << max
                                               << int(ymd(2004, 8, 1).daysTo(max));
    QTest::newRow("Last Several Days") << 13 << 10 << none << none << ymd(2005, 6, 8) << L << ymd(2005, 6, 6)
                                       << ymd(2005, 6, 15) << 9;
    QTest::newRow("Last Several Months") << 14 << 2 << none << none << ymd(2005, 5, 10) << L << ymd(2005, 5, 1)
                                         << ymd(2005, 6, 15) << 45;
    // Custom dates are averaged between the transactions themselves, with no widening to whole
    // months: 12 January to 15 February is 19 + 15 = 34 days, while the typed dates are 41 days
    // apart.
    QTest::newRow("Custom Date") << 15 << 1 << ymd(2005, 1, 10) << ymd(2005, 2, 20) << ymd(2005, 1, 12)
                                 << ymd(2005, 2, 15) << ymd(2005, 1, 10) << ymd(2005, 2, 20) << 34;
    // F after L is how an empty set of transactions arrives here. The period then runs backwards
    // and D is negative, a case MonthlyAmount turns into 0, as the "backwards" row of the rounding
    // test shows.
    QTest::newRow("Custom Date, nothing counted") << 15 << 1 << none << none << max << min << min << max
                                                  << int(max.daysTo(min));
}

void tst_AutoBudget::rangeAndPeriodOfEveryType()
{
    QFETCH(int, type);
    QFETCH(int, N);
    QFETCH(QDate, typedFrom);
    QFETCH(QDate, typedTo);
    QFETCH(QDate, F);
    QFETCH(QDate, L);
    QFETCH(QDate, from);
    QFETCH(QDate, to);
    QFETCH(int, D);
    const QDate T = ymd(2005, 6, 15);
    const std::optional<AutoBudgetRange> query = AutoBudget::QueryRange(type, T, N, typedFrom, typedTo);
    // QueryRange returns an empty optional when the count gives no usable range, so this check has
    // to come before the value is read through the pointer syntax below.
    QVERIFY(query);
    QCOMPARE(query->from, from);
    QCOMPARE(query->to, to);
    const AutoBudgetRange period = AutoBudget::AdjustAutoBudgetDateRange(type, *query, T, F, L);
    QCOMPARE(period.from.daysTo(period.to), qint64(D));
}

void tst_AutoBudget::amountsRoundHalfToEven_data()
{
    QTest::addColumn<QString>("total");
    QTest::addColumn<int>("D");
    QTest::addColumn<int>("rounding");
    QTest::addColumn<QString>("monthly");
    // 1200 / 318 * 30 = 113.2075, which gives 113 in whole units and 113.21 in the "cents" row.
    QTest::newRow("worked example") << "1200" << 318 << int(AutoBudget::RoundOne) << "113";
    QTest::newRow("112.5 to even") << "112.5" << 30 << int(AutoBudget::RoundOne) << "112";
    QTest::newRow("113.5 to even") << "113.5" << 30 << int(AutoBudget::RoundOne) << "114";
    QTest::newRow("25 by tens") << "25" << 30 << int(AutoBudget::RoundTen) << "20";
    QTest::newRow("35 by tens") << "35" << 30 << int(AutoBudget::RoundTen) << "40";
    QTest::newRow("hundreds") << "1250" << 30 << int(AutoBudget::RoundHundred) << "1200";
    QTest::newRow("cents") << "1200" << 318 << int(AutoBudget::DoNotRound) << "113.21";
    // A period without length gives 0 instead of a division by zero. A negative period or a
    // negative total gives 0 as well, so no negative budget comes out of these rows.
    QTest::newRow("no days") << "500" << 0 << int(AutoBudget::RoundOne) << "0";
    QTest::newRow("backwards") << "500" << -20 << int(AutoBudget::RoundOne) << "0";
    QTest::newRow("refunds over purchases") << "-90" << 30 << int(AutoBudget::RoundOne) << "0";
}

void tst_AutoBudget::amountsRoundHalfToEven()
{
    QFETCH(QString, total);
    QFETCH(int, D);
    QFETCH(int, rounding);
    QFETCH(QString, monthly);
    QCOMPARE(AutoBudget::MonthlyAmount(Currency::parse(total), D, static_cast<AutoBudget::Rounding>(rounding)).toString(),
             monthly);
}

// June 2005 lies 1905 * 12 + 5 = 22865 months after January of the year 100. The current month
// counts as one, so 22866 months is the largest count that still gives a range, starting on 1
// January 100, and 22867 would fall in the year 99.
void tst_AutoBudget::monthCountBeforeTheYear100IsNoRange()
{
    const QDate T = ymd(2005, 6, 15);
    QVERIFY(!AutoBudget::QueryRange(qdfDRTLastSeveralMonths, T, 32767, QDate(), QDate()));
    QCOMPARE(AutoBudget::QueryRange(qdfDRTLastSeveralMonths, T, 22866, QDate(), QDate())->from, ymd(100, 1, 1));
    QVERIFY(!AutoBudget::QueryRange(qdfDRTLastSeveralMonths, T, 22867, QDate(), QDate()));
    QVERIFY(!AutoBudget::QueryRange(qdfDRTLastSeveralDays, T, 0, QDate(), QDate()));
}

// Writes one spending transaction straight into the table, past the program's own entry code. The
// total is passed as a positive amount, with qdfTTDecrease marking it as money going out. A
// subCategory of 0 is stored as NULL, meaning the transaction sits on the category itself.
qint32 tst_AutoBudget::spend(const QDate &date, const char *total, qint32 category, qint32 subCategory)
{
    gdbQdf->Execute(QStringLiteral(
                        "INSERT INTO TransactionRecord (TransactionType, AccountNumber, ToOrFundAccountNumber, "
                        "TransactionDate, TransactionNumber, Total, TransactionRecordType, PayeeNumber, CategoryNumber, "
                        "SubCategoryNumber, Classification1ItemNumber, Classification1SubItemNumber, "
                        "Classification2ItemNumber, Classification2SubItemNumber, TransactionFlagType, Quantity, Price) "
                        "VALUES (?, ?, NULL, ?, '', ?, 0, NULL, ?, ?, NULL, NULL, NULL, NULL, 0, 0, 0)"),
                    {Variant::fromLong(qdfTTDecrease), Variant::fromLong(m_account), Variant(date),
                     Variant(Currency::parse(QString::fromLatin1(total))), Variant::fromLong(category),
                     subCategory ? Variant::fromLong(subCategory) : Variant::null()});
    return 0;
}

// Common file for the dialog tests. Within the last twelve months Car has 500 + 400 + 300 = 1200,
// the total of the worked example, and Groceries has 60. The 999 falls on 30 June 2004, one day
// before the range opens on 1 July, so an error of one day at the start shows up in Car's amount.
void tst_AutoBudget::openWithTransactions()
{
    m_s.open(m_env);
    gdbQdf->Execute(QStringLiteral("INSERT INTO Account (AccountNumber, AccountType, AccountName, OpeningBalance, "
                                   "Balance) VALUES (1, 0, 'Checking', 0, 0)"));
    m_account = 1;
    const Numbers &n = numbers();
    spend(ymd(2004, 8, 3), "500", n.car);
    spend(ymd(2005, 1, 20), "400", n.car);
    spend(ymd(2005, 6, 10), "300", n.car);
    spend(ymd(2004, 6, 30), "999", n.car);  // before the range
    spend(ymd(2005, 3, 1), "60", n.food, n.groceries);
}

void tst_AutoBudget::workedExampleFillsEveryMonth()
{
    openWithTransactions();
    const Numbers &n = numbers();
    // The dialog is a child of the session's window but lives on the stack. It is destroyed when
    // the test returns, before cleanup() closes the session and its window.
    frmAutoBudget dialog(m_s.window.get());
    QCOMPARE(dialog.cboRange()->currentText(), QStringLiteral("Last 12 Months"));
    dialog.show();
    // Must exist before the click: the click runs the whole creation, message box included, and a
    // box with nobody to answer it would stop the test.
    MessageBoxScript script;
    QTest::mouseClick(dialog.cmdCreate(), Qt::LeftButton);
    QCOMPARE(script.asked().size(), 1);
    QCOMPARE(script.lastText(), QStringLiteral("Coinwell has created your budget."));
    QVERIFY(dialog.Success);
    QVERIFY(!dialog.isVisible());
    QCOMPARE(stored(false, n.car), QStringLiteral("113 113 113 113 113 113 113 113 113 113 113 113"));
    // Groceries: 60 on 1 March, averaged from 1 March to 15 June (106 days): 16.98 -> 17.
    QCOMPARE(stored(true, n.groceries), QStringLiteral("17 17 17 17 17 17 17 17 17 17 17 17"));
    // A category with no transactions still gets a stored row, made of twelve zeros.
    QCOMPARE(stored(false, n.salary), QStringLiteral("0 0 0 0 0 0 0 0 0 0 0 0"));
}

void tst_AutoBudget::unroundedAmountsAverageOverTheDaysBetweenTheEnds_data()
{
    // Whole units hide a day too many (1,200 over 319 days rounds to 113 as well): cents show it.
    QTest::addColumn<int>("range");
    QTest::addColumn<QString>("car");
    QTest::addColumn<QString>("groceries");
    // Car: 1,200 from 1 August 2004 to 15 June 2005, 318 days; Groceries: 60 from 1 March, 106.
    QTest::newRow("Last 12 Months") << int(qdfDRTLast12Months) << "113.21" << "16.98";
    // Car: 300 on 10 June, over the 29 days from 17 May to 15 June.
    QTest::newRow("Last 30 Days") << int(qdfDRTLast30Days) << "310.34" << "0";
}

void tst_AutoBudget::unroundedAmountsAverageOverTheDaysBetweenTheEnds()
{
    QFETCH(int, range);
    QFETCH(QString, car);
    QFETCH(QString, groceries);
    lngBudgetViewType = 0;
    lngBudgetViewRangeType = 1;
    openWithTransactions();
    const Numbers &n = numbers();
    m_s.showBudget();
    MessageBoxScript script;
    bool created = false;
    // The click on the pane's button does not return until the modal dialog closes, so the dialog
    // has to be worked from a timer that fires inside its event loop. Capturing created by
    // reference is sound because the test is still waiting in that click when the lambda runs.
    QTimer::singleShot(0, [range, &created] {
        auto *dialog = qobject_cast<frmAutoBudget *>(QApplication::activeModalWidget());
        // If another modal widget is in front, or none, created stays false and the QVERIFY after
        // the click reports it.
        if (!dialog)
            return;
        dialog->cboRange()->setCurrentIndex(dialog->cboRange()->findData(range));
        QTest::mouseClick(dialog->optRound(AutoBudget::DoNotRound), Qt::LeftButton);
        QTest::mouseClick(dialog->cmdCreate(), Qt::LeftButton);
        // Success is read here, since the pane's code owns the dialog and the test has no hold on
        // it once the click returns.
        created = dialog->Success;
    });
    QTest::mouseClick(m_s.pane()->cmdBUD(0), Qt::LeftButton);
    QVERIFY(created);
    QCOMPARE(script.asked().size(), 1);
    const auto twelve = [](const QString &amount) { return QStringList(12, amount).join(QLatin1Char(' ')); };
    QCOMPARE(stored(false, n.car), twelve(car));
    QCOMPARE(stored(true, n.groceries), twelve(groceries));
    // The pane's grid was rebuilt from them.
    const Grid *g = m_s.grid();
    // Checks one row in column 12 and the other in column 1, so both ends of the twelve months are
    // covered.
    QCOMPARE(g->TextMatrix(m_s.rowOf(n.car, bvrExpenseCategory), 12), car);
    QCOMPARE(g->TextMatrix(m_s.rowOf(n.groceries, bvrExpenseSubCategory), 1), groceries);
}

void tst_AutoBudget::onlyCategoriesWithNoBudgetSkipsRowsOfZeros()
{
    openWithTransactions();
    const Numbers &n = numbers();
    // A row of zeros counts as a budget. Car keeps its zeros although 1200 was spent on it, and
    // only categories with no row at all, such as Groceries, are filled.
    setBudget(false, n.car, {"0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0"});
    setBudget(true, n.dining, {"5"});
    frmAutoBudget dialog(m_s.window.get());
    dialog.show();
    MessageBoxScript script;
    QTest::mouseClick(dialog.cmdCreate(), Qt::LeftButton);
    QVERIFY(dialog.Success);
    QCOMPARE(stored(false, n.car), QStringLiteral("0 0 0 0 0 0 0 0 0 0 0 0"));
    QCOMPARE(stored(true, n.dining), QStringLiteral("5 0 0 0 0 0 0 0 0 0 0 0"));
    QCOMPARE(stored(true, n.groceries), QStringLiteral("17 17 17 17 17 17 17 17 17 17 17 17"));
    // All categories, after Yes: every row replaced.
    frmAutoBudget again(m_s.window.get());
    again.show();
    // Replacing existing budgets asks for confirmation first, so the Yes has to be queued before
    // the click. Dining loses its 5 and becomes zeros because nothing was spent on it, and Car's
    // 113.21 becomes 110 by tens.
    again.optAll()->setChecked(true);
    again.optRound(AutoBudget::RoundTen)->setChecked(true);
    script.answer(Msg::Yes);
    QTest::mouseClick(again.cmdCreate(), Qt::LeftButton);
    QVERIFY(again.Success);
    QCOMPARE(stored(false, n.car), QStringLiteral("110 110 110 110 110 110 110 110 110 110 110 110"));
    QCOMPARE(stored(true, n.dining), QStringLiteral("0 0 0 0 0 0 0 0 0 0 0 0"));
}

// A write that fails at any step leaves the file and the dialog as they were; on a full disk the
// message names the cause.
void tst_AutoBudget::failingWriteLeavesFileAndDialog()
{
    openWithTransactions();
    struct Case {
        int k;
        bool full;
    };
    // k is the number of the write that fails, so 3 strikes after earlier writes have gone through
    // and shows that they are undone. The cases can share one open file because each must leave it
    // unchanged for the next.
    for (const Case c : {Case{1, false}, Case{3, false}, Case{1, true}}) {
        const QString before = allBudgetRows();
        frmAutoBudget dialog(m_s.window.get());
        dialog.show();
        MessageBoxScript script;
        if (c.full)
            db::TestHooks::fillDiskAt(c.k);
        else
            db::TestHooks::failWriteAt(c.k);
        QTest::mouseClick(dialog.cmdCreate(), Qt::LeftButton);
        // Both hooks are switched off before the first check, since a failing check would return
        // from the function and leave them armed.
        db::TestHooks::fillDiskAt(0);
        db::TestHooks::failWriteAt(0);
        QCOMPARE(script.asked().size(), 1);
        QVERIFY(script.lastText().startsWith(QStringLiteral("AutoBudget could not create your budget.")));
        if (c.full)
            QVERIFY(script.lastText().endsWith(QStringLiteral("The possible reasons are:\r\nInsufficient disk space.")));
        QVERIFY(!dialog.Success);
        // The dialog stays open after a failure, so the user can try again. On success it closes,
        // as workedExampleFillsEveryMonth checks.
        QVERIFY(dialog.isVisible());
        QCOMPARE(allBudgetRows(), before);
    }
}

void tst_AutoBudget::countBoxRefusesOutOfRange_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("count");
    QTest::addColumn<bool>("refused");
    QTest::addColumn<QString>("shown");
    // Types 13 and 14 are the ranges that take a count, of days and of months. Refused text stays
    // in the box as typed, while an empty box is filled with 1. 32767 months is a valid count in
    // itself but reaches back before the year 100, so it is refused through the range and not the
    // number.
    QTest::newRow("months 0") << 14 << "0" << true << "0";
    QTest::newRow("months 32768") << 14 << "32768" << true << "32768";
    QTest::newRow("months before the year 100") << 14 << "32767" << true << "32767";
    QTest::newRow("not a number") << 13 << "ten" << true << "ten";
    QTest::newRow("empty gives 1") << 13 << "" << false << "1";
    // Checks only that 2.5 is accepted and left as typed. The number of days it leads to is not
    // looked at here.
    QTest::newRow("half to even") << 13 << "2.5" << false << "2.5";
}

void tst_AutoBudget::countBoxRefusesOutOfRange()
{
    QFETCH(int, type);
    QFETCH(QString, count);
    QFETCH(bool, refused);
    QFETCH(QString, shown);
    // The file has no transactions, yet accepted counts still end in Success: an empty set of
    // transactions is not a failure.
    m_s.open(m_env);
    const QString before = allBudgetRows();
    frmAutoBudget dialog(m_s.window.get());
    dialog.show();
    dialog.cboRange()->setCurrentIndex(dialog.cboRange()->findData(type));
    dialog.txtDateRangeExtInfo()->setText(count);
    MessageBoxScript script;
    // Enter chooses Create from the box: its check runs first.
    QTest::mouseClick(dialog.cmdCreate(), Qt::LeftButton);
    QCOMPARE(dialog.txtDateRangeExtInfo()->text(), shown);
    if (refused) {
        QCOMPARE(script.asked().size(), 1);
        QVERIFY(script.lastText().startsWith(QStringLiteral("Please enter a number")));
        QVERIFY(!dialog.Success);
        QCOMPARE(allBudgetRows(), before);
    } else {
        QVERIFY(dialog.Success);
    }
}

void tst_AutoBudget::loadChoosesLastTwelveMonthsWithCurrencyCaptions()
{
    m_s.open(m_env);
    frmAutoBudget dialog(m_s.window.get());
    // One entry for each of the types 0 to 15 listed in rangeAndPeriodOfEveryType_data.
    QCOMPARE(dialog.cboRange()->count(), 16);
    QCOMPARE(dialog.optRound(AutoBudget::RoundOne)->text(), QStringLiteral("$1"));
    QCOMPARE(dialog.optRound(AutoBudget::RoundTen)->text(), QStringLiteral("$10"));
    QCOMPARE(dialog.optRound(AutoBudget::RoundHundred)->text(), QStringLiteral("$100"));
    QVERIFY(dialog.optRound(AutoBudget::RoundOne)->isChecked());
    QVERIFY(dialog.optOnlyNoBudget()->isChecked());
    // isHidden() is used because the dialog has not been shown yet: isVisible() would be false for
    // all its children, whatever their own state.
    QVERIFY(dialog.txtDateRangeExtInfo()->isHidden());
    QVERIFY(!dialog.txtFrom()->isEnabled());
    QCOMPARE(dialog.txtFrom()->text(), Qdf().FormatDate(Variant(ymd(2004, 7, 1))));
    QCOMPARE(dialog.txtTo()->text(), Qdf().FormatDate(Variant(ymd(2005, 6, 15))));
    dialog.cboRange()->setCurrentIndex(dialog.cboRange()->findData(qdfDRTLastSeveralDays));
    QVERIFY(!dialog.txtDateRangeExtInfo()->isHidden());
    QCOMPARE(dialog.txtDateRangeExtInfo()->text(), QStringLiteral("30"));
    QCOMPARE(dialog.lblDateRangeExtInfo(1)->text(), QStringLiteral("Days"));
    // 30 days with today included: 15 June less 29 days is 17 May. The date boxes follow the
    // choice of range without a further click.
    QCOMPARE(dialog.txtFrom()->text(), Qdf().FormatDate(Variant(ymd(2005, 5, 17))));
    dialog.cboRange()->setCurrentIndex(dialog.cboRange()->findData(qdfDRTLastSeveralMonths));
    // Changing from days to months keeps the count already in the box.
    QCOMPARE(dialog.txtDateRangeExtInfo()->text(), QStringLiteral("30"));
    // Back to the range chosen on loading, so that the picture shows the dialog as a user first
    // sees it.
    dialog.cboRange()->setCurrentIndex(dialog.cboRange()->findData(qdfDRTLast12Months));
    dialog.show();
    savePicture(&dialog, dialog.size(), "autobudget.png");
}

void tst_AutoBudget::amountsTheBudgetCannotShowAreNotWritten_data()
{
    QTest::addColumn<int>("range");
    QTest::addColumn<QString>("car");    // spent on Car on 10 June 2005
    QTest::addColumn<QString>("food");   // and on Food, empty for nothing
    QTest::addColumn<QString>("stored"); // Car's month written, empty when refused
    // Last 12 Months: averaged from 1 June to 15 June (14 days). 200,000,000,000,000 / 14 * 30 =
    // 428,571,428,571,428.57 a month; a year of it is beyond 922,337,203,685,477.5807.
    QTest::newRow("one category's year") << int(qdfDRTLast12Months) << "200000000000000" << "" << "";
    // 20,000,000,000,000 each: 42,857,142,857,143 a month, 514,285,714,285,716 a year each, fits
    // alone and not together.
    QTest::newRow("two categories together") << int(qdfDRTLast12Months) << "20000000000000" << "20000000000000"
                                             << "";
    // 20,000,000,000,000 / 14 * 30 = 42,857,142,857,142.86, rounded to whole units. This is the
    // control for the row above: the same Car amount is written once Food no longer adds to the
    // year's total.
    QTest::newRow("one of them alone") << int(qdfDRTLast12Months) << "20000000000000" << "" << "42857142857143";
    // Last 30 Days: 900,000,000,000,000 / 29 * 30 is beyond the currency range itself.
    QTest::newRow("a month's average") << int(qdfDRTLast30Days) << "900000000000000" << "" << "";
}

void tst_AutoBudget::amountsTheBudgetCannotShowAreNotWritten()
{
    QFETCH(int, range);
    QFETCH(QString, car);
    QFETCH(QString, food);
    // This local hides the fixture's function of the same name, which is why the call further down
    // is written BudgetTest::stored.
    QFETCH(QString, stored);
    m_s.open(m_env);
    gdbQdf->Execute(QStringLiteral("INSERT INTO Account (AccountNumber, AccountType, AccountName, OpeningBalance, "
                                   "Balance) VALUES (1, 0, 'Checking', 0, 0)"));
    m_account = 1;
    const Numbers &n = numbers();
    // The temporary byte array lives until the end of the whole statement, so the pointer stays
    // valid while spend() runs.
    spend(ymd(2005, 6, 10), car.toLatin1().constData(), n.car);
    if (!food.isEmpty())
        spend(ymd(2005, 6, 10), food.toLatin1().constData(), n.food);
    const QString before = allBudgetRows();
    frmAutoBudget dialog(m_s.window.get());
    dialog.show();
    dialog.cboRange()->setCurrentIndex(dialog.cboRange()->findData(range));
    // Last 12 Months is already chosen on loading, and setCurrentIndex() signals nothing when the
    // index does not change. The direct call runs the handler for every row.
    dialog.cboRange_Click();
    MessageBoxScript script;
    QTest::mouseClick(dialog.cmdCreate(), Qt::LeftButton);
    // Holds for both outcomes: one message either reports the new budget or explains the refusal.
    QCOMPARE(script.asked().size(), 1);
    if (!stored.isEmpty()) {
        QVERIFY(dialog.Success);
        QCOMPARE(BudgetTest::stored(false, n.car), QStringList(12, stored).join(QLatin1Char(' ')));
        return;
    }
    QCOMPARE(script.lastText(),
             QStringLiteral("AutoBudget could not create your budget: the amounts it worked out would take the year's "
                            "total of the expense categories beyond 922,337,203,685,477.58, the largest amount a budget "
                            "can show. Nothing was changed."));
    QVERIFY(!dialog.Success);
    QVERIFY(dialog.isVisible());
    // Compares all budget rows and not only Car's, so a category written before the limit was
    // noticed would show up here.
    QCOMPARE(allBudgetRows(), before);
}

QTEST_MAIN(tst_AutoBudget)
#include "tst_autobudget.moc"
