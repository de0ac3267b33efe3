// The sub-category and transfer-account validator on real fields filled from a data file: the
// mode follows the category beside it, new sub-categories come from the New Subcategory dialog
// (the category field following the user's choice there), transfer accounts are resolved by the
// chooser or made by the wizard, and the split marker leaves the item fields.
#include "validatortestfixture.h"
#include "register/subcategoryvalidator.h"

#include "register/categorypicklist.h"
#include "register/picklistfillers.h"

#include "ui/messageboxscript.h"
#include "ui/picklist.h"

#include <QTest>

using ValidatorTest::FakeDialog;

// Drives ValidateSubCategoryCombo on live pick lists, with a new data file and window for each
// test. chooseCategory fills the category and sub-category fields, the test types through the
// window, and validate returns the validator's verdict. FakeDialog objects answer for dialogs by
// form name and record the inputs they were called with, so a test can check both what was asked
// and that nothing was asked. The results are then read from text, tag, selection and focus, and
// refusals that could have written something also compare env.picture() before and after.
class SubCategoryValidatorTest : public QObject {
    Q_OBJECT

    ValidatorTest::DataFileEnvironment env;
    // init makes a new window for each test and assigns the four field pointers below anew, so no
    // field state carries over from one test to the next.
    std::unique_ptr<ValidatorTest::FieldWindow> window;
    PickList *cboCategory = nullptr;
    PickList *cboSubCategory = nullptr;
    PickList *cboItem1 = nullptr;
    PickList *cboSubItem1 = nullptr;

    // The category field with entry chosen and the sub-category field filled for it.
    void chooseCategory(const QString &entry)
    {
        FillCategoryCombo(cboCategory, 15, qdfBATFundAssets, false, false, 0, 2, nullptr, true, true);
        // An empty entry leaves the category field without a choice; the "no category chosen" row
        // and the test without ordinary categories rely on this.
        if (!entry.isEmpty()) {
            int index = cboCategory->findExact(entry);
            if (index < 0) {
                // Transfer To and Transfer From are never listed, but an editor may show them.
                cboCategory->AddItem(entry);
                // NewIndex is the row where AddItem put the entry, so the number below is attached
                // to that row wherever the list placed it.
                index = cboCategory->NewIndex();
                // The row needs the real CategoryNumber as its item data, not just the name, so
                // that it stands for the same category as a row filled from the file.
                cboCategory->setItemData(index, env.scalar(QStringLiteral(
                    "SELECT CategoryNumber FROM Category WHERE CategoryName='%1'").arg(entry)));
            }
            cboCategory->setListIndex(index);
            // The tag holds the text last accepted for a field. Setting it with the selection
            // makes the category look as if it had been validated already.
            cboCategory->setTag(entry);
        }
        // This has to follow the category choice, because the sub-category list is filled from the
        // category field passed in.
        FillSubCategoryCombo(cboSubCategory, cboCategory, qdfBATFundAssets, false, 0);
        // Filling and selecting are set-up, not user edits. Clearing the flags last leaves the
        // test's own typing as the only change the validator can find.
        for (PickList *field : {cboCategory, cboSubCategory, cboItem1, cboSubItem1})
            field->setDataChanged(false);
    }

    // Returns true when the entry is accepted and false when it is refused. The account type is
    // the one both lists were filled with, so the validator works under the same conditions as the
    // fill.
    bool validate()
    {
        return ValidateSubCategoryCombo(cboSubCategory, cboCategory, qdfBATFundAssets, cboItem1, cboSubItem1,
                                        nullptr, nullptr);
    }

    static QString selected(const PickList *field)
    {
        // A negative ListIndex means that no row is selected, even if the field shows typed text.
        // The placeholder makes such a case readable in a failed comparison instead of asking the
        // list for row -1.
        return field->ListIndex() < 0 ? QStringLiteral("<none>") : field->List(field->ListIndex());
    }

private slots:
    void initTestCase() { env.setUp(); }
    void cleanupTestCase() { env.tearDown(); }

    void init()
    {
        // The file is opened before the fields exist, since the tests add categories and accounts
        // to it and then fill the fields from it.
        env.openNewDataFile();
        window = std::make_unique<ValidatorTest::FieldWindow>();
        cboCategory = window->add(new PickList);
        // The loop runs over the addresses of the pointers, so it can assign the members
        // themselves. These three lists are sorted; the category list above keeps the order in
        // which it is filled.
        for (PickList **field : {&cboSubCategory, &cboItem1, &cboSubItem1}) {
            *field = window->add(new PickList);
            (*field)->setSorted(true);
        }
        // The window must be active, not just visible, because a widget has keyboard focus only in
        // an active window and some tests check hasFocus after a refusal.
        QVERIFY(window->showActive());
    }

    void cleanup() { window.reset(); }

    void reservedTransferCategoriesAcceptAnyTextUntouched_data()
    {
        QTest::addColumn<QString>("entry");
        QTest::newRow("buy investment") << "Buy Investment";
        QTest::newRow("transfer to") << "Transfer To";
        QTest::newRow("transfer from") << "Transfer From";
    }

    // Under these categories the typed text is free: it is accepted with its leading and trailing
    // spaces intact, although no list entry matches it. Both dialogs are faked so that an attempt
    // to open either would be counted.
    void reservedTransferCategoriesAcceptAnyTextUntouched()
    {
        QFETCH(QString, entry);
        chooseCategory(entry);
        FakeDialog wizard(QStringLiteral("frmNAWizard"), {});
        FakeDialog newSubCategory(QStringLiteral("frmNewSubCategory"), {});
        window->type(cboSubCategory, QStringLiteral("  anything "));
        QVERIFY(validate());
        QCOMPARE(cboSubCategory->Text(), QStringLiteral("  anything "));
        // One sum covers both dialogs: it is zero only if neither the wizard nor the new
        // sub-category dialog was started.
        QCOMPARE(wizard.calls.size() + newSubCategory.calls.size(), size_t(0));
    }

    // A single space counts as empty. The entry is accepted, and the tag left by the earlier
    // "Seeds" is emptied, so the old text is no longer remembered as accepted.
    void emptyTextIsAcceptedAndForgetsAcceptedText()
    {
        const qint32 garden = env.addCategory(qdfCTExpense, QStringLiteral("Garden"));
        env.addSubCategory(garden, QStringLiteral("Seeds"));
        chooseCategory(QStringLiteral("Garden"));
        // Tag and text are set as though "Seeds" had been accepted before; without that, the check
        // for an empty tag would pass even if the validator never touched it.
        cboSubCategory->setTag(QStringLiteral("Seeds"));
        cboSubCategory->setText(QStringLiteral("Seeds"));
        window->type(cboSubCategory, QStringLiteral(" "));
        QVERIFY(validate());
        QCOMPARE(cboSubCategory->Tag(), QString());
    }

    // Two accounts share the name "Joint", so the text alone cannot decide between them. The
    // shared helper types the name, lets the faked chooser return the checking account, and checks
    // that the question comes once.
    void namesakeTransferAccountIsAskedAboutOnce()
    {
        env.addAccount(qdfATSavings, QStringLiteral("Joint"));
        // Only this number is kept, as the chooser's answer. It is the second account added, so
        // simply taking the first one created would not give the same result.
        const qint32 checking = env.addAccount(qdfATChecking, QStringLiteral("Joint"));
        chooseCategory(QStringLiteral("Transfer"));
        // Accounts with the same name keep separate rows in the list. This confirms that the
        // ambiguity exists before the validator runs.
        QCOMPARE(cboSubCategory->ListCount(), 2);
        ValidatorTest::namesakeIsAskedAboutOnce(*window, cboSubCategory, [&] { return validate(); },
                                                {.chooser = "frmChooseSpecificAccount",
                                                 .typed = "Joint",
                                                 .asked = {{"BasicAccountType", int(qdfBATFund)}},
                                                 .output = "AccountNumber",
                                                 .chosen = checking});
    }

    // The chooser belongs to transfer accounts only. With two "Seeds" rows under an ordinary
    // category, the validator takes the first, row 0, without asking.
    void namesakeSubCategoryIsNeverAskedAbout()
    {
        const qint32 garden = env.addCategory(qdfCTExpense, QStringLiteral("Garden"));
        env.addSubCategory(garden, QStringLiteral("Seeds"));
        chooseCategory(QStringLiteral("Garden"));
        cboSubCategory->AddItem(QStringLiteral("Seeds"));   // a second entry of the name
        FakeDialog chooser(QStringLiteral("frmChooseSpecificAccount"), {});
        window->type(cboSubCategory, QStringLiteral("Seeds"));
        QVERIFY(validate());
        QCOMPARE(chooser.calls.size(), size_t(0));
        QCOMPARE(cboSubCategory->ListIndex(), 0);
    }

    void unlistedTransferAccountStartsWizard_data()
    {
        QTest::addColumn<bool>("created");
        QTest::newRow("finished") << true;
        QTest::newRow("left without an account") << false;
    }

    // Typing a name that is not listed under Transfer opens the account wizard with that name as
    // its default. The wizard's HasAccountNumber then decides the verdict: true selects the new
    // account, false refuses the entry.
    void unlistedTransferAccountStartsWizard()
    {
        QFETCH(bool, created);
        chooseCategory(QStringLiteral("Transfer"));
        FakeDialog wizard(QStringLiteral("frmNAWizard"), [&](const QVariantMap &inputs) {
            if (!created)
                return QVariantMap{{QStringLiteral("HasAccountNumber"), false}};
            // The account is added while the dialog runs, after the list was filled. "Holiday" can
            // therefore be selected afterwards only if the validator brings the list up to date.
            const qint32 number =
                env.addAccount(qdfATSavings, inputs.value(QStringLiteral("DefaultAccountName")).toString());
            return QVariantMap{{QStringLiteral("HasAccountNumber"), true}, {QStringLiteral("AccountNumber"), number}};
        });
        // Taken before typing, so that the row without an account can show that the refused entry
        // left nothing behind in the file.
        const QStringList before = env.picture();
        window->type(cboSubCategory, QStringLiteral("Holiday"));
        QCOMPARE(validate(), created);
        QCOMPARE(wizard.calls.size(), size_t(1));
        QCOMPARE(wizard.calls[0].value(QStringLiteral("DefaultAccountName")).toString(), QStringLiteral("Holiday"));
        if (created) {
            QCOMPARE(selected(cboSubCategory), QStringLiteral("Holiday"));
            QCOMPARE(cboSubCategory->Tag(), QStringLiteral("Holiday"));
        } else {
            // A refusal puts the user back in the field to correct the entry.
            QVERIFY(ValidatorTest::hasFocus(cboSubCategory));
            QCOMPARE(env.picture(), before);
        }
    }

    void newSubCategoryFollowsCategoryChosenInDialog_data()
    {
        QTest::addColumn<QString>("category");      // "" for none chosen
        QTest::addColumn<bool>("switchCategory");   // the user picks Travel in the dialog
        QTest::addColumn<QString>("categoryAfter");
        QTest::newRow("under the chosen category") << "Garden" << false << "Garden";
        QTest::newRow("user switches category") << "Garden" << true << "Travel";
        QTest::newRow("no category chosen") << "" << true << "Travel";
    }

    // An unlisted name under an ordinary category opens the new sub-category dialog, and the
    // category field must follow the category that comes back. In the second row "Garden" is
    // offered, the user picks Travel, and the category field ends on "Travel" with "Tickets"
    // selected beside it.
    void newSubCategoryFollowsCategoryChosenInDialog()
    {
        QFETCH(QString, category);
        QFETCH(bool, switchCategory);
        QFETCH(QString, categoryAfter);

        env.addCategory(qdfCTExpense, QStringLiteral("Garden"));
        const qint32 travel = env.addCategory(qdfCTExpense, QStringLiteral("Travel"));
        chooseCategory(category);
        FakeDialog newSubCategory(QStringLiteral("frmNewSubCategory"), [&](const QVariantMap &inputs) {
            // DefaultCategoryNumber is read only when the user keeps the category offered. The row
            // with no category sets switchCategory, so it never depends on a default that was not
            // given.
            const qint32 under = switchCategory ? travel
                                                : inputs.value(QStringLiteral("DefaultCategoryNumber")).toInt();
            const qint32 number =
                env.addSubCategory(under, inputs.value(QStringLiteral("DefaultName")).toString());
            // Both numbers are returned because the sub-category alone would not tell the
            // validator that the category field has to change too.
            return FakeDialog::done({{QStringLiteral("CategoryNumber"), under},
                                     {QStringLiteral("SubCategoryNumber"), number}});
        });
        window->type(cboSubCategory, QStringLiteral("Tickets"));
        QVERIFY(validate());
        QCOMPARE(newSubCategory.calls.size(), size_t(1));
        // The flag tells the dialog whether a default category exists at all: true for "Garden",
        // false when nothing was chosen.
        QCOMPARE(newSubCategory.calls[0].value(QStringLiteral("HasDefaultCategoryNumber")).toBool(),
                 !category.isEmpty());
        QCOMPARE(selected(cboCategory), categoryAfter);
        // Text and tag must move together; a tag still reading "Garden" would make the followed
        // category look like an unvalidated edit.
        QCOMPARE(cboCategory->Tag(), categoryAfter);
        QCOMPARE(selected(cboSubCategory), QStringLiteral("Tickets"));
        QCOMPARE(cboSubCategory->Tag(), QStringLiteral("Tickets"));
    }

    void noOrdinaryCategoryRefusesNewSubCategory()
    {
        // Sub-categories go first because they belong to categories. Only categories with
        // CategoryAttr 0 are deleted after that, so the reserved ones remain and the file still
        // has categories, just none that can take a new sub-category.
        gdbQdf->Execute(QStringLiteral("DELETE FROM SubCategory"));
        gdbQdf->Execute(QStringLiteral("DELETE FROM Category WHERE CategoryAttr=0"));
        chooseCategory(QString());
        FakeDialog newSubCategory(QStringLiteral("frmNewSubCategory"), {});
        const QStringList before = env.picture();
        // The script must be in place before validation, since it captures the message that would
        // otherwise wait for a person.
        MessageBoxScript boxes;
        window->type(cboSubCategory, QStringLiteral("Tickets"));
        QVERIFY(!validate());
        QCOMPARE(boxes.lastText(), QStringLiteral("Before you create a subcategory, you must create a category."));
        // The refusal comes before the dialog: the user is told to create a category first and
        // never sees a form that could not be completed.
        QCOMPARE(newSubCategory.calls.size(), size_t(0));
        QVERIFY(ValidatorTest::hasFocus(cboSubCategory));
        QCOMPARE(env.picture(), before);
    }

    void acceptedSubCategoryClearsSplitMarkerUnlessSplit_data()
    {
        QTest::addColumn<bool>("underSplit");
        QTest::newRow("ordinary category") << false;
        QTest::newRow("category is Split") << true;
    }

    // A listed sub-category is accepted in both rows. Under Garden the transaction is no longer
    // split, so the marker leaves the item field; under Split the marker is still right and has to
    // stay.
    void acceptedSubCategoryClearsSplitMarkerUnlessSplit()
    {
        QFETCH(bool, underSplit);
        const qint32 garden = env.addCategory(qdfCTExpense, QStringLiteral("Garden"));
        env.addSubCategory(garden, QStringLiteral("Seeds"));
        chooseCategory(underSplit ? QStringLiteral("Split") : QStringLiteral("Garden"));
        // Text and tag both start with the marker, because both have to be cleared: a leftover tag
        // would still remember the split as accepted text.
        cboItem1->setText(strReservedSplit);
        cboItem1->setTag(strReservedSplit);
        // Added by hand so that the typed text matches a listed entry in both rows and no dialog
        // is needed. Under Garden this is a second "Seeds", which is accepted without a question.
        cboSubCategory->AddItem(QStringLiteral("Seeds"));
        window->type(cboSubCategory, QStringLiteral("Seeds"));
        QVERIFY(validate());
        QCOMPARE(cboItem1->Text(), underSplit ? strReservedSplit : QString());
        QCOMPARE(cboItem1->Tag(), underSplit ? strReservedSplit : QString());
    }
};

QTEST_MAIN(SubCategoryValidatorTest)
#include "tst_combovalidators_subcategory.moc"
