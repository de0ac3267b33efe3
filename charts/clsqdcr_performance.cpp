// Performance data: gain or loss and yield of the investments, grouped by investment account or
// by investment type, as report rows or as chart points, with the gain and yield of all
// investment accounts together.
#include "clsqdcr.h"
#include "qdcrinvestfigures.h"
#include "qdcrinvestlookup.h"
#include "qdcrrows.h"
#include "qdcrsqltext.h"

#include "qdfchartenums.h"
#include "qdfenums.h"

#include <optional>
#include <utility>

namespace {

using PerformanceRows = QdcrTextRows<3>;

// The three figures of a scope; gain and yield follow from them.
struct Figures {
    // What is held now, in money; it stays 0 for an investment with no quantity.
    Currency value;
    Currency investmentReturn;
    // The divisor of the yield, so a scope with cost 0 has a gain but no yield.
    Currency cost;

    // Value 1,200, return 50 and cost 1,000 give a gain of 250; a loss comes out negative.
    Currency gain() const { return value + investmentReturn - cost; }
    // Tests the three figures, not the gain: value 100 against cost 100 gains nothing but still
    // counts as something to show.
    bool allZero() const { return value.isZero() && investmentReturn.isZero() && cost.isZero(); }
    // Gain over cost in percent, in doubles, dividing before multiplying.
    std::optional<double> yield() const
    {
        // No value rather than 0, so that a report can leave the yield empty instead of claiming
        // 0%.
        if (cost.isZero())
            return std::nullopt;
        // A gain of 250 on a cost of 1,000 gives 0.25, then 25 percent.
        return gain().toDouble() / cost.toDouble() * 100.0;
    }
    // The yield as money (four decimals), 0 without cost or when it is beyond the currency range.
    Currency yieldAsCurrency() const
    {
        const std::optional<double> percent = yield();
        if (!percent)
            return Currency();
        try {
            return Currency::fromDouble(*percent);
        } catch (const CwlError &e) {
            // Only an overflow, as from a tiny cost under a large gain, becomes 0; any other error
            // goes on to the caller.
            if (e.number() != VbErr::Overflow)
                throw;
            return Currency();
        }
    }
};

// Formats one number through the array formatter by wrapping it in a 1 by 1 array, indexed from 1:
// 1234.5 becomes 1,234.50.
QString reportText(clsQdcr &qdcr, double dblValue)
{
    QdcrValues value(1, 1);
    value(1, 1) = dblValue;
    QdcrTexts text;
    qdcr.FormatNumberArray(value, text, QStringLiteral("#,##0.00"));
    return text(1, 1);
}

// Adds label, gain and yield as one row of three columns. The yield is printed from the double,
// not from yieldAsCurrency, so the currency range does not turn it into 0 here; without cost its
// cell is empty.
void addFiguresRow(clsQdcr &qdcr, PerformanceRows &rows, const QString &strLabel, const Figures &figures)
{
    const std::optional<double> percent = figures.yield();
    rows.add({strLabel, reportText(qdcr, figures.gain().toDouble()),
              percent ? reportText(qdcr, *percent) + QStringLiteral("%") : QString()});
}

// A group's rows: its heading before its first row, its investments, and unless its figures
// are all 0 its total between blank lines.
class GroupRows {
public:
    // Adds nothing yet: a group that gets neither an investment nor a total leaves no trace in the
    // rows. The rows are held by reference and must outlive the group.
    GroupRows(PerformanceRows &rows, QString strHeading) : m_rows(rows), m_heading(std::move(strHeading)) {}

    void investment(clsQdcr &qdcr, const QString &strName, const Figures &figures)
    {
        ensureHeading();
        addFiguresRow(qdcr, m_rows, strName, figures);
    }
    // To be called once, after the last investment, since the closing blank line ends the group.
    void total(clsQdcr &qdcr, const Figures &figures)
    {
        if (figures.allZero())
            return;
        // The group's figures are summed apart from its investment rows, so they can be nonzero
        // when no row has brought the heading yet.
        ensureHeading();
        m_rows.blank();
        addFiguresRow(qdcr, m_rows, QStringLiteral("Total ") + m_heading, figures);
        m_rows.blank();
    }

private:
    void ensureHeading()
    {
        if (!m_headingAdded)
            m_rows.heading(m_heading);
        m_headingAdded = true;
    }

    PerformanceRows &m_rows;
    QString m_heading;
    bool m_headingAdded = false;
};

// A chart shows the yield alone. A yield of 0 gets no point, and that includes a group without
// cost or with a yield beyond the currency range.
void addChartPoint(QdcrRows &points, const QString &strLabel, const Figures &figures)
{
    const Currency curYield = figures.yieldAsCurrency();
    if (!curYield.isZero())
        points.figure(curYield, strLabel);
}

}  // namespace

namespace {

// The common frame of both members: the figures of all investment accounts, the hand-over of
// rows or points, and the result. build gathers the rows or points and returns the value of
// all the groups, the sum of their values as shown (each holding to the cent), so that the
// total gain is worked out from the figures the rows show.
template <class Build>
Currency buildPerformance(const QdcrInvestmentFigures &sums, QdcrValues &dblChartData, QdcrLabels &strInvestment,
                          QdcrLabels &strGainLoss, QdcrLabels &strYield, bool blnReport, Currency &curTotalYield,
                          QdcrKinds *kinds, Build build)
{
    // Both collections are handed to build, but only the one that matches blnReport is delivered.
    PerformanceRows rows;
    QdcrRows points;
    Figures all;
    all.value = build(rows, points);
    // Return and cost are taken over all investment accounts at once, not added up from the
    // groups, so they are the same whether the caller groups by account or by type.
    all.investmentReturn = sums.ofInvestmentAccounts().investmentReturn;
    all.cost = sums.ofInvestmentAccounts().cost;

    // Each form fills its own outputs and redimensions the others to a single element, so every
    // array has a defined size on return.
    if (blnReport) {
        rows.deliver({&strInvestment, &strGainLoss, &strYield}, kinds);
        dblChartData.redim(1, 1);
    } else {
        points.deliver(dblChartData, strInvestment, kinds);
        strGainLoss.redim(1);
        strYield.redim(1);
    }
    // The overall yield goes out through the parameter and the overall gain through the result;
    // the yield is 0 when there is no cost.
    curTotalYield = all.yieldAsCurrency();
    return all.gain();
}

}  // namespace

// Goes through every investment for every investment account, so one held in two accounts is
// listed under both, each time with that account's figures. A missing database throws before any
// output is changed.
Currency clsQdcr::GetPerformanceByAccountData(db::Database *dbQdf, QdcrValues &dblChartData, QdcrLabels &strInvestment,
                                              QdcrLabels &strGainLoss, QdcrLabels &strYield,
                                              qint32 lngChartOrReportType, Currency &curTotalYield, QdcrKinds *kinds)
{
    // Any other value than the report's is handled as a chart.
    const bool blnReport = lngChartOrReportType == qdfCORTReport;
    if (!dbQdf)
        throw CwlError(qdfENInvalidPara, QStringLiteral("No data file is given."));
    const QdcrInvestmentFigures sums(*dbQdf);

    return buildPerformance(sums, dblChartData, strInvestment, strGainLoss, strYield, blnReport, curTotalYield, kinds,
                            [&](PerformanceRows &rows, QdcrRows &points) {
        Currency allValue;
        std::unique_ptr<db::Recordset> recInvestmentAccount = dbQdf->OpenRecordset(QdcrInvestmentAccountsSql());
        for (; !recInvestmentAccount->AtEOF(); recInvestmentAccount->MoveNext()) {
            const qint32 lngAccountNumber = recInvestmentAccount->Fields(QStringLiteral("AccountNumber")).toLong();
            const QString strAccountName = recInvestmentAccount->Fields(QStringLiteral("AccountName")).toString();
            GroupRows group(rows, strAccountName);

            Figures account;
            std::unique_ptr<db::Recordset> recItem = dbQdf->OpenRecordset(QdcrInvestmentItemsSql());
            for (; !recItem->AtEOF(); recItem->MoveNext()) {
                const qint32 lngItem = recItem->Fields(QStringLiteral("AccountItemNumber")).toLong();
                // Every figure of the investment is its own.
                const std::optional<double> quantity = sums.heldQuantity(lngAccountNumber, lngItem);
                const QdcrInvestmentFigures::Sums itemSums = sums.ofAccountItem(lngAccountNumber, lngItem);
                Figures figures;
                figures.investmentReturn = itemSums.investmentReturn;
                figures.cost = itemSums.cost;
                // An investment that is no longer held stays listed while it has a return or a
                // cost: return 300 and cost 250 with no quantity show a gain of 50. One with none
                // of the three never touched this account.
                if (!quantity && figures.investmentReturn.isZero() && figures.cost.isZero())
                    continue;
                if (quantity)
                    figures.value = QdcrInvestmentFigures::shownValue(*quantity, sums.latestPriceOrZero(lngItem));
                // Adds the values as shown, also for a chart, because the account's yield depends
                // on them.
                account.value += figures.value;
                if (blnReport)
                    group.investment(*this, recItem->Fields(QStringLiteral("AccountItemName")).toString(), figures);
            }
            allValue += account.value;

            // Must be set before the total or the chart point below, which work out gain and yield
            // from all three figures.
            account.investmentReturn = sums.ofAccount(lngAccountNumber).investmentReturn;
            account.cost = sums.ofAccount(lngAccountNumber).cost;
            if (blnReport)
                group.total(*this, account);
            else
                addChartPoint(points, strAccountName + QStringLiteral(" Yield"), account);
        }
        return allValue;
    });
}

// Differs from the grouping by account in that a type's value is asked for directly instead of
// being added up from its investments.
Currency clsQdcr::GetPerformanceByTypeData(db::Database *dbQdf, QdcrValues &dblChartData, QdcrLabels &strInvestment,
                                           QdcrLabels &strGainLoss, QdcrLabels &strYield, qint32 lngChartOrReportType,
                                           Currency &curTotalYield, QdcrKinds *kinds)
{
    const bool blnReport = lngChartOrReportType == qdfCORTReport;
    if (!dbQdf)
        throw CwlError(qdfENInvalidPara, QStringLiteral("No data file is given."));
    const QdcrInvestmentFigures sums(*dbQdf);

    return buildPerformance(sums, dblChartData, strInvestment, strGainLoss, strYield, blnReport, curTotalYield, kinds,
                            [&](PerformanceRows &rows, QdcrRows &points) {
        Currency allValue;
        std::unique_ptr<db::Recordset> recType = dbQdf->OpenRecordset(
            QStringLiteral("SELECT * FROM AccountItemType WHERE BasicAccountType=") + qdcrsql::Str(qdfBATInvestment) +
            QStringLiteral(" ORDER BY AccountItemTypeNumber"));
        for (; !recType->AtEOF(); recType->MoveNext()) {
            const qint32 lngTypeNumber = recType->Fields(QStringLiteral("AccountItemTypeNumber")).toLong();
            const QString strTypeLabel =
                recType->Fields(QStringLiteral("AccountItemTypeName")).toString() + QStringLiteral(" Investment");
            Figures type;
            type.value = sums.shownItemTypeValue(lngTypeNumber);
            allValue += type.value;
            type.investmentReturn = sums.ofItemType(lngTypeNumber).investmentReturn;
            type.cost = sums.ofItemType(lngTypeNumber).cost;

            // The type's own figures are enough for its point, so a chart skips the query for the
            // investments.
            if (!blnReport) {
                addChartPoint(points, strTypeLabel + QStringLiteral(" Yield"), type);
                continue;
            }
            GroupRows group(rows, strTypeLabel);
            // The number as second sort key keeps investments of the same name in a fixed order.
            std::unique_ptr<db::Recordset> recItem = dbQdf->OpenRecordset(
                QStringLiteral("SELECT * FROM AccountItem WHERE AccountItemTypeNumber=") + qdcrsql::Str(lngTypeNumber) +
                QStringLiteral(" ORDER BY AccountItemName,AccountItemNumber"));
            for (; !recItem->AtEOF(); recItem->MoveNext()) {
                const qint32 lngItem = recItem->Fields(QStringLiteral("AccountItemNumber")).toLong();
                // Serves only to tell whether the investment is held at all; the value is worked
                // out separately below.
                const std::optional<double> quantity = sums.quantityInInvestmentAccounts(lngItem);
                Figures figures;
                figures.investmentReturn = sums.ofItem(lngItem).investmentReturn;
                figures.cost = sums.ofItem(lngItem).cost;
                if (!quantity && figures.investmentReturn.isZero() && figures.cost.isZero())
                    continue;
                figures.value = sums.valueInInvestmentAccounts(lngItem);
                group.investment(*this, recItem->Fields(QStringLiteral("AccountItemName")).toString(), figures);
            }
            // Also reached when no investment was listed; the group then adds its heading itself,
            // or nothing if the figures are all 0.
            group.total(*this, type);
        }
        return allValue;
    });
}
