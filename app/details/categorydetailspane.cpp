// CategoryDetailsPane: one income or expense category or sub-category, its memo, sub-categories,
// transactions and chart.
#include "details/detailspane.h"

#include "shell/globals.h"
#include "shell/gridroutines.h"

#include "clsqdf.h"
#include "db/recordset.h"
#include "ui/grid.h"
#include "variant/cwlerror.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {

// Shows one category or subcategory in the details pane and writes its memo back. Two globals
// carry the state: lngCurrCategoryNumber is the record's number and lngCurrCategoryViewRowType its
// kind, with 2 and 3 for an income category and subcategory, 5 and 6 for the expense ones.
// ShowCategoryDetails sets both and then fills title, kind, controls, lists and memo in that
// order. The callbacks wired in the constructor read the globals when they are called, so they
// follow whatever record is current. A record that cannot be found raises an error, which show()
// turns into a message.
void seek(db::TableCursor &cursor, qint32 number)
{
    cursor.SetIndex(QStringLiteral("PrimaryIndex"));
    cursor.Seek({Variant::fromLong(number)});
    if (cursor.NoMatch())
        throw CwlError(3021, QStringLiteral("The record %1 of %2 is not there.").arg(number).arg(cursor.TableName()));
}

bool showsCategory()
{
    return lngCurrCategoryViewRowType == 2 || lngCurrCategoryViewRowType == 5;
}

void writeCategoryMemo(const Variant &value)
{
    // The target is whatever the globals name at this moment, so an edited memo has to be written
    // before they change to another record. A row type outside the four known ones writes nothing.
    Variant number = Variant::fromLong(lngCurrCategoryNumber);
    if (showsCategory())
        Qdf().ModifyCategoryTableRecord(qdfMTRTEdit, gdbQdf.get(), grecCategory.get(), &number, 255, 255,
                                        Variant::missing(), value);
    else if (lngCurrCategoryViewRowType == 3 || lngCurrCategoryViewRowType == 6)
        Qdf().ModifySubCategoryTableRecord(qdfMTRTEdit, gdbQdf.get(), grecSubCategory.get(), &number,
                                           Variant::missing(), Variant::missing(), value);
}

}  // namespace

CategoryDetailsPane::CategoryDetailsPane(QWidget *box) : DetailsPane(box, wtCategoryDetails, {0}, 11, 2)
{
    cmd(0)->setText(QStringLiteral("Modify..."));
    cmd(1)->setText(QStringLiteral("New..."));
    lbl(4)->setText(QStringLiteral("Subcategory"));
    lbl(5)->setText(QStringLiteral("Memo:"));
    lbl(5)->setBuddy(textBox(0));   // a screen reader names the memo box by its caption
    lbl(7)->setText(QStringLiteral("Activity for the Last 3 Months"));
    lbl(9)->setText(QStringLiteral("Total:"));
    lbl(10)->setText(QStringLiteral("0.00"));
    lbl(10)->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Registers the memo box with the saver, which is given writeCategoryMemo as the way to store
    // the text.
    m_saver->addField({textBox(0), DetailFieldKind::Text, writeCategoryMemo});

    DetailTransactionListMembers list;
    list.header = msg(1);
    list.body = msg(2);
    list.total = lbl(10);
    list.blnSplitLines = true;
    list.columnSample = QStringLiteral("收付人X");
    // Evaluated on each call, so the list follows the current record without being set up again.
    // The one placeholder takes a category or a subcategory number, depending on which column the
    // text names.
    list.condition = [] {
        return DetailListCondition{showsCategory() ? QStringLiteral("T.CategoryNumber = ?")
                                                   : QStringLiteral("T.SubCategoryNumber = ?"),
                                   {Variant::fromLong(lngCurrCategoryNumber)}};
    };
    list.drawChart = [this] { DrawChart(); };
    list.refreshEditMenu = [this] { refreshEditMenu(); };
    m_transactions = std::make_unique<DetailTransactionList>(std::move(list));

    DetailSubListMembers sub;
    sub.list = msg(0);
    sub.table = QStringLiteral("SubCategory");
    sub.keyField = QStringLiteral("SubCategoryNumber");
    sub.parentField = QStringLiteral("CategoryNumber");
    sub.nameField = QStringLiteral("SubCategoryName");
    sub.sample = QStringLiteral("收支子类别X");
    // A function and not a number, because the current category changes after the pane is built.
    sub.owner = [] { return lngCurrCategoryNumber; };
    sub.refreshEditMenu = [this] { refreshEditMenu(); };
    m_subList = std::make_unique<DetailSubList>(std::move(sub));

    m_chart.attr = 29;
    m_chart.area = m_msc;
    m_chart.caption = lbl(7);
    // Exactly one of the pair is set: the category number comes first, the subcategory number
    // second, and the other is Null. An unknown row type gives no parameters at all.
    m_chart.parameters = []() -> std::optional<std::pair<Variant, Variant>> {
        const Variant number = Variant::fromLong(lngCurrCategoryNumber);
        if (showsCategory())
            return std::pair<Variant, Variant>(number, Variant::null());
        if (lngCurrCategoryViewRowType == 3 || lngCurrCategoryViewRowType == 6)
            return std::pair<Variant, Variant>(Variant::null(), number);
        return std::nullopt;
    };
    setListPaneDesign(false);
    makeShapes();
    m_layout.minimumSize = [this] { return minimumLayoutSize(); };
    m_layout.place = [this](const PaneLayoutSize &size) { place(size); };
    // The subcategory list is arranged just for a category, since SetCategoryDetailsControls hides
    // it for a subcategory.
    m_layout.refit = [this] {
        transactions().ArrangeColumns(0);
        if (isCategory())
            subList()->ArrangeColumns(subListGrid()->isEnabled() ? 0 : 2);
    };    for (int i = 0; i < 2; ++i)
        QObject::connect(cmd(i), &QPushButton::clicked, cmd(i), [this, i] { cmdCD_Click(i); });
}

bool CategoryDetailsPane::isCategory() const
{
    return showsCategory();
}

void CategoryDetailsPane::show(const WindowParameters &para)
{
    // A record that is gone makes seek throw part way through the filling; the error is shown in
    // the pane and does not reach the caller.
    try {
        ShowCategoryDetails(para.para1, para.para2);
    } catch (const CwlError &e) {
        showError(QStringLiteral("category"), e.description());
    }
}

bool CategoryDetailsPane::leaveCheck()
{
    // A reserved category is read-only: nothing to write.
    if (!cmd(0)->isEnabled())
        return true;
    return DetailsPane::leaveCheck();
}

void CategoryDetailsPane::ShowCategoryDetails(const Variant &varCategoryNumber, const Variant &varSubCategoryNumber)
{
    // A Null category number means that the second argument names a subcategory. The row type set
    // here is provisional: 2 or 3 is enough for isCategory(), and ShowCategoryKind replaces it
    // with 5 or 6 for an expense.
    if (varCategoryNumber.isNull()) {
        lngCurrCategoryNumber = varSubCategoryNumber.toLong();
        lngCurrCategoryViewRowType = 3;
    } else {
        lngCurrCategoryNumber = varCategoryNumber.toLong();
        lngCurrCategoryViewRowType = 2;
    }
    cmd(0)->setText(isCategory() ? QStringLiteral("Modify...") : QStringLiteral("Rename..."));
    ShowCategoryDetailsTitle();
    ShowCategoryKind();
    SetCategoryDetailsControls();
    // SetCategoryDetailsControls must have run before this, as it decides whether the list is
    // enabled. A subcategory or a reserved category gets an empty list, so no rows of the record
    // shown before remain.
    if (isCategory() && subListGrid()->isEnabled())
        subList()->Fill();
    else
        subList()->Clear();
    ShowCategoryMemo();
    transactions().Fill();
}

void CategoryDetailsPane::ShowCategoryDetailsTitle()
{
    QString text;
    if (isCategory()) {
        seek(*grecCategory, lngCurrCategoryNumber);
        text = grecCategory->Fields(QStringLiteral("CategoryName")).toString();
    } else {
        // A subcategory row holds just its parent's number, so the parent is sought second and the
        // title reads "Parent: Sub".
        seek(*grecSubCategory, lngCurrCategoryNumber);
        const QString sub = grecSubCategory->Fields(QStringLiteral("SubCategoryName")).toString();
        seek(*grecCategory, grecSubCategory->Fields(QStringLiteral("CategoryNumber")).toLong());
        text = grecCategory->Fields(QStringLiteral("CategoryName")).toString() + QStringLiteral(": ") + sub;
    }
    setTitle(text, lbl(1));
    // The chart is drawn while the row type is still provisional. That is enough, because its
    // parameters treat 2 like 5 and 3 like 6.
    DrawChart();
}

void CategoryDetailsPane::ShowCategoryKind()
{
    if (isCategory()) {
        seek(*grecCategory, lngCurrCategoryNumber);
        // CategoryType 0 is income and anything else expense, so a category entered as 2 becomes 5
        // when its type is not 0.
        lngCurrCategoryViewRowType = grecCategory->Fields(QStringLiteral("CategoryType")).toLong() == 0 ? 2 : 5;
    } else {
        seek(*grecSubCategory, lngCurrCategoryNumber);
        // The subcategory takes its kind from its parent, so 3 becomes 6 under an expense
        // category.
        seek(*grecCategory, grecSubCategory->Fields(QStringLiteral("CategoryNumber")).toLong());
        lngCurrCategoryViewRowType = grecCategory->Fields(QStringLiteral("CategoryType")).toLong() == 0 ? 3 : 6;
    }
    QString caption;
    switch (lngCurrCategoryViewRowType) {
    case 2: caption = QStringLiteral("(Income Category)"); break;
    case 3: caption = QStringLiteral("(Income Subcategory)"); break;
    case 5: caption = QStringLiteral("(Expense Category)"); break;
    case 6: caption = QStringLiteral("(Expense Subcategory)"); break;
    default: break;
    }
    SetLabelText(lbl(2), caption, true, 0, false, true);
}

void CategoryDetailsPane::SetCategoryDetailsControls()
{
    QWidget *subControls[] = {cmd(1), lbl(3), lbl(4), msg(0)};
    bool editable = true;
    stackSubListAndMemo(isCategory());
    if (isCategory()) {
        for (QWidget *w : subControls)
            w->setVisible(true);
        seek(*grecCategory, lngCurrCategoryNumber);
        // Any CategoryAttr other than 0 makes the category read-only. The Modify button is
        // disabled with the rest, and leaveCheck relies on that state to skip the memo.
        editable = grecCategory->Fields(QStringLiteral("CategoryAttr")).toLong() == 0;
        for (QWidget *w : std::initializer_list<QWidget *>{cmd(0), cmd(1), lbl(4), msg(0), lbl(5), textBox(0)})
            w->setEnabled(editable);
    } else {
        for (QWidget *w : subControls)
            w->setVisible(false);
        // Enabled again explicitly, because a read-only category shown before may have left these
        // controls disabled.
        for (QWidget *w : std::initializer_list<QWidget *>{cmd(0), lbl(5), textBox(0)})
            w->setEnabled(true);
    }
}

void CategoryDetailsPane::ShowCategoryMemo()
{
    // Seeks again and does not count on the cursor's position, since the steps before this one
    // move the same shared cursors.
    if (isCategory()) {
        seek(*grecCategory, lngCurrCategoryNumber);
        FillDetailBox(textBox(0), grecCategory->Fields(QStringLiteral("Comment")));
    } else {
        seek(*grecSubCategory, lngCurrCategoryNumber);
        FillDetailBox(textBox(0), grecSubCategory->Fields(QStringLiteral("Comment")));
    }
}

QWidget *CategoryDetailsPane::fallbackFocusControl() const
{
    // The transaction list is the choice because SetCategoryDetailsControls neither hides nor
    // disables it, unlike the subcategory list and the memo box.
    return msg(2);
}
