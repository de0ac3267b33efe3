// What the generator's tests share: a folder in memory for their books, a book opened as it is
// stored (no recalculation), queries that answer a number or rows of texts, and the program's
// sample file, generated once for the suites that read it.
#pragma once

#include "bookgenerator.h"

#include "db/database.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <ostream>
#include <set>
#include <vector>

namespace booktest {

// A folder for test books, in memory where the system has such a folder: every commit of the
// engine syncs the file, which on a disk costs more than the whole generation.
std::unique_ptr<QTemporaryDir> testFolder();

std::shared_ptr<db::Database> openRaw(const QString &path, const QString &password = QString());

// The first column of a query's first row, as a number.
qint32 count(db::Database &database, const QString &sql);

// The rows of a query, each as its columns' texts.
std::vector<QStringList> rows(db::Database &database, const QString &sql);

// The day of a date read as text from a row ("2026-03-20 00:00:00").
inline QDate dateOf(const QString &text)
{
    return QDate::fromString(text.left(10), Qt::ISODate);
}

// A name as it stands between single quotes in a query.
inline QString quoted(const char *name)
{
    return QString::fromLatin1(name).replace(QLatin1String("'"), QLatin1String("''"));
}

// A stored amount's ten-thousandths in a whole unit.
inline constexpr qint64 kUnit = 10000;

// Every row of income, spending or a schedule with the payee and the date that a person sees on
// it: a split line's are its parent's.
extern const char *const kRowsAsSeen;

// A name against a pattern: a trailing * matches any ending, a leading * any beginning, else the
// names are equal.
bool matches(const QString &name, const QString &pattern);
bool matchesAny(const QString &name, const QStringList &patterns);

// An account's balance at the end of each day it moved, from its opening balance (given back in
// opening): its own rows (a deposit adds, a payment or a transfer out takes) and the transfers
// into it, a split's transfer lines on their parent's day.
std::map<QDate, qint64> dayEndBalances(db::Database &book, const QString &account, qint64 *opening);

// The household's trips of every year, as a person who went on them tells: when, where to and
// what part of "Holiday Trips" they are.
struct Trip {
    const char *season;
    int month;
    int day;
    int days;
    const char *city;
    QDate firstDay(int year) const { return QDate(year, month, day); }
    bool covers(const QDate &date) const
    {
        const QDate first = firstDay(date.year());
        return date >= first && date < first.addDays(days);
    }
};
extern const std::vector<Trip> kTrips;
const Trip *tripOn(const QDate &date);

// The years whose yearly valuation of the house and the car (on the 2nd of January) falls in the
// two years up to lastDay after their first day, on which the assets open at what they are worth.
std::set<int> valuationYears(const QDate &lastDay);

// What the family does in person in town (the weekly shop, bread, lessons, the cleaner, the
// childminder, the hairdresser, the vet, the pharmacy, the dentist): it waits while they are away.
extern const QStringList kRoutineInTown;

// The town's year: its public holidays (New Year's Day, Independence Day, Christmas Day), the days
// its shops are shut (Christmas Day and New Year's Day) and its working days (Monday to Friday, no
// public holiday).
bool publicHoliday(const QDate &date);
bool shopsShut(const QDate &date);
bool workingDay(const QDate &date);

// Whom the family sees by appointment, on working days (patterns for matchesAny): the cleaner,
// the childminder, the piano teacher, the vet, the dentist, the optician, the garage and the
// doctors of the medical centres.
extern const QStringList kVisits;

}  // namespace booktest

// A day in a test's name and message.
void PrintTo(const QDate &date, std::ostream *out);

// The program's sample file of two years up to a last day, generated once for the suite: what a
// person opening it reads. The build makes it up to the day of the build, so every check runs on
// three samples, each its own run of the generator: up to 30 June 2026; up to 19 December 2026
// (whose petty cash lay idle for 130 days, its salaries falling due on New Year's Day); and up to
// New Year's Day 2028, whose first day is that of the yearly valuations.
class SampleBookTest : public ::testing::TestWithParam<QDate> {
protected:
    QDate lastDay() const { return GetParam(); }
    const QString &path() const { return m_sample->path; }
    const BookSummary &summary() const { return m_sample->summary; }

    void SetUp() override;
    static void TearDownTestSuite();

private:
    struct Sample {
        QString path;
        BookSummary summary;
    };
    static QTemporaryDir *s_dir;
    static std::map<QDate, Sample> *s_samples;
    const Sample *m_sample = nullptr;
};
