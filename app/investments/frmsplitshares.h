// frmSplitShares ("Split Shares"): records a share split of one investment on one day as n
// share(s) for every m share(s): the left box (n, the count after) is stored as the transaction's
// Price, the right box (m, the count before) as its Quantity. A split of the same investment and
// day with the same ratio writes nothing; another ratio replaces it after a question.
//
// Seam name "frmSplitShares"; inputs BasicAccountType, DefaultAccountItemNumber,
// HasDefaultAccountItemNumber; output Success (and Cancel, true unless a split was written).
#pragma once

#include "payees/masterdialog.h"

class FieldCommitController;
class PickList;

class frmSplitShares : public MasterDialog {
    Q_OBJECT
public:
    static const QString kDialogName;

    explicit frmSplitShares(QWidget *parent = nullptr);
    ~frmSplitShares() override;

    qint32 BasicAccountType = 0;
    qint32 DefaultAccountItemNumber = 0;
    bool HasDefaultAccountItemNumber = false;
    bool Success = false;

    PickList *cboAccountItem = nullptr;
    QLineEdit *txtDate = nullptr;
    QLineEdit *txtTargetShares = nullptr;
    QLineEdit *txtSourceShares = nullptr;
    QPushButton *cmdOK = nullptr;
    QPushButton *cmdCancel = nullptr;

    void cmdOK_Click();

protected:
    bool prepare() override;

private:
    bool checkCount(QLineEdit *box);
    bool CommitSplitSharesFields();

    QLabel *m_title = nullptr;
    double m_ratioGrow = 0;   // how far the ratio's captions widened the dialog
    FieldCommitController *m_commit = nullptr;
};
