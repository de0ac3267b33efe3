// The face layout routines of the command button: border in use, content box, caption split,
// alignments in use and the placement of caption and picture.
#include "plcmdbtnconstants.h"
#include "plfacelayout.h"

#include <gtest/gtest.h>

#include <ostream>

// Found by argument-dependent lookup, so failures show points as coordinates.
std::ostream& operator<<(std::ostream& os, const PLPointF& p)
{
    return os << '(' << p.x << ", " << p.y << ')';
}

namespace {

// One row of the table: the requested style and width, then the pair that should take effect. The
// label in what is printed with a failure to identify the row.
struct BorderCase {
    const char* what;
    qint32 style;
    float width;
    qint32 expectedStyle;
    float expectedWidth;
};

class BorderInUseTest : public testing::TestWithParam<BorderCase> {};

TEST_P(BorderInUseTest, drawsAndReservesExactlyTheBorderShown)
{
    const BorderCase& c = GetParam();
    const PLBorderInUse border = borderInUse(c.style, c.width);
    EXPECT_EQ(border.style, c.expectedStyle) << c.what;
    EXPECT_EQ(border.width, c.expectedWidth) << c.what;
}

// The rows fix three outcomes. Both solid styles end as plcInsideSolid and keep their width,
// fractions included, so 2.5 stays 2.5. The other visible styles, even the unlisted 9, keep the
// style but shrink to one pixel: a dash-dot of 5 becomes 1. A width of zero or less, or the
// invisible style, gives plcInvisible with width 0, so no space is reserved for a border that is
// not drawn.
INSTANTIATE_TEST_SUITE_P(
    Borders, BorderInUseTest,
    testing::Values(BorderCase{"defaults", plcInvisible, 1, plcInvisible, 0},
                    BorderCase{"solid drawn inside", plcSolid, 3, plcInsideSolid, 3},
                    BorderCase{"inside solid keeps fractions", plcInsideSolid, 2.5f, plcInsideSolid, 2.5f},
                    BorderCase{"dash-dot one pixel", plcDashDot, 5, plcDashDot, 1},
                    BorderCase{"dot one pixel", plcDot, 4, plcDot, 1},
                    BorderCase{"unlisted style one pixel", 9, 2, 9, 1},
                    BorderCase{"zero width", plcSolid, 0, plcInvisible, 0},
                    BorderCase{"negative width", plcDash, -1, plcInvisible, 0},
                    BorderCase{"invisible with a width", plcInvisible, 4, plcInvisible, 0}));

// The metrics are filled by position in the rows below, so their order has to follow the
// declaration of PLFaceMetrics.
struct ContentCase {
    const char* what;
    PLFaceMetrics metrics;
    float surfaceWidth;
    float surfaceHeight;
    PLContentBox expected;
};

class ContentBoxTest : public testing::TestWithParam<ContentCase> {};

// The box has two origins, for the raised and the pressed face, but one size. Exact comparison
// works because the values are whole numbers, halves and quarters, which float holds without
// error.
TEST_P(ContentBoxTest, leavesRoomForAllBandsUpAndDown)
{
    const ContentCase& c = GetParam();
    const PLContentBox box = contentBox(c.metrics, c.surfaceWidth, c.surfaceHeight);
    EXPECT_EQ(box.xUp, c.expected.xUp) << c.what;
    EXPECT_EQ(box.yUp, c.expected.yUp) << c.what;
    EXPECT_EQ(box.xDown, c.expected.xDown) << c.what;
    EXPECT_EQ(box.yDown, c.expected.yDown) << c.what;
    EXPECT_EQ(box.width, c.expected.width) << c.what;
    EXPECT_EQ(box.height, c.expected.height) << c.what;
}

// "every margin" uses eight different metrics, 1 to 8, so a mix-up shows. Raised origin: x = 1 + 2
// + 7 = 10 and y = 1 + 2 + 5 = 8. The pressed origin adds the fourth metric: 14 and 12. The far
// sides take 1 + 3 + 4 + 8 = 16 across and 1 + 3 + 4 + 6 = 14 down, leaving 100 - 10 - 16 = 74 by
// 50 - 8 - 14 = 28. In "not clamped" the same sum gives 2 - 1 - 2 = -1, and the negative width is
// kept.
INSTANTIATE_TEST_SUITE_P(
    Boxes, ContentBoxTest,
    testing::Values(
        ContentCase{"defaults", {0, 1, 1, 1, 0, 0, 0, 0}, 75, 23, {1, 1, 2, 2, 72, 20}},
        ContentCase{"inside solid 3", {3, 1, 1, 1, 0, 0, 0, 0}, 100, 30, {4, 4, 5, 5, 91, 21}},
        ContentCase{"view button", {0, 1, 1, 1, 0, 0, 5, 0}, 425, 21, {6, 1, 7, 2, 417, 18}},
        ContentCase{"every margin", {1, 2, 3, 4, 5, 6, 7, 8}, 100, 50, {10, 8, 14, 12, 74, 28}},
        ContentCase{"fractions kept", {0, 1.5f, 1, 0.5f, 0.25f, 0, 0, 0}, 20, 10, {1.5f, 1.75f, 2, 2.25f, 17, 6.75f}},
        ContentCase{"not clamped", {0, 1, 1, 1, 0, 0, 0, 0}, 2, 3, {1, 1, 2, 2, -1, 0}}));

// In the rows below, plain equals before, key and after joined together.
struct CaptionCase {
    const char* caption;
    const char* before;
    const char* key;
    const char* after;
    const char* plain;
};

class SplitCaptionTest : public testing::TestWithParam<CaptionCase> {};

TEST_P(SplitCaptionTest, takesTheFirstMarkedCharacterAsAccessKey)
{
    const CaptionCase& c = GetParam();
    const PLCaptionParts parts = splitCaption(QString::fromUtf8(c.caption));
    // Converted to std::string so that a mismatch prints as readable text.
    EXPECT_EQ(parts.before.toStdString(), c.before) << c.caption;
    EXPECT_EQ(parts.accessKey.toStdString(), c.key) << c.caption;
    EXPECT_EQ(parts.after.toStdString(), c.after) << c.caption;
    EXPECT_EQ(parts.plain.toStdString(), c.plain) << c.caption;
}

// A doubled ampersand is one literal ampersand, also after the key: "a&b&&c" ends in "&c". Pairs
// are taken from the left, so "&&&x" is a literal ampersand followed by the key x. An ampersand at
// the very end has nothing to mark and stays as text, which makes "A&&&" read "A&&". After the
// first key a further single mark is left in place, as in "ne &Two". A space can be the key too,
// hence the two spaces in "Go  see".
INSTANTIATE_TEST_SUITE_P(
    Captions, SplitCaptionTest,
    testing::Values(CaptionCase{"Save &As", "Save ", "A", "s", "Save As"},
                    CaptionCase{"&View:", "", "V", "iew:", "View:"},
                    CaptionCase{"Tom && Jerry", "Tom & Jerry", "", "", "Tom & Jerry"},
                    CaptionCase{"Go&", "Go&", "", "", "Go&"},
                    CaptionCase{"&One &Two", "", "O", "ne &Two", "One &Two"},
                    CaptionCase{"&&&x", "&", "x", "", "&x"},
                    CaptionCase{"a&b&&c", "a", "b", "&c", "ab&c"},
                    CaptionCase{"A&&&", "A&&", "", "", "A&&"},
                    CaptionCase{"Go & see", "Go ", " ", "see", "Go  see"},
                    CaptionCase{"&1 year", "", "1", " year", "1 year"},
                    CaptionCase{"", "", "", "", ""}));

// The expected value lists the caption position, the picture position and the picture's side; side
// 0 means the two are placed independently.
struct AlignmentCase {
    const char* what;
    qint32 captionAlign;
    qint32 pictureAlign;
    PLAlignmentInUse expected;
};

class AlignmentInUseTest : public testing::TestWithParam<AlignmentCase> {};

TEST_P(AlignmentInUseTest, turnsSidesIntoOneGroupAtOnePosition)
{
    const AlignmentCase& c = GetParam();
    const PLAlignmentInUse a = alignmentInUse(c.captionAlign, c.pictureAlign);
    EXPECT_EQ(a.captionAlign, c.expected.captionAlign) << c.what;
    EXPECT_EQ(a.pictureAlign, c.expected.pictureAlign) << c.what;
    EXPECT_EQ(a.pictureSide, c.expected.pictureSide) << c.what;
}

// Positions 5 to 13 run through a three by three grid, row by row, with 9 in the centre. When one
// input is a side, both items share the other's position: a caption on the left with a picture at
// top right gives 7 for both, and the picture goes to the opposite side, right. Two sides meet at
// 9 and the picture's side wins. Equal positions stack with the picture on top, different ones
// such as 5 and 13 stay apart. The unlisted 20 is passed on unchanged.
INSTANTIATE_TEST_SUITE_P(
    Alignments, AlignmentInUseTest,
    testing::Values(
        AlignmentCase{"defaults", plcAlignMiddle, plcAlignTop, {9, 9, plcAlignTop}},
        AlignmentCase{"two sides", plcAlignTop, plcAlignBottom, {9, 9, plcAlignBottom}},
        AlignmentCase{"caption side", plcAlignLeft, plcAlignTopRight, {7, 7, plcAlignRight}},
        AlignmentCase{"caption below", plcAlignBottom, plcAlignMiddleLeft, {8, 8, plcAlignTop}},
        AlignmentCase{"picture side", plcAlignBottomMiddle, plcAlignRight, {12, 12, plcAlignRight}},
        AlignmentCase{"view button", plcAlignMiddleLeft, plcAlignLeft, {8, 8, plcAlignLeft}},
        AlignmentCase{"equal positions", plcAlignBottomLeft, plcAlignBottomLeft, {11, 11, plcAlignTop}},
        AlignmentCase{"independent", plcAlignTopLeft, plcAlignBottomRight, {5, 13, 0}},
        AlignmentCase{"none is middle", plcAlignNone, plcAlignNone, {9, 9, plcAlignTop}},
        AlignmentCase{"unlisted passes", 20, plcAlignTop, {20, 20, plcAlignTop}}));

// Inputs in the order placeItems takes them, then the expected top-left corners of caption and
// picture.
struct PlacementCase {
    const char* what;
    PLPointF origin;
    PLSizeF box;
    PLSizeF caption;
    PLSizeF picture;
    qint32 captionAlign;
    qint32 pictureAlign;
    qint32 side;
    float distance;
    PLPointF expectedCaption;
    PLPointF expectedPicture;
};

class PlaceItemsTest : public testing::TestWithParam<PlacementCase> {};

TEST_P(PlaceItemsTest, placesCaptionAndPicture)
{
    const PlacementCase& c = GetParam();
    const PLItemPlacement placed = placeItems(c.origin, c.box, c.caption, c.picture, c.captionAlign,
                                              c.pictureAlign, c.side, c.distance);
    EXPECT_EQ(placed.caption, c.expectedCaption) << c.what;
    EXPECT_EQ(placed.picture, c.expectedPicture) << c.what;
}

// "stacked in the middle" groups 16 + 2 + 13 = 31 high in a box of 40, so the picture starts at 1
// + 4.5 = 5.5 and the caption at 5.5 + 16 + 2 = 23.5; each is centred across by its own width. At
// an edge the group is pushed against it: with the picture on the right in the right column, the
// picture is at 100 - 20 = 80 and the caption at 80 - 3 - 40 = 37. With side 0 the distance plays
// no part and the items may overlap. An unlisted position leaves both at the origin.
INSTANTIATE_TEST_SUITE_P(
    Placements, PlaceItemsTest,
    testing::Values(
        PlacementCase{"stacked in the middle", {1, 1}, {40, 40}, {30, 13}, {16, 16}, 9, 9, plcAlignTop, 2, {6, 23.5f}, {13, 5.5f}},
        PlacementCase{"view button up", {6, 1}, {417, 18}, {50, 13}, {11, 7}, 8, 8, plcAlignLeft, 5, {22, 3.5f}, {6, 6.5f}},
        PlacementCase{"view button down", {7, 2}, {417, 18}, {50, 13}, {11, 7}, 8, 8, plcAlignLeft, 5, {23, 4.5f}, {7, 7.5f}},
        PlacementCase{"caption above, top row", {0, 0}, {100, 50}, {40, 10}, {20, 8}, 6, 6, plcAlignBottom, 3, {30, 0}, {40, 13}},
        PlacementCase{"picture above, bottom row", {0, 0}, {100, 50}, {40, 10}, {20, 8}, 12, 12, plcAlignTop, 2, {30, 40}, {40, 30}},
        PlacementCase{"picture left, middle column", {0, 0}, {100, 50}, {40, 10}, {20, 8}, 9, 9, plcAlignLeft, 2, {41, 20}, {19, 21}},
        PlacementCase{"picture right, right column", {0, 0}, {100, 50}, {40, 10}, {20, 8}, 10, 10, plcAlignRight, 3, {37, 20}, {80, 21}},
        PlacementCase{"independent corners", {0, 0}, {100, 50}, {40, 10}, {20, 8}, 5, 13, 0, 2, {0, 0}, {80, 42}},
        PlacementCase{"no side for this paint", {0, 0}, {100, 50}, {40, 10}, {20, 8}, 9, 9, 0, 2, {30, 20}, {40, 21}},
        PlacementCase{"unlisted alignment stays at the origin", {3, 4}, {100, 50}, {40, 10}, {20, 8}, 20, 20, plcAlignTop, 2, {3, 4}, {3, 4}}));

} // namespace
