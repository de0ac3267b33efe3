/*
 * Builds the entries of a category field from the Category table, or rebuilds some of them in
 * place. FillCategoryCombo opens a refill of the field, wraps the field in a CategoryList, then
 * redoes the reserved entries, the part that comes first and the part that comes second, as far as
 * the fill choice asks. The title texts are the only borders between the parts, so a rebuild must
 * be given the texts the list was built with. While entries come and go, CategoryList tracks the
 * position of the one with the wanted number, and the selection is made from it at the end.
 */
#include "register/categorypicklist.h"

#include "register/picklistfillers.h"
#include "register/picklistfillers_refill.h"

#include "shell/globals.h"

#include "clsqdf.h"
#include "ui/picklist.h"

#include <optional>

namespace {

using PickListRefill::runStep;

// The list being rebuilt, with the entry that matched the number to select followed through the
// insertions and removals around it.
class CategoryList {
public:
    CategoryList(PickList *field, bool select, qint32 number) : m_field(field), m_select(select), m_number(number) {}

    int count() const { return m_field->ListCount(); }
    QString text(int index) const { return m_field->List(index); }
    int find(const QString &text) const
    {
        // An empty title (its row missing) names no part.
        return text.isEmpty() ? -1 : m_field->findExact(text);
    }

    void insert(int index, const QString &text, qint32 number, bool mayMatch)
    {
        PickListRefill::addEntry(m_field, text, number, index);
        const int at = m_field->NewIndex();
        // An entry put at or above the match pushes it down: with the match at 5, an insertion at
        // 2 moves it to 6. A match already held is kept, so the first entry with the number wins
        // if the number turns up again.
        if (m_match && *m_match >= at)
            ++*m_match;
        if (mayMatch && !m_match && m_select && number == m_number)
            m_match = at;
    }

    void remove(int index)
    {
        m_field->RemoveItem(index);
        // A removal above the match pulls it up by one. Removing the matched entry itself forgets
        // it, so a later insertion of the same number can match again.
        if (m_match) {
            if (*m_match == index)
                m_match.reset();
            else if (*m_match > index)
                --*m_match;
        }
    }

    std::optional<int> match() const { return m_match; }

private:
    PickList *m_field;
    bool m_select;
    qint32 m_number;
    std::optional<int> m_match;
};

struct CategoryRow {
    QString name;
    qint32 number;
    qint32 attr;
};

std::vector<CategoryRow> readCategories(const QString &sql, const db::Params &params)
{
    // All rows are read and the query is closed before the caller changes the list. The SQL must
    // yield CategoryName, CategoryNumber and CategoryAttr.
    std::vector<CategoryRow> rows;
    std::unique_ptr<db::Recordset> query = PickListRefill::openDatabase().OpenRecordset(sql, params);
    while (!query->AtEOF()) {
        rows.push_back({query->Fields(QStringLiteral("CategoryName")).toString(),
                        query->Fields(QStringLiteral("CategoryNumber")).toLong(),
                        query->Fields(QStringLiteral("CategoryAttr")).toLong()});
        query->MoveNext();
    }
    query->Close();
    return rows;
}

bool isTrue(const Variant &value)
{
    // A Null or a number other than 0 does not count as true.
    return value.type() == VarType::Boolean && value.toBool();
}

// The reserved entries the account may use go at the top, in number order; old ones go first.
void rebuildReservedEntries(CategoryList &list, const QString &expenseTitle, const QString &incomeTitle,
                            qint32 lngBasicAccountType, bool blnSplitWork)
{
    runStep([&] {
        // Stops at whichever title comes first; a list with neither title is emptied.
        while (list.count() > 0 && list.text(0) != expenseTitle && list.text(0) != incomeTitle)
            list.remove(0);
    });
    runStep([&] {
        // Advances only for entries that are shown, so they fill places 0, 1, 2 without gaps,
        // above the parts that stayed.
        int at = 0;
        const std::vector<CategoryRow> rows =
            readCategories(QStringLiteral("SELECT * FROM Category WHERE CategoryType=? ORDER BY CategoryNumber"),
                           {Variant::fromLong(qdfCTReserved)});
        for (const CategoryRow &row : rows) {
            if (!isTrue(Qdf().GetCategoryInfo(qdfCategoryIfShow, row.attr, lngBasicAccountType, blnSplitWork)))
                continue;
            list.insert(at++, row.name, row.number, true);
        }
    });
}

struct Part {
    qint32 kind;        // qdfCTExpense or qdfCTIncome
    QString title;      // its own title text
    QString otherTitle;
    qint32 titleAttr;   // the attribute of its title row
};

void rebuildPart(CategoryList &list, const Part &part, bool comesFirst, bool commonOnly)
{
    // The old part: from its title up to the other part's title or the end.
    runStep([&] {
        const int start = list.find(part.title);
        if (start < 0)
            return;
        // start stays put, since each removal moves the next entry up into its place.
        while (start < list.count() && list.text(start) != part.otherTitle)
            list.remove(start);
    });

    // The second part goes at the end. The first goes right above the other title: if that title
    // is at 2, the new title lands at 2, the categories at 3, 4 and on, and the other part moves
    // down behind them.
    int at = list.count();
    if (comesFirst) {
        const int other = list.find(part.otherTitle);
        if (other >= 0)
            at = other;
    }

    runStep([&] {
        QString sql = QStringLiteral("SELECT * FROM Category WHERE CategoryType=?");
        db::Params params{Variant::fromLong(part.kind)};
        if (commonOnly) {
            sql += QStringLiteral(" AND CategoryAttr=?");
            params.push_back(Variant::fromLong(qdfCACommon));
        }
        sql += QStringLiteral(" ORDER BY CategoryName");
        const std::vector<CategoryRow> rows = readCategories(sql, params);
        if (rows.empty())
            return;   // a part without categories has no title either
        runStep([&] {
            const std::vector<CategoryRow> titles = readCategories(
                QStringLiteral("SELECT * FROM Category WHERE CategoryAttr=? ORDER BY CategoryNumber"),
                {Variant::fromLong(part.titleAttr)});
            // A title is inserted without taking part in the match, even if its number is the
            // wanted one.
            if (!titles.empty())
                list.insert(at++, titles.front().name, titles.front().number, false);
        });
        for (const CategoryRow &row : rows)
            list.insert(at++, row.name, row.number, true);
    });
}

}  // namespace

void FillCategoryCombo(PickList *cboCategory, qint32 lngFillChoice, qint32 lngBasicAccountType, bool blnSplitWork,
                       bool blnSelect, qint32 lngCategoryNumber, qint32 lngSubListChoice, PickList *cboSubCategory,
                       bool blnShortTitle, bool blnExpenseFirst)
{
    if (!cboCategory)
        return;
    const QString expenseTitle = blnShortTitle ? strReservedExpenseShortTitle : strReservedExpenseTitle;
    const QString incomeTitle = blnShortTitle ? strReservedIncomeShortTitle : strReservedIncomeTitle;

    PickListRefill::Refill refill(cboCategory, blnSelect, lngCategoryNumber, PickListRefill::DropTypedText,
                                  (lngFillChoice & cfcEmptyFirst) != 0);
    CategoryList list(cboCategory, refill.selectFlag(), refill.number());

    if (lngFillChoice & cfcReserved)
        rebuildReservedEntries(list, expenseTitle, incomeTitle, lngBasicAccountType, blnSplitWork);

    const Part expense{qdfCTExpense, expenseTitle, incomeTitle,
                       blnShortTitle ? qint32(qdfCAReservedExpenseShortTitle) : qint32(qdfCAReservedExpenseTitle)};
    const Part income{qdfCTIncome, incomeTitle, expenseTitle,
                      blnShortTitle ? qint32(qdfCAReservedIncomeShortTitle) : qint32(qdfCAReservedIncomeTitle)};
    // When only one part is rebuilt, the flag must agree with the order already in the list: a
    // part treated as second is taken out and put back at the end, wherever it stood.
    const Part &first = blnExpenseFirst ? expense : income;
    const Part &second = blnExpenseFirst ? income : expense;
    const bool commonOnly = (lngFillChoice & cfcCommonOnly) != 0;
    auto wanted = [&](const Part &part) {
        return (lngFillChoice & (part.kind == qdfCTExpense ? cfcExpense : cfcIncome)) != 0;
    };
    if (wanted(first))
        rebuildPart(list, first, true, commonOnly);
    if (wanted(second))
        rebuildPart(list, second, false, commonOnly);

    runStep([&] {
        // There is also no match when the wanted entry lies in a part that was not rebuilt; the
        // refill then does the reselecting.
        if (list.match())
            PickListRefill::selectEntry(cboCategory, *list.match());
        else if (refill.selectFlag())
            refill.reselect();
        // Without a number to select nothing was selected on entry, and new entries come in
        // unselected.
    });
    refill.setAcceptedText();

    // Comes last because the sub-categories are filled from the category field as it now stands.
    if (cboSubCategory && (lngSubListChoice == 0 || lngSubListChoice == 1))
        FillSubCategoryCombo(cboSubCategory, cboCategory, lngBasicAccountType, false, 0);
}
