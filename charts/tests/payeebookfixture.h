// A household's books for the report tests: accounts, payees, categories with sub-categories,
// classification items and sub-items, and transactions that name them, written with SQL the way
// the record operations store them. Rows read like a ledger:
//     addTxn({.type = qdfTTDecrease, .account = checking, .date = day(3, 5), .total = money("40"),
//             .payee = grocer});
#pragma once

#include "qdfbookfixture.h"
#include "qdcrtestsupport.h"

#include "clsqdcr.h"
#include "qdcrarrays.h"

#include <QTime>

#include <string>
#include <vector>

// One TransactionRecord row with everything a report may filter on.
struct BookTxn {
    qint32 type = qdfTTDecrease;                 // as stored (1-12)
    Variant account = Variant::null();
    Variant toAccount = Variant::null();
    QDate date = QDate(2024, 1, 1);
    QTime time{};                                // a time of day, when the row keeps one
    Currency total{};
    qint32 recordType = qdfTRTCommon;
    Variant payee = Variant::null();
    Variant category = Variant::null();
    Variant subCategory = Variant::null();
    Variant class1Item = Variant::null();
    Variant class1SubItem = Variant::null();
    Variant class2Item = Variant::null();
    Variant class2SubItem = Variant::null();
};

class PayeeBookTest : public QdfBookTest {
protected:
    void SetUp() override
    {
        QdfBookTest::SetUp();
        qdf.SetQdfDateFormat(QStringLiteral("M/d/yyyy"));
    }

    // Each adder numbers its rows from 1, unless a number is given (negative ones included).
    qint32 addPayee(const QString &name, qint32 number = 0)
    {
        return insertNamed("INSERT INTO Payee (PayeeNumber, PayeeName) VALUES (?, ?)", "Payee", number, {Variant(name)});
    }
    qint32 addCategory(const QString &name, qint32 categoryType = qdfCTExpense, qint32 number = 0)
    {
        return insertNamed("INSERT INTO Category (CategoryNumber, CategoryName, CategoryType, CategoryAttr) "
                           "VALUES (?, ?, ?, 0)",
                           "Category", number, {Variant(name), Variant::fromLong(categoryType)});
    }
    qint32 addSubCategory(qint32 category, const QString &name)
    {
        return insertNamed("INSERT INTO SubCategory (SubCategoryNumber, SubCategoryName, CategoryNumber) "
                           "VALUES (?, ?, ?)",
                           "SubCategory", 0, {Variant(name), Variant::fromLong(category)});
    }
    // An item of a classification of its own name; the classification is made on first use.
    qint32 addClassificationItem(const QString &name)
    {
        if (value("SELECT COUNT(*) FROM Classification").toLong() == 0)
            exec("INSERT INTO Classification (ClassificationNumber, ClassificationName) VALUES (1, 'Projects')");
        return insertNamed("INSERT INTO ClassificationItem (ClassificationItemNumber, ClassificationItemName, "
                           "ClassificationNumber) VALUES (?, ?, 1)",
                           "ClassificationItem", 0, {Variant(name)});
    }
    qint32 addClassificationSubItem(qint32 item, const QString &name)
    {
        return insertNamed("INSERT INTO ClassificationSubItem (ClassificationSubItemNumber, "
                           "ClassificationSubItemName, ClassificationItemNumber) VALUES (?, ?, ?)",
                           "ClassificationSubItem", 0, {Variant(name), Variant::fromLong(item)});
    }

    qint32 addTxn(const BookTxn &row)
    {
        const Variant date = row.time.isValid() ? Variant::fromDateTime(row.date, row.time) : Variant(row.date);
        exec("INSERT INTO TransactionRecord (TransactionType, AccountNumber, ToOrFundAccountNumber, "
             "TransactionDate, TransactionNumber, Total, TransactionRecordType, PayeeNumber, CategoryNumber, "
             "SubCategoryNumber, Classification1ItemNumber, Classification1SubItemNumber, "
             "Classification2ItemNumber, Classification2SubItemNumber, TransactionFlagType, Quantity, Price) "
             "VALUES (?, ?, ?, ?, '', ?, ?, ?, ?, ?, ?, ?, ?, ?, 0, 0, 0)",
             {Variant::fromLong(row.type), row.account, row.toAccount, date, Variant(row.total),
              Variant::fromLong(row.recordType), row.payee, row.category, row.subCategory, row.class1Item,
              row.class1SubItem, row.class2Item, row.class2SubItem});
        return value("SELECT MAX(TransactionRecordNumber) FROM TransactionRecord").toLong();
    }

    // A split transaction as the register stores it: the parent with the whole Total, and its
    // lines in the same account, of record type parent's plus 4, linked by SplitTransactionInfo.
    qint32 addSplitTxn(const BookTxn &parent, std::vector<BookTxn> lines)
    {
        const qint32 parentNumber = addTxn(parent);
        for (BookTxn &line : lines) {
            line.account = parent.account;
            line.date = parent.date;
            line.recordType = parent.recordType + qdfTRTSplit;
            const qint32 lineNumber = addTxn(line);
            exec("INSERT INTO SplitTransactionInfo (TransactionRecordNumber, SplitTransactionRecordNumber) "
                 "VALUES (?, ?)",
                 {Variant::fromLong(parentNumber), Variant::fromLong(lineNumber)});
        }
        return parentNumber;
    }

    // A scheduled transaction: its row (record type qdfTRTPaymentCalendar, dated on the next due
    // date) and its PaymentCalendar row.
    qint32 addSchedule(BookTxn row, qint32 frequencyType, qint32 frequencyExtInfo = 1)
    {
        row.recordType = qdfTRTPaymentCalendar;
        const qint32 number = addTxn(row);
        exec("INSERT INTO PaymentCalendar (TransactionRecordNumber, FrequencyType, FrequencyExtInfo, LastDueDate) "
             "VALUES (?, ?, ?, ?)",
             {Variant::fromLong(number), Variant::fromLong(frequencyType), Variant::fromLong(frequencyExtInfo),
              Variant(qdf.qdfMaxDate())});
        return number;
    }

    // The entries of a row builder as "label=value" texts, values with two decimals.
    static std::vector<std::string> entries(const QdcrValues &values, const QdcrLabels &labels)
    {
        std::vector<std::string> out;
        for (int i = 1; i <= labels.upperBound(); ++i)
            out.push_back((labels(i) + QLatin1Char('=') + QString::number(values(1, i), 'f', 2)).toStdString());
        return out;
    }

    clsQdcr cr;

private:
    qint32 insertNamed(const char *sql, const char *table, qint32 number, db::Params rest)
    {
        if (number == 0) {
            number = value(QStringLiteral("SELECT COALESCE(MAX(%1Number), 0) + 1 FROM %1").arg(QLatin1String(table)))
                         .toLong();
        }
        rest.insert(rest.begin(), Variant::fromLong(number));
        exec(sql, rest);
        return number;
    }
};
