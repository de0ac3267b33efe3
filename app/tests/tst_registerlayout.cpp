// The register pane's window layout: where the view button, grid, balance strip, side panel, edit
// panel, activity buttons, edit frame and fields go for the working size, in forms and in-grid
// entry, and what the layout refits afterwards. Sizes the layout only reads are set to the
// window's designed sizes, so that every expected position is a plain number of twips.
#include "registerfixture.h"

#include "shell/panelayout.h"

#include "ui/picklist.h"
#include "ui/twips.h"
#include "ui/twipsgeometry.h"

#include <QFrame>
#include <QLineEdit>
#include <QTest>
#include <stdexcept>

using namespace RegisterFile;

namespace {

// The grid's least height in the fixture: its 18-pixel heading row and three rows of three lines
// (64 pixels each: two transactions and the blank row of a new one) inside its frame, 212 pixels.
constexpr double kLeastGrid = 3180;

TwipsRect at(QWidget *w)
{
    return TwipsGeometry::of(w)->rect();
}

// A control the edit area may not have yet; nullptr then.
template <class Get>
QWidget *optional(Get &&get)
{
    try {
        return get();
    } catch (const std::out_of_range &) {
        return nullptr;
    }
}

}  // namespace

class tst_RegisterLayout : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { Twips::setPerPixelForTests(15, 15); }
    void cleanupTestCase() { Twips::resetPerPixel(); }
    void init();
    void cleanup() { m_file.tearDown(); }

    void minimumSizeFollowsSidePanelAndTallestEditPanel();
    void placesColumnStripAndSidePanelForBothEntryModes_data();
    void placesColumnStripAndSidePanelForBothEntryModes();
    void gridGivesWayToTallerEditPanel();
    void activityButtonsSpanEditPanelToThePixel_data();
    void activityButtonsSpanEditPanelToThePixel();
    void frameSitsUnderActivityButtonsOnlyForFundAccount();
    void frameKeepsPlaceWithoutCurrentAccount();
    void fieldsFormTwoColumnsEndingAtFrameEdge();
    void inGridModeLeavesEditPanelWhereItWas();
    void editCellsReplacedOnlyDuringInGridEdit();
    void editPanelHeightChangeLaysPaneOutAgain();

private:
    // Lays the pane out in a box of width by height twips.
    void layOut(double width, double height)
    {
        TwipsGeometry::of(m_file.box.get())->Move(0, 0, width, height);
        picWindow_Resize(m_file.box.get(), nullptr, m_file.pane->layoutBlock(), 0);
    }
    RegisterPane &pane() { return *m_file.pane; }

    RegisterFixture m_file;
};

void tst_RegisterLayout::init()
{
    m_file.setUp();
    RegisterPane &p = pane();
    p.OpenAccountRegister(Checking);
    // The designed sizes of the controls the layout reads.
    TwipsGeometry::of(p.plcAR(0))->setHeight(315);
    TwipsGeometry::of(p.lblAR(0))->setHeight(315);
    for (int i : {1, 3})
        TwipsGeometry::of(p.lblAR(i))->Move(0, 0, 1395, 195);
    for (int i : {2, 4})
        TwipsGeometry::of(p.lblAR(i))->Move(0, 0, 1695, 195);
    TwipsGeometry::of(p.lblAR(6))->Move(0, 0, 1815, 2895);
    for (int i = 0; i <= 4; ++i)
        TwipsGeometry::of(p.cmdAR(i))->Move(0, 0, 1575, 315);
    for (int i = 0; i < p.activityButtonCount(); ++i)
        TwipsGeometry::of(p.plcARActivity(i))->setHeight(315);
    TwipsGeometry::of(p.lblAR(5))->setHeight(2415);
    TwipsGeometry::of(p.lblARTE(2))->Move(0, 0, 1155, 195);
    if (QWidget *number = optional([&p] { return p.lblARTE(11); }))
        TwipsGeometry::of(number)->setWidth(855);
    p.sngMaxEditAreaHeight = 2415;
    ShowTransactionEditArea = true;
    RegisterEditState = 0;
}

void tst_RegisterLayout::minimumSizeFollowsSidePanelAndTallestEditPanel()
{
    const PaneLayoutSize size = picWindow_Resize(m_file.box.get(), nullptr, pane().layoutBlock(), 0);
    // The design's 8295 leaves the grid 6000 wide; the fixture's columns (in its text widths, with
    // the grid's frame and scroll bar, the payee column holding "Creditor/Category/Memo") need
    // 9246, so the pane is 3246 wider.
    QCOMPARE(size.MinW, 11541.0);
    // The grid's least height is its heading row, two whole transactions and the row of a new one,
    // more than the design's 720.
    QCOMPARE(pane().LeastRegisterGridHeight(), kLeastGrid);
    QCOMPARE(size.MinH, 4245.0 - 720.0 + kLeastGrid);
    ShowTransactionEditArea = false;
    QCOMPARE(picWindow_Resize(m_file.box.get(), nullptr, pane().layoutBlock(), 0).MinH, 4245.0 - 720.0 + kLeastGrid);
    // Rows of one line (22 pixels) need less: 86 pixels in all.
    AppearanceType = 0;
    pane().ApplyRegisterAppearance(2);
    QCOMPARE(picWindow_Resize(m_file.box.get(), nullptr, pane().layoutBlock(), 0).MinH, 4245.0 - 720.0 + 1290.0);
}

void tst_RegisterLayout::placesColumnStripAndSidePanelForBothEntryModes_data()
{
    QTest::addColumn<bool>("forms");
    QTest::addColumn<double>("boxWidth");
    QTest::addColumn<double>("boxHeight");
    QTest::addColumn<double>("columnWidth");
    QTest::addColumn<double>("gridHeight");

    // Below the minimum the pane is laid out at 11541 by 6705 and clipped.
    QTest::newRow("forms, below minimum") << true << 6000.0 << 3000.0 << 9246.0 << kLeastGrid;
    QTest::newRow("in-grid, below minimum") << false << 6000.0 << 3000.0 << 9246.0 << kLeastGrid + 2535.0;
    QTest::newRow("forms, large") << true << 12000.0 << 7000.0 << 9705.0 << 3475.0;
    QTest::newRow("in-grid, large") << false << 12000.0 << 7000.0 << 9705.0 << 6010.0;
    QTest::newRow("forms, wide and low") << true << 15000.0 << 4000.0 << 12705.0 << kLeastGrid;
}

void tst_RegisterLayout::placesColumnStripAndSidePanelForBothEntryModes()
{
    QFETCH(bool, forms);
    QFETCH(double, boxWidth);
    QFETCH(double, boxHeight);
    QFETCH(double, columnWidth);
    QFETCH(double, gridHeight);
    ShowTransactionEditArea = forms;
    layOut(boxWidth, boxHeight);
    RegisterPane &p = pane();

    QCOMPARE(at(p.plcAR(0)), (TwipsRect{120, 120, columnWidth, 315}));
    QCOMPARE(at(p.msgAR(0)), (TwipsRect{120, 435, columnWidth, gridHeight}));
    const double stripTop = 435 + gridHeight;
    QCOMPARE(at(p.lblAR(0)), (TwipsRect{120, stripTop, columnWidth, 315}));
    QCOMPARE(at(p.lblAR(1)), (TwipsRect{180, stripTop + 60, 1395, 195}));
    QCOMPARE(at(p.lblAR(2)), (TwipsRect{1635, stripTop + 60, 1695, 195}));
    // The ending balance ends 60 inside the strip's right edge, its caption 60 before it.
    const double endingLeft = 120 + columnWidth - 1695 - 60;
    QCOMPARE(at(p.lblAR(4)), (TwipsRect{endingLeft, stripTop + 60, 1695, 195}));
    QCOMPARE(at(p.lblAR(3)), (TwipsRect{endingLeft - 60 - 1395, stripTop + 60, 1395, 195}));
    QCOMPARE(at(p.shpAR(0)), (TwipsRect{180, stripTop + 315, columnWidth, 60}));
    QCOMPARE(at(p.shpAR(1)), (TwipsRect{120 + columnWidth, 180, 60, gridHeight + 630}));
    // The side panel ends 120 inside the right edge of the working width.
    const double panelLeft = 120 + columnWidth + 240;
    QCOMPARE(at(p.lblAR(6)), (TwipsRect{panelLeft, 120, 1815, 2895}));
    for (int i = 0; i <= 4; ++i)
        QCOMPARE(at(p.cmdAR(i)).left, panelLeft + 120);
    QCOMPARE(at(p.shpAR(4)), (TwipsRect{panelLeft + 60, 3015, 1815, 60}));
    QCOMPARE(at(p.shpAR(5)), (TwipsRect{panelLeft + 1815, 180, 60, 2895}));
    if (forms) {
        QCOMPARE(at(p.lblAR(5)), (TwipsRect{120, stripTop + 435, columnWidth, 2415}));
        QCOMPARE(at(p.shpAR(2)), (TwipsRect{180, stripTop + 435 + 2415, columnWidth, 60}));
        QCOMPARE(at(p.shpAR(3)), (TwipsRect{120 + columnWidth, stripTop + 495, 60, 2415}));
    }
}

void tst_RegisterLayout::gridGivesWayToTallerEditPanel()
{
    // At the minimum height the grid takes what the current edit panel leaves of the tallest.
    TwipsGeometry::of(pane().lblAR(5))->setHeight(2100);
    layOut(9000, 4245 - 720 + kLeastGrid);
    QCOMPARE(at(pane().msgAR(0)).height, kLeastGrid + 315.0);
    ShowTransactionEditArea = false;
    layOut(9000, 4245 - 720 + kLeastGrid);
    QCOMPARE(at(pane().msgAR(0)).height, kLeastGrid + 315.0 + 2100.0 + 120.0);
}

void tst_RegisterLayout::activityButtonsSpanEditPanelToThePixel_data()
{
    QTest::addColumn<double>("boxWidth");
    QTest::addColumn<double>("firstWidth");
    QTest::addColumn<double>("lastWidth");
    // Panels of 620, 647 and 648 pixels shared by five buttons.
    QTest::newRow("even") << 11595.0 << 1860.0 << 1860.0;
    QTest::newRow("remainder wider") << 12000.0 << 1935.0 << 1965.0;
    QTest::newRow("remainder narrower") << 12015.0 << 1950.0 << 1920.0;
}

void tst_RegisterLayout::activityButtonsSpanEditPanelToThePixel()
{
    QFETCH(double, boxWidth);
    QFETCH(double, firstWidth);
    QFETCH(double, lastWidth);
    layOut(boxWidth, 6000);
    RegisterPane &p = pane();
    const int N = p.activityButtonCount();
    QCOMPARE(N, 5);
    const TwipsRect panel = at(p.lblAR(5));
    for (int i = 0; i < N; ++i) {
        const TwipsRect button = at(p.plcARActivity(i));
        QCOMPARE(button.top, panel.top);
        QCOMPARE(button.left, panel.left + i * firstWidth);
        QCOMPARE(button.width, i == N - 1 ? lastWidth : firstWidth);
    }
    QCOMPARE(at(p.plcARActivity(N - 1)).right(), panel.right());
}

void tst_RegisterLayout::frameSitsUnderActivityButtonsOnlyForFundAccount()
{
    layOut(12000, 7000);
    TwipsRect panel = at(pane().lblAR(5));
    QCOMPARE(at(pane().fraAR(0)),
             (TwipsRect{panel.left + 60, panel.top + 375, panel.width - 120, panel.height - 435}));

    pane().OpenAccountRegister(Brokerage);
    layOut(12000, 7000);
    panel = at(pane().lblAR(5));
    QCOMPARE(at(pane().fraAR(0)),
             (TwipsRect{panel.left + 60, panel.top + 60, panel.width - 120, panel.height - 120}));
}

void tst_RegisterLayout::frameKeepsPlaceWithoutCurrentAccount()
{
    layOut(12000, 7000);
    const TwipsRect frame = at(pane().fraAR(0));
    SetCurrentAccount(0, false);
    layOut(14000, 8000);
    QCOMPARE(at(pane().fraAR(0)), frame);
    // The panel itself still follows the box.
    QCOMPARE(at(pane().lblAR(5)).width, 11705.0);
}

void tst_RegisterLayout::fieldsFormTwoColumnsEndingAtFrameEdge()
{
    layOut(12000, 7000);
    RegisterPane &p = pane();
    const double frameWidth = at(p.fraAR(0)).width;
    const double U = (frameWidth - 1155 - 60 - 855) / 3;
    const TwipsRect investment = at(p.cboARTE(0));
    QCOMPARE(investment.left, 1155.0);
    QCOMPARE(investment.width, 2 * U);
    for (int i : {1, 2, 3})
        QCOMPARE(at(p.cboARTE(i)).left, investment.left);
    // The right fields end at the frame's right edge.
    const TwipsRect number = at(p.cboARTE(10));
    QCOMPARE(number.right(), frameWidth);
    QCOMPARE(number.width, U - 60);
    QCOMPARE(at(p.cboARTE(11)), (TwipsRect{number.left, at(p.cboARTE(11)).top, number.width, number.height}));
    // Category and sub-category meet and end with the investment list, to the pixel; the
    // classification lists pair up the same way.
    for (auto [item, sub] : {std::pair{4, 5}, std::pair{6, 7}, std::pair{8, 9}}) {
        const QRect left = p.cboARTE(item)->geometry();
        const QRect right = p.cboARTE(sub)->geometry();
        QCOMPARE(left.right() + 1, right.left());
        QCOMPARE(right.right(), p.cboARTE(0)->geometry().right());
    }
    QCOMPARE(at(p.txtARTE(0)).width, investment.width / 2);
}

void tst_RegisterLayout::inGridModeLeavesEditPanelWhereItWas()
{
    layOut(12000, 7000);
    const TwipsRect panel = at(pane().lblAR(5));
    const TwipsRect frame = at(pane().fraAR(0));
    const TwipsRect activity = at(pane().plcARActivity(2));
    ShowTransactionEditArea = false;
    layOut(14000, 9000);
    QCOMPARE(at(pane().lblAR(5)), panel);
    QCOMPARE(at(pane().fraAR(0)), frame);
    QCOMPARE(at(pane().plcARActivity(2)), activity);
    // The balance strip drops to 240 above the bottom edge.
    QCOMPARE(at(pane().lblAR(0)).bottom(), 9000.0 - 240.0);
}

void tst_RegisterLayout::editCellsReplacedOnlyDuringInGridEdit()
{
    int placed = 0;
    pane().placeTransactionEditCells = [&placed] { ++placed; };
    const struct {
        bool forms;
        qint32 editState;
        int expected;
    } cases[] = {{false, 1, 1}, {false, 0, 0}, {true, 1, 0}};
    for (const auto &c : cases) {
        placed = 0;
        ShowTransactionEditArea = c.forms;
        RegisterEditState = c.editState;
        layOut(12000, 7000);
        QCOMPARE(placed, c.expected);
    }
    RegisterEditState = 0;
}

void tst_RegisterLayout::editPanelHeightChangeLaysPaneOutAgain()
{
    // cmdAR(5)'s click lays the pane out at its present size.
    pane().layoutPane = [this] { picWindow_Resize(m_file.box.get(), nullptr, pane().layoutBlock(), 0); };
    layOut(12000, 7000);
    const double gridHeight = at(pane().msgAR(0)).height;
    TwipsGeometry::of(pane().lblAR(5))->setHeight(2100);
    pane().cmdAR(5)->click();
    QCOMPARE(at(pane().msgAR(0)).height, gridHeight + 315);
}

QTEST_MAIN(tst_RegisterLayout)
#include "tst_registerlayout.moc"
