// RegisterPane: the account register (pane 1) as the main window's load leaves it: the register
// grid msgAR(0), the activity buttons plcARActivity, and the transaction edit area with its
// labels, boxes and New, Enter and Cancel buttons. The view choices are remembered here and in
// their globals; rows come only once an account is opened.
#pragma once

#include "pane.h"
#include "panesetup.h"

#include <QPointer>
#include <QWidget>
#include <vector>

class Grid;
class PLCommandButton;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

class RegisterPane : public Pane {
public:
    explicit RegisterPane(QWidget *box);

    QWidget *box() const override { return m_box; }
    void show(const WindowParameters &) override {}
    QWidget *defaultFocusControl() const override;

    // The one-time set-up of the main window's load: the saved view choices (applied without
    // refreshing anything), the activity buttons, the measured widths and heights, the idle
    // edit area and the memo's length limit.
    void SetUp();

    // The view choices. Mode 2 only remembers the choice and shows it (what the load needs);
    // modes 0 and 1 would also reload the rows, which there are none of before an account opens.
    void SetTransactionViewFundOrderType(qint32 lngType, qint32 lngMode);
    void SetTransactionViewInvestmentOrderType(qint32 lngType, qint32 lngMode);
    void SetTransactionViewDateRangeType(qint32 lngType, qint32 lngMode);
    void SetTransactionViewRangeType(qint32 lngType, qint32 lngMode);
    void SetTransactionViewAppearanceType(qint32 lngType);
    void SetShowTransactionEditArea(bool blnShow, qint32 lngMode);

    // The height of the taller of the fund and the investment edit areas, in twips.
    float MeasureMaxEditAreaHeight() const;
    // Drops any edit: New enabled, Enter and Cancel disabled.
    void CancelTransactionEdit();

    Grid *msgAR(int index) const { return index == 0 ? m_msgAR : nullptr; }
    int activityButtonCount() const { return static_cast<int>(m_plcARActivity.size()); }
    PLCommandButton *plcARActivity(int index) const { return m_plcARActivity.at(static_cast<size_t>(index)); }
    QWidget *editArea() const { return m_editArea; }
    QLabel *lblARTE(int index) const { return m_lblARTE.at(static_cast<size_t>(index)); }
    QComboBox *cboARTE(int index) const { return m_cboARTE.at(static_cast<size_t>(index)); }
    QLineEdit *txtARTE(int index) const { return m_txtARTE.at(static_cast<size_t>(index)); }
    QPushButton *cmdARTE(int index) const { return m_cmdARTE.at(static_cast<size_t>(index)); }

    // The tallest edit area, measured at load; the window layout keeps the pane at least this
    // tall.
    float sngMaxEditAreaHeight = 0;

private:
    PaneControls m_controls;
    QPointer<QWidget> m_box;
    Grid *m_msgAR = nullptr;
    std::vector<PLCommandButton *> m_plcARActivity;
    QWidget *m_editArea = nullptr;
    std::vector<QLabel *> m_lblARTE;
    std::vector<QComboBox *> m_cboARTE;
    std::vector<QLineEdit *> m_txtARTE;
    std::vector<QPushButton *> m_cmdARTE;
};
