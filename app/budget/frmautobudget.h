// frmAutoBudget: the AutoBudget dialog. It sets every month of the budget of each income and
// expense category and sub-category (all, or only those without a budget row) to the average
// per 30 days of its transactions in a date range, rounded. Create writes the whole budget in
// one transaction: all rows or none, and the dialog stays open with a message when it fails, or
// when the amounts would take a year's total beyond what the budget pane can show.
#pragma once

#include "budget/autobudgetrange.h"
#include "budget/budgetamounts.h"

#include "ui/prepareddialog.h"

#include <array>
#include <optional>
#include <vector>

class FieldCommitController;
class QLabel;
class QLineEdit;
class QComboBox;
class QPushButton;
class QRadioButton;

class frmAutoBudget : public PreparedDialog {
    Q_OBJECT
public:
    explicit frmAutoBudget(QWidget *parent = nullptr);

    // Shows the dialog modally over owner; true when it created the budget.
    static bool run(QWidget *owner);

    bool Success = false;

    QComboBox *cboRange() const { return m_range; }
    QLineEdit *txtDateRangeExtInfo() const { return m_count; }
    QLineEdit *txtFrom() const { return m_from; }
    QLineEdit *txtTo() const { return m_to; }
    QLabel *lblDateRangeExtInfo(int index) const { return m_countLabels[static_cast<size_t>(index)]; }
    QRadioButton *optRound(int rounding) const { return m_round[static_cast<size_t>(rounding)]; }
    QRadioButton *optOnlyNoBudget() const { return m_onlyNoBudget; }
    QRadioButton *optAll() const { return m_all; }
    QPushButton *cmdCreate() const { return m_create; }
    QPushButton *cmdCancel() const { return m_cancel; }

    void cboRange_Click();
    bool txtDateRangeExtInfo_LostFocus();
    bool txtDate_LostFocus(QLineEdit *box);
    void cmdCreate_Click();

private:
    qint32 rangeType() const;
    std::optional<AutoBudgetRange> queryRange(const QDate &T) const;
    AutoBudget::Rounding rounding() const;
    // The rows AutoBudget would write, each with its amount in all twelve months; tooLarge names
    // the first category type (0 income, 1 expense) whose average lay beyond the currency range.
    std::vector<BudgetAmounts::BudgetChange> plannedRows(const AutoBudgetRange &query, const QDate &T, qint32 type,
                                                         std::optional<qint32> &tooLarge);
    void writeRows(const std::vector<BudgetAmounts::BudgetChange> &rows);
    QString dateText(const QDate &date) const;
    void fitToTexts(QWidget *range, QWidget *round, QWidget *categories);

    QComboBox *m_range = nullptr;
    std::array<QLabel *, 2> m_countLabels{};
    QLineEdit *m_count = nullptr;
    QLabel *m_fromLabel = nullptr;
    QLineEdit *m_from = nullptr;
    QLabel *m_toLabel = nullptr;
    QLineEdit *m_to = nullptr;
    std::array<QRadioButton *, 4> m_round{};
    QRadioButton *m_onlyNoBudget = nullptr;
    QRadioButton *m_all = nullptr;
    QPushButton *m_create = nullptr;
    QPushButton *m_cancel = nullptr;
    FieldCommitController *m_commit = nullptr;
};
