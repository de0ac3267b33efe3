/*
 * Reads the twelve monthly amounts of a budget's categories and sub-categories, adds them up,
 * checks that changed amounts still fit and writes them as text. ReadBook gathers a whole budget
 * in one pass, while CategoryOwn, SubCategorySum, SubCategory and TypeTotal each query a single
 * piece. Totals are kept as BudgetSum, which can hold more than a Currency; a total that no longer
 * fits in a Currency is written as the overflow text. RoomOf and TypeBeyondRange judge new amounts
 * by the sizes, without sign, of the stored rows of a category type.
 */
#include "budget/budgetamounts.h"

#include "register/validatornumbertext.h"

#include "db/forwardreader.h"
#include "db/recordset.h"
#include "variant/amounttext.h"
#include "variant/cwlerror.h"

#include <algorithm>
#include <cmath>

namespace {

// Calendar order; the index is the month number less one in the month arrays used here. The same
// names build the select lists, so readers by position rely on this order.
const char *const kMonthFields[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                    "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

// The months with Null read as 0, which is what a Null month counts as: one read of each cell.
QString monthListOrZero()
{
    QStringList fields;
    for (const char *month : kMonthFields)
        fields << QStringLiteral("IFNULL(%1,0)").arg(QLatin1String(month));
    return fields.join(QLatin1Char(','));
}

QString monthList(const QString &prefix)
{
    // The prefix is the table alias with its dot, such as "T1.", for the joined statements, or
    // empty for a single table.
    QStringList fields;
    for (const char *month : kMonthFields)
        fields << prefix + QLatin1String(month);
    return fields.join(QLatin1Char(','));
}

// The twelve months of the current row, from the field named first + month on; Null is 0.
BudgetMonths monthsOf(const db::Recordset &rec, const QString &prefix)
{
    // Starts at zero, so a Null month is simply left alone.
    BudgetMonths months{};
    for (int m = 0; m < 12; ++m) {
        const Variant value = rec.CurrencyField(prefix + QLatin1String(kMonthFields[m]));
        if (!value.isNull())
            months[static_cast<size_t>(m)] = value.toCurrency();
    }
    return months;
}

// The same from twelve plain currency fields from column first on (no lookups by name).
BudgetMonths monthsAt(const db::Recordset &rec, int first)
{
    // Relies on the select list giving the months side by side in the order of kMonthFields,
    // starting at column first.
    BudgetMonths months{};
    for (int m = 0; m < 12; ++m) {
        const Variant value = rec.Fields(first + m);
        if (!value.isNull())
            months[static_cast<size_t>(m)] = value.toCurrency();
    }
    return months;
}

// The same straight from a reader whose months come as IFNULL(month,0): the fill reads every budget row.
BudgetMonths monthsAt(const db::ForwardReader &reader, int first)
{
    BudgetMonths months{};
    for (int m = 0; m < 12; ++m) {
        const int column = first + m;
        Currency amount;
        // The integer reading is tried first; the slower path below is taken only when it throws.
        try {
            amount = reader.CurrencyValue(column);
        } catch (const CwlError &) {
            // A number stored as a real (written around the engine) reads as the recordset
            // reads it: its ten-thousandths rounded half to even. Text still fails.
            const double real = std::nearbyint(reader.Real(column));
            // Written as a negated range test so that a NaN, for which both comparisons are false,
            // is refused too. The bound lies just under the limit of a signed 64-bit integer
            // (about 9.22e18), so the cast below cannot overflow. The rethrow passes on the error
            // of the first reading.
            if (!(real >= -9.2e18 && real <= 9.2e18))
                throw;
            // The real already counts ten-thousandths, so 12345.0 becomes 1.2345.
            amount = Currency::fromRaw(static_cast<qint64>(real));
        }
        months[static_cast<size_t>(m)] = amount;
    }
    return months;
}

BudgetMonths firstRow(db::Database &database, const QString &sql, const db::Params &params, const QString &prefix)
{
    auto rec = database.OpenRecordset(sql, params);
    // A budget without a row for this owner reads as twelve zeros, the same as a row of zeros.
    if (rec->AtEOF())
        return BudgetMonths{};
    return monthsOf(*rec, prefix);
}

void addInto(BudgetSums &into, const BudgetMonths &months)
{
    for (size_t m = 0; m < 12; ++m)
        into[m] += months[m];
}

// The twelve months of every row the statement gives (the month fields first), added up here
// rather than by SQL, whose SUM fails beyond 64 bits.
BudgetSums summed(db::Database &database, const QString &sql, const db::Params &params)
{
    BudgetSums sums{};
    for (auto rec = database.OpenRecordset(sql, params); !rec->AtEOF(); rec->MoveNext())
        addInto(sums, monthsAt(*rec, 0));
    return sums;
}

// The own parts of the categories of a type, then the amounts of their sub-categories; the
// fields to select go in place of %1.
QString ownOfTypeSql()
{
    // Both statements take the category type first and the budget second, which lets their callers
    // share one parameter list.
    return QStringLiteral("SELECT %1 FROM CategoryBudgetInfo AS T1,Category AS T2 "
                          "WHERE T1.CategoryNumber=T2.CategoryNumber AND T2.CategoryType=? AND T1.BudgetNumber=?");
}

QString subsOfTypeSql()
{
    // The type is found through the parent category, hence the third table.
    return QStringLiteral("SELECT %1 FROM SubCategoryBudgetInfo AS T1,SubCategory AS T2,Category AS T3 "
                          "WHERE T1.SubCategoryNumber=T2.SubCategoryNumber AND T2.CategoryNumber=T3.CategoryNumber "
                          "AND T3.CategoryType=? AND T1.BudgetNumber=?");
}

BudgetSum sizeOf(const BudgetMonths &months)
{
    BudgetSum size;
    // Adds the months without their signs: 100 and -40 give 140. A sum of any of these amounts,
    // whatever their signs, cannot be larger than this, so keeping sizes within range keeps the
    // totals within range as well.
    for (const Currency &amount : months)
        size += BudgetSum(amount).magnitude();
    return size;
}

// The sizes of the stored rows of a category type: each category's own row, each sub-category's
// row and all of them together.
struct TypeSizes {
    BudgetSum total;
    QHash<qint32, BudgetSum> own;
    QHash<qint32, BudgetSum> sub;
};

TypeSizes typeSizes(db::Database &database, qint32 budget, qint32 categoryType)
{
    TypeSizes sizes;
    const db::Params params{Variant::fromLong(categoryType), Variant::fromLong(budget)};
    // Used for both tables: the owner's number comes in column 0 and the months from column 1.
    // Each row's size is stored under its number and also added to the common total.
    const auto read = [&](const QString &numberField, const QString &sql, QHash<qint32, BudgetSum> &by) {
        for (auto rec = database.OpenRecordset(sql.arg(numberField + QLatin1Char(',') + monthList(QStringLiteral("T1."))),
                                               params);
             !rec->AtEOF(); rec->MoveNext()) {
            const BudgetSum size = sizeOf(monthsAt(*rec, 1));
            by.insert(rec->Fields(0).toLong(), size);
            sizes.total += size;
        }
    };
    read(QStringLiteral("T1.CategoryNumber"), ownOfTypeSql(), sizes.own);
    read(QStringLiteral("T1.SubCategoryNumber"), subsOfTypeSql(), sizes.sub);
    return sizes;
}

}  // namespace

namespace BudgetAmounts {

BudgetSums Sums(const BudgetMonths &months)
{
    BudgetSums sums{};
    addInto(sums, months);
    return sums;
}

BudgetSums Added(const BudgetMonths &a, const BudgetSums &b)
{
    // Starts from the sums and adds the months to them; neither argument is changed.
    BudgetSums sum = b;
    addInto(sum, a);
    return sum;
}

QString OverflowText()
{
    return QStringLiteral("Overflow");
}

BudgetBook ReadBook(db::Database &database, qint32 budget, const BudgetOwners &owners)
{
    // The two tables read alone, as they are stored, with one statement: their owners are known
    // already.
    BudgetBook book;
    const QString months = monthListOrZero();
    // Column 0 tells the two halves apart: 0 for a category's own row, 1 for a sub-category's. The
    // one arg() call fills %1 in both halves, and the budget number is bound once for each.
    db::ForwardReader rows(database,
                           QStringLiteral("SELECT 0,CategoryNumber,%1 FROM CategoryBudgetInfo WHERE BudgetNumber=? "
                                          "UNION ALL "
                                          "SELECT 1,SubCategoryNumber,%1 FROM SubCategoryBudgetInfo WHERE BudgetNumber=?")
                               .arg(months),
                           {Variant::fromLong(budget), Variant::fromLong(budget)});
    while (rows.Next()) {
        const bool sub = rows.Integer(0) != 0;
        const qint32 number = static_cast<qint32>(rows.Integer(1));
        qint32 category = number;
        if (sub) {
            // A row whose sub-category, or whose category further down, is not among the owners is
            // left out of the book and its totals.
            const auto parent = owners.subCategoryParent.constFind(number);
            if (parent == owners.subCategoryParent.constEnd())
                continue;
            category = *parent;
        }
        const auto type = owners.categoryType.constFind(category);
        if (type == owners.categoryType.constEnd())
            continue;
        const BudgetMonths amounts = monthsAt(rows, 2);
        if (!sub) {
            book.own.insert(category, amounts);
        } else {
            book.sub.insert(number, amounts);
            // The sum is kept under the parent category, apart from that category's own amounts,
            // so the two can be shown separately or added later.
            addInto(book.subSum[category], amounts);
        }
        // The totals have just two places, for types 0 and 1. Rows of another type are still kept
        // in the book but enter neither total.
        if (*type == 0 || *type == 1)
            addInto(book.total[static_cast<size_t>(*type)], amounts);
    }
    return book;
}

BudgetMonths CategoryOwn(db::Database &database, qint32 budget, qint32 category)
{
    return firstRow(database,
                    QStringLiteral("SELECT %1 FROM CategoryBudgetInfo WHERE BudgetNumber=? AND CategoryNumber=?")
                        .arg(monthList(QString())),
                    {Variant::fromLong(budget), Variant::fromLong(category)}, QString());
}

BudgetSums SubCategorySum(db::Database &database, qint32 budget, qint32 category)
{
    // The parameters follow the order of the question marks: category first, then budget.
    return summed(database,
                  QStringLiteral("SELECT %1 FROM SubCategoryBudgetInfo AS T1,SubCategory AS T2 "
                                 "WHERE T1.SubCategoryNumber=T2.SubCategoryNumber AND T2.CategoryNumber=? "
                                 "AND T1.BudgetNumber=?")
                      .arg(monthList(QStringLiteral("T1."))),
                  {Variant::fromLong(category), Variant::fromLong(budget)});
}

BudgetMonths SubCategory(db::Database &database, qint32 budget, qint32 subCategory)
{
    return firstRow(database,
                    QStringLiteral("SELECT %1 FROM SubCategoryBudgetInfo WHERE BudgetNumber=? AND SubCategoryNumber=?")
                        .arg(monthList(QString())),
                    {Variant::fromLong(budget), Variant::fromLong(subCategory)}, QString());
}

BudgetSums TypeTotal(db::Database &database, qint32 budget, qint32 categoryType)
{
    const db::Params params{Variant::fromLong(categoryType), Variant::fromLong(budget)};
    const QString months = monthList(QStringLiteral("T1."));
    // A category's own amounts and those of its sub-categories are separate rows, so both sums are
    // needed for the full total.
    BudgetSums total = summed(database, ownOfTypeSql().arg(months), params);
    const BudgetSums subs = summed(database, subsOfTypeSql().arg(months), params);
    for (size_t m = 0; m < 12; ++m)
        total[m] += subs[m];
    return total;
}

bool BudgetRoom::fits(const BudgetMonths &months) const
{
    // Compares sizes, so a large negative month uses up room just as a positive one does.
    return !m_limited || m_others + sizeOf(months) <= m_limit;
}

Currency BudgetRoom::largestMonth(const BudgetMonths &months, size_t m) const
{
    if (!m_limited)
        return Currency::max();
    // The month being asked about is set to zero first, so its present amount does not count
    // against itself. With a limit of 1000, others at 700 and the remaining eleven months at 100,
    // the answer is 200.
    BudgetMonths rest = months;
    rest[m] = Currency();
    const BudgetSum room = m_limit - m_others - sizeOf(rest);
    // The other amounts alone already pass the limit, so nothing is left for this month.
    if (room.isNegative())
        return Currency();
    // Room wider than a Currency can hold is cut to the largest Currency.
    return room.value().value_or(Currency::max());
}

BudgetRoom RoomOf(db::Database &database, qint32 budget, bool subCategory, qint32 number)
{
    auto type = database.OpenRecordset(
        subCategory ? QStringLiteral("SELECT T2.CategoryType FROM SubCategory AS T1,Category AS T2 "
                                     "WHERE T1.CategoryNumber=T2.CategoryNumber AND T1.SubCategoryNumber=?")
                    : QStringLiteral("SELECT CategoryType FROM Category WHERE CategoryNumber=?"),
        {Variant::fromLong(number)});
    // An owner that is not found has no type whose total could overflow, so no limit applies.
    if (type->AtEOF())
        return BudgetRoom::unlimited();
    const qint32 categoryType = type->Fields(0).toLong();
    if (categoryType != 0 && categoryType != 1)
        return BudgetRoom::unlimited();  // reserved categories count in no total of the pane
    const TypeSizes sizes = typeSizes(database, budget, categoryType);
    // An owner without a stored row gives a size of zero.
    const BudgetSum stored = (subCategory ? sizes.sub : sizes.own).value(number);
    // The limit is normally the largest Currency. If the stored sizes already exceed it, their
    // present total becomes the limit, so such a budget can still be edited as long as it does not
    // grow. The second argument is what the other rows take up.
    return BudgetRoom(std::max(BudgetSum(Currency::max()), sizes.total), sizes.total - stored);
}

std::optional<qint32> TypeBeyondRange(db::Database &database, qint32 budget, const std::vector<BudgetChange> &changes)
{
    QHash<qint32, qint32> categoryType;
    for (db::ForwardReader rows(database, QStringLiteral("SELECT CategoryNumber,CategoryType FROM Category"));
         rows.Next();)
        categoryType.insert(static_cast<qint32>(rows.Integer(0)), static_cast<qint32>(rows.Integer(1)));
    QHash<qint32, qint32> parent;
    for (db::ForwardReader rows(database, QStringLiteral("SELECT SubCategoryNumber,CategoryNumber FROM SubCategory"));
         rows.Next();)
        parent.insert(static_cast<qint32>(rows.Integer(0)), static_cast<qint32>(rows.Integer(1)));
    // Type 1 is examined before type 0, so it is the one returned when both go beyond the range.
    for (const qint32 type : {1, 0}) {
        // Filled at the first change that concerns this type; a type without changes costs no
        // budget query and is not reported.
        std::optional<TypeSizes> sizes;
        BudgetSum after;
        for (const BudgetChange &change : changes) {
            const qint32 category = change.subCategory ? parent.value(change.number, 0) : change.number;
            const auto found = categoryType.constFind(category);
            if (found == categoryType.constEnd() || *found != type)
                continue;
            if (!sizes) {
                sizes = typeSizes(database, budget, type);
                after = sizes->total;
            }
            // Swaps the stored size for the new one in the running total. Each owner may appear
            // only once in the changes, since a second entry would take off the same stored size
            // again.
            after = after - (change.subCategory ? sizes->sub : sizes->own).value(change.number) + sizeOf(change.months);
        }
        // The same rule as in RoomOf: a total outside the range counts only if it has also grown
        // past the stored one. The check comes after the last change, so one that lowers an amount
        // can make up for one that raises another.
        if (sizes && !(after.value().has_value() || after <= sizes->total))
            return type;
    }
    return std::nullopt;
}

// The separators are fetched once here and reused for each amount.
TextFormatter::TextFormatter(const QLocale &locale) : m_group(locale.groupSeparator()), m_decimal(locale.decimalPoint())
{
}

void TextFormatter::appendTo(QString &text, Currency amount) const
{
    // "#,##0.##" straight from the ten-thousandths, rounded half away from zero to cents as
    // FormatBudgetAmount rounds (a grid fill formats thousands of amounts).
    const qint64 raw = amount.raw();
    // Negated as an unsigned number, because the lowest 64-bit value has no positive counterpart
    // in the signed type.
    const quint64 magnitude = raw < 0 ? quint64(0) - quint64(raw) : quint64(raw);
    // Raw 12345678 (1234.5678) gives 123456 cents with 78 left over, so 123457, written 1,234.57
    // with English separators.
    const quint64 cents = magnitude / 100 + (magnitude % 100 >= 50 ? 1 : 0);
    const quint64 whole = cents / 100;
    const unsigned fraction = unsigned(cents % 100);
    // A 64-bit number has at most 20 digits. They are collected from the last to the first and
    // written out in reverse below.
    char digits[24];
    int count = 0;
    quint64 rest = whole;
    // Runs at least once, so an amount below one still gets its leading 0.
    do {
        digits[count++] = char('0' + rest % 10);
        rest /= 10;
    } while (rest != 0);
    text.reserve(text.size() + count + count / 3 * m_group.size() + 4);
    // An amount that rounds to zero cents, such as -0.004, gets no minus sign.
    if (raw < 0 && cents != 0)
        text.append(QLatin1Char('-'));
    for (int i = count - 1; i >= 0; --i) {
        text.append(QLatin1Char(digits[i]));
        // Here i is the number of digits still to come: with four digits the separator follows the
        // first, when three remain.
        if (i > 0 && i % 3 == 0)
            text.append(m_group);
    }
    // Whole amounts show no decimals and a trailing zero is dropped: 50 cents give .5, while 5
    // cents give .05.
    if (fraction != 0) {
        text.append(m_decimal);
        text.append(QLatin1Char(char('0' + fraction / 10)));
        if (fraction % 10 != 0)
            text.append(QLatin1Char(char('0' + fraction % 10)));
    }
}

QString TextFormatter::operator()(Currency amount) const
{
    QString text;
    appendTo(text, amount);
    return text;
}

void TextFormatter::appendTo(QString &text, const BudgetSum &sum) const
{
    // The sum yields no Currency when it lies outside that type's range.
    if (const std::optional<Currency> amount = sum.value())
        appendTo(text, *amount);
    else
        text.append(OverflowText());
}

QString TextFormatter::operator()(const BudgetSum &sum) const
{
    const std::optional<Currency> amount = sum.value();
    return amount ? (*this)(*amount) : OverflowText();
}

QString Text(Currency amount, const QLocale &locale)
{
    return TextFormatter(locale)(amount);
}

QString Text(const BudgetSum &sum, const QLocale &locale)
{
    return TextFormatter(locale)(sum);
}

std::optional<Currency> Read(const QString &text, const QLocale &locale)
{
    return ValidatorNumberText::readMoney(text, locale);
}

bool TooLarge(const QString &text, const QLocale &locale)
{
    return AmountText::aboveRange(text, locale);
}

QString LargestText(Currency amount, const QLocale &locale)
{
    // Cuts to whole cents before formatting, so that rounding cannot show more than the limit:
    // 199.9967 becomes 199.99, where plain formatting would give 200.
    return Text(Currency::fromRaw(amount.raw() - amount.raw() % 100), locale);
}

}  // namespace BudgetAmounts
