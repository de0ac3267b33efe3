// Widget tests of Grid, driven offscreen: cell events around moves, sorting, sizes in twips,
// visibility, redraw, and what the cells draw.
#include "ui/grid.h"
#include "ui/twips.h"

#include <QHeaderView>
#include <QImage>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QWheelEvent>

#include <memory>
#include <stdexcept>

namespace {

// Drives a real Grid widget with synthetic mouse, key and wheel events and direct calls, then
// compares its state, its cell signals and its painted pixels with expected values. QtTest runs
// the private slots: init() builds and shows a fresh filled grid before each test or data row, and
// cleanup() destroys it afterwards. Slots ending in _data supply the rows that the slot of the
// same name fetches. Cell signals are logged as text in the shared events list once a test calls
// recordCellEvents(), so the order of a leave and an enter can be compared directly. Drawing is
// judged by cutting one cell out of a grab and looking at single pixels or counting ink.
enum class Move { Click, KeyDown, KeyUp, CtrlEnd, KeyRight, SetRow, SetSameRow, SetCol };

// Pixels of a grabbed image region that differ from the background colour.
int inkIn(const QImage &image, const QRect &region, const QColor &background)
{
    // QRect::right() and bottom() name the last pixel inside, hence <=: a region 10 wide at x 0
    // covers 0 to 9, and an empty one counts 0. The match is exact, so an antialiased edge pixel
    // counts as ink too. Keep the region inside the image: pixelColor() gives an invalid colour
    // outside it, which would also count.
    int count = 0;
    for (int y = region.top(); y <= region.bottom(); ++y) {
        for (int x = region.left(); x <= region.right(); ++x) {
            if (image.pixelColor(x, y) != background)
                ++count;
        }
    }
    return count;
}

// Horizontal bands of ink in a region: one per line of text drawn there.
int inkBands(const QImage &image, const QRect &region, const QColor &background)
{
    // A band is counted where an inked pixel row follows a blank one: rows blank, ink, ink, blank,
    // ink give 2. Two lines of text with no blank pixel row between them would count as one.
    int bands = 0;
    bool inBand = false;
    for (int y = region.top(); y <= region.bottom(); ++y) {
        // The one-pixel-high strip makes inkIn() answer for a single pixel row of the region.
        const bool ink = inkIn(image, QRect(region.left(), y, region.width(), 1), background) > 0;
        if (ink && !inBand)
            ++bands;
        inBand = ink;
    }
    return bands;
}

}  // namespace

// Lets a Move travel in the QVariant behind addColumn<Move> and QFETCH. It has to stand at global
// scope, outside the unnamed namespace, and before the first use of the type in a test table.
Q_DECLARE_METATYPE(Move)

class GridTest : public QObject {
    Q_OBJECT

private:
    // Owned here and replaced for each test, so no setting made by one test reaches the next.
    std::unique_ptr<Grid> grid;
    // Cell signals in the order they arrived, as "leave r,c" or "enter r,c"; stays empty until
    // recordCellEvents() is called.
    QStringList events;

    // One title row, then data rows 1..dataRows with "r<n>" in column 0 and RowData n * 10.
    void fill(int dataRows)
    {
        // Rows() counts the title row too, so fill(8) gives Rows() 9 and data rows 1 to 8. Row 3
        // then reads "r3" and carries RowData 30, which lets a test recognise a row after it has
        // moved. Tests call this again to get a longer grid.
        grid->setCols(3);
        grid->setFixedRows(1);
        grid->setRows(1 + dataRows);
        grid->setTextMatrix(0, 0, QStringLiteral("Title"));
        for (int row = 1; row < grid->Rows(); ++row) {
            grid->setTextMatrix(row, 0, QStringLiteral("r%1").arg(row));
            grid->setRowData(row, row * 10);
        }
    }

    QPoint viewportPoint(int row, int col) const
    {
        // cellRect() is measured from the grid's own corner, while a mouse event sent to the
        // viewport needs viewport coordinates. Without the mapping a click would land off by the
        // space the header takes.
        return grid->viewport()->mapFrom(grid.get(), grid->cellRect(row, col).center());
    }

    void click(int row, int col, Qt::MouseButton button = Qt::LeftButton, Qt::KeyboardModifiers mods = {})
    {
        QTest::mouseClick(grid->viewport(), button, mods, viewportPoint(row, col));
    }

    // The handlers read Row() and Col() at the moment of the signal, so "leave" names the old cell
    // only if the signal comes before the move, and "enter" the new one only if it comes after.
    // Call this after the setup moves of a test, or they are logged as well.
    void recordCellEvents()
    {
        connect(grid.get(), &Grid::LeaveCell, this,
                [this] { events << QStringLiteral("leave %1,%2").arg(grid->Row()).arg(grid->Col()); });
        connect(grid.get(), &Grid::EnterCell, this,
                [this] { events << QStringLiteral("enter %1,%2").arg(grid->Row()).arg(grid->Col()); });
    }

    QImage grabCell(int row, int col)
    {
        // Paints at once instead of waiting for the event loop.
        grid->viewport()->repaint();
        const QImage image = grid->grab().toImage();
        // The copy starts at the cell's corner, so callers address pixels from 0,0 of the cell.
        // The cell has to be in view: parts of the rectangle outside the grab come back as
        // transparent pixels.
        return image.copy(grid->cellRect(row, col));
    }

private slots:
    // Fixes 15 twips to a pixel both ways before the first grid exists, so the sizes below convert
    // alike on any screen: 600 twips are 40 pixels, 900 are 60.
    void initTestCase() { Twips::setPerPixelForTests(15, 15); }

    void init()
    {
        // The grid is sized and filled before it is shown. The wait matters because painting and
        // the visibility checks need a window that is really exposed.
        grid = std::make_unique<Grid>();
        grid->resize(420, 320);
        fill(8);
        grid->show();
        QVERIFY(QTest::qWaitForWindowExposed(grid.get()));
    }

    void cleanup()
    {
        // Destroying the grid first ends its connections, so nothing can add to events after the
        // clear.
        grid.reset();
        events.clear();
    }

    void movesRaiseLeaveCellBeforeAndEnterCellAfter_data()
    {
        QTest::addColumn<Move>("move");
        QTest::addColumn<QStringList>("expected");
        // The expected texts rest on init(): the current cell is 1,0 and the grid has rows 0 to 8
        // and columns 0 to 2, which is why Ctrl+End enters 8,2.
        QTest::newRow("click") << Move::Click << QStringList{"leave 1,0", "enter 4,1"};
        QTest::newRow("down") << Move::KeyDown << QStringList{"leave 1,0", "enter 2,0"};
        QTest::newRow("right") << Move::KeyRight << QStringList{"leave 1,0", "enter 1,1"};
        QTest::newRow("ctrl+end") << Move::CtrlEnd << QStringList{"leave 1,0", "enter 8,2"};
        // Row 0 is fixed, so from row 1 there is nowhere to go up to, and a move that goes nowhere
        // raises neither signal. Setting the same Row again is held to the same rule.
        QTest::newRow("up at the first data row") << Move::KeyUp << QStringList{};
        QTest::newRow("program sets Row") << Move::SetRow << QStringList{"leave 1,0", "enter 6,0"};
        QTest::newRow("program sets Col") << Move::SetCol << QStringList{"leave 1,0", "enter 1,2"};
        QTest::newRow("program sets the same Row") << Move::SetSameRow << QStringList{};
    }

    void movesRaiseLeaveCellBeforeAndEnterCellAfter()
    {
        QFETCH(Move, move);
        QFETCH(QStringList, expected);
        // Checks the starting cell that the expected texts take for granted, so a changed default
        // fails here and not as a puzzling event list.
        QCOMPARE(grid->Row(), 1);
        QCOMPARE(grid->Col(), 0);
        recordCellEvents();
        // Clicks and keys pass through Qt's event handling while the last three cases call the
        // setters directly; both ways have to raise the same pair of signals.
        switch (move) {
        case Move::Click: click(4, 1); break;
        case Move::KeyDown: QTest::keyClick(grid.get(), Qt::Key_Down); break;
        case Move::KeyUp: QTest::keyClick(grid.get(), Qt::Key_Up); break;
        case Move::KeyRight: QTest::keyClick(grid.get(), Qt::Key_Right); break;
        case Move::CtrlEnd: QTest::keyClick(grid.get(), Qt::Key_End, Qt::ControlModifier); break;
        case Move::SetRow: grid->setRow(6); break;
        case Move::SetSameRow: grid->setRow(1); break;
        case Move::SetCol: grid->setCol(2); break;
        }
        QCOMPARE(events, expected);
        // Every move collapses the selection onto the new current cell.
        QCOMPARE(grid->RowSel(), grid->Row());
        QCOMPARE(grid->ColSel(), grid->Col());
    }

    void leaveCellHandlerCanRefuseTheMove()
    {
        // Makes 3,0 the current cell with the selection reaching down to row 5. This comes before
        // recordCellEvents(), so the setup leaves no entries in the log.
        grid->setRow(3);
        grid->setRowSel(5);
        recordCellEvents();
        // The log is connected before the refusal, and Qt runs slots in the order of connection,
        // so each attempt is written down before it is cancelled.
        connect(grid.get(), &Grid::LeaveCell, grid.get(), &Grid::cancelCellMove);
        click(6, 1);
        QTest::keyClick(grid.get(), Qt::Key_Down);
        grid->setRow(7);
        // The click, the key and the setter are each refused: three leaves, no enter, and a
        // selection that still ends at row 5, so a refusal must not collapse it either.
        QCOMPARE(grid->Row(), 3);
        QCOMPARE(grid->RowSel(), 5);
        QCOMPARE(events, (QStringList{"leave 3,0", "leave 3,0", "leave 3,0"}));
    }

    void leaveCellHandlerThatMovesTheCellItselfWins()
    {
        // The register puts the selection back on the row being edited when Enter refuses.
        bool inHandler = false;
        recordCellEvents();
        // The setRow(5) inside the handler can raise LeaveCell again while the first one is still
        // being handled. The flag lets that nested signal through untouched; without it the
        // handler could call itself without end.
        connect(grid.get(), &Grid::LeaveCell, this, [&] {
            if (inHandler)
                return;
            inHandler = true;
            grid->setRow(5);
            inHandler = false;
        });
        click(3, 0);
        // The move made by the handler stands and the click that started it is given up: 3,0 is
        // never entered, and the last event is the entry to 5,0.
        QCOMPARE(grid->Row(), 5);
        QVERIFY(!events.contains("enter 3,0"));
        QCOMPARE(events.last(), QStringLiteral("enter 5,0"));
    }

    void fixedRowAndRightButtonClicksKeepTheCurrentCell()
    {
        grid->setRow(2);
        recordCellEvents();
        // Fixed rows are shown by the horizontal header, so the click goes to the header's
        // viewport and its point is mapped there and not to the grid's viewport.
        QTest::mouseClick(grid->horizontalHeader()->viewport(), Qt::LeftButton, {},
                          grid->horizontalHeader()->viewport()->mapFrom(grid.get(), grid->cellRect(0, 1).center()));
        // MouseRow() and MouseCol() follow the mouse even where the current cell stays put, in a
        // fixed row or with the right button.
        QCOMPARE(grid->MouseRow(), 0);
        QCOMPARE(grid->MouseCol(), 1);
        click(6, 2, Qt::RightButton);
        QCOMPARE(grid->MouseRow(), 6);
        QCOMPARE(grid->MouseCol(), 2);
        QCOMPARE(grid->Row(), 2);
        QVERIFY(events.isEmpty());
    }

    void shiftExtendsTheSelectionWithoutMovingTheCurrentCell()
    {
        // Two Shift+Down presses take the far corner from row 1 to row 3, and the Shift+click then
        // puts it at 2,2. The corner is replaced, not added to, so the block shrinks to rows 1 to
        // 2 and columns 0 to 2: 2,1 is inside and 3,1 is out.
        recordCellEvents();
        QTest::keyClick(grid.get(), Qt::Key_Down, Qt::ShiftModifier);
        QTest::keyClick(grid.get(), Qt::Key_Down, Qt::ShiftModifier);
        click(2, 2, Qt::LeftButton, Qt::ShiftModifier);
        QCOMPARE(grid->Row(), 1);
        QCOMPARE(grid->RowSel(), 2);
        QCOMPARE(grid->ColSel(), 2);
        QVERIFY(grid->isCellSelected(2, 1));
        QVERIFY(!grid->isCellSelected(3, 1));
        QVERIFY(events.isEmpty());
    }

    void sortByCompareKeepsEachRowTogether()
    {
        // Gives row 2 a height and a text of its own, to see whether these travel with the row's
        // RowData.
        grid->setRowHeight(2, 600);
        grid->setTextMatrix(2, 1, QStringLiteral("second"));
        // Descending by RowData, as a pane's compare handler would answer from its records.
        grid->sortDataRows([this](int a, int b) { return grid->RowData(b) - grid->RowData(a); });
        QCOMPARE(grid->TextMatrix(0, 0), QStringLiteral("Title"));
        for (int row = 1; row < grid->Rows(); ++row) {
            const int record = grid->RowData(row);
            // With 9 rows, row 1 has to hold (9 - 1) * 10 = 80 and row 8 has to hold 10; the text
            // "r8" must have come along with 80.
            QCOMPARE(record, (grid->Rows() - row) * 10);
            QCOMPARE(grid->TextMatrix(row, 0), QStringLiteral("r%1").arg(record / 10));
        }
        // 9 - 2 = 7, and row 7 holds (9 - 7) * 10 = 20.
        const int moved = grid->Rows() - 2;  // the row that carried RowData 20
        QCOMPARE(grid->RowData(moved), 20);
        QCOMPARE(grid->TextMatrix(moved, 1), QStringLiteral("second"));
        QCOMPARE(grid->RowHeight(moved), 600.0);
    }

    void sortKeepsTheOrderOfEqualRows()
    {
        for (int row = 1; row < grid->Rows(); ++row)
            grid->setTextMatrix(row, 1, row % 2 ? QStringLiteral("odd") : QStringLiteral("even"));
        // "even" sorts before "odd", and inside each group the compare answers 0. Only a stable
        // sort gives 20, 40, 60, 80 and then 10, 30, 50, 70.
        grid->sortDataRows([this](int a, int b) { return QString::compare(grid->TextMatrix(a, 1), grid->TextMatrix(b, 1)); });
        const QList<int> expected{20, 40, 60, 80, 10, 30, 50, 70};
        QList<int> actual;
        for (int row = 1; row < grid->Rows(); ++row)
            actual << grid->RowData(row);
        QCOMPARE(actual, expected);
    }

    void sortWithAFailingCompareChangesNothing()
    {
        int calls = 0;
        // Sorting 8 rows takes at least 7 comparisons, so the fifth call is reached whatever the
        // algorithm. The exception has to come out to the caller, and because b - a asks for the
        // reverse order, a half-applied sort would show in the RowData check.
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, grid->sortDataRows([&](int a, int b) {
            if (++calls == 5)
                throw std::runtime_error("record gone");
            return b - a;
        }));
        for (int row = 1; row < grid->Rows(); ++row)
            QCOMPARE(grid->RowData(row), row * 10);
    }

    void sortWithAnInconsistentCompareKeepsEveryRow()
    {
        // Many rows give the contradictory answers plenty of chances to lead a sort astray.
        // std::sort, for one, demands a consistent order and may run outside its range without it.
        fill(200);
        unsigned seed = 7;
        grid->sortDataRows([&](int, int) {
            // A small pseudo-random generator with a fixed start, so each run gives the same
            // answers; unsigned overflow simply wraps. The remainder 0 to 2 less 1 yields -1, 0 or
            // 1, regardless of the rows asked about.
            seed = seed * 1103515245 + 12345;
            return static_cast<int>((seed >> 16) % 3) - 1;
        });
        QList<int> records;
        for (int row = 1; row < grid->Rows(); ++row)
            records << grid->RowData(row);
        // The resulting order means nothing here, so the records are sorted before comparing: 10,
        // 20 and on to 2000 each have to be there once, none lost and none doubled.
        std::sort(records.begin(), records.end());
        for (int i = 0; i < records.size(); ++i)
            QCOMPARE(records.at(i), (i + 1) * 10);
    }

    void colWidthIsKeptInTwipsAndZeroHides_data()
    {
        QTest::addColumn<double>("twips");
        QTest::addColumn<double>("readBack");
        QTest::addColumn<int>("pixels");
        QTest::addColumn<bool>("hidden");
        // At 15 twips a pixel, 1234 is 82.27 pixels and shows as 82, yet reads back as 1234; 22.5
        // is 1.5 pixels and shows as 2. The width is kept as given and only rounded for the
        // screen.
        QTest::newRow("fraction of a pixel") << 1234.0 << 1234.0 << 82 << false;
        QTest::newRow("half a pixel rounds up") << 22.5 << 22.5 << 2 << false;
        QTest::newRow("zero hides") << 0.0 << 0.0 << 0 << true;
        // -1 asks for the default width, and it reads back as the real width, 960 twips or 64
        // pixels, not as -1.
        QTest::newRow("default") << -1.0 << 960.0 << 64 << false;
    }

    void colWidthIsKeptInTwipsAndZeroHides()
    {
        QFETCH(double, twips);
        QFETCH(double, readBack);
        QFETCH(int, pixels);
        QFETCH(bool, hidden);
        // Starts from another width, so the default row has to undo something and cannot pass on
        // an untouched column.
        grid->setColWidth(1, 500);
        grid->setColWidth(1, twips);
        QCOMPARE(grid->ColWidth(1), readBack);
        QCOMPARE(grid->isColumnHidden(1), hidden);
        QCOMPARE(grid->cellRect(1, 1).width(), pixels);
        if (!hidden)
            QCOMPARE(grid->columnWidth(1), pixels);
    }

    void zeroWidthLastColumnShowsOnlyWhileItsLeftEdgeIsInside_data()
    {
        QTest::addColumn<int>("dataRows");
        // The 8 data rows of init() fit the window's height, while 60 bring up the vertical scroll
        // bar, which narrows the viewport.
        QTest::newRow("rows fit") << 8;
        QTest::newRow("rows scroll") << 60;
    }

    void zeroWidthLastColumnShowsOnlyWhileItsLeftEdgeIsInside()
    {
        // The panes stretch a column until the zero-wide marker column just leaves the view; the
        // test must agree with the client area Qt gives the cells, scroll bar or not.
        QFETCH(int, dataRows);
        fill(dataRows);
        // The client width below must be read only after the scroll bar has settled, or it would
        // be too wide by the bar.
        QTRY_COMPARE(grid->verticalScrollBar()->isVisible(), dataRows > 8);  // Qt shows it a pass later
        // 900 twips are 60 pixels, the 60 taken off the client width below.
        grid->setColWidth(0, 900);
        grid->setColWidth(2, 0);
        const int client = grid->viewport()->width();
        // The left edge of column 2 lies at 60 + (client - 61) = client - 1, the last pixel inside
        // the view. One pixel more on column 1 puts it at client, just outside. With a client
        // width of 400 the edges are 399 and 400.
        grid->setColWidth(1, Twips::fromPixelsX(client - 60 - 1));
        QVERIFY(grid->ColIsVisible(2));
        grid->setColWidth(1, Twips::fromPixelsX(client - 60));
        QVERIFY(!grid->ColIsVisible(2));
        QVERIFY(grid->ColIsVisible(1));
        // Gives a horizontal scroll bar the chance to appear: columns that fill the width exactly
        // must not bring one up or change the viewport.
        QCoreApplication::processEvents();
        QVERIFY(!grid->horizontalScrollBar()->isVisible());
        QCOMPARE(grid->viewport()->width(), client);
    }

    void redrawGuardGivesBackWhatItFound()
    {
        {
            // The guards work by scope: the constructor turns redraw off and the destructor puts
            // back the state it found.
            GridRedrawOff outer(grid.get());
            QVERIFY(!grid->Redraw());
            QVERIFY(!grid->viewport()->updatesEnabled());
            {
                GridRedrawOff inner(grid.get());
                QVERIFY(!grid->Redraw());
            }
            // The inner guard found redraw off, so its end must leave it off. A guard that simply
            // turned redraw on would let the grid paint in the middle of the outer block.
            QVERIFY(!grid->Redraw());
        }
        QVERIFY(grid->Redraw());
        QVERIFY(grid->viewport()->updatesEnabled());
    }

    void topRowScrollsAndTheGridLimitsIt()
    {
        fill(60);
        QSignalSpy scrolls(grid.get(), &Grid::Scroll);
        grid->setTopRow(10);
        QCOMPARE(grid->TopRow(), 10);
        // Row 9 has scrolled away, while row 0 still counts as visible because a fixed row does
        // not scroll.
        QVERIFY(grid->RowIsVisible(10));
        QVERIFY(!grid->RowIsVisible(9));
        QVERIFY(grid->RowIsVisible(0));
        QCOMPARE(scrolls.count(), 1);
        // The last row cannot become the top row while there are rows enough to fill the view
        // above it. The grid stops earlier, with row 60 in sight.
        grid->setTopRow(60);
        QVERIFY(grid->TopRow() < 60);
        QVERIFY(grid->RowIsVisible(60));
        // Row 0 is fixed, so the request ends at row 1, the lowest top row there is with one fixed
        // row.
        grid->setTopRow(0);
        QCOMPARE(grid->TopRow(), 1);
    }

    // Wherever the rows stop, the top row is whole, and it is the row the scroll bar says: at
    // the end of the range, after the rows grow, and back at the top after rows are cut away.
    void scrolledGridStartsAtAWholeRow()
    {
        fill(60);
        QCoreApplication::processEvents();
        // A failed QCOMPARE in here returns from the lambda only: the test is marked as failed but
        // the steps after the call still run.
        const auto topIsWhole = [this] {
            const int top = grid->TopRow();
            // QRect::bottom() is the last pixel inside, so + 1 is the first pixel below the title.
            // The top row has to start exactly there, neither cut off nor with a gap.
            QCOMPARE(grid->cellRect(top, 0).top(), grid->cellRect(0, 0).bottom() + 1);
            // The scroll bar counts data rows from 0: with one fixed row, top row 10 goes with
            // value 9.
            QCOMPARE(top - grid->FixedRows(), grid->verticalScrollBar()->value());
        };
        grid->setTopRow(60);
        topIsWhole();
        // 555 twips are 37 pixels. The grid is standing at its end when the rows change height, so
        // the old scroll position no longer fits by itself.
        for (int row = 1; row < grid->Rows(); ++row)
            grid->setRowHeight(row, 555);
        QCoreApplication::processEvents();
        topIsWhole();
        grid->verticalScrollBar()->setValue(grid->verticalScrollBar()->maximum() - 1);
        topIsWhole();
        // Three data rows of 37 pixels remain, 111 in all. They fit the view, so the grid has to
        // come back to the top.
        grid->setRows(4);
        QCoreApplication::processEvents();
        QCOMPARE(grid->TopRow(), 1);
        topIsWhole();
    }

    // A grid that keeps its last row at the bottom keeps its current row whole when it grows
    // shorter: the row goes to the bottom edge under as many whole rows as fit, the one that
    // just fits among them.
    void shrinkingKeepsTheCurrentRowWholeAtTheBottom()
    {
        fill(40);
        grid->setLastRowAtBottom(true);
        QCoreApplication::processEvents();
        grid->setTopRow(15);
        grid->setRow(30);
        // Row 30 is already in view, so making it current must not scroll.
        QCOMPARE(grid->TopRow(), 15);
        QVERIFY(grid->RowIsVisible(30));
        // The view loses 30 pixels. Rows 15 to 30 no longer fit whole, so one row goes at the top
        // and 16 to 30 remain. The check is repeated for a while, as the grid may settle only
        // after the resize has been handled.
        grid->resize(420, 290);
        QTRY_COMPARE(grid->TopRow(), 16);
        QVERIFY(grid->RowIsVisible(30));
    }

    void wheelCanBeLeftToTheWindow()
    {
        fill(60);
        QCoreApplication::processEvents();  // the grid lays out its new rows
        const QPointF inside(20, 40);
        // A vertical angle of -120 is one notch of an ordinary wheel, turned to scroll down. The
        // event goes straight to the viewport and is handled before sendEvent() returns.
        QWheelEvent first(inside, grid->viewport()->mapToGlobal(inside), QPoint(), QPoint(0, -120), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(grid->viewport(), &first);
        QVERIFY(grid->TopRow() > 1);
        grid->setTopRow(1);
        grid->setWheelScrolls(false);
        // A second event is built because an event carries its accepted flag with it, and the
        // check below is on that flag.
        QWheelEvent second(inside, grid->viewport()->mapToGlobal(inside), QPoint(), QPoint(0, -120), Qt::NoButton,
                           Qt::NoModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(grid->viewport(), &second);
        QCOMPARE(grid->TopRow(), 1);
        QVERIFY(!second.isAccepted());  // so it travels on to the window
    }

    void zeroHeightRowIsHiddenAndSkippedByKeys()
    {
        grid->setRowHeight(2, 0);
        // Qt's own calls number the data rows from 0 without the fixed row, so grid row 2 is Qt
        // row 1.
        QVERIFY(grid->isRowHidden(1));
        QCOMPARE(grid->RowHeight(2), 0.0);
        QTest::keyClick(grid.get(), Qt::Key_Down);
        // Down from row 1 passes over the hidden row 2 and stops at 3.
        QCOMPARE(grid->Row(), 3);
    }

    void currentCellGeometryMatchesWhatIsDrawn()
    {
        fill(40);
        // Column 0 becomes 100 pixels wide and row 4 becomes 32 pixels high, and the grid is
        // scrolled to row 3, so a geometry that ignores sizes of single cells or the scroll
        // position gives wrong numbers.
        grid->setColWidth(0, 1500);
        grid->setRowHeight(4, 480);
        grid->setTopRow(3);
        QCoreApplication::processEvents();
        // Each point is a cell written as column, row: QPoint(2, 4) is row 4, column 2. CellLeft()
        // and its companions speak of the current cell, so both Row and Col are set before they
        // are read.
        for (const QPoint cell : {QPoint(1, 3), QPoint(2, 4), QPoint(0, 5)}) {
            grid->setRow(cell.y());
            grid->setCol(cell.x());
            // Qt's visualRect() serves as the independent answer. It takes the model row, one less
            // than the grid row with one fixed row, and measures from the viewport, so the
            // viewport's position is added to compare with values measured from the grid.
            QRect drawn = grid->visualRect(grid->model()->index(cell.y() - 1, cell.x()));
            drawn.translate(grid->viewport()->pos());
            QCOMPARE(grid->CellLeft(), Twips::fromPixelsX(drawn.left()));
            QCOMPARE(grid->CellTop(), Twips::fromPixelsY(drawn.top()));
            QCOMPARE(grid->CellWidth(), Twips::fromPixelsX(drawn.width()));
            QCOMPARE(grid->CellHeight(), Twips::fromPixelsY(drawn.height()));
        }
        // 450 twips are 30 pixels; the height of row 0 is also the height of the header that shows
        // it.
        grid->setRowHeight(0, 450);
        QCOMPARE(grid->cellRect(0, 1).height(), 30);
        QCOMPARE(grid->horizontalHeader()->height(), 30);
    }

    void changingFixedRowsKeepsRowZero()
    {
        // With no fixed rows the title becomes an ordinary data row. Rows() stays 9 and the row
        // numbers keep their texts; only the split between header and table changes, so rowCount()
        // is back at 8 once one row is fixed again.
        grid->setFixedRows(0);
        QCOMPARE(grid->Rows(), 9);
        QCOMPARE(grid->TextMatrix(0, 0), QStringLiteral("Title"));
        QCOMPARE(grid->TextMatrix(1, 0), QStringLiteral("r1"));
        QVERIFY(grid->horizontalHeader()->isHidden());
        grid->setFixedRows(1);
        QCOMPARE(grid->TextMatrix(0, 0), QStringLiteral("Title"));
        QCOMPARE(grid->RowData(3), 30);
        QCOMPARE(grid->rowCount(), 8);
    }

    // Three fixed rows (headings and two totals): they stay in the header while the data rows
    // scroll, clicks and keys never make them current, the mouse still names them, and they
    // scroll again as they were when the grid goes back to one fixed row.
    void threeFixedRowsStayPutAndNeverBecomeCurrent()
    {
        fill(30);
        // Row 2 gets 40 pixels while it is still a data row; the height has to follow it into the
        // header and back out again.
        grid->setRowHeight(2, 600);
        grid->setFixedRows(3);
        QCOMPARE(grid->FixedRows(), 3);
        QCOMPARE(grid->Rows(), 31);
        // Rows() counts fixed and data rows, 31 in all, and Qt's rowCount() only the data rows: 31
        // - 3 = 28.
        QCOMPARE(grid->rowCount(), 28);
        QCOMPARE(grid->TextMatrix(1, 0), QStringLiteral("r1"));
        QCOMPARE(grid->TextMatrix(2, 0), QStringLiteral("r2"));
        QCOMPARE(grid->TextMatrix(3, 0), QStringLiteral("r3"));
        // The current cell was in row 1, which is now fixed, so it moves to the first data row.
        QCOMPARE(grid->Row(), 3);
        const int line = grid->cellRect(0, 0).height();
        QCOMPARE(grid->cellRect(1, 0).top(), grid->cellRect(0, 0).top() + line);
        QCOMPARE(grid->cellRect(2, 0).height(), 40);
        // The header is as high as its strips together: rows 0 and 1 at the ordinary height and
        // row 2 at 40 pixels. The first data row starts on the next pixel.
        QCOMPARE(grid->horizontalHeader()->height(), 2 * line + 40);
        QCOMPARE(grid->cellRect(3, 0).top(), grid->cellRect(2, 0).bottom() + 1);

        recordCellEvents();
        // Finds a fixed cell's centre in the coordinates of the header's viewport, where clicks on
        // fixed rows arrive.
        const auto headerPoint = [this](int row, int col) {
            return grid->horizontalHeader()->viewport()->mapFrom(grid.get(), grid->cellRect(row, col).center());
        };
        QTest::mouseClick(grid->horizontalHeader()->viewport(), Qt::LeftButton, {}, headerPoint(2, 1));
        QCOMPARE(grid->MouseRow(), 2);
        QCOMPARE(grid->MouseCol(), 1);
        QTest::mouseClick(grid->horizontalHeader()->viewport(), Qt::LeftButton, {}, headerPoint(1, 2));
        QCOMPARE(grid->MouseRow(), 1);
        // Up and Ctrl+Home both try to leave row 3 upwards and have to stop there without raising
        // a signal.
        QTest::keyClick(grid.get(), Qt::Key_Up);
        QTest::keyClick(grid.get(), Qt::Key_Home, Qt::ControlModifier);
        QCOMPARE(grid->Row(), 3);
        QVERIFY(events.isEmpty());

        // Scrolling moves the data rows under the fixed ones.
        grid->setTopRow(6);
        QCOMPARE(grid->TopRow(), 6);
        // rowAtPoint() has to undo cellRect() on both sides of the border: a point in the header
        // gives the fixed row, and one in the scrolled part gives the data row now shown there.
        QCOMPARE(grid->rowAtPoint(grid->cellRect(2, 0).center()), 2);
        QCOMPARE(grid->rowAtPoint(grid->cellRect(6, 0).center()), 6);
        grid->setTextMatrix(2, 1, QStringLiteral("150"));
        QCOMPARE(grid->TextMatrix(2, 1), QStringLiteral("150"));

        // Rows 1 and 2 become data rows again with text, RowData and height intact, including the
        // text written while row 2 was fixed.
        grid->setFixedRows(1);
        QCOMPARE(grid->rowCount(), 30);
        QCOMPARE(grid->TextMatrix(2, 0), QStringLiteral("r2"));
        QCOMPARE(grid->TextMatrix(2, 1), QStringLiteral("150"));
        QCOMPARE(grid->RowData(2), 20);
        QCOMPARE(grid->cellRect(2, 0).height(), 40);
        QCOMPARE(grid->horizontalHeader()->height(), line);
    }

    void fixedRowsBeyondThreeAreRefused()
    {
        // A number out of range is ignored as a whole; the grid keeps the 1 it had and does not
        // settle for 3.
        grid->setFixedRows(4);
        QCOMPARE(grid->FixedRows(), 1);
    }

    void fixedRowsAreDrawnOneStripEach()
    {
        grid->setFixedRows(3);
        grid->setBackColorFixed(QColor(200, 200, 200));
        // Rows 1 and 2 get colours of their own and row 0 none, so row 0 shows the common fixed
        // colour and a strip drawn in the wrong place gives the wrong colour.
        grid->setCellBackColor(1, 1, Qt::red);
        grid->setCellBackColor(2, 1, Qt::blue);
        grid->horizontalHeader()->viewport()->repaint();
        const QImage image = grid->grab().toImage();
        // One pixel in from the corner stays clear of the cell's edge. Column 1 has no text in
        // these rows, so the background is what shows.
        QCOMPARE(image.pixelColor(grid->cellRect(0, 1).topLeft() + QPoint(1, 1)), QColor(200, 200, 200));
        QCOMPARE(image.pixelColor(grid->cellRect(1, 1).topLeft() + QPoint(1, 1)), QColor(Qt::red));
        QCOMPARE(image.pixelColor(grid->cellRect(2, 1).topLeft() + QPoint(1, 1)), QColor(Qt::blue));
    }

    void addItemAndRemoveItemKeepRowsAndTheirData()
    {
        grid->setRow(8);
        // Tabs part the columns and the second argument is the row number to take. The grid has
        // three columns, so the fourth field has none to go to.
        grid->AddItem(QStringLiteral("a\tb\tc\textra"), 2);
        QCOMPARE(grid->Rows(), 10);
        QCOMPARE(grid->TextMatrix(2, 0), QStringLiteral("a"));
        QCOMPARE(grid->TextMatrix(2, 2), QStringLiteral("c"));
        // The new row starts with RowData 0, and the row that was 2, with RowData 20, is now 3.
        QCOMPARE(grid->RowData(2), 0);
        QCOMPARE(grid->RowData(3), 20);
        QCOMPARE(grid->Row(), 8);  // Row stays a number, not the row it named: the program reselects
        // Removing the last row while it is current leaves its number past the end, so Row has to
        // fall back to 8, the new last row.
        grid->setRow(9);
        grid->RemoveItem(9);
        QCOMPARE(grid->Row(), 8);
        // With only the title left there is no data row to be current and Row reads 0. The first
        // row added after that becomes current.
        grid->setRows(1);
        QCOMPARE(grid->Row(), 0);
        grid->AddItem(QStringLiteral("first"));
        QCOMPARE(grid->Row(), 1);
    }

    // Rows left to a filler: whatever first sees a row's texts (a read, a write, a paint) or moves
    // rows writes them first, each row once, and each row's texts stay its own wherever it goes.
    void pendingRowsAreWrittenBeforeAnythingSeesOrMovesThem_data()
    {
        QTest::addColumn<QString>("action");
        // The same word names the table row and picks the branch in the test.
        for (const char *action : {"read", "write", "colour", "draw", "sort", "add", "remove", "columns"})
            QTest::newRow(action) << QString::fromLatin1(action);
    }

    void pendingRowsAreWrittenBeforeAnythingSeesOrMovesThem()
    {
        QFETCH(QString, action);
        QList<int> filled;
        // The filler writes through the same calls that cause a pending row to be filled, so the
        // grid must not treat the row as pending while its filler is at work. It logs RowData and
        // not the row number, as the number changes when rows move.
        grid->setRowFiller([this, &filled](int row) {
            filled << grid->RowData(row);
            grid->setTextMatrix(row, 1, QStringLiteral("f%1").arg(grid->RowData(row)));
            grid->setCellForeColor(row, 1, Qt::red);
        });
        const QList<int> pending{20, 30, 40, 50};
        // Both ends belong to the range: rows 2 to 5, four rows, with RowData 20 to 50.
        grid->setRowsPending(2, 5);
        QCOMPARE(grid->pendingRowCount(), 4);
        if (action == QLatin1String("read")) {
            QCOMPARE(grid->TextMatrix(3, 1), QStringLiteral("f30"));
            // Reading one cell writes its own row only; rows 2, 4 and 5 go on waiting.
            QCOMPARE(filled, QList<int>{30});
        } else if (action == QLatin1String("write")) {
            // The filler has to run before the write. If it ran later, its "f30" would replace
            // "mine".
            grid->setTextMatrix(3, 1, QStringLiteral("mine"));
            QCOMPARE(filled, QList<int>{30});
            QCOMPARE(grid->TextMatrix(3, 1), QStringLiteral("mine"));
        } else if (action == QLatin1String("colour")) {
            QCOMPARE(grid->CellForeColor(3, 1), QColor(Qt::red));
            grid->setCellForeColor(4, 1, Qt::blue);
            // Reading a colour fills row 3 and setting one fills row 4 first, so the blue lands on
            // top of the filler's red.
            QCOMPARE(filled, (QList<int>{30, 40}));
            QCOMPARE(grid->CellForeColor(4, 1), QColor(Qt::blue));
        } else if (action == QLatin1String("draw")) {
            grabCell(3, 1);
            QCOMPARE(filled, pending);   // every row is shown
        } else {
            if (action == QLatin1String("sort"))
                grid->sortDataRows([this](int a, int b) { return grid->RowData(b) - grid->RowData(a); });
            else if (action == QLatin1String("add"))
                grid->AddItem(QStringLiteral("new"), 3);
            else if (action == QLatin1String("remove"))
                grid->RemoveItem(1);
            else
                grid->setCols(4);
            // These actions renumber rows or change the columns, so the pending rows are written
            // first, in their old order from the top and once each.
            QCOMPARE(filled, pending);
            QCOMPARE(grid->pendingRowCount(), 0);
            for (int row = grid->FixedRows(); row < grid->Rows(); ++row) {
                const int data = grid->RowData(row);
                // Rows are known by RowData, wherever they now stand: 40 must read "f40". Rows
                // that were never pending, and the added one with RowData 0, stay empty.
                QCOMPARE(grid->TextMatrix(row, 1), pending.contains(data) ? QStringLiteral("f%1").arg(data) : QString());
            }
        }
        // The filler holds a reference to a local list, so it is taken away before that list goes
        // out of scope.
        grid->setRowFiller(nullptr);
    }

    // Written a batch at a time from the top; rows cut off, or dropped, are never written.
    void pendingRowsFillInBatchesAndDroppedOnesStayUnwritten()
    {
        QList<int> filled;
        grid->setRowFiller([this, &filled](int row) {
            filled << grid->RowData(row);
            grid->setTextMatrix(row, 1, QStringLiteral("f"));
        });
        grid->setRowsPending(1, 8);
        // Fills at most that many rows: 1 to 3 are written, and 4 to 8 still wait.
        grid->fillPendingRows(3);
        QCOMPARE(filled, (QList<int>{10, 20, 30}));
        // Rows 0 to 6 remain. Of the five waiting rows, 7 and 8 are cut off, which leaves 4, 5 and
        // 6.
        grid->setRows(7);
        QCOMPARE(grid->pendingRowCount(), 3);
        grid->fillPendingRows(1);
        QCOMPARE(filled.last(), 40);
        // Only rows 5 and 6 were still waiting. After the drop, reading them gives empty texts and
        // does not call the filler, so the log stays at four entries.
        grid->dropPendingRows();
        grid->setRows(9);
        QCOMPARE(grid->TextMatrix(5, 1), QString());
        QCOMPARE(grid->TextMatrix(6, 1), QString());
        QCOMPARE(filled.size(), 4);
        grid->setRowFiller(nullptr);
    }

    // Rows and columns taken away take their texts with them: grown again, they are empty.
    void shrinkingTheGridDropsTheTextsItTookAway_data()
    {
        QTest::addColumn<bool>("byColumns");
        QTest::newRow("rows") << false;
        QTest::newRow("columns") << true;
    }

    void shrinkingTheGridDropsTheTextsItTookAway()
    {
        QFETCH(bool, byColumns);
        // One text in the title and one in a data row, since the two kinds of row are shown by
        // different widgets and both have to lose a removed column.
        grid->setTextMatrix(0, 2, QStringLiteral("Heading"));
        grid->setTextMatrix(5, 2, QStringLiteral("kept?"));
        if (byColumns) {
            grid->setCols(1);
            grid->setCols(3);
            QCOMPARE(grid->TextMatrix(0, 2), QString());
            QCOMPARE(grid->TextMatrix(5, 0), QStringLiteral("r5"));
        } else {
            // Rows 0 to 3 stay, so the heading survives while row 5 comes back empty, its "r5"
            // gone too.
            grid->setRows(4);
            grid->setRows(9);
            QCOMPARE(grid->TextMatrix(0, 2), QStringLiteral("Heading"));
            QCOMPARE(grid->TextMatrix(5, 0), QString());
        }
        QCOMPARE(grid->TextMatrix(5, 2), QString());
    }

    // A text written while the grid draws is drawn: in a data row and in a fixed row.
    void aTextWrittenToAShownCellIsPainted_data()
    {
        QTest::addColumn<int>("row");
        QTest::newRow("data row") << 2;
        QTest::newRow("fixed row") << 0;
    }

    void aTextWrittenToAShownCellIsPainted()
    {
        QFETCH(int, row);
        // A fixed row is painted on the header's viewport and a data row on the grid's, so the
        // paint has to be awaited on the right one.
        QWidget *surface = row < grid->FixedRows() ? grid->horizontalHeader()->viewport() : grid->viewport();
        struct PaintCounter : QObject {
            int paints = 0;
            bool eventFilter(QObject *, QEvent *event) override
            {
                paints += event->type() == QEvent::Paint ? 1 : 0;
                // False passes the event on, so the widget still paints while it is being counted.
                return false;
            }
        } counter;
        // Works off paints that are already waiting; otherwise one of them could be counted as the
        // answer to the new text.
        QCoreApplication::processEvents();
        surface->installEventFilter(&counter);
        grid->setTextMatrix(row, 1, QStringLiteral("new"));
        QTRY_VERIFY(counter.paints > 0);
        surface->removeEventFilter(&counter);
    }

    void carriageReturnBreaksLinesOnlyWithWordWrap()
    {
        grid->setRow(5);  // keep the selection off the cell looked at
        grid->setColWidth(0, 3000);
        grid->setRowHeight(1, 900);  // 60 pixels
        grid->setTextMatrix(1, 0, QStringLiteral("WWW\rWWW"));
        const QColor background = grid->BackColor();
        grid->setWordWrap(false);
        QImage cell = grabCell(1, 0);
        // Two pixels are left off at the right and bottom, because a grid line crossing the region
        // would count as ink in each pixel row and join the bands.
        const QRect inside(0, 0, cell.width() - 2, cell.height() - 2);  // without the grid lines
        // Without word wrap the carriage return does not start a new line and all the text stands
        // in one band; with it there are two.
        QCOMPARE(inkBands(cell, inside, background), 1);
        grid->setWordWrap(true);
        cell = grabCell(1, 0);
        QCOMPARE(inkBands(cell, inside, background), 2);
    }

    void cellColoursGiveWayToTheSelectionAndPicturesDraw()
    {
        grid->setBackColorSel(QColor(40, 105, 155));
        grid->setBackColorFixed(QColor(200, 200, 200));
        grid->setCellBackColor(3, 1, Qt::red);
        grid->setCellBackColor(4, 1, Qt::red);
        QPixmap tick(8, 8);
        tick.fill(Qt::green);
        grid->setCellPicture(5, 2, tick);
        // Setting Row collapses the selection, so ColSel comes second. The selection is then row
        // 4, columns 0 to 2: it covers the red cell 4,1 and leaves the red cell 3,1 alone.
        grid->setRow(4);
        grid->setColSel(2);
        QCOMPARE(grabCell(3, 1).pixelColor(1, 1), QColor(Qt::red));
        QCOMPARE(grabCell(4, 1).pixelColor(1, 1), QColor(40, 105, 155));
        QCOMPARE(grabCell(0, 1).pixelColor(1, 1), QColor(200, 200, 200));
        const QImage picture = grabCell(5, 2);
        QCOMPARE(picture.pixelColor(picture.width() / 2, picture.height() / 2), QColor(Qt::green));
        QCOMPARE(grid->CellPicture(5, 2).size(), QSize(8, 8));
        QVERIFY(grid->CellPicture(5, 1).isNull());
        // An invalid colour takes the cell's own colour away, and the grid's background shows
        // again.
        grid->setCellBackColor(3, 1, QColor());
        QCOMPARE(grabCell(3, 1).pixelColor(1, 1), grid->BackColor());
    }

    void aPictureWrittenAgainIsNoChange()
    {
        QPixmap tick(8, 8), cross(8, 8);
        tick.fill(Qt::green);
        cross.fill(Qt::red);
        QSignalSpy changes(grid.get(), &QTableWidget::itemChanged);
        struct Step {
            const QPixmap *picture;
            int alignment;
            int announced;
        };
        const QPixmap none;
        // The steps build on each other in one cell, each changing the picture, the alignment or
        // nothing since the step before, so their order matters. A change is announced once, even
        // where picture and cell are both new.
        const Step steps[] = {
            {&tick, FlexAlign::CenterCenter, 1},   // a new cell: announced once
            {&tick, FlexAlign::CenterCenter, 0},   // the same again
            {&cross, FlexAlign::CenterCenter, 1},  // another picture
            {&cross, FlexAlign::LeftCenter, 1},    // the same placed otherwise
            {&none, FlexAlign::LeftCenter, 1},     // taken away
            {&none, FlexAlign::LeftCenter, 0},
            {&tick, FlexAlign::LeftCenter, 1},
        };
        for (const Step &step : steps) {
            // Drops the signals of the step before, so the count belongs to this step alone.
            changes.clear();
            grid->setCellPicture(5, 2, *step.picture, step.alignment);
            QCOMPARE(changes.count(), step.announced);
            // cacheKey() tells whether two pixmaps share the same content without comparing
            // pixels. A null pixmap has key 0, which stands for a cell without a picture.
            QCOMPARE(grid->CellPicture(5, 2).cacheKey(), step.picture->isNull() ? 0 : step.picture->cacheKey());
        }
        // A title cell takes its picture too.
        grid->setCellPicture(0, 1, cross);
        QCOMPARE(grid->CellPicture(0, 1).cacheKey(), cross.cacheKey());
        const QImage picture = grabCell(5, 2);
        // The last step placed the 8-pixel tick at the left, so pixel 6 is green. Centred in a
        // column of 64 pixels it would begin at 28 and miss that pixel.
        QCOMPARE(picture.pixelColor(6, picture.height() / 2), QColor(Qt::green));
    }

    // A figure that its cell cannot hold shows as marks, whichever side it is aligned to and on
    // whichever line it stands, never as the part of it that fits; text that does not fit is
    // cut as it is, and what fits is drawn unchanged.
    void figureTooWideForItsCellShowsMarks_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("code");
        QTest::addColumn<bool>("wrap");
        QTest::addColumn<double>("widthTwips");
        QTest::addColumn<QString>("shown");  // '#' where the marks go; an ellipsis: the text's start and one
        QTest::addColumn<bool>("elides");
        // The widths are 60 pixels for 900 twips, 30 for 450 and 100 for 1500.
        QTest::newRow("total, right") << "100,002,454.99" << int(FlexAlign::RightCenter) << false << 900.0 << "#"
                                      << false;
        QTest::newRow("budget, general") << "99,999,999.99" << int(FlexAlign::General) << false << 900.0 << "#"
                                         << false;
        QTest::newRow("amount, left") << "-1,234,567.00" << int(FlexAlign::LeftCenter) << false << 900.0 << "#"
                                      << false;
        QTest::newRow("date") << "12/31/2026" << int(FlexAlign::LeftCenter) << false << 450.0 << "#" << false;
        // In a wrapping cell each line is judged by itself: "Fee" fits and stays, and only the
        // figure below it turns into marks.
        QTest::newRow("second line") << "Fee\r100,002,454.99" << int(FlexAlign::RightTop) << true << 900.0
                                     << "Fee\r#" << false;
        // Without wrapping, the two figures stand on one line and are judged together, so the
        // marks replace both and a single line is expected.
        QTest::newRow("one line of two") << "12.50\r100,002,454.99" << int(FlexAlign::RightCenter) << false
                                         << 1500.0 << "#" << false;
        QTest::newRow("fits") << "2,454.99" << int(FlexAlign::RightCenter) << false << 1500.0 << "2,454.99"
                              << false;
        QTest::newRow("lines that fit") << "12.50\r9.95" << int(FlexAlign::RightTop) << true << 900.0
                                        << "12.50\r9.95" << false;
        QTest::newRow("text is cut as it is") << "Main Checking Account" << int(FlexAlign::LeftCenter) << false
                                              << 900.0 << "Main Checking Account" << false;
        // With ElidesText: a line of words ends in an ellipsis; figures keep their marks, lines
        // of a wrapping cell wrap, and what fits is unchanged.
        QTest::newRow("text ends in an ellipsis") << "Main Checking Account" << int(FlexAlign::LeftCenter) << false
                                                  << 900.0 << QString(QChar(0x2026)) << true;
        QTest::newRow("a figure still shows marks") << "100,002,454.99" << int(FlexAlign::RightCenter) << false
                                                    << 900.0 << "#" << true;
        QTest::newRow("a wrapping cell wraps") << "Main Checking Account" << int(FlexAlign::LeftTop) << true
                                               << 900.0 << "Main Checking Account" << true;
        QTest::newRow("text that fits") << "Cash" << int(FlexAlign::LeftCenter) << false << 900.0 << "Cash" << true;
    }

    void figureTooWideForItsCellShowsMarks()
    {
        QFETCH(QString, text);
        QFETCH(int, code);
        QFETCH(bool, wrap);
        QFETCH(double, widthTwips);
        QFETCH(QString, shown);
        QFETCH(bool, elides);
        // Keeps the current cell and its selection colour away from rows 2 and 3, which are
        // compared as pictures at the end.
        grid->setRow(5);
        grid->setWordWrap(wrap);
        grid->setElidesText(elides);
        grid->setColWidth(1, widthTwips);
        grid->setRowHeight(2, 900);
        grid->setColAlignment(1, code);
        grid->setTextMatrix(2, 1, text);
        const QStringList expected = shown.split(QLatin1Char('\r'));
        const QStringList lines = grid->shownText(2, 1).split(QLatin1Char('\r'));
        // Checked before the loop, which uses one index for both lists.
        QCOMPARE(lines.size(), expected.size());
        for (int i = 0; i < lines.size(); ++i) {
            // How many marks fit depends on the font, so a line passes with any number of them
            // from one up, as long as nothing else is in it.
            if (expected[i] == QLatin1String("#"))
                QVERIFY2(!lines[i].isEmpty() && lines[i] == QString(lines[i].size(), QLatin1Char('#')),
                         qPrintable(lines[i]));
            else if (expected[i] == QString(QChar(0x2026)))
                QVERIFY2(lines[i].size() > 1 && lines[i].endsWith(QChar(0x2026)) && text.startsWith(lines[i].chopped(1)),
                         qPrintable(lines[i]));
            else
                QCOMPARE(lines[i], expected[i]);
        }
        // The cell draws just that: it looks like a cell given the shown text itself.
        grid->setRowHeight(3, 900);
        grid->setTextMatrix(3, 1, grid->shownText(2, 1));
        // General alignment goes by the content, and a row of marks is no figure, so row 3 would
        // put it at the left. It is aligned right by hand to stand where the figure stands in row
        // 2.
        if (code == FlexAlign::General)
            grid->setCellAlignment(3, 1, FlexAlign::RightCenter);   // where a figure goes
        // Compares the two cells pixel by pixel, so shownText() cannot report one thing while the
        // cell draws another.
        QCOMPARE(grabCell(2, 1), grabCell(3, 1));
    }

    void generalAlignmentPutsNumbersRightAndTextLeft_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("code");
        QTest::addColumn<bool>("right");
        QTest::newRow("number, general") << "1,234.50" << int(FlexAlign::General) << true;
        QTest::newRow("text, general") << "Payee" << int(FlexAlign::General) << false;
        QTest::newRow("number, left") << "12" << int(FlexAlign::LeftCenter) << false;
        QTest::newRow("text, right") << "Payee" << int(FlexAlign::RightCenter) << true;
    }

    void generalAlignmentPutsNumbersRightAndTextLeft()
    {
        QFETCH(QString, text);
        QFETCH(int, code);
        QFETCH(bool, right);
        grid->setRow(5);
        // 200 pixels leave room for these short texts to stay within one half of the cell.
        grid->setColWidth(1, 3000);
        grid->setColAlignment(1, code);
        grid->setTextMatrix(2, 1, text);
        const QImage cell = grabCell(2, 1);
        const int half = cell.width() / 2;
        const int left = inkIn(cell, QRect(0, 0, half, cell.height() - 2), grid->BackColor());
        // Starts at the middle and leaves out the last two pixels, where a grid line would count
        // as ink.
        const int rightInk = inkIn(cell, QRect(half, 0, half - 2, cell.height() - 2), grid->BackColor());
        QCOMPARE(rightInk > 0 && left == 0, right);
        // Both comparisons are needed. With right false, the first one alone would also pass for
        // an empty cell or for ink in both halves; this one asks for ink at the left and none at
        // the right.
        QCOMPARE(left > 0 && rightInk == 0, !right);
    }
};

// Supplies main() with the application object that widgets need. The moc output is included below
// because the Q_OBJECT class is declared in a source file and not in a header.
QTEST_MAIN(GridTest)
#include "tst_grid.moc"
