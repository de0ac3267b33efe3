// Writes transactions through the record operation, with the arguments a test cares about named.
#pragma once

#include "qdfinvestfixture.h"
#include "qdftransactionop.h"

#include <memory>
#include <string>
#include <vector>

// The arguments of one call; whatever is left missing is not passed.
struct TxnArgs {
    // An integer cannot be missing, so this value is passed on even when a test leaves the type
    // out, as in an edit that changes just the total.
    qint32 type = qdfTTNone;
    Variant account = Variant::missing();
    Variant item = Variant::missing();
    // Passed as 255 whenever a test names no record type; the frequency below works the same way.
    qint32 recordType = 255;
    Variant date = Variant::missing();
    Variant number = Variant::missing();
    Variant toAccount = Variant::missing();
    Variant category = Variant::missing();
    Variant subCategory = Variant::missing();
    qint32 flag = qdfTFTNone;
    Variant quantity = Variant::missing();
    Variant price = Variant::missing();
    Variant total = Variant::missing();
    Variant parent = Variant::missing();
    qint32 frequency = 255;
    Variant stepCount = Variant::missing();
    Variant lastDue = Variant::missing();
    // Decides which key the balance calls start from, so a test that works in number or entry
    // order has to set it.
    qint32 order = qdfFTVOTByDate;
};

// Gives tests one path to the record operation: add, edit and remove choose the mode and the row
// number, and call passes them on with the named arguments. They share one cursor on the
// transaction table, opened for each test.
class QdfTransactionTest : public QdfInvestTest {
protected:
    void SetUp() override
    {
        // The base class goes first because the cursor is opened on its database.
        QdfInvestTest::SetUp();
        cursor = db->OpenTable(QStringLiteral("TransactionRecord"));
    }
    void TearDown() override
    {
        // The reverse of SetUp: the cursor is released before the base class takes down what it
        // was opened on.
        cursor.reset();
        QdfInvestTest::TearDown();
    }

    bool call(qint32 mode, Variant *number, const TxnArgs &a)
    {
        // The arguments go by position, so a new field in TxnArgs must replace the right
        // Variant::missing() here. Those still written out are arguments that no test can set
        // through TxnArgs.
        return qdf.ModifyTransactionRecordTableRecord(
            mode, db.get(), cursor.get(), number, a.type, a.account, a.item, a.recordType, a.date, a.number,
            a.toAccount, Variant::missing(), a.category, a.subCategory, Variant::missing(), Variant::missing(),
            Variant::missing(), Variant::missing(), a.flag, a.quantity, a.price, a.total, Variant::missing(),
            a.parent, a.frequency, a.stepCount, a.lastDue, a.order);
    }
    qint32 add(const TxnArgs &a)
    {
        // Starts empty and is filled by the operation through the pointer with the number of the
        // new row.
        Variant number;
        call(qdfMTRTNew, &number, a);
        return number.toLong();
    }
    void edit(qint32 number, const TxnArgs &a)
    {
        Variant n = Variant::fromLong(number);
        call(qdfMTRTEdit, &n, a);
    }
    void remove(qint32 number, qint32 order = qdfFTVOTByDate)
    {
        Variant n = Variant::fromLong(number);
        // A delete needs the mode, the number and the order; the other arguments keep their
        // defaults.
        TxnArgs a;
        a.order = order;
        call(qdfMTRTDel, &n, a);
    }
    Variant field(qint32 number, const char *name)
    {
        // A column name cannot be bound as a parameter, so it is put into the text, while the row
        // number is bound.
        return value(QStringLiteral("SELECT %1 FROM TransactionRecord WHERE TransactionRecordNumber=?")
                         .arg(QString::fromLatin1(name)),
                     {Variant::fromLong(number)});
    }
    static Variant dateOf(int month, int dayOfMonth) { return Variant(day(month, dayOfMonth)); }

    std::unique_ptr<db::TableCursor> cursor;
};

// Records the balance and price calls of the operation instead of making them.
class RecordingServices : public QdfTransactionServices {
public:
    // The object registers itself and must outlive the operations it records. Its destructor sets
    // the replacement to null and not to an earlier recorder, so two must not overlap.
    RecordingServices() { QdfTransactionServices::replaceForTesting(this); }
    ~RecordingServices() override { QdfTransactionServices::replaceForTesting(nullptr); }

    void calcBalance(clsQdf &, db::Database *, qint32 type, const Variant &account, qint32 order,
                     const Variant &para, const Variant &item) override
    {
        // The type is written as its number, so expected texts such as "CB3" depend on the values
        // of the constants.
        std::string call = "CB" + std::to_string(type);
        if (!account.isMissing())
            call += " a" + std::to_string(account.toLong());
        // Other types leave the order out, so a test does not notice which order they were passed.
        if (type == qdfCBTFundReCalcTransaction || type == qdfCBTFundReCalcAllTransactionForAllAccount)
            call += " o" + std::to_string(order);
        // Dates are written in ISO form, and other keys, such as numbers and share amounts, as
        // their plain text.
        if (para.isDate())
            call += " " + para.toDate().toString(Qt::ISODate).toStdString();
        else if (!para.isMissing())
            call += " " + para.toString().toStdString();
        if (!item.isMissing())
            call += " i" + std::to_string(item.toLong());
        calls.push_back(call);
    }
    void updatePrice(clsQdf &, db::Database *, qint32 type, const Variant &transaction, const Variant &item,
                     const Variant &date) override
    {
        // Parts that are missing are left out, so "UP4" alone means a call without transaction,
        // investment or date.
        std::string call = "UP" + std::to_string(type);
        if (!transaction.isMissing())
            call += " t" + std::to_string(transaction.toLong());
        if (!item.isMissing())
            call += " i" + std::to_string(item.toLong());
        if (!date.isMissing())
            call += " " + date.toDate().toString(Qt::ISODate).toStdString();
        calls.push_back(call);
    }
    void applyShareSplit(clsQdf &, db::Database *, qint32 item, const QDate &date, qint32 before,
                         qint32 after) override
    {
        calls.push_back("SS i" + std::to_string(item) + " " + date.toString(Qt::ISODate).toStdString() + " "
                        + std::to_string(before) + "/" + std::to_string(after));
    }

    // In the order the calls were made, which the tests compare as well.
    std::vector<std::string> calls;
};
