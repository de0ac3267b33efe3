// Holding values: the market value of an investment type's holdings and the balance sums of
// the investment accounts and their cash accounts, for the portfolio value and performance
// builders.
#include "clsqdcr.h"
#include "qdcrinvestlookup.h"
#include "qdcrsqltext.h"

#include "qdfenums.h"
#include "qdfholdingvalue.h"

#include <set>

namespace {

bool qualifies(clsQdf &objQdf, qint32 lngAccountType, qint32 lngBasicAccountType)
{
    const qint32 lngAccountBasicType =
        objQdf.GetAccountTypeInfo(qdfAccountTypeBasicAccountType, lngAccountType, QString()).toLong();
    return (lngAccountBasicType & lngBasicAccountType) != 0;
}

}  // namespace

Currency clsQdcr::AccountItemTypeValue(db::Database *dbQdf, qint32 lngAccountItemTypeNumber)
{
    Currency curValue;
    qint32 lngTypeMask = 0;
    {
        std::unique_ptr<db::TableCursor> recAccountItemType = dbQdf->OpenTable(QStringLiteral("AccountItemType"));
        recAccountItemType->SetIndex(QStringLiteral("PrimaryIndex"));
        recAccountItemType->Seek({Variant::fromLong(lngAccountItemTypeNumber)});
        if (recAccountItemType->NoMatch())
            return curValue;
        lngTypeMask = recAccountItemType->Fields(QStringLiteral("BasicAccountType")).toLong();
    }

    // The qualifying accounts once, not once per investment.
    std::vector<qint32> accounts;
    {
        std::unique_ptr<db::Recordset> recAccount =
            dbQdf->OpenRecordset(QStringLiteral("SELECT AccountNumber,AccountType FROM Account ORDER BY AccountNumber"));
        for (; !recAccount->AtEOF(); recAccount->MoveNext()) {
            if (qualifies(objQdf(), recAccount->Fields(QStringLiteral("AccountType")).toLong(), lngTypeMask))
                accounts.push_back(recAccount->Fields(QStringLiteral("AccountNumber")).toLong());
        }
    }
    if (accounts.empty())
        return curValue;

    std::unique_ptr<db::TableCursor> recLatestPriceInfo = dbQdf->OpenTable(QStringLiteral("LatestPriceInfo"));
    std::unique_ptr<db::Recordset> recItem = dbQdf->OpenRecordset(
        QStringLiteral("SELECT * FROM AccountItem WHERE AccountItemTypeNumber=") +
        qdcrsql::Str(lngAccountItemTypeNumber) + QStringLiteral(" ORDER BY AccountItemNumber"));
    for (; !recItem->AtEOF(); recItem->MoveNext()) {
        const qint32 lngAccountItemNumber = recItem->Fields(QStringLiteral("AccountItemNumber")).toLong();
        const double dblPrice = QdcrLatestPriceOrZero(objQdf(), recLatestPriceInfo.get(), lngAccountItemNumber);
        for (qint32 lngAccountNumber : accounts) {
            const std::optional<double> quantity =
                QdcrHeldQuantity(objQdf(), dbQdf, lngAccountNumber, lngAccountItemNumber);
            // A product or sum beyond the currency range raises: a total that silently left a
            // holding out would look sound and be wrong.
            if (quantity)
                curValue += holdingValue(*quantity, dblPrice);
        }
    }
    return curValue;
}

Currency clsQdcr::TotalBalanceOfBasicAccountType(db::Database *dbQdf, qint32 lngBasicAccountType)
{
    Currency curSum;
    std::unique_ptr<db::Recordset> recAccount =
        dbQdf->OpenRecordset(QStringLiteral("SELECT AccountType,Balance FROM Account ORDER BY AccountNumber"));
    for (; !recAccount->AtEOF(); recAccount->MoveNext()) {
        if (qualifies(objQdf(), recAccount->Fields(QStringLiteral("AccountType")).toLong(), lngBasicAccountType))
            curSum += recAccount->Fields(QStringLiteral("Balance")).toCurrency();
    }
    return curSum;
}

Currency clsQdcr::AssociatedCashAccountsBalance(db::Database *dbQdf, qint32 lngBasicAccountType)
{
    // A cash account that settles for two investment accounts is one pot of money: it counts once.
    std::set<qint32> cashAccounts;
    std::unique_ptr<db::Recordset> recAssociation = dbQdf->OpenRecordset(
        QStringLiteral("SELECT T1.AssociatedAccountNumber,T2.AccountType FROM AssociatedAccountInfo AS T1,Account AS T2 "
                       "WHERE T1.AccountNumber=T2.AccountNumber ORDER BY T1.AssociatedAccountNumber"));
    for (; !recAssociation->AtEOF(); recAssociation->MoveNext()) {
        if (qualifies(objQdf(), recAssociation->Fields(QStringLiteral("AccountType")).toLong(), lngBasicAccountType))
            cashAccounts.insert(recAssociation->Fields(QStringLiteral("AssociatedAccountNumber")).toLong());
    }

    Currency curSum;
    std::unique_ptr<db::TableCursor> recAccount = dbQdf->OpenTable(QStringLiteral("Account"));
    recAccount->SetIndex(QStringLiteral("PrimaryIndex"));
    for (qint32 lngCashAccount : cashAccounts) {
        recAccount->Seek({Variant::fromLong(lngCashAccount)});
        // The file keeps associations to existing accounts; a missing one fails here (3021).
        curSum += recAccount->Fields(QStringLiteral("Balance")).toCurrency();
    }
    return curSum;
}

Currency clsQdcr::TotalBalanceWithCashOfBasicAccountType(db::Database *dbQdf, qint32 lngBasicAccountType)
{
    return TotalBalanceOfBasicAccountType(dbQdf, lngBasicAccountType) +
           AssociatedCashAccountsBalance(dbQdf, lngBasicAccountType);
}
