// TransactionEditArea: the register's transaction edit area in its two modes.
//
// Forms mode shows the frame fraAR(0) under the grid with captioned fields and the New, Edit,
// Enter and Cancel buttons; while no edit is open the fields show the selected row, disabled.
// In-grid mode hides the frame; during an edit eight cells lie over the cells of the edited grid
// row and the fields sit in them, so that the row itself becomes the form. One set of controls
// serves both modes: this class moves each control into the container that the mode and the
// account's kind call for, places the cells over the row (again whenever the grid scrolls or a
// column is resized), decides which fields an activity shows and under which captions, and shows
// the selected row in forms mode.
//
// It completes the pane's edit controls when it is attached (the captions lblARTE(3..16), the
// boxes txtARTE(2..6), the Edit button cmdARTE(1) and the in-grid cells) and plugs itself into
// the pane's arrangeTransactionEditArea hook.
#pragma once

#include "register/editcombobookkeeping.h"
#include "variant/currency.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class FocusMemory;
class MenuModel;
class QLabel;
class QWidget;
class RegisterPane;

class TransactionEditArea : public QObject {
public:
    static constexpr int kCellCount = 8;
    static constexpr int kLabelCount = 17;
    static constexpr int kTextCount = 7;

    explicit TransactionEditArea(RegisterPane &pane);

    // ---- Modes and layout ----
    void SetTransactionEditCellsVisible(bool blnVisible);
    // Forms (true) or in-grid mode: a pending edit is dropped, the controls are rearranged, the
    // frame and its surroundings shown or hidden, and the pane laid out again.
    void ApplyTransactionEditMode(bool blnShowEditArea);
    // Puts every edit control into its container for the mode and the current account's kind.
    void ArrangeTransactionEditArea(bool blnShowEditArea);
    void EnableTransactionEditFields(bool blnEnabled);
    // Lays the cells over the grid's current row and the fields into them; nothing in forms
    // mode.
    void PlaceTransactionEditCells();

    // ---- Fields per activity ----
    // Shows, captions and stacks the fields that the activity (255 for none) shows in the
    // current account.
    void SetupTransactionEditFields(qint32 lngTransactionType, bool blnHasAccountItem);
    // Rebuilds the Edit menu (through rebuildEditMenu) and, in forms mode, shows the selected
    // row.
    void ShowCurrentTransaction();

    // ---- Caption widths (editarea_captions.cpp) ----
    // Widens the form's two caption columns, and its flag label, to the widest text each can show
    // for the current account in its own font; never narrower than designed.
    void FitCaptionColumns(bool blnShowEditArea);
    // The least width, in twips, of register grid column lngCol that shows whole every caption an
    // in-grid edit of the current account puts into it; 0 where none goes (forms mode, top line
    // only, other columns).
    double LeastCaptionColumnWidth(int lngCol) const;

    // ---- Show the selected row ----
    void ShowTransactionInEditArea();

    // ---- Begin an edit (editarea_begin.cpp) ----
    // New (1) on the blank row or Edit (2) of the current row's transaction: fills the fields,
    // enables them, records RegisterEditState and lngEditRow and focuses the first field.
    void BeginTransactionEdit(qint32 lngModifyType);
    // Commits the remembered field at once and checks the investment amounts; false when a
    // field was refused (it has the focus again).
    bool CommitActiveEditField();

    // ---- Enter, Cancel and Close (editarea_end.cpp) ----
    // blnCancel drops the edit; otherwise blnSave enters it, or (false) takes over the
    // transaction lngTransactionRecordNumber that a dialog has already written.
    void EndTransactionEdit(bool blnCancel, bool blnSave, qint32 lngTransactionRecordNumber);
    // Leaving the register (another pane or account, another file, the program's end) with an
    // edit open: when the user changed something, asks "Save the changes to this transaction?".
    // Yes enters it as the Enter button does, No drops it, Cancel keeps it; an edit with no change
    // is dropped quietly. False while the edit stays open (Cancel, a refused field, which keeps
    // the focus, or a failed write the user chose to stay with).
    bool LeaveTransactionEdit();
    // What becomes of an Enter whose write failed (nothing saved, the file as it was): the user
    // is told, and true keeps the edit open.
    using SaveFailureAnswer = std::function<bool(long lngErrNumber)>;

    // ---- Field events: combos (editarea_combos.cpp) ----
    void cboARTE_Click(int index);
    void cboARTE_LostFocus(int index);
    void cboARTE_Change(int index);
    void cboARTE_DropDown(int index);
    void cboARTE_GotFocus(int index);
    void cboARTE_KeyDown(int index, int keyCode, int shift);
    void cboARTE_KeyUp(int index, int keyCode, int shift);

    // ---- Field events: text boxes, buttons and in-grid cells (editarea_texts.cpp) ----
    void txtARTE_GotFocus(int index);
    void txtARTE_LostFocus(int index);
    void cmdARTE_GotFocus(int index);
    void cmdARTE_Click(int index);
    void cmdARTE_MouseUp(int index, int button, int shift, float x, float y);
    void picARTransactionEditCell_Resize(int index);
    // Connects the fields', buttons' and cells' signals to the handlers above (once).
    void connectFieldEvents();
    // ---- Field events: public helpers (EF) ----
    // The text last typed into combo index that matched no entry of its list ("" when none).
    QString typedText(int index) const;
    // Whether leaving a field for newFocus commits it: any control of the field's window but the
    // edit buttons New, Edit, Enter and Cancel; also when nothing holds the focus.
    bool IsCommitFocusTarget(const QWidget *field, const QWidget *newFocus) const;
    // ---- end of field events: public helpers ----

    // The main window's menus (the Mark As items) and focus memory; either may be null in a
    // pane without a main window.
    MenuModel *menus = nullptr;
    FocusMemory *focusMemory = nullptr;
    // ---- begin of an edit (EB) ----
    // The window switch's GotoWindow(lngWindow, lngPara1, Null, Null, not Back), set by the main
    // window's load; the begin goes through it to the register of the account that owns a
    // transaction. Empty in a pane without a main window.
    std::function<void(qint32 lngWindow, qint32 lngPara1)> gotoWindow;
    // ---- end of begin of an edit ----

    QWidget *picARTransactionEditCell(int index) const { return m_cells.at(static_cast<size_t>(index)); }
    QLabel *lblARTransactionEditCellOverlay(int index) const { return m_overlays.at(static_cast<size_t>(index)); }

    // Ends a pending edit without saving; until the edit's end is built it resets the state.
    std::function<void()> cancelPendingEdit;
    // Rebuilds the Edit menu for the register; may be empty.
    std::function<void()> rebuildEditMenu;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void completeControls();
    void setTabOrder();
    // Whether the in-grid cells cover the edited row of the grid, which then takes no Tab focus.
    void coverGridRow(bool blnCovered);
    // The fields in the order Tab visits them, for the mode and the current account's kind.
    std::vector<QWidget *> tabOrder() const;
    // The fields in Tab order and, in forms mode, the Enter and Cancel buttons after them: the
    // edit's part of the pane's Tab round during an edit.
    std::vector<QWidget *> tabCycle() const;
    // Tab (forward) or Shift+Tab in field, or on the Enter or Cancel button, during an edit: a
    // field is left and checked first, as its value may show or hide the fields after it, then
    // the next shown and enabled control of the cycle gets the focus; past its last control Tab
    // goes on to the pane's next stop (the side buttons, the grid, the activity buttons), and
    // Shift+Tab before its first control to the pane's stop before it, so that the round covers
    // the whole pane. A refused field keeps the focus. False when the key is not the edit's to
    // handle.
    bool tabFromField(QWidget *field, bool forward);
    // EndTransactionEdit with the answer to a write that fails: the Enter button's or the leave's.
    void endTransactionEdit(bool blnCancel, bool blnSave, qint32 lngTransactionRecordNumber,
                            const SaveFailureAnswer &failed);
    // After a refusal: the field that the check gave the focus back to becomes the pane's
    // remembered control, so that the focus returns to it when the window is active again and
    // after the buttons hand the focus back.
    void rememberRefusedField();
    bool isFund() const;
    bool isInvestment() const;
    // In-grid placement helpers, in twips of the control's container.
    void placeOnLine(QWidget *control, int lngLine, double dblWidth);
    void placeLabelOnLine(QLabel *label, int lngLine, double dblWidth, bool blnFit);
    // The engine's rules for one field in the current account.
    bool fieldShown(qint32 lngActivity, const QString &strColumn, bool blnHasAccountItem) const;
    QString fieldCaption(qint32 lngActivity, const QString &strColumn, bool blnHasAccountItem) const;
    void setupFormsFields(qint32 lngActivity, bool blnHasAccountItem);
    void setupInGridFields(qint32 lngActivity, bool blnHasAccountItem);
    void nameFields(qint32 lngActivity, bool blnHasAccountItem);
    void setCaption(int lngLabel, const QString &strText, int lngAlignment);
    // Every text (without its colon) that each caption label can show in the current account,
    // over all its activities, with and without an investment chosen.
    std::array<QStringList, kLabelCount> possibleCaptions() const;
    void showTransactionRow(qint32 lngRecordNumber);
    // The forms laid out for a transaction's activity as the register's account sees it: its
    // activity button held down (a transfer laid out as its From account sees it) or, in an
    // investment register, its activity selected.
    void layOutForActivity(qint32 lngActivity, bool blnHasAccountItem, std::optional<qint32> fromAccount);
    void showBlankRow();

    // ---- Field events: private helpers (EF, editarea_combos.cpp, editarea_texts.cpp) ----
    class FieldEvents;
    bool commitCombo(int index, bool blnFromClick);
    bool commitCategory(bool blnFromClick);
    bool commitClassificationItem(int index);
    bool readSplitAmount(qint32 &lngActivity, Currency &curAmount, bool &blnSplitAllowed);
    void writeSplitAmount(qint32 lngActivity, Currency curAmount);
    void refillListsAfterDialog();
    void returnToEditRow();
    EditComboBookkeeping &comboBook();
    std::unique_ptr<EditComboBookkeeping> m_comboBook;  // typed texts and the commit guards
    std::vector<int> m_checkingCombos;  // combos whose commit is running
    int m_checkingDepth = 0;            // commits running: their focus moves are no leaves
    FieldEvents *m_fieldEvents = nullptr;
    // ---- end of field events: private helpers ----

    RegisterPane &m_pane;
    std::vector<QWidget *> m_cells;
    std::vector<QLabel *> m_overlays;
    std::optional<bool> m_appliedMode;  // the mode last applied as a whole
};
