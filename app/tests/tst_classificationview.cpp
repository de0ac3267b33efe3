// The classification view accessors: which slot's item and sub-item each scheme shows, for files
// with no, one and two classifications, split rows, and the sides from which a row is seen.
// Each case writes its own classifications and row in a transaction that is rolled back.
#include "transactionfieldsfixture.h"

#include "register/classificationview.h"
#include "register/transactionview.h"

#include <QTest>

#include <iterator>

namespace {

// One row of the table: the file's schemes, the transaction to write, how it is looked at, and the
// four texts expected. Plain literals and numbers keep the table constant; slot() and
// QString::fromUtf8 convert them when a case runs.
struct ClassificationCase {
    const char *label;
    int schemes;          // classifications in the file: "Project" (1), then "Person" (2)
    qint32 type;          // the row: its type, accounts and slots (0: empty)
    qint32 account;
    qint32 toOrFund;
    // A slot is not tied to a scheme; the item's own classification decides where it shows. With
    // 21 in slot 1 and 11 in slot 2, the first scheme still shows Home. With 11 and 12, both of
    // Project, slot 1 wins and the second scheme stays empty.
    qint32 slot1Item, slot1SubItem, slot2Item, slot2SubItem;
    // The account from which the row is seen. A transfer shows the same texts from accounts 1 and
    // 2, but a buy in account 4 with cash account 1 shows its items only from 4.
    qint32 viewer;
    // When true, the item text becomes "Split" for each scheme the file has, whatever the slots
    // hold, and the sub-item is empty. A file without schemes shows nothing even then.
    bool shownAsSplit;
    const char *item1, *subItem1, *item2, *subItem2;
};

// Items: 11 Home and 12 Work of Project, 21 Anna of Person; sub-items 111 Kitchen of Home,
// 211 School of Anna.
// clang-format off
const ClassificationCase kCases[] = {
    {"no classifications, split row",  0, qdfTTDecrease, 1, 0,  0,  0,   0,  0,   1, true,  "",      "",        "",      ""},
    {"one scheme: second shows none",  1, qdfTTDecrease, 1, 0,  11, 111, 12, 0,   1, false, "Home",  "Kitchen", "",      ""},
    {"each scheme finds its slot",     2, qdfTTDecrease, 1, 0,  21, 211, 11, 111, 1, false, "Home",  "Kitchen", "Anna",  "School"},
    {"both slots of the first scheme", 2, qdfTTDecrease, 1, 0,  11, 0,   12, 0,   1, false, "Home",  "",        "",      ""},
    {"sub-item of another item",       2, qdfTTDecrease, 1, 0,  12, 111, 0,  0,   1, false, "Work",  "",        "",      ""},
    {"split row, one scheme",          1, qdfTTDecrease, 1, 0,  11, 111, 0,  0,   1, true,  "Split", "",        "",      ""},
    {"split row, two schemes",         2, qdfTTDecrease, 1, 0,  11, 111, 21, 0,   1, true,  "Split", "",        "Split", ""},
    {"transfer, own side",             2, qdfTTTransfer, 1, 2,  11, 111, 21, 211, 1, false, "Home",  "Kitchen", "Anna",  "School"},
    {"transfer, other side",           2, qdfTTTransfer, 1, 2,  11, 111, 21, 211, 2, false, "Home",  "Kitchen", "Anna",  "School"},
    {"investment, own side",           2, qdfTTBuy,      4, 1,  11, 111, 21, 211, 4, false, "Home",  "Kitchen", "Anna",  "School"},
    {"investment, cash side",          2, qdfTTBuy,      4, 1,  11, 111, 21, 211, 1, false, "",      "",        "",      ""},
};
// clang-format on

Variant slot(qint32 number)
{
    // The table's 0 means an empty slot and must reach the row as null, not as a reference to an
    // item numbered 0.
    return number ? Variant::fromLong(number) : Variant::null();
}

}  // namespace

// Accounts and the investment stay for the whole run, while classifications and transactions are
// written inside each test's own transaction, because the number of schemes differs from case to
// case.
class TestClassificationView : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        m_file.openNewFile();
        m_file.addAccount(1, qdfATChecking, QStringLiteral("Everyday"));
        m_file.addAccount(2, qdfATCreditCard, QStringLiteral("Visa"));
        // Account 4 and investment 700 serve the buy cases, which use account 1 as their cash
        // side.
        m_file.addAccount(4, qdfATInvestment, QStringLiteral("Brokerage"));
        m_file.addInvestment(700, 9, QStringLiteral("Growth Fund"));
    }
    void cleanupTestCase() { m_file.close(); }

    void showsEachSchemesItemFromEitherSlot_data()
    {
        QTest::addColumn<int>("index");
        // Only the index travels through QTest's data table, so ClassificationCase needs no
        // registration as a metatype. The label names the case in the test output.
        for (int i = 0; i < int(std::size(kCases)); ++i)
            QTest::newRow(kCases[i].label) << i;
    }
    void showsEachSchemesItemFromEitherSlot()
    {
        QFETCH(int, index);
        const ClassificationCase &c = kCases[index];
        // Must come before addSchemes. Its destructor also runs when a QCOMPARE returns early, so
        // the next case can add classification 1 again under the same number.
        db::Transaction scratch;   // rolled back at the end of the case
        addSchemes(c.schemes);
        // Only a buy gets an investment as its item; the other types leave it null.
        const qint32 number = m_file.addTransaction(
            {.type = c.type, .account = c.account, .item = c.type == qdfTTBuy ? Variant(700) : Variant::null(),
             .toOrFund = slot(c.toOrFund), .class1Item = slot(c.slot1Item), .class1SubItem = slot(c.slot1SubItem),
             .class2Item = slot(c.slot2Item), .class2SubItem = slot(c.slot2SubItem)});
        const db::TableCursor &row = m_file.seekTransaction(number);

        // A sub-item shows only under its own item: with item 12 and sub-item 111, which belongs
        // to 11, the item reads Work and the sub-item stays empty.
        QCOMPARE(TransactionClassification1ItemField(fgtText, row, c.viewer, c.shownAsSplit).toString(),
                 QString::fromUtf8(c.item1));
        QCOMPARE(TransactionClassification1SubItemField(fgtText, row, c.viewer, c.shownAsSplit).toString(),
                 QString::fromUtf8(c.subItem1));
        QCOMPARE(TransactionClassification2ItemField(fgtText, row, c.viewer, c.shownAsSplit).toString(),
                 QString::fromUtf8(c.item2));
        QCOMPARE(TransactionClassification2SubItemField(fgtText, row, c.viewer, c.shownAsSplit).toString(),
                 QString::fromUtf8(c.subItem2));
    }

    void valueFormsGiveTheSlotsNumbersOrNull()
    {
        db::Transaction scratch;
        addSchemes(2);
        // The slots are crossed on purpose: the second scheme's numbers are in slot 1. Accessors
        // that simply read slot 1 for the first scheme would return 21 instead of 11.
        const qint32 crossed = m_file.addTransaction(
            {.account = 1, .class1Item = 21, .class1SubItem = 211, .class2Item = 11, .class2SubItem = 111});
        const db::TableCursor &row = m_file.seekTransaction(crossed);
        QCOMPARE(TransactionClassification1ItemField(fgtValue, row, 1, false), Variant::fromLong(11));
        QCOMPARE(TransactionClassification1SubItemField(fgtValue, row, 1, false), Variant::fromLong(111));
        QCOMPARE(TransactionClassification2ItemField(fgtValue, row, 1, false), Variant::fromLong(21));
        QCOMPARE(TransactionClassification2SubItemField(fgtValue, row, 1, false), Variant::fromLong(211));
        // In value form a split row gives null, where the text form gives the word Split, so a
        // caller never gets a number from the slots for it.
        QCOMPARE(TransactionClassification1ItemField(fgtValue, row, 1, true), Variant::null());
        QCOMPARE(TransactionClassification2SubItemField(fgtValue, row, 1, true), Variant::null());
    }

private:
    // The schemes build up: 0 adds nothing, 1 adds Project, 2 adds both. Within each, the
    // classification comes before its items and an item before its sub-item, since each refers to
    // the number above it. Call it inside a transaction, as the numbers are fixed.
    void addSchemes(int schemes)
    {
        if (schemes >= 1) {
            m_file.addClassification(1, QStringLiteral("Project"));
            m_file.addClassificationItem(11, 1, QStringLiteral("Home"));
            m_file.addClassificationItem(12, 1, QStringLiteral("Work"));
            m_file.addClassificationSubItem(111, 11, QStringLiteral("Kitchen"));
        }
        if (schemes >= 2) {
            m_file.addClassification(2, QStringLiteral("Person"));
            m_file.addClassificationItem(21, 2, QStringLiteral("Anna"));
            m_file.addClassificationSubItem(211, 21, QStringLiteral("School"));
        }
    }

    TransactionFieldsFixture m_file;
};

QTEST_MAIN(TestClassificationView)
#include "tst_classificationview.moc"
