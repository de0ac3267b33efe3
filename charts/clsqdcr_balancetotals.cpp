// What the household has and owes on a date: the balances of its accounts split by their sign.
#include "clsqdcr.h"
#include "qdcrbalancememo.h"
#include "qdcrrows.h"

#include "qdfenums.h"
#include "qdferrors.h"

namespace {

// Walks the caller's Account cursor in key order and adds what keep() makes of each balance, to
// the cent as the reports show it (an investment account's value has more decimals), so that the
// total reads as the sum of the balances listed. A balance that cannot be computed fails the
// call: a total that silently left out an account would be shown as if it were the whole.
template <class Keep>
Currency sumBalances(clsQdf &objQdf, db::Database *dbQdf, db::TableCursor &recAccount, const QDate &dtmToDate,
                     Keep keep)
{
    Currency total;
    recAccount.SetIndex(QStringLiteral("PrimaryIndex"));
    if (recAccount.RecordCount() <= 0)
        return total;
    // Every account's balance is asked for: the book is read once for all of them.
    const QdcrBalanceMemo memo;
    QdcrBalanceMemo::readBook(objQdf, dbQdf, dtmToDate);
    for (recAccount.MoveFirst(); !recAccount.AtEOF(); recAccount.MoveNext()) {
        const qint32 account = recAccount.Fields(QStringLiteral("AccountNumber")).toLong();
        total += keep(QdcrShownAmount(QdcrBalanceMemo::balance(objQdf, dbQdf, account, dtmToDate)));
    }
    return total;
}

Currency positivePart(Currency balance)
{
    return balance > Currency() ? balance : Currency();
}

Currency owedPart(Currency balance)
{
    return balance < Currency() ? -balance : Currency();
}

}  // namespace

Currency clsQdcr::TotalAssets(db::Database *dbQdf, db::TableCursor &recAccount, const QDate &dtmToDate)
{
    return sumBalances(objQdf(), dbQdf, recAccount, dtmToDate, positivePart);
}

Currency clsQdcr::TotalLiabilities(db::Database *dbQdf, db::TableCursor &recAccount, const QDate &dtmToDate)
{
    return sumBalances(objQdf(), dbQdf, recAccount, dtmToDate, owedPart);
}

Currency clsQdcr::TotalCreditCardDebt(db::Database *dbQdf, const QDate &dtmToDate)
{
    if (!dbQdf)
        throw CwlError(qdfENInvalidPara, QStringLiteral("No data file is given."));
    Currency total;
    std::unique_ptr<db::Recordset> accounts = dbQdf->OpenRecordset(
        QStringLiteral("SELECT AccountNumber FROM Account WHERE AccountType=?"), {Variant::fromLong(qdfATCreditCard)});
    for (; !accounts->AtEOF(); accounts->MoveNext()) {
        const qint32 account = accounts->Fields(QStringLiteral("AccountNumber")).toLong();
        total += owedPart(QdcrShownAmount(QdcrBalanceMemo::balance(objQdf(), dbQdf, account, dtmToDate)));
    }
    accounts->Close();
    return total;
}
