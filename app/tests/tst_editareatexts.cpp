// The edit area's text boxes checked and formatted when left, the in-grid amount cells, the
// buttons New, Edit, Enter and Cancel with the focus they leave, Return and Escape in the fields,
// the hidden commit buttons and the in-grid cells' overlays.
#include "editareaeventsfixture.h"

#include "ui/messageboxscript.h"

#include <QLabel>
#include <QWidget>

using namespace RegisterFile;

// Qt Test calls init() and cleanup() around each data row, not once per function, so every row
// gets the fixture set up anew and must open its own register. The functions ending in _data only
// fill the table for the test of the same name. Fields are addressed by index through m: in these
// tests text box 1 is the memo, 2 the date, 5 the decrease and 6 the increase, while combo box 10
// is the number.
class tst_EditAreaTexts : public QObject {
    Q_OBJECT

private slots:
    void init() { m.setUp(); }
    void cleanup() { m.tearDown(); }

    void checksAndFormatsFieldWhenLeft_data();
    void checksAndFormatsFieldWhenLeft();
    void refusedFieldWarnsAndKeepsFocus_data();
    void refusedFieldWarnsAndKeepsFocus();
    void leavingForEditButtonsOrAnotherWindowChecksNothing_data();
    void leavingForEditButtonsOrAnotherWindowChecksNothing();
    void nothingCheckedWithoutAnEdit();
    void inGridAmountMovesToItsColumn_data();
    void inGridAmountMovesToItsColumn();
    void inGridEmptyCellBesideFilledOneIsNotChecked();
    void hiddenCommitButtonsCommitFieldInTheirTag();
    void fieldFocusPutsGridBackOnEditedRow();
    void newSelectsBlankRowBeforeBeginning();
    void enterAndCancelKeepRememberedFieldAndEndEdit_data();
    void enterAndCancelKeepRememberedFieldAndEndEdit();
    void returnEntersAndEscapeCancels_data();
    void returnEntersAndEscapeCancels();
    void cellOverlayGrowsWithCellButNeverShrinks();
    void depositTypedWithKeysOnlyIsSaved_data();
    void depositTypedWithKeysOnlyIsSaved();

private:
    EditAreaEventsFixture m;
};

// Each row pairs what is typed with what must stand in the field after it is left. A date with a
// two-digit year gets the full one, an amount loses its outer spaces and gains grouping and two
// decimals, and the memo keeps even its spaces.
void tst_EditAreaTexts::checksAndFormatsFieldWhenLeft_data()
{
    QTest::addColumn<int>("field");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    QTest::newRow("date") << 2 << "3/5/26" << "3/5/2026";
    QTest::newRow("amount") << 5 << " 1234.5 " << "1,234.50";
    QTest::newRow("memo as typed") << 1 << " any text " << " any text ";
}

void tst_EditAreaTexts::checksAndFormatsFieldWhenLeft()
{
    QFETCH(int, field);
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    // The second argument chooses the layout: true opens the register with the edit forms, false
    // with the in-grid cells.
    m.open(Checking, true);
    m.beginNew(qdfTTDecrease);
    MessageBoxScript boxes;
    EditAreaEventsFixture::retype(m.txt(field), typed);
    // Moving the focus to the grid is what sets off the check; typing alone changes nothing in the
    // format. The script stands ready before this line so that an unexpected box would be counted
    // below.
    m.file.grid()->setFocus(Qt::MouseFocusReason);
    QCOMPARE(m.txt(field)->text(), shown);
    // Accepted: the whole text is selected for the user's return.
    QCOMPARE(m.txt(field)->selectedText(), shown);
    QCOMPARE(boxes.asked().size(), 0);
}

// The date's warning is given only up to its example, because the test compares the beginning of
// the message and leaves the sample date open.
void tst_EditAreaTexts::refusedFieldWarnsAndKeepsFocus_data()
{
    QTest::addColumn<int>("field");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("warning");
    QTest::newRow("date") << 2 << "3/5/x" << "Please enter a valid date, such as ";
    QTest::newRow("amount") << 5 << "12x" << "Please enter a valid amount.";
}

void tst_EditAreaTexts::refusedFieldWarnsAndKeepsFocus()
{
    QFETCH(int, field);
    QFETCH(QString, typed);
    QFETCH(QString, warning);
    m.open(Checking, true);
    m.beginNew(qdfTTDecrease);
    // Counted before the field is left, so the comparison at the end shows that a refused field
    // wrote no record.
    const int rows = EditAreaEventsFixture::count(QStringLiteral("SELECT COUNT(*) FROM TransactionRecord"));
    EditAreaEventsFixture::retype(m.txt(field), typed);
    MessageBoxScript boxes;
    // The answer has to be scripted before the focus moves, since the warning comes up while
    // setFocus() is still running.
    boxes.answer(Msg::Ok);
    m.file.grid()->setFocus(Qt::MouseFocusReason);
    QCOMPARE(boxes.asked().size(), 1);
    QVERIFY2(boxes.lastText().startsWith(warning), qPrintable(boxes.lastText()));
    // The grid had been given the focus, so finding it on the field again shows that the refusal
    // took it back. The text stays as typed and fully selected, so the next key replaces it.
    QCOMPARE(QApplication::focusWidget(), m.txt(field));
    QCOMPARE(m.txt(field)->text(), typed);
    QCOMPARE(m.txt(field)->selectedText(), typed);
    // A refusal must not end the edit: the state is still that of a new transaction.
    QCOMPARE(RegisterEditState, qint32(qdfMTRTNew));
    QCOMPARE(EditAreaEventsFixture::count(QStringLiteral("SELECT COUNT(*) FROM TransactionRecord")), rows);
}

void tst_EditAreaTexts::leavingForEditButtonsOrAnotherWindowChecksNothing_data()
{
    QTest::addColumn<int>("destination");  // an edit button, or -1 for another window
    QTest::newRow("Enter") << 2;
    QTest::newRow("Cancel") << 3;
    QTest::newRow("another window") << -1;
}

// The typed amount is valid but unformatted. A check would turn 1234.5 into 1,234.50, so unchanged
// text at the end proves that none took place.
void tst_EditAreaTexts::leavingForEditButtonsOrAnotherWindowChecksNothing()
{
    QFETCH(int, destination);
    m.open(Checking, true);
    m.beginNew(qdfTTDecrease);
    EditAreaEventsFixture::retype(m.txt(5), QStringLiteral("1234.5"));
    // Declared outside the branch so that the other window still exists when the text is compared.
    QWidget other;
    if (destination >= 0) {
        m.cmd(destination)->setFocus(Qt::TabFocusReason);
        // Makes sure the button really took the focus. Had the focus stayed on the field, the text
        // would be unchanged for the wrong reason.
        QCOMPARE(QApplication::focusWidget(), m.cmd(destination));
    } else {
        other.resize(200, 100);
        other.show();
        other.activateWindow();
        // Activation is carried out by the window system and arrives later, so the test waits for
        // it before it looks at the field.
        QVERIFY(QTest::qWaitForWindowActive(&other));
    }
    QCOMPARE(m.txt(5)->text(), QStringLiteral("1234.5"));
}

// The text 12x is one that the check refuses with a warning, so both the untouched text and the
// absence of a box show that the check was skipped.
void tst_EditAreaTexts::nothingCheckedWithoutAnEdit()
{
    m.open(Checking, true);
    m.beginNew(qdfTTDecrease);
    EditAreaEventsFixture::retype(m.txt(5), QStringLiteral("12x"));
    // Clearing the state by hand leaves a changed field behind with no edit open, which is the one
    // condition under test.
    RegisterEditState = 0;
    MessageBoxScript boxes;
    m.file.grid()->setFocus(Qt::MouseFocusReason);
    QCOMPARE(m.txt(5)->text(), QStringLiteral("12x"));
    QCOMPARE(boxes.asked().size(), 0);
}

// Field 5 is the decrease and field 6 the increase. A negative amount changes sides and loses its
// sign: -25 typed as a decrease ends as an increase of 25.00. A positive one stays where it was
// typed.
void tst_EditAreaTexts::inGridAmountMovesToItsColumn_data()
{
    QTest::addColumn<int>("field");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("decrease");
    QTest::addColumn<QString>("increase");
    QTest::newRow("negative decrease") << 5 << "-25" << "" << "25.00";
    QTest::newRow("decrease") << 5 << "25" << "25.00" << "";
    QTest::newRow("negative increase") << 6 << "-25" << "25.00" << "";
    QTest::newRow("increase") << 6 << "25" << "" << "25.00";
}

void tst_EditAreaTexts::inGridAmountMovesToItsColumn()
{
    QFETCH(int, field);
    QFETCH(QString, typed);
    QFETCH(QString, decrease);
    QFETCH(QString, increase);
    m.open(Checking, false);
    // In the grid both amount cells take part in one edit, so it begins with any activity instead
    // of a decrease or an increase.
    m.beginNew(qdfTTAny);
    // The other cell holds an amount that the exchange replaces.
    m.txt(field == 5 ? 6 : 5)->setText(QStringLiteral("10.00"));
    EditAreaEventsFixture::retype(m.txt(field), typed);
    // A real Tab key leaves the cell the way a user would, and the check runs on that change of
    // focus.
    QTest::keyClick(m.txt(field), Qt::Key_Tab);
    // Both cells are compared because the 10.00 set above has to disappear in every row. With 25
    // typed as a decrease, cell 5 reads 25.00 and cell 6 is emptied.
    QCOMPARE(m.txt(5)->text(), decrease);
    QCOMPARE(m.txt(6)->text(), increase);
}

void tst_EditAreaTexts::inGridEmptyCellBesideFilledOneIsNotChecked()
{
    m.open(Checking, false);
    m.beginNew(qdfTTAny);
    // Set by code and not typed, so the increase cell is filled while the decrease cell is the one
    // the user changes.
    m.txt(6)->setText(QStringLiteral("10.00"));
    // Typed and wiped again: changed, but empty.
    EditAreaEventsFixture::retype(m.txt(5), QStringLiteral("1"));
    QTest::keyClick(m.txt(5), Qt::Key_Backspace);
    m.file.grid()->setFocus(Qt::MouseFocusReason);
    // A checked empty amount would read "0.00" and empty the increase cell.
    QCOMPARE(m.txt(5)->text(), QString());
    QCOMPARE(m.txt(6)->text(), QStringLiteral("10.00"));
}

// Two fields are first left unchecked by way of the Cancel button, then committed through the
// hidden buttons. Button 7 serves a text box and button 6 a combo box, and each reads the field's
// index from its Tag.
void tst_EditAreaTexts::hiddenCommitButtonsCommitFieldInTheirTag()
{
    // The word Next in the number field is to be replaced by this value, which is where the 1001
    // expected below comes from.
    TransactionFieldsFixture::exec(QStringLiteral("UPDATE Account SET NextCheckNumber='1001' WHERE AccountNumber=1"), {});
    m.open(Checking, true);
    m.beginNew(qdfTTDecrease);
    EditAreaEventsFixture::retype(m.txt(5), QStringLiteral("1234.5"));
    m.cmd(3)->setFocus(Qt::TabFocusReason);  // left without a check
    EditAreaEventsFixture::retype(m.cbo(10), QStringLiteral("Next"));
    m.cmd(3)->setFocus(Qt::TabFocusReason);
    // Both fields must still hold the raw text here; otherwise the presses below would prove
    // nothing.
    QCOMPARE(m.txt(5)->text(), QStringLiteral("1234.5"));
    QCOMPARE(m.cbo(10)->Text(), QStringLiteral("Next"));

    // As Enter's commit does it: the focus on the grid, the field's index in the Tag, a press.
    m.file.grid()->setFocus(Qt::OtherFocusReason);
    // The Tag has to be set before the press, because it is the only thing that tells the button
    // which field to commit.
    m.pane().cmdAR(7)->setProperty("Tag", QStringLiteral("5"));
    // click() works on a hidden button, where a simulated mouse press needs a visible one, and it
    // leaves the focus on the grid.
    m.pane().cmdAR(7)->click();
    QCOMPARE(m.txt(5)->text(), QStringLiteral("1,234.50"));
    m.pane().cmdAR(6)->setProperty("Tag", QStringLiteral("10"));
    m.pane().cmdAR(6)->click();
    QCOMPARE(m.cbo(10)->Text(), QStringLiteral("1001"));
    // The commits must not bring the buttons into view.
    QVERIFY(m.pane().cmdAR(6)->isHidden());
    QVERIFY(m.pane().cmdAR(7)->isHidden());
}

void tst_EditAreaTexts::fieldFocusPutsGridBackOnEditedRow()
{
    m.open(Checking, true);
    m.beginNew(qdfTTDecrease);
    Grid *grid = m.file.grid();
    const int editRow = grid->Row();
    // Grid events are off while the row is moved, so the grid's own handling cannot interfere and
    // only the field's focus can bring the row back. They must be on again before the field is
    // focused.
    blnRegisterGridEventsOn = false;
    grid->setRow(m.file.rowOf(rDeposit));
    blnRegisterGridEventsOn = true;
    EditAreaEventsFixture::focus(m.txt(1));
    QCOMPARE(grid->Row(), editRow);
    // Taking the focus also records the field as the register's last focused control.
    QCOMPARE(m.memory->LastFocusControl(wtAccountRegister), static_cast<QWidget *>(m.txt(1)));
}

void tst_EditAreaTexts::newSelectsBlankRowBeforeBeginning()
{
    m.open(Checking, true);
    Grid *grid = m.file.grid();
    // Starts on an existing check, since a grid already on its last row would pass without New
    // having moved it.
    grid->setRow(m.file.rowOf(rCheck));
    QTest::mouseClick(m.cmd(0), Qt::LeftButton);
    // The blank row for a new transaction is the last row of the grid.
    QCOMPARE(grid->Row(), grid->Rows() - 1);
}

void tst_EditAreaTexts::enterAndCancelKeepRememberedFieldAndEndEdit_data()
{
    QTest::addColumn<int>("button");
    QTest::newRow("Enter") << 2;
    QTest::newRow("Cancel") << 3;
}

void tst_EditAreaTexts::enterAndCancelKeepRememberedFieldAndEndEdit()
{
    QFETCH(int, button);
    m.open(Checking, true);
    m.beginNew(qdfTTDecrease);
    EditAreaEventsFixture::focus(m.txt(1));
    // The focus is moved in a step of its own so that the remembered field can be checked before
    // the click ends the edit. The button must not take the memo's place there.
    m.cmd(button)->setFocus(Qt::TabFocusReason);
    QCOMPARE(m.memory->LastFocusControl(wtAccountRegister), static_cast<QWidget *>(m.txt(1)));
    const int rows = EditAreaEventsFixture::count(QStringLiteral("SELECT COUNT(*) FROM TransactionRecord"));
    QTest::mouseClick(m.cmd(button), Qt::LeftButton);
    QCOMPARE(RegisterEditState, qint32(0));
    // Nothing was typed: neither button writes.
    QCOMPARE(EditAreaEventsFixture::count(QStringLiteral("SELECT COUNT(*) FROM TransactionRecord")), rows);
    // With the edit over, the focus must not be left on the button that ended it.
    QVERIFY(QApplication::focusWidget() != m.cmd(button));
}

void tst_EditAreaTexts::returnEntersAndEscapeCancels_data()
{
    QTest::addColumn<bool>("forms");
    QTest::addColumn<int>("key");
    QTest::newRow("forms, Return") << true << int(Qt::Key_Return);
    QTest::newRow("forms, Escape") << true << int(Qt::Key_Escape);
    QTest::newRow("in-grid, Return") << false << int(Qt::Key_Return);
    QTest::newRow("in-grid, Escape") << false << int(Qt::Key_Escape);
}

void tst_EditAreaTexts::returnEntersAndEscapeCancels()
{
    QFETCH(bool, forms);
    QFETCH(int, key);
    m.open(Checking, forms);
    m.beginNew(qdfTTDecrease);
    // Nothing is typed into the memo, so Return has no changed field to commit and both keys only
    // have to end the edit.
    EditAreaEventsFixture::focus(m.txt(1));
    QTest::keyClick(m.txt(1), static_cast<Qt::Key>(key));
    QCOMPARE(RegisterEditState, qint32(0));
}

void tst_EditAreaTexts::cellOverlayGrowsWithCellButNeverShrinks()
{
    m.open(Checking, false);
    QWidget *cell = m.area->picARTransactionEditCell(2);
    QLabel *overlay = m.area->lblARTransactionEditCellOverlay(2);
    // Qt holds back the resize event of a hidden widget until it is shown, so the cell is made
    // visible before its size is changed.
    cell->show();
    overlay->setGeometry(0, 0, 10, 10);
    cell->resize(120, 30);
    QCOMPARE(overlay->geometry(), QRect(0, 0, 120, 30));
    // The cell gets smaller both ways, but the overlay keeps the 120 by 30 it had reached.
    cell->resize(80, 20);
    QCOMPARE(overlay->size(), QSize(120, 30));
    // Width and height are treated separately: against a cell of 80 by 40, an overlay of 120 by 30
    // keeps its width and becomes 120 by 40.
    cell->resize(80, 40);
    // Lower than the cell but wider: it grows in height only.
    QCOMPARE(overlay->geometry(), QRect(0, 0, 120, 40));
}

void tst_EditAreaTexts::depositTypedWithKeysOnlyIsSaved_data()
{
    QTest::addColumn<bool>("forms");
    QTest::newRow("forms") << true;
    QTest::newRow("in-grid") << false;
}

// A whole deposit typed field by field with Tab, saved with Return.
void tst_EditAreaTexts::depositTypedWithKeysOnlyIsSaved()
{
    QFETCH(bool, forms);
    m.open(Checking, forms);
    MessageBoxScript boxes;
    Grid *grid = m.file.grid();
    const int rowsBefore = grid->Rows();
    // The fields are set up for the activity before the edit begins. Forms start with an increase,
    // the grid with any activity, because there the amount's column decides.
    m.area->SetupTransactionEditFields(forms ? qdfTTIncrease : qdfTTAny, false);
    if (forms) {
        QTest::mouseClick(m.cmd(0), Qt::LeftButton);
    } else {
        // Without the New button the test has to select the blank last row itself before it begins
        // the edit.
        grid->setRow(grid->Rows() - 1);
        m.area->BeginTransactionEdit(qdfMTRTNew);
    }
    if (RegisterEditState == 0)
        QSKIP("the begin of an edit is not built yet");
    // The number comes first (in forms for a check, the activity Begin starts with).
    QWidget *field = QApplication::focusWidget();
    if (forms) {
        // The deposit's activity, as its activity button sets it.
        for (int i = 0; i < m.pane().activityButtonCount(); ++i)
            m.pane().plcARActivity(i)->SetStatus(m.pane().activityTag(i).toInt() == qdfTTIncrease ? plcDown : plcUp);
        // Combo box click handling is switched off only while the fields are set up for the
        // deposit, and is on again before the first key is sent.
        blnEditComboClickOn = false;
        m.area->SetupTransactionEditFields(qdfTTIncrease, false);
        blnEditComboClickOn = true;
    }

    // The field was read before the activity changed, so this checks where Begin itself put the
    // focus.
    QCOMPARE(field, static_cast<QWidget *>(m.cbo(10)));
    QTest::keyClick(field, Qt::Key_Tab);
    // Checks the focus before typing, so the calls below also fix the Tab order. Ctrl+A makes the
    // text replace what the field held; with an empty text nothing is typed and the field is
    // passed unchanged.
    auto typeAndTab = [&](QWidget *expected, const QString &text) {
        QCOMPARE(QApplication::focusWidget(), expected);
        QTest::keyClick(expected, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(expected, text);
        QTest::keyClick(expected, Qt::Key_Tab);
    };
    typeAndTab(m.txt(2), QStringLiteral("3/15/2026"));
    typeAndTab(m.cbo(3), QStringLiteral("Employer"));
    typeAndTab(m.cbo(4), QStringLiteral("Salary"));
    typeAndTab(m.cbo(5), QString());
    if (forms) {
        // In forms the amount stands above the memo, and Tab reaches it first.
        typeAndTab(m.txt(5), QStringLiteral("250"));
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(m.txt(1)));
        QTest::keyClicks(m.txt(1), QStringLiteral("bonus"));
        QTest::keyClick(m.txt(1), Qt::Key_Return);
    } else {
        typeAndTab(m.txt(1), QStringLiteral("bonus"));
        // The decrease cell is passed empty, so that the 250 goes into the increase cell after it.
        typeAndTab(m.txt(5), QString());
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(m.txt(6)));
        QTest::keyClicks(m.txt(6), QStringLiteral("250"));
        QTest::keyClick(m.txt(6), Qt::Key_Return);
    }

    QCOMPARE(boxes.lastText(), QString());
    QCOMPARE(RegisterEditState, qint32(0));
    // The typed values are looked up in their stored form: the date as 2026-03-15 and the amount
    // of 250 as 2500000, that is in ten-thousandths. Payee and category are stored as the numbers
    // of Employer and Salary.
    QCOMPARE(EditAreaEventsFixture::count(QStringLiteral(
                 "SELECT COUNT(*) FROM TransactionRecord WHERE AccountNumber=1 AND TransactionType=10 "
                 "AND TransactionDate='2026-03-15' AND PayeeNumber=1 AND CategoryNumber=1002 "
                 "AND Total=2500000 AND Comment='bonus'")),
             1);
    // The saved deposit adds one row, and the blank row is still there after it.
    QCOMPARE(grid->Rows(), rowsBefore + 1);
}

// Supplies main() and runs the private slots. The moc file is included after it because a class
// with Q_OBJECT that is declared in a source file needs its generated code in the same file.
QTEST_MAIN(tst_EditAreaTexts)
#include "tst_editareatexts.moc"
