// What recurs in a household's book on fixed days: the payroll at a steady amount (raised each
// January), the loans paid monthly at fixed amounts to their lenders after the month's interest,
// the bills monthly with the seasons, the cards paid what they owe, savings put aside. And the
// debts, each brought in on the first day from whom it is owed to or by, so that every row of a
// debt has a payee.
#include "bookwriter.h"

#include <algorithm>

namespace {

constexpr qint64 kUnit = Currency::Scale;
constexpr qint64 kCent = Currency::Scale / 100;

Variant money(qint64 tenThousandths)
{
    return Variant(Currency::fromRaw(tenThousandths));
}

// A month's bill in percent of the year's mean.
constexpr int kHeating[12] = {210, 190, 150, 100, 60, 40, 35, 35, 50, 90, 145, 195};
constexpr int kCooling[12] = {120, 110, 95, 85, 90, 115, 145, 145, 110, 85, 95, 115};
constexpr int kWatering[12] = {85, 85, 90, 95, 105, 120, 135, 130, 110, 95, 85, 85};

// Rows a month of each frequency brings (in hundredths).
int rowsPerMonth(const RecurringSpec &spec)
{
    const int rows = spec.frequency == qdfFTBiweekly ? 217 : spec.frequency == qdfFTSemimonthly ? 200
                     : spec.frequency == qdfFTQuarterly                                         ? 34
                                                                                                : 100;
    return spec.recurs == Recurs::LoanPayment ? 2 * rows : rows;
}

const DebtSpec *debtOf(const char *account)
{
    for (const DebtSpec &debt : kDebts) {
        if (QLatin1String(debt.account) == QLatin1String(account))
            return &debt;
    }
    return nullptr;
}

bool sameText(const char *a, const char *b)
{
    return (!a && !b) || (a && b && QLatin1String(a) == QLatin1String(b));
}

}  // namespace

// A book keeps what recurs, in kRecurring's order, while it takes at most half of its rows: a
// sparse book has no room for a household's every bill and keeps its first ones only. The
// random income of a book denser than a household's grows with it.
void BookWriter::chooseRecurring()
{
    for (const DebtSpec &debt : kDebts)
        m_debtPayee[account(debt.account)] = namedPayee(debt.counterparty);
    const double months = std::max(1.0, double(m_span.firstDay.daysTo(m_span.lastDay) + 1) / 30.44);
    const double density = std::max(0.0, double(m_target) - double(kSchedules.size())) / months;
    m_incomeScale = std::max<qint64>(1, qint64(density / 75.0 + 0.5));
    const int room = int(density * 50.0);   // half the rows, in hundredths of a row a month
    int used = 0;
    for (const RecurringSpec &spec : kRecurring) {
        if (used + rowsPerMonth(spec) > room)
            continue;
        used += rowsPerMonth(spec);
        m_recurring.push_back(&spec);
        if (spec.toAccount)
            m_recurringMoves.insert({account(spec.account), account(spec.toAccount)});
        if (spec.type == qdfTTIncrease)
            m_payrollAccounts.insert(account(spec.account));
    }
}

// The first day: each loan comes in from its lender for what it paid for, and the money lent
// goes out to its debtor.
void BookWriter::openDebts(const QDate &date)
{
    for (const DebtSpec &debt : kDebts) {
        const qint32 debtAccount = account(debt.account);
        const qint32 other = account(debt.other);
        const bool owed = m_accountType[debtAccount] == qdfATLiability;
        Txn t;
        t.type = qdfTTTransfer;
        t.account = Variant::fromLong(owed ? debtAccount : other);
        t.toAccount = Variant::fromLong(owed ? other : debtAccount);
        t.date = Variant(date);
        t.payee = Variant::fromLong(m_debtPayee.at(debtAccount));
        t.flag = qdfTFTReconciled + qdfTFTToOrFundAccountTransactionFlag * qdfTFTReconciled;
        t.total = money(qint64(debt.principal) * kUnit);
        t.comment = Variant(QStringLiteral("Balance brought forward"));
        write(t);
        ++m_summary.transfers;
        ++m_transferCredit;
    }
}

bool BookWriter::dueOn(const RecurringSpec &spec, const QDate &date) const
{
    const int lastDay = date.daysInMonth();
    switch (spec.frequency) {
    case qdfFTBiweekly: {
        const QDate anchor = m_span.firstDay.addDays((spec.day - m_span.firstDay.dayOfWeek() + 7) % 7);
        const qint64 days = anchor.daysTo(date);
        return days >= 0 && days % 14 == 0;
    }
    case qdfFTSemimonthly:
        return date.day() == 15 || date.day() == lastDay;
    case qdfFTQuarterly:
        return date.day() == std::min(spec.day, lastDay) && (date.month() - spec.firstMonth + 12) % 3 == 0;
    default:
        return date.day() == std::min(spec.day, lastDay);
    }
}

QDate BookWriter::nextDue(const RecurringSpec &spec) const
{
    QDate date = m_span.lastDay.addDays(1);
    while (!dueOn(spec, date))
        date = date.addDays(1);
    return date;
}

qint64 BookWriter::recurringAmount(const RecurringSpec &spec, const QDate &date)
{
    const qint64 base = spec.amountCents * kCent;
    const auto seasonal = [&](const int (&percent)[12]) {
        const qint64 mean = base * percent[date.month() - 1] / 100;
        return std::max<qint64>(kCent, (mean * (100 + m_random.between(-6, 6)) / 100) / kCent * kCent);
    };
    switch (spec.recurs) {
    case Recurs::YearlyRaise: {
        qint64 cents = spec.amountCents;
        for (int year = m_span.firstDay.year(); year < date.year(); ++year)
            cents = (cents * 103 + 50) / 100;
        return cents * kCent;
    }
    case Recurs::Heating: return seasonal(kHeating);
    case Recurs::Cooling: return seasonal(kCooling);
    case Recurs::Watering: return seasonal(kWatering);
    case Recurs::CardBalance: return std::max<qint64>(0, -balance(account(spec.toAccount)));
    case Recurs::Interest:
        return std::max<qint64>(0, balance(account(spec.account))) * spec.amountCents / 120000 / kCent * kCent;
    default: return base;
    }
}

void BookWriter::recurring(const QDate &date)
{
    for (const RecurringSpec *spec : m_recurring) {
        if (!dueOn(*spec, date))
            continue;
        if (spec->recurs == Recurs::LoanPayment) {
            payLoan(*spec, date);
            continue;
        }
        const qint64 amount = recurringAmount(*spec, date);
        if (amount <= 0)
            continue;
        const qint32 from = account(spec->account);
        if (spec->type == qdfTTTransfer) {
            const qint32 to = account(spec->toAccount);
            // A card is paid what it owes, from savings if need be and as far as the money goes; a
            // standing order into savings waits for a month when the money is there.
            qint64 paid = 0;
            if (spec->recurs == Recurs::CardBalance) {
                fund(from, amount, date);
                paid = std::min(amount, balance(from));
            } else if (balance(from) >= amount) {
                paid = amount;
            }
            if (paid > 0) {
                moveMoney(from, to, paid, date);
                ++m_transferCredit;
            }
            continue;
        }
        Txn t;
        t.type = spec->type;
        const qint32 paying = spec->type == qdfTTDecrease ? payingAccount(from, amount, date) : from;
        t.account = Variant::fromLong(paying);
        t.date = Variant(date);
        t.payee = Variant::fromLong(namedPayee(spec->payee));
        std::tie(t.category, t.subCategory) = categoryPair(spec->category, spec->subCategory);
        t.flag = ownFlag();
        t.total = money(amount);
        // Some bills are paid by check.
        auto check = m_nextCheck.find(paying);
        if (spec->type == qdfTTDecrease && check != m_nextCheck.end() && m_random.percent(15)) {
            t.number = Variant(QString::number(check->second++));
            ++m_summary.checks;
        }
        classify(t);
        write(t);
        ++m_summary.plain;
        ++(spec->type == qdfTTIncrease ? m_earnCredit : m_spendCredit);
    }
}

// The month's interest is charged to the loan, then the fixed payment goes to the lender (the
// last one only what is left).
void BookWriter::payLoan(const RecurringSpec &spec, const QDate &date)
{
    const DebtSpec *debt = debtOf(spec.toAccount);
    const qint32 loan = account(spec.toAccount);
    const qint32 from = account(spec.account);
    const Variant lender = Variant::fromLong(namedPayee(spec.payee));
    if (!debt || balance(loan) >= 0)
        return;
    const qint64 interest = -balance(loan) * debt->rateBasisPoints / 120000 / kCent * kCent;
    if (interest > 0 && debt->interestCategory) {
        Txn t;
        t.type = qdfTTDecrease;
        t.account = Variant::fromLong(loan);
        t.date = Variant(date);
        t.payee = lender;
        std::tie(t.category, t.subCategory) = categoryPair(debt->interestCategory, debt->interestSubCategory);
        t.flag = ownFlag();
        t.total = money(interest);
        write(t);
        ++m_summary.plain;
        ++m_spendCredit;
    }
    qint64 payment = std::min(spec.amountCents * kCent, -balance(loan));
    fund(from, payment, date);
    payment = std::min(payment, balance(from));
    if (payment > 0) {
        moveMoney(from, loan, payment, date, lender);
        ++m_transferCredit;
    }
}

// The recurring transaction a schedule stands for: its next occurrence is the schedule's.
const RecurringSpec *BookWriter::recurringFor(const ScheduleSpec &schedule) const
{
    for (const RecurringSpec *spec : m_recurring) {
        if (spec->frequency == schedule.frequency && sameText(spec->account, schedule.account)
            && sameText(spec->toAccount, schedule.toAccount) && sameText(spec->payee, schedule.payee)
            && sameText(spec->subCategory, schedule.subCategory))
            return spec;
    }
    return nullptr;
}

// Whom a move between two accounts is paid to or received from: the other side of a debt.
Variant BookWriter::debtPayee(qint32 from, qint32 to) const
{
    for (const qint32 side : {to, from}) {
        const auto it = m_debtPayee.find(side);
        if (it != m_debtPayee.end())
            return Variant::fromLong(it->second);
    }
    return Variant::missing();
}
