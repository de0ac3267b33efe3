// frmFindFundTransactions: the "Find" dialog of fund account registers: pages Categories, Date,
// Payee, Number and Comment.
#pragma once

#include "register/frmfinddialog.h"

class frmFindFundTransactions : public FindDialog {
    Q_OBJECT
public:
    explicit frmFindFundTransactions(QWidget *owner);

    QRadioButton *optAllCategories() const { return m_optAllCategories; }
    QRadioButton *optCategoryIs() const { return m_optCategoryIs; }
    PickList *cboCategories() const { return m_cboCategories; }
    PickList *cboCategoriesRowType() const { return m_cboCategoriesRowType; }
    QRadioButton *optAllPayees() const { return m_optAllPayees; }
    QRadioButton *optPayeeIs() const { return m_optPayeeIs; }
    PickList *cboPayees() const { return m_cboPayees; }
    QRadioButton *optNumberNoLimit() const { return m_optNumberNoLimit; }
    QRadioButton *optNumberIs() const { return m_optNumberIs; }
    QLineEdit *txtNumber() const { return m_txtNumber; }

    // Expense categories with their sub-categories, then income ones, each block under its title
    // when it has a category; the second entry picked.
    void FillCategoryList();
    FindCondition BuildSearchCondition() override;

protected:
    void resetOptions() override;

private:
    void addCategoryBlock(qint32 lngCategoryType, qint32 lngTitleAttr, qint32 lngFirstRowType);
    void addCategoryEntry(const QString &text, qint32 lngNumber, qint32 lngRowType);

    QRadioButton *m_optAllCategories = nullptr;
    QRadioButton *m_optCategoryIs = nullptr;
    PickList *m_cboCategories = nullptr;
    PickList *m_cboCategoriesRowType = nullptr;
    QRadioButton *m_optAllPayees = nullptr;
    QRadioButton *m_optPayeeIs = nullptr;
    PickList *m_cboPayees = nullptr;
    QRadioButton *m_optNumberNoLimit = nullptr;
    QRadioButton *m_optNumberIs = nullptr;
    QLineEdit *m_txtNumber = nullptr;
};
