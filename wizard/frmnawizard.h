// frmNAWizard: the modal window of the new-account wizard. Up to four steps share one place of
// the window: 0 the account type, 1 its name, 2 (investment accounts only) whether it gets an
// associated cash account and of which type, 3 the opening balance of the account or of its
// cash account. Back and Next move along the steps that the chosen type puts on the path; each
// step remembers the control that last had the focus. Finish creates the accounts through the
// library's own data file engine object in the caller's open database (modNAWizard). A Finish
// that fails (but for a full table) keeps the wizard on its last step with everything typed.
//
// The controls are public so that tests can drive them as a user would.
#pragma once

#include "cwlnawizard_export.h"

#include "ui/prepareddialog.h"
#include "variant/currency.h"

#include <QHash>
#include <QPointer>
#include <QString>
#include <array>
#include <optional>

class NAWizardTextBox;
class QComboBox;
class QFrame;
class QLabel;
class QListWidget;
class QPushButton;
class QRadioButton;

class CWLNAWIZARD_EXPORT frmNAWizard : public PreparedDialog {
    Q_OBJECT
public:
    explicit frmNAWizard(QWidget *parent = nullptr);
    ~frmNAWizard() override;

    // GotoStep modes.
    enum StepMode { GotoGivenStep = 0, GotoNextStep = 1, GotoPreviousStep = 2 };

    std::array<QWidget *, 4> fraStep{};
    std::array<QLabel *, 4> imgStep{};
    // Step 0.
    QLabel *lblAccountTypeStep = nullptr;
    QListWidget *lstAccountType = nullptr;
    QLabel *lblAccountTypeComment = nullptr;
    // Step 1.
    QLabel *lblAccountNameStep = nullptr;
    QLabel *lblAccountName = nullptr;
    NAWizardTextBox *txtAccountName = nullptr;
    // Step 2; its four controls sit on picStep[2] so that the two options form their own group.
    QLabel *lblAssociatedAccountStep = nullptr;
    std::array<QWidget *, 4> picStep{};
    QRadioButton *optHasAssociatedAccount = nullptr;
    QRadioButton *optHasnotAssociatedAccount = nullptr;
    QLabel *lblAssociatedAccountType = nullptr;
    QComboBox *cboAssociatedAccountType = nullptr;
    // Step 3.
    QLabel *lblOpeningBalanceStep = nullptr;
    QLabel *lblOpeningBalance = nullptr;
    NAWizardTextBox *txtOpeningBalance = nullptr;
    // Below the steps.
    QFrame *fraSepBar = nullptr;
    QPushButton *cmdHelp = nullptr;
    QPushButton *cmdBack = nullptr;
    QPushButton *cmdNextOrFinish = nullptr;
    QPushButton *cmdCancel = nullptr;

    // The step shown, and whether the default button finishes.
    qint32 Step() const { return mlngStep; }
    bool LastStep() const { return mblnLastStep; }

protected:
    // Form_Load: offers the types, proposes a name for each and opens on step 0.
    bool prepare() override;
    // The focus memory of the steps.
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // ---- Steps and navigation (frmnawizard.cpp) ----
    void placeControls();
    void GotoStep(qint32 lngStep, StepMode mode);
    void SetStepFocus();
    QWidget *DefaultStepFocus(qint32 lngStep) const;
    // The name offered for a type: its name and the first free number from its count up.
    QString ProposedAccountName(qint32 lngAccountType, const QString &strAccountTypeName);
    qint32 SelectedAccountType() const;
    void lstAccountType_Click();
    void lstAccountType_DblClick();
    void cboAssociatedAccountType_Click();
    void optHasAssociatedAccount_Click();
    void optHasnotAssociatedAccount_Click();
    void cmdBack_Click();
    void cmdCancel_Click();
    void cmdHelp_Click();

    // ---- Checks and account creation (frmnawizard_create.cpp) ----
    bool ValidateCurrentStep();
    // True when an account of the type bears the name (letter case ignored, as the file's
    // unique index compares), or, for an investment type, when an account of one of the listed
    // cash account types bears the name followed by " (Cash)"; then both arguments name that
    // cash account.
    bool AccountNameExists(qint32 &lngAccountType, QString &strAccountName);
    // Whether a cash account would be made: the type takes one and "Yes" is chosen.
    bool CashAccountWanted() const;
    // Refuses, with a message, a name whose cash account name would not fit the name field
    // while a cash account is wanted; the file would otherwise get the account without it.
    bool CashAccountNameFits(const QString &strAccountName);
    void ShowTooManyAccountsMessage(const QString &strAccountName);
    void ShowCannotCreateAccountMessage(const QString &strAccountName, long lngErrNumber);
    void txtAccountName_LostFocus();
    void txtOpeningBalance_LostFocus();
    void cmdNextOrFinish_Click();
    // The Finish: every account and the link in one transaction, so that a failure creates
    // nothing. The refused call's account name and error number, or nothing on success.
    struct CreateFailure {
        long number;
        QString strAccountName;
    };
    std::optional<CreateFailure> CreateAccounts(qint32 lngAccountType, const QString &strAccountName,
                                                Currency curOpeningBalance,
                                                std::optional<qint32> lngCashAccountType);

    qint32 mlngStep = 0;
    bool mblnLastStep = false;
    std::array<bool, 4> mblnStepEnabled{};
    std::array<QPointer<QWidget>, 4> mctlStepFocus{};
    // Per listed type: the proposed name, then the name that last passed the name check.
    QHash<qint32, QString> mcolAccountName;
};
