// The days of a generated book: spending, income, transfers, splits, voids and trades, and the
// money the household moves so that it can pay for them.
#include "bookwriter.h"

#include "bookprofile.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <utility>

namespace {

constexpr qint64 kUnit = Currency::Scale;
// Money is moved in whole hundreds, with a hundred to spare.
constexpr qint64 kFundingStep = 100 * kUnit;
// What a checking account keeps before its surplus is invested.
constexpr qint64 kCheckingReserve = 2000 * kUnit;
// What a cash account keeps for the fees it pays (the allowance, the bakery) when something else
// is bought; and the most that drawing at the ATM fills it to (what a payday fills the wallet to).
constexpr qint64 kCashKept = 100 * kUnit;
constexpr qint64 kCashHeld = 300 * kUnit;

Variant money(qint64 tenThousandths)
{
    return Variant(Currency::fromRaw(tenThousandths));
}

qint64 roundUpTo(qint64 amount, qint64 step)
{
    return (amount + step - 1) / step * step;
}

bool isCard(qint32 type)
{
    return type == qdfATCreditCard;
}

bool isBankKind(qint32 type)
{
    return type == qdfATChecking || type == qdfATSavings || type == qdfATBank;
}

}  // namespace

void BookWriter::writeTransactions()
{
    const int days = static_cast<int>(m_span.firstDay.daysTo(m_span.lastDay)) + 1;
    // Typed prices: weekly on the 100,000 book of ten years, fewer on small ones.
    const int updatesPerSecurity = std::clamp(m_target / 200, 4, 520);
    const int priceInterval = std::max(1, days / updatesPerSecurity);
    std::vector<int> splitDays;
    for (const auto &[index, at] : kShareSplits)
        splitDays.push_back(static_cast<int>(days * at));
    // The history's rows spread evenly over the days, but for a planned household's trips, whose
    // days away hold half as many (a day's meals and outings at the places of the trip, and few
    // bills), and for Christmas Day and New Year's Day, when the shops and the markets are shut and
    // only what recurs (a direct debit, a bank's interest) is booked.
    std::vector<qint64> rowsUpTo(static_cast<std::size_t>(days));   // the days' shares of the rows, added up
    for (int day = 0; day < days; ++day) {
        const QDate date = m_span.firstDay.addDays(day);
        const qint64 share = shopsShutOn(date) ? 0 : m_household && tripOn(date) ? 1 : 2;
        rowsUpTo[std::size_t(day)] = (day > 0 ? rowsUpTo[std::size_t(day - 1)] : 0) + share;
    }
    // (A book of one such day holds its rows on it.)
    if (rowsUpTo.back() == 0)
        std::fill(rowsUpTo.begin(), rowsUpTo.end(), 1);

    // What recurs goes on to the last day, even when the rows of chance have run out a little
    // early, so that the schedules follow their history.
    for (int day = 0; day < days && (m_summary.transactions + m_reservedRows < m_target || !m_recurring.empty());
         ++day) {
        const QDate date = m_span.firstDay.addDays(day);
        m_today = date;
        batch([&] {
            // A split comes before the day's prices, which are then in the new shares.
            for (std::size_t i = 0; i < splitDays.size(); ++i) {
                if (splitDays[i] == day)
                    shareSplit(kShareSplits[i].first, date);
            }
            if (day % priceInterval == priceInterval / 2)
                updatePrices(date);
            // A planned household's day (a trip's cash, the house) comes before the bills.
            if (m_household)
                householdDay(date);
            recurring(date);
            if (m_household) {
                payDividends(date);
                invest(date);
            }
            // The schedules come after the history's rows.
            const qint64 dueByToday =
                qint64(m_target - m_reservedRows) * rowsUpTo[std::size_t(day)] / rowsUpTo.back();
            while (m_summary.transactions < dueByToday)
                event(date);
            if (m_household)
                householdDayEnd(date);
        });
    }
}

// A random event of the day. What recurred on fixed days stands in for as many random events of
// its kind (spending here; income and moves between accounts in earn() and transfer()), so that a
// book holds about as many of each kind as the mix gives, whatever recurs in it. On a planned
// household's trip, what it buys besides its day's meals and outings is bought at the places of
// the trip too.
void BookWriter::event(const QDate &date)
{
    static const std::vector<int> weights(kEventMix.begin(), kEventMix.end());
    static const std::vector<int> householdWeights(kHouseholdMix.begin(), kHouseholdMix.end());
    const int kind = m_random.weighted(m_household ? householdWeights : weights);
    if (kind == Spend && m_spendCredit > 0) {
        --m_spendCredit;
        return;
    }
    const TripSpec *trip = m_household ? tripOn(date) : nullptr;
    if (trip && (kind == Spend || kind == Split || kind == Void)) {
        tripDay(*trip, date, 1, true);
        return;
    }
    switch (kind) {
    case Spend: spend(date); break;
    case Earn: earn(date); break;
    case Transfer: transfer(date); break;
    case Split: split(date); break;
    case Void: voided(date); break;
    case Buy: buy(date); break;
    case Sell: sell(date); break;
    case Dividend: dividend(date, false); break;
    case Reinvest: dividend(date, true); break;
    default: break;
    }
}

// ---- The household's own money moves ----

// Cash comes out of a bank account at its bank's ATM.
void BookWriter::markWithdrawal(Txn &t) const
{
    const qint32 from = t.account.toLong();
    const qint32 to = t.toAccount.toLong();
    const auto bank = m_accountBank.find(from);
    if (m_accountType.at(to) != qdfATCash || !isBankKind(m_accountType.at(from)) || bank == m_accountBank.end())
        return;
    t.number = Variant(QStringLiteral("ATM"));
    if (t.payee.isMissing())
        t.payee = Variant::fromLong(namedPayee(bank->second));
}

void BookWriter::moveMoney(qint32 from, qint32 to, qint64 amount, const QDate &date, const Variant &payee,
                           const Variant &memo)
{
    Txn t;
    t.type = qdfTTTransfer;
    t.account = Variant::fromLong(from);
    t.toAccount = Variant::fromLong(to);
    t.payee = payee;
    t.comment = memo;
    t.date = Variant(date);
    t.flag = flagOf(from, date) + qdfTFTToOrFundAccountTransactionFlag * flagOf(to, date);
    t.total = money(amount);
    markWithdrawal(t);
    write(t);
    ++m_summary.transfers;
    if (!t.number.isMissing()) {
        auto &drawn = m_drawnToday[to];
        drawn = {date, drawn.first == date ? drawn.second + amount : amount};
    }
}

// What a cash account can pay with today: the register lists the day's ATM withdrawals after
// its other rows (by their number), so cash drawn today pays for nothing before tomorrow.
qint64 BookWriter::cashOnHand(qint32 account) const
{
    const auto drawn = m_drawnToday.find(account);
    return balance(account) - (drawn != m_drawnToday.end() && drawn->second.first == m_today ? drawn->second.second : 0);
}

// Fills the account from its funder (and that one from its own, as far as they go) so that it
// holds amount; true when it does. Cards pay on credit and need no filling; a cash account pays
// only with the cash it has (it is filled at the ATM on paydays, or when it runs low). A planned
// household never dips into its savings to pay (they are drawn for a purpose of their own) nor
// fills the business's account from the family's.
bool BookWriter::fund(qint32 account, qint64 amount, const QDate &date, int depth)
{
    if (m_accountType[account] == qdfATCash)
        return cashOnHand(account) >= amount;
    if (isCard(m_accountType[account]) || balance(account) >= amount)
        return true;
    const auto funder = m_funder.find(account);
    if (funder == m_funder.end() || depth > 3)
        return false;
    if (m_household && (m_role[account] == Role::Business || m_role[funder->second] == Role::Saving))
        return false;
    qint64 move = roundUpTo(amount - balance(account), kFundingStep) + kFundingStep;
    fund(funder->second, move, date, depth + 1);
    move = std::min(move, balance(funder->second) / kFundingStep * kFundingStep);
    if (move <= 0)
        return false;
    moveMoney(funder->second, account, move, date);
    ++m_summary.fundingTransfers;
    return balance(account) >= amount;
}

// ---- Income and spending ----

// A bill at one of the shops, in one of the categories its kind books. A health savings account
// pays only for healthcare, at the pharmacy and the doctor's, a store's card at its store; a check
// is written where a shop takes one; an ATM withdrawal is cash from the account's bank (a planned
// household takes its cash into the wallet instead, so none vanishes).
Txn BookWriter::spending(const QDate &date, qint32 account)
{
    Txn t;
    t.type = qdfTTDecrease;
    t.account = Variant::fromLong(account);
    t.date = Variant(date);
    const bool health = account == m_healthAccount;
    qint32 payee = 0;
    std::size_t kind = 0;
    // A planned household that has spent a category's allowance for the month shops for other things.
    for (int tries = 0; tries < 10; ++tries) {
        // (The doctor sees the family on working days.)
        payee = health ? m_random.pick(m_kindPayees[m_random.percent(60) || !opensOn(m_doctorKind) ? m_pharmacyKind
                                                                                                  : m_doctorKind])
                       : shopFor(account);
        kind = m_payeeKind.at(payee);
        std::tie(t.category, t.subCategory) = kindCategory(kind, health ? "Healthcare" : nullptr);
        if (!m_household || !allowanceSpent(t.category.toLong()))
            break;
    }
    t.payee = Variant::fromLong(payee);
    t.flag = flagOf(account, date);
    t.total = money(withinMeans(m_random.units(kPayeeKinds[kind].lo, kPayeeKinds[kind].hi)));
    auto check = m_nextCheck.find(account);
    if (check != m_nextCheck.end() && kPayeeKinds[kind].takesChecks && m_random.percent(50)) {
        t.number = Variant(QString::number(check->second++));
        ++m_summary.checks;
    } else if (!m_household && check != m_nextCheck.end() && m_random.percent(10)) {
        t.type = qdfTTATM;
        t.number = Variant(QStringLiteral("ATM"));
        t.payee = Variant::fromLong(namedPayee(m_accountBank.at(account)));
        std::tie(t.category, t.subCategory) = categoryPair("Cash Withdrawal", nullptr);
        t.total = money(qint64(m_random.between(1, 15)) * 20 * kUnit);
    }
    if (m_random.percent(10))
        t.comment = Variant(QStringLiteral("Receipt %1").arg(m_random.between(1000, 99999)));
    classify(t);
    return t;
}

// A shop, of a kind drawn by how often the household goes there, of those open today.
qint32 BookWriter::pickShop()
{
    std::vector<int> visits;
    for (std::size_t kind = 0; kind < kPayeeKinds.size(); ++kind)
        visits.push_back(opensOn(kind) ? kPayeeKinds[kind].visits : 0);
    return m_random.pick(m_kindPayees[std::size_t(m_random.weighted(visits))]);
}

// Whether shops of the kind see the household today: those seen by appointment (the doctor) on
// working days only.
bool BookWriter::opensOn(std::size_t kind) const
{
    return !kPayeeKinds[kind].byAppointment || isWorkingDay(m_today);
}

// The shop where the account buys or is refunded: a store's card at its store, any other anywhere.
qint32 BookWriter::shopFor(qint32 account)
{
    const auto store = m_storeOf.find(account);
    return store != m_storeOf.end() ? store->second : pickShop();
}

// The card that pays when an account's money has run out. A purchase paid in cash leaves the
// cash that is kept.
qint32 BookWriter::payingAccount(qint32 account, qint64 amount, const QDate &date, qint64 kept)
{
    if (m_accountType[account] == qdfATCash)
        amount += kept;
    return fund(account, amount, date) ? account : this->account("Visa Card");
}

// The account a purchase is drawn on, by the accounts' shares of the spending; but a planned
// household's everyday cash that has paid for nothing in six weeks pays next, as far as it holds
// (the petty cash, of the least share, lay idle for months with its money in it).
qint32 BookWriter::spendingAccount(const QDate &date)
{
    constexpr qint64 kLongestIdle = 42;
    const qint32 drawn = m_random.pick(m_spendAccounts);
    for (const auto &[cash, lastPaid] : m_cashLastPaid) {
        if (lastPaid.daysTo(date) >= kLongestIdle)
            return cash;
    }
    return drawn;
}

void BookWriter::spend(const QDate &date)
{
    // A planned household's side business buys now and then what it needs.
    if (m_household && m_random.percent(kBusinessCostPercent) && businessCost(date))
        return;
    Txn t = spending(date, spendingAccount(date));
    const qint32 account = payingAccount(t.account.toLong(), t.total.toCurrency().raw(), date, kCashKept);
    if (account != t.account.toLong()) {
        // The check that was meant for it is not written after all.
        if (!t.number.isMissing() && t.type == qdfTTDecrease) {
            --m_nextCheck[t.account.toLong()];
            --m_summary.checks;
        }
        t.account = Variant::fromLong(account);
        t.type = qdfTTDecrease;
        t.number = Variant::missing();
        t.flag = flagOf(account, date);
    }
    write(t);
    useAllowance(t);
    ++m_summary.plain;
}

// Income other than the payroll, by the account it is paid into: a savings account's interest
// from its bank, the employer's contribution to the health savings, a refund onto a card, and
// into checking or cash the side business's clients or a gift. In a book denser than a
// household's, the amounts grow with it, so that the household still pays for what it does.
void BookWriter::earn(const QDate &date)
{
    if (m_household) {
        householdIncome(date);
        return;
    }
    Txn t;
    t.type = qdfTTIncrease;
    const qint32 account = m_random.pick(m_incomeAccounts);
    // The payroll stands in for income into the accounts it is paid into.
    if (m_earnCredit > 0 && m_payrollAccounts.count(account)) {
        --m_earnCredit;
        return;
    }
    t.account = Variant::fromLong(account);
    t.date = Variant(date);
    t.flag = flagOf(account, date);
    const qint32 type = m_accountType[account];
    if (type == qdfATSavings || type == qdfATBank) {
        t.payee = Variant::fromLong(namedPayee(m_accountBank.at(account)));
        std::tie(t.category, t.subCategory) = categoryPair("Investment Income", "Interest");
        t.total = money(m_random.cents(100, 4000) * m_incomeScale);
    } else if (account == m_healthAccount) {
        t.payee = Variant::fromLong(namedPayee("Northwind Traders"));
        std::tie(t.category, t.subCategory) = categoryPair("Wages & Salary", "Employer Contributions");
        t.total = money(m_random.units(25, 100) * m_incomeScale);
    } else if (type == qdfATCreditCard) {
        const qint32 shop = shopFor(account);
        const std::size_t kind = m_payeeKind.at(shop);
        t.payee = Variant::fromLong(shop);
        std::tie(t.category, t.subCategory) = kindCategory(kind);
        t.total = money(m_random.units(kPayeeKinds[kind].lo, kPayeeKinds[kind].hi));
        t.comment = Variant(QStringLiteral("Refund"));
    } else {
        const bool business = account == m_businessAccount;
        const PayeeRows &source =
            pickRows(kIncomeSources, [&](const PayeeRows &rows) { return !business || rows.business; });
        t.payee = Variant::fromLong(namedPayee(source.payee));
        std::tie(t.category, t.subCategory) = categoryPair(source.category, source.subCategory);
        t.total = money(m_random.units(source.lo, source.hi) * m_incomeScale);
    }
    classify(t);
    write(t);
    ++m_summary.plain;
}

// A move between two of the household's accounts: a card is paid what it owes, a loan no more
// than is left of it, and money leaves an account only as far as it is there.
void BookWriter::transfer(const QDate &date)
{
    std::vector<int> weights;
    for (const TransferSpec &spec : kTransfers)
        weights.push_back(m_recurringMoves.count({account(spec.from), account(spec.to)}) ? 0 : spec.weight);
    const TransferSpec &spec = kTransfers[static_cast<std::size_t>(m_random.weighted(weights))];
    const qint32 from = account(spec.from);
    const qint32 to = account(spec.to);
    const qint64 step = qint64(spec.step) * kUnit;
    qint64 amount = step > 0 ? m_random.between(spec.lo / spec.step, spec.hi / spec.step) * step
                             : m_random.units(spec.lo, spec.hi);
    const qint32 toType = m_accountType[to];
    if (toType == qdfATCash)
        amount = std::min(amount, kCashHeld - balance(to));
    if (toType == qdfATCreditCard || toType == qdfATLiability) {
        const qint64 owed = -balance(to);
        if (owed <= 0)
            return;
        amount = toType == qdfATCreditCard ? owed : std::min(amount, owed);
    }
    // Debts are paid from savings if need be, and as far as the money goes; what is put aside
    // comes only from what checking holds beyond its reserve.
    const bool debt = toType == qdfATCreditCard || toType == qdfATLiability;
    if (m_accountType[from] != qdfATChecking)
        amount = std::min(amount, balance(from));
    else if (!debt)
        amount = std::min(amount, balance(from) - kCheckingReserve);
    else if (!fund(from, amount, date))
        amount = std::min(amount, balance(from));
    if (step > 0)
        amount = amount / step * step;
    if (amount < qint64(spec.lo) * kUnit)
        return;
    if (m_transferCredit >= 2) {
        m_transferCredit -= 2;
        return;
    }
    moveMoney(from, to, amount, date, debtPayee(from, to));
}

// A shopping trip at a shop that sells many things, split over two to four of its kind's
// categories; now and then a gift card of the shop is bought on the trip, a transfer line into
// the gift cards account (which pays for nothing it does not hold). A store's card shops at its
// store.
void BookWriter::split(const QDate &date)
{
    qint32 drawn = m_random.pick(m_household ? m_splitAccounts : m_spendAccounts);
    const auto store = m_storeOf.find(drawn);
    const qint32 shop = store != m_storeOf.end() ? store->second : m_random.pick(m_splitPayees);
    const std::size_t kind = m_payeeKind.at(shop);
    const std::vector<std::size_t> lineCategories = pickDistinct(kPayeeKinds[kind].categories, m_random.between(2, 4));
    std::vector<qint64> amounts;
    qint64 total = 0;
    for (std::size_t i = 0; i < lineCategories.size(); ++i) {
        amounts.push_back(withinMeans(m_random.units(3, 150)));
        total += amounts.back();
    }
    const qint32 giftCards = this->account("Gift Cards");
    // A planned household buys a gift card with checking, once it has spent the last one.
    const bool withTransfer =
        m_summary.splitParents % 4 == 0
        && (!m_household || (m_accountType[drawn] == qdfATChecking && balance(giftCards) < 50 * kUnit));
    if (withTransfer) {
        amounts.push_back(qint64(m_random.between(1, 4)) * 25 * kUnit);
        total += amounts.back();
    }
    if (withTransfer && drawn == giftCards)
        drawn = this->account("Visa Card");
    const qint32 account = payingAccount(drawn, total, date, kCashKept);

    Txn parent;
    parent.type = qdfTTDecrease;
    parent.account = Variant::fromLong(account);
    parent.date = Variant(date);
    parent.payee = Variant::fromLong(shop);
    parent.category = Variant::fromLong(m_splitCategory);
    parent.flag = flagOf(account, date);
    parent.total = money(total);
    const qint32 parentNumber = write(parent);
    ++m_summary.splitParents;

    for (std::size_t i = 0; i < amounts.size(); ++i) {
        Txn line;
        line.account = Variant::fromLong(account);
        line.recordType = qdfTRTSplit;
        line.parent = Variant::fromLong(parentNumber);
        line.total = money(amounts[i]);
        if (withTransfer && i + 1 == amounts.size()) {
            line.type = qdfTTTransfer;
            line.toAccount = Variant::fromLong(giftCards);
            line.flag = parent.flag + qdfTFTToOrFundAccountTransactionFlag * flagOf(giftCards, date);
            line.comment = Variant(QStringLiteral("Gift card"));
        } else {
            line.type = qdfTTDecrease;
            const CategoryShare &share = kPayeeKinds[kind].categories[lineCategories[i]];
            std::tie(line.category, line.subCategory) = categoryPair(share.category, share.subCategory);
            classify(line, shop);
        }
        write(line);
        useAllowance(line);
        ++m_summary.splitLines;
    }
}

// count different categories of the shares that are in season, drawn by their weights (as many as
// there are; for a planned household, of those whose allowance for the month is not spent).
std::vector<std::size_t> BookWriter::pickDistinct(const std::vector<CategoryShare> &shares, int count)
{
    std::vector<int> weights;
    int left = 0;
    for (const CategoryShare &share : shares) {
        const bool bought = inSeason(share, m_today.month())
                            && !(m_household && allowanceSpent(categoryNamed(share.category)));
        weights.push_back(bought ? share.weight : 0);
        left += bought ? 1 : 0;
    }
    std::vector<std::size_t> picked;
    while (int(picked.size()) < count && int(picked.size()) < left) {
        const std::size_t i = static_cast<std::size_t>(m_random.weighted(weights));
        picked.push_back(i);
        weights[i] = 0;
    }
    return picked;
}

// A payment entered and then voided.
void BookWriter::voided(const QDate &date)
{
    const Txn t = spending(date, m_random.pick(m_spendAccounts));
    const auto cash = m_cashLastPaid.find(t.account.toLong());
    const QDate lastPaid = cash != m_cashLastPaid.end() ? cash->second : QDate();
    const qint32 number = write(t);
    // What is voided paid for nothing.
    if (cash != m_cashLastPaid.end())
        cash->second = lastPaid;
    Variant n = Variant::fromLong(number);
    const Variant none = Variant::missing();
    m_qdf.ModifyTransactionRecordTableRecord(qdfMTRTEdit, &m_db, m_txCursor.get(), &n, qdfTTNone, none, none,
                                             qdfTRTVoid, none, none, none, none, none, none, none, none, none, none,
                                             qdfTFTNone, none, none, none, none, none, 255, none, none,
                                             qdfFTVOTByDate);
    m_balance[t.account.toLong()] += t.total.toCurrency().raw();
    noteSpending(t, -1);
    ++m_summary.voids;
}

// ---- Investments ----

const BookWriter::Broker &BookWriter::broker()
{
    return m_brokers[m_random.percent(70) ? 0 : 1];
}

// Today's price of a security, to the cent, moving a little around its last typed price.
double BookWriter::tradePrice(std::size_t security)
{
    const double price = m_price[security] * (1.0 + double(m_random.between(-100, 100)) / 10000.0);
    return std::max(0.01, std::round(price * 100.0) / 100.0);
}

// A row of the investment account on one security, paid from or into its cash account, with
// both sides' flags.
Txn BookWriter::brokerRow(qint32 type, const Broker &b, std::size_t security, const QDate &date)
{
    Txn t;
    t.type = type;
    t.account = Variant::fromLong(b.account);
    t.item = Variant::fromLong(m_securities[security]);
    t.toAccount = Variant::fromLong(b.cash);
    t.date = Variant(date);
    t.flag = flagOf(b.account, date) + qdfTFTToOrFundAccountTransactionFlag * flagOf(b.cash, date);
    return t;
}

// A trade of quantity shares at about price, for exactly their cost: quantity times the price as
// the program works it out, to the cent as it rounds (a half away from zero), so that no
// commission shows (the register shows the total less quantity times price as one). A trade of
// tenths of a share is made at the price nearest below, to the cent, at which they cost whole
// cents.
Txn BookWriter::trade(qint32 type, const Broker &b, std::size_t security, const QDate &date, double quantity,
                      double price)
{
    price = priceInWholeCents(price, quantity);
    Txn t = brokerRow(type, b, security, date);
    t.quantity = Variant(quantity);
    t.price = Variant(price);
    t.total = Variant(Currency::fromDouble(quantity * price).roundedAsShown(2));
    return t;
}

// The price to the cent, at most the given one (but at least one such step), at which the
// quantity, whole or in tenths of a share, costs whole cents: n tenths at c cents cost n * c / 10
// cents, so c must be a multiple of 10 / gcd(n, 10). A quantity of finer fractions keeps the price.
double BookWriter::priceInWholeCents(double price, double quantity)
{
    const qint64 tenths = std::llround(quantity * 10.0);
    const qint64 cents = std::llround(price * 100.0);
    if (std::abs(quantity * 10.0 - double(tenths)) > 1e-6 || tenths <= 0)
        return double(cents) / 100.0;
    const qint64 step = 10 / std::gcd<qint64, qint64>(tenths, 10);
    return double(std::max(step, cents / step * step)) / 100.0;
}

// A purchase paid from the investment's cash account, which the household fills first from
// what its checking account holds beyond its reserve; it buys fewer shares, or none, when that
// is not enough.
void BookWriter::buy(const QDate &date)
{
    const Broker &b = broker();
    const std::size_t security = m_random.pick(b.securities);
    const double price = tradePrice(security);
    const qint64 share = qint64(std::llround(price * 100.0)) * 100;
    int quantity = m_random.between(1, 60);
    const auto funder = m_funder.find(b.cash);
    // What the cards owe is paid before anything is invested.
    qint64 owed = 0;
    for (const auto &[number, type] : m_accountType) {
        if (type == qdfATCreditCard)
            owed += std::max<qint64>(0, -balance(number));
    }
    const qint64 surplus = funder == m_funder.end()
                               ? 0
                               : std::max<qint64>(0, balance(funder->second) - kCheckingReserve - owed);
    const qint64 affordable = std::max<qint64>(0, balance(b.cash)) + surplus / kFundingStep * kFundingStep;
    quantity = static_cast<int>(std::min<qint64>(quantity, affordable / share));
    if (quantity < 1)
        return;
    const qint64 cost = share * quantity;
    if (balance(b.cash) < cost) {
        moveMoney(funder->second, b.cash, roundUpTo(cost - balance(b.cash), kFundingStep), date);
        ++m_summary.fundingTransfers;
    }
    bought(b, security, date, quantity, price);
}

void BookWriter::bought(const Broker &b, std::size_t security, const QDate &date, qint64 quantity, double price)
{
    write(trade(qdfTTBuy, b, security, date, double(quantity), price));
    double &held = m_held[{b.account, security}];
    // Dividends are owed from the day a holding is taken up.
    if (held <= 0)
        m_paidUpTo[{b.account, security}] = date;
    held += double(quantity);
    ++m_summary.buys;
}

// A holding of the account, if it has any.
bool BookWriter::pickHolding(const Broker &b, std::size_t &security)
{
    std::vector<std::size_t> held;
    for (const auto &[key, quantity] : m_held) {
        if (key.first == b.account && quantity > 0)
            held.push_back(key.second);
    }
    if (held.empty())
        return false;
    security = m_random.pick(held);
    return true;
}

void BookWriter::sell(const QDate &date)
{
    if (!sellSome(broker(), date))
        buy(date);
}

// Some shares of a holding of the account, if it has any; the last whole share goes with the
// tenths that reinvested dividends left.
bool BookWriter::sellSome(const Broker &b, const QDate &date)
{
    std::size_t security = 0;
    if (!pickHolding(b, security))
        return false;
    double &held = m_held[{b.account, security}];
    const int whole = static_cast<int>(std::min(held, 40.0));
    double quantity = m_random.between(1, std::max(1, whole));
    if (held - quantity < 1.0)
        quantity = held;
    write(trade(qdfTTSell, b, security, date, quantity, tradePrice(security)));
    held = quantity == held ? 0.0 : std::round((held - quantity) * 10.0) / 10.0;
    ++m_summary.sells;
    return true;
}

// A dividend of the holding that is owed the most, of those whose shares pay any: the share of
// its yearly yield that it earned since it was last paid (at most a quarter's), in cash or in
// shares at the day's price (a fraction of a share, as a reinvestment plan buys).
void BookWriter::dividend(const QDate &date, bool reinvested)
{
    const Broker &b = broker();
    const auto owed = [&](const Holding &key, double quantity) {
        const double days = double(std::clamp<qint64>(m_paidUpTo[key].daysTo(date), 1, 91));
        return quantity * m_price[key.second] * kSecurities[key.second].yieldBasisPoints / 10000.0 * days / 365.0;
    };
    const Holding *holding = nullptr;
    double most = 0.0;
    for (const auto &[key, quantity] : m_held) {
        if (key.first != b.account || quantity <= 0 || kSecurities[key.second].yieldBasisPoints <= 0)
            continue;
        const double earned = owed(key, quantity);
        if (!holding || earned > most) {
            holding = &key;
            most = earned;
        }
    }
    if (!holding) {
        buy(date);
        return;
    }
    const Holding key = *holding;
    const double earned = owed(key, m_held[key]);
    m_paidUpTo[key] = date;
    payDividend(b, key.second, date, std::max<qint64>(1, std::llround(earned * 100.0)) * 100, reinvested);
}

// A dividend of amount (ten-thousandths, whole cents) on the account's holding: in cash, or
// reinvested in shares at the day's price. Shares are bought in tenths (so that a holding's value,
// a price to the tenth of a cent times its quantity, stays exact to the ten-thousandth); less than
// a tenth is paid in cash. A household's plan pays in cash what the tenths left over, so that the
// holding is paid its whole dividend.
void BookWriter::payDividend(const Broker &b, std::size_t security, const QDate &date, qint64 amount, bool reinvested)
{
    const Holding key{b.account, security};
    const double price = reinvested ? tradePrice(security) : m_price[security];
    const double tenths = std::floor(double(amount) / double(kUnit) / price * 10.0);
    qint64 cash = amount;
    if (reinvested && tenths >= 1.0) {
        Txn t = trade(qdfTTReinvestDivident, b, security, date, tenths / 10.0, price);
        t.toAccount = Variant::missing();
        t.flag = flagOf(b.account, date);
        write(t);
        ++m_summary.dividends;
        m_held[key] = std::round((m_held[key] + tenths / 10.0) * 10.0) / 10.0;
        cash = m_investing == Investing::AsAHousehold ? amount - t.total.toCurrency().raw() : 0;
    }
    if (cash <= 0)
        return;
    Txn t = brokerRow(qdfTTDivident, b, security, date);
    t.total = money(cash);
    if (cash != amount)
        t.comment = Variant(QStringLiteral("Cash for a fraction of a share"));
    write(t);
    ++m_summary.dividends;
}

// ---- Investing as a household ----

// Each investment account buys once its cash account has gathered enough for a purchase worth
// making: one of its own securities, one it does not hold yet while there are such, as many whole
// shares as the cash pays for with a little kept. The brokerage sells some shares of a holding
// once a year, at November's end.
void BookWriter::invest(const QDate &date)
{
    constexpr qint64 kWorthBuying = 3000 * kUnit;
    constexpr qint64 kCashKept = 100 * kUnit;
    for (const Broker &b : m_brokers) {
        if (balance(b.cash) < kWorthBuying)
            continue;
        std::vector<std::size_t> unheld;
        for (const std::size_t s : b.securities) {
            const auto held = m_held.find({b.account, s});
            if (held == m_held.end() || held->second <= 0)
                unheld.push_back(s);
        }
        const std::size_t security = m_random.pick(unheld.empty() ? b.securities : unheld);
        const double price = tradePrice(security);
        const qint64 share = qint64(std::llround(price * 100.0)) * 100;
        const qint64 quantity = (balance(b.cash) - kCashKept) / share;
        if (quantity >= 1)
            bought(b, security, date, quantity, price);
    }
    if (date.month() == 11 && date.day() == date.daysInMonth())
        sellSome(m_brokers.front(), date);
}

// The day of a security's dividends: the same day of every third month, by its place in the
// list (so that the holdings pay on days of their own through the quarter).
bool BookWriter::paysDividendOn(std::size_t security, const QDate &date)
{
    return date.month() % 3 == int(security % 3) && date.day() == 5 + int(security * 7 % 22);
}

// Each holding's dividend on its security's day, a steady amount a share; the retirement fund
// reinvests it, the brokerage takes it in cash.
void BookWriter::payDividends(const QDate &date)
{
    for (std::size_t security = 0; security < m_securities.size(); ++security) {
        if (m_dividendPerShare[security] <= 0 || !paysDividendOn(security, date))
            continue;
        for (const Broker &b : m_brokers) {
            const Holding key{b.account, security};
            const auto held = m_held.find(key);
            // A holding taken up today is paid from the next dividend.
            if (held == m_held.end() || held->second <= 0 || m_paidUpTo[key] >= date)
                continue;
            const qint64 cents = std::llround(double(m_dividendPerShare[security]) * held->second / 100.0);
            if (cents < 1)
                continue;
            m_paidUpTo[key] = date;
            payDividend(b, security, date, cents * 100, b.reinvests);
        }
    }
}

// Two for one, of the planned security when an account holds it, else of the holding of the most
// shares that has not split before (its dividend a share, halved once, stays exact); none when
// nothing is held. The engine states the earlier prices and quantities in the new shares; the
// day's price, typed after the split, is the last one divided by two.
void BookWriter::shareSplit(std::size_t security, const QDate &date)
{
    const auto held = [&](std::size_t s) {
        double shares = 0;
        for (const auto &[key, quantity] : m_held) {
            if (key.second == s)
                shares += quantity;
        }
        return shares;
    };
    if (held(security) <= 0 || m_splitSecurities.count(security)) {
        double most = 0;
        for (std::size_t s = 0; s < m_securities.size(); ++s) {
            if (held(s) > most && !m_splitSecurities.count(s)) {
                most = held(s);
                security = s;
            }
        }
        if (most <= 0)
            return;
    }
    Txn t;
    t.type = qdfTTSplitShares;
    t.item = Variant::fromLong(m_securities[security]);
    t.date = Variant(date);
    t.quantity = Variant(1.0);
    t.price = Variant(2.0);
    write(t);
    for (auto &[key, quantity] : m_held) {
        if (key.second == security)
            quantity *= 2;
    }
    m_splitSecurities.insert(security);
    m_price[security] /= 2.0;
    m_dividendPerShare[security] /= 2;
    ++m_summary.shareSplits;
    typePrice(security, date);
}

void BookWriter::typePrice(std::size_t security, const QDate &date)
{
    m_qdf.UpdatePrice(qdfUPTUserUpdate, &m_db, Variant::missing(), Variant::fromLong(m_securities[security]),
                      Variant(date), Variant::fromLong(0), qdfPSTUpdate, Variant(m_price[security]));
    ++m_summary.priceUpdates;
}

void BookWriter::updatePrices(const QDate &date)
{
    for (std::size_t i = 0; i < m_securities.size(); ++i) {
        m_price[i] = std::max(0.5, std::round(m_price[i] * (1.0 + double(m_random.between(-600, 700)) / 10000.0)
                                              * 100.0) / 100.0);
        typePrice(i, date);
    }
}
