// The number and payee validators on real pick lists filled from a data file: the next check
// number, namesakes resolved by the chooser once, new payees added at once or through the New
// Payee dialog, and refusals that keep the focus and leave the file as it was.
#include "validatortestfixture.h"
#include "register/numberandpayeevalidators.h"

#include "register/picklistfillers.h"

#include "db/database.h"
#include "ui/messageboxscript.h"
#include "ui/picklist.h"

#include <QInputMethodEvent>
#include <QTest>

using ValidatorTest::FakeDialog;

namespace {

// These names must match the ones the validators ask for, since the fake dialogs are registered
// under them.
const QString kChooser = QStringLiteral("frmChooseSpecificPayee");
const QString kNewPayee = QStringLiteral("frmNewPayee");

}  // namespace

// init opens a new data file and window for every test and fills the number list. Payee tests add
// their payees first and then call fillPayees. The validators are called by hand, so a refusal can
// be checked together with the focus, the texts and the file.
class NumberPayeeValidatorsTest : public QObject {
    Q_OBJECT

    ValidatorTest::DataFileEnvironment env;
    std::unique_ptr<ValidatorTest::FieldWindow> window;
    PickList *cboNumber = nullptr;
    PickList *cboPayee = nullptr;

    // Call this after adding payees: the list is read from the file at this point. The changed
    // flag is cleared last, so that only later input counts as an edit.
    void fillPayees()
    {
        FillPayeeCombo(cboPayee, false, 0);
        cboPayee->setDataChanged(false);
    }

    QString selectedText(PickList *field) const
    {
        return field->ListIndex() < 0 ? QStringLiteral("<none>") : field->List(field->ListIndex());
    }

private slots:
    void initTestCase() { env.setUp(); }
    void cleanupTestCase() { env.tearDown(); }

    // The payee list is left empty here, because its content depends on what the test adds to the
    // file.
    void init()
    {
        env.openNewDataFile();
        window = std::make_unique<ValidatorTest::FieldWindow>();
        cboNumber = window->add(new PickList);
        cboPayee = window->add(new PickList);
        cboPayee->setSorted(true);
        QVERIFY(window->showActive());
        FillNumberCombo(cboNumber, false, 0);
        cboNumber->setDataChanged(false);
    }

    void cleanup() { window.reset(); }

    // ---- Number field ----

    void nextCheckNumberEntryTakesAccountsNumber_data()
    {
        // A null variant stands for an account that has no next check number.
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<QString>("shown");
        QTest::newRow("account with a next check number") << QVariant(QStringLiteral("1005")) << "1005";
        QTest::newRow("account without one") << QVariant() << "";
    }

    void nextCheckNumberEntryTakesAccountsNumber()
    {
        QFETCH(QVariant, stored);
        QFETCH(QString, shown);

        // The null case is passed on as Variant::null() rather than as an empty string, so the
        // account is stored without a number.
        const qint32 account = env.addAccount(qdfATChecking, QStringLiteral("Checking"),
                                              stored.isNull() ? Variant::null() : Variant(stored.toString()));
        const int next = cboNumber->findExact(QStringLiteral("Next"));
        QVERIFY(next >= 0);
        cboNumber->setListIndex(next);   // picked from the list
        QVERIFY(ValidateNumberCombo(cboNumber, account));
        // The entry's own text must be gone: "Next" turns into "1005", or into an empty field when
        // the account has no number.
        QCOMPARE(cboNumber->Text(), shown);
    }

    void typedNumberIsKeptAsTyped_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("selected");
        QTest::newRow("a number of its own") << "1234" << "1234" << "<none>";
        // Matching is case-sensitive: "next" stays as typed, although the account could supply
        // 777.
        QTest::newRow("entry text in other case") << "next" << "next" << "<none>";
        QTest::newRow("entry typed with blanks") << "  ATM " << "ATM" << "ATM";
        // The exact text works like picking the entry. It is replaced by 777, which is not a row
        // of the list, so nothing is selected.
        QTest::newRow("next entry typed") << "Next" << "777" << "<none>";
    }

    void typedNumberIsKeptAsTyped()
    {
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        QFETCH(QString, selected);

        const qint32 account = env.addAccount(qdfATChecking, QStringLiteral("Checking"), Variant(QStringLiteral("777")));
        window->type(cboNumber, typed);
        MessageBoxScript boxes;
        QVERIFY(ValidateNumberCombo(cboNumber, account));
        QCOMPARE(cboNumber->Text(), shown);
        QCOMPARE(selectedText(cboNumber), selected);
        QCOMPARE(boxes.asked().size(), 0);
    }

    // The changed flag decides here, not the text. Both values carry blanks that an edited field
    // would lose, and they are still expected back unaltered.
    void unchangedFieldsAreAcceptedUntouched()
    {
        cboNumber->setText(QStringLiteral(" Next "));
        // Clearing the flag has to follow setText, so that the field counts as unedited whatever
        // setting its text did to the flag.
        cboNumber->setDataChanged(false);
        QVERIFY(ValidateNumberCombo(cboNumber, 1));
        QCOMPARE(cboNumber->Text(), QStringLiteral(" Next "));

        cboPayee->setText(QStringLiteral(" Nobody "));
        cboPayee->setDataChanged(false);
        const QStringList before = env.picture();
        QVERIFY(ValidatePayeeCombo(cboPayee));
        QCOMPARE(cboPayee->Text(), QStringLiteral(" Nobody "));
        // "Nobody" is not in the list, yet an unedited field must not add it as a payee.
        QCOMPARE(env.picture(), before);
    }

    // ---- Payee field ----

    void emptyPayeeIsAcceptedAndForgetsAcceptedText()
    {
        env.addPayee(QStringLiteral("Grocer"));
        fillPayees();
        cboPayee->setListIndex(0);
        // Tag holds the last accepted payee text. It is filled here so that the test can see it
        // being cleared; three blanks count as empty.
        cboPayee->setTag(QStringLiteral("Grocer"));
        window->type(cboPayee, QStringLiteral("   "));
        QVERIFY(ValidatePayeeCombo(cboPayee));
        QCOMPARE(cboPayee->Text(), QString());
        QCOMPARE(cboPayee->Tag(), QString());
    }

    void namesakeIsAskedAboutOnce()
    {
        env.addPayee(QStringLiteral("Ann"));
        const qint32 second = env.addPayee(QStringLiteral("Ann"));
        env.addPayee(QStringLiteral("Bob"));
        fillPayees();
        // The steps are in a shared helper that receives the validator as a callable. The chooser
        // answers with the second Ann, so stopping at the first matching row would give the wrong
        // payee.
        ValidatorTest::namesakeIsAskedAboutOnce(*window, cboPayee, [&] { return ValidatePayeeCombo(cboPayee); },
                                                {.chooser = kChooser,
                                                 .typed = "Ann",
                                                 .asked = {{"PayeeName", "Ann"}},
                                                 .output = "PayeeNumber",
                                                 .chosen = second,
                                                 .tag = "Ann"});
    }

    void namesakePickedFromListIsKeptOnlyWhenAccepted()
    {
        const qint32 first = env.addPayee(QStringLiteral("Ann"));
        const qint32 second = env.addPayee(QStringLiteral("Ann"));
        fillPayees();
        // The chooser answers with the first Ann while the test picks the second, so the row
        // selected at the end shows whether the chooser had a say.
        FakeDialog chooser(kChooser, [&](const QVariantMap &) {
            return FakeDialog::done({{QStringLiteral("PayeeNumber"), first}});
        });
        // Both rows read "Ann", so the row has to be found by payee number; a search by text could
        // not tell them apart.
        const int secondIndex = cboPayee->findItemData(second);

        // Tag equals the picked text, so the name counts as accepted already: no chooser opens and
        // the second Ann stays selected.
        cboPayee->setTag(QStringLiteral("Ann"));
        cboPayee->setListIndex(secondIndex);
        QVERIFY(ValidatePayeeCombo(cboPayee));
        QCOMPARE(chooser.calls.size(), size_t(0));
        QCOMPARE(cboPayee->ItemData(cboPayee->ListIndex()), second);

        // With a different Tag the same pick is ambiguous again. The chooser opens once and its
        // answer, the first Ann, replaces the picked row.
        cboPayee->setTag(QStringLiteral("Someone else"));
        cboPayee->setListIndex(secondIndex);
        QVERIFY(ValidatePayeeCombo(cboPayee));
        QCOMPARE(chooser.calls.size(), size_t(1));
        QCOMPARE(cboPayee->ItemData(cboPayee->ListIndex()), first);
    }

    void cancelledChooserRefusesAndWritesNothing()
    {
        env.addPayee(QStringLiteral("Ann"));
        env.addPayee(QStringLiteral("Ann"));
        fillPayees();
        FakeDialog chooser(kChooser, {});
        const QStringList before = env.picture();

        // Even a refused entry is trimmed: " Ann " becomes "Ann", selected in full for retyping.
        // Tag stays empty, because nothing was accepted.
        window->type(cboPayee, QStringLiteral(" Ann "));
        QVERIFY(!ValidatePayeeCombo(cboPayee));
        QCOMPARE(cboPayee->Text(), QStringLiteral("Ann"));
        QVERIFY(ValidatorTest::hasFocus(cboPayee));
        QCOMPARE(cboPayee->lineEdit()->selectedText(), QStringLiteral("Ann"));
        QCOMPARE(cboPayee->Tag(), QString());
        QCOMPARE(env.picture(), before);
    }

    void missingChooserRefusesWithItsMessage()
    {
        env.addPayee(QStringLiteral("Ann"));
        env.addPayee(QStringLiteral("Ann"));
        fillPayees();
        ModalDialogs::Opener none;
        // An empty opener stands for a chooser that is not registered. The validator must then
        // refuse and show the dialog layer's own message, not pick one of the namesakes.
        ScopedDialog unregistered(kChooser, none);
        MessageBoxScript boxes;
        window->type(cboPayee, QStringLiteral("Ann"));
        QVERIFY(!ValidatePayeeCombo(cboPayee));
        QCOMPARE(boxes.lastText(), ModalDialogs::notAvailableText(kChooser));
    }

    void newPayeeFollowsAutoAddSetting_data()
    {
        QTest::addColumn<QString>("stored");        // "<missing>" for no key
        QTest::addColumn<QString>("storedAfter");
        QTest::addColumn<bool>("dialogOpens");
        // A missing setting behaves like True but is not written back, whereas the unreadable
        // "abc" is replaced by "True".
        QTest::newRow("missing: added at once, nothing written") << "<missing>" << "<missing>" << false;
        QTest::newRow("unreadable: repaired to True, added at once") << "abc" << "True" << false;
        QTest::newRow("True: added at once") << "True" << "True" << false;
        QTest::newRow("False: through the New Payee dialog") << "False" << "False" << true;
    }

    void newPayeeFollowsAutoAddSetting()
    {
        QFETCH(QString, stored);
        QFETCH(QString, storedAfter);
        QFETCH(bool, dialogOpens);

        const QString section = QStringLiteral("TransactionEdit");
        const QString key = QStringLiteral("AutoAddPayee");
        // "<missing>" is a marker of the test and is never written. It also serves as the default
        // when the key is read back, so an absent key compares equal to it.
        if (stored != QStringLiteral("<missing>"))
            SettingsStore::write(section, key, stored);
        env.addPayee(QStringLiteral("Grocer"));
        fillPayees();
        // Only the False row reaches this handler. It adds the payee itself, as the real dialog
        // would, and returns the new number.
        FakeDialog newPayee(kNewPayee, [&](const QVariantMap &inputs) {
            const qint32 number = env.addPayee(inputs.value(QStringLiteral("DefaultName")).toString());
            return FakeDialog::done({{QStringLiteral("PayeeNumber"), number}});
        });

        window->type(cboPayee, QStringLiteral("  Baker  "));
        MessageBoxScript boxes;
        QVERIFY(ValidatePayeeCombo(cboPayee));
        QCOMPARE(newPayee.calls.size(), size_t(dialogOpens ? 1 : 0));
        if (dialogOpens)
            QCOMPARE(newPayee.calls[0].value(QStringLiteral("DefaultName")).toString(), QStringLiteral("Baker"));
        QCOMPARE(SettingsStore::read(section, key, QStringLiteral("<missing>")), storedAfter);
        // Exactly one Baker row, whichever way it was added: the validator must not add the payee
        // again after the dialog has done so.
        QCOMPARE(env.rows(QStringLiteral("Payee")).filter(QStringLiteral("|Baker|")).size(), 1);
        QCOMPARE(selectedText(cboPayee), QStringLiteral("Baker"));
        QCOMPARE(cboPayee->Tag(), QStringLiteral("Baker"));
        // Grocer and the new Baker make two rows, so the new payee was put into the list and is
        // not listed twice.
        QCOMPARE(cboPayee->ListCount(), 2);
        QCOMPARE(boxes.asked().size(), 0);
    }

    // With the setting at False a cancelled dialog must not fall back to adding the payee
    // directly; list and file stay as they were.
    void cancelledNewPayeeDialogRefuses()
    {
        SettingsStore::write(QStringLiteral("TransactionEdit"), QStringLiteral("AutoAddPayee"), QStringLiteral("False"));
        fillPayees();
        FakeDialog newPayee(kNewPayee, {});
        const QStringList before = env.picture();
        window->type(cboPayee, QStringLiteral("Baker"));
        QVERIFY(!ValidatePayeeCombo(cboPayee));
        QCOMPARE(newPayee.calls.size(), size_t(1));
        QVERIFY(ValidatorTest::hasFocus(cboPayee));
        QCOMPARE(cboPayee->ListCount(), 0);
        QCOMPARE(env.picture(), before);
    }

    void newNameLongerThanLimitIsRefused_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("accepted");
        // The character takes three bytes in UTF-8, so 32 of them make 96 bytes and must still
        // pass. That shows the limit counts characters, not bytes.
        const QString han = QString::fromUtf8("\xE9\x9D\xA2");   // one character, as any other
        QTest::newRow("at the limit") << QString(32, QLatin1Char('n')) << true;
        QTest::newRow("one over") << QString(33, QLatin1Char('n')) << false;
        QTest::newRow("32 Han characters") << han.repeated(32) << true;
        QTest::newRow("33 Han characters") << han.repeated(33) << false;
    }

    void newNameLongerThanLimitIsRefused()
    {
        QFETCH(QString, name);
        QFETCH(bool, accepted);

        fillPayees();
        const QStringList before = env.picture();
        // Plain ASCII names can be typed; the Han names take the other branch.
        if (name.front().unicode() < 0x80) {
            window->type(cboPayee, name);
        } else {
            // Han characters come from an input method, committed into the field.
            window->type(cboPayee, QString());
            // The field gets the focus before the commit is sent, and leave() afterwards ends the
            // entry as typing would. sendEvent delivers at once, so the event can live on the
            // stack.
            cboPayee->setFocus();
            QInputMethodEvent commit;
            commit.setCommitString(name);
            QCoreApplication::sendEvent(cboPayee->lineEdit(), &commit);
            window->leave();
        }
        // The field itself must hold all 33 characters. Otherwise the name would be cut before the
        // validator could refuse it.
        QCOMPARE(cboPayee->Text(), name);
        MessageBoxScript boxes;
        QCOMPARE(ValidatePayeeCombo(cboPayee), accepted);
        if (accepted) {
            QCOMPARE(boxes.asked().size(), 0);
            QCOMPARE(selectedText(cboPayee), name);
        } else {
            QCOMPARE(boxes.lastText(), QStringLiteral("The payee name can have at most 32 characters."));
            QCOMPARE(boxes.asked().first().icon, Msg::Exclamation);
            // A name that is too long is kept whole for the user to shorten, not cut to 32
            // characters.
            QCOMPARE(cboPayee->Text(), name);
            QVERIFY(ValidatorTest::hasFocus(cboPayee));
            QCOMPARE(env.picture(), before);
        }
    }

    void failedWriteIsReportedAndLeavesFileAsItWas()
    {
        fillPayees();
        const QStringList before = env.picture();
        window->type(cboPayee, QStringLiteral("Baker"));
        MessageBoxScript boxes;
        // Makes the first write fail. The hook is global, so the result is stored and the hook
        // switched off before any check: a failing QVERIFY returns from the function and would
        // leave it on for later tests.
        db::TestHooks::failWriteAt(1);
        const bool accepted = ValidatePayeeCombo(cboPayee);
        db::TestHooks::failWriteAt(0);
        QVERIFY(!accepted);
        QCOMPARE(boxes.lastText(), QStringLiteral("Cannot create the payee. Please contact us."));
        // A failed write is reported as critical, while a name over the limit gets only an
        // exclamation.
        QCOMPARE(boxes.asked().first().icon, Msg::Critical);
        QVERIFY(ValidatorTest::hasFocus(cboPayee));
        // The payee must not appear in the list either, or the user could select one that the file
        // does not hold.
        QCOMPARE(cboPayee->ListCount(), 0);
        QCOMPARE(env.picture(), before);
    }
};

QTEST_MAIN(NumberPayeeValidatorsTest)
#include "tst_combovalidators_numberpayee.moc"
