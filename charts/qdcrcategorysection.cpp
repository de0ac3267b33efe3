// The category section shared by the breakdowns and income against spending.
#include "qdcrcategorysection.h"

#include "qdfenums.h"

#include <optional>

const QdcrCategoryFlow &QdcrExpenseFlow()
{
    static const QdcrCategoryFlow flow = {QdcrIncomeExpense::Flow::Expenses,
                                          qdfCTExpense,
                                          qdfCTIncome,
                                          "Expenses - Unassigned",
                                          "All Other Expenses"};
    return flow;
}

const QdcrCategoryFlow &QdcrIncomeFlow()
{
    static const QdcrCategoryFlow flow = {QdcrIncomeExpense::Flow::Income,
                                          qdfCTIncome,
                                          qdfCTExpense,
                                          "Income - Unassigned",
                                          "All Other Income"};
    return flow;
}

Currency QdcrAppendCategorySection(db::Database &dbQdf, const QdcrCategoryFlow &flow,
                                   const QdcrIncomeExpense::CategorySums &sums, const QdcrSectionLayout &layout,
                                   QdcrRows &rows)
{
    // Built for a report only; a chart leaves it empty, and the one place that dereferences it is
    // behind layout.report.
    const std::optional<QdcrSubCategoryList> subCategories =
        layout.report ? std::optional<QdcrSubCategoryList>(std::in_place, dbQdf) : std::nullopt;
    const Currency total = sums.total();
    Currency listed;
    // The sign is turned only as a category, unassigned or remainder figure is written. The share
    // tests and the listed sum use the amounts as booked, so negated does not change which entries
    // appear.
    const auto shown = [&](Currency amount) { return layout.negated ? -amount : amount; };
    // With unassigned set, number is a category and the result is its part without a sub-category;
    // otherwise number is the sub-category itself.
    const auto subTotal = [&](qint32 number, bool unassigned) {
        return unassigned ? sums.ofCategoryWithoutSubCategory(number) : sums.ofSubCategory(number);
    };

    for (const qint32 categoryType : {flow.ownType, flow.otherType}) {
        bool first = true;
        QdcrForEachCategory(dbQdf, categoryType, [&](qint32 category, const QString &name) {
            const Currency amount = sums.ofCategory(category);
            // A category that fails the share is not added to listed, so its amount ends up in the
            // remainder line.
            if (!QdcrPassesShare(amount, total, layout.threshold))
                return;
            // Runs before the figure is added, so that whatever the callback appends stands above
            // it. A type without a passing category never triggers it.
            if (first && layout.report && layout.firstOfType)
                layout.firstOfType(categoryType);
            first = false;
            rows.figure(shown(amount), name);
            listed += amount;
            // Sub-category amounts stay out of listed, because the category's amount already
            // contains them.
            if (layout.report)
                QdcrAppendSubCategories(*subCategories, category, subTotal, rows);
        });
    }

    bool separated = false;
    const Currency unassigned = sums.withoutCategory();
    if (QdcrPassesShare(unassigned, total, layout.threshold)) {
        if (layout.report) {
            rows.blank();
            separated = true;
        }
        rows.figure(shown(unassigned), QString::fromLatin1(flow.unassignedLabel));
        listed += unassigned;
    }
    // What the listed entries leave of the total, when they leave anything.
    if (listed < total) {
        // The unassigned and remainder lines share one blank line above them.
        if (layout.report && !separated)
            rows.blank();
        rows.figure(shown(total - listed), QString::fromLatin1(flow.remainderLabel));
    }
    return total;
}
