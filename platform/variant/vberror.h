// Raising the value layer's run-time errors with their standard descriptions. Internal.
#pragma once

#include "cwlerror.h"

namespace VbErr {
constexpr long DivisionByZero = 11;

// Throws CwlError with the number and its standard wording.
[[noreturn]] void raise(long number);
}
