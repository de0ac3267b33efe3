// Share splits: carrying a split of an investment's units into its history.
//
// Internal to the engine: the transaction record operation calls it when it adds, changes or
// deletes a share-split transaction; the program never does.
#pragma once

#include "cwlf_export.h"

#include "db/database.h"

#include <QDate>

class clsQdf;

// Rescales the history of the investment dated before the split day as if it had always been
// counted in the new units: every price of the investment (any price type) times
// lngUnitsBefore / lngUnitsAfter, and the quantity of every row that moves its units (buys,
// sells, reinvestments, units increased, decreased or transferred; void ones too, in every
// account) times lngUnitsAfter / lngUnitsBefore, their price as the prices. Scheduled rows,
// temporary split copies and rows marked for deletion stay as they are.
// Totals stay. Then the current price follows (UpdatePrice) and every investment account that
// has a transaction of the investment is valued afresh. Calling it again with the two counts
// swapped undoes it.
// Raises qdfENInvalidPara without a database, for a count below 1 or a date outside the file's
// range, else the database's number; runs in a transaction level of its own, so a failure
// undoes all it wrote.
CWLF_EXPORT void ApplyShareSplit(clsQdf &objQdf, db::Database *dbQdf, qint32 lngAccountItemNumber,
                                 const QDate &dtmSplitDate, qint32 lngUnitsBefore, qint32 lngUnitsAfter);
