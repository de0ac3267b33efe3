// The transaction record operation's delete: the transaction, its split lines and everything
// that refers to any of them, then the balances and prices they leave behind.
#include "clsqdf.h"

#include "qdftransactionop.h"

// The rows to go are marked first (record type 128, which only ever exists inside this
// transaction), so that each table's dependants of the transaction and of all its lines go in
// one statement.
std::vector<QString> QdfTransactionOperation::deleteStatements() const
{
    return {
        QStringLiteral("UPDATE TransactionRecord SET TransactionRecordType=128 WHERE TransactionRecordNumber=?"),
        QStringLiteral("UPDATE TransactionRecord SET TransactionRecordType=128 WHERE TransactionRecordNumber IN "
                       "(SELECT SplitTransactionRecordNumber FROM SplitTransactionInfo WHERE TransactionRecordNumber=?)"),
        QStringLiteral("UPDATE Account SET CurrTransactionRecordNumber=NULL WHERE CurrTransactionRecordNumber IN "
                       "(SELECT TransactionRecordNumber FROM TransactionRecord WHERE TransactionRecordType=128)"),
        QStringLiteral("DELETE FROM SplitTransactionInfo WHERE TransactionRecordNumber IN "
                       "(SELECT TransactionRecordNumber FROM TransactionRecord WHERE TransactionRecordType=128) "
                       "OR SplitTransactionRecordNumber IN "
                       "(SELECT TransactionRecordNumber FROM TransactionRecord WHERE TransactionRecordType=128)"),
        QStringLiteral("DELETE FROM BalanceInfo WHERE TransactionRecordNumber IN "
                       "(SELECT TransactionRecordNumber FROM TransactionRecord WHERE TransactionRecordType=128)"),
        QStringLiteral("DELETE FROM PaymentCalendar WHERE TransactionRecordNumber IN "
                       "(SELECT TransactionRecordNumber FROM TransactionRecord WHERE TransactionRecordType=128)"),
        QStringLiteral("DELETE FROM CheckInfo WHERE TransactionRecordNumber IN "
                       "(SELECT TransactionRecordNumber FROM TransactionRecord WHERE TransactionRecordType=128)"),
        QStringLiteral("DELETE FROM TransactionRecord WHERE TransactionRecordType=128"),
    };
}

void QdfTransactionOperation::deleteRow(qint32 number)
{
    // The frame's seek left the caller's cursor on the row.
    readOldValues(*m_cursor);
    noteHeldBefore();
    if (m_old.type == qdfTTSplitShares)
        undoShareSplit();
    for (const QString &sql : deleteStatements()) {
        const int placeholders = static_cast<int>(sql.count(QLatin1Char('?')));
        database().Execute(sql, db::Params(placeholders, Variant::fromLong(number)));
    }
    if (database().RecordsAffected() < 1)
        raise(qdfENFatalErr, QStringLiteral("The transaction %1 was not deleted.").arg(number));
    afterDeleteFollowUps();
}
