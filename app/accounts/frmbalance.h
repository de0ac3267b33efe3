// frmBalance ("Balance"): the balance recorded for one fund account against the actual balance
// the user types; when they differ, one increase or decrease dated today makes them equal. A debt
// (credit card, liability) is shown and typed positive. An actual balance equal to the recorded
// one as shown (two decimals) writes nothing, so OK without typing never writes a sub-cent
// adjustment. A missing or investment account closes the dialog at once.
//
// Seam name "frmBalance": input AccountNumber; outputs Balanced, TransactionRecordNumber.
#pragma once

#include "payees/masterdialog.h"

#include "variant/currency.h"

#include <array>

class FieldCommitController;

class frmBalance : public MasterDialog {
    Q_OBJECT
public:
    static const QString kDialogName;
    explicit frmBalance(QWidget *parent = nullptr);

    qint32 AccountNumber = 0;
    bool Balanced = false;
    qint32 TransactionRecordNumber = 0;

    std::array<QLabel *, 2> lblBalance{};
    QLabel *lblBalanceInFileTitle = nullptr;
    QLabel *lblBalanceInFile = nullptr;
    QLabel *lblActualBalance = nullptr;
    QLineEdit *txtActualBalance = nullptr;
    QPushButton *cmdOK = nullptr;
    QPushButton *cmdCancel = nullptr;

protected:
    bool prepare() override;

private:
    void fitPrompts();
    bool validateActualBalance();
    void cmdOK_Click();

    FieldCommitController *m_commit = nullptr;
    qint32 m_basicAccountType = 0;
};

void RegisterBalanceDialog();
