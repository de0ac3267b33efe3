// The category validator on the real fields of an editor filled from a data file: the match rule
// with namesakes and new categories, the reserved entries (titles, Split, Buy Investment,
// Transfer) and the split marker kept in step with the classification item fields.
#include "register/categoryvalidator.h"
#include "validatortestfixture.h"

#include "register/categorypicklist.h"
#include "register/picklistfillers.h"

#include "ui/messageboxscript.h"
#include "ui/picklist.h"

#include <QTest>

using ValidatorTest::FakeDialog;

// Drives one validator through the members that stand for an editor's state: a case sets them,
// fills the fields, picks or types a category, and calls validate(), which passes the members on
// and lets the validator write some of them back. Dialogs are replaced by FakeDialog objects,
// which answer by form name and keep their inputs. Records must be added before fillEditor(),
// because the category list is read from the file there. Since validation of one field also
// changes the subcategory and item fields, most checks look at those too.
class CategoryValidatorTest : public QObject {
    Q_OBJECT

    ValidatorTest::DataFileEnvironment env;
    std::unique_ptr<ValidatorTest::FieldWindow> window;
    PickList *cboCategory = nullptr;
    PickList *cboSubCategory = nullptr;
    PickList *cboItem1 = nullptr;
    PickList *cboSubItem1 = nullptr;
    PickList *cboItem2 = nullptr;
    PickList *cboSubItem2 = nullptr;
    qint32 checking = 0;

    // What the editor passes and gets back.
    qint32 activity = qdfTTDecrease;
    qint32 editType = qdfMTRTNew;
    qint32 recordNumber = 0;
    Currency total;
    // Set by the validator once it has opened a dialog, even if that dialog was cancelled and the
    // category refused.
    bool showedDialog = false;

    // Selecting an entry counts as a change of the field, so the validator will look at it. A
    // missing entry fails the test but returns only from this helper; the calling case carries on.
    void pick(PickList *field, const QString &entry)
    {
        const int index = field->findExact(entry);
        QVERIFY2(index >= 0, qPrintable(entry));
        field->setListIndex(index);
    }

    void fillEditor()
    {
        FillCategoryCombo(cboCategory, 15, qdfBATFundAssets, false, false, 0, 0, cboSubCategory, true, true);
        FillClassificationItemCombo(cboItem1, 0, false, 0, 0, cboSubItem1);
        FillClassificationItemCombo(cboItem2, 1, false, 0, 0, cboSubItem2);
        // Filling must not pass for an edit: the flags are cleared last, so a field counts as
        // changed only after the case itself touches it.
        for (PickList *field : {cboCategory, cboSubCategory, cboItem1, cboSubItem1, cboItem2, cboSubItem2})
            field->setDataChanged(false);
    }

    // Gathers the long argument list in one place. The validator can write to recordNumber, total
    // and showedDialog, so a case reads its results from these members after the call.
    bool validate()
    {
        return ValidateCategoryCombo(cboCategory, checking, activity, editType, recordNumber, 0,
                                     QDate(2026, 12, 16), QStringLiteral("101"), Variant::null(), 0, total,
                                     showedDialog, cboSubCategory, cboItem1, cboSubItem1, cboItem2, cboSubItem2);
    }

    static QString selected(const PickList *field)
    {
        return field->ListIndex() < 0 ? QStringLiteral("<none>") : field->List(field->ListIndex());
    }

    static QStringList entries(const PickList *field)
    {
        QStringList list;
        for (int i = 0; i < field->ListCount(); ++i)
            list << field->List(i);
        return list;
    }

    // Plays a split editor closed with OK. The total travels as a Currency inside the QVariant,
    // the same type the validator passes in under that key.
    static FakeDialog::Answer splitDone(Currency splitTotal)
    {
        return [splitTotal](const QVariantMap &) {
            return FakeDialog::done({{QStringLiteral("TotalValue"), QVariant::fromValue(splitTotal)}});
        };
    }

private slots:
    void initTestCase() { env.setUp(); }
    void cleanupTestCase() { env.tearDown(); }

    void init()
    {
        env.openNewDataFile();
        checking = env.addAccount(qdfATChecking, QStringLiteral("Checking"));
        // Two classifications with one item each, so that both item fields have a list:
        // fillEditor() fills the first from index 0 and the second from index 1.
        const qint32 c1 = env.addClassification(QStringLiteral("Project"));
        const qint32 c2 = env.addClassification(QStringLiteral("Person"));
        env.addClassificationItem(c1, QStringLiteral("House"));
        env.addClassificationItem(c2, QStringLiteral("Me"));
        window = std::make_unique<ValidatorTest::FieldWindow>();
        // Not sorted, unlike the other fields: its reserved entries and titles have fixed places,
        // and a title must stay directly above the entries it heads.
        cboCategory = window->add(new PickList);
        for (PickList **field : {&cboSubCategory, &cboItem1, &cboSubItem1, &cboItem2, &cboSubItem2}) {
            *field = window->add(new PickList);
            (*field)->setSorted(true);
        }
        QVERIFY(window->showActive());
        // QtTest uses one object for all cases and rows, so values written back by the validator
        // would otherwise carry over.
        activity = qdfTTDecrease;
        editType = qdfMTRTNew;
        recordNumber = 0;
        total = Currency();
        showedDialog = false;
    }

    void cleanup() { window.reset(); }

    void unchangedFieldIsAcceptedWithoutRefill()
    {
        fillEditor();
        cboCategory->setText(QStringLiteral("No such category"));
        cboCategory->setDataChanged(false);
        // An entry that no refill would produce. If it is still there alone afterwards, the
        // validator left the subcategory list untouched.
        cboSubCategory->AddItem(QStringLiteral("left alone"));
        QVERIFY(validate());
        QCOMPARE(entries(cboSubCategory), QStringList{QStringLiteral("left alone")});
    }

    void typedNameIsTrimmedAndRefillsSubCategories()
    {
        const qint32 category = env.addCategory(qdfCTExpense, QStringLiteral("Garden"));
        env.addSubCategory(category, QStringLiteral("Seeds"));
        fillEditor();
        window->type(cboCategory, QStringLiteral("  Garden "));
        QVERIFY(validate());
        QCOMPARE(selected(cboCategory), QStringLiteral("Garden"));
        QCOMPARE(cboCategory->Tag(), QStringLiteral("Garden"));
        // The list was filled without this entry; choosing Garden makes the validator read the
        // subcategories of that category from the file.
        QCOMPARE(entries(cboSubCategory), QStringList{QStringLiteral("Seeds")});
        QVERIFY(!showedDialog);
    }

    void unlistedNameGoesToNewCategoryDialog_data()
    {
        QTest::addColumn<qint32>("activity");
        QTest::addColumn<int>("guessedType");
        QTest::addColumn<bool>("created");
        QTest::newRow("bill guesses expense, created") << qint32(qdfTTDecrease) << 1 << true;
        QTest::newRow("deposit guesses income, created") << qint32(qdfTTIncrease) << 0 << true;
        QTest::newRow("cancelled") << qint32(qdfTTDecrease) << 1 << false;
    }

    void unlistedNameGoesToNewCategoryDialog()
    {
        QFETCH(qint32, activity);
        QFETCH(int, guessedType);
        QFETCH(bool, created);

        env.addCategory(qdfCTExpense, QStringLiteral("Garden"));
        fillEditor();
        // QFETCH declares a local of the same name that hides the member, and validate() reads the
        // member.
        this->activity = activity;
        FakeDialog newCategory(QStringLiteral("frmNewCategory"), [&](const QVariantMap &inputs) {
            if (!created)
                return QVariantMap();
            // The user completes the name in the dialog.
            const qint32 number = env.addCategory(inputs.value(QStringLiteral("DefaultCategoryType")).toInt(),
                                                  inputs.value(QStringLiteral("DefaultName")).toString()
                                                      + QStringLiteral(" patch"));
            // Only the number goes back, so the validator must look up the name. The typed
            // "garden" was stored as "garden patch", and the field has to show the stored one.
            return FakeDialog::done({{QStringLiteral("CategoryNumber"), number}});
        });
        const QStringList before = env.picture();

        window->type(cboCategory, QStringLiteral("garden"));   // other letter case: not the listed one
        QCOMPARE(validate(), created);
        QCOMPARE(newCategory.calls.size(), size_t(1));
        QCOMPARE(newCategory.calls[0].value(QStringLiteral("DefaultName")).toString(), QStringLiteral("garden"));
        QCOMPARE(newCategory.calls[0].value(QStringLiteral("DefaultCategoryType")).toInt(), guessedType);
        if (created) {
            QCOMPARE(selected(cboCategory), QStringLiteral("garden patch"));
            QCOMPARE(cboCategory->Tag(), QStringLiteral("garden patch"));
            // Still one list: the reserved entries first, the new category in its own part.
            QCOMPARE(cboCategory->List(0), strReservedSplit);
        } else {
            QCOMPARE(cboCategory->Text(), QStringLiteral("garden"));
            QVERIFY(ValidatorTest::hasFocus(cboCategory));
            // The text stays for correction and the focus does not move on, while the file is as
            // it was before the dialog.
            QCOMPARE(env.picture(), before);
        }
    }

    void namesakeCategoryIsAskedAboutOnce()
    {
        env.addCategory(qdfCTIncome, QStringLiteral("Presents"));
        const qint32 expense = env.addCategory(qdfCTExpense, QStringLiteral("Presents"));
        fillEditor();
        // The two namesakes differ in type. The chooser is given type 1 because init() set the
        // activity to a decrease, the same guess that is made for a new category.
        ValidatorTest::namesakeIsAskedAboutOnce(*window, cboCategory, [&] { return validate(); },
                                                {.chooser = "frmChooseSpecificCategory",
                                                 .typed = "Presents",
                                                 .asked = {{"CategoryName", "Presents"}, {"DefaultCategoryType", 1}},
                                                 .output = "CategoryNumber",
                                                 .chosen = expense});
    }

    void titleEntryPassesToEntryBelow()
    {
        fillEditor();
        const int title = cboCategory->findExact(strReservedIncomeShortTitle);
        QVERIFY(title >= 0);
        pick(cboCategory, strReservedIncomeShortTitle);
        QVERIFY(validate());
        // A title is no category, so the selection moves down by one: a title at index 4 would
        // leave index 5 selected, with its name in the Tag.
        QCOMPARE(cboCategory->ListIndex(), title + 1);
        QCOMPARE(cboCategory->Tag(), cboCategory->List(title + 1));
    }

    // The split editor's total is taken over where the transaction is new and its total is still
    // 0. A new one with raw total 10000 keeps it, and a changed one keeps its 0, although the
    // editor returns 2500000 in all three rows.
    void splitOpensEditorAndTakesItsTotal_data()
    {
        QTest::addColumn<qint32>("editType");
        QTest::addColumn<qint64>("totalBefore");
        QTest::addColumn<qint64>("totalAfter");
        QTest::newRow("new transaction with total 0") << qint32(qdfMTRTNew) << qint64(0) << qint64(2500000);
        QTest::newRow("new transaction with a total") << qint32(qdfMTRTNew) << qint64(10000) << qint64(10000);
        QTest::newRow("changed transaction") << qint32(qdfMTRTEdit) << qint64(0) << qint64(0);
    }

    void splitOpensEditorAndTakesItsTotal()
    {
        QFETCH(qint32, editType);
        QFETCH(qint64, totalBefore);
        QFETCH(qint64, totalAfter);

        fillEditor();
        // Sets the member that validate() passes on; the fetched local hides it.
        this->editType = editType;
        total = Currency::fromRaw(totalBefore);
        FakeDialog split(QStringLiteral("frmSplitTransaction"), splitDone(Currency::fromRaw(2500000)));

        pick(cboCategory, strReservedSplit);
        QVERIFY(validate());
        QVERIFY(showedDialog);
        QCOMPARE(split.calls.size(), size_t(1));
        QCOMPARE(split.calls[0].value(QStringLiteral("AccountNumber")).toInt(), checking);
        QCOMPARE(split.calls[0].value(QStringLiteral("ParentAccountEditTransactionType")).toInt(), editType);
        QCOMPARE(split.calls[0].value(QStringLiteral("ParentAccountTransactionType")).toInt(), activity);
        // The split editor must start from the total as it was before the validation, not from the
        // one it returns.
        QCOMPARE(split.calls[0].value(QStringLiteral("TotalValue")).value<Currency>(), Currency::fromRaw(totalBefore));
        QCOMPARE(total, Currency::fromRaw(totalAfter));
        // Both item fields show the marker too, since the items of a split belong to its parts and
        // not to the transaction as a whole.
        QCOMPARE(cboItem1->Text(), strReservedSplit);
        QCOMPARE(cboItem2->Text(), strReservedSplit);
        QCOMPARE(cboItem1->Tag(), strReservedSplit);
        QCOMPARE(cboCategory->Tag(), strReservedSplit);

        // Left again with Split accepted: no editor, the marker stays.
        cboCategory->setDataChanged(true);
        QVERIFY(validate());
        // The accepted category in the Tag is still Split, so the count stays at 1. Without
        // setting the changed flag above, the validator would have returned early and this would
        // prove nothing.
        QCOMPARE(split.calls.size(), size_t(1));
        QCOMPARE(cboItem2->Text(), strReservedSplit);

        // Another category takes the marker away.
        pick(cboCategory, strReservedTransfer);
        QVERIFY(validate());
        QCOMPARE(cboItem1->Text(), QString());
        QCOMPARE(cboItem2->Tag(), QString());
    }

    void cancelledDialogsRefuseButReportTheyShowed_data()
    {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("dialog");
        // The entries are written out instead of using the constants, so pick() fails if the list
        // words them differently.
        QTest::newRow("split") << QStringLiteral("Split") << "frmSplitTransaction";
        QTest::newRow("buy") << QStringLiteral("Buy Investment") << "frmBuyInvestment";
    }

    void cancelledDialogsRefuseButReportTheyShowed()
    {
        QFETCH(QString, entry);
        QFETCH(QString, dialog);

        fillEditor();
        FakeDialog cancelled(dialog, {});
        const QStringList before = env.picture();
        pick(cboCategory, entry);
        QVERIFY(!validate());
        // The caller learns that a dialog was shown even though the field is refused.
        QVERIFY(showedDialog);
        QCOMPARE(cancelled.calls.size(), size_t(1));
        QVERIFY(ValidatorTest::hasFocus(cboCategory));
        // The marker goes into the item fields only when the split is accepted, so a cancelled one
        // leaves them empty.
        QCOMPARE(cboItem1->Text(), QString());
        QCOMPARE(env.picture(), before);
    }

    void buyDialogNamesThePurchaseOfNewTransaction()
    {
        fillEditor();
        FakeDialog buy(QStringLiteral("frmBuyInvestment"), [](const QVariantMap &) {
            return FakeDialog::done({{QStringLiteral("TransactionRecordNumber"), 77}});
        });
        pick(cboCategory, strReservedBuyInvestment);
        QVERIFY(validate());
        // The number of the purchase made in the dialog replaces the 0 that stood for a
        // transaction not yet stored.
        QCOMPARE(recordNumber, 77);
        QCOMPARE(buy.calls[0].value(QStringLiteral("FundAccountNumber")).toInt(), checking);
        QCOMPARE(buy.calls[0].value(QStringLiteral("TransactionNumber")).toString(), QStringLiteral("101"));
        // A new transaction has no record number, and the key is left out altogether. The payee
        // check below is looser: isNull() holds for a null value and for a missing key alike.
        QVERIFY(!buy.calls[0].contains(QStringLiteral("TransactionRecordNumber")));
        QVERIFY(buy.calls[0].value(QStringLiteral("PayeeNumber")).isNull());
    }

    void transferListsAccountsInSubCategoryField()
    {
        env.addAccount(qdfATSavings, QStringLiteral("Savings"));
        fillEditor();
        pick(cboCategory, strReservedTransfer);
        QVERIFY(validate());
        // The account being edited is listed as well; "Checking" comes from init(). The
        // parentheses keep the comma between the names from splitting the macro's arguments.
        QCOMPARE(entries(cboSubCategory), (QStringList{QStringLiteral("Checking"), QStringLiteral("Savings")}));
    }

    void emptyTextClearsMarkerAndSubCategories()
    {
        fillEditor();
        // One item field holds the split marker and the other an ordinary item. Clearing the
        // category must empty the first and leave "Me" in the second.
        cboItem1->setText(strReservedSplit);
        cboItem2->setText(QStringLiteral("Me"));
        cboSubCategory->AddItem(QStringLiteral("stale"));
        // Gives the field a text first, so that typing the empty string is a real change from "x"
        // to nothing.
        cboCategory->setText(QStringLiteral("x"));
        window->type(cboCategory, QString());
        QVERIFY(validate());
        QCOMPARE(cboItem1->Text(), QString());
        QCOMPARE(cboItem2->Text(), QStringLiteral("Me"));
        QCOMPARE(cboSubCategory->ListCount(), 0);
    }
};

QTEST_MAIN(CategoryValidatorTest)
#include "tst_combovalidators_category.moc"
