// The product of two numbers as money: the exact product of their shortest decimal forms, rounded
// a half away from zero, as money is shown. What a holding (a quantity at a price) is worth.
#pragma once

#include "currency.h"
#include "platform_export.h"

// a x b, each taken as its shortest decimal form, rounded to the decimals (0..4) a half away from
// zero: 1.5 x 32.37 is 48.56 although the product of the two doubles lies below 48.555. NaN,
// infinity and a result beyond the currency range raise 6; decimals outside 0..4 raise 5.
CWLPLATFORM_EXPORT Currency MoneyProductAsShown(double a, double b, int decimals);
