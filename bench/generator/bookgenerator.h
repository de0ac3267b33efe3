// The generator of books: a realistic data file of about 25 accounts of every kind with their
// banks, payees that book what their kind sells, categories with sub-categories, two
// classifications with items and sub-items, a budget near what was spent, about fifty scheduled
// transactions of every frequency, a payroll, loans and bills on fixed days, transfers, split
// transactions, voids, check numbers, and buys, sells, dividends and share splits of twenty
// securities with their price updates, over a span of days (ten years for the benchmarks, two for
// the program's sample file). The household pays for its purchases: money moves into an
// investment's cash account before a buy, cash is drawn at the ATM and spent down, cards and
// loans are paid down, and rows are reconciled up to each account's last statement, so balances
// and registers look like a household's. Every row goes in through
// the engine's own record operations, so the file is what a household would have after years of
// use. The same seed, size and span give the same file, byte for byte in content (rows and
// numbers).
//
// Benchmarks take their books from here (through bookcache.h), and so can GUI tests that need
// a large fixture; the build makes the program's Sample.cwl with generateSampleBook.
#pragma once

#include <QDate>
#include <QString>
#include <QtGlobal>

// What one run wrote. Counts of transaction rows are by kind; a split's lines are counted
// apart from their parent.
struct BookSummary {
    int accounts = 0;
    int payees = 0;
    int categories = 0;        // the categories the generator added (the defaults come with the file)
    int subCategories = 0;
    int investments = 0;

    int transactions = 0;      // every TransactionRecord row written (lines and schedules included)
    int plain = 0;             // income and spending
    int checks = 0;            // of the plain ones, those with a check number
    int transfers = 0;         // funding transfers included
    int fundingTransfers = 0;  // money moved so that a purchase or a spending could be paid
    int splitParents = 0;
    int splitLines = 0;
    int scheduled = 0;         // scheduled transactions of the payment calendar, of every frequency
    int voids = 0;
    int buys = 0;
    int sells = 0;
    int dividends = 0;
    int shareSplits = 0;
    int priceUpdates = 0;      // prices typed through UpdatePrice, not transactions
    int classificationEntries = 0;   // classifications, items and sub-items
    int classified = 0;        // transaction rows that carry a classification item
    int budgetRows = 0;        // category and sub-category rows of the budget, twelve months each

    qint32 largestAccount = 0;       // the fund account with the most running balances
    qint32 largestAccountRows = 0;   // its BalanceInfo rows
    qint32 firstTransaction = 0;     // numbers of the first and last transaction written
    qint32 lastTransaction = 0;
    QDate firstDate;                 // the days the book spans
    QDate lastDate;
};

// The days a book's transactions fall on; its schedules fall due after the last one.
struct BookSpan {
    QDate firstDay;
    QDate lastDay;
};

// The ten years of the benchmark books: 2015 to 2024.
BookSpan benchmarkSpan();

// How the household invests. Busy: trades and dividends come among the day's events as often as
// the book's size asks (the benchmark books, whose investment rows the benchmarks measure). As a
// household: a purchase when an investment's cash account has gathered enough, a sale once a
// year, and each holding's dividend on its security's fixed quarterly days at a steady amount per
// share (the sample); the rows of the history are then the other events'. Such a household also
// plans its money rather than leaving it to chance: checking keeps one to two months of its
// payments and passes the rest on, savings are drawn only for a purpose named in the memo, the
// side business, the trips, health savings and gift cards pay only for their own, a trip's days
// are spent at its places while the routine at home waits, the house and the car are valued each
// year and the house improved once, and the shopping keeps within its means.
enum class Investing { Busy, AsAHousehold };

// Writes a new data file at path (which must not exist) with about transactionCount transaction
// rows, from seed. An empty password leaves the file keyed by the access key alone, as a new
// file is; another is set as the file's user password. Raises CwlError when the engine refuses
// a write or the file cannot be made; a partly written file is removed.
// The span must be valid with its first day no later than its last.
BookSummary generateBook(const QString &path, const QString &password, quint64 seed, int transactionCount,
                         const BookSpan &span = benchmarkSpan(), Investing investing = Investing::Busy);

// The day money paid in reaches the bank: the day itself on a working day, else the working day
// before it (no bank works at weekends, on New Year's Day, Independence Day or Christmas Day).
QDate bankDayOnOrBefore(QDate date);

// The program's sample file: one household's two years up to lastDay, of kSampleSize rows,
// investing as a household does.
inline constexpr quint64 kSampleSeed = 1974;
inline constexpr int kSampleSize = 4000;
BookSpan sampleSpan(const QDate &lastDay);
BookSummary generateSampleBook(const QString &path, const QDate &lastDay);

// Bumped whenever the generator writes different books for the same seed and size, so that
// cached books are made again (the build makes the sample again whenever the generator changes,
// and the program copies a newer sample over the user's copy).
inline constexpr int kBookGeneratorVersion = 10;
