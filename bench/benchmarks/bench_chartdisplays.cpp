// Every built-in chart and report definition (one of every kind, the reserved rows included)
// opened through the dispatcher on a working copy of the 100,000 book, once as a chart and once
// as a report, into real offscreen controls: the chart built, the page laid out. Goal: each
// opening under 300 ms. Every opening's time is reported, the slowest named, and any error or
// opening over the goal fails the benchmark. The clock stands on the book's last day.
// CWL_BENCH_ATTRIBUTES=5,17 opens the definitions of those attributes only (for profiling one).
#include "benchsupport.h"
#include "chartdisplays.h"

#include "qdfchartenums.h"

#include "ui/clock.h"

#include <QApplication>
#include <QCoreApplication>

#include <algorithm>
#include <cstdio>
#include <ctime>

using namespace benchsupport;

namespace {

constexpr double kGoalSeconds = 0.3;

// The calling thread's processor time: on a machine that others share, an opening's wall time
// mostly says how long it waited; this says how much work it did.
double threadSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
}

void BM_EveryDefinition(benchmark::State &state)
{
    OpenBook book(freshCopy(largeBookSize(), QStringLiteral("chartdisplays.cwl")));
    db::Database &database = *book.db;
    const chartdisplays::Records records = chartdisplays::prepare(database);
    ScopedClock clock(records.lastDay);
    std::vector<chartdisplays::Definition> definitions = chartdisplays::builtIns(database);
    const QStringList only = qEnvironmentVariable("CWL_BENCH_ATTRIBUTES").split(QLatin1Char(','), Qt::SkipEmptyParts);
    if (!only.isEmpty())
        std::erase_if(definitions, [&](const chartdisplays::Definition &d) {
            return !only.contains(QString::number(d.attr));
        });
    std::unique_ptr<db::TableCursor> cursor = database.OpenTable(QStringLiteral("ChartReportSubType"));

    clsQdcr cr;
    ChartControl chart;
    ReportTextBox report;
    chart.resize(800, 500);
    report.resize(800, 500);

    struct Opening {
        chartdisplays::Definition definition;
        qint32 form;
        double seconds;
        double cpuSeconds;
    };
    std::vector<Opening> openings;
    QStringList failures;
    for (auto _ : state) {
        openings.clear();
        double total = 0;
        for (const qint32 form : {qint32(qdfCORTChart), qint32(qdfCORTReport)}) {
            chartdisplays::showAllAs(database, form);
            for (const chartdisplays::Definition &d : definitions) {
                Stopwatch watch;
                watch.start();
                const double cpuStart = threadSeconds();
                try {
                    chartdisplays::show(cr, &database, *cursor, d, records, form == qdfCORTChart ? &chart : nullptr,
                                        form == qdfCORTReport ? &report : nullptr);
                } catch (const CwlError &e) {
                    failures << QStringLiteral("definition %1 (attribute %2, %3): %4 %5")
                                    .arg(d.number)
                                    .arg(d.attr)
                                    .arg(form == qdfCORTChart ? QStringLiteral("chart") : QStringLiteral("report"))
                                    .arg(e.number())
                                    .arg(e.description());
                }
                // What Qt put off (the chart's layout of its axes and series) is part of this
                // opening, not of the next one.
                QCoreApplication::sendPostedEvents();
                const double seconds = watch.stop();
                total += seconds;
                openings.push_back({d, form, seconds, threadSeconds() - cpuStart});
            }
        }
        state.SetIterationTime(total);
    }

    std::sort(openings.begin(), openings.end(),
              [](const Opening &a, const Opening &b) { return a.seconds > b.seconds; });
    for (const Opening &o : openings) {
        std::fprintf(stderr, "  %-6s attribute %2d definition %6d  %8.1f ms  (processor %7.1f ms)%s\n",
                     o.form == qdfCORTChart ? "chart" : "report", o.definition.attr, o.definition.number,
                     o.seconds * 1000.0, o.cpuSeconds * 1000.0, o.seconds > kGoalSeconds ? "  over the goal" : "");
        if (o.seconds > kGoalSeconds)
            failures << QStringLiteral("attribute %1 as %2 took %3 ms")
                            .arg(o.definition.attr)
                            .arg(o.form == qdfCORTChart ? QStringLiteral("chart") : QStringLiteral("report"))
                            .arg(o.seconds * 1000.0, 0, 'f', 1);
    }
    if (!openings.empty()) {
        const Opening &slowest = openings.front();
        std::fprintf(stderr, "slowest: attribute %d as %s, %.1f ms (goal %.0f ms)\n", slowest.definition.attr,
                     slowest.form == qdfCORTChart ? "chart" : "report", slowest.seconds * 1000.0, kGoalSeconds * 1000.0);
        state.counters["slowest_ms"] = slowest.seconds * 1000.0;
        state.counters["slowest_attr"] = slowest.definition.attr;
        state.counters["openings"] = double(openings.size());
    }
    cursor.reset();
    if (!failures.isEmpty())
        state.SkipWithError(qPrintable(failures.join(QStringLiteral("; "))));
}

}  // namespace

BENCHMARK(BM_EveryDefinition)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
