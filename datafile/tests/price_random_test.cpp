// The partial upkeep of prices and investment values, step by step, against the full
// recomputation: a seeded random sequence of trades saved, edited, voided, restored and
// deleted, shares transferred, prices typed and deleted and share splits added and removed,
// each followed by the calls that the transaction record operation or the Update Price dialog
// makes. After every step the stored figures agree with the rows, and deriving every price and
// valuing every account afresh changes nothing.
//
// Quantities are whole or half units and prices have two decimals (three after a 2-for-1
// split), so every value is exact in four decimals and the partial and the full computation
// must agree to the last ten-thousandth.
#include "qdfinvestfixture.h"

#include <map>
#include <random>

namespace {

class PriceRandomTest : public QdfInvestTest {
protected:
    void SetUp() override
    {
        QdfInvestTest::SetUp();
        accounts = {addInvestmentAccount("Brokerage"), addInvestmentAccount("IRA")};
        items = {addInvestment("Acme"), addInvestment("Bolt"), addInvestment("Core")};
        quote = addUserPriceType("Broker quote");
    }

    int pick(int from, int to) { return std::uniform_int_distribution<int>(from, to)(random); }
    template <class T>
    T pickOf(const std::vector<T> &values) { return values[std::size_t(pick(0, int(values.size()) - 1))]; }

    QDate pickDay() { return day(3, pick(1, 8)); }
    double pickPrice() { return pick(100, 5000) / 100.0; }
    double pickQuantity() { return pick(1, 40) / (pick(0, 3) == 0 ? 2.0 : 1.0); }

    std::vector<qint32> pricedTrades()
    {
        std::vector<qint32> numbers;
        std::unique_ptr<db::Recordset> rs = db->OpenRecordset(
            QStringLiteral("SELECT TransactionRecordNumber FROM TransactionRecord WHERE TransactionType IN (2, 3, 5, 7) "
                           "ORDER BY TransactionRecordNumber"));
        for (; !rs->AtEOF(); rs->MoveNext())
            numbers.push_back(rs->Fields(0).toLong());
        return numbers;
    }

    // One step; returns what it did, for the trace.
    QString step()
    {
        const std::vector<qint32> trades = pricedTrades();
        const int kind = pick(0, 99);
        if (kind < 30 || trades.empty()) {
            const qint32 type = pickOf<qint32>({qdfTTBuy, qdfTTBuy, qdfTTSell, qdfTTReinvestDivident,
                                                qdfTTReinvestInterest});
            const qint32 account = pickOf(accounts);
            const qint32 item = pickOf(items);
            const QDate date = pickDay();
            const double quantity = pickQuantity();
            const double price = pickPrice();
            const qint32 number = saveTrade(type, account, item, date, quantity, price);
            return QStringLiteral("save #%1: type %2, account %3, item %4, %5, %6 @ %7")
                .arg(number)
                .arg(type)
                .arg(account)
                .arg(item)
                .arg(date.toString(Qt::ISODate))
                .arg(quantity)
                .arg(price);
        }
        if (kind < 45) {
            const qint32 number = pickOf(trades);
            const QDate date = pick(0, 1) ? pickDay() : tradeKey(number).date;
            const double quantity = pickQuantity();
            const double price = pickPrice();
            editTrade(number, date, quantity, price);
            return QStringLiteral("edit #%1: %2, %3 @ %4").arg(number).arg(date.toString(Qt::ISODate)).arg(quantity).arg(price);
        }
        if (kind < 57) {
            const qint32 number = pickOf(trades);
            toggleVoid(number);
            return QStringLiteral("void or restore #%1").arg(number);
        }
        if (kind < 67) {
            const qint32 number = pickOf(trades);
            deleteTrade(number);
            return QStringLiteral("delete #%1").arg(number);
        }
        if (kind < 79) {
            const qint32 item = pickOf(items);
            const QDate date = pick(0, 9) == 0 ? day(1, 1, 2030) : pickDay();
            const qint32 priceType = pick(0, 4) == 0 ? quote : kSystemPriceType;
            const double price = pickPrice();
            qdf.UpdatePrice(qdfUPTUserUpdate, db.get(), Variant::missing(), Variant::fromLong(item), Variant(date),
                            Variant::fromLong(priceType), qdfPSTNone, Variant(price));
            return QStringLiteral("type price: item %1, %2, type %3, %4")
                .arg(item)
                .arg(date.toString(Qt::ISODate))
                .arg(priceType)
                .arg(price);
        }
        if (kind < 87) {
            std::unique_ptr<db::Recordset> rows = db->OpenRecordset(
                QStringLiteral("SELECT AccountItemNumber, PriceDate, PriceTypeNumber FROM PriceRecord "
                               "ORDER BY AccountItemNumber, PriceDate, PriceTypeNumber"));
            if (rows->AtEOF())
                return QStringLiteral("no price to delete");
            const int skip = pick(0, int(rows->RecordCount()) - 1);
            for (int i = 0; i < skip; ++i)
                rows->MoveNext();
            const qint32 item = rows->Fields(0).toLong();
            const QDate date = rows->Fields(1).toDate();
            const qint32 priceType = rows->Fields(2).toLong();
            qdf.UpdatePrice(qdfUPTDel, db.get(), Variant::missing(), Variant::fromLong(item), Variant(date),
                            Variant::fromLong(priceType));
            return QStringLiteral("delete price: item %1, %2, type %3")
                .arg(item)
                .arg(date.toString(Qt::ISODate))
                .arg(priceType);
        }
        if (kind < 94) {
            const qint32 from = pickOf(accounts);
            const qint32 to = from == accounts[0] ? accounts[1] : accounts[0];
            const qint32 item = pickOf(items);
            const double quantity = pickQuantity();
            const qint32 number = addShareTransfer(from, to, item, pickDay(), quantity);
            addQuantityChange(from, -quantity, item);
            addQuantityChange(to, quantity, item);
            return QStringLiteral("transfer #%1: %2 of item %3 from %4 to %5").arg(number).arg(quantity).arg(item).arg(from).arg(to);
        }
        // At most one split per investment at a time keeps prices within three decimals.
        const qint32 item = pickOf(items);
        const auto active = splits.find(item);
        if (active != splits.end()) {
            deleteShareSplit(active->second);
            splits.erase(active);
            return QStringLiteral("remove the split of item %1").arg(item);
        }
        const QDate date = day(3, pick(2, 8));
        splits[item] = saveShareSplit(pickOf(accounts), item, date, 1, 2);
        return QStringLiteral("split item %1 on %2").arg(item).arg(date.toString(Qt::ISODate));
    }

    std::vector<qint32> accounts;
    std::vector<qint32> items;
    qint32 quote = 0;
    std::map<qint32, qint32> splits;   // investment -> its active split row
    std::mt19937 random;
};

TEST_F(PriceRandomTest, partialUpkeepEqualsFullRecomputationAfterEveryStep)
{
    for (unsigned seed : {1u, 2u, 3u, 4u, 5u}) {
        SCOPED_TRACE(seed);
        exec("DELETE FROM TransactionRecord");
        exec("DELETE FROM PriceRecord");
        exec("DELETE FROM LatestPriceInfo");
        setBalance("0");
        splits.clear();
        random.seed(seed);

        QStringList done;
        for (int i = 0; i < 60; ++i) {
            done << step();
            const QString trace = done.join(QLatin1Char('\n'));
            EXPECT_EQ(priceFigureFaults().join(QLatin1Char('\n')).toStdString(), "") << trace.toStdString();
            const std::string partial = dump();
            recomputeAllPriceFigures();
            EXPECT_EQ(dump(), partial) << trace.toStdString();
            if (HasFailure())
                return;
        }
    }
}

}  // namespace
