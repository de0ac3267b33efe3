// The rows a fund account's balance history walks: its candidates dated up to a day, in the
// register's date order, with the parents of their split lines. Internal to the engine.
//
// Each side of the account is read from its date-ordered index alone, which holds every column
// the walk needs, and the two are put in order in memory: a history of tens of thousands of rows
// then never reads (nor decrypts) the table's pages for them, as a query joining both sides and
// sorting them does. The order is fundOrderBySql's: the date as stored, the number's bytes, then
// the record number.
#pragma once

#include "qdffundwalk.h"

#include "db/database.h"

#include <QDate>

#include <vector>

struct FundHistoryRows {
    std::vector<FundCandidate> rows;   // the candidates, dates read, in the register's date order
    FundSplitParents parents;          // the parent of every split line among the rows
};

FundHistoryRows readFundHistoryRows(db::Database &database, qint32 lngAccountNumber, const QDate &dtmToDate);
