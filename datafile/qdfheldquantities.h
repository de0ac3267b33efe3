// Every account's quantity of every investment at once, for views that show many holdings.
#pragma once

#include "cwlf_export.h"

#include "db/database.h"

#include <QtGlobal>
#include <map>
#include <utility>

// clsQdf::TotalQuantity of every (account, investment) pair, from one pass over the investment
// rows: a pair is present exactly when TotalQuantity would not raise qdfENHasNotTransaction, and
// its figure is the same to the last bit.
CWLF_EXPORT std::map<std::pair<qint32, qint32>, double> HeldQuantities(db::Database *dbQdf);
