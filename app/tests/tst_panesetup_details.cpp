// The five detail panes as the main window's load leaves them: the engine's length limits on
// their text boxes and the columns of their grids, with the investment grid's samples following
// the screen's height.
#include "tst_frmmain_fixture.h"
#include "testpictures.h"

#include "views/detailpanes.h"

#include "ui/grid.h"
#include "ui/textlimit.h"

#include <QLineEdit>
#include <QPlainTextEdit>

// Drives a real main window through Form_Load and reads the finished detail panes back, so the
// checks cover the load as a whole and not a pane on its own. The screen size is state shared by
// the whole program, and init() sets it back along with the environment before a test starts. A
// test that needs another screen must set it before loaded(), because the grid widths are settled
// during the load.
class tst_PaneSetupDetails : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { m_env.setUp(); }
    void cleanupTestCase()
    {
        // init() repairs the size only ahead of a test, so a run that ends on
        // investmentGridFollowsScreenHeight would otherwise still have the row's own size here.
        ScreenSize::setForTests(QSize(FrmMainEnvironment::ScreenWidth, FrmMainEnvironment::ScreenHeight));
        m_env.tearDown();
    }
    // QtTest calls init() before each data row as well as before each plain test, so a height set
    // for one row does not reach the next.
    void init()
    {
        m_env.reset();
        ScreenSize::setForTests(QSize(FrmMainEnvironment::ScreenWidth, FrmMainEnvironment::ScreenHeight));
    }

    void textBoxesTakeEngineLimits();
    void investmentGridFollowsScreenHeight_data();
    void investmentGridFollowsScreenHeight();
    void transactionGridsHaveTitlesAlignmentsAndWidths();

private:
    std::unique_ptr<frmMain> loaded()
    {
        auto window = std::make_unique<frmMain>();
        window->Form_Load();
        return window;
    }
    // The cast gives null for a missing pane or one of another class, so a caller has to check the
    // result before using it.
    static DetailPane *detail(const frmMain &window, qint32 n) { return dynamic_cast<DetailPane *>(window.pane(n)); }

    FrmMainEnvironment m_env;
};

void tst_PaneSetupDetails::textBoxesTakeEngineLimits()
{
    auto window = loaded();
    // Each entry names a pane, the index of a text box in it and the limit expected there. Box 0
    // of the item details must report 16, while box 3 of the same pane must report 0.
    const struct {
        qint32 window;
        int box;
        int limit;   // 0: no limit of its own
    } boxes[] = {{wtAccountItemDetails, 0, 16}, {wtAccountItemDetails, 3, 0}, {wtPayeeDetails, 0, 0},
                 {wtPayeeDetails, 4, 0},    {wtPayeeDetails, 7, 0}};
    for (const auto &b : boxes) {
        DetailPane *pane = detail(*window, b.window);
        QVERIFY(pane);
        QCOMPARE(TextLimit::of(pane->txt(b.box)), b.limit);
    }
    // The payee's address and memo are several-line boxes, which have no limit at all.
    for (int box : {2, 8})
        QVERIFY(qobject_cast<QPlainTextEdit *>(detail(*window, wtPayeeDetails)->textBox(box)));
    // Boxes the step leaves alone keep the form's limit.
    QCOMPARE(TextLimit::of(detail(*window, wtAccountItemDetails)->txt(1)), 255);
    savePicture(window->picWindow(wtAccountDetails), QSize(700, 480), "pane_accountdetails.png");
    savePicture(window->picWindow(wtAccountItemDetails), QSize(700, 480), "pane_investmentdetails.png");
}

void tst_PaneSetupDetails::investmentGridFollowsScreenHeight_data()
{
    QTest::addColumn<int>("screenHeight");
    QTest::addColumn<QList<double>>("widths");   // columns 0, 2, 3, 4, 5 in characters of 105 twips
    // The numbers are characters, not twips: 31 stands for 31 * 105 = 3255 twips in column 2. The
    // two rows sit on either side of the change of layout, and the height at which it happens is
    // not pinned here.
    QTest::newRow("800 by 600: wide") << 600 << QList<double>{12, 31, 11, 11, 13};
    QTest::newRow("640 by 480: narrow") << 480 << QList<double>{9, 5, 6, 9, 10};
}

void tst_PaneSetupDetails::investmentGridFollowsScreenHeight()
{
    QFETCH(int, screenHeight);
    QFETCH(QList<double>, widths);
    // Has to come before loaded(). The width stays at 800 in both rows, so the height alone
    // accounts for the different column widths.
    ScreenSize::setForTests(QSize(800, screenHeight));
    auto window = loaded();
    DetailPane *pane = detail(*window, wtAccountItemDetails);
    QVERIFY(pane);
    Grid *header = pane->msg(0);
    Grid *body = pane->msg(1);
    // Pairs widths[i] with a grid column: i = 1 means column 2, so the wide row expects 3255 twips
    // there. Column 1 has no expected width and is left out.
    const int measured[] = {0, 2, 3, 4, 5};
    for (int i = 0; i < 5; ++i) {
        QCOMPARE(body->ColWidth(measured[i]), widths[i] * 105);
        // The titles stand in a grid of their own above the body, so a width that differs between
        // the two would shift the titles off their columns.
        QCOMPARE(header->ColWidth(measured[i]), body->ColWidth(measured[i]));
    }
    // Six titled columns, 0 to 5, and two more that are kept in the grid with a width of zero so
    // that they don't show.
    QCOMPARE(body->Cols(), 8);
    for (int c : {6, 7}) {
        QCOMPARE(body->ColWidth(c), 0.0);
        QCOMPARE(header->ColWidth(c), 0.0);
    }
    const QStringList titles{"Date", "Account", "Activity", "Qty", "Price", "Amount"};
    for (int c = 0; c < titles.size(); ++c) {
        QCOMPARE(header->TextMatrix(0, c), titles[c]);
        // Text columns 0 to 2 go left and the figures in 3 to 5 go right. Headings sit at the
        // bottom of their row, while body cells are centred vertically.
        QCOMPARE(header->FixedAlignment(c), c < 3 ? int(FlexAlign::LeftBottom) : int(FlexAlign::RightBottom));
        QCOMPARE(body->ColAlignment(c), c < 3 ? int(FlexAlign::LeftCenter) : int(FlexAlign::RightCenter));
    }
}

// Checks one shared column layout in three panes; they differ in the title of the wide column, in
// the number of hidden columns and in where the grid pair starts.
void tst_PaneSetupDetails::transactionGridsHaveTitlesAlignmentsAndWidths()
{
    auto window = loaded();
    // The body always follows its header, so header 1 means body 2. The category and
    // classification panes start at 1 because their grid 0 is a separate list.
    const struct {
        qint32 window;
        int header;
        const char *fill;
        int cols;
    } pairs[] = {{wtPayeeDetails, 0, "Category", 5},
                 {wtCategoryDetails, 1, "Payee", 6},
                 {wtClassificationDetails, 1, "Payee", 6}};
    for (const auto &p : pairs) {
        DetailPane *pane = detail(*window, p.window);
        QVERIFY(pane);
        Grid *header = pane->msg(p.header);
        Grid *body = pane->msg(p.header + 1);
        const QStringList titles{"Number", "Date", QString::fromLatin1(p.fill), "Amount"};
        // A width of -1 marks the column without a fixed expectation; there the header is just
        // compared with the body. The others come to 945, 1260 and 1365 twips.
        const double widths[] = {9 * 105, 12 * 105, -1, 13 * 105};
        QCOMPARE(body->Cols(), p.cols);
        for (int c = 0; c < 4; ++c) {
            QCOMPARE(header->TextMatrix(0, c), titles[c]);
            QCOMPARE(header->FixedAlignment(c), c < 3 ? int(FlexAlign::LeftBottom) : int(FlexAlign::RightBottom));
            QCOMPARE(body->ColAlignment(c), c < 3 ? int(FlexAlign::LeftCenter) : int(FlexAlign::RightCenter));
            if (widths[c] >= 0)
                QCOMPARE(body->ColWidth(c), widths[c]);
            QCOMPARE(header->ColWidth(c), body->ColWidth(c));
        }
        // Columns from 4 on are hidden: column 4 alone with 5 columns, columns 4 and 5 with 6.
        for (int c = 4; c < p.cols; ++c) {
            QCOMPARE(body->ColWidth(c), 0.0);
            QCOMPARE(header->ColWidth(c), 0.0);
        }
        QCOMPARE(body->BackColorSel(), QColor(210, 230, 240));
        // Header index 1 doubles as the sign that grid 0 is a list, whose last column must be
        // hidden too.
        if (p.header == 1) {
            Grid *list = pane->msg(0);
            QCOMPARE(list->ColAlignment(0), int(FlexAlign::LeftCenter));
            QCOMPARE(list->ColWidth(list->Cols() - 1), 0.0);
            QCOMPARE(list->BackColorSel(), QColor(210, 230, 240));
        }
    }
    savePicture(window->picWindow(wtPayeeDetails), QSize(700, 480), "pane_payeedetails.png");
    savePicture(window->picWindow(wtCategoryDetails), QSize(700, 480), "pane_categorydetails.png");
    savePicture(window->picWindow(wtClassificationDetails), QSize(700, 480), "pane_classificationdetails.png");
}

QTEST_MAIN(tst_PaneSetupDetails)
#include "tst_panesetup_details.moc"
