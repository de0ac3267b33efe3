/*
 * Supplies what differs between the payee, category and subcategory rename dialogs, while
 * RenameDialog holds what they share. Each class looks its record up by the number the caller put
 * in its public field, writes the edit through Qdf() with the shared database and table cursor,
 * and words its own messages. An empty optional from readRecord() means there is no name to offer
 * for editing; from refusal() it means the error has no wording of its own here. The category
 * dialog also remembers the type it read, and later compares the option buttons with it to tell
 * what changed.
 */
#include "payees/frmmodify.h"

#include "register/combovalidatorsupport.h"
#include "shell/globals.h"

#include "clsqdf.h"
#include "qdfenums.h"
#include "qdferrors.h"
#include "ui/captionfit.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

using ComboValidator::readLong;
using ComboValidator::readText;

// The constructors below repeat these names as literals, so a change here has to be made there as
// well.
const QString frmModifyPayee::kDialogName = QStringLiteral("frmModifyPayee");
const QString frmModifyCategory::kDialogName = QStringLiteral("frmModifyCategory");
const QString frmModifySubCategory::kDialogName = QStringLiteral("frmModifySubCategory");

// ---- frmModifyPayee ----

frmModifyPayee::frmModifyPayee(QWidget *parent)
    : RenameDialog(parent, {"frmModifyPayee", "Rename Payee", 4890, 1545, "Payee", "PayeeName", "payee name", 3615,
                            540, 480, 2400, 1020})
{
}

std::optional<QString> frmModifyPayee::readRecord()
{
    return readText(grecPayee.get(), PayeeNumber, QStringLiteral("PayeeName"));
}

void frmModifyPayee::write(const QString &newName)
{
    // A local copy, because the call takes the number by pointer; PayeeNumber itself is out of its
    // reach. The other two write() methods do the same.
    Variant number = Variant::fromLong(PayeeNumber);
    Qdf().ModifyPayeeTableRecord(qdfMTRTEdit, gdbQdf.get(), grecPayee.get(), &number, Variant(newName));
}

QString frmModifyPayee::emptyNameMessage() const
{
    return QStringLiteral("Payee name cannot be empty.");
}

QString frmModifyPayee::failureMessage() const
{
    return QStringLiteral("Cannot modify the payee name. Please contact us.");
}

// ---- frmModifyCategory ----

frmModifyCategory::frmModifyCategory(QWidget *parent)
    : RenameDialog(parent, {"frmModifyCategory", "Modify Category", 4890, 2520, "Category", "CategoryName",
                            "category name", 3615, 480, 420, 2400, 1980})
{
    fraCategoryType = new QGroupBox(QStringLiteral("Category Type"), this);
    fraCategoryType->setObjectName(QStringLiteral("fraCategoryType"));
    place(fraCategoryType, 120, 900, 4035, 855);
    // Both options have the frame as parent, which makes Qt treat them as one exclusive group:
    // checking one clears the other. chosenType() relies on this when it asks only the income
    // button.
    optIncomeType = new QRadioButton(QStringLiteral("&Income category"), fraCategoryType);
    optIncomeType->setObjectName(QStringLiteral("optIncomeType"));
    place(optIncomeType, 120, 300, 1860, 375);
    optExpenseType = new QRadioButton(QStringLiteral("&Expense category"), fraCategoryType);
    optExpenseType->setObjectName(QStringLiteral("optExpenseType"));
    place(optExpenseType, 2040, 300, 1935, 375);
    // The options stand clear of the frame's caption in the screen's font; the frame grows into
    // the room the design leaves above the buttons.
    KeepBelowGroupCaption(fraCategoryType);
    // Down the dialog: the new name, the type, then the buttons.
    setTabOrder(txtNewName, optIncomeType);
    // Each call places its second widget right after its first, so the chain must be built from
    // front to back. A control added between two others needs both neighbouring links changed.
    setTabOrder(optIncomeType, optExpenseType);
    setTabOrder(optExpenseType, cmdOK);
    setTabOrder(cmdOK, cmdCancel);
}

// Gives the name for editing and, as a side effect, sets m_oldType and checks the matching option.
// All three fields must be readable; a category whose type or attributes are unknown is not
// offered with a guess.
std::optional<QString> frmModifyCategory::readRecord()
{
    const std::optional<QString> name = readText(grecCategory.get(), CategoryNumber, QStringLiteral("CategoryName"));
    const std::optional<qint32> attr = readLong(grecCategory.get(), CategoryNumber, QStringLiteral("CategoryAttr"));
    const std::optional<qint32> type = readLong(grecCategory.get(), CategoryNumber, QStringLiteral("CategoryType"));
    if (!name || !attr || !type)
        return std::nullopt;
    // A category counts as reserved by either mark, its attributes or its type, so both are
    // tested.
    if (Qdf().GetCategoryInfo(qdfCategoryIfIsReserved, *attr, 0, false).toBool() || *type == qdfCTReserved)
        return std::nullopt;
    // Reduced to the two values chosenType() can return. Keeping any other stored value would make
    // an untouched dialog look as if the type had been changed.
    m_oldType = *type == qdfCTIncome ? qdfCTIncome : qdfCTExpense;
    (m_oldType == qdfCTIncome ? optIncomeType : optExpenseType)->setChecked(true);
    return name;
}

// Answers expense whenever income is not checked, even with neither checked, so it is meaningful
// once readRecord() has set an option.
qint32 frmModifyCategory::chosenType() const
{
    return optIncomeType->isChecked() ? qdfCTIncome : qdfCTExpense;
}

bool frmModifyCategory::unchanged(const QString &newName) const
{
    // The name is compared exactly, so "food" to "Food" is a change. The same name with the other
    // type is a change too.
    return newName == m_oldName && chosenType() == m_oldType;
}

void frmModifyCategory::write(const QString &newName)
{
    Variant number = Variant::fromLong(CategoryNumber);
    // The type is passed on each write, even if just the name was edited; the option buttons then
    // still hold the type that was read.
    Qdf().ModifyCategoryTableRecord(qdfMTRTEdit, gdbQdf.get(), grecCategory.get(), &number, qdfCANone, chosenType(),
                                    Variant(newName));
}

// Must run while m_oldName and m_oldType still hold the values from before the edit. Switching
// "Gifts" from expense to income gives NameModified false and TypeModified true.
void frmModifyCategory::written(const QString &newName)
{
    NameModified = newName != m_oldName;
    TypeModified = chosenType() != m_oldType;
}

std::optional<QString> frmModifyCategory::refusal(long errorNumber, const QString &newName) const
{
    // Words the clash with the type now chosen, not the old one, because switching the type alone
    // can cause it: "Gifts" moved from expense to income may meet an income category "Gifts".
    // Hence the advice to choose another type as well.
    if (errorNumber == qdfENNameIsBeingUsed)
        return QStringLiteral("Another ")
               + (chosenType() == qdfCTIncome ? QStringLiteral("income") : QStringLiteral("expense"))
               + QStringLiteral(" category is already named ") + Quoted(newName)
               + QStringLiteral(". Please choose another type or enter another name.");
    if (errorNumber == qdfENNameIsReserved)
        return QStringLiteral("The category name ") + Quoted(newName)
               + QStringLiteral(" is reserved. Please enter another name.");
    return std::nullopt;
}

QString frmModifyCategory::emptyNameMessage() const
{
    return QStringLiteral("Category name cannot be empty.");
}

QString frmModifyCategory::failureMessage() const
{
    return QStringLiteral("Cannot modify the category. Please contact us.");
}

// ---- frmModifySubCategory ----

frmModifySubCategory::frmModifySubCategory(QWidget *parent)
    : RenameDialog(parent, {"frmModifySubCategory", "Rename Subcategory", 4680, 1545, "SubCategory",
                            "SubCategoryName", "subcategory name", 3375, 540, 480, 2160, 1020})
{
}

// Reads just the name; the parent category is looked up later, and only if refusal() needs it.
std::optional<QString> frmModifySubCategory::readRecord()
{
    return readText(grecSubCategory.get(), SubCategoryNumber, QStringLiteral("SubCategoryName"));
}

void frmModifySubCategory::write(const QString &newName)
{
    Variant number = Variant::fromLong(SubCategoryNumber);
    // The argument before the name is passed as missing, so the new name is the one value this
    // edit supplies.
    Qdf().ModifySubCategoryTableRecord(qdfMTRTEdit, gdbQdf.get(), grecSubCategory.get(), &number, Variant::missing(),
                                       Variant(newName));
}

std::optional<QString> frmModifySubCategory::refusal(long errorNumber, const QString &newName) const
{
    // A name already in use is the one error with its own wording here.
    if (errorNumber != qdfENNameIsBeingUsed)
        return std::nullopt;
    // The parent as it is now, for the message.
    const std::optional<qint32> parent =
        readLong(grecSubCategory.get(), SubCategoryNumber, QStringLiteral("CategoryNumber"));
    // If the parent's number or name cannot be read, the text falls back to an empty name, so the
    // user is still told that the subcategory name is taken.
    const QString parentName =
        parent ? readText(grecCategory.get(), *parent, QStringLiteral("CategoryName")).value_or(QString()) : QString();
    return QStringLiteral("The category ") + Quoted(parentName) + QStringLiteral(" already has a subcategory named ")
           + Quoted(newName) + QStringLiteral(". Please enter another name.");
}

QString frmModifySubCategory::emptyNameMessage() const
{
    return QStringLiteral("Subcategory name cannot be empty.");
}

QString frmModifySubCategory::failureMessage() const
{
    return QStringLiteral("Cannot modify the subcategory name. Please contact us.");
}
