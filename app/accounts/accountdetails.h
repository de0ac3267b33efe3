// AccountDetailsPane: the account details pane (window 9). It always shows the current account:
// its name, the descriptive fields that suit its type stacked under the Modify button (the rows
// shown, their captions and their tops follow the type), its opening balance (a debt typed and
// shown positive), its balance or price chart, and the Account Register and partner buttons.
//
// There is no Save button: a changed box is written alone, by one record operation, when the
// focus moves to another control of the pane. Leaving it for anything else (a menu, another
// window) puts the save off until the pane's commit, which the window switch runs before the
// pane is left (leaveCheck), the pane's buttons run before they act, and the file's close runs
// before the file goes. A refused opening date or balance keeps the user in the box; a write the
// engine refuses is told once with its cause, and the user either stays in the box to try again
// or goes on, the box showing the stored value again.
#pragma once

#include "shell/pane.h"
#include "views/panesetup.h"

#include <QPointer>
#include <QWidget>
#include <array>
#include <memory>

class ChartControl;
class FieldCommitController;
class QFrame;
class QLabel;
class QPushButton;
class frmMain;

class AccountDetailsPane : public Pane {
public:
    AccountDetailsPane(QWidget *box, frmMain &window);
    ~AccountDetailsPane() override;

    QWidget *box() const override { return m_box; }
    void show(const WindowParameters &para) override;
    bool leaveCheck() override { return CommitAccountDetailsEdits(); }
    QWidget *defaultFocusControl() const override;
    const PaneLayoutBlock *layoutBlock() const override;

    // Wires the controls and plugs the pane's chart and the file's close into the shell.
    void connect();

    // ---- The pane's routines ----
    void ShowAccountDetails(qint32 lngAccountNumber);
    void ShowAccountDetailsTitle();
    void RefreshAccountDetails();
    void LayoutAccountDetailsFields();
    void ShowOpeningBalance();
    void FillAccountDetailsFields();
    void DrawAccountDetailsChart();
    void SetAccountDetailsChartRange();
    void SetCashOrInvAccountButton();
    bool CommitAccountDetailsEdits();
    // Before the file closes: every changed box that reads is written, without a word; a box
    // whose text does not read is dropped.
    void CommitBeforeClose();
    void cmdAD_Click(int index);

    // The save of one box (focus-out, or the commit). False when its text was refused.
    bool SaveAccountDetailsField(int index);

    // ---- Controls ----
    QLabel *lblAD(int index) const { return m_lblAD.at(static_cast<size_t>(index)); }
    QPushButton *cmdAD(int index) const { return m_cmdAD.at(static_cast<size_t>(index)); }
    // txtAD(4) and txtAD(9) take several lines (QPlainTextEdit), the others one (QLineEdit).
    QWidget *txtAD(int index) const { return m_txtAD.at(static_cast<size_t>(index)); }
    QString txtADText(int index) const;
    void setTxtADText(int index, const QString &text);
    ChartControl *mscAD(int) const { return m_mscAD; }
    QFrame *shpAD(int index) const { return m_shpAD.at(static_cast<size_t>(index)); }

private:
    void selectAllText(int index);
    void clearChanged(int index);
    bool isChanged(int index) const;
    qint32 reservedChartAttr() const;
    bool validateOpeningDate(bool quiet);
    bool readOpeningBalance(bool quiet, Variant &value);
    // quiet: a failure is only logged; otherwise it is told and stay says whether the user stays.
    bool writeField(int index, const Variant &value, bool quiet, bool *stay = nullptr);
    void showStoredValue(int index);

    frmMain &m_window;
    PaneControls m_controls;
    QPointer<QWidget> m_box;
    std::array<QLabel *, 15> m_lblAD{};
    std::array<QPushButton *, 3> m_cmdAD{};
    std::array<QWidget *, 10> m_txtAD{};
    std::array<QFrame *, 6> m_shpAD{};
    ChartControl *m_mscAD = nullptr;
    FieldCommitController *m_commit = nullptr;
    qint32 m_partnerAccount = 0;
    // How many saves have refused their box's text, or kept it after a failed write (each has
    // told it once).
    int m_refusals = 0;
    mutable std::shared_ptr<PaneLayoutBlock> m_layoutBlock;
};
