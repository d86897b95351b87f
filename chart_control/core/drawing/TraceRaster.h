#pragma once

#include <cstddef>
#include <cstdint>

#include "DrawingSurface.h"

namespace pelomar::core {

// Rows of 32-bit pixels; `stride` counts pixels from one row to the next.
struct PixelRows {
    uint32_t* bits = nullptr;
    ptrdiff_t stride = 0;
    int32_t width = 0;
    int32_t height = 0;
};

// Sets the pixels of an open polyline of device points to `pixel`, by these
// rules:
// - A segment's major axis is x when |dx| >= |dy|, else y. It sets one pixel
//   in each column (x major) or row (y major) from its first end to its last,
//   both ends included: the pixel nearest to where the ideal line crosses the
//   middle of that column or row, the lower-numbered of two on a tie (the
//   upper on a flat segment, the left on a steep one). Its ends are
//   therefore its vertices' own pixels, and its pixels depend neither on its
//   direction nor on its neighbours.
// - A polyline sets the union of its segments' pixels. Pieces of a polyline
//   that share their end vertices set the pixels of the whole, in any order;
//   a pixel set twice stays as it was set once.
// - One vertex, or a segment whose ends share a pixel, sets that pixel.
// - A `width` above 1 makes each pixel set `width` pixels along the minor
//   axis: to its right on a steep segment, below it on a flat one (and on a
//   lone pixel). Across its minor axis a segment is `width` pixels wide at
//   every step of its length; a vertex holds the spans of both its segments.
// - Pixels outside the rows are left out; what lies inside is what a larger
//   picture would get there.
// Nothing is drawn for a width below 1 or rows without pixels.
void rasterTrace(const PixelRows& rows, const DevicePoint* points, size_t count, uint32_t pixel,
                 int width = 1);

}  // namespace pelomar::core
