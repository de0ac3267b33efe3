// Cash flow data: the rows of the cash-flow chart and report.
#include "clsqdcr.h"
#include "qdcraccountlabel.h"
#include "qdcrincomeexpenserule.h"
#include "qdcrrows.h"
#include "qdcrsqltext.h"

#include "qdfchartenums.h"
#include "qdfenums.h"
#include "qdferrors.h"

#include <algorithm>
#include <optional>
#include <vector>

namespace {

// One call's rows and the state of the section being written.
class CashFlowWriter {
public:
    CashFlowWriter(clsQdcr &qdcr, db::Database *dbQdf, const QDate &dtmFromDate, const QDate &dtmToDate,
                   qint32 lngChartOrReportType)
        : m_qdcr(qdcr),
          m_db(dbQdf),
          m_form(lngChartOrReportType),
          m_report(lngChartOrReportType == qdfCORTReport),
          m_threshold(lngChartOrReportType == qdfCORTChart ? 0.05 : 0.0),
          // Both category sections and both investment sections from one pass over the range.
          // What an investment account pays into a fund account (a dividend, say) or takes from
          // it is in the investment sections: in the category sections it would count a second
          // time.
          m_flows(qdcr.objQdf(), *dbQdf, dtmFromDate, dtmToDate, QdcrIncomeExpense::InvestmentRows::Apart,
                  {true, true, true})
    {
    }

    Currency CategorySection(bool income);
    Currency InvestmentSection(bool income);

    QdcrRows rows;

private:
    struct Section {
        QString heading;
        bool first = false;    // the income section opens the report: no blank line before it
        bool opened = false;
        bool negateInChart = false;
    };

    // In a report, the section's heading with a blank line after it (and one before it, but for
    // the first section and for a section that only its total opens), once, before its first row.
    void Open(Section &section, bool byTotal = false)
    {
        if (!m_report || section.opened)
            return;
        if (!section.first && !byTotal)
            rows.blank();
        rows.heading(section.heading);
        rows.blank();
        section.opened = true;
    }

    // A row of the section's own figures: expenses are drawn below a chart's axis.
    void AppendAmount(const Section &section, Currency amount, const QString &label)
    {
        rows.figure(section.negateInChart && !m_report ? -amount : amount, label);
    }

    void AppendTotal(Section &section, Currency total, const QString &label)
    {
        if (!m_report || total.isZero())
            return;
        Open(section, true);
        rows.blank();
        rows.figure(total, label);
    }

    clsQdcr &m_qdcr;
    db::Database *m_db;
    qint32 m_form;
    bool m_report;
    double m_threshold;
    QdcrIncomeExpense::RangeFlows m_flows;
};

// Income (or expenses) by category: first the categories of the section's own type, then those
// of the other type (income booked to an expense category, such as a refund, and the reverse),
// then what has no category, then whatever the section's total holds beyond the listed rows.
// The section's total is the sum of its rows as they show (to the cent): an amount paid for
// shares may carry more decimals.
Currency CashFlowWriter::CategorySection(bool income)
{
    Section section;
    section.heading = income ? QStringLiteral("Income") : QStringLiteral("Expenses");
    section.first = income;
    section.negateInChart = !income;
    const QdcrIncomeExpense::CategorySums &sums = income ? m_flows.income() : m_flows.expenses();
    const std::optional<QdcrSubCategoryList> subCategories =
        m_report ? std::optional<QdcrSubCategoryList>(std::in_place, *m_db) : std::nullopt;
    const Currency total = sums.total();
    Currency listed;
    Currency shownTotal;

    const qint32 ownType = income ? qdfCTIncome : qdfCTExpense;
    const qint32 otherType = income ? qdfCTExpense : qdfCTIncome;
    for (qint32 lngCategoryType : {ownType, otherType}) {
        // A chart has no headings: a category of the other type (a refund booked to Food) names
        // its section, else it would stand twice in the legend, once per section.
        const QString inSection = !m_report && lngCategoryType == otherType
                                      ? (income ? QStringLiteral(" (income)") : QStringLiteral(" (expenses)"))
                                      : QString();
        QdcrForEachCategory(*m_db, lngCategoryType, [&](qint32 lngCategoryNumber, const QString &strCategoryName) {
            const Currency a = sums.ofCategory(lngCategoryNumber);
            if (!QdcrPassesShare(a, total, m_threshold))
                return;
            Open(section);
            AppendAmount(section, QdcrShownAmount(a), strCategoryName + inSection);
            listed += a;
            shownTotal += QdcrShownAmount(a);
            if (m_report)
                QdcrAppendSubCategories(*subCategories, lngCategoryNumber,
                                        [&](qint32 lngNumber, bool blnCalcAllUnassigned) {
                                            return blnCalcAllUnassigned ? sums.ofCategoryWithoutSubCategory(lngNumber)
                                                                        : sums.ofSubCategory(lngNumber);
                                        },
                                        rows);
        });
    }

    const Currency unassigned = sums.withoutCategory();
    if (QdcrPassesShare(unassigned, total, m_threshold)) {
        Open(section);
        AppendAmount(section, QdcrShownAmount(unassigned),
                     income ? QStringLiteral("Income - Unassigned") : QStringLiteral("Expenses - Unassigned"));
        listed += unassigned;
        shownTotal += QdcrShownAmount(unassigned);
    }

    if (listed < total) {
        Open(section);
        const Currency rest = QdcrShownAmount(total - listed);
        AppendAmount(section, rest, income ? QStringLiteral("All Other Income") : QStringLiteral("All Other Expenses"));
        shownTotal += rest;
    }

    AppendTotal(section, shownTotal, income ? QStringLiteral("Total Income") : QStringLiteral("Total Expenses"));
    return shownTotal;
}

// The investment flows of each fund account, by name and type. Nothing is folded: in a chart an
// account at or below 5 % of the section is simply not shown.
Currency CashFlowWriter::InvestmentSection(bool income)
{
    Section section;
    section.heading = income ? QStringLiteral("Income from Investment Accounts")
                             : QStringLiteral("Expenses on Investment Accounts");
    section.negateInChart = !income;
    // The section's total is the sum over the same fund accounts (what InvestmentIncomeOfDateRange
    // and InvestmentExpensesOfDateRange answer), each to the cent as its row shows it.
    struct AccountAmount {
        qint32 accountType;
        QString accountName;
        Currency amount;
    };
    std::vector<AccountAmount> amounts;
    Currency total;
    std::unique_ptr<db::Recordset> recAccount =
        m_db->OpenRecordset(QStringLiteral("SELECT * FROM Account WHERE AccountType<>") + qdcrsql::Str(qdfATInvestment) +
                            QStringLiteral(" ORDER BY AccountName,AccountType"));
    for (; !recAccount->AtEOF(); recAccount->MoveNext()) {
        const qint32 lngAccountNumber = recAccount->Fields(QStringLiteral("AccountNumber")).toLong();
        const Currency a = QdcrShownAmount(income ? m_flows.investmentIncomeOf(lngAccountNumber)
                                                  : m_flows.investmentExpensesOf(lngAccountNumber));
        amounts.push_back({recAccount->Fields(QStringLiteral("AccountType")).toLong(),
                           recAccount->Fields(QStringLiteral("AccountName")).toString(), a});
        total += a;
    }
    // A fund account can stand in both investment sections; a chart has no headings, so there
    // each entry names its own section's direction.
    const QString inSection = m_report ? QString()
                              : income ? QStringLiteral(" (from investments)")
                                       : QStringLiteral(" (to investments)");
    // Each account by its name, as the Account Manager lists it; only accounts of one name (of
    // different types) are told apart by their type in a report.
    const auto hasNamesake = [&](const AccountAmount &account) {
        return std::count_if(amounts.begin(), amounts.end(), [&](const AccountAmount &other) {
                   return other.accountName.compare(account.accountName, Qt::CaseInsensitive) == 0;
               }) > 1;
    };
    for (const AccountAmount &account : amounts) {
        if (!QdcrPassesShare(account.amount, total, m_threshold))
            continue;
        Open(section);
        const QString label = hasNamesake(account)
                                  ? QdcrAccountLabel(m_qdcr.objQdf(), account.accountType, account.accountName, m_form)
                                  : account.accountName;
        AppendAmount(section, account.amount, label + inSection);
    }
    recAccount->Close();

    AppendTotal(section, total,
                income ? QStringLiteral("Total Income from Investment Accounts")
                       : QStringLiteral("Total Expenses on Investment Accounts"));
    return total;
}

}  // namespace

Currency clsQdcr::GetCashFlowData(db::Database *dbQdf, const QDate &dtmFromDate, const QDate &dtmToDate,
                                  QdcrValues &dblValues, QdcrLabels &strLabels, qint32 lngChartOrReportType,
                                  QdcrKinds *kinds)
{
    if (!dbQdf)
        throw CwlError(qdfENInvalidPara, QStringLiteral("No data file is given."));
    CashFlowWriter writer(*this, dbQdf, dtmFromDate, dtmToDate, lngChartOrReportType);
    const Currency income = writer.CategorySection(true);
    const Currency expenses = writer.CategorySection(false);
    const Currency investmentIncome = writer.InvestmentSection(true);
    const Currency investmentExpenses = writer.InvestmentSection(false);
    writer.rows.deliver(dblValues, strLabels, kinds);
    return expenses - income + investmentExpenses - investmentIncome;
}
