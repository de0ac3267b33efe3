// Tests of the main window's mouse wheel: wheel events over a window with a hooked wheel scroll
// the grid under the pointer, or else the grid that has the focus, by the grid's step, bounded
// by its first and last rows, and touch nothing away from the grids with the focus elsewhere,
// or once the hook is gone.
#include "shell/mousewheel.h"

#include "ui/grid.h"
#include "ui/twips.h"
#include "ui/twipsgeometry.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QtTest/qtestspontaneevent.h>
#include <QWheelEvent>

#include <memory>

class MouseWheelTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<QWidget> frm;
    Grid *grid = nullptr;
    QLineEdit *edit = nullptr;

    // As from the window system: only such wheel events go on to the parents of a control that
    // leaves them.
    static void send(QWidget *target, QWheelEvent *event)
    {
        QSpontaneKeyEvent::setSpontaneous(event);
        qApp->notify(target, event);   // sendEvent would make it a program's event again
    }

    // Turns the wheel once over the grid's cells: away from the user for a positive delta.
    void turn(int angleDelta, QWidget *over = nullptr, QPoint pixelDelta = {})
    {
        QWidget *target = over ? over : grid->viewport();
        const QPointF position(10, 10);
        QWheelEvent event(position, target->mapToGlobal(position), pixelDelta, QPoint(0, angleDelta), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        send(target, &event);
    }

    // One title row of 240 twips and dataRows rows of 240 twips, in a grid heightTwips high.
    void shape(int dataRows, double heightTwips)
    {
        grid->setCols(2);
        grid->setFixedRows(1);
        grid->setRows(1 + dataRows);
        for (int row = 0; row < grid->Rows(); ++row)
            grid->setRowHeight(row, 240);
        TwipsGeometry::of(grid)->Move(0, 0, 3000, heightTwips);
        grid->setTopRow(1);
    }

private slots:
    void initTestCase() { Twips::setPerPixelForTests(15, 15); }
    void cleanupTestCase() { Twips::resetPerPixel(); }

    void init()
    {
        frm = std::make_unique<QWidget>();
        frm->resize(400, 700);
        auto *pane = new QWidget(frm.get());   // a pane box between the window and its grid
        pane->setGeometry(0, 0, 400, 700);
        grid = new Grid(pane);
        edit = new QLineEdit(pane);
        edit->move(250, 0);
        HookMouseWheel(frm.get());
        frm->show();
        QVERIFY(QTest::qWaitForWindowExposed(frm.get()));
        grid->setFocus();
    }

    void cleanup()
    {
        UnhookMouseWheel();
        frm.reset();
    }

    void hookTakesTheWheelFromTheGrids() { QCOMPARE(grid->wheelScrolls(), false); }

    void stepIsAFifthOfVisibleRowsAtLeastFive_data()
    {
        QTest::addColumn<double>("heightTwips");
        QTest::addColumn<int>("step");
        QTest::newRow("12.5 rows high") << 3000.0 << 5;
        QTest::newRow("37.5 rows high") << 9000.0 << 7;
        QTest::newRow("50 rows high") << 12000.0 << 10;
    }

    void stepIsAFifthOfVisibleRowsAtLeastFive()
    {
        QFETCH(double, heightTwips);
        QFETCH(int, step);
        shape(200, heightTwips);
        QCOMPARE(WheelStepRows(grid), step);

        turn(-120);
        QCOMPARE(grid->TopRow(), 1 + step);
        turn(-120);
        QCOMPARE(grid->TopRow(), 1 + 2 * step);
        turn(120);
        QCOMPARE(grid->TopRow(), 1 + step);
    }

    void scrollingStopsAtFirstDataRowAndLastRow()
    {
        shape(40, 3000);
        grid->setTopRow(3);
        turn(120);
        QCOMPARE(grid->TopRow(), 1);

        const int before = grid->TopRow();
        for (int i = 0; i < 20; ++i)
            turn(-120);
        QVERIFY(grid->TopRow() > before);
        QVERIFY(grid->RowIsVisible(grid->Rows() - 1));
        const int bottom = grid->TopRow();
        turn(-120);
        QCOMPARE(grid->TopRow(), bottom);
    }

    void eachWheelEventIsOneFullStep()
    {
        shape(200, 3000);
        turn(15);   // a fine wheel's eighth of a notch, away from the user: already at the top
        QCOMPARE(grid->TopRow(), 1);
        turn(-15);
        QCOMPARE(grid->TopRow(), 6);
        turn(0, nullptr, QPoint(0, -3));   // a touchpad reports pixels only
        QCOMPARE(grid->TopRow(), 11);
    }

    void wheelOverAnyControlScrollsTheFocusedGrid()
    {
        shape(200, 3000);
        turn(-120, frm.get());
        QCOMPARE(grid->TopRow(), 6);
    }

    void wheelOverAGridScrollsItWithoutAClick()
    {
        shape(200, 3000);
        auto *other = new Grid(grid->parentWidget());
        other->setWheelScrolls(false);
        other->setCols(2);
        other->setFixedRows(1);
        other->setRows(101);
        for (int row = 0; row < other->Rows(); ++row)
            other->setRowHeight(row, 240);
        TwipsGeometry::of(other)->Move(3750, 1500, 2250, 6000);   // beside the grid, under the edit box
        other->show();
        other->setTopRow(1);

        edit->setFocus();
        turn(-120);
        QCOMPARE(grid->TopRow(), 6);
        turn(-120, other->viewport());
        QCOMPARE(other->TopRow(), 6);
        QCOMPARE(grid->TopRow(), 6);

        grid->setFocus();   // the grid under the pointer rather than the focused one
        turn(-120, other->viewport());
        QCOMPARE(other->TopRow(), 11);
        QCOMPARE(grid->TopRow(), 6);
    }

    void nothingScrollsWithoutFocusedGridOrVerticalTurnOrHook()
    {
        shape(200, 3000);
        edit->setFocus();
        turn(-120, edit);
        QCOMPARE(grid->TopRow(), 1);

        grid->setFocus();
        QWheelEvent sideways(QPointF(10, 10), grid->viewport()->mapToGlobal(QPointF(10, 10)), QPoint(),
                             QPoint(-120, 0), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        send(grid->viewport(), &sideways);
        QCOMPARE(grid->TopRow(), 1);

        UnhookMouseWheel();
        turn(-120);
        QCOMPARE(grid->TopRow(), 1);
    }
};

QTEST_MAIN(MouseWheelTest)
#include "tst_mousewheel.moc"
