/*
 * Decides which of two rows of the payees and categories list stands higher. ReadPACSortKeys first
 * turns the grid's rows into keys with the records' names, then ComparePACKeys picks the rule of
 * the list type for two such keys. The rules compare step by step, from section or name down to
 * the record number, so that a tie in names is still settled.
 */
#include "payees/pacorder.h"

#include "payees/pacrecords.h"

#include "db/textcompare.h"
#include "ui/grid.h"

#include <utility>

namespace {

int sign(int value)
{
    return (value > 0) - (value < 0);
}

// The first of the pairs that differs decides.
template <class... Pairs>
int firstDifference(Pairs... pairs)
{
    // The comma fold runs the pairs from left to right and skips the calls once result is not 0,
    // so the order of the arguments is their order of importance.
    int result = 0;
    ((result == 0 ? (result = pairs()) : 0), ...);
    return result;
}

int compareNames(const QString &a, const QString &b)
{
    return sign(db::compareText(a, b));
}

int compareNumbers(qint32 a, qint32 b)
{
    // Subtracting instead could overflow for large numbers of opposite sign.
    return (a > b) - (a < b);
}

// Category rows by section: the expense title, expense rows, the income title, income rows.
int categorySection(qint32 kind)
{
    // An expense subcategory (kind 6, section 1) stands above the income title (kind 1, section 2)
    // whatever their names are.
    switch (kind) {
    case 4: return 0;
    case 5:
    case 6: return 1;
    case 1: return 2;
    case 2:
    case 3: return 3;
    default: return 4;
    }
}

// 0 for a parent row (category, item), 1 for a sub-row.
int level(qint32 listType, qint32 kind)
{
    if (listType == 1)
        return (kind == 3 || kind == 6) ? 1 : 0;
    return kind == 3 ? 1 : 0;
}

int compareUnderParents(qint32 listType, const PACSortKey &a, const PACSortKey &b)
{
    // Category 7 "Food" and its subcategory "Apples" tie on name1 and on parent 7; level 0 against
    // 1 then puts the category on top, before name2 is looked at. If category 9 is also called
    // "Food", the parent number keeps the two groups apart.
    return firstDifference([&] { return compareNames(a.name1, b.name1); },
                           [&] { return compareNumbers(a.parent, b.parent); },
                           [&] { return compareNumbers(level(listType, a.kind), level(listType, b.kind)); },
                           [&] { return compareNames(a.name2, b.name2); },
                           [&] { return compareNumbers(a.number, b.number); });
}

int comparePayees(qint32 viewType, const PACSortKey &a, const PACSortKey &b)
{
    if (viewType < 0 || viewType > 3)
        return 0;
    const bool accountsFirst = viewType == 2;
    const QString &a2 = accountsFirst ? a.name3 : a.name2;
    const QString &b2 = accountsFirst ? b.name3 : b.name2;
    const QString &a3 = accountsFirst ? a.name2 : a.name3;
    const QString &b3 = accountsFirst ? b.name2 : b.name3;
    return firstDifference([&] { return compareNames(a.name1, b.name1); },
                           [&] { return compareNames(a2, b2); }, [&] { return compareNames(a3, b3); },
                           [&] { return compareNumbers(a.number, b.number); });
}

int compareCategories(qint32 viewType, const PACSortKey &a, const PACSortKey &b)
{
    if (viewType < 0 || viewType > 1)
        return 0;
    const int section = compareNumbers(categorySection(a.kind), categorySection(b.kind));
    if (section != 0)
        return section;
    if (a.kind == 1 || a.kind == 4)  // the two rows are the same title row
        return compareNumbers(a.number, b.number);
    return compareUnderParents(1, a, b);
}

int compareClassification(qint32 viewType, const PACSortKey &a, const PACSortKey &b)
{
    if (viewType < 0 || viewType > 1)
        return 0;
    const int own = compareNumbers(a.kind == 1 ? 0 : 1, b.kind == 1 ? 0 : 1);
    if (own != 0)
        return own;
    if (a.kind == 1)
        return compareNumbers(a.number, b.number);
    return compareUnderParents(2, a, b);
}

}  // namespace

int ComparePACKeys(qint32 lngListType, qint32 lngViewType, const PACSortKey &a, const PACSortKey &b)
{
    switch (lngListType) {
    case 0: return comparePayees(lngViewType, a, b);
    case 1: return compareCategories(lngViewType, a, b);
    case 2:
    case 3: return compareClassification(lngViewType, a, b);
    default: return 0;
    }
}

std::vector<PACSortKey> ReadPACSortKeys(db::Database &dbQdf, qint32 lngListType, const Grid *grid)
{
    const PACRecords records = PACRecords::read(dbQdf, lngListType);
    // One entry per grid row, fixed rows included, so a row index can be used directly; the fixed
    // rows keep empty keys.
    std::vector<PACSortKey> keys(static_cast<size_t>(grid->Rows()));
    // The last column of the grid holds the row's kind as text.
    const int kindCol = grid->Cols() - 1;
    for (int row = grid->FixedRows(); row < grid->Rows(); ++row) {
        PACSortKey &key = keys[static_cast<size_t>(row)];
        key.number = grid->RowData(row);
        key.kind = grid->TextMatrix(row, kindCol).toInt();
        key.parent = key.number;
        if (lngListType == 0) {
            const PACPayeeRecord payee = records.payees.value(key.number);
            key.name1 = payee.name;
            key.name2 = payee.phone;
            key.name3 = payee.accounts;
        } else if (lngListType == 1) {
            // Title rows (kinds 1 and 4) get no names; their section places them.
            if (key.kind == 2 || key.kind == 5) {
                key.name1 = records.categories.value(key.number).name;
            } else if (key.kind == 3 || key.kind == 6) {
                const PACSubRecord sub = records.subCategories.value(key.number);
                key.parent = sub.parent;
                // Looked up through the parent's number, so a renamed category takes its
                // subcategories along to its new place.
                key.name1 = records.categories.value(sub.parent).name;
                key.name2 = sub.name;
            }
        } else if (lngListType == 2 || lngListType == 3) {
            if (key.kind == 2) {
                key.name1 = records.items.value(key.number).name;
            } else if (key.kind == 3) {
                const PACSubRecord sub = records.subItems.value(key.number);
                key.parent = sub.parent;
                key.name1 = records.items.value(sub.parent).name;
                key.name2 = sub.name;
            }
        }
    }
    return keys;
}
