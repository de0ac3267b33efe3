// frmSplitTransaction: controls, the backup of the set at load, the first-paint set-up, the
// buttons, Delete, Delete All, Done and Cancel, the grid events and the dialog seam.
#include "transactiondialog/frmsplittransaction.h"

#include "register/classificationview.h"
#include "register/picklistfillers.h"
#include "register/splitlinesbackup.h"
#include "register/categorypicklist.h"
#include "register/transactionsave.h"
#include "shell/captioncolumn.h"
#include "shell/globals.h"
#include "shell/gridroutines.h"
#include "shell/writefailure.h"

#include "clsqdf.h"
#include "db/recordset.h"
#include "qdfshowntext.h"
#include "ui/busycursor.h"
#include "ui/changedflag.h"
#include "ui/fieldcommitcontroller.h"
#include "ui/grid.h"
#include "ui/messagebox.h"
#include "ui/modaldialogs.h"
#include "ui/picklist.h"
#include "ui/twipsgeometry.h"
#include "variant/cwlerror.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>

#include <exception>

namespace {

// Edits the lines of a split transaction in a grid with editors laid over the row, while a backup
// of the temporary split set makes Cancel possible. openSplitTransaction constructs the dialog,
// which builds its controls and takes the backup, then assigns the inputs and runs it; prepare
// does the set-up that needs those inputs. SplitEditState is zero while no line is edited and
// decides which buttons, grid events and field commits are active. Done and the close box drop the
// backup, Cancel copies it back if lines changed. Handlers run through guarded, which logs
// standard exceptions instead of passing them to Qt.
template <typename F>
void guarded(const char *what, F &&f)
{
    try {
        f();
    } catch (const std::exception &e) {
        qWarning("Split editor, %s: %s", what, e.what());
    }
}

void place(QWidget *w, double left, double top, double width, double height)
{
    TwipsGeometry::of(w)->Move(left, top, width, height);
}

// One set-level step of the temporary split set, with the hourglass; false after an error, whose
// number goes to lngErrNumber when given.
bool tempSplitStep(qint32 lngModifyType, long *lngErrNumber = nullptr)
{
    BusyCursor busy;
    try {
        // The three missing arguments would name a single line's data; a set-level step needs just
        // the step type, the database and the fund order.
        Qdf().ModifyTempSplitTransactionRecord(lngModifyType, gdbQdf.get(), Variant::missing(), Variant::missing(),
                                               Variant::missing(), FundOrderType);
        return true;
    } catch (const std::exception &e) {
        qWarning("Split editor: set step %d failed: %s", lngModifyType, e.what());
        // Only a CwlError carries a number. After another exception lngErrNumber keeps the value
        // the caller gave it, so callers should set it beforehand.
        if (const auto *own = dynamic_cast<const CwlError *>(&e); own && lngErrNumber)
            *lngErrNumber = own->number();
        return false;
    }
}

// Translates between the caller's named values and the dialog's fields. An absent number becomes 0
// and an absent flag false, as QVariant converts them, and a total that is no Currency becomes
// zero.
QVariantMap openSplitTransaction(const QVariantMap &inputs, QWidget *owner)
{
    // The constructor has already run Form_Load and taken the backup before the first input is
    // assigned, so code that needs the account or the parent's type belongs in prepare, not in
    // Form_Load.
    frmSplitTransaction dialog(owner);
    dialog.AccountNumber = inputs.value(QStringLiteral("AccountNumber")).toInt();
    dialog.IsPaymentCalendarTransaction = inputs.value(QStringLiteral("IsPaymentCalendarTransaction")).toBool();
    dialog.ParentAccountEditTransactionType = inputs.value(QStringLiteral("ParentAccountEditTransactionType")).toInt();
    dialog.ParentAccountTransactionType = inputs.value(QStringLiteral("ParentAccountTransactionType")).toInt();
    const QVariant total = inputs.value(QStringLiteral("TotalValue"));
    dialog.TotalValue = total.canConvert<Currency>() ? total.value<Currency>() : Currency();
    dialog.exec();
    // Read after exec() has returned, while the dialog still exists. TotalValue differs from the
    // input only when Done has put the sum of the lines into it.
    return {{QStringLiteral("Cancel"), dialog.Cancel}, {QStringLiteral("TotalValue"), QVariant::fromValue(dialog.TotalValue)}};
}

}  // namespace

// The transaction dialog opens the editor by this same text, so the two must stay equal.
const QString frmSplitTransaction::kDialogName = QStringLiteral("frmSplitTransaction");

// May be called repeatedly: a name that is already registered is left as it is.
void frmSplitTransaction::ensureRegistered()
{
    if (!ModalDialogs::isRegistered(kDialogName))
        ModalDialogs::registerDialog(kDialogName, openSplitTransaction);
}

frmSplitTransaction::frmSplitTransaction(QWidget *parent)
    : PreparedDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
                                 | Qt::MSWindowsFixedSizeDialogHint)
{
    setObjectName(kDialogName);
    setWindowTitle(QStringLiteral("Split Transaction"));
    createControls();
    // Has to follow createControls, since it measures the editors and sets up the grid and the
    // combos.
    Form_Load();
}

frmSplitTransaction::~frmSplitTransaction()
{
    // The controller's callbacks use m_combos, the editors and other members. Deleting it in the
    // destructor body ends it before those members are destroyed and before the base class deletes
    // the child widgets.
    delete m_commit;
    m_commit = nullptr;
}

void frmSplitTransaction::createControls()
{
    // Positions and sizes are given in twips and converted to pixels, so new controls should be
    // placed through place() with the same unit.
    setFixedSize(Twips::toPixelsX(m_width), Twips::toPixelsY(5625));
    auto button = [this](const char *name, const char *caption, double left, double top, double width) {
        auto *b = new QPushButton(QString::fromLatin1(caption), this);
        b->setObjectName(QString::fromLatin1(name));
        // In a QDialog push buttons are auto-default, so the one with the focus would take the
        // Enter key. With that off, UpdateSplitButtons alone decides between OK and Done.
        b->setAutoDefault(false);
        place(b, left, top, width, 315);
        b->installEventFilter(this);
        return b;
    };
    cmdNew = button("cmdNew", "&New", 120, 60, 915);
    cmdEdit = button("cmdEdit", "&Edit", 1080, 60, 915);
    cmdEditOK = button("cmdEditOK", "OK", 2100, 60, 915);
    cmdEditCancel = button("cmdEditCancel", "Cancel", 3060, 60, 915);
    msgTransactionView = new Grid(this);
    msgTransactionView->setObjectName(QStringLiteral("msgTransactionView"));
    place(msgTransactionView, 120, 420, 6795, 4215);
    // Four columns are category, memo, amount and a fourth that Form_Load gives width 0. The two
    // rows are the header and the blank last row, which stands for a line not yet entered.
    msgTransactionView->setCols(4);
    msgTransactionView->setRows(2);
    msgTransactionView->setFixedRows(1);
    msgTransactionView->setFixedCols(0);
    msgTransactionView->setSelectionByRow(true);
    msgTransactionView->installEventFilter(this);
    // The selected line shows whether the grid has the focus.
    FollowFocusWithSelectionColors(msgTransactionView);
    lblSplitAccountTransactionDescription = new QLabel(this);
    lblSplitAccountTransactionDescription->setObjectName(QStringLiteral("lblSplitAccountTransactionDescription"));
    place(lblSplitAccountTransactionDescription, 120, 4800, 3975, 195);
    lblUnassignedTitle = new QLabel(QStringLiteral("Unassigned:"), this);
    lblUnassignedTitle->setObjectName(QStringLiteral("lblUnassignedTitle"));
    lblUnassignedTitle->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    place(lblUnassignedTitle, 4140, 4800, 1035, 195);
    lblUnassigned = new QLabel(QStringLiteral("0.00"), this);
    lblUnassigned->setObjectName(QStringLiteral("lblUnassigned"));
    lblUnassigned->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    place(lblUnassigned, 5220, 4800, 1695, 195);
    cmdDone = button("cmdDone", "Done", 1620, 5160, 1215);
    cmdCancel = button("cmdCancel", "Cancel", 2940, 5160, 1215);
    cmdDelete = button("cmdDelete", "&Delete", 4380, 5160, 1215);
    cmdDeleteAll = button("cmdDeleteAll", "Delete &All", 5700, 5160, 1215);

    // The in-cell editors, hidden until a line is edited. Where the row is taller than the
    // editors in it (under the memo and the amount), the cell shows the window's own colour, as
    // the register's cells over an edited row do.
    for (int i = 0; i < 3; ++i) {
        auto *cell = new QWidget(this);
        cell->setObjectName(QStringLiteral("picTransactionEditCell(%1)").arg(i));
        cell->setAutoFillBackground(true);
        cell->setVisible(false);
        m_cells[static_cast<size_t>(i)] = cell;
        auto *overlay = new QLabel(cell);
        // Clicks pass through the label to the cell and the editors behind it.
        overlay->setAttribute(Qt::WA_TransparentForMouseEvents);
        m_overlays[static_cast<size_t>(i)] = overlay;
    }
    for (int i = 0; i < 6; ++i) {
        // All six combos share the first cell: 0 and 1 for the category, 2 and 3 for the first
        // classification, 4 and 5 for the second.
        auto *combo = new PickList(PickList::Style::DropDownCombo, m_cells[0]);
        combo->setObjectName(QStringLiteral("cboST(%1)").arg(i));
        // Combo 0 keeps the order in which FillCategoryCombo adds its entries; sorting it would
        // undo the empty first entry and the order of income and expense.
        combo->setSorted(i != 0);
        combo->installEventFilter(this);
        m_cboST[static_cast<size_t>(i)] = combo;
    }
    for (int i = 0; i < 2; ++i) {
        auto *box = new QLineEdit(m_cells[static_cast<size_t>(i + 1)]);
        box->setObjectName(QStringLiteral("txtST(%1)").arg(i));
        ChangedFlag::of(box);
        box->installEventFilter(this);
        m_txtST[static_cast<size_t>(i)] = box;
    }
    // Tab follows the line from the category combos through the classifications to memo and
    // amount, although the editors sit in three different parents.
    QWidget *order[] = {cboST(0), cboST(1), cboST(2), cboST(3), cboST(4), cboST(5), txtST(0), txtST(1)};
    for (size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);

    // ---- Events ----
    m_combos = std::make_unique<EditComboBookkeeping>(
        blnSplitComboClickOn, blnSplitComboChecked.data(), 6, m_comboDepth, m_comboChecking,
        [this](int index) { return cboST(index); },
        [this](int index, bool blnFromClick) { return commitCombo(index, blnFromClick); },
        [this](int) { return SplitEditState != 0 && mayCommit(QApplication::focusWidget()); });
    m_commit = new FieldCommitController(this);
    // mayCommit and the gate together decide when a field is checked on leaving. Without the
    // exception for Edit Cancel, a wrong entry could hold the user in a field whose edit he wants
    // to drop.
    m_commit->setDestinationRule([this](QWidget *, QWidget *newFocus) { return mayCommit(newFocus); });
    m_commit->addNonDestination(cmdEditCancel);
    m_commit->setGate([this] { return SplitEditState != 0; });
    for (int i = 0; i < 6; ++i) {
        PickList *combo = cboST(i);
        connect(combo, &PickList::Change, this, [this, i] { guarded("change", [&] { m_combos->Change(i); }); });
        connect(combo, &PickList::Click, this,
                [this, i] { guarded("click", [&] { m_combos->Click(i, SplitEditState != 0); }); });
        connect(combo, &PickList::DropDown, this, [this, i] { guarded("drop-down", [&] { m_combos->DropDown(i); }); });
        // Combos go through the bookkeeping's LostFocus, while the two text boxes below call
        // txtST_LostFocus directly.
        m_commit->addField(combo, [this, i](QWidget *) { return m_combos->LostFocus(i); });
    }
    for (int i = 0; i < 2; ++i)
        m_commit->addField(txtST(i), [this, i](QWidget *) { return txtST_LostFocus(i); });

    connect(cmdNew, &QPushButton::clicked, this, [this] { guarded("New", [&] { cmdNew_Click(); }); });
    connect(cmdEdit, &QPushButton::clicked, this, [this] { guarded("Edit", [&] { cmdEdit_Click(); }); });
    connect(cmdEditOK, &QPushButton::clicked, this, [this] { guarded("OK", [&] { cmdEditOK_Click(); }); });
    connect(cmdEditCancel, &QPushButton::clicked, this, [this] { guarded("Cancel", [&] { cmdEditCancel_Click(); }); });
    connect(cmdDelete, &QPushButton::clicked, this, [this] { guarded("Delete", [&] { cmdDelete_Click(); }); });
    connect(cmdDeleteAll, &QPushButton::clicked, this, [this] { guarded("Delete All", [&] { cmdDeleteAll_Click(); }); });
    connect(cmdDone, &QPushButton::clicked, this, [this] { guarded("Done", [&] { cmdDone_Click(); }); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { guarded("Cancel", [&] { cmdCancel_Click(); }); });
    Grid *grid = msgTransactionView;
    connect(grid, &Grid::DblClick, this, [this] { guarded("double-click", [&] { gridActivated(); }); });
    // blnSplitGridEventsOn lets code move the selection without these handlers answering, and
    // during an edit the buttons must keep their editing state.
    connect(grid, &Grid::EnterCell, this, [this] {
        if (blnSplitGridEventsOn && SplitEditState == 0)
            guarded("enter cell", [&] { UpdateSplitButtons(); });
    });
    connect(grid, &Grid::LeaveCell, this, [this] {
        // Leaving the edited row saves its line.
        if (blnSplitGridEventsOn && SplitEditState != 0)
            guarded("leave cell", [&] { SaveSplitLine(false, true, 0); });
    });
    connect(grid, &Grid::GotFocus, this, [this] { SplitLastFocusControl = msgTransactionView; });
    connect(grid, &Grid::Scroll, this, [this] {
        if (SplitEditState != 0)
            guarded("scroll", [&] { PlaceSplitEditCells(); });
    });
    // Dragging with the left button moves the selection row by row, but not during an edit, when
    // leaving the row would save the line.
    connect(grid, &Grid::MouseMove, this, [this](Qt::MouseButtons buttons, Qt::KeyboardModifiers, const QPoint &at) {
        if (!(buttons & Qt::LeftButton) || SplitEditState != 0)
            return;
        guarded("drag", [&] {
            int row = msgTransactionView->rowAtPoint(at);
            if (row < 0 || row > msgTransactionView->Rows() - 1)
                return;
            // A drag over the header selects the first row below it: row 0 becomes row 1, as there
            // is one fixed row.
            row = std::max(row, msgTransactionView->FixedRows());
            SelectGridRow(sgrRowNumber, msgTransactionView, blnSplitGridEventsOn, false, row, 0, 0, 0);
            UpdateSplitButtons();
        });
    });
}

// Sets the starting state that does not depend on the caller's inputs, then takes the backup.
// Errors are kept in m_backedUp and m_backupError for prepare to report, because a constructor has
// no return value to refuse with.
void frmSplitTransaction::Form_Load()
{
    blnSplitComboClickOn = true;
    blnSplitComboChecked.fill(true);
    blnSplitGridEventsOn = true;
    blnSplitFormShown = false;
    // The taller of the two kinds of editor sets the height, so that neither is cut off in the
    // row.
    sngSplitEditRowHeight = std::max(TwipsGeometry::of(cboST(0))->Height(), TwipsGeometry::of(txtST(0))->Height());
    Grid *grid = msgTransactionView;
    for (int c = 0; c < grid->Cols() - 1; ++c)
        grid->setFixedAlignment(c, FlexAlign::CenterCenter);
    grid->setTextMatrix(0, 0, QStringLiteral("Category"));
    grid->setTextMatrix(0, 1, QStringLiteral("Memo"));
    grid->setTextMatrix(0, 2, QStringLiteral("Amount"));
    grid->setTextMatrix(0, 3, QString());
    grid->setColAlignment(0, FlexAlign::LeftTop);
    grid->setColAlignment(1, FlexAlign::LeftTop);
    grid->setColAlignment(2, FlexAlign::RightTop);
    grid->setColWidth(2, std::round(SampleColumnWidth(grid->font(), kAmountColumnSample)));
    // What the amount column leaves is halved for the category: in a grid 6795 twips wide with an
    // amount column of 1195, 5600 remain and the category gets 2800. fitCategoryColumn adjusts it
    // in prepare.
    grid->setColWidth(0, std::round((TwipsGeometry::of(grid)->Width() - grid->ColWidth(2)) / 2));
    grid->setColWidth(3, 0);
    try {
        // A missing record set counts as no classification. With one classification combos 2 and 3
        // are enabled and 4 and 5 are not; with two, all four are.
        m_classifications = grecClassification ? grecClassification->RecordCount() : 0;
        SetSplitRowHeights();
        grid->setWordWrap(m_classifications > 0);
        cboST(2)->setEnabled(m_classifications > 0);
        cboST(3)->setEnabled(m_classifications > 0);
        cboST(4)->setEnabled(m_classifications > 1);
        cboST(5)->setEnabled(m_classifications > 1);
        FillClassificationItemCombo(cboST(2), 0, false, 0, 0, nullptr);
        FillClassificationItemCombo(cboST(4), 1, false, 0, 0, nullptr);
        // The classification rows of the line have no caption beside them: an empty field names
        // what it holds.
        const QStringList names = ClassificationNames();
        // Name k belongs to combos 2 + 2k and 3 + 2k: the first to 2 and 3, the second to 4 and 5.
        // There are six combos, so no more than two names fit.
        for (int k = 0; k < names.size(); ++k) {
            cboST(2 + 2 * k)->lineEdit()->setPlaceholderText(names.at(k));
            cboST(3 + 2 * k)->lineEdit()->setPlaceholderText(names.at(k) + QStringLiteral(" sub-item"));
        }
    } catch (const std::exception &e) {
        // A failure in filling the lists does not stop the dialog, and the backup below is still
        // made.
        qWarning("Split editor: the lists were not filled: %s", e.what());
    }
    // The backup that Cancel restores. When an earlier Cancel could not put the lines back, the
    // backup holds the edit's lines already: they are put back, and the backup stays as it is.
    if (SplitLinesBackup::isHeld()) {
        BusyCursor busy;
        try {
            // The hold is released only after the lines are back. If putBack throws, forget is
            // skipped and the backup remains held for another attempt.
            SplitLinesBackup::putBack();
            SplitLinesBackup::forget();
            m_backedUp = true;
        } catch (const std::exception &e) {
            qWarning("Split editor: the lines were not put back: %s", e.what());
            if (const auto *own = dynamic_cast<const CwlError *>(&e))
                m_backupError = own->number();
        }
    } else {
        m_backedUp = tempSplitStep(qdfMTSTRTCopyToSaveTempSplit, &m_backupError);
    }
}

// Does the set-up that needs the caller's inputs and returns false when the editor must not be
// used. Cancel is set to true on those paths, so the caller leaves its transaction's fields alone.
bool frmSplitTransaction::prepare()
{
    if (!m_backedUp) {
        // Without a backup Cancel could not restore the lines: nothing may be edited.
        MessageBox::ask(WriteFailureText(QStringLiteral("Cannot open the split lines. Please contact us."),
                                         m_backupError),
                        Msg::OkOnly, Msg::Critical, strAppTitle);
        Cancel = true;
        return false;
    }
    // A later call must not load the lines again or move the focus, so a completed set-up is
    // recognised here.
    if (blnSplitFormShown)
        return true;
    try {
        grecAccount->SetIndex(QStringLiteral("PrimaryIndex"));
        // The account is looked up first because the category list, the description and
        // parentDecreases all depend on its type. A missing account is thrown as an error and ends
        // in the catch below.
        grecAccount->Seek({Variant::fromLong(AccountNumber)});
        if (grecAccount->NoMatch())
            throw CwlError(qdfENFatalErr, QStringLiteral("The parent's account does not exist."));
        lngSplitAccountType = grecAccount->Fields(QStringLiteral("AccountType")).toLong();
        lngSplitBasicAccountType =
            Qdf().GetAccountTypeInfo(qdfAccountTypeBasicAccountType, lngSplitAccountType).toLong();
        FillCategoryCombo(cboST(0), cfcEmptyFirst | cfcReserved | cfcIncome | cfcExpense, lngSplitBasicAccountType, true,
                          false, 0, 0, nullptr, true, parentDecreases());
        // For a new transaction without an amount there is nothing to assign against, so the label
        // says "Total:". This is the same case in which cmdDone_Click hands the sum of the lines
        // back.
        lblUnassignedTitle->setText(!TotalValue.isZero() || ParentAccountEditTransactionType == qdfMTRTEdit
                                        ? QStringLiteral("Unassigned:")
                                        : QStringLiteral("Total:"));
        // The title's text has to be final before it is fitted, since its width depends on which
        // of the two words was chosen.
        fitTitleBeforeAmount();
        fitCategoryColumn();
        fitDescription();
        LoadSplitLines();
    } catch (const std::exception &e) {
        qWarning("Split editor: not set up: %s", e.what());
        // No line has been edited at this point, so the backup has nothing to restore and is
        // dropped before the message.
        tempSplitStep(qdfMTSTRTDelAllSaveTempSplit);
        MessageBox::ask(QStringLiteral("Cannot open the split lines. Please contact us."), Msg::OkOnly,
                        Msg::Critical, strAppTitle);
        Cancel = true;
        return false;
    }
    blnSplitFormShown = true;
    msgTransactionView->setFocus();
    return true;
}

// Needs lngSplitBasicAccountType, which prepare sets just before. The answer goes to the same last
// argument of FillCategoryCombo for which the transaction dialog passes expenseFirst.
bool frmSplitTransaction::parentDecreases() const
{
    const qint32 kind = (lngSplitBasicAccountType & qdfBATFund)
                            ? qdfBasicAccountTransactionTypeIncreaseOrDecreaseType
                            : qdfBasicAccountTransactionTypeFundAccountIncreaseOrDecreaseType;
    return Qdf()
               .GetBasicAccountTransactionTypeInfo(kind, ParentAccountTransactionType, lngSplitBasicAccountType,
                                                   QString(), false)
               .toLong() == qdfIODTDecrease;
}

// Builds a sentence such as: Split the "Payment" transaction of this cash account. Scheduled
// decreases and increases get their own words by account type, and other activities take their
// name from the lookups.
QString frmSplitTransaction::descriptionText() const
{
    const clsQdf &qdf = Qdf();
    QString activity;
    if (!IsPaymentCalendarTransaction) {
        activity = qdf.GetFundAccountTransactionTypeInfo(qdfFundAccountTransactionTypeName, ParentAccountTransactionType,
                                                         lngSplitAccountType)
                       .toString();
    } else if (ParentAccountTransactionType == qdfTTDecrease || ParentAccountTransactionType == qdfTTIncrease) {
        const bool decrease = ParentAccountTransactionType == qdfTTDecrease;
        // On a liability account the words are reversed, so a scheduled decrease reads "Increase";
        // on a creditor's rights account it reads "Decrease", and on other types "Payment".
        if (lngSplitAccountType == qdfATLiability)
            activity = decrease ? QStringLiteral("Increase") : QStringLiteral("Decrease");
        else if (lngSplitAccountType == qdfATCreditorRights)
            activity = decrease ? QStringLiteral("Decrease") : QStringLiteral("Increase");
        else
            activity = decrease ? QStringLiteral("Payment") : QStringLiteral("Receive");
    } else if (ParentAccountTransactionType == qdfTTTransfer) {
        activity = shownLookupText(qdf.GetBasicAccountTransactionTypeInfo(qdfBasicAccountTransactionTypeName,
                                                                          qdfTTTransfer, lngSplitBasicAccountType,
                                                                          QString(), false)
                                       .toString());
    } else {
        // A scheduled parent of another activity is named by the activity itself.
        activity = qdf.GetFundAccountTransactionTypeInfo(qdfFundAccountTransactionTypeName, ParentAccountTransactionType,
                                                         lngSplitAccountType)
                       .toString();
    }
    return QStringLiteral("Split the \"") + activity + QStringLiteral("\" transaction of this ") +
           qdf.GetAccountTypeInfo(qdfAccountTypeName, lngSplitAccountType).toString().toLower() +
           QStringLiteral(" account.");
}

// Derives every button's state from SplitEditState and the grid's row, so it has to be called
// after either changes.
void frmSplitTransaction::UpdateSplitButtons()
{
    Grid *grid = msgTransactionView;
    const bool editing = SplitEditState != 0;
    // The last row is the blank one and holds no line. With four rows, row 0 is the header, rows 1
    // and 2 are lines and row 3 is blank, so Edit and Delete work on 1 and 2 alone.
    const bool onLine = grid->Row() >= grid->FixedRows() && grid->Row() < grid->Rows() - 1;
    cmdNew->setEnabled(!editing);
    cmdEdit->setEnabled(!editing && onLine);
    cmdDelete->setEnabled(!editing && onLine);
    cmdEditOK->setEnabled(editing);
    cmdEditCancel->setEnabled(editing);
    cmdDone->setEnabled(!editing);
    cmdCancel->setEnabled(!editing);
    // A grid with just the header and the blank row has Rows() - 1 equal to FixedRows(), 1 against
    // 1, and leaves Delete All disabled.
    cmdDeleteAll->setEnabled(!editing && grid->Rows() - 1 > grid->FixedRows());
    // Enter confirms the line during an edit and the whole split otherwise, so the default moves
    // between the two buttons.
    cmdEditOK->setDefault(editing);
    cmdDone->setDefault(!editing);
}

// Prefers the control that last had the focus; an editor hidden after the edit fails the test and
// the grid takes its place.
void frmSplitTransaction::FocusSplitGrid()
{
    QWidget *target = SplitLastFocusControl;
    if (!target || !target->isVisible() || !target->isEnabled())
        target = msgTransactionView;
    if (target->isVisible() && target->isEnabled())
        target->setFocus(Qt::OtherFocusReason);
}

void frmSplitTransaction::cmdNew_Click()
{
    // The blank last row must be selected first, because the new line is edited in the current
    // row. Mode 1 starts a new line and mode 2 changes an existing one.
    SelectGridRow(sgrRowNumber, msgTransactionView, blnSplitGridEventsOn, false, msgTransactionView->Rows() - 1, 0, 0,
                  0);
    BeginSplitLineEdit(1);
}

void frmSplitTransaction::cmdEdit_Click() { BeginSplitLineEdit(2); }

// Shared by double-click and Enter: a row with a line is edited and the blank last row starts a
// new line. Header rows and a running edit are ignored.
void frmSplitTransaction::gridActivated()
{
    Grid *grid = msgTransactionView;
    if (SplitEditState != 0 || grid->Row() < grid->FixedRows())
        return;
    BeginSplitLineEdit(grid->Row() < grid->Rows() - 1 ? 2 : 1);
}

void frmSplitTransaction::cmdDelete_Click()
{
    // One line of the split goes; the transaction and its other lines stay.
    if (!MessageBox::askToDelete(QStringLiteral("Once deleted, this split line cannot be restored.\r\n\r\n"
                                                "Do you really want to delete it?"),
                                 strAppTitle))
        return;   // the focus stays on Delete All, where the question left it
    Grid *grid = msgTransactionView;
    const int row = grid->Row();
    // The row is checked here as well as by the button's state, since the header and the blank row
    // have no line number to delete.
    if (row < grid->FixedRows() || row >= grid->Rows() - 1)
        return;
    const qint32 lngLineNumber = grid->RowData(row);
    bool failed = false;
    QString failure = QStringLiteral("Cannot delete the split line. Please contact us.");
    {
        // The inner block ends the hourglass before a message box can appear.
        BusyCursor busy;
        try {
            DeleteTransactionRecord(lngLineNumber);
        } catch (const std::exception &e) {
            failed = true;
            failure = WriteFailureText(failure, e);
        }
    }
    if (failed) {
        MessageBox::ask(failure, Msg::OkOnly, Msg::Critical, strAppTitle);
    } else {
        // Noted only after the delete has succeeded. cmdCancel_Click relies on this to know that
        // the backup must be copied back, so other successful writes to the lines need it too.
        m_linesChanged = true;
        // The grid row is updated on its own, without reloading the set, and only once the record
        // is gone, so grid and set stay in step.
        UpdateSplitLineRow(qdfMTRTDel, row);
    }
    FocusSplitGrid();
}

void frmSplitTransaction::cmdDeleteAll_Click()
{
    if (!MessageBox::askToDelete(QStringLiteral("Once deleted, the split lines cannot be restored.\r\n\r\n"
                                                "Do you really want to delete all of them?"),
                                 strAppTitle))
        return;   // the focus stays on Delete All, where the question left it
    // Stays 0 when the step fails with an exception that is not a CwlError.
    long lngErrNumber = 0;
    if (tempSplitStep(qdfMTSTRTDelAllTempSplit, &lngErrNumber))
        m_linesChanged = true;
    else
        MessageBox::ask(
            WriteFailureText(QStringLiteral("Cannot delete the split lines. Please contact us."), lngErrNumber),
            Msg::OkOnly, Msg::Critical, strAppTitle);
    // Reloaded after success and failure alike, so the grid shows what the set really holds.
    LoadSplitLines();
    FocusSplitGrid();
}

// Keeps the lines as they stand and drops the backup. A backup that could not be dropped does not
// keep the dialog open.
void frmSplitTransaction::cmdDone_Click()
{
    tempSplitStep(qdfMTSTRTDelAllSaveTempSplit);
    // With no amount given for a new transaction, lines of 30.00 and 12.50 return a total of
    // 42.50. In other cases the caller's total goes back unchanged, even when part of it is
    // unassigned.
    if (TotalValue.isZero() && ParentAccountEditTransactionType == qdfMTRTNew)
        TotalValue = curSplitLinesTotal;
    Cancel = false;
    // Set before done(), so that a close event reaching the dialog afterwards does not run the
    // close-box path and overwrite Cancel.
    m_closed = true;
    done(QDialog::Accepted);
}

void frmSplitTransaction::cmdCancel_Click()
{
    // Lines that nothing changed are the lines the editor opened with: there is nothing to put
    // back, and the editor ends without a write that a full disk would refuse.
    if (m_linesChanged && !tempSplitStep(qdfMTSTRTCopyFromSaveTempSplit)) {
        // The lines could not be put back (as a rule the disk is full). The editor closes all the
        // same: its backup stays and stands for the edit's lines, which the edit's next step on
        // them puts back first, so the transaction is as it was before the editor opened.
        SplitLinesBackup::holdForEdit();
    } else {
        // A backup that cannot be dropped is no line of anything: the next backup or open
        // removes it.
        tempSplitStep(qdfMTSTRTDelAllSaveTempSplit);
    }
    Cancel = true;
    m_closed = true;
    done(QDialog::Rejected);
}

// Replaces QDialog's own reject, which would close the dialog without dropping the backup or
// putting the lines back.
void frmSplitTransaction::reject()
{
    // Esc: Edit Cancel while a line is edited, else Cancel.
    if (SplitEditState != 0) {
        guarded("Edit Cancel", [&] { cmdEditCancel_Click(); });
        return;
    }
    guarded("Cancel", [&] { cmdCancel_Click(); });
}

void frmSplitTransaction::closeEvent(QCloseEvent *event)
{
    // The close box keeps the lines as edited, as Done does, but the caller's total.
    if (!m_closed) {
        guarded("close", [&] {
            // An open line is settled before the backup is dropped, as the dialog is about to go.
            if (SplitEditState != 0)
                SaveSplitLine(true, true, 0);
            tempSplitStep(qdfMTSTRTDelAllSaveTempSplit);
        });
        // These lines stand outside the guarded block, so an exception while saving the line still
        // lets the window close and reports the lines as kept.
        Cancel = false;
        m_closed = true;
        done(QDialog::Accepted);
    }
    event->accept();
}

// Decides whether leaving a field may run its check. With no new focus widget the answer is yes;
// for Edit Cancel or a widget in another window, such as a message box, it is no.
bool frmSplitTransaction::mayCommit(QWidget *newFocus) const
{
    if (!newFocus)
        return true;
    if (newFocus == cmdEditCancel)
        return false;
    return newFocus->window() == this;
}

// Gathers the focus and key events of the grid, the editors and the buttons in one place.
// Returning true ends the event here; the combos' events are only observed and go on to the combo.
bool frmSplitTransaction::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if (watched == msgTransactionView && type == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && SplitEditState == 0) {
            // Enter is consumed, because it would otherwise go on to the dialog and press the
            // default button, which is Done while no line is edited.
            guarded("Enter", [&] { gridActivated(); });
            return true;
        }
        return false;
    }
    for (int i = 0; i < 6; ++i) {
        if (watched != cboST(i))
            continue;
        if (type == QEvent::FocusIn) {
            // FocusArrives judges by the reason of the focus change whether this is a real
            // arrival; otherwise the entry handling is skipped.
            if (m_combos->FocusArrives(i, static_cast<QFocusEvent *>(event)->reason())) {
                guarded("focus", [&] {
                    editorGotFocus(cboST(i));
                    m_combos->GotFocus(i);
                });
            }
        } else if (type == QEvent::FocusOut) {
            m_combos->FocusLeaves(i, static_cast<QFocusEvent *>(event)->reason());
            // A combo that loses the focus while the controller is checking, and is neither being
            // checked itself nor waiting for a check, is marked as checked, since no commit of its
            // own is due.
            if (m_commit->isChecking() &&
                std::find(m_comboChecking.begin(), m_comboChecking.end(), i) == m_comboChecking.end() &&
                !m_commit->isPending(cboST(i)))
                blnSplitComboChecked[static_cast<size_t>(i)] = true;
        } else if (type == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent *>(event)->key();
            // The bookkeeping expects the Windows key codes for the four keys that move through a
            // list; any other key is passed as 0.
            m_combos->KeyDown(key == Qt::Key_Down ? 40 : key == Qt::Key_Up ? 38 : key == Qt::Key_PageUp ? 33
                              : key == Qt::Key_PageDown ? 34 : 0);
        } else if (type == QEvent::KeyRelease) {
            m_combos->KeyUp();
        }
        return false;
    }
    for (int i = 0; i < 2; ++i) {
        if (watched == txtST(i) && type == QEvent::FocusIn)
            guarded("focus", [&] { editorGotFocus(txtST(i)); });
    }
    if (type == QEvent::MouseButtonRelease) {
        for (QPushButton *b : {cmdNew, cmdEdit, cmdEditOK, cmdEditCancel, cmdDone, cmdCancel, cmdDelete, cmdDeleteAll}) {
            if (watched == b) {
                // The button's own click first (taking the focus from a pressed button cancels
                // its click), then the focus goes back to the grid or the last editor.
                watched->event(event);
                // The click may have ended the dialog through Done or Cancel, and then no focus is
                // set. Delete and the edit buttons leave it open and need the focus back.
                if (isVisible() && !m_closed)
                    guarded("focus back", [&] { FocusSplitGrid(); });
                // The button has already handled the release through the direct call, so it must
                // not receive it a second time.
                return true;
            }
        }
    }
    return QDialog::eventFilter(watched, event);
}
