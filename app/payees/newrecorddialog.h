// NewRecordDialog: the pattern of the dialogs that create one master record from a name and a
// memo (New Payee, New Category, New Subcategory, New Classification, New classification item
// and sub-item).
//
// OK trims the name in place and refuses an empty one or one the engine's name rule refuses (each
// dialog sets its rule); then the dialog's own checks and parent run, then one record operation.
// Success hides the dialog with Cancel false; a name the engine refuses as in use or reserved (where the dialog words it) keeps the dialog open with the name
// selected; a full table shows its message and hides it with Cancel true; a write that fails for
// any other cause (a full disk, a read-only file) shows its message and keeps the dialog open with
// what was typed, to be tried again. Every refusal leaves the file as it was: the record
// operation is one transaction.
#pragma once

#include "payees/masterdialog.h"

#include <QString>
#include <optional>

class NewRecordDialog : public MasterDialog {
    Q_OBJECT
public:
    // Put into the name box, unchanged and selected, when the dialog first shows.
    QString DefaultName;

    QPushButton *cmdOK = nullptr;
    QPushButton *cmdCancel = nullptr;

protected:
    using MasterDialog::MasterDialog;

    // Wires OK and Cancel; nameBox is the widget the name is typed into.
    void connectButtons(QWidget *nameBox);

    bool prepare() override;
    // The dialog's own first-show set-up (lists, captions); false closes it at once.
    virtual bool prepareLists() { return true; }
    // Puts DefaultName into the name box; the combo-box dialog has none.
    virtual void showDefaultName() {}

    virtual QString nameText() const = 0;
    virtual void setNameText(const QString &text) = 0;
    virtual QString emptyNameMessage() const = 0;
    // Checks and parent set-up before the write; false keeps the dialog open.
    virtual bool beforeWrite(const QString &) { return true; }
    // Writes the record and returns its number; raises the engine's refusals.
    virtual qint32 write(const QString &name) = 0;
    virtual void setNumber(qint32 number) = 0;
    // The stay-open message for an error number, or none when the number is not worded.
    virtual std::optional<QString> refusal(long errorNumber, const QString &name) const = 0;
    virtual QString tableFullMessage() const = 0;
    virtual QString failureMessage() const = 0;

    void cmdOK_Click();

    QWidget *m_nameBox = nullptr;
};
