// A window's first paint on the screen. On a real display a shown window is drawn only once the
// window system has mapped and exposed it; painting before that draws nothing, and work that
// follows without an event loop leaves an empty frame on the screen meanwhile.
#pragma once

class QWidget;

// Lets the window system expose the shown window and paints it then (once). Gives up after a
// moment: a minimised window, or one on no screen, is never exposed. User input that arrives
// meanwhile waits for the event loop.
void PaintOnceExposed(QWidget &window);
