// A group of command buttons reached by the keyboard as one Tab stop: where Tab lands, how the
// arrow keys move along the group and what they pass by, where Shift+Tab leaves it, and that a
// click or a change of the button held down moves the stop, and the focus within the group, as it
// should, as does the focused button's destruction.
#include "plbuttongroup.h"
#include "plbuttontesthelpers.h"

#include <QPushButton>
#include <QtTest>

namespace {

// One test's window with its widgets. The pointers own nothing: the push buttons and the command
// buttons are children of widget, which deletes them with itself. A test that deletes a button
// early must also take it out of buttons, or the list keeps a dangling pointer.
struct Window {
    QWidget widget;
    QPushButton* before = nullptr;
    QPushButton* after = nullptr;
    QList<PLCommandButton*> buttons;
    PLButtonGroup* group = nullptr;
};

} // namespace

class ButtonGroupTest : public QObject
{
    Q_OBJECT

private:
    TestContainer container;

    // Before, four custom buttons b0 to b3 in one group, after; the focus on Before.
    std::unique_ptr<Window> makeWindow(int down, const QList<int>& hidden, const QList<int>& disabled)
    {
        // Down is the index of the button held down, or negative for none; hidden and disabled
        // hold indices from 0 to 3. The result is null when the window does not become active, so
        // a caller has to check it before use.
        auto window = std::make_unique<Window>();
        window->widget.resize(400, 100);
        window->before = new QPushButton(QStringLiteral("Before"), &window->widget);
        window->before->setObjectName(QStringLiteral("before"));
        window->group = new PLButtonGroup(&window->widget);
        for (int i = 0; i < 4; ++i) {
            auto* button = new PLCommandButton(&window->widget);
            button->setObjectName(QStringLiteral("b%1").arg(i));
            button->SetContainer(&container);
            button->UserControl_InitProperties();
            button->SetStyle(plcCustom);
            button->setGeometry(10 + 80 * i, 40, 75, 23);
            window->buttons.append(button);
        }
        window->after = new QPushButton(QStringLiteral("After"), &window->widget);
        window->after->setObjectName(QStringLiteral("after"));
        window->after->move(10, 70);
        QWidget::setTabOrder(window->before, window->buttons.first());
        for (PLCommandButton* button : window->buttons)
            window->group->addButton(button);
        // last() is asked for only once the buttons have joined the group. After then follows the
        // group's last button in the tab order, as b0 was made to follow Before.
        QWidget::setTabOrder(window->group->last(), window->after);
        // The button goes down when it is already in the group and not yet hidden or disabled,
        // also in the rows that hide the very button held down.
        if (down >= 0)
            window->buttons.at(down)->SetStatus(plcDown);
        // Hiding a child explicitly before the window is shown keeps it hidden when show() brings
        // up the rest.
        for (int i : hidden)
            window->buttons.at(i)->hide();
        for (int i : disabled)
            window->buttons.at(i)->SetEnabled(false);
        window->widget.show();
        window->widget.activateWindow();
        // Without an active window QApplication::focusWidget() is null, and the keys and focus
        // checks would have nothing to work on.
        if (!QTest::qWaitForWindowActive(&window->widget))
            return nullptr;
        // Overrides whatever control the activation gave the focus to, so that a key sequence
        // starts outside the group, just before it.
        window->before->setFocus();
        return window;
    }

    static QString focusName()
    {
        const QWidget* focus = QApplication::focusWidget();
        return focus ? focus->objectName() : QStringLiteral("<none>");
    }

    static void press(const QString& key)
    {
        // Key names must be in this table: value() turns an unlisted one into key 0 without
        // modifiers. Shift+Tab reaches a Qt widget as Key_Backtab with Shift held, hence the entry
        // for BackTab.
        static const QHash<QString, QPair<int, Qt::KeyboardModifiers>> keys{
            {QStringLiteral("Tab"), {Qt::Key_Tab, Qt::NoModifier}},
            {QStringLiteral("BackTab"), {Qt::Key_Backtab, Qt::ShiftModifier}},
            {QStringLiteral("Left"), {Qt::Key_Left, Qt::NoModifier}},
            {QStringLiteral("Right"), {Qt::Key_Right, Qt::NoModifier}},
            {QStringLiteral("Up"), {Qt::Key_Up, Qt::NoModifier}},
            {QStringLiteral("Down"), {Qt::Key_Down, Qt::NoModifier}},
            {QStringLiteral("Home"), {Qt::Key_Home, Qt::NoModifier}},
            {QStringLiteral("End"), {Qt::Key_End, Qt::NoModifier}},
            {QStringLiteral("Ctrl+Right"), {Qt::Key_Right, Qt::ControlModifier}},
            {QStringLiteral("Shift+Left"), {Qt::Key_Left, Qt::ShiftModifier}},
            {QStringLiteral("Ctrl+Down"), {Qt::Key_Down, Qt::ControlModifier}},
            {QStringLiteral("Shift+Up"), {Qt::Key_Up, Qt::ShiftModifier}},
            {QStringLiteral("Ctrl+End"), {Qt::Key_End, Qt::ControlModifier}},
            {QStringLiteral("Shift+Home"), {Qt::Key_Home, Qt::ShiftModifier}},
        };
        const auto k = keys.value(key);
        // The receiver is looked up anew for each key, so a sequence follows the focus as it
        // moves.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(k.first), k.second);
    }

private slots:
    void keysMoveAsATabBar_data()
    {
        QTest::addColumn<int>("down");
        QTest::addColumn<QList<int>>("hidden");
        QTest::addColumn<QList<int>>("disabled");
        QTest::addColumn<QStringList>("keys");
        QTest::addColumn<QStringList>("focus");   // after each key
        const QList<int> none;
        // Tab goes from Before straight to b2, though b0 and b1 precede it, and the next Tab to
        // After without stopping on b3; Shift+Tab takes the same two steps back.
        QTest::newRow("tab lands on the button held down and goes on past the group")
            << 2 << none << none << QStringList{"Tab", "Tab", "BackTab", "BackTab"}
            << QStringList{"b2", "after", "b2", "before"};
        // Right and Down step forwards, Left and Up backwards. From b1 the route is b2, b3, round
        // to b0, then Left goes round the other way to b3, and two Ups end on b1.
        QTest::newRow("the arrows move along the group and round its ends")
            << 1 << none << none << QStringList{"Tab", "Right", "Down", "Right", "Left", "Up", "Up"}
            << QStringList{"b1", "b2", "b3", "b0", "b3", "b2", "b1"};
        QTest::newRow("home and end go to the ends")
            << 1 << none << none << QStringList{"Tab", "End", "Home"} << QStringList{"b1", "b3", "b0"};
        QTest::newRow("shift tab leaves backwards from where the arrows went")
            << 0 << none << none << QStringList{"Tab", "Right", "Right", "BackTab"}
            << QStringList{"b0", "b1", "b2", "before"};
        QTest::newRow("tab leaves forwards from where the arrows went")
            << 3 << none << none << QStringList{"Tab", "Left", "Tab"} << QStringList{"b3", "b2", "after"};
        // Where the arrows went is forgotten on leaving: the focus left from b3, yet Shift+Tab
        // from After returns to b1.
        QTest::newRow("coming back the stop is the button held down again")
            << 1 << none << none << QStringList{"Tab", "Right", "Right", "Tab", "BackTab"}
            << QStringList{"b1", "b2", "b3", "after", "b1"};
        // With b1 hidden and b2 disabled only b0 and b3 are left: Right skips two buttons, the
        // next Right wraps to b0, Left wraps back to b3, and End finds the focus at the end
        // already.
        QTest::newRow("hidden and disabled buttons are passed by")
            << 0 << QList<int>{1} << QList<int>{2} << QStringList{"Tab", "Right", "Right", "Left", "End"}
            << QStringList{"b0", "b3", "b0", "b3", "b3"};
        QTest::newRow("with none held down tab lands on the first that can take the focus")
            << -1 << QList<int>{0} << none << QStringList{"Tab", "Tab"} << QStringList{"b1", "after"};
        QTest::newRow("a hidden button held down gives the stop to the first")
            << 2 << QList<int>{2} << none << QStringList{"Tab"} << QStringList{"b0"};
        QTest::newRow("an arrow, Home or End with Ctrl or Shift moves nothing")
            << 1 << none << none
            << QStringList{"Tab", "Ctrl+Right", "Shift+Left", "Ctrl+Down", "Shift+Up", "Ctrl+End", "Shift+Home"}
            << QStringList{"b1", "b1", "b1", "b1", "b1", "b1", "b1"};
        QTest::newRow("a group that cannot take the focus is passed by")
            << 0 << QList<int>{0, 1} << QList<int>{2, 3} << QStringList{"Tab", "BackTab"}
            << QStringList{"after", "before"};
    }

    void keysMoveAsATabBar()
    {
        QFETCH(int, down);
        QFETCH(QList<int>, hidden);
        QFETCH(QList<int>, disabled);
        QFETCH(QStringList, keys);
        QFETCH(QStringList, focus);
        auto window = makeWindow(down, hidden, disabled);
        QVERIFY(window);
        QTRY_COMPARE(focusName(), QStringLiteral("before"));
        QStringList reached;
        for (const QString& key : keys) {
            press(key);
            reached << focusName();
        }
        // The whole route is compared at once, length included, so the focus column needs exactly
        // one name per key.
        QCOMPARE(reached, focus);
    }

    void theStopFollowsTheButtonHeldDown()
    {
        auto window = makeWindow(0, {}, {});
        QVERIFY(window);
        // b0 comes up before b2 goes down, so two buttons are never down together here. The focus
        // is still on Before: the stop has to move without it.
        window->buttons.at(0)->SetStatus(plcUp);
        window->buttons.at(2)->SetStatus(plcDown);
        press(QStringLiteral("Tab"));
        QCOMPARE(focusName(), QStringLiteral("b2"));
        // A button shown or enabled again changes nothing while another is held down.
        window->buttons.at(3)->hide();
        window->buttons.at(3)->show();
        press(QStringLiteral("Tab"));
        press(QStringLiteral("BackTab"));
        QCOMPARE(focusName(), QStringLiteral("b2"));
        // The focus given back by code to another button of the group (the pane's remembered
        // control): that button is the stop while it has it, so Shift+Tab leaves the group.
        press(QStringLiteral("Tab"));
        QCOMPARE(focusName(), QStringLiteral("after"));
        // b2 is still held down and comes before b3, so a stop left on b2 would catch the
        // Shift+Tab that follows.
        window->buttons.at(3)->setFocus(Qt::OtherFocusReason);
        QTRY_COMPARE(focusName(), QStringLiteral("b3"));
        press(QStringLiteral("BackTab"));
        QCOMPARE(focusName(), QStringLiteral("before"));
    }

    // While the focus is in the group, the button that goes down takes it (a pane holds down the
    // button whose access key was pressed); outside the group the focus stays where it is.
    void theFocusInTheGroupGoesToTheButtonHeldDown()
    {
        auto window = makeWindow(0, {}, {});
        QVERIFY(window);
        press(QStringLiteral("Tab"));
        press(QStringLiteral("Right"));
        QCOMPARE(focusName(), QStringLiteral("b1"));
        window->buttons.at(0)->SetStatus(plcUp);
        // The focus sits on b1, which is not the button held down. It must be on b3 as soon as
        // SetStatus returns: the check after it does not wait.
        window->buttons.at(3)->SetStatus(plcDown);
        QCOMPARE(focusName(), QStringLiteral("b3"));
        press(QStringLiteral("BackTab"));
        QCOMPARE(focusName(), QStringLiteral("before"));
        // Now the focus is outside. It stays on Before through both changes, and only the next Tab
        // shows that the stop moved to b2.
        window->buttons.at(3)->SetStatus(plcUp);
        window->buttons.at(2)->SetStatus(plcDown);
        QCOMPARE(focusName(), QStringLiteral("before"));
        press(QStringLiteral("Tab"));
        QCOMPARE(focusName(), QStringLiteral("b2"));
    }

    // A button destroyed while it has the focus (a pane's buttons go with the pane) leaves the
    // group before its focus does: the stop passes to a button that stays, where Tab comes in.
    void aFocusedButtonDestroyedLeavesTheGroup_data()
    {
        QTest::addColumn<int>("down");
        QTest::addColumn<QStringList>("keys");   // bring the focus to the button destroyed
        QTest::addColumn<QString>("destroyed");
        QTest::addColumn<QString>("stop");
        // The stop after the deletion is the button held down if it remains, else the first one
        // left: b1 once b0 is gone, b0 once the held b2 is gone, and b3 in the last row, where
        // Right from b3 had wrapped round to b0.
        QTest::newRow("the first, with none held down") << -1 << QStringList{"Tab"} << "b0" << "b1";
        QTest::newRow("the button held down") << 2 << QStringList{"Tab"} << "b2" << "b0";
        QTest::newRow("one the arrows reached") << 3 << QStringList{"Tab", "Right"} << "b0" << "b3";
    }

    void aFocusedButtonDestroyedLeavesTheGroup()
    {
        QFETCH(int, down);
        QFETCH(QStringList, keys);
        QFETCH(QString, destroyed);
        QFETCH(QString, stop);
        auto window = makeWindow(down, {}, {});
        QVERIFY(window);
        QTRY_COMPARE(focusName(), QStringLiteral("before"));
        for (const QString& key : keys)
            press(key);
        QCOMPARE(focusName(), destroyed);
        auto* gone = window->widget.findChild<PLCommandButton*>(destroyed);
        // Taken out before the deletion, so that the list holds no dangling pointer and can serve
        // as the expected content and order of the group.
        window->buttons.removeOne(gone);
        delete gone;
        QCOMPARE(window->group->buttons(), window->buttons);
        window->before->setFocus();
        QTRY_COMPARE(focusName(), QStringLiteral("before"));
        press(QStringLiteral("Tab"));
        QCOMPARE(focusName(), stop);
    }

    void aClickNeverGivesTheFocus()
    {
        auto window = makeWindow(0, {}, {});
        QVERIFY(window);
        QTRY_COMPARE(focusName(), QStringLiteral("before"));
        for (PLCommandButton* button : window->buttons) {
            QTest::mouseClick(button, Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
            QCOMPARE(focusName(), QStringLiteral("before"));
        }
    }

    void spaceOnTheFocusedButtonPressesIt()
    {
        auto window = makeWindow(0, {}, {});
        QVERIFY(window);
        QStringList pressed;
        for (PLCommandButton* button : window->buttons) {
            connect(button, &PLCommandButton::AccessKeyPress, button,
                    [&pressed, button](short) { pressed << button->objectName(); });
        }
        press(QStringLiteral("Tab"));
        press(QStringLiteral("Right"));
        QCOMPARE(pressed, QStringList());   // moving the focus presses nothing
        // Space goes to b1, where Right led, and Return to b2 after one more Right. The list must
        // hold each name once, so a key that pressed twice would show.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
        press(QStringLiteral("Right"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCOMPARE(pressed, (QStringList{"b1", "b2"}));
    }
};

QTEST_MAIN(ButtonGroupTest)
#include "tst_plbuttongroup.moc"
