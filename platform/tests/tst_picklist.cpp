// Widget tests of PickList, driven offscreen: ListIndex, Click and Change on typing, picking and
// setting by program; sorted insertion; no completion or insertion; the changed flag; a long text
// shown from its start wherever the field does not have the focus.
#include "ui/changedflag.h"
#include "ui/picklist.h"

#include <QAbstractItemView>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QWheelEvent>

#include <memory>

// Feeds a PickList by key, by wheel and by program, then reads back its index, its text and how
// often Click and Change were raised. init() builds a drop-down combo of three entries in an
// active window for every test; the two spies are made after the filling, so they count only what
// the test does. Where a test's own setup raises Click, it clears that spy before the step it is
// about. The tests hold the two signals apart: choosing an entry raises Click, editing the text
// raises Change.
class PickListTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<QWidget> window;
    PickList *list = nullptr;
    // Declared after the window and so destroyed before it, the same order cleanup() follows.
    std::unique_ptr<QSignalSpy> clicks;
    std::unique_ptr<QSignalSpy> changes;

    // Can run twice in one test: init() has already built a combo when
    // addingToAnEmptyListSelectsNothing asks for another style. Each assignment then lets go of
    // the earlier window or spy.
    void makeList(PickList::Style style)
    {
        window = std::make_unique<QWidget>();
        list = new PickList(style, window.get());
        for (const char *name : {"Apple", "Banana", "Cherry"})
            list->AddItem(QString::fromLatin1(name));
        list->setItemData(0, 101);
        list->setItemData(1, 102);
        list->setItemData(2, 103);
        clicks = std::make_unique<QSignalSpy>(list, &PickList::Click);
        changes = std::make_unique<QSignalSpy>(list, &PickList::Change);
        window->show();
        window->activateWindow();
        // The window must be active before setFocus() below can give the list the keyboard.
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
        list->setFocus();
    }

    // Replaces the whole text: with everything selected, the first key typed overwrites the old
    // text. The keys go to the list itself, as they would from a user.
    void type(const QString &text)
    {
        list->lineEdit()->selectAll();
        QTest::keyClicks(list, text);
    }

private slots:
    void init() { makeList(PickList::Style::DropDownCombo); }

    void cleanup()
    {
        clicks.reset();
        changes.reset();
        window.reset();
    }

    // Only the full text in the same letter case counts as an entry, so "banana" and "Ch" both
    // give -1.
    void typedTextSelectsOnlyAnExactEntryAndNeverClicks_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("listIndex");
        QTest::newRow("matches no entry") << "Durian" << -1;
        QTest::newRow("an entry exactly") << "Banana" << 1;
        QTest::newRow("an entry in other letter case") << "banana" << -1;
        QTest::newRow("the start of an entry") << "Ch" << -1;
    }

    void typedTextSelectsOnlyAnExactEntryAndNeverClicks()
    {
        QFETCH(QString, typed);
        QFETCH(int, listIndex);
        // Starts on Cherry, which no row expects, so a list that ignored the typing would fail.
        // The call raises Click itself, hence the clear after it.
        list->setListIndex(2);
        clicks->clear();
        type(typed);
        QCOMPARE(list->ListIndex(), listIndex);
        QCOMPARE(list->Text(), typed);  // no completion replaced or extended it
        QCOMPARE(clicks->count(), 0);
        // Not an exact number, because the text arrives one key at a time.
        QVERIFY(changes->count() > 0);
    }

    void programSetListIndexClicksEvenWhenUnchanged()
    {
        list->setListIndex(1);
        // The same index again still raises Click, which makes two; -1 below raises a third and
        // empties the text. None of these raises Change.
        list->setListIndex(1);
        QCOMPARE(clicks->count(), 2);
        QCOMPARE(list->Text(), QStringLiteral("Banana"));
        QCOMPARE(changes->count(), 0);
        list->setListIndex(-1);
        QCOMPARE(clicks->count(), 3);
        QCOMPARE(list->Text(), QString());
    }

    void userPickClicksOnce()
    {
        list->setListIndex(0);
        clicks->clear();
        // Down moves from Apple to Banana as a user's choice would, and must raise a single Click,
        // not one for the key and another for the new index.
        QTest::keyClick(list, Qt::Key_Down);
        QCOMPARE(list->ListIndex(), 1);
        QCOMPARE(list->Text(), QStringLiteral("Banana"));
        QCOMPARE(clicks->count(), 1);
        QCOMPARE(changes->count(), 0);
    }

    void openingTheListRaisesDropDownFirst()
    {
        QStringList order;
        // Notes whether the popup is already visible when the signal arrives. A single "not yet"
        // shows both that DropDown comes once and that a handler runs before the list appears.
        connect(list, &PickList::DropDown, this, [&] { order << (list->view()->isVisible() ? "shown" : "not yet"); });
        list->showPopup();
        QCOMPARE(order, QStringList{"not yet"});
        list->hidePopup();
    }

    void enterKeepsTypedTextOutOfTheList()
    {
        type(QStringLiteral("Durian"));
        // An editable QComboBox by default adds the typed text as a new entry on Return; the count
        // must stay at 3.
        QTest::keyClick(list, Qt::Key_Return);
        QCOMPARE(list->ListCount(), 3);
        QCOMPARE(list->Text(), QStringLiteral("Durian"));
        QCOMPARE(list->ListIndex(), -1);
    }

    void setTextFollowsTheListLikeTyping()
    {
        list->setText(QStringLiteral("Cherry"));
        QCOMPARE(list->ListIndex(), 2);
        list->setText(QStringLiteral("cherry"));
        QCOMPARE(list->ListIndex(), -1);
        QCOMPARE(list->Text(), QStringLiteral("cherry"));
        // One Change for each setText, whether or not the text matched an entry.
        QCOMPARE(changes->count(), 2);
        QCOMPARE(clicks->count(), 0);
    }

    void sortedListInsertsWithoutRegardToCase()
    {
        // Empties the list first, so that just the five names below take part in the order.
        list->Clear();
        list->setSorted(true);
        const QStringList added{"banana", "Apple", "cherry", "apple", "Banana"};
        QList<int> newIndexes;
        for (int i = 0; i < added.size(); ++i) {
            list->AddItem(added.at(i));
            newIndexes << list->NewIndex();
            // NewIndex() is where the entry landed, so each entry is tagged with its turn of
            // adding before later ones push it along.
            list->setItemData(list->NewIndex(), i);
        }
        QStringList entries;
        for (int i = 0; i < list->ListCount(); ++i)
            entries << list->List(i);
        // Names that differ only in case keep the order they were added in. The fourth name,
        // "apple", goes after "Apple" at 1, and the fifth, "Banana", after "banana" at 3.
        QCOMPARE(entries, (QStringList{"Apple", "apple", "banana", "Banana", "cherry"}));
        QCOMPARE(newIndexes, (QList<int>{0, 0, 2, 1, 3}));
        // Item data moves with its entry: "cherry" went in at 2 and was pushed to 4 but still
        // carries 2, and the tag 4 is found on "Banana" at 3.
        QCOMPARE(list->ItemData(list->findExact("cherry")), 2);
        QCOMPARE(list->findItemData(4), 3);
    }

    void addingToAnEmptyListSelectsNothing_data()
    {
        QTest::addColumn<PickList::Style>("style");
        QTest::newRow("drop-down combo") << PickList::Style::DropDownCombo;
        QTest::newRow("drop-down list") << PickList::Style::DropDownList;
    }

    // A plain QComboBox makes the first entry added to an empty list its current one; here the
    // index must stay -1 and no Click may come.
    void addingToAnEmptyListSelectsNothing()
    {
        QFETCH(PickList::Style, style);
        makeList(style);
        list->Clear();
        // Only the combo has a field to type in; its text must survive the new entry.
        if (style == PickList::Style::DropDownCombo)
            type(QStringLiteral("typed"));
        clicks->clear();
        list->AddItem(QStringLiteral("Only"));
        QCOMPARE(list->ListIndex(), -1);
        QCOMPARE(list->Text(), style == PickList::Style::DropDownCombo ? QStringLiteral("typed") : QString());
        QCOMPARE(clicks->count(), 0);
    }

    void removingTheSelectedEntryKeepsTypedText()
    {
        list->setListIndex(1);
        // Removing the chosen entry leaves no index but keeps its text in the field. NewIndex()
        // goes to -1 as well.
        list->RemoveItem(1);
        QCOMPARE(list->ListIndex(), -1);
        QCOMPARE(list->Text(), QStringLiteral("Banana"));
        QCOMPARE(list->NewIndex(), -1);
        // Apple and Cherry are left, so 1 is Cherry; removing Apple above it moves the choice to 0
        // without changing the text.
        list->setListIndex(1);
        list->RemoveItem(0);
        QCOMPARE(list->ListIndex(), 0);
        QCOMPARE(list->Text(), QStringLiteral("Cherry"));
    }

    void maxLengthZeroMeansNoLimit()
    {
        list->setMaxLength(3);
        type(QStringLiteral("abcdef"));
        QCOMPARE(list->Text(), QStringLiteral("abc"));
        // For a QLineEdit a maximum of 0 would allow no text at all; here it must lift the limit,
        // so all 300 characters get in.
        list->setMaxLength(0);
        const QString longText(300, QLatin1Char('x'));
        type(longText);
        QCOMPARE(list->Text(), longText);
    }

    // Tries four ways of changing the field, each after the flag has been cleared: text set by
    // program, typing, an index set by program and the Down key.
    void changedFlagIsSetByAnyChangeAndClearedByTheProgram()
    {
        QVERIFY(!list->DataChanged());
        list->setText(QStringLiteral("Filled"));  // the program fills the field...
        QVERIFY(list->DataChanged());
        list->setDataChanged(false);                // ...and clears the flag after it
        type(QStringLiteral("x"));
        QVERIFY(list->DataChanged());
        list->setDataChanged(false);
        list->setListIndex(0);
        QVERIFY(list->DataChanged());
        list->setDataChanged(false);
        QTest::keyClick(list, Qt::Key_Down);
        QVERIFY(list->DataChanged());
        // ChangedFlag::of() must report the same state as the list's own DataChanged().
        QVERIFY(ChangedFlag::of(list)->isSet());
    }

    void wheelChangesNothingWithoutTheFocus()
    {
        list->setListIndex(0);
        // Takes the focus away from the list that makeList() gave it.
        window->setFocus();
        // An angle of -120 is one wheel notch downwards, which would move a QComboBox from entry 0
        // to 1.
        QWheelEvent wheel(QPointF(5, 5), list->mapToGlobal(QPointF(5, 5)), QPoint(), QPoint(0, -120), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(list, &wheel);
        QCOMPARE(list->ListIndex(), 0);
    }

    // Tries an arrow key, typing and a call to showPopup(); the index, the text and the Click
    // count must stay as they were, and the popup closed.
    void lockedListTakesNoInput()
    {
        list->setListIndex(0);
        list->setLocked(true);
        clicks->clear();
        QTest::keyClick(list, Qt::Key_Down);
        QTest::keyClicks(list, QStringLiteral("zz"));
        list->showPopup();
        QCOMPARE(list->ListIndex(), 0);
        QCOMPARE(list->Text(), QStringLiteral("Apple"));
        QCOMPARE(clicks->count(), 0);
        QVERIFY(!list->view()->isVisible());
    }

    // A text longer than the field shows its start (the cursor at 0 keeps the editor unscrolled)
    // when the program sets it, by text or by entry, and when the user leaves the field; while
    // the user is in the field the cursor stays where typing left it.
    void longTextShowsItsStartUnlessFocused_data()
    {
        QTest::addColumn<bool>("byEntry");
        QTest::newRow("set as text") << false;
        QTest::newRow("set as an entry") << true;
    }

    void longTextShowsItsStartUnlessFocused()
    {
        QFETCH(bool, byEntry);
        const QString longText = QStringLiteral("Cable/Satellite/Pay TV and Water & Sewage");
        list->AddItem(longText);
        // Narrow enough that the text cannot fit, so the cursor's place decides which part is
        // seen.
        list->resize(60, list->height());
        auto *other = new QLineEdit(window.get());
        other->show();
        // Keeps the focus elsewhere while the program sets the text.
        other->setFocus();
        if (byEntry)
            list->setListIndex(list->findExact(longText));
        else
            list->setText(longText);
        QCOMPARE(list->lineEdit()->cursorPosition(), 0);

        // Typed at the end, the field keeps its cursor there until it is left.
        list->setFocus(Qt::MouseFocusReason);
        list->lineEdit()->end(false);
        QTest::keyClicks(list, QStringLiteral("!"));
        // The cursor stands after the added "!", one place beyond the original text.
        QCOMPARE(list->lineEdit()->cursorPosition(), int(longText.size()) + 1);
        // Tab leaves the field, and that alone must bring the cursor back to 0.
        QTest::keyClick(list, Qt::Key_Tab);
        QVERIFY(!list->hasFocus());
        QCOMPARE(list->lineEdit()->cursorPosition(), 0);
    }
};

QTEST_MAIN(PickListTest)
#include "tst_picklist.moc"
