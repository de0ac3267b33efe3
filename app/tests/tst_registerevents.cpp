// The register pane's events driven with real clicks and keys offscreen: double-clicks begin
// edits, leaving the edited row enters or cancels it (on the edited transaction, never the one
// clicked) or keeps it when Enter refuses, the activity buttons, the right-click menu, the side
// buttons with their dialogs through the seam, and dragging.
#include "registerfixture.h"

#include "register/editarea.h"
#include "shell/editmenu.h"
#include "shell/focusmemory.h"
#include "register/registerevents.h"

#include "plcmdbtnconstants.h"
#include "ui/changedflag.h"
#include "ui/menuitem.h"
#include "ui/menumodel.h"
#include "ui/messageboxscript.h"
#include "ui/modaldialogs.h"
#include "variant/cwlerror.h"

#include "ui/picklist.h"

#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QTest>

using namespace RegisterFile;

namespace {

// Sends mouse and key events to a register pane and checks how its event handler treats an open
// edit, the selection, the menus, the dialogs and the focus. init connects RegisterPaneEvents to a
// real pane and edit area, but with services that record popups and window switches instead of
// carrying them out. Tests either run the real edit or put in a fake end that notes its arguments
// and the current row. The edit state lives in globals such as RegisterEditState and lngEditRow,
// so init and cleanup both reset it.
struct EndCall {
    bool blnCancel;
    bool blnSave;
    qint32 lngRecordNumber;
    qint32 currentRowData;   // what the grid's current row held when the end ran
};

}  // namespace

// An edit is open while RegisterEditState is not 0. Tests that need typed values begin one with
// doubleClick; those that only look at the decisions around it set the globals through pretendEdit
// and replace the operations through fakeEnd.
class tst_RegisterEvents : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void doubleClickBeginsNewOnBlankRowAndEditOnTransactionRow();
    void clickingAnotherRowEntersEditedTransactionNotClickedOne();
    void clickedRowFoundAgainWhenSaveMovesEditedRow();
    void leavingRowEntersOrCancelsByActivity_data();
    void leavingRowEntersOrCancelsByActivity();
    void refusedEnterKeepsEditAndItsRow();
    void refusedRealEnterKeepsEditAndItsRow();
    void activityButtonBeginsNewOnBlankRow();
    void activityButtonEntersPendingEditFirst_data();
    void activityButtonEntersPendingEditFirst();
    void heldDownActivityButtonDoesNotRestartEdit();
    void rightClickSelectsRowAndPopsEditMenu();
    void rightClickOnHeaderShowsNoMenu();
    void rightClickDuringEditKeepsEditedRow();
    void rightClickOnEditFrameAndCellPopsMenu();
    void balanceAdjustmentTakenOverAsNewRow();
    void cancelledDialogsLeaveRegister_data();
    void cancelledDialogsLeaveRegister();
    void unpluggedDialogsAreRefusedWithMessage();
    void splitSharesReloadsRowsAfterSavingPosition();
    void engineErrorInButtonIsShownNotThrown();
    void goButtonsSwitchWindow();
    void hiddenButtonLaysPaneOut();
    void releasingPaneButtonGivesFocusBack();
    void dragSelectsOneWholeRowAtATime();
    void dragDuringEditKeepsEditedRow();

private:
    Grid *grid() const { return m_file.grid(); }
    RegisterPane &pane() const { return *m_file.pane; }
    void open(Account account)
    {
        m_file.openWithEditArea(*m_area, account, true);
    }
    // cellRect is in the grid's coordinates, but mouse events go to the viewport, which starts
    // below the title row, so the point is mapped from one to the other.
    QPoint at(int row, int col = 1) const
    {
        return grid()->viewport()->mapFrom(grid(), grid()->cellRect(row, col).center());
    }
    void click(int row, Qt::MouseButton button = Qt::LeftButton)
    {
        QTest::mouseClick(grid()->viewport(), button, {}, at(row));
    }
    // A real double-click arrives as a plain click first, so the row is selected before the second
    // press begins the edit.
    void doubleClick(int row)
    {
        click(row);
        QTest::mouseDClick(grid()->viewport(), Qt::LeftButton, {}, at(row));
    }
    // Sends the move straight to the widget under the point, since a synthetic event isn't routed
    // by position. A point above the viewport's top edge goes to the header instead, with its own
    // mapping.
    void moveWithLeftHeld(const QPoint &gridPoint)
    {
        QWidget *target = grid()->viewport();
        QPoint local = target->mapFrom(grid(), gridPoint);
        if (gridPoint.y() < grid()->viewport()->y()) {  // over the title row
            target = grid()->horizontalHeader()->viewport();
            local = target->mapFrom(grid(), gridPoint);
        }
        // No button changes in a move, so the first button argument is NoButton; the second says
        // that the left button is being held, which makes this a drag.
        QMouseEvent move(QEvent::MouseMove, local, target->mapToGlobal(local), Qt::NoButton, Qt::LeftButton, {});
        QApplication::sendEvent(target, &move);
    }
    // An edit left open as the begin leaves it, without going through the begin.
    void pretendEdit(qint32 state, int row, qint32 activity, bool hasItem = false)
    {
        // The row is set before the state, so this move can't be taken for leaving an edited row.
        grid()->setRow(row);
        RegisterEditState = state;
        lngEditRow = row;
        lngEditActivity = activity;
        blnEditHasAccountItem = hasItem;
    }
    // Ends recorded and acted out: refusing keeps the edit, otherwise the state drops to 0.
    void fakeEnd(bool refuse)
    {
        RegisterPaneEvents::EditOperations ops;
        ops.endTransactionEdit = [this, refuse](bool cancel, bool save, qint32 number) {
            // Noted before the state changes, with the grid's row at this moment. That row tells
            // whether the handler went back to the edited transaction before ending it.
            m_ends.push_back({cancel, save, number, grid()->RowData(grid()->Row())});
            // The end returns nothing, so the state alone tells the handler what happened: still
            // set means the edit was refused, 0 means it is over.
            if (!refuse)
                RegisterEditState = 0;
        };
        ops.beginTransactionEdit = [this](qint32 type) { m_begins.push_back(type); };
        m_events->setEditOperations(ops);
    }
    // Observes the real end: the record it works on is the grid's current row when it starts.
    void observeRealEnd()
    {
        // Only the end is replaced. beginTransactionEdit stays empty, and a double-click still
        // begins the real edit.
        RegisterPaneEvents::EditOperations ops;
        ops.endTransactionEdit = [this](bool cancel, bool save, qint32 number) {
            m_ends.push_back({cancel, save, number, grid()->RowData(grid()->Row())});
            m_area->EndTransactionEdit(cancel, save, number);
        };
        m_events->setEditOperations(ops);
    }
    // Reads the memo from the data file, not from the grid, so it shows what was really saved. A
    // null field gives an empty string.
    QString comment(Row row) const
    {
        const Variant text = RegisterFixture::seekTransaction(m_file.rows.at(row)).Fields(QStringLiteral("Comment"));
        return text.isNull() ? QString() : text.toString();
    }
    qint32 selectedRecord() const { return grid()->RowData(grid()->Row()); }

    RegisterFixture m_file;
    // No box may wait for a person; a test that expects one keeps a script of its own.
    std::unique_ptr<MessageBoxScript> m_boxes;
    std::unique_ptr<QWidget> m_window;
    MenuModel *m_menus = nullptr;
    QMenu *m_mnuEdit = nullptr;
    std::unique_ptr<EditMenuBuilder> m_builder;
    std::unique_ptr<FocusMemory> m_focus;
    TransactionEditArea *m_area = nullptr;       // owned by the pane's box
    RegisterPaneEvents *m_events = nullptr;      // owned by the pane's box
    std::vector<EndCall> m_ends;
    std::vector<qint32> m_begins;
    QList<std::pair<qint32, QVariant>> m_gotos;
    int m_restores = 0;
    int m_savedPositions = 0;
    // Each popup: the menu, whether Cut showed (the menu-bar form) and the selected row meanwhile.
    struct Popup {
        QMenu *menu;
        bool cutVisible;
        int row;
    };
    QList<Popup> m_popups;
    // The popup flag of each rebuild of the register's Edit menu, in the order they ran: true for
    // the popup form, false for the menu bar's.
    QList<bool> m_menuRebuilds;
};

void tst_RegisterEvents::init()
{
    m_file.setUp();
    m_boxes = std::make_unique<MessageBoxScript>();
    m_window = std::make_unique<QWidget>();
    m_menus = new MenuModel(m_window.get());
    m_mnuEdit = CreateEditMenu(*m_menus, m_window.get());
    LoadFlagMenus(*m_menus, Qdf());
    m_builder = std::make_unique<EditMenuBuilder>(*m_menus);
    // The pane's own menu rule is replaced by one that only notes which form was asked for; the
    // common items are still handled by the builder.
    m_builder->setPaneRule(wtAccountRegister, [this](MenuModel &, bool popup) { m_menuRebuilds.append(popup); });
    m_focus = std::make_unique<FocusMemory>();
    m_focus->setPane(wtAccountRegister, m_file.pane.get());

    m_area = new TransactionEditArea(pane());
    m_area->menus = m_menus;
    m_area->focusMemory = m_focus.get();
    RegisterPaneEvents::Services services;
    services.updateEditMenu = [this](bool popup) { m_builder->UpdateEditMenu(wtAccountRegister, popup); };
    services.editMenu = [this] { return m_mnuEdit; };
    services.popupMenu = [this](QMenu *menu, const QPoint &) {
        // Nothing is really shown, since an open menu would wait for a choice. Cut's visibility
        // has to be read here, because the menu is back in its menu-bar form once the click is
        // over.
        m_popups.append({menu, m_menus->item(QStringLiteral("mnuWDE"), 1)->Visible(), grid()->Row()});
    };
    // Window switches are only noted, so the register stays the current pane after a go button.
    services.gotoWindow = [this](qint32 window, const Variant &para) { m_gotos.append({window, para.toLong()}); };
    services.restoreWindowFocus = [this] {
        ++m_restores;
        // Besides being counted, the focus really is put back, which
        // releasingPaneButtonGivesFocusBack checks on the focus widget.
        m_focus->RestoreWindowFocus(wtAccountRegister);
    };
    services.saveAccountPosition = [this] { ++m_savedPositions; };
    services.focusMemory = m_focus.get();
    services.owner = m_file.box.get();
    // Comes after the edit area, the menus and the focus memory, because the handler and its
    // services refer to all of them.
    m_events = new RegisterPaneEvents(pane(), *m_area, std::move(services));

    RegisterEditState = 0;
    blnRegisterGridEventsOn = true;
    blnEditComboClickOn = true;
    // These flags are globals shared by all the tests, so they are set to their idle values before
    // an account is opened.
    blnEditComboValidated.fill(true);
    m_file.box->activateWindow();
    // Focus events and the focus widget depend on an active window, so the test waits for it
    // before it opens the register.
    QVERIFY(QTest::qWaitForWindowActive(m_file.box.get()));
    open(Checking);
}

void tst_RegisterEvents::cleanup()
{
    // Dropped first, so that taking the pane apart can't look like leaving an edited row.
    RegisterEditState = 0;
    blnRegisterGridEventsOn = true;
    m_ends.clear();
    m_begins.clear();
    m_gotos.clear();
    m_popups.clear();
    m_menuRebuilds.clear();
    m_restores = 0;
    m_savedPositions = 0;
    m_focus.reset();
    // The builder works on the menu model made for m_window, so it goes before that window does.
    m_builder.reset();
    m_window.reset();
    m_file.tearDown();
    // Goes last, so a message box raised while the fixture is taken down still finds a script.
    m_boxes.reset();
}

// ---------------------------------------------------------------- double-click and leaving a row

void tst_RegisterEvents::doubleClickBeginsNewOnBlankRowAndEditOnTransactionRow()
{
    // The last row is the blank one for new transactions. A double-click there gives qdfMTRTNew,
    // on a row with a transaction qdfMTRTEdit.
    const int blank = grid()->Rows() - 1;
    doubleClick(blank);
    QCOMPARE(RegisterEditState, qint32(qdfMTRTNew));
    QCOMPARE(lngEditRow, blank);

    // Cancels the new transaction, so the second double-click starts with no edit open and doesn't
    // have to settle one first.
    m_area->EndTransactionEdit(true, true, 0);
    QCOMPARE(RegisterEditState, 0);
    const int check = m_file.rowOf(rCheck);
    doubleClick(check);
    QCOMPARE(RegisterEditState, qint32(qdfMTRTEdit));
    QCOMPARE(lngEditRow, check);
    QCOMPARE(selectedRecord(), m_file.rows.at(rCheck));
}

void tst_RegisterEvents::clickingAnotherRowEntersEditedTransactionNotClickedOne()
{
    observeRealEnd();
    doubleClick(m_file.rowOf(rDeposit));
    QCOMPARE(RegisterEditState, qint32(qdfMTRTEdit));
    QLineEdit *memo = pane().txtARTE(1);
    memo->setFocus(Qt::TabFocusReason);
    memo->selectAll();
    // The selected text is replaced by typing, which makes a real change for the save to write.
    QTest::keyClicks(memo, QStringLiteral("march pay"));

    click(m_file.rowOf(rCheck));

    QCOMPARE(m_boxes->asked().size(), 0);
    QCOMPARE(RegisterEditState, 0);
    QCOMPARE(int(m_ends.size()), 1);
    QCOMPARE(m_ends[0].blnCancel, false);
    // The click was on the check, yet the end must run with the deposit as the current row.
    // Otherwise the typed values would go to the wrong transaction.
    QCOMPARE(m_ends[0].currentRowData, m_file.rows.at(rDeposit));
    QCOMPARE(comment(rDeposit), QStringLiteral("march pay"));
    // The check keeps its own memo, so nothing of the edit has reached the row clicked.
    QCOMPARE(comment(rCheck), QStringLiteral("weekly"));
    // The selection goes on to the row clicked, found by its transaction.
    QCOMPARE(selectedRecord(), m_file.rows.at(rCheck));
}

void tst_RegisterEvents::clickedRowFoundAgainWhenSaveMovesEditedRow()
{
    observeRealEnd();
    const int deposit = m_file.rowOf(rDeposit);
    const int check = m_file.rowOf(rCheck);
    // The test needs the deposit above the check at first, since only then does the later date
    // move one past the other.
    QVERIFY(deposit < check);
    doubleClick(deposit);
    QCOMPARE(RegisterEditState, qint32(qdfMTRTEdit));
    // A later date sorts the deposit below the check once it is saved.
    QLineEdit *date = pane().txtARTE(2);
    date->setFocus(Qt::TabFocusReason);
    date->selectAll();
    QTest::keyClicks(date, QStringLiteral("3/4/2026"));

    click(check);

    QCOMPARE(m_boxes->asked().size(), 0);
    QCOMPARE(RegisterEditState, 0);
    QVERIFY(m_file.rowOf(rDeposit) > m_file.rowOf(rCheck));
    // The save changes the order of the rows, so the row number clicked no longer belongs to the
    // check. The selection has to follow the record number instead.
    QCOMPARE(selectedRecord(), m_file.rows.at(rCheck));
    QCOMPARE(grid()->RowSel(), grid()->Row());
}

void tst_RegisterEvents::leavingRowEntersOrCancelsByActivity_data()
{
    QTest::addColumn<int>("account");
    QTest::addColumn<qint32>("activity");
    QTest::addColumn<bool>("hasItem");
    QTest::addColumn<bool>("cancels");
    // Leaving cancels when there is too little to save: with activity 255, or for a buy that has
    // no investment. Other income is entered even without an investment.
    QTest::newRow("fund, no activity") << int(Checking) << qint32(255) << false << true;
    QTest::newRow("fund, decrease") << int(Checking) << qint32(qdfTTDecrease) << false << false;
    QTest::newRow("investment, buy without investment") << int(Brokerage) << qint32(qdfTTBuy) << false << true;
    QTest::newRow("investment, buy with investment") << int(Brokerage) << qint32(qdfTTBuy) << true << false;
    QTest::newRow("investment, other income without investment")
        << int(Brokerage) << qint32(qdfTTOtherIncome) << false << false;
}

void tst_RegisterEvents::leavingRowEntersOrCancelsByActivity()
{
    QFETCH(int, account);
    QFETCH(qint32, activity);
    QFETCH(bool, hasItem);
    QFETCH(bool, cancels);
    open(Account(account));
    fakeEnd(false);
    const int blank = grid()->Rows() - 1;
    // The edit is a new one on the blank row, with the globals set as the data row asks; the click
    // on the first data row then leaves it.
    pretendEdit(qdfMTRTNew, blank, activity, hasItem);
    const int first = grid()->FixedRows();
    const qint32 firstRecord = grid()->RowData(first);

    click(first);

    QCOMPARE(int(m_ends.size()), 1);
    QCOMPARE(m_ends[0].blnCancel, cancels);
    QCOMPARE(m_ends[0].blnSave, true);
    // Leaving a row passes 0 as the record number and true for save, even in the cases that
    // cancel.
    QCOMPARE(m_ends[0].lngRecordNumber, 0);
    QCOMPARE(grid()->Row(), first);
    // The fake end writes nothing, so the rows keep their places and the selection ends on the row
    // clicked.
    QCOMPARE(selectedRecord(), firstRecord);
}

void tst_RegisterEvents::refusedEnterKeepsEditAndItsRow()
{
    fakeEnd(true);
    const int check = m_file.rowOf(rCheck);
    pretendEdit(qdfMTRTEdit, check, qdfTTDecrease);

    click(m_file.rowOf(rDeposit));
    QCOMPARE(RegisterEditState, qint32(qdfMTRTEdit));
    // After a refusal the grid must return to the edited row, or the open fields would stand over
    // another transaction. RowSel has to return too, or a range would stay selected.
    QCOMPARE(grid()->Row(), check);
    QCOMPARE(grid()->RowSel(), check);

    // Keys leave the row the same way.
    grid()->setFocus();
    QTest::keyClick(grid(), Qt::Key_Down);
    QCOMPARE(grid()->Row(), check);
    // The first end came from the click and the second from the Down key. Both must have run with
    // the check as the current row.
    QCOMPARE(int(m_ends.size()), 2);
    for (const EndCall &end : m_ends)
        QCOMPARE(end.currentRowData, m_file.rows.at(rCheck));
}

void tst_RegisterEvents::refusedRealEnterKeepsEditAndItsRow()
{
    // A script of its own, because the refusal shows a message that init's script isn't meant to
    // see.
    MessageBoxScript boxes;
    const int check = m_file.rowOf(rCheck);
    doubleClick(check);
    QCOMPARE(RegisterEditState, qint32(qdfMTRTEdit));
    // A number longer than the file keeps is refused by the save.
    PickList *number = pane().cboARTE(10);
    number->setFocus(Qt::TabFocusReason);
    number->selectAllText();
    // Twelve characters, which the save turns down with the message checked below.
    QTest::keyClicks(number, QStringLiteral("123456789012"));

    click(m_file.rowOf(rDeposit));

    QCOMPARE(RegisterEditState, qint32(qdfMTRTEdit));
    QCOMPARE(grid()->Row(), check);
    QVERIFY2(boxes.lastText().startsWith(QStringLiteral("The number can have at most ")), qPrintable(boxes.lastText()));
    // The file still holds the old number, so the refused save left the transaction as it was.
    QCOMPARE(RegisterFixture::seekTransaction(m_file.rows.at(rCheck)).Fields(QStringLiteral("TransactionNumber")).toString(),
             QStringLiteral("101"));
}

// ---------------------------------------------------------------- activity buttons

void tst_RegisterEvents::activityButtonBeginsNewOnBlankRow()
{
    // Starts on a transaction, so the button itself has to move the selection to the blank row.
    grid()->setRow(m_file.rowOf(rCheck));
    QTest::mousePress(pane().plcARActivity(1), Qt::LeftButton);
    QTest::mouseRelease(pane().plcARActivity(1), Qt::LeftButton);

    QCOMPARE(RegisterEditState, qint32(qdfMTRTNew));
    QCOMPARE(grid()->Row(), grid()->Rows() - 1);
    QCOMPARE(lngEditRow, grid()->Rows() - 1);
    // The buttons work as a group: the one pressed stays down and the others are up.
    for (int i = 0; i < pane().activityButtonCount(); ++i)
        QCOMPARE(pane().plcARActivity(i)->Status(), qint32(i == 1 ? plcDown : plcUp));
    QCOMPARE(lngEditActivity, pane().activityTag(1).toInt());
}

void tst_RegisterEvents::activityButtonEntersPendingEditFirst_data()
{
    QTest::addColumn<bool>("refuse");
    QTest::addColumn<bool>("accessKey");
    QTest::newRow("entered, mouse") << false << false;
    QTest::newRow("entered, access key") << false << true;
    QTest::newRow("refused") << true << false;
}

void tst_RegisterEvents::activityButtonEntersPendingEditFirst()
{
    QFETCH(bool, refuse);
    QFETCH(bool, accessKey);
    fakeEnd(refuse);
    const int check = m_file.rowOf(rCheck);
    pretendEdit(qdfMTRTEdit, check, qdfTTDecrease);
    // pretendEdit doesn't touch the buttons, so the one for the pending edit is put down by hand
    // to see whether it is released.
    pane().plcARActivity(0)->SetStatus(plcDown);

    // The access key calls the handler directly. The mouse case sends only the press, so the
    // checks below show what happens before the button is let go.
    if (accessKey)
        m_events->plcARActivity_AccessKeyPress(2);
    else
        QTest::mousePress(pane().plcARActivity(2), Qt::LeftButton);

    QCOMPARE(int(m_ends.size()), 1);
    QCOMPARE(m_ends[0].blnCancel, false);
    QCOMPARE(m_ends[0].blnSave, true);
    QCOMPARE(m_ends[0].currentRowData, m_file.rows.at(rCheck));
    // After a refusal nothing may move on: no new edit begins, the row and both buttons stay as
    // they were, and the focus isn't given back. Otherwise the new transaction begins on the blank
    // row with button 2 down.
    if (refuse) {
        QVERIFY(m_begins.empty());
        QCOMPARE(grid()->Row(), check);
        QCOMPARE(pane().plcARActivity(0)->Status(), qint32(plcDown));
        QCOMPARE(pane().plcARActivity(2)->Status(), qint32(plcUp));
        QCOMPARE(m_restores, 0);
    } else {
        QCOMPARE(m_begins, std::vector<qint32>{qdfMTRTNew});
        QCOMPARE(grid()->Row(), grid()->Rows() - 1);
        QCOMPARE(pane().plcARActivity(0)->Status(), qint32(plcUp));
        QCOMPARE(pane().plcARActivity(2)->Status(), qint32(plcDown));
        QCOMPARE(m_restores, 1);
    }
    // Completes the press sent above, after the checks, so that what the release does isn't
    // counted in them.
    if (!accessKey)
        QTest::mouseRelease(pane().plcARActivity(2), Qt::LeftButton);
}

void tst_RegisterEvents::heldDownActivityButtonDoesNotRestartEdit()
{
    fakeEnd(false);
    const int blank = grid()->Rows() - 1;
    pretendEdit(qdfMTRTNew, blank, pane().activityTag(2).toInt());
    // The button is down and its tag matches the activity being edited, so pressing it asks for
    // what is already open.
    pane().plcARActivity(2)->SetStatus(plcDown);

    QTest::mousePress(pane().plcARActivity(2), Qt::LeftButton);
    QTest::mouseRelease(pane().plcARActivity(2), Qt::LeftButton);
    QVERIFY(m_ends.empty());
    QVERIFY(m_begins.empty());
    QCOMPARE(RegisterEditState, qint32(qdfMTRTNew));
    // Press and release together give the focus back just once.
    QCOMPARE(m_restores, 1);

    // Any other mouse button only gives the focus back.
    QTest::mousePress(pane().plcARActivity(3), Qt::RightButton);
    QTest::mouseRelease(pane().plcARActivity(3), Qt::RightButton);
    QVERIFY(m_ends.empty());
    QCOMPARE(pane().plcARActivity(3)->Status(), qint32(plcUp));
    QCOMPARE(m_restores, 2);
}

// ---------------------------------------------------------------- right-click menus

void tst_RegisterEvents::rightClickSelectsRowAndPopsEditMenu()
{
    // The blank row must offer the menu as well as a row with a transaction. The records are
    // cleared in each pass so that each click is judged alone.
    for (int row : {m_file.rowOf(rDeposit), grid()->Rows() - 1}) {
        m_popups.clear();
        m_menuRebuilds.clear();
        click(row, Qt::RightButton);
        QCOMPARE(grid()->Row(), row);
        QCOMPARE(grid()->RowSel(), row);
        QCOMPARE(m_popups.size(), 1);
        QCOMPARE(m_popups[0].menu, m_mnuEdit);
        QCOMPARE(m_popups[0].row, row);
        QCOMPARE(m_popups[0].cutVisible, false);  // the popup form
        // Shown for the row, built as the popup, then back to the menu bar's.
        QCOMPARE(m_menuRebuilds.mid(m_menuRebuilds.size() - 2), (QList<bool>{true, false}));
        // Cut was hidden for the popup only. Left that way, it would be missing from the menu bar
        // afterwards.
        QCOMPARE(m_menus->item(QStringLiteral("mnuWDE"), 1)->Visible(), true);
    }
}

void tst_RegisterEvents::rightClickOnHeaderShowsNoMenu()
{
    const int selected = grid()->Row();
    QWidget *header = grid()->horizontalHeader()->viewport();
    // Row 0 is the title row. Its cell is mapped to the header's viewport, which is the widget
    // that gets the click.
    const QPoint point = header->mapFrom(grid(), grid()->cellRect(0, 1).center());
    QTest::mouseClick(header, Qt::RightButton, {}, point);
    QCOMPARE(m_popups.size(), 0);
    QCOMPARE(grid()->Row(), selected);
}

void tst_RegisterEvents::rightClickDuringEditKeepsEditedRow()
{
    fakeEnd(false);
    const int check = m_file.rowOf(rCheck);
    pretendEdit(qdfMTRTEdit, check, qdfTTDecrease);

    click(m_file.rowOf(rDeposit), Qt::RightButton);

    QCOMPARE(m_popups.size(), 1);
    QCOMPARE(m_popups[0].row, check);
    QCOMPARE(grid()->Row(), check);
    // Unlike a left click, a right click on another row doesn't leave the edit: no end runs, and
    // the menu appears for the edited row.
    QVERIFY(m_ends.empty());
    QCOMPARE(RegisterEditState, qint32(qdfMTRTEdit));
}

void tst_RegisterEvents::rightClickOnEditFrameAndCellPopsMenu()
{
    const int selected = grid()->Row();
    QWidget *frame = pane().fraAR(0);
    QTest::mouseClick(frame, Qt::LeftButton, {}, QPoint(3, 3));
    // A left click on the frame must not bring up the menu; only the right button does.
    QCOMPARE(m_popups.size(), 0);
    QTest::mouseClick(frame, Qt::RightButton, {}, QPoint(3, 3));
    QCOMPARE(m_popups.size(), 1);

    QLabel *overlay = m_area->lblARTransactionEditCellOverlay(2);
    // No edit is open here, so the cell and its overlay are given a size and shown by hand for the
    // click at (2, 2) to land on them.
    overlay->resize(40, 20);
    m_area->picARTransactionEditCell(2)->show();
    overlay->show();
    QTest::mouseClick(overlay, Qt::RightButton, {}, QPoint(2, 2));
    QCOMPARE(m_popups.size(), 2);
    QCOMPARE(grid()->Row(), selected);
    QCOMPARE(m_popups[1].cutVisible, false);
}

// ---------------------------------------------------------------- side buttons

void tst_RegisterEvents::balanceAdjustmentTakenOverAsNewRow()
{
    const int check = m_file.rowOf(rCheck);
    doubleClick(check);
    QCOMPARE(RegisterEditState, qint32(qdfMTRTEdit));
    QVariantMap asked;
    qint32 adjustment = 0;
    // While this object lives, a request for frmBalance runs the function given here instead of
    // opening a dialog, and the map it returns is taken as the dialog's result.
    ScopedDialog dialog(QStringLiteral("frmBalance"), [&](const QVariantMap &inputs, QWidget *) {
        asked = inputs;
        // The dialog writes the adjustment itself.
        adjustment = RegisterFixture::addTransaction({.type = qdfTTIncrease, .account = Checking,
                                                       .date = QDate(2026, 3, 8), .total = RegisterFixture::money("5")});
        // The transaction is added straight to the file, so the balances have to be worked out
        // again before the register loads it.
        Qdf().CalcBalance(qdfCBTFundReCalcAllTransactionForAllAccount, gdbQdf.get(), Variant::missing(),
                          qdfFTVOTByDate);
        return QVariantMap{{QStringLiteral("Balanced"), true},
                           {QStringLiteral("TransactionRecordNumber"), adjustment}};
    });
    // Counted after the edit has begun and before the button is pressed, so the one row more below
    // can only be the adjustment.
    const int rowsBefore = grid()->Rows();

    QTest::mouseClick(pane().cmdAR(1), Qt::LeftButton);

    QCOMPARE(asked.value(QStringLiteral("AccountNumber")).toInt(), int(Checking));
    QCOMPARE(RegisterEditState, 0);
    QCOMPARE(grid()->Rows(), rowsBefore + 1);
    // The dialog returns the new record number, and the register has to find that row and select
    // it.
    QCOMPARE(selectedRecord(), adjustment);
    QCOMPARE(comment(rCheck), QStringLiteral("weekly"));
}

void tst_RegisterEvents::cancelledDialogsLeaveRegister_data()
{
    QTest::addColumn<int>("button");
    QTest::addColumn<QString>("dialog");
    QTest::addColumn<QString>("result");
    QTest::addColumn<QVariantMap>("inputs");
    QTest::addColumn<bool>("settlesEdit");   // an edit without changes is dropped before the dialog
    // Balance and split shares drop the unchanged edit before their dialog opens, while update
    // price leaves it open, as the last column says.
    QTest::newRow("balance") << 1 << "frmBalance" << "Balanced"
                             << QVariantMap{{"AccountNumber", int(Brokerage)}} << true;
    QTest::newRow("update price") << 2 << "frmUpdatePrice" << "Updated"
                                  << QVariantMap{{"HasDefaultAccountItemNumber", false},
                                                 {"DefaultAccountItemNumber", 0}}
                                  << false;
    QTest::newRow("split shares") << 3 << "frmSplitShares" << "Success"
                                  << QVariantMap{{"HasDefaultAccountItemNumber", false},
                                                 {"DefaultAccountItemNumber", 0}}
                                  << true;
}

void tst_RegisterEvents::cancelledDialogsLeaveRegister()
{
    QFETCH(int, button);
    QFETCH(QString, dialog);
    QFETCH(QString, result);
    QFETCH(QVariantMap, inputs);
    QFETCH(bool, settlesEdit);
    open(Brokerage);
    fakeEnd(false);
    const int row = m_file.rowOf(rSell);
    pretendEdit(qdfMTRTEdit, row, qdfTTSell, true);
    QVariantMap asked;
    ScopedDialog scripted(dialog, [&](const QVariantMap &in, QWidget *) {
        asked = in;
        // The result key differs for each dialog; false under it stands for a dialog that was
        // cancelled.
        return QVariantMap{{result, false}};
    });

    m_events->cmdAR_Click(button);

    // Values are compared as whole numbers, so an expected false matches 0.
    for (auto it = inputs.cbegin(); it != inputs.cend(); ++it)
        QCOMPARE(asked.value(it.key()).toInt(), it.value().toInt());
    if (button != 1)
        QCOMPARE(asked.value(QStringLiteral("BasicAccountType")).toInt(), int(lngCurrBasicAccountType));
    // Even where the edit is dropped, it doesn't go through the end operation, because it holds no
    // changes to enter.
    QVERIFY(m_ends.empty());
    QCOMPARE(RegisterEditState, settlesEdit ? 0 : qint32(qdfMTRTEdit));
    QCOMPARE(grid()->Row(), row);
    // The position is saved only when rows are about to be reloaded;
    // splitSharesReloadsRowsAfterSavingPosition shows the case that does so.
    QCOMPARE(m_savedPositions, 0);
    QCOMPARE(m_restores, 1);
}

void tst_RegisterEvents::unpluggedDialogsAreRefusedWithMessage()
{
    open(Brokerage);
    const int rowsBefore = grid()->Rows();
    for (int button : {1, 2, 3}) {
        // No ScopedDialog is in place here, so each button has to answer with a message. A new
        // script in each pass makes the count one for each button.
        MessageBoxScript boxes;
        m_events->cmdAR_Click(button);
        QCOMPARE(boxes.asked().size(), 1);
        QCOMPARE(RegisterEditState, 0);
        QCOMPARE(grid()->Rows(), rowsBefore);
    }
}

void tst_RegisterEvents::splitSharesReloadsRowsAfterSavingPosition()
{
    open(Brokerage);
    fakeEnd(false);
    pretendEdit(qdfMTRTEdit, m_file.rowOf(rSell), qdfTTSell, true);
    qint32 written = 0;
    // The function writes a buy of 2 at 10, 20 in total, so the reload has a new row to bring in.
    ScopedDialog scripted(QStringLiteral("frmSplitShares"), [&](const QVariantMap &, QWidget *) {
        // Any row the dialog writes shows once the rows are loaded again.
        written = RegisterFixture::addTransaction({.type = qdfTTBuy, .account = Brokerage, .item = 700,
                                                   .date = QDate(2026, 3, 12), .toOrFund = Savings, .quantity = 2,
                                                   .price = 10, .total = RegisterFixture::money("20")});
        return QVariantMap{{QStringLiteral("Success"), true}};
    });
    const int rowsBefore = grid()->Rows();

    QTest::mouseClick(pane().cmdAR(3), Qt::LeftButton);

    // The edit is dropped before the rows change under it.
    QCOMPARE(RegisterEditState, 0);
    QCOMPARE(m_savedPositions, 1);
    // One row more shows that the register was loaded again after the dialog, and the loop below
    // finds that row by its record number.
    QCOMPARE(grid()->Rows(), rowsBefore + 1);
    bool listed = false;
    // The last row is left out because it is the blank one and holds no transaction.
    for (int row = grid()->FixedRows(); row < grid()->Rows() - 1; ++row)
        listed = listed || grid()->RowData(row) == written;
    QVERIFY(listed);
}

void tst_RegisterEvents::engineErrorInButtonIsShownNotThrown()
{
    open(Brokerage);
    ScopedDialog failing(QStringLiteral("frmUpdatePrice"), [](const QVariantMap &, QWidget *) -> QVariantMap {
        // Thrown inside a button's click. Qt doesn't support exceptions passing through its event
        // handling, so the handler has to catch it and turn it into one message box.
        throw CwlError(3021, QStringLiteral("No current record."));
    });
    MessageBoxScript boxes;
    QTest::mouseClick(pane().cmdAR(2), Qt::LeftButton);
    QCOMPARE(boxes.asked().size(), 1);
    QVERIFY2(boxes.lastText().contains(QStringLiteral("No current record.")), qPrintable(boxes.lastText()));
    QVERIFY(boxes.lastText().endsWith(QStringLiteral("Please contact us.")));
}

void tst_RegisterEvents::goButtonsSwitchWindow()
{
    QTest::mouseClick(pane().cmdAR(0), Qt::LeftButton);
    // The first switch was only noted, so the brokerage account is opened by hand before its own
    // go button is tried.
    open(Brokerage);
    QVERIFY(pane().cmdAR(4)->isVisible());
    QTest::mouseClick(pane().cmdAR(4), Qt::LeftButton);
    // The first button asks for the details of the current account; the other asks for the
    // register of Savings while the brokerage account is open.
    QCOMPARE(m_gotos, (QList<std::pair<qint32, QVariant>>{{wtAccountDetails, int(Checking)},
                                                          {wtAccountRegister, int(Savings)}}));
}

void tst_RegisterEvents::hiddenButtonLaysPaneOut()
{
    int layouts = 0;
    pane().layoutPane = [&] { ++layouts; };
    QVERIFY(!pane().cmdAR(5)->isVisible());
    // click() works on a hidden button too, as long as it is enabled, so the handler can be
    // reached without a mouse event.
    pane().cmdAR(5)->click();
    QCOMPARE(layouts, 1);
    m_events->cmdAR_Click(5);
    QCOMPARE(layouts, 2);
    // This button only has the pane laid out again; the focus isn't given back.
    QCOMPARE(m_restores, 0);
}

void tst_RegisterEvents::releasingPaneButtonGivesFocusBack()
{
    // Giving the grid the focus first makes it the control remembered for the register, which the
    // line below confirms.
    grid()->setFocus(Qt::MouseFocusReason);
    QCOMPARE(m_focus->LastFocusControl(wtAccountRegister), static_cast<QWidget *>(grid()));
    // Pressed and released away from the button: no click, and still the focus comes back.
    QPushButton *details = pane().cmdAR(0);
    QTest::mousePress(details, Qt::LeftButton, {}, QPoint(4, 4));
    QTest::mouseRelease(details, Qt::LeftButton, {}, QPoint(4, 4));
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(grid()));
    QCOMPARE(m_focus->LastFocusControl(wtAccountRegister), static_cast<QWidget *>(grid()));
    // One window switch was asked for. Since the service only notes it, no other window takes the
    // focus from the grid.
    QCOMPARE(m_gotos.size(), 1);
}

// ---------------------------------------------------------------- dragging

void tst_RegisterEvents::dragSelectsOneWholeRowAtATime()
{
    const int first = grid()->FixedRows();
    const int check = m_file.rowOf(rCheck);
    const int split = m_file.rowOf(rSplit);
    QTest::mousePress(grid()->viewport(), Qt::LeftButton, {}, at(check));
    // Drags down to the split and back up to the check. Row and RowSel have to move together each
    // time, or the drag would stretch the selection over several rows.
    for (int row : {split, check}) {
        moveWithLeftHeld(grid()->cellRect(row, 1).center());
        QCOMPARE(grid()->Row(), row);
        QCOMPARE(grid()->RowSel(), row);
    }
    // Over the title row the first data row is taken.
    moveWithLeftHeld(grid()->cellRect(0, 1).center());
    // Row 0 holds the titles and can't be selected, so a drag above the data stops at the first
    // row after the fixed ones.
    QCOMPARE(grid()->Row(), first);
    QCOMPARE(grid()->RowSel(), first);
    QTest::mouseRelease(grid()->viewport(), Qt::LeftButton, {}, at(first));
    // Dragging only selects; letting go of the button must not begin an edit.
    QCOMPARE(RegisterEditState, 0);
}

void tst_RegisterEvents::dragDuringEditKeepsEditedRow()
{
    fakeEnd(true);
    const int check = m_file.rowOf(rCheck);
    pretendEdit(qdfMTRTEdit, check, qdfTTDecrease);
    moveWithLeftHeld(grid()->cellRect(m_file.rowOf(rSplit), 1).center());
    QCOMPARE(grid()->Row(), check);
    // A drag to another row doesn't count as leaving the edit, so no end is even tried and the
    // selection stays on the check.
    QVERIFY(m_ends.empty());
}

QTEST_MAIN(tst_RegisterEvents)
#include "tst_registerevents.moc"
