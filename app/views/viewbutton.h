// The panes' view buttons, which drop the pane's view menu, and the stored settings of the main
// window's command buttons.
#pragma once

class PLCommandButton;
class QString;

// Of the custom style: its access key drops the menu as a left press does (a standard button
// answers its access key with a click, which the panes do not hear), and the pane holds it down
// while the menu is open. Called after the button's designed properties are read, which would
// set the style back.
void SetViewButtonStyle(PLCommandButton *button);

// Reads the button's designed settings (colours, picture, caption, alignments) from the main
// window's form, the bag named bagName ("plcAM(0)"). False, with the button unchanged, when the
// form holds no such bag.
bool ReadStoredButtonSettings(PLCommandButton *button, const QString &bagName);
