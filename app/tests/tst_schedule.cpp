// The due-date stepping of schedules and the every-N field's check.
#include "calendar/schedule.h"
#include "shell/globals.h"

#include "clsqdf.h"
#include "ui/changedflag.h"
#include "ui/messageboxscript.h"
#include "variant/cwlerror.h"

#include <QLineEdit>
#include <QTest>

// Checks the schedule functions against fixed tables and the every-N field's validation against
// typed texts. Qt Test runs each slot once per row of its _data partner, so a row's expected value
// is the whole rule for that case. One group takes single steps from one due date to the next,
// another walks a stored schedule and counts its visits, and the last drives a line edit with
// message boxes scripted. The slots share no state, so they can run in any order.
class TestSchedule : public QObject {
    Q_OBJECT
private slots:
    void nextDueDate_data();
    void nextDueDate();
    void stepPastTheLastDateRaises();
    void walkEndsForEveryStoredSchedule_data();
    void walkEndsForEveryStoredSchedule();
    void lastDayOfMonth();
    void everyN_data();
    void everyN();
};

void TestSchedule::nextDueDate_data()
{
    QTest::addColumn<QDate>("from");
    // A plain int, not the enum, so that rows can also carry stored values such as 13 or -1 that
    // have no enumerator.
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("n");
    QTest::addColumn<QDate>("next");
    // A schedule without a next date answers 31 December 9999, which callers can compare like any
    // other date.
    QTest::newRow("once") << QDate(2026, 3, 5) << int(qdfFTOnlyOnce) << 1 << QDate(9999, 12, 31);
    QTest::newRow("daily 3") << QDate(2026, 2, 27) << int(qdfFTDaily) << 3 << QDate(2026, 3, 2);
    QTest::newRow("weekly 2") << QDate(2026, 12, 24) << int(qdfFTWeekly) << 2 << QDate(2027, 1, 7);
    // The two-week step is fixed: n is 5 here, yet the date moves 14 days and not 70.
    QTest::newRow("biweekly ignores n") << QDate(2026, 1, 1) << int(qdfFTBiweekly) << 5 << QDate(2026, 1, 15);
    QTest::newRow("monthly from 31 Jan") << QDate(2026, 1, 31) << int(qdfFTMonthly) << 1 << QDate(2026, 2, 28);
    QTest::newRow("monthly leap") << QDate(2024, 1, 31) << int(qdfFTMonthly) << 1 << QDate(2024, 2, 29);
    QTest::newRow("monthly over year end") << QDate(2026, 12, 15) << int(qdfFTMonthly) << 1 << QDate(2027, 1, 15);
    // Months are added in one sum before the year is worked out: November 2026 plus 14 months is
    // January 2028, and day 30 exists there, so it stays.
    QTest::newRow("monthly 14") << QDate(2026, 11, 30) << int(qdfFTMonthly) << 14 << QDate(2028, 1, 30);
    QTest::newRow("bimonthly") << QDate(2026, 12, 31) << int(qdfFTBimonthly) << 1 << QDate(2027, 2, 28);
    // The unit is multiplied by n first, so two quarters are six months; 31 August then lands in
    // February and is cut to its last day, the 28th.
    QTest::newRow("quarterly 2") << QDate(2026, 8, 31) << int(qdfFTQuarterly) << 2 << QDate(2027, 2, 28);
    QTest::newRow("semiannually") << QDate(2026, 8, 31) << int(qdfFTSemiannually) << 1 << QDate(2027, 2, 28);
    QTest::newRow("annually from 29 Feb") << QDate(2024, 2, 29) << int(qdfFTAnnually) << 1 << QDate(2025, 2, 28);
    QTest::newRow("biannually") << QDate(2026, 6, 1) << int(qdfFTBiannually) << 1 << QDate(2028, 6, 1);
    QTest::newRow("four weeks") << QDate(2026, 2, 10) << int(qdfFTEveryFourWeeks) << 1 << QDate(2026, 3, 10);
    QTest::newRow("four months") << QDate(2026, 10, 31) << int(qdfFTEveryFourMonths) << 1 << QDate(2027, 2, 28);
    QTest::newRow("semimonthly 10 Feb") << QDate(2026, 2, 10) << int(qdfFTSemimonthly) << 1 << QDate(2026, 2, 25);
    // Up to day 15 the step adds 15 days but stays in the month: 14 + 15 is 29, which February
    // 2026 lacks, so the 28th is used and not 1 March.
    QTest::newRow("semimonthly 14 Feb") << QDate(2026, 2, 14) << int(qdfFTSemimonthly) << 1 << QDate(2026, 2, 28);
    QTest::newRow("semimonthly 15 Feb") << QDate(2023, 2, 15) << int(qdfFTSemimonthly) << 1 << QDate(2023, 2, 28);
    // After day 15 the step goes to the next month at the day less 15, so 28 gives 13.
    QTest::newRow("semimonthly 28 Feb") << QDate(2023, 2, 28) << int(qdfFTSemimonthly) << 1 << QDate(2023, 3, 13);
    // 31 less 15 would be 16, but the second half's result stops at 15.
    QTest::newRow("semimonthly 31 Mar") << QDate(2026, 3, 31) << int(qdfFTSemimonthly) << 1 << QDate(2026, 4, 15);
    QTest::newRow("semimonthly 20 Dec") << QDate(2026, 12, 20) << int(qdfFTSemimonthly) << 1 << QDate(2027, 1, 5);
    // The stepping table of the schedules' rule.
    QTest::newRow("monthly 31 Jan 2023") << QDate(2023, 1, 31) << int(qdfFTMonthly) << 1 << QDate(2023, 2, 28);
    // A step knows only the date it starts from. A schedule begun on the 31st that was cut to 28
    // February goes on from the 28th, not back to the 31st.
    QTest::newRow("monthly day not restored") << QDate(2023, 2, 28) << int(qdfFTMonthly) << 1 << QDate(2023, 3, 28);
    QTest::newRow("monthly 15 Dec 2023") << QDate(2023, 12, 15) << int(qdfFTMonthly) << 1 << QDate(2024, 1, 15);
    QTest::newRow("quarterly 30 Nov 2023") << QDate(2023, 11, 30) << int(qdfFTQuarterly) << 1 << QDate(2024, 2, 29);
    QTest::newRow("four months 31 Oct 2023") << QDate(2023, 10, 31) << int(qdfFTEveryFourMonths) << 1
                                             << QDate(2024, 2, 29);
    QTest::newRow("semiannually 31 Aug 2023") << QDate(2023, 8, 31) << int(qdfFTSemiannually) << 1
                                              << QDate(2024, 2, 29);
    QTest::newRow("monthly 14 from 10 Nov 2023") << QDate(2023, 11, 10) << int(qdfFTMonthly) << 14
                                                 << QDate(2025, 1, 10);
    QTest::newRow("biannually 29 Feb 2024") << QDate(2024, 2, 29) << int(qdfFTBiannually) << 1 << QDate(2026, 2, 28);
    // Four years are taken in one jump, so 29 February survives from leap year to leap year; four
    // single steps would have lost it at 28 February 2025.
    QTest::newRow("annually 4 from 29 Feb 2024") << QDate(2024, 2, 29) << int(qdfFTAnnually) << 4
                                                 << QDate(2028, 2, 29);
    QTest::newRow("semimonthly 10 Mar") << QDate(2024, 3, 10) << int(qdfFTSemimonthly) << 1 << QDate(2024, 3, 25);
    QTest::newRow("semimonthly 16 Mar") << QDate(2024, 3, 16) << int(qdfFTSemimonthly) << 1 << QDate(2024, 4, 1);
    QTest::newRow("semimonthly 15 Dec 2023") << QDate(2023, 12, 15) << int(qdfFTSemimonthly) << 1
                                             << QDate(2023, 12, 30);
    QTest::newRow("semimonthly 15 Feb 2024") << QDate(2024, 2, 15) << int(qdfFTSemimonthly) << 1
                                             << QDate(2024, 2, 29);
    QTest::newRow("semimonthly 31 Jan 2023") << QDate(2023, 1, 31) << int(qdfFTSemimonthly) << 1
                                             << QDate(2023, 2, 15);
    QTest::newRow("biweekly n 3") << QDate(2024, 5, 1) << int(qdfFTBiweekly) << 3 << QDate(2024, 5, 15);
    QTest::newRow("four weeks n 3") << QDate(2024, 5, 1) << int(qdfFTEveryFourWeeks) << 3 << QDate(2024, 5, 29);
    QTest::newRow("weekly n 3") << QDate(2024, 5, 1) << int(qdfFTWeekly) << 3 << QDate(2024, 5, 22);
    // Stored values the engine never writes: every walk must still move on.
    QTest::newRow("daily n 0 steps one day") << QDate(2024, 5, 1) << int(qdfFTDaily) << 0 << QDate(2024, 5, 2);
    // An n below 1 counts as 1; taken as stored, -5 would send the date backwards and a walk would
    // never reach its end.
    QTest::newRow("monthly n -5 steps one month") << QDate(2024, 5, 1) << int(qdfFTMonthly) << -5
                                                  << QDate(2024, 6, 1);
    QTest::newRow("type 13 ends") << QDate(2024, 5, 1) << 13 << 1 << QDate(9999, 12, 31);
    QTest::newRow("type -1 ends") << QDate(2024, 5, 1) << -1 << 1 << QDate(9999, 12, 31);
}

void TestSchedule::nextDueDate()
{
    QFETCH(QDate, from);
    QFETCH(int, type);
    QFETCH(int, n);
    QFETCH(QDate, next);
    QCOMPARE(NextDueDate(from, type, n), next);
}

void TestSchedule::stepPastTheLastDateRaises()
{
    // Starts false and turns true only for a CwlError numbered 6, so both a step that returns
    // normally and one that raises another number fail the check.
    bool raised = false;
    try {
        NextDueDate(QDate(9999, 12, 20), qdfFTMonthly, 1);
    } catch (const CwlError &error) {
        raised = error.number() == 6;
    }
    QVERIFY(raised);
    raised = false;
    try {
        // 32767 quarters are 98301 months, or 8191 years and 9 months, which from January 2024
        // leads to the year 10215.
        NextDueDate(QDate(2024, 1, 1), qdfFTQuarterly, 32767);
    } catch (const CwlError &error) {
        raised = error.number() == 6;
    }
    QVERIFY(raised);
}

void TestSchedule::walkEndsForEveryStoredSchedule_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("n");
    QTest::addColumn<QDate>("last");
    QTest::addColumn<int>("visits");
    // Both limits are 31 December 9999, the very date that stands for no next date, yet one visit
    // is expected: the start counts and the end marker must not.
    QTest::newRow("unknown type to the last date") << 77 << 1 << QDate(9999, 12, 31) << 1;
    QTest::newRow("only once") << int(qdfFTOnlyOnce) << 1 << QDate(2024, 1, 1) << 1;
    QTest::newRow("daily n 0 for a week") << int(qdfFTDaily) << 0 << QDate(2024, 1, 7) << 7;
    // With n taken as 1 the visits fall on 1, 8, 15, 22 and 29 January, five in all.
    QTest::newRow("weekly n -2 for a month") << int(qdfFTWeekly) << -2 << QDate(2024, 1, 31) << 5;
}

void TestSchedule::walkEndsForEveryStoredSchedule()
{
    QFETCH(int, type);
    QFETCH(int, n);
    QFETCH(QDate, last);
    QFETCH(int, visits);
    StoredSchedule timing{1, QDate(2024, 1, 1), type, n, last};
    int count = 0;
    // The callback answers false at the hundredth visit, so a schedule that stops advancing shows
    // up as a wrong count rather than a hanging test.
    WalkOccurrences(timing, QDate(9999, 12, 31), [&](const QDate &) { return ++count < 100; });
    QCOMPARE(count, visits);
}

void TestSchedule::lastDayOfMonth()
{
    QCOMPARE(LastDayOfMonth(2023, 2), QDate(2023, 2, 28));
    // Months beyond 12 carry into the following years, so month 13 of 2023 is January 2024.
    QCOMPARE(LastDayOfMonth(2023, 13), QDate(2024, 1, 31));
    QCOMPARE(LastDayOfMonth(2024, 2), QDate(2024, 2, 29));
    QCOMPARE(LastDayOfMonth(2026, 2), QDate(2026, 2, 28));
    QCOMPARE(LastDayOfMonth(2026, 13), QDate(2027, 1, 31));
    QCOMPARE(LastDayOfMonth(2026, 14), QDate(2027, 2, 28));
    // 26 is two full years and month 2, which gives February 2029.
    QCOMPARE(LastDayOfMonth(2027, 26), QDate(2029, 2, 28));
}

void TestSchedule::everyN_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<QString>("after");
    QTest::newRow("empty") << "" << true << "1";
    QTest::newRow("blanks") << "   " << true << "1";
    QTest::newRow("padded") << " 12 " << true << "12";
    QTest::newRow("top") << "32767" << true << "32767";
    QTest::newRow("zero") << "0" << false << "0";
    QTest::newRow("negative") << "-3" << false << "-3";
    QTest::newRow("too big") << "32768" << false << "32768";
    QTest::newRow("text") << "abc" << false << "abc";
}

void TestSchedule::everyN()
{
    QFETCH(QString, typed);
    QFETCH(bool, accepted);
    QFETCH(QString, after);
    QLineEdit box;
    ChangedFlag::of(&box);
    box.setText(typed);
    // Setting an empty text on an empty QLineEdit emits no textChanged, so the "empty" row cannot
    // count on the text alone to mark the box.
    ChangedFlag::of(&box)->set();   // typed, even when the box stays empty
    MessageBoxScript script;
    QCOMPARE(ValidateFrequencyExtInfo(&box), accepted);
    QCOMPARE(box.text(), after);
    // A refusal shows exactly one box and acceptance none. The next check takes the first entry,
    // which exists only after a refusal.
    QCOMPARE(script.asked().size(), accepted ? 0 : 1);
    if (!accepted)
        QCOMPARE(script.asked().first().text, QStringLiteral("Please enter a number from 1 to 32767."));

    // An untouched box is taken as it is.
    QLineEdit untouched;
    // The same "0" that the table sees refused passes here, because the cleared flag says that
    // nobody changed it. Clearing comes after setText so that filling the box does not count as a
    // change.
    untouched.setText(QStringLiteral("0"));
    ChangedFlag::of(&untouched)->clear();
    QVERIFY(ValidateFrequencyExtInfo(&untouched));
}

QTEST_MAIN(TestSchedule)
#include "tst_schedule.moc"
