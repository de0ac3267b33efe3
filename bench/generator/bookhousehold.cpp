// The rules a planned household keeps with its money (the sample): checking passes what it holds
// beyond a month or two of its payments to the money market at each month's end, and the side
// business passes its profit to the family; savings are drawn only for a purpose that the draw's
// memo names (a trip, the tax bill, a repair, the kitchen); a trip's days are spent at its places,
// from the travel cash filled for it; the house and the car are valued each year and the house
// improved once by a contractor; money lent comes back each month; the cash accounts are filled at
// the ATM when they run low; and the household spends within its means.
#include "bookwriter.h"

#include "bookprofile.h"

#include <algorithm>
#include <cmath>
#include <set>

namespace {

constexpr qint64 kUnit = Currency::Scale;
constexpr qint64 kCent = Currency::Scale / 100;
constexpr qint64 kHundred = 100 * kUnit;
constexpr qint64 kNote = 20 * kUnit;

// What the family's checking aims to hold beyond what its accounts keep at a month's end
// (kSweeps), so that some is put aside each month; and what its shopping may run from what it
// would be otherwise.
constexpr qint64 kAimAbove = 2500 * kUnit;
constexpr double kLeastScale = 0.6;
constexpr double kMostScale = 1.3;

Variant money(qint64 tenThousandths)
{
    return Variant(Currency::fromRaw(tenThousandths));
}

Variant memo(const char *text)
{
    return Variant(QString::fromUtf8(text));
}

qint64 rawAmount(const Variant &total)
{
    return total.isMissing() || total.isNull() ? 0 : total.toCurrency().raw();
}

}  // namespace

// The day's planned moves, before its shopping: a trip's cash and stay on its first day and its
// day's meals and outings, the yearly valuations, the house's improvement, and the repayment of
// money lent (on the 20th).
void BookWriter::householdDay(const QDate &date)
{
    if (const TripSpec *trip = tripOn(date)) {
        if (date == QDate(date.year(), trip->month, trip->day))
            startTrip(*trip, date);
        tripDay(*trip, date, m_random.between(2, 3));
    }
    // (On the book's first day the assets open at what they are worth.)
    for (const ValuationSpec &valuation : kValuations) {
        if (date.month() == valuation.month && date.day() == valuation.day && date != m_span.firstDay)
            revalue(valuation, date);
    }
    const qint64 days = m_span.firstDay.daysTo(m_span.lastDay) + 1;
    if (m_span.firstDay.daysTo(date) == qint64(double(days) * kHouse.at))
        improveHouse(date);
    if (date.day() == 20) {
        for (const DebtSpec &debt : kDebts) {
            if (debt.repaidMonthly <= 0)
                continue;
            const qint32 lent = account(debt.account);
            const qint64 amount = std::min(qint64(debt.repaidMonthly) * kUnit, balance(lent));
            if (amount > 0)
                moveMoney(lent, account(debt.repaidInto), amount, date, Variant::fromLong(m_debtPayee.at(lent)));
        }
    }
}

// At the day's end each account passes on what it holds beyond what it keeps (kSweeps), some
// only at the month's end; what one rule may not pass on goes on by the account's next rule.
void BookWriter::householdDayEnd(const QDate &date)
{
    topUpCash(date);
    const bool monthEnd = date.day() == date.daysInMonth();
    std::set<qint32> sweeping;   // the accounts that held more than their threshold
    for (const SweepSpec &sweep : kSweeps) {
        const qint32 from = account(sweep.from);
        const qint32 to = account(sweep.to);
        if ((sweep.monthly && !monthEnd) || (!sweeping.count(from) && balance(from) <= qint64(sweep.above) * kUnit))
            continue;
        sweeping.insert(from);
        qint64 amount = balance(from) - qint64(sweep.keeps) * kUnit;
        if (sweep.upTo > 0)
            amount = std::min(amount, qint64(sweep.upTo) * kUnit - balance(to));
        amount = amount / kHundred * kHundred;
        if (amount > 0)
            moveMoney(from, to, amount, date);
    }
}

// Income besides what recurs: mostly the side business's clients paying into its account, now
// and then a present into the family's checking, or a shop's refund onto a card.
void BookWriter::householdIncome(const QDate &date)
{
    Txn t;
    const int draw = m_random.between(0, 99);
    // A shop refunds at its counter, never while the family is away.
    if (draw < 85 || tripOn(date)) {
        const bool business = draw < 75;
        const PayeeRows &source =
            pickRows(kIncomeSources, [&](const PayeeRows &rows) { return rows.business == business; });
        std::vector<qint32> family;
        for (const auto &[number, role] : m_role) {
            if (role == Role::Spending && m_accountType[number] == qdfATChecking)
                family.push_back(number);
        }
        const qint32 account = business ? m_businessAccount : m_random.pick(family);
        const qint64 amount = m_random.units(source.lo, source.hi);
        t = plainRow(qdfTTIncrease, account, date, namedPayee(source.payee),
                     categoryPair(source.category, source.subCategory), amount);
    } else {
        std::vector<qint32> cards;
        for (const qint32 number : m_spendAccounts) {
            if (m_accountType[number] == qdfATCreditCard)
                cards.push_back(number);
        }
        const qint32 card = m_random.pick(cards);
        const qint32 shop = shopFor(card);
        const std::size_t kind = m_payeeKind.at(shop);
        const std::pair<Variant, Variant> category = kindCategory(kind);
        const qint64 amount = m_random.units(kPayeeKinds[kind].lo, kPayeeKinds[kind].hi);
        t = plainRow(qdfTTIncrease, card, date, shop, category, amount);
        t.comment = Variant(QStringLiteral("Refund"));
    }
    classify(t);
    write(t);
    ++m_summary.plain;
}

// What the side business buys, from its own account while that keeps a reserve.
bool BookWriter::businessCost(const QDate &date)
{
    constexpr qint64 kReserve = 500 * kUnit;
    const PayeeRows &cost = pickRows(kBusinessCosts, [](const PayeeRows &) { return true; });
    const qint64 amount = m_random.units(cost.lo, cost.hi);
    if (balance(m_businessAccount) - amount < kReserve)
        return false;
    Txn t = plainRow(qdfTTDecrease, m_businessAccount, date, namedPayee(cost.payee),
                     categoryPair(cost.category, cost.subCategory), amount);
    classify(t);
    write(t);
    ++m_summary.plain;
    return true;
}

// The trip of the planned household that the day is part of (nullptr: it is at home).
const TripSpec *BookWriter::tripOn(const QDate &date) const
{
    for (const TripSpec &trip : kTrips) {
        const QDate start(date.year(), trip.month, trip.day);
        if (date >= start && date < start.addDays(trip.days))
            return &trip;
    }
    return nullptr;
}

// A trip's first day: the travel cash is filled at the ATM from the savings kept for it, and a stay
// paid on arrival is paid (the winter lodge).
void BookWriter::startTrip(const TripSpec &trip, const QDate &date)
{
    const qint32 cash = account(trip.travelCash);
    const qint32 savings = account(trip.savings);
    const qint64 wanted = (qint64(trip.cash) * kUnit - balance(cash)) / kNote * kNote;
    const qint64 amount = std::min(wanted, std::max<qint64>(0, balance(savings)) / kNote * kNote);
    if (amount > 0)
        moveMoney(savings, cash, amount, date, Variant::missing(), memo(trip.name));
    for (const PayeeRows &place : trip.onArrival)
        tripPurchase(trip, date, place, false);
}

// What the family buys on a trip's day at so many of its places, each a different one, drawn by
// weight. What it buys besides the day's meals and outings (withinAllowance) keeps to the month's
// allowances, as its shopping at home does.
void BookWriter::tripDay(const TripSpec &trip, const QDate &date, int purchases, bool withinAllowance)
{
    std::set<const PayeeRows *> visited;
    const auto fits = [&](const PayeeRows &at) {
        return !visited.count(&at) && !(withinAllowance && allowanceSpent(categoryNamed(at.category)));
    };
    for (; purchases > 0 && std::any_of(trip.places.begin(), trip.places.end(), fits); --purchases) {
        const PayeeRows &place = pickRows(trip.places, fits);
        visited.insert(&place);
        tripPurchase(trip, date, place, true);
    }
}

// What the family buys at a place of the trip, within its means as at home (a stay paid on
// arrival costs what it costs), paid from the travel cash while it lasts and else on the card (as
// is what is paid on arrival, the day the cash is drawn), marked with the trip.
void BookWriter::tripPurchase(const TripSpec &trip, const QDate &date, const PayeeRows &place, bool bought)
{
    const qint64 price = m_random.units(place.lo, place.hi);
    const qint64 amount = bought ? withinMeans(price) : price;
    const qint32 cash = account(trip.travelCash);
    const qint32 paying = cashOnHand(cash) >= amount ? cash : account(trip.card);
    Txn t = plainRow(qdfTTDecrease, paying, date, namedPayee(place.payee),
                     categoryPair(place.category, place.subCategory), amount);
    std::tie(t.class2Item, t.class2SubItem) = projectTag("Holiday Trips", trip.season);
    write(t);
    useAllowance(t);
    ++m_summary.plain;
}

// An asset's yearly valuation: its value raised (or lowered) by the year's rate, in whole steps,
// in the category the household gives it (the car's loss of value is a cost of keeping it).
void BookWriter::revalue(const ValuationSpec &spec, const QDate &date)
{
    const qint64 step = qint64(spec.roundTo) * kUnit;
    const qint32 asset = account(spec.account);
    const qint64 worth = std::max<qint64>(0, balance(asset));
    qint64 change = std::max(step, (worth * std::abs(spec.rateBasisPoints) / 10000 + step / 2) / step * step);
    if (spec.rateBasisPoints < 0)
        change = std::min(change, worth / step * step);
    if (change <= 0)
        return;
    Txn t;
    t.type = spec.rateBasisPoints < 0 ? qdfTTDecrease : qdfTTIncrease;
    t.account = Variant::fromLong(asset);
    t.date = Variant(date);
    t.flag = flagOf(asset, date);
    t.total = money(change);
    t.comment = memo(spec.memo);
    if (spec.category)
        std::tie(t.category, t.subCategory) = categoryPair(spec.category, spec.subCategory);
    write(t);
    ++m_summary.plain;
}

// The house's improvement, paid to its contractor from checking with money drawn from savings.
void BookWriter::improveHouse(const QDate &date)
{
    const qint32 from = account(kHouse.paidFrom);
    const qint32 house = account(kHouse.house);
    const qint64 amount = qint64(kHouse.improvementUnits) * kUnit;
    drawFor(kHouse.drawnFrom, from, amount, date, kHouse.improvement);
    Txn t;
    t.type = qdfTTTransfer;
    t.account = Variant::fromLong(from);
    t.toAccount = Variant::fromLong(house);
    t.date = Variant(date);
    t.payee = Variant::fromLong(namedPayee(kHouse.contractor));
    std::tie(t.class2Item, t.class2SubItem) = projectTag("Home Renovation", kHouse.project);
    t.flag = flagOf(from, date) + qdfTFTToOrFundAccountTransactionFlag * flagOf(house, date);
    t.total = money(amount);
    t.comment = memo(kHouse.improvement);
    write(t);
    ++m_summary.transfers;
}

// Money drawn from savings for a payment, in whole hundreds as far as the savings hold, with
// the purpose as its memo.
void BookWriter::drawFor(const char *savings, qint32 to, qint64 amount, const QDate &date, const char *purpose)
{
    const qint32 from = account(savings);
    const qint64 wanted = (amount + kHundred - 1) / kHundred * kHundred;
    const qint64 drawn = std::min(wanted, std::max<qint64>(0, balance(from)) / kHundred * kHundred);
    if (drawn > 0)
        moveMoney(from, to, drawn, date, Variant::missing(), memo(purpose));
}

// A cash account for everyday spending that runs low is filled at the ATM in twenties. It runs
// low before it is down to the hundred that its shopping leaves in it (see spend()), else an
// account without fees of its own to spend that hundred would sit idle with it for good.
void BookWriter::topUpCash(const QDate &date)
{
    constexpr qint64 kLow = 150 * kUnit;
    constexpr qint64 kFull = 300 * kUnit;
    for (const auto &[cash, role] : m_role) {
        const auto funder = m_funder.find(cash);
        if (role != Role::Spending || m_accountType[cash] != qdfATCash || funder == m_funder.end()
            || balance(cash) >= kLow)
            continue;
        const qint64 amount = (kFull - balance(cash)) / kNote * kNote;
        if (balance(funder->second) >= amount)
            moveMoney(funder->second, cash, amount, date);
    }
}

// A purchase's amount as a household that spends within its means makes it: in proportion to what
// the family's checking holds against what it aims to hold, to the cent.
qint64 BookWriter::withinMeans(qint64 amount) const
{
    if (!m_household)
        return amount;
    qint64 held = 0;
    qint64 aim = kAimAbove;
    for (const SweepSpec &sweep : kSweeps) {
        const qint32 from = account(sweep.from);
        if (m_role.at(from) == Role::Spending) {
            held += balance(from);
            aim += qint64(sweep.keeps) * kUnit;
        }
    }
    const double scale = std::clamp(double(held) / double(aim), kLeastScale, kMostScale);
    return std::max(kCent, std::llround(double(amount) * scale / double(kCent)) * kCent);
}

// Whether the household's shopping has spent the month's allowance of the category
// (kMonthlyAllowances): then it buys other things.
bool BookWriter::allowanceSpent(qint32 category)
{
    const int month = m_today.year() * 12 + m_today.month();
    if (month != m_allowanceMonth) {
        m_allowanceMonth = month;
        m_allowanceUsed.clear();
    }
    for (const auto &[budgeted, units] : kMonthlyAllowances) {
        if (category == categoryNamed(budgeted))
            return m_allowanceUsed[category] >= qint64(units) * kUnit;
    }
    return false;
}

// A purchase of the household's shopping counts against its category's allowance.
void BookWriter::useAllowance(const Txn &t)
{
    if (m_household && !t.category.isMissing() && !t.category.isNull() && t.type != qdfTTIncrease)
        m_allowanceUsed[t.category.toLong()] += rawAmount(t.total);
}

// The second classification's item and sub-item of these names.
std::pair<Variant, Variant> BookWriter::projectTag(const char *item, const char *subItem) const
{
    const auto [itemNumber, subNumber] =
        m_tagNumbers.at(1).at({QString::fromUtf8(item), QString::fromUtf8(subItem ? subItem : "")});
    return {Variant::fromLong(itemNumber), subNumber != 0 ? Variant::fromLong(subNumber) : Variant::missing()};
}
