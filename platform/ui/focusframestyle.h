// The program's style: the platform's own with three additions, so that whatever has the focus
// shows it, however the focus came there.
// - The platform style draws a dialog's default button in its highlighted frame whether or not
//   the button has the focus, and marks the focus of another button only faintly or not at all,
//   so a Tab that landed on OK, Done or Cancel showed nothing: a button with the focus gets a
//   dotted focus frame inside its edge.
// - The platform style marks the focus of a combo box, a check box, an option button, a tab or a
//   list's current row only once a key has moved the focus in that window, so the control a
//   dialog or a pane opens on showed nothing until Tab was pressed: a control with the focus is
//   drawn as after a key.
// - A multi-line text box (a memo, a report's page) draws the same plain frame with or without
//   the focus, and a read-only one shows no insertion point: with the focus its frame is drawn
//   as a one-line text box's is, highlighted.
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
};
