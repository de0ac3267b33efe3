// The edit area's fields per activity (shown, captioned, stacked in rows) and the selected row
// shown read-only in forms mode, for fund and investment accounts.
#include "registerfixture.h"

#include "register/editarea.h"

#include "shell/gridroutines.h"
#include "plcommandbutton.h"
#include "ui/picklist.h"
#include "ui/twipsgeometry.h"
#include "variant/cwlerror.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace RegisterFile;

// The tests drive the area in two ways: SetupTransactionEditFields lays out the fields for a given
// activity, while ShowTransactionInEditArea fills them from the grid's current row. Either needs
// open() first, and the second needs the grid's row set before the call. Results are read from the
// pane's controls and from globals such as lngEditActivity and lngCurrAccountNumber.
class tst_EditAreaFields : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        m_file.setUp();
        // The area is built on the pane, so setUp has to come first. Each test and data row gets a
        // new one.
        m_area = new TransactionEditArea(*m_file.pane);
    }
    void cleanup() { m_file.tearDown(); }

    void fieldsShownAndCaptionedPerActivity_data();
    void fieldsShownAndCaptionedPerActivity();
    void fundFormsPutNumberBesideButtonsAndDateBelow();
    void investmentFormsPassOverActivityRow();
    void classificationCaptionsComeFromTheFile();
    void showsSelectedRowReadOnly_data();
    void showsSelectedRowReadOnly();
    void blankRowShowsEmptyFieldsAndKeepsActivity();
    void shownActivityButtonIsHeldAndDrawnDown();
    void inGridModeOrOpenEditLeavesAreaAlone();
    void transferLaidOutWithRegisterAccountCurrentAfterwards();
    void registerAccountCurrentAgainWhenLookupFails();

private:
    void open(qint32 account, bool forms)
    {
        m_file.openWithEditArea(*m_area, account, forms);
    }
    // The captions and fields shown, by object name.
    QStringList shownFields() const
    {
        QStringList names;
        RegisterPane &p = *m_file.pane;
        // isHidden() rather than isVisible(): a widget whose window is not on screen counts as not
        // visible, even if the layout meant to show it.
        for (int i = 0; i < 12; ++i)
            if (!p.cboARTE(i)->isHidden())
                names << p.cboARTE(i)->objectName();
        for (int i = 0; i < TransactionEditArea::kTextCount; ++i)
            if (!p.txtARTE(i)->isHidden())
                names << p.txtARTE(i)->objectName();
        return names;
    }

    RegisterFixture m_file;
    TransactionEditArea *m_area = nullptr;  // owned by the pane's box
};

void tst_EditAreaFields::fieldsShownAndCaptionedPerActivity_data()
{
    // The cells are cast to qint32 in the rows because Qt Test requires each value streamed in to
    // have exactly the column's type.
    QTest::addColumn<qint32>("account");
    QTest::addColumn<qint32>("activity");
    QTest::addColumn<bool>("hasItem");
    QTest::addColumn<QStringList>("fields");
    QTest::addColumn<QString>("payeeOrFromCaption");  // lblARTE(5) in a fund, lblARTE(3) else
    const QStringList fundUsual{"cboARTE3", "cboARTE4", "cboARTE5", "cboARTE10", "txtARTE1", "txtARTE2", "txtARTE5"};
    // The three usual checking rows share one set of fields and differ only in the caption of
    // lblARTE(5).
    QTest::newRow("checking any") << qint32(Checking) << qint32(qdfTTAny) << false << fundUsual << "Payee:";
    QTest::newRow("checking increase") << qint32(Checking) << qint32(qdfTTIncrease) << false << fundUsual << "From:";
    QTest::newRow("checking decrease") << qint32(Checking) << qint32(qdfTTDecrease) << false << fundUsual
                                       << "Pay to:";
    // A transfer swaps cboARTE 4 and 5 for the two account lists, cboARTE 1 and 2; the rest of the
    // fund's fields stay.
    QTest::newRow("checking transfer")
        << qint32(Checking) << qint32(qdfTTTransfer) << false
        << QStringList{"cboARTE1", "cboARTE2", "cboARTE3", "cboARTE10", "txtARTE1", "txtARTE2", "txtARTE5"}
        << "Pay to:";
    QTest::newRow("loan decrease") << qint32(Loan) << qint32(qdfTTDecrease) << false << fundUsual << "Creditor:";
    QTest::newRow("buy with investment")
        << qint32(Brokerage) << qint32(qdfTTBuy) << true
        << QStringList{"cboARTE0", "cboARTE1", "cboARTE11", "txtARTE0", "txtARTE1", "txtARTE2", "txtARTE3",
                       "txtARTE4", "txtARTE5"}
        << "Cash account:";
    // Until an investment is chosen, a buy shows neither cash account nor amounts. The empty
    // caption means that no caption is checked for this row.
    QTest::newRow("buy without investment") << qint32(Brokerage) << qint32(qdfTTBuy) << false
                                            << QStringList{"cboARTE0", "cboARTE11", "txtARTE1", "txtARTE2"} << "";
    // A dividend takes its account from cboARTE2 instead of cboARTE1 and has a total, but none of
    // txtARTE 0, 3 and 4 that a buy shows.
    QTest::newRow("dividend") << qint32(Brokerage) << qint32(qdfTTDivident) << true
                              << QStringList{"cboARTE0", "cboARTE2", "cboARTE11", "txtARTE1", "txtARTE2", "txtARTE5"}
                              << "";
    QTest::newRow("no activity") << qint32(Brokerage) << qint32(255) << false
                                 << QStringList{"cboARTE0", "cboARTE11", "txtARTE1", "txtARTE2"} << "";
}

void tst_EditAreaFields::fieldsShownAndCaptionedPerActivity()
{
    QFETCH(qint32, account);
    QFETCH(qint32, activity);
    QFETCH(bool, hasItem);
    QFETCH(QStringList, fields);
    QFETCH(QString, payeeOrFromCaption);
    open(account, true);
    m_area->SetupTransactionEditFields(activity, hasItem);
    QStringList shown = shownFields();
    // Both lists are sorted so that only membership counts. As text "cboARTE10" comes before
    // "cboARTE3", while the loops gather them by index.
    shown.sort();
    fields.sort();
    QCOMPARE(shown, fields);
    QCOMPARE(lngEditActivity, activity);
    RegisterPane &p = *m_file.pane;
    if (!payeeOrFromCaption.isEmpty())
        QCOMPARE(p.lblARTE(account == Brokerage ? 3 : 5)->text(), payeeOrFromCaption);
    // The label is compared only where its field is shown; an activity without a total says
    // nothing about the caption.
    if (fields.contains(QStringLiteral("txtARTE5")))
        QCOMPARE(p.lblARTE(16)->text(), account == Brokerage ? QStringLiteral("Total:") : QStringLiteral("Amount:"));
    if (account == Brokerage)
        QCOMPARE(p.lblARTE(2)->text(), QStringLiteral("Investment:"));
    // No edit is open: Enter stays off whatever the activity.
    QVERIFY(!p.cmdARTE(2)->isEnabled());
}

void tst_EditAreaFields::fundFormsPutNumberBesideButtonsAndDateBelow()
{
    open(Checking, true);
    m_area->SetupTransactionEditFields(qdfTTDecrease, false);
    RegisterPane &p = *m_file.pane;
    // Positions are compared in twips and measured from the New button, so the test holds wherever
    // the pane puts its buttons.
    const TwipsGeometry *newButton = TwipsGeometry::of(p.cmdARTE(0));
    const double h = sngEditRowHeight;
    const double row1 = newButton->Top() + newButton->Height() + 30;
    // A control is centred in its row, so its top depends on its own height: in a row of 300 a
    // control of 260 would sit 20 below the row's top.
    auto centredTop = [&](QWidget *w, double row) { return row + (h - TwipsGeometry::of(w)->Height()) / 2; };
    QCOMPARE(TwipsGeometry::of(p.cboARTE(10))->Top(), centredTop(p.cboARTE(10), newButton->Top()));
    QCOMPARE(TwipsGeometry::of(p.txtARTE(2))->Top(), centredTop(p.txtARTE(2), row1));
    QCOMPARE(TwipsGeometry::of(p.cboARTE(3))->Top(), centredTop(p.cboARTE(3), row1));  // payee: first left row
    QCOMPARE(TwipsGeometry::of(p.cboARTE(4))->Top(), TwipsGeometry::of(p.cboARTE(5))->Top());
}

void tst_EditAreaFields::investmentFormsPassOverActivityRow()
{
    open(Brokerage, true);
    m_area->SetupTransactionEditFields(qdfTTBuy, true);
    RegisterPane &p = *m_file.pane;
    const TwipsGeometry *newButton = TwipsGeometry::of(p.cmdARTE(0));
    const double h = sngEditRowHeight;
    // Row 0 stands beside the buttons and row 1 starts 30 below them, whatever the button's
    // height; from there each row adds its height and a gap of 15. Row 3, for example, lies 2 * (h
    // + 15) below row 1.
    auto rowTop = [&](int k) { return k == 0 ? newButton->Top() : newButton->Top() + newButton->Height() + 30 + (k - 1) * (h + 15); };
    auto top = [&](QWidget *w, int k) { return rowTop(k) + (h - TwipsGeometry::of(w)->Height()) / 2; };
    QCOMPARE(TwipsGeometry::of(p.txtARTE(2))->Top(), top(p.txtARTE(2), 0));   // date
    QCOMPARE(TwipsGeometry::of(p.cboARTE(11))->Top(), top(p.cboARTE(11), 1)); // activity
    QCOMPARE(TwipsGeometry::of(p.txtARTE(3))->Top(), top(p.txtARTE(3), 2));   // quantity
    QCOMPARE(TwipsGeometry::of(p.txtARTE(5))->Top(), top(p.txtARTE(5), 4));   // total
}

void tst_EditAreaFields::classificationCaptionsComeFromTheFile()
{
    // The classification must be in the file before the register is opened, as the captions are
    // taken from there. Only number 1 is added, so cboARTE(6) appears and cboARTE(8) stays hidden.
    RegisterFixture::addClassification(1, QStringLiteral("Project"));
    open(Checking, true);
    m_area->SetupTransactionEditFields(qdfTTDecrease, false);
    RegisterPane &p = *m_file.pane;
    QVERIFY(!p.cboARTE(6)->isHidden());
    QVERIFY(p.cboARTE(8)->isHidden());
    QCOMPARE(LabelTag(p.lblARTE(7)), QStringLiteral("Project"));
}

void tst_EditAreaFields::showsSelectedRowReadOnly_data()
{
    QTest::addColumn<qint32>("account");
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("text");
    QTest::newRow("check number") << qint32(Checking) << int(rCheck) << "cboARTE10" << "101";
    QTest::newRow("check payee") << qint32(Checking) << int(rCheck) << "cboARTE3" << "Grocer";
    QTest::newRow("check memo") << qint32(Checking) << int(rCheck) << "txtARTE1" << "weekly";
    QTest::newRow("void flag") << qint32(Checking) << int(rVoidBill) << "lblARTE0" << "*Void*";
    QTest::newRow("buy investment") << qint32(Brokerage) << int(rBuy) << "cboARTE0" << "Acme";
}

void tst_EditAreaFields::showsSelectedRowReadOnly()
{
    QFETCH(qint32, account);
    QFETCH(int, row);
    QFETCH(QString, control);
    QFETCH(QString, text);
    open(account, true);
    // Moving the grid's row comes first, since the area shows whatever row is current when it is
    // called. The row travels as an int in the table and is cast back here.
    m_file.grid()->setRow(m_file.rowOf(static_cast<Row>(row)));
    m_area->ShowTransactionInEditArea();
    // The control is found by its object name, so one table can cover lists, boxes and labels. A
    // misspelt name gives null, which the next check stops before it is used.
    QWidget *w = m_file.box->findChild<QWidget *>(control);
    QVERIFY(w);
    // The kind of control decides how its text is read; whatever is neither a list nor a line edit
    // is taken to be a label.
    if (auto *list = qobject_cast<PickList *>(w))
        QCOMPARE(list->Text(), text);
    else if (auto *box = qobject_cast<QLineEdit *>(w))
        QCOMPARE(box->text(), text);
    else
        QCOMPARE(LabelTag(qobject_cast<QLabel *>(w)), text);
    QVERIFY(!w->isEnabled());
    // The fields are locked but this button is on, in contrast to the blank row, where it is off.
    QVERIFY(m_file.pane->cmdARTE(1)->isEnabled());
}

void tst_EditAreaFields::blankRowShowsEmptyFieldsAndKeepsActivity()
{
    open(Checking, true);
    RegisterPane &p = *m_file.pane;
    m_file.grid()->setRow(m_file.rowOf(rCheck));
    m_area->ShowTransactionInEditArea();
    // The grid's last row is the blank one. It is shown after the check on purpose: empty fields
    // then prove that the check's payee and amount were cleared.
    m_file.grid()->setRow(m_file.grid()->Rows() - 1);
    m_area->ShowTransactionInEditArea();
    QCOMPARE(p.cboARTE(3)->Text(), QString());
    QCOMPARE(p.txtARTE(5)->text(), QString());
    QVERIFY(!p.cmdARTE(1)->isEnabled());
    // With no activity button down the first one's activity lays the fields out.
    int down = 0;
    for (int i = 0; i < p.activityButtonCount(); ++i)
        if (p.plcARActivity(i)->Status() == plcDown) {
            down = i;
            break;
        }
    // down stays 0 if the loop finds no held button, which gives the first button's activity. The
    // tag is text and has to be turned into a number to compare.
    QCOMPARE(lngEditActivity, p.activityTag(down).toInt());
}

// The button of the shown row's activity is held down and looks it: its top bevel band turns
// from the light edge of a raised button to the dark edge of a pressed one.
void tst_EditAreaFields::shownActivityButtonIsHeldAndDrawnDown()
{
    open(Checking, true);
    RegisterPane &p = *m_file.pane;
    // The captions of all held buttons are joined, so two held at once would give a string such as
    // "&1 Check&2 Deposit" and fail the comparison.
    const auto show = [&](Row row) {
        m_file.grid()->setRow(m_file.rowOf(row));
        m_area->ShowTransactionInEditArea();
        QString down;
        for (int i = 0; i < p.activityButtonCount(); ++i) {
            if (p.plcARActivity(i)->Status() == plcDown)
                down += p.plcARActivity(i)->Caption();
        }
        return down;
    };
    QCOMPARE(show(rDeposit), QStringLiteral("&2 Deposit"));
    QCOMPARE(show(rCheck), QStringLiteral("&1 Check"));
    QCOMPARE(show(rTransferToCard), QStringLiteral("&3 Transfer"));
    PLCommandButton *transfer = p.plcARActivity(2);
    // The same button is grabbed while held and again after the deposit releases it, so its
    // caption and size cannot account for a difference in the pictures.
    const QImage pressed = transfer->grab().toImage();
    QCOMPARE(show(rDeposit), QStringLiteral("&2 Deposit"));
    const QImage raised = transfer->grab().toImage();
    QVERIFY(!pressed.isNull() && pressed.size() == raised.size());
    // Half-way across and one pixel down: inside the top bevel and well away from the corners,
    // where the side edges meet it.
    const QPoint topBand(pressed.width() / 2, 1);
    QVERIFY2(pressed.pixelColor(topBand) != raised.pixelColor(topBand), "the pressed button is drawn as raised");
    // With the deposit shown, the first button is raised as well. Matching it shows that the
    // released button looks like any other raised one, and not merely different from before.
    QCOMPARE(raised.pixelColor(topBand), p.plcARActivity(0)->grab().toImage().pixelColor(topBand));
}

void tst_EditAreaFields::inGridModeOrOpenEditLeavesAreaAlone()
{
    open(Checking, true);
    RegisterPane &p = *m_file.pane;
    m_file.grid()->setRow(m_file.rowOf(rCheck));
    m_area->ShowTransactionInEditArea();
    // Set by hand to stand for an open edit. The grid then moves to the deposit, so a number still
    // reading 101 shows that the area was not filled again.
    RegisterEditState = 2;
    m_file.grid()->setRow(m_file.rowOf(rDeposit));
    m_area->ShowTransactionInEditArea();
    QCOMPARE(p.cboARTE(10)->Text(), QStringLiteral("101"));
    // The edit state is cleared so that in the second half only the in-grid mode can hold the area
    // back. The grid is still on the deposit, so a refill would replace 101.
    RegisterEditState = 0;
    ShowTransactionEditArea = false;
    m_area->ShowCurrentTransaction();
    QCOMPARE(p.cboARTE(10)->Text(), QStringLiteral("101"));
}

// The transfer is stored under Checking but viewed from Card, and laying it out involves the
// sending account's rules. The current account is global, so it has to be Card again afterwards,
// or whatever reads it next would work on the wrong account.
void tst_EditAreaFields::transferLaidOutWithRegisterAccountCurrentAfterwards()
{
    open(Card, true);
    m_file.grid()->setRow(m_file.rowOf(rTransferToCard));
    m_area->ShowTransactionInEditArea();
    QCOMPARE(lngCurrAccountNumber, qint32(Card));
    QCOMPARE(lngCurrAccountType, qint32(qdfATCreditCard));
    QCOMPARE(lngEditActivity, qint32(qdfTTTransfer));
    QVERIFY(!m_file.pane->cboARTE(1)->isHidden());
}

void tst_EditAreaFields::registerAccountCurrentAgainWhenLookupFails()
{
    open(Card, true);
    m_file.grid()->setRow(m_file.rowOf(rTransferToCard));
    // The sending account's type is one the engine does not know: its rules cannot be read.
    RegisterFixture::exec(QStringLiteral("UPDATE Account SET AccountType = 99 WHERE AccountNumber = ?"),
                          {Variant::fromLong(Checking)});
    try {
        // The comparisons below run whether or not an error is thrown. Only CwlError is caught; an
        // exception of another type would end the test as a failure.
        m_area->ShowTransactionInEditArea();
    } catch (const CwlError &) {
        // The failure reaches the caller's handler; what matters is the account afterwards.
    }
    QCOMPARE(lngCurrAccountNumber, qint32(Card));
    QCOMPARE(lngCurrAccountType, qint32(qdfATCreditCard));
}

// Supplies main() with a QApplication, which the widgets need. The moc output is included after it
// because the Q_OBJECT class is declared in this source file and not in a header.
QTEST_MAIN(tst_EditAreaFields)
#include "tst_editareafields.moc"
