/*
 * Splits the axis panel's groups, kept in order, into rows that fit a given room; a row's width is
 * the margins plus the group widths plus one spacing between each pair of neighbours.
 */
#include "core/window/AxisPanelRows.h"

namespace tavrin {

int32_t AxisPanelRowWidth(std::span<const int32_t> groupWidths, int32_t spacing, int32_t margins) {
    int32_t width = margins;
    for (size_t i = 0; i < groupWidths.size(); ++i) width += groupWidths[i] + (i > 0 ? spacing : 0);
    return width;
}

std::vector<size_t> AxisPanelRows(std::span<const int32_t> groupWidths, int32_t spacing, int32_t margins,
                                  int32_t room) {
    if (groupWidths.empty()) return {};
    // A room of 0 or less is unknown and keeps one row. For example, widths 100 and 200 with
    // spacing 10 and margins 20 measure 20+100+10+200 = 330.
    if (room <= 0 || AxisPanelRowWidth(groupWidths, spacing, margins) <= room) return {groupWidths.size()};
    // Filling each row before the next gives the fewest rows when the order
    // is kept.
    std::vector<size_t> rows;
    size_t first = 0;
    while (first < groupWidths.size()) {
        // Each row starts with one group even when that group alone is wider than the room, so
        // `first` always advances and the loop ends.
        size_t count = 1;
        while (first + count < groupWidths.size() &&
               AxisPanelRowWidth(groupWidths.subspan(first, count + 1), spacing, margins) <= room)
            ++count;
        rows.push_back(count);
        first += count;
    }
    return rows;
}

}  // namespace tavrin
