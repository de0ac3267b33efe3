/*
 * Creates a subcategory below a category picked in cboCategory. prepareLists() fills that list and
 * makes the first selection, and skipTitleRow() moves the selection off a title whenever it may
 * have landed on one. beforeWrite() then fixes the parent in CategoryNumber and m_parentName;
 * write() uses the first and refusal() the second, so it has to run before both.
 */
#include "payees/frmnewsubcategory.h"

#include "register/categorypicklist.h"
#include "register/combovalidatorsupport.h"
#include "shell/globals.h"

#include "clsqdf.h"
#include "qdfenums.h"
#include "qdferrors.h"
#include "ui/picklist.h"

#include <QEvent>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

const QString frmNewSubCategory::kDialogName = QStringLiteral("frmNewSubCategory");

frmNewSubCategory::frmNewSubCategory(QWidget *parent)
    : NewRecordDialog(parent, kDialogName, QStringLiteral("New Subcategory"), 4605, 3105)
{
    QLabel *parentLabel = addLabel(QStringLiteral("Subcategory &for:"), 120, 120, 4365, 195);
    cboCategory = new PickList(PickList::Style::DropDownList, this);
    cboCategory->setObjectName(QStringLiteral("cboCategory"));
    place(cboCategory, 120, 345, 4365, 315);
    parentLabel->setBuddy(cboCategory);
    // Lets eventFilter() see the focus leave the list, which is when a selected title is stepped
    // over.
    cboCategory->installEventFilter(this);
    QLabel *name = addLabel(QStringLiteral("&Name:"), 120, 780, 4365, 195);
    txtName = addTextBox(QStringLiteral("txtName"), QStringLiteral("SubCategory"), QStringLiteral("SubCategoryName"),
                         120, 1005, 4365, 315);
    name->setBuddy(txtName);
    QLabel *memo = addLabel(QStringLiteral("&Memo:"), 120, 1440, 4365, 195);
    txtComment = addMemoBox(QStringLiteral("txtComment"), 120, 1665, 4365, 855);
    memo->setBuddy(txtComment);
    cmdOK = addButton(QStringLiteral("cmdOK"), QStringLiteral("OK"), 2130, 2670, true);
    cmdCancel = addButton(QStringLiteral("cmdCancel"), QStringLiteral("Cancel"), 3390, 2670, false);
    followNameBox(txtName, cmdOK);
    setNameRule(QStringLiteral("SubCategory"), QStringLiteral("SubCategoryName"), QStringLiteral("subcategory name"));
    connectButtons(txtName);
}

bool frmNewSubCategory::eventFilter(QObject *watched, QEvent *event)
{
    // Opening the list's own popup is not leaving it.
    if (watched == cboCategory && event->type() == QEvent::FocusOut
        && static_cast<QFocusEvent *>(event)->reason() != Qt::PopupFocusReason)
        skipTitleRow();
    // The event is passed on in every case, because the trimming and selecting of the text boxes
    // happens further up in the base classes.
    return NewRecordDialog::eventFilter(watched, event);
}

bool frmNewSubCategory::prepareLists()
{
    // Expenses lead unless the default category is read as income. Without a default, or when its
    // type can't be read, this stays true.
    bool expenseFirst = true;
    if (HasDefaultCategoryNumber) {
        const std::optional<qint32> type =
            ComboValidator::readLong(grecCategory.get(), DefaultCategoryNumber, QStringLiteral("CategoryType"));
        expenseFirst = !(type && *type == qdfCTIncome);
    }
    FillCategoryCombo(cboCategory, cfcIncome | cfcExpense | cfcEmptyFirst | cfcCommonOnly, qdfBATNone, false,
                      HasDefaultCategoryNumber, DefaultCategoryNumber, 2, nullptr, false, expenseFirst);
    // Tested before any selection is made, as an empty list has no parent to offer; returning
    // false reports that the set-up failed.
    if (cboCategory->ListCount() == 0) {
        inform(QStringLiteral("There is no category to create a subcategory for."));
        return false;
    }
    // When filling selected nothing, the first entry is taken. That may be a title, so
    // skipTitleRow() has to come after this.
    if (cboCategory->ListIndex() < 0)
        cboCategory->setListIndex(0);
    skipTitleRow();
    cboCategory->setFocus();
    return true;
}

void frmNewSubCategory::skipTitleRow()
{
    // Moves down one row at most, relying on a title being followed directly by a category: with a
    // title at index 0 of 5 entries, the selection becomes 1. A title in the last row stays
    // selected, since there is no row below to move to.
    const int index = cboCategory->ListIndex();
    if (index < 0)
        return;
    // A title is known by its CategoryAttr, looked up through the number kept with the entry. If
    // no attribute is read, the selection stays.
    const std::optional<qint32> attr =
        ComboValidator::readLong(grecCategory.get(), cboCategory->ItemData(index), QStringLiteral("CategoryAttr"));
    if (attr && (*attr == qdfCAReservedIncomeTitle || *attr == qdfCAReservedExpenseTitle)
        && index + 1 < cboCategory->ListCount())
        cboCategory->setListIndex(index + 1);
}

void frmNewSubCategory::showDefaultName()
{
    // Leaves the focus alone, unlike the payee form, because prepareLists() gives it to the
    // category list.
    txtName->setText(DefaultName);
    txtName->selectAll();
}

QString frmNewSubCategory::nameText() const
{
    return txtName->text();
}

void frmNewSubCategory::setNameText(const QString &text)
{
    txtName->setText(text);
}

QString frmNewSubCategory::emptyNameMessage() const
{
    return QStringLiteral("Subcategory name cannot be empty.");
}

bool frmNewSubCategory::beforeWrite(const QString &)
{
    // Repeated here because OK can be triggered by Enter while the list keeps the focus, and then
    // no FocusOut has corrected the selection.
    skipTitleRow();
    const int index = cboCategory->ListIndex();
    CategoryNumber = index >= 0 ? cboCategory->ItemData(index) : 0;
    // Kept for refusal(), which receives only the error number and the typed name. A name that
    // can't be read becomes an empty text.
    m_parentName = ComboValidator::readText(grecCategory.get(), CategoryNumber, QStringLiteral("CategoryName"))
                       .value_or(QString());
    return true;
}

qint32 frmNewSubCategory::write(const QString &name)
{
    // Receives the new subcategory's number from the engine. CategoryNumber must already hold the
    // parent set by beforeWrite().
    Variant number;
    Qdf().ModifySubCategoryTableRecord(qdfMTRTNew, gdbQdf.get(), grecSubCategory.get(), &number,
                                       Variant::fromLong(CategoryNumber), Variant(name),
                                       Variant(txtComment->toPlainText()));
    return number.toLong();
}

std::optional<QString> frmNewSubCategory::refusal(long errorNumber, const QString &name) const
{
    // Only a name already in use gets its own text; nullopt says that this dialog has none for the
    // error. For parent Car and name Fuel the message reads: The category "Car" already has a
    // subcategory named "Fuel". Please enter another name.
    if (errorNumber != qdfENNameIsBeingUsed)
        return std::nullopt;
    return QStringLiteral("The category ") + Quoted(m_parentName) + QStringLiteral(" already has a subcategory named ")
           + Quoted(name) + QStringLiteral(". Please enter another name.");
}

QString frmNewSubCategory::tableFullMessage() const
{
    return TableFullMessage(QStringLiteral("subcategories"), QStringLiteral("subcategory"));
}

QString frmNewSubCategory::failureMessage() const
{
    return QStringLiteral("Cannot create the subcategory. Please contact us.");
}
