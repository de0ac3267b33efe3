// frmSplitTransaction: the widths that the book's names and the captions need. The design's
// widths assume a smaller font and short names: the category column takes the width that the
// category box beside the sub-category box needs for every name the book holds, the Memo column
// keeps at least half its designed width, and the dialog widens where the two do not fit, as far
// as the screen allows. The footer's description is shown whole in the same way.
#include "transactiondialog/frmsplittransaction.h"

#include "shell/captioncolumn.h"
#include "shell/gridroutines.h"

#include "ui/grid.h"
#include "ui/picklist.h"
#include "ui/screensize.h"
#include "ui/twips.h"
#include "ui/twipsgeometry.h"

#include <QLabel>
#include <QPushButton>
#include <QStyle>

#include <algorithm>
#include <cmath>

namespace {

// The room kept free at each side of the screen when the dialog widens.
constexpr double kScreenMargin = 600;

}  // namespace

void frmSplitTransaction::fitTitleBeforeAmount()
{
    // The title keeps its right edge at the amount and takes the room its whole text needs from
    // the description's end.
    TwipsGeometry *title = TwipsGeometry::of(lblUnassignedTitle);
    TwipsGeometry *description = TwipsGeometry::of(lblSplitAccountTransactionDescription);
    const double right = title->Left() + title->Width();
    const double width = std::max(title->Width(), LabelWidthForCaption(lblUnassignedTitle));
    title->Move(right - width, std::nullopt, width);
    description->setWidth(std::min(description->Width(), title->Left() - 45 - description->Left()));
}

void frmSplitTransaction::fitCategoryColumn()
{
    m_boxes = MeasureCategoryBoxes({cboST(0), cboST(2), cboST(4)}, cboST(1));
    Grid *grid = msgTransactionView;
    const double designed = grid->ColWidth(0);
    const double memoLeast = std::round(designed / 2);
    // The grid's frame and a vertical scroll bar, which more lines bring.
    const double chrome = Twips::fromPixelsX(2 * grid->frameWidth() +
                                             grid->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, grid) + 1);
    const double wanted = std::max(designed, std::ceil(m_boxes.total()));
    widenBy(wanted + memoLeast + grid->ColWidth(2) + chrome - TwipsGeometry::of(grid)->Width());
    const double room = TwipsGeometry::of(grid)->Width() - chrome - grid->ColWidth(2) - memoLeast;
    grid->setColWidth(0, std::round(std::max(designed, std::min(wanted, room))));
}

void frmSplitTransaction::fitDescription()
{
    QLabel *label = lblSplitAccountTransactionDescription;
    const QString text = descriptionText();
    label->setText(text);
    widenBy(LabelWidthForCaption(label) - TwipsGeometry::of(label)->Width());
    // Cut with points only where the screen is too narrow for it, so that it never runs under
    // the Unassigned title.
    SetLabelText(label, text, true, 0, false, true);
}

void frmSplitTransaction::widenBy(double twips)
{
    const double most = ScreenSize::widthTwips() - 2 * kScreenMargin - m_width;
    const double extra = std::min(twips, most);
    if (extra <= 0)
        return;
    m_width += extra;
    setFixedSize(Twips::toPixelsX(m_width), height());
    for (QWidget *w : {static_cast<QWidget *>(msgTransactionView), static_cast<QWidget *>(lblSplitAccountTransactionDescription)}) {
        TwipsGeometry *g = TwipsGeometry::of(w);
        g->setWidth(g->Width() + extra);
    }
    // What stands at the right keeps its place there.
    for (QWidget *w : std::initializer_list<QWidget *>{lblUnassignedTitle, lblUnassigned, cmdDone, cmdCancel, cmdDelete,
                                                        cmdDeleteAll}) {
        TwipsGeometry *g = TwipsGeometry::of(w);
        g->setLeft(g->Left() + extra);
    }
}
