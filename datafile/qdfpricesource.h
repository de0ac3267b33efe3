// What the price upkeep, the share split and the price lookups share: the system price type
// and which transactions set an investment's price.
//
// A buy, sell or reinvestment sets the price of its investment on its date; plain rows, split
// lines and their void forms count, while scheduled rows, temporary split copies and rows
// marked for deletion never do. Internal to the engine.
#pragma once

#include "db/database.h"
#include "qdfenums.h"

#include <QString>
#include <array>

// The PriceTypeNumber of the system price type (attribute qdfPTASystem), looked up afresh on
// every call since the price type table can change between calls. None: qdfENFatalErr.
qint32 SystemPriceTypeNumber(db::Database &database);

// The transaction types that set a price, and the record types of the transactions that may set
// it.
inline constexpr std::array<int, 4> kPricedTransactionTypes = {qdfTTBuy, qdfTTSell, qdfTTReinvestDivident,
                                                               qdfTTReinvestInterest};
inline constexpr std::array<int, 4> kPriceSourceRecordTypes = {qdfTRTCommon, qdfTRTSplit, qdfTRTVoid,
                                                               qdfTRTVoidSplit};

// The same as SQL conditions on TransactionRecord, parenthesised.
QString PricedTransactionTypeCondition();
QString PriceSourceRecordTypeCondition();

bool IsPricedTransactionType(qint32 lngTransactionType);
bool IsPriceSourceRecordType(qint32 lngTransactionRecordType);
