// The wizard's checks and the accounts it creates, driven offscreen through its window: the name
// check (empty, in use in any letter case, the cash account's name), the opening amount under
// English and German number settings, every account type with its stored balance, investment
// accounts with and without a cash account, what GetResult reports, and failures of the file
// (a failed write, a full account table) that must leave it as it was.
#include "nawizardtestsupport.h"

#include "db/diskfull.h"
#include "ui/modaldialogs.h"

#include <QLocale>

namespace {

// The message texts here are compared whole with what the wizard asks, so a change of its wording
// has to be made here as well.
const QString kTooMany = QStringLiteral(
    "You have created as many accounts as a file can hold. To create this account, first delete some other "
    "accounts.");

QString cannotCreate(const QString &name)
{
    return QStringLiteral("Cannot create the account \"%1\". Please contact us.").arg(name);
}

// The type comes in lower case, as it stands within the sentence: "savings", not the list's
// "Savings". Both texts go in by one arg call, so a %1 or %2 inside a name would stay as it is.
QString nameTaken(const QString &type, const QString &name)
{
    return QStringLiteral("Another %1 account is already named \"%2\". Please choose another type or enter another "
                          "name.")
        .arg(type, name);
}

// The numbers belong together: " (Cash)" has 7 characters, and 25 + 7 = 32.
QString cashNameTooLong(const QString &cashName)
{
    return QStringLiteral("The associated cash account would be named \"%1\", which is longer than 32 characters. "
                          "Please enter a name of at most 25 characters, or create the account without an "
                          "associated cash account.")
        .arg(cashName);
}

const QString kInvalidAmount = QStringLiteral("Please enter a valid amount.");

// "Savings:Broker" → an account of that type; type names as the wizard lists them.
qint32 typeNumber(const QString &typeName)
{
    // The place in the list is the number stored as AccountType, so the order must hold:
    // Investment gives 8, the first field of "8|Broker|0.00|0.00". A name that is not listed gives
    // -1.
    static const QStringList names = {"Savings", "Checking", "Bank", "Cash", "Credit Card",
                                      "Asset", "Liability", "Creditor's Rights", "Investment", "Other"};
    return qint32(names.indexOf(typeName));
}

void addAccounts(WizardDataFile &file, const QStringList &accounts)
{
    for (const QString &account : accounts) {
        const qsizetype colon = account.indexOf(QLatin1Char(':'));
        file.addAccount(typeNumber(account.left(colon)), account.mid(colon + 1));
    }
}

// Through step 1 with a name of the user's (the proposal when name is null).
void nameAccount(frmNAWizard &w, const QString &type, const QString &name = QString())
{
    chooseType(w, type);
    next(w);
    // A failed check returns from this function alone, not from its caller, so finishFundAccount
    // and finishInvestmentAccount check the step again before they go on.
    QCOMPARE(w.Step(), 1);
    // Null and empty differ here: QString() keeps the proposed name, while "" clears the box.
    // typeText types into whatever has the focus, so this needs the wizard to put it in the name
    // box on entering step 1.
    if (!name.isNull())
        typeText(name);
    // The step reached is left to the caller: still 1 after a refusal, 2 for an investment
    // account, 3 for the other types.
    next(w);
}

// A whole run for a fund account: type, name, amount, Finish.
void finishFundAccount(frmNAWizard &w, const QString &type, const QString &name, const QString &amount)
{
    nameAccount(w, type, name);
    QCOMPARE(w.Step(), 3);
    typeText(amount);
    next(w);
}

// A whole run for an investment account with a cash account of cashType ("" for none).
void finishInvestmentAccount(frmNAWizard &w, const QString &name, const QString &cashType, const QString &amount)
{
    nameAccount(w, QStringLiteral("Investment"), name);
    QCOMPARE(w.Step(), 2);
    // Without a cash account step 2 is the last one and amount goes unused, so the click below the
    // branches is the Finish. With one, step 3 asks for the amount, which opens the cash account;
    // the investment account itself starts at 0.00.
    if (cashType.isEmpty()) {
        click(w.optHasnotAssociatedAccount);
        QVERIFY(w.LastStep());
    } else {
        // Nothing clicks "yes" on this path, so it relies on that answer being set when step 2
        // opens.
        chooseCashType(w, cashType);
        next(w);
        QCOMPARE(w.Step(), 3);
        typeText(amount);
    }
    next(w);
}

// Switches the default locale for one scope. The old one is saved in the initializer, before the
// body replaces it, and the destructor puts it back even when a failed check returns early, so the
// tests after it run under en_US again.
class LocaleScope {
public:
    explicit LocaleScope(const QString &name) : m_previous(QLocale()) { QLocale::setDefault(QLocale(name)); }
    ~LocaleScope() { QLocale::setDefault(m_previous); }

private:
    QLocale m_previous;
};

}  // namespace

// The usual test makes a fresh data file and a script that answers the message boxes, runs the
// wizard with a driver, then checks the asked texts, GetResult and the rows in the file. QTest
// calls the private slots in the order they are declared and feeds a test from the slot of the
// same name with _data. A check that fails directly in a driver ends the driver alone: driveWizard
// then cancels the window, and the checks behind the run still take place.
class NAWizardCreateTest : public QObject {
    Q_OBJECT

private slots:
    // Fixes the number format, since the tests without a LocaleScope type and compare texts such
    // as "250.00" whatever machine they run on.
    void initTestCase() { QLocale::setDefault(QLocale(QStringLiteral("en_US"))); }

    // First, while no wizard has run in this process.
    void reportsNothingBeforeTheFirstRun()
    {
        // GetResult's values are shared by the clsNAWizard objects and a cancelled run keeps the
        // number, so after another test account could no longer be expected to be 0.
        const WizardResult r = wizardResult();
        QCOMPARE(r.hasAccount, false);
        QCOMPARE(r.account, 0);
        QCOMPARE(r.hasCashAccount, false);
        QCOMPARE(r.cashAccount, 0);
    }

    void createsEachFundAccountTypeWithItsSignedOpeningBalance_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("stored");
        for (const char *type : {"Savings", "Checking", "Bank", "Cash", "Asset", "Creditor's Rights", "Other"})
            QTest::newRow(type) << QString::fromLatin1(type) << QStringLiteral("500.00");
        // What is owed is kept negative.
        QTest::newRow("Credit Card") << QStringLiteral("Credit Card") << QStringLiteral("-500.00");
        QTest::newRow("Liability") << QStringLiteral("Liability") << QStringLiteral("-500.00");
    }

    void createsEachFundAccountTypeWithItsSignedOpeningBalance()
    {
        QFETCH(QString, type);
        QFETCH(QString, stored);
        WizardDataFile file;
        MessageBoxScript script;
        runWizard(file.db.get(), [&](frmNAWizard &w) { finishFundAccount(w, type, QString(), QStringLiteral("500")); });
        QCOMPARE(askedTexts(script), QStringList());
        const WizardResult r = wizardResult();
        QCOMPARE(r.hasAccount, true);
        QCOMPARE(r.hasCashAccount, false);
        // The first arg fills %1, the second %2 and both %3, for the opening balance and the
        // balance: a credit card gives "4|Credit Card1|-500.00|-500.00". The name is the wizard's
        // proposal, which in an empty file is the type and 1.
        QCOMPARE(file.accountRow(r.account),
                 QStringLiteral("%1|%2|%3|%3").arg(typeNumber(type)).arg(type + QStringLiteral("1"), stored));
        QCOMPARE(file.accountCount(), 1);
        QCOMPARE(file.linkCount(), 0);
    }

    void readsAndShowsTheAmountByTheRegionalSettings_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("stored");
        QTest::newRow("en grouping added") << "en_US" << "Checking" << "1234.5" << "1,234.50" << "1234.50";
        QTest::newRow("en grouped") << "en_US" << "Checking" << "1,234,567.8" << "1,234,567.80" << "1234567.80";
        QTest::newRow("en empty") << "en_US" << "Checking" << "" << "0.00" << "0.00";
        QTest::newRow("en negative") << "en_US" << "Checking" << "-20" << "-20.00" << "-20.00";
        // Together with the next row this pins the rounding: half to even would turn 12.345 into
        // 12.34, but 12.355 into 12.36 as well.
        QTest::newRow("en third decimal, half away from zero") << "en_US" << "Checking" << "12.345" << "12.35" << "12.35";
        QTest::newRow("en third decimal up") << "en_US" << "Checking" << "12.355" << "12.36" << "12.36";
        QTest::newRow("en blanks around") << "en_US" << "Checking" << "  7 " << "7.00" << "7.00";
        QTest::newRow("de decimal comma") << "de_DE" << "Checking" << "1234,5" << "1.234,50" << "1234.50";
        QTest::newRow("de grouped") << "de_DE" << "Checking" << "1.234,5" << "1.234,50" << "1234.50";
        QTest::newRow("de empty") << "de_DE" << "Checking" << "" << "0,00" << "0.00";
        QTest::newRow("de credit card") << "de_DE" << "Credit Card" << "500" << "500,00" << "-500.00";
        // The sign is turned for what is owed, so a debt of -0,5 is stored as 0.50.
        QTest::newRow("de negative liability") << "de_DE" << "Liability" << "-0,5" << "-0,50" << "0.50";
    }

    void readsAndShowsTheAmountByTheRegionalSettings()
    {
        QFETCH(QString, locale);
        QFETCH(QString, type);
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        QFETCH(QString, stored);
        // Has to stand before the run: the wizard's window and the expected zero below are both
        // made under this locale.
        const LocaleScope regional(locale);
        WizardDataFile file;
        MessageBoxScript script;
        QString shownOnLeaving;
        runWizard(file.db.get(), [&](frmNAWizard &w) {
            nameAccount(w, type);
            QCOMPARE(w.txtOpeningBalance->text(), NAWizardAmount::format(Currency()));
            typeText(typed);
            pressKey(Qt::Key_Tab);   // leaves the box
            QVERIFY(QApplication::focusWidget() != w.txtOpeningBalance);
            // Carried out of the driver and compared after the run, so that a wrong text does not
            // stop the driver before Finish.
            shownOnLeaving = w.txtOpeningBalance->text();
            QCOMPARE(w.txtOpeningBalance->selectedText(), shownOnLeaving);
            next(w);
        });
        QCOMPARE(askedTexts(script), QStringList());
        QCOMPARE(shownOnLeaving, shown);
        const WizardResult r = wizardResult();
        QVERIFY(r.hasAccount);
        // Fields 2 to 3, counted from 0, of "1|Checking1|1234.50|1234.50" are the opening balance
        // and the balance.
        QCOMPARE(file.accountRow(r.account).section(QLatin1Char('|'), 2, 3), stored + QLatin1Char('|') + stored);
    }

    void refusesTextThatIsNoAmount_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("typed");
        QTest::newRow("letters") << "en_US" << "abc";
        QTest::newRow("groups not of three") << "en_US" << "12,34";
        QTest::newRow("two decimal points") << "en_US" << "1.2.3";
        QTest::newRow("English point under German settings") << "de_DE" << "1234.5";
        QTest::newRow("beyond the currency range") << "en_US" << "1000000000000000";
        QTest::newRow("sign alone") << "en_US" << "-";
    }

    void refusesTextThatIsNoAmount()
    {
        QFETCH(QString, locale);
        QFETCH(QString, typed);
        const LocaleScope regional(locale);
        WizardDataFile file;
        MessageBoxScript script;
        script.answer(Msg::Ok).answer(Msg::Ok);
        runWizard(file.db.get(), [&](frmNAWizard &w) {
            nameAccount(w, QStringLiteral("Savings"));
            typeText(typed);
            pressKey(Qt::Key_Tab);
            // Left as typed, without a word, until the user moves on.
            QCOMPARE(w.txtOpeningBalance->text(), typed);
            QCOMPARE(script.asked().size(), 0);
            // Back is held like Next: an unreadable amount keeps the user on step 3 either way,
            // with the text selected so that typing replaces it.
            for (QPushButton *button : {w.cmdNextOrFinish, w.cmdBack}) {
                click(button);
                QCOMPARE(w.Step(), 3);
                QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(w.txtOpeningBalance));
                QCOMPARE(w.txtOpeningBalance->selectedText(), typed);
            }
        });
        // The extra parentheses keep the comma between the two texts from splitting the macro's
        // arguments.
        QCOMPARE(askedTexts(script), (QStringList{kInvalidAmount, kInvalidAmount}));
        QCOMPARE(script.asked().first().icon, Msg::Exclamation);
        // The driver ends with the window still on step 3, so driveWizard cancelled it and nothing
        // was written.
        QCOMPARE(file.accountCount(), 0);
        QCOMPARE(wizardResult().hasAccount, false);
    }

    void refusesAnEmptyName_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::newRow("empty") << "";
        QTest::newRow("blanks") << "    ";
    }

    void refusesAnEmptyName()
    {
        QFETCH(QString, typed);
        WizardDataFile file;
        MessageBoxScript script;
        script.answer(Msg::Ok);
        runWizard(file.db.get(), [&](frmNAWizard &w) {
            // No type is chosen first, so this relies on one being selected when the wizard opens.
            next(w);
            typeText(typed);
            // Return in the box acts as Next. The name is trimmed for the check, so four blanks
            // count as empty and the box ends up empty too.
            pressKey(Qt::Key_Return);
            QCOMPARE(w.Step(), 1);
            QCOMPARE(w.txtAccountName->text(), QString());
            QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(w.txtAccountName));
        });
        QCOMPARE(askedTexts(script), QStringList{QStringLiteral("Account name cannot be empty.")});
        QCOMPARE(file.accountCount(), 0);
    }

    void refusesANameInUseAsTheFileComparesNames_data()
    {
        QTest::addColumn<QStringList>("existing");
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("refusal");
        QTest::newRow("same name") << QStringList{"Savings:Broker"} << "Savings" << "Broker"
                                   << nameTaken("savings", "Broker");
        // The message repeats the name as typed, not as the file spells it.
        QTest::newRow("other letter case") << QStringList{"Savings:Broker"} << "Savings" << "bROKER"
                                           << nameTaken("savings", "bROKER");
        QTest::newRow("accented, other letter case") << QStringList{"Savings:Ärger"} << "Savings" << "äRGER"
                                                     << nameTaken("savings", "äRGER");
        QTest::newRow("trimmed before the check") << QStringList{"Savings:Broker"} << "Savings" << "  Broker "
                                                  << nameTaken("savings", "Broker");
        // At step 1 the type of the cash account is not chosen yet, still a name held by a
        // checking account is refused.
        QTest::newRow("cash account name") << QStringList{"Checking:Broker (Cash)"} << "Investment" << "Broker"
                                           << nameTaken("checking", "Broker (Cash)");
        // The bank account is added first, yet the message names savings, which comes earlier in
        // the list of types.
        QTest::newRow("cash account types in list order")
            << QStringList{"Bank:Broker (Cash)", "Savings:broker (cash)"} << "Investment" << "Broker"
            << nameTaken("savings", "Broker (Cash)");
        QTest::newRow("another type may bear it") << QStringList{"Savings:Broker"} << "Checking" << "broker"
                                                  << QString();
        // Ignoring letter case must not mean ignoring accents: Ärger and äRGER are one name, Ärger
        // and Arger are two.
        QTest::newRow("accented name differing in more than case") << QStringList{"Savings:Ärger"} << "Savings"
                                                                    << "Arger" << QString();
    }

    void refusesANameInUseAsTheFileComparesNames()
    {
        QFETCH(QStringList, existing);
        QFETCH(QString, type);
        QFETCH(QString, typed);
        QFETCH(QString, refusal);
        WizardDataFile file;
        addAccounts(file, existing);
        const qint32 before = file.accountCount();
        MessageBoxScript script;
        script.answer(Msg::Ok);
        runWizard(file.db.get(), [&](frmNAWizard &w) {
            nameAccount(w, type, typed);
            if (!refusal.isEmpty()) {
                QCOMPARE(w.Step(), 1);
                QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(w.txtAccountName));
                QCOMPARE(w.txtAccountName->selectedText(), w.txtAccountName->text());
                return;
            }
            while (!w.LastStep())
                next(w);
            next(w);
        });
        if (refusal.isEmpty()) {
            QCOMPARE(askedTexts(script), QStringList());
            QCOMPARE(file.accountRow(wizardResult().account).section(QLatin1Char('|'), 0, 1),
                     QStringLiteral("%1|%2").arg(typeNumber(type)).arg(typed));
        } else {
            QCOMPARE(askedTexts(script), QStringList{refusal});
            QCOMPARE(file.accountCount(), before);
        }
    }

    void investmentAccountWithACashAccountCreatesBothAndLinksThem_data()
    {
        QTest::addColumn<QString>("cashType");
        QTest::newRow("Savings") << "Savings";
        QTest::newRow("Checking") << "Checking";
        QTest::newRow("Bank") << "Bank";
    }

    void investmentAccountWithACashAccountCreatesBothAndLinksThem()
    {
        QFETCH(QString, cashType);
        WizardDataFile file;
        MessageBoxScript script;
        runWizard(file.db.get(),
                  [&](frmNAWizard &w) { finishInvestmentAccount(w, QStringLiteral("Broker"), cashType, "250"); });
        QCOMPARE(askedTexts(script), QStringList());
        const WizardResult r = wizardResult();
        QVERIFY(r.hasAccount);
        QVERIFY(r.hasCashAccount);
        QVERIFY(r.account != r.cashAccount);
        QCOMPARE(file.accountRow(r.account), QStringLiteral("8|Broker|0.00|0.00"));
        // The typed 250 belongs to the cash account, while the investment account above stays at
        // 0.00. For Bank the row is "2|Broker (Cash)|250.00|250.00".
        QCOMPARE(file.accountRow(r.cashAccount),
                 QStringLiteral("%1|Broker (Cash)|250.00|250.00").arg(typeNumber(cashType)));
        QCOMPARE(file.linkedCashAccount(r.account), r.cashAccount);
        QCOMPARE(file.accountCount(), 2);
    }

    void investmentAccountWithoutACashAccountCreatesItAlone()
    {
        WizardDataFile file;
        runWizard(file.db.get(), [&](frmNAWizard &w) { finishInvestmentAccount(w, "Broker", QString(), QString()); });
        const WizardResult r = wizardResult();
        QVERIFY(r.hasAccount);
        QCOMPARE(r.hasCashAccount, false);
        QCOMPARE(file.accountRow(r.account), QStringLiteral("8|Broker|0.00|0.00"));
        QCOMPARE(file.accountCount(), 1);
        QCOMPARE(file.linkCount(), 0);
    }

    // The cash account is named after the investment account; a name that leaves no room for
    // " (Cash)" is refused while a cash account is wanted, so that Finish never makes half.
    void refusesAnInvestmentNameWithoutRoomForItsCashAccountName()
    {
        // 25 + 7 = 32 characters just fit and 26 + 7 = 33 do not, so the pair marks the limit on
        // both sides.
        const QString longest = QString(25, QLatin1Char('b'));
        const QString tooLong = QString(26, QLatin1Char('b'));
        WizardDataFile file;
        MessageBoxScript script;
        script.answer(Msg::Ok);
        runWizard(file.db.get(), [&](frmNAWizard &w) {
            nameAccount(w, QStringLiteral("Investment"), tooLong);
            QCOMPARE(w.Step(), 1);
            QCOMPARE(w.txtAccountName->selectedText(), tooLong);
            typeText(longest);
            next(w);
            QCOMPARE(w.Step(), 2);
            // The cash type is left as proposed, Savings, which is why the cash account's row
            // below begins with 0.
            next(w);
            typeText(QStringLiteral("1"));
            next(w);
        });
        QCOMPARE(askedTexts(script), QStringList{cashNameTooLong(tooLong + QStringLiteral(" (Cash)"))});
        const WizardResult r = wizardResult();
        QCOMPARE(file.accountRow(r.account), QStringLiteral("8|%1|0.00|0.00").arg(longest));
        QCOMPARE(file.accountRow(r.cashAccount), QStringLiteral("0|%1 (Cash)|1.00|1.00").arg(longest));
    }

    void acceptsALongInvestmentNameWithoutACashAccount()
    {
        // As long as a name may be; with " (Cash)" it would have 39 characters.
        const QString tooLong = QString(32, QLatin1Char('b'));
        WizardDataFile file;
        MessageBoxScript script;
        script.answer(Msg::Ok);
        runWizard(file.db.get(), [&](frmNAWizard &w) {
            // "No" first, then the long name.
            nameAccount(w, QStringLiteral("Investment"));
            // The answer lasts while the user goes back, and the check at step 1 depends on it:
            // with "yes" these 32 characters would be refused there, as 26 are in the test above.
            click(w.optHasnotAssociatedAccount);
            back(w);
            typeText(tooLong);
            next(w);
            QCOMPARE(w.Step(), 2);
            // Changing the answer to "Yes" now is refused on leaving the step.
            click(w.optHasAssociatedAccount);
            next(w);
            QCOMPARE(w.Step(), 2);
            click(w.optHasnotAssociatedAccount);
            next(w);
        });
        QCOMPARE(askedTexts(script), QStringList{cashNameTooLong(tooLong + QStringLiteral(" (Cash)"))});
        const WizardResult r = wizardResult();
        QVERIFY(r.hasAccount);
        QCOMPARE(r.hasCashAccount, false);
        QCOMPARE(file.accountRow(r.account), QStringLiteral("8|%1|0.00|0.00").arg(tooLong));
        QCOMPARE(file.accountCount(), 1);
    }

    // Each write of the Finish, failed in turn: the account, its cash account and their link are
    // one unit, so nothing is created, and the failure is not mistaken for a full table.
    void aFailedWriteCreatesNothingAndSaysWhichAccountFailed()
    {
        // Counts up the write that fails, with a fresh file in each pass, until a pass in which no
        // write fails. The bound of 20 keeps the loop finite.
        int failAt = 1;
        for (; failAt <= 20; ++failAt) {
            WizardDataFile file;
            MessageBoxScript script;
            script.answer(Msg::Ok);
            runWizard(file.db.get(), [&](frmNAWizard &w) {
                nameAccount(w, QStringLiteral("Investment"), QStringLiteral("Broker"));
                next(w);
                typeText(QStringLiteral("250"));
                // Set right before Finish, so that the count starts with its writes and not with
                // those that made the file, and taken back right after it, so that later work on a
                // file does not fail.
                db::TestHooks::failWriteAt(failAt);
                next(w);
                db::TestHooks::failWriteAt(0);
            });
            if (script.asked().isEmpty()) {
                QCOMPARE(file.accountCount(), 2);   // past the last write: the whole unit went in
                break;
            }
            // The first write is the investment account's row, the second its cash account's,
            // the others link the two.
            const QString failed = failAt == 2 ? QStringLiteral("Broker (Cash)") : QStringLiteral("Broker");
            QCOMPARE(askedTexts(script), QStringList{cannotCreate(failed)});
            QCOMPARE(script.asked().first().icon, Msg::Critical);
            // With failAt 2 the investment account's row had already been written, so 0 here shows
            // that it was undone.
            QCOMPARE(file.accountCount(), 0);
            QCOMPARE(file.linkCount(), 0);
            const WizardResult r = wizardResult();
            QCOMPARE(r.hasAccount, false);
            QCOMPARE(r.hasCashAccount, false);
        }
        // The break comes at the first failAt that no write reached, one more than the number of
        // writes: two rows and a link make at least 4.
        QVERIFY2(failAt > 3, "the unit writes the two rows and the link");
    }

    // A full disk at the Finish: nothing is created, the message names the cause in place of the
    // advice to contact us, and the wizard stays on its last step with what was typed.
    void aFullDiskCreatesNothingAndNamesTheCause()
    {
        WizardDataFile file;
        MessageBoxScript script;
        script.answer(Msg::Ok);
        runWizard(file.db.get(), [&](frmNAWizard &w) {
            nameAccount(w, QStringLiteral("Investment"), QStringLiteral("Broker"));
            next(w);
            typeText(QStringLiteral("250"));
            // Set after the typing and cleared after the click, so that the Finish alone meets the
            // full disk.
            db::TestHooks::fillDiskAt(1);
            next(w);
            db::TestHooks::fillDiskAt(0);
            // The window stays open here, unlike after a full account table, so the user can try
            // again with the same entries.
            QVERIFY(w.isVisible());
            QVERIFY(w.LastStep());
            QCOMPARE(w.txtAccountName->text(), QStringLiteral("Broker"));
            QCOMPARE(w.txtOpeningBalance->text(), QStringLiteral("250.00"));
        });
        QCOMPARE(askedTexts(script), QStringList{QStringLiteral("Cannot create the account \"Broker\".\r\n\r\n"
                                                                "The possible reasons are:\r\nInsufficient disk space.")});
        QCOMPARE(script.asked().first().icon, Msg::Critical);
        QCOMPARE(file.accountCount(), 0);
        QCOMPARE(file.linkCount(), 0);
        QCOMPARE(wizardResult().hasAccount, false);
    }

    void aFullAccountTableSaysThereAreTooManyAccounts_data()
    {
        QTest::addColumn<bool>("oneNumberFree");
        QTest::addColumn<bool>("investmentWithCash");
        QTest::addColumn<QString>("message");
        // The accounts the run adds. With one number free and two accounts wanted it is 0, not 1,
        // since the pair goes in as a whole or not at all.
        QTest::addColumn<int>("created");
        QTest::newRow("no number free") << false << false << kTooMany << 0;
        QTest::newRow("no number free for an investment account") << false << true << kTooMany << 0;
        QTest::newRow("one number free") << true << false << QString() << 1;
        QTest::newRow("one number free, two accounts wanted") << true << true << kTooMany << 0;
    }

    void aFullAccountTableSaysThereAreTooManyAccounts()
    {
        QFETCH(bool, oneNumberFree);
        QFETCH(bool, investmentWithCash);
        QFETCH(QString, message);
        QFETCH(int, created);
        WizardDataFile file;
        // The numbers fill the 16-bit range: -32768 to -1 and 0 to 32767 make 65536 rows, and
        // starting the second range at 1 leaves number 0 as the free one. All are of type Other,
        // so no name stands in the way of the new Savings or Investment account.
        file.addAccountRange(-32768, -1, qdfATOther, QStringLiteral("Full"));
        file.addAccountRange(oneNumberFree ? 1 : 0, 32767, qdfATOther, QStringLiteral("Full"));
        const qint32 before = file.accountCount();
        MessageBoxScript script;
        script.answer(Msg::Ok);
        runWizard(file.db.get(), [&](frmNAWizard &w) {
            if (investmentWithCash)
                finishInvestmentAccount(w, QStringLiteral("Broker"), QStringLiteral("Savings"), QStringLiteral("5"));
            else
                finishFundAccount(w, QStringLiteral("Savings"), QString(), QStringLiteral("5"));
            QVERIFY(!w.isVisible());
        });
        QCOMPARE(askedTexts(script), message.isEmpty() ? QStringList() : QStringList{message});
        QCOMPARE(file.accountCount(), before + created);
        QCOMPARE(file.linkCount(), 0);
        QCOMPARE(wizardResult().hasAccount, created > 0);
        QCOMPARE(wizardResult().hasCashAccount, false);
    }

    void getResultReportsTheLastRunWhicheverObjectAsks()
    {
        WizardDataFile file;
        clsNAWizard first;
        // The wizard runs through first alone; second is there to ask for results it had no part
        // in.
        clsNAWizard second;
        runWizard(file.db.get(), [&](frmNAWizard &w) { finishFundAccount(w, "Savings", QString(), "1"); }, {},
                  &first);
        const WizardResult created = wizardResult(second);
        QVERIFY(created.hasAccount);
        QCOMPARE(file.accountRow(created.account), QStringLiteral("0|Savings1|1.00|1.00"));

        // The same object again: a fresh window with a fresh proposal; a cancel clears the flag
        // and keeps the number.
        QString proposal;
        runWizard(
            file.db.get(),
            [&](frmNAWizard &w) {
                QCOMPARE(w.Step(), 0);
                // The proposal is already in the box at step 0, and it is Savings2 because the run
                // before took Savings1.
                proposal = w.txtAccountName->text();
                click(w.cmdCancel);
            },
            {}, &first);
        QCOMPARE(proposal, QStringLiteral("Savings2"));
        const WizardResult cancelled = wizardResult(second);
        QCOMPARE(cancelled.hasAccount, false);
        QCOMPARE(cancelled.account, created.account);
    }

    void theProgramOpensTheWizardThroughTheDialogSeam()
    {
        WizardDataFile file;
        const QString name = QString::fromLatin1(kNAWizardDialogName);
        // A script registered first stays in place.
        {
            // Lives for this block; when it ends the name is free again, so the second call of
            // RegisterNAWizardDialog puts in the real wizard.
            ScopedDialog scripted(name, [](const QVariantMap &, QWidget *) {
                return QVariantMap{{QStringLiteral("HasAccountNumber"), false}};
            });
            RegisterNAWizardDialog();
            QCOMPARE(ModalDialogs::show(name).value(QStringLiteral("HasAccountNumber")).toBool(), false);
        }
        RegisterNAWizardDialog();
        DialogResult result;
        driveWizard(
            [&](frmNAWizard &w) {
                QCOMPARE(offeredTypes(w), QStringList{QStringLiteral("Investment")});
                QCOMPARE(w.txtAccountName->text(), QStringLiteral("Broker"));
                // A null name keeps the default name passed in, so the account is called Broker.
                finishInvestmentAccount(w, QString(), QStringLiteral("Bank"), QStringLiteral("3"));
            },
            [&] {
                // The database travels in the map as a plain void pointer, with no ownership
                // passed, so file has to outlive the call.
                result = ModalDialogs::show(
                    name, {{QStringLiteral("QdfDb"), QVariant::fromValue<void *>(file.db.get())},
                           {QStringLiteral("HelpFile"), QStringLiteral("help")},
                           {QStringLiteral("Context"), 101},
                           {QStringLiteral("BasicAccountType"), int(qdfBATInvestment)},
                           {QStringLiteral("DefaultAccountName"), QStringLiteral("Broker")}});
            });
        // A registration outlasts the test, so it is taken back here, before the checks that may
        // leave the function early.
        ModalDialogs::registerDialog(name, {});
        QVERIFY(result.shown);
        QCOMPARE(result.value(QStringLiteral("HasAccountNumber")).toBool(), true);
        QCOMPARE(result.value(QStringLiteral("HasAssociatedAccountNumber")).toBool(), true);
        const qint32 account = result.value(QStringLiteral("AccountNumber")).toInt();
        const qint32 cashAccount = result.value(QStringLiteral("AssociatedAccountNumber")).toInt();
        QCOMPARE(file.accountRow(account), QStringLiteral("8|Broker|0.00|0.00"));
        QCOMPARE(file.accountRow(cashAccount), QStringLiteral("2|Broker (Cash)|3.00|3.00"));
        QCOMPARE(file.linkedCashAccount(account), cashAccount);
    }
};

// Makes a main with a QApplication, which widgets need. The moc file is included below because the
// class with Q_OBJECT is defined in this .cpp file.
QTEST_MAIN(NAWizardCreateTest)
#include "tst_nawizard_create.moc"
