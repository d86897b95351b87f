/*
 * Reads and writes an INI-style settings file kept as a list of parsed lines. Each line keeps its
 * original text, so lines that are not edited are written back byte for byte, together with the
 * byte-order mark and the line ending. Every read parses the whole file again, and a missing file
 * reads as empty. Every write goes through change(): it takes an exclusive lock on a side ".lock"
 * file, reads, applies an edit, and only when the edit reports a change does it format the
 * document and replace the file through a temporary. Section and key names compare ASCII
 * case-insensitively.
 */
#include "platform/SettingsFile.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "common/PosixFileSystem.h"
#include "common/RuntimeError.h"
#include "common/RuntimeErrors.h"
#include "common/SafeFile.h"
#include "common/UserFolders.h"

namespace tavrin {

namespace {

// Settings are the user's own: new files are not for others to read.
pelomar::core::FileSystem& files() {
    // Created on first use and shared by every SettingsFile; new files get mode 0600.
    static pelomar::core::PosixFileSystem posix(0600);
    return posix;
}

[[noreturn]] void raiseErrno() { throw pelomar::RuntimeError(pelomar::core::errorFromErrno(errno)); }

bool sameName(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        const auto x = static_cast<unsigned char>(a[i]);
        const auto y = static_cast<unsigned char>(b[i]);
        // Only 'A' to 'Z' are folded, so bytes of 0x80 and above, such as UTF-8 letters, must
        // match exactly.
        if ((x >= 'A' && x <= 'Z' ? x + 32 : x) != (y >= 'A' && y <= 'Z' ? y + 32 : y)) return false;
    }
    return true;
}

bool isBlank(char c) { return c == ' ' || c == '\t'; }

// Backslash escapes for line breaks, for the characters that give a line its
// meaning and for spaces at either end (which a read drops), so any text
// survives a round trip. `leading`: characters escaped only in first place.
std::string escaped(std::string_view text, std::string_view special, std::string_view leading = {}) {
    size_t last = text.size();
    while (last > 0 && isBlank(text[last - 1])) --last;
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        // A blank is escaped when nothing has been output yet or it lies in the trailing run. "  a
        // " becomes backslash-space, space, "a", backslash-space: after the first escaped blank,
        // the second blank is no longer leading.
        const bool edge = isBlank(c) && (out.empty() || i >= last);
        if (c == '\\') out += "\\\\";
        else if (c == '\n') out += "\\n";
        else if (c == '\r') out += "\\r";
        else if (edge || special.find(c) != std::string_view::npos ||
                 (i == 0 && leading.find(c) != std::string_view::npos)) out += '\\', out += c;
        else out += c;
    }
    return out;
}

// Reads up to an unescaped stop character, without the unescaped spaces and
// tabs at either end; pos ends on the stop (or at the end).
std::string field(std::string_view line, size_t& pos, std::string_view stops) {
    while (pos < line.size() && isBlank(line[pos])) ++pos;
    std::string out;
    // The length up to the last character to keep: unescaped trailing blanks are cut off, while
    // escaped ones stay.
    size_t kept = 0;
    while (pos < line.size() && stops.find(line[pos]) == std::string_view::npos) {
        char c = line[pos++];
        bool literal = false;
        // A lone backslash at the end of the line is kept as a plain backslash.
        if (c == '\\' && pos < line.size()) {
            c = line[pos++];
            // Any other escaped character stands for itself, such as "\=" for "=" or "\\" for a
            // backslash.
            if (c == 'n') c = '\n';
            else if (c == 'r') c = '\r';
            literal = true;
        }
        out += c;
        if (literal || !isBlank(c)) kept = out.size();
    }
    out.resize(kept);
    return out;
}

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

std::string sectionText(const std::string& name) { return '[' + escaped(name, "]") + ']'; }

std::string valueText(const std::string& key, const std::string& value) {
    // A key escapes '=' anywhere, and ';', '#' or '[' in first place, so it cannot be read back as
    // a comment or a section. A value runs to the end of the line, so it has no stop character.
    // The special set is built with an explicit length because string_view("\0") would be empty.
    return escaped(key, "=", ";#[") + '=' + escaped(value, std::string_view("\0", 1));
}

SettingsFile::Line valueLine(const std::string& key, const std::string& value) {
    SettingsFile::Line line;
    line.kind = SettingsFile::Line::Kind::Value;
    line.name = key;
    line.value = value;
    line.text = valueText(key, value);
    // The offset where the escaped value begins, so that setValue can swap the value while keeping
    // the key text as written.
    line.valueStart = line.text.size() - escaped(value, std::string_view("\0", 1)).size();
    return line;
}

void setValue(SettingsFile::Line& line, const std::string& value) {
    line.value = value;
    // The key, the '=' and any spacing written by hand before the value are kept.
    line.text = line.text.substr(0, line.valueStart) + escaped(value, std::string_view("\0", 1));
}

// Closes the descriptor on every exit path, including exceptions, which also releases the flock
// taken through it.
class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    ~FileDescriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int get() const { return fd_; }
    int release() {
        const int fd = fd_;
        fd_ = -1;
        return fd;
    }

private:
    int fd_;
};

}  // namespace

SettingsFile::SettingsFile(std::string path) : path_(std::move(path)) {}

std::string SettingsFile::defaultPath() {
    const std::string base = pelomar::core::configHome();
    (void)::mkdir(base.c_str(), 0700);
    const std::string folder = pelomar::core::programConfigFolder();
    (void)::mkdir(folder.c_str(), 0700);
    return folder + "/settings.ini";
}

SettingsFile::Document SettingsFile::parse(const std::string& text) {
    Document document;
    std::string_view rest(text);
    // Remembered so that format writes the mark back.
    if (rest.starts_with(kByteOrderMark)) {
        document.byteOrderMark = true;
        rest.remove_prefix(kByteOrderMark.size());
    }
    const size_t firstEnd = rest.find('\n');
    // The line ending is taken from the first line only, and format writes every line with it.
    if (firstEnd != std::string_view::npos && firstEnd > 0 && rest[firstEnd - 1] == '\r') document.lineEnd = "\r\n";
    while (!rest.empty()) {
        size_t end = rest.find('\n');
        std::string_view line = rest.substr(0, end);
        // A last line without a newline takes the rest. A final newline leaves rest empty, so it
        // adds no empty line, and format ends every line, the last included.
        rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
        if (line.ends_with('\r')) line.remove_suffix(1);

        Line parsed;
        parsed.text = std::string(line);
        size_t pos = 0;
        while (pos < line.size() && isBlank(line[pos])) ++pos;
        // An empty or all-blank line is treated like a comment and kept only as text.
        const char first = pos < line.size() ? line[pos] : ';';
        if (first == '[') {
            ++pos;
            parsed.kind = Line::Kind::Section;
            parsed.name = field(line, pos, "]");
        } else if (first != ';' && first != '#') {
            std::string key = field(line, pos, "=");
            if (pos < line.size()) {
                ++pos;
                while (pos < line.size() && isBlank(line[pos])) ++pos;
                parsed.kind = Line::Kind::Value;
                parsed.name = std::move(key);
                // valueStart skips the blanks after '=', so spacing around it survives setValue.
                parsed.valueStart = pos;
                parsed.value = field(line, pos, {});
            }
        }
        document.lines.push_back(std::move(parsed));
    }
    return document;
}

std::string SettingsFile::format(const Document& document) {
    std::string text(document.byteOrderMark ? kByteOrderMark : std::string_view());
    for (const Line& line : document.lines) text += line.text + document.lineEnd;
    return text;
}

SettingsFile::Document SettingsFile::read() const {
    std::vector<uint8_t> bytes;
    if (const int32_t e = files().readFile(path_, bytes)) {
        // A missing file reads as an empty document; any other error throws.
        if (e == pelomar::core::err::kFileNotFound) return {};
        throw pelomar::RuntimeError(e);
    }
    return parse(std::string(bytes.begin(), bytes.end()));
}

template <typename Change>
void SettingsFile::change(Change&& apply) {
    // The settings file itself is replaced on every change, so the lock
    // lives on a file that stays.
    FileDescriptor lock(::open((path_ + ".lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600));
    if (lock.get() < 0) raiseErrno();
    // Retried when a signal interrupts the wait.
    while (::flock(lock.get(), LOCK_EX) != 0)
        if (errno != EINTR) raiseErrno();

    Document document = read();
    // When the edit reports no change, nothing is written, and the lock closes with its
    // descriptor.
    if (!apply(document)) return;

    const std::string text = format(document);
    // A settings file that is a symbolic link stays one: the file it names
    // takes the change.
    std::string target;
    // A settings file that is a symbolic link stays a link: the change goes to the file it names.
    if (const int32_t e = files().resolveLinks(path_, target)) throw pelomar::RuntimeError(e);
    if (const int32_t e = pelomar::core::replaceThroughTemporary(
            files(), target, reinterpret_cast<const uint8_t*>(text.data()), text.size()))
        throw pelomar::RuntimeError(e);
}

namespace {

// Calls visit(index) for each line inside a section named `section`, in
// order, until it returns true; onlyFirst stops after the first such section.
template <typename Visit>
void eachLineIn(const SettingsFile::Document& document, const std::string& section, bool onlyFirst, Visit visit) {
    bool inside = false;
    for (size_t i = 0; i < document.lines.size(); ++i) {
        const SettingsFile::Line& line = document.lines[i];
        if (line.kind == SettingsFile::Line::Kind::Section) {
            // Stops at the next section header once inside the first matching section.
            if (inside && onlyFirst) return;
            // Without onlyFirst, every section with the same name is visited again, so GetSetting
            // returns the first match in file order.
            inside = sameName(line.name, section);
            continue;
        }
        if (inside && visit(i)) return;
    }
}

}  // namespace

std::string SettingsFile::GetSetting(const std::string& section, const std::string& key,
                                     const std::string& defaultValue) const {
    const Document document = read();
    std::string found = defaultValue;
    eachLineIn(document, section, false, [&](size_t i) {
        const Line& line = document.lines[i];
        if (line.kind != Line::Kind::Value || !sameName(line.name, key)) return false;
        found = line.value;
        return true;
    });
    return found;
}

void SettingsFile::SaveSetting(const std::string& section, const std::string& key, const std::string& value) {
    change([&](Document& document) {
        auto& lines = document.lines;
        // Only the first section with the name is edited. An existing key is updated in place, and
        // an unchanged value gives no write.
        for (size_t h = 0; h < lines.size(); ++h) {
            if (lines[h].kind != Line::Kind::Section || !sameName(lines[h].name, section)) continue;
            // A new key goes after the last value line of the section, or right after the header
            // when there is none. With the header at 3, values at 4 and 5, and a comment at 6, it
            // is inserted at 6, before the comment.
            size_t insertAt = h + 1;
            for (size_t i = h + 1; i < lines.size() && lines[i].kind != Line::Kind::Section; ++i) {
                if (lines[i].kind != Line::Kind::Value) continue;
                if (sameName(lines[i].name, key)) {
                    if (lines[i].value == value) return false;
                    setValue(lines[i], value);
                    return true;
                }
                insertAt = i + 1;
            }
            lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(insertAt), valueLine(key, value));
            return true;
        }
        // With no such section, a new header and the key are appended at the end of the file.
        Line header;
        header.kind = Line::Kind::Section;
        header.name = section;
        header.text = sectionText(section);
        lines.push_back(std::move(header));
        lines.push_back(valueLine(key, value));
        return true;
    });
}

void SettingsFile::DeleteSetting(const std::string& section, const std::string& key) {
    change([&](Document& document) {
        // Lines are marked first and erased in one pass, so indexes stay valid during the walk; a
        // matching key is removed from every section with the name.
        std::vector<bool> drop(document.lines.size(), false);
        bool changed = false;
        eachLineIn(document, section, false, [&](size_t i) {
            const Line& line = document.lines[i];
            if (line.kind == Line::Kind::Value && sameName(line.name, key)) drop[i] = changed = true;
            return false;
        });
        size_t i = 0;
        std::erase_if(document.lines, [&](const Line&) { return drop[i++]; });
        return changed;
    });
}

void SettingsFile::DeleteSection(const std::string& section) {
    change([&](Document& document) {
        bool inside = false, changed = false;
        // Each header with the name turns on removal up to the next header, so every section with
        // the name goes, header included.
        std::erase_if(document.lines, [&](const Line& line) {
            if (line.kind == Line::Kind::Section) inside = sameName(line.name, section);
            changed |= inside;
            return inside;
        });
        return changed;
    });
}

SettingsStore::Pairs SettingsFile::GetAllSettings(const std::string& section) const {
    const Document document = read();
    Pairs pairs;
    // Only the first section with the name is listed; repeated keys appear once for each time they
    // occur.
    eachLineIn(document, section, true, [&](size_t i) {
        const Line& line = document.lines[i];
        if (line.kind == Line::Kind::Value) pairs.emplace_back(line.name, line.value);
        return false;
    });
    return pairs;
}

}  // namespace tavrin
