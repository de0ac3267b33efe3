// The register's edit area in its two modes: the frame of fields under the grid, and the cells
// laid over the edited grid row that follow it when the grid scrolls or a column is resized.
#include "layoutchecks.h"
#include "registerfixture.h"
#include "testpictures.h"

#include "register/editarea.h"

#include "ui/picklist.h"
#include "ui/twips.h"
#include "ui/twipsgeometry.h"

#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <set>

using namespace RegisterFile;

// Checks where the edit area puts its fields in each mode, which of them can be used, and how the
// in-grid cells track the grid. A test opens an account through the fixture in one mode, starts an
// edit if it needs one, and then reads parents, geometry and enabled states straight from the
// widgets. The tests share the global ShowTransactionEditArea and RegisterEditState with the code
// they exercise, so the mode is set before the area is arranged, and the row before the cells are
// placed.
class tst_EditAreaLayout : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls this before each test function and again before each of its data rows, so no
    // row sees widgets or edits left by another.
    void init()
    {
        m_file.setUp();
        // The pane must exist first, hence the order after setUp. There is no matching delete in
        // cleanup, because the area goes with its owner.
        m_area = new TransactionEditArea(*m_file.pane);
    }
    void cleanup() { m_file.tearDown(); }

    void formsModeShowsDisabledFieldsUnderGrid_data();
    void formsModeShowsDisabledFieldsUnderGrid();
    void inGridModePutsFieldsIntoCells_data();
    void inGridModePutsFieldsIntoCells();
    void withoutAccountInGridArrangementMovesNothing();
    void switchingModeDropsPendingEdit();
    void formsModeAgainShowsOnlyTheTabsWithAnActivity();
    void cellsCoverEditedRowAndFollowScrollAndColumnResize();
    void placementSelectsWholeRowFromLastColumn();
    void categoryTakesLargerHalfOfPayeeWidth();
    void memoLineFollowsClassificationCount_data();
    void memoLineFollowsClassificationCount();
    void topLineOnlyLeavesLowerLinesAlone();
    void tabRunsThroughFieldsInTypingOrder();
    void eachModeShowsTheEditWhole();

private:
    void open(qint32 account, bool forms)
    {
        m_file.openWithEditArea(*m_area, account, forms);
    }
    // Starts an in-grid edit on a row as the edit's begin would: the row current, the cells placed.
    void editRow(int row)
    {
        // The row comes before the placement because the cells are laid over whichever row is
        // current. Setting the state directly skips BeginTransactionEdit, so the fields are
        // neither loaded nor set up here; a test that needs that calls for it itself.
        m_file.grid()->setRow(row);
        RegisterEditState = 2;
        m_area->PlaceTransactionEditCells();
    }
    // A cell's place in pixels, from the grid's container.
    QRect cellOnScreen(int col) const
    {
        // cellRect counts from the grid's own corner, while a cell's geometry counts from its
        // parent. With the grid at (10, 20), a rect starting at (50, 30) becomes (60, 50).
        const QRect r = m_file.grid()->cellRect(m_file.grid()->Row(), col);
        return r.translated(m_file.grid()->pos());
    }

    RegisterFixture m_file;
    TransactionEditArea *m_area = nullptr;  // owned by the pane's box
};

void tst_EditAreaLayout::formsModeShowsDisabledFieldsUnderGrid_data()
{
    QTest::addColumn<qint32>("account");
    QTest::addColumn<bool>("activityButtons");
    QTest::newRow("fund") << qint32(Checking) << true;
    QTest::newRow("investment") << qint32(Brokerage) << false;
}

void tst_EditAreaLayout::formsModeShowsDisabledFieldsUnderGrid()
{
    QFETCH(qint32, account);
    QFETCH(bool, activityButtons);
    open(account, true);
    RegisterPane &p = *m_file.pane;
    // isHidden tells whether a widget itself was hidden, whatever its parents do, so these checks
    // hold even if the window is not on screen.
    QVERIFY(!p.fraAR(0)->isHidden());
    QVERIFY(!p.lblAR(5)->isHidden());
    QCOMPARE(p.plcARActivity(0)->isHidden(), !activityButtons);
    for (int c = 0; c < TransactionEditArea::kCellCount; ++c)
        QVERIFY(m_area->picARTransactionEditCell(c)->isHidden());
    // The parent is checked as well as the state, since the in-grid arrangement moves these same
    // widgets into cells. Nothing is being edited yet, so all twelve lists are disabled.
    for (int i = 0; i < 12; ++i) {
        QCOMPARE(p.cboARTE(i)->parentWidget(), p.fraAR(0));
        QVERIFY(!p.cboARTE(i)->isEnabled());
    }
    for (int i = 0; i < TransactionEditArea::kTextCount; ++i)
        QVERIFY(!p.txtARTE(i)->isEnabled());
    // With no edit open only the button that starts one is usable; the pair that ends an edit, 2
    // and 3, stays disabled.
    QVERIFY(p.cmdARTE(0)->isEnabled());
    QVERIFY(!p.cmdARTE(2)->isEnabled());
    QVERIFY(!p.cmdARTE(3)->isEnabled());
}

void tst_EditAreaLayout::inGridModePutsFieldsIntoCells_data()
{
    QTest::addColumn<qint32>("account");
    QTest::addColumn<QString>("control");
    QTest::addColumn<int>("cell");  // -1: the frame
    // Typed qint32 rather than the enum, because a value streamed into a data row must have
    // exactly the type its column was declared with.
    const qint32 fund = Checking, inv = Brokerage;
    QTest::newRow("fund number") << fund << "cboARTE10" << 0;
    QTest::newRow("fund date") << fund << "txtARTE2" << 1;
    QTest::newRow("fund payee") << fund << "cboARTE3" << 2;
    QTest::newRow("fund category caption") << fund << "lblARTE6" << 1;
    QTest::newRow("fund memo") << fund << "txtARTE1" << 2;
    QTest::newRow("fund decrease") << fund << "txtARTE5" << 4;
    QTest::newRow("fund increase") << fund << "txtARTE6" << 5;
    QTest::newRow("fund flag name") << fund << "lblARTE0" << 6;
    QTest::newRow("fund investment") << fund << "cboARTE0" << -1;
    QTest::newRow("inv date") << inv << "txtARTE2" << 0;
    QTest::newRow("inv investment") << inv << "cboARTE0" << 1;
    QTest::newRow("inv activity") << inv << "cboARTE11" << 2;
    QTest::newRow("inv total") << inv << "txtARTE5" << 6;
    QTest::newRow("inv commission caption") << inv << "lblARTE9" << 4;
    QTest::newRow("inv payee") << inv << "cboARTE3" << -1;
    QTest::newRow("inv flag name") << inv << "lblARTE0" << -1;
}

void tst_EditAreaLayout::inGridModePutsFieldsIntoCells()
{
    QFETCH(qint32, account);
    QFETCH(QString, control);
    QFETCH(int, cell);
    open(account, false);
    RegisterPane &p = *m_file.pane;
    QVERIFY(p.fraAR(0)->isHidden());
    QVERIFY(p.lblAR(5)->isHidden());
    QVERIFY(p.plcARActivity(0)->isHidden());
    // The search by object name goes down through all descendants, so it finds the control whether
    // it sits in the frame or in a cell.
    auto *w = m_file.box->findChild<QWidget *>(control);
    QVERIFY(w);
    // For "fund number" the 0 gives the first cell; for "fund investment" the -1 gives the frame,
    // which is hidden in this mode and so keeps the unused field out of sight.
    QWidget *expected = cell < 0 ? p.fraAR(0) : m_area->picARTransactionEditCell(cell);
    QCOMPARE(w->parentWidget(), expected);
    QVERIFY(w->isEnabled());
    QCOMPARE(p.cmdARTE(2)->parentWidget(), p.fraAR(0));
}

void tst_EditAreaLayout::withoutAccountInGridArrangementMovesNothing()
{
    SetCurrentAccount(0, false);
    // Which field goes to which cell depends on the kind of account, so with account 0 there is no
    // arrangement to apply. The two fields checked below are ones a fund register would move to
    // cells 0 and 1.
    m_area->ArrangeTransactionEditArea(false);
    RegisterPane &p = *m_file.pane;
    QCOMPARE(p.cboARTE(10)->parentWidget(), p.fraAR(0));
    QCOMPARE(p.txtARTE(2)->parentWidget(), p.fraAR(0));
    // Placement places nothing but still repairs the selection.
    ShowTransactionEditArea = false;
    // Spoils the selection first, so that the check of ColSel below can pass only if the placement
    // put it right.
    m_file.grid()->setColSel(0);
    m_area->PlaceTransactionEditCells();
    QVERIFY(m_area->picARTransactionEditCell(0)->isHidden());
    QCOMPARE(m_file.grid()->ColSel(), m_file.grid()->Cols() - 1);
}

void tst_EditAreaLayout::switchingModeDropsPendingEdit()
{
    open(Checking, false);
    editRow(m_file.rowOf(rCheck));
    m_file.pane->txtARTE(2)->setText(QStringLiteral("typed"));
    // The global mode flag is switched along with the call, while the edit is still open, as
    // happens when the user changes the setting in the middle of typing.
    ShowTransactionEditArea = true;
    m_area->ApplyTransactionEditMode(true);
    QCOMPARE(RegisterEditState, 0);
    // The row shown again in the form, with its stored values.
    QCOMPARE(m_file.pane->cboARTE(10)->Text(), QStringLiteral("101"));
}

void tst_EditAreaLayout::formsModeAgainShowsOnlyTheTabsWithAnActivity()
{
    // A credit card has three activities for the five buttons.
    open(Card, false);
    ShowTransactionEditArea = true;
    m_area->ApplyTransactionEditMode(true);
    // Collecting the captions in index order lets one comparison check which buttons show, their
    // text and their sequence. A switch that simply showed every button again would add the two
    // that have no activity.
    QStringList shown;
    for (int i = 0; i < m_file.pane->activityButtonCount(); ++i) {
        if (!m_file.pane->plcARActivity(i)->isHidden())
            shown << m_file.pane->plcARActivity(i)->Caption();
    }
    // The inner parentheses are needed: the preprocessor would otherwise split the braced list at
    // its commas into extra macro arguments.
    QCOMPARE(shown, (QStringList{"&1 Charge", "&2 Credit", "&3 Transfer"}));
}

void tst_EditAreaLayout::cellsCoverEditedRowAndFollowScrollAndColumnResize()
{
    open(Checking, false);
    Grid *grid = m_file.grid();
    editRow(m_file.rowOf(rCheck));
    for (int c = 0; c < 7; ++c) {
        QVERIFY2(!m_area->picARTransactionEditCell(c)->isHidden(), qPrintable(QString::number(c)));
        QCOMPARE(m_area->picARTransactionEditCell(c)->geometry(), cellOnScreen(c));
    }
    QVERIFY(m_area->picARTransactionEditCell(7)->isHidden());  // column 7 has no width

    const int before = m_area->picARTransactionEditCell(2)->y();
    // The signal is raised by hand after the top row changes, so the cells get their cue to move
    // even if setting the row raised none.
    grid->setTopRow(grid->Row());
    emit grid->Scroll();
    // The cell must have moved, unless the grid could not scroll and its top row is still the
    // first one below the fixed rows. The geometry check that follows holds in both cases.
    QVERIFY(m_area->picARTransactionEditCell(2)->y() != before || grid->TopRow() == grid->FixedRows());
    QCOMPARE(m_area->picARTransactionEditCell(2)->geometry(), cellOnScreen(2));

    // No signal is raised here: the resize alone must widen cell 1 and push cell 2 along. Widths
    // are in twips, so 600 is 40 pixels at 96 dots per inch.
    grid->setColWidth(1, grid->ColWidth(1) + 600);
    QCOMPARE(m_area->picARTransactionEditCell(1)->geometry(), cellOnScreen(1));
    QCOMPARE(m_area->picARTransactionEditCell(2)->geometry(), cellOnScreen(2));
    QCOMPARE(m_file.pane->txtARTE(2)->width(), m_area->picARTransactionEditCell(1)->width());
}

void tst_EditAreaLayout::placementSelectsWholeRowFromLastColumn()
{
    open(Brokerage, false);
    Grid *grid = m_file.grid();
    grid->setRow(m_file.rowOf(rBuy));
    // Leaves a selection that runs to the first data row and column 0, so the placement has both
    // ends to correct.
    grid->setRowSel(grid->FixedRows());
    grid->setColSel(0);
    RegisterEditState = 1;
    m_area->PlaceTransactionEditCells();
    QCOMPARE(grid->Col(), 7);
    QCOMPARE(grid->RowSel(), grid->Row());
    QCOMPARE(grid->ColSel(), grid->Cols() - 1);
}

void tst_EditAreaLayout::categoryTakesLargerHalfOfPayeeWidth()
{
    open(Checking, false);
    editRow(m_file.rowOf(rCheck));
    RegisterPane &p = *m_file.pane;
    Grid *grid = m_file.grid();
    // Two neighbouring column widths give one odd and one even payee width.
    std::set<int> parities;
    for (int extra : {0, 1}) {
        grid->setColWidth(2, Twips::fromPixelsX(100 + extra));
        const int payee = p.cboARTE(3)->width();
        parities.insert(payee % 2);
        // Integer division gives the odd pixel to the category: a payee width of 101 splits into
        // 51 and 50, and 100 into 50 and 50. The two parts always add up to the payee width.
        QCOMPARE(p.cboARTE(4)->width(), (payee + 1) / 2);
        QCOMPARE(p.cboARTE(5)->width(), payee / 2);
        QCOMPARE(p.cboARTE(5)->x(), p.cboARTE(4)->x() + p.cboARTE(4)->width());
    }
    // Guards the test itself: if the conversion from twips gave two widths of the same parity, the
    // uneven split might never have been tried.
    QCOMPARE(parities.size(), size_t(2));
}

void tst_EditAreaLayout::memoLineFollowsClassificationCount_data()
{
    QTest::addColumn<int>("classifications");
    QTest::addColumn<int>("memoLine");
    // The memo line is counted from 0 and moves down one for each classification, but not past 4,
    // so a third classification shares the limit reached with two.
    QTest::newRow("none") << 0 << 2;
    QTest::newRow("one") << 1 << 3;
    QTest::newRow("two") << 2 << 4;
    QTest::newRow("three") << 3 << 4;
}

void tst_EditAreaLayout::memoLineFollowsClassificationCount()
{
    QFETCH(int, classifications);
    QFETCH(int, memoLine);
    for (int i = 1; i <= classifications; ++i)
        RegisterFixture::addClassification(i, QStringLiteral("Scheme %1").arg(i));
    // Opened only after the classifications are stored, so that the area is arranged with them
    // present.
    open(Checking, false);
    editRow(m_file.rowOf(rCheck));
    QCOMPARE(TwipsGeometry::of(m_file.pane->txtARTE(1))->Top(), memoLine * double(sngEditRowHeight));
}

void tst_EditAreaLayout::topLineOnlyLeavesLowerLinesAlone()
{
    AppearanceType = 0;
    open(Checking, false);
    RegisterPane &p = *m_file.pane;
    // Taken after the area is arranged but before the cells are placed, so the comparison below
    // shows what the placement alone does to the memo.
    const TwipsRect memoBefore = TwipsGeometry::of(p.txtARTE(1))->rect();
    editRow(m_file.rowOf(rCheck));
    QCOMPARE(TwipsGeometry::of(p.txtARTE(1))->rect().top, memoBefore.top);
    QCOMPARE(TwipsGeometry::of(p.cboARTE(3))->Top(), 0.0);
}

void tst_EditAreaLayout::tabRunsThroughFieldsInTypingOrder()
{
    struct Case {
        qint32 account;
        bool forms;
        std::vector<QString> order;
    };
    const Case cases[] = {
        {Checking, false, {"cboARTE10", "txtARTE2", "cboARTE3"}},
        {Checking, true, {"cboARTE10", "txtARTE2", "cboARTE3"}},
        {Brokerage, false, {"txtARTE2", "cboARTE0"}},
    };
    for (const Case &c : cases) {
        open(c.account, c.forms);
        if (c.forms) {
            // Disabled widgets take no focus, and in forms the fields stay disabled until an edit
            // enables them; this does so without starting one.
            m_area->EnableTransactionEditFields(true);
        } else {
            editRow(m_file.rowOf(c.account == Checking ? rCheck : rBuy));
            // The edit's begin lays the fields out: a fund row for any activity, an investment
            // row for none yet.
            m_area->SetupTransactionEditFields(c.account == Checking ? qint32(qdfTTAny) : 255, false);
        }
        // Keyboard focus exists only in the active window; without this focusWidget() could be
        // null and the key presses would have no target.
        QApplication::setActiveWindow(m_file.box.get());
        auto *first = m_file.box->findChild<QWidget *>(c.order.front());
        first->setFocus();
        for (size_t i = 1; i < c.order.size(); ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QWidget *focus = QApplication::focusWidget();
            while (focus && focus->objectName().isEmpty())
                focus = focus->parentWidget();  // a pick list's own line edit
            QVERIFY(focus);
            QCOMPARE(focus->objectName(), c.order[i]);
        }
        // The cases share one pane, so the edit is dropped and its cells hidden before the next
        // account or mode is opened.
        RegisterEditState = 0;
        m_area->SetTransactionEditCellsVisible(false);
    }
}

// The check open for editing in each mode, as a person sees it: in the forms mode the frame of
// fields whole inside the pane, its fields whole inside it and none on another; in the grid mode
// the cells over the row whole inside the pane, none on another, each one's field whole inside
// it; every caption whole.
void tst_EditAreaLayout::eachModeShowsTheEditWhole()
{
    for (const auto &[forms, name] : {std::pair{true, "editarea_forms.png"}, std::pair{false, "editarea_ingrid.png"}}) {
        open(Checking, forms);
        m_file.grid()->setRow(m_file.rowOf(rCheck));
        m_area->ShowCurrentTransaction();
        m_area->BeginTransactionEdit(qdfMTRTEdit);
        QCOMPARE(RegisterEditState, qint32(qdfMTRTEdit));
        // Lets pending layout and resize events run, so that the checks measure final positions.
        QApplication::processEvents();
        QWidget *box = m_file.box.get();
        QStringList faults;
        if (forms) {
            QWidget *frame = m_file.pane->fraAR(0);
            faults << LayoutChecks::notShownWhole(box, {frame}) + LayoutChecks::layoutFaults(frame);
        } else {
            QList<const QWidget *> cells;
            for (int c = 0; c < TransactionEditArea::kCellCount; ++c) {
                QWidget *cell = m_area->picARTransactionEditCell(c);
                // Asks whether the cell would show if the box did, so columns without width are
                // left out of the checks.
                if (!cell->isVisibleTo(box))
                    continue;
                cells << cell;
                faults << LayoutChecks::layoutFaults(cell);
            }
            // Keeps the checks from passing on an empty or nearly empty list of cells.
            QVERIFY(cells.size() >= 6);
            faults << LayoutChecks::notShownWhole(box, cells) + LayoutChecks::overlappingAmong(cells);
        }
        // Saved before the verdict, because a failed QVERIFY2 leaves the function at once and the
        // picture is most useful then.
        savePicture(box, QString::fromLatin1(name));
        QVERIFY2(faults.isEmpty(), qPrintable(QString::fromLatin1(name) + QStringLiteral(": ") +
                                              faults.join(QStringLiteral("; "))));
        // The second mode runs on the same pane, so the first edit must be fully closed before it
        // opens.
        m_area->EndTransactionEdit(true, true, 0);
        QCOMPARE(RegisterEditState, 0);
    }
}

// Supplies a main with a QApplication, which widgets need. The .moc include after it is required
// because a class with Q_OBJECT is defined in a .cpp file.
QTEST_MAIN(tst_EditAreaLayout)
#include "tst_editarealayout.moc"
