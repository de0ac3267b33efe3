// The edit combos' commit: on leaving, on a pick from the list (not while the arrow and page keys
// are held), the typed text, DropDown's commit of the other pending combos, and what a commit of
// the investment, activity and From combos lays out again.
#include "editareaeventsfixture.h"
#include "returntodialogs.h"

#include "ui/messageboxscript.h"
#include "ui/modaldialogs.h"

#include <QAbstractItemView>
#include <QWidget>

using namespace RegisterFile;

// The tests drive the combos with real focus changes, keys and list picks, and read the outcome
// from the combo's text and from globals. An entry of blnEditComboValidated is false while the
// combo of that index holds input not yet committed, and RegisterEditState is 0 when no edit is
// open. The fixture is set up and torn down around each test, so a test can change these globals
// freely.
class tst_EditAreaCombos : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        m.setUp();
        // A known next number makes a commit visible in the text: a pending number combo still
        // reads "Next", a committed one reads "1001".
        FieldsFixtureExec(QStringLiteral("UPDATE Account SET NextCheckNumber='1001' WHERE AccountNumber=1"));
    }
    void cleanup() { m.tearDown(); }

    void commitsWhenLeftForAnotherFieldOrTheGrid_data();
    void commitsWhenLeftForAnotherFieldOrTheGrid();
    void leavingForEditButtonsKeepsInputPending_data();
    void leavingForEditButtonsKeepsInputPending();
    void leavingForAnotherWindowCommitsNothing();
    void nothingCommittedWithoutAnEdit();
    void secondLeaveAndOtherPendingComboCommitNothing();
    void arrowKeysStepThroughListWithoutCommitting();
    void pickFromOpenListCommitsAtOnce();
    void typedTextMatchingNoEntryIsRemembered_data();
    void typedTextMatchingNoEntryIsRemembered();
    void typedTextPutBackBeforeCommit();
    void dropDownCommitsOtherPendingCombo();
    void dropDownEmptiesRefusedComboAndCommitsItEmpty();
    void refusedComboKeepsFocusAndStaysPending();
    void investmentOfNewTypeRefillsActivityList();
    void investmentOfSameTypeLeavesActivityList();
    void pickedActivityLaysFieldsOut();
    void typedActivityActsAsPicked();
    void fromAccountOfTransferLaidOutWithRegisterAccountCurrentAfterwards();
    void transferWithoutFromAccountCommitsEmptyNumber();
    void splitTotalFillsEmptyAmountOfNewTransaction_data();
    void splitTotalFillsEmptyAmountOfNewTransaction();
    void unreadableDateKeepsCategoryPendingWithoutDialog();
    void buyInvestmentSavedByDialogEndsEdit_data();
    void buyInvestmentSavedByDialogEndsEdit();
    void subCategoryTypedAfterNewCategoryIsChecked();

private:
    static void FieldsFixtureExec(const QString &sql) { TransactionFieldsFixture::exec(sql, {}); }
    // A new check in the checking account, forms mode, with "Next" typed in the number combo.
    void typeNextIntoNumber()
    {
        m.open(Checking, true);
        m.beginNew(qdfTTDecrease);
        EditAreaEventsFixture::retype(m.cbo(10), QStringLiteral("Next"));
        // Typing must leave the combo pending. The callers rely on this starting state, since a
        // flag that is true later proves something only if it was false here.
        QCOMPARE(blnEditComboValidated[10], false);
    }

    EditAreaEventsFixture m;
};

void tst_EditAreaCombos::commitsWhenLeftForAnotherFieldOrTheGrid_data()
{
    // Both ways out must end in the same commit, so the expected values are not part of the data.
    QTest::addColumn<bool>("toGrid");
    QTest::newRow("Tab to the next field") << false;
    QTest::newRow("click on the grid") << true;
}

void tst_EditAreaCombos::commitsWhenLeftForAnotherFieldOrTheGrid()
{
    QFETCH(bool, toGrid);
    typeNextIntoNumber();
    if (toGrid)
        m.file.grid()->setFocus(Qt::MouseFocusReason);
    else
        QTest::keyClick(m.cbo(10), Qt::Key_Tab);
    // The number type that stands for the next check number became the account's next number.
    QCOMPARE(m.cbo(10)->Text(), QStringLiteral("1001"));
    // The flag must turn true together with the text, or a later leave would treat the number as
    // pending again.
    QCOMPARE(blnEditComboValidated[10], true);
}

void tst_EditAreaCombos::leavingForEditButtonsKeepsInputPending_data()
{
    // The value is the index passed to m.cmd: 2 is the Enter button and 3 is Cancel.
    QTest::addColumn<int>("button");
    QTest::newRow("Enter") << 2;
    QTest::newRow("Cancel") << 3;
}

void tst_EditAreaCombos::leavingForEditButtonsKeepsInputPending()
{
    QFETCH(int, button);
    typeNextIntoNumber();
    // Focus is set without a click, so the button gets the focus but is not pressed. This tests
    // the leaving alone, not what Enter or Cancel does.
    m.cmd(button)->setFocus(Qt::TabFocusReason);
    QCOMPARE(QApplication::focusWidget(), m.cmd(button));
    QCOMPARE(m.cbo(10)->Text(), QStringLiteral("Next"));
    QCOMPARE(blnEditComboValidated[10], false);
}

void tst_EditAreaCombos::leavingForAnotherWindowCommitsNothing()
{
    typeNextIntoNumber();
    // A second top-level widget takes the activation, so the combo loses the focus through a
    // window switch and not through a move to another field of the same window.
    QWidget other;
    other.resize(200, 100);
    other.show();
    other.activateWindow();
    // Activation arrives through the event loop. Without the wait the checks below could pass
    // simply because the focus had not been lost yet.
    QVERIFY(QTest::qWaitForWindowActive(&other));
    QCOMPARE(m.cbo(10)->Text(), QStringLiteral("Next"));
    QCOMPARE(blnEditComboValidated[10], false);
    // Back in the main window, leaving the field commits it.
    m.file.box->activateWindow();
    // The combo needs the activation back before the focus can move to the grid as an ordinary
    // leave.
    QVERIFY(QTest::qWaitForWindowActive(m.file.box.get()));
    m.file.grid()->setFocus(Qt::MouseFocusReason);
    QCOMPARE(m.cbo(10)->Text(), QStringLiteral("1001"));
}

void tst_EditAreaCombos::nothingCommittedWithoutAnEdit()
{
    typeNextIntoNumber();
    // The state is set by hand to "no edit open" while the combo still counts as pending, so the
    // state alone has to stop the commit.
    RegisterEditState = 0;
    m.file.grid()->setFocus(Qt::MouseFocusReason);
    QCOMPARE(m.cbo(10)->Text(), QStringLiteral("Next"));
    QCOMPARE(blnEditComboValidated[10], false);
    // A pick commits nothing either; it only forgets the typed text.
    EditAreaEventsFixture::retype(m.cbo(10), QStringLiteral("Nex"));
    // "Nex" matches no entry and is remembered, which gives the pick below something to forget.
    QCOMPARE(m.area->typedText(10), QStringLiteral("Nex"));
    // Setting the index to an existing entry counts as a pick. With an edit open it would turn
    // "Next" into the account's number.
    m.cbo(10)->setListIndex(m.cbo(10)->findExact(QStringLiteral("Next")));
    QCOMPARE(m.cbo(10)->Text(), QStringLiteral("Next"));
    QCOMPARE(m.area->typedText(10), QString());
}

void tst_EditAreaCombos::secondLeaveAndOtherPendingComboCommitNothing()
{
    typeNextIntoNumber();
    // Another combo holds pending input: leaving this one marks it committed unchecked.
    blnEditComboValidated[3] = false;
    // The text staying "Next" while the flag turns true shows that the number was marked as done
    // without the check that would have replaced it.
    m.file.grid()->setFocus(Qt::MouseFocusReason);
    QCOMPARE(m.cbo(10)->Text(), QStringLiteral("Next"));
    QCOMPARE(blnEditComboValidated[10], true);
    // A late second leave finds nothing pending.
    blnEditComboValidated[3] = true;
    // The focus is already on the grid, so the second leave is made by calling the handler
    // directly. Combo 3 is no longer pending, which leaves combo 10's own true flag as the reason
    // why nothing is committed.
    m.area->cboARTE_LostFocus(10);
    QCOMPARE(m.cbo(10)->Text(), QStringLiteral("Next"));
}

void tst_EditAreaCombos::arrowKeysStepThroughListWithoutCommitting()
{
    typeNextIntoNumber();
    // Index and text are both cleared so that Down starts from no selection and lands on the first
    // entry.
    m.cbo(10)->setListIndex(-1);
    m.cbo(10)->setText(QString());
    // Down selects the first entry, "Next", but commits nothing while it is held.
    QTest::keyPress(m.cbo(10), Qt::Key_Down);
    QCOMPARE(m.cbo(10)->Text(), QStringLiteral("Next"));
    // Press and release are sent separately because this flag is false just while the key is down;
    // keyClick would send both and hide that state.
    QCOMPARE(blnEditComboClickOn, false);
    QTest::keyRelease(m.cbo(10), Qt::Key_Down);
    QCOMPARE(blnEditComboClickOn, true);
    // Releasing the key must not make up for the commit held back during the press, so the text is
    // still the entry itself.
    QCOMPARE(m.cbo(10)->Text(), QStringLiteral("Next"));
    // It is committed when the field is left.
    QTest::keyClick(m.cbo(10), Qt::Key_Tab);
    QCOMPARE(m.cbo(10)->Text(), QStringLiteral("1001"));
}

void tst_EditAreaCombos::pickFromOpenListCommitsAtOnce()
{
    typeNextIntoNumber();
    m.cbo(10)->setListIndex(-1);
    m.cbo(10)->setText(QString());
    // F4 opens the list as a user would, so the choice below goes through the popup and not
    // through setListIndex.
    QTest::keyClick(m.cbo(10), Qt::Key_F4);
    QAbstractItemView *view = m.cbo(10)->view();
    // The popup is shown and hidden through the event loop, so both states are waited for and not
    // checked once.
    QTRY_VERIFY(view->isVisible());
    // Making the row current and pressing Return in the view amounts to choosing it from the open
    // list.
    view->setCurrentIndex(view->model()->index(m.cbo(10)->findExact(QStringLiteral("Next")), 0));
    QTest::keyClick(view, Qt::Key_Return);
    QTRY_VERIFY(!view->isVisible());
    QCOMPARE(m.cbo(10)->Text(), QStringLiteral("1001"));
    // The focus never moved to another field, so the number was committed by the pick and not by
    // leaving.
    QCOMPARE(QApplication::focusWidget(), m.cbo(10));
}

void tst_EditAreaCombos::typedTextMatchingNoEntryIsRemembered_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("remembered");
    // An exact match leaves nothing to remember. The comparison is case-sensitive, so "grocer" is
    // kept although "Grocer" is in the list, and a mere beginning such as "Gro" is kept too.
    QTest::newRow("an entry") << "Grocer" << "";
    QTest::newRow("an entry in other letter case") << "grocer" << "grocer";
    QTest::newRow("no entry") << "Gro" << "Gro";
}

void tst_EditAreaCombos::typedTextMatchingNoEntryIsRemembered()
{
    QFETCH(QString, typed);
    QFETCH(QString, remembered);
    m.open(Checking, true);
    m.beginNew(qdfTTDecrease);
    EditAreaEventsFixture::retype(m.cbo(3), typed);
    QCOMPARE(m.area->typedText(3), remembered);
}

void tst_EditAreaCombos::typedTextPutBackBeforeCommit()
{
    m.open(Checking, true);
    m.beginNew(qdfTTDecrease);
    // "A-17" matches no entry, so the edit area remembers it beside the text in the field.
    EditAreaEventsFixture::retype(m.cbo(10), QStringLiteral("A-17"));
    // Something else stands in the field now, put there without a Change.
    {
        // With signals blocked the edit area does not hear of the new text, so "A-1" stands in the
        // field while "A-17" is still remembered.
        const QSignalBlocker quiet(m.cbo(10));
        m.cbo(10)->setEditText(QStringLiteral("A-1"));
    }
    QTest::keyClick(m.cbo(10), Qt::Key_Tab);
    // The commit works on the remembered text and puts it back first, so the shortened "A-1" is
    // lost and not saved.
    QCOMPARE(m.cbo(10)->Text(), QStringLiteral("A-17"));
    // Once committed, the remembered text is cleared, so that a later commit cannot bring it back
    // over newer input.
    QCOMPARE(m.area->typedText(10), QString());
}

void tst_EditAreaCombos::dropDownCommitsOtherPendingCombo()
{
    typeNextIntoNumber();
    // Left for Cancel the number stays pending; then the payee's list is opened.
    m.cmd(3)->setFocus(Qt::TabFocusReason);
    // Moving the focus to the payee combo must not commit the number by itself; the check that
    // follows fixes this before the list is opened.
    EditAreaEventsFixture::focus(m.cbo(3));
    QCOMPARE(m.cbo(10)->Text(), QStringLiteral("Next"));
    // Opening the list runs the DropDown handling, which commits whatever other combo is still
    // pending.
    m.cbo(3)->showPopup();
    QCOMPARE(m.cbo(10)->Text(), QStringLiteral("1001"));
    QCOMPARE(blnEditComboValidated[10], true);
    m.cbo(3)->hidePopup();
}

void tst_EditAreaCombos::dropDownEmptiesRefusedComboAndCommitsItEmpty()
{
    m.open(Checking, true);
    m.beginNew(qdfTTDecrease);
    // Counted before the refused name is typed, so the comparison at the end shows that no payee
    // was added.
    const int payees = EditAreaEventsFixture::count(QStringLiteral("SELECT COUNT(*) FROM Payee"));
    // A payee name longer than the file takes is refused by the payee check.
    EditAreaEventsFixture::retype(m.cbo(3), QString(200, QLatin1Char('p')));
    // Leaving for Cancel keeps the name pending without checking it. A Tab would run the payee
    // check at once, and the DropDown path would have nothing left to refuse.
    m.cmd(3)->setFocus(Qt::TabFocusReason);
    EditAreaEventsFixture::focus(m.cbo(4));
    MessageBoxScript boxes;
    boxes.answer(Msg::Ok);
    m.cbo(4)->showPopup();
    // One message and no more: after the refusal the combo is emptied, and the commit of the empty
    // payee raises no second box.
    QCOMPARE(boxes.asked().size(), 1);
    QVERIFY2(boxes.lastText().startsWith(QStringLiteral("The payee name can have at most ")),
             qPrintable(boxes.lastText()));
    QCOMPARE(m.cbo(3)->Text(), QString());
    // Text and selection are both cleared, so no entry of the list stays chosen behind an empty
    // field.
    QCOMPARE(m.cbo(3)->ListIndex(), -1);
    QCOMPARE(blnEditComboValidated[3], true);
    QCOMPARE(EditAreaEventsFixture::count(QStringLiteral("SELECT COUNT(*) FROM Payee")), payees);
    m.cbo(4)->hidePopup();
}

void tst_EditAreaCombos::refusedComboKeepsFocusAndStaysPending()
{
    m.open(Checking, true);
    m.beginNew(qdfTTDecrease);
    const QString longName(200, QLatin1Char('p'));
    EditAreaEventsFixture::retype(m.cbo(3), longName);
    MessageBoxScript boxes;
    boxes.answer(Msg::Ok);
    QTest::keyClick(m.cbo(3), Qt::Key_Tab);
    QCOMPARE(boxes.asked().size(), 1);
    // On an ordinary leave a refused name is kept, unlike in the DropDown case above: the focus
    // comes back to the combo with all 200 letters selected, so that typing replaces them, and the
    // flag stays false so that the next leave checks again.
    QCOMPARE(QApplication::focusWidget(), m.cbo(3));
    QCOMPARE(m.cbo(3)->Text(), longName);
    QCOMPARE(m.cbo(3)->SelLength(), static_cast<int>(longName.size()));
    QCOMPARE(blnEditComboValidated[3], false);
    QCOMPARE(EditAreaEventsFixture::count(QStringLiteral("SELECT COUNT(*) FROM Payee WHERE LENGTH(PayeeName)>100")), 0);
}

void tst_EditAreaCombos::investmentOfNewTypeRefillsActivityList()
{
    m.open(Brokerage, true);
    m.beginNew(qdfTTNone);
    // The list as filled without an investment: the activities of the account's kind.
    m.cbo(11)->setTag(QString());
    // The marker is an entry no refill would produce, so its absence afterwards proves that the
    // list was rebuilt, and its presence that it was left alone.
    m.cbo(11)->AddItem(QStringLiteral("Marker"));
    m.cbo(0)->setFocus(Qt::TabFocusReason);
    m.cbo(0)->setListIndex(m.cbo(0)->findExact(QStringLiteral("Acme")));
    // The list's tag holds the investment type it was filled for. It was empty before the pick and
    // is 9 for Acme; comparing the two decides whether a refill is needed.
    QCOMPARE(m.cbo(11)->Tag(), QStringLiteral("9"));
    QCOMPARE(m.cbo(11)->findExact(QStringLiteral("Marker")), -1);
    QVERIFY(m.cbo(11)->ListCount() > 0);
    QCOMPARE(blnEditHasAccountItem, true);
}

void tst_EditAreaCombos::investmentOfSameTypeLeavesActivityList()
{
    m.open(Brokerage, true);
    m.beginNew(qdfTTNone);
    // The tag already says 9, the type of Acme, so the pick finds no change of type and must keep
    // the list, marker included.
    m.cbo(11)->setTag(QStringLiteral("9"));
    m.cbo(11)->AddItem(QStringLiteral("Marker"));
    m.cbo(0)->setFocus(Qt::TabFocusReason);
    m.cbo(0)->setListIndex(m.cbo(0)->findExact(QStringLiteral("Acme")));
    QVERIFY(m.cbo(11)->findExact(QStringLiteral("Marker")) >= 0);
}

void tst_EditAreaCombos::pickedActivityLaysFieldsOut()
{
    m.open(Brokerage, true);
    m.beginNew(qdfTTNone);
    m.cbo(0)->setListIndex(m.cbo(0)->findExact(QStringLiteral("Acme")));
    // No activity is chosen yet, so this field must still be hidden; otherwise its appearance
    // after the pick would prove nothing.
    QVERIFY(m.txt(3)->isHidden());
    m.cbo(11)->setFocus(Qt::TabFocusReason);
    m.cbo(11)->setListIndex(m.cbo(11)->findItemData(qdfTTBuy));
    // The activity comes from the item data of the picked entry, which is also how the entry was
    // found.
    QCOMPARE(lngEditActivity, qint32(qdfTTBuy));
    QVERIFY(!m.txt(3)->isHidden());
    QVERIFY(!m.txt(4)->isHidden());
    // Leaving the activity accepts it without laying anything out again.
    lngEditActivity = qdfTTSell;
    m.txt(2)->setFocus(Qt::TabFocusReason);
    // Sell was set by hand while the combo still shows Buy. Had the leave laid the fields out
    // again, the activity would have gone back to Buy.
    QCOMPARE(lngEditActivity, qint32(qdfTTSell));
}

void tst_EditAreaCombos::typedActivityActsAsPicked()
{
    m.open(Brokerage, true);
    m.beginNew(qdfTTNone);
    m.cbo(0)->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(m.cbo(0), QStringLiteral("Acme"));
    // Leaving the investment combo commits the typed "Acme", which the activity list depends on,
    // so this must come before "Sell" is typed.
    EditAreaEventsFixture::focus(m.cbo(11));
    QTest::keyClicks(m.cbo(11), QStringLiteral("Sell"));
    QTest::keyClick(m.cbo(11), Qt::Key_Tab);
    QCOMPARE(lngEditActivity, qint32(qdfTTSell));
    QVERIFY(m.txt(3)->isVisible());
    QVERIFY(m.txt(4)->isVisible());
    EditAreaEventsFixture::retype(m.txt(3), QStringLiteral("4"));
    EditAreaEventsFixture::retype(m.txt(4), QStringLiteral("25"));
    // Return in the last field acts as the Enter button and saves the transaction.
    QTest::keyClick(m.txt(4), Qt::Key_Return);
    QCOMPARE(RegisterEditState, 0);
    // The total is never typed. 4 times 25 is 100.00, stored in ten-thousandths as 1000000, so the
    // query also proves that the total was worked out.
    QCOMPARE(EditAreaEventsFixture::count(QStringLiteral(
                 "SELECT COUNT(*) FROM TransactionRecord WHERE AccountNumber=4 AND AccountItemNumber=700 "
                 "AND TransactionType=3 AND Quantity=4 AND Price=25 AND Total=1000000")),
             1);
}

void tst_EditAreaCombos::fromAccountOfTransferLaidOutWithRegisterAccountCurrentAfterwards()
{
    m.open(Checking, true);
    m.beginNew(qdfTTTransfer);
    m.cbo(1)->setFocus(Qt::TabFocusReason);
    const int visa = m.cbo(1)->findExact(QStringLiteral("Visa"));
    QVERIFY(visa >= 0);
    m.cbo(1)->setListIndex(visa);
    QCOMPARE(m.cbo(1)->Text(), QStringLiteral("Visa"));
    // The From account is the card, but the register shown is still the checking one. The current
    // account's number and type must be back at Checking after the layout, or whatever reads them
    // next would work on the wrong account.
    QCOMPARE(lngCurrAccountNumber, qint32(Checking));
    QCOMPARE(lngCurrAccountType, qint32(qdfATChecking));
    QCOMPARE(lngEditActivity, qint32(qdfTTTransfer));
    QVERIFY(!m.cbo(2)->isHidden());
}

void tst_EditAreaCombos::transferWithoutFromAccountCommitsEmptyNumber()
{
    m.open(Checking, true);
    m.beginNew(qdfTTTransfer);
    // With no From account there is no account whose next check number could replace "Next". The
    // commit then empties the field and counts as done, so the user is not held there.
    m.cbo(1)->setListIndex(-1);
    EditAreaEventsFixture::retype(m.cbo(10), QStringLiteral("Next"));
    QTest::keyClick(m.cbo(10), Qt::Key_Tab);
    QCOMPARE(m.cbo(10)->Text(), QString());
    QCOMPARE(blnEditComboValidated[10], true);
}

void tst_EditAreaCombos::splitTotalFillsEmptyAmountOfNewTransaction_data()
{
    QTest::addColumn<bool>("forms");
    QTest::addColumn<QString>("typedAmount");
    QTest::addColumn<qint32>("splitActivity");
    QTest::addColumn<QString>("decreaseOrTotal");
    QTest::addColumn<QString>("increase");
    // The dialog below returns a total of 25.00, which goes into an empty amount but never
    // replaces one already typed, such as 40. In the grid no direction is chosen beforehand, so
    // the total lands in the increase cell.
    QTest::newRow("forms, no amount") << true << "" << qint32(qdfTTDecrease) << "25.00" << "";
    QTest::newRow("forms, amount typed") << true << "40" << qint32(qdfTTDecrease) << "40.00" << "";
    QTest::newRow("in-grid, no amount: an increase") << false << "" << qint32(qdfTTIncrease) << "" << "25.00";
}

void tst_EditAreaCombos::splitTotalFillsEmptyAmountOfNewTransaction()
{
    QFETCH(bool, forms);
    QFETCH(QString, typedAmount);
    QFETCH(qint32, splitActivity);
    QFETCH(QString, decreaseOrTotal);
    QFETCH(QString, increase);
    m.open(Checking, forms);
    m.beginNew(forms ? qdfTTDecrease : qdfTTAny);
    if (!typedAmount.isEmpty())
        EditAreaEventsFixture::retype(m.txt(5), typedAmount);
    std::vector<QVariantMap> calls;
    ScopedDialog split(QStringLiteral("frmSplitTransaction"), [&calls](const QVariantMap &inputs, QWidget *) {
        calls.push_back(inputs);
        // The raw value counts ten-thousandths: 250000 is 25.00.
        return QVariantMap{{QStringLiteral("Cancel"), false},
                           {QStringLiteral("TotalValue"), QVariant::fromValue(Currency::fromRaw(250000))}};
    });
    EditAreaEventsFixture::retype(m.cbo(4), strReservedSplit);
    QTest::keyClick(m.cbo(4), Qt::Key_Tab);
    // The Tab takes the focus away while a dialog opens, and that must not open the dialog a
    // second time.
    QCOMPARE(calls.size(), size_t(1));
    QCOMPARE(calls[0].value(QStringLiteral("ParentAccountTransactionType")).toInt(), splitActivity);
    QCOMPARE(m.cbo(4)->Text(), strReservedSplit);
    QCOMPARE(m.txt(5)->text(), decreaseOrTotal);
    QCOMPARE(m.txt(6)->text(), increase);
    QLineEdit *filled = increase.isEmpty() ? m.txt(5) : m.txt(6);
    // An amount filled in by the dialog is selected as a whole so that typing replaces it; one the
    // user typed is not checked for this.
    if (typedAmount.isEmpty())
        QCOMPARE(filled->selectedText(), filled->text());
}

void tst_EditAreaCombos::unreadableDateKeepsCategoryPendingWithoutDialog()
{
    m.open(Checking, true);
    m.beginNew(qdfTTDecrease);
    m.txt(2)->setText(QStringLiteral("x/y"));
    // Counts the openings; the test expects none, and the Cancel answer only serves if the dialog
    // does open.
    int opened = 0;
    ScopedDialog split(QStringLiteral("frmSplitTransaction"), [&opened](const QVariantMap &, QWidget *) {
        ++opened;
        return QVariantMap{{QStringLiteral("Cancel"), true}};
    });
    MessageBoxScript boxes;
    EditAreaEventsFixture::retype(m.cbo(4), strReservedSplit);
    m.file.grid()->setFocus(Qt::MouseFocusReason);
    QCOMPARE(opened, 0);
    // The date has to be readable before the split dialog may open. The focus goes to the date
    // with its text selected instead of the grid, the category stays pending for the next leave,
    // and no message is shown.
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(m.txt(2)));
    QCOMPARE(m.txt(2)->selectedText(), QStringLiteral("x/y"));
    QCOMPARE(blnEditComboValidated[4], false);
    QCOMPARE(boxes.asked().size(), 0);
}

void tst_EditAreaCombos::buyInvestmentSavedByDialogEndsEdit_data()
{
    QTest::addColumn<bool>("confirmed");
    QTest::newRow("confirmed") << true;
    QTest::newRow("cancelled") << false;
}

void tst_EditAreaCombos::buyInvestmentSavedByDialogEndsEdit()
{
    QFETCH(bool, confirmed);
    if (strReservedBuyInvestment.isEmpty())
        QSKIP("the file has no Buy Investment category");
    m.open(Savings, true);
    m.beginNew(qdfTTDecrease);
    if (m.cbo(4)->findExact(strReservedBuyInvestment) < 0)
        QSKIP("Buy Investment is not offered in this account");
    // The number of a purchase already in the file is handed back as if the dialog had just
    // written it, so the edit area gets a record it can really find.
    const qint32 written = m.file.rows.at(rBuy);
    int opened = 0;
    ScopedDialog buy(QStringLiteral("frmBuyInvestment"), [&](const QVariantMap &, QWidget *) {
        ++opened;
        return QVariantMap{{QStringLiteral("Cancel"), !confirmed},
                           {QStringLiteral("TransactionRecordNumber"), written}};
    });
    EditAreaEventsFixture::retype(m.cbo(4), strReservedBuyInvestment);
    QTest::keyClick(m.cbo(4), Qt::Key_Tab);
    QCOMPARE(opened, 1);
    if (confirmed) {
        // A confirmed dialog has already saved the transaction, so the edit must end; going on
        // would allow a second one to be entered.
        QCOMPARE(RegisterEditState, qint32(0));
    } else {
        // After a cancel nothing was saved: the New goes on, the focus returns to the category,
        // and the category stays pending so that it is checked again.
        QCOMPARE(RegisterEditState, qint32(qdfMTRTNew));
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(m.cbo(4)));
        QCOMPARE(blnEditComboValidated[4], false);
    }
}

// A sub-category typed right after a new category goes through its own check: the Tab out of the
// category opened the New Category dialog before it reached the sub-category.
void tst_EditAreaCombos::subCategoryTypedAfterNewCategoryIsChecked()
{
    RealNewCategoryDialogs dialogs;
    ReturnToDialogs person;
    m.open(Checking, true);
    m.beginNew(qdfTTDecrease);
    EditAreaEventsFixture::retype(m.txt(5), QStringLiteral("12"));
    EditAreaEventsFixture::retype(m.cbo(4), QStringLiteral("Hobbies"));
    QTest::keyClick(m.cbo(4), Qt::Key_Tab);
    QCOMPARE(person.shown, QStringList{QStringLiteral("frmNewCategory")});
    // The focus moves on once the dialog has closed and the window is active again, so it is
    // waited for before the next keys are sent.
    QTRY_COMPARE(QApplication::focusWidget(), m.cbo(5));
    QTest::keyClicks(m.cbo(5), QStringLiteral("Paint"));
    QTest::keyClick(m.cbo(5), Qt::Key_Tab);
    // The whole list is compared, which proves the order and that the category's dialog did not
    // open again.
    QCOMPARE(person.shown, (QStringList{QStringLiteral("frmNewCategory"), QStringLiteral("frmNewSubCategory")}));
    QTRY_VERIFY(QApplication::focusWidget());  // the window has the activation back
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCOMPARE(RegisterEditState, 0);
    // The last condition ties the sub-category to the new category, so a "Paint" filed under
    // another category would not count.
    QCOMPARE(EditAreaEventsFixture::count(QStringLiteral(
                 "SELECT COUNT(*) FROM TransactionRecord t JOIN Category c ON c.CategoryNumber=t.CategoryNumber "
                 "JOIN SubCategory s ON s.SubCategoryNumber=t.SubCategoryNumber "
                 "WHERE t.AccountNumber=1 AND c.CategoryName='Hobbies' AND s.SubCategoryName='Paint' "
                 "AND s.CategoryNumber=c.CategoryNumber")),
             1);
}

// The test class is declared in this .cpp, so the generated meta-object code is included after it;
// without that include the program would not link.
QTEST_MAIN(tst_EditAreaCombos)
#include "tst_editareacombos.moc"
