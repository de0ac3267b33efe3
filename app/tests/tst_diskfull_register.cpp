// Writes from the account register on a full disk, through the loaded main window: its Edit menu
// (Del, Mark As, Void, Move To, Split), its View menu's fund order, its side button (Balance), a
// payee typed in the edit area and in the Buy Investment dialog of a purchase's edit, the edit of a
// split transaction and its Cancel, and the split editor's copy of its lines, Done, Delete, Delete All
// and Cancel. Each names the full disk in its message (a cancel says nothing: the edit's Cancel asks
// for no write, and the split editor's closes all the same) and leaves the file as it was.
#include "diskfullcheck.h"
#include "masterdialogfixture.h"
#include "registerwindowfixture.h"

#include "register/registercommandmenu.h"
#include "transactiondialog/frmsplittransaction.h"
#include "investments/frmbuyinvestment.h"

#include "ui/menuitem.h"
#include "ui/menumodel.h"
#include "ui/messageboxscript.h"
#include "ui/settingsstore.h"

#include <QApplication>
#include <QListWidget>
#include <QTest>

using namespace RegisterFile;
using MasterDialogTest::DialogDriver;

namespace {

// The file's contents as the disk fills and as the refused write has left it.
struct Fault {
    // Called right before the one action meant to fail. Whatever leads up to it, such as opening
    // the register or a dialog, is done earlier, with room on the disk.
    void arm()
    {
        // Read before the disk fills, so the snapshot is the state the refused write must leave
        // behind.
        before = DiskFullCheck::fileContents();
        db::TestHooks::fillDiskAt(1);
    }
    // Gives the room back first and reads the file second. Cleaning up after it, such as closing a
    // dialog, then runs under normal conditions.
    void disarm()
    {
        db::TestHooks::fillDiskAt(0);
        after = DiskFullCheck::fileContents();
    }
    // Stays empty if arm was never reached, which the test uses to tell that no fault took place.
    QStringList before;
    QStringList after;
};

// One value per row of the table, passed as an int and cast back in the test. Each has its case in
// run, and a new one needs both.
enum class Operation {
    Del,
    MarkCleared,
    Void,
    MoveTo,
    Split,
    FundOrder,
    Balance,
    TypedPayee,
    EditSplit,
    EditSplitCancel,
    SplitEditorOpened,
    SplitEditorDone,
    SplitEditorDelete,
    SplitEditorDeleteAll,
    SplitEditorCancel,
    PurchasePayee,
};

}  // namespace

// Each row runs one operation against its own copy of the file, with the disk full for a chosen
// stretch of it. The run function stages the operation and takes the snapshots through Fault; the
// test then compares the file and the messages.
class tst_DiskFullRegister : public QObject, public RegisterWindowFixture {
    Q_OBJECT

private slots:
    // QTest finds its hooks among the slots of the test class's meta-object. The fixture is a
    // plain second base, so its functions have to be forwarded from here to be called at all.
    void initTestCase() { RegisterWindowFixture::initTestCase(); }
    void cleanupTestCase() { RegisterWindowFixture::cleanupTestCase(); }
    void init();
    void cleanup() { RegisterWindowFixture::cleanup(); }

    void writesOnAFullDiskNameTheCauseAndKeepTheFile_data();
    void writesOnAFullDiskNameTheCauseAndKeepTheFile();

private:
    // Selects a transaction as a user would, by a mouse click on its row. A failed check here
    // returns from this helper alone; the test notices it through currentTestFailed once run is
    // over.
    void click(Row row)
    {
        const int r = rowOf(row);
        QVERIFY(r > 0);
        QTest::mouseClick(grid()->viewport(), Qt::LeftButton, {}, at(r));
        // Confirms that the click moved the grid to the row, before a command is given for it.
        QCOMPARE(grid()->Row(), r);
    }
    void run(Operation operation, Fault &fault, MessageBoxScript &boxes);
};

void tst_DiskFullRegister::init()
{
    // Runs before each row, so what one operation changes can't reach the next.
    showWindowOnACopy();
}

void tst_DiskFullRegister::writesOnAFullDiskNameTheCauseAndKeepTheFile_data()
{
    QTest::addColumn<int>("operation");
    // An empty text means that no error message may appear, as in the two Cancel rows.
    QTest::addColumn<QString>("first");   // the message's first sentence; "|" between two messages; none
    QTest::newRow("Del") << int(Operation::Del) << "Cannot delete the transaction.";
    QTest::newRow("Mark As Cleared") << int(Operation::MarkCleared) << "Cannot set the flag of the transaction.";
    QTest::newRow("Mark As Void") << int(Operation::Void) << "Cannot mark the transaction as void.";
    QTest::newRow("Move To") << int(Operation::MoveTo) << "Cannot move the transaction to the account \"Reserve\".";
    QTest::newRow("Split") << int(Operation::Split) << "Cannot open the split lines.";
    QTest::newRow("fund order") << int(Operation::FundOrder)
                                << "The transactions of this account could not be shown in this view.";
    QTest::newRow("Balance") << int(Operation::Balance) << "Cannot save the transaction.";
    QTest::newRow("payee typed in the edit area") << int(Operation::TypedPayee) << "Cannot create the payee.";
    QTest::newRow("edit of a split transaction") << int(Operation::EditSplit) << "Cannot edit the transaction.";
    QTest::newRow("Cancel of a split transaction's edit") << int(Operation::EditSplitCancel) << "";
    QTest::newRow("split editor opened from an edit") << int(Operation::SplitEditorOpened)
                                                      << "Cannot open the split lines.";
    QTest::newRow("split editor's Done") << int(Operation::SplitEditorDone)
                                         << "Cannot change the transaction.";
    QTest::newRow("split editor's Delete") << int(Operation::SplitEditorDelete) << "Cannot delete the split line.";
    QTest::newRow("split editor's Delete All") << int(Operation::SplitEditorDeleteAll) << "Cannot delete the split lines.";
    QTest::newRow("split editor's Cancel after a change") << int(Operation::SplitEditorCancel) << "";
    QTest::newRow("payee typed in Buy Investment") << int(Operation::PurchasePayee) << "Cannot create the payee.";
}

void tst_DiskFullRegister::writesOnAFullDiskNameTheCauseAndKeepTheFile()
{
    QFETCH(int, operation);
    QFETCH(QString, first);
    // Exists before the operation starts, because the message boxes come up while run is still
    // busy; afterwards it holds what was said.
    MessageBoxScript boxes;
    Fault fault;
    run(Operation(operation), fault, boxes);
    // A failed check inside run only returns from run. Stopping here keeps the comparisons below
    // from adding failures that follow from the first.
    if (QTest::currentTestFailed())
        return;

    // Without this a row that never armed the fault would pass the next comparison, with both
    // lists empty.
    QVERIFY2(!fault.before.isEmpty(), "the disk never filled");
    QCOMPARE(fault.after, fault.before);
    QStringList expected;
    // Skipping empty parts makes an empty text expect an empty list, where a plain split would
    // give one blank sentence. "A|B" would expect two messages in that order.
    for (const QString &sentence : first.split(QLatin1Char('|'), Qt::SkipEmptyParts))
        expected << DiskFullCheck::message(sentence);
    // Compares the whole list, so an extra message fails the row just as a missing one does.
    QCOMPARE(DiskFullCheck::criticalTexts(boxes), expected);
}

// Every case follows the same order: set the scene with room, fill the disk, do the one action,
// give the room back, then look at the screen. Whatever is armed too early would be refused in
// place of the write under test.
void tst_DiskFullRegister::run(Operation operation, Fault &fault, MessageBoxScript &boxes)
{
    switch (operation) {
    case Operation::Del:
        openRegister(Checking);
        click(rCheck);
        // The confirmation opens inside the trigger below and waits for its answer there, so the
        // answer is queued beforehand.
        boxes.answer(Msg::Yes);
        fault.arm();
        trigger(QStringLiteral("mnuARE"), RegisterCommandMenu::itemDel);
        fault.disarm();
        // The refused delete must leave the row in the grid as well as in the file.
        QVERIFY(rowOf(rCheck) > 0);
        break;
    case Operation::MarkCleared:
        openRegister(Checking);
        click(rCheck);
        fault.arm();
        // Finds the menu item by the flag stored in its tag, so the order of the items in the menu
        // doesn't matter.
        for (MenuItem *item : m_window->menus().array(QStringLiteral("mnuAREMarkAsFlag"))) {
            if (item->Tag().toInt() == qdfTFTCleared)
                item->trigger();
        }
        fault.disarm();
        break;
    case Operation::Void:
        openRegister(Checking);
        click(rCheck);
        fault.arm();
        m_window->menuItem(QStringLiteral("mnuAREMarkAsVoid"))->trigger();
        fault.disarm();
        // The check mark must not show a void that was never written.
        QCOMPARE(m_window->menuItem(QStringLiteral("mnuAREMarkAsVoid"))->Checked(), false);
        break;
    case Operation::MoveTo: {
        openRegister(Checking);
        click(rCheck);
        // Set up before the menu command, since the command shows the dialog and the function
        // given here runs while it is open.
        DialogDriver driver(QStringLiteral("frmMoveTo"), [&](QDialog *d) {
            auto *list = d->findChild<QListWidget *>(QStringLiteral("lstAccount"));
            const QList<QListWidgetItem *> found = list->findItems(QStringLiteral("Savings: Reserve"), Qt::MatchExactly);
            QVERIFY(!found.isEmpty());
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(found.first()).center());
            // Filled only now, so opening the dialog and picking the account have room and the
            // move itself is what fails.
            fault.arm();
            QTest::mouseClick(MasterDialogTest::button(d, "cmdOK"), Qt::LeftButton);
            fault.disarm();
        });
        trigger(QStringLiteral("mnuARE"), RegisterCommandMenu::itemMoveTo);
        QVERIFY(driver.shown);
        // The transaction must still be listed in the account it was to leave.
        QVERIFY(rowOf(rCheck) > 0);
        break;
    }
    case Operation::Split:
        openRegister(Checking);
        click(rSplit);
        // Filled before the command, because here it is the opening of the split lines that must
        // be refused.
        fault.arm();
        trigger(QStringLiteral("mnuARE"), RegisterCommandMenu::itemSplit);
        fault.disarm();
        break;
    case Operation::FundOrder:
        openRegister(Checking);
        fault.arm();
        trigger(QStringLiteral("mnuTransactionViewFundOrderType"), 1);
        fault.disarm();
        // The view that could not be built must not stay selected: the order is back at, or never
        // left, its value of 0.
        QCOMPARE(FundOrderType, 0);
        break;
    case Operation::Balance: {
        openRegister(Checking);
        DialogDriver driver(QStringLiteral("frmBalance"), [&](QDialog *d) {
            auto *box = d->findChild<QLineEdit *>(QStringLiteral("txtActualBalance"));
            box->setFocus();
            // Selecting the text first makes the typed amount replace what the box held instead of
            // being added to it.
            box->selectAll();
            QTest::keyClicks(box, QStringLiteral("1500"));
            fault.arm();
            QTest::mouseClick(MasterDialogTest::button(d, "cmdOK"), Qt::LeftButton);
            fault.disarm();
        });
        QTest::mouseClick(pane()->cmdAR(1), Qt::LeftButton);
        QVERIFY(driver.shown);
        break;
    }
    case Operation::TypedPayee: {
        openRegister(Checking);
        beginNewInGrid();
        // beginNewInGrid has checks of its own that return only from it, so a failure there is
        // picked up here before typing into an edit that never began.
        if (QTest::currentTestFailed())
            return;
        PickList *payee = pane()->cboARTE(3);
        payee->setFocus();
        // The focus can arrive a little later through the event loop; keys sent before that could
        // be lost.
        QTRY_VERIFY(payee->lineEdit()->hasFocus());
        QTest::keyClicks(payee->lineEdit(), QStringLiteral("Brand new payee"));
        fault.arm();
        // Leaving the field is what makes the program create the payee. The name is typed with
        // room on the disk, and just this key meets the full one.
        QTest::keyClick(payee->lineEdit(), Qt::Key_Tab);
        fault.disarm();
        break;
    }
    case Operation::EditSplit:
        openRegister(Checking);
        click(rSplit);
        fault.arm();
        QTest::mouseDClick(grid()->viewport(), Qt::LeftButton, {}, at(rowOf(rSplit)));
        fault.disarm();
        // The refused edit must not leave the register in its editing state.
        QCOMPARE(RegisterEditState, 0);
        break;
    case Operation::EditSplitCancel:
        // The edit copies the lines with room; clearing them as the edit ends meets the full disk.
        openRegister(Checking);
        click(rSplit);
        QTest::mouseDClick(grid()->viewport(), Qt::LeftButton, {}, at(rowOf(rSplit)));
        // Proves that the edit began while there was room; otherwise the Cancel below would have
        // nothing to end.
        QCOMPARE(RegisterEditState, qint32(qdfMTRTEdit));
        fault.arm();
        QTest::mouseClick(pane()->cmdARTE(3), Qt::LeftButton);
        fault.disarm();
        QCOMPARE(RegisterEditState, 0);
        // Stricter than the test's own comparison, which looks at critical messages: here no box
        // of any kind may have been shown.
        QCOMPARE(boxes.asked().size(), 0);
        break;
    case Operation::SplitEditorOpened:
        // The edit copies the lines with room; the editor's own copy of them meets the full disk.
        openRegister(Checking);
        click(rSplit);
        QTest::mouseDClick(grid()->viewport(), Qt::LeftButton, {}, at(rowOf(rSplit)));
        QCOMPARE(RegisterEditState, qint32(qdfMTRTEdit));
        // Filled after the edit has begun and before the editor opens, so that the second copy
        // fails and not the first, which EditSplit covers.
        fault.arm();
        trigger(QStringLiteral("mnuARE"), RegisterCommandMenu::itemSplit);
        fault.disarm();
        break;
    case Operation::SplitEditorDone: {
        // Done hands the lines back; writing the split meets the full disk, and so does the
        // clearing of the lines, which has nothing more to tell.
        openRegister(Checking);
        click(rSplit);
        // The disk is filled inside the dialog but given back only after the trigger returns. The
        // split is written once the editor has closed, which is after this function has ended, so
        // a disarm in here would come too early.
        DialogDriver driver(QStringLiteral("frmSplitTransaction"), [&](QDialog *d) {
            fault.arm();
            QTest::mouseClick(qobject_cast<frmSplitTransaction *>(d)->cmdDone, Qt::LeftButton);
        });
        trigger(QStringLiteral("mnuARE"), RegisterCommandMenu::itemSplit);
        fault.disarm();
        QVERIFY(driver.shown);
        break;
    }
    case Operation::SplitEditorDelete: {
        openRegister(Checking);
        click(rSplit);
        DialogDriver driver(QStringLiteral("frmSplitTransaction"), [&](QDialog *d) {
            auto *editor = qobject_cast<frmSplitTransaction *>(d);
            Grid *lines = editor->msgTransactionView;
            // One of the rows below the headings is not a split line, so more than one row is
            // needed for a line to delete.
            QVERIFY(lines->Rows() - lines->FixedRows() > 1);
            lines->setRow(lines->FixedRows());
            // Answers the question that Delete asks before it removes the line.
            boxes.answer(Msg::Yes);
            fault.arm();
            QTest::mouseClick(editor->cmdDelete, Qt::LeftButton);
            fault.disarm();
            // Closes the editor with room again, so that the menu command that opened it can
            // return.
            QTest::mouseClick(editor->cmdCancel, Qt::LeftButton);
        });
        trigger(QStringLiteral("mnuARE"), RegisterCommandMenu::itemSplit);
        QVERIFY(driver.shown);
        break;
    }
    case Operation::SplitEditorDeleteAll:
    // Both rows press one button on a full disk and differ in what must follow: after Delete All
    // the editor stays open, after Cancel it is gone.
    case Operation::SplitEditorCancel: {
        openRegister(Checking);
        click(rSplit);
        DialogDriver driver(QStringLiteral("frmSplitTransaction"), [&](QDialog *d) {
            auto *editor = qobject_cast<frmSplitTransaction *>(d);
            // One answer serves either row: it goes to the question of Delete All, or to that of
            // the single Delete that prepares the Cancel.
            boxes.answer(Msg::Yes);
            if (operation == Operation::SplitEditorCancel) {
                // A line deleted while there is room: Cancel has lines to put back.
                Grid *lines = editor->msgTransactionView;
                lines->setRow(lines->FixedRows());
                QTest::mouseClick(editor->cmdDelete, Qt::LeftButton);
                // With one heading row, two lines and the extra last row the grid has 4 rows;
                // after the delete it has 3, and 3 - 1 - 1 leaves 1 line.
                QCOMPARE(lines->Rows() - lines->FixedRows() - 1, 1);
            }
            fault.arm();
            QTest::mouseClick(operation == Operation::SplitEditorDeleteAll ? editor->cmdDeleteAll : editor->cmdCancel,
                              Qt::LeftButton);
            fault.disarm();
            // A refused Delete All keeps the editor with its lines; Cancel always closes it.
            QCOMPARE(editor->isVisible(), operation == Operation::SplitEditorDeleteAll);
            // An editor kept open by the refusal has to be closed here, with room, or the command
            // that opened it would not return.
            if (editor->isVisible())
                QTest::mouseClick(editor->cmdCancel, Qt::LeftButton);
        });
        trigger(QStringLiteral("mnuARE"), RegisterCommandMenu::itemSplit);
        QVERIFY(driver.shown);
        QVERIFY(!driver.openAfterAction);
        break;
    }
    case Operation::PurchasePayee: {
        // The purchase is reached through the register of the savings account, not Checking as in
        // the other cases.
        openRegister(Savings);
        click(rBuy);
        DialogDriver driver(QStringLiteral("frmBuyInvestment"), [&](QDialog *d) {
            auto *buy = qobject_cast<frmBuyInvestment *>(d);
            // The register keeps the activation while the begin of its edit ends: the dialog is
            // given it, as the window manager would.
            QApplication::setActiveWindow(buy);
            QVERIFY(QTest::qWaitForWindowActive(buy));
            PickList *payee = buy->cboBI(4);
            payee->setFocus();
            // As in the edit area, typing waits until the field really has the focus.
            QTRY_VERIFY(payee->lineEdit()->hasFocus());
            QTest::keyClicks(payee->lineEdit(), QStringLiteral("Brand new broker"));
            fault.arm();
            QTest::keyClick(payee->lineEdit(), Qt::Key_Tab);
            fault.disarm();
            // Abandons the edit once the payee has been refused, so the purchase itself is not
            // written.
            QTest::mouseClick(buy->cmdCancel, Qt::LeftButton);
        });
        // The double click starts the edit, which brings up the purchase's dialog; the driver
        // above is already waiting for it.
        QTest::mouseDClick(grid()->viewport(), Qt::LeftButton, {}, at(rowOf(rBuy)));
        QVERIFY(driver.shown);
        break;
    }
    }
}

QTEST_MAIN(tst_DiskFullRegister)
#include "tst_diskfull_register.moc"
