// frmModifyAccount ("Modify Account"): a new name, a new type within the account's kind and, for
// an investment account, its associated cash account (kept, replaced, removed, or created on the
// spot with the wizard), written together by one record operation on OK. A fund account that is
// some investment account's cash account may only become another cash-account type. A fund
// account opens as the short window, OK and Cancel under the type list.
//
// Seam name "frmModifyAccount": input AccountNumber; outputs Cancel, NameModified, TypeModified,
// AssociatedAccountInfoModified.
#pragma once

#include "payees/masterdialog.h"

class QComboBox;
class QFrame;
class QRadioButton;

class frmModifyAccount : public MasterDialog {
    Q_OBJECT
public:
    static const QString kDialogName;
    explicit frmModifyAccount(QWidget *parent = nullptr);

    qint32 AccountNumber = 0;
    bool NameModified = false;
    bool TypeModified = false;
    bool AssociatedAccountInfoModified = false;
    // Whether the account's kind can have an associated cash account (investment accounts).
    bool HasAssociatedAccountType() const;

    QLabel *lblOldAccountName = nullptr;
    QLineEdit *txtNewAccountName = nullptr;
    QComboBox *cboAccountType = nullptr;
    QFrame *fraAssociatedAccountInfo = nullptr;
    QRadioButton *optHasAssociatedAccount = nullptr;
    QComboBox *cboAssociatedAccount = nullptr;
    QPushButton *cmdCreate = nullptr;
    QRadioButton *optHasnotAssociatedAccount = nullptr;
    QPushButton *cmdOK = nullptr;
    QPushButton *cmdCancel = nullptr;

protected:
    bool prepare() override;

private:
    void enableAssociatedAccount(bool enabled);
    void cmdCreate_Click();
    void cmdOK_Click();

    bool m_hadAssociatedAccount = false;
    qint32 m_oldAccountType = 255;
    qint32 m_oldAssociatedAccountNumber = 0;
    QString m_oldAccountName;
};

void RegisterModifyAccountDialog();
