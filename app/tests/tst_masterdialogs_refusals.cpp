// Every master-record dialog, opened through the dialog seam as its callers open it, in each way
// it can end without doing its work: nothing to work on (it closes before it shows), Esc, the
// close box, an empty name, a name the engine refuses and the dialog words, a full table, and
// any other failure of the write (the test hook fails the write), and a full disk, which the
// message names. Each case checks Cancel, the message, whether the dialog is still open, and that
// the file is as it was; a dialog that hangs is closed by the driver's time limit and fails the case.
#include "masterdialogfixture.h"

#include "payees/masterrecorddialogs.h"

#include "db/database.h"
#include "db/diskfull.h"
#include "ui/messageboxscript.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>

using namespace MasterDialogTest;
using Env = ValidatorTest::DataFileEnvironment;

namespace {

// A Way travels through the data table as an int and is cast back in the test. The values are
// spelled out again in wayName(), applies(), the loop of the data function and the switch that
// drives the dialog, so a new one has to be added in each of these and to the conditions on the
// expected outcome.
enum class Way { Nothing, Esc, CloseBox, EmptyName, Refused, TableFull, OtherError, DiskFull };

const char *wayName(Way way)
{
    switch (way) {
    case Way::Nothing: return "nothing to work on";
    case Way::Esc: return "Esc";
    case Way::CloseBox: return "close box";
    case Way::EmptyName: return "empty name";
    case Way::Refused: return "refused name";
    case Way::TableFull: return "table full";
    case Way::OtherError: return "other error";
    case Way::DiskFull: return "full disk";
    }
    return "";
}

// What a dialog needs for each way. A way left empty does not apply to the dialog.
struct Spec {
    // The name open() is called with, and the first half of the data row's name. specs() fills the
    // fields by position, so a field added or moved in the middle shifts the values of every
    // entry.
    QString dialog;
    // Makes the records the dialog works on and returns its inputs.
    std::function<QVariantMap()> inputs;
    // Makes a file where the dialog finds nothing to work on and returns its inputs.
    std::function<QVariantMap()> nothing;
    // Left empty where the dialog is expected to close without a word; the test then wants no
    // message box at all. Of the entries below, only frmNewSubCategory sets it.
    QString nothingMessage;
    bool hasName = true;
    // Makes what the name collides with; returns the name to type and the expected message.
    std::function<std::pair<QString, QString>()> refused;
    // Takes every free number of the dialog's table.
    std::function<void()> fill;
    QString fullMessage;
    // Serves both a failing write and a full disk; left empty, neither is run. For the full disk
    // the test replaces the closing " Please contact us.", so a text without exactly these words
    // would be expected unchanged.
    QString failMessage;
};

// Takes the snapshot that is compared before and after the dialog. Each table's name goes in ahead
// of its rows, so a row stays tied to its table even when other tables are empty. The comparison
// covers these six tables only.
QStringList fileRows()
{
    QStringList all;
    for (const char *table : {"Payee", "Category", "SubCategory", "Classification", "ClassificationItem",
                              "ClassificationSubItem"})
        all << QString::fromLatin1(table) << Env::rows(QString::fromLatin1(table));
    return all;
}

qint32 expenseCategory(const QString &name)
{
    return Env::addCategory(qdfCTExpense, name);
}

// Goes from the budget rows through the subcategories to the categories, so that no row is left
// pointing at one already deleted. All subcategories go, but only categories with CategoryAttr 0;
// a caller that wants the others gone too has to delete them itself, as the frmOtherCategory entry
// does.
void removeCommonCategories()
{
    for (const char *sql : {"DELETE FROM SubCategoryBudgetInfo", "DELETE FROM CategoryBudgetInfo",
                            "DELETE FROM SubCategory", "DELETE FROM Category WHERE CategoryAttr = 0"})
        gdbQdf->Execute(QString::fromLatin1(sql));
}

const QString kClass1 = QStringLiteral("Family members");

// Runs once for the data table and again in each row, which finds its entry by index, so the order
// must come out the same on every call. Building the list only stores the functions and touches no
// data file: Qt Test asks for the rows before init() has opened one.
std::vector<Spec> specs()
{
    const auto none = [] { return QVariantMap{}; };
    std::vector<Spec> all;

    // The third field is empty because the dialog needs no existing record, and refused is empty
    // because payees may share a name: the frmChooseSpecificPayee entry adds two called Twin.
    all.push_back({QStringLiteral("frmNewPayee"), [] { return QVariantMap{{"DefaultName", "Brand new"}}; }, {}, {}, true, {},
                   [] { fillTable("Payee", "PayeeNumber", "PayeeName", false); },
                   "You have created as many payees as a file can hold. To create this payee, first delete some "
                   "other payees.",
                   "Cannot create the payee. Please contact us."});

    all.push_back({QStringLiteral("frmNewCategory"),
                   [] { return QVariantMap{{"DefaultCategoryType", 1}, {"DefaultName", "Brand new"}}; }, {}, {}, true,
                   [] {
                       // The stored and the typed name differ only in case, so the row passes only
                       // if names are compared without regard to case. The message must quote the
                       // typed "hobbies", not the stored "Hobbies". The other entries with a
                       // refused name are built the same way.
                       expenseCategory(QStringLiteral("Hobbies"));
                       return std::make_pair(QStringLiteral("hobbies"),
                                             QStringLiteral("Another expense category is already named \"hobbies\". Please "
                                                            "choose another type or enter another name."));
                   },
                   [] { fillTable("Category", "CategoryNumber", "CategoryName", false, "CategoryAttr, CategoryType", "0, 1"); },
                   "You have created as many categories as a file can hold. To create this category, first delete "
                   "some other categories.",
                   "Cannot create the category. Please contact us."});

    all.push_back({QStringLiteral("frmNewSubCategory"),
                   [] {
                       // The lambdas share no variables, so the name is the link between them:
                       // refused and fill look the category up again as 'Parent' in the file that
                       // inputs has just prepared. Renaming it here means changing both queries
                       // and the expected message.
                       const qint32 parent = expenseCategory(QStringLiteral("Parent"));
                       return QVariantMap{{"DefaultCategoryNumber", parent}, {"HasDefaultCategoryNumber", true},
                                          {"DefaultName", "Brand new"}};
                   },
                   [] {
                       removeCommonCategories();
                       return QVariantMap{{"DefaultName", "Brand new"}};
                   },
                   "There is no category to create a subcategory for.", true,
                   [] {
                       const qint32 parent = Env::scalar(
                           QStringLiteral("SELECT CategoryNumber FROM Category WHERE CategoryName = 'Parent'"));
                       Env::addSubCategory(parent, QStringLiteral("Lunch"));
                       return std::make_pair(QStringLiteral("LUNCH"),
                                             QStringLiteral("The category \"Parent\" already has a subcategory named "
                                                            "\"LUNCH\". Please enter another name."));
                   },
                   [] {
                       fillTable("SubCategory", "SubCategoryNumber", "SubCategoryName", false, "CategoryNumber",
                                 "(SELECT CategoryNumber FROM Category WHERE CategoryName = 'Parent')");
                   },
                   "You have created as many subcategories as a file can hold. To create this subcategory, first "
                   "delete some other subcategories.",
                   "Cannot create the subcategory. Please contact us."});

    // With no name, no records to miss and no failure texts, only Esc and the close box apply,
    // which makes two rows. The same holds for frmNewClassificationItemOrSubItem.
    all.push_back({QStringLiteral("frmNewCategoryOrSubCategory"), none, {}, {}, false, {}, {}, {}, {}});

    all.push_back({QStringLiteral("frmNewClassification"), none, {}, {}, true,
                   [] {
                       Env::addClassification(QStringLiteral("Places"));
                       return std::make_pair(QStringLiteral("places"),
                                             QStringLiteral("Another classification is already named \"places\". Please "
                                                            "enter another name."));
                   },
                   [] { fillTable("Classification", "ClassificationNumber", "ClassificationName", true); },
                   "You have created as many classifications as a file can hold. To create this classification, first "
                   "delete some other classifications.",
                   "Cannot create the classification. Please contact us."});

    // The inputs are the same in both functions; the file makes the difference. The first adds a
    // classification, the second leaves the newly opened file without one, so ClassificationType 0
    // has nothing to refer to.
    all.push_back({QStringLiteral("frmNewClassificationItem"),
                   [] {
                       Env::addClassification(kClass1);
                       return QVariantMap{{"ClassificationType", 0}, {"DefaultName", "Brand new"}};
                   },
                   [] { return QVariantMap{{"ClassificationType", 0}, {"DefaultName", "Brand new"}}; }, {}, true,
                   [] {
                       Env::addClassificationItem(Env::scalar("SELECT MIN(ClassificationNumber) FROM Classification"),
                                                  QStringLiteral("Ann"));
                       return std::make_pair(QStringLiteral("ANN"),
                                             QStringLiteral("The \"Family members\" classification already has an item "
                                                            "named \"ANN\". Please enter another name."));
                   },
                   [] {
                       fillTable("ClassificationItem", "ClassificationItemNumber", "ClassificationItemName", false,
                                 "ClassificationNumber", "(SELECT MIN(ClassificationNumber) FROM Classification)");
                   },
                   "You have created as many classification items as a file can hold. To create this classification "
                   "item, first delete some other classification items.",
                   "Cannot create the Family members item. Please contact us."});

    all.push_back({QStringLiteral("frmNewClassificationSubItem"),
                   [] {
                       const qint32 c = Env::addClassification(kClass1);
                       const qint32 item = Env::addClassificationItem(c, QStringLiteral("Ann"));
                       return QVariantMap{{"ClassificationType", 0}, {"DefaultClassificationItemNumber", item},
                                          {"HasDefaultClassificationItemNumber", true}, {"DefaultName", "Brand new"}};
                   },
                   [] {
                       Env::addClassification(kClass1);   // a classification without items
                       return QVariantMap{{"ClassificationType", 0}, {"DefaultName", "Brand new"}};
                   },
                   {}, true,
                   [] {
                       // The query has no WHERE because Ann is the only item in the file. A second
                       // item added in inputs could make it pick the wrong parent.
                       Env::addClassificationSubItem(
                           Env::scalar("SELECT ClassificationItemNumber FROM ClassificationItem"), QStringLiteral("Toys"));
                       return std::make_pair(QStringLiteral("toys"),
                                             QStringLiteral("The item \"Ann\" already has a sub-item named \"toys\". "
                                                            "Please enter another name."));
                   },
                   [] {
                       fillTable("ClassificationSubItem", "ClassificationSubItemNumber", "ClassificationSubItemName",
                                 false, "ClassificationItemNumber",
                                 "(SELECT ClassificationItemNumber FROM ClassificationItem)");
                   },
                   "You have created as many classification sub-items as a file can hold. To create this "
                   "classification sub-item, first delete some other classification sub-items.",
                   "Cannot create the sub-item. Please contact us."});

    all.push_back({QStringLiteral("frmNewClassificationItemOrSubItem"), none, {}, {}, false, {}, {}, {}, {}});

    all.push_back({QStringLiteral("frmChooseSpecificPayee"),
                   [] {
                       Env::addPayee(QStringLiteral("Twin"));
                       Env::addPayee(QStringLiteral("Twin"));
                       return QVariantMap{{"PayeeName", "Twin"}};
                   },
                   [] { return QVariantMap{{"PayeeName", "Nobody"}}; }, {}, false, {}, {}, {}, {}});

    all.push_back({QStringLiteral("frmChooseSpecificCategory"),
                   [] {
                       Env::addCategory(qdfCTIncome, QStringLiteral("Both"));
                       Env::addCategory(qdfCTExpense, QStringLiteral("Both"));
                       return QVariantMap{{"CategoryName", "Both"}, {"DefaultCategoryType", 1}};
                   },
                   [] { return QVariantMap{{"CategoryName", "Nothing"}, {"DefaultCategoryType", 1}}; }, {}, false, {}, {},
                   {}, {}});

    all.push_back({QStringLiteral("frmOtherPayee"),
                   [] {
                       const qint32 p = Env::addPayee(QStringLiteral("Ann"));
                       return QVariantMap{{"DefaultPayeeNumber", p}, {"HasDefaultPayeeNumber", true}};
                   },
                   [] { return QVariantMap{{"HasDefaultPayeeNumber", false}}; }, {}, false, {}, {}, {}, {}});

    // Inputs adds no category, so Esc and the close box rely on the categories a new file already
    // has. The way with nothing to work on must therefore delete: removeCommonCategories() takes
    // those with CategoryAttr 0, and the statement after it the remaining ones of types 0 and 1.
    all.push_back({QStringLiteral("frmOtherCategory"), [] { return QVariantMap{{"HasDefaultCategoryNumber", false}}; },
                   [] {
                       // No income and no expense category at all, the reserved transfer ones included.
                       removeCommonCategories();
                       gdbQdf->Execute(QStringLiteral("DELETE FROM Category WHERE CategoryType IN (0, 1)"));
                       return QVariantMap{{"HasDefaultCategoryNumber", false}};
                   },
                   {}, false, {}, {}, {}, {}});

    all.push_back({QStringLiteral("frmOtherClassification"),
                   [] {
                       Env::addClassification(kClass1);
                       return QVariantMap{{"HasDefaultClassificationNumber", false}};
                   },
                   [] { return QVariantMap{{"HasDefaultClassificationNumber", false}}; }, {}, false, {}, {}, {}, {}});

    // Modifying adds no row, so no modify dialog has a fill. Refused is empty too, since payee
    // names may repeat. The number 4321 is meant to match no payee, in a file to which this way
    // has added nothing.
    all.push_back({QStringLiteral("frmModifyPayee"),
                   [] { return QVariantMap{{"PayeeNumber", Env::addPayee(QStringLiteral("Old name"))}}; },
                   [] { return QVariantMap{{"PayeeNumber", 4321}}; }, {}, true, {}, {}, {},
                   "Cannot modify the payee name. Please contact us."});

    all.push_back({QStringLiteral("frmModifyCategory"),
                   [] { return QVariantMap{{"CategoryNumber", expenseCategory(QStringLiteral("Old name"))}}; },
                   [] {
                       // A reserved category is never modified here.
                       return QVariantMap{{"CategoryNumber",
                                           Env::scalar("SELECT CategoryNumber FROM Category WHERE CategoryAttr = 9")}};
                   },
                   {}, true,
                   [] {
                       expenseCategory(QStringLiteral("Taken"));
                       return std::make_pair(QStringLiteral("TAKEN"),
                                             QStringLiteral("Another expense category is already named \"TAKEN\". Please "
                                                            "choose another type or enter another name."));
                   },
                   {}, {}, "Cannot modify the category. Please contact us."});

    all.push_back({QStringLiteral("frmModifySubCategory"),
                   [] {
                       const qint32 parent = expenseCategory(QStringLiteral("Parent"));
                       return QVariantMap{{"SubCategoryNumber", Env::addSubCategory(parent, QStringLiteral("Old name"))}};
                   },
                   [] { return QVariantMap{{"SubCategoryNumber", 4321}}; }, {}, true,
                   [] {
                       Env::addSubCategory(Env::scalar("SELECT CategoryNumber FROM Category WHERE CategoryName = 'Parent'"),
                                           QStringLiteral("Taken"));
                       return std::make_pair(QStringLiteral("taken"),
                                             QStringLiteral("The category \"Parent\" already has a subcategory named "
                                                            "\"taken\". Please enter another name."));
                   },
                   {}, {}, "Cannot modify the subcategory name. Please contact us."});

    all.push_back({QStringLiteral("frmModifyClassification"),
                   [] { return QVariantMap{{"ClassificationNumber", Env::addClassification(QStringLiteral("Old name"))}}; },
                   [] { return QVariantMap{{"ClassificationNumber", 200}}; }, {}, true,
                   [] {
                       Env::addClassification(QStringLiteral("Taken"));
                       return std::make_pair(QStringLiteral("taken"),
                                             QStringLiteral("Another classification is already named \"taken\". Please "
                                                            "enter another name."));
                   },
                   {}, {}, "Cannot modify the classification name. Please contact us."});

    all.push_back({QStringLiteral("frmModifyClassificationItem"),
                   [] {
                       const qint32 c = Env::addClassification(kClass1);
                       return QVariantMap{{"ClassificationItemNumber", Env::addClassificationItem(c, QStringLiteral("Old name"))}};
                   },
                   [] { return QVariantMap{{"ClassificationItemNumber", 4321}}; }, {}, true,
                   [] {
                       Env::addClassificationItem(Env::scalar("SELECT MIN(ClassificationNumber) FROM Classification"),
                                                  QStringLiteral("Taken"));
                       return std::make_pair(QStringLiteral("TAKEN"),
                                             QStringLiteral("The \"Family members\" classification already has an item "
                                                            "named \"TAKEN\". Please enter another name."));
                   },
                   {}, {}, "Cannot modify the Family members item. Please contact us."});

    all.push_back({QStringLiteral("frmModifyClassificationSubItem"),
                   [] {
                       // The whole chain is made, classification, item and sub-item, since the
                       // dialog gets only the sub-item's number while the refusal names the item
                       // Ann.
                       const qint32 c = Env::addClassification(kClass1);
                       const qint32 item = Env::addClassificationItem(c, QStringLiteral("Ann"));
                       return QVariantMap{{"ClassificationSubItemNumber",
                                           Env::addClassificationSubItem(item, QStringLiteral("Old name"))}};
                   },
                   [] { return QVariantMap{{"ClassificationSubItemNumber", 4321}}; }, {}, true,
                   [] {
                       Env::addClassificationSubItem(Env::scalar("SELECT ClassificationItemNumber FROM ClassificationItem"),
                                                     QStringLiteral("Taken"));
                       return std::make_pair(QStringLiteral("taken"),
                                             QStringLiteral("The item \"Ann\" already has a sub-item named \"taken\". "
                                                            "Please enter another name."));
                   },
                   {}, {}, "Cannot modify the sub-item. Please contact us."});
    return all;
}

// Turns the empty fields of a Spec into rows that are left out. frmNewPayee has no nothing and no
// refused, so six of the eight ways remain; frmOtherPayee has no name, refused, fill or
// failMessage, so three remain: nothing to work on, Esc and the close box.
bool applies(const Spec &spec, Way way)
{
    switch (way) {
    case Way::Nothing: return bool(spec.nothing);
    case Way::Esc:
    case Way::CloseBox: return true;
    case Way::EmptyName: return spec.hasName;
    case Way::Refused: return bool(spec.refused);
    case Way::TableFull: return bool(spec.fill);
    case Way::OtherError:
    case Way::DiskFull: return !spec.failMessage.isEmpty();
    }
    return false;
}

}  // namespace

class MasterDialogRefusalsTest : public QObject {
    Q_OBJECT

    Env env;

private slots:
    void initTestCase()
    {
        env.setUp();
        setProgramGlobals();
        RegisterMasterRecordDialogs();
    }
    void cleanupTestCase() { env.tearDown(); }
    // A new file for each row keeps the records of one row out of the next. The lookups by fixed
    // name or without a WHERE clause in specs() count on this.
    void init() { env.openNewDataFile(); }
    void cleanup()
    {
        // The test turns the hooks off itself after pressing Enter. This catches a row that ends
        // before it gets there; a hook left on could make a write in a later row fail.
        db::TestHooks::failWriteAt(0);
        db::TestHooks::fillDiskAt(0);
    }

    void everyWayOutLeavesTheFileAsItWas_data()
    {
        QTest::addColumn<int>("spec");
        QTest::addColumn<int>("way");
        const std::vector<Spec> all = specs();
        for (int i = 0; i < int(all.size()); ++i)
            for (Way way : {Way::Nothing, Way::Esc, Way::CloseBox, Way::EmptyName, Way::Refused, Way::TableFull,
                            Way::OtherError, Way::DiskFull})
                if (applies(all[i], way))
                    QTest::addRow("%s: %s", qPrintable(all[i].dialog), wayName(way)) << i << int(way);
    }

    void everyWayOutLeavesTheFileAsItWas()
    {
        QFETCH(int, spec);
        QFETCH(int, way);
        const Spec s = specs()[spec];
        const Way w = Way(way);

        QVariantMap inputs = w == Way::Nothing ? s.nothing() : s.inputs();
        QString typed = QStringLiteral("Brand new");
        QString expected;
        // Must come after inputs, because the colliding record may be attached to the category,
        // classification or item made there.
        if (w == Way::Refused)
            std::tie(typed, expected) = s.refused();
        if (w == Way::TableFull) {
            s.fill();
            expected = s.fullMessage;
        }
        if (w == Way::OtherError)
            expected = s.failMessage;
        if (w == Way::DiskFull) {
            // The cause in place of the advice to contact us.
            expected = s.failMessage;
            // The search text begins with the space, so none is left at the end of the first line:
            // "Cannot create the payee. Please contact us." becomes "Cannot create the payee.", an
            // empty line, "The possible reasons are:" and, on the last line, "Insufficient disk
            // space."
            expected.replace(QStringLiteral(" Please contact us."),
                             QStringLiteral("\r\n\r\nThe possible reasons are:\r\nInsufficient disk space."));
        }
        if (w == Way::Nothing)
            expected = s.nothingMessage;
        // Taken last, after the records, the colliding name and the filler rows are in the file,
        // so a difference at the end can only come from what happens while the dialog is open.
        const QStringList before = fileRows();

        MessageBoxScript boxes;
        // The starting values are the failing ones: if the callback never ran, okEnabled would
        // still be true, nameFocused false and text empty, and the checks for the empty and the
        // refused name would fail instead of passing by default.
        bool okEnabled = true;
        bool nameFocused = false;
        QString selected, text;
        // The callback acts on the open dialog and only records what it sees. The checks wait
        // until open() has returned, because a failing QVERIFY leaves just the function it stands
        // in, here the lambda, and the test would go on.
        const Outcome outcome = open(s.dialog, inputs, [&](QDialog *dialog) {
            switch (w) {
            case Way::Nothing: break;
            case Way::Esc: QTest::keyClick(dialog, Qt::Key_Escape); break;
            case Way::CloseBox: dialog->close(); break;
            case Way::EmptyName:
                // Blanks rather than an empty text, so the row also shows that a name of spaces
                // counts as empty. OK must be disabled, and Enter must then do nothing: the dialog
                // is expected to stay open without a message.
                typeName(dialog, QStringLiteral("   "));
                okEnabled = button(dialog, "cmdOK")->isEnabled();
                pressEnter(dialog);
                break;
            case Way::Refused:
            case Way::TableFull:
            case Way::OtherError:
            case Way::DiskFull:
                typeName(dialog, typed);
                // The hooks are set after the name is typed and right before Enter, so they cannot
                // hit the writes that prepared the file. Both are off again before the rows are
                // read for the final comparison.
                if (w == Way::OtherError)
                    db::TestHooks::failWriteAt(1);
                if (w == Way::DiskFull)
                    db::TestHooks::fillDiskAt(1);
                pressEnter(dialog);
                db::TestHooks::failWriteAt(0);
                db::TestHooks::fillDiskAt(0);
                // The focus may be on either of the two widgets. These values are read for all
                // four ways but checked only for the refused name, and they are read here, while
                // the dialog is still at hand.
                nameFocused = QApplication::focusWidget() == nameBox(dialog)
                              || QApplication::focusWidget() == nameEdit(dialog);
                selected = nameEdit(dialog)->selectedText();
                text = nameEdit(dialog)->text();
                break;
            }
        });

        QVERIFY2(!outcome.hung, "the dialog did not end its show");
        // This flag must be true in each way, even when there is nothing to work on, whereas
        // outcome.shown below must be false then. The two are not interchangeable.
        QVERIFY(outcome.result.shown);
        QCOMPARE(outcome.cancelled(), true);
        // A full table is not among the ways that keep the dialog open below: after its message
        // the dialog is expected to end, as no other name would free a number.
        QCOMPARE(outcome.shown, w != Way::Nothing);
        // A failed write keeps the dialog as it was, to be tried again.
        QCOMPARE(outcome.openAfterAction,
                 w == Way::EmptyName || w == Way::Refused || w == Way::OtherError || w == Way::DiskFull);
        QCOMPARE(boxes.lastText(), expected);
        // lastText() gives just one text, so the count makes sure that there was no other box. It
        // also guards the at(0) calls below: a failed QCOMPARE leaves the test before they can
        // reach into an empty list.
        QCOMPARE(boxes.asked().size(), expected.isEmpty() ? 0 : 1);
        if (w == Way::OtherError || w == Way::DiskFull)
            QCOMPARE(boxes.asked().at(0).icon, Msg::Critical);
        if (w == Way::EmptyName)
            QVERIFY(!okEnabled);
        if (w == Way::Refused) {
            QCOMPARE(boxes.asked().at(0).icon, Msg::Exclamation);
            QVERIFY(nameFocused);
            QCOMPARE(selected, text);
            QCOMPARE(text, typed);
        }
        QCOMPARE(fileRows(), before);
    }
};

QTEST_MAIN(MasterDialogRefusalsTest)
#include "tst_masterdialogs_refusals.moc"
