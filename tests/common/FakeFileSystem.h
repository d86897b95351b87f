/*
 * Keeps files as byte vectors in a map keyed by path and answers core::FileSystem calls against
 * that map, so a test can seed contents before a run and inspect them after it. Reading and
 * mutating calls append a line to `calls`, which `count` queries by prefix. The fail* setters arm
 * errors that later calls return, some after writing part of the data. Holds from holdFile and
 * writeTemporary add an entry to the shared `held` multiset for as long as the hold object lives,
 * and removeUnheld refuses any path found there. Folders need no entry: they exist as prefixes of
 * file paths.
 */
#pragma once

#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>
#include <set>
#include <span>
#include <string>
#include <vector>

#include "common/FileSystem.h"
#include "common/SafeFile.h"
#include "common/RuntimeErrors.h"

namespace pelomar::test {

// An in-memory file system that records every call and can be told to fail.
class FakeFileSystem : public core::FileSystem {
public:
    // A folder has no entry of its own, so "/a" counts as a folder as long as some file such as
    // "/a/x" exists.
    std::map<std::string, std::vector<uint8_t>> files;
    // Lookups such as kindOf, fileSize, listFolder, checkWritable, holdFile and resolveLinks add
    // no line. writeTemporary and readFileInto show up as the write or read they make.
    std::vector<std::string> calls;  // "append <path>", "rename <from> <to>", ...
    std::set<std::string> folders;   // besides the folders of the files
    std::set<std::string> readOnly;  // files this process may not write
    // Incremented before each name is built, so the first writeTemporary uses "T00001" and
    // nextTemporary can predict the next name.
    int temporaries = 0;             // temporary names handed out
    // Each Hold erases exactly its own entry through the iterator it saved. Two holds on one path
    // therefore need two destructions before removeUnheld will delete the file. An entry a test
    // inserts by hand stays until the test erases it.
    std::multiset<std::string> held;  // one entry per live hold; a test may add its own
    std::map<std::string, std::string> links;  // symbolic link -> the path it holds

    // The n-th append from now (1 = the next) fails with `error` after
    // writing `bytesBeforeFailure` of its bytes (a short write).
    void failAppend(int n, int32_t error, size_t bytesBeforeFailure = 0) {
        // The countdown is decremented on each append. With failAppend(2, e, 3), the next append
        // succeeds, and the one after writes min(size, 3) bytes and returns e. The counter then
        // rests at 0, so later appends succeed again.
        appendsUntilFailure_ = n;
        appendError_ = error;
        shortWrite_ = bytesBeforeFailure;
    }
    // Keyed by destination: any rename onto `to` fails before the source is looked at, and the
    // source stays where it was.
    void failRenamesTo(const std::string& to, int32_t error) { renameFailures_[to] = error; }
    // Applies to every path until it is set back to 0.
    void failTruncates(int32_t error) { truncateError_ = error; }
    // Also applies to removeUnheld, but only after its held check.
    void failRemoves(int32_t error) { removeError_ = error; }
    void failReadsOf(const std::string& path, int32_t error) { readFailures_[path] = error; }
    // A failing write still leaves the first half of the data in the file, for example 4 of 9
    // bytes.
    void failWritesOf(const std::string& path, int32_t error) { writeFailures_[path] = error; }

    std::string text(const std::string& path) const {
        auto it = files.find(path);
        // A missing file and an empty file both give an empty string.
        return it == files.end() ? std::string() : std::string(it->second.begin(), it->second.end());
    }
    size_t count(const std::string& prefix) const {
        return static_cast<size_t>(std::count_if(calls.begin(), calls.end(), [&](const std::string& c) {
            // rfind(prefix, 0) == 0 is a starts-with test. The prefix "append" therefore counts
            // both "append " and "append+flush " lines.
            return c.rfind(prefix, 0) == 0;
        }));
    }

    core::PathKind kindOf(const std::string& path) override {
        // A path that is a file is never reported as a folder, even if the `folders` set also
        // lists it.
        if (files.count(path) != 0) return core::PathKind::File;
        if (folders.count(path) != 0) return core::PathKind::Folder;
        const std::string prefix = path + "/";
        for (const auto& f : files) {
            // An implicit folder: "/a" is Folder when "/a/b/c" exists, at any depth.
            if (f.first.rfind(prefix, 0) == 0) return core::PathKind::Folder;
        }
        return core::PathKind::Missing;
    }
    int32_t checkWritable(const std::string& path) override {
        // Only paths listed in readOnly fail. Folders and missing paths report writable.
        return readOnly.count(path) != 0 ? core::err::kPathFileAccessError : 0;
    }
    int32_t listFolder(const std::string& folder, std::vector<std::string>& names) override {
        names.clear();
        const std::string prefix = folder + "/";
        for (const auto& f : files) {
            // Only direct children are listed: files deeper down and entries of `folders` are
            // skipped. A missing folder yields an empty list and still returns 0.
            if (f.first.rfind(prefix, 0) == 0 && f.first.find('/', prefix.size()) == std::string::npos) {
                names.push_back(f.first.substr(prefix.size()));
            }
        }
        return 0;
    }
    int32_t writeTemporary(const std::string& target, std::span<const core::ByteView> pieces,
                           core::TemporaryFile& created) override {
        char unique[16];
        // The counter advances before the name is built, so nextTemporary, called just before,
        // returns this same name.
        std::snprintf(unique, sizeof unique, "T%05d", ++temporaries);
        const std::string name = core::temporaryName(target, unique);
        // The hold is taken before the write, so the temporary is already in `held` while its data
        // is being written.
        created = core::TemporaryFile{name, hold(name)};
        std::vector<uint8_t> whole;
        for (const core::ByteView& p : pieces) whole.insert(whole.end(), p.begin(), p.end());
        // Goes through writeFile with flush set, so the call is logged as "write+flush
        // <temporary>". Arming failWritesOf with nextTemporary(target) makes this write fail.
        const int32_t e = writeFile(created.name, whole.data(), whole.size(), true);
        if (e != 0) {
            // Drops the torn half that writeFile left behind, so a failed temporary leaves no
            // file.
            files.erase(created.name);
            created = core::TemporaryFile{};
        }
        return e;
    }
    int32_t holdFile(const std::string& path, std::unique_ptr<core::FileHold>& h) override {
        // try_emplace keeps any existing contents and creates an empty file only when the path is
        // absent.
        files.try_emplace(path);
        h = hold(path);
        return 0;
    }
    // The temporary name the next writeTemporary for `target` uses.
    std::string nextTemporary(const std::string& target) const {
        char unique[16];
        // Reads temporaries + 1 without advancing it, so the prediction holds until the next
        // writeTemporary.
        std::snprintf(unique, sizeof unique, "T%05d", temporaries + 1);
        return core::temporaryName(target, unique);
    }
    int32_t fileSize(const std::string& path, uint64_t& size) override {
        auto it = files.find(path);
        if (it == files.end()) return core::err::kFileNotFound;
        size = it->second.size();
        return 0;
    }
    int32_t readFile(const std::string& path, std::vector<uint8_t>& out) override {
        calls.push_back("read " + path);
        // The folder check comes first: reading a folder gives the access error even if
        // failReadsOf was armed for that path.
        if (kindOf(path) == core::PathKind::Folder) return core::err::kPathFileAccessError;
        if (auto f = readFailures_.find(path); f != readFailures_.end()) return f->second;
        auto it = files.find(path);
        if (it == files.end()) return core::err::kFileNotFound;
        out = it->second;
        return 0;
    }
    int32_t readFileInto(const std::string& path, std::span<uint8_t> out, size_t& size) override {
        size = 0;
        std::vector<uint8_t> bytes;
        if (const int32_t e = readFile(path, bytes)) return e;
        // Copies only what fits: for a 10-byte file and a 4-byte span, size becomes 4 and the rest
        // is dropped without an error.
        size = std::min(out.size(), bytes.size());
        std::copy_n(bytes.begin(), size, out.begin());
        return 0;
    }
    int32_t writeFile(const std::string& path, const uint8_t* data, size_t size, bool flush) override {
        calls.push_back(std::string(flush ? "write+flush " : "write ") + path);
        if (auto f = writeFailures_.find(path); f != writeFailures_.end()) {
            files[path].assign(data, data + size / 2);  // a torn write
            return f->second;
        }
        files[path].assign(data, data + size);
        return 0;
    }
    int32_t appendFile(const std::string& path, const uint8_t* data, size_t size, bool flush) override {
        calls.push_back(std::string(flush ? "append+flush " : "append ") + path);
        // files[path] creates the entry up front, so even a failed append to a new path leaves a
        // file holding the short-write bytes, possibly none.
        std::vector<uint8_t>& f = files[path];
        if (appendsUntilFailure_ > 0 && --appendsUntilFailure_ == 0) {
            f.insert(f.end(), data, data + std::min(size, shortWrite_));
            return appendError_;
        }
        f.insert(f.end(), data, data + size);
        return 0;
    }
    int32_t truncateFile(const std::string& path, uint64_t size) override {
        calls.push_back("truncate " + path);
        // An armed error takes precedence over the missing-file check.
        if (truncateError_ != 0) return truncateError_;
        auto it = files.find(path);
        if (it == files.end()) return core::err::kFileNotFound;
        // resize pads with zero bytes when `size` exceeds the current length.
        it->second.resize(size);
        return 0;
    }
    int32_t renameFile(const std::string& from, const std::string& to) override {
        calls.push_back("rename " + from + " " + to);
        if (auto f = renameFailures_.find(to); f != renameFailures_.end()) return f->second;
        auto it = files.find(from);
        if (it == files.end()) return core::err::kFileNotFound;
        // The bytes move to `to`, replacing anything stored there, before the old key is erased.
        files[to] = std::move(it->second);
        files.erase(from);
        return 0;
    }
    int32_t removeFile(const std::string& path) override {
        calls.push_back("remove " + path);
        if (removeError_ != 0) return removeError_;
        return files.erase(path) == 1 ? 0 : core::err::kFileNotFound;
    }
    int32_t removeUnheld(const std::string& path) override {
        calls.push_back("remove-unheld " + path);
        // The held check comes before the armed remove error, so a held path always reports
        // kPermissionDenied.
        if (held.count(path) != 0) return core::err::kPermissionDenied;
        if (removeError_ != 0) return removeError_;
        return files.erase(path) == 1 ? 0 : core::err::kFileNotFound;
    }
    int32_t resolveLinks(const std::string& path, std::string& file) override {
        file = path;
        // Allows up to 41 lookups. A chain still pointing at a link after that, such as a cycle,
        // ends with the access error.
        for (int hop = 0; hop <= 40; ++hop) {
            auto it = links.find(file);
            if (it == links.end()) return 0;
            // An absolute target replaces the path. A relative one is joined with '/' to
            // core::folderOf of the link being followed.
            file = it->second[0] == '/' ? it->second : core::folderOf(file) + "/" + it->second;
        }
        return core::err::kPathFileAccessError;
    }

private:
    class Hold : public core::FileHold {
    public:
        // multiset::insert returns an iterator to the new element. Keeping it lets the destructor
        // remove this hold's entry only.
        Hold(std::multiset<std::string>& held, const std::string& path) : held_(held), at_(held.insert(path)) {}
        // The Hold keeps a reference to the fake's multiset, so it must be destroyed before the
        // FakeFileSystem is.
        ~Hold() override { held_.erase(at_); }

    private:
        std::multiset<std::string>& held_;
        std::multiset<std::string>::iterator at_;
    };
    std::unique_ptr<core::FileHold> hold(const std::string& path) { return std::make_unique<Hold>(held, path); }

    // 0 leaves appends unarmed; failAppend sets it to the number of appends still to go.
    int appendsUntilFailure_ = 0;
    int32_t appendError_ = 0;
    // How many bytes of the failing append still reach the file.
    size_t shortWrite_ = 0;
    int32_t truncateError_ = 0;
    int32_t removeError_ = 0;
    std::map<std::string, int32_t> renameFailures_;
    std::map<std::string, int32_t> readFailures_;
    std::map<std::string, int32_t> writeFailures_;
};

}  // namespace pelomar::test
