// RegisterPane: the account register (pane 1): the register grid msgAR(0), the activity
// buttons plcARActivity, the transaction edit area (fraAR(0)) with its labels, lists, boxes and
// buttons, the side buttons cmdAR, the balance captions lblAR and their backdrops.
//
// The main window's load sets it up once (SetUp: view choices, activity buttons, measured
// widths). Every showing of the pane (the window switch's show routine, OpenAccountRegister)
// sets it up for one account: the current account, the title strip, the pick lists, the grid's
// columns for the account's kind and the appearance, the activity controls, the side buttons, and
// finally the rows (RegisterRows) with their cells (RegisterCells).
#pragma once

#include "shell/pane.h"
#include "views/panesetup.h"
#include "register/registercells.h"
#include "register/registerrows.h"

#include <QPointer>
#include <QSizeF>
#include <QWidget>
#include <array>
#include <functional>
#include <memory>
#include <vector>

class Grid;
class frmMain;
class PickList;
class PLCommandButton;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;

class RegisterPane : public Pane {
public:
    explicit RegisterPane(QWidget *box);

    QWidget *box() const override { return m_box; }
    // The objects that serve this pane (edit area, its events, the command and Mark As menus)
    // live under this one, so they go before the pane they refer to.
    QObject *attachments() const { return m_attachments.get(); }
    // OpenAccountRegister for para1; an engine error is shown in an error box.
    void show(const WindowParameters &para) override;
    QWidget *defaultFocusControl() const override;
    // ---- pane events: leaving the register (also for another account's) ----
    // A pending edit with changes asks whether to save it (leavePendingEdit, the edit area's);
    // false while the user stays with it. Without the edit area the edit is dropped.
    bool leaveCheck() override;
    std::function<bool()> leavePendingEdit;
    // The same before a command that reloads the register or closes the book while the pane
    // stays: true when no edit is open any more, false while the user stays with it (the
    // command is then not done).
    bool settlePendingEdit();
    // ---- end of pane events ----

    // The one-time set-up of the main window's load: the saved view choices (applied without
    // refreshing anything), the activity buttons, the measured widths and heights, the idle
    // edit area and the memo's length limit.
    void SetUp();
    // The same with the view choices the program holds (read by ReadTransactionViewChoices at
    // the window's load, or chosen since), for a pane built after the load.
    void SetUpWithViewChoices();
    // Reads the stored Transaction View choices into the program's (the store repairs a value out
    // of range); CheckTransactionViewItems checks their items in the window's menus, as the
    // set-up does. The window's load does both whether the pane is built yet or not.
    static void ReadTransactionViewChoices();
    static void CheckTransactionViewItems(frmMain &window);
    // The least size (twips) that the pane's layout block gives once set up, before it has shown
    // an account, worked out without the pane for its box: the built pane's to the twip at any
    // font and twips of a pixel.
    static QSizeF LeastSizeAtSetUp(QWidget *box);

    // The Transaction View options, for every account. The refresh argument is 1 when the user
    // chose the option (0 acts the same) and 2 when the main window loads, which only records
    // the choice. A pending edit is settled first (settlePendingEdit): while the user stays with
    // it nothing changes and the result is false. With a register shown, a fund sort order
    // recalculates every fund account's running balances in that order and re-sorts, an
    // investment sort order re-sorts, and a date or flag range reloads the rows keeping the
    // selected transaction; the result tells whether the register was refreshed. An engine
    // error is shown in an error box and the register reloaded.
    bool SetTransactionViewFundOrderType(qint32 lngType, qint32 lngMode);
    bool SetTransactionViewInvestmentOrderType(qint32 lngType, qint32 lngMode);
    bool SetTransactionViewDateRangeType(qint32 lngType, qint32 lngMode);
    bool SetTransactionViewRangeType(qint32 lngType, qint32 lngMode);
    // Applies at once: row heights, titles and widths of the appearance, then the column fit.
    void SetTransactionViewAppearanceType(qint32 lngType);
    // Forms under the grid (true) or cells over the row; refresh 0 or 1 lays the pane out again.
    bool SetShowTransactionEditArea(bool blnShow, qint32 lngMode);

    // The height of the taller of the fund and the investment edit areas, in twips.
    float MeasureMaxEditAreaHeight() const;

    // ---- Set-up for one account ----
    // Makes the account current and sets the pane up for it, rows included. Errors pass to the
    // caller.
    void OpenAccountRegister(qint32 lngAccountNumber);
    // Row heights, word wrap and the appearance-dependent titles and widths. Modes: 0 rewrite the
    // text columns only when something changed, 1 always, 2 never; true when they were rewritten.
    bool ApplyRegisterAppearance(qint32 lngRefreshMode);
    // Stretches the payee (fund) or investment column so that the columns fill the grid; same
    // modes and result.
    // The least grid width, in twips, that shows every column with the stretched one at its least
    // (0 without a current account).
    double LeastRegisterGridWidth() const;
    // The least grid height, in twips, that shows the heading row, two whole transactions of the
    // current account's register and the blank row of a new one (0 without a current account).
    double LeastRegisterGridHeight() const;
    bool FitRegisterColumnWidths(qint32 lngRefreshMode);
    // The edit area backdrop's height for the current account's edit rows; with blnGetMaxHeight
    // only the greatest height any account needs goes to sngMaxHeight. Mode 0 lays the pane out
    // again when the height changed, 1 always, 2 never; true when it did.
    bool SetRegisterButtons(qint32 lngRelayoutMode, bool blnGetMaxHeight, float &sngMaxHeight);

    RegisterRows &rows() { return m_rows; }
    RegisterCells &cells() { return m_cells; }

    // What cmdAR(5)'s click runs: the window layout of the register pane.
    std::function<void()> layoutPane;
    // The edit area's arrangement for the edit mode (forms or in-grid), run by
    // OpenAccountRegister.
    std::function<void(bool blnShowTransactionEditArea)> arrangeTransactionEditArea;
    // Drops any edit: New enabled, Enter and Cancel disabled. With an edit pending and the edit
    // area attached, runs endPendingEdit (its Cancel) instead.
    void CancelTransactionEdit();
    std::function<void()> endPendingEdit;

    // Tab runs through the pane as it reads: the grid, the activity buttons (one stop, the arrow
    // keys moving along them), New and Edit, the edit's fields in their order, Enter and Cancel,
    // the side buttons; hidden and disabled controls are passed by.
    void chainTabOrder(const std::vector<QWidget *> &fields);

    Grid *msgAR(int index) const { return index == 0 ? m_msgAR : nullptr; }
    int activityButtonCount() const { return static_cast<int>(m_plcARActivity.size()); }
    PLCommandButton *plcARActivity(int index) const { return m_plcARActivity.at(static_cast<size_t>(index)); }
    // Whether the current fund account gives button index an activity; a button without one is
    // hidden, and those with one share the row's width.
    bool hasActivity(int index) const { return !activityTag(index).isEmpty(); }
    QWidget *editArea() const { return m_editArea; }
    QLabel *lblARTE(int index) const { return m_lblARTE.at(static_cast<size_t>(index)); }
    PickList *cboARTE(int index) const { return m_cboARTE.at(static_cast<size_t>(index)); }
    QPushButton *cmdAR(int index) const { return m_cmdAR.at(static_cast<size_t>(index)); }
    QLabel *lblAR(int index) const { return m_lblAR.at(static_cast<size_t>(index)); }
    QFrame *shpAR(int index) const { return m_shpAR.at(static_cast<size_t>(index)); }
    QWidget *fraAR(int index) const { return index == 0 ? m_editArea : nullptr; }
    // The Tags: an activity button's TransactionType, cmdAR(4)'s linked account, as decimal text.
    QString activityTag(int index) const
    {
        return index >= 0 && index < static_cast<int>(m_activityTags.size()) ? m_activityTags[static_cast<size_t>(index)]
                                                                             : QString();
    }
    QString cmdARTag(int index) const { return m_cmdARTags.at(static_cast<size_t>(index)); }
    QLineEdit *txtARTE(int index) const { return m_txtARTE.at(static_cast<size_t>(index)); }
    QPushButton *cmdARTE(int index) const { return m_cmdARTE.at(static_cast<size_t>(index)); }

    // The tallest edit area, measured at load; the window layout keeps the pane at least this
    // tall.
    float sngMaxEditAreaHeight = 0;

    // ---- View button and window layout (registerpane_viewoptions.cpp, registerpane_layout.cpp) ----
    // plcAR(0), the View button over the grid that drops the Transaction View menu; made on first
    // use.
    PLCommandButton *plcAR(int index) const;
    // The pane's block of the window layout (MinW, MinH, placement for W by H, column refit).
    const PaneLayoutBlock *layoutBlock() const override;
    // The activity buttons that have an activity side by side along the top of the edit panel
    // lblAR(5), computed in whole pixels so that together they span its width to the pixel, the
    // last one taking the remainder.
    void placeActivityButtons() const;
    // Retitles plcAR(0) "&View: " + sort, date range and flag range from the checked menu items,
    // each after a comma and a blank.
    void ComposeViewCaption();
    // Puts the in-grid edit cells back over the edited row after a layout pass.
    std::function<void()> placeTransactionEditCells;
    // The least width in twips of a grid column that holds captions during an in-grid edit; 0
    // where none goes. Set by the edit area.
    std::function<double(int lngCol)> leastCaptionColumnWidth;
    // Whether a sort order's menu item is shown (the fund or the investment orders).
    bool sortItemShown(const QString &strArray, qint32 lngIndex, bool blnAccountOfKind) const;
    // ---- end of view button and window layout ----

private:
    // Edit area: completes the edit controls (captions, boxes, Edit button) when attached.
    friend class TransactionEditArea;

    double EditAreaHeight(bool blnFund, double dblRows) const;
    // What MeasureMaxEditAreaHeight and the side panel's width give right after the set-up.
    static float MaxEditAreaHeightAtSetUp();
    static double SidePanelWidthAtSetUp();
    void createSideControls(QWidget *box);
    void setUpColumns();
    // The date column (and an investment register's quantity column) as wide as their sample
    // texts, or as the captions an in-grid edit puts into them, whichever is wider.
    void applyCaptionColumnWidths();
    void setUpActivityControls();
    void stackSideButtons();
    void pressRelayout();
    // The height, in twips, of the grid's last row (every register row is as high), 0 without rows.
    double lastRowHeight() const;
    void checkViewItem(const QString &strArray, qint32 lngIndex, int lngCount);
    bool applyRowFilter(const QString &strMenu, int lngCount, qint32 &lngSetting, qint32 lngType, qint32 lngMode);
    bool registerShown() const;
    void reportViewFailure(const QString &description, long lngErrNumber);

    PaneControls m_controls;
    QPointer<QWidget> m_box;
    Grid *m_msgAR = nullptr;
    std::vector<PLCommandButton *> m_plcARActivity;
    QWidget *m_editArea = nullptr;
    std::vector<QLabel *> m_lblARTE;
    std::vector<PickList *> m_cboARTE;
    std::vector<QPushButton *> m_cmdAR;
    std::vector<QLabel *> m_lblAR;
    std::vector<QFrame *> m_shpAR;
    std::vector<QString> m_activityTags;
    std::array<QString, 6> m_cmdARTags;
    RegisterCells m_cells;
    RegisterRows m_rows;
    std::vector<QLineEdit *> m_txtARTE;
    std::vector<QPushButton *> m_cmdARTE;
    // View button and window layout, made on first use.
    mutable PLCommandButton *m_plcAR0 = nullptr;
    mutable std::shared_ptr<PaneLayoutBlock> m_layoutBlock;
    // Last, so that it is destroyed first.
    std::unique_ptr<QObject> m_attachments = std::make_unique<QObject>();
};
