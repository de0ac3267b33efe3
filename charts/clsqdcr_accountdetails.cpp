// Account details and credit card debt: the account details report and the credit card debt
// chart and report.
#include "clsqdcr.h"
#include "qdcrbalancememo.h"
#include "qdcrrows.h"
#include "qdcrsqltext.h"

#include "qdfchartenums.h"
#include "qdfenums.h"

#include "variant/numformat.h"

#include <array>
#include <vector>

void clsQdcr::GetAccountDetailsData(db::Database *dbQdf, QdcrLabels &strAccountName, QdcrLabels &strAccountType,
                                    QdcrLabels &strBankName, QdcrLabels &strAccountNames, QdcrLabels &strAccounts,
                                    QdcrLabels &strBalance)
{
    // Gathered first and handed over whole, so that a failure leaves the caller's columns as
    // they were.
    std::array<std::vector<QString>, 6> columns;
    std::unique_ptr<db::Recordset> recAccount =
        dbQdf->OpenRecordset(QStringLiteral("SELECT * FROM Account ORDER BY AccountName,AccountType,AccountNumber"));
    for (; !recAccount->AtEOF(); recAccount->MoveNext()) {
        const qint32 lngAccountType = recAccount->Fields(QStringLiteral("AccountType")).toLong();
        // Memo fields may be Null; Null reads as "".
        auto text = [&](const char *field) {
            const Variant v = recAccount->Fields(QString::fromLatin1(field));
            return v.isNull() ? QString() : v.toString();
        };
        Currency balance = recAccount->Fields(QStringLiteral("Balance")).toCurrency();
        const qint32 lngBasicAccountType =
            objQdf().GetAccountTypeInfo(qdfAccountTypeBasicAccountType, lngAccountType, QString()).toLong();
        if ((lngBasicAccountType & qdfBATAssets) == 0)
            balance = -balance;   // what a card or a loan owes shows as a positive amount
        columns[0].push_back(text("AccountName"));
        columns[1].push_back(objQdf().GetAccountTypeInfo(qdfAccountTypeName, lngAccountType, QString()).toString());
        columns[2].push_back(text("BankName"));
        columns[3].push_back(text("AccountNames"));
        columns[4].push_back(text("Accounts"));
        columns[5].push_back(NumFormat::format(balance, QStringLiteral("#,##0.00")));
    }
    recAccount->Close();

    if (columns[0].empty())
        throw CwlError(VbErr::SubscriptOutOfRange, QStringLiteral("Subscript out of range"));
    const int n = static_cast<int>(columns[0].size());
    QdcrLabels *outputs[] = {&strAccountName, &strAccountType, &strBankName, &strAccountNames, &strAccounts,
                             &strBalance};
    for (int c = 0; c < 6; ++c) {
        outputs[c]->redim(n);
        for (int i = 1; i <= n; ++i)
            (*outputs[c])(i) = columns[c][i - 1];
    }
}

Currency clsQdcr::GetCreditCardDebtData(db::Database *dbQdf, const QDate &dtmToDate, QdcrValues &dblValues,
                                        QdcrLabels &strLabels, qint32 lngChartOrReportType)
{
    const double threshold = lngChartOrReportType == qdfCORTChart ? 0.05 : 0.0;
    const QdcrBalanceMemo memo;   // the total and the entries read the same balances
    const Currency total = TotalCreditCardDebt(dbQdf, dtmToDate);
    QdcrRows rows;
    Currency listed;
    std::unique_ptr<db::Recordset> recAccount = dbQdf->OpenRecordset(
        QStringLiteral("SELECT * FROM Account WHERE AccountType=") + qdcrsql::Str(qdfATCreditCard) +
        QStringLiteral(" ORDER BY AccountName,AccountType,AccountNumber"));
    for (; !recAccount->AtEOF(); recAccount->MoveNext()) {
        // To the cent, as the total adds it.
        const Currency balance = QdcrShownAmount(QdcrBalanceMemo::balance(
            objQdf(), dbQdf, recAccount->Fields(QStringLiteral("AccountNumber")).toLong(), dtmToDate));
        if (!(balance < Currency()))
            continue;   // a card in credit or at 0 owes nothing
        const Currency debt = -balance;
        if (!QdcrPassesShare(debt, total, threshold))
            continue;
        rows.figure(debt, recAccount->Fields(QStringLiteral("AccountName")).toString());
        listed += debt;
    }
    recAccount->Close();
    if (listed < total)
        rows.figure(total - listed, QStringLiteral("All Other Credit Cards"));
    rows.deliver(dblValues, strLabels, nullptr);
    return total;
}
