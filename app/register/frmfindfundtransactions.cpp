/*
 * Turns choices on the category, payee and number pages into SQL terms for a search over fund
 * transactions. The constructor builds the fields first, then fills the category and payee lists,
 * and calls finishLoading last. Category entries sit in two parallel lists, a visible one with
 * text and number and a hidden one with the row kind. BuildSearchCondition reads both at the same
 * index, because the number alone does not tell a category from a sub-category.
 */
#include "register/frmfindfundtransactions.h"

#include "shell/globals.h"
#include "register/picklistfillers.h"

#include "db/recordset.h"
#include "qdfenums.h"
#include "ui/picklist.h"

#include <QLineEdit>
#include <QRadioButton>

#include <exception>

frmFindFundTransactions::frmFindFundTransactions(QWidget *owner)
    : FindDialog(FindKind::Fund,
                 {QStringLiteral("Categories"), QStringLiteral("Date"), QStringLiteral("Payee"),
                  QStringLiteral("Number"), QStringLiteral("Comment")},
                 1, owner)
{
    m_cboCategories = new PickList(PickList::Style::DropDownList);
    // The first argument is the page's place in the title list given to FindDialog, counted from
    // 0. Moving a title means changing these numbers too, and the 1 passed above, which matches
    // the place of Date.
    QWidget *categories = optionPage(0, m_optAllCategories, QStringLiteral("&All categories"), m_optCategoryIs,
                                     QStringLiteral("Category &is"), m_cboCategories);
    // The row kind of each entry, kept beside the list and never shown.
    m_cboCategoriesRowType = new PickList(PickList::Style::DropDownList, categories);
    PlaceInTwips(m_cboCategoriesRowType, 5100, 360, 390, 315);
    m_cboCategoriesRowType->hide();

    m_cboPayees = new PickList(PickList::Style::DropDownList);
    optionPage(2, m_optAllPayees, QStringLiteral("&All payees"), m_optPayeeIs, QStringLiteral("Payee &is"),
               m_cboPayees);
    m_txtNumber = new QLineEdit;
    optionPage(3, m_optNumberNoLimit, QStringLiteral("A&ny number"), m_optNumberIs, QStringLiteral("Number &is"),
               m_txtNumber);
    buildCommentPage(4);

    // Both category lists must exist by now, since filling clears and extends them together.
    FillCategoryList();
    FillPayeeCombo(m_cboPayees, false, 0);
    if (m_cboPayees->ListCount() > 0)
        m_cboPayees->setListIndex(0);
    finishLoading();
}

// Adds one entry to both lists in the same step. They are later read with one shared index, so an
// entry added to only one of them would give the entries after it the wrong row kind.
void frmFindFundTransactions::addCategoryEntry(const QString &text, qint32 lngNumber, qint32 lngRowType)
{
    m_cboCategories->AddItem(text);
    m_cboCategories->setItemData(m_cboCategories->NewIndex(), lngNumber);
    m_cboCategoriesRowType->AddItem(QString::number(lngRowType));
}

// Row kinds count up from lngFirstRowType: the title takes it, categories take one more and
// sub-categories two more. A first kind of 4 thus gives 4, 5 and 6, and a first kind of 1 gives 1,
// 2 and 3.
void frmFindFundTransactions::addCategoryBlock(qint32 lngCategoryType, qint32 lngTitleAttr, qint32 lngFirstRowType)
{
    std::unique_ptr<db::Recordset> categories = gdbQdf->OpenRecordset(
        QStringLiteral("SELECT * FROM Category WHERE CategoryType=? ORDER BY CategoryName"),
        {Variant::fromLong(lngCategoryType)});
    if (categories->AtEOF())
        return;
    std::unique_ptr<db::Recordset> title = gdbQdf->OpenRecordset(
        QStringLiteral("SELECT * FROM Category WHERE CategoryAttr=?"), {Variant::fromLong(lngTitleAttr)});
    // A title row that is not found costs only the title; the categories are listed all the same.
    if (!title->AtEOF())
        addCategoryEntry(title->Fields(QStringLiteral("CategoryName")).toString(),
                         title->Fields(QStringLiteral("CategoryNumber")).toLong(), lngFirstRowType);
    for (; !categories->AtEOF(); categories->MoveNext()) {
        const qint32 category = categories->Fields(QStringLiteral("CategoryNumber")).toLong();
        addCategoryEntry(categories->Fields(QStringLiteral("CategoryName")).toString(), category,
                         lngFirstRowType + 1);
        std::unique_ptr<db::Recordset> subs = gdbQdf->OpenRecordset(
            QStringLiteral("SELECT * FROM SubCategory WHERE CategoryNumber=? ORDER BY SubCategoryName"),
            {Variant::fromLong(category)});
        for (; !subs->AtEOF(); subs->MoveNext())
            addCategoryEntry(strSubCategoryPrefixInList + subs->Fields(QStringLiteral("SubCategoryName")).toString(),
                             subs->Fields(QStringLiteral("SubCategoryNumber")).toLong(), lngFirstRowType + 2);
    }
}

void frmFindFundTransactions::FillCategoryList()
{
    m_cboCategories->Clear();
    m_cboCategoriesRowType->Clear();
    // A list that cannot be read stays as far as it got; the dialog still opens.
    try {
        // Both blocks share one try, so a failure in the expense block also skips the income
        // block.
        addCategoryBlock(qdfCTExpense, qdfCAReservedExpenseTitle, 4);
        addCategoryBlock(qdfCTIncome, qdfCAReservedIncomeTitle, 1);
    } catch (const std::exception &) {
    }
    // With a title at index 0, index 1 is the first real category.
    if (m_cboCategories->ListCount() > 1)
        m_cboCategories->setListIndex(1);
}

// Each term written here starts with " AND " and is added only when its option is checked and its
// field holds something to compare. A page left on "all" therefore does not narrow the search.
FindCondition frmFindFundTransactions::BuildSearchCondition()
{
    FindCondition condition;
    if (m_optCategoryIs->isChecked() && m_cboCategories->ListIndex() >= 0) {
        int index = m_cboCategories->ListIndex();
        qint32 rowType = m_cboCategoriesRowType->List(index).toInt();
        // A title stands for nothing: its block's first category is taken, and shown picked.
        if ((rowType == 1 || rowType == 4) && index + 1 < m_cboCategories->ListCount()) {
            // The index moves on together with the row kind, because the number below is read at
            // the new index. With kinds 4, 5, 6 and the title picked, index 0 becomes 1 and kind 4
            // becomes 5. A title in last place keeps its kind and adds no term.
            m_cboCategories->setListIndex(++index);
            rowType = m_cboCategoriesRowType->List(index).toInt();
        }
        // Number 12 gives " AND CategoryNumber=12" for kind 5 and " AND SubCategoryNumber=12" for
        // kind 6.
        const QString number = QString::number(m_cboCategories->ItemData(index));
        if (rowType == 2 || rowType == 5)
            condition.sql += QStringLiteral(" AND CategoryNumber=") + number;
        else if (rowType == 3 || rowType == 6)
            condition.sql += QStringLiteral(" AND SubCategoryNumber=") + number;
    }
    appendDateTerm(condition);
    if (m_optPayeeIs->isChecked() && m_cboPayees->ListIndex() >= 0)
        condition.sql += QStringLiteral(" AND PayeeNumber=") +
                         QString::number(m_cboPayees->ItemData(m_cboPayees->ListIndex()));
    if (m_optNumberIs->isChecked() && !m_txtNumber->text().isEmpty()) {
        // The typed text is bound to the placeholder instead of being joined into the SQL, so
        // quotes in it cannot alter the statement. Placeholder and text are added together to keep
        // their order the same.
        condition.sql += QStringLiteral(" AND TransactionNumber=?");
        condition.texts.append(m_txtNumber->text());
    }
    appendCommentTerm(condition);
    return finished(condition);
}

// Only the option buttons are set. BuildSearchCondition reads the lists and the number field just
// while the matching "is" option is checked, so what they hold does not matter after this.
void frmFindFundTransactions::resetOptions()
{
    m_optAllCategories->setChecked(true);
    m_optAllPayees->setChecked(true);
    m_optNumberNoLimit->setChecked(true);
}
