// WrapCheckBox: a check box whose caption wraps onto as many lines as its height holds; Qt's
// own draws one line and cuts the rest. The box and its caption are one click target, the whole
// of the control.
#pragma once

#include "variant/platform_export.h"

#include <QCheckBox>

class CWLPLATFORM_EXPORT WrapCheckBox : public QCheckBox {
    Q_OBJECT
    // Read by whoever measures captions: this one is measured wrapped.
    Q_PROPERTY(bool wordWrap READ wordWrap)
public:
    explicit WrapCheckBox(const QString &text, QWidget *parent = nullptr);

    bool wordWrap() const { return true; }
    // The height in pixels at which the control shows caption whole at its present width.
    int heightForCaption(const QString &caption) const;

protected:
    void paintEvent(QPaintEvent *event) override;
    bool hitButton(const QPoint &pos) const override;
};
