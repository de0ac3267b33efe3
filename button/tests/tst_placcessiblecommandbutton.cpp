// The command button as a screen reader reads it through Qt's accessibility interfaces: the role,
// name, access key and state of a push button, the Press action, which presses it as its access
// key does, its changes, and an interface that goes with its button.
#include "placcessiblecommandbutton.h"
#include "plbuttontesthelpers.h"

#include <QAccessible>
#include <QPixmap>
#include <QSignalSpy>
#include <QtTest>

class AccessibleCommandButtonTest : public QObject
{
    Q_OBJECT

private:
    // Shared by the buttons of these tests; as a member it outlives the buttons the test functions
    // create.
    TestContainer container;

    // Returns a button without a parent, owned by the caller and not shown. The container is set
    // before the properties are initialized, so that it is in place for anything the
    // initialization asks of it; caption and style come afterwards so that the defaults do not
    // overwrite them.
    std::unique_ptr<PLCommandButton> makeButton(qint32 style, const QString& caption)
    {
        auto button = std::make_unique<PLCommandButton>();
        button->SetContainer(&container);
        button->UserControl_InitProperties();
        button->SetCaption(caption);
        button->SetStyle(style);
        button->resize(120, 23);
        return button;
    }

private slots:
    // Runs once before the first test. It has to come before any query, because Qt keeps the
    // interface it first creates for an object and would go on returning it.
    void initTestCase() { PLAccessibleCommandButton::install(); }

    // Qt Test runs readsAsAPushButton once per row of this table. The first five columns set the
    // button up, the last three are what a reader should get.
    void readsAsAPushButton_data()
    {
        QTest::addColumn<int>("style");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("accessibleName");
        QTest::addColumn<QString>("toolTip");
        QTest::addColumn<bool>("down");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("accessKey");
        QTest::addColumn<bool>("toggle");
        const QString none;
        QTest::newRow("a command") << int(plcStandard) << "&Go to payment calendar" << none << none << false
                                   << "Go to payment calendar" << "Alt+G" << false;
        // The pair becomes a literal ampersand in the name, while the single mark before the s
        // gives the access key, reported in upper case as Alt+S.
        QTest::newRow("a doubled ampersand is text") << int(plcStandard) << "Save && Clo&se" << none << none << false
                                                     << "Save & Close" << "Alt+S" << false;
        QTest::newRow("a view button held down") << int(plcCustom) << "R&eport" << none << none << true << "Report"
                                                 << "Alt+E" << true;
        QTest::newRow("a view button up") << int(plcCustom) << "Chart" << none << none << false << "Chart" << none
                                          << true;
        // With no caption the accessible name is read, ahead of the tooltip that is also set; the
        // next row shows the tooltip used when both others are empty.
        QTest::newRow("a picture named by its owner") << int(plcStandard) << none << "Back" << "Go back" << false
                                                      << "Back" << none << false;
        QTest::newRow("a picture with a tooltip") << int(plcStandard) << none << none << "Close the pane" << false
                                                  << "Close the pane" << none << false;
    }

    void readsAsAPushButton()
    {
        QFETCH(int, style);
        QFETCH(QString, caption);
        QFETCH(QString, accessibleName);
        QFETCH(QString, toolTip);
        QFETCH(bool, down);
        auto button = makeButton(style, caption);
        button->setAccessibleName(accessibleName);
        button->setToolTip(toolTip);
        if (down)
            button->SetStatus(plcDown);
        // The interface belongs to Qt's cache, so the test does not delete it.
        QAccessibleInterface* reading = QAccessible::queryAccessibleInterface(button.get());
        QVERIFY(reading);
        QCOMPARE(reading->role(), QAccessible::PushButton);
        // QTEST compares with the column of the given name in the current row.
        QTEST(reading->text(QAccessible::Name), "name");
        QTEST(reading->text(QAccessible::Accelerator), "accessKey");
        const QAccessible::State state = reading->state();
        QCOMPARE(bool(state.pressed), down);
        QTEST(bool(state.checkable), "toggle");
        // Pressed and checked agree here because the one row that is down is a toggle. A
        // plcStandard button under the mouse is pressed without being checked, as readsItsChanges
        // shows.
        QCOMPARE(bool(state.checked), down);
        QVERIFY(state.focusable);
        QAccessibleActionInterface* actions = reading->actionInterface();
        QVERIFY(actions);
        QVERIFY(actions->actionNames().contains(QAccessibleActionInterface::pressAction()));
        // Without an access key the list of bindings has to be empty, not a list holding one empty
        // string.
        QCOMPARE(actions->keyBindingsForAction(QAccessibleActionInterface::pressAction()),
                 reading->text(QAccessible::Accelerator).isEmpty() ? QStringList()
                                                                  : QStringList{reading->text(QAccessible::Accelerator)});
    }

    // Press raises what the access key raises: Click of a plcStandard button, AccessKeyPress(0)
    // of a plcCustom one, whose owner holds it down; a disabled button offers no Press.
    void pressActionPressesAsTheAccessKeyDoes_data()
    {
        QTest::addColumn<int>("style");
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<int>("clicks");
        QTest::addColumn<QList<int>>("keyPresses");
        QTest::newRow("a command") << int(plcStandard) << true << 1 << QList<int>{};
        QTest::newRow("a view button") << int(plcCustom) << true << 0 << QList<int>{0};
        QTest::newRow("a disabled command") << int(plcStandard) << false << 0 << QList<int>{};
    }

    void pressActionPressesAsTheAccessKeyDoes()
    {
        QFETCH(int, style);
        QFETCH(bool, enabled);
        auto button = makeButton(style, QStringLiteral("&Deposit"));
        button->SetEnabled(enabled);
        // The spies are connected after the setup, so they count just what the action raises.
        QSignalSpy clicks(button.get(), &PLCommandButton::Click);
        QSignalSpy keyPresses(button.get(), &PLCommandButton::AccessKeyPress);
        QAccessibleActionInterface* actions = QAccessible::queryAccessibleInterface(button.get())->actionInterface();
        QCOMPARE(actions->actionNames().contains(QAccessibleActionInterface::pressAction()), enabled);
        // Called for the disabled button as well, although it does not list the action: a reader
        // may still ask for it, and nothing may be raised then.
        actions->doAction(QAccessibleActionInterface::pressAction());
        QTEST(int(clicks.size()), "clicks");
        QList<int> heard;
        // A spy entry is the argument list of one emission; the short is converted to int to match
        // the column type.
        for (const QList<QVariant>& press : keyPresses)
            heard << press.at(0).toInt();
        QTEST(heard, "keyPresses");
        // The button is up again after the action. The plcCustom one stays up too, since no owner
        // here answers AccessKeyPress by setting plcDown.
        QCOMPARE(button->Status(), qint32(plcUp));
    }

    // A new caption is a new name, and a button that goes down or up (held by its owner, or under
    // the mouse) reads so at once.
    void readsItsChanges()
    {
        auto view = makeButton(plcCustom, QStringLiteral("Report"));
        auto command = makeButton(plcStandard, QStringLiteral("Check"));
        // Fetched once, before the changes, so the checks below prove that an interface already
        // handed out reports current values.
        QAccessibleInterface* viewReading = QAccessible::queryAccessibleInterface(view.get());
        QAccessibleInterface* commandReading = QAccessible::queryAccessibleInterface(command.get());
        view->SetCaption(QStringLiteral("&Chart"));
        QCOMPARE(viewReading->text(QAccessible::Name), QStringLiteral("Chart"));
        QCOMPARE(viewReading->text(QAccessible::Accelerator), QStringLiteral("Alt+C"));
        view->SetStatus(plcDown);
        QVERIFY(viewReading->state().checked && viewReading->state().pressed);
        view->SetStatus(plcUp);
        QVERIFY(!viewReading->state().checked && !viewReading->state().pressed);

        // A press without its release keeps the button down for the checks that follow; (10, 10)
        // lies inside the 120 by 23 face. Being plcStandard, it reads as pressed but not as
        // checked.
        sendMouse(*command, QEvent::MouseButtonPress, {10, 10}, Qt::LeftButton, Qt::LeftButton);
        QVERIFY(commandReading->state().pressed);
        QVERIFY(!commandReading->state().checked);
        sendMouse(*command, QEvent::MouseButtonRelease, {10, 10}, Qt::LeftButton, Qt::NoButton);
        QVERIFY(!commandReading->state().pressed);
    }

    // The interface Qt keeps for a button is deleted with it: a reader that asks for it again by
    // its id gets none, and one asking for the button's parent's children never meets it.
    void interfaceGoesWithItsButton()
    {
        QWidget window;
        // A plain pointer, because the test deletes the button itself while the window lives on.
        // Should a check fail before that, the window deletes it as its child.
        auto* button = new PLCommandButton(&window);
        button->SetContainer(&container);
        button->UserControl_InitProperties();
        button->SetCaption(QStringLiteral("&Transfer"));
        QAccessibleInterface* reading = QAccessible::queryAccessibleInterface(button);
        QVERIFY(reading);
        // Taken while the interface exists: after the delete, reading points to freed memory, and
        // the id is what can still be looked up.
        const QAccessible::Id id = QAccessible::uniqueId(reading);
        QAccessibleInterface* parent = QAccessible::queryAccessibleInterface(&window);
        QCOMPARE(parent->childCount(), 1);
        // The parent hands out the very same object, so the interface is reached by two routes and
        // both have to forget it.
        QCOMPARE(parent->child(0), reading);
        delete button;
        QCOMPARE(QAccessible::accessibleInterface(id), nullptr);
        QCOMPARE(parent->childCount(), 0);
    }
};

// Creates the application object that widgets need, then runs the private slots as tests. The moc
// file is included after the class because Q_OBJECT is used in a source file.
QTEST_MAIN(AccessibleCommandButtonTest)
#include "tst_placcessiblecommandbutton.moc"
