// FindDialog: what the register's two modeless "Find" dialogs share: the tab strip with one page
// of conditions per tab, the Date page with its date-range picker and the checks of its boxes,
// the buttons "&Reset", "&Find Next" and "&Close", the keys that switch pages, and the Find Next
// and Reset clicks. The fund and the investment dialog add their own pages and the terms those
// pages give the search.
//
// At most one dialog of each kind exists. It lives from the Edit menu's "&Find..." that loads it
// until it is closed, by the user or by the window switch when the register is left or turns to
// an account of the other kind; closing discards every condition.
#pragma once

#include "register/findnext.h"

#include <QDate>
#include <QDialog>
#include <QPointer>

#include <array>
#include <optional>
#include <vector>

class PickList;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabBar;
class RegisterPane;
class WindowSwitch;

class FindDialog : public QDialog {
    Q_OBJECT
public:
    FindKind kind() const { return m_kind; }

    // ---- Controls ----
    QTabBar *tbsCondition() const { return m_tbsCondition; }
    QWidget *picCondition(int index) const { return m_picCondition.at(static_cast<size_t>(index)); }
    int pageCount() const { return static_cast<int>(m_picCondition.size()); }
    QPushButton *cmdReset() const { return m_cmdReset; }
    QPushButton *cmdFind() const { return m_cmdFind; }
    QPushButton *cmdClose() const { return m_cmdClose; }
    QLabel *lblDateRange() const { return m_lblDateRange; }
    PickList *cboDateRange() const { return m_cboDateRange; }
    QLabel *lblDateRangeExtInfo(int index) const { return m_lblDateRangeExtInfo.at(static_cast<size_t>(index)); }
    QLineEdit *txtDateRangeExtInfo() const { return m_txtDateRangeExtInfo; }
    QLabel *lblFromDate() const { return m_lblFromDate; }
    QLineEdit *txtFromDate() const { return m_txtFromDate; }
    QLabel *lblToDate() const { return m_lblToDate; }
    QLineEdit *txtToDate() const { return m_txtToDate; }
    QRadioButton *optMemoNoLimit() const { return m_optMemoNoLimit; }
    QRadioButton *optMemoContains() const { return m_optMemoContains; }
    QLineEdit *txtMemo() const { return m_txtMemo; }

    // The condition of this dialog's last search that ran to its end; empty after loading and
    // after Reset.
    const FindCondition &strLastFindCondition() const { return m_lastFindCondition; }

    // True when every enabled box of the Date page accepts its text; else the refused box has
    // said so and has the focus (its page shown).
    bool ValidateDateFields();
    // The search condition of the pages as they stand; may move the category pick.
    virtual FindCondition BuildSearchCondition() = 0;

    // The Clicks of the buttons, and the Date page's handlers.
    void cmdFind_Click();
    void cmdReset_Click();
    void cboDateRange_Click();
    // The checks run when the focus leaves a box; true when the text was accepted.
    bool CheckDateRangeExtInfo();
    bool CheckDateBox(QLineEdit *box);

    void setRegister(const FindRegister &reg) { m_register = reg; }
    const FindRegister &registerView() const { return m_register; }

protected:
    FindDialog(FindKind kind, const QStringList &tabs, int lngDatePage, QWidget *owner);

    // One page of two options and a list or box under them, at the page's usual places.
    QWidget *optionPage(int page, QRadioButton *&first, const QString &firstCaption, QRadioButton *&second,
                        const QString &secondCaption, QWidget *field);
    // The date term and the comment term, as both dialogs append them.
    void appendDateTerm(FindCondition &condition) const;
    void appendCommentTerm(FindCondition &condition) const;
    static FindCondition finished(FindCondition condition);
    // What Reset sets on the dialog's own pages.
    virtual void resetOptions() = 0;
    // The end of loading: the date range list with "All Dates" applied, every page but the
    // first hidden, the key preview on.
    void finishLoading();

    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void buildFrame(const QStringList &tabs);
    void buildDatePage(int lngDatePage);
    void tbsCondition_Click();
    void selectTab(int index);
    void showPageOf(QWidget *control);
    qint32 selectedDateRangeType() const;
    std::optional<QDate> fromDateForExtraNumber(qint32 t, qint32 n) const;
    static std::optional<qint32> extraNumber(const QString &text);
    void refuse(QLineEdit *box, const QString &message);
    void watchFocus(QLineEdit *box);

    FindKind m_kind;
    FindRegister m_register;
    FindCondition m_lastFindCondition;
    bool m_validating = false;

    QTabBar *m_tbsCondition = nullptr;
    QFrame *m_tabFrame = nullptr;
    std::vector<QWidget *> m_picCondition;
    QPushButton *m_cmdReset = nullptr;
    QPushButton *m_cmdFind = nullptr;
    QPushButton *m_cmdClose = nullptr;
    QLabel *m_lblDateRange = nullptr;
    PickList *m_cboDateRange = nullptr;
    std::array<QLabel *, 2> m_lblDateRangeExtInfo{};
    QLineEdit *m_txtDateRangeExtInfo = nullptr;
    QLabel *m_lblFromDate = nullptr;
    QLineEdit *m_txtFromDate = nullptr;
    QLabel *m_lblToDate = nullptr;
    QLineEdit *m_txtToDate = nullptr;
    QRadioButton *m_optMemoNoLimit = nullptr;
    QRadioButton *m_optMemoContains = nullptr;
    QLineEdit *m_txtMemo = nullptr;

protected:
    // The comment page, which both dialogs have as their last page.
    void buildCommentPage(int page);
};

// Places a control at a rectangle given in twips.
void PlaceInTwips(QWidget *control, double left, double top, double width, double height);

// The Edit menu's "&Find...": loads the dialog of the current account's kind when it is not
// loaded, gives it the register and shows it modeless over owner, or brings the open one to the
// front. Nothing for an account of neither kind; returns the dialog shown.
FindDialog *ShowFindDialog(QWidget *owner, const FindRegister &reg);
// The search's view of a register pane.
FindRegister FindRegisterOf(RegisterPane &pane);
// The loaded dialog of a kind, or none.
FindDialog *LoadedFindDialog(FindKind kind);
// Unloads the chosen dialogs; the next "&Find..." loads them afresh.
void UnloadFindDialogs(bool blnFund, bool blnInvestment);
// Lets the window switch close the dialogs that no longer fit the pane shown.
void FollowWindowSwitch(WindowSwitch &windowSwitch);
