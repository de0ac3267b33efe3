// The account manager and the investment manager as the main window's load leaves them: the
// saved views and column widths (repaired when invalid), the engine's icons, and the investment
// grid pair's titles, alignments and measured widths.
#include "tst_frmmain_fixture.h"
#include "testpictures.h"

#include "views/accountmanagerpane.h"
#include "views/panesetup.h"

#include "ui/grid.h"

#include <QPushButton>
#include <QScrollBar>
#include "plcommandbutton.h"
#include "ui/listview.h"

// Most tests here store a setting, or leave it out, load a main window and look at what the two
// manager panes made of it. They keep two cases apart: an invalid value is replaced in the
// settings, while a missing one gets a default that is not written. The last test needs no main
// window and builds a heading and body pair by hand, to check the scrolling link between them.
class tst_PaneSetupManagers : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { m_env.setUp(); }
    void cleanupTestCase() { m_env.tearDown(); }
    void init() { m_env.reset(); }

    void storedOptionIsKeptOrRepaired_data();
    void storedOptionIsKeptOrRepaired();
    void missingTypeWidthIsWiderDefaultWithoutWrite();
    void accountViewWordsButtonAndGetsEngineIcons();
    void investmentGridsHaveTitlesAlignmentsAndWidths();
    void headingRowShowsNoScrollBarAndFollowsTheBody();

private:
    std::unique_ptr<frmMain> loaded()
    {
        auto window = std::make_unique<frmMain>();
        window->Form_Load();
        return window;
    }
    static AccountManagerPane *accounts(const frmMain &window)
    {
        return dynamic_cast<AccountManagerPane *>(window.pane(wtAccountManager));
    }
    static InvestmentManagerPane *investments(const frmMain &window)
    {
        return dynamic_cast<InvestmentManagerPane *>(window.pane(wtInvestmentManager));
    }

    FrmMainEnvironment m_env;
};

// Covers the edges of each range. A repaired value must show up twice, in the pane or global and
// in the settings after the load.
void tst_PaneSetupManagers::storedOptionIsKeptOrRepaired_data()
{
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<int>("expected");
    QTest::addColumn<QString>("afterLoad");
    // An invalid type width becomes 900, which is not the 1750 that a missing key gives in
    // missingTypeWidthIsWiderDefaultWithoutWrite.
    QTest::newRow("type width zero") << "AccountView" << "AccountTypeColWidth" << "0" << 900 << "900";
    QTest::newRow("type width negative") << "AccountView" << "AccountTypeColWidth" << "-5" << 900 << "900";
    QTest::newRow("type width not a number") << "AccountView" << "AccountTypeColWidth" << "wide" << 900 << "900";
    // One twip is the smallest width that is kept; zero, in the next row, already falls back to
    // 2160.
    QTest::newRow("name width of one twip") << "AccountView" << "AccountNameColWidth" << "1" << 1 << "1";
    QTest::newRow("name width zero") << "AccountView" << "AccountNameColWidth" << "0" << 2160 << "2160";
    QTest::newRow("balance width kept") << "AccountView" << "BalanceColWidth" << "2000" << 2000 << "2000";
    QTest::newRow("account view list") << "AccountView" << "ViewType" << "2" << 2 << "2";
    // The two view settings fall back differently: the account view goes to 3 and the investment
    // view, below, to 0.
    QTest::newRow("account view past menu") << "AccountView" << "ViewType" << "4" << 3 << "3";
    QTest::newRow("one investment account") << "InvestmentView" << "ViewType" << "2" << 2 << "2";
    QTest::newRow("investment view past menu") << "InvestmentView" << "ViewType" << "3" << 0 << "0";
}

void tst_PaneSetupManagers::storedOptionIsKeptOrRepaired()
{
    QFETCH(QString, section);
    QFETCH(QString, key);
    QFETCH(QString, stored);
    QFETCH(int, expected);
    QFETCH(QString, afterLoad);
    SettingsStore::write(section, key, stored);
    auto window = loaded();
    AccountManagerPane *pane = accounts(*window);
    QVERIFY(pane);
    // The investment rows read a global and no control, so this makes sure that the pane itself
    // was built as well.
    QVERIFY(investments(*window));

    // Listed in the order of the columns, because the position gives the column number.
    // ColumnWidth counts from 1, so "AccountTypeColWidth" at position 1 is column 2.
    const QStringList widthKeys{"AccountNameColWidth", "AccountTypeColWidth", "AccountsColWidth", "BankNameColWidth",
                                "BalanceColWidth"};
    // The section has to be tested before the key, since both panes store their view under the
    // same key, "ViewType".
    if (section == QLatin1String("InvestmentView"))
        QCOMPARE(lngInvestmentViewType, expected);
    else if (key == QLatin1String("ViewType"))
        QCOMPARE(pane->viewType(), expected);
    else
        QCOMPARE(pane->ColumnWidth(static_cast<int>(widthKeys.indexOf(key)) + 1), expected);
    QCOMPARE(FrmMainEnvironment::read(section, key), afterLoad);
}

void tst_PaneSetupManagers::missingTypeWidthIsWiderDefaultWithoutWrite()
{
    auto window = loaded();
    AccountManagerPane *pane = accounts(*window);
    QVERIFY(pane);
    // "Account Number" (14 characters of 105 twips) and the heading's margins and sort mark
    // (21 pixels) are wider than the default 1440.
    const int expected[] = {2160, 1750, 1785, 1440, 1440};
    for (int c = 1; c <= 5; ++c)
        QCOMPARE(pane->ColumnWidth(c), expected[c - 1]);
    // The default stays out of the settings, so the key still reads as missing after the load.
    QCOMPARE(FrmMainEnvironment::read(QStringLiteral("AccountView"), QStringLiteral("AccountTypeColWidth")),
             QStringLiteral("<missing>"));
    savePicture(window->picWindow(wtAccountManager), QSize(700, 400), "pane_accountmanager.png");
}

void tst_PaneSetupManagers::accountViewWordsButtonAndGetsEngineIcons()
{
    SettingsStore::write(QStringLiteral("AccountView"), QStringLiteral("ViewType"), QStringLiteral("1"));
    auto window = loaded();
    AccountManagerPane *pane = accounts(*window);
    QVERIFY(pane);
    QCOMPARE(pane->viewButton()->Caption(), QStringLiteral("&View: Small Icons"));
    // The heading belongs to the detailed list, so it must be hidden in this view, yet its texts
    // are still set, as the last check shows.
    QVERIFY(pane->lvwAM(0)->isHeaderHidden());
    QVERIFY(!pane->Icons().isEmpty());
    QVERIFY(!pane->SmallIcons().isEmpty());
    // headerText counts from 0 while ColumnWidth counts from 1, so index 2 here is the column that
    // ColumnWidth calls 3.
    QCOMPARE(pane->lvwAM(0)->headerText(2), QStringLiteral("Account Number"));
}

void tst_PaneSetupManagers::investmentGridsHaveTitlesAlignmentsAndWidths()
{
    auto window = loaded();
    InvestmentManagerPane *pane = investments(*window);
    QVERIFY(pane);
    Grid *header = pane->msgIM(0);
    Grid *body = pane->msgIM(1);
    struct Column {
        const char *title;
        int headerAlignment;
        int cellAlignment;
        double width;   // -1: the fill column
    };
    // Every character measures 105 twips; the titles never widen these columns.
    const Column columns[] = {{"Name", FlexAlign::LeftBottom, FlexAlign::LeftCenter, -1},
                              {"Latest Price", FlexAlign::RightBottom, FlexAlign::RightCenter, 13 * 105},
                              // As wide as "<No Activity>X", which is wider than the sample.
                              {"Quantity", FlexAlign::RightBottom, FlexAlign::RightCenter, 14 * 105},
                              {"Value", FlexAlign::RightBottom, FlexAlign::RightCenter, 14 * 105}};
    // Four titled columns and two hidden ones, which the loop over 4 and 5 finds at width zero in
    // both grids.
    QCOMPARE(body->Cols(), 6);
    for (int c = 0; c < 4; ++c) {
        QCOMPARE(header->TextMatrix(0, c), QString::fromLatin1(columns[c].title));
        QCOMPARE(header->FixedAlignment(c), columns[c].headerAlignment);
        QCOMPARE(body->ColAlignment(c), columns[c].cellAlignment);
        // The fill column has no fixed width to compare, but its header must still match the body,
        // so that check stays outside the condition.
        if (columns[c].width >= 0)
            QCOMPARE(body->ColWidth(c), columns[c].width);
        QCOMPARE(header->ColWidth(c), body->ColWidth(c));
    }
    for (int c : {4, 5}) {
        QCOMPARE(body->ColWidth(c), 0.0);
        QCOMPARE(header->ColWidth(c), 0.0);
    }
    QCOMPARE(body->Rows(), 0);
    savePicture(window->picWindow(wtInvestmentManager), QSize(700, 400), "pane_investmentmanager.png");
}

void tst_PaneSetupManagers::headingRowShowsNoScrollBarAndFollowsTheBody()
{
    // A heading and body pair narrower than its columns, as in a pane at its least width.
    QWidget box;
    box.resize(300, 300);
    // Both grids are children of the box, which deletes them when it goes out of scope; no delete
    // is needed.
    auto *header = new Grid(&box);
    auto *body = new Grid(&box);
    // Two columns of 3000 twips make 400 pixels at 15 twips a pixel, twice the 200 pixels given to
    // the grids below, so the body has to scroll sideways.
    SetUpGridPair(header, body,
                  {{QStringLiteral("Name"), FlexAlign::LeftBottom, FlexAlign::LeftCenter, 3000},
                   {QStringLiteral("Value"), FlexAlign::RightBottom, FlexAlign::RightCenter, 3000}},
                  1);
    body->setRows(3);
    header->setGeometry(0, 0, 200, 24);
    body->setGeometry(0, 24, 200, 200);
    box.show();
    // isVisible() is false for a child of a window that is not shown, so the scroll bar checks
    // mean nothing before this point.
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    QVERIFY(body->horizontalScrollBar()->isVisible());
    // The heading is just 24 pixels high, and a scroll bar of its own would take that room from
    // the titles.
    QVERIFY(!header->horizontalScrollBar()->isVisible());
    // Moves the body alone. Nothing in this test ties the two grids together except SetUpGridPair,
    // so the header can follow only through what that call set up.
    body->horizontalScrollBar()->setValue(1);
    QCOMPARE(header->horizontalScrollBar()->value(), 1);
}

QTEST_MAIN(tst_PaneSetupManagers)
#include "tst_panesetup_managers.moc"
