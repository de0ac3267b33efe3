// frmMain: the program's main window. Its client area holds the toolbar tlbToolbar, the title
// strip picToolbar and the sixteen pane boxes picWindow(0) to picWindow(15), all placed here on
// every resize (a pane is laid out even while hidden, so the boxes are not a stacked widget).
// Boxes 7 and 8 belong to no pane. The window switch shows one box and hides the others.
//
// Life cycle: construct (the window's design: controls and menus), Form_Load() once (placement
// and view settings from the settings, menus built at run time; no data file is read), show.
// The first paint shows the title strip and the start pane. Closing the window is its unload and the program's one
// way out: it has the panes write what they put off (a value the shown pane refuses keeps the
// program open), saves the placement and every view setting, offers a backup while a file is
// open, closes the other windows and the data file and ends the program.
//
// Panes that are not built yet are empty boxes the switch can show; a pane of a later module
// replaces its box's placeholder with setPane().
#pragma once

#include "shell/editmenu.h"
#include "shell/pane.h"
#include "shell/windowswitch.h"

#include <QList>
#include <QMainWindow>
#include <QMenu>
#include <QPointer>
#include <QSizeF>
#include <array>
#include <functional>
#include <optional>
#include <memory>

class TransactionEditArea;
class MenuItem;
class MenuModel;
class PLCommandButton;
class QLabel;
class QTimer;
class TitleStrip;
class Toolbar;

// One setting that the unload writes, in the order written.
struct UnloadSetting {
    QString section;
    QString key;
    QString value;
};

class frmMain : public QMainWindow {
    Q_OBJECT
public:
    explicit frmMain(QWidget *parent = nullptr);
    ~frmMain() override;

    // ---- Controls ----
    QWidget *clientArea() const { return m_client; }
    Toolbar *tlbToolbar() const { return m_toolbar; }
    TitleStrip *picToolbar() const { return m_titleStrip; }
    QWidget *picWindow(int index) const;
    QLabel *lblWDWindowOverlay(int index) const;
    QTimer *tmrQd(int index) const;

    // ---- Menus ----
    MenuModel &menus() const { return *m_menus; }
    // An item by its name ("mnuFilePrint") or an element of an item array ("mnuGotoWindow", 3).
    MenuItem *menuItem(const QString &id) const;
    MenuItem *menuItem(const QString &arrayName, int index) const;
    QMenu *mnuFile() const { return m_mnuFile; }
    QMenu *mnuEdit() const { return m_mnuEdit; }
    QMenu *mnuGoto() const { return m_mnuGoto; }
    QMenu *mnuChartReport() const { return m_mnuChartReport; }
    QMenu *mnuTools() const { return m_mnuTools; }
    QMenu *mnuHelp() const { return m_mnuHelp; }
    // The Chart of the Day menu, dropped only from the home pane's view button.
    QMenu *mnuChartOfTheDay() const { return m_mnuChartOfTheDay; }
    EditMenuBuilder &editMenu() { return m_editMenu; }
    // The register's transaction edit area, made with the register (which is built first when it
    // is not yet).
    TransactionEditArea *registerEditArea() const;

    // ---- Panes and the window switch ----
    WindowSwitch &windowSwitch() { return m_switch; }
    // The pane of window; a pane built when first shown is built first when it is not yet.
    Pane *pane(int window) const;
    // The pane of window as it stands: the empty placeholder while it is not built yet.
    Pane *builtPane(int window) const;
    // Whether the pane of window is in place (not waiting to be built when first shown).
    bool paneBuilt(int window) const;
    // Builds the pane of window now, when it waits to be built.
    void buildPane(int window);
    // The pane of window is built by build (then laid out) the first time it is shown or asked
    // for; until then its box holds the empty placeholder, and the window's least size counts
    // leastSize, the least size (twips) that the pane's layout block gives once it is set up.
    void setPaneBuilder(int window, std::function<void()> build, QSizeF leastSize);
    // The least size that a pane waiting to be built declared; none for a pane built.
    std::optional<QSizeF> waitingPaneLeastSize(int window) const;
    // Puts pane in place of the pane of window (its box must be picWindow(window)).
    void setPane(int window, Pane *pane);

    // ---- Load ----
    void Form_Load();

    // The chart of the day: checks that item of the menu, unchecks the others and makes it the
    // current type; modes 0 and 1 also draw it (once the home pane can), mode 2 does not.
    bool SetChartOfTheDayType(qint32 lngType, qint32 lngMode);
    // Draws the home pane's chart of a type; the home pane plugs itself in here.
    void setChartOfTheDayDrawer(std::function<void(qint32 type)> drawer);

    // ---- Frame events ----
    // The first paint: shows the title strip and, while no pane has been shown yet, the start
    // pane. It runs once, on whichever comes first: the window's first paint event, or the
    // start-up, which runs it right after showing the window. (On X11 the first paint waits for
    // the window system's expose, which may come only after the data file is open; the step
    // must not depend on that order.) Later calls and paints change nothing.
    void Form_Paint();
    // Keeps the window on the screen, remembers its normal placement and places the toolbar,
    // the title strip and every pane box, laying out each box whose size changed.
    void Form_Resize();
    // The program's way out; runs once (closing the window runs it). False, with nothing done,
    // when the shown pane refuses to give up a value it holds: the program goes on.
    bool Form_Unload();
    // Lays out pane Index again at its box's present size (the register does when its edit
    // panel changes height).
    void picWindow_Resize(int Index);

    // The normal (neither minimised nor maximised) placement, in twips.
    float sngNormalLeft = 0;
    float sngNormalTop = 0;
    float sngNormalWidth = 0;
    float sngNormalHeight = 0;

    // The settings the unload writes, in order, with the values it would write now.
    QList<UnloadSetting> UnloadSettings() const;

    // Closing the data file at exit belongs to the data file's module; it plugs itself in here.
    // Until then the unload releases the cursors and has the engine close the file normally.
    using DataFileCloser = std::function<void()>;
    static void setCloseDataFile(DataFileCloser closer);
    // Ending the program once the unload is done (tests keep their process).
    using ProgramEnder = std::function<void()>;
    static ProgramEnder setEndProgram(ProgramEnder ender);
    // The coming unload has nobody to answer it (a signal, the session's end): no backup offer.
    void setUnattendedUnload() { m_unattendedUnload = true; }

    // The pane shown when no other is asked for: General/DefaultViewOnStartup, but Home while no
    // data file is open and instead of a register that has no account to show.
    static qint32 GetStartupWindow();

    // ---- Commands ----
    void mnuFileBackup_Click();
    void tlbToolbar_ButtonClick(const QString &Key);
    void plcTB_Click(int Index);
    void plcTB_GotFocus(int Index);
    void plcTB_MouseDown(int Index, short Button, short Shift, float X, float Y);
    void plcTB_MouseUp(int Index, short Button, short Shift, float X, float Y);

    // ---- Drop-down guard of the buttons that drop a menu ----
    // A press on a button whose menu has just closed only closes the matter: it is the press
    // that closed the menu. Returns true when the press was taken that way (the button is set
    // up and the guard cleared); the caller then drops nothing.
    bool DropDownGuardTakesPress(PLCommandButton *button, QMenu *menu);
    // Drops menu under button, holding the button down while the menu is open, and arms the
    // guard when it has closed. The caller runs the guard test first.
    void DropDownMenu(PLCommandButton *button, QMenu *menu);
    void tmrQd_Timer(int Index);
    QMenu *mobjDroppedMenu() const { return m_droppedMenu; }
    qint32 mlngDropDownGuardCount() const { return m_dropDownGuardCount; }

    // How a dropped menu is shown: modal, until it closes (tests answer it at once).
    using PopupMenu = std::function<void(QMenu *menu, const QPoint &globalPos)>;
    static PopupMenu setPopupMenu(PopupMenu popup);

    // A context menu that defers its commands: its items only record the one chosen while it is
    // open, and the command runs once the menu has closed.
    bool blnPopupMenuActive = false;
    MenuItem *objPopupChosenItem = nullptr;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void moveEvent(QMoveEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    // One pane laid out at its box's size, and the window's minimum taken again from the panes'.
    void layOutPane(int Index);
    void fitMinimumSize();
    void createControls();
    void createMenus();
    void connectWindowSwitch();
    void connectTitleStrip();

    void loadPlacement();
    void loadStartingFocusControls();
    void loadMenus();
    void loadChartOfTheDay();
    void loadRegisterView();
    void buildRegisterView();
    void loadPaymentCalendarView();
    void buildPaymentCalendar();
    void loadAccountAndInvestmentViews();
    void buildAccountManager();
    void buildInvestmentManager();
    void loadListViews();
    void loadBudgetView();
    void buildBudget();
    // Pane set-ups (app/views): puts a laid-out pane in place of the empty one of its window.
    void installSetUpPane(int window, std::unique_ptr<Pane> pane);
    void loadDetailPanes();

    void rememberNormalPlacement();
    void rememberPlacement(const QRect &normal);
    void placeClientControls();
    void unloadOtherWindows();
    void applyGotoWindow(qint32 window);

    QWidget *m_client = nullptr;
    Toolbar *m_toolbar = nullptr;
    TitleStrip *m_titleStrip = nullptr;
    std::array<QWidget *, WindowCount> m_boxes{};
    std::array<QLabel *, WindowCount> m_overlays{};
    std::array<TwipsRect, WindowCount> m_laidOut{};
    TwipsRect m_titleStripLaidOut;
    QTimer *m_tmrQd0 = nullptr;

    MenuModel *m_menus = nullptr;
    QMenu *m_mnuFile = nullptr;
    QMenu *m_mnuEdit = nullptr;
    QMenu *m_mnuGoto = nullptr;
    QMenu *m_mnuChartReport = nullptr;
    QMenu *m_mnuTools = nullptr;
    QMenu *m_mnuHelp = nullptr;
    QMenu *m_mnuChartOfTheDay = nullptr;
    EditMenuBuilder m_editMenu;
    QPointer<TransactionEditArea> m_registerEditArea;  // goes with the register pane

    WindowSwitch m_switch;
    std::array<std::unique_ptr<Pane>, WindowCount> m_ownPanes;
    std::array<Pane *, WindowCount> m_panes{};
    // The builders of the panes not built yet; each runs once, when its pane is first needed.
    std::array<std::function<void()>, WindowCount> m_paneBuilders;
    std::array<std::optional<QSizeF>, WindowCount> m_paneLeastSizes;

    std::function<void(qint32)> m_chartOfTheDayDrawer;
    // The five column widths of the account list, kept from the load until the account manager's
    // list holds them; then the list tells a width the user dragged a column to (1 to 5, twips).
    std::array<qint32, 5> m_accountViewColWidths{};
    std::function<std::optional<qint32>(int)> m_accountViewUserColWidth;

    QPointer<QMenu> m_droppedMenu;
    qint32 m_dropDownGuardCount = 0;
    // The application's focus changes refresh the search commands; ended in the destructor, as
    // the focus still moves while the window's members and base parts go.
    QMetaObject::Connection m_focusChangedConnection;

    bool m_loaded = false;
    bool m_unloaded = false;
    bool m_unattendedUnload = false;
    bool m_firstPaintQueued = false;
    bool m_firstPaintDone = false;
};
