// The account and investment validators on real pick lists filled from a data file: namesakes
// resolved by the chooser once, new accounts through the new-account wizard (listed in the
// partner field too), new investments through the New Investment dialog, and refusals that keep
// the focus and leave the file as it was.
#include "register/accountandinvestmentvalidators.h"
#include "validatortestfixture.h"

#include "register/picklistfillers.h"

#include "ui/messageboxscript.h"
#include "ui/picklist.h"

#include <QTest>

using ValidatorTest::FakeDialog;

// Checks the validators by calling them directly on fields in a real window, with each dialog
// replaced by a FakeDialog that is found by its form name and records the inputs it was given. A
// case first adds its records to a new data file, then fills the lists, types into a field and
// validates. That order matters, because the lists hold what the file contained when they were
// filled. The result is read from three places: the returned bool, the state of the fields, and
// the file's picture before and after.
class AccountValidatorsTest : public QObject {
    Q_OBJECT

    ValidatorTest::DataFileEnvironment env;
    std::unique_ptr<ValidatorTest::FieldWindow> window;
    PickList *cboFrom = nullptr;
    PickList *cboTo = nullptr;
    PickList *cboInvestment = nullptr;

    // Fills both the validated field and its partner, then clears their changed flags. The
    // validators accept an unchanged field without looking at it, so each case starts from
    // untouched fields and only what it types itself counts as an edit.
    void fillAccounts()
    {
        for (PickList *field : {cboFrom, cboTo}) {
            FillAccountCombo(field, qdfBATFundAssets, false, 0);
            field->setDataChanged(false);
        }
    }

    void fillInvestments()
    {
        FillInvestmentCombo(cboInvestment, qdfBATInvestmentAssets, false, 0);
        cboInvestment->setDataChanged(false);
    }

    static qint32 selectedNumber(const PickList *field)
    {
        return field->ListIndex() < 0 ? -1 : field->ItemData(field->ListIndex());
    }

    // A wizard that creates a checking account under the given name (or the proposed one).
    static FakeDialog::Answer wizardCreating(const QString &storedName = QString())
    {
        // The name is captured by value because the returned function runs after this one has
        // ended. It adds a real account to the file, so the validator can find the number it gets
        // back.
        return [storedName](const QVariantMap &inputs) {
            const QString name = storedName.isEmpty() ? inputs.value(QStringLiteral("DefaultAccountName")).toString()
                                                      : storedName;
            const qint32 number = ValidatorTest::DataFileEnvironment::addAccount(qdfATChecking, name);
            return QVariantMap{{QStringLiteral("HasAccountNumber"), true},
                               {QStringLiteral("AccountNumber"), number}};
        };
    }

private slots:
    void initTestCase() { env.setUp(); }
    void cleanupTestCase() { env.tearDown(); }

    void init()
    {
        env.openNewDataFile();
        window = std::make_unique<ValidatorTest::FieldWindow>();
        // The loop goes over the addresses of the members, so that the new fields are stored in
        // the members themselves and not in copies of the pointers.
        for (PickList **field : {&cboFrom, &cboTo, &cboInvestment}) {
            *field = window->add(new PickList);
            (*field)->setSorted(true);
        }
        // The cases check where the focus is, and a widget has keyboard focus only in an active
        // window.
        QVERIFY(window->showActive());
    }

    void cleanup() { window.reset(); }

    void namesakeAccountIsAskedAboutOnce()
    {
        env.addAccount(qdfATSavings, QStringLiteral("Joint"));
        const qint32 checking = env.addAccount(qdfATChecking, QStringLiteral("Joint"));
        fillAccounts();
        // The blanks around the typed name must be gone by the time the chooser is asked: " Joint
        // " becomes "Joint". The field is validated for qdfBATFundAssets, while the chooser is
        // given qdfBATFund.
        ValidatorTest::namesakeIsAskedAboutOnce(
            *window, cboFrom, [&] { return ValidateAccountCombo(cboFrom, qdfBATFundAssets, cboTo); },
            {.chooser = "frmChooseSpecificAccount",
             .typed = " Joint ",
             .asked = {{"AccountName", "Joint"}, {"BasicAccountType", int(qdfBATFund)}},
             .output = "AccountNumber",
             .chosen = checking,
             .tag = "Joint"});
    }

    void cancelledChooserRefusesAccount()
    {
        env.addAccount(qdfATSavings, QStringLiteral("Joint"));
        env.addAccount(qdfATChecking, QStringLiteral("Joint"));
        fillAccounts();
        FakeDialog chooser(QStringLiteral("frmChooseSpecificAccount"), {});
        // Taken after the accounts are added and before anything is typed, so a difference later
        // can only come from the validation.
        const QStringList before = env.picture();
        window->type(cboFrom, QStringLiteral("Joint"));
        QVERIFY(!ValidateAccountCombo(cboFrom, qdfBATFund, cboTo));
        QVERIFY(ValidatorTest::hasFocus(cboFrom));
        // The refused text is left selected, so the next key typed replaces it.
        QCOMPARE(cboFrom->lineEdit()->selectedText(), QStringLiteral("Joint"));
        QCOMPARE(env.picture(), before);
    }

    void unlistedAccountIsMadeByWizardAndListedInPartner()
    {
        env.addAccount(qdfATSavings, QStringLiteral("Savings"));
        fillAccounts();
        // Gives the partner a selection that the new entry could disturb. "Holiday fund" sorts
        // before "Savings", so listing it moves "Savings" from index 0 to 1, and the field must
        // still show "Savings" afterwards.
        cboTo->setListIndex(0);
        FakeDialog wizard(QStringLiteral("frmNAWizard"), wizardCreating(QStringLiteral("Holiday fund")));

        window->type(cboFrom, QStringLiteral("Holiday"));
        QVERIFY(ValidateAccountCombo(cboFrom, qdfBATFundAssets, cboTo));
        QCOMPARE(wizard.calls.size(), size_t(1));
        const QVariantMap &asked = wizard.calls[0];
        QCOMPARE(asked.value(QStringLiteral("DefaultAccountName")).toString(), QStringLiteral("Holiday"));
        QCOMPARE(asked.value(QStringLiteral("BasicAccountType")).toInt(), int(qdfBATFund));
        QCOMPARE(asked.value(QStringLiteral("Context")).toInt(), 101);
        // The wizard receives the bare pointer to the open database; ownership stays with gdbQdf.
        QCOMPARE(asked.value(QStringLiteral("QdfDb")).value<void *>(), static_cast<void *>(gdbQdf.get()));
        // Accepted with the name as stored, which the user changed in the wizard.
        QCOMPARE(cboFrom->Text(), QStringLiteral("Holiday fund"));
        QCOMPARE(cboFrom->Tag(), QStringLiteral("Holiday fund"));
        QVERIFY(cboFrom->ListIndex() >= 0);
        QCOMPARE(cboTo->findExact(QStringLiteral("Holiday fund")) >= 0, true);
        QCOMPARE(cboTo->Text(), QStringLiteral("Savings"));
    }

    void wizardWithoutAccountRefuses()
    {
        fillAccounts();
        // Unlike a cancelled dialog with no outputs, this wizard does return a map. The validator
        // has to go by the flag in it, since there is no AccountNumber to read.
        FakeDialog wizard(QStringLiteral("frmNAWizard"), [](const QVariantMap &) {
            return QVariantMap{{QStringLiteral("HasAccountNumber"), false}};
        });
        const QStringList before = env.picture();
        window->type(cboFrom, QStringLiteral("Holiday"));
        QVERIFY(!ValidateAccountCombo(cboFrom, qdfBATFund, cboTo));
        // The new file has no accounts, so a count of 0 in both lists means that the refused name
        // was not listed in either.
        QCOMPARE(cboFrom->ListCount(), 0);
        QCOMPARE(cboTo->ListCount(), 0);
        QCOMPARE(cboFrom->Text(), QStringLiteral("Holiday"));
        QVERIFY(ValidatorTest::hasFocus(cboFrom));
        QCOMPARE(env.picture(), before);
    }

    void emptyOrUnchangedAccountIsAcceptedWithoutDialogs()
    {
        fillAccounts();
        FakeDialog wizard(QStringLiteral("frmNAWizard"), {});
        cboFrom->setText(QStringLiteral("Nowhere"));
        // Cleared after setText, so the field holds an unlisted name but counts as unchanged. Were
        // the flag not respected, "Nowhere" would go to the wizard and be counted below.
        cboFrom->setDataChanged(false);
        QVERIFY(ValidateAccountCombo(cboFrom, qdfBATFund, cboTo));
        // This time the field is changed, but the two blanks trim to an empty text, which is
        // accepted as no account.
        window->type(cboFrom, QStringLiteral("  "));
        QVERIFY(ValidateAccountCombo(cboFrom, qdfBATFund, cboTo));
        QCOMPARE(cboFrom->Text(), QString());
        QCOMPARE(wizard.calls.size(), size_t(0));
    }

    void namesakeInvestmentIsAskedAboutOnce()
    {
        env.addAccountItem(QStringLiteral("Acme"), 0);
        const qint32 second = env.addAccountItem(QStringLiteral("Acme"), 1);
        fillInvestments();
        ValidatorTest::namesakeIsAskedAboutOnce(
            *window, cboInvestment, [&] { return ValidateInvestmentCombo(cboInvestment, qdfBATInvestmentAssets); },
            {.chooser = "frmChooseSpecificAccountItem",
             .typed = "Acme",
             .asked = {{"AccountItemName", "Acme"}, {"BasicAccountType", int(qdfBATInvestment)}},
             .output = "AccountItemNumber",
             .chosen = second});
    }

    void unlistedInvestmentIsMadeByDialog_data()
    {
        // The flag decides what the fake dialog does and is also the result expected of the
        // validator.
        QTest::addColumn<bool>("created");
        QTest::newRow("created") << true;
        QTest::newRow("cancelled") << false;
    }

    void unlistedInvestmentIsMadeByDialog()
    {
        QFETCH(bool, created);

        fillInvestments();
        FakeDialog newInvestment(QStringLiteral("frmNewAccountItem"), [&](const QVariantMap &inputs) {
            // An empty map stands for a cancelled dialog; FakeDialog::done marks one that was
            // completed.
            if (!created)
                return QVariantMap();
            const qint32 number = env.addAccountItem(inputs.value(QStringLiteral("DefaultName")).toString());
            return FakeDialog::done({{QStringLiteral("AccountItemNumber"), number}});
        });
        const QStringList before = env.picture();

        window->type(cboInvestment, QStringLiteral("Acme "));
        QCOMPARE(ValidateInvestmentCombo(cboInvestment, qdfBATInvestmentAssets), created);
        QCOMPARE(newInvestment.calls.size(), size_t(1));
        QCOMPARE(newInvestment.calls[0].value(QStringLiteral("DefaultName")).toString(), QStringLiteral("Acme"));
        QCOMPARE(newInvestment.calls[0].value(QStringLiteral("BasicAccountType")).toInt(), int(qdfBATInvestment));
        QCOMPARE(cboInvestment->ListCount(), created ? 1 : 0);
        // The trailing blank of "Acme " is trimmed in both rows, so even a refused field shows the
        // trimmed name.
        QCOMPARE(cboInvestment->Text(), QStringLiteral("Acme"));
        if (created) {
            QVERIFY(cboInvestment->ListIndex() >= 0);
            QCOMPARE(cboInvestment->Tag(), QStringLiteral("Acme"));
        } else {
            QVERIFY(ValidatorTest::hasFocus(cboInvestment));
            QCOMPARE(env.picture(), before);
        }
    }
};

QTEST_MAIN(AccountValidatorsTest)
#include "tst_combovalidators_account.moc"
