// Tests of the shared grid and control routines: text and number routines, clearing, selecting
// and sorting grid rows with the caller's event gate, labels fitted from their full text, coded
// list entries, focus with selection, the panes' selection colours and header widths, and a
// grid's Tab stop following its rows until the grid is destroyed.
#include "shell/gridroutines.h"

#include "clsqdf.h"
#include "shell/globals.h"
#include "qdfaccesskey.h"
#include "ui/picklist.h"
#include "ui/textmeasurer.h"
#include "ui/twips.h"
#include "ui/twipsgeometry.h"
#include "ui/messageboxscript.h"

#include "db/database.h"
#include "db/recordset.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

// A grid of one title row and data rows with RowData, a name in column 0, the third key in
// column 1 and the second key in column 2 (the last).
struct GridRow {
    // Goes into the row's RowData, where the routines look for a row's record. The texts below are
    // Latin-1 and fill() converts them.
    qint32 record;
    const char *name;
    // Both keys are texts, so a test can give an empty key or one that is no number, such as "x".
    const char *key3;
    const char *key2;
};

}  // namespace

// Holds the form, grid and event counters that the tests share. init() builds them afresh before
// each test and cleanup() takes them down. The routines under test get the member gate itself, and
// the handlers connected in init() read the same member, so a routine that moves the cell without
// closing the gate shows up in gatedEvents.
class GridRoutinesTest : public QObject {
    Q_OBJECT

private:
    // Owns the grid and the other controls that the tests create with it as parent; resetting it
    // destroys them.
    std::unique_ptr<QWidget> frm;
    // Not owned here: the form deletes it, unless a test deletes it first and sets this to null.
    Grid *grid = nullptr;
    // Plays the caller's event flag. It is true between calls, and a routine that closes it has to
    // put it back, also when it throws.
    bool gate = true;
    int gatedEvents = 0;   // cell events that reached a handler while the gate was open
    // Counts the same events whatever the gate says. It proves that the cell moved, since
    // gatedEvents would also be 0 if nothing had happened.
    int allEvents = 0;

    // Rebuilds the grid from its title row, so a test may call it more than once. With newEntryRow
    // an empty row without a record follows the data rows.
    void fill(const QList<GridRow> &rows, bool newEntryRow = false)
    {
        grid->setCols(3);
        grid->setFixedRows(1);
        // Cutting the grid back to the title row drops the rows of an earlier fill.
        grid->setRows(1);
        grid->setTextMatrix(0, 0, QStringLiteral("Name"));
        for (const GridRow &r : rows) {
            // Tabs part the columns: {10, "a", "5", "7"} becomes "a" in column 0, "5" in column 1
            // and "7" in column 2.
            grid->AddItem(QStringLiteral("%1\t%2\t%3").arg(QString::fromLatin1(r.name), QString::fromLatin1(r.key3),
                                                          QString::fromLatin1(r.key2)));
            // AddItem appends here, so the row just added is the last one.
            grid->setRowData(grid->Rows() - 1, r.record);
        }
        if (newEntryRow)
            grid->AddItem(QString());
    }

    // Starts after the title row, so a grid without data rows gives an empty list and an empty row
    // gives an empty text.
    QStringList names() const
    {
        QStringList list;
        for (int row = grid->FixedRows(); row < grid->Rows(); ++row)
            list << grid->TextMatrix(row, 0);
        return list;
    }

    // "row:col-rowSel:colSel" of the selection.
    QString selection() const
    {
        return QStringLiteral("%1:%2-%3:%4").arg(grid->Row()).arg(grid->Col()).arg(grid->RowSel()).arg(grid->ColSel());
    }

    // Case-sensitive order of two rows by column 0: negative, zero or positive, as the sort
    // routine's comparison expects.
    static int byName(const Grid *g, int a, int b)
    {
        return QString::compare(g->TextMatrix(a, 0), g->TextMatrix(b, 0));
    }

private slots:
    // Fixes the scale at 15 twips a pixel, so the expected sizes don't depend on the screen.
    void initTestCase() { Twips::setPerPixelForTests(15, 15); }
    void cleanupTestCase() { Twips::resetPerPixel(); }

    void init()
    {
        frm = std::make_unique<QWidget>();
        frm->resize(500, 400);
        grid = new Grid(frm.get());
        // Low enough that the forty rows of the scrolling test can't all be in view.
        grid->setGeometry(0, 0, 400, 120);
        gate = true;
        gatedEvents = 0;
        allEvents = 0;
        // The form is not shown here, yet the grid raises its cell events, so most selection tests
        // need no window.
        connect(grid, &Grid::EnterCell, this, [this] {
            ++allEvents;
            if (gate)
                ++gatedEvents;
        });
        connect(grid, &Grid::LeaveCell, this, [this] {
            ++allEvents;
            if (gate)
                ++gatedEvents;
        });
    }

    void cleanup()
    {
        // Runs after a failed test too, where the rest of the test function was skipped, so global
        // state is put back here and not at the end of the tests that change it. The register grid
        // is cleared because its pointer would otherwise outlive the grid.
        frm.reset();
        TextMeasurer::reset();
        SetRegisterGrid(nullptr);
    }

    // ---- Text and numbers ----

    void textRoutines()
    {
        // Where a text has ampersands, stripping leaves one fewer: "&&&" gives "&&", not "&".
        // ProperCase keeps them and counts them as characters, so in "&View:" the first character
        // is the ampersand and the V goes to lower case.
        const struct {
            const char *in;
            const char *stripped;
            const char *proper;
        } cases[] = {
            {"Payees && Categories", "Payees & Categories", "Payees && categories"},
            {"&View:", "View:", "&view:"},
            {"&&&", "&&", "&&&"},
            {"a&", "a", "A&"},
            {"", "", ""},
        };
        for (const auto &c : cases) {
            QCOMPARE(StripAccessKeys(QString::fromUtf8(c.in)), QString::fromUtf8(c.stripped));
            QCOMPARE(ProperCase(QString::fromUtf8(c.in)), QString::fromUtf8(c.proper));
        }
        QCOMPARE(ProperCase(QStringLiteral("mY FAMILY")), QStringLiteral("My family"));
    }

    void numbersDropEmptyDecimals()
    {
        // Two decimals at most, with trailing zeros and a bare decimal point dropped. A half is
        // rounded up: 0.005 gives "0.01", where rounding to even would give "0".
        const struct {
            const char *amount;
            const char *text;
        } amounts[] = {{"0", "0"}, {"1234", "1,234"}, {"1234.5", "1,234.5"}, {"-1234.56", "-1,234.56"},
                       {"0.005", "0.01"}};
        for (const auto &a : amounts)
            QCOMPARE(FormatBudgetAmount(Currency::parse(QString::fromLatin1(a.amount))).toString(),
                     QString::fromLatin1(a.text));
        // A whole amount is a text as well, not a number.
        QCOMPARE(FormatBudgetAmount(Currency::parse("12")).type(), VarType::String);

        // Quantities keep up to six decimals: 1234567.1234567 is rounded to "1,234,567.123457",
        // while 0.000001 must not turn into exponent notation.
        const struct {
            double quantity;
            const char *text;
        } quantities[] = {{2.5, "2.5"}, {0.000001, "0.000001"}, {1000, "1,000"}, {1234567.1234567, "1,234,567.123457"}};
        for (const auto &q : quantities)
            QCOMPARE(FormatQuantity(q.quantity).toString(), QString::fromLatin1(q.text));
    }

    void maxOfArrayTakesNumbersAndNumericTexts()
    {
        QCOMPARE(MaxOfArray({Variant(1200), Variant(1500), Variant(900)}), Variant(1500));
        // The result is the winning element as it was given, here the text "1750.5". "wide" is no
        // number and is passed over.
        QCOMPARE(MaxOfArray({Variant(1200), Variant("1750.5"), Variant("wide")}), Variant("1750.5"));
        QCOMPARE(MaxOfArray({Variant("wide"), Variant("tall")}), Variant::null());
        QCOMPARE(MaxOfArray({}), Variant::null());
        // With negative numbers alone the answer is still the largest of them, so the search can't
        // start from 0. The null is skipped.
        QCOMPARE(MaxOfArray({Variant::null(), Variant(-5), Variant(-7)}), Variant(-5));
    }

    // ---- Grids ----

    void clearGridKeepsRedrawAsFound()
    {
        fill({{10, "a", "1", "1"}, {20, "b", "1", "1"}, {30, "c", "1", "1"}});
        // With true one empty data row stays under the title, which makes two rows; with false, as
        // below, the title row alone is left.
        ClearGrid(grid, true);
        QCOMPARE(grid->Rows(), 2);
        QCOMPARE(names(), QStringList({""}));
        QCOMPARE(grid->TextMatrix(1, 2), QString());
        QCOMPARE(grid->Redraw(), true);

        fill({{10, "a", "1", "1"}});
        // Redraw is off before the call and has to be off after it; a routine that simply turned
        // it on at its end would fail here.
        grid->setRedraw(false);
        ClearGrid(grid, false);
        QCOMPARE(grid->Rows(), 1);
        QCOMPARE(grid->Redraw(), false);
    }

    void selectGridRowFindsRowByWay_data()
    {
        QTest::addColumn<int>("how");
        QTest::addColumn<int>("value");
        QTest::addColumn<int>("key2");
        QTest::addColumn<int>("key3");
        QTest::addColumn<bool>("newEntryRow");
        QTest::addColumn<int>("fallback");
        QTest::addColumn<QString>("expected");
        // Rows refer to the grid filled in the test: row 1 is record 10, rows 2 to 4 are record 20
        // with second/third keys 7/5, 8/5 and 8/6, and row 5 is record 30. Record 20 alone thus
        // finds row 2, with second key 8 row 3, and with third key 6 as well row 4. A found row is
        // selected from column 0 to the last column.
        QTest::newRow("row number") << 0 << 3 << 0 << 0 << false << 1 << "3:0-3:2";
        QTest::newRow("record") << 1 << 20 << 0 << 0 << false << 1 << "2:0-2:2";
        QTest::newRow("record and second key") << 2 << 20 << 8 << 0 << false << 1 << "3:0-3:2";
        QTest::newRow("three keys") << 3 << 20 << 8 << 6 << false << 1 << "4:0-4:2";
        QTest::newRow("not found: fallback") << 1 << 99 << 0 << 0 << false << 4 << "4:0-4:2";
        // Row 5 has record 30 and the second key "x". Looking for 0 must not take "x" as 0, so the
        // fallback row 1 is selected.
        QTest::newRow("key that is no number never matches") << 2 << 30 << 0 << 0 << false << 1 << "1:0-1:2";
        QTest::newRow("new-entry row is never matched") << 1 << 40 << 0 << 0 << true << 1 << "1:0-1:2";
        // Row 0 is the title row, so the selection stays at the starting cell 1:1.
        QTest::newRow("fallback outside the rows: nothing") << 1 << 99 << 0 << 0 << false << 0 << "1:1-1:1";
    }

    void selectGridRowFindsRowByWay()
    {
        QFETCH(int, how);
        QFETCH(int, value);
        QFETCH(int, key2);
        QFETCH(int, key3);
        QFETCH(bool, newEntryRow);
        QFETCH(int, fallback);
        QFETCH(QString, expected);
        fill({{10, "a", "5", "7"}, {20, "b", "5", "7"}, {20, "c", "5", "8"}, {20, "d", "6", "8"}, {30, "e", "", "x"}});
        if (newEntryRow)
            grid->setRowData(5, 40);   // the last row stands for the new-entry row here
        // Starts in column 1, not 0, so that a fallback to row 1 ("1:0-1:2") can be told from no
        // selection at all ("1:1-1:1").
        grid->setRow(1);
        grid->setCol(1);
        // Setting the starting cell raises events of its own with the gate open; they don't count.
        gatedEvents = allEvents = 0;

        // The fourth argument is true when the last row is an ordinary data row, and false when it
        // is the new-entry row, which the search leaves out.
        SelectGridRow(how, grid, gate, !newEntryRow, value, key2, key3, fallback);

        QCOMPARE(selection(), expected);
        QVERIFY(allEvents > 0 || expected == QStringLiteral("1:1-1:1"));   // the cell did move
        QCOMPARE(gatedEvents, 0);
        QCOMPARE(gate, true);
    }

    void selectGridRowWithOneDataRowTakesIt()
    {
        fill({{10, "a", "1", "1"}});
        // Record 77 is not in the grid and the fallback is the title row, yet the single data row
        // is selected.
        SelectGridRow(sgrRecord, grid, gate, true, 77, 0, 0, 0);
        QCOMPARE(selection(), QStringLiteral("1:0-1:2"));
    }

    void selectGridRowScrollsSelectionIntoView()
    {
        QList<GridRow> rows;
        // Records run from 10 to 400 in tens, so record 350 is in row 35.
        for (int i = 1; i <= 40; ++i)
            rows.append({i * 10, "r", "0", "0"});
        fill(rows);
        grid->setTopRow(1);
        SelectGridRow(sgrRecord, grid, gate, true, 350, 0, 0, 0);
        QCOMPARE(grid->Row(), 35);
        QVERIFY(grid->RowIsVisible(35));
        QVERIFY(grid->TopRow() > 1);

        // Not found with fallback 0 (a title row): nothing new is selected, the current row is
        // still scrolled into view.
        grid->setTopRow(1);
        SelectGridRow(sgrRecord, grid, gate, true, 999, 0, 0, 0);
        QCOMPARE(grid->Row(), 35);
        QVERIFY(grid->RowIsVisible(35));
    }

    void registerPositionOnlyOnRegisterGrid()
    {
        // A real data file is needed because the position is not passed to SelectGridRow: it is
        // read from the current account's record.
        QTemporaryDir folder;
        clsQdf engine;
        MessageBoxScript noMessages;
        auto file = engine.CreateQdf(folder.filePath("grid.cwl"), QString::fromLatin1(kQdfAccessKey), false);
        QVERIFY(file);
        auto rec = file->OpenTable("Account");
        Variant account;
        QVERIFY(engine.ModifyAccountTableRecord(qdfMTRTNew, file.get(), rec.get(), &account, qdfATCash, "Cash"));
        file->Execute("INSERT INTO TransactionRecord (TransactionType, AccountNumber, TransactionRecordType, "
                      "TransactionDate, TransactionNumber, TransactionFlagType, Quantity, Price, Total) "
                      "VALUES (0, ?, 0, '2024-03-01', '', 1, 0, 0, 0)",
                      {account});
        // The new row's number is given by the database; it is the highest in the table.
        const Variant transaction =
            file->OpenRecordset("SELECT MAX(TransactionRecordNumber) FROM TransactionRecord")->Fields(0);
        file->Execute("UPDATE Account SET CurrTransactionRecordNumber=? WHERE AccountNumber=?", {transaction, account});
        // These two globals tell the routine which account is current.
        grecAccount = file->OpenTable("Account");
        lngCurrAccountNumber = account.toLong();

        // The account's position is in row 2, between two other record numbers, with the new-entry
        // row in row 4.
        fill({{transaction.toLong() + 100, "a", "0", "0"}, {transaction.toLong(), "b", "0", "0"},
              {transaction.toLong() + 200, "c", "0", "0"}},
             true);
        grid->setRow(1);
        SelectGridRow(sgrRegisterPosition, grid, gate, false, 0, 0, 0, 1);
        QCOMPARE(grid->Row(), 1);   // not the register grid: nothing at all

        SetRegisterGrid(grid);
        SelectGridRow(sgrRegisterPosition, grid, gate, false, 0, 0, 0, 1);
        QCOMPARE(grid->Row(), 2);

        // The recordset was opened before this change, and the routine has to notice it all the
        // same.
        file->Execute("UPDATE Account SET CurrTransactionRecordNumber=NULL");
        SelectGridRow(sgrRegisterPosition, grid, gate, false, 0, 0, 0, 3);
        QCOMPARE(grid->Row(), 3);   // no position: no search, the fallback

        // The globals would outlast this test, and the recordset belongs to the file closed next.
        grecAccount.reset();
        lngCurrAccountNumber = 0;
        file->Close();
    }

    void sortKeepsSelectedRecord()
    {
        fill({{10, "pear", "0", "1"}, {20, "apple", "0", "2"}, {20, "fig", "0", "1"}, {30, "kiwi", "0", "1"}});
        // Record 20 is in two rows. After the sort "apple" is in row 1 and "fig" in row 2, so
        // finding the record alone would select the wrong row; the second key decides.
        grid->setRow(3);   // record 20, second key 1: "fig"
        gatedEvents = 0;
        SortGridKeepSelection(grid, gate, true, true, false, [this](int a, int b) { return byName(grid, a, b); });
        QCOMPARE(names(), QStringList({"apple", "fig", "kiwi", "pear"}));
        QCOMPARE(selection(), QStringLiteral("2:0-2:2"));
        QCOMPARE(gatedEvents, 0);
        QCOMPARE(gate, true);
        QCOMPARE(grid->Redraw(), true);
    }

    void sortKeepsNewEntryRowLastAndSelected()
    {
        fill({{10, "pear", "0", "0"}, {20, "apple", "0", "0"}}, true);
        grid->setRowHeight(2, 400);
        // Row 3 is the empty new-entry row. By name it would sort first, so the routine has to
        // keep it out of the comparison, and it stays selected.
        grid->setRow(3);
        SortGridKeepSelection(grid, gate, false, false, false, [this](int a, int b) { return byName(grid, a, b); });
        QCOMPARE(names(), QStringList({"apple", "pear", ""}));
        QCOMPARE(grid->RowData(3), 0);
        // Whatever height the row above has after the sort, the new-entry row must have the same.
        QCOMPARE(grid->RowHeight(3), grid->RowHeight(2));
        QCOMPARE(selection(), QStringLiteral("3:0-3:2"));
    }

    void sortRefusesKeyThatIsNoWholeNumber()
    {
        // "x" is the second key of the current row, which the routine needs to find that row
        // again. It has to throw before any row is moved, so the names stay in the order filled,
        // and gate and redraw are as before.
        fill({{10, "pear", "0", "x"}, {20, "apple", "0", "2"}});
        grid->setRow(1);
        grid->setRedraw(true);
        bool raised = false;
        try {
            SortGridKeepSelection(grid, gate, true, true, false, [this](int a, int b) { return byName(grid, a, b); });
        } catch (const CwlError &) {
            raised = true;
        }
        QCOMPARE(raised, true);
        QCOMPARE(names(), QStringList({"pear", "apple"}));
        QCOMPARE(gate, true);
        QCOMPARE(grid->Redraw(), true);
    }

    // ---- Labels, lists and focus ----

    void labelsFitTheirFullText()
    {
        // Each character counts 100 twips in any font, so the label of 1000 twips holds ten
        // characters.
        TextMeasurer::setForTests([](const QString &text, const QFont &) { return 100.0 * text.size(); });
        auto *label = new QLabel(frm.get());
        TwipsGeometry::of(label)->Move(0, 200, 1000, 300);

        SetLabelText(label, QStringLiteral("Short"), true, 0, true, true);
        QCOMPARE(label->text(), QStringLiteral("Short:"));
        // 18 characters are too many: seven and the three dots make ten. With the colon below, one
        // more letter goes: "Invest...:" is ten again.
        SetLabelText(label, QStringLiteral("Investment Details"), true, 1, false, true);
        QCOMPARE(label->text(), QStringLiteral("Investm..."));
        QCOMPARE(label->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
        SetLabelText(label, QStringLiteral("Investment Details"), true, 2, true, true);
        QCOMPARE(label->text(), QStringLiteral("Invest...:"));

        // Without fitting only the full text changes; a wider label refits from it.
        SetLabelText(label, QStringLiteral("Payee Details"), false, 0, false, true);
        QCOMPARE(label->text(), QStringLiteral("Invest...:"));
        QCOMPARE(LabelTag(label), QStringLiteral("Payee Details"));
        // "Payee Details" has 13 characters and fits 1300 twips exactly. FitLabelCaption gets no
        // text, so it works from the full text kept with the label.
        TwipsGeometry::of(label)->setWidth(1300);
        FitLabelCaption(label, 0, false, true);
        QCOMPARE(label->text(), QStringLiteral("Payee Details"));
    }

    void comboItemsKeepTheirCodes()
    {
        auto *list = new PickList(PickList::Style::DropDownList, frm.get());
        // A sorted list puts an entry where it belongs, not at the end, so the code must go to the
        // place where the entry landed. Here code 7 moves in before 3, and 5 between them.
        list->setSorted(true);
        AddComboItem(list, QStringLiteral("pear"), 3, false);
        AddComboItem(list, QStringLiteral("Apple"), 7, true);
        AddComboItem(list, QStringLiteral("fig"), 5, false);
        QCOMPARE(list->List(0), QStringLiteral("Apple"));
        QCOMPARE(list->ItemData(0), 7);
        QCOMPARE(list->ItemData(1), 5);
        QCOMPARE(list->ItemData(2), 3);
        // The last argument selected "Apple", and adding "fig" afterwards must not change that.
        QCOMPARE(list->Text(), QStringLiteral("Apple"));

        auto *box = new QListWidget(frm.get());
        box->setSortingEnabled(true);
        AddComboItem(box, QStringLiteral("b"), 2, false);
        // "a" lands above "b", so both the selection and code 1 belong to row 0.
        AddComboItem(box, QStringLiteral("a"), 1, true);
        QCOMPARE(box->currentRow(), 0);
        QCOMPARE(ListItemData(box, 0), 1);
        QCOMPARE(ListItemData(box, 1), 2);
    }

    void focusAndSelectTakesOnlyControlsThatCanHaveIt()
    {
        auto *edit = new QLineEdit(QStringLiteral("Groceries"), frm.get());
        auto *list = new PickList(PickList::Style::DropDownList, frm.get());
        auto *disabled = new QLineEdit(QStringLiteral("Rent"), frm.get());
        list->AddItem(QStringLiteral("Cash"));
        list->setListIndex(0);
        disabled->setEnabled(false);
        frm->show();
        // Qt reports a focus widget only for the active window, so the test can't go on before
        // that.
        QVERIFY(QTest::qWaitForWindowActive(frm.get()));

        SetFocusAndSelect(edit);
        QCOMPARE(QApplication::focusWidget(), edit);
        QCOMPARE(edit->selectedText(), QStringLiteral("Groceries"));
        SetFocusAndSelect(list);
        QCOMPARE(QApplication::focusWidget(), list);
        QCOMPARE(list->Text(), QStringLiteral("Cash"));
        // A disabled box can't take the focus: it stays on the list, and the box's text isn't
        // selected either.
        SetFocusAndSelect(disabled);
        QCOMPARE(QApplication::focusWidget(), list);
        QCOMPARE(disabled->selectedText(), QString());
    }

    void selectionColoursFollowFocus()
    {
        auto *edit = new QLineEdit(frm.get());
        edit->move(0, 300);
        FollowFocusWithSelectionColors(grid);
        frm->show();
        QVERIFY(QTest::qWaitForWindowActive(frm.get()));
        // The focus moves off the grid first, so the pale colours are checked before and after the
        // strong ones.
        edit->setFocus();
        QCOMPARE(grid->BackColorSel(), QColor(210, 230, 240));
        grid->setFocus();
        QCOMPARE(grid->BackColorSel(), QColor(40, 105, 155));
        QCOMPARE(grid->ForeColorSel(), grid->palette().color(QPalette::HighlightedText));
        edit->setFocus();
        QCOMPARE(grid->BackColorSel(), QColor(210, 230, 240));
        QCOMPARE(grid->ForeColorSel(), grid->palette().color(QPalette::WindowText));
    }

    // Tab stops at a grid only while it has data rows. The grid is then destroyed with the focus
    // in it and rows in its model, which goes with it and resets as it goes: the grid's own
    // handlers end before that (under the sanitizers a handler run then is reported).
    void tabStopFollowsRowsUntilTheGridGoes()
    {
        auto *edit = new QLineEdit(frm.get());
        edit->move(0, 300);
        fill({});
        // Takes effect at once for the empty grid and then follows each change of its rows.
        // Without rows a click still focuses the grid; just Tab passes it by.
        TabStopOnlyWithRows(grid);
        QCOMPARE(grid->focusPolicy(), Qt::ClickFocus);
        fill({{7, "Groceries", "0", "0"}, {8, "Rent", "0", "0"}});
        QCOMPARE(grid->focusPolicy(), Qt::StrongFocus);
        frm->show();
        QVERIFY(QTest::qWaitForWindowActive(frm.get()));
        edit->setFocus();
        QTest::keyClick(edit, Qt::Key_Tab);
        QTRY_COMPARE(QApplication::focusWidget(), grid);
        // One data row is left, so the Tab stop stays until the next removal.
        grid->RemoveItem(2);
        QCOMPARE(grid->focusPolicy(), Qt::StrongFocus);
        grid->RemoveItem(1);
        QCOMPARE(grid->focusPolicy(), Qt::ClickFocus);
        grid->AddItem(QStringLiteral("Salary\t0\t0"));
        QCOMPARE(grid->focusPolicy(), Qt::StrongFocus);

        // Deleting a child takes it off its parent's list, so the form won't delete it again in
        // cleanup().
        delete grid;
        grid = nullptr;
    }

    void headerFollowsBodyWidthsAndSamplesRoundToTwips()
    {
        auto *header = new Grid(frm.get());
        header->setCols(3);
        grid->setCols(3);
        // 1455 twips are 97 whole pixels at 15 twips each, so the width comes back unchanged.
        SetPairedColWidth(header, grid, 1, 1455);
        QCOMPARE(grid->ColWidth(1), 1455.0);
        QCOMPARE(header->ColWidth(1), 1455.0);

        TextMeasurer::setForTests([](const QString &text, const QFont &) { return 100.4 * text.size(); });
        // Twelve characters at 100.4 make 1204.8 twips, which is rounded to 1205.
        QCOMPARE(SampleColumnWidth(QFont(), kDateColumnSample), 1205.0);
    }
};

// Supplies main() with the QApplication that widgets need. The moc file follows because the
// Q_OBJECT class is defined in this source file.
QTEST_MAIN(GridRoutinesTest)
#include "tst_gridroutines.moc"
