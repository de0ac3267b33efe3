// BackHistory: the windows shown, oldest first, with the parameters each was shown with; the
// last entry is the window shown now. Back drops the last two entries and appends the window
// gone back to, so there is no Forward. Entries are numbered from 1, as the four collections
// colBackWindow and colBackPara1 to colBackPara3 that it keeps in step.
#pragma once

#include "shell/pane.h"

#include <QList>

struct BackEntry {
    qint32 window = 0;
    WindowParameters para;
};

class BackHistory {
public:
    int Count() const { return static_cast<int>(m_entries.size()); }
    const BackEntry &Item(int k) const;   // 1-based
    const QList<BackEntry> &entries() const { return m_entries; }

    void Add(qint32 window, const WindowParameters &para);
    void Remove(int k);                   // 1-based
    void RemoveLast();                    // nothing when empty
    void Clear();

    // Removes the entries of the given windows, but never the last entry (the window shown).
    void PurgeWindows(const QList<qint32> &windows);
    // Collapses runs of equal consecutive entries into their first.
    void RemoveDuplicateHistory();

    // Whether two entries stand for the same visit: the same window and, parameter by
    // parameter, both Null or both equal (numbers as numbers, texts as texts; a number never
    // equals a text).
    static bool SameEntry(const BackEntry &a, const BackEntry &b);
    static bool SameParameter(const Variant &a, const Variant &b);

private:
    QList<BackEntry> m_entries;
};
