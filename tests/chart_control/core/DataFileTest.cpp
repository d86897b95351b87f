/*
 * Tests the chart data file from both sides: chartFileBytes and selectionFileBytes turn a
 * ChartModel into bytes, decodeDataFile parses bytes into a DataFileContent, and commitDataFile
 * moves that content into a model. Golden files pin the exact layouts. Header counts and bounds
 * are overwritten at fixed offsets to check how reading refuses figures no run can have. Files cut
 * short are checked for what they report missing. replaceFile is run on a real folder and on a
 * FakeFileSystem whose renames or writes fail.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "../../common/FakeFileSystem.h"
#include "../support/TestFiles.h"
#include "../../support/ScratchFolder.h"
#include "core/model/ChartModel.h"
#include "core/files/DataFile.h"
#include "common/PosixFileSystem.h"
#include "common/RuntimeErrors.h"
#include "common/SafeFile.h"

using namespace pelomar::core;
using pelomar::test::FakeFileSystem;
using pelomar::test::golden;

namespace {

// The chart of tests/data/fixture.chd.
void fillFixture(ChartModel& m) {
    m.AddPoints(0.5f, 10);
    m.AddPoints(0.25f, 12.5f);
    m.AddPoints(-0.125f, 15);
    // The only label; it lies at 2.5 min, past the points' last time.
    m.AddLabel("S", 255, 60, 2.5f);
    m.AddMethod("Gradient 1\r\n", 0.75f);
    m.UpdateNotes("Run A\r\nbuffer B");
}

// The chart of tests/data/selection_tie.chd: 200 points and a view from
// 0.25 min (a tie of the index rounding) to 0.5 min.
void fillSelection(ChartModel& m) {
    // Point i sits at i / 100 min, so the view from 0.25 to 0.5 min covers points 25 to 50.
    for (int i = 0; i < 200; ++i) m.AddPoints(static_cast<float>(i / 100.0), static_cast<float>(i));
    // The labels and methods lie before, inside and after the view, so the selection must choose
    // among them.
    m.AddLabel("x", 1, 1, 0.1f);
    m.AddLabel("S", 255, 60, 0.25f);
    m.AddLabel("7", 0xFF00, 100, 0.5f);
    m.AddLabel("y", 1, 1, 0.6f);
    m.AddMethod("Pre", 0.2f);
    m.AddMethod("Wash", 0.3f);
    m.AddMethod("Post", 0.75f);
    m.UpdateNotes("Run A\r\nbuffer B");
    ViewWindow& v = m.view();
    v.XStart = 0.25f;
    v.XEnd = 0.5f;
    v.Y1Start = 0;
    v.Y1End = 1;
    v.Y2Start = 0;
    v.Y2End = 100;
}

// EXPECT rather than ASSERT, so a failing call is reported and the bytes gathered so far are still
// returned.
std::vector<uint8_t> selectionOf(const ChartModel& m) {
    std::vector<uint8_t> out;
    EXPECT_EQ(selectionFileBytes(m, out), 0);
    return out;
}

// Reads a 4-byte header figure in host byte order; memcpy avoids an unaligned read. The tests use
// 28/32 for the method count and bound, 36/40 for labels and 44/48 for points.
int32_t longAt(const std::vector<uint8_t>& b, size_t offset) {
    int32_t v;
    std::memcpy(&v, b.data() + offset, 4);
    return v;
}

void putLongAt(std::vector<uint8_t>& b, size_t offset, int32_t v) { std::memcpy(b.data() + offset, &v, 4); }

// Shorthand, so the tests can pass braced byte lists and vector slices.
ReadResult decode(const std::vector<uint8_t>& bytes, DataFileContent& c) { return decodeDataFile(bytes, c); }

}  // namespace

TEST(DataFile, WritesTheGoldenLayouts) {
    struct Case {
        const char* file;
        std::function<std::vector<uint8_t>()> write;
    } cases[] = {
        {"empty.chd", [] { ChartModel m; return chartFileBytes(m); }},
        {"fixture.chd", [] { ChartModel m; fillFixture(m); return chartFileBytes(m); }},
        {"selection_tie.chd", [] { ChartModel m; fillSelection(m); return selectionOf(m); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        // An empty golden would mean a missing file, not a layout; it is refused before comparing.
        const std::vector<uint8_t> expected = golden(c.file);
        ASSERT_FALSE(expected.empty());
        EXPECT_EQ(c.write(), expected);
    }
    // 164 is the 136-byte header, a 2-byte empty notes length, one empty 6-byte method, one empty
    // 12-byte label and one zero 8-byte point.
    EXPECT_EQ(golden("empty.chd").size(), 164u);
}

TEST(DataFile, ReadingAGoldenFileGivesBackTheChartAndItsBytes) {
    for (const char* file : {"empty.chd", "fixture.chd", "selection_tie.chd"}) {
        SCOPED_TRACE(file);
        DataFileContent c;
        ASSERT_EQ(decode(golden(file), c).status, ReadStatus::Read);
        ChartModel m;
        // The content is moved in, so c is not used again afterwards.
        commitDataFile(m, std::move(c));
        // Writing the committed model must reproduce every golden byte, including the spare
        // elements up to each bound.
        EXPECT_EQ(chartFileBytes(m), golden(file));
    }
    DataFileContent c;
    ASSERT_EQ(decode(golden("fixture.chd"), c).status, ReadStatus::Read);
    ChartModel m;
    commitDataFile(m, std::move(c));
    EXPECT_EQ(m.NumPoints(), 3);
    // The point bound is read back as written (30001), not shrunk to the 3 points in use.
    EXPECT_EQ(m.points().upperBound(), 30001);
    EXPECT_EQ(m.points().at(2).Y1, -0.125f);
    EXPECT_EQ(m.labels().at(0).Label, "S");
    EXPECT_EQ(m.labels().at(0).Offset, 60);
    EXPECT_EQ(m.GetAllMethods(), "Gradient 1\r\n");
    EXPECT_EQ(m.GetNotes(), "Run A\r\nbuffer B");
    EXPECT_EQ(m.Y1Start(), -0.2f);
}

TEST(DataFile, PointAddedToAnOpenedLogGrowsFromItsDeclaredBound) {
    // The log declares bound 5 over 5 records: element 5 exists, reading zero,
    // and takes the next point; the count 6 then passes the bound.
    DataFileContent c;
    ASSERT_EQ(decode(golden("rebuilt.chl"), c).status, ReadStatus::Read);
    ChartModel m;
    commitDataFile(m, std::move(c));
    // AddPoints returning 0 means success; the new point lands in element 5, which already existed
    // at zero.
    ASSERT_EQ(m.AddPoints(7, 8), 0);
    EXPECT_EQ(m.points().at(5).Y1, 7);
    const std::vector<uint8_t> b = chartFileBytes(m);
    EXPECT_EQ(longAt(b, 44), 6);
    // 30006 is the new count 6 plus 30000, the same step that gives a chart bound 30001 after its
    // first point.
    EXPECT_EQ(longAt(b, 48), 30006);
}

TEST(DataFile, TwoPointChartWritesEveryElementUpToTheBound) {
    ChartModel m;
    m.AddPoints(1, 2);
    m.AddPoints(3, 4);
    const std::vector<uint8_t> b = chartFileBytes(m);
    EXPECT_EQ(longAt(b, 44), 2);
    EXPECT_EQ(longAt(b, 48), 30001);
    // A bound of 30001 means elements 0 to 30001, so 30002 points of 8 bytes follow the header,
    // notes length, empty method and empty label.
    EXPECT_EQ(b.size(), 136u + 2 + 6 + 12 + 30002u * 8);
}

TEST(DataFile, SelectionAfterTheLastPointHoldsOneZeroPoint) {
    ChartModel m;
    fillFixture(m);
    m.view().XStart = 5;
    m.view().XEnd = 6;
    const std::vector<uint8_t> b = selectionOf(m);
    // Nothing lies in the view, yet the file still holds element 0 as a zero point.
    EXPECT_EQ(longAt(b, 44), 0);
    EXPECT_EQ(longAt(b, 48), 0);
    EXPECT_EQ(longAt(b, 36), 0);  // the label at 2.5 min lies before the view
    // The 15 bytes are the copied notes "Run A\r\nbuffer B"; the method and label sections each
    // keep one empty element.
    EXPECT_EQ(b.size(), 136u + 2 + 15 + 6 + 12 + 8);
    EXPECT_EQ(std::vector<uint8_t>(b.end() - 8, b.end()), std::vector<uint8_t>(8, 0));
}

TEST(DataFile, SelectionEndingBeforeItStartsIsRefused) {
    ChartModel m;
    fillSelection(m);
    m.view().XStart = 0.5f;
    m.view().XEnd = 0.2f;
    std::vector<uint8_t> out;
    // The view is refused as a whole; no partial bytes are checked.
    EXPECT_EQ(selectionFileBytes(m, out), err::kSubscriptOutOfRange);
}

TEST(DataFile, SelectionBeforeTimeZeroFailsOnlyWhenItCopiesPoints) {
    // -0.01 min is index -3 (the Single is a little above -0.01); -0.012 min
    // is -4, so n = 0.
    const struct {
        float xStart, xEnd;
        int32_t error;
    } cases[] = {
        {-0.01f, -0.012f, err::kNone},
        {-0.01f, 0.1f, err::kSubscriptOutOfRange},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.xEnd);
        ChartModel m;
        fillSelection(m);
        m.view().XStart = c.xStart;
        m.view().XEnd = c.xEnd;
        std::vector<uint8_t> out;
        ASSERT_EQ(selectionFileBytes(m, out), c.error);
        // A refused selection leaves nothing to inspect.
        if (c.error != err::kNone) continue;
        EXPECT_EQ(longAt(out, 44), 0);
        EXPECT_EQ(longAt(out, 48), 0);
        EXPECT_EQ(std::vector<uint8_t>(out.end() - 8, out.end()), std::vector<uint8_t>(8, 0));
    }
}

TEST(DataFile, OnlyTheExactVersionBytesAreRead) {
    std::vector<uint8_t> b = golden("fixture.chd");
    DataFileContent c;
    for (size_t i = 0; i < 4; ++i) {
        std::vector<uint8_t> other = b;
        // Flipping one bit in any of the first four bytes must make the file unreadable as this
        // version.
        other[i] ^= 1;
        EXPECT_EQ(decode(other, c).status, ReadStatus::OlderVersion) << i;
    }
    // Three bytes are one short of a whole version field, and no bytes at all take the same path.
    EXPECT_EQ(decode({0xCD, 0xCC, 0x8C}, c).status, ReadStatus::OlderVersion);
    EXPECT_EQ(decode({}, c).status, ReadStatus::OlderVersion);
}

TEST(DataFile, HeaderFiguresNoRunCanHaveAreRefused) {
    struct Case {
        size_t offset;
        int32_t value;
        int32_t error;
    } cases[] = {
        {28, -1, err::kSubscriptOutOfRange},            // method count
        {32, -1, err::kSubscriptOutOfRange},            // method bound
        {36, 27, err::kSubscriptOutOfRange},            // label count above its bound 26
        {44, 30002, err::kSubscriptOutOfRange},         // point count above its bound
        {48, -5, err::kSubscriptOutOfRange},            // point bound
        {48, kMaxPointUBound + 1, err::kOutOfMemory},   // point bound beyond any run
        {40, kMaxLabelUBound + 1, err::kOutOfMemory},
        {32, kMaxMethodUBound + 1, err::kOutOfMemory},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.offset);
        std::vector<uint8_t> b = golden("fixture.chd");
        putLongAt(b, k.offset, k.value);
        DataFileContent c;
        const ReadResult r = decode(b, c);
        EXPECT_EQ(r.status, ReadStatus::Failed);
        EXPECT_EQ(r.error, k.error);
    }
    // At the ceiling itself a file still opens (its records are simply short).
    std::vector<uint8_t> b = golden("fixture.chd");
    putLongAt(b, 48, kMaxPointUBound);
    DataFileContent c;
    EXPECT_EQ(decode(b, c).status, ReadStatus::Read);
    // The golden holds only 30002 point records, so reading stops there however high the declared
    // bound.
    EXPECT_LE(c.points.size(), 30002u);
}

TEST(DataFile, FileCutInsideItsPointsReadsTheRestAsZero) {
    std::vector<uint8_t> b = golden("fixture.chd");
    // The point records end the file, so their start is the size minus 30002 × 8 bytes.
    const size_t pointsStart = b.size() - 30002 * 8;
    b.resize(pointsStart + 8 + 4);  // the second point loses its Y2
    DataFileContent c;
    ASSERT_EQ(decode(b, c).status, ReadStatus::Read);
    ChartModel m;
    commitDataFile(m, std::move(c));
    EXPECT_EQ(m.NumPoints(), 3);
    // Point 0 is whole, point 1 keeps its Y1 but reads Y2 as zero, and point 2 reads as zeros, yet
    // the count stays 3.
    EXPECT_EQ(m.points().at(0).Y2, 10);
    EXPECT_EQ(m.points().at(1).Y1, 0.25f);
    EXPECT_EQ(m.points().at(1).Y2, 0);
    EXPECT_EQ(m.points().at(2).Y1, 0);
    // Saved again it has its whole length.
    EXPECT_EQ(chartFileBytes(m).size(), golden("fixture.chd").size());
}

// Cut at every byte from the end of the header to past the last point in
// use: at record boundaries and inside records alike.
TEST(DataFile, AFileThatEndsEarlySaysWhatInUseIsMissing) {
    const std::vector<uint8_t> whole = golden("fixture.chd");
    const size_t pointsStart = whole.size() - 30002 * 8;
    const size_t inUseEnd = pointsStart + 3 * 8;
    ChartModel original;
    fillFixture(original);
    // The size runs from the bare header to one record past the points in use.
    for (size_t size = kDataFileHeaderSize; size <= inUseEnd + 8; ++size) {
        SCOPED_TRACE(size);
        const std::vector<uint8_t> cut(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(size));
        DataFileContent c;
        ASSERT_EQ(decode(cut, c).status, ReadStatus::Read);
        const int32_t wholePoints =
            size < pointsStart ? 0 : std::min<int32_t>(3, static_cast<int32_t>((size - pointsStart) / 8));
        EXPECT_EQ(c.endsEarly, size < inUseEnd);
        EXPECT_EQ(c.missingPoints, 3 - wholePoints);
        ChartModel m;
        commitDataFile(m, std::move(c));
        // A cut never lowers the count; lost points become zeros rather than disappearing.
        EXPECT_EQ(m.NumPoints(), 3);
        for (int32_t i = 0; i < wholePoints; ++i) {
            EXPECT_EQ(m.points().at(i).Y1, original.points().at(i).Y1);
            EXPECT_EQ(m.points().at(i).Y2, original.points().at(i).Y2);
        }
    }
    // Cut among the spare elements past the counts, nothing in use is lost.
    for (const size_t size : {inUseEnd + 8 * 1000 + 3, whole.size() - 1}) {
        DataFileContent c;
        ASSERT_EQ(decode({whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(size)}, c).status,
                  ReadStatus::Read);
        // Only records up to the count are in use, so losing spare elements is no early end.
        EXPECT_FALSE(c.endsEarly) << size;
        EXPECT_EQ(c.missingPoints, 0);
    }
}

TEST(DataFile, WhatEndsEarlyBesidesPoints) {
    ChartModel labelled;
    labelled.AddLabel("Inject", 255, 60, 1.5f);
    labelled.UpdateNotes("buffer B");
    const std::vector<uint8_t> b = chartFileBytes(labelled);
    // The 2 + 8 is the notes length and "buffer B"; the 6 is one empty method.
    const size_t labelStart = kDataFileHeaderSize + 2 + 8 + 6;  // header, notes, one empty method
    struct Case {
        size_t size;
        bool endsEarly;
    } cases[] = {
        {kDataFileHeaderSize - 1, true},   // inside the header
        {kDataFileHeaderSize + 5, true},   // inside the notes
        {labelStart + 3, true},            // inside the counted label
        {labelStart + 2 + 6 + 10, false},  // after it: only the spare point is gone
    };
    for (const Case& c : cases) {
        DataFileContent content;
        ASSERT_EQ(decode({b.begin(), b.begin() + static_cast<std::ptrdiff_t>(c.size)}, content).status,
                  ReadStatus::Read);
        EXPECT_EQ(content.endsEarly, c.endsEarly) << c.size;
        // No point is in use, so missingPoints stays 0 wherever the cut falls.
        EXPECT_EQ(content.missingPoints, 0) << c.size;
    }
}

// A rebuilt log declares one point element more than it holds, by design.
TEST(DataFile, ARebuiltLogIsWholeWithoutItsLastElement) {
    const std::vector<uint8_t> log = golden("rebuilt.chl");
    DataFileContent c;
    ASSERT_EQ(decode(log, c).status, ReadStatus::Read);
    // A bound equal to the count declares one element more than the 5 records written, yet the log
    // counts as whole.
    EXPECT_EQ(c.header.PointUBound, c.header.NumPoints);
    EXPECT_FALSE(c.endsEarly);
    EXPECT_EQ(c.missingPoints, 0);
    DataFileContent cut;
    ASSERT_EQ(decode({log.begin(), log.end() - 1}, cut).status, ReadStatus::Read);
    EXPECT_TRUE(cut.endsEarly);
    // Dropping one byte cuts the last record in use, so exactly one point is reported missing.
    EXPECT_EQ(cut.missingPoints, 1);
}

TEST(DataFile, TextLongerThanItsLengthFieldIsCut) {
    ChartModel m;
    m.UpdateNotes(std::string(70000, 'n'));
    const std::vector<uint8_t> b = chartFileBytes(m);
    // The notes length field at bytes 136 and 137 saturates at 0xFFFF, and only 65535 characters
    // are written after it.
    EXPECT_EQ(b[136], 0xFF);
    EXPECT_EQ(b[137], 0xFF);
    EXPECT_EQ(b.size(), 164u + 65535);
    DataFileContent c;
    ASSERT_EQ(decode(b, c).status, ReadStatus::Read);
    EXPECT_EQ(c.notes.size(), 65535u);
    // Reading still finds the sections after the cut notes; the point count is 0 again.
    EXPECT_EQ(c.header.NumPoints, 0);
}

TEST(DataFile, MissingFileIsFileNotFoundAndStaysMissing) {
    PosixFileSystem fs;
    const ScratchFolder scratch;
    const std::string path = scratch / "none.chd";
    DataFileContent c;
    const ReadResult r = readDataFile(fs, path, c);
    EXPECT_EQ(r.status, ReadStatus::Failed);
    EXPECT_EQ(r.error, err::kFileNotFound);
    EXPECT_EQ(errorText(r.error), "File not found");
    // A failed read must not create the file it was looking for.
    EXPECT_FALSE(std::filesystem::exists(path));
}

TEST(DataFile, SaveReplacesALongerFileWhole) {
    PosixFileSystem fs;
    const ScratchFolder scratch;
    const std::string path = scratch / "run.chd";
    pelomar::test::writeBytes(path, std::vector<uint8_t>(5000, 0xAA));
    ChartModel m;
    // Replacing a 5000-byte file with the 164-byte empty chart must leave no old bytes behind.
    ASSERT_EQ(replaceFile(fs, path, chartFileBytes(m)), 0);
    EXPECT_EQ(pelomar::test::readBytes(path), golden("empty.chd"));
    // The temporary used for the save is gone once it succeeds.
    EXPECT_TRUE(pelomar::test::temporariesOf(path).empty());
}

TEST(DataFile, FailedSaveLeavesTheOldFileAndNoTemporary) {
    const std::string path = "/d/run.chd";
    const std::vector<uint8_t> old(300, 7);
    ChartModel m;
    fillFixture(m);
    struct Case {
        const char* what;
        std::function<void(FakeFileSystem&)> fail;
        int32_t error;
    } cases[] = {
        {"rename", [&](FakeFileSystem& fs) { fs.failRenamesTo(path, err::kPermissionDenied); },
         err::kPermissionDenied},
        {"torn write", [&](FakeFileSystem& fs) { fs.failWritesOf(fs.nextTemporary(path), err::kDiskFull); },
         err::kDiskFull},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        FakeFileSystem fs;
        fs.files[path] = old;
        k.fail(fs);
        EXPECT_EQ(replaceFile(fs, path, chartFileBytes(m)), k.error);
        EXPECT_EQ(fs.files.at(path), old);
        // A single entry shows the temporary was removed after either failure.
        EXPECT_EQ(fs.files.size(), 1u);
    }
}
