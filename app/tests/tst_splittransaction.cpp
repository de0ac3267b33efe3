// The split editor driven through its real widgets: adding, changing and deleting lines in the
// cells over the grid, Delete All, Cancel restoring the lines it opened with, Done's total,
// transfer lines in both directions and a purchase line written by the buy dialog; a new
// category takes the line's direction, a new sub-category is stored by one Enter; the edit row
// names its classification fields and the grid shows whether it has the focus, and Tab passes the
// grid by while the edited line's cells cover it.
#include "layoutchecks.h"
#include "returntodialogs.h"
#include "testpictures.h"
#include "transactiondialogfixture.h"

#include "shell/globals.h"
#include "shell/gridroutines.h"

#include "clsqdf.h"
#include "ui/grid.h"
#include "ui/messageboxscript.h"
#include "ui/modaldialogs.h"

#include <QLabel>
#include <QLineEdit>
#include <QApplication>
#include <QTest>

using namespace RegisterFile;

// Drives the split editor through real clicks and keys, and judges the result both by what the
// grid and labels show and by the rows left in TransactionRecord. The usual course is to copy the
// stored split into working lines, open the editor on them, act, and compare. While the editor is
// open its lines live in the table as records of type 32, so a line that looks right in the grid
// is also counted there.
class TestSplitTransaction : public QObject, public TransactionDialogFixture {
    Q_OBJECT
private slots:
    // Qt Test calls init() and cleanup() around each test function and again for each data row, so
    // a row such as "deposit" starts without the lines that "payment" wrote.
    void init() { setUpDialogs(); }
    void cleanup() { tearDownDialogs(); }

    void linesOfAStoredSplit();
    void addEditDeleteThenCancel();
    void doneGivesTheTotal();
    void deleteAllThenDone();
    void deleteQuestionsNameTheSplitLines_data();
    void deleteQuestionsNameTheSplitLines();
    void transferLines_data();
    void transferLines();
    void purchaseLine();
    void failedBackupClosesAsCancelled();
    void newCategoryTakesTheLinesDirection_data();
    void newCategoryTakesTheLinesDirection();
    void newSubCategoryStoredByOneEnter();
    void cancelledNewSubCategoryKeepsTheLineOpen();
    void longCategoryShowsWhole_data();
    void longCategoryShowsWhole();
    void footerCaptionWhole_data();
    void footerCaptionWhole();
    void editRowNamesItsClassificationRowsAndGridShowsFocus();
    void tabPassesTheGridByWhileALineIsEdited();

private:
    // Sets the account, the activity, the edit type and the total before prepare(), then shows the
    // dialog. Working lines that should appear must already be in the table. The total is what the
    // lines are measured against: 120 for the stored split, 0 where the lines themselves make the
    // total.
    void open(SplitTransactionUnderTest &d, qint32 activity, qint32 editType, const char *total)
    {
        d.AccountNumber = Checking;
        d.ParentAccountTransactionType = activity;
        d.ParentAccountEditTransactionType = editType;
        d.TotalValue = money(total);
        QVERIFY(d.prepare());
        show(d);
    }
    // Puts the stored split's two lines, 70 and 50, into the table as working lines. It has to run
    // before the editor is constructed, because the constructor already writes to the table and
    // the grid is filled from these rows.
    void copyStoredSplit()
    {
        Qdf().ModifyTempSplitTransactionRecord(qdfMTSTRTCopyFromSplit, gdbQdf.get(), Variant::fromLong(rows[rSplit]),
                                               Variant::missing(), Variant::missing(), FundOrderType);
    }
    // Counts the editor's working lines, which have record type 32. The copy the editor keeps for
    // Cancel has type 64 and is not included.
    static qint32 tempLines()
    {
        return count(QStringLiteral("SELECT COUNT(*) FROM TransactionRecord WHERE TransactionRecordType=32"));
    }
    // Chooses an entry as a person would, with the focus on the list first; the events are
    // processed so that the focus change has taken effect before the choice. A choice can act at
    // once: picking the purchase entry runs the buy dialog before this returns.
    void pick(PickList *combo, const QString &text)
    {
        combo->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
        const int index = combo->findExact(text);
        // findExact gives a negative index for a text that is not in the list; stopping here names
        // the missing text instead of handing that index to setListIndex.
        QVERIFY2(index >= 0, qPrintable(text));
        combo->setListIndex(index);
    }
    // Adds one complete line. SplitEditState is 1 while a new line is open, 2 while an existing
    // one is changed and 0 when none is open, so the last check shows that OK accepted the line.
    // The amount is signed relative to the parent transaction: under a payment, 10 takes money out
    // and -5 brings it in.
    void newLine(SplitTransactionUnderTest &d, const QString &category, const QString &amount)
    {
        QTest::mouseClick(d.cmdNew, Qt::LeftButton);
        QCOMPARE(d.SplitEditState, 1);
        pick(d.cboST(0), category);
        type(d.txtST(1), amount);
        QTest::mouseClick(d.cmdEditOK, Qt::LeftButton);
        QCOMPARE(d.SplitEditState, 0);
    }
};

void TestSplitTransaction::linesOfAStoredSplit()
{
    copyStoredSplit();
    SplitTransactionUnderTest d;
    open(d, qdfTTDecrease, qdfMTRTEdit, "120");
    Grid *grid = d.msgTransactionView;
    // The grid has a heading row above the lines and one further row below them, so its row count
    // is the number of lines plus two: here 2 + 2 = 4.
    QCOMPARE(grid->Rows(), 4);
    // The first cell holds several text rows separated by carriage returns; the category is the
    // first of them.
    QCOMPARE(grid->TextMatrix(1, 0).split(QChar(13)).first(), QStringLiteral("Food"));
    QCOMPARE(grid->TextMatrix(1, 2), QStringLiteral("70.00"));
    QVERIFY(grid->TextMatrix(2, 0).startsWith(strReservedTransferTo));
    // A transfer out of the paying account counts in the payment's direction.
    QCOMPARE(grid->TextMatrix(2, 2), QStringLiteral("50.00"));
    QCOMPARE(d.lblUnassignedTitle->text(), QStringLiteral("Unassigned:"));
    // The total less the lines: 120 - 70 - 50 = 0.
    QCOMPARE(d.lblUnassigned->text(), QStringLiteral("0.00"));
    QVERIFY(d.lblSplitAccountTransactionDescription->text().startsWith(QStringLiteral("Split the \"")));
    d.reject();
}

void TestSplitTransaction::addEditDeleteThenCancel()
{
    copyStoredSplit();
    MessageBoxScript boxes;
    // The answer is laid down before the deletion below asks its question, so that the box does
    // not wait for a person.
    boxes.answer(Msg::Yes);
    SplitTransactionUnderTest d;
    open(d, qdfTTDecrease, qdfMTRTEdit, "120");
    Grid *grid = d.msgTransactionView;
    newLine(d, QStringLiteral("Food"), QStringLiteral("10"));
    QCOMPARE(grid->Rows(), 5);
    QCOMPARE(tempLines(), 3);
    // The line is stored with a positive amount and the direction in TransactionType, not with a
    // sign.
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM TransactionRecord WHERE TransactionRecordType=32 AND "
                                  "TransactionType=? AND Total=?"),
                   {Variant::fromLong(qdfTTDecrease), Variant(money("10"))}),
             1);
    // The lines now come to 70 + 50 + 10 = 130 against a total of 120, so the unassigned amount
    // goes below zero instead of being held at it.
    QCOMPARE(d.lblUnassigned->text(), QStringLiteral("-10.00"));

    // Change the first line's amount.
    bool gridEvents = true;
    // Edit and Delete work on the grid's selected row, so the row is selected first. Row 0 is the
    // heading, which makes row 1 the first line.
    SelectGridRow(sgrRowNumber, grid, gridEvents, false, 1, 0, 0, 0);
    QTest::mouseClick(d.cmdEdit, Qt::LeftButton);
    QCOMPARE(d.SplitEditState, 2);
    type(d.txtST(1), QStringLiteral("60"));
    QTest::mouseClick(d.cmdEditOK, Qt::LeftButton);
    QCOMPARE(grid->TextMatrix(1, 2), QStringLiteral("60.00"));
    // With the first line cut from 70 to 60, the lines are 60 + 50 + 10 = 120 and nothing is left
    // to assign.
    QCOMPARE(d.lblUnassigned->text(), QStringLiteral("0.00"));

    // Delete the new line.
    SelectGridRow(sgrRowNumber, grid, gridEvents, false, 3, 0, 0, 0);
    // Row 3 is the line of 10 added above, so the two lines the editor opened with remain, the
    // first of them still changed to 60.
    QTest::mouseClick(d.cmdDelete, Qt::LeftButton);
    QCOMPARE(grid->Rows(), 4);
    QCOMPARE(tempLines(), 2);

    QTest::mouseClick(d.cmdCancel, Qt::LeftButton);
    QVERIFY(d.Cancel);
    // There were two lines before Cancel as well, so this count alone does not show that they were
    // restored. The search below for a line of 70 does, since that line stood at 60 a moment ago.
    QCOMPARE(tempLines(), 2);
    // Cancel also clears the copy it restored from; rows of type 64 left here would stay behind in
    // the file.
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM TransactionRecord WHERE TransactionRecordType=64")), 0);
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM TransactionRecord WHERE TransactionRecordType=32 AND "
                                  "Total=?"),
                   {Variant(money("70"))}),
             1);
}

void TestSplitTransaction::doneGivesTheTotal()
{
    SplitTransactionUnderTest d;
    open(d, qdfTTDecrease, qdfMTRTNew, "0");
    // A new transaction with a total of 0 has nothing to measure the lines against, so the footer
    // shows their sum under "Total:" instead of a remainder under "Unassigned:".
    QCOMPARE(d.lblUnassignedTitle->text(), QStringLiteral("Total:"));
    newLine(d, QStringLiteral("Food"), QStringLiteral("25"));
    newLine(d, QStringLiteral("Salary"), QStringLiteral("-5"));
    // 25 - 5 = 20: the negative line is subtracted from the sum.
    QCOMPARE(d.lblUnassigned->text(), QStringLiteral("20.00"));
    // Under a payment, a line of -5 increases the account.
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM TransactionRecord WHERE TransactionRecordType=32 AND "
                                  "TransactionType=? AND Total=?"),
                   {Variant::fromLong(qdfTTIncrease), Variant(money("5"))}),
             1);
    QTest::mouseClick(d.cmdDone, Qt::LeftButton);
    QVERIFY(!d.Cancel);
    // Done hands the sum of the lines back in TotalValue, replacing the 0 the editor was opened
    // with.
    QCOMPARE(d.TotalValue, money("20"));
    // Done keeps the working lines in the table; the editor does not turn them into the stored
    // split itself.
    QCOMPARE(tempLines(), 2);
}

void TestSplitTransaction::deleteAllThenDone()
{
    copyStoredSplit();
    MessageBoxScript boxes;
    boxes.answer(Msg::Yes);
    SplitTransactionUnderTest d;
    open(d, qdfTTDecrease, qdfMTRTEdit, "120");
    QTest::mouseClick(d.cmdDeleteAll, Qt::LeftButton);
    // Two rows are the heading and the row below the lines, so no line is left.
    QCOMPARE(d.msgTransactionView->Rows(), 2);
    QVERIFY(!d.cmdDeleteAll->isEnabled());
    QTest::mouseClick(d.cmdDone, Qt::LeftButton);
    QVERIFY(!d.Cancel);
    QCOMPARE(tempLines(), 0);
    // With no lines left, Done returns the total it was given, 120, and not the empty sum of 0.
    QCOMPARE(d.TotalValue, money("120"));
}

void TestSplitTransaction::deleteQuestionsNameTheSplitLines_data()
{
    QTest::addColumn<bool>("all");
    QTest::addColumn<QString>("question");
    QTest::newRow("Delete") << false
                            << QStringLiteral("Once deleted, this split line cannot be restored.\r\n\r\n"
                                              "Do you really want to delete it?");
    QTest::newRow("Delete All") << true
                                << QStringLiteral("Once deleted, the split lines cannot be restored.\r\n\r\n"
                                                  "Do you really want to delete all of them?");
}

// The questions speak of split lines, not of the transaction, which stays; No keeps every line.
void TestSplitTransaction::deleteQuestionsNameTheSplitLines()
{
    QFETCH(bool, all);
    QFETCH(QString, question);
    copyStoredSplit();
    MessageBoxScript boxes;
    boxes.answer(Msg::No);
    SplitTransactionUnderTest d;
    open(d, qdfTTDecrease, qdfMTRTEdit, "120");
    bool gridEvents = true;
    // The single Delete needs a selected line to ask about; Delete All does not depend on the
    // selection.
    SelectGridRow(sgrRowNumber, d.msgTransactionView, gridEvents, false, 1, 0, 0, 0);
    if (all) {
        // Pressed by key: after No the focus stays on Delete All, where the question found it.
        d.cmdDeleteAll->setFocus(Qt::TabFocusReason);
        QTest::keyClick(d.cmdDeleteAll, Qt::Key_Space);
    } else {
        QTest::mouseClick(d.cmdDelete, Qt::LeftButton);
    }
    // Waits for the question instead of expecting it as soon as the key or click returns, so it
    // may also come on a later turn of the event loop.
    QTRY_COMPARE(boxes.asked().size(), 1);
    if (all)
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(d.cmdDeleteAll));
    QCOMPARE(boxes.lastText(), question);
    // No is the default, so an Enter pressed without reading the question keeps the lines.
    QCOMPARE(boxes.asked().first().defaultAnswer(), Msg::No);
    QCOMPARE(d.msgTransactionView->Rows(), 4);
    QCOMPARE(tempLines(), 2);
    d.reject();
}

// The account the money leaves is the line's own account. A payment from Checking goes to the
// card; for a deposit into Checking the card pays, so the two accounts change places.
void TestSplitTransaction::transferLines_data()
{
    QTest::addColumn<int>("parent");
    QTest::addColumn<int>("own");
    QTest::addColumn<int>("other");
    QTest::newRow("payment") << int(qdfTTDecrease) << int(Checking) << int(Card);
    QTest::newRow("deposit") << int(qdfTTIncrease) << int(Card) << int(Checking);
}

// The editor belongs to Checking in both rows; only the parent's direction differs. The person
// picks the same "Visa" each time, and the editor decides which of the two accounts goes into
// AccountNumber and which into ToOrFundAccountNumber.
void TestSplitTransaction::transferLines()
{
    QFETCH(int, parent);
    QFETCH(int, own);
    QFETCH(int, other);
    MessageBoxScript boxes;
    SplitTransactionUnderTest d;
    open(d, parent, qdfMTRTNew, "0");
    QTest::mouseClick(d.cmdNew, Qt::LeftButton);
    pick(d.cboST(0), strReservedTransfer);
    pick(d.cboST(1), QStringLiteral("Visa"));
    type(d.txtST(1), QStringLiteral("100"));
    QTest::mouseClick(d.cmdEditOK, Qt::LeftButton);
    QCOMPARE(d.SplitEditState, 0);
    QCOMPARE(value(QStringLiteral("SELECT AccountNumber FROM TransactionRecord WHERE TransactionRecordType=32")).toLong(),
             own);
    QCOMPARE(value(QStringLiteral("SELECT ToOrFundAccountNumber FROM TransactionRecord WHERE TransactionRecordType=32"))
                 .toLong(),
             other);
    QCOMPARE(value(QStringLiteral("SELECT TransactionType FROM TransactionRecord WHERE TransactionRecordType=32")).toLong(),
             qint32(qdfTTTransfer));
    QCOMPARE(value(QStringLiteral("SELECT Total FROM TransactionRecord WHERE TransactionRecordType=32")).toCurrency(),
             money("100"));
    // The amount counts as +100 in both directions, because the transfer runs the same way as its
    // parent transaction.
    QCOMPARE(d.lblUnassigned->text(), QStringLiteral("100.00"));

    // The line's own account as the transfer account is refused.
    QTest::mouseClick(d.cmdNew, Qt::LeftButton);
    pick(d.cboST(0), strReservedTransfer);
    pick(d.cboST(1), QStringLiteral("Everyday"));
    type(d.txtST(1), QStringLiteral("1"));
    QTest::mouseClick(d.cmdEditOK, Qt::LeftButton);
    QCOMPARE(boxes.lastText(), QStringLiteral("The from account and the to account cannot be the same."));
    // The refused line stays open for correction, with the state still at 1, and is not stored.
    QCOMPARE(d.SplitEditState, 1);
    // The line being edited as a person sees it: its fields and buttons whole inside the dialog,
    // none on another, every caption whole.
    const QStringList faults =
        LayoutChecks::layoutFaults(&d) +
        LayoutChecks::notShownWhole(&d, {d.msgTransactionView, d.cboST(0), d.cboST(1), d.txtST(1), d.cmdEditOK,
                                         d.cmdEditCancel});
    // The picture is saved before the check, so that it exists when the check fails and ends the
    // test.
    savePicture(&d, QStringLiteral("splittransaction_editing_%1").arg(QString::fromLatin1(QTest::currentDataTag())));
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral("; "))));
    QTest::mouseClick(d.cmdEditCancel, Qt::LeftButton);
    // Only the first transfer was stored; the refused one leaves no row behind after its Cancel.
    QCOMPARE(tempLines(), 1);
    d.reject();
}

// Stands in for the buy dialog with a handler that writes the purchase and returns its record
// number. The editor has to take that record up as a line of its own, without its OK button being
// pressed.
void TestSplitTransaction::purchaseLine()
{
    qint32 written = 0;
    ScopedDialog buy(QStringLiteral("frmBuyInvestment"), [&](const QVariantMap &inputs, QWidget *) {
        // The purchase dialog writes the line itself, paid from the editor's account.
        Variant number = Variant::missing();
        // Buys 2 at 10, 20 in total, in the brokerage account with Checking as the paying account.
        // The record type comes from the editor's inputs, which is what makes the record a line of
        // this editor and not a transaction of its own.
        Qdf().ModifyTransactionRecordTableRecord(
            qdfMTRTNew, gdbQdf.get(), grecTransactionRecord.get(), &number, qdfTTBuy, Variant::fromLong(Brokerage),
            Variant::fromLong(700), inputs.value(QStringLiteral("TransactionRecordType")).toInt(),
            Variant(QDate(2026, 3, 20)), Variant(QString()), Variant::fromLong(Checking), Variant::null(),
            Variant::null(), Variant::null(), Variant::null(), Variant::null(), Variant::null(), Variant::null(),
            qdfTFTUnreconciled, Variant(2.0), Variant(10.0), Variant(money("20")), Variant(QString()),
            Variant::missing(), 255, Variant::missing(), Variant::missing(), FundOrderType);
        // The call fills in the number, which went in as missing. It is the link between the
        // dialog and the editor: the editor finds the new record by it.
        written = number.toLong();
        return QVariantMap{{QStringLiteral("Cancel"), false}, {QStringLiteral("TransactionRecordNumber"), written}};
    });
    SplitTransactionUnderTest d;
    open(d, qdfTTDecrease, qdfMTRTNew, "0");
    QTest::mouseClick(d.cmdNew, Qt::LeftButton);
    pick(d.cboST(0), strReservedBuyInvestment);
    // Choosing the category was enough to run the dialog and finish the line; the state below is
    // already back at 0.
    QVERIFY(written != 0);
    QCOMPARE(d.SplitEditState, 0);
    QCOMPARE(d.msgTransactionView->Rows(), 3);
    // Each line's row carries its record number as row data, so the row can be matched to the
    // record just written.
    QCOMPARE(d.msgTransactionView->RowData(1), written);
    QVERIFY(d.msgTransactionView->TextMatrix(1, 0).startsWith(strReservedBuyInvestment));
    QCOMPARE(d.msgTransactionView->TextMatrix(1, 2), QStringLiteral("20.00"));
    QCOMPARE(d.lblUnassigned->text(), QStringLiteral("20.00"));
    d.reject();
}

void TestSplitTransaction::failedBackupClosesAsCancelled()
{
    copyStoredSplit();
    MessageBoxScript boxes;
    db::TestHooks::failWriteAt(1);
    SplitTransactionUnderTest d;
    // The hook is armed after the lines were copied, which also writes, and released once the
    // editor is constructed. The write that fails is therefore the constructor's own, and
    // prepare() reports it afterwards with false and Cancel set. The two working lines stay as
    // they were, and the user sees one box.
    db::TestHooks::failWriteAt(0);
    d.AccountNumber = Checking;
    d.ParentAccountTransactionType = qdfTTDecrease;
    QVERIFY(!d.prepare());
    QVERIFY(d.Cancel);
    QCOMPARE(tempLines(), 2);
    QCOMPARE(boxes.asked().size(), 1);
}

// An empty amount means that none is typed, and the parent's direction alone decides the kind. A
// negative amount turns it round: -5 under a withdrawal asks for an income category, under a
// deposit for an expense category.
void TestSplitTransaction::newCategoryTakesTheLinesDirection_data()
{
    QTest::addColumn<int>("parent");
    QTest::addColumn<QString>("amount");
    QTest::addColumn<int>("kind");
    QTest::newRow("withdrawal") << int(qdfTTDecrease) << QString() << int(qdfCTExpense);
    QTest::newRow("deposit") << int(qdfTTIncrease) << QString() << int(qdfCTIncome);
    // A negative line of a withdrawal brings money in.
    QTest::newRow("withdrawal, line paid in") << int(qdfTTDecrease) << QStringLiteral("-5") << int(qdfCTIncome);
    QTest::newRow("deposit, line paid out") << int(qdfTTIncrease) << QStringLiteral("-5") << int(qdfCTExpense);
}

// Answers the New Category dialog with Cancel and keeps the inputs it was called with, so the
// suggested name and kind can be checked without a category being created.
void TestSplitTransaction::newCategoryTakesTheLinesDirection()
{
    QFETCH(int, parent);
    QFETCH(QString, amount);
    QFETCH(int, kind);
    QVariantMap asked;
    ScopedDialog newCategory(QStringLiteral("frmNewCategory"), [&](const QVariantMap &inputs, QWidget *) {
        asked = inputs;
        return QVariantMap{{QStringLiteral("Cancel"), true}};
    });
    SplitTransactionUnderTest d;
    open(d, parent, qdfMTRTNew, "0");
    QTest::mouseClick(d.cmdNew, Qt::LeftButton);
    // The amount goes in before the category, because leaving the category field opens the dialog
    // and its sign must be known by then.
    if (!amount.isEmpty())
        type(d.txtST(1), amount);
    type(d.cboST(0), QStringLiteral("Garden Tools"));
    QTest::keyClick(d.cboST(0), Qt::Key_Tab);
    QCOMPARE(asked.value(QStringLiteral("DefaultName")).toString(), QStringLiteral("Garden Tools"));
    QCOMPARE(asked.value(QStringLiteral("DefaultCategoryType")).toInt(), kind);
    // The line is still open, so the first reject() gives up the line and the second closes the
    // editor.
    d.reject();
    d.reject();
}

// As in the register: the Enter that leaves a new sub-category for the New Subcategory dialog
// also stores the line once the dialog is answered.
void TestSplitTransaction::newSubCategoryStoredByOneEnter()
{
    RealNewCategoryDialogs dialogs;
    ReturnToDialogs person;
    SplitTransactionUnderTest d;
    open(d, qdfTTDecrease, qdfMTRTNew, "0");
    QTest::mouseClick(d.cmdNew, Qt::LeftButton);
    // The amount is entered first: the Enter in the sub-category field stores the line, which
    // leaves no later moment to type it.
    type(d.txtST(1), QStringLiteral("12"));
    pick(d.cboST(0), QStringLiteral("Food"));
    type(d.cboST(1), QStringLiteral("Snacks"));
    QTest::keyClick(d.cboST(1), Qt::Key_Return);
    QCOMPARE(person.shown, QStringList{QStringLiteral("frmNewSubCategory")});
    // The editor becomes active again some time after the dialog has closed, so this waits before
    // reading its state.
    QTRY_VERIFY(d.isActiveWindow());
    QCOMPARE(d.SplitEditState, 0);
    // Food is category 1001. The join shows that the new name was stored under Food and also that
    // the line refers to it, with the amount typed before.
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM TransactionRecord t "
                                  "JOIN SubCategory s ON s.SubCategoryNumber=t.SubCategoryNumber "
                                  "WHERE t.TransactionRecordType=32 AND t.CategoryNumber=1001 "
                                  "AND s.SubCategoryName='Snacks' AND s.CategoryNumber=1001 AND t.Total=?"),
                   {Variant(money("12"))}),
             1);
    QCOMPARE(d.msgTransactionView->Rows(), 3);
    QVERIFY(d.msgTransactionView->TextMatrix(1, 0).startsWith(QStringLiteral("Food: Snacks")));
    d.reject();
}

// The counterpart of the test above: when the dialog is cancelled, the same Enter must not store
// the line. The typed name stays in its field with the focus on it, ready to be corrected.
void TestSplitTransaction::cancelledNewSubCategoryKeepsTheLineOpen()
{
    ScopedDialog newSubCategory(QStringLiteral("frmNewSubCategory"), [](const QVariantMap &, QWidget *) {
        return QVariantMap{{QStringLiteral("Cancel"), true}};
    });
    SplitTransactionUnderTest d;
    open(d, qdfTTDecrease, qdfMTRTNew, "0");
    QTest::mouseClick(d.cmdNew, Qt::LeftButton);
    pick(d.cboST(0), QStringLiteral("Food"));
    type(d.cboST(1), QStringLiteral("Snacks"));
    QTest::keyClick(d.cboST(1), Qt::Key_Return);
    QCOMPARE(d.SplitEditState, 1);
    QCOMPARE(d.focusWidget(), static_cast<QWidget *>(d.cboST(1)));
    QCOMPARE(d.cboST(1)->Text(), QStringLiteral("Snacks"));
    QCOMPARE(tempLines(), 0);
    d.reject();
    d.reject();
}

void TestSplitTransaction::longCategoryShowsWhole_data()
{
    QTest::addColumn<QString>("category");
    QTest::addColumn<QString>("subCategory");
    QTest::newRow("in the Memo column's room") << QStringLiteral("Household") << QStringLiteral("Home Improvements");
    QTest::newRow("wider than the dialog") << QStringLiteral("Charitable Donations")
                                           << QStringLiteral("United Negro College Fund");
}

void TestSplitTransaction::longCategoryShowsWhole()
{
    QFETCH(QString, category);
    QFETCH(QString, subCategory);
    addCategory(1010, qdfCTExpense, category);
    addSubCategory(2010, 1010, subCategory);
    // A line of the edit, written as the editor writes one.
    Variant line;
    // The record is written before the editor is constructed, so that the editor opens with it as
    // its first line. The names are then checked twice, in the grid cell and in the fields laid
    // over it.
    Qdf().ModifyTransactionRecordTableRecord(qdfMTRTNew, gdbQdf.get(), grecTransactionRecord.get(), &line,
                                             qdfTTDecrease, Variant::fromLong(Checking), Variant::missing(),
                                             qdfTRTTempSplit, Variant::missing(), Variant::missing(), Variant::null(),
                                             Variant::missing(), Variant::fromLong(1010), Variant::fromLong(2010),
                                             Variant::missing(), Variant::missing(), Variant::missing(),
                                             Variant::missing(), qdfTFTNone, Variant::missing(), Variant::missing(),
                                             Variant(money("20.27")));
    SplitTransactionUnderTest d;
    open(d, qdfTTDecrease, qdfMTRTNew, "0");
    Grid *grid = d.msgTransactionView;
    QCOMPARE(grid->TextMatrix(1, 0).split(QChar(13)).first(), category + QStringLiteral(": ") + subCategory);
    // The category column may widen at the memo column's cost, but the memo keeps at least a
    // quarter of its width: beside a category column of 400 the memo column must have 100.
    QVERIFY(grid->ColWidth(1) >= grid->ColWidth(0) / 4);

    bool gridEvents = true;
    SelectGridRow(sgrRowNumber, grid, gridEvents, false, 1, 0, 0, 0);
    QTest::mouseClick(d.cmdEdit, Qt::LeftButton);
    QCOMPARE(d.SplitEditState, 2);
    QCOMPARE(d.cboST(0)->Text(), category);
    QCOMPARE(d.cboST(1)->Text(), subCategory);
    const QStringList faults = LayoutChecks::layoutFaults(&d) +
                               LayoutChecks::notShownWhole(&d, {d.cboST(0), d.cboST(1), d.cmdEditOK, d.cmdEditCancel});
    savePicture(&d, QStringLiteral("splittransaction_names_%1").arg(QString::fromLatin1(QTest::currentDataTag())));
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral("; "))));
    QVERIFY(showsWhole(d.cboST(0)));
    QVERIFY(showsWhole(d.cboST(1)));
    QTest::mouseClick(d.cmdEditCancel, Qt::LeftButton);
    d.reject();
}

// The wording follows the account type as well as the direction: a decrease is a "Withdrawal" in a
// checking account, while an increase of a creditor's rights account is plainly an "Increase". The
// second caption is the longer one and tests the room in the footer.
void TestSplitTransaction::footerCaptionWhole_data()
{
    QTest::addColumn<int>("accountType");
    QTest::addColumn<int>("activity");
    QTest::addColumn<QString>("caption");
    QTest::newRow("checking") << int(qdfATChecking) << int(qdfTTDecrease)
                              << QStringLiteral("Split the \"Withdrawal\" transaction of this checking account.");
    QTest::newRow("creditor's rights")
        << int(qdfATCreditorRights) << int(qdfTTIncrease)
        << QStringLiteral("Split the \"Increase\" transaction of this creditor's rights account.");
}

void TestSplitTransaction::footerCaptionWhole()
{
    QFETCH(int, accountType);
    QFETCH(int, activity);
    QFETCH(QString, caption);
    constexpr qint32 kAccount = 9;
    // The account is made for the test because its type decides the caption. For the same reason
    // the fields are set here and not through open(), which fixes the account to Checking.
    addAccount(kAccount, accountType, QStringLiteral("Lent"));
    SplitTransactionUnderTest d;
    d.AccountNumber = kAccount;
    d.ParentAccountTransactionType = activity;
    d.ParentAccountEditTransactionType = qdfMTRTNew;
    QVERIFY(d.prepare());
    show(d);
    QLabel *footer = d.lblSplitAccountTransactionDescription;
    QCOMPARE(footer->text(), caption);
    // Measures the caption in the label's own font against the width inside its margins; a wider
    // caption would be cut off although text() still returned it whole.
    QVERIFY(footer->fontMetrics().horizontalAdvance(caption) <= footer->contentsRect().width());
    // QRect's right() is the last pixel inside the rectangle, so being less than the title's left
    // edge means that the two share no column of pixels.
    QVERIFY(footer->geometry().right() < d.lblUnassignedTitle->geometry().left());
    QVERIFY(d.rect().contains(d.cmdDeleteAll->geometry()));
    d.reject();
}

void TestSplitTransaction::editRowNamesItsClassificationRowsAndGridShowsFocus()
{
    SplitTransactionUnderTest d;
    open(d, qdfTTDecrease, qdfMTRTNew, "50");
    Grid *grid = d.msgTransactionView;
    // The grid has the focus as soon as the editor opens, and its selection has the colour for a
    // focused grid. Opening a line moves the focus into the line's fields, and the selection must
    // then change to the other colour.
    QVERIFY(grid->hasFocus());
    QCOMPARE(grid->BackColorSel(), GridSelectionBackColor(true));

    QTest::mouseClick(d.cmdNew, Qt::LeftButton);
    QCOMPARE(d.SplitEditState, 1);
    QVERIFY(!grid->hasFocus());
    QCOMPARE(grid->BackColorSel(), GridSelectionBackColor(false));
    // The empty classification fields name the classification they hold.
    QCOMPARE(d.cboST(2)->lineEdit()->placeholderText(), QStringLiteral("Project"));
    QCOMPARE(d.cboST(3)->lineEdit()->placeholderText(), QStringLiteral("Project sub-item"));
    QCOMPARE(d.cboST(4)->lineEdit()->placeholderText(), QStringLiteral("Person"));
    QCOMPARE(d.cboST(5)->lineEdit()->placeholderText(), QStringLiteral("Person sub-item"));
    // Under the memo and the amount the row shows the window's colour, as the register does.
    const QColor window = d.palette().color(QPalette::Window);
    for (int cell : {1, 2}) {
        QWidget *picture = d.picTransactionEditCell(cell);
        // The cell numbers run one ahead of the text fields: cell 1 holds the memo, txtST(0), and
        // cell 2 the amount, txtST(1). The cell must be taller than its field, or there would be
        // no strip below it to examine.
        QVERIFY(picture->height() > d.txtST(cell - 1)->height());
        const QImage shown = picture->grab().toImage();
        // Takes a pixel halfway across and two rows up from the bottom: in a picture 60 high that
        // is row 58, in the strip under the field. The position comes from the picture's own size,
        // so it also holds on a scaled display.
        QCOMPARE(shown.pixelColor(shown.width() / 2, shown.height() - 2), window);
    }
    QTest::mouseClick(d.cmdEditCancel, Qt::LeftButton);
    d.reject();
}

// The edited line's cells cover the grid's selection, so Tab goes round the line's fields and
// its OK and Cancel without the grid; once the line is closed the grid is a stop again.
void TestSplitTransaction::tabPassesTheGridByWhileALineIsEdited()
{
    copyStoredSplit();
    SplitTransactionUnderTest d;
    open(d, qdfTTDecrease, qdfMTRTEdit, "120");
    // Presses Tab until the focus is back where it started and returns the names of the stops, the
    // start first and not repeated at the end. After 30 presses without a return it gives an empty
    // list, so a focus caught in a smaller circle fails the checks below instead of looping for
    // ever.
    const auto round = [] {
        QWidget *start = QApplication::focusWidget();
        QStringList reached{start->objectName()};
        for (int press = 0; press < 30; ++press) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            if (QApplication::focusWidget() == start)
                return reached;
            reached << QApplication::focusWidget()->objectName();
        }
        return QStringList();
    };
    QTest::mouseClick(d.cmdNew, Qt::LeftButton);
    QCOMPARE(d.SplitEditState, 1);
    // Waits for the focus to reach the category field, because the round is named from wherever
    // the focus is when it begins.
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(d.cboST(0)));
    // The whole list is compared, so a stop that is added, lost or out of order fails, and the
    // grid among them would too.
    QCOMPARE(round(), (QStringList{"cboST(0)", "cboST(1)", "cboST(2)", "cboST(3)", "cboST(4)", "cboST(5)", "txtST(0)",
                                   "txtST(1)", "cmdEditOK", "cmdEditCancel"}));
    QTest::mouseClick(d.cmdEditCancel, Qt::LeftButton);
    QCOMPARE(d.SplitEditState, 0);
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(d.msgTransactionView));
    const QStringList idle = round();
    // A single name would mean that Tab left the focus on the grid, and an empty list that it
    // never came back to it; two or more show that the grid is one stop among others.
    QVERIFY(idle.size() > 1);
    QCOMPARE(idle.first(), QStringLiteral("msgTransactionView"));
    d.reject();
}

QTEST_MAIN(TestSplitTransaction)
#include "tst_splittransaction.moc"
