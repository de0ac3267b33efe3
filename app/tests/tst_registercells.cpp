// The cells of register rows and the balances under the grid, as each account of the fixture
// file sees its transactions: amounts in the column of their direction, transfers from both
// sides, a split, a void row, a liability's reversed signs, an investment register and the memo
// line its cash account shows.
#include "registerfixture.h"
#include "testpictures.h"

#include <QLabel>
#include <QTest>

using namespace RegisterFile;

namespace {

// The fund columns.
constexpr int cNumber = 0, cDate = 1, cPayee = 2, cFlag = 3, cDecrease = 4, cIncrease = 5, cBalance = 6;
// The investment columns.
constexpr int iDate = 0, iInvestment = 1, iActivity = 2, iQuantity = 4, iPrice = 5, iTotal = 6;

}  // namespace

// Each test opens one account's register through the pane and reads the cell texts back from the
// grid, so it checks what the user sees and not the numbers behind it. A slot ending in _data
// fills the table for the test of the same name, which then runs once per table row. Grid row 0 is
// the heading and the last row holds no transaction, so transactions lie in rows 1 to Rows() - 2.
class tst_RegisterCells : public QObject {
    Q_OBJECT

private slots:
    // QtTest calls init before, and cleanup after, each test and each of its data rows, so every
    // case starts from a fixture that was set up anew.
    void init() { m_file.setUp(); }
    void cleanup() { m_file.tearDown(); }

    void fundRowsShowAmountInColumnOfDirection_data();
    void fundRowsShowAmountInColumnOfDirection();
    void allDetailsShowCategoryAndMemoLines();
    void transferShowsOtherAccountFromBothSides();
    void topLineOnlyWritesOneLine();
    void liabilityShowsOwedAmountsPositive();
    void investmentRowsShowActivityQuantityPriceAndTotal();
    void cashAccountDescribesInvestmentActivity();
    void classificationLinesFollowTheFile_data();
    void classificationLinesFollowTheFile();
    void splitSaysSplitForWhatItsLinesDivide_data();
    void splitSaysSplitForWhatItsLinesDivide();
    void amountWiderThanColumnIsCut();
    void balanceColumnAgreesWithBalanceOfEachRow();

private:
    // Its rows table gives the record number in the data file for a Row name, while rowOf gives
    // the grid row in the register now open. The two numbers must not be mixed up.
    RegisterFixture m_file;
};

// The balances run on from row to row: in Checking 1,000.00 - 50.00 = 950.00, less 200.00 =
// 750.00, less 120.00 = 630.00. An empty string is an expectation too: the column of the opposite
// direction must show nothing.
void tst_RegisterCells::fundRowsShowAmountInColumnOfDirection_data()
{
    QTest::addColumn<int>("account");
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("number");
    QTest::addColumn<QString>("date");
    QTest::addColumn<QString>("decrease");
    QTest::addColumn<QString>("increase");
    QTest::addColumn<QString>("balance");
    QTest::newRow("deposit") << int(Checking) << int(rDeposit) << "" << "3/1/2026" << "" << "1,000.00" << "1,000.00";
    QTest::newRow("check") << int(Checking) << int(rCheck) << "101" << "3/3/2026" << "50.00" << "" << "950.00";
    QTest::newRow("transfer out") << int(Checking) << int(rTransferToCard) << "" << "3/5/2026" << "200.00" << ""
                                  << "750.00";
    QTest::newRow("split parent") << int(Checking) << int(rSplit) << "" << "3/7/2026" << "120.00" << "" << "630.00";
    // A void row keeps its 30.00 in the decrease column but shows *Void* where the balance would
    // be. The amount doesn't count: the balance under the grid stays at 630.00, as
    // allDetailsShowCategoryAndMemoLines checks.
    QTest::newRow("void keeps amount") << int(Checking) << int(rVoidBill) << "" << "3/9/2026" << "30.00" << ""
                                       << "*Void*";
    // On the card a charge stands in the decrease column and yet raises the balance, because the
    // balance shows what is owed: 80.00, then 80.00 - 200.00 = -120.00, then -120.00 - 50.00 =
    // -170.00.
    QTest::newRow("card charge") << int(Card) << int(rCharge) << "" << "3/4/2026" << "80.00" << "" << "80.00";
    QTest::newRow("card receives transfer") << int(Card) << int(rTransferToCard) << "" << "3/5/2026" << ""
                                            << "200.00" << "-120.00";
    QTest::newRow("card receives split line") << int(Card) << int(rSplitToCard) << "" << "3/7/2026" << ""
                                              << "50.00" << "-170.00";
    // The savings account held 1,000.00 before these two: 1,000.00 - 130.00 = 870.00 after the buy
    // and 870.00 + 55.00 = 925.00 after the sell.
    QTest::newRow("cash side of buy") << int(Savings) << int(rBuy) << "" << "3/2/2026" << "130.00" << ""
                                      << "870.00";
    QTest::newRow("cash side of sell") << int(Savings) << int(rSell) << "" << "3/10/2026" << "" << "55.00"
                                       << "925.00";
}

void tst_RegisterCells::fundRowsShowAmountInColumnOfDirection()
{
    QFETCH(int, account);
    QFETCH(int, row);
    QFETCH(QString, number);
    QFETCH(QString, date);
    QFETCH(QString, decrease);
    QFETCH(QString, increase);
    QFETCH(QString, balance);
    m_file.pane->OpenAccountRegister(account);
    const int r = m_file.rowOf(Row(row));
    // rowOf gives -1 for a record the open register doesn't list, so the test stops here before it
    // reads cells of a row that isn't there.
    QVERIFY(r > 0);
    Grid *grid = m_file.grid();
    QCOMPARE(grid->TextMatrix(r, cNumber), number);
    QCOMPARE(grid->TextMatrix(r, cDate), date);
    // The flag cell of these rows holds one space and not an empty text; a comparison with
    // QString() would fail.
    QCOMPARE(grid->TextMatrix(r, cFlag), QStringLiteral(" "));
    QCOMPARE(grid->TextMatrix(r, cDecrease), decrease);
    QCOMPARE(grid->TextMatrix(r, cIncrease), increase);
    QCOMPARE(grid->TextMatrix(r, cBalance), balance);
    QCOMPARE(grid->TextMatrix(r, 7), QString());
}

// With all details a payee cell has three lines: payee, category with its sub-category, and memo.
// A record without a memo still keeps the third line, which is why the expected lists end in an
// empty string.
void tst_RegisterCells::allDetailsShowCategoryAndMemoLines()
{
    m_file.pane->OpenAccountRegister(Checking);
    QCOMPARE(m_file.lines(rCheck, cPayee), (QStringList{"Grocer", "Food: Fruit", "weekly"}));
    QCOMPARE(m_file.lines(rSplit, cPayee), (QStringList{"Grocer", strReservedSplit, ""}));
    QCOMPARE(m_file.lines(rDeposit, cPayee), (QStringList{"Employer", "Salary", ""}));
    QCOMPARE(m_file.pane->lblAR(4)->text(), QStringLiteral("630.00"));
    savePicture(m_file.box.get(), m_file.box->size(), "register_fund.png");
}

void tst_RegisterCells::transferShowsOtherAccountFromBothSides()
{
    m_file.pane->OpenAccountRegister(Checking);
    // value(1) gives an empty string if the cell has too few lines, so a missing category line
    // fails the comparison and doesn't read past the end of the list.
    QCOMPARE(m_file.lines(rTransferToCard, cPayee).value(1), strReservedTransferTo + QStringLiteral(": Visa"));
    m_file.pane->OpenAccountRegister(Card);
    QCOMPARE(m_file.lines(rTransferToCard, cPayee).value(1), strReservedTransferFrom + QStringLiteral(": Everyday"));
    QCOMPARE(m_file.lines(rSplitToCard, cPayee).value(1), strReservedTransferFrom + QStringLiteral(": Everyday"));
}

void tst_RegisterCells::topLineOnlyWritesOneLine()
{
    // The setting has to be in place before a register opens, because opening writes the rows.
    AppearanceType = 0;
    m_file.pane->OpenAccountRegister(Checking);
    QCOMPARE(m_file.lines(rCheck, cPayee), QStringList{"Grocer"});
    m_file.pane->OpenAccountRegister(Brokerage);
    QCOMPARE(m_file.lines(rBuy, iInvestment), QStringList{"Acme"});
    QCOMPARE(m_file.lines(rBuy, iActivity), QStringList{"Buy"});
    QCOMPARE(m_file.lines(rBuy, iPrice), QStringList{"12.50"});
}

// A debt of 500.00 shows as a positive balance. The card ends at -170.00 since 250.00 was paid in
// against a charge of 80.00, so a negative figure here is a credit.
void tst_RegisterCells::liabilityShowsOwedAmountsPositive()
{
    m_file.pane->OpenAccountRegister(Loan);
    const int r = m_file.rowOf(rLoan);
    QCOMPARE(m_file.grid()->TextMatrix(r, cDecrease), QStringLiteral("500.00"));
    QCOMPARE(m_file.grid()->TextMatrix(r, cBalance), QStringLiteral("500.00"));
    QCOMPARE(m_file.pane->lblAR(4)->text(), QStringLiteral("500.00"));
    m_file.pane->OpenAccountRegister(Card);
    QCOMPARE(m_file.pane->lblAR(4)->text(), QStringLiteral("-170.00"));
}

void tst_RegisterCells::investmentRowsShowActivityQuantityPriceAndTotal()
{
    m_file.pane->OpenAccountRegister(Brokerage);
    Grid *grid = m_file.grid();
    struct Case {
        Row row;
        const char *date;
        QStringList investment;
        QStringList activity;
        const char *quantity;
        QStringList price;
        const char *total;
    };
    // The second price line is a charge that a buy adds and a sell takes off: 10 x 12.50 + 5.00 =
    // 130.00 and 4 x 15.00 - 5.00 = 55.00.
    const Case cases[] = {
        {rBuy, "3/2/2026", {"Acme", "Reserve", ""}, {"Buy"}, "10", {"12.50", "5.00"}, "130.00"},
        {rSell, "3/10/2026", {"Acme", "Reserve", ""}, {"Sell"}, "4", {"15.00", "5.00"}, "55.00"},
    };
    for (const Case &c : cases) {
        const int r = m_file.rowOf(c.row);
        QVERIFY(r > 0);
        QCOMPARE(grid->TextMatrix(r, iDate), QString::fromLatin1(c.date));
        QCOMPARE(m_file.lines(c.row, iInvestment), c.investment);
        QCOMPARE(m_file.lines(c.row, iActivity), c.activity);
        QCOMPARE(grid->TextMatrix(r, iQuantity), QString::fromLatin1(c.quantity));
        QCOMPARE(m_file.lines(c.row, iPrice), c.price);
        QCOMPARE(grid->TextMatrix(r, iTotal), QString::fromLatin1(c.total));
    }
    // The label shows the same 925.00 that the savings register reaches after the sell, so the
    // cash of the investment account is that account's balance.
    QCOMPARE(m_file.pane->lblAR(2)->text(), QStringLiteral("925.00"));
    savePicture(m_file.box.get(), m_file.box->size(), "register_investment.png");
}

void tst_RegisterCells::cashAccountDescribesInvestmentActivity()
{
    m_file.pane->OpenAccountRegister(Savings);
    const QStringList lines = m_file.lines(rBuy, cPayee);
    QCOMPARE(lines.value(1), strReservedBuyInvestment + QStringLiteral(": Brokerage"));
    QCOMPARE(lines.value(2), QStringLiteral("Buy Acme Qty: 10 Price: 12.50 Total: 130.00"));
}

// Payee, category and memo make three lines, and each classification adds one, up to two. A third
// scheme therefore leaves the count at 5.
void tst_RegisterCells::classificationLinesFollowTheFile_data()
{
    QTest::addColumn<int>("classifications");
    QTest::addColumn<int>("lineCount");
    QTest::newRow("none") << 0 << 3;
    QTest::newRow("one") << 1 << 4;
    QTest::newRow("two") << 2 << 5;
    QTest::newRow("three") << 3 << 5;
}

void tst_RegisterCells::classificationLinesFollowTheFile()
{
    QFETCH(int, classifications);
    QFETCH(int, lineCount);
    for (int i = 1; i <= classifications; ++i)
        RegisterFixture::addClassification(i, QStringLiteral("Scheme %1").arg(i));
    // Sub-item 111 belongs to item 11, and item 11 to scheme 1. The record is changed before the
    // register opens, so the opening already reads the new values.
    if (classifications > 0) {
        RegisterFixture::addClassificationItem(11, 1, QStringLiteral("Home"));
        RegisterFixture::addClassificationSubItem(111, 11, QStringLiteral("Kitchen"));
        RegisterFixture::exec(QStringLiteral("UPDATE TransactionRecord SET Classification1ItemNumber=11, "
                                             "Classification1SubItemNumber=111 WHERE TransactionRecordNumber=?"),
                              {Variant::fromLong(m_file.rows[rCheck])});
    }
    m_file.pane->OpenAccountRegister(Checking);
    const QStringList lines = m_file.lines(rCheck, cPayee);
    QCOMPARE(lines.size(), lineCount);
    QCOMPARE(lines.last(), QStringLiteral("weekly"));
    if (classifications > 0)
        QCOMPARE(lines.value(2), QStringLiteral("Home: Kitchen"));
}

// The five expected lines are payee, category, first classification, second classification and
// memo.
void tst_RegisterCells::splitSaysSplitForWhatItsLinesDivide_data()
{
    QTest::addColumn<int>("foodItem");    // the classification item of the food line, 0 none
    QTest::addColumn<int>("cardItem");    // of the line to the card, in the first slot
    QTest::addColumn<QStringList>("lines");
    const QString split = strReservedSplit;
    QTest::newRow("lines without classifications") << 0 << 0 << QStringList{"Grocer", split, "", "", ""};
    QTest::newRow("a line of the first") << 11 << 0 << QStringList{"Grocer", split, split, "", ""};
    // Item 21 belongs to classification 2 but is stored in the Classification1ItemNumber column.
    // The fourth line must say "Split", so the item's own classification decides and not the
    // column that holds it.
    QTest::newRow("a line of the second, in the other slot") << 0 << 21 << QStringList{"Grocer", split, "", split, ""};
    QTest::newRow("lines of both") << 11 << 21 << QStringList{"Grocer", split, split, split, ""};
}

// A split's category line says "Split"; a classification line says it only when the split's lines
// carry items of that classification. On opening, and after the one row is written again.
void tst_RegisterCells::splitSaysSplitForWhatItsLinesDivide()
{
    QFETCH(int, foodItem);
    QFETCH(int, cardItem);
    QFETCH(QStringList, lines);
    RegisterFixture::addClassification(1, QStringLiteral("Project"));
    RegisterFixture::addClassification(2, QStringLiteral("Person"));
    RegisterFixture::addClassificationItem(11, 1, QStringLiteral("House"));
    RegisterFixture::addClassificationItem(21, 2, QStringLiteral("Anna"));
    // SQL can't bind a column name as a parameter, so the slot is put into the text and only the
    // values are bound. Item 0 leaves the record as the fixture wrote it.
    const auto classify = [this](Row line, const char *slot, int item) {
        if (item != 0)
            RegisterFixture::exec(QStringLiteral("UPDATE TransactionRecord SET %1=? WHERE TransactionRecordNumber=?")
                                      .arg(QString::fromLatin1(slot)),
                                  {Variant::fromLong(item), Variant::fromLong(m_file.rows[line])});
    };
    classify(rSplitFood, "Classification1ItemNumber", foodItem);
    classify(rSplitToCard, "Classification1ItemNumber", cardItem);
    m_file.pane->OpenAccountRegister(Checking);
    QCOMPARE(m_file.lines(rSplit, cPayee), lines);

    // Rewriting a single row is a second way to the same cell, and it must not lose or add a
    // "Split" line.
    m_file.pane->rows().UpdateRegisterRow(qdfMTRTEdit, m_file.rowOf(rSplit));
    QCOMPARE(m_file.lines(rSplit, cPayee), lines);
}

void tst_RegisterCells::amountWiderThanColumnIsCut()
{
    TransactionRow big;
    big.type = qdfTTDecrease;
    big.account = Variant::fromLong(Checking);
    big.date = QDate(2026, 3, 11);
    big.total = RegisterFixture::money("123456789012.34");
    const qint32 number = RegisterFixture::addTransaction(big);
    m_file.pane->OpenAccountRegister(Checking);
    // rowOf takes only the fixture's Row names, so the added record is found by its record number,
    // which the grid keeps as row data.
    int row = -1;
    for (int r = 1; r < m_file.grid()->Rows() - 1; ++r) {
        if (m_file.grid()->RowData(r) == number)
            row = r;
    }
    QVERIFY(row > 0);
    const QString shown = m_file.grid()->TextMatrix(row, cDecrease);
    QVERIFY2(shown.endsWith(QStringLiteral("...")), qPrintable(shown));
    // Without its three dots the text must be the start of the full amount: "123,456..." would
    // leave "123,456", which passes.
    QVERIFY(QStringLiteral("123,456,789,012.34").startsWith(shown.chopped(3)));
    // Number and date are never cut.
    QCOMPARE(m_file.grid()->TextMatrix(row, cDate), QStringLiteral("3/11/2026"));
}

void tst_RegisterCells::balanceColumnAgreesWithBalanceOfEachRow()
{
    // The column is written from one read of the stored balances; each row's own writer must
    // give the same texts.
    for (qint32 account : {Checking, Card, Loan, Savings}) {
        m_file.pane->OpenAccountRegister(account);
        Grid *grid = m_file.grid();
        QStringList column;
        for (int row = 1; row < grid->Rows() - 1; ++row)
            column << grid->TextMatrix(row, cBalance);
        QStringList perRow;
        for (int row = 1; row < grid->Rows() - 1; ++row) {
            // This overwrites the cell that opening the register filled, so the texts in column
            // had to be collected beforehand.
            m_file.pane->cells().WriteBalanceCell(row);
            perRow << grid->TextMatrix(row, cBalance);
        }
        QCOMPARE(column, perRow);
        // Two lists of empty texts would compare equal, so an empty balance cell is ruled out
        // separately.
        QVERIFY(!column.contains(QString()));
    }
}

// Q_OBJECT stands in a source file here, so the generated moc file has to be included after the
// class.
QTEST_MAIN(tst_RegisterCells)
#include "tst_registercells.moc"
