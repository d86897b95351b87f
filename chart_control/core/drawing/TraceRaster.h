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
//   in each column (x major) or row (y major) after its first end's, up to
//   and including its last end's: the pixel nearest to where the ideal line
//   crosses the middle of that column or row, the lower-numbered of two on a
//   tie (the upper on a flat segment, the left on a steep one). Its last end
//   is therefore its last vertex's own pixel, and which pixel a column or row
//   gets does not depend on the segment's direction.
// - The first end belongs to the segment before: a polyline sets the union
//   of its segments' pixels, without its first vertex's. A pass that
//   continues a drawn polyline from its last vertex leaves that vertex's
//   pixel as it is, so what was drawn over it in between (an event mark)
//   stays, as in a full redraw. Pieces that share their end vertices set
//   the pixels of the whole, each shared vertex by the piece it ends.
// - A segment whose ends are one pixel sets nothing, nor does one vertex.
// - A `width` above 1 makes each pixel set `width` pixels along the minor
//   axis: to its right on a steep segment, below it on a flat one. Across its
//   minor axis a segment is `width` pixels wide at every step it sets; a
//   vertex holds the span of the segment that ends there.
// - Pixels outside the rows are left out; what lies inside is what a larger
//   picture would get there.
// Nothing is drawn for a width below 1 or rows without pixels.
void rasterTrace(const PixelRows& rows, const DevicePoint* points, size_t count, uint32_t pixel,
                 int width = 1);

}  // namespace pelomar::core
