// WindowSwitch: the only way from one pane of the main window to another (GotoWindow), and the
// window model that the panes, the Edit menu and the layout read: the pane shown
// (lngCurrWindow), the parameters each pane was last shown with (varWindowPara1 to 3), each
// pane's last focused control (through FocusMemory), the Back history and the switching flag.
//
// A switch lets the pane shown refuse to be left, checks and completes the parameters against
// the open file (CheckWindowParameters), runs the target's show routine, shows its box and hides
// the others, keeps the Back history and gives the focus back to the control the pane had last.
// The main window's menus, toolbar and title strip are not the switch's: it tells them what to
// show through the signals below, which frmMain connects (all are emitted synchronously, in
// the order listed, during the switch).
//
// Set-up by frmMain: setPane() for every pane, setFocusParking() with the title strip's help
// button plcTB(1), setNewAccountCommand() with the account manager's "New Account..." command.
// The open file is gdbQdf unless setDatabaseProvider() says otherwise (tests).
#pragma once

#include "shell/focusmemory.h"
#include "shell/pane.h"
#include "shell/windowswitch_backhistory.h"

#include "ui/twips.h"

#include <QMetaType>
#include <QObject>
#include <QPointer>
#include <array>
#include <functional>

namespace db {
class Database;
}

// What the title strip shows for a pane. The strip's owner applies it after every switch:
// - the icon imgTB(0): picture iconPicture of the window icons (ilsQd(4), 1-based), written only
//   when it differs; 0 leaves the icon the show routine set (the register's account type icon);
// - the kind label lblTB(0): shown or hidden; its caption, unless kindCaption is null (the
//   investment details' show routine sets it);
// - the name label lblTB(1): placed by TitleNameLabelSpan; then either given nameText as its
//   full text and fitted (SetLabelText, left-aligned, no colon, "..."), or, with refitName,
//   fitted again from the full text its show routine gave it (FitLabelCaption), or (pane 14) left
//   as the show routine set it;
// - the select-other button plcTB(0): shown or hidden; its Style (plcStandard 0, plcCustom 1)
//   and tooltip, unless selectOtherToolTip is null (the investment details' show routine sets it).
struct TitleStripSetting {
    qint32 window = 0;
    int iconPicture = 0;
    bool kindLabelVisible = false;
    QString kindCaption;
    QString nameText;
    bool refitName = false;
    bool selectOtherVisible = false;
    int selectOtherStyle = 0;
    QString selectOtherToolTip;
};

Q_DECLARE_METATYPE(TitleStripSetting)

TitleStripSetting TitleStripFor(qint32 window);

// The name label's left edge and width, in twips: right after the kind label (30 twips apart)
// while that shows, else in its place; ending 120 twips before the select-other button's left.
struct TitleNameLabelSpan {
    double left = 0;
    double width = 0;
};
TitleNameLabelSpan TitleNameLabelSpanFor(const TwipsRect &kindLabel, double selectOtherLeft, bool kindLabelVisible);

class WindowSwitch : public QObject {
    Q_OBJECT
public:
    using DatabaseProvider = std::function<db::Database *()>;

    explicit WindowSwitch(QObject *parent = nullptr);
    ~WindowSwitch() override;

    // ---- Set-up ----
    // 0 to 15; the boxes of 7 and 8, when given, are only ever hidden.
    void setPane(int window, Pane *pane);
    // Builds the pane of a window about to be shown when it is not built yet (frmMain's).
    void setPaneBuilder(std::function<void(int window)> build);
    Pane *pane(int window) const;
    void setDatabaseProvider(DatabaseProvider provider);
    void setFocusParking(QWidget *control);
    void setNewAccountCommand(std::function<void()> command);
    FocusMemory &focusMemory() { return m_focus; }
    const FocusMemory &focusMemory() const { return m_focus; }

    // ---- The window model ----
    qint32 lngCurrWindow() const { return m_currWindow; }
    // The parameters window was last shown with (varWindowPara1 to 3 at its index).
    const WindowParameters &windowPara(int window) const;
    const BackHistory &backHistory() const { return m_history; }
    bool blnChangingWindow() const { return m_changingWindow; }
    bool canGoBack() const { return m_history.Count() > 1; }

    // ---- Switching ----
    // To go Back, pass -1, three Nulls and true; otherwise the window, its parameters and false.
    // A refusal shows only in lngCurrWindow staying as it was.
    void GotoWindow(qint32 lngWindow, const Variant &varPara1, const Variant &varPara2, const Variant &varPara3,
                    bool blnBack);
    void GoBack() { GotoWindow(-1, Variant::null(), Variant::null(), Variant::null(), true); }
    // The shown pane's leave check, which commits what the pane holds: false while a pane that
    // may refuse keeps the user. Every switch asks it, and so does the program's exit.
    bool leaveCurrentWindow();
    // An empty history, as after a data file was opened; the next switch is its first entry.
    void ClearBackHistory() { m_history.Clear(); }

    // Focus memory and help for the pane shown.
    void RestoreWindowFocus() const { m_focus.RestoreWindowFocus(m_currWindow); }
    void ShowHelpForCurrentWindow() const { m_focus.ShowHelpForCurrentWindow(m_currWindow); }

signals:
    // File > Print is disabled before the target's show routine runs (the chart or report
    // pane enables it again for a report). Not emitted when the switch is refused.
    void filePrintEnabledChanged(bool enabled);
    void titleStripChanged(const TitleStripSetting &setting);
    // The toolbar's "Back" button and mnuGotoBack: enabled exactly while the history holds
    // more than one entry.
    void backEnabledChanged(bool enabled);
    // Which of the register's Find dialogs no longer fit the pane shown and are to be closed.
    void findDialogsToClose(bool fundDialog, bool investmentDialog);
    // Check mnuGotoWindow(window) and uncheck the other items 0 to 6.
    void goMenuCheckChanged(qint32 window);
    // Rebuild the Edit menu for the pane shown (UpdateEditMenu, not as a popup).
    void editMenuUpdateRequested(qint32 window);
    // Only while a data file is open: set the Reports menus' check marks.
    void chartReportMenuChecksRequested();

private:
    db::Database *database() const;
    void chooseBackTarget(db::Database *dbQdf, qint32 &target, WindowParameters &para);
    void showTarget(qint32 target, const WindowParameters &para);
    bool checkParameters(db::Database *dbQdf, qint32 window, WindowParameters &para);

    std::array<Pane *, WindowCount> m_panes{};
    std::array<WindowParameters, WindowCount> m_windowPara;
    qint32 m_currWindow = wtFinanceOfTheDay;
    BackHistory m_history;
    bool m_changingWindow = false;
    FocusMemory m_focus;
    QPointer<QWidget> m_focusParking;
    DatabaseProvider m_database;
    std::function<void()> m_newAccount;
    std::function<void(int)> m_paneBuilder;
};

// Unloads the main window, whose unload does all the closing work (settings, backup offer,
// closing the data file) and ends the program. The caller that owns the window releases it.
void ExitProgram(QWidget *frmMain);
