// Investment account values: the market value of what an investment account holds, the sum
// over every investment of the value of the quantity held at the system price (qdfholdingvalue.h).
// The current value is stored in Account.Balance and kept there by a full computation or by what
// one change of quantity or price does to one holding's value; the value at an earlier day is
// computed on demand.
//
// An investment without a price, or without a counted transaction in the account, is worth 0.
// Any other failure (the database's) is raised: a value silently left short would be wrong.
#include "clsqdf.h"
#include "qdfbookpass.h"
#include "qdfheldquantities.h"
#include "qdfholdingvalue.h"

#include "db/forwardreader.h"

#include "variant/cwlerror.h"

#include <initializer_list>
#include <map>
#include <optional>
#include <vector>

namespace {

const QString kPrimaryIndex = QStringLiteral("PrimaryIndex");

bool isWorthNothing(const CwlError &e)
{
    return e.number() == qdfENHasNotTransaction || e.number() == qdfENHasNotLatestPrice;
}

void requireCursors(db::Database *dbQdf, std::initializer_list<const db::TableCursor *> cursors)
{
    bool given = dbQdf != nullptr;
    for (const db::TableCursor *cursor : cursors)
        given = given && cursor != nullptr;
    if (!given)
        throw CwlError(qdfENInvalidPara, QStringLiteral("No data file or no table cursor is given."));
}

// Leaves the account row current in the cursor, for the write at the end.
void seekInvestmentAccount(db::TableCursor *recAccount, qint32 lngAccountNumber)
{
    recAccount->SetIndex(kPrimaryIndex);
    recAccount->Seek({Variant::fromLong(lngAccountNumber)});
    if (recAccount->NoMatch())
        throw CwlError(qdfENInvalidPara, QStringLiteral("No account has the number %1.").arg(lngAccountNumber));
    if (recAccount->Fields(QStringLiteral("AccountType")).toLong() != qdfATInvestment)
        throw CwlError(qdfENInvalidPara,
                       QStringLiteral("Account %1 is not an investment account.").arg(lngAccountNumber));
}

void seekInvestment(db::TableCursor *recAccountItem, qint32 lngAccountItemNumber)
{
    recAccountItem->SetIndex(kPrimaryIndex);
    recAccountItem->Seek({Variant::fromLong(lngAccountItemNumber)});
    if (recAccountItem->NoMatch())
        throw CwlError(qdfENInvalidPara,
                       QStringLiteral("No investment has the number %1.").arg(lngAccountItemNumber));
}

double changeArgument(const Variant &varChange, const char *what)
{
    try {
        return varChange.toDouble();
    } catch (const CwlError &) {
        throw CwlError(qdfENInvalidPara, QStringLiteral("The %1 is not a number.").arg(QLatin1String(what)));
    }
}

// Writes the account's balance at the cursor's row, unless it already is that.
void storeBalance(db::TableCursor *recAccount, Currency balance)
{
    if (recAccount->Fields(QStringLiteral("Balance")).toCurrency() == balance)
        return;
    recAccount->Edit();
    try {
        recAccount->SetField(QStringLiteral("Balance"), Variant(balance));
        recAccount->Update();
    } catch (...) {
        recAccount->CancelUpdate();
        throw;
    }
}

// Balance += the change of a holding's value (exact, as both values are already rounded).
void addToBalance(db::TableCursor *recAccount, Currency change)
{
    if (change.isZero())
        return;
    storeBalance(recAccount, recAccount->Fields(QStringLiteral("Balance")).toCurrency() + change);
}

std::vector<qint32> investmentNumbers(db::TableCursor *recAccountItem)
{
    std::vector<qint32> numbers;
    recAccountItem->SetIndex(kPrimaryIndex);
    if (recAccountItem->RecordCount() == 0)
        return numbers;
    for (recAccountItem->MoveFirst(); !recAccountItem->AtEOF(); recAccountItem->MoveNext())
        numbers.push_back(recAccountItem->Fields(QStringLiteral("AccountItemNumber")).toLong());
    return numbers;
}

// What read answers, or nothing when its failure only means the holding is worth nothing (no
// price, no counted transaction); any other failure is raised.
template <typename Read>
std::optional<double> unlessWorthNothing(Read read)
{
    try {
        return read();
    } catch (const CwlError &e) {
        if (!isWorthNothing(e))
            throw;
        return std::nullopt;
    }
}

}  // namespace

void clsQdf::RecalcInvestmentAccountBalance(db::Database *dbQdf, db::TableCursor *recAccount,
                                            db::TableCursor *recAccountItem, db::TableCursor *recLatestPriceInfo,
                                            qint32 lngAccountNumber)
{
    requireCursors(dbQdf, {recAccount, recAccountItem, recLatestPriceInfo});
    seekInvestmentAccount(recAccount, lngAccountNumber);

    // Every investment of the file is asked, the quantity first: the price is looked up only
    // for one the account holds.
    Currency value;
    for (qint32 item : investmentNumbers(recAccountItem)) {
        try {
            const double quantity = TotalQuantity(dbQdf, lngAccountNumber, item);
            value += holdingValue(quantity, LatestPrice(recLatestPriceInfo, item));
        } catch (const CwlError &e) {
            if (!isWorthNothing(e))
                throw;
        }
    }

    storeBalance(recAccount, value);
}

void clsQdf::RecalcInvestmentAccountBalances(db::Database *dbQdf, db::TableCursor *recAccount,
                                             db::TableCursor *recAccountItem, const std::vector<qint32> &accounts,
                                             const std::vector<BookHoldingRow> *holdingRows)
{
    requireCursors(dbQdf, {recAccount, recAccountItem});
    // What each account holds of each investment, from one pass over the investment rows, or
    // from the rows the caller read (in entry order): either way each holding's rows are added
    // in the order TotalQuantity adds them (qdfheldquantities.h), so each sum is the same to the
    // last bit. A holding whose rows carry no quantity at all is left to TotalQuantity, whose sum
    // of none is no number.
    struct Held {
        double quantity = 0;
        bool anyQuantity = false;
    };
    std::map<std::pair<qint32, qint32>, Held> held;   // account, investment
    const auto add = [&](qint32 account, qint32 item, bool hasQuantity, double units) {
        Held &sum = held[{account, item}];
        if (hasQuantity) {
            sum.quantity += units;
            sum.anyQuantity = true;
        }
    };
    if (holdingRows) {
        // A row counts for its own side's account and for the other side's, once when both are
        // one account, as InvestmentRowPass hands it over.
        for (const BookHoldingRow &row : *holdingRows) {
            const double quantity = row.hasQuantity ? row.quantity : 0.0;
            const bool hasOwn = row.accountNumber != kBookNoAccount;
            if (hasOwn)
                add(row.accountNumber, row.item, row.hasQuantity, QuantityMoved(row.type, true, quantity));
            if (row.toOrFundAccountNumber != kBookNoAccount && (!hasOwn || row.toOrFundAccountNumber != row.accountNumber))
                add(row.toOrFundAccountNumber, row.item, row.hasQuantity, QuantityMoved(row.type, false, quantity));
        }
    } else {
        InvestmentRowPass rows(*dbQdf, InvestmentRowPass::Quantities);
        while (rows.Next()) {
            const InvestmentRow &row = rows.Row();
            for (int i = 0; i < row.holdingCount; ++i)
                add(row.holdings[i].account, row.item, row.hasQuantity, row.holdings[i].units);
        }
    }
    // The current prices at once; each is converted only for a holding, as the seek of one
    // price is made only for one.
    std::map<qint32, Variant> prices;
    {
        db::ForwardReader rows(*dbQdf, QStringLiteral("SELECT AccountItemNumber, LatestPrice FROM LatestPriceInfo"));
        while (rows.Next())
            prices.emplace(BookLongCell(rows, 0), rows.IsNull(1) ? Variant::null() : Variant(rows.Real(1)));
    }
    const std::vector<qint32> items = investmentNumbers(recAccountItem);

    for (const qint32 account : accounts) {
        seekInvestmentAccount(recAccount, account);
        Currency value;
        for (const qint32 item : items) {
            const auto holding = held.find({account, item});
            if (holding == held.end())
                continue;   // no counted transaction: worth nothing
            const double quantity =
                holding->second.anyQuantity ? holding->second.quantity : TotalQuantity(dbQdf, account, item);
            const auto price = prices.find(item);
            if (price == prices.end())
                continue;   // no price: worth nothing
            value += holdingValue(quantity, price->second.toDouble());
        }
        storeBalance(recAccount, value);
    }
}

void clsQdf::AddQuantityChangeToBalance(db::Database *dbQdf, db::TableCursor *recAccount,
                                        db::TableCursor *recAccountItem, db::TableCursor *recLatestPriceInfo,
                                        qint32 lngAccountNumber, const Variant &varQuantityChange,
                                        qint32 lngAccountItemNumber)
{
    requireCursors(dbQdf, {recAccount, recAccountItem, recLatestPriceInfo});
    seekInvestmentAccount(recAccount, lngAccountNumber);
    seekInvestment(recAccountItem, lngAccountItemNumber);
    const double quantityChange = changeArgument(varQuantityChange, "quantity change");

    const std::optional<double> price =
        unlessWorthNothing([&] { return LatestPrice(recLatestPriceInfo, lngAccountItemNumber); });
    if (!price)
        return;   // no price: the change is worth nothing
    // The change has been made: the holding now has the quantity it leaves.
    const double held =
        unlessWorthNothing([&] { return TotalQuantity(dbQdf, lngAccountNumber, lngAccountItemNumber); }).value_or(0);
    // The account cursor's row stays current: the quantity query does not move it.
    addToBalance(recAccount, holdingValue(held, *price) - holdingValue(held - quantityChange, *price));
}

void clsQdf::AddPriceChangeToBalance(db::Database *dbQdf, db::TableCursor *recAccount,
                                     db::TableCursor *recAccountItem, db::TableCursor *recLatestPriceInfo,
                                     qint32 lngAccountNumber, const Variant &varPriceChange,
                                     qint32 lngAccountItemNumber)
{
    requireCursors(dbQdf, {recAccount, recAccountItem, recLatestPriceInfo});
    seekInvestmentAccount(recAccount, lngAccountNumber);
    seekInvestment(recAccountItem, lngAccountItemNumber);
    const double priceChange = changeArgument(varPriceChange, "price change");

    const std::optional<double> quantity =
        unlessWorthNothing([&] { return TotalQuantity(dbQdf, lngAccountNumber, lngAccountItemNumber); });
    if (!quantity)
        return;   // never traded in this account
    // The change has been made: the current price is the new one, none counting as 0.
    const double price =
        unlessWorthNothing([&] { return LatestPrice(recLatestPriceInfo, lngAccountItemNumber); }).value_or(0);
    // The quantity query and the price seek do not move the account cursor off its row.
    addToBalance(recAccount, holdingValue(*quantity, price) - holdingValue(*quantity, price - priceChange));
}

Currency clsQdf::InvestmentBalanceAsOfDate(db::Database *dbQdf, db::TableCursor *recAccountItem,
                                           qint32 lngAccountNumber, const QDate &dtmToDate) const
{
    requireCursors(dbQdf, {recAccountItem});
    Currency value;
    for (qint32 item : investmentNumbers(recAccountItem)) {
        try {
            const double quantity = TotalQuantityAsOfDate(dbQdf, lngAccountNumber, item, dtmToDate);
            value += holdingValue(quantity, LatestPriceAsOfDate(dbQdf, item, dtmToDate));
        } catch (const CwlError &e) {
            if (!isWorthNothing(e))
                throw;
        }
    }
    return value;
}
