// frmChooseSpecificAccount ("Choose a Specific Account") and frmOtherAccount ("Select Account"):
// pick one account from a list whose entries read "type name: account name", sorted by that text
// ignoring letter case, each carrying its AccountNumber. The first lists the accounts that share
// one name within one kind (fund or investment), the name bound as a query value, and shows the
// highlighted account's memo; the second lists every account with the caller's default selected.
// Either closes at once, Cancel true, when it has nothing to offer. Neither writes.
//
// Seam names as the classes. frmChooseSpecificAccount: inputs AccountName, BasicAccountType.
// frmOtherAccount: inputs DefaultAccountNumber, HasDefaultAccountNumber. Outputs of both: Cancel,
// AccountNumber.
#pragma once

#include "payees/choosedialogs.h"
#include "payees/frmother.h"

class QGroupBox;
class QLabel;

// The list text of an account: its type's name, ": " and its name.
QString AccountListEntryText(qint32 lngAccountType, const QString &strAccountName);

class frmChooseSpecificAccount : public ChooseSpecificDialog {
    Q_OBJECT
public:
    static const QString kDialogName;
    explicit frmChooseSpecificAccount(QWidget *parent = nullptr);

    QString AccountName;
    qint32 BasicAccountType = 0;
    qint32 AccountNumber = 0;

    QGroupBox *fraAccountInfo = nullptr;
    QLabel *lblComment = nullptr;

protected:
    bool prepare() override;
    void showInfo() override;
    void setChosen(qint32 number) override { AccountNumber = number; }
};

class frmOtherAccount : public SelectDialog {
    Q_OBJECT
public:
    static const QString kDialogName;
    explicit frmOtherAccount(QWidget *parent = nullptr);

protected:
    void fill() override;
};

void RegisterAccountChoosers();
