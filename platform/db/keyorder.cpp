/*
 * Turns an ordered list of SQL terms into the pieces of a cursor's queries: column list, ORDER BY
 * and the conditions that step past a known key. The object keeps just the terms and their flags;
 * key values come with each call, one for each term and in the same order.
 */
#include "db/keyorder.h"

#include <utility>

namespace db::detail {

KeyOrder::KeyOrder(QStringList terms, std::vector<bool> nullable, bool uniqueKey)
    : m_terms(std::move(terms)), m_nullable(std::move(nullable)), m_uniqueKey(uniqueKey)
{
}

QString KeyOrder::selectList() const
{
    return m_terms.join(QLatin1String(", "));
}

QString KeyOrder::orderBy(bool ascending) const
{
    QStringList parts;
    for (const QString &t : m_terms)
        parts << t + (ascending ? QLatin1String(" ASC") : QLatin1String(" DESC"));
    return parts.join(QLatin1String(", "));
}

// Goes from the longest equal prefix to the shortest, since rows sharing more terms lie nearer.
// After (1, 2, 7) on a, b, rowid: "a = ? AND b = ? AND rowid > ?", then "a = ? AND b > ?", then "a
// > ?".
std::vector<KeyOrder::Condition> KeyOrder::beyond(const std::vector<DbValue> &current, bool after) const
{
    const int n = termCount();
    // Rows equal on every term but the rowid exist only when the key is not unique, or when a
    // term is Null (a unique index admits repeated Nulls).
    bool skipLast = m_uniqueKey && n > 1;
    for (int i = 0; i < n - 1; ++i) {
        if (current[static_cast<size_t>(i)].isNull())
            skipLast = false;
    }

    std::vector<Condition> steps;
    for (int level = skipLast ? n - 2 : n - 1; level >= 0; --level) {
        Condition prefix;
        QStringList equal;
        for (int j = 0; j < level; ++j) {
            const DbValue &v = current[static_cast<size_t>(j)];
            // In SQL "= ?" never holds for Null, so this takes IS NULL and adds no bind.
            if (v.isNull()) {
                equal << m_terms[j] + QLatin1String(" IS NULL");
            } else {
                equal << m_terms[j] + QLatin1String(" = ?");
                prefix.binds.push_back(v);
            }
        }
        const auto add = [&](const QString &range, bool bindCurrent) {
            Condition c = prefix;
            QStringList parts = equal;
            parts << range;
            // Pushed after the prefix values, to match the order of the placeholders.
            if (bindCurrent)
                c.binds.push_back(current[static_cast<size_t>(level)]);
            c.where = parts.join(QLatin1String(" AND "));
            steps.push_back(std::move(c));
        };
        const QString &term = m_terms[level];
        const bool isNull = current[static_cast<size_t>(level)].isNull();
        if (after) {
            // Null comes first: after a Null every value follows.
            add(isNull ? term + QLatin1String(" IS NOT NULL") : term + QLatin1String(" > ?"), !isNull);
        } else if (!isNull) {
            // Going back, smaller values are nearer than Null, so they are tried first. When the
            // current term is itself Null, nothing precedes it at this level and no step is added.
            add(term + QLatin1String(" < ?"), true);
            if (m_nullable[static_cast<size_t>(level)])
                add(term + QLatin1String(" IS NULL"), false);
        }
    }
    return steps;
}

}  // namespace db::detail
