#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "core/SettingsStore.h"

namespace tavrin {

// The settings store over one INI-like file shared by every running copy.
// Reads see a whole file; every change locks a companion ".lock" file, reads
// the current text, writes the new one beside it, flushes it and renames it
// over the old, so a crash leaves the old or the new file, never half of one,
// and copies that change values at the same time lose none of them.
// Sections and names match in any letter case, as the platform's store did.
// A failing read or write raises pelomar::RuntimeError; a missing file reads
// as an empty store, and a file that could not be read is never written.
class SettingsFile : public SettingsStore {
public:
    explicit SettingsFile(std::string path);

    // $XDG_CONFIG_HOME/tavrin-ms/settings.ini (else ~/.config/...); the
    // folder is created.
    static std::string defaultPath();

    // Values are read without the spaces around them; a change that stores
    // what the file already holds writes nothing.
    std::string GetSetting(const std::string& section, const std::string& key,
                           const std::string& defaultValue) const override;
    void SaveSetting(const std::string& section, const std::string& key, const std::string& value) override;
    void DeleteSetting(const std::string& section, const std::string& key) override;
    void DeleteSection(const std::string& section) override;
    Pairs GetAllSettings(const std::string& section) const override;

    // The file as lines, so that a save keeps what the program does not
    // use: comments, blank lines, lines before the first section and lines
    // it cannot make sense of stay as they were, and an unchanged value line
    // keeps its spelling. Line ends (LF or CR LF) and a UTF-8 byte-order
    // mark are read as editors write them and written back the same way.
    struct Line {
        enum class Kind { Other, Section, Value };
        Kind kind = Kind::Other;
        std::string text;  // as in the file, without its line end
        std::string name;  // of the section or the value
        std::string value;
        size_t valueStart = 0;  // where the value's text starts in `text`
    };
    struct Document {
        bool byteOrderMark = false;
        std::string lineEnd = "\n";
        std::vector<Line> lines;
    };

    // The file's text and back; names and values may hold any byte.
    static Document parse(const std::string& text);
    static std::string format(const Document& document);

private:
    Document read() const;
    template <typename Change>
    void change(Change&& apply);

    std::string path_;
};

}  // namespace tavrin
