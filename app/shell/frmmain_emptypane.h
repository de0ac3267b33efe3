// EmptyPane: the stand-in of a pane that is not built yet: its box can be shown and hidden by
// the window switch, and it shows nothing, refuses nothing and has no controls to lay out.
#pragma once

#include "shell/pane.h"

#include <QPointer>
#include <QWidget>

class EmptyPane : public Pane {
public:
    explicit EmptyPane(QWidget *box) : m_box(box) {}

    QWidget *box() const override { return m_box; }
    void show(const WindowParameters &) override {}

private:
    QPointer<QWidget> m_box;
};
