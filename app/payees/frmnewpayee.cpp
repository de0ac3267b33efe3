/*
 * Builds the form for a new payee and supplies the steps in which its kind of record differs from
 * others. The constructor makes the labels, boxes and buttons in twips and registers the name box
 * with the shared name rules. The overrides put the name in and out of txtName and supply the
 * messages, while write() reads the other details straight from their boxes.
 */
#include "payees/frmnewpayee.h"

#include "shell/globals.h"

#include "clsqdf.h"
#include "qdfenums.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

const QString frmNewPayee::kDialogName = QStringLiteral("frmNewPayee");

frmNewPayee::frmNewPayee(QWidget *parent)
    : NewRecordDialog(parent, kDialogName, QStringLiteral("New Payee"), 5985, 4485)
{
    // Each row makes one label and one box; member is the address of the class's own pointer, so
    // the loop can fill it in.
    const struct {
        const char *caption;
        const char *box;
        const char *field;
        QLineEdit **member;
    } rows[] = {
        // An address in the order it is written: street, city, state, postal code.
        {"&Name:", "txtName", "PayeeName", &txtName},
        {"&Address:", "txtAddress", "Address", &txtAddress},
        {"&City:", "txtCity", "City", &txtCity},
        {"&State/Province:", "txtProvince", "Province", &txtProvince},
        {"&ZIP/Postal code:", "txtPC", "PC", &txtPC},
        {"&Phone number:", "txtPhoneNumber", "PhoneNumber", &txtPhoneNumber},
        {"&Bank name:", "txtBankName", "BankName", &txtBankName},
        {"Account &holder:", "txtAccountNames", "AccountNames", &txtAccountNames},
        {"Acc&ount number:", "txtAccounts", "Accounts", &txtAccounts},
    };
    // Boxes start at 120 and step by 390, so the ninth stands at 3240 and top ends at 3630 for the
    // memo.
    double top = 120;
    for (const auto &row : rows) {
        // A 195-high label set 60 lower is centred on its 315-high box.
        QLabel *label = addLabel(QString::fromLatin1(row.caption), 120, top + 60, 1560, 195);
        *row.member = addTextBox(QString::fromLatin1(row.box), QStringLiteral("Payee"), QString::fromLatin1(row.field),
                                 1740, top, 2940, 315);
        label->setBuddy(*row.member);
        // The name box is left out because followNameBox() installs its filter, which trims as
        // well as selects.
        if (*row.member != txtName)
            selectOnLeave(*row.member);
        top += 390;
    }
    QLabel *memo = addLabel(QStringLiteral("&Memo:"), 120, top + 60, 1560, 195);
    // The memo takes the height that remains: 4365 - 3630 = 735, so adding a row shrinks it.
    txtComment = addMemoBox(QStringLiteral("txtComment"), 1740, top, 2940, 4365 - top);
    memo->setBuddy(txtComment);

    cmdOK = addButton(QStringLiteral("cmdOK"), QStringLiteral("OK"), 4770, 120, true);
    cmdCancel = addButton(QStringLiteral("cmdCancel"), QStringLiteral("Cancel"), 4770, 540, false);
    // Needs both the box and the button to exist, since it reads one and enables the other at
    // once.
    followNameBox(txtName, cmdOK);
    setNameRule(QStringLiteral("Payee"), QStringLiteral("PayeeName"), QStringLiteral("payee name"));
    connectButtons(txtName);
}

void frmNewPayee::showDefaultName()
{
    txtName->setText(DefaultName);
    txtName->selectAll();
    txtName->setFocus();
}

QString frmNewPayee::nameText() const
{
    return txtName->text();
}

void frmNewPayee::setNameText(const QString &text)
{
    txtName->setText(text);
}

QString frmNewPayee::emptyNameMessage() const
{
    return QStringLiteral("Payee name cannot be empty.");
}

qint32 frmNewPayee::write(const QString &name)
{
    // The engine returns the new payee's number through this variable. The arguments go by
    // position, with province and city before address, unlike the form's order; two swapped texts
    // would still compile.
    Variant number;
    Qdf().ModifyPayeeTableRecord(qdfMTRTNew, gdbQdf.get(), grecPayee.get(), &number, Variant(name),
                                 Variant(txtProvince->text()), Variant(txtCity->text()), Variant(txtAddress->text()),
                                 Variant(txtPC->text()), Variant(txtPhoneNumber->text()),
                                 Variant(txtBankName->text()), Variant(txtAccountNames->text()),
                                 Variant(txtAccounts->text()), Variant(txtComment->toPlainText()));
    return number.toLong();
}

QString frmNewPayee::tableFullMessage() const
{
    return TableFullMessage(QStringLiteral("payees"), QStringLiteral("payee"));
}

QString frmNewPayee::failureMessage() const
{
    return QStringLiteral("Cannot create the payee. Please contact us.");
}
