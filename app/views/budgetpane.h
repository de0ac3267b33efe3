// BudgetPane: the budget (pane 15) as the main window's load leaves it: the remembered period
// and range named on its view button, and the quick setting's period and month lists at "Month"
// and "Jan". The budget grid is built when the pane is shown.
#pragma once

#include "shell/pane.h"
#include "views/panesetup.h"

#include <QPointer>
#include <QWidget>

class PLCommandButton;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;

class BudgetPane : public Pane {
public:
    explicit BudgetPane(QWidget *box);

    QWidget *box() const override { return m_box; }
    void show(const WindowParameters &) override {}
    QWidget *defaultFocusControl() const override;

    void SetUp();

    // Mode 2 only remembers the choice and words the view button; 0 and 1 would rebuild the grid.
    void SetBudgetViewType(qint32 lngType, qint32 lngMode);
    void SetBudgetViewRangeType(qint32 lngType, qint32 lngMode);
    // The period list's choice: words the amount's label and shows the one-month box where a
    // period has more than one month.
    void cboBUD_Click(int Index);

    PLCommandButton *plcBUD(int) const { return m_view; }
    QComboBox *cboBUD(int index) const { return index == 0 ? m_period : m_month; }
    QLabel *lblBud(int index) const;
    QCheckBox *chkBUD(int) const { return m_oneMonth; }
    QLineEdit *txtBUD(int) const { return m_amount; }

private:
    void wordViewButton();

    PaneControls m_controls;
    QPointer<QWidget> m_box;
    PLCommandButton *m_view = nullptr;
    QComboBox *m_period = nullptr;
    QComboBox *m_month = nullptr;
    QLabel *m_budgetBy = nullptr;
    QLabel *m_amountLabel = nullptr;
    QLabel *m_firstMonth = nullptr;
    QCheckBox *m_oneMonth = nullptr;
    QLineEdit *m_amount = nullptr;
    qint32 m_viewType = 0;
    qint32 m_rangeType = 1;
};
