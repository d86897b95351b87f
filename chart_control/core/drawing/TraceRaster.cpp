#include "TraceRaster.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

namespace pelomar::core {

namespace {

// Products of two spans of 32-bit coordinates need more than 64 bits.
__extension__ typedef __int128 Wide;

// One segment in major (m) and minor (n) coordinates, walked from m0 to m1.
// At step k the pixel is n0 + q with q = ceil(k dN / dM - 1/2), the nearest
// to the ideal line with ties to the lower n; err = 2 dM q - 2 k dN + dM
// stays in [0, 2 dM), and q moves by one whenever a step takes it out.
struct Walk {
    int64_t from = 0, to = 0;  // the steps inside the rows, from <= to
    int64_t skip = 0;          // the first end's step, which sets nothing
    int64_t n = 0;             // the minor coordinate at `from`
    int64_t err = 0;
    int64_t twoM = 0, twoN = 0;  // 2 dM and 2 |dN|
    ptrdiff_t majorStep = 0, minorStep = 0;
    int64_t minorSize = 0;
};

template <bool Rising, bool Checked>
void walk(const PixelRows& rows, Walk w, uint32_t pixel, int width) {
    int64_t n = w.n, err = w.err;
    for (int64_t m = w.from;; ++m) {
        if (m != w.skip) {
            if constexpr (Checked) {
                for (int i = 0; i < width; ++i)
                    if (n + i >= 0 && n + i < w.minorSize) rows.bits[m * w.majorStep + (n + i) * w.minorStep] = pixel;
            } else {
                uint32_t* p = rows.bits + m * w.majorStep + n * w.minorStep;
                for (int i = 0; i < width; ++i) p[i * w.minorStep] = pixel;
            }
        }
        if (m == w.to) return;
        if constexpr (Rising) {
            err -= w.twoN;
            if (err < 0) err += w.twoM, ++n;
        } else {
            err += w.twoN;
            if (err >= w.twoM) err -= w.twoM, --n;
        }
    }
}

void segment(const PixelRows& rows, DevicePoint a, DevicePoint b, uint32_t pixel, int width) {
    const bool flat = std::abs(int64_t{b.x} - a.x) >= std::abs(int64_t{b.y} - a.y);
    int64_t m0 = flat ? a.x : a.y, n0 = flat ? a.y : a.x;
    int64_t m1 = flat ? b.x : b.y, n1 = flat ? b.y : b.x;
    // Walked from the lower major coordinate, so that the pixels between the
    // ends do not depend on the direction.
    const bool reversed = m1 < m0;
    if (reversed) std::swap(m0, m1), std::swap(n0, n1);
    if (m0 == m1) return;  // no step after the first end
    const int64_t majorSize = flat ? rows.width : rows.height;
    Walk w;
    w.from = std::max<int64_t>(m0, 0);
    w.to = std::min<int64_t>(m1, majorSize - 1);
    w.skip = reversed ? m1 : m0;
    if (w.from > w.to) return;
    const int64_t dM = m1 - m0, dN = n1 - n0;
    w.twoM = 2 * dM;
    w.twoN = 2 * std::abs(dN);
    w.majorStep = flat ? 1 : rows.stride;
    w.minorStep = flat ? rows.stride : 1;
    w.minorSize = flat ? rows.height : rows.width;
    w.n = n0;
    w.err = dM;
    if (w.from > m0) {  // a start cut off by the picture's edge
        const Wide num = Wide{2} * (w.from - m0) * dN - dM;
        Wide q = num / w.twoM;
        if (num % w.twoM > 0) ++q;
        w.n = n0 + static_cast<int64_t>(q);
        w.err = static_cast<int64_t>(Wide{w.twoM} * q - num);
    }
    // Every pixel of the segment lies between its ends' minor coordinates.
    const bool inside = std::min(n0, n1) >= 0 && std::max(n0, n1) + width - 1 < w.minorSize;
    const bool rising = dN >= 0;
    if (inside)
        rising ? walk<true, false>(rows, w, pixel, width) : walk<false, false>(rows, w, pixel, width);
    else
        rising ? walk<true, true>(rows, w, pixel, width) : walk<false, true>(rows, w, pixel, width);
}

}  // namespace

void rasterTrace(const PixelRows& rows, const DevicePoint* points, size_t count, uint32_t pixel, int width) {
    if (!rows.bits || rows.width <= 0 || rows.height <= 0 || width < 1 || count == 0) return;
    for (size_t i = 1; i < count; ++i) segment(rows, points[i - 1], points[i], pixel, width);
}

}  // namespace pelomar::core
