// The entries of one chart or report as a builder gathers them, handed to the caller's row
// arrays only when the builder has finished: a builder that fails leaves the arrays as they
// were, and one that found no entry at all fails with error 9, which the dispatcher takes for
// "no data".
#pragma once

#include "qdcrarrays.h"

#include "variant/currency.h"
#include "variant/cwlerror.h"

#include <QString>
#include <vector>

class QdcrRowBuilder {
public:
    void append(double value, const QString &label, QdcrEntryKind kind = QdcrEntryKind::Figure)
    {
        m_values.push_back(value);
        m_labels.push_back(label);
        m_kinds.push_back(kind);
    }
    void appendFigure(Currency amount, const QString &label) { append(amount.toDouble(), label); }
    // Label-only entries keep the -1 their readers have always seen; their kind says what they are.
    void appendHeading(const QString &label) { append(-1.0, label, QdcrEntryKind::Heading); }
    void appendBlank() { append(-1.0, QString(), QdcrEntryKind::Blank); }

    int count() const { return static_cast<int>(m_values.size()); }

    void moveTo(QdcrValues &dblValues, QdcrLabels &strLabels, QdcrKinds *kinds = nullptr) const
    {
        if (m_values.empty())
            throw CwlError(VbErr::SubscriptOutOfRange, QStringLiteral("Subscript out of range"));
        const int n = count();
        dblValues.redim(1, n);
        strLabels.redim(n);
        if (kinds)
            kinds->redim(n);
        for (int i = 1; i <= n; ++i) {
            dblValues(1, i) = m_values[i - 1];
            strLabels(i) = m_labels[i - 1];
            if (kinds)
                (*kinds)(i) = m_kinds[i - 1];
        }
    }

private:
    std::vector<double> m_values;
    std::vector<QString> m_labels;
    std::vector<QdcrEntryKind> m_kinds;
};
