// The running balances of every fund account of a book at once: what an open recalculates.
// Internal to the engine.
#pragma once

#include "qdfbookpass.h"

#include "db/database.h"

#include <vector>

// Rewrites the stored running balances (BalanceInfo) and Balance of every account that is not an
// investment account, in the register order lngFundViewOrderType, by the same rules and with the
// same result as rewriting each account in full. The book is read in a few passes (its
// transactions, split links, running balances and accounts once each) rather than account by
// account through the indexes. Writes only what changes; the caller owns the transaction.
void RecalcFundBalancesOfBook(db::Database &database, qint32 lngFundViewOrderType);
// The same on the fund rows of ReadBookTransactions, read by the caller: the rows are read before
// the caller's own writes, which must leave what they say (the transactions' kinds, sides, dates,
// numbers and totals) as it was.
void RecalcFundBalancesOfBook(db::Database &database, qint32 lngFundViewOrderType, BookFunds book);
