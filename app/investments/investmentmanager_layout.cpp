// InvestmentManager: the pane's window layout. The grid gets the room first: the chart keeps its
// width of 5715 while the grid shows every name whole beside it; where it does not, the chart
// gives way down to 2880, at which its title, legend and buttons still show whole, and only then
// are names cut. Extra width goes to the grid. The chart is never taller than 1.2 times its
// width; the panel under it takes any height beyond that. Every pass starts from the panel's own
// 1575, so resizing never makes it grow by itself.
#include "investments/investmentmanager.h"

#include "shell/panelayout.h"

#include "plcommandbutton.h"
#include "ui/chartcontrol.h"
#include "ui/grid.h"
#include "ui/twipsgeometry.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>

#include <algorithm>

namespace {

TwipsGeometry *geo(QWidget *w) { return TwipsGeometry::of(w); }

constexpr double kChartWidth = 5715;
constexpr double kLeastChartWidth = 2880;
constexpr double kPanelHeight = 1575;

}  // namespace

const PaneLayoutBlock *InvestmentManager::layoutBlock() const
{
    if (m_layoutBlock)
        return m_layoutBlock.get();
    auto *self = const_cast<InvestmentManager *>(this);
    m_layoutBlock = std::make_shared<PaneLayoutBlock>();
    // The minimum reads the chart's fixed width and moves nothing: the main window asks for it
    // after laying the panes out, and a panel put back to 1575 there was left painted short of its
    // shadow and buttons.
    m_layoutBlock->minimumSize = [self] {
        const double w = kChartWidth + 4 * geo(self->cmdIM(0))->Width() + 660;
        const double h = geo(self->plcIM(0))->Height() + geo(self->msgIM(0))->Height() + geo(self->lblIM(0))->Height() +
                         geo(self->lblIM(3))->Height() + 720;
        return QSizeF(w, h);
    };
    m_layoutBlock->place = [self](const PaneLayoutSize &size) {
        const double W = size.W;
        const double H = size.H;
        const double wanted = self->gridWidthWanted();
        self->m_placedGridWidth = wanted;
        double left = W - kChartWidth - 480;
        if (wanted > left)
            left = std::max(left, std::min(wanted, W - kLeastChartWidth - 480));
        geo(self->mscIM(0))->setWidth(W - 480 - left);
        geo(self->lblIM(4))->setWidth(W - 480 - left);
        geo(self->lblIM(4))->setHeight(kPanelHeight);
        TwipsGeometry *view = geo(self->plcIM(0));
        TwipsGeometry *head = geo(self->msgIM(0));
        TwipsGeometry *grid = geo(self->msgIM(1));
        TwipsGeometry *line = geo(self->lblIM(0));
        TwipsGeometry *caption = geo(self->lblIM(1));
        TwipsGeometry *amount = geo(self->lblIM(2));
        TwipsGeometry *bar = geo(self->lblIM(3));
        TwipsGeometry *chart = geo(self->mscIM(0));
        TwipsGeometry *panel = geo(self->lblIM(4));
        auto button = [self](int i) { return geo(self->cmdIM(i)); };
        auto shadow = [self](int i) { return geo(self->shpIM(i)); };

        view->Move(120, 120, left);
        head->Move(view->Left(), view->Top() + view->Height(), view->Width());
        grid->Move(head->Left(), head->Top() + head->Height(), head->Width(),
                   H - view->Height() - head->Height() - line->Height() - bar->Height() - 600);
        line->Move(grid->Left(), grid->Top() + grid->Height(), grid->Width());
        caption->Move(line->Left() + 30, line->Top() + (line->Height() - caption->Height()) / 2);
        amount->Move(line->Left() + line->Width() - amount->Width() - 30, caption->Top());
        shadow(0)->Move(line->Left() + 60, line->Top() + line->Height(), line->Width(), 60);
        shadow(1)->Move(line->Left() + line->Width(), view->Top() + 60, 60,
                        view->Height() + head->Height() + grid->Height() + line->Height());
        bar->Move(line->Left(), line->Top() + line->Height() + 240, line->Width());
        const double G = (bar->Width() - 4 * button(0)->Width()) / 6;
        button(0)->Move(bar->Left() + G, bar->Top() + (bar->Height() - button(0)->Height()) / 2);
        shadow(2)->Move(bar->Left() + 60, bar->Top() + bar->Height(), bar->Width(), 60);
        shadow(3)->Move(bar->Left() + bar->Width(), bar->Top() + 60, 60, bar->Height());
        button(1)->Move(button(0)->Left() + button(0)->Width() + G, button(0)->Top());
        button(2)->Move(button(1)->Left() + button(1)->Width() + 2 * G, button(1)->Top());
        button(3)->Move(button(2)->Left() + button(2)->Width() + G, button(2)->Top());

        double chartH = H - view->Top() - panel->Height() - 480;
        if (1.2 * chart->Width() < chartH) {
            panel->setHeight(panel->Height() + chartH - 1.2 * chart->Width());
            chartH = 1.2 * chart->Width();
        }
        chart->Move(view->Left() + view->Width() + 240, view->Top(), chart->Width(), chartH);
        shadow(6)->Move(chart->Left() + 60, chart->Top() + chart->Height(), chart->Width(), 60);
        shadow(7)->Move(chart->Left() + chart->Width(), chart->Top() + 60, 60, chart->Height());
        panel->Move(chart->Left(), chart->Top() + chart->Height() + 240);
        const double V = (panel->Height() - 2 * button(4)->Height()) / 3;
        button(4)->Move(panel->Left() + (panel->Width() - button(4)->Width()) / 2, panel->Top() + V);
        shadow(4)->Move(panel->Left() + 60, panel->Top() + panel->Height(), panel->Width(), 60);
        shadow(5)->Move(panel->Left() + panel->Width(), panel->Top() + 60, 60, panel->Height());
        button(5)->Move(button(4)->Left(), button(4)->Top() + button(4)->Height() + V);
    };
    m_layoutBlock->refit = [self] { self->LayoutInvestmentManagerColumns(0); };
    return m_layoutBlock.get();
}
