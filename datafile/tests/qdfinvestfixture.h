// Investments on top of the household books: investment types, investments, investment accounts
// with their cash account, buys, sells, reinvestments, share transfers, typed prices and share
// splits, and readers and oracles for the price figures that the engine stores (PriceRecord,
// LatestPriceInfo, the price mark 128 of the transactions, Account.Balance of investment
// accounts).
//
// Rows go in with SQL. The save*/void*/delete* helpers also make the calls that the transaction
// record operation makes after it has written a row of an investment account, in its order:
// the changes of quantity first, at the current price, then the price upkeep, which revalues
// the holdings by the change of price.
#pragma once

#include "qdfbookfixture.h"
#include "qdfsharesplit.h"
#include "variant/moneyproduct.h"

#include <QStringList>

#include <optional>

// One stored PriceRecord row.
struct PriceRow {
    double price = 0;
    qint32 source = qdfPSTNone;
    bool operator==(const PriceRow &) const = default;
};

inline void PrintTo(const PriceRow &row, std::ostream *os)
{
    *os << "{price " << row.price << ", source " << row.source << "}";
}

class QdfInvestTest : public QdfBookTest {
protected:
    static constexpr qint32 kSystemPriceType = 0;

    // ---- Master rows ----

    qint32 addInvestment(const QString &name)
    {
        if (value("SELECT COUNT(*) FROM AccountItemType").toLong() == 0)
            exec("INSERT INTO AccountItemType (AccountItemTypeNumber, AccountItemTypeAttr, BasicAccountType, "
                 "AccountItemTypeName) VALUES (1, 2, 6, 'Stock')");
        const qint32 number = value("SELECT COALESCE(MAX(AccountItemNumber), 0) + 1 FROM AccountItem").toLong();
        exec("INSERT INTO AccountItem (AccountItemNumber, AccountItemTypeNumber, AccountItemName) VALUES (?, 1, ?)",
             {Variant::fromLong(number), Variant(name)});
        return number;
    }

    qint32 addUserPriceType(const QString &name)
    {
        const qint32 number = value("SELECT MAX(PriceTypeNumber) + 1 FROM PriceType").toLong();
        exec("INSERT INTO PriceType (PriceTypeNumber, PriceTypeAttr, BasicAccountType, PriceTypeName) "
             "VALUES (?, 0, 6, ?)",
             {Variant::fromLong(number), Variant(name)});
        return number;
    }

    // An investment account settling through a new cash account of its own.
    qint32 addInvestmentAccount(const QString &name)
    {
        const qint32 cash = addAccount(name + QStringLiteral(" Cash"), qdfATChecking);
        const qint32 account = addAccount(name, qdfATInvestment);
        exec("INSERT INTO AssociatedAccountInfo (AccountNumber, AssociatedAccountNumber) VALUES (?, ?)",
             {Variant::fromLong(account), Variant::fromLong(cash)});
        return account;
    }

    qint32 cashAccountOf(qint32 account)
    {
        return value("SELECT AssociatedAccountNumber FROM AssociatedAccountInfo WHERE AccountNumber=?",
                     {Variant::fromLong(account)})
            .toLong();
    }

    // ---- Investment transactions, written with SQL only ----

    // Buy, sell and reinvestment rows (any investment type): quantity x price, paid through the
    // account's cash account. A split-shares row keeps the units before in Quantity and the
    // units after in Price.
    qint32 addTrade(qint32 type, qint32 account, qint32 item, const QDate &date, double quantity, double price,
                    qint32 recordType = qdfTRTCommon)
    {
        TxnRow row;
        row.type = type;
        row.account = Variant::fromLong(account);
        row.toAccount = Variant::fromLong(cashAccountOf(account));
        row.accountItem = Variant::fromLong(item);
        row.date = date;
        row.quantity = quantity;
        row.price = price;
        row.total = Currency::fromDouble(quantity * price);
        row.recordType = recordType;
        return addTransaction(row);
    }

    // Units moved from one investment account to another (a Transfer of the investment).
    qint32 addShareTransfer(qint32 from, qint32 to, qint32 item, const QDate &date, double quantity)
    {
        TxnRow row;
        row.type = qdfTTTransfer;
        row.account = Variant::fromLong(from);
        row.toAccount = Variant::fromLong(to);
        row.accountItem = Variant::fromLong(item);
        row.date = date;
        row.quantity = quantity;
        return addTransaction(row);
    }

    // A system (or other) price row as the Update Price dialog or a transaction leaves it.
    void addPriceRow(qint32 item, const QDate &date, double price, qint32 source = qdfPSTUpdate,
                     qint32 priceType = kSystemPriceType)
    {
        exec("INSERT INTO PriceRecord (AccountItemNumber, PriceDate, PriceTypeNumber, PriceSourceType, Price) "
             "VALUES (?, ?, ?, ?, ?)",
             {Variant::fromLong(item), Variant(date), Variant::fromLong(priceType), Variant::fromLong(source),
              Variant(price)});
    }

    // Every account's stored balance, or one account's (0: all).
    void setBalance(const char *amount, qint32 account = 0)
    {
        exec("UPDATE Account SET Balance=? WHERE ? IN (0, AccountNumber)",
             {Variant(money(amount)), Variant::fromLong(account)});
    }

    void setFlag(qint32 transaction, qint32 flag)
    {
        exec("UPDATE TransactionRecord SET TransactionFlagType=? WHERE TransactionRecordNumber=?",
             {Variant::fromLong(flag), Variant::fromLong(transaction)});
    }

    // ---- What the transaction record operation does around its write ----

    // The signed quantity that a counted row moves in the account (0 for other rows).
    double quantityMove(qint32 transaction, qint32 account)
    {
        std::unique_ptr<db::Recordset> rs = db->OpenRecordset(
            QStringLiteral("SELECT TransactionType, AccountNumber, TransactionRecordType, Quantity FROM "
                           "TransactionRecord WHERE TransactionRecordNumber=?"),
            {Variant::fromLong(transaction)});
        const qint32 recordType = rs->Fields(2).toLong();
        if (recordType != qdfTRTCommon && recordType != qdfTRTSplit)
            return 0;
        const double quantity = rs->Fields(3).toDouble();
        switch (rs->Fields(0).toLong()) {
        case qdfTTBuy:
        case qdfTTReinvestDivident:
        case qdfTTReinvestInterest:
        case qdfTTIncrease:
            return quantity;
        case qdfTTSell:
        case qdfTTDecrease:
            return -quantity;
        case qdfTTTransfer:
            return rs->Fields(1).toLong() == account ? -quantity : quantity;
        default:
            return 0;
        }
    }

    void addQuantityChange(qint32 account, double change, qint32 item)
    {
        if (change != 0)
            qdf.CalcBalance(qdfCBTInvestmentAccountItemQuantityChange, db.get(), Variant::fromLong(account),
                            qdfFTVOTNone, Variant(change), Variant::fromLong(item));
    }

    // A new buy, sell or reinvestment: written, its quantity valued, its price taken.
    qint32 saveTrade(qint32 type, qint32 account, qint32 item, const QDate &date, double quantity, double price)
    {
        const qint32 number = addTrade(type, account, item, date, quantity, price);
        addQuantityChange(account, quantityMove(number, account), item);
        qdf.UpdatePrice(qdfUPTAutoUpdateByTransaction, db.get(), Variant::fromLong(number));
        return number;
    }

    struct TradeKey {
        qint32 account;
        qint32 item;
        QDate date;
    };
    TradeKey tradeKey(qint32 transaction)
    {
        std::unique_ptr<db::Recordset> rs = db->OpenRecordset(
            QStringLiteral("SELECT AccountNumber, AccountItemNumber, TransactionDate FROM TransactionRecord "
                           "WHERE TransactionRecordNumber=?"),
            {Variant::fromLong(transaction)});
        return {rs->Fields(0).toLong(), rs->Fields(1).toLong(), rs->Fields(2).toDate()};
    }

    // An edit of a priced row: the holding's change of quantity valued once (new less old, as the
    // transaction record operation values it: a holding is valued to the cent, so two changes
    // against the same quantity now would not add up to one), the old day derived again without
    // the row and the row's price taken on its new day.
    void editTrade(qint32 transaction, const QDate &date, double quantity, double price)
    {
        const TradeKey old = tradeKey(transaction);
        const double oldMove = quantityMove(transaction, old.account);
        exec("UPDATE TransactionRecord SET TransactionDate=?, Quantity=?, Price=?, Total=? "
             "WHERE TransactionRecordNumber=?",
             {Variant(date), Variant(quantity), Variant(price), Variant(Currency::fromDouble(quantity * price)),
              Variant::fromLong(transaction)});
        addQuantityChange(old.account, quantityMove(transaction, old.account) - oldMove, old.item);
        qdf.UpdatePrice(qdfUPTAutoUpdateByDelTransaction, db.get(), Variant::missing(), Variant::fromLong(old.item),
                        Variant(old.date));
        qdf.UpdatePrice(isVoid(transaction) ? qdfUPTAutoUpdateByVoidTransaction : qdfUPTAutoUpdateByTransaction,
                        db.get(), Variant::fromLong(transaction));
    }

    bool isVoid(qint32 transaction)
    {
        return value("SELECT TransactionRecordType FROM TransactionRecord WHERE TransactionRecordNumber=?",
                     {Variant::fromLong(transaction)})
                   .toLong()
            & qdfTRTVoid;
    }

    // Voids a plain row or restores a void one.
    void toggleVoid(qint32 transaction)
    {
        const TradeKey key = tradeKey(transaction);
        const double oldMove = quantityMove(transaction, key.account);
        exec("UPDATE TransactionRecord SET TransactionRecordType=(TransactionRecordType | 1) - (TransactionRecordType & 1) "
             "WHERE TransactionRecordNumber=?",
             {Variant::fromLong(transaction)});
        addQuantityChange(key.account, quantityMove(transaction, key.account) - oldMove, key.item);
        qdf.UpdatePrice(qdfUPTAutoUpdateByDelTransaction, db.get(), Variant::missing(), Variant::fromLong(key.item),
                        Variant(key.date));
        qdf.UpdatePrice(isVoid(transaction) ? qdfUPTAutoUpdateByVoidTransaction : qdfUPTAutoUpdateByTransaction,
                        db.get(), Variant::fromLong(transaction));
    }

    // The change of quantity is valued once the row has gone, as the quantity routine takes what
    // the account holds then for the quantity after the change.
    void deleteTrade(qint32 transaction)
    {
        const TradeKey key = tradeKey(transaction);
        const double move = quantityMove(transaction, key.account);
        exec("DELETE FROM TransactionRecord WHERE TransactionRecordNumber=?", {Variant::fromLong(transaction)});
        addQuantityChange(key.account, -move, key.item);
        qdf.UpdatePrice(qdfUPTAutoUpdateByDelTransaction, db.get(), Variant::missing(), Variant::fromLong(key.item),
                        Variant(key.date));
    }

    // A share-split row (units before in Quantity, units after in Price) and its rescaling.
    qint32 saveShareSplit(qint32 account, qint32 item, const QDate &date, qint32 before, qint32 after)
    {
        const qint32 number = addTrade(qdfTTSplitShares, account, item, date, before, after);
        exec("UPDATE TransactionRecord SET Total=0 WHERE TransactionRecordNumber=?", {Variant::fromLong(number)});
        ApplyShareSplit(qdf, db.get(), item, date, before, after);
        return number;
    }

    void deleteShareSplit(qint32 transaction)
    {
        std::unique_ptr<db::Recordset> rs = db->OpenRecordset(
            QStringLiteral("SELECT AccountItemNumber, TransactionDate, Quantity, Price FROM TransactionRecord "
                           "WHERE TransactionRecordNumber=?"),
            {Variant::fromLong(transaction)});
        const qint32 item = rs->Fields(0).toLong();
        const QDate date = rs->Fields(1).toDate();
        const qint32 before = rs->Fields(2).toLong();
        const qint32 after = rs->Fields(3).toLong();
        rs->Close();
        ApplyShareSplit(qdf, db.get(), item, date, after, before);
        exec("DELETE FROM TransactionRecord WHERE TransactionRecordNumber=?", {Variant::fromLong(transaction)});
    }

    // ---- Stored price figures ----

    std::optional<PriceRow> priceRow(qint32 item, const QDate &date, qint32 priceType = kSystemPriceType)
    {
        std::unique_ptr<db::Recordset> rs = db->OpenRecordset(
            QStringLiteral("SELECT Price, PriceSourceType FROM PriceRecord WHERE AccountItemNumber=? AND "
                           "PriceDate=? AND PriceTypeNumber=?"),
            {Variant::fromLong(item), Variant(date), Variant::fromLong(priceType)});
        if (rs->AtEOF())
            return std::nullopt;
        return PriceRow{rs->Fields(0).toDouble(), rs->Fields(1).toLong()};
    }

    std::optional<double> storedLatestPrice(qint32 item)
    {
        const Variant price =
            value("SELECT LatestPrice FROM LatestPriceInfo WHERE AccountItemNumber=?", {Variant::fromLong(item)});
        if (price.isEmpty())
            return std::nullopt;
        return price.toDouble();
    }

    // The transactions that carry the price mark, in entry order.
    std::vector<qint32> marked()
    {
        std::vector<qint32> numbers;
        std::unique_ptr<db::Recordset> rs = db->OpenRecordset(
            QStringLiteral("SELECT TransactionRecordNumber FROM TransactionRecord WHERE TransactionFlagType>=128 "
                           "ORDER BY TransactionRecordNumber"));
        for (; !rs->AtEOF(); rs->MoveNext())
            numbers.push_back(rs->Fields(0).toLong());
        return numbers;
    }

    double storedQuantity(qint32 transaction)
    {
        return value("SELECT Quantity FROM TransactionRecord WHERE TransactionRecordNumber=?",
                     {Variant::fromLong(transaction)})
            .toDouble();
    }

    double storedPrice(qint32 transaction)
    {
        return value("SELECT Price FROM TransactionRecord WHERE TransactionRecordNumber=?",
                     {Variant::fromLong(transaction)})
            .toDouble();
    }

    // ---- Oracles, computed here from the rows alone ----

    // The quantity of an investment held in an account, walking its counted rows.
    std::optional<double> heldQuantity(qint32 account, qint32 item)
    {
        std::unique_ptr<db::Recordset> rs = db->OpenRecordset(
            QStringLiteral("SELECT TransactionRecordNumber FROM TransactionRecord WHERE AccountItemNumber=? AND "
                           "(AccountNumber=? OR ToOrFundAccountNumber=?) AND TransactionRecordType IN (0, 4)"),
            {Variant::fromLong(item), Variant::fromLong(account), Variant::fromLong(account)});
        if (rs->AtEOF())
            return std::nullopt;
        double held = 0;
        for (; !rs->AtEOF(); rs->MoveNext())
            held += quantityMove(rs->Fields(0).toLong(), account);
        return held;
    }

    // The market value of an investment account: every holding at its stored current price,
    // quantity and price to six decimals, each holding rounded to the cent by itself.
    Currency expectedValue(qint32 account)
    {
        Currency sum;
        std::unique_ptr<db::Recordset> items =
            db->OpenRecordset(QStringLiteral("SELECT AccountItemNumber FROM AccountItem"));
        for (; !items->AtEOF(); items->MoveNext()) {
            const qint32 item = items->Fields(0).toLong();
            const std::optional<double> held = heldQuantity(account, item);
            const std::optional<double> price = storedLatestPrice(item);
            if (held && price)
                sum += MoneyProductAsShown(*held, *price, 6, 2);   // each to six decimals, as shown
        }
        return sum;
    }

    // Every way in which the stored price figures disagree with the transactions, one line each:
    // - the current price of each investment is its newest system price, and none without one;
    // - a system price taken from transactions (not typed) has transactions on its day, exactly
    //   one of them carries the mark, that one is live or else the newest of the day, and the
    //   price and source are its own;
    // - every investment account's value is its holdings at their current prices.
    QStringList priceFigureFaults()
    {
        QStringList faults;
        std::unique_ptr<db::Recordset> items =
            db->OpenRecordset(QStringLiteral("SELECT AccountItemNumber FROM AccountItem"));
        for (; !items->AtEOF(); items->MoveNext()) {
            const qint32 item = items->Fields(0).toLong();
            const Variant newest = value("SELECT Price FROM PriceRecord WHERE AccountItemNumber=? AND "
                                         "PriceTypeNumber=0 ORDER BY PriceDate DESC LIMIT 1",
                                         {Variant::fromLong(item)});
            const std::optional<double> latest = storedLatestPrice(item);
            if (newest.isEmpty() != !latest.has_value() || (latest && *latest != newest.toDouble()))
                faults << QStringLiteral("investment %1: current price %2, newest system price %3")
                              .arg(item)
                              .arg(latest ? QString::number(*latest) : QStringLiteral("none"))
                              .arg(newest.isEmpty() ? QStringLiteral("none") : QString::number(newest.toDouble()));
        }

        std::unique_ptr<db::Recordset> rows = db->OpenRecordset(
            QStringLiteral("SELECT AccountItemNumber, PriceDate, Price, PriceSourceType FROM PriceRecord "
                           "WHERE PriceTypeNumber=0 AND PriceSourceType<>2"));
        for (; !rows->AtEOF(); rows->MoveNext()) {
            const qint32 item = rows->Fields(0).toLong();
            const QDate date = rows->Fields(1).toDate();
            const QString where = QStringLiteral("investment %1 on %2: ").arg(item).arg(date.toString(Qt::ISODate));
            std::unique_ptr<db::Recordset> candidates = db->OpenRecordset(
                QStringLiteral("SELECT TransactionRecordNumber, TransactionType, TransactionRecordType, "
                               "TransactionFlagType, Price FROM TransactionRecord WHERE AccountItemNumber=? AND "
                               "TransactionDate=? AND TransactionType IN (2, 3, 5, 7) AND "
                               "TransactionRecordType IN (0, 1, 4, 5) ORDER BY TransactionRecordNumber"),
                {Variant::fromLong(item), Variant(date)});
            struct Candidate {
                bool isMarked;
                bool isVoid;
                PriceRow price;
            };
            std::vector<Candidate> day;
            for (; !candidates->AtEOF(); candidates->MoveNext())
                day.push_back({(candidates->Fields(3).toLong() & qdfTFTPriceRecordTransaction) != 0,
                               (candidates->Fields(2).toLong() & qdfTRTVoid) != 0,
                               {candidates->Fields(4).toDouble(),
                                candidates->Fields(1).toLong() == qdfTTSell ? qint32(qdfPSTSell) : qint32(qdfPSTBuy)}});
            if (day.empty()) {
                faults << where + QStringLiteral("a transaction price without transactions");
                continue;
            }
            std::vector<std::size_t> marks;
            for (std::size_t i = 0; i < day.size(); ++i) {
                if (day[i].isMarked)
                    marks.push_back(i);
            }
            if (marks.size() != 1) {
                faults << where + QStringLiteral("%1 marked transactions").arg(marks.size());
                continue;
            }
            // A void transaction gives the price only as the newest of its day.
            if (day[marks[0]].isVoid && marks[0] != day.size() - 1)
                faults << where + QStringLiteral("a void transaction that is not the newest carries the mark");
            const PriceRow source = day[marks[0]].price;
            const PriceRow stored{rows->Fields(2).toDouble(), rows->Fields(3).toLong()};
            if (!(stored == source))
                faults << where + QStringLiteral("price %1 (source %2), marked transaction %3 (source %4)")
                                      .arg(stored.price)
                                      .arg(stored.source)
                                      .arg(source.price)
                                      .arg(source.source);
        }

        std::unique_ptr<db::Recordset> accounts =
            db->OpenRecordset(QStringLiteral("SELECT AccountNumber FROM Account WHERE AccountType=8"));
        for (; !accounts->AtEOF(); accounts->MoveNext()) {
            const qint32 account = accounts->Fields(0).toLong();
            const Currency stored = accountBalance(account);
            const Currency expected = expectedValue(account);
            if (stored != expected)
                faults << QStringLiteral("account %1: value %2, holdings worth %3")
                              .arg(account)
                              .arg(stored.toString(), expected.toString());
        }
        return faults;
    }

    // The full recomputation: every day of every investment derived again from its
    // transactions, then every investment account valued afresh.
    void recomputeAllPriceFigures()
    {
        qdf.UpdatePrice(qdfUPTAutoUpdateByAllTransactionForAllAccountItem, db.get());
        qdf.CalcBalance(qdfCBTInvestmentReCalcBalanceByAllTransactionForAllAccount, db.get());
    }
};
