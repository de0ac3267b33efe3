// BudgetPane: the window layout. Only the left column stretches: the view button, the grid and
// the bar under it take the extra width and the grid the extra height; the right column keeps
// its size (wider only where the screen's font needs it) and follows the pane's right edge.
// The panels' contents never move.
#include "views/budgetpane.h"

#include "shell/gridroutines.h"

#include "plcommandbutton.h"
#include "ui/grid.h"
#include "ui/textmeasurer.h"
#include "ui/twips.h"
#include "ui/twipsgeometry.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>

#include <algorithm>

namespace {
constexpr double kPanelWidth = 2595;
}

double BudgetPane::rightColumnWidth() const
{
    return rightColumnWidthFor(m_lbl[3], TwipsGeometry::of(m_lbl[3])->Left(), m_panelsNeed);
}

double BudgetPane::rightColumnWidthFor(const QLabel *prompt, double promptLeft, double panelsNeed)
{
    const int frame = prompt->width() - prompt->contentsRect().width() + 1;
    return std::max({kPanelWidth, panelsNeed,
                     promptLeft + TextMeasurer::widthTwips(StripAccessKeys(prompt->text()), prompt->font()) +
                         Twips::fromPixelsX(frame)});
}

void BudgetPane::placeControls(const PaneLayoutSize &size)
{
    const auto geo = [](QWidget *w) { return TwipsGeometry::of(w); };
    TwipsGeometry *view = geo(m_view);
    TwipsGeometry *grid = geo(m_grid);
    TwipsGeometry *bar = geo(m_lbl[0]);
    TwipsGeometry *autoBudget = geo(m_cmd[0]);
    TwipsGeometry *rowName = geo(m_lbl[1]);
    TwipsGeometry *quick = geo(m_fra[0]);
    TwipsGeometry *months = geo(m_fra[1]);

    const double column = rightColumnWidth();
    quick->setWidth(column);
    months->setWidth(column);
    geo(m_lbl[3])->setWidth(column - geo(m_lbl[3])->Left());

    view->Move(120, 120, size.W - quick->Width() - 480);
    grid->Move(view->Left(), view->Top() + view->Height(), view->Width(),
               size.H - view->Height() - bar->Height() - 600);
    geo(m_shp[0])->Move(grid->Left() + 60, grid->Top() + grid->Height(), grid->Width(), 60);
    geo(m_shp[1])->Move(grid->Left() + grid->Width(), view->Top() + 60, 60, view->Height() + grid->Height());
    bar->Move(grid->Left(), grid->Top() + grid->Height() + 240, grid->Width());
    autoBudget->Move(bar->Left() + (bar->Width() - autoBudget->Width()) / 2,
                     bar->Top() + (bar->Height() - autoBudget->Height()) / 2);
    geo(m_shp[2])->Move(bar->Left() + 60, bar->Top() + bar->Height(), bar->Width(), 60);
    geo(m_shp[3])->Move(bar->Left() + bar->Width(), bar->Top() + 60, 60, bar->Height());
    rowName->Move(view->Left() + view->Width() + 240, view->Top(), column);
    quick->Move(rowName->Left(), rowName->Top() + rowName->Height() + 120);
    months->Move(quick->Left(), quick->Top() + quick->Height() + 60);
}
