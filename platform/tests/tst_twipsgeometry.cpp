// Widget tests of TwipsGeometry: placements kept in twips, pixels by rounding each edge.
#include "ui/twipsgeometry.h"

#include <QTest>
#include <QWidget>

// Places widgets in twips through TwipsGeometry::of() and checks the pixels Qt then reports, and
// the other way round. The ratio is fixed at 15 twips per pixel for the whole run, so the expected
// rectangles don't depend on the screen; cleanupTestCase gives the ratio back.
class TwipsGeometryTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { Twips::setPerPixelForTests(15, 15); }
    void cleanupTestCase() { Twips::resetPerPixel(); }

    void neighboursThatTouchInTwipsTouchInPixels()
    {
        QWidget pane;
        QWidget first(&pane);
        QWidget second(&pane);
        // Three columns of a third each of 1000 twips: fractions that single widths would lose.
        const double third = 1000.0 / 3;
        TwipsGeometry::of(&first)->Move(7.5, 0, third, 300);
        TwipsGeometry::of(&second)->Move(7.5 + third, 0, third, 300);
        QCOMPARE(first.geometry().right() + 1, second.geometry().left());
        QCOMPARE(TwipsGeometry::of(&second)->Left(), 7.5 + third);  // read back exactly
        // Left edge 7.5 / 15 = 0.5 rounds to 1; right edge 340.83 / 15 = 22.7 rounds to 23, so the
        // width is 22, the difference of the rounded edges.
        QCOMPARE(first.geometry(), QRect(1, 0, 22, 20));
    }

    void moveWithoutSizesKeepsThemAndNegativeSizesMoveNothing()
    {
        QWidget pane;
        QWidget label(&pane);
        TwipsGeometry *place = TwipsGeometry::of(&label);
        QVERIFY(place->Move(600, 120, 795, 315));
        QVERIFY(place->Move(1620));
        QCOMPARE(place->rect(), (TwipsRect{1620, 120, 795, 315}));
        // A negative width refuses the whole move: the valid 30, 30 must not be taken either.
        QVERIFY(!place->Move(30, 30, -150));
        QVERIFY(!place->setHeight(-1));
        QCOMPARE(place->rect(), (TwipsRect{1620, 120, 795, 315}));
        QCOMPARE(label.geometry(), QRect(108, 8, 53, 21));
    }

    void placementFollowsPixelsWhenSomethingElseMovesTheWidget()
    {
        QWidget pane;
        QWidget box(&pane);
        TwipsGeometry::of(&box)->Move(100.4, 100.4, 1000, 1000);
        box.setGeometry(10, 20, 30, 40);
        // Pixels set from outside replace the kept twips, fractions included: 10 * 15 = 150, 20 *
        // 15 = 300.
        QCOMPARE(TwipsGeometry::of(&box)->rect(), (TwipsRect{150, 300, 450, 600}));
        QCOMPARE(TwipsGeometry::of(&box), TwipsGeometry::of(&box));
    }
};

QTEST_MAIN(TwipsGeometryTest)
#include "tst_twipsgeometry.moc"
