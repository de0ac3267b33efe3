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

// The days between two due dates of a frequency, roughly; a schedule's next due date falls
// within one such period of the book's last day.
int periodDays(qint32 frequency, int stepCount)
{
    switch (frequency) {
    case qdfFTDaily: return stepCount;
    case qdfFTWeekly: return 7 * stepCount;
    case qdfFTBiweekly: return 14;
    case qdfFTSemimonthly: return 15;
    case qdfFTMonthly: return 30 * stepCount;
    case qdfFTBimonthly: return 61;
    case qdfFTQuarterly: return 91 * stepCount;
    case qdfFTSemiannually: return 182;
    case qdfFTAnnually: return 365 * stepCount;
    case qdfFTBiannually: return 730;
    case qdfFTEveryFourWeeks: return 28;
    case qdfFTEveryFourMonths: return 122;
    default: return 60;
    }
}

// Frequencies whose period may be taken several times (the others ignore a step count).
bool takesStepCount(qint32 frequency)
{
    return frequency == qdfFTDaily || frequency == qdfFTWeekly || frequency == qdfFTMonthly
        || frequency == qdfFTQuarterly || frequency == qdfFTAnnually;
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
        std::vector<ClassItem> &entries = m_classItems.emplace_back();
        for (const auto &[item, subs] : spec.items) {
            Variant itemNumber;
            m_qdf.ModifyClassificationItemTableRecord(qdfMTRTNew, &m_db, items.get(), &itemNumber, number,
                                                      Variant(QString::fromUtf8(item)));
            ++m_summary.classificationEntries;
            ClassItem &entry = entries.emplace_back(ClassItem{itemNumber.toLong(), {}});
            for (const char *sub : subs) {
                Variant subNumber;
                m_qdf.ModifyClassificationSubItemTableRecord(qdfMTRTNew, &m_db, subItems.get(), &subNumber,
                                                             itemNumber, Variant(QString::fromUtf8(sub)));
                ++m_summary.classificationEntries;
                entry.subs.push_back(subNumber.toLong());
            }
        }
    }
    subItems->Close();
    items->Close();
    classifications->Close();
}

// Marks about a third of the income and spending with whom it was for, and some of it with what
// it was part of, often down to a sub-item.
void BookWriter::classify(Txn &t)
{
    const std::pair<Variant *, Variant *> fields[] = {{&t.class1Item, &t.class1SubItem},
                                                     {&t.class2Item, &t.class2SubItem}};
    const int chance[] = {35, 15};
    for (std::size_t i = 0; i < m_classItems.size() && i < 2; ++i) {
        if (!m_random.percent(chance[i]))
            continue;
        const ClassItem &item = m_random.pick(m_classItems[i]);
        *fields[i].first = Variant::fromLong(item.number);
        if (!item.subs.empty() && m_random.percent(60))
            *fields[i].second = Variant::fromLong(m_random.pick(item.subs));
    }
}

void BookWriter::addSchedules()
{
    for (const ScheduleSpec &spec : kSchedules) {
        Txn t;
        t.type = spec.type;
        t.account = Variant::fromLong(account(spec.account));
        t.recordType = qdfTRTPaymentCalendar;
        const int period = periodDays(spec.frequency, spec.stepCount);
        // What the book holds as recurring falls due on its next day for its next amount (a card
        // for what it may owe then); the others soon after the book's last day, a few overdue.
        const RecurringSpec *recurs = recurringFor(spec);
        const QDate next = recurs ? nextDue(*recurs)
                           : spec.frequency == qdfFTOnlyOnce
                               ? m_span.lastDay.addDays(m_random.between(5, 60))
                               : m_span.lastDay.addDays(m_random.between(-3, std::max(1, period - 1)));
        t.date = Variant(next);
        if (spec.payee)
            t.payee = Variant::fromLong(namedPayee(spec.payee));
        if (spec.toAccount) {
            t.toAccount = Variant::fromLong(account(spec.toAccount));
        } else {
            std::tie(t.category, t.subCategory) = categoryPair(spec.category, spec.subCategory);
        }
        t.total = money(recurs && recurs->recurs != Recurs::CardBalance ? recurringAmount(*recurs, next)
                                                                          : m_random.units(spec.lo, spec.hi));
        t.frequency = spec.frequency;
        if (takesStepCount(spec.frequency))
            t.stepCount = Variant::fromLong(spec.stepCount);
        if (spec.endsAfterMonths > 0)
            t.lastDueDate = Variant(next.addMonths(spec.endsAfterMonths));
        write(t);
        ++m_summary.scheduled;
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
