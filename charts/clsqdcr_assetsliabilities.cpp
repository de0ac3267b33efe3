// Assets and liabilities by account: the account balances chart and report, and the current
// assets and current liabilities charts and reports.
#include "clsqdcr.h"
#include "qdcraccountlabel.h"
#include "qdcrbalancememo.h"
#include "qdcrrows.h"

#include "qdfchartenums.h"

#include <functional>

namespace {

enum class Side { Assets, Liabilities };

// The section's total from the public balance totals, on a table cursor of our own.
Currency SectionTotal(clsQdcr &qdcr, db::Database *dbQdf, Side side, const QDate &dtmToDate)
{
    std::unique_ptr<db::TableCursor> recAccount = dbQdf->OpenTable(QStringLiteral("Account"));
    const Currency total = side == Side::Assets ? qdcr.TotalAssets(dbQdf, *recAccount, dtmToDate)
                                                : qdcr.TotalLiabilities(dbQdf, *recAccount, dtmToDate);
    recAccount->Close();
    return total;
}

// Walks the accounts by name, type and number and hands every account of the section that is
// large enough to be listed on its own to keep(amount, label), amounts positive. Returns the sum
// of the amounts handed over.
Currency WalkSection(clsQdcr &qdcr, db::Database *dbQdf, Side side, const QDate &dtmToDate, Currency total,
                     qint32 lngChartOrReportType, const std::function<void(Currency, const QString &)> &keep)
{
    const double threshold = lngChartOrReportType == qdfCORTChart ? 0.05 : 0.0;
    Currency listed;
    std::unique_ptr<db::Recordset> recAccount =
        dbQdf->OpenRecordset(QStringLiteral("SELECT * FROM Account ORDER BY AccountName,AccountType,AccountNumber"));
    for (; !recAccount->AtEOF(); recAccount->MoveNext()) {
        // To the cent, as the section's total adds it.
        const Currency balance = QdcrShownAmount(QdcrBalanceMemo::balance(
            qdcr.objQdf(), dbQdf, recAccount->Fields(QStringLiteral("AccountNumber")).toLong(), dtmToDate));
        const bool inSection = side == Side::Assets ? balance > Currency() : balance < Currency();
        if (!inSection)
            continue;
        const Currency amount = side == Side::Assets ? balance : -balance;
        if (!QdcrPassesShare(amount, total, threshold))
            continue;
        keep(amount, QdcrAccountLabel(qdcr.objQdf(), recAccount->Fields(QStringLiteral("AccountType")).toLong(),
                                      recAccount->Fields(QStringLiteral("AccountName")).toString(),
                                      lngChartOrReportType));
        listed += amount;
    }
    recAccount->Close();
    return listed;
}

// One section alone, amounts positive, with its folded row last.
Currency OneSection(clsQdcr &qdcr, db::Database *dbQdf, Side side, const QDate &dtmToDate, QdcrValues &dblValues,
                    QdcrLabels &strLabels, qint32 lngChartOrReportType)
{
    const Currency total = SectionTotal(qdcr, dbQdf, side, dtmToDate);
    QdcrRows rows;
    const Currency listed = WalkSection(qdcr, dbQdf, side, dtmToDate, total, lngChartOrReportType,
                                        [&](Currency amount, const QString &label) { rows.figure(amount, label); });
    if (listed < total)
        rows.figure(total - listed, side == Side::Assets ? QStringLiteral("All Other Assets")
                                                               : QStringLiteral("All Other Liabilities"));
    rows.deliver(dblValues, strLabels, nullptr);
    return total;
}

}  // namespace

Currency clsQdcr::GetAssetsAndLiabilitiesData(db::Database *dbQdf, const QDate &dtmToDate, QdcrValues &dblValues,
                                              QdcrLabels &strLabels, qint32 lngChartOrReportType, QdcrKinds *kinds)
{
    const bool report = lngChartOrReportType == qdfCORTReport;
    const QdcrBalanceMemo memo;   // the totals and the entries read the same balances
    QdcrRows rows;

    // Assets: heading "Assets" in a report.
    const Currency totalAssets = SectionTotal(*this, dbQdf, Side::Assets, dtmToDate);
    bool begun = false;
    auto beginAssets = [&] {
        if (!begun && report)
            rows.heading(QStringLiteral("Assets"));
        begun = true;
    };
    Currency listed = WalkSection(*this, dbQdf, Side::Assets, dtmToDate, totalAssets, lngChartOrReportType,
                                  [&](Currency amount, const QString &label) {
                                      beginAssets();
                                      rows.figure(amount, label);
                                  });
    if (listed < totalAssets) {
        beginAssets();
        rows.figure(totalAssets - listed, QStringLiteral("All Other Assets"));
    }
    if (report && !totalAssets.isZero()) {
        beginAssets();
        rows.blank();
        rows.figure(totalAssets, QStringLiteral("Total Assets"));
    }

    // Liabilities: a blank line and the heading "Liabilities" in a report. A report shows the
    // amounts owed as positive figures, a chart as negative ones below its axis.
    const Currency totalLiabilities = SectionTotal(*this, dbQdf, Side::Liabilities, dtmToDate);
    begun = false;
    auto beginLiabilities = [&] {
        if (!begun && report) {
            rows.blank();
            rows.heading(QStringLiteral("Liabilities"));
        }
        begun = true;
    };
    auto liabilityValue = [&](Currency amount) { return report ? amount : -amount; };
    listed = WalkSection(*this, dbQdf, Side::Liabilities, dtmToDate, totalLiabilities, lngChartOrReportType,
                         [&](Currency amount, const QString &label) {
                             beginLiabilities();
                             rows.figure(liabilityValue(amount), label);
                         });
    if (listed < totalLiabilities) {
        beginLiabilities();
        rows.figure(liabilityValue(totalLiabilities - listed), QStringLiteral("All Other Liabilities"));
    }
    if (report && !totalLiabilities.isZero()) {
        beginLiabilities();
        rows.blank();
        rows.figure(totalLiabilities, QStringLiteral("Total Liabilities"));
    }

    rows.deliver(dblValues, strLabels, kinds);
    return totalAssets - totalLiabilities;
}

Currency clsQdcr::GetAssetAccountsData(db::Database *dbQdf, const QDate &dtmToDate, QdcrValues &dblValues,
                                       QdcrLabels &strLabels, qint32 lngChartOrReportType)
{
    const QdcrBalanceMemo memo;
    return OneSection(*this, dbQdf, Side::Assets, dtmToDate, dblValues, strLabels, lngChartOrReportType);
}

Currency clsQdcr::GetLiabilityAccountsData(db::Database *dbQdf, const QDate &dtmToDate, QdcrValues &dblValues,
                                           QdcrLabels &strLabels, qint32 lngChartOrReportType)
{
    const QdcrBalanceMemo memo;
    return OneSection(*this, dbQdf, Side::Liabilities, dtmToDate, dblValues, strLabels, lngChartOrReportType);
}
