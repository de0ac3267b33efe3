// frmMoveTo ("Move Transaction"): gives one side of a transaction, its own account or its other
// side (the to account of a transfer, the cash account of an investment transaction), another
// account of the same kind, in one record operation. A transfer's side may not take the account
// of its opposite side. A missing transaction, or a side without an account, closes the dialog at
// once.
//
// Seam name "frmMoveTo": inputs TransactionRecordNumber, MoveAccountNumber; output Success.
#pragma once

#include "payees/masterdialog.h"

class QListWidget;

class frmMoveTo : public MasterDialog {
    Q_OBJECT
public:
    static const QString kDialogName;
    explicit frmMoveTo(QWidget *parent = nullptr);

    bool MoveAccountNumber = true;
    qint32 TransactionRecordNumber = 0;
    bool Success = false;

    QLabel *lblChooseAccount = nullptr;
    QListWidget *lstAccount = nullptr;
    QPushButton *cmdOK = nullptr;
    QPushButton *cmdCancel = nullptr;

protected:
    bool prepare() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void cmdOK_Click();

    qint32 m_transactionType = 0;
};

void RegisterMoveToDialog();
