/*
 * Creates an item of one of the first two classifications, or a sub-item under an existing item.
 * In both dialogs prepareLists calls chooseClassification to turn ClassificationType into a row,
 * and returns false when there is nothing to add to. The item dialog keeps that row's number as
 * the parent for write; the sub-item dialog takes its parent from the combo box in beforeWrite,
 * which must run before write. The classification name found at the start is reused in the label,
 * caption and messages. The search moves the shared grecClassification recordset and does not put
 * it back.
 */
#include "payees/frmnewclassificationitem.h"

#include "register/picklistfillers.h"
#include "shell/globals.h"

#include "clsqdf.h"
#include "qdfenums.h"
#include "qdferrors.h"
#include "db/recordset.h"
#include "ui/picklist.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

const QString frmNewClassificationItem::kDialogName = QStringLiteral("frmNewClassificationItem");
const QString frmNewClassificationSubItem::kDialogName = QStringLiteral("frmNewClassificationSubItem");

namespace {

// Holds copies of the two fields, so the dialogs do not depend on the recordset staying on the
// row.
struct ChosenClassification {
    qint32 number = 0;
    QString name;
};

// Classification 1 or 2 (ClassificationType 0 or 1): the first or second row in number order.
std::optional<ChosenClassification> chooseClassification(qint32 lngClassificationType)
{
    // The type is a position, not a classification number. A null recordset or a type other than 0
    // and 1 is turned away before the recordset is used.
    if (!grecClassification || (lngClassificationType != 0 && lngClassificationType != 1))
        return std::nullopt;
    try {
        // The index sets the order of the rows, so it must be chosen before MoveFirst for "first"
        // and "second" to mean number order.
        grecClassification->SetIndex(QStringLiteral("PrimaryIndex"));
        grecClassification->MoveFirst();
        // Type 0 takes no step and type 1 takes one: with classifications numbered 3 and 8, type 0
        // gives 3 and type 1 gives 8. The end test keeps an empty table from being stepped
        // through.
        for (qint32 i = 0; i < lngClassificationType && !grecClassification->AtEOF(); ++i)
            grecClassification->MoveNext();
        // Reached for an empty table, and for type 1 when there is only one classification.
        if (grecClassification->AtEOF())
            return std::nullopt;
        return ChosenClassification{grecClassification->Fields(QStringLiteral("ClassificationNumber")).toLong(),
                                    grecClassification->Fields(QStringLiteral("ClassificationName")).toString()};
    } catch (const std::exception &) {
        // A database error counts as having no classification, so prepareLists returns false for
        // it too.
        return std::nullopt;
    }
}

}  // namespace

// ---- frmNewClassificationItem ----

frmNewClassificationItem::frmNewClassificationItem(QWidget *parent)
    : NewRecordDialog(parent, kDialogName, QStringLiteral("New Classification Item"), 4665, 2775)
{
    // "Add" stands only until prepareLists appends the classification name. The height of 390 is
    // twice that of the one-line labels, which with word wrap gives a long name a second line.
    lblClassificationName = addLabel(QStringLiteral("Add"), 120, 120, 4425, 390);
    lblClassificationName->setObjectName(QStringLiteral("lblClassificationName"));
    lblClassificationName->setWordWrap(true);
    QLabel *name = addLabel(QStringLiteral("&Name:"), 120, 600, 4425, 195);
    txtName = addTextBox(QStringLiteral("txtName"), QStringLiteral("ClassificationItem"),
                         QStringLiteral("ClassificationItemName"), 120, 825, 4425, 315);
    name->setBuddy(txtName);
    QLabel *memo = addLabel(QStringLiteral("&Memo:"), 120, 1260, 4425, 195);
    txtComment = addMemoBox(QStringLiteral("txtComment"), 120, 1485, 4425, 735);
    memo->setBuddy(txtComment);
    cmdOK = addButton(QStringLiteral("cmdOK"), QStringLiteral("OK"), 2190, 2340, true);
    cmdCancel = addButton(QStringLiteral("cmdCancel"), QStringLiteral("Cancel"), 3450, 2340, false);
    // Needs txtName and cmdOK to exist already, so it stays below their creation.
    followNameBox(txtName, cmdOK);
    setNameRule(QStringLiteral("ClassificationItem"), QStringLiteral("ClassificationItemName"),
                QStringLiteral("classification item name"));
    connectButtons(txtName);
}

// Reads ClassificationType at the moment it runs, so the caller has to set it beforehand. On
// false, the label and both private fields are left as they were.
bool frmNewClassificationItem::prepareLists()
{
    const std::optional<ChosenClassification> chosen = chooseClassification(ClassificationType);
    if (!chosen)
        return false;
    // Kept so that write files the item under the same classification the label names, even if the
    // shared recordset has moved since.
    m_classificationNumber = chosen->number;
    m_classificationName = chosen->name;
    lblClassificationName->setText(QStringLiteral("Add ") + m_classificationName);
    return true;
}

void frmNewClassificationItem::showDefaultName()
{
    txtName->setText(DefaultName);
    txtName->selectAll();
    txtName->setFocus();
}

QString frmNewClassificationItem::nameText() const
{
    return txtName->text();
}

void frmNewClassificationItem::setNameText(const QString &text)
{
    txtName->setText(text);
}

QString frmNewClassificationItem::emptyNameMessage() const
{
    // For a classification called "Family members" this reads "Family members name cannot be
    // empty."
    return m_classificationName + QStringLiteral(" name cannot be empty.");
}

qint32 frmNewClassificationItem::write(const QString &name)
{
    // The number of the new item comes back through this variable; the parent's number is passed
    // separately.
    Variant number;
    Qdf().ModifyClassificationItemTableRecord(qdfMTRTNew, gdbQdf.get(), grecClassificationItem.get(), &number,
                                              Variant::fromLong(m_classificationNumber), Variant(name),
                                              Variant(txtComment->toPlainText()));
    return number.toLong();
}

std::optional<QString> frmNewClassificationItem::refusal(long errorNumber, const QString &name) const
{
    // The clash is worded as one within the chosen classification, so its name is given along with
    // the refused one.
    if (errorNumber == qdfENNameIsBeingUsed)
        return QStringLiteral("The ") + Quoted(m_classificationName)
               + QStringLiteral(" classification already has an item named ") + Quoted(name)
               + QStringLiteral(". Please enter another name.");
    if (errorNumber == qdfENNameIsReserved)
        return QStringLiteral("The name ") + Quoted(name)
               + QStringLiteral(" is reserved. Please enter another name.");
    return std::nullopt;
}

QString frmNewClassificationItem::tableFullMessage() const
{
    return TableFullMessage(QStringLiteral("classification items"), QStringLiteral("classification item"));
}

QString frmNewClassificationItem::failureMessage() const
{
    return QStringLiteral("Cannot create the ") + m_classificationName + QStringLiteral(" item. Please contact us.");
}

// ---- frmNewClassificationSubItem ----

frmNewClassificationSubItem::frmNewClassificationSubItem(QWidget *parent)
    : NewRecordDialog(parent, kDialogName, QStringLiteral("New Classification Sub-item"), 4605, 3285)
{
    lblChooseClassificationItem = addLabel(QStringLiteral("Add classification sub-item &for:"), 120, 120, 4365, 195);
    lblChooseClassificationItem->setObjectName(QStringLiteral("lblChooseClassificationItem"));
    // A DropDownList, unlike the DropDownCombo of frmNewClassification, since the parent has to be
    // an item that already exists.
    cboClassificationItem = new PickList(PickList::Style::DropDownList, this);
    cboClassificationItem->setObjectName(QStringLiteral("cboClassificationItem"));
    cboClassificationItem->setSorted(true);
    place(cboClassificationItem, 120, 345, 4365, 315);
    lblChooseClassificationItem->setBuddy(cboClassificationItem);
    QLabel *name = addLabel(QStringLiteral("&Name:"), 120, 780, 4365, 195);
    txtName = addTextBox(QStringLiteral("txtName"), QStringLiteral("ClassificationSubItem"),
                         QStringLiteral("ClassificationSubItemName"), 120, 1005, 4365, 315);
    name->setBuddy(txtName);
    QLabel *memo = addLabel(QStringLiteral("&Memo:"), 120, 1440, 4365, 195);
    txtComment = addMemoBox(QStringLiteral("txtComment"), 120, 1665, 4365, 1035);
    memo->setBuddy(txtComment);
    cmdOK = addButton(QStringLiteral("cmdOK"), QStringLiteral("OK"), 2130, 2850, true);
    cmdCancel = addButton(QStringLiteral("cmdCancel"), QStringLiteral("Cancel"), 3390, 2850, false);
    followNameBox(txtName, cmdOK);
    setNameRule(QStringLiteral("ClassificationSubItem"), QStringLiteral("ClassificationSubItemName"),
                QStringLiteral("classification sub-item name"));
    connectButtons(txtName);
}

bool frmNewClassificationSubItem::prepareLists()
{
    const std::optional<ChosenClassification> chosen = chooseClassification(ClassificationType);
    if (!chosen)
        return false;
    // Only the name is kept. The classification's number is not needed, because a sub-item's
    // record refers to its item.
    m_classificationName = chosen->name;
    setWindowTitle(QStringLiteral("Add Sub-") + m_classificationName);
    // The new text repeats the & before "for", so the shortcut to the combo box outlives the
    // change.
    lblChooseClassificationItem->setText(QStringLiteral("Add Sub-") + m_classificationName + QStringLiteral(" &for:"));
    // A separate flag says whether there is a default item, so the initial 0 in
    // DefaultClassificationItemNumber need not serve as a marker.
    FillClassificationItemCombo(cboClassificationItem, ClassificationType, HasDefaultClassificationItemNumber,
                                DefaultClassificationItemNumber, 2, nullptr);
    // A sub-item cannot be made without a parent, so an empty list ends the preparation.
    if (cboClassificationItem->ListCount() == 0)
        return false;
    // Falls back to the first entry in the list when filling it selected nothing; a selection
    // already made is kept. Either way there is an entry for beforeWrite to read.
    if (cboClassificationItem->ListIndex() < 0)
        cboClassificationItem->setListIndex(0);
    cboClassificationItem->setFocus();
    return true;
}

// Does not take the focus, unlike the item dialog's version, because prepareLists gives it to the
// choice of parent item.
void frmNewClassificationSubItem::showDefaultName()
{
    txtName->setText(DefaultName);
    txtName->selectAll();
}

QString frmNewClassificationSubItem::nameText() const
{
    return txtName->text();
}

void frmNewClassificationSubItem::setNameText(const QString &text)
{
    txtName->setText(text);
}

QString frmNewClassificationSubItem::emptyNameMessage() const
{
    return QStringLiteral("Sub-") + m_classificationName + QStringLiteral(" name cannot be empty.");
}

// Copies the chosen parent into ClassificationItemNumber, which is both an output of the dialog
// and the parent that write uses. Without this step write would use whatever number the field held
// before. It does not look at the name and never stops the write.
bool frmNewClassificationSubItem::beforeWrite(const QString &)
{
    const int index = cboClassificationItem->ListIndex();
    // The number comes from the entry's data, not its position: in a sorted list the entry at
    // index 0 may well be item 14. With nothing selected the parent becomes 0.
    ClassificationItemNumber = index >= 0 ? cboClassificationItem->ItemData(index) : 0;
    return true;
}

qint32 frmNewClassificationSubItem::write(const QString &name)
{
    // Receives the sub-item's own number, which setNumber stores in ClassificationSubItemNumber;
    // the parent's number stays in its own field.
    Variant number;
    Qdf().ModifyClassificationSubItemTableRecord(qdfMTRTNew, gdbQdf.get(), grecClassificationSubItem.get(), &number,
                                                 Variant::fromLong(ClassificationItemNumber), Variant(name),
                                                 Variant(txtComment->toPlainText()));
    return number.toLong();
}

std::optional<QString> frmNewClassificationSubItem::refusal(long errorNumber, const QString &name) const
{
    // Only a name clash is worded here; other error numbers, qdfENNameIsReserved included, give an
    // empty result.
    if (errorNumber != qdfENNameIsBeingUsed)
        return std::nullopt;
    // The parent's name is taken from the combo box, so no lookup is needed as in
    // frmModifyClassificationSubItem.
    return QStringLiteral("The item ") + Quoted(cboClassificationItem->Text())
           + QStringLiteral(" already has a sub-item named ") + Quoted(name)
           + QStringLiteral(". Please enter another name.");
}

QString frmNewClassificationSubItem::tableFullMessage() const
{
    return TableFullMessage(QStringLiteral("classification sub-items"), QStringLiteral("classification sub-item"));
}

QString frmNewClassificationSubItem::failureMessage() const
{
    return QStringLiteral("Cannot create the sub-item. Please contact us.");
}
