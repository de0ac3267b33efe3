// Tests of the layout frame that every pane box runs on a resize, and of the title strip's
// layout: exact twips for given sizes, the minimum sizes, the overlay labels, failing steps.
#include "shell/panelayout.h"
#include "shell/titlestrip.h"
#include "shell/windowswitch.h"
#include "shell/gridroutines.h"

#include "plcommandbutton.h"
#include "plpropertybag.h"
#include "ui/screensize.h"
#include "ui/textmeasurer.h"
#include "ui/twips.h"
#include "ui/twipsgeometry.h"

#include <QLabel>
#include <QTest>
#include <stdexcept>

namespace {

// In twips: 7 pixels at the 15 twips per pixel that initTestCase sets, so a text of 14 characters
// measures 1470. If one of the two changes, the expected widths below change with it.
constexpr double kCharWidth = 105;   // every character 7 pixels wide

TwipsRect rectOf(QWidget *widget)
{
    return TwipsGeometry::of(widget)->rect();
}

// Comparing rectangles as text shows all four numbers of both sides in one failure message.
// QString::arg writes a double to six significant digits by default, so a smaller difference would
// not show; the values here have at most five.
QString describe(const TwipsRect &r)
{
    return QStringLiteral("(%1, %2, %3, %4)").arg(r.left).arg(r.top).arg(r.width).arg(r.height);
}

}  // namespace

class tst_PaneLayout : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    // The frame.
    void workingSizeNeverBelowMinimum_data();
    void workingSizeNeverBelowMinimum();
    void blockPlacesForWorkingSizeThenRefits();
    void failingPlacementStillRefitsAndFitsOverlay();
    void overlayCoversScreenAfterFirstPassAndIsKeptAfter();
    void boxWithoutBlockOnlyFitsOverlay();

    // The title strip.
    void titleStripPlacesControlsForWidth_data();
    void titleStripPlacesControlsForWidth();
    void titleFollowsShownKindCaption();
    void titleKeepsPlaceWhenKindCaptionLeavesNoRoom();
    void controlsCentredOnDesignHeight();
    void titleShowsFullTextAgainWhenWidened();
    void coverLabelGrowsButNeverShrinks();
};

// Replaces the screen, the pixel density and the text measurer by fixed ones, because the expected
// twips below are exact and would otherwise depend on the machine's display and fonts.
void tst_PaneLayout::initTestCase()
{
    Twips::setPerPixelForTests(15, 15);
    // At 15 twips per pixel this is 15360 by 11520 twips, the size from which the expected overlay
    // rectangles are worked out.
    ScreenSize::setForTests(QSize(1024, 768));
    TextMeasurer::setForTests([](const QString &text, const QFont &) { return kCharWidth * text.size(); });
}

void tst_PaneLayout::cleanupTestCase()
{
    TextMeasurer::reset();
    ScreenSize::reset();
    Twips::resetPerPixel();
}

void tst_PaneLayout::workingSizeNeverBelowMinimum_data()
{
    QTest::addColumn<double>("boxWidth");
    QTest::addColumn<double>("boxHeight");
    QTest::addColumn<double>("expectedW");
    QTest::addColumn<double>("expectedH");
    // Minimum 6000 by 4000 throughout.
    QTest::newRow("larger both ways") << 9000.0 << 5000.0 << 9000.0 << 5000.0;
    // Width and height are raised independently: 3000 becomes the minimum 6000, while the height
    // of 5000 stays as it is.
    QTest::newRow("narrower only") << 3000.0 << 5000.0 << 6000.0 << 5000.0;
    QTest::newRow("lower only") << 9000.0 << 1500.0 << 9000.0 << 4000.0;
    QTest::newRow("exactly the minimum") << 6000.0 << 4000.0 << 6000.0 << 4000.0;
}

void tst_PaneLayout::workingSizeNeverBelowMinimum()
{
    QFETCH(double, boxWidth);
    QFETCH(double, boxHeight);
    QFETCH(double, expectedW);
    QFETCH(double, expectedH);
    // Calls the calculation alone, without a widget, so the rows can use plain twips. The minimum
    // must also come back unchanged beside the working size.
    const PaneLayoutSize size = PaneWorkingSize(boxWidth, boxHeight, QSizeF(6000, 4000));
    QCOMPARE(size.W, expectedW);
    QCOMPARE(size.H, expectedH);
    QCOMPARE(size.MinW, 6000.0);
    QCOMPARE(size.MinH, 4000.0);
}

void tst_PaneLayout::blockPlacesForWorkingSizeThenRefits()
{
    QWidget box;
    QLabel overlay(&box);
    auto *grid = new QWidget(&box);
    // Narrower than the block's minimum width of 6000 but higher than its minimum height of 3000,
    // so the working width comes from the minimum and the working height from the box.
    TwipsGeometry::of(&box)->Move(0, 0, 4500, 6000);

    QStringList steps;
    PaneLayoutBlock block;
    block.minimumSize = [&] {
        steps << QStringLiteral("minimum");
        return QSizeF(6000, 3000);
    };
    block.place = [&](const PaneLayoutSize &size) {
        steps << QStringLiteral("place %1x%2").arg(size.W).arg(size.H);
        // A control at the right edge of the working size, 120 twips in.
        TwipsGeometry::of(grid)->Move(120, 120, size.W - 240, size.H - 240);
    };
    block.refit = [&] { steps << QStringLiteral("refit"); };

    const PaneLayoutSize size = picWindow_Resize(&box, &overlay, &block, 375);

    // The list proves both order and count: the minimum is asked once before the placing that
    // depends on it, and the refit runs once, after the controls have their new places.
    QCOMPARE(steps, (QStringList{QStringLiteral("minimum"), QStringLiteral("place 6000x6000"), QStringLiteral("refit")}));
    QCOMPARE(size.W, 6000.0);
    // 6000 - 240 = 5760 each way. The grid's right edge at 5880 lies beyond the box's 4500,
    // because controls are placed for the working size and not squeezed into a smaller box.
    QCOMPARE(describe(rectOf(grid)), describe(TwipsRect{120, 120, 5760, 5760}));
}

// Covers two kinds of failure in one pass: a move that is refused, after which the block
// continues, and an exception, which ends the block but not the frame's remaining work.
void tst_PaneLayout::failingPlacementStillRefitsAndFitsOverlay()
{
    QWidget box;
    QLabel overlay(&box);
    TwipsGeometry::of(&overlay)->setRect({0, 0, 555, 195});
    auto *control = new QWidget(&box);
    TwipsGeometry::of(control)->setRect({60, 60, 900, 300});
    TwipsGeometry::of(&box)->Move(0, 0, 3000, 2000);

    bool refitted = false;
    bool afterRefusedMove = false;
    PaneLayoutBlock block;
    // With no minimum the working width is the box's own 3000, so the move below asks for 3000 -
    // 9000 = -6000.
    block.minimumSize = [] { return QSizeF(0, 0); };
    block.place = [&](const PaneLayoutSize &size) {
        // A width that comes out negative is refused and the block goes on.
        TwipsGeometry::of(control)->Move(60, 60, size.W - 9000);
        // Reached only if the refused move returns normally instead of throwing.
        afterRefusedMove = true;
        // Nothing in this test catches the exception, so picWindow_Resize has to contain it;
        // otherwise the checks after the call would not run.
        throw std::runtime_error("a later statement of the block fails");
    };
    block.refit = [&] { refitted = true; };

    picWindow_Resize(&box, &overlay, &block, 375);

    QVERIFY(afterRefusedMove);
    QVERIFY(refitted);
    // The refused move leaves the whole rectangle as it was, not just the width.
    QCOMPARE(describe(rectOf(control)), describe(TwipsRect{60, 60, 900, 300}));
    QCOMPARE(describe(rectOf(&overlay)), describe(TwipsRect{0, 0, 1024 * 15, 768 * 15 - 375}));
}

void tst_PaneLayout::overlayCoversScreenAfterFirstPassAndIsKeptAfter()
{
    QWidget box;
    QLabel overlay(&box);
    TwipsGeometry::of(&overlay)->setRect({0, 0, 555, 195});
    // None of the block's steps is set, so this also checks that the frame copes with a block that
    // has nothing to call.
    PaneLayoutBlock block;

    TwipsGeometry::of(&box)->Move(0, 0, 12000, 8000);
    picWindow_Resize(&box, &overlay, &block, 375);
    // 1024 * 15 = 15360 wide, and 768 * 15 - 375 = 11145 high: the last argument of
    // picWindow_Resize is taken off the screen's height.
    const TwipsRect screenSized{0, 0, 15360, 11145};
    QCOMPARE(describe(rectOf(&overlay)), describe(screenSized));

    // Smaller and equal boxes leave it alone, also when it was moved in between.
    TwipsGeometry::of(&overlay)->Move(30, 30);
    TwipsGeometry::of(&box)->Move(0, 0, 6000, 4000);
    picWindow_Resize(&box, &overlay, &block, 375);
    // The offset of 30 is the telling part: fitting the overlay a second time would have put it
    // back at 0, 0.
    QCOMPARE(describe(rectOf(&overlay)), describe(TwipsRect{30, 30, 15360, 11145}));
}

void tst_PaneLayout::boxWithoutBlockOnlyFitsOverlay()
{
    QWidget box;
    QLabel overlay(&box);
    TwipsGeometry::of(&overlay)->setRect({0, 0, 555, 195});
    TwipsGeometry::of(&box)->Move(0, 0, 9000, 6000);

    const PaneLayoutSize size = picWindow_Resize(&box, &overlay, nullptr, 375);

    // Without a block there is no minimum to ask for and no working size, so the width returned is
    // 0 although the box is 9000 wide.
    QCOMPARE(size.W, 0.0);
    QCOMPARE(describe(rectOf(&overlay)), describe(TwipsRect{0, 0, 15360, 11145}));
}

// ---- Title strip ----

void tst_PaneLayout::titleStripPlacesControlsForWidth_data()
{
    QTest::addColumn<double>("stripWidth");
    QTest::addColumn<double>("helpLeft");
    QTest::addColumn<double>("selectOtherLeft");
    QTest::addColumn<double>("titleLeft");
    QTest::addColumn<double>("titleWidth");
    // Worked from the right: 5445 - 495 = 4950 for help, 4950 - 1275 = 3675 for select-other, and
    // 3675 - 120 - 555 = 3000 for the title's width.
    QTest::newRow("at its minimum") << 5445.0 << 4950.0 << 3675.0 << 555.0 << 3000.0;
    // Below 5445 the strip is laid out as if it were 5445 wide, so the numbers equal those of the
    // row above.
    QTest::newRow("narrower than its minimum") << 4000.0 << 4950.0 << 3675.0 << 555.0 << 3000.0;
    QTest::newRow("wide") << 12000.0 << 11505.0 << 10230.0 << 555.0 << 9555.0;
}

void tst_PaneLayout::titleStripPlacesControlsForWidth()
{
    QFETCH(double, stripWidth);
    QFETCH(double, helpLeft);
    QFETCH(double, selectOtherLeft);
    QFETCH(double, titleLeft);
    QFETCH(double, titleWidth);

    // The braces matter: with parentheses this line would declare a function instead of a strip.
    TitleStrip strip{PLFormResource()};
    TwipsGeometry::of(&strip)->Move(0, 0, stripWidth, TitleStrip::DesignHeight);
    // Called by hand because the strip is never shown, and Qt holds back resize events until a
    // widget is shown.
    strip.picToolbar_Resize();

    QCOMPARE(rectOf(strip.plcTB(1)).left, helpLeft);
    QCOMPARE(rectOf(strip.plcTB(0)).left, selectOtherLeft);
    QCOMPARE(rectOf(strip.imgTB(0)).left, 60.0);
    QCOMPARE(rectOf(strip.lblTB(1)).left, titleLeft);
    QCOMPARE(rectOf(strip.lblTB(1)).width, titleWidth);
    // The title always ends 120 before the select-other button, shown or not.
    QCOMPARE(rectOf(strip.lblTB(1)).right(), selectOtherLeft - 120);
}

void tst_PaneLayout::titleFollowsShownKindCaption()
{
    TitleStrip strip{PLFormResource()};
    TwipsGeometry::of(&strip)->Move(0, 0, 5445, TitleStrip::DesignHeight);
    strip.setKindCaption(QStringLiteral("Payee Details:"));   // 14 characters: 1470 twips
    // In a strip that is not on screen this only clears the label's hidden state; isVisible()
    // stays false until the strip itself is shown.
    strip.lblTB(0)->setVisible(true);
    strip.picToolbar_Resize();

    QCOMPARE(describe(rectOf(strip.lblTB(0))), describe(TwipsRect{555, 105, 1470, 240}));
    QCOMPARE(rectOf(strip.lblTB(1)).left, 555.0 + 1470 + 30);
    // The caption and its gap of 30 come off the 3000 available: 3000 - 30 - 1470 = 1500. The
    // title still ends at 2055 + 1500 = 3555, 120 before select-other.
    QCOMPARE(rectOf(strip.lblTB(1)).width, 2970.0 - 1470);
}

void tst_PaneLayout::titleKeepsPlaceWhenKindCaptionLeavesNoRoom()
{
    TitleStrip strip{PLFormResource()};
    TwipsGeometry::of(&strip)->Move(0, 0, 5445, TitleStrip::DesignHeight);
    // This first pass gives the title the place that the second one has to keep.
    strip.picToolbar_Resize();
    const TwipsRect before = rectOf(strip.lblTB(1));

    // The title would start at 555 + 4200 + 30 = 4785, past its right limit of 3555, which leaves
    // a negative width.
    strip.setKindCaption(QString(40, QLatin1Char('K')));   // 4200 twips, wider than the room
    strip.lblTB(0)->setVisible(true);
    strip.picToolbar_Resize();

    QCOMPARE(describe(rectOf(strip.lblTB(1))), describe(before));
}

void tst_PaneLayout::controlsCentredOnDesignHeight()
{
    TitleStrip strip{PLFormResource()};
    TwipsGeometry::of(&strip)->Move(0, 0, 9000, TitleStrip::DesignHeight);
    strip.picToolbar_Resize();

    // The tops depend on the height alone: lblTB(0) is also at 105 in
    // titleFollowsShownKindCaption, where the strip is 5445 wide.
    QCOMPARE(rectOf(strip.plcTB(1)).top, 0.0);
    QCOMPARE(rectOf(strip.plcTB(0)).top, 0.0);
    QCOMPARE(rectOf(strip.imgTB(0)).top, 0.0);
    QCOMPARE(rectOf(strip.lblTB(1)).top, 30.0);
    QCOMPARE(rectOf(strip.lblTB(0)).top, 105.0);
}

void tst_PaneLayout::titleShowsFullTextAgainWhenWidened()
{
    TitleStrip strip{PLFormResource()};
    const QString title = QString(40, QLatin1Char('T'));   // 4200 twips: wider than 3000
    TwipsGeometry::of(&strip)->Move(0, 0, 5445, TitleStrip::DesignHeight);
    strip.picToolbar_Resize();
    // Needs the layout pass before it, since the text is shortened to the width the label has at
    // this moment, here 3000.
    SetLabelText(strip.lblTB(1), title, true, 0, false, true);
    QVERIFY2(strip.lblTB(1)->text().endsWith(QStringLiteral("...")), qPrintable(strip.lblTB(1)->text()));

    // The title's room grows to 9000 - 495 - 1275 - 120 - 555 = 6555, enough for the 4200 of the
    // full text.
    TwipsGeometry::of(&strip)->Move(0, 0, 9000, TitleStrip::DesignHeight);
    strip.picToolbar_Resize();

    QCOMPARE(strip.lblTB(1)->text(), title);
    // The label's tag holds the uncut title while the label shows the shortened one; the full text
    // can be restored only from there.
    QCOMPARE(LabelTag(strip.lblTB(1)), title);
}

void tst_PaneLayout::coverLabelGrowsButNeverShrinks()
{
    TitleStrip strip{PLFormResource()};
    TwipsGeometry::of(&strip)->Move(0, 0, 9000, TitleStrip::DesignHeight);
    strip.picToolbar_Resize();
    QCOMPARE(describe(rectOf(strip.lblTB(2))), describe(TwipsRect{0, 0, 9000, 375}));

    // The label keeps its 9000 and now reaches past the strip's right edge, which still covers the
    // whole strip.
    TwipsGeometry::of(&strip)->Move(0, 0, 6000, TitleStrip::DesignHeight);
    strip.picToolbar_Resize();
    QCOMPARE(describe(rectOf(strip.lblTB(2))), describe(TwipsRect{0, 0, 9000, 375}));
}

QTEST_MAIN(tst_PaneLayout)
#include "tst_panelayout.moc"
