// cwl-genbook: writes a generated book to a file.
//   cwl-genbook SEED SIZE OUTPUT [PASSWORD]
// The same seed and size always give the same book.
#include "bookgenerator.h"

#include "variant/cwlerror.h"

#include <QApplication>
#include <QElapsedTimer>

#include <cstdio>

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList args = QApplication::arguments();
    bool seedOk = false;
    bool sizeOk = false;
    const quint64 seed = args.size() > 1 ? args[1].toULongLong(&seedOk) : 0;
    const int size = args.size() > 2 ? args[2].toInt(&sizeOk) : 0;
    if (args.size() < 4 || args.size() > 5 || !seedOk || !sizeOk || size < 0) {
        std::fprintf(stderr, "usage: cwl-genbook SEED SIZE OUTPUT [PASSWORD]\n"
                             "  SEED      a whole number; the same seed and size give the same book\n"
                             "  SIZE      the number of transaction rows, e.g. 10000 or 100000\n"
                             "  OUTPUT    the data file to write (it must not exist)\n"
                             "  PASSWORD  the file's user password (none when left out)\n");
        return 2;
    }
    try {
        QElapsedTimer timer;
        timer.start();
        const BookSummary s = generateBook(args[3], args.size() > 4 ? args[4] : QString(), seed, size);
        std::printf("%s: %d transactions (%d plain, %d checks, %d transfers, %d splits with %d lines, %d scheduled, "
                    "%d voids, %d buys, %d sells, %d dividends, %d share splits), %d price updates, %d accounts, "
                    "%d payees, %d investments; largest account %d with %d balances; %.1f s\n",
                    qPrintable(args[3]), s.transactions, s.plain, s.checks, s.transfers, s.splitParents, s.splitLines,
                    s.scheduled, s.voids, s.buys, s.sells, s.dividends, s.shareSplits, s.priceUpdates, s.accounts,
                    s.payees, s.investments, s.largestAccount, s.largestAccountRows, timer.elapsed() / 1000.0);
        return 0;
    } catch (const CwlError &e) {
        std::fprintf(stderr, "cwl-genbook: error %ld: %s\n", e.number(), qPrintable(e.description()));
        return 1;
    }
}
