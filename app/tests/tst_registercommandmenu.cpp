// The register's command menu (mnuARE): Del, Split of a saved transaction and of the edit, Move
// to, Add to Payment Calendar, the go-to items and New Transaction, checked in the data file and
// the grid. Dialogs are scripted fakes registered through the dialog seam.
#include "registerfixture.h"

#include "register/editarea.h"
#include "shell/editmenu.h"
#include "register/registercommandmenu.h"
#include "register/validatornumbertext.h"

#include "db/database.h"
#include "db/recordset.h"
#include "ui/menuitem.h"
#include "ui/menumodel.h"
#include "ui/messageboxscript.h"
#include "ui/modaldialogs.h"
#include "ui/picklist.h"

#include <QLineEdit>
#include <QTest>

using namespace RegisterFile;

namespace {

// The whole text is compared, line breaks included, so a change of wording in the command has to
// be made here as well.
const QString kDeleteQuestion =
    QStringLiteral("Once deleted, this transaction cannot be restored.\r\n\r\nDo you really want to delete it?");

// A dialog of the seam that records its inputs and answers with what the test gives.
class FakeDialog {
public:
    using Answer = std::function<QVariantMap(const QVariantMap &inputs)>;

    // The handler stores the inputs before it answers, so calls also counts a dialog that is then
    // cancelled. An empty Answer means Cancel. The handler keeps the this pointer, so a FakeDialog
    // has to stay where it was constructed.
    FakeDialog(const QString &name, Answer answer)
        : m_scope(name, [this, answer](const QVariantMap &inputs, QWidget *) {
              calls.push_back(inputs);
              return answer ? answer(inputs) : QVariantMap{{QStringLiteral("Cancel"), true}};
          })
    {
    }

    std::vector<QVariantMap> calls;

private:
    // Declared after calls, so the vector exists before the dialog is registered and is destroyed
    // only after the registration has gone.
    ScopedDialog m_scope;
};

// The answer of a split editor closed with its changes accepted. Tests that don't look at the
// total leave it at the default Currency.
QVariantMap splitDone(Currency total = Currency())
{
    return {{QStringLiteral("Cancel"), false}, {QStringLiteral("TotalValue"), QVariant::fromValue(total)}};
}

// Gives the first field of the first row, or 0 if the query finds no row.
qint32 scalar(const QString &sql, const db::Params &params = {})
{
    const auto rows = gdbQdf->OpenRecordset(sql, params);
    return rows->AtEOF() ? 0 : rows->Fields(0).toLong();
}

// Type 32 marks the working lines that exist while the split editor is open. Tests expect 0 here
// once Split has finished, whether it was accepted, cancelled, refused or failed.
qint32 temporaryLines()
{
    return scalar(QStringLiteral("SELECT COUNT(*) FROM TransactionRecord WHERE TransactionRecordType=32"));
}

// The totals of a parent's split lines, in line order.
QStringList splitLines(qint32 parent)
{
    // SplitTransactionInfo links the two sides: TransactionRecordNumber is the parent and
    // SplitTransactionRecordNumber the line. A transaction that isn't split has no link and gives
    // an empty list. Sorting by record number makes the order predictable, so tests can compare
    // whole lists.
    const auto rows = gdbQdf->OpenRecordset(
        QStringLiteral("SELECT T1.Total FROM TransactionRecord AS T1 JOIN SplitTransactionInfo AS T2 "
                       "ON T1.TransactionRecordNumber=T2.SplitTransactionRecordNumber "
                       "WHERE T2.TransactionRecordNumber=? ORDER BY T1.TransactionRecordNumber"),
        {Variant::fromLong(parent)});
    QStringList totals;
    for (; !rows->AtEOF(); rows->MoveNext())
        totals << rows->Fields(0).toCurrency().toString();
    return totals;
}

// A temporary split line written as the split editor writes it, through the engine.
void addTemporaryLine(const char *total)
{
    // Account and date are fixed to Checking and 3/3/2026, so the helper suits splits made in that
    // register; only the total varies. The record counts as one of temporaryLines() until the
    // command attaches it to a parent or removes it.
    Variant number;
    Qdf().ModifyTransactionRecordTableRecord(qdfMTRTNew, gdbQdf.get(), grecTransactionRecord.get(), &number,
                                             qdfTTDecrease, Variant::fromLong(Checking), Variant::missing(),
                                             qdfTRTTempSplit, Variant(QDate(2026, 3, 3)), Variant(QString()),
                                             Variant::null(), Variant::missing(), Variant::fromLong(1001),
                                             Variant::missing(), Variant::missing(), Variant::missing(),
                                             Variant::missing(), Variant::missing(), qdfTFTNone,
                                             Variant::missing(), Variant::missing(),
                                             Variant(RegisterFixture::money(total)));
}

}  // namespace

// A test selects a grid row, triggers an item of mnuARE as a user would, and then compares the
// data file, the grid and the edit state with what they were before. Dialogs are answered by
// FakeDialog and message boxes by MessageBoxScript, so nothing waits for input. The edit state
// lies in globals such as RegisterEditState, which init and cleanup reset because they outlive the
// test objects.
class tst_RegisterCommandMenu : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void delLeavesFileAndGridWhenNotConfirmed_data();
    void delLeavesFileAndGridWhenNotConfirmed();
    void delYesDeletesTransactionAndRow();
    void reconciledAnsweredNoChangesNothing_data();
    void reconciledAnsweredNoChangesNothing();
    void delWithPendingEditDiscardsItWithoutQuestion();
    void delRefusedWriteKeepsRowAndTells();

    void splitStartsEditorWithPresentLinesAndReplacesThem();
    void splitCancelledKeepsTransactionAndLeavesNoTemporaryLines();
    void splitClearsSubCategoryAndClassifications();
    void splitOfSavedTransactionIsAllOrNothing();
    void splitRefusedCopyOpensNoEditor();

    void splitWhileNewHandsAmountAndTakesEditorTotal_data();
    void splitWhileNewHandsAmountAndTakesEditorTotal();
    void splitWhileEditingCancelledRefillsListsKeepingFields();

    void moveToRemovesRowFromEitherSide_data();
    void moveToRemovesRowFromEitherSide();
    void moveToNotDoneKeepsRow();
    void addToPaymentCalendarLeavesRows();
    void dialogsNotPluggedInAreRefused_data();
    void dialogsNotPluggedInAreRefused();

    void goToItemsPassTagToWindowSwitch_data();
    void goToItemsPassTagToWindowSwitch();
    void editAndNewItemsBeginEdits_data();
    void editAndNewItemsBeginEdits();

private:
    // With forms true the edit uses the form's fields, with false the fields inside the grid; the
    // two differ in how many amount boxes Split has to look at.
    void open(Account account, bool forms = true)
    {
        m_file.openWithEditArea(*m_area, account, forms);
    }
    // The row must be listed in the open register; for any other record rowOf gives -1 and no row
    // would be selected.
    void select(Row row) { m_file.grid()->setRow(m_file.rowOf(row)); }
    void click(int index) { m_menus->item(QStringLiteral("mnuARE"), index)->trigger(); }
    // Reads from the data file and not from the grid. The result is -1 if the record is gone and 0
    // if the field is null, so a check for 0 proves both that the record is there and that the
    // field is empty.
    qint32 field(Row row, const char *name) const
    {
        const db::TableCursor &cursor = RegisterFixture::seekTransaction(m_file.rows.at(row));
        if (cursor.NoMatch())
            return -1;
        const Variant value = cursor.Fields(QString::fromLatin1(name));
        return value.isNull() ? 0 : value.toLong();
    }
    bool exists(Row row) const
    {
        return scalar(QStringLiteral("SELECT COUNT(*) FROM TransactionRecord WHERE TransactionRecordNumber=?"),
                      {Variant::fromLong(m_file.rows.at(row))})
               == 1;
    }
    // The edit as the edit area's begin leaves it (by hand while the begin is not there).
    void beginEdit(qint32 modifyType)
    {
        // A new transaction is entered on the blank last row, so the grid has to stand there, and
        // the edit area has to show it, before the edit begins.
        if (modifyType == qdfMTRTNew) {
            m_file.grid()->setRow(m_file.grid()->Rows() - 1);
            m_area->ShowCurrentTransaction();
        }
        m_area->BeginTransactionEdit(modifyType);
        // If the begin call has left the state at 0, the row, the state and the enabled fields are
        // set here, so the commands under test find a pending edit either way.
        if (RegisterEditState == 0) {
            lngEditRow = m_file.grid()->Row();
            RegisterEditState = modifyType;
            m_area->EnableTransactionEditFields(true);
        }
        // Split tests expect the value true again at the end, which means something only if it was
        // true at the start.
        blnEditComboClickOn = true;
    }

    RegisterFixture m_file;
    // Parent of the menu model and the command menu, which the class keeps as plain pointers.
    std::unique_ptr<QWidget> m_window;
    MenuModel *m_menus = nullptr;
    TransactionEditArea *m_area = nullptr;
    RegisterCommandMenu *m_commands = nullptr;
    struct GotoCall {
        qint32 window;
        Variant para1, para2, para3;
        bool back;
    };
    // Collects the calls that the go-to items make, in place of opening windows.
    std::vector<GotoCall> m_gotos;
};

// The order matters: the edit area and the command menu are built on the pane, so the fixture
// comes first, and the menus must exist before the flag entries are loaded into them and the
// commands are connected. The register is opened last, when all the parts are in place.
void tst_RegisterCommandMenu::init()
{
    m_file.setUp();
    m_window = std::make_unique<QWidget>();
    m_menus = new MenuModel(m_window.get());
    CreateEditMenu(*m_menus, m_window.get());
    LoadFlagMenus(*m_menus, Qdf());
    m_area = new TransactionEditArea(*m_file.pane);
    m_area->menus = m_menus;
    // The edit area is handed over as a function, so the command menu asks for it when needed and
    // doesn't keep a pointer of its own.
    m_commands = new RegisterCommandMenu(*m_menus, *m_file.pane, [this] { return m_area; }, m_window.get());
    m_commands->gotoWindow = [this](qint32 window, const Variant &p1, const Variant &p2, const Variant &p3,
                                    bool back) { m_gotos.push_back({window, p1, p2, p3, back}); };
    m_commands->connectItems();
    m_gotos.clear();
    RegisterEditState = 0;
    blnEditComboClickOn = true;
    open(Checking);
}

void tst_RegisterCommandMenu::cleanup()
{
    // A failed QCOMPARE or QVERIFY leaves the test function at once and can skip its own reset.
    // Without this line the write failure would stay armed for the next test.
    db::TestHooks::failWriteAt(0);
    RegisterEditState = 0;
    // The command menu refers to the pane, so the window and its children go before the fixture
    // takes the pane down.
    m_window.reset();
    m_file.tearDown();
}

void tst_RegisterCommandMenu::delLeavesFileAndGridWhenNotConfirmed_data()
{
    QTest::addColumn<int>("flag");
    QTest::addColumn<QList<int>>("answers");
    QTest::newRow("answered No") << int(qdfTFTUnreconciled) << QList<int>{Msg::No};
}

// Answering No must leave the record and the listed rows untouched, and an unreconciled
// transaction must bring up the delete question alone.
void tst_RegisterCommandMenu::delLeavesFileAndGridWhenNotConfirmed()
{
    QFETCH(int, flag);
    QFETCH(QList<int>, answers);
    RegisterFixture::exec(QStringLiteral("UPDATE TransactionRecord SET TransactionFlagType=? WHERE "
                                         "TransactionRecordNumber=?"),
                          {Variant::fromLong(flag), Variant::fromLong(m_file.rows.at(rCheck))});
    open(Checking);
    const auto before = m_file.listed();
    select(rCheck);

    MessageBoxScript script;
    for (int answer : answers)
        script.answer(static_cast<Msg::Answer>(answer));
    click(RegisterCommandMenu::itemDel);

    // The count is checked first, because first() needs a list that isn't empty.
    QCOMPARE(script.asked().size(), answers.size());
    QCOMPARE(script.asked().first().text, kDeleteQuestion);
    QVERIFY(exists(rCheck));
    QCOMPARE(m_file.listed(), before);
}

void tst_RegisterCommandMenu::delYesDeletesTransactionAndRow()
{
    select(rCheck);
    MessageBoxScript script;
    script.answer(Msg::Yes);
    click(RegisterCommandMenu::itemDel);

    // No message box may appear beyond the one that was scripted, so a successful delete reports
    // nothing.
    QCOMPARE(script.unscripted(), 0);
    QVERIFY(!exists(rCheck));
    QCOMPARE(m_file.rowOf(rCheck), -1);
    QVERIFY(m_file.rowOf(rDeposit) > 0);
}

void tst_RegisterCommandMenu::reconciledAnsweredNoChangesNothing_data()
{
    QTest::addColumn<int>("item");
    QTest::addColumn<QList<int>>("answers");
    // Del asks twice for a reconciled transaction: Yes answers the delete question, and No the
    // question whether to change it. Split and Move to ask only the second one.
    QTest::newRow("del") << int(RegisterCommandMenu::itemDel) << QList<int>{Msg::Yes, Msg::No};
    QTest::newRow("split") << int(RegisterCommandMenu::itemSplit) << QList<int>{Msg::No};
    QTest::newRow("move to") << int(RegisterCommandMenu::itemMoveTo) << QList<int>{Msg::No};
}

void tst_RegisterCommandMenu::reconciledAnsweredNoChangesNothing()
{
    QFETCH(int, item);
    QFETCH(QList<int>, answers);
    RegisterFixture::exec(QStringLiteral("UPDATE TransactionRecord SET TransactionFlagType=? WHERE "
                                         "TransactionRecordNumber=?"),
                          {Variant::fromLong(qdfTFTReconciled), Variant::fromLong(m_file.rows.at(rCheck))});
    open(Checking);
    const auto before = m_file.listed();
    select(rCheck);
    // Both fakes would report success. If the command went on after the No, the opened dialog
    // would show up in calls and the record might change.
    FakeDialog split(QStringLiteral("frmSplitTransaction"), [](const QVariantMap &) { return splitDone(); });
    FakeDialog move(QStringLiteral("frmMoveTo"),
                    [](const QVariantMap &) { return QVariantMap{{QStringLiteral("Success"), true}}; });

    MessageBoxScript script;
    for (int answer : answers)
        script.answer(static_cast<Msg::Answer>(answer));
    click(item);

    QCOMPARE(script.asked().size(), answers.size());
    QVERIFY(script.lastText().contains(QStringLiteral("Do you really want to change it?")));
    QCOMPARE(split.calls.size() + move.calls.size(), size_t(0));
    QVERIFY(exists(rCheck));
    QCOMPARE(field(rCheck, "CategoryNumber"), 1001);
    QCOMPARE(temporaryLines(), 0);
    QCOMPARE(m_file.listed(), before);
}

void tst_RegisterCommandMenu::delWithPendingEditDiscardsItWithoutQuestion()
{
    // Del during an edit means dropping the edit: the state returns to 0, nothing is asked, and
    // the selected transaction stays in the file. This holds for a new entry on the blank row as
    // well as for a change to the check.
    for (qint32 modifyType : {qint32(qdfMTRTNew), qint32(qdfMTRTEdit)}) {
        open(Checking);
        select(rCheck);
        beginEdit(modifyType);
        const auto before = m_file.listed();

        MessageBoxScript script;
        click(RegisterCommandMenu::itemDel);

        QCOMPARE(script.asked().size(), 0);
        QCOMPARE(RegisterEditState, 0);
        QVERIFY(exists(rCheck));
        QCOMPARE(m_file.listed(), before);
    }
}

void tst_RegisterCommandMenu::delRefusedWriteKeepsRowAndTells()
{
    select(rCheck);
    MessageBoxScript script;
    // Yes goes to the delete question and Ok to the message that follows the failed write.
    script.answer(Msg::Yes).answer(Msg::Ok);
    // Makes the first write from here on fail; 0 switches the failure off again. It is armed only
    // after the row was selected, so that the delete itself is hit.
    db::TestHooks::failWriteAt(1);
    click(RegisterCommandMenu::itemDel);
    db::TestHooks::failWriteAt(0);

    QCOMPARE(script.lastText(), QStringLiteral("Cannot delete the transaction. Please contact us."));
    QVERIFY(exists(rCheck));
    QVERIFY(m_file.rowOf(rCheck) > 0);
}

// Split copies the present lines, 70 and 50, into temporary ones before the editor opens. The fake
// reads these, replaces them with 100 and 20, which again make 120, and closes. The command must
// then attach the new lines to the parent, delete the old ones and leave no temporary line behind.
void tst_RegisterCommandMenu::splitStartsEditorWithPresentLinesAndReplacesThem()
{
    select(rSplit);
    QStringList linesSeen;
    FakeDialog editor(QStringLiteral("frmSplitTransaction"), [&linesSeen](const QVariantMap &) {
        const auto rows = gdbQdf->OpenRecordset(QStringLiteral(
            "SELECT Total FROM TransactionRecord WHERE TransactionRecordType=32 ORDER BY TransactionRecordNumber"));
        for (; !rows->AtEOF(); rows->MoveNext())
            linesSeen << rows->Fields(0).toCurrency().toString();
        RegisterFixture::exec(QStringLiteral("DELETE FROM TransactionRecord WHERE TransactionRecordType=32"), {});
        addTemporaryLine("100");
        addTemporaryLine("20");
        return splitDone();
    });
    MessageBoxScript script;
    click(RegisterCommandMenu::itemSplit);

    QCOMPARE(script.asked().size(), 0);
    QCOMPARE(editor.calls.size(), size_t(1));
    const QVariantMap &in = editor.calls[0];
    QCOMPARE(in.value(QStringLiteral("AccountNumber")).toInt(), int(Checking));
    QCOMPARE(in.value(QStringLiteral("IsPaymentCalendarTransaction")).toBool(), false);
    QCOMPARE(in.value(QStringLiteral("ParentAccountEditTransactionType")).toInt(), int(qdfMTRTEdit));
    QCOMPARE(in.value(QStringLiteral("ParentAccountTransactionType")).toInt(), int(qdfTTDecrease));
    QCOMPARE(in.value(QStringLiteral("TotalValue")).value<Currency>(), RegisterFixture::money("120"));
    QCOMPARE(linesSeen, (QStringList{RegisterFixture::money("70").toString(), RegisterFixture::money("50").toString()}));

    QCOMPARE(field(rSplit, "CategoryNumber"), RegisterFixture::kSplitCategory);
    QCOMPARE(splitLines(m_file.rows.at(rSplit)),
             (QStringList{RegisterFixture::money("100").toString(), RegisterFixture::money("20").toString()}));
    // The old food line has to be gone as a record; merely unlinking it from the parent would
    // leave it in the file.
    QVERIFY(!exists(rSplitFood));
    QCOMPARE(temporaryLines(), 0);
}

// The check has no lines and the split has two, so cancelling is tried both with and without lines
// copied beforehand. The fake adds one more temporary line before it cancels, and the command has
// to remove that one too.
void tst_RegisterCommandMenu::splitCancelledKeepsTransactionAndLeavesNoTemporaryLines()
{
    for (Row row : {rCheck, rSplit}) {
        select(row);
        const qint32 category = field(row, "CategoryNumber");
        const QStringList lines = splitLines(m_file.rows.at(row));
        FakeDialog editor(QStringLiteral("frmSplitTransaction"), [](const QVariantMap &) {
            addTemporaryLine("5");
            return QVariantMap{{QStringLiteral("Cancel"), true}};
        });
        click(RegisterCommandMenu::itemSplit);

        QCOMPARE(editor.calls.size(), size_t(1));
        QCOMPARE(field(row, "CategoryNumber"), category);
        QCOMPARE(splitLines(m_file.rows.at(row)), lines);
        QCOMPARE(temporaryLines(), 0);
    }
}

// Once a transaction is split, its lines carry the category details, so the parent's own
// sub-category, items and sub-items must be emptied. They are filled here first, since otherwise
// the check for 0 would prove nothing. The new lines of 30 and 20 add up to the check's 50.
void tst_RegisterCommandMenu::splitClearsSubCategoryAndClassifications()
{
    RegisterFixture::addClassification(1, QStringLiteral("Project"));
    RegisterFixture::addClassification(2, QStringLiteral("Person"));
    RegisterFixture::addClassificationItem(11, 1, QStringLiteral("House"));
    RegisterFixture::addClassificationSubItem(111, 11, QStringLiteral("Roof"));
    RegisterFixture::addClassificationItem(21, 2, QStringLiteral("Ann"));
    RegisterFixture::exec(QStringLiteral("UPDATE TransactionRecord SET Classification1ItemNumber=11, "
                                         "Classification1SubItemNumber=111, Classification2ItemNumber=21 "
                                         "WHERE TransactionRecordNumber=?"),
                          {Variant::fromLong(m_file.rows.at(rCheck))});
    open(Checking);
    select(rCheck);
    FakeDialog editor(QStringLiteral("frmSplitTransaction"), [](const QVariantMap &) {
        addTemporaryLine("30");
        addTemporaryLine("20");
        return splitDone();
    });
    click(RegisterCommandMenu::itemSplit);

    QCOMPARE(field(rCheck, "CategoryNumber"), RegisterFixture::kSplitCategory);
    for (const char *name : {"SubCategoryNumber", "Classification1ItemNumber", "Classification1SubItemNumber",
                             "Classification2ItemNumber", "Classification2SubItemNumber"})
        QVERIFY2(field(rCheck, name) == 0, name);
    QCOMPARE(splitLines(m_file.rows.at(rCheck)).size(), 2);
    QCOMPARE(temporaryLines(), 0);
    const int row = m_file.rowOf(rCheck);
    QVERIFY(row > 0);
    // All columns are searched, so the check doesn't depend on where the category line is shown.
    // It proves that the row was written again after the split.
    bool showsSplit = false;
    for (int col = 0; col < m_file.grid()->Cols(); ++col)
        showsSplit = showsSplit || m_file.grid()->TextMatrix(row, col).contains(strReservedSplit);
    QVERIFY(showsSplit);
}

void tst_RegisterCommandMenu::splitOfSavedTransactionIsAllOrNothing()
{
    // Each write after the editor closed fails in turn: the transaction is either left exactly as
    // it was, with a message, or split with the new lines; never split without its lines.
    int failing = 0;
    // The lambda takes failing by reference, so one fake serves all rounds and arms the number
    // that is current. It arms only after writing its own line, so the count starts with the
    // command's first write after the editor.
    FakeDialog editor(QStringLiteral("frmSplitTransaction"), [&failing](const QVariantMap &) {
        addTemporaryLine("50");
        db::TestHooks::failWriteAt(failing);
        return splitDone();
    });
    bool attachFailureSeen = false;
    bool split = false;
    // The loop ends at the first round in which the armed number lies beyond the last write. If
    // the command made five writes, rounds 1 to 5 would fail and round 6 would split. The limit of
    // 200 only keeps a command that fails every time from looping forever.
    for (failing = 1; failing < 200 && !split; ++failing) {
        select(rCheck);
        MessageBoxScript script;
        click(RegisterCommandMenu::itemSplit);
        // In the round that succeeds the armed write was not reached, so it has to be switched off
        // before anything else writes.
        db::TestHooks::failWriteAt(0);

        // The outcome is read from the data file and not from the messages, so a half-finished
        // split can't pass for a success.
        split = field(rCheck, "CategoryNumber") == RegisterFixture::kSplitCategory;
        if (split) {
            QCOMPARE(splitLines(m_file.rows.at(rCheck)), QStringList{RegisterFixture::money("50").toString()});
            break;
        }
        QCOMPARE(field(rCheck, "CategoryNumber"), 1001);
        QCOMPARE(field(rCheck, "SubCategoryNumber"), 2001);
        QCOMPARE(splitLines(m_file.rows.at(rCheck)), QStringList{});
        QCOMPARE(temporaryLines(), 0);
        QCOMPARE(script.asked().size(), 1);
        const QString text = script.lastText();
        QVERIFY2(text == QStringLiteral("Cannot change the transaction. Please contact us.")
                     || text == QStringLiteral("Cannot save the transaction. Please contact us."),
                 qPrintable(text));
        // At least one round must end in the "Cannot save" message. Without this check the loop
        // could pass although that later stage had not failed once.
        attachFailureSeen = attachFailureSeen
                            || text == QStringLiteral("Cannot save the transaction. Please contact us.");
    }
    QVERIFY(split);
    QVERIFY(attachFailureSeen);
}

// The first write of Split on a transaction that already has lines is the copy of those lines. If
// it fails, opening the editor would show an incomplete split, so the command has to stop with a
// message and keep both lines.
void tst_RegisterCommandMenu::splitRefusedCopyOpensNoEditor()
{
    select(rSplit);
    FakeDialog editor(QStringLiteral("frmSplitTransaction"), {});
    MessageBoxScript script;
    db::TestHooks::failWriteAt(1);
    click(RegisterCommandMenu::itemSplit);
    db::TestHooks::failWriteAt(0);

    QCOMPARE(editor.calls.size(), size_t(0));
    QCOMPARE(script.lastText(), QStringLiteral("Cannot open the split lines. Please contact us."));
    QCOMPARE(temporaryLines(), 0);
    QCOMPARE(splitLines(m_file.rows.at(rSplit)).size(), 2);
}

// With forms there is one amount box, and the edit's own activity is passed on. In the grid the
// filled box decides: 30.00 under increase is told as an increase of 30, 12.00 under decrease as a
// decrease of 12, and two empty boxes as an increase of 0. The editor's total goes only where no
// amount was typed, into box 5 with forms and box 6 in the grid.
void tst_RegisterCommandMenu::splitWhileNewHandsAmountAndTakesEditorTotal_data()
{
    QTest::addColumn<bool>("forms");
    QTest::addColumn<QString>("decrease");  // txtARTE(5)
    QTest::addColumn<QString>("increase");  // txtARTE(6), in-grid only
    QTest::addColumn<int>("activityTold");  // -1: the edit's own activity
    QTest::addColumn<QString>("amountTold");
    QTest::addColumn<int>("box");           // the amount box that takes the total, -1 none
    QTest::newRow("forms, empty") << true << "" << "" << -1 << "0" << 5;
    QTest::newRow("forms, typed") << true << "40.00" << "" << -1 << "40" << -1;
    QTest::newRow("in-grid, increase typed") << false << "" << "30.00" << int(qdfTTIncrease) << "30" << -1;
    QTest::newRow("in-grid, decrease typed") << false << "12.00" << "" << int(qdfTTDecrease) << "12" << -1;
    QTest::newRow("in-grid, both empty") << false << "" << "" << int(qdfTTIncrease) << "0" << 6;
}

void tst_RegisterCommandMenu::splitWhileNewHandsAmountAndTakesEditorTotal()
{
    QFETCH(bool, forms);
    QFETCH(QString, decrease);
    QFETCH(QString, increase);
    QFETCH(int, activityTold);
    QFETCH(QString, amountTold);
    QFETCH(int, box);
    open(Checking, forms);
    beginEdit(qdfMTRTNew);
    RegisterPane &p = *m_file.pane;
    p.txtARTE(5)->setText(decrease);
    p.txtARTE(6)->setText(increase);
    // The texts are read back after they are set, because a box may show an amount differently
    // from how it was entered; the later comparison needs the shown form.
    const QString decreaseShown = p.txtARTE(5)->text();
    const QString increaseShown = p.txtARTE(6)->text();
    const qint32 activityBefore = lngEditActivity;

    // 25 differs from each typed amount, 40, 30 and 12, so a box that was wrongly overwritten is
    // noticed.
    const Currency editorTotal = RegisterFixture::money("25");
    FakeDialog editor(QStringLiteral("frmSplitTransaction"),
                      [editorTotal](const QVariantMap &) { return splitDone(editorTotal); });
    click(RegisterCommandMenu::itemSplit);

    QCOMPARE(editor.calls.size(), size_t(1));
    const QVariantMap &in = editor.calls[0];
    QCOMPARE(in.value(QStringLiteral("AccountNumber")).toInt(), int(Checking));
    QCOMPARE(in.value(QStringLiteral("ParentAccountEditTransactionType")).toInt(), int(qdfMTRTNew));
    QCOMPARE(in.value(QStringLiteral("ParentAccountTransactionType")).toInt(),
             activityTold < 0 ? activityBefore : activityTold);
    QCOMPARE(in.value(QStringLiteral("TotalValue")).value<Currency>(),
             RegisterFixture::money(amountTold.toLatin1().constData()));
    // The activity told to the editor is only an input; the pending edit must keep its own.
    QCOMPARE(lngEditActivity, activityBefore);
    QCOMPARE(p.cboARTE(4)->Text(), strReservedSplit);
    QCOMPARE(p.cboARTE(4)->Tag(), strReservedSplit);
    // The category box has to count as changed, since the split was chosen by the command and not
    // typed into the box.
    QVERIFY(p.cboARTE(4)->DataChanged());
    QCOMPARE(RegisterEditState, int(qdfMTRTNew));
    QCOMPARE(blnEditComboClickOn, true);

    const QString total = ValidatorNumberText::formatMoney(editorTotal);
    QCOMPARE(p.txtARTE(5)->text(), box == 5 ? total : decreaseShown);
    QCOMPARE(p.txtARTE(6)->text(), box == 6 ? total : increaseShown);
    // The total that was filled in is left selected, so typing replaces it at once.
    if (box >= 0)
        QCOMPARE(p.txtARTE(box)->selectedText(), total);
}

// The editor can add payees or categories even if it is then cancelled, so the lists are filled
// again afterwards. Refilling must not disturb the edit: "Baker" appears in the payee list, while
// the texts of combos 1 to 10 and the amount stay as they were and neither the payee nor the
// category counts as changed.
void tst_RegisterCommandMenu::splitWhileEditingCancelledRefillsListsKeepingFields()
{
    select(rCheck);
    beginEdit(qdfMTRTEdit);
    RegisterPane &p = *m_file.pane;
    QCOMPARE(p.cboARTE(3)->Text(), QStringLiteral("Grocer"));
    QStringList shown;
    for (int i = 1; i <= 10; ++i)
        shown << p.cboARTE(i)->Text();
    shown << p.txtARTE(5)->text();

    FakeDialog editor(QStringLiteral("frmSplitTransaction"), [](const QVariantMap &) {
        RegisterFixture::addPayee(3, QStringLiteral("Baker"));
        return QVariantMap{{QStringLiteral("Cancel"), true}};
    });
    click(RegisterCommandMenu::itemSplit);

    QCOMPARE(editor.calls.size(), size_t(1));
    QVERIFY(p.cboARTE(3)->findExact(QStringLiteral("Baker")) >= 0);
    QStringList after;
    for (int i = 1; i <= 10; ++i)
        after << p.cboARTE(i)->Text();
    after << p.txtARTE(5)->text();
    QCOMPARE(after, shown);
    QVERIFY(!p.cboARTE(3)->DataChanged());
    QVERIFY(!p.cboARTE(4)->DataChanged());
    QCOMPARE(RegisterEditState, int(qdfMTRTEdit));
    QCOMPARE(blnEditComboClickOn, true);
    QCOMPARE(field(rCheck, "CategoryNumber"), 1001);
}

// The same transfer is moved from each end. In Checking the record's own account is meant, in the
// card's register the account on the other side.
void tst_RegisterCommandMenu::moveToRemovesRowFromEitherSide_data()
{
    QTest::addColumn<int>("account");
    QTest::addColumn<int>("row");
    QTest::addColumn<bool>("ownSide");
    QTest::newRow("own account") << int(Checking) << int(rTransferToCard) << true;
    QTest::newRow("other account") << int(Card) << int(rTransferToCard) << false;
}

void tst_RegisterCommandMenu::moveToRemovesRowFromEitherSide()
{
    QFETCH(int, account);
    QFETCH(int, row);
    QFETCH(bool, ownSide);
    open(static_cast<Account>(account));
    const Row moved = static_cast<Row>(row);
    select(moved);
    const qint32 number = m_file.rows.at(moved);
    // Despite its name, MoveAccountNumber carries a yes or no: true moves AccountNumber, false
    // moves ToOrFundAccountNumber. Either way the open account drops out of the record, so its
    // register must lose the row.
    FakeDialog dialog(QStringLiteral("frmMoveTo"), [](const QVariantMap &in) {
        // The dialog writes the move itself: the chosen side goes to the savings account.
        const QString side = in.value(QStringLiteral("MoveAccountNumber")).toBool()
                                 ? QStringLiteral("AccountNumber")
                                 : QStringLiteral("ToOrFundAccountNumber");
        RegisterFixture::exec(QStringLiteral("UPDATE TransactionRecord SET %1=? WHERE TransactionRecordNumber=?").arg(side),
                              {Variant::fromLong(Savings),
                               Variant::fromLong(in.value(QStringLiteral("TransactionRecordNumber")).toInt())});
        return QVariantMap{{QStringLiteral("Success"), true}};
    });
    click(RegisterCommandMenu::itemMoveTo);

    QCOMPARE(dialog.calls.size(), size_t(1));
    QCOMPARE(dialog.calls[0].value(QStringLiteral("TransactionRecordNumber")).toInt(), number);
    QCOMPARE(dialog.calls[0].value(QStringLiteral("MoveAccountNumber")).toBool(), ownSide);
    QCOMPARE(m_file.rowOf(moved), -1);
}

// Success false means that the dialog changed nothing, so the command must not take the row out of
// the grid.
void tst_RegisterCommandMenu::moveToNotDoneKeepsRow()
{
    select(rCheck);
    const auto before = m_file.listed();
    FakeDialog dialog(QStringLiteral("frmMoveTo"),
                      [](const QVariantMap &) { return QVariantMap{{QStringLiteral("Success"), false}}; });
    click(RegisterCommandMenu::itemMoveTo);

    QCOMPARE(dialog.calls.size(), size_t(1));
    QCOMPARE(m_file.listed(), before);
}

// Even after success the register keeps its rows and its selected row, because the transaction
// itself isn't changed.
void tst_RegisterCommandMenu::addToPaymentCalendarLeavesRows()
{
    select(rCheck);
    const auto before = m_file.listed();
    FakeDialog dialog(QStringLiteral("frmAddToPaymentCalendar"),
                      [](const QVariantMap &) { return QVariantMap{{QStringLiteral("Success"), true}}; });
    click(RegisterCommandMenu::itemAddToPaymentCalendar);

    QCOMPARE(dialog.calls.size(), size_t(1));
    QCOMPARE(dialog.calls[0].value(QStringLiteral("TransactionRecordNumber")).toInt(), m_file.rows.at(rCheck));
    QCOMPARE(m_file.listed(), before);
    QCOMPARE(m_file.grid()->Row(), m_file.rowOf(rCheck));
}

void tst_RegisterCommandMenu::dialogsNotPluggedInAreRefused_data()
{
    QTest::addColumn<int>("item");
    QTest::addColumn<QString>("dialog");
    QTest::newRow("split") << int(RegisterCommandMenu::itemSplit) << "frmSplitTransaction";
    QTest::newRow("move to") << int(RegisterCommandMenu::itemMoveTo) << "frmMoveTo";
    QTest::newRow("payment calendar") << int(RegisterCommandMenu::itemAddToPaymentCalendar)
                                      << "frmAddToPaymentCalendar";
}

// No FakeDialog is created here, so the dialog seam has nothing under the name. The command has to
// give the one "not available" message and change nothing; for Split this includes leaving no
// temporary lines.
void tst_RegisterCommandMenu::dialogsNotPluggedInAreRefused()
{
    QFETCH(int, item);
    QFETCH(QString, dialog);
    select(rCheck);
    const auto before = m_file.listed();
    MessageBoxScript script;
    click(item);

    QCOMPARE(script.asked().size(), 1);
    QCOMPARE(script.lastText(), ModalDialogs::notAvailableText(dialog));
    QCOMPARE(m_file.listed(), before);
    QCOMPARE(field(rCheck, "CategoryNumber"), 1001);
    QCOMPARE(temporaryLines(), 0);
}

// The position of the Tag tells the window what it is: for the sub-category the second parameter
// carries it and the first stays null. Details of a classification sub-item use the third.
void tst_RegisterCommandMenu::goToItemsPassTagToWindowSwitch_data()
{
    QTest::addColumn<int>("item");
    QTest::addColumn<int>("window");
    QTest::addColumn<int>("para");  // which parameter carries the Tag
    QTest::newRow("account register") << 7 << int(wtAccountRegister) << 1;
    QTest::newRow("investment") << 8 << int(wtAccountItemDetails) << 1;
    QTest::newRow("payee") << 9 << int(wtPayeeDetails) << 1;
    QTest::newRow("category") << 10 << int(wtCategoryDetails) << 1;
    QTest::newRow("sub-category") << 11 << int(wtCategoryDetails) << 2;
    QTest::newRow("classification 1 item") << 12 << int(wtClassificationDetails) << 2;
    QTest::newRow("classification 1 sub-item") << 13 << int(wtClassificationDetails) << 3;
    QTest::newRow("classification 2 item") << 14 << int(wtClassificationDetails) << 2;
    QTest::newRow("classification 2 sub-item") << 15 << int(wtClassificationDetails) << 3;
}

void tst_RegisterCommandMenu::goToItemsPassTagToWindowSwitch()
{
    QFETCH(int, item);
    QFETCH(int, window);
    QFETCH(int, para);
    select(rCheck);
    // The Tag is set by hand after the row is selected, so the expected 42 doesn't depend on the
    // data of the check.
    m_menus->item(QStringLiteral("mnuARE"), item)->setTag(QStringLiteral("42"));
    click(item);

    QCOMPARE(m_gotos.size(), size_t(1));
    const GotoCall &call = m_gotos[0];
    QCOMPARE(call.window, window);
    QCOMPARE(call.back, false);
    const Variant paras[] = {call.para1, call.para2, call.para3};
    for (int i = 0; i < 3; ++i) {
        if (i + 1 == para)
            QCOMPARE(paras[i].toLong(), 42);
        else
            QVERIFY(paras[i].isNull());
    }
}

// New Transaction has to end on the blank last row wherever the selection was, while Edit stays on
// the selected transaction.
void tst_RegisterCommandMenu::editAndNewItemsBeginEdits_data()
{
    QTest::addColumn<int>("item");
    QTest::addColumn<bool>("fromBlankRow");
    QTest::addColumn<int>("state");
    QTest::addColumn<bool>("onBlankRow");  // the edit's row: the blank row, or the check's
    QTest::newRow("new from a transaction row") << int(RegisterCommandMenu::itemNewTransaction) << false
                                                << int(qdfMTRTNew) << true;
    QTest::newRow("new on the blank row") << int(RegisterCommandMenu::itemNewTransaction) << true << int(qdfMTRTNew)
                                          << true;
    QTest::newRow("edit") << int(RegisterCommandMenu::itemEdit) << false << int(qdfMTRTEdit) << false;
}

void tst_RegisterCommandMenu::editAndNewItemsBeginEdits()
{
    QFETCH(int, item);
    QFETCH(bool, fromBlankRow);
    QFETCH(int, state);
    QFETCH(bool, onBlankRow);
    if (fromBlankRow)
        m_file.grid()->setRow(m_file.grid()->Rows() - 1);
    else
        select(rCheck);
    click(item);

    // The row is worked out after the click, so it stays right if beginning the edit changes the
    // number of grid rows.
    const int row = onBlankRow ? m_file.grid()->Rows() - 1 : m_file.rowOf(rCheck);
    QCOMPARE(RegisterEditState, state);
    QCOMPARE(m_file.grid()->Row(), row);
    QCOMPARE(lngEditRow, row);
    // Ends the edit that the click began, so that cleanup doesn't take the pane down with an edit
    // still pending.
    m_area->EndTransactionEdit(true, true, 0);
}

QTEST_MAIN(tst_RegisterCommandMenu)
#include "tst_registercommandmenu.moc"
