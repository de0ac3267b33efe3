// The Transaction View options on a shown register: a fund sort order recalculates the running
// balances of every fund account and re-sorts, the ranges reload keeping the selection, the
// appearance re-lays the rows, the edit mode lays the pane out again; at load (refresh 2) each
// only records its choice, and every option drops a pending edit.
#include "registerfixture.h"

#include <QTest>
#include <functional>

using namespace RegisterFile;

// Init and cleanup run around every test slot, so each test has a fixture file of its own. A test
// opens a register through the pane and calls an option, usually with 1 for the shown register or
// 2 for load. It then compares the return value, the global that holds the choice and the rows in
// the grid.
class tst_RegisterViewOptions : public QObject {
    Q_OBJECT

private slots:
    void init() { m_file.setUp(); }
    void cleanup() { m_file.tearDown(); }

    void fundOrderRecalculatesBalancesOfAllFundAccounts();
    void fundOrderIgnoredByInvestmentRegister();
    void rangesReloadKeepingSelectedTransaction();
    void loadModeOnlyRecordsChoice();
    void appearanceRelaysRowsAndText();
    void editModeLaysPaneOutAgain();
    void everyOptionDropsPendingEdit();

private:
    // Row 0 holds the headings and the last row is the blank one for a new entry, so both are left
    // out. The rest gives the transaction numbers from top to bottom.
    std::vector<qint32> shown() const
    {
        std::vector<qint32> numbers;
        for (int row = 1; row < m_file.grid()->Rows() - 1; ++row)
            numbers.push_back(m_file.grid()->RowData(row));
        return numbers;
    }
    qint32 addLateEntry()
    {
        // Entered last but dated before the check: entry order and date order differ.
        TransactionRow row;
        row.account = Variant::fromLong(Checking);
        row.date = QDate(2026, 3, 2);
        row.toOrFund = Variant::fromLong(Card);
        row.type = qdfTTTransfer;
        row.total = RegisterFixture::money("10");
        const qint32 number = RegisterFixture::addTransaction(row);
        // Recalculating by date makes the stored balances start in date order, so the order chosen
        // later has something to change.
        Qdf().CalcBalance(qdfCBTFundReCalcAllTransactionForAllAccount, gdbQdf.get(), Variant::missing(),
                          qdfFTVOTByDate);
        return number;
    }

    RegisterFixture m_file;
};

void tst_RegisterViewOptions::fundOrderRecalculatesBalancesOfAllFundAccounts()
{
    const qint32 late = addLateEntry();
    m_file.pane->OpenAccountRegister(Checking);
    m_file.grid()->setRow(m_file.rowOf(rCheck));
    QCOMPARE(m_file.pane->SetTransactionViewFundOrderType(2, 1), true);
    const auto &rows = m_file.rows;
    // Order 2 goes by entry, so the transfer dated March 2 comes last, below the check that has a
    // later date.
    QCOMPARE(shown(), (std::vector<qint32>{rows.at(rDeposit), rows.at(rCheck), rows.at(rTransferToCard),
                                           rows.at(rSplit), rows.at(rVoidBill), late}));
    QCOMPARE(m_file.grid()->TextMatrix(m_file.rowOf(rCheck), 6), QStringLiteral("950.00"));
    QCOMPARE(m_file.grid()->TextMatrix(6, 6), QStringLiteral("620.00"));
    // Sorting again can move the check to another row. The selection has to follow the
    // transaction, not the row index.
    QCOMPARE(m_file.grid()->Row(), m_file.rowOf(rCheck));
    // The card's stored balances follow the same order: the late transfer now comes last there.
    m_file.pane->OpenAccountRegister(Card);
    QCOMPARE(m_file.grid()->RowData(m_file.grid()->Rows() - 2), late);
    QCOMPARE(m_file.grid()->TextMatrix(m_file.grid()->Rows() - 2, 6), QStringLiteral("-180.00"));
}

void tst_RegisterViewOptions::fundOrderIgnoredByInvestmentRegister()
{
    m_file.pane->OpenAccountRegister(Brokerage);
    // False says that the shown register did not take the option, yet the choice is still recorded
    // in FundOrderType.
    QCOMPARE(m_file.pane->SetTransactionViewFundOrderType(1, 1), false);
    QCOMPARE(FundOrderType, 1);
    QCOMPARE(m_file.pane->SetTransactionViewInvestmentOrderType(1, 1), true);
    QCOMPARE(InvestmentOrderType, 1);
}

void tst_RegisterViewOptions::rangesReloadKeepingSelectedTransaction()
{
    m_file.pane->OpenAccountRegister(Checking);
    m_file.grid()->setRow(m_file.rowOf(rTransferToCard));
    QCOMPARE(m_file.pane->SetTransactionViewDateRangeType(6, 1), true);
    QCOMPARE(m_file.grid()->Row(), m_file.rowOf(rTransferToCard));
    // The flag is changed straight in the table, so the grid goes on listing the transfer until
    // the next option reloads the rows.
    RegisterFixture::exec(QStringLiteral("UPDATE TransactionRecord SET TransactionFlagType=2 "
                                         "WHERE TransactionRecordNumber=?"),
                          {Variant::fromLong(m_file.rows[rTransferToCard])});
    QCOMPARE(m_file.pane->SetTransactionViewRangeType(1, 1), true);
    // With the transfer filtered out, rowOf gives -1 and nothing is left to keep selected, so the
    // selection falls to the last row.
    QCOMPARE(m_file.rowOf(rTransferToCard), -1);
    QCOMPARE(m_file.grid()->Row(), m_file.grid()->Rows() - 1);   // the blank row
}

void tst_RegisterViewOptions::loadModeOnlyRecordsChoice()
{
    m_file.pane->OpenAccountRegister(Checking);
    const std::vector<qint32> before = shown();
    // With 2 the setters return false and store 10 and 2, while the rows on screen stay as they
    // were read just before.
    QCOMPARE(m_file.pane->SetTransactionViewDateRangeType(10, 2), false);
    QCOMPARE(m_file.pane->SetTransactionViewFundOrderType(2, 2), false);
    QCOMPARE(DateRangeType, 10);
    QCOMPARE(FundOrderType, 2);
    QCOMPARE(shown(), before);
}

void tst_RegisterViewOptions::appearanceRelaysRowsAndText()
{
    m_file.pane->OpenAccountRegister(Brokerage);
    m_file.pane->SetTransactionViewAppearanceType(0);
    Grid *grid = m_file.grid();
    QCOMPARE(grid->TextMatrix(0, 2), QStringLiteral("Activity"));
    QCOMPARE(grid->TextMatrix(0, 5), QStringLiteral("Price"));
    QCOMPARE(m_file.lines(rBuy, 5), QStringList{"12.50"});
    QCOMPARE(grid->RowHeight(1), 330.0);   // a 15-twip grid line and one 315-twip text line
    m_file.pane->SetTransactionViewAppearanceType(1);
    // Three 315-twip text lines and the 15-twip grid line give 3 * 315 + 15 = 960.
    QCOMPARE(grid->RowHeight(1), 960.0);   // three lines in an investment register
    QCOMPARE(grid->TextMatrix(0, 5), QStringLiteral("Price/Comm"));
    QCOMPARE(m_file.lines(rBuy, 5), (QStringList{"12.50", "5.00"}));
}

void tst_RegisterViewOptions::editModeLaysPaneOutAgain()
{
    int layouts = 0;
    m_file.pane->layoutPane = [&layouts] { ++layouts; };
    QCOMPARE(m_file.pane->SetShowTransactionEditArea(false, 1), true);
    QCOMPARE(ShowTransactionEditArea, false);
    // isHidden reads the widget's own flag, so the check does not depend on the window being on
    // screen.
    QVERIFY(m_file.pane->editArea()->isHidden());
    QCOMPARE(layouts, 1);
    // At load the edit area is shown at once, but the layout callback is not called again and the
    // count stays at 1.
    QCOMPARE(m_file.pane->SetShowTransactionEditArea(true, 2), false);
    QCOMPARE(layouts, 1);
    QVERIFY(!m_file.pane->editArea()->isHidden());
}

void tst_RegisterViewOptions::everyOptionDropsPendingEdit()
{
    m_file.pane->OpenAccountRegister(Checking);
    const std::function<void()> options[] = {
        [this] { m_file.pane->SetTransactionViewFundOrderType(1, 1); },
        [this] { m_file.pane->SetTransactionViewDateRangeType(0, 1); },
        [this] { m_file.pane->SetTransactionViewRangeType(0, 1); },
        [this] { m_file.pane->SetTransactionViewAppearanceType(0); },
        [this] { m_file.pane->SetShowTransactionEditArea(true, 2); },
    };
    for (const auto &choose : options) {
        // The pending state is set again for each option, otherwise the first one would clear it
        // for all that follow.
        RegisterEditState = 1;
        choose();
        QCOMPARE(RegisterEditState, 0);
    }
}

QTEST_MAIN(tst_RegisterViewOptions)
#include "tst_registerviewoptions.moc"
