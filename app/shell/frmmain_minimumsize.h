// The main window's least size: below its own minimum a pane is clipped, not shrunk, so the
// window is never made smaller than the largest pane's minimum and every pane shows whole.
#pragma once

class frmMain;

// Sets the window's minimum size from its panes' minimum sizes, the menu bar, the toolbar and
// the title strip; never larger than the screen. Run once the panes are loaded.
void FitMainWindowMinimumSize(frmMain &window);
