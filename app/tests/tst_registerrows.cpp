// Which rows the register lists and in which order: date ranges, the rows of the query, split lines,
// share splits, scheduled rows, the unreconciled view, the sort orders (the fund orders being
// the engine's own balance order), single-row updates after a write, and a database error while
// the rows are read, which is reported and never leaves the register half-filled.
#include "registerfixture.h"

#include "qdffundorder.h"
#include "ui/messageboxscript.h"

#include <QRandomGenerator>
#include <QTest>

#include <sqlcipher/sqlite3.h>

using namespace RegisterFile;

class tst_RegisterRows : public QObject {
    Q_OBJECT

private slots:
    // The date ranges are worked out from the clock alone: their cases need no file.
    void init()
    {
        if (!needsNoFile())
            m_file.setUp();
    }
    void cleanup()
    {
        if (needsNoFile())
            Clock::reset();
        else
            m_file.tearDown();
    }

    void dateRangeGivesFirstAndLastDay_data();
    void dateRangeGivesFirstAndLastDay();
    void queryGivesBothSidesOfTheAccountWithinTheDays_data();
    void queryGivesBothSidesOfTheAccountWithinTheDays();
    void listsOwnAndOtherSideRowsOnly_data();
    void listsOwnAndOtherSideRowsOnly();
    void blankRowStaysLastAndIsSelectedWithoutPosition();
    void everyRowHasTheBlankRowsHeightAndTheBlankRowEndsTheView_data();
    void everyRowHasTheBlankRowsHeightAndTheBlankRowEndsTheView();
    void selectsRememberedTransaction();
    void unreconciledViewDropsRowsReconciledOnViewingSide();
    void dateRangeDropsRowsOutsideIt();
    void sortsByNumberAsTextThenDateThenEntry();
    void fundOrderMatchesEngineBalanceOrder_data();
    void fundOrderMatchesEngineBalanceOrder();
    void investmentOrderByDateOrActivity();
    void newTransactionTakesItsPlaceAndIsSelected();
    void editMovingTransactionAwayRemovesRow();
    void editInPlaceOrdersTheNextNewRowByTheNewKey();
    void voidedTransactionStaysWithVoidBalance();
    void deleteRemovesRowAndKeepsBlankRowLast();
    void otherModifyTypeChangesNothing();
    void blankRowIsNeverEditedOrRemoved();
    void readErrorIsReportedAndLeavesNoHalfFilledRegister();
    void updateErrorIsReportedAndRegisterReloaded();

private:
    static bool needsNoFile()
    {
        return QByteArrayView(QTest::currentTestFunction()) == QByteArrayView("dateRangeGivesFirstAndLastDay");
    }

    void setFlag(Row row, qint32 flag)
    {
        RegisterFixture::exec(QStringLiteral("UPDATE TransactionRecord SET TransactionFlagType=? "
                                             "WHERE TransactionRecordNumber=?"),
                              {Variant::fromLong(flag), Variant::fromLong(m_file.rows[row])});
    }
    // Breaks the row's reference to its own account behind the database's back, so that the
    // register cannot find the owner of a row it lists.
    void damageOwner(Row row)
    {
        sqlite3 *db = gdbQdf->handle();
        QCOMPARE(sqlite3_exec(db, "PRAGMA foreign_keys=OFF", nullptr, nullptr, nullptr), SQLITE_OK);
        const QByteArray sql = QByteArray("UPDATE TransactionRecord SET AccountNumber=99 WHERE TransactionRecordNumber=") +
                               QByteArray::number(m_file.rows[row]);
        QCOMPARE(sqlite3_exec(db, sql.constData(), nullptr, nullptr, nullptr), SQLITE_OK);
        QCOMPARE(sqlite3_exec(db, "PRAGMA foreign_keys=ON", nullptr, nullptr, nullptr), SQLITE_OK);
    }

    RegisterFixture m_file;
};

void tst_RegisterRows::dateRangeGivesFirstAndLastDay_data()
{
    QTest::addColumn<QDate>("today");
    QTest::addColumn<int>("range");
    QTest::addColumn<QDate>("from");
    QTest::addColumn<QDate>("to");
    const QDate mar15(2024, 3, 15);
    const QDate jan10(2024, 1, 10);
    QTest::newRow("all dates") << mar15 << 0 << QDate(100, 1, 1) << QDate(9999, 12, 31);
    QTest::newRow("last 7 days") << mar15 << 1 << QDate(2024, 3, 9) << mar15;
    QTest::newRow("last 30 days") << mar15 << 2 << QDate(2024, 2, 15) << mar15;
    QTest::newRow("last 3 months over new year") << jan10 << 3 << QDate(2023, 11, 1) << jan10;
    QTest::newRow("last 6 months") << mar15 << 4 << QDate(2023, 10, 1) << mar15;
    QTest::newRow("last 12 months") << mar15 << 5 << QDate(2023, 4, 1) << mar15;
    QTest::newRow("current month, leap February") << QDate(2024, 2, 10) << 6 << QDate(2024, 2, 1)
                                                   << QDate(2024, 2, 29);
    QTest::newRow("current year") << mar15 << 7 << QDate(2024, 1, 1) << QDate(2024, 12, 31);
    QTest::newRow("last month over new year") << jan10 << 8 << QDate(2023, 12, 1) << QDate(2023, 12, 31);
    QTest::newRow("last year") << mar15 << 9 << QDate(2023, 1, 1) << QDate(2023, 12, 31);
    QTest::newRow("today") << mar15 << 10 << mar15 << mar15;
    QTest::newRow("unknown as all") << mar15 << 11 << QDate(100, 1, 1) << QDate(9999, 12, 31);
}

void tst_RegisterRows::dateRangeGivesFirstAndLastDay()
{
    QFETCH(QDate, today);
    QFETCH(int, range);
    QFETCH(QDate, from);
    QFETCH(QDate, to);
    Clock::setForTests(QDateTime(today, QTime(23, 59)));
    QDate gotFrom;
    QDate gotTo;
    RegisterRows::GetRegisterDateRange(range, gotFrom, gotTo);
    QCOMPARE(gotFrom, from);
    QCOMPARE(gotTo, to);
}

void tst_RegisterRows::queryGivesBothSidesOfTheAccountWithinTheDays_data()
{
    QTest::addColumn<int>("account");
    QTest::addColumn<QDate>("from");
    QTest::addColumn<QDate>("to");
    QTest::addColumn<std::vector<Row>>("expected");
    QTest::addColumn<std::vector<Row>>("allDates");
    // Both days count; void rows and split lines are read (the register sorts them out), share
    // splits and scheduled rows are not. The last list is the account's query for all dates.
    const std::vector<Row> checking{rDeposit, rCheck, rTransferToCard, rSplit, rSplitFood, rSplitToCard, rVoidBill};
    QTest::newRow("checking, 3 to 7 March")
        << int(Checking) << QDate(2026, 3, 3) << QDate(2026, 3, 7)
        << std::vector<Row>{rCheck, rTransferToCard, rSplit, rSplitFood, rSplitToCard} << checking;
    QTest::newRow("checking, 7 to 10 March") << int(Checking) << QDate(2026, 3, 7) << QDate(2026, 3, 10)
                                             << std::vector<Row>{rSplit, rSplitFood, rSplitToCard, rVoidBill}
                                             << checking;
    QTest::newRow("a day without rows") << int(Checking) << QDate(2026, 3, 2) << QDate(2026, 3, 2)
                                        << std::vector<Row>{} << checking;
    QTest::newRow("card, other side too") << int(Card) << QDate(2026, 3, 4) << QDate(2026, 3, 7)
                                          << std::vector<Row>{rTransferToCard, rSplitToCard, rCharge}
                                          << std::vector<Row>{rTransferToCard, rSplitToCard, rCharge};
    QTest::newRow("brokerage") << int(Brokerage) << QDate(2026, 3, 1) << QDate(2026, 3, 10)
                               << std::vector<Row>{rBuy, rSell} << std::vector<Row>{rBuy, rSell};
    QTest::newRow("cash account, from the 2nd") << int(Savings) << QDate(2026, 3, 2) << QDate(2026, 3, 10)
                                                << std::vector<Row>{rBuy, rSell}
                                                << std::vector<Row>{rSavingsDeposit, rBuy, rSell};
}

void tst_RegisterRows::queryGivesBothSidesOfTheAccountWithinTheDays()
{
    QFETCH(int, account);
    QFETCH(QDate, from);
    QFETCH(QDate, to);
    QFETCH(std::vector<Row>, expected);
    QFETCH(std::vector<Row>, allDates);
    const auto rowsOf = [this](const QString &sql) {
        std::vector<Row> found;
        std::unique_ptr<db::Recordset> rs = gdbQdf->OpenRecordset(sql + QStringLiteral(" ORDER BY TransactionRecordNumber"));
        for (; !rs->AtEOF(); rs->MoveNext()) {
            for (const auto &[key, number] : m_file.rows) {
                if (number == rs->Fields(QStringLiteral("TransactionRecordNumber")).toLong())
                    found.push_back(key);
            }
        }
        return found;
    };
    QCOMPARE(rowsOf(RegisterRows::RegisterSQL(account, from, to)), expected);
    // The register keeps its query for the Find dialogs: all dates of the account.
    m_file.pane->OpenAccountRegister(account);
    QCOMPARE(rowsOf(strRegisterSQL), allDates);
}

void tst_RegisterRows::listsOwnAndOtherSideRowsOnly_data()
{
    QTest::addColumn<int>("account");
    QTest::addColumn<std::vector<Row>>("expected");
    // By date; the split shows as its parent in its own account and as its transfer line in the
    // account the line goes to; the share split and the scheduled bill nowhere.
    QTest::newRow("checking") << int(Checking)
                              << std::vector<Row>{rDeposit, rCheck, rTransferToCard, rSplit, rVoidBill};
    QTest::newRow("card") << int(Card) << std::vector<Row>{rCharge, rTransferToCard, rSplitToCard};
    QTest::newRow("brokerage") << int(Brokerage) << std::vector<Row>{rBuy, rSell};
    QTest::newRow("cash account") << int(Savings) << std::vector<Row>{rSavingsDeposit, rBuy, rSell};
}

void tst_RegisterRows::listsOwnAndOtherSideRowsOnly()
{
    QFETCH(int, account);
    QFETCH(std::vector<Row>, expected);
    m_file.pane->OpenAccountRegister(account);
    QCOMPARE(m_file.listed(), expected);
}

void tst_RegisterRows::everyRowHasTheBlankRowsHeightAndTheBlankRowEndsTheView_data()
{
    QTest::addColumn<int>("before");   // the account whose register was open before; 0 none
    QTest::addColumn<int>("account");
    QTest::newRow("fund") << 0 << int(Checking);
    QTest::newRow("investment") << 0 << int(Brokerage);
    QTest::newRow("fund after investment") << int(Brokerage) << int(Checking);
    QTest::newRow("investment after fund") << int(Checking) << int(Brokerage);
}

void tst_RegisterRows::everyRowHasTheBlankRowsHeightAndTheBlankRowEndsTheView()
{
    QFETCH(int, before);
    QFETCH(int, account);
    Grid *grid = m_file.grid();
    grid->setGeometry(0, 0, 1400, 200);   // too low for all rows: the view scrolls to the blank row
    if (before != 0)
        m_file.pane->OpenAccountRegister(before);
    m_file.pane->OpenAccountRegister(account);
    QCoreApplication::processEvents();
    // All details shown: every row several text lines high, the first one too, as drawn.
    const int blank = grid->Rows() - 1;
    const int height = grid->cellRect(blank, 0).height();
    QVERIFY(height > 2 * QFontMetrics(grid->font()).height());
    for (int row = grid->FixedRows(); row < blank; ++row)
        QCOMPARE(grid->cellRect(row, 0).height(), height);
    // Scrolled to its end, the blank row sits whole on the grid's bottom edge with no space under it.
    const QRect rows = grid->viewport()->geometry();
    QVERIFY(grid->cellRect(grid->FixedRows(), 0).top() < rows.top());
    QVERIFY(grid->cellRect(blank, 0).top() >= rows.top());
    QCOMPARE(grid->cellRect(blank, 0).bottom(), rows.bottom());
}

void tst_RegisterRows::blankRowStaysLastAndIsSelectedWithoutPosition()
{
    m_file.pane->OpenAccountRegister(Loan);
    Grid *grid = m_file.grid();
    QCOMPARE(grid->Rows(), 3);   // title, the loan, the blank row
    QCOMPARE(grid->Row(), 2);
    QCOMPARE(grid->TextMatrix(2, 2), QString());
    RegisterFixture::exec(QStringLiteral("DELETE FROM BalanceInfo"), {});
    RegisterFixture::exec(QStringLiteral("DELETE FROM TransactionRecord WHERE AccountNumber=?"),
                          {Variant::fromLong(Loan)});
    m_file.pane->OpenAccountRegister(Loan);
    QCOMPARE(grid->Rows(), 2);
    QCOMPARE(grid->Row(), 1);
}

void tst_RegisterRows::selectsRememberedTransaction()
{
    RegisterFixture::exec(QStringLiteral("UPDATE Account SET CurrTransactionRecordNumber=? WHERE AccountNumber=?"),
                          {Variant::fromLong(m_file.rows[rTransferToCard]), Variant::fromLong(Checking)});
    m_file.pane->OpenAccountRegister(Checking);
    QCOMPARE(m_file.grid()->Row(), m_file.rowOf(rTransferToCard));
    // Leaving the account stores the row selected now; coming back selects it again.
    m_file.grid()->setRow(m_file.rowOf(rCheck));
    m_file.pane->OpenAccountRegister(Card);
    m_file.pane->OpenAccountRegister(Checking);
    QCOMPARE(m_file.grid()->Row(), m_file.rowOf(rCheck));
}

void tst_RegisterRows::unreconciledViewDropsRowsReconciledOnViewingSide()
{
    // Reconciled on the card's side only (high four bits), with the price marker on top.
    setFlag(rTransferToCard, 128 + qdfTFTReconciled * 16);
    setFlag(rCheck, qdfTFTReconciled);
    RangeType = 1;
    m_file.pane->OpenAccountRegister(Checking);
    QCOMPARE(m_file.listed(), (std::vector<Row>{rDeposit, rTransferToCard, rSplit, rVoidBill}));
    m_file.pane->OpenAccountRegister(Card);
    QCOMPARE(m_file.listed(), (std::vector<Row>{rCharge, rSplitToCard}));
    RangeType = 0;
    m_file.pane->OpenAccountRegister(Card);
    QCOMPARE(m_file.listed(), (std::vector<Row>{rCharge, rTransferToCard, rSplitToCard}));
}

void tst_RegisterRows::dateRangeDropsRowsOutsideIt()
{
    // Today is 20 March 2026: the last 7 days start on the 14th, a row of tomorrow is not listed.
    TransactionRow tomorrow;
    tomorrow.type = qdfTTDecrease;
    tomorrow.account = Variant::fromLong(Loan);
    tomorrow.date = QDate(2026, 3, 21);
    tomorrow.total = RegisterFixture::money("1");
    const qint32 late = RegisterFixture::addTransaction(tomorrow);
    DateRangeType = 1;
    m_file.pane->OpenAccountRegister(Loan);
    QCOMPARE(m_file.grid()->Rows(), 2);
    DateRangeType = 6;   // the current month lists a row dated later in it
    m_file.pane->OpenAccountRegister(Loan);
    QCOMPARE(m_file.grid()->Rows(), 4);
    QCOMPARE(m_file.grid()->RowData(2), late);
}

void tst_RegisterRows::sortsByNumberAsTextThenDateThenEntry()
{
    struct Entry {
        const char *number;
        QDate date;
    };
    const Entry entries[] = {{"ATM", QDate(2026, 1, 1)}, {"9", QDate(2026, 1, 2)},  {"10", QDate(2026, 1, 3)},
                             {"", QDate(2026, 1, 4)},    {"10", QDate(2026, 1, 1)}, {"10", QDate(2026, 1, 1)}};
    std::vector<qint32> numbers;
    for (const Entry &e : entries) {
        TransactionRow row;
        row.account = Variant::fromLong(Loan);
        row.number = QString::fromLatin1(e.number);
        row.date = e.date;
        row.total = RegisterFixture::money("1");
        numbers.push_back(RegisterFixture::addTransaction(row));
    }
    FundOrderType = 1;
    m_file.pane->OpenAccountRegister(Loan);
    // "" before "10" before "9" before "ATM"; the two without a number by date, the three "10"
    // by date and then in entry order.
    const std::vector<qint32> expected{numbers[3], m_file.rows[rLoan], numbers[4], numbers[5],
                                       numbers[2], numbers[1], numbers[0]};
    std::vector<qint32> shown;
    for (int row = 1; row < m_file.grid()->Rows() - 1; ++row)
        shown.push_back(m_file.grid()->RowData(row));
    QCOMPARE(shown, expected);
}

void tst_RegisterRows::fundOrderMatchesEngineBalanceOrder_data()
{
    QTest::addColumn<int>("order");
    QTest::newRow("by date") << 0;
    QTest::newRow("by number") << 1;
    QTest::newRow("by entry") << 2;
}

void tst_RegisterRows::fundOrderMatchesEngineBalanceOrder()
{
    QFETCH(int, order);
    // Many rows with colliding dates and numbers of mixed case and length: the grid's order must
    // be the order in which the engine accumulates the running balances.
    QRandomGenerator random(20260320);
    const QStringList numbers{"", "1", "10", "9", "a", "A", "ATM", "b10", "100"};
    for (int i = 0; i < 60; ++i) {
        TransactionRow row;
        row.account = Variant::fromLong(Loan);
        row.number = numbers[random.bounded(numbers.size())];
        row.date = QDate(2026, 2, 1).addDays(random.bounded(5));
        row.total = RegisterFixture::money("1");
        RegisterFixture::addTransaction(row);
    }
    FundOrderType = order;
    m_file.pane->OpenAccountRegister(Loan);
    std::unique_ptr<db::Recordset> engine = gdbQdf->OpenRecordset(
        QStringLiteral("SELECT TransactionRecordNumber FROM TransactionRecord WHERE AccountNumber=? ORDER BY ") +
            fundOrderBySql(order),
        {Variant::fromLong(Loan)});
    std::vector<qint32> expected;
    for (; !engine->AtEOF(); engine->MoveNext())
        expected.push_back(engine->Fields(0).toLong());
    std::vector<qint32> shown;
    for (int row = 1; row < m_file.grid()->Rows() - 1; ++row)
        shown.push_back(m_file.grid()->RowData(row));
    QCOMPARE(shown, expected);
}

void tst_RegisterRows::investmentOrderByDateOrActivity()
{
    TransactionRow dividend;
    dividend.type = qdfTTDivident;
    dividend.account = Variant::fromLong(Brokerage);
    dividend.item = Variant::fromLong(700);
    dividend.date = QDate(2026, 3, 2);
    dividend.toOrFund = Variant::fromLong(Savings);
    dividend.total = RegisterFixture::money("3");
    const qint32 number = RegisterFixture::addTransaction(dividend);
    const qint32 buy = m_file.rows[rBuy];
    const qint32 sell = m_file.rows[rSell];
    struct Case {
        qint32 order;
        std::vector<qint32> expected;
    };
    const Case cases[] = {{0, {buy, number, sell}}, {1, {buy, sell, number}}, {2, {buy, sell, number}}};
    for (const Case &c : cases) {
        InvestmentOrderType = c.order;
        m_file.pane->OpenAccountRegister(Brokerage);
        std::vector<qint32> shown;
        for (int row = 1; row < m_file.grid()->Rows() - 1; ++row)
            shown.push_back(m_file.grid()->RowData(row));
        QCOMPARE(shown, c.expected);
    }
}

void tst_RegisterRows::newTransactionTakesItsPlaceAndIsSelected()
{
    m_file.pane->OpenAccountRegister(Checking);
    TransactionRow row;
    row.account = Variant::fromLong(Checking);
    row.date = QDate(2026, 3, 4);
    row.payee = Variant::fromLong(2);
    row.total = RegisterFixture::money("10");
    const qint32 number = RegisterFixture::addTransaction(row);
    Qdf().CalcBalance(qdfCBTFundReCalcAllTransactionForAllAccount, gdbQdf.get(), Variant::missing(), qdfFTVOTByDate);
    m_file.pane->rows().UpdateRegisterRow(qdfMTRTNew, number);
    Grid *grid = m_file.grid();
    QCOMPARE(grid->RowData(3), number);   // after the check of the 3rd
    QCOMPARE(grid->Row(), 3);
    QCOMPARE(grid->TextMatrix(3, 4), QStringLiteral("10.00"));
    QCOMPARE(grid->TextMatrix(3, 2).split(QChar(13)).value(0), QStringLiteral("Grocer"));
    // Every later balance moved.
    QCOMPARE(grid->TextMatrix(m_file.rowOf(rSplit), 6), QStringLiteral("620.00"));
    QCOMPARE(grid->TextMatrix(grid->Rows() - 1, 2), QString());
    QCOMPARE(grid->Rows(), 8);
}

void tst_RegisterRows::editMovingTransactionAwayRemovesRow()
{
    m_file.pane->OpenAccountRegister(Checking);
    const int row = m_file.rowOf(rCheck);
    RegisterFixture::exec(QStringLiteral("UPDATE TransactionRecord SET AccountNumber=? WHERE TransactionRecordNumber=?"),
                          {Variant::fromLong(Loan), Variant::fromLong(m_file.rows[rCheck])});
    m_file.pane->rows().UpdateRegisterRow(qdfMTRTEdit, row);
    QCOMPARE(m_file.listed(), (std::vector<Row>{rDeposit, rTransferToCard, rSplit, rVoidBill}));
}

// A row whose key changes but whose place does not keeps its new key: a transaction added next is
// placed by it, not by the old one.
void tst_RegisterRows::editInPlaceOrdersTheNextNewRowByTheNewKey()
{
    m_file.pane->OpenAccountRegister(Checking);
    // Check 101 moves from the 3rd to the 4th, still between the deposit and the transfer.
    RegisterFixture::exec(QStringLiteral("UPDATE TransactionRecord SET TransactionDate=? WHERE TransactionRecordNumber=?"),
                          {Variant(QDate(2026, 3, 4)), Variant::fromLong(m_file.rows[rCheck])});
    m_file.pane->rows().UpdateRegisterRow(qdfMTRTEdit, m_file.rowOf(rCheck));
    QCOMPARE(m_file.listed(), (std::vector<Row>{rDeposit, rCheck, rTransferToCard, rSplit, rVoidBill}));
    // Check 100 of the 4th goes above it (by the old date, the 3rd, it would go below).
    TransactionRow row;
    row.account = Variant::fromLong(Checking);
    row.date = QDate(2026, 3, 4);
    row.number = QStringLiteral("100");
    row.total = RegisterFixture::money("10");
    const qint32 number = RegisterFixture::addTransaction(row);
    Qdf().CalcBalance(qdfCBTFundReCalcAllTransactionForAllAccount, gdbQdf.get(), Variant::missing(), qdfFTVOTByDate);
    m_file.pane->rows().UpdateRegisterRow(qdfMTRTNew, number);
    Grid *grid = m_file.grid();
    QCOMPARE(grid->Row(), m_file.rowOf(rCheck) - 1);
    QCOMPARE(grid->RowData(grid->Row()), number);
}

void tst_RegisterRows::voidedTransactionStaysWithVoidBalance()
{
    m_file.pane->OpenAccountRegister(Checking);
    RegisterFixture::exec(QStringLiteral("UPDATE TransactionRecord SET TransactionRecordType=1, TransactionDate=? "
                                         "WHERE TransactionRecordNumber=?"),
                          {Variant(QDate(2026, 3, 8)), Variant::fromLong(m_file.rows[rCheck])});
    m_file.pane->rows().UpdateRegisterRow(qdfMTRTEdit, m_file.rowOf(rCheck));
    // Re-sorted to its new date and still selected.
    QCOMPARE(m_file.listed(), (std::vector<Row>{rDeposit, rTransferToCard, rSplit, rCheck, rVoidBill}));
    QCOMPARE(m_file.grid()->Row(), m_file.rowOf(rCheck));
    QCOMPARE(m_file.grid()->TextMatrix(m_file.rowOf(rCheck), 6), QStringLiteral("*Void*"));
    QCOMPARE(m_file.grid()->TextMatrix(m_file.rowOf(rCheck), 4), QStringLiteral("50.00"));
}

void tst_RegisterRows::deleteRemovesRowAndKeepsBlankRowLast()
{
    m_file.pane->OpenAccountRegister(Loan);
    m_file.pane->rows().UpdateRegisterRow(qdfMTRTDel, 1);
    QCOMPARE(m_file.grid()->Rows(), 2);
    QCOMPARE(m_file.grid()->Row(), 1);
    QCOMPARE(m_file.grid()->TextMatrix(1, 4), QString());
}

void tst_RegisterRows::otherModifyTypeChangesNothing()
{
    m_file.pane->OpenAccountRegister(Checking);
    const std::vector<Row> before = m_file.listed();
    m_file.pane->rows().UpdateRegisterRow(qdfMTRTEdit + 1, 1);
    QCOMPARE(m_file.listed(), before);
    QVERIFY(m_file.grid()->Redraw());
}

void tst_RegisterRows::blankRowIsNeverEditedOrRemoved()
{
    m_file.pane->OpenAccountRegister(Loan);
    Grid *grid = m_file.grid();
    const int blank = grid->Rows() - 1;
    for (qint32 type : {qint32(qdfMTRTDel), qint32(qdfMTRTEdit)}) {
        m_file.pane->rows().UpdateRegisterRow(type, blank);
        QCOMPARE(grid->Rows(), 3);
        QCOMPARE(grid->TextMatrix(blank, 4), QString());
        QCOMPARE(m_file.listed(), std::vector<Row>{rLoan});
    }
    m_file.pane->rows().UpdateRegisterRow(qdfMTRTDel, 0);   // the title row
    QCOMPARE(grid->TextMatrix(0, 0), QStringLiteral("Number"));
    QCOMPARE(grid->Rows(), 3);
}

void tst_RegisterRows::readErrorIsReportedAndLeavesNoHalfFilledRegister()
{
    // The void bill's owner is gone: its row is listed through the card, whose register then
    // cannot tell the row's direction.
    RegisterFixture::exec(QStringLiteral("UPDATE TransactionRecord SET ToOrFundAccountNumber=? "
                                         "WHERE TransactionRecordNumber=?"),
                          {Variant::fromLong(Card), Variant::fromLong(m_file.rows[rVoidBill])});
    damageOwner(rVoidBill);
    MessageBoxScript script;
    script.answer(Msg::Ok);
    m_file.pane->OpenAccountRegister(Card);
    QCOMPARE(script.asked().size(), 1);
    QCOMPARE(script.asked().first().icon, Msg::Critical);
    QVERIFY2(script.lastText().endsWith(QStringLiteral("Please contact us.")), qPrintable(script.lastText()));
    Grid *grid = m_file.grid();
    QCOMPARE(grid->Rows(), 2);   // title and blank row only
    QCOMPARE(grid->Row(), 1);
    QVERIFY(grid->Redraw());
}

void tst_RegisterRows::updateErrorIsReportedAndRegisterReloaded()
{
    m_file.pane->OpenAccountRegister(Checking);
    const int row = m_file.rowOf(rCheck);
    damageOwner(rCheck);
    RegisterFixture::exec(QStringLiteral("UPDATE TransactionRecord SET ToOrFundAccountNumber=? "
                                         "WHERE TransactionRecordNumber=?"),
                          {Variant::fromLong(Checking), Variant::fromLong(m_file.rows[rCheck])});
    MessageBoxScript script;
    script.answer(Msg::Ok).answer(Msg::Ok);
    m_file.pane->rows().UpdateRegisterRow(qdfMTRTEdit, row);
    // The update and the reload that follows it both meet the damaged row: two reports, and the
    // register is left empty rather than with a stale row.
    QCOMPARE(script.asked().size(), 2);
    QCOMPARE(script.unscripted(), 0);
    QCOMPARE(m_file.grid()->Rows(), 2);
    // Once the row is mended, the next load lists everything again.
    RegisterFixture::exec(QStringLiteral("UPDATE TransactionRecord SET AccountNumber=?, ToOrFundAccountNumber=NULL "
                                         "WHERE TransactionRecordNumber=?"),
                          {Variant::fromLong(Checking), Variant::fromLong(m_file.rows[rCheck])});
    m_file.pane->OpenAccountRegister(Checking);
    QCOMPARE(m_file.listed().size(), size_t(5));
}

QTEST_MAIN(tst_RegisterRows)
#include "tst_registerrows.moc"
