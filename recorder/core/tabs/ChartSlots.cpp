/*
 * Manages five chart slots: slot 0 is the live recorder chart, and slots 1 to NumCharts-1 hold
 * opened files. Each slot is shown on tab slot+1. A slot's state is spread over FileNames,
 * globals.Saved and the view's ChartWindow, WholeRunAxis, ChartZoomed and ChartView arrays, all
 * indexed by slot. Opening reads into slot NumCharts. Closing re-reads the higher slots' files one
 * slot down and then frees the top slot. saveData and saveDataAs report a SaveOutcome, which
 * decides whether a close or clear may go on. UI calls that can raise run-time errors mostly go
 * through skip, so one failure does not stop the steps after it.
 */
#include "core/tabs/ChartSlots.h"

#include <algorithm>
#include <cctype>
#include <charconv>

#include "common/Guard.h"
#include "common/Utf8.h"
#include "core/ErrorCodes.h"
#include "common/Rounding.h"
#include "common/RuntimeErrors.h"
#include "core/SettingText.h"
#include "common/RuntimeError.h"

namespace tavrin {

using pelomar::core::roundHalfEven;
using Item = MainWindowControls::Item;
using Entry = AxisPanelControls::Entry;

namespace {

// The caption of a tab whose slot holds no file.
constexpr const char* kEmptyTab = "(empty)";
constexpr const char* kDataFilter = "Pelomar Data(*.chd)|*.chd|All Files(*.*)|*.*";
constexpr const char* kLogFilter = "Pelomar Log(*.chl)|*.chl|All Files(*.*)|*.*";
constexpr int32_t kSaveFlags = FileDialog::kOverwritePrompt | FileDialog::kHideReadOnly | FileDialog::kPathMustExist;
// Four: the slots left once the live chart is counted out; quoted in the too-many-files message.
constexpr int kFileSlots = ChartSlots::kSlots - 1;
// The bar's Max and steps are whole numbers of the platform's Integer range.
constexpr double kScrollLimit = 32767;

// The items that a file tab enables and the recorder tab enables only while
// the live chart does not record.
constexpr Item kTabItems[] = {Item::mnuSaveData, Item::mnuSaveDataAs, Item::mnuSaveSlectedData,
                              Item::mnuPrint,    Item::mnuPrintSetup, Item::mnuExport,
                              Item::cmdPrint,    Item::cmdSave,       Item::cmdClear};

// A statement that goes on after a run-time error.
template <typename F>
void skip(F&& statement) {
    pelomar::skipRuntimeError(statement);
}

// A Single in the platform's default number-to-text form: its 7-digit
// decimal value without trailing zeros.
std::string singleText(float value, char separator) {
    // The float is printed with 7 significant digits and parsed back. For example, 0.1f becomes
    // 0.1 rather than its widened value 0.100000001490116.
    char digits[32];
    const char* const end =
        std::to_chars(digits, digits + sizeof digits, static_cast<double>(value), std::chars_format::general, 7).ptr;
    double shown = 0;
    std::from_chars(digits, end, shown);
    return doubleToText(shown, separator);
}

// Compares only the last three characters, ignoring case and not checking for a dot. A name of
// three characters or fewer is compared whole.
bool endsInChl(const std::string& name) {
    const std::string last = name.size() > 3 ? name.substr(name.size() - 3) : name;
    std::string upper;
    for (const char c : last) upper += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return upper == "CHL";
}

int32_t scrollMaxFor(float duration, double window) {
    // Example: a duration of 95.2 with a window of 10 gives 85.7, which rounds to 86. A duration
    // of 5 gives -4.5, which rounds half-even to -4 and is clamped to 0.
    const double max = roundHalfEven(static_cast<double>(duration) + 0.5 - window);
    return static_cast<int32_t>(std::clamp(max, 0.0, kScrollLimit));
}

}  // namespace

ChartSlots::ChartSlots(const Services& services) : s_(services) {}

// Keeps the slot index within 0..4 whatever value the global holds, so every per-slot array access
// stays in range.
int ChartSlots::current() const { return std::clamp<int>(s_.globals.CurrentChart, 0, kSlots - 1); }

std::string ChartSlots::FitTextToWidth(const std::string& text, float width) const {
    // Text that already fits is returned unchanged. Otherwise the longest prefix that leaves room
    // for "..." is kept.
    if (text.empty() || s_.measure.textWidth(text) <= width) return text;
    const float room = width - s_.measure.textWidth("...");
    // A caption is a file name: it is cut between characters, never inside one.
    const size_t length = pelomar::utf8Length(text);
    // Starting value: at least one character is kept, even when it alone is wider than room.
    std::string s = pelomar::utf8Left(text, 1);
    // Tries prefixes of length-1 characters down to 1 and stops at the first one that fits.
    for (size_t n = length - 1; n >= 1; --n) {
        s = pelomar::utf8Left(text, n);
        if (s_.measure.textWidth(s) <= room) break;
    }
    return s + "...";
}

// Cuts at the first dot, so "run.a.chd" becomes "run". A name with no dot comes back whole.
std::string ChartSlots::StripExtension(const std::string& text) { return text.substr(0, text.find('.')); }

std::string ChartSlots::GetFileTitle(const std::string& path) {
    // Only '/' is treated as a separator.
    const size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

void ChartSlots::setFileCaption(int slot, const std::string& title) {
    // The tooltip keeps the full title with its extension. The caption drops the extension and is
    // fitted to kCaptionWidth.
    s_.tabs.setToolTip(slot + 1, title);
    s_.tabs.setCaption(slot + 1, FitTextToWidth(StripExtension(title), kCaptionWidth));
}

void ChartSlots::ShowOpenFileDialog(bool IsLog) {
    // All four file slots are in use.
    if (NumCharts == kSlots) {
        skip([&] {
            s_.ui.messageBox(std::string("The maximum number of files which can be opened at one time") + " is " +
                                 std::to_string(kFileSlots) +
                                 ".  To open another file you must close a file which is " + "already open first.",
                             "Open Data File Information!", UiServices::Buttons::Ok, UiServices::Icon::Information);
        });
        return;
    }
    FileDialog::Settings settings;
    settings.DialogTitle = IsLog ? "Open Log File..." : "Open Data File...";
    settings.Filter = IsLog ? kLogFilter : kDataFilter;
    settings.DefaultExt = IsLog ? "chl" : "chd";
    settings.FileName = "";
    settings.FileKind = IsLog ? FileDialog::Kind::Log : FileDialog::Kind::Data;
    std::string name;
    // A dialog that raises a run-time error leaves name empty, the same as a cancel.
    skip([&] { name = s_.fileDialog.ShowOpen(settings).FileName; });
    if (!name.empty()) skip([&] { OpenChartFile(name); });
}

void ChartSlots::OpenChartFile(const std::string& FileName) {
    // Every file tab in use: there is no slot to read into.
    if (NumCharts >= kSlots) return;
    BusyCursor::Scope busy(s_.busy);
    // The file goes into the first free slot. The count is raised before the read and put back if
    // the read fails.
    const int slot = NumCharts;
    const auto i = static_cast<size_t>(slot);
    NumCharts = static_cast<int16_t>(slot + 1);
    bool ok = false;
    try {
        ok = chart(slot).ReadFromFile(FileName);
    } catch (const pelomar::RuntimeError&) {
        ok = false;
    }
    if (!ok) {
        // Per SlotChart's contract, the failed read leaves the chart's data as it was. Only the
        // tab's caption and the count are reset.
        s_.tabs.setCaption(slot + 1, kEmptyTab);
        NumCharts = static_cast<int16_t>(slot);
        return;
    }
    FileNames[i] = FileName;
    s_.globals.Saved[i] = true;
    s_.view.WholeRunAxis[i] = true;
    s_.view.ChartZoomed[i] = false;
    const SlotChart& c = chart(slot);
    // Records the axis ranges the read set, with the slot's window length taken from ChartWindow,
    // which this method does not change.
    s_.view.ChartView[i] = {c.Y1Start(), c.Y1End(), c.Y2Start(), c.Y2End(), c.XStart(),
                            static_cast<float>(s_.view.ChartWindow[i])};
    skip([&] { s_.axisControls.setScrollMax(slot, scrollMaxFor(c.GetDuration(), s_.view.ChartWindow[i])); });
    const std::string title = GetFileTitle(FileName);
    setFileCaption(slot, title);
    chart(slot).setGraphTitle(StripExtension(title));
    s_.tabs.selectTab(slot + 1);
    // Reported after the tab is selected, so the user sees the chart the message is about.
    tellShortfall(title, chart(slot).LastReadShortfall());
}

// A file cut short (an interrupted copy, a full disk) opens as far as it
// goes; the user must not take the zeros after its end for data.
void ChartSlots::tellShortfall(const std::string& title, const SlotChart::ReadShortfall& shortfall) {
    if (!shortfall.EndsEarly) return;
    // Missing points get a count. A file that ends early with no missing points has lost only its
    // trailing sections.
    const std::string what =
        shortfall.MissingPoints > 0
            ? std::to_string(shortfall.MissingPoints) + " of its " + std::to_string(shortfall.NumPoints) +
                  " points are missing and show as 0."
            : "some of its notes, methods or event marks are missing.";
    skip([&] {
        s_.ui.messageBox("The file \"" + title + "\" ends early: " + what, "Incomplete File",
                         UiServices::Buttons::Ok, UiServices::Icon::Exclamation);
    });
}

void ChartSlots::TabChart_Click() {
    const int idx = s_.tabs.selectedTab();
    // Either no tab index or the tab of an empty slot. The current chart's tab is reselected.
    if (idx < 1 || idx > NumCharts) {
        s_.tabs.selectTab(current() + 1);
        return;
    }
    s_.globals.CurrentChart = static_cast<int16_t>(idx - 1);
    const int cur = current();
    const auto i = static_cast<size_t>(cur);
    // A file tab: Clear becomes Close for that tab, and every kTabItems entry is enabled.
    if (cur != 0) {
        const std::string caption = s_.tabs.caption(idx);
        s_.controls.setEnabled(Item::mnuClear, false);
        s_.tabCommands.setClearButton("Close", "Close " + caption);
        s_.tabCommands.setSaveButtonToolTip("Save " + caption);
        s_.tabCommands.setCloseEnabled(true);
        for (const Item item : kTabItems) s_.controls.setEnabled(item, true);
    } else {
        // The live tab's items are enabled only while nothing is recording.
        const bool en = !s_.recording();
        s_.tabCommands.setCloseEnabled(false);
        s_.controls.setEnabled(Item::mnuClear, en);
        for (const Item item : kTabItems) s_.controls.setEnabled(item, en);
        s_.tabCommands.setClearButton("Clear", "Clear Chart Recorder data");
        s_.tabCommands.setSaveButtonToolTip("Save Chart Recorder data");
    }
    s_.tabs.bringToFront(cur);
    chart(cur).Redraw();
    const char sep = s_.globals.DecimalSeparator;
    // A zoomed slot shows its zoom window. Any other slot shows its window length.
    s_.axisControls.setText(Entry::txtChartTime, s_.view.ChartZoomed[i]
                                                     ? singleText(s_.view.ChartView[i].Window, sep)
                                                     : doubleToText(s_.view.ChartWindow[i], sep));
    s_.axisControls.selectTimeOption(s_.view.WholeRunAxis[i] ? 0 : 1);
    // Scrolling is enabled only when the windowed time option, not the whole-run one, ends up
    // selected.
    if (s_.axisControls.selectedTimeOption() == 1) EnableChartScroll();
    s_.axis.ShowAxisValues();
}

void ChartSlots::EnableChartScroll() { s_.axis.EnableChartScroll(); }

void ChartSlots::mnuClose_Click() {
    try {
        const int cur = current();
        // The live chart is never closed. A current slot with no file does nothing.
        if (cur == 0 || cur >= NumCharts) return;
        if (!s_.globals.Saved[static_cast<size_t>(cur)]) {
            s_.ui.beep();
            const UiServices::Answer answer = s_.ui.messageBox(
                std::string("The Data is NOT saved.") + "  Save the data before closing the Chart ?",
                "Data Not Saved!", UiServices::Buttons::YesNoCancel, UiServices::Icon::None);
            if (answer == UiServices::Answer::Cancel) return;
            // A save that failed keeps the tab open with its data; a cancelled
            // Save As still closes it, as No does.
            if (answer == UiServices::Answer::Yes && saveData() == SaveOutcome::Failed) return;
        }
        // On failure the tab stays open and every chart keeps what it showed. The top slot is not
        // freed.
        if (!moveSlotsDown(cur)) {
            s_.handelError(code::kTabRereadFailed);
            return;
        }
        // The top slot now repeats the file moved down from it, so it is emptied. Tab 1, the live
        // chart, is then shown.
        freeTopSlot();
        s_.tabs.selectTab(1);
    } catch (const pelomar::RuntimeError& e) {
        s_.handelError(static_cast<int16_t>(e.number()));
    }
}

bool ChartSlots::moveSlotsDown(int closed) {
    const int top = NumCharts - 1;
    // Closing the top slot moves nothing.
    if (closed >= top) return true;

    // What travels with a chart rather than with its file, and each touched
    // chart's axis ranges (a read resets them).
    struct Kept {
        std::string notes, title;
        float xStart, xEnd, y1Start, y1End, y2Start, y2End;
    };
    // Captured for slots closed..top before any read resets them.
    std::array<Kept, kSlots> kept{};
    for (int j = closed; j <= top; ++j) {
        const SlotChart& c = chart(j);
        kept[static_cast<size_t>(j)] = {c.GetNotes(), c.GraphTitle(), c.XStart(), c.XEnd(),
                                        c.Y1Start(),  c.Y1End(),      c.Y2Start(), c.Y2End()};
    }
    const auto read = [&](int j, const std::string& name) {
        try {
            return chart(j).ReadFromFile(name);
        } catch (const pelomar::RuntimeError&) {
            return false;
        }
    };

    // Each chart takes the file of the slot above it. The closed chart's own
    // file may no longer be readable, so that chart is read last, once its
    // new file was read: a failed close never needs it back from disk. The
    // chart above it is read from its own file first, so that every chart
    // the moves overwrite can be read back from a file just read.
    enum class Holds { Untouched, TriedOnly, Own, Other };
    // Untouched: never read. TriedOnly: only failed reads. Own: last good read was its own file.
    // Other: it holds the file of the slot above.
    std::array<Holds, kSlots> holds{};
    const auto move = [&](int j, int from) {
        const bool ok = read(j, FileNames[static_cast<size_t>(from)]);
        Holds& h = holds[static_cast<size_t>(j)];
        if (ok)
            h = from == j ? Holds::Own : Holds::Other;
        else if (h == Holds::Untouched)
            h = Holds::TriedOnly;  // the data stays; the read reset the view
        return ok;
    };
    // Example: with NumCharts 4, closing slot 1 reads slot 2 from file 2, then slot 2 from file 3,
    // then slot 1 from file 2. Slot 3 still holds file 3 and is freed afterwards.
    bool ok = move(closed + 1, closed + 1);
    for (int j = closed + 1; ok && j < top; ++j) ok = move(j, j + 1);
    if (ok) ok = move(closed, closed + 1);

    if (!ok) {
        // Put back what the reads replaced; a chart that holds another file
        // is read back from its own, which was read without fault just now.
        for (int j = closed; j <= top; ++j) {
            const auto i = static_cast<size_t>(j);
            const Holds h = holds[i];
            if (h == Holds::Untouched) continue;
            const Kept& k = kept[i];
            SlotChart& c = chart(j);
            // The result is ignored: that file was read without fault moments before.
            if (h == Holds::Other) (void)read(j, FileNames[i]);
            // Notes and title are restored only when a read replaced them. After failed reads
            // alone, the chart's data was kept.
            if (h != Holds::TriedOnly) {
                skip([&] { c.UpdateNotes(k.notes); });
                skip([&] { c.setGraphTitle(k.title); });
            }
            skip([&] {
                c.setXStart(k.xStart);
                c.setXEnd(k.xEnd);
                c.setY1Start(k.y1Start);
                c.setY1End(k.y1End);
                c.setY2Start(k.y2Start);
                c.setY2End(k.y2End);
            });
            // A read drops a mouse zoom: the slot shows its window again.
            if (s_.view.ChartZoomed[i]) {
                s_.view.ChartZoomed[i] = false;
                s_.view.ChartView[i] = {k.y1Start, k.y1End, k.y2Start, k.y2End, k.xStart,
                                        static_cast<float>(s_.view.ChartWindow[i])};
            }
        }
        skip([&] { s_.axis.ShowAxisValues(); });
        skip([&] { chart(current()).Redraw(); });
        return false;
    }

    // Every read succeeded. Each slot now takes the bookkeeping of the slot above: file name,
    // saved flag, notes, title, tab text and window length.
    for (int j = closed; j < top; ++j) {
        const auto i = static_cast<size_t>(j);
        const Kept& above = kept[i + 1];
        SlotChart& c = chart(j);
        FileNames[i] = FileNames[i + 1];
        s_.globals.Saved[i] = s_.globals.Saved[i + 1];
        c.UpdateNotes(above.notes);
        c.setGraphTitle(above.title);
        // Tab j+1 shows slot j, so it takes the caption of tab j+2, which shows slot j+1.
        s_.tabs.setCaption(j + 1, s_.tabs.caption(j + 2));
        s_.tabs.setToolTip(j + 1, s_.tabs.toolTip(j + 2));
        // The chart was read afresh: its slot starts over as a newly opened
        // file, keeping the window length of the slot it came from.
        s_.view.ChartWindow[i] = s_.view.ChartWindow[i + 1];
        s_.view.WholeRunAxis[i] = true;
        s_.view.ChartZoomed[i] = false;
        const float window = static_cast<float>(s_.view.ChartWindow[i]);
        s_.view.ChartView[i] = {c.Y1Start(), c.Y1End(), c.Y2Start(), c.Y2End(), c.XStart(), window};
        skip([&] { s_.axisControls.setScrollMax(j, scrollMaxFor(c.GetDuration(), s_.view.ChartWindow[i])); });
        // The large scroll step is the rounded window, and the small step a tenth of it, at least
        // 1. A window of 25 gives 25 and 2 (2.5 rounds half-even). A window of 0.4 rounds to 0, so
        // both steps become 1.
        double large = roundHalfEven(window);
        double small = 1;
        if (large >= 1)
            small = std::max(1.0, roundHalfEven(window / 10.0f));
        else
            large = 1;
        skip([&] {
            s_.axisControls.setScrollChanges(j, static_cast<int32_t>(std::min(small, kScrollLimit)),
                                             static_cast<int32_t>(std::min(large, kScrollLimit)));
        });
        // The scroll bar is reset to match WholeRunAxis being true.
        skip([&] { s_.axisControls.setScrollValue(j, 0); });
        skip([&] { s_.axisControls.setScrollEnabled(j, false); });
    }
    return true;
}

void ChartSlots::freeTopSlot() {
    // Before the decrement, NumCharts is the tab index of the top slot.
    s_.tabs.setCaption(NumCharts, kEmptyTab);
    s_.tabs.setToolTip(NumCharts, "");
    NumCharts = static_cast<int16_t>(NumCharts - 1);
    const int f = NumCharts;
    const auto i = static_cast<size_t>(f);
    FileNames[i].clear();
    // Counts as saved, so the empty slot never prompts for a save.
    s_.globals.Saved[i] = true;
    SlotChart& c = chart(f);
    c.Clear();
    c.setXEnd(10);
    s_.view.ChartWindow[i] = 10.0;
    s_.view.WholeRunAxis[i] = true;
    s_.view.ChartZoomed[i] = false;
    s_.axisControls.setScrollValue(f, 0);
    s_.axisControls.setScrollEnabled(f, false);
    c.Unzoom();
}

void ChartSlots::mnuClear_Click() {
    // Only the live chart is cleared.
    if (current() != 0) return;
    auto& saved = s_.globals.Saved;
    if (!saved[0]) {
        s_.ui.beep();
        const UiServices::Answer answer = s_.ui.messageBox(
            std::string("The Chart Recorder Data is NOT saved.") + "  Save the data before clearing the Chart ?",
            "Data Not Saved!", UiServices::Buttons::YesNoCancel, UiServices::Icon::None);
        if (answer == UiServices::Answer::Cancel) return;
        if (answer == UiServices::Answer::Yes) {
            (void)saveData();
            // Unsaved data is never cleared: a failed or cancelled save keeps it.
            if (!saved[0]) return;
        }
        // Reached after No or after a save that succeeded; the data is then discarded as if it
        // were saved.
        saved[0] = true;
    }
    SlotChart& c = chart(0);
    c.setGraphTitle("Chart Recorder");
    c.Clear();
    c.Unzoom();
    // The time box and file name are reset, so the next Save asks for a name.
    s_.axisControls.setText(Entry::txtChartTime, "10");
    FileNames[0].clear();
}

ChartSlots::SaveOutcome ChartSlots::saveData() {
    const int cur = current();
    // An empty name (a live chart never saved) also goes to Save As.
    const std::string name = FileNames[static_cast<size_t>(cur)];
    // A log file is never overwritten as data.
    if (name.empty() || endsInChl(name)) return saveDataAs();
    bool ok = false;
    {
        // The busy cursor covers only the save and is released before any error report.
        BusyCursor::Scope busy(s_.busy);
        try {
            ok = chart(cur).SaveToFile(name);
        } catch (const pelomar::RuntimeError&) {
            ok = false;
        }
    }
    if (!ok) {
        // The saved flag is left as it was, so a close or clear still sees the data as unsaved.
        s_.handelError(code::kDataSaveFailed);
        return SaveOutcome::Failed;
    }
    s_.globals.Saved[static_cast<size_t>(cur)] = true;
    return SaveOutcome::Saved;
}

ChartSlots::SaveOutcome ChartSlots::saveDataAs() {
    const int cur = current();
    const auto i = static_cast<size_t>(cur);
    FileDialog::Settings settings;
    settings.DialogTitle = "Save Data File As...";
    settings.Filter = kDataFilter;
    settings.DefaultExt = "chd";
    // A log file's name is not offered. The dialog then starts with an empty name.
    settings.FileName = endsInChl(FileNames[i]) ? "" : FileNames[i];
    settings.Flags = kSaveFlags;
    const FileDialog::Result result = s_.fileDialog.ShowSave(settings);
    const std::string& path = result.FileName;
    const std::string& title = result.FileTitle;
    const std::string base = StripExtension(title);
    // Nothing changes. mnuClose_Click treats Cancelled as No.
    if (path.empty()) return SaveOutcome::Cancelled;
    bool ok = false;
    try {
        ok = chart(cur).SaveToFile(path);
    } catch (const pelomar::RuntimeError&) {
        ok = false;
    }
    if (!ok) {
        s_.handelError(code::kDataSaveFailed);
        return SaveOutcome::Failed;
    }
    // The live chart's tab keeps its caption. A file slot gets the new title as caption and
    // tooltip.
    if (cur != 0) setFileCaption(cur, title);
    s_.globals.Saved[i] = true;
    FileNames[i] = path;
    chart(cur).setGraphTitle(base);
    return SaveOutcome::Saved;
}

void ChartSlots::mnuSaveSlectedData_Click() {
    const int cur = current();
    FileDialog::Settings settings;
    settings.DialogTitle = "Save Selected Data As...";
    settings.Filter = kDataFilter;
    settings.DefaultExt = "chd";
    settings.FileName = "";
    settings.Flags = kSaveFlags;
    const std::string name = s_.fileDialog.ShowSave(settings).FileName;
    if (name.empty()) return;
    bool ok = false;
    try {
        // Only a new file is written. The slot's name and saved flag are untouched.
        ok = chart(cur).SaveSelectedToFile(name);
    } catch (const pelomar::RuntimeError&) {
        ok = false;
    }
    if (!ok) s_.handelError(code::kDataSaveFailed);
}

void ChartSlots::mnuSaveLog_Click() {
    modGlobas& g = s_.globals;
    // Set before any check. It stays true when no backup log exists, and is cleared when the
    // dialog, the rebuild or a run-time error fails.
    g.LogSaved = true;
    try {
        if (!s_.backupChart.IsLogFileExist2(g.LogPath)) {
            // Nothing is left to save.
            s_.handelError(code::kNoBackupLog);
            return;
        }
        FileDialog::Settings settings;
        settings.DialogTitle = "Save Log File As...";
        settings.Filter = kLogFilter;
        settings.DefaultExt = "chl";
        settings.FileName = pelomar::codePageToUtf8(g.LogName);  // the system name as a file name
        settings.FileKind = FileDialog::Kind::Log;
        settings.Flags = kSaveFlags;
        const std::string name = s_.fileDialog.ShowSave(settings).FileName;
        // This dialog reports a cancel as an error.
        if (name.empty()) throw pelomar::RuntimeError(pelomar::core::err::kCancelSelected);
        // Zero means the log was written. Save Log is then disabled.
        if (s_.rebuildChart.SaveLog2(g.LogPath, g.InstanceNumber, name) == 0) {
            s_.controls.setEnabled(Item::mnuSaveLog, false);
        } else {
            s_.handelError(code::kLogRebuildFailed);
            g.LogSaved = false;
        }
    } catch (const pelomar::RuntimeError& e) {
        s_.handelError(static_cast<int16_t>(e.number()));
        g.LogSaved = false;
    }
}

}  // namespace tavrin
