// The layouts of the payee, category and classification detail panes: a left information panel
// of fixed width, and a right column with the titled chart on top and the transaction list with
// its heading grid and total bar under it. Above the pane's least height the transaction list
// takes six tenths of the extra height and the chart the rest, the chart never more than 1.2
// times its width (the list then takes what the chart leaves). In the left panel a sub-list runs
// down to the memo, which sits at the panel's bottom. The shadows are flat shapes 60 twips thick.
#include "details/detailspane.h"

#include "shell/globals.h"
#include "shell/gridroutines.h"

#include "ui/chartcontrol.h"
#include "ui/grid.h"
#include "ui/textmeasurer.h"
#include "ui/twips.h"
#include "ui/twipsgeometry.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>

#include <algorithm>

namespace {

TwipsGeometry *at(QWidget *w)
{
    return TwipsGeometry::of(w);
}

// The transaction list's height at the pane's least height, and its share of every twip above
// that: with the chart taking all of it, a 1280 by 900 window showed three or four transactions
// under a chart two thirds of the pane high.
constexpr double kTransactionsAtMinimum = 1035;
constexpr double kTransactionsShareOfSlack = 0.6;
// The sub-list's least height, its design height.
constexpr double kSubListAtLeast = 1515;

void design(QWidget *w, double left, double top, double width, double height)
{
    at(w)->setRect({left, top, width, height});
}

}  // namespace

void DetailsPane::makeShapes()
{
    for (int i = 0; i < 6; ++i) {
        auto *shape = new QFrame(box());
        shape->setObjectName(QStringLiteral("shp%1").arg(i));
        shape->setFrameShape(QFrame::NoFrame);
        shape->setAutoFillBackground(true);
        QPalette palette = shape->palette();
        palette.setColor(QPalette::Window, QColor(128, 128, 128));
        shape->setPalette(palette);
        m_shp.push_back(shape);
    }
    // The panel and the bars are coloured labels.
    for (QLabel *band : {m_lbl[0], m_lbl[m_bandTitle], m_lbl[m_bandTotal]}) {
        band->setAutoFillBackground(true);
        QPalette palette = band->palette();
        palette.setColor(QPalette::Window, band == m_lbl[0] ? QColor(236, 242, 248) : QColor(40, 105, 155));
        band->setPalette(palette);
        band->lower();
    }
    for (int caption : {m_bandTitle + 1, m_bandTotal + 1, m_bandTotal + 2}) {
        QPalette palette = m_lbl[static_cast<size_t>(caption)]->palette();
        palette.setColor(QPalette::WindowText, Qt::white);
        m_lbl[static_cast<size_t>(caption)]->setPalette(palette);
    }
    // The heading grid only shows the titles: it never scrolls on its own.
    Grid *header = transactions().members().header;
    header->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    header->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The design rectangles of the right column, the same in the three panes.
    design(m_lbl[m_bandTitle], 5220, 120, 3915, 315);
    design(m_lbl[m_bandTitle + 1], 5280, 180, 3795, 195);
    design(m_msc, 5220, 420, 3915, 2775);
    design(transactions().members().header, 5220, 3600, 3915, 315);
    design(transactions().members().body, 5220, 3900, 3915, 1035);
    design(m_lbl[m_bandTotal], 5220, 4920, 3915, 315);
    design(m_lbl[m_bandTotal + 1], 5280, 4980, 555, 195);
    design(m_lbl[m_bandTotal + 2], 7380, 4980, 1695, 195);
    design(m_lbl[0], 120, 120, 4815, 5115);
}

QSizeF DetailsPane::minimumLayoutSize() const
{
    const double minW = at(m_lbl[0])->Width() + at(m_lbl[m_bandTotal + 1])->Width() +
                        at(m_lbl[m_bandTotal + 2])->Width() + 540;
    const double minH = at(m_lbl[m_bandTitle])->Height() + at(transactions().members().header)->Height() +
                        kTransactionsAtMinimum + at(m_lbl[m_bandTotal])->Height() + 3720;
    return QSizeF(minW, minH);
}

void DetailsPane::placeRightColumn(const PaneLayoutSize &size)
{
    TwipsGeometry *panel = at(m_lbl[0]);
    TwipsGeometry *title = at(m_lbl[m_bandTitle]);
    TwipsGeometry *caption = at(m_lbl[m_bandTitle + 1]);
    TwipsGeometry *chart = at(m_msc);
    TwipsGeometry *header = at(transactions().members().header);
    TwipsGeometry *body = at(transactions().members().body);
    TwipsGeometry *bar = at(m_lbl[m_bandTotal]);
    TwipsGeometry *totalCaption = at(m_lbl[m_bandTotal + 1]);
    TwipsGeometry *total = at(m_lbl[m_bandTotal + 2]);

    at(m_shp[0])->Move(panel->Left() + 60, panel->Top() + panel->Height(), panel->Width(), 60);
    at(m_shp[1])->Move(panel->Left() + panel->Width(), panel->Top() + 60, 60, panel->Height());
    title->Move(panel->Left() + panel->Width() + 240, panel->Top(), size.W - panel->Width() - 480);
    caption->Move(title->Left() + 30, title->Top() + (title->Height() - caption->Height()) / 2, title->Width() - 60);
    const double room = size.H - title->Height() - header->Height() - bar->Height() - 720;
    double listH = kTransactionsAtMinimum + kTransactionsShareOfSlack * std::max(0.0, size.H - size.MinH);
    double chartH = room - listH;
    if (chartH > 1.2 * title->Width()) {
        chartH = 1.2 * title->Width();
        listH = room - chartH;
    }
    chart->Move(title->Left(), title->Top() + title->Height(), title->Width(), chartH);
    at(m_shp[2])->Move(chart->Left() + 60, chart->Top() + chart->Height(), chart->Width(), 60);
    at(m_shp[3])->Move(chart->Left() + chart->Width(), title->Top() + 60, 60, title->Height() + chart->Height());
    header->Move(chart->Left(), chart->Top() + chart->Height() + 360, chart->Width());
    body->Move(header->Left(), header->Top() + header->Height(), header->Width(), listH);
    bar->Move(body->Left(), body->Top() + body->Height(), body->Width());
    totalCaption->Move(bar->Left() + 30, bar->Top() + (bar->Height() - totalCaption->Height()) / 2);
    total->Move(bar->Left() + bar->Width() - total->Width() - 30, bar->Top() + (bar->Height() - total->Height()) / 2);
    at(m_shp[4])->Move(bar->Left() + 60, bar->Top() + bar->Height(), bar->Width(), 60);
    at(m_shp[5])->Move(bar->Left() + bar->Width(), header->Top() + 60, 60,
                       header->Height() + body->Height() + bar->Height());
}

// ---- Payee ----

void PayeeDetailsPane::setDesign()
{
    design(cmd(0), 240, 240, 1395, 315);
    design(lbl(1), 1740, 300, 3075, 195);
    // The address (box 2) and the memo (box 8) are several lines high.
    double top = 600;
    for (const int r : kBoxesShown) {
        const double height = (r == 2 || r == 8) ? 675 : 315;
        design(lbl(r + 2), 240, top + 60, 1395, 195);
        design(textBox(r), 1740, top, 3075, height);
        top += height + 105;
    }
}

void PayeeDetailsPane::place(const PaneLayoutSize &size)
{
    TwipsGeometry *panel = at(lbl(0));
    panel->Move(120, 120, std::nullopt, size.H - 360);
    TwipsGeometry *button = at(cmd(0));
    button->Move(panel->Left() + 120, panel->Top() + 120);
    // The captions take the button's width where their texts fit in it; a longer one (in the
    // screen's font) widens the column and the boxes give up as much from their left. The name
    // beside the button starts where the boxes do, so that the two line up.
    double captionWidth = button->Width();
    for (int r = 0; r < 9; ++r) {
        QLabel *caption = lbl(r + 2);
        const int frame = caption->width() - caption->contentsRect().width() + 1;
        captionWidth = std::max(captionWidth, TextMeasurer::widthTwips(StripAccessKeys(caption->text()), caption->font()) +
                                                  Twips::fromPixelsX(frame));
    }
    const double boxLeft = button->Left() + std::max(button->Width(), captionWidth) + 80;
    const double boxRight = panel->Left() + panel->Width() - 120;
    TwipsGeometry *name = at(lbl(1));
    name->Move(boxLeft, button->Top() + (button->Height() - name->Height()) / 2, boxRight - boxLeft);
    for (int r = 0; r < 9; ++r) {
        at(lbl(r + 2))->Move(button->Left(), std::nullopt, captionWidth);
        at(textBox(r))->Move(boxLeft, std::nullopt, boxRight - boxLeft);
    }
    placeRightColumn(size);
}

// ---- Category and classification ----

void DetailsPane::setListPaneDesign(bool blnClassification)
{
    const double shift = blnClassification ? 120 : 0;
    design(cmd(0), 240, 240, 1095, 315);
    design(cmd(1), 240, 900 + shift, 1095, 315);
    design(lbl(1), 1440, 300, 3375, 195);
    design(lbl(2), 1440, 540 + (blnClassification ? 60 : 0), 3375, 315);
    design(lbl(3), 1440, 900 + shift, 3375, 315);
    design(lbl(4), 1500, 960 + shift, 3255, 195);
    design(msg(0), 1440, 1200 + shift, 3375, 1515);
    design(lbl(5), 240, 2880 + shift, 1095, 195);
    design(textBox(0), 1440, 2820 + shift, 3375, blnClassification ? 315 : 675);
    QPalette palette = lbl(4)->palette();
    palette.setColor(QPalette::WindowText, Qt::white);
    lbl(4)->setPalette(palette);
    lbl(3)->setAutoFillBackground(true);
    palette = lbl(3)->palette();
    palette.setColor(QPalette::Window, QColor(40, 105, 155));
    lbl(3)->setPalette(palette);
    lbl(3)->lower();
    lbl(0)->lower();
    // Tab runs down the left panel as it reads, the first button, New..., the sub-list and the memo
    // at its bottom, then on to the transactions.
    QWidget::setTabOrder(cmd(0), cmd(1));
    QWidget::setTabOrder(cmd(1), msg(0));
    QWidget::setTabOrder(msg(0), textBox(0));
    QWidget::setTabOrder(textBox(0), transactions().members().body);
}

void DetailsPane::stackSubListAndMemo(bool withSubList)
{
    m_withSubList = withSubList;
    TwipsGeometry *first = at(cmd(0));
    double y = first->Top() + first->Height() + 360;
    if (withSubList) {
        TwipsGeometry *newButton = at(cmd(1));
        newButton->setTop(y);
        for (QLabel *band : {lbl(3), lbl(4)}) {
            TwipsGeometry *g = at(band);
            g->setTop(y + (newButton->Height() - g->Height()) / 2);
        }
        TwipsGeometry *band = at(lbl(3));
        TwipsGeometry *list = at(msg(0));
        TwipsGeometry *panel = at(lbl(0));
        const double top = band->Top() + band->Height();
        // The memo ends 120 above the panel's bottom and the list fills the room above it.
        const double room = panel->Top() + panel->Height() - 120 - at(textBox(0))->Height() - 60 - top;
        list->setTop(top);
        list->setHeight(std::max(kSubListAtLeast, room));
        y = list->Top() + list->Height() + 60;
    }
    at(lbl(5))->setTop(y + 30);
    at(textBox(0))->setTop(y);
}

void DetailsPane::placeListPane(const PaneLayoutSize &size)
{
    TwipsGeometry *panel = at(lbl(0));
    panel->Move(120, 120, std::nullopt, size.H - 360);
    stackSubListAndMemo(m_withSubList);
    TwipsGeometry *button = at(cmd(0));
    button->Move(panel->Left() + 120, panel->Top() + 120);
    TwipsGeometry *name = at(lbl(1));
    name->Move(button->Left() + button->Width() + 80, button->Top() + (button->Height() - name->Height()) / 2,
               panel->Width() - button->Width() - 320);
    at(cmd(1))->Move(button->Left(), std::nullopt, button->Width());
    at(lbl(5))->Move(button->Left(), std::nullopt, button->Width());
    at(lbl(2))->Move(name->Left(), name->Top() + name->Height() + 30, name->Width());
    for (QWidget *w : std::initializer_list<QWidget *>{lbl(3), msg(0), textBox(0)})
        at(w)->Move(name->Left(), std::nullopt, name->Width());
    TwipsGeometry *band = at(lbl(3));
    at(lbl(4))->Move(band->Left() + 30, std::nullopt, band->Width() - 60);
    placeRightColumn(size);
}

void CategoryDetailsPane::place(const PaneLayoutSize &size)
{
    placeListPane(size);
}

void ClassificationDetailsPane::place(const PaneLayoutSize &size)
{
    placeListPane(size);
}
