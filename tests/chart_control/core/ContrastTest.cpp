/*
 * Tests colour contrast: relativeLuminance maps a 0x00BBGGRR colour to a luminance from 0 to 1,
 * contrastRatio compares two colours in either order, and blackInkReadsOn decides from that ratio
 * whether black text is legible on a background.
 */
#include <gtest/gtest.h>

#include "core/drawing/Contrast.h"

using namespace pelomar::core;
using pelomar::OleColor;

namespace {
constexpr OleColor kBlack = 0x000000, kWhite = 0xFFFFFF;
// 0x00BBGGRR
constexpr OleColor kRed = 0x0000FF, kGreen = 0x00FF00, kBlue = 0xFF0000;
// Copies the byte v into red, green and blue, so grey(0x75) is 0x757575; a v above 0xFF would
// spill into the neighbouring channel.
constexpr OleColor grey(uint32_t v) { return v | v << 8 | v << 16; }
}  // namespace

// The three primaries expose each channel's weight, and the weights add up to white's 1.
TEST(Contrast, EachChannelWeighsByItsShareOfLuminance) {
    EXPECT_DOUBLE_EQ(relativeLuminance(kBlack), 0);
    EXPECT_NEAR(relativeLuminance(kWhite), 1, 1e-12);
    EXPECT_NEAR(relativeLuminance(kRed), 0.2126, 1e-12);
    EXPECT_NEAR(relativeLuminance(kGreen), 0.7152, 1e-12);
    EXPECT_NEAR(relativeLuminance(kBlue), 0.0722, 1e-12);
    // Linear below the sRGB curve's knee, the power law above it.
    EXPECT_NEAR(relativeLuminance(grey(10)), 10 / 255.0 / 12.92, 1e-12);
    // 0x75 lies above the knee; its 0.177888 is the background behind the 4.56:1 that
    // blackInkReadsOn accepts below.
    EXPECT_NEAR(relativeLuminance(grey(0x75)), 0.177888, 1e-6);
}

TEST(Contrast, RatiosOfKnownPairsInEitherOrder) {
    struct Case {
        OleColor a, b;
        double ratio;
    };
    const Case cases[] = {
        {kBlack, kWhite, 21},          {kWhite, kWhite, 1},          {kBlack, kBlack, 1},
        {grey(0x77), kWhite, 4.4781},  {kBlack, grey(0x23), 1.3361}, {kBlue, grey(0x23), 1.8291},
        {kRed, grey(0x23), 3.9307},    {kBlue, kWhite, 8.5924},
    };
    for (const Case& c : cases) {
        // Prints both colours in hex, so a failing case shows which pair it was.
        SCOPED_TRACE(testing::Message() << std::hex << c.a << " on " << c.b);
        EXPECT_NEAR(contrastRatio(c.a, c.b), c.ratio, 1e-4);
        // Swapping the arguments must give the identical double, not merely a near one.
        EXPECT_DOUBLE_EQ(contrastRatio(c.b, c.a), contrastRatio(c.a, c.b));
    }
}

// The cut-off lies between 0x74's 4.49:1 and 0x75's 4.56:1; pure green passes and pure blue fails,
// as their weights would predict.
TEST(Contrast, BlackInkReadsDownToMidGrey) {
    EXPECT_TRUE(blackInkReadsOn(kWhite));
    EXPECT_TRUE(blackInkReadsOn(grey(0x75)));   // 4.56:1
    EXPECT_FALSE(blackInkReadsOn(grey(0x74)));  // 4.49:1
    EXPECT_FALSE(blackInkReadsOn(grey(0x23)));  // a dark desktop's window
    EXPECT_FALSE(blackInkReadsOn(kBlack));
    EXPECT_TRUE(blackInkReadsOn(kGreen));
    EXPECT_FALSE(blackInkReadsOn(kBlue));
}
