// The payees and categories pane after its own commands: a scripted run of New, Rename, Modify
// (with a switch between income and expense) and Delete on every kind of row, the dialogs
// answered through the seam by writing what a person would have written. After every step the
// list updated in place stands exactly as a fresh fill of the same file: rows, kinds, cells,
// order, selection, buttons and Edit menu. An update that fails midway fills the list anew, and a
// delete on a full disk says so and keeps the row.
#include "diskfullcheck.h"
#include "pacpanefixture.h"

#include "validatortestfixture.h"

#include "db/database.h"
#include "ui/messageboxscript.h"

using namespace PACFile;
using ValidatorTest::FakeDialog;

namespace {

// Turns a plain literal into the Variant that the table record functions take for a name; the
// bytes are read as Latin-1.
Variant text(const char *s)
{
    return Variant(QString::fromLatin1(s));
}

}  // namespace

// The fixture supplies the pane, the test file and the helpers for reading rows and buttons. Each
// test performs a command, checks the rows or the file directly, then calls expectRefillEqual to
// compare the list in place with a fresh fill.
class tst_PACPaneUpdates : public QObject, public PACPaneFixture {
    Q_OBJECT

private slots:
    // Qt Test runs only the slots it finds in the meta-object of the test class, so the fixture's
    // four steps are forwarded by hand. The first two run once for the class, init and cleanup
    // around every test function and every data row.
    void initTestCase() { PACPaneFixture::initTestCase(); }
    void cleanupTestCase() { PACPaneFixture::cleanupTestCase(); }
    void init() { PACPaneFixture::init(); }
    void cleanup() { PACPaneFixture::cleanup(); }

    void categoriesUpdateAsRefill();
    void payeesUpdateAsRefill();
    void classificationUpdateAsRefill();
    void updateThatFailsFillsAnew();
    void deleteOnAFullDiskNamesTheCauseAndKeepsTheRow_data();
    void deleteOnAFullDiskNamesTheCauseAndKeepsTheRow();

private:
    // The list as updated equals the list filled anew from the file.
    void expectRefillEqual(const char *step)
    {
        // The four snapshots have to be taken before ShowPACType, which replaces the very state
        // they record. A failing QVERIFY2 leaves only this helper: the test is marked as failed,
        // but the calling function goes on with its next step.
        const QStringList shown = rows();
        const QString selection = selected();
        const QString commands = buttons();
        const QString menu = editItems();
        // The refill uses the global list type, so a test must set it to the list it is showing
        // before calling this helper.
        QVERIFY2(pane->ShowPACType(lngPayeesAndCategoriesType, 1), step);
        // On a mismatch the message prints the rows as updated first, then "---", then the rows as
        // filled anew.
        QVERIFY2(rows() == shown, qPrintable(QStringLiteral("%1:\n%2\n---\n%3")
                                                  .arg(QString::fromLatin1(step), shown.join('\n'), rows().join('\n'))));
        QVERIFY2(selected() == selection, step);
        QVERIFY2(buttons() == commands, step);
        QVERIFY2(editItems() == menu, step);
        QVERIFY2(unscriptedBoxes.isEmpty(), step);
    }
};

void tst_PACPaneUpdates::categoriesUpdateAsRefill()
{
    // In this list a row is named by number and kind. Kind 4 is the expense title, 5 an expense
    // category and 6 its subcategory; 2 is an income category and 3 its subcategory. Numbers alone
    // would not do, since a category keeps its number when its type changes.
    lngPayeesAndCategoriesType = 1;
    showPane();

    // New on a category: the chooser, then a subcategory under that category.
    select(Auto, 5);
    {
        FakeDialog chooser(QStringLiteral("frmNewCategoryOrSubCategory"),
                           [](const QVariantMap &) { return FakeDialog::done({{QStringLiteral("NewCategory"), false}}); });
        FakeDialog newSub(QStringLiteral("frmNewSubCategory"), [](const QVariantMap &in) {
            Variant number;
            Qdf().ModifySubCategoryTableRecord(qdfMTRTNew, gdbQdf.get(), grecSubCategory.get(), &number,
                                               Variant::fromLong(in.value(QStringLiteral("DefaultCategoryNumber")).toInt()),
                                               text("Brakes"));
            return FakeDialog::done({{QStringLiteral("SubCategoryNumber"), number.toLong()},
                                     {QStringLiteral("CategoryNumber"), Auto}});
        });
        // Button 1 is New; the later steps use 2 for Modify and 3 for Delete.
        pane->cmdPAC_Click(1);
        QCOMPARE(chooser.calls.at(0).value(QStringLiteral("DefaultNewCategory")).toBool(), true);
        QCOMPARE(newSub.calls.at(0).value(QStringLiteral("DefaultCategoryNumber")).toInt(), int(Auto));
        QCOMPARE(newSub.calls.at(0).value(QStringLiteral("HasDefaultCategoryNumber")).toBool(), true);
    }
    // mid(1, 5) skips row 0 and takes the five rows after it. Brakes sorts before Fuel and Repair,
    // so its row must go in directly below Auto and not at the end of the group.
    QCOMPARE(names().mid(1, 5), (QStringList{"Auto", "  -Brakes", "  -Fuel", "  -Repair", "Auto Insurance"}));
    QCOMPARE(list()->TextMatrix(list()->Row(), 0), QStringLiteral("  -Brakes"));
    expectRefillEqual("new subcategory");

    // New on the expense title proposes Expense; the person switches to Income: kind 2.
    select(scalar(QStringLiteral("SELECT CategoryNumber FROM Category WHERE CategoryAttr=5")), 4);
    // New is the one command without a leading "-" on a title row, and it is the one clicked next.
    QCOMPARE(buttons(), QStringLiteral("-Details New... -Modify... -Delete"));
    {
        FakeDialog newCategory(QStringLiteral("frmNewCategory"), [](const QVariantMap &) {
            Variant number;
            Qdf().ModifyCategoryTableRecord(qdfMTRTNew, gdbQdf.get(), grecCategory.get(), &number, qdfCACommon,
                                            qdfCTIncome, text("Aardvark"));
            return FakeDialog::done({{QStringLiteral("CategoryNumber"), number.toLong()}});
        });
        pane->cmdPAC_Click(1);
        QCOMPARE(newCategory.calls.at(0).value(QStringLiteral("DefaultCategoryType")).toInt(), 1);
    }
    const qint32 aardvark = scalar(QStringLiteral("SELECT CategoryNumber FROM Category WHERE CategoryName='Aardvark'"));
    // selected() gives number and kind with a slash between them, so this checks that the new row
    // is selected and that it is an income row.
    QCOMPARE(selected(), QStringLiteral("%1/2").arg(aardvark));
    expectRefillEqual("new category of the other type");

    // Modify Category turning Auto into an income category: it moves with its subcategories.
    select(Auto, 5);
    {
        FakeDialog modify(QStringLiteral("frmModifyCategory"), [](const QVariantMap &in) {
            Variant number = Variant::fromLong(in.value(QStringLiteral("CategoryNumber")).toInt());
            Qdf().ModifyCategoryTableRecord(qdfMTRTEdit, gdbQdf.get(), grecCategory.get(), &number, 255, qdfCTIncome);
            // The result says that the type changed but not to what, so the new type has to come
            // from the file.
            return FakeDialog::done({{QStringLiteral("TypeModified"), true}});
        });
        pane->cmdPAC_Click(2);
        QCOMPARE(modify.calls.size(), size_t(1));
    }
    // 1001 is Auto's number. The file now holds 0 for income, and the row goes from 1001/5 to
    // 1001/2.
    QCOMPARE(scalar(QStringLiteral("SELECT CategoryType FROM Category WHERE CategoryNumber=1001")), 0);
    QCOMPARE(selected(), QStringLiteral("1001/2"));
    const int autoRow = list()->Row();
    // Column 2 holds the kind. The row right below Auto must be one of its subcategories, changed
    // from kind 6 to 3, which shows that the children moved along with their parent.
    QCOMPARE(list()->TextMatrix(autoRow + 1, 2), QStringLiteral("3"));
    QCOMPARE(names().indexOf(QStringLiteral("----INCOME CATEGORIES----")) < autoRow, true);
    expectRefillEqual("category switched to income");

    // Rename a subcategory: it moves among its siblings.
    select(Fuel, 3);
    {
        FakeDialog rename(QStringLiteral("frmModifySubCategory"), [](const QVariantMap &in) {
            Variant number = Variant::fromLong(in.value(QStringLiteral("SubCategoryNumber")).toInt());
            // The category number is left out, so the edit gives only a new name. Among Brakes,
            // Fuel and Repair the row moves from the middle to the end as Zfuel.
            Qdf().ModifySubCategoryTableRecord(qdfMTRTEdit, gdbQdf.get(), grecSubCategory.get(), &number,
                                               Variant::missing(), text("Zfuel"));
            return FakeDialog::done({});
        });
        pane->cmdPAC_Click(2);
    }
    QCOMPARE(list()->TextMatrix(list()->Row(), 0), QStringLiteral("  -Zfuel"));
    expectRefillEqual("subcategory renamed");

    // Delete a category: its subcategory rows go with it, the next row is selected.
    select(Auto, 2);
    {
        MessageBoxScript answers;
        answers.answer(Msg::Yes);
        pane->cmdPAC_Click(3);
        QCOMPARE(answers.asked().at(0).text,
                 QStringLiteral("If you delete the category, its subcategories are deleted too, none of them can be "
                                "restored, and they are cleared from every transaction.\r\n\r\nDo you really want to "
                                "delete it?"));
    }
    QCOMPARE(scalar(QStringLiteral("SELECT COUNT(*) FROM SubCategory WHERE CategoryNumber=1001")), 0);
    // Repair is looked up as kind 3 because Auto had become an income category by then; rowOf
    // gives -1 when no such row is left.
    QCOMPARE(rowOf(Repair, 3), -1);
    // The income categories stood as Aardvark, Auto, Gifts, so Gifts is the row that follows the
    // deleted group.
    QCOMPARE(selected(), QStringLiteral("%1/2").arg(Gifts));
    expectRefillEqual("category deleted");

    // A refused delete (a reserved category, by the engine) keeps the row and says so.
    {
        // The reserved category is found by its name and selected by row index.
        const int reserved = names().indexOf(QStringLiteral("Xfer from Deleted Account"));
        list()->setRow(reserved);
        MessageBoxScript answers;
        // Two boxes are expected: Yes to the question whether to delete, then Ok to the message
        // that it failed.
        answers.answer(Msg::Yes).answer(Msg::Ok);
        pane->cmdPAC_Click(3);
        QCOMPARE(answers.lastText(), QStringLiteral("Cannot delete the category. Please contact us."));
        QCOMPARE(list()->Row(), reserved);
    }
    expectRefillEqual("delete refused");

    // A new subcategory while the list shows none: no row, the selection stays.
    pane->SetCategoryViewType(0, 1);
    select(Salary, 2);
    // Taken after the view was changed, so that a difference later can only come from the New
    // command.
    const QStringList before = rows();
    {
        FakeDialog chooser(QStringLiteral("frmNewCategoryOrSubCategory"),
                           [](const QVariantMap &) { return FakeDialog::done({{QStringLiteral("NewCategory"), false}}); });
        FakeDialog newSub(QStringLiteral("frmNewSubCategory"), [](const QVariantMap &) {
            Variant number;
            Qdf().ModifySubCategoryTableRecord(qdfMTRTNew, gdbQdf.get(), grecSubCategory.get(), &number,
                                               Variant::fromLong(Salary), text("Tips"));
            return FakeDialog::done({{QStringLiteral("SubCategoryNumber"), number.toLong()},
                                     {QStringLiteral("CategoryNumber"), Salary}});
        });
        pane->cmdPAC_Click(1);
    }
    // Proves that the record did reach the file. Without this check, the unchanged rows below
    // would also pass if nothing had been written.
    QCOMPARE(scalar(QStringLiteral("SELECT COUNT(*) FROM SubCategory WHERE SubCategoryName='Tips'")), 1);
    QCOMPARE(rows(), before);
    QCOMPARE(selected(), QStringLiteral("%1/2").arg(Salary));
    expectRefillEqual("hidden subcategory");
}

void tst_PACPaneUpdates::payeesUpdateAsRefill()
{
    lngPayeesAndCategoriesType = 0;
    showPane();
    {
        FakeDialog newPayee(QStringLiteral("frmNewPayee"), [](const QVariantMap &) {
            Variant number;
            Qdf().ModifyPayeeTableRecord(qdfMTRTNew, gdbQdf.get(), grecPayee.get(), &number, text("beta"));
            return FakeDialog::done({{QStringLiteral("PayeeNumber"), number.toLong()}});
        });
        pane->cmdPAC_Click(1);
    }
    // Namesakes whatever their case, in phone and account order: "beta" has neither.
    QCOMPARE(names(), (QStringList{"alpha", "beta", "Beta", "Beta", "Beta", "Zeta"}));
    // The new payee goes between "alpha" in row 0 and the three rows named "Beta", and becomes the
    // selected row.
    QCOMPARE(list()->Row(), 1);
    expectRefillEqual("new payee");

    select(BetaPhone2, 1);
    {
        FakeDialog rename(QStringLiteral("frmModifyPayee"), [](const QVariantMap &in) {
            Variant number = Variant::fromLong(in.value(QStringLiteral("PayeeNumber")).toInt());
            Qdf().ModifyPayeeTableRecord(qdfMTRTEdit, gdbQdf.get(), grecPayee.get(), &number, text("Alpha"));
            return FakeDialog::done({});
        });
        pane->cmdPAC_Click(2);
    }
    // Beside its namesake "alpha", after it by phone.
    QCOMPARE(list()->Row(), 1);
    // Only a name was passed to the edit, so the phone, account and date cells must come through
    // unchanged. The last cell is the row's kind, 1 for a payee.
    QCOMPARE(rows().at(1), QStringLiteral("Alpha|555-2|A-1|1/10/2026|1"));
    expectRefillEqual("payee renamed");

    select(Zeta, 1);
    {
        MessageBoxScript answers;
        // The first click is answered No and must leave payee 11, Zeta, in the file. The second
        // click relies on the row still being selected.
        answers.answer(Msg::No);
        pane->cmdPAC_Click(3);
        QCOMPARE(scalar(QStringLiteral("SELECT COUNT(*) FROM Payee WHERE PayeeNumber=11")), 1);
        answers.answer(Msg::Yes);
        pane->cmdPAC_Click(3);
    }
    QCOMPARE(scalar(QStringLiteral("SELECT COUNT(*) FROM Payee WHERE PayeeNumber=11")), 0);
    // No transaction may go on pointing to the deleted payee's number.
    QCOMPARE(scalar(QStringLiteral("SELECT COUNT(*) FROM TransactionRecord WHERE PayeeNumber=11")), 0);
    // The last row gone: the new last row is selected.
    QCOMPARE(list()->Row(), 4);
    // Six rows became five, so the selection drops from row 5 to row 4: alpha, Alpha, beta, Beta,
    // Beta.
    QCOMPARE(names().at(list()->Row()), QStringLiteral("Beta"));
    expectRefillEqual("payee deleted");
}

void tst_PACPaneUpdates::classificationUpdateAsRefill()
{
    // In this list kind 1 is a classification, 2 an item and 3 a sub-item.
    lngPayeesAndCategoriesType = 2;
    showPane();
    select(Kitchen, 2);
    {
        FakeDialog chooser(QStringLiteral("frmNewClassificationItemOrSubItem"), [](const QVariantMap &) {
            return FakeDialog::done({{QStringLiteral("NewClassificationItem"), false}});
        });
        FakeDialog newSub(QStringLiteral("frmNewClassificationSubItem"), [](const QVariantMap &in) {
            Variant number;
            Qdf().ModifyClassificationSubItemTableRecord(
                qdfMTRTNew, gdbQdf.get(), grecClassificationSubItem.get(), &number,
                Variant::fromLong(in.value(QStringLiteral("DefaultClassificationItemNumber")).toInt()), text("Drawer"));
            return FakeDialog::done({{QStringLiteral("ClassificationSubItemNumber"), number.toLong()}});
        });
        pane->cmdPAC_Click(1);
        QCOMPARE(newSub.calls.at(0).value(QStringLiteral("ClassificationType")).toInt(), 0);
    }
    // Sorting ignores case: "tiles" comes after "Sink", and the new "Drawer" goes ahead of both.
    QCOMPARE(names(), (QStringList{"----Jobs----", "Bath", "Kitchen", "  -Drawer", "  -Sink", "  -tiles"}));
    expectRefillEqual("new sub-item");

    // From a classification's own row New leads straight to the item dialog, so no chooser is
    // scripted this time.
    select(Jobs, 1);
    {
        FakeDialog newItem(QStringLiteral("frmNewClassificationItem"), [](const QVariantMap &) {
            Variant number;
            Qdf().ModifyClassificationItemTableRecord(qdfMTRTNew, gdbQdf.get(), grecClassificationItem.get(), &number,
                                                      Variant::fromLong(Jobs), text("Attic"));
            return FakeDialog::done({{QStringLiteral("ClassificationItemNumber"), number.toLong()}});
        });
        pane->cmdPAC_Click(1);
    }
    QCOMPARE(names().at(list()->Row()), QStringLiteral("Attic"));
    expectRefillEqual("new item");

    select(Jobs, 1);
    {
        FakeDialog rename(QStringLiteral("frmModifyClassification"), [](const QVariantMap &in) {
            Variant number = Variant::fromLong(in.value(QStringLiteral("ClassificationNumber")).toInt());
            Qdf().ModifyClassificationTableRecord(qdfMTRTEdit, gdbQdf.get(), grecClassification.get(), &number,
                                                  text("A&B Jobs"));
            return FakeDialog::done({});
        });
        pane->cmdPAC_Click(2);
    }
    // The rename must reach two places: the title row, which shows the name as stored between
    // dashes, and the caption of the control that picks this list.
    QCOMPARE(names().at(0), QStringLiteral("----A&B Jobs----"));
    // The name's "&" shows as itself; its first letter is its access key.
    QCOMPARE(pane->plcPACPayeesAndCategoriesType(2)->Caption(), QStringLiteral("&A&&B Jobs"));
    expectRefillEqual("classification renamed");

    select(Kitchen, 2);
    {
        MessageBoxScript answers;
        answers.answer(Msg::Yes);
        pane->cmdPAC_Click(3);
    }
    QCOMPARE(names(), (QStringList{"----A&B Jobs----", "Attic", "Bath"}));
    // Kitchen was the last item and took its three sub-items with it, so no row follows. The
    // selection falls back to Bath, the new last row.
    QCOMPARE(selected(), QStringLiteral("%1/2").arg(Bath));
    QCOMPARE(scalar(QStringLiteral("SELECT COUNT(*) FROM ClassificationSubItem WHERE ClassificationItemNumber=401")), 0);
    expectRefillEqual("item deleted");
}

void tst_PACPaneUpdates::updateThatFailsFillsAnew()
{
    lngPayeesAndCategoriesType = 1;
    showPane();
    int failures = 0;
    // Round k makes the k-th read of the update fail. If an update needed four reads, rounds 1 to
    // 4 would fail and round 5 would go through and end the loop.
    for (int k = 1; k < 40; ++k) {
        select(Auto, 5);
        Variant number;
        // The record is written before the hook is armed, so that only the reads of the update
        // itself are counted. The name carries k to keep the rounds apart.
        QVERIFY(Qdf().ModifySubCategoryTableRecord(qdfMTRTNew, gdbQdf.get(), grecSubCategory.get(), &number,
                                                   Variant::fromLong(Auto), Variant(QStringLiteral("Sub%1").arg(k))));
        db::TestHooks::failReadAt(k);
        pane->UpdatePACGrid(1, number.toLong(), 6);
        // The k-th read failed exactly when at least k reads took place. The count is taken before
        // the hook is disarmed, and disarming must come before the checks, which read the file
        // themselves.
        const bool failed = db::TestHooks::readsSinceArmed() >= k;
        db::TestHooks::failReadAt(0);
        // Whether the update went through or failed midway, the list shows the file as it is.
        QVERIFY(rowOf(number.toLong(), 6) >= 0);
        expectRefillEqual("after a failing update");
        if (!failed)
            break;
        ++failures;
    }
    // Guards against an empty pass: if the hook never struck, the first round would end the loop
    // with no failures at all.
    QVERIFY(failures >= 3);
}

void tst_PACPaneUpdates::deleteOnAFullDiskNamesTheCauseAndKeepsTheRow_data()
{
    QTest::addColumn<qint32>("listType");
    QTest::addColumn<qint32>("number");
    QTest::addColumn<qint32>("kind");
    QTest::addColumn<QString>("first");
    // The casts are needed because Qt Test requires the type of each value to match its column
    // exactly, and these row numbers are not declared as qint32. Each row covers one kind of
    // record with the opening sentence of its message.
    QTest::newRow("payee") << 0 << qint32(Zeta) << 1 << "Cannot delete the payee.";
    QTest::newRow("category") << 1 << qint32(Auto) << 5 << "Cannot delete the category.";
    QTest::newRow("subcategory") << 1 << qint32(Fuel) << 6 << "Cannot delete the subcategory.";
    QTest::newRow("classification") << 2 << qint32(Jobs) << 1 << "Cannot delete the classification.";
    QTest::newRow("item") << 2 << qint32(Kitchen) << 2 << "Cannot delete the classification item.";
    QTest::newRow("sub-item") << 2 << qint32(Sink) << 3 << "Cannot delete the classification sub-item.";
}

void tst_PACPaneUpdates::deleteOnAFullDiskNamesTheCauseAndKeepsTheRow()
{
    QFETCH(qint32, listType);
    QFETCH(qint32, number);
    QFETCH(qint32, kind);
    QFETCH(QString, first);
    lngPayeesAndCategoriesType = listType;
    showPane();
    select(number, kind);
    // File and rows are both recorded before the click, since a failed delete must leave the two
    // exactly as they were.
    const QStringList before = DiskFullCheck::fileContents();
    const QStringList shown = rows();
    MessageBoxScript answers;
    answers.answer(Msg::Yes).answer(Msg::Ok);
    {
        // The block limits the full disk to the click alone; it has ended before the file is read
        // again for the comparison.
        DiskFullCheck::FullDisk full;
        // A mouse click on the button itself, not a direct call of cmdPAC_Click, so the button's
        // own wiring is tested too.
        QTest::mouseClick(pane->cmdPAC(3), Qt::LeftButton);
    }
    // Exactly two boxes: the question and one message about the failure, with no second message
    // for the same cause.
    QCOMPARE(answers.asked().size(), 2);
    QCOMPARE(answers.lastText(), DiskFullCheck::message(first));
    QCOMPARE(answers.asked().last().icon, Msg::Critical);
    QCOMPARE(DiskFullCheck::fileContents(), before);
    QCOMPARE(rows(), shown);
    QCOMPARE(selected(), QStringLiteral("%1/%2").arg(number).arg(kind));
}

// Supplies main() with a Qt application object. The .moc include after it is needed because the
// Q_OBJECT class is defined in a source file and not in a header.
QTEST_MAIN(tst_PACPaneUpdates)
#include "tst_pacpane_updates.moc"
