// The traces' own rasteriser: a table of segments drawn as pictures states
// its rules; random segments check them against a plain search for the
// nearest pixel, and the promises the chart relies on (pieces add up to the
// whole, a piece leaves its start as it was, the picture's edge cuts nothing
// else).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "core/drawing/TraceRaster.h"

using pelomar::core::DevicePoint;
using pelomar::core::PixelRows;
using pelomar::core::rasterTrace;

namespace {

constexpr uint32_t kInk = 0xFF0000FF;

__extension__ typedef __int128 Wide;

struct Picture {
    int32_t width, height;
    std::vector<uint32_t> pixels;
    Picture(int32_t w, int32_t h) : width(w), height(h), pixels(static_cast<size_t>(w) * h, 0) {}
    PixelRows rows() { return {pixels.data(), width, width, height}; }
    void draw(const std::vector<DevicePoint>& pts, int lineWidth = 1) {
        rasterTrace(rows(), pts.data(), pts.size(), kInk, lineWidth);
    }
    bool inked(int64_t x, int64_t y) const { return pixels[static_cast<size_t>(y * width + x)] == kInk; }
    // One text line a row, '#' for ink.
    std::string text() const {
        std::string s;
        for (int32_t y = 0; y < height; ++y) {
            for (int32_t x = 0; x < width; ++x) s += inked(x, y) ? '#' : '.';
            s += '\n';
        }
        return s;
    }
};

std::string rowsOf(std::initializer_list<const char*> lines) {
    std::string s;
    for (const char* l : lines) (s += l) += '\n';
    return s;
}

// The segment's pixel at major coordinate m, found by comparing the two
// candidates' distances to the ideal line: the nearer, the lower on a tie.
int64_t nearestMinor(int64_t m, int64_t m0, int64_t n0, int64_t m1, int64_t n1) {
    if (m0 == m1) return n0;
    if (m1 < m0) std::swap(m0, m1), std::swap(n0, n1);
    const long double v = n0 + static_cast<long double>(m - m0) * (n1 - n0) / (m1 - m0);
    auto lower = static_cast<int64_t>(std::floor(v));
    // The distances times dM, exact in integers.
    const Wide dM = m1 - m0, exact = static_cast<Wide>(n0) * dM + static_cast<Wide>(m - m0) * (n1 - n0);
    while (static_cast<Wide>(lower) * dM > exact) --lower;
    while (static_cast<Wide>(lower + 1) * dM <= exact) ++lower;
    const Wide dLow = exact - static_cast<Wide>(lower) * dM;
    const Wide dHigh = static_cast<Wide>(lower + 1) * dM - exact;
    return dHigh < dLow ? lower + 1 : lower;
}

// The picture's ink by the rules, found pixel by pixel.
std::string expectedSegment(const Picture& p, DevicePoint a, DevicePoint b, int lineWidth) {
    Picture want(p.width, p.height);
    const bool flat = std::abs(int64_t{b.x} - a.x) >= std::abs(int64_t{b.y} - a.y);
    const int64_t m0 = flat ? a.x : a.y, n0 = flat ? a.y : a.x, m1 = flat ? b.x : b.y, n1 = flat ? b.y : b.x;
    const int64_t lo = std::max<int64_t>(std::min(m0, m1), 0);
    const int64_t hi = std::min<int64_t>(std::max(m0, m1), (flat ? p.width : p.height) - 1);
    for (int64_t m = lo; m <= hi; ++m) {
        if (m == m0) continue;  // the first end

        for (int i = 0; i < lineWidth; ++i) {
            const int64_t n = nearestMinor(m, m0, n0, m1, n1) + i;
            const int64_t x = flat ? m : n, y = flat ? n : m;
            if (x >= 0 && x < p.width && y >= 0 && y < p.height) want.pixels[static_cast<size_t>(y * p.width + x)] = kInk;
        }
    }
    return want.text();
}

int32_t coord(std::mt19937& g, int32_t lo, int32_t hi) { return std::uniform_int_distribution<int32_t>(lo, hi)(g); }

}  // namespace

TEST(TraceRaster, SegmentsSetTheNearestPixelInEachColumnOrRow) {
    struct Case {
        const char* name;
        std::vector<DevicePoint> points;
        int width;
        std::string picture;
    };
    const std::vector<Case> cases = {
        {"flat: first end left out, last end set", {{1, 1}, {5, 2}}, 1,
         rowsOf({"......", "..##..", "....##", "......"})},
        {"steep", {{1, 0}, {2, 4}}, 1,
         rowsOf({"......", ".#....", ".#....", "..#...", "..#...", "......"})},
        {"45 degrees", {{0, 0}, {3, 3}}, 1,
         rowsOf({"....", ".#..", "..#.", "...#"})},
        {"tie goes up on a flat segment", {{0, 0}, {2, 1}}, 1,
         rowsOf({".#.", "..#"})},
        {"tie goes left on a steep one", {{0, 0}, {1, 2}}, 1,
         rowsOf({"..", "#.", ".#"})},
        {"ends in one pixel", {{2, 1}, {2, 1}}, 1,
         rowsOf({"....", "....", "...."})},
        {"one vertex", {{2, 1}}, 1,
         rowsOf({"....", "....", "...."})},
        {"one step", {{1, 1}, {2, 2}}, 1,
         rowsOf({"....", "....", "..#.", "...."})},
        {"right to left: the same pixels between the ends", {{2, 1}, {0, 0}}, 1,
         rowsOf({"##.", "..."})},
        {"joint of a flat and a steep segment", {{0, 1}, {3, 1}, {4, 4}}, 1,
         rowsOf({".....", ".###.", "...#.", "....#", "....#"})},
        {"back on itself", {{0, 1}, {4, 1}, {2, 1}}, 1,
         rowsOf({".....", ".####", "....."})},
        {"flat, two wide: spread below", {{0, 0}, {4, 1}}, 2,
         rowsOf({".##..", ".####", "...##", "....."})},
        {"steep, two wide: spread right", {{0, 0}, {1, 3}}, 2,
         rowsOf({"....", "##..", ".##.", ".##."})},
        {"joint, two wide: each segment's own span", {{0, 0}, {2, 0}, {2, 3}}, 2,
         rowsOf({".##.", ".###", "..##", "..##"})},
    };
    for (const Case& c : cases) {
        const auto lines = std::count(c.picture.begin(), c.picture.end(), '\n');
        Picture p(static_cast<int32_t>(c.picture.find('\n')), static_cast<int32_t>(lines));
        p.draw(c.points, c.width);
        EXPECT_EQ(p.text(), c.picture) << c.name;
    }
}

// Long segments in every direction, the edges cut off or far away.
TEST(TraceRaster, RandomSegmentsFollowTheRuleInsideAndAcrossTheEdges) {
    std::mt19937 g(5);
    for (int n = 0; n < 4000; ++n) {
        // A quarter come from far away into the picture.
        const int32_t reach = n % 4 == 0 ? 2000000000 : n % 4 == 1 ? 200 : 50;
        const DevicePoint a{coord(g, -reach, reach), coord(g, -reach, reach)};
        const DevicePoint b = n % 4 == 0 ? DevicePoint{coord(g, -5, 45), coord(g, -5, 35)}
                                         : DevicePoint{coord(g, -reach, reach), coord(g, -reach, reach)};
        const int lineWidth = coord(g, 1, 3);
        Picture p(40, 30);
        p.draw({a, b}, lineWidth);
        ASSERT_EQ(p.text(), expectedSegment(p, a, b, lineWidth))
            << "(" << a.x << "," << a.y << ")-(" << b.x << "," << b.y << ") width " << lineWidth;
    }
}

// A live append continues the polyline from its last vertex: the pieces,
// drawn in any order, set what the whole sets, and a piece sets nothing at
// the vertex it starts from.
TEST(TraceRaster, PiecesSetThePixelsOfTheWholeAndNothingAtTheirStart) {
    std::mt19937 g(9);
    for (int n = 0; n < 1000; ++n) {
        std::vector<DevicePoint> walk;
        int32_t x = coord(g, -5, 10), y = coord(g, 0, 59);
        const int32_t jump = n % 3 == 0 ? 40 : 5;
        while (x < 85) {
            walk.push_back({x, y});
            x += coord(g, 0, 3);
            y = std::clamp(y + coord(g, -jump, jump), -3, 62);
        }
        const int lineWidth = 1 + n % 2;
        Picture whole(80, 60), pieces(80, 60), tail(80, 60);
        whole.draw(walk, lineWidth);
        const size_t cut1 = walk.size() / 3, cut2 = 2 * walk.size() / 3;
        pieces.draw({walk.begin() + static_cast<ptrdiff_t>(cut2), walk.end()}, lineWidth);
        pieces.draw({walk.begin(), walk.begin() + static_cast<ptrdiff_t>(cut1) + 1}, lineWidth);
        pieces.draw({walk.begin() + static_cast<ptrdiff_t>(cut1), walk.begin() + static_cast<ptrdiff_t>(cut2) + 1},
                    lineWidth);
        ASSERT_EQ(pieces.text(), whole.text()) << n;
        // A pixel set in between at the start of a piece stays, unless the
        // piece comes back over it.
        const DevicePoint start = walk[cut2];
        if (start.x < 0 || start.x >= 80 || start.y < 0 || start.y >= 60) continue;
        const std::vector<DevicePoint> piece(walk.begin() + static_cast<ptrdiff_t>(cut2), walk.end());
        Picture alone(80, 60);
        alone.draw(piece, lineWidth);
        const size_t at = static_cast<size_t>(start.y * 80 + start.x);
        tail.pixels[at] = 1;
        tail.draw(piece, lineWidth);
        ASSERT_EQ(tail.pixels[at], alone.pixels[at] == kInk ? kInk : 1u) << n;
    }
}

// Away from its ends a segment is its width across its minor axis.
TEST(TraceRaster, AWideSegmentIsItsWidthAcrossItsMinorAxis) {
    std::mt19937 g(13);
    for (int n = 0; n < 1000; ++n) {
        const int lineWidth = coord(g, 1, 3);
        const DevicePoint a{coord(g, 0, 59), coord(g, 0, 39)}, b{coord(g, 0, 59), coord(g, 0, 39)};
        Picture p(64, 44);
        p.draw({a, b}, lineWidth);
        const bool flat = std::abs(b.x - a.x) >= std::abs(b.y - a.y);
        const int32_t from = flat ? std::min(a.x, b.x) : std::min(a.y, b.y);
        const int32_t to = flat ? std::max(a.x, b.x) : std::max(a.y, b.y);
        const int32_t first = flat ? a.x : a.y;
        for (int32_t m = from; m <= to; ++m) {
            int count = 0;
            for (int32_t i = 0; i < (flat ? p.height : p.width); ++i) count += p.inked(flat ? m : i, flat ? i : m);
            ASSERT_EQ(count, m == first ? 0 : lineWidth)
                << "(" << a.x << "," << a.y << ")-(" << b.x << "," << b.y << ") at " << m;
        }
    }
}

TEST(TraceRaster, DrawsNothingWithoutPointsPixelsOrWidth) {
    Picture p(4, 4);
    const std::string blank = p.text();
    const std::vector<DevicePoint> line = {{0, 0}, {3, 3}};
    rasterTrace(p.rows(), line.data(), 0, kInk);
    rasterTrace(p.rows(), line.data(), line.size(), kInk, 0);
    rasterTrace({nullptr, 4, 4, 4}, line.data(), line.size(), kInk);
    rasterTrace({p.pixels.data(), 4, 0, 4}, line.data(), line.size(), kInk);
    EXPECT_EQ(p.text(), blank);
}

// The rows may be a part of a wider picture: what lies beyond them stays.
TEST(TraceRaster, KeepsToItsRowsWithinAWiderStride) {
    std::vector<uint32_t> pixels(8 * 4, 0);
    const std::vector<DevicePoint> line = {{-2, 0}, {5, 3}};
    rasterTrace({pixels.data(), 8, 4, 4}, line.data(), line.size(), kInk, 2);
    for (int y = 0; y < 4; ++y)
        for (int x = 4; x < 8; ++x) EXPECT_EQ(pixels[static_cast<size_t>(y * 8 + x)], 0u) << x << "," << y;
    EXPECT_EQ(pixels[8], kInk);  // (0, 1): the line enters the rows there
}
