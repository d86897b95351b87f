#include <gtest/gtest.h>

#include "core/window/MainLayout.h"

using namespace tavrin;

namespace {

MainLayoutInput window(int32_t width, int32_t height) {
    MainLayoutInput in;
    in.width = width;
    in.height = height;
    // A frame of 60 twips around and a menu bar of 300 on top.
    in.scaleWidth = width - 120;
    in.scaleHeight = height - 360 - 60;
    in.toolbarHeight = 600;
    in.axisFrameWidth = 8400;
    in.axisFrameHeight = 1575;
    in.ledsFrameWidth = 1800;
    in.tabClientTopInset = 330;
    in.tabClientLeftInset = 15;
    in.tabClientRightInset = 30;
    in.tabClientBottomInset = 45;
    in.scrollHeight = 255;
    return in;
}

}  // namespace

TEST(MainLayout, SnapsToTheAxisFrameWidthAndTheLeastHeight) {
    struct Case {
        int32_t width, height;
        std::optional<int32_t> newWidth, newHeight;
    };
    const Case cases[] = {
        {8650, 6300, {}, {}},
        {8500, 5000, {}, {}},          // exactly at both limits
        {8499, 6300, 8500, {}},        // one twip narrower than the frame + 100
        {8650, 4999, {}, 5000},
        {3000, 2000, 8500, 5000},
    };
    for (const Case& c : cases) {
        const MainLayout l = ArrangeControls(window(c.width, c.height));
        EXPECT_EQ(l.newWidth, c.newWidth) << c.width << "x" << c.height;
        EXPECT_EQ(l.newHeight, c.newHeight) << c.width << "x" << c.height;
    }
}

// The least size is what the screen holds, when that is less; a frame
// wider than the window then starts at its left edge.
TEST(MainLayout, TheLeastSizeNeverExceedsTheScreen) {
    struct Case {
        int32_t roomWidth, roomHeight;
        std::optional<int32_t> newWidth, newHeight;
    };
    const Case cases[] = {
        {0, 0, 8500, 5000},          // screen not known
        {9000, 6000, 8500, 5000},    // room for both
        {8500, 5000, 8500, 5000},    // exactly
        {8499, 4999, 8499, 4999},
        {7000, 4500, 7000, 4500},
    };
    for (const Case& c : cases) {
        MainLayoutInput in = window(3000, 2000);
        in.roomWidth = c.roomWidth;
        in.roomHeight = c.roomHeight;
        const MainLayout l = ArrangeControls(in);
        EXPECT_EQ(l.newWidth, c.newWidth) << c.roomWidth;
        EXPECT_EQ(l.newHeight, c.newHeight) << c.roomHeight;
    }
    MainLayoutInput in = window(7000, 6300);
    in.roomWidth = 7000;
    const MainLayout l = ArrangeControls(in);
    EXPECT_FALSE(l.newWidth);
    EXPECT_EQ(l.axisFrame.left, 0);
    EXPECT_EQ(l.axisFrame.width, 8400);
}

// Counted, the tabs beside the receive frame widen the window where they
// need more than the axis frame, as far as the screen holds them.
TEST(MainLayout, TheTabsBesideTheReceiveFrameWidenTheLeastWidth) {
    struct Case {
        int32_t tabsWidth, roomWidth;
        std::optional<int32_t> newWidth;
    };
    const Case cases[] = {
        {0, 0, 8500},        // not counted
        {6000, 0, 8500},     // 6000 + 1800 within the axis frame's 8400
        {6600, 0, 8500},     // exactly as wide
        {6601, 0, 8501},
        {9000, 0, 10900},
        {9000, 9500, 9500},  // bounded by the screen
    };
    for (const Case& c : cases) {
        MainLayoutInput in = window(3000, 6300);
        in.tabsWidth = c.tabsWidth;
        in.roomWidth = c.roomWidth;
        EXPECT_EQ(ArrangeControls(in).newWidth, c.newWidth) << c.tabsWidth;
    }
}

TEST(MainLayout, AxisFrameCentredAtTheBottomLedsTopRightTabBetween) {
    const MainLayoutInput in = window(12000, 9000);
    const MainLayout l = ArrangeControls(in);
    EXPECT_EQ(l.axisFrame, (TwipRect{(in.scaleWidth - 8400) / 2, in.scaleHeight - 1575, 8400, 1575}));
    EXPECT_EQ(l.ledsFrame.left, in.scaleWidth - 1800);
    EXPECT_EQ(l.ledsFrame.top, 600);
    // 100 twips below the toolbar and above the axis frame, the whole width.
    EXPECT_EQ(l.tab, (TwipRect{0, 700, in.scaleWidth, l.axisFrame.top - 700 - 100}));
}

TEST(MainLayout, ChartFillsTheClientAreaAndTheScrollBarSitsBelowIt) {
    MainLayoutInput in = window(12000, 9000);
    in.tabLeft = 45;
    const MainLayout l = ArrangeControls(in);
    const int32_t clientWidth = l.tab.width - 15 - 30;
    const int32_t clientHeight = l.tab.height - 330 - 45;
    EXPECT_EQ(l.chart, (TwipRect{45 + 15, l.tab.top + 330, clientWidth, clientHeight - 255}));
    EXPECT_EQ(l.scroll, (TwipRect{l.chart.left, l.chart.top + l.chart.height, clientWidth, 255}));
    EXPECT_EQ(l.scroll.top + l.scroll.height, l.tab.top + l.tab.height - 45);
}

TEST(MainLayout, AMinimisedWindowGivesSizesTheWindowSkips) {
    const MainLayout l = ArrangeControls(window(0, 0));
    EXPECT_LT(l.tab.height, 0);
    EXPECT_LT(l.chart.height, 0);
    EXPECT_EQ(l.newWidth, 8500);
}
