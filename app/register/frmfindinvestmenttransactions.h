// frmFindInvestmentTransactions: the "Find" dialog of investment account registers: pages Date,
// Activity, Investment and Comment.
#pragma once

#include "register/frmfinddialog.h"

class frmFindInvestmentTransactions : public FindDialog {
    Q_OBJECT
public:
    explicit frmFindInvestmentTransactions(QWidget *owner);

    QRadioButton *optAllTransactionTypes() const { return m_optAllTransactionTypes; }
    QRadioButton *optTransactionTypeIs() const { return m_optTransactionTypeIs; }
    PickList *cboTransactionTypes() const { return m_cboTransactionTypes; }
    QRadioButton *optAllInvestments() const { return m_optAllInvestments; }
    QRadioButton *optInvestmentIs() const { return m_optInvestmentIs; }
    PickList *cboInvestments() const { return m_cboInvestments; }

    // The activities of the current account's kind, Split Shares left out; the first picked.
    void FillActivityList();
    FindCondition BuildSearchCondition() override;

protected:
    void resetOptions() override;

private:
    QRadioButton *m_optAllTransactionTypes = nullptr;
    QRadioButton *m_optTransactionTypeIs = nullptr;
    PickList *m_cboTransactionTypes = nullptr;
    QRadioButton *m_optAllInvestments = nullptr;
    QRadioButton *m_optInvestmentIs = nullptr;
    PickList *m_cboInvestments = nullptr;
};
