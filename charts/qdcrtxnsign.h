// The sense in which a stored transaction row counts in a report. Total is never negative in a
// stored row; whether money went out or came in follows from the transaction type and the
// accounts on its two sides, and each family of reports reads that from its own point of view.
#pragma once

#include "clsqdf.h"

#include "db/recordset.h"
#include "variant/currency.h"

#include <map>

enum class QdcrSignRule {
    // Money into the row's account counts plus, money out minus (category and classification
    // activity).
    Common,
    // Money received from the payee counts plus, money paid to it minus; in a liability or
    // creditor's rights account (or an investment paid through one) the sense turns round.
    Payee,
    // What payees owe the household through creditor's rights accounts.
    Debtor,
    // What the household owes payees through liability accounts.
    Creditor,
};

// The types of the accounts a pass over many rows meets, each read once from the Account cursor
// (index "PrimaryIndex"). An account that is not there raises the database's no-current-record
// error every time it is asked for.
class QdcrAccountTypes {
public:
    explicit QdcrAccountTypes(db::TableCursor &recAccount) : m_account(recAccount) {}
    qint32 of(const Variant &varAccountNumber);

private:
    db::TableCursor &m_account;
    std::map<qint32, qint32> m_known;
};

// The row's Total with the sign of the rule. recAccount is a cursor on Account with the index
// "PrimaryIndex". A row without AccountNumber raises qdfENCancel; an account that is not there
// raises the database's no-current-record error when its type is read.
Currency QdcrSignedTotal(const clsQdf &objQdf, db::TableCursor &recAccount, const db::Recordset &rsRow,
                         QdcrSignRule rule);
Currency QdcrSignedTotal(const clsQdf &objQdf, QdcrAccountTypes &accountTypes, const db::Recordset &rsRow,
                         QdcrSignRule rule);
// The same for a row's cells read by the caller: its Total, AccountNumber, TransactionType and
// ToOrFundAccountNumber (Null where the row has none).
Currency QdcrSignedTotal(const clsQdf &objQdf, QdcrAccountTypes &accountTypes, Currency curTotal,
                         const Variant &varAccountNumber, qint32 lngTransactionType, const Variant &varCashAccount,
                         QdcrSignRule rule);
