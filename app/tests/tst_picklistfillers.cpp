// The pick-list fillers on real PickList fields over a data file: which entries, with which
// ItemData and in which order, what is selected again after a refill, what happens to the
// accepted text (Tag), and that a refill raises Click at most once, so that the editors' Click
// handlers run once per program selection.
#include "transactionfieldsfixture.h"

#include "register/categorypicklist.h"
#include "register/picklistfillers.h"

#include "ui/picklist.h"

#include <QScopeGuard>
#include <QSignalSpy>
#include <QTest>

#include <functional>
#include <optional>

namespace {

// One row of a list as the tests compare it. Equality needs the same text, letter case included,
// and the same number, so comparing two lists of entries checks contents, ItemData and order in
// one go.
struct Entry {
    QString text;
    qint32 number;
    bool operator==(const Entry &other) const { return text == other.text && number == other.number; }
};

// Reads the field by index from 0 up, so the result keeps the order in which the field lists its
// entries. An empty field gives an empty list.
QList<Entry> entriesOf(const PickList &field)
{
    QList<Entry> entries;
    for (int i = 0; i < field.ListCount(); ++i)
        entries.append({field.List(i), field.ItemData(i)});
    return entries;
}

// The texts alone, in list order, for tests that check the numbers in another way or have no need
// of them.
QStringList textsOf(const PickList &field)
{
    QStringList texts;
    for (int i = 0; i < field.ListCount(); ++i)
        texts.append(field.List(i));
    return texts;
}

}  // namespace

// Needed for the data columns of type QList<Entry>, which pass through Qt's meta-type system. It
// has to stand outside the unnamed namespace, because the macro specialises a template of Qt's
// own.
Q_DECLARE_METATYPE(Entry)

namespace QTest {
// QCOMPARE calls this to print the entries that differ, for example as Beta=1. QtTest frees the
// returned text with delete[], so it must be a copy made by qstrdup; the buffer behind qPrintable
// is gone once the statement ends.
template <>
char *toString(const Entry &entry)
{
    return qstrdup(qPrintable(QStringLiteral("%1=%2").arg(entry.text).arg(entry.number)));
}
}  // namespace QTest

class TestPickListFillers : public QObject {
    Q_OBJECT

private slots:
    // Runs once, before the first init(), so these accounts lie outside the per-test transaction
    // and every test finds the same ten. A test that adds an account must therefore use a number
    // above 10.
    void initTestCase()
    {
        m_file.openNewFile();
        // One account of every type, numbered by type + 1.
        const char *names[] = {"Savings", "Checking", "Bank", "Cash", "Visa", "House", "Car Loan", "Loan to Sam",
                               "Brokerage", "Other"};
        // The type is also the index into names, so the array has to follow the order of the type
        // constants: names[4] is Visa, which becomes account 5. The tests look these numbers up in
        // m_accountNumbers, which must be changed along with the array.
        for (int type = qdfATSavings; type <= qdfATOther; ++type)
            m_file.addAccount(type + 1, type, QString::fromLatin1(names[type]));
    }
    void cleanupTestCase() { m_file.close(); }
    // What a test writes is rolled back after it.
    void init() { m_scratch.emplace(); }
    // Ends the transaction before the next init() begins another, and before cleanupTestCase()
    // closes the file. Payee 1 can thus be added by several tests without a clash.
    void cleanup() { m_scratch.reset(); }

    // The payees are added in an order that is neither by number nor by name. A case-sensitive
    // order would put Beta before alpha, so the expected list shows that letter case is ignored.
    void listsPayeesByNameWithTheirNumbers()
    {
        m_file.addPayee(3, QStringLiteral("zeta"));
        m_file.addPayee(1, QStringLiteral("Beta"));
        m_file.addPayee(2, QStringLiteral("alpha"));
        // This field does no sorting of its own, so the order seen here comes from the filler
        // alone.
        PickList unsorted;
        FillPayeeCombo(&unsorted, false, 0);
        QCOMPARE(entriesOf(unsorted), (QList<Entry>{{"alpha", 2}, {"Beta", 1}, {"zeta", 3}}));

        // An editor's payee field sorts its entries, ignoring letter case.
        PickList sorted;
        // The field now places the entries itself, and each number has to move with its text.
        sorted.setSorted(true);
        FillPayeeCombo(&sorted, false, 0);
        QCOMPARE(entriesOf(sorted), (QList<Entry>{{"alpha", 2}, {"Beta", 1}, {"zeta", 3}}));
        // No number was asked for and nothing was selected before, so the fill selects no entry
        // and leaves the text empty.
        QCOMPARE(sorted.ListIndex(), -1);
        QCOMPARE(sorted.Text(), QString());
    }

    // Every list of names reads by name, letter case making no difference, whatever order the
    // records were made in; namesakes of another kind keep their number order.
    void listsNamesByNameWhateverTheirCase_data()
    {
        QTest::addColumn<QString>("list");
        QTest::addColumn<QList<Entry>>("entries");
        // Each number is the name's place in the list "made" of the test function, counted from 1:
        // "apple store" is made second and so has number 2. The rows below add the base that the
        // test passes for that kind of record.
        const QList<Entry> names{{"apple store", 2}, {"beta", 4}, {"Youth Soccer League", 1}, {"Zeta", 3}};
        // Shifts the numbers and leaves the order alone: with base 300, {"apple store", 2} becomes
        // {"apple store", 302}. It takes its list by value, so names stays unchanged for the next
        // row.
        const auto plus = [](QList<Entry> entries, qint32 base) {
            for (Entry &entry : entries)
                entry.number += base;
            return entries;
        };
        QTest::newRow("payees") << "payee" << names;
        // Written out rather than shifted, because the investment account 9 from initTestCase() is
        // listed as well and falls between beta and Youth Soccer League.
        QTest::newRow("investment accounts")
            << "account"
            << QList<Entry>{{"apple store", 102}, {"beta", 104}, {"Brokerage", 9}, {"Youth Soccer League", 101},
                            {"Zeta", 103}};
        QTest::newRow("investments") << "investment" << plus(names, 300);
        QTest::newRow("classification items") << "classification item" << plus(names, 400);
        QTest::newRow("classification sub-items") << "classification sub-item" << plus(names, 500);
        QTest::newRow("sub-categories") << "sub-category" << plus(names, 600);
    }
    void listsNamesByNameWhateverTheirCase()
    {
        QFETCH(QString, list);
        QFETCH(QList<Entry>, entries);
        // Neither this order nor a case-sensitive one (Youth, Zeta, apple, beta) equals the
        // expected order, so a filler that follows either of them fails.
        const QStringList made{"Youth Soccer League", "apple store", "Zeta", "beta"};
        // Calls add once for each name with the numbers base + 1 to base + 4; base 100 gives 101
        // to 104, as the account row expects. The bases keep the records clear of the accounts 1
        // to 10.
        const auto make = [&](qint32 base, const std::function<void(qint32, const QString &)> &add) {
            for (qsizetype i = 0; i < made.size(); ++i)
                add(base + qint32(i) + 1, made.at(i));
        };
        PickList parent;   // the item or category a sub-list follows
        parent.AddItem(QStringLiteral("the parent"));
        // The sub-list fillers go by the selected entry of this field. Its number is set in the
        // branches that need it, before the filler is called.
        parent.setListIndex(0);
        PickList field;
        if (list == QLatin1String("payee")) {
            make(0, &TransactionFieldsFixture::addPayee);
            FillPayeeCombo(&field, false, 0);
        } else if (list == QLatin1String("account")) {
            make(100, [](qint32 n, const QString &name) {
                TransactionFieldsFixture::addAccount(n, qdfATInvestment, name);
            });
            FillAccountCombo(&field, qdfBATInvestment, false, 0);
        } else if (list == QLatin1String("investment")) {
            make(300, [](qint32 n, const QString &name) { TransactionFieldsFixture::addInvestment(n, 0, name); });
            FillInvestmentCombo(&field, qdfBATInvestment, false, 0);
        } else if (list == QLatin1String("classification item")) {
            m_file.addClassification(2, QStringLiteral("Project"));
            make(400, [](qint32 n, const QString &name) {
                TransactionFieldsFixture::addClassificationItem(n, 2, name);
            });
            // Slot 0 lists the items of the classification added just above. With nullptr there is
            // no sub-item field to refill.
            FillClassificationItemCombo(&field, 0, false, 0, 2, nullptr);
        } else if (list == QLatin1String("classification sub-item")) {
            m_file.addClassification(2, QStringLiteral("Project"));
            m_file.addClassificationItem(20, 2, QStringLiteral("Home"));
            make(500, [](qint32 n, const QString &name) {
                TransactionFieldsFixture::addClassificationSubItem(n, 20, name);
            });
            parent.setItemData(0, 20);
            FillClassificationSubItemCombo(&field, &parent, false, 0);
        } else {
            // Takes whatever list name is left, which in the data is only "sub-category". A new
            // row with another name needs its own branch above, or it would be tested as
            // sub-categories.
            m_file.addCategory(1001, qdfCTExpense, QStringLiteral("Food"));
            make(600, [](qint32 n, const QString &name) { TransactionFieldsFixture::addSubCategory(n, 1001, name); });
            parent.setItemData(0, 1001);
            FillSubCategoryCombo(&field, &parent, qdfBATFundAssets, false, 0);
        }
        QCOMPARE(entriesOf(field), entries);
    }

    // The payees of other tests are rolled back, so the table is empty here. The payee filler then
    // drops both the typed and the accepted text, unlike the number filler, which keeps them.
    void leavesAnEmptyFieldForAnEmptyTable()
    {
        PickList field;
        field.setText(QStringLiteral("typed"));
        field.setTag(QStringLiteral("old"));
        FillPayeeCombo(&field, false, 0);
        QCOMPARE(field.ListCount(), 0);
        QCOMPARE(field.Text(), QString());
        QCOMPARE(field.Tag(), QString());
    }

    // The refill protocol, the same for every filler; shown on the payee field.
    void refillSelectsAndSetsAcceptedText_data()
    {
        QTest::addColumn<int>("selectedBefore");   // payee selected before the refill, 0 none
        QTest::addColumn<bool>("select");
        QTest::addColumn<int>("number");
        QTest::addColumn<bool>("deleteSelected");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("tag");
        QTest::addColumn<int>("clicks");

        // Every row starts with payees 1 Baker and 2 Grocer and the accepted text "old". Here
        // number 2 is found, so Grocer is selected, becomes the accepted text and raises one
        // Click.
        QTest::newRow("asked number selected") << 0 << true << 2 << false << "Grocer" << "Grocer" << 1;
        QTest::newRow("unlisted number") << 0 << true << 99 << false << "" << "" << 0;
        // With select false the number 2 is ignored although it is listed, and as nothing was
        // selected before, the accepted text is cleared.
        QTest::newRow("nothing asked") << 0 << false << 2 << false << "" << "" << 0;
        // Baker is found again by its earlier selection. That raises Click as a new choice does,
        // but the accepted text stays "old"; only an asked number replaces it.
        QTest::newRow("choice kept, accepted text kept") << 1 << false << 0 << false << "Baker" << "old" << 1;
        // The refill lists only Grocer, so the earlier choice cannot be restored. Text and
        // accepted text are cleared and no Click is raised.
        QTest::newRow("kept choice deleted") << 1 << false << 0 << true << "" << "" << 0;
        // One Click, not two: the old choice Baker is not selected on the way to Grocer.
        QTest::newRow("asked number wins over selection") << 1 << true << 2 << false << "Grocer" << "Grocer" << 1;
    }
    void refillSelectsAndSetsAcceptedText()
    {
        QFETCH(int, selectedBefore);
        QFETCH(bool, select);
        QFETCH(int, number);
        QFETCH(bool, deleteSelected);
        QFETCH(QString, text);
        QFETCH(QString, tag);
        QFETCH(int, clicks);

        m_file.addPayee(1, QStringLiteral("Baker"));
        m_file.addPayee(2, QStringLiteral("Grocer"));
        PickList field;
        // Makes the selection that the refill will meet. With selectedBefore 0 it only lists the
        // payees.
        FillPayeeCombo(&field, selectedBefore != 0, selectedBefore);
        // Has to follow the first fill, which sets the accepted text itself when it selects a
        // payee. Only with a text that is no payee's name can the rows tell "kept" from "set
        // again".
        field.setTag(QStringLiteral("old"));
        if (deleteSelected)
            m_file.exec(QStringLiteral("DELETE FROM Payee WHERE PayeeNumber=?"), {Variant::fromLong(selectedBefore)});

        // Created after the first fill, so that only the Clicks of the refill are counted.
        QSignalSpy clicked(&field, &PickList::Click);
        FillPayeeCombo(&field, select, number);
        QCOMPARE(field.Text(), text);
        // Beyond the equal text, the entry itself must be selected; a text merely typed into the
        // field would leave the index at -1.
        QCOMPARE(field.ListIndex(), text.isEmpty() ? -1 : field.findExact(text));
        QCOMPARE(field.Tag(), tag);
        QCOMPARE(clicked.count(), clicks);
    }

    void accountFilterListsAccountsOfTheNarrowedKind_data()
    {
        QTest::addColumn<int>("filter");
        QTest::addColumn<QStringList>("names");
        // Every account but Brokerage. The three rows that use it show that a fund filter is not
        // narrowed to assets or liabilities: Visa and Car Loan are listed under fund assets too.
        const QStringList fund{"Bank", "Car Loan", "Cash", "Checking", "House", "Loan to Sam", "Other", "Savings",
                               "Visa"};
        QTest::newRow("fund liability") << int(qdfBATFundLiability) << fund;
        QTest::newRow("fund assets") << int(qdfBATFundAssets) << fund;
        QTest::newRow("all means fund") << int(qdfBATAll) << fund;
        QTest::newRow("investment assets") << int(qdfBATInvestmentAssets) << QStringList{"Brokerage"};
        // Across fund and investment accounts the filter does tell assets from liabilities: these
        // eight and the two of the next row make up all ten accounts.
        QTest::newRow("assets") << int(qdfBATAssets)
                                << QStringList{"Bank", "Brokerage", "Cash", "Checking", "House", "Loan to Sam",
                                               "Other", "Savings"};
        QTest::newRow("liability") << int(qdfBATLiability) << QStringList{"Car Loan", "Visa"};
        QTest::newRow("none") << int(qdfBATNone) << QStringList{};
    }
    void accountFilterListsAccountsOfTheNarrowedKind()
    {
        QFETCH(int, filter);
        QFETCH(QStringList, names);
        PickList field;
        FillAccountCombo(&field, filter, false, 0);
        QCOMPARE(textsOf(field), names);
        // The names alone would not show a wrong ItemData. An unknown name looks up as 0, which is
        // no account's number, so it would fail here as well.
        for (int i = 0; i < field.ListCount(); ++i)
            QCOMPARE(field.ItemData(i), m_accountNumbers.value(field.List(i)));
    }

    // Number 5 is listed after number 7, since the order is by name. A second fill with a fund
    // filter then empties the list, although an investment was selected.
    void investmentsOfTheInvestmentKindOnly()
    {
        m_file.addInvestment(7, 0, QStringLiteral("Acme"));
        m_file.addInvestment(5, 9, QStringLiteral("Growth Fund"));
        PickList field;
        FillInvestmentCombo(&field, qdfBATInvestmentAssets, true, 5);
        QCOMPARE(entriesOf(field), (QList<Entry>{{"Acme", 7}, {"Growth Fund", 5}}));
        QCOMPARE(field.Text(), QStringLiteral("Growth Fund"));
        QCOMPARE(field.Tag(), QStringLiteral("Growth Fund"));

        FillInvestmentCombo(&field, qdfBATFundAssets, false, 0);
        QCOMPARE(field.ListCount(), 0);
    }

    void activitiesOfTheInvestmentTypeWithoutSplitShares()
    {
        m_file.addInvestment(7, 0, QStringLiteral("Acme"));   // a stock: dividends, not interest
        PickList investment;
        // The activity filler takes the investment from this field's selection, so Acme has to be
        // selected before the activities are filled.
        FillInvestmentCombo(&investment, qdfBATInvestment, true, 7);
        PickList activity(PickList::Style::DropDownList);
        FillActivityCombo(&activity, &investment, qdfBATInvestmentAssets, true, qdfTTSell);
        // The numbers 6 and 7 are left out, and the rest stand in the order of their numbers, not
        // of their names.
        QCOMPARE(entriesOf(activity),
                 (QList<Entry>{{"Buy", 2}, {"Sell", 3}, {"Dividend", 4}, {"Reinvest Dividend", 5},
                               {"Other Income", 8}, {"Other Expense", 9}, {"Increase", 10}, {"Decrease", 11},
                               {"Transfer", 12}}));
        QCOMPARE(activity.Text(), QStringLiteral("Sell"));
        // The name fields take the selected text as their Tag; the activity field holds "0" here,
        // after Sell was selected.
        QCOMPARE(activity.Tag(), QStringLiteral("0"));
    }

    // With no investment chosen, the account kind alone decides the list. The names depend on it:
    // number 11 is Bill here and Decrease for an investment account. The old Tag "3" is cleared,
    // as nothing is selected.
    void activitiesOfTheAccountKindWithoutInvestment()
    {
        PickList investment;
        PickList activity(PickList::Style::DropDownList);
        activity.setTag(QStringLiteral("3"));
        FillActivityCombo(&activity, &investment, qdfBATFundAssets, false, 0);
        QCOMPARE(entriesOf(activity), (QList<Entry>{{"Bill", 11}, {"Deposit", 10}, {"Transfer", 12}}));
        QCOMPARE(activity.ListIndex(), -1);
        QCOMPARE(activity.Tag(), QString());
    }

    void numberFieldListsReservedTypesFirstAndKeepsTypedText()
    {
        // The list shows the second text, EFT, not the longer description.
        m_file.addNumberType(3, QStringLiteral("Online payment"), QStringLiteral("EFT"));
        PickList field;
        field.setText(QStringLiteral("1042"));
        field.setTag(QStringLiteral("1041"));
        FillNumberCombo(&field, false, 0);
        // The entries 0 to 2 are listed without having been added by the test, and they come
        // before the added type 3.
        QCOMPARE(entriesOf(field), (QList<Entry>{{"Next", 0}, {"ATM", 1}, {"Balance", 2}, {"EFT", 3}}));
        // 1042 matches no entry, so it stays as typed text with index -1. Clearing it would lose a
        // check number the user had entered.
        QCOMPARE(field.Text(), QStringLiteral("1042"));
        QCOMPARE(field.ListIndex(), -1);
        QCOMPARE(field.Tag(), QStringLiteral("1041"));

        // Selecting by number never touches the accepted text either.
        FillNumberCombo(&field, true, 1);
        QCOMPARE(field.Text(), QStringLiteral("ATM"));
        QCOMPARE(field.Tag(), QStringLiteral("1041"));
    }

    void classificationItemsOfTheSlotsSchemeRefillSubItems()
    {
        m_file.addClassification(2, QStringLiteral("Project"));
        m_file.addClassificationItem(20, 2, QStringLiteral("Home"));
        m_file.addClassificationItem(21, 2, QStringLiteral("Work"));
        m_file.addClassificationSubItem(200, 20, QStringLiteral("Kitchen"));
        m_file.addClassificationSubItem(201, 21, QStringLiteral("Office"));
        PickList item;
        PickList subItem;
        // Asks for item 21 in slot 0 and passes the sub-item field along. Selecting Work refills
        // that field with Work's sub-items, so Office is listed and Kitchen is not.
        FillClassificationItemCombo(&item, 0, true, 21, 0, &subItem);
        QCOMPARE(entriesOf(item), (QList<Entry>{{"Home", 20}, {"Work", 21}}));
        QCOMPARE(item.Tag(), QStringLiteral("Work"));
        QCOMPARE(entriesOf(subItem), (QList<Entry>{{"Office", 201}}));

        // A typed, unaccepted text survives a refill; the accepted text stays.
        item.setText(QStringLiteral("Garden"));
        item.setTag(QStringLiteral("Work"));
        FillClassificationItemCombo(&item, 0, false, 0, 2, &subItem);
        QCOMPARE(item.Text(), QStringLiteral("Garden"));
        QCOMPARE(item.ListIndex(), -1);
        QCOMPARE(item.Tag(), QStringLiteral("Work"));
        QCOMPARE(entriesOf(subItem), (QList<Entry>{{"Office", 201}}));   // choice 2 leaves it
    }

    // Only one classification is added, so slot 1 has no scheme. The item list is emptied, but the
    // accepted text stays, and the sub-item field keeps Kitchen even though choice 0 refilled it
    // in the call before.
    void secondSchemeMissingEmptiesOnlyTheItemField()
    {
        m_file.addClassification(2, QStringLiteral("Project"));
        m_file.addClassificationItem(20, 2, QStringLiteral("Home"));
        m_file.addClassificationSubItem(200, 20, QStringLiteral("Kitchen"));
        PickList item;
        PickList subItem;
        FillClassificationItemCombo(&item, 0, true, 20, 0, &subItem);
        QCOMPARE(subItem.ListCount(), 1);

        item.setTag(QStringLiteral("kept"));
        FillClassificationItemCombo(&item, 1, true, 20, 0, &subItem);
        QCOMPARE(item.ListCount(), 0);
        QCOMPARE(item.Tag(), QStringLiteral("kept"));
        QCOMPARE(entriesOf(subItem), (QList<Entry>{{"Kitchen", 200}}));
    }

    void subCategoriesFollowTheSelectedCategory_data()
    {
        QTest::addColumn<int>("category");
        QTest::addColumn<QStringList>("entries");
        QTest::newRow("ordinary category") << 1001 << QStringList{"Dining", "Groceries"};
        // The number decides, not the text: the category field always shows "the category". For
        // -32759 the sub-category field lists the nine fund accounts in place of sub-categories.
        QTest::newRow("Transfer lists accounts")
            << int(-32759)
            << QStringList{"Bank", "Car Loan", "Cash", "Checking", "House", "Loan to Sam", "Other", "Savings", "Visa"};
        QTest::newRow("Split lists nothing") << int(-32760) << QStringList{};
        QTest::newRow("Buy Investment lists nothing") << int(-32758) << QStringList{};
    }
    void subCategoriesFollowTheSelectedCategory()
    {
        QFETCH(int, category);
        QFETCH(QStringList, entries);
        m_file.addCategory(1001, qdfCTExpense, QStringLiteral("Food"));
        m_file.addSubCategory(2001, 1001, QStringLiteral("Dining"));
        m_file.addSubCategory(2002, 1001, QStringLiteral("Groceries"));
        // A second category with a sub-category of its own: Fuel would turn up in the first row if
        // the filler did not go by category 1001.
        m_file.addCategory(1002, qdfCTExpense, QStringLiteral("Auto"));
        m_file.addSubCategory(2003, 1002, QStringLiteral("Fuel"));
        PickList categoryField;
        categoryField.AddItem(QStringLiteral("the category"));
        categoryField.setItemData(0, category);
        categoryField.setListIndex(0);
        PickList subField;
        FillSubCategoryCombo(&subField, &categoryField, qdfBATFundAssets, false, 0);
        QCOMPARE(textsOf(subField), entries);
    }

    // Under Transfer the entries are accounts, and number 5 is Visa. The refill without a number
    // finds Visa again, keeps the accepted text and raises a single Click, just as the payee field
    // does.
    void transferRefillKeepsTheChosenAccount()
    {
        PickList categoryField;
        categoryField.AddItem(QStringLiteral("Transfer"));
        categoryField.setItemData(0, -32759);
        categoryField.setListIndex(0);
        PickList subField;
        FillSubCategoryCombo(&subField, &categoryField, qdfBATFund, true, 5);
        QCOMPARE(subField.Text(), QStringLiteral("Visa"));
        QCOMPARE(subField.Tag(), QStringLiteral("Visa"));

        subField.setTag(QStringLiteral("accepted"));
        QSignalSpy clicked(&subField, &PickList::Click);
        FillSubCategoryCombo(&subField, &categoryField, qdfBATFund, false, 0);
        QCOMPARE(subField.Text(), QStringLiteral("Visa"));
        QCOMPARE(subField.Tag(), QStringLiteral("accepted"));
        QCOMPARE(clicked.count(), 1);
    }

    void noCategorySelectedLeavesSubCategoriesEmpty()
    {
        PickList categoryField;
        PickList subField;
        // Account 5 is asked for, but without a selected category there is no list in which to
        // look for it, so the field stays empty.
        FillSubCategoryCombo(&subField, &categoryField, qdfBATFund, true, 5);
        QCOMPARE(subField.ListCount(), 0);
        QCOMPARE(subField.Text(), QString());
        QCOMPARE(subField.Tag(), QString());
    }

    // Fillers run from event handlers: what they cannot read they leave out, and they neither
    // raise nor report.
    void fillersEmptyTheirFieldsWhenNothingCanBeRead()
    {
        PickList other;   // the investment, item or category field a filler reads from
        other.AddItem(QStringLiteral("stale"));
        other.setItemData(0, 1);
        other.setListIndex(0);
        // One row for each filler, all with the same signature so that a single loop can run them.
        // The lambdas hold a reference to other, which outlives the table. A new filler needs a
        // row here to be covered.
        const struct {
            const char *filler;
            std::function<void(PickList *)> fill;
        } fillers[] = {
            {"account", [](PickList *f) { FillAccountCombo(f, qdfBATFund, false, 0); }},
            {"investment", [](PickList *f) { FillInvestmentCombo(f, qdfBATInvestment, false, 0); }},
            {"activity", [&](PickList *f) { FillActivityCombo(f, &other, qdfBATInvestment, false, 0); }},
            {"classification item", [&](PickList *f) { FillClassificationItemCombo(f, 0, false, 0, 0, &other); }},
            {"classification sub-item", [&](PickList *f) { FillClassificationSubItemCombo(f, &other, false, 0); }},
            {"number", [](PickList *f) { FillNumberCombo(f, false, 0); }},
            {"payee", [](PickList *f) { FillPayeeCombo(f, false, 0); }},
            {"sub-category", [&](PickList *f) { FillSubCategoryCombo(f, &other, qdfBATFund, false, 0); }},
            {"category",
             [](PickList *f) { FillCategoryCombo(f, 15, qdfBATFund, false, false, 0, 2, nullptr, true, true); }},
        };

        // This copy keeps the database object alive while the global pointer is empty, so that the
        // same open file can be put back afterwards.
        const std::shared_ptr<db::Database> file = gdbQdf;
        ReleaseGlobalRecordsets();
        gdbQdf.reset();
        // Runs on every way out, including the early return of a failed QCOMPARE or QFAIL;
        // otherwise the later tests would find no data file. The pointer is restored first and the
        // recordsets second, the reverse of the steps above.
        const auto reopen = qScopeGuard([&] {
            gdbQdf = file;
            SetGlobalRecordsets(true);
        });
        for (const auto &filler : fillers) {
            // A new field for each filler, with a selected entry and an accepted text, so that a
            // filler that returned without doing anything would be caught by its leftover "stale".
            PickList field;
            field.AddItem(QStringLiteral("stale"));
            field.setItemData(0, 1);
            field.setListIndex(0);
            field.setTag(QStringLiteral("stale"));
            try {
                filler.fill(&field);
            } catch (...) {
                // Names the filler that raised. QFAIL returns from the test, so the fillers after
                // it are not run.
                QFAIL(filler.filler);
            }
            // Only the list and the text are checked, since the fillers differ over the Tag: the
            // number filler, for one, leaves it alone.
            QCOMPARE(field.ListCount(), 0);
            QCOMPARE(field.Text(), QString());
        }
    }

private:
    TransactionFieldsFixture m_file;
    // Optional, because the transaction can start only once the file is open and has to last from
    // init() to cleanup(), longer than any one function.
    std::optional<db::Transaction> m_scratch;
    // The account numbers by name, as initTestCase() gives them out.
    const QHash<QString, qint32> m_accountNumbers{
        {"Savings", 1}, {"Checking", 2}, {"Bank", 3},        {"Cash", 4},       {"Visa", 5},
        {"House", 6},   {"Car Loan", 7}, {"Loan to Sam", 8}, {"Brokerage", 9}, {"Other", 10}};
};

// Supplies main(), which runs the private slots in the order of their declaration. The moc file
// has to be included at the end because the Q_OBJECT class is defined in this source file and not
// in a header.
QTEST_MAIN(TestPickListFillers)
#include "tst_picklistfillers.moc"
