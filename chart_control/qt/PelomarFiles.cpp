/*
 * Saves, reads and backs up the chart's data through helpers in core, showing the busy pointer
 * around file reads and writes and turning exceptions into false or an error code. Shared state
 * lives in a PelomarFileState that files() creates on first use: the file system object, the read
 * buffer, the backup log and a single-shot release timer. ReadFromFile decodes into that buffer,
 * commits the content to the model, resets the zoom and then starts the timer; 500 ms later the
 * timer frees the buffer and compacts the point store. Reads that follow within that time restart
 * the countdown and reuse the buffer.
 */
#include <exception>
#include <new>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "PelomarFileState.h"
#include "core/model/ChartModel.h"
#include "core/files/DataFile.h"
#include "core/files/LogRebuild.h"
#include "common/RuntimeErrors.h"
#include "common/SafeFile.h"
#include "pelomar/Pelomar.h"

#include "EventGuard.h"

namespace pelomar {

namespace {

// Lines in these message texts are separated by carriage returns.
const char kOlderVersionText[] =
    "This file was created by a previous version of Pelomar Recorder.\rCannot open file.";
const char kOpenErrorText[] = "An error occurred while opening the Data File.  The file was NOT opened.\r";
const char kOpenErrorTitle[] = "FILE OPEN ERROR!";
constexpr int kReleaseMemoryDelayMs = 500;

// The hourglass for the life of a member, restored on every path.
class BusyPointer {
public:
    // Copying is deleted, so setBusy(false) runs exactly once for each setBusy(true).
    explicit BusyPointer(ChartUiServices& ui) : ui_(ui) { ui_.setBusy(true); }
    BusyPointer(const BusyPointer&) = delete;
    BusyPointer& operator=(const BusyPointer&) = delete;
    ~BusyPointer() { ui_.setBusy(false); }

private:
    ChartUiServices& ui_;
};

}  // namespace

// The room of a file's bytes and of the stores it replaced is large; four
// open files would keep it. It goes back once reading has settled, so that
// files read one after another reuse it.
PelomarFileState::PelomarFileState(QWidget* owner, std::function<void()> compact) : defaultUi(owner) {
    // Starting the timer again while it runs restarts the countdown, so only the last read of a
    // burst triggers the release.
    releaseMemory.setSingleShot(true);
    releaseMemory.setInterval(kReleaseMemoryDelayMs);
    QObject::connect(&releaseMemory, &QTimer::timeout, [this, compact = std::move(compact)] {
        // Swapping with an empty vector gives up the capacity, which clear() would keep.
        std::vector<uint8_t>().swap(readBuffer);
        // Supplied by files(): releases the empty tail of the model's point store.
        compact();
#if defined(__GLIBC__)
        // On glibc, returns freed heap memory to the system.
        malloc_trim(0);
#endif
    });
}

PelomarFileState& Pelomar::files() {
    // Created on first use by any file call, log call or ui() call. The compact callback captures
    // this widget.
    if (!files_) files_ = std::make_shared<PelomarFileState>(this, [this] { model_->points().releaseEmptyTail(); });
    return *files_;
}

// Without injected services, ui() falls back to the defaults owned by the file state, creating
// that state if needed.
ChartUiServices& Pelomar::ui() { return ui_ != nullptr ? *ui_ : files().defaultUi; }

// --- data file ----------------------------------------------------------------------

bool Pelomar::saveChartFile(const std::string& fileName, int64_t pointRecords) {
    // pointRecords is passed through to core::chartFile: SaveToFile passes -1, and the log rebuild
    // passes its own count. Only a zero from replaceFile counts as success. Any std::exception
    // gives false, and the busy pointer is restored on both paths.
    BusyPointer busy(ui());
    try {
        // The points go to the file from the store, without a copy.
        const core::EncodedDataFile file = core::chartFile(*model_, pointRecords);
        return core::replaceFile(files().fs, fileName, file.pieces()) == 0;
    } catch (const std::exception&) {
        return false;
    }
}

bool Pelomar::SaveToFile(const std::string& FileName) { return saveChartFile(FileName, -1); }

bool Pelomar::SaveSelectedToFile(const std::string& FileName) {
    BusyPointer busy(ui());
    try {
        std::vector<uint8_t> bytes;
        // A nonzero status returns false before the target file is touched.
        if (core::selectionFileBytes(*model_, bytes) != 0) return false;
        return core::replaceFile(files().fs, FileName, bytes) == 0;
    } catch (const std::exception&) {
        return false;
    }
}

bool Pelomar::ReadFromFile(const std::string& FileName) {
    BusyPointer busy(ui());
    // Cleared first, so a failed read leaves no shortfall from an earlier file.
    readShortfall_ = {};
    core::DataFileContent content;
    core::ReadResult r;
    try {
        // As readDataFile, into a buffer that the next file reuses.
        std::vector<uint8_t>& bytes = files().readBuffer;
        // A nonzero code from readFile becomes the Failed result. Only bad_alloc is caught here.
        if (const int32_t e = files().fs.readFile(FileName, bytes))
            r = {core::ReadStatus::Failed, e};
        else
            r = core::decodeDataFile(bytes, content);
    } catch (const std::bad_alloc&) {
        r = {core::ReadStatus::Failed, core::err::kOutOfMemory};
    }
    // An older file gets its own message with no title, and the method returns before the zoom is
    // reset.
    if (r.status == core::ReadStatus::OlderVersion) {
        ui().MsgBox(kOlderVersionText, ChartUiServices::kOKOnly, "");
        return false;
    }
    const bool ok = r.status == core::ReadStatus::Read;
    if (ok) {
        // These fields are read from content before it is moved into the model.
        readShortfall_ = {content.endsEarly, content.missingPoints, content.header.NumPoints};
        core::commitDataFile(*model_, std::move(content));
    } else {
        // The error text follows the fixed message.
        ui().MsgBox(kOpenErrorText + core::errorText(r.error), ChartUiServices::kOKOnly, kOpenErrorTitle);
    }
    // Runs after success and failure alike, without raising the zoom event.
    guardEvent("ResetZoom", [&] { ResetZoom(false); });
    files().releaseMemory.start();
    return ok;
}

// --- backup logs ----------------------------------------------------------------------

int16_t Pelomar::BackUpLog(int32_t BackUpIntervalmSec, double LimitTimeHour) {
    try {
        return files().backupLog.BackUpLog(*model_, BackUpIntervalmSec, LimitTimeHour);
    } catch (const std::bad_alloc&) {
        return static_cast<int16_t>(core::err::kOutOfMemory);
    }
}

int16_t Pelomar::BackUpLog2(const std::string& LogPath, int16_t InstanceNumber, int32_t BackUpIntervalmSec,
                            double LimitTimeHour) {
    try {
        return files().backupLog.BackUpLog2(*model_, LogPath, InstanceNumber, BackUpIntervalmSec, LimitTimeHour);
    } catch (const std::bad_alloc&) {
        return static_cast<int16_t>(core::err::kOutOfMemory);
    }
}

void Pelomar::ClearLog() { files().backupLog.ClearLog(*model_); }

void Pelomar::ClearLog2(const std::string& LogPath, int16_t InstanceNumber) {
    files().backupLog.ClearLog2(*model_, LogPath, InstanceNumber);
}

bool Pelomar::IsLogFileExist() { return files().backupLog.IsLogFileExist(*model_); }

bool Pelomar::IsLogFileExist2(const std::string& LogPath) { return files().backupLog.IsLogFileExist2(LogPath); }

// --- log rebuild ------------------------------------------------------------------------

int16_t Pelomar::SaveLog2(const std::string& LogPath, int16_t /*InstanceNumber*/, const std::string& FileName) {
    try {
        return core::rebuildLog(
            *model_, files().fs, LogPath, FileName,
            [this](const std::string& name, int64_t records) { return saveChartFile(name, records); },
            [this](int32_t index) { guardEvent("SaveLog2", [&] { drawEventMark(index); }); });
    } catch (const std::bad_alloc&) {
        model_->ClearData();
        return static_cast<int16_t>(core::err::kOutOfMemory);
    }
}

// The control folder serves as the log path, with instance 0.
int16_t Pelomar::SaveLog(const std::string& FileName) { return SaveLog2(model_->controlFolder(), 0, FileName); }

}  // namespace pelomar
