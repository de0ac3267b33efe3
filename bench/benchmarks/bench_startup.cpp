// The program's start with a book on its command line, to a window that answers: from the start
// routine (the main window loaded and shown, the book opened by its path and key, recalculated and
// set up, the home pane filled) until the first event posted after the home pane's first paint is
// delivered, so what is measured is the moment a click would be answered, not the title. Each
// start runs in a fresh process (the program's own start routine, on the offscreen platform, with
// a home and settings of its own), on a fresh copy of the book closed normally; the counter
// peak_rss_MB is that process's peak resident size. The floor is an open's (openFloor): key the
// file and read once every row the recalculation reads.
//
// The session's peak: the same start, then the largest account's register with every date and one
// report, each reached through the main window's own commands, so that the peak resident size is
// the whole program's (every pane, the menus, the fonts they measure), not one pane's.
#include "benchsupport.h"
#include "bookcache.h"

#include "shell/cleanend.h"
#include "shell/frmmain.h"
#include "shell/globals.h"
#include "shell/pane.h"
#include "shell/startup.h"

#include "ui/menuitem.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <optional>

using namespace benchsupport;

namespace {

constexpr char kStartFlag[] = "--cwl-bench-start";
constexpr char kSessionFlag[] = "--cwl-bench-session";

// The home pane's box of a main window with a book open.
bool isHomePane(QWidget *widget)
{
    auto *window = gdbQdf ? qobject_cast<frmMain *>(widget->window()) : nullptr;
    return window && window->windowSwitch().lngCurrWindow() == wtFinanceOfTheDay
           && window->pane(wtFinanceOfTheDay) && widget == window->pane(wtFinanceOfTheDay)->box();
}

// The program started on the book up to the home pane's answer, timed in ms; none, with the
// reason on stderr, when it did not get there.
std::unique_ptr<frmMain> startToAnswer(const char *path, double &ms)
{
    AnswerAfterPaint answer(isHomePane);
    QElapsedTimer clock;
    clock.start();
    std::unique_ptr<frmMain> window = StartProgram({QStringLiteral("cwl"), QString::fromLocal8Bit(path)});
    if (!window || !gdbQdf) {
        qApp->removeEventFilter(&answer);
        std::fprintf(stderr, "the book did not open\n");
        return nullptr;
    }
    // Far more than any start takes: a start that never paints fails instead of hanging.
    QTimer::singleShot(60000, qApp, [] { QCoreApplication::exit(2); });
    const int result = QCoreApplication::exec();
    ms = static_cast<double>(clock.nsecsElapsed()) / 1e6;
    if (result != 0 || !answer.answered()) {
        std::fprintf(stderr, "the home pane was never painted\n");
        return nullptr;
    }
    return window;
}

// Closed as a signal would close it, so that the copy is left closed normally.
void endUnattended(frmMain &window)
{
    frmMain::setEndProgram([] {});
    EndUnattended(window);
}

// In the child: the start, timed; prints milliseconds and the peak resident size in KiB.
int startOnce(const char *path)
{
    double ms = 0;
    std::unique_ptr<frmMain> window = startToAnswer(path, ms);
    if (!window)
        return 1;
    std::printf("%.3f %ld\n", ms, peakResidentKiB());
    std::fflush(stdout);
    endUnattended(*window);
    return 0;
}
const bool registered = addChildMode(kStartFlag, startOnce);

// Lets every event that a step posted run, and the window system's answers to them (on a real
// display the exposures and paints arrive a moment later), as a person's next command would.
void settle()
{
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < 500)
        QApplication::processEvents(QEventLoop::AllEvents, 50);
}

// In the child: the start, then the largest account's register (as the account manager opens it),
// every date (the register's View menu), then "Where the Money Goes" (the Reports menu); prints
// the peak resident KiB after each of the three.
int sessionPeak(const char *path)
{
    double ms = 0;
    std::unique_ptr<frmMain> window = startToAnswer(path, ms);
    if (!window)
        return 1;
    QuietMessages messages;
    const long started = peakResidentKiB();
    window->windowSwitch().GotoWindow(wtAccountRegister, Variant::fromLong(largestAccount(*gdbQdf)), Variant::null(),
                                      Variant::null(), false);
    settle();
    MenuItem *everyDate = window->menuItem(QStringLiteral("mnuTransactionViewDateRangeType"), 0);
    MenuItem *report = window->menuItem(QStringLiteral("mnuChartReportSpendingHabitsTypeSubType"), 0);
    if (window->windowSwitch().lngCurrWindow() != wtAccountRegister || !everyDate || !report) {
        std::fprintf(stderr, "the register or the menus are not there\n");
        return 1;
    }
    everyDate->trigger();
    settle();
    const long registerShown = peakResidentKiB();
    report->trigger();
    settle();
    if (window->windowSwitch().lngCurrWindow() != wtChartReportDetails || !messages.texts().isEmpty()) {
        std::fprintf(stderr, "the report was not shown: %s\n", qPrintable(messages.texts()));
        return 1;
    }
    std::printf("%ld %ld %ld\n", started, registerShown, peakResidentKiB());
    std::fflush(stdout);
    endUnattended(*window);
    return 0;
}
const bool sessionRegistered = addChildMode(kSessionFlag, sessionPeak);

// Runs this program as a child in a mode on the path, with a home of its own; its printed
// numbers, or none with the error given to the state.
std::optional<QStringList> runChild(benchmark::State &state, const QTemporaryDir &home, const char *flag,
                                    const QString &path)
{
    QStringList numbers;
    if (!childNumbers(state, flag, path, programEnvironment(home.path()), numbers))
        return std::nullopt;
    return numbers;
}

void BM_StartToAnsweringWindow(benchmark::State &state)
{
    const int size = static_cast<int>(state.range(0));
    const QString book = cachedBook(size);
    const QString path = workPath(QStringLiteral("start-%1.cwl").arg(size));
    QTemporaryDir home(QDir::tempPath() + QStringLiteral("/cwl-bench-start-XXXXXX"));

    Comparison comparison;
    double peakMB = 0;
    for (auto _ : state) {
        state.PauseTiming();
        copyBook(book, path);
        state.ResumeTiming();
        const std::optional<QStringList> numbers = runChild(state, home, kStartFlag, path);
        if (!numbers)
            break;
        const double operation = numbers->value(0).toDouble() / 1e3;
        peakMB = std::max(peakMB, numbers->value(1).toDouble() / 1024.0);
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

// The peak resident size (VmHWM) of a fresh program on the 100,000 book after its start, after
// the largest register with every date and after one report: counters start_MB, register_MB and
// peak_rss_MB.
void BM_ProgramPeakMemory(benchmark::State &state)
{
    const QString book = cachedBook(largeBookSize());
    const QString path = workPath(QStringLiteral("session.cwl"));
    QTemporaryDir home(QDir::tempPath() + QStringLiteral("/cwl-bench-session-XXXXXX"));
    std::optional<QStringList> numbers;
    for (auto _ : state) {
        copyBook(book, path);
        numbers = runChild(state, home, kSessionFlag, path);
        if (!numbers)
            break;
    }
    if (!numbers)
        return;
    state.counters["start_MB"] = numbers->value(0).toDouble() / 1024.0;
    state.counters["register_MB"] = numbers->value(1).toDouble() / 1024.0;
    state.counters["peak_rss_MB"] = numbers->value(2).toDouble() / 1024.0;
}
BENCHMARK(BM_ProgramPeakMemory)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
