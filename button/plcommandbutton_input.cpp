// PLCommandButton: pressing under the mouse, the access key, keys and the About box.
//
// A plcStandard button is drawn down while a left press that began on it is held over it and
// raises Click when released there; a plcCustom button never moves by itself. Space and Return
// on the button with the focus press it as its access key does. Every mouse and
// key event goes on to the owner in both styles. The state changes and repaints first, the
// event follows.
#include "plcommandbutton.h"

#include "frmabout.h"
#include "plcontainer.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QShortcutEvent>

namespace {

short buttonCode(Qt::MouseButton button)
{
    switch (button) {
    case Qt::LeftButton:
        return 1;
    case Qt::RightButton:
        return 2;
    case Qt::MiddleButton:
        return 4;
    default:
        return 0;
    }
}

short buttonsHeld(Qt::MouseButtons buttons)
{
    short code = 0;
    if (buttons & Qt::LeftButton)
        code |= 1;
    if (buttons & Qt::RightButton)
        code |= 2;
    if (buttons & Qt::MiddleButton)
        code |= 4;
    return code;
}

short shiftState(Qt::KeyboardModifiers modifiers)
{
    short code = 0;
    if (modifiers & Qt::ShiftModifier)
        code |= 1;
    if (modifiers & Qt::ControlModifier)
        code |= 2;
    if (modifiers & Qt::AltModifier)
        code |= 4;
    return code;
}

// The key codes that owners compare with: the classic virtual-key numbers.
short keyCode(const QKeyEvent& event)
{
    const int key = event.key();
    const bool keypad = event.modifiers() & Qt::KeypadModifier;
    if (keypad && key >= Qt::Key_0 && key <= Qt::Key_9)
        return short(96 + key - Qt::Key_0);
    if (key >= Qt::Key_A && key <= Qt::Key_Z)
        return short(key);
    if (key >= Qt::Key_0 && key <= Qt::Key_9)
        return short(key);
    if (key >= Qt::Key_F1 && key <= Qt::Key_F24)
        return short(112 + key - Qt::Key_F1);
    switch (key) {
    case Qt::Key_Backspace:
        return 8;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        return 9;
    case Qt::Key_Clear:
        return 12;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return 13;
    case Qt::Key_Shift:
        return 16;
    case Qt::Key_Control:
        return 17;
    case Qt::Key_Alt:
        return 18;
    case Qt::Key_Pause:
        return 19;
    case Qt::Key_CapsLock:
        return 20;
    case Qt::Key_Escape:
        return 27;
    case Qt::Key_Space:
        return 32;
    case Qt::Key_PageUp:
        return 33;
    case Qt::Key_PageDown:
        return 34;
    case Qt::Key_End:
        return 35;
    case Qt::Key_Home:
        return 36;
    case Qt::Key_Left:
        return 37;
    case Qt::Key_Up:
        return 38;
    case Qt::Key_Right:
        return 39;
    case Qt::Key_Down:
        return 40;
    case Qt::Key_Print:
        return 44;
    case Qt::Key_Insert:
        return 45;
    case Qt::Key_Delete:
        return 46;
    case Qt::Key_Help:
        return 47;
    case Qt::Key_Meta:
        return 91;
    case Qt::Key_Menu:
        return 93;
    case Qt::Key_NumLock:
        return 144;
    case Qt::Key_ScrollLock:
        return 145;
    default:
        break;
    }
    if (keypad) {
        switch (key) {
        case Qt::Key_Asterisk:
            return 106;
        case Qt::Key_Plus:
            return 107;
        case Qt::Key_Minus:
            return 109;
        case Qt::Key_Period:
            return 110;
        case Qt::Key_Slash:
            return 111;
        default:
            break;
        }
    }
    switch (key) {
    case Qt::Key_Semicolon:
    case Qt::Key_Colon:
        return 186;
    case Qt::Key_Equal:
    case Qt::Key_Plus:
        return 187;
    case Qt::Key_Comma:
    case Qt::Key_Less:
        return 188;
    case Qt::Key_Minus:
    case Qt::Key_Underscore:
        return 189;
    case Qt::Key_Period:
    case Qt::Key_Greater:
        return 190;
    case Qt::Key_Slash:
    case Qt::Key_Question:
        return 191;
    case Qt::Key_QuoteLeft:
    case Qt::Key_AsciiTilde:
        return 192;
    case Qt::Key_BracketLeft:
    case Qt::Key_BraceLeft:
        return 219;
    case Qt::Key_Backslash:
    case Qt::Key_Bar:
        return 220;
    case Qt::Key_BracketRight:
    case Qt::Key_BraceRight:
        return 221;
    case Qt::Key_Apostrophe:
    case Qt::Key_QuoteDbl:
        return 222;
    default:
        return 0;
    }
}

// The character of a key that presses the focused button: Space, or Return on either part of
// the keyboard, without Shift, Ctrl or Alt; 0 for any other key.
short pressKey(const QKeyEvent& event)
{
    if ((event.modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
        return 0;
    switch (event.key()) {
    case Qt::Key_Space:
        return 32;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return 13;
    default:
        return 0;
    }
}

} // namespace

void PLCommandButton::drawDown()
{
    if (mlngStatus == plcDown)
        return;
    mlngStatus = plcDown;
    announceStatus();
    Refresh();
}

void PLCommandButton::drawUp()
{
    if (mlngStatus == plcUp)
        return;
    mlngStatus = plcUp;
    announceStatus();
    Refresh();
}

void PLCommandButton::mousePressEvent(QMouseEvent* event)
{
    // No exception leaves an event handler: a failing container conversion drops the event.
    try {
        const short button = buttonCode(event->button());
        // No position test at the press: the host delivers only presses on the button.
        if (button == 1 && mlngStyle == plcStandard) {
            mblnLeftButtonHeld = true;
            drawDown();
        }
        const QPointF at = event->position();
        emit MouseDown(button, shiftState(event->modifiers()), Container().ScaleX(*this, float(at.x())),
                       Container().ScaleY(*this, float(at.y())));
    } catch (...) {
    }
    event->accept();
}

void PLCommandButton::mouseMoveEvent(QMouseEvent* event)
{
    try {
        const short buttons = buttonsHeld(event->buttons());
        const QPointF at = event->position();
        const float x = float(at.x());
        const float y = float(at.y());
        if (mlngStyle == plcStandard && mblnLeftButtonHeld && buttons != 0) {
            // The implicit grab brings the moves of a held press from outside too.
            const bool inside = x >= 0 && x < float(width()) && y >= 0 && y < float(height());
            if (inside)
                drawDown();
            else
                drawUp();
        }
        emit MouseMove(buttons, shiftState(event->modifiers()), Container().ScaleX(*this, x),
                       Container().ScaleY(*this, y));
    } catch (...) {
    }
    event->accept();
}

void PLCommandButton::mouseReleaseEvent(QMouseEvent* event)
{
    try {
        const short button = buttonCode(event->button());
        bool clickDue = false;
        if (button == 1 && mlngStyle == plcStandard && mblnLeftButtonHeld) {
            if (mlngStatus != plcUp) {
                drawUp();
                clickDue = true;
            }
            mblnLeftButtonHeld = false;
        }
        if (clickDue)
            emit Click();
        const QPointF at = event->position();
        emit MouseUp(button, shiftState(event->modifiers()), Container().ScaleX(*this, float(at.x())),
                     Container().ScaleY(*this, float(at.y())));
    } catch (...) {
    }
    event->accept();
}

void PLCommandButton::keyPressEvent(QKeyEvent* event)
{
    // The owner hears of every key first. Space and Return then press the button with the
    // focus as its access key does; a held key presses it once. Any other key goes on to the
    // parent as from any widget that does not use it, so a dialog's cancel button works.
    emit KeyDown(keyCode(*event), shiftState(event->modifiers()));
    const QString text = event->text();
    if (!text.isEmpty())
        emit KeyPress(short(text.at(0).unicode()));
    if (const short ascii = pressKey(*event); ascii != 0) {
        event->accept();
        if (!event->isAutoRepeat() && isEnabled())
            UserControl_AccessKeyPress(ascii);
        return;
    }
    QWidget::keyPressEvent(event);
}

void PLCommandButton::keyReleaseEvent(QKeyEvent* event)
{
    if (!event->isAutoRepeat())
        emit KeyUp(keyCode(*event), shiftState(event->modifiers()));
    QWidget::keyReleaseEvent(event);
}

bool PLCommandButton::event(QEvent* event)
{
    if (event->type() == QEvent::Shortcut) {
        auto* shortcut = static_cast<QShortcutEvent*>(event);
        if (m_accessKeyShortcut != 0 && shortcut->shortcutId() == m_accessKeyShortcut
            && !m_face.caption.accessKey.isEmpty()) {
            UserControl_AccessKeyPress(short(m_face.caption.accessKey.at(0).unicode()));
            return true;
        }
    }
    return QWidget::event(event);
}

void PLCommandButton::UserControl_AccessKeyPress(short KeyAscii)
{
    if (mlngStyle == plcStandard) {
        // A click without a drawn press; a hold in progress goes on.
        if (mlngStatus == plcDown)
            drawUp();
        emit Click();
    } else if (mlngStyle == plcCustom) {
        emit AccessKeyPress(KeyAscii);
    }
}

void PLCommandButton::About()
{
    // A fresh box for every call, without an owner window.
    frmAbout box;
    box.exec();
}
