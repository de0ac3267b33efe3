#include "modelessactivation.h"

#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QWidget>

namespace {

class ActivationReturner : public QObject {
public:
    explicit ActivationReturner(QWidget *window) : QObject(window), m_window(window)
    {
        window->installEventFilter(this);
    }

    void setOwner(QWidget *owner) { m_owner = owner ? owner->window() : nullptr; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // A spontaneous hide is the window system's own (a minimise), which it follows itself.
        if (watched == m_window && event->type() == QEvent::Hide && !event->spontaneous())
            giveBack();
        return false;
    }

private:
    // Qt already counts a hidden window's parent as active, trusting a window manager to make it
    // so; without one nothing has the keyboard. So the window system is asked even when Qt
    // thinks the owner has it.
    void giveBack()
    {
        if (!m_owner || !m_owner->isVisible())
            return;
        const QWidget *active = QApplication::activeWindow();
        if (active && active != m_window && active != m_owner)
            return;
        const QWidget *modal = QApplication::activeModalWidget();
        if (modal && modal != m_owner)
            return;
        m_owner->activateWindow();
    }

    QWidget *m_window;
    QPointer<QWidget> m_owner;
};

}  // namespace

void ReturnActivationOnHide(QWidget *window, QWidget *owner)
{
    if (!window)
        return;
    ActivationReturner *returner = nullptr;
    for (QObject *child : window->children()) {
        if ((returner = dynamic_cast<ActivationReturner *>(child)))
            break;
    }
    if (!returner)
        returner = new ActivationReturner(window);
    returner->setOwner(owner == window ? nullptr : owner);
}
