/*
 * Takes the widest and the tallest of the panes' least sizes separately, so panes of 9000 by 4000
 * and 6000 by 7000 call for 9000 by 7000, then adds what lies above the panes.
 */
#include "shell/frmmain_minimumsize.h"

#include "shell/frmmain.h"
#include "shell/panelayout.h"
#include "shell/titlestrip.h"
#include "shell/toolbar.h"

#include "ui/screensize.h"
#include "ui/twips.h"
#include "ui/twipsgeometry.h"

#include <QMenuBar>

void FitMainWindowMinimumSize(frmMain &window)
{
    QSizeF panes;
    for (int n = 0; n < WindowCount; ++n) {
        // A pane not built yet counts the least size it declared, so that building it changes
        // nothing here.
        if (const std::optional<QSizeF> waiting = window.waitingPaneLeastSize(n)) {
            panes = panes.expandedTo(*waiting);
            continue;
        }
        const Pane *pane = window.builtPane(n);
        const PaneLayoutBlock *block = pane ? pane->layoutBlock() : nullptr;
        // A pane without a layout block or minimum leaves the size as it stands.
        if (block && block->minimumSize)
            panes = panes.expandedTo(block->minimumSize());
    }
    QMenuBar *menus = window.menuBar();
    // A native menu bar takes no height inside the window.
    const int above = (menus->isNativeMenuBar() ? 0 : menus->sizeHint().height())
                      + window.tlbToolbar()->sizeHint().height()
                      + Twips::toPixelsY(TwipsGeometry::of(window.picToolbar())->Height());
    // Panes are in twips, the strips already in pixels.
    const QSize least(Twips::toPixelsX(panes.width()), Twips::toPixelsY(panes.height()) + above);
    window.setMinimumSize(least.boundedTo(ScreenSize::pixels()));
}
