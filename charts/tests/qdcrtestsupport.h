// What every fixture of the chart and report engine's tests shares, whatever book it builds:
// the error a call raised, and the kinds of a builder's entries as a list a test can compare.
#pragma once

#include "qdcrarrays.h"

#include "variant/cwlerror.h"

#include <vector>

// The error number a call raised, 0 when it returned.
template <class Call>
long errorOf(Call &&call)
{
    try {
        call();
        return 0;
    } catch (const CwlError &e) {
        return e.number();
    }
}

inline std::vector<QdcrEntryKind> kindsOf(const QdcrKinds &kinds)
{
    return kinds.items();
}
