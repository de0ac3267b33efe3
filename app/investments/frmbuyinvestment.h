// frmBuyInvestment: the modal dialog in which the purchase of an investment, paid from a cash
// account, is created or changed: a plain purchase, a scheduled purchase with its frequency, a
// line of a split transaction, or a due occurrence of a scheduled purchase being entered.
//
// Callers reach it through the dialog seam under its name; the opener sets the public members
// from the inputs, shows it and hands back Cancel, TransactionRecordNumber, AllDonotEnterNow and
// FrequencyInfoModified. prepare() does the first-paint set-up once (captions, frames, lists,
// fields); entering an occurrence of a record that is itself scheduled or a split line closes the
// dialog there, unseen, with Cancel true.
//
// OK writes the purchase in one database transaction, together with the schedule's upkeep
// (removing the ticks of a changed schedule, or the tick of the entered occurrence and moving the
// schedule on): on any failure nothing is written, the failure is reported and Cancel stays true.
#pragma once

#include "register/editcombobookkeeping.h"

#include "ui/prepareddialog.h"

#include <QDate>
#include <array>
#include <memory>
#include <vector>

class FieldCommitController;
class PickList;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

class frmBuyInvestment : public PreparedDialog {
    Q_OBJECT
public:
    static const QString kDialogName;
    // Registers the opener with the dialog seam (once).
    static void ensureRegistered();

    explicit frmBuyInvestment(QWidget *parent = nullptr);
    ~frmBuyInvestment() override;

    // ---- Public members: inputs ----
    qint32 EditTransactionType = 0;
    bool EnterPaymentCalendarTransactionWork = false;
    qint32 FundAccountNumber = 0;      // 0: none (Null)
    qint32 PayeeNumber = 0;            // 0: none (Null)
    bool ShowCmdAllDonotEnterNow = false;
    QDate TransactionDate;
    qint32 TransactionFlagType = 0;
    QString TransactionNumber;
    qint32 TransactionRecordType = 0;
    // ---- In and out ----
    qint32 TransactionRecordNumber = 0;
    // ---- Results ----
    bool AllDonotEnterNow = false;
    bool Cancel = true;
    bool FrequencyInfoModified = false;

    // ---- Controls ----
    PickList *cboBI(int index) const { return m_cboBI.at(static_cast<size_t>(index)); }
    QLineEdit *txtBI(int index) const { return m_txtBI.at(static_cast<size_t>(index)); }
    QLabel *lblBI(int index) const { return m_lblBI.at(static_cast<size_t>(index)); }
    QWidget *fraFundAccount = nullptr;
    QWidget *fraFrequency = nullptr;
    QLabel *lblFrequency = nullptr;
    PickList *cboFrequencyType = nullptr;
    QLabel *lblLastDueDate = nullptr;
    QLineEdit *txtLastDueDate = nullptr;
    QLabel *lblLastDueDateComment = nullptr;
    QLineEdit *txtFrequencyExtInfo = nullptr;
    QPushButton *cmdOK = nullptr;
    QPushButton *cmdCancel = nullptr;
    QPushButton *cmdAllDonotEnterNow = nullptr;

    // ---- Commands ----
    void cmdOK_Click();
    void cmdCancel_Click();
    void cmdAllDonotEnterNow_Click();
    void reject() override;
    // Runs the pending check of the field left last and balances the amounts; false when a check
    // refused (its field has the focus).
    bool CommitBuyInvestmentFields();
    // Gives the focus back to the field that had it last (else the investment account).
    void FocusFirstBuyInvestmentField();

    // ---- State that tests read ----
    bool isPaymentCalendarTransaction() const { return IsPaymentCalendarTransaction; }
    bool isTempSplitTransaction() const { return IsTempSplitTransaction; }
    bool comboClickEnabled() const { return ComboClickEnabled; }
    QWidget *lastFocusField() const { return LastFocusField; }

protected:
    bool prepare() override;
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void createControls();
    void connectEvents();
    void Form_Load();
    void layOut();
    void fillNewPurchase();
    void loadRecord(bool blnEnter);
    void clearChangedFlags();
    void showPayeeTitle();
    bool mayCommit(QWidget *newFocus) const;
    bool commitCombo(int index);
    bool txtBI_LostFocus(int index);
    bool txtFrequencyExtInfo_LostFocus();
    bool txtLastDueDate_LostFocus();
    bool anyFieldChanged() const;
    // Warns (icon), gives the field the focus with its text selected; false.
    bool refuse(const QString &text, int icon, QWidget *field);
    void finish(bool blnWritten);

    std::array<PickList *, 5> m_cboBI{};
    std::array<QLineEdit *, 6> m_txtBI{};
    std::array<QLabel *, 11> m_lblBI{};
    FieldCommitController *m_commit = nullptr;
    std::unique_ptr<EditComboBookkeeping> m_combos;

    bool ComboClickEnabled = false;
    bool SetUpDone = false;
    bool IsPaymentCalendarTransaction = false;
    bool IsTempSplitTransaction = false;
    QWidget *LastFocusField = nullptr;
    QDate LoadedNextDueDate;
    qint32 LoadedFrequencyType = 0;
    qint32 LoadedFrequencyExtInfo = 1;
    QDate LoadedLastDueDate;
    std::array<bool, 5> m_comboCommitted{};
    int m_comboDepth = 0;
    std::vector<int> m_comboChecking;
    bool m_finished = false;
};
