// Income versus spending: what came in by category set against what went out by category.
#include "clsqdcr.h"

#include "qdcrrows.h"
#include "qdfchartenums.h"
#include "qdfenums.h"
#include "qdferrors.h"

namespace {

struct Section {
    Currency (clsQdcr::*rangeTotal)(db::Database *, const QDate &, const QDate &);
    Currency (clsQdcr::*categoryTotal)(db::Database *, const QDate &, const QDate &, qint32, bool, QDate *, QDate *);
    Currency (clsQdcr::*subCategoryTotal)(db::Database *, const QDate &, const QDate &, qint32, bool, QDate *,
                                          QDate *);
    qint32 ownType;
    qint32 otherType;
    bool expenses;
    const char *unassignedLabel;
    const char *remainderLabel;
    const char *totalLabel;
};

const Section kIncomeSection = {&clsQdcr::TotalIncome,
                                &clsQdcr::TotalIncomeOfCategory,
                                &clsQdcr::TotalIncomeOfSubCategory,
                                qdfCTIncome,
                                qdfCTExpense,
                                false,
                                "Income - Unassigned",
                                "All Other Income",
                                "Total Income"};
const Section kExpenseSection = {&clsQdcr::TotalExpenses,
                                 &clsQdcr::TotalExpensesOfCategory,
                                 &clsQdcr::TotalExpensesOfSubCategory,
                                 qdfCTExpense,
                                 qdfCTIncome,
                                 true,
                                 "Expenses - Unassigned",
                                 "All Other Expenses",
                                 "Total Expenses"};

class IncomeVsSpending {
public:
    IncomeVsSpending(clsQdcr &cr, db::Database &dbQdf, const QDate &dtmFromDate, const QDate &dtmToDate,
                     qint32 lngChartOrReportType)
        : m_cr(cr), m_db(dbQdf), m_from(dtmFromDate), m_to(dtmToDate),
          m_report(lngChartOrReportType == qdfCORTReport),
          m_threshold(lngChartOrReportType == qdfCORTChart ? 0.05 : 0.0)
    {
    }

    // Adds the section's entries and returns its total.
    Currency section(const Section &s)
    {
        const Currency total = (m_cr.*s.rangeTotal)(&m_db, m_from, m_to);
        Currency listed;
        bool titled = false;
        // A chart shows spending below the axis.
        const auto shown = [&](Currency amount) { return s.expenses && !m_report ? -amount : amount; };
        const auto subTotal = [&](qint32 number, bool unassigned) {
            return (m_cr.*s.subCategoryTotal)(&m_db, m_from, m_to, number, unassigned, nullptr, nullptr);
        };

        for (const qint32 categoryType : {s.ownType, s.otherType}) {
            bool separated = false;
            QdcrForEachCategory(m_db, categoryType, [&](qint32 category, const QString &name) {
                const Currency amount = (m_cr.*s.categoryTotal)(&m_db, m_from, m_to, category, false, nullptr, nullptr);
                if (!QdcrPassesShare(amount, total, m_threshold))
                    return;
                if (m_report && categoryType == s.ownType && !titled) {
                    if (s.expenses) {
                        m_rows.blank();
                        m_rows.heading(QStringLiteral("Expenses"));
                    } else {
                        m_rows.heading(QStringLiteral("Income"));
                    }
                    titled = true;
                }
                if (m_report && !separated) {
                    m_rows.blank();
                    separated = true;
                }
                m_rows.figure(shown(amount), name);
                listed += amount;
                if (m_report)
                    QdcrAppendSubCategories(m_db, category, subTotal, m_rows);
            });
        }

        bool separated = false;
        const Currency unassigned = (m_cr.*s.categoryTotal)(&m_db, m_from, m_to, 0, true, nullptr, nullptr);
        if (QdcrPassesShare(unassigned, total, m_threshold)) {
            if (m_report) {
                m_rows.blank();
                separated = true;
            }
            m_rows.figure(shown(unassigned), QString::fromLatin1(s.unassignedLabel));
            listed += unassigned;
        }
        if (listed < total) {
            if (m_report && !separated)
                m_rows.blank();
            m_rows.figure(shown(total - listed), QString::fromLatin1(s.remainderLabel));
        }
        if (m_report && !total.isZero()) {
            m_rows.blank();
            m_rows.figure(total, QString::fromLatin1(s.totalLabel));
        }
        return total;
    }

    const QdcrRows &rows() const { return m_rows; }

private:
    clsQdcr &m_cr;
    db::Database &m_db;
    QDate m_from, m_to;
    bool m_report;
    double m_threshold;
    QdcrRows m_rows;
};

}  // namespace

Currency clsQdcr::GetIncomeVsExpensesData(db::Database *dbQdf, const QDate &dtmFromDate, const QDate &dtmToDate,
                                          QdcrValues &dblValues, QdcrLabels &strLabels,
                                          qint32 lngChartOrReportType, QdcrKinds *kinds)
{
    if (!dbQdf)
        throw CwlError(qdfENInvalidPara, QStringLiteral("No data file is given."));
    IncomeVsSpending builder(*this, *dbQdf, dtmFromDate, dtmToDate, lngChartOrReportType);
    const Currency income = builder.section(kIncomeSection);
    const Currency expenses = builder.section(kExpenseSection);
    builder.rows().deliver(dblValues, strLabels, kinds);
    return expenses - income;
}
