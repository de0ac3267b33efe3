// The investment details pane on the investment file: the holding summary, the field rows by
// investment type, the transactions grid and the refresh of one transaction's rows, a refused
// field keeping the pane, a write on a full disk named, the layout, and the columns fitting
// their texts.
#include "captionchecks.h"
#include "diskfullcheck.h"
#include "investmentfixture.h"
#include "layoutchecks.h"
#include "testpictures.h"

#include "details/detailcommands.h"
#include "investments/accountitemdetails.h"
#include "shell/gridroutines.h"
#include "shell/panelayout.h"

#include "shell/editmenu.h"

#include "ui/changedflag.h"
#include "ui/menuitem.h"
#include "ui/menumodel.h"
#include "ui/chartcontrol.h"
#include "ui/clock.h"
#include "ui/grid.h"
#include "ui/messageboxscript.h"
#include "ui/twips.h"
#include "ui/twipsgeometry.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QScopeGuard>
#include <QTest>

namespace {

double top(QWidget *w) { return TwipsGeometry::of(w)->Top(); }
double height(QWidget *w) { return TwipsGeometry::of(w)->Height(); }

}  // namespace

class TestAccountItemDetails : public QObject, public InvestmentFixture {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void summary_data();
    void summary();
    void fieldsByType_data();
    void fieldsByType();
    void transactions();
    void splitLineRefresh();
    void dividendShowsNoQuantityOrPrice();
    void changedInvestmentLeavesTheList();
    void refusedFieldKeepsThePane_data();
    void refusedFieldKeepsThePane();
    void savedFieldsOnLeaving();
    void aFullDiskIsNamedAndTheFieldKept();
    void textBoxWrittenTrimmedOnLeaving_data();
    void textBoxWrittenTrimmedOnLeaving();
    void menuForTheSelectedTransaction();
    void layout();
    void columnsFitTheirTexts_data();
    void columnsFitTheirTexts();
    void paneShowsWhole();

private:
    QStringList rows() const;
    int rowOfRecord(qint32 number) const;
    std::vector<qint32> splitLines() const;

    std::unique_ptr<QWidget> box;
    std::unique_ptr<AccountItemDetails> pane;
};

void TestAccountItemDetails::init()
{
    Clock::setForTests(QDateTime(QDate(2026, 3, 20), QTime(9, 0)));
    openInvestmentFile();
    box = std::make_unique<QWidget>();
    box->resize(1000, 560);
    pane = std::make_unique<AccountItemDetails>(box.get());
    PaneLayoutBlock block = *pane->layoutBlock();
    picWindow_Resize(box.get(), nullptr, &block, 0);
    box->show();
    QApplication::setActiveWindow(box.get());
}

void TestAccountItemDetails::cleanup()
{
    pane.reset();
    box.reset();
    close();
    Clock::reset();
}

QStringList TestAccountItemDetails::rows() const
{
    QStringList list;
    const Grid *g = pane->msgAID(1);
    for (int r = g->FixedRows(); r < g->Rows(); ++r) {
        QStringList cells;
        for (int c = 0; c < 6; ++c)
            cells << g->TextMatrix(r, c);
        list << cells.join(QLatin1Char('|'));
    }
    return list;
}

int TestAccountItemDetails::rowOfRecord(qint32 number) const
{
    const Grid *g = pane->msgAID(1);
    for (int r = g->FixedRows(); r < g->Rows(); ++r) {
        if (g->RowData(r) == number)
            return r;
    }
    return -1;
}

std::vector<qint32> TestAccountItemDetails::splitLines() const
{
    std::vector<qint32> lines;
    std::unique_ptr<db::Recordset> rs = gdbQdf->OpenRecordset(
        QStringLiteral("SELECT SplitTransactionRecordNumber FROM SplitTransactionInfo ORDER BY 1"));
    for (; !rs->AtEOF(); rs->MoveNext())
        lines.push_back(rs->Fields(0).toLong());
    return lines;
}

// ---- Summary and fields ----

void TestAccountItemDetails::summary_data()
{
    QTest::addColumn<qint32>("item");
    QTest::addColumn<QString>("quantity");
    QTest::addColumn<QString>("price");
    QTest::addColumn<QString>("value");
    QTest::addColumn<double>("typedPrice");   // a price typed first, 0 for none
    // Held in Broker A (10 and two split lines of 1) and in broker b (4).
    QTest::newRow("held in two accounts") << qint32(Beta) << "16" << "5.00" << "80.00" << 0.0;
    // 12 and 4 at 5.00125 are 60.015 and 20.005: 60.02 + 20.01, as the accounts count them, not
    // the 80.02 of 16 at once.
    QTest::newRow("held in two accounts, each on half a cent")
        << qint32(Beta) << "16" << "5.00125" << "80.03" << 5.00125;
    QTest::newRow("sold out") << qint32(Alpha) << "0" << "7.00" << "0.00" << 0.0;
    QTest::newRow("never traded") << qint32(Gamma) << "<No Activity>" << "<No Price>" << "0.00" << 0.0;
    QTest::newRow("held, no price") << qint32(Delta) << "2" << "<No Price>" << "0.00" << 0.0;
}

void TestAccountItemDetails::summary()
{
    QFETCH(qint32, item);
    QFETCH(double, typedPrice);
    if (typedPrice != 0) {
        Qdf().UpdatePrice(qdfUPTUserUpdate, gdbQdf.get(), Variant::missing(), Variant::fromLong(item),
                          Variant(QDate(2026, 3, 1)), Variant::fromLong(lngDefaultPriceTypeNumber), qdfPSTUpdate,
                          Variant(typedPrice));
    }
    pane->ShowAccountItemDetails(item);
    QTEST(LabelTag(pane->lblAID(9)), "quantity");
    QTEST(LabelTag(pane->lblAID(11)), "price");
    QTEST(LabelTag(pane->lblAID(13)), "value");
}

void TestAccountItemDetails::fieldsByType_data()
{
    QTest::addColumn<qint32>("item");
    QTest::addColumn<QString>("type");
    QTest::addColumn<QList<bool>>("shown");     // symbol, par value, maturity date, memo
    QTest::addColumn<double>("memoTop");
    QTest::addColumn<double>("quantityTop");
    QTest::newRow("stock") << qint32(Beta) << "Stock" << QList<bool>{true, false, false, true} << 1245.0 << 1620.0;
    QTest::newRow("bond") << qint32(Treasury) << "Bond" << QList<bool>{true, true, true, true} << 1995.0 << 2370.0;
}

void TestAccountItemDetails::fieldsByType()
{
    QFETCH(qint32, item);
    // Amounts are stored in ten-thousandths.
    exec(QStringLiteral("UPDATE AccountItem SET AccountItemCode='TRS', ParValue=10000000, MaturityDate='2030-06-30' "
                        "WHERE AccountItemNumber=?"),
         {Variant::fromLong(Treasury)});
    pane->ShowAccountItemDetails(item);
    QTEST(LabelTag(pane->lblAID(3)), "type");
    QFETCH(QList<bool>, shown);
    for (int i = 0; i < 4; ++i)
        QCOMPARE(pane->txtAID(i)->isVisible(), shown.at(i));
    QTEST(top(pane->txtAID(3)), "memoTop");
    QTEST(top(pane->lblAID(9)), "quantityTop");
    for (int i = 0; i < 4; ++i)
        QVERIFY(!ChangedFlag::of(pane->txtAID(i))->isSet());
    if (item == Treasury) {
        QCOMPARE(pane->txtAID(0)->text(), QStringLiteral("TRS"));
        QCOMPARE(pane->txtAID(1)->text(), QStringLiteral("1,000.00"));
        QCOMPARE(pane->txtAID(2)->text(), QStringLiteral("6/30/2030"));
        QCOMPARE(pane->lblAID(6)->text(), QStringLiteral("Maturity date:"));
    }
}

// ---- Transactions ----

void TestAccountItemDetails::transactions()
{
    pane->ShowAccountItemDetails(Beta);
    // Oldest first, by activity, then by number; the split's two lines each have a row.
    QCOMPARE(rows(), (QStringList{"1/5/2026|Broker A|Buy|10|5.00|50.00", "1/5/2026|broker b|Buy|4|5.00|20.00",
                                  "1/12/2026|Broker A|Buy|1|5.00|5.00", "1/12/2026|Broker A|Buy|1|5.00|5.00"}));
    QCOMPARE(pane->msgAID(1)->Row(), 0);
    const std::vector<qint32> lines = splitLines();
    // Both lines belong to their split transaction.
    const Grid *g = pane->msgAID(1);
    QCOMPARE(g->TextMatrix(rowOfRecord(lines.at(0)), 6), g->TextMatrix(rowOfRecord(lines.at(1)), 6));
    QVERIFY(g->TextMatrix(rowOfRecord(lines.at(0)), 6).toInt() != lines.at(0));
}

void TestAccountItemDetails::splitLineRefresh()
{
    pane->ShowAccountItemDetails(Beta);
    const std::vector<qint32> lines = splitLines();
    exec(QStringLiteral("UPDATE TransactionRecord SET Quantity=3, Total=150000 WHERE TransactionRecordNumber=?"),
         {Variant::fromLong(lines.at(1))});
    Grid *g = pane->msgAID(1);
    g->setRow(rowOfRecord(lines.at(1)));
    pane->UpdateAccountItemDetailsTransaction(qdfMTRTEdit, g->Row());
    QCOMPARE(rows(), (QStringList{"1/5/2026|Broker A|Buy|10|5.00|50.00", "1/5/2026|broker b|Buy|4|5.00|20.00",
                                  "1/12/2026|Broker A|Buy|1|5.00|5.00", "1/12/2026|Broker A|Buy|3|5.00|15.00"}));
    // The line the query returns first is selected.
    QCOMPARE(g->RowData(g->Row()), lines.at(0));
}

// A dividend stores 0 as its quantity and price; like the register, the list leaves them empty.
void TestAccountItemDetails::dividendShowsNoQuantityOrPrice()
{
    pane->ShowAccountItemDetails(Beta);
    Grid *g = pane->msgAID(1);
    const qint32 paid = g->RowData(0);
    exec(QStringLiteral("UPDATE TransactionRecord SET TransactionType=?, Quantity=0, Price=0 "
                        "WHERE TransactionRecordNumber=?"),
         {Variant::fromLong(qdfTTDivident), Variant::fromLong(paid)});
    g->setRow(rowOfRecord(paid));
    pane->UpdateAccountItemDetailsTransaction(qdfMTRTEdit, g->Row());
    const int row = rowOfRecord(paid);
    QVERIFY(row >= 0);
    QCOMPARE(g->TextMatrix(row, 3), QString());
    QCOMPARE(g->TextMatrix(row, 4), QString());
    QCOMPARE(g->TextMatrix(row, 5), QStringLiteral("50.00"));
}

void TestAccountItemDetails::changedInvestmentLeavesTheList()
{
    pane->ShowAccountItemDetails(Beta);
    Grid *g = pane->msgAID(1);
    const qint32 bought = g->RowData(0);
    exec(QStringLiteral("UPDATE TransactionRecord SET AccountItemNumber=? WHERE TransactionRecordNumber=?"),
         {Variant::fromLong(Alpha), Variant::fromLong(bought)});
    g->setRow(0);
    pane->UpdateAccountItemDetailsTransaction(qdfMTRTEdit, 0);
    QCOMPARE(rows().size(), 3);
    QCOMPARE(rowOfRecord(bought), -1);
}

// ---- Field saves ----

void TestAccountItemDetails::refusedFieldKeepsThePane_data()
{
    QTest::addColumn<QString>("typed");
    QTest::newRow("letters") << "abc";
    QTest::newRow("zero") << "0";
    QTest::newRow("below zero") << "-5";
}

void TestAccountItemDetails::refusedFieldKeepsThePane()
{
    QFETCH(QString, typed);
    MessageBoxScript boxes;
    pane->ShowAccountItemDetails(Treasury);
    const Variant before = Variant(gdbQdf->OpenRecordset(QStringLiteral("SELECT ParValue FROM AccountItem WHERE "
                                                                        "AccountItemNumber=15"))
                                       ->Fields(0));
    QLineEdit *par = pane->txtAID(1);
    par->setFocus(Qt::TabFocusReason);
    par->selectAll();
    QTest::keyClicks(par, typed);
    QVERIFY(!pane->leaveCheck());
    QCOMPARE(boxes.asked().size(), 1);
    QCOMPARE(boxes.lastText(),
             QStringLiteral("Please enter a valid par value greater than zero."));
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(par));
    QCOMPARE(par->selectedText(), typed);
    QVERIFY(ChangedFlag::of(par)->isSet());
    QVERIFY(Variant(gdbQdf->OpenRecordset(QStringLiteral("SELECT ParValue FROM AccountItem WHERE AccountItemNumber=15"))
                        ->Fields(0))
                .isNull() == before.isNull());
}

void TestAccountItemDetails::savedFieldsOnLeaving()
{
    pane->ShowAccountItemDetails(Treasury);
    pane->txtAID(0)->setText(QStringLiteral(" TRZ "));
    pane->txtAID(1)->setText(QStringLiteral("1234.5"));
    QVERIFY(pane->leaveCheck());
    std::unique_ptr<db::Recordset> rs = gdbQdf->OpenRecordset(
        QStringLiteral("SELECT AccountItemCode, ParValue FROM AccountItem WHERE AccountItemNumber=15"));
    QCOMPARE(rs->Fields(0).toString(), QStringLiteral("TRZ"));
    QCOMPARE(rs->Fields(1).toString(), QStringLiteral("1234.5"));
    QCOMPARE(pane->txtAID(1)->text(), QStringLiteral("1,234.50"));
    QVERIFY(!ChangedFlag::of(pane->txtAID(0))->isSet());
}

void TestAccountItemDetails::aFullDiskIsNamedAndTheFieldKept()
{
    MessageBoxScript boxes;
    pane->ShowAccountItemDetails(Treasury);
    const QStringList before = DiskFullCheck::fileContents();
    QLineEdit *code = pane->txtAID(0);
    code->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(code, QStringLiteral("TRZ"));
    {
        DiskFullCheck::FullDisk full;
        QVERIFY(!pane->leaveCheck());
    }
    QCOMPARE(boxes.lastText(), DiskFullCheck::leaveMessage(QStringLiteral("Cannot modify the investment.")));
    QCOMPARE(DiskFullCheck::fileContents(), before);
    QVERIFY(ChangedFlag::of(code)->isSet());
}

// The pane inside a window with a control outside it, as the main window holds it: a text box is
// written without its blanks when the focus moves on inside the pane or goes to no control, and
// kept for the leave check when it goes outside.
void TestAccountItemDetails::textBoxWrittenTrimmedOnLeaving_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("column");
    QTest::addColumn<QString>("leave");   // "grid", "none" or "outside"
    QTest::addColumn<bool>("written");
    QTest::newRow("memo, into the grid") << 3 << "Comment" << "grid" << true;
    QTest::newRow("memo, to no control") << 3 << "Comment" << "none" << true;
    QTest::newRow("memo, outside the pane") << 3 << "Comment" << "outside" << false;
    QTest::newRow("symbol, to no control") << 0 << "AccountItemCode" << "none" << true;
}

void TestAccountItemDetails::textBoxWrittenTrimmedOnLeaving()
{
    QFETCH(int, index);
    QFETCH(QString, column);
    QFETCH(QString, leave);
    QFETCH(bool, written);
    QWidget frame;
    frame.resize(1000, 600);
    auto *outside = new QLineEdit(&frame);
    outside->setGeometry(0, 0, 100, 24);
    box->setParent(&frame);
    box->move(0, 30);
    // The fixture owns the box.
    const auto giveBack = qScopeGuard([this] { box->setParent(nullptr); });
    box->show();
    frame.show();
    QApplication::setActiveWindow(&frame);
    QVERIFY(QTest::qWaitForWindowActive(&frame));
    MessageBoxScript boxes;
    pane->ShowAccountItemDetails(Beta);
    const auto stored = [&column] {
        const Variant value =
            gdbQdf->OpenRecordset(QStringLiteral("SELECT %1 FROM AccountItem WHERE AccountItemNumber=10").arg(column))
                ->Fields(0);
        return value.isNull() ? QStringLiteral("<null>") : value.toString();
    };
    const QString old = stored();

    QLineEdit *field = pane->txtAID(index);
    QTest::mouseClick(field, Qt::LeftButton);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(field));
    field->selectAll();
    QTest::keyClicks(field, QStringLiteral("  Long term hold  "));
    if (leave == "grid") {
        Grid *grid = pane->msgAID(1);
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(grid->model()->index(1, 1)).center());
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(grid));
    } else if (leave == "none") {
        field->clearFocus();
        QCOMPARE(QApplication::focusWidget(), nullptr);
    } else {
        QTest::mouseClick(outside, Qt::LeftButton);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(outside));
    }

    QCOMPARE(boxes.asked().size(), 0);
    QCOMPARE(stored(), written ? QStringLiteral("Long term hold") : old);
    QCOMPARE(field->text(), written ? QStringLiteral("Long term hold") : QStringLiteral("  Long term hold  "));
    QCOMPARE(ChangedFlag::of(field)->isSet(), !written);
    if (!written) {
        // The leave check writes it.
        QVERIFY(pane->leaveCheck());
        QCOMPARE(stored(), QStringLiteral("Long term hold"));
    }
}

// ---- Edit menu ----

void TestAccountItemDetails::menuForTheSelectedTransaction()
{
    MenuModel menus(box.get());
    CreateEditMenu(menus, box.get());
    LoadFlagMenus(menus, Qdf());
    EditMenuBuilder builder(menus);
    DetailCommandServices services;
    services.menus = &menus;
    DetailCommands commands(AccountItemDetailsCommandPane(*pane), services);
    builder.setPaneRule(wtAccountItemDetails, commands.menuRule());
    pane->ShowAccountItemDetails(Beta);
    Grid *g = pane->msgAID(1);
    const qint32 bought = g->RowData(0);
    // Own side Cleared (1), the other side Reconciled (2 in the high bits), the price mark (128).
    exec(QStringLiteral("UPDATE TransactionRecord SET TransactionFlagType=161 WHERE TransactionRecordNumber=?"),
         {Variant::fromLong(bought)});
    auto visible = [&menus] {
        QStringList shown;
        for (MenuItem *item : menus.array(QStringLiteral("mnuAIDE"))) {
            if (item->Visible())
                shown << QString::number(item->index());
        }
        return shown.join(QLatin1Char(' '));
    };
    // Without the grid's focus the pane offers nothing.
    pane->txtAID(0)->setFocus();
    builder.UpdateEditMenu(wtAccountItemDetails, false);
    QCOMPARE(visible(), QString());
    g->setFocus();
    QApplication::processEvents();
    g->setRow(0);
    builder.UpdateEditMenu(wtAccountItemDetails, false);
    QCOMPARE(visible(), QStringLiteral("0 1 2 3 4 8 9 10 11"));
    QCOMPARE(menus.item(QStringLiteral("mnuAIDE"), 3)->Caption(), QStringLiteral("&Account Register: Investment: Broker A"));
    QCOMPARE(menus.item(QStringLiteral("mnuAIDE"), 4)->Caption(), QStringLiteral("Acc&ount Register: Savings: Cash A"));
    QStringList checked;
    for (MenuItem *flag : menus.array(QStringLiteral("mnuAIDEMarkAsFlag"))) {
        if (flag->Checked())
            checked << flag->Caption();
    }
    QCOMPARE(checked, QStringList{QStringLiteral("&Cleared")});
    QVERIFY(!menus.item(QStringLiteral("mnuAIDEMarkAsVoid"))->Checked());
    // The popup form leaves out item 0.
    builder.UpdateEditMenu(wtAccountItemDetails, true);
    QCOMPARE(visible(), QStringLiteral("1 2 3 4 8 9 10 11"));
}

// ---- Layout ----

void TestAccountItemDetails::layout()
{
    const PaneLayoutBlock *block = pane->layoutBlock();
    const QSizeF minimum = block->minimumSize();
    QCOMPARE(minimum, QSizeF(6015, 5685));
    block->place(PaneLayoutSize{6015, 5685, 6015, 5685});
    QCOMPARE(TwipsGeometry::of(pane->lblAID(14))->Width(), 720.0);
    QCOMPARE(height(pane->mscAID(0)), 864.0);
    QCOMPARE(top(pane->mscAID(0)), 435.0);
    QCOMPARE(top(pane->msgAID(0)), 1659.0);
    QCOMPARE(top(pane->msgAID(1)), 1974.0);
    QCOMPARE(top(pane->msgAID(1)) + height(pane->msgAID(1)), 3309.0);
    QCOMPARE(height(pane->lblAID(0)), 5325.0);
    QCOMPARE(top(pane->shpAID(0)), 5445.0);
    QCOMPARE(TwipsGeometry::of(pane->txtAID(0))->Left(), 1655.0);
    QCOMPARE(TwipsGeometry::of(pane->txtAID(0))->Width(), 3160.0);
    // A wide, short box: the list takes six tenths of the slack, the chart the rest, and the
    // list ends 240 above the bottom.
    block->place(PaneLayoutSize{20000, 6000, 6015, 5685});
    QCOMPARE(height(pane->msgAID(1)), 1335.0 + 189);
    QCOMPARE(height(pane->mscAID(0)), 3000.0 + 126);
    QCOMPARE(top(pane->msgAID(1)) + height(pane->msgAID(1)), 5760.0);
    // The minimum reads the list's height at the minimum, not the height just placed.
    QCOMPARE(block->minimumSize(), minimum);
}

void TestAccountItemDetails::columnsFitTheirTexts_data()
{
    QTest::addColumn<QSize>("box");   // the pane's, in pixels
    QTest::addColumn<bool>("cut");    // whether the room runs out for some text
    QTest::newRow("1280 by 900") << QSize(1264, 760) << false;
    // The main window at its least size: as wide as the investment manager's least, as high as
    // this pane's.
    QTest::newRow("the window's least size") << QSize(Twips::toPixelsX(10755), Twips::toPixelsY(5685)) << true;
}

void TestAccountItemDetails::columnsFitTheirTexts()
{
    QFETCH(QSize, box);
    // A long account name and a long activity, for the two columns of words.
    exec(QStringLiteral("UPDATE Account SET AccountName=? WHERE AccountNumber=?"),
         {Variant(QStringLiteral("Brokerage Account of the Family")), Variant::fromLong(BrokerB)});
    addTransaction({.type = qdfTTReinvestDivident, .account = BrokerB, .item = Beta, .date = QDate(2026, 2, 1),
                    .quantity = 1, .price = 5, .total = money("5")});
    const auto layOut = [this](const QSize &size) {
        this->box->resize(size);
        picWindow_Resize(this->box.get(), nullptr, pane->layoutBlock(), 0);
        QApplication::processEvents();
    };
    // Laid out far wider than the screen, every text shows whole: what a narrower pane shows
    // is compared with that.
    layOut(QSize(3000, 760));
    pane->ShowAccountItemDetails(Beta);
    Grid *g = pane->msgAID(1);
    const QStringList whole = rows();
    QVERIFY(whole.join(QLatin1Char('|')).contains(QStringLiteral("Brokerage Account of the Family")));
    QVERIFY(!whole.join(QLatin1Char('|')).contains(QStringLiteral("...")));

    layOut(box);
    // Every column shows: the grid does not scroll sideways, and no figure is cut.
    QCOMPARE(g->horizontalScrollBar()->maximum(), 0);
    // Out of room: the account or activity column is narrower than its longest text needs.
    bool outOfRoom = false;
    for (const QString &row : whole) {
        const QStringList cells = row.split(QLatin1Char('|'));
        for (int c : {1, 2})
            outOfRoom = outOfRoom || g->ColWidth(c) < TextColumnWidth(g->font(), cells.at(c));
    }
    QFETCH(bool, cut);
    QCOMPARE(outOfRoom, cut);
    const QStringList shown = rows();
    for (int r = 0; r < shown.size(); ++r) {
        const QStringList was = whole.at(r).split(QLatin1Char('|'));
        const QStringList now = shown.at(r).split(QLatin1Char('|'));
        for (int c = 0; c < 6; ++c) {
            QCOMPARE(g->shownText(g->FixedRows() + r, c), now.at(c));
            if (now.at(c) == was.at(c))
                continue;
            // A text is cut, with "...", only when the room has run out; a figure never.
            QVERIFY2(c == 1 || c == 2, qPrintable(now.at(c)));
            QVERIFY2(now.at(c).endsWith(QStringLiteral("...")) && was.at(c).startsWith(now.at(c).chopped(3)),
                     qPrintable(now.at(c)));
            QVERIFY2(outOfRoom, qPrintable(now.at(c)));
        }
    }
    const QStringList touching =
        CaptionChecks::touchingGridTexts(g) + CaptionChecks::touchingGridTexts(pane->msgAID(0)) +
        CaptionChecks::clippedGridTexts(g) + CaptionChecks::clippedGridTexts(pane->msgAID(0));
    QVERIFY2(touching.isEmpty(), qPrintable(touching.join(QStringLiteral("; "))));
}

// The pane at the test's size, as a person sees it: the investment's fields, both grids, the
// chart and the buttons shown whole, nothing lying on another and every caption whole.
void TestAccountItemDetails::paneShowsWhole()
{
    pane->ShowAccountItemDetails(Beta);
    QApplication::processEvents();
    const QStringList faults =
        LayoutChecks::layoutFaults(box.get()) +
        LayoutChecks::notShownWhole(box.get(), {pane->txtAID(0), pane->lblAID(3), pane->lblAID(9), pane->lblAID(11),
                                                pane->lblAID(13), pane->msgAID(0), pane->msgAID(1), pane->mscAID(0),
                                                pane->cmdAID(0)});
    savePicture(box.get(), QStringLiteral("accountitemdetails.png"));
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral("; "))));
}

QTEST_MAIN(TestAccountItemDetails)
#include "tst_accountitemdetails.moc"
