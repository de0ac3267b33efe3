// The rules a planned household keeps with its money (the sample): checking passes what it holds
// beyond a month or two of its payments to the money market at each month's end, and the side
// business passes its profit to the family; savings are drawn only for a purpose that the draw's
// memo names (a trip, the tax bill, a repair, the kitchen); the travel cash is filled for each
// trip and spent on it; the house is revalued each year and improved once by a contractor; money
// lent comes back each month; the cash accounts are filled at the ATM when they run low; and the
// household spends within its means.
#include "bookwriter.h"

#include "bookprofile.h"

#include <algorithm>
#include <cmath>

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

// Where the family eats, fills up and goes out on a trip, for what, and how often.
struct TripShop {
    const char *kind;
    const char *category;
    const char *subCategory;
    int weight;
};
const TripShop kTripShops[] = {{"Diner", "Food", "Dining Out", 5},
                               {"Service Station", "Vehicles", "Gas/Petrol", 2},
                               {"Cinema", "Leisure", "Films & Video Rentals", 1}};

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

// The day's planned moves, before its shopping: a trip's cash and spending, the house's
// revaluation or improvement, and the repayment of money lent (on the 20th).
void BookWriter::householdDay(const QDate &date)
{
    for (const TripSpec &trip : kTrips) {
        const QDate start(date.year(), trip.month, trip.day);
        if (date >= start && date < start.addDays(trip.days))
            takeTrip(trip, date, date == start);
    }
    if (date.month() == kHouse.revaluedMonth && date.day() == kHouse.revaluedDay)
        reviseHouse(date);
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
// only at the month's end.
void BookWriter::householdDayEnd(const QDate &date)
{
    topUpCash(date);
    const bool monthEnd = date.day() == date.daysInMonth();
    for (const SweepSpec &sweep : kSweeps) {
        const qint32 from = account(sweep.from);
        const qint32 to = account(sweep.to);
        if ((sweep.monthly && !monthEnd) || balance(from) <= qint64(sweep.above) * kUnit)
            continue;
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
    if (draw < 85) {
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
        const qint32 shop = pickShop();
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

// A trip's day: on the first the travel cash is filled at the ATM from the savings kept for it;
// on the others the family eats out, fills up or goes out, paying from the travel cash while it
// lasts, each payment marked with the trip.
void BookWriter::takeTrip(const TripSpec &trip, const QDate &date, bool firstDay)
{
    const qint32 cash = account(trip.travelCash);
    if (firstDay) {
        const qint32 savings = account(trip.savings);
        const qint64 wanted = (qint64(trip.cash) * kUnit - balance(cash)) / kNote * kNote;
        const qint64 amount = std::min(wanted, std::max<qint64>(0, balance(savings)) / kNote * kNote);
        if (amount > 0)
            moveMoney(savings, cash, amount, date, Variant::missing(), memo(trip.name));
        return;
    }
    if (!m_random.percent(75))
        return;
    std::vector<int> weights;
    for (const TripShop &shop : kTripShops)
        weights.push_back(shop.weight);
    const TripShop &shop = kTripShops[m_random.weighted(weights)];
    const auto kind = std::size_t(std::find_if(kPayeeKinds.begin(), kPayeeKinds.end(),
                                               [&](const PayeeKind &k) {
                                                   return QLatin1String(k.name) == QLatin1String(shop.kind);
                                               })
                                  - kPayeeKinds.begin());
    const qint64 amount = m_random.units(kPayeeKinds[kind].lo, kPayeeKinds[kind].hi);
    if (amount > cashOnHand(cash))
        return;
    Txn t = plainRow(qdfTTDecrease, cash, date, m_random.pick(m_kindPayees[kind]),
                     categoryPair(shop.category, shop.subCategory), amount);
    std::tie(t.class2Item, t.class2SubItem) = projectTag("Holiday Trips", trip.season);
    write(t);
    ++m_summary.plain;
}

// The house's yearly revaluation: its value raised by the year's rate, in whole thousands.
void BookWriter::reviseHouse(const QDate &date)
{
    constexpr qint64 kThousand = 1000 * kUnit;
    const qint32 house = account(kHouse.house);
    Txn t;
    t.type = qdfTTIncrease;
    t.account = Variant::fromLong(house);
    t.date = Variant(date);
    t.flag = flagOf(house, date);
    t.total = money(std::max(kThousand, (balance(house) * kHouse.rateBasisPoints / 10000 + kThousand / 2) / kThousand
                                            * kThousand));
    t.comment = memo(kHouse.revaluation);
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
