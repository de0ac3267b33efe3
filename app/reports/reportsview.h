// The reports and charts view at the main window's load: the list pane (5) and the chart or
// report pane (14) in place of the empty ones, the Edit menu's reports list rule and commands,
// the Reports menu (rebuilt after every open of a data file, its checks after every switch),
// the chart view menu of every pane chart, and the rename dialog in the dialog seam.
#pragma once

class frmMain;

void LoadReportsView(frmMain &window);
