// One pass over a book's transactions for the recalculations of the whole book: the rows that the
// fund accounts' running balances rest on (RecalcFundBalancesOfBook) and the trades that may set a
// day's price (UpdatePrice 4). An open wants both and reads the table once for them; a
// recalculation that wants one part reads only its rows. Internal to the engine.
#pragma once

#include "db/database.h"
#include "db/forwardreader.h"
#include "variant/variant.h"

#include <QByteArray>
#include <QtGlobal>

#include <limits>
#include <vector>

// Account numbers are Short fields: this is none of them.
inline constexpr qint32 kBookNoAccount = std::numeric_limits<qint32>::min();

// A transaction number longer than a row keeps (BookFundRow): its whole text.
struct BookNumberText {
    char bytes[32] = {};   // eight characters of up to four bytes
    qint8 size = -1;       // -1 for Null
};

// As SQLite's BINARY collation orders them, a Null before every text.
int compareBookNumberText(const BookNumberText &a, const BookNumberText &b);

// A row that may count in a fund account (record type 0 or 4), with its keys in the register
// orders as SQLite's ORDER BY compares them: the date as its text, the number's UTF-8 bytes, then
// the record number. A book holds a row for nearly every transaction, so it is kept small: the
// number is its first eight bytes as one big-endian integer (zeros after a shorter text), which
// orders as its bytes do, and its length; a longer number's whole text is kept beside the rows.
struct BookFundRow {
    qint64 date = 0;   // orders as the stored date text does (Null first)
    qint64 total = 0;
    quint64 numberHead = 0;
    qint32 recordNumber = 0;
    qint32 transactionType = 0;
    qint32 accountNumber = 0;          // kBookNoAccount when Null
    qint32 toOrFundAccountNumber = 0;  // kBookNoAccount when Null
    qint32 longNumber = -1;            // its place in BookFunds::longNumbers when over eight bytes
    qint8 numberSize = -1;             // bytes of the number, -1 for Null
    qint8 recordType = 0;              // qdfTRTCommon or qdfTRTSplit
};

struct BookFunds {
    std::vector<BookFundRow> rows;             // in no particular order
    std::vector<BookNumberText> longNumbers;   // the numbers of more than eight bytes
};

// A buy, sell or reinvestment of an investment, live or void, a plain row or a split line: what
// may set its day's system price. The cells as a recordset's fields convert them (a Null where a
// number is needed raises as it would there).
struct BookPricedTrade {
    qint32 item = 0;        // AccountItemNumber
    QByteArray date;        // as stored, so that it finds its day by the same text
    qint32 recordNumber = 0;
    qint32 transactionType = 0;
    qint32 recordType = 0;
    qint32 flag = 0;        // TransactionFlagType
    double price = 0;
};

// A counted row of an investment (a plain row or a split line), what the holdings' quantities
// are summed from: the row as InvestmentRowPass reads it (qdfheldquantities.h).
struct BookHoldingRow {
    qint32 recordNumber = 0;           // TransactionRecordNumber
    qint32 item = 0;                   // AccountItemNumber
    qint64 type = 0;                   // TransactionType
    qint32 accountNumber = 0;          // kBookNoAccount when Null
    qint32 toOrFundAccountNumber = 0;  // kBookNoAccount when Null
    bool hasQuantity = false;          // Quantity is not Null
    double quantity = 0;
};

struct BookTransactions {
    BookFunds fundRows;
    std::vector<BookPricedTrade> pricedTrades;    // in record number order
    std::vector<BookHoldingRow> holdingRows;      // in record number order
    // Whether every holding row's cells are of their plain kinds: the numbers integers, each
    // account an integer or Null, the quantity a real or Null.
    bool holdingRowsPlain = true;
};

enum BookTransactionParts { BookFundRows = 1, BookPricedTrades = 2, BookHoldingRows = 4 };

// Reads the parts asked for (a combination of BookTransactionParts) in one pass over
// TransactionRecord. A fund row without a valid date raises qdfENFatalErr.
BookTransactions ReadBookTransactions(db::Database &database, int parts);

// A cell converted as a recordset's field converts it: Null refuses the conversion the same way.
qint32 BookLongCell(const db::ForwardReader &rows, int column);
double BookRealCell(const db::ForwardReader &rows, int column);
