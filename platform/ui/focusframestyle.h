// The program's style: the platform's own with four additions, so that whatever has the focus
// shows it, however the focus came there.
// - The platform style draws a dialog's default button in its highlighted frame whether or not
//   the button has the focus, and marks the focus of another button only faintly or not at all,
//   so a Tab that landed on OK, Done or Cancel showed nothing: a button with the focus gets a
//   dotted focus frame inside its edge, which keeps clear of the caption.
// - The platform style marks the focus of a combo box, a check box, an option button, a tab or a
//   list's current row only once a key has moved the focus in that window, so the control a
//   dialog or a pane opens on showed nothing until Tab was pressed: a control with the focus is
//   drawn as after a key.
// - A multi-line text box (a memo, a report's page) draws the same plain frame with or without
//   the focus, and a read-only one shows no insertion point: with the focus its frame is drawn
//   as a one-line text box's is, highlighted.
// - The menu bar left with the focus by Escape in one of its menus highlights a title only while
//   its menu is open, so the keys walked an unmarked bar: the current title of a menu bar with
//   the focus is drawn as while its menu is open.
#pragma once

#include "variant/platform_export.h"

#include <QProxyStyle>

class CWLPLATFORM_EXPORT FocusFrameStyle : public QProxyStyle {
public:
    // Over base (taken over), or over a new copy of the application's style when none is given.
    explicit FocusFrameStyle(QStyle *base = nullptr);

    void drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                       const QWidget *widget = nullptr) const override;
    void drawControl(ControlElement element, const QStyleOption *option, QPainter *painter,
                     const QWidget *widget) const override;
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex *option, QPainter *painter,
                            const QWidget *widget = nullptr) const override;

    // Makes it the application's style; called once the application is made.
    static void install();

    // A button's focus frame: its sides stand kButtonFrameInset pixels inside the button's edge,
    // or nearer the edge (never nearer than kButtonFrameLeastInset) where the caption would come
    // closer to them than kButtonFrameClearOfCaption clear pixels.
    static constexpr int kButtonFrameInset = 4;
    static constexpr int kButtonFrameLeastInset = 2;
    static constexpr int kButtonFrameClearOfCaption = 3;
};
