// The pane layout frame: what runs whenever one of the main window's sixteen pane boxes changes
// size. It works out the pane's working size and hands it to the pane's own layout block, which
// places the pane's controls and refits its grids; then it keeps the box's overlay label at
// least as large as the box.
//
// All lengths are twips. A pane block first gives its minimum size (MinW, MinH); the working size
// is the box's size, but never below that minimum (W, H), so a box smaller than its pane is laid
// out as at the minimum and clipped rather than squeezed. The block then places its controls for
// W by H, each read from the controls placed before it, and last refits its grids' columns.
// A failing placement is skipped and the block goes on (a twips Move refuses a negative size and
// leaves the control where it was); an exception ends the block but not the frame.
#pragma once

#include "ui/twips.h"

#include <QSizeF>
#include <functional>

class QWidget;

// The working and minimum sizes of one layout pass.
struct PaneLayoutSize {
    double W = 0;
    double H = 0;
    double MinW = 0;
    double MinH = 0;
};

// W and H for a box of boxWidth by boxHeight twips and a pane whose minimum is minimum.
PaneLayoutSize PaneWorkingSize(double boxWidth, double boxHeight, const QSizeF &minimum);

// One pane's part of the layout: its minimum size, the placement of its controls for a working
// size, and the refit of its grids' columns (either may be left empty).
struct PaneLayoutBlock {
    std::function<QSizeF()> minimumSize;
    std::function<void(const PaneLayoutSize &size)> place;
    std::function<void()> refit;
};

// Lays out the pane in box (picWindow(Index)) with block, then applies the overlay rule to
// overlay (lblWDWindowOverlay(Index)). A box without a block (7 and 8, and panes not built yet)
// only gets its overlay fitted. Returns the sizes the block was laid out with (zero when none).
PaneLayoutSize picWindow_Resize(QWidget *box, QWidget *overlay, const PaneLayoutBlock *block,
                                double titleStripHeightTwips);

// The overlay rule on its own: an overlay narrower or lower than its box is made as large as the
// screen less the title strip (the main window is never larger, so later passes keep it); an
// overlay that covers the box already keeps its place and size.
void FitWindowOverlay(QWidget *box, QWidget *overlay, double titleStripHeightTwips);
