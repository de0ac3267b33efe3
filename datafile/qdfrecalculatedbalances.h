// Whether a book's stored fund balances (Account.Balance) are known to be those of a full
// recalculation: the open recalculates every one of them, and nothing has been written, rolled
// back or closed through the book's database since, nor its connection opened again (a change of
// password does). The balances of a day may then stand on
// them; after any write they are taken as unknown until the next open, however good the
// record operation that wrote, so that a row changed by hand or a failed write never shows.
// Internal to the engine.
#pragma once

#include "cwlf_export.h"

#include "db/database.h"

#include "qdfbookpass.h"

#include <optional>
#include <vector>

// Marks the book's stored fund balances as just recalculated; forgets any other book's. The
// holdings' rows that the recalculation read (ReadBookTransactions, in record number order, each
// of its cells of its plain kind) may be kept with the mark: they are the book's while it holds.
CWLF_EXPORT void markFundBalancesRecalculated(const db::Database &database,
                                              std::optional<std::vector<BookHoldingRow>> holdingRows = std::nullopt);
// Whether they still are: the same database object on the same connection, with nothing changed
// through it since.
CWLF_EXPORT bool fundBalancesRecalculated(const db::Database &database);
// Takes the holdings' rows kept with the mark, once, while it holds; else none. A mark that no
// longer holds lets them go.
CWLF_EXPORT std::optional<std::vector<BookHoldingRow>> takeRecalculatedHoldingRows(const db::Database &database);
