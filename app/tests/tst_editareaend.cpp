// Enter, Cancel and Close of a register edit: the transaction saved in the data file as the
// engine expects it (activity, sides, flag halves, amounts), its row added or rewritten in the
// grid with its balance, and the edit area idle again; Cancel and an Enter with nothing changed
// write nothing and show the current row again; Close takes over a row a dialog wrote.
#include "editareaendfixture.h"

#include "register/registercommandmenu.h"

#include "plcommandbutton.h"
#include "ui/messageboxscript.h"

#include <QTest>

using namespace RegisterFile;

namespace {

// These columns are read in the checking register only; the tests that open another register go by
// the stored fields or the edit area.
constexpr int kDecreaseColumn = 4;
constexpr int kIncreaseColumn = 5;
constexpr int kBalanceColumn = 6;

// A new transaction typed into the checking register (ending balance 630.00 before it).
struct FundEntry {
    // One row of the table holds both what is typed and what must come of it. An empty string
    // means that the field is left alone, or typed empty for the amounts, while a null pointer in
    // the last two members means that nothing is checked.
    const char *name;
    bool forms;
    // The in-grid rows leave this at 0, and the test does not use it for them: there the direction
    // follows from the filled cell or the category.
    qint32 activity;        // the held-down button in forms mode
    const char *from;       // forms transfer lists, or "" for none
    const char *to;
    const char *category;   // "" for none; "transfer" for the Transfer entry
    const char *transferAccount;
    const char *number;
    const char *amount;     // txtARTE(5)
    const char *second;     // txtARTE(6), the increase cell in in-grid mode
    qint32 mark;            // the flag the register's account gives it
    // Expected row.
    qint32 type;
    // For a transfer this is the account the money comes from and the next member the one it goes
    // to, whichever of the two registers it was typed in.
    qint32 account;
    qint32 other;           // 0 for none
    const char *total;
    // The lower half holds the flag of the account in AccountNumber, the upper half that of the
    // receiving account. Cleared set in the receiving register is therefore stored as 16 times the
    // flag.
    qint32 flagByte;
    const char *balance;    // the checking register's balance on the new row
    // The running balances the file stores for the new row in the checking account and in the
    // card; null where a row names no card.
    const char *checkingStored = nullptr;
    // The two stored balances are given for forms transfers, where one transaction changes both
    // accounts in opposite directions.
    const char *cardStored = nullptr;
};

// Each balance is 630.00 plus or minus the amount: a deposit of 100 gives 730.00, a withdrawal of
// 40 gives 590.00. The card stands at 170 before, so a transfer of 75 to it gives 555 and 245, and
// one from it gives 705 and 95. Totals are saved without a sign: -25.00 typed as a withdrawal is
// stored as a deposit of 25 and ends at 655.00.
const FundEntry kFundEntries[] = {
    {"forms deposit", true, qdfTTIncrease, "", "", "Salary", "", "", "100.00", "", qdfTFTCleared,
     qdfTTIncrease, Checking, 0, "100", qdfTFTCleared, "730.00"},
    {"forms withdrawal", true, qdfTTDecrease, "", "", "Food", "", "", "40.00", "", qdfTFTUnreconciled,
     qdfTTDecrease, Checking, 0, "40", 0, "590.00"},
    {"forms check keeps its number", true, qdfTTCheck, "", "", "Food", "", "102", "60.00", "", qdfTFTUnreconciled,
     qdfTTDecrease, Checking, 0, "60", 0, "570.00"},
    {"forms negative withdrawal saved as deposit", true, qdfTTDecrease, "", "", "", "", "", "-25.00", "",
     qdfTFTUnreconciled, qdfTTIncrease, Checking, 0, "25", 0, "655.00"},
    {"forms transfer out", true, qdfTTTransfer, "Everyday", "Visa", "", "", "", "75.00", "", qdfTFTCleared,
     qdfTTTransfer, Checking, Card, "75", qdfTFTCleared, "555.00", "555", "245"},
    {"forms transfer in: flag in the receiving half", true, qdfTTTransfer, "Visa", "Everyday", "", "", "",
     "75.00", "", qdfTFTCleared, qdfTTTransfer, Card, Checking, "75", 16 * qdfTFTCleared, "705.00", "705", "95"},
    // Typed as going to the card with a minus: it comes from the card, and the checking account's
    // Cleared goes with the checking account into the receiving half.
    {"forms negative transfer: sides swapped", true, qdfTTTransfer, "Everyday", "Visa", "", "", "", "-75.00", "",
     qdfTFTCleared, qdfTTTransfer, Card, Checking, "75", 16 * qdfTFTCleared, "705.00", "705", "95"},
    {"in-grid decrease cell", false, 0, "", "", "", "", "", "30.00", "", qdfTFTUnreconciled, qdfTTDecrease,
     Checking, 0, "30", 0, "600.00"},
    {"in-grid increase cell", false, 0, "", "", "", "", "", "", "45.00", qdfTFTUnreconciled, qdfTTIncrease,
     Checking, 0, "45", 0, "675.00"},
    {"in-grid both cells: the decrease wins", false, 0, "", "", "", "", "", "20.00", "99.00", qdfTFTUnreconciled,
     qdfTTDecrease, Checking, 0, "20", 0, "610.00"},
    {"in-grid transfer category out", false, 0, "", "", "transfer", "Visa", "", "80.00", "", qdfTFTCleared,
     qdfTTTransfer, Checking, Card, "80", qdfTFTCleared, "550.00"},
    {"in-grid transfer category in: sides turned", false, 0, "", "", "transfer", "Visa", "", "", "80.00",
     qdfTFTCleared, qdfTTTransfer, Card, Checking, "80", 16 * qdfTFTCleared, "710.00"},
};

}  // namespace

// Each test opens a register through the fixture, begins a New or an Edit and ends it, then
// compares three places that must agree: the stored record, the selected grid row and the idle
// edit area.
class tst_EditAreaEnd : public QObject {
    Q_OBJECT

private slots:
    void init() { m.setUp(); }
    void cleanup() { m.tearDown(); }

    void entersNewFundTransaction_data();
    void entersNewFundTransaction();
    void entersInvestmentBuyAndSell_data();
    void entersInvestmentBuyAndSell();
    void emptyDateSavesLatestDateAndRemembersIt();
    void editRewritesRowInPlaceAndResorts();
    void cancelWritesNothingAndShowsCurrentRowAgain();
    void enterWithNothingChangedWritesNothing();
    void markAsAloneIsChangeToSave();
    void closeTakesOverRowWrittenByDialog_data();
    void closeTakesOverRowWrittenByDialog();
    void editAfterDelOrAccountSwitchKeepsDirection_data();
    void editAfterDelOrAccountSwitchKeepsDirection();

private:
    EditAreaEndFixture m;
};

void tst_EditAreaEnd::entersNewFundTransaction_data()
{
    QTest::addColumn<int>("entry");
    // The data column carries just the index, and the test reads the entry from the table itself.
    for (int i = 0; i < int(std::size(kFundEntries)); ++i)
        QTest::newRow(kFundEntries[i].name) << i;
}

void tst_EditAreaEnd::entersNewFundTransaction()
{
    QFETCH(int, entry);
    const FundEntry &e = kFundEntries[entry];
    m.open(Checking, e.forms);
    // Forms mode starts with an activity button held down; in the grid the activity is still open
    // and is settled on Enter.
    m.beginNew(e.forms ? e.activity : qdfTTAny);
    // Taken after the New has begun, so the one extra row expected later comes from Enter.
    const qint32 rowsBefore = m.grid()->Rows();
    if (*e.from)
        m.pick(1, QString::fromLatin1(e.from));
    if (*e.to)
        m.pick(2, QString::fromLatin1(e.to));
    // The word "transfer" is a marker for the reserved category's own text. QByteArray makes this
    // a comparison of contents; comparing two char pointers would compare addresses.
    if (QByteArray(e.category) == "transfer")
        m.pickCategory(strReservedTransfer);
    else if (*e.category)
        m.pickCategory(QString::fromLatin1(e.category));
    // This combo takes a sub-category for an ordinary category and the other account for Transfer,
    // so the category must be picked before it.
    if (*e.transferAccount)
        m.pick(5, QString::fromLatin1(e.transferAccount));
    if (*e.number)
        m.typeNumber(QString::fromLatin1(e.number));
    m.type(2, QStringLiteral("3/20/2026"));
    // Both amounts are typed even when empty, which lets the row with two filled cells show that
    // the decrease cell wins.
    m.type(5, QString::fromLatin1(e.amount));
    m.type(6, QString::fromLatin1(e.second));
    m.mark(e.mark, false);
    MessageBoxScript boxes;

    m.enter();

    // No answer was scripted, and an empty last text shows that no message came up, so the
    // transaction was accepted without a question.
    QCOMPARE(boxes.lastText(), QString());
    QCOMPARE(RegisterEditState, 0);
    QCOMPARE(m.grid()->Rows(), rowsBefore + 1);
    // Enter leaves the new row selected, and its record number leads to the stored fields checked
    // below.
    const qint32 record = m.selectedRecord();
    QVERIFY(record > 0);
    QCOMPARE(m.field(record, "TransactionType").toLong(), e.type);
    QCOMPARE(m.field(record, "AccountNumber").toLong(), e.account);
    // A transaction without a second account stores null there, which the table writes as 0.
    const Variant other = m.field(record, "ToOrFundAccountNumber");
    QCOMPARE(other.isNull() ? 0 : other.toLong(), e.other);
    QCOMPARE(m.field(record, "Total").toCurrency(), RegisterFixture::money(e.total));
    QCOMPARE(m.field(record, "TransactionFlagType").toLong(), e.flagByte);
    QCOMPARE(m.field(record, "TransactionDate").toDate(), QDate(2026, 3, 20));
    QCOMPARE(m.field(record, "TransactionNumber").toString(), QString::fromLatin1(e.number));
    QCOMPARE(m.selectedCell(kBalanceColumn), QString::fromLatin1(e.balance));
    // BalanceInfo keeps a balance for each account a transaction touches, so a transfer is looked
    // up once per side. Entries with a null expectation are skipped.
    for (const auto &[account, stored] : {std::pair{Checking, e.checkingStored}, std::pair{Card, e.cardStored}}) {
        if (!stored)
            continue;
        const auto balance = gdbQdf->OpenRecordset(
            QStringLiteral("SELECT Balance FROM BalanceInfo WHERE TransactionRecordNumber=? AND AccountNumber=?"),
            {Variant::fromLong(record), Variant::fromLong(account)});
        // Checked before the field is read, since an empty recordset has no current row to read
        // from.
        QVERIFY2(!balance->AtEOF(), "no balance stored for the account");
        QCOMPARE(balance->Fields(0).toCurrency(), RegisterFixture::money(stored));
    }
    // A saved New passes its date on as the last transaction date.
    QCOMPARE(dtmLastTransactionDate, QDate(2026, 3, 20));
    // The idle edit area allows a New but no Enter or Cancel, its fields are locked, and the focus
    // waits on New. In the grid the edit cells are hidden and the focus returns to the grid.
    if (e.forms) {
        QVERIFY(m.pane().cmdARTE(0)->isEnabled());
        QVERIFY(!m.pane().cmdARTE(2)->isEnabled());
        QVERIFY(!m.pane().cmdARTE(3)->isEnabled());
        QVERIFY(!m.pane().txtARTE(5)->isEnabled());
        QVERIFY(m.focusOn(m.pane().cmdARTE(0)));
    } else {
        QVERIFY(m.area->picARTransactionEditCell(0)->isHidden());
        QVERIFY(m.focusOn(m.grid()));
    }
}

void tst_EditAreaEnd::entersInvestmentBuyAndSell_data()
{
    QTest::addColumn<qint32>("activity");
    // The index of the combo that takes the cash account: 1, the From list, for a buy, and 2, the
    // To list, for a sell.
    QTest::addColumn<int>("cashList");
    QTest::addColumn<QString>("quantity");
    QTest::addColumn<QString>("price");
    QTest::addColumn<QString>("total");
    // The totals agree with quantity times price, 2 times 20.00 and 1 times 18.00, so no
    // correction of the amounts interferes.
    QTest::newRow("buy paid from the cash account") << qint32(qdfTTBuy) << 1 << "2" << "20.00" << "40.00";
    QTest::newRow("sell paid into the cash account") << qint32(qdfTTSell) << 2 << "1" << "18.00" << "18.00";
}

void tst_EditAreaEnd::entersInvestmentBuyAndSell()
{
    QFETCH(qint32, activity);
    QFETCH(int, cashList);
    QFETCH(QString, quantity);
    QFETCH(QString, price);
    QFETCH(QString, total);
    m.open(Brokerage, true);
    m.beginNew();
    m.pick(0, QStringLiteral("Acme"));
    // The investment is picked first because the activity list is filled according to it.
    m.pickActivity(activity, true);
    m.pick(cashList, QStringLiteral("Reserve"));
    m.type(2, QStringLiteral("3/20/2026"));
    m.type(3, quantity);
    m.type(4, price);
    m.type(5, total);
    MessageBoxScript boxes;

    m.enter();

    QCOMPARE(boxes.lastText(), QString());
    QCOMPARE(RegisterEditState, 0);
    const qint32 record = m.selectedRecord();
    QCOMPARE(m.field(record, "TransactionType").toLong(), activity);
    QCOMPARE(m.field(record, "AccountNumber").toLong(), qint32(Brokerage));
    QCOMPARE(m.field(record, "AccountItemNumber").toLong(), 700);
    // The cash account is stored in the same field for a buy and a sell; the transaction type
    // alone tells which way the money went.
    QCOMPARE(m.field(record, "ToOrFundAccountNumber").toLong(), qint32(Savings));
    QCOMPARE(m.field(record, "Quantity").toDouble(), quantity.toDouble());
    QCOMPARE(m.field(record, "Price").toDouble(), price.toDouble());
    QCOMPARE(m.field(record, "Total").toCurrency(), Currency::parse(total));
    // The cash account's running balance follows: 1000 - 130 + 55 before.
    const Currency cash = Currency::parse(QStringLiteral("925")) +
                          (activity == qdfTTBuy ? -Currency::parse(total) : Currency::parse(total));
    // A buy of 40.00 leaves 885 in the cash account and a sell of 18.00 brings it to 943. The
    // balance is read for the same record under the other account.
    QCOMPARE(gdbQdf
                 ->OpenRecordset(QStringLiteral("SELECT Balance FROM BalanceInfo WHERE AccountNumber=? AND "
                                                "TransactionRecordNumber=?"),
                                 {Variant::fromLong(Savings), Variant::fromLong(record)})
                 ->Fields(0)
                 .toCurrency(),
             cash);
}

void tst_EditAreaEnd::emptyDateSavesLatestDateAndRemembersIt()
{
    m.open(Checking, true);
    m.beginNew(qdfTTDecrease);
    // The date is emptied on purpose; the amount is enough for the rest of the entry.
    m.type(2, QString());
    m.type(5, QStringLiteral("12.00"));
    MessageBoxScript boxes;

    m.enter();

    QCOMPARE(boxes.lastText(), QString());

    QCOMPARE(RegisterEditState, 0);
    // An empty date is not refused but saved as the latest date there is, and that date then
    // counts as the last one used.
    QCOMPARE(m.field(m.selectedRecord(), "TransactionDate").toDate(), Qdf().qdfMaxDate());
    QCOMPARE(dtmLastTransactionDate, Qdf().qdfMaxDate());
}

void tst_EditAreaEnd::editRewritesRowInPlaceAndResorts()
{
    m.open(Checking, true);
    const qint32 deposit = m.file.rows.at(rDeposit);
    // The deposit must be the first row to begin with, or the new order below would not show that
    // it moved.
    QCOMPARE(m.file.listed().front(), rDeposit);
    const int rowsBefore = m.grid()->Rows();
    // Kept to show at the end that saving an Edit leaves the remembered date alone, although the
    // transaction's own date changes.
    const QDate lastDate = dtmLastTransactionDate;
    m.beginEdit(rDeposit);
    m.type(2, QStringLiteral("3/8/2026"));
    m.type(5, QStringLiteral("900.00"));

    m.enter();

    QCOMPARE(RegisterEditState, 0);
    // The row is moved and not added, and the selection follows the record to its new place.
    QCOMPARE(m.grid()->Rows(), rowsBefore);
    QCOMPARE(m.selectedRecord(), deposit);
    QCOMPARE(m.field(deposit, "Total").toCurrency(), RegisterFixture::money("900"));
    QCOMPARE(m.field(deposit, "TransactionDate").toDate(), QDate(2026, 3, 8));
    QCOMPARE(m.field(deposit, "TransactionType").toLong(), qint32(qdfTTIncrease));
    // Now after the split of 3/7: check, transfer, split, deposit, void bill.
    const std::vector<Row> order{rCheck, rTransferToCard, rSplit, rDeposit, rVoidBill};
    QCOMPARE(m.file.listed(), order);
    QCOMPARE(m.selectedCell(kIncreaseColumn), QStringLiteral("900.00"));
    // The rows dated before the deposit now count first: 900 less the check of 50, the transfer of
    // 200 and the split of 120 is 530. The balances were worked out again in the new order, not
    // just raised or lowered in place.
    QCOMPARE(m.selectedCell(kBalanceColumn), QStringLiteral("530.00"));
    QCOMPARE(dtmLastTransactionDate, lastDate);  // only a New moves it
}

void tst_EditAreaEnd::cancelWritesNothingAndShowsCurrentRowAgain()
{
    m.open(Checking, true);
    // The stored rows are taken as one text, so a change to any of them would show in the
    // comparison, not just one to the edited check.
    const QString before = EditAreaEndFixture::storedRows();
    m.beginEdit(rCheck);
    m.type(5, QStringLiteral("999.00"));
    // A combo is changed besides the amount, to show that Cancel brings both kinds of field back
    // from the stored row.
    m.pick(3, QStringLiteral("Employer"));

    m.cancel();

    QCOMPARE(RegisterEditState, 0);
    QCOMPARE(EditAreaEndFixture::storedRows(), before);
    QCOMPARE(m.selectedRecord(), m.file.rows.at(rCheck));
    // The check's own 50.00 and Grocer replace the 999.00 and Employer typed above.
    QCOMPARE(m.pane().txtARTE(5)->text(), QStringLiteral("50.00"));
    QCOMPARE(m.pane().cboARTE(3)->Text(), QStringLiteral("Grocer"));
    QVERIFY(!m.pane().txtARTE(5)->isEnabled());
    QVERIFY(m.pane().cmdARTE(0)->isEnabled());
    QVERIFY(!m.pane().cmdARTE(2)->isEnabled());
}

void tst_EditAreaEnd::enterWithNothingChangedWritesNothing()
{
    m.open(Checking, true);
    const QString before = EditAreaEndFixture::storedRows();
    m.beginEdit(rCheck);
    MessageBoxScript boxes;

    m.enter();

    QCOMPARE(boxes.lastText(), QString());
    QCOMPARE(RegisterEditState, 0);
    // Enter compares the fields with the row it began from and ends the edit without a write when
    // they agree. The selection and the shown amount stay as they were.
    QCOMPARE(EditAreaEndFixture::storedRows(), before);
    QCOMPARE(m.selectedRecord(), m.file.rows.at(rCheck));
    QCOMPARE(m.pane().txtARTE(5)->text(), QStringLiteral("50.00"));
}

// Mark As during an edit changes only the Mark As items and the flag labels; Enter saves them.
void tst_EditAreaEnd::markAsAloneIsChangeToSave()
{
    m.open(Checking, true);
    const qint32 check = m.file.rows.at(rCheck);
    m.beginEdit(rCheck);
    // No field is touched, so Enter has to take the marks into account when it looks for changes.
    // The second argument voids the transaction in addition to the flag, as the record type below
    // shows.
    m.mark(qdfTFTReconciled, true);

    m.enter();

    QCOMPARE(RegisterEditState, 0);
    QCOMPARE(m.field(check, "TransactionRecordType").toLong(), qint32(qdfTRTVoid));
    QCOMPARE(m.field(check, "TransactionFlagType").toLong(), qint32(qdfTFTReconciled));
    // Voiding keeps the amount in the record; the row merely shows *Void* in place of a balance.
    QCOMPARE(m.field(check, "Total").toCurrency(), RegisterFixture::money("50"));
    QCOMPARE(m.selectedCell(kBalanceColumn), QStringLiteral("*Void*"));
}

void tst_EditAreaEnd::closeTakesOverRowWrittenByDialog_data()
{
    QTest::addColumn<qint32>("state");
    QTest::newRow("New: the dialog's transaction is added") << qint32(qdfMTRTNew);
    QTest::newRow("Edit: the current row is rewritten") << qint32(qdfMTRTEdit);
}

void tst_EditAreaEnd::closeTakesOverRowWrittenByDialog()
{
    QFETCH(qint32, state);
    m.open(Checking, true);
    const int rowsBefore = m.grid()->Rows();
    if (state == qdfMTRTNew)
        m.beginNew(qdfTTDecrease);
    else
        m.beginEdit(rCheck);
    // What a dialog writes while the edit is open.
    Variant record = state == qdfMTRTNew ? Variant::missing() : Variant::fromLong(m.file.rows.at(rCheck));
    // For a New the record number goes in as missing and comes back through the pointer as the
    // number of the row written. For an Edit it names the row to rewrite. The edit area is not
    // told of either.
    Qdf().ModifyTransactionRecordTableRecord(
        state, gdbQdf.get(), grecTransactionRecord.get(), &record, qdfTTDecrease, Variant::fromLong(Checking),
        Variant::null(), 0, Variant(QDate(2026, 3, 12)), Variant(QString()), Variant::null(), Variant::null(),
        Variant::null(), Variant::null(), Variant::null(), Variant::null(), Variant::null(), Variant::null(), 0,
        Variant(0.0), Variant(0.0), Variant(RegisterFixture::money("33")), Variant(QString()), Variant::missing(), 255,
        Variant::missing(), Variant::missing(), FundOrderType);

    // A New needs the number of the row the dialog wrote, since the grid does not hold it yet. An
    // Edit passes 0, because its row is already the current one.
    m.area->EndTransactionEdit(false, false, state == qdfMTRTNew ? record.toLong() : 0);

    QCOMPARE(RegisterEditState, 0);
    // A New adds one row to the grid, an Edit keeps the count and refreshes the row it has.
    QCOMPARE(m.grid()->Rows(), state == qdfMTRTNew ? rowsBefore + 1 : rowsBefore);
    QCOMPARE(m.selectedRecord(), record.toLong());
    // Grid and edit area must both show the dialog's 33.00, which was never typed into the edit
    // area's own field.
    QCOMPARE(m.selectedCell(kDecreaseColumn), QStringLiteral("33.00"));
    QCOMPARE(m.pane().txtARTE(5)->text(), QStringLiteral("33.00"));
}

void tst_EditAreaEnd::editAfterDelOrAccountSwitchKeepsDirection_data()
{
    QTest::addColumn<bool>("forms");
    QTest::addColumn<bool>("switchAccount");
    QTest::addColumn<QString>("memo");
    // The loops give eight cases: two modes, two ways of changing the selected row, and an Enter
    // with and without a memo.
    for (bool forms : {true, false}) {
        const char *mode = forms ? "forms" : "in-grid";
        for (bool switchAccount : {false, true}) {
            const char *after = switchAccount ? "account switch" : "Del";
            QTest::addRow("%s, after %s, nothing changed", mode, after) << forms << switchAccount << QString();
            QTest::addRow("%s, after %s, memo changed", mode, after)
                << forms << switchAccount << QStringLiteral("looked at");
        }
    }
}

// Del of a deposit selects the transfer below it; opening the card's register selects its charge.
// Either way the edit area must show the row now selected, and Edit must lay the fields out for
// that transaction's own activity: Enter then writes nothing, or only the memo typed, never the
// transaction turned round as the previous row's deposit.
void tst_EditAreaEnd::editAfterDelOrAccountSwitchKeepsDirection()
{
    QFETCH(bool, forms);
    QFETCH(bool, switchAccount);
    QFETCH(QString, memo);
    // The date places this deposit directly above the transfer to the card, so deleting it makes
    // the transfer the selected row.
    const qint32 deposit = RegisterFixture::addTransaction(
        {.type = qdfTTIncrease, .account = Checking, .date = QDate(2026, 3, 4), .payee = 1, .category = 1002,
         .total = RegisterFixture::money("25")});
    // The deposit was added outside the register, so the balances of all accounts are worked out
    // again before a register opens.
    Qdf().CalcBalance(qdfCBTFundReCalcAllTransactionForAllAccount, gdbQdf.get(), Variant::missing(), qdfFTVOTByDate);
    // The card's charge is made its current transaction, so opening the card's register selects
    // that row.
    RegisterFixture::exec(QStringLiteral("UPDATE Account SET CurrTransactionRecordNumber=? WHERE AccountNumber=?"),
                          {Variant::fromLong(m.file.rows.at(rCharge)), Variant::fromLong(Card)});
    // The edit area is passed as a function, so m.area is read when a command needs it and not
    // now, before the register is opened.
    RegisterCommandMenu commands(*m.menus, m.pane(), [this] { return m.area; }, m.window.get());
    commands.connectItems();
    const auto click = [this](int item) { m.menus->item(QStringLiteral("mnuARE"), item)->trigger(); };
    m.open(Checking, forms);
    m.grid()->setRow(m.grid()->FixedRows());
    for (int row = m.grid()->FixedRows(); row < m.grid()->Rows() - 1; ++row) {
        if (m.grid()->RowData(row) == deposit)
            m.grid()->setRow(row);
    }
    // The edit area now shows a deposit. This is the direction that must not carry over to the row
    // selected next.
    m.area->ShowCurrentTransaction();
    QCOMPARE(m.selectedRecord(), deposit);
    qint32 selected = 0;
    if (switchAccount) {
        // As the window switch opens another account's register: the mode stays as it was.
        m.pane().OpenAccountRegister(Card);
        selected = m.file.rows.at(rCharge);
    } else {
        MessageBoxScript yes;
        // Del asks for confirmation, and one Yes is scripted. No unscripted box may follow, so the
        // deletion has to go through on that single answer.
        yes.answer(Msg::Yes);
        click(RegisterCommandMenu::itemDel);
        QCOMPARE(yes.unscripted(), 0);
        QCOMPARE(EditAreaEndFixture::count(QStringLiteral("SELECT COUNT(*) FROM TransactionRecord WHERE "
                                                          "TransactionRecordNumber=?"),
                                           {Variant::fromLong(deposit)}),
                 0);
        selected = m.file.rows.at(rTransferToCard);
    }
    QCOMPARE(m.selectedRecord(), selected);
    if (forms) {
        // The idle edit area shows the selected row, its activity's button held down.
        const RegisterPane &p = m.pane();
        // The captions of all held-down buttons are joined, so no button down, or two at once,
        // would fail the comparison as well as the wrong one.
        QString down;
        for (int i = 0; i < p.activityButtonCount(); ++i) {
            if (p.plcARActivity(i)->Status() == plcDown)
                down += p.plcARActivity(i)->Caption();
        }
        QCOMPARE(down, switchAccount ? QStringLiteral("&1 Charge") : QStringLiteral("&3 Transfer"));
        QCOMPARE(p.txtARTE(5)->text(), switchAccount ? QStringLiteral("80.00") : QStringLiteral("200.00"));
        QCOMPARE(p.cboARTE(3)->Text(), switchAccount ? QStringLiteral("Grocer") : QString());
        // A transfer needs the From list and a charge does not, so its visibility shows which
        // activity the fields were laid out for.
        QCOMPARE(p.cboARTE(1)->isHidden(), switchAccount);
        QVERIFY(p.cmdARTE(1)->isEnabled());
    }
    // These are the columns a wrong direction would change. The memo is left out because one of
    // the cases changes it on purpose.
    const QString sides = QStringLiteral("SELECT TransactionType, AccountNumber, ToOrFundAccountNumber, PayeeNumber, "
                                         "CategoryNumber, SubCategoryNumber, Total, TransactionFlagType FROM "
                                         "TransactionRecord WHERE TransactionRecordNumber=%1")
                              .arg(selected);
    // A null is written as a word, so it differs from an empty string, and the separators keep
    // neighbouring values apart.
    const auto rowText = [](const QString &sql) {
        QString text;
        for (auto rs = gdbQdf->OpenRecordset(sql); !rs->AtEOF(); rs->MoveNext()) {
            for (int i = 0; i < rs->FieldCount(); ++i)
                text += (rs->Fields(i).isNull() ? QStringLiteral("null") : rs->Fields(i).toString()) + QLatin1Char('|');
            text += QLatin1Char('\n');
        }
        return text;
    };
    const QString before = EditAreaEndFixture::storedRows();
    const QString sidesBefore = rowText(sides);
    // The fixed order makes the two texts comparable, whatever order the rows are stored in.
    const QString balancesBefore = rowText(QStringLiteral("SELECT * FROM BalanceInfo ORDER BY 1, 2"));

    // Forms mode uses the Edit button, the grid the menu command, as each is reached in that mode.
    // Enter and the menu's OK below follow the same split.
    if (forms) {
        QTest::mouseClick(m.pane().cmdARTE(1), Qt::LeftButton);
    } else {
        click(RegisterCommandMenu::itemEdit);
    }
    QCOMPARE(RegisterEditState, qint32(qdfMTRTEdit));
    if (!memo.isEmpty())
        m.type(1, memo);
    MessageBoxScript boxes;
    if (forms)
        m.enter();
    else
        click(RegisterCommandMenu::itemOK);

    QCOMPARE(boxes.lastText(), QString());
    QCOMPARE(RegisterEditState, 0);
    if (memo.isEmpty()) {
        // With no memo typed the whole table must be unchanged, so merely opening and closing the
        // edit wrote nothing.
        QCOMPARE(EditAreaEndFixture::storedRows(), before);
    } else {
        // With a memo the row is written, but accounts, amount and flags stay as they were and no
        // balance moves.
        QCOMPARE(rowText(sides), sidesBefore);
        QCOMPARE(rowText(QStringLiteral("SELECT * FROM BalanceInfo ORDER BY 1, 2")), balancesBefore);
        QCOMPARE(m.field(selected, "Comment").toString(), memo);
    }
}

// The class with Q_OBJECT stands in this .cpp, so its generated code has to be included here as
// well.
QTEST_MAIN(tst_EditAreaEnd)
#include "tst_editareaend.moc"
