// The transaction dialog driven through its real widgets on the register file: its layout by
// activity, editing, transfers by the Transfer category, entering a due occurrence, and the
// commit of its fields.
#include "diskfullcheck.h"
#include "investmentfixture.h"
#include "layoutchecks.h"
#include "returntodialogs.h"
#include "testpictures.h"
#include "transactiondialogfixture.h"

#include "shell/globals.h"
#include "shell/gridroutines.h"

#include "db/database.h"
#include "db/diskfull.h"
#include "ui/changedflag.h"
#include "ui/grid.h"
#include "ui/menuitem.h"
#include "ui/menumodel.h"
#include "ui/messageboxscript.h"
#include "ui/modaldialogs.h"
#include "ui/twips.h"
#include "ui/twipsgeometry.h"

#include <QLabel>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTest>

using namespace RegisterFile;

namespace {

// Works in twips, the unit of the layout table, so that the expected tops stay the same whatever
// the resolution of the screen.
double top(QWidget *w) { return TwipsGeometry::of(w)->Top(); }

}  // namespace

// The dialogs run for real, and a test drives them with key presses and clicks, then asks the file
// what was stored. Cancel is the dialog's result: true as long as nothing has been saved, even
// while the dialog is still open after a failed save.
class TestEditTransaction : public QObject, public TransactionDialogFixture {
    Q_OBJECT
private slots:
    // QtTest calls init() and cleanup() around each row of a data-driven test as well as around
    // each plain test, and cleanup() runs after a failed check too.
    void init() { setUpDialogs(); }
    void cleanup() { tearDownDialogs(); }

    void layout_data();
    void layout();
    void clientHeight_data();
    void clientHeight();
    void editTransferAndSplit();
    void transferByCategory_data();
    void transferByCategory();
    void flagsFollowTheirAccounts();
    void enterOccurrence();
    void enterLastOccurrence();
    void enterOccurrenceFailingEachWrite();
    void enterOnFullDiskSaysSoAndWritesNothing();
    void leavingWithoutSaveOnFullDiskSaysNothing_data();
    void leavingWithoutSaveOnFullDiskSaysNothing();
    void savedEditWhoseTemporaryLinesStaySaysItIsSaved();
    void editSplitFailingEachWriteOfTheCopy();
    void accountChangeFailingKeepsTheLines();
    void typedTextIsCommitted();
    void arrowKeysCommitNothing();
    void subCategoryTypedAfterNewCategoryIsChecked();
    void cancelWithBadField();
    void closeBoxDropsTemporaryLines();
    void scheduleTimingDropsTicks();
    void dialogShowsWhole_data();
    void dialogShowsWhole();
    void categoryBoxesShowTheirNamesWhole_data();
    void categoryBoxesShowTheirNamesWhole();
    void activityListShowsEachActivityWhole();
    void investmentThatDoesNotAllowTheActivitySaysWhich();

private:
    // Opens a new entry as a user of the given account would. Properties that belong to one test,
    // such as the default investment or IsPaymentCalendarTransaction, have to be set on d before
    // the call, because prepare() runs in here. A failing QVERIFY leaves only this helper, and the
    // test that called it goes on.
    void openNew(EditTransactionUnderTest &d, qint32 activity, qint32 account, qint32 basic = qdfBATFund)
    {
        d.EditTransactionType = qdfMTRTNew;
        d.TransactionType = activity;
        d.BasicAccountType = basic;
        d.HasDefaultAccountNumber = true;
        d.DefaultAccountNumber = account;
        d.TransactionDate = QDate(2026, 3, 20);
        QVERIFY(d.prepare());
        show(d);
    }
    // Opens a stored record. For a split, prepare() also writes temporary copies of its lines, as
    // records of type 32, and the tests count these to see whether the dialog has cleaned up after
    // itself.
    void openEdit(EditTransactionUnderTest &d, qint32 record)
    {
        d.EditTransactionType = qdfMTRTEdit;
        d.TransactionRecordNumber = record;
        QVERIFY(d.prepare());
        show(d);
    }
    // Entering an occurrence counts as a new transaction, yet TransactionRecordNumber goes in as
    // the number of the schedule. After a successful OK the same property holds the number of the
    // entered transaction, so a test that needs the schedule must keep its number elsewhere.
    void openEnter(EditTransactionUnderTest &d, qint32 schedule, const QDate &due)
    {
        d.EditTransactionType = qdfMTRTNew;
        d.EnterPaymentCalendarTransactionWork = true;
        d.TransactionRecordNumber = schedule;
        d.TransactionDate = due;
        QVERIFY(d.prepare());
        show(d);
    }
    // keep is the number of classifications that remain: 2 deletes nothing, 1 deletes number 2,
    // and 0 passes both conditions and deletes both. The items go before their classification, so
    // that no item is left pointing at a missing one.
    void dropClassifications(int keep)
    {
        if (keep < 2) {
            exec(QStringLiteral("DELETE FROM ClassificationItem WHERE ClassificationNumber=2"), {});
            exec(QStringLiteral("DELETE FROM Classification WHERE ClassificationNumber=2"), {});
        }
        if (keep < 1) {
            exec(QStringLiteral("DELETE FROM ClassificationItem WHERE ClassificationNumber=1"), {});
            exec(QStringLiteral("DELETE FROM Classification WHERE ClassificationNumber=1"), {});
        }
    }
    // Chooses an entry the way a user does, with the focus in the box first, so that the dialog
    // sees the field entered before it changes. The choice takes effect inside this call:
    // accountChangeFailingKeepsTheLines() arms its failing write around pick() alone and has the
    // message when it returns.
    void pick(PickList *combo, const QString &text)
    {
        combo->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
        const int index = combo->findExact(text);
        QVERIFY2(index >= 0, qPrintable(text));
        combo->setListIndex(index);
    }
};

// ---- Layout ----

void TestEditTransaction::layout_data()
{
    // The fields stand in rows 330 twips apart, counted from 180, so 510, 840 and 1170 are the
    // next three. The frame's height is given by itself because it does not follow from the last
    // field: the deposit ends at 1830 and the bill at 1500, yet both frames are 2205 high.
    QTest::addColumn<int>("activity");
    QTest::addColumn<int>("account");
    QTest::addColumn<int>("basic");
    QTest::addColumn<int>("classifications");
    QTest::addColumn<double>("frame");
    // control name -> top in twips; absent controls are hidden.
    QTest::addColumn<QVariantMap>("tops");
    QTest::addColumn<QVariantMap>("captions");

    QTest::newRow("deposit, one classification")
        << int(qdfTTIncrease) << int(Checking) << int(qdfBATFund) << 1 << 2205.0
        << QVariantMap{{"cboET(0)", 510}, {"cboET(4)", 840}, {"cboET(5)", 1170}, {"cboET(7)", 1500},
                       {"txtET(1)", 1830}, {"cboET(11)", 180}, {"txtET(2)", 510}, {"txtET(5)", 840}}
        << QVariantMap{{"lblET(5)", "From:"}, {"lblET(7)", "Project:"}, {"lblET(13)", "Date:"},
                       {"lblET(16)", "Amount:"}};
    // The two accounts of a transfer take cboET(2) and cboET(3) in place of cboET(0). txtET(1)
    // shares the top 1170 with cboET(4), so it stands beside the other fields and not below them,
    // and the frame is one row lower than the deposit's: 2205 - 330 = 1875.
    QTest::newRow("transfer, one classification")
        << int(qdfTTTransfer) << int(Checking) << int(qdfBATFund) << 1 << 1875.0
        << QVariantMap{{"cboET(2)", 510}, {"cboET(3)", 840}, {"cboET(4)", 1170}, {"cboET(7)", 1500},
                       {"cboET(11)", 180}, {"txtET(2)", 510}, {"txtET(5)", 840}, {"txtET(1)", 1170}}
        << QVariantMap{{"lblET(3)", "From:"}, {"lblET(4)", "To:"}};
    QTest::newRow("bill, no classification")
        << int(qdfTTDecrease) << int(Checking) << int(qdfBATFund) << 0 << 2205.0
        << QVariantMap{{"cboET(0)", 510}, {"cboET(4)", 840}, {"cboET(5)", 1170}, {"txtET(1)", 1500},
                       {"cboET(11)", 180}, {"txtET(2)", 510}, {"txtET(5)", 840}}
        << QVariantMap{{"lblET(5)", "Pay to:"}};
    // The activity is the bill's again, but the loan account turns the caption "Pay to:" into
    // "Creditor:". The two classifications add a row each, which moves txtET(1) from the bill's
    // 1500 to 2160.
    QTest::newRow("loan bill, two classifications")
        << int(qdfTTDecrease) << int(Loan) << int(qdfBATFund) << 2 << 2535.0
        << QVariantMap{{"cboET(0)", 510}, {"cboET(4)", 840}, {"cboET(5)", 1170}, {"cboET(7)", 1500},
                       {"cboET(9)", 1830}, {"txtET(1)", 2160}, {"cboET(11)", 180}, {"txtET(2)", 510},
                       {"txtET(5)", 840}}
        << QVariantMap{{"lblET(5)", "Creditor:"}, {"lblET(8)", "Person:"}};
    // Both classifications are in the file here, but cboET(7) and cboET(9) are not among the tops:
    // a buy has to hide them even though there is something to choose.
    QTest::newRow("investment buy")
        << int(qdfTTBuy) << int(Brokerage) << int(qdfBATInvestment) << 2 << 2535.0
        << QVariantMap{{"cboET(0)", 510}, {"cboET(1)", 840}, {"cboET(2)", 1170}, {"txtET(0)", 1500},
                       {"txtET(1)", 1830}, {"txtET(2)", 180}, {"cboET(12)", 510}, {"txtET(3)", 840},
                       {"txtET(4)", 1170}, {"txtET(5)", 1500}}
        << QVariantMap{{"lblET(3)", "Cash account:"}, {"lblET(9)", "Commission:"}, {"lblET(12)", "Activity:"}};
}

void TestEditTransaction::layout()
{
    QFETCH(int, activity);
    QFETCH(int, account);
    QFETCH(int, basic);
    QFETCH(int, classifications);
    QFETCH(double, frame);
    QFETCH(QVariantMap, tops);
    QFETCH(QVariantMap, captions);
    // Has to come before the dialog is prepared, since the set-up arranges the fields by the
    // classifications it finds in the file.
    dropClassifications(classifications);
    EditTransactionUnderTest d;
    // The investment rows open with investment 700 chosen beforehand. It is set before openNew(),
    // which already prepares the dialog.
    if (basic == qdfBATInvestment) {
        d.HasDefaultAccountItemNumber = true;
        d.DefaultAccountItemNumber = 700;
    }
    openNew(d, activity, account, basic);
    QCOMPARE(TwipsGeometry::of(d.fraEditTransaction)->Height(), frame);
    // The controls are listed in full, not taken from the row, so that one which should be hidden
    // but is shown gets noticed. A control added to the dialog is checked here once it is named in
    // this list.
    const QStringList all{"cboET(0)", "cboET(1)", "cboET(2)", "cboET(3)", "cboET(4)", "cboET(5)", "cboET(7)",
                          "cboET(9)", "cboET(11)", "cboET(12)", "txtET(0)", "txtET(1)", "txtET(2)", "txtET(3)",
                          "txtET(4)", "txtET(5)"};
    for (const QString &name : all) {
        QWidget *w = d.findChild<QWidget *>(name);
        QVERIFY2(w, qPrintable(name));
        // The name is paired with the value on both sides, so that a failed comparison tells which
        // control it was and not just that true differs from false.
        QCOMPARE(std::make_pair(name, w->isVisible()), std::make_pair(name, tops.contains(name)));
        if (tops.contains(name))
            QCOMPARE(std::make_pair(name, top(w)), std::make_pair(name, tops.value(name).toDouble()));
    }
    for (auto it = captions.cbegin(); it != captions.cend(); ++it) {
        // The caption as it reads; its access key aside.
        auto *label = d.findChild<QLabel *>(it.key());
        QCOMPARE(std::make_pair(it.key(), StripAccessKeys(label->text())),
                 std::make_pair(it.key(), it.value().toString()));
    }
    // A split is offered for the deposit and the bills, but not for the transfer and not for the
    // buy on an investment account.
    QCOMPARE(d.canSplit(), basic == qdfBATFund && activity != qdfTTTransfer);
    d.reject();
}

void TestEditTransaction::clientHeight_data()
{
    QTest::addColumn<int>("row");   // -1: a record not in the file
    QTest::addColumn<int>("given");
    QTest::addColumn<bool>("shown");
    QTest::addColumn<double>("height");
    QTest::newRow("closed at once: the caller's height") << -1 << 2910 << false << 2910.0;
    QTest::newRow("closed at once, none given: the design's") << -1 << 0 << false << 5145.0;
    // The heights given to the two shown rows are wrong on purpose, in opposite directions: the
    // transfer has to shrink from 3570 to 3240 and the buy has to grow from 2910 to 3570. A dialog
    // that kept the given height, or took the larger of the two, would fail one of them.
    QTest::newRow("transfer given 3570: its fields' height") << int(RegisterFile::rTransferToCard) << 3570 << true
                                                             << 3240.0;
    QTest::newRow("buy given 2910: its fields' height") << int(RegisterFile::rBuy) << 2910 << true << 3570.0;
}

void TestEditTransaction::clientHeight()
{
    // The caller's height holds only until the set-up sizes the window for its fields.
    QFETCH(int, row);
    QFETCH(int, given);
    QFETCH(bool, shown);
    QFETCH(double, height);
    EditTransactionUnderTest d;
    d.EditTransactionType = qdfMTRTEdit;
    // The number 99999 stands for a record that does not exist, which makes prepare() return
    // false. The test for -1 comes first because that value must not be used as an index into
    // rows.
    d.TransactionRecordNumber = row < 0 ? 99999 : rows[static_cast<RegisterFile::Row>(row)];
    d.ClientHeight = given;
    QCOMPARE(d.prepare(), shown);
    QCOMPARE(d.height(), Twips::toPixelsY(height));
    d.reject();
}

// ---- Saving ----

void TestEditTransaction::editTransferAndSplit()
{
    {
        // The two edits stand in blocks of their own, so that the first dialog is destroyed before
        // the second one opens on the same file.
        EditTransactionUnderTest d;
        openEdit(d, rows[rTransferToCard]);
        QVERIFY(!d.cboET(0)->isVisible());
        QCOMPARE(d.cboET(2)->Text(), QStringLiteral("Everyday"));
        QCOMPARE(d.cboET(3)->Text(), QStringLiteral("Visa"));
        type(d.txtET(5), QStringLiteral("250"));
        QTest::mouseClick(d.cmdOK, Qt::LeftButton);
        QVERIFY(!d.Cancel);
        QCOMPARE(value(QStringLiteral("SELECT Total FROM TransactionRecord WHERE TransactionRecordNumber=?"),
                       {Variant::fromLong(rows[rTransferToCard])})
                     .toCurrency(),
                 money("250"));
    }
    {
        EditTransactionUnderTest d;
        openEdit(d, rows[rSplit]);
        QCOMPARE(d.cboET(5)->Text(), strReservedSplit);
        // Opening the split has already copied its two lines to temporary records. The OK below
        // has to store them again with the transaction although only the comment was changed.
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM TransactionRecord WHERE TransactionRecordType=32")), 2);
        type(d.txtET(1), QStringLiteral("groceries"));
        QTest::mouseClick(d.cmdOK, Qt::LeftButton);
        QVERIFY(!d.Cancel);
    }
    QCOMPARE(value(QStringLiteral("SELECT Comment FROM TransactionRecord WHERE TransactionRecordNumber=?"),
                   {Variant::fromLong(rows[rSplit])})
                 .toString(),
             QStringLiteral("groceries"));
    // Two is the right number from both sides: fewer would mean that lines were lost in the save,
    // and four that the temporary copies were stored next to the old lines.
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM SplitTransactionInfo WHERE TransactionRecordNumber=?"),
                   {Variant::fromLong(rows[rSplit])}),
             2);
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM TransactionRecord WHERE TransactionRecordType IN (32, 64)")),
             0);
}

// own is the account the money leaves and other the one it reaches, as a stored transfer has them.
// The dialog is opened on Checking and the other account is the card, so a deposit of 40 comes
// from Card to Checking. With -40 the two change places and the stored amount is 40 again, the
// direction having taken over the sign.
void TestEditTransaction::transferByCategory_data()
{
    QTest::addColumn<int>("activity");
    QTest::addColumn<QString>("total");
    QTest::addColumn<int>("own");
    QTest::addColumn<int>("other");
    QTest::newRow("deposit") << int(qdfTTIncrease) << "40" << int(Card) << int(Checking);
    QTest::newRow("negative deposit") << int(qdfTTIncrease) << "-40" << int(Checking) << int(Card);
    QTest::newRow("bill") << int(qdfTTDecrease) << "40" << int(Checking) << int(Card);
    QTest::newRow("negative bill") << int(qdfTTDecrease) << "-40" << int(Card) << int(Checking);
}

void TestEditTransaction::transferByCategory()
{
    QFETCH(int, activity);
    QFETCH(QString, total);
    QFETCH(int, own);
    QFETCH(int, other);
    MessageBoxScript boxes;
    EditTransactionUnderTest d;
    openNew(d, activity, Checking);
    // The order matters: cboET(6) is otherwise the sub-category box, and it offers the account
    // "Visa" because Transfer has been chosen as the category.
    pick(d.cboET(5), strReservedTransfer);
    pick(d.cboET(6), QStringLiteral("Visa"));
    type(d.txtET(5), total);
    QTest::mouseClick(d.cmdOK, Qt::LeftButton);
    QVERIFY2(!d.Cancel, qPrintable(boxes.lastText()));
    // This was a new entry, so its number is known only after OK, when the dialog has put it into
    // TransactionRecordNumber.
    const db::Params n{Variant::fromLong(d.TransactionRecordNumber)};
    QCOMPARE(value(QStringLiteral("SELECT TransactionType FROM TransactionRecord WHERE TransactionRecordNumber=?"), n)
                 .toLong(),
             qint32(qdfTTTransfer));
    QCOMPARE(value(QStringLiteral("SELECT AccountNumber FROM TransactionRecord WHERE TransactionRecordNumber=?"), n)
                 .toLong(),
             own);
    QCOMPARE(value(QStringLiteral("SELECT ToOrFundAccountNumber FROM TransactionRecord WHERE "
                                  "TransactionRecordNumber=?"),
                   n)
                 .toLong(),
             other);
    QCOMPARE(value(QStringLiteral("SELECT Total FROM TransactionRecord WHERE TransactionRecordNumber=?"), n).toCurrency(),
             money("40"));
}

void TestEditTransaction::flagsFollowTheirAccounts()
{
    // The card's side is cleared; the checking account, shown here, gets Reconciled, and the
    // negative amount turns the transfer round.
    exec(QStringLiteral("UPDATE TransactionRecord SET TransactionFlagType=16 WHERE TransactionRecordNumber=?"),
         {Variant::fromLong(rows[rTransferToCard])});
    EditTransactionUnderTest d;
    openEdit(d, rows[rTransferToCard]);
    d.mnuETMarkAsFlag_Click(2);
    QCOMPARE(d.lblET(17)->text(), QStringLiteral("Reconciled"));
    type(d.txtET(5), QStringLiteral("-200"));
    QTest::mouseClick(d.cmdOK, Qt::LeftButton);
    QVERIFY(!d.Cancel);
    const db::Params n{Variant::fromLong(rows[rTransferToCard])};
    QCOMPARE(value(QStringLiteral("SELECT AccountNumber FROM TransactionRecord WHERE TransactionRecordNumber=?"), n)
                 .toLong(),
             qint32(Card));
    // Card (own, low bits) keeps Cleared; Checking (other) has Reconciled.
    QCOMPARE(value(QStringLiteral("SELECT TransactionFlagType FROM TransactionRecord WHERE TransactionRecordNumber=?"),
                   n)
                     .toLong() &
                 0x7F,
             2 * 16 + 1);
}

// ---- Entering a due occurrence ----

void TestEditTransaction::enterOccurrence()
{
    EditTransactionUnderTest d;
    d.ShowCmdAllDonotEnterNow = true;
    openEnter(d, splitSchedule, QDate(2026, 4, 1));
    // The occurrence is entered, no schedule is made: the title and the buttons say so.
    QCOMPARE(d.windowTitle(), QStringLiteral("Enter Scheduled Transaction"));
    QCOMPARE(d.cmdCancel->text(), QStringLiteral("Don't Enter Now"));
    QCOMPARE(d.cmdAllDonotEnterNow->text(), QStringLiteral("Don't Enter Any Now"));
    // The menu offers the same two choices as the buttons, so the new wording has to reach both.
    // The menu captions are compared with the ampersands that mark their access keys.
    QCOMPARE(d.menus()->item(QStringLiteral("mnuETCancel"))->Caption(), QStringLiteral("&Don't Enter Now"));
    QCOMPARE(d.menus()->item(QStringLiteral("mnuETAllDonotEnterNow"))->Caption(),
             QStringLiteral("Don't Enter An&y Now"));
    // The temporary lines are made from the schedule's lines but carry the date of the occurrence,
    // here 1 April, which is what the entered transaction is to be stored with.
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM TransactionRecord WHERE TransactionRecordType=32 AND "
                                  "TransactionDate=?"),
                   {Variant(QDate(2026, 4, 1))}),
             2);
    QTest::mouseClick(d.cmdOK, Qt::LeftButton);
    QVERIFY(!d.Cancel);
    // The number must have moved from the schedule to the new record; the checks below then look
    // at the two separately.
    QVERIFY(d.TransactionRecordNumber != splitSchedule);
    const db::Params entered{Variant::fromLong(d.TransactionRecordNumber)};
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM SplitTransactionInfo WHERE TransactionRecordNumber=?"), entered),
             2);
    // The ticks held for the schedule are used up by the entry, so that the next occurrence starts
    // without them.
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM CheckInfo WHERE TransactionRecordNumber=?"),
                   {Variant::fromLong(splitSchedule)}),
             0);
    // The schedule itself stays and moves on by its monthly step, from 1 April to 1 May.
    QCOMPARE(value(QStringLiteral("SELECT TransactionDate FROM TransactionRecord WHERE TransactionRecordNumber=?"),
                   {Variant::fromLong(splitSchedule)})
                 .toDate(),
             QDate(2026, 5, 1));
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM TransactionRecord WHERE TransactionRecordType IN (32, 64)")),
             0);
}

void TestEditTransaction::enterLastOccurrence()
{
    // With the last due date equal to the occurrence being entered, nothing is left to come. The
    // schedule is then deleted instead of moved on, and the lines of the entered transaction must
    // not go with it.
    exec(QStringLiteral("UPDATE PaymentCalendar SET LastDueDate=? WHERE TransactionRecordNumber=?"),
         {Variant(QDate(2026, 4, 1)), Variant::fromLong(splitSchedule)});
    EditTransactionUnderTest d;
    openEnter(d, splitSchedule, QDate(2026, 4, 1));
    QTest::mouseClick(d.cmdOK, Qt::LeftButton);
    QVERIFY(!d.Cancel);
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM TransactionRecord WHERE TransactionRecordNumber=?"),
                   {Variant::fromLong(splitSchedule)}),
             0);
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM SplitTransactionInfo WHERE TransactionRecordNumber=?"),
                   {Variant::fromLong(d.TransactionRecordNumber)}),
             2);
}

void TestEditTransaction::enterOccurrenceFailingEachWrite()
{
    const QString before = snapshot();
    bool entered = false;
    // Round k lets the k-th write fail, so the failure walks through the whole entry one write at
    // a time, each round with a fresh dialog. The loop ends at the first k for which the entry
    // goes through; the limit of 200 keeps it from running on for good, and the check after the
    // loop fails if it is reached.
    for (int k = 1; k < 200 && !entered; ++k) {
        MessageBoxScript boxes;
        EditTransactionUnderTest d;
        d.EditTransactionType = qdfMTRTNew;
        d.EnterPaymentCalendarTransactionWork = true;
        d.TransactionRecordNumber = splitSchedule;
        d.TransactionDate = QDate(2026, 4, 1);
        // Armed before prepare(), so that the writes that copy the schedule's lines are counted
        // along with those of the save.
        db::TestHooks::failWriteAt(k);
        const bool shown = d.prepare();
        if (shown) {
            show(d);
            QTest::mouseClick(d.cmdOK, Qt::LeftButton);
        }
        // Writes have to work again from here on: Cancel below deletes the temporary lines, and
        // with the failure still armed that could be the write that fails.
        db::TestHooks::failWriteAt(0);
        if (!d.Cancel) {
            entered = true;
            QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM SplitTransactionInfo WHERE TransactionRecordNumber=?"),
                           {Variant::fromLong(d.TransactionRecordNumber)}),
                     2);
            break;
        }
        // A failed save leaves the dialog open, while a failed prepare() has not shown it at all.
        // Cancel has to run before the snapshot is compared, since the temporary lines are still
        // in the file until then.
        if (d.isVisible())
            QTest::mouseClick(d.cmdCancel, Qt::LeftButton);
        QCOMPARE(snapshot(), before);
    }
    QVERIFY(entered);
}

void TestEditTransaction::enterOnFullDiskSaysSoAndWritesNothing()
{
    MessageBoxScript boxes;
    EditTransactionUnderTest d;
    openEnter(d, splitSchedule, QDate(2026, 4, 1));
    // Taken with the dialog already open, so it includes what the opening wrote. The failed save
    // must come back to exactly this state, with the dialog still able to try again.
    const QString before = snapshot();
    db::TestHooks::fillDiskAt(1);
    QTest::mouseClick(d.cmdOK, Qt::LeftButton);
    // Ends the full disk that fillDiskAt() began, so that the Cancel at the end of the test can
    // write.
    db::TestHooks::failFileWriteAt(0);
    QVERIFY(d.Cancel);
    // One message names the cause, and the dialog stays to be tried again.
    QVERIFY(d.isVisible());
    QCOMPARE(boxes.asked().size(), 1);
    QCOMPARE(boxes.asked().first().text, QStringLiteral("Cannot save the transaction.\r\n\r\n"
                                                        "The possible reasons are:\r\nInsufficient disk space."));
    QCOMPARE(snapshot(), before);
    QTest::mouseClick(d.cmdCancel, Qt::LeftButton);
    QVERIFY(!d.isVisible());
}

// Leaving a split's edit without a save asks for no write: clearing its temporary lines fails on
// the full disk, the lines stay as rows of no transaction, and nothing is said.
void TestEditTransaction::leavingWithoutSaveOnFullDiskSaysNothing_data()
{
    QTest::addColumn<int>("way");   // 0 Cancel, 1 Escape, 2 OK with nothing changed
    QTest::newRow("Cancel") << 0;
    QTest::newRow("Escape") << 1;
    QTest::newRow("OK with nothing changed") << 2;
}

void TestEditTransaction::leavingWithoutSaveOnFullDiskSaysNothing()
{
    QFETCH(int, way);
    MessageBoxScript boxes;
    EditTransactionUnderTest d;
    openEdit(d, rows[rSplit]);
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM TransactionRecord WHERE TransactionRecordType=32")), 2);
    // Taken after the opening, with the two temporary lines in it. As they cannot be deleted on
    // the full disk, the files have to be the same afterwards.
    const QStringList before = DiskFullCheck::fileContents();
    {
        // The disk is full for the length of this block, so the checks that follow run with it
        // working normally again.
        DiskFullCheck::FullDisk full;
        if (way == 0)
            QTest::mouseClick(d.cmdCancel, Qt::LeftButton);
        else if (way == 1)
            QTest::keyClick(&d, Qt::Key_Escape);
        else
            QTest::mouseClick(d.cmdOK, Qt::LeftButton);
    }
    QVERIFY(!d.isVisible());
    // OK with nothing changed has to count as leaving without a save, the same as the other two
    // ways.
    QVERIFY(d.Cancel);
    QCOMPARE(boxes.asked().size(), 0);
    QCOMPARE(DiskFullCheck::fileContents(), before);
}

// The entry is written, then clearing the temporary split lines fails: the message says that the
// entry is saved, not that a transaction could not be deleted.
void TestEditTransaction::savedEditWhoseTemporaryLinesStaySaysItIsSaved()
{
    const db::Params n{Variant::fromLong(rows[rSplit])};
    bool saved = false;
    // As long as the failing write belongs to the save itself, Cancel stays true and the next
    // round tries one write later. The first round that comes back saved is therefore the one
    // whose failure falls on the clearing of the temporary lines.
    for (int k = 1; k < 200 && !saved; ++k) {
        MessageBoxScript boxes;
        EditTransactionUnderTest d;
        openEdit(d, rows[rSplit]);
        type(d.txtET(1), QStringLiteral("kept"));
        // Armed after the dialog is open and the comment typed, so that k counts the writes of OK
        // and not those of the copy made at the opening.
        db::TestHooks::failWriteAt(k);
        QTest::mouseClick(d.cmdOK, Qt::LeftButton);
        db::TestHooks::failWriteAt(0);
        if (d.Cancel) {
            if (d.isVisible())
                QTest::mouseClick(d.cmdCancel, Qt::LeftButton);
            continue;
        }
        saved = true;
        // This also shows that a write did fail in this round: a save without a failure would have
        // said nothing, and the count would be 0.
        QCOMPARE(boxes.asked().size(), 1);
        QCOMPARE(boxes.lastText(),
                 QStringLiteral("The transaction has been saved, but its temporary split lines could not be "
                                "deleted. They are not part of any transaction, and they are deleted when the next "
                                "transaction is edited."));
        QCOMPARE(boxes.asked().first().icon, Msg::Exclamation);
    }
    QVERIFY(saved);
    QCOMPARE(value(QStringLiteral("SELECT Comment FROM TransactionRecord WHERE TransactionRecordNumber=?"), n).toString(),
             QStringLiteral("kept"));
    // The lines left over are the temporary ones; the transaction still has its own two.
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM SplitTransactionInfo WHERE TransactionRecordNumber=?"), n), 2);
}

// A split whose lines could not be copied is never shown: OK would store the missing lines.
void TestEditTransaction::editSplitFailingEachWriteOfTheCopy()
{
    const QString before = snapshot();
    bool shown = false;
    for (int k = 1; k < 20 && !shown; ++k) {
        MessageBoxScript boxes;
        EditTransactionUnderTest d;
        d.EditTransactionType = qdfMTRTEdit;
        d.TransactionRecordNumber = rows[rSplit];
        // Armed for prepare() alone, where the lines are copied. That takes few writes, so a limit
        // of 20 rounds is enough.
        db::TestHooks::failWriteAt(k);
        shown = d.prepare();
        db::TestHooks::failWriteAt(0);
        if (shown) {
            QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM TransactionRecord WHERE TransactionRecordType=32")),
                     2);
            d.reject();
            break;
        }
        // After a failure part of the way through, the first line may already have been copied.
        // The snapshot shows that it was taken back, and the count that the user was told once.
        QVERIFY(d.Cancel);
        QCOMPARE(boxes.asked().size(), 1);
        QCOMPARE(snapshot(), before);
    }
    QVERIFY(shown);
}

// The lines follow the chosen account; when the engine cannot move them, the field is refused
// and the lines stay with the account they belong to.
void TestEditTransaction::accountChangeFailingKeepsTheLines()
{
    MessageBoxScript boxes;
    EditTransactionUnderTest d;
    openEdit(d, rows[rSplit]);
    QVERIFY(d.cboET(0)->isVisible());
    // The temporary lines are in this snapshot, each with its account, so a line moved to Reserve
    // while another stayed behind would show up as a difference.
    const QString before = snapshot();
    db::TestHooks::failWriteAt(1);
    pick(d.cboET(0), QStringLiteral("Reserve"));
    db::TestHooks::failWriteAt(0);
    QCOMPARE(boxes.lastText(), QStringLiteral("Cannot change the transaction. Please contact us."));
    QCOMPARE(snapshot(), before);
    // The refused field keeps the focus, so the user is back where the choice has to be made
    // again.
    QCOMPARE(QApplication::focusWidget(), d.cboET(0));
    QTest::mouseClick(d.cmdCancel, Qt::LeftButton);
    QVERIFY(d.Cancel);
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM TransactionRecord WHERE TransactionRecordType=32")), 0);
}

// ---- Field commits ----

void TestEditTransaction::typedTextIsCommitted()
{
    MessageBoxScript boxes;
    // The answers are queued before the payee is typed, because the boxes come up while the field
    // is being left and the test cannot step in between.
    boxes.answer(Msg::Yes).answer(Msg::Yes);
    EditTransactionUnderTest d;
    openNew(d, qdfTTDecrease, Checking);
    PickList *payee = d.cboET(4);
    type(payee, QStringLiteral("Foo"));
    // The list completes the text to "Food" without the user picking it.
    {
        // With its signals blocked the box changes its text without telling the dialog, which is
        // how a completion differs from a choice by the user. The dialog must then go by the typed
        // text.
        const QSignalBlocker quiet(payee);
        payee->setText(QStringLiteral("Food"));
    }
    // Moving the focus on is what commits the payee; until then "Foo" is just text in the box.
    d.cboET(5)->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    QCOMPARE(payee->Text(), QStringLiteral("Foo"));
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM Payee WHERE PayeeName='Foo'")), 1);
}

void TestEditTransaction::arrowKeysCommitNothing()
{
    int splitOpened = 0;
    // Takes the place of the split dialog, counts how often it is asked for and answers as if it
    // had been cancelled, so that a wrong opening is counted instead of blocking the test.
    ScopedDialog split(QStringLiteral("frmSplitTransaction"), [&](const QVariantMap &, QWidget *) {
        ++splitOpened;
        return QVariantMap{{QStringLiteral("Cancel"), true}};
    });
    EditTransactionUnderTest d;
    openNew(d, qdfTTDecrease, Checking);
    PickList *category = d.cboET(5);
    category->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    // One press more than the list has entries, so that the selection passes over all of them, the
    // split entry included, and one press falls on the end of the list.
    for (int i = 0; i < category->ListCount() + 1; ++i)
        QTest::keyClick(category, Qt::Key_Down);
    QCOMPARE(splitOpened, 0);
    // Shows that the keys did move the selection. Without this a box that ignored them would pass
    // the check on splitOpened as well.
    QVERIFY(category->ListIndex() >= 0);
    d.reject();
}

// The Tab out of a new category opens the New Category dialog before it reaches the sub-category;
// the sub-category typed there is checked all the same.
void TestEditTransaction::subCategoryTypedAfterNewCategoryIsChecked()
{
    RealNewCategoryDialogs dialogs;
    ReturnToDialogs person;
    EditTransactionUnderTest d;
    d.IsPaymentCalendarTransaction = true;
    openNew(d, qdfTTDecrease, Checking);
    QCOMPARE(d.windowTitle(), QStringLiteral("New Scheduled Transaction"));
    type(d.txtET(5), QStringLiteral("12"));
    type(d.cboET(5), QStringLiteral("Garden"));
    QTest::keyClick(d.cboET(5), Qt::Key_Tab);
    QCOMPARE(person.shown, QStringList{QStringLiteral("frmNewCategory")});
    // The focus reaches the sub-category some time after the New Category dialog has closed, so
    // the test waits for it; keys sent earlier could land in another widget.
    QTRY_COMPARE(QApplication::focusWidget(), d.cboET(6));
    QTest::keyClicks(d.cboET(6), QStringLiteral("Seeds"));
    QTest::keyClick(d.cboET(6), Qt::Key_Tab);
    // The second dialog is the point of the test: it shows that "Seeds" was checked although the
    // Tab into its box had been interrupted.
    QCOMPARE(person.shown, (QStringList{QStringLiteral("frmNewCategory"), QStringLiteral("frmNewSubCategory")}));
    QTRY_VERIFY(d.isActiveWindow());
    QTest::mouseClick(d.cmdOK, Qt::LeftButton);
    QVERIFY(!d.Cancel);
    // Counts by the names and through the joins, so the one row found proves three things: the
    // entry was stored as a schedule, both new names exist, and "Seeds" was created under "Garden"
    // and not under another category.
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM TransactionRecord t "
                                  "JOIN Category c ON c.CategoryNumber=t.CategoryNumber "
                                  "JOIN SubCategory s ON s.SubCategoryNumber=t.SubCategoryNumber "
                                  "WHERE t.TransactionRecordType=? AND c.CategoryName='Garden' "
                                  "AND s.SubCategoryName='Seeds' AND s.CategoryNumber=c.CategoryNumber"),
                   {Variant::fromLong(qdfTRTPaymentCalendar)}),
             1);
}

void TestEditTransaction::cancelWithBadField()
{
    MessageBoxScript boxes;
    EditTransactionUnderTest d;
    openEdit(d, rows[rCheck]);
    // The text cannot be read as a date. The click on Cancel takes the user out of the field, and
    // a message about the bad date would then hold up someone who is giving up the edit anyway.
    type(d.txtET(2), QStringLiteral("abc"));
    QTest::mouseClick(d.cmdCancel, Qt::LeftButton);
    QCOMPARE(boxes.asked().size(), 0);
    QVERIFY(d.Cancel);
    QVERIFY(!d.isVisible());
    QCOMPARE(value(QStringLiteral("SELECT TransactionDate FROM TransactionRecord WHERE TransactionRecordNumber=?"),
                   {Variant::fromLong(rows[rCheck])})
                 .toDate(),
             QDate(2026, 3, 3));
}

void TestEditTransaction::closeBoxDropsTemporaryLines()
{
    EditTransactionUnderTest d;
    openEdit(d, rows[rSplit]);
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM TransactionRecord WHERE TransactionRecordType=32")), 2);
    // close() goes the way of the window's close box and not through cmdCancel, but it has to
    // delete the temporary lines and report Cancel just the same.
    d.close();
    QVERIFY(d.Cancel);
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM TransactionRecord WHERE TransactionRecordType=32")), 0);
}

void TestEditTransaction::scheduleTimingDropsTicks()
{
    // A schedule's ticks hold for its timing. The first edit changes the comment alone and must
    // keep the tick, which also proves that there is one to lose; the second moves the date to 12
    // March and must drop it. FrequencyInfoModified tells the two cases apart for the caller.
    const db::Params n{Variant::fromLong(rows[rScheduled])};
    {
        EditTransactionUnderTest d;
        openEdit(d, rows[rScheduled]);
        QCOMPARE(d.windowTitle(), QStringLiteral("Edit Scheduled Transaction"));
        QCOMPARE(d.cboFrequencyType->Text(), QStringLiteral("Monthly"));
        type(d.txtET(1), QStringLiteral("rent"));
        QTest::mouseClick(d.cmdOK, Qt::LeftButton);
        QVERIFY(!d.Cancel);
        QVERIFY(!d.FrequencyInfoModified);
    }
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM CheckInfo WHERE TransactionRecordNumber=?"), n), 1);
    {
        EditTransactionUnderTest d;
        openEdit(d, rows[rScheduled]);
        type(d.txtET(2), QStringLiteral("3/12/2026"));
        QTest::mouseClick(d.cmdOK, Qt::LeftButton);
        QVERIFY(!d.Cancel);
        QVERIFY(d.FrequencyInfoModified);
    }
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM CheckInfo WHERE TransactionRecordNumber=?"), n), 0);
}

// A plain enum, so that its values turn into the int that the test's data column holds and can
// serve as case labels for it.
enum Opening { NewDeposit, EditTransfer, EditBuy, NewSchedule, EnterOccurrence };

void TestEditTransaction::dialogShowsWhole_data()
{
    QTest::addColumn<int>("opening");
    QTest::addColumn<QString>("picture");
    QTest::newRow("new deposit") << int(NewDeposit) << "edittransaction_deposit";
    QTest::newRow("edit a transfer") << int(EditTransfer) << "edittransaction_transfer";
    QTest::newRow("edit a buy") << int(EditBuy) << "edittransaction_buy";
    QTest::newRow("new schedule") << int(NewSchedule) << "edittransaction_newschedule";
    QTest::newRow("enter an occurrence") << int(EnterOccurrence) << "edittransaction_occurrence";
}

// The dialog as a person sees it: the buttons (and the schedule's frequency frame, where it
// has one) whole inside it, every shown field inside its frame, none on another, every caption
// and the title whole.
void TestEditTransaction::dialogShowsWhole()
{
    QFETCH(int, opening);
    EditTransactionUnderTest d;
    switch (opening) {
    case NewDeposit: openNew(d, qdfTTIncrease, Checking); break;
    case EditTransfer: openEdit(d, rows[rTransferToCard]); break;
    case EditBuy: openEdit(d, rows[rBuy]); break;
    case NewSchedule:
        d.IsPaymentCalendarTransaction = true;
        openNew(d, qdfTTDecrease, Checking);
        break;
    case EnterOccurrence:
        d.ShowCmdAllDonotEnterNow = true;
        openEnter(d, splitSchedule, QDate(2026, 4, 1));
        break;
    }
    // These must be whole in every opening. The frequency frame and the third button are added
    // just for the openings that have them, since elsewhere they are not there to be seen.
    QList<const QWidget *> shown{d.cmdOK, d.cmdCancel};
    if (opening == NewSchedule)
        shown << d.fraFrequency;
    if (opening == EnterOccurrence)
        shown << d.cmdAllDonotEnterNow;
    // The faults are collected first and judged after the picture is saved: QVERIFY2 leaves the
    // function when it fails, and that is when the picture is needed most.
    const QStringList faults = LayoutChecks::dialogFaults(&d, shown);
    QFETCH(QString, picture);
    savePicture(&d, picture);
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral("; "))));
    d.reject();
}

void TestEditTransaction::categoryBoxesShowTheirNamesWhole_data()
{
    QTest::addColumn<QString>("category");
    QTest::addColumn<QString>("subCategory");
    // The ampersand is part of the name here. Qt reads one in a caption as the mark of an access
    // key, so this row makes sure that the box shows it as a character; the other row tries the
    // width.
    QTest::newRow("Utilities: Water & Sewage") << QStringLiteral("Utilities") << QStringLiteral("Water & Sewage");
    QTest::newRow("long names") << QStringLiteral("Charitable Donations") << QStringLiteral("United Negro College Fund");
}

// The category and sub-category boxes show a stored transaction's names from their start and
// whole, the right column standing clear of them.
void TestEditTransaction::categoryBoxesShowTheirNamesWhole()
{
    QFETCH(QString, category);
    QFETCH(QString, subCategory);
    // The category goes in before its sub-category and both before the bill, since each refers to
    // the number of the one before: 2010 belongs to 1010, and the bill names both.
    addCategory(1010, qdfCTExpense, category);
    addSubCategory(2010, 1010, subCategory);
    const qint32 bill = addTransaction({.type = qdfTTDecrease, .account = Checking, .category = 1010,
                                        .subCategory = 2010, .total = money("41.20")});
    EditTransactionUnderTest d;
    openEdit(d, bill);
    savePicture(&d, QStringLiteral("edittransaction_names_") + QString::fromLatin1(QTest::currentDataTag()));
    QCOMPARE(d.cboET(5)->Text(), category);
    QCOMPARE(d.cboET(6)->Text(), subCategory);
    QVERIFY(showsWhole(d.cboET(5)));
    QVERIFY(showsWhole(d.cboET(6)));
    QWidget *frame = d.cboET(6)->parentWidget();
    QVERIFY(d.rect().contains(frame->geometry()));
    // Just the direct children are looked at, because geometry() is given in the coordinates of
    // the parent; a widget further down could not be compared with the frame's own rectangle.
    for (QWidget *w : frame->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
        if (w->isVisibleTo(&d))
            QVERIFY2(frame->rect().contains(w->geometry()), qPrintable(w->objectName()));
    }
    for (int caption : {11, 13, 16})
        QVERIFY(d.cboET(6)->geometry().right() < d.lblET(caption)->geometry().left());
    d.reject();
}

// Each activity of an investment's list reads whole in the closed list ("Reinvest Dividend" the
// longest), and the right column's fields, widened to it, stay inside the dialog as it stands.
void TestEditTransaction::activityListShowsEachActivityWhole()
{
    EditTransactionUnderTest d;
    d.HasDefaultAccountItemNumber = true;
    d.DefaultAccountItemNumber = 700;
    openNew(d, qdfTTReinvestDivident, Brokerage, qdfBATInvestment);
    PickList *activity = d.cboET(12);
    // A list with a single entry would let the loop below pass without having tried the longer
    // names.
    QVERIFY(activity->count() > 1);
    // The style is asked how much of the box is left for text once its border and arrow are taken
    // off. The option is set to not editable, so that the measured field is that of a closed list.
    QStyleOptionComboBox option;
    option.initFrom(activity);
    option.editable = false;
    const int room =
        activity->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, activity).width();
    // Every entry is measured, not just the chosen one, because the user can pick any of them and
    // the box keeps its width.
    for (int i = 0; i < activity->count(); ++i) {
        const QString name = activity->itemText(i);
        QVERIFY2(activity->fontMetrics().horizontalAdvance(name) <= room, qPrintable(name));
    }
    savePicture(&d, QStringLiteral("edittransaction_reinvest"));
    const QStringList faults = LayoutChecks::dialogFaults(&d, {d.cmdOK, d.cmdCancel});
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral("; "))));
    // Widening the fields moves their left edge towards the captions, so the captions have to be
    // checked for still ending before it.
    for (int caption : {13, 12, 14, 15, 16})
        QVERIFY(d.lblET(caption)->geometry().right() < activity->geometry().left());
    d.reject();
}

void TestEditTransaction::investmentThatDoesNotAllowTheActivitySaysWhich()
{
    // Added before the dialog is prepared, so that the name can be found in its list of
    // investments.
    addInvestment(701, InvestmentFixture::typeOfAttr(qdfAITAInvestmentStock), QStringLiteral("Stock Co"));
    EditTransactionUnderTest d;
    openNew(d, qdfTTInterest, Brokerage, qdfBATInvestment);
    PickList *activity = d.cboET(12);
    // The starting point has to be certain: the empty selection at the end means something only if
    // Interest was chosen before.
    QCOMPARE(activity->ItemData(activity->ListIndex()), qint32(qdfTTInterest));
    // Created after the dialog is open, so that the count of one belongs to the Tab below.
    MessageBoxScript boxes;
    type(d.cboET(1), QStringLiteral("Stock Co"));
    QTest::keyClick(d.cboET(1), Qt::Key_Tab);

    QCOMPARE(boxes.asked().size(), 1);
    QVERIFY2(boxes.lastText().contains(QStringLiteral("\"Stock Co\" does not allow the activity \"Interest\"")),
             qPrintable(boxes.lastText()));
    // The activity that is not allowed is cleared instead of being left in the box, and the focus
    // goes to the activity, not on to the next field, so that the user can choose another one at
    // once.
    QCOMPARE(activity->ListIndex(), -1);
    QCOMPARE(QApplication::focusWidget(), activity);
    d.reject();
}

// Supplies main() with the application object that widgets need. The moc file is included after it
// because the class with Q_OBJECT is declared in this source file and not in a header, and the
// generated code has to see that declaration.
QTEST_MAIN(TestEditTransaction)
#include "tst_edittransaction.moc"
