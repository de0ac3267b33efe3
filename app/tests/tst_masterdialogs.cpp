// The master-record dialogs at work, opened through the dialog seam and driven by keys and
// clicks: what they write (checked with SQL), the parent list's title-row skip, the namesake
// lists of the choosers (names compared as the file compares them, the typed name bound), the
// Select lists with their defaults and fallbacks, and renames, a change of letter case included.
// A picture of each dialog is saved under the build folder's pictures/.
#include "layoutchecks.h"
#include "masterdialogfixture.h"

#include "payees/masterrecorddialogs.h"

#include "db/recordset.h"
#include "ui/messageboxscript.h"
#include "ui/picklist.h"

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTest>

using namespace MasterDialogTest;
using Env = ValidatorTest::DataFileEnvironment;

namespace {

// Flattens a query result into one text per row, fields joined by a bar, in the order the query
// gives them. A null field becomes "<null>", so it cannot pass for an empty text: "0|0|Hobbies|"
// ends in a bar because the last field is an empty text, where a null would give
// "0|0|Hobbies|<null>". A query without rows gives an empty list.
QStringList column(const QString &sql)
{
    QStringList values;
    std::unique_ptr<db::Recordset> rs = gdbQdf->OpenRecordset(sql);
    while (!rs->AtEOF()) {
        QStringList fields;
        for (int i = 0; i < rs->FieldCount(); ++i)
            fields << (rs->Fields(i).isNull() ? QStringLiteral("<null>") : rs->Fields(i).toString());
        values << fields.join(QLatin1Char('|'));
        rs->MoveNext();
    }
    return values;
}

// Takes the texts in list order, so a comparison with an expected list checks the sorting and the
// number of rows along with the wording.
QStringList entries(QListWidget *list)
{
    QStringList texts;
    for (int i = 0; i < list->count(); ++i)
        texts << list->item(i)->text();
    return texts;
}

// The row kinds sit in a second list widget that runs parallel to the visible choices: entry n
// here is the kind of entry n in choices(). The tests therefore compare both lists position by
// position.
QStringList kinds(QDialog *dialog)
{
    return entries(dialog->findChild<QListWidget *>(QStringLiteral("lstViewRowType")));
}

QListWidget *choices(QDialog *dialog)
{
    return dialog->findChild<QListWidget *>(QStringLiteral("lstChoice"));
}

// Both the object name and the class W must match, otherwise findChild returns null. The callers
// dereference the result directly, so a widget renamed in a dialog has to be renamed here as well.
template <class W>
W *child(QDialog *dialog, const char *name)
{
    return dialog->findChild<W *>(QString::fromLatin1(name));
}

// On the option's indicator: a click beside its caption does not reach it.
void clickOption(QDialog *dialog, const char *name)
{
    auto *option = dialog->findChild<QRadioButton *>(QString::fromLatin1(name));
    // The x of 8 pixels falls on the indicator at the left edge. The y is taken from the option's
    // real height, so the click stays centred whatever the font or style makes of that height.
    QTest::mouseClick(option, Qt::LeftButton, {}, QPoint(8, option->height() / 2));
}

void clickOK(QDialog *dialog)
{
    QTest::mouseClick(button(dialog, "cmdOK"), Qt::LeftButton);
}

}  // namespace

// Qt Test runs the private slots as tests in the order they are declared, and calls a slot with
// the suffix _data first to get the rows of the test it is named after. The data file environment
// is shared by all tests, while its content is renewed by init(). The helper at the end is
// declared under plain "private:", which keeps it from being run as a test.
class MasterDialogsTest : public QObject {
    Q_OBJECT

    Env env;

private slots:
    // Runs once, before the first test. The environment is set up first, then the program globals,
    // and then the dialogs are registered so that the tests can open them by their form names.
    void initTestCase()
    {
        env.setUp();
        setProgramGlobals();
        RegisterMasterRecordDialogs();
    }
    void cleanupTestCase() { env.tearDown(); }
    // Runs before each test function and again before each data row, so records added by one row
    // are gone in the next. The exact counts and whole-list comparisons below depend on this.
    void init() { env.openNewDataFile(); }

    // ---- New dialogs ----

    void newPayeeWritesTrimmedNameAndEveryDetail()
    {
        // A payee of the same name is already in the file, so the dialog has to accept a repeated
        // name. The count at the end relies on this record.
        Env::addPayee(QStringLiteral("Corner Shop"));
        // A check that fails inside the action returns from the lambda only, not from the test.
        // The remaining steps of the action are then skipped, and the test goes on with whatever
        // outcome the dialog had by then.
        const Outcome outcome = open(QStringLiteral("frmNewPayee"), {{"DefaultName", "  Corner Shop "}}, [](QDialog *d) {
            QCOMPARE(nameEdit(d)->text(), QStringLiteral("  Corner Shop "));   // shown as given
            QCOMPARE(nameEdit(d)->selectedText(), QStringLiteral("  Corner Shop "));
            QVERIFY(button(d, "cmdOK")->isEnabled());
            child<QLineEdit>(d, "txtCity")->setFocus();   // leaving the name box trims it
            QCOMPARE(nameEdit(d)->text(), QStringLiteral("Corner Shop"));
            QTest::keyClicks(child<QLineEdit>(d, "txtCity"), QStringLiteral(" Springfield "));
            QTest::keyClicks(child<QPlainTextEdit>(d, "txtComment"), QStringLiteral("Open late"));
            savePicture(d, QStringLiteral("frmNewPayee"));
            clickOK(d);
        });
        QVERIFY(!outcome.cancelled());
        // Names may repeat; empty details are empty texts, typed ones are kept untrimmed.
        QCOMPARE(column(QStringLiteral("SELECT PayeeName, City, Province, Comment FROM Payee WHERE PayeeNumber = %1")
                            .arg(outcome.number("PayeeNumber"))),
                 QStringList{QStringLiteral("Corner Shop| Springfield ||Open late")});
        // Two means the record added at the start plus the new one. If the name had been stored
        // with its outer spaces, or the existing payee reused, the count would be 1.
        QCOMPARE(Env::scalar(QStringLiteral("SELECT COUNT(*) FROM Payee WHERE PayeeName = 'Corner Shop'")), 2);
    }

    // Tab goes from the name down the payee's details as an address is written, street first; each
    // caption says in plain words what its box holds, and each box is stored in its own field.
    void newPayeeAsksForTheAddressAsItIsWritten()
    {
        QStringList captions;
        const Outcome outcome = open(QStringLiteral("frmNewPayee"), {{"DefaultName", "Corner Shop"}}, [&](QDialog *d) {
            // Focus reaches the name box only once the window has become active, which can happen
            // after it is shown, so this retries for a while instead of checking once. The cast is
            // there because the comparison needs both sides to be of the same type.
            QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(nameEdit(d)));
            // Each round tabs on from whichever widget has the focus, notes the caption belonging
            // to the box reached and types a text numbered by its position, F1 to F8. The boxes
            // are never looked up by name, so the tab order itself is what is tested.
            for (int field = 1; field <= 8; ++field) {
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
                QWidget *box = QApplication::focusWidget();
                // A caption belongs to a box when the box is its buddy, the widget that the
                // caption's shortcut key leads to. A box without such a caption adds nothing,
                // which leaves the collected list too short and fails the comparison after the
                // dialog.
                for (QLabel *label : d->findChildren<QLabel *>()) {
                    if (label->buddy() == box)
                        captions << label->text();
                }
                QTest::keyClicks(box, QStringLiteral("F%1").arg(field));
            }
            clickOK(d);
        });
        // The ampersands are part of the raw label text and mark the shortcut letters, so these
        // are checked too. The eight letters are A, C, S, Z, P, B, H and O, with none used twice.
        QCOMPARE(captions, (QStringList{"&Address:", "&City:", "&State/Province:", "&ZIP/Postal code:",
                                        "&Phone number:", "&Bank name:", "Account &holder:", "Acc&ount number:"}));
        QVERIFY(!outcome.cancelled());
        // The fields are selected in the order the boxes were tabbed through. Two boxes stored in
        // each other's fields would show as swapped numbers, for example F2|F1 at the start.
        QCOMPARE(column(QStringLiteral("SELECT Address, City, Province, PC, PhoneNumber, BankName, AccountNames, "
                                       "Accounts FROM Payee WHERE PayeeNumber = %1")
                            .arg(outcome.number("PayeeNumber"))),
                 QStringList{QStringLiteral("F1|F2|F3|F4|F5|F6|F7|F8")});
    }

    // A name pasted past the box's limit of 32 is cut where a whole character ends, counted as the
    // file counts them; the file stores the name the box shows.
    void newPayeeNameCutAtItsLimitKeepsWholeCharacters_data()
    {
        // Thirty-one letters leave room for exactly one more character. The emoji is one character
        // but two QString units, so the first row's name is 33 units long and must still be kept
        // whole. In the last row the letter and its combining accent would be characters 32 and
        // 33; a plain cut at 32 would leave the letter without its accent, so both are expected to
        // go and 31 letters remain.
        const QString a31(31, QLatin1Char('A'));
        const QString smile = QString::fromUtf8("\xF0\x9F\x98\x80");
        QTest::addColumn<QString>("pasted");
        QTest::addColumn<QString>("shown");
        QTest::newRow("an emoji as the 32nd character") << a31 + smile << a31 + smile;
        QTest::newRow("an emoji past the 32nd") << a31 + QStringLiteral("A") + smile << a31 + QStringLiteral("A");
        QTest::newRow("a letter and its mark across the limit") << a31 + QString::fromUtf8("e\xCC\x81") << a31;
    }

    void newPayeeNameCutAtItsLimitKeepsWholeCharacters()
    {
        QFETCH(QString, pasted);
        QFETCH(QString, shown);
        QString inBox;
        const Outcome outcome = open(QStringLiteral("frmNewPayee"), {}, [&](QDialog *d) {
            QLineEdit *box = nameEdit(d);
            box->setFocus();
            // Selecting everything first makes the paste replace the content of the box, so the
            // limit applies to the pasted text alone.
            box->selectAll();
            QGuiApplication::clipboard()->setText(pasted);
            // A real paste hands the text over in one piece. QTest::keyClicks would send it one
            // QString unit at a time and split the emoji into two halves.
            QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
            // Read before OK, so that the shown name and the stored name are each compared with
            // the same expected text.
            inBox = box->text();
            clickOK(d);
        });
        QCOMPARE(inBox, shown);
        QVERIFY(!outcome.cancelled());
        QCOMPARE(column(QStringLiteral("SELECT PayeeName FROM Payee WHERE PayeeNumber = %1")
                            .arg(outcome.number("PayeeNumber"))),
                 QStringList{shown});
    }

    void newCategoryTakesItsTypeAndAcceptsTheOtherTypesName()
    {
        // The same name already exists as an expense category, while the dialog is opened for the
        // income type. The name must be accepted without any question, which the count of message
        // boxes confirms further down.
        Env::addCategory(qdfCTExpense, QStringLiteral("Hobbies"));
        // Created before the dialog is opened, so that a message box raised while it is open is
        // recorded here and can be counted afterwards.
        MessageBoxScript boxes;
        const Outcome outcome = open(QStringLiteral("frmNewCategory"), {{"DefaultCategoryType", 0}, {"DefaultName", "Hobbies"}},
                                     [](QDialog *d) {
                                         QVERIFY(child<QRadioButton>(d, "optIncomeType")->isChecked());
                                         savePicture(d, QStringLiteral("frmNewCategory"));
                                         pressEnter(d);
                                     });
        QVERIFY(!outcome.cancelled());
        QCOMPARE(boxes.asked().size(), 0);
        // The expected row reads: attribute 0 as for the ordinary categories, type 0 for income,
        // the name, and a comment stored as an empty text, not as null.
        QCOMPARE(column(QStringLiteral("SELECT CategoryAttr, CategoryType, CategoryName, Comment FROM Category "
                                       "WHERE CategoryNumber = %1")
                            .arg(outcome.number("CategoryNumber"))),
                 QStringList{QStringLiteral("0|0|Hobbies|")});
    }

    // The row's text steers the test: one that starts with "default" passes a default parent to
    // the dialog, the others pick the title row in the list by hand. A new row has to follow this
    // wording, since the test compares these texts.
    void newSubCategoryNeverTakesATitleRowAsParent_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("default parent an income category") << "default income";
        QTest::newRow("default parent is the income title") << "default title";
        QTest::newRow("title picked, list left") << "picked and left";
        QTest::newRow("title picked, OK at once") << "picked and OK";
    }

    void newSubCategoryNeverTakesATitleRowAsParent()
    {
        QFETCH(QString, how);
        // Without the ordinary categories of a new data file, the parent list holds just the title
        // rows and the three categories added here, so it can be compared as a whole.
        removeCommonCategoriesBut();
        const qint32 salary = Env::addCategory(qdfCTIncome, QStringLiteral("Salary"));
        Env::addCategory(qdfCTIncome, QStringLiteral("Bonus"));
        Env::addCategory(qdfCTExpense, QStringLiteral("Food"));
        // The title rows of the list are records of the Category table themselves; the one with
        // attribute 3 is the income title. It therefore has a number that could be stored as a
        // parent by mistake, which is what this test guards against.
        const qint32 incomeTitle = Env::scalar(QStringLiteral("SELECT CategoryNumber FROM Category WHERE CategoryAttr = 3"));
        QVariantMap inputs{{"DefaultName", "Tips"}};
        // HasDefaultCategoryNumber goes in together with the number; the rows that pick by hand
        // pass neither.
        if (how.startsWith(QLatin1String("default")))
            inputs.insert({{"DefaultCategoryNumber", how == QLatin1String("default title") ? incomeTitle : salary},
                           {"HasDefaultCategoryNumber", true}});
        QStringList listed;
        QString selectedAtStart;
        const qint32 bonus = Env::scalar(QStringLiteral("SELECT CategoryNumber FROM Category WHERE CategoryName = 'Bonus'"));
        const Outcome outcome = open(QStringLiteral("frmNewSubCategory"), inputs, [&](QDialog *d) {
            auto *list = child<PickList>(d, "cboCategory");
            for (int i = 0; i < list->ListCount(); ++i)
                listed << list->List(i);
            selectedAtStart = list->Text();
            if (how == QLatin1String("default income"))
                savePicture(d, QStringLiteral("frmNewSubCategory"));
            if (!how.startsWith(QLatin1String("default"))) {
                list->setFocus();
                // Puts the selection on the title row itself, the state the dialog has to correct
                // before it writes.
                list->setListIndex(list->findExact(QStringLiteral("----INCOME CATEGORIES----")));
                // Moving the focus to the name box must already move the selection on to Bonus,
                // the first income category by name. In the "picked and OK" row this step is left
                // out, so the correction has to have taken place by the time OK writes.
                if (how == QLatin1String("picked and left")) {
                    nameEdit(d)->setFocus();
                    QCOMPARE(list->Text(), QStringLiteral("Bonus"));
                }
            }
            clickOK(d);
        });
        QVERIFY(!outcome.cancelled());
        const QStringList expenseFirst{"----EXPENSE CATEGORIES----", "Food", "----INCOME CATEGORIES----", "Bonus", "Salary"};
        // Salary is expected only where it was the default. In the other three rows the income
        // title was the starting point, and the first category below it is Bonus.
        const qint32 parent = how == QLatin1String("default income") ? salary : bonus;
        if (how == QLatin1String("default income")) {
            // An income category as default puts the income section first.
            QCOMPARE(listed, (QStringList{"----INCOME CATEGORIES----", "Bonus", "Salary", "----EXPENSE CATEGORIES----",
                                          "Food"}));
            QCOMPARE(selectedAtStart, QStringLiteral("Salary"));
        } else if (how == QLatin1String("default title")) {
            // A title is no income category: the expense section stays first; the skip runs at set-up.
            QCOMPARE(listed, expenseFirst);
            QCOMPARE(selectedAtStart, QStringLiteral("Bonus"));
        } else {
            // Without a default the expense section comes first, its first category selected.
            QCOMPARE(listed, expenseFirst);
            QCOMPARE(selectedAtStart, QStringLiteral("Food"));
        }
        // The parent is checked twice: here as the dialog reports it to its caller, and below as
        // it was stored with the new subcategory. Both must be the category and not the title.
        QCOMPARE(outcome.number("CategoryNumber"), parent);
        QCOMPARE(column(QStringLiteral("SELECT CategoryNumber, SubCategoryName FROM SubCategory WHERE SubCategoryNumber = %1")
                            .arg(outcome.number("SubCategoryNumber"))),
                 QStringList{QStringLiteral("%1|Tips").arg(parent)});
    }

    void newClassificationTakesThirtyTwoCharactersAndTheSuggestion()
    {
        MessageBoxScript boxes;
        // One character more than the limit, so that the first OK is refused and the same text cut
        // to 32 is accepted by the second.
        const QString longName = QString(33, QLatin1Char('x'));
        const Outcome outcome = open(QStringLiteral("frmNewClassification"), {}, [&](QDialog *d) {
            QVERIFY(!button(d, "cmdOK")->isEnabled());
            auto *combo = child<PickList>(d, "cboName");
            QCOMPARE(combo->ListCount(), 1);
            // The OK button was disabled while the name was empty. Picking the suggestion, with no
            // key typed, must be enough to enable it.
            combo->setListIndex(0);   // the suggestion picked from the list
            QVERIFY(button(d, "cmdOK")->isEnabled());
            typeName(d, longName);
            clickOK(d);
            // The refusal must leave the dialog open so that the name can be corrected. The same
            // dialog is then used for the valid name.
            QVERIFY(d->isVisible());
            typeName(d, longName.left(32));
            savePicture(d, QStringLiteral("frmNewClassification"));
            clickOK(d);
        });
        QVERIFY(!outcome.cancelled());
        QCOMPARE(boxes.lastText(), QStringLiteral("The classification name can have at most 32 characters."));
        // One box in total: the first OK raised it, and the second, with 32 characters, raised
        // none.
        QCOMPARE(boxes.asked().size(), 1);
        QCOMPARE(column(QStringLiteral("SELECT ClassificationName FROM Classification WHERE ClassificationNumber = %1")
                            .arg(outcome.number("ClassificationNumber"))),
                 QStringList{longName.left(32)});
    }

    void itemDialogsSpeakOfTheChosenClassification()
    {
        // The order of adding matters: People becomes the first classification and Places the
        // second, and the ClassificationType of 1 passed below stands for the second.
        const qint32 people = Env::addClassification(QStringLiteral("People"));
        const qint32 places = Env::addClassification(QStringLiteral("Places"));
        const qint32 home = Env::addClassificationItem(places, QStringLiteral("Home"));
        Env::addClassificationItem(places, QStringLiteral("Away"));
        // Belongs to People, so it serves below as a default that does not fit the dialog for
        // Places.
        const qint32 otherItem = Env::addClassificationItem(people, QStringLiteral("Ann"));

        QString itemLabel;
        Outcome item = open(QStringLiteral("frmNewClassificationItem"), {{"ClassificationType", 1}, {"DefaultName", "Work"}},
                            [&](QDialog *d) {
                                itemLabel = child<QLabel>(d, "lblClassificationName")->text();
                                savePicture(d, QStringLiteral("frmNewClassificationItem"));
                                clickOK(d);
                            });
        QCOMPARE(itemLabel, QStringLiteral("Add Places"));
        QCOMPARE(column(QStringLiteral("SELECT ClassificationNumber, ClassificationItemName FROM ClassificationItem "
                                       "WHERE ClassificationItemNumber = %1")
                            .arg(item.number("ClassificationItemNumber"))),
                 QStringList{QStringLiteral("%1|Work").arg(places)});

        // A default item of the other classification is not listed: the first by name is taken.
        QString caption, label;
        QStringList listed;
        Outcome sub = open(QStringLiteral("frmNewClassificationSubItem"),
                           {{"ClassificationType", 1}, {"DefaultClassificationItemNumber", otherItem},
                            {"HasDefaultClassificationItemNumber", true}, {"DefaultName", "Garden"}},
                           [&](QDialog *d) {
                               caption = d->windowTitle();
                               label = child<QLabel>(d, "lblChooseClassificationItem")->text();
                               auto *list = child<PickList>(d, "cboClassificationItem");
                               for (int i = 0; i < list->ListCount(); ++i)
                                   listed << list->List(i);
                               // Home is picked by hand because it is not the first entry. The
                               // parent reported afterwards can then only be right if the dialog
                               // used the selection.
                               list->setListIndex(list->findExact(QStringLiteral("Home")));
                               savePicture(d, QStringLiteral("frmNewClassificationSubItem"));
                               clickOK(d);
                           });
        QCOMPARE(caption, QStringLiteral("Add Sub-Places"));
        QCOMPARE(label, QStringLiteral("Add Sub-Places &for:"));
        // Work is in the list because the first dialog of this test has just written it. Ann is
        // absent because she belongs to the other classification.
        QCOMPARE(listed, (QStringList{"Away", "Home", "Work"}));
        QVERIFY(!sub.cancelled());
        QCOMPARE(sub.number("ClassificationItemNumber"), home);

        // After a failed write the parent used is still reported, with Cancel true.
        MessageBoxScript boxes;
        Outcome failed = open(QStringLiteral("frmNewClassificationSubItem"),
                              {{"ClassificationType", 1}, {"DefaultClassificationItemNumber", home},
                               {"HasDefaultClassificationItemNumber", true}, {"DefaultName", "Shed"}},
                              [&](QDialog *d) {
                                  // The failure is switched on directly before OK, so that it hits
                                  // the dialog's own write and nothing prepared earlier. It must
                                  // be switched off again right after the click, or it could
                                  // affect later writes of the test run.
                                  db::TestHooks::failWriteAt(1);
                                  clickOK(d);
                                  db::TestHooks::failWriteAt(0);
                              });
        QVERIFY(failed.cancelled());
        QCOMPARE(failed.number("ClassificationItemNumber"), home);
        QCOMPARE(boxes.lastText(), QStringLiteral("Cannot create the sub-item. Please contact us."));

        // Classification 2 missing: closes at once, silently.
        gdbQdf->Execute(QStringLiteral("DELETE FROM ClassificationSubItem"));
        gdbQdf->Execute(QStringLiteral("DELETE FROM ClassificationItem"));
        gdbQdf->Execute(QStringLiteral("DELETE FROM Classification WHERE ClassificationNumber = %1").arg(places));
        // The action is empty because no dialog is expected to appear. The number of message boxes
        // checked below is still 1, the one from the failed write above, which shows that closing
        // raised no further one.
        Outcome missing = open(QStringLiteral("frmNewClassificationItem"), {{"ClassificationType", 1}}, {});
        QVERIFY(!missing.shown);
        QVERIFY(missing.cancelled());
        QCOMPARE(boxes.asked().size(), 1);
    }

    void choosersReturnTheChoice()
    {
        // The dialog starts on the subcategory option and the test switches to the other one. The
        // true in the result therefore comes from the click and not from the default passed in.
        Outcome category = open(QStringLiteral("frmNewCategoryOrSubCategory"), {{"DefaultNewCategory", false}},
                                [](QDialog *d) {
                                    QVERIFY(child<QRadioButton>(d, "optNewSubCategory")->isChecked());
                                    savePicture(d, QStringLiteral("frmNewCategoryOrSubCategory"));
                                    clickOption(d, "optNewCategory");
                                    pressEnter(d);
                                });
        QVERIFY(!category.cancelled());
        QCOMPARE(category.result.value(QStringLiteral("NewCategory")).toBool(), true);
        // The opposite case: the default is accepted untouched and must come back as the result,
        // this time through the Next button.
        Outcome item = open(QStringLiteral("frmNewClassificationItemOrSubItem"), {{"DefaultNewClassificationItem", true}},
                            [](QDialog *d) {
                                QVERIFY(child<QRadioButton>(d, "optNewClassificationItem")->isChecked());
                                savePicture(d, QStringLiteral("frmNewClassificationItemOrSubItem"));
                                QTest::mouseClick(button(d, "cmdNext"), Qt::LeftButton);
                            });
        QVERIFY(!item.cancelled());
        QCOMPARE(item.result.value(QStringLiteral("NewClassificationItem")).toBool(), true);
    }

    // ---- Choose a specific payee or category ----

    void chooseSpecificPayeeListsNamesakesAsTheFileComparesThem_data()
    {
        // Each row pairs a stored name with the same name in another letter case, and both are
        // later saved as payees. The quotes and dashes have a meaning in SQL and must be taken as
        // plain text. In the German row the ß stays as it is on both sides, since its usual
        // capital form is two letters.
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("typed");
        QTest::newRow("apostrophe") << "O'Brien's" << "o'brien's";
        QTest::newRow("double quote") << "The \"Best\" Shop" << "the \"best\" shop";
        QTest::newRow("comment dashes") << "A -- B" << "a -- b";
        QTest::newRow("letters beyond ASCII") << QString::fromUtf8("Ärger Straße") << QString::fromUtf8("äRGER STRAßE");
        QTest::newRow("Greek") << QString::fromUtf8("Σοφία") << QString::fromUtf8("ΣΟΦΊΑ");
    }

    void chooseSpecificPayeeListsNamesakesAsTheFileComparesThem()
    {
        QFETCH(QString, stored);
        QFETCH(QString, typed);
        Variant first, second;
        // After the name come the province and then the city, so this payee has the city Akron.
        // The number of the new record comes back in the Variant passed by address.
        Qdf().ModifyPayeeTableRecord(qdfMTRTNew, gdbQdf.get(), grecPayee.get(), &first, Variant(stored),
                                     Variant(QStringLiteral("Ohio")), Variant(QStringLiteral("Akron")));
        // A payee with a different name, to show that the list is limited to the namesakes.
        Env::addPayee(QStringLiteral("Someone else"));
        // The null city is what makes the city label go empty when the selection moves here from
        // Akron. The missing values pass over the details in between, so that the comment lands in
        // its own place.
        Qdf().ModifyPayeeTableRecord(qdfMTRTNew, gdbQdf.get(), grecPayee.get(), &second, Variant(typed),
                                     Variant(QStringLiteral("Texas")), Variant::null(), Variant::missing(),
                                     Variant::missing(), Variant::missing(), Variant::missing(), Variant::missing(),
                                     Variant::missing(), Variant(QStringLiteral("second one")));
        // A copy of the whole table, compared again at the end to show that choosing a payee
        // changes no record.
        const QStringList before = column(QStringLiteral("SELECT * FROM Payee"));
        QStringList listed;
        QString cityFirst, cityThen, commentThen;
        const Outcome outcome = open(QStringLiteral("frmChooseSpecificPayee"), {{"PayeeName", typed}}, [&](QDialog *d) {
            listed = entries(choices(d));
            cityFirst = child<QLabel>(d, "lblCity")->text();
            QTest::keyClick(choices(d), Qt::Key_Down);   // the details follow the selection
            cityThen = child<QLabel>(d, "lblCity")->text();
            commentThen = child<QLabel>(d, "lblComment")->text();
            pressEnter(d);
        });
        QVERIFY(!outcome.cancelled());
        QCOMPARE(listed, (QStringList{stored, typed}));
        QCOMPARE(cityFirst, QStringLiteral("Akron"));
        QCOMPARE(cityThen, QString());
        QCOMPARE(commentThen, QStringLiteral("second one"));
        // The second payee is expected because the Down key moved the selection off the first one
        // before Enter.
        QCOMPARE(outcome.number("PayeeNumber"), second.toLong());
        QCOMPARE(column(QStringLiteral("SELECT * FROM Payee")), before);
    }

    void chooseSpecificCategoryPreselectsTheDefaultTypeAndSkipsReservedOnes()
    {
        // Quotes, dashes and letters beyond ASCII are only text in the bound name.
        const QString income = QString::fromUtf8("Kid's \"Toys\" -- Ärger");
        const QString expenseName = QString::fromUtf8("kid's \"toys\" -- äRGER");
        Env::addCategory(qdfCTIncome, income);
        const qint32 expense = Env::addCategory(qdfCTExpense, expenseName);
        // Only the expense category gets a comment. Since it is the second entry of the list,
        // finding this comment in the label right after opening shows that the default type 1
        // selected it, and not merely the first row.
        gdbQdf->Execute(QStringLiteral("UPDATE Category SET Comment = 'given away' WHERE CategoryNumber = %1").arg(expense));
        // The name of a reserved category is read from the data file, so the test does not depend
        // on how it is worded there.
        const QString split = column(QStringLiteral("SELECT CategoryName FROM Category WHERE CategoryAttr = 9")).value(0);
        QStringList listed;
        QString memo;
        // The name asked for is a third spelling, in capitals throughout, so it equals neither
        // stored name exactly and both must be found by the comparison that ignores case.
        const Outcome outcome = open(QStringLiteral("frmChooseSpecificCategory"),
                                     {{"CategoryName", QString::fromUtf8("KID'S \"TOYS\" -- ÄRGER")}, {"DefaultCategoryType", 1}}, [&](QDialog *d) {
                                         listed = entries(choices(d));
                                         memo = child<QLabel>(d, "lblComment")->text();
                                         savePicture(d, QStringLiteral("frmChooseSpecificCategory"));
                                         pressEnter(d);
                                     });
        QCOMPARE(listed, (QStringList{QStringLiteral("Income category: ") + income,
                                      QStringLiteral("Expense category: ") + expenseName}));
        QCOMPARE(memo, QStringLiteral("given away"));
        QCOMPARE(outcome.number("CategoryNumber"), expense);
        // A reserved category bearing the name is never listed.
        const Outcome reserved = open(QStringLiteral("frmChooseSpecificCategory"), {{"CategoryName", split}}, {});
        // With no category left to offer, the dialog is not shown at all and reports a cancel.
        QVERIFY(!reserved.shown);
        QVERIFY(reserved.cancelled());
    }

    // ---- Select ----

    void selectCategoryListsGroupsAndMatchesNumberWithKind()
    {
        removeCommonCategoriesBut();
        const qint32 salary = Env::addCategory(qdfCTIncome, QStringLiteral("Salary"));
        const qint32 food = Env::addCategory(qdfCTExpense, QStringLiteral("Food"));
        Env::addSubCategory(food, QStringLiteral("Lunch"));
        // A category bearing the subcategory's number must not be taken for it.
        const qint32 dinner = salary;
        // Gives the new subcategory Dinner the number that the category Salary already has.
        // Categories and subcategories are numbered in separate tables, so such a clash is
        // possible, and the number alone no longer says which one is meant.
        gdbQdf->Execute(QStringLiteral("UPDATE SubCategory SET SubCategoryNumber = %1 WHERE SubCategoryNumber = %2")
                            .arg(dinner)
                            .arg(Env::addSubCategory(food, QStringLiteral("Dinner"))));

        QStringList listed, rowKinds;
        QString selected;
        // The default names Dinner by number and row kind 6 together. A search by number alone
        // would stop at Salary, which stands higher in the list.
        Outcome chosen = open(QStringLiteral("frmOtherCategory"),
                              {{"DefaultCategoryNumber", dinner}, {"DefaultCategoryViewRowType", 6},
                               {"HasDefaultCategoryNumber", true}},
                              [&](QDialog *d) {
                                  listed = entries(choices(d));
                                  rowKinds = kinds(d);
                                  selected = choices(d)->currentItem()->text();
                                  savePicture(d, QStringLiteral("frmOtherCategory"));
                                  QTest::keyClick(choices(d), Qt::Key_Return);
                              });
        // The reserved transfer categories of each type are listed with their group.
        QCOMPARE(listed, (QStringList{"----INCOME CATEGORIES----", "Salary", "Xfer from Deleted Account",
                                      "----EXPENSE CATEGORIES----", "Food", "  -Dinner", "  -Lunch",
                                      "Xfer to Deleted Account"}));
        // Read against the list above: 1 is the income title, 2 an income category, 4 the expense
        // title, 5 an expense category and 6 a subcategory of an expense category.
        QCOMPARE(rowKinds, (QStringList{"1", "2", "2", "4", "5", "6", "6", "5"}));
        QCOMPARE(selected, QStringLiteral("  -Dinner"));
        QCOMPARE(chosen.number("CategoryNumber"), dinner);
        // The number in the result equals that of Salary, so the caller needs this kind to know
        // that the subcategory was chosen.
        QCOMPARE(chosen.number("CategoryViewRowType"), 6);

        // No default: entry 1; confirming on a title takes the first category below it.
        Outcome title = open(QStringLiteral("frmOtherCategory"), {{"HasDefaultCategoryNumber", false}}, [&](QDialog *d) {
            selected = choices(d)->currentItem()->text();
            // Item 3 is the expense title. Its rectangle is given in the coordinates of the list's
            // viewport, which is why both clicks below go to the viewport and not to the list
            // itself.
            const QPoint title = choices(d)->visualItemRect(choices(d)->item(3)).center();
            // A double click by hand begins with an ordinary click, so that one is sent first to
            // put the selection on the title; the double click then confirms. The result must be
            // Food, the first category under that title.
            QTest::mouseClick(choices(d)->viewport(), Qt::LeftButton, {}, title);
            QTest::mouseDClick(choices(d)->viewport(), Qt::LeftButton, {}, title);
        });
        QCOMPARE(selected, QStringLiteral("Salary"));
        QCOMPARE(title.number("CategoryNumber"), food);
        QCOMPARE(title.number("CategoryViewRowType"), 5);
    }

    void selectPayeeSortsIgnoringCase()
    {
        const qint32 zed = Env::addPayee(QStringLiteral("zed"));
        Env::addPayee(QStringLiteral("Bob"));
        Env::addPayee(QStringLiteral("alice"));
        Env::addPayee(QString::fromUtf8("Émile"));
        QStringList listed;
        QString selected;
        // No payee has the number 9999, so this default cannot be found and the dialog has to fall
        // back to the first entry.
        const Outcome none = open(QStringLiteral("frmOtherPayee"), {{"DefaultPayeeNumber", 9999}, {"HasDefaultPayeeNumber", true}},
                                  [&](QDialog *d) {
                                      listed = entries(choices(d));
                                      selected = choices(d)->currentItem()->text();
                                      savePicture(d, QStringLiteral("frmOtherPayee"));
                                      clickOK(d);
                                  });
        // Bob stands between alice and zed, so upper and lower case sort together. The name with
        // the accented first letter comes after zed and not near the letter E; the order expected
        // here is not that of a dictionary.
        QCOMPARE(listed, (QStringList{"alice", "Bob", "zed", QString::fromUtf8("Émile")}));
        QCOMPARE(selected, QStringLiteral("alice"));
        // A default that exists must be selected at the start: zed is the third entry, and Enter
        // confirms it without moving the selection.
        const Outcome byDefault = open(QStringLiteral("frmOtherPayee"),
                                       {{"DefaultPayeeNumber", zed}, {"HasDefaultPayeeNumber", true}},
                                       [&](QDialog *d) { pressEnter(d); });
        QCOMPARE(byDefault.number("PayeeNumber"), zed);
        Q_UNUSED(none);
    }

    void selectClassificationFramesEachClassification()
    {
        const qint32 people = Env::addClassification(QStringLiteral("People"));
        const qint32 places = Env::addClassification(QStringLiteral("Places"));
        const qint32 ann = Env::addClassificationItem(people, QStringLiteral("Ann"));
        Env::addClassificationSubItem(ann, QStringLiteral("Toys"));
        Env::addClassificationItem(people, QStringLiteral("Bob"));
        QStringList listed, rowKinds;
        // The default is a classification itself, kind 1. Unlike the titles in the category list,
        // this row is a valid choice, so OK must return it as it stands and not move on to an
        // item.
        const Outcome outcome = open(QStringLiteral("frmOtherClassification"),
                                     {{"DefaultClassificationNumber", places}, {"DefaultClassificationViewRowType", 1},
                                      {"HasDefaultClassificationNumber", true}},
                                     [&](QDialog *d) {
                                         listed = entries(choices(d));
                                         rowKinds = kinds(d);
                                         savePicture(d, QStringLiteral("frmOtherClassification"));
                                         clickOK(d);
                                     });
        // Places has no items and still gets its row. The kinds below are 1 for a classification,
        // 2 for an item and 3 for a sub-item.
        QCOMPARE(listed, (QStringList{"----People----", "Ann", "  -Toys", "Bob", "----Places----"}));
        QCOMPARE(rowKinds, (QStringList{"1", "2", "3", "2", "1"}));
        QCOMPARE(outcome.number("ClassificationNumber"), places);
        QCOMPARE(outcome.number("ClassificationViewRowType"), 1);
    }

    // ---- Rename and modify ----

    void renameWritesAChangeOfLetterCase_data()
    {
        // The table name does more than name the table: the test builds the input key and the
        // column names from it, such as PayeeNumber and PayeeName. A new row needs a table that
        // follows this pattern and an entry in the test's map of numbers.
        QTest::addColumn<QString>("dialog");
        QTest::addColumn<QString>("table");
        QTest::newRow("payee") << "frmModifyPayee" << "Payee";
        QTest::newRow("category") << "frmModifyCategory" << "Category";
        QTest::newRow("subcategory") << "frmModifySubCategory" << "SubCategory";
        QTest::newRow("classification") << "frmModifyClassification" << "Classification";
        QTest::newRow("item") << "frmModifyClassificationItem" << "ClassificationItem";
        QTest::newRow("sub-item") << "frmModifyClassificationSubItem" << "ClassificationSubItem";
    }

    void renameWritesAChangeOfLetterCase()
    {
        QFETCH(QString, dialog);
        QFETCH(QString, table);
        const qint32 c = Env::addClassification(QStringLiteral("Family members"));
        const qint32 item = Env::addClassificationItem(c, QStringLiteral("Ann"));
        const qint32 parent = Env::addCategory(qdfCTExpense, QStringLiteral("Parent"));
        const QString old = QStringLiteral("corner shop");
        // A record with the old name is created in all six tables for every row, and the row's
        // table then picks the one to rename. The same name in the other tables must not get in
        // the way.
        const QMap<QString, qint32> numbers{
            {"Payee", Env::addPayee(old)},
            {"Category", Env::addCategory(qdfCTExpense, old)},
            {"SubCategory", Env::addSubCategory(parent, old)},
            {"Classification", Env::addClassification(old)},
            {"ClassificationItem", Env::addClassificationItem(c, old)},
            {"ClassificationSubItem", Env::addClassificationSubItem(item, old)}};
        MessageBoxScript boxes;
        QString caption;
        const Outcome outcome = open(dialog, {{table + QStringLiteral("Number"), numbers.value(table)}}, [&](QDialog *d) {
            caption = d->windowTitle();
            QCOMPARE(child<QLabel>(d, "lblOldName")->text(), old);
            QCOMPARE(nameEdit(d)->selectedText(), old);
            savePicture(d, dialog);
            // Once trimmed, the new name differs from the old one in letter case alone. The dialog
            // must neither take it for unchanged nor report the record's own old name as a
            // duplicate; that no message box appeared is checked at the end.
            typeName(d, QStringLiteral(" Corner Shop "));
            pressEnter(d);
        });
        // The captions for items and sub-items are built from the name of the classification they
        // belong to, here "Family members". For the sub-item that is two levels up, through the
        // item Ann.
        if (table == QLatin1String("ClassificationItem"))
            QCOMPARE(caption, QStringLiteral("Rename Family members"));
        if (table == QLatin1String("ClassificationSubItem"))
            QCOMPARE(caption, QStringLiteral("Rename Sub-Family members"));
        const QStringList stored = column(QStringLiteral("SELECT %1Name FROM %1 WHERE %1Number = %2")
                                              .arg(table)
                                              .arg(numbers.value(table)));
        // If the rename was refused, the text of the last message box becomes the failure message
        // and tells why.
        QVERIFY2(!outcome.cancelled(), qPrintable(boxes.lastText()));
        QCOMPARE(stored, QStringList{QStringLiteral("Corner Shop")});
        QCOMPARE(boxes.asked().size(), 0);
    }

    void renameClosesWithoutWritingWhenNothingChanged()
    {
        const qint32 payee = Env::addPayee(QStringLiteral("Same"));
        const QStringList before = column(QStringLiteral("SELECT * FROM Payee"));
        const Outcome outcome = open(QStringLiteral("frmModifyPayee"), {{"PayeeNumber", payee}}, [](QDialog *d) {
            // The typed name is the stored one with spaces around it, so after trimming nothing
            // has changed. The dialog must close by itself, report a cancel and leave the table as
            // it was.
            typeName(d, QStringLiteral("  Same "));
            pressEnter(d);
        });
        QVERIFY(!outcome.openAfterAction);
        QVERIFY(outcome.cancelled());
        QCOMPARE(column(QStringLiteral("SELECT * FROM Payee")), before);
    }

    void modifyCategoryWritesAChangeOfTypeAlone()
    {
        const qint32 gifts = Env::addCategory(qdfCTExpense, QStringLiteral("Trinkets"));
        const Outcome outcome = open(QStringLiteral("frmModifyCategory"), {{"CategoryNumber", gifts}}, [](QDialog *d) {
            QVERIFY(child<QRadioButton>(d, "optExpenseType")->isChecked());
            // Only the type is switched and the name is left alone. The two flags in the result
            // must tell these apart, and the stored type goes to 0, the value for income.
            clickOption(d, "optIncomeType");
            clickOK(d);
        });
        QVERIFY(!outcome.cancelled());
        QCOMPARE(outcome.result.value(QStringLiteral("NameModified")).toBool(), false);
        QCOMPARE(outcome.result.value(QStringLiteral("TypeModified")).toBool(), true);
        QCOMPARE(column(QStringLiteral("SELECT CategoryType, CategoryName FROM Category WHERE CategoryNumber = %1").arg(gifts)),
                 QStringList{QStringLiteral("0|Trinkets")});
    }

    void oldNameShowsItsAmpersandAndIsCutToTheLabel()
    {
        // The label's raw text is compared, so an ampersand doubled for display, or one dropped as
        // a shortcut mark, would show up as a difference.
        const qint32 short_ = Env::addPayee(QStringLiteral("Smith & Sons"));
        // A run of very wide letters, so that the name takes more room than the label for the old
        // name has.
        const QString wide = QStringLiteral("WWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWW");
        const qint32 long_ = Env::addPayee(wide);
        QString shortShown, longShown, longBox;
        open(QStringLiteral("frmModifyPayee"), {{"PayeeNumber", short_}},
             [&](QDialog *d) { shortShown = child<QLabel>(d, "lblOldName")->text(); });
        open(QStringLiteral("frmModifyPayee"), {{"PayeeNumber", long_}}, [&](QDialog *d) {
            longShown = child<QLabel>(d, "lblOldName")->text();
            longBox = nameEdit(d)->text();
            savePicture(d, QStringLiteral("frmModifyPayee_long"));
        });
        QCOMPARE(shortShown, QStringLiteral("Smith & Sons"));
        // Ending in dots is not enough, since they could simply have been added to the whole name;
        // the text must also have become shorter. The edit box has to keep the full name, because
        // its content is what OK would store.
        QVERIFY2(longShown.endsWith(QStringLiteral("...")) && longShown.size() < wide.size(), qPrintable(longShown));
        QCOMPARE(longBox, wide);
    }

    // Two payees of one name as a person sees them: both rows of the list whole inside it, the
    // list, the payee's details and the buttons whole inside the dialog, nothing lying on
    // another, every caption and the title whole.
    void chooseSpecificPayeeShowsWhole()
    {
        Env::addPayee(QStringLiteral("Twin"));
        Env::addPayee(QStringLiteral("Twin"));
        QStringList listed, faults;
        open(QStringLiteral("frmChooseSpecificPayee"), {{"PayeeName", "Twin"}}, [&](QDialog *d) {
            QListWidget *list = choices(d);
            listed = entries(list);
            // Both rectangles are in viewport coordinates, and contains() holds only if the row
            // lies inside completely. A row that is cut or has to be scrolled to is therefore
            // noted as a fault.
            for (int row = 0; row < list->count(); ++row) {
                if (!list->viewport()->rect().contains(list->visualItemRect(list->item(row))))
                    faults << QStringLiteral("row %1 cut by the list").arg(row);
            }
            // The findings of the layout check join the row faults in one list, so a failing run
            // names them together instead of stopping at the first.
            faults << LayoutChecks::dialogFaults(d, {list, child<QLabel>(d, "lblCity"), child<QWidget>(d, "cmdOK"),
                                                     child<QWidget>(d, "cmdCancel")});
            savePicture(d, QStringLiteral("frmChooseSpecificPayee"));
        });
        QCOMPARE(listed, (QStringList{QStringLiteral("Twin"), QStringLiteral("Twin")}));
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral("; "))));
    }

private:
    // Leaves only the reserved categories, so that a test lists its own.
    static void removeCommonCategoriesBut()
    {
        // Rows that refer to categories are deleted before the categories: first the budget
        // records, then the subcategories. The ordinary categories have attribute 0; the title
        // rows and the transfer categories have other values and stay, which is why they still
        // appear in the lists the tests expect.
        for (const char *sql : {"DELETE FROM SubCategoryBudgetInfo", "DELETE FROM CategoryBudgetInfo",
                                "DELETE FROM SubCategory", "DELETE FROM Category WHERE CategoryAttr = 0"})
            gdbQdf->Execute(QString::fromLatin1(sql));
    }
};

// Supplies main() with a QApplication, which the dialogs need as widgets. The moc file is included
// after it because the test class, with its Q_OBJECT, is defined in this source file and not in a
// header.
QTEST_MAIN(MasterDialogsTest)
#include "tst_masterdialogs.moc"
