#include <gtest/gtest.h>

#include <array>

#include "core/window/AxisPanelRows.h"

using namespace tavrin;

namespace {

// Three groups as a large font gives them, 4 apart, 2 of margins: one row
// is 200 + 4 + 200 + 4 + 300 + 2 = 710.
constexpr std::array<int32_t, 3> kGroups{200, 200, 300};

}  // namespace

TEST(AxisPanelRows, OneRowWhereItFitsElseTheFewestRowsInOrder) {
    EXPECT_EQ(AxisPanelRowWidth(kGroups, 4, 2), 710);
    struct Case {
        int32_t room;
        std::vector<size_t> rows;
    };
    const Case cases[] = {
        {0, {3}},          // room not known
        {-5, {3}},
        {2000, {3}},
        {710, {3}},        // exactly
        {709, {2, 1}},     // one short: the last group goes below
        {406, {2, 1}},     // the first two exactly
        {405, {1, 1, 1}},
        {302, {1, 1, 1}},
        {301, {1, 1, 1}},  // a group wider than the room keeps its own row
        {50, {1, 1, 1}},
    };
    for (const Case& c : cases) EXPECT_EQ(AxisPanelRows(kGroups, 4, 2, c.room), c.rows) << c.room;
    // The wide group first: the two after it share a row.
    const std::array<int32_t, 3> wideFirst{300, 200, 200};
    EXPECT_EQ(AxisPanelRows(wideFirst, 4, 2, 406), (std::vector<size_t>{1, 2}));
    EXPECT_EQ(AxisPanelRows(wideFirst, 4, 2, 405), (std::vector<size_t>{1, 1, 1}));
}

TEST(AxisPanelRows, NoGroupsNoRows) {
    EXPECT_TRUE(AxisPanelRows({}, 4, 0, 100).empty());
    EXPECT_EQ(AxisPanelRowWidth({}, 4, 6), 6);
}
