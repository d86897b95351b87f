/*
 * Turns measured control sizes, in twips, into the main window's control rectangles, plus a snap
 * size when the window is below its least size. The axis frame sits at the bottom and the tab
 * strip fills the space from under the toolbar to above the axis frame. The chart and its scroll
 * bar share the tab's client area, and the receive frame sits at the top right.
 */
#include "core/window/MainLayout.h"

#include <algorithm>

namespace tavrin {

MainLayout ArrangeControls(const MainLayoutInput& in) {
    MainLayout out;
    // When the room is not known (0), the least size is not capped by the screen.
    const auto bounded = [](int32_t least, int32_t room) { return room > 0 ? std::min(least, room) : least; };
    const int32_t tabsRow = in.tabsWidth > 0 ? in.tabLeft + in.tabsWidth + in.ledsFrameWidth : 0;
    // For example, axis 8400 and a tabs row of 0+6000+1800 = 7800 give 8400+100 = 8500, or the
    // room width if that is smaller.
    const int32_t leastWidth = bounded(std::max(in.axisFrameWidth, tabsRow) + kLayoutGapTwips, in.roomWidth);
    const int32_t leastHeight = bounded(kMinWindowHeightTwips, in.roomHeight);
    if (in.width < leastWidth) out.newWidth = leastWidth;
    if (in.height < leastHeight) out.newHeight = leastHeight;

    // Centred; a frame wider than the window (a large font on a small
    // screen) keeps its left end, the UV axis, in sight.
    out.axisFrame = {std::max(0, (in.scaleWidth - in.axisFrameWidth) / 2), in.scaleHeight - in.axisFrameHeight,
                     in.axisFrameWidth, in.axisFrameHeight};

    out.tab.left = in.tabLeft;
    out.tab.top = in.toolbarHeight + kLayoutGapTwips;
    out.tab.width = in.scaleWidth;
    // The tab strip stops one gap above the axis frame, so its height can come out negative on a
    // low window.
    out.tab.height = out.axisFrame.top - out.tab.top - kLayoutGapTwips;

    const int32_t clientWidth = out.tab.width - in.tabClientLeftInset - in.tabClientRightInset;
    const int32_t clientHeight = out.tab.height - in.tabClientTopInset - in.tabClientBottomInset;
    out.chart = {out.tab.left + in.tabClientLeftInset, out.tab.top + in.tabClientTopInset, clientWidth,
                 clientHeight - in.scrollHeight};
    out.scroll = {out.chart.left, out.chart.top + out.chart.height, clientWidth, in.scrollHeight};

    out.ledsFrame = {in.scaleWidth - in.ledsFrameWidth, in.toolbarHeight, in.ledsFrameWidth, 0};
    return out;
}

}  // namespace tavrin
