// Creating a file, and opening the 10,000 and 100,000 books (the full recalculation on open),
// each beside its floor; the peak memory of an open, measured in a fresh process.
#include "benchsupport.h"

#include "qdfaccesskey.h"
#include "qdfschema.h"

#include "variant/cwlerror.h"

#include <sqlcipher/sqlite3.h>

#include <QCoreApplication>
#include <QFile>
#include <QProcess>

#include <memory>
#include <vector>

using namespace benchsupport;

namespace {

// The same constant that CreateQdf receives as a QString, so files made by either route open with
// one key.
QByteArray accessKey()
{
    return QByteArray(kQdfAccessKey);
}

// The rows of a new file, copied from one that CreateQdf made, to be written again by the floor.
struct TableRows {
    QString table;
    int columns = 0;
    // Owned copies behind plain pointers: copying a TableRows copies the pointers alone, and
    // freeRows must release each value once.
    std::vector<std::vector<sqlite3_value *>> rows;
};

// Has CreateQdf make a reference file, closes it, then reopens it through the database layer and
// copies every table of the schema. The caller owns the values returned.
std::vector<TableRows> rowsOfANewFile()
{
    const QString reference = workPath(QStringLiteral("create-reference.cwl"));
    // A file left by an earlier run would otherwise be in the way of the creation.
    QFile::remove(reference);
    {
        QuietMessages messages;
        clsQdf qdf;
        std::shared_ptr<db::Database> created = qdf.CreateQdf(reference, QString::fromLatin1(kQdfAccessKey), true);
        // Without a reference file there is nothing to measure against, so this throws, with the
        // messages caught so far as its text.
        if (!created)
            throw CwlError(3051, messages.texts());
        qdf.CloseQdf(created.get());
    }
    std::vector<TableRows> all;
    std::shared_ptr<db::Database> file = db::Database::Open(reference, accessKey(), &QdfSchema());
    for (const db::TableDef &table : QdfSchema().tables) {
        TableRows rows{table.name, static_cast<int>(table.fields.size()), {}};
        RawStatement select(file->handle(), QStringLiteral("SELECT * FROM [%1]").arg(table.name).toUtf8().constData());
        while (select.step()) {
            std::vector<sqlite3_value *> values;
            // SQLite's column values last only until the next step; the duplicate outlives the
            // row, the statement and the closing of the file.
            for (int i = 0; i < rows.columns; ++i)
                values.push_back(sqlite3_value_dup(sqlite3_column_value(select.handle(), i)));
            rows.rows.push_back(std::move(values));
        }
        all.push_back(std::move(rows));
    }
    file->Close();
    return all;
}

// The pointers stay in the vectors after this, dangling, so call it once, when no more inserts
// will use the rows.
void freeRows(std::vector<TableRows> &all)
{
    for (TableRows &table : all)
        for (auto &row : table.rows)
            for (sqlite3_value *value : row)
                sqlite3_value_free(value);
}

void BM_CreateQdf(benchmark::State &state)
{
    // Gathered once before the loop, outside both timings, and reused by each pass.
    std::vector<TableRows> rows = rowsOfANewFile();
    const QString path = workPath(QStringLiteral("create.cwl"));
    Comparison comparison;
    for (auto _ : state) {
        // Deleted before the watch starts: each pass creates its file from nothing, and the
        // removal isn't timed.
        QFile::remove(path);
        Stopwatch watch;
        watch.start();
        {
            QuietMessages messages;
            clsQdf qdf;
            std::shared_ptr<db::Database> created = qdf.CreateQdf(path, QString::fromLatin1(kQdfAccessKey), true);
            if (!created) {
                state.SkipWithError(qPrintable(messages.texts()));
                // Leaves only the loop, so the report and the freeing of the rows still run.
                break;
            }
            qdf.CloseQdf(created.get());
        }
        // Stopped after the inner block, so closing the new file counts as part of creating it.
        const double operation = watch.stop();

        // Floor: the same schema and the same rows, in one transaction.
        QFile::remove(path);
        watch.start();
        {
            std::shared_ptr<db::Database> floor = db::Database::Create(path, accessKey(), &QdfSchema());
            CreateQdfTables(*floor);
            sqlite3 *raw = floor->handle();
            rawExec(raw, "BEGIN");
            for (const TableRows &table : rows) {
                // One question mark per column: a table with three columns gets "?,?,?", one with
                // a single column just "?".
                QString placeholders = QStringLiteral("?");
                for (int i = 1; i < table.columns; ++i)
                    placeholders += QStringLiteral(",?");
                RawStatement insert(raw, QStringLiteral("INSERT INTO [%1] VALUES (%2)")
                                             .arg(table.table, placeholders).toUtf8().constData());
                for (const auto &row : table.rows) {
                    // SQLite numbers parameters from 1 and the vector from 0. The INSERT names no
                    // columns, so the values must stay in the table's own order, as SELECT * gave
                    // them.
                    for (int i = 0; i < table.columns; ++i)
                        sqlite3_bind_value(insert.handle(), i + 1, row[static_cast<std::size_t>(i)]);
                    insert.step();
                    // Readies the statement for the next row; the old bindings remain, but every
                    // one is overwritten before the next step.
                    insert.reset();
                }
            }
            rawExec(raw, "COMMIT");
            floor->Close();
        }
        const double floor = watch.stop();
        state.SetIterationTime(operation);
        comparison.add(operation, floor);
    }
    comparison.report(state);
    freeRows(rows);
}
BENCHMARK(BM_CreateQdf)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_OpenQdf(benchmark::State &state)
{
    const int size = static_cast<int>(state.range(0));
    // Copied once, not per pass: later passes open the file as the earlier ones left it.
    const QString path = freshCopy(size, QStringLiteral("open-%1.cwl").arg(size));
    Comparison comparison;
    for (auto _ : state) {
        Stopwatch watch;
        watch.start();
        {
            OpenBook book(path);
            benchmark::DoNotOptimize(book.db.get());
            watch.stop();
        }
        const double operation = watch.stop();   // the close is the program's too
        watch.start();
        // Runs after the block above has destroyed the book, so the two opens of the same file
        // don't overlap.
        openFloor(path);
        comparison.add(operation, watch.stop());
        state.SetIterationTime(operation);
    }
    comparison.report(state);
}
BENCHMARK(BM_OpenQdf)->Arg(10000)->Arg(100000)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

// Peak memory of an open in a fresh process: this program again, asked to open one book and
// report its peak resident size before and after.
void BM_OpenQdfPeakMemory(benchmark::State &state)
{
    const int size = static_cast<int>(state.range(0));
    const QString path = freshCopy(size, QStringLiteral("memory-%1.cwl").arg(size));
    double before = 0;
    double after = 0;
    for (auto _ : state) {
        QProcess child;
        child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--cwl-open-peak-memory"), path});
        // Waits up to ten minutes (600,000 ms). A timeout or a nonzero exit code ends the run with
        // the child's error output as the message.
        if (!child.waitForFinished(600000) || child.exitCode() != 0) {
            state.SkipWithError(qPrintable(QString::fromLocal8Bit(child.readAllStandardError())));
            break;
        }
        // The child prints two numbers parted by a space, before and after the open. Dividing by
        // 1024 turns KiB into MB: "102400 204800" gives 100 and 200.
        const QStringList numbers = QString::fromLatin1(child.readAllStandardOutput()).trimmed().split(QLatin1Char(' '));
        before = numbers.value(0).toDouble() / 1024.0;
        after = numbers.value(1).toDouble() / 1024.0;
    }
    state.counters["peak_rss_MB"] = after;
    state.counters["rss_before_open_MB"] = before;
}
// One pass is enough, as the results are the two counters. No manual time is set, so the time
// shown is that of starting the child and waiting for it.
BENCHMARK(BM_OpenQdfPeakMemory)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
