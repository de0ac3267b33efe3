// The entries a payee-based or activity builder gathers before it hands them over: the caller's
// arrays are written only when the build has succeeded, so a failed build never leaves half a
// report behind.
#pragma once

#include "qdcrarrays.h"

#include "variant/currency.h"
#include "variant/cwlerror.h"

#include <QString>
#include <vector>

class QdcrEntryList {
public:
    void figure(Currency amount, const QString &label)
    {
        m_entries.push_back({amount.toDouble(), label, QdcrEntryKind::Figure});
    }
    // The payee spacer: an empty line whose value has always been 0.
    void spacer() { m_entries.push_back({0.0, QString(), QdcrEntryKind::Blank}); }

    // Replaces the arrays (and kinds, when given) with the entries. No entry at all raises
    // error 9, as a report with nothing to show always has, and leaves the arrays as they were.
    void storeIn(QdcrValues &dblValues, QdcrLabels &strLabels, QdcrKinds *kinds = nullptr) const
    {
        if (m_entries.empty())
            throw CwlError(VbErr::SubscriptOutOfRange, QStringLiteral("Subscript out of range"));
        const int n = static_cast<int>(m_entries.size());
        dblValues.redim(1, n);
        strLabels.redim(n);
        if (kinds)
            kinds->redim(n);
        for (int i = 1; i <= n; ++i) {
            const Entry &entry = m_entries[static_cast<std::size_t>(i - 1)];
            dblValues(1, i) = entry.value;
            strLabels(i) = entry.label;
            if (kinds)
                (*kinds)(i) = entry.kind;
        }
    }

private:
    struct Entry {
        double value;
        QString label;
        QdcrEntryKind kind;
    };
    std::vector<Entry> m_entries;
};
