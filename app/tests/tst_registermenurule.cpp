// The register's part of the Edit menu (mnuARE), built through the Edit menu builder for the
// menu bar and as the right-click popup: the items of an open edit, of a selected transaction
// (with go-to captions and Tags naming its records as the register's account sees it, and the
// Mark As checks of the viewing side) and of the blank row.
#include "registerfixture.h"

#include "register/editarea.h"
#include "shell/editmenu.h"
#include "shell/gotoitem.h"
#include "register/registermenurule.h"

#include "ui/accesskeys.h"
#include "ui/menuitem.h"
#include "ui/menumodel.h"

#include <QAction>
#include <QMenu>
#include <QTest>

using namespace RegisterFile;

namespace {

// Record numbers chosen by the tests, so that expected Tags can be written down before the records
// exist. They form two chains: region 40 holds the item kNorth, which holds the sub-item kTown,
// and project 41 holds kAlpha, which holds kPhase. init() must add them in that order of parents
// and children.
constexpr qint32 kRegion = 40;
constexpr qint32 kProject = 41;
constexpr qint32 kNorth = -32768;   // the first number of a table
constexpr qint32 kAlpha = 51;
constexpr qint32 kTown = 60;
constexpr qint32 kPhase = 61;
constexpr qint32 kEmpty = 6;        // an account without transactions

// kTips is a sub-category of kWages, and kResearch is a second item of kRegion. All four are used
// together by one transaction, so a single row gives every caption that needs its ampersand
// doubled.
constexpr qint32 kWages = 1003;       // names with an ampersand
constexpr qint32 kTips = 2003;
constexpr qint32 kSmith = 3;
constexpr qint32 kResearch = 42;

// Keys into m_extra for the transactions that init() adds itself. Their values count from 0,
// because number() turns a key of 100 or more back into an Extra by subtracting 100.
enum Extra { xClassified, xReservedWithSub, xAmpersands };

}  // namespace

// Each test opens a register, selects a row or sets the edit globals, runs build(), and then reads
// the menu back through shown(), marks() and are(). The edit globals RegisterEditState and
// lngEditActivity outlive a test, so both init() and cleanup() reset them. Expected menus are
// written as item indexes, which keeps the tables short but ties them to the numbering of mnuARE:
// a renumbered item changes nearly every table here.
class tst_RegisterMenuRule : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void editOpenShowsEditCommands_data();
    void editOpenShowsEditCommands();
    void editOpenLeavesMarkChecks();
    void menuBarShowsStandardItemsAboveEditCommands();
    void transactionRowShowsItsCommands_data();
    void transactionRowShowsItsCommands();
    void goToItemsNameRecordsOfViewingSide_data();
    void goToItemsNameRecordsOfViewingSide();
    void repeatedBuildsNeverGrowCaptions();
    void markAsChecksFlagOfViewingSide_data();
    void markAsChecksFlagOfViewingSide();
    void voidCheckFollowsSelectedRow();
    void blankRowOffersNewTransactionOnly_data();
    void blankRowOffersNewTransactionOnly();
    void rowMissingFromFileStillBuilds();
    void followsEditAreaThroughBeginAndCancel();

private:
    void open(qint32 account) { m_file.pane->OpenAccountRegister(account); }
    // Finds the row by the transaction number kept as its row data, so tests don't depend on the
    // sort order. The loop stops before the last row, which is the blank one of a new transaction.
    void select(qint32 transaction)
    {
        for (int row = m_file.grid()->FixedRows(); row < m_file.grid()->Rows() - 1; ++row) {
            if (m_file.grid()->RowData(row) == transaction) {
                m_file.grid()->setRow(row);
                return;
            }
        }
        QFAIL("transaction not listed");
    }
    // Both forms of the menu go through the same builder and the same items; only the flag
    // differs. What one build shows therefore stays until the next build changes it, and several
    // tests build twice to check just that.
    void build(bool popup) { m_builder->UpdateEditMenu(wtAccountRegister, popup); }
    // The visible items of mnuARE as their indexes, "1 2 16 17".
    QString shown() const
    {
        // Separators are items of the array too and are listed with their index, so an expected
        // text also fixes where the lines are drawn.
        QStringList indexes;
        for (MenuItem *item : m_menus->array(QStringLiteral("mnuARE"))) {
            if (item->Visible())
                indexes << QString::number(item->index());
        }
        return indexes.join(QLatin1Char(' '));
    }
    MenuItem *are(int index) const { return m_menus->item(QStringLiteral("mnuARE"), index); }
    // The check marks of the flag items in order, then of Void: "0101" is Cleared and Void.
    QString marks() const
    {
        // The text has one digit for each flag item in array order and a last one for Void, which
        // is a menu item of its own. "1001" thus reads as the first flag item checked and Void
        // checked.
        QString text;
        for (MenuItem *item : m_menus->array(QStringLiteral("mnuAREMarkAsFlag")))
            text += item->Checked() ? QLatin1Char('1') : QLatin1Char('0');
        return text + (m_menus->item(QStringLiteral("mnuAREMarkAsVoid"))->Checked() ? QLatin1Char('1') : QLatin1Char('0'));
    }
    // Writes the whole stored flag value, both sides at once, straight into the table. It is
    // called before open(), so that the register is loaded from the changed record.
    void setFlag(qint32 transaction, qint32 flag)
    {
        RegisterFixture::exec(QStringLiteral("UPDATE TransactionRecord SET TransactionFlagType=? "
                                             "WHERE TransactionRecordNumber=?"),
                              {Variant::fromLong(flag), Variant::fromLong(transaction)});
    }
    // Data functions run before init(), when no transaction has its number yet, so the tables
    // carry keys that are resolved here while the test runs. Key 101, for example, becomes Extra
    // 1, xReservedWithSub, and a key under 100 is looked up among the fixture's rows.
    qint32 number(int key) const
    {
        if (key >= 100)
            return m_extra.at(static_cast<Extra>(key - 100));
        return m_file.rows.at(static_cast<Row>(key));
    }

    RegisterFixture m_file;
    std::map<Extra, qint32> m_extra;
    std::unique_ptr<QWidget> m_window;
    // Made on m_window and not deleted by cleanup() itself, so the pointer is good only between
    // init() and the reset of the window.
    MenuModel *m_menus = nullptr;
    QMenu *m_mnuEdit = nullptr;
    std::unique_ptr<EditMenuBuilder> m_builder;
};

// Keys of the row tables: the fixture's rows, and 100 + an Extra for the rows added here.
constexpr int kClassified = 100 + xClassified;
constexpr int kReservedWithSub = 100 + xReservedWithSub;
constexpr int kAmpersands = 100 + xAmpersands;

void tst_RegisterMenuRule::init()
{
    // Opens the way for everything below: the records are added to the fixture's file, and
    // m_file.pane is what the menu rule is built on later.
    m_file.setUp();
    // Gets no transactions, so that its register consists of the blank row alone.
    RegisterFixture::addAccount(kEmpty, qdfATCash, QStringLiteral("Wallet"));
    RegisterFixture::addClassification(kRegion, QStringLiteral("Region"));
    RegisterFixture::addClassification(kProject, QStringLiteral("Project"));
    RegisterFixture::addClassificationItem(kNorth, kRegion, QStringLiteral("North"));
    RegisterFixture::addClassificationItem(kAlpha, kProject, QStringLiteral("Alpha"));
    RegisterFixture::addClassificationSubItem(kTown, kNorth, QStringLiteral("Town"));
    RegisterFixture::addClassificationSubItem(kPhase, kAlpha, QStringLiteral("Phase 1"));
    // The second slot names a sub-item without its item.
    m_extra[xClassified] = RegisterFixture::addTransaction(
        {.type = qdfTTDecrease, .account = Checking, .date = QDate(2026, 3, 11), .class1Item = kNorth,
         .class1SubItem = kTown, .class2SubItem = kPhase, .total = RegisterFixture::money("5")});
    // Joins the reserved split category with an ordinary sub-category. The category itself must
    // get no go-to item, while the sub-category still gets item 11, with its own category Food in
    // the caption.
    m_extra[xReservedWithSub] = RegisterFixture::addTransaction(
        {.type = qdfTTDecrease, .account = Checking, .date = QDate(2026, 3, 12), .category = RegisterFixture::kSplitCategory,
         .subCategory = 2001, .total = RegisterFixture::money("6")});
    // Every name that goes into a caption keeps its "&" as a character, not an access key.
    RegisterFixture::addPayee(kSmith, QStringLiteral("Smith & Sons"));
    RegisterFixture::addCategory(kWages, qdfCTIncome, QStringLiteral("Wages & Salary"));
    RegisterFixture::addSubCategory(kTips, kWages, QStringLiteral("Tips & Bonus"));
    RegisterFixture::addClassificationItem(kResearch, kRegion, QStringLiteral("R&D"));
    m_extra[xAmpersands] = RegisterFixture::addTransaction(
        {.type = qdfTTIncrease, .account = Checking, .date = QDate(2026, 3, 13), .payee = kSmith,
         .category = kWages, .subCategory = kTips, .class1Item = kResearch,
         .total = RegisterFixture::money("7")});
    // Recalculates all accounts after the last transaction is added and before any register is
    // opened, so the rows added above are covered as well as the fixture's.
    Qdf().CalcBalance(qdfCBTFundReCalcAllTransactionForAllAccount, gdbQdf.get(), Variant::missing(), qdfFTVOTByDate);

    m_window = std::make_unique<QWidget>();
    m_menus = new MenuModel(m_window.get());
    m_mnuEdit = CreateEditMenu(*m_menus, m_window.get());
    LoadFlagMenus(*m_menus, Qdf());
    m_builder = std::make_unique<EditMenuBuilder>(*m_menus);
    // The rule is registered under the same window type that build() passes to UpdateEditMenu().
    // Under another type the builder would not be asked for the register's items by these tests.
    m_builder->setPaneRule(wtAccountRegister, RegisterMenuRule(*m_file.pane));
    RegisterEditState = 0;
    lngEditActivity = qdfTTNone;
}

void tst_RegisterMenuRule::cleanup()
{
    // A failed check leaves its test at once, and some tests end with an edit still open, so the
    // globals are put back here rather than in the tests.
    RegisterEditState = 0;
    lngEditActivity = qdfTTNone;
    // The builder goes first, since it works on the menu model of the window and holds a rule made
    // from the fixture's pane. The window follows, and the file is closed last.
    m_builder.reset();
    m_window.reset();
    m_file.tearDown();
}

void tst_RegisterMenuRule::editOpenShowsEditCommands_data()
{
    QTest::addColumn<int>("account");
    QTest::addColumn<int>("activity");
    QTest::addColumn<bool>("popup");
    QTest::addColumn<QString>("expected");
    const struct {
        const char *name;
        Account account;
        // Decides about Split: the deposit and the edit without an activity yet show separator 3
        // and item 5, while transfers, the buy and the other income leave both out.
        qint32 activity;
        // The popup starts with the register's own items, so separator 0, which divides them from
        // the standard items in the menu bar, is missing from its expected texts.
        bool popup;
        const char *expected;
    } cases[] = {
        {"deposit, menu bar", Checking, qdfTTIncrease, false, "0 1 2 3 5 16 17 21 22"},
        {"deposit, popup", Checking, qdfTTIncrease, true, "1 2 3 5 16 17 21 22"},
        {"no activity yet", Checking, qdfTTNone, false, "0 1 2 3 5 16 17 21 22"},
        {"transfer", Checking, qdfTTTransfer, false, "0 1 2 16 17 21 22"},
        {"transfer to, liability", Loan, qdfTTTransferTo, true, "1 2 16 17 21 22"},
        {"transfer from, liability", Loan, qdfTTTransferFrom, true, "1 2 16 17 21 22"},
        {"buy, investment", Brokerage, qdfTTBuy, false, "0 1 2 16 17 21 22"},
        {"other income, investment", Brokerage, qdfTTOtherIncome, true, "1 2 16 17 21 22"},
    };
    for (const auto &c : cases)
        QTest::newRow(c.name) << int(c.account) << int(c.activity) << c.popup << QString::fromLatin1(c.expected);
}

void tst_RegisterMenuRule::editOpenShowsEditCommands()
{
    QFETCH(int, account);
    QFETCH(int, activity);
    QFETCH(bool, popup);
    QFETCH(QString, expected);
    open(account);
    // A saved row is selected underneath: the open edit decides, New and Edit alike.
    m_file.grid()->setRow(m_file.grid()->FixedRows());
    // Both states are built in the same test, one after the other, and must give the same items.
    // The selected transaction's go-to items, 6 to 15, must not appear in either.
    for (qint32 state : {1, 2}) {
        RegisterEditState = state;
        lngEditActivity = activity;
        build(popup);
        QCOMPARE(shown(), expected);
    }
}

void tst_RegisterMenuRule::editOpenLeavesMarkChecks()
{
    open(Checking);
    select(m_file.rows.at(rVoidBill));
    build(false);
    // The void bill's own marks, taken as the starting point: first flag and Void.
    QCOMPARE(marks(), QStringLiteral("1001"));
    // While the edit is open the checks are the edit's: a build for another row leaves them.
    RegisterEditState = 2;
    lngEditActivity = qdfTTDecrease;
    // Stands in for the user changing the flag during the edit: "1001" becomes "1011" here and
    // "0011" with the next line. Had the later build read the deposit's record, the result would
    // be "1000".
    m_menus->item(QStringLiteral("mnuAREMarkAsFlag"), 2)->setChecked(true);
    m_menus->item(QStringLiteral("mnuAREMarkAsFlag"), 0)->setChecked(false);
    select(m_file.rows.at(rDeposit));
    build(true);
    QCOMPARE(marks(), QStringLiteral("0011"));
}

void tst_RegisterMenuRule::menuBarShowsStandardItemsAboveEditCommands()
{
    open(Checking);
    RegisterEditState = 1;
    lngEditActivity = qdfTTIncrease;
    // Reads the real QMenu instead of the item array, which also checks captions and the order on
    // screen. Separators are written as "-", since they have no text to compare.
    const auto texts = [this] {
        QStringList list;
        for (QAction *action : m_mnuEdit->actions()) {
            if (action->isVisible())
                list << (action->isSeparator() ? QStringLiteral("-") : action->text());
        }
        return list;
    };
    build(false);
    // After Find Next the list matches the indexes 0 1 2 3 5 16 17 21 22 of the deposit case: 0,
    // 3, 16 and 21 are the lines, 1 and 2 OK and Cancel, 5 Split, 17 Mark As and 22 Delete.
    QCOMPARE(texts(), (QStringList{"Cu&t", "&Copy", "&Paste", "-", "&Find...", "Find Ne&xt", "-", "&OK", "Cance&l",
                                   "-", "&Split...", "-", "&Mark As", "-", "&Delete"}));
    build(true);
    // The same menu after a menu bar build: the standard items and the line under them must be
    // hidden again, so that the popup doesn't open with a separator.
    QCOMPARE(texts(), (QStringList{"&OK", "Cance&l", "-", "&Split...", "-", "&Mark As", "-", "&Delete"}));
}

void tst_RegisterMenuRule::transactionRowShowsItsCommands_data()
{
    QTest::addColumn<int>("account");
    QTest::addColumn<int>("row");
    QTest::addColumn<bool>("popup");
    QTest::addColumn<QString>("expected");
    const struct {
        const char *name;
        Account account;
        int row;
        bool popup;
        // Items 7 to 15 are the go-to items, and 6 shows in these cases only when at least one of
        // them does: the void bill names nothing and goes from 5 straight to 16. Item 3 leads the
        // menu bar form and is dropped from the popup, where it would stand first.
        const char *expected;
    } cases[] = {
        {"deposit, menu bar", Checking, rDeposit, false, "3 4 5 6 9 10 16 17 18 19 20 21 22 23"},
        {"deposit, popup", Checking, rDeposit, true, "4 5 6 9 10 16 17 18 19 20 21 22 23"},
        {"check with sub-category", Checking, rCheck, true, "4 5 6 9 10 11 16 17 18 19 20 21 22 23"},
        {"transfer, own side", Checking, rTransferToCard, true, "4 6 7 16 17 18 19 20 21 22 23"},
        {"transfer, other side", Card, rTransferToCard, true, "4 6 7 16 17 18 19 20 21 22 23"},
        {"split: reserved category", Checking, rSplit, true, "4 5 6 9 16 17 18 19 20 21 22 23"},
        {"split line, other side", Card, rSplitToCard, true, "4 6 7 16 17 18 19 20 21 22 23"},
        {"reserved category, sub-category", Checking, kReservedWithSub, true, "4 5 6 11 16 17 18 19 20 21 22 23"},
        {"nothing named", Checking, rVoidBill, true, "4 5 16 17 18 19 20 21 22 23"},
        {"classifications", Checking, kClassified, true, "4 5 6 12 13 15 16 17 18 19 20 21 22 23"},
        {"buy, investment", Brokerage, rBuy, true, "4 6 7 8 16 17 18 19 20 21 22 23"},
        {"sell, investment", Brokerage, rSell, true, "4 6 7 8 16 17 18 20 21 22 23"},
        {"buy, from its cash account", Savings, rBuy, true, "4 6 7 8 16 17 18 19 20 21 22 23"},
    };
    for (const auto &c : cases)
        QTest::newRow(c.name) << int(c.account) << c.row << c.popup << QString::fromLatin1(c.expected);
}

void tst_RegisterMenuRule::transactionRowShowsItsCommands()
{
    QFETCH(int, account);
    QFETCH(int, row);
    QFETCH(bool, popup);
    QFETCH(QString, expected);
    open(account);
    // The key is resolved only now, after init() has added the transactions.
    select(number(row));
    build(popup);
    QCOMPARE(shown(), expected);
}

void tst_RegisterMenuRule::goToItemsNameRecordsOfViewingSide_data()
{
    QTest::addColumn<int>("account");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("item");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("tag");
    const struct {
        const char *name;
        Account account;
        int row;
        // Index in mnuARE: 7 is the other account, 8 the investment, 9 the payee, 10 and 11
        // category and sub-category, 12 and 13 the first classification slot, and 15 the sub-item
        // of the second.
        int item;
        const char *caption;
        // Kept as a number in the table and compared as text, the form in which the item holds it.
        // kNorth gives "-32768", so a negative record number has to be accepted as a real one.
        qint32 tag;
    } cases[] = {
        {"transfer, target seen from source", Checking, rTransferToCard, 7, "Acco&unt Register: Credit Card: Visa", Card},
        {"transfer, source seen from target", Card, rTransferToCard, 7, "Acco&unt Register: Checking: Everyday",
         Checking},
        {"split line, source seen from target", Card, rSplitToCard, 7, "Acco&unt Register: Checking: Everyday",
         Checking},
        {"buy, cash account", Brokerage, rBuy, 7, "Acco&unt Register: Savings: Reserve", Savings},
        {"buy, investment account from cash", Savings, rBuy, 7, "Acco&unt Register: Investment: Brokerage", Brokerage},
        {"buy, investment", Brokerage, rBuy, 8, "&Investment Details: Common: Acme", 700},
        {"payee", Checking, rCheck, 9, "Pa&yee Details: Grocer", 2},
        {"category", Checking, rCheck, 10, "Catego&ry Details: Food", 1001},
        {"sub-category", Checking, rCheck, 11, "Su&bcategory Details: Food: Fruit", 2001},
        {"sub-category of reserved", Checking, kReservedWithSub, 11, "Su&bcategory Details: Food: Fruit", 2001},
        {"first slot item", Checking, kClassified, 12, "Region Details: North", kNorth},
        {"first slot sub-item", Checking, kClassified, 13, "Region Details: North: Town", kTown},
        {"second slot sub-item without item", Checking, kClassified, 15, "Project Details: Alpha: Phase 1", kPhase},
        {"payee with &", Checking, kAmpersands, 9, "Pa&yee Details: Smith && Sons", kSmith},
        {"category with &", Checking, kAmpersands, 10, "Catego&ry Details: Wages && Salary", kWages},
        {"sub-category with & in both names", Checking, kAmpersands, 11,
         "Su&bcategory Details: Wages && Salary: Tips && Bonus", kTips},
        {"classification item with &", Checking, kAmpersands, 12, "Region Details: R&&D", kResearch},
    };
    for (const auto &c : cases)
        QTest::newRow(c.name) << int(c.account) << c.row << c.item << QString::fromUtf8(c.caption)
                              << QString::number(c.tag);
}

void tst_RegisterMenuRule::goToItemsNameRecordsOfViewingSide()
{
    QFETCH(int, account);
    QFETCH(int, row);
    QFETCH(int, item);
    QFETCH(QString, caption);
    QFETCH(QString, tag);
    open(account);
    select(number(row));
    build(true);
    // Checked before the caption, because a hidden item could still carry the text of an earlier
    // build.
    QCOMPARE(are(item)->Visible(), true);
    // An item of names alone carries a free letter as its access key ("&&", a shown "&", stays).
    QString shown = are(item)->Caption();
    // Captions made wholly of names, such as "Region Details: North", have no fixed access key, so
    // the tables leave it out and the test only asks that there is one.
    if (are(item)->property(kNamedItemProperty).isValid()) {
        QVERIFY2(!AccessKeyOf(shown).isNull(), qPrintable(shown));
        // The doubled ampersands are set aside first, since removing every single "&" would take
        // them too. "&Region Details: R&&D" becomes "Region Details: R&&D", which is how the table
        // spells it.
        shown.replace(QStringLiteral("&&"), QStringLiteral("\x01")).remove(QLatin1Char('&'));
        shown.replace(QStringLiteral("\x01"), QStringLiteral("&&"));
    }
    QCOMPARE(shown, caption);
    QCOMPARE(are(item)->Tag(), tag);
}

void tst_RegisterMenuRule::repeatedBuildsNeverGrowCaptions()
{
    open(Checking);
    select(m_file.rows.at(rCheck));
    build(false);
    // A second transaction with its own payee and category: its names must replace those of the
    // check, not be appended to them, in the Tag as in the caption.
    select(m_file.rows.at(rDeposit));
    build(true);
    build(false);
    QCOMPARE(are(9)->Caption(), QStringLiteral("Pa&yee Details: Employer"));
    QCOMPARE(are(10)->Caption(), QStringLiteral("Catego&ry Details: Salary"));
    QCOMPARE(are(10)->Tag(), QStringLiteral("1002"));
    select(m_extra.at(xClassified));
    build(true);
    build(true);
    // Its free access key is given once however often the menu is built.
    QCOMPARE(are(12)->Caption(), QStringLiteral("&Region Details: North"));
}

void tst_RegisterMenuRule::markAsChecksFlagOfViewingSide_data()
{
    QTest::addColumn<int>("account");
    QTest::addColumn<int>("flag");
    QTest::addColumn<QString>("expected");
    // The own side's flag is in the low four bits, the other side's sixteen times over; the
    // price marker 128 says nothing about either.
    const struct {
        const char *name;
        Account account;
        // Worked out: 33 is 2 * 16 + 1, so the own side has flag 1 and the other side flag 2. 130
        // is 128 + 2, giving the own side flag 2; the upper four bits hold 8, which is the marker
        // alone, so the other side counts as flag 0 and the first item is checked.
        qint32 flag;
        const char *expected;
    } cases[] = {
        {"33, own side", Checking, 33, "0100"},
        {"33, other side", Card, 33, "0010"},
        {"130, own side", Checking, 130, "0010"},
        {"130, other side", Card, 130, "1000"},
        {"unreconciled", Checking, 0, "1000"},
    };
    for (const auto &c : cases)
        QTest::newRow(c.name) << int(c.account) << int(c.flag) << QString::fromLatin1(c.expected);
}

void tst_RegisterMenuRule::markAsChecksFlagOfViewingSide()
{
    QFETCH(int, account);
    QFETCH(int, flag);
    QFETCH(QString, expected);
    // One transaction serves both views: Checking sees it as its own side, Card as the other.
    setFlag(m_file.rows.at(rTransferToCard), flag);
    open(account);
    select(m_file.rows.at(rTransferToCard));
    for (bool popup : {true, false}) {
        build(popup);
        QCOMPARE(marks(), expected);
    }
}

void tst_RegisterMenuRule::voidCheckFollowsSelectedRow()
{
    open(Checking);
    select(m_file.rows.at(rVoidBill));
    build(true);
    QCOMPARE(marks(), QStringLiteral("1001"));
    // The deposit isn't void, so the check left by the row before must be cleared and not merely
    // left unset.
    select(m_file.rows.at(rDeposit));
    build(true);
    QCOMPARE(marks(), QStringLiteral("1000"));
}

void tst_RegisterMenuRule::blankRowOffersNewTransactionOnly_data()
{
    QTest::addColumn<int>("account");
    QTest::addColumn<bool>("popup");
    QTest::addColumn<QString>("expected");
    QTest::newRow("blank row, popup") << int(Checking) << true << QStringLiteral("23");
    QTest::newRow("blank row, menu bar") << int(Checking) << false << QStringLiteral("21 23");
    QTest::newRow("no transactions, popup") << int(kEmpty) << true << QStringLiteral("23");
    QTest::newRow("no transactions, menu bar") << int(kEmpty) << false << QStringLiteral("21 23");
}

void tst_RegisterMenuRule::blankRowOffersNewTransactionOnly()
{
    QFETCH(int, account);
    QFETCH(bool, popup);
    QFETCH(QString, expected);
    open(account);
    // The items of a transaction row shown before must all go.
    if (m_file.grid()->Rows() - 1 > m_file.grid()->FixedRows()) {
        // Skipped for kEmpty, whose only row is the blank one. Elsewhere a full transaction menu
        // is built first, in the same form as the one checked.
        m_file.grid()->setRow(m_file.grid()->FixedRows());
        build(popup);
    }
    // The last row of the grid is the blank one in each register.
    m_file.grid()->setRow(m_file.grid()->Rows() - 1);
    build(popup);
    QCOMPARE(shown(), expected);
}

void tst_RegisterMenuRule::rowMissingFromFileStillBuilds()
{
    open(Checking);
    select(m_file.rows.at(rDeposit));
    build(true);
    // Removes the record behind the grid's back: the register isn't opened again, so the selected
    // row still carries the number of a transaction that is gone.
    for (const char *table : {"BalanceInfo", "TransactionRecord"})
        RegisterFixture::exec(QStringLiteral("DELETE FROM %1 WHERE TransactionRecordNumber=?").arg(QLatin1String(table)),
                              {Variant::fromLong(m_file.rows.at(rDeposit))});
    build(true);
    // Falls back to what the blank row offers. No flag is checked either, which differs from an
    // existing transaction with flag 0, whose marks are "1000".
    QCOMPARE(shown(), QStringLiteral("23"));
    QCOMPARE(marks(), QStringLiteral("0000"));
}

void tst_RegisterMenuRule::followsEditAreaThroughBeginAndCancel()
{
    auto *area = new TransactionEditArea(*m_file.pane);
    area->menus = m_menus;
    // From here on the test never calls build() itself, so the menus it checks come from the edit
    // area asking for them. The area is given the menu bar form, hence the leading 3 and 0 in the
    // expected texts.
    area->rebuildEditMenu = [this] { build(false); };
    open(Checking);
    area->ApplyTransactionEditMode(true);
    // The void bill's popup items from the table above, with separator 3 added for the menu bar.
    const QString voidRowItems = QStringLiteral("3 4 5 16 17 18 19 20 21 22 23");

    select(m_file.rows.at(rVoidBill));
    area->ShowCurrentTransaction();
    QCOMPARE(shown(), voidRowItems);
    area->BeginTransactionEdit(qdfMTRTEdit);
    QCOMPARE(RegisterEditState, qint32(qdfMTRTEdit));
    QCOMPARE(shown(), QStringLiteral("0 1 2 3 5 16 17 21 22"));
    // Beginning the edit keeps the marks of the record being edited.
    QCOMPARE(marks(), QStringLiteral("1001"));
    area->EndTransactionEdit(true, true, 0);
    // Ending the edit must reset the state before the menu is rebuilt; otherwise the items of an
    // open edit would still show in the next check.
    QCOMPARE(RegisterEditState, qint32(0));
    QCOMPARE(shown(), voidRowItems);

    // The activity the begin chose for a transfer leaves Split out.
    select(m_file.rows.at(rTransferToCard));
    area->ShowCurrentTransaction();
    area->BeginTransactionEdit(qdfMTRTEdit);
    // The test sets no activity here, so leaving out 3 and 5 shows that the edit area had chosen
    // the transfer before it asked for the menu.
    QCOMPARE(shown(), QStringLiteral("0 1 2 16 17 21 22"));
    area->EndTransactionEdit(true, true, 0);
    QCOMPARE(shown(), QStringLiteral("3 4 6 7 16 17 18 19 20 21 22 23"));
}

QTEST_MAIN(tst_RegisterMenuRule)
#include "tst_registermenurule.moc"
