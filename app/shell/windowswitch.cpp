/*
 * Carries the main window from one pane to another, with GotoWindow driving every switch. The pane
 * shown is asked whether it may be left, then the target and its parameters are checked or, for
 * Back, taken from the history. Only after that do the boxes, the history, the current window and
 * its stored parameters change, with signals sent between the steps; a refused switch returns
 * before any of them is touched. The title strip functions are plain calculations that keep no
 * state.
 */
#include "shell/windowswitch.h"

#include "shell/globals.h"
#include "shell/parametercheck.h"
#include "qdfenums.h"
#include "ui/busycursor.h"

#include "db/database.h"

#include <QWidget>
#include <exception>

namespace {

// Numbers 7 and 8 lie inside the range but cannot be switched to. Passing this test also makes the
// number a valid index into the pane and parameter arrays.
bool isPaneNumber(qint32 window)
{
    return window >= 0 && window < WindowCount && window != 7 && window != 8;
}

// Only the register (a transaction being typed), the detail panes (uncommitted fields) and the
// budget (an unsaved amount) may keep the user.
bool mayRefuseToBeLeft(qint32 window)
{
    // The middle test is a range, so a window numbered between wtAccountDetails and
    // wtClassificationDetails gains the right to refuse.
    return window == wtAccountRegister || (window >= wtAccountDetails && window <= wtClassificationDetails) ||
           window == wtBudget;
}

// Clears the switching flag however the switch ends.
class ChangingWindowScope {
public:
    explicit ChangingWindowScope(bool &flag) : m_flag(flag) { m_flag = true; }
    ~ChangingWindowScope() { m_flag = false; }
    // A copy would clear the flag when it died, while the switch still ran.
    ChangingWindowScope(const ChangingWindowScope &) = delete;
    ChangingWindowScope &operator=(const ChangingWindowScope &) = delete;

private:
    bool &m_flag;
};

}  // namespace

TitleStripSetting TitleStripFor(qint32 window)
{
    TitleStripSetting s;
    s.window = window;
    s.iconPicture = window + 1;

    // The panes of one record: kind label, the record's name and a button to pick another.
    const auto recordPane = [&s](const QString &kind, const QString &toolTip) {
        s.kindLabelVisible = true;
        s.kindCaption = kind;
        s.refitName = true;
        s.selectOtherVisible = true;
        s.selectOtherToolTip = toolTip;
    };
    switch (window) {
    case wtAccountRegister:
        s.iconPicture = 0;   // the account type's icon, set by the register
        recordPane(QStringLiteral("Account Register:"), QStringLiteral("Select Another Account"));
        break;
    case wtAccountDetails:
        recordPane(QStringLiteral("Account Details:"), QStringLiteral("Select Another Account"));
        break;
    case wtAccountItemDetails:
        recordPane(QString(), QString());   // caption and tooltip come from its show routine
        break;
    case wtPayeeDetails:
        recordPane(QStringLiteral("Payee Details:"), QStringLiteral("Select Another Payee"));
        break;
    case wtCategoryDetails:
        recordPane(QStringLiteral("Category Details:"), QStringLiteral("Select Another Category"));
        break;
    case wtClassificationDetails:
        recordPane(QStringLiteral("Classification Details:"), QStringLiteral("Select Another Classification"));
        break;
    case wtChartReportDetails:
        s.selectOtherVisible = true;
        s.selectOtherStyle = 1;   // plcCustom: held down while the Reports menu drops from it
        s.selectOtherToolTip = QStringLiteral("Select Another Report or Chart");
        break;
    case wtFinanceOfTheDay: s.nameText = QStringLiteral("Home"); break;
    case wtPaymentCalendar: s.nameText = QStringLiteral("Payment Calendar"); break;
    case wtAccountManager: s.nameText = QStringLiteral("Account Manager"); break;
    case wtInvestmentManager: s.nameText = QStringLiteral("Investment Manager"); break;
    case wtChartReport: s.nameText = QStringLiteral("Reports & Charts"); break;
    case wtPayeesAndCategories: s.nameText = QStringLiteral("Payees & Categories"); break;
    case wtBudget: s.nameText = QStringLiteral("Budget"); break;
    default: break;
    }
    return s;
}

// With the kind label at 600, 1500 wide, and the button at 6000, the name starts at 2130 and is
// 3750 wide; with the label hidden it starts at 600 and is 5280 wide. Both end at 5880.
TitleNameLabelSpan TitleNameLabelSpanFor(const TwipsRect &kindLabel, double selectOtherLeft, bool kindLabelVisible)
{
    if (kindLabelVisible)
        return {kindLabel.left + kindLabel.width + 30,
                selectOtherLeft - kindLabel.left - kindLabel.width - 30 - 120};
    return {kindLabel.left, selectOtherLeft - kindLabel.left - 120};
}

WindowSwitch::WindowSwitch(QObject *parent) : QObject(parent)
{
    m_database = [] { return gdbQdf.get(); };
}

WindowSwitch::~WindowSwitch() = default;

void WindowSwitch::setPane(int window, Pane *pane)
{
    if (window < 0 || window >= WindowCount)
        return;
    // The focus memory gets the same pointer, so both agree on the pane of a number. The switch
    // does not delete panes.
    m_panes[window] = pane;
    m_focus.setPane(window, pane);
}

void WindowSwitch::setPaneBuilder(std::function<void(int)> build)
{
    m_paneBuilder = std::move(build);
}

Pane *WindowSwitch::pane(int window) const
{
    return window >= 0 && window < WindowCount ? m_panes[window] : nullptr;
}

void WindowSwitch::setDatabaseProvider(DatabaseProvider provider)
{
    m_database = std::move(provider);
}

void WindowSwitch::setFocusParking(QWidget *control)
{
    m_focusParking = control;
}

void WindowSwitch::setNewAccountCommand(std::function<void()> command)
{
    m_newAccount = std::move(command);
}

const WindowParameters &WindowSwitch::windowPara(int window) const
{
    // Static, because the returned reference has to outlive the call.
    static const WindowParameters none;
    return window >= 0 && window < WindowCount ? m_windowPara[window] : none;
}

db::Database *WindowSwitch::database() const
{
    return m_database ? m_database() : nullptr;
}

bool WindowSwitch::leaveCurrentWindow()
{
    Pane *current = pane(m_currWindow);
    if (!current)
        return true;
    bool mayLeave = true;
    try {
        mayLeave = current->leaveCheck();
    } catch (const std::exception &error) {
        // A leave check shows its own messages; one that fails outright keeps its pane.
        qWarning("Leave check of window %d failed: %s", int(m_currWindow), error.what());
        mayLeave = false;
    }
    // The answer counts only for windows that may refuse: a false or an exception from another
    // pane is overruled here, and the user goes on.
    return mayLeave || !mayRefuseToBeLeft(m_currWindow);
}

bool WindowSwitch::checkParameters(db::Database *dbQdf, qint32 window, WindowParameters &para)
{
    try {
        // A copy: the command may replace itself (the account manager built by it plugs in its own).
        const std::function<void()> newAccount = m_newAccount;
        return CheckWindowParameters(dbQdf, window, para, m_windowPara[window], newAccount);
    } catch (const std::exception &error) {
        qWarning("Parameter check of window %d failed: %s", int(window), error.what());
        // An exception counts as a refusal: a forward switch stays where it is, and Back falls to
        // Home.
        return false;
    }
}

void WindowSwitch::chooseBackTarget(db::Database *dbQdf, qint32 &target, WindowParameters &para)
{
    // Back never stops at a pane whose records are all gone.
    static const QList<QList<qint32>> groups = {
        {wtAccountRegister, wtAccountDetails}, {wtAccountItemDetails}, {wtPayeeDetails},
        {wtCategoryDetails}, {wtClassificationDetails}, {wtChartReportDetails}};
    try {
        for (const QList<qint32> &group : groups) {
            // The first window's table stands for the whole group, so the register and the account
            // details are purged together. dbQdf cannot be null here, as GotoWindow turns Back
            // away while no file is open.
            if (WindowTableIsEmpty(*dbQdf, group.first()))
                m_history.PurgeWindows(group);
        }
    } catch (const std::exception &error) {
        qWarning("Back history check failed: %s", error.what());
    }
    // Has to follow the purge, which can bring equal entries together: register A, payee, register
    // A becomes register A twice once no payee is left, and Back would lead to the view already
    // shown.
    m_history.RemoveDuplicateHistory();

    target = wtFinanceOfTheDay;
    para = WindowParameters{};
    if (m_history.Count() >= 2) {
        // Entries count from 1 and the last is the window shown, so with three entries this reads
        // the second.
        const BackEntry &previous = m_history.Item(m_history.Count() - 1);
        target = previous.window;
        para = previous.para;
    }
    if (!checkParameters(dbQdf, target, para)) {
        target = wtFinanceOfTheDay;
        para = WindowParameters{};
    }
}

void WindowSwitch::showTarget(qint32 target, const WindowParameters &para)
{
    // A pane not built yet is built as it is first shown.
    if (m_paneBuilder)
        m_paneBuilder(target);
    // The boxes before the target are hidden before its show routine runs.
    for (int n = 0; n < WindowCount; ++n) {
        // Read after the builder has run, since building may plug the pane in through setPane.
        // Boxes numbered above the target are hidden only after its show routine returns.
        Pane *p = m_panes[n];
        QWidget *box = p ? p->box() : nullptr;
        if (n == target && p) {
            try {
                p->show(para);
            } catch (const std::exception &error) {
                // The switch is carried through even so: the box appears and GotoWindow records
                // the target, which keeps the two in step.
                qWarning("Show routine of window %d failed: %s", n, error.what());
            }
            // isHidden tells of this box alone; isVisible would also be false while the main
            // window is not shown.
            if (box && box->isHidden()) {
                box->setVisible(true);
                box->update();
            }
        } else if (box && !box->isHidden()) {
            box->setVisible(false);
        }
    }
}

void WindowSwitch::GotoWindow(qint32 lngWindow, const Variant &varPara1, const Variant &varPara2,
                              const Variant &varPara3, bool blnBack)
{
    db::Database *dbQdf = database();
    if (!dbQdf && (blnBack || lngWindow != wtFinanceOfTheDay))
        return;   // with no file only Home can be shown
    if (!blnBack && !isPaneNumber(lngWindow)) {
        qWarning("GotoWindow: there is no window %d", int(lngWindow));
        return;
    }

    if (!leaveCurrentWindow())
        return;

    BusyCursor busy;
    qint32 target = lngWindow;
    WindowParameters para{varPara1, varPara2, varPara3};
    if (blnBack)
        chooseBackTarget(dbQdf, target, para);
    else if (!checkParameters(dbQdf, target, para))
        return;

    // Stays set until the function returns, the restoring of the focus included. Until
    // m_currWindow changes below, lngCurrWindow still names the pane being left, even inside the
    // target's show routine.
    ChangingWindowScope changing(m_changingWindow);
    emit filePrintEnabledChanged(false);
    // No control of the pane being hidden may keep the focus.
    if (m_focusParking)
        m_focusParking->setFocus(Qt::OtherFocusReason);

    showTarget(target, para);

    // From Home, register, payee, Back drops payee and register, and the Add below puts register
    // back with its freshly checked parameters. With a single entry left, the second call does
    // nothing.
    if (blnBack) {
        m_history.RemoveLast();   // the pane left
        m_history.RemoveLast();   // the pane gone back to, appended again below
    }
    m_history.Add(target, para);
    // Showing the same window again with equal parameters thus adds no step to Back.
    m_history.RemoveDuplicateHistory();

    emit titleStripChanged(TitleStripFor(target));
    emit backEnabledChanged(canGoBack());

    // The signals below find the new window in the model, and RestoreWindowFocus needs this number
    // too.
    m_currWindow = target;
    m_windowPara[target] = para;

    const bool registerShown = target == wtAccountRegister;
    // True asks for closing. A register whose account type has only the investment bit sends true,
    // false; any other pane sends true twice.
    emit findDialogsToClose(!(registerShown && (lngCurrBasicAccountType & qdfBATFund)),
                            !(registerShown && (lngCurrBasicAccountType & qdfBATInvestment)));
    emit goMenuCheckChanged(target);
    emit editMenuUpdateRequested(target);
    if (database())
        emit chartReportMenuChecksRequested();

    RestoreWindowFocus();
}

void ExitProgram(QWidget *frmMain)
{
    // close only asks: the window can turn its close event down, and the program then runs on
    // after this returns.
    if (frmMain)
        frmMain->close();
}
