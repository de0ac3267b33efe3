// Beginning a register edit: New with the activity's defaults, Edit of stored transactions as the
// viewing account sees them (flags, transfers from both sides, splits, investments), the
// reconciled question, an investment transaction met in its cash account, a begin whose lookup
// fails, and the commit of the field being typed in.
#include "registerfixture.h"

#include "register/editarea.h"
#include "shell/editmenu.h"
#include "shell/focusmemory.h"
#include "shell/gridroutines.h"
#include "shell/qdsettings.h"

#include "db/database.h"
#include "ui/changedflag.h"
#include "ui/menuitem.h"
#include "ui/menumodel.h"
#include "ui/messageboxscript.h"
#include "ui/settingsstore.h"
#include "ui/modaldialogs.h"
#include "ui/picklist.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

using namespace RegisterFile;

// Drives a real register pane through beginning and committing an edit, checking both the widgets
// and the shared globals that carry the edit, such as RegisterEditState, lngEditRow and
// lngEditActivity. For each test init() builds a fresh fixture, edit area, menus and focus memory,
// and cleanup() undoes them. A test prepares the stored data, opens an account, places the grid on
// a row and only then calls BeginTransactionEdit, which works on that current row. Message boxes,
// the buy dialog and the jump to another window are scripted or recorded, so a test can run
// unattended.
class tst_EditAreaBegin : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void newProposesActivityDefaults_data();
    void newProposesActivityDefaults();
    void newInGridFocusesNumberInTheRow();
    void editShowsTransactionAsViewingAccountSeesIt_data();
    void editShowsTransactionAsViewingAccountSeesIt();
    void editMarksFlagOfViewingSide_data();
    void editMarksFlagOfViewingSide();
    void inGridAmountGoesToColumnOfItsDirection_data();
    void inGridAmountGoesToColumnOfItsDirection();
    void editOfSplitCopiesExactlyItsLines();
    void newDropsLeftoverSplitLines();
    void editOfInvestmentSelectsItsActivity_data();
    void editOfInvestmentSelectsItsActivity();
    void reconciledQuestionDecides_data();
    void reconciledQuestionDecides();
    void reconciledQuestionNamesTheReconciledAccount();
    void noQuestionWhenWarningIsOff();
    void investmentTransactionInCashAccountGoesToItsAccount_data();
    void investmentTransactionInCashAccountGoesToItsAccount();
    void purchaseInCashAccountOpensBuyDialog_data();
    void purchaseInCashAccountOpensBuyDialog();
    void failedLookupOpensNoEditAndKeepsAccount();
    void commitRefusesUnbalancedInvestment();
    void commitFromButtonValidatesNothingAndKeepsFocus();
    void commitRefusesInvalidFieldOnce();

private:
    RegisterPane &pane() { return *m_file.pane; }
    void open(qint32 account, bool forms)
    {
        m_file.openWithEditArea(*m_area, account, forms);
    }
    // Record numbers are turned into a grid row through the fixture, so this works only after
    // open() and only for a transaction that the opened account lists.
    void select(Row row)
    {
        m_file.grid()->setRow(m_file.rowOf(row));
        m_area->ShowCurrentTransaction();
    }
    // The blank row with the activity button of the activity down, shown as the callers do.
    void selectBlankRow(qint32 activity)
    {
        bool found = false;
        for (int i = 0; i < pane().activityButtonCount(); ++i) {
            const bool mine = pane().activityTag(i).toInt() == activity;
            found = found || mine;
            // Sets each button and not just the wanted one, so exactly one activity is down
            // whatever an earlier display left behind.
            pane().plcARActivity(i)->SetStatus(mine ? plcDown : plcUp);
        }
        // QVERIFY2 returns from this helper only. The calling test goes on, although it is already
        // marked as failed.
        QVERIFY2(found, "no activity button carries the activity");
        m_file.grid()->setRow(m_file.grid()->Rows() - 1);
        m_area->ShowCurrentTransaction();
        // What a press on the activity button lays out.
        m_area->SetupTransactionEditFields(activity, false);
    }
    // Accepts focus on a child as well, because a field may be a composite whose inner widget
    // takes the focus. With no focus widget in the box the answer is false.
    bool holdsFocus(QWidget *field) const
    {
        QWidget *focused = m_file.box->focusWidget();
        return focused && (focused == field || field->isAncestorOf(focused));
    }
    // Returns object names and not a count, so a failed comparison with the empty list shows which
    // field was wrongly marked. Pick lists report their own change state, text boxes carry it in a
    // ChangedFlag.
    QStringList changedFields()
    {
        QStringList names;
        for (int i = 0; i < 12; ++i)
            if (pane().cboARTE(i)->DataChanged())
                names << pane().cboARTE(i)->objectName();
        for (int i = 0; i < TransactionEditArea::kTextCount; ++i)
            if (ChangedFlag::of(pane().txtARTE(i))->isSet())
                names << pane().txtARTE(i)->objectName();
        return names;
    }
    // Reads a field by object name whatever its kind: text for lists and boxes, the tag for
    // labels. An unknown name or another widget class falls through to the marker text, which
    // fails the comparison readably instead of crashing on a null pointer.
    QString fieldText(const QString &name) const
    {
        QWidget *w = m_file.box->findChild<QWidget *>(name);
        if (auto *list = qobject_cast<PickList *>(w))
            return list->Text();
        if (auto *box = qobject_cast<QLineEdit *>(w))
            return box->text();
        if (auto *label = qobject_cast<QLabel *>(w))
            return LabelTag(label);
        return QStringLiteral("<no field %1>").arg(name);
    }
    // Writes straight to the table, so call it before open(), as the tests do, to have the
    // register load the new flag. The value packs both sides of a transfer: the sending side as it
    // is, the receiving side multiplied by 16.
    void setFlag(Row row, qint32 flag)
    {
        RegisterFixture::exec(QStringLiteral("UPDATE TransactionRecord SET TransactionFlagType=? "
                                             "WHERE TransactionRecordNumber=?"),
                              {Variant::fromLong(flag), Variant::fromLong(m_file.rows.at(row))});
    }
    // One digit per menu item in array order, so "010" means that only the second flag is checked.
    // This also catches two flags being checked at once.
    QString checkedFlags() const
    {
        QString text;
        for (MenuItem *item : m_menus->array(QStringLiteral("mnuAREMarkAsFlag")))
            text += item->Checked() ? QLatin1Char('1') : QLatin1Char('0');
        return text;
    }
    // Reads the first column without checking for a row, so the query must yield one. COUNT(*)
    // does so even when nothing matches.
    static qint32 scalar(const QString &sql, const db::Params &params = {})
    {
        return gdbQdf->OpenRecordset(sql, params)->Fields(0).toLong();
    }
    // Counts over the whole table, with no filter on account or split, so lines left behind by
    // another edit show up in the number.
    static qint32 tempSplitLines()
    {
        return scalar(QStringLiteral("SELECT COUNT(*) FROM TransactionRecord WHERE TransactionRecordType=32"));
    }

    QTemporaryDir m_settings;
    RegisterFixture m_file;
    TransactionEditArea *m_area = nullptr;  // owned by the pane's box
    // The menu model and the focus memory are built on this window. Resetting it comes before the
    // fixture is torn down.
    std::unique_ptr<QWidget> m_window;
    MenuModel *m_menus = nullptr;
    FocusMemory *m_focus = nullptr;
    // Window and account of each requested jump, recorded in place of opening anything.
    QList<QPair<qint32, qint32>> m_gotoCalls;
};

void tst_EditAreaBegin::init()
{
    // A settings file of the test's own: other tests may run at the same time.
    SettingsStore::setFile(m_settings.filePath(QStringLiteral("Coinwell.ini")));
    m_file.setUp();
    // The edit state lives in globals that outlast a single test, so it is reset here as well as
    // in cleanup().
    RegisterEditState = 0;
    lngEditRow = 0;
    // A fixed last date makes the date proposed for a new transaction predictable: the tests
    // expect 3/18/2026 and not today.
    dtmLastTransactionDate = QDate(2026, 3, 18);
    // Must follow setUp(), since pane() dereferences the pane the fixture has just made.
    m_area = new TransactionEditArea(pane());
    m_window = std::make_unique<QWidget>();
    m_menus = new MenuModel(m_window.get());
    CreateEditMenu(*m_menus, m_window.get());
    // Needs the menus that CreateEditMenu has just added. checkedFlags() later reads the flag
    // items from the same model.
    LoadFlagMenus(*m_menus, Qdf());
    m_focus = new FocusMemory(m_window.get());
    m_area->menus = m_menus;
    m_area->focusMemory = m_focus;
    m_gotoCalls.clear();
    m_area->gotoWindow = [this](qint32 window, qint32 account) { m_gotoCalls.append({window, account}); };
    m_file.box->activateWindow();
    // Qt delivers keyboard focus only in an active window, and many checks here depend on where
    // the focus lands.
    QVERIFY(QTest::qWaitForWindowActive(m_file.box.get()));
}

void tst_EditAreaBegin::cleanup()
{
    // Many tests end with an edit still open. Clearing the state first keeps the teardown from
    // running as if the user were in the middle of one.
    RegisterEditState = 0;
    m_window.reset();
    m_file.tearDown();
    // The temporary directory is shared by all tests of the object, so the file has to go each
    // time. Otherwise the reconciled warning switched off in one test would stay off in the next.
    QFile::remove(m_settings.filePath(QStringLiteral("Coinwell.ini")));
    SettingsStore::setFile(QString());
}

void tst_EditAreaBegin::newProposesActivityDefaults_data()
{
    QTest::addColumn<qint32>("activity");
    QTest::addColumn<QString>("focused");
    QTest::addColumn<QString>("number");
    QTest::addColumn<QString>("from");
    // Only a check takes the account's next number, and it starts in the payee-side list cboARTE10
    // and not in the date, as the number is already proposed there.
    QTest::newRow("check") << qint32(qdfTTCheck) << "cboARTE10" << "1205" << "";
    QTest::newRow("atm") << qint32(qdfTTATM) << "txtARTE2" << "ATM" << "";
    QTest::newRow("deposit") << qint32(qdfTTIncrease) << "txtARTE2" << "" << "";
    // For a transfer the viewing account itself is proposed as the sender.
    QTest::newRow("transfer") << qint32(qdfTTTransfer) << "txtARTE2" << "" << "Everyday";
}

void tst_EditAreaBegin::newProposesActivityDefaults()
{
    QFETCH(qint32, activity);
    QFETCH(QString, focused);
    QFETCH(QString, number);
    QFETCH(QString, from);
    // The next check number is stored before the account is opened, so the begin finds 1205
    // however early the account's data is read.
    RegisterFixture::exec(QStringLiteral("UPDATE Account SET NextCheckNumber='1205' WHERE AccountNumber=?"),
                          {Variant::fromLong(Checking)});
    open(Checking, true);
    // The activity has to be down before the begin, which takes it from there: lngEditActivity is
    // compared with it below.
    selectBlankRow(activity);
    m_area->BeginTransactionEdit(qdfMTRTNew);

    RegisterPane &p = pane();
    QCOMPARE(RegisterEditState, qint32(qdfMTRTNew));
    QCOMPARE(lngEditRow, m_file.grid()->Rows() - 1);
    QCOMPARE(lngEditActivity, activity);
    QCOMPARE(p.txtARTE(2)->text(), QStringLiteral("3/18/2026"));
    QCOMPARE(p.cboARTE(10)->Text(), number);
    QCOMPARE(p.cboARTE(1)->Text(), from);
    QCOMPARE(p.cboARTE(3)->Text(), QString());
    // The defaults are no change of the user's.
    QCOMPARE(changedFields(), QStringList());
    // A new transaction starts with the first flag checked and no other.
    QCOMPARE(checkedFlags(), QStringLiteral("100"));
    QVERIFY(p.txtARTE(2)->isEnabled());
    QVERIFY(p.cboARTE(3)->isEnabled());
    // Buttons 0 and 1 are off and 2 and 3 on while an edit is open. Tests of a refused or failed
    // begin look for the reverse on button 0.
    QVERIFY(!p.cmdARTE(0)->isEnabled());
    QVERIFY(!p.cmdARTE(1)->isEnabled());
    QVERIFY(p.cmdARTE(2)->isEnabled());
    QVERIFY(p.cmdARTE(3)->isEnabled());
    QWidget *first = m_file.box->findChild<QWidget *>(focused);
    QVERIFY(holdsFocus(first));
    // The remembered control must agree with the real focus, since both describe the field the
    // user is in.
    QCOMPARE(m_focus->LastFocusControl(wtAccountRegister), first);
    // The begin must leave this switch on. If it stayed off after filling the lists, later clicks
    // in them would be affected.
    QVERIFY(blnEditComboClickOn);
}

void tst_EditAreaBegin::newInGridFocusesNumberInTheRow()
{
    open(Checking, false);
    // Without forms no activity button is pressed. The blank last row is enough, and the activity
    // stays at qdfTTAny until something decides it.
    m_file.grid()->setRow(m_file.grid()->Rows() - 1);
    m_area->BeginTransactionEdit(qdfMTRTNew);
    RegisterPane &p = pane();
    QCOMPARE(RegisterEditState, qint32(qdfMTRTNew));
    QCOMPARE(lngEditActivity, qint32(qdfTTAny));
    // isHidden() asks about the cell itself, whereas isVisible() would also depend on whether its
    // parents are shown.
    QVERIFY(!m_area->picARTransactionEditCell(0)->isHidden());
    QVERIFY(holdsFocus(p.cboARTE(10)));
    QCOMPARE(p.txtARTE(2)->text(), QStringLiteral("3/18/2026"));
    QCOMPARE(changedFields(), QStringList());
}

void tst_EditAreaBegin::editShowsTransactionAsViewingAccountSeesIt_data()
{
    QTest::addColumn<qint32>("account");
    QTest::addColumn<int>("row");
    QTest::addColumn<qint32>("activity");
    QTest::addColumn<QStringList>("expected");   // field=text
    QTest::newRow("deposit") << qint32(Checking) << int(rDeposit) << qint32(qdfTTIncrease)
                             << QStringList{"cboARTE3=Employer", "cboARTE4=Salary", "txtARTE5=1,000.00",
                                            "txtARTE2=3/1/2026", "cboARTE10="};
    QTest::newRow("check") << qint32(Checking) << int(rCheck) << qint32(qdfTTCheck)
                           << QStringList{"cboARTE10=101", "cboARTE3=Grocer", "cboARTE4=Food", "cboARTE5=Fruit",
                                          "txtARTE1=weekly", "txtARTE5=50.00"};
    // Both transfer rows expect the same From, To and unsigned amount: in forms the direction is
    // told by the two accounts, not by who is looking.
    QTest::newRow("transfer, sender") << qint32(Checking) << int(rTransferToCard) << qint32(qdfTTTransfer)
                                      << QStringList{"cboARTE1=Everyday", "cboARTE2=Visa", "txtARTE5=200.00"};
    QTest::newRow("transfer, receiver") << qint32(Card) << int(rTransferToCard) << qint32(qdfTTTransfer)
                                        << QStringList{"cboARTE1=Everyday", "cboARTE2=Visa", "txtARTE5=200.00"};
}

void tst_EditAreaBegin::editShowsTransactionAsViewingAccountSeesIt()
{
    QFETCH(qint32, account);
    QFETCH(int, row);
    QFETCH(qint32, activity);
    QFETCH(QStringList, expected);
    open(account, true);
    select(static_cast<Row>(row));
    m_area->BeginTransactionEdit(qdfMTRTEdit);

    QCOMPARE(RegisterEditState, qint32(qdfMTRTEdit));
    QCOMPARE(lngEditRow, m_file.rowOf(static_cast<Row>(row)));
    QCOMPARE(lngEditActivity, activity);
    // Beginning an edit must not leave another account current, even when the transaction's other
    // side was looked at.
    QCOMPARE(lngCurrAccountNumber, account);
    for (const QString &pair : expected) {
        // Splits "field=text" at the first equals sign, so "cboARTE10=" gives the name cboARTE10
        // and an empty expected text. Comparing the whole pair puts the field's name into the
        // failure message.
        const QString name = pair.section(QLatin1Char('='), 0, 0);
        QCOMPARE(name + QLatin1Char('=') + fieldText(name), pair);
    }
    // What was filled in is accepted and unchanged, so that Enter saves only what the user changes.
    for (int i : {1, 2, 3, 4})
        QCOMPARE(pane().cboARTE(i)->Tag(), pane().cboARTE(i)->Text());
    QCOMPARE(changedFields(), QStringList());
    QVERIFY(pane().cboARTE(3)->isEnabled());
}

void tst_EditAreaBegin::editMarksFlagOfViewingSide_data()
{
    QTest::addColumn<qint32>("account");
    QTest::addColumn<QString>("checked");
    QTest::addColumn<QString>("label");
    // The sending side Cleared, the receiving side Reconciled.
    QTest::newRow("sender sees cleared") << qint32(Checking) << "010"
                                         << Qdf().GetTransactionFlagTypeInfo(qdfTransactionFlagTypeName, 1).toString();
    QTest::newRow("receiver sees reconciled")
        << qint32(Card) << "001" << Qdf().GetTransactionFlagTypeInfo(qdfTransactionFlagTypeName, 2).toString();
}

void tst_EditAreaBegin::editMarksFlagOfViewingSide()
{
    QFETCH(qint32, account);
    QFETCH(QString, checked);
    QFETCH(QString, label);
    setFlag(rTransferToCard, qdfTFTCleared + 16 * qdfTFTReconciled);
    // Void is checked beforehand, so finding it unchecked afterwards proves that the begin cleared
    // it.
    m_menus->item(QStringLiteral("mnuAREMarkAsVoid"))->setChecked(true);
    open(account, true);
    select(rTransferToCard);
    MessageBoxScript script;
    script.answer(Msg::Yes);   // the receiving side's reconciled flag is asked about
    m_area->BeginTransactionEdit(qdfMTRTEdit);
    QCOMPARE(RegisterEditState, qint32(qdfMTRTEdit));
    QCOMPARE(checkedFlags(), checked);
    QVERIFY(!m_menus->item(QStringLiteral("mnuAREMarkAsVoid"))->Checked());
    QCOMPARE(LabelTag(pane().lblARTE(0)), label);
}

void tst_EditAreaBegin::inGridAmountGoesToColumnOfItsDirection_data()
{
    QTest::addColumn<qint32>("account");
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("decrease");
    QTest::addColumn<QString>("increase");
    QTest::newRow("deposit") << qint32(Checking) << int(rDeposit) << "" << "1,000.00";
    QTest::newRow("check") << qint32(Checking) << int(rCheck) << "50.00" << "";
    QTest::newRow("transfer, sender") << qint32(Checking) << int(rTransferToCard) << "200.00" << "";
    // The same 200.00 is a decrease for the sender and an increase for the receiver, so here the
    // viewing account does decide the column.
    QTest::newRow("transfer, receiver") << qint32(Card) << int(rTransferToCard) << "" << "200.00";
}

void tst_EditAreaBegin::inGridAmountGoesToColumnOfItsDirection()
{
    QFETCH(qint32, account);
    QFETCH(int, row);
    QFETCH(QString, decrease);
    QFETCH(QString, increase);
    open(account, false);
    select(static_cast<Row>(row));
    m_area->BeginTransactionEdit(qdfMTRTEdit);
    QCOMPARE(RegisterEditState, qint32(qdfMTRTEdit));
    // In the grid box 5 is the decrease column and box 6 the increase column. In forms box 5 takes
    // the amount of either direction, as the deposit's 1,000.00 shows.
    QCOMPARE(pane().txtARTE(5)->text(), decrease);
    QCOMPARE(pane().txtARTE(6)->text(), increase);
    QVERIFY(holdsFocus(pane().cboARTE(10)));
    QCOMPARE(changedFields(), QStringList());
    // The row's layout keeps what the begin filled in.
    if (row == rCheck)
        QCOMPARE(pane().cboARTE(4)->Text(), QStringLiteral("Food"));
}

void tst_EditAreaBegin::editOfSplitCopiesExactlyItsLines()
{
    // A line left over from another split must not join this one's set.
    RegisterFixture::addTransaction({.type = qdfTTDecrease, .account = Variant::fromLong(Checking),
                                     .recordType = qdfTRTTempSplit, .total = RegisterFixture::money("9")});
    open(Checking, true);
    select(rSplit);
    m_area->BeginTransactionEdit(qdfMTRTEdit);
    QCOMPARE(RegisterEditState, qint32(qdfMTRTEdit));
    QCOMPARE(pane().cboARTE(4)->Text(), strReservedSplit);
    // The split has two lines. Had the leftover line of 9 been kept, the count would be 3.
    QCOMPARE(tempSplitLines(), 2);
    // EXISTS counts each temporary line at most once, even if both originals match it. With the
    // total of two above, this shows that both lines carry the amount and type of a stored split
    // line.
    const qint32 copies = scalar(
        QStringLiteral("SELECT COUNT(*) FROM TransactionRecord t WHERE t.TransactionRecordType=32 AND EXISTS "
                       "(SELECT 1 FROM TransactionRecord s WHERE s.TransactionRecordNumber IN (?, ?) "
                       "AND s.Total=t.Total AND s.TransactionType=t.TransactionType)"),
        {Variant::fromLong(m_file.rows.at(rSplitFood)), Variant::fromLong(m_file.rows.at(rSplitToCard))});
    QCOMPARE(copies, 2);
}

void tst_EditAreaBegin::newDropsLeftoverSplitLines()
{
    open(Checking, true);
    select(rSplit);
    m_area->BeginTransactionEdit(qdfMTRTEdit);
    QCOMPARE(tempSplitLines(), 2);
    // Lines left behind by an edit whose end could not drop them.
    RegisterEditState = 0;
    // Resetting the state by hand leaves the two copied lines in the table, so the New begin meets
    // them as it would after an unfinished edit.
    selectBlankRow(qdfTTDecrease);
    m_area->BeginTransactionEdit(qdfMTRTNew);
    QCOMPARE(RegisterEditState, qint32(qdfMTRTNew));
    QCOMPARE(tempSplitLines(), 0);
    // The split's texts are gone from the fields.
    QCOMPARE(pane().cboARTE(4)->Text(), QString());
    // The tag holds the accepted text. If it survived, the list would look empty while still
    // remembering the split.
    QCOMPARE(pane().cboARTE(4)->Tag(), QString());
}

void tst_EditAreaBegin::editOfInvestmentSelectsItsActivity_data()
{
    QTest::addColumn<bool>("forms");
    QTest::addColumn<int>("row");
    QTest::addColumn<qint32>("activity");
    QTest::addColumn<QStringList>("expected");
    // The amounts agree: 10 units at 12.50 make 125.00, and the commission of 5.00 is added for a
    // total of 130.00. A purchase names the cash account in cboARTE1, where the money comes from.
    const QStringList buy{"cboARTE0=Acme", "cboARTE1=Reserve", "txtARTE3=10", "txtARTE4=12.50",
                          "txtARTE0=5.00", "txtARTE5=130.00"};
    // Here the commission is subtracted: 4 units at 15.00 make 60.00, less 5.00 gives 55.00. The
    // cash account moves to cboARTE2, where the money goes.
    const QStringList sell{"cboARTE0=Acme", "cboARTE2=Reserve", "txtARTE3=4", "txtARTE4=15.00",
                           "txtARTE0=5.00", "txtARTE5=55.00"};
    QTest::newRow("buy, forms") << true << int(rBuy) << qint32(qdfTTBuy) << buy;
    QTest::newRow("sell, forms") << true << int(rSell) << qint32(qdfTTSell) << sell;
    QTest::newRow("buy, in grid") << false << int(rBuy) << qint32(qdfTTBuy) << buy;
    QTest::newRow("sell, in grid") << false << int(rSell) << qint32(qdfTTSell) << sell;
}

void tst_EditAreaBegin::editOfInvestmentSelectsItsActivity()
{
    QFETCH(bool, forms);
    QFETCH(int, row);
    QFETCH(qint32, activity);
    QFETCH(QStringList, expected);
    open(Brokerage, forms);
    select(static_cast<Row>(row));
    m_area->BeginTransactionEdit(qdfMTRTEdit);
    RegisterPane &p = pane();
    QCOMPARE(RegisterEditState, qint32(qdfMTRTEdit));
    // Checked first because ItemData() below is read at this index, and a list without a selection
    // has no valid one.
    QVERIFY(p.cboARTE(11)->ListIndex() >= 0);
    QCOMPARE(p.cboARTE(11)->ItemData(p.cboARTE(11)->ListIndex()), activity);
    QCOMPARE(lngEditActivity, activity);
    QVERIFY(blnEditHasAccountItem);
    for (const QString &pair : expected) {
        const QString name = pair.section(QLatin1Char('='), 0, 0);
        QCOMPARE(name + QLatin1Char('=') + fieldText(name), pair);
    }
    QCOMPARE(changedFields(), QStringList());
    if (forms)
        QVERIFY(p.cmdARTE(2)->isEnabled());
}

void tst_EditAreaBegin::reconciledQuestionDecides_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<qint32>("state");
    QTest::newRow("yes") << int(Msg::Yes) << qint32(qdfMTRTEdit);
    QTest::newRow("no") << int(Msg::No) << qint32(0);
}

void tst_EditAreaBegin::reconciledQuestionDecides()
{
    QFETCH(int, answer);
    QFETCH(qint32, state);
    setFlag(rCheck, qdfTFTReconciled);
    open(Checking, true);
    select(rCheck);
    MessageBoxScript script;
    script.answer(static_cast<Msg::Answer>(answer));
    m_area->BeginTransactionEdit(qdfMTRTEdit);
    // Exactly one question, whichever answer follows.
    QCOMPARE(script.asked().size(), 1);
    QCOMPARE(script.lastText(), QStringLiteral("The transaction in the checking account \"Everyday\" has been marked "
                                               "as \"Reconciled\".\r\n\r\nDo you really want to change it?"));
    QCOMPARE(script.asked().first().buttons, Msg::YesNo);
    QCOMPARE(script.asked().first().icon, Msg::Question);
    QCOMPARE(script.asked().first().defaultAnswer(), Msg::Yes);
    QCOMPARE(RegisterEditState, state);
    // Refused, the area stays the read-only view of the row.
    QCOMPARE(pane().cboARTE(3)->isEnabled(), state != 0);
    // Button 0 belongs to the state without an edit, so it is enabled exactly when the fields are
    // not.
    QCOMPARE(pane().cmdARTE(0)->isEnabled(), state == 0);
}

void tst_EditAreaBegin::reconciledQuestionNamesTheReconciledAccount()
{
    // Reconciled in the receiving credit card only: seen from the sending account the question
    // names the card.
    setFlag(rTransferToCard, 16 * qdfTFTReconciled);
    open(Checking, true);
    select(rTransferToCard);
    MessageBoxScript script;
    script.answer(Msg::No);
    m_area->BeginTransactionEdit(qdfMTRTEdit);
    QVERIFY2(script.lastText().startsWith(QStringLiteral("The transaction in the credit card account \"Visa\"")),
             qPrintable(script.lastText()));
    QCOMPARE(RegisterEditState, 0);
}

void tst_EditAreaBegin::noQuestionWhenWarningIsOff()
{
    QdSettings::TransactionEdit::WarningWhenChangingReconciledTransactions.write(false);
    // Both sides are reconciled, so either one would raise the question if the setting were
    // ignored.
    setFlag(rCheck, qdfTFTReconciled + 16 * qdfTFTReconciled);
    open(Checking, true);
    select(rCheck);
    MessageBoxScript script;
    m_area->BeginTransactionEdit(qdfMTRTEdit);
    QCOMPARE(script.asked().size(), 0);
    QCOMPARE(RegisterEditState, qint32(qdfMTRTEdit));
}

void tst_EditAreaBegin::investmentTransactionInCashAccountGoesToItsAccount_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("goes");
    QTest::newRow("yes") << int(Msg::Yes) << true;
    QTest::newRow("no") << int(Msg::No) << false;
}

void tst_EditAreaBegin::investmentTransactionInCashAccountGoesToItsAccount()
{
    QFETCH(int, answer);
    QFETCH(bool, goes);
    open(Savings, true);
    select(rSell);
    MessageBoxScript script;
    script.answer(static_cast<Msg::Answer>(answer));
    m_area->BeginTransactionEdit(qdfMTRTEdit);
    QCOMPARE(script.lastText(), QStringLiteral("This transaction cannot be edited in the current account; it can only "
                                               "be edited in the account \"Brokerage\".\r\n\r\nGo to that account?"));
    QCOMPARE(script.asked().first().icon, Msg::Question);
    QCOMPARE(RegisterEditState, 0);
    // IFNULL turns a missing position into 0, which can be compared like any number.
    const qint32 position = scalar(QStringLiteral("SELECT IFNULL(CurrTransactionRecordNumber, 0) FROM Account "
                                                  "WHERE AccountNumber=?"),
                                   {Variant::fromLong(Brokerage)});
    if (goes) {
        // On Yes the sale is also stored as the current transaction of the brokerage account, so
        // the register that opens there can stand on it.
        QCOMPARE(m_gotoCalls, (QList<QPair<qint32, qint32>>{{wtAccountRegister, Brokerage}}));
        QCOMPARE(position, m_file.rows.at(rSell));
    } else {
        QCOMPARE(m_gotoCalls.size(), 0);
        // On No the stored position of the other account must not be touched by the mere question.
        QVERIFY(position != m_file.rows.at(rSell));
    }
}

void tst_EditAreaBegin::purchaseInCashAccountOpensBuyDialog_data()
{
    QTest::addColumn<bool>("forms");
    QTest::addColumn<bool>("cancel");
    QTest::newRow("forms, cancelled") << true << true;
    QTest::newRow("in grid, cancelled") << false << true;
    QTest::newRow("forms, written by the dialog") << true << false;
}

void tst_EditAreaBegin::purchaseInCashAccountOpensBuyDialog()
{
    QFETCH(bool, forms);
    QFETCH(bool, cancel);
    open(Savings, forms);
    select(rBuy);
    QVariantMap seen;
    // A value that is no edit state, so the check below fails if the dialog never opened.
    qint32 stateWhileOpen = -1;
    // Takes the place of the buy dialog: it keeps the inputs and the edit state at that moment and
    // returns only the Cancel result. It writes nothing itself.
    ScopedDialog dialog(QStringLiteral("frmBuyInvestment"), [&](const QVariantMap &inputs, QWidget *) {
        seen = inputs;
        stateWhileOpen = RegisterEditState;
        return QVariantMap{{QStringLiteral("Cancel"), cancel}};
    });
    MessageBoxScript script;
    m_area->BeginTransactionEdit(qdfMTRTEdit);
    // Unlike a sale, a purchase met in its cash account is edited from there through the dialog,
    // without the question about going to the other account.
    QCOMPARE(script.asked().size(), 0);
    QCOMPARE(stateWhileOpen, qint32(qdfMTRTEdit));
    QCOMPARE(seen.value(QStringLiteral("EditTransactionType")).toInt(), int(qdfMTRTEdit));
    QCOMPARE(seen.value(QStringLiteral("FundAccountNumber")).toInt(), int(Savings));
    QCOMPARE(seen.value(QStringLiteral("TransactionRecordNumber")).toInt(), m_file.rows.at(rBuy));
    QCOMPARE(seen.value(QStringLiteral("TransactionDate")).toDate(), QDate(2026, 3, 2));
    QCOMPARE(seen.value(QStringLiteral("EnterPaymentCalendarTransactionWork")).toBool(), false);
    // Either way the edit is over; cancelled, the transaction is as it was.
    QCOMPARE(RegisterEditState, 0);
    QCOMPARE(m_file.grid()->RowData(m_file.grid()->Row()), m_file.rows.at(rBuy));
    QCOMPARE(RegisterFixture::seekTransaction(m_file.rows.at(rBuy)).Fields(QStringLiteral("Total")).toCurrency(),
             RegisterFixture::money("130"));
}

void tst_EditAreaBegin::failedLookupOpensNoEditAndKeepsAccount()
{
    // The copy of the split's lines fails in the engine.
    open(Checking, true);
    select(rSplit);
    const qint32 before = tempSplitLines();
    // Makes the first write from here on fail, which is the copying of the split's lines into
    // temporary ones.
    db::TestHooks::failWriteAt(1);
    MessageBoxScript script;
    script.answer(Msg::Ok);
    m_area->BeginTransactionEdit(qdfMTRTEdit);
    // Switched off before the first check, because a failing QCOMPARE returns at once and would
    // leave the hook armed for the following tests.
    db::TestHooks::failWriteAt(0);
    QCOMPARE(script.asked().size(), 1);
    QCOMPARE(script.asked().first().icon, Msg::Critical);
    QVERIFY2(script.lastText().endsWith(QStringLiteral("Please contact us.")), qPrintable(script.lastText()));
    QCOMPARE(RegisterEditState, 0);
    // No partial copy may remain after the failure.
    QCOMPARE(tempSplitLines(), before);
    // The begin may change the current account's globals while looking things up, so a failure has
    // to leave them as they were.
    QCOMPARE(lngCurrAccountNumber, qint32(Checking));
    QCOMPARE(lngCurrAccountType, qint32(qdfATChecking));
    QVERIFY(pane().cmdARTE(0)->isEnabled());
    QVERIFY(!pane().cmdARTE(3)->isEnabled());
    QVERIFY(!pane().cboARTE(3)->isEnabled());
    QVERIFY(blnEditComboClickOn);
}

void tst_EditAreaBegin::commitRefusesUnbalancedInvestment()
{
    open(Brokerage, true);
    select(rBuy);
    m_area->BeginTransactionEdit(qdfMTRTEdit);
    QCOMPARE(RegisterEditState, qint32(qdfMTRTEdit));
    RegisterPane &p = pane();
    // A total of five for a million units at a thousand: neither commission nor total can settle.
    p.txtARTE(3)->setText(QStringLiteral("1000000"));
    // Quantity times price is 1,000,000,000 against a total of 5, a gap that no commission could
    // sensibly explain.
    p.txtARTE(4)->setText(QStringLiteral("1000"));
    p.txtARTE(5)->setText(QStringLiteral("5"));
    // The focus is put on the date, so finding it on the total afterwards shows that the refusal
    // moved it.
    p.txtARTE(2)->setFocus();
    MessageBoxScript script;
    script.answer(Msg::Ok);
    QCOMPARE(m_area->CommitActiveEditField(), false);
    QCOMPARE(script.asked().size(), 1);
    QVERIFY2(script.lastText().startsWith(QStringLiteral("The quantity, price, total and commission")),
             qPrintable(script.lastText()));
    QVERIFY(holdsFocus(p.txtARTE(5)));

    // Balanced amounts commit, and the focus goes back where it was.
    p.txtARTE(3)->setText(QStringLiteral("10"));
    p.txtARTE(4)->setText(QStringLiteral("12.5"));
    p.txtARTE(5)->setText(QStringLiteral("130"));
    p.txtARTE(1)->setFocus();
    QCOMPARE(m_area->CommitActiveEditField(), true);
    // The commission is worked out from the others: 130 less 10 times 12.5 leaves 5.00.
    QCOMPARE(p.txtARTE(0)->text(), QStringLiteral("5.00"));
    QVERIFY(holdsFocus(p.txtARTE(1)));
    // Only one answer was scripted and the refusal used it, so any message from the balanced
    // commit would be counted here.
    QCOMPARE(script.unscripted(), 0);
}

void tst_EditAreaBegin::commitFromButtonValidatesNothingAndKeepsFocus()
{
    open(Checking, true);
    select(rCheck);
    m_area->BeginTransactionEdit(qdfMTRTEdit);
    RegisterPane &p = pane();
    p.cmdARTE(3)->setFocus();
    // Both the real focus and the remembered control are set to the button, so neither can lead
    // the commit to a field.
    m_focus->setLastFocusControl(wtAccountRegister, p.cmdARTE(3));
    MessageBoxScript script;
    QCOMPARE(m_area->CommitActiveEditField(), true);
    QCOMPARE(script.asked().size(), 0);
    QVERIFY(holdsFocus(p.cmdARTE(3)));
}

void tst_EditAreaBegin::commitRefusesInvalidFieldOnce()
{
    open(Checking, true);
    select(rCheck);
    m_area->BeginTransactionEdit(qdfMTRTEdit);
    RegisterPane &p = pane();
    p.txtARTE(2)->setFocus();
    // The memory is set by hand so that it names the date as the field being typed in, whether or
    // not the focus change has been recorded.
    m_focus->setLastFocusControl(wtAccountRegister, p.txtARTE(2));
    p.txtARTE(2)->setText(QStringLiteral("not a date"));
    MessageBoxScript script;
    script.answer(Msg::Ok);
    QCOMPARE(m_area->CommitActiveEditField(), false);
    // One warning for one leave, and the field to mend has the focus.
    QCOMPARE(script.asked().size(), 1);
    QVERIFY(holdsFocus(p.txtARTE(2)));
    // A refused commit leaves the edit open, so the user can correct the date without losing the
    // other entries.
    QCOMPARE(RegisterEditState, qint32(qdfMTRTEdit));
}

// Supplies main() with an application object and runs the slots. The moc file included after it is
// needed because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(tst_EditAreaBegin)
#include "tst_editareabegin.moc"
