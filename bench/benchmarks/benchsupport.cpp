/*
 * Gives the benchmarks books to work on, opens them through the engine, runs plain SQL for the
 * floors and turns timings into counters. A path from freshCopy, inside a folder of this process,
 * goes to OpenBook, which closes the book when destroyed. RawStatement and rawExec work directly
 * on an SQLite connection and, like OpenBook, report failure by throwing CwlError. Measurements
 * that need their own process start this same executable again with a flag, which the child looks
 * up among the registered modes. The message handler and the application's event filter are
 * process-wide, so they are taken in constructors and given back in destructors.
 */
#include "benchsupport.h"

#include "bookcache.h"

#include "qdfaccesskey.h"
#include "qdfschema.h"

#include "db/recordset.h"
#include "variant/cwlerror.h"

#include <sqlcipher/sqlite3.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QWidget>

#include <sys/resource.h>

#include <algorithm>
#include <ctime>
#include <cstdio>
#include <map>
#include <string>

namespace benchsupport {

namespace {

// Takes its own copy, so sorting leaves the caller's order alone. For 4, 1, 3, 2 the sorted middle
// index is 2 and the result is (2 + 3) / 2 = 2.5; an empty list gives 0.
double median(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const std::size_t mid = values.size() / 2;
    return values.size() % 2 ? values[mid] : (values[mid - 1] + values[mid]) / 2;
}

double mean(const std::vector<double> &values)
{
    double sum = 0;
    for (double v : values)
        sum += v;
    return values.empty() ? 0 : sum / static_cast<double>(values.size());
}

// SQLITE_ROW and SQLITE_DONE are the normal results of a step, so they pass like SQLITE_OK. The
// error text is the connection's latest, so this must run before another call on that connection.
void check(int rc, sqlite3 *connection, const char *what)
{
    if (rc != SQLITE_OK && rc != SQLITE_ROW && rc != SQLITE_DONE)
        throw CwlError(rc, QStringLiteral("%1: %2").arg(QLatin1String(what), QString::fromUtf8(sqlite3_errmsg(connection))));
}

}  // namespace

// An unset, non-numeric, zero or negative setting falls back to 100000.
int largeBookSize()
{
    const int size = qEnvironmentVariableIntValue("CWL_BENCH_BOOK_SIZE");
    return size > 0 ? size : 100000;
}

QString cachedBook(int size)
{
    return ensureCachedBook(kSeed, size);
}

namespace {

// This run's own folder of work copies: two benchmark programs started together (or the same one
// twice) would otherwise copy into and measure one file. Removed when the run ends.
class WorkFolder {
public:
    WorkFolder()
        : m_path(QStringLiteral(CWL_BENCH_BOOK_DIR "/work/%1").arg(QCoreApplication::applicationPid()))
    {
        QDir(m_path).removeRecursively();   // left by an earlier run that had this process number
        QDir().mkpath(m_path);
    }
    ~WorkFolder() { QDir(m_path).removeRecursively(); }
    const QString &path() const { return m_path; }

private:
    QString m_path;
};

}  // namespace

// The static folder is made on the first call and removed at normal process exit, so paths handed
// out stay valid throughout the run.
QString workPath(const QString &name)
{
    static const WorkFolder folder;
    return QDir(folder.path()).filePath(name);
}

// The same name gives the same path again, so two books open at once need different names.
QString freshCopy(int size, const QString &name)
{
    const QString path = workPath(name);
    copyBook(cachedBook(size), path);
    return path;
}

// Size is the number of running balances. Ties go to the lowest account number, so repeated runs
// choose the same account. The book must hold at least one balance.
qint32 largestAccount(db::Database &database)
{
    std::unique_ptr<db::Recordset> rs = database.OpenRecordset(
        QStringLiteral("SELECT AccountNumber FROM BalanceInfo GROUP BY AccountNumber "
                       "ORDER BY COUNT(*) DESC, AccountNumber LIMIT 1"));
    return rs->Fields(0).toLong();
}

// The handler captures this object, so it must stay in place while installed. Keeping the previous
// handler lets instances nest, provided they are destroyed in reverse order.
QuietMessages::QuietMessages()
{
    m_previous = MessageBox::setHandler([this](const MessageRequest &request) {
        m_texts << request.text;
        return request.defaultAnswer();
    });
}

QuietMessages::~QuietMessages()
{
    MessageBox::setHandler(m_previous);
}

// VmHWM belongs to the image; getrusage's ru_maxrss is the fallback, but on Linux it keeps the
// peak of the process this one was forked from across exec, which here is the whole benchmark run.
long peakResidentKiB()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (status.open(QIODevice::ReadOnly)) {
        for (const QByteArray &line : status.readAll().split('\n')) {
            // The label is 6 characters long: "VmHWM:   5120 kB" is cut to "5120 kB", whose first
            // part gives 5120.
            if (line.startsWith("VmHWM:"))
                return line.mid(6).trimmed().split(' ').value(0).toLong();
        }
    }
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

namespace {

// A function-local static is built on first use, so modes can be registered during static
// initialisation of other source files, whatever order those run in.
std::map<std::string, ChildMode> &childModes()
{
    static std::map<std::string, ChildMode> modes;
    return modes;
}

}  // namespace

// Registering a flag again replaces its mode. The constant result lets a call initialise a
// namespace-scope variable, and so run before main looks the flag up.
bool addChildMode(const char *flag, ChildMode run)
{
    childModes()[flag] = run;
    return true;
}

// Uses find because operator[] would insert an empty entry for an unknown flag. The null result
// lets main carry on with the ordinary benchmark run.
ChildMode childMode(const char *flag)
{
    const auto found = childModes().find(flag);
    return found == childModes().end() ? nullptr : found->second;
}

// The child prints two KiB figures on one line: "20480 51200" becomes 20 and 50 MB. On failure the
// benchmark is skipped with the child's error output, and before and after are left untouched.
bool childPeakMB(benchmark::State &state, const char *flag, const QString &path, double &before, double &after)
{
    QProcess child;
    child.start(QCoreApplication::applicationFilePath(), {QString::fromLatin1(flag), path});
    if (!child.waitForFinished(600000) || child.exitCode() != 0) {
        state.SkipWithError(qPrintable(QString::fromLocal8Bit(child.readAllStandardError())));
        return false;
    }
    const QStringList numbers = QString::fromLatin1(child.readAllStandardOutput()).trimmed().split(QLatin1Char(' '));
    before = numbers.value(0).toDouble() / 1024.0;
    after = numbers.value(1).toDouble() / 1024.0;
    return true;
}

// Moves every per-user folder under home, so a child neither reads nor changes the settings of the
// user running the benchmarks. A platform already chosen in the environment is kept.
QProcessEnvironment programEnvironment(const QString &home)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("HOME"), home);
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home + QStringLiteral("/config"));
    environment.insert(QStringLiteral("XDG_DATA_HOME"), home + QStringLiteral("/data"));
    environment.insert(QStringLiteral("XDG_CACHE_HOME"), home + QStringLiteral("/cache"));
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), home);
    if (!environment.contains(QStringLiteral("QT_QPA_PLATFORM")))
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    return environment;
}

// Waits up to two minutes and hands the output back as text for the caller to convert; numbers is
// set only on success. Only the last 2000 characters of the child's errors are reported.
bool childNumbers(benchmark::State &state, const char *flag, const QString &path,
                  const QProcessEnvironment &environment, QStringList &numbers)
{
    QProcess child;
    child.setProcessEnvironment(environment);
    child.start(QCoreApplication::applicationFilePath(), {QString::fromLatin1(flag), path});
    if (!child.waitForFinished(120000) || child.exitStatus() != QProcess::NormalExit || child.exitCode() != 0) {
        state.SkipWithError(qPrintable(QString::fromLocal8Bit(child.readAllStandardError()).right(2000)));
        return false;
    }
    numbers = QString::fromLatin1(child.readAllStandardOutput()).trimmed().split(QLatin1Char(' '));
    return true;
}

// Counts processor time of all threads and leaves out waiting. Only the difference between two
// readings is meaningful.
double processCpuSeconds()
{
    timespec used{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &used);
    return static_cast<double>(used.tv_sec) + static_cast<double>(used.tv_nsec) / 1e9;
}

AnswerAfterPaint::AnswerAfterPaint(std::function<bool(QWidget *)> watched) : m_watched(std::move(watched))
{
    qApp->installEventFilter(this);
}

AnswerAfterPaint::~AnswerAfterPaint()
{
    qApp->removeEventFilter(this);
}

// An application-wide filter sees the paint event before the widget does, so quitting here would
// come too early. The posted event is delivered after the paint has been handled, and m_posted
// limits this to the first matching paint.
bool AnswerAfterPaint::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Paint && !m_posted && watched->isWidgetType()
        && m_watched(static_cast<QWidget *>(watched))) {
        m_posted = true;
        QCoreApplication::postEvent(this, new QEvent(QEvent::User));
    }
    return QObject::eventFilter(watched, event);
}

// Ends the running event loop once the posted event arrives; m_answered then tells the caller that
// the watched widget did paint.
bool AnswerAfterPaint::event(QEvent *event)
{
    if (event->type() != QEvent::User)
        return QObject::event(event);
    m_answered = true;
    QCoreApplication::exit(0);
    return true;
}

// Messages raised during the open are collected so that the exception can quote them. If it
// throws, the destructor does not run, and there is no open book to close.
OpenBook::OpenBook(const QString &path)
{
    QuietMessages messages;
    db = qdf.OpenQdf(path, QString::fromLatin1(kQdfAccessKey), qdfFTVOTByDate);
    if (!db)
        throw CwlError(3051, QStringLiteral("%1 did not open: %2").arg(path, messages.texts()));
    if (qEnvironmentVariableIntValue("CWL_BENCH_PROFILE_SQL") != 0)
        m_profile = std::make_unique<SqlProfile>(db->handle());
}

OpenBook::~OpenBook()
{
    if (m_profile)
        std::fprintf(stderr, "%s\n", qPrintable(m_profile->report()));
    // The profile was built on the connection's handle, so it must go before CloseQdf.
    m_profile.reset();
    if (db)
        qdf.CloseQdf(db.get());
}

// A failed prepare leaves the statement null, so throwing from here leaks nothing.
RawStatement::RawStatement(sqlite3 *connection, const char *sql)
{
    check(sqlite3_prepare_v2(connection, sql, -1, &m_stmt, nullptr), connection, sql);
}

RawStatement::~RawStatement()
{
    sqlite3_finalize(m_stmt);
}

// Parameters count from 1, while the columns read back count from 0. Returning the statement lets
// binds and the step be chained.
RawStatement &RawStatement::bind(int index, qint64 value)
{
    sqlite3_bind_int64(m_stmt, index, value);
    return *this;
}

RawStatement &RawStatement::bind(int index, double value)
{
    sqlite3_bind_double(m_stmt, index, value);
    return *this;
}

// SQLITE_TRANSIENT makes SQLite copy the text at once; the UTF-8 buffer is gone when this returns.
RawStatement &RawStatement::bind(int index, const QString &text)
{
    const QByteArray utf8 = text.toUtf8();
    sqlite3_bind_text(m_stmt, index, utf8.constData(), static_cast<int>(utf8.size()), SQLITE_TRANSIENT);
    return *this;
}

RawStatement &RawStatement::bindNull(int index)
{
    sqlite3_bind_null(m_stmt, index);
    return *this;
}

// True means a row is ready to read, false that the statement has finished; an error throws. An
// INSERT, UPDATE or DELETE does all its work in one step.
bool RawStatement::step()
{
    const int rc = sqlite3_step(m_stmt);
    check(rc, sqlite3_db_handle(m_stmt), sqlite3_sql(m_stmt));
    return rc == SQLITE_ROW;
}

// sqlite3_reset keeps the bound values, so they are cleared separately; a parameter not bound
// again is then NULL.
void RawStatement::reset()
{
    sqlite3_reset(m_stmt);
    sqlite3_clear_bindings(m_stmt);
}

qint64 RawStatement::integer(int column) const
{
    return sqlite3_column_int64(m_stmt, column);
}

double RawStatement::real(int column) const
{
    return sqlite3_column_double(m_stmt, column);
}

QString RawStatement::text(int column) const
{
    return QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(m_stmt, column)));
}

// Asking for text makes SQLite decode and convert each value, and DoNotOptimize keeps the compiler
// from dropping the reads.
qint64 readEveryCell(RawStatement &rows)
{
    qint64 count = 0;
    const int columns = sqlite3_column_count(rows.handle());
    while (rows.step()) {
        for (int c = 0; c < columns; ++c)
            benchmark::DoNotOptimize(sqlite3_column_text(rows.handle(), c));
        ++count;
    }
    return count;
}

// The sum has no meaning of its own; returning it gives the reads a visible result. Other selected
// columns are named in the SQL but not fetched.
qint64 readFirstColumns(sqlite3 *connection, std::initializer_list<const char *> queries)
{
    qint64 sink = 0;
    for (const char *sql : queries) {
        RawStatement select(connection, sql);
        while (select.step())
            sink += select.integer(0);
    }
    return sink;
}

// SQLite allocates the message, so it is copied and freed before the throw.
void rawExec(sqlite3 *connection, const char *sql)
{
    char *message = nullptr;
    const int rc = sqlite3_exec(connection, sql, nullptr, nullptr, &message);
    const QString why = message ? QString::fromUtf8(message) : QString();
    sqlite3_free(message);
    if (rc != SQLITE_OK)
        throw CwlError(rc, QStringLiteral("%1: %2").arg(QLatin1String(sql), why));
}

// Floor of opening a book: reads six tables and marks CloseOK in one transaction, then sets the
// mark back and closes.
void openFloor(const QString &path)
{
    std::shared_ptr<db::Database> file = db::Database::Open(path, QByteArray(kQdfAccessKey), &QdfSchema());
    sqlite3 *raw = file->handle();
    rawExec(raw, "BEGIN");
    const qint64 sink = readFirstColumns(
        raw,
        {"SELECT TransactionRecordNumber, TransactionType, AccountNumber, ToOrFundAccountNumber, AccountItemNumber, "
         "TransactionRecordType, TransactionDate, TransactionNumber, TransactionFlagType, Quantity, Price, Total "
         "FROM TransactionRecord",
         "SELECT TransactionRecordNumber, SplitTransactionRecordNumber FROM SplitTransactionInfo",
         "SELECT AccountItemNumber, PriceDate, PriceTypeNumber, PriceSourceType, Price FROM PriceRecord",
         "SELECT TransactionRecordNumber, AccountNumber, Balance FROM BalanceInfo",
         "SELECT AccountNumber, AccountType, OpeningBalance, Balance FROM Account",
         "SELECT AccountItemNumber, LatestPrice FROM LatestPriceInfo"});
    benchmark::DoNotOptimize(sink);
    rawExec(raw, "UPDATE CommonInfo SET CloseOK=0");
    rawExec(raw, "COMMIT");
    // Runs after the COMMIT and so is a transaction of its own, which makes the floor pay for two
    // commits.
    rawExec(raw, "UPDATE CommonInfo SET CloseOK=-1");
    file->Close();
}

// Timings arrive in seconds and are reported in milliseconds. The ratio uses medians, so one slow
// iteration hardly moves it: 0.006 against 0.002 gives 6 ms, 2 ms and 3. A floor of zero gives 0
// instead of a division by zero.
void Comparison::report(benchmark::State &state) const
{
    const double operation = median(m_operation);
    const double floor = median(m_floor);
    state.counters["op_ms"] = mean(m_operation) * 1e3;
    state.counters["floor_ms"] = mean(m_floor) * 1e3;
    state.counters["median_ms"] = operation * 1e3;
    state.counters["floor_median_ms"] = floor * 1e3;
    state.counters["ratio"] = floor > 0 ? operation / floor : 0;
}

}  // namespace benchsupport
