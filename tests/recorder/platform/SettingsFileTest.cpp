/*
 * Exercises SettingsFile, a store of text values under sections and keys, kept in an INI-style
 * file. Two objects on one path see each other's changes, and two threads writing at once lose
 * nothing, so the file rather than the object holds the values. Section and key names match in any
 * case, and values keep their insertion order. A change rewrites only its own lines, while
 * comments, blank lines, unknown keys and the file's line ends stay as they were. A failed read or
 * write raises pelomar::RuntimeError and leaves the file as it was.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "../../support/ScratchFolder.h"
#include "platform/SettingsFile.h"
#include "common/RuntimeError.h"

namespace tavrin {
namespace {

using Pairs = SettingsStore::Pairs;

// A settings file in a fresh folder of its own.
class SettingsFileTest : public ::testing::Test {
protected:
    // scratch is declared before folder and path, so it is built first; these initializers call
    // scratch.path() and depend on that order.
    SettingsFileTest() : folder(scratch.path().string()), path(folder + "/settings.ini") {}
    // Reads the whole file in binary, so CR LF, a byte-order mark and stray bytes compare exactly.
    std::string fileText() const {
        std::ifstream in(path, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }

    const ScratchFolder scratch;
    std::string folder;
    std::string path;
};

// A file that does not exist yet reads as empty: the given default comes back, and deleting from
// it creates no file.
TEST_F(SettingsFileTest, MissingFileReadsAsAnEmptyStore) {
    SettingsFile store(path);
    EXPECT_EQ(store.GetSetting("Options", "ComPortNumber", "1"), "1");
    EXPECT_TRUE(store.GetAllSettings("LogInfo").empty());
    store.DeleteSetting("Options", "ComPortNumber");
    store.DeleteSection("LogInfo");
    EXPECT_FALSE(std::ifstream(path).good()) << "deleting nothing writes nothing";
}

TEST_F(SettingsFileTest, ValuesKeepTheirInsertionOrderAndPlace) {
    SettingsFile store(path);
    store.SaveSetting("LogInfo", "3", "c");
    store.SaveSetting("LogInfo", "1", "a");
    store.SaveSetting("Options", "DataLogging", "True");
    store.SaveSetting("LogInfo", "2", "b");
    store.SaveSetting("loginfo", "1", "A");  // any case names the same value
    // Rewriting "1" under "loginfo" keeps its place between "3" and "2"; sections appear in the
    // order they were first written.
    EXPECT_EQ(store.GetAllSettings("LogInfo"), (Pairs{{"3", "c"}, {"1", "A"}, {"2", "b"}}));
    // A new file gets LF line ends, and the section header keeps its first spelling, "LogInfo".
    EXPECT_EQ(fileText(), "[LogInfo]\n3=c\n1=A\n2=b\n[Options]\nDataLogging=True\n");

    store.DeleteSetting("LogInfo", "1");
    // A value that is deleted and then saved again goes to the end of its section.
    store.SaveSetting("LogInfo", "1", "again");
    EXPECT_EQ(store.GetAllSettings("LOGINFO"), (Pairs{{"3", "c"}, {"2", "b"}, {"1", "again"}}));
    store.DeleteSection("LogInfo");
    EXPECT_TRUE(store.GetAllSettings("LogInfo").empty());
    EXPECT_EQ(store.GetSetting("Options", "datalogging", "x"), "True");
}

TEST_F(SettingsFileTest, AnyTextSurvivesTheFile) {
    SettingsFile store(path);
    // Each text here serves as section, key and value at once: empty text, separators, brackets,
    // comment marks, backslashes, a line break, an embedded NUL, non-UTF-8 bytes and edge spaces.
    // The "S]" prefix puts a closing bracket inside every section name.
    const std::string odd[] = {"", "a=b", "[x]", ";c", "back\\slash\\", "two\r\nlines", std::string("nul\0in", 6),
                               "\xE9t\xE9", " spaced "};
    for (const std::string& text : odd) {
        store.SaveSetting("S]" + text, text, text);
        // A fresh object reads the value back from the file, not from anything the writing object
        // holds.
        EXPECT_EQ(SettingsFile(path).GetSetting("S]" + text, text, "<none>"), text) << text;
    }
    // Nine odd texts must give exactly nine section lines, so none of them splits into extra lines
    // or merges with another.
    const auto lines = SettingsFile::parse(fileText()).lines;
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [](const auto& l) { return l.kind == SettingsFile::Line::Kind::Section; }),
              static_cast<std::ptrdiff_t>(std::size(odd)));
}

// Each write starts from the file as the other object left it, so the three values end up
// interleaved in write order.
TEST_F(SettingsFileTest, EveryCopySeesTheOthersChanges) {
    SettingsFile first(path);
    SettingsFile second(path);
    first.SaveSetting("LogInfo", "1", "one");
    second.SaveSetting("LogInfo", "2", "two");
    first.SaveSetting("LogInfo", "3", "three");
    EXPECT_EQ(second.GetAllSettings("LogInfo"), (Pairs{{"1", "one"}, {"2", "two"}, {"3", "three"}}));
}

TEST_F(SettingsFileTest, ConcurrentWritersLoseNoValue) {
    constexpr int kPerWriter = 100;
    // The keys a0 to a99 and b0 to b99 never collide, so 200 values at the end means no writer's
    // rewrite dropped the other's values.
    auto writer = [this](char tag) {
        SettingsFile store(path);
        for (int i = 0; i < kPerWriter; ++i) store.SaveSetting("LogInfo", tag + std::to_string(i), "v");
    };
    std::thread a(writer, 'a');
    std::thread b(writer, 'b');
    a.join();
    b.join();
    EXPECT_EQ(SettingsFile(path).GetAllSettings("LogInfo").size(), 2u * kPerWriter);
}

TEST_F(SettingsFileTest, AFailedWriteRaisesAndLeavesTheFileAsItWas) {
    SettingsFile store(path);
    store.SaveSetting("Options", "ComPortNumber", "2");
    const std::string before = fileText();
    SettingsFile elsewhere(folder + "/no-such-folder/settings.ini");
    // Writing into a folder that does not exist fails with an exception rather than a silent
    // return.
    EXPECT_THROW(elsewhere.SaveSetting("Options", "ComPortNumber", "3"), pelomar::RuntimeError);

    // A temporary file left by a crash changes nothing that is read.
    std::ofstream(path + ".tmp") << "[Options]\nComPortNumber=9\n";
    EXPECT_EQ(store.GetSetting("Options", "ComPortNumber", ""), "2");
    EXPECT_EQ(fileText(), before);
    // The next write ignores the .tmp file as well: the port read afterwards is still 2, not the 9
    // it holds.
    store.SaveSetting("Options", "DataLogging", "False");
    EXPECT_EQ(store.GetSetting("Options", "ComPortNumber", ""), "2");
}

TEST_F(SettingsFileTest, ASettingsFileThatIsALinkStaysOneAndItsTargetTakesTheChange) {
    ASSERT_EQ(::mkdir((folder + "/shared").c_str(), 0700), 0);
    const std::string target = folder + "/shared/settings.ini";
    { std::ofstream(target) << "[Options]\nComPortNumber=2\n"; }
    // The link is relative and resolves from the folder that holds path.
    ASSERT_EQ(::symlink("shared/settings.ini", path.c_str()), 0);
    SettingsFile store(path);
    store.SaveSetting("Options", "DataLogging", "False");

    struct stat st {};
    ASSERT_EQ(::lstat(path.c_str(), &st), 0);
    // The save must not replace the link with a plain file; the new line lands in the target,
    // after its existing one.
    EXPECT_TRUE(S_ISLNK(st.st_mode));
    std::ifstream in(target);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_EQ(text.str(), "[Options]\nComPortNumber=2\nDataLogging=False\n");
    EXPECT_EQ(SettingsFile(path).GetSetting("Options", "ComPortNumber", "1"), "2");
}

// Files as editors write them: the values read, and what a change of one
// value leaves of the rest.
struct HandEdited {
    const char* what;
    std::string text;
    Pairs options;
    std::string afterChange;  // the file once "DataLogging" is set to "False"
};

// Each case pins one rule of the rewrite. A new key goes after the last key of its section, before
// trailing blanks and comments. The file's own line end is used, and one is added to a last line
// that lacked it. Padding around names and values stays, and " Options " matches Options. Lines
// that are no setting, non-UTF-8 bytes included, are kept, and a missing section is appended at
// the end.
const HandEdited kHandEdited[] = {
    {"LF", "[Options]\nComPortNumber=3\nDataLogging=True\n", {{"ComPortNumber", "3"}, {"DataLogging", "True"}},
     "[Options]\nComPortNumber=3\nDataLogging=False\n"},
    {"CR LF", "[Options]\r\nComPortNumber=3\r\nDataLogging=True\r\n",
     {{"ComPortNumber", "3"}, {"DataLogging", "True"}}, "[Options]\r\nComPortNumber=3\r\nDataLogging=False\r\n"},
    {"byte-order mark", "\xEF\xBB\xBF[Options]\nComPortNumber=3\n", {{"ComPortNumber", "3"}},
     "\xEF\xBB\xBF[Options]\nComPortNumber=3\nDataLogging=False\n"},
    {"byte-order mark, CR LF, no last line end", "\xEF\xBB\xBF[Options]\r\nDataLogging=True",
     {{"DataLogging", "True"}}, "\xEF\xBB\xBF[Options]\r\nDataLogging=False\r\n"},
    {"spaces and tabs", "  [ Options ]\nComPortNumber = 3 \n\tDataLogging\t=  True\n",
     {{"ComPortNumber", "3"}, {"DataLogging", "True"}},
     "  [ Options ]\nComPortNumber = 3 \n\tDataLogging\t=  False\n"},
    {"comments and blank lines",
     "; written by hand\n# hours per generation below\n\n[Options]\n; the port\nComPortNumber=3\n\n"
     "  # indented\n",
     {{"ComPortNumber", "3"}},
     "; written by hand\n# hours per generation below\n\n[Options]\n; the port\nComPortNumber=3\n"
     "DataLogging=False\n\n  # indented\n"},
    {"unknown keys, sections and lines", "stray=before\nno equals sign\n[Mine]\nColour=blue\n[Options]\n"
     "Unknown=1\nComPortNumber=3\n???\n",
     {{"Unknown", "1"}, {"ComPortNumber", "3"}},
     "stray=before\nno equals sign\n[Mine]\nColour=blue\n[Options]\nUnknown=1\nComPortNumber=3\n"
     "DataLogging=False\n???\n"},
    {"garbage bytes", "\x01\xFF\xFE garbage\n[Options]\nDataLogging=True\n\x80\x81", {{"DataLogging", "True"}},
     "\x01\xFF\xFE garbage\n[Options]\nDataLogging=False\n\x80\x81\n"},
    {"no such section", "; nothing yet\n", {}, "; nothing yet\n[Options]\nDataLogging=False\n"},
};

TEST_F(SettingsFileTest, HandEditedFilesReadAsWrittenAndKeepEveryOtherLineOnAChange) {
    for (const HandEdited& c : kHandEdited) {
        SCOPED_TRACE(c.what);
        { std::ofstream(path, std::ios::binary | std::ios::trunc) << c.text; }
        SettingsFile store(path);
        EXPECT_EQ(store.GetAllSettings("Options"), c.options);
        // Saving values equal to what the file holds must leave it byte for byte, even a last line
        // with no line end.
        for (const auto& [key, value] : c.options) store.SaveSetting("Options", key, value);
        EXPECT_EQ(fileText(), c.text) << "storing what the file holds writes nothing";
        store.SaveSetting("Options", "DataLogging", "False");
        EXPECT_EQ(fileText(), c.afterChange);
        EXPECT_EQ(store.GetSetting("Options", "DataLogging", ""), "False");
    }
}

TEST_F(SettingsFileTest, DeletionsTakeOnlyTheirOwnLines) {
    std::ofstream(path, std::ios::binary) << "; top\r\n[LogInfo]\r\n; copies\r\n1 = a\r\n2=b\r\n[Options]\r\n"
                                             "# mine\r\nDataLogging=True\r\n";
    SettingsFile store(path);
    // Only the "1 = a" line goes, and the comment above it stays in its section.
    store.DeleteSetting("LogInfo", "1");
    EXPECT_EQ(fileText(), "; top\r\n[LogInfo]\r\n; copies\r\n2=b\r\n[Options]\r\n# mine\r\nDataLogging=True\r\n");
    // Deleting the section removes its header, the comment inside it and its keys, up to the next
    // header, but keeps the comment before it.
    store.DeleteSection("LogInfo");
    EXPECT_EQ(fileText(), "; top\r\n[Options]\r\n# mine\r\nDataLogging=True\r\n");
}

// Root reads files whatever their mode, so a folder stands for a file that
// cannot be read.
TEST_F(SettingsFileTest, AFileThatCannotBeReadRaisesAndIsNeverWritten) {
    // Get, save and delete all raise here, and the folder is left in place.
    ASSERT_EQ(::mkdir(path.c_str(), 0700), 0);
    SettingsFile store(path);
    EXPECT_THROW((void)store.GetSetting("Options", "ComPortNumber", "1"), pelomar::RuntimeError);
    EXPECT_THROW(store.SaveSetting("Options", "ComPortNumber", "1"), pelomar::RuntimeError);
    EXPECT_THROW(store.DeleteSection("Options"), pelomar::RuntimeError);
    struct stat st {};
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    EXPECT_TRUE(S_ISDIR(st.st_mode));
}

// The test needs XDG_CONFIG_HOME set. defaultPath returns tavrin-ms/settings.ini under it, and
// that folder exists once defaultPath has returned.
TEST_F(SettingsFileTest, DefaultPathIsUnderTheConfigHome) {
    const std::string home = std::getenv("XDG_CONFIG_HOME") != nullptr ? std::getenv("XDG_CONFIG_HOME") : "";
    ASSERT_FALSE(home.empty()) << "tests run with their own XDG folders";
    const std::string p = SettingsFile::defaultPath();
    EXPECT_EQ(p, home + "/tavrin-ms/settings.ini");
    struct stat st {};
    EXPECT_EQ(::stat((home + "/tavrin-ms").c_str(), &st), 0);
}

}  // namespace
}  // namespace tavrin
