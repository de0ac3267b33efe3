// A data file for the tests of the transaction fields (fillers, accessors, validators): a copy of
// a new file made by the engine once per test program, open as the program's file with its
// shared cursors and per-file constants, and small writers that put rows in with bound SQL, so
// that a test states exactly the rows it needs (flag bytes, void rows, balances) without going
// through the record operations under test elsewhere.
//
// Numbers the writers take are the rows' own keys; the new file already holds the reserved
// categories (-32768 to -32758), the investment types 0 (Stock) to 9 (Common), the transaction
// number types 0 "Next", 1 "ATM", 2 "Balance" and, when asked for, the default categories
// (positive numbers from 1). Tests pick their own numbers above 1000 for categories.
#pragma once

#include "shell/globals.h"

#include "newfiletemplate.h"

#include "clsqdf.h"
#include "shell/datafileopen.h"
#include "qdfaccesskey.h"

#include <QDate>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

// Values in QCOMPARE failures: Long(5), String("a"), Null...
namespace QTest {
template <>
inline char *toString(const Variant &value)
{
    return qstrdup(qPrintable(value.debugString()));
}
}  // namespace QTest

struct TransactionRow {
    qint32 type = qdfTTDecrease;
    Variant account = Variant::null();
    Variant item = Variant::null();
    qint32 recordType = qdfTRTCommon;
    QDate date = QDate(2026, 3, 14);
    QString number = QString();
    Variant toOrFund = Variant::null();
    Variant payee = Variant::null();
    Variant category = Variant::null();
    Variant subCategory = Variant::null();
    Variant class1Item = Variant::null();
    Variant class1SubItem = Variant::null();
    Variant class2Item = Variant::null();
    Variant class2SubItem = Variant::null();
    qint32 flag = qdfTFTUnreconciled;
    double quantity = 0;
    double price = 0;
    Currency total = Currency();
    Variant comment = Variant::null();
};

class TransactionFieldsFixture {
public:
    // A new file, open as gdbQdf with the shared cursors and per-file constants; dates in
    // "M/d/yyyy".
    void openNewFile(bool blnDefaultCategories = false) { openCopy(newFileTemplate(blnDefaultCategories)); }

    // The same for a copy of the closed file source.
    void openCopy(const QString &source)
    {
        QStandardPaths::setTestModeEnabled(true);
        QVERIFY(m_dir.isValid());
        close();
        const QString path = m_dir.filePath(QStringLiteral("Fields%1.cwl").arg(++m_files));
        gdbQdf = openCopyOf(source, path);
        QVERIFY2(gdbQdf, qPrintable(path));
        useOpenFile();
    }

    // The file just opened as gdbQdf taken up as the program's: the shared cursors and per-file
    // constants read, dates in "M/d/yyyy".
    static void useOpenFile()
    {
        SetGlobalRecordsets(true);
        ReadPerFileConstants();
        strDateFormat = QStringLiteral("M/d/yyyy");
        Qdf().SetQdfDateFormat(strDateFormat);
    }

    static void close()
    {
        if (!gdbQdf)
            return;
        ReleaseGlobalRecordsets();
        Qdf().CloseQdf(gdbQdf.get());
        gdbQdf.reset();
    }

    // Closes the open file, copies it to target and opens the copy: what a test sees is then a
    // copy of the file, made the same way whether the fixture was just built or copied.
    void keepAsAndOpenCopy(const QString &target)
    {
        QVERIFY(gdbQdf);
        const QString path = gdbQdf->Name();
        close();
        QFile::remove(target);
        QVERIFY(QFile::copy(path, target));
        openCopy(target);
    }

    static void exec(const QString &sql, const db::Params &params) { gdbQdf->Execute(sql, params); }

    static void addAccount(qint32 number, qint32 accountType, const QString &name)
    {
        exec(QStringLiteral("INSERT INTO Account (AccountNumber, AccountType, AccountName, OpeningBalance, Balance) "
                            "VALUES (?, ?, ?, ?, ?)"),
             {Variant::fromLong(number), Variant::fromLong(accountType), Variant(name), Variant(Currency()),
              Variant(Currency())});
    }

    static void addPayee(qint32 number, const QString &name)
    {
        exec(QStringLiteral("INSERT INTO Payee (PayeeNumber, PayeeName) VALUES (?, ?)"),
             {Variant::fromLong(number), Variant(name)});
    }

    // lngCategoryType: qdfCTIncome or qdfCTExpense.
    static void addCategory(qint32 number, qint32 categoryType, const QString &name, qint32 attr = qdfCACommon)
    {
        exec(QStringLiteral("INSERT INTO Category (CategoryNumber, CategoryAttr, CategoryType, CategoryName) "
                            "VALUES (?, ?, ?, ?)"),
             {Variant::fromLong(number), Variant::fromLong(attr), Variant::fromLong(categoryType), Variant(name)});
    }

    static void addSubCategory(qint32 number, qint32 category, const QString &name)
    {
        exec(QStringLiteral("INSERT INTO SubCategory (SubCategoryNumber, CategoryNumber, SubCategoryName) "
                            "VALUES (?, ?, ?)"),
             {Variant::fromLong(number), Variant::fromLong(category), Variant(name)});
    }

    static void addClassification(qint32 number, const QString &name)
    {
        exec(QStringLiteral("INSERT INTO Classification (ClassificationNumber, ClassificationName) VALUES (?, ?)"),
             {Variant::fromLong(number), Variant(name)});
    }

    static void addClassificationItem(qint32 number, qint32 classification, const QString &name)
    {
        exec(QStringLiteral("INSERT INTO ClassificationItem (ClassificationItemNumber, ClassificationNumber, "
                            "ClassificationItemName) VALUES (?, ?, ?)"),
             {Variant::fromLong(number), Variant::fromLong(classification), Variant(name)});
    }

    static void addClassificationSubItem(qint32 number, qint32 item, const QString &name)
    {
        exec(QStringLiteral("INSERT INTO ClassificationSubItem (ClassificationSubItemNumber, "
                            "ClassificationItemNumber, ClassificationSubItemName) VALUES (?, ?, ?)"),
             {Variant::fromLong(number), Variant::fromLong(item), Variant(name)});
    }

    // itemType: an AccountItemType row (0 Stock ... 9 Common in a new file).
    static void addInvestment(qint32 number, qint32 itemType, const QString &name)
    {
        exec(QStringLiteral("INSERT INTO AccountItem (AccountItemNumber, AccountItemTypeNumber, AccountItemName) "
                            "VALUES (?, ?, ?)"),
             {Variant::fromLong(number), Variant::fromLong(itemType), Variant(name)});
    }

    static void addNumberType(qint32 number, const QString &name, const QString &numberText)
    {
        exec(QStringLiteral("INSERT INTO TransactionNumberType (TransactionNumberTypeNumber, "
                            "TransactionNumberTypeAttr, TransactionNumberTypeName, "
                            "TransactionNumberTypeTransactionNumber) VALUES (?, ?, ?, ?)"),
             {Variant::fromLong(number), Variant::fromLong(qdfTNTAUser), Variant(name), Variant(numberText)});
    }

    // The new row's TransactionRecordNumber.
    static qint32 addTransaction(const TransactionRow &row)
    {
        exec(QStringLiteral("INSERT INTO TransactionRecord (TransactionType, AccountNumber, AccountItemNumber, "
                            "TransactionRecordType, TransactionDate, TransactionNumber, ToOrFundAccountNumber, "
                            "PayeeNumber, CategoryNumber, SubCategoryNumber, Classification1ItemNumber, "
                            "Classification1SubItemNumber, Classification2ItemNumber, Classification2SubItemNumber, "
                            "TransactionFlagType, Quantity, Price, Total, Comment) "
                            "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
             {Variant::fromLong(row.type), row.account, row.item, Variant::fromLong(row.recordType),
              Variant(row.date), Variant(row.number), row.toOrFund, row.payee, row.category, row.subCategory,
              row.class1Item, row.class1SubItem, row.class2Item, row.class2SubItem, Variant::fromLong(row.flag),
              Variant(row.quantity), Variant(row.price), Variant(row.total), row.comment});
        std::unique_ptr<db::Recordset> last =
            gdbQdf->OpenRecordset(QStringLiteral("SELECT MAX(TransactionRecordNumber) AS N FROM TransactionRecord"));
        return last->Fields(QStringLiteral("N")).toLong();
    }

    static void addBalance(qint32 transaction, qint32 account, Currency balance)
    {
        exec(QStringLiteral("INSERT INTO BalanceInfo (TransactionRecordNumber, AccountNumber, Balance) "
                            "VALUES (?, ?, ?)"),
             {Variant::fromLong(transaction), Variant::fromLong(account), Variant(balance)});
    }

    // Puts the shared transaction cursor on the row, as the accessors' callers do.
    static const db::TableCursor &seekTransaction(qint32 transaction)
    {
        grecTransactionRecord->SetIndex(QStringLiteral("PrimaryIndex"));
        grecTransactionRecord->Seek({Variant::fromLong(transaction)});
        return *grecTransactionRecord;
    }

    static Currency money(const char *text) { return Currency::parse(QString::fromLatin1(text)); }

private:
    QTemporaryDir m_dir;
    int m_files = 0;
};
