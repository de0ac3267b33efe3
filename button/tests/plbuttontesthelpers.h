// Shared pieces of the widget tests of the command button: a container whose answers a test
// sets, an event log of one button, and offscreen rendering.
#pragma once

#include "plcommandbutton.h"
#include "plcontainer.h"
#include "plolecolor.h"

#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QStringList>

#include <stdexcept>

// The overrides read the public fields at the moment of the call, so a test can change an answer
// between two steps. They ignore the button passed in, which lets one container serve several
// buttons with the same answers.
class TestContainer : public PLContainer
{
public:
    PLOleColor foreColor = 0x80000012;
    QFont font = QFont(QStringLiteral("DejaVu Sans"), 9);
    bool userMode = true;
    QString name = QStringLiteral("plcTest");
    // Used for both axes: 10 pixels come out as 150 units.
    float scale = 15; // container units per pixel
    // Makes ExtenderName throw instead of answering, for tests of a container that cannot supply a
    // name.
    bool failName = false;

    PLOleColor AmbientForeColor(const PLCommandButton&) const override { return foreColor; }
    QFont AmbientFont(const PLCommandButton&) const override { return font; }
    bool AmbientUserMode(const PLCommandButton&) const override { return userMode; }
    QString ExtenderName(const PLCommandButton&) const override
    {
        if (failName)
            throw std::runtime_error("no name");
        return name;
    }
    float ScaleX(const PLCommandButton&, float pixels) const override { return pixels * scale; }
    float ScaleY(const PLCommandButton&, float pixels) const override { return pixels * scale; }
};

// Records the events of a button as text, with the Status each one saw.
class EventLog
{
public:
    // The button is the context object of the connections, so they end with the button and not
    // with the log. The lambdas capture the log itself, which therefore has to stay alive as long
    // as the button can still emit.
    explicit EventLog(PLCommandButton& button) : m_button(button)
    {
        // Builds one slot per mouse signal; the three share a signature and differ just in the
        // name put in front of the arguments.
        auto mouse = [this](const char* name) {
            return [this, name](short b, short s, float x, float y) {
                add(QStringLiteral("%1 %2 %3 %4,%5").arg(QLatin1String(name)).arg(b).arg(s).arg(x).arg(y));
            };
        };
        QObject::connect(&button, &PLCommandButton::MouseDown, &button, mouse("MouseDown"));
        QObject::connect(&button, &PLCommandButton::MouseMove, &button, mouse("MouseMove"));
        QObject::connect(&button, &PLCommandButton::MouseUp, &button, mouse("MouseUp"));
        QObject::connect(&button, &PLCommandButton::Click, &button, [this] { add(QStringLiteral("Click")); });
        QObject::connect(&button, &PLCommandButton::AccessKeyPress, &button,
                         [this](short k) { add(QStringLiteral("AccessKeyPress %1").arg(k)); });
        QObject::connect(&button, &PLCommandButton::KeyDown, &button,
                         [this](short k, short s) { add(QStringLiteral("KeyDown %1 %2").arg(k).arg(s)); });
        QObject::connect(&button, &PLCommandButton::KeyPress, &button,
                         [this](short k) { add(QStringLiteral("KeyPress %1").arg(k)); });
        QObject::connect(&button, &PLCommandButton::KeyUp, &button,
                         [this](short k, short s) { add(QStringLiteral("KeyUp %1 %2").arg(k).arg(s)); });
    }

    // In the order of emission, for example "KeyPress 13 [up]" for a key reported while the button
    // is up.
    QStringList entries;

private:
    void add(const QString& entry)
    {
        // Status is read inside the slot, during the emission, so the suffix shows the state at
        // that moment and not the one the button settles in afterwards.
        entries.append(entry + (m_button.Status() == plcDown ? QStringLiteral(" [down]") : QStringLiteral(" [up]")));
    }

    PLCommandButton& m_button;
};

// The button argument is the one that caused the event, while buttons are those held once it has
// happened: a left release passes Qt::LeftButton and Qt::NoButton. Delivery is synchronous, so the
// effects can be checked as soon as this returns.
inline void sendMouse(QWidget& widget, QEvent::Type type, QPointF at, Qt::MouseButton button,
                      Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QMouseEvent event(type, at, widget.mapToGlobal(at), button, buttons, modifiers);
    QApplication::sendEvent(&widget, &event);
}

inline QImage renderButton(PLCommandButton& button)
{
    // grab() paints the widget without it being shown. The fixed format drops transparency and
    // gives tests one pixel layout to compare.
    return button.grab().toImage().convertToFormat(QImage::Format_RGB32);
}
