// The transaction fields' validators opening the real master-record dialogs through the dialog
// seam, as the register does: a new payee (AutoAddPayee off), category, subcategory,
// classification item and sub-item typed into a field opens its dialog with the typed text,
// and the record the dialog writes lands in the field; a payee name two payees share opens
// the chooser, whose choice lands in the field.
#include "masterdialogfixture.h"

#include "payees/masterrecorddialogs.h"
#include "register/categorypicklist.h"
#include "register/categoryvalidator.h"
#include "register/classificationvalidators.h"
#include "register/numberandpayeevalidators.h"
#include "register/picklistfillers.h"
#include "register/subcategoryvalidator.h"

#include "ui/messageboxscript.h"
#include "ui/picklist.h"
#include "ui/settingsstore.h"

#include <QListWidget>
#include <QTest>

using namespace MasterDialogTest;
using Env = ValidatorTest::DataFileEnvironment;

// Each test follows one path: set the fields up, create a DialogDriver, type into a field, call
// its validator, then compare the field's selection with the record in the data file. The driver
// has to exist before the validator is called, because the dialog opens and ends inside that call.
// The driver is checked too, since a filled field alone would not prove that the dialog was used.
class MasterDialogRoadsTest : public QObject {
    Q_OBJECT

    Env env;
    // Each init() makes a new window with new lists, and cleanup() destroys it. The plain pointers
    // below are set again by init() and must not be used between the two.
    std::unique_ptr<ValidatorTest::FieldWindow> window;
    PickList *cboPayee = nullptr;
    PickList *cboCategory = nullptr;
    PickList *cboSubCategory = nullptr;
    PickList *cboItem1 = nullptr;
    PickList *cboSubItem1 = nullptr;
    PickList *cboItem2 = nullptr;
    PickList *cboSubItem2 = nullptr;
    qint32 checking = 0;
    Currency total;
    bool showedDialog = false;

    // Fills the lists from the data file as it is now, so a test that adds records directly, such
    // as the two Twins or Pets, has to call it again before it types. The change marks are cleared
    // last, which leaves the typed text as the only change the validator finds.
    void fillEditor()
    {
        FillPayeeCombo(cboPayee, false, 0);
        FillCategoryCombo(cboCategory, 15, qdfBATFundAssets, false, false, 0, 0, cboSubCategory, true, true);
        FillClassificationItemCombo(cboItem1, 0, false, 0, 0, cboSubItem1);
        FillClassificationItemCombo(cboItem2, 1, false, 0, 0, cboSubItem2);
        for (PickList *field : {cboPayee, cboCategory, cboSubCategory, cboItem1, cboSubItem1, cboItem2, cboSubItem2})
            field->setDataChanged(false);
    }

    static QString selected(const PickList *field)
    {
        return field->ListIndex() < 0 ? QStringLiteral("<none>") : field->List(field->ListIndex());
    }

private slots:
    void initTestCase()
    {
        env.setUp();
        setProgramGlobals();
        RegisterMasterRecordDialogs();
    }
    void cleanupTestCase() { env.tearDown(); }

    void init()
    {
        env.openNewDataFile();
        // Written before each test, so that no stored value decides the outcome; with payees added
        // on their own, newPayeeLandsInTheField() would fail at driver.shown.
        SettingsStore::write(QStringLiteral("TransactionEdit"), QStringLiteral("AutoAddPayee"), QStringLiteral("False"));
        checking = env.addAccount(qdfATChecking, QStringLiteral("Checking"));
        // Two classifications are needed because fillEditor() fills one item field for index 0 and
        // one for index 1. House is put under the first, where newSubItemLandsInTheField() looks
        // for it in cboItem1.
        const qint32 c1 = env.addClassification(QStringLiteral("Project"));
        env.addClassification(QStringLiteral("Person"));
        env.addClassificationItem(c1, QStringLiteral("House"));
        window = std::make_unique<ValidatorTest::FieldWindow>();
        cboPayee = window->add(new PickList);
        cboPayee->setSorted(true);
        cboCategory = window->add(new PickList);
        // Runs over the addresses of the members, so that the loop can set the pointers
        // themselves. The category list is left out because it alone is not set to be sorted.
        for (PickList **field : {&cboSubCategory, &cboItem1, &cboSubItem1, &cboItem2, &cboSubItem2}) {
            *field = window->add(new PickList);
            (*field)->setSorted(true);
        }
        QVERIFY(window->showActive());
        total = Currency();
        fillEditor();
    }

    void cleanup() { window.reset(); }

    void newPayeeLandsInTheField()
    {
        QString shownName;
        DialogDriver driver(QStringLiteral("frmNewPayee"), [&](QDialog *d) {
            shownName = nameEdit(d)->text();
            pressEnter(d);
        });
        window->type(cboPayee, QStringLiteral("Newco"));
        QVERIFY(ValidatePayeeCombo(cboPayee));
        QVERIFY(driver.shown);
        QCOMPARE(shownName, QStringLiteral("Newco"));
        const qint32 number = Env::scalar(QStringLiteral("SELECT PayeeNumber FROM Payee WHERE PayeeName = 'Newco'"));
        QCOMPARE(selected(cboPayee), QStringLiteral("Newco"));
        QCOMPARE(cboPayee->ItemData(cboPayee->ListIndex()), number);
    }

    void namesakePayeeIsChosenInTheDialog()
    {
        Env::addPayee(QStringLiteral("Twin"));
        // Both entries read Twin, so only the number tells which was taken. The chooser is
        // expected to start on the first, and one press of Down moves to the second, whose number
        // must land in the field.
        const qint32 second = Env::addPayee(QStringLiteral("Twin"));
        fillEditor();
        DialogDriver driver(QStringLiteral("frmChooseSpecificPayee"), [&](QDialog *d) {
            QTest::keyClick(d->findChild<QListWidget *>(QStringLiteral("lstChoice")), Qt::Key_Down);
            pressEnter(d);
        });
        window->type(cboPayee, QStringLiteral("Twin"));
        QVERIFY(ValidatePayeeCombo(cboPayee));
        QVERIFY(driver.shown);
        QCOMPARE(cboPayee->ItemData(cboPayee->ListIndex()), second);
    }

    void newCategoryLandsInTheField()
    {
        qint32 recordNumber = 0;
        DialogDriver driver(QStringLiteral("frmNewCategory"), [&](QDialog *d) { pressEnter(d); });
        window->type(cboCategory, QStringLiteral("Pets"));
        QVERIFY(ValidateCategoryCombo(cboCategory, checking, qdfTTDecrease, qdfMTRTNew, recordNumber, 0,
                                      QDate(2026, 12, 16), QStringLiteral("101"), Variant::null(), 0, total,
                                      showedDialog, cboSubCategory, cboItem1, cboSubItem1, cboItem2, cboSubItem2));
        QVERIFY(driver.shown);
        // The type is part of the query: a category called Pets saved with another type would not
        // match, and the check for a nonzero number is there to catch that.
        const qint32 number = Env::scalar(
            QStringLiteral("SELECT CategoryNumber FROM Category WHERE CategoryName = 'Pets' AND CategoryType = 1"));
        QVERIFY(number != 0);
        QCOMPARE(selected(cboCategory), QStringLiteral("Pets"));
        QCOMPARE(cboCategory->ItemData(cboCategory->ListIndex()), number);
    }

    void newSubCategoryLandsInTheField()
    {
        const qint32 pets = Env::addCategory(qdfCTExpense, QStringLiteral("Pets"));
        fillEditor();
        // Puts the category field into a settled state by hand: Pets selected, the Tag equal to
        // its text and no change pending. fillEditor() must come first, or Pets would not be in
        // the list to be found.
        cboCategory->setListIndex(cboCategory->findExact(QStringLiteral("Pets")));
        cboCategory->setTag(cboCategory->Text());
        cboCategory->setDataChanged(false);
        QString parentShown;
        DialogDriver driver(QStringLiteral("frmNewSubCategory"), [&](QDialog *d) {
            parentShown = d->findChild<PickList *>(QStringLiteral("cboCategory"))->Text();
            pressEnter(d);
        });
        window->type(cboSubCategory, QStringLiteral("Vet"));
        QVERIFY(ValidateSubCategoryCombo(cboSubCategory, cboCategory, qdfBATFundAssets, cboItem1, cboSubItem1, cboItem2,
                                         cboSubItem2));
        QVERIFY(driver.shown);
        QCOMPARE(parentShown, QStringLiteral("Pets"));
        const qint32 number = Env::scalar(
            QStringLiteral("SELECT SubCategoryNumber FROM SubCategory WHERE SubCategoryName = 'Vet' AND CategoryNumber = %1")
                .arg(pets));
        QVERIFY(number != 0);
        QCOMPARE(selected(cboSubCategory), QStringLiteral("Vet"));
        QCOMPARE(cboSubCategory->ItemData(cboSubCategory->ListIndex()), number);
    }

    void newItemLandsInTheField()
    {
        DialogDriver driver(QStringLiteral("frmNewClassificationItem"), [&](QDialog *d) { pressEnter(d); });
        window->type(cboItem1, QStringLiteral("Garage"));
        QVERIFY(ValidateClassificationItemCombo(cboItem1, 0, checking, qdfTTDecrease, qdfMTRTNew, false, total,
                                                showedDialog, true, cboSubItem1, cboItem2, cboSubItem2, cboCategory,
                                                cboSubCategory));
        QVERIFY(driver.shown);
        const qint32 number = Env::scalar(
            QStringLiteral("SELECT ClassificationItemNumber FROM ClassificationItem WHERE ClassificationItemName = 'Garage'"));
        QVERIFY(number != 0);
        QCOMPARE(selected(cboItem1), QStringLiteral("Garage"));
        QCOMPARE(cboItem1->ItemData(cboItem1->ListIndex()), number);
    }

    void newSubItemLandsInTheField()
    {
        cboItem1->setListIndex(cboItem1->findExact(QStringLiteral("House")));
        cboItem1->setTag(cboItem1->Text());
        // The sub-item list depends on the item selected, so House is chosen before this call. The
        // change marks are cleared after it, so that none is left over from the set-up.
        FillClassificationSubItemCombo(cboSubItem1, cboItem1, false, 0);
        cboItem1->setDataChanged(false);
        cboSubItem1->setDataChanged(false);
        DialogDriver driver(QStringLiteral("frmNewClassificationSubItem"), [&](QDialog *d) { pressEnter(d); });
        window->type(cboSubItem1, QStringLiteral("Roof"));
        QVERIFY(ValidateClassificationSubItemCombo(cboSubItem1, cboItem1, 0, cboItem2, cboSubItem2, cboCategory,
                                                   cboSubCategory));
        QVERIFY(driver.shown);
        const qint32 number = Env::scalar(QStringLiteral(
            "SELECT ClassificationSubItemNumber FROM ClassificationSubItem WHERE ClassificationSubItemName = 'Roof'"));
        QVERIFY(number != 0);
        QCOMPARE(selected(cboSubItem1), QStringLiteral("Roof"));
        QCOMPARE(cboSubItem1->ItemData(cboSubItem1->ListIndex()), number);
    }
};

QTEST_MAIN(MasterDialogRoadsTest)
#include "tst_masterdialogs_roads.moc"
