// The account dialogs through the seam, driven as a user works them: Balance, Move To and the two
// account choosers, on a small book (savings, checking, credit card, liability, an investment
// account with its cash account, a transfer and an expense); a full disk named by each that writes.
#include "diskfullcheck.h"
#include "tst_frmmain_fixture.h"
#include "testpictures.h"

#include "accounts/accountchoosers.h"
#include "accounts/accountdialogs.h"
#include "accounts/frmbalance.h"
#include "accounts/frmmodifyaccount.h"
#include "accounts/frmmoveto.h"
#include "shell/datafileopen.h"
#include "shell/globals.h"

#include "db/database.h"
#include "db/recordset.h"
#include "ui/clock.h"
#include "ui/messageboxscript.h"
#include "ui/modaldialogs.h"

#include <QApplication>
#include <QComboBox>
#include <QRadioButton>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>

namespace {

// Makes a new account by passing the missing marker for each field the caller doesn't set, and
// returns the number the call writes back into its in-out argument. The opening balance is signed,
// so a debt goes in negative: the card and the mortgage are opened at -500.
qint32 addAccount(qint32 type, const QString &name, double opening, const QString &comment = QString())
{
    Variant number;
    // The arguments are positional, so each missing marker holds the place of one field. Adding or
    // dropping one shifts the opening balance and the comment into other fields.
    const Variant m = Variant::missing();
    Qdf().ModifyAccountTableRecord(qdfMTRTNew, gdbQdf.get(), grecAccount.get(), &number, type, Variant(name), m, m, m,
                                   m, m, m, m, m, Variant(Currency::fromDouble(opening)), m,
                                   comment.isNull() ? m : Variant(comment));
    return number.toLong();
}

// Records a transaction dated 2 March 2026, before the day the test clock is set to, so a row
// dated 15 March must come from a dialog. Pass a null to account for anything but a transfer. The
// total is positive whatever the type, since the type carries the direction.
qint32 addTransaction(qint32 type, qint32 account, const Variant &toAccount, double total)
{
    Variant number;
    const Variant m = Variant::missing();
    Qdf().ModifyTransactionRecordTableRecord(qdfMTRTNew, gdbQdf.get(), grecTransactionRecord.get(), &number, type,
                                             Variant::fromLong(account), m, 255, Variant(QDate(2026, 3, 2)),
                                             Variant(QStringLiteral("7")), toAccount, m, m, m, m, m, m, m, 255, m, m,
                                             Variant(Currency::fromDouble(total)), m, m, 255, m, m, FundOrderType);
    return number.toLong();
}

// Flattens a query result for comparison: a bar after each field, a newline after each row, and
// "null" for a null field. A row with type 10 and total 240 reads "10|240|" plus a newline, and a
// query without rows gives an empty string.
QString sqlText(const QString &sql)
{
    QString text;
    for (auto rs = gdbQdf->OpenRecordset(sql); !rs->AtEOF(); rs->MoveNext()) {
        for (int i = 0; i < rs->FieldCount(); ++i)
            text += (rs->Fields(i).isNull() ? QStringLiteral("null") : rs->Fields(i).toString()) + QLatin1Char('|');
        text += QLatin1Char('\n');
    }
    return text;
}

// Keeps the order of the list, so comparing the result checks the sorting as well as the contents.
QStringList entries(const QListWidget *list)
{
    QStringList texts;
    for (int i = 0; i < list->count(); ++i)
        texts << list->item(i)->text();
    return texts;
}

// Opens the dialog through the seam; driver works it once shown (it is not called when the
// dialog closes at once).
template <class Dialog>
DialogResult drive(const QString &name, const QVariantMap &inputs, const std::function<void(Dialog &)> &driver,
                   bool *shown = nullptr)
{
    // Stays false when the timer finds no active dialog of the wanted type, which is how a caller
    // learns that the dialog closed at once.
    bool ran = false;
    // The timer has to be queued before the dialog is shown, because the show call returns only
    // once the dialog has closed. The dialog's own event loop then fires it, and the driver works
    // the dialog from inside that call.
    QTimer::singleShot(0, [&] {
        auto *dialog = qobject_cast<Dialog *>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        ran = true;
        (void)QTest::qWaitForWindowExposed(dialog);
        driver(*dialog);
        // A driver may leave the dialog open, on purpose after a refusal or because a QVERIFY
        // ended it early. Without this reject the show call would not return and the test would
        // hang. It also means the result of a dialog left open is that of a cancelled one.
        if (dialog->isVisible())
            dialog->reject();
    });
    const DialogResult result = ModalDialogs::show(name, inputs);
    // When the dialog closes without running an event loop, the timer is still pending here. It
    // must fire now, while the locals it captured by reference exist; later it would use them
    // after this function has returned.
    QCoreApplication::processEvents();
    if (shown)
        *shown = ran;
    return result;
}

// Replaces the text with real key events, so the box reacts as it does to a user. Select-all comes
// first, so that the typed keys overwrite the old text.
void typeInto(QLineEdit *box, const QString &text)
{
    box->setFocus();
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    // Typing an empty string sends no keys and would leave the old text standing, so the selection
    // is deleted instead.
    if (text.isEmpty())
        QTest::keyClick(box, Qt::Key_Delete);
    else
        QTest::keyClicks(box, text);
}

}  // namespace

// Qt Test runs each private slot as a test, once per row of the slot of the same name ending in
// _data. It calls init and cleanup around every row, so each row gets a fresh book and may change
// it freely.
class tst_AccountsDialogs : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void balanceAdjusts_data();
    void balanceAdjusts();
    void balanceWordsAndShowsDebtPositive();
    void balanceRefusesLettersUntilCancel();
    void balanceClosesAtOnceForInvestment();
    void moveToListsKindWithSideSelected_data();
    void moveToListsKindWithSideSelected();
    void moveToWrites_data();
    void moveToWrites();
    void chooseSpecificAccount_data();
    void chooseSpecificAccount();
    void otherAccount_data();
    void otherAccount();
    void modifyOffersTypesOfKind_data();
    void modifyOffersTypesOfKind();
    void modifyWrites_data();
    void modifyWrites();
    void writesOnAFullDiskNameTheCauseAndKeepTheFile_data();
    void writesOnAFullDiskNameTheCauseAndKeepTheFile();

private:
    FrmMainEnvironment m_env;
    // Account numbers by a label of this test, which isn't always the account's name: "Visa
    // savings" is the savings account also named Visa, and "Pension" is the one with quotes in its
    // name. Refilled by init for each row.
    QMap<QString, qint32> m_accounts;
    // A transfer of 40 from Everyday to Bills, the one transaction here with two sides to move.
    qint32 m_transfer = 0;
    // A check of 12 on Bills, without a to account.
    qint32 m_expense = 0;
    // An expense of 3 on Broker, used to see which accounts are offered for a transaction of an
    // investment account.
    qint32 m_purchase = 0;
};

// Runs once before the tests. The dialogs are registered here because drive opens them by name.
void tst_AccountsDialogs::initTestCase()
{
    m_env.setUp();
    RegisterAccountDialogs();
    // With the clock fixed, the date of a balance adjustment is known in advance: balanceAdjusts
    // looks for 2026-03-15.
    Clock::setForTests(QDateTime(QDate(2026, 3, 15), QTime(9, 0)));
}

void tst_AccountsDialogs::cleanupTestCase()
{
    Clock::reset();
    m_env.tearDown();
}

// Builds the book anew for each row. The data file must be open and the global recordsets set
// before the first account is added, since both helpers write through them.
void tst_AccountsDialogs::init()
{
    m_env.reset();
    m_env.openNewDataFile();
    SetGlobalRecordsets(true);
    ReadPerFileConstants();
    m_accounts.clear();
    m_accounts["Everyday"] = addAccount(qdfATSavings, QStringLiteral("Everyday"), 1000, QStringLiteral("Main one"));
    m_accounts["Bills"] = addAccount(qdfATChecking, QStringLiteral("Bills"), 0);
    m_accounts["Visa"] = addAccount(qdfATCreditCard, QStringLiteral("Visa"), -500, QStringLiteral("Card memo"));
    // A second account named Visa, of another type than the card. The choosers need the pair for
    // an ambiguous name, and modifyWrites for a clash within one type.
    m_accounts["Visa savings"] = addAccount(qdfATSavings, QStringLiteral("Visa"), 0, QStringLiteral("Jar"));
    m_accounts["Mortgage"] = addAccount(qdfATLiability, QStringLiteral("Mortgage"), -500);
    m_accounts["Broker (Cash)"] = addAccount(qdfATChecking, QStringLiteral("Broker (Cash)"), 0);
    m_accounts["Broker"] = addAccount(qdfATInvestment, QStringLiteral("Broker"), 0);
    // Both kinds of quote in one name show whether a lookup by name copes with them.
    m_accounts["Pension"] = addAccount(qdfATInvestment, QStringLiteral("O'Neil \"Pension\""), 0);
    // Broker pays through Broker (Cash).
    Variant broker = Variant::fromLong(m_accounts["Broker"]);
    const Variant m = Variant::missing();
    // Links the two accounts by an edit, since the link needs the numbers of both. The account
    // number now goes in through the argument that returned it for a new account. Passing
    // qdfATNone leaves the type alone: modifyWrites still reads Broker as type 8 afterwards.
    Qdf().ModifyAccountTableRecord(qdfMTRTEdit, gdbQdf.get(), grecAccount.get(), &broker, qdfATNone, m, m, m, m, m, m,
                                   m, m, m, m, m, m, m, m, Variant::fromLong(m_accounts["Broker (Cash)"]));
    // The transfer brings Everyday from 1,000 down to 960, the recorded balance that the rows on
    // balances count from.
    m_transfer = addTransaction(qdfTTTransfer, m_accounts["Everyday"], Variant::fromLong(m_accounts["Bills"]), 40);
    m_expense = addTransaction(qdfTTCheck, m_accounts["Bills"], Variant::null(), 12);
    m_purchase = addTransaction(qdfTTOtherExpense, m_accounts["Broker"], Variant::null(), 3);
}

// Runs after each row, even one that failed. A failed check leaves its test at once, perhaps with
// a write failure still armed, so both hooks are switched off before the data file is closed.
void tst_AccountsDialogs::cleanup()
{
    db::TestHooks::failWriteAt(0);
    db::TestHooks::fillDiskAt(0);
    FrmMainEnvironment::closeDataFile();
}

// In the written column, type 10 raises the recorded balance and type 11 lowers it, and the total
// is the positive difference. For accounts in debt the typed amount is the debt, while
// balanceAfter is the signed balance as stored.
void tst_AccountsDialogs::balanceAdjusts_data()
{
    QTest::addColumn<QString>("account");
    QTest::addColumn<QString>("increase");     // an increase to record first (four decimals), or empty
    QTest::addColumn<QString>("typed");        // null: OK without typing
    QTest::addColumn<QString>("written");      // "type|total|" of the adjustment, or empty
    QTest::addColumn<QString>("balanceAfter");
    QTest::addColumn<QString>("shownAfterLeave");
    QTest::addColumn<bool>("balanced");
    // Everyday is recorded at 960.00: 1,000.00 opening less a transfer of 40.00.
    QTest::newRow("savings up") << "Everyday" << "" << "1,200" << "10|240|" << "1200" << "1,200.00" << true;
    // From 960 to 950 is a decrease of 10, hence "11|10|".
    QTest::newRow("savings down") << "Everyday" << "" << "950" << "11|10|" << "950" << "950.00" << true;
    // The box already holds the recorded balance, so pressing OK finds no difference: nothing is
    // written and Balanced stays false.
    QTest::newRow("ok without typing") << "Everyday" << "" << QString() << "" << "960" << "960.00" << false;
    // The typed text here is empty but not null, so the box is cleared. It then counts as zero,
    // and the whole 960 is taken off.
    QTest::newRow("emptied is zero") << "Everyday" << "" << "" << "11|960|" << "0" << "0.00" << true;
    // 1,234.50 less 960.00 gives an increase of 274.50; leaving the box also adds the separator
    // and the second decimal.
    QTest::newRow("decimals kept to the cent") << "Everyday" << "" << "1234.5" << "10|274.5|" << "1234.5"
                                               << "1,234.50" << true;
    // A recorded balance with more than two decimals is shown rounded: that is no difference.
    QTest::newRow("sub-cent balance, ok without typing")
        << "Everyday" << "0.0049" << QString() << "" << "960.0049" << "960.00" << false;
    // The difference is taken from the exact balance, not from the rounded one on screen: 1,100 -
    // 960.0049 = 139.9951. Using 960.00 would write 140 and leave the account at 1,100.0049.
    QTest::newRow("sub-cent balance, new amount")
        << "Everyday" << "0.0049" << "1,100" << "10|139.9951|" << "1100" << "1,100.00" << true;
    // The debt grows from 500 to 600, so the stored balance falls from -500 to -600 and the
    // adjustment is a decrease of 100.
    QTest::newRow("card, larger debt") << "Visa" << "" << "600" << "11|100|" << "-600" << "600.00" << true;
    // A debt of 200 instead of 500 moves the balance from -500 to -200, an increase of 300.
    QTest::newRow("card, smaller debt") << "Visa" << "" << "200" << "10|300|" << "-200" << "200.00" << true;
}

void tst_AccountsDialogs::balanceAdjusts()
{
    QFETCH(QString, account);
    QFETCH(QString, increase);
    QFETCH(QString, typed);
    QFETCH(QString, written);
    QFETCH(QString, balanceAfter);
    QFETCH(QString, shownAfterLeave);
    QFETCH(bool, balanced);
    const qint32 number = m_accounts.value(account);
    // Must be recorded before the dialog opens, so that it counts in the balance shown, and before
    // the highest number is read, so that it isn't taken for the adjustment.
    if (!increase.isEmpty())
        addTransaction(qdfTTIncrease, number, Variant::null(), increase.toDouble());
    // The highest transaction number so far. A row with a greater number after the dialog was
    // written by it.
    const QString before = sqlText(QStringLiteral("SELECT MAX(TransactionRecordNumber) FROM TransactionRecord"));
    MessageBoxScript boxes;
    QString shown;
    const DialogResult result = drive<frmBalance>(
        QStringLiteral("frmBalance"), {{QStringLiteral("AccountNumber"), number}}, [&](frmBalance &d) {
            // Null means leave the box alone, while an empty string means clear it. Testing with
            // isEmpty would merge the two cases.
            if (!typed.isNull()) {
                typeInto(d.txtActualBalance, typed);
                // Tab takes the focus out of the box, which is what turns "1,200" into "1,200.00".
                QTest::keyClick(d.txtActualBalance, Qt::Key_Tab);
            }
            // Read before OK is clicked, because the dialog may be gone once the click returns.
            shown = d.txtActualBalance->text();
            QTest::mouseClick(d.cmdOK, Qt::LeftButton);
        });
    QCOMPARE(boxes.asked().size(), 0);
    QCOMPARE(shown, shownAfterLeave);
    QCOMPARE(result.value(QStringLiteral("Balanced")).toBool(), balanced);
    // The earlier result has the form "12|" plus a newline; taking the part before the first bar
    // leaves the bare number for the query.
    const QString after = sqlText(
        QStringLiteral("SELECT TransactionType, Total FROM TransactionRecord WHERE TransactionRecordNumber > %1")
            .arg(before.section(QLatin1Char('|'), 0, 0)));
    // Compares the whole text, so a second adjustment row fails the test just as a missing one
    // does.
    QCOMPARE(after, written.isEmpty() ? QString() : written + QLatin1Char('\n'));
    if (balanced) {
        // Follows the transaction number handed back in the result to its row, which proves that
        // the caller is told the right one. The row must carry the clock's date, the number
        // "Balance" and no to account.
        QCOMPARE(sqlText(QStringLiteral("SELECT AccountNumber, TransactionNumber, ToOrFundAccountNumber FROM "
                                        "TransactionRecord WHERE TransactionRecordNumber = %1 AND TransactionDate = "
                                        "'2026-03-15'")
                             .arg(result.value(QStringLiteral("TransactionRecordNumber")).toInt())),
                 QStringLiteral("%1|Balance|null|\n").arg(number));
    }
    // The account's stored balance has to move along with the new transaction, so it is read back
    // from the account record itself. The comparison is made in Currency, which keeps the four
    // decimals of 960.0049.
    grecAccount->Seek({Variant::fromLong(number)});
    QCOMPARE(grecAccount->Fields(QStringLiteral("Balance")).toCurrency(), Currency::fromDouble(balanceAfter.toDouble()));
}

// Compares the wording for three account types. The card and the mortgage are stored at -500 but
// must read 500.00, and the liability speaks of debts in the plural where the others speak of a
// balance.
void tst_AccountsDialogs::balanceWordsAndShowsDebtPositive()
{
    const struct {
        const char *account;
        const char *sentence;
        const char *title;
        const char *shown;
    } cases[] = {
        // A credit card's balance is what is owed on it, not an overdraft.
        {"Visa", "The recorded balance of the credit card account \"Visa\" is 500.00.", "Recorded balance:", "500.00"},
        {"Mortgage", "The recorded debts of the liability account \"Mortgage\" are 500.00.", "Recorded debts:",
         "500.00"},
        {"Everyday", "The recorded balance of the savings account \"Everyday\" is 960.00.", "Recorded balance:",
         "960.00"},
    };
    // The cases share one book. That works because the driver only reads, and drive then rejects
    // the dialog, so no case changes a balance that a later one expects.
    for (const auto &c : cases) {
        QString sentence, title, shown;
        drive<frmBalance>(QStringLiteral("frmBalance"), {{QStringLiteral("AccountNumber"), m_accounts.value(c.account)}},
                          [&](frmBalance &d) {
                              sentence = d.lblBalance[0]->text();
                              title = d.lblBalanceInFileTitle->text();
                              shown = d.lblBalanceInFile->text();
                              if (QLatin1String(c.account) == QLatin1String("Visa"))
                                  savePicture(&d, d.size(), "accounts_dialog_balance.png");
                          });
        QCOMPARE(sentence, QString::fromLatin1(c.sentence));
        QCOMPARE(title, QString::fromLatin1(c.title));
        QCOMPARE(shown, QString::fromLatin1(c.shown));
    }
}

// An amount that is no number must keep the dialog open, put the focus back in the box and write
// nothing. Cancel must still work afterwards, without a second message.
void tst_AccountsDialogs::balanceRefusesLettersUntilCancel()
{
    const QString before = sqlText(QStringLiteral("SELECT COUNT(*) FROM TransactionRecord"));
    MessageBoxScript boxes;
    bool stayedOpen = false;
    QString focusAfterRefusal;
    const DialogResult result = drive<frmBalance>(
        QStringLiteral("frmBalance"), {{QStringLiteral("AccountNumber"), m_accounts.value("Everyday")}},
        [&](frmBalance &d) {
            typeInto(d.txtActualBalance, QStringLiteral("lots"));
            QTest::mouseClick(d.cmdOK, Qt::LeftButton);
            stayedOpen = d.isVisible();
            // Read while the dialog is still open, since cancelling moves the focus away. No
            // focused widget gives an empty name, which fails the comparison below instead of
            // crashing.
            focusAfterRefusal = QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString();
            QTest::mouseClick(d.cmdCancel, Qt::LeftButton);
        });
    QVERIFY(stayedOpen);
    QCOMPARE(boxes.asked().size(), 1);
    QCOMPARE(boxes.lastText(), QStringLiteral("Please enter a valid amount."));
    QCOMPARE(focusAfterRefusal, QStringLiteral("txtActualBalance"));
    QCOMPARE(result.value(QStringLiteral("Balanced")).toBool(), false);
    // The count of transactions is the same as before, so neither the refused OK nor the Cancel
    // recorded an adjustment.
    QCOMPARE(sqlText(QStringLiteral("SELECT COUNT(*) FROM TransactionRecord")), before);
}

void tst_AccountsDialogs::balanceClosesAtOnceForInvestment()
{
    // 999 stands for an account that isn't in the book; it must end the same way as an investment
    // account.
    for (const qint32 number : {m_accounts.value("Broker"), 999}) {
        // Starts as true, so the check below passes only if drive has set it to false.
        bool shown = true;
        const DialogResult result = drive<frmBalance>(QStringLiteral("frmBalance"),
                                                      {{QStringLiteral("AccountNumber"), number}},
                                                      [](frmBalance &) {}, &shown);
        QVERIFY(!shown);
        QCOMPARE(result.value(QStringLiteral("Balanced")).toBool(), false);
    }
}

// ownSide true moves the account the transaction is recorded on, and false moves its to account.
// The selected entry is the account now on that side.
void tst_AccountsDialogs::moveToListsKindWithSideSelected_data()
{
    QTest::addColumn<QString>("transaction");
    QTest::addColumn<bool>("ownSide");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QStringList>("listed");
    QTest::addColumn<QString>("selected");
    // The six accounts that aren't investments, ordered by type and then by name. The investment
    // accounts must not turn up here, and the last row expects the reverse.
    const QStringList fund{"Checking: Bills", "Checking: Broker (Cash)", "Credit Card: Visa", "Liability: Mortgage",
                           "Savings: Everyday", "Savings: Visa"};
    QTest::newRow("expense, own side") << "expense" << true << "&Move the transaction to:" << fund << "Checking: Bills";
    QTest::newRow("transfer, other side") << "transfer" << false
                                          << "Please &select the account to use as the to account." << fund
                                          << "Checking: Bills";
    QTest::newRow("investment, own side")
        << "purchase" << true << "&Move the transaction to:"
        << QStringList{"Investment: Broker", "Investment: O'Neil \"Pension\""} << "Investment: Broker";
}

void tst_AccountsDialogs::moveToListsKindWithSideSelected()
{
    QFETCH(QString, transaction);
    QFETCH(bool, ownSide);
    QFETCH(QString, label);
    QFETCH(QStringList, listed);
    QFETCH(QString, selected);
    // The rows name a transaction by a word because they are set up apart from init, which gives
    // out the numbers anew for each row.
    const qint32 number = transaction == QLatin1String("expense")    ? m_expense
                          : transaction == QLatin1String("transfer") ? m_transfer
                                                                     : m_purchase;
    QString shownLabel, shownSelected;
    QStringList shownList;
    drive<frmMoveTo>(QStringLiteral("frmMoveTo"),
                     {{QStringLiteral("TransactionRecordNumber"), number}, {QStringLiteral("MoveAccountNumber"), ownSide}},
                     [&](frmMoveTo &d) {
                         shownLabel = d.lblChooseAccount->text();
                         shownList = entries(d.lstAccount);
                         // With nothing selected the text stays empty, and the comparison fails
                         // instead of the test crashing.
                         shownSelected = d.lstAccount->currentItem() ? d.lstAccount->currentItem()->text() : QString();
                         if (transaction == QLatin1String("expense"))
                             savePicture(&d, d.size(), "accounts_dialog_moveto.png");
                     });
    QCOMPARE(shownLabel, label);
    QCOMPARE(shownList, listed);
    QCOMPARE(shownSelected, selected);
}

// Each row starts from the transfer from Everyday to Bills, "E|B|". The letters stand for
// Everyday, Bills, Visa (the card) and Mortgage.
void tst_AccountsDialogs::moveToWrites_data()
{
    QTest::addColumn<bool>("ownSide");
    QTest::addColumn<QString>("choose");      // the entry picked
    QTest::addColumn<QString>("how");         // "ok", "enter" or "double-click"
    QTest::addColumn<bool>("failWrite");
    QTest::addColumn<QString>("message");
    QTest::addColumn<bool>("success");
    QTest::addColumn<QString>("sides");       // "own|other|" after
    // Choosing the account it is already on is not an error: the dialog closes without a message,
    // but Success is false because nothing moved.
    QTest::newRow("same account") << true << "Savings: Everyday" << "ok" << false << "" << false << "E|B|";
    QTest::newRow("own side onto its to account")
        << true << "Checking: Bills" << "ok" << false
        << "The from account and the to account of a transfer cannot be the same. Please choose another "
           "account."
        << false << "E|B|";
    QTest::newRow("own side to a third") << true << "Credit Card: Visa" << "ok" << false << "" << true << "V|B|";
    QTest::newRow("by enter") << true << "Credit Card: Visa" << "enter" << false << "" << true << "V|B|";
    QTest::newRow("by double-click") << true << "Credit Card: Visa" << "double-click" << false << "" << true << "V|B|";
    // Moving the other side leaves the own side on Everyday and replaces Bills, so "E|B|" becomes
    // "E|M|".
    QTest::newRow("other side to a third") << false << "Liability: Mortgage" << "ok" << false << "" << true << "E|M|";
    QTest::newRow("other side, write fails")
        << false << "Credit Card: Visa" << "ok" << true
        << "Cannot move the to account of the transaction to the account \"Visa\". Please contact us." << false
        << "E|B|";
}

void tst_AccountsDialogs::moveToWrites()
{
    QFETCH(bool, ownSide);
    QFETCH(QString, choose);
    QFETCH(QString, how);
    QFETCH(bool, failWrite);
    QFETCH(QString, message);
    QFETCH(bool, success);
    QFETCH(QString, sides);
    MessageBoxScript boxes;
    bool stayedOpen = false;
    const DialogResult result = drive<frmMoveTo>(
        QStringLiteral("frmMoveTo"),
        {{QStringLiteral("TransactionRecordNumber"), m_transfer}, {QStringLiteral("MoveAccountNumber"), ownSide}},
        [&](frmMoveTo &d) {
            // Matches the whole entry, type included, since two accounts are named Visa.
            const QList<QListWidgetItem *> found = d.lstAccount->findItems(choose, Qt::MatchExactly);
            // Inside a lambda a failed QVERIFY leaves just the lambda. The test is marked as
            // failed, and drive goes on to reject the dialog.
            QVERIFY(!found.isEmpty());
            const QRect rect = d.lstAccount->visualItemRect(found.first());
            // The rectangle of an item is in viewport coordinates, so the click has to go to the
            // viewport and not to the list itself.
            QTest::mouseClick(d.lstAccount->viewport(), Qt::LeftButton, {}, rect.center());
            // Armed only now, so that the write to fail is the first one made by the move and not
            // one made while the dialog opened.
            if (failWrite)
                db::TestHooks::failWriteAt(1);
            if (how == QLatin1String("enter"))
                QTest::keyClick(d.lstAccount, Qt::Key_Return);
            else if (how == QLatin1String("double-click"))
                QTest::mouseDClick(d.lstAccount->viewport(), Qt::LeftButton, {}, rect.center());
            else
                QTest::mouseClick(d.cmdOK, Qt::LeftButton);
            // Taken right after the action, because drive closes a dialog that is still open as
            // soon as the driver returns.
            stayedOpen = d.isVisible();
        });
    // Switched off before the checks below, which can leave the function early.
    db::TestHooks::failWriteAt(0);
    QCOMPARE(boxes.lastText(), message);
    // A refusal and a failed write both leave the dialog open with the account chosen.
    QCOMPARE(stayedOpen, message.startsWith(QLatin1String("The from account")) || failWrite);
    QCOMPARE(result.value(QStringLiteral("Success")).toBool(), success);
    // An account outside this map reads as an empty string, so a move to an unexpected one can't
    // match the expected sides.
    const QMap<qint32, QString> letters{{m_accounts["Everyday"], "E"}, {m_accounts["Bills"], "B"},
                                        {m_accounts["Visa"], "V"}, {m_accounts["Mortgage"], "M"}};
    auto rs = gdbQdf->OpenRecordset(QStringLiteral("SELECT AccountNumber, ToOrFundAccountNumber, Total FROM "
                                                   "TransactionRecord WHERE TransactionRecordNumber = %1")
                                        .arg(m_transfer));
    QCOMPARE(letters.value(rs->Fields(0).toLong()) + QLatin1Char('|') + letters.value(rs->Fields(1).toLong())
                 + QLatin1Char('|'),
             sides);
    // A move changes an account number and must leave the amount of 40 as it was.
    QCOMPARE(rs->Fields(2).toCurrency(), Currency::fromDouble(40));
}

void tst_AccountsDialogs::chooseSpecificAccount_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QStringList>("listed");   // empty: closes at once
    QTest::addColumn<QString>("memo");
    // The lower-case name finds both accounts, so the match ignores case. The card comes first in
    // the list and is preselected, so its memo is shown and not "Jar" from the savings account.
    QTest::newRow("card and savings named Visa") << "visa" << int(qdfBATFund)
                                                 << QStringList{"Credit Card: Visa", "Savings: Visa"} << "Card memo";
    // The kind narrows the search: accounts named Visa exist, but none of them is an investment,
    // so there is nothing to choose from.
    QTest::newRow("no investment named Visa") << "Visa" << int(qdfBATInvestment) << QStringList() << "";
    QTest::newRow("quotes in the name") << "O'Neil \"Pension\"" << int(qdfBATInvestment)
                                        << QStringList{"Investment: O'Neil \"Pension\""} << "";
}

void tst_AccountsDialogs::chooseSpecificAccount()
{
    QFETCH(QString, name);
    QFETCH(int, kind);
    QFETCH(QStringList, listed);
    QFETCH(QString, memo);
    QStringList shownList;
    QString shownMemo;
    bool shown = false;
    const DialogResult result = drive<frmChooseSpecificAccount>(
        QStringLiteral("frmChooseSpecificAccount"),
        {{QStringLiteral("AccountName"), name}, {QStringLiteral("BasicAccountType"), kind}},
        [&](frmChooseSpecificAccount &d) {
            shownList = entries(d.lstChoice);
            shownMemo = d.lblComment->text();
            if (listed.size() == 2)
                savePicture(&d, d.size(), "accounts_dialog_choosespecific.png");
            QTest::mouseClick(d.cmdOK, Qt::LeftButton);
        },
        &shown);
    // Without a match the dialog closes at once and the driver doesn't run. The list and the memo
    // then keep their empty starting values, and the result must read as cancelled.
    QCOMPARE(shown, !listed.isEmpty());
    QCOMPARE(shownList, listed);
    QCOMPARE(shownMemo, memo);
    QCOMPARE(result.value(QStringLiteral("Cancel")).toBool(), listed.isEmpty());
    if (!listed.isEmpty()) {
        const QString first = listed.first();
        // OK is clicked without choosing, so the answer must be the first entry. In these rows
        // that is either the card or the pension account.
        const qint32 expected = first.startsWith(QLatin1String("Credit")) ? m_accounts["Visa"] : m_accounts["Pension"];
        QCOMPARE(result.value(QStringLiteral("AccountNumber")).toInt(), expected);
    }
}

// In the first column 1 is a mark for the Visa card, not an account number; otherAccount puts the
// real number in its place. The other two values are passed on as they are.
void tst_AccountsDialogs::otherAccount_data()
{
    QTest::addColumn<int>("defaultAccount");   // -1: none given, 999: gone
    QTest::addColumn<QString>("selected");
    QTest::addColumn<bool>("cancel");
    QTest::newRow("default selected") << 1 << "Credit Card: Visa" << false;
    // Checking sorts before the other types and Bills before Broker (Cash), so Bills is the entry
    // at the top.
    QTest::newRow("gone default takes the first") << 999 << "Checking: Bills" << false;
    QTest::newRow("no default takes the first") << -1 << "Checking: Bills" << false;
    QTest::newRow("cancel") << 1 << "Credit Card: Visa" << true;
}

void tst_AccountsDialogs::otherAccount()
{
    QFETCH(int, defaultAccount);
    QFETCH(QString, selected);
    QFETCH(bool, cancel);
    const qint32 number = defaultAccount == 1 ? m_accounts["Visa"] : defaultAccount;
    QString shownSelected;
    int count = 0;
    // This chooser is driven as a plain SelectDialog. Whether there is a default travels in its
    // own flag, so the -1 goes along with the flag set to false.
    const DialogResult result = drive<SelectDialog>(
        QStringLiteral("frmOtherAccount"),
        {{QStringLiteral("DefaultAccountNumber"), number}, {QStringLiteral("HasDefaultAccountNumber"), defaultAccount >= 0}},
        [&](SelectDialog &d) {
            count = d.lstChoice->count();
            shownSelected = d.lstChoice->currentItem()->text();
            if (defaultAccount == 1 && !cancel)
                savePicture(&d, d.size(), "accounts_dialog_otheraccount.png");
            QTest::mouseClick(cancel ? d.cmdCancel : d.cmdOK, Qt::LeftButton);
        });
    // All eight accounts of the book are offered, investments included, unlike in the lists by
    // kind.
    QCOMPARE(count, 8);
    QCOMPARE(shownSelected, selected);
    QCOMPARE(result.value(QStringLiteral("Cancel")).toBool(), cancel);
    if (!cancel) {
        const qint32 expected = selected.startsWith(QLatin1String("Credit")) ? m_accounts["Visa"] : m_accounts["Bills"];
        QCOMPARE(result.value(QStringLiteral("AccountNumber")).toInt(), expected);
    }
}

// The types on offer depend on what the account is tied to, since a change of type must not break
// the link between an investment and its cash account.
void tst_AccountsDialogs::modifyOffersTypesOfKind_data()
{
    QTest::addColumn<QString>("account");
    QTest::addColumn<QStringList>("types");
    QTest::addColumn<bool>("cashPart");
    QTest::addColumn<QStringList>("cashAccounts");
    QTest::addColumn<QString>("cashSelected");
    QTest::newRow("investment") << "Broker" << QStringList{"Investment"} << true
                                << QStringList{"Checking: Bills", "Checking: Broker (Cash)", "Savings: Everyday",
                                               "Savings: Visa"}
                                << "Checking: Broker (Cash)";
    // While Broker pays through this account it may only become one of three types. A plain
    // savings account, next row, has nine to choose from.
    QTest::newRow("cash account of an investment")
        << "Broker (Cash)" << QStringList{"Savings", "Checking", "Bank"} << false << QStringList() << "";
    QTest::newRow("plain savings") << "Everyday"
                                   << QStringList{"Savings", "Checking", "Bank", "Cash", "Credit Card", "Asset",
                                                  "Liability", "Creditor's Rights", "Other"}
                                   << false << QStringList() << "";
}

void tst_AccountsDialogs::modifyOffersTypesOfKind()
{
    QFETCH(QString, account);
    QFETCH(QStringList, types);
    QFETCH(bool, cashPart);
    QFETCH(QStringList, cashAccounts);
    QFETCH(QString, cashSelected);
    QStringList shownTypes, shownCash;
    QString shownSelected, selectedType;
    bool frameShown = false;
    int height = 0;
    int okTop = 0;
    drive<frmModifyAccount>(QStringLiteral("frmModifyAccount"),
                            {{QStringLiteral("AccountNumber"), m_accounts.value(account)}}, [&](frmModifyAccount &d) {
                                // Everything is copied out inside the driver, because the widgets
                                // belong to the dialog and can't be read after it has closed.
                                for (int i = 0; i < d.cboAccountType->count(); ++i)
                                    shownTypes << d.cboAccountType->itemText(i);
                                for (int i = 0; i < d.cboAssociatedAccount->count(); ++i)
                                    shownCash << d.cboAssociatedAccount->itemText(i);
                                shownSelected = d.cboAssociatedAccount->currentText();
                                selectedType = d.cboAccountType->currentText();
                                frameShown = d.fraAssociatedAccountInfo->isVisible();
                                height = d.height();
                                okTop = d.cmdOK->y();
                                savePicture(&d, d.size(),
                                            cashPart ? "accounts_dialog_modify_investment.png"
                                                     : "accounts_dialog_modify_fund.png");
                            });
    QCOMPARE(shownTypes, types);
    QCOMPARE(frameShown, cashPart);
    // For the accounts without a cash part the list must be empty, not merely hidden.
    QCOMPARE(shownCash, cashAccounts);
    QCOMPARE(shownSelected, cashSelected);
    QCOMPARE(selectedType, account == QLatin1String("Broker") ? QStringLiteral("Investment")
                           : account == QLatin1String("Everyday") ? QStringLiteral("Savings")
                                                                  : QStringLiteral("Checking"));
    // 2040 and 3720 twips; OK 225 below the type list (960 + 315 + 225) in the short window.
    QCOMPARE(height, cashPart ? 248 : 136);
    // At 15 twips to the pixel the window heights are 2040 / 15 = 136 and 3720 / 15 = 248. In the
    // short window OK sits at (960 + 315 + 225) / 15 = 100.
    QCOMPARE(okTop, cashPart ? 212 : 100);
}

// The outcome digits are Cancel, name modified, type modified and cash account modified, in that
// order: "0110" is an accepted change of name and type. In the row column, type 0 is savings, 1
// checking, 6 liability and 8 investment.
void tst_AccountsDialogs::modifyWrites_data()
{
    QTest::addColumn<QString>("account");
    QTest::addColumn<QString>("name");        // typed in the name box
    QTest::addColumn<QString>("type");        // chosen in the type list
    QTest::addColumn<int>("cash");            // investment only: -1 keep, 0 none, 1 Bills
    QTest::addColumn<bool>("failWrite");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("outcome");     // Cancel and the three flags, as 0/1
    QTest::addColumn<QString>("row");         // "name|type|cash account|" after
    QTest::newRow("nothing changed") << "Everyday" << "Everyday" << "Savings" << -1 << false << "" << "0000"
                                     << "Everyday|0|null|";
    QTest::newRow("rename trimmed") << "Everyday" << "  Daily " << "Savings" << -1 << false << "" << "0100"
                                    << "Daily|0|null|";
    QTest::newRow("to liability") << "Everyday" << "Everyday" << "Liability" << -1 << false << "" << "0010"
                                  << "Everyday|6|null|";
    // "visa" clashes with the savings account Visa although the case differs. The dialog stays
    // open after the refusal and drive then rejects it, which is why Cancel reads 1.
    QTest::newRow("name of another savings")
        << "Everyday" << "visa" << "Savings" << -1 << false
        << "Another savings account is already named \"visa\". Please choose another type or enter another name." << "1000"
        << "Everyday|0|null|";
    // The same name is accepted here because a name must be unique only within its type, and no
    // checking account is named Visa.
    QTest::newRow("same name under another type") << "Everyday" << "Visa" << "Checking" << -1 << false << ""
                                                  << "0110" << "Visa|1|null|";
    QTest::newRow("cash account removed") << "Broker" << "Broker" << "Investment" << 0 << false << "" << "0001"
                                          << "Broker|8|null|";
    QTest::newRow("cash account replaced") << "Broker" << "Broker" << "Investment" << 1 << false << "" << "0001"
                                           << "Broker|8|Bills|";
    QTest::newRow("same cash account") << "Broker" << "Broker" << "Investment" << -1 << false << "" << "0000"
                                       << "Broker|8|Broker (Cash)|";
    // The new name must not reach the file: the row still reads Everyday and no flag reports a
    // change.
    QTest::newRow("write fails") << "Everyday" << "Daily" << "Savings" << -1 << true
                                 << "Cannot modify the account. Please contact us." << "1000"
                                 << "Everyday|0|null|";
}

void tst_AccountsDialogs::modifyWrites()
{
    QFETCH(QString, account);
    QFETCH(QString, name);
    QFETCH(QString, type);
    QFETCH(int, cash);
    QFETCH(bool, failWrite);
    QFETCH(QString, message);
    QFETCH(QString, outcome);
    QFETCH(QString, row);
    const qint32 number = m_accounts.value(account);
    MessageBoxScript boxes;
    bool stayedOpen = false;
    const DialogResult result = drive<frmModifyAccount>(
        QStringLiteral("frmModifyAccount"), {{QStringLiteral("AccountNumber"), number}}, [&](frmModifyAccount &d) {
            typeInto(d.txtNewAccountName, name);
            // The list is set by the text of its entry, so the rows don't depend on the order of
            // the types, which differs from account to account.
            d.cboAccountType->setCurrentIndex(d.cboAccountType->findText(type));
            // A radio button takes clicks on its indicator and text only. The point near the left
            // edge hits it even if the widget is much wider than its text, where the centre could
            // miss.
            if (cash == 0)
                QTest::mouseClick(d.optHasnotAssociatedAccount, Qt::LeftButton, {}, QPoint(5, 5));
            else if (cash == 1)
                d.cboAssociatedAccount->setCurrentIndex(d.cboAssociatedAccount->findText(QStringLiteral("Checking: Bills")));
            // Armed after the typing and choosing, so that the failure falls on the write made by
            // OK.
            if (failWrite)
                db::TestHooks::failWriteAt(1);
            QTest::mouseClick(d.cmdOK, Qt::LeftButton);
            // Switched off before the dialog is closed, so that it can't hit a later write.
            db::TestHooks::failWriteAt(0);
            stayedOpen = d.isVisible();
        });
    QCOMPARE(boxes.lastText(), message);
    // A refusal and a failed write both leave the dialog open with what was typed.
    QCOMPARE(stayedOpen, message.startsWith(QLatin1String("Another")) || failWrite);
    // Turns one flag of the result into a digit. A flag absent from the result reads as 0, the
    // same as false.
    const auto bit = [&](const char *key) {
        return result.value(QLatin1String(key)).toBool() ? QLatin1Char('1') : QLatin1Char('0');
    };
    QCOMPARE(QString() + bit("Cancel") + bit("NameModified") + bit("TypeModified") + bit("AssociatedAccountInfoModified"),
             outcome);
    // The left joins keep the account's row when it has no cash account, and its name then reads
    // "null". Inner joins would return no row at all for a savings account.
    QCOMPARE(sqlText(QStringLiteral("SELECT a.AccountName, a.AccountType, c.AccountName FROM Account a LEFT JOIN "
                                    "AssociatedAccountInfo i ON i.AccountNumber = a.AccountNumber LEFT JOIN Account c "
                                    "ON c.AccountNumber = i.AssociatedAccountNumber WHERE a.AccountNumber = %1")
                         .arg(number)),
             row + QLatin1Char('\n'));
}

// The second column is just the opening sentence of the message; DiskFullCheck::message makes the
// full text to compare with. Here a full disk is the cause, unlike the plain failed writes in
// moveToWrites and modifyWrites, which end in "Please contact us."
void tst_AccountsDialogs::writesOnAFullDiskNameTheCauseAndKeepTheFile_data()
{
    QTest::addColumn<QString>("dialog");
    QTest::addColumn<QString>("first");
    QTest::newRow("balance adjustment") << "frmBalance" << "Cannot save the transaction.";
    QTest::newRow("move to") << "frmMoveTo" << "Cannot move the transaction to the account \"Visa\".";
    QTest::newRow("modify account") << "frmModifyAccount" << "Cannot modify the account.";
}

void tst_AccountsDialogs::writesOnAFullDiskNameTheCauseAndKeepTheFile()
{
    QFETCH(QString, dialog);
    QFETCH(QString, first);
    // Taken before the dialog opens and compared at the end, so anything left behind by a
    // half-done write shows up.
    const QStringList before = DiskFullCheck::fileContents();
    MessageBoxScript boxes;
    DialogResult result;
    // The dialog stays after the failure, with what was typed or chosen, to be tried again.
    bool kept = false;
    if (dialog == QLatin1String("frmBalance")) {
        result = drive<frmBalance>(dialog, {{QStringLiteral("AccountNumber"), m_accounts.value("Everyday")}},
                                   [&kept](frmBalance &d) {
                                       typeInto(d.txtActualBalance, QStringLiteral("1,200"));
                                       {
                                           // Lives in a block of its own, so the disk is full for
                                           // the click on OK and not while the dialog is inspected
                                           // or closed.
                                           DiskFullCheck::FullDisk full;
                                           QTest::mouseClick(d.cmdOK, Qt::LeftButton);
                                       }
                                       // Looks at the start of the text because the box may have
                                       // been formatted to "1,200.00" when the focus left it.
                                       kept = d.isVisible() && d.txtActualBalance->text().startsWith("1,200");
                                   });
        QCOMPARE(result.value(QStringLiteral("Balanced")).toBool(), false);
    } else if (dialog == QLatin1String("frmMoveTo")) {
        result = drive<frmMoveTo>(
            dialog, {{QStringLiteral("TransactionRecordNumber"), m_transfer}, {QStringLiteral("MoveAccountNumber"), true}},
            [&kept](frmMoveTo &d) {
                const QList<QListWidgetItem *> found =
                    d.lstAccount->findItems(QStringLiteral("Credit Card: Visa"), Qt::MatchExactly);
                QVERIFY(!found.isEmpty());
                QTest::mouseClick(d.lstAccount->viewport(), Qt::LeftButton, {},
                                  d.lstAccount->visualItemRect(found.first()).center());
                {
                    DiskFullCheck::FullDisk full;
                    QTest::mouseClick(d.cmdOK, Qt::LeftButton);
                }
                // Comparing the item itself and not its text also shows that the list wasn't
                // refilled after the failure.
                kept = d.isVisible() && d.lstAccount->currentItem() == found.first();
            });
        QCOMPARE(result.value(QStringLiteral("Success")).toBool(), false);
    } else {
        result = drive<frmModifyAccount>(dialog, {{QStringLiteral("AccountNumber"), m_accounts.value("Everyday")}},
                                         [&kept](frmModifyAccount &d) {
                                             typeInto(d.txtNewAccountName, QStringLiteral("Daily"));
                                             {
                                                 DiskFullCheck::FullDisk full;
                                                 QTest::mouseClick(d.cmdOK, Qt::LeftButton);
                                             }
                                             kept = d.isVisible() && d.txtNewAccountName->text() == "Daily";
                                         });
        // The dialog was still open when the driver returned, so drive rejected it and the result
        // is that of a cancelled dialog. A failed change must not be reported as accepted.
        QCOMPARE(result.value(QStringLiteral("Cancel")).toBool(), true);
    }
    QVERIFY(kept);
    // One failure gives one message: a second box, say from a layer below the dialog, would fail
    // here.
    QCOMPARE(boxes.asked().size(), 1);
    QCOMPARE(boxes.lastText(), DiskFullCheck::message(first));
    QCOMPARE(boxes.asked().first().icon, Msg::Critical);
    QCOMPARE(DiskFullCheck::fileContents(), before);
}

// Supplies a main function that creates the QApplication the widgets need. The moc output is
// included below because the Q_OBJECT class is declared in a source file and not in a header.
QTEST_MAIN(tst_AccountsDialogs)
#include "tst_accounts_dialogs.moc"
