// frmMain: the load. It prepares everything that does not depend on a data file: the mouse-wheel
// hook, the window's placement from the last run, each pane's starting focus control, the menus
// built at run time, the chart of the day, every pane's view settings and the master-record
// dialogs that the panes open. No data file is open
// while it runs, and nothing here reads one.
//
// Every step is skipped on its own when it fails: the load always completes and shows nothing.
#include "shell/frmmain.h"
#include "shell/movedbook.h"
#include "shell/frmmain_minimumsize.h"

#include "shell/globals.h"
#include "shell/mousewheel.h"
#include "shell/qdsettings.h"
#include "accounts/accountdetails.h"
#include "accounts/accountdialogs.h"
#include "accounts/accountmanager.h"
#include "accounts/homepane.h"
#include "payees/masterrecorddialogs.h"
#include "payees/pacpane.h"
#include "transactiondialog/transactiondialogs.h"
#include "investments/accountitemdetails.h"
#include "shell/titlestrip.h"
#include "investments/investmentdialogs.h"
#include "investments/investmentmanager.h"
#include "views/accountmanagerpane.h"
#include "budget/budgetpaneconnect.h"
#include "views/budgetpane.h"
#include "views/detailpanes.h"
#include "details/detailspane.h"
#include "details/detailcommands.h"
#include "views/listpanes.h"
#include "views/paymentcalendarpane.h"
#include "calendar/paymentcalendarinstall.h"
#include "calendar/paymentcalendardialogs.h"
#include "views/registerpane.h"
#include "reports/reportsview.h"
#include "reports/reservedchart.h"
#include "shell/currentaccount.h"
#include "plcommandbutton.h"
#include "register/frmfinddialog.h"
#include "register/markas.h"
#include "register/registermenurule.h"
#include "register/registercommandmenu.h"
#include "register/editarea.h"
#include "register/registerevents.h"

#include "clsqdf.h"
#include "ui/menuitem.h"
#include "ui/menumodel.h"
#include "ui/screensize.h"
#include "ui/twips.h"

#include <QEvent>
#include <QMenu>
#include <QTimer>
#include <QWindow>
#include <array>
#include <exception>

namespace {

// The stored placement is the window's outer one, frame included. Moving places the frame, but
// the frame's size is known only once the window manager has framed the shown window (it may be
// shown maximised first): until then the client area takes the whole size. The first time the
// window stands in its normal state where the load put it, with a known frame, its client area
// is made smaller by the frame, so that the frame takes the stored place; then the fitter goes.
class FrameFitter : public QObject {
public:
    FrameFitter(QWidget &window, const QRect &frame) : QObject(&window), m_window(window), m_frame(frame)
    {
        window.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::Show:
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::WindowStateChange:
            // After the event, whose own handling may move or size the window.
            if (!m_queued) {
                m_queued = true;
                QTimer::singleShot(0, this, [this] { fit(); });
            }
            break;
        default:
            break;
        }
        return false;
    }

private:
    void fit()
    {
        m_queued = false;
        const QWindow *handle = m_window.windowHandle();
        if (!handle || !m_window.isVisible()
            || (m_window.windowState() & (Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen)))
            return;
        const QMargins margins = handle->frameMargins();
        if (margins.isNull())
            return;
        // Anywhere else the window is in passing (being restored) or was placed since.
        if (handle->framePosition() != m_frame.topLeft() || m_window.size() != m_frame.size())
            return;
        m_window.resize(m_frame.size().shrunkBy(margins));
        m_window.move(m_frame.topLeft());
        m_window.removeEventFilter(this);
        deleteLater();
    }

    QWidget &m_window;
    const QRect m_frame;
    bool m_queued = false;
};

// The least sizes (twips) that the layout blocks of these panes give once set up: their design's
// alone, the same whatever the font and the twips of a pixel (tst_lazypanes holds them to the
// panes built). While a pane waits to be built, the window's least size counts its own.
constexpr QSizeF kInvestmentManagerLeastSize(10755, 2220);
constexpr QSizeF kPayeesAndCategoriesLeastSize(5940, 2925);
constexpr QSizeF kAccountDetailsLeastSize(9405, 4710);
constexpr QSizeF kAccountItemDetailsLeastSize(6015, 5685);
constexpr QSizeF kDetailsLeastSize(7605, 5700);   // payees, categories and classifications

template <class Step>
void skipOnError(const char *step, Step &&run)
{
    try {
        run();
    } catch (const std::exception &error) {
        qWarning("frmMain load: %s skipped: %s", step, error.what());
    }
}

}  // namespace

void frmMain::Form_Load()
{
    if (m_loaded)
        return;
    m_loaded = true;

    // What the panes plug into the program's registries is this window's own: nothing an earlier
    // window's panes left there is used, whichever of this window's panes are built.
    skipOnError("registries", [] {
        setCurrentAccountViews({});
        ClearPaneChartRedraws();
    });
    skipOnError("mouse wheel", [this] { HookMouseWheel(this); });
    skipOnError("placement", [this] { loadPlacement(); });
    skipOnError("focus controls", [this] { loadStartingFocusControls(); });
    skipOnError("menus", [this] { loadMenus(); });

    blnPopupMenuActive = false;
    objPopupChosenItem = nullptr;
    m_droppedMenu = nullptr;
    m_dropDownGuardCount = 0;
    m_tmrQd0->stop();

    skipOnError("chart of the day", [this] { loadChartOfTheDay(); });
    skipOnError("home", [this] {
        auto pane = std::make_unique<HomePane>(picWindow(wtFinanceOfTheDay), *this);
        HomePane *raw = pane.get();
        installSetUpPane(wtFinanceOfTheDay, std::move(pane));
        raw->connect();
    });
    skipOnError("register", [this] { loadRegisterView(); });
    // The payment calendar is built the first time it is shown or asked for.
    skipOnError("payment calendar", [this] { loadPaymentCalendarView(); });
    // The managers, the lists and the detail panes are built (and connected) the first time they
    // are shown or asked for; what they read from the settings is read now.
    skipOnError("account and investment managers", [this] { loadAccountAndInvestmentViews(); });
    skipOnError("lists", [this] { loadListViews(); });
    skipOnError("detail panes", [this] { loadDetailPanes(); });
    // The budget is built the first time it is shown or asked for.
    skipOnError("budget", [this] { loadBudgetView(); });
    // The reports and charts list, the chart or report pane, the Reports menu and the chart menu.
    skipOnError("reports view", [this] { LoadReportsView(*this); });
    // The Account Manager's new account, asked for by a switch to a register while there is none;
    // the manager puts its own in place once built.
    m_switch.setNewAccountCommand([this] {
        if (auto *accounts = dynamic_cast<AccountManager *>(pane(wtAccountManager)))
            accounts->NewAccount();
    });
    // The dialogs that create, choose and rename payees, categories and classifications: the
    // panes and the register's fields open them through the dialog seam.
    skipOnError("master-record dialogs", [] { RegisterMasterRecordDialogs(); });
    // The transaction dialog and the split editor: the register and the panes open them by name.
    skipOnError("transaction dialogs", [] { RegisterTransactionDialogs(); });
    skipOnError("investment dialogs", [] { RegisterInvestmentDialogs(); });
    skipOnError("payment calendar dialogs", [] { RegisterPaymentCalendarDialogs(); });
    // The new-account wizard and the account dialogs.
    skipOnError("account dialogs", [] { RegisterAccountDialogs(); });
    skipOnError("minimum size", [this] { FitMainWindowMinimumSize(*this); });
    // A book whose file is deleted or moved while open is offered a save elsewhere.
    skipOnError("moved book watch", [this] { WatchForMovedBook(*this); });
}

void frmMain::loadPlacement()
{
    const float screenWidth = static_cast<float>(ScreenSize::widthTwips());
    const float screenHeight = static_cast<float>(ScreenSize::heightTwips());
    const QdSettings::MainFormPlacement placement = QdSettings::ReadMainForm(screenWidth, screenHeight);
    sngNormalLeft = placement.left;
    sngNormalTop = placement.top;
    sngNormalWidth = placement.width;
    sngNormalHeight = placement.height;

    // The caption takes the file's title once a file is open.
    setWindowTitle(strAppTitle);

    // Moving and sizing fire the resize, which must not overwrite what was read. The placement
    // is the frame's: moving places the frame, and the size is fitted once the frame is known.
    const float left = sngNormalLeft, top = sngNormalTop, width = sngNormalWidth, height = sngNormalHeight;
    const QRect frame(Twips::toPixelsX(left), Twips::toPixelsY(top), Twips::toPixelsX(width), Twips::toPixelsY(height));
    move(frame.topLeft());
    resize(frame.size());
    new FrameFitter(*this, frame);
    sngNormalLeft = left;
    sngNormalTop = top;
    sngNormalWidth = width;
    sngNormalHeight = height;

    if (placement.windowState) {
        switch (*placement.windowState) {
        case 0: setWindowState(Qt::WindowNoState); break;
        case 1: setWindowState(Qt::WindowMinimized); break;
        case 2: setWindowState(Qt::WindowMaximized); break;
        default: break;
        }
    }
}

void frmMain::loadStartingFocusControls()
{
    FocusMemory &focus = m_switch.focusMemory();
    for (int n = 0; n < WindowCount; ++n) {
        Pane *p = m_panes[n];
        focus.setLastFocusControl(n, p ? p->defaultFocusControl() : nullptr);
    }
}

void frmMain::loadMenus()
{
    // "&About " and "..." of the design caption around the program's title.
    MenuItem *about = menuItem(QStringLiteral("mnuHelpAbout"));
    const QString design = about->Caption();
    about->setCaption(design.left(7) + strAppTitle + design.right(3));

    LoadFlagMenus(*m_menus, Qdf());
}

bool frmMain::SetChartOfTheDayType(qint32 lngType, qint32 lngMode)
{
    for (MenuItem *item : m_menus->array(QStringLiteral("mnuChartOfTheDayChartType")))
        item->setChecked(item->index() == lngType);
    lngChartOfTheDayType = lngType;
    if (lngMode != 0 && lngMode != 1)
        return false;
    if (m_chartOfTheDayDrawer)
        m_chartOfTheDayDrawer(lngType);
    return true;
}

void frmMain::setChartOfTheDayDrawer(std::function<void(qint32)> drawer)
{
    m_chartOfTheDayDrawer = std::move(drawer);
}

void frmMain::loadChartOfTheDay()
{
    const QList<MenuItem *> types = m_menus->array(QStringLiteral("mnuChartOfTheDayChartType"));
    const qint32 type = QdSettings::ChartOfTheDay::ChartType.read(0, static_cast<qint32>(types.size()) - 1);
    SetChartOfTheDayType(type, 2);
    if (QdSettings::ChartOfTheDay::CycleShow.read())
        menuItem(QStringLiteral("mnuChartOfTheDayCycleShow"))->setChecked(true);
}

// ---- Pane set-ups (app/views) ----
void frmMain::installSetUpPane(int window, std::unique_ptr<Pane> pane)
{
    Pane *raw = pane.get();
    m_panes[window] = raw;
    m_switch.setPane(window, raw);
    m_ownPanes[window] = std::move(pane);
    m_switch.focusMemory().setLastFocusControl(window, raw->defaultFocusControl());
}

TransactionEditArea *frmMain::registerEditArea() const
{
    // The edit area goes with the register: asked for, the register is built first.
    const_cast<frmMain *>(this)->buildPane(wtAccountRegister);
    return m_registerEditArea.data();
}

void frmMain::loadRegisterView()
{
    // The register is built the first time it is shown or asked for; its view choices are read
    // now (the open of a book sorts by them) and its view button retitled once it is built.
    RegisterPane::ReadTransactionViewChoices();
    RegisterPane::CheckTransactionViewItems(*this);
    CurrentAccountViews views;
    views.refreshViewButton = [this](frmMain &) {
        if (auto *reg = dynamic_cast<RegisterPane *>(builtPane(wtAccountRegister)))
            reg->ComposeViewCaption();
    };
    setCurrentAccountViews(views);
    // The Find dialogs close when the register is left or turns to the other kind of account.
    FollowWindowSwitch(m_switch);
    setPaneBuilder(
        wtAccountRegister, [this] { buildRegisterView(); },
        RegisterPane::LeastSizeAtSetUp(picWindow(wtAccountRegister)));
}

void frmMain::buildRegisterView()
{
    auto pane = std::make_unique<RegisterPane>(picWindow(wtAccountRegister));
    RegisterPane *raw = pane.get();
    installSetUpPane(wtAccountRegister, std::move(pane));
    // ---- register: view button and window layout ----
    raw->layoutPane = [this] { picWindow_Resize(wtAccountRegister); };
    PLCommandButton *view = raw->plcAR(0);
    QMenu *menu = findChild<QMenu *>(QStringLiteral("mnuTransactionView"));
    const auto drop = [this, view, menu] {
        // The press that closed the menu does not open it again.
        if (!menu || DropDownGuardTakesPress(view, menu))
            return;
        DropDownMenu(view, menu);
        m_switch.RestoreWindowFocus();
    };
    connect(view, &PLCommandButton::MouseDown, this, [drop](short button, short, float, float) {
        if (button & 1)
            drop();
    });
    connect(view, &PLCommandButton::AccessKeyPress, this, [drop](short) { drop(); });
    // ---- end of register view button and window layout ----
    // The view choices the load read, or chosen since, stand.
    raw->SetUpWithViewChoices();
    picWindow_Resize(wtAccountRegister);  // laid out once more with the measured edit area
    // Mark As of the register's Edit menu; the flag items exist once loadMenus has run.
    auto *markAs = new RegisterMarkAs(*m_menus, *raw, this);
    markAs->setParent(raw->attachments());  // goes with the pane it marks in
    markAs->connectItems();
    // ---- register: edit area and pane events ----
    m_registerEditArea = new TransactionEditArea(*raw);
    m_registerEditArea->menus = m_menus;
    m_registerEditArea->focusMemory = &m_switch.focusMemory();
    m_registerEditArea->rebuildEditMenu = [this] { m_editMenu.UpdateEditMenu(m_switch.lngCurrWindow(), false); };
    m_registerEditArea->gotoWindow = [this](qint32 lngWindow, qint32 lngPara1) {
        m_switch.GotoWindow(lngWindow, Variant::fromLong(lngPara1), Variant::null(), Variant::null(), false);
    };
    RegisterPaneEvents::Services services;
    services.updateEditMenu = [this](bool blnPopup) { m_editMenu.UpdateEditMenu(m_switch.lngCurrWindow(), blnPopup); };
    services.editMenu = [this] { return m_mnuEdit; };
    services.popupMenu = [](QMenu *menu, const QPoint &at) {
        // The window's popup seam, as it stands when the menu pops (tests put their own in).
        const PopupMenu show = setPopupMenu(nullptr);
        setPopupMenu(show);
        show(menu, at);
    };
    services.gotoWindow = [this](qint32 lngWindow, const Variant &varPara1) {
        m_switch.GotoWindow(lngWindow, varPara1, Variant::null(), Variant::null(), false);
    };
    services.restoreWindowFocus = [this] { m_switch.RestoreWindowFocus(); };
    services.saveAccountPosition = [] { SaveAccountPosition(); };
    services.focusMemory = &m_switch.focusMemory();
    services.owner = this;
    new RegisterPaneEvents(*raw, *m_registerEditArea, std::move(services));
    // ---- end of edit area and pane events ----
    // ---- register: command menu and Edit menu rule ----
    m_editMenu.setPaneRule(wtAccountRegister, RegisterMenuRule(*raw));
    auto *commands = new RegisterCommandMenu(*m_menus, *raw, [this] { return m_registerEditArea.data(); }, this);
    commands->gotoWindow = [this](qint32 lngWindow, const Variant &varPara1, const Variant &varPara2,
                                  const Variant &varPara3, bool blnBack) {
        m_switch.GotoWindow(lngWindow, varPara1, varPara2, varPara3, blnBack);
    };
    commands->setParent(raw->attachments());
    commands->connectItems();
    // ---- end of command menu and Edit menu rule ----
}
void frmMain::loadDetailPanes()
{
    setPaneBuilder(
        wtAccountDetails,
        [this] {
            auto pane = std::make_unique<AccountDetailsPane>(picWindow(wtAccountDetails), *this);
            AccountDetailsPane *raw = pane.get();
            installSetUpPane(wtAccountDetails, std::move(pane));
            raw->connect();
        },
        kAccountDetailsLeastSize);
    const auto installDetailPane = [this](qint32 window) {
        std::unique_ptr<DetailPane> pane = MakeDetailsPane(*this, window);
        if (!pane)
            pane = std::make_unique<DetailPane>(picWindow(window), window);
        DetailPane *raw = pane.get();
        installSetUpPane(window, std::move(pane));
        raw->SetUp();
    };
    for (qint32 window : {wtPayeeDetails, wtCategoryDetails, wtClassificationDetails})
        setPaneBuilder(
            window, [installDetailPane, window] { installDetailPane(window); }, kDetailsLeastSize);
    // The investment details pane at work replaces its set-up shell (which goes with its controls).
    setPaneBuilder(wtAccountItemDetails, [this, installDetailPane] {
        skipOnError("detail pane", [&] { installDetailPane(wtAccountItemDetails); });
        auto pane = std::make_unique<AccountItemDetails>(picWindow(wtAccountItemDetails));
        AccountItemDetails *raw = pane.get();
        raw->owner = this;
        raw->updateEditMenu = [this] { m_editMenu.UpdateEditMenu(m_switch.lngCurrWindow(), false); };
        raw->setTitle = [this](const QString &kind, const QString &name, const QString &toolTip) {
            TitleStripSetting setting;
            setting.window = wtAccountItemDetails;
            setting.kindLabelVisible = true;
            setting.kindCaption = kind;
            setting.nameText = name;
            setting.selectOtherVisible = true;
            setting.selectOtherToolTip = toolTip;
            m_titleStrip->applySetting(setting);
        };
        installSetUpPane(wtAccountItemDetails, std::move(pane));
        raw->setCommands(MakeDetailCommands(*this, AccountItemDetailsCommandPane(*raw)));
    }, kAccountItemDetailsLeastSize);
}
// ---- end of pane set-ups ----

void frmMain::loadPaymentCalendarView()
{
    // The due list's view is read now: the unload writes it whether or not the pane was built.
    lngPaymentCalendarViewType = QdSettings::PaymentCalendarTransactionView::ViewType.read();
    setPaneBuilder(
        wtPaymentCalendar, [this] { buildPaymentCalendar(); },
        PaymentCalendarPane::LeastSizeAtSetUp(picWindow(wtPaymentCalendar)));
}

void frmMain::buildPaymentCalendar()
{
    // The view the load read stands: the set-up reads the stored one.
    const qint32 viewType = lngPaymentCalendarViewType;
    auto pane = std::make_unique<PaymentCalendarPane>(picWindow(wtPaymentCalendar));
    PaymentCalendarPane *raw = pane.get();
    installSetUpPane(wtPaymentCalendar, std::move(pane));
    raw->SetUp();
    raw->SetPaymentCalendarViewType(viewType, 2);
    InstallPaymentCalendar(*this, *raw);
}

void frmMain::loadAccountAndInvestmentViews()
{
    lngAccountViewType = QdSettings::AccountView::ViewType.read();
    m_accountViewColWidths = {QdSettings::AccountView::AccountNameColWidth.read(), QdSettings::ReadAccountTypeColWidth(),
                              QdSettings::AccountView::AccountsColWidth.read(),
                              QdSettings::AccountView::BankNameColWidth.read(),
                              QdSettings::AccountView::BalanceColWidth.read()};
    lngInvestmentViewType = QdSettings::InvestmentView::ViewType.read();
    // Separators 3 and 15 of the investment manager's items may stand together; both show, as
    // designed (the Edit menu is one for every pane).
    if (m_mnuEdit)
        m_mnuEdit->setSeparatorsCollapsible(false);
    // Measured once, as the pane measures its buttons once when it is built.
    setPaneBuilder(
        wtAccountManager, [this] { buildAccountManager(); },
        AccountManagerPane::LeastSizeAtSetUp(picWindow(wtAccountManager)));
    setPaneBuilder(
        wtInvestmentManager, [this] { buildInvestmentManager(); }, kInvestmentManagerLeastSize);
}

void frmMain::buildAccountManager()
{
    // The view the load read (or chosen since) stands: the set-up reads the stored one.
    const qint32 viewType = lngAccountViewType;
    auto accounts = std::make_unique<AccountManager>(picWindow(wtAccountManager), *this);
    AccountManager *accountsRaw = accounts.get();
    installSetUpPane(wtAccountManager, std::move(accounts));
    accountsRaw->SetUp();
    if (lngAccountViewType != viewType)
        accountsRaw->SetAccountViewType(viewType);
    accountsRaw->connect();
    m_accountViewUserColWidth = [accountsRaw](int column) { return accountsRaw->UserColumnWidth(column); };
}

void frmMain::buildInvestmentManager()
{
    const qint32 viewType = lngInvestmentViewType;
    auto investments = std::make_unique<InvestmentManager>(picWindow(wtInvestmentManager));
    InvestmentManager *investmentsRaw = investments.get();
    installSetUpPane(wtInvestmentManager, std::move(investments));
    investmentsRaw->SetUp();
    if (lngInvestmentViewType != viewType)
        investmentsRaw->SetInvestmentViewType(viewType, 2, 0);
    // ---- investment manager: services, Edit menu rule, view button ----
    InvestmentManager::Services imServices;
    imServices.updateEditMenu = [this](bool blnPopup) { m_editMenu.UpdateEditMenu(m_switch.lngCurrWindow(), blnPopup); };
    imServices.editMenu = [this] { return m_mnuEdit; };
    imServices.popupMenu = [](QMenu *menu, const QPoint &at) {
        const PopupMenu show = setPopupMenu(nullptr);
        setPopupMenu(show);
        show(menu, at);
    };
    imServices.gotoWindow = [this](qint32 lngWindow, const Variant &varPara1) {
        m_switch.GotoWindow(lngWindow, varPara1, Variant::null(), Variant::null(), false);
    };
    imServices.restoreWindowFocus = [this] { m_switch.RestoreWindowFocus(); };
    imServices.owner = this;
    investmentsRaw->setServices(std::move(imServices));
    m_editMenu.setPaneRule(wtInvestmentManager, InvestmentManagerMenuRule(*investmentsRaw));
    investmentsRaw->connectEditItems(*m_menus);
    PLCommandButton *imView = investmentsRaw->plcIM(0);
    QMenu *imMenu = investmentsRaw->mnuInvestmentView();
    const auto imDrop = [this, imView, imMenu] {
        if (DropDownGuardTakesPress(imView, imMenu))
            return;
        DropDownMenu(imView, imMenu);
        m_switch.RestoreWindowFocus();
    };
    connect(imView, &PLCommandButton::MouseDown, this, [imDrop](short button, short, float, float) {
        if (button & 1)
            imDrop();
    });
    connect(imView, &PLCommandButton::AccessKeyPress, this, [imDrop](short) { imDrop(); });
    // ---- end of investment manager ----
}

void frmMain::loadListViews()
{
    // The report groups are the engine's, in the order of the list pane's group buttons.
    QList<qint32> groups;
    const CollectionPtr types = Qdf().GetChartReportTypeInfo(qdfChartReportTypeCollection).toCollection();
    for (const Variant &type : types->items())
        groups << type.toLong();
    lngChartReportType = QdSettings::ReadChartReportType(groups);

    lngPayeesAndCategoriesType = QdSettings::PayeesAndCategories::PayeesAndCategoriesType.read();
    lngPayeeViewType = QdSettings::PayeeView::ViewType.read();
    lngCategoryViewType = QdSettings::CategoryView::ViewType.read();
    lngClassificationViewType = QdSettings::ClassificationView::ViewType.read();

    setPaneBuilder(
        wtPayeesAndCategories,
        [this] {
            const std::array<qint32, 4> views{lngPayeesAndCategoriesType, lngPayeeViewType, lngCategoryViewType,
                                              lngClassificationViewType};
            auto lists = std::make_unique<PACPane>(picWindow(wtPayeesAndCategories), this);
            PACPane *listsRaw = lists.get();
            installSetUpPane(wtPayeesAndCategories, std::move(lists));
            listsRaw->SetUp();
            if (views != std::array<qint32, 4>{lngPayeesAndCategoriesType, lngPayeeViewType, lngCategoryViewType,
                                               lngClassificationViewType}) {
                listsRaw->ShowPACType(views[0], 2);
                listsRaw->SetPayeeViewType(views[1], 2);
                listsRaw->SetCategoryViewType(views[2], 2);
                listsRaw->SetClassificationViewType(views[3], 2);
            }
        },
        kPayeesAndCategoriesLeastSize);
}

void frmMain::loadBudgetView()
{
    lngBudgetViewType = QdSettings::BudgetView::ViewType.read();
    lngBudgetViewRangeType = QdSettings::BudgetView::RangeType.read();
    setPaneBuilder(
        wtBudget, [this] { buildBudget(); },
        BudgetPane::LeastSizeAtSetUp(picWindow(wtBudget)));
}

void frmMain::buildBudget()
{
    // The view the load read stands: the set-up reads the stored one.
    const qint32 viewType = lngBudgetViewType;
    const qint32 rangeType = lngBudgetViewRangeType;
    auto pane = std::make_unique<BudgetPane>(picWindow(wtBudget));
    BudgetPane *raw = pane.get();
    installSetUpPane(wtBudget, std::move(pane));
    raw->SetUp();
    raw->SetBudgetViewType(viewType, 2);
    raw->SetBudgetViewRangeType(rangeType, 2);
    ConnectBudgetPane(*this, *raw);
}
