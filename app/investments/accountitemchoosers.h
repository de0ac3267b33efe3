// The small dialogs of the investment side, on the master-record dialogs' patterns:
// - frmChooseSpecificAccountItem ("Choose a Specific Investment"): which investment a typed name
//   means when investments of several types bear it. The name is bound, never spliced; no match
//   closes the dialog at once with Cancel true. Inputs AccountItemName, BasicAccountType; outputs
//   Cancel, AccountItemNumber.
// - frmOtherAccountItem ("Select Investment"): pick an investment of a basic account type, the
//   default preselected. Inputs BasicAccountType, DefaultAccountItemNumber,
//   HasDefaultAccountItemNumber; outputs Cancel, AccountItemNumber.
// - frmNewAccountItemOrAccount ("New Investment or Investment Account"): a new investment or a
//   new investment account. Inputs BasicAccountType, DefaultNewAccountItem; outputs Cancel,
//   NewAccountItem.
// - frmModifyAccountItem ("Rename Investment"). Input AccountItemNumber; output Cancel.
#pragma once

#include "payees/choosedialogs.h"
#include "payees/frmother.h"
#include "payees/newchoosers.h"
#include "payees/renamedialog.h"

class QGroupBox;

// Every investment of the basic account type as "type: name" with its number, sorted as a list
// box sorts (ignoring letter case). With a name, only the investments of that name.
class PickList;

struct AccountItemEntry {
    QString text;
    qint32 number = 0;
};
std::vector<AccountItemEntry> ListAccountItems(qint32 lngBasicAccountType, const QString *strName = nullptr);
// Fills cboAccountItem with those entries, the basic type first taken to its investment bit; an
// error leaves the list empty. Whether there is any investment to choose.
bool FillAccountItemCombo(PickList *cboAccountItem, qint32 &lngBasicAccountType);

class frmChooseSpecificAccountItem : public ChooseSpecificDialog {
    Q_OBJECT
public:
    static const QString kDialogName;
    explicit frmChooseSpecificAccountItem(QWidget *parent = nullptr);

    QString AccountItemName;
    qint32 BasicAccountType = 0;
    qint32 AccountItemNumber = 0;

    QGroupBox *fraAccountItemInfo = nullptr;
    QLabel *lblCode = nullptr;
    QLabel *lblComment = nullptr;

protected:
    bool prepare() override;
    void showInfo() override;
    void setChosen(qint32 number) override { AccountItemNumber = number; }
};

class frmOtherAccountItem : public SelectDialog {
    Q_OBJECT
public:
    static const QString kDialogName;
    explicit frmOtherAccountItem(QWidget *parent = nullptr);

    qint32 BasicAccountType = 0;

protected:
    void fill() override;
};

class frmNewAccountItemOrAccount : public NewKindChooser {
    Q_OBJECT
public:
    static const QString kDialogName;
    explicit frmNewAccountItemOrAccount(QWidget *parent = nullptr);

    qint32 BasicAccountType = 0;
};

class frmModifyAccountItem : public RenameDialog {
    Q_OBJECT
public:
    static const QString kDialogName;
    explicit frmModifyAccountItem(QWidget *parent = nullptr);

    qint32 AccountItemNumber = 0;

protected:
    std::optional<QString> readRecord() override;
    void write(const QString &newName) override;
    std::optional<QString> refusal(long errorNumber, const QString &newName) const override;
    QString emptyNameMessage() const override;
    QString failureMessage() const override;
};
