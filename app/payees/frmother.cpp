/*
 * Offers records in one flat list and hands back the number and row kind of the chosen one. Each
 * dialog passes its measures and texts as a Layout and supplies fill(); SelectDialog does the
 * rest, with prepare() filling the list and preselecting an entry and confirm() copying the choice
 * to the outputs. The visible list and the hidden list of kinds are parallel: a row index means
 * the same entry in both, so entries must be added through addEntry() alone.
 */
#include "payees/frmother.h"

#include "shell/globals.h"
#include "shell/gridroutines.h"

#include "qdfenums.h"
#include "db/database.h"
#include "db/recordset.h"
#include "db/textcompare.h"

#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <algorithm>
#include <vector>

// The constructors below repeat these three names as literals in their Layout, so a renamed dialog
// must be changed in both places.
const QString frmOtherPayee::kDialogName = QStringLiteral("frmOtherPayee");
const QString frmOtherCategory::kDialogName = QStringLiteral("frmOtherCategory");
const QString frmOtherClassification::kDialogName = QStringLiteral("frmOtherClassification");

namespace {

struct Row {
    qint32 number;
    QString name;
};

// Reads columns by position, so each SELECT must give the number first and the name second. The
// rows are copied out and the recordset is released on return, so the nested queries in the fill()
// methods run with no outer recordset open. Errors pass through to prepare().
std::vector<Row> query(const QString &sql, const db::Params &params)
{
    std::vector<Row> rows;
    std::unique_ptr<db::Recordset> rs = gdbQdf->OpenRecordset(sql, params);
    while (!rs->AtEOF()) {
        rows.push_back({rs->Fields(0).toLong(), rs->Fields(1).toString()});
        rs->MoveNext();
    }
    return rows;
}

}  // namespace

SelectDialog::SelectDialog(QWidget *parent, const Layout &layout)
    : MasterDialog(parent, QString::fromLatin1(layout.formName), QString::fromLatin1(layout.caption), layout.width,
                   layout.height)
{
    lblChoose = addLabel(QString::fromLatin1(layout.prompt), 120, 120, layout.listWidth, layout.promptHeight);
    lblChoose->setWordWrap(true);
    lstChoice = new QListWidget(this);
    lstChoice->setObjectName(QStringLiteral("lstChoice"));
    place(lstChoice, 120, layout.listTop, layout.listWidth, layout.listHeight);
    lblChoose->setBuddy(lstChoice);
    lstChoice->installEventFilter(this);
    // Whether this list exists also serves as the flag for mixed kinds: prepare(), addEntry() and
    // kindAt() test the pointer.
    if (layout.withKinds) {
        lstViewRowType = new QListWidget(this);
        lstViewRowType->setObjectName(QStringLiteral("lstViewRowType"));
        place(lstViewRowType, 120, 4320, 255, 255);
        lstViewRowType->hide();
    }
    cmdOK = addButton(QStringLiteral("cmdOK"), QStringLiteral("OK"), layout.okLeft, 4440, true);
    // Cancel starts 1260 to the right of OK. With okLeft 2580 it starts at 3840 and, being 1095
    // wide, ends at 4935, the right edge of a 4815-wide list placed at 120.
    cmdCancel = addButton(QStringLiteral("cmdCancel"), QStringLiteral("Cancel"), layout.okLeft + 1260, 4440, false);
    connect(cmdOK, &QPushButton::clicked, this, [this] { confirm(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { finish(false); });
    connect(lstChoice, &QListWidget::itemDoubleClicked, this, [this] { confirm(); });
}

bool SelectDialog::eventFilter(QObject *watched, QEvent *event)
{
    // Enter in the list confirms the current row. Returning true ends the key press here, so
    // neither the list nor the default button acts on it as well.
    if (watched == lstChoice && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            confirm();
            return true;
        }
    }
    return MasterDialog::eventFilter(watched, event);
}

bool SelectDialog::prepare()
{
    // The outputs and both lists are reset first; clearing only one list would shift every kind
    // against its entry.
    Cancel = true;
    lstChoice->clear();
    if (lstViewRowType)
        lstViewRowType->clear();
    if (!gdbQdf)
        return false;
    try {
        fill();
    } catch (const std::exception &) {
        // What could be read is offered; nothing at all closes the dialog.
    }
    const int count = lstChoice->count();
    if (count == 0)
        return false;
    int chosen = -1;
    // The number alone can't identify an entry in a mixed list, as it may come from different
    // tables: category 7 and subcategory 7 can both be present. The kind settles which is meant,
    // and the first match ends the loop.
    if (HasDefaultNumber) {
        for (int i = 0; i < count && chosen < 0; ++i) {
            if (ListItemData(lstChoice, i) == DefaultNumber && (!lstViewRowType || kindAt(i) == DefaultViewRowType))
                chosen = i;
        }
    }
    // The fallback is held inside the list. For categories it is 1, so a list of one entry gives
    // min(1, 0) = 0.
    if (chosen < 0)
        chosen = std::min(fallbackEntry(), count - 1);
    lstChoice->setCurrentRow(chosen);
    lstChoice->setFocus();
    return true;
}

void SelectDialog::addEntry(const QString &text, qint32 number, qint32 kind)
{
    // Both lists grow by one row here, which keeps their indexes in step.
    AddComboItem(lstChoice, text, number, false);
    if (lstViewRowType)
        lstViewRowType->addItem(QString::number(kind));
}

qint32 SelectDialog::kindAt(int row) const
{
    // Gives 0 when the dialog keeps no kinds and when the row doesn't exist, so payees report kind
    // 0.
    const QListWidgetItem *item = lstViewRowType ? lstViewRowType->item(row) : nullptr;
    return item ? item->text().toInt() : 0;
}

void SelectDialog::confirm()
{
    // With no current row the dialog simply stays open, its outputs untouched.
    int row = lstChoice->currentRow();
    if (row < 0)
        return;
    // A title stands for the first category under it (a group with a title always has one).
    if (isTitleKind(kindAt(row)) && row + 1 < lstChoice->count())
        lstChoice->setCurrentRow(++row);
    // Read after the step off a title, so number and kind belong to the same row. Confirming the
    // income title (kind 1) in row 0 yields the number of row 1 and kind 2.
    Number = ListItemData(lstChoice, row);
    ViewRowType = kindAt(row);
    finish(true);
}

// ---- frmOtherPayee ----

frmOtherPayee::frmOtherPayee(QWidget *parent)
    : SelectDialog(parent, {"frmOtherPayee", "Select Payee", 5100, 4920,
                            "&Select a payee below, and then click the OK button.", 195, 420, 3765, 4815, 2580,
                            false})
{
}

void frmOtherPayee::fill()
{
    // The order by number matters although the rows are sorted again: the stable sort keeps it
    // among equal names, so Bob with number 2 stays ahead of bob with number 5.
    std::vector<Row> payees = query(QStringLiteral("SELECT PayeeNumber, PayeeName FROM Payee ORDER BY PayeeNumber"), {});
    // By name ignoring letter case, the data file's own comparison; namesakes stay in number order.
    std::stable_sort(payees.begin(), payees.end(),
                     [](const Row &a, const Row &b) { return db::compareText(a.name, b.name) < 0; });
    for (const Row &payee : payees)
        addEntry(payee.name, payee.number);
}

// ---- frmOtherCategory ----

frmOtherCategory::frmOtherCategory(QWidget *parent)
    : SelectDialog(parent, {"frmOtherCategory", "Select Category", 5100, 4920,
                            "&Select a category below, and then click the OK button.", 435, 600, 3585, 4815, 2580,
                            true})
{
}

void frmOtherCategory::fill()
{
    // The kinds tell the opener which table a number belongs to: 1 and 4 are titles, 2 and 5
    // categories, 3 and 6 subcategories. The title kinds must agree with isTitleKind(), or
    // confirm() would return a title as the choice.
    const struct {
        qint32 type, titleAttr, titleKind, categoryKind, subCategoryKind;
    } groups[] = {{qdfCTIncome, qdfCAReservedIncomeTitle, 1, 2, 3}, {qdfCTExpense, qdfCAReservedExpenseTitle, 4, 5, 6}};
    for (const auto &group : groups) {
        const std::vector<Row> categories =
            query(QStringLiteral("SELECT CategoryNumber, CategoryName FROM Category WHERE CategoryType = ? "
                                 "ORDER BY CategoryName"),
                  {Variant::fromLong(group.type)});
        // Skipped before the title is added, so that a title is not left without a category below
        // it; confirm() counts on that.
        if (categories.empty())
            continue;
        // Should several records carry the title attribute, the one with the lowest number is
        // used; with none, the group is listed without a title.
        const std::vector<Row> title =
            query(QStringLiteral("SELECT CategoryNumber, CategoryName FROM Category WHERE CategoryAttr = ? "
                                 "ORDER BY CategoryNumber LIMIT 1"),
                  {Variant::fromLong(group.titleAttr)});
        if (!title.empty())
            addEntry(title.front().name, title.front().number, group.titleKind);
        for (const Row &category : categories) {
            addEntry(category.name, category.number, group.categoryKind);
            // Queried once for each category and added right behind it, since the position in the
            // flat list is all that shows which category a subcategory belongs to.
            const std::vector<Row> subCategories =
                query(QStringLiteral("SELECT SubCategoryNumber, SubCategoryName FROM SubCategory "
                                     "WHERE CategoryNumber = ? ORDER BY SubCategoryName"),
                      {Variant::fromLong(category.number)});
            for (const Row &subCategory : subCategories)
                addEntry(strSubCategoryPrefixInList + subCategory.name, subCategory.number, group.subCategoryKind);
        }
    }
}

// ---- frmOtherClassification ----

frmOtherClassification::frmOtherClassification(QWidget *parent)
    : SelectDialog(parent, {"frmOtherClassification", "Select Classification", 5130, 4920,
                            "&Select a classification, a classification item or a sub-item below, and then "
                            "click the OK button.",
                            645, 780, 3390, 4875, 2640, true})
{
}

void frmOtherClassification::fill()
{
    const std::vector<Row> classifications =
        query(QStringLiteral("SELECT ClassificationNumber, ClassificationName FROM Classification "
                             "ORDER BY ClassificationName"),
              {});
    for (const Row &classification : classifications) {
        // The dashes are only in the displayed text. Kind 1 is no title here, because this class
        // keeps the base isTitleKind(), which answers false: a classification can itself be
        // chosen.
        addEntry(QStringLiteral("----") + classification.name + QStringLiteral("----"), classification.number, 1);
        const std::vector<Row> items =
            query(QStringLiteral("SELECT ClassificationItemNumber, ClassificationItemName FROM ClassificationItem "
                                 "WHERE ClassificationNumber = ? ORDER BY ClassificationItemName"),
                  {Variant::fromLong(classification.number)});
        for (const Row &item : items) {
            addEntry(item.name, item.number, 2);
            // Sub-items follow their item at once, as kind 3. A classification with one item and
            // two sub-items thus gives the kinds 1, 2, 3, 3.
            const std::vector<Row> subItems =
                query(QStringLiteral("SELECT ClassificationSubItemNumber, ClassificationSubItemName "
                                     "FROM ClassificationSubItem WHERE ClassificationItemNumber = ? "
                                     "ORDER BY ClassificationSubItemName"),
                      {Variant::fromLong(item.number)});
            for (const Row &subItem : subItems)
                addEntry(strClassificationSubItemPrefixInList + subItem.name, subItem.number, 3);
        }
    }
}
