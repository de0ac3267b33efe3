// PACPane: the layout of window 6 in twips. A list panel holds the column of four tabs, the view
// button, the heading grid and the list grid, which runs down to the panel's bottom margin at
// every height (a larger screen's room goes to the list's rows); a command bar under it
// holds the four buttons spread by a gap unit g, ten of which fall across the width; each panel
// has a drop shadow.
#include "payees/pacpane.h"

#include "shell/globals.h"
#include "shell/panelayout.h"

#include "plcommandbutton.h"
#include "ui/grid.h"
#include "ui/twipsgeometry.h"

#include <QLabel>
#include <QPushButton>

namespace {

TwipsGeometry *g(QWidget *widget)
{
    return TwipsGeometry::of(widget);
}

}  // namespace

const PaneLayoutBlock *PACPane::layoutBlock() const
{
    if (m_layoutBlock)
        return m_layoutBlock.get();
    auto *self = const_cast<PACPane *>(this);
    m_layoutBlock = std::make_shared<PaneLayoutBlock>();
    m_layoutBlock->minimumSize = [self] {
        const double minW = 4 * g(self->m_commands[0])->Width() + 600;
        const double minH = g(self->m_header)->Height() + g(self->plcPAC(0))->Height() + g(self->m_panels[1])->Height() + 1620;
        return QSizeF(minW, minH);
    };
    m_layoutBlock->place = [self](const PaneLayoutSize &size) { self->layOut(size.W, size.H); };
    m_layoutBlock->refit = [self] { self->ArrangePACColumns(lngPayeesAndCategoriesType, false); };
    return m_layoutBlock.get();
}

void PACPane::layOut(double W, double H)
{
    TwipsGeometry *panel = g(m_panels[0]);
    TwipsGeometry *bar = g(m_panels[1]);
    TwipsGeometry *view = g(plcPAC(0));
    TwipsGeometry *header = g(m_header);
    TwipsGeometry *list = g(m_list);

    panel->Move(120, 120, W - 240, H - bar->Height() - 960);
    double y = panel->Top() + 120;
    for (int i = 0; i < 4; ++i) {
        TwipsGeometry *tab = g(plcPACPayeesAndCategoriesType(i));
        tab->Move(panel->Left() + 120, y);
        y += tab->Height();
    }
    const double gap = (W - 4 * g(m_commands[0])->Width()) / 10;
    bar->Move(2 * gap, panel->Top() + panel->Height() + 360, W - 4 * gap);
    g(m_shapes[0])->Move(panel->Left() + 60, panel->Top() + panel->Height(), panel->Width(), 60);
    g(m_shapes[1])->Move(panel->Left() + panel->Width(), panel->Top() + 60, 60, panel->Height());

    TwipsGeometry *first = g(plcPACPayeesAndCategoriesType(0));
    view->Move(first->Left() + first->Width() + 120, first->Top(), panel->Width() - first->Width() - 420);
    header->Move(view->Left(), view->Top() + view->Height(), view->Width());
    list->Move(header->Left(), header->Top() + header->Height(), header->Width(),
               panel->Height() - view->Height() - header->Height() - 300);
    g(m_shapes[2])->Move(list->Left() + 60, list->Top() + list->Height(), list->Width(), 60);
    g(m_shapes[3])->Move(list->Left() + list->Width(), view->Top() + 60, 60,
                         view->Height() + header->Height() + list->Height());

    TwipsGeometry *cmd0 = g(m_commands[0]);
    cmd0->Move(bar->Left() + gap, bar->Top() + (bar->Height() - cmd0->Height()) / 2);
    TwipsGeometry *cmd1 = g(m_commands[1]);
    cmd1->Move(cmd0->Left() + cmd0->Width() + gap, cmd0->Top());
    TwipsGeometry *cmd2 = g(m_commands[2]);
    cmd2->Move(cmd1->Left() + cmd1->Width() + 2 * gap, cmd1->Top());
    TwipsGeometry *cmd3 = g(m_commands[3]);
    cmd3->Move(cmd2->Left() + cmd2->Width() + gap, cmd2->Top());
    g(m_shapes[4])->Move(bar->Left() + 60, bar->Top() + bar->Height(), bar->Width(), 60);
    g(m_shapes[5])->Move(bar->Left() + bar->Width(), bar->Top() + 60, 60, bar->Height());
}
