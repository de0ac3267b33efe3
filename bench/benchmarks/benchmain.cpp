// The engine benchmarks' entry point: a GUI application on the offscreen platform (the engine's
// messages need one), then Google Benchmark. With --cwl-open-peak-memory PATH the program only
// opens that book and prints its peak resident size in KiB before and after the open: the
// peak-memory benchmark runs it as a fresh child process. A benchmark that times a whole program
// run registers its own FLAG (addChildMode): run with FLAG ARGUMENT, the program does only that.
#include "benchsupport.h"

#include "variant/cwlerror.h"

#include <QApplication>
#include <QFile>

#include <cstdio>
#include <cstring>

namespace {

int reportOpenPeakMemory(const char *path)
{
    const long before = benchsupport::peakResidentKiB();
    try {
        benchsupport::OpenBook book(QString::fromLocal8Bit(path));
        const long after = benchsupport::peakResidentKiB();
        std::printf("%ld %ld\n", before, after);
        return 0;
    } catch (const CwlError &e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.description()));
        return 1;
    }
}

}  // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc == 3 && std::strcmp(argv[1], "--cwl-open-peak-memory") == 0)
        return reportOpenPeakMemory(argv[2]);
    if (argc == 3) {
        if (const benchsupport::ChildMode mode = benchsupport::childMode(argv[1]))
            return mode(argv[2]);
    }

    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    try {
        benchmark::RunSpecifiedBenchmarks();
    } catch (const CwlError &e) {
        std::fprintf(stderr, "cwl_bench_engine: error %ld: %s\n", e.number(), qPrintable(e.description()));
        return 1;
    }
    benchmark::Shutdown();
    return 0;
}
