// The entries a row builder gathers before it hands them over as dblValues, strLabels and their
// kinds, and the category walks that the category builders share. The caller's arrays are
// written only when the build has succeeded, so a failed build never leaves half a report.
#pragma once

#include "qdcrarrays.h"

#include "db/database.h"
#include "variant/currency.h"

#include <QString>
#include <array>
#include <cstddef>
#include <functional>
#include <unordered_map>
#include <vector>

class QdcrRows {
public:
    void figure(Currency amount, const QString &label);
    // A heading prints its label alone; readers know it by the value -1 as well as by its kind.
    void heading(const QString &label);
    void blank();
    // The payee builders' spacer: an empty line whose value has always been 0, not -1.
    void spacer();
    bool isEmpty() const { return m_rows.empty(); }

    // Re-creates the arrays with exactly the entries gathered. A builder that gathered none has
    // nothing to show: that raises 9, as reading an entry of an empty array would.
    void deliver(QdcrValues &dblValues, QdcrLabels &strLabels, QdcrKinds *kinds = nullptr) const;

private:
    struct Row {
        double value;
        QString label;
        QdcrEntryKind kind;
    };
    std::vector<Row> m_rows;
};

// An amount as the reports write it: to the cent, halves away from zero. Amounts worked out
// from quantities and prices carry more decimals; a total that adds them as shown reads as the
// sum of the figures above it.
Currency QdcrShownAmount(Currency amount);

// Whether a category's amount earns an entry of its own: its share of the section's total above
// the threshold, or, when the total is 0, any amount at all.
bool QdcrPassesShare(Currency amount, Currency total, double threshold);

// The categories of one CategoryType in name order, as (number, name).
void QdcrForEachCategory(db::Database &dbQdf, qint32 categoryType,
                         const std::function<void(qint32, const QString &)> &visit);

// The sub-categories of a category in name order, as (number, name); false when it has none.
bool QdcrForEachSubCategory(db::Database &dbQdf, qint32 category,
                            const std::function<void(qint32, const QString &)> &visit);

// Every category's sub-categories in name order, read once, for a report that lists many
// categories.
class QdcrSubCategoryList {
public:
    explicit QdcrSubCategoryList(db::Database &dbQdf);
    struct Entry {
        qint32 number;
        QString name;
    };
    // The category's sub-categories in name order; empty when it has none.
    const std::vector<Entry> &of(qint32 category) const;

private:
    std::unordered_map<qint32, std::vector<Entry>> m_byCategory;
};

// Appends one row to a table kept as N text columns of equal length.
template <std::size_t N>
void QdcrAppendTextRow(const std::array<QdcrLabels *, N> &columns, const std::array<QString, N> &cells)
{
    const int row = columns[0]->upperBound() + 1;
    for (std::size_t c = 0; c < N; ++c) {
        columns[c]->redimPreserve(row);
        (*columns[c])(row) = cells[c];
    }
}

// Under a listed category in a report: one entry per sub-category with an amount, then the
// category's amount without a sub-category; a category without sub-categories gets neither.
// subTotal(number, unassigned) is the section's sub-category total.
void QdcrAppendSubCategories(db::Database &dbQdf, qint32 category,
                             const std::function<Currency(qint32, bool)> &subTotal, QdcrRows &rows);
void QdcrAppendSubCategories(const QdcrSubCategoryList &subCategories, qint32 category,
                             const std::function<Currency(qint32, bool)> &subTotal, QdcrRows &rows);
