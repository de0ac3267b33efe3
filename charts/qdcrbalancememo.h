// Account balances as of a day, each computed once while a memo is open. One display asks for
// the same balances several times (the totals, then the groups or entries), and nothing writes
// to the file meanwhile; outside a memo every call computes the balance afresh.
#pragma once

#include "clsqdf.h"
#include "cwlcr_export.h"

#include "db/database.h"
#include "variant/currency.h"

#include <QDate>

class CWLCR_EXPORT QdcrBalanceMemo {
public:
    // Opens a memo unless one is open already, which then serves this scope too.
    QdcrBalanceMemo();
    ~QdcrBalanceMemo();
    QdcrBalanceMemo(const QdcrBalanceMemo &) = delete;
    QdcrBalanceMemo &operator=(const QdcrBalanceMemo &) = delete;

    // AccountBalanceAsOfDate, remembered by the open memo; an error is passed on, not remembered.
    static Currency balance(clsQdf &objQdf, db::Database *dbQdf, qint32 lngAccountNumber, const QDate &dtmToDate);
    // Remembers every account's balance of the day at once (AccountBalancesAsOfDate), for a caller
    // about to ask for all of them; an account that pass leaves out is computed when asked. Does
    // nothing without an open memo, or when the day's book is read already.
    static void readBook(clsQdf &objQdf, db::Database *dbQdf, const QDate &dtmToDate);

private:
    bool m_owner = false;
};
