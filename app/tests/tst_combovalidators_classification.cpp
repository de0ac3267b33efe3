// The classification item and sub-item validators on real fields filled from a data file: new
// items and sub-items through their dialogs, the split marker typed into an item field, and the
// marker kept in step with the other slot and the category field.
#include "register/classificationvalidators.h"
#include "validatortestfixture.h"

#include "register/categorypicklist.h"
#include "register/picklistfillers.h"

#include "ui/messageboxscript.h"
#include "ui/picklist.h"

#include <QTest>

using ValidatorTest::FakeDialog;

// init builds a new data file and window before every test. A test then calls fillEditor, enters
// text through window->type and calls a validator by hand, so the return value and the state of
// the six fields can be checked directly.
class ClassificationValidatorsTest : public QObject {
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
    qint32 classification1 = 0;
    qint32 house = 0;
    qint32 garden = 0;
    // The item validator writes its results into total and showedDialog. init resets both, so a
    // test can tell "not touched" from "set".
    Currency total;
    bool showedDialog = false;

    // Call this after the data file holds its classifications, because the lists are read from it.
    // Item and sub-item fields are passed in pairs, slot 0 for the first and slot 1 for the
    // second.
    void fillEditor()
    {
        FillCategoryCombo(cboCategory, 15, qdfBATFundAssets, false, false, 0, 0, cboSubCategory, true, true);
        FillClassificationItemCombo(cboItem1, 0, false, 0, 0, cboSubItem1);
        FillClassificationItemCombo(cboItem2, 1, false, 0, 0, cboSubItem2);
        // Clearing the flags comes after the fills, so that what the test enters next is the only
        // edit the validators see.
        for (PickList *field : {cboCategory, cboSubCategory, cboItem1, cboSubItem1, cboItem2, cboSubItem2})
            field->setDataChanged(false);
    }

    // Validates the first slot and hands over the second slot and the category pair as the fields
    // whose split marker must be kept in step. Pass false for canSplit to check the refusal.
    bool validateItem1(bool canSplit = true)
    {
        return ValidateClassificationItemCombo(cboItem1, 0, checking, qdfTTDecrease, qdfMTRTNew, false, total,
                                               showedDialog, canSplit, cboSubItem1, cboItem2, cboSubItem2,
                                               cboCategory, cboSubCategory);
    }

    // The sub-item validator takes neither total nor showedDialog, so tests of this path judge it
    // by its return value and the fields alone.
    bool validateSubItem1()
    {
        return ValidateClassificationSubItemCombo(cboSubItem1, cboItem1, 0, cboItem2, cboSubItem2, cboCategory,
                                                  cboSubCategory);
    }

    static QString selected(const PickList *field)
    {
        return field->ListIndex() < 0 ? QStringLiteral("<none>") : field->List(field->ListIndex());
    }

    // Keeps the list order, so a comparison covers the order of the rows as well as their content.
    static QStringList entries(const PickList *field)
    {
        QStringList list;
        for (int i = 0; i < field->ListCount(); ++i)
            list << field->List(i);
        return list;
    }

private slots:
    void initTestCase() { env.setUp(); }
    void cleanupTestCase() { env.tearDown(); }

    // The data comes before the window, and the lists stay empty until fillEditor. A failed check
    // here makes Qt Test skip the test function.
    void init()
    {
        env.openNewDataFile();
        checking = env.addAccount(qdfATChecking, QStringLiteral("Checking"));
        classification1 = env.addClassification(QStringLiteral("Project"));
        const qint32 classification2 = env.addClassification(QStringLiteral("Person"));
        house = env.addClassificationItem(classification1, QStringLiteral("House"));
        garden = env.addClassificationItem(classification1, QStringLiteral("Garden"));
        // House gets the only sub-item. A list of exactly "Roof" therefore proves that the
        // sub-items were refilled for House.
        env.addClassificationSubItem(house, QStringLiteral("Roof"));
        env.addClassificationItem(classification2, QStringLiteral("Me"));
        window = std::make_unique<ValidatorTest::FieldWindow>();
        cboCategory = window->add(new PickList);
        for (PickList **field : {&cboSubCategory, &cboItem1, &cboSubItem1, &cboItem2, &cboSubItem2}) {
            *field = window->add(new PickList);
            (*field)->setSorted(true);
        }
        // The window has to be active, since several tests check which field has the focus.
        QVERIFY(window->showActive());
        total = Currency();
        showedDialog = false;
    }

    void cleanup() { window.reset(); }

    // The blanks around "House" must not prevent the match. Acceptance also stores the item's text
    // in Tag and loads its sub-items without opening a dialog.
    void listedItemIsSelectedAndRefillsSubItems()
    {
        fillEditor();
        window->type(cboItem1, QStringLiteral(" House "));
        QVERIFY(validateItem1());
        QCOMPARE(selected(cboItem1), QStringLiteral("House"));
        QCOMPARE(cboItem1->Tag(), QStringLiteral("House"));
        QCOMPARE(entries(cboSubItem1), QStringList{QStringLiteral("Roof")});
        QVERIFY(!showedDialog);
    }

    void unlistedItemGoesToNewItemDialog_data()
    {
        QTest::addColumn<bool>("created");
        QTest::newRow("created") << true;
        QTest::newRow("cancelled") << false;
    }

    // Both rows type a name that no item has, so the dialog opens once either way. Only its
    // outcome decides whether the validator accepts.
    void unlistedItemGoesToNewItemDialog()
    {
        QFETCH(bool, created);

        fillEditor();
        // An empty map stands for a cancelled dialog. For "created" the handler really adds the
        // item to the file, because the validator gets back only a number and has to find the
        // matching row.
        FakeDialog newItem(QStringLiteral("frmNewClassificationItem"), [&](const QVariantMap &inputs) {
            if (!created)
                return QVariantMap();
            const qint32 number =
                env.addClassificationItem(classification1, inputs.value(QStringLiteral("DefaultName")).toString());
            return FakeDialog::done({{QStringLiteral("ClassificationItemNumber"), number}});
        });
        const QStringList before = env.picture();
        window->type(cboItem1, QStringLiteral("Garage"));
        QCOMPARE(validateItem1(), created);
        QCOMPARE(newItem.calls.size(), size_t(1));
        // The type given to the dialog matches the 0 that validateItem1 passes for the first slot.
        QCOMPARE(newItem.calls[0].value(QStringLiteral("ClassificationType")).toInt(), 0);
        QCOMPARE(newItem.calls[0].value(QStringLiteral("DefaultName")).toString(), QStringLiteral("Garage"));
        if (created) {
            QCOMPARE(selected(cboItem1), QStringLiteral("Garage"));
        } else {
            // After a cancel the typed name stays in the field, the focus is there for a
            // correction, and the file is unchanged.
            QCOMPARE(cboItem1->Text(), QStringLiteral("Garage"));
            QVERIFY(ValidatorTest::hasFocus(cboItem1));
            QCOMPARE(env.picture(), before);
        }
    }

    void splitTypedInItemSplitsTransaction()
    {
        fillEditor();
        // The dialog answers with 40 while total starts at zero, so the check below shows that the
        // dialog's value was carried over.
        FakeDialog split(QStringLiteral("frmSplitTransaction"), [](const QVariantMap &) {
            return FakeDialog::done({{QStringLiteral("TotalValue"), QVariant::fromValue(Currency::fromLong(40))}});
        });
        window->type(cboItem1, strReservedSplit);
        QVERIFY(validateItem1());
        QVERIFY(showedDialog);
        QCOMPARE(split.calls.size(), size_t(1));
        QCOMPARE(total, Currency::fromLong(40));
        QCOMPARE(cboItem1->Text(), strReservedSplit);
        // The marker spreads from the edited item to the other slot and the category, and the
        // sub-category list is emptied.
        QCOMPARE(cboItem2->Text(), strReservedSplit);
        QCOMPARE(cboCategory->Text(), strReservedSplit);
        QCOMPARE(cboCategory->Tag(), strReservedSplit);
        QCOMPARE(cboSubCategory->ListCount(), 0);

        // Another item takes the marker away from the other slot and the category.
        window->type(cboItem1, QStringLiteral("Garden"));
        QVERIFY(validateItem1());
        // The count is still 1: replacing the marker with a listed item does not open the split
        // dialog again.
        QCOMPARE(split.calls.size(), size_t(1));
        QCOMPARE(cboItem2->Text(), QString());
        QCOMPARE(cboCategory->Text(), QString());
        QCOMPARE(cboCategory->Tag(), QString());
    }

    // With canSplit false the marker is refused before any dialog opens, and it does not reach the
    // category.
    void splitRefusedWhereItCannotStart()
    {
        fillEditor();
        FakeDialog split(QStringLiteral("frmSplitTransaction"), {});
        MessageBoxScript boxes;
        window->type(cboItem1, strReservedSplit);
        QVERIFY(!validateItem1(false));
        QCOMPARE(boxes.lastText(), QStringLiteral("You cannot split the transaction now."));
        QCOMPARE(boxes.asked().first().icon, Msg::Exclamation);
        QCOMPARE(split.calls.size(), size_t(0));
        QVERIFY(ValidatorTest::hasFocus(cboItem1));
        QCOMPARE(cboCategory->Text(), QString());
    }

    // The return value and showedDialog are separate results: a cancelled split returns false yet
    // still reports that a dialog was shown. The marker stays where it was typed, is not copied to
    // the second slot, and total keeps its zero.
    void cancelledSplitRefusesButReportsItShowed()
    {
        fillEditor();
        FakeDialog split(QStringLiteral("frmSplitTransaction"), {});
        window->type(cboItem1, strReservedSplit);
        QVERIFY(!validateItem1());
        QVERIFY(showedDialog);
        QCOMPARE(cboItem1->Text(), strReservedSplit);
        QCOMPARE(cboItem2->Text(), QString());
        QCOMPARE(total, Currency());
    }

    void subItemMatchesOrIsCreated_data()
    {
        QTest::addColumn<bool>("itemSelected");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("dialogOpens");
        QTest::addColumn<QString>("itemAfter");
        QTest::addColumn<QString>("subItemAfter");
        QTest::newRow("listed sub-item") << true << "Roof" << false << "House" << "Roof";
        QTest::newRow("new under the selected item") << true << "Walls" << true << "House" << "Walls";
        // With no item selected the fake dialog picks Garden, so both fields must follow the
        // numbers it returns.
        QTest::newRow("new without an item: the dialog's item follows")
            << false << "Beds" << true << "Garden" << "Beds";
    }

    void subItemMatchesOrIsCreated()
    {
        QFETCH(bool, itemSelected);
        QFETCH(QString, typed);
        QFETCH(bool, dialogOpens);
        QFETCH(QString, itemAfter);
        QFETCH(QString, subItemAfter);

        fillEditor();
        if (itemSelected) {
            // Selecting House is followed by an explicit refill, so that "Roof" is already listed
            // when it is typed and needs no dialog.
            cboItem1->setListIndex(cboItem1->findExact(QStringLiteral("House")));
            FillClassificationSubItemCombo(cboSubItem1, cboItem1, false, 0);
        }
        FakeDialog newSubItem(QStringLiteral("frmNewClassificationSubItem"), [&](const QVariantMap &inputs) {
            // "Walls" arrives with House as the default item and is added there. "Beds" arrives
            // without a default, so the handler uses garden and ignores the default number.
            const qint32 item = inputs.value(QStringLiteral("HasDefaultClassificationItemNumber")).toBool()
                                    ? inputs.value(QStringLiteral("DefaultClassificationItemNumber")).toInt()
                                    : garden;
            const qint32 number =
                env.addClassificationSubItem(item, inputs.value(QStringLiteral("DefaultName")).toString());
            // Both numbers are returned because the item may have changed too, as it does for
            // "Beds".
            return FakeDialog::done({{QStringLiteral("ClassificationItemNumber"), item},
                                     {QStringLiteral("ClassificationSubItemNumber"), number}});
        });
        window->type(cboSubItem1, typed);
        QVERIFY(validateSubItem1());
        QCOMPARE(newSubItem.calls.size(), size_t(dialogOpens ? 1 : 0));
        if (dialogOpens)
            QCOMPARE(newSubItem.calls[0].value(QStringLiteral("HasDefaultClassificationItemNumber")).toBool(),
                     itemSelected);
        QCOMPARE(selected(cboItem1), itemAfter);
        QCOMPARE(selected(cboSubItem1), subItemAfter);
        QCOMPARE(cboSubItem1->Tag(), subItemAfter);
    }

    void subItemWithoutAnyItemIsRefused()
    {
        // The second classification has one item; a file whose classification has none:
        env.closeDataFile();
        // This replaces the file that init opened, so house and garden no longer refer to anything
        // in the open file. The window is kept, and fillEditor reloads its lists.
        env.openNewDataFile();
        env.addClassification(QStringLiteral("Empty"));
        fillEditor();
        const QStringList before = env.picture();
        MessageBoxScript boxes;
        window->type(cboSubItem1, QStringLiteral("Anything"));
        QVERIFY(!validateSubItem1());
        QCOMPARE(boxes.lastText(),
                 QStringLiteral("Before you add classification sub-items, you must add classification items."));
        // The refusal leaves the focus on the sub-item and adds nothing to the file.
        QVERIFY(ValidatorTest::hasFocus(cboSubItem1));
        QCOMPARE(env.picture(), before);
    }

    void emptySubItemTouchesNothingElse()
    {
        fillEditor();
        cboItem2->setText(strReservedSplit);
        // The field first gets some text, so that emptying it is a real change.
        cboSubItem1->setText(QStringLiteral("x"));
        window->type(cboSubItem1, QString());
        QVERIFY(validateSubItem1());
        QCOMPARE(cboSubItem1->Tag(), QString());
        QCOMPARE(cboItem2->Text(), strReservedSplit);
    }

    // Counterpart of the empty case: a sub-item that is filled in clears the marker from the
    // second slot and the category.
    void subItemDropsMarkerElsewhere()
    {
        fillEditor();
        cboItem1->setListIndex(cboItem1->findExact(QStringLiteral("House")));
        FillClassificationSubItemCombo(cboSubItem1, cboItem1, false, 0);
        // The marker is set directly, which gives the state after a split without running the
        // split dialog.
        cboItem2->setText(strReservedSplit);
        cboCategory->setText(strReservedSplit);
        window->type(cboSubItem1, QStringLiteral("Roof"));
        QVERIFY(validateSubItem1());
        QCOMPARE(cboItem2->Text(), QString());
        QCOMPARE(cboCategory->Text(), QString());
    }
};

// The .moc include that follows is needed because the Q_OBJECT class is defined in this source
// file.
QTEST_MAIN(ClassificationValidatorsTest)
#include "tst_combovalidators_classification.moc"
