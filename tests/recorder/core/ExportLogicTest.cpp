/*
 * Tests ExportLogic, which fills the export dialog from a chart and counts the rows an export
 * would write. The count depends on the chosen range, the sampling rate and the content boxes, and
 * the logic finally hands those choices to the chart. ExportRig builds the logic over a fake
 * chart, file dialog, busy cursor and error sink, then calls InitExport. Each test then drives the
 * click handlers the way a user would. The row count is minutes × 60 × rate + 0.5, rounded with
 * halves to even, over the range clipped to the chart's duration.
 */
#include <gtest/gtest.h>

#include <vector>

#include "core/ErrorCodes.h"
#include "core/dialogs/ExportLogic.h"
#include "fakes/FakeBusyCursor.h"
#include "fakes/FakeDialogChart.h"
#include "fakes/FakeFileDialog.h"

using namespace tavrin;
using namespace tavrin::test;

namespace {

struct ExportRig {
    explicit ExportRig(float duration, float from = 0, float to = 10, char separator = '.')
        : setup({chart, files, cursor, [this](int16_t e) { errors.push_back(e); }}, from, to, separator) {
        chart.duration = duration;
        // InitExport reads the chart to fill the captions and counts, so the duration must be set
        // before it runs.
        setup.InitExport();
    }
    FakeDialogChart chart;
    FakeFileDialog files;
    FakeBusyCursor cursor;
    std::vector<int16_t> errors;
    ExportLogic setup;
};

// Maps a rate text to its position in kRates, which is the index the rate click handler takes. An
// unknown text gives -1.
int16_t rateIndex(const char* text) {
    for (size_t i = 0; i < ExportLogic::kRates.size(); ++i)
        if (std::string(ExportLogic::kRates[i]) == text) return static_cast<int16_t>(i);
    return -1;
}

}  // namespace

TEST(ExportLogic, LoadShowsBothRangesAndCountsAllDataAtOnePointPerSecond) {
    ExportRig rig(12.5f, 2.0f, 20.0f);
    // Index 10 is the rate "1", one point per second, and region 1 is all data.
    EXPECT_EQ(rig.setup.cmbSamlingRateListIndex, 10);
    EXPECT_EQ(rig.setup.ExpSamplingRate, 1.0f);
    EXPECT_EQ(rig.setup.DataRegion, 1);
    // The selected range 2 to 20 is clipped to the duration of 12.5.
    EXPECT_EQ(rig.setup.optDataRegionCaption[0], "Selected Data     (Time:  2.00  to  12.50  minutes) ");
    EXPECT_EQ(rig.setup.optDataRegionCaption[1], "All Data               (Time:  0.00  to  12.50  minutes) ");
    // 12.5 minutes × 60 × 1 = 750.
    EXPECT_EQ(rig.setup.ExpNumPoints, 750);
    EXPECT_EQ(rig.setup.lblNumPoints, "750  data points");
    EXPECT_EQ(rig.setup.lblTotal, "750  Data Points)");
}

TEST(ExportLogic, CaptionsCarryTheUsersDecimalSymbol) {
    ExportRig rig(1.25f, 0.5f, 1.0f, ',');
    EXPECT_EQ(rig.setup.optDataRegionCaption[0], "Selected Data     (Time:  0,50  to  1,00  minutes) ");
    // The selected range uses the comma separator, while the all-data start keeps its point.
    EXPECT_EQ(rig.setup.optDataRegionCaption[1], "All Data               (Time:  0.00  to  1,25  minutes) ");
    // The rate entries keep their texts and still read as numbers.
    rig.setup.cmbSamlingRate_Click(rateIndex("0.025"));
    EXPECT_EQ(rig.setup.ExpSamplingRate, 0.025f);
}

// Each case builds a fresh rig, picks the rate, then the region, and checks the row count from
// minutes × 60 × rate + 0.5.
TEST(ExportLogic, RowCountRoundsHalvesToEven) {
    struct Case {
        float duration, from, to;
        int16_t region;
        const char* rate;
        int32_t rows;
    } cases[] = {
        {10.0f, 0, 0, 1, "1", 600},       // 600.5
        {0.5f, 0, 0, 1, "0.5", 16},       // 15.5
        {10.0f, 0, 0, 1, "0.0333", 20},   // 19.98 + 0.5
        {0.0f, 0, 0, 1, "5", 0},          // empty chart
        {0.0f, 0, 0, 1, "0.01", 0},
        {10.0f, 10.0f, 12.0f, 0, "1", 0}, // start at the end of the data
        {10.0f, 4.0f, 6.0f, 0, "2", 240},
        {10.0f, 4.0f, 30.0f, 0, "1", 360},  // view beyond the data: cut to 10
    };
    for (const Case& c : cases) {
        ExportRig rig(c.duration, c.from, c.to);
        rig.setup.cmbSamlingRate_Click(rateIndex(c.rate));
        rig.setup.optDataRegion_Click(c.region);
        // Examples: 600.5 rounds down to the even 600, and 15.5 rounds up to 16. For the range 4
        // to 6 at rate 2, 2 × 60 × 2 + 0.5 = 240.5 gives 240.
        EXPECT_EQ(rig.setup.ExpNumPoints, c.rows) << c.duration << " " << c.from << " " << c.to << " " << c.rate;
    }
}

TEST(ExportLogic, ViewBeyondTheDataIsCutToTheDuration) {
    // Both ends 9 and 19 lie past the duration of 8, so both are clipped to 8 and the selection is
    // empty. All data gives 8 × 60 = 480.
    ExportRig rig(8.0f, 9.0f, 19.0f);
    EXPECT_EQ(rig.setup.SelectedFrom, 8.0f);
    EXPECT_EQ(rig.setup.SelectedTo, 8.0f);
    EXPECT_EQ(rig.setup.optDataRegionCaption[0], "Selected Data     (Time:  8.00  to  8.00  minutes) ");
    rig.setup.optDataRegion_Click(0);
    EXPECT_EQ(rig.setup.ExpNumPoints, 0);
    rig.setup.optDataRegion_Click(1);
    EXPECT_EQ(rig.setup.ExpNumPoints, 480);
}

TEST(ExportLogic, RangeThatEndsBeforeItStartsHasNoRows) {
    // A range of 6 to 2 yields 0 rows and is never negative.
    ExportRig rig(10.0f, 6.0f, 2.0f);
    rig.setup.optDataRegion_Click(0);
    EXPECT_EQ(rig.setup.ExpNumPoints, 0);
    EXPECT_EQ(rig.setup.lblNumPoints, "0  data points");
}

TEST(ExportLogic, RateTextsReadWithEitherDecimalPoint) {
    // A point is always accepted, and the user's separator is accepted as well. Empty or
    // non-numeric text reads as 0.
    EXPECT_EQ(ExportLogic::RateValue("0.0333", '.'), 0.0333f);
    EXPECT_EQ(ExportLogic::RateValue("0.0333", ','), 0.0333f);
    EXPECT_EQ(ExportLogic::RateValue("0,0333", ','), 0.0333f);
    EXPECT_EQ(ExportLogic::RateValue("", '.'), 0.0f);
    EXPECT_EQ(ExportLogic::RateValue("abc", '.'), 0.0f);
}

TEST(ExportLogic, ExportNeedsOneContentBoxAndMethodPositionsFollowMethodList) {
    ExportRig rig(5.0f);
    bool* boxes[] = {&rig.setup.chkUV, &rig.setup.chkCond, &rig.setup.chkEvents, &rig.setup.chkNotes};
    // Clearing the four content boxes keeps export enabled while the method box is still checked.
    // The method position options follow chkMethod alone.
    for (bool* box : boxes) {
        *box = false;
        rig.setup.chkContent_Click();
    }
    EXPECT_TRUE(rig.setup.cmdExportEnabled);
    EXPECT_TRUE(rig.setup.optMethodPosEnabled);
    rig.setup.chkMethod = false;
    rig.setup.chkMethod_Click();
    EXPECT_FALSE(rig.setup.cmdExportEnabled);
    // With no box checked, export is disabled and focus moves to Cancel.
    EXPECT_TRUE(rig.setup.FocusOnCancel);
    EXPECT_FALSE(rig.setup.optMethodPosEnabled);
    rig.setup.chkNotes = true;
    rig.setup.chkContent_Click();
    EXPECT_TRUE(rig.setup.cmdExportEnabled);
    EXPECT_FALSE(rig.setup.FocusOnCancel);
    EXPECT_FALSE(rig.setup.optMethodPosEnabled);
}

TEST(ExportLogic, ExportAsksForATextFileAndHandsTheChoicesToTheChart) {
    ExportRig rig(10.0f, 1.0f, 3.0f);
    rig.files.answer = "/tmp/run.txt";
    rig.setup.optDataRegion_Click(0);
    rig.setup.cmbSamlingRate_Click(rateIndex("0.5"));
    rig.setup.chkEvents = false;
    rig.setup.chkContent_Click();
    // Method positions are numbered from 0.
    rig.setup.optMethodPos_Click(2);
    rig.setup.cmdExport_Click();

    ASSERT_EQ(rig.files.shown.size(), 1u);
    const FileDialog::Settings& s = rig.files.shown[0];
    EXPECT_EQ(s.DialogTitle, "Export Data Text File As...");
    EXPECT_EQ(s.Filter, "Text File(*.txt)|*.txt|All Files(*.*)|*.*");
    EXPECT_EQ(s.DefaultExt, "txt");
    EXPECT_EQ(s.FileName, "");
    EXPECT_EQ(s.Flags, 2054);
    EXPECT_EQ(s.FileKind, FileDialog::Kind::Export);
    ASSERT_EQ(rig.chart.exports.size(), 1u);
    const FakeDialogChart::Export& e = rig.chart.exports[0];
    EXPECT_EQ(e.name, "/tmp/run.txt");
    EXPECT_TRUE(e.uv && e.cond && !e.events && e.notes && e.methods);
    EXPECT_EQ(e.methodPos, 2);
    EXPECT_EQ(e.from, 1.0f);
    EXPECT_EQ(e.to, 3.0f);
    EXPECT_EQ(e.rate, 0.5f);
    // From 1 to 3 is 2 minutes, and 2 × 60 × 0.5 + 0.5 = 60.5, which rounds to the even 60.
    EXPECT_EQ(e.rows, 60);
    // The busy cursor is set once around the chart export and released afterwards.
    EXPECT_EQ(rig.cursor.times, 1);
    EXPECT_FALSE(rig.cursor.busy);
    EXPECT_TRUE(rig.errors.empty());
    EXPECT_TRUE(rig.setup.Closed);
}

TEST(ExportLogic, CancelledFileDialogClosesWithoutExporting) {
    ExportRig rig(10.0f);
    // The fake dialog has no answer, which counts as a cancel. Nothing is exported, the cursor is
    // never set, and the dialog still closes.
    rig.setup.cmdExport_Click();
    EXPECT_TRUE(rig.chart.exports.empty());
    EXPECT_TRUE(rig.errors.empty());
    EXPECT_EQ(rig.cursor.times, 0);
    EXPECT_TRUE(rig.setup.Closed);
}

TEST(ExportLogic, FailedExportReportsCannotExportAndCloses) {
    ExportRig rig(10.0f);
    rig.files.answer = "/tmp/run.txt";
    // The chart's result of 75 makes the export report kExportFailed once. The cursor is still
    // released and the dialog closed.
    rig.chart.exportResult = 75;
    rig.setup.cmdExport_Click();
    EXPECT_EQ(rig.errors, std::vector<int16_t>{code::kExportFailed});
    EXPECT_FALSE(rig.cursor.busy);
    EXPECT_TRUE(rig.setup.Closed);
}
