// frmSplitTransaction: the modal editor that divides one transaction (the parent) into lines.
//
// It edits the temporary split lines of the edit in hand, TransactionRecord rows of record type
// 32, and never the parent: its caller writes the parent and makes the lines its lines, or drops
// them. It opens with that edit's lines alone (working rows another edit left are removed). While
// it is open the set is backed up as rows of record type 64, so that Cancel can put back the
// lines it opened with; Done keeps them as edited; Cancel with no line changed writes nothing.
// Cancel always closes: when the lines cannot be put back (a full disk), the backup stands for
// them until the edit's next step puts them back (register/splitlinesbackup.h). A line whose
// write fails stays in its edit as typed. Lines are listed in the grid, one per row above a blank row for a new line, and edited in
// cells laid over their row.
//
// Callers reach it through the dialog seam with AccountNumber, IsPaymentCalendarTransaction,
// ParentAccountEditTransactionType, ParentAccountTransactionType and TotalValue (a Currency), and
// read Cancel and TotalValue.
#pragma once

#include "register/editcombobookkeeping.h"
#include "transactiondialog/categoryboxwidths.h"

#include "ui/prepareddialog.h"
#include "variant/currency.h"

#include <array>
#include <memory>
#include <vector>

class FieldCommitController;
class Grid;
class PickList;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;
namespace db {
class Recordset;
class TableCursor;
}

class frmSplitTransaction : public PreparedDialog {
    Q_OBJECT
public:
    static const QString kDialogName;
    static void ensureRegistered();

    explicit frmSplitTransaction(QWidget *parent = nullptr);
    ~frmSplitTransaction() override;

    // ---- Public members ----
    qint32 AccountNumber = 0;
    bool IsPaymentCalendarTransaction = false;
    qint32 ParentAccountEditTransactionType = 1;
    qint32 ParentAccountTransactionType = 0;
    Currency TotalValue;
    bool Cancel = true;
    // False when the backup of the set failed at load: the editor then closes as cancelled.
    bool loaded() const { return m_backedUp; }

    // ---- Controls ----
    Grid *msgTransactionView = nullptr;
    QPushButton *cmdNew = nullptr;
    QPushButton *cmdEdit = nullptr;
    QPushButton *cmdEditOK = nullptr;
    QPushButton *cmdEditCancel = nullptr;
    QPushButton *cmdDone = nullptr;
    QPushButton *cmdCancel = nullptr;
    QPushButton *cmdDelete = nullptr;
    QPushButton *cmdDeleteAll = nullptr;
    QLabel *lblSplitAccountTransactionDescription = nullptr;
    QLabel *lblUnassignedTitle = nullptr;
    QLabel *lblUnassigned = nullptr;
    PickList *cboST(int index) const { return m_cboST.at(static_cast<size_t>(index)); }
    QLineEdit *txtST(int index) const { return m_txtST.at(static_cast<size_t>(index)); }
    QWidget *picTransactionEditCell(int index) const { return m_cells.at(static_cast<size_t>(index)); }

    // ---- Commands ----
    // Esc.
    void reject() override;
    void cmdNew_Click();
    void cmdEdit_Click();
    void cmdEditOK_Click() { SaveSplitLine(false, true, 0); }
    void cmdEditCancel_Click() { SaveSplitLine(true, true, 0); }
    void cmdDelete_Click();
    void cmdDeleteAll_Click();
    void cmdDone_Click();
    void cmdCancel_Click();

    qint32 SplitEditState = 0;
    Currency splitLinesTotal() const { return curSplitLinesTotal; }

protected:
    bool prepare() override;
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void createControls();
    void Form_Load();
    void UpdateSplitButtons();
    void FocusSplitGrid();
    void gridActivated();
    QString descriptionText() const;

    // ---- Widths for the book's names and the captions (frmsplittransaction_layout.cpp) ----
    void fitTitleBeforeAmount();
    void fitCategoryColumn();
    void fitDescription();
    void widenBy(double twips);

    // ---- Grid and totals (frmsplittransaction_grid.cpp) ----
    void SetSplitRowHeights();
    void LoadSplitLines();
    void AddSplitLineRow(qint32 lngTransactionRecordNumber);
    void WriteSplitLineRow(int row);
    void WriteSplitLineMemo(int row);
    void RefreshSplitLineMemos();
    bool FitSplitGridColumns(int mode);
    void ShowSplitTotals();
    void UpdateSplitLineRow(qint32 lngModifyType, qint32 lngValue);
    // A line's amount in the parent's direction (steps 1 to 3; without the parent's step 4).
    Currency lineValue(Currency curTotal, qint32 lngTransactionType, qint32 lngLineAccount) const;
    bool parentDecreases() const;
    QString cut(const QString &text, int col) const;

    // ---- One line (frmsplittransaction_line.cpp) ----
    void BeginSplitLineEdit(qint32 lngKind);
    void SaveSplitLine(bool blnCancel, bool blnSave, qint32 lngWrittenRecordNumber);
    bool CommitActiveSplitField();
    void ShowSplitEditCells(bool blnVisible);
    void PlaceSplitEditCells();
    bool commitCombo(int index, bool blnFromClick);
    // The activity the line has as its amount stands: Decrease when it takes money out of the
    // parent's account, else Increase. The category's check asks it for the kind of a new
    // category.
    qint32 lineActivity() const;
    bool txtST_LostFocus(int index);
    void editorGotFocus(QWidget *editor);
    bool mayCommit(QWidget *newFocus) const;

    std::array<PickList *, 6> m_cboST{};
    std::array<QLineEdit *, 2> m_txtST{};
    std::array<QWidget *, 3> m_cells{};
    std::array<QLabel *, 3> m_overlays{};
    FieldCommitController *m_commit = nullptr;
    std::unique_ptr<EditComboBookkeeping> m_combos;

    qint32 lngSplitEditRow = 0;
    bool blnSplitGridEventsOn = true;
    bool blnSplitFormShown = false;
    QWidget *SplitLastFocusControl = nullptr;
    Currency curSplitLinesTotal;
    qint32 lngSplitAccountType = 255;
    qint32 lngSplitBasicAccountType = 0;
    double sngSplitEditRowHeight = 315;
    bool blnSplitComboClickOn = true;
    std::array<bool, 6> blnSplitComboChecked{};
    int m_comboDepth = 0;
    std::vector<int> m_comboChecking;
    double m_width = 7035;  // twips; wider than designed where the book's names or the caption need it
    CategoryBoxWidths m_boxes;
    bool m_backedUp = false;
    bool m_linesChanged = false;   // a line was written or deleted since the backup
    long m_backupError = 0;
    bool m_closed = false;
    long m_classifications = 0;
};
