// The investment manager pane on a file of three investment accounts (one with a fund cash
// account, one whose cash account is another investment account, one without a cash account) and
// investments held, sold out, never traded, unpriced, with only Other Income, and bought through
// a split with two lines: the cells, order and totals of each view, the buttons and Edit menu
// items by row kind, the update after a change equal to a refill, and the layout.
#include "diskfullcheck.h"
#include "investmentfixture.h"
#include "layoutchecks.h"
#include "testpictures.h"

#include "investments/investmentmanager.h"
#include "shell/editmenu.h"
#include "shell/globals.h"
#include "shell/panelayout.h"

#include "plcommandbutton.h"
#include "db/database.h"
#include "db/recordset.h"
#include "ui/chartcontrol.h"
#include "ui/clock.h"
#include "ui/grid.h"
#include "ui/menuitem.h"
#include "ui/menumodel.h"
#include "ui/messageboxscript.h"
#include "ui/modaldialogs.h"
#include "ui/twips.h"
#include "ui/twipsgeometry.h"

#include <QAction>
#include <QApplication>
#include <QScrollBar>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

namespace {

double top(QWidget *w) { return TwipsGeometry::of(w)->Top(); }
double height(QWidget *w) { return TwipsGeometry::of(w)->Height(); }

}  // namespace

// Qt Test runs init() before and cleanup() after each test function and each data row, so every
// case starts from a newly built file and pane. InvestmentFixture supplies the accounts and
// investments and the helpers that add to them. A slot ending in _data fills the table that the
// slot of the same name reads with QFETCH and QTEST.
class TestInvestmentManager : public QObject, public InvestmentFixture {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void viewCells_data();
    void viewCells();
    void totalValue();
    void totalsAddTheRowsAsShown_data();
    void totalsAddTheRowsAsShown();
    void cellNumbers_data();
    void cellNumbers();
    void buttonsAndMenuByRowKind_data();
    void buttonsAndMenuByRowKind();
    void updateEqualsRefill_data();
    void updateEqualsRefill();
    void viewMenu();
    void popupActivityRunsAfterTheMenu();
    void deleteAccountOfOneAccountView();
    void deleteOnAFullDiskNamesTheCauseAndKeepsTheRow_data();
    void deleteOnAFullDiskNamesTheCauseAndKeepsTheRow();
    void noFileReadsNothing();
    void nameColumnLeavesRoomForTheScrollBar();
    void nameCutOnlyOnceTheChartHasGivenWay();
    void layout_data();
    void layout();
    void panelNeverGrowsOverResizes();
    void eachViewShowsWhole();

private:
    QStringList rows() const;
    int rowOf(qint32 data, qint32 type) const;
    void select(int row);

    // The pane, the menus and the Edit menu are all built on box, so box has to outlive them.
    // cleanup() takes them down in the reverse of the order in which init() builds them.
    std::unique_ptr<QWidget> box;
    std::unique_ptr<InvestmentManager> pane;
    std::unique_ptr<MenuModel> menus;
    // Not owned here: CreateEditMenu() returns it and init() sets it anew for each test.
    QMenu *edit = nullptr;
    std::unique_ptr<EditMenuBuilder> builder;
};

void TestInvestmentManager::init()
{
    // The date is fixed before the file is opened, so nothing depends on the day the test runs.
    // The transactions the tests add are dated 1 February 2026, before this day.
    Clock::setForTests(QDateTime(QDate(2026, 3, 20), QTime(9, 0)));
    openInvestmentFile();
    box = std::make_unique<QWidget>();
    box->resize(1200, 700);
    menus = std::make_unique<MenuModel>(box.get());
    edit = CreateEditMenu(*menus, box.get());
    builder = std::make_unique<EditMenuBuilder>(*menus);
    pane = std::make_unique<InvestmentManager>(box.get());
    pane->SetUp();
    // The rule is made from this pane, so UpdateEditMenu() can set the menu items by the pane's
    // current row. buttonsAndMenuByRowKind() checks the result.
    builder->setPaneRule(wtInvestmentManager, InvestmentManagerMenuRule(*pane));
    InvestmentManager::Services services;
    // These services take the place of the main window. The popup does nothing by default, so a
    // right click can't leave a test waiting in an open menu; popupActivityRunsAfterTheMenu() puts
    // in its own.
    services.updateEditMenu = [this](bool popup) { builder->UpdateEditMenu(wtInvestmentManager, popup); };
    services.editMenu = [this] { return edit; };
    services.popupMenu = [](QMenu *, const QPoint &) {};
    pane->setServices(services);
    pane->connectEditItems(*menus);
    PaneLayoutBlock block = *pane->layoutBlock();
    picWindow_Resize(box.get(), nullptr, &block, 0);
    box->show();
    // The view type is a global and outlives the pane: viewMenu(), for one, ends with it at 1.
    // Without this line the next test would start in the view the last one left, and totalValue()
    // and viewMenu() count on starting from view 0.
    lngInvestmentViewType = 0;
}

void TestInvestmentManager::cleanup()
{
    // Reverse order of init(): whatever was built on box goes before box, and the file is closed
    // only when no pane is left to read it. After noFileReadsNothing() the file is already closed
    // here, so close() has to bear a second call.
    pane.reset();
    builder.reset();
    menus.reset();
    box.reset();
    close();
    Clock::reset();
}

// Writes each row as name|latest price|quantity|value|kind, from columns 0 to 3 and 5. The kinds
// are 1 account, 2 investment, 3 cash account, 4 account total and 5 cash balance, so 12 Beta at
// 5.00 reads "Beta|5.00|12|60.00|2". Column 4 is left out; updateEqualsRefill() compares it on its
// own.
QStringList TestInvestmentManager::rows() const
{
    QStringList list;
    const Grid *g = pane->msgIM(1);
    for (int r = 0; r < g->Rows(); ++r)
        list << QStringLiteral("%1|%2|%3|%4|%5")
                    .arg(g->TextMatrix(r, 0), g->TextMatrix(r, 1), g->TextMatrix(r, 2), g->TextMatrix(r, 3),
                         g->TextMatrix(r, 5));
    return list;
}

// Number and kind are both needed, because an account's own row and its total row carry the same
// number. Where an investment is held in several accounts the first row wins: in view 0, Beta
// gives the row under Broker A, not the one under broker b. The result is -1 when there is no such
// row.
int TestInvestmentManager::rowOf(qint32 data, qint32 type) const
{
    const Grid *g = pane->msgIM(1);
    for (int r = 0; r < g->Rows(); ++r) {
        if (g->RowData(r) == data && pane->rowType(r) == type)
            return r;
    }
    return -1;
}

// Makes row the current one as a click would. Setting RowSel to the same row keeps the selection
// one row high, and the refresh brings the buttons, the menu state and currRowData() in line with
// it before the caller looks at them.
void TestInvestmentManager::select(int row)
{
    Grid *g = pane->msgIM(1);
    blnRegisterGridEventsOn = true;
    g->setRow(row);
    g->setRowSel(row);
    pane->RefreshInvestmentRowState();
}

// ---- Cells, order, totals ----

void TestInvestmentManager::viewCells_data()
{
    QTest::addColumn<int>("view");
    QTest::addColumn<QStringList>("expected");
    // Broker A is 12 x 5.00 = 60.00 of Beta and 948.00 in Cash A, 1,008.00 together. Zeta Fund
    // stands twice, as the cash row of broker b and as an account of its own. Delta has no price
    // and so counts as 0.00 although 2 are held. Accounts sort by name without regard to case,
    // which puts "broker b" between the other two.
    QTest::newRow("investment accounts")
        << 0
        << QStringList{"Broker A||||1",
                       "Alpha|7.00|0|0.00|2",
                       "Beta|5.00|12|60.00|2",
                       "Omega|2.50|0|0.00|2",
                       "Cash A|||948.00|3",
                       "Total Account Value|||1,008.00|4",
                       "broker b||||1",
                       "Beta|5.00|4|20.00|2",
                       "Zeta Fund|||0.00|3",
                       "Total Account Value|||20.00|4",
                       "Zeta Fund||||1",
                       "Delta|<No Price>|2|0.00|2",
                       "Total Account Value|||0.00|4"};
    // Here an investment has one row for all accounts: Beta is 12 + 4 = 16, worth 80.00. Gamma and
    // Treasury, which were never traded, belong to no account and show only in this view. The cash
    // comes last, as a single row.
    QTest::newRow("investments")
        << 1
        << QStringList{"Alpha|7.00|0|0.00|2",
                       "Beta|5.00|16|80.00|2",
                       "Delta|<No Price>|2|0.00|2",
                       "Gamma|<No Price>|<No Activity>|0.00|2",
                       "Omega|2.50|0|0.00|2",
                       "Treasury|<No Price>|<No Activity>|0.00|2",
                       "Cash Balance|||948.00|5"};
    QTest::newRow("one account")
        << 2
        << QStringList{"broker b||||1", "Beta|5.00|4|20.00|2", "Zeta Fund|||0.00|3",
                       "Total Account Value|||20.00|4"};
}

void TestInvestmentManager::viewCells()
{
    QFETCH(int, view);
    // The account number is passed in every view but decides the rows only in view 2.
    pane->SetInvestmentViewType(view, 1, BrokerB);
    QTEST(rows(), "expected");
    // A fill leaves the first row as the current one.
    QCOMPARE(pane->msgIM(1)->Row(), 0);
    QCOMPARE(pane->plcIM(0)->Caption(),
             QStringList({"&View: Investment Accounts", "&View: Investments", "&View: Investment Account"}).at(view));
}

void TestInvestmentManager::totalValue()
{
    pane->ShowInvestmentManager();
    // 60 (Broker A) + 20 (broker b) + 0 (Zeta) + 948 (Cash A, the one fund cash account).
    QCOMPARE(pane->lblIM(2)->text(), QStringLiteral("1,028.00"));
}

// Holdings worth a little more than a cent's half over the cent: each row shows its value to the
// cent, as the account's stored value counts it, and every total is the sum of those figures in
// every view. Odd Lots holds three such investments and one more that Spare holds too.
void TestInvestmentManager::totalsAddTheRowsAsShown_data()
{
    QTest::addColumn<int>("view");
    QTest::addColumn<QStringList>("totals");   // the total rows (kinds 3, 4 and 5) as rows() writes them
    QTest::addColumn<QString>("total");        // Total Investment Value
    // 1.01 + 2.01 + 3.01 + 0.01 in Odd Lots, its stored 6.04; 0.01 in Spare; the whole 1,028.00
    // of the file's own holdings and cash besides.
    QTest::newRow("investment accounts")
        << 0
        << QStringList{"Cash A|||948.00|3", "Total Account Value|||1,008.00|4", "Zeta Fund|||0.00|3",
                       "Total Account Value|||20.00|4", "Total Account Value|||6.04|4", "Total Account Value|||0.01|4",
                       "Total Account Value|||0.00|4"}
        << "1,034.05";
    // By investment Pair is its two holdings, 0.01 each, not 2 x 0.0051 valued at once: the rows
    // and the total are those of the accounts (1,028.00 + 1.01 + 2.01 + 3.01 + 0.02).
    QTest::newRow("investments") << 1 << QStringList{"Pair|0.0051|2|0.02|2", "Cash Balance|||948.00|5"} << "1,034.05";
    // The list is narrowed to Odd Lots, but Total Investment Value still covers the whole file:
    // 1,028.00 + 6.04 + 0.01 = 1,034.05.
    QTest::newRow("one account") << 2 << QStringList{"Total Account Value|||6.04|4"} << "1,034.05";
}

void TestInvestmentManager::totalsAddTheRowsAsShown()
{
    QFETCH(int, view);
    enum : qint32 { OddLots = 5, Spare = 6 };
    enum : qint32 { Odd1 = 16, Odd2 = 17, Odd3 = 18, Pair = 19 };
    addAccount(OddLots, qdfATInvestment, QStringLiteral("Odd Lots"));
    addAccount(Spare, qdfATInvestment, QStringLiteral("Spare"));
    const qint32 stock = typeOfAttr(qdfAITAInvestmentStock);
    // Every price lies 0.51 of a cent above a full cent, so one share rounds up: 1.0051 shows as
    // 1.01. Adding first and rounding afterwards would give 6.0204, shown as 6.02, where the rows
    // as shown add up to 6.04. The two ways can't be mistaken for each other.
    const struct {
        qint32 item;
        const char *name;
        double price;
    } items[] = {{Odd1, "Odd 1", 1.0051}, {Odd2, "Odd 2", 2.0051}, {Odd3, "Odd 3", 3.0051}, {Pair, "Pair", 0.0051}};
    for (const auto &held : items) {
        addInvestment(held.item, stock, QString::fromLatin1(held.name));
        // The total of 1 is the same for every purchase and appears in none of the expected
        // figures: a row's value is quantity times latest price, not what was paid.
        addTransaction({.type = qdfTTBuy, .account = OddLots, .item = held.item, .date = QDate(2026, 2, 1),
                        .quantity = 1, .price = held.price, .total = money("1")});
        Qdf().UpdatePrice(qdfUPTUserUpdate, gdbQdf.get(), Variant::missing(), Variant::fromLong(held.item),
                          Variant(QDate(2026, 2, 1)), Variant::fromLong(lngDefaultPriceTypeNumber), qdfPSTUpdate,
                          Variant(held.price));
    }
    addTransaction({.type = qdfTTBuy, .account = Spare, .item = Pair, .date = QDate(2026, 2, 1), .quantity = 1,
                    .price = 0.0051, .total = money("1")});
    // Works the stored balances out again from all transactions, those just added included, before
    // the pane is filled.
    Qdf().CalcBalance(qdfCBTInvestmentReCalcBalanceByAllTransactionForAllAccount, gdbQdf.get());

    pane->SetInvestmentViewType(view, 1, OddLots);
    QStringList totals;
    // The last field is the row's kind, so dropping kinds 1 and 2 leaves the cash and total rows.
    // Pair is an investment row, kind 2, and is kept only in view 1, where its two holdings are
    // joined in one row.
    for (const QString &row : rows()) {
        if ((!row.endsWith(QLatin1String("|1")) && !row.endsWith(QLatin1String("|2")))
            || (view == 1 && row.startsWith(QLatin1String("Pair|"))))
            totals << row;
    }
    QTEST(totals, "totals");
    QTEST(pane->lblIM(2)->text(), "total");
}

void TestInvestmentManager::cellNumbers_data()
{
    QTest::addColumn<double>("quantity");
    QTest::addColumn<double>("price");
    QTest::addColumn<QString>("cells");   // latest price | quantity | value
    // A price shows at least two decimals and up to six where it has them, a quantity only the
    // decimals it needs, and a value always two.
    QTest::newRow("whole quantity") << 12.0 << 3.5 << "3.50|12|42.00";
    // 12.5 x 1.123456 = 14.0432, shown as 14.04.
    QTest::newRow("half a share, six decimals of price") << 12.5 << 1.123456 << "1.123456|12.5|14.04";
    QTest::newRow("thousands") << 1500.0 << 1234.5 << "1,234.50|1,500|1,851,750.00";
    // 0.123456 x 10 = 1.23456, shown as 1.23: the quantity keeps all its decimals while the value
    // is cut to cents.
    QTest::newRow("six decimals of quantity") << 0.123456 << 10.0 << "10.00|0.123456|1.23";
}

void TestInvestmentManager::cellNumbers()
{
    QFETCH(double, quantity);
    QFETCH(double, price);
    // Zeta Fund buys Gamma, never traded before, at the row's price.
    addTransaction({.type = qdfTTBuy, .account = Zeta, .item = Gamma, .date = QDate(2026, 2, 1), .quantity = quantity,
                    .price = price, .total = money("1")});
    Qdf().UpdatePrice(qdfUPTUserUpdate, gdbQdf.get(), Variant::missing(), Variant::fromLong(Gamma),
                      Variant(QDate(2026, 2, 1)), Variant::fromLong(lngDefaultPriceTypeNumber), qdfPSTUpdate,
                      Variant(price));
    pane->SetInvestmentViewType(2, 1, Zeta);
    // Gamma is listed under Zeta Fund only because of the purchase above. If that had not been
    // stored, rowOf() would return -1 and the next line would stop the test.
    const int row = rowOf(Gamma, ivrInvestment);
    QVERIFY(row >= 0);
    const Grid *g = pane->msgIM(1);
    QTEST(QStringList({g->TextMatrix(row, 1), g->TextMatrix(row, 2), g->TextMatrix(row, 3)}).join(QLatin1Char('|')),
          "cells");
}

// ---- Row kinds ----

void TestInvestmentManager::buttonsAndMenuByRowKind_data()
{
    QTest::addColumn<qint32>("data");
    QTest::addColumn<qint32>("type");
    QTest::addColumn<QString>("buttons");   // "1" enabled, "0" disabled, cmdIM(0) to cmdIM(5)
    QTest::addColumn<QString>("items");     // the visible mnuIME items, "+" enabled, "-" disabled
    QTest::newRow("account") << qint32(BrokerA) << qint32(ivrAccount) << "111111" << "0+ 1+ 2+ 18+ 19+ 20+";
    QTest::newRow("cash account") << qint32(CashA) << qint32(ivrCashAccount) << "111111" << "0+ 1+ 2+ 18+ 19+ 20+";
    // The Stock type's activities leave out Other Income and Other Expense: items 8 and 9 stay
    // hidden.
    QTest::newRow("traded investment")
        << qint32(Beta) << qint32(ivrInvestment) << "011011"
        << "0+ 2+ 3+ 4+ 5+ 6+ 7+ 10+ 11+ 12+ 13+ 14+ 15+ 16+ 17+ 18+ 19+ 20-";
    // Omega differs from Beta in cmdIM(3), the button the delete tests press, and in menu item 20.
    // Both are off for an investment that has been traded and on for one with nothing but Other
    // Income.
    QTest::newRow("only other income")
        << qint32(Omega) << qint32(ivrInvestment) << "011111"
        << "0+ 2+ 3+ 4+ 5+ 6+ 7+ 10+ 11+ 12+ 13+ 14+ 15+ 16+ 17+ 18+ 19+ 20+";
    // A total row has no menu items at all, hence the empty text, while three of the buttons stay
    // enabled.
    QTest::newRow("account total") << qint32(BrokerA) << qint32(ivrAccountTotal) << "001011" << "";
}

void TestInvestmentManager::buttonsAndMenuByRowKind()
{
    QFETCH(qint32, data);
    QFETCH(qint32, type);
    // View 0 is the one that has every row kind in the table: account, cash account, investment
    // and account total.
    pane->SetInvestmentViewType(0, 1, 0);
    const int row = rowOf(data, type);
    QVERIFY(row >= 0);
    select(row);
    QString buttons;
    for (int i = 0; i < 6; ++i)
        buttons += pane->cmdIM(i)->isEnabled() ? QLatin1Char('1') : QLatin1Char('0');
    QTEST(buttons, "buttons");
    QStringList items;
    for (MenuItem *item : menus->array(QStringLiteral("mnuIME"))) {
        if (item->Visible())
            items << QString::number(item->index()) + (item->Enabled() ? QLatin1Char('+') : QLatin1Char('-'));
    }
    QTEST(items.join(QLatin1Char(' ')), "items");
    // Item 19 is one menu item whose caption follows the row: an investment can be renamed, an
    // account or cash account modified. On a total row the item is hidden, so its caption is not
    // checked.
    if (type == ivrInvestment)
        QCOMPARE(menus->item(QStringLiteral("mnuIME"), 19)->Caption(), QStringLiteral("&Rename..."));
    else if (type != ivrAccountTotal)
        QCOMPARE(menus->item(QStringLiteral("mnuIME"), 19)->Caption(), QStringLiteral("&Modify..."));
    QCOMPARE(pane->currRowData(), data);
    QCOMPARE(pane->currRowType(), type);
}

// ---- Update equals refill ----

void TestInvestmentManager::updateEqualsRefill_data()
{
    // The change is 1 for new, 2 for edited and 4 for deleted; the kind is 1 for an account, 2 for
    // an investment and 3 for a cash account. The two numbers go to
    // UpdateInvestmentManagerAfterChange() as they are.
    QTest::addColumn<int>("view");
    QTest::addColumn<int>("change");
    QTest::addColumn<int>("kind");
    // Eight changes in each of three views make 24 cases. Many of them change something the view
    // doesn't show, and the update has to be right there too.
    for (int view : {0, 1, 2}) {
        for (auto [change, kind, name] : {std::tuple{1, 1, "new account"}, std::tuple{1, 2, "new investment"},
                                          std::tuple{2, 1, "edited account"}, std::tuple{2, 2, "renamed investment"},
                                          std::tuple{2, 3, "edited cash account"}, std::tuple{4, 1, "deleted account"},
                                          std::tuple{4, 2, "deleted investment"}, std::tuple{4, 3, "deleted cash"}})
            QTest::newRow(qPrintable(QStringLiteral("view %1, %2").arg(view).arg(QLatin1String(name))))
                << view << change << kind;
    }
}

void TestInvestmentManager::updateEqualsRefill()
{
    QFETCH(int, view);
    QFETCH(int, change);
    QFETCH(int, kind);
    // The list is filled before the file is changed, so the update starts from the old rows, as it
    // does when a user edits something while the pane is open.
    pane->SetInvestmentViewType(view, 1, BrokerB);
    qint32 number = 0;
    if (change == 1 && kind == 1) {
        // "Alpha Broker" sorts before Broker A, so the update has to put the new account at the
        // top and not simply add it at the end.
        addAccount(20, qdfATInvestment, QStringLiteral("Alpha Broker"));
        number = 20;
    } else if (change == 1 && kind == 2) {
        // Kappa belongs between Gamma and Omega in view 1. It has no transactions, so the account
        // views have no row for it.
        addInvestment(20, 1, QStringLiteral("Kappa"));
        number = 20;
    } else if (change == 2 && kind == 1) {
        // The edit is more than a new name: the account's AssociatedAccountInfo row, which goes
        // with the second statement, is changed as well. Yankee still sorts between Broker A and
        // Zeta Fund.
        exec(QStringLiteral("UPDATE Account SET AccountName='Yankee' WHERE AccountNumber=2"), {});
        exec(QStringLiteral("DELETE FROM AssociatedAccountInfo WHERE AccountNumber=2"), {});
        number = BrokerB;
    } else if (change == 2 && kind == 2) {
        // Beta becomes Zulu and so moves from near the top to the end of the investments, in each
        // account that holds it and in the list by investment.
        exec(QStringLiteral("UPDATE AccountItem SET AccountItemName='Zulu' WHERE AccountItemNumber=10"), {});
        number = Beta;
    } else if (change == 2 && kind == 3) {
        // The new name would sort before all others, yet a cash row has its place after the
        // account's investments whatever it is called.
        exec(QStringLiteral("UPDATE Account SET AccountName='Aaa Cash' WHERE AccountNumber=4"), {});
        number = CashA;
    } else if (change == 4 && kind == 1) {
        Variant n = Variant::fromLong(BrokerA);
        Qdf().ModifyAccountTableRecord(qdfMTRTDel, gdbQdf.get(), grecAccount.get(), &n);
        number = BrokerA;
    } else if (change == 4 && kind == 2) {
        // Gamma was never traded, so it is an investment the pane's own delete button accepts too.
        Variant n = Variant::fromLong(Gamma);
        Qdf().ModifyAccountItemTableRecord(qdfMTRTDel, gdbQdf.get(), grecAccountItem.get(), &n);
        number = Gamma;
    } else {
        // Only change 4 with kind 3, the deleted cash account, is left for this branch. A new
        // combination in the data needs a branch of its own, or it would delete Cash A.
        Variant n = Variant::fromLong(CashA);
        Qdf().ModifyAccountTableRecord(qdfMTRTDel, gdbQdf.get(), grecAccount.get(), &n);
        number = CashA;
    }
    pane->UpdateInvestmentManagerAfterChange(change, number, kind);
    // The rows, their numbers, column 4 and the total are copied now, because the refill below
    // writes into the same grid and label.
    const QStringList updated = rows();
    std::vector<std::pair<qint32, QString>> keys;
    for (int r = 0; r < pane->msgIM(1)->Rows(); ++r)
        keys.emplace_back(pane->msgIM(1)->RowData(r), pane->msgIM(1)->TextMatrix(r, 4));
    const QString total = pane->lblIM(2)->text();
    pane->FillInvestmentManager();
    // This comes before the loop for a reason: if the number of rows differs the test ends here,
    // so keys.at() is never asked for a row that the update did not have.
    QCOMPARE(updated, rows());
    for (int r = 0; r < pane->msgIM(1)->Rows(); ++r) {
        QCOMPARE(keys.at(size_t(r)).first, pane->msgIM(1)->RowData(r));
        QCOMPARE(keys.at(size_t(r)).second, pane->msgIM(1)->TextMatrix(r, 4));
    }
    QCOMPARE(total, pane->lblIM(2)->text());
}

// ---- Popup ----

void TestInvestmentManager::popupActivityRunsAfterTheMenu()
{
    pane->SetInvestmentViewType(0, 1, 0);
    bool menuOpen = false;
    QList<QVariantMap> opened;
    QList<bool> openedWhileMenu;
    // Answers for the transaction dialog while in scope. It notes what the dialog was opened with
    // and whether the menu was still open at that moment, then cancels, so no transaction is
    // entered.
    ScopedDialog dialog(QStringLiteral("frmEditTransaction"), [&](const QVariantMap &in, QWidget *) {
        opened << in;
        openedWhileMenu << menuOpen;
        return QVariantMap{{QStringLiteral("Cancel"), true}};
    });
    // setServices() gets a whole new set, so the two services that stay the same have to be given
    // again.
    InvestmentManager::Services services;
    services.updateEditMenu = [this](bool popup) { builder->UpdateEditMenu(wtInvestmentManager, popup); };
    services.editMenu = [this] { return edit; };
    int popups = 0;
    // Plays a user who chooses an item: the item is triggered while menuOpen is true, and only
    // then does the popup return. The pane has to remember the choice and act on it after this
    // function has ended.
    services.popupMenu = [&](QMenu *, const QPoint &) {
        ++popups;
        menuOpen = true;
        menus->item(QStringLiteral("mnuIME"), 4)->trigger();   // "&Buy" chosen in the menu
        menuOpen = false;
    };
    pane->setServices(services);
    pane->rightClickRow(rowOf(Beta, ivrInvestment), QPoint());
    QCOMPARE(popups, 1);
    QCOMPARE(opened.size(), 1);
    // One entry, false: the dialog opened once, and not until the menu had closed. A pane that
    // acted straight from the trigger would give true.
    QCOMPARE(openedWhileMenu, QList<bool>{false});
    QCOMPARE(opened.first().value(QStringLiteral("TransactionType")).toInt(), int(qdfTTBuy));
    QCOMPARE(opened.first().value(QStringLiteral("DefaultAccountItemNumber")).toInt(), int(Beta));
    QCOMPARE(opened.first().value(QStringLiteral("HasDefaultAccountItemNumber")).toBool(), true);
    // A total row shows no menu.
    pane->rightClickRow(rowOf(BrokerA, ivrAccountTotal), QPoint());
    QCOMPARE(popups, 1);
}

// ---- View menu ----

void TestInvestmentManager::viewMenu()
{
    pane->ShowInvestmentManager();
    QMenu *accounts = pane->mnuInvestmentAccount();
    QStringList names;
    for (QAction *a : accounts->actions())
        names << a->text();
    // The submenu lists the investment accounts in the order of the list. Cash A is no investment
    // account and is missing.
    QCOMPARE(names, (QStringList{"Broker A", "broker b", "Zeta Fund"}));
    QVERIFY(pane->mnuInvestmentViewType(0)->isChecked());
    // Choosing an account does two things at once: it switches to view 2 and makes that account
    // the one shown. The tick moves from the view item to the account.
    accounts->actions().at(2)->trigger();
    QCOMPARE(lngInvestmentViewType, 2);
    QCOMPARE(pane->viewAccountNumber(), qint32(Zeta));
    QVERIFY(accounts->actions().at(2)->isChecked());
    QVERIFY(!pane->mnuInvestmentViewType(0)->isChecked());
    QCOMPARE(rows().first(), QStringLiteral("Zeta Fund||||1"));
    pane->mnuInvestmentViewType(1)->trigger();
    QCOMPARE(lngInvestmentViewType, 1);
    QVERIFY(pane->mnuInvestmentViewType(1)->isChecked());
    // The checked view chosen again stays as it is.
    pane->mnuInvestmentViewType(1)->trigger();
    QVERIFY(pane->mnuInvestmentViewType(1)->isChecked());
    QCOMPARE(lngInvestmentViewType, 1);
}

void TestInvestmentManager::deleteAccountOfOneAccountView()
{
    MessageBoxScript boxes;
    // One answer only, for the question whether to delete.
    boxes.answer(Msg::Yes);
    pane->SetInvestmentViewType(2, 1, BrokerB);
    select(0);
    QTest::mouseClick(pane->cmdIM(3), Qt::LeftButton);
    // The account that the view was showing is gone, so the pane falls back to the list of all
    // investment accounts.
    QCOMPARE(lngInvestmentViewType, 0);
    QCOMPARE(rows().first(), QStringLiteral("Broker A||||1"));
    QCOMPARE(rowOf(BrokerB, ivrAccount), -1);
}

void TestInvestmentManager::deleteOnAFullDiskNamesTheCauseAndKeepsTheRow_data()
{
    QTest::addColumn<qint32>("view");
    QTest::addColumn<qint32>("number");
    QTest::addColumn<qint32>("type");
    QTest::addColumn<QString>("first");
    QTest::newRow("account") << 2 << qint32(BrokerB) << qint32(ivrAccount) << "Cannot delete the account.";
    // Gamma is never traded, which keeps its delete button enabled, and has a row only in view 1.
    QTest::newRow("investment") << 1 << qint32(Gamma) << qint32(ivrInvestment) << "Cannot delete the investment.";
}

void TestInvestmentManager::deleteOnAFullDiskNamesTheCauseAndKeepsTheRow()
{
    QFETCH(qint32, view);
    QFETCH(qint32, number);
    QFETCH(qint32, type);
    QFETCH(QString, first);
    pane->SetInvestmentViewType(view, 1, view == 2 ? number : 0);
    const int row = rowOf(number, type);
    QVERIFY(row >= 0);
    select(row);
    // Both the file and the list are recorded before the attempt, since a failed delete must leave
    // each of them as it was.
    const QStringList before = DiskFullCheck::fileContents();
    const QStringList shown = rows();
    MessageBoxScript boxes;
    // Yes goes to the question, Ok to the error message that follows it.
    boxes.answer(Msg::Yes).answer(Msg::Ok);
    {
        // The disk counts as full only inside this block, so the checks below run under normal
        // conditions.
        DiskFullCheck::FullDisk full;
        QTest::mouseClick(pane->cmdIM(3), Qt::LeftButton);
    }
    QCOMPARE(boxes.lastText(), DiskFullCheck::message(first));
    QCOMPARE(boxes.asked().last().icon, Msg::Critical);
    QCOMPARE(DiskFullCheck::fileContents(), before);
    QCOMPARE(rows(), shown);
}

void TestInvestmentManager::noFileReadsNothing()
{
    // With no file open the pane must still accept a change of view. It then hides the item for
    // the one-account view and lists no accounts, rather than reading from a database that isn't
    // there.
    close();
    pane->SetInvestmentViewType(2, 2, 0);
    QVERIFY(!pane->mnuInvestmentViewType(2)->isVisible());
    QCOMPARE(pane->mnuInvestmentAccount()->actions().size(), 0);
}

// ---- Layout ----

void TestInvestmentManager::nameColumnLeavesRoomForTheScrollBar()
{
    // A grid too low for its rows: the columns share what the vertical scroll bar leaves, so no
    // horizontal scroll bar shows.
    box->resize(Twips::toPixelsX(12000), Twips::toPixelsY(3300));
    picWindow_Resize(box.get(), nullptr, pane->layoutBlock(), 0);
    pane->SetInvestmentViewType(0, 1, 0);
    // The scroll bars take their state from pending layout events, so these have to run before the
    // bars are looked at.
    QApplication::processEvents();
    Grid *g = pane->msgIM(1);
    // By the figures in layout_data() the grid is 2100 twips lower than the pane, so a pane of
    // 3300 leaves it about 1200, far too little for 13 rows. This check makes sure the vertical
    // bar is really there, as the next one would prove little without it.
    QVERIFY(g->verticalScrollBar()->isVisible());
    QCOMPARE(g->horizontalScrollBar()->maximum(), 0);
}

void TestInvestmentManager::nameCutOnlyOnceTheChartHasGivenWay()
{
    // A name as wide as a name can be, at the pane's least width: the chart gives the grid all it
    // can, and only then is the name cut, with "...". Every column still shows.
    const QString name(32, QLatin1Char('W'));
    exec(QStringLiteral("UPDATE AccountItem SET AccountItemName=? WHERE AccountItemNumber=?"),
         {Variant(name), Variant::fromLong(Beta)});
    box->resize(Twips::toPixelsX(10755), Twips::toPixelsY(9000));
    picWindow_Resize(box.get(), nullptr, pane->layoutBlock(), 0);
    pane->SetInvestmentViewType(0, 1, 0);
    QApplication::processEvents();
    // 2880 is the chart's least width, so it has given up all it can before the name is shortened.
    QCOMPARE(TwipsGeometry::of(pane->mscIM(0))->Width(), 2880.0);
    const QString shown = pane->msgIM(1)->TextMatrix(rowOf(Beta, ivrInvestment), 0);
    // Without its three dots, the text shown must be the beginning of the real name.
    QVERIFY2(shown.endsWith(QStringLiteral("...")) && name.startsWith(shown.chopped(3)), qPrintable(shown));
    QCOMPARE(pane->msgIM(1)->horizontalScrollBar()->maximum(), 0);
}

void TestInvestmentManager::layout_data()
{
    QTest::addColumn<double>("w");
    QTest::addColumn<double>("h");
    QTest::addColumn<double>("gridHeight");
    QTest::addColumn<double>("chartHeight");
    QTest::addColumn<double>("panelHeight");
    // The three heights follow from the pane's height h. The grid gets h - 2100. The chart gets h
    // - 2175, at most 6858, and the panel below it what remains of h - 600, at least 1575. For h =
    // 2220 that is 120, 45 and 1575.
    QTest::newRow("minimum") << 10755.0 << 2220.0 << 120.0 << 45.0 << 1575.0;
    QTest::newRow("chart at its cap") << 12000.0 << 9033.0 << 6933.0 << 6858.0 << 1575.0;
    // A thousand twips more than the row above: the chart is at its cap already, so the panel
    // takes them all and grows from 1575 to 2575.
    QTest::newRow("panel takes the rest") << 12000.0 << 10033.0 << 7933.0 << 6858.0 << 2575.0;
}

void TestInvestmentManager::layout()
{
    QFETCH(double, w);
    QFETCH(double, h);
    const PaneLayoutBlock *block = pane->layoutBlock();
    const QSizeF minimum = block->minimumSize();
    QCOMPARE(minimum, QSizeF(10755, 2220));
    // The layout is placed directly, without resizing box, so the figures in twips reach it
    // without passing through whole pixels.
    block->place(PaneLayoutSize{w, h, minimum.width(), minimum.height()});
    QTEST(height(pane->msgIM(1)), "gridHeight");
    QTEST(height(pane->mscIM(0)), "chartHeight");
    QTEST(height(pane->lblIM(4)), "panelHeight");
    // The main window asks for the minimum after laying the panes out: that moves nothing.
    QCOMPARE(block->minimumSize(), minimum);
    QTEST(height(pane->lblIM(4)), "panelHeight");
    // The grid gets the room first: the chart keeps 5715 where the grid has the width it asks for
    // beside it, and gives way down to its least width where it has not.
    const double chart = TwipsGeometry::of(pane->mscIM(0))->Width();
    const double grid = TwipsGeometry::of(pane->plcIM(0))->Width();
    // 480 is what the margins and the gap between grid and chart take, so the two always fill the
    // rest of the width.
    QCOMPARE(grid + chart + 480, w);
    if (w - 5715 - 480 >= pane->gridWidthWanted())
        QCOMPARE(chart, 5715.0);
    else
        QVERIFY(grid == pane->gridWidthWanted() || chart == 2880.0);
    QCOMPARE(TwipsGeometry::of(pane->lblIM(4))->Width(), chart);
    QCOMPARE(top(pane->msgIM(1)), 120.0 + 315 + 315);
    // The panel ends 240 above the bottom; the button bar too.
    QCOMPARE(top(pane->lblIM(4)) + height(pane->lblIM(4)), h - 240);
    QCOMPARE(top(pane->lblIM(3)) + height(pane->lblIM(3)), h - 240);
    // The button bar's gaps share what the buttons leave of the grid's width.
    QCOMPARE(TwipsGeometry::of(pane->cmdIM(0))->Left(), 120.0 + (grid - 4 * 1095) / 6);
}

void TestInvestmentManager::panelNeverGrowsOverResizes()
{
    const PaneLayoutBlock *block = pane->layoutBlock();
    // At 12000 the panel is 12000 - 600 - 6858 = 4542 high. Going down, up and down again shows
    // whether a height placed earlier is taken for the panel's least height, which would keep it
    // from shrinking back to 1575 at the end.
    for (double h : {12000.0, 11000.0, 12000.0, 9000.0}) {
        block->minimumSize();
        block->place(PaneLayoutSize{12000, h, 10755, 2220});
    }
    QCOMPARE(height(pane->lblIM(4)), 1575.0);
    // 6825, just under the cap of 6858, so the chart too has shrunk again.
    QCOMPARE(height(pane->mscIM(0)), 9000.0 - 120 - 1575 - 480);
}

// Each view as a person sees it: the list, the chart and the buttons whole inside the pane,
// nothing lying on another, every caption whole and the list's texts whole and apart.
void TestInvestmentManager::eachViewShowsWhole()
{
    for (int view : {0, 1, 2}) {
        pane->SetInvestmentViewType(view, 1, BrokerB);
        QApplication::processEvents();
        const Grid *list = pane->msgIM(1);
        // The faults of all checks are gathered in one list, so a failure names everything wrong
        // with the view and not just the first thing found.
        const QStringList faults =
            LayoutChecks::layoutFaults(box.get()) +
            LayoutChecks::notShownWhole(box.get(), {list, pane->mscIM(0), pane->plcIM(0), pane->cmdIM(0)}) +
            LayoutChecks::overlappingAmong({list, pane->mscIM(0), pane->plcIM(0), pane->cmdIM(0)}) +
            CaptionChecks::touchingGridTexts(list) + CaptionChecks::clippedGridTexts(list);
        // The picture is saved before the check, so a view that fails leaves one to look at.
        savePicture(box.get(), QStringLiteral("investmentmanager-view%1.png").arg(view));
        QVERIFY2(faults.isEmpty(), qPrintable(QStringLiteral("view %1: ").arg(view) + faults.join(QStringLiteral("; "))));
    }
}

// The test class is declared in a .cpp file, so its moc file has to be included here, after the
// class.
QTEST_MAIN(TestInvestmentManager)
#include "tst_investmentmanager.moc"
