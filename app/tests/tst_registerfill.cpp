// The register filled from its rows read at once, and kept in step one row at a time: what a
// load writes is what the transaction field accessors say of each row, and after any single
// write the grid is what a fresh load of the same file gives (the full load is the oracle).
#include "registerfixture.h"
#include "register/registercells.h"

#include "register/classificationview.h"
#include "register/transactionview.h"

#include "db/recordset.h"

#include <QScrollBar>
#include <QTest>

using namespace RegisterFile;

class tst_RegisterFill : public QObject {
    Q_OBJECT

private slots:
    void init() { m_file.setUp(); }
    void cleanup() { m_file.tearDown(); }

    void filledCellsMatchFieldAccessors_data();
    void filledCellsMatchFieldAccessors();
    void updateLeavesGridAsReloadWould_data();
    void updateLeavesGridAsReloadWould();
    void loadListsSplitLinesOnlyUnderParentOfAnotherAccount();
    void rowsALoadLeavesStayUnwrittenUntilNeeded();
    void rowsScrolledToShowTheirTextsAndBalances_data();
    void rowsScrolledToShowTheirTextsAndBalances();
    void heldRowsAreFoundByNumberDenseOrSparse_data();
    void heldRowsAreFoundByNumberDenseOrSparse();
    void refreshedBalancesAreRightWhetherNumbersAreDenseOrJump_data();
    void refreshedBalancesAreRightWhetherNumbersAreDenseOrJump();

private:
    // Every cell of every row, with each row's record number first.
    QStringList snapshot() const
    {
        QStringList all;
        const Grid *grid = m_file.grid();
        for (int row = grid->FixedRows(); row < grid->Rows(); ++row) {
            all << QString::number(row < grid->Rows() - 1 ? grid->RowData(row) : 0);
            for (int col = 0; col < grid->Cols(); ++col)
                all << grid->TextMatrix(row, col);
        }
        return all;
    }

    static QString joined(const QStringList &lines) { return lines.join(QChar(13)); }

    // Gives the checking account many more rows than a grid shows, of each kind the register
    // writes differently: payments with a number and a sub-category, deposits, transfers.
    void addManyCheckingRows(int count)
    {
        for (int i = 0; i < count; ++i) {
            TransactionRow row;
            row.account = Variant::fromLong(Checking);
            row.date = QDate(2025, 1, 1).addDays(i);
            switch (i % 3) {
            case 0:
                row.type = qdfTTDecrease;
                row.number = QString::number(1000 + i);
                row.payee = Variant::fromLong(2);
                row.category = Variant::fromLong(1001);
                row.subCategory = Variant::fromLong(2001);
                row.comment = Variant(QStringLiteral("row %1").arg(i));
                break;
            case 1:
                row.type = qdfTTIncrease;
                row.payee = Variant::fromLong(1);
                row.category = Variant::fromLong(1002);
                break;
            default:
                row.type = qdfTTTransfer;
                row.toOrFund = Variant::fromLong(Card);
                break;
            }
            row.total = Currency::parse(QString::number(10 + i % 17));
            RegisterFixture::addTransaction(row);
        }
        Qdf().CalcBalance(qdfCBTFundReCalcAllTransactionForAllAccount, gdbQdf.get(), Variant::missing(),
                          qdfFTVOTByDate);
    }

    // Every transaction row shows what the accessors say of its transaction in the file now.
    void compareEveryRowWithAccessors() const
    {
        const Grid *grid = m_file.grid();
        for (int row = grid->FixedRows(); row < grid->Rows() - 1; ++row) {
            QStringList shown;
            for (int col = 0; col < grid->Cols(); ++col)
                shown << grid->TextMatrix(row, col);
            QCOMPARE(shown, expectedRow(grid->RowData(row)));
        }
    }

    // Whether every row that lies in the grid's view is written.
    bool rowsInViewWritten() const
    {
        const Grid *grid = m_file.grid();
        for (int row = grid->TopRow(); row < grid->Rows() && grid->RowIsVisible(row); ++row) {
            if (grid->isRowPending(row))
                return false;
        }
        return true;
    }

    // What the accessors give for the transaction grecTransactionRecord stands on, in the
    // register's cells, before any fit to the columns (the test's columns are wide enough).
    static QStringList expectedRow(qint32 record);

    RegisterFixture m_file;
};

QStringList tst_RegisterFill::expectedRow(qint32 record)
{
    grecTransactionRecord->SetIndex(QStringLiteral("PrimaryIndex"));
    grecTransactionRecord->Seek({Variant::fromLong(record)});
    const db::TableCursor &rec = *grecTransactionRecord;
    const qint32 owner = rec.Fields(QStringLiteral("AccountNumber")).toLong();
    grecAccount->SetIndex(QStringLiteral("PrimaryIndex"));
    grecAccount->Seek({Variant::fromLong(owner)});
    const qint32 ownerType = grecAccount->Fields(QStringLiteral("AccountType")).toLong();
    const qint32 ownerBasic = Qdf().GetAccountTypeInfo(qdfAccountTypeBasicAccountType, ownerType).toLong();
    const qint32 account = lngCurrAccountNumber;
    const qint32 basic = lngCurrBasicAccountType;
    const bool all = AppearanceType != 0;
    const QString mark = TransactionFlagField(fgtMark, rec, account).toString();
    QStringList cells(8);
    if (basic & qdfBATFund) {
        const QString amount = TransactionTotalField(fgtText, rec, basic, false).toString();
        const bool decreases =
            TransactionIncreaseOrDecreaseType(rec, account, ownerType, ownerBasic) == qdfIODTDecrease;
        QStringList lines{TransactionPayeeField(fgtText, rec).toString()};
        if (all) {
            const QString category = TransactionCategoryField(fgtText, rec, account, basic, ownerBasic, false).toString();
            const QString sub = TransactionSubCategoryField(fgtText, rec, account).toString();
            lines << (category.isEmpty() || sub.isEmpty() ? category : category + QStringLiteral(": ") + sub);
            const bool split = category == strReservedSplit;
            const long schemes = grecClassification->RecordCount();
            // A split's classification line is empty unless one of its lines has an item of that
            // classification (the first or second by number).
            const auto linesUse = [record](int scheme) {
                return gdbQdf
                           ->OpenRecordset(
                               QStringLiteral("SELECT COUNT(*) FROM SplitTransactionInfo s JOIN TransactionRecord l "
                                          "ON l.TransactionRecordNumber = s.SplitTransactionRecordNumber "
                                          "JOIN ClassificationItem i ON i.ClassificationItemNumber IN "
                                          "(l.Classification1ItemNumber, l.Classification2ItemNumber) "
                                          "WHERE s.TransactionRecordNumber = ? AND i.ClassificationNumber = "
                                          "(SELECT ClassificationNumber FROM Classification "
                                          "ORDER BY ClassificationNumber LIMIT 1 OFFSET ?)"),
                               {Variant::fromLong(record), Variant::fromLong(scheme)})
                           ->Fields(0)
                           .toLong() > 0;
            };
            if (schemes > 0) {
                const QString item = TransactionClassification1ItemField(fgtText, rec, account, split).toString();
                const QString subItem =
                    TransactionClassification1SubItemField(fgtText, rec, account, split).toString();
                lines << (split && !linesUse(0) ? QString()
                          : item.isEmpty() || subItem.isEmpty() ? item
                                                                 : item + QStringLiteral(": ") + subItem);
            }
            if (schemes > 1) {
                const QString item = TransactionClassification2ItemField(fgtText, rec, account, split).toString();
                const QString subItem =
                    TransactionClassification2SubItemField(fgtText, rec, account, split).toString();
                lines << (split && !linesUse(1) ? QString()
                          : item.isEmpty() || subItem.isEmpty() ? item
                                                                 : item + QStringLiteral(": ") + subItem);
            }
            lines << TransactionMemoText(rec, account, ownerBasic);
        }
        cells[0] = TransactionNumberField(fgtText, rec).toString();
        cells[1] = TransactionDateText(rec);
        cells[2] = joined(lines);
        cells[3] = mark;
        cells[decreases ? 4 : 5] = amount;
        cells[6] = TransactionBalanceText(rec, account, basic);
        return cells;
    }
    QStringList text{TransactionInvestmentField(fgtText, rec).toString()};
    const qint32 activity = TransactionActivityForAccount(rec, account, lngCurrAccountType, ownerBasic);
    QStringList activityLines{Qdf()
                                  .GetBasicAccountTransactionTypeInfo(qdfBasicAccountTransactionTypeName, activity,
                                                                      basic, QString(), false)
                                  .toString()};
    QStringList priceLines{TransactionPriceText(rec)};
    if (all) {
        QString other = TransactionToAccountField(fgtText, rec, account).toString();
        if (other.isEmpty())
            other = TransactionFromAccountField(fgtText, rec, basic).toString();
        text << other << TransactionMemoText(rec, account, ownerBasic);
        const QString category = TransactionCategoryField(fgtText, rec, account, basic, ownerBasic, false).toString();
        if (!category.isEmpty()) {
            activityLines << category;
            const QString sub = TransactionSubCategoryField(fgtText, rec, account).toString();
            if (!sub.isEmpty())
                activityLines << strSubCategoryPrefixInList + sub;
        }
        const QString commission = TransactionCommissionText(rec, ownerBasic);
        if (!commission.isEmpty())
            priceLines << commission;
    }
    cells[0] = TransactionDateText(rec);
    cells[1] = joined(text);
    cells[2] = joined(activityLines);
    cells[3] = mark;
    cells[4] = TransactionQuantityText(rec);
    cells[5] = joined(priceLines);
    cells[6] = TransactionTotalField(fgtText, rec, basic, true).toString();
    return cells;
}

void tst_RegisterFill::filledCellsMatchFieldAccessors_data()
{
    QTest::addColumn<int>("account");
    QTest::addColumn<int>("appearance");
    QTest::addColumn<int>("schemes");
    const struct {
        const char *name;
        Account account;
    } accounts[] = {{"checking", Checking}, {"card", Card}, {"loan", Loan}, {"brokerage", Brokerage},
                    {"savings", Savings}};
    for (const auto &a : accounts) {
        for (int appearance : {0, 1}) {
            for (int schemes : {0, 2}) {
                QTest::addRow("%s, appearance %d, %d classifications", a.name, appearance, schemes)
                    << int(a.account) << appearance << schemes;
            }
        }
    }
}

void tst_RegisterFill::filledCellsMatchFieldAccessors()
{
    QFETCH(int, account);
    QFETCH(int, appearance);
    QFETCH(int, schemes);
    if (schemes > 0) {
        RegisterFixture::addClassification(1, QStringLiteral("Person"));
        RegisterFixture::addClassification(2, QStringLiteral("Place"));
        RegisterFixture::addClassificationItem(11, 1, QStringLiteral("Ann"));
        RegisterFixture::addClassificationItem(21, 2, QStringLiteral("Home"));
        RegisterFixture::addClassificationSubItem(111, 11, QStringLiteral("Work"));
        // The second scheme's item in the first slot: each scheme looks in both slots.
        RegisterFixture::exec(QStringLiteral("UPDATE TransactionRecord SET Classification1ItemNumber=21, "
                                             "Classification2ItemNumber=11, Classification2SubItemNumber=111 "
                                             "WHERE TransactionRecordNumber=?"),
                              {Variant::fromLong(m_file.rows[rCheck])});
        RegisterFixture::exec(QStringLiteral("UPDATE TransactionRecord SET Classification1ItemNumber=11 "
                                             "WHERE TransactionRecordNumber=?"),
                              {Variant::fromLong(m_file.rows[rTransferToCard])});
    }
    AppearanceType = appearance;
    m_file.pane->OpenAccountRegister(account);
    const Grid *grid = m_file.grid();
    QVERIFY(grid->Rows() - grid->FixedRows() > 1);
    for (int row = grid->FixedRows(); row < grid->Rows() - 1; ++row) {
        QStringList shown;
        for (int col = 0; col < grid->Cols(); ++col)
            shown << grid->TextMatrix(row, col);
        QCOMPARE(shown, expectedRow(grid->RowData(row)));
    }
}

void tst_RegisterFill::updateLeavesGridAsReloadWould_data()
{
    QTest::addColumn<int>("account");
    QTest::addColumn<int>("order");
    QTest::addColumn<int>("modifyType");
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("change");
    // A change to one transaction, as the edit area, the command menu or Mark As would store
    // it; qdfMTRTNew adds a transaction to the account instead (change gives its date).
    const struct {
        const char *name;
        Account account;
        int order;
        int modifyType;
        Row row;
        const char *change;
    } cases[] = {
        {"edit moves a row down", Checking, 0, qdfMTRTEdit, rCheck, "TransactionDate='2026-03-08'"},
        {"edit moves the last row to the top", Checking, 0, qdfMTRTEdit, rVoidBill, "TransactionDate='2026-02-01'"},
        {"edit moves the first row to the end", Checking, 0, qdfMTRTEdit, rDeposit, "TransactionDate='2026-04-01'"},
        {"edit keeps the place, balances move", Checking, 0, qdfMTRTEdit, rDeposit, "Total=20000000"},
        {"edit by number", Checking, 1, qdfMTRTEdit, rCheck, "TransactionNumber='ZZ'"},
        {"edit in entry order", Checking, 2, qdfMTRTEdit, rTransferToCard, "TransactionDate='2026-01-01'"},
        {"edit voids a row", Checking, 0, qdfMTRTEdit, rCheck, "TransactionRecordType=1"},
        {"edit moves the row to another account", Checking, 0, qdfMTRTEdit, rCheck, "AccountNumber=5"},
        {"edit of the other side", Card, 0, qdfMTRTEdit, rTransferToCard, "TransactionDate='2026-03-31'"},
        {"investment edit by date", Brokerage, 0, qdfMTRTEdit, rBuy, "TransactionDate='2026-03-15'"},
        {"investment edit by activity", Brokerage, 1, qdfMTRTEdit, rSell, "TransactionType=2"},
        {"new in the middle", Checking, 0, qdfMTRTNew, rDeposit, "2026-03-04"},
        {"new at the top", Checking, 0, qdfMTRTNew, rDeposit, "2026-01-15"},
        {"new at the end", Checking, 0, qdfMTRTNew, rDeposit, "2026-05-01"},
        {"delete", Checking, 0, qdfMTRTDel, rTransferToCard, ""},
    };
    for (const auto &c : cases) {
        QTest::newRow(c.name) << int(c.account) << c.order << c.modifyType << int(c.row)
                              << QString::fromLatin1(c.change);
    }
}

void tst_RegisterFill::updateLeavesGridAsReloadWould()
{
    QFETCH(int, account);
    QFETCH(int, order);
    QFETCH(int, modifyType);
    QFETCH(int, row);
    QFETCH(QString, change);
    FundOrderType = order;
    InvestmentOrderType = order;
    m_file.pane->OpenAccountRegister(account);
    const qint32 record = m_file.rows[Row(row)];
    qint32 lngPara = m_file.rowOf(Row(row));
    if (modifyType == qdfMTRTNew) {
        lngPara = RegisterFixture::addTransaction({.type = qdfTTIncrease, .account = Variant::fromLong(account),
                                                   .date = QDate::fromString(change, Qt::ISODate), .payee = 1,
                                                   .total = RegisterFixture::money("5")});
    } else if (modifyType == qdfMTRTDel) {
        RegisterFixture::exec(QStringLiteral("DELETE FROM BalanceInfo WHERE TransactionRecordNumber=?"),
                              {Variant::fromLong(record)});
        RegisterFixture::exec(QStringLiteral("DELETE FROM TransactionRecord WHERE TransactionRecordNumber=?"),
                              {Variant::fromLong(record)});
    } else {
        RegisterFixture::exec(QStringLiteral("UPDATE TransactionRecord SET ") + change +
                                  QStringLiteral(" WHERE TransactionRecordNumber=?"),
                              {Variant::fromLong(record)});
    }
    Qdf().CalcBalance(qdfCBTFundReCalcAllTransactionForAllAccount, gdbQdf.get(), Variant::missing(),
                      order == 1 ? qdfFTVOTByNumber : (order == 2 ? qdfFTVOTByEntryOrder : qdfFTVOTByDate));

    m_file.pane->rows().UpdateRegisterRow(modifyType, lngPara);
    const QStringList updated = snapshot();
    const Grid *grid = m_file.grid();
    // A transaction that is still listed is selected at its new place.
    const bool listed = modifyType == qdfMTRTNew || (modifyType == qdfMTRTEdit && !change.startsWith(QStringLiteral("AccountNumber")));
    if (listed)
        QCOMPARE(grid->RowData(grid->Row()), modifyType == qdfMTRTNew ? lngPara : record);
    QCOMPARE(grid->Rows() - 1 - grid->FixedRows(), int(m_file.listed().size()) + (modifyType == qdfMTRTNew ? 1 : 0));

    m_file.pane->rows().LoadRegisterRows();
    QCOMPARE(updated, snapshot());
}

void tst_RegisterFill::loadListsSplitLinesOnlyUnderParentOfAnotherAccount()
{
    // The split's line to the card shows in the card's register; its parent's account is the
    // checking account, so the checking register shows the parent alone. A line whose parent is
    // gone shows nowhere.
    m_file.pane->OpenAccountRegister(Card);
    QCOMPARE(m_file.rowOf(rSplitToCard) >= 0, true);
    m_file.pane->OpenAccountRegister(Checking);
    QCOMPARE(m_file.rowOf(rSplitToCard), -1);
    QCOMPARE(m_file.rowOf(rSplitFood), -1);
    QCOMPARE(m_file.rowOf(rSplit) >= 0, true);
    RegisterFixture::exec(QStringLiteral("DELETE FROM SplitTransactionInfo WHERE SplitTransactionRecordNumber=?"),
                          {Variant::fromLong(m_file.rows[rSplitToCard])});
    m_file.pane->OpenAccountRegister(Card);
    QCOMPARE(m_file.rowOf(rSplitToCard), -1);
}

void tst_RegisterFill::rowsALoadLeavesStayUnwrittenUntilNeeded()
{
    // The load lays out the rows and leaves their cells to the grid's first need: a hidden grid
    // draws nothing, so the event loop writes nothing either.
    m_file.pane->OpenAccountRegister(Checking);
    Grid *grid = m_file.grid();
    grid->hide();
    const int listed = grid->Rows() - grid->FixedRows() - 1;
    QVERIFY(listed > 1);
    QCOMPARE(grid->pendingRowCount(), listed);
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    QCOMPARE(grid->pendingRowCount(), listed);
    grid->show();
    const QStringList written = snapshot();
    QCOMPARE(grid->pendingRowCount(), 0);
    m_file.pane->rows().LoadRegisterRows();
    grid->fillPendingRows();
    QCOMPARE(written, snapshot());
}

void tst_RegisterFill::rowsScrolledToShowTheirTextsAndBalances_data()
{
    QTest::addColumn<int>("appearance");
    QTest::newRow("one line") << 0;
    QTest::newRow("all details") << 1;
}

void tst_RegisterFill::rowsScrolledToShowTheirTextsAndBalances()
{
    // A register far longer than its view: the rows are read from the file as they come into
    // view, by keys and by the scroll bar, and show what the accessors say; an edit of the last
    // row and a reload keep the rest unwritten and show the current row where it was.
    QFETCH(int, appearance);
    AppearanceType = appearance;
    addManyCheckingRows(700);
    m_file.pane->OpenAccountRegister(Checking);
    Grid *grid = m_file.grid();
    const int listed = grid->Rows() - grid->FixedRows() - 1;
    QVERIFY(listed > 700);
    QTRY_VERIFY(rowsInViewWritten());
    // The middle of the list was never in view: it is not written.
    const int middle = grid->FixedRows() + listed / 2;
    QVERIFY(grid->isRowPending(middle));

    grid->setFocus();
    QTest::keyClick(grid, Qt::Key_Home, Qt::ControlModifier);
    QTRY_VERIFY(rowsInViewWritten());
    for (int page = 0; page < 5; ++page) {
        QTest::keyClick(grid, Qt::Key_PageDown);
        QTRY_VERIFY(rowsInViewWritten());
    }
    QTest::keyClick(grid, Qt::Key_End, Qt::ControlModifier);
    QTRY_VERIFY(grid->RowIsVisible(grid->Rows() - 1));
    QTRY_VERIFY(rowsInViewWritten());
    QTest::keyClick(grid, Qt::Key_PageUp);
    QTRY_VERIFY(rowsInViewWritten());
    // The scroll bar dragged to the middle.
    grid->verticalScrollBar()->setValue(grid->verticalScrollBar()->maximum() / 2);
    QTRY_VERIFY(rowsInViewWritten());
    QVERIFY(grid->pendingRowCount() > 0);

    // The current row over a reload (a change of the view saves it first): shown and written.
    grid->setRow(grid->TopRow() + 2);
    const qint32 current = grid->RowData(grid->Row());
    SaveAccountPosition();
    m_file.pane->rows().LoadRegisterRows();
    QCOMPARE(grid->RowData(grid->Row()), current);
    QTRY_VERIFY(grid->RowIsVisible(grid->Row()));
    QTRY_VERIFY(rowsInViewWritten());

    // The last transaction's amount edited in the file and brought in: its row and balance show
    // it, and the rows not drawn stay unwritten.
    const int lastRow = grid->Rows() - 2;
    const qint32 last = grid->RowData(lastRow);
    RegisterFixture::exec(QStringLiteral("UPDATE TransactionRecord SET Total=Total+10000 WHERE "
                                         "TransactionRecordNumber=?"),
                          {Variant::fromLong(last)});
    Qdf().CalcBalance(qdfCBTFundReCalcAllTransactionForAllAccount, gdbQdf.get(), Variant::missing(),
                      qdfFTVOTByDate);
    const int pendingBefore = grid->pendingRowCount();
    m_file.pane->rows().UpdateRegisterRow(qdfMTRTEdit, lastRow);
    QCOMPARE(grid->RowData(lastRow), last);
    QVERIFY(grid->pendingRowCount() > 0);
    QVERIFY(grid->pendingRowCount() <= pendingBefore);

    // Every row, those drawn and those read only now, shows the file.
    compareEveryRowWithAccessors();
}

void tst_RegisterFill::heldRowsAreFoundByNumberDenseOrSparse_data()
{
    QTest::addColumn<QList<qint32>>("numbers");
    QTest::addColumn<QList<qint32>>("absent");
    QTest::newRow("dense") << QList<qint32>{5, 3, 4, 9} << QList<qint32>{2, 6, 10, -1};
    QTest::newRow("sparse") << QList<qint32>{7, 2000000, 40, 1999999999} << QList<qint32>{8, 1999999998, 0};
    QTest::newRow("negative and far apart") << QList<qint32>{-2000000000, -3, 2000000000}
                                            << QList<qint32>{-2, 0, 1999999999};
}

void tst_RegisterFill::heldRowsAreFoundByNumberDenseOrSparse()
{
    QFETCH(QList<qint32>, numbers);
    QFETCH(QList<qint32>, absent);
    std::vector<RegisterRowData> rows;
    for (qint32 n : numbers) {
        RegisterRowData row;
        row.recordNumber = n;
        row.comment = QString::number(n);
        rows.push_back(row);
    }
    // A later row of the same number wins.
    RegisterRowData again;
    again.recordNumber = numbers.first();
    again.comment = QStringLiteral("again");
    rows.push_back(again);
    RegisterCells cells(nullptr);
    cells.holdRows(std::move(rows));
    for (qint32 n : numbers) {
        const RegisterRowData *held = cells.heldRow(n);
        QVERIFY2(held, qPrintable(QString::number(n)));
        QCOMPARE(held->comment, n == numbers.first() ? QStringLiteral("again") : QString::number(n));
    }
    for (qint32 n : absent)
        QVERIFY2(!cells.heldRow(n), qPrintable(QString::number(n)));
}

void tst_RegisterFill::refreshedBalancesAreRightWhetherNumbersAreDenseOrJump_data()
{
    QTest::addColumn<qint64>("lastNumber");   // the number handed out before the new row's
    QTest::newRow("dense") << qint64(0);
    // A file whose numbers jump (rows that came from elsewhere): too far apart for a table
    // indexed by number.
    QTest::newRow("jump") << qint64(1500000000);
}

void tst_RegisterFill::refreshedBalancesAreRightWhetherNumbersAreDenseOrJump()
{
    // The refresh after a write finds each row's stored balance by its number. A void
    // transaction that still has a balance stored shows "*Void*" all the same.
    QFETCH(qint64, lastNumber);
    if (lastNumber > 0)
        RegisterFixture::exec(QStringLiteral("UPDATE sqlite_sequence SET seq=? WHERE name='TransactionRecord'"),
                              {Variant::fromLong(static_cast<qint32>(lastNumber))});
    m_file.pane->OpenAccountRegister(Checking);
    // Dated before every other row: every balance below it moves.
    const qint32 added = RegisterFixture::addTransaction({.type = qdfTTIncrease, .account = Variant::fromLong(Checking),
                                                          .date = QDate(2026, 2, 15), .payee = 1,
                                                          .total = RegisterFixture::money("5")});
    QVERIFY(added > lastNumber);
    Qdf().CalcBalance(qdfCBTFundReCalcAllTransactionForAllAccount, gdbQdf.get(), Variant::missing(), qdfFTVOTByDate);
    RegisterFixture::addBalance(m_file.rows[rVoidBill], Checking, RegisterFixture::money("77"));

    m_file.pane->rows().UpdateRegisterRow(qdfMTRTNew, added);
    const QStringList updated = snapshot();
    QCOMPARE(m_file.lines(rVoidBill, 6), QStringList{QStringLiteral("*Void*")});
    QCOMPARE(m_file.lines(rCheck, 6), QStringList{QStringLiteral("955.00")});

    m_file.pane->rows().LoadRegisterRows();
    QCOMPARE(updated, snapshot());
}

QTEST_MAIN(tst_RegisterFill)
#include "tst_registerfill.moc"
