/*
 * Starts each column at its least width, then hands out the spare room in a single pass, smallest
 * extra want first.
 */
#include "columnroom.h"

#include <algorithm>
#include <numeric>

std::vector<int> ShareColumnRoom(const std::vector<ColumnWant> &wants, int room, int fill)
{
    const int count = static_cast<int>(wants.size());
    std::vector<int> widths(wants.size());
    int spare = room;
    for (int i = 0; i < count; ++i) {
        widths[size_t(i)] = wants[size_t(i)].least;
        spare -= wants[size_t(i)].least;
    }
    // When the least widths alone exceed room they still stand, and the sum is wider than room.
    spare = std::max(0, spare);
    const auto more = [&wants](int i) {
        const ColumnWant &want = wants[size_t(i)];
        return std::max(0, want.need - want.least);
    };
    std::vector<int> order(wants.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&more](int a, int b) { return more(a) < more(b); });
    for (int k = 0; k < count; ++k) {
        const int i = order[size_t(k)];
        // What a small want leaves raises later shares: spare 10 for wants 2 and 20 gives 2, then
        // 8.
        const int share = spare / (count - k);
        const int given = std::min(more(i), share);
        widths[size_t(i)] += given;
        spare -= given;
    }
    if (fill >= 0 && fill < count)
        widths[size_t(fill)] += spare;
    return widths;
}
