// Net worth by account type: the net worth chart and report.
#include "clsqdcr.h"
#include "qdcrbalancememo.h"
#include "qdcrrows.h"
#include "qdcrsqltext.h"

#include "qdfchartenums.h"
#include "qdfenums.h"

#include <initializer_list>
#include <vector>

namespace {

// A group of accounts: its label, the query that reads its accounts, and whether it sums the
// positive balances (an asset group) or the magnitudes of the negative ones.
struct AccountGroup {
    const char *label;
    QString sql;
    bool assets;
};

QString AccountsOfTypes(std::initializer_list<qint32> types)
{
    QString sql = QStringLiteral("SELECT * FROM Account WHERE ");
    bool first = true;
    for (qint32 type : types) {
        sql += (first ? QStringLiteral("AccountType=") : QStringLiteral(" OR AccountType=")) + qdcrsql::Str(type);
        first = false;
    }
    return sql;
}

// Every positive balance falls in exactly one asset group and every negative one in exactly one
// liability group.
std::vector<AccountGroup> AccountGroups()
{
    return {
        {"Bank Accounts", AccountsOfTypes({qdfATSavings, qdfATChecking, qdfATBank}), true},
        {"Cash Accounts", AccountsOfTypes({qdfATCash}), true},
        {"Common Asset Accounts", AccountsOfTypes({qdfATAsset}), true},
        {"Creditor's Rights Accounts", AccountsOfTypes({qdfATCreditorRights}), true},
        {"Investment Accounts", AccountsOfTypes({qdfATInvestment}), true},
        {"Other Assets", AccountsOfTypes({qdfATCreditCard, qdfATLiability, qdfATOther}), true},
        {"Credit Card Accounts", AccountsOfTypes({qdfATCreditCard}), false},
        {"Liability Accounts", AccountsOfTypes({qdfATLiability}), false},
        {"Other Liabilities",
         QStringLiteral("SELECT * FROM Account WHERE AccountType<>") + qdcrsql::Str(qdfATCreditCard) +
             QStringLiteral(" AND AccountType<>") + qdcrsql::Str(qdfATLiability),
         false},
    };
}

Currency GroupSum(clsQdcr &qdcr, db::Database *dbQdf, const AccountGroup &group, const QDate &dtmToDate)
{
    Currency sum;
    std::unique_ptr<db::Recordset> recAccount = dbQdf->OpenRecordset(group.sql);
    for (; !recAccount->AtEOF(); recAccount->MoveNext()) {
        // To the cent, as the totals add it.
        const Currency balance = QdcrShownAmount(QdcrBalanceMemo::balance(
            qdcr.objQdf(), dbQdf, recAccount->Fields(QStringLiteral("AccountNumber")).toLong(), dtmToDate));
        if (group.assets && balance > Currency())
            sum += balance;
        else if (!group.assets && balance < Currency())
            sum -= balance;
    }
    recAccount->Close();
    return sum;
}

}  // namespace

Currency clsQdcr::GetNetWorthByAccountTypeData(db::Database *dbQdf, const QDate &dtmToDate, QdcrValues &dblValues,
                                               QdcrLabels &strLabels, qint32 lngChartOrReportType, QdcrKinds *kinds)
{
    const bool report = lngChartOrReportType == qdfCORTReport;
    // Every account's balance is read for the totals and again for its groups.
    const QdcrBalanceMemo memo;
    const std::vector<AccountGroup> groups = AccountGroups();
    QdcrRows rows;

    std::unique_ptr<db::TableCursor> recAccount = dbQdf->OpenTable(QStringLiteral("Account"));
    const Currency totalAssets = TotalAssets(dbQdf, *recAccount, dtmToDate);
    recAccount->Close();

    bool headed = false;
    for (const AccountGroup &group : groups) {
        if (!group.assets)
            continue;
        const Currency sum = GroupSum(*this, dbQdf, group, dtmToDate);
        if (sum.isZero())
            continue;
        if (!headed && report)
            rows.heading(QStringLiteral("Assets"));
        headed = true;
        rows.figure(sum, QString::fromLatin1(group.label));
    }
    // The totals and the blank lines before them are the report's; a chart shows the groups only.
    if (report && !totalAssets.isZero()) {
        if (!headed)
            rows.heading(QStringLiteral("Assets"));
        rows.blank();
        rows.figure(totalAssets, QStringLiteral("Total Assets"));
    }

    headed = false;
    recAccount = dbQdf->OpenTable(QStringLiteral("Account"));
    const Currency totalLiabilities = TotalLiabilities(dbQdf, *recAccount, dtmToDate);
    recAccount->Close();

    for (const AccountGroup &group : groups) {
        if (group.assets)
            continue;
        const Currency sum = GroupSum(*this, dbQdf, group, dtmToDate);
        if (sum.isZero())
            continue;
        if (!headed && report) {
            rows.blank();
            rows.heading(QStringLiteral("Liabilities"));
        }
        headed = true;
        // A chart draws what is owed below its axis.
        rows.figure(report ? sum : -sum, QString::fromLatin1(group.label));
    }
    if (report && !totalLiabilities.isZero()) {
        if (!headed)
            rows.heading(QStringLiteral("Liabilities"));
        rows.blank();
        rows.figure(totalLiabilities, QStringLiteral("Total Liabilities"));
    }

    rows.deliver(dblValues, strLabels, kinds);
    return totalAssets - totalLiabilities;
}
