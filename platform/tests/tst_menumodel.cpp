// Widget tests of MenuModel and MenuItem, driven offscreen: the item's own state against Qt's
// action state, check marks that only the program changes, arrays, enable rules and shortcuts.
#include "ui/menumodel.h"

#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QSignalSpy>
#include <QTest>

#include <memory>

// Drives menu commands through the routes a user or program would take (an action's trigger, a
// menu's aboutToShow, a key press) and compares what the MenuItem says of itself with what its
// QAction says. Each test starts with a new window and model, registers its commands first, and
// then builds menus or connects to Click or triggered. Commands are found again by id, by array
// name and index, or from their action.
class MenuModelTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<QMainWindow> window;
    // Not deleted in this class; init() replaces it together with the window it is made for.
    MenuModel *model = nullptr;

private slots:
    // QTest runs this before each test function and each data row, so the ids one test registers
    // cannot clash with those of another.
    void init()
    {
        window = std::make_unique<QMainWindow>();
        model = new MenuModel(window.get());
    }

    // Runs after a failed test too, where a QVERIFY has returned early.
    void cleanup() { window.reset(); }

    void hiddenItemKeepsTheEnabledStateTheProgramGaveIt()
    {
        // The four values are the id, the caption, the shortcut and the enable rule; an empty pair
        // of braces means no shortcut or no rule.
        MenuItem *item = model->registerCommand({QStringLiteral("mnuEditFind"), QStringLiteral("&Find..."), {}, {}});
        item->setVisible(false);
        QVERIFY(item->Enabled());
        QVERIFY(!item->action()->isEnabled());  // Qt's view of a hidden action
        // Disabled while hidden, then shown: setVisible(true) must bring out the false given last,
        // not the true that held when the item was hidden.
        item->setEnabled(false);
        item->setVisible(true);
        QVERIFY(!item->Enabled());
        QVERIFY(!item->action()->isEnabled());
        item->setEnabled(true);
        QVERIFY(item->action()->isEnabled());
        QVERIFY(item->action()->isVisible());
    }

    // Both starting states are needed, since a mark that was merely forced on or off would pass
    // one row.
    void choosingAnItemChangesItsCheckMarkOnlyThroughTheProgram_data()
    {
        QTest::addColumn<bool>("checked");
        QTest::newRow("checked item") << true;
        QTest::newRow("unchecked item") << false;
    }

    void choosingAnItemChangesItsCheckMarkOnlyThroughTheProgram()
    {
        QFETCH(bool, checked);
        MenuItem *item = model->registerCommand({QStringLiteral("mnuShowEditArea"), QStringLiteral("Use &Forms"), {}, {}});
        item->setChecked(checked);
        QSignalSpy clicks(item, &MenuItem::Click);
        // A checkable QAction flips its own mark when triggered. Here the click must be reported
        // while the item and its action both keep the mark the program set.
        item->action()->trigger();
        QCOMPARE(clicks.count(), 1);
        QCOMPARE(item->Checked(), checked);
        QCOMPARE(item->action()->isChecked(), checked);
        // The handler toggles, as the program's handlers do.
        connect(item, &MenuItem::Click, item, [item] { item->setChecked(!item->Checked()); });
        // Now the handler makes the one change: from checked = true both the item and its action
        // must end at false.
        item->action()->trigger();
        QCOMPARE(item->Checked(), !checked);
        QCOMPARE(item->action()->isChecked(), !checked);
    }

    void arrayItemsShareOneHandlerThatGetsTheirIndex()
    {
        // The separator takes an index like any other entry: By Date is 0, the separator 1, By
        // Number 2, so the item added afterwards gets 3 and the id mnuView(3).
        const QList<MenuItem *> items = model->registerArray(
            QStringLiteral("mnuView"), {QStringLiteral("By &Date"), QStringLiteral("-"), QStringLiteral("By &Number")});
        MenuItem *added = model->addArrayItem(QStringLiteral("mnuView"), QStringLiteral("By &Entry"));
        QCOMPARE(items.size(), 3);
        QCOMPARE(added->index(), 3);
        QCOMPARE(added->id(), QStringLiteral("mnuView(3)"));
        QVERIFY(items.at(1)->action()->isSeparator());
        QList<int> chosen;
        // One connection on the model serves the whole array; the handler tells items apart by
        // arrayName and index.
        connect(model, &MenuModel::triggered, this, [&](MenuItem *item) {
            if (item->arrayName() == QLatin1String("mnuView"))
                chosen << item->index();
        });
        // Two ways to the same signal: an item looked up by name and index and triggered itself,
        // then one looked up by its full id and triggered through its action.
        model->item(QStringLiteral("mnuView"), 2)->trigger();
        model->item(QStringLiteral("mnuView(3)"))->action()->trigger();
        items.at(1)->trigger();  // a separator does nothing
        QCOMPARE(chosen, (QList<int>{2, 3}));
        // The way back from a QAction to its item; the action also carries the array index as its
        // data.
        QCOMPARE(MenuItem::fromAction(added->action()), added);
        QCOMPARE(added->action()->data().toInt(), 3);
    }

    void menusAreBuiltFromIdsInOrder()
    {
        // Registered as cut, then copy, but listed the other way round below: the order of a menu
        // comes from the ids given to buildMenu.
        model->registerCommand({QStringLiteral("cut"), QStringLiteral("Cu&t"), {}, {}});
        model->registerCommand({QStringLiteral("copy"), QStringLiteral("&Copy"), {}, {}});
        model->registerArray(QStringLiteral("flag"), {QStringLiteral("&Cleared"), QStringLiteral("&Reconciled")});
        // "-" becomes a separator and "flag(*)" stands for the whole array in its place, so four
        // ids give five actions.
        QMenu *menu = model->buildMenu(QStringLiteral("&Edit"),
                                       {QStringLiteral("copy"), QStringLiteral("-"), QStringLiteral("flag(*)"),
                                        QStringLiteral("cut")});
        QStringList texts;
        for (QAction *action : menu->actions())
            texts << (action->isSeparator() ? QStringLiteral("-") : action->text());
        QCOMPARE(texts, (QStringList{"&Copy", "-", "&Cleared", "&Reconciled", "Cu&t"}));
    }

    void enableRulesRunWhenTheMenuOpens()
    {
        // The rule captures this variable by reference, so it must still exist whenever the menu
        // opens or refresh() runs.
        bool canFind = false;
        MenuItem *find = model->registerCommand(
            {QStringLiteral("find"), QStringLiteral("&Find..."), {}, [&] { return canFind; }});
        QMenu *menu = model->buildMenu(QStringLiteral("&Edit"), {QStringLiteral("find")});
        // Emitting the signal is enough to run the rules; no popup has to be shown.
        emit menu->aboutToShow();
        QVERIFY(!find->Enabled());
        canFind = true;
        QVERIFY(!find->Enabled());  // states hold until the menu opens again
        emit menu->aboutToShow();
        QVERIFY(find->Enabled());
        canFind = false;
        // refresh() runs the rules without any menu opening.
        model->refresh();
        QVERIFY(!find->Enabled());
    }

    void shortcutsWorkWhileTheirMenuIsNotShown()
    {
        // A menu that only drops from a pane's button is in no menu bar.
        MenuItem *next = model->registerCommand({QStringLiteral("findNext"), QStringLiteral("Find &Next"),
                                                 QKeySequence(Qt::Key_F3), {}});
        model->buildMenu(QStringLiteral("Popup"), {QStringLiteral("findNext")});
        window->setCentralWidget(new QWidget);
        window->show();
        window->activateWindow();
        // Qt matches a shortcut only in an active window, so the key must wait for that.
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
        QSignalSpy clicks(next, &MenuItem::Click);
        QTest::keyClick(window.get(), Qt::Key_F3);
        QCOMPARE(clicks.count(), 1);
        next->setEnabled(false);
        QTest::keyClick(window.get(), Qt::Key_F3);
        QCOMPARE(clicks.count(), 1);
        // Enabled again first, so that being hidden is the only thing left to hold the shortcut
        // back.
        next->setEnabled(true);
        next->setVisible(false);
        QTest::keyClick(window.get(), Qt::Key_F3);
        QCOMPARE(clicks.count(), 1);
    }

    void registeringAnIdTwiceKeepsTheFirstCommand()
    {
        MenuItem *first = model->registerCommand({QStringLiteral("open"), QStringLiteral("&Open..."), {}, {}});
        // Must stand before the second registration; QTest also fails the test if this warning
        // never comes.
        QTest::ignoreMessage(QtWarningMsg, "MenuModel: the command open is already registered");
        MenuItem *second = model->registerCommand({QStringLiteral("open"), QStringLiteral("Other"), {}, {}});
        // The second call hands back the first item, and its caption "Other" is dropped.
        QCOMPARE(second, first);
        QCOMPARE(first->Caption(), QStringLiteral("&Open..."));
    }
};

QTEST_MAIN(MenuModelTest)
#include "tst_menumodel.moc"
