// Tests of the twips conversions: rounding of positions and of each edge of a rectangle.
#include "ui/twips.h"

#include <gtest/gtest.h>

namespace {

class TwipsTest : public ::testing::Test {
protected:
    void SetUp() override { Twips::setPerPixelForTests(15, 15); }
    void TearDown() override { Twips::resetPerPixel(); }
};

struct RoundingCase {
    double twips;
    int pixels;
};

TEST_F(TwipsTest, roundsPositionsToTheNearestPixelHalvesUp)
{
    const RoundingCase cases[] = {
        {0, 0}, {7.4, 0}, {7.5, 1}, {22.5, 2}, {1234, 82}, {-7.5, 0}, {-22.5, -1}, {-23, -2},
    };
    for (const RoundingCase &c : cases) {
        EXPECT_EQ(Twips::toPixelsX(c.twips), c.pixels) << c.twips << " twips";
        EXPECT_EQ(Twips::toPixelsY(c.twips), c.pixels) << c.twips << " twips";
    }
}

TEST_F(TwipsTest, splitsOfALengthTileItsPixelsExactly)
{
    // Layouts divide widths into fractions of a twip; rounding each edge keeps the pieces edge to
    // edge and their total equal to the whole, where rounding each width would drift.
    const double whole = 1000;
    for (int parts = 1; parts <= 13; ++parts) {
        int right = Twips::toPixelsX(0);
        for (int i = 0; i < parts; ++i) {
            const TwipsRect piece{whole / parts * i, 0, whole / parts, 100};
            const QRect pixels = piece.toPixels();
            EXPECT_EQ(pixels.left(), right) << parts << " parts, piece " << i;
            right = pixels.left() + pixels.width();
        }
        EXPECT_EQ(right, Twips::toPixelsX(whole)) << parts << " parts";
    }
}

TEST_F(TwipsTest, followsTheRatioItIsGiven)
{
    Twips::setPerPixelForTests(12, 10);  // 120 by 144 dpi
    EXPECT_EQ(Twips::toPixelsX(1440), 120);
    EXPECT_EQ(Twips::toPixelsY(1440), 144);
    EXPECT_EQ(Twips::fromPixelsX(3), 36.0);
    EXPECT_EQ(TwipsRect::fromPixels(QRect(1, 2, 3, 4)), (TwipsRect{12, 20, 36, 40}));
    Twips::resetPerPixel();
    EXPECT_EQ(Twips::perPixelX(), 15.0);  // no screen to ask here
}

}  // namespace
