// Find Next over the register: each condition page's term, the walk through the register in the
// grid's own order in every sort order (equal dates and numbers like "9", "10", "a", "A"), the
// register's row rules, "No more transactions match the search." at the end and from the blank row, typed text that is
// bound rather than spliced, Reset, a query the database refuses, and the conditions forgotten
// when the data file is closed.
#include "registerfixture.h"

#include "shell/datafileclose.h"
#include "register/findnext.h"
#include "register/frmfindfundtransactions.h"
#include "register/frmfindinvestmenttransactions.h"

#include "ui/messageboxscript.h"
#include "ui/picklist.h"

#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

using namespace RegisterFile;

// Drives the Find Next dialogs as a user would and checks which register row ends up selected. A
// test opens an account register, shows the find dialog for it, sets options, clicks Find Next and
// compares the selected row's record number with the fixture row it expects. The search settings
// and stored conditions are globals shared by the register, the dialogs and the tests, so init and
// cleanup clear the conditions around each test and data row, and view settings are put in place
// before the register is opened. Message boxes are collected by a script object, which shows
// whether a click ended in a hit, a warning or an error.
class tst_FindNext : public QObject {
    Q_OBJECT

private slots:
    // What the program's start-up gives every message box and list.
    void initTestCase()
    {
        strAppTitle = QStringLiteral("Coinwell");
        // The data function for the condition pages builds a list entry from this prefix, which
        // works because QtTest runs initTestCase before it calls a test's data function.
        strSubCategoryPrefixInList = QStringLiteral("  -");
    }
    void init()
    {
        m_file.setUp();
        // These outlive the dialog that filled them. A condition left from an earlier test would
        // make ContinueLastFind start a search where NotStarted is expected.
        strFundFindCondition.clear();
        strInvestmentFindCondition.clear();
    }
    void cleanup()
    {
        ClearFindConditions();
        // Objects released with deleteLater go only when their deferred delete event is delivered,
        // and no event loop runs here to do that. Delivering them now makes the dialogs go before
        // the fixture is torn down.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        m_file.tearDown();
    }

    void conditionFindsItsRows_data();
    void conditionFindsItsRows();
    void walksRowsInGridOrderInEverySortOrder_data();
    void walksRowsInGridOrderInEverySortOrder();
    void typedTextIsMatchedLiterallyNotAsSql();
    void titlePickMovesToFirstCategoryOfItsBlock();
    void noConditionWarnsAndLeavesEditAlone();
    void blankRowWithSameConditionSaysSearchOverWithoutSearching();
    void changedConditionStartsAgainAtTop();
    void unreconciledViewSkipsRowsReconciledOnThisSide();
    void registerDateRangeLimitsSearch();
    void openEditIsDiscardedBeforeSearching();
    void resetClearsOptionsOnlyWhenConfirmed();
    void refusedQueryShowsErrorAndKeepsLastCondition();
    void investmentSearchFollowsActivityOrder();
    void continueLastFindUsesStoredConditionOnly();
    void closingDataFileForgetsConditionsAndDialogs();

private:
    // FundOrderType, RangeType and DateRangeType have to be set before this call, because it opens
    // the register they apply to. The cast gives null if the dialog shown is not the fund one.
    frmFindFundTransactions *openFund(qint32 account = Checking)
    {
        m_file.pane->OpenAccountRegister(account);
        return qobject_cast<frmFindFundTransactions *>(ShowFindDialog(m_file.box.get(), FindRegisterOf(*m_file.pane)));
    }
    // Clicks Find Next and returns the selected row's record number (0 for the blank row).
    qint32 findNext(FindDialog *dialog)
    {
        dialog->cmdFind()->click();
        Grid *grid = m_file.grid();
        // The blank row is the last grid row and is reported as 0. A click that moves nothing
        // returns the row that was already selected, so tests that must tell a hit from a refusal
        // also look at the message boxes.
        return grid->Row() == grid->Rows() - 1 ? 0 : grid->RowData(grid->Row());
    }
    qint32 number(Row row) const { return m_file.rows.at(row); }

    RegisterFixture m_file;
};

// Each page's condition alone, searched from the top of the checking register (dates 3/1 to 3/9:
// deposit, check "101", transfer to the card, split, void bill).
void tst_FindNext::conditionFindsItsRows_data()
{
    // The page column picks the branch in the test below. The text is a list entry, typed text, or
    // for dates a from and to pair joined by "|".
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("text");
    QTest::addColumn<std::vector<Row>>("expected");
    QTest::newRow("category") << "category" << "Salary" << std::vector<Row>{rDeposit};
    // The entry is looked up by exact text, so a sub-category needs the prefix it carries in the
    // list: "  -Fruit", not "Fruit".
    QTest::newRow("sub-category") << "category" << QString(strSubCategoryPrefixInList + "Fruit")
                                  << std::vector<Row>{rCheck};
    QTest::newRow("payee") << "payee" << "Grocer" << std::vector<Row>{rCheck, rSplit};
    QTest::newRow("whole number") << "number" << "101" << std::vector<Row>{rCheck};
    // "10" is the start of check number "101" but must not find it, since a number is compared
    // whole while a comment is searched for a part.
    QTest::newRow("part of a number") << "number" << "10" << std::vector<Row>{};
    QTest::newRow("comment part") << "comment" << "eek" << std::vector<Row>{rCheck};
    // The star stands for any run of characters, so "w*y" reaches the same comment that "WEEKLY"
    // finds in the next row.
    QTest::newRow("comment wildcard") << "comment" << "w*y" << std::vector<Row>{rCheck};
    QTest::newRow("comment other case") << "comment" << "WEEKLY" << std::vector<Row>{rCheck};
    QTest::newRow("date range") << "date" << "3/4/2026|3/7/2026" << std::vector<Row>{rTransferToCard, rSplit};
    // The bounds are not swapped. Turned round, 3/1 to 3/9 would cover the fixture's whole range
    // of dates and find rows.
    QTest::newRow("from after to") << "date" << "3/9/2026|3/1/2026" << std::vector<Row>{};
}

void tst_FindNext::conditionFindsItsRows()
{
    QFETCH(QString, page);
    QFETCH(QString, text);
    QFETCH(std::vector<Row>, expected);
    frmFindFundTransactions *dialog = openFund();
    QVERIFY(dialog);
    if (page == "category") {
        dialog->optCategoryIs()->setChecked(true);
        dialog->cboCategories()->setListIndex(dialog->cboCategories()->findExact(text));
    } else if (page == "payee") {
        dialog->optPayeeIs()->setChecked(true);
        dialog->cboPayees()->setListIndex(dialog->cboPayees()->findExact(text));
    } else if (page == "number") {
        dialog->optNumberIs()->setChecked(true);
        dialog->txtNumber()->setText(text);
    } else if (page == "comment") {
        dialog->optMemoContains()->setChecked(true);
        dialog->txtMemo()->setText(text);
    } else {
        dialog->cboDateRange()->setListIndex(dialog->cboDateRange()->findExact("Custom Date"));
        // For "3/4/2026|3/7/2026" section 0 is the from date and section 1 the to date.
        dialog->txtFromDate()->setText(text.section('|', 0, 0));
        dialog->txtToDate()->setText(text.section('|', 1, 1));
    }

    MessageBoxScript boxes;
    std::vector<qint32> found;
    // One click more than there are rows to find, so the last one runs off the end. Payee "Grocer"
    // takes three clicks: the check, the split, then 0 for the blank row. With nothing expected,
    // the single click gives 0.
    for (size_t i = 0; i <= expected.size(); ++i)
        found.push_back(findNext(dialog));
    std::vector<qint32> wanted;
    for (Row row : expected)
        wanted.push_back(number(row));
    wanted.push_back(0);
    QCOMPARE(found, wanted);
    // Hits are silent, so a single box for the whole walk means that only the final click raised
    // one.
    QCOMPARE(boxes.asked().size(), qsizetype(1));
    QCOMPARE(boxes.lastText(), QStringLiteral("No more transactions match the search."));
    QCOMPARE(boxes.asked().first().icon, Msg::Information);
    // The condition is stored even when the search finds nothing, as in the "10" case.
    QVERIFY(!strFundFindCondition.isEmpty());
}

void tst_FindNext::walksRowsInGridOrderInEverySortOrder_data()
{
    QTest::addColumn<int>("order");
    QTest::newRow("by date") << 0;
    QTest::newRow("by number") << 1;
    QTest::newRow("by entry") << 2;
}

void tst_FindNext::walksRowsInGridOrderInEverySortOrder()
{
    QFETCH(int, order);
    // Equal dates and numbers that sort differently as text, by letter case and by value, two
    // rows sharing date and number, and rows without a number.
    struct Entry {
        const char *number;
        QDate date;
    };
    // As text "10" sorts before "9", by value after it, and "a" and "A" differ only in case. The
    // first and seventh entries share both date and number, so only a further tie-break separates
    // them. The January entries are added after February ones, so entry order differs from date
    // order.
    const Entry entries[] = {{"9", QDate(2026, 2, 1)},  {"10", QDate(2026, 2, 1)}, {"a", QDate(2026, 2, 1)},
                             {"A", QDate(2026, 2, 1)},  {"10", QDate(2026, 1, 5)}, {"", QDate(2026, 2, 1)},
                             {"9", QDate(2026, 2, 1)},  {"", QDate(2026, 1, 5)},   {"A", QDate(2026, 3, 1)}};
    for (const Entry &e : entries) {
        TransactionRow row;
        row.account = Variant::fromLong(Loan);
        row.number = QString::fromLatin1(e.number);
        row.date = e.date;
        row.total = RegisterFixture::money("1");
        row.comment = Variant(QStringLiteral("hit"));
        RegisterFixture::addTransaction(row);
    }
    FundOrderType = order;
    frmFindFundTransactions *dialog = openFund(Loan);
    // The expected order is read from the grid instead of being written out, so the test asks that
    // search and grid agree, whatever order the grid uses. The loop leaves out row 0 and the blank
    // last row, and the fixture's own loan row is skipped because the search is not meant to find
    // it.
    std::vector<qint32> gridOrder;
    for (int row = 1; row < m_file.grid()->Rows() - 1; ++row) {
        if (m_file.grid()->RowData(row) != number(rLoan))
            gridOrder.push_back(m_file.grid()->RowData(row));
    }
    // All nine entries must be in the grid; otherwise a row missing from both grid and search
    // would go unnoticed.
    QCOMPARE(gridOrder.size(), std::size(entries));

    dialog->optMemoContains()->setChecked(true);
    dialog->txtMemo()->setText("hit");
    MessageBoxScript boxes;
    std::vector<qint32> found;
    for (size_t i = 0; i < gridOrder.size(); ++i)
        found.push_back(findNext(dialog));
    // A search that moved on by date and number alone would miss the second of the two equal "9"
    // rows or return to the first one. Either shows up here as a different list.
    QCOMPARE(found, gridOrder);
    QCOMPARE(findNext(dialog), 0);
    QCOMPARE(boxes.lastText(), QStringLiteral("No more transactions match the search."));
}

void tst_FindNext::typedTextIsMatchedLiterallyNotAsSql()
{
    TransactionRow quoted;
    quoted.account = Variant::fromLong(Checking);
    quoted.number = QStringLiteral("O'1");
    quoted.comment = Variant(QStringLiteral("to O'Brien 100%"));
    quoted.date = QDate(2026, 3, 8);
    // This is the one row the quoted and percent cases may find; the other cases must end at the
    // blank row.
    const qint32 row = RegisterFixture::addTransaction(quoted);
    frmFindFundTransactions *dialog = openFund();
    MessageBoxScript boxes;

    struct Case {
        bool number;
        QString text;
        qint32 expected;
    };
    // Spliced into the query, the two OR texts would match rows they should not. With "%" as a
    // wildcard, "1%0" would match the "100" in the comment; as plain characters it does not occur
    // there.
    const Case cases[] = {
        {true, QStringLiteral("O'1"), row},
        {true, QStringLiteral("x' OR '1'='1"), 0},
        {false, QStringLiteral("O'Brien"), row},
        {false, QStringLiteral("100%"), row},
        {false, QStringLiteral("1%0"), 0},   // the database's own wildcards are plain characters here
        {false, QStringLiteral("') OR 1=1 --"), 0},
    };
    // The other page is switched back to no limit in each pass, since conditions on several pages
    // apply together. Otherwise the number text of the second case would still be in force for
    // "O'Brien" and hide the row. Each pass also changes the condition, so it searches from the
    // top again.
    for (const Case &c : cases) {
        (c.number ? dialog->optNumberIs() : dialog->optMemoContains())->setChecked(true);
        (c.number ? dialog->optMemoNoLimit() : dialog->optNumberNoLimit())->setChecked(true);
        (c.number ? dialog->txtNumber() : dialog->txtMemo())->setText(c.text);
        QCOMPARE(findNext(dialog), c.expected);
        // The typed text must not appear in the SQL itself, which shows that it travels as a bound
        // value.
        QVERIFY2(!LastFindCondition(FindKind::Fund).sql.contains(c.text), qPrintable(c.text));
    }
    // A text that broke the query would raise the error message instead, so the wording of every
    // box is checked, not just the row reached.
    for (const MessageRequest &box : boxes.asked())
        QCOMPARE(box.text, QStringLiteral("No more transactions match the search."));
}

void tst_FindNext::titlePickMovesToFirstCategoryOfItsBlock()
{
    frmFindFundTransactions *dialog = openFund();
    dialog->optCategoryIs()->setChecked(true);
    PickList *list = dialog->cboCategories();
    // A title heads a block of categories in the list and is not a category that a row could
    // carry.
    const int title = list->findExact(strReservedIncomeTitle);
    QVERIFY(title >= 0);
    list->setListIndex(title);
    MessageBoxScript boxes;
    QCOMPARE(findNext(dialog), number(rDeposit));
    // The search changes the selection in the list itself, so the user sees the category that was
    // really searched for.
    QCOMPARE(list->ListIndex(), title + 1);
    QCOMPARE(list->Text(), QStringLiteral("Salary"));
}

void tst_FindNext::noConditionWarnsAndLeavesEditAlone()
{
    frmFindFundTransactions *dialog = openFund();
    const int row = m_file.grid()->Row();
    // Stands for an edit in progress. The check for an empty condition has to come before the edit
    // is discarded, or a click with nothing to search for would cost the user the entry.
    RegisterEditState = 2;
    MessageBoxScript boxes;
    dialog->cmdFind()->click();
    QCOMPARE(boxes.lastText(), QStringLiteral("Please enter what to search for first."));
    QCOMPARE(boxes.asked().first().icon, Msg::Exclamation);
    QCOMPARE(RegisterEditState, 2);
    QCOMPARE(m_file.grid()->Row(), row);
    QVERIFY(dialog->strLastFindCondition().isEmpty());
    RegisterEditState = 0;
}

void tst_FindNext::blankRowWithSameConditionSaysSearchOverWithoutSearching()
{
    frmFindFundTransactions *dialog = openFund();
    // No payee is picked here: turning the option on is enough, because the list already has its
    // first entry selected.
    dialog->optPayeeIs()->setChecked(true);
    MessageBoxScript boxes;
    QCOMPARE(findNext(dialog), number(rDeposit));   // the first payee, Employer
    const FindCondition last = dialog->strLastFindCondition();
    // The user selects the blank row; a search that ran would have gone back to the deposit.
    m_file.grid()->setRow(m_file.grid()->Rows() - 1);
    // The blank row together with an unchanged condition counts as a finished search, so the click
    // only reports the end.
    QCOMPARE(findNext(dialog), 0);
    QCOMPARE(boxes.lastText(), QStringLiteral("No more transactions match the search."));
    QCOMPARE(dialog->strLastFindCondition(), last);
}

void tst_FindNext::changedConditionStartsAgainAtTop()
{
    frmFindFundTransactions *dialog = openFund();
    dialog->optPayeeIs()->setChecked(true);
    dialog->cboPayees()->setListIndex(dialog->cboPayees()->findExact("Grocer"));
    MessageBoxScript boxes;
    QCOMPARE(findNext(dialog), number(rCheck));
    QCOMPARE(findNext(dialog), number(rSplit));
    dialog->optMemoContains()->setChecked(true);
    dialog->txtMemo()->setText("weekly");
    // The check stands above the split just found. Going on downwards could not reach it, so this
    // hit shows that the search began again at the top. The payee option is still on, and the
    // check meets both conditions.
    QCOMPARE(findNext(dialog), number(rCheck));
    // The same text in other capitals is another condition: the search starts over.
    dialog->txtMemo()->setText("Weekly");
    // Matching ignores case, so the same row is found, but the conditions are compared with case.
    // Had this counted as the same search, it would have gone on past the check and ended with a
    // message box.
    QCOMPARE(findNext(dialog), number(rCheck));
    QCOMPARE(boxes.asked().size(), qsizetype(0));
}

void tst_FindNext::unreconciledViewSkipsRowsReconciledOnThisSide()
{
    // The flag is written before the register is opened. The check is normally the first "Grocer"
    // row, so finding the split first shows that it was passed over.
    RegisterFixture::exec(QStringLiteral("UPDATE TransactionRecord SET TransactionFlagType=? "
                                         "WHERE TransactionRecordNumber=?"),
                          {Variant::fromLong(qdfTFTReconciled), Variant::fromLong(number(rCheck))});
    RangeType = 1;
    frmFindFundTransactions *dialog = openFund();
    dialog->optPayeeIs()->setChecked(true);
    dialog->cboPayees()->setListIndex(dialog->cboPayees()->findExact("Grocer"));
    MessageBoxScript boxes;
    QCOMPARE(findNext(dialog), number(rSplit));
    // RangeType is a global, not an option of the dialog, and would stay in force for a register
    // opened later.
    RangeType = 0;
}

void tst_FindNext::registerDateRangeLimitsSearch()
{
    // Transaction View "Current Month" (March 2026) hides a February check whatever the dialog says.
    TransactionRow early;
    early.account = Variant::fromLong(Checking);
    early.date = QDate(2026, 2, 20);
    early.comment = Variant(QStringLiteral("weekly"));
    RegisterFixture::addTransaction(early);
    DateRangeType = 6;
    frmFindFundTransactions *dialog = openFund();
    dialog->optMemoContains()->setChecked(true);
    dialog->txtMemo()->setText("weekly");
    MessageBoxScript boxes;
    // By date the February row would come first, and it has the same comment. The dialog's own
    // date range is left alone, so only the register's range can hide it.
    QCOMPARE(findNext(dialog), number(rCheck));
    QCOMPARE(findNext(dialog), 0);
    DateRangeType = 0;
}

void tst_FindNext::openEditIsDiscardedBeforeSearching()
{
    frmFindFundTransactions *dialog = openFund();
    dialog->optNumberIs()->setChecked(true);
    dialog->txtNumber()->setText("101");
    RegisterEditState = 1;
    MessageBoxScript boxes;
    // Unlike the click without a condition, this one has something to search for, so the open edit
    // is given up before the selection moves to another row.
    QCOMPARE(findNext(dialog), number(rCheck));
    QCOMPARE(RegisterEditState, 0);
}

void tst_FindNext::resetClearsOptionsOnlyWhenConfirmed()
{
    frmFindFundTransactions *dialog = openFund();
    dialog->optCategoryIs()->setChecked(true);
    dialog->optPayeeIs()->setChecked(true);
    dialog->optNumberIs()->setChecked(true);
    dialog->txtNumber()->setText("101");
    dialog->optMemoContains()->setChecked(true);
    dialog->txtMemo()->setText("weekly");
    dialog->cboDateRange()->setListIndex(dialog->cboDateRange()->findExact("Current Month"));
    {
        // The search is run only to leave a stored condition for Reset to keep or clear. The inner
        // block ends this script before the one for the Reset questions begins.
        MessageBoxScript boxes;   // no row meets every condition: "No more transactions match the search."
        QCOMPARE(findNext(dialog), 0);
    }
    const FindCondition searched = dialog->strLastFindCondition();
    QVERIFY(!searched.isEmpty());

    MessageBoxScript boxes;
    // Answers are used up in the order given: the first Reset is refused, the second confirmed.
    boxes.answer(Msg::No).answer(Msg::Yes);
    dialog->cmdReset()->click();
    QCOMPARE(boxes.lastText(), QStringLiteral("This will clear your search.\n\nAre you sure?"));
    QCOMPARE(boxes.asked().last().buttons, Msg::YesNo);
    QCOMPARE(boxes.asked().last().icon, Msg::Question);
    QVERIFY(dialog->optNumberIs()->isChecked());
    // After No, both the options and the remembered condition have to be as they were.
    QCOMPARE(dialog->strLastFindCondition(), searched);

    dialog->cmdReset()->click();
    QVERIFY(dialog->optAllCategories()->isChecked());
    QVERIFY(dialog->optAllPayees()->isChecked());
    QVERIFY(dialog->optNumberNoLimit()->isChecked());
    QVERIFY(dialog->optMemoNoLimit()->isChecked());
    QCOMPARE(dialog->cboDateRange()->Text(), QStringLiteral("All Dates"));
    QCOMPARE(dialog->txtFromDate()->text(), QString());
    // Reset turns the number option off but leaves the typed text in its field.
    QCOMPARE(dialog->txtNumber()->text(), QStringLiteral("101"));
    QVERIFY(dialog->strLastFindCondition().isEmpty());
    // The global copy stays for F3.
    QCOMPARE(strFundFindCondition, searched.sql);
    // The leftover "101" must have no effect: with every page at no limit, the condition built is
    // empty.
    QVERIFY(dialog->BuildSearchCondition().isEmpty());
}

void tst_FindNext::refusedQueryShowsErrorAndKeepsLastCondition()
{
    frmFindFundTransactions *dialog = openFund();
    dialog->optNumberIs()->setChecked(true);
    dialog->txtNumber()->setText("101");
    MessageBoxScript boxes;
    QCOMPARE(findNext(dialog), number(rCheck));
    const FindCondition before = dialog->strLastFindCondition();
    const QString query = strRegisterSQL;
    // The table does not exist, so the database refuses the search whatever condition is added.
    strRegisterSQL = QStringLiteral("SELECT * FROM NoSuchTable WHERE 1=1");
    // A new number makes this condition differ from the stored one, so the checks below can tell
    // whether the refused search replaced it.
    dialog->txtNumber()->setText("102");
    dialog->cmdFind()->click();
    // Put back before the checks, because a failing QCOMPARE returns from the function at once and
    // would leave the broken query in the global.
    strRegisterSQL = query;
    QCOMPARE(boxes.lastText(), FindErrorMessage());
    QCOMPARE(boxes.asked().last().icon, Msg::Exclamation);
    // The condition is remembered only once its query has run, so the dialog and the global copy
    // both still hold the search for "101".
    QCOMPARE(dialog->strLastFindCondition(), before);
    QCOMPARE(strFundFindCondition, before.sql);
}

void tst_FindNext::investmentSearchFollowsActivityOrder()
{
    // A second sell earlier than the buy: by date the buy comes first, by activity the sells.
    TransactionRow sell;
    sell.type = qdfTTSell;
    sell.account = Variant::fromLong(Brokerage);
    sell.item = Variant::fromLong(700);
    sell.date = QDate(2026, 3, 1);
    sell.toOrFund = Variant::fromLong(Savings);
    const qint32 earlySell = RegisterFixture::addTransaction(sell);
    for (int order : {0, 1}) {
        // Set before the register is opened, so that grid and search work in the same order.
        InvestmentOrderType = order;
        m_file.pane->OpenAccountRegister(Brokerage);
        auto *dialog = qobject_cast<frmFindInvestmentTransactions *>(
            ShowFindDialog(m_file.box.get(), FindRegisterOf(*m_file.pane)));
        QVERIFY(dialog);
        dialog->optInvestmentIs()->setChecked(true);
        QCOMPARE(dialog->cboInvestments()->Text(), QStringLiteral("Acme"));
        MessageBoxScript boxes;
        // A braced list is evaluated from left to right, so the four clicks happen in the order
        // they are stored. Function arguments would give no such guarantee.
        std::vector<qint32> found{findNext(dialog), findNext(dialog), findNext(dialog), findNext(dialog)};
        // By date the 3/1 sell leads. By activity the buy comes first, and the two sells follow
        // with the earlier one ahead. The closing 0 is the blank row.
        const std::vector<qint32> expected =
            order == 0 ? std::vector<qint32>{earlySell, number(rBuy), number(rSell), 0}
                       : std::vector<qint32>{number(rBuy), earlySell, number(rSell), 0};
        QCOMPARE(found, expected);
        // Activity is Sell alone.
        dialog->optTransactionTypeIs()->setChecked(true);
        dialog->cboTransactionTypes()->setListIndex(dialog->cboTransactionTypes()->findItemData(qdfTTSell));
        // The added activity makes this a new condition, so the search leaves the blank row and
        // starts at the top. In the second pass it has to step over the buy to get there.
        QCOMPARE(findNext(dialog), earlySell);
        QVERIFY(!strInvestmentFindCondition.isEmpty());
        // The next pass needs a fresh dialog. With the Sell option still on, the buy it expects
        // first would never be found.
        UnloadFindDialogs(false, true);
    }
    InvestmentOrderType = 0;
}

void tst_FindNext::continueLastFindUsesStoredConditionOnly()
{
    m_file.pane->OpenAccountRegister(Checking);
    const FindRegister reg = FindRegisterOf(*m_file.pane);
    // No search has been made yet, so there is no stored condition to continue.
    QCOMPARE(ContinueLastFind(FindKind::Fund, reg), FindOutcome::NotStarted);

    frmFindFundTransactions *dialog = openFund();
    dialog->optPayeeIs()->setChecked(true);
    dialog->cboPayees()->setListIndex(dialog->cboPayees()->findExact("Grocer"));
    MessageBoxScript boxes;
    QCOMPARE(findNext(dialog), number(rCheck));
    // Reset empties the dialog, F3 still goes on with the stored search.
    boxes.answer(Msg::Yes);
    dialog->cmdReset()->click();
    // The dialog is now empty, so the payee can only come from the stored condition. The search
    // goes on from the selected check to the split.
    QCOMPARE(ContinueLastFind(FindKind::Fund, reg), FindOutcome::Found);
    QCOMPARE(m_file.grid()->RowData(m_file.grid()->Row()), number(rSplit));
    QCOMPARE(ContinueLastFind(FindKind::Fund, reg), FindOutcome::SearchOver);
    // From the blank row it does nothing at all.
    const qsizetype asked = boxes.asked().size();
    QCOMPARE(ContinueLastFind(FindKind::Fund, reg), FindOutcome::NotStarted);
    QCOMPARE(boxes.asked().size(), asked);
}

void tst_FindNext::closingDataFileForgetsConditionsAndDialogs()
{
    frmFindFundTransactions *dialog = openFund();
    // QPointer turns null when its object is destroyed, which lets the test watch the dialog
    // without owning it.
    QPointer<FindDialog> open = dialog;
    dialog->optNumberIs()->setChecked(true);
    dialog->txtNumber()->setText("101");
    MessageBoxScript boxes;
    QCOMPARE(findNext(dialog), number(rCheck));
    QVERIFY(!strFundFindCondition.isEmpty());

    // The next file may hold other rows under the same record numbers.
    CloseDataFile(nullptr);
    QCOMPARE(strFundFindCondition, QString());
    QCOMPARE(strInvestmentFindCondition, QString());
    QVERIFY(LastFindCondition(FindKind::Fund).isEmpty());
    // The dialog is no longer registered as soon as the file is closed, though the object itself
    // may live until its deferred delete event is delivered below.
    QVERIFY(!LoadedFindDialog(FindKind::Fund));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(open.isNull());

    m_file.openNewFile();
    // The new file gets an account under the same number as before, so a condition that had
    // survived would have a register to run on.
    RegisterFixture::addAccount(Checking, qdfATChecking, QStringLiteral("Everyday"));
    m_file.pane->OpenAccountRegister(Checking);
    QCOMPARE(ContinueLastFind(FindKind::Fund, FindRegisterOf(*m_file.pane)), FindOutcome::NotStarted);
}

// The Q_OBJECT class is defined in this source file, so its moc output has to be included below.
// That name follows the source file's name and must change with it.
QTEST_MAIN(tst_FindNext)
#include "tst_findnext.moc"
