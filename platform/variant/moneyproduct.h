// The product of two numbers as money, decided on decimal figures, never on binary ones: what a
// holding (a quantity at a price) is worth.
#pragma once

#include "currency.h"
#include "platform_export.h"

// a x b as money: each factor taken as its shortest decimal form rounded to factorDecimals
// (0..9), a half away from zero, then their exact product rounded to decimals (0..4), a half
// away from zero, as money is shown. The factors' rounding drops what binary arithmetic left below
// the figures a person typed and sees (a quantity added up as 32.499999999999993 is 32.5), and
// the product is exact: 1.5 x 32.37 is 48.56 although the product of the two doubles lies below
// 48.555. NaN, infinity and a factor or result beyond the currency range raise 6; decimals outside
// their ranges raise 5.
CWLPLATFORM_EXPORT Currency MoneyProductAsShown(double a, double b, int factorDecimals, int decimals);
