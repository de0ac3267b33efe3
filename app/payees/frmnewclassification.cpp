/*
 * Builds the dialog that creates one classification from a name and a memo, and supplies the hooks
 * for NewRecordDialog. The name sits in an editable PickList, so nameText, setNameText and the
 * handlers that enable OK work on that control and not on a text box. write adds the record and
 * returns its number, which setNumber keeps in ClassificationNumber.
 */
#include "payees/frmnewclassification.h"

#include "shell/globals.h"

#include "clsqdf.h"
#include "qdfenums.h"
#include "qdferrors.h"
#include "ui/picklist.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

const QString frmNewClassification::kDialogName = QStringLiteral("frmNewClassification");

frmNewClassification::frmNewClassification(QWidget *parent)
    : NewRecordDialog(parent, kDialogName, QStringLiteral("Add Classification"), 4605, 2205)
{
    QLabel *name = addLabel(QStringLiteral("&Name:"), 120, 120, 4365, 195);
    cboName = new PickList(PickList::Style::DropDownCombo, this);
    cboName->setObjectName(QStringLiteral("cboName"));
    place(cboName, 120, 345, 4365, 315);
    name->setBuddy(cboName);
    cboName->AddItem(QStringLiteral("Family members"));
    // Empties the box after the suggestion is added, so that the suggestion is offered in the list
    // but not entered as the name.
    cboName->setText(QString());
    QLabel *memo = addLabel(QStringLiteral("&Memo:"), 120, 780, 4365, 195);
    txtComment = addMemoBox(QStringLiteral("txtComment"), 120, 1005, 4365, 615);
    memo->setBuddy(txtComment);
    cmdOK = addButton(QStringLiteral("cmdOK"), QStringLiteral("OK"), 2130, 1770, true);
    cmdCancel = addButton(QStringLiteral("cmdCancel"), QStringLiteral("Cancel"), 3390, 1770, false);
    setNameRule(QStringLiteral("Classification"), QStringLiteral("ClassificationName"),
                QStringLiteral("classification name"));
    connectButtons(cboName);
    // Does for the combo box what followNameBox is called for in the dialogs with a text box. The
    // text is trimmed first, so blanks alone do not enable OK.
    connect(cboName, &PickList::Change, this, [this] { cmdOK->setEnabled(!trimmed(cboName->Text()).isEmpty()); });
    // A pick needs no look at the text, because the one entry in the list is not empty.
    connect(cboName, &PickList::Click, this, [this] { cmdOK->setEnabled(true); });
    // Focus is set here because this class has no showDefaultName of its own, which is where
    // frmNewCategory sets it.
    cboName->setFocus();
}

QString frmNewClassification::nameText() const
{
    return cboName->Text();
}

void frmNewClassification::setNameText(const QString &text)
{
    cboName->setText(text);
}

QString frmNewClassification::emptyNameMessage() const
{
    return QStringLiteral("Classification name cannot be empty.");
}

qint32 frmNewClassification::write(const QString &name)
{
    // Empty on the way in; after the call it holds the number that is returned for setNumber.
    Variant number;
    Qdf().ModifyClassificationTableRecord(qdfMTRTNew, gdbQdf.get(), grecClassification.get(), &number,
                                          Variant(name), Variant(txtComment->toPlainText()));
    return number.toLong();
}

std::optional<QString> frmNewClassification::refusal(long errorNumber, const QString &name) const
{
    if (errorNumber == qdfENNameIsBeingUsed)
        return QStringLiteral("Another classification is already named ") + Quoted(name)
               + QStringLiteral(". Please enter another name.");
    if (errorNumber == qdfENNameIsReserved)
        return QStringLiteral("The classification name ") + Quoted(name)
               + QStringLiteral(" is reserved. Please enter another name.");
    return std::nullopt;
}

QString frmNewClassification::tableFullMessage() const
{
    return TableFullMessage(QStringLiteral("classifications"), QStringLiteral("classification"));
}

QString frmNewClassification::failureMessage() const
{
    return QStringLiteral("Cannot create the classification. Please contact us.");
}
