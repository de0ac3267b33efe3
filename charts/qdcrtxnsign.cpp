// The sign rules of the report families, one table each, on the answers of the data file
// engine's direction lookups.
#include "qdcrtxnsign.h"

#include "qdfenums.h"
#include "qdferrors.h"

#include "db/database.h"
#include "variant/cwlerror.h"

namespace {

bool isLiabilityOrCreditorRights(qint32 lngAccountType)
{
    return lngAccountType == qdfATLiability || lngAccountType == qdfATCreditorRights;
}

// The direction (IncreaseOrDecreaseTypeConstants) that turns the amount negative, given the
// type of the account whose balance the direction speaks of.
qint32 negatingDirection(QdcrSignRule rule, qint32 lngAccountType)
{
    switch (rule) {
    case QdcrSignRule::Common:
        return qdfIODTDecrease;
    case QdcrSignRule::Payee:
        return isLiabilityOrCreditorRights(lngAccountType) ? qdfIODTIncrease : qdfIODTDecrease;
    case QdcrSignRule::Debtor:
        return isLiabilityOrCreditorRights(lngAccountType) ? qdfIODTDecrease : qdfIODTIncrease;
    case QdcrSignRule::Creditor:
        return lngAccountType == qdfATLiability ? qdfIODTIncrease : qdfIODTDecrease;
    }
    return qdfIODTDecrease;
}

}  // namespace

qint32 QdcrAccountTypes::of(const Variant &varAccountNumber)
{
    const qint32 number = varAccountNumber.toLong();
    const auto known = m_known.find(number);
    if (known != m_known.end())
        return known->second;
    m_account.Seek({Variant::fromLong(number)});
    // Reading with no current row raises the database's error, as for any other lost row.
    const qint32 type = m_account.Fields(QStringLiteral("AccountType")).toLong();
    m_known.emplace(number, type);
    return type;
}

Currency QdcrSignedTotal(const clsQdf &objQdf, db::TableCursor &recAccount, const db::Recordset &rsRow,
                         QdcrSignRule rule)
{
    QdcrAccountTypes accountTypes(recAccount);
    return QdcrSignedTotal(objQdf, accountTypes, rsRow, rule);
}

Currency QdcrSignedTotal(const clsQdf &objQdf, QdcrAccountTypes &accountTypes, const db::Recordset &rsRow,
                         QdcrSignRule rule)
{
    const Currency curTotal = rsRow.CurrencyField(QStringLiteral("Total")).toCurrency();
    const Variant varAccountNumber = rsRow.Fields(QStringLiteral("AccountNumber"));
    if (varAccountNumber.isNull())
        throw CwlError(qdfENCancel, QStringLiteral("A transaction has no account."));
    const qint32 lngAccountType = accountTypes.of(varAccountNumber);
    const qint32 lngTransactionType = rsRow.Fields(QStringLiteral("TransactionType")).toLong();
    // The cash account is read only where the rule looks at it.
    Variant varCashAccount = Variant::null();
    if (rule != QdcrSignRule::Common) {
        const qint32 lngBasicType =
            objQdf.GetAccountTypeInfo(qdfAccountTypeBasicAccountType, lngAccountType, QString()).toLong();
        if (!(lngBasicType & qdfBATFund) && (lngBasicType & qdfBATInvestment))
            varCashAccount = rsRow.Fields(QStringLiteral("ToOrFundAccountNumber"));
    }
    return QdcrSignedTotal(objQdf, accountTypes, curTotal, varAccountNumber, lngTransactionType, varCashAccount, rule);
}

Currency QdcrSignedTotal(const clsQdf &objQdf, QdcrAccountTypes &accountTypes, Currency curTotal,
                         const Variant &varAccountNumber, qint32 lngTransactionType, const Variant &varCashAccount,
                         QdcrSignRule rule)
{
    if (varAccountNumber.isNull())
        throw CwlError(qdfENCancel, QStringLiteral("A transaction has no account."));

    const qint32 lngAccountType = accountTypes.of(varAccountNumber);
    const qint32 lngBasicType = objQdf.GetAccountTypeInfo(qdfAccountTypeBasicAccountType, lngAccountType, QString()).toLong();

    if (lngBasicType & qdfBATFund) {
        const qint32 lngDirection = objQdf.GetFundAccountTransactionTypeInfo(
            qdfFundAccountTransactionTypeIncreaseOrDecreaseType, lngTransactionType, lngAccountType, QString()).toLong();
        return lngDirection == negatingDirection(rule, lngAccountType) ? -curTotal : curTotal;
    }
    if (lngBasicType & qdfBATInvestment) {
        // The direction is that of the cash account that pays or receives; its type decides the
        // sense for every rule but the common one, which does not look at it.
        const qint32 lngDirection = objQdf.GetBasicAccountTransactionTypeInfo(
            qdfBasicAccountTransactionTypeFundAccountIncreaseOrDecreaseType, lngTransactionType, lngBasicType,
            QString(), false).toLong();
        qint32 lngCashAccountType = qdfATNone;
        if (rule != QdcrSignRule::Common) {
            if (!varCashAccount.isNull())
                lngCashAccountType = accountTypes.of(varCashAccount);
        }
        return lngDirection == negatingDirection(rule, lngCashAccountType) ? -curTotal : curTotal;
    }
    return curTotal;
}
