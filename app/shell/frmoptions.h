// frmOptions: the Tools > Options dialog. It edits the user options that are not view settings,
// on three tabs, each standing for one settings section (the tab's key is the section's name):
// General (backup reminder, default view on start-up), TransactionEdit (new payees, reconciled
// warning) and PaymentCalendar (days of warning before a bill is due).
//
// It saves one tab at a time: Apply saves the tab on top, leaving a tab saves it first, OK saves
// the tab on top and closes; Cancel drops only the unsaved changes of the tab on top. A tab with
// an invalid value cannot be left. The caller reads RemindAdvanceDaysSettingChanged afterwards to
// know whether the home pane's bills-due reminder needs refreshing.
//
// Callers open it through the ModalDialogs seam under the name "frmOptions"; no inputs. Outputs:
// DefaultViewOnStartupSettingChanged and RemindAdvanceDaysSettingChanged (Booleans).
#pragma once

#include "ui/prepareddialog.h"

#include <QString>
#include <array>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabBar;

class frmOptions : public PreparedDialog {
    Q_OBJECT
public:
    static const QString kDialogName;
    // Registers the real dialog with the seam unless something (a test's script) already is.
    static void ensureRegistered();

    explicit frmOptions(QWidget *parent = nullptr);

    bool DefaultViewOnStartupSettingChanged() const { return m_defaultViewOnStartupSettingChanged; }
    bool RemindAdvanceDaysSettingChanged() const { return m_remindAdvanceDaysSettingChanged; }

    QTabBar *tbsOptions = nullptr;
    std::array<QWidget *, 3> picOptions{};
    std::array<QLabel *, 3> lblPicOptionsOverlay{};
    QCheckBox *chkRemindToBackupOnClose = nullptr;
    QLabel *lblDefaultViewOnStartup = nullptr;
    QComboBox *cboDefaultViewOnStartup = nullptr;
    QCheckBox *chkConfirmNewPayees = nullptr;
    QCheckBox *chkWarningWhenChangingReconciledTransactions = nullptr;
    std::array<QLabel *, 2> lblRemindAdvanceDays{};
    QLineEdit *txtRemindAdvanceDays = nullptr;
    QPushButton *cmdOK = nullptr;
    QPushButton *cmdCancel = nullptr;
    QPushButton *cmdApply = nullptr;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void createControls();
    void Form_Load();
    // Saves the tab on top; false when its value is invalid (nothing is then written).
    bool ApplyOptions();
    void cmdOK_Click();
    void cmdApply_Click();
    void tbsOptions_Click(int index);
    // Ctrl+Tab and Ctrl+Shift+Tab: save the tab on top, then move one tab on (step 1) or back (-1).
    void moveToNeighbourTab(int step);
    void showPageOf(int index);
    void enableApply();

    qint32 m_defaultViewAtLoad = 0;
    qint32 m_remindAdvanceDaysAtLoad = 0;
    bool m_defaultViewOnStartupSettingChanged = false;
    bool m_remindAdvanceDaysSettingChanged = false;
    // The tab whose page is shown: the one a save is for, also while the tab bar moves on.
    int m_tabOnTop = 0;
};
