// The category field's filler on real PickList fields: the three parts of the list for each
// kind of editor, rebuilding one part in place while the others stay, keeping the choice across
// a refill, and the sub-category field refilled after it.
#include "transactionfieldsfixture.h"

#include "register/categorypicklist.h"

#include "ui/picklist.h"

#include <QSignalSpy>
#include <QTest>

#include <optional>

namespace {

// Reads the entries from top to bottom, so a comparison with the result checks their order and
// number as well as their wording.
QStringList textsOf(const PickList &field)
{
    QStringList texts;
    for (int i = 0; i < field.ListCount(); ++i)
        texts.append(field.List(i));
    return texts;
}

// Every entry's ItemData must name the Category row whose name it shows.
void verifyEntryNumbers(const PickList &field)
{
    // Titles and reserved entries pass through the loop too, so they must also carry the number of
    // a Category row with the same name. On a failure the QTest macros return from this helper
    // alone: the caller runs on, though the test is already marked as failed.
    for (int i = 0; i < field.ListCount(); ++i) {
        std::unique_ptr<db::Recordset> row = gdbQdf->OpenRecordset(
            QStringLiteral("SELECT CategoryName FROM Category WHERE CategoryNumber=?"),
            {Variant::fromLong(field.ItemData(i))});
        QVERIFY2(!row->AtEOF(), qPrintable(field.List(i)));
        QCOMPARE(row->Fields(QStringLiteral("CategoryName")).toString(), field.List(i));
    }
}

}  // namespace

// The sample rows are written once, before any test, and shared. Each test, and each data row of a
// test, then runs in its own transaction, so a test may delete Salary or Auto and the next one
// still finds them.
class TestCategoryPickList : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        m_file.openNewFile();
        m_file.addAccount(1, qdfATChecking, QStringLiteral("Everyday"));
        m_file.addAccount(2, qdfATCreditCard, QStringLiteral("Visa"));
        // food has a lower number than Auto but is expected after it, so the lists must follow
        // names, not numbers. Its small f matters too: a byte-wise sort would put "Xfer to Deleted
        // Account" before it, since X precedes f there.
        m_file.addCategory(1001, qdfCTExpense, QStringLiteral("food"));
        m_file.addCategory(1002, qdfCTExpense, QStringLiteral("Auto"));
        m_file.addCategory(1003, qdfCTIncome, QStringLiteral("Salary"));
        m_file.addSubCategory(2001, 1001, QStringLiteral("Dining"));
    }
    void cleanupTestCase() { m_file.close(); }
    // What a test writes is rolled back after it.
    void init() { m_scratch.emplace(); }
    // QTest calls this after a failed test as well, so a test that stops halfway leaves no
    // transaction open for the next one.
    void cleanup() { m_scratch.reset(); }

    void buildsReservedEntriesAndBothParts_data()
    {
        QTest::addColumn<int>("fillChoice");
        // QTest requires a streamed value to have exactly the column's type, hence the int casts
        // on the account type constants in the rows.
        QTest::addColumn<int>("basicAccountType");
        QTest::addColumn<bool>("splitWork");
        QTest::addColumn<bool>("shortTitle");
        QTest::addColumn<bool>("expenseFirst");
        QTest::addColumn<QStringList>("entries");

        // The rows are put together from these pieces, so the two checking rows differ only in
        // which part comes first. The Xfer entries are not added by initTestCase; they come with
        // the new file.
        const QStringList expense{"----EXPENSE----", "Auto", "food", "Xfer to Deleted Account"};
        const QStringList income{"----INCOME----", "Salary", "Xfer from Deleted Account"};
        const QStringList reserved{"Split", "Transfer", "Buy Investment"};
        QTest::newRow("checking, expense first") << 15 << int(qdfBATFundAssets) << false << true << true
                                                 << reserved + expense + income;
        QTest::newRow("checking, income first") << 15 << int(qdfBATFundAssets) << false << true << false
                                                << reserved + income + expense;
        QTest::newRow("investment account: no reserved entries")
            << 15 << int(qdfBATInvestmentAssets) << false << true << true << expense + income;
        QTest::newRow("split line: no Split") << 15 << int(qdfBATFundLiability) << true << true << true
                                              << QStringList{"Transfer", "Buy Investment"} + expense + income;
        // This choice brings neither reserved entries nor Xfer entries, and shortTitle false gives
        // the longer wording of the titles.
        QTest::newRow("common only, long titles")
            << 19 << int(qdfBATFundAssets) << false << false << true
            << QStringList{"----EXPENSE CATEGORIES----", "Auto", "food", "----INCOME CATEGORIES----", "Salary"};
    }
    void buildsReservedEntriesAndBothParts()
    {
        QFETCH(int, fillChoice);
        QFETCH(int, basicAccountType);
        QFETCH(bool, splitWork);
        QFETCH(bool, shortTitle);
        QFETCH(bool, expenseFirst);
        QFETCH(QStringList, entries);

        PickList field;
        // The false and 0 after splitWork ask for no category to be selected, so the index stays
        // -1 and the tag empty. Sub-list choice 2 leaves the sub-category field alone, which is
        // why nullptr can stand in for it.
        FillCategoryCombo(&field, fillChoice, basicAccountType, splitWork, false, 0, 2, nullptr, shortTitle,
                          expenseFirst);
        QCOMPARE(textsOf(field), entries);
        verifyEntryNumbers(field);
        QCOMPARE(field.ListIndex(), -1);
        QCOMPARE(field.Tag(), QString());
    }

    void partWithoutCategoriesHasNoTitle()
    {
        // Salary is the only income category added. With cfcCommonOnly keeping the Xfer entries
        // out as well, nothing is left for the income part, and its title must go too, even though
        // income is asked for and would come first.
        m_file.exec(QStringLiteral("DELETE FROM Category WHERE CategoryNumber=?"), {Variant::fromLong(1003)});
        PickList field;
        FillCategoryCombo(&field, cfcIncome | cfcExpense | cfcCommonOnly, qdfBATFundAssets, false, false, 0, 2,
                          nullptr, true, false);
        QCOMPARE(textsOf(field), (QStringList{"----EXPENSE----", "Auto", "food"}));
    }

    void rebuildsOnePartInPlaceAndSelectsTheNewCategory()
    {
        PickList field;
        FillCategoryCombo(&field, 15, qdfBATFundAssets, false, false, 0, 2, nullptr, true, true);
        // Another editor's leftovers in the expense part must stay untouched by an income refill.
        field.AddItem(QStringLiteral("marker"), 4);
        // The marker takes Auto's number, so by number it belongs to the expense part, but its
        // text is in no Category row. If the refill rebuilt the expense part from the table, the
        // marker would be gone.
        field.setItemData(4, 1002);
        m_file.addCategory(1004, qdfCTIncome, QStringLiteral("Gifts"));

        // Created after the first fill, so it counts only what the refill emits. Removing and
        // adding entries must not raise further clicks beyond the one for the new choice.
        QSignalSpy clicked(&field, &PickList::Click);
        FillCategoryCombo(&field, cfcIncome, qdfBATFundAssets, false, true, 1004, 2, nullptr, true, true);
        QCOMPARE(textsOf(field),
                 (QStringList{"Split", "Transfer", "Buy Investment", "----EXPENSE----", "marker", "Auto", "food",
                              "Xfer to Deleted Account", "----INCOME----", "Gifts", "Salary",
                              "Xfer from Deleted Account"}));
        QCOMPARE(field.Text(), QStringLiteral("Gifts"));
        QCOMPARE(field.Tag(), QStringLiteral("Gifts"));
        QCOMPARE(clicked.count(), 1);
    }

    void refillKeepsTheChoiceAcrossAChangeOfOrder()
    {
        PickList field;
        FillCategoryCombo(&field, 15, qdfBATFundAssets, false, true, 1001, 2, nullptr, true, true);
        QCOMPARE(field.Text(), QStringLiteral("food"));
        // Selecting by number sets the tag to the entry's name, here food. A different text shows
        // whether the refill keeps the tag or writes it again.
        field.setTag(QStringLiteral("accepted"));

        QSignalSpy clicked(&field, &PickList::Click);
        FillCategoryCombo(&field, cfcIncome | cfcExpense, qdfBATFundAssets, false, false, 0, 2, nullptr, true, false);
        QCOMPARE(textsOf(field),
                 (QStringList{"Split", "Transfer", "Buy Investment", "----INCOME----", "Salary",
                              "Xfer from Deleted Account", "----EXPENSE----", "Auto", "food",
                              "Xfer to Deleted Account"}));
        // food moves from index 5 to 8: three reserved entries, three income entries, then the
        // expense title and Auto now stand before it. The choice is therefore found again by its
        // entry, not by its old position.
        QCOMPARE(field.ListIndex(), 8);
        QCOMPARE(field.Tag(), QStringLiteral("accepted"));
        QCOMPARE(clicked.count(), 1);
    }

    void keptCategoryDeletedEmptiesTheChoice()
    {
        PickList field;
        FillCategoryCombo(&field, 15, qdfBATFundAssets, false, true, 1002, 2, nullptr, true, true);
        // The field still lists and shows Auto at this point; only the refill below reads the
        // table again. With no entry left to return to, index, text and tag must all be cleared.
        m_file.exec(QStringLiteral("DELETE FROM Category WHERE CategoryNumber=?"), {Variant::fromLong(1002)});
        FillCategoryCombo(&field, cfcIncome | cfcExpense, qdfBATFundAssets, false, false, 0, 2, nullptr, true, true);
        QCOMPARE(field.ListIndex(), -1);
        QCOMPARE(field.Text(), QString());
        QCOMPARE(field.Tag(), QString());
        QCOMPARE(field.findExact(QStringLiteral("Auto")), -1);
    }

    void reservedEntriesRebuiltForAnotherAccountKind()
    {
        PickList field;
        FillCategoryCombo(&field, 15, qdfBATFundAssets, false, false, 0, 2, nullptr, true, true);
        // All three reserved entries disappear, so the expense title moves up to index 0. The next
        // call puts two back in front of the parts already standing, without Split because
        // splitWork is true, and the title lands at index 2.
        FillCategoryCombo(&field, cfcReserved, qdfBATInvestmentAssets, false, false, 0, 2, nullptr, true, true);
        QCOMPARE(field.List(0), QStringLiteral("----EXPENSE----"));
        FillCategoryCombo(&field, cfcReserved, qdfBATFundAssets, true, false, 0, 2, nullptr, true, true);
        QCOMPARE(field.List(0), QStringLiteral("Transfer"));
        QCOMPARE(field.List(2), QStringLiteral("----EXPENSE----"));
    }

    void subCategoryFieldRefilledOnlyWhenAsked_data()
    {
        QTest::addColumn<int>("category");
        QTest::addColumn<int>("subListChoice");
        QTest::addColumn<QStringList>("subEntries");
        QTest::newRow("category, choice 0") << 1001 << 0 << QStringList{"Dining"};
        // For Transfer the sub-category field lists the accounts, so the expected entries are the
        // two account names from initTestCase.
        QTest::newRow("Transfer, choice 1") << int(-32759) << 1 << QStringList{"Everyday", "Visa"};
        QTest::newRow("choice 2 leaves it") << 1001 << 2 << QStringList{"left"};
        // Split has no sub-entries, but the field must still be emptied: an old entry left
        // standing would fail this row.
        QTest::newRow("Split, choice 0") << int(-32760) << 0 << QStringList{};
    }
    void subCategoryFieldRefilledOnlyWhenAsked()
    {
        QFETCH(int, category);
        QFETCH(int, subListChoice);
        QFETCH(QStringList, subEntries);
        PickList subField;
        // An entry no refill would produce, which tells a field left alone from one that was
        // emptied or filled again.
        subField.AddItem(QStringLiteral("left"));
        PickList field;
        FillCategoryCombo(&field, 15, qdfBATFundAssets, false, true, category, subListChoice, &subField, true, true);
        QCOMPARE(textsOf(subField), subEntries);
    }

private:
    TransactionFieldsFixture m_file;
    // Declared after m_file, so it is destroyed first and a transaction still open ends before the
    // file object goes.
    std::optional<db::Transaction> m_scratch;
};

QTEST_MAIN(TestCategoryPickList)
#include "tst_categorypicklist.moc"
