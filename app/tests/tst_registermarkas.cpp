// Mark As in the register: each flag and void/unvoid from each side of a transfer and on a split,
// checked in the file and in the grid row; a refused write shows its message and leaves the file,
// the row and the check marks as they were; during an edit only the marks and the edit area's
// flag labels change.
#include "registerfixture.h"

#include "shell/editmenu.h"
#include "shell/gridroutines.h"
#include "register/markas.h"

#include "db/database.h"
#include "ui/menuitem.h"
#include "ui/menumodel.h"
#include "ui/messageboxscript.h"

#include <QLabel>
#include <QTest>

using namespace RegisterFile;

namespace {

// The price marker (0x80), the other side Reconciled (2 in the high four bits) and the own side
// Cleared (1 in the low four).
constexpr qint32 kStartFlag = 0xA1;
// Grid column whose text is compared with the mark of the viewing side's flag.
constexpr int kFlagColumn = 3;
// Grid column that reads "*Void*" while the transaction is void.
constexpr int kBalanceColumn = 6;

}  // namespace

// Each test runs on a fresh fixture and a fresh set of menus. The usual order is open() to write
// the flags and load the register, select() to pick the row, checkMarks() to set the menu as it
// would stand, then the Mark As command, by its menu item or by calling the handler. Results are
// read back from the file, the grid row, the menu checks and the edit area's labels.
class tst_RegisterMarkAs : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void marksFlagOfViewingSideOnly_data();
    void marksFlagOfViewingSideOnly();
    void checkedFlagWritesNothing();
    void voidTurnsOverRecordTypeFromEitherSide_data();
    void voidTurnsOverRecordTypeFromEitherSide();
    void refusedFlagWriteKeepsFileRowAndMarks();
    void refusedVoidWriteTurnsCheckBackAndKeepsFile();
    void pendingEditChangesOnlyMarksAndLabels();
    void pendingEditVoidOffShowsCheckedFlagName();
    void editHookRunsForEveryEditTimeChange();
    void marksOfSelectedRowFollowViewingSide();

private:
    void open(Account account, qint32 flag);
    // Reads the record itself by its number, not the grid, so a test can tell a written change
    // from one that is only shown.
    qint32 field(Row row, const char *name) const
    {
        return RegisterFixture::seekTransaction(m_file.rows.at(row)).Fields(QString::fromLatin1(name)).toLong();
    }
    // Writes the whole flag byte by SQL, past the Mark As code, so both sides' bits and the price
    // marker can be set at once.
    void setFlag(Row row, qint32 flag)
    {
        RegisterFixture::exec(QStringLiteral("UPDATE TransactionRecord SET TransactionFlagType=? "
                                             "WHERE TransactionRecordNumber=?"),
                              {Variant::fromLong(flag), Variant::fromLong(m_file.rows.at(row))});
    }
    void select(Row row) { m_file.grid()->setRow(m_file.rowOf(row)); }
    // What UpdateEditMenu would check for the selected row.
    void checkMarks(qint32 flag, bool isVoid)
    {
        // Exactly the items whose tag equals the flag end up checked; the checks are part of the
        // input, since Mark As does nothing for a flag already checked.
        for (MenuItem *item : m_menus->array(QStringLiteral("mnuAREMarkAsFlag")))
            item->setChecked(item->Tag().toInt() == flag);
        m_menus->item(QStringLiteral("mnuAREMarkAsVoid"))->setChecked(isVoid);
    }
    // One character for each flag item in menu order, '1' when checked: "100" is Unreconciled,
    // "010" Cleared, "001" Reconciled.
    QString checkedFlags() const
    {
        QString text;
        for (MenuItem *item : m_menus->array(QStringLiteral("mnuAREMarkAsFlag")))
            text += item->Checked() ? QLatin1Char('1') : QLatin1Char('0');
        return text;
    }
    // Takes the flag of one side (0 to 2 in these tests), not the whole flag byte.
    QString mark(qint32 flag) const
    {
        return Qdf().GetTransactionFlagTypeInfo(qdfTransactionFlagTypeMark, flag).toString();
    }
    QString name(qint32 flag) const
    {
        return Qdf().GetTransactionFlagTypeInfo(qdfTransactionFlagTypeName, flag).toString();
    }

    RegisterFixture m_file;
    std::unique_ptr<QWidget> m_window;
    // Made anew in init() with the window handed over, as is m_markAs; cleanup() resets the window
    // and deletes neither by itself.
    MenuModel *m_menus = nullptr;
    RegisterMarkAs *m_markAs = nullptr;
};

// The fixture comes first because Mark As is given its pane, and the menu is created before the
// flag items are loaded into it. Without connectItems() the tests that trigger a menu item would
// not reach the handlers.
void tst_RegisterMarkAs::init()
{
    m_file.setUp();
    m_window = std::make_unique<QWidget>();
    m_menus = new MenuModel(m_window.get());
    CreateEditMenu(*m_menus, m_window.get());
    LoadFlagMenus(*m_menus, Qdf());
    m_markAs = new RegisterMarkAs(*m_menus, *m_file.pane, m_window.get());
    m_markAs->connectItems();
    RegisterEditState = 0;
}

void tst_RegisterMarkAs::cleanup()
{
    // A failed check returns from the test at once, skipping its own reset, so the write failure
    // and the global edit state are put back here as well, or they would carry over into the next
    // test.
    db::TestHooks::failWriteAt(0);
    RegisterEditState = 0;
    // The window goes before the fixture is torn down, since the Mark As object made with it works
    // on the fixture's pane.
    m_window.reset();
    m_file.tearDown();
}

void tst_RegisterMarkAs::open(Account account, qint32 flag)
{
    // The flags are written before the register is opened, so that the rows are loaded with them.
    // The void bill is not among these rows and keeps the flag the fixture gave it.
    for (Row row : {rCheck, rTransferToCard, rSplit, rSplitToCard})
        setFlag(row, flag);
    m_file.pane->OpenAccountRegister(account);
}

void tst_RegisterMarkAs::marksFlagOfViewingSideOnly_data()
{
    QTest::addColumn<int>("account");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("flag");
    QTest::addColumn<int>("expected");
    // From 0xA1: the viewing side's four bits are replaced, the other side's kept and the price
    // marker dropped; a row without another side keeps no flag for it. The source side of a
    // transfer owns the low four bits, the target side the high four.
    QTest::newRow("plain, own side, unreconciled") << int(Checking) << int(rCheck) << 0 << 0x00;
    // The low four bits become 2 and the whole high half goes, the other side's 2 included: 0xA1
    // gives 0x02.
    QTest::newRow("plain, own side, reconciled") << int(Checking) << int(rCheck) << 2 << 0x02;
    // Without the marker 0xA1 is 0x21; setting the low half to 0 leaves the other side's 2: 0x20.
    QTest::newRow("transfer, source side, unreconciled") << int(Checking) << int(rTransferToCard) << 0 << 0x20;
    QTest::newRow("transfer, source side, reconciled") << int(Checking) << int(rTransferToCard) << 2 << 0x22;
    QTest::newRow("transfer, target side, unreconciled") << int(Card) << int(rTransferToCard) << 0 << 0x01;
    // Here the high half is replaced: 0x21 becomes 0x11, and the source side's 1 stays.
    QTest::newRow("transfer, target side, cleared") << int(Card) << int(rTransferToCard) << 1 << 0x11;
    // The split's own row counts as one without another side, so its results equal those of the
    // plain check; the line below it behaves as the target of a transfer.
    QTest::newRow("split, own side, unreconciled") << int(Checking) << int(rSplit) << 0 << 0x00;
    QTest::newRow("split, own side, reconciled") << int(Checking) << int(rSplit) << 2 << 0x02;
    QTest::newRow("split line, target side, unreconciled") << int(Card) << int(rSplitToCard) << 0 << 0x01;
    QTest::newRow("split line, target side, cleared") << int(Card) << int(rSplitToCard) << 1 << 0x11;
}

void tst_RegisterMarkAs::marksFlagOfViewingSideOnly()
{
    QFETCH(int, account);
    QFETCH(int, row);
    QFETCH(int, flag);
    QFETCH(int, expected);
    open(Account(account), kStartFlag);
    const Row key = Row(row);
    select(key);
    // The mark that 0xA1 gives each viewer: 1 from the low half in Checking, 2 from the high half
    // in Card. No data row asks for the flag already checked, because that would write nothing.
    checkMarks(account == Checking ? qdfTFTCleared : qdfTFTReconciled, false);
    MessageBoxScript script;

    m_menus->item(QStringLiteral("mnuAREMarkAsFlag"), flag)->trigger();

    QCOMPARE(script.asked().size(), 0);
    QCOMPARE(field(key, "TransactionFlagType"), expected);
    QCOMPARE(m_file.grid()->TextMatrix(m_file.rowOf(key), kFlagColumn), mark(flag));
    // The selection must still be on the same transaction after its row has been shown anew.
    QCOMPARE(m_file.grid()->RowData(m_file.grid()->Row()), m_file.rows.at(key));
    QString marks(3, QLatin1Char('0'));
    marks[flag] = QLatin1Char('1');
    QCOMPARE(checkedFlags(), marks);
}

// Choosing the flag already checked returns false both outside an edit (state 0) and during one
// (state 2). The label text set beforehand would be lost if the handler filled the labels again.
void tst_RegisterMarkAs::checkedFlagWritesNothing()
{
    open(Checking, kStartFlag);
    select(rCheck);
    checkMarks(qdfTFTCleared, false);
    SetLabelText(m_file.pane->lblARTE(0), QStringLiteral("as it was"), true, 2, false, true);
    for (qint32 state : {0, 2}) {
        RegisterEditState = state;
        QCOMPARE(m_markAs->mnuAREMarkAsFlag_Click(qdfTFTCleared), false);
        QCOMPARE(field(rCheck, "TransactionFlagType"), kStartFlag);
        QCOMPARE(LabelTag(m_file.pane->lblARTE(0)), QStringLiteral("as it was"));
        QCOMPARE(checkedFlags(), QStringLiteral("010"));
    }
}

void tst_RegisterMarkAs::voidTurnsOverRecordTypeFromEitherSide_data()
{
    QTest::addColumn<int>("account");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("plainType");
    QTest::newRow("plain") << int(Checking) << int(rCheck) << int(qdfTRTCommon);
    QTest::newRow("transfer, source side") << int(Checking) << int(rTransferToCard) << int(qdfTRTCommon);
    QTest::newRow("transfer, target side") << int(Card) << int(rTransferToCard) << int(qdfTRTCommon);
    QTest::newRow("split parent") << int(Checking) << int(rSplit) << int(qdfTRTCommon);
    // A split line has a record type of its own, so turning Void off must bring back that type and
    // not the common one.
    QTest::newRow("split line, target side") << int(Card) << int(rSplitToCard) << int(qdfTRTSplit);
}

void tst_RegisterMarkAs::voidTurnsOverRecordTypeFromEitherSide()
{
    QFETCH(int, account);
    QFETCH(int, row);
    QFETCH(int, plainType);
    open(Account(account), qdfTFTUnreconciled);
    const Row key = Row(row);
    select(key);
    checkMarks(qdfTFTUnreconciled, false);
    MessageBoxScript script;
    MenuItem *voidItem = m_menus->item(QStringLiteral("mnuAREMarkAsVoid"));

    voidItem->trigger();
    // Void is added to the plain type rather than replacing it, which is what lets the second
    // trigger restore the type.
    QCOMPARE(field(key, "TransactionRecordType"), plainType + qdfTRTVoid);
    QCOMPARE(voidItem->Checked(), true);
    QCOMPARE(m_file.grid()->TextMatrix(m_file.rowOf(key), kBalanceColumn), QStringLiteral("*Void*"));
    // The flag byte is not touched by Void.
    QCOMPARE(field(key, "TransactionFlagType"), qdfTFTUnreconciled);

    // Selected again so that the second trigger acts on the same transaction, wherever the first
    // left the selection.
    select(key);
    voidItem->trigger();
    QCOMPARE(field(key, "TransactionRecordType"), plainType);
    QCOMPARE(voidItem->Checked(), false);
    QVERIFY(m_file.grid()->TextMatrix(m_file.rowOf(key), kBalanceColumn) != QStringLiteral("*Void*"));
    QCOMPARE(script.asked().size(), 0);
}

void tst_RegisterMarkAs::refusedFlagWriteKeepsFileRowAndMarks()
{
    open(Card, kStartFlag);
    select(rTransferToCard);
    checkMarks(qdfTFTReconciled, false);
    const QString rowText = m_file.grid()->TextMatrix(m_file.rowOf(rTransferToCard), kFlagColumn);
    MessageBoxScript script;
    script.answer(Msg::Ok);
    // Armed only after open(), whose own updates would otherwise meet the failure, and disarmed
    // before the file is checked.
    db::TestHooks::failWriteAt(1);

    QCOMPARE(m_markAs->mnuAREMarkAsFlag_Click(qdfTFTCleared), false);
    db::TestHooks::failWriteAt(0);

    QCOMPARE(script.asked().size(), 1);
    QCOMPARE(script.asked().first().text,
             QStringLiteral("Cannot set the flag of the transaction. Please contact us."));
    QCOMPARE(script.asked().first().icon, Msg::Critical);
    QCOMPARE(field(rTransferToCard, "TransactionFlagType"), kStartFlag);
    QCOMPARE(m_file.grid()->TextMatrix(m_file.rowOf(rTransferToCard), kFlagColumn), rowText);
    // Still Reconciled, the high half of 0xA1 as seen from Card; the refused Cleared must not show
    // in the menu.
    QCOMPARE(checkedFlags(), QStringLiteral("001"));
}

void tst_RegisterMarkAs::refusedVoidWriteTurnsCheckBackAndKeepsFile()
{
    open(Checking, qdfTFTUnreconciled);
    select(rSplit);
    checkMarks(qdfTFTUnreconciled, false);
    MessageBoxScript script;
    script.answer(Msg::Ok);
    db::TestHooks::failWriteAt(1);

    // The handler turns the Void check itself, so after a refused write it has to turn it back;
    // the check was off before the call and must be off after it.
    QCOMPARE(m_markAs->mnuAREMarkAsVoid_Click(), false);
    db::TestHooks::failWriteAt(0);

    QCOMPARE(script.asked().size(), 1);
    QCOMPARE(script.lastText(), QStringLiteral("Cannot mark the transaction as void. Please contact us."));
    QCOMPARE(m_menus->item(QStringLiteral("mnuAREMarkAsVoid"))->Checked(), false);
    QCOMPARE(field(rSplit, "TransactionRecordType"), qdfTRTCommon);
    QVERIFY(m_file.grid()->TextMatrix(m_file.rowOf(rSplit), kBalanceColumn) != QStringLiteral("*Void*"));
}

// While an edit is open the handlers return true for a change, yet the record keeps both its flag
// byte and its type. The steps build on each other: each call starts from the checks the one
// before left.
void tst_RegisterMarkAs::pendingEditChangesOnlyMarksAndLabels()
{
    open(Checking, kStartFlag);
    select(rCheck);
    checkMarks(qdfTFTCleared, false);
    RegisterEditState = 2;
    QLabel *flagName = m_file.pane->lblARTE(0);
    QLabel *flagMark = m_file.pane->lblARTE(1);

    QCOMPARE(m_markAs->mnuAREMarkAsFlag_Click(qdfTFTUnreconciled), true);
    QCOMPARE(checkedFlags(), QStringLiteral("100"));
    // Unreconciled leaves the name label empty, while the mark label still gets that flag's mark.
    QCOMPARE(LabelTag(flagName), QString());
    QCOMPARE(LabelTag(flagMark), mark(qdfTFTUnreconciled));

    QCOMPARE(m_markAs->mnuAREMarkAsFlag_Click(qdfTFTReconciled), true);
    QCOMPARE(LabelTag(flagName), name(qdfTFTReconciled));
    QCOMPARE(LabelTag(flagMark), mark(qdfTFTReconciled));

    // With Void checked the name label says so, whatever the flag.
    QCOMPARE(m_markAs->mnuAREMarkAsVoid_Click(), true);
    QCOMPARE(LabelTag(flagName), QStringLiteral("*Void*"));
    QCOMPARE(m_markAs->mnuAREMarkAsFlag_Click(qdfTFTCleared), true);
    QCOMPARE(LabelTag(flagName), QStringLiteral("*Void*"));
    QCOMPARE(LabelTag(flagMark), mark(qdfTFTCleared));

    QCOMPARE(field(rCheck, "TransactionFlagType"), kStartFlag);
    QCOMPARE(field(rCheck, "TransactionRecordType"), qdfTRTCommon);
}

// Turning Void off during an edit gives the name label back to the checked flag: its name for
// Cleared, nothing for Unreconciled. The mark label is left alone, which the text "kept" shows.
void tst_RegisterMarkAs::pendingEditVoidOffShowsCheckedFlagName()
{
    open(Checking, qdfTFTUnreconciled);
    select(rCheck);
    RegisterEditState = 1;
    const struct {
        qint32 checked;
        QString expected;
    } cases[] = {{qdfTFTCleared, name(qdfTFTCleared)}, {qdfTFTUnreconciled, QString()}};
    for (const auto &c : cases) {
        // Void is checked anew for each case, since the click in the case before turned it off.
        checkMarks(c.checked, true);
        SetLabelText(m_file.pane->lblARTE(1), QStringLiteral("kept"), true, 2, false, false);
        QCOMPARE(m_markAs->mnuAREMarkAsVoid_Click(), true);
        QCOMPARE(m_menus->item(QStringLiteral("mnuAREMarkAsVoid"))->Checked(), false);
        QCOMPARE(LabelTag(m_file.pane->lblARTE(0)), c.expected);
        QCOMPARE(LabelTag(m_file.pane->lblARTE(1)), QStringLiteral("kept"));
    }
    QCOMPARE(field(rCheck, "TransactionRecordType"), qdfTRTCommon);
}

void tst_RegisterMarkAs::editHookRunsForEveryEditTimeChange()
{
    open(Checking, qdfTFTUnreconciled);
    select(rCheck);
    checkMarks(qdfTFTUnreconciled, false);
    int calls = 0;
    // The hook refers to a local of this test, so no Mark As command may run during an edit once
    // the test has returned.
    m_markAs->editFlagLabelsChanged = [&calls] { ++calls; };
    RegisterEditState = 0;
    m_markAs->mnuAREMarkAsFlag_Click(qdfTFTCleared);
    QCOMPARE(calls, 0);
    RegisterEditState = 1;
    m_markAs->mnuAREMarkAsFlag_Click(qdfTFTReconciled);
    m_markAs->mnuAREMarkAsVoid_Click();
    m_markAs->mnuAREMarkAsFlag_Click(qdfTFTReconciled);   // checked already: no change
    // The click outside the edit does not count; then Reconciled makes one, Void makes two, and
    // Reconciled again adds nothing.
    QCOMPARE(calls, 2);
}

// The marks are derived from the record and the account viewing it: 0xA1 on the transfer reads as
// Cleared (1) from Checking and Reconciled (2) from Card, with the price marker ignored.
void tst_RegisterMarkAs::marksOfSelectedRowFollowViewingSide()
{
    const struct {
        Account account;
        Row row;
        const char *flags;
        bool isVoid;
    } cases[] = {
        {Checking, rTransferToCard, "010", false},
        {Card, rTransferToCard, "001", false},
        {Card, rSplitToCard, "001", false},
        {Checking, rVoidBill, "100", true},
    };
    for (const auto &c : cases) {
        open(c.account, kStartFlag);
        select(c.row);
        // Void starts opposite to the expected state, so the call has to turn it in every case.
        checkMarks(qdfTFTUnreconciled, !c.isVoid);
        m_markAs->CheckMarksOfSelectedRow();
        QCOMPARE(checkedFlags(), QString::fromLatin1(c.flags));
        QCOMPARE(m_menus->item(QStringLiteral("mnuAREMarkAsVoid"))->Checked(), c.isVoid);
    }
    // The blank row checks nothing.
    m_file.grid()->setRow(m_file.grid()->Rows() - 1);
    // The last case left Unreconciled checked, so the call must clear a check here, not just set
    // none.
    m_markAs->CheckMarksOfSelectedRow();
    QCOMPARE(checkedFlags(), QStringLiteral("000"));
}

QTEST_MAIN(tst_RegisterMarkAs)
#include "tst_registermarkas.moc"
