/*
 * Checks OptionsSettings over a real SettingsFile on disk: how the port, logging flag and backup
 * hours load from settings files written by hand, and what a save then writes back. Each case
 * writes the file in binary, loads it, and compares the globals and the message boxes. It then
 * turns logging off, saves, and compares the file's bytes. A value that cannot be used puts all
 * three settings on their defaults (port 1, logging on, 24 hours) and shows one box, and the file
 * stays byte for byte as it was even after the save. When loading succeeds, the save adds missing
 * keys inside [Options] and keeps every other line.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <sstream>
#include <string>

#include "../../support/ScratchFolder.h"
#include "common/RuntimeErrors.h"
#include "core/settings/OptionsSettings.h"
#include "fakes/RecorderRig.h"
#include "platform/SettingsFile.h"

namespace tavrin::test {
namespace {

namespace err = pelomar::core::err;

// The box text expected for a failed load is a fixed lead, the error's own text and a fixed tail,
// joined by bare CRs rather than CR LF.
std::string badSettings(int32_t error) {
    return "Cannot load configuration file.\r" + pelomar::core::errorText(error) + "\rUsing default values.";
}

// A start and an exit of the program over a settings file written by hand,
// with logging switched off during the run.
struct Case {
    const char* what;
    std::string text;
    int16_t port;
    bool logOn;
    double hours;
    std::string message;     // empty: none
    std::string afterExit;   // the file's bytes
};

TEST(OptionsFile, HandEditedSettingsFilesAcrossAStartAndAnExit) {
    // In the third case the two missing keys go right after the last key of [Options], before the
    // line that is no setting, and the [Other] section is left untouched.
    const Case cases[] = {
        {"CR LF", "[Options]\r\nComPortNumber=3\r\nDataLogging=True\r\nDataFileSizeHours=12\r\n", 3, true, 12, "",
         "[Options]\r\nComPortNumber=3\r\nDataLogging=False\r\nDataFileSizeHours=12\r\n"},
        {"byte-order mark, comments, spaces",
         "\xEF\xBB\xBF; hours per backup generation\n[Options]\n# two days\nDataFileSizeHours = 48\n", 1, true, 48,
         "",
         "\xEF\xBB\xBF; hours per backup generation\n[Options]\n# two days\nDataFileSizeHours = 48\n"
         "ComPortNumber=1\nDataLogging=False\n"},
        {"unknown keys and lines", "[Options]\nTheme=dark\nComPortNumber=2\nnot a setting\n[Other]\nx=1\n", 2, true,
         24, "",
         "[Options]\nTheme=dark\nComPortNumber=2\nDataLogging=False\nDataFileSizeHours=24\nnot a setting\n"
         "[Other]\nx=1\n"},
        {"a value that is no number", "[Options]\r\nComPortNumber=3\r\nDataFileSizeHours=lots\r\n", 1, true, 24,
         badSettings(err::kTypeMismatch), "[Options]\r\nComPortNumber=3\r\nDataFileSizeHours=lots\r\n"},
        {"a comment behind a value", "[Options]\nDataFileSizeHours=12 ; two runs\n", 1, true, 24,
         badSettings(err::kTypeMismatch), "[Options]\nDataFileSizeHours=12 ; two runs\n"},
        {"hours the backup cannot count", "; mine\n[Options]\nDataFileSizeHours=0\n", 1, true, 24,
         badSettings(err::kInvalidProcedureCall), "; mine\n[Options]\nDataFileSizeHours=0\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const ScratchFolder scratch;
        const std::string path = scratch.path().string() + "/settings.ini";
        { std::ofstream(path, std::ios::binary) << c.text; }
        // The file was written in binary just above, so CR LF and the byte-order mark reach the
        // store exactly as the case spells them.
        SettingsFile file(path);
        RecorderRig rig;
        OptionsSettings options{file, rig.globals(), rig.rec->errors, '.'};

        options.LoadSettings();
        EXPECT_EQ(rig.globals().ComPortNumber, c.port);
        EXPECT_EQ(rig.globals().LogOn, c.logOn);
        EXPECT_EQ(rig.globals().DataFileSizeHours, c.hours);
        if (c.message.empty()) {
            EXPECT_TRUE(rig.ui.boxes.empty());
        } else {
            ASSERT_EQ(rig.ui.boxes.size(), 1u);
            EXPECT_EQ(rig.ui.boxes[0].text, c.message);
        }

        // Turning logging off gives the save something to change; in the failing cases the file
        // must still come back unchanged.
        rig.globals().LogOn = false;
        options.SaveSettings();
        std::ifstream in(path, std::ios::binary);
        std::stringstream bytes;
        bytes << in.rdbuf();
        EXPECT_EQ(bytes.str(), c.afterExit);
    }
}

TEST(OptionsFile, AFileThatCannotBeReadRunsOnTheDefaultsAndStaysAsItWas) {
    const ScratchFolder scratch;
    const std::string path = scratch.path().string() + "/settings.ini";
    ASSERT_EQ(::mkdir(path.c_str(), 0700), 0);  // root reads any file: a folder cannot be read
    SettingsFile file(path);
    RecorderRig rig;
    OptionsSettings options{file, rig.globals(), rig.rec->errors, '.'};
    options.LoadSettings();
    // These are the same defaults as in the failing cases above: port 1 and 24 hours.
    EXPECT_EQ(rig.globals().ComPortNumber, 1);
    EXPECT_EQ(rig.globals().DataFileSizeHours, 24.0);
    ASSERT_EQ(rig.ui.boxes.size(), 1u);
    // rfind from position 0 only tests for a prefix, so the error's own text after it is not fixed
    // by this test.
    EXPECT_EQ(rig.ui.boxes[0].text.rfind("Cannot load configuration file.\r", 0), 0u);
    // Saving must not throw here, and the folder that stands for the file is still a folder
    // afterwards.
    EXPECT_NO_THROW(options.SaveSettings());
    struct stat st {};
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    EXPECT_TRUE(S_ISDIR(st.st_mode));
}

}  // namespace
}  // namespace tavrin::test
