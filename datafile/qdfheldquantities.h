// Quantities held, read for many holdings at once: the one ordered pass over the investment rows
// that every such sum is made from, and every account's quantity of every investment.
//
// clsQdf::TotalQuantity sums one investment's rows as SQLite reads them through the investment's
// index, in the order they were stored, adding doubles in that order. A sum over the same rows in
// another order may differ in its last bit, so whoever sums quantities for many holdings at once
// takes the rows from InvestmentRowPass, which reads them once in that order.
#pragma once

#include "cwlf_export.h"
#include "qdfquantityrule.h"

#include "db/database.h"
#include "db/forwardreader.h"
#include "variant/currency.h"

#include <QtGlobal>
#include <map>
#include <memory>
#include <utility>

// A counted row of an investment (a plain row or a split line) as the pass hands it over.
struct InvestmentRow {
    // A holding the row counts for and the units it moves into it (qdfquantityrule.h).
    struct Holding {
        qint32 account;
        double units;
    };

    qint32 item = 0;          // AccountItemNumber
    qint64 type = 0;          // TransactionType
    bool hasAccount = false;  // AccountNumber is not Null
    qint32 account = 0;       // AccountNumber (0 when Null)
    // Its own account's holding first, then the other side's, unless the other side is the same
    // account (a row with the account on both sides counts once, as its own side).
    Holding holdings[2] = {};
    int holdingCount = 0;
    // False when Quantity is Null: the row still counts for its holdings, yet adds nothing to
    // them, as SQL's SUM skips a Null (the units read 0).
    bool hasQuantity = true;
};

// Every counted investment row, read once: each investment's rows together in the order they
// were stored, the investments in the order of their numbers, which is the order TotalQuantity
// sums in. The caller takes the rows one at a time (Next, then Row).
class CWLF_EXPORT InvestmentRowPass {
public:
    // QuantitiesAndTotals reads each row's Total too, for Total().
    enum Columns { Quantities, QuantitiesAndTotals };
    InvestmentRowPass(db::Database &dbQdf, Columns columns);
    ~InvestmentRowPass();
    InvestmentRowPass(const InvestmentRowPass &) = delete;
    InvestmentRowPass &operator=(const InvestmentRowPass &) = delete;

    // Moves to the next row (the first, on the first call); false once past the last. Inline: it
    // runs once per investment row, in the callers' loops.
    bool Next()
    {
        db::ForwardReader &row = *m_reader;
        if (!row.Next())
            return false;
        InvestmentRow &read = m_row;
        read.item = static_cast<qint32>(row.Integer(2));
        read.type = row.Integer(3);
        read.hasQuantity = !row.IsNull(4);
        const double quantity = read.hasQuantity ? row.Real(4) : 0.0;
        read.hasAccount = !row.IsNull(0);
        read.account = read.hasAccount ? static_cast<qint32>(row.Integer(0)) : 0;
        read.holdingCount = 0;
        if (read.hasAccount)
            read.holdings[read.holdingCount++] = {read.account, QuantityMoved(read.type, true, quantity)};
        if (!row.IsNull(1)) {
            const qint32 other = static_cast<qint32>(row.Integer(1));
            if (!read.hasAccount || other != read.account)
                read.holdings[read.holdingCount++] = {other, QuantityMoved(read.type, false, quantity)};
        }
        return true;
    }
    const InvestmentRow &Row() const { return m_row; }
    // The current row's Total (a pass of QuantitiesAndTotals only).
    Currency Total() const;

private:
    std::unique_ptr<db::ForwardReader> m_reader;
    InvestmentRow m_row;
};

// clsQdf::TotalQuantity of every (account, investment) pair, from one pass over the investment
// rows: a pair is present exactly when TotalQuantity would not raise qdfENHasNotTransaction, and
// its figure is the same to the last bit.
CWLF_EXPORT std::map<std::pair<qint32, qint32>, double> HeldQuantities(db::Database *dbQdf);
