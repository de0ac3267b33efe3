// The generator of large books: a realistic data file of about 25 accounts of every kind,
// payees, categories with sub-categories, scheduled bills, transfers, split transactions, voids,
// check numbers, and buys, sells, dividends and share splits of twenty securities with their
// price updates, spread over ten years. Every row goes in through the engine's own record
// operations, so the file is what a household would have after years of use. The same seed
// and size give the same file, byte for byte in content (rows and numbers).
//
// Benchmarks take their books from here (through bookcache.h), and so can GUI tests that need
// a large fixture.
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
    int transfers = 0;
    int splitParents = 0;
    int splitLines = 0;
    int scheduled = 0;         // monthly bills of the payment calendar
    int voids = 0;
    int buys = 0;
    int sells = 0;
    int dividends = 0;
    int shareSplits = 0;
    int priceUpdates = 0;      // prices typed through UpdatePrice, not transactions

    qint32 largestAccount = 0;       // the fund account with the most running balances
    qint32 largestAccountRows = 0;   // its BalanceInfo rows
    qint32 firstTransaction = 0;     // numbers of the first and last transaction written
    qint32 lastTransaction = 0;
    QDate firstDate;                 // the ten years the book spans
    QDate lastDate;
};

// Writes a new data file at path (which must not exist) with about transactionCount transaction
// rows, from seed. An empty password leaves the file keyed by the access key alone, as a new
// file is; another is set as the file's user password. Raises CwlError when the engine refuses
// a write or the file cannot be made; a partly written file is removed.
BookSummary generateBook(const QString &path, const QString &password, quint64 seed, int transactionCount);

// Bumped whenever the generator writes different books for the same seed and size, so that
// cached books are made again.
inline constexpr int kBookGeneratorVersion = 2;
