// Widget tests of FieldCommitController, driven offscreen: which focus moves are leaves, how
// often a leave checks, and what a refused leave does to the focus and to the click.
#include "ui/fieldcommitcontroller.h"
#include "ui/picklist.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <map>
#include <memory>
#include <stdexcept>

namespace {

// Drives a FieldCommitController through real focus moves, key presses and mouse clicks, and
// counts how often it calls the validator of each field. Every test starts from a fresh window
// with two line edits, a pick list, a button and a box holding a second button. The fields share
// one validator that counts in checks and answers from accepts, so a test steers the outcome by
// changing accepts or gate, or by registering a validator of its own. Expected counts add up
// within a test, since only init clears them.
enum class Leave { Tab, ClickField, ClickButton, Program };

}  // namespace

// Lets the data table hold Leave as a column type; the macro specialises a Qt template, so it has
// to stand outside the unnamed namespace.
Q_DECLARE_METATYPE(Leave)

class FieldCommitControllerTest : public QObject {
    Q_OBJECT

private:
    // Owns the widgets below through its layouts, so those raw pointers hold only from init to
    // cleanup.
    std::unique_ptr<QWidget> window;
    QLineEdit *a = nullptr;
    QLineEdit *b = nullptr;
    PickList *pick = nullptr;
    QPushButton *ok = nullptr;      // a pane button: a destination
    QPushButton *cancel = nullptr;  // in the box of edit buttons: no destination
    FieldCommitController *controller = nullptr;
    // Reading with [] inserts a zero entry, so checks.empty() means something only in a test that
    // has not looked up a count before.
    std::map<QWidget *, int> checks;
    std::map<QWidget *, bool> accepts;
    bool gate = true;

    // Widgets get the real focus only in an active window, so this waits for the activation. A
    // failed QVERIFY leaves just this helper, not the calling test.
    void activate(QWidget *widget)
    {
        widget->show();
        widget->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(widget));
    }

    // Sets text only in a line edit. A PickList merely gets the focus, and popupMenusAreNoLeave
    // still expects it to be pending afterwards.
    void enter(QWidget *field, const QString &text = QStringLiteral("typed"))
    {
        field->setFocus(Qt::OtherFocusReason);
        QVERIFY(field->hasFocus());
        if (auto *line = qobject_cast<QLineEdit *>(field))
            line->setText(text);
    }

private slots:
    void init()
    {
        window = std::make_unique<QWidget>();
        auto *layout = new QHBoxLayout(window.get());
        a = new QLineEdit;
        b = new QLineEdit;
        pick = new PickList;
        pick->AddItem(QStringLiteral("One"));
        ok = new QPushButton(QStringLiteral("OK"));
        auto *buttonBox = new QWidget;
        auto *boxLayout = new QHBoxLayout(buttonBox);
        cancel = new QPushButton(QStringLiteral("Cancel"));
        boxLayout->addWidget(cancel);
        // The casts give the braced list a single element type, without which the loop would not
        // compile.
        for (QWidget *widget : {static_cast<QWidget *>(a), static_cast<QWidget *>(b), static_cast<QWidget *>(pick),
                                static_cast<QWidget *>(ok), buttonBox})
            layout->addWidget(widget);

        controller = new FieldCommitController(window.get());
        checks.clear();
        gate = true;
        for (QWidget *field : {static_cast<QWidget *>(a), static_cast<QWidget *>(b), static_cast<QWidget *>(pick)}) {
            accepts[field] = true;
            controller->addField(field, [this](QWidget *checked) {
                ++checks[checked];
                // Looked up at the time of the check, so a test can change the answer after the
                // field was registered.
                return accepts[checked];
            });
        }
        // Only the box is registered, not the cancel button in it; the test that clicks cancel
        // thus also covers widgets nested in a non-destination.
        controller->addNonDestination(buttonBox);
        controller->setGate([this] { return gate; });
        activate(window.get());
    }

    void cleanup() { window.reset(); }

    void leavingForADestinationChecksOnce_data()
    {
        QTest::addColumn<Leave>("leave");
        QTest::newRow("tab") << Leave::Tab;
        QTest::newRow("click on another field") << Leave::ClickField;
        QTest::newRow("click on a pane button") << Leave::ClickButton;
        QTest::newRow("focus moved by the program") << Leave::Program;
    }

    void leavingForADestinationChecksOnce()
    {
        QFETCH(Leave, leave);
        QSignalSpy okClicks(ok, &QPushButton::clicked);
        enter(a);
        switch (leave) {
        case Leave::Tab: QTest::keyClick(a, Qt::Key_Tab); break;
        case Leave::ClickField: QTest::mouseClick(b, Qt::LeftButton); break;
        case Leave::ClickButton: QTest::mouseClick(ok, Qt::LeftButton); break;
        case Leave::Program: b->setFocus(Qt::OtherFocusReason); break;
        }
        QCOMPARE(checks[a], 1);
        QCOMPARE(checks[b], 0);
        QVERIFY(!controller->isPending(a));
        QCOMPARE(okClicks.count(), leave == Leave::ClickButton ? 1 : 0);
        // Coming back and leaving again is a new leave with a check of its own.
        enter(a);
        b->setFocus(Qt::OtherFocusReason);
        // Counts a alone: in the rows that moved the focus to b, going back to a was a leave of b
        // too.
        QCOMPARE(checks[a], 2);
    }

    void refusedLeaveKeepsTheFocusAndTheClickDoesNotLand()
    {
        QSignalSpy okClicks(ok, &QPushButton::clicked);
        QSignalSpy results(controller, &FieldCommitController::committed);
        accepts[a] = false;
        enter(a, QStringLiteral("12/34/5678"));
        // Puts the caret inside the text with nothing selected, so the full selection expected
        // below can come only from the refusal.
        a->setCursorPosition(2);
        QTest::mouseClick(ok, Qt::LeftButton);
        QCOMPARE(checks[a], 1);
        QVERIFY(a->hasFocus());
        QCOMPARE(a->selectedText(), QStringLiteral("12/34/5678"));
        QVERIFY(controller->isPending(a));
        // The press and release were both sent, yet the button must not report a click when the
        // leave it caused is refused.
        QCOMPARE(okClicks.count(), 0);
        QCOMPARE(results.count(), 1);
        QCOMPARE(results.at(0).at(1).toBool(), false);

        // A refused field stays pending, so a second attempt runs the validator again and the
        // count goes from 1 to 2.
        QTest::keyClick(a, Qt::Key_Tab);
        QCOMPARE(checks[a], 2);
        QVERIFY(a->hasFocus());

        accepts[a] = true;
        QTest::mouseClick(ok, Qt::LeftButton);
        QCOMPARE(checks[a], 3);
        QCOMPARE(okClicks.count(), 1);
        QVERIFY(!controller->isPending(a));
    }

    void leavingForANonDestinationChecksNothingAndStaysPending()
    {
        QSignalSpy cancelClicks(cancel, &QPushButton::clicked);
        enter(a);
        QTest::mouseClick(cancel, Qt::LeftButton);
        QCOMPARE(checks[a], 0);
        QCOMPARE(cancelClicks.count(), 1);
        QVERIFY(controller->isPending(a));
        // The pending field is checked by the next leave that commits, or on demand.
        QVERIFY(controller->commit(a));
        QCOMPARE(checks[a], 1);
        // The field is no longer pending, so commit returns true without calling the validator and
        // the count stays at 1.
        QVERIFY(controller->commit(a));
        QCOMPARE(checks[a], 1);
    }

    void popupMenusAreNoLeave()
    {
        enter(a);
        QMenu menu;
        menu.addAction(QStringLiteral("Copy"));
        menu.popup(a->mapToGlobal(QPoint(2, 2)));
        QVERIFY(QTest::qWaitForWindowExposed(&menu));
        menu.close();
        // Lets queued focus events arrive first, so that a late check would still be counted.
        QCoreApplication::processEvents();
        QCOMPARE(checks[a], 0);

        enter(pick);
        pick->showPopup();
        pick->hidePopup();
        QCoreApplication::processEvents();
        QCOMPARE(checks[pick], 0);
        QVERIFY(controller->isPending(pick));
        // Moving on to pick was a real leave of a, so a may have been checked by now. This fails
        // only if a was checked and is still pending.
        QVERIFY(controller->isPending(a) == false || checks[a] == 0);
    }

    void anotherWindowBecomingActiveIsNoLeave()
    {
        enter(a);
        QWidget other;
        auto *otherField = new QLineEdit(&other);
        activate(&other);
        otherField->setFocus();
        QCOMPARE(checks[a], 0);
        activate(window.get());
        QVERIFY(a->hasFocus());
        QVERIFY(controller->isPending(a));
        QTest::keyClick(a, Qt::Key_Tab);
        // One check in total: the Tab made it, and the trip to the other window and back added
        // none.
        QCOMPARE(checks[a], 1);
    }

    void closedGateChecksNothingAndKeepsTheFieldPending()
    {
        gate = false;
        enter(a);
        QTest::keyClick(a, Qt::Key_Tab);
        QCOMPARE(checks[a], 0);
        QVERIFY(controller->isPending(a));
        // With the gate closed commit returns true although nothing was checked, so true alone
        // does not mean that the text was validated; the field stays pending for a later commit.
        QVERIFY(controller->commit(a));
        QCOMPARE(checks[a], 0);
        gate = true;
        QVERIFY(controller->commit(a));
        QCOMPARE(checks[a], 1);
    }

    void focusMovesMadeByACheckAreNoLeaves()
    {
        // A validator that shows a box or a dialog moves the focus about before it refuses.
        controller->addField(a, [this](QWidget *) {
            // Registering a again replaces the validator from init; if both ran, one leave would
            // count 2.
            ++checks[a];
            // Both targets are registered fields, so without protection against nested moves they
            // would be checked or left pending themselves.
            b->setFocus(Qt::OtherFocusReason);
            pick->setFocus(Qt::OtherFocusReason);
            return false;
        });
        enter(a);
        b->setFocus(Qt::OtherFocusReason);
        QCOMPARE(checks[a], 1);
        QCOMPARE(checks[b], 0);
        QCOMPARE(checks[pick], 0);
        QVERIFY(a->hasFocus());
        QVERIFY(!controller->isPending(b));
        QVERIFY(!controller->isPending(pick));
    }

    // On a real display a check's dialog gives the activation back only after the check has
    // returned: the refused field must have the focus then, with its text selected, so that
    // the next leave checks it again.
    void refusalWhileAnotherWindowIsActiveGetsTheFocusWhenTheWindowComesBack()
    {
        QWidget dialog;
        auto *dialogField = new QLineEdit(&dialog);
        controller->addField(a, [&](QWidget *) {
            ++checks[a];
            activate(&dialog);
            dialogField->setFocus();
            dialog.hide();
            // Leaves no window of the program active when the validator returns, so the refused
            // field cannot get the real focus until activate is called below.
            QApplication::setActiveWindow(nullptr);
            QApplication::processEvents();
            return false;
        });
        enter(a, QStringLiteral("Zzz"));
        QTest::keyClick(a, Qt::Key_Tab);
        QCOMPARE(checks[a], 1);
        activate(window.get());
        QVERIFY(a->hasFocus());
        QCOMPARE(a->selectedText(), QStringLiteral("Zzz"));
        QVERIFY(controller->isPending(a));
        QVERIFY(!controller->isPending(b));
        QCOMPARE(checks[b], 0);

        QTest::keyClick(a, Qt::Key_Tab);
        // The second Tab raises the count to 2 only if the refused field really got its focus back
        // and was still pending.
        QCOMPARE(checks[a], 2);
        QCOMPARE(checks[b], 0);
    }

    // A refusal of a text that is fine (its write failed, the user stays): the field keeps its
    // text unselected with the caret at the end, and the click does not land; the next refusal
    // without that word selects again.
    void refusalKeepingTheTextLeavesTheCaretAtTheEnd()
    {
        bool keep = true;
        controller->addField(a, [&](QWidget *) {
            ++checks[a];
            // Asked for from inside the validator, and it holds for that one refusal: once keep is
            // false, the next refusal selects the text again.
            if (keep)
                controller->keepTextOnRefusal(a);
            return false;
        });
        QSignalSpy okClicks(ok, &QPushButton::clicked);
        enter(a, QStringLiteral("Memo"));
        // Setting the text leaves the caret at the end already, so it is moved to 1 first; the 4
        // expected below, the length of "Memo", then shows that the refusal moved it.
        a->setCursorPosition(1);
        QTest::mouseClick(ok, Qt::LeftButton);
        QCOMPARE(checks[a], 1);
        QVERIFY(a->hasFocus());
        QVERIFY(!a->hasSelectedText());
        QCOMPARE(a->cursorPosition(), 4);
        QCOMPARE(okClicks.count(), 0);
        QVERIFY(controller->isPending(a));

        keep = false;
        QTest::mouseClick(ok, Qt::LeftButton);
        QCOMPARE(checks[a], 2);
        QCOMPARE(a->selectedText(), QStringLiteral("Memo"));
    }

    void commitOnDemandRefusedGivesTheFieldTheFocus()
    {
        accepts[a] = false;
        enter(a, QStringLiteral("bad"));
        QVERIFY(!controller->commit(a));
        QVERIFY(a->hasFocus());
        QCOMPARE(a->selectedText(), QStringLiteral("bad"));
        QCOMPARE(controller->lastField(), a);
    }

    void failingValidatorIsARefusal()
    {
        // The exception must end as a refusal inside the controller, not escape into Qt's event
        // handling. The return type is spelled out because a body that only throws would deduce
        // void.
        controller->addField(a, [](QWidget *) -> bool { throw std::runtime_error("no data file"); });
        enter(a);
        QTest::keyClick(a, Qt::Key_Tab);
        QVERIFY(a->hasFocus());
        QVERIFY(controller->isPending(a));
    }

    void fieldDestroyedWithTheFocusIsNotChecked()
    {
        enter(a);
        delete a;
        a = nullptr;
        // Tests the whole map instead of checks[a], which would add an entry, and for a pointer
        // that is null by now.
        QVERIFY(checks.empty());
    }
};

// Supplies a main() that creates the QApplication the widgets need and runs the private slots,
// with init and cleanup around each test and each data row.
QTEST_MAIN(FieldCommitControllerTest)
#include "tst_fieldcommitcontroller.moc"
