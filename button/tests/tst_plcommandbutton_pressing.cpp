// Pressing the command button: mouse sequences, keys, the access key, Value and About, checked
// against the events the owner hears (each with the Status it saw) and the final Status.
#include "frmabout.h"
#include "plbuttontesthelpers.h"

#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

namespace {

enum class Act { Press, DoubleClick, Move, Release };

// One mouse event of a sequence. The held buttons are those after the event, so a press includes
// its own button and a release no longer does: pressing right during a left hold gives L | R, and
// letting it go gives L.
struct Step {
    Act act;
    Qt::MouseButton button; // pressed or released; for a move the one held, or NoButton
    QPointF at;
    Qt::MouseButtons held;  // after the step, as the host reports it
    Qt::KeyboardModifiers modifiers = Qt::NoModifier;
};

// One row of the table in followsTheMouseAsItsStyleSays. An expected entry such as "MouseDown 1 3
// 15,30 [down]" holds the button (1 left, 2 right), the shift state (1 shift, 2 ctrl, 4 alt, added
// up), the position and the Status at that moment.
struct Sequence {
    const char* what;
    qint32 style;
    QList<Step> steps;
    QStringList expected;
    qint32 finalStatus;
};

constexpr auto L = Qt::LeftButton;
constexpr auto R = Qt::RightButton;
constexpr auto None = Qt::NoButton;

// Counts the paints a widget receives.
class PaintCounter : public QObject
{
public:
    int paints = 0;
    // Returning false lets the event go on to the button, so it paints as usual while being
    // counted.
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        return false;
    }
};

} // namespace

class PressingTest : public QObject
{
    Q_OBJECT

private:
    // Shared by all the tests of this object. The test that changes userMode sets it to true again
    // at its end, so that later buttons find it as before.
    TestContainer container;

    // A given parent and the returned pointer both lay claim to the button, so the button has to
    // be destroyed before its parent. Callers see to this by declaring the window first, since
    // locals and members are destroyed in reverse order.
    std::unique_ptr<PLCommandButton> makeButton(qint32 style, const QString& caption = QString(), QWidget* parent = nullptr)
    {
        auto button = std::make_unique<PLCommandButton>(parent);
        button->SetContainer(&container);
        button->UserControl_InitProperties();
        // Comes after UserControl_InitProperties, which would otherwise replace the given caption
        // with the default one.
        button->SetCaption(caption);
        button->SetStyle(style);
        // The edge positions in the tests rest on this size: x 0 to 74 and y 0 to 22 are inside,
        // while 75 and 23 are already outside.
        button->resize(75, 23);
        return button;
    }

    // Sends the steps in order, turning each into the Qt event it stands for.
    static void play(PLCommandButton& button, const QList<Step>& steps)
    {
        for (const Step& s : steps) {
            const QEvent::Type type = s.act == Act::Press         ? QEvent::MouseButtonPress
                                      : s.act == Act::DoubleClick ? QEvent::MouseButtonDblClick
                                      : s.act == Act::Move        ? QEvent::MouseMove
                                                                  : QEvent::MouseButtonRelease;
            // A Qt move event names no button of its own, so the button of a move step is not
            // used; only the held buttons tell that a drag is going on.
            sendMouse(button, type, s.at, s.act == Act::Move ? Qt::NoButton : s.button, s.held, s.modifiers);
        }
    }

    // A shown, active window holding the button, so that its access key reaches it.
    struct Window {
        // Declared before the button so that it is destroyed after it. In the other order the
        // window would delete its child, and the pointer would then delete it a second time.
        QWidget widget;
        std::unique_ptr<PLCommandButton> button;
    };

    // Gives null when the window does not become active in time, and callers check that with
    // QVERIFY. The macro cannot be used in here, because it returns without a value.
    std::unique_ptr<Window> showInWindow(qint32 style, const QString& caption)
    {
        auto window = std::make_unique<Window>();
        window->widget.resize(200, 100);
        window->button = makeButton(style, caption, &window->widget);
        window->widget.show();
        window->widget.activateWindow();
        if (!QTest::qWaitForWindowActive(&window->widget))
            return nullptr;
        return window;
    }

private slots:
    void followsTheMouseAsItsStyleSays_data()
    {
        QTest::addColumn<int>("index");
        // The limit has to equal the number of rows in the table of the test below. A row added
        // there is not run until this is raised, and a limit that is too high would read past the
        // end of the table.
        for (int i = 0; i < 11; ++i)
            QTest::newRow(QByteArray::number(i)) << i;
    }

    // Leaving a held standard button lets it up but does not end the hold. In the second sequence
    // x 80 is outside the width of 75, so Status goes up; 74, 22 is the last pixel inside, so it
    // goes down again and the release there clicks. The order at a release is fixed too: Status
    // goes up first, then comes Click, then MouseUp. The custom style and the unlisted style 7
    // report the mouse without changing Status or clicking.
    void followsTheMouseAsItsStyleSays()
    {
        // Positions in pixels; the owner hears them times 15.
        static const Sequence sequences[] = {
            {"full click", plcStandard,
             {{Act::Press, L, {10, 10}, L}, {Act::Move, None, {20, 10}, L}, {Act::Release, L, {20, 10}, None}},
             {"MouseDown 1 0 150,150 [down]", "MouseMove 1 0 300,150 [down]", "Click [up]", "MouseUp 1 0 300,150 [up]"},
             plcUp},
            {"leaving and coming back still clicks", plcStandard,
             {{Act::Press, L, {10, 10}, L}, {Act::Move, None, {80, 10}, L}, {Act::Move, None, {74, 22}, L},
              {Act::Release, L, {74, 22}, None}},
             {"MouseDown 1 0 150,150 [down]", "MouseMove 1 0 1200,150 [up]", "MouseMove 1 0 1110,330 [down]",
              "Click [up]", "MouseUp 1 0 1110,330 [up]"},
             plcUp},
            {"release outside gives no click", plcStandard,
             {{Act::Press, L, {10, 10}, L}, {Act::Move, None, {-1, 5}, L}, {Act::Release, L, {-1, 5}, None}},
             {"MouseDown 1 0 150,150 [down]", "MouseMove 1 0 -15,75 [up]", "MouseUp 1 0 -15,75 [up]"},
             plcUp},
            {"the far edges are outside, the near ones inside", plcStandard,
             {{Act::Press, L, {10, 10}, L}, {Act::Move, None, {75, 5}, L}, {Act::Move, None, {0, 0}, L},
              {Act::Move, None, {5, 23}, L}, {Act::Release, L, {5, 23}, None}},
             {"MouseDown 1 0 150,150 [down]", "MouseMove 1 0 1125,75 [up]", "MouseMove 1 0 0,0 [down]",
              "MouseMove 1 0 75,345 [up]", "MouseUp 1 0 75,345 [up]"},
             plcUp},
            {"right button never presses", plcStandard,
             {{Act::Press, R, {10, 10}, R}, {Act::Move, None, {12, 10}, R}, {Act::Release, R, {12, 10}, None}},
             {"MouseDown 2 0 150,150 [up]", "MouseMove 2 0 180,150 [up]", "MouseUp 2 0 180,150 [up]"},
             plcUp},
            {"right button during a hold changes nothing", plcStandard,
             {{Act::Press, L, {10, 10}, L}, {Act::Press, R, {10, 10}, L | R}, {Act::Release, R, {10, 10}, L},
              {Act::Release, L, {10, 10}, None}},
             {"MouseDown 1 0 150,150 [down]", "MouseDown 2 0 150,150 [down]", "MouseUp 2 0 150,150 [down]",
              "Click [up]", "MouseUp 1 0 150,150 [up]"},
             plcUp},
            {"idle moves and a stray release", plcStandard,
             {{Act::Move, None, {3, 4}, None}, {Act::Move, None, {90, 4}, None}, {Act::Release, L, {3, 4}, None}},
             {"MouseMove 0 0 45,60 [up]", "MouseMove 0 0 1350,60 [up]", "MouseUp 1 0 45,60 [up]"},
             plcUp},
            {"shift state", plcStandard,
             {{Act::Press, L, {1, 2}, L, Qt::ShiftModifier | Qt::ControlModifier},
              {Act::Release, L, {1, 2}, None, Qt::AltModifier}},
             {"MouseDown 1 3 15,30 [down]", "Click [up]", "MouseUp 1 4 15,30 [up]"},
             plcUp},
            {"custom never presses or clicks", plcCustom,
             {{Act::Press, L, {10, 10}, L}, {Act::Move, None, {80, 10}, L}, {Act::Move, None, {20, 10}, L},
              {Act::Release, L, {20, 10}, None}},
             {"MouseDown 1 0 150,150 [up]", "MouseMove 1 0 1200,150 [up]", "MouseMove 1 0 300,150 [up]",
              "MouseUp 1 0 300,150 [up]"},
             plcUp},
            {"an unlisted style acts as custom", 7,
             {{Act::Press, L, {10, 10}, L}, {Act::Release, L, {10, 10}, None}},
             {"MouseDown 1 0 150,150 [up]", "MouseUp 1 0 150,150 [up]"},
             plcUp},
            {"a double click presses again", plcStandard,
             {{Act::Press, L, {10, 10}, L}, {Act::Release, L, {10, 10}, None},
              {Act::DoubleClick, L, {10, 10}, L}, {Act::Release, L, {10, 10}, None}},
             {"MouseDown 1 0 150,150 [down]", "Click [up]", "MouseUp 1 0 150,150 [up]",
              "MouseDown 1 0 150,150 [down]", "Click [up]", "MouseUp 1 0 150,150 [up]"},
             plcUp},
        };
        QFETCH(int, index);
        const Sequence& s = sequences[index];
        auto button = makeButton(s.style);
        // Attached once the button is set up, so the log holds only what the steps cause.
        EventLog log(*button);
        play(*button, s.steps);
        QCOMPARE(log.entries, s.expected);
        QCOMPARE(button->Status(), s.finalStatus);
    }

    void repaintsOnlyWhenStatusChanges()
    {
        QWidget window;
        auto button = makeButton(plcStandard, QString(), &window);
        window.show();
        // A widget is painted only once its window is on screen. Waiting before the counter is
        // installed keeps the painting that comes with showing the window out of the count.
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        PaintCounter counter;
        button->installEventFilter(&counter);
        sendMouse(*button, QEvent::MouseButtonPress, {10, 10}, L, L);
        // The count is read as soon as sendMouse returns, so the button must have been repainted
        // by then and not at some later time.
        QCOMPARE(counter.paints, 1);
        // These 29 moves, x 11 to 39, all stay inside the button. Status remains down, so none of
        // them may add a paint.
        for (int x = 11; x < 40; ++x)
            sendMouse(*button, QEvent::MouseMove, {double(x), 10}, Qt::NoButton, L);
        QCOMPARE(counter.paints, 1);
        // x 100 is outside, so Status goes up and the second paint follows. At 120 the button is
        // already up, and the release there changes nothing either, so the count stays at 2.
        sendMouse(*button, QEvent::MouseMove, {100, 10}, Qt::NoButton, L);
        sendMouse(*button, QEvent::MouseMove, {120, 10}, Qt::NoButton, L);
        QCOMPARE(counter.paints, 2);
        sendMouse(*button, QEvent::MouseButtonRelease, {120, 10}, L, Qt::NoButton);
        QCOMPARE(counter.paints, 2);
    }

    void aZeroSizedButtonLetsGoAtTheFirstMove()
    {
        auto button = makeButton(plcStandard);
        button->resize(0, 0);
        // The press is not checked against the area, so even a button without any area goes down.
        sendMouse(*button, QEvent::MouseButtonPress, {0, 0}, L, L);
        QCOMPARE(button->Status(), qint32(plcDown));
        // With a width and height of 0 no point lies inside, not even 0, 0, so the first move
        // counts as leaving.
        sendMouse(*button, QEvent::MouseMove, {0, 0}, Qt::NoButton, L);
        QCOMPARE(button->Status(), qint32(plcUp));
    }

    void anOwnerHoldsACustomButtonDown()
    {
        // As a view button does: down while its menu is shown, up afterwards.
        auto button = makeButton(plcCustom);
        EventLog log(*button);
        // Stands in for the owner: a custom button does not change its own Status on a press, so
        // the handler does it.
        connect(button.get(), &PLCommandButton::MouseDown, button.get(), [&] { button->SetStatus(plcDown); });
        sendMouse(*button, QEvent::MouseButtonPress, {5, 5}, L, L);
        // The same move would let a standard button up. Here Status was set by the owner, so
        // neither the move nor the release may take it back.
        sendMouse(*button, QEvent::MouseMove, {500, 5}, Qt::NoButton, L);
        sendMouse(*button, QEvent::MouseButtonRelease, {500, 5}, L, Qt::NoButton);
        QCOMPARE(button->Status(), qint32(plcDown));
        // 500 and 5 pixels times 15 give 7500 and 75.
        QCOMPARE(log.entries.last(), QStringLiteral("MouseUp 1 0 7500,75 [down]"));
        QVERIFY(!log.entries.join(u' ').contains(QStringLiteral("Click")));
    }

    void spaceAndReturnPressItAsItsAccessKeyDoes_data()
    {
        QTest::addColumn<qint32>("style");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<bool>("autoRepeat");
        QTest::addColumn<QStringList>("expected");
        // Modifiers and keys travel through the table as plain int values and are turned back into
        // Qt's flags in the test.
        const int none = Qt::NoModifier;
        // The rows share one order: KeyDown with code and shift state, KeyPress with the
        // character, then the effect, then KeyUp. The effect is Click for a standard button and
        // AccessKeyPress with the same code for a custom one.
        QTest::newRow("space clicks a standard button")
            << qint32(plcStandard) << int(Qt::Key_Space) << none << false
            << QStringList{"KeyDown 32 0 [up]", "KeyPress 32 [up]", "Click [up]", "KeyUp 32 0 [up]"};
        QTest::newRow("return clicks a standard button")
            << qint32(plcStandard) << int(Qt::Key_Return) << none << false
            << QStringList{"KeyDown 13 0 [up]", "KeyPress 13 [up]", "Click [up]", "KeyUp 13 0 [up]"};
        // Qt marks keypad keys with a modifier of their own. It does not count as a held key: the
        // shift state is reported as 0, the code is 13 as for Return, and the button still clicks.
        QTest::newRow("the keypad's enter clicks too")
            << qint32(plcStandard) << int(Qt::Key_Enter) << int(Qt::KeypadModifier) << false
            << QStringList{"KeyDown 13 0 [up]", "KeyPress 13 [up]", "Click [up]", "KeyUp 13 0 [up]"};
        QTest::newRow("space reports a custom button's press")
            << qint32(plcCustom) << int(Qt::Key_Space) << none << false
            << QStringList{"KeyDown 32 0 [up]", "KeyPress 32 [up]", "AccessKeyPress 32 [up]", "KeyUp 32 0 [up]"};
        QTest::newRow("return reports a custom button's press")
            << qint32(plcCustom) << int(Qt::Key_Return) << none << false
            << QStringList{"KeyDown 13 0 [up]", "KeyPress 13 [up]", "AccessKeyPress 13 [up]", "KeyUp 13 0 [up]"};
        // A repeated key event still reports KeyDown and KeyPress but does not click. There is no
        // KeyUp because the test sends no release for this row.
        QTest::newRow("a held key presses once")
            << qint32(plcStandard) << int(Qt::Key_Space) << none << true
            << QStringList{"KeyDown 32 0 [up]", "KeyPress 32 [up]"};
        // A held shift or ctrl leaves the key events in place, with 1 or 2 as the shift state, and
        // only takes away the press.
        QTest::newRow("shift with space is no press")
            << qint32(plcStandard) << int(Qt::Key_Space) << int(Qt::ShiftModifier) << false
            << QStringList{"KeyDown 32 1 [up]", "KeyPress 32 [up]", "KeyUp 32 1 [up]"};
        QTest::newRow("ctrl with return is no press")
            << qint32(plcCustom) << int(Qt::Key_Return) << int(Qt::ControlModifier) << false
            << QStringList{"KeyDown 13 2 [up]", "KeyPress 13 [up]", "KeyUp 13 2 [up]"};
        // F5 produces no character, so there is no KeyPress between the two key events.
        QTest::newRow("another key only reports")
            << qint32(plcStandard) << int(Qt::Key_F5) << none << false
            << QStringList{"KeyDown 116 0 [up]", "KeyUp 116 0 [up]"};
    }

    void spaceAndReturnPressItAsItsAccessKeyDoes()
    {
        QFETCH(qint32, style);
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(bool, autoRepeat);
        QFETCH(QStringList, expected);
        auto button = makeButton(style);
        EventLog log(*button);
        const auto mods = Qt::KeyboardModifiers(modifiers);
        // The text a keyboard would send with the key: a space, a carriage return for both Return
        // and Enter, and nothing for F5.
        const QString text = key == Qt::Key_Space ? QStringLiteral(" ")
                             : key == Qt::Key_F5  ? QString()
                                                  : QStringLiteral("\r");
        QKeyEvent press(QEvent::KeyPress, key, mods, text, autoRepeat);
        // sendEvent delivers the event before it returns, so the log and the accepted flag can be
        // read straight away. It also goes directly to the button, which needs no window or focus
        // here.
        QApplication::sendEvent(button.get(), &press);
        // A key that presses goes no further, held or not; any other key goes on to the parent.
        const bool pressKey = key != Qt::Key_F5 && (mods & ~Qt::KeypadModifier) == Qt::NoModifier;
        QCOMPARE(press.isAccepted(), pressKey);
        // Auto-repeat stands for a key that is still held, so no release follows.
        if (!autoRepeat) {
            QKeyEvent release(QEvent::KeyRelease, key, mods, text);
            QApplication::sendEvent(button.get(), &release);
        }
        QCOMPARE(log.entries, expected);
        // A press by key does not draw the button down: each logged event saw it up, and it is up
        // at the end.
        QCOMPARE(button->Status(), qint32(plcUp));
    }

    void spaceAndReturnReachTheButtonThatTabFocused()
    {
        // In a window, Tab gives the button the focus and the keys act on it, not on the window.
        auto window = showInWindow(plcStandard, QStringLiteral("Go"));
        QVERIFY(window);
        // The window owns this widget and deletes it, so the plain pointer needs no clean-up.
        auto* before = new QPushButton(QStringLiteral("Before"), &window->widget);
        // A child added to a window that is already visible stays hidden until it is shown itself,
        // and a hidden widget cannot take the focus.
        before->show();
        QWidget::setTabOrder(before, window->button.get());
        before->setFocus();
        int clicks = 0;
        connect(window->button.get(), &PLCommandButton::Click, window->button.get(), [&] { ++clicks; });
        QTest::keyClick(before, Qt::Key_Tab);
        // Waits until the focus has arrived, as the two keys below are meant for the button that
        // Tab reached.
        QTRY_COMPARE(QApplication::focusWidget(), window->button.get());
        QTest::keyClick(window->button.get(), Qt::Key_Space);
        QTest::keyClick(window->button.get(), Qt::Key_Return);
        // One click for Space and one for Return.
        QCOMPARE(clicks, 2);
    }

    void accessKeyClicksAStandardButtonWithoutDrawingIt()
    {
        auto window = showInWindow(plcStandard, QStringLiteral("Go to &payment calendar"));
        QVERIFY(window);
        EventLog log(*window->button);
        // Sent to the window, not to the button, so it can reach the button only through the
        // access key.
        QTest::keyClick(&window->widget, Qt::Key_P, Qt::AltModifier);
        // The whole log is this one entry: no key or mouse event comes with the click, and the
        // button is up when it is heard.
        QCOMPARE(log.entries, QStringList{QStringLiteral("Click [up]")});
    }

    void accessKeyDuringAHoldClicksAndTheHoldGoesOn()
    {
        auto window = showInWindow(plcStandard, QStringLiteral("&Others..."));
        QVERIFY(window);
        PLCommandButton& button = *window->button;
        EventLog log(button);
        sendMouse(button, QEvent::MouseButtonPress, {10, 10}, L, L);
        // The access key lets the held button up and clicks while the mouse button is still down.
        // The next move, at 11, 10 and so inside, presses it again, and the release clicks a
        // second time.
        QTest::keyClick(&window->widget, Qt::Key_O, Qt::AltModifier);
        sendMouse(button, QEvent::MouseMove, {11, 10}, Qt::NoButton, L);
        sendMouse(button, QEvent::MouseButtonRelease, {11, 10}, L, Qt::NoButton);
        const QStringList expected = {"MouseDown 1 0 150,150 [down]", "Click [up]", "MouseMove 1 0 165,150 [down]",
                                      "Click [up]", "MouseUp 1 0 165,150 [up]"};
        QCOMPARE(log.entries, expected);
    }

    void accessKeyOfACustomButtonOnlyReportsTheKey()
    {
        auto window = showInWindow(plcCustom, QStringLiteral("&view:"));
        QVERIFY(window);
        EventLog log(*window->button);
        QTest::keyClick(&window->widget, Qt::Key_V, Qt::AltModifier);
        // 118 is the character code of a small v, the letter after the & in the caption.
        QCOMPARE(log.entries, QStringList{QStringLiteral("AccessKeyPress 118 [up]")});
    }

    void accessKeyFollowsTheCaptionAndSkipsADisabledButton()
    {
        auto window = showInWindow(plcStandard, QStringLiteral("&Alpha"));
        QVERIFY(window);
        PLCommandButton& button = *window->button;
        EventLog log(button);
        // The new caption replaces the access key: Alt+A must do nothing from here on, although it
        // belonged to the first caption.
        button.SetCaption(QStringLiteral("&Beta"));
        QTest::keyClick(&window->widget, Qt::Key_A, Qt::AltModifier);
        QCOMPARE(log.entries, QStringList());
        button.SetEnabled(false);
        QTest::keyClick(&window->widget, Qt::Key_B, Qt::AltModifier);
        QCOMPARE(log.entries, QStringList());
        // Enabling is enough to bring the access key back; the caption does not have to be set
        // again.
        button.SetEnabled(true);
        QTest::keyClick(&window->widget, Qt::Key_B, Qt::AltModifier);
        QCOMPARE(log.entries, QStringList{QStringLiteral("Click [up]")});
        button.SetCaption(QStringLiteral("No key"));
        QTest::keyClick(&window->widget, Qt::Key_B, Qt::AltModifier);
        // Without an & the button has no access key, so the log still holds just the one click
        // from before.
        QCOMPARE(log.entries.size(), 1);
    }

    void valuePressesOnceAndReadsTrueOnlyDuringThePress()
    {
        struct Case {
            qint32 style;
            bool enabled;
            bool userMode;
            QStringList expected;
        };
        // A standard button clicks even while disabled. A custom one reports AccessKeyPress with
        // 0, as no key is involved. Style 5, which is neither, and a container outside user mode
        // give no event at all.
        const Case cases[] = {
            {plcStandard, true, true, {QStringLiteral("Click [up] Value True")}},
            {plcStandard, false, true, {QStringLiteral("Click [up] Value True")}},
            {plcCustom, true, true, {QStringLiteral("AccessKeyPress 0 [up] Value True")}},
            {5, true, true, {}},
            {plcStandard, true, false, {}},
        };
        for (const Case& c : cases) {
            container.userMode = true;
            auto button = makeButton(c.style);
            button->SetEnabled(c.enabled);
            // The mode of the case takes effect only now, after the button has been made and set
            // up in user mode, so it bears on the press alone.
            container.userMode = c.userMode;
            QStringList log;
            // Value is read inside the handler, while the press is still going on, which is the
            // one moment it may be True. The "[up]" in these entries is fixed text here, not a
            // Status that was read.
            auto note = [&](const QString& what) {
                log.append(what + (button->Value() ? QStringLiteral(" Value True") : QStringLiteral(" Value False")));
            };
            connect(button.get(), &PLCommandButton::Click, button.get(), [&] { note(QStringLiteral("Click [up]")); });
            connect(button.get(), &PLCommandButton::AccessKeyPress, button.get(),
                    [&](short k) { note(QStringLiteral("AccessKeyPress %1 [up]").arg(k)); });
            button->SetValue(true);
            QCOMPARE(log, c.expected);
            // The press is over when SetValue returns, so Value is False again even though True
            // was just assigned.
            QCOMPARE(button->Value(), false);
        }
        // The last case leaves user mode off, and the container is shared with the tests that
        // follow.
        container.userMode = true;
    }

    void valueReleasesAHeldStandardButtonBeforeItsClick()
    {
        auto button = makeButton(plcStandard);
        EventLog log(*button);
        sendMouse(*button, QEvent::MouseButtonPress, {10, 10}, L, L);
        // The button is held down at this point. Setting Value lets it up before raising Click,
        // which therefore sees it up, and no MouseUp is reported.
        button->SetValue(true);
        QCOMPARE(log.entries, (QStringList{QStringLiteral("MouseDown 1 0 150,150 [down]"), QStringLiteral("Click [up]")}));
    }

    void aboutShowsAFreshBoxEachTime()
    {
        PLCommandButton button;
        // A QPointer turns null when its object is deleted, which lets the test see that a box is
        // gone without touching it.
        QList<QPointer<frmAbout>> boxes;
        QStringList titles;
        for (int call = 0; call < 2; ++call) {
            // About does not return until its box is closed, so the code that closes it has to be
            // queued before the call. The timer fires inside the box's own event loop, while the
            // variables captured by reference are still alive.
            QTimer::singleShot(0, [&] {
                auto* box = qobject_cast<frmAbout*>(QApplication::activeModalWidget());
                if (!box)
                    return;
                boxes.append(box);
                titles.append(box->windowTitle());
                box->cmdOK->click();
            });
            button.About();
        }
        QCOMPARE(titles, (QStringList{QStringLiteral("About Tessivane PlumeCommandButton"),
                                      QStringLiteral("About Tessivane PlumeCommandButton")}));
        // Both boxes must have been seen before the next line asks for elements 0 and 1. An empty
        // list would also say nothing about whether a box was deleted.
        QCOMPARE(boxes.size(), 2);
        QVERIFY(boxes.at(0).isNull() && boxes.at(1).isNull()); // unloaded after each call
    }
};

// Provides main with the application object the widgets need. The generated moc code is included
// after it because PressingTest is declared in this source file.
QTEST_MAIN(PressingTest)
#include "tst_plcommandbutton_pressing.moc"
