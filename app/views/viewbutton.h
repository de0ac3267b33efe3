// The panes' view buttons, which drop the pane's view menu.
#pragma once

class PLCommandButton;

// Of the custom style: its access key drops the menu as a left press does (a standard button
// answers its access key with a click, which the panes do not hear), and the pane holds it down
// while the menu is open. Called after the button's designed properties are read, which would
// set the style back.
void SetViewButtonStyle(PLCommandButton *button);
