// The due-date stepping of schedules and the every-N field's check.
#include "calendar/schedule.h"
#include "shell/globals.h"

#include "clsqdf.h"
#include "ui/changedflag.h"
#include "ui/messageboxscript.h"

#include <QLineEdit>
#include <QTest>

class TestSchedule : public QObject {
    Q_OBJECT
private slots:
    void nextDueDate_data();
    void nextDueDate();
    void lastDayOfMonth();
    void everyN_data();
    void everyN();
};

void TestSchedule::nextDueDate_data()
{
    QTest::addColumn<QDate>("from");
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("n");
    QTest::addColumn<QDate>("next");
    QTest::newRow("once") << QDate(2026, 3, 5) << int(qdfFTOnlyOnce) << 1 << QDate(9999, 12, 31);
    QTest::newRow("daily 3") << QDate(2026, 2, 27) << int(qdfFTDaily) << 3 << QDate(2026, 3, 2);
    QTest::newRow("weekly 2") << QDate(2026, 12, 24) << int(qdfFTWeekly) << 2 << QDate(2027, 1, 7);
    QTest::newRow("biweekly ignores n") << QDate(2026, 1, 1) << int(qdfFTBiweekly) << 5 << QDate(2026, 1, 15);
    QTest::newRow("monthly from 31 Jan") << QDate(2026, 1, 31) << int(qdfFTMonthly) << 1 << QDate(2026, 2, 28);
    QTest::newRow("monthly leap") << QDate(2024, 1, 31) << int(qdfFTMonthly) << 1 << QDate(2024, 2, 29);
    QTest::newRow("monthly over year end") << QDate(2026, 12, 15) << int(qdfFTMonthly) << 1 << QDate(2027, 1, 15);
    QTest::newRow("monthly 14") << QDate(2026, 11, 30) << int(qdfFTMonthly) << 14 << QDate(2028, 1, 30);
    QTest::newRow("bimonthly") << QDate(2026, 12, 31) << int(qdfFTBimonthly) << 1 << QDate(2027, 2, 28);
    QTest::newRow("quarterly 2") << QDate(2026, 8, 31) << int(qdfFTQuarterly) << 2 << QDate(2027, 2, 28);
    QTest::newRow("semiannually") << QDate(2026, 8, 31) << int(qdfFTSemiannually) << 1 << QDate(2027, 2, 28);
    QTest::newRow("annually from 29 Feb") << QDate(2024, 2, 29) << int(qdfFTAnnually) << 1 << QDate(2025, 2, 28);
    QTest::newRow("biannually") << QDate(2026, 6, 1) << int(qdfFTBiannually) << 1 << QDate(2028, 6, 1);
    QTest::newRow("four weeks") << QDate(2026, 2, 10) << int(qdfFTEveryFourWeeks) << 1 << QDate(2026, 3, 10);
    QTest::newRow("four months") << QDate(2026, 10, 31) << int(qdfFTEveryFourMonths) << 1 << QDate(2027, 2, 28);
    QTest::newRow("semimonthly 10 Feb") << QDate(2026, 2, 10) << int(qdfFTSemimonthly) << 1 << QDate(2026, 2, 25);
    QTest::newRow("semimonthly 14 Feb") << QDate(2026, 2, 14) << int(qdfFTSemimonthly) << 1 << QDate(2026, 2, 28);
    QTest::newRow("semimonthly 15 Feb") << QDate(2023, 2, 15) << int(qdfFTSemimonthly) << 1 << QDate(2023, 2, 28);
    QTest::newRow("semimonthly 28 Feb") << QDate(2023, 2, 28) << int(qdfFTSemimonthly) << 1 << QDate(2023, 3, 13);
    QTest::newRow("semimonthly 31 Mar") << QDate(2026, 3, 31) << int(qdfFTSemimonthly) << 1 << QDate(2026, 4, 15);
    QTest::newRow("semimonthly 20 Dec") << QDate(2026, 12, 20) << int(qdfFTSemimonthly) << 1 << QDate(2027, 1, 5);
}

void TestSchedule::nextDueDate()
{
    QFETCH(QDate, from);
    QFETCH(int, type);
    QFETCH(int, n);
    QFETCH(QDate, next);
    QCOMPARE(NextDueDate(from, type, n), next);
}

void TestSchedule::lastDayOfMonth()
{
    QCOMPARE(LastDayOfMonth(2026, 2), QDate(2026, 2, 28));
    QCOMPARE(LastDayOfMonth(2026, 13), QDate(2027, 1, 31));
    QCOMPARE(LastDayOfMonth(2026, 14), QDate(2027, 2, 28));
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
    ChangedFlag::of(&box)->set();   // typed, even when the box stays empty
    MessageBoxScript script;
    QCOMPARE(ValidateFrequencyExtInfo(&box), accepted);
    QCOMPARE(box.text(), after);
    QCOMPARE(script.asked().size(), accepted ? 0 : 1);
    if (!accepted)
        QCOMPARE(script.asked().first().text, QStringLiteral("Please enter a valid number which should be between 1 and 32767."));

    // An untouched box is taken as it is.
    QLineEdit untouched;
    untouched.setText(QStringLiteral("0"));
    ChangedFlag::of(&untouched)->clear();
    QVERIFY(ValidateFrequencyExtInfo(&untouched));
}

QTEST_MAIN(TestSchedule)
#include "tst_schedule.moc"
