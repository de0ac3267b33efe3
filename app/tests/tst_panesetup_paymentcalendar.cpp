// The payment calendar pane as the main window's load leaves it: today's month and year, the
// month calendar spread over its grid, the saved view (repaired when invalid) and the due list
// and balance forecast grid pairs with their titles, alignments and measured widths.
#include "tst_frmmain_fixture.h"
#include "testpictures.h"

#include "views/panesetup.h"
#include "views/paymentcalendarpane.h"

#include "ui/clock.h"
#include "ui/grid.h"

#include <QComboBox>
#include <QLineEdit>
#include <QSpinBox>

// Loads a main window and reads the calendar pane's controls, its grids and the global view type.
// Today's date comes from Clock, which is shared by the whole program, so a test that fixes it
// must do so before loaded(), and init() returns it to normal before the next one. Grids come in
// pairs, with a heading grid at 0 or 2 and its body at the next index, while grid 4 is the month.
class tst_PaneSetupPaymentCalendar : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { m_env.setUp(); }
    void cleanupTestCase()
    {
        // A test that fixes the clock doesn't set it back itself, so a run that ends on such a
        // test relies on this line.
        Clock::reset();
        m_env.tearDown();
    }
    void init()
    {
        m_env.reset();
        Clock::reset();
    }

    void lastDayOfYearShowsDecemberOfThisYear();
    void viewTypeIsKeptOrRepaired_data();
    void viewTypeIsKeptOrRepaired();
    void monthGridHasSevenDaysAndSixWeeksFillingIt();
    void listColumnsHaveTitlesAlignmentsAndMeasuredWidths();
    void titleWiderThanSampleWidensColumn();

private:
    std::unique_ptr<frmMain> loaded()
    {
        auto window = std::make_unique<frmMain>();
        window->Form_Load();
        return window;
    }
    static PaymentCalendarPane *calendar(const frmMain &window)
    {
        return dynamic_cast<PaymentCalendarPane *>(window.pane(wtPaymentCalendar));
    }

    FrmMainEnvironment m_env;
};

void tst_PaneSetupPaymentCalendar::lastDayOfYearShowsDecemberOfThisYear()
{
    // Half a minute before the new year is the date at which a month or year that is off by one
    // shows most clearly: the pane must say December 2026, not January or 2027.
    Clock::setForTests(QDateTime(QDate(2026, 12, 31), QTime(23, 59, 30)));
    auto window = loaded();
    PaymentCalendarPane *pane = calendar(*window);
    QVERIFY(pane);
    QCOMPARE(pane->cboPC(0)->count(), 12);
    QCOMPARE(pane->cboPC(0)->currentText(), QStringLiteral("Dec"));
    // The data behind an entry is the month's number from 1 to 12, not its position in the box,
    // which would be 11 for December.
    QCOMPARE(pane->cboPC(0)->currentData().toInt(), 12);
    QCOMPARE(pane->txtPC(0)->text(), QStringLiteral("2026"));
    // The year is held twice, as text and as the value of the spin box, and the two must agree
    // after the load.
    QCOMPARE(pane->updPC(0)->value(), 2026);
    QCOMPARE(pane->updPC(0)->minimum(), 1900);
    QCOMPARE(pane->updPC(0)->maximum(), 2200);
    QCOMPARE(pane->txtPC(0)->height(), pane->cboPC(0)->height());
    QCOMPARE(pane->updPC(0)->height(), pane->txtPC(0)->height());
}

void tst_PaneSetupPaymentCalendar::viewTypeIsKeptOrRepaired_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<int>("expected");
    QTest::addColumn<QString>("afterLoad");
    QTest::newRow("by payee kept") << "2" << 2 << "2";
    // The first value past the menu and a text that is no number are treated alike: the view
    // becomes 0 and the setting is rewritten.
    QTest::newRow("past the menu") << "3" << 0 << "0";
    QTest::newRow("not a number") << "x" << 0 << "0";
}

void tst_PaneSetupPaymentCalendar::viewTypeIsKeptOrRepaired()
{
    QFETCH(QString, stored);
    QFETCH(int, expected);
    QFETCH(QString, afterLoad);
    SettingsStore::write(QStringLiteral("PaymentCalendarTransactionView"), QStringLiteral("ViewType"), stored);
    auto window = loaded();
    // The view type is read from a global, so this confirms that the calendar pane was really
    // built by the load.
    QVERIFY(calendar(*window));
    QCOMPARE(lngPaymentCalendarViewType, expected);
    QCOMPARE(FrmMainEnvironment::read(QStringLiteral("PaymentCalendarTransactionView"), QStringLiteral("ViewType")),
             afterLoad);
}

void tst_PaneSetupPaymentCalendar::monthGridHasSevenDaysAndSixWeeksFillingIt()
{
    auto window = loaded();
    PaymentCalendarPane *pane = calendar(*window);
    QVERIFY(pane);
    Grid *grid = pane->msgPC(4);
    QCOMPARE(grid->Cols(), 7);
    // One heading row and six weeks. Six are needed when a month of 31 days starts on a Saturday:
    // 6 empty cells and 31 days make 37, more than the 35 cells of five weeks.
    QCOMPARE(grid->Rows(), 7);
    QCOMPARE(grid->FixedRows(), 1);
    const QStringList letters{"S", "M", "T", "W", "T", "F", "S"};
    double widths = 0;
    for (int c = 0; c < 7; ++c) {
        QCOMPARE(grid->TextMatrix(0, c), letters[c]);
        QCOMPARE(grid->FixedAlignment(c), int(FlexAlign::CenterBottom));
        QCOMPARE(grid->ColAlignment(c), int(FlexAlign::LeftTop));
        // The first six columns must be equal. The last is left out because it may take up the
        // twips that don't divide evenly by seven.
        if (c < 6)
            QCOMPARE(grid->ColWidth(c), grid->ColWidth(0));
        widths += grid->ColWidth(c);
    }
    // The frame on both sides is not available to the cells, so it is taken off before the width
    // is turned into twips, the unit of ColWidth.
    const double gridWidth = Twips::fromPixelsX(grid->width() - 2 * grid->frameWidth());
    // Column widths must add up to the inside of the grid to within one pixel, which allows for
    // rounding but not for a visible strip or a scroll bar.
    QVERIFY2(std::abs(widths - gridWidth) <= Twips::perPixelX(), qPrintable(QString::number(widths - gridWidth)));
    double heights = 0;
    for (int r = 0; r < 7; ++r) {
        // Weeks 1 to 5 are equal; the heading row has its own height and the last week may absorb
        // the remainder, just as the last column does.
        if (r >= 1 && r < 6)
            QCOMPARE(grid->RowHeight(r), grid->RowHeight(1));
        heights += grid->RowHeight(r);
    }
    const double gridHeight = Twips::fromPixelsY(grid->height() - 2 * grid->frameWidth());
    QVERIFY2(std::abs(heights - gridHeight) <= Twips::perPixelY(), qPrintable(QString::number(heights - gridHeight)));
    QCOMPARE(grid->RowData(0), -1);
    QCOMPARE(grid->ColData(0), -1);
}

void tst_PaneSetupPaymentCalendar::listColumnsHaveTitlesAlignmentsAndMeasuredWidths()
{
    auto window = loaded();
    PaymentCalendarPane *pane = calendar(*window);
    QVERIFY(pane);
    // Every character measures 105 twips; -1: a fill column the layout sizes.
    struct Column {
        int header;
        int col;
        const char *title;
        int headerAlignment;
        int cellAlignment;
        double width;
    };
    // The header field is the index of the heading grid, and the body is one higher. The first
    // column is 16 * 15 + 105 = 345 twips, and the account column 33 * 105 = 3465.
    const Column columns[] = {
        {0, 0, "", FlexAlign::CenterBottom, FlexAlign::CenterCenter, 16 * 15 + 105},
        {0, 1, "Due", FlexAlign::LeftBottom, FlexAlign::LeftCenter, 12 * 105},
        {0, 2, "Payee", FlexAlign::LeftBottom, FlexAlign::LeftCenter, -1},
        {0, 3, "Account", FlexAlign::LeftBottom, FlexAlign::LeftCenter, 33 * 105},
        {0, 4, "Amount", FlexAlign::RightBottom, FlexAlign::RightCenter, 13 * 105},
        {2, 0, "Account", FlexAlign::LeftBottom, FlexAlign::LeftCenter, -1},
        {2, 1, "", FlexAlign::LeftBottom, FlexAlign::LeftCenter, 4 * 105},
        {2, 2, "Before", FlexAlign::RightBottom, FlexAlign::RightCenter, 14 * 105},
        {2, 3, "After", FlexAlign::RightBottom, FlexAlign::RightCenter, 14 * 105},
    };
    for (const Column &c : columns) {
        Grid *header = pane->msgPC(c.header);
        Grid *body = pane->msgPC(c.header + 1);
        // The entries share one loop, so a failed title check prints where it was: "2/1" is column
        // 1 of heading grid 2.
        const QByteArray where = QByteArray::number(c.header) + "/" + QByteArray::number(c.col);
        QVERIFY2(header->TextMatrix(0, c.col) == QString::fromLatin1(c.title), where);
        QCOMPARE(header->FixedAlignment(c.col), c.headerAlignment);
        QCOMPARE(body->ColAlignment(c.col), c.cellAlignment);
        if (c.width >= 0)
            QCOMPARE(body->ColWidth(c.col), c.width);
        QCOMPARE(header->ColWidth(c.col), body->ColWidth(c.col));
    }
    // One column more than has titles in each body: five and one, then four and one. The loop
    // below finds that last column at width zero.
    QCOMPARE(pane->msgPC(1)->Cols(), 6);
    QCOMPARE(pane->msgPC(3)->Cols(), 5);
    for (int h : {0, 2}) {
        const int last = pane->msgPC(h + 1)->Cols() - 1;
        QCOMPARE(pane->msgPC(h + 1)->ColWidth(last), 0.0);
        QCOMPARE(pane->msgPC(h)->ColWidth(last), 0.0);
        QCOMPARE(pane->msgPC(h + 1)->Rows(), 0);
        QCOMPARE(pane->msgPC(h + 1)->BackColorSel(), QColor(210, 230, 240));
    }
    savePicture(window->picWindow(wtPaymentCalendar), QSize(700, 400), "pane_paymentcalendar.png");
}

// Calls the measuring function directly, without a window, and relies on the test's measure of 105
// twips a character.
void tst_PaneSetupPaymentCalendar::titleWiderThanSampleWidensColumn()
{
    const QFont font;
    // The title counts with one character to spare and the sample as it is. "Due" makes 3 + 1 = 4
    // against 2, so the title wins; "8888" makes 4 against 2 + 1 = 3, so the sample wins. Both
    // results are 420 twips.
    QCOMPARE(SampleOrTitleWidth(font, QStringLiteral("88"), QStringLiteral("Due")), 4 * 105.0);
    QCOMPARE(SampleOrTitleWidth(font, QStringLiteral("8888"), QStringLiteral("Du")), 4 * 105.0);
}

QTEST_MAIN(tst_PaneSetupPaymentCalendar)
#include "tst_panesetup_paymentcalendar.moc"
