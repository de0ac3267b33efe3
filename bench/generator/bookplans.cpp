// What a household plans besides its transactions: two classifications marking whom and what a
// transaction was for, its scheduled transactions of every frequency, and a budget for every
// month of every category it uses.
#include "bookwriter.h"

#include "bookprofile.h"

#include "variant/cwlerror.h"

#include <algorithm>

namespace {

constexpr qint64 kUnit = Currency::Scale;

Variant money(qint64 tenThousandths)
{
    return Variant(Currency::fromRaw(tenThousandths));
}

// Frequencies whose period may be taken several times (the others ignore a step count).
bool takesStepCount(qint32 frequency)
{
    return frequency == qdfFTDaily || frequency == qdfFTWeekly || frequency == qdfFTMonthly
        || frequency == qdfFTQuarterly || frequency == qdfFTAnnually;
}

QString text(const char *value)
{
    return QString::fromUtf8(value ? value : "");
}

}  // namespace

void BookWriter::addClassifications()
{
    std::unique_ptr<db::TableCursor> classifications = m_db.OpenTable(QStringLiteral("Classification"));
    std::unique_ptr<db::TableCursor> items = m_db.OpenTable(QStringLiteral("ClassificationItem"));
    std::unique_ptr<db::TableCursor> subItems = m_db.OpenTable(QStringLiteral("ClassificationSubItem"));
    for (const ClassificationSpec &spec : kClassifications) {
        Variant number;
        m_qdf.ModifyClassificationTableRecord(qdfMTRTNew, &m_db, classifications.get(), &number,
                                              Variant(QString::fromUtf8(spec.name)));
        ++m_summary.classificationEntries;
        auto &tags = m_tagNumbers.emplace_back();
        for (const auto &[item, subs] : spec.items) {
            Variant itemNumber;
            m_qdf.ModifyClassificationItemTableRecord(qdfMTRTNew, &m_db, items.get(), &itemNumber, number,
                                                      Variant(QString::fromUtf8(item)));
            ++m_summary.classificationEntries;
            tags[{text(item), QString()}] = {itemNumber.toLong(), 0};
            for (const char *sub : subs) {
                Variant subNumber;
                m_qdf.ModifyClassificationSubItemTableRecord(qdfMTRTNew, &m_db, subItems.get(), &subNumber,
                                                             itemNumber, Variant(QString::fromUtf8(sub)));
                ++m_summary.classificationEntries;
                tags[{text(item), text(sub)}] = {itemNumber.toLong(), subNumber.toLong()};
            }
        }
    }
    subItems->Close();
    items->Close();
    classifications->Close();
}

// The purposes by the file's numbers, found once.
void BookWriter::readPurposes()
{
    for (const Purpose &purpose : kPurposes) {
        FilePurpose &found = m_purposes.emplace_back();
        found.payee = purpose.payee ? namedPayee(purpose.payee) : 0;
        const auto [category, sub] = categoryPair(purpose.category, purpose.subCategory);
        found.category = category.toLong();
        found.subCategory = sub.isNull() ? 0 : sub.toLong();
        found.months = purpose.months;
        const std::vector<Tag> *tags[] = {&purpose.whom, &purpose.what};
        const int percent[] = {purpose.whomPercent, purpose.whatPercent};
        for (std::size_t i = 0; i < 2 && i < m_tagNumbers.size(); ++i) {
            found.percent[i] = percent[i];
            for (const Tag &tag : *tags[i]) {
                const auto [item, subItem] = m_tagNumbers[i].at({text(tag.item), text(tag.subItem)});
                found.tags[i].push_back({item, subItem, tag.weight, tag.months});
            }
        }
    }
}

// Marks a row of income or spending with whom it was for and what it was part of, as far as its
// purpose (kPurposes) says: by its payee (a split line's is given), category and month. A row
// that no purpose fits keeps no item.
void BookWriter::classify(Txn &t, qint32 payee)
{
    if (t.category.isMissing() || t.category.isNull())
        return;
    if (payee == 0 && !t.payee.isMissing() && !t.payee.isNull())
        payee = t.payee.toLong();
    const QDate date = t.date.isMissing() ? m_today : t.date.toDate();
    const unsigned month = 1u << date.month();
    const qint32 category = t.category.toLong();
    const qint32 sub = t.subCategory.isMissing() || t.subCategory.isNull() ? 0 : t.subCategory.toLong();
    for (const FilePurpose &purpose : m_purposes) {
        if ((purpose.payee != 0 && purpose.payee != payee) || purpose.category != category
            || (purpose.subCategory != 0 && purpose.subCategory != sub) || !(purpose.months & month))
            continue;
        const std::pair<Variant *, Variant *> fields[] = {{&t.class1Item, &t.class1SubItem},
                                                         {&t.class2Item, &t.class2SubItem}};
        for (std::size_t i = 0; i < 2; ++i) {
            std::vector<const FileTag *> fitting;
            std::vector<int> weights;
            for (const FileTag &tag : purpose.tags[i]) {
                if (tag.months & month) {
                    fitting.push_back(&tag);
                    weights.push_back(tag.weight);
                }
            }
            if (fitting.empty() || !m_random.percent(purpose.percent[i]))
                continue;
            const FileTag &tag = *fitting[std::size_t(m_random.weighted(weights))];
            *fields[i].first = Variant::fromLong(tag.item);
            if (tag.subItem != 0)
                *fields[i].second = Variant::fromLong(tag.subItem);
        }
        return;
    }
}

// Every recurring transaction the calendar holds, and the payments planned once.
int BookWriter::scheduleCount() const
{
    return int(std::count_if(m_recurringSpecs.begin(), m_recurringSpecs.end(), [](const RecurringSpec &spec) {
               return spec.scheduled;
           }) + kOneOffs.size());
}

void BookWriter::addSchedule(const Txn &t, const QDate &next, qint32 frequency, int stepCount, const QDate &lastDue)
{
    Txn schedule = t;
    schedule.recordType = qdfTRTPaymentCalendar;
    schedule.date = Variant(next);
    schedule.frequency = frequency;
    if (takesStepCount(frequency))
        schedule.stepCount = Variant::fromLong(stepCount);
    if (lastDue.isValid())
        schedule.lastDueDate = Variant(lastDue);
    classify(schedule);
    write(schedule);
    ++m_summary.scheduled;
}

// The payment calendar: every recurring transaction it holds falls due on its next day after the
// book's last (money paid in on the working day it reaches the bank), for what it came to last (in a book too sparse to hold it, for what it would come
// to then), a loan's payments until the loan is paid off; the payments planned once some days
// after the last day.
void BookWriter::addSchedules()
{
    for (const RecurringSpec &spec : m_recurringSpecs) {
        if (!spec.scheduled)
            continue;
        const QDate next = nextDue(spec);
        const Recurring *recurring = held(spec);
        qint64 amount = recurring ? recurring->lastAmount : 0;
        if (amount <= 0)
            amount = spec.recurs == Recurs::CardBalance || spec.recurs == Recurs::LoanPayment
                         ? spec.amountCents * (kUnit / 100)
                         : recurringAmount(spec, next);
        Txn t;
        t.type = spec.type;
        t.account = Variant::fromLong(account(spec.account));
        if (spec.payee)
            t.payee = Variant::fromLong(namedPayee(spec.payee));
        if (spec.toAccount) {
            t.toAccount = Variant::fromLong(account(spec.toAccount));
            markWithdrawal(t);
        } else {
            std::tie(t.category, t.subCategory) = categoryPair(spec.category, spec.subCategory);
        }
        t.total = money(amount);
        const QDate lastDue = spec.recurs == Recurs::LoanPayment ? loanPaidOff(spec, next, amount)
                              : spec.endsAfterMonths > 0       ? next.addMonths(spec.endsAfterMonths)
                                                               : QDate();
        // Pay falls due on the day it reaches the bank, as it did before: the working day on or
        // before its day.
        addSchedule(t, bookedOn(spec, next), spec.frequency, spec.stepCount, lastDue);
    }
    for (const OneOffSpec &spec : kOneOffs) {
        Txn t;
        t.type = spec.type;
        t.account = Variant::fromLong(account(spec.account));
        t.payee = Variant::fromLong(namedPayee(spec.payee));
        std::tie(t.category, t.subCategory) = categoryPair(spec.category, spec.subCategory);
        t.total = money(m_random.units(spec.lo, spec.hi));
        addSchedule(t, m_span.lastDay.addDays(m_random.between(5, 60)), qdfFTOnlyOnce, 1, QDate());
    }
}

// Keeps what each category and sub-category took or brought in the book's last year, for the
// budget; a payment that is voided is taken back (sign -1).
void BookWriter::noteSpending(const Txn &t, int sign)
{
    if (t.recordType != 255 && t.recordType != qdfTRTCommon && t.recordType != qdfTRTSplit)
        return;
    if (t.category.isMissing() || t.category.isNull() || !m_today.isValid()
        || m_today <= m_span.lastDay.addYears(-1))
        return;
    const qint32 sub = t.subCategory.isMissing() || t.subCategory.isNull() ? 0 : t.subCategory.toLong();
    m_lastYear[{t.category.toLong(), sub}][std::size_t(m_today.month() - 1)] += sign * t.total.toCurrency().raw();
}

// Twelve monthly amounts for every category and sub-category the household used in the book's
// last year, near what it took or brought in: each month halfway between the year's mean and
// that month's own amount (so the seasons' bills follow the seasons), rounded up to whole fives.
void BookWriter::addBudget()
{
    std::unique_ptr<db::TableCursor> categoryBudget = m_db.OpenTable(QStringLiteral("CategoryBudgetInfo"));
    std::unique_ptr<db::TableCursor> subBudget = m_db.OpenTable(QStringLiteral("SubCategoryBudgetInfo"));
    const Variant budget = Variant::fromLong(0);   // the file's one budget
    constexpr qint64 kStep = 5 * kUnit;
    const auto months = [&](const std::array<qint64, 12> &lastYear, qint64 year) {
        std::vector<Variant> amounts;
        for (qint64 month : lastYear)
            amounts.push_back(money(std::max(kStep, ((year / 12 + month) / 2 + kStep - 1) / kStep * kStep)));
        return amounts;
    };
    for (const auto &[key, lastYear] : m_lastYear) {
        const auto &[category, sub] = key;
        qint64 year = 0;
        for (qint64 month : lastYear)
            year += month;
        // Not the split parents' reserved category, nor one whose only use was voided.
        if (!m_categories.count(category) || year <= 0)
            continue;
        const std::vector<Variant> m = months(lastYear, year);
        if (sub == 0) {
            m_qdf.ModifyCategoryBudgetInfoTableRecord(qdfMTRTEdit, &m_db, categoryBudget.get(), budget,
                                                      Variant::fromLong(category), m[0], m[1], m[2], m[3], m[4],
                                                      m[5], m[6], m[7], m[8], m[9], m[10], m[11]);
        } else {
            m_qdf.ModifySubCategoryBudgetInfoTableRecord(qdfMTRTEdit, &m_db, subBudget.get(), budget,
                                                         Variant::fromLong(sub), m[0], m[1], m[2], m[3], m[4], m[5],
                                                         m[6], m[7], m[8], m[9], m[10], m[11]);
        }
        ++m_summary.budgetRows;
    }
    subBudget->Close();
    categoryBudget->Close();
}
