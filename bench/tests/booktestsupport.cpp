/*
 * Gives the book tests two sides to compare: what a stored book holds, read with plain SQL, and
 * what the household's calendar says, written here as trips, holidays and payee names. Queries go
 * through an opened database into texts or one number, and dayEndBalances builds on those rows to
 * add up an account by itself. The fixture at the end generates a sample when its last day is
 * first asked for, keeps its path and summary in a static map, and drops folder and map with the
 * suite.
 */
#include "booktestsupport.h"

#include "qdfaccesskey.h"
#include "qdfenums.h"
#include "qdfschema.h"

#include "db/recordset.h"

#include <QDir>

#include <algorithm>

namespace booktest {

std::unique_ptr<QTemporaryDir> testFolder()
{
    const QDir memory(QStringLiteral("/dev/shm"));
    if (memory.exists())
        return std::make_unique<QTemporaryDir>(memory.filePath(QStringLiteral("cwl_bench_tests-XXXXXX")));
    return std::make_unique<QTemporaryDir>();
}

std::shared_ptr<db::Database> openRaw(const QString &path, const QString &password)
{
    return db::Database::Open(path, QByteArray(kQdfAccessKey) + password.toUtf8(), &QdfSchema());
}

qint32 count(db::Database &database, const QString &sql)
{
    // The query must answer at least one row, as SELECT COUNT(*) does, since the field is read
    // without a look at AtEOF.
    std::unique_ptr<db::Recordset> rs = database.OpenRecordset(sql);
    return rs->Fields(0).toLong();
}

std::vector<QStringList> rows(db::Database &database, const QString &sql)
{
    std::vector<QStringList> out;
    std::unique_ptr<db::Recordset> rs = database.OpenRecordset(sql);
    for (; !rs->AtEOF(); rs->MoveNext()) {
        QStringList values;
        for (int i = 0; i < rs->FieldCount(); ++i)
            values << rs->Fields(i).toString();
        out.push_back(values);
    }
    return out;
}

// The left joins keep rows that have no parent, and IFNULL then falls back to the row's own payee
// and date. The text ends inside its WHERE clause, so further conditions can follow with AND.
const char *const kRowsAsSeen =
    "SELECT T.*, IFNULL(Parent.PayeeNumber, T.PayeeNumber) AS SeenPayee, "
    "IFNULL(Parent.TransactionDate, T.TransactionDate) AS SeenDate FROM TransactionRecord T "
    "LEFT JOIN SplitTransactionInfo X ON X.SplitTransactionRecordNumber=T.TransactionRecordNumber "
    "LEFT JOIN TransactionRecord Parent ON Parent.TransactionRecordNumber=X.TransactionRecordNumber "
    "WHERE T.TransactionRecordType IN (0, 1, 2, 4)";

bool matches(const QString &name, const QString &pattern)
{
    // The trailing star is tested first, and a star elsewhere is an ordinary character. "* Medical
    // Center" keeps its space, so a name must end in " Medical Center".
    if (pattern.endsWith(QLatin1Char('*')))
        return name.startsWith(pattern.chopped(1));
    if (pattern.startsWith(QLatin1Char('*')))
        return name.endsWith(pattern.mid(1));
    return name == pattern;
}

bool matchesAny(const QString &name, const QStringList &patterns)
{
    return std::any_of(patterns.begin(), patterns.end(), [&](const QString &pattern) { return matches(name, pattern); });
}

std::map<QDate, qint64> dayEndBalances(db::Database &book, const QString &account, qint64 *opening)
{
    // The name goes between the quotes as it is, so an apostrophe in it must already be doubled,
    // as quoted() does.
    const QString number = QStringLiteral("(SELECT AccountNumber FROM Account WHERE AccountName='%1')").arg(account);
    *opening = rows(book, QStringLiteral("SELECT printf('%d', OpeningBalance) FROM Account WHERE AccountNumber=%1")
                              .arg(number))
                   .front()[0]
                   .toLongLong();
    std::map<QDate, qint64> balances;
    // UNION ALL keeps two equal payments of one day, which UNION would merge into one. The order
    // by day is what makes the running sum below right.
    const std::vector<QStringList> changes = rows(
        book, QStringLiteral("SELECT day, printf('%d', SUM(change)) FROM ("
                             "SELECT TransactionDate || '' AS day, CASE TransactionType WHEN %2 THEN Total ELSE -Total "
                             "END AS change FROM TransactionRecord WHERE AccountNumber=%1 AND TransactionRecordType=0 "
                             "UNION ALL SELECT IFNULL(P.TransactionDate, T.TransactionDate) || '', T.Total FROM "
                             "TransactionRecord T LEFT JOIN SplitTransactionInfo X ON "
                             "X.SplitTransactionRecordNumber=T.TransactionRecordNumber LEFT JOIN TransactionRecord P ON "
                             "P.TransactionRecordNumber=X.TransactionRecordNumber WHERE T.ToOrFundAccountNumber=%1 AND "
                             "T.TransactionType=%3 AND T.TransactionRecordType IN (0, 4)) GROUP BY day ORDER BY day")
                  .arg(number)
                  .arg(qdfTTIncrease)
                  .arg(qdfTTTransfer));
    qint64 balance = *opening;
    for (const QStringList &change : changes) {
        balance += change[1].toLongLong();
        // An opening balance of 100000 with changes of -30000 and then 5000 gives 70000 and 75000.
        // Days without a change get no entry.
        balances[dateOf(change[0])] = balance;
    }
    return balances;
}

// Summer covers 10 to 23 July and Winter 14 to 20 February, the first day counted.
const std::vector<Trip> kTrips = {
    {"Summer", 7, 10, 14, "Bayfield"},
    {"Winter", 2, 14, 7, "Lutsen"},
};

const QStringList kRoutineInTown = {"Fresh Market",      "Corner Bakery", "Hair Studio", "Bright Horizons Childcare",
                                    "House Cleaning Co", "Piano Teacher", "Pet Clinic",  "Fresh Pharmacy",
                                    "Bright Smile Dental", "Clearview Opticians", "Quick Lube Garage"};

bool publicHoliday(const QDate &date)
{
    const int day = date.month() * 100 + date.day();
    return day == 101 || day == 704 || day == 1225;
}

bool shopsShut(const QDate &date)
{
    const int day = date.month() * 100 + date.day();
    return day == 101 || day == 1225;
}

// A holiday on a weekend is not moved: 4 July 2026 is a Saturday, and Monday 6 July is a working
// day.
bool workingDay(const QDate &date)
{
    return date.dayOfWeek() <= 5 && !publicHoliday(date);
}

const QStringList kVisits = {"House Cleaning Co", "Bright Horizons Childcare", "Piano Teacher",    "Pet Clinic",
                             "Bright Smile Dental", "Clearview Opticians",     "Quick Lube Garage", "* Medical Center"};

std::set<int> valuationYears(const QDate &lastDay)
{
    std::set<int> years;
    for (int year = lastDay.year() - 2; year <= lastDay.year(); ++year) {
        const QDate valued(year, 1, 2);
        // For a last day of 2028-01-01 the limit is 2026-01-02, which is itself left out, and
        // 2028-01-02 comes too late, so only 2027 remains.
        if (valued > lastDay.addYears(-2).addDays(1) && valued <= lastDay)
            years.insert(year);
    }
    return years;
}

const Trip *tripOn(const QDate &date)
{
    for (const Trip &trip : kTrips) {
        if (trip.covers(date))
            return &trip;
    }
    return nullptr;
}

}  // namespace booktest

// GoogleTest finds PrintTo through the argument's namespace, so this stands beside QDate in the
// global one and not in booktest.
void PrintTo(const QDate &date, std::ostream *out)
{
    *out << date.toString(Qt::ISODate).toStdString();
}

QTemporaryDir *SampleBookTest::s_dir = nullptr;
std::map<QDate, SampleBookTest::Sample> *SampleBookTest::s_samples = nullptr;

INSTANTIATE_TEST_SUITE_P(LastDay, SampleBookTest,
                         ::testing::Values(QDate(2026, 6, 30), QDate(2026, 12, 19), QDate(2028, 1, 1)),
                         [](const ::testing::TestParamInfo<QDate> &day) {
                             // Test names may hold only letters, digits and underscores, hence a
                             // date without dashes.
                             return day.param.toString(QStringLiteral("yyyyMMdd")).toStdString();
                         });

// Each sample is made at the first check that reads it, and kept for the others.
void SampleBookTest::SetUp()
{
    if (!s_samples) {
        s_dir = booktest::testFolder().release();
        s_samples = new std::map<QDate, Sample>;
    }
    auto sample = s_samples->find(lastDay());
    if (sample == s_samples->end()) {
        Sample made;
        made.path = s_dir->filePath(QStringLiteral("Sample-%1.cwl").arg(lastDay().toString(Qt::ISODate)));
        made.summary = generateSampleBook(made.path, lastDay());
        sample = s_samples->emplace(lastDay(), made).first;
    }
    // The pointer stays good when later samples are added, because std::map does not move its
    // elements.
    m_sample = &sample->second;
}

void SampleBookTest::TearDownTestSuite()
{
    // Deleting the QTemporaryDir removes the sample files too. The null pointers let a repeated
    // run of the suite start afresh in SetUp.
    delete s_samples;
    delete s_dir;
    s_samples = nullptr;
    s_dir = nullptr;
}
