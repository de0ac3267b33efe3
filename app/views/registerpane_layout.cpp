// RegisterPane: the window layout of the register pane. Each time the pane's box changes size,
// and each time the edit area changes height (cmdAR(5)), it places the view button, the grid, the
// balance strip and the side buttons for the working size, then the edit area under the strip
// when transactions are entered in forms, and refits the grid's columns. It shows and hides
// nothing: which controls are visible is the register's business.
#include "views/registerpane.h"
#include "views/viewbutton.h"

#include "shell/globals.h"
#include "shell/panelayout.h"

#include "clsqdf.h"
#include "plcommandbutton.h"
#include "ui/grid.h"
#include "ui/picklist.h"
#include "ui/twips.h"
#include "ui/twipsgeometry.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <algorithm>
#include <cmath>
#include <optional>
#include <stdexcept>

namespace {

// Height of the view button as designed, in twips.
constexpr double kViewButtonHeight = 315;
// Width of the right-hand captions as designed, used while a caption is not built.
constexpr double kRightCaptionWidth = 855;

TwipsGeometry *geo(QWidget *w)
{
    return w ? TwipsGeometry::of(w) : nullptr;
}

// Pixels of a length in twips, a half pixel counting as a whole one.
double fixPixelsX(double twips)
{
    return std::trunc(twips / Twips::perPixelX() + 0.5);
}

template <class Get>
QWidget *control(Get &&get, int index)
{
    try {
        return get(index);
    } catch (const std::out_of_range &) {
        return nullptr;
    }
}

QWidget *lblARTE(const RegisterPane &pane, int i)
{
    return control([&pane](int k) -> QWidget * { return pane.lblARTE(k); }, i);
}
QWidget *cboARTE(const RegisterPane &pane, int i)
{
    return control([&pane](int k) -> QWidget * { return pane.cboARTE(k); }, i);
}
QWidget *txtARTE(const RegisterPane &pane, int i)
{
    return control([&pane](int k) -> QWidget * { return pane.txtARTE(k); }, i);
}
QWidget *cmdARTE(const RegisterPane &pane, int i)
{
    return control([&pane](int k) -> QWidget * { return pane.cmdARTE(k); }, i);
}

// Moves w when it exists; a control the edit area does not have is left out.
void moveIf(QWidget *w, double left, std::optional<double> top = std::nullopt,
            std::optional<double> width = std::nullopt)
{
    if (w)
        TwipsGeometry::of(w)->Move(left, top, width);
}

// The fields of the edit frame in two columns behind the caption column.
void placeEditFields(const RegisterPane &pane, const TwipsGeometry *frame)
{
    for (int i = 1; i <= 3; ++i) {
        QWidget *previous = cmdARTE(pane, i - 1);
        if (!previous)
            break;
        const TwipsGeometry *p = TwipsGeometry::of(previous);
        // New and Edit touch, then 60, Enter and Cancel touch.
        moveIf(cmdARTE(pane, i), p->Left() + p->Width() + (i == 2 ? 60 : 0), p->Top());
    }
    if (QWidget *lastButton = cmdARTE(pane, 3)) {
        const TwipsGeometry *b = TwipsGeometry::of(lastButton);
        if (QWidget *status = lblARTE(pane, 0))
            moveIf(status, b->Left() + b->Width() + 60,
                   b->Top() + (b->Height() - TwipsGeometry::of(status)->Height()) / 2);
    }

    QWidget *leftCaption = lblARTE(pane, 2);
    QWidget *investment = cboARTE(pane, 0);
    if (!leftCaption || !investment)
        return;
    const TwipsGeometry *caption = TwipsGeometry::of(leftCaption);
    QWidget *numberCaption = lblARTE(pane, 11);
    const double rightCaptionWidth = numberCaption ? TwipsGeometry::of(numberCaption)->Width() : kRightCaptionWidth;
    const double U = (frame->Width() - caption->Left() - caption->Width() - 60 - rightCaptionWidth) / 3;

    TwipsGeometry *cbo0 = TwipsGeometry::of(investment);
    cbo0->Move(caption->Left() + caption->Width(), std::nullopt, 2 * U);
    const double rightCaptionLeft = cbo0->Left() + cbo0->Width() + 60;
    moveIf(numberCaption, rightCaptionLeft);
    const double rightFieldLeft = rightCaptionLeft + rightCaptionWidth + 60;
    const double rightFieldWidth = cbo0->Width() / 2 - 60;
    moveIf(cboARTE(pane, 10), rightFieldLeft, std::nullopt, rightFieldWidth);
    for (int i : {1, 2, 3})
        moveIf(cboARTE(pane, i), cbo0->Left(), std::nullopt, cbo0->Width());
    const double categoryWidth = cbo0->Width() / 2;
    moveIf(cboARTE(pane, 4), cbo0->Left(), std::nullopt, categoryWidth);
    // The sub-category meets the category and ends with the investment list, to the pixel.
    const double perPixel = Twips::perPixelX();
    const double subLeft = (fixPixelsX(cbo0->Left()) + fixPixelsX(categoryWidth)) * perPixel;
    const double subWidth = (fixPixelsX(cbo0->Width()) - fixPixelsX(categoryWidth)) * perPixel;
    moveIf(cboARTE(pane, 5), subLeft, std::nullopt, subWidth);
    for (int i : {6, 8})
        moveIf(cboARTE(pane, i), cbo0->Left(), std::nullopt, categoryWidth);
    for (int i : {7, 9})
        moveIf(cboARTE(pane, i), subLeft, std::nullopt, subWidth);
    moveIf(txtARTE(pane, 0), cbo0->Left(), std::nullopt, categoryWidth);
    for (int i = 12; i <= 16; ++i)
        moveIf(lblARTE(pane, i), rightCaptionLeft);
    moveIf(cboARTE(pane, 11), rightFieldLeft, std::nullopt, rightFieldWidth);
    for (int i = 2; i <= 5; ++i)
        moveIf(txtARTE(pane, i), rightFieldLeft, std::nullopt, rightFieldWidth);
    // The memo's caption tells its column: left-justified for the left one.
    if (QWidget *memoCaption = lblARTE(pane, 10)) {
        const bool leftColumn = !(static_cast<QLabel *>(memoCaption)->alignment() & Qt::AlignRight);
        if (leftColumn) {
            moveIf(memoCaption, caption->Left(), std::nullopt, caption->Width());
            moveIf(txtARTE(pane, 1), cbo0->Left(), std::nullopt, cbo0->Width());
        } else {
            moveIf(memoCaption, rightCaptionLeft, std::nullopt, rightCaptionWidth);
            moveIf(txtARTE(pane, 1), rightFieldLeft, std::nullopt, rightFieldWidth);
        }
    }
}

// The pane's least size (twips) from the measures of its parts.
QSizeF leastPaneSize(double panelWidth, double gridWidth, double gridHeight, double viewHeight, double stripHeight,
                     float editAreaHeight)
{
    // At the design's minimum the grid is 6000 wide; the screen's font may need more.
    const double width = panelWidth + 6360 + 120 + std::max(0.0, gridWidth - 6000);
    // The grid keeps two whole transactions and the row of a new one under its headings,
    // however tall the account's rows are.
    const double grid = std::max(720.0, gridHeight);
    const double height = viewHeight + 120 + grid + stripHeight + 120 + editAreaHeight + 240;
    return QSizeF(width, height);
}

// The edit panel under the balance strip, in forms mode only.
void placeEditPanel(const RegisterPane &pane)
{
    const TwipsGeometry *strip = TwipsGeometry::of(pane.lblAR(0));
    TwipsGeometry *editPanel = TwipsGeometry::of(pane.lblAR(5));
    editPanel->Move(strip->Left(), strip->Top() + strip->Height() + 120, strip->Width());
    pane.placeActivityButtons();
    TwipsGeometry *frame = TwipsGeometry::of(pane.fraAR(0));
    // Without a current account the frame keeps its place.
    if (lngCurrAccountType != qdfATNone) {
        if (lngCurrBasicAccountType & qdfBATFund) {
            const double buttons = TwipsGeometry::of(pane.plcARActivity(0))->Height();
            frame->Move(editPanel->Left() + 60, editPanel->Top() + buttons + 60, editPanel->Width() - 120,
                        editPanel->Height() - buttons - 120);
        } else {
            frame->Move(editPanel->Left() + 60, editPanel->Top() + 60, editPanel->Width() - 120,
                        editPanel->Height() - 120);
        }
    }
    TwipsGeometry::of(pane.shpAR(2))
        ->Move(editPanel->Left() + 60, editPanel->Top() + editPanel->Height(), editPanel->Width(), 60);
    TwipsGeometry::of(pane.shpAR(3))
        ->Move(editPanel->Left() + editPanel->Width(), editPanel->Top() + 60, 60, editPanel->Height());
    placeEditFields(pane, frame);
}

}  // namespace

void RegisterPane::placeActivityButtons() const
{
    // The activities are given to the first buttons in order.
    int N = 0;
    while (N < activityButtonCount() && hasActivity(N))
        ++N;
    if (N <= 0)
        return;
    const TwipsGeometry *editPanel = TwipsGeometry::of(m_lblAR[5]);
    const double perPixel = Twips::perPixelX();
    const double perPixelY = Twips::perPixelY();
    const double left = editPanel->Left() / perPixel;
    const double top = editPanel->Top() / perPixelY;
    const double P = std::trunc(editPanel->Width() / perPixel + 0.5);
    const double first = std::trunc(P / N + 0.5);
    for (int i = 0; i < N; ++i) {
        const double width = i == N - 1 ? P - (N - 1) * first : first;
        TwipsGeometry::of(m_plcARActivity[static_cast<size_t>(i)])
            ->Move((left + i * first) * perPixel, top * perPixelY, width * perPixel);
    }
}

QSizeF RegisterPane::LeastSizeAtSetUp(QWidget *box)
{
    // Until an account is shown the grid has neither columns nor rows, the view button keeps its
    // designed height and the balance strip the size a label starts with in the box.
    const QLabel strip(box);
    return leastPaneSize(SidePanelWidthAtSetUp(), 0, 0, kViewButtonHeight, TwipsRect::fromPixels(strip.geometry()).height,
                         MaxEditAreaHeightAtSetUp());
}

PLCommandButton *RegisterPane::plcAR(int index) const
{
    if (index != 0)
        return nullptr;
    if (!m_plcAR0 && m_box) {
        m_plcAR0 = new PLCommandButton(m_box);
        m_plcAR0->setObjectName(QStringLiteral("plcAR0"));
        // The button as the main window's form designs it.
        if (!ReadStoredButtonSettings(m_plcAR0, QStringLiteral("plcAR(0)")))
            m_plcAR0->SetCaption(QStringLiteral("&View:"));
        SetViewButtonStyle(m_plcAR0);
        // The button never keeps the focus: the pane keeps it.
        m_plcAR0->setFocusPolicy(Qt::NoFocus);
        TwipsGeometry::of(m_plcAR0)->Move(120, 120, 6000, kViewButtonHeight);
        m_plcAR0->setVisible(true);
    }
    return m_plcAR0;
}

const PaneLayoutBlock *RegisterPane::layoutBlock() const
{
    if (m_layoutBlock)
        return m_layoutBlock.get();
    auto *self = const_cast<RegisterPane *>(this);
    m_layoutBlock = std::make_shared<PaneLayoutBlock>();

    m_layoutBlock->minimumSize = [self] {
        return leastPaneSize(geo(self->m_lblAR[6])->Width(), self->LeastRegisterGridWidth(),
                             self->LeastRegisterGridHeight(), geo(self->plcAR(0))->Height(),
                             geo(self->m_lblAR[0])->Height(), self->sngMaxEditAreaHeight);
    };

    m_layoutBlock->place = [self](const PaneLayoutSize &size) {
        const double W = size.W;
        const double H = size.H;
        TwipsGeometry *view = geo(self->plcAR(0));
        TwipsGeometry *grid = geo(self->m_msgAR);
        TwipsGeometry *strip = geo(self->m_lblAR[0]);
        TwipsGeometry *panel = geo(self->m_lblAR[6]);
        TwipsGeometry *editPanel = geo(self->m_lblAR[5]);
        const auto shape = [self](int i) { return geo(self->m_shpAR[static_cast<size_t>(i)]); };
        const auto label = [self](int i) { return geo(self->m_lblAR[static_cast<size_t>(i)]); };

        // Left column: view button, grid, balance strip; the side panel 240 to its right.
        view->Move(120, 120, W - 480 - panel->Width());
        const double gridHeight =
            ShowTransactionEditArea
                ? H - view->Top() - view->Height() - strip->Height() - 120 - editPanel->Height() - 240
                : H - view->Top() - view->Height() - strip->Height() - 240;
        grid->Move(view->Left(), view->Top() + view->Height(), view->Width(), gridHeight);
        strip->Move(grid->Left(), grid->Top() + grid->Height(), grid->Width());
        label(1)->Move(strip->Left() + 60, strip->Top() + (strip->Height() - label(1)->Height()) / 2);
        label(2)->Move(label(1)->Left() + label(1)->Width() + 60, label(1)->Top());
        label(4)->Move(strip->Left() + strip->Width() - label(4)->Width() - 60,
                       strip->Top() + (strip->Height() - label(4)->Height()) / 2);
        label(3)->Move(label(4)->Left() - label(3)->Width() - 60, label(4)->Top());
        shape(0)->Move(strip->Left() + 60, strip->Top() + strip->Height(), strip->Width(), 60);
        shape(1)->Move(strip->Left() + strip->Width(), view->Top() + 60, 60,
                       grid->Height() + view->Height() + strip->Height());
        panel->Move(view->Left() + view->Width() + 240, view->Top());
        for (int i = 0; i <= 4; ++i) {
            TwipsGeometry *button = geo(self->m_cmdAR[static_cast<size_t>(i)]);
            button->Move(panel->Left() + (panel->Width() - button->Width()) / 2);
        }
        shape(4)->Move(panel->Left() + 60, panel->Top() + panel->Height(), panel->Width(), 60);
        shape(5)->Move(panel->Left() + panel->Width(), panel->Top() + 60, 60, panel->Height());

        if (!ShowTransactionEditArea)
            return;
        placeEditPanel(*self);
    };

    m_layoutBlock->refit = [self] {
        self->FitRegisterColumnWidths(0);
        if (RegisterEditState != 0 && !ShowTransactionEditArea && self->placeTransactionEditCells)
            self->placeTransactionEditCells();
    };
    return m_layoutBlock.get();
}
