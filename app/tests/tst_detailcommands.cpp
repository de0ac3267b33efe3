// The detail panes' commands on a small file: the menus of the payee, category and
// classification panes (which items, captions and Tags, menu bar and popup form), the go-to
// items, Mark As with its flag bytes, the popup's deferred Edit, Move to, the sub-entry commands,
// the grids' mouse and keys, the pane buttons and the charts' right-click; their writes on a full
// disk. The investment pane (10) takes part on the real pane, through its row of the table.
#include "menuitemtexts.h"
#include "diskfullcheck.h"
#include "transactionfieldsfixture.h"
#include "testpictures.h"

#include "details/detailcommands.h"
#include "details/detailspane.h"
#include "investments/accountitemdetails.h"
#include "reports/reservedchart.h"
#include "shell/editmenu.h"
#include "shell/gotoitem.h"
#include "shell/gridroutines.h"
#include "shell/qdsettings.h"

#include "db/database.h"
#include "ui/chartcontrol.h"
#include "ui/grid.h"
#include "ui/menuitem.h"
#include "ui/menumodel.h"
#include "ui/messageboxscript.h"
#include "ui/modaldialogs.h"
#include "ui/settingsstore.h"
#include "ui/textmeasurer.h"
#include "ui/twips.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>

namespace {

// The numbers are unique within a table but not across tables: Savings, Shop and Kind are all 1.
// When an expected text reads 1, the window or caption beside it tells which record is meant.
enum : qint32 { Savings = 1, Card = 2, Loan = 3, Brokerage = 5 };
enum : qint32 { Shop = 1, Food = 1001, Salary = 1002, Fruit = 2001, Kind = 1, Colour = 2 };
// Red and Green are items, Dark and Zoo sub-items of Red. Zoo is used by no transaction, which
// gives doubleClickAndEnter() an empty list.
enum : qint32 { Red = 11, Green = 21, Dark = 111, Zoo = 112 };
enum : qint32 { Acme = 700 };
// Stored as the category of a transaction that is divided into split lines; the lines carry the
// real categories.
constexpr qint32 kSplitCategory = -32760;

// One recorded request to open a window. The parameters are held as text, so a whole list of
// requests can be compared with QCOMPARE at once.
struct Goto {
    qint32 window;
    QString p1, p2, p3;
    bool operator==(const Goto &) const = default;
};

// The entries the tests show, by name: the window and its parameters.
std::pair<qint32, WindowParameters> shownEntry(const QString &key)
{
    // The slot a number stands in tells what it is. For a category the first slot is the category
    // and the second the sub-category; for a classification the second is the item and the third
    // the sub-item. A key that matches none of the tests ends at Dark, which is how "dark" gets
    // there.
    if (key == "payee")
        return {wtPayeeDetails, {Variant::fromLong(Shop)}};
    if (key == "food")
        return {wtCategoryDetails, {Variant::fromLong(Food), Variant::null()}};
    if (key == "fruit")
        return {wtCategoryDetails, {Variant::null(), Variant::fromLong(Fruit)}};
    if (key == "acme")
        return {wtAccountItemDetails, {Variant::fromLong(Acme)}};
    if (key == "red")
        return {wtClassificationDetails, {Variant::null(), Variant::fromLong(Red), Variant::null()}};
    return {wtClassificationDetails, {Variant::null(), Variant::null(), Variant::fromLong(Dark)}};
}

// A null parameter becomes a dash, so an empty slot can be told from a slot that holds 0.
QString text(const Variant &v)
{
    return v.isNull() ? QStringLiteral("-") : v.toString();
}

}  // namespace

namespace QTest {
// QCOMPARE calls this to print a Goto when a comparison fails, as in [window|3|-|-]. Qt Test frees
// the returned text with delete[], which is why it is made with qstrdup().
template <>
inline char *toString(const Goto &g)
{
    return qstrdup(qPrintable(QStringLiteral("[%1|%2|%3|%4]").arg(g.window).arg(g.p1, g.p2, g.p3)));
}
}  // namespace QTest

// The test file is built once; each test opens a fresh copy and builds the menus. show() or
// showAny() then puts up one pane and joins it to a DetailCommands object by way of services().
// The tests act through menu items, mouse, keys or menu_Click(), and read the outcome from the
// file, the grids, the dialog inputs, m_gotos and m_boxes.
class tst_DetailCommands : public QObject, public TransactionFieldsFixture {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void menus_data();
    void menus();
    void captionsDoNotGrow();
    void gotoItemsOpenTheirPanes();
    void markAs_data();
    void markAs();
    void failedMarkKeepsMarks();
    void writesOnAFullDiskNameTheCause();
    void splitLineMarksComeFromTheTransactionWritten();
    void popupDefersEditOnce();
    void editInputs_data();
    void editInputs();
    void investmentPaneCommands();
    void moveToSidesAndReconciledQuestion();
    void subEntryCommands();
    void doubleClickAndEnter();
    void dragKeepsOneRow();
    void focusRebuildsMenu();
    void paneButtons();
    void chartRightClick();
    void rightClickMenuShowsWhole();

private:
    void build();
    DetailsPane &show(qint32 window, const WindowParameters &para);
    // Any of panes 10 to 13, with its commands on its row of the table.
    DetailPane &showAny(qint32 window, const WindowParameters &para);
    // Taken from the commands' own description of the pane, so it serves the investment pane too.
    // It needs show() or showAny() to have run first.
    Grid *transactionGrid() const { return m_commands->pane().grid; }
    void select(Grid *grid, qint32 record);
    QStringList visible() const;
    QString sql(const QString &query, const db::Params &params = {});
    QPoint cellPoint(Grid *grid, int row) const;

    QTemporaryDir m_folder;
    // Maps the names used in the data tables to the record numbers given on insertion. It is
    // filled once by build() and stays valid for each copy of the file.
    std::map<QString, qint32> m_rows;
    // The window is the parent of the box and the box the parent of the pane's controls, while the
    // commands point into the pane and the menus. They must therefore go in the opposite order;
    // see cleanup().
    std::unique_ptr<QWidget> m_window;
    std::unique_ptr<QWidget> m_box;
    std::unique_ptr<DetailPane> m_pane;
    std::unique_ptr<MenuModel> m_menus;
    QMenu *m_edit = nullptr;
    std::unique_ptr<EditMenuBuilder> m_builder;
    std::unique_ptr<DetailCommands> m_commands;
    std::unique_ptr<MessageBoxScript> m_boxes;
    // The window number of the pane now shown, which services() passes on whenever the commands
    // ask for a new Edit menu.
    qint32 m_window_ = 0;
    // The commands reach this flag and the item below it through pointers, so a test can see
    // whether a popup counts as open at the moment a dialog appears.
    bool m_popupActive = false;
    MenuItem *m_popupChosen = nullptr;
    // Counts the menu rebuilds asked for by the commands; calls the tests make on m_builder
    // directly are not counted.
    int m_updates = 0;
    QList<Goto> m_gotos;
    // What happens while the popup is open. A test sets it to look at the menu or choose an item;
    // while it is empty, the popup closes at once with nothing chosen.
    std::function<void(QMenu *, const QPoint &)> m_popup;
    DetailCommandServices services();
};

// Writes the small file all tests share. Accounts, payees and categories are added before the
// transactions that refer to them, and the split links come last because they need the numbers of
// both their records.
void tst_DetailCommands::build()
{
    openNewFile();
    addAccount(Savings, qdfATSavings, QStringLiteral("Reserve"));
    addAccount(Card, qdfATCreditCard, QStringLiteral("Visa"));
    addAccount(Loan, qdfATLiability, QStringLiteral("Car Loan"));
    addAccount(Brokerage, qdfATInvestment, QStringLiteral("Brokerage"));
    // Joins the loan account to the brokerage account. The "buy" transaction below uses the same
    // pair, and the menus offer both registers for it.
    exec(QStringLiteral("INSERT INTO AssociatedAccountInfo (AccountNumber, AssociatedAccountNumber) VALUES (?, ?)"),
         {Variant::fromLong(Brokerage), Variant::fromLong(Loan)});
    addPayee(Shop, QStringLiteral("Shop"));
    addCategory(Food, qdfCTExpense, QStringLiteral("Food"));
    addCategory(Salary, qdfCTIncome, QStringLiteral("Salary"));
    addSubCategory(Fruit, Food, QStringLiteral("Fruit"));
    addClassification(Kind, QStringLiteral("Kind"));
    addClassification(Colour, QStringLiteral("Colour"));
    addClassificationItem(Red, Kind, QStringLiteral("Red"));
    addClassificationItem(Green, Colour, QStringLiteral("Green"));
    addClassificationSubItem(Dark, Red, QStringLiteral("Dark"));
    addClassificationSubItem(Zoo, Red, QStringLiteral("Zoo"));
    addInvestment(Acme, 9, QStringLiteral("Acme"));

    // Stores the new record's number under its name, so that the tests need not know the numbers.
    auto add = [this](const char *key, TransactionRow row) { m_rows[QString::fromLatin1(key)] = addTransaction(row); };
    // Flag 17 is 16 + 1: the low part holds the mark of the transaction's own side, here 1 for
    // Cleared, and the 16 belongs to the other side.
    add("spend", {.type = qdfTTDecrease, .account = Savings, .date = QDate(2026, 3, 1), .number = "9", .payee = Shop,
                  .category = Food, .class1Item = Red, .flag = 17, .total = money("50")});
    // This row has a sub-category and an item of the second classification, so it brings out menu
    // items that "spend" does not. Its flag 145 is 128 + 16 + 1.
    add("fruit", {.type = qdfTTDecrease, .account = Savings, .date = QDate(2026, 3, 2), .payee = Shop,
                  .category = Food, .subCategory = Fruit, .class2Item = Green, .flag = 145, .total = money("5")});
    // The brokerage account is the own side and the loan account the cash side. Flag 1 therefore
    // means Cleared for the brokerage account and Unreconciled for the loan. The total is 10 times
    // 13, or 130.
    add("buy", {.type = qdfTTBuy, .account = Brokerage, .item = 700, .date = QDate(2026, 3, 3), .toOrFund = Loan,
                .payee = Shop, .class1Item = Red, .flag = 1, .quantity = 10, .price = 13, .total = money("130")});
    add("xfer", {.type = qdfTTTransfer, .account = Savings, .date = QDate(2026, 3, 4), .toOrFund = Card,
                 .payee = Shop, .category = Food, .total = money("20")});
    add("check", {.type = qdfTTDecrease, .account = Savings, .date = QDate(2026, 3, 5), .payee = Shop, .category = Food,
                  .flag = 2, .total = money("10")});
    add("voided", {.type = qdfTTDecrease, .account = Savings, .recordType = qdfTRTVoid, .date = QDate(2026, 3, 6),
                   .payee = Shop, .category = Food, .total = money("30")});
    // The transaction that owns the two lines below: their 70 and 50 add up to its 120.
    add("split", {.type = qdfTTDecrease, .account = Savings, .date = QDate(2026, 3, 7), .number = "A", .payee = Shop,
                  .category = kSplitCategory, .total = money("120")});
    // Has a sub-item where "line2" has the item itself, so the two lines lead to different
    // classification entries although they belong to one transaction.
    add("line1", {.type = qdfTTDecrease, .account = Savings, .recordType = qdfTRTSplit, .date = QDate(2026, 3, 7),
                  .number = "A", .payee = Shop, .category = Food, .class1SubItem = Dark, .total = money("70")});
    add("line2", {.type = qdfTTDecrease, .account = Savings, .recordType = qdfTRTSplit, .date = QDate(2026, 3, 7),
                  .number = "A", .payee = Shop, .category = Salary, .class1Item = Red, .total = money("50")});
    // A split of the savings account whose two lines buy Acme for the brokerage account.
    add("isplit", {.type = qdfTTDecrease, .account = Savings, .date = QDate(2026, 3, 8), .category = kSplitCategory,
                   .total = money("30")});
    for (const char *line : {"iline1", "iline2"})
        add(line, {.type = qdfTTBuy, .account = Brokerage, .item = Acme, .recordType = qdfTRTSplit,
                   .date = QDate(2026, 3, 8), .toOrFund = Savings, .quantity = 1, .price = 15, .total = money("15")});
    // Ties each line to its transaction: names that begin with i belong to "isplit", the other two
    // to "split".
    for (const char *line : {"line1", "line2", "iline1", "iline2"})
        exec(QStringLiteral("INSERT INTO SplitTransactionInfo (TransactionRecordNumber, SplitTransactionRecordNumber) "
                            "VALUES (?, ?)"),
             {Variant::fromLong(m_rows[line[0] == 'i' ? "isplit" : "split"]),
              Variant::fromLong(m_rows[QString::fromLatin1(line)])});
}

void tst_DetailCommands::initTestCase()
{
    // A fixed scale of 15 twips to the pixel makes the layout the same on every screen.
    Twips::setPerPixelForTests(15, 15);
    // Every character counts as equally wide, so measured widths do not depend on the fonts
    // installed.
    TextMeasurer::setForTests([](const QString &s, const QFont &) { return 105.0 * s.size(); });
    // Declared before build() so that it catches a message raised while the file is made; the last
    // line of this function then demands that there was none.
    MessageBoxScript boxes;
    build();
    // The finished file is kept under this name as the master. Each init() opens a copy of it, so
    // building happens just once.
    keepAsAndOpenCopy(m_folder.filePath(QStringLiteral("Commands.cwl")));
    close();
    QVERIFY2(boxes.asked().isEmpty(), qPrintable(boxes.lastText()));
}

void tst_DetailCommands::init()
{
    // Settings go to the temporary folder, so a test that writes one, as
    // moveToSidesAndReconciledQuestion() does, leaves the user's own settings alone.
    SettingsStore::setFile(m_folder.filePath(QStringLiteral("Coinwell.ini")));
    InitGlobalVariables();
    // A new copy for each test: marks, renames and deletions made by one test do not reach the
    // next.
    openCopy(m_folder.filePath(QStringLiteral("Commands.cwl")));
    m_window = std::make_unique<QWidget>();
    m_window->resize(1000, 600);
    m_window->show();
    m_window->activateWindow();
    // Many tests depend on the keyboard focus, which QApplication reports only while the window is
    // active.
    QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
    m_menus = std::make_unique<MenuModel>(m_window.get());
    m_edit = CreateEditMenu(*m_menus, m_window.get());
    // The flag items are loaded after CreateEditMenu() has made the menus that hold them.
    LoadFlagMenus(*m_menus, Qdf());
    m_builder = std::make_unique<EditMenuBuilder>(*m_menus);
    m_boxes = std::make_unique<MessageBoxScript>();
    m_popupActive = false;
    m_popupChosen = nullptr;
    m_updates = 0;
    m_gotos.clear();
    m_popup = nullptr;
    // The charts' drawing is replaced by a function that does nothing, as these tests look at
    // commands and not at pictures.
    SetDetailChartDrawer([](qint32, ChartControl *, const Variant &, const Variant &) {});
}

// Puts back what outlives the test object's members, such as the write hooks and chart handlers,
// and takes the objects down from the inside out.
void tst_DetailCommands::cleanup()
{
    // The hooks are cleared first, so a test that stopped early cannot make the writes of the
    // closing file or of the next test fail.
    db::TestHooks::failWriteAt(0);
    db::TestHooks::fillDiskAt(0);
    SetDetailChartDrawer({});
    SetChartViewMenuPopup({});
    // Users go before what they use: commands, pane, box, then builder, menus and window. If the
    // window went first, it would delete the box as its child and m_box would delete it a second
    // time.
    m_commands.reset();
    m_pane.reset();
    m_box.reset();
    m_builder.reset();
    m_menus.reset();
    m_window.reset();
    m_boxes.reset();
    close();
    SettingsStore::setFile(QString());
}

// Gives the commands everything they need from the main window. Menus and the Edit menu builder
// are the real ones; the popup and the opening of windows are replaced by functions that the test
// controls or records.
DetailCommandServices tst_DetailCommands::services()
{
    DetailCommandServices s;
    s.menus = m_menus.get();
    // Uses m_window_ as it is at the time of the call, so one set of services follows whichever
    // pane was shown last.
    s.updateEditMenu = [this](bool blnPopup) {
        ++m_updates;
        m_builder->UpdateEditMenu(m_window_, blnPopup);
    };
    s.editMenu = [this] { return m_edit; };
    s.popupMenu = [this](QMenu *menu, const QPoint &at) {
        if (m_popup)
            m_popup(menu, at);
    };
    // Records the request and opens nothing; the pane under test stays up and can take the next
    // command.
    s.gotoWindow = [this](qint32 w, const Variant &p1, const Variant &p2, const Variant &p3) {
        m_gotos.append({w, text(p1), text(p2), text(p3)});
    };
    // These are addresses of members, so the flags are shared with the commands and not copied.
    s.popupActive = &m_popupActive;
    s.popupChosen = &m_popupChosen;
    s.owner = m_window.get();
    return s;
}

// Builds the payee, category or classification pane, shows the entry and attaches a new set of
// commands. Pane and commands of the previous call are destroyed first, so references a test still
// holds to them must not be used afterwards.
DetailsPane &tst_DetailCommands::show(qint32 window, const WindowParameters &para)
{
    // The old commands hold pointers to the old pane's grids, so they go before the pane, and the
    // pane before its box.
    m_commands.reset();
    m_pane.reset();
    m_box = std::make_unique<QWidget>(m_window.get());
    m_box->setGeometry(0, 30, 900, 500);
    std::unique_ptr<DetailsPane> pane;
    if (window == wtPayeeDetails)
        pane = std::make_unique<PayeeDetailsPane>(m_box.get());
    else if (window == wtCategoryDetails)
        pane = std::make_unique<CategoryDetailsPane>(m_box.get());
    else
        pane = std::make_unique<ClassificationDetailsPane>(m_box.get());
    pane->SetUp();
    m_box->show();
    const PaneLayoutBlock *block = pane->layoutBlock();
    // The pane is laid out before it is filled. At 15 twips to the pixel the width of 13500 is the
    // 900 pixels given to the box above.
    block->place(PaneWorkingSize(13500, 7000, block->minimumSize()));
    pane->show(para);
    // Keeps a plain pointer for the callbacks and the return value, because ownership moves to
    // m_pane further down.
    DetailsPane *raw = pane.get();
    DetailCommandPane row = window == wtPayeeDetails
                                ? PayeeDetailsCommandPane(m_box.get(), raw->transactionGrid())
                            : window == wtCategoryDetails
                                ? CategoryDetailsCommandPane(m_box.get(), raw->transactionGrid(), raw->subListGrid())
                                : ClassificationDetailsCommandPane(m_box.get(), raw->transactionGrid(),
                                                                   raw->subListGrid());
    // Lets the commands refresh the transaction list after a change. The captured pointer stays
    // good because the commands are destroyed before the pane.
    row.update = [raw](qint32 t, int r) { raw->transactions().Update(t, r); };
    // The payee pane has no list of sub-entries, so its grid is null here and there is nothing to
    // refresh.
    if (row.sub.grid)
        row.sub.update = [raw](qint32 t, qint32 r) { raw->subList()->Update(t, r); };
    m_commands = std::make_unique<DetailCommands>(std::move(row), services());
    m_window_ = window;
    // The builder is given the rule of the new commands; without it the Edit menu would still
    // follow the pane shown before.
    m_builder->setPaneRule(window, m_commands->menuRule());
    m_pane = std::move(pane);
    return *raw;
}

// Lets the table-driven tests use one call for all four panes. The investment pane is a class of
// its own, so it is built here; the other windows go to show().
DetailPane &tst_DetailCommands::showAny(qint32 window, const WindowParameters &para)
{
    if (window != wtAccountItemDetails)
        return show(window, para);
    m_commands.reset();
    m_pane.reset();
    m_box = std::make_unique<QWidget>(m_window.get());
    m_box->setGeometry(0, 30, 900, 500);
    auto pane = std::make_unique<AccountItemDetails>(m_box.get());
    m_box->show();
    const PaneLayoutBlock *block = pane->layoutBlock();
    block->place(PaneWorkingSize(13500, 7000, block->minimumSize()));
    pane->show(para);
    // AccountItemDetailsCommandPane() gets the whole pane, so no refresh callbacks have to be
    // attached here as show() does.
    m_commands = std::make_unique<DetailCommands>(AccountItemDetailsCommandPane(*pane), services());
    m_window_ = window;
    m_builder->setPaneRule(window, m_commands->menuRule());
    m_pane = std::move(pane);
    return *m_pane;
}

// Finds a row by its record number, so tests do not depend on the sort order. The heading rows are
// skipped and the first match is selected.
void tst_DetailCommands::select(Grid *grid, qint32 record)
{
    for (int r = grid->FixedRows(); r < grid->Rows(); ++r) {
        if (grid->RowData(r) == record) {
            // Grid events are left on, so that whatever listens to a change of row runs as it does
            // for a user's click.
            SelectGridRow(sgrRowNumber, grid, blnRegisterGridEventsOn, true, r, 0, 0, 0);
            return;
        }
    }
    QFAIL("row not listed");
}


// Gives the Edit menu as a list of texts: first the visible standard items, then those of the
// panes. A pane item with a Tag is written with it, so "Catego&ry Details: Food|1001" shows both
// the caption and the record it leads to.
QStringList tst_DetailCommands::visible() const
{
    QStringList items;
    for (MenuItem *i : m_menus->array(QStringLiteral("mnuWDE")))
        if (i->index() > 0 && i->Visible())
            items << i->Caption();
    for (const EditMenuPaneArray &a : EditMenuPaneArrays()) {
        for (MenuItem *i : m_menus->array(a.name)) {
            // withoutFreeKey() is applied to the caption, so the expected texts are those without
            // that part.
            if (i->Visible())
                items << (i->Tag().isEmpty() ? withoutFreeKey(*i) : withoutFreeKey(*i) + QLatin1Char('|') + i->Tag());
        }
    }
    return items;
}

// Returns the first field of the first row as text. A query without rows and a null field both
// give <null>, so a comparison cannot tell these two apart.
QString tst_DetailCommands::sql(const QString &query, const db::Params &params)
{
    auto rs = gdbQdf->OpenRecordset(query, params);
    return rs->AtEOF() || rs->Fields(0).isNull() ? QStringLiteral("<null>") : rs->Fields(0).toString();
}

// The middle of the row's cell in column 1, in coordinates of the grid's viewport. Mouse events
// must therefore be sent to the viewport and not to the grid.
QPoint tst_DetailCommands::cellPoint(Grid *grid, int row) const
{
    return grid->visualRect(grid->model()->index(row, 1)).center();
}

// ---- Menus ----

void tst_DetailCommands::menus_data()
{
    // Each row names the entry shown, the list that has the focus, the transaction selected and
    // the form of the menu, followed by the complete menu in order. An item too many fails the row
    // as well as a missing one.
    QTest::addColumn<QString>("entry");
    QTest::addColumn<bool>("subList");
    QTest::addColumn<QString>("row");
    QTest::addColumn<bool>("popup");
    QTest::addColumn<QStringList>("items");
    // The menu bar form begins with these six standard entries and the popup leaves them out.
    // focusRebuildsMenu() relies on their number.
    const QStringList std{"Cu&t", "&Copy", "&Paste", "-", "&Find...", "Find Ne&xt"};
    // These four close the menu of each transaction list, whatever go-to items come before.
    const QStringList markMove{"-", "&Mark As", "-", "Mo&ve to..."};
    const QString payee = "payee", food = "food", fruit = "fruit", red = "red", dark = "dark", acme = "acme";

    QTest::newRow("payee, fund account, menu bar")
        << payee << false << "spend" << false
        << std + QStringList{"-", "&Edit...", "-", "&Account Register: Savings: Reserve|1", "Catego&ry Details: Food|1001",
                             "Kind Details: Red|11"} + markMove;
    // Same entry and transaction as the row above, so the only difference is the missing standard
    // block.
    QTest::newRow("payee, same row, popup")
        << payee << false << "spend" << true
        << QStringList{"&Edit...", "-", "&Account Register: Savings: Reserve|1", "Catego&ry Details: Food|1001",
                       "Kind Details: Red|11"} + markMove;
    // Seen from a payee, a buy lists the register that paid, account 3, before the brokerage
    // register, account 5. The investment pane further down lists the same two the other way
    // round.
    QTest::newRow("payee, investment: cash side first, name alone")
        << payee << false << "buy" << true
        << QStringList{"&Edit...", "-", "&Account Register: Liability: Car Loan|3",
                       "Acc&ount Register: Investment: Brokerage|5", "&Investment Details: Acme|700",
                       "Kind Details: Red|11"} + markMove;
    QTest::newRow("payee, transfer")
        << payee << false << "xfer" << true
        << QStringList{"&Edit...", "-", "&Account Register: Savings: Reserve|1", "Acc&ount Register: Credit Card: Visa|2",
                       "Catego&ry Details: Food|1001"} + markMove;
    QTest::newRow("category shown: sub-category offered, category not")
        << food << false << "fruit" << true
        << QStringList{"&Edit...", "-", "&Account Register: Savings: Reserve|1", "Pa&yee Details: Shop|1",
                       "Su&bcategory Details: Food: Fruit|2001", "Colour Details: Green|21"} + markMove;
    QTest::newRow("sub-category shown: category offered, sub-category not")
        << fruit << false << "fruit" << false
        << std + QStringList{"-", "&Edit...", "-", "&Account Register: Savings: Reserve|1", "Pa&yee Details: Shop|1",
                             "Cate&gory Details: Food|1001", "Colour Details: Green|21"} + markMove;
    // The line's own classification, Red: Dark, is what counts; the split transaction above it has
    // none.
    QTest::newRow("category, split line: the line's own fields")
        << food << false << "line1" << true
        << QStringList{"&Edit...", "-", "&Account Register: Savings: Reserve|1", "Pa&yee Details: Shop|1",
                       "Kind Details: Red: Dark|111"} + markMove;
    // With the focus in the list of sub-entries the menu offers commands for the sub-category;
    // Mark As and Move to are gone.
    QTest::newRow("category, sub-list, popup")
        << food << true << "" << true
        << QStringList{"&Subcategory Details:", "-", "&Rename...", "&Delete"};
    QTest::newRow("category, sub-list, menu bar")
        << food << true << "" << false
        << std + QStringList{"-", "&Subcategory Details:", "-", "&Rename...", "&Delete"};
    QTest::newRow("item shown: its own item left out, sub-item kept")
        << red << false << "line2" << true
        << QStringList{"&Edit...", "-", "&Account Register: Savings: Reserve|1", "Pa&yee Details: Shop|1",
                       "Cate&gory Details: Salary|1002"} + markMove;
    QTest::newRow("item shown, investment row")
        << red << false << "buy" << true
        << QStringList{"&Edit...", "-", "&Account Register: Liability: Car Loan|3",
                       "Acc&ount Register: Investment: Brokerage|5", "&Investment Details: Acme|700",
                       "Pa&yee Details: Shop|1"} + markMove;
    // The transaction is "line1", whose one classification entry is Dark. As Dark is the entry
    // shown, no classification item remains.
    QTest::newRow("sub-item shown: its own sub-item left out")
        << dark << false << "line1" << true
        << QStringList{"&Edit...", "-", "&Account Register: Savings: Reserve|1", "Pa&yee Details: Shop|1",
                       "Cate&gory Details: Food|1001"} + markMove;
    QTest::newRow("item shown, sub-items list")
        << red << true << "" << true
        << QStringList{"&Sub-item Details:", "-", "&Rename...", "&Delete"};
    // The investment pane: its own account first, whatever kind; no classification items.
    QTest::newRow("investment pane, menu bar")
        << acme << false << "buy" << false
        << std + QStringList{"-", "&Edit...", "-", "&Account Register: Investment: Brokerage|5",
                             "Acc&ount Register: Liability: Car Loan|3", "Pa&yee Details: Shop|1"} + markMove;
    // The lines of "isplit" have no payee, so the payee item is left out. The savings account that
    // paid comes second.
    QTest::newRow("investment pane, split line: the line's own fields")
        << acme << false << "iline2" << true
        << QStringList{"&Edit...", "-", "&Account Register: Investment: Brokerage|5",
                       "Acc&ount Register: Savings: Reserve|1"} + markMove;
}

void tst_DetailCommands::menus()
{
    QFETCH(QString, entry);
    QFETCH(bool, subList);
    QFETCH(QString, row);
    QFETCH(bool, popup);
    QFETCH(QStringList, items);
    const auto [window, para] = shownEntry(entry);
    DetailPane &pane = showAny(window, para);
    // The list of sub-entries is used with the row it already has; a transaction is selected only
    // for the main grid.
    Grid *grid = subList ? m_commands->pane().sub.grid : transactionGrid();
    if (!subList)
        select(grid, m_rows[row]);
    // The menu depends on which grid has the focus, so the focus is set and checked before the
    // menu is built.
    grid->setFocus();
    QCOMPARE(QApplication::focusWidget(), grid);
    m_builder->UpdateEditMenu(window, popup);
    QCOMPARE(visible(), items);
    // With the focus in a box of the pane the pane adds nothing.
    pane.textBox(0)->setFocus();
    // The popup form is asked for because it has no standard items, so an empty list proves that
    // the pane added nothing at all.
    m_builder->UpdateEditMenu(window, true);
    QCOMPARE(visible(), QStringList());
}

// The same menu items are given new captions at each build. Returning to "spend" after "buy" would
// show a name added to an old caption and not to the plain one.
void tst_DetailCommands::captionsDoNotGrow()
{
    DetailsPane &pane = show(wtPayeeDetails, {Variant::fromLong(Shop)});
    Grid *grid = pane.transactionGrid();
    grid->setFocus();
    QStringList builds[3];
    const char *rows[3] = {"spend", "buy", "spend"};
    for (int i = 0; i < 3; ++i) {
        select(grid, m_rows[rows[i]]);
        m_builder->UpdateEditMenu(wtPayeeDetails, true);
        builds[i] = visible();
    }
    QCOMPARE(builds[2], builds[0]);
    // Makes sure that the menu did change in between, or the equal first and last builds would
    // mean nothing.
    QVERIFY(builds[1] != builds[0]);
}

void tst_DetailCommands::gotoItemsOpenTheirPanes()
{
    // One go-to command: the pane and entry shown, the transaction selected, the menu item
    // triggered and the request expected from it.
    struct Case {
        int window;
        WindowParameters para;
        const char *row;
        QString array;
        int item;
        Goto expected;
    };
    const WindowParameters payee{Variant::fromLong(Shop)};
    const WindowParameters food{Variant::fromLong(Food), Variant::null()};
    const WindowParameters fruit{Variant::null(), Variant::fromLong(Fruit)};
    const WindowParameters red{Variant::null(), Variant::fromLong(Red), Variant::null()};
    const QList<Case> cases{
        {wtPayeeDetails, payee, "buy", "mnuPDE", 3, {wtAccountRegister, "3", "-", "-"}},
        {wtPayeeDetails, payee, "buy", "mnuPDE", 4, {wtAccountRegister, "5", "-", "-"}},
        {wtPayeeDetails, payee, "buy", "mnuPDE", 5, {wtAccountItemDetails, "700", "-", "-"}},
        {wtPayeeDetails, payee, "fruit", "mnuPDE", 6, {wtCategoryDetails, "1001", "-", "-"}},
        {wtPayeeDetails, payee, "fruit", "mnuPDE", 7, {wtCategoryDetails, "-", "2001", "-"}},
        {wtPayeeDetails, payee, "spend", "mnuPDE", 8, {wtClassificationDetails, "-", "11", "-"}},
        {wtPayeeDetails, payee, "fruit", "mnuPDE", 10, {wtClassificationDetails, "-", "21", "-"}},
        {wtCategoryDetails, food, "line1", "mnuCDE", 15, {wtClassificationDetails, "-", "-", "111"}},
        {wtCategoryDetails, food, "spend", "mnuCDE", 11, {wtPayeeDetails, "1", "-", "-"}},
        {wtCategoryDetails, fruit, "fruit", "mnuCDE", 12, {wtCategoryDetails, "1001", "-", "-"}},
        {wtCategoryDetails, food, "fruit", "mnuCDE", 13, {wtCategoryDetails, "-", "2001", "-"}},
        {wtClassificationDetails, red, "buy", "mnuCLDE", 8, {wtAccountRegister, "3", "-", "-"}},
        {wtClassificationDetails, red, "buy", "mnuCLDE", 10, {wtAccountItemDetails, "700", "-", "-"}},
    };
    // Each case gets a new pane, so no selection or caption is carried over from the case before.
    for (const Case &c : cases) {
        DetailsPane &pane = show(c.window, c.para);
        select(pane.transactionGrid(), m_rows[c.row]);
        pane.transactionGrid()->setFocus();
        m_builder->UpdateEditMenu(c.window, true);
        MenuItem *item = m_menus->item(c.array, c.item);
        // A go-to item is shown just when the transaction has such an entry, so a hidden one would
        // mean that the case does not fit its row.
        QVERIFY2(item->Visible(), qPrintable(item->id()));
        m_gotos.clear();
        item->trigger();
        // Comparing the whole list also fails when the item opens a second window.
        QCOMPARE(m_gotos, QList<Goto>{c.expected});
    }
    // The sub-entry's own item: the sub-category in the second slot, the sub-item in the third.
    DetailsPane &pane = show(wtClassificationDetails, red);
    m_gotos.clear();
    // No row is chosen here, so item 1 works on the current one. Red has the sub-items Dark and
    // Zoo, and Dark is expected.
    m_commands->menu_Click(1);
    // The extra parentheses keep the commas inside the braces from splitting the arguments of the
    // macro.
    QCOMPARE(m_gotos, (QList<Goto>{{wtClassificationDetails, "-", "-", QString::number(Dark)}}));
    show(wtCategoryDetails, food);
    m_gotos.clear();
    m_commands->menu_Click(1);
    QCOMPARE(m_gotos, (QList<Goto>{{wtCategoryDetails, "-", QString::number(Fruit), "-"}}));
    Q_UNUSED(pane);
}

// ---- Mark As ----

void tst_DetailCommands::markAs_data()
{
    // The flag byte holds two marks, 0 Unreconciled, 1 Cleared and 2 Reconciled: the own side's in
    // the low part and the other side's times 16. The value 128 is the price marker. A command
    // must change the mark of its own side and leave the other one alone.
    QTest::addColumn<int>("window");
    QTest::addColumn<QString>("row");
    QTest::addColumn<int>("stored");   // the flag byte put in first; -1 keeps the fixture's
    QTest::addColumn<int>("choice");   // a flag item, or -1 for Void
    QTest::addColumn<QString>("checkedBefore");
    QTest::addColumn<QString>("flag");
    QTest::addColumn<QString>("recordType");
    // 17 is 1 + 16. Reconciled replaces the 1 by 2 and keeps the 16, which gives 18.
    QTest::newRow("transfer 17, Reconciled") << int(wtPayeeDetails) << "xfer" << 17 << 2 << "010" << "18" << "0";
    // The engine keeps the price-record marker of a buy itself: 33 is passed, 161 stored.
    QTest::newRow("investment 1, Reconciled: the cash side") << int(wtPayeeDetails) << "buy" << -1 << 2 << "100"
                                                             << "161" << "0";
    // 145 is 128 + 16 + 1. The own mark goes from 1 to 0 and the marker is dropped, which leaves
    // 16.
    QTest::newRow("145, Unreconciled: the marker dropped") << int(wtPayeeDetails) << "xfer" << 145 << 0 << "010"
                                                           << "16" << "0";
    QTest::newRow("checked already: nothing") << int(wtPayeeDetails) << "check" << -1 << 2 << "001" << "2" << "0";
    // Void changes the record type from 0 to 1 and leaves the flag byte at 17; the next row takes
    // the type back to 0.
    QTest::newRow("Void on") << int(wtPayeeDetails) << "xfer" << 17 << -1 << "010" << "17" << "1";
    QTest::newRow("Void off") << int(wtPayeeDetails) << "voided" << -1 << -1 << "100" << "0" << "0";
    // The investment pane views from the own side, whatever the account. The price bookkeeping
    // marks the day's only priced buy again (128).
    QTest::newRow("investment pane 18, Unreconciled") << int(wtAccountItemDetails) << "buy" << 18 << 0 << "001"
                                                      << "144" << "0";
    // In 161, or 128 + 32 + 1, the own mark is 1. The 32 is the cash side's Reconciled, which this
    // pane must not show.
    QTest::newRow("investment pane 161: Cleared, checked already") << int(wtAccountItemDetails) << "buy" << 161 << 1
                                                                   << "010" << "161" << "0";
    // A split line made void gets record type 5, where a whole transaction gets 1.
    QTest::newRow("investment pane, split line: Void on the line") << int(wtAccountItemDetails) << "iline1" << 0
                                                                   << -1 << "100" << "0" << "5";
}

void tst_DetailCommands::markAs()
{
    QFETCH(int, window);
    QFETCH(QString, row);
    QFETCH(int, stored);
    QFETCH(int, choice);
    QFETCH(QString, checkedBefore);
    // The flag is written before the pane is shown, so list and menu start from the stored value
    // and not from the fixture's.
    if (stored >= 0)
        exec(QStringLiteral("UPDATE TransactionRecord SET TransactionFlagType = ? WHERE TransactionRecordNumber = ?"),
             {Variant::fromLong(stored), Variant::fromLong(m_rows[row])});
    QFETCH(QString, flag);
    QFETCH(QString, recordType);
    showAny(window, window == wtPayeeDetails        ? WindowParameters{Variant::fromLong(Shop)}
                    : window == wtAccountItemDetails ? WindowParameters{Variant::fromLong(Acme)}
                                                     : WindowParameters{Variant::fromLong(Food), Variant::null()});
    // The names of the Mark As items are made from the pane's own array name, for example mnuPDE
    // and then mnuPDEMarkAsFlag.
    const QString array = m_commands->pane().array;
    Grid *grid = transactionGrid();
    select(grid, m_rows[row]);
    grid->setFocus();
    m_builder->UpdateEditMenu(window, true);
    // One character for each flag item in menu order, so "010" means that Cleared alone is
    // checked.
    QString marks;
    for (MenuItem *f : m_menus->array(array + QStringLiteral("MarkAsFlag")))
        marks += f->Checked() ? QLatin1Char('1') : QLatin1Char('0');
    QCOMPARE(marks, checkedBefore);
    // A choice of 0 to 2 is a flag item, and -1 stands for the Void item, which has no index.
    if (choice >= 0)
        m_menus->item(array + QStringLiteral("MarkAsFlag"), choice)->trigger();
    else
        m_menus->item(array + QStringLiteral("MarkAsVoid"))->trigger();
    const db::Params n{Variant::fromLong(m_rows[row])};
    QCOMPARE(sql(QStringLiteral("SELECT TransactionFlagType FROM TransactionRecord WHERE TransactionRecordNumber=?"), n),
             flag);
    QCOMPARE(sql(QStringLiteral("SELECT TransactionRecordType FROM TransactionRecord WHERE TransactionRecordNumber=?"),
                 n),
             recordType);
    QCOMPARE(m_boxes->asked().size(), 0);
    // The list shows the change and keeps the row selected.
    QCOMPARE(grid->RowData(grid->Row()), m_rows[row]);
    // The activity text stands in column 5 of the investment pane's list and in column 3 of the
    // others.
    if (choice == -1)
        QCOMPARE(grid->TextMatrix(grid->Row(), window == wtAccountItemDetails ? 5 : 3) == QStringLiteral("*Void*"),
                 recordType != "0");
}

void tst_DetailCommands::failedMarkKeepsMarks()
{
    DetailsPane &pane = show(wtPayeeDetails, {Variant::fromLong(Shop)});
    select(pane.transactionGrid(), m_rows["spend"]);
    pane.transactionGrid()->setFocus();
    m_builder->UpdateEditMenu(wtPayeeDetails, true);
    // Flag and record type are read as one text, so a single comparison shows that neither command
    // wrote anything.
    const QString flagBefore = sql(QStringLiteral("SELECT TransactionFlagType || '/' || TransactionRecordType FROM "
                                                  "TransactionRecord WHERE TransactionRecordNumber=?"),
                                   {Variant::fromLong(m_rows["spend"])});
    // Each of the two commands will report its failure in a box, so two answers are laid ready.
    m_boxes->answer(Msg::Ok).answer(Msg::Ok);
    db::TestHooks::failWriteAt(1);
    m_menus->item(QStringLiteral("mnuPDEMarkAsFlag"), 2)->trigger();
    QCOMPARE(m_boxes->lastText(), QStringLiteral("Cannot set the flag of the transaction. Please contact us."));
    // The failure is set again because the first command has already met the one set above.
    db::TestHooks::failWriteAt(1);
    m_menus->item(QStringLiteral("mnuPDEMarkAsVoid"))->trigger();
    QCOMPARE(m_boxes->lastText(), QStringLiteral("Cannot mark the transaction as void. Please contact us."));
    // The flag of "spend" is 17, so its own mark is Cleared. A menu that was updated before the
    // write succeeded would show Reconciled or Void here.
    QVERIFY(m_menus->item(QStringLiteral("mnuPDEMarkAsFlag"), 1)->Checked());
    QVERIFY(!m_menus->item(QStringLiteral("mnuPDEMarkAsFlag"), 2)->Checked());
    QVERIFY(!m_menus->item(QStringLiteral("mnuPDEMarkAsVoid"))->Checked());
    QCOMPARE(sql(QStringLiteral("SELECT TransactionFlagType || '/' || TransactionRecordType FROM TransactionRecord "
                                "WHERE TransactionRecordNumber=?"),
                 {Variant::fromLong(m_rows["spend"])}),
             flagBefore);
}

// With a full disk the message must name the reason in place of the request to contact us, and the
// file must come through unchanged. Two marks and one deletion are tried.
void tst_DetailCommands::writesOnAFullDiskNameTheCause()
{
    const QString reasons = QStringLiteral("\r\n\r\nThe possible reasons are:\r\nInsufficient disk space.");
    DetailsPane &payee = show(wtPayeeDetails, {Variant::fromLong(Shop)});
    select(payee.transactionGrid(), m_rows["spend"]);
    payee.transactionGrid()->setFocus();
    m_builder->UpdateEditMenu(wtPayeeDetails, true);
    // Taken after the pane is up and before the first failing write, so all three commands are
    // measured against the same contents.
    const QStringList before = DiskFullCheck::fileContents();
    m_boxes->answer(Msg::Ok).answer(Msg::Ok);
    {
        // The disk counts as full until this object goes out of scope. The braces end that before
        // the next pane is built and the file is read again.
        DiskFullCheck::FullDisk full;
        m_menus->item(QStringLiteral("mnuPDEMarkAsFlag"), 2)->trigger();
        QCOMPARE(m_boxes->lastText(), QStringLiteral("Cannot set the flag of the transaction.") + reasons);
        m_menus->item(QStringLiteral("mnuPDEMarkAsVoid"))->trigger();
        QCOMPARE(m_boxes->lastText(), QStringLiteral("Cannot mark the transaction as void.") + reasons);
    }
    // Delete of a sub-entry listed beside the transactions.
    DetailsPane &category = show(wtCategoryDetails, {Variant::fromLong(Food), Variant::null()});
    QCOMPARE(category.subListGrid()->Rows(), 1);
    // Yes answers the question about deleting, Ok the message that the deletion failed.
    m_boxes->answer(Msg::Yes).answer(Msg::Ok);
    {
        DiskFullCheck::FullDisk full;
        m_commands->menu_Click(4);
    }
    QCOMPARE(m_boxes->lastText(), QStringLiteral("Cannot delete the subcategory.") + reasons);
    QCOMPARE(category.subListGrid()->Rows(), 1);
    // Two failed marks, one question and one failed deletion make four boxes.
    QCOMPARE(m_boxes->asked().size(), 4);
    QCOMPARE(DiskFullCheck::fileContents(), before);
}

void tst_DetailCommands::splitLineMarksComeFromTheTransactionWritten()
{
    // The line is unreconciled and not void, its split transaction cleared: the marks and the
    // write both follow the transaction, so Unreconciled is a real change and is written.
    exec(QStringLiteral("UPDATE TransactionRecord SET TransactionFlagType = 1 WHERE TransactionRecordNumber = ?"),
         {Variant::fromLong(m_rows["split"])});
    // The pane is shown after the flag of the split transaction has been changed, so its menu is
    // built from the new value.
    DetailsPane &pane = show(wtCategoryDetails, {Variant::fromLong(Food), Variant::null()});
    select(pane.transactionGrid(), m_rows["line1"]);
    pane.transactionGrid()->setFocus();
    m_builder->UpdateEditMenu(wtCategoryDetails, true);
    // The line itself has flag 0, which would check Unreconciled. Cleared can only come from its
    // transaction.
    QVERIFY(m_menus->item(QStringLiteral("mnuCDEMarkAsFlag"), 1)->Checked());
    QVERIFY(!m_menus->item(QStringLiteral("mnuCDEMarkAsFlag"), 0)->Checked());
    // Were the line's own mark the measure, Unreconciled would count as already chosen and nothing
    // would be written.
    m_menus->item(QStringLiteral("mnuCDEMarkAsFlag"), 0)->trigger();
    // The number asked for is that of the split transaction, because the mark is written there and
    // not on the line.
    QCOMPARE(sql(QStringLiteral("SELECT TransactionFlagType FROM TransactionRecord WHERE TransactionRecordNumber=?"),
                 {Variant::fromLong(m_rows["split"])}),
             QStringLiteral("0"));
}

// ---- Popup and Edit ----

void tst_DetailCommands::popupDefersEditOnce()
{
    // Edit chosen from the popup must wait until the popup has closed, and then open the dialog a
    // single time. The test notes what m_popupActive says whenever the dialog opens.
    DetailsPane &pane = show(wtPayeeDetails, {Variant::fromLong(Shop)});
    Grid *grid = pane.transactionGrid();
    QList<bool> openedWhileActive;
    QList<qint32> opened;
    ScopedDialog dialog(QStringLiteral("frmEditTransaction"), [&](const QVariantMap &in, QWidget *) {
        openedWhileActive.append(m_popupActive);
        opened.append(in.value(QStringLiteral("TransactionRecordNumber")).toInt());
        return QVariantMap{{QStringLiteral("Cancel"), true}};
    });
    QStringList seen;
    // Runs while the popup counts as open. Edit is triggered here, and no dialog may have opened
    // by the time the trigger returns.
    m_popup = [&](QMenu *, const QPoint &) {
        seen = visible();
        m_menus->item(QStringLiteral("mnuPDE"), 1)->trigger();
        QCOMPARE(opened.size(), 0);
    };
    // A right click on another row selects it first.
    QTest::mouseClick(grid->viewport(), Qt::RightButton, {}, cellPoint(grid, 2));
    // The payee's list is in order of date, so the row at index 2 is the buy of 3 March.
    QCOMPARE(grid->RowData(grid->Row()), m_rows["buy"]);
    QCOMPARE(seen.first(), QStringLiteral("&Edit..."));
    // One entry means that the dialog opened once, after the popup, and for the row under the
    // mouse.
    QCOMPARE(opened, QList<qint32>{m_rows["buy"]});
    QCOMPARE(openedWhileActive, QList<bool>{false});
    QVERIFY(!m_popupActive);
    // The remembered choice has to be cleared, or the next popup closed without a choice could run
    // it again.
    QVERIFY(!m_popupChosen);
    // The menu bar's form is back after the popup.
    QCOMPARE(visible().first(), QStringLiteral("Cu&t"));

    // Choosing nothing calls nothing; a right click below the rows shows no menu.
    int popups = 0;
    m_popup = [&](QMenu *, const QPoint &) { ++popups; };
    // Brings row 0 into view, as the click needs a point that is visible.
    grid->scrollToTop();
    QTest::mouseClick(grid->viewport(), Qt::RightButton, {}, cellPoint(grid, 0));
    QCOMPARE(popups, 1);
    // Still the one dialog from before: closing the popup without a choice opened nothing.
    QCOMPARE(opened.size(), 1);
    // Below the last row: the focus only, no menu.
    Grid *one = show(wtClassificationDetails, {Variant::null(), Variant::null(), Variant::fromLong(Dark)})
                    .transactionGrid();
    QCOMPARE(one->Rows(), 1);
    // The list has a single row, so 60 pixels below its middle lies empty space.
    QTest::mouseClick(one->viewport(), Qt::RightButton, {}, cellPoint(one, 0) + QPoint(0, 60));
    QCOMPARE(popups, 1);
    QCOMPARE(QApplication::focusWidget(), one);
    QCOMPARE(m_boxes->asked().size(), 0);
}

void tst_DetailCommands::editInputs_data()
{
    // "row" is the record selected and "edited" the one the dialog must receive. They differ for a
    // split line, which is edited through its transaction: "line1" opens "split".
    QTest::addColumn<int>("window");
    QTest::addColumn<QString>("row");
    QTest::addColumn<QString>("edited");
    QTest::addColumn<int>("activity");
    QTest::addColumn<int>("height");
    // The height expected for the dialog depends on the activity: 3240 for a decrease, 2910 for a
    // transfer and 3570 for a buy. A split line takes that of its transaction.
    QTest::newRow("decrease") << int(wtPayeeDetails) << "check" << "check" << int(qdfTTDecrease) << 3240;
    QTest::newRow("transfer to") << int(wtPayeeDetails) << "xfer" << "xfer" << int(qdfTTTransfer) << 2910;
    QTest::newRow("investment") << int(wtPayeeDetails) << "buy" << "buy" << int(qdfTTBuy) << 3570;
    QTest::newRow("split line: its transaction") << int(wtCategoryDetails) << "line1" << "split"
                                                 << int(qdfTTDecrease) << 3240;
}

void tst_DetailCommands::editInputs()
{
    QFETCH(int, window);
    QFETCH(QString, row);
    QFETCH(QString, edited);
    QFETCH(int, activity);
    QFETCH(int, height);
    DetailsPane &pane = show(window, window == wtPayeeDetails ? WindowParameters{Variant::fromLong(Shop)}
                                                              : WindowParameters{Variant::fromLong(Food), Variant::null()});
    QVariantMap inputs;
    ScopedDialog dialog(QStringLiteral("frmEditTransaction"), [&](const QVariantMap &in, QWidget *) {
        inputs = in;
        // Cancel is false, so the commands take the dialog as saved and refresh the list.
        return QVariantMap{{QStringLiteral("Cancel"), false}};
    });
    select(pane.transactionGrid(), m_rows[row]);
    // Called directly and not from a popup, so the dialog opens during this call.
    m_commands->menu_Click(m_commands->pane().editItem);
    QCOMPARE(inputs.value(QStringLiteral("TransactionRecordNumber")).toInt(), m_rows[edited]);
    QCOMPARE(inputs.value(QStringLiteral("TransactionType")).toInt(), activity);
    QCOMPARE(inputs.value(QStringLiteral("ClientHeight")).toInt(), height);
    QCOMPARE(inputs.value(QStringLiteral("EditTransactionType")).toInt(), int(qdfMTRTEdit));
    // Of the transactions tried here only the buy concerns an investment, so only its dialog gets
    // an account item.
    QCOMPARE(inputs.value(QStringLiteral("HasDefaultAccountItemNumber")).toBool(), row == "buy");
    // Saved: the list is brought up to date and keeps the row.
    QCOMPARE(pane.transactionGrid()->RowData(pane.transactionGrid()->Row()), m_rows[row]);
}

// The investment pane runs on commands of the same kind but with its own menu numbers: 1 for Edit,
// 3 to 5 for go to and 11 for Move to. The test walks through them on a split line and on the buy.
void tst_DetailCommands::investmentPaneCommands()
{
    showAny(wtAccountItemDetails, {Variant::fromLong(Acme)});
    Grid *grid = transactionGrid();
    // Acme has the buy of 3 March and the two split lines of 8 March, so row 0 is the buy and row
    // 2 is "iline2".
    QCOMPARE(grid->Rows(), 3);
    QList<QVariantMap> edits;
    QList<bool> editedWhileActive;
    ScopedDialog edit(QStringLiteral("frmEditTransaction"), [&](const QVariantMap &in, QWidget *) {
        edits.append(in);
        editedWhileActive.append(m_popupActive);
        return QVariantMap{{QStringLiteral("Cancel"), true}};
    });
    QList<QVariantMap> moves;
    ScopedDialog move(QStringLiteral("frmMoveTo"), [&](const QVariantMap &in, QWidget *) {
        moves.append(in);
        return QVariantMap{{QStringLiteral("Success"), false}};
    });

    // Right-click on a split line, Edit chosen: the split's transaction opens once the menu closed.
    QStringList seen;
    // As in the payee pane, Edit is chosen while the popup is open and must not open the dialog
    // yet.
    m_popup = [&](QMenu *, const QPoint &) {
        seen = visible();
        m_menus->item(QStringLiteral("mnuAIDE"), 1)->trigger();
        QCOMPARE(edits.size(), 0);
    };
    QTest::mouseClick(grid->viewport(), Qt::RightButton, {}, cellPoint(grid, 2));
    QCOMPARE(grid->RowData(grid->Row()), m_rows["iline2"]);
    QCOMPARE(seen.first(), QStringLiteral("&Edit..."));
    QCOMPARE(editedWhileActive, QList<bool>{false});
    // Although the line is selected, the dialog gets its split transaction, with the height of a
    // decrease and not that of a buy.
    QCOMPARE(edits.last().value(QStringLiteral("TransactionRecordNumber")).toInt(), m_rows["isplit"]);
    QCOMPARE(edits.last().value(QStringLiteral("ClientHeight")).toInt(), 3240);
    QVERIFY(!m_popupActive);

    // Move to: the line itself, from its own side.
    m_menus->item(QStringLiteral("mnuAIDE"), 11)->trigger();
    QCOMPARE(moves.size(), 1);
    // Move to differs from Edit here: it takes the line's own number and not that of the split
    // transaction.
    QCOMPARE(moves[0].value(QStringLiteral("TransactionRecordNumber")).toInt(), m_rows["iline2"]);
    QCOMPARE(moves[0].value(QStringLiteral("MoveAccountNumber")).toBool(), true);

    // Go to: both registers of the line, the payee of the buy.
    m_gotos.clear();
    m_menus->item(QStringLiteral("mnuAIDE"), 3)->trigger();
    m_menus->item(QStringLiteral("mnuAIDE"), 4)->trigger();
    select(grid, m_rows["buy"]);
    grid->setFocus();
    // The menu is built again for the buy because the split lines have no payee, so that item was
    // not offered for them.
    m_builder->UpdateEditMenu(wtAccountItemDetails, false);
    m_menus->item(QStringLiteral("mnuAIDE"), 5)->trigger();
    QCOMPARE(m_gotos, (QList<Goto>{{wtAccountRegister, "5", "-", "-"},
                                   {wtAccountRegister, "1", "-", "-"},
                                   {wtPayeeDetails, "1", "-", "-"}}));

    // Enter and a double-click edit the buy itself, as an investment transaction.
    QTest::keyClick(grid, Qt::Key_Return);
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, cellPoint(grid, 0));
    // One edit came from the popup, one from Enter and one from the double-click.
    QCOMPARE(edits.size(), 3);
    for (int i : {1, 2}) {
        QCOMPARE(edits[i].value(QStringLiteral("TransactionRecordNumber")).toInt(), m_rows["buy"]);
        // The buy is edited as itself, so the height is 3570 and not the 3240 seen for the split
        // line.
        QCOMPARE(edits[i].value(QStringLiteral("ClientHeight")).toInt(), 3570);
        QCOMPARE(edits[i].value(QStringLiteral("TransactionType")).toInt(), int(qdfTTBuy));
    }
    QCOMPARE(m_boxes->asked().size(), 0);
}

// MoveAccountNumber tells the dialog which side is to be moved: true for the transaction's own
// account, false for the other one.
void tst_DetailCommands::moveToSidesAndReconciledQuestion()
{
    DetailsPane &pane = show(wtPayeeDetails, {Variant::fromLong(Shop)});
    QList<QVariantMap> moves;
    ScopedDialog dialog(QStringLiteral("frmMoveTo"), [&](const QVariantMap &in, QWidget *) {
        moves.append(in);
        // Success is false, so nothing counts as moved and both rows stay in the list.
        return QVariantMap{{QStringLiteral("Success"), false}};
    });
    for (const char *row : {"spend", "buy"}) {
        select(pane.transactionGrid(), m_rows[row]);
        m_commands->menu_Click(15);
    }
    QCOMPARE(moves.size(), 2);
    QCOMPARE(moves[0].value(QStringLiteral("MoveAccountNumber")).toBool(), true);
    // A payee's list shows a buy from the cash side, so the account to move is not the brokerage
    // account. In investmentPaneCommands() the same input is true.
    QCOMPARE(moves[1].value(QStringLiteral("MoveAccountNumber")).toBool(), false);
    QCOMPARE(moves[1].value(QStringLiteral("TransactionRecordNumber")).toInt(), m_rows["buy"]);
    // A reconciled transaction: the question first; No ends the command.
    QdSettings::TransactionEdit::WarningWhenChangingReconciledTransactions.write(true);
    // The flag of "check" is 2, so its own side is reconciled and the setting switched on above
    // makes the command ask first.
    m_boxes->answer(Msg::No);
    select(pane.transactionGrid(), m_rows["check"]);
    m_commands->menu_Click(15);
    QCOMPARE(m_boxes->asked().size(), 1);
    // Still the two earlier calls: the answer No kept the dialog from opening.
    QCOMPARE(moves.size(), 2);
}

// Takes one sub-category through a declined deletion, a failed one, a rename and a real deletion.
// The order matters, since the last step removes the record the others need.
void tst_DetailCommands::subEntryCommands()
{
    DetailsPane &pane = show(wtCategoryDetails, {Variant::fromLong(Food), Variant::null()});
    Grid *list = pane.subListGrid();
    QCOMPARE(list->Rows(), 1);
    const QString count = QStringLiteral("SELECT COUNT(*) FROM SubCategory WHERE SubCategoryNumber = 2001");
    // No: nothing changes.
    m_boxes->answer(Msg::No);
    // Item 4 deletes and item 3 renames the current row of the sub-entry list; here that is Fruit,
    // its only row.
    m_commands->menu_Click(4);
    QCOMPARE(sql(count), QStringLiteral("1"));
    QVERIFY(m_boxes->lastText().startsWith(QStringLiteral("If you delete the subcategory, it cannot be restored, and it "
                                                           "is cleared from every transaction.\r\n\r\nDo you really "
                                                           "want to delete it?")));
    // Refused: the message, and the row stays.
    m_boxes->answer(Msg::Yes).answer(Msg::Ok);
    // The write fails after the answer Yes, so the list must keep its row: it may lose it only
    // once the record is gone from the file.
    db::TestHooks::failWriteAt(1);
    m_commands->menu_Click(4);
    db::TestHooks::failWriteAt(0);
    QCOMPARE(m_boxes->lastText(), QStringLiteral("Cannot delete the subcategory. Please contact us."));
    QCOMPARE(sql(count), QStringLiteral("1"));
    QCOMPARE(list->Rows(), 1);
    // Rename: the dialog gets the number, and a rename shows in the list.
    ScopedDialog rename(QStringLiteral("frmModifySubCategory"), [&](const QVariantMap &in, QWidget *) {
        // The handler does the dialog's work and changes the name in the file. Because it reports
        // Cancel as false, the list is read again and shows Apples.
        exec(QStringLiteral("UPDATE SubCategory SET SubCategoryName = 'Apples' WHERE SubCategoryNumber = ?"),
             {Variant::fromLong(in.value(QStringLiteral("SubCategoryNumber")).toInt())});
        return QVariantMap{{QStringLiteral("Cancel"), false}};
    });
    m_commands->menu_Click(3);
    QCOMPARE(list->TextMatrix(0, 0), QStringLiteral("Apples"));
    // Yes: the row goes from the file and the list.
    m_boxes->answer(Msg::Yes);
    m_commands->menu_Click(4);
    QCOMPARE(sql(count), QStringLiteral("0"));
    QCOMPARE(list->Rows(), 0);
    // Every box asked in this test met an answer laid ready for it, so none came up unexpectedly.
    QCOMPARE(m_boxes->unscripted(), 0);
}

// ---- Grids ----

void tst_DetailCommands::doubleClickAndEnter()
{
    // Counts how often the edit dialog opens; it reports Cancel, so the lists stay as they are
    // between the steps.
    int opened = 0;
    ScopedDialog dialog(QStringLiteral("frmEditTransaction"), [&](const QVariantMap &, QWidget *) {
        ++opened;
        return QVariantMap{{QStringLiteral("Cancel"), true}};
    });
    for (int window : {int(wtPayeeDetails), int(wtCategoryDetails), int(wtClassificationDetails)}) {
        DetailsPane &pane = show(window, window == wtPayeeDetails      ? WindowParameters{Variant::fromLong(Shop)}
                                         : window == wtCategoryDetails ? WindowParameters{Variant::fromLong(Food),
                                                                                          Variant::null()}
                                                                       : WindowParameters{Variant::null(),
                                                                                          Variant::fromLong(Red),
                                                                                          Variant::null()});
        Grid *grid = pane.transactionGrid();
        opened = 0;
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, cellPoint(grid, 0));
        QCOMPARE(opened, 1);
        grid->setFocus();
        QTest::keyClick(grid, Qt::Key_Return);
        QCOMPARE(opened, 2);
        // The payee pane has no such list and skips this part. In the others neither Enter nor a
        // double-click on a sub-entry may open the edit dialog, so the count stays at 2.
        if (Grid *list = pane.subListGrid()) {
            list->setFocus();
            QTest::keyClick(list, Qt::Key_Return);
            QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, cellPoint(list, 0));
            QCOMPARE(opened, 2);
        }
    }
    // An empty list: nothing.
    DetailsPane &pane = show(wtClassificationDetails, {Variant::null(), Variant::null(), Variant::fromLong(Zoo)});
    QCOMPARE(pane.transactionGrid()->Rows(), 0);
    opened = 0;
    pane.transactionGrid()->setFocus();
    QTest::keyClick(pane.transactionGrid(), Qt::Key_Return);
    // Called directly because an empty grid has no cell to double-click.
    m_commands->grid_DblClick(pane.transactionGrid());
    QCOMPARE(opened, 0);
}

void tst_DetailCommands::dragKeepsOneRow()
{
    DetailsPane &pane = show(wtPayeeDetails, {Variant::fromLong(Shop)});
    Grid *grid = pane.transactionGrid();
    QTest::mousePress(grid->viewport(), Qt::LeftButton, {}, cellPoint(grid, 1));
    // The event says that the left button is held, which makes the movement a drag from row 1 to
    // row 4.
    QMouseEvent move(QEvent::MouseMove, cellPoint(grid, 4), grid->viewport()->mapToGlobal(cellPoint(grid, 4)),
                     Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(grid->viewport(), &move);
    QCOMPARE(grid->Row(), 4);
    // Row and RowSel are the two ends of the selection. Both must be 4, so the drag moves the
    // selection and does not stretch it from row 1.
    QCOMPARE(grid->RowSel(), 4);
    QTest::mouseRelease(grid->viewport(), Qt::LeftButton, {}, cellPoint(grid, 4));
    QCOMPARE(grid->Row(), 4);
    QCOMPARE(grid->RowSel(), 4);
}

void tst_DetailCommands::focusRebuildsMenu()
{
    DetailsPane &pane = show(wtCategoryDetails, {Variant::fromLong(Food), Variant::null()});
    pane.transactionGrid()->setFocus();
    // mid(6, 2) skips the six standard entries and gives the separator and the first command of
    // the pane, which is enough to tell the two menus apart.
    QCOMPARE(visible().mid(6, 2), (QStringList{"-", "&Edit..."}));
    pane.subListGrid()->setFocus();
    QCOMPARE(visible().mid(6, 2), (QStringList{"-", "&Subcategory Details:"}));
    // Another window takes the focus: no rebuild.
    QWidget other;
    other.resize(100, 100);
    other.show();
    // Read after the window is shown and just before it is activated, so that only rebuilds caused
    // by losing the focus would count.
    const int before = m_updates;
    other.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&other));
    QCOMPARE(m_updates, before);
    QCOMPARE(visible().mid(6, 2), (QStringList{"-", "&Subcategory Details:"}));
}

void tst_DetailCommands::paneButtons()
{
    QList<std::pair<QString, QVariantMap>> opened;
    // Makes a dialog that notes its name and inputs and returns a fixed result. The name and
    // result are copied into the handler, which runs long after this function has returned.
    auto record = [&opened](const QString &name, QVariantMap out) {
        return ScopedDialog(name, [&opened, name, out](const QVariantMap &in, QWidget *) {
            opened.append({name, in});
            return out;
        });
    };
    {
        auto d = record(QStringLiteral("frmModifyPayee"), {{QStringLiteral("Cancel"), false}});
        DetailsPane &pane = show(wtPayeeDetails, {Variant::fromLong(Shop)});
        // The name is changed in the file before the dialog opens, as if the dialog had done it.
        // The label shows Shop 2 only if the pane reads the payee again afterwards.
        exec(QStringLiteral("UPDATE Payee SET PayeeName = 'Shop 2' WHERE PayeeNumber = 1"), {});
        pane.cmd(0)->click();
        QCOMPARE(opened.last().second.value(QStringLiteral("PayeeNumber")).toInt(), Shop);
        QCOMPARE(pane.lbl(1)->text(), QStringLiteral("Shop 2"));
    }
    {
        const qint32 added = 2002;
        ScopedDialog d(QStringLiteral("frmNewSubCategory"), [&](const QVariantMap &in, QWidget *) {
            opened.append({QStringLiteral("frmNewSubCategory"), in});
            // The new sub-category is put into the file while the dialog is open, and its number
            // goes back with the result. The list then has two rows, Fruit and Bread.
            addSubCategory(added, Food, QStringLiteral("Bread"));
            return QVariantMap{{QStringLiteral("Cancel"), false},
                               {QStringLiteral("CategoryNumber"), Food},
                               {QStringLiteral("SubCategoryNumber"), added}};
        });
        DetailsPane &pane = show(wtCategoryDetails, {Variant::fromLong(Food), Variant::null()});
        pane.cmd(1)->click();
        QCOMPARE(opened.last().second.value(QStringLiteral("DefaultCategoryNumber")).toInt(), Food);
        QCOMPARE(pane.subListGrid()->Rows(), 2);
    }
    {
        // Both dialogs exist at once here, so the name recorded shows which of them a button
        // opened.
        auto d = record(QStringLiteral("frmModifyClassificationSubItem"), {{QStringLiteral("Cancel"), true}});
        auto n = record(QStringLiteral("frmNewClassificationSubItem"), {{QStringLiteral("Cancel"), true}});
        DetailsPane &pane = show(wtClassificationDetails, {Variant::null(), Variant::null(), Variant::fromLong(Dark)});
        pane.cmd(0)->click();
        QCOMPARE(opened.last().first, QStringLiteral("frmModifyClassificationSubItem"));
        QCOMPARE(opened.last().second.value(QStringLiteral("ClassificationSubItemNumber")).toInt(), Dark);
        // This call destroys the pane shown above, so from here on only item may be used.
        DetailsPane &item = show(wtClassificationDetails, {Variant::null(), Variant::fromLong(Green), Variant::null()});
        item.cmd(1)->click();
        QCOMPARE(opened.last().first, QStringLiteral("frmNewClassificationSubItem"));
        QCOMPARE(opened.last().second.value(QStringLiteral("ClassificationType")).toInt(), 1);
    }
    QCOMPARE(m_boxes->asked().size(), 0);
}

void tst_DetailCommands::chartRightClick()
{
    DetailsPane &pane = show(wtPayeeDetails, {Variant::fromLong(Shop)});
    QList<qint32> menus;
    // Records the number of the chart definition in place of opening a menu.
    SetChartViewMenuPopup([&menus](qint32 n, const QPoint &) { menus.append(n); });
    // The second argument gives the attribute, 28, by which the chart's definition is found. The
    // query below looks up the same definition to know the number to expect.
    FollowDetailChartMouseUp(pane.msc(0), [] { return 28; });
    const QString reserved = sql(QStringLiteral("SELECT MIN(ChartReportSubTypeNumber) FROM ChartReportSubType WHERE "
                                                "ChartReportType = 5 AND ChartReportSubTypeAttr = 28"));
    // The left and middle buttons must do nothing; the right one is tried after them, so that a
    // menu opened too early shows in the count.
    QTest::mouseClick(pane.msc(0), Qt::LeftButton, {}, QPoint(5, 5));
    QTest::mouseClick(pane.msc(0), Qt::MiddleButton, {}, QPoint(5, 5));
    QCOMPARE(menus.size(), 0);
    QTest::mouseClick(pane.msc(0), Qt::RightButton, {}, QPoint(5, 5));
    QCOMPARE(menus, QList<qint32>{reserved.toInt()});
    // The definition also becomes the current one, since the menu's commands have to know which
    // chart they are for.
    QCOMPARE(lngCurrChartReportSubTypeNumber, reserved.toInt());
    // No definition: no menu.
    exec(QStringLiteral("DELETE FROM ChartReportSubType WHERE ChartReportType = 5 AND ChartReportSubTypeAttr = 28"), {});
    QTest::mouseClick(pane.msc(0), Qt::RightButton, {}, QPoint(5, 5));
    // The count still stands at 1: without a definition the click is passed over.
    QCOMPARE(menus.size(), 1);
    // The investment pane's chart is followed by the pane itself.
    auto &investment = static_cast<AccountItemDetails &>(showAny(wtAccountItemDetails, {Variant::fromLong(Acme)}));
    QTest::mouseClick(investment.mscAID(0), Qt::RightButton, {}, QPoint(5, 5));
    // The investment pane's chart has attribute 27, which the deletion of 28 above did not touch.
    QCOMPARE(menus.last(), sql(QStringLiteral("SELECT MIN(ChartReportSubTypeNumber) FROM ChartReportSubType WHERE "
                                              "ChartReportType = 5 AND ChartReportSubTypeAttr = 27"))
                               .toInt());
    QCOMPARE(menus.size(), 2);
    QCOMPARE(m_boxes->asked().size(), 0);
}

// The transaction list's right-click menu as a person sees it: each of its shown items lies
// whole inside the menu, its text whole in the item.
void tst_DetailCommands::rightClickMenuShowsWhole()
{
    DetailsPane &pane = show(wtPayeeDetails, {Variant::fromLong(Shop)});
    Grid *grid = pane.transactionGrid();
    QStringList shown, faults;
    // The checks run while the menu is on the screen. Faults are collected and reported at the
    // end, so one run names all the items that do not fit.
    m_popup = [&](QMenu *menu, const QPoint &) {
        // popup() shows the menu and returns at once, where exec() would wait for a choice and the
        // measuring could not go on.
        menu->popup(QPoint(0, 0));
        QVERIFY(QTest::qWaitForWindowExposed(menu));
        for (QAction *action : menu->actions()) {
            if (!action->isVisible() || action->isSeparator())
                continue;
            shown << action->text();
            const QRect item = menu->actionGeometry(action);
            // The ampersand marks the access key and is not drawn, so it is taken out before the
            // text is measured.
            const int textWidth = menu->fontMetrics().horizontalAdvance(QString(action->text()).remove(QLatin1Char('&')));
            if (!menu->rect().contains(item) || textWidth > item.width())
                faults << action->text();
        }
        savePicture(menu, menu->size(), "detail_payee_rightclick_menu.png");
        menu->close();
    };
    QTest::mouseClick(grid->viewport(), Qt::RightButton, {}, cellPoint(grid, 2));
    // If the popup had not come up, no item would have been looked at and the list of faults would
    // be empty too.
    QVERIFY(!shown.isEmpty());
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral("; "))));
}

QTEST_MAIN(tst_DetailCommands)
#include "tst_detailcommands.moc"
