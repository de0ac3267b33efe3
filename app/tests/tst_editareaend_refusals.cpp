// Enter refused or failed: each refusal shows its warning, puts the focus on the field to mend and
// keeps the edit open with the file as it was; a number too long for the file likewise; a failed
// save writes nothing and keeps the edit as typed. A split and its lines are saved together or
// not at all, and an edit that turns a transfer's sides round keeps each account's own flag.
#include "editareaendfixture.h"

#include "db/database.h"
#include "ui/messageboxscript.h"
#include "ui/modaldialogs.h"

#include <QApplication>
#include <QTest>

using namespace RegisterFile;

namespace {

// Each value is one way to bring an edit to a refused Enter. The data function puts it in a row as
// an int and the test's switch turns it back into fixture steps, so a new value needs both a row
// and a case. Without a case no register would be opened before Enter is pressed.
enum Setup {
    InvestmentFormsNoActivity,
    InvestmentInGridNoActivity,
    InvestmentBuyNoInvestment,
    InvestmentNegativeTotal,
    TransferNoTo,
    TransferNoFrom,
    TransferNegativeNoFrom,
    TransferSameAccount,
    LiabilityToLiability,
    InGridTransferCategoryOutNoAccount,
    InGridTransferCategoryInNoAccount,
};

}  // namespace

// Every test drives the same fixture: open a register, begin an edit, fill fields, press Enter,
// then compare the message boxes, the global RegisterEditState and the rows in the file. Qt Test
// runs init and cleanup round each data row as well as each test, so nothing typed or stored
// carries over.
class tst_EditAreaEndRefusals : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        m.setUp();
        // Qt gives keyboard focus only inside the active window, and the refusals are checked by
        // where the focus lands. The box is read from the fixture, so this has to follow setUp.
        QApplication::setActiveWindow(m.file.box.get());
    }
    void cleanup()
    {
        // The write failure is a global switch. Turning it off here, before tearDown, keeps a test
        // that stopped half-way from making a later one fail.
        db::TestHooks::failWriteAt(0);
        m.tearDown();
    }

    // Qt Test pairs a test with its table by the _data suffix. Rename one without the other and
    // QFETCH finds no columns.
    void refusesWithMessageAndFocusKeepingEditOpen_data();
    void refusesWithMessageAndFocusKeepingEditOpen();
    void numberTooLongKeepsEditOpenOnNumber();
    void failedSaveKeepsEditAndWritesNothing();
    void splitSavedWithItsLinesOrNotAtAll();
    void transferBetweenTwoOtherAccountsTellsWhereItGoes();
    void editKeepsEachAccountsFlagWhenSidesTurn_data();
    void editKeepsEachAccountsFlagWhenSidesTurn();

private:
    EditAreaEndFixture m;
};

void tst_EditAreaEndRefusals::refusesWithMessageAndFocusKeepingEditOpen_data()
{
    // QFETCH looks a column up by its name and type, so both must match the fetching test. The
    // setup travels as a plain int, which spares registering the enum as a metatype.
    QTest::addColumn<int>("setup");
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("focusList");  // cboARTE index, or -5 for txtARTE(5)
    const QString to = QStringLiteral("Please select the to account.");
    const QString from = QStringLiteral("Please select the from account.");
    QTest::newRow("investment forms without activity")
        << int(InvestmentFormsNoActivity) << "Please choose an activity first." << 11;
    QTest::newRow("investment in-grid without activity")
        << int(InvestmentInGridNoActivity) << "Please select an activity first." << 11;
    QTest::newRow("buy without investment") << int(InvestmentBuyNoInvestment) << "Please select an investment first."
                                            << 0;
    QTest::newRow("negative total without reverse")
        << int(InvestmentNegativeTotal) << "Total cannot be negative." << -5;
    QTest::newRow("transfer without to account") << int(TransferNoTo) << to << 2;
    QTest::newRow("transfer without from account") << int(TransferNoFrom) << from << 1;
    // The amount of -10.00 turns the transfer round: the emptied field 1 is then the receiving
    // side. That is why the message asks for the to account while the focus goes to field 1.
    QTest::newRow("negative transfer without from account") << int(TransferNegativeNoFrom) << to << 1;
    QTest::newRow("same account on both sides")
        << int(TransferSameAccount) << "The from account and the to account cannot be the same." << 1;
    QTest::newRow("liability to liability")
        << int(LiabilityToLiability)
        << "Money cannot be transferred between two liability or creditor's rights accounts."
        << 2;
    // In the grid the register's own account is one side of the transfer, so only the other can be
    // missing. Money leaving lacks a to account and money coming lacks a from account, yet both
    // are mended in the same field, cboARTE(5).
    QTest::newRow("in-grid transfer category, money leaving, no account")
        << int(InGridTransferCategoryOutNoAccount) << to << 5;
    QTest::newRow("in-grid transfer category, money coming, no account")
        << int(InGridTransferCategoryInNoAccount) << from << 5;
}

void tst_EditAreaEndRefusals::refusesWithMessageAndFocusKeepingEditOpen()
{
    QFETCH(int, setup);
    QFETCH(QString, message);
    QFETCH(int, focusList);
    switch (setup) {
    case InvestmentFormsNoActivity:
    case InvestmentInGridNoActivity:
        // The two cases differ only in this flag, forms or in-grid, and the wording of the
        // expected message differs with it. The activity is left unchosen in both.
        m.open(Brokerage, setup == InvestmentFormsNoActivity);
        m.beginNew();
        m.type(1, QStringLiteral("note"));
        break;
    case InvestmentBuyNoInvestment:
        m.open(Brokerage, true);
        m.beginNew();
        m.pickActivity(qdfTTBuy, false);
        m.type(1, QStringLiteral("note"));
        break;
    case InvestmentNegativeTotal:
        m.open(Brokerage, true);
        m.beginNew();
        // Investment, activity and account are all filled in, which leaves the negative total as
        // the one thing to refuse.
        m.pick(0, QStringLiteral("Acme"));
        m.pickActivity(qdfTTDivident, true);
        m.pick(2, QStringLiteral("Reserve"));
        m.type(5, QStringLiteral("-5.00"));
        break;
    case TransferNoTo:
    case TransferNoFrom:
    case TransferNegativeNoFrom:
    case TransferSameAccount:
        m.open(Checking, true);
        m.beginNew(qdfTTTransfer);
        // The begin proposes this account as the sending one.
        if (setup == TransferNoFrom || setup == TransferNegativeNoFrom)
            m.unpick(1);
        // TransferNoTo leaves field 2 empty. The same-account case picks Everyday, which field 1
        // already holds as the proposed sender; the two cases without a from account pick Visa, so
        // that only field 1 is missing.
        if (setup != TransferNoTo)
            m.pick(2, setup == TransferSameAccount ? QStringLiteral("Everyday") : QStringLiteral("Visa"));
        m.type(5, setup == TransferNegativeNoFrom ? QStringLiteral("-10.00") : QStringLiteral("10.00"));
        break;
    case LiabilityToLiability:
        // The second liability account has to be in the file before the register opens and the to
        // field is asked to pick it.
        RegisterFixture::addAccount(6, qdfATLiability, QStringLiteral("Mortgage"));
        m.open(Loan, true);
        m.beginNew(qdfTTTransferTo);
        m.pick(2, QStringLiteral("Mortgage"));
        m.type(5, QStringLiteral("10.00"));
        break;
    case InGridTransferCategoryOutNoAccount:
    case InGridTransferCategoryInNoAccount:
        m.open(Checking, false);
        m.beginNew();
        m.pickCategory(strReservedTransfer);
        m.type(setup == InGridTransferCategoryOutNoAccount ? 5 : 6, QStringLiteral("10.00"));
        break;
    }
    // The snapshots are taken after the set-up and before Enter, so the comparisons below measure
    // Enter alone. The state is read rather than written out because the cases begin their edits
    // in different ways.
    const qint32 state = RegisterEditState;
    const QString before = EditAreaEndFixture::storedRows();
    const qint32 linesBefore = EditAreaEndFixture::tempLines();
    MessageBoxScript boxes;

    m.enter();

    // The count comes first because a failed QCOMPARE leaves the test at once, and front() on an
    // empty list would be undefined.
    QCOMPARE(boxes.asked().size(), 1);
    QCOMPARE(boxes.asked().front().text, message);
    QCOMPARE(boxes.asked().front().icon, Msg::Exclamation);
    QCOMPARE(boxes.asked().front().title, strAppTitle);
    QCOMPARE(RegisterEditState, state);
    QCOMPARE(EditAreaEndFixture::storedRows(), before);
    QCOMPARE(EditAreaEndFixture::tempLines(), linesBefore);
    // The minus sign keeps the two control arrays apart: 5 means cboARTE(5), which the in-grid
    // rows use, and -5 means txtARTE(5).
    QWidget *field = focusList == -5 ? static_cast<QWidget *>(m.pane().txtARTE(5))
                                     : static_cast<QWidget *>(m.pane().cboARTE(focusList));
    QVERIFY2(m.focusOn(field), qPrintable(field->objectName()));
    // The typed fields stay as they were.
    if (setup == TransferNegativeNoFrom)
        QCOMPARE(m.pane().txtARTE(5)->text(), QStringLiteral("-10.00"));
}

void tst_EditAreaEndRefusals::numberTooLongKeepsEditOpenOnNumber()
{
    m.open(Checking, true);
    m.beginNew(qdfTTCheck);
    // Typing must be able to put nine characters in the field, one more than the eight the message
    // allows, so that the check made on Enter is the one that answers.
    m.pane().cboARTE(10)->setMaxLength(0);
    m.typeNumber(QStringLiteral("123456789"));
    m.type(5, QStringLiteral("5.00"));
    const QString before = EditAreaEndFixture::storedRows();
    MessageBoxScript boxes;

    m.enter();

    QCOMPARE(boxes.asked().size(), 1);
    QCOMPARE(boxes.lastText(), QStringLiteral("The number can have at most 8 digits, letters or other characters."));
    QCOMPARE(boxes.asked().front().icon, Msg::Exclamation);
    QCOMPARE(RegisterEditState, qint32(qdfMTRTNew));
    QCOMPARE(EditAreaEndFixture::storedRows(), before);
    QVERIFY(m.focusOn(m.pane().cboARTE(10)));
    // The number is neither cut to eight characters nor cleared, so the user can shorten what was
    // typed.
    QCOMPARE(m.pane().cboARTE(10)->Text(), QStringLiteral("123456789"));
}

void tst_EditAreaEndRefusals::failedSaveKeepsEditAndWritesNothing()
{
    m.open(Checking, true);
    m.beginEdit(rCheck);
    m.type(5, QStringLiteral("77.00"));
    const QString before = EditAreaEndFixture::storedRows();
    MessageBoxScript boxes;
    // Armed only after the edit has begun and the snapshot is taken, so that the first write
    // counted is one made by Enter.
    db::TestHooks::failWriteAt(1);

    m.enter();

    // Disarmed before the comparisons, since the first one that fails returns from the test.
    db::TestHooks::failWriteAt(0);
    QCOMPARE(boxes.asked().size(), 1);
    QCOMPARE(boxes.lastText(), QStringLiteral("Cannot save the transaction. Please contact us."));
    QCOMPARE(boxes.asked().front().icon, Msg::Critical);
    QCOMPARE(RegisterEditState, qint32(qdfMTRTEdit));
    QCOMPARE(EditAreaEndFixture::storedRows(), before);
    QCOMPARE(m.selectedRecord(), m.file.rows.at(rCheck));
    // The field keeps the new 77.00 although the file still has the old amount: the edit is still
    // open and can be saved again.
    QCOMPARE(m.pane().txtARTE(5)->text(), QStringLiteral("77.00"));
}

// Whichever write fails, the split and its lines are saved together or not at all, and the edit
// stays open with its lines, so that Enter can be tried again.
void tst_EditAreaEndRefusals::splitSavedWithItsLinesOrNotAtAll()
{
    m.open(Checking, true);
    // Taken once, outside the loop. Each failed round is compared with this first state, so
    // leftovers from an earlier round would show up too.
    const QString before = EditAreaEndFixture::storedRows();
    // The split editor, closed with Done, as the category field opens it when it is left.
    ScopedDialog splitEditor(QStringLiteral("frmSplitTransaction"), [](const QVariantMap &inputs, QWidget *) {
        return QVariantMap{{QStringLiteral("Cancel"), false},
                           {QStringLiteral("TotalValue"), inputs.value(QStringLiteral("TotalValue"))}};
    });
    // Called once only. The later rounds press Enter again on the same open edit, which shows that
    // a failed save can really be repeated.
    const auto prepare = [this] {
        m.beginNew(qdfTTDecrease);
        m.pickCategory(strReservedSplit);
        m.type(2, QStringLiteral("3/20/2026"));
        m.type(5, QStringLiteral("120.00"));
        // The split editor's lines: a copy of the fixture split's two lines.
        Qdf().ModifyTempSplitTransactionRecord(qdfMTSTRTCopyFromSplit, gdbQdf.get(),
                                               Variant::fromLong(m.file.rows.at(rSplit)));
    };
    prepare();
    int failures = 0;
    bool saved = false;
    // Each round lets the failure fall one write later, until a save gets through. Were a save to
    // make three writes with no clean-up, rounds 1 to 3 would fail and round 4 would save, giving
    // failures = 3. The limit of 400 ends the loop if no save ever succeeds.
    for (int k = 1; k < 400 && !saved; ++k) {
        // A new script for each round, so that an empty list or the last text speaks of this
        // round's Enter and not of an earlier one.
        MessageBoxScript boxes;
        db::TestHooks::failWriteAt(k);
        m.enter();
        db::TestHooks::failWriteAt(0);
        // A save that went through, perhaps with the clean-up of the temporary lines failing.
        if (boxes.asked().isEmpty()
            || boxes.lastText().startsWith(QStringLiteral("The transaction has been saved"))) {
            saved = true;
            break;
        }
        QCOMPARE(boxes.lastText(), QStringLiteral("Cannot save the transaction. Please contact us."));
        QCOMPARE(EditAreaEndFixture::storedRows(), before);
        // Nothing saved: the edit and its lines are still there.
        ++failures;
        QCOMPARE(RegisterEditState, qint32(qdfMTRTNew));
        // Both copied lines must outlive the failed save, or the next Enter would store a split
        // without them.
        QCOMPARE(EditAreaEndFixture::tempLines(), 2);
        QCOMPARE(m.pane().cboARTE(4)->Text(), strReservedSplit);
        QCOMPARE(m.pane().txtARTE(5)->text(), QStringLiteral("120.00"));
    }
    QVERIFY(saved);
    // One failed write would prove little: the point is a failure after an earlier write has
    // succeeded, which has to be undone.
    QVERIFY(failures > 1);
    QCOMPARE(RegisterEditState, 0);
    const qint32 parent = m.selectedRecord();
    QCOMPARE(m.field(parent, "CategoryNumber").toLong(), RegisterFixture::kSplitCategory);
    QCOMPARE(EditAreaEndFixture::count(QStringLiteral("SELECT COUNT(*) FROM SplitTransactionInfo "
                                                      "WHERE TransactionRecordNumber=?"),
                                       {Variant::fromLong(parent)}),
             2);
    // Checked however the last round ended, with no message at all or with the one that begins by
    // saying the transaction has been saved.
    QCOMPARE(EditAreaEndFixture::tempLines(), 0);
}

// The register open is Checking, but the transfer runs from Visa to Reserve, so the new row
// belongs to neither side of what is on screen. The box is therefore information and not a
// refusal: the edit closes and the record is stored under the sending account.
void tst_EditAreaEndRefusals::transferBetweenTwoOtherAccountsTellsWhereItGoes()
{
    m.open(Checking, true);
    m.beginNew(qdfTTTransfer);
    m.pick(1, QStringLiteral("Visa"));
    m.pick(2, QStringLiteral("Reserve"));
    m.type(5, QStringLiteral("15.00"));
    const qint32 before = EditAreaEndFixture::count(QStringLiteral("SELECT COUNT(*) FROM TransactionRecord"));
    MessageBoxScript boxes;

    m.enter();

    QCOMPARE(boxes.asked().size(), 1);
    QCOMPARE(boxes.asked().front().icon, Msg::Information);
    QCOMPARE(boxes.lastText(), QStringLiteral("The transaction will be saved in the credit card account \"Visa\". "
                                              "You can view it in the account \"Visa\" or \"Reserve\"."));
    QCOMPARE(RegisterEditState, 0);
    QCOMPARE(EditAreaEndFixture::count(QStringLiteral("SELECT COUNT(*) FROM TransactionRecord WHERE AccountNumber=? "
                                                      "AND ToOrFundAccountNumber=?"),
                                       {Variant::fromLong(Card), Variant::fromLong(Savings)}),
             1);
    // A transfer is one record naming both accounts, not one for each side, so the total grows by
    // exactly one.
    QCOMPARE(EditAreaEndFixture::count(QStringLiteral("SELECT COUNT(*) FROM TransactionRecord")), before + 1);
}

void tst_EditAreaEndRefusals::editKeepsEachAccountsFlagWhenSidesTurn_data()
{
    QTest::addColumn<bool>("turn");
    // With the sides kept, the card's half goes from 16 * Reconciled to Unreconciled, which adds
    // 0, and the marker of 128 is dropped. Only checking's Cleared in the low half is left.
    QTest::addColumn<qint32>("expected");
    // Stored: price marker, checking (own) Cleared, card (other) Reconciled; the card marks it
    // Unreconciled. The marker is dropped outside investment trades.
    QTest::newRow("sides kept: the card's half changes") << false << qint32(qdfTFTCleared);
    // Turning the sides makes the card the record's own account, so its Unreconciled takes the low
    // half and adds 0. Checking's Cleared moves from the low half to the other account's, hence
    // the factor 16.
    QTest::newRow("sides turned: each account keeps its own flag") << true << qint32(16 * qdfTFTCleared);
}

void tst_EditAreaEndRefusals::editKeepsEachAccountsFlagWhenSidesTurn()
{
    QFETCH(bool, turn);
    QFETCH(qint32, expected);
    const qint32 transfer = m.file.rows.at(rTransferToCard);
    // Written straight to the file before the register opens. The sum packs three things: 128 for
    // the marker, the other account's flag times 16 and the own account's flag as it is.
    RegisterFixture::exec(QStringLiteral("UPDATE TransactionRecord SET TransactionFlagType=? "
                                         "WHERE TransactionRecordNumber=?"),
                          {Variant::fromLong(128 + 16 * qdfTFTReconciled + qdfTFTCleared), Variant::fromLong(transfer)});
    m.open(Card, true);
    {
        // Beginning an edit of this reconciled transfer may ask first. The script that answers Yes
        // has a block of its own, so its box is not counted among those of Enter below.
        MessageBoxScript reconciledQuestion;
        reconciledQuestion.answer(Msg::Yes);
        m.beginEdit(rTransferToCard);
    }
    QCOMPARE(RegisterEditState, qint32(qdfMTRTEdit));
    QCOMPARE(m.pane().cboARTE(1)->Text(), QStringLiteral("Everyday"));
    if (turn) {
        // After this pick both fields name Visa until the next line. That does no harm, because
        // equal accounts are refused on Enter and not while picking.
        m.pick(1, QStringLiteral("Visa"));
        m.pick(2, QStringLiteral("Everyday"));
    }
    // The mark belongs to the open register's account, the card, whichever side of the transfer it
    // now stands on.
    m.mark(qdfTFTUnreconciled, false);
    MessageBoxScript boxes;

    m.enter();

    QCOMPARE(boxes.asked().size(), 0);
    QCOMPARE(RegisterEditState, 0);
    QCOMPARE(m.field(transfer, "AccountNumber").toLong(), qint32(turn ? Card : Checking));
    QCOMPARE(m.field(transfer, "TransactionFlagType").toLong(), expected);
    // Turned round, the card sends: its half is the low one.
    if (turn)
        QCOMPARE(m.field(transfer, "ToOrFundAccountNumber").toLong(), qint32(Checking));
}

QTEST_MAIN(tst_EditAreaEndRefusals)
#include "tst_editareaend_refusals.moc"
