/*
 * Builds the dialog that creates one category and supplies the hooks for NewRecordDialog.
 * prepareLists selects the type from DefaultCategoryType and showDefaultName fills in DefaultName,
 * so both inputs must be set before those hooks run. write takes the type and memo straight from
 * the controls and returns the new record's number, which setNumber keeps in CategoryNumber.
 * refusal reads the same type button to word a name clash.
 */
#include "payees/frmnewcategory.h"

#include "shell/globals.h"

#include "clsqdf.h"
#include "qdfenums.h"
#include "qdferrors.h"
#include "ui/captionfit.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>

const QString frmNewCategory::kDialogName = QStringLiteral("frmNewCategory");

frmNewCategory::frmNewCategory(QWidget *parent)
    : NewRecordDialog(parent, kDialogName, QStringLiteral("New Category"), 4605, 3285)
{
    fraCategoryType = new QGroupBox(QStringLiteral("Type"), this);
    fraCategoryType->setObjectName(QStringLiteral("fraCategoryType"));
    place(fraCategoryType, 120, 60, 4365, 675);
    // Both buttons are children of the frame, which in Qt makes them exclude each other and counts
    // their positions from the frame's corner, not the dialog's.
    optIncomeType = new QRadioButton(QStringLiteral("&Income"), fraCategoryType);
    optIncomeType->setObjectName(QStringLiteral("optIncomeType"));
    place(optIncomeType, 240, 300, 1800, 300);
    optExpenseType = new QRadioButton(QStringLiteral("&Expense"), fraCategoryType);
    optExpenseType->setObjectName(QStringLiteral("optExpenseType"));
    place(optExpenseType, 2280, 300, 1800, 300);
    // The options stand clear of the frame's caption in the screen's font; the frame grows into
    // the room the design leaves under it.
    KeepBelowGroupCaption(fraCategoryType);

    // The frame is designed to end at 60 + 675 = 735 and this label starts at 900, so the frame
    // has 165 units to grow before it meets the label.
    QLabel *name = addLabel(QStringLiteral("&Name:"), 120, 900, 4365, 195);
    txtName = addTextBox(QStringLiteral("txtName"), QStringLiteral("Category"), QStringLiteral("CategoryName"), 120,
                         1125, 4365, 315);
    // The & shortcut of a QLabel works only through its buddy; without this Alt+N would not reach
    // the box.
    name->setBuddy(txtName);
    QLabel *memo = addLabel(QStringLiteral("&Memo:"), 120, 1560, 4365, 195);
    txtComment = addMemoBox(QStringLiteral("txtComment"), 120, 1785, 4365, 915);
    memo->setBuddy(txtComment);
    cmdOK = addButton(QStringLiteral("cmdOK"), QStringLiteral("OK"), 2130, 2850, true);
    cmdCancel = addButton(QStringLiteral("cmdCancel"), QStringLiteral("Cancel"), 3390, 2850, false);
    // Has to follow the creation of both txtName and cmdOK, which it is given.
    followNameBox(txtName, cmdOK);
    setNameRule(QStringLiteral("Category"), QStringLiteral("CategoryName"), QStringLiteral("category name"));
    connectButtons(txtName);
}

// Leaves one button checked whatever the input, as anything but qdfCTExpense falls to Income. That
// is why write and refusal need to test optIncomeType alone.
bool frmNewCategory::prepareLists()
{
    (DefaultCategoryType == qdfCTExpense ? optExpenseType : optIncomeType)->setChecked(true);
    return true;
}

void frmNewCategory::showDefaultName()
{
    txtName->setText(DefaultName);
    // With the suggestion selected, the first key typed replaces it.
    txtName->selectAll();
    txtName->setFocus();
}

QString frmNewCategory::nameText() const
{
    return txtName->text();
}

void frmNewCategory::setNameText(const QString &text)
{
    txtName->setText(text);
}

QString frmNewCategory::emptyNameMessage() const
{
    return QStringLiteral("Category name cannot be empty.");
}

qint32 frmNewCategory::write(const QString &name)
{
    // Goes in empty and is read after the call as the number of the new category.
    Variant number;
    const qint32 type = optIncomeType->isChecked() ? qdfCTIncome : qdfCTExpense;
    Qdf().ModifyCategoryTableRecord(qdfMTRTNew, gdbQdf.get(), grecCategory.get(), &number, qdfCACommon, type,
                                    Variant(name), Variant(txtComment->toPlainText()));
    return number.toLong();
}

std::optional<QString> frmNewCategory::refusal(long errorNumber, const QString &name) const
{
    // The type is part of the message because changing it is one way out of the clash.
    if (errorNumber == qdfENNameIsBeingUsed)
        return QStringLiteral("Another ")
               + (optIncomeType->isChecked() ? QStringLiteral("income") : QStringLiteral("expense"))
               + QStringLiteral(" category is already named ") + Quoted(name)
               + QStringLiteral(". Please choose another type or enter another name.");
    if (errorNumber == qdfENNameIsReserved)
        return QStringLiteral("The category name ") + Quoted(name)
               + QStringLiteral(" is reserved. Please enter another name.");
    return std::nullopt;
}

QString frmNewCategory::tableFullMessage() const
{
    return TableFullMessage(QStringLiteral("categories"), QStringLiteral("category"));
}

QString frmNewCategory::failureMessage() const
{
    return QStringLiteral("Cannot create the category. Please contact us.");
}
