/*
 * Runs the common course of creating a record from a typed name: trim, check, write, then close or
 * stay open by the error number. The derived dialogs supply the name box, the checks, the write
 * and the messages through virtual methods.
 */
#include "payees/newrecorddialog.h"

#include "shell/gridroutines.h"
#include "shell/writefailure.h"

#include "qdferrors.h"

#include <QPushButton>

void NewRecordDialog::connectButtons(QWidget *nameBox)
{
    m_nameBox = nameBox;
    cmdOK->setEnabled(false);
    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { finish(false); });
}

bool NewRecordDialog::prepare()
{
    Cancel = true;
    if (!prepareLists())
        return false;
    showDefaultName();
    return true;
}

void NewRecordDialog::cmdOK_Click()
{
    const QString name = trimmed(nameText());
    if (name != nameText())
        setNameText(name);
    if (name.isEmpty()) {
        warn(emptyNameMessage());
        SetFocusAndSelect(m_nameBox);
        return;
    }
    // beforeWrite is not reached when the name is refused, so it can rely on an allowed name.
    if (!nameAllowed(name, m_nameBox) || !beforeWrite(name))
        return;

    qint32 number = 0;
    const long error = runWrite([&] { number = write(name); });
    if (error == 0) {
        setNumber(number);
        finish(true);
        return;
    }
    // Asked before the full-table test, so a number worded here keeps the dialog open.
    if (const std::optional<QString> message = refusal(error, name)) {
        warn(*message);
        SetFocusAndSelect(m_nameBox);
        return;
    }
    if (error == qdfENTableIsFull) {
        warn(tableFullMessage());
        finish(false);
        return;
    }
    // A failed write keeps what was typed: the user can make room and press OK again.
    fail(WriteFailureText(failureMessage(), error));
}
