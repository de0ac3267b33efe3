// cwl-genbook: writes a generated book to a file.
//   cwl-genbook [--from YYYY-MM-DD] [--to YYYY-MM-DD] SEED SIZE OUTPUT [PASSWORD]
//   cwl-genbook --sample LASTDAY OUTPUT
// The same seed, size and days always give the same book; the sample is the program's
// Sample.cwl, a household's two years up to LASTDAY.
#include "bookgenerator.h"

#include "variant/cwlerror.h"

#include <QApplication>
#include <QElapsedTimer>

#include <cstdio>
#include <optional>

namespace {

// Each caller returns this result straight out of main, so a wrong command line exits with 2,
// while a failed generation exits with 1 and success with 0.
int usage()
{
    std::fprintf(stderr, "usage: cwl-genbook [--from YYYY-MM-DD] [--to YYYY-MM-DD] SEED SIZE OUTPUT [PASSWORD]\n"
                         "       cwl-genbook --sample LASTDAY OUTPUT\n"
                         "  SEED      a whole number; the same seed, size and days give the same book\n"
                         "  SIZE      the number of transaction rows, e.g. 10000 or 100000\n"
                         "  OUTPUT    the data file to write (it must not exist)\n"
                         "  PASSWORD  the file's user password (none when left out)\n"
                         "  --from, --to  the first and last day of the transactions (2015-01-01 to 2024-12-31)\n"
                         "  --sample  the program's sample file: two years up to LASTDAY (YYYY-MM-DD)\n");
    return 2;
}

// Text that has the right form but names no real day, such as 2023-02-30, also gives nullopt, so a
// caller needs no date check beyond the optional.
std::optional<QDate> dateArgument(const QString &text)
{
    const QDate date = QDate::fromString(text, Qt::ISODate);
    return date.isValid() ? std::optional<QDate>(date) : std::nullopt;
}

}  // namespace

int main(int argc, char **argv)
{
    // The platform must be chosen before QApplication is constructed, because that is when Qt
    // loads its plugin. With offscreen the tool runs without a display; a value already set in the
    // environment is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QStringList args = QApplication::arguments().mid(1);

    BookSpan span = benchmarkSpan();
    std::optional<QDate> sampleLastDay;
    // Options come before the plain arguments, each with its date, so the loop takes them in pairs
    // and stops at the first word without "--". For "--from 2020-01-01 7 1000 a.cwl" three words
    // remain for the checks below. An option given twice keeps its last date.
    while (args.size() >= 2 && args[0].startsWith(QLatin1String("--"))) {
        const std::optional<QDate> date = dateArgument(args[1]);
        if (!date)
            return usage();
        if (args[0] == QLatin1String("--from"))
            span.firstDay = *date;
        else if (args[0] == QLatin1String("--to"))
            span.lastDay = *date;
        else if (args[0] == QLatin1String("--sample"))
            sampleLastDay = date;
        else
            return usage();
        args = args.mid(2);
    }

    quint64 seed = kSampleSeed;
    int size = kSampleSize;
    QString output;
    QString password;
    if (sampleLastDay) {
        // Only OUTPUT may remain in sample mode; a seed, size or password after it leads to the
        // usage text.
        if (args.size() != 1)
            return usage();
        output = args[0];
        span = sampleSpan(*sampleLastDay);
    } else {
        bool seedOk = false;
        bool sizeOk = false;
        if (args.size() < 3 || args.size() > 4)
            return usage();
        seed = args[0].toULongLong(&seedOk);
        size = args[1].toInt(&sizeOk);
        // The span is checked once both ends are known, so --from and --to may come in either
        // order and a single day is allowed. With the default end of 2024-12-31, --from 2025-01-01
        // alone is refused. Text that is no whole number, or is too large for its type, clears its
        // ok flag; a size of 0 passes.
        if (!seedOk || !sizeOk || size < 0 || span.lastDay < span.firstDay)
            return usage();
        output = args[2];
        // value() gives an empty string when there is no fourth argument, where args[3] would be
        // out of range.
        password = args.value(3);
    }
    try {
        QElapsedTimer timer;
        timer.start();
        const BookSummary s =
            sampleLastDay ? generateSampleBook(output, *sampleLastDay) : generateBook(output, password, seed, size, span);
        // The arguments must follow the order of the placeholders. The texts behind qPrintable are
        // temporaries that live until the end of this statement, long enough for printf to read
        // them.
        std::printf("%s: %d transactions (%d plain, %d checks, %d transfers of which %d funding, %d splits with %d "
                    "lines, %d scheduled, %d voids, %d buys, %d sells, %d dividends, %d share splits, %d classified), "
                    "%d price updates, %d accounts, %d payees, %d investments, %d classification entries, "
                    "%d budget rows; %s to %s; largest account %d with %d balances; %.1f s\n",
                    qPrintable(output), s.transactions, s.plain, s.checks, s.transfers, s.fundingTransfers,
                    s.splitParents, s.splitLines, s.scheduled, s.voids, s.buys, s.sells, s.dividends, s.shareSplits,
                    s.classified, s.priceUpdates, s.accounts, s.payees, s.investments, s.classificationEntries,
                    s.budgetRows, qPrintable(s.firstDate.toString(Qt::ISODate)),
                    qPrintable(s.lastDate.toString(Qt::ISODate)), s.largestAccount, s.largestAccountRows,
                    timer.elapsed() / 1000.0);
        return 0;
    } catch (const CwlError &e) {
        std::fprintf(stderr, "cwl-genbook: error %ld: %s\n", e.number(), qPrintable(e.description()));
        return 1;
    }
}
