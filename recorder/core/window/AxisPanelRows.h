#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace tavrin {

// The axis panel's groups side by side, with `spacing` between them and
// `margins` (both sides together) around the row, in any one unit.
int32_t AxisPanelRowWidth(std::span<const int32_t> groupWidths, int32_t spacing, int32_t margins);

// How many groups each row of the axis panel holds, in the groups' order:
// one row wherever it fits `room` (or the room is not known, 0), else the
// fewest rows that do. A group wider than the room keeps a row of its own.
std::vector<size_t> AxisPanelRows(std::span<const int32_t> groupWidths, int32_t spacing, int32_t margins,
                                  int32_t room);

}  // namespace tavrin
