// Raising the value layer's run-time errors with their standard descriptions. Internal.
#pragma once

#include "cwlerror.h"

namespace VbErr {
constexpr long DivisionByZero = 11;

// Throws CwlError with the number and the runtime's wording for it.
[[noreturn]] void raise(long number);
}
