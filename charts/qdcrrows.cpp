// Entries of the row builders and the category walks they share.
#include "qdcrrows.h"

#include "db/forwardreader.h"
#include "db/recordset.h"
#include "variant/cwlerror.h"

namespace {
// The indent is part of the label text itself, so it travels with the label through the arrays and
// is measured and printed with it.
const QString kIndent = QStringLiteral("    ");
}

void QdcrRows::figure(Currency amount, const QString &label)
{
    m_rows.push_back({amount.toDouble(), label, QdcrEntryKind::Figure});
}

void QdcrRows::heading(const QString &label)
{
    m_rows.push_back({-1.0, label, QdcrEntryKind::Heading});
}

void QdcrRows::blank()
{
    m_rows.push_back({-1.0, QString(), QdcrEntryKind::Blank});
}

// Its kind is the same as that of blank(), so code that goes by the kind treats both alike; only
// the value tells them apart.
void QdcrRows::spacer()
{
    m_rows.push_back({0.0, QString(), QdcrEntryKind::Blank});
}

void QdcrRows::deliver(QdcrValues &dblValues, QdcrLabels &strLabels, QdcrKinds *kinds) const
{
    // This check stands before the first redim: raised any later, the error would leave the
    // caller's arrays already emptied or resized.
    if (m_rows.empty())
        throw CwlError(VbErr::SubscriptOutOfRange, QStringLiteral("Subscript out of range"));
    const int count = static_cast<int>(m_rows.size());
    dblValues.redim(1, count);
    strLabels.redim(count);
    if (kinds)
        kinds->redim(count);
    // The arrays count from 1 and the vector from 0, so entry 1 is m_rows[0]. All values lie in
    // row 1 of dblValues, one column to an entry.
    for (int i = 1; i <= count; ++i) {
        const Row &row = m_rows[static_cast<std::size_t>(i - 1)];
        dblValues(1, i) = row.value;
        strLabels(i) = row.label;
        if (kinds)
            (*kinds)(i) = row.kind;
    }
}

Currency QdcrShownAmount(Currency amount)
{
    return amount.roundedAsShown(2);
}

bool QdcrPassesShare(Currency amount, Currency total, double threshold)
{
    // Without this case a section whose amounts cancel out, such as 50 and -50, would divide by
    // zero; here both of them pass.
    if (total.isZero())
        return !amount.isZero();
    // The comparison is strict: 25 of 100 against a threshold of 0.25 does not pass. The share is
    // signed, so -30 of -100 counts as 0.3, while an amount of the opposite sign to its total
    // gives a negative share.
    return amount.toDouble() / total.toDouble() > threshold;
}

void QdcrForEachCategory(db::Database &dbQdf, qint32 categoryType,
                         const std::function<void(qint32, const QString &)> &visit)
{
    std::unique_ptr<db::Recordset> categories = dbQdf.OpenRecordset(
        QStringLiteral("SELECT CategoryNumber, CategoryName FROM Category WHERE CategoryType=? ORDER BY CategoryName"),
        {Variant::fromLong(categoryType)});
    // The visitor runs while this recordset is still open, once for each category in turn.
    for (; !categories->AtEOF(); categories->MoveNext())
        visit(categories->Fields(QStringLiteral("CategoryNumber")).toLong(),
              categories->Fields(QStringLiteral("CategoryName")).toString());
}

bool QdcrForEachSubCategory(db::Database &dbQdf, qint32 category,
                            const std::function<void(qint32, const QString &)> &visit)
{
    std::unique_ptr<db::Recordset> subCategories = dbQdf.OpenRecordset(
        QStringLiteral("SELECT SubCategoryNumber, SubCategoryName FROM SubCategory WHERE CategoryNumber=? "
                       "ORDER BY SubCategoryName"),
        {Variant::fromLong(category)});
    // The answer has to be taken before the loop, because after it the recordset stands at its end
    // whether or not there were rows.
    if (subCategories->AtEOF())
        return false;
    for (; !subCategories->AtEOF(); subCategories->MoveNext())
        visit(subCategories->Fields(QStringLiteral("SubCategoryNumber")).toLong(),
              subCategories->Fields(QStringLiteral("SubCategoryName")).toString());
    return true;
}

QdcrSubCategoryList::QdcrSubCategoryList(db::Database &dbQdf)
{
    // The same order as one category's walk: the names under the file's own collation, which
    // no two sub-categories of a category share.
    db::ForwardReader rows(dbQdf, QStringLiteral("SELECT CategoryNumber, SubCategoryNumber, SubCategoryName "
                                                 "FROM SubCategory ORDER BY CategoryNumber, SubCategoryName"));
    // Rows arrive sorted by name within their category, so appending them keeps each list in name
    // order without a sort.
    while (rows.Next())
        m_byCategory[static_cast<qint32>(rows.Integer(0))].push_back(
            {static_cast<qint32>(rows.Integer(1)), rows.Text(2)});
}

const std::vector<QdcrSubCategoryList::Entry> &QdcrSubCategoryList::of(qint32 category) const
{
    // The empty list is static because a reference to it is returned and must outlive the call.
    static const std::vector<Entry> none;
    const auto found = m_byCategory.find(category);
    return found == m_byCategory.end() ? none : found->second;
}

namespace {

// Both overloads below share this body: walk calls the visitor for each sub-category and returns
// whether there were any, so the source of the names can differ while the entries come out the
// same.
template <class Walk>
void appendSubCategories(Walk walk, qint32 category, const std::function<Currency(qint32, bool)> &subTotal,
                         QdcrRows &rows)
{
    // The result says whether sub-categories exist, not whether one earned an entry. If all of
    // them come to 0 and 50 is unassigned, the unassigned entry still appears, alone.
    const bool hasSubCategories = walk([&](qint32 number, const QString &name) {
        const Currency amount = subTotal(number, false);
        if (!amount.isZero())
            rows.figure(amount, kIndent + name);
    });
    if (!hasSubCategories)
        return;
    // With true as the second argument, the number passed is the category's own and not a
    // sub-category's.
    const Currency rest = subTotal(category, true);
    if (!rest.isZero())
        rows.figure(rest, kIndent + QStringLiteral("Unassigned Subcategory"));
}

}  // namespace

// Runs a query for the category on each call, whereas the overload below looks it up in a list
// already read.
void QdcrAppendSubCategories(db::Database &dbQdf, qint32 category,
                             const std::function<Currency(qint32, bool)> &subTotal, QdcrRows &rows)
{
    appendSubCategories(
        [&](const std::function<void(qint32, const QString &)> &visit) {
            return QdcrForEachSubCategory(dbQdf, category, visit);
        },
        category, subTotal, rows);
}

void QdcrAppendSubCategories(const QdcrSubCategoryList &subCategories, qint32 category,
                             const std::function<Currency(qint32, bool)> &subTotal, QdcrRows &rows)
{
    appendSubCategories(
        [&](const std::function<void(qint32, const QString &)> &visit) {
            const std::vector<QdcrSubCategoryList::Entry> &entries = subCategories.of(category);
            for (const QdcrSubCategoryList::Entry &entry : entries)
                visit(entry.number, entry.name);
            return !entries.empty();
        },
        category, subTotal, rows);
}
