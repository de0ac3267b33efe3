// The payee, category and classification detail panes on a small file: the transaction list's
// signs, voids, split lines and total; an update that equals a fresh fill; the sort; saves of the
// field boxes on leaving and the leave check, with a failed write; the chart seam's arguments and
// caption; and the layouts' numbers.
#include "layoutchecks.h"
#include "testpictures.h"
#include "transactionfieldsfixture.h"

#include "details/detailspane.h"
#include "reports/reservedchart.h"
#include "shell/focusmemory.h"
#include "shell/gridroutines.h"

#include "db/database.h"
#include "ui/chartcontrol.h"
#include "ui/changedflag.h"
#include "ui/grid.h"
#include "ui/messageboxscript.h"
#include "ui/textmeasurer.h"
#include "ui/twips.h"
#include "ui/twipsgeometry.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QScrollBar>

#include <algorithm>

namespace {

// Keys the fixture writes itself, so expected values can name them. The type behind each number is
// set in build(); Loan and Rights matter most, because the payee pane turns the sign of amounts
// booked there.
enum Account : qint32 { Savings = 1, Card = 2, Loan = 3, Rights = 4, Brokerage = 5 };
// Payees, categories and classifications are numbered separately, so Shop and Kind can both be 1
// without clashing. Several statements below spell Shop as a plain 1 and Other as a plain 2 inside
// their SQL; renumbering here means changing those too.
enum : qint32 { Shop = 1, Other = 2, Food = 1001, Salary = 1002, Fruit = 2001, Kind = 1, Colour = 2 };
// Red and Blue are items of Kind, Green is an item of Colour, and the last three are sub-items of
// Red. The "item changed" row below writes Blue as a plain 12 in its SQL.
enum : qint32 { Red = 11, Blue = 12, Green = 21, Dark = 111, Zoo = 112, Apple = 113 };
// Category number that marks a transaction as split into lines. The "whole to partly matching
// split" row repeats the number in its SQL text, so the two must stay equal.
constexpr qint32 kSplitCategory = -32760;

// One list row as the user reads it: the text of the grid's four columns, after formatting and
// cutting. The defaulted comparison is what lets QCOMPARE check a whole list at once.
struct ShownRow {
    QString number, date, text, amount;
    bool operator==(const ShownRow &) const = default;
};

}  // namespace

namespace QTest {
// Lets a failed QCOMPARE print the row that differs, for example [9|3/1/2026|Food|-50.00]. QtTest
// frees the returned text with delete[], hence qstrdup. The specialisation has to stand before the
// first comparison that uses it, otherwise the general template would already be chosen.
template <>
inline char *toString(const ShownRow &row)
{
    return qstrdup(qPrintable(QStringLiteral("[%1|%2|%3|%4]").arg(row.number, row.date, row.text, row.amount)));
}
}  // namespace QTest

// The data file is built once in initTestCase(); init() then opens a copy of it for each test, so
// a test may change records freely. A test normally calls make() for a laid-out pane, then show()
// with the record numbers, and reads the controls. Most panes live in m_pane, so a reference
// returned by make() dies with the next make().
class tst_DetailsPanes : public QObject, public TransactionFieldsFixture {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void categoryPaneFocusFallsBackToItsTransactions();

    void signsVoidsSplitsAndTotal_data();
    void signsVoidsSplitsAndTotal();
    void totalIsTheSumOfTheShownAmounts_data();
    void totalIsTheSumOfTheShownAmounts();
    void updateEqualsRefill_data();
    void updateEqualsRefill();
    void failedFillEmptiesListAndTotal();
    void cellsCutToTheirColumns_data();
    void cellsCutToTheirColumns();
    void sortsByDateNumberAsTextAndRecord();
    void subListSortsByNameWhateverTheCase();
    void boxSavedOnLeavingInsideThePane();
    void onlyTheFocusedBoxShowsItsSelection();
    void payeeBoxesStandAsAnAddressIsWritten();
    void leaveCheckWritesDirtyBoxesOnly_data();
    void leaveCheckWritesDirtyBoxesOnly();
    void failedWriteKeepsTextAndRefusesLeave();
    void fieldSaveRules_data();
    void fieldSaveRules();
    void chartSeamArgumentsAndCaption();
    void classificationLevelShowsItsGroups_data();
    void classificationLevelShowsItsGroups();
    void layoutNumbers_data();
    void layoutNumbers();
    void subListRunsDownToTheMemo_data();
    void subListRunsDownToTheMemo();
    void listFilledWhileHiddenFitsWhenShown();
    void panesShowWhole();

private:
    void build();
    QList<ShownRow> shown(const DetailsPane &pane) const;
    QString sql(const QString &query, const db::Params &params = {});

    // Holds the finished data file that init() opens copies of; the folder and its contents go
    // when the test object is destroyed.
    QTemporaryDir m_folder;
    // Record number of each fixture transaction under the short key build() gave it. It is filled
    // once and stays right for each test, since the copies carry the same records.
    std::map<QString, qint32> m_rows;
    // The widgets nest: m_outside and m_box are children of m_window, and the pane works on m_box.
    // Members are destroyed from the last to the first, so the pane goes before its box and the
    // children before the window. Moving m_window below its children would have them deleted
    // twice.
    std::unique_ptr<QWidget> m_window;
    // A line edit in the same window but not in the pane's box: the place to send the focus when a
    // test needs it out of the pane.
    std::unique_ptr<QWidget> m_outside;
    std::unique_ptr<QWidget> m_box;
    std::unique_ptr<DetailsPane> m_pane;
    // One entry for each call of the chart drawer set in init(): the chart definition's number,
    // whether a chart area was passed, and the two arguments.
    QList<std::tuple<qint32, bool, Variant, Variant>> m_draws;
    std::unique_ptr<MessageBoxScript> m_boxes;

    // Builds a pane of type T in a new box, sets it up, shows the box and lays the pane out, but
    // does not fill it: the caller still has to call show(). The layout comes first because texts
    // are cut to their columns when the list is filled. The returned reference stays valid until
    // the next make() or cleanup().
    template <class T>
    T &make(qint32 window)
    {
        // The old pane works on the controls of the old box, so it has to go before the next line
        // replaces that box.
        m_pane.reset();
        m_box = std::make_unique<QWidget>(m_window.get());
        m_box->setGeometry(0, 30, 900, 500);
        auto pane = std::make_unique<T>(m_box.get());
        // Moving the unique_ptr into m_pane hands over ownership but leaves the object where it
        // is, so this reference stays good after the move.
        T &raw = *pane;
        pane->SetUp();
        m_pane = std::move(pane);
        Q_UNUSED(window);
        m_box->show();
        // Wide enough that no text of the fixture is cut.
        const PaneLayoutBlock *block = raw.layoutBlock();
        // 13500 twips are the box's 900 pixels at the 15 twips per pixel set in initTestCase().
        // The minimum is passed along so that a box below it would be laid out at the minimum
        // instead.
        block->place(PaneWorkingSize(13500, 7000, block->minimumSize()));
        return raw;
    }
};

// Writes the small file the tests share. The row lists and totals in the data functions are worked
// out from these records, so adding a transaction for Shop, Food or Red here changes the expected
// rows, the totals and the row count of 9 used further down.
void tst_DetailsPanes::build()
{
    openNewFile();
    addAccount(Savings, qdfATSavings, QStringLiteral("Reserve"));
    addAccount(Card, qdfATCreditCard, QStringLiteral("Visa"));
    addAccount(Loan, qdfATLiability, QStringLiteral("Car Loan"));
    addAccount(Rights, qdfATCreditorRights, QStringLiteral("Lent"));
    addAccount(Brokerage, qdfATInvestment, QStringLiteral("Brokerage"));
    // Ties the brokerage account to the loan; the "buy" transaction below is paid from that same
    // loan. Together they give the payee list a purchase that counts as +130.00.
    exec(QStringLiteral("INSERT INTO AssociatedAccountInfo (AccountNumber, AssociatedAccountNumber) VALUES (?, ?)"),
         {Variant::fromLong(Brokerage), Variant::fromLong(Loan)});
    addPayee(Shop, QStringLiteral("Shop"));
    addPayee(Other, QStringLiteral("Other"));
    addCategory(Food, qdfCTExpense, QStringLiteral("Food"));
    addCategory(Salary, qdfCTIncome, QStringLiteral("Salary"));
    addSubCategory(Fruit, Food, QStringLiteral("Fruit"));
    addClassification(Kind, QStringLiteral("Kind"));
    addClassification(Colour, QStringLiteral("Colour"));
    addClassificationItem(Red, Kind, QStringLiteral("Red"));
    addClassificationItem(Blue, Kind, QStringLiteral("Blue"));
    addClassificationItem(Green, Colour, QStringLiteral("Green"));
    addClassificationSubItem(Dark, Red, QStringLiteral("Dark"));
    addClassificationSubItem(Zoo, Red, QStringLiteral("Zoo"));
    addClassificationSubItem(Apple, Red, QStringLiteral("apple"));
    addInvestment(700, 9, QStringLiteral("Acme"));

    // Adds the transaction and remembers its record number under a readable key, so that a data
    // row can say "charge" instead of a number.
    auto add = [this](const char *key, TransactionRow row) { m_rows[QString::fromLatin1(key)] = addTransaction(row); };
    // The first three transactions share one date and differ in number: "9", "10" and none. They
    // come out as none, "10", "9", because numbers are compared as text and an empty text sorts
    // first.
    add("spend", {.type = qdfTTDecrease, .account = Savings, .date = QDate(2026, 3, 1), .number = "9", .payee = Shop,
                  .category = Food, .class1Item = Red, .total = money("50")});
    add("earn", {.type = qdfTTIncrease, .account = Savings, .date = QDate(2026, 3, 1), .number = "10", .payee = Shop,
                 .category = Salary, .total = money("100")});
    // Lies in a sub-category, so it must turn up in the list of Food as well. The stored 1.005 is
    // half a cent over; it is shown as 1.00, since halves round to the even cent.
    add("nonumber", {.type = qdfTTDecrease, .account = Savings, .date = QDate(2026, 3, 1), .payee = Shop,
                     .category = Food, .subCategory = Fruit, .total = money("1.005")});
    // Names Red in the second classification slot, where "spend" uses the first. The item's list
    // must find both.
    add("charge", {.type = qdfTTDecrease, .account = Card, .date = QDate(2026, 3, 2), .payee = Shop,
                   .category = Food, .class2Item = Red, .total = money("80")});
    add("loan", {.type = qdfTTDecrease, .account = Loan, .date = QDate(2026, 3, 3), .payee = Shop,
                 .category = Food, .total = money("500")});
    add("lent", {.type = qdfTTIncrease, .account = Rights, .date = QDate(2026, 3, 4), .payee = Shop,
                 .category = Food, .total = money("70")});
    add("buy", {.type = qdfTTBuy, .account = Brokerage, .item = 700, .date = QDate(2026, 3, 5), .toOrFund = Loan,
                .payee = Shop, .quantity = 10, .price = 13, .total = money("130")});
    // A void keeps its amount of 30 in the file, but the list shows *Void* in place of it and the
    // total leaves it out.
    add("void", {.type = qdfTTDecrease, .account = Savings, .recordType = qdfTRTVoid, .date = QDate(2026, 3, 6),
                 .payee = Shop, .category = Food, .class1Item = Red, .total = money("30")});
    // A split is stored as one parent of 120 and two lines of 70 and 50. Shop sees the parent as
    // one row of -120.00, Food only the line of 70, and Red only the line of 50; the other line
    // names Dark, a sub-item of Red, and does not count for Red itself.
    add("split", {.type = qdfTTDecrease, .account = Savings, .date = QDate(2026, 3, 7), .number = "A", .payee = Shop,
                  .category = kSplitCategory, .total = money("120")});
    add("line1", {.type = qdfTTDecrease, .account = Savings, .recordType = qdfTRTSplit, .date = QDate(2026, 3, 7),
                  .number = "A", .payee = Shop, .category = Food, .class1SubItem = Dark, .total = money("70")});
    add("line2", {.type = qdfTTDecrease, .account = Savings, .recordType = qdfTRTSplit, .date = QDate(2026, 3, 7),
                  .number = "A", .payee = Shop, .category = Salary, .class1Item = Red, .total = money("50")});
    // Another payee and a category other than Food, with no item: it must not show in the lists of
    // Shop, Food or Red. It is also the first row of the list of Other in
    // cellsCutToTheirColumns().
    add("elsewhere", {.type = qdfTTDecrease, .account = Savings, .date = QDate(2026, 3, 8), .payee = Other,
                      .category = Salary, .total = money("5")});
    // Ties each line to its parent. This needs the record numbers of all three, so it can run only
    // after they have been added.
    for (const char *line : {"line1", "line2"})
        exec(QStringLiteral("INSERT INTO SplitTransactionInfo (TransactionRecordNumber, SplitTransactionRecordNumber) "
                            "VALUES (?, ?)"),
             {Variant::fromLong(m_rows["split"]), Variant::fromLong(m_rows[QString::fromLatin1(line)])});
}

// Fixes the two measures that would differ from one machine to another, then builds the file,
// keeps it in the temporary folder and closes it, so that init() starts with no file open.
void tst_DetailsPanes::initTestCase()
{
    // At 15 twips to the pixel, positions that are multiples of 15 fall on whole pixels, and the
    // layout numbers below do not depend on the screen.
    Twips::setPerPixelForTests(15, 15);
    // Each character counts as 105 twips whatever the font, so widths can be worked out by hand:
    // 16 characters take 1680. cellsCutToTheirColumns() swaps this measurer for a while and has to
    // put an equal one back, since it is set only here.
    TextMeasurer::setForTests([](const QString &text, const QFont &) { return 105.0 * text.size(); });
    build();
    keepAsAndOpenCopy(m_folder.filePath(QStringLiteral("Details.cwl")));
    close();
}

// Gives each test a copy of the file, an active window with a control outside the pane, an empty
// record of chart draws and a new message box script. cleanup() takes the same things down.
void tst_DetailsPanes::init()
{
    InitGlobalVariables();
    openCopy(m_folder.filePath(QStringLiteral("Details.cwl")));
    // Set after the globals are initialised and the file is open, so that neither step can leave
    // another format behind. The expected dates, such as 3/1/2026, are written in it.
    strDateFormat = QStringLiteral("M/d/yyyy");
    m_window = std::make_unique<QWidget>();
    m_window->resize(1000, 600);
    m_outside = std::make_unique<QLineEdit>(m_window.get());
    m_outside->setGeometry(0, 0, 100, 24);
    m_window->show();
    m_window->activateWindow();
    // QApplication::focusWidget() is null while no window of the program is active, so the focus
    // checks would fail without this wait.
    QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
    m_draws.clear();
    // Takes the place of the real drawing and only notes what was asked for. The chart area is
    // kept as present or not, because the pointer may be gone by the time a test looks. The
    // function holds a pointer to this object, which is one more reason for cleanup() to remove
    // it.
    SetDetailChartDrawer([this](qint32 n, ChartControl *area, const Variant &p1, const Variant &p2) {
        m_draws.append({n, area != nullptr, p1, p2});
    });
    // Records the message boxes a test brings up, so that their number and last text can be
    // checked.
    m_boxes = std::make_unique<MessageBoxScript>();
}

// Runs after a failed test too, where QCOMPARE has returned from the middle. So it cannot rely on
// a test having put anything back.
void tst_DetailsPanes::cleanup()
{
    // The failure hooks are static and outlive the test. One left armed would make a read or write
    // fail in the next test, perhaps while its file is being opened. Zero disarms them.
    db::TestHooks::failWriteAt(0);
    db::TestHooks::failReadAt(0);
    SetDetailChartDrawer({});
    // The pane first, then the children, then the window. Were the window deleted first, it would
    // delete m_box and m_outside with it, and their own pointers would delete them again.
    m_pane.reset();
    m_box.reset();
    m_outside.reset();
    m_window.reset();
    m_boxes.reset();
    close();
}

// Reads the grid from row 0, because the column captions are in a separate header control and the
// first grid row already is a transaction.
QList<ShownRow> tst_DetailsPanes::shown(const DetailsPane &pane) const
{
    QList<ShownRow> rows;
    Grid *grid = pane.transactionGrid();
    for (int r = 0; r < grid->Rows(); ++r)
        rows.append({grid->TextMatrix(r, 0), grid->TextMatrix(r, 1), grid->TextMatrix(r, 2), grid->TextMatrix(r, 3)});
    return rows;
}

// First field of the first row as text. No row at all and a Null field both give "<null>", while
// an empty text gives an empty string; tests rely on that to tell a field never written from one
// that was emptied.
QString tst_DetailsPanes::sql(const QString &query, const db::Params &params)
{
    auto rs = gdbQdf->OpenRecordset(query, params);
    return rs->AtEOF() || rs->Fields(0).isNull() ? QStringLiteral("<null>") : rs->Fields(0).toString();
}

// ---- The list ----

void tst_DetailsPanes::signsVoidsSplitsAndTotal_data()
{
    QTest::addColumn<int>("window");
    QTest::addColumn<QList<ShownRow>>("rows");
    QTest::addColumn<QString>("total");
    // Payee pane: the liability and creditor's-rights accounts (and the buy paid from the loan)
    // count the other way; a split is one row under the split category.
    QTest::newRow("payee") << int(wtPayeeDetails)
                           << QList<ShownRow>{{"", "3/1/2026", "Food: Fruit", "-1.00"},
                                              {"10", "3/1/2026", "Salary", "100.00"},
                                              {"9", "3/1/2026", "Food", "-50.00"},
                                              {"", "3/2/2026", "Food", "-80.00"},
                                              {"", "3/3/2026", "Food", "500.00"},
                                              {"", "3/4/2026", "Food", "-70.00"},
                                              {"", "3/5/2026", "", "130.00"},
                                              {"", "3/6/2026", "Food", "*Void*"},
                                              {"A", "3/7/2026", "Split", "-120.00"}}
                           << "409.00";
    // The loan and the creditor's rights keep their plain signs here: -500.00 and 70.00, where the
    // payee pane shows 500.00 and -70.00. The split appears with its Food line only. Without the
    // void the rows add up to -1 - 50 - 80 - 500 + 70 - 70 = -631.
    QTest::newRow("category Food") << int(wtCategoryDetails)
                                   << QList<ShownRow>{{"", "3/1/2026", "Shop", "-1.00"},
                                                      {"9", "3/1/2026", "Shop", "-50.00"},
                                                      {"", "3/2/2026", "Shop", "-80.00"},
                                                      {"", "3/3/2026", "Shop", "-500.00"},
                                                      {"", "3/4/2026", "Shop", "70.00"},
                                                      {"", "3/6/2026", "Shop", "*Void*"},
                                                      {"A", "3/7/2026", "Shop", "-70.00"}}
                                   << "-631.00";
    // 50 from the first slot, 80 from the second and 50 from the split's second line make -180.
    // The line of 70 is missing because it names the sub-item Dark, not Red itself.
    QTest::newRow("item Red, both slots") << int(wtClassificationDetails)
                                          << QList<ShownRow>{{"9", "3/1/2026", "Shop", "-50.00"},
                                                             {"", "3/2/2026", "Shop", "-80.00"},
                                                             {"", "3/6/2026", "Shop", "*Void*"},
                                                             {"A", "3/7/2026", "Shop", "-50.00"}}
                                          << "-180.00";
}

// Shows each kind of pane for the record its data row is about and compares the list, the total,
// the selected row and the absence of messages.
void tst_DetailsPanes::signsVoidsSplitsAndTotal()
{
    QFETCH(int, window);
    QFETCH(QList<ShownRow>, rows);
    QFETCH(QString, total);
    DetailsPane *pane = nullptr;
    if (window == wtPayeeDetails) {
        pane = &make<PayeeDetailsPane>(window);
        pane->show({Variant::fromLong(Shop)});
    } else if (window == wtCategoryDetails) {
        pane = &make<CategoryDetailsPane>(window);
        // The parameters run from the wider to the narrower level, with Null for a level not asked
        // for: category and sub-category here, classification, item and sub-item in the pane
        // below.
        pane->show({Variant::fromLong(Food), Variant::null()});
    } else {
        pane = &make<ClassificationDetailsPane>(window);
        pane->show({Variant::null(), Variant::fromLong(Red), Variant::null()});
    }
    QCOMPARE(shown(*pane), rows);
    // The payee pane has five more labels ahead of its title than the other two, so its total is
    // label 15 where theirs is label 10.
    QCOMPARE(pane->lbl(window == wtPayeeDetails ? 15 : 10)->text(), total);
    // A filled list starts with its first row selected.
    QCOMPARE(pane->transactionGrid()->Row(), 0);
    QCOMPARE(m_boxes->asked().size(), 0);
}

// Stored amounts below a cent: every row shows its amount in cents, and the total is the sum of
// what the rows show, not of what is stored (which differs in the last digit in each case).
void tst_DetailsPanes::totalIsTheSumOfTheShownAmounts_data()
{
    QTest::addColumn<int>("window");
    QTest::addColumn<QStringList>("stored");   // a negative amount is a withdrawal from Reserve
    QTest::addColumn<QStringList>("amounts");
    QTest::addColumn<QString>("total");
    // Both amounts lie exactly on half a cent and round to the even cent: -50.00 and -80.00,
    // together -130.00. Adding the stored values first would give -130.01.
    QTest::newRow("payee, halves to even") << int(wtPayeeDetails) << QStringList{"-50.005", "-80.005"}
                                           << QStringList{"-50.00", "-80.00"} << "-130.00";
    // 10.015 goes up to 10.02, because 1 is odd, while -50.005 goes to -50.00. The shown rows make
    // -2.00 + 0.00 - 50.00 + 10.02 = -41.98; the stored values make -41.99.
    QTest::newRow("category, under and over half")
        << int(wtCategoryDetails) << QStringList{"-2.0049", "0.0049", "-50.005", "10.015"}
        << QStringList{"-2.00", "0.00", "-50.00", "10.02"} << "-41.98";
    // Three times -0.0049 is -0.0147, which would round to -0.01 although each row shows 0.00. The
    // rows also show that an amount rounded to nothing carries no minus sign.
    QTest::newRow("item, fractions that add up to a cent")
        << int(wtClassificationDetails) << QStringList{"-0.0049", "-0.0049", "-0.0049"}
        << QStringList{"0.00", "0.00", "0.00"} << "0.00";
}

// Adds the stored amounts under a payee and a category of their own and then checks the total
// twice: against the expected text and against a sum made from the shown rows.
void tst_DetailsPanes::totalIsTheSumOfTheShownAmounts()
{
    QFETCH(int, window);
    QFETCH(QStringList, stored);
    QFETCH(QStringList, amounts);
    QFETCH(QString, total);
    // Numbers build() does not use, so the lists hold only the rows added here. Blue serves the
    // same purpose for the item: no transaction of the fixture names it.
    constexpr qint32 kPenny = 3, kOddCents = 1003;
    addPayee(kPenny, QStringLiteral("Penny"));
    addCategory(kOddCents, qdfCTExpense, QStringLiteral("Odd cents"));
    for (const QString &amount : stored) {
        const Currency value = Currency::parse(amount);
        // Amounts are stored without a sign; the transaction type carries the direction. The dates
        // are equal and the numbers empty, so the list falls back on the record numbers, and the
        // expected order relies on those rising as the rows are added.
        addTransaction({.type = value < Currency() ? qdfTTDecrease : qdfTTIncrease, .account = Savings,
                        .date = QDate(2026, 4, 1), .payee = kPenny, .category = kOddCents, .class1Item = Blue,
                        .total = value < Currency() ? -value : value});
    }
    DetailsPane *pane = nullptr;
    if (window == wtPayeeDetails) {
        pane = &make<PayeeDetailsPane>(window);
        pane->show({Variant::fromLong(kPenny)});
    } else if (window == wtCategoryDetails) {
        pane = &make<CategoryDetailsPane>(window);
        pane->show({Variant::fromLong(kOddCents), Variant::null()});
    } else {
        pane = &make<ClassificationDetailsPane>(window);
        pane->show({Variant::null(), Variant::fromLong(Blue), Variant::null()});
    }
    QStringList shownAmounts;
    Currency sum;
    for (const ShownRow &row : shown(*pane)) {
        shownAmounts << row.amount;
        // The grouping commas come out before the text is read back as an amount.
        sum += Currency::parse(QString(row.amount).remove(QLatin1Char(',')));
    }
    QCOMPARE(shownAmounts, amounts);
    const QString label = pane->lbl(window == wtPayeeDetails ? 15 : 10)->text();
    QCOMPARE(label, total);
    QCOMPARE(label, sum.format(2, true));
}

void tst_DetailsPanes::updateEqualsRefill_data()
{
    QTest::addColumn<int>("window");
    QTest::addColumn<QString>("row");
    QTest::addColumn<QString>("change");
    QTest::addColumn<bool>("stays");
    // Payee 2 is Other, so the row has to leave the list of Shop.
    QTest::newRow("payee changed") << int(wtPayeeDetails) << "spend"
                                   << "UPDATE TransactionRecord SET PayeeNumber = 2 WHERE TransactionRecordNumber = ?"
                                   << false;
    QTest::newRow("void toggled") << int(wtPayeeDetails) << "spend"
                                  << "UPDATE TransactionRecord SET TransactionRecordType = 1 WHERE "
                                     "TransactionRecordNumber = ?"
                                  << true;
    QTest::newRow("flag set") << int(wtCategoryDetails) << "charge"
                              << "UPDATE TransactionRecord SET TransactionFlagType = 1 WHERE TransactionRecordNumber = ?"
                              << true;
    // Account 3 is the loan. In the payee pane a withdrawal there counts the other way, so the 80
    // turns from -80.00 to 80.00 and the total has to move by 160, from 409.00 to 569.00. An
    // update that only added the new amount would be caught.
    QTest::newRow("moved to a liability") << int(wtPayeeDetails) << "charge"
                                          << "UPDATE TransactionRecord SET AccountNumber = 3 WHERE "
                                             "TransactionRecordNumber = ?"
                                          << true;
    // The transaction's own category becomes the split mark, and the test adds two lines of which
    // only one names Food. The row stays, but now stands for a line instead of the whole
    // transaction.
    QTest::newRow("whole to partly matching split")
        << int(wtCategoryDetails) << "spend"
        << "UPDATE TransactionRecord SET CategoryNumber = -32760 WHERE TransactionRecordNumber = ?" << true;
    // 12 is Blue. Red was named only in the second slot of this transaction, so nothing keeps it
    // in the list of Red.
    QTest::newRow("item changed") << int(wtClassificationDetails) << "charge"
                                  << "UPDATE TransactionRecord SET Classification2ItemNumber = 12 WHERE "
                                     "TransactionRecordNumber = ?"
                                  << false;
}

// Changes one transaction in the file, lets Update() patch its row, and notes texts, total, row
// data and selection. Then Fill() reads the whole list anew, and the two results must agree. The
// expected value is therefore the fill itself; only whether the row stays is given by hand.
void tst_DetailsPanes::updateEqualsRefill()
{
    QFETCH(int, window);
    QFETCH(QString, row);
    QFETCH(QString, change);
    QFETCH(bool, stays);
    auto showIt = [window](DetailsPane &pane) {
        if (window == wtPayeeDetails)
            pane.show({Variant::fromLong(Shop)});
        else if (window == wtCategoryDetails)
            pane.show({Variant::fromLong(Food), Variant::null()});
        else
            pane.show({Variant::null(), Variant::fromLong(Red), Variant::null()});
    };
    // The choice runs just one branch, so only one pane is made. The casts are there because the
    // three pane types have no common type the operator could find on its own.
    DetailsPane *pane = window == wtPayeeDetails      ? static_cast<DetailsPane *>(&make<PayeeDetailsPane>(window))
                        : window == wtCategoryDetails ? static_cast<DetailsPane *>(&make<CategoryDetailsPane>(window))
                                                      : &make<ClassificationDetailsPane>(window);
    showIt(*pane);
    const qint32 record = m_rows[row];
    Grid *grid = pane->transactionGrid();
    int at = -1;
    // For a transaction that is not split the row data is its record number, which is how the row
    // is found. A key missing from m_rows would give record 0 and normally end at the check below.
    for (int r = 0; r < grid->Rows(); ++r)
        if (grid->RowData(r) == record)
            at = r;
    QVERIFY(at >= 0);
    // Selects the row about to change, so that the end of the test can tell whether the selection
    // followed it.
    SelectGridRow(sgrRowNumber, grid, blnRegisterGridEventsOn, true, at, 0, 0, 0);
    // The lines must be in the file, and tied to their parent, before Update() reads it. Their
    // amounts, 20 and 30, add up to the 50 of the transaction.
    if (row == "spend" && window == wtCategoryDetails) {
        // The whole transaction becomes a split whose one line names Food and the other Salary.
        const qint32 a = addTransaction({.type = qdfTTDecrease, .account = Savings, .recordType = qdfTRTSplit,
                                         .date = QDate(2026, 3, 1), .number = "9", .payee = Shop, .category = Food,
                                         .total = money("20")});
        const qint32 b = addTransaction({.type = qdfTTDecrease, .account = Savings, .recordType = qdfTRTSplit,
                                         .date = QDate(2026, 3, 1), .number = "9", .payee = Shop,
                                         .category = Salary, .total = money("30")});
        for (qint32 line : {a, b})
            exec(QStringLiteral("INSERT INTO SplitTransactionInfo (TransactionRecordNumber, "
                                "SplitTransactionRecordNumber) VALUES (?, ?)"),
                 {Variant::fromLong(record), Variant::fromLong(line)});
    }
    exec(change, {Variant::fromLong(record)});
    pane->transactions().Update(qdfMTRTEdit, at);
    // Copies taken before Fill(), which writes the same grid and the same total label.
    const QList<ShownRow> updated = shown(*pane);
    const QString total = pane->transactions().members().total->text();
    std::vector<qint32> data;
    for (int r = 0; r < grid->Rows(); ++r)
        data.push_back(grid->RowData(r));
    // An empty grid has no selected row to ask for, so 0 stands for no selection.
    const qint32 selected = grid->Rows() ? grid->RowData(grid->Row()) : 0;

    pane->transactions().Fill();
    QCOMPARE(updated, shown(*pane));
    QCOMPARE(total, pane->transactions().members().total->text());
    // Runs only when the row lists were equal, since a failed QCOMPARE returns. So both lists have
    // the same number of rows and the index stays inside data.
    for (int r = 0; r < grid->Rows(); ++r)
        QCOMPARE(data[static_cast<size_t>(r)], grid->RowData(r));
    // Looks for the transaction by its parent number, not by the row data: once it is split, the
    // row carries the record of a line, and only the parent still points to the transaction.
    bool found = false;
    for (int r = 0; r < grid->Rows(); ++r)
        found = found || pane->transactions().row(grid->RowData(r))->parent == record;
    QCOMPARE(found, stays);
    // When the row has left the list, which row is selected next is not checked.
    if (stays)
        QCOMPARE(pane->transactions().row(selected)->parent, record);
}

// A list that cannot be read must not leave old figures on screen. The first half covers Fill(),
// which reports false, empties the grid, sets the total to 0.00 and brings up one message; the
// second half covers Update().
void tst_DetailsPanes::failedFillEmptiesListAndTotal()
{
    PayeeDetailsPane &pane = make<PayeeDetailsPane>(wtPayeeDetails);
    pane.show({Variant::fromLong(Shop)});
    QCOMPARE(pane.transactionGrid()->Rows(), 9);
    // The list's query fails: no half list and no total of the last payee.
    db::TestHooks::failReadAt(1);
    QVERIFY(!pane.transactions().Fill());
    QCOMPARE(pane.transactionGrid()->Rows(), 0);
    QCOMPARE(pane.lbl(15)->text(), QStringLiteral("0.00"));
    QCOMPARE(m_boxes->asked().size(), 1);
    // An update that fails fills the list again.
    db::TestHooks::failReadAt(0);
    pane.transactions().Fill();
    // Makes the next read fail, which is the one Update() needs for its row. The reads after it
    // work again, so the fill that takes over gets the nine rows and 409.00 back, and one more
    // message is counted.
    db::TestHooks::failReadAt(1);
    pane.transactions().Update(qdfMTRTEdit, 0);
    QCOMPARE(m_boxes->asked().size(), 2);
    QCOMPARE(pane.transactionGrid()->Rows(), 9);
    QCOMPARE(pane.lbl(15)->text(), QStringLiteral("409.00"));
}

// A text wider than its column is cut with "..." and two blanks kept free; the widths come from
// the measurer, also where its digits are not all equally wide (an amount cannot then be judged
// by its digits' places alone).
void tst_DetailsPanes::cellsCutToTheirColumns_data()
{
    QTest::addColumn<double>("zeroWidth");
    QTest::addColumn<QString>("total");
    QTest::addColumn<QList<ShownRow>>("rows");
    // The category column is as wide as "CategoryX", 9 characters. "Food: Fruit" has 11, so it
    // becomes "Food...", 7 characters and the two blanks. "-12,345,678.00" has 14 characters and
    // is cut to 11, again with two blanks kept.
    QTest::newRow("digits equally wide")
        << 105.0 << "12345678"
        << QList<ShownRow>{{"", "3/8/2026", "Salary", "-5.00"}, {"", "3/9/2026", "Food...", "-12,345,..."}};
    // The amount has no zero in it, so its characters take the full 105 twips each, 14 of them
    // 1470. Only 9 characters and the two blanks fit here, where the first case had room for 11
    // and the blanks.
    QTest::newRow("zero narrower than the other digits")
        << 30.0 << "99999999.99"
        << QList<ShownRow>{{"", "3/8/2026", "Salary", "-5.00"}, {"", "3/9/2026", "Food...", "-99,99..."}};
}

// Runs with its own measurer, on the narrowest pane, where both the category and the amount are
// too long for their columns.
void tst_DetailsPanes::cellsCutToTheirColumns()
{
    QFETCH(double, zeroWidth);
    QFETCH(QString, total);
    QFETCH(QList<ShownRow>, rows);
    // Makes a measurer that gives "0" a width of its own and 105 twips to any other character,
    // blanks included. With 105 for the zero it equals the one set in initTestCase().
    const auto measure = [](double zero) {
        return [zero](const QString &text, const QFont &) {
            double width = 0;
            for (const QChar c : text)
                width += c == QLatin1Char('0') ? zero : 105.0;
            return width;
        };
    };
    TextMeasurer::setForTests(measure(zeroWidth));
    // Puts the usual measurer back on leaving, also when a check fails and returns early;
    // otherwise later tests would work with narrow zeros.
    const auto restore = qScopeGuard([&] { TextMeasurer::setForTests(measure(105.0)); });
    addTransaction({.type = qdfTTDecrease, .account = Savings, .date = QDate(2026, 3, 9), .payee = Other,
                    .category = Food, .subCategory = Fruit, .total = Currency::parse(total)});
    PayeeDetailsPane &pane = make<PayeeDetailsPane>(wtPayeeDetails);
    // The least box: the category column is down to its least width, that of "CategoryX".
    const PaneLayoutBlock *block = pane.layoutBlock();
    // This is the minimum size of the pane. It has to be placed before show(), since the texts are
    // cut to the widths the columns have when the list is filled.
    block->place(PaneWorkingSize(7605, 5700, block->minimumSize()));
    pane.show({Variant::fromLong(Other)});
    QCOMPARE(shown(pane), rows);
    // An update writes its row as the fill does.
    pane.transactions().Update(qdfMTRTEdit, 1);
    QCOMPARE(shown(pane), rows);
}

// Tests the comparison alone, without a pane. In the first four checks the left row has the higher
// record number, so a comparison that ignored the transaction number would give the wrong sign.
void tst_DetailsPanes::sortsByDateNumberAsTextAndRecord()
{
    const auto row = [](const char *number, int record) {
        DetailTransactionRow r;
        r.date = QDate(2026, 3, 1);
        r.number = QString::fromLatin1(number);
        r.record = record;
        return r;
    };
    QCOMPARE(CompareDetailTransactionRows(row("", 9), row("10", 1)), -1);
    // As numbers 9 would come first; as text "10" does, since "1" sorts before "9". The checks
    // after it put digits before letters and a capital before its small letter.
    QCOMPARE(CompareDetailTransactionRows(row("10", 9), row("9", 1)), -1);
    QCOMPARE(CompareDetailTransactionRows(row("9", 9), row("A", 1)), -1);
    QCOMPARE(CompareDetailTransactionRows(row("A", 9), row("a", 1)), -1);
    QCOMPARE(CompareDetailTransactionRows(row("7", 2), row("7", 3)), -1);
    QCOMPARE(CompareDetailTransactionRows(row("7", 3), row("7", 3)), 0);
    DetailTransactionRow later = row("", 1);
    later.date = QDate(2026, 3, 2);
    // The date comes before anything else: the later row loses although its number is empty and
    // its record lower.
    QCOMPARE(CompareDetailTransactionRows(later, row("9", 9)), 1);
}

// The three sub-items of Red are stored as Dark, Zoo and apple. Sorted by character code, "apple"
// would come last because of its small letter; here it has to come first.
void tst_DetailsPanes::subListSortsByNameWhateverTheCase()
{
    ClassificationDetailsPane &pane = make<ClassificationDetailsPane>(wtClassificationDetails);
    pane.show({Variant::null(), Variant::fromLong(Red), Variant::null()});
    Grid *list = pane.subListGrid();
    QCOMPARE(list->Rows(), 3);
    QCOMPARE(list->TextMatrix(0, 0), QStringLiteral("apple"));
    QCOMPARE(list->TextMatrix(1, 0), QStringLiteral("Dark"));
    QCOMPARE(list->TextMatrix(2, 0), QStringLiteral("Zoo"));
    // A rename that sorts elsewhere moves the row and keeps it selected.
    exec(QStringLiteral("UPDATE ClassificationSubItem SET ClassificationSubItemName = 'zulu' WHERE "
                        "ClassificationSubItemNumber = ?"),
         {Variant::fromLong(Apple)});
    // Row 0 is still the renamed sub-item. "zulu" sorts after "Zoo", so the row moves from 0 to 2,
    // and the selection is checked by its number because its position has changed.
    pane.subList()->Update(qdfMTRTEdit, 0);
    QCOMPARE(list->TextMatrix(2, 0), QStringLiteral("zulu"));
    QCOMPARE(list->RowData(list->Row()), Apple);
    // The record is still in the file here; told of a deletion, the list just takes the row out.
    pane.subList()->Update(qdfMTRTDel, 0);
    QCOMPARE(list->Rows(), 2);
}

// ---- Saves on leaving ----

void tst_DetailsPanes::boxSavedOnLeavingInsideThePane()
{
    PayeeDetailsPane &pane = make<PayeeDetailsPane>(wtPayeeDetails);
    pane.show({Variant::fromLong(Shop)});
    auto *city = pane.txt(1);
    city->setFocus();
    QTest::keyClicks(city, QStringLiteral("  Lyon "));
    // To a control outside the pane: not yet.
    m_outside->setFocus();
    QCOMPARE(sql(QStringLiteral("SELECT City FROM Payee WHERE PayeeNumber = 1")), QStringLiteral("<null>"));
    QVERIFY(ChangedFlag::of(city)->isSet());
    // Back and on to another box of the pane: written, trimmed.
    city->setFocus();
    pane.textBox(2)->setFocus();
    QCOMPARE(sql(QStringLiteral("SELECT City FROM Payee WHERE PayeeNumber = 1")), QStringLiteral("Lyon"));
    QCOMPARE(city->text(), QStringLiteral("Lyon"));
    QVERIFY(!ChangedFlag::of(city)->isSet());
}

// A filled or saved box has its whole text selected, but shows it only while it has the focus.
void tst_DetailsPanes::onlyTheFocusedBoxShowsItsSelection()
{
    // The address has two lines, so that the selection is checked across a line break as well.
    exec(QStringLiteral("UPDATE Payee SET City = 'Lyon', Address = ? WHERE PayeeNumber = 1"),
         {Variant(QStringLiteral("1 Road\nBuilding B"))});
    PayeeDetailsPane &pane = make<PayeeDetailsPane>(wtPayeeDetails);
    pane.show({Variant::fromLong(Shop)});
    auto *state = qobject_cast<QLineEdit *>(pane.textBox(0));
    auto *city = qobject_cast<QLineEdit *>(pane.textBox(1));
    auto *address = qobject_cast<QPlainTextEdit *>(pane.textBox(2));
    state->setFocus();
    QVERIFY(!city->hasSelectedText());
    QVERIFY(!address->textCursor().hasSelection());

    city->setFocus();
    QCOMPARE(city->selectedText(), QStringLiteral("Lyon"));
    address->setFocus();
    QVERIFY(!city->hasSelectedText());
    // QTextCursor gives the break between two lines as U+2029, not as a newline, hence the odd
    // character in the expected text.
    QCOMPARE(address->textCursor().selectedText(), QStringLiteral("1 Road\u2029Building B"));

    // Typed over and left for another box: saved, and its text selected out of sight.
    QTest::keyClicks(address, QStringLiteral("2 Lane"));
    city->setFocus();
    QCOMPARE(sql(QStringLiteral("SELECT Address FROM Payee WHERE PayeeNumber = 1")), QStringLiteral("2 Lane"));
    QVERIFY(!address->textCursor().hasSelection());
    address->setFocus();
    QCOMPARE(address->textCursor().selectedText(), QStringLiteral("2 Lane"));
}

// The payee's details from the top down as an address is written, street first, under plain
// captions; Tab goes down them in that order, and each box shows and keeps its own field.
void tst_DetailsPanes::payeeBoxesStandAsAnAddressIsWritten()
{
    // Only the fields set here have a text; the remaining boxes must come out empty, which would
    // show a field read into the wrong box.
    exec(QStringLiteral("UPDATE Payee SET Address = '1 Road', City = 'Lyon', Province = 'Rhone', PC = '69001', "
                        "AccountNames = 'J. Smith' WHERE PayeeNumber = 1"),
         {});
    PayeeDetailsPane &pane = make<PayeeDetailsPane>(wtPayeeDetails);
    pane.show({Variant::fromLong(Shop)});
    // The panes mix one-line and many-line boxes under one accessor, so the text is fetched
    // according to the real type.
    const auto text = [](QWidget *box) {
        if (auto *line = qobject_cast<QLineEdit *>(box))
            return line->text();
        return static_cast<QPlainTextEdit *>(box)->toPlainText();
    };
    // Pairs each box's top edge with its index. Sorting compares the top first, so the list then
    // gives the boxes from the top down whatever their indexes are; the captions and the Tab order
    // are checked against that.
    QList<std::pair<double, int>> tops;
    for (int i = 0; i < 9; ++i)
        tops << std::pair{TwipsGeometry::of(pane.textBox(i))->Top(), i};
    std::sort(tops.begin(), tops.end());
    QStringList captions, shownTexts;
    for (const auto &[top, i] : tops) {
        // The caption of box i is label i + 2; the first two labels are the panel and the payee's
        // name.
        captions << pane.lbl(i + 2)->text();
        shownTexts << text(pane.textBox(i));
        // Each caption stands beside its own box.
        const TwipsRect caption = TwipsGeometry::of(pane.lbl(i + 2))->rect();
        const double boxHeight = TwipsGeometry::of(pane.textBox(i))->Height();
        QVERIFY(caption.top >= top && caption.top + caption.height <= top + boxHeight);
    }
    QCOMPARE(captions, (QStringList{"Address:", "City:", "State/Province:", "ZIP/Postal code:", "Phone number:",
                                    "Bank name:", "Account holder:", "Account number:", "Memo:"}));
    QCOMPARE(shownTexts, (QStringList{"1 Road", "Lyon", "Rhone", "69001", "", "", "J. Smith", "", ""}));

    QWidget *top = pane.textBox(tops.first().second);
    top->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), top);
    // Eight steps lead through the nine boxes. The first already matters: the address is a
    // QPlainTextEdit, which by default takes Tab as text, so this fails unless the pane lets the
    // key move the focus on.
    for (int step = 1; step < 9; ++step) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), pane.textBox(tops.at(step).second));
    }
    // Typed into the box under "State/Province:", the province is what changes.
    QWidget *province = pane.textBox(tops.at(2).second);
    province->setFocus();
    QTest::keyClicks(province, QStringLiteral("Ain"));
    pane.textBox(tops.at(3).second)->setFocus();
    // Joining the four fields shows at once that only the province has changed. A single Null
    // among them would make the whole result Null, which is why the four were filled above.
    QCOMPARE(sql(QStringLiteral("SELECT Address || '|' || City || '|' || Province || '|' || PC FROM Payee "
                                "WHERE PayeeNumber = 1")),
             QStringLiteral("1 Road|Lyon|Ain|69001"));
}

void tst_DetailsPanes::leaveCheckWritesDirtyBoxesOnly_data()
{
    QTest::addColumn<QString>("focus");   // where the focus is when the pane is left
    QTest::addColumn<bool>("dirty");
    // Three places for the focus, each with and without typed text. The last two matter because no
    // focus change inside the pane has saved the box by then.
    for (const char *focus : {"box", "outside", "none"}) {
        QTest::addRow("%s, dirty", focus) << QString::fromLatin1(focus) << true;
        QTest::addRow("%s, clean", focus) << QString::fromLatin1(focus) << false;
    }
}

// Leaving the pane must save what was typed wherever the focus is, write nothing when nothing was
// typed, and leave the focus alone when it was already outside.
void tst_DetailsPanes::leaveCheckWritesDirtyBoxesOnly()
{
    QFETCH(QString, focus);
    QFETCH(bool, dirty);
    // The city is filled but never touched, so it shows whether the check rewrites boxes that did
    // not change.
    exec(QStringLiteral("UPDATE Payee SET City = 'Paris' WHERE PayeeNumber = 1"), {});
    PayeeDetailsPane &pane = make<PayeeDetailsPane>(wtPayeeDetails);
    pane.show({Variant::fromLong(Shop)});
    auto *address = static_cast<QPlainTextEdit *>(pane.textBox(2));
    address->setFocus();
    if (dirty)
        QTest::keyClicks(address, QStringLiteral("1 Road "));
    if (focus == "outside")
        m_outside->setFocus();
    else if (focus == "none")
        QApplication::focusWidget()->clearFocus();
    // Arming the hook also starts the count of writes. Failure is set for the thousandth write,
    // far beyond what this check does, so the writes are counted and none fails.
    const int writes = [] {
        db::TestHooks::failWriteAt(1000);
        return 0;
    }();
    Q_UNUSED(writes);
    QVERIFY(pane.leaveCheck());
    // Read before the hook is set to 0 on the next line, since the count belongs to the arming
    // above.
    const int written = db::TestHooks::writesSinceArmed();
    db::TestHooks::failWriteAt(0);
    QCOMPARE(sql(QStringLiteral("SELECT Address FROM Payee WHERE PayeeNumber = 1")),
             dirty ? QStringLiteral("1 Road") : QStringLiteral("<null>"));
    QCOMPARE(sql(QStringLiteral("SELECT City FROM Payee WHERE PayeeNumber = 1")), QStringLiteral("Paris"));
    // With typed text only the stored result is checked, not how many writes it took.
    if (!dirty)
        QCOMPARE(written, 0);
    QVERIFY(!ChangedFlag::of(address)->isSet());
    if (focus == "outside")
        QCOMPARE(QApplication::focusWidget(), m_outside.get());
}

// Coming back to a category whose remembered control is hidden (the sub-list of a category shown
// before this sub-category), the focus goes to its transactions; with nothing remembered, to the
// first button.
void tst_DetailsPanes::categoryPaneFocusFallsBackToItsTransactions()
{
    CategoryDetailsPane &pane = make<CategoryDetailsPane>(wtCategoryDetails);
    pane.show({Variant::null(), Variant::fromLong(Fruit)});
    // Nothing has been remembered for this pane yet, so the focus goes to the pane's default
    // control.
    FocusMemory memory;
    memory.setPane(wtCategoryDetails, &pane);
    memory.RestoreWindowFocus(wtCategoryDetails);
    QCOMPARE(QApplication::focusWidget(), pane.defaultFocusControl());

    // Stands for a remembered control that can no longer take the focus. It is a local child of
    // the pane's box and is destroyed at the end of the test, before the box, so it is not deleted
    // twice.
    QPushButton gone(pane.box());
    memory.setLastFocusControl(wtCategoryDetails, &gone);
    gone.hide();
    memory.RestoreWindowFocus(wtCategoryDetails);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(pane.msg(2)));
}

// A failed save must lose nothing: the text and its flag stay, the leave is refused, one message
// appears, and the focus comes back to the box. Once writing works, the same check saves the same
// text without further typing.
void tst_DetailsPanes::failedWriteKeepsTextAndRefusesLeave()
{
    CategoryDetailsPane &pane = make<CategoryDetailsPane>(wtCategoryDetails);
    pane.show({Variant::null(), Variant::fromLong(Fruit)});
    auto *memo = static_cast<QPlainTextEdit *>(pane.textBox(0));
    memo->setFocus();
    QTest::keyClicks(memo, QStringLiteral("ripe"));
    // The focus is moved out first, so that finding it on the memo afterwards proves the check
    // brought it back.
    m_outside->setFocus();
    db::TestHooks::failWriteAt(1);
    QVERIFY(!pane.leaveCheck());
    QCOMPARE(m_boxes->asked().size(), 1);
    QCOMPARE(memo->toPlainText(), QStringLiteral("ripe"));
    QVERIFY(ChangedFlag::of(memo)->isSet());
    QCOMPARE(QApplication::focusWidget(), memo);
    QCOMPARE(sql(QStringLiteral("SELECT Comment FROM SubCategory WHERE SubCategoryNumber = ?"),
                 {Variant::fromLong(Fruit)}),
             QStringLiteral("<null>"));
    db::TestHooks::failWriteAt(0);
    QVERIFY(pane.leaveCheck());
    QCOMPARE(sql(QStringLiteral("SELECT Comment FROM SubCategory WHERE SubCategoryNumber = ?"),
                 {Variant::fromLong(Fruit)}),
             QStringLiteral("ripe"));
}

void tst_DetailsPanes::fieldSaveRules_data()
{
    // For a refused text, written is false, value is not used, and shown is the text as typed. For
    // a saved one, value is what went to the writer and shown is how the box reads afterwards.
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("written");
    QTest::addColumn<QString>("value");   // as written
    QTest::addColumn<QString>("shown");   // in the box afterwards
    QTest::addColumn<QLocale>("locale");
    const QLocale c = QLocale::c();
    const QLocale german(QLocale::German, QLocale::Germany);
    QTest::newRow("spaces trimmed") << int(DetailFieldKind::Text) << "  a b  " << true << "a b" << "a b" << c;
    // An emptied text field is saved as an empty text, whereas an emptied par value is saved as
    // Null, as the "par empty" row shows.
    QTest::newRow("emptied: empty text") << int(DetailFieldKind::Text) << "   " << true << "" << "" << c;
    QTest::newRow("par 0") << int(DetailFieldKind::ParValue) << "0" << false << "" << "0" << c;
    QTest::newRow("par -5") << int(DetailFieldKind::ParValue) << "-5" << false << "" << "-5" << c;
    QTest::newRow("par abc") << int(DetailFieldKind::ParValue) << "abc" << false << "" << "abc" << c;
    // The saved amount keeps four decimals, 1.2346, while the box shows two, 1.23. What is on
    // screen after a save is therefore less exact than what was stored.
    QTest::newRow("par 1.23456") << int(DetailFieldKind::ParValue) << "1.23456" << true << "1.2346" << "1.23" << c;
    QTest::newRow("par empty: Null") << int(DetailFieldKind::ParValue) << " " << true << "<null>" << "" << c;
    // Amounts as every amount box reads them, in the locale's marks; no exponents, no parentheses.
    QTest::newRow("par plain") << int(DetailFieldKind::ParValue) << "1000" << true << "1000" << "1,000.00" << c;
    QTest::newRow("par grouped") << int(DetailFieldKind::ParValue) << "1,234.5" << true << "1234.5" << "1,234.50"
                                 << c;
    QTest::newRow("par grouped, German marks") << int(DetailFieldKind::ParValue) << "1.234,5" << true << "1234.5"
                                               << "1.234,50" << german;
    // With German marks the point groups thousands, so "1.5" has a group of one digit. It is
    // refused instead of being read as 15 or as one and a half.
    QTest::newRow("par point under a comma mark") << int(DetailFieldKind::ParValue) << "1.5" << false << ""
                                                  << "1.5" << german;
    QTest::newRow("par 1e3") << int(DetailFieldKind::ParValue) << "1e3" << false << "" << "1e3" << c;
    QTest::newRow("par (5)") << int(DetailFieldKind::ParValue) << "(5)" << false << "" << "(5)" << c;
    QTest::newRow("maturity date") << int(DetailFieldKind::MaturityDate) << "3/9/2027" << true << "3/9/2027"
                                   << "3/9/2027" << c;
    QTest::newRow("maturity nonsense") << int(DetailFieldKind::MaturityDate) << "soon" << false << "" << "soon" << c;
}

// Calls the save routine directly, with a writer that only notes the value it gets, so no record
// is involved. Each row is either Saved with a cleared flag, or Refused with one message, the flag
// still set and the focus in the box.
void tst_DetailsPanes::fieldSaveRules()
{
    QFETCH(int, kind);
    QFETCH(QString, typed);
    QFETCH(bool, written);
    QFETCH(QString, value);
    QFETCH(QString, shown);
    QFETCH(QLocale, locale);
    // A QLocale made without arguments copies the default in force, so this must come before
    // setDefault(). The guard puts it back even after a failed check, because the default is
    // shared by the whole program.
    const QLocale before;
    QLocale::setDefault(locale);
    const auto restore = qScopeGuard([&before] { QLocale::setDefault(before); });
    // The investment pane's set-up boxes, saved by the one routine.
    QWidget box(m_window.get());
    DetailPane investment(&box, wtAccountItemDetails);
    box.show();
    QLineEdit *field = investment.txt(1);
    // Stays empty until the writer is called, which tells "not written" apart from "written as
    // Null".
    std::optional<Variant> got;
    DetailFieldBox entry{field, static_cast<DetailFieldKind>(kind), [&got](const Variant &v) { got = v; }};
    field->setFocus();
    // Starts the box off as an empty field that has been loaded; the setText() after it then
    // counts as the user's change. In the other order the fill would wipe out the typed text.
    FillDetailBox(field, Variant::null());
    field->setText(typed);
    const DetailSaveResult result = SaveDetailField(&box, entry, true);
    QCOMPARE(got.has_value(), written);
    if (written) {
        QCOMPARE(result, DetailSaveResult::Saved);
        // Turns the written value into text according to its kind, so that one column can hold all
        // expectations. The amount is taken with its stored decimals, not as the box shows it.
        const QString text = got->isNull()                        ? QStringLiteral("<null>")
                             : kind == int(DetailFieldKind::ParValue) ? got->toCurrency().toString()
                             : kind == int(DetailFieldKind::MaturityDate)
                                 ? got->toDate().toString(QStringLiteral("M/d/yyyy"))
                                 : got->toString();
        QCOMPARE(text, value);
        QVERIFY(!ChangedFlag::of(field)->isSet());
    } else {
        QCOMPARE(result, DetailSaveResult::Refused);
        QCOMPARE(m_boxes->asked().size(), 1);
        if (kind == int(DetailFieldKind::ParValue))
            QCOMPARE(m_boxes->lastText(), QStringLiteral("Please enter a valid par value greater than zero."));
        QVERIFY(ChangedFlag::of(field)->isSet());
        QCOMPARE(QApplication::focusWidget(), field);
    }
    QCOMPARE(field->text(), shown);
}

// ---- Chart ----

// A classification shows neither chart nor transactions, and none of their shadows; an item
// adds its sub-items; each after an item was shown.
void tst_DetailsPanes::classificationLevelShowsItsGroups_data()
{
    QTest::addColumn<int>("level");
    QTest::addColumn<int>("number");
    QTest::addColumn<bool>("chartAndList");
    QTest::addColumn<bool>("subItems");
    QTest::newRow("classification") << 1 << int(Kind) << false << false;
    // Blue has no sub-items, yet the sub-list is expected: what shows depends on the level, not on
    // whether there is something to list.
    QTest::newRow("item") << 2 << int(Blue) << true << true;
    QTest::newRow("sub-item") << 3 << int(Dark) << true << false;
}

void tst_DetailsPanes::classificationLevelShowsItsGroups()
{
    QFETCH(int, level);
    QFETCH(int, number);
    QFETCH(bool, chartAndList);
    QFETCH(bool, subItems);
    // Only the parameter of the wanted level gets a number and the other two stay Null. This is
    // how the pane is told which level to show.
    WindowParameters para{Variant::null(), Variant::null(), Variant::null()};
    (level == 1 ? para.para1 : level == 2 ? para.para2 : para.para3) = Variant::fromLong(number);
    ClassificationDetailsPane &pane = make<ClassificationDetailsPane>(wtClassificationDetails);
    // Red is shown first, so the controls of an item are visible and the second show() really has
    // to hide those the new level does not use.
    pane.show({Variant::null(), Variant::fromLong(Red), Variant::null()});
    pane.show(para);
    QWidget *box = m_box.get();
    // isVisibleTo() asks whether the control would show inside the box, so the answer does not
    // depend on the state of the window around it.
    QCOMPARE(pane.msc(0)->isVisibleTo(box), chartAndList);
    QCOMPARE(pane.transactionGrid()->isVisibleTo(box), chartAndList);
    for (const char *shadow : {"shp2", "shp3", "shp4", "shp5"}) {
        auto *shape = box->findChild<QWidget *>(QString::fromLatin1(shadow));
        // A shape that was not found would be a null pointer in the next line, so the name is
        // checked first.
        QVERIFY(shape);
        QVERIFY2(shape->isVisibleTo(box) == chartAndList, shadow);
    }
    QVERIFY(box->findChild<QWidget *>(QStringLiteral("shp0"))->isVisibleTo(box));
    QCOMPARE(pane.subListGrid()->isVisibleTo(box), subItems);
}

// Checks what the panes hand to the chart drawer: which chart definition, which record numbers,
// and how often; then the caption above the chart. The drawer set in init() records the calls.
void tst_DetailsPanes::chartSeamArgumentsAndCaption()
{
    const qint32 payeeDefinition = GetReservedChartReportSubTypeNumber(28);
    const qint32 categoryDefinition = GetReservedChartReportSubTypeNumber(29);
    const qint32 classDefinition = GetReservedChartReportSubTypeNumber(30);
    // Were a definition not found and its number 0, the comparisons below could match for the
    // wrong reason.
    QVERIFY(payeeDefinition && categoryDefinition && classDefinition);

    PayeeDetailsPane &payee = make<PayeeDetailsPane>(wtPayeeDetails);
    payee.show({Variant::fromLong(Shop)});
    QCOMPARE(m_draws.size(), 2);   // after the title and after the list
    QCOMPARE(std::get<0>(m_draws[0]), payeeDefinition);
    QVERIFY(std::get<1>(m_draws[0]));
    QCOMPARE(std::get<2>(m_draws[0]), Variant::fromLong(Shop));
    // A payee has only one number, so the second argument is missing altogether. The other panes
    // pass Null for the level not shown, and the two are not the same thing.
    QVERIFY(std::get<3>(m_draws[0]).isMissing());
    QCOMPARE(payee.lbl(12)->text(), QStringLiteral("Activity for Last 3 Months"));

    // p1 to p3 are what show() gets, want1 and want2 what the drawer must get. For a
    // classification pane they are shifted by one: item and sub-item stand second and third in the
    // parameters, but first and second for the chart.
    const struct {
        Variant p1, p2, p3;
        qint32 definition;
        Variant want1, want2;
    } cases[] = {
        {Variant::fromLong(Food), Variant::null(), {}, categoryDefinition, Variant::fromLong(Food), Variant::null()},
        {Variant::null(), Variant::fromLong(Fruit), {}, categoryDefinition, Variant::null(), Variant::fromLong(Fruit)},
        {Variant::null(), Variant::fromLong(Red), Variant::null(), classDefinition, Variant::fromLong(Red),
         Variant::null()},
        {Variant::null(), Variant::null(), Variant::fromLong(Dark), classDefinition, Variant::null(),
         Variant::fromLong(Dark)},
    };
    for (const auto &c : cases) {
        DetailsPane &pane = c.definition == categoryDefinition
                                ? static_cast<DetailsPane &>(make<CategoryDetailsPane>(wtCategoryDetails))
                                : make<ClassificationDetailsPane>(wtClassificationDetails);
        // Cleared after the pane is made and before it is shown, so exactly the two draws of this
        // show() are counted.
        m_draws.clear();
        pane.show({c.p1, c.p2, c.p3});
        QCOMPARE(m_draws.size(), 2);
        QCOMPARE(std::get<0>(m_draws[1]), c.definition);
        QCOMPARE(std::get<2>(m_draws[1]), c.want1);
        QCOMPARE(std::get<3>(m_draws[1]), c.want2);
    }

    // A classification: the caption is written, nothing is drawn; a changed range shows.
    ClassificationDetailsPane &cls = make<ClassificationDetailsPane>(wtClassificationDetails);
    // Changes title and range in the file, so the caption can only come out right if it is read
    // anew when the pane is shown.
    exec(QStringLiteral("UPDATE ChartReportSubType SET Title = 'Spending', DateRangeType = ? "
                        "WHERE ChartReportSubTypeNumber = ?"),
         {Variant::fromLong(qdfDRTCurrentMonth), Variant::fromLong(classDefinition)});
    m_draws.clear();
    // A text that must not survive: it proves that the caption is written at this level even
    // though no chart is drawn.
    cls.lbl(7)->setText(QStringLiteral("stale"));
    cls.show({Variant::fromLong(Kind), Variant::null(), Variant::null()});
    QCOMPARE(m_draws.size(), 0);
    QCOMPARE(cls.lbl(7)->text(), QStringLiteral("Spending for Current Month"));
    QCOMPARE(cls.transactionGrid()->Rows(), 0);
    QVERIFY(!cls.msc(0)->isVisibleTo(m_box.get()));
}

// ---- Layout ----

void tst_DetailsPanes::layoutNumbers_data()
{
    QTest::addColumn<QSizeF>("box");
    QTest::addColumn<double>("chartHeight");
    QTest::addColumn<double>("headerTop");
    QTest::addColumn<double>("totalBarTop");
    QTest::addColumn<double>("panelHeight");
    QTest::addColumn<double>("listHeight");
    // The chart capped at 1.2 times the right column's 2310: the list takes the 228 it leaves.
    QTest::newRow("7605 by 5700") << QSizeF(7605, 5700) << 2772.0 << 3567.0 << 5145.0 << 5340.0 << 1263.0;
    // A box below the minimum is laid out as if it had the minimum size, so the numbers equal
    // those of the row above.
    QTest::newRow("smaller: as at the minimum")
        << QSizeF(3000, 2000) << 2772.0 << 3567.0 << 5145.0 << 5340.0 << 1263.0;
    // 300 above the minimum: 180 to the list, 120 to the chart.
    QTest::newRow("20000 by 6000") << QSizeF(20000, 6000) << 3120.0 << 3915.0 << 5445.0 << 5640.0 << 1215.0;
    // 6300 above the minimum: the list gets the larger share.
    QTest::newRow("a common screen") << QSizeF(19200, 12000) << 5520.0 << 6315.0 << 11445.0 << 11640.0 << 4815.0;
    // Tall and narrow: the chart capped at 1.2 times the right column's width, the list below it
    // down to the bottom margin.
    QTest::newRow("tall, narrow") << QSizeF(9000, 20000) << 4446.0 << 5241.0 << 19445.0 << 19640.0 << 13889.0;
}

// Lays out the three kinds of pane in the same box and expects the same numbers from them. For
// 7605 by 5700 the column adds up as 435 + 2772 for the chart, 360 more to the header at 3567, 315
// for the header and 1263 for the list, which ends at the total bar, 5145.
void tst_DetailsPanes::layoutNumbers()
{
    QFETCH(QSizeF, box);
    QFETCH(double, chartHeight);
    QFETCH(double, headerTop);
    QFETCH(double, totalBarTop);
    QFETCH(double, panelHeight);
    QFETCH(double, listHeight);
    for (int window : {int(wtPayeeDetails), int(wtCategoryDetails), int(wtClassificationDetails)}) {
        DetailsPane &pane = window == wtPayeeDetails ? static_cast<DetailsPane &>(make<PayeeDetailsPane>(window))
                            : window == wtCategoryDetails
                                ? static_cast<DetailsPane &>(make<CategoryDetailsPane>(window))
                                : make<ClassificationDetailsPane>(window);
        const PaneLayoutBlock *block = pane.layoutBlock();
        QCOMPARE(block->minimumSize(), QSizeF(7605, 5700));
        // The checks below use this size, not the box: for the row of 3000 by 2000 the two differ,
        // and the distances hold only for the size really laid out.
        const PaneLayoutSize size = PaneWorkingSize(box.width(), box.height(), block->minimumSize());
        block->place(size);
        // The labels follow each other in the same order in each pane, counted from the title: two
        // on is the total bar, three on "Total:", four on the amount.
        const size_t title = window == wtPayeeDetails ? 11 : 6;
        QCOMPARE(TwipsGeometry::of(pane.lbl(title))->Top(), 120.0);
        // The right column is what is left after the panel's side and the margins: 7605 - 4815 -
        // 480 = 2310 at the minimum, the width the chart's cap is taken from.
        QCOMPARE(TwipsGeometry::of(pane.lbl(title))->Width(), size.W - 4815 - 480);
        QCOMPARE(TwipsGeometry::of(pane.msc(0))->Top(), 435.0);
        QCOMPARE(TwipsGeometry::of(pane.msc(0))->Height(), chartHeight);
        QCOMPARE(TwipsGeometry::of(pane.transactions().members().header)->Top(), headerTop);
        QCOMPARE(TwipsGeometry::of(pane.transactions().members().body)->Top(), headerTop + 315);
        QCOMPARE(TwipsGeometry::of(pane.transactions().members().body)->Height(), listHeight);
        QCOMPARE(TwipsGeometry::of(pane.lbl(title + 2))->Top(), totalBarTop);
        QCOMPARE(TwipsGeometry::of(pane.lbl(0))->Height(), panelHeight);
        // The total bar ends level with the panel, 240 above the pane's bottom: nothing empty under it.
        QCOMPARE(TwipsGeometry::of(pane.lbl(title + 2))->rect().bottom(), size.H - 240);
        // The minimum reads the list's height at the minimum, not the height just placed.
        QCOMPARE(block->minimumSize(), QSizeF(7605, 5700));
        // "Total:" 30 from the bar's left end, the amount 30 from its right end.
        TwipsGeometry *bar = TwipsGeometry::of(pane.lbl(title + 2));
        QCOMPARE(TwipsGeometry::of(pane.lbl(title + 3))->Left(), bar->Left() + 30);
        TwipsGeometry *amount = TwipsGeometry::of(pane.lbl(title + 4));
        QCOMPARE(amount->Left() + amount->Width(), bar->Left() + bar->Width() - 30);
        if (window == wtPayeeDetails) {
            // "ZIP/Postal code:" (16 characters of 105 twips and a pixel) is wider than the
            // button's 1395: the boxes start 80 after it and keep their right edge.
            QCOMPARE(TwipsGeometry::of(pane.lbl(5))->Width(), 1695.0);
            QCOMPARE(TwipsGeometry::of(pane.lbl(9))->Width(), 1695.0);
            // The captions start at 240, so 240 + 1695 + 80 = 2015. With the right edge kept at
            // 2015 + 2800 = 4815, a wider caption makes the boxes narrower and does not push them
            // into the right column.
            QCOMPARE(TwipsGeometry::of(pane.textBox(0))->Left(), 2015.0);
            QCOMPARE(TwipsGeometry::of(pane.textBox(8))->Width(), 2800.0);
            // The name beside the Rename... button lines up with the boxes under it.
            QCOMPARE(TwipsGeometry::of(pane.lbl(1))->Left(), 2015.0);
            QCOMPARE(TwipsGeometry::of(pane.lbl(1))->Width(), 2800.0);
        }
    }
}

void tst_DetailsPanes::subListRunsDownToTheMemo_data()
{
    QTest::addColumn<int>("window");
    // An invalid entry stands for Null, a number for the record to show.
    QTest::addColumn<QVariantList>("para");
    QTest::addColumn<bool>("subList");
    QTest::addColumn<double>("boxHeight");
    // The first height is the minimum and the second leaves plenty of room, so the sub-list is
    // checked both when tight and when stretched.
    for (const double height : {5700.0, 12000.0}) {
        const QString at = QStringLiteral(", %1 high").arg(height);
        QTest::newRow(qPrintable(QStringLiteral("category") + at))
            << int(wtCategoryDetails) << QVariantList{Food, QVariant()} << true << height;
        QTest::newRow(qPrintable(QStringLiteral("subcategory") + at))
            << int(wtCategoryDetails) << QVariantList{QVariant(), Fruit} << false << height;
        QTest::newRow(qPrintable(QStringLiteral("classification item") + at))
            << int(wtClassificationDetails) << QVariantList{QVariant(), Red, QVariant()} << true << height;
        QTest::newRow(qPrintable(QStringLiteral("classification") + at))
            << int(wtClassificationDetails) << QVariantList{Kind, QVariant(), QVariant()} << false << height;
    }
}

// Whether the sub-list shows decides where the memo goes, so the positions depend on both the
// layout and the record. They are checked when the record changes after a layout and when the
// layout changes after the record.
void tst_DetailsPanes::subListRunsDownToTheMemo()
{
    QFETCH(int, window);
    QFETCH(QVariantList, para);
    QFETCH(bool, subList);
    QFETCH(double, boxHeight);
    DetailsPane &pane = window == wtCategoryDetails ? static_cast<DetailsPane &>(make<CategoryDetailsPane>(window))
                                                    : make<ClassificationDetailsPane>(window);
    WindowParameters shown;
    // Lets the loop fill the parameters by position. A category passes two, and its third stays as
    // it was made.
    Variant *const params[] = {&shown.para1, &shown.para2, &shown.para3};
    for (int i = 0; i < para.size(); ++i)
        *params[i] = para.at(i).isValid() ? Variant::fromLong(para.at(i).toInt()) : Variant::null();
    const PaneLayoutBlock *block = pane.layoutBlock();
    // A failed check inside a lambda returns from the lambda only. The failure is recorded, but
    // the test goes on, so the second layout is checked as well.
    const auto check = [&](const char *when) {
        const TwipsRect panel = TwipsGeometry::of(pane.lbl(0))->rect();
        const TwipsRect memo = TwipsGeometry::of(pane.textBox(0))->rect();
        const TwipsRect list = TwipsGeometry::of(pane.msg(0))->rect();
        const QString where = QLatin1String(when);
        QCOMPARE(pane.msg(0)->isVisibleTo(m_box.get()), subList);
        QCOMPARE(TwipsGeometry::of(pane.lbl(5))->Top(), memo.top + 30);
        if (subList) {
            QVERIFY2(list.top == TwipsGeometry::of(pane.lbl(3))->rect().bottom(), qPrintable(where));
            // The list runs down to the memo, and the memo ends 120 inside the panel.
            QVERIFY2(list.bottom() + 60 == memo.top, qPrintable(where));
            QVERIFY2(memo.bottom() == panel.bottom() - 120, qPrintable(where));
            QVERIFY2(list.height >= 1515, qPrintable(where));
        } else {
            // No sub-list: the memo sits under the first button.
            QVERIFY2(memo.top == TwipsGeometry::of(pane.cmd(0))->rect().bottom() + 360, qPrintable(where));
        }
    };
    // Shown after a layout, and laid out again after it is shown.
    block->place(PaneWorkingSize(9000, boxHeight, block->minimumSize()));
    pane.show(shown);
    check("shown");
    // 1500 more in height than before, without another show(): the layout alone has to know
    // whether the sub-list is in use.
    block->place(PaneWorkingSize(9000, boxHeight + 1500, block->minimumSize()));
    check("laid out again");
}

void tst_DetailsPanes::listFilledWhileHiddenFitsWhenShown()
{
    // The window switch fills a pane before it shows it: only then does the list learn that it
    // needs a vertical scroll bar, and the columns must still fit beside it.
    PayeeDetailsPane &pane = make<PayeeDetailsPane>(wtPayeeDetails);
    m_box->hide();
    Grid *grid = pane.transactionGrid();
    // Room for about four rows, while Shop has nine, so a scroll bar is certain to be needed.
    // Before the list is filled the row height may be 0; then 80 pixels serve instead.
    grid->setFixedHeight(grid->RowHeight(0) > 0 ? Twips::toPixelsY(grid->RowHeight(0)) * 4 : 80);
    pane.show({Variant::fromLong(Shop)});
    m_box->show();
    // Showing the box only queues some of the work; the scroll bar and the columns have settled
    // once the waiting events have run.
    QApplication::processEvents();
    QVERIFY(grid->verticalScrollBar()->isVisible());
    // Compared in pixels with the viewport, which no longer includes the strip taken by the scroll
    // bar. Each column is converted on its own, so rounding is counted as well.
    int columns = 0;
    for (int c = 0; c < grid->Cols(); ++c)
        columns += Twips::toPixelsX(grid->ColWidth(c));
    QVERIFY2(columns <= grid->viewport()->width(),
             qPrintable(QStringLiteral("%1 > %2").arg(columns).arg(grid->viewport()->width())));
}

// Each pane at the main window's usual size as a person sees it: the transaction list, the
// chart and the first button whole and apart (and the sub-list where the pane has one), the
// payee's city and address in their boxes, nothing lying on another and every caption whole.
void tst_DetailsPanes::panesShowWhole()
{
    // The drawer from init() notes its arguments and draws nothing, so it is taken off for a test
    // that looks at the finished pane.
    SetDetailChartDrawer({});
    exec(QStringLiteral("UPDATE Payee SET City = 'Lyon', Address = ? WHERE PayeeNumber = 1"),
         {Variant(QStringLiteral("1 Road\nBuilding B"))});
    const struct {
        int window;
        WindowParameters para;
        const char *file;
    } shots[] = {{wtPayeeDetails, {Variant::fromLong(Shop)}, "pane_details_payee.png"},
                 {wtCategoryDetails, {Variant::fromLong(Food), Variant::null()}, "pane_details_category.png"},
                 {wtClassificationDetails, {Variant::null(), Variant::fromLong(Red), Variant::null()},
                  "pane_details_classification.png"}};
    for (const auto &shot : shots) {
        DetailsPane &pane = shot.window == wtPayeeDetails ? static_cast<DetailsPane &>(make<PayeeDetailsPane>(0))
                            : shot.window == wtCategoryDetails
                                ? static_cast<DetailsPane &>(make<CategoryDetailsPane>(0))
                                : make<ClassificationDetailsPane>(0);
        // 700 by 420 pixels at 15 twips each, the same size the block is laid out for below.
        m_box->resize(Twips::toPixelsX(10500), Twips::toPixelsY(6300));
        pane.show(shot.para);
        const PaneLayoutBlock *block = pane.layoutBlock();
        block->place(PaneWorkingSize(10500, 6300, block->minimumSize()));
        block->refit();
        QApplication::processEvents();
        QList<const QWidget *> parts{pane.transactionGrid(), pane.msc(0), pane.cmd(0)};
        // The payee pane has no sub-list and gives a null pointer, which must not get into the
        // list of parts.
        if (pane.subListGrid())
            parts << pane.subListGrid();
        // Collects the findings of the three checks instead of stopping at the first, so a failure
        // names them together.
        QStringList faults = LayoutChecks::layoutFaults(m_box.get()) + LayoutChecks::notShownWhole(m_box.get(), parts) +
                             LayoutChecks::overlappingAmong(parts);
        if (shot.window == wtPayeeDetails) {
            const auto boxes = m_box->findChildren<QLineEdit *>();
            // Finds the boxes by what they show, not by index, so the text itself must have
            // arrived in a box before its visibility is looked at.
            const auto city = std::find_if(boxes.begin(), boxes.end(),
                                           [](QLineEdit *e) { return e->text() == QStringLiteral("Lyon"); });
            const auto memos = m_box->findChildren<QPlainTextEdit *>();
            const auto address = std::find_if(memos.begin(), memos.end(), [](QPlainTextEdit *e) {
                return e->toPlainText() == QStringLiteral("1 Road\nBuilding B");
            });
            // Both searches must have hit something, because the next line dereferences the
            // iterators.
            QVERIFY(city != boxes.end() && address != memos.end());
            faults << LayoutChecks::notShownWhole(m_box.get(), {*city, *address});
        }
        // Saved before the verdict, so the picture is there to look at when the check below fails.
        // A failure ends the loop, and later panes are then neither checked nor saved.
        savePicture(m_box.get(), m_box->size(), shot.file);
        QVERIFY2(faults.isEmpty(), qPrintable(QString::fromLatin1(shot.file) + QStringLiteral(": ") +
                                              faults.join(QStringLiteral("; "))));
    }
}

// The panes need a QApplication, which this macro creates. Because the class with Q_OBJECT is
// declared in a .cpp, its moc output has to be included at the end.
QTEST_MAIN(tst_DetailsPanes)
#include "tst_detailspanes.moc"
