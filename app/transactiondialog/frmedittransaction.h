// frmEditTransaction: the modal dialog in which one transaction or scheduled transaction is
// created or changed outside the register, or a due occurrence of a schedule is entered.
//
// Callers reach it through the dialog seam under its name; the opener sets the public members
// from the inputs, shows it and hands back Cancel, TransactionRecordNumber, AllDonotEnterNow,
// FrequencyInfoModified and OpenErrNumber. prepare() does the first-paint set-up (mode, caption, buttons, heights)
// and loads the record once; a record it cannot show closes the dialog unseen. OK, Cancel, All
// Don't Enter Now and the close box end it through FinishEdit.
#pragma once

#include "register/editcombobookkeeping.h"

#include "ui/prepareddialog.h"
#include "variant/currency.h"

#include <QDate>
#include <array>
#include <memory>
#include <optional>
#include <vector>

class FieldCommitController;
class MenuModel;
class PickList;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QWidget;
struct EnteredTransaction;

class frmEditTransaction : public PreparedDialog {
    Q_OBJECT
public:
    static const QString kDialogName;
    // Registers the opener with the dialog seam (once).
    static void ensureRegistered();

    explicit frmEditTransaction(QWidget *parent = nullptr);
    ~frmEditTransaction() override;

    // ---- Public members: inputs ----
    qint32 EditTransactionType = 0;
    qint32 TransactionRecordNumber = 0;
    bool EnterPaymentCalendarTransactionWork = false;
    bool IsPaymentCalendarTransaction = false;
    bool ShowCmdAllDonotEnterNow = false;
    qint32 TransactionType = 0;
    qint32 BasicAccountType = 0;
    QDate TransactionDate;
    qint32 DefaultAccountNumber = 0;
    bool HasDefaultAccountNumber = false;
    qint32 DefaultAccountItemNumber = 0;
    bool HasDefaultAccountItemNumber = false;
    // The inner height in twips the caller wants the window to open at (0: the design's); it holds
    // until the set-up gives the window the height its fields need.
    qint32 ClientHeight = 0;
    // ---- Results ----
    bool Cancel = true;
    bool AllDonotEnterNow = false;
    bool FrequencyInfoModified = false;
    // The error number of a write that opening the dialog needed and could not make (the dialog
    // then closed unseen); 0 when none. Entering an occurrence leaves the message to the caller,
    // which names its own command.
    long OpenErrNumber = 0;

    // ---- Controls ----
    PickList *cboET(int index) const { return m_cboET.at(static_cast<size_t>(index)); }
    QLineEdit *txtET(int index) const { return m_txtET.at(static_cast<size_t>(index)); }
    QLabel *lblET(int index) const { return m_lblET.at(static_cast<size_t>(index)); }
    QWidget *fraEditTransaction = nullptr;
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
    MenuModel *menus() const { return m_menus; }
    QMenu *mnuET() const { return m_mnuET; }

    // ---- Commands (buttons and the right-click menu) ----
    // Esc.
    void reject() override;
    void cmdOK_Click();
    void cmdCancel_Click();
    void cmdAllDonotEnterNow_Click();
    void mnuETSplit_Click();
    void mnuETMarkAsFlag_Click(int index);
    void mnuETMarkAsVoid_Click();
    void mnuETAddToPaymentCalendar_Click();
    // Decides which items of the right-click menu show.
    void SetupEditMenu();
    // Gives the focus back to the field edited last (or the date field).
    void RestoreFocus();

    // ---- State that tests read ----
    qint32 editActivity() const { return mlngEditActivity; }
    bool canSplit() const { return blnCanSplit; }
    qint32 chosenAccountNumber() const { return mlngChosenAccountNumber; }
    qint32 chosenAccountType() const { return mlngChosenAccountType; }
    bool hasAccountItem() const { return mblnHasAccountItem; }
    QWidget *lastField() const { return ctlLastField; }

protected:
    bool prepare() override;
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    class Events;
    void createControls();
    void createMenu();
    void Form_Load();

    // ---- Layout (frmedittransaction_layout.cpp) ----
    void SetEditAreaHeight();
    void UpdateChosenAccountType();
    void LayoutEditArea(qint32 lngActivity, bool blnHasAccountItem);
    void fitWidthToCaptions();
    // The shown fields' captions get access keys, and Tab runs through the fields as the form
    // reads, row by row, then to the buttons.
    void keyAndChainFields();
    // The fields as the form reads them, the shown ones first.
    std::vector<QWidget *> tabOrderFields() const;
    void fitCategoryBoxesToNames();
    bool columnShown(qint32 lngActivity, const QString &strColumn, bool blnHasAccountItem) const;
    QString columnTitle(qint32 lngActivity, const QString &strColumn, bool blnHasAccountItem) const;
    bool isFundDialog() const;
    bool isInvestmentDialog() const;

    // ---- Loading (frmedittransaction_load.cpp) ----
    void LoadTransaction();
    bool loadTempSplitLines(bool blnEdit, bool blnEnter, bool blnSplit);
    void copyScheduleLines();

    // ---- Fields (frmedittransaction_fields.cpp) ----
    void cboET_GotFocus(int index);
    void cboET_KeyDown(int index, int keyCode);
    bool commitCombo(int index, bool blnFromClick);
    bool commitAccount();
    bool commitInvestment();
    bool commitSplitField(int index, bool blnFromClick);
    void refillListsAfterDialog();
    bool mayCommit(QWidget *field) const;
    void txtET_GotFocus(int index);
    bool txtET_LostFocus(int index);
    bool txtFrequencyExtInfo_LostFocus();
    bool txtLastDueDate_LostFocus();
    void cboFrequencyType_Click();

    // ---- Finishing (frmedittransaction_finish.cpp) ----
    void FinishEdit(bool blnCancel, bool blnSave, qint32 lngWrittenRecordNumber);
    bool CommitActiveField();
    bool anyFieldChanged() const;
    // The record of the dialog's fields, or a refusal already shown (false).
    bool readRecord(EnteredTransaction &r, qint32 &lngFrequencyType, qint32 &lngExtInfo, QDate &dtmLastDueDate);
    void commonEnd(bool blnWritten);
    qint32 markedFlag() const;

    // ---- Menu (frmedittransaction_menu.cpp) ----
    void FillMarkAsFlagMenu();
    void setFlagLabel(const QString &text, int lngAlignment);

    std::array<PickList *, 13> m_cboET{};
    std::array<QLineEdit *, 6> m_txtET{};
    std::array<QLabel *, 19> m_lblET{};
    MenuModel *m_menus = nullptr;
    QMenu *m_mnuET = nullptr;
    FieldCommitController *m_commit = nullptr;
    std::unique_ptr<EditComboBookkeeping> m_combos;

    // First paint and split permission.
    bool blnPainted = false;
    bool blnCanSplit = false;
    double sngRowHeight = 315;
    // How far the right column stands right of its design place, for its captions' sake (twips).
    double m_rightColumnShift = 0;
    // How much the right column's fields were widened for the activity list's longest name.
    double m_rightFieldExtra = 0;
    // How much wider than designed the left column's fields are, for the book's category and
    // sub-category names (twips); the right column stands that much further right too.
    double m_leftColumnExtra = 0;
    // Combo commits and the last field.
    bool blnComboClickOn = false;
    std::array<bool, 13> blnComboValidated{};
    int m_comboDepth = 0;
    std::vector<int> m_comboChecking;
    QWidget *ctlLastField = nullptr;
    // Layout: activity, investment, chosen account.
    qint32 mlngEditActivity = 255;
    bool mblnHasAccountItem = false;
    qint32 mlngChosenAccountType = 255;
    qint32 mlngChosenAccountNumber = 0;
    // The schedule as loaded, for an edited schedule.
    QDate mdtmOldNextDueDate;
    qint32 mlngOldFrequencyExtInfo = 0;
    qint32 mlngOldFrequencyType = 0;
    QDate mdtmOldLastDueDate;
    bool m_finished = false;
    // The Mark As state as loaded, and the account whose side it shows (0 for a new record).
    qint32 m_loadedFlag = 0;
    bool m_loadedVoid = false;
    qint32 m_flagAccount = 0;
};
