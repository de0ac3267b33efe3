// frmNewPayee ("New Payee"): creates one payee from a name and nine optional details. Payee names
// may repeat, so no name is refused but the empty one; empty details are written as empty texts.
//
// Seam name "frmNewPayee"; input DefaultName; outputs Cancel and PayeeNumber.
#pragma once

#include "payees/newrecorddialog.h"

#include <array>

class QLabel;
class QLineEdit;
class QPlainTextEdit;

class frmNewPayee : public NewRecordDialog {
    Q_OBJECT
public:
    static const QString kDialogName;

    explicit frmNewPayee(QWidget *parent = nullptr);

    qint32 PayeeNumber = 0;

    QLineEdit *txtName = nullptr;
    QLineEdit *txtProvince = nullptr;
    QLineEdit *txtCity = nullptr;
    QLineEdit *txtAddress = nullptr;
    QLineEdit *txtPC = nullptr;
    QLineEdit *txtPhoneNumber = nullptr;
    QLineEdit *txtBankName = nullptr;
    QLineEdit *txtAccountNames = nullptr;
    QLineEdit *txtAccounts = nullptr;
    QPlainTextEdit *txtComment = nullptr;

protected:
    void showDefaultName() override;
    QString nameText() const override;
    void setNameText(const QString &text) override;
    QString emptyNameMessage() const override;
    qint32 write(const QString &name) override;
    void setNumber(qint32 number) override { PayeeNumber = number; }
    std::optional<QString> refusal(long, const QString &) const override { return std::nullopt; }
    QString tableFullMessage() const override;
    QString failureMessage() const override;
};
