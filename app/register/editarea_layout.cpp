// TransactionEditArea: the controls of both modes, their containers and the in-grid cells.
#include "register/editarea.h"

#include "shell/focusmemory.h"
#include "shell/globals.h"
#include "shell/gridroutines.h"
#include "views/registerpane.h"

#include "clsqdf.h"
#include "plcommandbutton.h"
#include "ui/grid.h"
#include "ui/picklist.h"
#include "ui/readingorder.h"
#include "ui/textmeasurer.h"
#include "ui/twips.h"
#include "ui/twipsgeometry.h"

#include <QEvent>
#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <algorithm>
#include <cmath>

namespace {

constexpr double kLabelHeight = 255;
constexpr double kTextHeight = 300;
constexpr double kButtonHeight = 360;
constexpr int kFrame = -1;  // in the arrangement tables: the frame rather than a cell

// The designed captions of lblARTE(2) to lblARTE(16), part of the program's own texts.
const char *const kDesignedCaptions[] = {"Investment:", "From:", "To:", "Payee:", "Category:",
                                         "Classification1:", "Classification2:", "Commission:", "Memo:",
                                         "Number:", "Activity:", "Date:", "Quantity:", "Price:", "Total:"};

// The designed places in the frame, in twips: captions and fields of the left and right columns.
constexpr double kLeftCaptionLeft = 60, kCaptionWidth = 1140;
constexpr double kLeftFieldLeft = 1260, kLeftFieldWidth = 3000;
constexpr double kRightCaptionLeft = 4380;
constexpr double kRightFieldLeft = 5580, kRightFieldWidth = 2400;
constexpr double kFlagLeft = 8040, kFlagWidth = 900;

void place(QWidget *w, double left, double top, double width, double height)
{
    TwipsGeometry::of(w)->Move(left, top, width, height);
}

// Moves a control to another container keeping its place numbers, its contents and whether it
// was shown.
void moveInto(QWidget *control, QWidget *container)
{
    if (control->parentWidget() == container)
        return;
    const bool hidden = control->isHidden();
    const TwipsRect rect = TwipsGeometry::of(control)->rect();
    control->setParent(container);
    TwipsGeometry::of(control)->setRect(rect);
    control->setVisible(!hidden);
}

}  // namespace

TransactionEditArea::TransactionEditArea(RegisterPane &pane) : QObject(pane.attachments()), m_pane(pane)
{
    completeControls();
    // The pane asks for the arrangement when it opens an account and when the mode is chosen: a
    // new mode is applied as a whole, the same mode only rearranged for the account's kind.
    m_pane.arrangeTransactionEditArea = [this](bool blnShow) {
        if (m_appliedMode == std::optional<bool>(blnShow))
            ArrangeTransactionEditArea(blnShow);
        else
            ApplyTransactionEditMode(blnShow);
    };
    Grid *grid = m_pane.msgAR(0);
    // The cells follow the edited row when the grid scrolls or a column changes width.
    auto follow = [this] {
        if (!ShowTransactionEditArea && RegisterEditState != 0)
            PlaceTransactionEditCells();
    };
    m_pane.placeTransactionEditCells = follow;
    m_pane.leastCaptionColumnWidth = [this](int lngCol) { return LeastCaptionColumnWidth(lngCol); };
    QObject::connect(grid, &Grid::Scroll, this, follow);
    QObject::connect(grid->horizontalHeader(), &QHeaderView::sectionResized, this, follow);
    QObject::connect(grid->verticalHeader(), &QHeaderView::sectionResized, this, follow);
    // Whatever changes what the register shows ends a pending edit as Cancel.
    cancelPendingEdit = [this] { EndTransactionEdit(true, true, 0); };
    m_pane.endPendingEdit = cancelPendingEdit;
    // Leaving the pane asks first.
    m_pane.leavePendingEdit = [this] { return LeaveTransactionEdit(); };
    // Every load and one-row update of the rows (another account opened, a row deleted, moved or
    // rewritten, a range changed) ends by showing the row then selected: the idle forms must never
    // go on showing a transaction that is gone or belongs to another account.
    m_pane.rows().showCurrentTransaction = [this] { ShowCurrentTransaction(); };
    connectFieldEvents();
}

void TransactionEditArea::completeControls()
{
    QWidget *frame = m_pane.m_editArea;
    for (int i = static_cast<int>(m_pane.m_lblARTE.size()); i < kLabelCount; ++i) {
        auto *label = new QLabel(frame);
        label->setObjectName(QStringLiteral("lblARTE%1").arg(i));
        m_pane.m_lblARTE.push_back(label);
    }
    for (int i = 2; i < kLabelCount; ++i) {
        QLabel *label = m_pane.m_lblARTE[static_cast<size_t>(i)];
        QString caption = QString::fromUtf8(kDesignedCaptions[i - 2]);
        label->setText(caption);
        caption.chop(1);
        setLabelTag(label, caption);
        const bool right = i >= 11;
        label->setAlignment((right ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
        place(label, right ? kRightCaptionLeft : kLeftCaptionLeft, 480, kCaptionWidth, kLabelHeight);
    }
    m_pane.m_lblARTE[0]->setAlignment(Qt::AlignCenter);
    m_pane.m_lblARTE[1]->setAlignment(Qt::AlignCenter);
    place(m_pane.m_lblARTE[0], kFlagLeft, 60, kFlagWidth, kLabelHeight);
    place(m_pane.m_lblARTE[1], kFlagLeft, 60, 300, kLabelHeight);
    m_pane.m_lblARTE[1]->setVisible(false);

    for (int i = static_cast<int>(m_pane.m_txtARTE.size()); i < kTextCount; ++i) {
        auto *text = new QLineEdit(frame);
        text->setObjectName(QStringLiteral("txtARTE%1").arg(i));
        m_pane.m_txtARTE.push_back(text);
    }
    // Amounts, quantities and prices read right-aligned as in the grid.
    for (int i : {0, 3, 4, 5, 6})
        m_pane.m_txtARTE[static_cast<size_t>(i)]->setAlignment(Qt::AlignRight);
    for (int i : {0, 1, 2, 3})
        place(m_pane.m_cboARTE[static_cast<size_t>(i)], kLeftFieldLeft, 480, kLeftFieldWidth,
              TwipsGeometry::of(m_pane.m_cboARTE[static_cast<size_t>(i)])->Height());
    for (int i : {4, 6, 8}) {
        const double height = TwipsGeometry::of(m_pane.m_cboARTE[static_cast<size_t>(i)])->Height();
        place(m_pane.m_cboARTE[static_cast<size_t>(i)], kLeftFieldLeft, 480, 1800, height);
        place(m_pane.m_cboARTE[static_cast<size_t>(i + 1)], kLeftFieldLeft + 1860, 480, kLeftFieldWidth - 1860,
              height);
    }
    for (int i : {10, 11})
        place(m_pane.m_cboARTE[static_cast<size_t>(i)], kRightFieldLeft, 480, kRightFieldWidth,
              TwipsGeometry::of(m_pane.m_cboARTE[static_cast<size_t>(i)])->Height());
    place(m_pane.m_txtARTE[0], kLeftFieldLeft, 480, kLeftFieldWidth, kTextHeight);
    place(m_pane.m_txtARTE[1], kLeftFieldLeft, 480, kLeftFieldWidth, kTextHeight);
    for (int i = 2; i < kTextCount; ++i)
        place(m_pane.m_txtARTE[static_cast<size_t>(i)], kRightFieldLeft, 480, kRightFieldWidth, kTextHeight);
    m_pane.m_txtARTE[6]->setVisible(false);

    // The buttons New, Edit, Enter and Cancel, in that order, beside the first row.
    if (m_pane.m_cmdARTE.size() == 3) {
        auto *edit = new QPushButton(QStringLiteral("E&dit"), frame);
        edit->setObjectName(QStringLiteral("cmdARTE_Edit"));
        m_pane.m_cmdARTE.insert(m_pane.m_cmdARTE.begin() + 1, edit);
        for (int i = 0; i < 4; ++i)
            m_pane.m_cmdARTE[static_cast<size_t>(i)]->setObjectName(QStringLiteral("cmdARTE%1").arg(i));
    }
    for (int i = 0; i < 4; ++i)
        place(m_pane.m_cmdARTE[static_cast<size_t>(i)], 60 + i * 1040, 60, 1000, kButtonHeight);
    m_pane.m_cmdARTE[1]->setEnabled(false);
    m_pane.m_cmdARTE[3]->setEnabled(false);

    // The cells over the grid row, beside the grid in its container; each has a backdrop label
    // that keeps filling it.
    QWidget *container = m_pane.msgAR(0)->parentWidget();
    for (int c = 0; c < kCellCount; ++c) {
        auto *cell = new QWidget(container);
        cell->setObjectName(QStringLiteral("picARTransactionEditCell%1").arg(c));
        cell->setAutoFillBackground(true);
        auto *overlay = new QLabel(cell);
        overlay->setObjectName(QStringLiteral("lblARTransactionEditCellOverlay%1").arg(c));
        overlay->setAutoFillBackground(true);
        overlay->lower();
        cell->installEventFilter(this);
        cell->setVisible(false);
        m_cells.push_back(cell);
        m_overlays.push_back(overlay);
    }
    setTabOrder();
}

bool TransactionEditArea::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Resize) {
        for (int c = 0; c < kCellCount; ++c) {
            if (watched == m_cells[static_cast<size_t>(c)]) {
                QLabel *overlay = m_overlays[static_cast<size_t>(c)];
                const QSize cell = m_cells[static_cast<size_t>(c)]->size();
                if (overlay->width() < cell.width() || overlay->height() < cell.height())
                    overlay->resize(std::max(overlay->width(), cell.width()), std::max(overlay->height(), cell.height()));
            }
        }
    }
    return QObject::eventFilter(watched, event);
}

bool TransactionEditArea::isFund() const
{
    return (lngCurrBasicAccountType & qdfBATFund) != 0;
}

bool TransactionEditArea::isInvestment() const
{
    return (lngCurrBasicAccountType & qdfBATInvestment) != 0;
}

// Tab runs through the fields as a person types a transaction: in the forms of a fund account
// the fields beside the buttons that say what the entry is (Number and Date), the left column top
// to bottom and then the amounts; in the forms of an investment account as the form reads, rows
// top to bottom and each left to right (the investment before the activity beside it, the
// commission before the price); in the grid column by column, each column top to bottom. Hidden
// and disabled fields are passed over.
std::vector<QWidget *> TransactionEditArea::tabOrder() const
{
    auto cbo = [this](int i) -> QWidget * { return m_pane.cboARTE(i); };
    auto txt = [this](int i) -> QWidget * { return m_pane.txtARTE(i); };
    if (ShowTransactionEditArea) {
        if (isInvestment())
            return InReadingOrder(
                {txt(2), cbo(11), cbo(0), cbo(1), cbo(2), cbo(4), cbo(5), txt(3), txt(4), txt(0), txt(5), txt(1)});
        // The amount stands above the memo in the form: Tab reaches it first.
        return {cbo(10), txt(2), cbo(1), cbo(2), cbo(3), cbo(4), cbo(5), cbo(6), cbo(7),
                cbo(8), cbo(9), txt(5), txt(1)};
    }
    if (isInvestment())
        return {txt(2), cbo(0), cbo(1), cbo(2), txt(1), cbo(11), cbo(4), cbo(5), txt(3), txt(0), txt(4), txt(5)};
    return {cbo(10), txt(2), cbo(3), cbo(4), cbo(5), cbo(6), cbo(7), cbo(8), cbo(9), txt(1), txt(5), txt(6)};
}

// The window's own focus chain follows the same order, within the pane's; a field's check can
// show fields that the chain would pass by, so Tab in a field goes through tabFromField.
void TransactionEditArea::setTabOrder()
{
    m_pane.chainTabOrder(tabOrder());
}

std::vector<QWidget *> TransactionEditArea::tabCycle() const
{
    std::vector<QWidget *> cycle = tabOrder();
    if (ShowTransactionEditArea) {
        cycle.push_back(m_pane.cmdARTE(2));
        cycle.push_back(m_pane.cmdARTE(3));
    }
    return cycle;
}

bool TransactionEditArea::tabFromField(QWidget *field, bool forward)
{
    const std::vector<QWidget *> cycle = tabCycle();
    const auto at = std::find(cycle.begin(), cycle.end(), field);
    if (RegisterEditState == 0 || at == cycle.end())
        return false;
    const bool button = field == m_pane.cmdARTE(2) || field == m_pane.cmdARTE(3);
    if (!button) {
        // Leaving for no control at all commits the field; a refusal gives it the focus back.
        QWidget *window = field->window();
        field->clearFocus();
        if (window->focusWidget())
            return true;
    }

    const auto takes = [](QWidget *w) { return CanTakeFocus(w) && (w->focusPolicy() & Qt::TabFocus); };
    const int count = static_cast<int>(cycle.size());
    const int here = static_cast<int>(at - cycle.begin());
    const int step = forward ? 1 : -1;
    QWidget *target = nullptr;
    for (int k = here + step; k >= 0 && k < count && !target; k += step) {
        if (takes(cycle[static_cast<size_t>(k)]))
            target = cycle[static_cast<size_t>(k)];
    }
    // Past either end of the edit the pane's round goes on: the side buttons after Cancel, the
    // grid, the activity buttons, then the first field again.
    if (!target) {
        QWidget *end = forward ? cycle.back() : cycle.front();
        for (QWidget *w = forward ? end->nextInFocusChain() : end->previousInFocusChain(); w != end && !target;
             w = forward ? w->nextInFocusChain() : w->previousInFocusChain()) {
            if (takes(w) && m_pane.box()->isAncestorOf(w) && std::find(cycle.begin(), cycle.end(), w) == cycle.end())
                target = w;
        }
    }
    if (!target)
        target = field;
    target->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    return true;
}

void TransactionEditArea::coverGridRow(bool blnCovered)
{
    // The cells over the edited row hide the grid's selection: Tab passes the grid by while they
    // are shown, and a click on another row still leaves the edit.
    m_pane.msgAR(0)->setFocusPolicy(blnCovered ? Qt::ClickFocus : Qt::StrongFocus);
}

void TransactionEditArea::SetTransactionEditCellsVisible(bool blnVisible)
{
    for (QWidget *cell : m_cells)
        cell->setVisible(blnVisible);
    coverGridRow(blnVisible);
}

void TransactionEditArea::ArrangeTransactionEditArea(bool blnShowEditArea)
{
    QWidget *frame = m_pane.m_editArea;
    struct Arrangement {
        QWidget *control;
        int fund;        // cell in a fund register, or kFrame
        int investment;  // cell in an investment register, or kFrame
    };
    auto lbl = [this](int i) -> QWidget * { return m_pane.lblARTE(i); };
    auto cbo = [this](int i) -> QWidget * { return m_pane.cboARTE(i); };
    auto txt = [this](int i) -> QWidget * { return m_pane.txtARTE(i); };
    // Captions of top-line fields stay in the hidden frame under the grid's column titles; those
    // of lower-line fields go into the column that holds the date.
    const Arrangement table[] = {
        {lbl(0), 6, kFrame},       {lbl(1), 3, 3},           {lbl(2), kFrame, kFrame}, {cbo(0), kFrame, 1},
        {lbl(3), kFrame, 0},       {cbo(1), kFrame, 1},      {lbl(4), kFrame, 0},      {cbo(2), kFrame, 1},
        {lbl(5), kFrame, kFrame},  {cbo(3), 2, kFrame},      {lbl(6), 1, kFrame},      {cbo(4), 2, 2},
        {cbo(5), 2, 2},            {lbl(7), 1, kFrame},      {cbo(6), 2, kFrame},      {cbo(7), 2, kFrame},
        {lbl(8), 1, kFrame},       {cbo(8), 2, kFrame},      {cbo(9), 2, kFrame},      {lbl(9), kFrame, 4},
        {txt(0), kFrame, 5},       {lbl(10), 1, 0},          {txt(1), 2, 1},           {lbl(11), kFrame, kFrame},
        {cbo(10), 0, kFrame},      {lbl(12), kFrame, kFrame}, {cbo(11), kFrame, 2},    {lbl(13), kFrame, kFrame},
        {txt(2), 1, 0},            {lbl(14), kFrame, kFrame}, {txt(3), kFrame, 4},     {lbl(15), kFrame, kFrame},
        {txt(4), kFrame, 5},       {lbl(16), kFrame, kFrame}, {txt(5), 4, 6},          {txt(6), 5, kFrame},
    };
    const bool fund = isFund();
    const bool investment = !fund && isInvestment();
    FitCaptionColumns(blnShowEditArea);
    if (blnShowEditArea || fund || investment) {
        for (const Arrangement &a : table) {
            const int where = blnShowEditArea ? kFrame : (fund ? a.fund : a.investment);
            moveInto(a.control, where == kFrame ? frame : m_cells[static_cast<size_t>(where)]);
        }
        for (int i = 0; i < 4; ++i)
            moveInto(m_pane.cmdARTE(i), frame);
    }
    setTabOrder();
}

void TransactionEditArea::EnableTransactionEditFields(bool blnEnabled)
{
    for (int i = 0; i < kLabelCount; ++i)
        m_pane.lblARTE(i)->setEnabled(blnEnabled);
    for (int i = 0; i < 12; ++i)
        m_pane.cboARTE(i)->setEnabled(blnEnabled);
    for (int i = 0; i < kTextCount; ++i)
        m_pane.txtARTE(i)->setEnabled(blnEnabled);
}

void TransactionEditArea::ApplyTransactionEditMode(bool blnShowEditArea)
{
    m_appliedMode = blnShowEditArea;
    if (RegisterEditState != 0) {
        if (cancelPendingEdit)
            cancelPendingEdit();
        else
            m_pane.CancelTransactionEdit();
    }
    ArrangeTransactionEditArea(blnShowEditArea);
    m_pane.lblAR(5)->setVisible(blnShowEditArea);
    for (int i = 0; i < m_pane.activityButtonCount(); ++i) {
        if (!blnShowEditArea)
            m_pane.plcARActivity(i)->setVisible(false);
        else if (isFund())
            m_pane.plcARActivity(i)->setVisible(m_pane.hasActivity(i));
        else if (isInvestment())
            m_pane.plcARActivity(i)->setVisible(false);
    }
    m_pane.fraAR(0)->setVisible(blnShowEditArea);
    m_pane.shpAR(2)->setVisible(blnShowEditArea);
    m_pane.shpAR(3)->setVisible(blnShowEditArea);
    if (!blnShowEditArea) {
        EnableTransactionEditFields(true);
    } else {
        m_pane.cmdARTE(0)->setEnabled(true);
        m_pane.cmdARTE(2)->setEnabled(false);
        m_pane.cmdARTE(3)->setEnabled(false);
        // The captions go back to their columns; the memo's alignment tells which one it was in.
        const TwipsGeometry *left = TwipsGeometry::of(m_pane.lblARTE(2));
        const TwipsGeometry *right = TwipsGeometry::of(m_pane.lblARTE(11));
        auto toColumn = [](QLabel *label, const TwipsGeometry *column) {
            TwipsGeometry *g = TwipsGeometry::of(label);
            g->Move(column->Left(), g->Top(), column->Width(), g->Height());
        };
        for (int i = 3; i <= 9; ++i)
            toColumn(m_pane.lblARTE(i), left);
        for (int i = 12; i <= 16; ++i)
            toColumn(m_pane.lblARTE(i), right);
        QLabel *memo = m_pane.lblARTE(10);
        toColumn(memo, memo->alignment().testFlag(Qt::AlignRight) ? right : left);
        ShowTransactionInEditArea();
        EnableTransactionEditFields(false);
    }
    m_pane.cmdAR(5)->click();
}

void TransactionEditArea::placeOnLine(QWidget *control, int lngLine, double dblWidth)
{
    TwipsGeometry *g = TwipsGeometry::of(control);
    const double height = qobject_cast<QLineEdit *>(control) ? sngEditRowHeight : g->Height();
    g->Move(0, lngLine * sngEditRowHeight, dblWidth, height);
}

void TransactionEditArea::placeLabelOnLine(QLabel *label, int lngLine, double dblWidth, bool blnFit)
{
    TwipsGeometry *g = TwipsGeometry::of(label);
    g->Move(0, lngLine * sngEditRowHeight + (sngEditRowHeight - g->Height()) / 2, dblWidth, g->Height());
    if (blnFit)
        FitLabelCaption(label, 1, true, true);
}

void TransactionEditArea::PlaceTransactionEditCells()
{
    if (ShowTransactionEditArea)
        return;
    Grid *grid = m_pane.msgAR(0);
    const bool savedEventsOn = blnRegisterGridEventsOn;
    blnRegisterGridEventsOn = false;
    const bool redraw = grid->Redraw();
    if (redraw)
        grid->setRedraw(false);

    const bool fund = isFund();
    const bool investment = !fund && isInvestment();
    auto width = [](QWidget *w) { return TwipsGeometry::of(w)->Width(); };
    auto cbo = [this](int i) { return m_pane.cboARTE(i); };
    auto txt = [this](int i) { return m_pane.txtARTE(i); };
    auto lbl = [this](int i) { return m_pane.lblARTE(i); };
    if (fund || investment) {
        const TwipsGeometry *gridPlace = TwipsGeometry::of(grid);
        for (int c = 0; c < kCellCount && c < grid->Cols(); ++c) {
            grid->setCol(c);
            if (grid->CellWidth() > 0) {
                QWidget *cell = m_cells[static_cast<size_t>(c)];
                TwipsGeometry::of(cell)->Move(gridPlace->Left() + grid->CellLeft(), gridPlace->Top() + grid->CellTop(),
                                              grid->CellWidth(), grid->CellHeight());
                cell->setVisible(true);
                cell->raise();
            }
        }
        coverGridRow(true);
        auto cellWidth = [this](int c) { return TwipsGeometry::of(m_cells[static_cast<size_t>(c)])->Width(); };
        if (fund) {
            placeOnLine(cbo(10), 0, cellWidth(0));
            placeOnLine(txt(2), 0, cellWidth(1));
            placeOnLine(cbo(3), 0, cellWidth(2));
            placeLabelOnLine(lbl(1), 0, cellWidth(3), false);
            placeOnLine(txt(5), 0, cellWidth(4));
            placeOnLine(txt(6), 0, cellWidth(5));
            placeLabelOnLine(lbl(0), 0, cellWidth(6), false);
            // The flags were shown before their cells had widths: shown again in the cells' room.
            FitLabelCaption(lbl(0), 2, false, true);
            FitLabelCaption(lbl(1), 2, false, false);
        } else {
            placeOnLine(txt(2), 0, cellWidth(0));
            placeOnLine(cbo(0), 0, cellWidth(1));
            placeOnLine(cbo(11), 0, cellWidth(2));
            placeOnLine(txt(3), 0, cellWidth(4));
            placeOnLine(txt(4), 0, cellWidth(5));
            placeOnLine(txt(5), 0, cellWidth(6));
        }
        if (AppearanceType == 1) {
            const double h = sngEditRowHeight;
            if (fund) {
                int y = 1;
                // Category and sub-category share the payee's width without a gap; the category
                // takes the larger half of an odd pixel width.
                auto pairOnLine = [&](int lngLabel, int lngFirst) {
                    placeLabelOnLine(lbl(lngLabel), y, width(txt(2)), true);
                    const int payeePixels = cbo(3)->width();
                    const int firstPixels = static_cast<int>(std::floor(payeePixels / 2.0 + 0.5));
                    TwipsGeometry::of(cbo(lngFirst))
                        ->Move(0, y * h, Twips::fromPixelsX(firstPixels), TwipsGeometry::of(cbo(lngFirst))->Height());
                    TwipsGeometry::of(cbo(lngFirst + 1))
                        ->Move(Twips::fromPixelsX(firstPixels), y * h, Twips::fromPixelsX(payeePixels - firstPixels),
                               TwipsGeometry::of(cbo(lngFirst + 1))->Height());
                    ++y;
                };
                pairOnLine(6, 4);
                const long classifications = grecClassification ? grecClassification->RecordCount() : 0;
                if (classifications >= 1)
                    pairOnLine(7, 6);
                if (classifications >= 2)
                    pairOnLine(8, 8);
                placeLabelOnLine(lbl(10), y, width(txt(2)), true);
                placeOnLine(txt(1), y, width(cbo(3)));
            } else {
                placeLabelOnLine(lbl(3), 1, width(txt(2)), true);
                placeLabelOnLine(lbl(4), 1, width(txt(2)), true);
                placeOnLine(cbo(1), 1, width(cbo(0)));
                placeOnLine(cbo(2), 1, width(cbo(0)));
                placeLabelOnLine(lbl(10), 2, width(txt(2)), true);
                placeOnLine(txt(1), 2, width(cbo(0)));
                placeOnLine(cbo(4), 1, width(cbo(11)));
                const double indent = TextMeasurer::widthTwips(strSubCategoryPrefixInList, grid->font());
                TwipsGeometry::of(cbo(5))->Move(indent, 2 * h, width(cbo(11)) - indent,
                                                TwipsGeometry::of(cbo(5))->Height());
                placeLabelOnLine(lbl(9), 1, width(txt(3)), true);
                placeOnLine(txt(0), 1, width(txt(4)));
            }
        }
    }
    if (grid->RowSel() != grid->Row())
        grid->setRowSel(grid->Row());
    if (grid->ColSel() + 1 != grid->Cols())
        grid->setColSel(grid->Cols() - 1);
    if (grid->Redraw() != redraw)
        grid->setRedraw(redraw);
    blnRegisterGridEventsOn = savedEventsOn;
}
