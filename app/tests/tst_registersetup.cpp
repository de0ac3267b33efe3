// The register pane set up for one account: column titles and widths for each account kind and
// both appearances, activity buttons or the investment activity list, side buttons and balance
// captions, row heights, the stretched column, and the edit area backdrop's height.
#include "registerfixture.h"

#include "shell/gridroutines.h"
#include "db/database.h"
#include "plcommandbutton.h"
#include "ui/picklist.h"
#include "ui/twips.h"
#include "ui/twipsgeometry.h"

#include <QFontMetricsF>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <cmath>

using namespace RegisterFile;

// Opens an account's register in a fixture file and then reads back what the pane made of its
// grid, buttons, labels and backdrops. The choices held in globals, such as AppearanceType,
// DateRangeType and ShowTransactionEditArea, are set before OpenAccountRegister, which acts on
// them while it builds the register. Tests that need a later change call ApplyRegisterAppearance,
// FitRegisterColumnWidths or SetRegisterButtons on the open register. Positions are checked as
// relations between controls, mostly in twips, so a control may move as long as its neighbours
// follow. The layoutPane callback is replaced where a test counts layout requests or refits
// columns in the middle of an opening.
class tst_RegisterSetup : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls init before and cleanup after each data row, not just each function, so a row
    // never meets the register that an earlier row left open.
    void init() { m_file.setUp(); }
    void cleanup() { m_file.tearDown(); }

    void columnTitlesFollowAccountKindAndAppearance_data();
    void columnTitlesFollowAccountKindAndAppearance();
    void investmentColumnsAtLeastAsWideAsTheirTitles();
    void activityButtonsNameTheAccountsActivities_data();
    void activityButtonsNameTheAccountsActivities();
    void shownActivityButtonsShareTheRow_data();
    void shownActivityButtonsShareTheRow();
    void inGridModeHidesActivityButtons();
    void investmentActivityListLeavesOutSplitShares();
    void sideButtonsFollowTheAccountsLinks_data();
    void sideButtonsFollowTheAccountsLinks();
    void balanceCaptionNamesBalanceTitle_data();
    void balanceCaptionNamesBalanceTitle();
    void rowHeightsFollowAppearanceAndClassifications_data();
    void rowHeightsFollowAppearanceAndClassifications();
    void appearanceRewritesTextOnlyWhenChangedOrAsked();
    void stretchedColumnFillsGridOrKeepsLeastWidth();
    void stretchedColumnAtLeastWidthKeepsItsTitleOnOneLine_data();
    void stretchedColumnAtLeastWidthKeepsItsTitleOnOneLine();
    void editAreaBackdropHoldsRowsOfAccount_data();
    void editAreaBackdropHoldsRowsOfAccount();
    void setRegisterButtonsDoesNothingWithoutAccount();
    void sameAccountAgainKeepsStoredPosition();
    void anotherAccountsRegisterReadsNoneOfTheRowsItReplaces();

private:
    QStringList titles() const
    {
        // Goes through all columns, also the zero-width last one, which is why the expected lists
        // have eight entries ending in an empty title.
        QStringList t;
        for (int col = 0; col < m_file.grid()->Cols(); ++col)
            t << m_file.grid()->TextMatrix(0, col);
        return t;
    }
    // isHidden reflects only the widget's own hide state. isVisible would also need all its
    // parents to be on screen, which a pane under test need not be.
    static bool shown(QWidget *w) { return !w->isHidden(); }
    // The fund accounts of the kinds the file has none of.
    static constexpr qint32 kHouse = 6;
    static constexpr qint32 kWallet = 7;
    static constexpr qint32 kOther = 8;
    // Has to run in the test body before an account is opened: a _data function runs once, ahead
    // of the first init, so accounts added there would not belong to the file the row uses.
    void addAccountsOfEveryFundKind()
    {
        m_file.addAccount(kHouse, qdfATAsset, QStringLiteral("House"));
        m_file.addAccount(kWallet, qdfATCash, QStringLiteral("Wallet"));
        m_file.addAccount(kOther, qdfATOther, QStringLiteral("Deposit Box"));
    }

    RegisterFixture m_file;
};

void tst_RegisterSetup::columnTitlesFollowAccountKindAndAppearance_data()
{
    QTest::addColumn<int>("account");
    QTest::addColumn<int>("appearance");
    QTest::addColumn<QStringList>("expected");
    // Appearance 1 stacks several lines in a row, and the title of the third column names each of
    // them. Appearance 0 keeps the top line only, so the same column is titled Payee alone.
    QTest::newRow("checking, all") << int(Checking) << 1
                                   << QStringList{"Number", "Date", "Payee/Category/Memo", "C", "Payment", "Deposit",
                                                  "Balance", ""};
    QTest::newRow("checking, top") << int(Checking) << 0
                                   << QStringList{"Number", "Date", "Payee", "C", "Payment", "Deposit", "Balance", ""};
    QTest::newRow("credit card") << int(Card) << 0
                                 << QStringList{"Number", "Date", "Payee", "C", "Charge", "Credit", "Balance", ""};
    QTest::newRow("liability") << int(Loan) << 0
                               << QStringList{"Number", "Date", "Creditor", "C", "Increase", "Decrease", "Debts", ""};
    // An investment register has no Number column, so Date moves to column 0 and the wide text
    // column is 1 instead of 2. Code that addresses a column by number has to know the account
    // kind.
    QTest::newRow("investment, all") << int(Brokerage) << 1
                                     << QStringList{"Date", "Inv/Cash/Memo", "Act/Category", "C", "Quantity",
                                                    "Price/Comm", "Total", ""};
    QTest::newRow("investment, top") << int(Brokerage) << 0
                                     << QStringList{"Date", "Investment", "Activity", "C", "Quantity", "Price",
                                                    "Total", ""};
}

void tst_RegisterSetup::columnTitlesFollowAccountKindAndAppearance()
{
    QFETCH(int, account);
    QFETCH(int, appearance);
    QFETCH(QStringList, expected);
    // Set ahead of the opening, because the titles and the word wrap are chosen while the register
    // is built.
    AppearanceType = appearance;
    m_file.pane->OpenAccountRegister(account);
    QCOMPARE(titles(), expected);
    Grid *grid = m_file.grid();
    QCOMPARE(grid->FixedRows(), 1);
    // Column 7 is present but has no width and no title, so it takes no room from the others.
    QCOMPARE(grid->ColWidth(7), 0.0);
    // The heading cell and the cells beneath it are aligned by separate settings: the C heading is
    // centred both ways, while its entries sit at the top, level with the first line of a row that
    // holds several.
    QCOMPARE(grid->FixedAlignment(3), int(FlexAlign::CenterCenter));
    QCOMPARE(grid->ColAlignment(3), int(FlexAlign::CenterTop));
    QCOMPARE(grid->ColAlignment(6), int(FlexAlign::RightTop));
    QCOMPARE(grid->ColAlignment(0), int(FlexAlign::LeftTop));
    // Wrapping is needed only where a cell holds more than one line. In the top-line appearance it
    // would push the end of a long text out of sight.
    QCOMPARE(grid->WordWrap(), appearance != 0);
}

// The measure is replaced after init has set up the pane, and the opening still picks it up, so
// these two widths are taken anew each time an investment register opens.
void tst_RegisterSetup::investmentColumnsAtLeastAsWideAsTheirTitles()
{
    // A measure that makes the titles the wider texts: every character 100 twips, a blank 10.
    TextMeasurer::setForTests([](const QString &text, const QFont &) {
        double width = 0;
        for (QChar c : text)
            width += c == QLatin1Char(' ') ? 10 : 100;
        return width;
    });
    struct Case {
        qint32 appearance;
        double activity;
        double price;
    };
    // With this measure Act/CategoryX has 13 characters and no blank, giving 13 * 100 = 1300; 31
    // blanks give 31 * 10 = 310; the sample price also has 13 characters, so its column is 1300 in
    // both appearances.
    const Case cases[] = {{1, 1300, 1300}, {0, 310, 1300}};   // "Act/CategoryX", 31 blanks, "1,234,567.00X"
    for (const Case &c : cases) {
        AppearanceType = c.appearance;
        m_file.pane->OpenAccountRegister(Brokerage);
        QCOMPARE(m_file.grid()->ColWidth(2), c.activity);
        QCOMPARE(m_file.grid()->ColWidth(5), c.price);
    }
    TextMeasurer::reset();
}

void tst_RegisterSetup::activityButtonsNameTheAccountsActivities_data()
{
    QTest::addColumn<int>("account");
    QTest::addColumn<QStringList>("captions");
    // The tag is the activity's code and the caption only its wording for the account kind: code
    // 11 reads Withdrawal, Charge, Decrease or Spend, and code 10 reads Deposit, Credit, Increase
    // or Receive.
    QTest::addColumn<QStringList>("tags");
    QTest::newRow("checking") << int(Checking)
                              << QStringList{"&1 Check", "&2 Deposit", "&3 Transfer", "&4 Withdrawal", "&5 ATM"}
                              << QStringList{"13", "10", "12", "11", "14"};
    QTest::newRow("credit card") << int(Card) << QStringList{"&1 Charge", "&2 Credit", "&3 Transfer", "", ""}
                                 << QStringList{"11", "10", "12", "", ""};
    // For a debt the wording turns round: Increase carries 11 and Decrease 10, where an asset
    // account has Decrease on 11 and Increase on 10.
    QTest::newRow("liability") << int(Loan) << QStringList{"&1 Borrow", "&2 Repay", "&3 Increase", "&4 Decrease", ""}
                               << QStringList{"15", "16", "11", "10", ""};
    QTest::newRow("asset") << int(kHouse) << QStringList{"&1 Decrease", "&2 Increase", "&3 Transfer", "", ""}
                           << QStringList{"11", "10", "12", "", ""};
    QTest::newRow("cash") << int(kWallet) << QStringList{"&1 Spend", "&2 Receive", "&3 Transfer", "", ""}
                          << QStringList{"11", "10", "12", "", ""};
    QTest::newRow("other") << int(kOther) << QStringList{"&1 Spend", "&2 Receive", "&3 Transfer", "", ""}
                           << QStringList{"11", "10", "12", "", ""};
}

void tst_RegisterSetup::activityButtonsNameTheAccountsActivities()
{
    QFETCH(int, account);
    QFETCH(QStringList, captions);
    QFETCH(QStringList, tags);
    addAccountsOfEveryFundKind();
    m_file.pane->OpenAccountRegister(account);
    // The pane keeps five buttons for every account kind and hides those it has no use for, so a
    // button's index stays valid across accounts.
    QCOMPARE(m_file.pane->activityButtonCount(), 5);
    // Indexes both expected lists by button, so a data row must supply five captions and five
    // tags, with empty strings for the buttons left over.
    for (int i = 0; i < 5; ++i) {
        PLCommandButton *button = m_file.pane->plcARActivity(i);
        QCOMPARE(button->Caption(), captions[i]);
        QCOMPARE(m_file.pane->activityTag(i), tags[i]);
        QCOMPARE(button->isEnabled(), !captions[i].isEmpty());
        // A button without an activity is no blank tab.
        QCOMPARE(shown(button), !captions[i].isEmpty());
    }
    // This list is how an investment account picks its activity; a fund account has the buttons
    // instead, and the two are not shown together.
    QVERIFY(!shown(m_file.pane->cboARTE(11)));
}

void tst_RegisterSetup::shownActivityButtonsShareTheRow_data()
{
    QTest::addColumn<int>("account");
    QTest::addColumn<int>("count");
    // The counts equal the number of captions that are not empty for the same account in the
    // caption test, so a new activity changes both tables.
    QTest::newRow("checking") << int(Checking) << 5;
    QTest::newRow("liability") << int(Loan) << 4;
    QTest::newRow("credit card") << int(Card) << 3;
    QTest::newRow("asset") << int(kHouse) << 3;
    QTest::newRow("cash") << int(kWallet) << 3;
    QTest::newRow("other") << int(kOther) << 3;
    // The test body looks for the word "after" in the row's name to decide whether to open the
    // credit card first, so renaming this row can switch that step off. Going from three buttons
    // to five shows that hidden ones come back and the others shrink.
    QTest::newRow("checking after a credit card") << int(Checking) << 5;
}

void tst_RegisterSetup::shownActivityButtonsShareTheRow()
{
    QFETCH(int, account);
    QFETCH(int, count);
    addAccountsOfEveryFundKind();
    // Another kind of account first, whose row the register lays out again.
    if (QByteArray(QTest::currentDataTag()).contains("after"))
        m_file.pane->OpenAccountRegister(Card);
    m_file.pane->OpenAccountRegister(account);
    RegisterPane &pane = *m_file.pane;
    // The activity buttons lie along the top of the edit area's backdrop, so its rectangle gives
    // the edges they have to meet.
    const QRect panel = pane.lblAR(5)->geometry();
    // Without this a backdrop that was never laid out would make the edge comparisons below
    // meaningless.
    QVERIFY(panel.width() > 0);
    QList<QRect> row;
    // Collects the shown buttons in index order, which has to be their order from left to right
    // for the neighbour check below to hold.
    for (int i = 0; i < pane.activityButtonCount(); ++i) {
        if (shown(pane.plcARActivity(i)))
            row << pane.plcARActivity(i)->geometry();
    }
    // Comes before first() and last(), which must not be called on an empty list.
    QCOMPARE(row.size(), count);
    // Edge to edge across the panel's top, as wide as each other to the pixel.
    QCOMPARE(row.first().left(), panel.left());
    QCOMPARE(row.last().right(), panel.right());
    // QRect::right() is the last pixel inside the rectangle, so a neighbour that touches without
    // overlapping starts one pixel further: a button at 0 of width 120 has its right at 119, and
    // the next begins at 120.
    for (int i = 0; i < row.size(); ++i) {
        QCOMPARE(row[i].top(), panel.top());
        if (i > 0)
            QCOMPARE(row[i].left(), row[i - 1].right() + 1);
        // A width that does not divide evenly leaves spare pixels to hand out: 601 pixels over
        // five buttons make four of 120 and one of 121, hence a difference of one is accepted.
        QVERIFY2(std::abs(row[i].width() - row.first().width()) <= 1,
                 qPrintable(QStringLiteral("%1 of %2 pixels").arg(row[i].width()).arg(row.first().width())));
    }
}

void tst_RegisterSetup::inGridModeHidesActivityButtons()
{
    // With the edit area off, transactions are entered in the grid's own rows, so there is no
    // panel for the buttons to stand on.
    ShowTransactionEditArea = false;
    m_file.pane->OpenAccountRegister(Checking);
    for (int i = 0; i < 5; ++i) {
        QVERIFY(!shown(m_file.pane->plcARActivity(i)));
        // Hiding is separate from assigning: the buttons still get their captions and stay
        // enabled, so code that relies on a button's activity also works in grid mode.
        QVERIFY(m_file.pane->plcARActivity(i)->isEnabled());
    }
    QCOMPARE(m_file.pane->plcARActivity(0)->Caption(), QStringLiteral("&1 Check"));
}

// The item data has to run without a gap from qdfTTBuy: entry 0 holds qdfTTBuy itself and entry 10
// holds qdfTTBuy + 10. Split shares, which lies outside that run, gets no entry.
void tst_RegisterSetup::investmentActivityListLeavesOutSplitShares()
{
    m_file.pane->OpenAccountRegister(Brokerage);
    PickList *list = m_file.pane->cboARTE(11);
    QCOMPARE(list->ListCount(), 11);
    for (int i = 0; i < list->ListCount(); ++i)
        QCOMPARE(list->ItemData(i), qint32(qdfTTBuy + i));
    QCOMPARE(list->List(0), QStringLiteral("Buy"));
    // Filling the list must not select anything; -1 means no entry is chosen until an activity is
    // picked or a transaction is loaded.
    QCOMPARE(list->ListIndex(), -1);
    QCOMPARE(list->Tag(), QString());
    for (int i = 0; i < 5; ++i)
        QVERIFY(!shown(m_file.pane->plcARActivity(i)));
}

void tst_RegisterSetup::sideButtonsFollowTheAccountsLinks_data()
{
    QTest::addColumn<int>("account");
    QTest::addColumn<QList<int>>("stacked");   // the buttons under Account Details, in order
    QTest::addColumn<QString>("linkCaption");
    QTest::addColumn<QString>("linkTag");
    QTest::newRow("checking") << int(Checking) << QList<int>{1} << "" << "";
    QTest::newRow("cash account of an investment") << int(Savings) << QList<int>{1, 4} << "Inv Account" << "4";
    // Cash Account on button 4 leads from the investment to its cash account, while the row above
    // has the link in the other direction, so each side carries the other's tag.
    QTest::newRow("investment with cash") << int(Brokerage) << QList<int>{2, 3, 4} << "Cash Account" << "5";
}

void tst_RegisterSetup::sideButtonsFollowTheAccountsLinks()
{
    QFETCH(int, account);
    QFETCH(QList<int>, stacked);
    QFETCH(QString, linkCaption);
    QFETCH(QString, linkTag);
    m_file.pane->OpenAccountRegister(account);
    RegisterPane &pane = *m_file.pane;
    const TwipsGeometry *backdrop = TwipsGeometry::of(pane.lblAR(6));
    const TwipsGeometry *anchor = TwipsGeometry::of(pane.cmdAR(0));
    // The space above the first button is taken as the measure for all others, so the test holds
    // no pixel numbers of its own.
    const double gap = anchor->Top() - backdrop->Top();
    double bottom = anchor->Top() + anchor->Height();
    for (int i = 1; i <= 4; ++i)
        QCOMPARE(shown(pane.cmdAR(i)), stacked.contains(i));
    // Walks down the stack, each button one gap below the one before. With the backdrop at 0, the
    // first button at 60 and all heights 300, the gap is 60, a single stacked button sits at 360 +
    // 60 = 420 and ends at 720, and the backdrop must be 720 + 60 = 780 high.
    for (int index : stacked) {
        const TwipsGeometry *button = TwipsGeometry::of(pane.cmdAR(index));
        QCOMPARE(button->Top(), bottom + gap);
        bottom = button->Top() + button->Height();
    }
    QCOMPARE(backdrop->Height(), bottom + gap - backdrop->Top());
    // These two shapes run along the backdrop's lower and right edges. They are separate controls,
    // so a change of the backdrop's height has to move them as well.
    QCOMPARE(TwipsGeometry::of(pane.shpAR(4))->Top(), backdrop->Top() + backdrop->Height());
    QCOMPARE(TwipsGeometry::of(pane.shpAR(5))->Left(), backdrop->Left() + backdrop->Width());
    if (!linkCaption.isEmpty()) {
        QCOMPARE(pane.cmdAR(4)->text(), linkCaption);
        QCOMPARE(pane.cmdARTag(4), linkTag);
    }
    // Only an investment that holds cash shows a second balance, so its caption and amount appear
    // together for Brokerage and stay hidden for the fund accounts.
    const bool cashBalance = account == Brokerage;
    QCOMPARE(shown(pane.lblAR(1)), cashBalance);
    QCOMPARE(shown(pane.lblAR(2)), cashBalance);
}

void tst_RegisterSetup::balanceCaptionNamesBalanceTitle_data()
{
    QTest::addColumn<int>("account");
    QTest::addColumn<QString>("caption");
    QTest::newRow("checking") << int(Checking) << "Ending Balance";
    QTest::newRow("credit card") << int(Card) << "Ending Balance";
    // The fund captions put Ending before the title of the balance column, so Debts gives Ending
    // Debts. The investment's column is titled Total, and its caption is a text of its own.
    QTest::newRow("liability") << int(Loan) << "Ending Debts";
    QTest::newRow("investment") << int(Brokerage) << "Account Value";
}

void tst_RegisterSetup::balanceCaptionNamesBalanceTitle()
{
    QFETCH(int, account);
    QFETCH(QString, caption);
    m_file.pane->OpenAccountRegister(account);
    // The label's tag keeps the caption without the colon that the visible text adds, so code that
    // needs the bare name reads the tag.
    QCOMPARE(LabelTag(m_file.pane->lblAR(3)), caption);
    QCOMPARE(m_file.pane->lblAR(3)->text(), caption + QLatin1Char(':'));
    if (account == Brokerage)
        QCOMPARE(m_file.pane->lblAR(1)->text(), QStringLiteral("Cash Balance:"));
}

void tst_RegisterSetup::rowHeightsFollowAppearanceAndClassifications_data()
{
    QTest::addColumn<int>("account");
    QTest::addColumn<int>("appearance");
    QTest::addColumn<int>("classifications");
    QTest::addColumn<double>("height");
    // A grid line of one pixel (15 twips) and 1, 3, 4 or 5 text lines of 315 twips: the tallest
    // edit-area field, the 315-twip combo box.
    QTest::newRow("fund, top line") << int(Checking) << 0 << 2 << 330.0;
    QTest::newRow("fund, none") << int(Checking) << 1 << 0 << 960.0;
    QTest::newRow("fund, one") << int(Checking) << 1 << 1 << 1275.0;
    // Three classifications still give five lines, 15 + 5 * 315 = 1590: three lines of its own and
    // at most two for classifications.
    QTest::newRow("fund, three") << int(Checking) << 1 << 3 << 1590.0;
    // An investment row stays at three lines, 15 + 3 * 315 = 960, whatever classifications the
    // file has.
    QTest::newRow("investment, two") << int(Brokerage) << 1 << 2 << 960.0;
}

void tst_RegisterSetup::rowHeightsFollowAppearanceAndClassifications()
{
    QFETCH(int, account);
    QFETCH(int, appearance);
    QFETCH(int, classifications);
    QFETCH(double, height);
    for (int i = 1; i <= classifications; ++i)
        RegisterFixture::addClassification(i, QStringLiteral("Scheme %1").arg(i));
    // Both the classifications and the appearance must be in place before the opening, which works
    // out the row height from them.
    AppearanceType = appearance;
    m_file.pane->OpenAccountRegister(account);
    Grid *grid = m_file.grid();
    // Starts below the heading row and includes the blank row at the end, which has to be as high
    // as the others to take a new entry.
    for (int row = 1; row < grid->Rows(); ++row)
        QCOMPARE(grid->RowHeight(row), height);
}

void tst_RegisterSetup::appearanceRewritesTextOnlyWhenChangedOrAsked()
{
    m_file.pane->OpenAccountRegister(Checking);
    Grid *grid = m_file.grid();
    const int row = m_file.rowOf(rCheck);
    // A text the pane would never write itself serves as the marker: it survives unless the cells
    // are really written again.
    grid->setTextMatrix(row, 2, QStringLiteral("stale"));
    // The opening has already applied the current appearance, so a call with 0 finds nothing to
    // change, leaves the cells alone and returns false.
    QCOMPARE(m_file.pane->ApplyRegisterAppearance(0), false);
    QCOMPARE(grid->TextMatrix(row, 2), QStringLiteral("stale"));
    // Argument 1 asks for the rewrite even though the appearance is the same, and the return value
    // reports that it was done.
    QCOMPARE(m_file.pane->ApplyRegisterAppearance(1), true);
    // The lines of a cell are separated by a carriage return, character 13, and the payee is the
    // first of them.
    QCOMPARE(grid->TextMatrix(row, 2).split(QChar(13)).value(0), QStringLiteral("Grocer"));
    AppearanceType = 0;
    // Here the argument is 0 again, but the global differs from the appearance last applied, which
    // is enough to rewrite both the rows and the headings.
    QCOMPARE(m_file.pane->ApplyRegisterAppearance(0), true);
    QCOMPARE(grid->TextMatrix(row, 2), QStringLiteral("Grocer"));
    QCOMPARE(grid->TextMatrix(0, 2), QStringLiteral("Payee"));
}

void tst_RegisterSetup::stretchedColumnFillsGridOrKeepsLeastWidth()
{
    Grid *grid = m_file.grid();
    struct Case {
        qint32 account;
        int stretched;
        float least;
    };
    // Filled inside the test because the least widths are measured when the pane is set up; a
    // table built before init would hold other values.
    const Case cases[] = {{Checking, 2, sngFundColumnTextWidth}, {Brokerage, 1, sngInvestmentColumnTextWidth}};
    for (const Case &c : cases) {
        // Wide: the columns end within one pixel of the grid's client edge.
        grid->resize(1600, 300);
        m_file.pane->OpenAccountRegister(c.account);
        double sum = 0;
        for (int col = 0; col < 8; ++col)
            sum += grid->ColWidth(col);
        QVERIFY2(grid->ColWidth(c.stretched) > c.least, qPrintable(QString::number(grid->ColWidth(c.stretched))));
        // The viewport leaves out the frame and any scroll bar, so this is the room the columns
        // can really use, turned into twips to match ColWidth.
        const double client = Twips::fromPixelsX(grid->viewport()->width());
        QVERIFY2(std::abs(sum - client) <= 2 * Twips::fromPixelsX(1),
                 qPrintable(QStringLiteral("%1 vs %2").arg(sum).arg(client)));
        // Narrow: the least width, the last columns beyond the edge.
        grid->resize(200, 300);
        // Resizing the grid does not refit its columns by itself here, so the fit is called
        // directly.
        QCOMPARE(m_file.pane->FitRegisterColumnWidths(2), false);
        // The column width comes back in whole twips while the measured least width is a float,
        // hence the rounding before the comparison.
        QCOMPARE(grid->ColWidth(c.stretched), std::round(double(c.least)));
    }
}

void tst_RegisterSetup::stretchedColumnAtLeastWidthKeepsItsTitleOnOneLine_data()
{
    QTest::addColumn<int>("account");
    QTest::addColumn<QString>("title");
    // The titles are those of the appearance with all lines, the longer of the two each stretched
    // column can carry.
    QTest::newRow("checking") << int(Checking) << QStringLiteral("Payee/Category/Memo");
    QTest::newRow("liability") << int(Loan) << QStringLiteral("Creditor/Category/Memo");
    QTest::newRow("investment") << int(Brokerage) << QStringLiteral("Inv/Cash/Memo");
}

void tst_RegisterSetup::stretchedColumnAtLeastWidthKeepsItsTitleOnOneLine()
{
    QFETCH(int, account);
    QFETCH(QString, title);
    // The least widths as the pane measured them when it was set up, in the screen's font.
    Grid *grid = m_file.grid();
    m_file.pane->OpenAccountRegister(account);
    // A grid of 200 pixels leaves nothing to stretch into, which forces the column down to its
    // least width.
    grid->resize(200, 300);
    m_file.pane->FitRegisterColumnWidths(2);
    const int stretched = account == Brokerage ? 1 : 2;
    // Makes sure that the title measured below is the one the grid really shows.
    QCOMPARE(grid->TextMatrix(0, stretched), title);
    // A title wider than its cell wraps onto a line that the heading row cuts off; a cell keeps
    // two pixels either side of its text and its grid line.
    const int needed = static_cast<int>(std::ceil(QFontMetricsF(grid->font()).horizontalAdvance(title))) + 2 * 2 +
                       grid->GridLineWidth();
    // A title that advances 130.4 pixels is rounded up to 131 and needs 131 + 4 + 1 = 136 pixels
    // with a grid line of one pixel. A cell of 135 would already wrap it.
    const int cell = Twips::toPixelsX(grid->ColWidth(stretched));
    QVERIFY2(cell >= needed, qPrintable(QStringLiteral("%1 px for %2").arg(cell).arg(needed)));
}

void tst_RegisterSetup::editAreaBackdropHoldsRowsOfAccount_data()
{
    QTest::addColumn<int>("account");
    QTest::addColumn<int>("classifications");
    QTest::addColumn<int>("rows");
    // A fund account needs three rows and one more for each classification, here 3 + 1 = 4. An
    // investment needs five without having any.
    QTest::newRow("fund, one classification") << int(Checking) << 1 << 4;
    QTest::newRow("fund, two classifications") << int(Checking) << 2 << 5;
    QTest::newRow("investment") << int(Brokerage) << 0 << 5;
}

void tst_RegisterSetup::editAreaBackdropHoldsRowsOfAccount()
{
    QFETCH(int, account);
    QFETCH(int, classifications);
    QFETCH(int, rows);
    for (int i = 1; i <= classifications; ++i)
        RegisterFixture::addClassification(i, QStringLiteral("Scheme %1").arg(i));
    int layouts = 0;
    // The callback only counts, so the test sees how often the pane asks for a new layout without
    // one taking place.
    m_file.pane->layoutPane = [&layouts] { ++layouts; };
    m_file.pane->OpenAccountRegister(account);
    RegisterPane &pane = *m_file.pane;
    const TwipsGeometry *newButton = TwipsGeometry::of(pane.cmdARTE(0));
    // An investment has no activity buttons above its fields, so that strip adds nothing to its
    // height.
    const double activityRow = account == Brokerage ? 0 : TwipsGeometry::of(pane.plcARActivity(0))->Height();
    // Each row is a 315-twip field followed by 15 twips, and the last row drops its 15. Four rows
    // take 4 * 330 - 15 = 1305 and five take 1635, which is the whole difference between one and
    // two classifications.
    const double expected =
        activityRow + newButton->Top() + newButton->Height() + 30 + rows * (315 + 15) - 15 + 120;
    QCOMPARE(TwipsGeometry::of(pane.lblAR(5))->Height(), expected);
    // The opening must ask for exactly one layout, however many controls it changed on the way.
    QCOMPARE(layouts, 1);
    float unused = 0;
    QCOMPARE(pane.SetRegisterButtons(0, false, unused), false);   // unchanged: no new layout
    // A first argument of 1 forces the work on an unchanged account, so the call returns true and
    // asks for another layout.
    QCOMPARE(pane.SetRegisterButtons(1, false, unused), true);
    QCOMPARE(layouts, 2);
    // With the second argument true, the call hands the greatest edit area height back through the
    // third and reports no change.
    float tallest = 0;
    QCOMPARE(pane.SetRegisterButtons(0, true, tallest), false);
    QCOMPARE(tallest, pane.sngMaxEditAreaHeight);
}

// Even a forced call has to return early before any account is open, since there is no account
// kind to choose the buttons and heights from.
void tst_RegisterSetup::setRegisterButtonsDoesNothingWithoutAccount()
{
    int layouts = 0;
    m_file.pane->layoutPane = [&layouts] { ++layouts; };
    const double before = TwipsGeometry::of(m_file.pane->lblAR(5))->Height();
    float unused = 0;
    QCOMPARE(m_file.pane->SetRegisterButtons(1, false, unused), false);
    QCOMPARE(layouts, 0);
    QCOMPARE(TwipsGeometry::of(m_file.pane->lblAR(5))->Height(), before);
}

void tst_RegisterSetup::sameAccountAgainKeepsStoredPosition()
{
    // Showing the current account's register again does not select the account anew, so the
    // row selected meanwhile is not stored as its position: the reload selects the blank row.
    m_file.pane->OpenAccountRegister(Checking);
    m_file.grid()->setRow(m_file.rowOf(rCheck));
    m_file.pane->OpenAccountRegister(Checking);
    QCOMPARE(m_file.grid()->Row(), m_file.grid()->Rows() - 1);
    // Reads the field straight from the database, which shows that nothing was written there; the
    // pane's own state could not tell.
    std::unique_ptr<db::Recordset> account = gdbQdf->OpenRecordset(
        QStringLiteral("SELECT CurrTransactionRecordNumber FROM Account WHERE AccountNumber=?"),
        {Variant::fromLong(Checking)});
    QVERIFY(account->Fields(0).isNull());
    // Another account in between stores it, and it comes back.
    m_file.grid()->setRow(m_file.rowOf(rCheck));
    // Leaving for another account is the moment when the selected row is stored, and coming back
    // to Checking selects it from there.
    m_file.pane->OpenAccountRegister(Card);
    m_file.pane->OpenAccountRegister(Checking);
    QCOMPARE(m_file.grid()->Row(), m_file.rowOf(rCheck));
}

QTEST_MAIN(tst_RegisterSetup)
#include "tst_registersetup.moc"

// The rows of the account shown before are not read again on the way to another account's: the
// refit of the columns for the new kind of account comes before the load, and found them still
// there, each text rewritten from a read of its row.
void tst_RegisterSetup::anotherAccountsRegisterReadsNoneOfTheRowsItReplaces()
{
    // Makes each layout request refit the columns, so the refit happens in the middle of an
    // opening, while the grid still holds the previous account's rows.
    m_file.pane->layoutPane = [this] { m_file.pane->FitRegisterColumnWidths(0); };
    int brokerageRows = 0;
    // Opens Brokerage with the given range and counts the reads made by opening Checking after it.
    // Checking is opened with all dates both times, so its own reads are the same and any
    // difference comes from the rows left by Brokerage.
    const auto readsOpeningChecking = [&](qint32 lngBrokerageRange) {
        DateRangeType = lngBrokerageRange;
        m_file.pane->OpenAccountRegister(Brokerage);
        // Takes off the heading and the blank entry row, so a grid of four rows counts as two
        // transactions.
        brokerageRows = m_file.grid()->Rows() - m_file.grid()->FixedRows() - 1;
        DateRangeType = 0;
        // The limit is far beyond what an opening reads, so no read fails and the hook serves as a
        // counter from this point on.
        db::TestHooks::failReadAt(1000000);   // only counts
        m_file.pane->OpenAccountRegister(Checking);
        const int reads = db::TestHooks::readsSinceArmed();
        db::TestHooks::failReadAt(0);
        return reads;
    };
    const int afterNoRows = readsOpeningChecking(10);   // today's only: none
    // Together with the count of 2 below, this proves that the two runs really start from
    // different grids; otherwise equal reads would say nothing.
    QCOMPARE(brokerageRows, 0);
    const int afterRows = readsOpeningChecking(0);
    QCOMPARE(brokerageRows, 2);
    QCOMPARE(afterRows, afterNoRows);
}
