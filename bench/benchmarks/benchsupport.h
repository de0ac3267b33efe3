// What the engine benchmarks share: the cached books, working copies of them, a raw SQL handle
// for the floors, and the timing that puts an operation and its floor side by side.
//
// Every benchmark times the engine's operation and, in the same iteration, its floor: the least
// work SQLCipher itself needs for the same result (the rows the operation must read read once,
// the rows it must write written once, in one transaction), on the same file and connection.
// Results are reported as ratios to the floor, so they say how much work the engine adds and
// not how fast the machine is.
#pragma once

#include "clsqdf.h"
#include "sqlprofile.h"

#include "db/database.h"
#include "ui/messagebox.h"

#include <benchmark/benchmark.h>

#include <QElapsedTimer>
#include <QObject>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

#include <functional>
#include <initializer_list>
#include <memory>
#include <vector>

class QWidget;

struct sqlite3;
struct sqlite3_stmt;

namespace benchsupport {

inline constexpr quint64 kSeed = 20240611;

// The size of the large book that the write and recomputation benchmarks use: 100,000, or
// CWL_BENCH_BOOK_SIZE for a quick trial of the benchmarks themselves.
int largeBookSize();

// The cached book of the size (generated on first use) and a fresh working copy of it.
QString cachedBook(int size);
QString workPath(const QString &name);
QString freshCopy(int size, const QString &name);

// The fund account with the most running balances.
qint32 largestAccount(db::Database &database);

// Answers every message box with its default button and remembers the texts, so that a
// benchmark never waits on a box and can report what the engine said.
class QuietMessages {
public:
    QuietMessages();
    ~QuietMessages();
    QString texts() const { return m_texts.join(QLatin1Char('\n')); }

private:
    QStringList m_texts;
    MessageBox::Handler m_previous;
};

// A book opened the way the program opens it (OpenQdf, with its full recalculation), closed
// the way it closes it.
class OpenBook {
public:
    explicit OpenBook(const QString &path);
    ~OpenBook();
    clsQdf qdf;
    std::shared_ptr<db::Database> db;

private:
    // With CWL_BENCH_PROFILE_SQL=1, where the statements' time went after the open, printed at
    // the close: the way to find the cause when an operation misses its goal.
    std::unique_ptr<SqlProfile> m_profile;
};

// Statements run straight on a connection, for the floors.
class RawStatement {
public:
    RawStatement(sqlite3 *connection, const char *sql);
    ~RawStatement();
    RawStatement &bind(int index, qint64 value);
    RawStatement &bind(int index, double value);
    RawStatement &bind(int index, const QString &text);
    RawStatement &bindNull(int index);
    bool step();   // true while a row is there
    void reset();
    qint64 integer(int column) const;
    double real(int column) const;
    QString text(int column) const;
    sqlite3_stmt *handle() const { return m_stmt; }

private:
    sqlite3_stmt *m_stmt = nullptr;
};
void rawExec(sqlite3 *connection, const char *sql);
// Steps through every row, asking each cell for its text (what a floor that "reads every column"
// costs); the number of rows.
qint64 readEveryCell(RawStatement &rows);
// Runs each query and steps through its rows, reading the first column (what a floor that reads
// rows once costs); their sum, to be kept from the optimizer.
qint64 readFirstColumns(sqlite3 *connection, std::initializer_list<const char *> queries);

// The peak resident size of this process image in KiB (VmHWM).
long peakResidentKiB();

// A mode in which a benchmark program runs as a fresh child process, so that a peak of memory is
// its own: the flag that names it on the command line and what it does with the one path given
// after it (its answer is the program's exit code). Added by a benchmark's file at its start.
using ChildMode = int (*)(const char *path);
bool addChildMode(const char *flag, ChildMode run);
ChildMode childMode(const char *flag);

// Runs this program as a child in the mode on the path and reads the two numbers it prints
// (KiB), in MB; false, with the error given to the state, when it fails.
bool childPeakMB(benchmark::State &state, const char *flag, const QString &path, double &before, double &after);

// The environment of the program run as a person starts it, with a home of its own (settings, data,
// cache and the single-instance lock in it), on the offscreen platform unless one is set.
QProcessEnvironment programEnvironment(const QString &home);

// Runs this program as a child in the mode on the path, in the environment, and gives back the
// numbers it prints on its one line; false, with the error given to the state, when it fails.
bool childNumbers(benchmark::State &state, const char *flag, const QString &path,
                  const QProcessEnvironment &environment, QStringList &numbers);

// The processor time of this process so far, every thread counted, in seconds.
double processCpuSeconds();

// In a child that runs the program: watches every paint, and once a widget that `watched`
// accepts paints, posts an event to itself, which arrives after that paint and whatever was queued
// before it; there it ends the event loop. What is measured so is the moment a click would be
// answered, not the first pixels.
class AnswerAfterPaint : public QObject {
public:
    explicit AnswerAfterPaint(std::function<bool(QWidget *)> watched);
    ~AnswerAfterPaint() override;
    bool answered() const { return m_answered; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    bool event(QEvent *event) override;

private:
    std::function<bool(QWidget *)> m_watched;
    bool m_posted = false;
    bool m_answered = false;
};

// Floor of an open: key the file, read every row the recalculation reads (transactions, split
// links, prices, running balances, accounts, current prices), write the one row an open changes,
// in one transaction. Running balances that are right need no write.
void openFloor(const QString &path);

// Times one part of an iteration.
class Stopwatch {
public:
    void start() { m_timer.start(); }
    double stop() { return static_cast<double>(m_timer.nsecsElapsed()) / 1e9; }

private:
    QElapsedTimer m_timer;
};

// The operation's and the floor's seconds of every iteration; the benchmark's own time is the
// operation's (manual time), and the counters put the floor beside it.
class Comparison {
public:
    void add(double operation, double floor)
    {
        m_operation.push_back(operation);
        m_floor.push_back(floor);
    }
    // op_ms and floor_ms (means), median_ms and floor_median_ms, ratio (of the medians).
    void report(benchmark::State &state) const;

private:
    std::vector<double> m_operation;
    std::vector<double> m_floor;
};

}  // namespace benchsupport
