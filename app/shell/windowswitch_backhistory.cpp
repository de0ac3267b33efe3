/*
 * Keeps the list of visits behind Back, translating the 1-based entry numbers of its callers to
 * list positions and weeding out entries that would make Back stop at a useless place.
 */
#include "shell/windowswitch_backhistory.h"

#include "variant/cwlerror.h"

const BackEntry &BackHistory::Item(int k) const
{
    if (k < 1 || k > Count())
        throw CwlError(VbErr::SubscriptOutOfRange, QStringLiteral("Subscript out of range"));
    return m_entries.at(k - 1);
}

void BackHistory::Add(qint32 window, const WindowParameters &para)
{
    m_entries.append(BackEntry{window, para});
}

void BackHistory::Remove(int k)
{
    if (k < 1 || k > Count())
        throw CwlError(VbErr::SubscriptOutOfRange, QStringLiteral("Subscript out of range"));
    m_entries.removeAt(k - 1);
}

void BackHistory::RemoveLast()
{
    if (!m_entries.isEmpty())
        m_entries.removeLast();
}

void BackHistory::Clear()
{
    m_entries.clear();
}

void BackHistory::PurgeWindows(const QList<qint32> &windows)
{
    // Runs backwards so that a removal does not shift the entries still to be looked at. Starting
    // one short of the end spares the window shown.
    for (int k = Count() - 1; k >= 1; --k) {   // entries 1 to Count - 1, 1-based
        if (windows.contains(m_entries.at(k - 1).window))
            m_entries.removeAt(k - 1);
    }
}

void BackHistory::RemoveDuplicateHistory()
{
    // The later of two equal neighbours goes: A, A, A, B ends as A, B.
    for (int i = Count() - 1; i >= 1; --i) {   // 0-based: entry i against the one before it
        if (i < Count() && SameEntry(m_entries.at(i - 1), m_entries.at(i)))
            m_entries.removeAt(i);
    }
}

bool BackHistory::SameEntry(const BackEntry &a, const BackEntry &b)
{
    return a.window == b.window && SameParameter(a.para.para1, b.para.para1) &&
           SameParameter(a.para.para2, b.para.para2) && SameParameter(a.para.para3, b.para.para3);
}

bool BackHistory::SameParameter(const Variant &a, const Variant &b)
{
    // Settles Null first, so the comparisons below see two real values.
    if (a.isNull() || b.isNull())
        return a.isNull() && b.isNull();
    // Compared as doubles, so 3 and 3.0 are the same parameter whatever numeric type holds them.
    if (a.isNumeric() && b.isNumeric())
        return a.toDouble() == b.toDouble();
    if (a.isString() && b.isString())
        return a.toString() == b.toString();
    if (a.isDate() && b.isDate())
        return a.toDate() == b.toDate() && a.toTime() == b.toTime();
    return a == b;
}
