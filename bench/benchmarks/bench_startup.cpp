// The program's start with a book on its command line, to a window that answers: from the start
// routine (the main window loaded and shown, the book opened by its path and key, recalculated and
// set up, the home pane filled) until the first event posted after the home pane's first paint is
// delivered, so what is measured is the moment a click would be answered, not the title. Each
// start runs in a fresh process (the program's own start routine, on the offscreen platform, with
// a home and settings of its own), on a fresh copy of the book closed normally; the counter
// peak_rss_MB is that process's peak resident size. The floor is an open's (openFloor): key the
// file and read once every row the recalculation reads.
#include "benchsupport.h"
#include "bookcache.h"

#include "shell/cleanend.h"
#include "shell/frmmain.h"
#include "shell/globals.h"
#include "shell/startup.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <memory>

using namespace benchsupport;

namespace {

constexpr char kStartFlag[] = "--cwl-bench-start";

// The home pane's box of a main window with a book open.
bool isHomePane(QWidget *widget)
{
    auto *window = gdbQdf ? qobject_cast<frmMain *>(widget->window()) : nullptr;
    return window && window->windowSwitch().lngCurrWindow() == wtFinanceOfTheDay
           && window->pane(wtFinanceOfTheDay) && widget == window->pane(wtFinanceOfTheDay)->box();
}

// In the child: the start, timed; prints milliseconds and the peak resident size in KiB.
int startOnce(const char *path)
{
    AnswerAfterPaint answer(isHomePane);
    QElapsedTimer clock;
    clock.start();
    std::unique_ptr<frmMain> window = StartProgram({QStringLiteral("cwl"), QString::fromLocal8Bit(path)});
    if (!window || !gdbQdf) {
        std::fprintf(stderr, "the book did not open\n");
        return 1;
    }
    // Far more than any start takes: a start that never paints fails instead of hanging.
    QTimer::singleShot(60000, qApp, [] { QCoreApplication::exit(2); });
    const int result = QCoreApplication::exec();
    const double ms = static_cast<double>(clock.nsecsElapsed()) / 1e6;
    if (result != 0 || !answer.answered()) {
        std::fprintf(stderr, "the home pane was never painted\n");
        return 1;
    }
    std::printf("%.3f %ld\n", ms, peakResidentKiB());
    std::fflush(stdout);
    // Closed as a signal would close it, so that the copy is left closed normally.
    frmMain::setEndProgram([] {});
    EndUnattended(*window);
    return 0;
}
const bool registered = addChildMode(kStartFlag, startOnce);

void BM_StartToAnsweringWindow(benchmark::State &state)
{
    const int size = static_cast<int>(state.range(0));
    const QString book = cachedBook(size);
    const QString path = workPath(QStringLiteral("start-%1.cwl").arg(size));
    QTemporaryDir home(QDir::tempPath() + QStringLiteral("/cwl-bench-start-XXXXXX"));
    const QProcessEnvironment environment = programEnvironment(home.path());

    Comparison comparison;
    double peakMB = 0;
    for (auto _ : state) {
        state.PauseTiming();
        copyBook(book, path);
        state.ResumeTiming();
        QStringList numbers;
        if (!childNumbers(state, kStartFlag, path, environment, numbers))
            break;
        const double operation = numbers.value(0).toDouble() / 1e3;
        peakMB = std::max(peakMB, numbers.value(1).toDouble() / 1024.0);
        Stopwatch watch;
        watch.start();
        openFloor(path);
        comparison.add(operation, watch.stop());
        state.SetIterationTime(operation);
    }
    comparison.report(state);
    state.counters["peak_rss_MB"] = peakMB;
}
BENCHMARK(BM_StartToAnsweringWindow)->Arg(10000)->Arg(100000)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
