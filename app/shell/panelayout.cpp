/*
 * Runs one layout pass for a pane box: measures the box in twips, raises that size to the pane's
 * minimum, has the block place and then refit, and fits the overlay. Each step is guarded
 * separately, so a std::exception in one leaves the later ones to run.
 */
#include "shell/panelayout.h"

#include "ui/screensize.h"
#include "ui/twipsgeometry.h"

#include <QWidget>
#include <exception>

namespace {

// A layout step that fails is skipped; the next step still runs.
template <class Step>
void skipOnError(Step &&step)
{
    try {
        step();
    } catch (const std::exception &) {
    }
}

}  // namespace

PaneLayoutSize PaneWorkingSize(double boxWidth, double boxHeight, const QSizeF &minimum)
{
    PaneLayoutSize size;
    size.MinW = minimum.width();
    size.MinH = minimum.height();
    size.W = boxWidth > size.MinW ? boxWidth : size.MinW;
    size.H = boxHeight > size.MinH ? boxHeight : size.MinH;
    return size;
}

PaneLayoutSize picWindow_Resize(QWidget *box, QWidget *overlay, const PaneLayoutBlock *block,
                                double titleStripHeightTwips)
{
    PaneLayoutSize size;
    if (box && block) {
        const TwipsRect &scale = TwipsGeometry::of(box)->rect();
        // A default QSizeF is -1 by -1, so when no minimum is given or reading it throws, the
        // box's own size becomes the working size.
        QSizeF minimum;
        skipOnError([&] {
            if (block->minimumSize)
                minimum = block->minimumSize();
        });
        size = PaneWorkingSize(scale.width, scale.height, minimum);
        skipOnError([&] {
            if (block->place)
                block->place(size);
        });
        skipOnError([&] {
            if (block->refit)
                block->refit();
        });
    }
    skipOnError([&] { FitWindowOverlay(box, overlay, titleStripHeightTwips); });
    return size;
}

void FitWindowOverlay(QWidget *box, QWidget *overlay, double titleStripHeightTwips)
{
    if (!box || !overlay)
        return;
    const TwipsRect &outer = TwipsGeometry::of(box)->rect();
    TwipsGeometry *label = TwipsGeometry::of(overlay);
    // One short side is enough to resize both: a label wide enough but too low is moved to 0, 0
    // and given the full screen measure.
    if (label->Width() < outer.width || label->Height() < outer.height)
        label->Move(0, 0, ScreenSize::widthTwips(), ScreenSize::heightTwips() - titleStripHeightTwips);
}
