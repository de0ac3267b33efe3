// The small investment dialogs driven through their widgets on the register file: Update Price as
// scripted steps, Split Shares, New Investment by type, Choose a Specific Investment, Select
// Investment and Rename Investment; each that writes names a full disk.
#include "diskfullcheck.h"
#include "layoutchecks.h"
#include "testpictures.h"
#include "tst_frmmain_fixture.h"
#include "transactiondialogfixture.h"

#include "investments/accountitemchoosers.h"
#include "investments/frmnewaccountitem.h"
#include "investments/frmsplitshares.h"
#include "investments/frmupdateprice.h"
#include "investments/investmentdialogs.h"
#include "shell/globals.h"
#include "shell/gridroutines.h"

#include "db/database.h"
#include "ui/grid.h"
#include "ui/messageboxscript.h"
#include "ui/modaldialogs.h"
#include "ui/twips.h"

#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTest>

using namespace RegisterFile;

namespace {

// Makes a dialog's prepare callable from the tests, which run it themselves, look at its result
// and only then show the dialog. The using declaration changes access alone: no state or behaviour
// is added, so what is tested is still D. A prepare that returns false means there is nothing to
// show.
template <class D>
class Prepared : public D {
public:
    using D::prepare;
};

// The number of the file's own investment, named Acme and of type Common. Several SQL texts below
// spell out 700 instead of binding this constant, so the two have to change together.
constexpr qint32 kAcme = 700;

}  // namespace

// Each test fills a dialog's public fields, calls prepare, shows it, drives its widgets by typed
// text, clicks and keys, and then checks three things: the widgets, the dialog's result fields and
// the database. Qt Test pairs a slot ending in _data with the test of the same name and runs that
// test once per row. Where nothing may be written, a snapshot taken beforehand is compared with
// one taken afterwards.
class TestInvestmentDialogs : public QObject, public TransactionDialogFixture {
    Q_OBJECT
private slots:
    // Qt Test calls init and cleanup around every test and every data row. The tests count on
    // that: updatePriceSteps deletes the share split that the full disk test needs in the first
    // grid row.
    void init() { setUpDialogs(); }
    void cleanup() { tearDownDialogs(); }

    void updatePriceSteps();
    void updatePriceWithoutInvestments();
    void updatePriceRefusesNoPrice_data();
    void updatePriceRefusesNoPrice();
    void splitSharesRatio();
    void splitSharesRefusesCounts_data();
    void splitSharesRefusesCounts();
    void newInvestmentFieldsByType_data();
    void newInvestmentFieldsByType();
    void newInvestmentWritesAndRefusesTakenName();
    void chooseSpecific();
    void chooseSpecificNoMatchClosesAtOnce();
    void selectInvestmentPreselects();
    void rename();
    void writesOnAFullDiskNameTheCauseAndKeepTheFile_data();
    void writesOnAFullDiskNameTheCauseAndKeepTheFile();
    void dialogsShowWhole();

private:
    // Update Price or Split Shares shown on Acme, as the investment manager opens it on Acme's row.
    template <class Dialog>
    bool showOnAcme(Prepared<Dialog> &d)
    {
        // The three fields are prepare's input, so they are set before it.
        // HasDefaultAccountItemNumber goes with the number to say that a default is given. When
        // prepare fails, the dialog is left unshown and the caller's QVERIFY reports it.
        d.BasicAccountType = qdfBATInvestment;
        d.HasDefaultAccountItemNumber = true;
        d.DefaultAccountItemNumber = kAcme;
        if (!d.prepare())
            return false;
        show(d);
        return true;
    }
    // Looks up the number a type has in the file, so that the tests name types by attribute and
    // don't depend on how the file numbers them. The count helper returns the one number a query
    // selects, which here is a key and not a tally.
    static qint32 typeOfAttr(qint32 attr)
    {
        return count(QStringLiteral("SELECT AccountItemTypeNumber FROM AccountItemType WHERE AccountItemTypeAttr=? "
                                    "AND BasicAccountType=?"),
                     {Variant::fromLong(attr), Variant::fromLong(qdfBATInvestment)});
    }
    // Joins the first three columns of each row with bars, giving date, value and kind, such as
    // "3/2/2026|5.00|Update". Row 0 is already a data row, so a grid with one record gives one
    // text. The local rows hides the fixture's rows inside this function.
    static QStringList gridRows(Grid *g)
    {
        QStringList rows;
        for (int r = 0; r < g->Rows(); ++r)
            rows << g->TextMatrix(r, 0) + QLatin1Char('|') + g->TextMatrix(r, 1) + QLatin1Char('|') +
                        g->TextMatrix(r, 2);
        return rows;
    }
    // Keeps the order of the list, so comparing the result checks the sorting as well as the
    // texts.
    static QStringList entries(QListWidget *list)
    {
        QStringList texts;
        for (int i = 0; i < list->count(); ++i)
            texts << list->item(i)->text();
        return texts;
    }
};

// ---- Update Price ----

void TestInvestmentDialogs::updatePriceSteps()
{
    // Stands in for the person at every message box and records what was asked. An answer is
    // queued before the click that needs it, because the box comes and goes within that click.
    MessageBoxScript boxes;
    // The file's share split gives two new shares for every old one.
    exec(QStringLiteral("UPDATE TransactionRecord SET Quantity=1, Price=2 WHERE TransactionRecordNumber=?"),
         {Variant::fromLong(rows[rShareSplit])});
    // Taken after the UPDATE above, so that the later comparison shows only what opening the
    // dialog did.
    const QString splitRow = snapshot();
    Prepared<frmUpdatePrice> d;
    QVERIFY(showOnAcme(d));
    // The file has the share split and no typed price yet: the split reads as its ratio, whole
    // in its columns, and the stored row stays as it was.
    QStringList now = gridRows(d.msgPriceView);
    // Price holds the new shares and Quantity the old ones: Price 2 and Quantity 1 read as "2 for
    // 1".
    QCOMPARE(now, QStringList{QStringLiteral("3/6/2026|2 for 1|Split")});
    const QFontMetrics metrics(d.msgPriceView->font());
    // Column 1 holds the ratio and column 2 the kind. Column widths are in twips and font widths
    // in pixels, so the width is converted before the two are compared.
    for (int col : {1, 2})
        QVERIFY2(Twips::toPixelsX(d.msgPriceView->ColWidth(col)) > metrics.horizontalAdvance(
                                                                         d.msgPriceView->TextMatrix(0, col)),
                 qPrintable(QString::number(col)));
    QCOMPARE(snapshot(), splitRow);
    QCOMPARE(d.txtDate->text(), QString());

    // Step 1: a price on the split's day comes after the split and is selected; the typed text
    // is read by the rules that format it.
    type(d.txtDate, QStringLiteral("3/6/2026"));
    type(d.txtPrice, QStringLiteral("1,234.5"));
    QTest::mouseClick(d.cmdUpdate, Qt::LeftButton);
    QCOMPARE(boxes.asked().size(), 0);
    // Updated tells the caller that something was written; the refusal and full disk tests check
    // that it stays false.
    QVERIFY(d.Updated);
    now = gridRows(d.msgPriceView);
    QCOMPARE(now.size(), 2);
    QCOMPARE(now.at(1), QStringLiteral("3/6/2026|1,234.50|Update"));
    QCOMPARE(d.msgPriceView->Row(), 1);
    // Investment, day and price type together pick out one price record. Steps 1 and 3 read the
    // same key, which shows that the second price replaced the first.
    const db::Params day6{Variant::fromLong(kAcme), Variant(QDate(2026, 3, 6)),
                          Variant::fromLong(lngDefaultPriceTypeNumber)};
    const QString priceSql = QStringLiteral(
        "SELECT Price FROM PriceRecord WHERE AccountItemNumber=? AND PriceDate=? AND PriceTypeNumber=?");
    QCOMPARE(value(priceSql, day6).toDouble(), 1234.5);
    // After the update the box shows the formatted text: "1,234.5" was typed, 1234.5 is stored and
    // "1,234.50" is shown.
    QCOMPARE(d.txtPrice->text(), QStringLiteral("1,234.50"));

    // Step 2: Update without an edit writes nothing.
    const QString before = snapshot();
    QTest::mouseClick(d.cmdUpdate, Qt::LeftButton);
    QCOMPARE(snapshot(), before);

    // Step 3: a new price of a day that has one rewrites its row; the selection stays on it.
    // Return in the price box presses Update, the default button.
    type(d.txtPrice, QStringLiteral("20"));
    // Return reaches the button only while it is the default one, so that is checked first. The
    // dialog must still be visible afterwards, since Return here means Update and not close.
    QVERIFY(d.cmdUpdate->isDefault());
    d.txtPrice->setFocus();
    QTest::keyClick(d.txtPrice, Qt::Key_Return);
    QVERIFY(d.isVisible());
    now = gridRows(d.msgPriceView);
    // Still two rows, the split and the price: the price of 3/6/2026 went from 1,234.50 to 20.00
    // without a second row for that day.
    QCOMPARE(now.size(), 2);
    QCOMPARE(now.at(1), QStringLiteral("3/6/2026|20.00|Update"));
    QCOMPARE(d.msgPriceView->Row(), 1);
    QCOMPARE(value(priceSql, day6).toDouble(), 20.0);

    // Step 4: an older day goes first and is selected.
    type(d.txtDate, QStringLiteral("3/2/2026"));
    type(d.txtPrice, QStringLiteral("5"));
    QTest::mouseClick(d.cmdUpdate, Qt::LeftButton);
    // Rows run from the oldest day to the newest, so 3/2/2026 takes row 0 and moves the split to
    // row 1 and the price of 3/6/2026 to row 2.
    QCOMPARE(gridRows(d.msgPriceView).at(0), QStringLiteral("3/2/2026|5.00|Update"));
    QCOMPARE(d.msgPriceView->Row(), 0);

    // Step 5: deleting it removes its record; the split that took its place is selected and
    // empties the boxes.
    boxes.answer(Msg::Yes);
    QTest::mouseClick(d.cmdDelete, Qt::LeftButton);
    QCOMPARE(boxes.lastText(), QStringLiteral("Once deleted, this price record cannot be restored.\n\nDo you really want to delete it?"));
    // Three rows become two, and the selection keeps its index 0, where the split now stands.
    QCOMPARE(d.msgPriceView->Rows(), 2);
    QCOMPARE(d.msgPriceView->Row(), 0);
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM PriceRecord WHERE AccountItemNumber=? AND PriceDate=?"),
                   {Variant::fromLong(kAcme), Variant(QDate(2026, 3, 2))}),
             0);
    // A split has no price to edit, so selecting it must clear what the deleted price left in the
    // boxes. Otherwise the next Update would write that price again.
    QCOMPARE(d.txtDate->text(), QString());
    QCOMPARE(d.txtPrice->text(), QString());

    // Step 6: Update on the split asks for a date first.
    QTest::mouseClick(d.cmdUpdate, Qt::LeftButton);
    QCOMPARE(boxes.lastText(), QStringLiteral("Please enter a date first."));

    // Step 7: deleting the split removes its transaction; the price row stays, selected.
    boxes.answer(Msg::Yes);
    QTest::mouseClick(d.cmdDelete, Qt::LeftButton);
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM TransactionRecord WHERE TransactionRecordNumber=?"),
                   {Variant::fromLong(rows[rShareSplit])}),
             0);
    // With the split gone the price moves up to row 0. The price box showing 20.00 proves that the
    // row was selected and loaded, not merely left in the grid.
    QCOMPARE(gridRows(d.msgPriceView), QStringList{QStringLiteral("3/6/2026|20.00|Update")});
    QCOMPARE(d.txtPrice->text(), QStringLiteral("20.00"));
}

// With an account type that has no investment in the file, prepare itself gives the message and
// returns false. The dialog is therefore never shown, and the test reads the result straight from
// prepare.
void TestInvestmentDialogs::updatePriceWithoutInvestments()
{
    MessageBoxScript boxes;
    Prepared<frmUpdatePrice> d;
    d.BasicAccountType = qdfBATFund;
    QVERIFY(!d.prepare());
    QCOMPARE(boxes.lastText(), QStringLiteral("There is no investment whose price can be updated."));
    QVERIFY(!d.Updated);
}

// A price left empty or of 0 is no price of the day: Update refuses it with the price box's
// message, keeps both boxes as typed and writes nothing. Update is pressed by its access key from
// the box last typed in, as a person at the keyboard does.
void TestInvestmentDialogs::updatePriceRefusesNoPrice_data()
{
    // A row is both input and expectation: after the refusal the price box must still hold the
    // text in "price", typed or not. In the last row only the date is typed, so the 0.00 loaded
    // from the stored record is what gets refused for 3/9/2026.
    QTest::addColumn<double>("stored");        // the price of 3/6/2026 in the file
    QTest::addColumn<QString>("date");         // typed; empty: the day shown
    QTest::addColumn<bool>("priceTyped");
    QTest::addColumn<QString>("price");        // typed, or shown when not typed
    QTest::newRow("price emptied") << 20.0 << QString() << true << "";
    QTest::newRow("0") << 20.0 << QString() << true << "0";
    QTest::newRow("0.00") << 20.0 << QString() << true << "0.00";
    QTest::newRow("a 0 stored before, for another day") << 0.0 << "3/9/2026" << false << "0.00";
}

void TestInvestmentDialogs::updatePriceRefusesNoPrice()
{
    QFETCH(double, stored);
    QFETCH(QString, date);
    QFETCH(bool, priceTyped);
    QFETCH(QString, price);
    MessageBoxScript boxes;
    // The price is inserted directly because the dialog refuses 0 and so could not create the last
    // case. It goes in before the snapshot, which then covers it.
    exec(QStringLiteral("INSERT INTO PriceRecord (AccountItemNumber, PriceDate, PriceTypeNumber, PriceSourceType, "
                        "Price) VALUES (?, ?, ?, ?, ?)"),
         {Variant::fromLong(kAcme), Variant(QDate(2026, 3, 6)), Variant::fromLong(lngDefaultPriceTypeNumber),
          Variant::fromLong(qdfPSTUpdate), Variant(stored)});
    const QString before = snapshot();
    Prepared<frmUpdatePrice> d;
    QVERIFY(showOnAcme(d));
    // The price row comes after the share split of its day.
    d.msgPriceView->setFocus(Qt::TabFocusReason);
    // The split is at row 0 and the price at row 1, so one Down selects the price. The date box
    // filling with 3/6/2026 confirms it, as the split leaves that box empty.
    QTest::keyClick(d.msgPriceView, Qt::Key_Down);
    QCOMPARE(d.txtDate->text(), QStringLiteral("3/6/2026"));
    if (!date.isEmpty())
        type(d.txtDate, date);
    if (priceTyped)
        type(d.txtPrice, price);
    // The key goes to whichever box has the focus: the price box when a price was typed, otherwise
    // the date box. The refusal has to work from either.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_U, Qt::AltModifier);
    // Waits for the message in the event loop, as it need not be up when the key call returns.
    QTRY_COMPARE(boxes.asked().size(), 1);
    QCOMPARE(boxes.lastText(), QStringLiteral("Please enter a valid price above 0, up to 99,999,999.999999."));
    // The price typed may have had the focus already: what the refusal set off has run first.
    runWhatWasSetOff();
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(d.txtPrice));
    // The number of boxes is compared a second time because moving the focus back to the price box
    // could have set off another message. One refusal must ask exactly once.
    QCOMPARE(boxes.asked().size(), 1);
    QCOMPARE(d.txtPrice->text(), price);
    QCOMPARE(d.txtDate->text(), date.isEmpty() ? QStringLiteral("3/6/2026") : date);
    QVERIFY(!d.Updated);
    QCOMPARE(snapshot(), before);
}

// ---- Split Shares ----

void TestInvestmentDialogs::splitSharesRatio()
{
    MessageBoxScript boxes;
    // One complete use of the dialog, with a new object each time so that nothing carries over but
    // the file. Success is read before Cancel is pressed, so closing a dialog that stayed open
    // can't affect the answer. The result is true only if the dialog reported a write.
    auto run = [&](const QString &target, const QString &source) {
        Prepared<frmSplitShares> d;
        if (!showOnAcme(d))
            return false;
        type(d.txtDate, QStringLiteral("4/1/2026"));
        type(d.txtTargetShares, target);
        type(d.txtSourceShares, source);
        QTest::mouseClick(d.cmdOK, Qt::LeftButton);
        const bool success = d.Success;
        if (d.isVisible())
            QTest::mouseClick(d.cmdCancel, Qt::LeftButton);
        return success;
    };
    // %1 takes the column to read. The day is one the test picks for itself, so the split it
    // writes is the row found; the file's own split is on 3/6/2026.
    const QString sql = QStringLiteral("SELECT %1 FROM TransactionRecord WHERE TransactionType=1 AND "
                                       "AccountItemNumber=700 AND TransactionDate='2026-04-01'");
    // Left box 2, right box 1: two new shares for every old one.
    QVERIFY(run(QStringLiteral("2"), QStringLiteral("1")));
    QCOMPARE(count(sql.arg(QStringLiteral("Quantity"))), 1);
    QCOMPARE(count(sql.arg(QStringLiteral("Price"))), 2);
    // Kept to show further down that a changed ratio rewrites this record and doesn't delete it
    // and add another.
    const qint32 number = count(sql.arg(QStringLiteral("TransactionRecordNumber")));
    // The same ratio again writes nothing and asks nothing.
    const QString before = snapshot();
    QVERIFY(!run(QStringLiteral("2"), QStringLiteral("1")));
    QCOMPARE(snapshot(), before);
    QCOMPARE(boxes.asked().size(), 0);
    // Another ratio asks; No keeps it, Yes replaces the same transaction.
    boxes.answer(Msg::No);
    // After No the file must equal the snapshot taken with 2 for 1, so neither the old ratio nor
    // anything else has changed.
    QVERIFY(!run(QStringLiteral("3"), QStringLiteral("1")));
    QCOMPARE(snapshot(), before);
    boxes.answer(Msg::Yes);
    QVERIFY(run(QStringLiteral("3"), QStringLiteral("1")));
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM TransactionRecord WHERE TransactionType=1 AND "
                                  "AccountItemNumber=700 AND TransactionDate='2026-04-01'")),
             1);
    // Same record number, one record for the day and Price 3: the split went from 2 for 1 to 3 for
    // 1 in place.
    QCOMPARE(count(sql.arg(QStringLiteral("TransactionRecordNumber"))), number);
    QCOMPARE(count(sql.arg(QStringLiteral("Price"))), 3);
}

void TestInvestmentDialogs::splitSharesRefusesCounts_data()
{
    // The accepted range is 1 to 32767. 0 lies just below it, 32768 just above it, -3 is negative
    // and "abc" is no number at all.
    QTest::addColumn<QString>("count");
    for (const char *c : {"0", "-3", "32768", "abc"})
        QTest::newRow(c) << QString::fromLatin1(c);
}

// The count is checked when its box loses the focus, with no press of OK. The test moves on to the
// source box, and the dialog must show the message and bring the focus back.
void TestInvestmentDialogs::splitSharesRefusesCounts()
{
    // This local hides the fixture's count helper for the rest of the function.
    QFETCH(QString, count);
    MessageBoxScript boxes;
    const QString before = snapshot();
    Prepared<frmSplitShares> d;
    d.BasicAccountType = qdfBATInvestment;
    QVERIFY(d.prepare());
    show(d);
    type(d.txtDate, QStringLiteral("4/1/2026"));
    type(d.txtTargetShares, count);
    d.txtSourceShares->setFocus(Qt::TabFocusReason);
    // Lets the refusal and the return of the focus finish before they are checked.
    QApplication::processEvents();
    QCOMPARE(boxes.lastText(),
             QStringLiteral("Please enter a number from 1 to 32767."));
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(d.txtTargetShares));
    QVERIFY(d.isVisible());
    QCOMPARE(snapshot(), before);
}

// ---- New Investment ----

void TestInvestmentDialogs::newInvestmentFieldsByType_data()
{
    // The two bool columns say whether the par value and maturity boxes are enabled for the type.
    // A bond has both, a stamp only a par value, and Stock and Common neither.
    QTest::addColumn<int>("attr");
    QTest::addColumn<bool>("parValue");
    QTest::addColumn<bool>("maturity");
    QTest::newRow("Bond") << int(qdfAITAInvestmentBond) << true << true;
    QTest::newRow("Stamp") << int(qdfAITAInvestmentStamp) << true << false;
    QTest::newRow("Stock") << int(qdfAITAInvestmentStock) << false << false;
    QTest::newRow("Common") << int(qdfAITACommon) << false << false;
}

void TestInvestmentDialogs::newInvestmentFieldsByType()
{
    QFETCH(int, attr);
    Prepared<frmNewAccountItem> d;
    d.BasicAccountType = qdfBATInvestmentAssets;
    QVERIFY(d.prepare());
    show(d);
    QCOMPARE(d.lstAccountItemType->count(), 10);
    QCOMPARE(d.lstAccountItemType->currentRow(), 0);
    // No DefaultName was given, so the name is empty and OK is disabled even though a type is
    // already selected. The next test opens the dialog with a name and finds OK enabled.
    QVERIFY(!d.cmdOK->isEnabled());
    const qint32 type = typeOfAttr(attr);
    // Each list entry carries its type number as item data. Searching by that number keeps the
    // test independent of the order and wording of the list.
    for (int i = 0; i < d.lstAccountItemType->count(); ++i) {
        if (ListItemData(d.lstAccountItemType, i) == type)
            d.lstAccountItemType->setCurrentRow(i);
    }
    // QTEST compares with the named column of the current data row. The code box, checked below,
    // stays enabled whatever the type.
    QTEST(d.txtParValue->isEnabled(), "parValue");
    QTEST(d.txtMaturityDate->isEnabled(), "maturity");
    QVERIFY(d.txtCode->isEnabled());
    QCOMPARE(d.lblName->text(), QStringLiteral("&Name:"));
}

void TestInvestmentDialogs::newInvestmentWritesAndRefusesTakenName()
{
    MessageBoxScript boxes;
    const qint32 bond = typeOfAttr(qdfAITAInvestmentBond);
    // Opens the dialog with a name already filled in and selects the type. The dialog is passed by
    // reference because the caller goes on to read its widgets and results. The parameter type
    // hides the typing helper of the same name inside this lambda.
    auto open = [&](Prepared<frmNewAccountItem> &d, qint32 type, const QString &name) {
        d.BasicAccountType = qdfBATInvestment;
        d.DefaultName = name;
        QVERIFY(d.prepare());
        show(d);
        for (int i = 0; i < d.lstAccountItemType->count(); ++i) {
            if (ListItemData(d.lstAccountItemType, i) == type)
                d.lstAccountItemType->setCurrentRow(i);
        }
    };
    {
        Prepared<frmNewAccountItem> d;
        open(d, bond, QStringLiteral(" Treasury "));
        QVERIFY(d.cmdOK->isEnabled());
        type(d.txtParValue, QStringLiteral("1234.5"));
        // Leaving the box formats its text: "1234.5" becomes "1,234.50". The value stored below is
        // still 1234.5, so the grouping comma never reaches the database.
        d.txtCode->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
        QCOMPARE(d.txtParValue->text(), QStringLiteral("1,234.50"));
        QTest::mouseClick(d.cmdOK, Qt::LeftButton);
        QVERIFY(!d.Cancel);
        // After a successful OK, AccountItemNumber holds the number of the record just created,
        // which the next three queries read back. The name was given as " Treasury " and must be
        // stored without its outer spaces.
        const db::Params n{Variant::fromLong(d.AccountItemNumber)};
        QCOMPARE(value(QStringLiteral("SELECT AccountItemName FROM AccountItem WHERE AccountItemNumber=?"), n).toString(),
                 QStringLiteral("Treasury"));
        QCOMPARE(value(QStringLiteral("SELECT ParValue FROM AccountItem WHERE AccountItemNumber=?"), n).toString(),
                 QStringLiteral("1234.5"));
        // An empty maturity date is stored as null, even for a bond, which could have one.
        QVERIFY(value(QStringLiteral("SELECT MaturityDate FROM AccountItem WHERE AccountItemNumber=?"), n).isNull());
    }
    {
        // The same name within the type is refused, the dialog stays, nothing is written.
        const QString before = snapshot();
        const qint32 items = count(QStringLiteral("SELECT COUNT(*) FROM AccountItem"));
        Prepared<frmNewAccountItem> d;
        open(d, bond, QStringLiteral("Treasury"));
        QTest::mouseClick(d.cmdOK, Qt::LeftButton);
        // Cancel is true although the button was not pressed: it becomes false only when an
        // investment was created. A caller that looks at Cancel alone therefore treats a refusal
        // like a cancelled dialog.
        QVERIFY(d.Cancel);
        QVERIFY(d.isVisible());
        QCOMPARE(boxes.lastText(), QStringLiteral("Another Bond investment is already named \"Treasury\". Please "
                                                  "choose another type or enter another name."));
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM AccountItem")), items);
        QCOMPARE(snapshot(), before);
    }
    {
        // Under another type the name is created.
        Prepared<frmNewAccountItem> d;
        // A name has to be unique only within its type, so "Treasury" may exist once as a bond and
        // once as a stock.
        open(d, typeOfAttr(qdfAITAInvestmentStock), QStringLiteral("Treasury"));
        QTest::mouseClick(d.cmdOK, Qt::LeftButton);
        QVERIFY(!d.Cancel);
    }
    {
        // A par value that is no number is refused at OK even while its box has the focus.
        Prepared<frmNewAccountItem> d;
        open(d, bond, QStringLiteral("Gilt"));
        type(d.txtParValue, QStringLiteral("abc"));
        // Return comes while the focus is still in the par value box, so the check made on leaving
        // that box has not run yet. OK has to check the value itself.
        QTest::keyClick(d.txtParValue, Qt::Key_Return);
        QVERIFY(d.Cancel);
        QCOMPARE(boxes.lastText(), QStringLiteral("Please enter a valid par value greater than zero."));
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM AccountItem WHERE AccountItemName='Gilt'")), 0);
    }
}

// ---- Choosers ----

void TestInvestmentDialogs::chooseSpecific()
{
    const qint32 bond = typeOfAttr(qdfAITAInvestmentBond);
    // A second Acme, this time a bond, gives the chooser two investments of one name to tell
    // apart. 702 has both an apostrophe and double quotes in its name for the last part of the
    // test.
    addInvestment(701, bond, QStringLiteral("Acme"));
    addInvestment(702, bond, QStringLiteral("O'Neil \"Q\""));
    exec(QStringLiteral("UPDATE AccountItem SET AccountItemCode='ACB', Comment='bond memo' WHERE AccountItemNumber=701"),
         {});
    Prepared<frmChooseSpecificAccountItem> d;
    d.AccountItemName = QStringLiteral("Acme");
    d.BasicAccountType = qdfBATInvestmentAssets;
    QVERIFY(d.prepare());
    show(d);
    // The bond comes first although its number 701 is higher than 700, so the list is not in order
    // of number. The code and comment shown next are the bond's, which means the first entry is
    // selected on opening.
    QCOMPARE(entries(d.lstChoice), (QStringList{"Bond: Acme", "Common: Acme"}));
    QCOMPARE(d.lblCode->text(), QStringLiteral("ACB"));
    QCOMPARE(d.lblComment->text(), QStringLiteral("bond memo"));
    d.lstChoice->setCurrentRow(1);
    // The file's Acme has no code. The label must be emptied, not left with the bond's "ACB".
    QCOMPARE(d.lblCode->text(), QString());
    QTest::mouseClick(d.cmdOK, Qt::LeftButton);
    QVERIFY(!d.Cancel);
    QCOMPARE(d.AccountItemNumber, kAcme);

    // The name is data to be matched exactly. An apostrophe placed directly in a SQL text would
    // end the string there, so finding this one entry shows that such names get through. Only
    // prepare is needed, as it already fills the list.
    Prepared<frmChooseSpecificAccountItem> quoted;
    quoted.AccountItemName = QStringLiteral("O'Neil \"Q\"");
    quoted.BasicAccountType = qdfBATInvestment;
    QVERIFY(quoted.prepare());
    QCOMPARE(entries(quoted.lstChoice), QStringList{QStringLiteral("Bond: O'Neil \"Q\"")});
}

void TestInvestmentDialogs::chooseSpecificNoMatchClosesAtOnce()
{
    // The dialog is opened by its name here, so the names have to be registered first. The test
    // sends no key or click, so show returning at all proves that the dialog closed by itself. The
    // result must read as cancelled, since nothing was chosen.
    RegisterInvestmentDialogs();
    const DialogResult result = ModalDialogs::show(QStringLiteral("frmChooseSpecificAccountItem"),
                                                   {{QStringLiteral("AccountItemName"), QStringLiteral("Nothing")},
                                                    {QStringLiteral("BasicAccountType"), int(qdfBATInvestment)}});
    QVERIFY(result.shown);
    QCOMPARE(result.value(QStringLiteral("Cancel")).toBool(), true);
}

void TestInvestmentDialogs::selectInvestmentPreselects()
{
    addInvestment(701, typeOfAttr(qdfAITAInvestmentBond), QStringLiteral("Zeta"));
    Prepared<frmOtherAccountItem> d;
    d.BasicAccountType = qdfBATInvestment;
    // DefaultNumber goes with HasDefaultNumber, which says that a default is given. Number 701 is
    // the bond Zeta, listed ahead of the Common Acme.
    d.HasDefaultNumber = true;
    d.DefaultNumber = 701;
    QVERIFY(d.prepare());
    show(d);
    QCOMPARE(entries(d.lstChoice), (QStringList{"Bond: Zeta", "Common: Acme"}));
    QCOMPARE(d.lstChoice->currentRow(), 0);
    d.lstChoice->setCurrentRow(1);
    // Return in the list accepts the current entry just as OK would, and Number then holds the
    // investment chosen, not the default.
    QTest::keyClick(d.lstChoice, Qt::Key_Return);
    QVERIFY(!d.Cancel);
    QCOMPARE(d.Number, kAcme);
}

void TestInvestmentDialogs::rename()
{
    MessageBoxScript boxes;
    // Beta gets the type that Acme has, read from Acme's own record. Under another type the names
    // would not clash and the first rename below would go through.
    addInvestment(701, count(QStringLiteral("SELECT AccountItemTypeNumber FROM AccountItem WHERE AccountItemNumber=700")),
                  QStringLiteral("Beta"));
    // Returns the dialog's Cancel and whether it is still open after OK. The pair tells the
    // outcomes apart: true and true is a refusal, true and false a close without a write, false
    // and false a rename that was written. Both are read before the clean-up click on Cancel.
    auto run = [&](const QString &name) {
        Prepared<frmModifyAccountItem> d;
        d.AccountItemNumber = kAcme;
        if (!d.prepare())
            return std::make_pair(true, false);
        show(d);
        type(d.txtNewName, name);
        QTest::mouseClick(d.cmdOK, Qt::LeftButton);
        const auto outcome = std::make_pair(d.Cancel, d.isVisible());
        if (d.isVisible())
            QTest::mouseClick(d.cmdCancel, Qt::LeftButton);
        return outcome;
    };
    const QString before = snapshot();
    // Taken within the type: warned, kept open.
    QCOMPARE(run(QStringLiteral("Beta")), std::make_pair(true, true));
    QCOMPARE(boxes.lastText(), QStringLiteral("Another Common investment is already named \"Beta\". Please choose "
                                              "another type or enter another name."));
    // Unchanged: nothing written.
    QCOMPARE(run(QStringLiteral("Acme")), std::make_pair(true, false));
    // Covers the refused rename as well as the unchanged one, since the snapshot dates from before
    // both.
    QCOMPARE(snapshot(), before);
    // A change of letter case alone is written.
    QCOMPARE(run(QStringLiteral("ACME")), std::make_pair(false, false));
    QCOMPARE(value(QStringLiteral("SELECT AccountItemName FROM AccountItem WHERE AccountItemNumber=700")).toString(),
             QStringLiteral("ACME"));
}

void TestInvestmentDialogs::writesOnAFullDiskNameTheCauseAndKeepTheFile_data()
{
    // "step" selects the branch that drives a dialog, and "first" is the opening of the expected
    // message, which DiskFullCheck::message completes with the cause.
    QTest::addColumn<QString>("step");
    QTest::addColumn<QString>("first");
    QTest::newRow("Update Price: a price") << "price" << "Cannot change the price.";
    QTest::newRow("Update Price: delete a share split") << "delete split"
                                                       << "Cannot delete the split shares transaction.";
    QTest::newRow("Split Shares") << "split" << "Cannot save the transaction.";
    QTest::newRow("New Investment") << "new" << "Cannot create the investment.";
}

void TestInvestmentDialogs::writesOnAFullDiskNameTheCauseAndKeepTheFile()
{
    QFETCH(QString, step);
    QFETCH(QString, first);
    MessageBoxScript boxes;
    // The contents are read before any dialog opens and compared after the full disk has ended, so
    // a write that was only half undone would show up.
    const QStringList before = DiskFullCheck::fileContents();
    if (step == QLatin1String("split")) {
        Prepared<frmSplitShares> d;
        d.BasicAccountType = qdfBATInvestment;
        d.HasDefaultAccountItemNumber = true;
        d.DefaultAccountItemNumber = kAcme;
        QVERIFY(d.prepare());
        show(d);
        type(d.txtDate, QStringLiteral("4/1/2026"));
        type(d.txtTargetShares, QStringLiteral("2"));
        type(d.txtSourceShares, QStringLiteral("1"));
        // The disk is full for as long as this object lives. It is created after the dialog has
        // been filled in, right before the click, so that only the write under test meets it. In
        // every branch it ends with its block, before the file is read again.
        DiskFullCheck::FullDisk full;
        QTest::mouseClick(d.cmdOK, Qt::LeftButton);
        QVERIFY(!d.Success);
        // The dialog stays with what was typed, so that OK can be pressed again once there is room.
        QVERIFY(d.isVisible());
        QCOMPARE(d.txtDate->text(), QStringLiteral("4/1/2026"));
        QCOMPARE(d.txtTargetShares->text(), QStringLiteral("2"));
        QCOMPARE(d.txtSourceShares->text(), QStringLiteral("1"));
    } else if (step == QLatin1String("new")) {
        Prepared<frmNewAccountItem> d;
        d.BasicAccountType = qdfBATInvestment;
        d.DefaultName = QStringLiteral("Treasury");
        QVERIFY(d.prepare());
        show(d);
        DiskFullCheck::FullDisk full;
        QTest::mouseClick(d.cmdOK, Qt::LeftButton);
        QVERIFY(d.Cancel);
    } else {
        Prepared<frmUpdatePrice> d;
        QVERIFY(showOnAcme(d));
        if (step == QLatin1String("price")) {
            type(d.txtDate, QStringLiteral("3/9/2026"));
            type(d.txtPrice, QStringLiteral("15"));
            DiskFullCheck::FullDisk full;
            QTest::mouseClick(d.cmdUpdate, Qt::LeftButton);
        } else {
            // Row 0 is the file's share split, as no price has been written in this run. Yes is
            // queued for the question that comes before a deletion.
            d.msgPriceView->setRow(0);
            boxes.answer(Msg::Yes);
            DiskFullCheck::FullDisk full;
            QTest::mouseClick(d.cmdDelete, Qt::LeftButton);
        }
        QVERIFY(!d.Updated);
    }
    // The last box is the one that counts: when deleting, the confirmation is asked first and the
    // failure reported after it.
    QCOMPARE(boxes.lastText(), DiskFullCheck::message(first));
    QCOMPARE(boxes.asked().last().icon, Msg::Critical);
    QCOMPARE(DiskFullCheck::fileContents(), before);
}

// Each dialog as a person sees it: its fields and buttons whole inside it, none on another,
// every caption and the title whole; the rename shows the investment's name.
void TestInvestmentDialogs::dialogsShowWhole()
{
    // The picture is saved before the check, so a dialog with faults leaves one to look at.
    // QVERIFY2 returns from this lambda alone: a fault fails the test, yet the dialogs after it
    // are still shown, checked and pictured.
    const auto expectWhole = [](QWidget *d, const QList<const QWidget *> &shown, const QString &picture) {
        const QStringList faults = LayoutChecks::dialogFaults(d, shown);
        savePicture(d, picture);
        QVERIFY2(faults.isEmpty(), qPrintable(picture + QStringLiteral(": ") + faults.join(QStringLiteral("; "))));
    };
    Prepared<frmUpdatePrice> price;
    price.BasicAccountType = qdfBATInvestment;
    QVERIFY(price.prepare());
    show(price);
    expectWhole(&price, {price.cboAccountItem, price.txtDate, price.txtPrice, price.cmdUpdate, price.cmdClose},
                QStringLiteral("updateprice"));
    Prepared<frmSplitShares> split;
    split.BasicAccountType = qdfBATInvestment;
    QVERIFY(split.prepare());
    show(split);
    expectWhole(&split,
                {split.cboAccountItem, split.txtDate, split.txtTargetShares, split.txtSourceShares, split.cmdOK,
                 split.cmdCancel},
                QStringLiteral("splitshares"));
    Prepared<frmNewAccountItem> item;
    item.BasicAccountType = qdfBATInvestment;
    QVERIFY(item.prepare());
    show(item);
    expectWhole(&item, {item.lstAccountItemType, item.txtName, item.txtCode, item.txtComment, item.cmdOK, item.cmdCancel},
                QStringLiteral("newinvestment"));
    Prepared<frmModifyAccountItem> rename;
    rename.AccountItemNumber = kAcme;
    QVERIFY(rename.prepare());
    show(rename);
    // The old name is compared as text because the layout check is about whether widgets are shown
    // whole, not about what they say.
    QCOMPARE(rename.lblOldName->text(), QStringLiteral("Acme"));
    expectWhole(&rename, {rename.lblOldName, rename.txtNewName, rename.cmdOK, rename.cmdCancel},
                QStringLiteral("renameinvestment"));
}

QTEST_MAIN(TestInvestmentDialogs)
#include "tst_investmentdialogs.moc"
