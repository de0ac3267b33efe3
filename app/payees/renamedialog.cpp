/*
 * Builds the form shared by the rename dialogs and runs its OK sequence, leaving the reading, the
 * writing and the message texts to the derived dialog. prepare has to succeed first, as it
 * supplies the old name that the new one is compared with. cmdOK_Click then trims, checks for an
 * empty, an unchanged and a refused name, and writes, stopping at the first step that settles the
 * matter.
 */
#include "payees/renamedialog.h"

#include "shell/captioncolumn.h"
#include "shell/gridroutines.h"
#include "shell/writefailure.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

RenameDialog::RenameDialog(QWidget *parent, const Layout &layout)
    : MasterDialog(parent, QString::fromLatin1(layout.formName), QString::fromLatin1(layout.caption), layout.width,
                   layout.height)
{
    lblOldNameTitle = addLabel(QStringLiteral("Old name:"), 120, 120, 1020, 195);
    lblOldName = addLabel(QString(), 1140, 120, layout.nameWidth, 195);
    lblOldName->setObjectName(QStringLiteral("lblOldName"));
    // The old name as it is: no access key, no markup.
    lblOldName->setTextFormat(Qt::PlainText);
    lblNewName = addLabel(QStringLiteral("&New name:"), 120, layout.newLabelTop, 1020, 195);
    txtNewName = addTextBox(QStringLiteral("txtNewName"), QString::fromLatin1(layout.table),
                            QString::fromLatin1(layout.field), 1140, layout.newBoxTop, layout.nameWidth, 315);
    lblNewName->setBuddy(txtNewName);
    // The names stay in one column, clear of the wider caption in the screen's font.
    AlignCaptionColumn({{lblOldNameTitle, lblOldName}, {lblNewName, txtNewName}});
    cmdOK = addButton(QStringLiteral("cmdOK"), QStringLiteral("OK"), layout.okLeft, layout.okTop, true);
    cmdCancel = addButton(QStringLiteral("cmdCancel"), QStringLiteral("Cancel"), layout.okLeft + 1260, layout.okTop,
                          false);
    followNameBox(txtNewName, cmdOK);
    setNameRule(QString::fromLatin1(layout.table), QString::fromLatin1(layout.field), QString::fromLatin1(layout.what));
    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { finish(false); });
}

bool RenameDialog::prepare()
{
    // Set before the record is read, so a dialog that gets no further already counts as cancelled.
    Cancel = true;
    std::optional<QString> name;
    try {
        name = readRecord();
    } catch (const std::exception &) {
        // A read that throws is treated like a record that is gone: there is no name, and prepare
        // returns false.
        name.reset();
    }
    if (!name)
        return false;
    m_oldName = *name;
    SetLabelText(lblOldName, m_oldName, true, 0, false, true);
    txtNewName->setText(m_oldName);
    txtNewName->selectAll();
    txtNewName->setFocus();
    return true;
}

void RenameDialog::cmdOK_Click()
{
    const QString newName = trimmed(txtNewName->text());
    // Written back only when trimming changed something, since setText also moves the cursor.
    if (newName != txtNewName->text())
        txtNewName->setText(newName);
    if (newName.isEmpty()) {
        warn(emptyNameMessage());
        SetFocusAndSelect(txtNewName);
        return;
    }
    // Comes before the name rule, so OK on an untouched name closes the dialog even if the rule
    // would refuse that name.
    if (unchanged(newName)) {
        finish(false);
        return;
    }
    if (!nameAllowed(newName, txtNewName))
        return;
    // Gives 0 for success, else an error number. That number is offered to refusal first, and fail
    // is used only when refusal has no message for it.
    const long error = runWrite([&] { write(newName); });
    if (error == 0) {
        written(newName);
        finish(true);
        return;
    }
    if (const std::optional<QString> message = refusal(error, newName)) {
        warn(*message);
        SetFocusAndSelect(txtNewName);
        return;
    }
    // A failed write keeps the new name: the user can make room and press OK again.
    fail(WriteFailureText(failureMessage(), error));
}
