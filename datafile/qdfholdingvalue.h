// The value of a holding: the one rounding rule of every investment value, the stored value that
// the changes of quantity and price move, the full computation that values an account afresh and
// the values at the end of a day.
//
// A holding is the quantity of one investment that one account holds. Its value is that quantity
// times the investment's price as a person reads them, each to the six decimals that quantities
// and prices are typed and shown with (a quantity that doubles added up as 32.499999999999993 is
// 32.5), their exact product rounded once to the cent, a half away from zero
// (MoneyProductAsShown), as money is shown. An account's value is the
// exact sum of its holdings' values, and so is every figure that gathers holdings (an investment
// over several accounts, a type, a total): never a product of summed quantities. The stored value
// (Account.Balance), the panes and the reports therefore show one amount to the cent.
//
// Since each holding is rounded by itself, a change of one holding's quantity or price moves the
// account by that holding's value after the change less its value before: every step rounds
// exactly as the full computation does, so the stored value equals it, whatever the changes and
// their order. (Rounding only the account's total cannot be kept step by step: each step would
// round its own share of the total, and the shares drift apart from it.)
//
// A change reaches the value routines as a difference (of quantity or of price), and they take the
// figure before it as the figure now less the difference. Subtracting doubles gives the earlier
// figure back to the last bit only when the subtraction is exact, and a figure that differs in its
// last bit has another decimal form, whose product may round to another cent. So whoever hands
// over a change checks it with isExactlyUndone, and values the account afresh when it fails.
#pragma once

#include "variant/moneyproduct.h"

// The decimals of a quantity and of a price as they are typed and shown ("#,##0.######").
inline constexpr int kHoldingFactorDecimals = 6;

// A holding's value: quantity x price to the cent, a half away from zero. Raises overflow (6)
// past the range of currency.
inline Currency holdingValue(double quantity, double price)
{
    return MoneyProductAsShown(quantity, price, kHoldingFactorDecimals, 2);
}

// Whether now less change gives before back to the last bit, so that a routine handed the change
// sees the very figure that the value before it was computed from.
inline bool isExactlyUndone(double now, double change, double before)
{
    return now - change == before;
}
