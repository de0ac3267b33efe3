// What recurs in a household's book on fixed days: the payroll at a steady amount (raised each
// January), the loans paid monthly at fixed amounts to their lenders after the month's interest,
// the bills monthly with the seasons, the weekly shop, the fees of lessons, cleaning and
// childcare, the cards paid what they owe, savings put aside. Each falls due as the payment
// calendar steps a schedule, so that the schedule that the book holds for it comes next; money
// paid in reaches the bank on a working day, and what is done in person in town waits while a
// planned household is away on a trip.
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

// The months between two due dates of the frequencies counted in months (0 for the others).
int monthsPerStep(qint32 frequency, int stepCount)
{
    switch (frequency) {
    case qdfFTMonthly: return stepCount;
    case qdfFTBimonthly: return 2;
    case qdfFTQuarterly: return 3 * stepCount;
    case qdfFTEveryFourMonths: return 4;
    case qdfFTSemiannually: return 6;
    case qdfFTAnnually: return 12 * stepCount;
    case qdfFTBiannually: return 24;
    default: return 0;
    }
}

// The days between two due dates of the frequencies counted in days (0 for the others).
int daysPerStep(qint32 frequency, int stepCount)
{
    switch (frequency) {
    case qdfFTDaily: return stepCount;
    case qdfFTWeekly: return 7 * stepCount;
    case qdfFTBiweekly: return 14;
    case qdfFTEveryFourWeeks: return 28;
    default: return 0;
    }
}

// Rows a month of the recurring transaction brings, in hundredths (a loan's payment comes with
// its interest).
int rowsPerMonth(const RecurringSpec &spec)
{
    const int days = daysPerStep(spec.frequency, spec.stepCount);
    const int months = monthsPerStep(spec.frequency, spec.stepCount);
    const int rows = days > 0 ? (3044 + days / 2) / days : months > 0 ? (100 + months / 2) / months : 200;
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

}  // namespace

bool isPublicHoliday(const QDate &date)
{
    return (date.month() == 1 && date.day() == 1) || (date.month() == 7 && date.day() == 4)
        || (date.month() == 12 && date.day() == 25);
}

bool shopsShutOn(const QDate &date)
{
    return (date.month() == 1 && date.day() == 1) || (date.month() == 12 && date.day() == 25);
}

bool isWorkingDay(const QDate &date)
{
    return date.dayOfWeek() <= 5 && !isPublicHoliday(date);
}

QDate bankDayOnOrBefore(QDate date)
{
    while (!isWorkingDay(date))
        date = date.addDays(-1);
    return date;
}

// The due date after date, as the payment calendar steps a schedule: days added; twice a month,
// a day up to the 15th gives the day 15 later (at most the month's last) and a later day the day
// 15 lower in the next month (at most its 15th); months and years added keeping the day, or the
// last day of a month that lacks it. An invalid date for a frequency that does not recur.
QDate stepDueDate(const QDate &date, qint32 frequency, int stepCount)
{
    const int days = daysPerStep(frequency, stepCount);
    if (days > 0)
        return date.addDays(days);
    const int months = monthsPerStep(frequency, stepCount);
    if (months > 0)
        return date.addMonths(months);
    if (frequency == qdfFTSemimonthly) {
        if (date.day() <= 15) {
            const QDate later = date.addDays(15);
            return later.month() == date.month() ? later : QDate(date.year(), date.month(), date.daysInMonth());
        }
        const QDate nextMonth = QDate(date.year(), date.month(), 1).addMonths(1);
        return QDate(nextMonth.year(), nextMonth.month(), std::min(date.day() - 15, 15));
    }
    return {};
}

// A book keeps what recurs, in kRecurring's order, while it takes at most half of its rows and
// its spending at most two thirds of the bills that chance alone would bring (each recurring
// bill stands in for a bill at a shop, and the shops keep a share): a sparse book has no
// room for a household's every bill and keeps its first ones only. The random income of a book
// denser than a household's grows with it (a planned household's income is its plan's).
void BookWriter::chooseRecurring()
{
    for (const DebtSpec &debt : kDebts)
        m_debtPayee[account(debt.account)] = namedPayee(debt.counterparty);
    const double months = std::max(1.0, double(m_span.firstDay.daysTo(m_span.lastDay) + 1) / 30.44);
    const double density = std::max(0.0, double(m_target) - double(scheduleCount())) / months;
    m_incomeScale = m_household ? 1 : std::max<qint64>(1, qint64(density / 75.0 + 0.5));
    // In hundredths of a row a month.
    const int room = int(density * 50.0);
    const int spendingRoom = int(density * kEventMix[Spend] / 100.0 * 200.0 / 3.0);
    int used = 0;
    int spending = 0;
    const auto isBrokerCash = [&](qint32 number) {
        return std::any_of(m_brokers.begin(), m_brokers.end(), [&](const Broker &b) { return b.cash == number; });
    };
    for (const RecurringSpec &spec : m_recurringSpecs) {
        const int rows = rowsPerMonth(spec);
        const int spent = spec.type == qdfTTDecrease ? rows : spec.recurs == Recurs::LoanPayment ? rows / 2 : 0;
        if (used + rows > room || spending + spent > spendingRoom)
            continue;
        used += rows;
        spending += spent;
        m_recurring.push_back({&spec, firstDue(spec)});
        // The cards, the loans and the investments are paid on their days alone; savings and cash
        // are topped up now and then besides their standing orders.
        const qint32 toType = spec.toAccount ? m_accountType[account(spec.toAccount)] : 0;
        if (spec.toAccount
            && (toType == qdfATCreditCard || toType == qdfATLiability || isBrokerCash(account(spec.toAccount))))
            m_recurringMoves.insert({account(spec.account), account(spec.toAccount)});
        if (spec.type == qdfTTIncrease)
            m_payrollAccounts.insert(account(spec.account));
    }
}

// The first day of the span on which the recurring transaction falls due (see RecurringSpec).
QDate BookWriter::firstDue(const RecurringSpec &spec) const
{
    const QDate first = m_span.firstDay;
    if (daysPerStep(spec.frequency, spec.stepCount) > 0)
        return first.addDays((spec.day - first.dayOfWeek() + 7) % 7);
    const int step = spec.frequency == qdfFTSemimonthly ? 1 : monthsPerStep(spec.frequency, spec.stepCount);
    if (step <= 0)
        return first;   // a frequency that does not recur
    for (QDate month(first.year(), first.month(), 1);; month = month.addMonths(1)) {
        const int index = month.year() * 12 + month.month() - spec.firstMonth;
        if (spec.frequency != qdfFTSemimonthly && (index % step + step) % step != 0)
            continue;
        const QDate due(month.year(), month.month(), std::min(spec.day, month.daysInMonth()));
        if (due >= first)
            return due;
        if (spec.frequency == qdfFTSemimonthly && due.addDays(15) >= first)
            return due.addDays(15);
    }
}

// The first due date whose row falls after the book's last day.
QDate BookWriter::nextDue(const RecurringSpec &spec) const
{
    QDate date = firstDue(spec);
    while (bookedOn(spec, date) <= m_span.lastDay)
        date = stepDueDate(date, spec.frequency, spec.stepCount);
    return date;
}

// The due date after due; the month's interest is credited on its last day.
QDate BookWriter::stepRecurring(const RecurringSpec &spec, const QDate &due)
{
    return spec.day == 31 ? QDate(due.year(), due.month(), 1).addMonths(2).addDays(-1)
                          : stepDueDate(due, spec.frequency, spec.stepCount);
}

// The day an occurrence due on due is booked: money paid in (pay, the employer's share, a client's
// retainer) on the bank's working day on or before it; a visit by appointment (the cleaner, the
// dentist) on the working day on or after it, and what is bought in person in town on the next
// day the shops are open; a bank's interest and every other payment (a direct debit) on the day
// itself.
QDate BookWriter::bookedOn(const RecurringSpec &spec, const QDate &due)
{
    if (spec.type == qdfTTIncrease && spec.recurs != Recurs::Interest)
        return bankDayOnOrBefore(due);
    const PayeeHabit *habit = habitOf(spec.payee);
    QDate day = due;
    if (habit && habit->inTown) {
        while (habit->appointment ? !isWorkingDay(day) : shopsShutOn(day))
            day = day.addDays(1);
    }
    return day;
}

// What recurs, as kRecurring lists it; a planned household keeps some routines at timings of its
// own (kHouseholdTimings), at frequencies that the transaction dialog offers.
std::vector<RecurringSpec> BookWriter::recurringOf(bool household)
{
    std::vector<RecurringSpec> specs = kRecurring;
    for (RecurringSpec &spec : specs) {
        for (const HouseholdTiming &timing : kHouseholdTimings) {
            if (household && spec.payee && QLatin1String(spec.payee) == QLatin1String(timing.payee)) {
                spec.frequency = timing.frequency;
                spec.stepCount = 1;
                spec.day = timing.day;
            }
        }
    }
    return specs;
}

// How the household deals with the payee (nullptr: as with most, see PayeeHabit).
const PayeeHabit *BookWriter::habitOf(const char *payee)
{
    for (const PayeeHabit &habit : kPayeeHabits) {
        if (payee && QLatin1String(habit.payee) == QLatin1String(payee))
            return &habit;
    }
    return nullptr;
}

// The due date of the payment that pays off the loan that the recurring payment pays, at payment
// a month with each month's interest first (the next due date when nothing is owed).
QDate BookWriter::loanPaidOff(const RecurringSpec &spec, const QDate &next, qint64 payment) const
{
    const DebtSpec *debt = debtOf(spec.toAccount);
    qint64 owed = -balance(account(spec.toAccount));
    int payments = 0;
    for (; owed > 0 && payment > 0 && payments < 1200; ++payments) {
        owed += owed * (debt ? debt->rateBasisPoints : 0) / 120000 / kCent * kCent;
        owed -= std::min(owed, payment);
    }
    return next.addMonths(std::max(0, payments - 1));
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
    case Recurs::Varying: return spec.amountCents * (1000 + m_random.between(-100, 100)) / 1000 * kCent;
    case Recurs::Heating: return seasonal(kHeating);
    case Recurs::Cooling: return seasonal(kCooling);
    case Recurs::Watering: return seasonal(kWatering);
    case Recurs::CardBalance: return std::max<qint64>(0, -balance(account(spec.toAccount)));
    case Recurs::Interest:
        return std::max<qint64>(0, balance(account(spec.account))) * spec.amountCents / 120000 / kCent * kCent;
    case Recurs::TopUp: {
        constexpr qint64 kNote = 20 * kUnit;
        const qint64 wanted = base - balance(account(spec.toAccount));
        return std::max(kNote, (wanted + kNote - 1) / kNote * kNote);
    }
    default: return base;
    }
}

void BookWriter::recurring(const QDate &date)
{
    for (Recurring &due : m_recurring) {
        const RecurringSpec &spec = *due.spec;
        // An occurrence booked before the book's first day is not in it.
        while (bookedOn(spec, due.next) < date)
            due.next = stepRecurring(spec, due.next);
        if (bookedOn(spec, due.next) != date)
            continue;
        due.next = stepRecurring(spec, due.next);
        const PayeeHabit *habit = habitOf(spec.payee);
        if (m_household && habit && habit->inTown && tripOn(date))
            continue;
        const qint64 amount = spec.recurs == Recurs::LoanPayment ? payLoan(spec, date) : payRecurring(spec, date);
        if (amount > 0)
            due.lastAmount = amount;
    }
}

// One occurrence of a recurring transaction other than a loan's payment; what it came to.
qint64 BookWriter::payRecurring(const RecurringSpec &spec, const QDate &date)
{
    const qint64 amount = recurringAmount(spec, date);
    if (amount <= 0)
        return 0;
    const qint32 from = account(spec.account);
    if (spec.type == qdfTTTransfer) {
        const qint32 to = account(spec.toAccount);
        // A card is paid what it owes, from savings if need be and as far as the money goes; a
        // standing order into savings waits for a month when the money is there (they fall due
        // on paydays, or from the business account, which checking fills).
        qint64 paid = 0;
        if (spec.recurs == Recurs::CardBalance) {
            fund(from, amount, date);
            paid = std::min(amount, balance(from));
        } else if (balance(from) >= amount) {
            paid = amount;
        }
        if (paid > 0) {
            moveMoney(from, to, paid, date);
            ++m_transferCredit;
        }
        return paid;
    }
    if (spec.drawnFrom)
        drawFor(spec.drawnFrom, from, amount, date, spec.purpose);
    const qint32 paying = spec.type == qdfTTDecrease ? payingAccount(from, amount, date) : from;
    Txn t = plainRow(spec.type, paying, date, namedPayee(spec.payee), categoryPair(spec.category, spec.subCategory),
                     amount);
    // Some bills are paid by check, where one is taken.
    constexpr qint64 kLeastCheck = 20 * kUnit;
    const PayeeHabit *habit = habitOf(spec.payee);
    auto check = m_nextCheck.find(paying);
    if (spec.type == qdfTTDecrease && check != m_nextCheck.end() && (!habit || habit->takesChecks)
        && amount >= kLeastCheck && m_random.percent(25)) {
        t.number = Variant(QString::number(check->second++));
        ++m_summary.checks;
    }
    classify(t);
    write(t);
    ++m_summary.plain;
    ++(spec.type == qdfTTIncrease ? m_earnCredit : m_spendCredit);
    return amount;
}

// The month's interest is charged to the loan, then the fixed payment goes to the lender (the
// last one only what is left); what was paid.
qint64 BookWriter::payLoan(const RecurringSpec &spec, const QDate &date)
{
    const DebtSpec *debt = debtOf(spec.toAccount);
    const qint32 loan = account(spec.toAccount);
    const qint32 from = account(spec.account);
    const Variant lender = Variant::fromLong(namedPayee(spec.payee));
    if (!debt || balance(loan) >= 0)
        return 0;
    const qint64 interest = -balance(loan) * debt->rateBasisPoints / 120000 / kCent * kCent;
    if (interest > 0 && debt->interestCategory) {
        Txn t;
        t.type = qdfTTDecrease;
        t.account = Variant::fromLong(loan);
        t.date = Variant(date);
        t.payee = lender;
        std::tie(t.category, t.subCategory) = categoryPair(debt->interestCategory, debt->interestSubCategory);
        t.flag = flagOf(loan, date);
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
    return std::max<qint64>(0, payment);
}

// The recurring transaction as the book holds it; nullptr when the book is too sparse for it.
const BookWriter::Recurring *BookWriter::held(const RecurringSpec &spec) const
{
    for (const Recurring &due : m_recurring) {
        if (due.spec == &spec)
            return &due;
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
