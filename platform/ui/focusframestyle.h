// The program's style: the platform's own with one addition. The platform style draws a dialog's
// default button in its highlighted frame whether or not the button has the focus, and marks the
// focus of another button only faintly or not at all, so a Tab that landed on OK, Done or Cancel
// showed nothing: a button with the focus gets a dotted focus frame inside its edge.
#pragma once

#include "variant/platform_export.h"

#include <QProxyStyle>

class CWLPLATFORM_EXPORT FocusFrameStyle : public QProxyStyle {
public:
    // Over base (taken over), or over a new copy of the application's style when none is given.
    explicit FocusFrameStyle(QStyle *base = nullptr);

    void drawControl(ControlElement element, const QStyleOption *option, QPainter *painter,
                     const QWidget *widget) const override;

    // Makes it the application's style; called once the application is made.
    static void install();
};
