// Tests of the rule by which a list's columns share its width: texts whole where there is room,
// the fill column taking the rest; short of room, the least wanting first.
#include "ui/columnroom.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

struct Case {
    std::string name;
    std::vector<ColumnWant> wants;
    int room;
    int fill;
    std::vector<int> widths;
};

void PrintTo(const Case &c, std::ostream *os) { *os << c.name; }

class ShareColumnRoomTest : public ::testing::TestWithParam<Case> {};

TEST_P(ShareColumnRoomTest, givesEachColumnItsWidth)
{
    const Case &c = GetParam();
    EXPECT_EQ(ShareColumnRoom(c.wants, c.room, c.fill), c.widths);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ShareColumnRoomTest,
    ::testing::Values(
        // Room for every text: each its need, the names (index 0) the rest.
        Case{"roomForEveryText", {{40, 120}, {50, 60}, {30, 70}}, 400, 0, {270, 60, 70}},
        // Without a fill column the rest stays unused.
        Case{"roomLeftWithoutFill", {{40, 120}, {50, 60}}, 400, -1, {120, 60}},
        // Short of room: the column that wants 10 more gets them, the one that wants 80 more the
        // rest; an even split would have cut both.
        Case{"leastWantingFirst", {{40, 120}, {50, 60}}, 130, -1, {70, 60}},
        // Shares even out among columns that want more than their share.
        Case{"evenSharesWhenAllWantMore", {{10, 100}, {10, 100}, {10, 100}}, 90, 0, {30, 30, 30}},
        // Less room than the least widths: every column keeps its least, the list scrolls.
        Case{"lessRoomThanLeast", {{40, 120}, {50, 60}}, 60, 0, {40, 50}},
        // A need under the least counts as the least.
        Case{"needUnderLeast", {{40, 10}, {50, 60}}, 200, 1, {40, 160}}),
    [](const ::testing::TestParamInfo<Case> &info) { return info.param.name; });

}  // namespace
